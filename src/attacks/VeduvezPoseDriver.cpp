/*
 * Turns joint angles into a posed skeleton and then into forces that pull the physics bodies
 * toward it. The order matters: Initialize sizes the arrays, Begin seeds them from the live
 * bodies, and a step then runs Smooth, BuildAll, an optional PlantPose and Push, with each stage
 * reading what the one before it wrote. Joint angles persist between steps, while pose angles and
 * positions are rebuilt. Push also keeps the last pose it used, since the speed of the pose is
 * taken from the change between steps.
 */
#include "attacks/VeduvezPoseDriver.h"

#include <algorithm>
#include <cmath>

#include "attacks/VeduvezCharacterAttackBase.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SmoothDamp.h"
#include "person/VeduvezPersonSprings.h"

using engine::Vec2;
namespace mathf = engine::mathf;

namespace {

// An index outside the list gives null, so the parent index of a root (negative) can be passed in
// without a check first.
engine::RigidBody* BodyOf(const VeduvezBody& owner, int i) {
  if (i < 0 || i >= static_cast<int>(owner.Parts()->size())) return nullptr;
  const VeduvezPart* part = (*owner.Parts())[static_cast<size_t>(i)].Get();
  return part ? part->RigidBody.Get() : nullptr;
}

const VeduvezPart* PartOf(const VeduvezBody& owner, int i) {
  if (i < 0 || i >= static_cast<int>(owner.Parts()->size())) return nullptr;
  return (*owner.Parts())[static_cast<size_t>(i)].Get();
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

/// The support point kept in the support's own frame (its body's when it has one), and back.
Vec2 ToSupport(const engine::Collider& support, Vec2 world) {
  // Stored in the frame of the support, the point travels and turns with a moving platform;
  // FromSupport has to take the same branch to undo this.
  if (const engine::RigidBody* rb = support.AttachedRigidBody()) return rb->GetPoint(world);
  return support.Owner().InverseTransformPoint(world);
}
Vec2 FromSupport(const engine::Collider& support, Vec2 local) {
  if (const engine::RigidBody* rb = support.AttachedRigidBody()) return rb->GetRelativePoint(local);
  return support.Owner().TransformPoint(local);
}

}  // namespace

// Equal ends are caught first because the division would be by zero. With from 0, to 1 and value
// 0.5 the result is 0.5, with zero slope at both ends.
float VeduvezPoseDriver::Ease(float from, float to, float value) {
  return mathf::SmoothStep01(from == to ? 0.0f : (value - from) / (to - from));
}

float VeduvezPoseDriver::Delta(float a, float b) {
  float d = b - a;
  if (!std::isfinite(d)) return 0;
  // Brings the difference into one turn: from 350 to 10, d is -340, floor gives -1, and d becomes
  // 20. From 10 to 350 it is 340, which the last line turns into -20.
  d -= 360.0f * std::floor(d / 360.0f);
  // Rounding in the line above can land a hair outside the turn; the clamp keeps the result in
  // range.
  d = std::clamp(d, 0.0f, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}

float VeduvezPoseDriver::Blend(float a, float b, float w) { return a + Delta(a, b) * mathf::Clamp01(w); }

Vec2 VeduvezPoseDriver::Rotate(Vec2 v, float degrees) { return v.Rotated(degrees); }

float VeduvezPoseDriver::SmoothAngle(float current, float target, float& rate, float smoothTime, float maxRate,
                                     float dt) {
  // The goal is placed next to the current angle, not wrapped: from 350 toward 10 it aims at 370.
  // The stored angle may therefore run past a full circle, which Unwind folds back.
  float next = engine::SmoothDamp(current, current + Delta(current, target), rate, smoothTime, dt, maxRate);
  if (!std::isfinite(next)) next = current, rate = 0;
  return next;
}

void VeduvezPoseDriver::Unwind(int i) {
  if (i < 0 || i >= PieceCount()) return;
  const size_t k = static_cast<size_t>(i);
  // An angle of 370 becomes 10, the same direction. The phase start angle is not touched here, so
  // a blend that still reads it keeps the unwrapped value until EnterPhase.
  motionAngles_[k] = Delta(0, motionAngles_[k]);
  angleRates_[k] = 0;
}

void VeduvezPoseDriver::Initialize(std::shared_ptr<const VeduvezCharacterLayout> layout, const Tuning& tuning,
                                   const Planting& planting) {
  layout_ = std::move(layout);
  tuning_ = tuning;
  planting_ = planting;
  // Without a layout every array is empty and PieceCount is 0, so the loops over the pieces do
  // nothing.
  const size_t n = layout_ ? layout_->Pieces.size() : 0;
  motionAngles_.assign(n, 0);
  angleRates_.assign(n, 0);
  phaseStartAngles_.assign(n, 0);
  poseAngles_.assign(n, 0);
  previousPoseAngles_.assign(n, 0);
  targets_.assign(n, 0);
  posePositions_.assign(n, {});
  previousPoseOffsets_.assign(n, {});
  poseReady_.assign(n, 0);
}

void VeduvezPoseDriver::SetSupport(engine::Collider* support, Vec2 supportPoint) {
  launchSupport_ = engine::Ref<engine::Collider>(support);
  localLaunchPoint_ = support && Finite(supportPoint) ? ToSupport(*support, supportPoint) : Vec2{};
}

Vec2 VeduvezPoseDriver::SupportPoint() const {
  const engine::Collider* support = launchSupport_.Get();
  return support ? FromSupport(*support, localLaunchPoint_) : Vec2{};
}

void VeduvezPoseDriver::Begin(const VeduvezBody& owner, float facing, engine::Collider* support, Vec2 supportPoint) {
  const engine::RigidBody* chest = VeduvezPart::RigidBodyOf(owner);
  chargeChest_ = chest ? chest->Position() : Vec2{};
  SetSupport(support, supportPoint);
  for (int i = 0; i < PieceCount(); ++i) {
    const size_t k = static_cast<size_t>(i);
    const engine::RigidBody* rb = BodyOf(owner, i);
    const int parent = layout_->Pieces[k].Parent;
    const engine::RigidBody* prb = BodyOf(owner, parent);
    float angle = 0;
    // A root keeps its world rotation, a child its angle relative to the parent body; a child
    // whose parent has no body starts at 0.
    if (rb) angle = parent < 0 ? rb->Rotation() : (prb ? Delta(prb->Rotation(), rb->Rotation()) : 0.0f);
    // Build multiplies by facing again, so with a facing of 1 or -1 the first pose reproduces the
    // measured angles.
    motionAngles_[k] = facing * angle;
    phaseStartAngles_[k] = motionAngles_[k];
    angleRates_[k] = 0;
    // Push differentiates against these two values. Seeding them from the live bodies keeps the
    // first step from seeing a jump out of zero as pose speed.
    previousPoseAngles_[k] = rb ? rb->Rotation() : 0.0f;
    previousPoseOffsets_[k] = rb ? rb->Position() - chargeChest_ : Vec2{};
  }
}

void VeduvezPoseDriver::EnterPhase() { phaseStartAngles_ = motionAngles_; }

bool VeduvezPoseDriver::HasLaunchSupport(const VeduvezBody& owner) const {
  const engine::Collider* support = launchSupport_.Get();
  if (!support || !support->Enabled() || !support->Owner().ActiveInHierarchy()) return false;
  // Either one of the two pieces is enough; support is lost only when both are detached.
  return VeduvezCharacterAttackBase::Attached(&owner, 9) || VeduvezCharacterAttackBase::Attached(&owner, 12);
}

Vec2 VeduvezPoseDriver::ChargeVelocity(const VeduvezBody& owner, bool charging) const {
  if (charging && HasLaunchSupport(owner)) {
    const engine::Collider* support = launchSupport_.Get();
    const engine::RigidBody* rb = support->AttachedRigidBody();
    return rb ? rb->GetPointVelocity(FromSupport(*support, localLaunchPoint_)) : Vec2{};
  }
  const engine::RigidBody* chest = VeduvezPart::RigidBodyOf(owner);
  return chest ? chest->Velocity() : Vec2{};
}

void VeduvezPoseDriver::SetTargets(const std::vector<float>& targets) {
  // A list that is too short leaves the remaining targets at 0, and surplus entries are ignored.
  for (size_t i = 0; i < targets_.size(); ++i) targets_[i] = i < targets.size() ? targets[i] : 0.0f;
}

void VeduvezPoseDriver::Smooth(float dt) {
  // Written as a negation so that a NaN time step is rejected along with zero and negative ones.
  if (!layout_ || !(dt > 0)) return;
  for (int i = 0; i < PieceCount(); ++i) {
    const size_t k = static_cast<size_t>(i);
    const auto& piece = layout_->Pieces[k];
    const bool child = piece.Parent >= 0;
    // A root may turn freely, a fixed child stays at 0, and other children keep to the range of
    // their joint.
    auto limit = [&](float a) { return !child ? a : piece.Fixed ? 0.0f : mathf::Clamp(a, piece.Min, piece.Max); };
    float target = targets_[k];
    // A target that is not finite holds the joint where it is.
    if (!std::isfinite(target)) target = motionAngles_[k];
    target = limit(target);
    const float m = motionAngles_[k];
    // The table has seven entries, so the index test also guards the array access.
    const float smooth = i < 7 ? tuning_.UpperSmoothTimes[k] : tuning_.LegSmoothTime;
    const float maxRate = !child && tuning_.RootMaxJointSpeed > 0 ? tuning_.RootMaxJointSpeed : tuning_.MaxJointSpeed;
    // The choice shows on whole turns: from 0 to a target of 360 the short way does not move at
    // all, while plain smoothing spins once round.
    const bool shortWay = tuning_.ShortWay == Wrap::All || (tuning_.ShortWay == Wrap::AllButRoot && child);
    float next = shortWay ? SmoothAngle(m, target, angleRates_[k], smooth, maxRate, dt)
                          : engine::SmoothDamp(m, target, angleRates_[k], smooth, dt, maxRate);
    if (!std::isfinite(next)) next = m, angleRates_[k] = 0;
    // Limited again because the angle measured in Begin may already lie outside the joint's range,
    // whatever the target is.
    motionAngles_[k] = limit(next);
  }
}

void VeduvezPoseDriver::Build(const VeduvezBody& owner, float facing, int i) {
  const size_t k = static_cast<size_t>(i);
  if (poseReady_[k]) return;
  poseReady_[k] = 1;  // set first: a malformed layout with a loop cannot recurse forever
  const int p = layout_->Pieces[k].Parent;
  if (p < 0 || p >= PieceCount()) {
    poseAngles_[k] = motionAngles_[k] * facing;
    // A root is posed where its body already is, so before any planting shift its position error
    // is zero and only the velocity term moves it.
    const engine::RigidBody* chest = BodyOf(owner, i);
    posePositions_[k] = chest ? chest->Position() : Vec2{};
    return;
  }
  // The parent must be complete first, whatever the order of the pieces in the layout; the ready
  // flag keeps shared parents from being built twice.
  Build(owner, facing, p);
  const size_t pk = static_cast<size_t>(p);
  poseAngles_[k] = poseAngles_[pk] + motionAngles_[k] * facing;
  const Vec2 pivot = layout_->LocalPivot(i);
  // Goes from the parent's centre to the joint, then from the joint to this centre, so both pieces
  // meet at the pivot. Facing right, with layout centres (0,0) and (0,2), pivot (0,1), the parent
  // posed at (5,5) unturned and the child at 90 degrees, the joint is (5,6) and the child lands at
  // (4,6).
  posePositions_[k] = posePositions_[pk] + Rotate(Facing(pivot - layout_->Center(p), facing), poseAngles_[pk]) -
                      Rotate(Facing(pivot - layout_->Center(i), facing), poseAngles_[k]);
}

void VeduvezPoseDriver::BuildAll(const VeduvezBody& owner, float facing) {
  if (!layout_) return;
  // The flags mark pieces done within one pass; left set, Build would return early and keep the
  // old pose.
  std::fill(poseReady_.begin(), poseReady_.end(), 0);
  for (int i = 0; i < PieceCount(); ++i) Build(owner, facing, i);
}

bool VeduvezPoseDriver::LowestPosedBottom(const VeduvezBody& owner, float& lowest) const {
  bool any = false;
  for (int i = 0; i < PieceCount(); ++i) {
    if (!VeduvezCharacterAttackBase::Attached(&owner, i)) continue;
    const VeduvezPart* part = PartOf(owner, i);
    const auto* box = dynamic_cast<const engine::BoxCollider*>(part->Collider.Get());
    if (!box) continue;
    const Vec2 scale = part->OwnerPtr()->LossyScale();
    const float theta = poseAngles_[static_cast<size_t>(i)];
    const Vec2 offset = Rotate(Vec2::Scale(box->Offset(), scale), theta);
    const Vec2 size = Vec2::Scale(box->Size(), scale);
    const float r = theta * engine::kDeg2Rad;
    // Half the height of the turned box: a 2 by 1 box at 90 degrees gives 0.5 * (2 + 0) = 1.
    const float half = 0.5f * (std::fabs(size.x * std::sin(r)) + std::fabs(size.y * std::cos(r)));
    const float bottom = posePositions_[static_cast<size_t>(i)].y + offset.y - half;
    lowest = any ? std::min(lowest, bottom) : bottom;
    any = true;
  }
  return any;
}

void VeduvezPoseDriver::PlantPose(const VeduvezBody& owner, float facing, float dt, const Step& step) {
  if (!layout_) return;
  float lowest = 0;
  if (!LowestPosedBottom(owner, lowest)) return;
  // The hand effect's bottom counts too, driven or not.
  if (planting_.Hand && PieceCount() > 6) {
    const VeduvezPart* forearm = PartOf(owner, 6);
    const Vec2 scale = forearm ? forearm->OwnerPtr()->LossyScale() : Vec2{1, 1};
    const float a = poseAngles_[6];
    const Vec2 centre = posePositions_[6] + Rotate(Vec2::Scale(layout_->HandLocal(6), scale), a) +
                        planting_.HandDrop * Rotate({0, -1}, a);
    lowest = std::min(lowest, centre.y - planting_.HandRadius);
  }
  const engine::Collider* support = launchSupport_.Get();
  if (!support) return;
  const float ground = FromSupport(*support, localLaunchPoint_).y;
  const bool planting = step.Charging && HasLaunchSupport(owner);
  const engine::RigidBody* chest = VeduvezPart::RigidBodyOf(owner);
  float dx = 0;
  if (planting) {
    // The anchor rides along with the support, so a moving platform does not drag the fighter away
    // from it.
    chargeChest_ += ChargeVelocity(owner, true) * dt;
    // At a charge progress of 0.35 the lean is half built, and from 0.7 on it is complete.
    const float s = Ease(0, 1, step.ChargeProgress / 0.7f);
    const float chestX = chest ? chest->Position().x : chargeChest_.x;
    // With the anchor at 2, the chest at 2.1, a lean of 0.2 half built and facing 1, the shift is
    // 2 - 2.1 - 0.1 = -0.2, then limited by Hold.
    if (step.HoldSideways)
      dx = mathf::Clamp(chargeChest_.x - chestX - planting_.Lean * facing * s, -planting_.Hold, planting_.Hold);
  }
  const float height = layout_->Size().y;
  // Setting either bound switches both directions to fixed units, so the one left at 0 allows no
  // shift that way.
  const bool bounded = planting_.MaxDrop > 0 || planting_.MaxRaise > 0;
  // With share bounds the pose may be lowered only while planting; otherwise it can only be raised
  // out of the ground.
  const float lower = bounded ? -planting_.MaxDrop : (planting ? -planting_.Lift * height : 0.0f);
  const float upper = bounded ? planting_.MaxRaise : planting_.Lift * height;
  // With ground at 0, clearance 0.06 and the lowest point at -0.1, the pose rises by 0.16 if the
  // upper bound allows it.
  const float dy = mathf::Clamp(ground + planting_.FootClearance - lowest, lower, upper);
  if (!std::isfinite(dx) || !std::isfinite(dy)) return;
  for (Vec2& p : posePositions_) p += Vec2{dx, dy};
}

void VeduvezPoseDriver::Push(VeduvezBody& owner, float dt, const Step& step) {
  // Two pieces are the minimum because the offsets below are measured from piece 1.
  if (!layout_ || !(dt > 0) || PieceCount() < 2 || !Finite(step.Velocity) || !std::isfinite(step.GravityShare)) return;
  const Vec2 root = posePositions_[1];
  const Vec2 gravity = engine::Physics::Gravity();
  const float w = tuning_.Frequency, wa = tuning_.AngularFrequency > 0 ? tuning_.AngularFrequency : w;
  for (int i = 0; i < PieceCount(); ++i) {
    if (!VeduvezCharacterAttackBase::Attached(&owner, i)) continue;
    const size_t k = static_cast<size_t>(i);
    engine::RigidBody* rb = BodyOf(owner, i);
    // Measured from piece 1, the offset is unchanged by a shift of the whole pose, so planting
    // does not count as pose speed.
    const Vec2 offset = posePositions_[k] - root;
    Vec2 poseVelocity = (offset - previousPoseOffsets_[k]) / dt;
    // Scaling the whole vector caps the speed but keeps its direction; a sudden change of pose
    // would otherwise demand a huge velocity.
    if (poseVelocity.SqrLength() > tuning_.PoseVelocityLimit * tuning_.PoseVelocityLimit)
      poseVelocity = poseVelocity * (tuning_.PoseVelocityLimit / poseVelocity.Length());
    const Vec2 error = posePositions_[k] - rb->Position();
    const Vec2 velocityError = step.Velocity + poseVelocity - rb->Velocity();
    Vec2 a{VeduvezPersonSprings::SpringAcceleration(error.x, velocityError.x, w, dt),
           VeduvezPersonSprings::SpringAcceleration(error.y, velocityError.y, w, dt)};
    if (a.SqrLength() > tuning_.LinearLimit * tuning_.LinearLimit) a = a * (tuning_.LinearLimit / a.Length());
    // Gravity is cancelled after the acceleration cap, so holding a piece up does not use up the
    // spring's allowance. A share of 1 cancels its weight fully, 0 not at all.
    const Vec2 force = (a - gravity * (rb->GravityScale() * step.GravityShare)) * rb->Mass();
    // The wrapped difference matters here: from 359 to 1 degrees in 0.02 s is 100 degrees per
    // second, not -17900.
    const float rate = mathf::Clamp(Delta(previousPoseAngles_[k], poseAngles_[k]) / dt, -tuning_.RotationRateLimit,
                                    tuning_.RotationRateLimit);
    // Bodies report degrees, while torque from inertia needs radians, hence the conversion of both
    // the error and the rate.
    float alpha = VeduvezPersonSprings::SpringAcceleration(Delta(rb->Rotation(), poseAngles_[k]) * engine::kDeg2Rad,
                                                           (rate - rb->AngularVelocity()) * engine::kDeg2Rad, wa, dt);
    alpha = mathf::Clamp(alpha, -tuning_.AngularLimit, tuning_.AngularLimit);
    if (Finite(force)) rb->AddForce(force);
    if (std::isfinite(alpha)) rb->AddTorque(rb->Inertia() * alpha);
    // Stored after use, so the next step measures the change over exactly one step.
    previousPoseOffsets_[k] = offset;
    previousPoseAngles_[k] = poseAngles_[k];
  }
}
