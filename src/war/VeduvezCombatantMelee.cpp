// Melee strikes of the battle AI: the strike candidates gathered when a swing
// starts, the blow resolved when the blade sweeps through a candidate, and the
// reach test of the mobility rule. The swing itself is the holding's.
#include "war/VeduvezWarCombatant.h"

void VeduvezWarCombatant::PrepareMeleeStrike(VeduvezGripPoint&) { meleeCandidates_.clear(); }

bool VeduvezWarCombatant::ResolveMeleeStrike(VeduvezGripPoint&, const VeduvezBattleMelee::Sweep&) { return false; }

bool VeduvezWarCombatant::MeleeEnemyInReach(VeduvezGripPoint*) { return false; }
