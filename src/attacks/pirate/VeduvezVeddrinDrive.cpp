// The leg attack's joint drive: each phase computes eleven targets (pelvis,
// four arm pieces, the kicking and the supporting leg) from its clock, the
// leg roles decide which physical leg takes which, and each piece is turned
// by a small torque against its parent. The head and the chest are left free.
#include <array>
#include <cmath>

#include "attacks/VeduvezJointDrive.h"
#include "attacks/pirate/VeduvezVeddrinAttack.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezCharacterVitals.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezVonnelPerson.h"

using Slots = std::array<float, 11>;

namespace {
float Smooth(float x) { return VeduvezPoseDriver::Ease(0, 1, x); }
constexpr float kPi = engine::kPi;

// Slots: pelvis, far upper arm, far forearm, near upper arm, near forearm, lead thigh, shin, foot, support thigh,
// shin, foot.
enum { kCrouch, kRiseFrom, kRiseTo, kAerialFrom, kAerialPeak, kDashFrom, kDashTo, kRecover };
const Slots& Targets(int which) {
  static const std::array<Slots, 8> tables = {{
      {18, -58, 72, 96, -52, -42, -88, 28, 34, -66, 20},       // the crouch
      {-12, -88, 24, 126, -12, 4, -10, -18, 18, -18, -12},     // the rise from
      {20, 42, 88, -68, 68, 62, -104, 14, -34, -82, 26},       // the rise to
      {20, 42, 88, -68, 68, 62, -104, 14, -34, -82, 26},       // the aerial from
      {12, 94, 46, -126, 14, 74, -84, 24, -50, -68, 26},       // the aerial peak
      {18, 94, 46, -126, 14, 72, -108, 26, -50, -82, 26},      // the dash from
      {-8, -62, 28, 82, -34, 58, -4, -22, 30, -48, 10},        // the dash to
      {-10, -72, 32, 86, -24, 28, -58, 22, 24, -52, 18},       // the recovery
  }};
  return tables[static_cast<size_t>(which)];
}
}  // namespace

int VeduvezVeddrinAttack::SlotOf(int piece) const {
  if (piece >= 2 && piece <= 6) return piece - 2;
  if (piece == leadThigh_) return 5;
  if (piece == leadShin_) return 6;
  if (piece == leadFoot_) return 7;
  if (piece == supportThigh_) return 8;
  if (piece == supportShin_) return 9;
  if (piece == supportFoot_) return 10;
  return -1;
}

float VeduvezVeddrinAttack::SampleJoint(int piece) const {
  const int slot = SlotOf(piece);
  if (slot < 0) return 0;
  const size_t k = static_cast<size_t>(slot);
  auto linear = [&](int from, int to, float t) { return Targets(from)[k] + (Targets(to)[k] - Targets(from)[k]) * t; };
  switch (CurrentPhase()) {
    case Phase::Charging:
      return VeduvezPoseDriver::Blend(driver_.PhaseStartAngle(piece), Targets(kCrouch)[k],
                                      Smooth(age_ / std::max(chargeSeconds, 0.1f)));
    case Phase::Rising: {
      const float p = engine::mathf::Clamp01(age_ / RiseSeconds);
      return linear(kRiseFrom, kRiseTo, VeduvezPoseDriver::Ease(0.2f, 1, p));
    }
    case Phase::Aerial:
      return linear(kAerialFrom, kAerialPeak, std::sin(kPi * engine::mathf::Clamp01(age_ / AerialSeconds)));
    case Phase::Dashing:
      return linear(kDashFrom, kDashTo, Smooth(age_ / 0.2f));
    case Phase::Spinning: {
      const float u = engine::mathf::Clamp01(age_ / SpinSeconds);
      const float w = std::sin(kPi * u), A = w * std::sin(3.2f * kPi * u);
      const Slots spin = {14 - 16 * A, -58 - 52 * A, 34 + 28 * A, 82 + 48 * A, -28 - 24 * A, 58 - 92 * u + 12 * A,
                          58 * w - 78, 24 * A - 18, 58 * u - 34 - 10 * A, 30 * w - 66, 12 - 18 * A};
      return spin[k];
    }
    case Phase::Recovering:
      return Targets(kRecover)[k] * (1 - VeduvezPoseDriver::Ease(0.28f, RecoverySeconds, age_));
    default:
      return 0;
  }
}

VeduvezPoseDriver::Tuning VeduvezVeddrinAttack::PhaseTuning() const {
  const Phase phase = CurrentPhase();
  float pelvis = 0.075f, arms = 0.085f, legs = 0.1f;
  switch (phase) {
    case Phase::Rising:
    case Phase::Aerial: legs = 0.055f; break;
    case Phase::Dashing: legs = 0.045f; break;
    case Phase::Spinning: legs = 0.05f; break;
    case Phase::Recovering: pelvis = arms = legs = 0.11f; break;
    default: break;
  }
  VeduvezPoseDriver::Tuning t{{pelvis, pelvis, pelvis, arms, arms, arms, arms}, legs, 720, 0, 0, 0, 0, 0};
  return t;
}

void VeduvezVeddrinAttack::DriveLegs(float dt) {
  const int n = driver_.PieceCount();
  // The head and the chest keep their angles: only the pelvis, arms and legs are driven.
  for (int i = 0; i < n; ++i) targets_[static_cast<size_t>(i)] = i < 2 ? driver_.MotionAngle(i) : SampleJoint(i);
  driver_.SetTuning(PhaseTuning());
  driver_.SetTargets(targets_);
  driver_.Smooth(dt);
  for (int i = 2; i < n; ++i) DriveJoint(i, driver_.MotionAngle(i), dt);
}

void VeduvezVeddrinAttack::DriveJoint(int piece, float angle, float dt) {
  if (!layout_ || piece < 0 || piece >= static_cast<int>(layout_->Pieces.size()) || !PieceReady(piece)) return;
  if (!std::isfinite(angle) || !std::isfinite(dt) || dt <= 0) return;
  const auto& record = layout_->Pieces[static_cast<size_t>(piece)];
  engine::RigidBody* parent = PieceBody(record.Parent);
  if (!parent || !std::isfinite(parent->Rotation()) || !std::isfinite(parent->AngularVelocity())) return;
  const float target = parent->Rotation() + facing_ * engine::mathf::Clamp(angle, record.Min, record.Max) +
                       Person()->PainBias(piece);
  const VeduvezCharacterVitals* vitals = Vitals();
  const float gain = vitals ? vitals->PostureGain(piece) : 1.0f;
  joint_drive::Turn(*PieceBody(piece), parent, target, 18, 3, gain, dt);
}
