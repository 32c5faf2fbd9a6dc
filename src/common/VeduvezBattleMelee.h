#pragma once
// The melee choreography of a battle swing: a chain of up to three blows (a
// descending cut, a rising cut, an overhead blow) or a spear's thrust, each a
// table of keyframes for the hand, the weapon angle and the whole body, and
// the blade records the swing's hit test sweeps. The hands sample it every
// step of a swing; the war's combatant resolves the blows. It is plain data
// and arithmetic with no links, so it lives below both.
#include <algorithm>
#include <vector>

#include "engine/core/Math.h"

/// The battle swing's tables and records; world units, degrees, phases 0..1.
struct VeduvezBattleMelee {
  /// Most enemies one swing considers.
  static constexpr int CandidateLimit = 8;
  /// Degrees per second at which the hands turn the arm pieces and the weapon toward the sampled pose.
  static constexpr float ArmAngularSpeed = 1800.0f;
  static constexpr float WeaponAngularSpeed = 1800.0f;
  /// Contact tolerance of a sweep beyond the blade's own radius.
  static constexpr float HitPadding = 0.1f;

  /// A fighting stance: torso lean in degrees; crouch, brace and weight shift (forward positive) as weights.
  struct BodyPose {
    float Lean = 0, Crouch = 0, Brace = 0, Shift = 0, Weight = 0;
    /// Every term (Weight too) times `w`.
    BodyPose Scaled(float w) const { return {Lean * w, Crouch * w, Brace * w, Shift * w, Weight * w}; }
    /// Every term interpolated linearly, t clamped to 0..1.
    static BodyPose Lerp(const BodyPose& a, const BodyPose& b, float t);
  };

  /// A sampled swing pose: the hand relative to the shoulder in the body's facing frame (x toward
  /// the facing, y up) in arm lengths, the weapon angle in that frame, and the body stance.
  struct Pose {
    engine::Vec2 Hand{};
    float Angle = 0;
    BodyPose Body{};
  };

  /// How a keyframe is eased into.
  enum class Transition { Smooth = 0, Accelerate = 1, Decelerate = 2 };

  /// One keyframe of a blow's table.
  struct Keyframe {
    float Time = 0;         ///< phase
    float AimWeight = 0;    ///< share of the aim angle applied
    float ReachWeight = 0;  ///< share by which the hand's x moves toward the requested reach
    Pose Target{};
    Transition Ease = Transition::Smooth;
    Keyframe(Transition ease, float time, float x, float y, float angle, float lean, float crouch, float brace,
             float shift, float aimWeight, float reachWeight);
  };

  /// One blow. Duration in seconds (before the hands' scaling), the rest phases.
  struct Motion {
    int Stage = 0;  ///< 0 first blow, 1 second, 2 third
    bool Thrust = false;
    float Duration = 1.04f;
    float Windup = 0.36f;         ///< until here the blow follows the target point
    float FollowThrough = 0.68f;  ///< after this, reach and aim freeze
    float ActiveStart = 0.38f, ActiveEnd = 0.70f;
    float ChainStart = 0.73f, ChainEnd = 0.90f;
    bool CanChain(float phase) const { return Stage <= 1 && phase >= ChainStart && phase <= ChainEnd; }
  };

  /// A blade as a thick segment between two world points.
  struct Blade {
    engine::Vec2 Heel{}, Tip{};
    float Radius = 0;  ///< half the thickness
    static Blade Lerp(const Blade& a, const Blade& b, float t) {
      t = std::clamp(t, 0.0f, 1.0f);
      return {a.Heel + (b.Heel - a.Heel) * t, a.Tip + (b.Tip - a.Tip) * t, a.Radius + (b.Radius - a.Radius) * t};
    }
  };

  /// The blade's movement over one step, with the swept area's box grown by the contact tolerance.
  struct Sweep {
    Blade From, To;
    engine::Vec2 Min{}, Max{};
    float Padding = 0;
    Sweep() = default;
    Sweep(const Blade& from, const Blade& to);
    /// The boxes overlap (touching counts).
    bool Overlaps(engine::Vec2 min, engine::Vec2 max) const {
      return min.x <= Max.x && max.x >= Min.x && min.y <= Max.y && max.y >= Min.y;
    }
  };

  /// The blow of a chain stage; any stage but 1 and 2 is the first blow.
  static Motion Choose(int stage);
  /// The pose at `phase` of the blow, from the pose recorded when it began, toward a hand `reach`
  /// (arm lengths) and an aim elevation `aim` (degrees).
  static Pose Sample(const Motion& motion, float phase, const Pose& start, float reach, float aim);

  /// The four keyframe tables.
  static const std::vector<Keyframe>& Descending();
  static const std::vector<Keyframe>& Rising();
  static const std::vector<Keyframe>& Overhead();
  static const std::vector<Keyframe>& ThrustTable();
};
