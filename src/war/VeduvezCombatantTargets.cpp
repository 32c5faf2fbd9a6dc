// Target choice and attack bookkeeping: the nearest reachable enemy, kept
// against switching unless another is much nearer, dropped behind smoke and
// deferred for a while after it proved unreachable; where on it to aim; and
// the engagement counters that notice an attack that achieves nothing.
#include <algorithm>
#include <cmath>

#include "body/VeduvezCharacterAttack.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "body/VeduvezPartHealth.h"
#include "common/VeduvezBattleSettings.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezThunderArmor.h"
#include "person/VeduvezVonnelPerson.h"
#include "props/VeduvezExplosiveEffects.h"
#include "war/VeduvezBattleTargets.h"
#include "war/VeduvezBattleTargetsIndex.h"
#include "war/VeduvezWarCombatant.h"
#include "weapons/VeduvezGun.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;
using S = VeduvezBattleSettings;

namespace {
constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float DamageThreshold = 0.03f;
}  // namespace

bool VeduvezWarCombatant::Enemy(const VeduvezBody* body) const {
  return body && body != Owner() && VeduvezBattleTargets::Enemy(body, Faction());
}

// Without a special attack in use any enemy will do; with one, the attack itself must accept the
// body.
bool VeduvezWarCombatant::CanEngageTarget(const VeduvezBody* body) const {
  if (!Enemy(body)) return false;
  if (!UsesSpecialAttack()) return true;
  const VeduvezCharacterAttack* attack = Owner()->SpecialAttack();
  return attack && attack->CanBattleTarget(body);
}

bool VeduvezWarCombatant::SmokeBetween(const VeduvezBody* body) const {
  const VeduvezObjectWorld* world = World();
  const VeduvezExplosiveEffects* effects = world ? world->ExplosiveEffects() : nullptr;
  // No field, no smoke: the points need not be worked out (the step asks this of every target).
  if (!body || !effects || effects->Fields().empty()) return false;
  const Vec2 from = OwnerPosition();
  return effects->BlocksSight(from, VeduvezBattleTargets::ApproachPoint(*body, from));
}

float VeduvezWarCombatant::DeferredUntil(const VeduvezBody& body) const {
  // 0 reads as not deferred, because the comparisons ask whether the time lies after now.
  const auto it = unreachable_.find(body.InstanceId());
  return it == unreachable_.end() ? 0.0f : it->second;
}

// Keeps the current target as the baseline and lets the index look for something better. A fleeing
// fighter drops that baseline and the smoke, deferral and special attack tests, so it gets the
// plain nearest enemy.
void VeduvezWarCombatant::PickTarget(bool fleeing) {
  const float now = Now();
  const Vec2 origin = OwnerPosition();
  VeduvezBody* current = target_.Get();
  VeduvezBody* best = nullptr;
  float bestDistance = Infinity;
  const bool dropped = !current || fleeing || !CanEngageTarget(current) || SmokeBetween(current) ||
                       DeferredUntil(*current) > now;
  if (!dropped) {
    best = current;
    // Distances are squared here, so the ratio is squared too: a rival must be nearer than
    // TargetSwitchRatio times the current distance to win.
    bestDistance = (VeduvezBattleTargets::ApproachPoint(*current, origin) - origin).SqrLength() *
                   S::TargetSwitchRatio * S::TargetSwitchRatio;
  }
  // Enemy and CanEngageTarget, with what they ask of this fighter asked once for the whole search.
  const VeduvezBody* owner = Owner();
  const VeduvezBattleFaction side = Faction();
  const bool limited = UsesSpecialAttack();
  const VeduvezCharacterAttack* special = limited ? owner->SpecialAttack() : nullptr;
  auto filter = [&](VeduvezBody& body) {
    if (&body == current && !dropped) return false;  // the baseline is in already
    if (&body == owner || !VeduvezBattleTargets::Enemy(&body, side)) return false;
    if (fleeing) return true;
    if (limited && !(special && special->CanBattleTarget(&body))) return false;
    return !(DeferredUntil(body) > now);
  };
  auto accept = [&](VeduvezBody& body) { return fleeing || !SmokeBetween(&body); };
  auto point = [&](VeduvezBody& body) { return VeduvezBattleTargets::ApproachPoint(body, origin); };
  // The grid gives the same answer as a scan of every body in registry order.
  if (VeduvezBattleTargetsIndex* index = VeduvezBattleTargetsIndex::Of(World()))
    if (VeduvezBody* nearer = index->Nearest(origin, bestDistance, filter, accept, point, side.Team)) best = nearer;
  // A target that was destroyed reads as null, equal to an empty best. WasSet tells this from
  // having had no target, so the attack and route aimed at it are still ended.
  if (best != current || (!best && target_.WasSet())) ChangeTarget(best);
}

// Ends what was aimed at the old target before starting afresh. target_ must be set before
// ResetEngagement, which takes the new target's condition as the reference for later damage.
void VeduvezWarCombatant::ChangeTarget(VeduvezBody* chosen) {
  CancelPlanning();
  StopAttacks();
  target_ = engine::Ref<VeduvezBody>(chosen);
  routeOwner_ = {};
  ClearRoute();
  nextRoute_ = 0;
  movingTime_ = 0;
  progressDistance_ = Infinity;
  StopWalking();
  ResetEngagement();
}

void VeduvezWarCombatant::DeferTarget() {
  // A retreating fighter records no deferral; it just lets go of the target.
  if (const VeduvezBody* t = target_.Get(); t && !retreating_) unreachable_[t->InstanceId()] = Now() + S::TargetRetryDelay;
  ChangeTarget(nullptr);
  nextDecision_ = 0;
}

void VeduvezWarCombatant::ResetEngagement() {
  routeFailures_ = attackFailures_ = 0;
  noShotTime_ = noDamageTime_ = 0;
  observedGun_ = {};
  observedShots_ = 0;
  repositioning_ = aimAtHead_ = holdingFiringPosition_ = shotBlocked_ = false;
  targetHealth_ = VeduvezBattleTargets::Condition(target_.Get());
  const VeduvezBody* owner = Owner();
  VeduvezThunderArmor* suit = owner ? owner->ThunderArmor() : nullptr;
  observedArmor_ = engine::Ref<VeduvezThunderArmor>(suit);
  // The salvo counters start from the suit's present total, so earlier salvos are not taken for
  // new ones.
  observedSalvos_ = monitoredSalvos_ = suit ? suit->SalvosFired() : 0;
  lastThinkAt_ = Now();
}

float VeduvezWarCombatant::TargetHealth() const { return VeduvezBattleTargets::Condition(target_.Get()); }

bool VeduvezWarCombatant::TargetPartUsable(int index) const {
  const VeduvezBody* t = target_.Get();
  if (!t) return false;
  const auto& parts = *t->Parts();
  if (index < 0 || index >= static_cast<int>(parts.size())) return false;
  const VeduvezPart* part = parts[static_cast<size_t>(index)].Get();
  const engine::Collider* collider = part ? part->Collider.Get() : nullptr;
  if (!collider || !collider->Enabled()) return false;
  const VeduvezCharacterVitals* vitals = t->Vitals();
  // Without vitals an enabled collider is enough. With them the part must also have durability
  // left, not be necrotic or vanished, still be linked to the body and be no piece of equipment.
  if (!vitals) return true;
  if (index >= vitals->PartCount()) return false;
  const VeduvezPartHealth& h = vitals->State(index);
  return !h.Equipment() && !h.Necrotic && h.Durability > 0 && !vitals->IsVanished(index) &&
         vitals->IsLinkedToBody(index);
}

Vec2 VeduvezWarCombatant::AttackPoint() const {
  const VeduvezBody* t = target_.Get();
  if (!t) return OwnerPosition();
  if (!t->Person()) return VeduvezBattleTargets::InfantryAimPoint(*t, OwnerPosition());
  const auto& parts = *t->Parts();
  // Called just for parts that TargetPartUsable accepted, so part is not null in the fallback.
  auto position = [&](int i) -> Vec2 {
    const VeduvezPart* part = parts[static_cast<size_t>(i)].Get();
    const engine::RigidBody* rb = part ? part->RigidBody.Get() : nullptr;
    return rb ? rb->Position() : part->OwnerPtr()->Position().xy();
  };
  // Part 0 is preferred once an attack has had to be recovered or the person is unconscious,
  // otherwise part 1. If that one is unusable, the lowest usable index is taken, then the body's
  // own position.
  const int preferred = aimAtHead_ || t->Person()->IsUnconscious() ? 0 : 1;
  if (TargetPartUsable(preferred)) return position(preferred);
  for (int i = 0; i < static_cast<int>(parts.size()); ++i)
    if (TargetPartUsable(i)) return position(i);
  if (const engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*t)) return rb->Position();
  return t->OwnerPtr()->Position().xy();
}

void VeduvezWarCombatant::ObserveAttack(VeduvezGun* gun, float dt) {
  const float c = VeduvezBattleTargets::Condition(target_.Get());
  // The reference moves down only after a drop of more than 0.03, so small wounds add up: from
  // 1.00, 0.98 does nothing, while 0.96 counts and resets the failure counts.
  if (targetHealth_ - c > DamageThreshold) {
    targetHealth_ = c;
    noDamageTime_ = 0;
    routeFailures_ = attackFailures_ = 0;
  } else if (c > targetHealth_) {
    targetHealth_ = c;  // healing raises the reference
  }

  // A change of gun takes over the new gun's total, so the difference between two guns is not read
  // as a shot.
  if (gun != observedGun_.Get()) {
    observedGun_ = engine::Ref<VeduvezGun>(gun);
    observedShots_ = gun ? gun->ShotsFired : 0;
    noShotTime_ = 0;
  }
  bool shot = gun && gun->ShotsFired != observedShots_;
  if (gun) observedShots_ = gun->ShotsFired;

  const VeduvezBody* owner = Owner();
  VeduvezThunderArmor* suit = owner ? owner->ThunderArmor() : nullptr;
  if (suit != observedArmor_.Get()) {
    observedArmor_ = engine::Ref<VeduvezThunderArmor>(suit);
    observedSalvos_ = suit ? suit->SalvosFired() : 0;
  }
  if (suit && suit->SalvosFired() != observedSalvos_) {
    observedSalvos_ = suit->SalvosFired();
    noShotTime_ = 0;
    ResetEntrapment();
    shot = true;
  } else if (shot) {
    noShotTime_ = 0;
    ResetEntrapment();
  }

  const bool launcher = HasArmorLauncher();
  // Cooling does not count as failing.
  if ((gun && gun->Overheated) || (launcher && suit && suit->Overheated())) return;
  noDamageTime_ += dt;
  // Without a gun or launcher there are no shots to wait for, so such a fighter is judged by
  // damage alone.
  if (!shot && (gun || launcher)) noShotTime_ += dt;
  float timeout = S::AimTimeout;
  // Slow weapons get time for two shots: 0.5 rounds per second allows 4, unless AimTimeout is
  // longer. The floor of 0.1 keeps this share at 20 or less.
  if (gun) timeout = std::max(2 / std::max(gun->Profile.RoundsPerSecond, 0.1f), S::AimTimeout);
  if (launcher && suit) timeout = std::max(timeout, 2 / std::max(suit->MissileProfile().RoundsPerSecond, 0.1f));
  if (noShotTime_ >= timeout || noDamageTime_ >= S::DamageTimeout) RecoverAttack();
}

void VeduvezWarCombatant::RecoverAttack() {
  WatchEntrapment();
  aimAtHead_ = true;
  // The first two calls look for another spot, the third defers the target. The new count also
  // steers MoveTo: 1 shortens the preferred distance, 2 restores it. Damage above the threshold
  // starts the count over.
  const int before = attackFailures_++;
  if (before >= 2) {
    DeferTarget();
    return;
  }
  StopAttacks();
  CancelPlanning();
  ClearRoute();
  // MoveTo passes this to the planner as the spot to avoid, with repositioning_ asking for a
  // different one.
  failedPosition_ = FootPoint();
  repositioning_ = true;
  noShotTime_ = noDamageTime_ = 0;
  nextRoute_ = 0;
  StopWalking();
  const VeduvezBody* owner = Owner();
  if (const VeduvezCharacterVitals* vitals = owner ? owner->Vitals() : nullptr; vitals && !vitals->HasStandingLegs())
    repositioning_ = false;  // a legless fighter cannot move away
}
