/*
 * Runs a leaping attack that charges on the ground, jumps, flies closer if the target is out of
 * reach, releases three cuts in the air, then falls and lands. FixedUpdate drives it: it refreshes
 * the aim point, lets TickMotion choose the phase and move the body, advances the cuts, and last
 * releases new ones. VeduvezFlyingCuts moves the cuts and calls back into this class for obstacles
 * and effects. Recover ends the attack early but lets released cuts fly on, while CancelAttack
 * breaks it off, so callers test IsBusy after steps that may cancel. LateUpdate only feeds the
 * visuals, apart from a last check that the fighter can still act.
 */
#include "attacks/sorcerer/VeduvezGarruthAttack.h"

#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/VeduvezAttackMath.h"
#include "attacks/sorcerer/VeduvezGarruthVisuals.h"
#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

using engine::Vec2;
using attack_math::CapLength;
using attack_math::Finite;

namespace {
constexpr int kPieces = 13;
bool Free(const engine::RigidBody* rb) { return rb && rb->Simulated() && rb->IsDynamic(); }
}  // namespace

// cuts_ just stores the reference to this attack, so passing it during construction calls nothing
// on it. The speed of 40 holds until Initialize puts cutSpeed in its place.
VeduvezGarruthAttack::VeduvezGarruthAttack()
    : cuts_(*this, VeduvezFlyingCuts::Tuning{CutSize, 40, 0.7f, 0.12f, 0.4f, 0.6f, 3.0f, 0}) {}
VeduvezGarruthAttack::~VeduvezGarruthAttack() = default;

void VeduvezGarruthAttack::Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout) {
  Variant v;
  v.RequiredPieces = PieceRange(0, 12);
  v.ArmPieces = PieceRange(3, 6);
  v.FailureText = "特殊攻击 · 需站稳并保持头部、躯干和四肢完整，选择存活的敌方人物";
  v.SaveModes = false;
  v.CancelClears = CancelVisuals::WhenBusy;
  InitializeTemplate(owner, layout, v, DriveTuning(), {});
  cuts_.SetTuning({CutSize, cutSpeed, 0.7f, 0.12f, 0.4f, 0.6f, 3.0f, 0});
  visuals_ = std::make_unique<VeduvezGarruthVisuals>(owner);
  PaintArtAhead(VeduvezGarruthVisuals::ArtPieces());
  InitializeMotion();
}

// ---- the template's slots ----

bool VeduvezGarruthAttack::HasRequiredBody() const {
  for (int i = 0; i < kPieces; ++i)
    if (!Attached(i)) return false;
  return true;
}

std::string VeduvezGarruthAttack::Status() const {
  switch (CurrentPhase()) {
    case Phase::Charging: return "蓄势中";
    case Phase::Rising: return "跃空中";
    case Phase::Flying: return "飞行接近";
    case Phase::Volley: return "空中连斩";
    case Phase::Falling: return "落势中";
    default: return "落地收招";
  }
}

// The visuals are created in Initialize, so they are null before it.
void VeduvezGarruthAttack::ClearVisuals() {
  if (visuals_) visuals_->Clear();
}
void VeduvezGarruthAttack::ReleaseVisuals() {
  if (visuals_) visuals_->Release();
}

// ---- start, end ----

void VeduvezGarruthAttack::OnStart() {
  released_ = 0;
  cuts_.Reset();
  VeduvezVonnelPerson::Support support;
  support.Collider = LaunchSupport();
  support.Point = launchPoint_;
  BeginMotion(support);
}

// Volley and Falling each get a fresh air clock, which restarts both their 3.5 s limit and the
// 0.18 s that must pass before a landing counts. Flying leaves the clock alone, and Takeoff resets
// it for Rising.
void VeduvezGarruthAttack::ChangePhase(Phase next) {
  EnterPhase(next);
  if (next == Phase::Volley || next == Phase::Falling) airAge_ = 0;
}

// From Charging the fighter is still on the ground and goes straight to Landing; from the air it
// must fall first. Calling it again while falling or landing changes nothing.
void VeduvezGarruthAttack::Recover() {
  const Phase phase = CurrentPhase();
  if (!IsBusy() || phase == Phase::Falling || phase == Phase::Landing) return;
  ClearTarget();
  ChangePhase(phase == Phase::Charging ? Phase::Landing : Phase::Falling);
  visuals_->HideCharge();
}

void VeduvezGarruthAttack::OnFinish() {
  if (visuals_) visuals_->HideCharge();
}

// ---- ground ----

void VeduvezGarruthAttack::SetSupport(const VeduvezVonnelPerson::Support& support) {
  castSupport_ = engine::Ref<engine::Collider>(support.Collider);
  // Kept in the collider's own space, so the point follows a support that moves. Without a
  // collider it is a world point.
  supportLocal_ = support.Collider ? support.Collider->Owner().InverseTransformPoint(support.Point) : support.Point;
  plantedOffset_ = ChestPosition() - support.Point;
}

// Asks for more than a support below: the lower foot must be at most 0.22 above it. A foot 0.15 up
// is supported, one 0.3 up is not. With neither foot collider present, lowest stays infinite and
// the answer is false. The support may be filled in even then.
bool VeduvezGarruthAttack::FeetSupported(VeduvezVonnelPerson::Support& support) const {
  VeduvezVonnelPerson* person = Person();
  if (!person || !person->TryFindSupport(support)) return false;
  float lowest = std::numeric_limits<float>::infinity();
  for (int foot : {9, 12})
    if (const engine::Collider* c = PieceCollider(foot)) lowest = std::min(lowest, c->Bounds().yMin());
  return lowest - support.Point.y <= 0.22f;
}

// ---- the physics step ----

void VeduvezGarruthAttack::FixedUpdate() {
  if (!IsBusy()) return;
  if (!CanAct()) {
    CancelAttack();
    return;
  }
  const float dt = engine::Time::fixedDeltaTime();
  Advance(dt);
  if (CurrentPhase() == Phase::Charging || CurrentPhase() == Phase::Rising || CurrentPhase() == Phase::Flying || CurrentPhase() == Phase::Volley) {
    const VeduvezBody* target = Target();
    if (TargetValid(target)) {
      // If the target has no such body, the last aim point stays in use.
      if (const engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*target)) aimPoint_ = rb->Position();
      const Vec2 offset = aimPoint_ - ChestPosition();
      if (!Finite(offset)) {
        CancelAttack();
        return;
      }
      if (CurrentPhase() == Phase::Volley) {
        if (released_ == 0) {
          // Before the first cut a target that has moved away is chased again. The extra 1 keeps
          // the phases from flipping: with an attackDistance of 6, a volley starts from the jump
          // at 6 or less and is dropped only beyond 7.
          if (offset.Length() > attackDistance + 1 || offset.x * facing_ < 0.5f) BeginFlight();
        } else if (offset.x * facing_ < -0.2f) {
          // Once a cut is out, a target more than 0.2 behind the fighter ends the volley with the
          // remaining cuts unreleased.
          Recover();
        }
      }
    } else {
      Recover();
    }
  }
  TickMotion(dt);
  if (!IsBusy()) return;
  // Runs in every busy phase, so cuts keep flying while the fighter falls and lands. It comes
  // before the releases, so a new cut gets its first full step in the next physics step.
  cuts_.Advance(dt);
  if (CurrentPhase() == Phase::Volley) {
    const float times[3] = {0.16f, 0.48f, 0.9f};
    // A loop, so one long step can release two cuts that are both due. released_ rises before
    // Launch, so no index is tried twice, and a Launch that recovers changes the phase and stops
    // the loop.
    while (released_ < 3 && CurrentPhase() == Phase::Volley && age_ >= times[released_]) {
      const int index = released_;
      released_ = index + 1;
      Launch(index);
    }
    if (CurrentPhase() == Phase::Volley && age_ >= 1.04f) Recover();
  }
  // Finishing waits for the last cut, because nothing advances the cuts once the attack is no
  // longer busy.
  if (CurrentPhase() == Phase::Landing && age_ >= RecoverySeconds && !cuts_.AnyActive()) Finish();
}

void VeduvezGarruthAttack::AirCheck() {
  VeduvezVonnelPerson::Support support;
  const bool ok = FeetSupported(support);
  // Stays set once true. The height test also counts a chest 0.5 above its takeoff height as
  // having left, even if the feet still find support.
  if (!ok || ChestPosition().y > takeoffY_ + 0.5f) leftGround_ = true;
  // The air time and the limit on upward speed keep the first moments of the jump, with the feet
  // still near the ground, from counting as a landing.
  if (ChestVelocity().y <= 0.5f && ok && airAge_ > 0.18f) {
    SetSupport(support);
    ClearTarget();
    ChangePhase(Phase::Landing);
    visuals_->HideCharge();
    visuals_->GroundBurst(support.Point, true);
  }
}

void VeduvezGarruthAttack::TickMotion(float dt) {
  VeduvezVonnelPerson* person = Person();
  switch (CurrentPhase()) {
    case Phase::Charging: {
      VeduvezVonnelPerson::Support support;
      const engine::Collider* cast = castSupport_.Get();
      // The charge is bound to the collider it began on: losing it, or standing on another one,
      // cancels the attack.
      if (!person->TryFindSupport(support) || !cast || !cast->Enabled() || support.Collider != cast) {
        CancelAttack();
        return;
      }
      if (age_ >= chargeSeconds) Takeoff();
      // Takeoff may have cancelled, and the body must not be driven after that.
      if (!IsBusy()) return;
      break;
    }
    case Phase::Rising: {
      airAge_ += dt;
      AirCheck();
      // AirCheck may already have landed the fighter.
      if (CurrentPhase() != Phase::Rising) break;
      VeduvezVonnelPerson::Support support;
      // By 0.32 s the jump must have cleared the ground; then the distance decides between flying
      // closer and cutting at once.
      if (age_ >= 0.32f && !FeetSupported(support) && leftGround_) {
        const Vec2 to = aimPoint_ - ChestPosition();
        if (to.Length() > attackDistance || to.x * facing_ < 0.5f)
          BeginFlight();
        else
          ChangePhase(Phase::Volley);  // near enough: thrown along the jump arc, no hover
      } else if (age_ > 0.75f || airAge_ > 3.5f) {
        // After 0.75 s the feet are still supported or the ground was never left, so the jump has
        // failed.
        CancelAttack();
        return;
      }
      break;
    }
    case Phase::Volley:
    case Phase::Falling:
      airAge_ += dt;
      AirCheck();
      // Bounds a fall that never finds ground.
      if (CurrentPhase() != Phase::Landing && airAge_ > 3.5f) {
        CancelAttack();
        return;
      }
      break;
    case Phase::Flying:
      TickFlight(dt);
      if (!IsBusy()) return;
      break;
    case Phase::Landing: {
      VeduvezVonnelPerson::Support support;
      // The support can vanish or move away during the recovery; the fighter then falls again and
      // must land anew.
      if (!person->TryFindSupport(support)) ChangePhase(Phase::Falling);
      break;
    }
    default:
      break;
  }
  // Only a volley reached by flight is held at its anchor.
  if (CurrentPhase() == Phase::Volley && flightVolley_) HoldVolleyPosition(dt);
  if (IsBusy()) DriveBody(dt);
}

void VeduvezGarruthAttack::Takeoff() {
  VeduvezVonnelPerson::Support support;
  const engine::RigidBody* chest = Chest();
  const float g = chest ? chest->GravityScale() * -engine::Physics::Gravity().y : 0.0f;
  // Written as a negation so that a NaN gravity is refused as well. Without a downward pull the
  // jump speed below would have no meaning.
  if (!FeetSupported(support) || !(g >= 0.1f)) {
    CancelAttack();
    return;
  }
  engine::RigidBody* surface = support.Collider ? support.Collider->AttachedRigidBody() : nullptr;
  const float surfaceY = surface ? surface->GetPointVelocity(support.Point).y : 0.0f;
  // The speed that rises 3.8 against g, relative to the surface. With g = 9.81 it is about 8.6;
  // from a lift rising at 1 it is about 9.6.
  const float jump = std::sqrt(2 * g * 3.8f) + surfaceY;
  Vec2 total{};
  for (int i = 0; i < PieceCount(); ++i) {
    engine::RigidBody* rb = PieceBody(i);
    if (!Free(rb)) continue;
    // Tops each piece up to the jump speed instead of adding to it, so all leave together. A piece
    // of mass 5 already rising at 2 gets (8.6 - 2) * 5 = 33, and a faster one gets nothing.
    const Vec2 impulse{0, std::max(0.0f, jump - rb->Velocity().y) * rb->Mass()};
    rb->AddForce(impulse, engine::ForceMode::Impulse);
    total += impulse;
  }
  // A movable support takes the equal and opposite push.
  if (Free(surface)) surface->AddForceAtPosition(-total, support.Point, engine::ForceMode::Impulse);
  takeoffY_ = ChestPosition().y;
  airAge_ = 0;
  jumped_ = true;
  ChangePhase(Phase::Rising);
  visuals_->GroundBurst(support.Point, false);
}

// ---- flight ----

Vec2 VeduvezGarruthAttack::MeanVelocity() const {
  Vec2 momentum{};
  float mass = 0;
  for (int i = 0; i < PieceCount(); ++i)
    if (const engine::RigidBody* rb = PieceBody(i)) {
      momentum += rb->Velocity() * rb->Mass();
      mass += rb->Mass();
    }
  return mass > 0 ? momentum / mass : ChestVelocity();
}

void VeduvezGarruthAttack::BeginFlight() {
  flightVolley_ = false;
  flightVelocity_ = MeanVelocity();
  flightAcceleration_ = {};
  // Infinite, so the first flight step always counts as progress and sets the real distance.
  flightBestDistance_ = std::numeric_limits<float>::infinity();
  flightStall_ = 0;
  ChangePhase(Phase::Flying);
}

void VeduvezGarruthAttack::TickFlight(float dt) {
  const Vec2 to = ApproachPoint() - ChestPosition();
  if (!Finite(to)) {
    CancelAttack();
    return;
  }
  const Vec2 v = MeanVelocity();
  const float d = to.Length();
  VeduvezVonnelPerson::Support support;
  // Near, slow and clear of the ground: the volley is then held at the place reached, not at the
  // approach point itself.
  if (d <= 0.9f && v.Length() <= 2.2f && !FeetSupported(support)) {
    volleyAnchor_ = ChestPosition();
    flightVolley_ = true;
    ChangePhase(Phase::Volley);
    return;
  }
  // The wanted speed falls with the distance so that the flight arrives slowly. At 1 away the
  // terms are 4 and about 8.9, so it is at most 4; at 0.55 it is at most 2.2, slow enough for the
  // volley.
  Vec2 desired{};
  if (d > 0.001f)
    desired = to / d * std::min({std::max(flightSpeed, 1.0f), 4 * d, 0.75f * std::sqrt(140 * d)});
  SetFlightAcceleration(desired, v, dt, FlightAcceleration);
  // Only a gain of more than 0.1 over the best distance resets the stall clock, so jitter or
  // circling before an obstacle ends the flight after 1.4 s.
  if (d < flightBestDistance_ - 0.1f) {
    flightBestDistance_ = d;
    flightStall_ = 0;
  } else if ((flightStall_ += dt) >= 1.4f) {
    flightAcceleration_ = {};
    Recover();
  }
}

// Turns a wanted velocity into an acceleration within the limit, slowing for obstacles ahead. With
// a limit of 35 and a step of 0.02 s, the velocity changes by at most 0.7 per step.
void VeduvezGarruthAttack::SetFlightAcceleration(Vec2 desired, Vec2 current, float dt, float limit) {
  auto limitChange = [&](Vec2 wanted) {
    const Vec2 change = wanted - current;
    return change.Length() > limit * dt ? current + change.Normalized() * (limit * dt) : wanted;
  };
  desired = limitChange(desired);
  const float s = desired.Length();
  if (s > 0.001f) {
    // Looks at least as far as braking takes: at speed 4 with limit 35 that is 16 / 70 + 0.3,
    // about 0.53.
    const float look = std::max(s * dt + 0.12f, s * s / (2 * limit) + 0.3f);
    const float clear = FlightClearance(desired / s, look);
    if (clear < look) {
      // The speed that can still stop 0.1 short of the obstacle, with a margin. A clearance of 0.2
      // at limit 35 allows about 1.85; 0.1 or less allows none.
      const float allowed = std::min(s, 0.7f * std::sqrt(2 * limit * std::max(0.0f, clear - 0.1f)));
      // Limited a second time because the cut in speed may itself exceed what one step can change.
      desired = limitChange(desired / s * allowed);
    }
  }
  flightVelocity_ = desired;
  flightAcceleration_ = CapLength((desired - current) / std::max(dt, 0.001f), limit);
}

void VeduvezGarruthAttack::HoldVolleyPosition(float dt) {
  // Pulls back at five times the offset, reaching the cap of 4 at 0.8 from the anchor.
  const Vec2 desired = CapLength((volleyAnchor_ - ChestPosition()) * 5, 4);
  SetFlightAcceleration(desired, MeanVelocity(), dt, 35);
}

float VeduvezGarruthAttack::FlightClearance(Vec2 direction, float distance) {
  float clearance = distance;
  const engine::QueryFilter filter = Filter();
  for (int i = 0; i < PieceCount(); ++i) {
    const engine::Collider* collider = PieceCollider(i);
    if (!collider) continue;
    const engine::Rect bounds = collider->Bounds();
    const Vec2 centre = bounds.center();
    // Slightly smaller than the piece, so surfaces it merely brushes are less likely to block the
    // way.
    const Vec2 size = Vec2(bounds.width, bounds.height) * 0.94f;
    const int n = engine::Physics::BoxCast(centre, size, 0, direction, distance, filter, flightHits_);
    // A full buffer may hide the nearest hit, so the way counts as blocked.
    if (n >= static_cast<int>(flightHits_.size())) return 0;
    for (int k = 0; k < n; ++k) {
      const engine::RaycastHit& hit = flightHits_[static_cast<size_t>(k)];
      if (!hit.collider || Ignore(hit.collider) || !(hit.distance < clearance)) continue;
      if (IsSupportingContact(hit, centre, size.y / 2, direction, false)) continue;
      clearance = std::max(0.0f, hit.distance);
    }
  }
  return clearance;
}

// ---- the cuts ----

Vec2 VeduvezGarruthAttack::Palm(int forearm, bool rendered) const {
  return layout_ ? PiecePoint(forearm, layout_->HandLocal(forearm), rendered) : ChestPosition();
}

void VeduvezGarruthAttack::Launch(int index) {
  VeduvezVonnelPerson::Support support;
  // A cut is released only in true flight at a live aim. Otherwise the volley ends here, and cuts
  // already out go on.
  if (!TargetValid(Target()) || !jumped_ || !leftGround_ || FeetSupported(support)) {
    Recover();
    return;
  }
  // The second cut comes from the other forearm.
  const int forearm = index == 1 ? 4 : Hand;
  const Vec2 palm = Palm(forearm, false);
  // Keeps the cut pointing forward even if the target is level with the palm or behind it. Facing
  // -1 with the palm at 2 and the target at -1 gives 3, so the direction's x is -3.
  const float dx = std::max(0.15f, (aimPoint_.x - palm.x) * facing_);
  Vec2 direction{facing_ * dx, aimPoint_.y - palm.y};
  direction = direction.Length() > 0.00001f ? direction.Normalized() : Vec2{};
  const Vec2 chest = ChestPosition();
  // Reaches 2 past the target and never less than 18: 0.6 to the palm and 20 on to the target give
  // 22.6.
  const float range = std::max(18.0f, (chest - palm).Length() + (palm - aimPoint_).Length() + 2);
  const float damage = index == 0 ? firstDamage : index == 1 ? secondDamage : finalDamage;
  cuts_.Launch(index, chest, direction, damage, range);
  // Shown from the drawn palm, while the cut uses the simulated one. It precedes the sweep, which
  // may already report an impact or the cut's end.
  visuals_->ReleaseSlash(index, Palm(forearm, true), direction, facing_);
  cuts_.Sweep(index, palm);  // the box first sweeps out from the chest through the palm
}

void VeduvezGarruthAttack::CutObstacle(int index, engine::Collider& collider, Vec2 point) {
  const VeduvezFlyingCuts::Cut& cut = cuts_[index];
  const VeduvezPart* part = collider.ComponentAbove<VeduvezPart>();
  if (VeduvezBody* receiver = part ? part->Owner.Get() : nullptr)
    DamageObstacle(*receiver, point, cut.Direction, cut.Damage * 1.5f, Faction());
  engine::RigidBody* rb = collider.AttachedRigidBody();
  // The mass is capped at 4, so lighter bodies gain a speed of 2 while one of mass 8 gains 1.
  if (Free(rb)) rb->AddForceAtPosition(cut.Direction * (2 * std::min(rb->Mass(), 4.0f)), point, engine::ForceMode::Impulse);
}

void VeduvezGarruthAttack::CutImpact(int index, Vec2 point, Vec2 direction) {
  visuals_->Impact(point, direction, index == 2);
}
void VeduvezGarruthAttack::CutShown(int index, Vec2 point, Vec2 direction) { visuals_->ShowCut(index, point, direction); }
void VeduvezGarruthAttack::CutEnded(int index) { visuals_->HideCut(index); }

// ---- after the frame ----

void VeduvezGarruthAttack::LateUpdate() {
  if (!visuals_) return;
  if (IsBusy() && !CanAct()) CancelAttack();
  const float dt = engine::Time::deltaTime();
  if (CurrentPhase() == Phase::Charging || CurrentPhase() == Phase::Rising || CurrentPhase() == Phase::Flying || CurrentPhase() == Phase::Volley) {
    // Charging grows with its age; the lower bound on the divisor keeps a very short charge time
    // from dividing by zero.
    const float amount =
        CurrentPhase() == Phase::Charging ? VeduvezPoseDriver::Ease(0, 1, age_ / std::max(chargeSeconds, 0.1f)) : 0.6f;
    visuals_->ShowCharge(Palm(Hand, true), Palm(4, true), facing_, amount);
  }
  visuals_->ShowBodyMotion(CurrentPhase() == Phase::Rising || CurrentPhase() == Phase::Flying || CurrentPhase() == Phase::Volley, dt);
  // Ticked in idle frames too, so effects can run on after the attack ends.
  visuals_->Tick(dt);
}
