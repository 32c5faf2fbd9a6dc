#pragma once
// The two formulas a navigation jump is planned and made with, shared by the
// war's path planner and the person who jumps: the box a fighter needs, and
// the ballistic take-off toward a landing with a given top of the arc.
#include "engine/core/Math.h"

/// World units, seconds; g is a positive downward acceleration.
struct VeduvezJumpBallistics {
  /// The clearance box (width, height) of a body whose catalog size is `size`: 80 % of the
  /// width plus 0.08, rounded up to quarter units, and the height plus 0.08.
  static engine::Vec2 Clearance(engine::Vec2 size);
  /// The launch velocity and flight time of a jump from `from` to `to` whose arc tops out
  /// `apex` above from.y; false (and zeros, or the too short time) when no such jump exists.
  static bool LaunchVelocity(engine::Vec2 from, engine::Vec2 to, float apex, float g, engine::Vec2& velocity,
                             float& duration);
};
