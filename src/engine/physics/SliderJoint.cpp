/*
 * Turns the slider's settings into a Box2D prismatic joint and reads its motion back. The settings
 * live in the component's own fields: Build copies them all into a new joint, and ApplyLive pushes
 * the limit and motor ones into a joint that already exists. A change of axis goes through
 * Recreate instead, as Box2D has no setter for it.
 */
#include "engine/physics/SliderJoint.h"

#include <algorithm>

#include "engine/physics/internal/PhysicsDetail.h"

namespace engine {

using namespace physics_detail;

namespace {
// Unchecked cast, relying on Build making only prismatic joints; null stays null, which ApplyLive
// tests for.
b2PrismaticJoint* Pri(b2Joint* j) { return static_cast<b2PrismaticJoint*>(j); }
}  // namespace

void SliderJoint::Build(BuildContext& ctx) {
  ctx.built = [&]() -> b2Joint* {
    // Taken once, so a rebuild after the bodies have turned still holds them at their first
    // relative angle.
    if (ctx.firstBuild) referenceAngle_ = ctx.other->GetAngle() - ctx.own->GetAngle();
    b2PrismaticJointDef d;
    d.bodyA = ctx.own;
    d.bodyB = ctx.other;
    d.localAnchorA = ToB2(ctx.anchor);
    d.localAnchorB = ToB2(ctx.connectedAnchor);
    if (autoAngle_) {
      b2Vec2 span = ctx.other->GetWorldPoint(d.localAnchorB) - ctx.own->GetWorldPoint(d.localAnchorA);
      // Anchors within 0.00001 m of each other give no usable direction, so the previous angle
      // stays.
      if (span.LengthSquared() > 1e-10f) {
        // Into the owner's frame: with the owner turned 90 degrees, a world span of (0, 2) becomes
        // (2, 0), angle 0.
        b2Vec2 local = b2MulT(ctx.own->GetTransform().q, span);
        angle_ = std::atan2(local.y, local.x) * kRad2Deg;
      }
    }
    float a = angle_ * kDeg2Rad;
    d.localAxisA.Set(std::cos(a), std::sin(a));
    d.referenceAngle = referenceAngle_;
    d.enableLimit = useLimits_;
    d.lowerTranslation = lower_;
    d.upperTranslation = upper_;
    d.enableMotor = useMotor_;
    d.motorSpeed = motorSpeed_;
    d.maxMotorForce = maxMotorForce_;
    d.collideConnected = ctx.collideConnected;
    return ctx.world->CreateJoint(&d);
  }();
}

void SliderJoint::ApplyLive() {
  b2PrismaticJoint* j = Pri(GetNative().joint);
  // Without a joint the fields alone hold the change, until the next Build reads them.
  if (!j) return;
  j->EnableLimit(useLimits_);
  j->SetLimits(lower_, upper_);
  j->EnableMotor(useMotor_);
  j->SetMotorSpeed(motorSpeed_);
  j->SetMaxMotorForce(maxMotorForce_);
}

void SliderJoint::SetAngle(float degrees) {
  if (!std::isfinite(degrees)) return;
  angle_ = degrees;
  autoAngle_ = false;
  Recreate();
}

void SliderJoint::SetAutoConfigureAngle(bool on) {
  autoAngle_ = on;
  Recreate();
}

void SliderJoint::SetUseLimits(bool on) {
  useLimits_ = on;
  ApplyLive();
}

void SliderJoint::SetLimits(float lower, float upper) {
  if (!std::isfinite(lower) || !std::isfinite(upper)) return;
  // Box2D asserts lower <= upper, so (3, -1) is stored as -1 and 3.
  lower_ = std::min(lower, upper);
  upper_ = std::max(lower, upper);
  ApplyLive();
}

void SliderJoint::SetUseMotor(bool on) {
  useMotor_ = on;
  ApplyLive();
}

void SliderJoint::SetMotorSpeed(float v) {
  if (!std::isfinite(v)) return;
  motorSpeed_ = v;
  ApplyLive();
}

void SliderJoint::SetMaxMotorForce(float f) {
  if (!std::isfinite(f) || f < 0) return;
  maxMotorForce_ = f;
  ApplyLive();
}

// Zero also when there is no joint.
float SliderJoint::JointTranslation() const { return GetNative().joint ? Pri(GetNative().joint)->GetJointTranslation() : 0.0f; }
float SliderJoint::JointSpeed() const { return GetNative().joint ? Pri(GetNative().joint)->GetJointSpeed() : 0.0f; }

bool SliderJoint::MoveAnchors() {
  AnchorAccess<b2PrismaticJoint>::Set(GetNative().joint, Anchor(), ConnectedAnchor());
  return true;
}

}  // namespace engine
