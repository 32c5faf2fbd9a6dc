#pragma once
// SHA-256 over OpenSSL's EVP interface.
#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

/// SHA-256 digests (32 bytes).
class Sha256 {
 public:
  using Digest = std::array<uint8_t, 32>;
  static Digest Of(const void* data, size_t size);
  static Digest Of(std::string_view bytes) { return Of(bytes.data(), bytes.size()); }
};

}  // namespace engine
