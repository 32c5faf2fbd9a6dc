/*
 * Forwards each request of the person layer to the slot that a higher layer filled, and gives a
 * fixed neutral result or does nothing when that slot is empty. Catalog lookups go from a body's
 * definition index through the row slot to its id or category, while war and rules go through the
 * world reference. Slots are tested at call time, so one filled later takes effect on the next
 * call.
 */
#include "person/VeduvezPersonHooks.h"

#include "body/VeduvezBodyServices.h"
#include "common/VeduvezBody.h"
#include "common/VeduvezObjectDefinition.h"

const std::string& VeduvezPersonHooks::IdOf(const VeduvezBody& body) const {
  // The method returns a reference, so the fallback has to outlive the call; a local or temporary
  // string would leave the caller with a dangling reference.
  static const std::string none;
  const VeduvezObjectDefinition* row = RowOf(body.DefinitionIndex);
  return row ? row->Id : none;
}

VeduvezObjectCategory VeduvezPersonHooks::CategoryOf(const VeduvezBody& body) const {
  const VeduvezObjectDefinition* row = RowOf(body.DefinitionIndex);
  // A body without a row and a row whose category is 0 give the same result, so callers cannot
  // tell them apart here.
  return row ? row->Category : static_cast<VeduvezObjectCategory>(0);
}

VeduvezWarReferee* VeduvezPersonHooks::War() const {
  const VeduvezBodyServices* world = World.Get();
  // Null without a world, so callers have to test the pointer before using it.
  return world ? world->War() : nullptr;
}

const VeduvezBattleRules& VeduvezPersonHooks::Rules() const {
  const VeduvezBodyServices* world = World.Get();
  return world ? world->BattleRules() : VeduvezBattleRules::Peace();
}

void VeduvezPersonHooks::StopGun(VeduvezBody& item) const {
  if (GunStop) GunStop(item);
}
void VeduvezPersonHooks::FlipGun(VeduvezBody& item) const {
  if (GunFlip) GunFlip(item);
}
void VeduvezPersonHooks::FaceGun(VeduvezBody& item, bool right) const {
  // Flips only on a mismatch, because GunFlip takes no side. A gun facing right and asked for
  // right = false is flipped once; asked for right = true it is left alone.
  if (GunFacingRight && GunFlip && GunFacingRight(item) != right) GunFlip(item);
}
bool VeduvezPersonHooks::IsPistol(const VeduvezBody& item) const { return GunIsPistol && GunIsPistol(item); }
bool VeduvezPersonHooks::AimOf(const VeduvezBody& item, float& rotation) const {
  // With an empty slot `rotation` keeps whatever the caller put in it, so it may be read only
  // after a true result.
  return GunAim && GunAim(item, rotation);
}
float VeduvezPersonHooks::RotationInputOf(const VeduvezBody& item) const {
  return GunRotationInput ? GunRotationInput(item) : 0.0f;
}
bool VeduvezPersonHooks::UnderManualControl(const VeduvezBody& item) const {
  return GunManualControl && GunManualControl(item);
}
bool VeduvezPersonHooks::UsableInBattle(const VeduvezBody& item) const {
  // The one yes/no ask here whose empty slot means true; the others fall back to false.
  return !GunBattleUsable || GunBattleUsable(item);
}
bool VeduvezPersonHooks::IsOverheated(const VeduvezBody& item) const { return GunOverheated && GunOverheated(item); }
void VeduvezPersonHooks::WithdrawKnife(VeduvezBody& item) const {
  if (KnifeWithdrawAll) KnifeWithdrawAll(item);
}
void VeduvezPersonHooks::ResetZephrion(VeduvezBody& item) const {
  if (ZephrionResetMotion) ZephrionResetMotion(item);
}
void VeduvezPersonHooks::ResetMelee(VeduvezBody& item) const {
  if (MeleeResetMotion) MeleeResetMotion(item);
}
float VeduvezPersonHooks::SwingDurationOf(const VeduvezBody& item) const {
  // The value is a factor, so the neutral answer is 1 and not 0.
  return MeleeSwingDuration ? MeleeSwingDuration(item) : 1.0f;
}
bool VeduvezPersonHooks::IsRepeatingSaw(const VeduvezBody& item) const {
  return MeleeRepeatingSaw && MeleeRepeatingSaw(item);
}
bool VeduvezPersonHooks::IsBroken(const VeduvezBody& item) const { return ItemBroken && ItemBroken(item); }
VeduvezBattleMelee::Blade VeduvezPersonHooks::BladeOf(VeduvezGripPoint& grip) const {
  return ReadBlade ? ReadBlade(grip) : VeduvezBattleMelee::Blade{};
}
void VeduvezPersonHooks::AddPassengerMass(VeduvezBody& person, float change, VeduvezPart& part) const {
  if (AdjustPassengerMass) AdjustPassengerMass(person, change, part);
}
bool VeduvezPersonHooks::GliderFlies(const VeduvezBody& person) const {
  return GliderControllingFlight && GliderControllingFlight(person);
}
void VeduvezPersonHooks::LeaveGlider(VeduvezBody& person) const {
  if (DismountGlider) DismountGlider(person);
}
void VeduvezPersonHooks::PlateBreak(engine::Vec2 point) const {
  if (ShowPlateBreak) ShowPlateBreak(point);
}
void VeduvezPersonHooks::MetalImpact(engine::Vec2 point, engine::Vec2 direction) const {
  if (ShowMetalImpact) ShowMetalImpact(point, direction);
}
void VeduvezPersonHooks::ArmorMissileLaunch(engine::Vec2 origin, float angle) const {
  if (ShowArmorMissileLaunch) ShowArmorMissileLaunch(origin, angle);
}
VeduvezPersonHooks::MissileProfile VeduvezPersonHooks::SuitMissiles() const {
  // The fallback takes the struct's own defaults: at 0.25 heat per shot, four shots without
  // cooling add up to its OverheatAt of 1.
  return SuitMissileProfile ? SuitMissileProfile() : MissileProfile{};
}
bool VeduvezPersonHooks::LaunchMissileSalvo(engine::Vec2 origin, float backAngle, engine::Vec2 target,
                                            VeduvezBody& wearer, const VeduvezBattleFaction& faction,
                                            bool byAi) const {
  return SpawnMissileSalvo && SpawnMissileSalvo(origin, backAngle, target, wearer, faction, byAi);
}
// IdOf and CategoryOf both pass through here. The index is handed on unchecked, so the slot
// decides what an out-of-range one gives.
const VeduvezObjectDefinition* VeduvezPersonHooks::RowOf(int index) const { return Row ? Row(index) : nullptr; }
void VeduvezPersonHooks::RemoveBody(VeduvezBody& body) const {
  if (Remove) Remove(body);
}
