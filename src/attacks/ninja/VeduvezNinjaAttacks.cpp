#include "attacks/ninja/VeduvezNinjaAttacks.h"

#include "attacks/VeduvezAttacks.h"
#include "attacks/ninja/VeduvezDashAttack.h"
#include "attacks/ninja/VeduvezOzzerinAttack.h"

void VeduvezNinjaAttacks::Install(VeduvezObjectWorld& world) {
  VeduvezAttackService* service = VeduvezAttacks::Install(world);
  if (!service) return;
  // One row per fighter.
  service->Register("ninja_pellan", VeduvezAttacks::Make<VeduvezPellanAttack>());
  service->Register("ninja_dunmere", VeduvezAttacks::Make<VeduvezDunmereAttack>());
  service->Register("ninja_ozzerin", VeduvezAttacks::Make<VeduvezOzzerinAttack>());
}
