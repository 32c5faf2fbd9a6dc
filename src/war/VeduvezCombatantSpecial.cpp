// Two further ways to fight: a fighter whose special attack serves in battle and
// who holds no weapon brings it within the attack's range and sight and starts
// it; a fighter that lost its weapon first tries to pick one of its own back up.
#include <algorithm>
#include <cmath>

#include "body/VeduvezCharacterAttack.h"
#include "body/VeduvezPart.h"
#include "body/VeduvezWarReferee.h"
#include "common/VeduvezBattleSettings.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"
#include "war/VeduvezWarCombatant.h"

using engine::Vec2;
using S = VeduvezBattleSettings;

namespace {
constexpr float LeastRange = 0.5f;
constexpr float ApproachShare = 0.85f;
constexpr float FetchDistance = 5, PickupDistance = 2, FetchRange = 1.6f;

// Distance from a point to the segment a to b.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 d = b - a;
  const float length2 = d.SqrLength();
  // Without length the segment is a point, and t = 0 avoids dividing by zero.
  const float t = length2 > 1e-6f ? std::clamp(Vec2::Dot(p - a, d) / length2, 0.0f, 1.0f) : 0.0f;
  return (p - (a + d * t)).Length();
}

Vec2 PrimaryPosition(const VeduvezBody& body) {
  const engine::RigidBody* rb = VeduvezPart::RigidBodyOf(body);
  return rb ? rb->Position() : body.OwnerPtr()->Position().xy();
}
}  // namespace

// Works through stages and ends the tick at the first that applies: get within range and sight,
// wait out the cooldown, start the attack, or, if it cannot start, move in closer.
void VeduvezWarCombatant::TickSpecialAttack(float dt) {
  VeduvezBody* owner = Owner();
  VeduvezBody* target = target_.Get();
  VeduvezCharacterAttack* attack = owner->SpecialAttack();
  if (!target || !attack) return;
  const Vec2 p = PrimaryPosition(*target), o = OwnerPosition();
  const float range = std::max(attack->BattleRange(), LeastRange);
  const bool visible = Visible(o, p, target);
  const float distance = (o - p).Length();
  if (VeduvezWarReferee* war = War(); war && std::isfinite(distance)) war->RecordApproach(*owner, *target, distance);
  PauseAttacks();
  if (distance > range || !visible) {
    SetState(BattleState::Approaching, "接近特殊攻击位置");
    // Aims at 85 percent of the range, or of the present distance if that is shorter. With range
    // 4, a target 10 away gives 3.4; one 2 away but out of sight gives 1.7, so the fighter still
    // moves in for a view.
    MoveTo(p, target, std::min(distance, range) * ApproachShare, 0, Vec2{}, false, false, dt, nullptr);
    return;
  }
  if (attack->CooldownRemaining() > 0) {
    CancelPlanning();
    ClearRoute();
    StopWalking();
    ResetEntrapment();
    SetState(BattleState::Waiting, attack->AvailabilityMessage());
    return;
  }
  if (attack->CanStart()) {
    // Set before TryAttack, so it already holds while the attack starts; a refusal clears it again
    // below.
    drivenSpecial_ = engine::Ref<VeduvezCharacterAttack>(attack);
    if (attack->TryAttack(*target)) {
      CancelPlanning();
      ClearRoute();
      StopWalking();
      ResetEntrapment();
      recoveryWanted_ = false;
      movingTime_ = 0;
      poseBlockedTime_ = mobilityLossTime_ = 0;
      SetState(BattleState::Attacking, attack->DisplayName() + " · 已发动");
      return;
    }
    drivenSpecial_ = {};
  }
  SetState(BattleState::Approaching, "调整特殊攻击位置");
  // Half the range, at most 3: range 4 gives 2 and range 8 gives 3.
  MoveTo(p, target, std::min(range * 0.5f, 3.0f), 0, Vec2{}, true, false, dt, nullptr);
}

bool VeduvezWarCombatant::TryRetrieveWeapon(float dt) {
  // Returning true means this tick went into fetching; false leaves the caller to do something
  // else. The age grows even when nothing is found, and from PickupTimeout on the search stays off
  // until pickupAge_ is reset.
  pickupAge_ += dt;
  if (pickupAge_ >= S::PickupTimeout) return false;
  VeduvezBody* owner = Owner();
  VeduvezHolding* hands = owner->Holding();
  if (!hands) return false;
  const Vec2 o = OwnerPosition(), feet = FootPoint();
  // Measured from the standing body, feet to chest: a weapon at the feet is near.
  auto distance = [&](Vec2 p) { return SegmentDistance(p, feet, o); };
  VeduvezGripPoint* best = nullptr;
  float bestDistance = FetchDistance;
  // Runs backwards so that erasing does not skip an entry. An unusable weapon is struck off the
  // list, while one that is held or being dragged is passed over and may be taken later.
  for (int i = static_cast<int>(issuedWeapons_.size()) - 1; i >= 0; --i) {
    VeduvezGripPoint* grip = issuedWeapons_[static_cast<size_t>(i)].Get();
    if (!WeaponUsable(grip)) {
      issuedWeapons_.erase(issuedWeapons_.begin() + i);
      continue;
    }
    const VeduvezBody* weapon = grip->Part()->Owner.Get();
    if (grip->IsHeld() || (weapon && weapon->IsBeingDragged()) || !hands->CanRecoverBattleWeapon(grip)) continue;
    const float d = distance(grip->WorldPoint());
    if (d < bestDistance) {
      bestDistance = d;
      best = grip;
    }
  }
  if (!best) return false;
  PauseAttacks();
  SetState(BattleState::Retrieving, "拾回脱手的武器");
  VeduvezBody* weapon = best->Part()->Owner.Get();
  const Vec2 grip = best->WorldPoint();
  // The pick-up is tried last, once distance and sight allow it. Success clears the target and the
  // decision time, so the next choice is made with the weapon recovered.
  if (bestDistance <= PickupDistance && Visible(o, grip, weapon) && hands->TryRecoverBattleWeapon(best)) {
    pickupAge_ = 0;
    ChangeTarget(nullptr);
    nextDecision_ = 0;
    return true;
  }
  MoveTo(grip, weapon, FetchRange, 0, Vec2(0, -0.35f), true, false, dt, nullptr);
  return true;
}
