/*
 * Looks up ballistic properties by surface kind and maps vehicle modules to such kinds.
 */
#include "weapons/VeduvezSurfaceTable.h"

#include <array>

const VeduvezSurfaceTable::Entry& VeduvezSurfaceTable::For(VeduvezSurfaceKind kind) {
  // The position is the key: rows must follow the order of the enumerators.
  static const std::array<Entry, 11> table = {{
      {4.8f, true, false},  // Metal
      {5.6f, true, true},   // VehicleHull
      {1.6f, false, false}, // Wood
      {1.2f, false, false}, // Glass
      {2.0f, false, false}, // Plastic
      {2.6f, false, false}, // Bone
      {0.8f, false, false}, // Flesh
      {0.5f, false, false}, // Fabric
      {0.0f, false, true},  // Ground
      {1.0f, false, false}, // Generic
      {7.0f, false, false}, // Stone
  }};
  const int i = static_cast<int>(kind);
  // A value outside the table falls back to Generic instead of reading past the end.
  return table[i >= 0 && i < 11 ? i : static_cast<int>(VeduvezSurfaceKind::Generic)];
}

VeduvezSurfaceKind VeduvezSurfaceTable::FromVehicleModule(int module) {
  if (module == 5) return VeduvezSurfaceKind::Glass;
  if (module >= 1 && module <= 3) return VeduvezSurfaceKind::Generic;
  // Module 0, module 4 and unknown numbers, negative ones included, all count as hull.
  return VeduvezSurfaceKind::VehicleHull;
}
