#pragma once
// Plain records as JSON objects keyed by field name, in the order the record
// declares its fields, pretty printed. Reading takes the fields it knows by name:
// unknown members are ignored, and a missing member (or one of the wrong type)
// leaves the field at the record's default. A number too large or too small for
// its field refuses the whole text: it is never wrapped, clamped or dropped.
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
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// One JSON value: null, a boolean, a number (signed, unsigned or floating), a
/// string, an array or an object whose members keep their order.
class JsonValue {
 public:
  enum class Type : uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object };
  JsonValue() = default;
  JsonValue(std::nullptr_t) {}  // NOLINT: null reads as null
  JsonValue(bool b) : type_(Type::Bool), bool_(b) {}  // NOLINT
  JsonValue(int64_t i) : type_(Type::Integer), int_(i) {}  // NOLINT
  JsonValue(uint64_t u) : type_(Type::Unsigned), uint_(u) {}  // NOLINT
  JsonValue(double d) : type_(Type::Float), float_(d) {}  // NOLINT
  JsonValue(std::string s) : type_(Type::String), string_(std::move(s)) {}  // NOLINT
  static JsonValue Array() { return JsonValue(Type::Array); }
  static JsonValue Object() { return JsonValue(Type::Object); }

  Type GetType() const { return type_; }
  bool is_null() const { return type_ == Type::Null; }
  bool is_boolean() const { return type_ == Type::Bool; }
  bool is_number() const { return type_ == Type::Integer || type_ == Type::Unsigned || type_ == Type::Float; }
  bool is_number_integer() const { return type_ == Type::Integer || type_ == Type::Unsigned; }
  bool is_number_unsigned() const { return type_ == Type::Unsigned; }
  bool is_string() const { return type_ == Type::String; }
  bool is_array() const { return type_ == Type::Array; }
  bool is_object() const { return type_ == Type::Object; }
  bool AsBool() const { return bool_; }
  int64_t AsInt() const { return type_ == Type::Unsigned ? static_cast<int64_t>(uint_) : int_; }
  uint64_t AsUInt() const { return uint_; }
  double AsDouble() const {
    return type_ == Type::Float ? float_ : type_ == Type::Unsigned ? static_cast<double>(uint_) : static_cast<double>(int_);
  }
  const std::string& AsString() const { return string_; }

  /// Array elements.
  const std::vector<JsonValue>& Items() const { return items_; }
  void Push(JsonValue v) { items_.push_back(std::move(v)); }
  /// Object members in order; Set replaces a member of that name or appends one.
  const std::vector<std::pair<std::string, JsonValue>>& Members() const { return members_; }
  const JsonValue* Find(std::string_view name) const;
  void Set(std::string name, JsonValue v);

  /// JSON text; indent < 0 writes one line, else members one per line.
  std::string Dump(int indent = -1) const;
  /// Parses any JSON text without exceptions; false with a message (and `out` null).
  static bool Parse(std::string_view text, JsonValue& out, std::string* error = nullptr);

 private:
  explicit JsonValue(Type t) : type_(t) {}
  Type type_ = Type::Null;
  bool bool_ = false;
  int64_t int_ = 0;
  uint64_t uint_ = 0;
  double float_ = 0;
  std::string string_;
  std::vector<JsonValue> items_;
  std::vector<std::pair<std::string, JsonValue>> members_;
};

/// JSON (de)serialisation of plain records.
class JsonRecord {
 public:
  using Json = JsonValue;
  /// Texts deeper than this many nested arrays or objects are refused.
  static constexpr int kMaxDepth = 128;

  template <class T>
  static Json ToJson(const T& record) {
    return ToValue(record);
  }
  /// Fills the fields found in `j` (an object); everything else keeps its value.
  template <class T>
  static void FromJson(const Json& j, T& record) {
    bool fits = true;
    FromValue(j, record, fits);
  }
  /// Pretty-printed JSON text (four-space indent, one member per line), UTF-8.
  template <class T>
  static std::string Write(const T& record) {
    return ToValue(record).Dump(4);
  }
  /// Parses `text` into `record` (starting from its current values); false with a
  /// message when the text is not JSON, not an object, or holds a number out of its
  /// field's range (the record may then be partly filled).
  template <class T>
  static bool Read(std::string_view text, T& record, std::string* error = nullptr) {
    Json j;
    if (!Parse(text, j, error)) return false;
    if (!j.is_object()) {
      if (error) *error = "the JSON text is not an object";
      return false;
    }
    bool fits = true;
    FromValue(j, record, fits);
    if (!fits) {
      if (error) *error = "a number does not fit its field";
      return false;
    }
    return true;
  }
  /// Parses any JSON text without exceptions; false with a message.
  static bool Parse(std::string_view text, Json& out, std::string* error = nullptr) {
    return JsonValue::Parse(text, out, error);
  }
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
      j->Set(name, ToValue(value));
    }
  };
  struct Reader {
    const Json* j;
    bool* fits;
    template <class V>
    void operator()(const char* name, V& value) {
      if (const Json* m = j->Find(name)) FromValue(*m, value, *fits);
    }
  };

  template <class T>
  static Json ToValue(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      return Json(v);
    } else if constexpr (std::is_integral_v<T>) {
      if constexpr (std::is_signed_v<T>) return Json(static_cast<int64_t>(v));
      else return Json(static_cast<uint64_t>(v));
    } else if constexpr (std::is_floating_point_v<T>) {
      // JSON has no NaN or infinity.
      if (!std::isfinite(v)) return Json(nullptr);
      if constexpr (std::is_same_v<T, float>) return Json(ShortestDouble(v));
      return Json(static_cast<double>(v));
    } else if constexpr (std::is_same_v<T, std::string>) {
      return Json(v);
    } else if constexpr (std::is_same_v<T, Vec2>) {
      Json o = Json::Object();
      o.Set("x", ToValue(v.x));
      o.Set("y", ToValue(v.y));
      return o;
    } else if constexpr (IsOptional<T>::value) {
      return v ? ToValue(*v) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
      Json a = Json::Array();
      for (const auto& e : v) a.Push(ToValue(e));
      return a;
    } else {
      Json o = Json::Object();
      Writer w{&o};
      T::JsonFields(v, w);
      return o;
    }
  }

  // True when `j` had a usable value for `v` (and `v` took it); a number out of the
  // field's range clears `fits`.
  template <class T>
  static bool FromValue(const Json& j, T& v, bool& fits) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) return false;
      v = j.AsBool();
      return true;
    } else if constexpr (std::is_integral_v<T>) {
      if (j.is_number_unsigned()) {
        auto u = j.AsUInt();
        if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return fits = false;
        v = static_cast<T>(u);
        return true;
      }
      if (!j.is_number_integer()) return false;
      auto i = j.AsInt();
      if constexpr (std::is_signed_v<T>) {
        if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max()) return fits = false;
      } else {
        if (i < 0 || static_cast<uint64_t>(i) > std::numeric_limits<T>::max()) return fits = false;
      }
      v = static_cast<T>(i);
      return true;
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!j.is_number()) return false;
      double d = j.AsDouble();
      if (!std::isfinite(d)) return false;
      if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return fits = false;
      v = static_cast<T>(d);
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!j.is_string()) return false;
      v = j.AsString();
      return true;
    } else if constexpr (std::is_same_v<T, Vec2>) {
      if (!j.is_object()) return false;
      if (const Json* x = j.Find("x")) FromValue(*x, v.x, fits);
      if (const Json* y = j.Find("y")) FromValue(*y, v.y, fits);
      return true;
    } else if constexpr (IsOptional<T>::value) {
      if (j.is_null()) {
        v.reset();
        return true;
      }
      typename T::value_type inner{};
      if (v) inner = *v;
      if (!FromValue(j, inner, fits)) return false;
      v = std::move(inner);
      return true;
    } else if constexpr (IsVector<T>::value) {
      if (!j.is_array()) return false;
      T out;
      out.reserve(j.Items().size());
      for (const Json& e : j.Items()) {
        typename T::value_type item{};
        FromValue(e, item, fits);
        out.push_back(std::move(item));
      }
      v = std::move(out);
      return true;
    } else {
      if (!j.is_object()) return false;
      Reader r{&j, &fits};
      T::JsonFields(v, r);
      return true;
    }
  }
};

}  // namespace engine
