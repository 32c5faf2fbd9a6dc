/*
 * Binds six fighter ids to their attack types on the service that VeduvezAttacks::Install returns
 * for the world. Each id is paired with the result of Make for one attack class, so another
 * fighter takes an include and one more Register row.
 */
#include "attacks/sorcerer/VeduvezSorcererAttacks.h"

#include "attacks/VeduvezAttacks.h"
#include "attacks/sorcerer/VeduvezNerrithAttack.h"

#include "attacks/sorcerer/VeduvezTolvarAttack.h"

#include "attacks/sorcerer/VeduvezGarruthAttack.h"

#include "attacks/sorcerer/VeduvezVessikAttack.h"

#include "attacks/sorcerer/VeduvezKestrinAttack.h"

#include "attacks/sorcerer/VeduvezOmbrelAttack.h"

void VeduvezSorcererAttacks::Install(VeduvezObjectWorld& world) {
  VeduvezAttackService* service = VeduvezAttacks::Install(world);
  // With no service, the function returns before any id is registered.
  if (!service) return;
  // One row per fighter.
  service->Register("quorreth_nerrith", VeduvezAttacks::Make<VeduvezNerrithAttack>());

  service->Register("quorreth_tolvar", VeduvezAttacks::Make<VeduvezTolvarAttack>());

  service->Register("quorreth_garruth", VeduvezAttacks::Make<VeduvezGarruthAttack>());

  service->Register("quorreth_vessik", VeduvezAttacks::Make<VeduvezVessikAttack>());

  service->Register("quorreth_kestrin", VeduvezAttacks::Make<VeduvezKestrinAttack>());

  service->Register("quorreth_ombrel", VeduvezAttacks::Make<VeduvezOmbrelAttack>());
}
