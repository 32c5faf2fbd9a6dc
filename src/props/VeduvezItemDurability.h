#pragma once
// Durability of a single-piece prop: three visible wear stages as it drains,
// fire caught from burning neighbours and spread to what it touches, burning
// down, and a break into up to nine fragments cut out of its own picture.
#include <memory>
#include <vector>

#include "common/PixelLandscape.h"
#include "effects/VeduvezSurfaceKind.h"
#include "engine/core/Component.h"
#include "engine/physics/Collision.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "props/VeduvezPropContacts.h"
#include "weapons/VeduvezProjectileReceiver.h"

namespace engine {
class Collider;
class Sprite;
class Texture;
}  // namespace engine
class VeduvezBody;
class VeduvezObjectWorld;

/// The prop's durability pool, wear, fire and breaking; seconds of scaled game time.
class VeduvezItemDurability : public engine::Component, public VeduvezProjectileReceiver {
 public:
  static constexpr float CrateDurability = 60;

  const char* TypeName() const override { return "VeduvezItemDurability"; }
  void Initialize(VeduvezBody* body, VeduvezSurfaceKind surface, float durability);

  bool Broken() const { return broken_; }
  bool IsBurning() const { return burning_ && !broken_ && !released_; }
  float Remaining() const { return remaining_; }
  float Capacity() const { return capacity_; }
  VeduvezSurfaceKind Kind() const { return kind_; }
  int WearStage() const { return wearStage_; }
  float BurnSeconds() const { return burnSeconds_; }

  void ReceiveProjectileHit(engine::Vec2 point, engine::Vec2 direction, float damage) override;
  void ApplyShot(float damage);
  void Ignite();
  void Extinguish();
  void Nudge(engine::Vec2 impulse, engine::Vec2 point);
  void ReleaseResources();

  void Update() override;
  void OnDisable() override;
  void OnCollisionEnter(const engine::Collision& c) override;
  void OnCollisionStay(const engine::Collision& c) override { Remember(c.otherCollider); }
  void OnCollisionExit(const engine::Collision& c) override;
  void OnDestroy() override { ReleaseResources(); }

 private:
  void Remember(engine::Collider* other);
  void UpdateWear();
  void Break(engine::Vec2 point, engine::Vec2 direction);

  engine::Ref<VeduvezBody> owner_;
  engine::Ref<VeduvezObjectWorld> world_;
  VeduvezSurfaceKind kind_ = VeduvezSurfaceKind::Wood;
  float remaining_ = CrateDurability, capacity_ = CrateDurability, burnSeconds_ = 0, flameClock_ = 0, heatClock_ = 0;
  bool burning_ = false, released_ = false, broken_ = false;
  std::shared_ptr<engine::Sprite> original_, worn_;
  std::shared_ptr<engine::Texture> wearTexture_;
  std::vector<Pixel> originalPixels_;
  int wearStage_ = -1;
  std::vector<std::shared_ptr<engine::Sprite>> ownedSprites_;
  VeduvezTouchList contacts_;
};
