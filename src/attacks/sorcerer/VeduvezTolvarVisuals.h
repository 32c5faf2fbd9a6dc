#pragma once
// Everything the summoner's attack shows, drawn as flat vertex-coloured
// triangles into four meshes rebuilt every frame: the shadow pool under the
// fighter, the ink tendrils and the hand seal while it coils, rises and seals,
// the winged beast forming behind it, both beasts in flight with their ink
// trails, the bursts of pulses and ink motes, and violet afterimages of the
// body. A plain object owned by the attack: fixed ring pools, a running counter
// hashed for every variation, nothing drawn before the first event.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "effects/VeduvezSpritePool.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class SceneObject;
class SortingGroup;
class SpriteRenderer;
}  // namespace engine
class VeduvezBody;

/// The summoner attack's effect object; world units, seconds of scaled game time, degrees.
class VeduvezTolvarVisuals {
 public:
  static constexpr int MoteLimit = 144, PulseLimit = 8, EchoLimit = 4, TrailLength = 24;
  static constexpr int BirdOrder = 25004, HoundOrder = 25005, FrontOrder = 25008;

  static constexpr engine::Color Ink{0.012f, 0.016f, 0.035f, 0.97f}, Plum{0.085f, 0.055f, 0.16f, 1},
      Violet{0.47f, 0.32f, 0.84f, 1}, Blue{0.27f, 0.63f, 1, 1}, Ice{0.88f, 0.96f, 1, 1};

  /// An immediate-mode drawing of triangles into one mesh: Begin, shapes, End.
  class Canvas {
   public:
    Canvas(engine::SceneObject* parent, std::shared_ptr<engine::Material> material, int sortingLayer, int sortingOrder,
           const std::string& name);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void Begin();
    void Vertex(engine::Vec2 point, engine::Color colour);
    void Triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color colour);
    void Triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color ca, engine::Color cb, engine::Color cc);
    void Quad(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d, engine::Color colour);
    /// A fan of 32 triangles; a soft one fades to transparent at its rim.
    void Ellipse(engine::Vec2 centre, engine::Vec2 radius, engine::Color colour, float angle = 0, bool soft = true);
    /// Two soft ellipses, the inner half as large and brighter.
    void Halo(engine::Vec2 centre, engine::Vec2 radius, engine::Color colour);
    void Line(engine::Vec2 a, engine::Vec2 b, float width, engine::Color colour);
    /// 20 lines along a quadratic curve, thin at both ends and more opaque toward the end.
    void Ribbon(engine::Vec2 start, engine::Vec2 control, engine::Vec2 end, float width, engine::Color colour);
    /// 48 lines around an ellipse turned by `angle`, from `from` to `to` degrees, wobbling by `irregularity`.
    void Arc(engine::Vec2 centre, engine::Vec2 radius, float angle, float from, float to, float width,
             engine::Color colour, float irregularity);
    void Feather(engine::Vec2 root, engine::Vec2 tip, float width, engine::Color body, engine::Color edge);
    /// A jagged three-layer line of 9 segments; the same seed gives the same zigzag.
    void Bolt(engine::Vec2 start, engine::Vec2 end, float width, float alpha, float seed);
    /// Uploads the lists; the renderer shows only when something was drawn.
    void End();
    void Hide();
    void Release();

    engine::MeshRenderer* Renderer() const { return renderer_.Get(); }
    engine::SceneObject* Object() const;
    const std::shared_ptr<engine::Mesh>& GetMesh() const { return mesh_; }
    const std::vector<engine::Vec3>& Vertices() const { return vertices_; }
    const std::vector<engine::Color>& Colors() const { return colors_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }

   private:
    engine::Ref<engine::MeshRenderer> renderer_;
    std::shared_ptr<engine::Mesh> mesh_;
    std::vector<engine::Vec3> vertices_;
    std::vector<engine::Color> colors_;
    std::vector<engine::Color32> colors32_;  // what End gives the mesh
    std::vector<engine::Vec2> uv_;
    std::vector<uint32_t> indices_;
  };

  struct Mote {
    engine::Vec2 Point, Velocity;
    float Age = 0, Life = 0, Size = 0, Spin = 0, Angle = 0;
    engine::Color Color;
    bool Active = false, Soft = false;
  };
  /// Kinds: 0 thunder impact, 1 bite impact, 2 take-off, 3 landing, 4 winged beast's release, 5 hound's release.
  struct Pulse {
    engine::Vec2 Point, Direction{1, 0};
    float Age = 0, Life = 0, Size = 0, Seed = 0;
    int Kind = 0;
    bool Active = false;
  };
  struct Echo {
    engine::Ref<engine::SortingGroup> Group;
    std::vector<engine::Ref<engine::SpriteRenderer>> Pieces;
    float Age = 0;
    bool Active = false;
  };
  /// A beast's shown position and its ink history (newest first).
  struct Trail {
    std::array<engine::Vec2, TrailLength> Points{};
    engine::Vec2 Point, Direction{1, 0};
    float Progress = 0, SampleClock = 0, Fade = 0;
    int Count = 0;
    bool Visible = false;
  };

  explicit VeduvezTolvarVisuals(VeduvezBody* owner);
  ~VeduvezTolvarVisuals();
  VeduvezTolvarVisuals(const VeduvezTolvarVisuals&) = delete;
  VeduvezTolvarVisuals& operator=(const VeduvezTolvarVisuals&) = delete;

  // Events from the attack.
  void Cast(engine::Vec2 floor, engine::Vec2 hands, engine::Vec2 birdPoint, float sign, int stage, float progress);
  void HideCast() { casting_ = false; }
  void Summon(bool isHound, engine::Vec2 point, engine::Vec2 direction, float progress);
  void HideSummon(bool isHound);
  void Takeoff(engine::Vec2 point, float sign);
  void Land(engine::Vec2 point, float sign);
  void ReleaseBird(engine::Vec2 point, engine::Vec2 direction);
  void ReleaseHound(engine::Vec2 point, float sign);
  void Impact(engine::Vec2 point, engine::Vec2 direction, bool thunder);
  void Dissolve(engine::Vec2 point, engine::Vec2 direction, bool isHound);
  void Afterimage();
  void Tick(float dt);
  void Clear();
  void Release();

  // The shared small functions of the drawing.
  static engine::Color Tint(engine::Color colour, float alpha);
  static engine::Vec2 Rotate(engine::Vec2 v, float degrees);
  static engine::Vec2 Axis(float radians);
  static float Angle(engine::Vec2 v);
  static float Noise(float v);

  // Read by tests.
  bool Built() const { return root_.Get() != nullptr; }
  engine::SceneObject* Root() const { return root_.Get(); }
  Canvas* Back() const { return back_.get(); }
  Canvas* Front() const { return front_.get(); }
  Canvas* BirdMesh() const { return birdMesh_.get(); }
  Canvas* HoundMesh() const { return houndMesh_.get(); }
  bool Casting() const { return casting_; }
  bool Animating() const { return animating_; }
  float GroundFade() const { return groundFade_; }
  float Clock() const { return clock_; }
  int Sequence() const { return sequence_; }
  int MoteCursor() const { return motes_.Cursor(); }
  int PulseCursor() const { return pulses_.Cursor(); }
  int EchoCursor() const { return echoes_.Cursor(); }
  int ActiveMotes() const;
  int ActivePulses() const;
  int ActiveEchoes() const;
  const Mote* MoteAt(int i) const { return motes_.Find(i); }
  const Pulse* PulseAt(int i) const { return pulses_.Find(i); }
  const Echo* EchoAt(int i) const { return echoes_.Find(i); }
  const Trail& BirdTrail() const { return birdTrail_; }
  const Trail& HoundTrail() const { return houndTrail_; }
  /// The sorting order of the owner's group, or 10 without one.
  int OwnerOrder() const;

  // The drawing routines Tick runs, public so that a test can draw one alone.
  void DrawPool(Canvas& canvas, engine::Vec2 centre, float radius, float alpha);
  void DrawCast(float dt);
  void DrawPulse(const Pulse& p);
  void TickTrail(Trail& trail, bool isHound, float dt);
  static void PoseBeast(Canvas& canvas, engine::Vec2 point, engine::Vec2 direction, float scale, float nose);
  void DrawBird(engine::Vec2 point, engine::Vec2 direction, float progress, float reveal, bool diving);
  void BirdWing(float side, float spread, float fold, float opacity);
  void DrawHound(engine::Vec2 point, engine::Vec2 direction, float progress);
  void HoundLeg(engine::Vec2 root, float phase, bool front, bool near, float opacity);
  /// Sets the animation clock (tests draw a figure at a chosen moment).
  void SetClock(float clock) { clock_ = clock; }

 private:
  void Prepare();
  float Draw() { return Noise(static_cast<float>(++sequence_)); }
  void Emit(engine::Vec2 point, engine::Vec2 velocity, float size, float life, engine::Color colour, bool soft);
  void AddPulse(engine::Vec2 point, engine::Vec2 direction, int kind, float size, float life);
  void TickMotes(float dt, bool& alive);
  void TickEchoes(float dt, bool& alive);
  /// The echo's object and sorting group under the root, on the layer; its pieces come with its first capture.
  void MakeEcho(Echo& echo, int layer);
  static void EmptyTrail(Trail& trail);
  engine::Vec2 PiecePoint(int index) const;

  engine::Ref<VeduvezBody> owner_;
  engine::Ref<engine::SpriteRenderer> reference_;
  engine::Ref<engine::SortingGroup> ownerGroup_;
  VeduvezSpritePool<Mote> motes_{MoteLimit};
  VeduvezSpritePool<Pulse> pulses_{PulseLimit};
  VeduvezSpritePool<Echo> echoes_{EchoLimit};
  Trail birdTrail_, houndTrail_;
  std::unique_ptr<Canvas> back_, front_, birdMesh_, houndMesh_;
  engine::Ref<engine::SceneObject> root_;
  std::shared_ptr<engine::Material> material_;

  engine::Vec2 ground_, seal_, roost_;
  float clock_ = 0, facing_ = 1, castProgress_ = 0, groundFade_ = 0, dustClock_ = 0;
  int castStage_ = 0, sequence_ = 0;
  bool casting_ = false, animating_ = false;
};
