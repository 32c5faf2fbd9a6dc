#pragma once
// What the player sees of the energy-sphere attack: a violet aura round the
// floating fighter, purple afterimages, shock rings and sparks at take-off and
// landing, two orbs (blue and red) circling the palm and merging into a dark
// sphere with a white core, the flying sphere with a four-strand trail and shed
// filaments, small bursts where it passes through a person and a ring burst
// where it ends. Five sprites painted once and shared by every such fighter;
// three ring pools (sparks, pulses, afterimages) that never grow.
#include <array>
#include <memory>
#include <vector>

#include "attacks/VeduvezAttackEffects.h"
#include "effects/VeduvezSpritePool.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class LineRenderer;
class Material;
class SceneObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class VeduvezBody;

class VeduvezNerrithVisuals {
 public:
  static constexpr int ParticleLimit = 128, PulseLimit = 12, GhostLimit = 5, RibbonNodes = 48, TrailNodes = 40;
  static constexpr float TrailLife = 0.36f;

  struct Particle : attack_fx::Wisp {
    bool Soft = false;
  };
  struct Pulse {
    engine::Ref<engine::SpriteRenderer> Ring, Echo, Glow, Flare;
    engine::Vec2 Point;
    float Age = 0, Life = 0, Size = 0, Angle = 0;
    engine::Color Tint;
    bool Active = false;
  };
  struct Ghost {
    std::vector<engine::Ref<engine::SpriteRenderer>> Renderers;
    float Age = 0, Life = 0;
    bool Active = false;
  };

  /// The near forearm's renderer gives the material and the sorting layer.
  explicit VeduvezNerrithVisuals(engine::SpriteRenderer* reference);
  ~VeduvezNerrithVisuals();

  // Body effects.
  void Takeoff(engine::Vec2 point, float facing);
  void Land(engine::Vec2 point, float facing);
  void ShowBodyAura(engine::Vec2 chest, float strength, float facing);
  void HideBodyAura();
  void Afterimage(const VeduvezBody& body);
  // Charge, flight and impact.
  void BeginCharge();
  void ShowCharge(engine::Vec2 palm, engine::Vec2 target, float strength);
  void HideCharge();
  void Launch(engine::Vec2 point, engine::Vec2 direction);
  void ShowFlight(engine::Vec2 point, engine::Vec2 direction);
  void HideFlight();
  void Contact(engine::Vec2 point, engine::Vec2 direction);
  void EndFlight(engine::Vec2 point, engine::Vec2 direction, bool impact);
  /// Hides what the attack controls (charge, flight, aura); emitted elements play on.
  void HideControl();
  void Tick(float dt);
  void Clear();
  void Release();

  // Read by tests.
  bool Prepared() const { return root_.Get() != nullptr; }
  engine::SceneObject* Root() const { return root_.Get(); }
  bool Charging() const { return charging_; }
  bool Flying() const { return flying_; }
  bool BodyVisible() const { return bodyVisible_; }
  int ParticleCursor() const { return particles_.Cursor(); }
  int PulseCursor() const { return pulses_.Cursor(); }
  int GhostCursor() const { return ghosts_.Cursor(); }
  int ActiveParticles() const;
  int ActivePulses() const;
  int TrailCount() const { return trail_.Count; }
  int Generation() const { return generation_; }
  engine::Vec2 Axis() const { return axis_; }
  const Particle* ParticleAt(int i) const { return particles_.Find(i); }
  const Pulse* PulseAt(int i) const { return pulses_.Find(i); }
  const Ghost* GhostAt(int i) const { return ghosts_.Find(i); }
  /// The named fixed renderers (null before the first show): 0 blue orb core, 1 red orb core, 2 charge core,
  /// 3 charge void, 4 charge flare, 5 flight sphere, 6 flight flare, 7 body halo.
  engine::SpriteRenderer* Fixed(int which) const;
  engine::LineRenderer* Ribbon(int i) const { return ribbons_[static_cast<size_t>(i)].Get(); }
  engine::LineRenderer* Trail(int i) const { return trails_[static_cast<size_t>(i)].Get(); }
  /// The painted picture of kind 0 orb, 1 spiral, 2 glow, 3 ring (128 × 128) or 4 shard (8 × 8), row 0 at the bottom.
  static std::vector<engine::Color32> Paint(int kind);
  /// The shared pictures, in the order of their kinds.
  static std::vector<attack_fx::ArtPiece> ArtPieces();
  static float Noise(float x);

 private:
  void Prepare();
  void EmitParticle(engine::Vec2 point, engine::Vec2 velocity, engine::Vec2 size, float life, float angle, float spin,
                    engine::Color tint, int order, bool soft, float gravity);
  void EmitPulse(engine::Vec2 point, float size, float life, float angle, engine::Color tint, float delay);
  void DrawParticle(Particle& p);
  void DrawPulse(Pulse& p);
  void HidePulse(Pulse& p);
  void DrawBodyAura();
  void DrawCharge();
  void Gather(float dt);
  void DrawFlight();
  void EmitFlightFilaments(float dt);
  void DrawTrail(float dt);
  engine::SpriteRenderer* Make(const char* name, const std::shared_ptr<engine::Sprite>& sprite);

  engine::Ref<engine::SpriteRenderer> reference_;
  VeduvezSpritePool<Particle> particles_{ParticleLimit};
  VeduvezSpritePool<Pulse> pulses_{PulseLimit};
  VeduvezSpritePool<Ghost> ghosts_{GhostLimit};
  std::array<engine::Ref<engine::LineRenderer>, 6> ribbons_;
  std::array<engine::Ref<engine::LineRenderer>, 4> trails_;
  std::array<engine::Vec3, RibbonNodes> ribbonPoints_{}, bodyPoints_{};
  std::array<engine::Vec3, TrailNodes> trailPoints_{};
  attack_fx::TimedTrail<TrailNodes> trail_;
  engine::Ref<engine::SceneObject> root_;
  std::shared_ptr<engine::Material> lineMaterial_;
  std::shared_ptr<engine::Sprite> orbSprite_, spiralSprite_, glowSprite_, ringSprite_, shardSprite_;
  engine::Ref<engine::SpriteRenderer> bodyHalo_, bodyRing_, blueHalo_, redHalo_, blueSphere_, redSphere_, chargeVoid_,
      chargeHalo_, chargeCore_, chargeShell_, chargeRing_, chargeFlare_, flightVoid_, flightHalo_, flightSphere_,
      flightSwirl_, flightCore_, flightRim_, flightFlare_;
  engine::Ref<engine::LineRenderer> bodyOrbit_;
  int layer_ = 0;
  engine::Vec2 chargePoint_{}, flightPoint_{}, bodyPoint_{}, axis_{1, 0};
  float clock_ = 0, charge_ = 0, gatherClock_ = 0, flightEmitClock_ = 0, bodyStrength_ = 0, bodyFacing_ = 1;
  int generation_ = 0;
  bool charging_ = false, flying_ = false, bodyVisible_ = false;
};
