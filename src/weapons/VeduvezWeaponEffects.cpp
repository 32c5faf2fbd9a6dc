#include "weapons/VeduvezWeaponEffects.h"

#include <cmath>
#include <vector>

#include "common/PixelLandscape.h"
#include "engine/render/Sprite.h"

using engine::Vec2;

namespace VeduvezWeaponEffects {

// The combat effects draw and sound these; until they are in the build nothing shows.
void PlayGunReport(VeduvezWeaponService&, const VeduvezGun&) {}
void ShowMuzzleFlash(VeduvezWeaponService&, const VeduvezGun&, Vec2) {}
void ShowSurfaceImpact(VeduvezWeaponService&, const VeduvezHit&, Vec2, float) {}
void ShowProjectileImpact(VeduvezWeaponService&, Vec2, Vec2, VeduvezSurfaceKind, bool, bool, engine::Color) {}
void ShowEnergyContact(VeduvezWeaponService&, Vec2, Vec2) {}
void ShowMeleeElement(VeduvezWeaponService&, Vec2, bool) {}
void ShowSteam(VeduvezWeaponService&, Vec2) {}
void ShowSprayPuffs(VeduvezWeaponService&, const VeduvezGun&, Vec2, Vec2) {}
void ShowWaterSpray(VeduvezWeaponService&, const VeduvezGun&, Vec2, Vec2) {}
void ShowPlasmaBurst(VeduvezWeaponService&, Vec2, float) {}
void ShowBlastBurst(VeduvezWeaponService&, Vec2, float) {}
void PlayExplosionReport(VeduvezWeaponService&, Vec2, bool) {}
void ShowProjectileTrail(VeduvezWeaponService&, Vec2, Vec2) {}
void ShowSpecialTrail(VeduvezWeaponService&, Vec2, Vec2, VeduvezRoundKind) {}
void ShowSplat(VeduvezWeaponService&, Vec2, Vec2, engine::Color, VeduvezBody*) {}
void PlayBladeContact(VeduvezWeaponService&, Vec2, bool, bool) {}
void EmitStrip(VeduvezWeaponService&, Vec2, float, Vec2, engine::Color, float) {}

namespace {

/// A soft round dot of the given size and colour, pivot at its centre.
std::shared_ptr<engine::Sprite> Dot(const std::string& name, int w, int h, Pixel core, Pixel rim) {
  std::vector<Pixel> px(static_cast<size_t>(w * h), Pixel(0, 0, 0, 0));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = (x + 0.5f - w / 2.0f) / (w / 2.0f), dy = (y + 0.5f - h / 2.0f) / (h / 2.0f);
      const float r = dx * dx + dy * dy;
      if (r <= 0.35f) px[static_cast<size_t>(y * w + x)] = core;
      else if (r <= 1.0f) px[static_cast<size_t>(y * w + x)] = rim;
    }
  auto texture = PixelLandscape::Texture(px, w, h, name);
  return engine::Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, 48);
}

}  // namespace

std::shared_ptr<engine::Sprite> CreateTracerSprite(const std::string& name) {
  return Dot(name, 12, 6, Pixel(255, 250, 220, 255), Pixel(255, 196, 92, 200));
}

std::shared_ptr<engine::Sprite> CreatePlasmaOrbSprite(const std::string& name) {
  return Dot(name, 16, 16, Pixel(230, 255, 255, 255), Pixel(90, 220, 255, 190));
}

}  // namespace VeduvezWeaponEffects
