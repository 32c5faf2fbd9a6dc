// The energy-sphere fighter's poses: six tables blended by phase and age, the
// aim folded into head, chest and casting arm, a tremble while the charge
// builds; and the one step that hands them to the pose driver.
#include <cmath>

#include "attacks/sorcerer/VeduvezNerrithAttack.h"
#include "common/VeduvezBody.h"

using engine::Vec2;
using Phase = VeduvezNerrithPhase;
using D = VeduvezPoseDriver;

const std::array<float, 13>& VeduvezNerrithAttack::PoseTable(Pose pose) {
  static const std::array<std::array<float, 13>, 6> tables{{
      {18, -24, 18, 42, 88, -34, 102, 52, -82, 26, 26, -58, 24},    // Coil
      {14, -18, 8, 58, 64, -52, 98, -24, -42, 14, 62, -94, 24},     // Rise
      {18, -20, 10, 38, 74, 46, 68, -32, -54, 18, 44, -78, 22},     // Gather
      {14, -26, 12, 62, 38, 82, 12, -38, -56, 18, 54, -78, 22},     // Compress
      {8, -36, 16, 24, 72, 94, 4, -44, -58, 16, 66, -74, 22},       // Release
      {12, -10, 8, -14, 30, 22, 38, 24, -44, 16, 12, -28, 12},      // Settle
  }};
  return tables[static_cast<size_t>(pose)];
}

float VeduvezNerrithAttack::AimAngle() const {
  const float a = std::atan2(direction_.y, std::fabs(direction_.x)) * engine::kRad2Deg;
  return std::isfinite(a) ? engine::mathf::Clamp(a, -38.0f, 42.0f) : 0.0f;
}

float VeduvezNerrithAttack::SampleJoint(int i) const {
  if (i < 0 || i >= 13 || i >= driver_.PieceCount()) return 0;
  const size_t k = static_cast<size_t>(i);
  const float start = driver_.PhaseStartAngle(i);
  switch (CurrentPhase()) {
    case Phase::Coil: return D::Blend(start, PoseTable(Pose::Coil)[k], D::Ease(0, 0.85f * coilSeconds, age_));
    case Phase::Rising: {
      float r = PoseTable(Pose::Rise)[k];
      // The near leg folds up after take-off.
      const float fold = D::Ease(0.08f, 0.38f, age_);
      if (i == 10) r = 24 + 44 * fold;
      if (i == 11) r = -38 - 58 * fold;
      return D::Blend(start, r, D::Ease(0, 0.8f * riseSeconds, age_));
    }
    case Phase::Charging: {
      const float u = age_ / std::max(chargeSeconds, 0.01f);
      float g = D::Blend(PoseTable(Pose::Gather)[k], PoseTable(Pose::Compress)[k], D::Ease(0.12f, 0.82f, u));
      if (u < 0.12f) g = D::Blend(start, g, D::Ease(0, 0.12f, u));
      const float aim = AimAngle();
      if (i == 0) g -= 0.12f * aim;
      if (i == 1) g += 0.22f * aim;
      if (i == 5 || i == 6) g += 0.38f * aim;
      const float w = std::sin(9 * age_) * (1 - D::Ease(0.65f, 1, u));
      if (i == 0 || i == 1) g += 1.4f * w;
      if (i == 3 || i == 5) g += 2.2f * w;
      return g;
    }
    case Phase::Release: {
      const float lean = i == 5 || i == 6 ? 0.42f : i == 1 ? 0.18f : 0.0f;
      return D::Blend(start, PoseTable(Pose::Release)[k] + lean * AimAngle(), D::Ease(0, 0.11f, age_));
    }
    case Phase::Recovering: {
      const float a = D::Blend(start, PoseTable(Pose::Settle)[k], D::Ease(0, 0.3f, age_));
      // After landing the body straightens to the neutral pose.
      return landed_ ? D::Blend(a, 0, D::Ease(0, 0.65f, age_)) : a;
    }
    default: return 0;
  }
}

bool VeduvezNerrithAttack::Planting() const {
  const VeduvezBody* owner = OwnerBody();
  return CurrentPhase() == Phase::Coil && owner && driver_.HasLaunchSupport(*owner);
}

float VeduvezNerrithAttack::GravityShare() const {
  switch (CurrentPhase()) {
    case Phase::Release: return 0.8f - 0.55f * D::Ease(0, 0.18f, age_);
    case Phase::Recovering: return 1 - D::Ease(0, 0.28f, age_);
    default: return 1;
  }
}

void VeduvezNerrithAttack::DrivePose(Vec2 velocity, float dt) {
  VeduvezBody* owner = OwnerBody();
  if (!owner) return;
  VeduvezPoseDriver::Step step;
  step.Velocity = velocity;
  step.GravityShare = GravityShare();
  step.Charging = Planting();
  // Early in the rise the pose may only be lifted off the launch ground, never pressed into it.
  step.Plant = step.Charging || (CurrentPhase() == Phase::Rising && age_ < 0.18f && driver_.HasLaunchSupport(*owner));
  driver_.Drive(*owner, facing_, dt, step, [this](int i) { return SampleJoint(i); });
}
