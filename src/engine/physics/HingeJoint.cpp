#include "engine/physics/HingeJoint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/internal/PhysicsDetail.h"

namespace engine {

using namespace physics_detail;

namespace {
b2RevoluteJoint* Rev(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }

/// Box2D keeps the impulse protected; a member pointer named through this class reads it.
struct RevoluteImpulse : b2RevoluteJoint {
  static b2Vec2 Of(const b2Joint* j) { return static_cast<const b2RevoluteJoint*>(j)->*(&RevoluteImpulse::m_impulse); }
};
}  // namespace

void HingeJoint::Build(BuildContext& ctx) {
  ctx.built = [&]() -> b2Joint* {
    if (ctx.firstBuild) referenceAngle_ = ctx.other->GetAngle() - ctx.own->GetAngle();
    b2RevoluteJointDef d;
    d.bodyA = ctx.own;
    d.bodyB = ctx.other;
    d.localAnchorA = ToB2(ctx.anchor);
    d.localAnchorB = ToB2(ctx.connectedAnchor);
    d.referenceAngle = referenceAngle_;
    d.enableLimit = useLimits_;
    d.lowerAngle = lower_ * kDeg2Rad;
    d.upperAngle = upper_ * kDeg2Rad;
    d.enableMotor = useMotor_;
    d.motorSpeed = motorSpeed_ * kDeg2Rad;
    d.maxMotorTorque = maxMotorTorque_;
    d.collideConnected = ctx.collideConnected;
    return ctx.world->CreateJoint(&d);
  }();
}

void HingeJoint::ApplyLive() {
  b2RevoluteJoint* j = Rev(GetNative().joint);
  if (!j) return;
  j->EnableLimit(useLimits_);
  j->SetLimits(lower_ * kDeg2Rad, upper_ * kDeg2Rad);
  j->EnableMotor(useMotor_);
  j->SetMotorSpeed(motorSpeed_ * kDeg2Rad);
  j->SetMaxMotorTorque(maxMotorTorque_);
}

void HingeJoint::SetUseLimits(bool on) {
  useLimits_ = on;
  ApplyLive();
}

void HingeJoint::SetLimits(float lower, float upper) {
  if (!std::isfinite(lower) || !std::isfinite(upper)) return;
  lower_ = std::min(lower, upper);
  upper_ = std::max(lower, upper);
  ApplyLive();
}

void HingeJoint::SetUseMotor(bool on) {
  useMotor_ = on;
  ApplyLive();
}

void HingeJoint::SetMotorSpeed(float dps) {
  if (!std::isfinite(dps)) return;
  motorSpeed_ = dps;
  ApplyLive();
}

void HingeJoint::SetMotor(JointMotor motor) {
  if (!std::isfinite(motor.motorSpeed) || !std::isfinite(motor.maxMotorTorque) || motor.maxMotorTorque < 0) return;
  motorSpeed_ = motor.motorSpeed;
  maxMotorTorque_ = motor.maxMotorTorque;
  ApplyLive();
}

void HingeJoint::SetMaxMotorTorque(float t) {
  if (!std::isfinite(t) || t < 0) return;
  maxMotorTorque_ = t;
  ApplyLive();
}

float HingeJoint::JointAngle() const {
  // b2RevoluteJoint::GetJointAngle's own arithmetic (bodyB's angle less bodyA's less the reference), on
  // the bodies the live joint joins and the reference angle it was built with: referenceAngle_ is set
  // only by a build, before it hands the value to the joint. The joint's own lines are not read.
  const Native& n = GetNative();
  return n.joint ? (n.bodyB->GetAngle() - n.bodyA->GetAngle() - referenceAngle_) * kRad2Deg : 0.0f;
}

Vec2 HingeJoint::ReactionForce(float stepInverse) const {
  const b2Joint* j = GetNative().joint;
  if (!j || std::isnan(stepInverse)) return Joint::ReactionForce(stepInverse);
  // b2RevoluteJoint::GetReactionForce's own product, without the call through the joint's table.
  return FromB2(stepInverse * RevoluteImpulse::Of(j));
}
float HingeJoint::JointSpeed() const { return GetNative().joint ? Rev(GetNative().joint)->GetJointSpeed() * kRad2Deg : 0.0f; }

float HingeJoint::MotorTorque() const {
  float dt = Time::fixedDeltaTime();
  return GetNative().joint && dt > 0 ? Rev(GetNative().joint)->GetMotorTorque(1.0f / dt) : 0.0f;
}

bool HingeJoint::MoveAnchors() {
  AnchorAccess<b2RevoluteJoint>::Set(GetNative().joint, Anchor(), ConnectedAnchor());
  return true;
}

}  // namespace engine
