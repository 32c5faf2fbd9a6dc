#pragma once
// The rune-glow animator of the rune sword: the runes' glow laid over the
// sword, pulsing with a period of about 2.4 s whether or not it moves.
#include "weapons/VeduvezBladeOverlay.h"

class VeduvezKaltheris : public VeduvezBladeOverlay {
 public:
  static constexpr float Durability = 300;
  const char* TypeName() const override { return "VeduvezKaltheris"; }
  void Initialize(VeduvezBody* body);
  void LateUpdate() override;
  float Phase() const { return phase_; }

 private:
  void Refresh();
  float phase_ = 0;
};
