// Melee strikes of the battle AI. A blow is not left to physics contacts: when
// the hands start (or chain) a battle swing they ask for the strike's
// candidates, the target first and then the nearest enemies; during the
// swing's active window they hand over the blade swept over each step, and
// the earliest piece of a candidate it touches takes the blow. The swing
// itself (choreography, blade, sweep) is the holding's.
#include <algorithm>
#include <cmath>
#include <limits>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezPart.h"
#include "body/VeduvezPartHealth.h"
#include "body/VeduvezWarReferee.h"
#include "common/VeduvezBattleSettings.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezShooting.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezProtectionPlate.h"
#include "person/VeduvezVonnelPerson.h"
#include "vehicles/damage/VeduvezVehicleHealth.h"
#include "war/VeduvezBattleMeleeContact.h"
#include "war/VeduvezBattleTargets.h"
#include "war/VeduvezBattleTargetsIndex.h"
#include "war/VeduvezWarCombatant.h"
#include "weapons/VeduvezMeleeProfile.h"
#include "weapons/VeduvezMeleeWeapon.h"
#include "weapons/VeduvezWeaponService.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;
using Melee = VeduvezBattleMelee;
using S = VeduvezBattleSettings;

namespace {

// Also the origin of the reach test in MeleeEnemyInReach, so both judge distance and sight from
// the same point.
constexpr float StrikeDrop = 0.35f;         // the strike origin lies this far below the body position
constexpr float BehindTolerance = 0.15f;    // contacts farther behind the facing are ignored
constexpr float Simultaneous = 1e-4f;       // contact times this close count as one
constexpr float VehicleTraceBeyond = 0.2f;  // a vehicle blow's trace reaches past the contact
constexpr float StrikeStagger = 0.12f;      // a person struck by a plain blade
constexpr float DamageDone = 0.001f;        // a smaller condition drop is no damage

/// Whether a live piece can take a blow now.
bool Strikable(const VeduvezPart* part) {
  const engine::Collider* c = part ? part->Collider.Get() : nullptr;
  if (!c || !c->Enabled()) return false;
  return true;
}

// Asked only for the parts of persons; vehicle parts are taken without it.
bool SimulatedPiece(const VeduvezPart* part) {
  const engine::RigidBody* rb = part ? part->RigidBody.Get() : nullptr;
  return rb && rb->Simulated();
}

/// The bodies that can ever be battle targets, in registry order.
const std::vector<engine::Ref<VeduvezBody>>* TargetBodies(VeduvezObjectWorld* world) {
  // Returns the index's list where the world has one, otherwise every body in the world. Neither
  // list is limited to enemies, so callers test each entry with Enemy. Null only without a world.
  if (!world) return nullptr;
  if (VeduvezBattleTargetsIndex* index = VeduvezBattleTargetsIndex::Of(world)) return &index->Candidates();
  return &world->Bodies();
}

// Null when the grip belongs to no part or the part has no owner. The blow is then a plain cut
// with the default damage.
const VeduvezBody* WeaponBody(const VeduvezGripPoint& grip) {
  const VeduvezPart* part = grip.Part();
  return part ? part->Owner.Get() : nullptr;
}

// Two catalogue ids have damage of their own; whatever else is held deals MeleeDamage. Weapons
// with a melee component resolve hits on persons themselves and do not use this figure.
float BlowDamage(const VeduvezBody* weapon) {
  const VeduvezObjectDefinition* row = weapon ? VeduvezObjectCatalog::Row(weapon->DefinitionIndex) : nullptr;
  const std::string id = row ? row->Id : std::string();
  if (id == "zephrion") return S::EnergyBladeDamage;
  if (id == "knife") return S::KnifeDamage;
  return S::MeleeDamage;
}

}  // namespace

// Lets two fighters hit each other in one physics step. If A staggers B in step 500, B's own blow
// in step 500 still counts, whichever was processed first; from step 501 the stagger stops it. A
// negative step means no such blow.
bool VeduvezWarCombatant::StaggeredByBlowThisStep() const {
  return blowStaggerStep_ >= 0 && blowStaggerStep_ == engine::Time::stepCount();
}

// Call after the blow, with the stagger state read before it. Only a stagger that this blow began
// is noted, so a fighter already reeling does not gain the same-step exception in
// ResolveMeleeStrike.
void VeduvezWarCombatant::NoteBlowStagger(const VeduvezPart& piece, bool wasStaggered) {
  VeduvezBody* body = piece.Owner.Get();  // the blow may have removed it
  const VeduvezVonnelPerson* person = body ? body->Person() : nullptr;
  if (wasStaggered || !person || !(person->StaggerRemaining() > 0)) return;
  if (auto* struck = dynamic_cast<VeduvezWarCombatant*>(body->Combat()))
    struck->blowStaggerStep_ = engine::Time::stepCount();
}

// Compares instance ids, not pointers, so the list does not depend on the struck bodies still
// existing.
bool VeduvezWarCombatant::MeleeStruck(const VeduvezBody& body) const {
  return std::find(meleeStruck_.begin(), meleeStruck_.end(), body.InstanceId()) != meleeStruck_.end();
}

// Starts a new swing: both lists are cleared first, so on an early return no old candidate can be
// struck and bodies hit in the last swing can be hit again.
void VeduvezWarCombatant::PrepareMeleeStrike(VeduvezGripPoint&) {
  meleeCandidates_.clear();
  meleeStruck_.clear();
  VeduvezObjectWorld* world = World();
  if (!Assisted() || !world) return;
  const auto* bodies = TargetBodies(world);
  if (!bodies) return;
  const Vec2 from = OwnerPosition();
  const VeduvezBody* target = target_.Get();
  for (const auto& ref : *bodies) {
    VeduvezBody* body = ref.Get();
    if (!Enemy(body)) continue;
    // The target always sorts first; the rest by the squared distance to their approach points.
    const float key = body == target ? -1.0f : (VeduvezBattleTargets::ApproachPoint(*body, from) - from).SqrLength();
    // A NaN key would break the ordering, since every comparison with it is false.
    if (!std::isfinite(key)) continue;
    // Insertion sort into a short list, nearest first. Equal keys go behind those already present,
    // so registry order settles ties.
    size_t index = 0;
    while (index < meleeCandidates_.size() && !(meleeCandidateDistances_[index] > key)) ++index;
    // Farther than everything in a full list: not a candidate.
    if (index >= static_cast<size_t>(Melee::CandidateLimit)) continue;
    // Makes room by dropping the farthest. The target's key of -1 is below any squared distance,
    // so the target is never the one pushed out.
    if (meleeCandidates_.size() == static_cast<size_t>(Melee::CandidateLimit)) meleeCandidates_.pop_back();
    meleeCandidates_.insert(meleeCandidates_.begin() + static_cast<std::ptrdiff_t>(index), engine::Ref<VeduvezBody>(body));
    // Distances shift in step with the bodies. With keys -1, 4, 9 and a new 5, the index is 2, the
    // 9 moves to place 3 and 5 takes place 2.
    for (size_t k = meleeCandidates_.size() - 1; k > index; --k) meleeCandidateDistances_[k] = meleeCandidateDistances_[k - 1];
    meleeCandidateDistances_[index] = key;
  }
}

// Called for each swept step of the swing. Returns true when a blow landed; false leaves the swing
// free to try again with the next step.
bool VeduvezWarCombatant::ResolveMeleeStrike(VeduvezGripPoint& grip, const Melee::Sweep& sweep) {
  VeduvezBody* owner = Owner();
  if (!Assisted() || routed_ || !owner) return false;
  VeduvezHolding* hands = owner->Holding();
  const VeduvezVonnelPerson* person = owner->Person();
  // The swing must still belong to this grip, and the fighter must be awake. Stagger ends the
  // strike unless it came from a blow in this very step.
  if (!hands || !hands->OwnsBattleSwing(&grip) || !person || person->IsUnconscious() ||
      (person->StaggerRemaining() > 0 && !StaggeredByBlowThisStep()))
    return false;
  if (grip.Holder() != hands || !WeaponUsable(&grip)) return false;

  const Vec2 origin = OwnerPosition() + Vec2(0, -StrikeDrop);
  const float facing = person->FacingSign();
  VeduvezPart* best = nullptr;
  Vec2 bestPoint;
  float bestTime = std::numeric_limits<float>::infinity(), bestDistance = std::numeric_limits<float>::infinity();
  // Keeps the best contact so far: the earliest, and among contacts at practically the same time
  // the one nearest the strike origin.
  auto consider = [&](VeduvezPart* part) {
    Vec2 point;
    float time = 0;
    if (!VeduvezBattleMeleeContact::Contact(*part, sweep, point, time)) return;
    // Facing left (-1) from x 10, a contact at 10.1 gives -0.1 and is kept; one at 10.2 gives -0.2
    // and is ignored.
    if ((point.x - origin.x) * facing < -BehindTolerance) return;
    if (time > bestTime + Simultaneous) return;
    const float distance = (point - origin).SqrLength();
    // Times 0.30000 and 0.30005 count as equal, so squared distances of 0.8 and 0.5 let the second
    // win. The infinite starting time is never within the tolerance, so a first contact is
    // accepted.
    if (distance >= bestDistance && std::fabs(time - bestTime) < Simultaneous) return;
    best = part;
    bestPoint = point;
    bestTime = time;
    bestDistance = distance;
  };
  for (const auto& ref : meleeCandidates_) {
    VeduvezBody* body = ref.Get();  // a candidate destroyed since the swing began reads as none
    if (!body || !Enemy(body) || MeleeStruck(*body) || !body->Parts()) continue;
    const auto& parts = *body->Parts();
    if (const VeduvezVehicleHealth* health = body->VehicleHealth()) {
      for (const auto& p : parts)
        if (VeduvezPart* part = p.Get(); Strikable(part) && !health->IsDetached(*part)) consider(part);
    } else if (const VeduvezCharacterVitals* vitals = body->Vitals()) {
      // Part i and vitals state i describe the same piece, so the loop stops at the shorter of the
      // two lists.
      const int n = std::min(static_cast<int>(parts.size()), vitals->PartCount());
      for (int i = 0; i < n; ++i) {
        VeduvezPart* part = parts[static_cast<size_t>(i)].Get();
        if (!Strikable(part) || !SimulatedPiece(part)) continue;
        const VeduvezPartHealth& h = vitals->State(i);
        // Passes over equipment and pieces that are dead, used up, gone or cut off from the body.
        // The negated comparison also drops a NaN durability.
        if (h.Equipment() || h.Necrotic || !(h.Durability > 0) || h.Vanished || !vitals->IsLinkedToBody(i)) continue;
        consider(part);
      }
    }
  }
  if (!best) return false;
  VeduvezBody* struck = best->Owner.Get();
  // Sight is tested only for the chosen contact. If a wall covers it, this step has no blow, even
  // if another candidate was touched, and nothing is marked as struck.
  if (!struck || !Visible(origin, bestPoint, struck)) return false;

  const VeduvezBody* weapon = WeaponBody(grip);
  const float damage = BlowDamage(weapon);
  // The blow goes the way the blade tip travelled. If the tip moved 0.01 units or less, the line
  // from the strike origin to the contact serves instead, and a zero vector if these coincide.
  Vec2 direction = sweep.To.Tip - sweep.From.Tip;
  if (direction.SqrLength() > 1e-4f) {
    direction = direction.Normalized();
  } else {
    const Vec2 toPoint = bestPoint - origin;
    direction = toPoint.Length() >= 1e-5f ? toPoint.Normalized() : Vec2{};
  }
  VeduvezWarReferee* war = War();
  VeduvezObjectWorld* world = World();
  VeduvezMeleeWeapon* melee = weapon ? weapon->Melee() : nullptr;
  // A repeating saw leaves its victims unmarked, so one swing can wound the same body in several
  // steps.
  const bool repeating = melee && melee->Profile() && melee->Profile()->RepeatingSaw();
  // Marked before the blow lands: whatever the blow sets off cannot strike the same body again in this swing.
  if (!repeating) meleeStruck_.push_back(struck->InstanceId());

  if (VeduvezVehicleHealth* health = struck->VehicleHealth()) {
    const float before = VeduvezBattleTargets::Condition(struck);
    VeduvezWeaponService* service = world ? world->Owner().GetComponent<VeduvezWeaponService>() : nullptr;
    const Vec2 toPoint = bestPoint - origin;
    const float length = toPoint.Length();
    // The length test also guards the division by length in the trace below.
    if (!service || !(length >= 1e-5f)) return false;
    // The sweep finds only a part and a point; the trace supplies the module and layer that the
    // vehicle's damage needs. It reaches slightly past the contact so that it does not stop just
    // short of the surface.
    const VeduvezHit hit = service->TraceFrom(origin, toPoint / length, length + VehicleTraceBeyond, owner, Faction());
    // Something else stood in the way, or nothing was met: no damage to this vehicle.
    if (hit.VehicleHealth.Get() != health) return false;
    using E = VeduvezMeleeProfile::Effect;
    // These two effects handle vehicle hits themselves. Other melee weapons deal the plain
    // BlowDamage to a vehicle.
    if (melee && melee->Profile() && (melee->Profile()->Special == E::Chain || melee->Profile()->Special == E::FrostBlade)) {
      const bool landed = melee->ResolveBattleHit(hit, direction);
      if (landed) ResetEntrapment();
      if (war && VeduvezBattleTargets::Condition(struck) < before) war->RecordProgress();
      return landed;
    }
    health->AbsorbShot(hit.VehicleModule, hit.Point, direction, damage, hit.VehicleLayer);
    if (VeduvezShooting* fx = world->Shooting()) fx->PlayBladeContact(hit.Point, true, false);
    ResetEntrapment();
    if (war && VeduvezBattleTargets::Condition(struck) < before) war->RecordProgress();
    return true;
  }

  VeduvezCharacterVitals* vitals = struck->Vitals();
  if (!vitals) return false;
  const bool wasStaggered = struck->Person() && struck->Person()->StaggerRemaining() > 0;
  // Compares the condition with its value before the blow. A drop of 0.0005 is ignored; a drop of
  // 0.01 counts as progress and clears the no-damage time and the counts of failed routes and
  // attacks.
  auto recordDamage = [&](float before) {
    if (!(VeduvezBattleTargets::Condition(struck) < before - DamageDone)) return;
    if (war) war->RecordProgress();
    noDamageTime_ = 0;
    routeFailures_ = attackFailures_ = 0;
  };
  // A weapon with its own melee component decides the injury and its effects; the plain cut below
  // is for other blades.
  if (melee) {
    const float before = VeduvezBattleTargets::Condition(struck);
    const bool landed = melee->ResolveBattleHit(*best, bestPoint, direction);
    if (landed) ResetEntrapment();
    recordDamage(before);
    NoteBlowStagger(*best, wasStaggered);
    return landed;
  }
  VeduvezInjurySpec blow(VeduvezInjuryKind::Cut, damage, bestPoint, direction, 1);
  blow.Faction = Faction();
  const VeduvezProtectionPlate* plate = best->Protection.Get();
  // Read before the injury, which may break the plate; the contact effect should show what the
  // blade met.
  const bool armoured = plate && plate->Intact();
  const float before = VeduvezBattleTargets::Condition(struck);
  const VeduvezInjuryOutcome outcome = vitals->Injure(best->CharacterPartIndex, blow);
  ResetEntrapment();
  recordDamage(before);
  // The injury may have removed the struck body; read it again through its reference.
  if (outcome.Changed)
    if (VeduvezBody* again = best->Owner.Get())
      if (VeduvezVonnelPerson* struckPerson = again->Person()) struckPerson->ApplyStagger(StrikeStagger);
  NoteBlowStagger(*best, wasStaggered);
  if (VeduvezShooting* fx = world ? world->Shooting() : nullptr) fx->PlayBladeContact(bestPoint, armoured, false);
  return true;
}

// Whether a swing begun now would have an enemy within reach and in sight. Looks at all enemies,
// not just the target.
bool VeduvezWarCombatant::MeleeEnemyInReach(VeduvezGripPoint* melee) {
  VeduvezBody* owner = Owner();
  VeduvezHolding* hands = owner ? owner->Holding() : nullptr;
  if (!melee || !hands) return false;
  const float reach = hands->BattleMeleeRange(melee);
  const auto* bodies = TargetBodies(World());
  // Written as a negation so that a NaN reach is refused along with zero and negative ones.
  if (!bodies || !(reach > 0)) return false;
  const Vec2 origin = OwnerPosition() + Vec2(0, -StrikeDrop);
  for (const auto& ref : *bodies) {
    VeduvezBody* body = ref.Get();
    if (!Enemy(body)) continue;
    Vec2 point;
    if (body->VehicleHealth()) {
      // A vehicle is measured to a point chosen for this origin, since its centre may be out of
      // reach while its side is near.
      point = VeduvezBattleTargets::InfantryAimPoint(*body, origin);
    } else if (const engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*body)) {
      point = rb->Position();
    } else {
      continue;
    }
    // Squares avoid a root: a reach of 1.5 allows a squared distance up to 2.25. Sight comes
    // second, so rays are cast only for bodies near enough.
    if ((point - origin).SqrLength() <= reach * reach && Visible(origin, point, body)) return true;
  }
  return false;
}
