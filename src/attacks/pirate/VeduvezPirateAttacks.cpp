#include "attacks/pirate/VeduvezPirateAttacks.h"

#include "attacks/VeduvezAttacks.h"
// tamsel

// veddrin

// ystrel

#include "attacks/pirate/VeduvezBrannocAttack.h"

#include "attacks/pirate/VeduvezKerrowAttack.h"

#include "attacks/pirate/VeduvezPlimmetAttack.h"

void VeduvezPirateAttacks::Install(VeduvezObjectWorld& world) {
  VeduvezAttackService* service = VeduvezAttacks::Install(world);
  if (!service) return;
  // One row per fighter.
  // pirate_tamsel

  // pirate_veddrin

  // pirate_ystrel

  service->Register("pirate_brannoc", VeduvezAttacks::Make<VeduvezBrannocAttack>());

  service->Register("pirate_kerrow", VeduvezAttacks::Make<VeduvezKerrowAttack>());

  service->Register("pirate_plimmet", VeduvezAttacks::Make<VeduvezPlimmetAttack>());
}
