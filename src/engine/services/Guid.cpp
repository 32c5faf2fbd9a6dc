/*
 * Makes, parses and prints 16-byte identifiers as plain hexadecimal text. ToString output parses
 * back to an equal value.
 */
#include "engine/services/Guid.h"

#include <openssl/rand.h>

#include <random>

namespace engine {

Guid Guid::New() {
  Guid g;
  if (RAND_bytes(g.bytes_.data(), static_cast<int>(g.bytes_.size())) != 1) {
    // Without the secure source the identifiers need only be unique.
    std::random_device rd;
    for (uint8_t& b : g.bytes_) b = static_cast<uint8_t>(rd());
  }
  // Version 4 goes in the high half of byte 6 and the variant in the top two bits of byte 8: 0xff
  // becomes 0x4f and 0xbf. The other 122 bits stay random.
  g.bytes_[6] = static_cast<uint8_t>((g.bytes_[6] & 0x0f) | 0x40);
  g.bytes_[8] = static_cast<uint8_t>((g.bytes_[8] & 0x3f) | 0x80);
  return g;
}

bool Guid::TryParse(std::string_view text, Guid& out) {
  if (text.size() != 32) return false;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Decoded into a local so that `out` keeps its old value when a later digit is bad.
  Guid g;
  for (size_t i = 0; i < 16; ++i) {
    int hi = digit(text[2 * i]), lo = digit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    g.bytes_[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  out = g;
  return true;
}

std::string Guid::ToString() const {
  static const char kDigits[] = "0123456789abcdef";
  std::string s;
  s.reserve(32);
  for (uint8_t b : bytes_) {
    s += kDigits[b >> 4];
    s += kDigits[b & 15];
  }
  return s;
}

}  // namespace engine
