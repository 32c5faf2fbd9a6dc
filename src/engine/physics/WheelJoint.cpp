/*
 * Keeps suspension and motor settings in degrees, hertz and ratios, and converts them to the
 * radians, stiffness and damping a Box2D wheel joint takes. Build fills a definition from them;
 * afterwards a setter stores its value, then pushes it through ApplyLive or, for the axis, calls
 * Recreate. With no native joint, ApplyLive returns early and the stored settings wait for Build.
 */
#include "engine/physics/WheelJoint.h"

#include "engine/core/Time.h"
#include "engine/physics/internal/PhysicsDetail.h"

namespace engine {

using namespace physics_detail;

namespace {
b2WheelJoint* Whl(b2Joint* j) { return static_cast<b2WheelJoint*>(j); }
}  // namespace

void WheelJoint::Build(BuildContext& ctx) {
  ctx.built = [&]() -> b2Joint* {
    b2WheelJointDef d;
    d.bodyA = ctx.own;
    d.bodyB = ctx.other;
    d.localAnchorA = ToB2(ctx.anchor);
    d.localAnchorB = ToB2(ctx.connectedAnchor);
    float a = suspensionAngle_ * kDeg2Rad;
    // Unit axis in body A's frame: 90 degrees gives about (0, 1).
    d.localAxisA.Set(std::cos(a), std::sin(a));
    d.enableMotor = useMotor_;
    d.motorSpeed = motorSpeed_ * kDeg2Rad;
    d.maxMotorTorque = maxMotorTorque_;
    b2LinearStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, ctx.own, ctx.other);
    d.collideConnected = ctx.collideConnected;
    return ctx.world->CreateJoint(&d);
  }();
}

void WheelJoint::ApplyLive() {
  b2WheelJoint* j = Whl(GetNative().joint);
  if (!j) return;
  j->EnableMotor(useMotor_);
  j->SetMotorSpeed(motorSpeed_ * kDeg2Rad);
  j->SetMaxMotorTorque(maxMotorTorque_);
  RederiveStiffness();
}

// Stiffness and damping scale with the bodies' masses, so a changed mass needs new values for the
// same frequency. With an effective mass of 1 kg, 2 Hz and ratio 0.7 give about 158 and 17.6.
void WheelJoint::RederiveStiffness() {
  b2WheelJoint* j = Whl(GetNative().joint);
  if (!j) return;
  float s, d;
  b2LinearStiffness(s, d, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
  j->SetStiffness(s);
  j->SetDamping(d);
}

void WheelJoint::SetSuspensionAngle(float degrees) {
  if (!std::isfinite(degrees)) return;
  suspensionAngle_ = degrees;
  // Box2D has no setter for a live wheel joint's axis.
  Recreate();
}

void WheelJoint::SetSuspensionFrequency(float hz) {
  if (!std::isfinite(hz) || hz < 0) return;
  frequency_ = hz;
  ApplyLive();
}

void WheelJoint::SetSuspensionDampingRatio(float r) {
  if (!std::isfinite(r) || r < 0) return;
  dampingRatio_ = r;
  ApplyLive();
}

void WheelJoint::SetUseMotor(bool on) {
  useMotor_ = on;
  ApplyLive();
}

void WheelJoint::SetMotorSpeed(float dps) {
  if (!std::isfinite(dps)) return;
  motorSpeed_ = dps;
  ApplyLive();
}

void WheelJoint::SetMaxMotorTorque(float t) {
  if (!std::isfinite(t) || t < 0) return;
  maxMotorTorque_ = t;
  ApplyLive();
}

float WheelJoint::JointSpeed() const { return GetNative().joint ? Whl(GetNative().joint)->GetJointAngularSpeed() * kRad2Deg : 0.0f; }
float WheelJoint::JointTranslation() const { return GetNative().joint ? Whl(GetNative().joint)->GetJointTranslation() : 0.0f; }
float WheelJoint::MotorTorque() const {
  float dt = Time::fixedDeltaTime();
  // Box2D keeps the motor's impulse over a step; times 1/dt it is a torque, so 0.2 over 0.02 s
  // reads 10.
  return GetNative().joint && dt > 0 ? Whl(GetNative().joint)->GetMotorTorque(1.0f / dt) : 0.0f;
}

bool WheelJoint::MoveAnchors() {
  AnchorAccess<b2WheelJoint>::Set(GetNative().joint, Anchor(), ConnectedAnchor());
  return true;
}

}  // namespace engine
