#pragma once
// Lightning for any attack that strikes with it: a crackling charged hand
// (glows and short arcs round the palm), ribbons and sparks trailing the hand
// in flight, still bolts between two points, an impact burst (shock rings,
// radial bolts with forks, embers) and a discharge that crawls over a struck
// piece and jumps to the other pieces of its body. Three 64 x 64 sprites
// painted once and shared by every lightning fighter; bolts, waves and embers
// in fixed rings.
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
class VeduvezPart;

class VeduvezLightningStrikeVisuals {
 public:
  static constexpr int Nodes = 9, TrailSamples = 20, HandBolts = 10, Ribbons = 3, BurstBolts = 64, Waves = 8,
                       Embers = 36;

  struct Bolt {
    engine::Ref<engine::LineRenderer> Glow, Core;
    std::array<engine::Vec3, Nodes> Points{};
    engine::Vec2 From, To, Velocity;
    engine::Ref<engine::SceneObject> FollowStart, FollowEnd;
    float Age = 0, Life = 0, Width = 0, Seed = 0;
    bool Active = false, Following = false;
  };
  struct Wave {
    engine::Ref<engine::SpriteRenderer> Ring, Flare, Core;
    engine::Vec2 Point, Axis;
    float Age = 0, Life = 0, Size = 0, Delay = 0;
    bool Active = false;
  };
  struct Ember {
    engine::Ref<engine::SpriteRenderer> Renderer;
    engine::Vec2 Origin, Velocity;
    float Age = 0, Life = 0, Size = 0;
    bool Gather = false, Active = false;
  };

  /// The person's root object (its sorting group is followed) and the renderer whose material the lines copy.
  VeduvezLightningStrikeVisuals(engine::SceneObject* owner, engine::SpriteRenderer* reference);
  ~VeduvezLightningStrikeVisuals();

  void ShowHand(engine::Vec2 point, engine::Vec2 wristPoint, engine::Vec2 direction, float power, bool moving);
  void HideHand();
  void Arc(engine::Vec2 from, engine::Vec2 to, float width, float life);
  void Impact(engine::Vec2 point, float strength);
  void Contact(VeduvezPart* part, engine::Vec2 point, engine::Vec2 direction, float duration);
  void Tick(float dt);
  void Clear();
  void Release();

  // Read by tests.
  bool Prepared() const { return root_.Get() != nullptr; }
  bool Visible() const { return visible_; }
  int Cursor() const { return bursts_.Cursor(); }
  int Sequence() const { return sequence_; }
  int ActiveBolts() const;
  int ActiveWaves() const;
  int ActiveEmbers() const;
  float ContactLeft() const { return contactLeft_; }
  static float Noise(float s);
  /// The painted sprite: 0 glow, 1 ring, 2 star (64 x 64).
  static std::vector<engine::Color32> Paint(int kind);
  /// The shared pictures, in the order of their kinds.
  static std::vector<attack_fx::ArtPiece> ArtPieces();

 private:
  void Prepare();
  Bolt MakeBolt(int glowOrder, int coreOrder);
  void DrawBolt(Bolt& bolt, engine::Vec2 from, engine::Vec2 to, float width, float alpha, float seed);
  void HideBolt(Bolt& bolt);
  void DrawHand();
  Bolt& Emit(engine::Vec2 start, engine::Vec2 end, float width, float life, engine::Vec2 velocity);
  void EmitWave(engine::Vec2 point, engine::Vec2 axis, float size, float life, float delay);
  void EmitEmber(engine::Vec2 origin, engine::Vec2 velocity, float life, float size, bool gather);
  void DrawWave(Wave& w);
  void DrawEmber(Ember& e);
  void DrawRibbons();
  void TickContact(float dt);

  engine::Ref<engine::SceneObject> owner_;
  engine::Ref<engine::SpriteRenderer> reference_;
  std::array<Bolt, HandBolts> handBolts_;
  std::array<Bolt, Ribbons> ribbons_;
  VeduvezSpritePool<Bolt> bursts_{BurstBolts};
  VeduvezSpritePool<Wave> waves_{Waves};
  VeduvezSpritePool<Ember> embers_{Embers};
  std::array<engine::Vec2, TrailSamples> trail_{};
  engine::Ref<engine::SceneObject> root_;
  engine::Ref<engine::SortingGroup> sorting_;
  std::shared_ptr<engine::Material> lineMaterial_;
  std::shared_ptr<engine::Sprite> glowSprite_, ringSprite_, starSprite_;
  engine::Ref<engine::SpriteRenderer> core_, corona_, halo_, cross_;
  float clock_ = 0, charge_ = 0, trailClock_ = 0, gatherClock_ = 0, ribbonFade_ = 0, contactLeft_ = 0,
        contactClock_ = 0;
  int sequence_ = 0, trailHead_ = 0, trailCount_ = 0;
  engine::Vec2 hand_{}, wrist_{}, forward_{}, previousHand_{}, contactLocal_{}, contactDirection_{};
  engine::Ref<VeduvezPart> contactPart_;
  bool visible_ = false, travelling_ = false, hasTrail_ = false;
};
