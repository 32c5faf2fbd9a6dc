#pragma once
// UTF-8 helpers for text layout and text fields.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

/// Code points of a UTF-8 string; malformed bytes become U+FFFD.
std::vector<char32_t> Decode(std::string_view s);
std::string Encode(const std::vector<char32_t>& cps, size_t begin = 0, size_t end = SIZE_MAX);
void Append(std::string& out, char32_t cp);
/// Length in UTF-16 code units (what character limits count).
size_t Utf16Length(const std::vector<char32_t>& cps);
inline size_t Utf16Units(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }

}  // namespace engine::utf8
