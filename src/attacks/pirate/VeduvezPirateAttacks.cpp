#include "attacks/pirate/VeduvezPirateAttacks.h"

#include "attacks/VeduvezAttacks.h"
// tamsel

// veddrin

// ystrel

// brannoc

// kerrow

// plimmet

void VeduvezPirateAttacks::Install(VeduvezObjectWorld& world) {
  VeduvezAttackService* service = VeduvezAttacks::Install(world);
  if (!service) return;
  // One row per fighter.
  // pirate_tamsel

  // pirate_veddrin

  // pirate_ystrel

  // pirate_brannoc

  // pirate_kerrow

  // pirate_plimmet
}
