#pragma once
// The remote charge (C4): a short countdown from a tap, or a priming by a blast,
// a shot or fire, with a blinking status lamp, then the charge's own blast.
#include <memory>

#include "common/VeduvezBattleFaction.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine
class VeduvezBody;
class VeduvezObjectWorld;

/// The charge's countdown and blast; seconds of physics time.
class VeduvezCharge : public engine::Component {
 public:
  enum class Phase { Ready = 0, Primed = 1, Spent = 2 };
  static constexpr float CueDuration = 0.46f, WaveReach = 13.5f, InjuryBudget = 205, PushSpeed = 10.5f,
                         PropLoadShare = 3.8f;

  const char* TypeName() const override { return "VeduvezCharge"; }
  void Initialize(VeduvezBody* body, VeduvezObjectWorld* world);
  Phase State() const { return state_; }
  float DueAt() const { return dueAt_; }
  bool BeginCountdown();
  void PrimeFromWave(float receivedShare, const VeduvezBattleFaction& side);
  void ReleaseResources();
  engine::SpriteRenderer* Lamp() const { return lamp_.Get(); }

  void FixedUpdate() override;
  void OnDestroy() override { ReleaseResources(); }

 private:
  void Schedule(float interval);

  Phase state_ = Phase::Ready;
  engine::Ref<VeduvezBody> owner_;
  engine::Ref<VeduvezObjectWorld> world_;
  float dueAt_ = 0;
  std::shared_ptr<engine::Sprite> lampSprite_;
  engine::Ref<engine::SpriteRenderer> lamp_;
  bool released_ = false;
};
