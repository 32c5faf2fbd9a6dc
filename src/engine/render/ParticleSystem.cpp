/*
 * Simulates particles kept in one vector and draws them as quads. LateUpdate runs Simulate, which
 * ages and moves the living, closes the gaps left by the dead and only then emits, so a newborn
 * first moves in the next step. Each birth goes through the Emit that takes parameters, and its
 * random numbers come from the system's own generator, so the order of draws decides what a seed
 * produces. The emission cycle's time restarts with Play, while the noise clock runs on through
 * stops.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/PerlinNoise.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::Awake() {
  // This replaces a seed set earlier, so SetRandomSeed has to be called after Awake to have an
  // effect.
  rng_.Seed(Random::NextUInt());
  if (playOnAwake) Play();
}

// Equal ends take no number from the generator, so making a range constant shifts the later draws
// of a seeded run.
float ParticleSystem::Draw(const MinMax& r) { return r.min == r.max ? r.min : rng_.Range(r.min, r.max); }

// Works out point and direction in an upright frame, then turns both onto the owner's axes for
// world space. For local space the axes stay plain, because drawing applies the owner's transform.
void ParticleSystem::ShapePoint(Vec3& position, Vec2& direction) {
  const bool world = simulationSpace == SimulationSpace::World && OwnerPtr();
  Vec2 up = world ? Owner().Up() : Vec2{0, 1};
  Vec2 right{up.y, -up.x};
  Vec2 local{};
  Vec2 dir{0, 1};
  if (shapeEnabled) {
    if (shape == EmitterShape::Circle) {
      local = rng_.InsideUnitCircle() * std::max(shapeRadius, 0.0f);
      float len = local.Length();
      // At the very centre there is no outward direction to normalise, so a random one stands in.
      dir = len > 1e-6f ? local / len : rng_.OnUnitCircle();
    } else {
      local = {(rng_.Value() - 0.5f) * shapeBoxSize.x, (rng_.Value() - 0.5f) * shapeBoxSize.y};
    }
    float amount = mathf::Clamp01(randomDirectionAmount);
    if (amount > 0) {
      Vec2 mixed = dir * (1 - amount) + rng_.OnUnitCircle() * amount;
      // Opposite directions mixed half and half cancel out; the shape's direction is then kept.
      dir = mixed.SqrLength() > 1e-10f ? mixed.Normalized() : dir;
    }
  }
  Vec3 origin = world ? Owner().Position() : Vec3{};
  position = origin + Vec3{right * local.x + up * local.y, 0};
  direction = right * dir.x + up * dir.y;
}

Vec2 ParticleSystem::NoiseVelocity(Vec2 p) const {
  // Two samples of one field, far apart, give the two axes; the field drifts along x and y.
  float f = std::max(noiseFrequency, 0.0f);
  float scroll = clock_ * noiseScrollSpeed;
  // Noise of about 0..1 is spread to about -1..1, so a sample of 0.5 gives no push.
  float nx = PerlinNoise(p.x * f + scroll, p.y * f) * 2 - 1;
  float ny = PerlinNoise(p.x * f + 57.31f, p.y * f + 19.17f + scroll) * 2 - 1;
  // With damping, strength 2 at frequency 4 gives 0.5; frequencies below 1 leave the strength
  // alone.
  float strength = noiseStrength / (noiseDamping ? std::max(f, 1.0f) : 1.0f);
  return Vec2{nx, ny} * strength;
}

float ParticleSystem::CurrentEmissionRate() const {
  if (!(rateOverTime > 0) || !std::isfinite(rateOverTime)) return 0;
  float t = duration > 0 ? time_ / duration : 0;
  // Looping keeps the fraction only: 12 s into a 5 s cycle is 2.4, so the curve is read at 0.4.
  // Without looping, the clamp below holds the curve at its end.
  if (loop) t -= std::floor(t);
  float rate = rateOverTime * rateOverTimeCurve.Evaluate(mathf::Clamp01(t));
  return std::isfinite(rate) && rate > 0 ? rate : 0;
}

void ParticleSystem::Play() {
  // Play on a system already playing does not restart its cycle.
  if (!playing_) time_ = 0;
  playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  emitDebt_ = 0;
  if (clear) Clear();
}

void ParticleSystem::Emit(const EmitParams& e) {
  if (static_cast<int>(particles_.size()) >= std::max(maxParticles, 0)) return;
  Particle p;
  Vec3 position;
  Vec2 direction;
  // Runs even if position and velocity are both given, so the numbers it draws do not depend on
  // the parameters.
  ShapePoint(position, direction);
  p.position = e.position.value_or(position);
  p.velocity = e.velocity ? *e.velocity : direction * Draw(startSpeed);
  // The conditional draws a number only for an unset field; value_or would evaluate its argument,
  // and so draw, every time.
  p.startSize = e.startSize ? *e.startSize : Draw(startSize);
  p.lifetime = e.startLifetime ? *e.startLifetime : Draw(startLifetime);
  if (e.startColor) {
    p.startColor = *e.startColor;
  } else {
    p.startColor = ToColor32(startColor.min == startColor.max ? startColor.min
                                                              : Color::Lerp(startColor.min, startColor.max, rng_.Value()));
  }
  p.rotation = e.rotation ? *e.rotation : Draw(startRotation);
  if (velocityOverLifetimeEnabled) p.lifetimeVelocity = {Draw(velocityOverLifetimeX), Draw(velocityOverLifetimeY)};
  if (!p.position.IsFinite() || !p.velocity.IsFinite() || !std::isfinite(p.startSize) || !std::isfinite(p.rotation) ||
      !std::isfinite(p.lifetime) || p.lifetime <= 0 || !p.lifetimeVelocity.IsFinite())
    return;
  particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
  // No more attempts than there is room: a full system costs nothing, however many are asked for.
  const int room = std::max(maxParticles, 0) - static_cast<int>(particles_.size());
  // Room is negative once maxParticles is set below the live count; the loop then does not run,
  // and the surplus particles live out their time.
  count = std::min(count, room);
  for (int i = 0; i < count; ++i) Emit(EmitParams{});
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  float t = p.lifetime > 0 ? p.age / p.lifetime : 1;
  return p.startSize * (sizeOverLifetimeEnabled ? sizeOverLifetime.Evaluate(t) : 1.0f);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  Color c = ToColor(p.startColor);
  if (colorOverLifetimeEnabled) c = c * colorOverLifetime.Evaluate(p.lifetime > 0 ? p.age / p.lifetime : 1);
  return c;
}

void ParticleSystem::Simulate(float dt) {
  if (!(dt > 0) || !std::isfinite(dt)) return;
  clock_ += dt;
  // Survivors move down over the dead and keep their order: if the second of five dies, the third
  // lands in slot 1.
  size_t keep = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity.y -= kGravity * gravityModifier * dt;
    if (limitVelocityEnabled) {
      float speed = p.velocity.Length();
      float limit = std::max(speedLimit, 0.0f);
      // Speed 10 with limit 4 and dampen 0.5 gives 7. The division cannot be by zero, as speed is
      // above a limit of at least 0.
      if (speed > limit) p.velocity = p.velocity * ((speed - (speed - limit) * mathf::Clamp01(dampen)) / speed);
    }
    // Lifetime velocity and noise join this step's motion only. They are not stored in the
    // velocity, so they neither build up nor count toward the speed limit.
    Vec2 motion = p.velocity + p.lifetimeVelocity;
    if (noiseEnabled) motion = motion + NoiseVelocity(p.position.xy());
    if (motion.IsFinite()) p.position = p.position + Vec3{motion * dt, 0};
    particles_[keep++] = p;
  }
  particles_.resize(keep);

  if (playing_) {
    time_ += dt;
    if (emissionEnabled) {
      // Fractions add up over steps: 10 per second at 0.02 s adds 0.2, about one birth every five
      // steps.
      emitDebt_ += CurrentEmissionRate() * dt;
      if (!std::isfinite(emitDebt_)) emitDebt_ = 0;
      // The cap comes before the cast, so a huge debt still fits an int.
      int n = static_cast<int>(std::min(emitDebt_, 10000.0f));
      // Only the fraction of one particle carries over: a spike of the rate is born now or never.
      emitDebt_ -= std::floor(emitDebt_);
      Emit(n);
    }
    // A duration that is not a finite number ends a one-shot system after its first step.
    if (!loop && (!std::isfinite(duration) || time_ >= duration)) playing_ = false;
  }
}

void ParticleSystem::LateUpdate() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::BuildDrawItems(DrawList& list) {
  if (particles_.empty()) return;
  const Material& mat = *SharedMaterial();
  const Texture* tex = mat.IsDestroyed() ? nullptr : mat.MainTexture().get();
  Affine2 toDevice = list.Transform();
  Affine2 toWorld = simulationSpace == SimulationSpace::Local ? Owner().LocalToWorld() : Affine2{};
  list.BeginItem(ComputeSortKey(), tex, Blend());
  for (const Particle& p : particles_) {
    float size = CurrentSize(p);
    if (!(size > 0)) continue;
    Color32 c = ToColor32(CurrentColor(p));
    // Alpha 0 on every corner tints every texel to nothing in both blend modes: the quad would change no pixel.
    if (c.a == 0) continue;
    // Only the centre, and the velocity when stretched, go through the owner's transform. An
    // owner's scale spreads local particles apart without enlarging their size.
    Vec2 centre = toWorld.Apply(p.position.xy());
    Vec2 ax, ay;  // half extents along the quad's u and v axes, in the world
    if (renderMode == ParticleRenderMode::Stretch) {
      Vec2 v = toWorld.ApplyVector(p.velocity);
      float speed = v.Length();
      Vec2 d = speed > 1e-5f ? v / speed : Vec2{1, 0};
      // Size 1, length scale 2, speed 10 and velocity scale 0.1 give a length of 3.
      float length = size * lengthScale + speed * velocityScale;
      ax = d * (length * 0.5f);
      ay = d.Perp() * (size * 0.5f);
    } else {
      // The angle counts clockwise, hence the minus sign.
      ax = Vec2{size * 0.5f, 0}.Rotated(-p.rotation);
      ay = Vec2{0, size * 0.5f}.Rotated(-p.rotation);
    }
    uint32_t a = list.AddVertex(centre - ax - ay, c, {0, 0});
    uint32_t b = list.AddVertex(centre + ax - ay, c, {1, 0});
    uint32_t d = list.AddVertex(centre + ax + ay, c, {1, 1});
    uint32_t e = list.AddVertex(centre - ax + ay, c, {0, 1});
    list.AddQuad(a, b, d, e);
  }
  list.SetTransform(toDevice);
}

}  // namespace engine
