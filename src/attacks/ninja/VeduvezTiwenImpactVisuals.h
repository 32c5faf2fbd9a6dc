#pragma once
// Everything the slam punch shows: the glowing fist with its aura, rings,
// crackling arcs and petals while the fighter charges, rises and dashes; the
// streak trail of the dash; and four bursts: the launch, the guard when the
// dash is stopped, the telegraph of the slam point and the ground impact with
// shock pulses, cracks, streaks, petals, dust and shards. A plain object owned
// by the attack, on fixed ring pools of arcs, motes and pulses; every
// variation comes from the hash of counters and positions.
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

/// The slam punch's effect object; world units, seconds of scaled game time, degrees.
class VeduvezTiwenImpactVisuals {
 public:
  static constexpr int ArcNodes = 9;
  static constexpr int HandArcLimit = 14, ArcLimit = 96, CrackLimit = 32, PetalLimit = 72, DustLimit = 56,
                       ShardLimit = 28, PulseLimit = 10;
  static constexpr engine::Color Pink{1.0f, 0.075f, 0.43f, 0.86f}, Rose{0.58f, 0.012f, 0.19f, 0.94f},
      Light{1.0f, 0.77f, 0.91f, 1.0f}, WhiteHot{1.0f, 0.97f, 0.99f, 1.0f}, Dust{0.52f, 0.34f, 0.30f, 0.72f},
      CrackDark{0.15f, 0.008f, 0.035f, 0.94f};

  enum class MoteKind { Dust = 0, Petal = 1, Shard = 2 };
  enum class PulseKind { Ground = 0, Directional = 1, Guard = 2 };

  struct Arc {
    engine::Ref<engine::LineRenderer> Glow, Core;
    std::array<engine::Vec3, ArcNodes> Points;
    engine::Vec2 From, To, Velocity;
    float Age = 0, Life = 0, Width = 0, Seed = 0;
    bool Active = false, Crack = false;
  };
  struct Mote {
    engine::Ref<engine::SpriteRenderer> Renderer;
    engine::Vec2 Point, Velocity;
    engine::Color Color;
    float Age = 0, Life = 0, Size = 0, Rotation = 0, Spin = 0, Gravity = 0, Drag = 0;
    bool Active = false;
    MoteKind Kind = MoteKind::Dust;
  };
  struct Pulse {
    engine::Ref<engine::SpriteRenderer> Ring, Echo, Flare, Core;
    engine::Vec2 Point;
    float Age = 0, Life = 0, Size = 0, Facing = 1, Angle = 0;
    bool Active = false, Telegraph = false;
    PulseKind Kind = PulseKind::Ground;
  };

  /// This effect's shares of the six sprites, painted once for every slam-punch fighter.
  struct Art {
    Art();
    ~Art();
    std::array<std::shared_ptr<engine::Sprite>, 6> sprites;  ///< glow, ring, petal, dust, star, shard
    static std::vector<engine::Color32> Pixels(int kind);     ///< 64 x 64
  };
  /// The shared pictures, in the order of their kinds.
  static std::vector<attack_fx::ArtPiece> ArtPieces();

  VeduvezTiwenImpactVisuals(engine::SceneObject* owner, engine::SpriteRenderer* reference);
  ~VeduvezTiwenImpactVisuals();
  VeduvezTiwenImpactVisuals(const VeduvezTiwenImpactVisuals&) = delete;
  VeduvezTiwenImpactVisuals& operator=(const VeduvezTiwenImpactVisuals&) = delete;

  void Prepare();
  Arc& EmitArc(engine::Vec2 from, engine::Vec2 to, float life, float width, engine::Vec2 velocity, bool crack);
  void EmitMote(MoteKind kind, engine::Vec2 point, engine::Vec2 velocity, float size, float life, engine::Color color,
                float gravity);
  void EmitPulse(engine::Vec2 point, float size, float life, float facing, bool telegraph, PulseKind kind,
                 float angle);
  void Tick(float dt);
  void Clear();
  void Release();

  void ShowFist(engine::Vec2 point, engine::Vec2 forearm, engine::Vec2 upperArm, engine::Vec2 axis, float strength,
                bool travelling);
  void HideFist();
  void Launch(engine::Vec2 point, engine::Vec2 axis);
  void Block(engine::Vec2 point, engine::Vec2 axis);
  void PrepareImpact(engine::Vec2 point, float facing);
  void Impact(engine::Vec2 point, float facing, float power);
  void Trail(float dt);

  static float Noise(float seed);
  static engine::Vec2 Scatter(float seed);

  // Read by tests.
  bool Built() const { return root_.Get() != nullptr; }
  bool HandVisible() const { return handVisible_; }
  bool Dashing() const { return dashing_; }
  int Generation() const { return generation_; }
  int ArcCursor() const { return arcs_.Cursor(); }
  int CrackCursor() const { return cracks_.Cursor(); }
  int PulseCursor() const { return pulses_.Cursor(); }
  int ActiveArcs(bool cracks) const;
  int ActiveMotes(MoteKind kind) const;
  int ActivePulses() const;
  const Arc* ArcAt(int i) const { return arcs_.Find(i); }
  const Arc* CrackAt(int i) const { return cracks_.Find(i); }
  const Mote* MoteAt(MoteKind kind, int i) const { return Pool(kind).Find(i); }
  const Pulse* PulseAt(int i) const { return pulses_.Find(i); }
  engine::SpriteRenderer* Marker() const { return marker_.Get(); }
  engine::SpriteRenderer* Core() const { return core_.Get(); }
  engine::SceneObject* Root() const { return root_.Get(); }

 private:
  const VeduvezSpritePool<Mote>& Pool(MoteKind kind) const;
  VeduvezSpritePool<Mote>& Pool(MoteKind kind);
  void MakeArc(Arc& arc, const char* name, int order);
  engine::SpriteRenderer* MakeSpriteRenderer(const char* name, const std::shared_ptr<engine::Sprite>& sprite,
                                             int order);
  void DrawArc(Arc& arc, engine::Vec2 from, engine::Vec2 to, float width, float alpha, float seed);
  void HideArc(Arc& arc);
  void DrawPulse(Pulse& p);
  void TickArcs(VeduvezSpritePool<Arc>& pool, float dt);
  void TickMotes(VeduvezSpritePool<Mote>& pool, float dt);
  void DrawFist(float dt);
  const std::shared_ptr<engine::Sprite>& Sprite(int kind) const { return art_->sprites[kind]; }

  engine::Ref<engine::SceneObject> owner_;
  engine::Ref<engine::SpriteRenderer> reference_;
  std::unique_ptr<Art> art_;
  VeduvezSpritePool<Arc> handArcs_{HandArcLimit}, arcs_{ArcLimit}, cracks_{CrackLimit};
  VeduvezSpritePool<Mote> petals_{PetalLimit}, dust_{DustLimit}, shards_{ShardLimit};
  VeduvezSpritePool<Pulse> pulses_{PulseLimit};
  int generation_ = 0;
  engine::Ref<engine::SceneObject> root_;
  std::shared_ptr<engine::Material> lineMaterial_;
  engine::Ref<engine::SpriteRenderer> core_, halo_, flare_, marker_, chargeRing_, orbitRing_, focusRing_;
  float clock_ = 0, trailClock_ = 0, emissionClock_ = 0, gatherClock_ = 0;
  float charge_ = 0;
  engine::Vec2 hand_, wrist_, elbow_, direction_{1, 0}, previousTrail_;
  bool handVisible_ = false, dashing_ = false, trailValid_ = false;
};
