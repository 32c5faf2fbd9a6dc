#pragma once
// The war beacon: tapped (or fired by a quick battle) it asks the firework
// show to charge it, launch a rocket and finally blow its base up; the moment
// the rocket leaves, a round begins with the beacon's x as the divider. While
// the show runs the beacon shakes an animated copy of its shell and pulses its
// signal lens.
#include <memory>

#include "effects/VeduvezFireworkSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}
class VeduvezBody;
class VeduvezFireworkShow;
class VeduvezObjectWorld;
class VeduvezWar;

/// The behaviour of a "war_beacon" body; design pixels of its 48-pixels-per-unit sheet.
class VeduvezWarBeacon : public engine::Component, public VeduvezFireworkSource {
 public:
  static constexpr engine::Vec2 MuzzlePixel{48, 139}, LensPixel{23, 97};

  const char* TypeName() const override { return "VeduvezWarBeacon"; }

  void Initialize(VeduvezBody* body, VeduvezFireworkShow* fireworks, VeduvezWar* war);
  /// Asks the show to begin; false when the beacon cannot fire now.
  bool TryFire();
  bool Spent() const { return spent_; }

  // ---- VeduvezFireworkSource ----
  engine::Component& SourceComponent() override { return *this; }
  bool Available() const override;
  bool IsBusy() const override { return busy_; }
  engine::Vec2 MuzzlePoint() const override;
  engine::Vec2 BasePoint() const override;
  void BeginPresentation(const std::shared_ptr<engine::Sprite>& light) override;
  void Present(float age, float charge, float recoil) override;
  void EndPresentation() override;
  void NotifyLaunched() override;
  void SelfDestruct() override;

  /// Ends the show and the presentation and destroys the shell; safe twice.
  void ReleaseResources();
  /// The animated shell and lens while they exist (for tests and the painter's check).
  engine::SpriteRenderer* Shell() const { return animatedBody_.Get(); }
  engine::SpriteRenderer* Lens() const { return lamp_.Get(); }

  void OnDisable() override;
  void OnDestroy() override { ReleaseResources(); }

 private:
  /// A design pixel in the beacon piece's local space, by its current sprite.
  engine::Vec2 LocalPixel(engine::Vec2 pixel) const;
  engine::SpriteRenderer* OwnRenderer() const;

  engine::Ref<VeduvezBody> owner_;
  engine::Ref<VeduvezFireworkShow> fireworks_;
  engine::Ref<VeduvezObjectWorld> world_;
  engine::Ref<VeduvezWar> war_;
  engine::Ref<engine::SpriteRenderer> animatedBody_, lamp_;
  bool busy_ = false, originalVisible_ = true, spent_ = false;
};
