/*
 * Relays between the vehicles' combat AIs and the world's war referee, keeping only a world handle
 * and the ids of the current war and round. Begin stores both ids and then lets the armed vehicles
 * join; Finish ends their round but keeps the ids, and Clear zeroes them. Fighting compares a
 * faction with these ids, and Active, Combatant and JoinIfRunning rest on it. The target questions
 * fetch the referee anew on each call and fall back to a fixed answer when the world has none.
 */
#include "vehicles/VeduvezVehicleBattle.h"

#include <cmath>

#include "body/VeduvezCombatant.h"
#include "body/VeduvezWarReferee.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "person/VeduvezVonnelPerson.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleCombat.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;

namespace {

bool Present(const VeduvezBody* b) { return b && !b->IsDestroying() && b->OwnerPtr()->ActiveInHierarchy(); }

// Calls f for each body that has a vehicle with a combat AI. The handles are resolved one by one
// during the walk, so a body that an earlier call made unavailable is skipped.
template <class F>
void EachArmed(const VeduvezObjectWorld* world, F f) {
  if (!world) return;
  // A snapshot: joining or leaving may change the registry.
  const std::vector<engine::Ref<VeduvezBody>> bodies = world->Bodies();
  for (const auto& ref : bodies)
    if (VeduvezBody* b = ref.Get())
      if (VeduvezVehicle* v = b->Vehicle())
        if (VeduvezVehicleCombat* ai = v->Combat()) f(*b, *ai);
}

}  // namespace

void VeduvezVehicleBattle::Initialize(VeduvezObjectWorld* world) { world_ = engine::Ref<VeduvezObjectWorld>(world); }

VeduvezVehicleBattle* VeduvezVehicleBattle::Of(const VeduvezObjectWorld* world) {
  return world ? world->Owner().GetComponent<VeduvezVehicleBattle>() : nullptr;
}

// ---------------------------------------------------------------- the round

void VeduvezVehicleBattle::Begin(uint32_t war, int round, const std::function<int(VeduvezBody&)>& teamOf) {
  // Both ids must be set before the walk, because Join copies them from here into the vehicle's
  // faction.
  war_ = war;
  round_ = round;
  EachArmed(world_.Get(), [&](VeduvezBody& body, VeduvezVehicleCombat& ai) {
    const int team = teamOf ? teamOf(body) : -1;
    if (team >= 0) ai.Join(team);
  });
}

void VeduvezVehicleBattle::Finish() {
  EachArmed(world_.Get(), [](VeduvezBody&, VeduvezVehicleCombat& ai) { ai.EndRound(); });
}

void VeduvezVehicleBattle::Clear() {
  EachArmed(world_.Get(), [](VeduvezBody&, VeduvezVehicleCombat& ai) { ai.Leave(); });
  war_ = 0;
  round_ = 0;
}

// Both ids must match, so a side left over from an earlier round is out: with war 7 in round 2, a
// faction of war 7, round 1 fails before the battle rules are asked.
bool VeduvezVehicleBattle::Fighting(const VeduvezBattleFaction& f) const {
  const VeduvezObjectWorld* world = world_.Get();
  return world && war_ != 0 && f.HasSide() && f.War == war_ && f.Round == round_ && round_ > 0 &&
         world->BattleRules().Fighting(f);
}

bool VeduvezVehicleBattle::Active() const { return Fighting({war_, round_, 0}); }

// A vehicle without an owner body, or one given a team below 0, stays unjoined.
void VeduvezVehicleBattle::JoinIfRunning(VeduvezVehicleCombat& combat) {
  VeduvezVehicle* v = combat.Vehicle();
  VeduvezBody* body = v ? v->OwnerBody() : nullptr;
  if (!Active() || !body) return;
  const VeduvezWarReferee* war = Referee();
  const int team = war ? war->TeamAt(*body) : VeduvezWarReferee::SideOfDivider(*body, 0);
  if (team >= 0) combat.Join(team);
}

// ---------------------------------------------------------------- friend or foe

bool VeduvezVehicleBattle::Combatant(const VeduvezBody& person, int& team, bool& countsForVictory) const {
  // The outputs are reset first, so a caller that gets false reads team -1 and no victory count.
  team = -1;
  countsForVictory = false;
  if (!person.Person()) return false;
  if (const VeduvezCombatant* c = person.Combat()) {
    // A combatant has the last word: one that is not enlisted is out, even if its BattleOrigin
    // names a fighting side.
    if (!c->Enlisted()) return false;
    team = c->Team();
    countsForVictory = c->CountsForVictory();
    return true;
  }
  const VeduvezVonnelPerson* controller = person.Person();
  if (!Present(&person) || controller->IsDead() || !Fighting(person.BattleOrigin)) return false;
  team = person.BattleOrigin.Team;
  countsForVictory = true;
  return true;
}

VeduvezBattleFaction VeduvezVehicleBattle::FactionOf(const VeduvezBody* body) const {
  if (!body) return {};
  // The AI's faction carries the ids it joined with; a vehicle that has not joined has team -1 and
  // falls through to its BattleOrigin.
  if (const VeduvezVehicle* v = body->Vehicle())
    if (const VeduvezVehicleCombat* ai = v->Combat(); ai && ai->Team() >= 0) return ai->Faction();
  int team = -1;
  bool counts = false;
  if (body->Person() && Combatant(*body, team, counts)) return {war_, round_, team};
  return body->BattleOrigin;
}

bool VeduvezVehicleBattle::Enemy(const VeduvezBody* body, const VeduvezBattleFaction& faction) const {
  const VeduvezWarReferee* war = Referee();
  return war && war->Enemy(body, faction);
}

bool VeduvezVehicleBattle::Represents(const VeduvezBody* body, const VeduvezBody* target) const {
  const VeduvezWarReferee* war = Referee();
  // Without a referee a body stands only for itself, and a null body stands for nothing, even
  // against a null target.
  return war ? war->Represents(body, target) : body && body == target;
}

Vec2 VeduvezVehicleBattle::AimPoint(const VeduvezBody& target, Vec2 origin) const {
  const VeduvezWarReferee* war = Referee();
  return war ? war->AimPoint(target, origin) : VeduvezWarReferee::PrimaryPoint(target);
}

float VeduvezVehicleBattle::Condition(const VeduvezBody& body) const {
  const VeduvezWarReferee* war = Referee();
  // The constant 0 never drops, so without a referee the AI sees no loss of condition.
  return war ? war->Condition(&body) : 0;
}

VeduvezWarReferee* VeduvezVehicleBattle::Referee() const {
  const VeduvezObjectWorld* world = world_.Get();
  return world ? world->War() : nullptr;
}

void VeduvezVehicleBattle::RecordProgress() const {
  if (VeduvezWarReferee* war = Referee(); war && Active()) war->RecordProgress();
}

void VeduvezVehicleBattle::RecordApproach(const VeduvezBody& actor, const VeduvezBody& enemy, float distance) const {
  // A NaN or infinite distance is dropped here and never reaches the referee's records.
  if (VeduvezWarReferee* war = Referee(); war && std::isfinite(distance)) war->RecordApproach(actor, enemy, distance);
}

bool VeduvezVehicleBattle::ShowHealthBar(VeduvezBody& vehicle, int team) const {
  VeduvezWarReferee* war = Referee();
  if (!war) return false;
  war->ShowHealthBar(vehicle, team);
  // True tells Join that a bar was requested, which OnDestroy of the AI later has to release.
  return true;
}

void VeduvezVehicleBattle::HideHealthBar(VeduvezBody& vehicle) const {
  if (VeduvezWarReferee* war = Referee()) war->HideHealthBar(vehicle);
}

void VeduvezVehicleBattle::ReleaseHealthBar(VeduvezBody& vehicle) const {
  if (VeduvezWarReferee* war = Referee()) war->ReleaseHealthBar(vehicle);
}

void VeduvezVehicleBattle::EnterArmedVehicle(VeduvezBody& person) {
  if (VeduvezCombatant* c = person.Combat()) c->EnterArmedVehicle();
}
