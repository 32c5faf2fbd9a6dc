#pragma once
// Everything the spirit summon shows: the ground seal and the vortex behind
// the caster while it gathers, the aura and orbit ribbons while it rises and
// casts, the summoned spirit's head with mask, eyes and jaws while it flies and
// bites, ink wisps, smoke, sparks and embers, pressure rings, flashes and
// after-images of the caster. A plain object owned by the attack, built on the
// first showing call under one free root and kept in fixed ring pools; every
// variation comes from the hash of one running emission counter, so the same
// calls draw the same pictures on every run.
#include <array>
#include <memory>
#include <vector>

#include "attacks/VeduvezAttackEffects.h"
#include "common/PixelLandscape.h"
#include "effects/VeduvezSpritePool.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class LineRenderer;
class Material;
class ParticleSystem;
class SceneObject;
class SortingGroup;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class VeduvezBody;

/// The spirit summon's effect object; world units, seconds of scaled frame time, degrees.
class VeduvezOmbrelVisuals {
 public:
  static constexpr int RibbonNodes = 48, TrailNodes = 40, ParticleLimit = 192, PulseLimit = 16, FlashLimit = 8,
                       EchoLimit = 7;
  static constexpr float TrailLife = 0.42f;
  static constexpr engine::Color Ink{0.05f, 0.06f, 0.09f, 1}, Curse{0.16f, 0.84f, 0.76f, 1},
      Ghost{0.92f, 0.97f, 0.93f, 1}, Deep{0.05f, 0.34f, 0.31f, 1}, Pale{0.67f, 0.95f, 0.9f, 1};

  enum class Kind { Orb = 0, Spiral = 1, Glow = 2, Ring = 3, Shard = 4, Jaw = 5, Ray = 6, Rune = 7, Smoke = 8 };
  static constexpr int KindCount = 9;

  using Particle = attack_fx::Wisp;
  struct Pulse {
    engine::Ref<engine::SpriteRenderer> Ring, Echo, Glow, Flare, Ray, Column;
    engine::Vec2 Point;
    float Age = 0, Life = 0, Size = 0, Angle = 0;
    engine::Color Tint;
    bool Active = false;
  };
  struct Flash {
    engine::Ref<engine::SpriteRenderer> Renderer;
    engine::Vec2 Point;
    float Age = 0, Life = 0, Size = 0, Angle = 0;
    engine::Color Tint;
    bool Active = false;
  };
  /// Recent points of a moving thing, newest first, with the clock when each was taken.
  struct TrailBuffer {
    std::array<engine::Vec2, TrailNodes> History{};
    std::array<float, TrailNodes> Times{};
    int Count = 0;
    void Reset() { Count = 0; }
  };
  struct Echo {
    std::vector<engine::Ref<engine::SpriteRenderer>> Parts;
    engine::Color Tint;
    float Age = 0;
    bool Active = false;
  };

  explicit VeduvezOmbrelVisuals(VeduvezBody& owner);
  ~VeduvezOmbrelVisuals();
  VeduvezOmbrelVisuals(const VeduvezOmbrelVisuals&) = delete;
  VeduvezOmbrelVisuals& operator=(const VeduvezOmbrelVisuals&) = delete;

  /// Builds every object once; every show and burst calls it first.
  void Prepare();
  /// The per-frame update with the frame time.
  void Tick(float dt);
  void HideCharge();
  void HideControl();
  /// Hides everything and keeps the objects.
  void Clear();
  /// Destroys everything made; safe twice, and the next show builds again.
  void Release();

  // What the attack feeds after each frame.
  void BeginCharge();
  void ShowCharge(engine::Vec2 palm, engine::Vec2 back, engine::Vec2 seal, engine::Vec2 aim, float strength);
  void ShowRise(engine::Vec2 chest, engine::Vec2 palm, engine::Vec2 farPalm);
  void ShowApex(engine::Vec2 chest, engine::Vec2 palm, engine::Vec2 farPalm, engine::Vec2 aim, float strength);
  void ShowGrip(engine::Vec2 chest, engine::Vec2 palm, engine::Vec2 farPalm);
  void ShowLunge(engine::Vec2 point, engine::Vec2 direction, float travelled);
  void ShowBite(engine::Vec2 point, engine::Vec2 direction, float elapsed);

  // One-shot bursts at the attack's events.
  void Leap(engine::Vec2 ground);
  void CastBurst(engine::Vec2 point, engine::Vec2 direction);
  void Launch(engine::Vec2 point, engine::Vec2 direction);
  void BeginBite(engine::Vec2 point, engine::Vec2 direction);
  void Tear(engine::Vec2 point, engine::Vec2 direction);
  void EndBite(engine::Vec2 point, engine::Vec2 direction, bool fling);
  void EndLunge(engine::Vec2 point, engine::Vec2 direction, bool impact);
  void Land(engine::Vec2 point);

  // The pools and the draw every recipe goes through.
  void EmitParticle(engine::Vec2 point, engine::Vec2 velocity, engine::Vec2 size, float life, float angle, float spin,
                    engine::Color tint, int order);
  void EmitFlash(engine::Vec2 point, float size, float life, float angle, engine::Color tint);
  void EmitPulse(engine::Vec2 point, float size, float life, float angle, engine::Color tint);
  /// One particle of a system (0 sparks, 1 embers, 2 smoke) at the point.
  void Emit(int system, engine::Vec2 point, engine::Vec2 velocity, float size, float life, engine::Color colour);
  void CaptureEcho();
  void DrawOrbits(engine::Vec2 center, float radius, float flatten, float alpha);
  static float Noise(float k);

  /// The picture of a sprite kind (row 0 at the bottom), 8 pixels square for the shard, else 128.
  static std::vector<Pixel> Paint(Kind kind, int& side);
  /// The shared pictures, in the order of their kinds.
  static std::vector<attack_fx::ArtPiece> ArtPieces();

  // Read by the attack's tests and the frame checks.
  bool Built() const { return root_.Get() != nullptr; }
  engine::SceneObject* Root() const { return root_.Get(); }
  int Generation() const { return generation_; }
  float Clock() const { return clock_; }
  bool Summoning() const { return summoning_; }
  bool Rising() const { return rising_; }
  bool Apex() const { return apex_; }
  bool Grip() const { return grip_; }
  bool Flying() const { return flying_; }
  bool Biting() const { return biting_; }
  float Charge() const { return charge_; }
  engine::Vec2 Axis() const { return axis_; }
  engine::Vec2 FlightPoint() const { return flightPoint_; }
  float GatherClock() const { return gatherClock_; }
  float WakeClock() const { return wakeClock_; }
  float SmokeClock() const { return smokeClock_; }
  float EmberClock() const { return emberClock_; }
  int ParticleCursor() const { return particles_.Cursor(); }
  int FlashCursor() const { return flashes_.Cursor(); }
  int PulseCursor() const { return pulses_.Cursor(); }
  int EchoCursor() const { return echoes_.Cursor(); }
  const Particle* ParticleAt(int i) const { return particles_.Find(i); }
  const Flash* FlashAt(int i) const { return flashes_.Find(i); }
  const Pulse* PulseAt(int i) const { return pulses_.Find(i); }
  const Echo* EchoAt(int i) const { return echoes_.Find(i); }
  int ActiveParticles() const;
  int ActiveFlashes() const;
  int ActivePulses() const;
  int ActiveEchoes() const;
  /// Live particles of a system (0 sparks, 1 embers, 2 smoke).
  int SystemParticles(int system) const;
  const TrailBuffer& ChestTrail() const { return chestTrail_; }
  const TrailBuffer& SpiritTrail() const { return spiritTrail_; }
  engine::LineRenderer* TrailLine(int i) const;
  engine::LineRenderer* Ribbon(int i) const;
  /// Renderers by role, for the frame checks: the seal's outer ring, the vortex core, the spirit's mask
  /// and upper jaw.
  engine::SpriteRenderer* SealOuter() const { return sealOuter_.Get(); }
  engine::SpriteRenderer* VortexCore() const { return vortexCore_.Get(); }
  engine::SpriteRenderer* HeadCore() const { return headCore_.Get(); }
  engine::SpriteRenderer* JawUpper() const { return jawUpper_.Get(); }
  engine::SpriteRenderer* GripGlint() const { return gripGlint_.Get(); }
  /// Whether any renderer under the root is on (nothing left showing after a Clear).
  bool AnythingShown() const;

 private:
  using RendererRef = engine::Ref<engine::SpriteRenderer>;
  engine::SpriteRenderer* MakeRenderer(const char* name, Kind sprite);
  engine::ParticleSystem* MakeParticles(const char* label, int index, Kind texture, int limit, bool stretched,
                                        int order);
  engine::ParticleSystem* System(int system) const;
  void Draw(engine::SpriteRenderer* renderer, engine::Vec2 point, engine::Vec2 size, float angle, engine::Color colour,
            int order);
  void Draw(engine::SpriteRenderer* renderer, engine::Vec2 point, float size, float angle, engine::Color colour,
            int order) {
    Draw(renderer, point, {size, size}, angle, colour, order);
  }
  void DrawParticle(Particle& p);
  void DrawFlash(Flash& f);
  void DrawPulse(Pulse& p);
  void HidePulse(Pulse& p);
  void DrawTrail(TrailBuffer& trail, const std::array<engine::Ref<engine::LineRenderer>, 3>& lines, bool feeding,
                 engine::Vec2 point, engine::Color thick, engine::Color thin, float thickWidth, int baseOrder);
  void DrawSummon();
  void DrawRise();
  void DrawApex();
  void DrawGrip();
  void DrawFlight();
  void DrawBite();
  void DrawHead(engine::Vec2 at, float S, bool biting);
  void Gather(float dt);
  void Ambient(float dt);
  void HideHead();
  void ClearParticles();
  /// The next emission's generation before the advance (its N1 is Noise(g + 1)).
  int Advance() { return generation_++; }
  engine::Vec2 Direction(engine::Vec2 direction) const;
  void SetAxis(engine::Vec2 v);
  float N(int g, int j) const { return Noise(static_cast<float>(g + j)); }

  engine::Ref<VeduvezBody> owner_;
  RendererRef reference_;
  engine::Ref<engine::SceneObject> root_;
  std::shared_ptr<engine::Material> lineMaterial_;
  std::array<std::shared_ptr<engine::Material>, 3> particleMaterials_;
  std::array<engine::Ref<engine::ParticleSystem>, 3> systems_;
  engine::Ref<engine::SortingGroup> echoGroup_;
  std::array<std::shared_ptr<engine::Sprite>, KindCount> sprites_;

  VeduvezSpritePool<Particle> particles_{ParticleLimit};
  VeduvezSpritePool<Pulse> pulses_{PulseLimit};
  VeduvezSpritePool<Flash> flashes_{FlashLimit};
  VeduvezSpritePool<Echo> echoes_{EchoLimit};

  TrailBuffer chestTrail_, spiritTrail_;
  std::array<engine::Ref<engine::LineRenderer>, 4> ribbons_;
  std::array<engine::Ref<engine::LineRenderer>, 3> streaks_, trails_;
  std::array<engine::Vec3, RibbonNodes> ribbonPoints_{};
  std::array<engine::Vec3, TrailNodes> trailPoints_{};

  RendererRef ringGlint_, sealGlow_, sealOuter_, sealInner_, sealRune_, vortexHalo_, vortexRing_, vortexCore_,
      vortexRune_, beamCore_, airHalo_, airGlow_, gripGlint_, headHalo_, headRing_, headSwirl_, headCore_, jawUpper_,
      jawLower_, mouthGlow_, headCrest_;
  std::array<RendererRef, 2> headEyes_;

  engine::Vec2 palmPoint_, farPalmPoint_, backPoint_, sealPoint_, aimPoint_, chestPoint_, flightPoint_, bitePoint_;
  engine::Vec2 axis_{1, 0};
  float clock_ = 0, charge_ = 0, gatherClock_ = 0, wakeClock_ = 0, smokeClock_ = 0, emberClock_ = 0,
        flightPulseClock_ = 0, progress_ = 0, biteProgress_ = 0, apexStrength_ = 0, nextEcho_ = 0;
  int generation_ = 0;
  bool summoning_ = false, rising_ = false, apex_ = false, grip_ = false, flying_ = false, biting_ = false;
};
