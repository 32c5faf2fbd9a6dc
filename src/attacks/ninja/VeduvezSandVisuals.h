/*
 * Holds the state and the scene handles for three effects that run side by side, each with its own
 * active flag: sand control, a mist and a ground wave. The attack drives them from outside with
 * points, axes and heights, and passes elapsed time separately through Tick. Because the show
 * calls carry no time step, ages and clocks live in members between calls. Short-lived pieces go
 * into fixed-size pools, while the lasting ribbons, sprites and wave mesh have one named handle
 * each. A mist goes through release, show and end calls, and a wave through begin, show and end.
 */
#pragma once
// Everything the sand fighter's attack shows: the stream from the gourd to the
// palms, the palm vortices and the airborne aura, take-off and landing bursts,
// golden afterimages, the rolling sand mist with its trail, impact rings and
// streaks, and the ground wave (a terrain-following strip mesh with its ridge,
// curling crest, guiding current and emissions). A plain object owned by the
// attack: fixed ring pools, a running counter hashed for every variation, no
// random generator, so the same calls always draw the same shapes.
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
// These types appear below only behind pointers, Ref or shared_ptr, so forward declarations are
// enough and their headers stay out of every includer.
class LineRenderer;
class Material;
class Mesh;
class MeshRenderer;
class SceneObject;
class Sprite;
class SpriteRenderer;
class Texture;
}  // namespace engine
class VeduvezBody;

/// The sand attack's effect object; world units, seconds of scaled game time.
class VeduvezSandVisuals {
 public:
  // Columns counts the cells along the wave, but Rows counts vertices across it. That gives 72 by
  // 9 cells, or 648 quads.
  static constexpr int Columns = 72, Rows = 10, RibbonNodes = 56, StreakNodes = 6;
  // These limits cap what can be on screen at once. The 321st live grain has to take a slot that
  // is already in use. With every slot filled there are 464 motes, 36 pulse sprites (three each)
  // and 144 streak lines (two each).
  static constexpr int GrainLimit = 320, DustLimit = 144, PulseLimit = 12, StreakLimit = 72, GhostLimit = 5;
  static constexpr int TrailLimit = 64, MistHistoryLimit = 56;
  // One more vertex column than there are cells closes the far edge: 73 * 10 = 730, so indices run
  // from 0 to 729.
  static constexpr int VertexCount = (Columns + 1) * Rows;

  // Ordered from dark to light, with no channel falling from one shade to the next: red goes 0.16,
  // 0.34, 0.82, 0.98, 1, 1. Alpha is 1 in all six, so any fading has to be applied to a copy.
  static constexpr engine::Color Deep{0.16f, 0.085f, 0.055f, 1}, Shade{0.34f, 0.18f, 0.095f, 1},
      Sand{0.82f, 0.55f, 0.25f, 1}, Gold{0.98f, 0.72f, 0.36f, 1}, Light{1.0f, 0.88f, 0.61f, 1},
      Hot{1.0f, 0.97f, 0.82f, 1};

  // One slot type serves both the grain and the dust pool, with Dust telling them apart. An unused
  // slot has Life 0, so Age divided by Life means something only after an emission has set it.
  struct Mote {
    engine::Ref<engine::SpriteRenderer> Renderer;
    engine::Vec2 Point, Velocity;
    float Age = 0, Life = 0, Size = 0, Rotation = 0, Spin = 0;
    engine::Color Color;
    bool Dust = false, Active = false;
  };
  struct Pulse {
    engine::Ref<engine::SpriteRenderer> Ring, Flare, Core;
    engine::Vec2 Point;
    // Emission takes an axis vector, but the slot has room only for an angle, so the axis itself
    // cannot be read back later.
    float Age = 0, Life = 0, Size = 0, Angle = 0;
    bool Ground = false, Active = false;
  };
  struct SandStreak {
    engine::Ref<engine::LineRenderer> Shadow, Core;
    // Each streak keeps its own node buffer, six points making five segments, so drawing one does
    // not disturb another.
    std::array<engine::Vec3, StreakNodes> Points;
    engine::Vec2 From, To, Velocity;
    float Age = 0, Life = 0, Width = 0, Seed = 0;
    bool Active = false;
  };
  struct Ghost {
    // A vector rather than fixed handles, since the number of sprites to copy is not a constant
    // here.
    std::vector<engine::Ref<engine::SpriteRenderer>> Renderers;
    float Age = 0, Life = 0;
    bool Active = false;
  };

  explicit VeduvezSandVisuals(engine::SpriteRenderer* reference);
  ~VeduvezSandVisuals();
  // Copying is ruled out because two objects would otherwise hold handles to the same scene
  // pieces.
  VeduvezSandVisuals(const VeduvezSandVisuals&) = delete;
  VeduvezSandVisuals& operator=(const VeduvezSandVisuals&) = delete;

  void ShowControl(engine::Vec2 source, engine::Vec2 hand, engine::Vec2 farHand, engine::Vec2 chest, float sign,
                   float charge);
  void HideControl();
  void Takeoff(engine::Vec2 point, float sign);
  void Land(engine::Vec2 point, float sign);
  void Afterimage(const VeduvezBody* body);
  void ReleaseMist(engine::Vec2 point, engine::Vec2 axis);
  void ShowMist(engine::Vec2 point, engine::Vec2 axis);
  void EndMist(engine::Vec2 point, engine::Vec2 axis, bool impact);
  void BeginWave(engine::Vec2 point, float initialHeight, float sign);
  // Takes no facing, unlike BeginWave, so the direction must already have been set when the wave
  // began.
  void ShowWave(engine::Vec2 point, float newHeight);
  void EndWave(engine::Vec2 point, bool impact);
  void HideWave();
  float GroundHeight(float x) const;
  float WaveLength() const;
  void Tick(float dt);
  void Clear();
  void Dissolve();
  void Release();

  // Read by tests.
  bool Built() const { return root_.Get() != nullptr; }
  bool Controlling() const { return controlling_; }
  bool MistActive() const { return mistActive_; }
  bool WaveActive() const { return waveActive_; }
  int Generation() const { return generation_; }
  int GrainCursor() const { return grains_.Cursor(); }
  int DustCursor() const { return dust_.Cursor(); }
  int PulseCursor() const { return pulses_.Cursor(); }
  int StreakCursor() const { return streaks_.Cursor(); }
  int GhostCursor() const { return ghosts_.Cursor(); }
  int MistHistoryCount() const { return mistHistoryCount_; }
  float MistTrailFade() const { return mistTrailFade_; }
  float Clock() const { return clock_; }
  float Height() const { return height_; }
  int ActiveMotes(bool dust) const;
  int ActivePulses() const;
  int ActiveStreaks() const;
  const Mote* Grain(int i) const { return grains_.Find(i); }
  const Mote* DustMote(int i) const { return dust_.Find(i); }
  const Pulse* PulseAt(int i) const { return pulses_.Find(i); }
  const SandStreak* StreakAt(int i) const { return streaks_.Find(i); }
  const Ghost* GhostAt(int i) const { return ghosts_.Find(i); }
  // Returns the live buffer, not a snapshot. Copy it to compare two moments of the wave.
  const std::vector<engine::Vec3>& WaveVertices() const { return vertices_; }
  const std::vector<engine::Color32>& WaveColors() const { return colors_; }
  engine::MeshRenderer* WaveRenderer() const { return waveRenderer_.Get(); }
  engine::SceneObject* Root() const { return root_.Get(); }
  engine::LineRenderer* GourdRibbon() const { return gourdRibbon_.Get(); }
  engine::SpriteRenderer* MistCloud() const { return mistCloud_.Get(); }

  /// This effect's shares of the four sand sprites and the wave grains, painted once for every sand fighter.
  struct Art {
    Art();
    ~Art();
    std::shared_ptr<engine::Sprite> grain, dust, ring, glow, wave;
    // The picture comes back by value and its dimension through size, which the call overwrites.
    static std::vector<engine::Color32> Pixels(int kind, int& size);  ///< 0 grain, 1 dust, 2 ring, 3 glow
    static std::vector<engine::Color32> WavePixels();
  };
  /// Art's pictures: grain, dust, ring, glow, wave.
  static std::vector<attack_fx::ArtPiece> ArtPieces();

 private:
  // Not const: each call moves the sequence on. Adding, dropping or reordering a call changes
  // every variation drawn after it.
  float Next();
  void Prepare();
  void CreateWaveMesh();
  void Emit(engine::Vec2 point, engine::Vec2 velocity, float size, float life, bool isDust, engine::Color color);
  void EmitPulse(engine::Vec2 point, float size, float life, engine::Vec2 axis, bool ground);
  void EmitStreak(engine::Vec2 from, engine::Vec2 to, float life, float width, engine::Vec2 velocity);
  void Burst(engine::Vec2 point, engine::Vec2 axis, float power);
  void Shock(engine::Vec2 point, float size);
  // Takes the pool as a parameter so that grains and dust share one update.
  void TickMotes(VeduvezSpritePool<Mote>& pool, float dt);
  void DrawPulse(Pulse& p);
  void DrawStreak(SandStreak& s, float fade);
  // No points are passed in, so the node positions must be in the object's state before the call.
  void DrawRibbon(const engine::Ref<engine::LineRenderer>& line, float width, engine::Color start, engine::Color end);
  void DrawControl();
  // The renderers are passed in so that the same drawing serves both hands, once with the palm
  // handles and once with the far ones.
  void DrawPalm(engine::Vec2 at, float scale, float alpha, const engine::Ref<engine::LineRenderer>& orbit,
                const engine::Ref<engine::LineRenderer>& fine, const engine::Ref<engine::SpriteRenderer>& shadow,
                const engine::Ref<engine::SpriteRenderer>& cloud, const engine::Ref<engine::SpriteRenderer>& core,
                const engine::Ref<engine::SpriteRenderer>& flare);
  void DrawBodyAura(float alpha);
  void DrawGuide();
  void EmitControl();
  void DrawMist();
  void DrawMistTrail(float fade);
  // Hiding the front is separate from hiding the trail, so the trail can stay visible and fade
  // after the front has gone.
  void HideMistFront();
  void HideTrail();
  void DrawWave();
  void EmitWave();
  void Record(engine::Vec2 point);
  // This and StreamPoint are const, so sampling a shape any number of times leaves the effect
  // unchanged.
  float WaveTop(float u) const;
  engine::Vec2 StreamPoint(float t) const;
  engine::SpriteRenderer* MakeSprite(const std::string& name, const std::shared_ptr<engine::Sprite>& sprite, int order);
  engine::LineRenderer* MakeLine(const std::string& name, int nodes, int order);

  engine::Ref<engine::SpriteRenderer> reference_;
  std::unique_ptr<Art> art_;
  VeduvezSpritePool<Mote> grains_{GrainLimit}, dust_{DustLimit};
  VeduvezSpritePool<Pulse> pulses_{PulseLimit};
  VeduvezSpritePool<SandStreak> streaks_{StreakLimit};
  VeduvezSpritePool<Ghost> ghosts_{GhostLimit};
  std::array<engine::Vec3, RibbonNodes> ribbonPoints_{};
  // Has a count but no cursor, unlike the ground trail below, so the order of the points rests on
  // their place in the array.
  std::array<engine::Vec2, MistHistoryLimit> mistHistory_{};
  int mistHistoryCount_ = 0;
  std::array<engine::Vec2, TrailLimit> groundTrail_{};
  // The cursor marks a position and the count says how many entries are filled. Until 64 points
  // are recorded, the rest are still zero and must not be read as ground.
  int groundCursor_ = 0, groundCount_ = 0;
  std::vector<engine::Vec3> vertices_;
  std::vector<engine::Vec2> waveUV_;
  std::vector<engine::Color32> colors_;

  engine::Ref<engine::SceneObject> root_;
  std::shared_ptr<engine::Material> material_, waveMaterial_;
  std::shared_ptr<engine::Mesh> waveMesh_;
  engine::Ref<engine::MeshRenderer> waveRenderer_;
  engine::Ref<engine::SpriteRenderer> palmShadow_, palmCloud_, palmCore_, palmFlare_, farShadow_, farCloud_, farCore_,
      farFlare_, bodyShadow_, bodyCloud_, bodyRing_, mistShadow_, mistCloud_, mistCore_, mistFlare_;
  engine::Ref<engine::LineRenderer> gourdShadow_, gourdRibbon_, gourdHighlight_, feedRibbon_, feedHighlight_,
      backRidge_, crestShadow_, crest_, crestLight_, palmOrbit_, palmOrbitFine_, farOrbit_, farOrbitFine_,
      bodyOrbitWide_, bodyOrbitHigh_, bodyOrbitFine_, mistTrailShadow_, mistTrail_, mistTrailLight_;

  // The mist axis starts as a unit vector, not zero, so it gives a valid direction before any mist
  // is released.
  engine::Vec2 gourd_, palm_, farPalm_, bodyPoint_, mist_, mistAxis_{1, 0}, wave_, waveStart_;
  // The wave keeps a facing of its own, so a fighter who turns does not flip a wave already under
  // way. Both start at 1, since a sign of 0 would collapse anything multiplied by it.
  float clock_ = 0, emissionClock_ = 0, strength_ = 0, facing_ = 1, waveFacing_ = 1, height_ = 0,
        mistTrailFade_ = 0;
  int generation_ = 0;
  bool controlling_ = false, mistActive_ = false, waveActive_ = false;
};
