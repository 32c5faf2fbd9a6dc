#pragma once
// Everything the leg attack shows: a blazing foot with flame mantles and
// spinning coronas, a heat glow on the body, layered flame wakes behind the
// kicking foot, helical fire currents, pressure fronts at the take-off, the top
// of the flip, the start of the dash and every strike, golden afterimages of
// the whole body, and three particle streams (white-hot streaks, fire petals,
// heat smoke). A plain object owned by the attack; its seven pictures are
// painted in code, and everything short-lived lives in fixed rings.
#include <array>
#include <memory>
#include <vector>

#include "common/PixelLandscape.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/AnimationCurve.h"

namespace attack_fx {
struct ArtPiece;
}  // namespace attack_fx
namespace engine {
class LineRenderer;
class Material;
class ParticleSystem;
class SceneObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class VeduvezBody;

/// The leg attack's effect object; world units, seconds of scaled game time, degrees.
class VeduvezVeddrinVisuals {
 public:
  enum class Stage { Charge = 0, Rise = 1, Aerial = 2, Dash = 3, Spin = 4 };
  static constexpr int TrailNodes = 32, OrbitNodes = 49, PulseCount = 10, GhostCount = 4, ArtSize = 128;
  static constexpr engine::Color WhiteHot{1, 0.98f, 0.82f, 1}, Gold{1, 0.72f, 0.12f, 1}, Orange{1, 0.28f, 0.025f, 1},
      Red{0.82f, 0.035f, 0.008f, 1}, Smoke{0.19f, 0.075f, 0.045f, 0.32f};

  /// One pressure front.
  struct Pulse {
    engine::Ref<engine::SpriteRenderer> Outer, Inner, Glow, Flare, Core, Crescent;
    engine::Vec2 Point;
    engine::Color Tint;
    float Age = 0, Life = 0, Size = 0, Angle = 0;
    bool Ground = false, Active = false;
  };
  /// One afterimage: a renderer per piece of the fighter.
  struct Ghost {
    std::vector<engine::Ref<engine::SpriteRenderer>> Parts;
    float Age = 0, Life = 0;
    bool Active = false;
  };

  /// The width along every wake and current: keys (0, 0), (0.18, 0.55), (0.72, 1), (1, 0.16), flat at each.
  static const engine::AnimationCurve& TrailWidth();
  /// Picture `kind` 0..6 (glow, wavy ring, streak, smoke puff, flame tongue, star flare, crescent), 128 x 128.
  static std::vector<Pixel> ArtPixels(int kind);
  /// The shared pictures, in the order of their kinds.
  static std::vector<attack_fx::ArtPiece> ArtPieces();

  explicit VeduvezVeddrinVisuals(VeduvezBody& owner);
  ~VeduvezVeddrinVisuals();
  VeduvezVeddrinVisuals(const VeduvezVeddrinVisuals&) = delete;
  VeduvezVeddrinVisuals& operator=(const VeduvezVeddrinVisuals&) = delete;

  void Prepare();
  void ShowKick(Stage stage, engine::Vec2 lead, engine::Vec2 support, engine::Vec2 chest, engine::Vec2 axis,
                float charge);
  void Tick(float dt);
  void Launch(engine::Vec2 point, engine::Vec2 axis);
  void Apex(engine::Vec2 point, engine::Vec2 axis);
  void Dash(engine::Vec2 point, engine::Vec2 axis);
  void Impact(engine::Vec2 point, engine::Vec2 axis, bool person);
  void Spin(engine::Vec2 point, float facing);
  void Hide();
  void Clear();
  void Release();

  // Read by tests.
  bool Built() const { return root_.Get() != nullptr; }
  bool Showing() const { return showing_; }
  Stage CurrentStage() const { return stage_; }
  int HistoryCount() const { return historyCount_; }
  engine::Vec2 HistoryAt(int i) const { return history_[static_cast<size_t>(i)]; }
  int PulseCursor() const { return pulseCursor_; }
  const Pulse& PulseAt(int i) const { return pulses_[static_cast<size_t>(i)]; }
  int GhostCursor() const { return ghostCursor_; }
  const Ghost& GhostAt(int i) const { return ghosts_[static_cast<size_t>(i)]; }
  engine::SceneObject* Root() const { return root_.Get(); }
  engine::SpriteRenderer* FootGlow() const { return footGlow_.Get(); }
  engine::SpriteRenderer* BodyGlow() const { return bodyGlow_.Get(); }
  engine::SpriteRenderer* BodyRing() const { return bodyRing_.Get(); }
  engine::LineRenderer* Trail(int i) const { return trails_[static_cast<size_t>(i)].Get(); }
  engine::LineRenderer* Orbit(int i) const { return orbits_[static_cast<size_t>(i)].Get(); }
  engine::ParticleSystem* Sparks() const { return sparks_.Get(); }
  engine::ParticleSystem* Embers() const { return embers_.Get(); }
  engine::ParticleSystem* SmokeSystem() const { return smoke_.Get(); }
  const std::shared_ptr<engine::Sprite>& ArtSprite(int kind) const { return art_[static_cast<size_t>(kind)]; }

 private:
  engine::SpriteRenderer* MakeRenderer(const char* name, const std::shared_ptr<engine::Sprite>& sprite, int order);
  engine::LineRenderer* MakeLine(const std::string& name, int order, int nodes);
  engine::ParticleSystem* MakeParticles(const char* name, int index, int art, int limit, bool stretched, int order);
  void HidePulse(Pulse& pulse);
  void ClearParticles(engine::ParticleSystem* system);
  void RecordTrail(engine::Vec2 point);
  void EmitPulse(bool ground, engine::Vec2 point, float size, float life, float angle, engine::Color tint);
  void DrawPulse(Pulse& pulse);
  void Burst(engine::Vec2 point, engine::Vec2 axis, int count, float speed, float life, float minSize, float maxSize);
  void Emit(engine::ParticleSystem* system, engine::Vec2 point, engine::Vec2 velocity, float size, float life,
            engine::Color colour);
  void CaptureGhost();
  void DrawFoot();
  void DrawTrail();
  void DrawOrbits();
  void EmitContinuous(float dt);
  int SortingLayer() const;

  engine::Ref<VeduvezBody> owner_;
  engine::Ref<engine::SpriteRenderer> reference_;
  std::array<engine::Ref<engine::LineRenderer>, 4> trails_;
  std::array<engine::Ref<engine::LineRenderer>, 3> orbits_;
  std::array<Pulse, PulseCount> pulses_;
  std::array<Ghost, GhostCount> ghosts_;
  std::array<engine::Vec2, TrailNodes> history_{};
  std::array<engine::Vec3, TrailNodes> linePoints_{};
  std::array<engine::Vec3, OrbitNodes> orbitPoints_{};
  std::array<std::shared_ptr<engine::Sprite>, 7> art_;
  std::array<std::shared_ptr<engine::Material>, 3> particleMaterials_;

  engine::Ref<engine::SceneObject> root_;
  std::shared_ptr<engine::Material> lineMaterial_;
  engine::Ref<engine::ParticleSystem> sparks_, embers_, smoke_;
  engine::Ref<engine::SpriteRenderer> footGlow_, footCore_, flameOuter_, flameInner_, footRingA_, footRingB_, bodyGlow_,
      bodyRing_, supportGlow_;

  engine::Vec2 lead_, support_, chest_, direction_{1, 0};
  Stage stage_ = Stage::Charge;
  float strength_ = 0;
  bool showing_ = false;
  float clock_ = 0, emberClock_ = 0, sparkClock_ = 0, smokeClock_ = 0, ghostClock_ = 0;
  int historyCount_ = 0, pulseCursor_ = 0, ghostCursor_ = 0;
};
