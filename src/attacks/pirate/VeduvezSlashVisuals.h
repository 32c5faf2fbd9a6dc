#pragma once
// The three-blade wave's effects: three glowing blades (two hands, one in the
// mouth) with an aura, closing focus rings, gleams, converging marks and rising
// embers while the fighter takes its stance; the travelling wave, a crescent of
// green energy drawn as a 37 x 7 vertex mesh rebuilt every frame with two rim
// lines, a dark occlusion behind it and a two-ribbon wake along the path it
// really took; and the bursts of launch, hits, fizzle and impact from six ring
// pools. A plain object owned by the attack: built on the first show, ticked
// once per frame with the scaled frame time, hidden by Clear, destroyed by Release.
#include <array>
#include <memory>
#include <string>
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
class Mesh;
class MeshRenderer;
class SceneObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine

class VeduvezSlashVisuals {
 public:
  static constexpr int Columns = 36, Rows = 7, ArcNodes = 19, WakeNodes = 16, StreakNodes = 8;
  static constexpr int Vertices = (Columns + 1) * Rows;
  static constexpr float BladeWorldHeight = 1.35f, TipAngle = 78;
  static constexpr int SparkCount = 96, StreakCount = 36, FlashCount = 8, EchoCount = 8, CutCount = 8,
                       ConvergeCount = 10, TrailCount = 24;

  struct Mote {
    engine::Ref<engine::SpriteRenderer> Renderer;
    engine::Vec2 Point, Velocity;
    float Age = 0, Life = 0, Size = 0, Rotation = 0, Spin = 0, Gravity = 0, Drag = 0;
    bool Grow = false, Active = false;
    engine::Color Color;
  };
  struct Streak {
    engine::Ref<engine::LineRenderer> Glow, Core;
    std::array<engine::Vec3, StreakNodes> Points{};
    engine::Vec2 From, To, Velocity;
    float Age = 0, Life = 0, Width = 0, Seed = 0;
    bool Active = false;
  };
  struct Flash {
    engine::Ref<engine::SpriteRenderer> Ring, Flare, Core;
    engine::Vec2 Point;
    float Age = 0, Life = 0, Size = 0, Angle = 0;
    bool Active = false;
  };
  struct Echo {
    engine::Ref<engine::SpriteRenderer> Renderer;
    engine::Vec2 Point, Velocity;
    float Age = 0, Life = 0, Size = 0, Angle = 0;
    bool Active = false;
  };
  struct CutMark {
    engine::Ref<engine::LineRenderer> Glow, Core;
    engine::Vec2 From, To;
    float Age = 0, Life = 0, Width = 0;
    bool Active = false;
  };
  struct Converge {
    engine::Ref<engine::SpriteRenderer> Renderer;
    engine::Vec2 Point, Target, Velocity;
    float Age = 0, Life = 0, Size = 0, Mirror = 1;
    bool Active = false;
  };
  struct TrailEntry {
    engine::Vec2 Point;
    float Height = 0;
  };

  /// The fighter's chest renderer: its material and sorting layer are the effects'.
  explicit VeduvezSlashVisuals(engine::SpriteRenderer* reference);
  ~VeduvezSlashVisuals();

  void ShowStance(engine::Vec2 nearGrip, engine::Vec2 nearTip, engine::Vec2 farGrip, engine::Vec2 farTip,
                  engine::Vec2 mouth, engine::Vec2 mouthTip, float stanceCharge, float facingSign);
  void HideStance();
  void ImpactFlash(engine::Vec2 point, engine::Vec2 axis, float intensity);
  void LaunchWave(engine::Vec2 point, engine::Vec2 direction);
  void ShowWave(engine::Vec2 center, float height, engine::Vec2 direction, float strength);
  void EndWave(engine::Vec2 point, bool impact);
  void HideWave();
  void Tick(float dt);
  void Clear();
  void Release();

  static float Noise(float seed);
  /// The painted sprites: 0 glow (64 x 64), 1 ring (64 x 64), 2 crescent (128 x 128), 3 katana (28 x 88).
  static std::vector<engine::Color32> Paint(int kind);
  /// The shared pictures: the light, the shock ring and the crescent.
  static std::vector<attack_fx::ArtPiece> ArtPieces();
  /// The trail sample behind the wave at p (the blend of the two entries around it).
  TrailEntry SampleTrail(engine::Vec2 p) const;

  // Read by tests.
  bool Prepared() const { return root_.Get() != nullptr; }
  bool StanceVisible() const { return stanceVisible_; }
  bool WaveVisible() const { return waveVisible_; }
  int Generation() const { return generation_; }
  int TrailEntries() const { return trailCount_; }
  float Charge() const { return charge_; }
  int ActiveSparks() const;
  int ActiveStreaks() const;
  int ActiveFlashes() const;
  int ActiveEchoes() const;
  int ActiveCuts() const;
  int ActiveConverge() const;
  int FlashCursor() const { return flashes_.Cursor(); }
  const std::array<engine::Vec3, Vertices>& MeshVertices() const { return vertices_; }
  const std::array<engine::Color32, Vertices>& MeshColors() const { return colors_; }
  engine::MeshRenderer* WaveRenderer() const;
  engine::SpriteRenderer* Occlusion() const { return waveOcclusion_.Get(); }
  engine::SpriteRenderer* FocusRing() const { return ringA_.Get(); }
  engine::SpriteRenderer* NearBlade() const { return nearBlade_.Get(); }
  engine::LineRenderer* WakeTop() const { return wakeTop_.Get(); }
  engine::LineRenderer* EdgeHot() const { return edgeHot_.Get(); }
  engine::SceneObject* Root() const { return root_.Get(); }

 private:
  void Prepare();
  void BuildMesh();
  engine::Ref<engine::SpriteRenderer> MakeSprite(const std::string& name, const std::shared_ptr<engine::Sprite>& sprite,
                                                 int order) const;
  engine::Ref<engine::LineRenderer> MakeLine(const std::string& name, int points, int order) const;

  void EmitSpark(engine::Vec2 point, engine::Vec2 velocity, float life, float size, engine::Color colour, float gravity,
                 float drag, bool grow);
  void EmitStreak(engine::Vec2 from, engine::Vec2 to, float life, float width, engine::Vec2 velocity);
  void EmitFlash(engine::Vec2 point, float size, float life, float angle);
  void EmitEcho(engine::Vec2 point, float size, float life);
  void EmitCut(engine::Vec2 from, engine::Vec2 to, float width, float life);
  void EmitConverge(engine::Vec2 from, engine::Vec2 target, float size);
  void EmitWisp(engine::Vec2 point, engine::Vec2 velocity, float u, float life, float size, float gravity);
  float Draw() { return Noise(static_cast<float>(++generation_)); }

  void DrawStance(float dt);
  void DrawBlade(engine::SpriteRenderer* sprite, engine::LineRenderer* aura, engine::LineRenderer* glint,
                 engine::Vec2 grip, engine::Vec2 tip, float glow);
  void DrawWave();
  void FlightEmitters(float dt);
  void RecordTrail(engine::Vec2 point, float height);
  void AdvancePools(float dt);
  void DrawStreak(Streak& s, float strength);
  void SetSegment(engine::LineRenderer* line, engine::Vec2 from, engine::Vec2 to, float width, engine::Color start,
                  engine::Color end);

  engine::Vec2 WaveNormal() const { return {-waveDirection_.y, waveDirection_.x}; }
  engine::Vec2 WaveOffset(float forward, float sideways) const {
    return waveDirection_ * forward + WaveNormal() * sideways;
  }

  engine::Ref<engine::SpriteRenderer> reference_;
  VeduvezSpritePool<Mote> sparks_{SparkCount};
  VeduvezSpritePool<Streak> streaks_{StreakCount};
  VeduvezSpritePool<Flash> flashes_{FlashCount};
  VeduvezSpritePool<Echo> echoes_{EchoCount};
  VeduvezSpritePool<CutMark> cuts_{CutCount};
  VeduvezSpritePool<Converge> converge_{ConvergeCount};
  std::array<TrailEntry, TrailCount> trail_{};
  std::array<engine::Vec3, Vertices> vertices_{};
  std::array<engine::Color32, Vertices> colors_{};
  std::array<engine::Vec3, ArcNodes> edgePoints_{};
  std::array<engine::Vec3, WakeNodes> wakePoints_{};
  engine::Ref<engine::SceneObject> root_;
  std::shared_ptr<engine::Material> energyMaterial_;
  std::shared_ptr<engine::Mesh> waveMesh_;
  engine::Ref<engine::MeshRenderer> waveRenderer_;
  std::shared_ptr<engine::Sprite> glowSprite_, ringSprite_, crescentSprite_, katanaSprite_;
  engine::Ref<engine::SpriteRenderer> waveOcclusion_, gleamNear_, gleamFar_;
  engine::Ref<engine::LineRenderer> edgeSoft_, edgeHot_, wakeTop_, wakeBottom_;
  engine::Ref<engine::SpriteRenderer> nearBlade_, farBlade_, mouthBlade_;
  engine::Ref<engine::LineRenderer> nearAura_, nearGlint_, farAura_, farGlint_, mouthAura_, mouthGlint_;
  engine::Ref<engine::SpriteRenderer> auraShadow_, auraGlow_, auraCore_, ringA_, ringB_;
  int layer_ = 0, trailCursor_ = 0, trailCount_ = 0, generation_ = 0;
  float clock_ = 0, sparkClock_ = 0, wispClock_ = 0, echoClock_ = 0, lineClock_ = 0, convergeClock_ = 0,
        emberClock_ = 0;
  float charge_ = 0, waveHeight_ = 2.2f, waveStrength_ = 1, stanceFacing_ = 1;
  engine::Vec2 wavePoint_{}, auraPoint_{}, waveDirection_{1, 0}, nearGripPoint_{}, nearTipPoint_{}, farGripPoint_{},
      farTipPoint_{}, mouthGripPoint_{}, mouthTipPoint_{};
  bool waveVisible_ = false, stanceVisible_ = false;
};
