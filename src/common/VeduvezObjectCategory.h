#pragma once
#include <cstdint>

/// Category of a catalog row (no value 0, no values 8 to 10).
enum class VeduvezObjectCategory : int32_t {
  Character = 1,
  Item = 2,
  Vehicle = 3,
  MeleeWeapon = 4,
  RangedWeapon = 5,
  Wearable = 6,
  Explosive = 7,
  WarVehicle = 11,
};
