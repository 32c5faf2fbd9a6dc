// The flying slash's body drive: ten pose tables sampled by phase and age,
// smoothed and built into piece targets by the shared pose driver, then
// planted on the ground while the fighter stands and pushed by springs whose
// mean is taken out in the air (so the pose only reshapes the body there) and
// replaced by the flight acceleration, which also cancels gravity.
#include <array>
#include <cmath>

#include "attacks/VeduvezAttackMath.h"
#include "attacks/sorcerer/VeduvezGarruthAttack.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezPersonSprings.h"

using engine::Vec2;
using engine::mathf::Clamp;
using PoseRow = std::array<float, 13>;
using attack_math::CapLength;
using attack_math::Finite;

namespace {

// One row per key pose, one angle in degrees per piece, indexed by the same number as the body's
// pieces. Entry 1 of Flight is never read, because SampleJoint puts FlightLean there; the stored
// -38 equals that lean at zero vertical speed.
struct Poses {
  PoseRow Crouch{18, -22, 14, -28, 85, 40, 90, 48, -91, 25, 62, -102, 25};
  PoseRow Lift{-14, 18, -10, -38, 35, 118, 48, -18, -22, -14, 76, -112, 18};
  PoseRow Flight{28, -38, 12, -50, 45, 28, 85, -18, -35, 12, 58, -98, 20};
  PoseRow First{22, -25, 15, -40, 35, 60, 8, 68, -102, 18, -14, -34, 12};
  PoseRow Reverse{-20, 24, -16, 110, 50, 30, 70, -22, -32, 10, 72, -110, 18};
  PoseRow Second{18, -20, 14, 62, 8, -35, 55, 58, -96, 20, 12, -50, 12};
  PoseRow Cross{-12, 15, -10, 115, 65, 120, 75, 60, -110, 22, 68, -116, 20};
  PoseRow Finish{28, -32, 18, 40, 12, 65, 5, -18, -28, 8, 42, -70, 18};
  PoseRow Fall{8, -9, 5, -32, 38, 28, 36, 14, -28, 10, 20, -35, 12};
  PoseRow Land{20, -26, 18, -52, 58, 48, 40, 42, -82, 24, 58, -98, 25};
};
const Poses& Tables() {
  static const Poses poses;
  return poses;
}

// Callers pass values below 0 and above 1, such as (0 - 0.14) / 0.32 at touchdown, so a finished
// pose holds only while this stays at its ends.
float S(float x) { return VeduvezPoseDriver::Ease(0, 1, x); }
/// from + (to − from) × S(blend): the straight blend of the flying slash (no wrapping).
float BlendPose(float from, float to, float blend) { return from + (to - from) * S(blend); }
bool Free(const engine::RigidBody* rb) { return rb && rb->Simulated() && rb->IsDynamic(); }

}  // namespace

VeduvezPoseDriver::Tuning VeduvezGarruthAttack::DriveTuning() {
  // Only the joint smoothing is the driver's; the springs below are this drive's own.
  return {{0.09f, 0.06f, 0.06f, 0.035f, 0.035f, 0.035f, 0.035f}, 0.06f, 1100, 20, 14, 100, 0, 160};
}

// Sizes the arrays from the layout, so the layout must be set first. DriveBody indexes them by the
// driver's piece count without checking their size.
void VeduvezGarruthAttack::InitializeMotion() {
  const size_t n = layout_ ? layout_->Pieces.size() : 0;
  posePoints_.assign(n, {});
  poseOffsets_.assign(n, {});
  accelerations_.assign(n, {});
  jointTargets_.assign(n, 0);
}

void VeduvezGarruthAttack::BeginMotion(const VeduvezVonnelPerson::Support& support) {
  flightVolley_ = jumped_ = leftGround_ = false;
  airAge_ = 0;
  takeoffY_ = ChestPosition().y;
  flightAcceleration_ = {};
  SetSupport(support);
  const Vec2 chest = ChestPosition();
  // Seeds last step's offsets from the real body. With zeros, a piece 0.6 from the chest would
  // seem to have moved 0.6 in one step, which at dt 0.02 is 30 units per second, and the first
  // step would jerk.
  for (size_t i = 0; i < poseOffsets_.size(); ++i) {
    const engine::RigidBody* rb = PieceBody(static_cast<int>(i));
    poseOffsets_[i] = rb ? rb->Position() - chest : Vec2{};
  }
  ChangePhase(Phase::Charging);
}

// Climbing at 10 gives 12 - 38 = -26 and diving at -10 gives -50; the lower stop is reached just
// past -14 and the upper one at 40.
float VeduvezGarruthAttack::FlightLean(float verticalSpeed) {
  return Clamp(1.2f * verticalSpeed - 38, -55.0f, 10.0f);
}

float VeduvezGarruthAttack::SampleJoint(int index) const {
  // The tables hold 13 entries, so a further piece gets a target of 0 instead of reading past the
  // row.
  if (index < 0 || index >= 13 || index >= driver_.PieceCount()) return 0;
  const Poses& t = Tables();
  const size_t i = static_cast<size_t>(index);
  const float p = driver_.PhaseStartAngle(index), a = age_;
  switch (CurrentPhase()) {
    // With chargeSeconds at 0.48 the crouch is complete at 0.48 * 0.8 = 0.384 s and is held for
    // the rest. The floor of 0.1 prevents a division by zero.
    case Phase::Charging: return BlendPose(p, t.Crouch[i], a / std::max(chargeSeconds, 0.1f) / 0.8f);
    case Phase::Rising: return BlendPose(p, t.Lift[i], a / 0.28f);
    case Phase::Flying: {
      const float table = index == 1 ? FlightLean(flightVelocity_.y) : t.Flight[i];
      return BlendPose(p, table, a / 0.22f);
    }
    // Each window starts from the table the previous one ended on, so the target has no jump at
    // the borders. At age 0.48 the blend from Reverse to Second is at (0.48 - 0.40) / 0.16 = 0.5.
    case Phase::Volley:
      if (a < 0.22f) return BlendPose(p, t.First[i], a / 0.22f);
      if (a < 0.40f) return BlendPose(t.First[i], t.Reverse[i], (a - 0.22f) / 0.18f);
      if (a < 0.56f) return BlendPose(t.Reverse[i], t.Second[i], (a - 0.40f) / 0.16f);
      if (a < 0.80f) return BlendPose(t.Second[i], t.Cross[i], (a - 0.56f) / 0.24f);
      return BlendPose(t.Cross[i], t.Finish[i], (a - 0.80f) / 0.2f);
    case Phase::Falling: return BlendPose(p, t.Fall[i], a / 0.28f);
    // Landing sinks into the crouch by 0.12 s, then straightens from 0.14 s to 0.14 + 0.32 = 0.46
    // s, which matches RecoverySeconds.
    default: {
      const float crouch = BlendPose(p, t.Land[i], a / 0.12f);
      return BlendPose(crouch, 0, (a - 0.14f) / 0.32f);
    }
  }
}

void VeduvezGarruthAttack::PlantPose(Vec2 surface) {
  // The built pose is the driver's own until the shift below.
  float lowest = 0;
  if (!OwnerBody() || !driver_.LowestPosedBottom(*OwnerBody(), lowest)) return;
  // The shift is measured from the real chest, not the posed one, and limited so that a distant
  // support cannot drag the body over in one step.
  const float dx = Clamp(surface.x + plantedOffset_.x - ChestPosition().x, -0.5f, 0.5f);
  // Puts the lowest posed point 0.035 above the surface: with the surface at 2 and that point at
  // 1.9, the pose rises by 0.135.
  const float dy = Clamp(surface.y + 0.035f - lowest, -0.8f, 0.8f);
  if (!std::isfinite(dx) || !std::isfinite(dy)) return;
  for (Vec2& p : posePoints_) p += Vec2{dx, dy};
}

void VeduvezGarruthAttack::DriveBody(float dt) {
  VeduvezBody* owner = OwnerBody();
  // Written as !(dt > 0) so that NaN is refused too. Two pieces are the minimum because piece 1 is
  // the reference for the offsets below.
  if (!owner || !layout_ || !(dt > 0) || driver_.PieceCount() < 2) return;
  const int n = std::min(driver_.PieceCount(), PieceCount());
  for (int i = 0; i < driver_.PieceCount(); ++i) jointTargets_[static_cast<size_t>(i)] = SampleJoint(i);
  driver_.SetTargets(jointTargets_);
  driver_.Smooth(dt);
  driver_.BuildAll(*owner, facing_);
  for (int i = 0; i < driver_.PieceCount(); ++i) posePoints_[static_cast<size_t>(i)] = driver_.PosePosition(i);

  // Standing (charging or landing) the pose is planted on the support and follows it.
  const engine::Collider* support = castSupport_.Get();
  // If the support is gone or disabled, this step is driven as if in the air, with the mean taken
  // out and no weight carried.
  const bool planted = (CurrentPhase() == Phase::Landing || CurrentPhase() == Phase::Charging) && support && support->Enabled();
  Vec2 surfacePoint{}, surfaceVelocity{};
  engine::RigidBody* surfaceBody = nullptr;
  if (planted) {
    // The contact is kept in the support's own space, so converting it each step follows a support
    // that moves or turns.
    surfacePoint = support->Owner().TransformPoint(supportLocal_);
    surfaceBody = support->AttachedRigidBody();
    PlantPose(surfacePoint);
    if (surfaceBody) surfaceVelocity = surfaceBody->GetPointVelocity(surfacePoint);
  }
  const Vec2 gravity = engine::Physics::Gravity();
  const Vec2 base = planted ? surfaceVelocity : ChestVelocity();
  const VeduvezCharacterVitals* vitals = owner->Vitals();
  Vec2 total{};
  float mass = 0;
  for (int j = 0; j < n; ++j) {
    const size_t k = static_cast<size_t>(j);
    accelerations_[k] = {};
    if (!Attached(j)) continue;
    const engine::RigidBody* rb = PieceBody(j);
    // How fast the pose itself moves this piece relative to the chest. Planting shifts all points
    // alike, so it cancels out here; the cap tames sudden changes of pose.
    const Vec2 w = CapLength((posePoints_[k] - posePoints_[1] - poseOffsets_[k]) / dt, 14);
    const Vec2 error = posePoints_[k] - rb->Position(), velocityError = w + base - rb->Velocity();
    Vec2 a = CapLength({VeduvezPersonSprings::SpringAcceleration(error.x, velocityError.x, 20, dt),
                        VeduvezPersonSprings::SpringAcceleration(error.y, velocityError.y, 20, dt)},
                       100);
    const float g = vitals ? vitals->PostureGain(j) : 1.0f;
    a = a * g;
    // The weight is carried in proportion to the gain, so a piece with gain 0.5 has half its
    // weight held and sags.
    if (planted) a -= gravity * (rb->GravityScale() * g);
    accelerations_[k] = a;
    poseOffsets_[k] = posePoints_[k] - posePoints_[1];
    total += a * rb->Mass();
    mass += rb->Mass();
  }
  // Weighted by mass so the pose forces sum to zero in the air. Masses 1 and 3 with accelerations
  // 8 and 0 have mean 2, giving forces 6 and -6.
  const Vec2 mean = !planted && mass > 0 ? total / mass : Vec2{};
  const bool flying = CurrentPhase() == Phase::Flying || (CurrentPhase() == Phase::Volley && flightVolley_);
  for (int j = 0; j < n; ++j) {
    if (!Attached(j)) continue;
    const size_t k = static_cast<size_t>(j);
    engine::RigidBody* rb = PieceBody(j);
    Vec2 force = (accelerations_[k] - mean) * rb->Mass();
    // Added after the mean is removed, otherwise it would be cancelled as well. Each piece gets
    // the same net acceleration, so the flight does not bend the pose.
    if (flying) force += (flightAcceleration_ - gravity * rb->GravityScale()) * rb->Mass();
    const float g = vitals ? vitals->PostureGain(j) : 1.0f;
    // Rotations are in degrees, while the spring and the torque work in radians.
    const float delta = VeduvezPoseDriver::Delta(rb->Rotation(), driver_.PoseAngle(j)) * engine::kDeg2Rad;
    const float alpha = Clamp(VeduvezPersonSprings::SpringAcceleration(delta, -rb->AngularVelocity() * engine::kDeg2Rad,
                                                                       22, dt),
                              -160.0f, 160.0f);
    // A non-finite force is dropped here so that it cannot spread through the joints to the rest
    // of the body.
    if (Finite(force)) rb->AddForce(force);
    if (std::isfinite(alpha)) rb->AddTorque(g * rb->Inertia() * alpha);
  }
  // The fighter's weight and pose forces press on a loose support.
  if (planted && Free(surfaceBody) && Finite(total)) surfaceBody->AddForceAtPosition(-total, surfacePoint);
}
