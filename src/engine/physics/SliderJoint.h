#pragma once
#include "engine/physics/Joint.h"

namespace engine {

/// Lets the bodies slide along one axis and nothing else. The axis angle is in
/// degrees in the owning body's frame; translation limits in metres, motor
/// speed in m/s and force in newtons.
class SliderJoint : public Joint {
 public:
  const char* TypeName() const override { return "SliderJoint"; }
  float Angle() const { return angle_; }
  void SetAngle(float degrees);
  /// When on, the axis runs from the anchor toward the connected anchor at build time.
  bool AutoConfigureAngle() const { return autoAngle_; }
  void SetAutoConfigureAngle(bool on);
  bool UseLimits() const { return useLimits_; }
  void SetUseLimits(bool on);
  float LowerTranslation() const { return lower_; }
  float UpperTranslation() const { return upper_; }
  void SetLimits(float lower, float upper);
  bool UseMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  float MotorSpeed() const { return motorSpeed_; }
  void SetMotorSpeed(float metresPerSecond);
  float MaxMotorForce() const { return maxMotorForce_; }
  void SetMaxMotorForce(float newtons);
  /// Current translation along the axis (metres) and its speed (m/s).
  float JointTranslation() const;
  float JointSpeed() const;

 protected:
  void Build(BuildContext& ctx) override;
  bool MoveAnchors() override;
  void ApplyLive() override;

 private:
  float angle_ = 0;
  bool autoAngle_ = false;
  bool useLimits_ = false;
  float lower_ = 0, upper_ = 0;
  bool useMotor_ = false;
  float motorSpeed_ = 0;
  float maxMotorForce_ = 10000;
  float referenceAngle_ = 0;
};

}  // namespace engine
