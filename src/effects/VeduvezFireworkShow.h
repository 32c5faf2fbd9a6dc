#pragma once
// The war beacon's firework show: the beacon charges, fires a rocket that
// climbs with flame, sparks and smoke, bursts into a large coloured shell,
// blows itself up, throws twelve satellite bursts, closes with a gold finale
// and lets the sparks fall. Up to four shows share one pool of 2048 particles,
// scheduled against the show's own clock (scaled game time), and one seeded
// generator that runs on from show to show.
#include <array>
#include <cstdint>
#include <memory>

#include "effects/VeduvezFireworkAudio.h"
#include "effects/VeduvezFireworkSource.h"
#include "effects/VeduvezSpritePool.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine

/// The firework show on the object world's object; world units, seconds of its clock.
class VeduvezFireworkShow : public engine::Component {
 public:
  static constexpr int ShowLimit = 4;
  static constexpr int ParticleLimit = 2048;
  static constexpr float FlightTime = 1.95f;
  static constexpr float ChargeTime = 0.52f;
  static constexpr float AfterglowTime = 6.2f;
  static constexpr float BaseBurstDelay = 0.18f;
  static engine::Vec2 RocketSize() { return {1.12f, 1.92f}; }
  static engine::Color Gold() { return {1, 0.73f, 0.26f, 1}; }

  enum class Kind { Trail = 0, Smoke = 1, Star = 2, Ring = 3, Flash = 4, Fire = 5, Streak = 6 };

  struct Display {
    engine::Ref<engine::Component> SourceRef;
    VeduvezFireworkSource* SourcePtr = nullptr;
    engine::Ref<engine::SpriteRenderer> Rocket, Exhaust, Core;
    bool Active = false, Launched = false, Burst = false, Finale = false, BaseSpent = false;
    float Start = 0, Rise = 0, NextCharge = 0, NextTrail = 0;
    int Satellite = 0, Palette = 0;
    engine::Vec2 Origin, Apex;
    VeduvezFireworkSource* Source() const { return SourceRef.Get() ? SourcePtr : nullptr; }
  };
  struct Particle {
    engine::Ref<engine::SpriteRenderer> Renderer;
    bool Active = false;
    Kind Type = Kind::Trail;
    int Display = 0;
    float Start = 0, Life = 0, Drag = 0, Gravity = 0, NextTrail = 0, TrailRate = 0, Twinkle = 0;
    engine::Vec2 Origin, Velocity, Size;
    engine::Color Tint;
  };

  const char* TypeName() const override { return "VeduvezFireworkShow"; }
  void Update() override;
  void OnDisable() override { Clear(); }
  void OnDestroy() override { ReleaseResources(); }

  bool TryBegin(VeduvezFireworkSource* source);
  void Cancel(VeduvezFireworkSource* source);
  void Clear();
  void ReleaseResources();

  float Clock() const { return clock_; }
  const Display& Show(int slot) const { return shows_[slot]; }
  const Particle* ParticleAt(int index) const { return particles_.Find(index); }
  int ActiveParticles() const;
  int Sequence() const { return sequence_; }
  uint32_t RandomState() const { return randomState_; }
  VeduvezFireworkAudio* Audio() const { return audio_.get(); }
  /// Particles of a kind accepted by the pool since creation.
  int64_t Emitted(Kind kind) const { return emitted_[int(kind)]; }
  /// The next value of the show's generator, 0..1.
  float Next();
  static engine::Color Palette(int palette, int index);
  engine::Vec2 FlightPosition(const Display& show, float u) const;
  engine::Vec2 Position(const Particle& p, float age) const;

 private:
  void Prepare();
  engine::SpriteRenderer* Renderer(const std::string& label, int order);
  Particle& Slot(int index);
  void TickShow(int slot, Display& show);
  void TickParticles();
  void Finish(int slot);
  void Emit(int display, Kind kind, engine::Vec2 origin, engine::Vec2 velocity, engine::Vec2 size, engine::Color tint,
            float life, float at, float drag = 0, float gravity = 0, float trailRate = 0);
  void Draw(engine::SpriteRenderer& renderer, const std::shared_ptr<engine::Sprite>& sprite, engine::Vec2 point,
            engine::Vec2 size, float rotation, engine::Color colour);
  void Hide(Particle& p);
  static int Priority(Kind kind);
  static int SortingOrder(Kind kind);
  // Recipes.
  void ChargeStar(int slot, engine::Vec2 muzzle, float at);
  void Launch(int slot, Display& show);
  void FlightTrail(int slot, const Display& show, float tau);
  void Bloom(int slot, const Display& show, float at);
  void BaseBurst(int slot, engine::Vec2 centre, float at);
  void SatelliteBurst(int slot, engine::Vec2 point, int palette, int index, float at);
  void Finale(int slot, const Display& show, float at);

  std::array<Display, ShowLimit> shows_;
  VeduvezSpritePool<Particle> particles_{ParticleLimit};
  std::array<std::shared_ptr<engine::Sprite>, 4> flames_;
  std::shared_ptr<engine::Sprite> rocket_, star_, flash_, ring_, smoke_, pixel_, jetCore_, streak_;
  engine::Ref<engine::SceneObject> effects_;
  std::unique_ptr<VeduvezFireworkAudio> audio_;
  float clock_ = 0;
  int sequence_ = 0;
  uint32_t randomState_ = 71537;
  bool released_ = false;
  std::array<int64_t, 7> emitted_{};
};
