/*
 * Builds the flames, smoke and embers of a burning wreck as particle systems on child objects of
 * one effect component. Ignite fills the effect of a whole vehicle, and its systems start as they
 * are added when the hull is active. A fragment takes three calls in order instead:
 * CreateFragmentEffect, then PrepareFragment stepped to its end, then PlayPrepared; IgniteFragment
 * runs all three at once. The Add methods share one texture and three materials that
 * EnsureResources keeps in a static, and Update counts the effect's age until it releases its own
 * object.
 */
#include "vehicles/damage/VeduvezVehicleWreckFire.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Release.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::ParticleSystem;
using engine::Vec2;

namespace {

// Made once for the whole run and shared by every fire.
struct Resources {
  std::shared_ptr<engine::Texture> texture;
  std::shared_ptr<engine::Material> fire, smoke, spark;
};
Resources& Shared() {
  static Resources r;
  return r;
}

}  // namespace

void VeduvezVehicleWreckFire::EnsureResources() {
  Resources& r = Shared();
  // The three materials are made from this texture in the same call, so testing the texture alone
  // covers all four; a destroyed texture gets all of them rebuilt.
  if (r.texture && !r.texture->IsDestroyed()) return;
  std::vector<engine::Color32> pixels(64 * 64);
  for (int i = 0; i < 64; ++i)
    for (int j = 0; j < 64; ++j) {
      // Pixel centres map to -1..1, so the first and last column sit at about -0.984 and 0.984.
      const float u = 2 * (i + 0.5f) / 64 - 1, v = 2 * (j + 0.5f) / 64 - 1;
      const float d = std::sqrt(u * u + v * v);
      // One minus a smoothstep of the distance, sharpened by the power: d = 0.5 gives 0.5 and then
      // about 0.39. The cut at d >= 1 is needed because the polynomial falls again beyond 1, and
      // the corners, at d of about 1.39, would come back at nearly half opacity.
      const float a = d >= 1 ? 0.0f : std::pow(1 - (3 * d * d - 2 * d * d * d), 1.35f);
      pixels[static_cast<size_t>(i) * 64 + j] = engine::Color32(255, 255, 255, engine::ToByte(a));
    }
  r.texture = engine::Texture::Create(64, 64, std::move(pixels), "Vehicle burning particle");
  r.texture->SetFilter(engine::FilterMode::Bilinear);
  r.texture->SetWrap(engine::WrapMode::Clamp);
  r.fire = CreateMaterial("Additive", r.texture);
  r.smoke = CreateMaterial("Sprites-Default", r.texture);
  r.spark = CreateMaterial("Additive", r.texture);
}

const std::shared_ptr<engine::Texture>& VeduvezVehicleWreckFire::ParticleTexture() {
  EnsureResources();
  return Shared().texture;
}

std::shared_ptr<engine::Material> VeduvezVehicleWreckFire::CreateMaterial(const std::string& shader,
                                                                         std::shared_ptr<engine::Texture> texture) {
  std::shared_ptr<engine::Material> base = engine::Material::Find(shader);
  if (!base) base = engine::Material::Default();
  // The texture goes into a copy, so the material found by name, or the default one, is not
  // altered for its other users.
  return base->Copy(std::move(texture));
}

ParticleSystem* VeduvezVehicleWreckFire::CreateSystem(const std::string& label, Vec2 localPoint,
                                                      const std::shared_ptr<engine::Material>& material, int sortingOrder) {
  engine::SceneObject* child = engine::SceneObject::Create(label, &Owner());
  child->SetLocalPosition(engine::Vec3{localPoint, 0});
  auto* system = child->AddComponent<ParticleSystem>();
  // Stopped before anything is configured, so nothing is emitted with default settings; the Add
  // methods start it through PlayIfActive as their last step.
  system->Stop(true);
  system->renderMode = engine::ParticleRenderMode::Billboard;
  system->SetSharedMaterial(material);
  system->SetSortingOrder(sortingOrder);
  return system;
}

// Sets what flames, smoke and embers have in common. The Add methods call it first and then
// overwrite single values such as the shape radius, so moving the call below those lines would
// undo them. World space leaves particles behind in the air when the hull or fragment moves on.
void VeduvezVehicleWreckFire::BaseSettings(ParticleSystem& s, float lifeMin, float lifeMax, float speedMin,
                                           float speedMax, float sizeMin, float sizeMax, int limit) {
  s.duration = BurnDuration;
  s.loop = false;
  s.playOnAwake = false;
  s.simulationSpace = engine::SimulationSpace::World;
  s.startLifetime = {lifeMin, lifeMax};
  s.startSpeed = {speedMin, speedMax};
  s.startSize = {sizeMin, sizeMax};
  s.startRotation = {0, 360};
  s.maxParticles = limit;
  s.emissionEnabled = true;
  s.shapeEnabled = true;
  s.shape = engine::EmitterShape::Circle;
  s.shapeRadius = 0.18f;
  s.randomDirectionAmount = 0.12f;
}

// The curve's keys run from 0 to 1 over the emission: it peaks early, at 0.12, and sinks to 0 at
// the end, so the burning dies down instead of breaking off.
void VeduvezVehicleWreckFire::EmissionCurve(ParticleSystem& s, float rate) {
  s.rateOverTime = rate;
  s.rateOverTimeCurve = engine::AnimationCurve::Smooth({{0, 0.8f}, {0.12f, 1}, {0.38f, 0.72f}, {0.7f, 0.28f}, {1, 0}});
}

// The alpha pairs hold the value first and the time second, the reverse of the time and value
// pairs in the size lists given to Fade.
engine::Gradient VeduvezVehicleWreckFire::Gradient(std::vector<engine::GradientColorKey> colours) {
  // In time order, so every particle fades in and is gone at the end of its life.
  return engine::Gradient(std::move(colours), {{0, 0}, {0.1f, 0.12f}, {0.65f, 0.55f}, {0, 1}});
}

void VeduvezVehicleWreckFire::Fade(ParticleSystem& s, engine::Gradient gradient,
                                   const std::vector<std::pair<float, float>>& size) {
  s.colorOverLifetimeEnabled = true;
  s.colorOverLifetime = std::move(gradient);
  s.sizeOverLifetimeEnabled = true;
  s.sizeOverLifetime = engine::AnimationCurve::Smooth(size);
}

// Under an inactive object the system stays stopped, which lets a hidden fragment be filled ahead
// of time and started later by PlayPrepared.
void VeduvezVehicleWreckFire::PlayIfActive(ParticleSystem& s) {
  if (Owner().ActiveInHierarchy()) s.Play();
}

// The scale k acts on speeds, sizes, radius and noise strength but not on lifetimes, so larger
// fires reach further without burning longer. Each variant step adds 2 to the rate: 24, 26 and 28
// for the three flames of Ignite. The sorting orders put flames (25100) above smoke (25080) and
// below embers (25120).
ParticleSystem* VeduvezVehicleWreckFire::AddFire(Vec2 point, float k, int variant) {
  EnsureResources();
  ParticleSystem* s = CreateSystem("Burning flame particles", point, Shared().fire, 25100);
  BaseSettings(*s, 0.38f, 0.72f, 1.25f * k, 2.15f * k, 0.38f * k, 0.68f * k, 70);
  s->startColor = {Color(1, 0.48f, 0.08f, 1), Color(1, 0.78f, 0.24f, 1)};
  EmissionCurve(*s, 24.0f + 2 * variant);
  s->shapeRadius = 0.2f * k;
  s->velocityOverLifetimeEnabled = true;
  s->velocityOverLifetimeX = 0;
  s->velocityOverLifetimeY = {0.65f * k, 1.15f * k};
  s->noiseEnabled = true;
  s->noiseStrength = 0.22f * k;
  s->noiseFrequency = 0.75f;
  s->noiseScrollSpeed = 0.65f;
  s->noiseDamping = true;
  Fade(*s, Gradient({{Color(1, 0.94f, 0.55f), 0}, {Color(1, 0.48f, 0.06f), 0.38f}, {Color(0.7f, 0.1f, 0.015f), 1}}),
       {{0, 0.3f}, {0.22f, 1}, {0.65f, 0.72f}, {1, 0}});
  PlayIfActive(*s);
  return s;
}

ParticleSystem* VeduvezVehicleWreckFire::AddSmoke(Vec2 point, float k, int variant) {
  EnsureResources();
  ParticleSystem* s = CreateSystem("Burning smoke particles", point + Vec2(0, 0.45f * k), Shared().smoke, 25080);
  // The longest smoke life of 3.8 s after 7 s of emission ends at 10.8 s, before the effect is
  // released at 12 s; raising either needs a look at CleanupDelay.
  BaseSettings(*s, 2.2f, 3.8f, 0.65f * k, 1.15f * k, 0.6f * k, 1.0f * k, 60);
  s->startColor = {Color(0.1f, 0.11f, 0.12f, 1), Color(0.24f, 0.25f, 0.26f, 1)};
  EmissionCurve(*s, 8.0f + 2 * variant);
  s->shapeRadius = 0.28f * k;
  s->velocityOverLifetimeEnabled = true;
  // The sideways drift is not scaled by k and averages 0.1, so smoke leans slightly towards
  // positive x at any size.
  s->velocityOverLifetimeX = {-0.15f, 0.35f};
  s->velocityOverLifetimeY = {0.55f * k, 0.85f * k};
  s->noiseEnabled = true;
  s->noiseStrength = 0.3f * k;
  s->noiseFrequency = 0.32f;
  s->noiseScrollSpeed = 0.2f;
  Fade(*s, Gradient({{Color(0.13f, 0.13f, 0.13f), 0}, {Color(0.3f, 0.32f, 0.34f), 1}}), {{0, 0.45f}, {0.3f, 1}, {1, 2.5f}});
  PlayIfActive(*s);
  return s;
}

ParticleSystem* VeduvezVehicleWreckFire::AddSparks(Vec2 point, float k) {
  EnsureResources();
  ParticleSystem* s = CreateSystem("Burning ember particles", point, Shared().spark, 25120);
  BaseSettings(*s, 0.45f, 1.05f, 2.2f * k, 4.2f * k, 0.035f * k, 0.07f * k, 45);
  s->startColor = {Color(1, 0.45f, 0.06f, 1), Color(1, 0.9f, 0.42f, 1)};
  EmissionCurve(*s, 9);
  s->shapeRadius = 0.3f * k;
  s->randomDirectionAmount = 0.65f;
  s->gravityModifier = 0.8f;
  // Replaces the billboard mode set by CreateSystem, so that embers are drawn as streaks.
  s->renderMode = engine::ParticleRenderMode::Stretch;
  s->lengthScale = 2.4f;
  s->velocityScale = 0.12f;
  Fade(*s, Gradient({{Color(1, 0.95f, 0.65f), 0}, {Color(1, 0.16f, 0.015f), 1}}), {{0, 1}, {1, 0.25f}});
  PlayIfActive(*s);
  return s;
}

VeduvezVehicleWreckFire* VeduvezVehicleWreckFire::Ignite(engine::SceneObject* hull, Vec2 cabin, Vec2 engine, bool heavy) {
  // A NaN or infinite point would carry over into the child positions and the midpoint, so nothing
  // is created for one.
  if (!hull || !std::isfinite(cabin.x) || !std::isfinite(cabin.y) || !std::isfinite(engine.x) || !std::isfinite(engine.y))
    return nullptr;
  EnsureResources();
  engine::SceneObject* object = engine::SceneObject::Create("Vehicle wreck fire");
  object->SetParent(hull, false);
  auto* fire = object->AddComponent<VeduvezVehicleWreckFire>();
  // Heavy vehicles scale everything by 1.35; their engine flame then gets 1.08 * 1.35 = 1.458.
  const float s = heavy ? 1.35f : 1.0f;
  const Vec2 m = (cabin + engine) * 0.5f;
  fire->AddFire(cabin, s, 0);
  fire->AddFire(engine, 1.08f * s, 1);
  fire->AddFire(m, 0.82f * s, 2);
  fire->AddSmoke(cabin, s, 0);
  fire->AddSmoke(engine, 1.12f * s, 1);
  fire->AddSparks(m, s);
  return fire;
}

VeduvezVehicleWreckFire* VeduvezVehicleWreckFire::CreateFragmentEffect(engine::SceneObject* fragment) {
  if (!fragment) return nullptr;
  EnsureResources();
  engine::SceneObject* object = engine::SceneObject::Create("Wreck fragment embers");
  object->SetParent(fragment, false);
  return object->AddComponent<VeduvezVehicleWreckFire>();
}

// Hands over to a static coroutine that holds a Ref, because a member coroutine would keep a bare
// this across its steps.
engine::StepTask<int> VeduvezVehicleWreckFire::PrepareFragment(float scale) { return Prepare(this, scale); }

// The effect is looked up again at every step: it may be gone between them.
engine::StepTask<int> VeduvezVehicleWreckFire::Prepare(engine::Ref<VeduvezVehicleWreckFire> self, float scale) {
  if (!self) co_return;
  self->AddFire({}, scale, 0);
  co_yield 0;
  if (!self) co_return;
  self->AddSmoke({}, scale, 0);
  co_yield 0;
  if (!self) co_return;
  self->AddSparks({}, scale);
  // The list is filled in the last step, so PlayPrepared on a new effect starts nothing until the
  // preparation has run through.
  self->preparedSystems_.clear();
  for (ParticleSystem* s : self->Systems()) self->preparedSystems_.emplace_back(s);
  co_yield 0;
}

void VeduvezVehicleWreckFire::PlayPrepared() {
  // Time spent waiting for the reveal is discarded, so the 12 s until release count from the
  // moment the fire is seen.
  age_ = 0;
  for (auto& ref : preparedSystems_)
    if (ParticleSystem* s = ref.Get()) s->Play();
}

void VeduvezVehicleWreckFire::StopEmission() {
  for (ParticleSystem* s : Systems()) s->Stop();
}

VeduvezVehicleWreckFire* VeduvezVehicleWreckFire::IgniteFragment(engine::SceneObject* fragment, float scale) {
  VeduvezVehicleWreckFire* fire = CreateFragmentEffect(fragment);
  if (!fire) return nullptr;
  // Drains the steps in this one call; the work is in Advance, hence the empty body.
  for (auto steps = fire->PrepareFragment(scale); steps.Advance();) {
  }
  fire->PlayPrepared();
  return fire;
}

std::vector<ParticleSystem*> VeduvezVehicleWreckFire::Systems() const {
  return Owner().GetComponentsInChildren<ParticleSystem>(true);
}

void VeduvezVehicleWreckFire::Update() {
  age_ += engine::Time::deltaTime();
  if (age_ >= CleanupDelay) {
    // Releases the object this component sits on, so nothing may follow that uses the component.
    // The shared texture and materials stay in the static.
    engine::SceneObject* object = &Owner();
    engine::Release(object);
  }
}
