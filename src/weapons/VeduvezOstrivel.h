#pragma once
// The chain animator of the chain-toothed sword: its housing drawn as the body
// sprite and a chain layer whose teeth run round the blade at 18 frames per
// second while the sword is loose in the physics.
#include <memory>

#include "weapons/VeduvezBladeOverlay.h"

class VeduvezOstrivel : public VeduvezBladeOverlay {
 public:
  static constexpr float Durability = 260;
  static constexpr int FrameCount = 6;
  const char* TypeName() const override { return "VeduvezOstrivel"; }
  void Initialize(VeduvezBody* body);
  void LateUpdate() override;
  float Phase() const { return phase_; }

 private:
  void Refresh();
  float phase_ = 0;
};
