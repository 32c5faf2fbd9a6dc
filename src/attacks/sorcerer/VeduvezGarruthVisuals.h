#pragma once
// The flying slash volley's effects: a crimson crescent spinning at each palm
// with a soft aura while the attack runs, dust and rings at the jump and the
// landing, pose echoes and hand trails in the air, hand sweeps and flashes at
// each release, the three flying blades with their wakes, and cut marks with
// sparks where a blade strikes. Three soft sprites painted per instance; all
// pools are fixed rings.
#include <array>
#include <memory>
#include <vector>

#include "attacks/VeduvezAttackEffects.h"
#include "common/PixelLandscape.h"
#include "effects/VeduvezSpritePool.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class SceneObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class VeduvezBody;

/// Plain object owned by VeduvezGarruthAttack; world units, seconds, degrees.
class VeduvezGarruthVisuals {
 public:
  static constexpr int Cuts = 3, ParticleLimit = 64, MarkLimit = 48, SwingLimit = 6, EchoLimit = 4, TrailPoints = 10;

  using Particle = attack_fx::Mote;
  struct Echo {
    std::vector<engine::Ref<engine::SpriteRenderer>> Pieces;
    float Age = 0;
    bool Active = false;
  };
  using Swing = attack_fx::Swing;
  using Mark = attack_fx::Mark;

  explicit VeduvezGarruthVisuals(VeduvezBody& owner);
  ~VeduvezGarruthVisuals();

  void ShowCharge(engine::Vec2 nearPalm, engine::Vec2 farPalm, float facing, float amount);
  void HideCharge();
  void GroundBurst(engine::Vec2 point, bool landing);
  void ReleaseSlash(int index, engine::Vec2 palm, engine::Vec2 direction, float facing);
  void ShowCut(int index, engine::Vec2 point, engine::Vec2 direction);
  void HideCut(int index);
  void Impact(engine::Vec2 point, engine::Vec2 direction, bool final);
  void ShowBodyMotion(bool active, float dt);
  void Tick(float dt);
  void Clear();
  void Release();

  /// The soft sprite's pixels: 0 glow, 1 ring, 2 flare (64 x 64, white, shape in alpha).
  static std::vector<Pixel> PaintSoft(int kind);
  /// The shared pictures, in the order of their kinds.
  static std::vector<attack_fx::ArtPiece> ArtPieces();
  static float Noise(float value);
  /// The width profile of every line.
  static const engine::AnimationCurve& Taper();

  // Read by tests.
  bool Prepared() const { return root_.Get() != nullptr; }
  bool CutVisible(int index) const { return cuts_.Shown(index); }
  const attack_fx::Stroke& Blade(int i) const { return blades_[static_cast<size_t>(i)]; }
  const attack_fx::Stroke& Wake(int i) const { return wakes_[static_cast<size_t>(i)]; }
  const attack_fx::Stroke& Focus(int i) const { return charge_[static_cast<size_t>(i)]; }
  const attack_fx::Stroke& HandTrail(int i) const { return handTrails_[static_cast<size_t>(i)]; }
  engine::SpriteRenderer* Aura(int i) const { return focus_[static_cast<size_t>(i)].Get(); }
  int HandCount(int i) const { return handCounts_[static_cast<size_t>(i)]; }
  int ActiveParticles() const { return particles_.Count([](const Particle& p) { return p.Active; }); }
  int ActiveMarks() const { return marks_.Count([](const Mark& m) { return m.Active; }); }
  int ActiveSwings() const { return swings_.Count([](const Swing& s) { return s.Active; }); }
  int ActiveEchoes() const { return echoes_.Count([](const Echo& e) { return e.Active; }); }
  int MarkCursor() const { return marks_.Cursor(); }
  const Mark* MarkAt(int slot) const { return marks_.Find(slot); }
  const Particle* ParticleAt(int slot) const { return particles_.Find(slot); }
  const Echo* EchoAt(int slot) const { return echoes_.Find(slot); }
  float Clock() const { return clock_; }

 private:
  void Prepare();
  void PrepareAtmosphere();
  attack_fx::Stroke MakeStroke(const std::string& name, int order);
  engine::SpriteRenderer* MakeSprite(const std::string& name, const std::shared_ptr<engine::Sprite>& sprite, int order);
  void StyleCurve(const attack_fx::Stroke& stroke, int nodes, float width, float alpha) const;
  void Draw(const attack_fx::Stroke& stroke, engine::Vec2 start, engine::Vec2 middle, engine::Vec2 end, float width,
            float alpha) const;
  void Emit(const std::shared_ptr<engine::Sprite>& sprite, engine::Vec2 point, engine::Vec2 velocity, engine::Vec2 size,
            engine::Color colour, float life, float growth, float rotation = 0, float spin = 0, float gravity = 0);
  void RenderParticle(Particle& p);
  void CaptureEcho();
  void AddSwing(engine::Vec2 point, engine::Vec2 direction, float facing, bool reverse, float radius);
  void AddMark(engine::Vec2 point, engine::Vec2 axis, engine::Vec2 velocity, float life, float width);
  void ContactBurst(engine::Vec2 point, engine::Vec2 direction, bool final);
  void RenderCut(int index, engine::Vec2 point, engine::Vec2 direction);
  void DrawBlade(const attack_fx::Stroke& stroke, engine::Vec2 point, engine::Vec2 d, engine::Vec2 n, float lean,
                 float width) const;
  void TickAtmosphere(float dt);
  void ClearAtmosphere();

  engine::Ref<VeduvezBody> owner_;
  engine::Ref<engine::SpriteRenderer> reference_;
  engine::Ref<engine::SceneObject> root_;
  std::shared_ptr<engine::Material> material_;
  std::shared_ptr<engine::Sprite> glowSprite_, ringSprite_, flareSprite_;
  std::array<engine::Ref<engine::SpriteRenderer>, 2> focus_;
  std::array<attack_fx::Stroke, 2> charge_;
  std::array<attack_fx::Stroke, 2 * Cuts> blades_;
  std::array<attack_fx::Stroke, Cuts> wakes_;
  attack_fx::StepTrack<Cuts> cuts_;
  VeduvezSpritePool<Particle> particles_{ParticleLimit};
  VeduvezSpritePool<Echo> echoes_{EchoLimit};
  VeduvezSpritePool<Swing> swings_{SwingLimit};
  VeduvezSpritePool<Mark> marks_{MarkLimit};
  std::array<attack_fx::Stroke, 2> handTrails_;
  std::array<std::array<engine::Vec2, TrailPoints>, 2> handHistory_{};
  std::array<int, 2> handCounts_{};
  int layer_ = 0;
  float clock_ = 0, nextEcho_ = 0;
};
