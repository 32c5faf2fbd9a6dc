#include "engine/services/JsonRecord.h"

#include <charconv>
#include <cstdlib>

namespace engine {

double JsonRecord::ShortestDouble(float f) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf - 1, f);
  if (r.ec != std::errc()) return f;
  *r.ptr = '\0';
  return std::strtod(buf, nullptr);
}

bool JsonRecord::Parse(std::string_view text, Json& out, std::string* error) {
  // Refuse absurd nesting before the parser sees it, so no hostile file can exhaust the stack.
  int depth = 0;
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
      if (++depth > kMaxDepth) {
        if (error) *error = "the JSON text is nested too deeply";
        return false;
      }
    } else if (c == ']' || c == '}') --depth;
  }
  out = Json::parse(text.begin(), text.end(), nullptr, false);
  if (out.is_discarded()) {
    if (error) *error = "the text is not valid JSON";
    out = Json();
    return false;
  }
  return true;
}

}  // namespace engine
