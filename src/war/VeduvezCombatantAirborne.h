#pragma once
// Where a fighter in the air wants to be: the firing position of a flying
// gunner (beside and a little above the enemy) and the stand-off of a glider
// rider striking in melee over the ground. Plain geometry of the battle AI's
// air combat (VeduvezWarCombatant::TickAirborneCombat, TickGliderGroundCombat).
#include "engine/core/Math.h"

/// Air-combat placement; world units.
struct VeduvezCombatantAirborne {
  /// Height of the firing position above the aim point, in fighter heights (capped at 0.35 x range).
  static constexpr float LiftShare = 0.65f;
  /// Extra height after a failed position, and the climb when the view is blocked.
  static constexpr float Climb = 1.25f;
  /// Horizontal stand-off of the firing position, as a share of the range.
  static constexpr float StandOffShare = 0.7f;
  /// A firing position reached within this ends repositioning.
  static constexpr float Arrival = 0.6f;
  /// Progress: the distance must shrink by more than this.
  static constexpr float Progress = 0.15f;
  /// Flying this long without progress counts as a failed position (seconds).
  static constexpr float ProgressTimeout = 4;
  /// A fleeing glider rider moves this far from its own position, away from the enemy.
  static constexpr float FleeStep = 5;
  /// Least glider stand-off beside the enemy.
  static constexpr float LeastStandOff = 0.35f;

  /// The firing position relative to the aim point: (side x horizontal, lift).
  static engine::Vec2 FiringOffset(float range, float minimum, float fighterHeight, bool targetFlies,
                                   int attackFailures, float side);
  /// The side (+1 right, -1 left) a fighter keeps: its own unless within `tolerance` of the enemy
  /// horizontally, then the side it faces away from.
  static float Side(float fromX, float aimX, float tolerance, float facingSign);
  /// The glider rider's melee stand-off beside the enemy: 0.65 of its reach (0.45 after an odd
  /// number of failed positions), at least 0.35.
  static float GliderStandOff(float reach, int attackFailures);
  /// The ground target of a fleeing glider rider: `fleeStep` away from the enemy from its own x, or
  /// where the glider already is once `retreatDistance` away.
  static float FleeX(float originX, float aimX, float gliderX, float distance);
};
