#pragma once
// A small particle system configured in code. Particles are born by Emit (or
// by the optional steady emission while playing, at a rate that may follow a
// curve over the system's duration), from the origin or from an emitter shape,
// with start values drawn between two constants. They move with their
// velocity under a scaled gravity, plus an optional velocity over their life
// and a drifting noise field, may be slowed toward a speed limit, take their
// size and colour from curves over their life, and die at the end of their
// lifetime. It draws itself as camera-facing or velocity-stretched quads with
// its material's main texture. Particles keep simulating while the system is
// stopped; Clear removes them. Units: metres, seconds, degrees.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/RandomGenerator.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Where live particles are kept: in the world, or moving with the system's object.
enum class SimulationSpace { Local, World };
/// How each particle is drawn: a square facing the view, or stretched along its velocity.
enum class ParticleRenderMode { Billboard, Stretch };

/// A start value drawn for each new particle between two constants (equal ends: a constant).
struct MinMax {
  float min = 0;
  float max = 0;
  constexpr MinMax() = default;
  constexpr MinMax(float value) : min(value), max(value) {}  // NOLINT: a constant reads as one number
  constexpr MinMax(float a, float b) : min(a), max(b) {}
};
/// A start colour drawn between two colours (each channel by the same fraction).
struct MinMaxColor {
  Color min = Color::White();
  Color max = Color::White();
  constexpr MinMaxColor() = default;
  constexpr MinMaxColor(Color c) : min(c), max(c) {}  // NOLINT
  constexpr MinMaxColor(Color a, Color b) : min(a), max(b) {}
};
/// Where automatic and unplaced particles are born: inside a circle of `shapeRadius`
/// (moving outward from its centre), or inside a box of `shapeBoxSize` (moving up).
enum class EmitterShape { Circle, Box };

/// The settings of a new particle; unset fields take the system's start values.
struct EmitParams {
  std::optional<Vec3> position;      ///< in the simulation space; else the system's origin
  std::optional<Vec2> velocity;      ///< metres/s; else start speed straight up the system's y axis
  std::optional<float> startSize;    ///< metres across
  std::optional<float> startLifetime;  ///< seconds
  std::optional<Color32> startColor;
  std::optional<float> rotation;     ///< degrees, clockwise as seen
};
// A given position is taken as it is; without one the emitter shape places the particle.

/// One live particle.
struct Particle {
  Vec3 position;
  Vec2 velocity;
  float startSize = 1;
  float rotation = 0;  ///< degrees, clockwise
  Color32 startColor{255, 255, 255, 255};
  float age = 0;
  float lifetime = 1;
  Vec2 lifetimeVelocity{};  ///< velocity over lifetime drawn at birth (m/s), added to the motion
};

/// The system and its renderer in one component.
class ParticleSystem : public Renderer {
 public:
  // Main settings.
  float duration = 5;               ///< seconds of one emission cycle
  bool loop = true;
  bool playOnAwake = false;         ///< playing from creation (off by default)
  MinMax startSpeed = 5;            ///< m/s along the emitter's direction, for particles without a velocity
  MinMax startLifetime = 5;         ///< seconds
  MinMax startSize = 1;             ///< metres across
  MinMax startRotation = 0;         ///< degrees, clockwise as seen
  MinMaxColor startColor;
  int maxParticles = 1000;          ///< new particles beyond it are not born
  SimulationSpace simulationSpace = SimulationSpace::Local;
  float gravityModifier = 0;        ///< times 9.81 m/s² downwards
  bool useUnscaledTime = false;     ///< false: game time (stops at time scale 0)
  // Modules.
  bool shapeEnabled = false;        ///< off: born at the origin, moving up the system's axis
  EmitterShape shape = EmitterShape::Circle;
  float shapeRadius = 1;            ///< metres
  Vec2 shapeBoxSize{1, 1};          ///< metres, full size
  float randomDirectionAmount = 0;  ///< 0..1: blend of the shape's direction toward a random one
  bool emissionEnabled = false;     ///< steady emission while playing
  float rateOverTime = 10;          ///< particles per second when emission is enabled, times the curve
  AnimationCurve rateOverTimeCurve = AnimationCurve::Constant(1);  ///< over the cycle's fraction 0..1
  bool velocityOverLifetimeEnabled = false;
  MinMax velocityOverLifetimeX = 0; ///< m/s in the simulation space, drawn once per particle
  MinMax velocityOverLifetimeY = 0;
  bool noiseEnabled = false;        ///< a smooth drifting field that jostles particles
  float noiseStrength = 1;          ///< m/s at most along each axis
  float noiseFrequency = 0.5f;      ///< features per metre
  float noiseScrollSpeed = 0;       ///< how fast the field drifts (per second)
  bool noiseDamping = true;         ///< with frequencies above 1 the strength shrinks as the features do
  bool colorOverLifetimeEnabled = false;
  Gradient colorOverLifetime;       ///< multiplies the start colour by the particle's age fraction
  bool sizeOverLifetimeEnabled = false;
  AnimationCurve sizeOverLifetime = AnimationCurve::Constant(1);  ///< multiplies the start size
  bool limitVelocityEnabled = false;
  float speedLimit = 1;             ///< m/s
  float dampen = 0;                 ///< 0..1: share of the excess speed removed each simulation step
  // Renderer settings (material, sorting layer and order come from Renderer).
  ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
  float lengthScale = 2;            ///< stretched length in sizes
  float velocityScale = 0;          ///< extra stretched length per m/s

  /// Emits one particle now (also while stopped); ignored when full or not finite.
  void Emit(const EmitParams& params);
  /// Emits count particles with the start values.
  void Emit(int count);
  void Play();
  /// Stops emitting; the live particles live on. With clear they are removed too.
  void Stop(bool clear = false);
  /// Removes every particle.
  void Clear() { particles_.clear(); }
  bool IsPlaying() const { return playing_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  /// Size and colour of a particle now, after the lifetime curves.
  float CurrentSize(const Particle& p) const;
  Color CurrentColor(const Particle& p) const;

  /// Advances the particles by dt seconds (the frame does this in LateUpdate).
  void Simulate(float dt);
  /// Emission rate now (particles per second) while playing with emission on.
  float CurrentEmissionRate() const;
  /// Restarts the system's own random sequence (it is seeded from the process-wide stream at creation).
  void SetRandomSeed(uint32_t seed) { rng_.Seed(seed); }

  void Awake() override;
  void LateUpdate() override;
  void BuildDrawItems(DrawList& list) override;
  const char* TypeName() const override { return "ParticleSystem"; }

 private:
  float Draw(const MinMax& range);
  /// Birth point and unit direction in the simulation space.
  void ShapePoint(Vec3& position, Vec2& direction);
  Vec2 NoiseVelocity(Vec2 position) const;

  std::vector<Particle> particles_;
  RandomGenerator rng_;
  bool playing_ = false;
  float time_ = 0;
  float clock_ = 0;  // every simulated second: the noise field drifts with it
  float emitDebt_ = 0;
};

}  // namespace engine
