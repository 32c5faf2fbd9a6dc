// The homing punch's body drive: eight pose tables, the angle schedule of each
// phase (the crouch and preload, the push-off and rise with the legs switching
// early or late, the flight's lean and wave, the strike's wind-up and thrust,
// the follow-through, the tucked fall and the landing), and the step of the
// shared pose driver with this attack's gravity share and ground planting.
#include <algorithm>
#include <cmath>

#include "attacks/VeduvezPoseDriver.h"
#include "attacks/sorcerer/VeduvezKestrinAttack.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezEffectMath.h"
#include "engine/physics/Collider.h"
#include "person/VeduvezVonnelPerson.h"

using engine::Vec2;
using engine::mathf::Clamp;
using engine::mathf::Clamp01;
using PoseRow = std::array<float, 13>;

namespace {

/// a → b eased over the span t0..t1 of x; a when the span is empty.
float Blend(float a, float b, float t0, float t1, float x) {
  if (t0 == t1) return a;
  return a + (b - a) * VeduvezPoseDriver::Ease(0, 1, Clamp01((x - t0) / (t1 - t0)));
}

/// The lean of the body toward a flight direction, from its climb angle (facing right).
float Lean(Vec2 direction, float offset, float high) {
  const float climb = effect_math::AngleOf({std::fabs(direction.x), direction.y});
  return Clamp(0.55f * climb - offset, -65.0f, high);
}

}  // namespace

const PoseRow& VeduvezKestrinAttack::PoseTable(Pose pose) {
  static const std::array<PoseRow, 8> tables = {{
      {22, -18, 12, -64, 96, 42, 112, 34, -82, 26, 42, -68, 24},       // charge
      {24, -26, 20, -42, 104, -24, 124, 62, -108, 24, 42, -84, 22},    // preload
      {8, -12, 6, -80, 40, -42, 80, 4, -8, -12, 18, -22, -6},          // push-off
      {-20, 16, -8, -100, 30, -62, 118, 64, -104, 20, -22, -42, 16},   // rise
      {28, -38, 14, -60, 48, 24, 100, -24, -28, 14, 48, -84, 20},      // flight
      {8, -8, 5, -112, 30, 74, 4, 12, -36, 12, -18, -42, 16},          // strike
      {2, -4, 5, 32, 16, -42, 16, 22, -28, 12, 12, -36, 18},           // fall
      {18, -20, 15, -28, 92, 38, 108, 54, -92, 26, 38, -82, 30},       // land
  }};
  return tables[static_cast<size_t>(pose)];
}

float VeduvezKestrinAttack::DesiredAngle(int i) const {
  if (i < 0) return 0;
  const size_t k = static_cast<size_t>(i);
  auto table = [&](Pose pose) { return k < 13 ? PoseTable(pose)[k] : 0.0f; };
  const float t = age_;
  const float S = i < driver_.PieceCount() ? driver_.PhaseStartAngle(i) : 0.0f;
  switch (CurrentPhase()) {
    case Phase::Charging: {
      const float x = t / ChargeSeconds;
      return x < 0.58f ? Blend(S, table(Pose::Charge), 0, 0.58f, x)
                       : Blend(table(Pose::Charge), table(Pose::Preload), 0.58f, 1, x);
    }
    case Phase::Rising: {
      const float x = t / RiseSeconds;
      // The far leg pushes off first, the near leg last.
      const float split = i <= 6 ? 0.38f : (i <= 9 ? 0.28f : 0.48f);
      return x < split ? Blend(S, table(Pose::PushOff), 0, split, x)
                       : Blend(table(Pose::PushOff), table(Pose::Rise), split, 1, x);
    }
    case Phase::Flying: {
      const float L = Lean(flightDirection_, 38, 15);
      const float w = std::sin(5 * t);
      float target = table(Pose::Flight);
      switch (i) {
        case 0: target = Clamp(-0.6f * L, -25.0f, 32.0f); break;
        case 1: target = L + 3 * w; break;
        case 2: target += 1.8f * w; break;
        case 3: target -= 4.8f * w; break;
        case 7: case 8: case 9: target += 4 * std::sin(5 * t); break;
        case 10: case 11: case 12: target += 4 * std::sin(5 * t - 0.8f); break;
        default: break;
      }
      return Blend(S, target, 0, 0.24f, t);
    }
    case Phase::Striking: {
      const float L = Lean(flightDirection_, 32, 20);
      float target = table(Pose::Strike);
      if (i == 0) target = Clamp(-0.45f * L, -20.0f, 28.0f);
      if (i == 1) target = L;
      if (i == 5) {
        // The arm aims the fist along the flight.
        const float a = effect_math::AngleOf(flightDirection_);
        target = facing_ * VeduvezPoseDriver::Delta(0, a + 90 - L * facing_);
      }
      float windUp = S;
      if (i == 1) windUp = S + 10;
      if (i == 2) windUp = S - 8;
      if (i == 5) windUp = S - 25;
      if (i == 6) windUp = 124;
      if (i == 10) windUp = S + 20;
      if (t < 0.08f) return Blend(S, windUp, 0, 0.08f, t);
      float a0 = 0.13f;
      if (i == 1) a0 = 0.08f;
      if (i == 2 || i >= 7) a0 = 0.07f;
      if (i == 5) a0 = 0.1f;
      return Blend(windUp, target, a0, a0 + 0.12f, t);
    }
    case Phase::FollowThrough: {
      const float h = std::sin(engine::kPi * Clamp01(t / FollowThroughSeconds));
      if (i == 1) return S - 7 * h;
      if (i == 3) return S - 16 * h;
      if (i == 5) return S + 10 * h;
      if (i == 10) return S - 12 * h;
      return S;
    }
    case Phase::Falling: {
      float tuck = table(Pose::Fall);
      if (i == 6) tuck = 86;
      if (i == 7) tuck = 48;
      if (i == 8) tuck = -82;
      return t < 0.2f ? Blend(S, tuck, 0, 0.2f, t) : Blend(tuck, table(Pose::Fall), 0.2f, 0.52f, t);
    }
    default:
      // Recovering: the landing pose, then every joint back to neutral between 0.2 s and 0.6 s.
      return t < 0.16f ? Blend(S, table(Pose::Land), 0, 0.16f, t) : Blend(table(Pose::Land), 0, 0.2f, 0.6f, t);
  }
}

void VeduvezKestrinAttack::DrivePose(float dt, Vec2 velocity) {
  VeduvezBody* owner = OwnerBody();
  const VeduvezVonnelPerson* person = Person();
  if (!owner || !person) return;
  const Phase phase = CurrentPhase();
  VeduvezPoseDriver::Step step;
  step.Velocity = velocity;
  // The body carries its own weight on the ground and in the homing flight; the leap and fall follow gravity.
  step.GravityShare = phase == Phase::Charging || phase == Phase::Flying || phase == Phase::Striking ||
                              phase == Phase::Recovering
                          ? 1.0f
                          : 0.0f;
  const engine::Collider* support = driver_.Support();
  step.Plant = (phase == Phase::Charging || phase == Phase::Recovering) && support && support->Enabled();
  step.HoldSideways = false;
  driver_.Drive(*owner, person->FacingSign(), dt, step, [this](int i) { return DesiredAngle(i); });
}
