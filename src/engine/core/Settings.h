#pragma once
// Stored settings: integers, floats and strings by key, kept in memory and
// written to one JSON file in the data folder by an explicit Save.
#include <string>

namespace engine {

class Settings {
 public:
  static int GetInt(const std::string& key, int fallback = 0);
  static float GetFloat(const std::string& key, float fallback = 0);
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static void SetInt(const std::string& key, int value);
  /// Non-finite values are ignored.
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  /// Writes the file atomically; false (with a log line) when it could not.
  static bool Save();
  /// Drops the in-memory values and reads the file again (a missing or corrupt
  /// file reads as empty; a corrupt one is moved aside and logged).
  static void Reload();
  static std::string FilePath();
};

}  // namespace engine
