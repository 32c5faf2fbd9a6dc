// Getting fallen, tilted and wedged fighters back into the fight: an assisted
// recovery stands the person up at a free spot the planner finds nearby; the
// entrapment watch notices a fighter that has not moved for long while enemies
// remain, asks for recoveries and finally defeats it so a round cannot hang.
#include <cmath>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBattleSettings.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezVonnelPerson.h"
#include "war/VeduvezBattleTargetsIndex.h"
#include "war/VeduvezWarCombatant.h"

using engine::Vec2;
using S = VeduvezBattleSettings;

namespace {
// A spot found for a place the fighter has since left by more than this is not used.
constexpr float OriginDrift = 2.5f;
// Degrees. Up to this tilt the planner is asked to prefer a shift.
constexpr float ShiftTilt = 35;
constexpr float SetUpGrace = 0.45f;
// Seconds between later recoveries of one entrapment; the first waits for TrappedRecoveryDelay.
constexpr float FurtherTrappedRecovery = 12;

float BodyX(const VeduvezBody& body) {
  const engine::RigidBody* rb = VeduvezPart::RigidBodyOf(body);
  return rb ? rb->Position().x : body.OwnerPtr()->Position().x;
}
}  // namespace

void VeduvezWarCombatant::ResetEntrapment() {
  monitoringEntrapment_ = false;
  trappedRecoveryAttempts_ = 0;
}

// Only raises a flag; TickRecovery acts on it after its cooldown. Until then the flag also holds
// back guns and missiles.
void VeduvezWarCombatant::RequestBattleRecovery() {
  if (!Assisted()) return;
  WatchEntrapment();
  recoveryWanted_ = true;
}

// Does nothing while a watch is running, so repeated requests cannot push back the time of defeat.
void VeduvezWarCombatant::WatchEntrapment() {
  if (monitoringEntrapment_ || !CountsForVictory()) return;
  monitoringEntrapment_ = true;
  trappedOrigin_ = OwnerPosition();
  trappedSince_ = Now();
  nextTrappedRecovery_ = trappedSince_ + S::TrappedRecoveryDelay;
  trappedRecoveryAttempts_ = 0;
}

// Returns true while a recovery is searching or has just ended, false when there is none to run.
bool VeduvezWarCombatant::TickRecovery() {
  VeduvezBody* owner = Owner();
  VeduvezVonnelPerson* person = owner->Person();
  const float now = Now();
  if (!recoveryRequest_) {
    // During the cooldown the wish stays set and is taken up later.
    if (!recoveryWanted_ || now < nextRecovery_) return false;
    recoveryWanted_ = false;
    // The attempt still counts, so the entrapment watch can reach its limit for a fighter that
    // cannot stand.
    if (const VeduvezCharacterVitals* vitals = owner->Vitals(); vitals && !vitals->HasStandingLegs()) {
      // Cannot be set up: it fights on where it lies.
      if (monitoringEntrapment_) ++trappedRecoveryAttempts_;
      repositioning_ = false;
      aimAtHead_ = true;
      nextRecovery_ = now + S::RecoveryCooldown;
      return false;
    }
    VeduvezBattleNavigation* nav = Navigation();
    if (!nav) {
      nextRecovery_ = now + S::RecoveryCooldown;
      return false;
    }
    CancelPlanning();
    PauseAttacks();
    StopWalking();
    float direction = person->FacingSign();
    // Search towards the target: with the fighter at 10 and the target at 12 the direction is 1.
    // Equal positions give 1 too.
    if (const VeduvezBody* t = target_.Get()) direction = BodyX(*t) >= OwnerPosition().x ? 1.0f : -1.0f;
    const bool preferShift = std::abs(PrimaryTilt()) <= ShiftTilt;
    recoveryRequest_ = nav->RequestRecovery(owner, direction, preferShift);
    SetState(BattleState::Recovering, "寻找附近落脚点");
    return true;
  }
  // The fighter stands still while the planner searches, which keeps it near the origin the answer
  // is for.
  if (!recoveryRequest_->Done && !recoveryRequest_->Expired()) {
    PauseAttacks();
    StopWalking();
    SetState(BattleState::Recovering, "寻找附近落脚点");
    return true;
  }
  // This copy keeps the request alive after the member is reset below.
  const VeduvezBattleNavigation::RequestPtr request = recoveryRequest_;
  const bool succeeded = request->Done && !request->Canceled && !request->Expired() && request->Found &&
                         (OwnerPosition() - request->RecoveryOrigin).Length() <= OriginDrift;
  bool clear = false;
  if (succeeded) {
    VeduvezBattleNavigation* nav = Navigation();
    // Not confirmed yet: the request is kept and asked again, until it expires and counts as
    // failed.
    if (nav && !nav->TryConfirmRecovery(owner, request->CheckedStep.Point, clear)) return true;  // next think
  }
  recoveryRequest_.reset();
  nextRecovery_ = now + S::RecoveryCooldown;
  // Success counts as well, so a fighter set up again and again without getting away still
  // approaches defeat.
  if (monitoringEntrapment_) ++trappedRecoveryAttempts_;
  if (succeeded && clear && person->RecoverBattlePose(request->CheckedStep.Point)) {
    if (VeduvezBattleTargetsIndex* index = VeduvezBattleTargetsIndex::Of(World())) index->Invalidate();
    // The watch measures from the new place, so being moved by the recovery does not pass for an
    // escape. The clock runs on.
    if (monitoringEntrapment_) trappedOrigin_ = OwnerPosition();
    poseBlockedTime_ = 0;
    ++recoveryCount_;
    collisionGraceUntil_ = now + SetUpGrace;
    CancelPlanning();
    ClearRoute();
    // The old route began elsewhere; zero allows a new one at once.
    nextRoute_ = 0;
    repositioning_ = false;
    traversingJump_ = false;
    SetState(BattleState::Recovering, "已辅助起身或脱困");
  } else {
    SetState(BattleState::Recovering, "附近没有可用落脚点，继续重试接敌");
  }
  request->Cancel();
  return true;
}

// Returns true only when the fighter has just been defeated. Moving far enough from the origin
// ends the watch.
bool VeduvezWarCombatant::TickEntrapment() {
  if (!monitoringEntrapment_) return false;
  if (!CountsForVictory() || (OwnerPosition() - trappedOrigin_).Length() >= S::TrappedMovementDistance) {
    ResetEntrapment();
    return false;
  }
  // Without a valid target, the watch goes on only if the index still holds some enemy.
  if (!Enemy(target_.Get())) {
    bool any = false;
    if (VeduvezBattleTargetsIndex* index = VeduvezBattleTargetsIndex::Of(World()))
      for (const auto& ref : index->Candidates())
        if (Enemy(ref.Get())) {
          any = true;
          break;
        }
    if (!any) {
      ResetEntrapment();  // nothing to fight: not trapped
      return false;
    }
  }
  auto live = [](const VeduvezBattleNavigation::RequestPtr& r) { return r && !r->Done && !r->Expired(); };
  const bool planning = live(routeRequest_) || live(stepRequest_);
  const VeduvezVonnelPerson* person = Owner()->Person();
  const bool jumping = person && person->NavigationJumpActive();
  const float now = Now();
  // Defeat needs both the time and the attempts. It waits for a pending recovery, plan or jump,
  // since each may still free the fighter.
  if (now - trappedSince_ >= S::TrappedDefeatDelay && trappedRecoveryAttempts_ >= S::TrappedRecoveryAttempts &&
      !recoveryRequest_ && !planning && !jumping) {
    Defeat("持续受困，已无法移动或有效作战");
    return true;
  }
  // A request made at 40 sets the next for 52. The call does not restart the watch that is already
  // running.
  if (now >= nextTrappedRecovery_ && !recoveryRequest_ && !jumping) {
    RequestBattleRecovery();
    nextTrappedRecovery_ = now + FurtherTrappedRecovery;
  }
  return false;
}
