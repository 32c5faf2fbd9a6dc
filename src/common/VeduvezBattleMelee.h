#pragma once
// The plain records of the war mode's melee choreography that the hands carry
// through a battle swing: the body pose offered to the controller, a blade
// segment, one move of the melee table and the swept blade of one step. The
// war mode owns the table and the strike resolution (reached through
// the combatant and the war referee); these records are only data, so they live below both.
#include <algorithm>

#include "engine/core/Math.h"

/// Records of a battle swing; world units, degrees, phases 0..1.
struct VeduvezBattleMelee {
  /// A fighting stance: lean and shift in degrees and units of the stance builder.
  struct BodyPose {
    float Lean = 0, Crouch = 0, Brace = 0, Shift = 0, Weight = 0;
    BodyPose Scaled(float w) const { return {Lean * w, Crouch * w, Brace * w, Shift * w, Weight * w}; }
  };

  /// A blade as a capsule between two world points.
  struct Blade {
    engine::Vec2 Heel{}, Tip{};
    float Radius = 0;
    static Blade Lerp(const Blade& a, const Blade& b, float t) {
      t = std::clamp(t, 0.0f, 1.0f);
      return {a.Heel + (b.Heel - a.Heel) * t, a.Tip + (b.Tip - a.Tip) * t, a.Radius + (b.Radius - a.Radius) * t};
    }
  };

  /// The blade swept over one step, from one capsule to the next.
  struct Sweep {
    Blade From, To;
  };

  /// One move of the melee table; Duration in seconds, the rest phase fractions.
  struct Motion {
    int Stage = 0;
    bool Thrust = false;
    float Duration = 0.4f;
    float Windup = 0.25f, FollowThrough = 0.75f, ActiveStart = 0.3f, ActiveEnd = 0.7f, ChainStart = 0.6f,
          ChainEnd = 0.95f;
    bool CanChain(float phase) const { return Stage <= 1 && phase >= ChainStart && phase <= ChainEnd; }
  };

  /// A sampled swing pose: the hand as a fraction of arm reach from the shoulder
  /// (facing-mirrored body frame), the item angle and the body stance.
  struct Pose {
    engine::Vec2 Hand{};
    float Angle = 0;
    BodyPose Body{};
  };

  static constexpr float ArmAngularSpeed = 1800.0f;  ///< degrees per second
};
