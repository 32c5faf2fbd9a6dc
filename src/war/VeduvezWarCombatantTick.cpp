// The battle tick: a first block every physics step decides whether the AI may
// drive the person at all; the think (at most once per rendered frame and every
// 0.05 s) walks its checks from the most basic to the fight itself.
#include <algorithm>
#include <cmath>

#include "body/VeduvezCharacterAttack.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "body/VeduvezWarReferee.h"
#include "common/VeduvezBattleSettings.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezThunderArmor.h"
#include "person/VeduvezVonnelPerson.h"
#include "vehicles/VeduvezFootGlider.h"
#include "war/VeduvezWarCombatant.h"
#include "weapons/VeduvezGun.h"

using engine::Vec2;
using S = VeduvezBattleSettings;

namespace {
constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float MeleeDrop = 0.35f;  // the strike origin lies this far below the body position
}  // namespace

// Checks run in order of precedence and most of them return, so a later one may rely on what the
// earlier ones ruled out: past the Enlisted test the owner and person are used without a null
// check, and past block C the person is conscious and has a means to fight. Timers that lead to
// defeat grow by the think's dt, not by the physics step.
void VeduvezWarCombatant::TickBattle() {
  VeduvezBody* owner = Owner();
  const float now = Now();

  // ---- A: may the AI drive the person at all (every step) ----
  if (!Enlisted() || defeated_) {
    if (team_ < 0) return;
    if (!suspended_) {
      Suspend();
      // The side is read again because Suspend has run in between; a fighter that no longer has
      // one must not be recorded as defeated below.
      if (team_ < 0) return;
    }
    if (owner && owner->Person() && owner->Person()->IsDead() && !defeated_) {
      // Set before the report, so the guard above lets a death be recorded once and not again on
      // the next step.
      defeated_ = true;
      SetState(BattleState::Defeated, "人物已死亡");
      if (VeduvezWarReferee* war = War()) war->RecordProgress();
    }
    return;
  }
  VeduvezVonnelPerson* person = owner->Person();
  VeduvezHolding* hands = owner->Holding();
  VeduvezCharacterVitals* vitals = owner->Vitals();

  if (owner->IsBlinded()) {
    ResetEntrapment();
    if (!suspended_) Suspend();
    StopWalking();
    // Moving the think time along keeps the blinded seconds out of the next dt. The seated, manual
    // and special attack branches do the same.
    lastThinkAt_ = now;
    SetState(BattleState::Recovering, "受到闪光干扰");
    return;
  }
  if (target_.Get() && SmokeBetween(target_.Get())) {
    ChangeTarget(nullptr);
    // Zero makes the decision due, so the next think that gets as far as target choice picks anew
    // instead of waiting out the interval.
    nextDecision_ = 0;
  }
  if (owner->SeatedIn() || person->IsSeated()) {
    ResetEntrapment();
    if (!suspended_) Suspend();
    poseBlockedTime_ = mobilityLossTime_ = incapacityTime_ = 0;
    recoveryWanted_ = false;
    lastThinkAt_ = now;
    SetState(BattleState::Waiting, "乘坐载具中");
    return;
  }
  if (ManuallyControlled()) {
    ResetEntrapment();
    if (!suspended_) Suspend();
    poseBlockedTime_ = 0;
    recoveryWanted_ = false;
    lastThinkAt_ = now;
    SetState(BattleState::Manual, "玩家正在控制");
    return;
  }
  if (BattleSpecialActive()) {
    VeduvezCharacterAttack* attack = drivenSpecial_.Get();
    if (attack == owner->SpecialAttack() && UsesSpecialAttack()) {
      ResetEntrapment();
      incapacityTime_ = poseBlockedTime_ = mobilityLossTime_ = 0;
      recoveryWanted_ = false;
      lastThinkAt_ = now;
      SetState(BattleState::Attacking, attack->DisplayName() + " · " + attack->Status());
      return;
    }
    // The running attack is no longer the owner's own or no longer usable. Control falls through,
    // so the rest of the step still runs.
    StopSpecialAttack();
  }
  if (drivenSpecial_.WasSet()) {
    // The AI's attack has ended (or its attack component is gone).
    drivenSpecial_ = {};
    nextDecision_ = nextRoute_ = 0;
    // The later end wins: at time 10.0 a grace until 10.1 becomes 10.3, while one until 10.5
    // stays.
    collisionGraceUntil_ = std::max(collisionGraceUntil_, now + 0.3f);
  }
  if (suspended_) {
    suspended_ = false;
    nextDecision_ = nextRoute_ = 0;
    lastThinkAt_ = now;  // the time suspended is not think time
  }
  // A destroyed target is dropped the same step, even mid-swing.
  if (target_.WasSet() && (!target_.Get() || target_.Get()->IsDestroying())) {
    ChangeTarget(nullptr);
    nextDecision_ = 0;
  }
  // Unlike a destroyed target, one that merely became unfit is kept until the swing ends, because
  // the swing branch below still aims at it.
  if (target_.Get() && !CanEngageTarget(target_.Get()) && !(hands && hands->BattleSwingInProgress())) {
    ChangeTarget(nullptr);
    nextDecision_ = 0;
  }

  // ---- B: the think cadence ----
  const int64_t frame = engine::Time::frameCount();
  // Both limits are needed: several physics steps can fall in one rendered frame, and frames can
  // come faster than the interval.
  if (thinkFrame_ == frame || now < nextThink_) return;
  thinkFrame_ = frame;
  nextThink_ = now + S::CombatInterval;
  // A long gap counts as at most 0.25 s, so a pause of 2 s cannot push the defeat timers forward
  // by 2 s in a single think.
  const float dt = std::clamp(now - lastThinkAt_, 0.0f, 0.25f);
  lastThinkAt_ = now;

  // ---- C: capacity ----
  const engine::Collider* primaryCollider = VeduvezPart::ColliderOf(*owner);
  const engine::RigidBody* primaryBody = VeduvezPart::RigidBodyOf(*owner);
  const bool capable = (!vitals || vitals->CanBattleRecover()) && !person->IsUnconscious() && primaryCollider &&
                       primaryCollider->Enabled() && primaryBody && primaryBody->Simulated();
  if (!capable) {
    ClearBattleFlightTarget();
    PauseAttacks();
    StopWalking();
    incapacityTime_ += dt;
    SetState(BattleState::Recovering, "正在恢复意识或行动能力");
    // Once WakeDelay has passed, waking is tried at each think. A failure leaves the timer running
    // on towards the defeat below; a success clears it and asks for help in getting up.
    if (vitals && vitals->CanBattleRecover() && person->IsUnconscious() && incapacityTime_ >= S::WakeDelay) {
      if (vitals->TryBattleWake()) {
        incapacityTime_ = 0;
        RequestBattleRecovery();
        return;
      }
    }
    if (incapacityTime_ >= S::IncapacitatedDelay) Defeat("无法恢复作战能力");
    return;
  }

  VeduvezGripPoint *gunGrip = nullptr, *melee = nullptr;
  if (hands) hands->BattleWeapons(gunGrip, melee);
  const bool launcher = HasArmorLauncher();
  const bool special = UsesSpecialAttack();

  // Tested before the hand check and the weapon search, so a stationary participant without any
  // attack is neither defeated for lacking a usable hand nor routed. Gaining any means of attack
  // drops the flag, and the same think goes on as for any other fighter.
  if (stationaryParticipant_) {
    if (gunGrip || melee || launcher || HasVehicleWeapon() || special) {
      stationaryParticipant_ = false;
    } else {
      ResetEntrapment();
      CancelPlanning();
      PauseAttacks();
      ClearBattleFlightTarget();
      target_ = {};
      routeOwner_ = {};
      ClearRoute();
      recoveryWanted_ = false;
      incapacityTime_ = poseBlockedTime_ = mobilityLossTime_ = 0;
      StopWalking();
      SetState(BattleState::Waiting, "没有攻击能力，原地参战");
      return;
    }
  }

  // The suit's launcher and the special attack need no hand, so only fighters without either can
  // be defeated here.
  if (!launcher && !special) {
    if (!hands || !hands->HasUsableBattleHand()) {
      ClearBattleFlightTarget();
      incapacityTime_ += dt;
      PauseAttacks();
      StopWalking();
      SetState(BattleState::Recovering, "持械肢体失能");
      if (incapacityTime_ >= S::IncapacitatedDelay) Defeat("已失去持械能力");
      return;
    }
  }
  // Cleared only when both checks above pass. Losing consciousness and then the use of the hands
  // therefore adds up on one timer.
  incapacityTime_ = 0;

  VeduvezGun* gun = GunOf(gunGrip);
  // Evidence of fighting ends the entrapment watch.
  if (gun && gun == observedGun_.Get() && gun->ShotsFired != observedShots_) ResetEntrapment();
  else if (gun && gun->Overheated && holdingFiringPosition_ && !shotBlocked_ && Enemy(target_.Get())) ResetEntrapment();
  if (launcher) {
    const VeduvezThunderArmor* suit = owner->ThunderArmor();
    if (suit->SalvosFired() != monitoredSalvos_) {
      monitoredSalvos_ = suit->SalvosFired();
      ResetEntrapment();
    } else if (VeduvezBody* t = target_.Get(); suit->Overheated() && Enemy(t)) {
      const engine::RigidBody* trb = VeduvezPart::RigidBodyOf(*t);
      const Vec2 tp = trb ? trb->Position() : t->OwnerPtr()->Position().xy();
      if ((tp - OwnerPosition()).Length() <= suit->MissileRange() && Visible(OwnerPosition(), tp, t)) ResetEntrapment();
    }
  }
  if (TickEntrapment()) return;

  // ---- D: flight modes ----
  if (VeduvezFootGlider* glider = owner->RidingGlider(); glider && glider->ControllingFlight()) {
    if (!airborneCombat_) {
      Suspend();
      // Left set, the flag would make the next step treat this as a resumption and zero the
      // decision and route timers. Entry happens once, guarded by airborneCombat_.
      suspended_ = false;
      airborneCombat_ = true;
    }
    // A gun decides for air combat; without one, a held melee weapon takes precedence over the
    // suit's missiles.
    if (!gun && (!launcher || melee)) TickGliderGroundCombat(melee, dt);
    else TickAirborneCombat(gun, dt);
    return;
  }
  if ((gun || (launcher && !melee)) && FlightControlled()) {
    if (!airborneCombat_) {
      Suspend();
      suspended_ = false;
      airborneCombat_ = true;
    }
    TickAirborneCombat(gun, dt);
    return;
  }
  if (airborneCombat_) {
    Suspend();  // just landed
    suspended_ = false;
  }

  // ---- E: on the ground ----
  if (person->NavigationJumpActive()) {
    PauseAttacks();
    SetState(BattleState::Approaching, "正在跨越障碍");
    return;
  }
  if (traversingJump_ && person->Assisting()) {
    // The route jump has landed.
    traversingJump_ = false;
    CancelPlanning();
    const Vec2 feet = FootPoint();
    // Landing within 0.7 units of the step's point completes that step and the route goes on.
    // Further off, the rest of the route no longer starts from here and is dropped.
    if (cursor_ < static_cast<int>(route_.size()) && (route_[static_cast<size_t>(cursor_)].Point - feet).Length() <= 0.7f)
      ++cursor_;
    else
      ClearRoute();
    nextDecision_ = nextRoute_ = 0;
    repositioning_ = holdingFiringPosition_ = false;
    movingTime_ = 0;
    progressDistance_ = Infinity;
  }
  if (!person->NavigationJumpActive()) {
    // The timer is cleared only when the person can start walking. Tilting back from 50 to 30
    // degrees without being able to walk neither adds to it nor resets it.
    if (std::abs(PrimaryTilt()) > 40) {
      poseBlockedTime_ += dt;
      if (poseBlockedTime_ >= S::PoseRecoveryDelay) RequestBattleRecovery();
    } else if (person->CanStartWalking()) {
      poseBlockedTime_ = 0;
    }
  }
  if (TickRecovery()) return;
  if (person->StaggerRemaining() > 0) {
    PauseAttacks();
    StopWalking();
    SetState(BattleState::Recovering, "短暂受击");
    return;
  }
  if (hands && hands->BattleSwingInProgress()) {
    StopWalking();
    SetState(BattleState::Attacking, "近战出招");
    if (VeduvezBody* t = target_.Get(); t && Enemy(t)) {
      const Vec2 aim = AttackPoint();
      hands->TrackBattleSwing(aim);
      VeduvezGripPoint* grip = nullptr;
      if (hands->TryBattleFollowup(grip) && grip) {
        const Vec2 origin = OwnerPosition() + Vec2(0, -MeleeDrop);
        const float reach = hands->BattleMeleeRange(grip);
        // The aim point may lie up to 0.15 behind the facing side: facing right, an offset of -0.1
        // still allows the follow-up, -0.2 does not. Reach is compared squared, from the lowered
        // strike origin.
        if ((aim.x - origin.x) * person->FacingSign() >= -0.15f && (aim - origin).SqrLength() <= reach * reach &&
            Visible(origin, aim, t))
          hands->SetBattleSwing(grip, aim);
      }
    }
    ObserveAttack(nullptr, dt);
    return;
  }
  if (gunGrip) RememberWeapon(*gunGrip);
  if (melee) RememberWeapon(*melee);

  // Without standing legs a fighter still counts while it can attack from where it is. One with
  // only a melee weapon needs an enemy in reach, and each such think restarts the timer.
  const bool mobile = !vitals || vitals->HasStandingLegs() || gun || launcher || special || MeleeEnemyInReach(melee);
  if (mobile) {
    mobilityLossTime_ = 0;
  } else {
    mobilityLossTime_ += dt;
    if (mobilityLossTime_ >= S::IncapacitatedDelay) {
      Defeat("已失去接敌和远程作战能力");
      return;
    }
  }

  // A routed fighter no longer searches for a weapon; routed_ is cleared below once it has a means
  // of attack again.
  if (!gun && !melee && !launcher && !special && !routed_ && TryRetrieveWeapon(dt)) return;

  bool fleeing;
  if (gun || melee || launcher || special) {
    routed_ = false;
    pickupAge_ = 0;
    fleeing = false;
  } else {
    routed_ = true;
    fleeing = true;
  }
  if (fleeing != retreating_) {
    retreating_ = fleeing;
    // Targets are picked differently for fighting and fleeing, so the old choice does not carry
    // over.
    ChangeTarget(nullptr);
    nextDecision_ = 0;
  }
  if (now >= nextDecision_) {
    PickTarget(fleeing);
    nextDecision_ = now + S::DecisionInterval;
  }
  VeduvezBody* target = target_.Get();
  if (!target) {
    CancelPlanning();
    StopAttacks();
    StopWalking();
    if (fleeing) SetState(BattleState::Fleeing, "已退出作战统计");
    else SetState(BattleState::Waiting, "正在选择可接近的敌人");
    return;
  }
  if (!fleeing && special) {
    TickSpecialAttack(dt);
    return;
  }

  const Vec2 aim = AttackPoint();
  const float distance = (OwnerPosition() - aim).Length();
  if (!fleeing)
    if (VeduvezWarReferee* war = War(); war && std::isfinite(distance)) war->RecordApproach(*owner, *target, distance);

  const float reach = melee && hands ? hands->BattleMeleeRange(melee) : 0.0f;
  // With a reach of 1.2 a gun holder turns to melee from a distance of 1.45 and closes the rest on
  // foot, as the strike itself needs the full reach. An overheated gun gives way to melee at any
  // distance.
  const bool useMelee = melee && (!gun || distance <= reach + 0.25f || gun->Overheated);
  Vec2 offset{};
  float range, minimum = 0;
  if (useMelee) {
    offset = Vec2(0, -MeleeDrop);
    range = reach;
  } else {
    range = gun ? GunRange(*gun) : ArmorRange();
  }

  if (useMelee) {
    holdingFiringPosition_ = false;
    if (fleeing) {
      SetState(BattleState::Fleeing, "撤离敌人");
    } else {
      const Vec2 origin = OwnerPosition() + offset;
      if ((aim - origin).Length() <= range && !repositioning_ && Visible(origin, aim, target)) {
        CancelPlanning();
        StopWalking();
        ClearRoute();
        Face(aim.x);
        SetState(BattleState::Attacking, "近战出招");
        if (drivenGun_.Get()) {
          // A gun under manual control is let go without being stopped.
          if (!drivenGun_.Get()->ManualControl()) drivenGun_.Get()->Stop();
        }
        drivenGun_ = {};
        hands->SetBattleSwing(melee, aim);
        ObserveAttack(nullptr, dt);
        return;
      }
      SetState(BattleState::Approaching, "接近攻击位置");
    }
  } else {
    // Nothing moves the gun before the gun combat reads its muzzle again: found once for both.
    const Vec2 muzzle = gun ? gun->Muzzle() : Vec2();
    // Keeps the target beyond the barrel's length plus 0.55, capped at 60% of the range so the
    // minimum stays below it: range 8 and a barrel of 0.4 give 0.95, while range 1 gives 0.6.
    if (gun) minimum = std::min(range * 0.6f, (gun->Breech() - muzzle).Length() + 0.55f);
    else if (launcher) minimum = 3;
    if (!fleeing) {
      TickGroundGunCombat(gun, aim, range, minimum, muzzle, dt);
      return;
    }
    holdingFiringPosition_ = false;
    SetState(BattleState::Fleeing, "撤离敌人");
  }

  // Moving: the melee approach and fleeing.
  PauseAttacks();
  // Far enough away, the fleeing person stands still but keeps its target, so it moves again once
  // the distance drops below the limit.
  if (fleeing && distance >= S::RetreatDistance) {
    CancelPlanning();
    StopWalking();
    ClearRoute();
    return;
  }
  MoveTo(aim, target, range, minimum, offset, useMelee, fleeing, dt, nullptr);
}
