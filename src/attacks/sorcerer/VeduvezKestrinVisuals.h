#pragma once
// Everything the player sees of the leaping homing punch: red and black energy
// on the fist, arcs orbiting the fighter, a dark wake behind the flying body,
// shock fronts, crackling fractures, red echoes of the whole body, and sparks,
// embers and smoke from three particle systems. A plain object owned by the
// attack: built on the first showing call, kept in fixed rings (the oldest
// entry is reused), hidden by Clear and destroyed by Release. Every variation
// comes from the kit's own seeded generator, so the same calls draw the same
// shapes.
#include <array>
#include <cstdint>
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

/// The homing punch's effect object; world units, seconds of frame time, degrees.
class VeduvezKestrinVisuals {
 public:
  static constexpr int PulseCount = 12, BoltCount = 18, EchoCount = 3, TrailNodes = 36, ArcNodes = 28,
                       BoltNodes = 10, TextureSize = 128;
  static constexpr int SparkLimit = 256, EmberLimit = 160, SmokeLimit = 80;
  static constexpr uint32_t Seed = 21783;
  static constexpr engine::Color Ink{0.055f, 0.012f, 0.035f, 0.85f}, Red{0.95f, 0.025f, 0.13f, 0.9f},
      Rose{1, 0.28f, 0.4f, 0.85f}, White{1, 0.94f, 0.94f, 0.95f}, Dust{0.4f, 0.32f, 0.35f, 0.4f};
  /// The painted pictures, by index.
  enum class Kind { Glow = 0, Ring = 1, Streak = 2, Smoke = 3 };

  /// A shock front: ring, inner echo ring, atmosphere behind the fighter and an optional flat flash.
  struct Pulse {
    engine::Ref<engine::SpriteRenderer> Ring, Echo, Halo, Core;
    engine::Vec2 Point, Stretch{1, 1};
    float Age = 0, Delay = 0, Life = 0, Size = 0, Angle = 0;
    bool Active = false, Flash = false;
  };
  /// A fracture: black shadow, crimson rim and white core over the same ten still nodes.
  struct Bolt {
    attack_fx::Stroke Lines;  ///< Shadow, Glow (the crimson rim), Core
    float Age = 0, Life = 0, Width = 0;
    bool Active = false;
  };
  /// A translucent red copy of the whole body, one sprite per owner piece.
  struct Echo {
    std::vector<engine::Ref<engine::SpriteRenderer>> Parts;
    float Age = 0;
    bool Active = false;
  };

  /// For the owner's fighter; the visual scale is clamped to 0.8..2. Nothing is made in the scene yet.
  VeduvezKestrinVisuals(VeduvezBody& owner, float scale);
  ~VeduvezKestrinVisuals();
  VeduvezKestrinVisuals(const VeduvezKestrinVisuals&) = delete;
  VeduvezKestrinVisuals& operator=(const VeduvezKestrinVisuals&) = delete;

  /// The 128 x 128 white picture of a kind, its shape in the alpha channel (row 0 at the bottom).
  static std::vector<Pixel> Pixels(Kind kind);
  /// The shared pictures, in the order of their kinds.
  static std::vector<attack_fx::ArtPiece> ArtPieces();

  // ---- the kit ----
  /// Builds every object when the root is missing; each showing call runs it first.
  void Prepare();
  /// The next value of the kit's generator, 0..1.
  float Next();
  /// The colour with its alpha multiplied by factor clamped to 0..1.
  static engine::Color Tint(engine::Color colour, float factor);
  void Emit(engine::ParticleSystem* system, engine::Vec2 point, engine::Vec2 velocity, float size, float life,
            engine::Color colour);
  void PulseAt(engine::Vec2 point, float size, float life, engine::Vec2 stretch, float angle, float delay, bool flash);
  void BoltAt(engine::Vec2 start, engine::Vec2 end, float life, float width);
  void Burst(engine::Vec2 point, engine::Vec2 direction, int count, float speed);
  void GroundBurst(engine::Vec2 point, float power);
  void Snapshot();
  void FeedTrail(engine::Vec2 point);
  /// The per-frame update with the frame time; only fades what is on screen while no mode is set.
  void Tick(float dt);
  void HideHands();
  /// The controlled part is over: modes off, wake emptied, fist, arcs and wake hidden.
  void HideControl();
  /// HideControl, and every pulse, fracture, echo and particle gone; the objects stay.
  void Clear();
  /// Clear, then every object, material, sprite and texture destroyed; the next show rebuilds. Safe twice.
  void Release();

  // ---- what each moment of the attack shows ----
  void BeginCharge();
  void ShowCharge(engine::Vec2 point, engine::Vec2 support, float progress);
  void Leap(engine::Vec2 point, float facing);
  void ShowRise(engine::Vec2 center, engine::Vec2 point, float progress);
  void ShowFlight(engine::Vec2 center, engine::Vec2 point, engine::Vec2 direction);
  void BeginStrike(engine::Vec2 point, engine::Vec2 direction);
  void ShowStrike(engine::Vec2 point, engine::Vec2 direction, float progress);
  void Impact(engine::Vec2 point, engine::Vec2 direction, bool connected);
  void BeginFall();
  void ShowFall(engine::Vec2 center);
  void Land(engine::Vec2 point, float facing);

  // Read by tests.
  bool Built() const { return root_.Get() != nullptr; }
  float Scale() const { return scale_; }
  float Clock() const { return clock_; }
  uint32_t RandomState() const { return random_; }
  bool Charging() const { return charging_; }
  bool Airborne() const { return airborne_; }
  bool Striking() const { return striking_; }
  engine::Vec2 Fist() const { return fist_; }
  engine::Vec2 Chest() const { return chest_; }
  engine::Vec2 Axis() const { return axis_; }
  int HistoryCount() const { return historyCount_; }
  float Emission() const { return emission_; }
  float SmokeEmission() const { return smokeEmission_; }
  int PulseCursor() const { return pulses_.Cursor(); }
  int BoltCursor() const { return bolts_.Cursor(); }
  int EchoCursor() const { return echoes_.Cursor(); }
  const Pulse* PulseAtSlot(int i) const { return pulses_.Find(i); }
  const Bolt* BoltAtSlot(int i) const { return bolts_.Find(i); }
  const Echo* EchoAtSlot(int i) const { return echoes_.Find(i); }
  int ActivePulses() const;
  int ActiveBolts() const;
  int ActiveEchoes() const;
  engine::SpriteRenderer* FistHalo() const { return fistHalo_.Get(); }
  engine::SpriteRenderer* FistCore() const { return fistCore_.Get(); }
  engine::SpriteRenderer* FistRing() const { return fistRing_.Get(); }
  engine::LineRenderer* Wake(int i) const {
    return (i == 0 ? wake_.Shadow : (i == 1 ? wake_.Glow : wake_.Core)).Get();
  }
  engine::LineRenderer* Orbit(int i) const { return orbit_[static_cast<size_t>(i)].Get(); }
  engine::ParticleSystem* Sparks() const { return sparks_.Get(); }
  engine::ParticleSystem* Embers() const { return embers_.Get(); }
  engine::ParticleSystem* SmokeSystem() const { return smoke_.Get(); }
  engine::SceneObject* Root() const { return root_.Get(); }
  engine::SceneObject* Behind() const { return behind_.Get(); }
  const std::shared_ptr<engine::Sprite>& Art(Kind kind) const { return art_[static_cast<size_t>(kind)]; }

 private:
  engine::SpriteRenderer* MakeSprite(engine::SceneObject* parent, const char* name, Kind kind, int order);
  engine::LineRenderer* MakeStroke(engine::SceneObject* parent, const char* name, int order);
  engine::ParticleSystem* MakeParticles(const char* label, int index, Kind kind, int limit, bool back, int order);
  int BackOrder() const;
  void Style(engine::LineRenderer* line, int count, float width, engine::Color colour);
  static void Place(engine::SpriteRenderer* sprite, engine::Vec2 point, engine::Vec2 size, engine::Color colour,
                    float angle);
  void HidePulse(Pulse& p);
  void TickPulse(Pulse& p, float dt);
  void DrawTrail();
  void FistEnergy(float strength);
  void ArcsAround(engine::Vec2 center, float radius, float rotation, float opacity);
  engine::Vec2 PrimaryDrawn() const;
  float FacingSign() const;

  engine::Ref<VeduvezBody> owner_;
  engine::Ref<engine::SpriteRenderer> reference_;
  float scale_ = 1;
  uint32_t random_ = Seed;

  VeduvezSpritePool<Pulse> pulses_{PulseCount};
  VeduvezSpritePool<Bolt> bolts_{BoltCount};
  VeduvezSpritePool<Echo> echoes_{EchoCount};
  std::array<engine::Vec2, TrailNodes> history_{};
  std::array<float, TrailNodes> historyTimes_{};
  int historyCount_ = 0;
  attack_fx::Stroke wake_;
  std::array<engine::Ref<engine::LineRenderer>, 3> orbit_{};
  std::array<std::shared_ptr<engine::Sprite>, 4> art_{};
  std::array<std::shared_ptr<engine::Material>, 3> particleMaterials_{};
  std::shared_ptr<engine::Material> lineMaterial_;
  engine::Ref<engine::SceneObject> root_, behind_;
  engine::Ref<engine::SortingGroup> behindGroup_;
  engine::Ref<engine::ParticleSystem> sparks_, embers_, smoke_;
  engine::Ref<engine::SpriteRenderer> fistHalo_, fistCore_, fistRing_;
  std::array<engine::Vec3, ArcNodes> scratch_{};  // node lists drawn this frame; no allocation per frame

  engine::Vec2 fist_{}, chest_{}, axis_{1, 0}, lastTrail_{};
  float clock_ = 0, emission_ = 0, smokeEmission_ = 0, nextBolt_ = 0, nextEcho_ = 0;
  bool charging_ = false, airborne_ = false, striking_ = false, trailFed_ = false;
};
