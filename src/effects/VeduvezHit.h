#pragma once
// The result of every ray or segment query of the weapons: what was met, where,
// and, for hits found by a vehicle's or an armour item's own tracer, which
// module, layer or plate. Passed around whole, by value.
#include <cstdint>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}
class VeduvezVehicleHealth;
class VeduvezProtectionPlate;

/// Hit record; world units. An empty hit has no collider and everything else zero.
struct VeduvezHit {
  engine::Ref<engine::Collider> Collider;  ///< none: nothing was met
  engine::Vec2 Start;                      ///< the query's origin
  engine::Vec2 Point;                      ///< point met, or the far end of the segment
  engine::Vec2 Normal;                     ///< facing the ray; the reversed direction from inside or on a miss
  bool Obstructed = false;                 ///< a gun's breech-to-muzzle segment is blocked
  engine::Ref<VeduvezVehicleHealth> VehicleHealth;
  int32_t VehicleModule = 0;
  std::optional<int32_t> VehicleLayer;
  engine::Ref<VeduvezProtectionPlate> Protection;

  static VeduvezHit Empty(engine::Vec2 origin) {
    VeduvezHit h;
    h.Start = origin;
    h.Point = origin;
    return h;
  }
};
