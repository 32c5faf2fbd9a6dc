#pragma once
// A small particle system configured in code. Particles are born by Emit (or
// by the optional steady emission while playing), move with their velocity
// under a scaled gravity, may be slowed toward a speed limit, take their size
// and colour from curves over their life, and die at the end of their
// lifetime. It draws itself as camera-facing or velocity-stretched quads with
// its material's main texture. Particles keep simulating while the system is
// stopped; Clear removes them. Units: metres, seconds, degrees.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Where live particles are kept: in the world, or moving with the system's object.
enum class SimulationSpace { Local, World };
/// How each particle is drawn: a square facing the view, or stretched along its velocity.
enum class ParticleRenderMode { Billboard, Stretch };

/// The settings of a new particle; unset fields take the system's start values.
struct EmitParams {
  std::optional<Vec3> position;      ///< in the simulation space; else the system's origin
  std::optional<Vec2> velocity;      ///< metres/s; else start speed straight up the system's y axis
  std::optional<float> startSize;    ///< metres across
  std::optional<float> startLifetime;  ///< seconds
  std::optional<Color32> startColor;
  std::optional<float> rotation;     ///< degrees, clockwise as seen
};

/// One live particle.
struct Particle {
  Vec3 position;
  Vec2 velocity;
  float startSize = 1;
  float rotation = 0;  ///< degrees, clockwise
  Color32 startColor{255, 255, 255, 255};
  float age = 0;
  float lifetime = 1;
};

/// The system and its renderer in one component.
class ParticleSystem : public Renderer {
 public:
  // Main settings.
  float duration = 5;               ///< seconds of one emission cycle
  bool loop = true;
  bool playOnAwake = false;         ///< playing from creation (off by default)
  float startSpeed = 5;             ///< m/s along the system's up axis, for particles without a velocity
  float startLifetime = 5;
  float startSize = 1;
  Color startColor = Color::White();
  int maxParticles = 1000;          ///< new particles beyond it are not born
  SimulationSpace simulationSpace = SimulationSpace::Local;
  float gravityModifier = 0;        ///< times 9.81 m/s² downwards
  bool useUnscaledTime = false;     ///< false: game time (stops at time scale 0)
  // Modules.
  bool shapeEnabled = false;        ///< emission from the origin only; kept for callers that switch it off
  bool emissionEnabled = false;     ///< steady emission while playing
  float rateOverTime = 10;          ///< particles per second when emission is enabled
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

  void Awake() override;
  void LateUpdate() override;
  void BuildDrawItems(DrawList& list) override;
  const char* TypeName() const override { return "ParticleSystem"; }

 private:
  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0;
  float emitDebt_ = 0;
};

}  // namespace engine
