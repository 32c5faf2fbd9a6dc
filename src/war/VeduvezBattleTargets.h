#pragma once
// Targeting questions shared by the person battle AI and the vehicles' war AI:
// is a body an enemy of a side, how healthy is it (a sum whose drop counts as
// battle progress), where should a shot or a strike be aimed, and which point
// of it is the nearest to approach. Vehicles are aimed at by tracing their hull
// through the damage model, so a shot goes where a ray really meets an intact
// part. No state: every answer is a query of the live scene.
#include "common/VeduvezBattleFaction.h"
#include "engine/core/Math.h"

class VeduvezBody;
class VeduvezPart;

/// Static targeting queries; world units, origin = the asking fighter's point.
class VeduvezBattleTargets {
 public:
  static constexpr float HullInset = 0.15f;
  static constexpr float SurfaceNudge = 0.02f;

  /// The body's condition: a person's combatant measure, a vehicle's damage model's battle condition; else 0.
  static float Condition(const VeduvezBody* body);
  /// Whether the body is a target for a fighter of side `source`.
  static bool Enemy(const VeduvezBody* body, const VeduvezBattleFaction& source);
  /// Where a gun should aim: a person's chest, a point a trace from the origin meets on a vehicle's hull.
  static engine::Vec2 AimPoint(const VeduvezBody& body, engine::Vec2 origin);
  /// A hit on `body` counts as a hit on `target` (the body itself, its seat's vehicle, a worn gear's wearer).
  static bool Represents(const VeduvezBody* body, const VeduvezBody* target);
  /// The point to walk toward and measure distance to.
  static engine::Vec2 ApproachPoint(const VeduvezBody& body, engine::Vec2 origin);
  /// The nearest intact part of a vehicle; null for anything else or when none is left.
  static VeduvezPart* NearestVehiclePart(const VeduvezBody& body, engine::Vec2 origin);
  /// The point a person aims at when the target is a vehicle (its chest for a person).
  static engine::Vec2 InfantryAimPoint(const VeduvezBody& body, engine::Vec2 origin);
  /// Traces from origin toward sample against the vehicle's hull; point keeps the sample on failure.
  static bool TryVehicleSurface(const VeduvezBody& body, engine::Vec2 origin, engine::Vec2 sample, engine::Vec2& point);
};
