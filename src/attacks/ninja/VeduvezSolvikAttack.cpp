/*
 * Runs a sand attack as a state machine. TryAttack checks the conditions and enters Coil;
 * FixedUpdate then moves the body and steps through Rising, Charging, Mist, Wave, Release and
 * Recovering, and LateUpdate feeds the control visuals. A lost target in the early phases or a
 * blocked sweep goes to Recovering through Recover, while losing the ability to act ends the
 * attack at once through CancelAttack. EnterPhase zeroes age_, so time limits count from the start
 * of a phase. The wave has its own flag and can outlast its phase, which is why Finish waits for
 * it.
 */
#include "attacks/VeduvezAttackMath.h"
#include "attacks/ninja/VeduvezSolvikAttack.h"

#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/ninja/VeduvezSandVisuals.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezBlastFeedback.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezVonnelPerson.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;
using attack_math::CapLength;
using attack_math::Finite;
using attack_math::MoveTowards;
using engine::mathf::Clamp;
using engine::mathf::Clamp01;

namespace {
float Smooth(float t) { return VeduvezPoseDriver::Ease(0, 1, t); }
float Toward(float from, float to, float step) { return engine::mathf::MoveTowards(from, to, step); }
}  // namespace

VeduvezSolvikAttack::VeduvezSolvikAttack() = default;
VeduvezSolvikAttack::~VeduvezSolvikAttack() = default;

void VeduvezSolvikAttack::Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout) {
  SetOwnerBody(&owner);
  layout_ = layout;
  driver_.Initialize(layout,
                     {{0.1f, 0.075f, 0.065f, 0.05f, 0.05f, 0.05f, 0.05f}, 0.065f, 900, 20, 12, 175, 680, 145},
                     {0, 0, 0.2f, 0.3f, 0, false});
  // Stays null when the body has no part at that index; the visuals are created all the same.
  // TryAttack uses visuals_ unchecked, so this method must have run before an attack starts.
  engine::SpriteRenderer* reference = nullptr;
  if (const auto& parts = owner.Parts(); parts && parts->size() > Hand)
    if (VeduvezPart* forearm = (*parts)[Hand].Get()) reference = forearm->Renderer.Get();
  visuals_ = std::make_unique<VeduvezSandVisuals>(reference);
  PaintArtAhead(VeduvezSandVisuals::ArtPieces());
}

// ---- the base's questions ----

bool VeduvezSolvikAttack::CanAct() const {
  const VeduvezVonnelPerson* person = Person();
  return CanActWith({0, 1, 3, 4, 5, 6}) && person && !person->IsElectricallyStunned();
}

// CanAct comes last in the chain and proves that Person() is not null, which the support query
// relies on. A time scale of zero blocks the start as well.
bool VeduvezSolvikAttack::CanStart() const {
  if (IsBusy() || CooldownRemaining() > 0 || engine::Time::timeScale() <= 0 || !CanAct()) return false;
  VeduvezVonnelPerson::Support support;
  return Person()->TryFindSupport(support);
}

std::string VeduvezSolvikAttack::Status() const {
  switch (phase_) {
    case Phase::Coil: return "沉身蓄势";
    case Phase::Rising: return "腾空接近";
    case Phase::Charging: return "凌空聚沙";
    case Phase::Mist: return "御沙追击";
    case Phase::Wave: return "沙瀑降临";
    case Phase::Release: return "双臂解放";
    case Phase::Recovering: return landed_ ? "落地收势" : "空中收势";
    default: return "就绪";
  }
}

// Asks about the same six pieces as CanAct, but only whether they are attached, so a passing stun
// does not count against the fighter here.
bool VeduvezSolvikAttack::BattleCapable() const {
  if (!VeduvezCharacterAttackBase::BattleCapable()) return false;
  for (int i : {0, 1, 3, 4, 5, 6})
    if (!Attached(i)) return false;
  return true;
}

std::string VeduvezSolvikAttack::TargetFailureMessage() const {
  if (targetFailure_) return *targetFailure_;
  return "特殊攻击 · 需站稳并保持身体与双臂完整，选择其他存活敌方人物";
}

void VeduvezSolvikAttack::ClearVisuals() {
  if (visuals_) visuals_->Clear();
}
void VeduvezSolvikAttack::ReleaseVisuals() {
  if (visuals_) visuals_->Release();
}

// ---- points ----


Vec2 VeduvezSolvikAttack::Palm(int index, bool rendered) const {
  // Without a layout there is no hand point to look up, so the chest position stands in.
  return layout_ ? PiecePoint(index, layout_->HandLocal(index), rendered) : ChestPosition();
}

Vec2 VeduvezSolvikAttack::GourdMouth() const {
  const engine::RigidBody* rb = PieceBody(1);
  if (!rb || !layout_) return ChestPosition();
  // 40 and 136 pixels of the 96-per-unit sheet from the chest rectangle's lower-left corner.
  const auto& rect = layout_->Pieces[1].Rect;
  const float ppu = float(layout_->PixelsPerUnit);
  // Local points are measured from the centre of the piece, so half the rectangle, converted from
  // pixels to units, is subtracted to reach its lower-left corner.
  const Vec2 corner(-0.5f * rect.width / ppu, -0.5f * rect.height / ppu);
  return rb->Owner().TransformPoint(corner + Vec2(0.41666666f, 1.4166666f));
}

// Hover point on the near side of the target and 2.2 above it. With the target at x = 10, facing 1
// and a spacing of 3 it lies at x = 7; the spacing never drops below 0.5.
Vec2 VeduvezSolvikAttack::ApproachPoint() const {
  return {aimPoint_.x - facing_ * std::max(attackSpacing, 0.5f), aimPoint_.y + 2.2f};
}

// Within 1.2 units of the approach point, compared as squares (1.44). The target must also lie at
// least 0.2 ahead on the facing side, so a body that has flown past it does not qualify.
bool VeduvezSolvikAttack::InAttackPosition() const {
  const Vec2 body = ChestPosition();
  return (body - ApproachPoint()).SqrLength() <= 1.44f && (aimPoint_.x - body.x) * facing_ >= 0.2f;
}

bool VeduvezSolvikAttack::HasLaunchSupport() const {
  const VeduvezBody* owner = OwnerBody();
  return owner && driver_.HasLaunchSupport(*owner);
}

// The launch point is kept in the support's local space and converted back on request, so it
// travels with a moving or turning support. Once the support is lost, the last stored world point
// is used.
Vec2 VeduvezSolvikAttack::CurrentLaunchPoint() const {
  if (!HasLaunchSupport()) return launchPoint_;
  const engine::Collider* support = driver_.Support();
  const Vec2 local = driver_.LocalLaunchPoint();
  if (const engine::RigidBody* rb = support->AttachedRigidBody()) return rb->GetRelativePoint(local);
  return support->Owner().TransformPoint(local);
}

// A target that is no longer valid is not a failure: the last aim point stays and the result is
// true, which lets the mist and the wave finish without it. False means that a live target has a
// position that is not finite.
bool VeduvezSolvikAttack::UpdateAim() {
  const VeduvezBody* target = target_.Get();
  if (!Valid(target)) return true;
  const engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*target);
  if (!rb) return true;
  aimPoint_ = rb->Position();
  return VeduvezInjuryMath::Finite(aimPoint_.x) && VeduvezInjuryMath::Finite(aimPoint_.y);
}

// ---- start ----

bool VeduvezSolvikAttack::TryAttack(VeduvezBody& target) {
  targetFailure_.reset();
  engine::Collider* supportCollider = nullptr;
  Vec2 supportPoint;
  if (!CanStart() || !FindSupport(supportCollider, supportPoint)) return false;
  faction_ = OwnerFaction();
  if (!Valid(&target)) return false;
  const engine::RigidBody* targetBody = VeduvezPart::RigidBodyOf(target);
  if (!targetBody || !Chest()) return false;
  const Vec2 offset = targetBody->Position() - ChestPosition();
  if (!VeduvezInjuryMath::Finite(offset.x) || !VeduvezInjuryMath::Finite(offset.y)) return false;
  // Comes after the other checks because it acts on the fighter, and before facing_ is read
  // because it may turn him.
  if (!FaceAndSettle(offset)) return false;
  VeduvezVonnelPerson* person = Person();
  VeduvezBody* owner = OwnerBody();

  target_.Reset(&target);
  aimPoint_ = targetBody->Position();
  facing_ = person->FacingSign();
  // Reaches at least 2 units past the target: with a maxRange of 10 and a target 12 away the range
  // is 14.
  attackRange_ = std::max(maxRange, offset.Length() + 2);
  // Travel time plus a margin, with a lower limit. A range of 14 at speed 10 gives 1.55 seconds;
  // at speed 20 it would be 0.85 and is raised to 1.3. Speeds below 1 count as 1, which also rules
  // out division by zero.
  mistDuration_ = std::max(attackRange_ / std::max(mistSpeed, 1.0f) + 0.15f, 1.3f);
  waveDuration_ = std::max(attackRange_ / std::max(waveSpeed, 1.0f) + 0.45f, 1.8f);
  afterimageClock_ = waveTravel_ = mistTravel_ = mistAge_ = age_ = 0;
  landed_ = mistActive_ = waveActive_ = false;
  launchSupport_.Reset(supportCollider);
  launchPoint_ = supportPoint;
  // Paired with RestoreCollisionModes in Finish, so each way out of the attack has to end there.
  SaveCollisionModes();
  visuals_->Clear();
  driver_.Begin(*owner, facing_, supportCollider, supportPoint);
  phase_ = Phase::Coil;
  return true;
}

void VeduvezSolvikAttack::EnterPhase(Phase next) {
  driver_.EnterPhase();
  phase_ = next;
  age_ = 0;
}

// ---- the phase loop ----

void VeduvezSolvikAttack::FixedUpdate() {
  if (!IsBusy()) return;
  if (!CanAct()) {
    CancelAttack();
    return;
  }
  const float dt = engine::Time::fixedDeltaTime();
  age_ += dt;
  const Vec2 current = ChestVelocity();
  // Returns false after it has already switched to Recovering. Callers must return at once, or
  // they would go on running the old phase's steps and could switch again.
  auto sweepAndDrive = [&](Vec2 v) {
    if (!SweepBody(v * dt)) {
      Recover();
      return false;
    }
    DrivePose(v, dt);
    return true;
  };
  switch (phase_) {
    case Phase::Coil: {
      engine::Collider* collider = nullptr;
      Vec2 point;
      // The support is looked up anew in each step, so the launch point follows the feet, and
      // losing the ground before take-off breaks off the attack.
      if (!Valid(target_.Get()) || !FindSupport(collider, point)) {
        Recover();
        return;
      }
      launchSupport_.Reset(collider);
      launchPoint_ = point;
      driver_.SetSupport(collider, point);
      DrivePose(driver_.ChargeVelocity(*OwnerBody(), true), dt);
      if (age_ >= coilSeconds) {
        EnterPhase(Phase::Rising);
        visuals_->Takeoff(launchPoint_, facing_);
      }
      break;
    }
    case Phase::Rising: {
      if (!Valid(target_.Get()) || !UpdateAim()) {
        Recover();
        return;
      }
      // For riseSeconds the climb follows a fixed curve from 14.5 down to 4.2 while x homes in on
      // the approach point. After that both axes steer towards it, at five times the distance and
      // capped at approachSpeed.
      const Vec2 body = ChestPosition(), approach = ApproachPoint();
      Vec2 wanted;
      if (age_ < riseSeconds)
        wanted = {Clamp(4.5f * (approach.x - body.x), -approachSpeed, approachSpeed),
                  14.5f - 10.3f * Smooth(riseSeconds > 0 ? age_ / riseSeconds : 0)};
      else
        wanted = CapLength((approach - body) * 5, approachSpeed);
      // The velocity may change by 120 * dt per step, which is 2.4 at a step of 0.02 seconds, so
      // the turn from climbing to homing stays smooth.
      if (!sweepAndDrive(MoveTowards(current, wanted, 120 * dt))) return;
      TickAfterimage(dt);
      // Arriving early does not shorten the rise. Failing to arrive within ApproachSeconds gives
      // up.
      if (age_ >= riseSeconds && InAttackPosition())
        EnterPhase(Phase::Charging);
      else if (age_ >= ApproachSeconds)
        Recover();
      break;
    }
    case Phase::Charging: {
      if (!Valid(target_.Get()) || !UpdateAim()) {
        Recover();
        return;
      }
      // Holds the hover point at no more than 4 units a second. The position is tested again when
      // the charge is full, since the target may have moved away meanwhile.
      const Vec2 wanted = CapLength((ApproachPoint() - ChestPosition()) * 4, 4);
      if (!sweepAndDrive(MoveTowards(current, wanted, 65 * dt))) return;
      if (age_ >= chargeSeconds) {
        if (InAttackPosition())
          ReleaseMist();
        else
          Recover();
      }
      break;
    }
    case Phase::Mist: {
      if (!UpdateAim()) {
        Recover();
        return;
      }
      const Vec2 v(Toward(current.x, -0.75f * facing_, 20 * dt), Toward(current.y, -0.35f, 22 * dt));
      if (!sweepAndDrive(v)) return;
      if (mistActive_) StepMist(dt);
      // The phase lasts at least 0.72 seconds, even when the mist ends sooner.
      if (!mistActive_ && age_ >= 0.72f) BeginWave();
      break;
    }
    case Phase::Wave: {
      if (!UpdateAim()) {
        Recover();
        return;
      }
      if (waveActive_) StepWave(dt);
      const Vec2 v(Toward(current.x, -1.1f * facing_, 18 * dt), Toward(current.y, -0.8f, 18 * dt));
      if (!sweepAndDrive(v)) return;
      // The body moves on after 0.48 seconds or when the wave ends. A wave still running is
      // stepped further in Release and Recovering.
      if (age_ >= 0.48f || !waveActive_) BeginRelease();
      break;
    }
    case Phase::Release: {
      if (waveActive_) StepWave(dt);
      const Vec2 wanted(-2.6f * facing_, 0.2f - 2.6f * Smooth(age_ / 0.26f));
      if (!sweepAndDrive(MoveTowards(current, wanted, 38 * dt))) return;
      TickAfterimage(dt);
      if (age_ >= ReleaseSeconds) {
        // Taken before the phase changes, as the starting speed of the glide that Recovering slows
        // down.
        recoveryTravel_ = ChestVelocity();
        EnterPhase(Phase::Recovering);
        visuals_->HideControl();
      }
      break;
    }
    case Phase::Recovering: {
      if (waveActive_) StepWave(dt);
      // Sideways speed decays by half about every 0.1 seconds, while the vertical speed is passed
      // back as it is, so the fall is not steered.
      DrivePose({recoveryTravel_.x * std::exp(-7 * age_), ChestVelocity().y}, dt);
      // The first 0.12 seconds are skipped, so ground already under the feet when recovery begins
      // is not taken for a landing straight away.
      if (!landed_ && age_ > 0.12f) {
        engine::Collider* collider = nullptr;
        Vec2 point;
        if (FindSupport(collider, point)) {
          landed_ = true;
          visuals_->Land(point, facing_);
          if (VeduvezObjectWorld* world = World())
            if (VeduvezBlastFeedback* feedback = world->BlastFeedback()) feedback->Signal(point);
        }
      }
      // Both limits count from the start of the phase, not from the touchdown. A fighter who finds
      // no ground finishes after 1.6 seconds, but not while the mist or the wave is still active.
      if (!mistActive_ && !waveActive_ && (landed_ ? age_ >= RecoverySeconds : age_ >= 1.6f)) Finish();
      break;
    }
    default:
      break;
  }
}

void VeduvezSolvikAttack::TickAfterimage(float dt) {
  afterimageClock_ += dt;
  if (afterimageClock_ < 0.075f) return;
  // Keeps the remainder so the rhythm does not drift. A step that brings the clock to 0.16 yields
  // one image and carries over 0.01.
  afterimageClock_ = std::fmod(afterimageClock_, 0.075f);
  visuals_->Afterimage(OwnerBody());
}

// Drops the target here: from Release on, nothing in the phase loop aims any more.
void VeduvezSolvikAttack::BeginRelease() {
  if (phase_ != Phase::Wave) return;
  target_.Reset();
  afterimageClock_ = 0;
  EnterPhase(Phase::Release);
}

// Casts each attached piece along the planned step and reports false at the first contact that
// really blocks. Contacts with persons' parts and with the supporting ground are passed over.
bool VeduvezSolvikAttack::SweepBody(Vec2 delta) {
  const float length = delta.Length();
  if (length < 0.001f) return true;
  const Vec2 direction = delta / length;
  const engine::QueryFilter filter = CreateAttackFilter(faction_);
  // For the first 0.18 seconds of the rise the feet still touch the ground they leave; the flag
  // tells the support test so.
  const bool settling = phase_ == Phase::Rising && age_ < 0.18f && launchSupport_.Get();
  for (int i = 0; i < PieceCount(); ++i) {
    if (!Attached(i)) continue;
    const engine::Collider* collider = PieceCollider(i);
    const int count = collider->Cast(direction, length + 0.025f, filter, hits_);
    // A full buffer may have cut off further hits, so the way counts as blocked.
    if (count >= int(hits_.size())) return false;
    const engine::Rect bounds = collider->Bounds();
    for (int k = 0; k < count; ++k) {
      const engine::RaycastHit& hit = hits_[k];
      if (IgnoreAttackContact(hit.collider, faction_)) continue;
      if (const VeduvezPart* part = hit.collider->GetComponent<VeduvezPart>())
        if (const VeduvezBody* body = part->Owner.Get(); body && body->Person()) continue;
      if (IsSupportingContact(hit, bounds.center(), 0.5f * bounds.height, delta, settling)) continue;
      // Already touching, but moving along the surface or away from it: a step straight up from a
      // floor has a positive dot product with its normal and may go on.
      if (hit.distance <= 0.001f && Vec2::Dot(delta, hit.normal) >= 0) continue;
      return false;
    }
  }
  return true;
}

// Breaks the attack off into a glide. Mist and wave are ended without impact, and calls while idle
// or already recovering do nothing, so the recovery clock is not restarted.
void VeduvezSolvikAttack::Recover() {
  if (!IsBusy() || phase_ == Phase::Recovering) return;
  if (mistActive_) StopMist(mistPoint_, false);
  if (waveActive_) EndWave(waveBase_ + Vec2(0, 1), false);
  recoveryTravel_ = ChestVelocity();
  landed_ = false;
  target_.Reset();
  EnterPhase(Phase::Recovering);
  visuals_->HideControl();
}

// Common end of a completed and a cancelled attack: it undoes what TryAttack saved and starts the
// cooldown. It hides the control effects but does not clear the rest, so remaining sand can fade
// out.
void VeduvezSolvikAttack::Finish() {
  RestoreCollisionModes();
  launchSupport_.Reset();
  driver_.ClearSupport();
  target_.Reset();
  phase_ = Phase::Ready;
  StartCooldown();
  visuals_->HideControl();
  age_ = 0;
  landed_ = mistActive_ = waveActive_ = false;
}

// Unlike Finish, this wipes the visuals at once, and does so even when no attack is running.
void VeduvezSolvikAttack::CancelAttack() {
  if (IsBusy()) {
    Brake(0.3f);
    Finish();
  }
  if (visuals_) visuals_->Clear();
}

// ---- the frame step ----

void VeduvezSolvikAttack::LateUpdate() {
  if (IsBusy() && !CanAct()) {
    CancelAttack();
    return;
  }
  // Up to Charging the attack needs a live target; from Mist on it carries on towards the last aim
  // point.
  const bool early = phase_ == Phase::Coil || phase_ == Phase::Rising || phase_ == Phase::Charging;
  if (IsBusy() && early && !Valid(target_.Get())) {
    Recover();
    return;
  }
  if (IsBusy() && phase_ != Phase::Release && phase_ != Phase::Recovering) {
    // The ranges join up, so the glow never jumps between phases: Coil goes from 0.12 to 0.35,
    // Rising on to 0.62 and Charging to 1. Mist and Wave stay at 1. A duration of zero leaves the
    // phase at its starting value.
    float charge = 1;
    if (phase_ == Phase::Coil) charge = 0.12f + 0.23f * Smooth(coilSeconds > 0 ? age_ / coilSeconds : 0);
    if (phase_ == Phase::Rising) charge = 0.35f + 0.27f * Smooth(riseSeconds > 0 ? age_ / riseSeconds : 0);
    if (phase_ == Phase::Charging) charge = 0.62f + 0.38f * Smooth(chargeSeconds > 0 ? age_ / chargeSeconds : 0);
    const engine::RigidBody* chest = Chest();
    // Uses the transform's position, as the palms use their rendered one, so the effect sits on
    // the body as drawn in this frame.
    const Vec2 chestDrawn = chest ? chest->Owner().Position().xy() : ChestPosition();
    visuals_->ShowControl(GourdMouth(), Palm(Hand, true), Palm(FarHand, true), chestDrawn, facing_, charge);
  }
  // Runs when idle too, so that sand thrown off earlier keeps moving and fading after the attack.
  if (visuals_) visuals_->Tick(engine::Time::deltaTime());
}
