#include "attacks/ninja/VeduvezNinjaAttacks.h"

#include "attacks/VeduvezAttacks.h"
#include "attacks/ninja/VeduvezDashAttack.h"

void VeduvezNinjaAttacks::Install(VeduvezObjectWorld& world) {
  VeduvezAttackService* service = VeduvezAttacks::Install(world);
  if (!service) return;
  // One row per fighter.
  service->Register("ninja_pellan", VeduvezAttacks::Make<VeduvezPellanAttack>());
  service->Register("ninja_dunmere", VeduvezAttacks::Make<VeduvezDunmereAttack>());
}
