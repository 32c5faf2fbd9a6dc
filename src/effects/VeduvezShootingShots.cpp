// Muzzle flashes, casings, tracers, energy contacts, vehicle muzzles, beams and
// the gun report.
#include <cmath>

#include "effects/VeduvezEffectMath.h"
#include "effects/VeduvezShooting.h"
#include "effects/VeduvezShotAudio.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::Color32;
using engine::Vec2;
using namespace effect_math;
using engine::mathf::Clamp01;

// Paints the texture pixel by pixel: a pale core that fades to orange and then to transparent.
// With head set the shape is round, otherwise it is a streak along the width. The pivot is the
// centre.
std::shared_ptr<engine::Sprite> VeduvezShooting::CreateTracerSprite(const std::string& label, bool head) {
  const int w = 32, h = 16;
  std::vector<Color32> px(w * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Sampling at pixel centres keeps both axes symmetric: v runs from -0.9375 to 0.9375 over
      // the 16 rows, and u stays strictly between 0 and 1.
      const float v = 2 * (y + 0.5f) / h - 1, u = (x + 0.5f) / w;
      const float r = head ? std::sqrt(v * v + (2 * (u - 0.5f)) * (2 * (u - 0.5f))) : std::fabs(v);
      // The core's input goes from 0 at r = 0.22 to 1 at r = 0.52, while the glow's reaches 1 only
      // at r = 1, so the glow extends past the core.
      const float M = SS(((r - 0.22f) / 0.3f)), N = SS(((r - 0.25f) / 0.75f));
      const float c = Clamp01(1 - M), g = Clamp01(1 - N);
      const float G = 0.48f + 0.34f * g, B = 0.12f + 0.23f * g;
      // Softens the ends of the streak. The outermost column has u = 0.5 / 32, giving 0.5, and the
      // next gives 1.5, clamped to 1, so one column at each end is halved.
      const float taper = head ? 1 : Clamp01(32 * std::min(u, 1 - u));
      const float a = std::max(1 - M, 0.55f * (1 - N)) * taper;
      px[y * w + x] = engine::ToColor32(Color(1, G + (1 - G) * c, B + (0.92f - B) * c, a));
    }
  auto texture = engine::Texture::Create(w, h, std::move(px), label, engine::FilterMode::Bilinear);
  return engine::Sprite::Create(texture, engine::Rect{0, 0, float(w), float(h)}, {0.5f, 0.5f}, 40, label);
}

// A sprayer returns before the casing check, so it shows neither flash nor casing. For other guns
// the casing depends on EjectsCasings alone, whichever flash was chosen.
void VeduvezShooting::ShowMuzzleFlash(VeduvezEffectGun& gun) {
  EnsurePool();
  if (gun.IsSprayer()) return;
  switch (gun.RoundKind()) {
    case VeduvezRoundKind::Plasma: ShowPlasmaMuzzle(gun); break;
    // ShowEnergyContact throws its sparks against the direction it is given, so the negated barrel
    // direction sends them forwards.
    case VeduvezRoundKind::Laser: ShowEnergyContact(gun.Muzzle(), -gun.Direction()); break;
    case VeduvezRoundKind::Rocket: ShowRocketLaunch(gun); break;
    default: EmitFlash(gun); break;
  }
  if (gun.EjectsCasings()) EmitShell(gun);
}

void VeduvezShooting::EmitFlash(VeduvezEffectGun& gun) {
  EnsurePool();
  const float s = gun.FlashScale() * engine::Random::Range(0.85f, 1.2f);
  Effect* e = Emit(flashes_[0], gun.Muzzle(), {0.4f * s, 0.275f * s}, Color::White(),
                   engine::Random::Range(0.055f, 0.08f), MuzzleFlashEffect);
  if (!e) return;
  e->Gun.Reset(&gun);
  // Random mirroring, together with the random scale, varies a flash that uses a single sprite.
  e->Renderer->SetFlipY(engine::Random::Value() < 0.5f);
  SetRotation(*e, AngleOf(gun.Direction()));
}

// Does not consult EjectsCasings; ShowMuzzleFlash does that before calling. The casing leaves
// along the owner's up direction with a drift of 0.8 backwards, and spins either way with equal
// chance.
void VeduvezShooting::EmitShell(VeduvezEffectGun& gun) {
  EnsurePool();
  const Color tint = gun.IsShotgun() ? Color(1, 0.48f, 0.38f, 1) : Color::White();
  Effect* e = Emit(casing_, gun.Ejection(), Vec2(0.075f, 0.05f) * gun.CasingScale(), tint, 0.65f, SparkEffect);
  if (!e) return;
  e->Velocity = gun.OwnerUp() * engine::Random::Range(1.8f, 2.6f) - 0.8f * gun.Direction();
  e->Spin = engine::Random::Range(320.0f, 540.0f);
  if (engine::Random::Value() < 0.5f) e->Spin = -e->Spin;
}

void VeduvezShooting::ShowProjectileTrail(Vec2 from, Vec2 to) {
  if (!from.IsFinite() || !to.IsFinite()) return;
  const float length = Vec2::Distance(from, to);
  // Points this close give no dependable angle, so nothing is drawn.
  if (length < 0.002f) return;
  EnsurePool();
  // The sprite sits at the midpoint and is stretched to the full length: from (0, 0) to (3, 0) it
  // is centred on (1.5, 0) and 3 long.
  if (Effect* e = Emit(tracer_, (from + to) * 0.5f, {length, TracerWidth}, Color::White(), TracerLifetime, TracerEffect))
    SetRotation(*e, AngleOf(to - from));
}

void VeduvezShooting::ShowEnergyContact(Vec2 p, Vec2 d) {
  if (!p.IsFinite() || !d.IsFinite()) return;
  EnsurePool();
  for (int i = 0; i < 4; ++i) {
    const float size = i == 0 ? 0.065f : 0.035f;
    const Color c = i == 0 ? Color(242 / 255.0f, 1, 241 / 255.0f, 1) : Color(85 / 255.0f, 220 / 255.0f, 229 / 255.0f, 1);
    Effect* e = Emit(pixel_, p, {size, size}, c, 0.12f + 0.025f * i, SparkEffect);
    // The factor i - 1.5 spreads the four sparks evenly to both sides, at -2.1, -0.7, 0.7 and 2.1
    // for a unit direction.
    if (e) e->Velocity = Vec2(-d.y, d.x) * 1.4f * (i - 1.5f) - d * engine::Random::Range(0.4f, 1.2f);
  }
  ShowSteam(p);
}

// The sound plays even when no flash could be emitted. A cannon borrows the grenade report, and
// other vehicle guns use the rifle one.
void VeduvezShooting::ShowVehicleMuzzle(Vec2 point, Vec2 direction, bool cannon) {
  if (!point.IsFinite() || !direction.IsFinite()) return;
  EnsurePool();
  Effect* e = Emit(flashes_[0], point, cannon ? Vec2(1.5f, 0.9f) : Vec2(0.7f, 0.4f), Color::White(),
                   cannon ? 0.12f : 0.07f, FadeEffect);
  if (e) SetRotation(*e, AngleOf(direction));
  if (cannon) ShotAudio().SpecialReport(point, VeduvezRoundKind::Grenade);
  else ShotAudio().Report(point, true, false, false);
}

void VeduvezShooting::PlayGunReport(VeduvezEffectGun& gun) {
  if (gun.RoundKind() == VeduvezRoundKind::Bullet)
    ShotAudio().Report(gun.Muzzle(), gun.IsRifle(), gun.IsShotgun(), gun.IsPistol());
  else
    ShotAudio().SpecialReport(gun.Muzzle(), gun.RoundKind());
}

// An obstructed shot skips the flash and tracer but still drops a casing, and it sparks if a
// collider was hit.
void VeduvezShooting::ShowShot(VeduvezEffectGun& gun, Vec2 d, const Hit& hit) {
  EnsurePool();
  if (!hit.Obstructed) {
    EmitFlash(gun);
    // The tracer is capped at 3 units, so a target 10 away shows a streak over the first 3 only.
    // This relies on d having unit length.
    const float length = std::min(Vec2::Distance(hit.Start, hit.Point), 3.0f);
    if (length > 0.01f) ShowProjectileTrail(hit.Start, hit.Start + d * length);
  }
  EmitShell(gun);
  if (!hit.Collider.Get()) return;
  const Vec2 n = hit.Normal;
  for (int i = 0; i < 4; ++i) {
    const float size = i == 0 ? 0.05f : 0.025f;
    const Color c = i % 2 == 0 ? Color(1, 0.85f, 0.52f, 1) : Color(0.62f, 0.76f, 0.76f, 1);
    if (Effect* e = Emit(pixel_, hit.Point, {size, size}, c, 0.12f + 0.035f * i, SparkEffect))
      e->Velocity = n * (1 + 0.3f * i) + Vec2(-n.y, n.x) * (i - 1.5f);
  }
}

void VeduvezShooting::ShowBeam(Vec2 from, Vec2 to, Color tint, float width, float life) {
  if (!from.IsFinite() || !to.IsFinite() || !std::isfinite(width) || !std::isfinite(life)) return;
  const float length = Vec2::Distance(from, to);
  if (length < 0.002f) return;
  EnsurePool();
  const Vec2 mid = (from + to) * 0.5f;
  const float angle = AngleOf(to - from);
  Color glow = tint;
  // The glow's alpha replaces the tint's rather than scaling it, so a faint tint still gets a 0.38
  // glow, 2.5 times as wide as the core.
  glow.a = 0.38f;
  if (Effect* e = Emit(pixel_, mid, {length, 2.5f * width}, glow, life, FadeEffect)) SetRotation(*e, angle);
  if (Effect* e = Emit(pixel_, mid, {length, width}, tint, life, FadeEffect)) SetRotation(*e, angle);
}

// Created on first use and owned by this object. The gun, vehicle, blade and timber sounds go
// through here, so none needs a setup call first.
VeduvezShotAudio& VeduvezShooting::ShotAudio() {
  if (!shotAudio_) shotAudio_ = std::make_unique<VeduvezShotAudio>(&Owner());
  return *shotAudio_;
}
