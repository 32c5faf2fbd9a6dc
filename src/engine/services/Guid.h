#pragma once
// Random 128-bit identifiers, written as 32 hexadecimal digits.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// A 128-bit identifier; written as 32 lower-case hexadecimal digits without hyphens or braces.
class Guid {
 public:
  /// A new random (version 4) identifier from the system's secure random source.
  static Guid New();
  /// Exactly 32 hexadecimal digits, either letter case; false for anything else.
  static bool TryParse(std::string_view text, Guid& out);
  /// TryParse without the value.
  static bool IsValid(std::string_view text) {
    Guid g;
    return TryParse(text, g);
  }

  std::string ToString() const;
  const std::array<uint8_t, 16>& Bytes() const { return bytes_; }
  bool operator==(const Guid&) const = default;

 private:
  std::array<uint8_t, 16> bytes_{};
};

}  // namespace engine
