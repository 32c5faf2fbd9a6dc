/*
 * Carries a leaping kick through its phases. While the attack is busy, each fixed step advances
 * the clock, turns the legs through the joint drive, then lets the current phase set one velocity
 * for the ready pieces. During the dash the leading foot is swept as a circle, and its nearest
 * contact decides between a kick followed by the spin, damage to an obstacle, or plain recovery.
 * When DriveBodyVelocity or Sweep returns false the phase is over, so callers stop at once. The
 * struck_ set carries a kicked person over from the dash to the spin.
 */
#include "attacks/pirate/VeduvezVeddrinAttack.h"

#include <algorithm>
#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/VeduvezAttackMath.h"
#include "attacks/pirate/VeduvezVeddrinVisuals.h"
#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezEffectMath.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezVonnelPerson.h"

using attack_math::Finite;
using engine::Vec2;

namespace {
float Smooth(float x) { return VeduvezPoseDriver::Ease(0, 1, x); }
bool Free(const engine::RigidBody* rb) { return rb && rb->Simulated() && rb->IsDynamic(); }
// Writes part even when it finds none, so a non-null result also means a non-null part; Sweep and
// ResolveSpin read the part's index on that ground.
VeduvezBody* OwnerOf(const engine::Collider* collider, const VeduvezPart** part) {
  const VeduvezPart* p = collider ? collider->ComponentAbove<VeduvezPart>() : nullptr;
  if (part) *part = p;
  return p ? p->Owner.Get() : nullptr;
}
}  // namespace

// Defined here because the header only declares VeduvezVeddrinVisuals, and destroying the
// unique_ptr needs the full type.
VeduvezVeddrinAttack::VeduvezVeddrinAttack() = default;
VeduvezVeddrinAttack::~VeduvezVeddrinAttack() = default;

void VeduvezVeddrinAttack::Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout) {
  Variant v;
  v.RequiredPieces = Pieces({Chest, Hips, FarThigh, FarShin, FarFoot, NearThigh, NearShin, NearFoot});
  v.FinitePieces = true;
  v.ArmPieces = PieceRange(FarThigh, NearFoot);
  v.RefuseBy = Refusal::Height;
  v.RefusalText = "特殊攻击 · 目标高度超出踢击范围";
  v.FailureText = "特殊攻击 · 需保持双腿完整并站稳，选择射程内的存活敌方人物";
  v.Ground = GroundAt::None;
  InitializeTemplate(owner, layout, v, PhaseTuning(), {});
  // DriveLegs writes targets_ by piece index without a check, so it needs one entry per driver
  // piece before the first step.
  targets_.assign(static_cast<size_t>(driver_.PieceCount()), 0);
  SelectLeg(true);
  visuals_ = std::make_unique<VeduvezVeddrinVisuals>(owner);
  PaintArtAhead(VeduvezVeddrinVisuals::ArtPieces());
}

std::string VeduvezVeddrinAttack::Status() const {
  switch (CurrentPhase()) {
    case Phase::Charging: return "蓄势中";
    case Phase::Rising: return "蹬地跃起";
    case Phase::Aerial: return "空中翻身蓄热";
    case Phase::Dashing: return "流星飞踢";
    case Phase::Spinning: return "回旋踢击";
    default: return "落地收势";
  }
}

bool VeduvezVeddrinAttack::CanBattleTarget(const VeduvezBody* target) const {
  const VeduvezBody* owner = OwnerBody();
  if (!owner || !VeduvezAttackTemplate::CanBattleTarget(target)) return false;
  Vec2 a, b;
  return PrimaryPosition(*owner, a) && PrimaryPosition(*target, b) && Finite(a) && Finite(b);
}

void VeduvezVeddrinAttack::ClearVisuals() {
  if (visuals_) visuals_->Clear();
}
void VeduvezVeddrinAttack::ReleaseVisuals() {
  if (visuals_) visuals_->Release();
}

// ---- geometry ----

void VeduvezVeddrinAttack::SelectLeg(bool near) {
  leadThigh_ = near ? NearThigh : FarThigh;
  leadShin_ = near ? NearShin : FarShin;
  leadFoot_ = near ? NearFoot : FarFoot;
  supportThigh_ = near ? FarThigh : NearThigh;
  supportShin_ = near ? FarShin : NearShin;
  supportFoot_ = near ? FarFoot : NearFoot;
}

Vec2 VeduvezVeddrinAttack::FootPosition(int piece) const {
  const engine::Collider* collider = PieceCollider(piece);
  if (!collider) return ChestPosition();
  return collider->Bounds().center() + Vec2(0.1f * facing_, 0);
}

Vec2 VeduvezVeddrinAttack::AimDirection(Vec2 d) const {
  if (d.SqrLength() < 0.001f) return {facing_, 0};
  // The height is limited in world units before normalising, so distance flattens the path: offset
  // (6, 3) becomes (6, 0.55) and then about (0.996, 0.091), while (0.5, 3) still climbs at nearly
  // 48 degrees.
  const Vec2 level{d.x, engine::mathf::Clamp(d.y, -0.65f, 0.55f)};
  const float l = level.Length();
  return l > 0.00001f ? level / l : Vec2();
}

Vec2 VeduvezVeddrinAttack::TargetPosition() const {
  Vec2 p = ChestPosition();
  if (const VeduvezBody* target = Target()) PrimaryPosition(*target, p);
  return p;
}

// ---- start and end ----

void VeduvezVeddrinAttack::OnStart() {
  const Vec2 offset = AimPoint() - ChestPosition();
  const VeduvezVonnelPerson* person = Person();
  // The near leg leads when the target lies on the side the person faces, the far leg when it lies
  // behind; a missing person counts as facing left.
  SelectLeg((offset.x < 0) != (person && person->FacingRight()));
  attackRange_ = std::max(maxRange, offset.Length() + 3.5f);
  // Travel time at full speed plus 0.4 s of margin. At the default speed of 30, an offset of 10
  // gives a range of 13.5 and 0.85 s; an offset of 5 keeps 12 and 0.8 s.
  dashDuration_ = std::max(0.8f, attackRange_ / std::max(dashSpeed, 1.0f) + 0.4f);
  direction_ = AimDirection(offset);
  spinResolved_ = committed_ = previousFootValid_ = false;
  spinPoint_ = {};
  EnterPhase(Phase::Charging);
}

void VeduvezVeddrinAttack::OnFinish() {
  previousFootValid_ = false;
  if (visuals_) visuals_->Hide();
}

void VeduvezVeddrinAttack::Recover() {
  if (!IsBusy() || CurrentPhase() == Phase::Recovering) return;
  EnterPhase(Phase::Recovering);
  ClearTarget();
  previousFootValid_ = false;
  if (engine::RigidBody* chest = VeduvezCharacterAttackBase::Chest()) {
    const Vec2 v = chest->Velocity();
    chest->SetVelocity(Finite(v) ? attack_math::CapLength(v, 7) : Vec2());
  }
  if (visuals_) visuals_->Hide();
}

// ---- motion ----

bool VeduvezVeddrinAttack::DriveBodyVelocity(Vec2 v, float response, float dt, bool immediate) {
  // False means the attack has ended, so a caller must not enter another phase after it.
  if (!Finite(v) || !std::isfinite(response) || !std::isfinite(dt) || dt <= 0) {
    CancelAttack();
    return false;
  }
  // The share of the speed gap closed in one step: response 14 with dt 0.02 closes 28 percent. It
  // has no effect when immediate is set.
  const float k = engine::mathf::Clamp01(response * dt);
  for (int i = 0; i < PieceCount(); ++i) {
    if (!PieceReady(i)) continue;  // attached, with a finite pose and motion
    engine::RigidBody* rb = PieceBody(i);
    const Vec2 current = rb->Velocity();
    const Vec2 next = immediate ? v : current + (v - current) * k;
    if (!Finite(next)) {
      CancelAttack();
      return false;
    }
    rb->SetVelocity(next);
  }
  return IsBusy();
}

void VeduvezVeddrinAttack::FixedUpdate() {
  if (!IsBusy()) return;
  if (!CanAct() || !Finite(direction_)) {
    CancelAttack();
    return;
  }
  const float dt = engine::Time::fixedDeltaTime();
  Advance(dt);
  DriveLegs(dt);
  // Spinning and Recovering run before the target test because neither needs a living target: the
  // kick may have killed it, and Recover has cleared it.
  switch (CurrentPhase()) {
    case Phase::Spinning:
      StepSpin(dt);
      return;
    case Phase::Recovering:
      if (DriveBodyVelocity({0.65f * facing_, age_ < 0.38f ? -6.5f : -2.5f}, 8, dt, false) && age_ >= RecoverySeconds)
        Finish();
      return;
    default:
      break;
  }
  if (!TargetValid(Target())) {
    Recover();
    return;
  }
  switch (CurrentPhase()) {
    case Phase::Charging:
      if (DriveBodyVelocity({}, 14, dt, false) && age_ >= chargeSeconds) {
        const Vec2 p = FootPosition(supportFoot_);
        if (!Finite(p)) {
          CancelAttack();
          return;
        }
        EnterPhase(Phase::Rising);
        visuals_->Launch(p, {facing_, 0});
      }
      return;
    case Phase::Rising: {
      const float s = Smooth(age_ / RiseSeconds);
      // Upward speed eases from 13.5 to 1.1 and forward speed from 4.2 to 2.1; at s = 0.5 they are
      // 7.3 and 3.15. Immediate mode sets them outright, so the response of 0 does not matter.
      if (DriveBodyVelocity({facing_ * (4.2f - 2.1f * s), 13.5f - 12.4f * s}, 0, dt, true) && age_ >= RiseSeconds) {
        EnterPhase(Phase::Aerial);
        visuals_->Apex(ChestPosition(), {facing_, 0});
      }
      return;
    }
    case Phase::Aerial:
      if (DriveBodyVelocity({0.8f * facing_, 0.45f * std::sin(engine::kPi * age_ / AerialSeconds)}, 12, dt, false) &&
          age_ >= AerialSeconds) {
        const Vec2 f = FootPosition(leadFoot_), t = TargetPosition();
        if (!Finite(f) || !Finite(t)) {
          CancelAttack();
          return;
        }
        // Aimed anew from the leading foot, since the body has risen and the target may have moved
        // since OnStart.
        direction_ = AimDirection(t - f);
        previousFoot_ = f;
        previousFootValid_ = false;
        EnterPhase(Phase::Dashing);
        visuals_->Dash(f, direction_);
      }
      return;
    case Phase::Dashing:
      StepDash(dt);
      return;
    default:
      return;
  }
}

// ---- the dash ----

void VeduvezVeddrinAttack::StepDash(float dt) {
  const Vec2 f = FootPosition(leadFoot_);
  // Joint torques also move the foot, so its real path since the last step is swept as well as the
  // path planned below for the coming step.
  if (previousFootValid_ && !Sweep(previousFoot_, f, f - previousFoot_)) return;
  previousFoot_ = f;
  previousFootValid_ = true;
  const Vec2 d = TargetPosition() - f;
  if (committed_) {
    // Once committed the direction is frozen; the dash ends when the target lies more than 1 unit
    // behind the foot along it.
    if (Vec2::Dot(d, direction_) < -1) {
      Recover();
      return;
    }
  } else {
    const float current = effect_math::AngleOf(direction_), wanted = effect_math::AngleOf(AimDirection(d));
    const float delta = VeduvezPoseDriver::Delta(current, wanted);
    // Turns at most 240 degrees a second: with dt 0.02 a gap of 10 degrees closes by 4.8, and a
    // gap of 3 is taken whole.
    const float turn = 240 * dt;
    const float next = std::fabs(delta) <= turn ? wanted : current + (delta > 0 ? turn : -turn);
    direction_ = Vec2(1, 0).Rotated(next);
    committed_ = d.Length() < 1.9f;
  }
  const float speed = dashSpeed * (0.5f + 0.5f * Smooth(age_ / 0.16f));
  const Vec2 v = attack_math::MoveTowards(ChestVelocity(), direction_ * speed, 180 * dt);
  // Swept before the velocity is set, so a contact ends the dash before the body is driven into
  // it.
  if (!Sweep(f, f + v * dt, v * dt)) return;
  if (!DriveBodyVelocity(v, 180, dt, true)) return;
  if (age_ > dashDuration_) Recover();
}

bool VeduvezVeddrinAttack::Sweep(Vec2 from, Vec2 to, Vec2 motion) {
  if (!Finite(from) || !Finite(to) || !Finite(motion)) {
    CancelAttack();
    return false;
  }
  const float length = (to - from).Length();
  if (!std::isfinite(length)) {
    CancelAttack();
    return false;
  }
  if (length < 0.00001f) return true;
  const int n = engine::Physics::CircleCast(from, FootRadius, (to - from) / length, length, Filter(), hits_);
  // A full buffer may have dropped hits, perhaps the nearest, so the dash ends instead of choosing
  // among the rest.
  if (n >= HitCapacity) {
    Recover();
    return false;
  }
  const engine::RaycastHit* best = nullptr;
  const bool settling = age_ < 0.18f;
  for (int i = 0; i < n; ++i) {
    const engine::RaycastHit& hit = hits_[static_cast<size_t>(i)];
    if (!std::isfinite(hit.distance) || !Finite(hit.point) || !Finite(hit.normal)) continue;
    if (best && !(hit.distance < best->distance)) continue;
    if (Ignore(hit.collider)) continue;
    if (IsSupportingContact(hit, from, FootRadius, motion, settling)) continue;
    best = &hit;
  }
  if (!best) return true;
  const engine::RaycastHit hit = *best;
  const VeduvezPart* part = nullptr;
  VeduvezBody* receiver = OwnerOf(hit.collider, &part);
  // A collider with no receiver also lands here; StrikeObstacle ignores it and the dash just ends.
  if (!receiver || !receiver->Person()) {
    StrikeObstacle(hit);
    Recover();
    return false;
  }
  if (receiver == OwnerBody() || Rules().Friendly(Faction(), receiver) || part->CharacterPartIndex < 0) {
    Recover();
    return false;
  }
  spinPoint_ = hit.point;
  spinResolved_ = false;
  // The spin follows whatever this returns. A kick without effect leaves its victim out of
  // struck_, so the spin may still hit that person.
  ApplyKick(*receiver, part->CharacterPartIndex, hit.point, true);
  EnterPhase(Phase::Spinning);
  visuals_->Impact(hit.point, direction_, true);
  return false;
}

bool VeduvezVeddrinAttack::ApplyKick(VeduvezBody& body, int piece, Vec2 point, bool primary) {
  VeduvezCharacterVitals* vitals = body.Vitals();
  VeduvezVonnelPerson* person = body.Person();
  if (!vitals || !person || piece < 0 || piece >= vitals->PartCount() || person->IsDead() || !Finite(point) ||
      !vitals->IsLinkedToBody(piece))
    return false;
  // A spin kick marks its victim before the blow: a person met by several of its pieces is kicked once,
  // whatever the vitals make of the first kick.
  if (!primary) struck_.Add(body.InstanceId());
  const Vec2 push = primary ? Vec2(10 * facing_, 3.8f) : Vec2(4.5f * facing_, 2.2f);
  VeduvezInjurySpec spec(VeduvezInjuryKind::Blunt, primary ? kickDamage : spinDamage, point, push.Normalized(), 1);
  spec.SpecialAttack = true;
  spec.Faction = Faction();
  const VeduvezInjuryOutcome outcome = vitals->Injure(piece, spec);
  if (!outcome.Changed || !std::isfinite(outcome.Absorbed) || !(outcome.Absorbed > 0)) return false;
  // Injure may have changed the body, so the pointers are compared again before the stagger and
  // push use them.
  if (body.Vitals() != vitals || body.Person() != person || !body.Parts()) return false;
  person->ApplyStagger(primary ? kickStagger : spinStagger);
  PushPerson(body, push);
  struck_.Add(body.InstanceId());
  return true;
}

void VeduvezVeddrinAttack::StrikeObstacle(const engine::RaycastHit& hit) {
  VeduvezBody* receiver = OwnerOf(hit.collider, nullptr);
  if (!receiver || Rules().Friendly(Faction(), receiver)) return;
  DamageObstacle(*receiver, hit.point, direction_, obstacleDamage, Faction(), 0.1f, 0.5f);
  engine::RigidBody* rb = hit.collider ? hit.collider->AttachedRigidBody() : nullptr;
  // Mass counts only up to 5: a crate of 2 gets an impulse of 14 and gains 7 units/s, one of 20
  // gets 35 and gains 1.75.
  if (Free(rb) && std::isfinite(rb->Mass()) && rb->Mass() > 0)
    rb->AddForceAtPosition(direction_ * (std::min(rb->Mass(), 5.0f) * 7), hit.point, engine::ForceMode::Impulse);
  visuals_->Impact(hit.point, direction_, false);
}

// ---- the spin ----

void VeduvezVeddrinAttack::StepSpin(float dt) {
  const float q = age_ / SpinSeconds;
  if (!DriveBodyVelocity({-facing_ * (1.2f - 1.1f * std::min(q, 1.0f)), 0.4f}, 12, dt, false)) return;
  if (!spinResolved_ && age_ >= SpinDelay) {
    // Marked before the call, so the spin kicks are dealt once however many steps of the spin
    // remain.
    spinResolved_ = true;
    ResolveSpin();
    if (!IsBusy()) return;
  }
  if (age_ >= SpinSeconds) Recover();
}

void VeduvezVeddrinAttack::ResolveSpin() {
  Vec2 c = spinPoint_;
  // OnStart resets the point to the origin, so a point there counts as unset and one 0.5 ahead of
  // the chest is used.
  if (c.SqrLength() < 1e-10f) c = ChestPosition() + Vec2(0.5f * facing_, 0);
  if (!Finite(c)) {
    CancelAttack();
    return;
  }
  const int n = engine::Physics::OverlapCircle(c, SpinRadius, Filter(), overlaps_);
  for (int i = 0; i < n; ++i) {
    engine::Collider* collider = overlaps_[static_cast<size_t>(i)];
    if (Ignore(collider)) continue;
    const VeduvezPart* part = nullptr;
    VeduvezBody* body = OwnerOf(collider, &part);
    if (!body || body == OwnerBody() || !body->Person() || part->CharacterPartIndex < 0) continue;
    // One person can have several colliders in the circle; struck_ lets only the first kick
    // through, and also leaves out the person the dash has hurt.
    if (struck_.Contains(body->InstanceId()) || Rules().Friendly(Faction(), body)) continue;
    ApplyKick(*body, part->CharacterPartIndex, part->ClosestPoint(c), false);
    // A kick can end the phase, and then the spin effect must not start.
    if (CurrentPhase() != Phase::Spinning) return;
  }
  visuals_->Spin(c, facing_);
}

// ---- the effect feed ----

void VeduvezVeddrinAttack::LateUpdate() {
  // Frames can run between fixed steps, so the ability to act is checked here too before effects
  // are shown.
  if (IsBusy() && !CanAct()) CancelAttack();
  const VeduvezBody* owner = OwnerBody();
  if (!visuals_ || !owner || !owner->Parts()) return;
  using Stage = VeduvezVeddrinVisuals::Stage;
  Stage stage = Stage::Charge;
  float charge = 1;
  bool showing = true;
  switch (CurrentPhase()) {
    case Phase::Charging:
      charge = Smooth(age_ / std::max(chargeSeconds, 0.1f));
      break;
    case Phase::Rising: stage = Stage::Rise; break;
    case Phase::Aerial: stage = Stage::Aerial; break;
    case Phase::Dashing: stage = Stage::Dash; break;
    case Phase::Spinning: stage = Stage::Spin; break;
    default: showing = false; break;
  }
  if (showing)
    visuals_->ShowKick(stage, FootPosition(leadFoot_), FootPosition(supportFoot_), ChestPosition(), direction_, charge);
  else
    visuals_->Hide();
  visuals_->Tick(engine::Time::deltaTime());
}
