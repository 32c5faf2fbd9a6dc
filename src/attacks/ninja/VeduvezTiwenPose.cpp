// The slam punch's joint targets: five pose tables, the lean, aim and strike
// blend of the dash, the follow-through after the impact and the settle;
// planted while charging and slamming on a support.
#include <array>
#include <cmath>

#include "attacks/ninja/VeduvezTiwenAttack.h"
#include "common/VeduvezBody.h"
#include "engine/physics/RigidBody.h"

using engine::Vec2;
using Table = std::array<float, 13>;

namespace {
float Smooth(float t) { return VeduvezPoseDriver::Ease(0, 1, t); }
float Blend(float a, float b, float w) { return VeduvezPoseDriver::Blend(a, b, w); }

// The enumerators index the rows of the table below, so both must keep the same order. Within a
// row, the column is the joint index that SampleJoint receives.
enum { kCharge, kRise, kRush, kImpact, kSettle };
const Table& Tables(int which) {
  static const std::array<Table, 5> tables = {{
      {22, -26, 18, 46, 82, -22, 104, 52, -82, 26, 22, -56, 24},    // charge
      {18, -18, 12, -18, 60, -20, 96, -12, -18, 8, 42, -72, 24},    // rise
      {28, -42, 18, -48, 38, 34, 96, 66, -96, 26, -18, -30, 12},    // rush
      {18, -34, 20, -24, 54, -72, 30, 74, -88, 24, 24, -50, 18},    // impact
      {10, -12, 8, -16, 26, 30, 34, 26, -46, 20, 10, -24, 14},      // settle
  }};
  return tables[static_cast<size_t>(which)];
}
}  // namespace

// Each phase blends from the angle the joint had when the phase began towards its target, so a
// phase change causes no jump. Ready and indices outside 0 to 12 give 0.
float VeduvezTiwenAttack::SampleJoint(int i) const {
  if (i < 0 || i >= 13 || phase_ == Phase::Ready) return 0;
  const size_t k = static_cast<size_t>(i);
  const float start = driver_.PhaseStartAngle(i);
  switch (phase_) {
    case Phase::Charging: {
      float T = Tables(kCharge)[k];
      // A close attack turns joint 5 further over the last 35% of the charge, from -22 towards 6.
      // The floor of 0.01 keeps the division valid when chargeSeconds is zero.
      if (i == 5 && closeAttack_) T += 28 * Smooth((age_ / std::max(chargeSeconds, 0.01f) - 0.65f) / 0.35f);
      return chargeSeconds > 0 ? Blend(start, T, Smooth(age_ / (0.82f * chargeSeconds))) : start;
    }
    case Phase::Rising:
      return riseSeconds > 0 ? Blend(start, Tables(kRise)[k], Smooth(age_ / riseSeconds)) : start;
    case Phase::Dashing: {
      const float pitch = std::atan2(direction_.y, std::fabs(direction_.x)) * engine::kRad2Deg;
      // A level dash leans -38, or -43 at full strike blend. A dash 45 degrees down gives -67.25
      // and is held at -58.
      const float L = engine::mathf::Clamp(0.65f * pitch - 38 - 5 * strikeBlend_, -58.0f, -8.0f);
      float T = Tables(kRush)[k];
      switch (i) {
        case 0: T = engine::mathf::Clamp(-0.72f * L, -30.0f, 35.0f); break;
        case 1: T = L; break;
        case 5: {
          const float heading = std::atan2(direction_.y, direction_.x) * engine::kRad2Deg;
          // The lean is taken out of the heading so that the arm points along the dash in world
          // space. With a lean of -43, a level dash gives 133 facing right and 227, or -133,
          // facing left; multiplying by facing_ makes both 133.
          const float A = VeduvezPoseDriver::Delta(0, heading + 90 - facing_ * L);
          T = Blend(Tables(kRush)[5], facing_ * A - 4, strikeBlend_);
          break;
        }
        case 6: T = 96 - 92 * engine::mathf::Clamp01(strikeBlend_); break;
        case 10: T = -18 + 50 * Smooth((age_ - 0.08f) / 0.24f); break;
        case 11: T = -30 - 35 * Smooth((age_ - 0.08f) / 0.24f); break;
        default: break;
      }
      return Blend(start, T, Smooth(age_ / (closeAttack_ ? 0.07f : 0.12f)));
    }
    case Phase::Slamming: {
      float T = Tables(kImpact)[k];
      if (impactDone_) {
        if (i == 6) T -= 8;
        if (i == 5) T += 12;
        if (i == 1) T += 7;
      }
      return slamSeconds > 0 ? Blend(start, T, Smooth(age_ / slamSeconds)) : start;
    }
    case Phase::Recovering: {
      // The two blends overlap: the settle pose is reached at 0.24 s, while the fade to zero
      // already starts at 0.18 s and ends at 0.48 s.
      const float w = Blend(start, Tables(kSettle)[k], Smooth(age_ / 0.24f));
      return Blend(w, 0, Smooth((age_ - 0.18f) / 0.3f));
    }
    default:
      return 0;
  }
}

void VeduvezTiwenAttack::SampleBlend(float dt) {
  const VeduvezBody* target = target_.Get();
  if (phase_ != Phase::Dashing || !target) return;
  float goal = 1;
  if (!committed_) {
    const float d = (TargetPosition() - FistPosition()).Length();
    // The distance at which the arm starts to extend grows with chest speed: 3.5 up to about 16
    // units per second, 4.4 at 20. Once committed, the goal is 1 at any distance.
    const float R = std::max(3.5f, 0.22f * ChestVelocity().Length());
    goal = 1 - VeduvezPoseDriver::Ease(1.8f, R, d);
  }
  strikeBlend_ = engine::mathf::MoveTowards(strikeBlend_, goal, dt / 0.1f);
}

void VeduvezTiwenAttack::DrivePose(Vec2 velocity, float dt) {
  VeduvezBody* owner = OwnerBody();
  if (!owner) return;
  // This must run before Drive, because SampleJoint reads strikeBlend_ through the lambda.
  SampleBlend(dt);
  const bool support = HasLaunchSupport();
  VeduvezPoseDriver::Step step;
  step.Velocity = velocity;
  step.GravityShare = phase_ == Phase::Recovering ? 1 - Smooth(age_ / 0.24f) : 1;
  step.Charging = phase_ == Phase::Charging || phase_ == Phase::Slamming;
  step.HoldSideways = phase_ == Phase::Charging;
  step.Plant = support && (step.Charging || ((phase_ == Phase::Rising || (phase_ == Phase::Dashing && closeAttack_)) &&
                                             age_ < 0.18f));
  driver_.Drive(*owner, facing_, dt, step, [this](int i) { return SampleJoint(i); });
}
