/*
 * Converts between UTF-8 and code points and counts UTF-16 units. Decode replaces a bad sequence
 * with U+FFFD and resumes at the next byte, so it gets through any input; Append writes one code
 * point, and Encode calls it over a range.
 */
#include "engine/ui/Utf8.h"

namespace engine::utf8 {

std::vector<char32_t> Decode(std::string_view s) {
  std::vector<char32_t> out;
  // A code point takes at least one byte, so the byte count is an upper bound and the vector never
  // regrows.
  out.reserve(s.size());
  size_t i = 0, n = s.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    int extra;
    if (c < 0x80) {
      cp = c;
      extra = 0;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= n) {
        ok = false;
        break;
      }
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      // Skips the lead byte alone, so a character after a truncated sequence survives: E2 41 gives
      // U+FFFD, then A.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Encode(const std::vector<char32_t>& cps, size_t begin, size_t end) {
  std::string out;
  // Clamping lets the default end of SIZE_MAX mean the whole vector; a begin at or past the end
  // gives an empty string.
  if (end > cps.size()) end = cps.size();
  for (size_t i = begin; i < end; ++i) Append(out, cps[i]);
  return out;
}

size_t Utf16Length(const std::vector<char32_t>& cps) {
  size_t n = 0;
  for (char32_t c : cps) n += Utf16Units(c);
  return n;
}

}  // namespace engine::utf8
