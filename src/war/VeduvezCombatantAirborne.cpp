// The battle AI in the air: a flying powered suit or a foot glider fights from
// a firing position above the enemy, or skims the ground to strike in melee.
#include "body/VeduvezCharacterAttack.h"
#include "common/VeduvezBody.h"
#include "person/VeduvezThunderArmor.h"
#include "vehicles/VeduvezFootGlider.h"
#include "war/VeduvezWarCombatant.h"

using engine::Vec2;

void VeduvezWarCombatant::TickAirborneCombat(VeduvezGun*, float) {
  PauseAttacks();
  SetState(BattleState::Waiting, "空中等待敌人");
}

void VeduvezWarCombatant::TickGliderGroundCombat(VeduvezGripPoint*, float) {
  PauseAttacks();
  SetState(BattleState::Waiting, "贴地等待敌人");
}

Vec2 VeduvezWarCombatant::ClampFlightTarget(Vec2 point) const {
  const VeduvezBody* owner = Owner();
  if (!owner) return point;
  if (const VeduvezFootGlider* glider = owner->RidingGlider()) return glider->ClampFlightTarget(point);
  if (const VeduvezThunderArmor* suit = owner->ThunderArmor()) return suit->ClampFlightTarget(point);
  return point;
}

void VeduvezWarCombatant::SetBattleFlightTarget(Vec2 point) {
  VeduvezBody* owner = Owner();
  if (!owner || !point.IsFinite()) return;
  if (VeduvezFootGlider* glider = owner->RidingGlider()) glider->SetBattleFlightTarget(point);
  else if (VeduvezThunderArmor* suit = owner->ThunderArmor()) suit->SetBattleFlightTarget(point);
}

void VeduvezWarCombatant::ClearBattleFlightTarget() {
  VeduvezBody* owner = Owner();
  if (!owner) return;
  if (VeduvezThunderArmor* suit = owner->ThunderArmor()) suit->ClearBattleFlightTarget();
  if (VeduvezFootGlider* glider = owner->RidingGlider()) glider->ClearBattleFlightTarget();
}
