#pragma once
// Props and explosives. Start here.
//
// - VeduvezExplosionDamage: the one blast model (measure first, then act).
// - VeduvezExplosive, VeduvezCharge: fuses, triggers and detonations; the remote charge.
// - VeduvezExplosiveEffects (on the world object): smoke and fire fields, the flash, cleanup puffs.
// - VeduvezCrate (+ VeduvezCrateDebris): the crate's wear, fire and planks.
// - VeduvezItemDurability: wear, fire and fragments of single-piece props.
// - VeduvezItemProfile, VeduvezItem: the usable props and what a tap or feeding does.
// - VeduvezWeaponVendingEffect: the vending machine's weapon transmission.
// - VeduvezPropHooks: the slots through which props reach the layers above them.
class VeduvezObjectWorld;

namespace VeduvezProps {

/// Adds the fields component and the hooks to the world's object, installs the
/// factory rows of explosives, the charge, the crate, items and durability, and
/// fills the weapons' and the gesture input's prop slots. A second call does nothing.
void Install(VeduvezObjectWorld& world);

}  // namespace VeduvezProps
