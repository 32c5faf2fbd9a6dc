/*
 * Holds the render handles and timed state behind one attack's effects, and declares the calls
 * that feed and age them. The attack pushes positions, directions and strengths in through calls
 * such as ShowWeapon, ReleaseSlash and Impact, while Tick receives the elapsed time. Two kinds of
 * state sit side by side: lasting pieces such as the spear, its trail and the cuts, which are
 * shown or hidden, and pooled pieces that each carry an Active flag. The const accessors read that
 * same state without changing it.
 */
#pragma once
// The blade volley and dive's effects: the conjured inverted spear in the near
// hand with its shimmer and trail, the pressure halo and orbit lines of the
// aerial volley, full-body echoes, the flying cut crescents with their wakes,
// close weapon arcs, impact rings and flares, shard and dust motes, and scar
// lines. Five sprites painted per instance; every short-lived element lives in
// a fixed ring.
#include <array>
#include <memory>
#include <vector>

#include "attacks/VeduvezAttackEffects.h"
#include "common/PixelLandscape.h"
#include "effects/VeduvezSpritePool.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
// Forward declarations are enough because these types appear below only through pointers,
// references, shared_ptr and Ref; a member held by value would need the full definition included
// here.
class AnimationCurve;
class Material;
class SceneObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class VeduvezBody;

/// Plain object owned by VeduvezVessikAttack; world units, seconds, degrees.
class VeduvezVessikVisuals {
 public:
  // The limits become the pool sizes at construction, and Cuts and TrailNodes size the member
  // arrays. Raising one costs more than one renderer per slot: a Pulse holds four, so 12 pulses
  // refer to up to 48.
  static constexpr int Cuts = 3, CurveNodes = 21, TrailNodes = 18, OrbitNodes = 32, ParticleLimit = 128,
                       PulseLimit = 12, GhostLimit = 6, MarkLimit = 40, SwingLimit = 10;

  using Particle = attack_fx::Mote;
  struct Pulse {
    engine::Ref<engine::SpriteRenderer> Ring, Echo, Flare, Core;
    engine::Vec2 Point;
    engine::Color Color;
    // Life is zero until the slot is first filled, so check Active before dividing Age by Life; an
    // unused slot would give 0 / 0.
    float Age = 0, Life = 0, Size = 0, Angle = 0;
    bool Active = false;
  };
  struct Ghost {
    std::vector<engine::Ref<engine::SpriteRenderer>> Pieces;
    float Age = 0, Life = 0;
    bool Active = false;
  };
  using Mark = attack_fx::Mark;
  using Swing = attack_fx::Swing;

  explicit VeduvezVessikVisuals(VeduvezBody& owner);
  ~VeduvezVessikVisuals();

  void ShowWeapon(engine::Vec2 grip, engine::Vec2 tip, float strength);
  void ShowAerial(engine::Vec2 chest, float strength, float facing);
  void HideAerial();
  void ShowBodyMotion(bool active, float dt);
  void Takeoff(engine::Vec2 point);
  void Land(engine::Vec2 point);
  // The index names one of the Cuts slots, 0 to 2, and the same number must be passed to ShowCut,
  // HideCut and CutVisible to reach that cut.
  void ReleaseSlash(int index, engine::Vec2 grip, engine::Vec2 tip, engine::Vec2 direction, float facing);
  void ShowCut(int index, engine::Vec2 point, engine::Vec2 direction);
  void HideCut(int index);
  void BeginDive(engine::Vec2 point, engine::Vec2 direction);
  void Impact(engine::Vec2 point, engine::Vec2 direction, bool final);
  /// The attack's controlled part is over: spear, aerial effect and cuts hidden; what was emitted finishes.
  void HideControl();
  // Apart from ShowBodyMotion, this is the only public call given elapsed time, so it has to keep
  // running after HideControl for the remaining effects to age and end.
  void Tick(float dt);
  void Clear();
  void Release();

  /// The painted sprite kind (0 glow, 1 ring, 2 flare, 3 shard: 64 x 64; 4 spear: 32 x 128).
  static std::vector<Pixel> Paint(int kind);
  /// The shared pictures, in the order of their kinds.
  static std::vector<attack_fx::ArtPiece> ArtPieces();
  static float Noise(float value);
  static const engine::AnimationCurve& Taper();

  // Read by tests.
  bool Prepared() const { return root_.Get() != nullptr; }
  bool WeaponVisible() const { return weaponVisible_; }
  bool AerialVisible() const { return aerialVisible_; }
  int WeaponCount() const { return weaponCount_; }
  engine::SpriteRenderer* Spear() const { return blade_.Get(); }
  engine::SpriteRenderer* Shimmer() const { return bladeHalo_.Get(); }
  engine::SpriteRenderer* AerialHalo() const { return aerialHalo_.Get(); }
  const attack_fx::Stroke& WeaponTrail() const { return weaponTrail_; }
  // Index 0 gives the first stroke; any other value, even a negative one, gives the second.
  const attack_fx::Stroke& Orbit(int i) const { return i == 0 ? aerialStrokeA_ : aerialStrokeB_; }
  // Two strokes are stored per cut, so this takes 0 to 5, while CutWake takes 0 to 2. The array
  // access does not check the range.
  const attack_fx::Stroke& CutBlade(int i) const { return cutBlades_[static_cast<size_t>(i)]; }
  const attack_fx::Stroke& CutWake(int i) const { return cutWakes_[static_cast<size_t>(i)]; }
  bool CutVisible(int index) const { return cuts_.Shown(index); }
  int Generation() const { return generation_; }
  int ActiveParticles() const { return particles_.Count([](const Particle& p) { return p.Active; }); }
  int ActivePulses() const { return pulses_.Count([](const Pulse& p) { return p.Active; }); }
  int ActiveGhosts() const { return ghosts_.Count([](const Ghost& g) { return g.Active; }); }
  int ActiveMarks() const { return marks_.Count([](const Mark& m) { return m.Active; }); }
  int ActiveSwings() const { return swings_.Count([](const Swing& s) { return s.Active; }); }
  int ParticleCursor() const { return particles_.Cursor(); }
  int MarkCursor() const { return marks_.Cursor(); }
  int SwingCursor() const { return swings_.Cursor(); }
  // Gives a pointer to the pooled entry, not a copy; once the slot is reused, the same pointer
  // describes a newer particle.
  const Particle* ParticleAt(int slot) const { return particles_.Find(slot); }
  const Mark* MarkAt(int slot) const { return marks_.Find(slot); }
  const Ghost* GhostAt(int slot) const { return ghosts_.Find(slot); }
  float Clock() const { return clock_; }

 private:
  void Prepare();
  engine::SpriteRenderer* MakeRenderer(const std::string& name, const std::shared_ptr<engine::Sprite>& sprite, int order);
  attack_fx::Stroke MakeStroke(const std::string& name, int order);
  static void DrawSprite(engine::SpriteRenderer* renderer, engine::Vec2 point, engine::Vec2 size, float angle,
                         engine::Color colour, int order);
  static void StyleCurve(const attack_fx::Stroke& stroke, int nodes, float width, float alpha);
  static void DrawSegment(const attack_fx::Stroke& stroke, engine::Vec2 start, engine::Vec2 middle, engine::Vec2 end,
                          float width, float alpha);
  void Emit(const std::shared_ptr<engine::Sprite>& sprite, engine::Vec2 point, engine::Vec2 velocity, engine::Vec2 size,
            engine::Color colour, float life, float growth, float rotation, float spin, float gravity, float drag);
  void EmitPulse(engine::Vec2 point, float size, float life, float angle, engine::Color colour);
  void AddMark(engine::Vec2 point, engine::Vec2 axis, engine::Vec2 velocity, float life, float width);
  void AddSwing(engine::Vec2 point, engine::Vec2 direction, float facing, bool reverse, float radius);
  void CaptureEcho();
  // The counter is raised before use, so the first call after construction samples Noise(1) and
  // the next Noise(2). The values therefore depend on call order: one extra call shifts the input
  // of all later ones. Above 16,777,216 a float can no longer tell neighbouring counts apart, so
  // inputs begin to repeat.
  float NextNoise() { return Noise(static_cast<float>(++generation_)); }
  static void DrawPulse(Pulse& p);
  static void DrawParticle(Particle& p);
  void HideWeapon();
  void HidePulse(Pulse& p);
  void DrawWeapon();
  void DrawAerial();
  void DrawCut(int index, engine::Vec2 point, engine::Vec2 d);
  void DrawCrescent(const attack_fx::Stroke& stroke, engine::Vec2 p, engine::Vec2 d, engine::Vec2 n, float lean,
                    float width) const;

  engine::Ref<VeduvezBody> owner_;
  engine::Ref<engine::SpriteRenderer> reference_;
  engine::Ref<engine::SceneObject> root_;
  // The material and sprites are kept alive by shared ownership, whereas the Ref handles are
  // resolved through Get(), which can give null, as Prepared tests.
  std::shared_ptr<engine::Material> lineMaterial_;
  std::shared_ptr<engine::Sprite> glowSprite_, ringSprite_, flareSprite_, shardSprite_, bladeSprite_;
  engine::Ref<engine::SpriteRenderer> blade_, bladeHalo_, aerialHalo_, aerialRing_;
  attack_fx::Stroke weaponTrail_, aerialStrokeA_, aerialStrokeB_;
  std::array<attack_fx::Stroke, 2 * Cuts> cutBlades_;
  std::array<attack_fx::Stroke, Cuts> cutWakes_;
  attack_fx::StepTrack<Cuts> cuts_;
  VeduvezSpritePool<Particle> particles_{ParticleLimit};
  VeduvezSpritePool<Pulse> pulses_{PulseLimit};
  VeduvezSpritePool<Ghost> ghosts_{GhostLimit};
  VeduvezSpritePool<Mark> marks_{MarkLimit};
  VeduvezSpritePool<Swing> swings_{SwingLimit};
  std::array<engine::Vec2, TrailNodes> weaponHistory_{};
  int weaponCount_ = 0;
  engine::Vec2 weaponGrip_{}, weaponTip_{}, aerialPoint_{};
  // Facing starts at 1 rather than 0, so it already names a side before the first ShowAerial.
  float weaponStrength_ = 0, aerialStrength_ = 0, aerialFacing_ = 1;
  bool weaponVisible_ = false, aerialVisible_ = false;
  int layer_ = 0, generation_ = 0;
  float clock_ = 0, nextEcho_ = 0;
};
