// The stretching punch's body drive: five pose tables blended by the phase and
// its clocks, the near arm aimed along the punch, each joint turned by torque
// against its parent, and, while the fighter stands, the whole pose held on
// the ground with spring forces whose sum pushes the ground back.
#include <array>
#include <cmath>
#include <limits>

#include "attacks/VeduvezJointDrive.h"
#include "attacks/pirate/VeduvezTamselAttack.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezPersonSprings.h"

using engine::Vec2;
using Table = std::array<float, 13>;

namespace {
float Smooth(float x) { return engine::mathf::SmoothStep01(x); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// These values are row numbers in the Pose table below, so a new pose needs its entry and its row
// at the same place. The 13 columns of a row are indexed by piece number.
enum { kCharge, kTakeoff, kAir, kThrow, kLanding };
const Table& Pose(int which) {
  static const std::array<Table, 5> tables = {{
      {12, -12, 10, -25, 38, -65, 115, 30, -56, 26, 26, -48, 22},    // charge
      {6, -6, 4, 24, 52, -65, 115, 8, -12, 6, 12, -18, 8},           // take-off
      {-12, 18, -12, 48, 72, -110, 125, -14, -34, 18, 48, -78, 28},  // air
      {24, -32, 18, -65, 32, 90, 4, -24, -28, 16, 62, -88, 26},      // throw
      {8, -8, 6, -12, 28, 15, 30, 22, -42, 20, 26, -48, 22},         // landing
  }};
  return tables[static_cast<size_t>(which)];
}
}  // namespace

VeduvezPoseDriver::Tuning VeduvezTamselAttack::PhaseTuning() const {
  const Phase phase = CurrentPhase();
  float arm = 0.055f, rest = 0.085f, rate = 720;
  if (phase == Phase::Charging || phase == Phase::Ready) {
    arm = rest = 0.13f;
  } else if (phase == Phase::Swinging || phase == Phase::Extending) {
    arm = 0.03f;
    rest = 0.06f;
    rate = 1400;
  }
  VeduvezPoseDriver::Tuning t{{rest, rest, rest, rest, rest, arm, arm}, rest, rate, 0, 0, 0, 0, 0};
  return t;
}

// Gives the wanted angle of piece i in degrees as if facing right; DriveJoint mirrors it through
// facing_. Pieces 5 and 6 get theirs from the aim and the clocks, the others from blended table
// rows.
float VeduvezTamselAttack::SampleJoint(int i) const {
  const Phase phase = CurrentPhase();
  if (i == 5 || i == 6) {
    // Multiplying by facing_ makes forward positive on either side, and the 0.05 floor keeps the
    // aim from turning behind the fighter. With direction_ (-0.8, 0.6) and facing_ -1, A is about
    // 37; if piece 1 stands at 10 degrees, R is 37 + 85 - 10 = 112.
    const float A = std::atan2(direction_.y, std::max(direction_.x * facing_, 0.05f)) * engine::kRad2Deg;
    const float R = engine::mathf::Clamp(A + 85 - driver_.MotionAngle(1), 0.0f, 140.0f);
    const bool shoulder = i == 5;
    switch (phase) {
      case Phase::Charging: return shoulder ? -65.0f : 115.0f;
      case Phase::Rising: {
        const float c = Smooth(age_ / std::max(0.55f * riseDuration_, 0.1f));
        return shoulder ? -65 - 45 * c : 115 + 10 * c;
      }
      case Phase::Swinging:
        // The shoulder swings first and reaches R + 10 at 0.195 s, while the elbow waits until
        // 0.09 s and straightens to 4 by 0.255 s. Extending then takes the shoulder back to R.
        return shoulder ? Lerp(swingArm_, R + 10, Smooth(age_ / 0.195f))
                        : Lerp(swingElbow_, 4, Smooth((age_ - 0.09f) / 0.165f));
      case Phase::Extending:
      case Phase::Impact: return shoulder ? R : 4.0f;
      case Phase::Retracting: {
        const float s = Smooth(age_ / 0.3f);
        return shoulder ? Lerp(R, 15, s) : 8 + 32 * s;
      }
      case Phase::Recovering: {
        const float s = Smooth(age_ / 0.3f);
        return shoulder ? Lerp(recoveryArm_, 0, s) : Lerp(recoveryElbow_, 0, s);
      }
      default: return 0;
    }
  }
  if (i < 0 || i >= 13) return 0;
  const size_t k = static_cast<size_t>(i);
  if (phase == Phase::Charging) return Pose(kCharge)[k];
  float a = Lerp(Pose(kTakeoff)[k], Pose(kAir)[k], Smooth((flightAge_ - 0.08f) / 0.2f));
  float w = 0;
  if (phase == Phase::Extending || phase == Phase::Impact) w = 1;
  if (phase == Phase::Swinging) w = Smooth(age_ / 0.21f);
  if (phase == Phase::Retracting) w = 1 - Smooth(age_ / 0.3f);
  a = Lerp(a, Pose(kThrow)[k], w);
  if (phase == Phase::Recovering) a = Lerp(a, Pose(kTakeoff)[k], Smooth(age_ / 0.3f));
  // Pieces from 7 up return to the take-off pose as the chest falls: not at all at rest or rising,
  // half at a speed of -2, fully from -4.
  if (i >= 7) a = Lerp(a, Pose(kTakeoff)[k], Smooth(-0.25f * ChestVelocity().y));
  // Landing comes last so that it overrides whatever the flight blend gave: the full landing pose
  // at 0.09 s, then a return to 0 between 0.1 and 0.28 s.
  if (landed_) {
    a = Lerp(a, Pose(kLanding)[k], Smooth(landingAge_ / 0.09f));
    a = Lerp(a, 0, Smooth((landingAge_ - 0.1f) / 0.18f));
  }
  return a;
}

void VeduvezTamselAttack::DriveJoint(int i, float angle, float dt) {
  if (!layout_ || i < 0 || i >= static_cast<int>(layout_->Pieces.size()) || !Attached(i)) return;
  const auto& piece = layout_->Pieces[static_cast<size_t>(i)];
  const int p = piece.Parent;
  if (p >= 0 && !Attached(p)) return;
  engine::RigidBody* rb = PieceBody(i);
  engine::RigidBody* parent = p >= 0 ? PieceBody(p) : nullptr;
  // A piece without a parent takes its angle in world space and unclamped. With the parent at 10,
  // facing_ -1 and an allowed angle of 40, the target is -30.
  const float target =
      parent ? parent->Rotation() + facing_ * engine::mathf::Clamp(angle, piece.Min, piece.Max) : facing_ * angle;
  const VeduvezCharacterVitals* vitals = Vitals();
  const float gain = vitals ? vitals->PostureGain(i) : 1.0f;
  float limit = parent ? std::max(piece.Torque, 2.0f) : 12.0f;
  const Phase phase = CurrentPhase();
  if (phase == Phase::Swinging || (phase == Phase::Extending && age_ < 0.16f)) {
    if (!parent) limit = 22;
    if (i == 5 || i == 6) limit = 8;
  }
  joint_drive::Turn(*rb, parent, target + Person()->PainBias(i), 18, limit, gain, dt);
}

void VeduvezTamselAttack::DrivePose(float dt, bool supported, const VeduvezVonnelPerson::Support& support) {
  VeduvezBody* owner = OwnerBody();
  if (!owner || !layout_) return;
  const int n = driver_.PieceCount();
  for (int i = 0; i < n; ++i) targets_[static_cast<size_t>(i)] = SampleJoint(i);
  driver_.SetTuning(PhaseTuning());
  driver_.SetTargets(targets_);
  driver_.Smooth(dt);
  // Joints follow the smoothed angles, so Smooth must run after the new targets are set and before
  // this loop.
  for (int i = 0; i < n; ++i) DriveJoint(i, driver_.MotionAngle(i), dt);
  if (supported && (CurrentPhase() == Phase::Charging || landed_)) HoldStanding(dt, support);
}

void VeduvezTamselAttack::HoldStanding(float dt, const VeduvezVonnelPerson::Support& support) {
  VeduvezBody* owner = OwnerBody();
  driver_.BuildAll(*owner, facing_);
  float lowest = 0;
  if (!driver_.LowestPosedBottom(*owner, lowest)) return;
  engine::RigidBody* ground = support.Collider ? support.Collider->AttachedRigidBody() : nullptr;
  const Vec2 G = ground ? ground->GetPointVelocity(support.Point) : Vec2();
  // Adding up the ground's sideways speed lets the stance ride a moving platform: at 2 units/s and
  // a 0.02 s step the anchor shifts by 0.04.
  groundChestX_ += G.x * dt;
  const float dx = engine::mathf::Clamp(groundChestX_ - ChestPosition().x, -0.35f, 0.35f);
  // Shifts the posed body until its lowest point is 0.025 above the contact: a contact at 1.0 and
  // a lowest point at 0.9 give 0.125.
  const float dy = engine::mathf::Clamp(support.Point.y + 0.025f - lowest, -0.6f, 0.6f);
  const Vec2 gravity = engine::Physics::Gravity();
  const VeduvezCharacterVitals* vitals = Vitals();
  Vec2 total;
  for (int i = 0; i < driver_.PieceCount(); ++i) {
    if (!Attached(i)) continue;
    engine::RigidBody* rb = PieceBody(i);
    const Vec2 error = Vec2(dx, dy) + driver_.PosePosition(i) - rb->Position();
    const Vec2 velocityError = G - rb->Velocity();
    Vec2 a{VeduvezPersonSprings::SpringAcceleration(error.x, velocityError.x, 16, dt),
           VeduvezPersonSprings::SpringAcceleration(error.y, velocityError.y, 16, dt)};
    if (a.SqrLength() > 100 * 100) a = a * (100 / a.Length());
    // Subtracting gravity makes the force carry the piece's weight besides the spring's pull; a
    // gain of 0.5 halves both.
    const Vec2 force = (a - gravity * rb->GravityScale()) * (rb->Mass() * (vitals ? vitals->PostureGain(i) : 1.0f));
    if (!std::isfinite(force.x) || !std::isfinite(force.y)) continue;
    rb->AddForce(force);
    // Only forces really applied are summed, so a skipped piece adds nothing to the push on the
    // ground.
    total += force;
  }
  if (ground && ground->Simulated() && ground->IsDynamic()) ground->AddForceAtPosition(total * -1.0f, support.Point);
}
