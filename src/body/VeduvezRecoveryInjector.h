#pragma once
// The healing injector: dragged onto a person, it latches to the nearest
// treatable piece, plays its injection and hands the vitals the treatment
// when the needle is fully in.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class SceneObject;
class Sprite;
class SpriteRenderer;
class Texture;
}  // namespace engine
class VeduvezBody;
class VeduvezBodyServices;
class VeduvezPart;

/// The injector item's behaviour; times in seconds, distances in world units.
class VeduvezRecoveryInjector : public engine::Component {
 public:
  static constexpr float RearmDelay = 1.35f;
  static constexpr float ContactReach = 0.06f;
  static constexpr float ReleaseReach = 0.14f;
  static constexpr float AlignTime = 0.16f;
  static constexpr float InsertTime = 0.14f;
  static constexpr float HoldTime = 0.18f;
  static constexpr float ReturnTime = 0.2f;
  static constexpr float StandOff = 0.12f;
  static constexpr float InsertDepth = 0.13f;

  const char* TypeName() const override { return "VeduvezRecoveryInjector"; }

  void Initialize(VeduvezBody* item, VeduvezBodyServices* world);
  /// The bodies searched when the injector works without a world (the world's registry otherwise).
  void SetSearchBodies(std::vector<engine::Ref<VeduvezBody>> bodies) { searchBodies_ = std::move(bodies); }
  /// A piece the injector may treat: a living or dead person's present flesh piece without a plate.
  static bool CanTreat(VeduvezPart* piece);

  bool Latched() const { return latched_; }
  bool Injecting() const { return injecting_; }
  bool Delivered() const { return delivered_; }
  float Cooldown() const { return cooldown_; }
  VeduvezPart* Recipient() const;
  /// Current lamp colour (0..1 channels).
  engine::Color LampColor() const;
  engine::SceneObject* AnimationObject() const;

  /// The latch logic of one physics step (also run by FixedUpdate).
  void StepLatch(float dt);
  /// The animation of one frame (also run by LateUpdate).
  void StepAnimation(float dt);

 protected:
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool FindContact(float reach, VeduvezPart*& piece, engine::Vec2& point) const;
  void BeginInjection(VeduvezPart* piece, engine::Vec2 point);
  void StopInjection();
  void UpdateLamp();
  bool SelfUsable() const;
  engine::Vec2 PixelToLocal(engine::Vec2 pixel) const;
  void ReleaseArt();

  engine::Ref<VeduvezBody> owner_;
  engine::Ref<VeduvezBodyServices> world_;
  engine::Ref<VeduvezPart> recipient_;
  float cooldown_ = 0;
  float animationAge_ = 0;
  bool latched_ = false;
  bool injecting_ = false;
  bool delivered_ = false;
  bool sourceVisible_ = true;
  bool lampVisible_ = true;
  engine::Vec2 localContact_;
  engine::Vec2 localDirection_;
  engine::Vec2 startPosition_;
  float startRotation_ = 0;
  std::shared_ptr<engine::Texture> lampTexture_;
  std::shared_ptr<engine::Sprite> lampSprite_;
  engine::Ref<engine::SpriteRenderer> lamp_;
  engine::Ref<engine::SpriteRenderer> injectionImage_;
  engine::Ref<engine::SpriteRenderer> injectionLamp_;
  engine::Ref<engine::Collider> bodyBox_;
  engine::Ref<engine::Collider> needleBox_;
  std::vector<engine::Ref<VeduvezBody>> searchBodies_;
};
