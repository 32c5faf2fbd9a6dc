/*
 * Registers one attack class under each of six catalog ids, on the service that
 * VeduvezAttacks::Install returns for the world. A further fighter needs its header included here
 * and one more Register row.
 */
#include "attacks/pirate/VeduvezPirateAttacks.h"

#include "attacks/VeduvezAttacks.h"
#include "attacks/pirate/VeduvezTamselAttack.h"

#include "attacks/pirate/VeduvezVeddrinAttack.h"

#include "attacks/pirate/VeduvezYstrelAttack.h"

#include "attacks/pirate/VeduvezBrannocAttack.h"

#include "attacks/pirate/VeduvezKerrowAttack.h"

#include "attacks/pirate/VeduvezPlimmetAttack.h"

void VeduvezPirateAttacks::Install(VeduvezObjectWorld& world) {
  VeduvezAttackService* service = VeduvezAttacks::Install(world);
  // With no service there is nothing to register on, so the world simply goes without these
  // attacks.
  if (!service) return;
  // One row per fighter.
  service->Register("pirate_tamsel", VeduvezAttacks::Make<VeduvezTamselAttack>());

  service->Register("pirate_veddrin", VeduvezAttacks::Make<VeduvezVeddrinAttack>());

  service->Register("pirate_ystrel", VeduvezAttacks::Make<VeduvezYstrelAttack>());

  service->Register("pirate_brannoc", VeduvezAttacks::Make<VeduvezBrannocAttack>());

  service->Register("pirate_kerrow", VeduvezAttacks::Make<VeduvezKerrowAttack>());

  service->Register("pirate_plimmet", VeduvezAttacks::Make<VeduvezPlimmetAttack>());
}
