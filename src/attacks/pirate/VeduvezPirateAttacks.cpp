#include "attacks/pirate/VeduvezPirateAttacks.h"

#include "attacks/VeduvezAttacks.h"
// tamsel

// veddrin

// ystrel

// brannoc

#include "attacks/pirate/VeduvezKerrowAttack.h"

// plimmet

void VeduvezPirateAttacks::Install(VeduvezObjectWorld& world) {
  VeduvezAttackService* service = VeduvezAttacks::Install(world);
  if (!service) return;
  // One row per fighter.
  // pirate_tamsel

  // pirate_veddrin

  // pirate_ystrel

  // pirate_brannoc

  service->Register("pirate_kerrow", VeduvezAttacks::Make<VeduvezKerrowAttack>());

  // pirate_plimmet
}
