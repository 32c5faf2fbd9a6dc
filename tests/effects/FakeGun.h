/*
 * Answers the effects' questions about a gun from plain public fields, so a change made between
 * frames shows at the next call: the pool test moves the muzzle and finds the flash there a frame
 * later.
 */
#pragma once
// A gun as the effects see it, for tests: a component with settable geometry and kind.
#include "effects/VeduvezEffectGun.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace effects_test {

class FakeGun : public engine::Component, public VeduvezEffectGun {
 public:
  engine::Vec2 muzzle{1, 1}, direction{1, 0}, ejection{0.8f, 1.05f}, up{0, 1};
  float flashScale = 1, casingScale = 1;
  VeduvezRoundKind kind = VeduvezRoundKind::Bullet;
  // These flags are independent of each other and of kind; setting one leaves the others as they
  // are.
  bool rifle = false, shotgun = false, pistol = false, casings = true;
  const engine::Collider* holder = nullptr;

  engine::Component& GunComponent() override { return *this; }
  engine::Vec2 Muzzle() const override { return muzzle; }
  engine::Vec2 Direction() const override { return direction; }
  engine::Vec2 Ejection() const override { return ejection; }
  float FlashScale() const override { return flashScale; }
  float CasingScale() const override { return casingScale; }
  VeduvezRoundKind RoundKind() const override { return kind; }
  // Follows from kind, so a test makes a sprayer by setting kind alone.
  bool IsSprayer() const override {
    return kind == VeduvezRoundKind::Flame || kind == VeduvezRoundKind::Water || kind == VeduvezRoundKind::Foam;
  }
  bool IsRifle() const override { return rifle; }
  bool IsShotgun() const override { return shotgun; }
  bool IsPistol() const override { return pistol; }
  bool EjectsCasings() const override { return casings; }
  engine::Vec2 OwnerUp() const override { return up; }
  // Compares addresses. With holder left null no collider matches, so nothing lets the spray
  // through.
  bool SprayPassesThrough(const engine::Collider& c) const override { return &c == holder; }
};

}  // namespace effects_test
