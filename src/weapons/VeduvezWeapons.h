#pragma once
// Weapons turn a trigger or a swing into wounds. Start here.
//
// - VeduvezWeaponService (on the world object): the hit queries every weapon
//   uses, the instant strikes, laser and spray fire and blast rounds, and the
//   slots through which weapons reach neighbouring subsystems.
// - VeduvezProjectilePool / VeduvezProjectile: 96 pooled flying rounds and
//   what they do to what they meet.
// - VeduvezGun (+ VeduvezTurretMount): fire control, heat, wear, aim and flip.
// - VeduvezMeleeWeapon, VeduvezKnife, VeduvezZephrion: blades that sweep probe
//   points, strike, stick in bodies and cut while stuck.
// - VeduvezWeaponControls: the HUD strip that fires a selected gun.
// - Profiles: VeduvezProjectileProfile, VeduvezRangedWeaponProfile, VeduvezMeleeProfile,
//   and the ballistic VeduvezSurfaceTable.
namespace engine {
class RectTransform;
}
class VeduvezObjectPanel;
class VeduvezObjectWorld;
class VeduvezWeaponControls;
class VeduvezWeaponService;

namespace VeduvezWeapons {

/// Adds the weapon service and the projectile pool to the world's object and
/// installs the factory rows of guns, knives, energy swords and melee weapons.
/// A second call on the same world does nothing. Returns the service.
VeduvezWeaponService* Install(VeduvezObjectWorld& world);
/// Builds the weapon strip on the drawer's HUD (inside the safe area) and hands it to the drawer.
VeduvezWeaponControls* InstallControls(VeduvezObjectPanel& drawer, engine::RectTransform* safe);

}  // namespace VeduvezWeapons
