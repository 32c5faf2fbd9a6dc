#pragma once
// What the weapons ask of subsystems above them: the armour plates and gear
// tracers (gear), the vehicle tracers and damage model (vehicle damage), the
// crates, items and explosives (props and explosives); the war referee and the
// combatants answer through their own interfaces. Each is a slot on the scene's weapon service that its subsystem
// fills on install. An empty slot means "not there": no holder, no
// armour, no vehicle module, no prop reaction.
#include <cstdint>
#include <functional>
#include <unordered_set>

#include "common/VeduvezBattleFaction.h"
#include "engine/core/Math.h"
#include "effects/VeduvezHit.h"
#include "effects/VeduvezSurfaceKind.h"

class VeduvezBody;
class VeduvezPart;
class VeduvezProtectionPlate;
class VeduvezVehicleHealth;

struct VeduvezWeaponNeighbours {
  using IdSet = std::unordered_set<uint32_t>;
  using KeySet = std::unordered_set<uint64_t>;

  // ---- protective gear and armour plates (filled by the installer from the gear) ----
  /// The bearer of a worn gear item, or none.
  std::function<VeduvezBody*(const VeduvezBody& gear)> GearBearer;
  /// A gear item's own tracer: the nearest plate hit within the distance, skipping visited plates.
  std::function<bool(VeduvezBody& gear, engine::Vec2 origin, engine::Vec2 direction, float distance,
                     const IdSet* visited, VeduvezHit& out)>
      GearTrace;
  /// Plate resistance at the point in budget units, scarring it with the dose.
  std::function<float(VeduvezProtectionPlate&, engine::Vec2 point, float dose)> ResistRound;
  std::function<void(VeduvezProtectionPlate&, engine::Vec2 point, float dose, float radius)> Scar;
  /// The plate covers the point along the direction.
  std::function<bool(VeduvezProtectionPlate&, engine::Vec2 point, engine::Vec2 direction)> Covers;
  std::function<uint32_t(const VeduvezProtectionPlate&)> PlateQueryId;
  /// The piece the plate is mounted on, or none.
  std::function<VeduvezPart*(const VeduvezProtectionPlate&)> PlateCarrier;

  // ---- vehicle damage (filled by VeduvezVehicleDamage::Install) ----
  std::function<bool(VeduvezBody& vehicle, engine::Vec2 origin, engine::Vec2 direction, float range, VeduvezHit& out,
                     const KeySet* visitedModules, const IdSet* visited)>
      VehicleTrace;
  std::function<bool(const VeduvezBody& vehicle)> HullFragmented;
  /// The damage model's instance identity (the upper half of a module key).
  std::function<uint32_t(const VeduvezVehicleHealth&)> VehicleIdentity;
  std::function<void(VeduvezVehicleHealth&, int module, engine::Vec2 point, engine::Vec2 direction, float energy,
                     std::optional<int32_t> layer)>
      AbsorbShot;
  /// A vehicle piece's driver-window chord; 0 without a window.
  std::function<float(const VeduvezPart& piece, engine::Vec2 point, engine::Vec2 direction)> WindowChord;

  // ---- props and explosives (filled by VeduvezProps::Install) ----
  /// Nudges a crate or unbroken item body; false when the body is neither.
  std::function<bool(VeduvezBody&, engine::Vec2 impulse, engine::Vec2 point)> NudgeProp;
  std::function<void(VeduvezBody&, const VeduvezBattleFaction&)> IgniteProp;
  std::function<void(VeduvezBody&)> ExtinguishProp;
  std::function<void(VeduvezBody&, const VeduvezBattleFaction&)> RememberAttack;
  /// The surface of an item's durability, or of a crate (Wood); false for neither.
  std::function<bool(const VeduvezBody&, VeduvezSurfaceKind& kind)> PropSurface;
  /// The crate or item is broken.
  std::function<bool(const VeduvezBody&)> PropBroken;
  /// An item's remaining durability as a share of its capacity, 0..1.
  std::function<float(const VeduvezBody&)> PropDurabilityShare;
  /// The blast of an explosive round.
  std::function<void(VeduvezBody* source, engine::Vec2 centre, float radius, float dose, float impulse,
                     const VeduvezBattleFaction&, bool protectCarrier)>
      ApplyRoundBlast;
  /// Water and foam shorten the fire fields along the segment by that many seconds.
  std::function<void(engine::Vec2 from, engine::Vec2 to, float seconds)> ExtinguishAlong;
};
