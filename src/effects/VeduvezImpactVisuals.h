#pragma once
// The flash, smoke and embers where a bullet strikes a surface: an amber glow
// and a star-shaped hot core that ride on the struck object, soot and vapour
// puffs that billow out of the surface a moment later, and embers that fly out
// and fall. A ring of 32 bursts of 11 particles, apart from the effect pool.
#include <array>
#include <cstdint>
#include <memory>

#include "effects/VeduvezEffectMath.h"
#include "effects/VeduvezPlacement.h"
#include "effects/VeduvezShooting.h"
#include "effects/VeduvezSpritePool.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine

/// Impact particles owned by the combat-effect service.
class VeduvezImpactVisuals {
 public:
  static constexpr int BurstLimit = 32;
  static constexpr int ParticlesPerBurst = 11;
  enum class Kind { Glow = 0, Core = 1, Soot = 2, Vapour = 3, Ember = 4 };
  struct Particle {
    engine::Ref<engine::SpriteRenderer> Renderer;
    Kind Type = Kind::Glow;
    engine::Vec2 Position, Velocity, Size;
    engine::Color Tint;
    float Delay = 0, Life = 0, Rotation = 0, Spin = 0;
  };
  struct Contact {
    std::array<Particle, ParticlesPerBurst> Particles;
    engine::Ref<engine::SceneObject> Surface;
    engine::Vec2 LocalPoint, LocalNormal, Point, Normal;
    float Age = 0;
    bool Active = false;
  };

  explicit VeduvezImpactVisuals(engine::SceneObject* owner);
  ~VeduvezImpactVisuals();
  void Burst(const VeduvezShooting::Hit& hit, engine::Vec2 direction, float damage);
  void Tick(float dt);
  int ActiveCount() const;
  void ReleaseResources();
  const Contact* At(int slot) const { return contacts_.Find(slot); }
  int Cursor() const { return contacts_.Cursor(); }

 private:
  void PrepareArt();
  std::shared_ptr<engine::Sprite> MakeSprite(const std::string& label, int kind, int variant);
  void Draw(Particle& p, engine::Vec2 size, engine::Color colour);
  float Next();

  VeduvezSpritePool<Contact> contacts_{BurstLimit};
  std::array<std::shared_ptr<engine::Sprite>, 3> smoke_;
  engine::Ref<engine::SceneObject> parent_;
  VeduvezPlacement placement_;
  effect_math::KeptExp emberDrag_, smokeDrag_;  // asked with the frame's step by nearly every particle
  std::shared_ptr<engine::Sprite> glow_, core_, ember_;
  uint32_t sequence_ = 0;
};
