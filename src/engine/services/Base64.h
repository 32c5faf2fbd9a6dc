#pragma once
// Base64 with the standard alphabet and padding, over OpenSSL's EVP interface.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks).
class Base64 {
 public:
  static std::string Encode(const void* data, size_t size);
  static std::string Encode(std::string_view bytes) { return Encode(bytes.data(), bytes.size()); }
  static std::string Encode(std::span<const uint8_t> bytes) { return Encode(bytes.data(), bytes.size()); }
  /// False for text that is not padded standard Base64 (white space is not allowed).
  static bool Decode(std::string_view text, std::vector<uint8_t>& out);
};

}  // namespace engine
