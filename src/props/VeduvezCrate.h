#pragma once
// The wooden crate: 320 health, strike marks on its own sprite, cracks in two
// stages, fire that chars it and spreads to touching crates, and a break into
// six planks that pass through each other until they are apart.
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "common/PixelLandscape.h"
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
class VeduvezPart;

/// The crate's damage, fire and breaking; seconds of scaled game time.
class VeduvezCrate : public engine::Component, public VeduvezProjectileReceiver {
 public:
  static constexpr float Durability = 320, ImpactBreakSeverity = 78, ImpactDeadZone = 3, BurnSeconds = 22,
                         TouchIgniteSeconds = 1.2f, TouchFreshSeconds = 0.3f, BlastIgniteShare = 0.3f,
                         BlastIgniteExposure = 0.5f, CharredPlankBurn = 0.5f;

  const char* TypeName() const override { return "VeduvezCrate"; }
  void Initialize(VeduvezBody* body, VeduvezObjectWorld* world);

  bool Broken() const { return broken_; }
  bool IsBurning() const { return burning_ && !broken_; }
  float BurnProgress() const { return std::clamp(burn_, 0.0f, 1.0f); }
  float Remaining() const { return std::max(health_, 0.0f); }
  int Stage() const { return stage_; }
  /// The damage stage of a health: 0 above two thirds of 320, 1 above one third, else 2.
  static int StageFor(float health);

  void ReceiveProjectileHit(engine::Vec2 point, engine::Vec2 direction, float energy) override;
  void Nudge(engine::Vec2 impulse, engine::Vec2 point);
  void AbsorbBlast(engine::Vec2 center, float radius, float falloff, float exposure, float dose, float shove);
  void Ignite();
  void Extinguish();
  void ReleaseResources();

  void Update() override;
  void OnCollisionEnter(const engine::Collision& c) override;
  void OnCollisionStay(const engine::Collision& c) override { Remember(c.otherCollider); }
  void OnCollisionExit(const engine::Collision& c) override;
  void OnDestroy() override { ReleaseResources(); }

 private:
  void Remember(engine::Collider* other);
  void Repaint();
  void Break(engine::Vec2 point, engine::Vec2 direction);

  engine::Ref<VeduvezBody> owner_;
  engine::Ref<VeduvezObjectWorld> world_;
  float health_ = Durability;
  int stage_ = 0;
  bool broken_ = false, burning_ = false, released_ = false;
  float burn_ = 0, repaintDelay_ = 0, flameDelay_ = 0, touchHeat_ = 0, lastTouch_ = -10;
  uint32_t seed_ = 0;
  std::shared_ptr<engine::Texture> texture_;
  std::shared_ptr<engine::Sprite> sprite_;
  std::vector<Pixel> basePixels_, buffer_;
  VeduvezTouchList heatContacts_;
};

/// One plank of a broken crate; collisions inside its set come back pair by pair once apart.
class VeduvezCrateDebris : public engine::Component {
 public:
  static constexpr float RestoreDelay = 0.25f;
  const char* TypeName() const override { return "VeduvezCrateDebris"; }

  /// Six planks from the source piece, children of the owner's object, added to its pieces.
  static std::vector<VeduvezCrateDebris*> SpawnSet(VeduvezBody& owner, VeduvezPart& source,
                                                   const std::vector<std::shared_ptr<engine::Sprite>>& sprites,
                                                   float plankMass, engine::Vec2 velocity, engine::Vec2 direction);
  void Configure(VeduvezPart* piece, std::vector<engine::Ref<engine::Collider>> siblings, int index);
  float Age() const { return age_; }
  void FixedUpdate() override;

 private:
  engine::Ref<VeduvezPart> part_;
  std::vector<engine::Ref<engine::Collider>> batch_;
  int self_ = 0;
  float age_ = -1;
  std::vector<bool> restored_;
};
