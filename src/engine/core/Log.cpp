/*
 * Joins prefix and message into one line, gives it to the sink if one is set, then prints it to
 * stderr unless quiet; quiet does not silence the sink.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
Log::Sink& TheSink() {
  // Created on first use, so logging from another file's static initialisers finds it ready.
  static Log::Sink sink;
  return sink;
}
bool& Quiet() {
  static bool quiet = false;
  return quiet;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view prefix, std::string_view message) {
  std::string line;
  line.reserve(prefix.size() + message.size());
  line.append(prefix).append(message);
  if (TheSink()) TheSink()(level, line);
  if (Quiet()) return;
  const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
  std::fprintf(stderr, "[%s] %s\n", tag, line.c_str());
}

void Log::SetSink(Sink sink) { TheSink() = std::move(sink); }
void Log::SetQuiet(bool quiet) { Quiet() = quiet; }

}  // namespace engine
