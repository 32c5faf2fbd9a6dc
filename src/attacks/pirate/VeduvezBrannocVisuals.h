#pragma once
// Everything of Brannoc's sling attack but the person. In sling mode: the
// Y-shaped sling in the near hand, its cord with a shadow, the leather pouch,
// grip wraps and a gathering fire glow with a turning orbit and sparks drawn
// into the pouch, and the burst at the release. In projectile mode: the flying
// fire-bird (bird, fourteen flame feathers, three flame tails, embers), its
// impact blast with smoke, and the fizzle of a shot that found nothing.
// Five 96 x 96 sprites painted once and shared by every live instance (the
// last one to go destroys them); every renderer and the particle ring are made
// by the constructor, so a frame allocates nothing.
#include <array>
#include <memory>
#include <vector>

#include "effects/VeduvezSpritePool.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace attack_fx {
struct ArtPiece;
}  // namespace attack_fx
namespace engine {
class LineRenderer;
class Material;
class SceneObject;
class SortingGroup;
class Sprite;
class SpriteRenderer;
}  // namespace engine

class VeduvezBrannocVisuals {
 public:
  static constexpr int RibbonNodes = 20, FeatherCount = 14, Side = 96, ProjectileParticles = 48, SlingParticles = 20;
  static const engine::Color Gold, Orange, Hot;

  struct Particle {
    engine::Ref<engine::SpriteRenderer> Renderer;
    engine::Vec2 Point, Velocity, Size;
    engine::Color Tint;
    float Age = 0, Life = 0, Rotation = 0, Spin = 0;
    bool Active = false, Smoke = false;
  };

  /// Built under `parent` (the fighter in sling mode, the projectile's object in projectile mode) on the
  /// reference renderer's sorting layer, with a copy of its material for the lines.
  VeduvezBrannocVisuals(engine::SceneObject* parent, engine::SpriteRenderer* reference, bool isProjectile);
  ~VeduvezBrannocVisuals();

  void ShowSling(engine::Vec2 grip, engine::Vec2 drawHand, engine::Vec2 axis, float power, float visibility,
                 float releaseAge);
  void HideSling();
  void ReleaseSling(engine::Vec2 point, engine::Vec2 axis);
  void ShowFlight(engine::Vec2 point, engine::Vec2 axis, float age);
  void HideFlight();
  void Impact(engine::Vec2 point, engine::Vec2 axis);
  void Dissolve(engine::Vec2 point, engine::Vec2 axis);
  void Tick(float dt);
  void Clear();
  void Release();

  /// The axis normal that points upward.
  static engine::Vec2 Up(engine::Vec2 axis);
  /// Where the shot leaves the sling: 0.38 up from the grip across the axis.
  static engine::Vec2 SlingMuzzle(engine::Vec2 grip, engine::Vec2 axis);
  /// The painted sprite of kind 0 glow, 1 ring, 2 feather, 3 bird, 4 star (96 x 96, row 0 at the bottom).
  static std::vector<engine::Color32> Paint(int kind);
  /// The shared pictures, in the order of their kinds.
  static std::vector<attack_fx::ArtPiece> ArtPieces();

  // Read by tests and the users.
  bool Projectile() const { return projectile_; }
  bool Released() const { return released_; }
  bool Drawing() const { return drawing_; }
  bool InFlight() const { return inFlight_; }
  float Clock() const { return clock_; }
  float BurstAge() const { return burstAge_; }
  engine::SceneObject* Root() const { return root_.Get(); }
  engine::SortingGroup* Sorting() const { return sorting_.Get(); }
  int ParticleCursor() const { return particles_.Cursor(); }
  int ParticleCapacity() const { return particles_.Capacity(); }
  int ActiveParticles() const;
  const Particle& ParticleAt(int i) const { return particles_[i]; }
  engine::SpriteRenderer* HaloRenderer() const { return halo_.Get(); }
  engine::SpriteRenderer* CoreRenderer() const { return core_.Get(); }
  engine::SpriteRenderer* GlintRenderer() const { return glint_.Get(); }
  engine::SpriteRenderer* RingRenderer() const { return ring_.Get(); }
  engine::SpriteRenderer* FlashRenderer() const { return flash_.Get(); }
  engine::SpriteRenderer* BirdRenderer() const { return bird_.Get(); }
  engine::SpriteRenderer* PouchRenderer() const { return pouch_.Get(); }
  engine::SpriteRenderer* FeatherRenderer(int i) const { return feathers_[static_cast<size_t>(i)].Get(); }
  engine::SpriteRenderer* BindingRenderer(int i) const { return bindings_[static_cast<size_t>(i)].Get(); }
  engine::LineRenderer* TrailLine(int i) const { return trails_[static_cast<size_t>(i)].Get(); }
  engine::LineRenderer* FrameLine(int i) const { return frame_[static_cast<size_t>(i)].Get(); }
  engine::LineRenderer* CordLine() const { return band_.Get(); }
  engine::LineRenderer* CordShadowLine() const { return bandShadow_.Get(); }
  engine::LineRenderer* OrbitLine() const { return orbit_.Get(); }
  const std::shared_ptr<engine::Sprite>& GlowArt() const { return glowArt_; }

 private:
  engine::Ref<engine::SpriteRenderer> MakeRenderer(const char* name, const std::shared_ptr<engine::Sprite>& sprite,
                                                   int order);
  engine::Ref<engine::LineRenderer> MakeLine(const char* name, int nodes, int order);
  void BeginBurst(engine::Vec2 point, engine::Vec2 axis, float size);
  void EmitBurst(engine::Vec2 point, engine::Vec2 axis, int count, float speed, float life);
  void Emit(engine::Vec2 point, engine::Vec2 velocity, engine::Vec2 size, engine::Color colour, float life, float spin,
            bool smoke);
  void DrawParticle(Particle& p);
  void HideBurst();
  std::vector<engine::SpriteRenderer*> SlingSprites() const;

  bool projectile_ = false;
  engine::Ref<engine::SceneObject> root_;
  engine::Ref<engine::SortingGroup> sorting_;
  std::shared_ptr<engine::Material> lineMaterial_;
  std::shared_ptr<engine::Sprite> glowArt_, ringArt_, featherArt_, birdArt_, starArt_;
  engine::Ref<engine::SpriteRenderer> halo_, core_, glint_, ring_, echo_, flash_, bird_, birdCore_, pouch_;
  std::array<engine::Ref<engine::SpriteRenderer>, FeatherCount> feathers_;
  std::array<engine::Ref<engine::SpriteRenderer>, 4> bindings_;
  std::array<engine::Ref<engine::LineRenderer>, 3> trails_, frame_;
  engine::Ref<engine::LineRenderer> bandShadow_, band_, orbit_;
  VeduvezSpritePool<Particle> particles_;
  std::array<engine::Vec3, RibbonNodes> ribbonPoints_{};
  std::array<engine::Vec3, 5> framePoints_{};
  std::array<engine::Vec3, 3> bandPoints_{};
  int sortingLayer_ = 0;
  engine::Vec2 emissionPoint_{}, flightPoint_{}, flightAxis_{1, 0}, burstPoint_{}, burstAxis_{1, 0};
  float clock_ = 0, emissionCredit_ = 0, charge_ = 0, flightAge_ = 0, burstAge_ = -1, burstSize_ = 0;
  bool drawing_ = false, inFlight_ = false, released_ = false;
};
