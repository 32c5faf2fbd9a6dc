#pragma once
// The orb dash's hand effect: a glowing blue sphere spinning in the near hand
// while the dash charges, with orbiting ribbons and sparks drawn in toward it;
// a pressure burst and a backward spray of filaments at launch; light streams
// behind the hand in flight; a large burst with radial filaments on impact.
// Four 128 x 128 sprites painted once and shared by every orb fighter.
#include <array>
#include <memory>

#include "attacks/VeduvezAttackEffects.h"
#include "effects/VeduvezSpritePool.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class LineRenderer;
class Material;
class SceneObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine

class VeduvezPellucorVisuals {
 public:
  static constexpr int RibbonNodes = 40, TrailNodes = 32, ParticleCount = 48, PulseCount = 8;
  static constexpr float TrailLife = 0.24f;

  using Particle = attack_fx::Wisp;
  struct Pulse {
    engine::Ref<engine::SpriteRenderer> Ring, Echo, Glow, Spiral, Flare;
    engine::Vec2 Point;
    float Age = 0, Life = 0, Size = 0, Angle = 0;
    bool Active = false, Impact = false;
  };

  /// The owner's scene object (parent of the effect) and the near forearm's renderer (layer, order, material).
  VeduvezPellucorVisuals(engine::SceneObject* owner, engine::SpriteRenderer* hand);
  ~VeduvezPellucorVisuals();

  void ShowOrb(engine::Vec2 point, engine::Vec2 direction, float strength, bool travelling, int sortingOrder);
  void Launch(engine::Vec2 point, engine::Vec2 direction);
  void Impact(engine::Vec2 point, engine::Vec2 direction, float strength);
  void HideOrb();
  void Tick(float dt);
  void Clear();
  void Release();

  // Read by tests.
  bool Prepared() const { return root_.Get() != nullptr; }
  bool Visible() const { return visible_; }
  int ParticleCursor() const { return particles_.Cursor(); }
  int PulseCursor() const { return pulses_.Cursor(); }
  int ActiveParticles() const;
  int ActivePulses() const;
  int TrailCount() const { return trail_.Count; }
  /// The orb's drawn size (0.14 at no charge, 0.88 full, breathing ±2.5 %).
  float OrbSize() const;
  engine::SpriteRenderer* Sphere() const { return sphere_.Get(); }
  const Particle& ParticleAt(int i) const { return particles_[i]; }
  /// The painted sprite of kind 0 sphere, 1 spiral, 2 glow, 3 ring (for the golden pictures).
  static std::vector<engine::Color32> Paint(int kind);
  /// The shared pictures, in the order of their kinds.
  static std::vector<attack_fx::ArtPiece> ArtPieces();

 private:
  void Prepare();
  void DrawOrb();
  void Gather(float dt);
  void DrawTrail(float dt);
  void EmitParticle(int order, engine::Vec2 point, engine::Vec2 velocity, engine::Vec2 size, float life, float angle,
                    float spin, engine::Color tint);
  void EmitPulse(engine::Vec2 point, float size, float life, float angle, bool impact);
  void DrawParticle(Particle& p);
  void DrawPulse(Pulse& p);
  void HidePulse(Pulse& p);
  static float Noise(float n);

  engine::Ref<engine::SceneObject> parent_;
  engine::Ref<engine::SpriteRenderer> reference_;
  VeduvezSpritePool<Particle> particles_{ParticleCount};
  VeduvezSpritePool<Pulse> pulses_{PulseCount};
  std::array<engine::Ref<engine::LineRenderer>, 5> ribbons_;
  std::array<engine::Ref<engine::LineRenderer>, 3> trails_;
  std::array<engine::Vec3, RibbonNodes> ribbonPoints_{};
  std::array<engine::Vec3, TrailNodes> trailPoints_{};
  attack_fx::TimedTrail<TrailNodes> trail_;
  engine::Ref<engine::SceneObject> root_;
  std::shared_ptr<engine::Material> lineMaterial_;
  std::shared_ptr<engine::Sprite> sphereSprite_, spiralSprite_, glowSprite_, ringSprite_;
  engine::Ref<engine::SpriteRenderer> sphere_, swirl_, core_, halo_, rim_, glint_;
  int layer_ = 0;
  float clock_ = 0, charge_ = 0, gatherClock_ = 0;
  int generation_ = 0, order_ = 0;
  engine::Vec2 hand_{}, axis_{1, 0};
  bool visible_ = false, flying_ = false;
};
