#pragma once
#include "engine/physics/Joint.h"

namespace engine {

/// Hinge angle limits in degrees (hinge convention).
struct JointAngleLimits {
  float min = 0, max = 0;
};
/// Hinge motor: target speed (degrees per second, hinge convention) and torque cap (N·m).
struct JointMotor {
  float motorSpeed = 0;
  float maxMotorTorque = 0;
};

/// A pin between two bodies. The hinge sits on the child with the parent as
/// connected body; its angle (degrees) is the connected body's rotation minus
/// the own body's rotation minus the reference angle taken when first built,
/// so a child bent +30° against its parent reads −30°. Limits and motor speed
/// (degrees per second) use the same sign; motor torque in N·m.
class HingeJoint : public Joint {
 public:
  const char* TypeName() const override { return "HingeJoint"; }

  bool UseLimits() const { return useLimits_; }
  void SetUseLimits(bool on);
  float LowerAngle() const { return lower_; }
  float UpperAngle() const { return upper_; }
  /// Swapped when given the wrong way round; non-finite values are ignored.
  void SetLimits(float lowerDegrees, float upperDegrees);

  JointAngleLimits Limits() const { return {lower_, upper_}; }
  void SetLimits(JointAngleLimits limits) { SetLimits(limits.min, limits.max); }

  bool UseMotor() const { return useMotor_; }
  JointMotor Motor() const { return {motorSpeed_, maxMotorTorque_}; }
  void SetMotor(JointMotor motor);
  void SetUseMotor(bool on);
  float MotorSpeed() const { return motorSpeed_; }
  void SetMotorSpeed(float degreesPerSecond);
  float MaxMotorTorque() const { return maxMotorTorque_; }
  void SetMaxMotorTorque(float newtonMetres);

  /// Current angle and speed in the convention above (0 when not live).
  float JointAngle() const;
  using Joint::ReactionForce;
  /// Joint::ReactionForce(stepInverse)'s answer, the revolute joint's impulse read directly rather than
  /// through its type's table (for a caller reading many hinges: one line of the joint fewer).
  Vec2 ReactionForce(float stepInverse) const;
  float JointSpeed() const;
  float ReferenceAngle() const { return referenceAngle_ * kRad2Deg; }
  /// Motor torque during the last step (N·m).
  float MotorTorque() const;

 protected:
  void Build(BuildContext& ctx) override;
  bool MoveAnchors() override;
  void ApplyLive() override;

 private:
  // First, in the last bytes of the joint's line of per-step reads: the limits' switch and the
  // reference angle the angle reads.
  bool useLimits_ = false;
  float referenceAngle_ = 0;  // radians
  float lower_ = 0, upper_ = 0;
  bool useMotor_ = false;
  float motorSpeed_ = 0;
  float maxMotorTorque_ = 0;
};

}  // namespace engine
