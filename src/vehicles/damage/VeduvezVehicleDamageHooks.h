#pragma once
// What the vehicle damage model asks of the layers beside and above it: the
// war referee (is a battle running, progress for its stalemate clock), the
// vehicle weapons (their barrel wear and colliders, stopping them) and the
// wreck (breakup and fire). Each is a slot on one component of the world's
// object; an empty slot means "not there": no battle, no weapon surface, no
// wreck.
#include <functional>

#include "common/VeduvezEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Collider;
}
class VeduvezBody;
class VeduvezObjectWorld;
class VeduvezVehicleHealth;
class VeduvezVehicleWear;

/// How a vehicle's end came: a cook-off in battle, or the heavy tank's wreck.
enum class VeduvezVehicleEnd { CookedOff = 0, TankWrecked = 1 };

/// What the wreck is told when a vehicle ends (world units; the two points chassis-local).
struct VeduvezVehicleWreckEvent {
  VeduvezVehicleEnd End = VeduvezVehicleEnd::CookedOff;
  engine::Vec2 Point;              ///< where the fatal damage struck (world)
  engine::Vec2 DriverLocal;        ///< the driver's (or the hull's) position in chassis space
  engine::Vec2 EngineLocal;        ///< the engine in chassis space
  bool HeavyTank = false;
  bool IgniteFire = false;         ///< a cook-off, which has lit the wreck fire
};

/// Upward slots of the vehicle damage model; on the world's object.
class VeduvezVehicleDamageHooks : public engine::Component {
 public:
  const char* TypeName() const override { return "VeduvezVehicleDamageHooks"; }
  /// The hooks of a world, or none before the vehicle damage is installed.
  static VeduvezVehicleDamageHooks* Of(const VeduvezObjectWorld& world);

  // ---- war mode ----
  /// A battle round is running (only then do armed vehicles cook off).
  std::function<bool()> BattleActive;
  /// A vehicle took hull damage in a battle: the stalemate clock restarts.
  std::function<void()> RecordProgress;

  // ---- vehicle weapons ----
  /// Calls back with the wear of the primary, then the secondary weapon, each when present.
  std::function<void(VeduvezBody& vehicle, const std::function<void(VeduvezVehicleWear&)>& each)> WeaponWear;
  /// The enabled barrel collider of the primary (0) or secondary (1) weapon, or none.
  std::function<engine::Collider*(VeduvezBody& vehicle, int which)> BarrelCollider;
  /// Stops the vehicle's weapons and its combat AI.
  std::function<void(VeduvezBody& vehicle)> StopWeapons;

  // ---- the wreck ----
  /// A vehicle's end: a cook-off or the heavy tank's wreck, raised once per vehicle. The wreck
  /// breakup starts from here (a cook-off has lit the wreck fire and set off its blast first).
  VeduvezEvent<VeduvezVehicleHealth&, const VeduvezVehicleWreckEvent&> Wrecked;
};
