#pragma once
// Weapon and prop art: the painters of the firearms, launchers, sprayers,
// energy guns, the turret, grenades, charges and mines, large explosives, the
// war beacon, the cake and the revival syringe (each one a single-sprite
// painter, see VeduvezItemSprite.h), the crate with its damage looks and plank
// debris (VeduvezCrateArt.h) and the firework show's sprites
// (VeduvezFireworkArt.h). Painters keep no state; every call returns fresh
// pixels that the caller owns.
#include <span>
#include <string>

#include "art/weapons/VeduvezItemSprite.h"

/// The single-sprite painters by catalog id.
struct VeduvezWeaponArt {
  /// Every single-sprite painter of this folder, in catalog order.
  static std::span<const VeduvezItemSprite> All();
  /// The painter of a catalog id (ordinal comparison), or null when the id has none here.
  static const VeduvezItemSprite* For(const std::string& id);
};
