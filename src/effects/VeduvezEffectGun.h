#pragma once
// What the combat effects read of a gun. The gun lives in the weapons layer
// above; it implements this so that a muzzle flash can cling to its muzzle and
// a spray puff can pass through the person holding it.
#include "effects/VeduvezRoundKind.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

/// A gun as the effects see it; points in world units, directions unit length.
class VeduvezEffectGun {
 public:
  virtual ~VeduvezEffectGun() = default;
  /// The component the gun is (its liveness and enabled state bind the effects).
  virtual engine::Component& GunComponent() = 0;
  virtual engine::Vec2 Muzzle() const = 0;
  /// Unit bore direction.
  virtual engine::Vec2 Direction() const = 0;
  /// Where spent casings leave the gun.
  virtual engine::Vec2 Ejection() const = 0;
  /// 1.7 shotgun, 1.32 rifle, 0.8 pistol, else 1.
  virtual float FlashScale() const = 0;
  virtual float CasingScale() const = 0;
  virtual VeduvezRoundKind RoundKind() const = 0;
  /// Flame, water and foam guns.
  virtual bool IsSprayer() const = 0;
  virtual bool IsRifle() const = 0;
  virtual bool IsShotgun() const = 0;
  virtual bool IsPistol() const = 0;
  /// The weapon profile throws out casings.
  virtual bool EjectsCasings() const = 0;
  /// Up of the holder's primary piece (the gun's own up without a holder).
  virtual engine::Vec2 OwnerUp() const = 0;
  /// The collider belongs to the gun's owner or its current shooter (allies included):
  /// the gun's own spray passes through it.
  virtual bool SprayPassesThrough(const engine::Collider& collider) const = 0;
};

/// A weak link to a gun: empty once the gun's component is gone.
class VeduvezGunLink {
 public:
  VeduvezGunLink() = default;
  VeduvezGunLink(VeduvezEffectGun* gun) { Reset(gun); }
  void Reset(VeduvezEffectGun* gun = nullptr) {
    gun_ = gun;
    ref_.Reset(gun ? &gun->GunComponent() : nullptr);
  }
  VeduvezEffectGun* Get() const { return ref_.Get() ? gun_ : nullptr; }
  /// The gun exists, is active and enabled.
  VeduvezEffectGun* Live() const {
    engine::Component* c = ref_.Get();
    return c && c->IsActiveAndEnabled() ? gun_ : nullptr;
  }

 private:
  VeduvezEffectGun* gun_ = nullptr;
  engine::Ref<engine::Component> ref_;
};
