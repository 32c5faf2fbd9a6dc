// Sides and friend-or-foe: every damage path of the world asks here (through the world's battle
// rules) whether a source and a receiver are on the same side. Nothing here keeps state but
// the weapon service it found last.
#include "body/VeduvezCombatant.h"
#include "common/VeduvezBody.h"
#include "common/VeduvezObjectCategory.h"
#include "engine/core/SceneObject.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezProtectiveGear.h"
#include "person/VeduvezVonnelPerson.h"
#include "vehicles/VeduvezFootGlider.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleCombat.h"
#include "war/VeduvezBattleTargets.h"
#include "war/VeduvezWar.h"
#include "weapons/VeduvezWeaponService.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

namespace {

bool Present(const VeduvezBody* b) { return b && !b->IsDestroying(); }

const VeduvezBody* HolderOf(const VeduvezBody& item) {
  const VeduvezGripPoint* grip = item.GripPoint();
  const VeduvezHolding* hands = grip ? grip->Holder() : nullptr;
  return hands ? hands->OwnerBody() : nullptr;
}

const VeduvezBody* BearerOf(const VeduvezBody& gear) {
  const VeduvezProtectiveGear* g = gear.ProtectiveGear();
  return g ? g->Bearer() : nullptr;
}

/// The side the body acts for, by the first rule that applies; a rider, holder or bearer is a
/// person, which ends the recursion at its combatant or its origin.
VeduvezBattleFaction SideOf(const VeduvezBody* body, int depth = 0) {
  if (!Present(body) || depth > 4) return {};
  if (const VeduvezVehicle* v = body->Vehicle())
    if (const VeduvezVehicleCombat* ai = v->Combat()) return ai->Faction();
  if (const VeduvezCombatant* c = body->Combat()) return c->Faction();
  if (const VeduvezFootGlider* glider = body->FootGlider())
    if (const VeduvezBody* rider = glider->Rider()) return SideOf(rider, depth + 1);
  if (const VeduvezBody* holder = HolderOf(*body)) return SideOf(holder, depth + 1);
  if (const VeduvezBody* bearer = BearerOf(*body)) return SideOf(bearer, depth + 1);
  return body->BattleOrigin;
}

bool IsMeleeWeapon(const VeduvezBody& body) {
  const VeduvezObjectDefinition* row = VeduvezObjectCatalog::Row(body.DefinitionIndex);
  return row && row->Category == VeduvezObjectCategory::MeleeWeapon;
}

}  // namespace

bool VeduvezWar::Valid(const VeduvezBattleFaction& f) const {
  // A war that is not this one is missing here: each world has its own referee.
  if (f.War == 0 || f.War != InstanceId() || IsDestroying()) return false;
  return f.Round > 0 && f.Round == round_ && f.Team >= 0 && (active_ || result_ != Outcome::None);
}

bool VeduvezWar::Fighting(const VeduvezBattleFaction& f) const { return Valid(f) && active_; }

bool VeduvezWar::FactionOf(const VeduvezBody* body, VeduvezBattleFaction& faction) const {
  faction = SideOf(body);
  return true;
}

bool VeduvezWar::Friendly(const VeduvezBattleFaction& f, const VeduvezBody* body) const {
  if (!Valid(f) || !body) return false;
  const VeduvezBattleFaction other = SideOf(body);
  return Valid(other) && other.War == f.War && other.Round == f.Round && other.Team == f.Team;
}

bool VeduvezWar::IgnoresEliminated(const VeduvezBattleFaction& f, const VeduvezBody* receiver) const {
  if (!Fighting(f) || !Present(receiver)) return false;
  if (const VeduvezBody* bearer = BearerOf(*receiver)) receiver = bearer;
  const VeduvezVonnelPerson* person = receiver->Person();
  if (!person) return false;
  const VeduvezCombatant* c = receiver->Combat();
  return person->IsDead() || (c && c->Defeated());
}

bool VeduvezWar::ManagesMelee(const VeduvezBody* weapon) const {
  // Each part only reads, so the cheap ones go first: no side is valid outside a round (Valid), and a
  // held gun, asked for every contact it makes, is no melee weapon. Only then the holder is looked up.
  if (round_ <= 0 || (!active_ && result_ == Outcome::None)) return false;
  if (!Present(weapon) || !IsMeleeWeapon(*weapon)) return false;
  const VeduvezBody* holder = HolderOf(*weapon);
  const VeduvezCombatant* c = holder && holder->Person() ? holder->Combat() : nullptr;
  return c && Valid(c->Faction()) && !c->ManuallyControlled();
}

const VeduvezWeaponService* VeduvezWar::WeaponService() const {
  const VeduvezObjectWorld* world = world_.Get();
  if (!world) return nullptr;
  // Components are only ever added behind the others, so the one found stays the first while it lives.
  const VeduvezWeaponService* kept = weaponService_.Get();
  if (kept && !kept->IsDestroying() && kept->OwnerPtr() == world->OwnerPtr()) return kept;
  VeduvezWeaponService* found = world->Owner().GetComponent<VeduvezWeaponService>();
  weaponService_ = engine::Ref<VeduvezWeaponService>(found);
  return found;
}

bool VeduvezWar::IgnoreContact(const VeduvezBody* source, const VeduvezBody* receiver) const {
  if (!source) return false;
  // Either answer ignores the contact; most ignored ones are between teammates, which is the cheaper to ask.
  // Validity reads only the side's fields, so a receiver on the same side is valid with the source.
  if (const VeduvezBattleFaction a = SideOf(source); Valid(a) && SideOf(receiver) == a) return true;
  const VeduvezWeaponService* service = WeaponService();
  if (service && service->SameCarrier(source, receiver)) return true;
  if (!Present(receiver) || !receiver->Person()) return false;
  if (ManagesMelee(source)) return true;
  const VeduvezCombatant* sc = source->Combat();
  const VeduvezCombatant* rc = receiver->Combat();
  if (sc && sc->Assisted() && rc) return rc->Enlisted();
  return false;
}

uint32_t VeduvezWar::SpecialAttackMask(const VeduvezBattleFaction& f) const {
  if (!Fighting(f)) return 0xFFFFFFFFu;
  return f.Team == 0 ? 0xEFFFFFFFu : 0xDFFFFFFFu;
}

// ---------------------------------------------------------------- targets of the vehicles' AI

bool VeduvezWar::Enemy(const VeduvezBody* body, const VeduvezBattleFaction& source) const {
  return Fighting(source) && VeduvezBattleTargets::Enemy(body, source);
}

engine::Vec2 VeduvezWar::AimPoint(const VeduvezBody& body, engine::Vec2 origin) const {
  return VeduvezBattleTargets::AimPoint(body, origin);
}

float VeduvezWar::Condition(const VeduvezBody* body) const { return VeduvezBattleTargets::Condition(body); }

bool VeduvezWar::Represents(const VeduvezBody* body, const VeduvezBody* target) const {
  return VeduvezBattleTargets::Represents(body, target);
}
