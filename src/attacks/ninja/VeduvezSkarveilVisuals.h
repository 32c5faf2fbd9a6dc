#pragma once
// The lightning thrust's effects: a chirping ball of lightning in the near
// hand while the fighter charges (spinning core, glow, palm flare, a ring that
// closes in and arcs drawn into the palm), 18 arcs crackling round the hand and
// along the arm and fanning out behind it in the dash, a trail of discharges,
// and three bursts: the launch fan, the blocked fan and the hit, which runs
// arcs over the victim's body. Two 64 x 64 sprites painted once and shared.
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
class Sprite;
class SpriteRenderer;
}  // namespace engine
class VeduvezBody;

class VeduvezSkarveilVisuals {
 public:
  static constexpr int Nodes = 9, HandArcs = 18, Sparks = 64, Flashes = 10;

  struct Arc {
    engine::Ref<engine::LineRenderer> Glow, Core;
    std::array<engine::Vec3, Nodes> Points{};
    float Age = 0, Life = 0, Width = 0, Seed = 0;
    engine::Vec2 From, To, Velocity;
    engine::Ref<engine::SceneObject> FollowStart, FollowEnd;
    bool Active = false, Following = false;
  };
  struct Flash {
    engine::Ref<engine::SpriteRenderer> Ring, Flare, Core;
    engine::Vec2 Point;
    float Age = 0, Life = 0, Size = 0, Angle = 0;
    bool Active = false;
  };

  /// The person's root object (parent of the effect) and the near forearm's renderer (layer, order, material).
  VeduvezSkarveilVisuals(engine::SceneObject* owner, engine::SpriteRenderer* reference);
  ~VeduvezSkarveilVisuals();

  void ShowHand(engine::Vec2 tip, engine::Vec2 forearm, engine::Vec2 upperArm, engine::Vec2 axis, float strength,
                bool travelling);
  void Launch(engine::Vec2 point, engine::Vec2 axis);
  void Block(engine::Vec2 point, engine::Vec2 axis);
  void Impact(engine::Vec2 point, engine::Vec2 axis, VeduvezBody* victim);
  void HideHand();
  void Tick(float dt);
  void Clear();
  void Release();

  // Read by tests.
  bool Prepared() const { return root_.Get() != nullptr; }
  bool HandVisible() const { return handVisible_; }
  int Generation() const { return generation_; }
  int ActiveSparks() const;
  int ActiveFlashes() const;
  static float Noise(float s);
  /// The painted sprite: 0 glow, 1 ring (64 x 64).
  static std::vector<engine::Color32> Paint(int kind);
  /// The shared pictures, in the order of their kinds.
  static std::vector<attack_fx::ArtPiece> ArtPieces();

 private:
  void Prepare();
  Arc MakeArc(const std::string& name);
  Arc& EmitArc(engine::Vec2 from, engine::Vec2 to, float life, float width, engine::Vec2 velocity);
  void EmitFlash(engine::Vec2 point, float size, float life, float angle);
  void DrawArc(Arc& arc, engine::Vec2 from, engine::Vec2 to, float width, float alpha, float seed);
  void HideArc(Arc& arc);
  void DrawFlash(Flash& flash);
  void Trail(float dt);

  engine::Ref<engine::SceneObject> owner_;
  engine::Ref<engine::SpriteRenderer> reference_;
  std::array<Arc, HandArcs> handArcs_;
  VeduvezSpritePool<Arc> sparks_{Sparks};
  VeduvezSpritePool<Flash> flashes_{Flashes};
  engine::Ref<engine::SceneObject> root_;
  std::shared_ptr<engine::Material> lineMaterial_;
  std::shared_ptr<engine::Sprite> glowSprite_, ringSprite_;
  engine::Ref<engine::SpriteRenderer> core_, halo_, cross_, chargeRing_;
  int layer_ = 0, baseOrder_ = 0, generation_ = 0;
  float clock_ = 0, trailClock_ = 0, charge_ = 0, chargeEmissionClock_ = 0;
  engine::Vec2 hand_{}, wrist_{}, elbow_{}, direction_{1, 0}, previousTrail_{};
  bool handVisible_ = false, dashing_ = false, trailValid_ = false;
};
