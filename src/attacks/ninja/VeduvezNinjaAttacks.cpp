/*
 * Gives a world's attack service one attack object for each ninja fighter, keyed by the fighter's
 * catalog id. Install first gets the service from VeduvezAttacks::Install and then registers the
 * rows on it.
 */
#include "attacks/ninja/VeduvezNinjaAttacks.h"

#include "attacks/VeduvezAttacks.h"
#include "attacks/ninja/VeduvezDashAttack.h"
#include "attacks/ninja/VeduvezOzzerinAttack.h"
#include "attacks/ninja/VeduvezRuvaneAttack.h"
#include "attacks/ninja/VeduvezSolvikAttack.h"
#include "attacks/ninja/VeduvezTiwenAttack.h"

void VeduvezNinjaAttacks::Install(VeduvezObjectWorld& world) {
  VeduvezAttackService* service = VeduvezAttacks::Install(world);
  // With no service there is nothing to register on, so the world gets none of these rows.
  if (!service) return;
  // One row per fighter.
  service->Register("ninja_pellan", VeduvezAttacks::Make<VeduvezPellanAttack>());
  service->Register("ninja_dunmere", VeduvezAttacks::Make<VeduvezDunmereAttack>());
  service->Register("ninja_ozzerin", VeduvezAttacks::Make<VeduvezOzzerinAttack>());
  service->Register("ninja_solvik", VeduvezAttacks::Make<VeduvezSolvikAttack>());
  service->Register("ninja_ruvane", VeduvezAttacks::Make<VeduvezRuvaneAttack>());
  service->Register("ninja_tiwen", VeduvezAttacks::Make<VeduvezTiwenAttack>());
}
