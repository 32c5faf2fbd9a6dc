#pragma once
#include "engine/physics/Joint.h"

namespace engine {

/// Pulls the anchor of its body toward a world target with a soft spring of
/// frequency (Hz) and damping ratio, up to a maximum force (N). Connected body
/// and connected anchor are not used.
class TargetJoint : public Joint {
 public:
  const char* TypeName() const override { return "TargetJoint"; }
  Vec2 Target() const { return target_; }
  void SetTarget(Vec2 world);
  /// When on, the target is placed at the anchor whenever the joint is built.
  bool AutoConfigureTarget() const { return autoTarget_; }
  void SetAutoConfigureTarget(bool on);
  float Frequency() const { return frequency_; }
  void SetFrequency(float hertz);
  float DampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float ratio);
  float MaxForce() const { return maxForce_; }
  void SetMaxForce(float newtons);

 protected:
  void Build(BuildContext& ctx) override;
  bool MoveAnchors() override;
  void ApplyLive() override;
  void RederiveStiffness() override;

 private:
  Vec2 target_{};
  bool autoTarget_ = true;
  float frequency_ = 5;
  float dampingRatio_ = 1;
  float maxForce_ = 10000;
};

}  // namespace engine
