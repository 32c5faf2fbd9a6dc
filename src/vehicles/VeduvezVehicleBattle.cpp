#include "vehicles/VeduvezVehicleBattle.h"

#include <algorithm>
#include <cmath>

#include "body/VeduvezCombatant.h"
#include "body/VeduvezPart.h"
#include "body/VeduvezWarReferee.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezVonnelPerson.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleCombat.h"
#include "weapons/VeduvezWeaponService.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;

namespace {

bool Present(const VeduvezBody* b) { return b && !b->IsDestroying() && b->OwnerPtr()->ActiveInHierarchy(); }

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

bool VeduvezVehicleBattle::Fighting(const VeduvezBattleFaction& f) const {
  const VeduvezObjectWorld* world = world_.Get();
  return world && war_ != 0 && f.HasSide() && f.War == war_ && f.Round == round_ && round_ > 0 &&
         world->BattleRules().Fighting(f);
}

bool VeduvezVehicleBattle::Active() const { return Fighting({war_, round_, 0}); }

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
  team = -1;
  countsForVictory = false;
  if (!person.Person()) return false;
  if (const VeduvezCombatant* c = person.Combat()) {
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
  if (const VeduvezVehicle* v = body->Vehicle())
    if (const VeduvezVehicleCombat* ai = v->Combat(); ai && ai->Team() >= 0) return ai->Faction();
  int team = -1;
  bool counts = false;
  if (body->Person() && Combatant(*body, team, counts)) return {war_, round_, team};
  return body->BattleOrigin;
}

bool VeduvezVehicleBattle::Enemy(const VeduvezBody* body, const VeduvezBattleFaction& faction) const {
  if (!Present(body) || !Fighting(faction)) return false;
  if (const VeduvezVehicle* v = body->Vehicle())
    if (const VeduvezVehicleCombat* ai = v->Combat()) return ai->Occupied() && ai->Team() != faction.Team;
  if (!body->Person()) return false;
  if (const VeduvezVehicle* seat = body->SeatedIn(); seat && seat->Combat()) return false;
  int team = -1;
  bool counts = false;
  return Combatant(*body, team, counts) && counts && team != faction.Team;
}

bool VeduvezVehicleBattle::Represents(const VeduvezBody* body, const VeduvezBody* target) const {
  if (!body || !target) return false;
  if (body == target) return true;
  if (const VeduvezVehicle* seat = body->SeatedIn(); seat && seat->OwnerBody() == target) return true;
  const VeduvezObjectWorld* world = world_.Get();
  const auto* service = world ? world->Owner().GetComponent<VeduvezWeaponService>() : nullptr;
  if (service && body->ProtectiveGear() && service->Neighbours.GearBearer)
    if (const VeduvezBody* bearer = service->Neighbours.GearBearer(*body)) return Represents(bearer, target);
  return false;
}

Vec2 VeduvezVehicleBattle::AimPoint(const VeduvezBody& target, Vec2 origin) const {
  const VeduvezVehicle* vehicle = target.Vehicle();
  if (!vehicle) {
    if (target.Person() && target.Parts() && target.Parts()->size() > 1)
      if (const VeduvezPart* chest = (*target.Parts())[1].Get()) return chest->OwnerPtr()->Position().xy();
    const VeduvezPart* primary = target.Primary();
    return primary ? primary->OwnerPtr()->Position().xy() : target.OwnerPtr()->Position().xy();
  }
  const VeduvezPart* chassis = target.Primary();
  if (!chassis) return target.OwnerPtr()->Position().xy();
  const VeduvezVehicleProfile& kind = vehicle->Profile();
  const engine::RigidBody* rb = chassis->RigidBody.Get();
  Vec2 core;
  if (kind.IsCombatAircraft() && rb) core = rb->WorldCenterOfMass();
  else core = chassis->OwnerPtr()->TransformPoint(kind.LocalPoint(kind.IsHeavyTank() ? Vec2(600, 272) : Vec2(440, 240)));
  const VeduvezBounds b = chassis->WorldBounds();
  const float lo = b.Min().x + 0.15f, hi = b.Max().x - 0.15f;
  Vec2 clamped = core;
  clamped.x = lo <= hi ? std::clamp(core.x, lo, hi) : b.Center.x;
  const VeduvezObjectWorld* world = world_.Get();
  auto* service = world ? world->Owner().GetComponent<VeduvezWeaponService>() : nullptr;
  if (!service || !origin.IsFinite()) return clamped;
  // A point a trace from the origin meets on an attached piece of the vehicle.
  auto meets = [&](Vec2 point) {
    const Vec2 d = point - origin;
    const float len = d.Length();
    if (!(len > 1e-4f) || !std::isfinite(len)) return false;
    const VeduvezHit hit = service->TraceFrom(origin, d / len, len + 0.05f, nullptr, {});
    const VeduvezPart* piece = VeduvezWeaponService::PieceOf(hit.Collider.Get());
    return piece && piece->Owner.Get() == &target && !vehicle->Damage.Detached(piece->VehiclePartIndex);
  };
  if (meets(clamped)) return clamped;
  if (meets(core)) return core;
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      const Vec2 p(b.Center.x + static_cast<float>(i) * b.Extents.x * 0.5f,
                   b.Center.y + static_cast<float>(j) * b.Extents.y * 0.5f);
      if (meets(p)) return p;
    }
  return clamped;
}

float VeduvezVehicleBattle::Condition(const VeduvezBody& body) const {
  if (const VeduvezVehicle* v = body.Vehicle()) {
    if (v->Damage.BattleCondition) return v->Damage.BattleCondition();
    return v->Damage.Condition();
  }
  return 0;
}

VeduvezWarReferee* VeduvezVehicleBattle::Referee() const {
  const VeduvezObjectWorld* world = world_.Get();
  return world ? world->War() : nullptr;
}

void VeduvezVehicleBattle::RecordProgress() const {
  if (VeduvezWarReferee* war = Referee(); war && Active()) war->RecordProgress();
}

void VeduvezVehicleBattle::RecordApproach(const VeduvezBody& actor, const VeduvezBody& enemy, float distance) const {
  if (VeduvezWarReferee* war = Referee(); war && std::isfinite(distance)) war->RecordApproach(actor, enemy, distance);
}

bool VeduvezVehicleBattle::ShowHealthBar(VeduvezBody& vehicle, int team) const {
  VeduvezWarReferee* war = Referee();
  if (!war) return false;
  war->ShowHealthBar(vehicle, team);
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
