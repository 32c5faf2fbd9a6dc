#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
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
  Vec3 origin = simulationSpace == SimulationSpace::World && OwnerPtr() ? Owner().Position() : Vec3{};
  p.position = e.position.value_or(origin);
  Vec2 up = simulationSpace == SimulationSpace::World && OwnerPtr() ? Owner().Up() : Vec2{0, 1};
  p.velocity = e.velocity.value_or(up * startSpeed);
  p.startSize = e.startSize.value_or(startSize);
  p.lifetime = e.startLifetime.value_or(startLifetime);
  p.startColor = e.startColor.value_or(ToColor32(startColor));
  p.rotation = e.rotation.value_or(0.0f);
  if (!p.position.IsFinite() || !p.velocity.IsFinite() || !std::isfinite(p.startSize) || !std::isfinite(p.rotation) ||
      !std::isfinite(p.lifetime) || p.lifetime <= 0)
    return;
  particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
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
  size_t keep = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity.y -= kGravity * gravityModifier * dt;
    if (limitVelocityEnabled) {
      float speed = p.velocity.Length();
      float limit = std::max(speedLimit, 0.0f);
      if (speed > limit) p.velocity = p.velocity * ((speed - (speed - limit) * mathf::Clamp01(dampen)) / speed);
    }
    p.position = p.position + Vec3{p.velocity * dt, 0};
    particles_[keep++] = p;
  }
  particles_.resize(keep);

  if (playing_) {
    time_ += dt;
    if (emissionEnabled && rateOverTime > 0 && std::isfinite(rateOverTime)) {
      emitDebt_ += rateOverTime * dt;
      int n = static_cast<int>(std::min(emitDebt_, 10000.0f));
      emitDebt_ -= n;
      Emit(n);
    }
    if (!loop && time_ >= duration) playing_ = false;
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
    Vec2 centre = toWorld.Apply(p.position.xy());
    Vec2 ax, ay;  // half extents along the quad's u and v axes, in the world
    if (renderMode == ParticleRenderMode::Stretch) {
      Vec2 v = toWorld.ApplyVector(p.velocity);
      float speed = v.Length();
      Vec2 d = speed > 1e-5f ? v / speed : Vec2{1, 0};
      float length = size * lengthScale + speed * velocityScale;
      ax = d * (length * 0.5f);
      ay = d.Perp() * (size * 0.5f);
    } else {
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
