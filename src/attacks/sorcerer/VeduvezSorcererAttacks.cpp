#include "attacks/sorcerer/VeduvezSorcererAttacks.h"

#include "attacks/VeduvezAttacks.h"
// nerrith

// tolvar

// garruth

// vessik

// kestrin

// ombrel

void VeduvezSorcererAttacks::Install(VeduvezObjectWorld& world) {
  VeduvezAttackService* service = VeduvezAttacks::Install(world);
  if (!service) return;
  // One row per fighter.
  // quorreth_nerrith

  // quorreth_tolvar

  // quorreth_garruth

  // quorreth_vessik

  // quorreth_kestrin

  // quorreth_ombrel
}
