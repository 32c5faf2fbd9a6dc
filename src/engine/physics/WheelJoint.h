#pragma once
#include "engine/physics/Joint.h"

namespace engine {

/// A wheel: sits on the chassis with the wheel as connected body. The wheel
/// turns freely and rides a spring along the suspension axis (degrees in the
/// chassis frame, 90 = up) with frequency (Hz) and damping ratio. The motor
/// speed (degrees per second) is the wheel's turn relative to the chassis,
/// counter-clockwise positive; motor torque in N·m.
class WheelJoint : public Joint {
 public:
  const char* TypeName() const override { return "WheelJoint"; }
  float SuspensionAngle() const { return suspensionAngle_; }
  void SetSuspensionAngle(float degrees);
  float SuspensionFrequency() const { return frequency_; }
  void SetSuspensionFrequency(float hertz);
  float SuspensionDampingRatio() const { return dampingRatio_; }
  void SetSuspensionDampingRatio(float ratio);
  bool UseMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  float MotorSpeed() const { return motorSpeed_; }
  void SetMotorSpeed(float degreesPerSecond);
  float MaxMotorTorque() const { return maxMotorTorque_; }
  void SetMaxMotorTorque(float newtonMetres);
  /// Turn speed of the wheel relative to the chassis (degrees per second), travel along the axis (metres).
  float JointSpeed() const;
  float JointTranslation() const;
  float MotorTorque() const;

 protected:
  void Build(BuildContext& ctx) override;
  bool MoveAnchors() override;
  void ApplyLive() override;
  void RederiveStiffness() override;

 private:
  float suspensionAngle_ = 90;
  float frequency_ = 2;
  float dampingRatio_ = 0.7f;
  bool useMotor_ = false;
  float motorSpeed_ = 0;
  float maxMotorTorque_ = 10000;
};

}  // namespace engine
