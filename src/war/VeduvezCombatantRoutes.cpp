// Route following: ask the planner for a way to a spot from which the target
// can be attacked (or away from it), adopt the answer, and walk it stretch by
// stretch, asking before every stretch and every jump whether it can be taken
// now. Walking and jumping belong to the person; the AI faces, walks, stops
// and launches.
#include <algorithm>
#include <cmath>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBattleSettings.h"
#include "common/VeduvezBody.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezVonnelPerson.h"
#include "war/VeduvezWarCombatant.h"

using engine::Vec2;
using S = VeduvezBattleSettings;
using Nav = VeduvezBattleNavigation;

namespace {
constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float AdoptDistanceSquared = 0.64f;
constexpr float ReachedX = 0.18f, ReachedY = 0.3f;
constexpr float TakeOffReach = 0.22f, TakeOffDrift = 0.4f;
constexpr float StepHeight = 0.5f;
constexpr float CheckedAhead = 0.12f;
constexpr float Progress = 0.15f, ProgressTimeout = 1.6f;

bool Pending(const Nav::RequestPtr& r) { return r && !r->Done; }
}  // namespace

void VeduvezWarCombatant::ClearRoute() {
  route_.clear();
  cursor_ = 0;
}

// Forgets the checked stretch together with its request. With walkingVerified_ false and
// nextObstacleCheck_ at 0, FollowRoute asks for a fresh check before the person walks on.
void VeduvezWarCombatant::CancelStep() {
  if (stepRequest_) stepRequest_->Cancel();
  stepRequest_.reset();
  walkingVerified_ = false;
  nextObstacleCheck_ = 0;
}

void VeduvezWarCombatant::CancelPlanning() {
  if (routeRequest_) routeRequest_->Cancel();
  routeRequest_.reset();
  CancelStep();
}

void VeduvezWarCombatant::EndRoute() {
  CancelStep();
  StopWalking();
  // FollowRoute also calls this on ticks without a route. The guard leaves nextRoute_ alone there;
  // resetting it would undo the 0.25 wait set by InvalidateRoute and clear the failure count
  // before it could reach three.
  if (!route_.empty()) {
    repositioning_ = false;
    routeFailures_ = 0;
    ClearRoute();
    nextRoute_ = 0;  // re-plan from where the person stands
  }
}

void VeduvezWarCombatant::InvalidateRoute(bool refreshSurfaces) {
  CancelPlanning();
  ClearRoute();
  nextRoute_ = Now() + 0.25f;
  traversingJump_ = false;
  movingTime_ = 0;
  StopWalking();
  if (refreshSurfaces)
    if (Nav* nav = Navigation()) nav->ReportTraversalFailure();
  // The third failure in a row gives up: DeferTarget drops the target and, through
  // ResetEngagement, zeroes the counter. target_ is empty after that, so the callers here do
  // nothing more in that tick.
  if (++routeFailures_ > 2) {
    RequestBattleRecovery();
    DeferTarget();
  }
}

// Joins the answer at the step nearest the feet, because the person may have moved since the
// request. For a walk from (0, 0) to (4, 0) with feet at (3, 0.5), t is 12 / 16 = 0.75, the
// closest point is (3, 0) and the squared distance 0.25 passes the 0.64 limit. A refused answer
// leaves route_ and cursor_ as they were.
bool VeduvezWarCombatant::AdoptRoute(const std::vector<Nav::Step>& steps) {
  if (steps.empty()) return false;
  const Vec2 feet = FootPoint();
  int nearest = -1;
  float best = Infinity;
  for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
    const Nav::Step& s = steps[static_cast<size_t>(i)];
    Vec2 closest = s.From;
    if (!s.Jump) {
      const Vec2 d = s.Point - s.From;
      const float length2 = d.SqrLength();
      if (length2 >= 0.0001f) {
        const float t = std::clamp(Vec2::Dot(feet - s.From, d) / length2, 0.0f, 1.0f);
        closest = s.From + d * t;
      }
    }
    const float d2 = (feet - closest).SqrLength();
    if (d2 < best) {
      best = d2;
      nearest = i;
    }
  }
  if (nearest < 0 || !(best <= AdoptDistanceSquared)) return false;
  CancelStep();
  route_ = steps;
  cursor_ = nearest;
  movingTime_ = 0;
  progressDistance_ = Infinity;
  return true;
}

// Called tick by tick while the goal may move. It holds at most one planner request, takes in a
// finished answer, asks anew when the goal has moved far enough, and hands the walking to
// FollowRoute. Where the route is invalidated it returns at once, since that can also drop the
// target.
void VeduvezWarCombatant::MoveTo(Vec2 point, VeduvezBody* destination, float range, float minimum, Vec2 offset,
                                 bool melee, bool flee, float dt, const Vec2* sightOrigin) {
  VeduvezBody* owner = Owner();
  VeduvezVonnelPerson* person = owner->Person();
  const float now = Now();
  WatchEntrapment();
  if (routeOwner_.Get() != destination) {
    CancelPlanning();
    ClearRoute();
    nextRoute_ = 0;
    routeOwner_ = engine::Ref<VeduvezBody>(destination);
  }
  if ((Pending(routeRequest_) && routeRequest_->Expired()) || (Pending(stepRequest_) && stepRequest_->Expired())) {
    InvalidateRoute(false);
    return;
  }
  if (!person->CanStartWalking()) {
    StopWalking();
    poseBlockedTime_ += dt;
    if (poseBlockedTime_ >= S::PoseRecoveryDelay) RequestBattleRecovery();
    return;
  }
  // Blocked time is kept while the person can walk but still leans more than 40, so repeated short
  // stumbles add up to PoseRecoveryDelay.
  if (std::abs(PrimaryTilt()) <= 40) poseBlockedTime_ = 0;

  if (routeRequest_ && routeRequest_->Done) {
    const Nav::RequestPtr answer = std::move(routeRequest_);
    routeRequest_.reset();
    if (!answer->Canceled && answer->Found && answer->Arrived) {
      // Already standing where the goal is met: an arrival, not a failed route.
      ClearRoute();
      nextRoute_ = now + S::RouteInterval;
      repositioning_ = false;
      StopWalking();
      return;
    }
    if (!answer->Canceled && answer->Found && AdoptRoute(answer->Steps)) {
      nextRoute_ = now + S::RouteInterval;
    } else if (RouteUsedUp()) {
      // Counts as a failure because no older route is left; with one still in hand the person goes
      // on along it.
      InvalidateRoute(false);
      return;
    }
  } else if (Pending(routeRequest_)) {
    FollowRoute(dt);
    return;
  }

  if (now >= nextRoute_) {
    if (!RouteUsedUp() && route_[static_cast<size_t>(cursor_)].Jump) {
      FollowRoute(dt);  // no re-plan in the middle of a jump
      return;
    }
    if (RouteUsedUp() || (point - routeTarget_).SqrLength() > S::RouteTargetMovement * S::RouteTargetMovement) {
      Nav* nav = Navigation();
      if (nav && point.IsFinite()) {
        routeTarget_ = point;
        nextRoute_ = now + S::RouteInterval;
        Nav::AttackGoal goal;
        goal.Point = point;
        // Aims a little inside the real reach. With range 5 and minimum 1 the goal range is 4.9; a
        // melee fighter then prefers 4.9 * 0.8 = 3.92, and on an odd number of failed attacks 3.92
        // * 0.65 = 2.55, so a retry prefers another distance.
        goal.Range = std::max(minimum + 0.05f, std::max(range - 0.1f, 0.35f));
        goal.MinimumRange = minimum;
        float preferred = goal.Range * (melee ? 0.8f : 1.0f);
        if (attackFailures_ % 2 == 1) preferred *= 0.65f;
        goal.PreferredRange = std::clamp(preferred, goal.MinimumRange, std::max(goal.MinimumRange, goal.Range));
        const bool item = destination && !destination->Person() && !destination->Vehicle();
        goal.OriginOffset = item || !destination ? Vec2(0, 0.6f) : offset + Nav::StandingOffset(*owner);
        goal.Avoid = failedPosition_;
        goal.Reposition = repositioning_;
        goal.SightOrigin = sightOrigin ? *sightOrigin : OwnerPosition();
        goal.PreferJump = !flee && !routed_ && destination && destination->Person();
        routeRequest_ = nav->RequestRoute(owner, destination, goal, flee);
      }
    }
  }
  FollowRoute(dt);
}

void VeduvezWarCombatant::FollowRoute(float dt) {
  // No route to walk (one is being planned): the feet, whose support rays cost the most here, are not needed.
  if (RouteUsedUp()) {
    EndRoute();
    return;
  }
  VeduvezBody* owner = Owner();
  VeduvezVonnelPerson* person = owner->Person();
  Nav* nav = Navigation();
  const float now = Now();
  const Vec2 feet = FootPoint();

  const int start = cursor_;
  while (!RouteUsedUp()) {
    const Vec2 p = route_[static_cast<size_t>(cursor_)].Point;
    // Several short steps may already be behind the feet, so the reached ones are skipped in one
    // tick. A check under way belonged to the old step and is dropped below.
    if (std::abs(p.x - feet.x) <= ReachedX && std::abs(p.y - feet.y) <= ReachedY) ++cursor_;
    else break;
  }
  if (cursor_ != start) {
    CancelStep();
    progressDistance_ = Infinity;
    movingTime_ = 0;
  }
  if (RouteUsedUp()) {
    EndRoute();
    return;
  }
  const Nav::Step step = route_[static_cast<size_t>(cursor_)];

  if (stepRequest_) {
    if (!stepRequest_->Done) {
      if (stepRequest_->Expired()) {
        InvalidateRoute(false);
        return;
      }
    } else {
      const Nav::RequestPtr check = std::move(stepRequest_);
      stepRequest_.reset();
      if (check->Canceled) {
        InvalidateRoute(false);
        return;
      }
      if (!check->Found) {
        // An expired check says nothing about the ground, so the surfaces are reported only after
        // a real refusal.
        InvalidateRoute(!check->Expired());
        return;
      }
      if (check->CheckedStep.Jump) {
        // The check was made for the take-off spot in CheckedStep.From. Feet that drifted more
        // than 0.4 since then would jump along an unchecked path.
        if ((feet - check->CheckedStep.From).Length() > TakeOffDrift || !step.Jump ||
            !person->TryNavigationJump(step.Point, step.Apex)) {
          InvalidateRoute(false);
          return;
        }
        traversingJump_ = true;
        nextRoute_ = now + 2;
        movingTime_ = 0;
        if (routeRequest_) routeRequest_->Cancel();
        routeRequest_.reset();
        return;  // the landing is handled by the battle tick
      }
      walkingVerified_ = true;
      verifiedUntil_ = check->CheckedStep.Point;
      nextObstacleCheck_ = now + S::ObstacleCheckInterval;
    }
  }

  if (step.Jump) {
    // Arriving on foot leaves x within 0.18 of the walk's end, inside the 0.22 allowed here, so a
    // jump that starts where the walk ended qualifies.
    if (std::abs(feet.x - step.From.x) <= TakeOffReach) {
      StopWalking();
      Face(step.Point.x);
      if (!Pending(stepRequest_) && nav) {
        Nav::Step jump;
        jump.From = feet;
        jump.Point = step.Point;
        jump.Jump = true;
        jump.AllowUnsupportedLanding = step.AllowUnsupportedLanding;
        jump.Apex = step.Apex;
        stepRequest_ = nav->RequestStep(owner, jump);
      }
      return;
    }
    InvalidateRoute(false);
    return;
  }

  if (std::abs(step.Point.y - feet.y) > StepHeight) {
    InvalidateRoute(false);
    return;
  }
  const float toward = step.Point.x >= feet.x ? 1.0f : -1.0f;
  // Checked ground still in front, negative once passed: feet at x 2, verified to 3.5, walking
  // right gives 1.5. The next check is requested by the time this shrinks to WalkRefreshDistance,
  // and walking goes on meanwhile as long as more than 0.12 is left.
  const float ahead = (verifiedUntil_.x - feet.x) * toward;
  if (!Pending(stepRequest_) && nav &&
      (now >= nextObstacleCheck_ || ahead <= S::WalkRefreshDistance || !walkingVerified_)) {
    Nav::Step walk;
    walk.From = feet;
    const Vec2 d = step.Point - feet;
    const float length = d.Length();
    walk.Point = length <= S::WalkLookAhead || !(length > 0) ? step.Point : feet + d * (S::WalkLookAhead / length);
    stepRequest_ = nav->RequestStep(owner, walk);
  }
  if (ahead > CheckedAhead && walkingVerified_ && std::abs(feet.y - verifiedUntil_.y) <= ReachedY) {
    Face(step.Point.x);
    Walk();
    movingTime_ += dt;
    const float d = (step.Point - feet).Length();
    // Progress is measured against the best distance so far: from 3.0 it must fall below 2.85 to
    // restart the timer. Pushing against an obstacle for more than 1.6 drops the route.
    if (d < progressDistance_ - Progress) {
      progressDistance_ = d;
      movingTime_ = 0;
    } else if (movingTime_ > ProgressTimeout) {
      InvalidateRoute(false);
    }
  } else {
    StopWalking();
    if (!Pending(stepRequest_)) nextObstacleCheck_ = 0;
  }
}
