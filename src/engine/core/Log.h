#pragma once
// Info, warning and error lines on standard error, each with its caller's fixed prefix.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static void Write(LogLevel level, std::string_view prefix, std::string_view message);
  static void Info(std::string_view prefix, std::string_view message) { Write(LogLevel::Info, prefix, message); }
  static void Warning(std::string_view prefix, std::string_view message) { Write(LogLevel::Warning, prefix, message); }
  static void Error(std::string_view prefix, std::string_view message) { Write(LogLevel::Error, prefix, message); }
  /// Receives every line (prefix already applied); tests use it. Pass nullptr to remove.
  using Sink = std::function<void(LogLevel, const std::string&)>;
  static void SetSink(Sink sink);
  /// Silences standard error (the sink still receives lines).
  static void SetQuiet(bool quiet);
};

/// A caller's log with its fixed prefix, e.g. Logger{"Veduvez Workshop: "}.
class Logger {
 public:
  explicit constexpr Logger(std::string_view prefix) : prefix_(prefix) {}
  void Info(std::string_view m) const { Log::Info(prefix_, m); }
  void Warning(std::string_view m) const { Log::Warning(prefix_, m); }
  void Error(std::string_view m) const { Log::Error(prefix_, m); }

 private:
  std::string_view prefix_;
};

}  // namespace engine
