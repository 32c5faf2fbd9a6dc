#pragma once
// The particle system that draws every explosion: up to 512 pooled sprite
// particles over the painted blast art, with two recipes, the standard burst
// and the nuclear mushroom cloud. Randomness is the repeatable integer hash
// seeded by a burst counter, so the same burst number always looks the same.
#include <array>
#include <cstdint>
#include <memory>

#include "effects/VeduvezSpritePool.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine

/// Blast particles owned by the combat-effect service; world units, seconds.
class VeduvezBlastVisuals {
 public:
  static constexpr int Limit = 512;
  enum class Kind { Smoke = 0, Dust = 1, Ember = 2, Fire = 3, Ring = 4, Flash = 5, CloudSmoke = 6, CloudFire = 7 };
  struct Particle {
    engine::Ref<engine::SpriteRenderer> Renderer;
    Kind Type = Kind::Smoke;
    bool Active = false;
    engine::Vec2 Origin, Velocity, Size;
    engine::Color Tint;
    float Age = 0, Life = 0, Rotation = 0, Spin = 0;
    int Variant = 0;
  };

  explicit VeduvezBlastVisuals(engine::SceneObject* owner);
  ~VeduvezBlastVisuals();
  void Prepare();
  void Burst(engine::Vec2 center, float radius);
  void NuclearBurst(engine::Vec2 center, float radius);
  void Tick(float dt);
  int ActiveCount() const;
  void ReleaseResources();

  static int Priority(Kind kind);
  static int SortingOrder(Kind kind);
  const Particle* At(int index) const { return particles_.Find(index); }
  int Cursor() const { return particles_.Cursor(); }
  uint32_t Sequence() const { return sequence_; }
  /// Emits one particle (the recipes use it; tests fill the system with it).
  void Emit(Kind kind, engine::Vec2 origin, engine::Vec2 velocity, engine::Vec2 size, engine::Color tint, float life,
            float delay, int variant, float spin);

 private:
  void EnsureArt();
  Particle& Slot(int index);
  void Draw(Particle& p);
  static float Noise(uint32_t base, int index, int channel);
  static engine::Vec2 Heading(int index, float noise);

  VeduvezSpritePool<Particle> particles_{Limit};
  std::array<std::shared_ptr<engine::Sprite>, 48> fire_;
  std::array<std::shared_ptr<engine::Sprite>, 4> smoke_, nuclearSmoke_;
  engine::Ref<engine::SceneObject> parent_;
  std::shared_ptr<engine::Sprite> ring_, flash_, pixel_;
  uint32_t sequence_ = 0;
};
