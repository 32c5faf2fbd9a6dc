#pragma once
// The spring laws that drive bodies toward targets, and the posture rules of
// the person controller, as plain functions. Header-only on purpose: people,
// held items, guns, vehicles and attacks all reach the one implementation here
// (as VeduvezVonnelPerson::SpringAcceleration and friends) without linking the
// controller.
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

/// Posture of a person's controller (a 32-bit enumeration with fixed values).
enum class VeduvezPersonPosture : int32_t {
  Held = 0,
  Airborne = 1,
  Recovering = 2,
  Standing = 3,
  Staggered = 4,
  Dead = 5,
  Seated = 6,
  Unconscious = 7,
};

/// Implicit critically damped springs and the posture choice; accelerations in
/// units/s² (angular ones in rad/s²), angles in degrees, times in seconds.
struct VeduvezPersonSprings {
  /// Angular frequency of the standing position and upright springs (rad/s).
  static constexpr float StandingFrequency = 13.0f;
  /// Position spring frequency while only recovering.
  static constexpr float RecoveringFrequency = 9.5f;
  /// Upright spring frequency without support.
  static constexpr float UnsupportedUprightFrequency = 6.5f;
  /// Tolerances of the standing pose.
  static constexpr float StandingTiltLimit = 12.0f;
  static constexpr float StandingPelvisError = 0.24f;
  static constexpr float StandingSpeedLimit = 1.6f;

  /// The implicitly integrated, critically damped spring of angular frequency `frequency` over one
  /// step of `dt`, its constants worked out once for every body it drives in the step.
  struct Spring {
    float w2, damping, denominator;
    Spring(float frequency, float dt)
        : w2(frequency * frequency),
          damping(2.0f * frequency + w2 * dt),
          denominator(1.0f + 2.0f * frequency * dt + w2 * dt * dt) {}
    /// error = target − current, velocityError = target velocity − current velocity.
    float operator()(float error, float velocityError) const { return (w2 * error + damping * velocityError) / denominator; }
    /// Per axis, capped at 90 units/s².
    engine::Vec2 Capped(engine::Vec2 error, engine::Vec2 velocityError) const {
      engine::Vec2 a{(*this)(error.x, velocityError.x), (*this)(error.y, velocityError.y)};
      if (a.SqrLength() > 8100.0f) a = a * (90.0f / a.Length());
      return a;
    }
  };

  /// The upright spring of one step: turns a body at `rotation` with `spin` (deg/s) toward `target`
  /// degrees the short way, with a target spin of 0; rad/s², capped harder without support.
  struct UprightSpring {
    Spring spring;
    float cap;
    UprightSpring(bool supported, float dt)
        : spring(supported ? StandingFrequency : UnsupportedUprightFrequency, dt), cap(supported ? 90.0f : 30.0f) {}
    float operator()(float rotation, float spin, float target) const {
      const float delta = WrapAngle(target - rotation);
      const float a = spring(delta * engine::kDeg2Rad, -spin * engine::kDeg2Rad);
      return a < -cap ? -cap : (a > cap ? cap : a);
    }
  };

  /// Acceleration of an implicitly integrated, critically damped spring of
  /// angular frequency `frequency` over one step of `dt`; error = target −
  /// current, velocityError = target velocity − current velocity.
  static float SpringAcceleration(float error, float velocityError, float frequency, float dt) {
    return Spring(frequency, dt)(error, velocityError);
  }

  /// The spring law per axis, stiff while standing; capped at 90 units/s².
  static engine::Vec2 PositionAcceleration(engine::Vec2 error, engine::Vec2 velocityError, bool standing, float dt) {
    return Spring(standing ? StandingFrequency : RecoveringFrequency, dt).Capped(error, velocityError);
  }

  /// Angle into (−180, 180] the way the controller wraps it (degrees).
  static float WrapAngle(float degrees) {
    // Within half a turn either way the floor of degrees / 360 is 0 above zero and -1 below (where the
    // share rounds to -0 instead, both ways end at +0): DeltaAngle's own steps without the division and
    // the floor.
    if (std::fabs(degrees) <= 180.0f) {
      const float d = engine::mathf::Clamp(degrees - (degrees > 0.0f ? 0.0f : -360.0f), 0.0f, 360.0f);
      return d > 180.0f ? d - 360.0f : d;
    }
    return engine::mathf::DeltaAngle(0.0f, degrees);
  }

  /// Turns `current` toward `target` by at most `m` degrees the short way (the target itself when nearer).
  static float TurnToward(float current, float target, float m) {
    const float d = WrapAngle(target - current);
    if (-m < d && d < m) return target;
    return current + (d > 0 ? m : -m);
  }

  /// Angular acceleration (rad/s²) turning a body at `rotation` with `spin`
  /// (deg/s) toward `target` degrees the short way, with a target spin of 0.
  static float UprightAcceleration(float rotation, float spin, bool supported, float dt, float target) {
    return UprightSpring(supported, dt)(rotation, spin, target);
  }

  /// The posture a person takes from its support and how far it is from standing.
  static VeduvezPersonPosture ChoosePosture(bool held, bool supported, float chestAngle, float pelvisAngle,
                                            engine::Vec2 pelvisError, float speed) {
    if (held) return VeduvezPersonPosture::Held;
    if (!supported) return VeduvezPersonPosture::Airborne;
    const bool standing = std::fabs(WrapAngle(chestAngle)) < StandingTiltLimit &&
                          std::fabs(WrapAngle(pelvisAngle)) < StandingTiltLimit &&
                          std::fabs(pelvisError.x) < StandingPelvisError &&
                          std::fabs(pelvisError.y) < StandingPelvisError && speed < StandingSpeedLimit;
    return standing ? VeduvezPersonPosture::Standing : VeduvezPersonPosture::Recovering;
  }
};
