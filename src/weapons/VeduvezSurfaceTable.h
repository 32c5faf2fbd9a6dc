#pragma once
// The ballistic surface table: how much penetration budget each material costs
// per world unit, whether rounds glance off it and whether it stops them.
#include "effects/VeduvezSurfaceKind.h"

class VeduvezSurfaceTable {
 public:
  struct Entry {
    float Resistance = 0;  ///< budget spent per world unit inside the material
    bool Ricochets = false;
    bool Terminal = false;  ///< a round reaching it stops
  };
  static constexpr float RicochetAngle = 32;  ///< degrees
  static constexpr float RicochetChance = 0.8f;
  static constexpr float RicochetBudgetShare = 0.25f;

  static const Entry& For(VeduvezSurfaceKind kind);
  /// Glass for module 5, Generic for the wheels 1 to 3, VehicleHull for the rest.
  static VeduvezSurfaceKind FromVehicleModule(int module);
};
