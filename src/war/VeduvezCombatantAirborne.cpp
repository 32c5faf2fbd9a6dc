// The battle AI in the air. A fighter in a flying powered suit or on a foot
// glider does not walk: it leases the device a target point, which the device
// flies to by itself. With a gun (or the suit's missiles) it takes a firing
// position beside and a little above the enemy; a glider rider with only a
// melee weapon skims the ground beside the enemy and strikes from the deck.
#include "war/VeduvezCombatantAirborne.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezPart.h"
#include "body/VeduvezWarReferee.h"
#include "common/VeduvezBattleSettings.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezThunderArmor.h"
#include "person/VeduvezVonnelPerson.h"
#include "vehicles/VeduvezFootGlider.h"
#include "war/VeduvezWarCombatant.h"
#include "weapons/VeduvezGun.h"
#include "world/VeduvezObjectCatalog.h"

using engine::Vec2;
using A = VeduvezCombatantAirborne;
using S = VeduvezBattleSettings;

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float StrikeDrop = 0.35f;          // the strike origin lies this far below the body position
constexpr float AirSideTolerance = 0.3f;     // a gunner keeps its side unless this close horizontally
constexpr float GroundSideTolerance = 0.15f;  // the same for a glider rider

// An unknown layout counts as height 0, which leaves FiringOffset without its basic lift.
float FighterHeight(const VeduvezBody& body) {
  const auto layout = VeduvezObjectCatalog::CharacterLayout(body.DefinitionIndex);
  return layout ? layout->Size().y : 0.0f;
}

/// The enemy flies: its suit flies it, or its glider does away from the ground.
bool Flies(const VeduvezBody* body) {
  if (!body) return false;
  if (const VeduvezThunderArmor* suit = body->ThunderArmor(); suit && suit->ControllingFlight()) return true;
  const VeduvezFootGlider* glider = body->RidingGlider();
  return glider && glider->ControllingFlight() && !glider->NearGround();
}

// Gives the glider's own x, which the ground combat passes back as its target to make it stay in
// place.
float GliderX(const VeduvezFootGlider& glider) {
  const VeduvezBody* body = glider.Owner();
  const engine::RigidBody* rb = body ? VeduvezPart::RigidBodyOf(*body) : nullptr;
  return rb ? rb->Position().x : glider.OwnerPtr()->Position().x;
}

}  // namespace

// ---------------------------------------------------------------- placement

Vec2 A::FiringOffset(float range, float minimum, float fighterHeight, bool targetFlies, int attackFailures,
                     float side) {
  // The lift is capped at 35% of the range, so a tall fighter with a short weapon does not spend
  // its reach on height.
  float lift = std::min(LiftShare * fighterHeight, range * 0.35f);
  if (targetFlies) lift = 0;
  // Odd failure counts raise the position and even ones return to the lower one, so repeated
  // failures alternate between two spots.
  if (attackFailures % 2 != 0) lift = std::min(lift + Climb, range * 0.5f);
  const float s = std::max(minimum + 0.5f, range * StandOffShare);
  // Takes the horizontal leg of a right triangle so that the slanted distance stays at s: s 10
  // with lift 6 gives 8 sideways. The floor of 0.25 under the root keeps at least 0.5 and prevents
  // a negative root.
  const float horizontal = std::sqrt(std::max(s * s - lift * lift, 0.25f));
  return {side * horizontal, lift};
}

// Returns 1 for a place right of the aim and -1 for left. Within the tolerance the facing decides,
// so small drifts across the enemy do not flip the side: from 5.2 against aim 5 with tolerance
// 0.3, facing right gives -1, which keeps the enemy in front.
float A::Side(float fromX, float aimX, float tolerance, float facingSign) {
  const float d = fromX - aimX;
  if (std::fabs(d) > tolerance) return d > 0 ? 1.0f : -1.0f;
  return facingSign > 0 ? -1.0f : 1.0f;
}

// A reach of 2 gives 1.3, or 0.9 after an odd number of failures, unless LeastStandOff is larger.
float A::GliderStandOff(float reach, int attackFailures) {
  const float k = attackFailures % 2 != 0 ? 0.45f : 0.65f;
  return std::max(reach * k, LeastStandOff);
}

// Far enough away, the glider's own x is returned and it stays put. Otherwise the target is a
// fixed step away from the enemy, to the right when both share the same x.
float A::FleeX(float originX, float aimX, float gliderX, float distance) {
  if (distance >= S::RetreatDistance) return gliderX;
  return originX + (originX >= aimX ? 1.0f : -1.0f) * FleeStep;
}

// ---------------------------------------------------------------- the flying device

Vec2 VeduvezWarCombatant::ClampFlightTarget(Vec2 point) const {
  // The glider comes before the suit, in the same order as SetBattleFlightTarget, so a point is
  // clamped by the device that will receive it.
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
  // Clears both devices, although the setter picks one, so a target given to the suit does not
  // linger after the fighter has mounted a glider.
  if (VeduvezThunderArmor* suit = owner->ThunderArmor()) suit->ClearBattleFlightTarget();
  if (VeduvezFootGlider* glider = owner->RidingGlider()) glider->ClearBattleFlightTarget();
}

// ---------------------------------------------------------------- shared by both modes

void VeduvezWarCombatant::EnterAirborneThink() {
  // Ends walking and any navigation jump left over from the ground, so they do not compete with
  // the device for the body.
  VeduvezBody* owner = Owner();
  if (VeduvezVonnelPerson* person = owner ? owner->Person() : nullptr) {
    person->SetWalking(false);
    person->CancelNavigationJump();
  }
}

void VeduvezWarCombatant::AirborneRecoveryAsFailure() {
  // No recovery spot is searched for in the air: the wish counts as a failed position instead.
  if (!recoveryWanted_) return;
  // Cleared first, so one request is counted as one failure and not again on the next tick.
  recoveryWanted_ = false;
  if (monitoringEntrapment_) ++trappedRecoveryAttempts_;
  RecoverAttack();
}

// Keeps the best distance so far, and a gain must exceed Progress to restart the clock, so
// hovering jitter does not pass for an approach. After a timeout the best returns to infinity, so
// the next finite distance starts a new measurement.
void VeduvezWarCombatant::TrackAirborneProgress(float distance, float dt) {
  if (distance < progressDistance_ - A::Progress) {
    progressDistance_ = distance;
    movingTime_ = 0;
    return;
  }
  movingTime_ += dt;
  if (movingTime_ >= A::ProgressTimeout) {
    movingTime_ = 0;
    progressDistance_ = Infinity;
    RecoverAttack();
  }
}

// ---------------------------------------------------------------- a flying gunner

void VeduvezWarCombatant::TickAirborneCombat(VeduvezGun* gun, float dt) {
  // One think of a fighter that shoots from the air; a null gun means the suit's own weapons.
  // Stagger and a missing target return early after clearing the flight target. Otherwise a firing
  // position is leased first, and shooting is then decided from where the fighter is now.
  VeduvezBody* owner = Owner();
  if (!owner) return;
  EnterAirborneThink();
  // Held at zero in the air, so no stale time carries over when the fighter thinks on the ground
  // again.
  pickupAge_ = poseBlockedTime_ = mobilityLossTime_ = 0;
  if (VeduvezBody* item = gun ? gun->Owner.Get() : nullptr)
    if (VeduvezGripPoint* grip = item->GripPoint()) RememberWeapon(*grip);
  routed_ = retreating_ = false;
  AirborneRecoveryAsFailure();

  const VeduvezVonnelPerson* person = owner->Person();
  if (person && person->StaggerRemaining() > 0) {
    PauseAttacks();
    ClearBattleFlightTarget();
    SetState(BattleState::Recovering, "空中短暂受击");
    return;
  }
  const float now = Now();
  // Targets are searched for only at decision times. If the current one disappears in between, the
  // fighter waits below until the next decision.
  if (now >= nextDecision_) {
    PickTarget(false);
    nextDecision_ = now + S::DecisionInterval;
  }
  VeduvezBody* target = target_.Get();
  if (!target) {
    StopAttacks();
    ClearBattleFlightTarget();
    SetState(BattleState::Waiting, "空中等待敌人");
    return;
  }

  const Vec2 aim = AttackPoint();
  const Vec2 from = OwnerPosition();
  const float range = gun ? GunRange(*gun) : ArmorRange();
  // Keeps the enemy beyond the barrel plus 0.55, but never past 60% of the range, so a firing band
  // remains. A barrel of 1.2 gives 1.75 at range 10, but 1.2 at range 2.
  const float minimum = gun ? std::min(range * 0.6f, (gun->Breech() - gun->Muzzle()).Length() + 0.55f) : 3.0f;
  const float facing = person ? person->FacingSign() : 1.0f;
  const float side = A::Side(from.x, aim.x, AirSideTolerance, facing);
  Vec2 p = ClampFlightTarget(aim + A::FiringOffset(range, minimum, FighterHeight(*owner), Flies(target),
                                                   attackFailures_, side));
  // If the way to the position or the view from it is blocked, the fighter rises in the same
  // column, above the higher of its present and planned heights.
  if (!Visible(from, p, nullptr) || !Visible(p, aim, target)) p = ClampFlightTarget({p.x, std::max(from.y, p.y) + A::Climb});
  SetBattleFlightTarget(p);

  const float distance = (from - aim).Length();
  if (VeduvezWarReferee* war = War()) war->RecordApproach(*owner, *target, distance);
  Face(aim.x);
  // Tested before the firing check, so a fighter that has just arrived can shoot in the same tick.
  if ((from - p).Length() <= A::Arrival) repositioning_ = false;

  // Range and sight are measured from the present position, not from p, so the fighter also fires
  // on the way. The flight target stays set meanwhile.
  if (distance >= minimum && distance <= range && !repositioning_ && Visible(from, aim, target)) {
    movingTime_ = 0;
    progressDistance_ = Infinity;
    SetState(BattleState::Attacking, gun && gun->Overheated ? "空中等待枪械冷却" : "空中瞄准射击");
    Shoot(gun, aim);
    ObserveAttack(gun, dt);
    return;
  }
  PauseAttacks();
  SetState(BattleState::Approaching, "飞向空中射击位置");
  WatchEntrapment();
  // Measured to the firing position, since a gunner is meant to stop short of the enemy.
  TrackAirborneProgress((from - p).Length(), dt);
}

// ---------------------------------------------------------------- a glider rider in melee

void VeduvezWarCombatant::TickGliderGroundCombat(VeduvezGripPoint* melee, float dt) {
  VeduvezBody* owner = Owner();
  VeduvezFootGlider* glider = owner ? owner->RidingGlider() : nullptr;
  if (!glider) return;
  EnterAirborneThink();
  // Returns before any ground target is set, so the fight does not steer the glider during
  // take-off.
  if (glider->TakingOff()) {
    PauseAttacks();
    SetState(BattleState::Approaching, "飞行器正在起飞");
    return;
  }
  pickupAge_ = poseBlockedTime_ = mobilityLossTime_ = 0;
  if (melee) RememberWeapon(*melee);
  AirborneRecoveryAsFailure();

  const VeduvezVonnelPerson* person = owner->Person();
  auto hold = [&] { glider->SetGroundBattleTarget(GliderX(*glider)); };
  if (person && person->StaggerRemaining() > 0) {
    PauseAttacks();
    hold();
    SetState(BattleState::Recovering, "飞行器上短暂受击");
    return;
  }
  const bool fleeing = !melee;
  routed_ = fleeing;
  // A target chosen for fighting does not suit fleeing, nor the reverse. On a change it is
  // dropped, and the decision time is zeroed so that a new one is picked in this same tick.
  if (fleeing != retreating_) {
    retreating_ = fleeing;
    ChangeTarget(nullptr);
    nextDecision_ = 0;
  }
  const float now = Now();
  if (now >= nextDecision_) {
    PickTarget(fleeing);
    nextDecision_ = now + S::DecisionInterval;
  }
  VeduvezBody* target = target_.Get();
  if (!target) {
    StopAttacks();
    hold();
    if (fleeing) SetState(BattleState::Fleeing, "无武器，已退出作战统计");
    else SetState(BattleState::Waiting, "贴地等待敌人");
    return;
  }

  const Vec2 aim = AttackPoint();
  // Reach, sight and flight are all judged from the strike point: a body at height 1.5 strikes
  // from 1.15.
  const Vec2 origin = OwnerPosition() + Vec2(0, -StrikeDrop);
  const float distance = (origin - aim).Length();
  if (fleeing) {
    PauseAttacks();
    glider->SetGroundBattleTarget(A::FleeX(origin.x, aim.x, GliderX(*glider), distance));
    // Faces a point on the side away from the enemy. The comparison matches FleeX, so facing and
    // flight agree even at equal x.
    Face(origin.x + (origin.x >= aim.x ? 1.0f : -1.0f));
    SetState(BattleState::Fleeing, "贴地撤离敌人");
    return;
  }

  if (VeduvezWarReferee* war = War()) war->RecordApproach(*owner, *target, distance);
  VeduvezHolding* hands = owner->Holding();
  const float reach = hands ? hands->BattleMeleeRange(melee) : 0.0f;
  const float facing = person ? person->FacingSign() : 1.0f;
  const float side = A::Side(origin.x, aim.x, GroundSideTolerance, facing);
  // Being close is not enough: a rider still high up descends first, through the approach branch
  // below.
  const bool inReach = distance <= reach && glider->NearGround() && Visible(origin, aim, target);
  Face(aim.x);

  VeduvezGripPoint* strikeWith = nullptr;
  bool followUp = false;
  // Checked before the reach test, so a swing already under way is not paused when the enemy steps
  // out of reach. A follow-up needs reach; without one the swing is merely tracked and observed.
  if (hands && hands->BattleSwingInProgress()) {
    hold();
    hands->TrackBattleSwing(aim);
    VeduvezGripPoint* grip = nullptr;
    if (inReach && hands->TryBattleFollowup(grip)) {
      strikeWith = grip;
      followUp = true;
    } else {
      SetState(BattleState::Attacking, "贴地近战出招");
      ObserveAttack(nullptr, dt);
      return;
    }
  } else if (!inReach) {
    PauseAttacks();
    // With the aim at x 20, side -1 and a stand-off of 1.3, the glider heads for 18.7.
    glider->SetGroundBattleTarget(aim.x + side * A::GliderStandOff(reach, attackFailures_));
    SetState(BattleState::Approaching, glider->NearGround() ? "飞行器贴地接近敌人" : "飞行器下降准备近战");
    WatchEntrapment();
    TrackAirborneProgress(distance, dt);
    return;
  } else {
    strikeWith = melee;
  }

  // A follow-up continues an engagement whose glider was already held above, so only a fresh
  // strike resets the approach clock and lets go of the driven gun.
  if (!followUp) {
    hold();
    repositioning_ = false;
    movingTime_ = 0;
    progressDistance_ = Infinity;
    // A gun under manual control is not stopped, but the reference to it is dropped either way.
    if (VeduvezGun* driven = drivenGun_.Get(); driven && !driven->ManualControl()) driven->Stop();
    drivenGun_ = {};
  }
  // Fresh strikes and follow-ups meet here, the latter with the grip that TryBattleFollowup
  // supplied.
  if (hands && strikeWith) hands->SetBattleSwing(strikeWith, aim);
  SetState(BattleState::Attacking, "贴地近战出招");
  ObserveAttack(nullptr, dt);
}
