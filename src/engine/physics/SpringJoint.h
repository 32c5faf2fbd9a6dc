#pragma once
#include "engine/physics/Joint.h"

namespace engine {

/// A spring between the anchors with rest distance (metres), frequency (Hz)
/// and damping ratio; frequency 0 holds the distance rigidly.
class SpringJoint : public Joint {
 public:
  const char* TypeName() const override { return "SpringJoint"; }
  float Distance() const { return distance_; }
  void SetDistance(float metres);
  bool AutoConfigureDistance() const { return autoDistance_; }
  void SetAutoConfigureDistance(bool on);
  float Frequency() const { return frequency_; }
  void SetFrequency(float hertz);
  /// SetDistance then SetFrequency, with one update of a live spring's length and stiffness.
  void SetDistanceAndFrequency(float metres, float hertz);
  float DampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float ratio);

 protected:
  void Build(BuildContext& ctx) override;
  bool MoveAnchors() override;
  void ApplyLive() override;
  void RederiveStiffness() override;

 private:
  float distance_ = 1;
  bool autoDistance_ = true;
  float frequency_ = 1;
  float dampingRatio_ = 0;
};

}  // namespace engine
