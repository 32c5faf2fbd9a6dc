// The gaze-ignition attack's joint targets: six pose tables, the folding leg
// of the leap, the aim along the cast and the tremor of the gathering; planted
// while coiling and at the start of the leap.
#include <array>
#include <cmath>

#include "attacks/ninja/VeduvezRuvaneAttack.h"
#include "common/VeduvezBody.h"

using engine::Vec2;
using Table = std::array<float, 13>;

namespace {
float Ease(float a, float b, float x) { return VeduvezPoseDriver::Ease(a, b, x); }
float LerpA(float a, float b, float w) { return VeduvezPoseDriver::Blend(a, b, w); }

// The values index the rows of Tables, so both lists have to keep the same order.
enum { kCoil, kRise, kGather, kCompress, kRelease, kSettle };
const Table& Tables(int which) {
  static const std::array<Table, 6> tables = {{
      {18, -24, 18, 42, 88, -34, 102, 52, -82, 26, 26, -58, 24},   // coil
      {14, -18, 8, 58, 64, -52, 98, -24, -42, 14, 62, -94, 24},    // rise
      {18, -20, 10, 38, 74, 46, 68, -32, -54, 18, 44, -78, 22},    // gather
      {14, -26, 12, 62, 38, 82, 12, -38, -56, 18, 54, -78, 22},    // compress
      {8, -36, 16, 24, 72, 94, 4, -44, -58, 16, 66, -74, 22},      // release
      {12, -10, 8, -14, 30, 22, 38, 24, -44, 16, 12, -28, 12},     // settle
  }};
  return tables[static_cast<size_t>(which)];
}
}  // namespace

// Using |x| makes the pitch the same for both facings: direction (-0.6, 0.8) gives 53 degrees,
// clamped to 42.
float VeduvezRuvaneAttack::Pitch() const {
  const float p = std::atan2(direction_.y, std::fabs(direction_.x)) * engine::kRad2Deg;
  return engine::mathf::Clamp(p, -38.0f, 42.0f);
}

float VeduvezRuvaneAttack::SampleJoint(int i) const {
  if (i < 0 || i >= 13 || phase_ == Phase::Ready) return 0;
  const size_t k = static_cast<size_t>(i);
  const float start = driver_.PhaseStartAngle(i);
  const float pitch = Pitch();
  switch (phase_) {
    case Phase::Coil:
      return LerpA(start, Tables(kCoil)[k], Ease(0, 0.85f * coilSeconds, age_));
    case Phase::Rising: {
      const float e = Ease(0.08f, 0.38f, age_);
      float T = Tables(kRise)[k];
      // Joints 10 and 11 sweep during the leap instead of holding the row's values: 24 to 68 and
      // -38 to -96 degrees, between 0.08 and 0.38 s.
      if (i == 10) T = 24 + 44 * e;
      if (i == 11) T = -38 - 58 * e;
      return LerpA(start, T, Ease(0, 0.8f * riseSeconds, age_));
    }
    case Phase::Charging: {
      const float o = age_ / std::max(chargeSeconds, 0.01f);
      float T = LerpA(Tables(kGather)[k], Tables(kCompress)[k], Ease(0.12f, 0.82f, o));
      // The first 12 percent of the charge blends in from the phase's start angles, so the change
      // of phase does not jump.
      if (o < 0.12f) T = LerpA(start, T, Ease(0, 0.12f, o));
      // At the top pitch of 42 degrees joints 5 and 6 gain about 16 each, joint 0 loses 5 and
      // joint 1 gains 9.
      if (i == 5 || i == 6) T += 0.38f * pitch;
      if (i == 0) T -= 0.12f * pitch;
      if (i == 1) T += 0.22f * pitch;
      // The tremor dies out from 65 percent of the charge on, so the pose is still at the cast.
      const float tremor = std::sin(9 * age_) * (1 - Ease(0.65f, 1, o));
      if (i == 0 || i == 1) T += 1.4f * tremor;
      if (i == 3 || i == 5) T += 2.2f * tremor;
      return T;
    }
    case Phase::Release: {
      float T = Tables(kRelease)[k];
      if (i == 5 || i == 6) T += 0.42f * pitch;
      if (i == 1) T += 0.18f * pitch;
      return LerpA(start, T, Ease(0, 0.11f, age_));
    }
    case Phase::Recovering: {
      const float w = LerpA(start, Tables(kSettle)[k], Ease(0, 0.3f, age_));
      // Ready reports 0 for every joint, so after landing the pose eases to 0 by 0.7 s, the time
      // at which a landed recovery may finish.
      return landed_ ? LerpA(w, 0, Ease(0, 0.7f, age_)) : w;
    }
    default:
      return 0;
  }
}

float VeduvezRuvaneAttack::GravityShare() const {
  if (phase_ == Phase::Release) return 0.8f - 0.55f * Ease(0, 0.2f, age_);
  if (phase_ == Phase::Recovering) return 1 - Ease(0, 0.28f, age_);
  return 1;
}

void VeduvezRuvaneAttack::DrivePose(Vec2 velocity, float dt) {
  VeduvezBody* owner = OwnerBody();
  if (!owner) return;
  VeduvezPoseDriver::Step step;
  step.Velocity = velocity;
  step.GravityShare = GravityShare();
  step.Charging = phase_ == Phase::Coil;
  // Both cases also need the launch support; without it Plant stays off even during the coil.
  step.Plant = driver_.HasLaunchSupport(*owner) && (phase_ == Phase::Coil || (phase_ == Phase::Rising && age_ < 0.18f));
  driver_.Drive(*owner, facing_, dt, step, [this](int i) { return SampleJoint(i); });
}
