// What the player sees when something is hit, breaks or is healed, and the
// blade and timber contact sounds.
#include <cmath>

#include "body/VeduvezDamageArt.h"
#include "body/VeduvezSkinPainter.h"
#include "effects/VeduvezBlastArt.h"
#include "effects/VeduvezImpactVisuals.h"
#include "effects/VeduvezShooting.h"
#include "effects/VeduvezShotAudio.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ColorMath.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using engine::Color;
using engine::Color32;
using engine::Vec2;
using engine::mathf::Clamp01;

namespace {

constexpr float TwoPi = 6.28318530717958647692f;

// One row holds the look of the particles for one surface kind. ShowProjectileImpact alternates
// colours A and B by particle index and uses noise to place size and speed between their Min and
// Max. Kind is handed to Emit as the effect type. Pixel picks the pixel sprite over the chunk
// sprites, NoSpin leaves rotation speed at zero, and NoTint shuts out the caller's tint.
struct SurfaceRow {
  Color32 A, B;
  float SizeMin, SizeMax, LifeFactor, SpeedMin, SpeedMax;
  int Kind;
  bool Pixel, NoSpin, NoTint;
};

// The enum value is the row index, so the order of rows must follow VeduvezSurfaceKind. The table
// is built on the first call because one row takes its colours from VeduvezDamageArt.
const SurfaceRow& Row(VeduvezSurfaceKind kind) {
  static const SurfaceRow rows[] = {
      {{255, 217, 130, 255}, {255, 158, 46, 255}, 0.025f, 0.05f, 0.16f, 6, 12, 2, true, true, true},
      {{255, 217, 130, 255}, {255, 158, 46, 255}, 0.025f, 0.05f, 0.16f, 6, 12, 2, true, true, true},
      {{165, 130, 90, 255}, {111, 82, 54, 255}, 0.05f, 0.13f, 0.8f, 3, 8, 3, false, false, false},
      {{158, 222, 232, 205}, {104, 176, 191, 160}, 0.03f, 0.07f, 0.5f, 4, 9, 3, true, false, false},
      {{215, 220, 220, 255}, {160, 168, 172, 255}, 0.04f, 0.1f, 0.7f, 3, 8, 3, false, false, false},
      {{228, 221, 201, 255}, {184, 173, 148, 255}, 0.04f, 0.1f, 0.7f, 3, 8, 3, false, false, false},
      {VeduvezDamageArt::Color(VeduvezDamageArt::BloodFresh), VeduvezDamageArt::Color(VeduvezDamageArt::BloodShadow),
       0.03f, 0.08f, 0.5f, 2, 7, 2, false, true, true},
      {{122, 111, 95, 255}, {88, 79, 68, 255}, 0.04f, 0.09f, 0.8f, 2, 5, 3, false, false, false},
      {{138, 131, 120, 170}, {108, 101, 92, 150}, 0.07f, 0.18f, 0.7f, 0.8f, 2.4f, 4, false, false, false},
      {{255, 217, 130, 255}, {158, 194, 194, 255}, 0.03f, 0.07f, 0.35f, 3, 8, 2, true, true, false},
      {{184, 117, 88, 255}, {144, 145, 132, 210}, 0.04f, 0.12f, 0.75f, 2, 6, 3, false, false, false},
  };
  int i = static_cast<int>(kind);
  // There are eleven rows, 0 to 10, and anything outside falls back to row 9, so a value of 11
  // reads row 9. ShowProjectileImpact repeats this clamp for its own kindIndex, and the two must
  // stay in step if a row is added.
  if (i < 0 || i > 10) i = 9;
  return rows[i];
}

Color32 Tinted(Color32 c, Color tint) { return engine::ToColor32(engine::ToColor(c) * tint); }

}  // namespace

float VeduvezShooting::DamageNoise(uint32_t seed) const { return VeduvezDamageArt::Noise(seed); }

// The visuals object is created on the first valid hit and then reused. A hit without a live
// collider is dropped before that, so a plain miss creates nothing.
void VeduvezShooting::ShowSurfaceImpact(const Hit& hit, Vec2 direction, float damage) {
  if (!hit.Collider.Get() || !hit.Point.IsFinite() || !direction.IsFinite() || !std::isfinite(damage)) return;
  if (!impactVisuals_) impactVisuals_ = std::make_unique<VeduvezImpactVisuals>(&Owner());
  impactVisuals_->Burst(hit, direction, damage);
}

// Short form for an entry hit. White has a weighted brightness of about 1, so the tint step in the
// full version leaves the row colours as they are.
void VeduvezShooting::ShowProjectileImpact(Vec2 point, Vec2 direction, VeduvezSurfaceKind surface, bool ricochet) {
  ShowProjectileImpact(point, direction, surface, ricochet, false, Color::White());
}

void VeduvezShooting::ShowProjectileImpact(Vec2 point, Vec2 direction, VeduvezSurfaceKind surface, bool ricochet,
                                           bool exit, Color tint) {
  if (!point.IsFinite()) return;
  EnsurePool();
  // The number asked for is only a wish: RequestDamageEffects answers with the number to spawn,
  // and zero ends the call. Exit takes precedence when ricochet is set too.
  const int n = RequestDamageEffects(exit ? 7 : ricochet ? 10 : 14);
  if (n <= 0) return;
  // A direction that is not finite, or shorter than about 0.03, has no usable angle, so +x stands
  // in for it and the burst still appears.
  const Vec2 d = direction.IsFinite() && direction.SqrLength() > 0.001f ? direction.Normalized() : Vec2(1, 0);
  int kindIndex = static_cast<int>(surface);
  if (kindIndex < 0 || kindIndex > 10) kindIndex = 9;
  const SurfaceRow& row = Row(surface);
  const bool flesh = kindIndex == int(VeduvezSurfaceKind::Flesh);
  if (flesh) PrepareFluidArt();
  Color32 a = row.A, b = row.B;
  // Tinting is skipped when the weighted brightness is about 1 or more. A tint of (1, 0.5, 0.5)
  // gives 0.299 + 0.294 + 0.057 = 0.65, so both colours are multiplied by it.
  if (!row.NoTint && 0.299f * tint.r + 0.587f * tint.g + 0.114f * tint.b < 0.999f) {
    a = Tinted(a, tint);
    b = Tinted(b, tint);
  }
  // Exit particles carry on along the shot, while entry and ricochet particles fly back towards
  // where it came from.
  const Vec2 base = exit ? d : -d;
  // Full width of the fan in radians. The noise is centred by subtracting 0.5, so 2.0 means up to
  // 1 radian, about 57 degrees, to either side when noise runs from 0 to 1.
  const float spread = exit ? 1.1f : ricochet ? 2.4f : 2.0f;
  const float factor = exit ? 0.8f : 1.0f;
  const float speedMax = (kindIndex <= 1 && ricochet) ? 15.0f : row.SpeedMax;
  for (int i = 0; i < n; ++i) {
    // Each particle reads five noise values, from seed - 4 up to seed, and the step of 131 keeps
    // them apart from its neighbour's. The + 5 keeps the smallest case above zero: kind 0,
    // particle 0 and cursor 0 give 5 - 4 = 1.
    const uint32_t seed = uint32_t(kindIndex) * 977u + 5u + 131u * uint32_t(i) + uint32_t(effects_.Cursor());
    const float theta = (DamageNoise(seed - 3) - 0.5f) * spread;
    const Vec2 v = (base * std::cos(theta) + Vec2(-d.y, d.x) * std::sin(theta)).Normalized();
    const std::shared_ptr<engine::Sprite>& sprite = flesh ? fluidBead_ : row.Pixel ? pixel_ : chunks_[i % 3];
    const float size = factor * (row.SizeMin + (row.SizeMax - row.SizeMin) * DamageNoise(seed - 4));
    // Particles start 0.02 along their own path rather than all on one spot. Lifetime varies
    // around the row value: with 0.16 and noise from 0 to 1 it runs from 0.112 to 0.208.
    Effect* e = Emit(sprite, point + 0.02f * v, {size, size}, engine::ToColor(i % 2 == 0 ? a : b),
                     row.LifeFactor * (0.7f + 0.6f * DamageNoise(seed - 2)), row.Kind);
    // Emit can return null, in which case only this particle is lost and the loop goes on.
    if (!e) continue;
    e->Velocity = v * (row.SpeedMin + (speedMax - row.SpeedMin) * DamageNoise(seed - 1));
    e->Spin = row.NoSpin ? 0 : (240 + 520 * DamageNoise(seed)) * (i % 2 ? -1.0f : 1.0f);
    if (flesh) DrawFluidBead(*e);
  }
}

// Material 1 and 2 have their own colour, and other values share a mix in which one piece in three
// is orange. The count is fixed here rather than passed through RequestDamageEffects. The
// direction is not normalized, so its length scales the push back in the velocity.
void VeduvezShooting::ShowVehicleImpact(Vec2 point, Vec2 direction, int material, bool burst) {
  if (!point.IsFinite() || !direction.IsFinite()) return;
  EnsurePool();
  const int count = burst ? 28 : material != 0 ? 10 : 7;
  for (int i = 0; i < count; ++i) {
    // One noise value drives size, angle, speed and spin together, so larger pieces also fly
    // faster. For a burst with r = 0.5 the size is 0.13, the angle 90 degrees and the speed 6.
    const float r = DamageNoise(719u * uint32_t(i) + uint32_t(effects_.Cursor()));
    const float size = 0.04f + (burst ? 0.18f : 0.08f) * r;
    Color c = material == 1   ? Color(0.15f, 0.19f, 0.23f, 1)
              : material == 2 ? Color(0.62f, 0.87f, 0.91f, 0.8f)
              : i % 3 == 0    ? Color(1, 0.77f, 0.3f, 1)
                              : Color(0.61f, 0.62f, 0.57f, 1);
    Effect* e = Emit(chunks_[i % 3], point, {size, size}, c, burst ? 1.8f : 0.55f, DebrisEffect);
    if (!e) continue;
    // Angles run from 15 to 165 degrees for noise from 0 to 1, which throws the debris into the
    // upper half before the push against the shot is added.
    const float a = (15 + 150 * r) * engine::kDeg2Rad;
    e->Velocity = Vec2(std::cos(a), std::sin(a)) * (2 + (burst ? 8 : 3) * r) - 0.8f * direction;
    e->Spin = (180 + 540 * r) * (i % 2 ? -1.0f : 1.0f);
  }
}

// Smoke is emitted with or without fire, and the flame is tried even if the smoke got no effect.
void VeduvezShooting::ShowVehicleSmoke(Vec2 point, bool fire) {
  if (!point.IsFinite()) return;
  EnsurePool();
  if (Effect* e = Emit(chunks_[effects_.Cursor() % 3], point + Vec2(0, 0.3f), {0.45f, 0.45f}, Color(0.21f, 0.23f, 0.25f, 0.65f),
                       1.8f, SmokeEffect)) {
    e->Velocity = {0.2f, 1.8f};
    e->Spin = 18;
  }
  if (!fire) return;
  if (Effect* e = Emit(chunks_[effects_.Cursor() % 3], point, {0.45f, 0.9f}, Color(1, 0.42f, 0.08f, 0.95f), 0.45f, FlameEffect))
    e->Velocity = {-0.1f, 2.4f};
}

// Also called at the end of ShowEnergyContact, so changes here alter energy hits as well.
// Variation comes from engine::Random, not from the seeded noise used for debris.
void VeduvezShooting::ShowSteam(Vec2 point) {
  if (!point.IsFinite()) return;
  EnsurePool();
  const float size = engine::Random::Range(0.1f, 0.18f);
  Effect* e = Emit(chunks_[effects_.Cursor() % 3], point, {size, size}, Color(0.82f, 0.85f, 0.88f, 0.55f),
                   engine::Random::Range(0.45f, 0.7f), SmokeEffect);
  if (!e) return;
  e->Velocity = {engine::Random::Range(-0.05f, 0.05f), engine::Random::Range(0.35f, 0.6f)};
  e->Spin = engine::Random::Range(-30.0f, 30.0f);
}

void VeduvezShooting::ShowBoneSnap(Vec2 point) {
  if (!point.IsFinite()) return;
  EnsurePool();
  for (int i = 0; i < 10; ++i) {
    const float r = DamageNoise(719u * uint32_t(i) + uint32_t(effects_.Cursor()));
    // The same r sets angle and speed, so direction and force are linked: r = 0.25 points straight
    // up at 3.25, and the added lift makes it 4.05.
    const float a = TwoPi * r, size = 0.05f + 0.06f * r;
    const Color c = i % 2 == 0 ? Color(231 / 255.0f, 220 / 255.0f, 197 / 255.0f, 1)
                               : Color(173 / 255.0f, 155 / 255.0f, 131 / 255.0f, 1);
    Effect* e = Emit(chunks_[i % 3], point, {size, size}, c, 0.7f + 0.4f * r, DebrisEffect);
    if (!e) continue;
    e->Spin = (240 + 480 * r) * (i % 2 ? -1.0f : 1.0f);
    e->Velocity = Vec2(std::cos(a), std::sin(a)) * (2.5f + 3 * r) + Vec2(0, 0.8f);
  }
}

void VeduvezShooting::ShowPlateBreak(Vec2 point) {
  if (!point.IsFinite()) return;
  EnsurePool();
  const int n = RequestDamageEffects(9);
  for (int i = 0; i < n; ++i) {
    // Spacing is fixed at 40 degrees, starting at 12, whatever number was granted. With n = 4 the
    // pieces leave at 12, 52, 92 and 132 degrees, an arc instead of a ring.
    const float a = (i + 0.3f) * TwoPi / 9;
    const Color c = i % 2 == 0 ? Color(173 / 255.0f, 190 / 255.0f, 193 / 255.0f, 1)
                               : Color(80 / 255.0f, 99 / 255.0f, 112 / 255.0f, 1);
    Effect* e = Emit(chunks_[i % 3], point, {0.09f, 0.045f}, c, 0.7f, DebrisEffect);
    if (!e) continue;
    e->Velocity = Vec2(std::cos(a), std::sin(a)) * 2.7f + Vec2(0, 0.65f);
    e->Spin = i % 2 == 0 ? 270.0f : -310.0f;
  }
}

// Debris takes its colours from the part's own base image, so the pieces match what broke.
// Equipment throws chunks, and other materials throw fluid splashes.
void VeduvezShooting::ShowPartBurst(VeduvezSkinPainter* painter, Vec2 point) {
  if (!painter || !point.IsFinite()) return;
  const VeduvezDamageArt::Piece* art = painter->Art();
  if (!art) return;
  EnsurePool();
  const bool equipment = art->Surface == VeduvezDamageArt::Material::Equipment;
  if (!equipment) PrepareFluidArt();
  const int n = RequestDamageEffects(30);
  const int count = static_cast<int>(art->Base.size());
  for (int i = 0; i < n; ++i) {
    Color32 colour(184, 154, 112, 255);
    // Up to 16 pixels are sampled for each piece. The first 12 tries accept only visible interior
    // pixels, the last four accept any visible pixel, and if all fail the tan default stays.
    for (int j = 0; j < 16 && count > 0; ++j) {
      const float noise = DamageNoise(977u * uint32_t(i) + 193u * uint32_t(j) + uint32_t(effects_.Cursor()));
      // The upper limit matters when noise is exactly 1: with 100 pixels the product is 100, which
      // must become 99.
      const int index = std::min(count - 1, int(std::floor(noise * float(count))));
      const Color32 p = art->Base[index];
      // Interior may be shorter than Base, so its size is checked before it is read.
      const bool inside = index < int(art->Interior.size()) && art->Interior[index];
      if (p.a != 0 && (j > 11 || inside)) {
        colour = p;
        break;
      }
    }
    const float r = DamageNoise(613u * uint32_t(i) + uint32_t(effects_.Cursor()));
    // Turning about 137.5 degrees per piece spreads them around the circle even when fewer than 30
    // were granted.
    const float a = 2.399963f * i + 0.5f * r;
    const float width = 0.07f + 0.13f * r;
    const float height = equipment ? width : width * (0.65f + 0.25f * r);
    Effect* e = Emit(equipment ? chunks_[i % 3] : fluidSplash_, point, {width, height}, engine::ToColor(colour),
                     1.1f + 0.9f * r, DebrisEffect);
    if (!e) continue;
    e->Velocity = Vec2(std::cos(a), std::sin(a)) * (4 + 6 * r) + Vec2(0, 2.2f);
    e->Spin = (380 + 600 * r) * (i % 2 ? -1.0f : 1.0f);
    // This seed leaves out the cursor, so piece i starts at the same angle in each burst.
    SetRotation(*e, DamageNoise(97u * uint32_t(i)) * 360);
  }
}

void VeduvezShooting::ShowRecoveryPulse(Vec2 point) {
  if (!point.IsFinite()) return;
  EnsurePool();
  const Color c(139 / 255.0f, 245 / 255.0f, 185 / 255.0f, 1);
  // Two crossed bars form a plus sign that drifts upwards, and the loop below sends eight dots
  // outwards, 45 degrees apart.
  for (Vec2 size : {Vec2(0.3f, 0.075f), Vec2(0.075f, 0.3f)})
    if (Effect* e = Emit(pixel_, point, size, c, 0.65f, DriftEffect)) e->Velocity = {0, 0.24f};
  for (int i = 0; i < 8; ++i) {
    const float a = (i + 0.2f) * engine::kPi / 4;
    const Vec2 dir(std::cos(a), std::sin(a));
    if (Effect* e = Emit(pixel_, point + 0.12f * dir, {0.055f, 0.055f}, c, 0.72f, DriftEffect))
      e->Velocity = 0.65f * dir + Vec2(0, 0.18f);
  }
}

// The flash sprite is fetched once and kept. Two thin bars, each 1.7 times the radius long, cross
// over it and end sooner, at 0.16 against 0.22.
void VeduvezShooting::ShowExplosiveFlash(Vec2 point, float radius) {
  if (!point.IsFinite() || !std::isfinite(radius)) return;
  EnsurePool();
  if (!explosiveFlash_) explosiveFlash_ = VeduvezBlastArt::Flash();
  Emit(explosiveFlash_, point, {radius, radius}, Color(1, 1, 0.9f, 0.85f), 0.22f, DriftEffect);
  Emit(pixel_, point, {1.7f * radius, 0.15f}, Color::White(), 0.16f, DriftEffect);
  Emit(pixel_, point, {0.15f, 1.7f * radius}, Color::White(), 0.16f, DriftEffect);
}

void VeduvezShooting::ShowFireworkBurst(Vec2 point) {
  if (!point.IsFinite()) return;
  ShowExplosiveFlash(point, 2);
  const float h0 = engine::Random::Value();
  for (int i = 0; i < 64; ++i) {
    const float a = TwoPi * i / 64;
    // Three hue bands lie 0.13 apart from one random start. Subtracting the floor wraps them into
    // range: 0.9 + 0.13 = 1.03 becomes 0.03.
    float hue = h0 + 0.13f * (i % 3);
    hue -= std::floor(hue);
    Effect* e = Emit(pixel_, point, {0.08f, 0.08f}, engine::HsvToRgb(hue, 0.7f, 1), 1.6f + 0.15f * (i % 4), DebrisEffect);
    if (!e) continue;
    // Even and odd particles get different speeds, which makes two rings of 32.
    e->Velocity = Vec2(std::cos(a), std::sin(a)) * (i % 2 == 0 ? 5.0f : 3.0f);
    e->Spin = 90;
  }
}

void VeduvezShooting::ShowMeleeElement(Vec2 point, bool fire) {
  if (!point.IsFinite()) return;
  EnsurePool();
  const int n = RequestDamageEffects(5);
  for (int i = 0; i < n; ++i) {
    const Vec2 size = fire ? Vec2(0.06f, 0.14f) : Vec2(0.065f, 0.065f);
    const Color c = fire ? Color(1, 0.4f + 0.08f * i, 0.12f, 0.85f) : Color(0.55f, 0.88f, 1, 0.85f);
    Effect* e = Emit(pixel_, point, size, c, 0.35f + 0.05f * i, DriftEffect);
    if (!e) continue;
    // Sideways speed is centred on the third of five particles, from -0.5 to 0.5. If only three
    // are granted they get -0.5, -0.25 and 0, so the group leans to one side.
    e->Velocity = {0.25f * (i - 2), fire ? 0.6f + 0.16f * i : 0.12f + 0.08f * i};
    if (!fire) e->Spin = 90;
  }
}

void VeduvezShooting::PlayBladeContact(Vec2 point, bool hard, bool wood) { ShotAudio().BladeReport(point, hard, wood); }

void VeduvezShooting::PlayTimberContact(Vec2 point, bool shattered) { ShotAudio().TimberReport(point, shattered); }
