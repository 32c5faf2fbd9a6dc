/*
 * Runs a leaping punch as a phase machine: charge, rise, dash at the target, slam and recover,
 * with the rise skipped for a close target. FixedUpdate owns the movement, and each phase measures
 * its length with age_, which EnterPhase resets. While rising and dashing, the fist's path is
 * swept before the body is driven, and a failed sweep ends that step. Lost targets and blocked
 * paths lead through Recover to Finish, while CancelAttack goes to Finish directly. LateUpdate
 * only feeds the effects from the rendered pose. Initialize must come first, because the phase
 * code uses visuals_ without a null check.
 */
#include "attacks/VeduvezAttackMath.h"
#include "attacks/ninja/VeduvezTiwenAttack.h"

#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/ninja/VeduvezTiwenImpactVisuals.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezVonnelPerson.h"

using engine::Vec2;
using attack_math::CapLength;
using attack_math::Finite;
using attack_math::MoveTowards;
using engine::mathf::Clamp01;

namespace {
float Smooth(float t) { return VeduvezPoseDriver::Ease(0, 1, t); }
float Heading(Vec2 v) { return std::atan2(v.y, v.x) * engine::kRad2Deg; }
}  // namespace

VeduvezTiwenAttack::VeduvezTiwenAttack() = default;
VeduvezTiwenAttack::~VeduvezTiwenAttack() = default;

void VeduvezTiwenAttack::Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout) {
  SetOwnerBody(&owner);
  layout_ = layout;
  driver_.Initialize(layout, {{0.1f, 0.07f, 0.07f, 0.07f, 0.07f, 0.04f, 0.04f}, 0.07f, 900, 20, 10, 170, 650, 140},
                     {0.2f, 0.3f, 0.2f, 0.3f, 0, true});
  // Stays null when the body has too few parts or the part is gone, and is passed on like that.
  engine::SpriteRenderer* reference = nullptr;
  if (const auto& parts = owner.Parts(); parts && parts->size() > Hand)
    if (VeduvezPart* forearm = (*parts)[Hand].Get()) reference = forearm->Renderer.Get();
  visuals_ = std::make_unique<VeduvezTiwenImpactVisuals>(owner.OwnerPtr(), reference);
  PaintArtAhead(VeduvezTiwenImpactVisuals::ArtPieces());
}

// Checked at the start, on each physics step and in LateUpdate, so losing one of these pieces or
// being stunned stops an attack midway.
bool VeduvezTiwenAttack::CanAct() const {
  const VeduvezVonnelPerson* person = Person();
  return CanActWith({1, 5, 6}) && person && !person->IsElectricallyStunned();
}

bool VeduvezTiwenAttack::CanStart() const {
  return !IsBusy() && CooldownRemaining() <= 0 && engine::Time::timeScale() > 0 && CanAct();
}

std::string VeduvezTiwenAttack::Status() const {
  switch (phase_) {
    case Phase::Charging: return "怪力凝聚";
    case Phase::Rising: return "跃起中";
    case Phase::Dashing: return "突进中";
    case Phase::Slamming: return "重拳砸地";
    default: return "收招中";
  }
}

bool VeduvezTiwenAttack::BattleCapable() const {
  return VeduvezCharacterAttackBase::BattleCapable() && Attached(1) && Attached(5) && Attached(6);
}

void VeduvezTiwenAttack::ClearVisuals() {
  if (visuals_) visuals_->Clear();
}
void VeduvezTiwenAttack::ReleaseVisuals() {
  if (visuals_) visuals_->Release();
}

// ---- points ----

Vec2 VeduvezTiwenAttack::TargetPosition() const {
  const VeduvezBody* target = target_.Get();
  const engine::RigidBody* rb = target ? VeduvezPart::RigidBodyOf(*target) : nullptr;
  return rb ? rb->Position() : ChestPosition();
}

// Fist point from the physics pose, used for aiming and sweeps: the scaled hand offset is rotated
// with the piece, then extended 0.2 along the piece's own downward axis. RenderedFistPosition does
// the same from the scene transform, so that effects match what is drawn.
Vec2 VeduvezTiwenAttack::FistPosition() const {
  const engine::RigidBody* rb = PieceBody(Hand);
  if (!rb || !layout_) return ChestPosition();
  const Vec2 hand = Vec2::Scale(layout_->HandLocal(Hand), rb->Owner().LossyScale());
  return rb->Position() + hand.Rotated(rb->Rotation()) + Vec2(0, -1).Rotated(rb->Rotation()) * 0.2f;
}

Vec2 VeduvezTiwenAttack::RenderedFistPosition() const {
  const engine::RigidBody* rb = PieceBody(Hand);
  if (!rb || !layout_) return ChestPosition();
  const engine::SceneObject& obj = rb->Owner();
  return obj.TransformPoint(layout_->HandLocal(Hand)) + obj.TransformDirection({0, -1}) * 0.2f;
}

Vec2 VeduvezTiwenAttack::AimDirection(Vec2 delta) const {
  // Offsets under about 0.03 units have no dependable direction, so the facing is used instead.
  if (delta.SqrLength() > 0.001f) {
    const float l = delta.Length();
    return l > 0.00001f ? delta / l : Vec2();
  }
  return {facing_, 0};
}

bool VeduvezTiwenAttack::HasLaunchSupport() const {
  const VeduvezBody* owner = OwnerBody();
  return owner && driver_.HasLaunchSupport(*owner);
}

Vec2 VeduvezTiwenAttack::ChargeVelocity() const {
  const VeduvezBody* owner = OwnerBody();
  if (!owner) return {};
  return driver_.ChargeVelocity(*owner, phase_ == Phase::Charging || phase_ == Phase::Slamming);
}

// ---- start ----

bool VeduvezTiwenAttack::TryAttack(VeduvezBody& candidate) {
  if (!CanStart()) return false;
  faction_ = OwnerFaction();
  const engine::RigidBody* targetBody = VeduvezPart::RigidBodyOf(candidate);
  if (!Valid(&candidate) || !Chest() || !targetBody) return false;
  const Vec2 d = targetBody->Position() - ChestPosition();
  if (!Finite(d)) return false;
  VeduvezVonnelPerson* person = Person();
  // Flip is tried only when the target is more than 0.1 to the side and behind him; if it fails,
  // the attack is refused while phase_ is still unchanged.
  if (std::fabs(d.x) > 0.1f && person->FacingRight() != (d.x > 0) && !person->Flip()) return false;
  engine::Collider* supportCollider = nullptr;
  Vec2 supportPoint = ChestPosition();
  FindSupport(supportCollider, supportPoint);
  if (!FaceAndSettle(d)) return false;
  VeduvezBody* owner = OwnerBody();
  target_.Reset(&candidate);
  directBody_.Reset();
  directPart_ = -1;
  // Read after the possible flip, so it holds the new side.
  facing_ = person->FacingSign();
  direction_ = AimDirection(d);
  impactDone_ = committed_ = previousFistValid_ = false;
  blockedSeconds_ = 0;
  closeAttack_ = d.Length() < 2.4f;
  age_ = 0;
  struckObstacles_.clear();
  impactContacts_.clear();
  // Paired with RestoreCollisionModes in Finish, so an attack that has begun must end there.
  SaveCollisionModes();
  strikeBlend_ = 0;
  driver_.Begin(*owner, facing_, supportCollider, supportPoint);
  phase_ = Phase::Charging;
  return true;
}

void VeduvezTiwenAttack::EnterPhase(Phase next) {
  driver_.EnterPhase();
  phase_ = next;
  age_ = 0;
}

// ---- the phase loop ----

void VeduvezTiwenAttack::FixedUpdate() {
  if (!IsBusy()) return;
  if (!CanAct()) {
    CancelAttack();
    return;
  }
  const float dt = engine::Time::fixedDeltaTime();
  age_ += dt;
  VeduvezVonnelPerson* person = Person();
  switch (phase_) {
    case Phase::Slamming: {
      VeduvezVonnelPerson::Support support;
      if (!person->TryFindSupport(support)) {
        Recover(false);
        return;
      }
      DrivePose({0, 0}, dt);
      // The blow lands once, at slamSeconds; the pose is then held for another 0.12 s before
      // recovery.
      if (age_ >= slamSeconds && !impactDone_) ResolveImpact();
      if (age_ >= slamSeconds + 0.12f) Recover(false);
      return;
    }
    case Phase::Recovering:
      // Sideways speed decays to about a third after 0.1 s, while the vertical speed is passed
      // through so that falling goes on naturally.
      DrivePose({recoveryTravel_.x * std::exp(-11 * age_), ChestVelocity().y}, dt);
      if (age_ >= RecoverySeconds) Finish();
      return;
    case Phase::Charging: {
      if (!Valid(target_.Get())) {
        Recover(false);
        return;
      }
      if (age_ < chargeSeconds) {
        DrivePose(ChargeVelocity(), dt);
        return;
      }
      const Vec2 fist = FistPosition();
      // Aimed again here because the target may have moved during the charge.
      direction_ = AimDirection(TargetPosition() - fist);
      EnterPhase(closeAttack_ ? Phase::Dashing : Phase::Rising);
      // Starting points for the first sweep and for the blocked check; stale ones would make the
      // first step span a false distance.
      previousChest_ = ChestPosition();
      previousFist_ = fist;
      previousFistValid_ = true;
      visuals_->Launch(RenderedFistPosition(), direction_);
      return;
    }
    default:
      break;
  }
  // Rising and Dashing.
  if (!Valid(target_.Get())) {
    Recover(false);
    return;
  }
  Vec2 fist = FistPosition();
  // This sweep covers the way the fist really moved since the last step, including its swing; the
  // later one covers the way it is about to move.
  if (previousFistValid_ && !Sweep(fist - previousFist_, previousFist_, false)) return;
  previousFist_ = fist;
  previousFistValid_ = true;
  const Vec2 current = ChestVelocity();
  if (phase_ == Phase::Rising) {
    const float l = 6 * Smooth(riseSeconds > 0 ? age_ / riseSeconds : 1);
    // Over the rise the wanted velocity turns from 3 forward and 12 up to 9 forward and 6 up. The
    // real velocity follows by at most 100 units per second squared, 2 per 0.02 s step.
    const Vec2 v = MoveTowards(current, {facing_ * (3 + l), 12 - l}, 100 * dt);
    if (!Sweep(v * dt, fist, true)) return;
    DrivePose(v, dt);
    if (age_ >= riseSeconds) {
      direction_ = AimDirection(TargetPosition() - FistPosition());
      EnterPhase(Phase::Dashing);
      previousChest_ = ChestPosition();
    }
    return;
  }
  // Dashing.
  const Vec2 body = ChestPosition(), target = TargetPosition();
  VeduvezVonnelPerson::Support support;
  // The slam needs the target close to the chest and ground support as well; in the air the dash
  // goes on.
  if (std::fabs(target.x - body.x) <= 1.15f && std::fabs(target.y - body.y) <= 1.8f && person->TryFindSupport(support)) {
    BeginSlam(fist);
    return;
  }
  // Counts only unbroken standstill: one step of 0.025 units or more sets the time back to zero.
  // The first 0.12 s are exempt while the dash picks up speed.
  if (age_ > 0.12f && (body - previousChest_).Length() < 0.025f)
    blockedSeconds_ += dt;
  else
    blockedSeconds_ = 0;
  previousChest_ = body;
  if (blockedSeconds_ > 0.65f) {
    Recover(true);
    return;
  }
  // The target now lies more than 1 unit behind the fist along the fixed direction, so the punch
  // has missed.
  if (committed_ && Vec2::Dot(direction_, target - fist) < -1) {
    Recover(false);
    return;
  }
  // Steering turns at most 200 degrees per second, 4 degrees in a 0.02 s step. Once the target is
  // within 2 units the direction is locked, which lets it dodge.
  if (!committed_) {
    const float current = Heading(direction_), wanted = Heading(AimDirection(target - fist));
    const float turned = current + engine::mathf::Clamp(VeduvezPoseDriver::Delta(current, wanted), -200 * dt, 200 * dt);
    direction_ = Vec2(1, 0).Rotated(turned);
    committed_ = (target - fist).Length() < 2;
  }
  const float u = Clamp01(age_ / 0.13f);
  // Speed eases from 42 percent to full in 0.13 s; halfway, a close attack moves at 0.71 of 15, or
  // 10.65.
  const float speed = (closeAttack_ ? 15 : dashSpeed) * (0.42f + 0.58f * (3 * u * u - 2 * u * u * u));
  const Vec2 v = MoveTowards(current, direction_ * speed, 145 * dt);
  // Sweeps with the faster of the two velocities, so momentum above the planned speed can't carry
  // the body past an unchecked obstacle.
  const Vec2 travel = current.SqrLength() > v.SqrLength() ? current : v;
  if (!Sweep(travel * dt, fist, true)) return;
  DrivePose(v, dt);
}

void VeduvezTiwenAttack::Recover(bool blocked) {
  if (!IsBusy() || phase_ == Phase::Recovering) return;
  EnterPhase(Phase::Recovering);
  directBody_.Reset();
  target_.Reset();
  directPart_ = -1;
  previousFistValid_ = false;
  if (blocked) Brake(0.3f);
  // Taken after the brake, so a blocked dash recovers from its reduced speed.
  recoveryTravel_ = ChestVelocity();
  visuals_->HideFist();
}

void VeduvezTiwenAttack::Finish() {
  RestoreCollisionModes();
  phase_ = Phase::Ready;
  directBody_.Reset();
  target_.Reset();
  driver_.ClearSupport();
  directPart_ = -1;
  previousFistValid_ = impactDone_ = false;
  // Cancelled attacks pass through here too, so they also cost the cooldown.
  StartCooldown();
  struckObstacles_.clear();
  impactContacts_.clear();
  ArrayClearOverlaps();
  visuals_->HideFist();
}

void VeduvezTiwenAttack::CancelAttack() {
  if (IsBusy()) {
    Brake(0.3f);
    Finish();
  }
  // Runs even when idle, to remove effects left over from an earlier attack.
  if (visuals_) visuals_->Clear();
}

// ---- the effect feed ----

void VeduvezTiwenAttack::LateUpdate() {
  if (IsBusy() && !CanAct()) CancelAttack();
  // Without both arm pieces there is no fist to show, but effects already running must still age.
  if (!visuals_ || !OwnerBody() || !PieceBody(5) || !PieceBody(6)) {
    if (visuals_) visuals_->Tick(engine::Time::deltaTime());
    return;
  }
  if (phase_ == Phase::Charging || phase_ == Phase::Rising || phase_ == Phase::Dashing || phase_ == Phase::Slamming) {
    const float c = Clamp01(chargeSeconds > 0 ? age_ / chargeSeconds : 1);
    // Eases the glow in during the charge: a quarter of the way gives 0.16, half gives 0.5. Later
    // phases use full strength.
    const float strength = phase_ == Phase::Charging ? 3 * c * c - 2 * c * c * c : 1;
    visuals_->ShowFist(RenderedFistPosition(), PieceBody(6)->Owner().Position().xy(),
                       PieceBody(5)->Owner().Position().xy(), direction_, strength,
                       phase_ == Phase::Dashing);
  }
  visuals_->Tick(engine::Time::deltaTime());
}
