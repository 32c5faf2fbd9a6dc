#pragma once
// The glow ramp of the energy weapons, nested plates from dark to light.
#include <cstdint>

/// Colours of the glowing parts of the energy guns.
struct VeduvezEnergyGlow {
  static constexpr uint32_t Aura = 0x286D91, Blue = 0x329FCE, Cyan = 0x55DCE5, Ice = 0xAFF8EF, Core = 0xF2FFF1;
};
