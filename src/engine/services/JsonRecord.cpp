/*
 * Converts between JsonValue trees and nlohmann's ordered_json, which does the actual parsing and
 * printing. Parse checks nesting depth, runs the library parser and copies the result through
 * FromNl; Dump goes the other way through ToNl. Both converters recurse once per nesting level,
 * and member order survives each direction.
 */
#include "engine/services/JsonRecord.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>

namespace engine {

namespace {

using Nl = nlohmann::ordered_json;

Nl ToNl(const JsonValue& v) {
  switch (v.GetType()) {
    case JsonValue::Type::Null: return Nl(nullptr);
    case JsonValue::Type::Bool: return Nl(v.AsBool());
    case JsonValue::Type::Integer: return Nl(v.AsInt());
    case JsonValue::Type::Unsigned: return Nl(v.AsUInt());
    case JsonValue::Type::Float: return Nl(v.AsDouble());
    case JsonValue::Type::String: return Nl(v.AsString());
    case JsonValue::Type::Array: {
      Nl a = Nl::array();
      for (const JsonValue& e : v.Items()) a.push_back(ToNl(e));
      return a;
    }
    case JsonValue::Type::Object: {
      Nl o = Nl::object();
      for (const auto& [name, m] : v.Members()) o[name] = ToNl(m);
      return o;
    }
  }
  return Nl(nullptr);
}

JsonValue FromNl(const Nl& j) {
  if (j.is_boolean()) return JsonValue(j.get<bool>());
  // The unsigned test must precede the integer one, because nlohmann's is_number_integer is also
  // true for unsigned values. So 5 arrives as Unsigned and -5 as Integer, and values above the
  // int64_t maximum stay intact.
  if (j.is_number_unsigned()) return JsonValue(j.get<uint64_t>());
  if (j.is_number_integer()) return JsonValue(j.get<int64_t>());
  if (j.is_number()) return JsonValue(j.get<double>());
  if (j.is_string()) return JsonValue(j.get<std::string>());
  if (j.is_array()) {
    JsonValue a = JsonValue::Array();
    for (const Nl& e : j) a.Push(FromNl(e));
    return a;
  }
  if (j.is_object()) {
    JsonValue o = JsonValue::Object();
    for (auto it = j.begin(); it != j.end(); ++it) o.Set(it.key(), FromNl(it.value()));
    return o;
  }
  return JsonValue();
}

}  // namespace

const JsonValue* JsonValue::Find(std::string_view name) const {
  for (const auto& [key, v] : members_)
    if (key == name) return &v;
  return nullptr;
}

void JsonValue::Set(std::string name, JsonValue v) {
  for (auto& [key, old] : members_)
    if (key == name) {
      old = std::move(v);
      return;
    }
  members_.emplace_back(std::move(name), std::move(v));
}

// The replace handler writes U+FFFD for invalid UTF-8, where the default handler would throw.
std::string JsonValue::Dump(int indent) const { return ToNl(*this).dump(indent, ' ', false, Nl::error_handler_t::replace); }

// Prints the float's shortest round-trip text and rereads it as a double: 0.1f gives "0.1" and
// then 0.1, while a plain widening would give 0.10000000149011612.
double JsonRecord::ShortestDouble(float f) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf - 1, f);
  if (r.ec != std::errc()) return f;
  *r.ptr = '\0';
  return std::strtod(buf, nullptr);
}

bool JsonValue::Parse(std::string_view text, JsonValue& out, std::string* error) {
  // Refuse absurd nesting before the parser sees it, so no hostile file can exhaust the stack.
  int depth = 0;
  // Brackets inside strings don't count towards the depth, and an escaped quote doesn't end its
  // string. A depth of 128 passes; the 129th open bracket is refused.
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      if (++depth > JsonRecord::kMaxDepth) {
        if (error) *error = "the JSON text is nested too deeply";
        return false;
      }
    } else if (c == ']' || c == '}') --depth;
  }
  // With exceptions off, a syntax error comes back as a discarded value.
  Nl parsed = Nl::parse(text.begin(), text.end(), nullptr, false);
  if (parsed.is_discarded()) {
    if (error) *error = "the text is not valid JSON";
    out = JsonValue();
    return false;
  }
  out = FromNl(parsed);
  return true;
}

}  // namespace engine
