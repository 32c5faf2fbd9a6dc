#pragma once
// The material a hit meets; items, character tunings and impact effects carry one.
#include <cstdint>

enum class VeduvezSurfaceKind : int32_t {
  Metal = 0,
  VehicleHull = 1,
  Wood = 2,
  Glass = 3,
  Plastic = 4,
  Bone = 5,
  Flesh = 6,
  Fabric = 7,
  Ground = 8,
  Generic = 9,
  Stone = 10,
};
