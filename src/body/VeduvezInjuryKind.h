#pragma once
#include <cstdint>

/// Kind of a blow: selects the damage multiplier, the wound that opens and the painted stroke.
enum class VeduvezInjuryKind : int32_t {
  Puncture = 0,
  Stab = 1,
  Cut = 2,
  Blunt = 3,
  Blast = 4,
  Burn = 5,
  Frost = 6,
};
