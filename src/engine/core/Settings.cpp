/*
 * Holds one process-wide store of integer, float and string sections, filled from a JSON file on
 * first use and changed only in memory until a save. Getters and setters reach it through Ready,
 * which calls Load while nothing is loaded. Load parses with SectionReader into a separate store
 * and swaps it in once the whole text has parsed. Section pairs an entry list with a hash index,
 * so key order survives loading and saving.
 */
#include "engine/core/Settings.h"

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr Logger kLog{"settings: "};
using Json = nlohmann::ordered_json;

// One section of the file: values by key, and the keys in the order they were first stored.
// Lookups go through a hash index, so loading and saving stay linear in the number of keys
// (the order-keeping JSON object searches its keys one by one on every insert).
class Section {
 public:
  // The pointer aims into entries_, so it holds only until the next Set, Erase or Clear.
  const Json* Find(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  void Set(const std::string& key, Json value) {
    // The current size is the position a new key will get, so it is indexed before the entry is
    // appended. An existing key keeps its place and only its value changes.
    auto [it, fresh] = index_.try_emplace(key, entries_.size());
    if (fresh) entries_.emplace_back(key, std::move(value));
    else entries_[it->second].second = std::move(value);
  }
  void Erase(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    const size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    // Entries behind the gap moved down one place, so their positions must follow: with a, b, c at
    // 0, 1, 2, erasing b leaves c at 1.
    for (auto& [k, i] : index_)
      if (i > at) --i;
  }
  bool Contains(const std::string& key) const { return index_.count(key) > 0; }
  void Clear() {
    entries_.clear();
    index_.clear();
  }
  /// The section as a JSON object, keys in stored order.
  Json ToJson() const {
    Json out = Json::object();
    // Appended straight to the object's storage: the keys are already unique.
    auto& storage = static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>());
    storage.reserve(entries_.size());
    for (const auto& [k, v] : entries_) storage.emplace_back(k, v);
    return out;
  }

 private:
  std::vector<std::pair<std::string, Json>> entries_;
  std::unordered_map<std::string, size_t> index_;
};

struct Store {
  bool loaded = false;
  Section ints, floats, strings;
};

Store& S() {
  static Store s;
  return s;
}

fs::path Path() { return Files::DataFolder() / "settings.json"; }

// Moving the file out of the way keeps a later Save from overwriting the unreadable content.
void SetAside(const fs::path& p, const std::string& why) {
  auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
  fs::path aside = p;
  aside += ".corrupt-" + std::to_string(stamp);
  Files::Move(p, aside);
  kLog.Warning("stored settings unreadable (" + why + "); kept as " + aside.string() + ", starting empty");
}

// Reads the file's three sections straight into a store, each value looked up once. Values of the
// wrong type and anything nested deeper are skipped, as a hand-edited file may hold them.
class SectionReader : public nlohmann::json_sax<Json> {
 public:
  explicit SectionReader(Store& into) : into_(into) {}
  bool NotAnObject() const { return notObject_; }

  bool null() override { return Value(nullptr); }
  bool boolean(bool v) override { return Value(v); }
  bool number_integer(number_integer_t v) override { return Value(v); }
  bool number_unsigned(number_unsigned_t v) override { return Value(v); }
  bool number_float(number_float_t v, const string_t&) override { return Value(v); }
  bool string(string_t& v) override { return Value(v); }
  bool binary(binary_t&) override { return Value(nullptr); }
  bool start_object(std::size_t) override {
    // An object opened at depth 1 is a section, named by the key just read. In {"ints": {"a": 1}}
    // the outer brace gives depth 1, the inner one depth 2 and Kind::Ints, so 1 is stored under a.
    if (depth_ == 1) section_ = SectionNamed(key_);
    ++depth_;
    return true;
  }
  bool end_object() override {
    if (--depth_ == 1) section_ = Kind::None;
    return true;
  }
  bool start_array(std::size_t) override {
    if (depth_ == 0) return Top();
    ++depth_;
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool key(string_t& k) override {
    key_ = k;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  enum class Kind { None, Ints, Floats, Strings };
  static Kind SectionNamed(const std::string& name) {
    if (name == "ints") return Kind::Ints;
    if (name == "floats") return Kind::Floats;
    if (name == "strings") return Kind::Strings;
    return Kind::None;
  }
  bool Top() {
    notObject_ = true;
    return false;
  }
  template <class T>
  bool Value(T&& v) {
    if (depth_ == 0) return Top();
    // Stored values sit at depth 2; returning true skips others without ending the parse. In
    // "ints": [5] the 5 is at depth 2 as well, but section_ is still None, so it is dropped.
    if (depth_ != 2) return true;
    Json value(std::forward<T>(v));
    switch (section_) {
      case Kind::Ints:
        if (value.is_number_integer()) into_.ints.Set(key_, std::move(value));
        break;
      case Kind::Floats:
        // Whole numbers count too, so a hand-written 3 is accepted as a float.
        if (value.is_number()) into_.floats.Set(key_, std::move(value));
        break;
      case Kind::Strings:
        if (value.is_string()) into_.strings.Set(key_, std::move(value));
        break;
      case Kind::None:
        break;
    }
    return true;
  }

  Store& into_;
  int depth_ = 0;
  bool notObject_ = false;
  Kind section_ = Kind::None;
  std::string key_;
};

void Load() {
  Store& s = S();
  s = Store{};
  // Set before any reading, so a missing or unreadable file counts as loaded and empty and is not
  // tried again on each access.
  s.loaded = true;
  fs::path p = Path();
  if (!Files::Exists(p)) return;
  std::string text;
  if (!Files::ReadText(p, text, 16u << 20)) {
    SetAside(p, "cannot read");
    return;
  }
  // A separate store keeps values read before a syntax error out of the live one.
  Store read;
  SectionReader reader(read);
  const bool parsed = Json::sax_parse(text, &reader);
  if (!parsed) {
    SetAside(p, reader.NotAnObject() ? "not a JSON object" : "not JSON");
    return;
  }
  // The move replaces the flag too; left false, the next access would load again and drop unsaved
  // changes.
  read.loaded = true;
  s = std::move(read);
}

Store& Ready() {
  if (!S().loaded) Load();
  return S();
}

void Erase(const std::string& key) {
  Store& s = Ready();
  s.ints.Erase(key);
  s.floats.Erase(key);
  s.strings.Erase(key);
}
}  // namespace

int Settings::GetInt(const std::string& key, int fallback) {
  Store& s = Ready();
  const Json* it = s.ints.Find(key);
  if (!it) return fallback;
  int64_t v = it->get<int64_t>();
  // The file may hold more than an int can: 3000000000 gives the fallback, not a wrapped value.
  if (v < INT32_MIN || v > INT32_MAX) return fallback;
  return static_cast<int>(v);
}

float Settings::GetFloat(const std::string& key, float fallback) {
  Store& s = Ready();
  const Json* it = s.floats.Find(key);
  if (!it) return fallback;
  float v = it->get<float>();
  return std::isfinite(v) ? v : fallback;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
  Store& s = Ready();
  const Json* it = s.strings.Find(key);
  return it ? it->get<std::string>() : fallback;
}

// A key lives in one section: setting it moves it out of the other two.
void Settings::SetInt(const std::string& key, int value) {
  Store& s = Ready();
  s.floats.Erase(key);
  s.strings.Erase(key);
  s.ints.Set(key, value);
}

void Settings::SetFloat(const std::string& key, float value) {
  // JSON cannot express NaN or infinity; the library would write null, which SectionReader skips
  // on loading.
  if (!std::isfinite(value)) return;
  Store& s = Ready();
  s.ints.Erase(key);
  s.strings.Erase(key);
  s.floats.Set(key, value);
}

void Settings::SetString(const std::string& key, const std::string& value) {
  Store& s = Ready();
  s.ints.Erase(key);
  s.floats.Erase(key);
  s.strings.Set(key, value);
}

bool Settings::HasKey(const std::string& key) {
  Store& s = Ready();
  return s.ints.Contains(key) || s.floats.Contains(key) || s.strings.Contains(key);
}

void Settings::DeleteKey(const std::string& key) { Erase(key); }

void Settings::DeleteAll() {
  // Loading first marks the store as loaded, so the file's old values do not come back on the next
  // access. The file itself changes only on Save.
  Store& s = Ready();
  s.ints.Clear();
  s.floats.Clear();
  s.strings.Clear();
}

bool Settings::Save() {
  Store& s = Ready();
  Json doc = Json::object();
  doc["ints"] = s.ints.ToJson();
  doc["floats"] = s.floats.ToJson();
  doc["strings"] = s.strings.ToJson();
  // Replace mode writes a substitute character for invalid UTF-8, where the default mode would
  // throw.
  FileResult r = Files::WriteAtomic(Path(), doc.dump(2, ' ', false, Json::error_handler_t::replace));
  if (!r) kLog.Error(r.error);
  return r.ok;
}

void Settings::Reload() { Load(); }

std::string Settings::FilePath() { return Path().string(); }

}  // namespace engine
