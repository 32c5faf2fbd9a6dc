/*
 * Runs the attack as a chain of timed phases: FixedUpdate picks a chest velocity for the current
 * phase, checks the airborne ones with BodyClear before Recovering, and hands it to DrivePose.
 * Launch frees the sphere, which StepProjectile then moves in the same fixed steps, on into
 * Recovering, and that phase doesn't finish until EndProjectile has closed the flight. Losing the
 * target before the throw leads to Recover. LateUpdate repeats the checks and feeds the visuals,
 * smoothing the sphere between its last two fixed points.
 */
#include "attacks/sorcerer/VeduvezNerrithAttack.h"

#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/VeduvezAttackMath.h"
#include "attacks/sorcerer/VeduvezNerrithVisuals.h"
#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezInjurySpec.h"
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
using Phase = VeduvezNerrithPhase;
using attack_math::MoveTowards;
using D = VeduvezPoseDriver;

VeduvezNerrithAttack::VeduvezNerrithAttack() = default;
VeduvezNerrithAttack::~VeduvezNerrithAttack() = default;

VeduvezPoseDriver::Tuning VeduvezNerrithAttack::DriveTuning() {
  return {{0.1f, 0.075f, 0.065f, 0.065f, 0.065f, 0.045f, 0.045f}, 0.065f, 900, 20, 11, 175, 680, 145};
}

VeduvezPoseDriver::Planting VeduvezNerrithAttack::DrivePlanting() {
  VeduvezPoseDriver::Planting p{0, 0, 0.2f, 0.3f, 0};
  p.Hand = false;
  p.FootClearance = 0.06f;
  return p;
}

void VeduvezNerrithAttack::Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout) {
  Variant v;
  v.RequiredPieces = Pieces({1, 5, 6});
  v.ArmPieces = Pieces({5, 6});
  v.RefuseBy = Refusal::Distance;
  v.RefusalText = "特殊攻击 · 目标超出射程";
  v.FailureText = "特殊攻击 · 需站稳并保持身体与施法手臂完整，选择射程内存活的敌方人物";
  v.Ground = GroundAt::WithCanStart;
  v.Brakes = true;
  v.BrakeSpeed = 4;
  v.BrakeSpin = 0.3f;
  InitializeTemplate(owner, std::move(layout), v, DriveTuning(), DrivePlanting());
  // The effects take their sorting layer and material from the forearm's renderer. With fewer than
  // seven parts the pointer stays null and they use layer 0.
  engine::SpriteRenderer* reference = nullptr;
  if (const auto& parts = owner.Parts(); parts && parts->size() > Hand)
    if (VeduvezPart* forearm = (*parts)[Hand].Get()) reference = forearm->Renderer.Get();
  visuals_ = std::make_unique<VeduvezNerrithVisuals>(reference);
  PaintArtAhead(VeduvezNerrithVisuals::ArtPieces());
}

std::string VeduvezNerrithAttack::Status() const {
  switch (CurrentPhase()) {
    case Phase::Coil: return "蓄势起跳";
    case Phase::Rising: return "凌空展势";
    case Phase::Charging: return "空中蓄力";
    case Phase::Release: return "释放中";
    default: return landed_ ? "落地收势" : "空中收势";
  }
}

void VeduvezNerrithAttack::ClearVisuals() {
  if (visuals_) visuals_->Clear();
}
void VeduvezNerrithAttack::ReleaseVisuals() {
  if (visuals_) visuals_->Release();
}

Vec2 VeduvezNerrithAttack::Palm(bool rendered) const {
  return layout_ ? PiecePoint(Hand, layout_->HandLocal(Hand), rendered) : ChestPosition();
}

// ---- start and end ----

void VeduvezNerrithAttack::OnStart() {
  afterimageClock_ = travelled_ = projectileAge_ = 0;
  projectileActive_ = false;
  EnterPhase(Phase::Coil);
}

// Only the steady charge, sphere and aura are hidden. Pulses, sparks and the contrail fade out
// through Tick, which LateUpdate keeps calling when the attack is over.
void VeduvezNerrithAttack::OnFinish() {
  projectileActive_ = false;
  if (visuals_) visuals_->HideControl();
}

void VeduvezNerrithAttack::Recover() {
  // A second call must not enter the phase again or replace the drift speed taken at the first. A
  // sphere already thrown is left alone here and goes on being stepped in Recovering.
  if (!IsBusy() || CurrentPhase() == Phase::Recovering) return;
  recoveryTravel_ = ChestVelocity();
  landed_ = false;
  EnterPhase(Phase::Recovering);
  ClearTarget();
  if (visuals_) {
    visuals_->HideCharge();
    visuals_->HideBodyAura();
  }
}

// False means the caller must leave the step at once: there is no target position, or it was not
// finite and the attack has been cancelled.
bool VeduvezNerrithAttack::UpdateAim() {
  const VeduvezBody* target = Target();
  Vec2 aim;
  if (!target || !PrimaryPosition(*target, aim)) return false;
  if (!VeduvezInjuryMath::Finite(aim)) {
    CancelAttack();
    return false;
  }
  aimPoint_ = aim;
  const Vec2 d = aim - Palm(false);
  // The aim keeps at least 0.2 units in the facing direction, so a target overhead or behind can't
  // turn the throw round. With facing 1 and d = (-2, 1) this gives (0.2, 1), about (0.196, 0.981)
  // once normalized.
  const Vec2 forward{facing_ * std::max(0.2f, facing_ * d.x), d.y};
  if (forward.SqrLength() > 0.0001f) direction_ = forward.Normalized();
  return true;
}

void VeduvezNerrithAttack::Launch() {
  const Vec2 p = Palm(false);
  const Vec2 d = aimPoint_ - p;
  const Vec2 unit = d.SqrLength() > 0.0001f ? d.Normalized() : direction_;
  const Vec2 forward{facing_ * std::max(0.2f, facing_ * unit.x), unit.y};
  direction_ = forward.Normalized();
  projectilePoint_ = previousProjectilePoint_ = p;
  travelled_ = projectileAge_ = 0;
  projectileActive_ = true;
  // The direction is fixed from here on: the sphere doesn't follow the target, and losing the
  // target no longer breaks off the attack.
  ClearTarget();
  afterimageClock_ = 0;
  EnterPhase(Phase::Release);
  if (visuals_) visuals_->Launch(p, direction_);
  if (VeduvezObjectWorld* world = World())
    if (VeduvezBlastFeedback* cue = world->BlastFeedback()) cue->Signal(p);
}

void VeduvezNerrithAttack::TickAfterimage(float dt) {
  afterimageClock_ += dt;
  if (afterimageClock_ < 0.065f) return;
  // The remainder is kept so the average rate doesn't depend on the step. With steps of 0.02 the
  // clock reaches 0.08, leaves one image and goes on from 0.015.
  afterimageClock_ = std::fmod(afterimageClock_, 0.065f);
  if (visuals_ && OwnerBody()) visuals_->Afterimage(*OwnerBody());
}

bool VeduvezNerrithAttack::BodyClear(Vec2 velocity, float dt) {
  // For the first 0.18 s of the rise the body may still touch the ground it left; DrivePose plants
  // the pose during the same window.
  const bool settling = LaunchSupport() && CurrentPhase() == Phase::Rising && age_ < 0.18f;
  return SweepBody(velocity * dt, 0.025f, settling);
}

// ---- the phase step ----

void VeduvezNerrithAttack::FixedUpdate() {
  float dt = 0;
  if (!OpenStep(dt)) return;
  VeduvezBody& owner = *OwnerBody();
  const Vec2 current = ChestVelocity();
  const float f = facing_;
  switch (CurrentPhase()) {
    case Phase::Coil: {
      if (!TargetValid(Target())) return Recover();
      DrivePose(driver_.ChargeVelocity(owner, Planting()), dt);
      if (age_ >= coilSeconds) {
        EnterPhase(Phase::Rising);
        if (visuals_) visuals_->Takeoff(launchPoint_, f);
      }
      break;
    }
    case Phase::Rising: {
      if (!TargetValid(Target())) return Recover();
      if (!UpdateAim()) return;
      const float s = D::Ease(0, riseSeconds, age_);
      // The wanted velocity goes from 1.2 back and 13.5 up to 2.6 back and 4.8 up as s runs from 0
      // to 1. The change is capped at 105 per second, so 2.1 in a step of 0.02 s.
      const Vec2 v = MoveTowards(current, {-f * (1.2f + 1.4f * s), 13.5f - 8.7f * s}, 105 * dt);
      if (!BodyClear(v, dt)) return Recover();
      DrivePose(v, dt);
      TickAfterimage(dt);
      if (age_ >= riseSeconds) {
        EnterPhase(Phase::Charging);
        if (visuals_) visuals_->BeginCharge();
      }
      break;
    }
    case Phase::Charging: {
      if (!TargetValid(Target())) return Recover();
      if (!UpdateAim()) return;
      const Vec2 v{engine::mathf::MoveTowards(current.x, -0.45f * f, 14 * dt),
                   engine::mathf::MoveTowards(current.y, 0.25f, 28 * dt)};
      if (!BodyClear(v, dt)) return Recover();
      DrivePose(v, dt);
      if (age_ >= chargeSeconds) Launch();
      break;
    }
    case Phase::Release: {
      if (projectileActive_) StepProjectile(dt);
      const float s = D::Ease(0, ReleaseSeconds, age_);
      const Vec2 v = MoveTowards(current, {-3.2f * f, 0.8f - 2.8f * s}, 34 * dt);
      if (!BodyClear(v, dt)) return Recover();
      DrivePose(v, dt);
      TickAfterimage(dt);
      if (age_ >= ReleaseSeconds) {
        recoveryTravel_ = ChestVelocity();
        EnterPhase(Phase::Recovering);
        if (visuals_) visuals_->HideBodyAura();
      }
      break;
    }
    case Phase::Recovering: {
      if (projectileActive_) StepProjectile(dt);
      if (!IsBusy()) return;
      DrivePose({recoveryTravel_.x * std::exp(-7 * age_), current.y}, dt);
      // Waiting 0.12 s keeps ground that is still near at the start from counting as a landing.
      // After that, landed_ lets the landing effect play once.
      if (!landed_ && age_ > 0.12f) {
        VeduvezVonnelPerson::Support support;
        if (VeduvezVonnelPerson* person = Person(); person && person->TryFindSupport(support)) {
          landed_ = true;
          if (visuals_) visuals_->Land(support.Point, f);
          if (VeduvezObjectWorld* world = World())
            if (VeduvezBlastFeedback* cue = world->BlastFeedback()) cue->Signal(support.Point);
        }
      }
      // Both times count from the start of the phase, not from the touchdown: landing at 0.4 s
      // finishes at 0.65 s, landing at 1 s finishes at once. The 1.6 s limit covers a fall with no
      // ground found, and a live sphere holds off both.
      if (!projectileActive_ && ((landed_ && age_ >= RecoverySeconds) || age_ >= 1.6f)) Finish();
      break;
    }
    default: break;
  }
}

// ---- the sphere ----

void VeduvezNerrithAttack::StepProjectile(float dt) {
  previousProjectilePoint_ = projectilePoint_;
  projectileAge_ += dt;
  // The last step is cut to the range left. At 28 units per second and 0.02 s a step is 0.56, so
  // 42 steps cover 23.52 and the next one only 0.48.
  const float step = std::min(flightSpeed * dt, std::max(0.0f, maxRange - travelled_));
  if (!(step > 0.0001f)) return EndProjectile(projectilePoint_, false);
  if (!Sweep(step)) return;
  travelled_ += step;
  if (travelled_ >= maxRange || projectileAge_ >= maxRange / std::max(flightSpeed, 1.0f) + 0.2f)
    EndProjectile(projectilePoint_, false);
}

bool VeduvezNerrithAttack::ResolveInitialOverlap() {
  const int n = engine::Physics::OverlapCircle(projectilePoint_, Radius, Filter(), overlaps_);
  // A full buffer may have dropped colliders, perhaps the wall that should stop the sphere, so the
  // flight ends without an impact rather than going by a partial list.
  if (n >= static_cast<int>(overlaps_.size())) {
    EndProjectile(projectilePoint_, false);
    return false;
  }
  engine::Collider* nearest = nullptr;
  Vec2 nearestPoint;
  float best = 0;
  for (int i = 0; i < n; ++i) {
    engine::Collider* c = overlaps_[static_cast<size_t>(i)];
    if (Ignore(c) || IsPerson(c)) continue;
    const Vec2 p = c->ClosestPoint(projectilePoint_);
    const float d = (p - projectilePoint_).SqrLength();
    if (!nearest || d < best) nearest = c, nearestPoint = p, best = d;
  }
  // Obstacles are settled before persons, so a person overlapped together with a wall isn't struck
  // in this step.
  if (nearest) {
    StrikeObstacle(*nearest, nearestPoint);
    EndProjectile(nearestPoint, true);
    return false;
  }
  for (int i = 0; i < n; ++i) {
    engine::Collider* c = overlaps_[static_cast<size_t>(i)];
    if (Ignore(c) || !IsPerson(c)) continue;
    const VeduvezPart* part = c->ComponentAbove<VeduvezPart>();
    if (VeduvezBody* body = BodyOf(c)) StrikePerson(*body, part->CharacterPartIndex, c->ClosestPoint(projectilePoint_));
  }
  return true;
}

bool VeduvezNerrithAttack::Sweep(float distance) {
  if (!ResolveInitialOverlap()) return false;
  const int n = engine::Physics::CircleCast(projectilePoint_, Radius, direction_, distance, Filter(), hits_);
  if (n >= static_cast<int>(hits_.size())) {
    EndProjectile(projectilePoint_, false);
    return false;
  }
  // The loop counts on hits ordered by distance: persons before the first obstacle are struck, and
  // those behind it are left out because the loop stops there.
  for (int i = 0; i < n; ++i) {
    const engine::RaycastHit& hit = hits_[static_cast<size_t>(i)];
    engine::Collider* c = hit.collider;
    if (Ignore(c)) continue;
    const Vec2 point = hit.fraction > 0 ? hit.point : c->ClosestPoint(projectilePoint_);
    if (IsPerson(c)) {
      const VeduvezPart* part = c->ComponentAbove<VeduvezPart>();
      if (VeduvezBody* body = BodyOf(c)) StrikePerson(*body, part->CharacterPartIndex, point);
      continue;
    }
    projectilePoint_ += direction_ * std::max(0.0f, hit.distance);
    StrikeObstacle(*c, point);
    EndProjectile(point, true);
    return false;
  }
  projectilePoint_ += direction_ * distance;
  return true;
}

void VeduvezNerrithAttack::StrikePerson(VeduvezBody& body, int piece, Vec2 point) {
  VeduvezVonnelPerson* person = body.Person();
  if (&body == OwnerBody() || !person || person->IsDead()) return;
  if (struck_.Contains(body.InstanceId()) || Rules().Friendly(Faction(), &body)) return;
  VeduvezCharacterVitals* vitals = body.Vitals();
  if (piece < 0 || !vitals || !vitals->IsLinkedToBody(piece)) return;
  // Struck before the injury: a refused injury still counts.
  struck_.Add(body.InstanceId());
  VeduvezInjurySpec spec(VeduvezInjuryKind::Blast, hitDamage, point, direction_, 1);
  spec.Faction = Faction();
  spec.SpecialAttack = true;
  // The injury may destroy the body or replace its vitals. These references let the check below
  // notice that before the stagger and the push touch them.
  const engine::Ref<VeduvezCharacterVitals> kept(vitals);
  const engine::Ref<VeduvezBody> struck(&body);
  const VeduvezInjuryOutcome outcome = vitals->Injure(piece, spec);
  if (!outcome.Changed || !(outcome.Absorbed > 0)) return;
  if (!struck.Get() || !kept.Get() || struck->Vitals() != kept.Get()) return;
  if (VeduvezVonnelPerson* p = struck->Person()) p->ApplyStagger(staggerSeconds);
  PushPerson(*struck.Get(), direction_ * knockbackSpeed + Vec2(0, 2));
  if (visuals_) visuals_->Contact(point, direction_);
}

void VeduvezNerrithAttack::StrikeObstacle(engine::Collider& collider, Vec2 point) {
  VeduvezBody* receiver = BodyOf(&collider);
  if (receiver && receiver != OwnerBody() && !Rules().Friendly(Faction(), receiver))
    DamageObstacle(*receiver, point, direction_, obstacleDamage, Faction(), 0.15f, 0.5f);
  // The push doesn't depend on the damage, so a friendly dynamic body is shoved too. Mass counts
  // only up to 6: a mass of 2 gets an impulse of 14 and a mass of 21 gets 42, speed changes of 7
  // and 2.
  if (engine::RigidBody* rb = collider.AttachedRigidBody(); rb && rb->Simulated() && rb->IsDynamic())
    rb->AddForceAtPosition(direction_ * (7 * std::min(rb->Mass(), 6.0f)), point, engine::ForceMode::Impulse);
}

void VeduvezNerrithAttack::EndProjectile(Vec2 point, bool impact) {
  // Several paths can end the flight; the first one wins, so the end effects and the burst play
  // once.
  if (!projectileActive_) return;
  projectileActive_ = false;
  projectilePoint_ = previousProjectilePoint_ = point;
  if (visuals_) visuals_->EndFlight(point, direction_, impact);
  if (!impact) return;
  if (VeduvezObjectWorld* world = World())
    if (VeduvezBlastFeedback* cue = world->BlastFeedback()) cue->Burst(point, 1.8f);
}

// ---- the display step ----

void VeduvezNerrithAttack::LateUpdate() {
  if (IsBusy() && !CanAct()) {
    CancelAttack();
    return;
  }
  const Phase phase = CurrentPhase();
  // Tested per frame as well, since the target can become invalid between fixed steps. Recover
  // changes the phase, so it is read again below.
  if ((phase == Phase::Coil || phase == Phase::Rising || phase == Phase::Charging) && !TargetValid(Target())) Recover();
  if (!visuals_) return;
  if (CurrentPhase() == Phase::Charging) visuals_->ShowCharge(Palm(true), aimPoint_, D::Ease(0, chargeSeconds, age_));
  if (projectileActive_) {
    const float step = engine::Time::fixedDeltaTime();
    const double lag = engine::Time::time() - engine::Time::fixedTime();
    // The sphere is drawn up to one fixed step late: with a step of 0.02 and 0.005 s since the
    // last one, t is 0.25, a quarter of the way from the previous point to the current one.
    const float t = step > 0 ? engine::mathf::Clamp01(static_cast<float>(lag / step)) : 1.0f;
    visuals_->ShowFlight(previousProjectilePoint_ + (projectilePoint_ - previousProjectilePoint_) * t, direction_);
  }
  const Phase now = CurrentPhase();
  if (now == Phase::Rising || now == Phase::Charging || now == Phase::Release) {
    const engine::RigidBody* chest = PieceBody(1);
    const Vec2 drawn = chest ? chest->Owner().Position().xy() : ChestPosition();
    const float strength = now == Phase::Charging ? D::Ease(0, chargeSeconds, age_) : 0.55f;
    visuals_->ShowBodyAura(drawn, strength, facing_);
  }
  // Comes after the calls above, because they only store what Tick then draws, and runs even when
  // the attack is idle.
  visuals_->Tick(engine::Time::deltaTime());
}
