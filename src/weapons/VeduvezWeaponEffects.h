#pragma once
// Every call the weapons make into the combat effects (flashes, tracers,
// impacts, sprays, blasts and sounds) goes through this one file, so the
// weapons are written against one small surface; each call forwards to the
// world's combat-effect service (and draws nothing before it is installed).
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "effects/VeduvezHit.h"
#include "effects/VeduvezRoundKind.h"
#include "effects/VeduvezSurfaceKind.h"

namespace engine {
class Sprite;
}
class VeduvezBody;
class VeduvezGun;
class VeduvezWeaponService;

namespace VeduvezWeaponEffects {

void PlayGunReport(VeduvezWeaponService& service, const VeduvezGun& gun);
void ShowMuzzleFlash(VeduvezWeaponService& service, const VeduvezGun& gun, engine::Vec2 direction);
void ShowSurfaceImpact(VeduvezWeaponService& service, const VeduvezHit& hit, engine::Vec2 direction, float damage);
void ShowProjectileImpact(VeduvezWeaponService& service, engine::Vec2 point, engine::Vec2 direction,
                          VeduvezSurfaceKind surface, bool ricochet, bool exit = false,
                          engine::Color tint = {1, 1, 1, 1});
void ShowEnergyContact(VeduvezWeaponService& service, engine::Vec2 point, engine::Vec2 direction);
void ShowMeleeElement(VeduvezWeaponService& service, engine::Vec2 point, bool fire);
void ShowSteam(VeduvezWeaponService& service, engine::Vec2 point);
/// A sprayer's jet from `from` to the whole hit that ends it (its surface lifts the puffs and drops off it).
void ShowSpray(VeduvezWeaponService& service, const VeduvezGun& gun, engine::Vec2 from, const VeduvezHit& hit);
void ShowPlasmaBurst(VeduvezWeaponService& service, engine::Vec2 point, float radius);
void ShowBlastBurst(VeduvezWeaponService& service, engine::Vec2 point, float radius);
void PlayExplosionReport(VeduvezWeaponService& service, engine::Vec2 point, bool energy);
void ShowProjectileTrail(VeduvezWeaponService& service, engine::Vec2 from, engine::Vec2 to);
void ShowSpecialTrail(VeduvezWeaponService& service, engine::Vec2 from, engine::Vec2 to, VeduvezRoundKind kind);
void ShowSplat(VeduvezWeaponService& service, engine::Vec2 point, engine::Vec2 direction, engine::Color color,
               VeduvezBody* source);
void PlayBladeContact(VeduvezWeaponService& service, engine::Vec2 point, bool hard, bool wood);
/// A beam glow or core: one pooled strip at the midpoint, rotated to the angle (degrees).
void EmitStrip(VeduvezWeaponService& service, engine::Vec2 centre, float angle, engine::Vec2 size,
               engine::Color color, float life);
/// The round sprites of the projectile pool; the caller owns and releases them.
std::shared_ptr<engine::Sprite> CreateTracerSprite(const std::string& name);
std::shared_ptr<engine::Sprite> CreatePlasmaOrbSprite(const std::string& name);

}  // namespace VeduvezWeaponEffects
