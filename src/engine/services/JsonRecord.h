#pragma once
// Plain records as JSON objects keyed by field name, in the order the record
// declares its fields, pretty printed. Reading takes the fields it knows by name:
// unknown members are ignored, and a missing member (or one of the wrong type)
// leaves the field at the record's default.
//
// A record declares its fields once, for both directions:
//   struct Entry {
//     std::string Id;
//     bool Installed = false;
//     template <class Self, class Visit> static void JsonFields(Self& self, Visit& v) {
//       v("Id", self.Id);
//       v("Installed", self.Installed);
//     }
//   };
// Field types: bool, integers, float, double, std::string, std::optional<T> (null
// when empty), std::vector<T>, Vec2 (an object with "x" and "y") and nested records.
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// JSON (de)serialisation of plain records over nlohmann::ordered_json.
class JsonRecord {
 public:
  using Json = nlohmann::ordered_json;
  /// Texts deeper than this many nested arrays or objects are refused.
  static constexpr int kMaxDepth = 128;

  template <class T>
  static Json ToJson(const T& record) {
    return ToValue(record);
  }
  /// Fills the fields found in `j` (an object); everything else keeps its value.
  template <class T>
  static void FromJson(const Json& j, T& record) {
    FromValue(j, record);
  }
  /// Pretty-printed JSON text (four-space indent, one member per line), UTF-8.
  template <class T>
  static std::string Write(const T& record) {
    return ToValue(record).dump(4, ' ', false, Json::error_handler_t::replace);
  }
  /// Parses `text` into `record` (starting from its current values); false with a
  /// message when the text is not JSON or not an object.
  template <class T>
  static bool Read(std::string_view text, T& record, std::string* error = nullptr) {
    Json j;
    if (!Parse(text, j, error)) return false;
    if (!j.is_object()) {
      if (error) *error = "the JSON text is not an object";
      return false;
    }
    FromValue(j, record);
    return true;
  }
  /// Parses any JSON text without exceptions; false with a message.
  static bool Parse(std::string_view text, Json& out, std::string* error = nullptr);
  /// The double with the shortest decimal form that reads back as `f` (0.1f writes as 0.1).
  static double ShortestDouble(float f);

 private:
  template <class T>
  struct IsOptional : std::false_type {};
  template <class T>
  struct IsOptional<std::optional<T>> : std::true_type {};
  template <class T>
  struct IsVector : std::false_type {};
  template <class T>
  struct IsVector<std::vector<T>> : std::true_type {};

  struct Writer {
    Json* j;
    template <class V>
    void operator()(const char* name, const V& value) {
      (*j)[name] = ToValue(value);
    }
  };
  struct Reader {
    const Json* j;
    template <class V>
    void operator()(const char* name, V& value) {
      auto it = j->find(name);
      if (it != j->end()) FromValue(*it, value);
    }
  };

  template <class T>
  static Json ToValue(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      return v;
    } else if constexpr (std::is_integral_v<T>) {
      return v;
    } else if constexpr (std::is_floating_point_v<T>) {
      // JSON has no NaN or infinity.
      if (!std::isfinite(v)) return Json(nullptr);
      if constexpr (std::is_same_v<T, float>) return Json(ShortestDouble(v));
      return Json(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
      return v;
    } else if constexpr (std::is_same_v<T, Vec2>) {
      Json o = Json::object();
      o["x"] = ToValue(v.x);
      o["y"] = ToValue(v.y);
      return o;
    } else if constexpr (IsOptional<T>::value) {
      return v ? ToValue(*v) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
      Json a = Json::array();
      for (const auto& e : v) a.push_back(ToValue(e));
      return a;
    } else {
      Json o = Json::object();
      Writer w{&o};
      T::JsonFields(v, w);
      return o;
    }
  }

  // True when `j` had a usable value for `v` (and `v` took it).
  template <class T>
  static bool FromValue(const Json& j, T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) return false;
      v = j.get<bool>();
      return true;
    } else if constexpr (std::is_integral_v<T>) {
      if (j.is_number_unsigned()) {
        auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
        v = static_cast<T>(u);
        return true;
      }
      if (!j.is_number_integer()) return false;
      auto i = j.get<int64_t>();
      if constexpr (std::is_signed_v<T>) {
        if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max()) return false;
      } else {
        if (i < 0 || static_cast<uint64_t>(i) > std::numeric_limits<T>::max()) return false;
      }
      v = static_cast<T>(i);
      return true;
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!j.is_number()) return false;
      double d = j.get<double>();
      if (!std::isfinite(d)) return false;
      v = static_cast<T>(d);
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!j.is_string()) return false;
      v = j.get<std::string>();
      return true;
    } else if constexpr (std::is_same_v<T, Vec2>) {
      if (!j.is_object()) return false;
      if (auto it = j.find("x"); it != j.end()) FromValue(*it, v.x);
      if (auto it = j.find("y"); it != j.end()) FromValue(*it, v.y);
      return true;
    } else if constexpr (IsOptional<T>::value) {
      if (j.is_null()) {
        v.reset();
        return true;
      }
      typename T::value_type inner{};
      if (v) inner = *v;
      if (!FromValue(j, inner)) return false;
      v = std::move(inner);
      return true;
    } else if constexpr (IsVector<T>::value) {
      if (!j.is_array()) return false;
      T out;
      out.reserve(j.size());
      for (const Json& e : j) {
        typename T::value_type item{};
        FromValue(e, item);
        out.push_back(std::move(item));
      }
      v = std::move(out);
      return true;
    } else {
      if (!j.is_object()) return false;
      Reader r{&j};
      T::JsonFields(v, r);
      return true;
    }
  }
};

}  // namespace engine
