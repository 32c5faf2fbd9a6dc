#pragma once
// The layered art of a character piece that wound painting digs into, the
// body-fluid palette, and the integer hash used for repeatable per-pixel variation.
#include <cstdint>

/// Damage art of character pieces and the shared per-pixel noise.
struct VeduvezDamageArt {
  /// lowbias32: a well-mixed 32-bit integer hash.
  static constexpr uint32_t Hash(uint32_t value) {
    uint32_t s = value ^ (value >> 16);
    s *= 0x7feb352du;
    s ^= s >> 15;
    s *= 0x846ca68bu;
    return s ^ (s >> 16);
  }
  /// The low 16 bits of Hash(seed) as 0..1; depends on nothing but the seed.
  static float Noise(uint32_t seed) {
    return static_cast<float>(Hash(seed) & 0xffffu) / 65535.0f;
  }
};
