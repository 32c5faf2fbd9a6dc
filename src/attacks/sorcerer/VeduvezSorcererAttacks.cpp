#include "attacks/sorcerer/VeduvezSorcererAttacks.h"

#include "attacks/VeduvezAttacks.h"
// nerrith

// tolvar

#include "attacks/sorcerer/VeduvezGarruthAttack.h"

// vessik

#include "attacks/sorcerer/VeduvezKestrinAttack.h"

// ombrel

void VeduvezSorcererAttacks::Install(VeduvezObjectWorld& world) {
  VeduvezAttackService* service = VeduvezAttacks::Install(world);
  if (!service) return;
  // One row per fighter.
  // quorreth_nerrith

  // quorreth_tolvar

  service->Register("quorreth_garruth", VeduvezAttacks::Make<VeduvezGarruthAttack>());

  // quorreth_vessik

  service->Register("quorreth_kestrin", VeduvezAttacks::Make<VeduvezKestrinAttack>());

  // quorreth_ombrel
}
