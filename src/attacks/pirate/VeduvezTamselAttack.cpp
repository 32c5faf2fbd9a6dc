/*
 * Runs a leaping punch as a chain of phases: charge, rise, swing, extend, impact, retract,
 * recover. FixedUpdate owns the physics: it tracks landing, drives the pose and then lets the
 * current phase move the fist or switch phase, while LateUpdate only feeds the visuals and cancels
 * when the owner can no longer act. Trouble while charging cancels the attack, but later phases go
 * through BeginRecovery so the fighter can still come down. The target is dropped when the fist
 * launches, and from then on the punch follows the last direction_.
 */
#include "attacks/pirate/VeduvezTamselAttack.h"

#include <algorithm>
#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/VeduvezAttackMath.h"
#include "attacks/pirate/VeduvezRubberPunchVisuals.h"
#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "props/VeduvezCrate.h"
#include "props/VeduvezItemDurability.h"

using attack_math::Finite;
using engine::Vec2;
using engine::mathf::Clamp01;

namespace {
float Smooth(float x) { return engine::mathf::SmoothStep01(x); }
// True for bodies that an impulse can actually move.
bool Free(const engine::RigidBody* rb) { return rb && rb->Simulated() && rb->IsDynamic(); }
// Falls back when the vector is too short to have a usable direction, which also avoids dividing
// by zero.
Vec2 UnitOr(Vec2 v, Vec2 fallback) {
  const float l = v.Length();
  return l > 0.00001f ? v / l : fallback;
}
}  // namespace

VeduvezTamselAttack::VeduvezTamselAttack() = default;
VeduvezTamselAttack::~VeduvezTamselAttack() = default;

void VeduvezTamselAttack::Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout) {
  Variant v;
  v.RequiredPieces = Pieces({1, 5, 6});
  v.ArmPieces = Pieces({5, 6});
  v.RefuseBy = Refusal::Height;
  v.RefusalText = "特殊攻击 · 目标高度超出出拳范围";
  v.FailureText = "特殊攻击 · 需站稳并保持出拳手臂完整，选择存活敌方人物";
  v.Ground = GroundAt::None;
  v.SaveModes = false;
  InitializeTemplate(owner, layout, v, PhaseTuning(), {});
  // Sized from the driver's piece count, so this has to follow InitializeTemplate.
  targets_.assign(static_cast<size_t>(driver_.PieceCount()), 0);
  engine::SpriteRenderer* reference = nullptr;
  if (const auto& parts = owner.Parts(); parts && parts->size() > Hand)
    if (VeduvezPart* forearm = (*parts)[Hand].Get()) reference = forearm->Renderer.Get();
  visuals_ = std::make_unique<VeduvezRubberPunchVisuals>(owner.OwnerPtr(), reference);
  PaintArtAhead(VeduvezRubberPunchVisuals::ArtPieces());
}

// ---- the control surface ----

std::string VeduvezTamselAttack::Status() const {
  switch (CurrentPhase()) {
    case Phase::Charging: return "屈膝蓄力";
    case Phase::Rising: return "跃起蓄拳";
    case Phase::Swinging: return "甩臂出拳";
    case Phase::Extending: return "空中橡胶出拳";
    case Phase::Impact: return "重拳冲击";
    case Phase::Retracting: return "弹性回收";
    // Recovery has two texts, one for after touchdown and one for while still falling.
    default: return landed_ ? "落地缓冲" : "收招中";
  }
}

bool VeduvezTamselAttack::CanBattleTarget(const VeduvezBody* target) const {
  return OwnerBody() && VeduvezCharacterAttackBase::CanBattleTarget(target);
}

void VeduvezTamselAttack::ClearVisuals() {
  if (visuals_) visuals_->Clear();
}
void VeduvezTamselAttack::ReleaseVisuals() {
  if (visuals_) visuals_->Release();
}

// ---- points ----

Vec2 VeduvezTamselAttack::TargetPosition() const {
  const VeduvezBody* target = Target();
  const engine::RigidBody* rb = target ? VeduvezPart::RigidBodyOf(*target) : nullptr;
  // Without a target the chest stands in, so callers have to check TargetValid themselves before
  // trusting the aim.
  return rb ? rb->Position() : ChestPosition();
}

Vec2 VeduvezTamselAttack::Palm(bool rendered) const {
  return layout_ ? PiecePoint(Hand, layout_->HandLocal(Hand), rendered) : ChestPosition();
}

Vec2 VeduvezTamselAttack::Elbow(bool rendered) const {
  // The elbow is the forearm's pivot expressed relative to the centre of piece 5, so it moves with
  // the upper arm and not with the forearm.
  return layout_ ? PiecePoint(5, layout_->LocalPivot(Hand) - layout_->Center(5), rendered) : ChestPosition();
}

float VeduvezTamselAttack::FeetBottom() const {
  // Starting from infinity makes the landing test fail when no leg piece is attached, as infinity
  // is never below the ground limit.
  float lowest = std::numeric_limits<float>::infinity();
  for (int i = 7; i <= 12; ++i)
    if (Attached(i)) lowest = std::min(lowest, PieceCollider(i)->Bounds().yMin());
  return lowest;
}

Vec2 VeduvezTamselAttack::AimOffset() const { return TargetPosition() - Palm(false); }

void VeduvezTamselAttack::RefreshDirection(Vec2 p) {
  // Keeps the previous direction when the target is within about 0.03 units of the palm. The
  // callers check that the offset is finite first.
  if (p.SqrLength() > 0.001f) direction_ = p / p.Length();
}

// ---- start and end ----

void VeduvezTamselAttack::OnStart() {
  const Vec2 offset = AimPoint() - ChestPosition();
  travel_ = 0;
  // The reach is at least maxRange and otherwise 1.5 beyond the target: with maxRange 12, a target
  // 14 units away gives 15.5 and one 8 units away gives 12.
  attackRange_ = std::max(maxRange, offset.Length() + 1.5f);
  direction_ = offset.SqrLength() > 0.001f ? offset / offset.Length() : Vec2(facing_, 0);
  groundChestX_ = ChestPosition().x;
  flightAge_ = landingAge_ = 0;
  EnterPhase(Phase::Charging);
}

void VeduvezTamselAttack::OnFinish() {
  RestoreForearm();
  if (visuals_) visuals_->HideArm();
  flightAge_ = landingAge_ = 0;
}

void VeduvezTamselAttack::ReplaceForearm() {
  // Without this guard a second call would save the forced-hidden state as the previous one, and
  // the forearm would stay hidden after the restore.
  if (replacedForearm_) return;
  const VeduvezBody* owner = OwnerBody();
  const VeduvezPart* part = owner && owner->Parts()->size() > Hand ? (*owner->Parts())[Hand].Get() : nullptr;
  engine::SpriteRenderer* renderer = part ? part->Renderer.Get() : nullptr;
  if (!renderer) return;
  previousRenderingOff_ = renderer->ForcedHidden();
  renderer->SetForcedHidden(true);
  // Set only once a renderer was really hidden; LateUpdate draws the rubber arm only while this
  // flag is on.
  replacedForearm_ = true;
}

// Can be called from every ending path, because it does nothing unless the forearm is replaced. It
// puts back the earlier hidden flag rather than simply showing the renderer, so a forearm that was
// hidden before the punch stays hidden.
void VeduvezTamselAttack::RestoreForearm() {
  if (!replacedForearm_) return;
  replacedForearm_ = false;
  const VeduvezBody* owner = OwnerBody();
  const VeduvezPart* part = owner && owner->Parts()->size() > Hand ? (*owner->Parts())[Hand].Get() : nullptr;
  if (engine::SpriteRenderer* renderer = part ? part->Renderer.Get() : nullptr)
    renderer->SetForcedHidden(previousRenderingOff_);
}

void VeduvezTamselAttack::BeginRetract() {
  const Phase phase = CurrentPhase();
  if (phase == Phase::Ready || phase == Phase::Retracting || phase == Phase::Recovering) return;
  ClearTarget();
  // The snap back starts from wherever the fist is now, so callers set fist_ to its final place
  // before calling this.
  retractFrom_ = fist_;
  EnterPhase(Phase::Retracting);
}

void VeduvezTamselAttack::BeginRecovery() {
  RestoreForearm();
  visuals_->HideArm();
  const engine::RigidBody* chest = PieceBody(1);
  const engine::RigidBody* upper = PieceBody(5);
  const engine::RigidBody* fore = PieceBody(6);
  // Records the arm's actual bend at this moment, each piece relative to the one before it.
  // Multiplying by facing_ gives the same sign whichever way the fighter faces, and a missing
  // piece counts as 0.
  recoveryArm_ = chest && upper ? facing_ * VeduvezPoseDriver::Delta(chest->Rotation(), upper->Rotation()) : 0.0f;
  recoveryElbow_ = upper && fore ? facing_ * VeduvezPoseDriver::Delta(upper->Rotation(), fore->Rotation()) : 0.0f;
  ClearTarget();
  EnterPhase(Phase::Recovering);
}

// ---- the phase loop ----

void VeduvezTamselAttack::FixedUpdate() {
  if (!IsBusy()) return;
  if (!CanAct()) {
    CancelAttack();
    return;
  }
  const float dt = engine::Time::fixedDeltaTime();
  Advance(dt);
  if (CurrentPhase() != Phase::Charging) flightAge_ += dt;
  VeduvezVonnelPerson::Support support;
  const bool found = Person()->TryFindSupport(support);
  if (CurrentPhase() != Phase::Charging) {
    const float vy = ChestVelocity().y;
    // Landing uses looser limits once landed_ is set: touching down needs a vertical speed of at
    // most 0.5 and feet within 0.14 of the ground, while staying down allows 2.0 and 0.3. This
    // stops small bounces from restarting landingAge_. The 0.2 s wait keeps the take-off itself
    // from counting as a landing.
    const bool standing = flightAge_ > 0.2f && found && vy <= (landed_ ? 2.0f : 0.5f) &&
                          FeetBottom() <= support.Point.y + (landed_ ? 0.3f : 0.14f);
    if (standing) {
      if (!landed_) groundChestX_ = ChestPosition().x;
      landed_ = true;
      landingAge_ += dt;
    } else {
      landed_ = false;
      landingAge_ = 0;
    }
  }
  DrivePose(dt, found, support);
  // The phases below assume a running attack, so busy is tested again after the pose drive.
  if (!IsBusy()) return;
  const Vec2 p = AimOffset();
  switch (CurrentPhase()) {
    case Phase::Charging:
      // Cancels when the target is lost, the ground is gone, the target has slipped more than 0.2
      // behind the palm, or it has moved more than 1 beyond the reach. Nothing has left the ground
      // yet, so no recovery is needed.
      if (!TargetValid(Target()) || !found || !Finite(p) || p.x * facing_ < -0.2f || p.Length() > attackRange_ + 1) {
        CancelAttack();
        return;
      }
      RefreshDirection(p);
      if (age_ >= chargeSeconds) TakeOff(support);
      return;
    case Phase::Rising:
      if (!TargetValid(Target()) || !Finite(p) || p.x * facing_ < -0.2f) {
        BeginRecovery();
        return;
      }
      RefreshDirection(p);
      // The swing needs open air, the planned rise time and at least 0.65 * 6.5 = 4.225 units of
      // height gained. If the height is still short, the phase waits up to 0.65 s more and then
      // gives up, as it does at once on landing.
      if (!found && age_ >= riseDuration_ && ChestPosition().y - takeoffHeight_ >= 0.65f * JumpHeight) {
        // The arm angles are saved before the phase changes, while they still belong to the rise.
        swingArm_ = driver_.MotionAngle(5);
        swingElbow_ = driver_.MotionAngle(6);
        EnterPhase(Phase::Swinging);
      } else if (landed_ || age_ >= riseDuration_ + 0.65f) {
        BeginRecovery();
      }
      return;
    case Phase::Swinging: {
      if (found || !TargetValid(Target()) || landed_) {
        BeginRecovery();
        return;
      }
      // Measured from the chest rather than the palm, because the palm itself travels during the
      // swing.
      const float side = facing_ * (TargetPosition().x - ChestPosition().x);
      if (!Finite(p) || side < -0.2f) {
        BeginRecovery();
        return;
      }
      RefreshDirection(p);
      if (age_ >= SwingSeconds) {
        // The leap adds distance, so the reach is widened once more. A target 12 units across and
        // 6.5 below the palm is about 13.65 away, which calls for at least 14.15.
        attackRange_ = std::max(attackRange_, p.Length() + 0.5f);
        Launch();
      }
      return;
    }
    case Phase::Extending:
      StepFist(dt);
      return;
    case Phase::Impact:
      if (age_ >= ImpactSeconds) BeginRetract();
      return;
    case Phase::Retracting: {
      const float u = Clamp01(age_ / RetractSeconds);
      // Cubic ease-out: half the time covers 87.5 percent of the way. The end point is the palm's
      // current position, so the fist still meets the hand while the body falls.
      fist_ = retractFrom_ + (Palm(false) - retractFrom_) * (1 - (1 - u) * (1 - u) * (1 - u));
      if (u >= 1) BeginRecovery();
      return;
    }
    case Phase::Recovering:
      // Normally ends after 0.3 s in this phase and 0.28 s on the ground. The 2.5 s limit ends it
      // even if the fighter never lands.
      if (age_ >= RecoverySeconds && (age_ >= 2.5f || (landed_ && landingAge_ >= LandingSeconds))) Finish();
      return;
    default:
      return;
  }
}

void VeduvezTamselAttack::TakeOff(const VeduvezVonnelPerson::Support& support) {
  engine::RigidBody* chest = Chest();
  const float g = chest ? -engine::Physics::Gravity().y * chest->GravityScale() : 0.0f;
  // Without a downward pull there is no jump height to solve for, and the divisions below would
  // fail. A missing chest gives g = 0 and leaves here too, before chest is used.
  if (!std::isfinite(g) || g <= 0.01f) {
    CancelAttack();
    return;
  }
  Vec2 ground;
  if (const engine::RigidBody* rb = support.Collider ? support.Collider->AttachedRigidBody() : nullptr)
    ground = rb->GetPointVelocity(support.Point);
  // Reaching 6.5 units takes sqrt(13 / g) seconds, and the rise phase lasts 0.72 of that. With g =
  // 9.81 the top comes after about 1.15 s, the phase lasts 0.83 s and the launch speed is about
  // 11.3.
  riseDuration_ = std::max(0.72f * std::sqrt(13 / g), 0.2f);
  const float v = std::sqrt(2 * g * JumpHeight);
  // The ground's own velocity is added, so a jump from a moving support keeps moving with it.
  const Vec2 change = ground + Vec2(0, v) - chest->Velocity();
  if (!Finite(change)) {
    CancelAttack();
    return;
  }
  for (int i = 0; i < PieceCount(); ++i)
    if (Attached(i)) {
      engine::RigidBody* rb = PieceBody(i);
      // Scaling by mass gives every attached piece the same change in speed, so the jump does not
      // pull the joints apart.
      rb->AddForce(change * rb->Mass(), engine::ForceMode::Impulse);
    }
  takeoffHeight_ = chest->Position().y;
  flightAge_ = landingAge_ = 0;
  landed_ = false;
  EnterPhase(Phase::Rising);
}

// ---- the fist ----

bool VeduvezTamselAttack::Sweep(Vec2 from, Vec2 to, float radius, engine::RaycastHit& contact) {
  // Finds the nearest collider that is not ignored along a thick line. A true result with an empty
  // contact means the hit buffer was full, so callers must check contact.collider before using it.
  // A sweep of almost no length uses direction_.
  contact = {};
  const Vec2 d = to - from;
  const float length = d.Length();
  const Vec2 along = d.SqrLength() <= 1e-6f ? direction_ : d / length;
  const int n = engine::Physics::CircleCast(from, radius, along, length, Filter(), punchHits_);
  if (n >= HitCapacity) return true;  // a full buffer counts as blocked, with an empty contact
  for (int i = 0; i < n; ++i) {
    const engine::RaycastHit& hit = punchHits_[static_cast<size_t>(i)];
    if (Ignore(hit.collider)) continue;
    if (!contact.collider || hit.distance < contact.distance) contact = hit;
  }
  return contact.collider != nullptr;
}

void VeduvezTamselAttack::Launch() {
  fist_ = Palm(false);
  travel_ = 0;
  EnterPhase(Phase::Extending);
  ClearTarget();
  const Vec2 elbow = Elbow(false);
  engine::RaycastHit hit;
  // Checks the stretch from elbow to palm first, so the fist cannot start on the far side of
  // something the hand already reaches through.
  if (!Sweep(elbow, fist_, FistRadius, hit)) {
    ReplaceForearm();
    visuals_->Launch(fist_, direction_);
    return;
  }
  if (!hit.collider) {
    // The forearm has not been swapped yet, so there is nothing to retract.
    BeginRecovery();
    return;
  }
  fist_ = elbow + UnitOr(fist_ - elbow, direction_) * std::max(hit.distance, 0.0f);
  ReplaceForearm();
  Contact(hit);
}

void VeduvezTamselAttack::StepFist(float dt) {
  // The fist starts at 1.45 times punchSpeed and settles to 1 times after 0.16 s: with punchSpeed
  // 35, that is 50.75 down to 35.
  float step = dt * punchSpeed * (1.45f - 0.45f * Smooth(age_ / 0.16f));
  step = std::min(step, attackRange_ - travel_);
  if (step <= 0) {
    BeginRetract();
    return;
  }
  const Vec2 elbow = Elbow(false);
  // The body keeps moving while the fist is out, so the arm's real length is limited as well as
  // the distance travelled.
  if ((fist_ - elbow).Length() >= attackRange_ + 1) {
    BeginRetract();
    return;
  }
  Vec2 to = fist_ + direction_ * step;
  engine::RaycastHit a, b;
  const bool metA = Sweep(fist_, to, FistRadius, a);
  if (metA && !a.collider) {
    BeginRetract();
    return;
  }
  if (metA) to = fist_ + direction_ * std::max(a.distance, 0.0f);
  // The second, thinner sweep checks the arm itself, up to the point where the fist was stopped.
  // Meeting the same collider as the fist still counts as a punch.
  const bool metB = Sweep(elbow, to, 0.12f, b);
  if (metB && !b.collider) {
    BeginRetract();
    return;
  }
  if (metB) {
    if (metA && b.collider == a.collider) {
      fist_ = to;
      Contact(a);
      return;
    }
    // The arm itself is blocked short of the fist: it stops there and comes back, doing no harm.
    fist_ = elbow + UnitOr(to - elbow, direction_) * std::max(b.distance, 0.0f);
    BeginRetract();
    return;
  }
  fist_ = to;
  if (metA) {
    Contact(a);
    return;
  }
  travel_ += step;
  // The time limit ends a punch that never covers its range. For a range of 13.5 at speed 35 the
  // sum is about 0.84, so the minimum of 1 s applies.
  if (travel_ >= attackRange_ || age_ >= std::max(attackRange_ / std::max(punchSpeed, 1.0f) + 0.45f, 1.0f))
    BeginRetract();
}

void VeduvezTamselAttack::Contact(const engine::RaycastHit& hit) {
  // The phase changes first, so each early return below still leaves the fist in Impact and it
  // retracts as usual.
  EnterPhase(Phase::Impact);
  const Vec2 point = hit.point;
  visuals_->Impact(point, direction_);
  const VeduvezPart* part = hit.collider ? hit.collider->ComponentAbove<VeduvezPart>() : nullptr;
  VeduvezBody* receiver = part ? part->Owner.Get() : nullptr;
  if (receiver && Rules().Friendly(Faction(), receiver)) return;
  if (receiver && receiver->Person()) {
    VeduvezCharacterVitals* vitals = receiver->Vitals();
    VeduvezVonnelPerson* person = receiver->Person();
    const int index = part->CharacterPartIndex;
    // A part no longer linked to its body takes no injury here and passes on no push.
    if (person->IsDead() || !vitals || index < 0 || !vitals->IsLinkedToBody(index)) return;
    VeduvezInjurySpec spec(VeduvezInjuryKind::Blunt, hitDamage, point, direction_, 1);
    spec.Faction = Faction();
    spec.SpecialAttack = true;
    const VeduvezInjuryOutcome outcome = vitals->Injure(index, spec);
    // Stagger and knockback follow only when the injury took effect, and a NaN amount is rejected
    // as well.
    if (!outcome.Changed || !(outcome.Absorbed > 0)) return;
    person->ApplyStagger(0.5f);
    PushPerson(*receiver, direction_ * knockbackSpeed + Vec2(0, 2));
    return;
  }
  engine::RigidBody* rb = hit.collider ? hit.collider->AttachedRigidBody() : nullptr;
  if (Free(rb)) {
    // Capping the mass at 4 gives light bodies a speed change of 8 and heavy ones less: a mass of
    // 10 gets an impulse of 32, or 3.2.
    const Vec2 impulse = direction_ * (std::min(rb->Mass(), 4.0f) * 8);
    VeduvezCrate* crate = receiver ? receiver->Crate() : nullptr;
    VeduvezItemDurability* item = receiver ? receiver->ItemDurability() : nullptr;
    if (crate && !crate->Broken())
      crate->Nudge(impulse, point);
    else if (item && !item->Broken())
      item->Nudge(impulse, point);
    else
      rb->AddForceAtPosition(impulse, point, engine::ForceMode::Impulse);
  }
  // This sits outside the push, so an immovable obstacle still takes damage, at 1.5 times the hit:
  // 120 for the default 80.
  if (receiver) DamageObstacle(*receiver, point, direction_, hitDamage * 1.5f, Faction());
}

// ---- the effect feed ----

void VeduvezTamselAttack::LateUpdate() {
  if (IsBusy() && !CanAct()) CancelAttack();
  if (!visuals_) return;
  const float dt = engine::Time::deltaTime();
  const Phase phase = CurrentPhase();
  switch (phase) {
    case Phase::Charging:
    case Phase::Rising: {
      const float strength = phase == Phase::Charging ? Clamp01(age_ / std::max(chargeSeconds, 0.01f)) : 1.0f;
      visuals_->ShowCharge(Palm(true), direction_, strength);
      break;
    }
    case Phase::Swinging:
      visuals_->ShowSwing(Palm(true), dt);
      break;
    default:
      if (replacedForearm_) {
        const float r = phase == Phase::Retracting ? Clamp01(age_ / RetractSeconds) : 0.0f;
        const Vec2 elbow = Elbow(true), palm = Palm(true);
        const Vec2 own = (palm - elbow).SqrLength() <= 0.001f ? direction_ : (palm - elbow).Normalized();
        // While retracting, the arm's axis turns from the punch line to the real forearm's
        // direction, so the two line up when the forearm is shown again. If they point opposite
        // ways the blend can shrink to nothing, and direction_ is used.
        const Vec2 blend = direction_ + (own - direction_) * Smooth(r);
        const Vec2 axis = blend.SqrLength() < 0.001f ? direction_ : blend.Normalized();
        visuals_->ShowArm(elbow, fist_, axis, phase == Phase::Extending, r);
      }
      break;
  }
  // Runs in every phase, idle included, so effects already started can play on after the attack
  // ends.
  visuals_->Tick(dt);
}
