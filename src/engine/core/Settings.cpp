#include "engine/core/Settings.h"

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr Logger kLog{"settings: "};
using Json = nlohmann::ordered_json;

struct Store {
  bool loaded = false;
  Json ints = Json::object();
  Json floats = Json::object();
  Json strings = Json::object();
};

Store& S() {
  static Store s;
  return s;
}

fs::path Path() { return Files::DataFolder() / "settings.json"; }

void SetAside(const fs::path& p, const std::string& why) {
  auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
  fs::path aside = p;
  aside += ".corrupt-" + std::to_string(stamp);
  Files::Move(p, aside);
  kLog.Warning("stored settings unreadable (" + why + "); kept as " + aside.string() + ", starting empty");
}

void Load() {
  Store& s = S();
  s.loaded = true;
  s.ints = Json::object();
  s.floats = Json::object();
  s.strings = Json::object();
  fs::path p = Path();
  if (!Files::Exists(p)) return;
  std::string text;
  if (!Files::ReadText(p, text, 16u << 20)) {
    SetAside(p, "cannot read");
    return;
  }
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    SetAside(p, "not a JSON object");
    return;
  }
  auto take = [&](const char* section, Json& into, auto valid) {
    auto it = doc.find(section);
    if (it == doc.end() || !it->is_object()) return;
    for (auto& [k, v] : it->items())
      if (valid(v)) into[k] = v;
  };
  take("ints", s.ints, [](const Json& v) { return v.is_number_integer(); });
  take("floats", s.floats, [](const Json& v) { return v.is_number(); });
  take("strings", s.strings, [](const Json& v) { return v.is_string(); });
}

Store& Ready() {
  if (!S().loaded) Load();
  return S();
}

void Erase(const std::string& key) {
  Store& s = Ready();
  s.ints.erase(key);
  s.floats.erase(key);
  s.strings.erase(key);
}
}  // namespace

int Settings::GetInt(const std::string& key, int fallback) {
  Store& s = Ready();
  auto it = s.ints.find(key);
  if (it == s.ints.end()) return fallback;
  int64_t v = it->get<int64_t>();
  if (v < INT32_MIN || v > INT32_MAX) return fallback;
  return static_cast<int>(v);
}

float Settings::GetFloat(const std::string& key, float fallback) {
  Store& s = Ready();
  auto it = s.floats.find(key);
  if (it == s.floats.end()) return fallback;
  float v = it->get<float>();
  return std::isfinite(v) ? v : fallback;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
  Store& s = Ready();
  auto it = s.strings.find(key);
  return it == s.strings.end() ? fallback : it->get<std::string>();
}

void Settings::SetInt(const std::string& key, int value) {
  Erase(key);
  S().ints[key] = value;
}

void Settings::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) return;
  Erase(key);
  S().floats[key] = value;
}

void Settings::SetString(const std::string& key, const std::string& value) {
  Erase(key);
  S().strings[key] = value;
}

bool Settings::HasKey(const std::string& key) {
  Store& s = Ready();
  return s.ints.contains(key) || s.floats.contains(key) || s.strings.contains(key);
}

void Settings::DeleteKey(const std::string& key) { Erase(key); }

void Settings::DeleteAll() {
  Store& s = Ready();
  s.ints = Json::object();
  s.floats = Json::object();
  s.strings = Json::object();
}

bool Settings::Save() {
  Store& s = Ready();
  Json doc = Json::object();
  doc["ints"] = s.ints;
  doc["floats"] = s.floats;
  doc["strings"] = s.strings;
  FileResult r = Files::WriteAtomic(Path(), doc.dump(2, ' ', false, Json::error_handler_t::replace));
  if (!r) kLog.Error(r.error);
  return r.ok;
}

void Settings::Reload() { Load(); }

std::string Settings::FilePath() { return Path().string(); }

}  // namespace engine
