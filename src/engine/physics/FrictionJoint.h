#pragma once
#include "engine/physics/Joint.h"

namespace engine {

/// Resists relative motion of the two bodies up to a force (N) and torque (N·m).
class FrictionJoint : public Joint {
 public:
  const char* TypeName() const override { return "FrictionJoint"; }
  float MaxForce() const { return maxForce_; }
  void SetMaxForce(float newtons);
  float MaxTorque() const { return maxTorque_; }
  void SetMaxTorque(float newtonMetres);

 protected:
  void Build(BuildContext& ctx) override;
  bool MoveAnchors() override;
  void ApplyLive() override;

 private:
  float maxForce_ = 1;
  float maxTorque_ = 1;
};

}  // namespace engine
