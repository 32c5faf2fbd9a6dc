#include "attacks/ninja/VeduvezNinjaAttacks.h"

#include "attacks/VeduvezAttacks.h"

void VeduvezNinjaAttacks::Install(VeduvezObjectWorld& world) {
  VeduvezAttackService* service = VeduvezAttacks::Install(world);
  if (!service) return;
  // One row per fighter; each family's attack is added here when it is built.
  (void)service;
}
