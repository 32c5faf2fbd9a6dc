// The sand attack's joint targets: eight pose tables, the flutter and tuck of
// the rise, the gather-and-press of the charge with its tremble, the throws
// with the aim at the target, and the settle; planted while coiling.
#include <array>
#include <cmath>

#include "attacks/ninja/VeduvezSolvikAttack.h"
#include "common/VeduvezBody.h"
#include "engine/physics/RigidBody.h"

using engine::Vec2;
using Table = std::array<float, 13>;

namespace {
float Smooth(float t) { return VeduvezPoseDriver::Ease(0, 1, t); }
float LerpA(float a, float b, float w) { return VeduvezPoseDriver::Blend(a, b, w); }

// Rows follow the trailing labels, not the Phase values: Coil is 1 but reads row 0, and Charging
// blends two rows, 2 and 3. Columns are piece indices. The lookup is unchecked, so which must lie
// in 0 to 7.
const Table& Tables(int which) {
  static const std::array<Table, 8> tables = {{
      {16, -24, 18, 48, 88, -38, 102, 54, -86, 26, 30, -64, 24},         // coil
      {12, -16, 8, 74, 34, -68, 58, -32, -46, 14, 66, -102, 24},         // rise
      {12, -12, 6, 96, 28, -88, 40, -24, -56, 16, 52, -86, 20},          // gather
      {8, -28, 12, 58, 96, 72, 106, -42, -62, 16, 66, -92, 20},          // compress
      {6, -34, 16, 20, 68, 100, 8, -40, -52, 16, 38, -76, 18},           // mist
      {14, -24, 12, 44, 26, 74, 32, -36, -50, 18, 64, -94, 22},          // wave
      {8, -38, 18, -14, 46, 114, 10, -48, -60, 16, 76, -82, 20},         // release
      {12, -10, 8, -14, 30, 22, 38, 24, -44, 16, 12, -28, 12},           // settle
  }};
  return tables[static_cast<size_t>(which)];
}
}  // namespace

const Table& VeduvezSolvikAttack::PoseTable(Phase, int which) { return Tables(which); }

// Aim angle from the horizontal, the same for either facing because the sideways distance loses
// its sign. A target 3 ahead of the chest and 3 above it gives 45 degrees, which is cut to 38.
float VeduvezSolvikAttack::AimTilt() const {
  const engine::RigidBody* chest = Chest();
  const Vec2 c = chest ? chest->Position() : Vec2{};
  const float tilt = std::atan2(aimPoint_.y - c.y, std::max(std::fabs(aimPoint_.x - c.x), 0.5f)) * engine::kRad2Deg;
  return engine::mathf::Clamp(tilt, -42.0f, 38.0f);
}

float VeduvezSolvikAttack::SampleJoint(int i) const {
  if (i < 0 || i >= 13 || phase_ == Phase::Ready) return 0;
  const size_t k = static_cast<size_t>(i);
  const float start = driver_.PhaseStartAngle(i);
  const float tilt = AimTilt();
  const bool arm = i >= 3 && i <= 6;
  switch (phase_) {
    case Phase::Coil: {
      // The crouch is complete at 85 percent of the phase, 0.204 s at the default 0.24, and is
      // then held. A zero duration keeps the start angle and avoids dividing by zero.
      const float d = 0.85f * coilSeconds;
      return d > 0 ? LerpA(start, Tables(0)[k], Smooth(age_ / d)) : start;
    }
    case Phase::Rising: {
      float T = Tables(1)[k];
      if (i == 3 || i == 5) T += 8 * std::sin(10 * age_);
      // Pieces 10 and 11 replace their table angle with a tuck between 0.06 and 0.40 s: 28 to 70
      // for one, -42 to -104 for the other.
      if (i == 10) T = 28 + 42 * Smooth((age_ - 0.06f) / 0.34f);
      if (i == 11) T = -42 - 62 * Smooth((age_ - 0.06f) / 0.34f);
      const float d = 0.82f * riseSeconds;
      return d > 0 ? LerpA(start, T, Smooth(age_ / d)) : start;
    }
    case Phase::Charging: {
      const float b = age_ / std::max(chargeSeconds, 0.01f);
      // Gather turns into compress between 8 and 88 percent of the charge, while the first 12
      // percent also blends in from the angle the phase began with.
      float T = LerpA(Tables(2)[k], Tables(3)[k], Smooth((b - 0.08f) / 0.8f));
      if (b < 0.12f) T = LerpA(start, T, Smooth(b / 0.12f));
      if (i == 0) T -= 0.1f * tilt;
      if (i == 1) T += 0.2f * tilt;
      if (arm) T += 0.32f * tilt;
      // The tremble fades out over the last 28 percent of the charge, so the pose is steady when
      // the throw begins.
      const float w = std::sin(8 * age_) * (1 - Smooth((b - 0.72f) / 0.28f));
      if (i == 0 || i == 1) T += 1.5f * w;
      if (i == 3 || i == 5) T += 4 * w;
      if (i == 7 || i == 10) T -= 2.5f * w;
      return T;
    }
    case Phase::Mist:
    case Phase::Wave: {
      float T = Tables(phase_ == Phase::Mist ? 4 : 5)[k];
      if (i == 3 || i == 4) T += 0.2f * tilt;
      if (i == 5 || i == 6) T += 0.42f * tilt;
      if (i == 1) T += 0.18f * tilt;
      if (phase_ == Phase::Wave) {
        // A single swing that is zero at both ends of its 0.48 s, so it adds a sweep to the arms
        // without changing the pose they finish in.
        const float l = std::sin(engine::kPi * Smooth(age_ / 0.48f));
        if (i == 3 || i == 5) T -= 16 * l;
        if (i == 4 || i == 6) T += 10 * l;
        if (i == 7 || i == 10) T += 8 * l;
      }
      return LerpA(start, T, Smooth(age_ / 0.16f));
    }
    case Phase::Release: {
      float T = Tables(6)[k];
      if (i == 1) T += 0.16f * tilt;
      if (arm) T += 0.24f * tilt;
      return LerpA(start, T, Smooth(age_ / 0.12f));
    }
    case Phase::Recovering: {
      float r = LerpA(start, Tables(7)[k], Smooth(age_ / 0.3f));
      // The weight is the phase's age, not the time since landing, so a late landing begins with
      // part of the return to zero already applied.
      if (landed_) r = LerpA(r, 0, Smooth(age_ / 0.65f));
      return r;
    }
    default:
      return 0;
  }
}

float VeduvezSolvikAttack::GravityShare() const {
  switch (phase_) {
    case Phase::Mist: return 0.9f;
    case Phase::Wave: return 0.72f;
    // Falls from 0.55 to 0.10 across the release.
    case Phase::Release: return 0.55f - 0.45f * VeduvezPoseDriver::Ease(0, 0.26f, age_);
    case Phase::Recovering: return 1 - VeduvezPoseDriver::Ease(0, 0.28f, age_);
    default: return 1;
  }
}

void VeduvezSolvikAttack::DrivePose(Vec2 velocity, float dt) {
  VeduvezBody* owner = OwnerBody();
  if (!owner) return;
  VeduvezPoseDriver::Step step;
  step.Velocity = velocity;
  step.GravityShare = GravityShare();
  step.Charging = phase_ == Phase::Coil;
  // Planting needs support and ends 0.18 s into the rise, so the feet are let go early in the
  // jump.
  step.Plant = HasLaunchSupport() && (phase_ == Phase::Coil || (phase_ == Phase::Rising && age_ < 0.18f));
  driver_.Drive(*owner, facing_, dt, step, [this](int i) { return SampleJoint(i); });
}
