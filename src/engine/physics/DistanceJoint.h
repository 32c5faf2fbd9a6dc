#pragma once
#include "engine/physics/Joint.h"

namespace engine {

/// Keeps the two anchors at a distance (metres): exactly, or at most when
/// MaxDistanceOnly is on (a slack strap). Automatic distance takes the distance
/// of the anchors when built.
class DistanceJoint : public Joint {
 public:
  const char* TypeName() const override { return "DistanceJoint"; }
  float Distance() const { return distance_; }
  void SetDistance(float metres);
  bool AutoConfigureDistance() const { return autoDistance_; }
  void SetAutoConfigureDistance(bool on);
  bool MaxDistanceOnly() const { return maxOnly_; }
  void SetMaxDistanceOnly(bool on);

 protected:
  void Build(BuildContext& ctx) override;
  bool MoveAnchors() override;

 private:
  // First, in the last bytes of the joint's line of per-step reads: the strap tending reads it.
  float distance_ = 1;
  bool autoDistance_ = true;
  bool maxOnly_ = false;
};

}  // namespace engine
