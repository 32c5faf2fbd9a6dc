#pragma once
#include "engine/physics/Joint.h"

namespace engine {

/// Welds two bodies in their relative pose at first build. Frequency 0 (Hz) is
/// a rigid weld; above 0 the angle springs with the damping ratio.
class FixedJoint : public Joint {
 public:
  const char* TypeName() const override { return "FixedJoint"; }
  float Frequency() const { return frequency_; }
  void SetFrequency(float hertz);
  float DampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float ratio);

 protected:
  void Build(BuildContext& ctx) override;
  bool MoveAnchors() override;
  void RederiveStiffness() override;

 private:
  float frequency_ = 0;
  float dampingRatio_ = 0;
  float referenceAngle_ = 0;
};

}  // namespace engine
