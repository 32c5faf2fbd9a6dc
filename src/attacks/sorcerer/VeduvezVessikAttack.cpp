/*
 * Runs a leaping spear attack: a crouch, a jump, three flying cuts from the air, a dive behind the
 * blade and a recovery. FixedUpdate checks that the fighter can act and the target is valid, then
 * hands over to the step of the current phase. The airborne steps choose a chest velocity, sweep
 * the body along it and only then pass it to the pose driver. A strike, a blocked path or a lost
 * target leads to Recover, which ends in Finish once the time is up and no cut is still flying.
 * The cuts live in cuts_, which reports back through the Cut methods, and LateUpdate does the
 * per-frame drawing.
 */
#include "attacks/sorcerer/VeduvezVessikAttack.h"

#include <algorithm>
#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/VeduvezAttackMath.h"
#include "attacks/sorcerer/VeduvezVessikVisuals.h"
#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezBlastFeedback.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezVonnelPerson.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;
using attack_math::Finite;
using attack_math::MoveTowards;
using engine::mathf::Clamp;

namespace {
// True for a body that physics can actually push: present, simulated and dynamic.
bool Free(const engine::RigidBody* rb) { return rb && rb->Simulated() && rb->IsDynamic(); }
float S(float t) { return VeduvezPoseDriver::Ease(0, 1, t); }
}  // namespace

VeduvezVessikAttack::VeduvezVessikAttack()
    : cuts_(*this, VeduvezFlyingCuts::Tuning{CutSize, 36, 0.72f, 0.14f, 0.34f, 1.1f, 3.2f, 0.45f}) {}
VeduvezVessikAttack::~VeduvezVessikAttack() = default;

VeduvezPoseDriver::Tuning VeduvezVessikAttack::DriveTuning() {
  return {{0.085f, 0.055f, 0.05f, 0.05f, 0.05f, 0.035f, 0.035f}, 0.05f, 980, 21, 15, 190, 900, 170,
          VeduvezPoseDriver::Wrap::AllButRoot, 1100};
}

VeduvezPoseDriver::Planting VeduvezVessikAttack::DrivePlanting() { return {0, 0, 0.2f, 0.3f, 0, false, 0.055f}; }

void VeduvezVessikAttack::Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout) {
  Variant v;
  v.RequiredPieces = PieceRange(0, 12);
  v.ArmPieces = PieceRange(3, 6);
  v.RefuseBy = Refusal::Distance;
  v.RefusalText = "特殊攻击 · 目标超出射程";
  v.FailureText = "特殊攻击 · 需站稳并保持身体完整，选择射程内存活的敌方人物";
  v.Brakes = true;
  v.BrakeSpeed = 5;
  v.BrakeSpin = 0.35f;
  InitializeTemplate(owner, layout, v, DriveTuning(), DrivePlanting());
  // The same values as in the constructor, except that the speed now comes from cutSpeed instead
  // of the starting 36.
  cuts_.SetTuning({CutSize, cutSpeed, 0.72f, 0.14f, 0.34f, 1.1f, 3.2f, 0.45f});
  visuals_ = std::make_unique<VeduvezVessikVisuals>(owner);
  PaintArtAhead(VeduvezVessikVisuals::ArtPieces());
}

bool VeduvezVessikAttack::SuppressesCollisionDamage() const {
  const Phase phase = CurrentPhase();
  // Recovery counts only after touchdown; the crouch, the rise and the fall before landing keep
  // ordinary collision damage.
  return phase == Phase::Volley || phase == Phase::Diving || (phase == Phase::Recovering && landed_);
}

std::string VeduvezVessikAttack::Status() const {
  switch (CurrentPhase()) {
    case Phase::Coil: return "屈膝蓄势";
    case Phase::Rising: return "跃空翻身";
    case Phase::Volley: return "空中三连斩";
    case Phase::Diving: return "Morvask俯冲";
    default: return "落地收势";
  }
}

void VeduvezVessikAttack::ClearVisuals() {
  if (visuals_) visuals_->Clear();
}
void VeduvezVessikAttack::ReleaseVisuals() {
  if (visuals_) visuals_->Release();
}

// ---- start, phases, end ----

void VeduvezVessikAttack::OnStart() {
  // Both values stay fixed for the whole attack: range is measured from this point, and the rise
  // compares the chest with this height to tell whether the fighter has left the ground.
  castOrigin_ = ChestPosition();
  launchY_ = castOrigin_.y;
  bladeCommitUntil_ = 0;
  released_ = 0;
  leftGround_ = previousTipValid_ = diveCommitted_ = false;
  recoveryTravel_ = {};
  cuts_.Reset();
  ChangePhase(Phase::Coil);
}

void VeduvezVessikAttack::ChangePhase(Phase next) {
  // The volley's somersault may have turned the chest a whole circle; the dive starts from its plain angle.
  if (next == Phase::Diving) driver_.Unwind(1);
  EnterPhase(next);
}

// The common way out of an attack that has hit, been blocked or lost its target. A repeated call
// does nothing, so the travel speed saved by the first one survives. diveCommitted_ is left set,
// which keeps the spear pointing along the dive until OnFinish.
void VeduvezVessikAttack::Recover() {
  if (!IsBusy() || CurrentPhase() == Phase::Recovering) return;
  recoveryTravel_ = ChestVelocity();
  landed_ = false;
  ClearTarget();
  previousTipValid_ = false;
  ChangePhase(Phase::Recovering);
  visuals_->HideAerial();
}

void VeduvezVessikAttack::OnFinish() {
  leftGround_ = diveCommitted_ = previousTipValid_ = false;
  if (visuals_) visuals_->HideControl();
}

// ---- the spear ----

Vec2 VeduvezVessikAttack::Palm(bool rendered) const {
  return layout_ ? PiecePoint(Hand, layout_->HandLocal(Hand), rendered) : ChestPosition();
}

// Degrees added to the forearm's direction and mirrored by facing_. The rise turns the blade from
// -20 to 32; the volley swings it 68 degrees either way, one full swing taking about 0.37 seconds.
float VeduvezVessikAttack::BladeBias() const {
  switch (CurrentPhase()) {
    case Phase::Coil: return -38;
    case Phase::Rising: return -20 + 52 * S(riseSeconds > 0 ? age_ / riseSeconds : 0.0f);
    case Phase::Volley: return 68 * std::sin(17 * age_);
    default: return 12;
  }
}

// A committed dive wins, then the short hold after a cut, then the forearm with its bias. With
// rendered set, the rotation comes from the scene object, which suits drawing; otherwise it comes
// from the rigid body, which the sweeps use.
Vec2 VeduvezVessikAttack::WeaponAxis(bool rendered) const {
  const Phase phase = CurrentPhase();
  if (diveCommitted_ && (phase == Phase::Diving || phase == Phase::Recovering)) return diveDirection_;
  if (Now() < bladeCommitUntil_) return bladeCommitDirection_;
  const engine::RigidBody* forearm = PieceBody(Hand);
  const float rotation = !forearm ? 0.0f : rendered ? forearm->Owner().Rotation() : forearm->Rotation();
  return Vec2(0, -1).Rotated(rotation + BladeBias() * facing_);
}

Vec2 VeduvezVessikAttack::BladeTip(bool rendered) const {
  // The length depends on the phase, so the tip jumps when the dive begins even if the hand stands
  // still.
  return Palm(rendered) + WeaponAxis(rendered) * (CurrentPhase() == Phase::Diving ? DiveBladeLength : BladeLength);
}

// ---- the physics step ----

void VeduvezVessikAttack::DrivePose(Vec2 velocity, float dt) {
  VeduvezBody& owner = *OwnerBody();
  const Phase phase = CurrentPhase();
  const bool support = driver_.HasLaunchSupport(owner);
  VeduvezPoseDriver::Step step;
  step.Velocity = velocity;
  step.Charging = phase == Phase::Coil && support;
  // The feet stay planted through the crouch and the first 0.18 seconds of the rise, but only
  // while the driver finds support.
  step.Plant = support && (phase == Phase::Coil || (phase == Phase::Rising && age_ < 0.18f));
  switch (phase) {
    case Phase::Diving: step.GravityShare = 0.18f; break;
    // In the air the share eases from 1 towards 0 over the first 0.3 seconds; touching down sets
    // it back to 1 at once.
    case Phase::Recovering: step.GravityShare = landed_ ? 1.0f : 1 - S(age_ / 0.3f); break;
    default: step.GravityShare = 1; break;
  }
  driver_.Drive(owner, facing_, dt, step, [this](int i) { return SampleJoint(i); });
}

void VeduvezVessikAttack::FixedUpdate() {
  if (!IsBusy()) return;
  if (!CanAct()) {
    CancelAttack();
    return;
  }
  const float dt = engine::Time::fixedDeltaTime();
  Advance(dt);
  const Phase phase = CurrentPhase();
  // These two phases are handled before the target test because they no longer need one. Recover
  // clears the target, so a recovering attack would otherwise fail the test on each step and never
  // reach Finish.
  if (phase == Phase::Recovering) return StepRecovering(dt);
  if (phase == Phase::Diving) return StepDiving(dt);
  const VeduvezBody* target = Target();
  // The call also refreshes aimPoint_, so the crouch, rise and volley follow a moving target.
  if (!TargetValid(target) || !PrimaryPosition(*target, aimPoint_)) {
    Recover();
    return;
  }
  if (phase == Phase::Coil) {
    DrivePose(driver_.ChargeVelocity(*OwnerBody(), true), dt);
    if (age_ >= coilSeconds) {
      ChangePhase(Phase::Rising);
      // The phase changes first, and the take-off effect plays only if there is ground to place it
      // on.
      if (driver_.Support()) visuals_->Takeoff(driver_.SupportPoint());
    }
    return;
  }
  // From here on the aim steers the body, and a non-finite point would spread into its velocity.
  if (!Finite(aimPoint_)) {
    CancelAttack();
    return;
  }
  // The target may drift 3 units beyond the maximum range, measured from where the attack began,
  // before the leap is given up.
  if ((aimPoint_ - castOrigin_).Length() > maxRange + 3) {
    Recover();
    return;
  }
  if (phase == Phase::Rising)
    StepRising(dt);
  else
    StepVolley(dt);
}

void VeduvezVessikAttack::StepRising(float dt) {
  VeduvezVonnelPerson::Support support;
  const Vec2 chest = ChestPosition();
  // Once set, the flag holds for the rest of the attack: either no support was found or the chest
  // rose more than 0.45 above its starting height.
  if (!Person()->TryFindSupport(support) || chest.y > launchY_ + 0.45f) leftGround_ = true;
  const float s = S(riseSeconds > 0 ? age_ / riseSeconds : 0.0f);
  // The sideways speed grows with the distance and is capped: 2 units away gives 4.2, while 5
  // units would give 10.5 and is held to 7.
  const float hx = Clamp((aimPoint_.x - chest.x) * 2.1f, -7.0f, 7.0f);
  // From a fast forward-upward launch easing to a slow climb that closes on the target.
  const Vec2 desired{facing_ * 4.5f + s * (hx - facing_ * 4.5f), 12.5f - 11.1f * s};
  // The change per step is limited to 105 units per second squared, or 2.1 in a step of 0.02
  // seconds.
  const Vec2 velocity = MoveTowards(ChestVelocity(), desired, 105 * dt);
  // When this returns true the phase is already Recovering, so the step must stop without driving
  // the pose.
  if (SweepBody(velocity * dt)) return;
  DrivePose(velocity, dt);
  if (age_ >= riseSeconds) {
    // A jump that never left the ground skips the volley, whose cuts demand leftGround_ as well.
    if (leftGround_)
      ChangePhase(Phase::Volley);
    else
      Recover();
  }
}

void VeduvezVessikAttack::StepVolley(float dt) {
  const Vec2 chest = ChestPosition();
  // The fighter hovers above the target and slightly short of it: for a target at (10, 0) and
  // facing 1, at (9.35, 2.25).
  const Vec2 hover = aimPoint_ + Vec2(0, 2.25f) - Vec2(facing_ * 0.65f, 0);
  const Vec2 desired{Clamp((hover.x - chest.x) * 2.8f, -4.5f, 4.5f), Clamp((hover.y - chest.y) * 3.2f, -3.5f, 3.5f)};
  const Vec2 velocity = MoveTowards(ChestVelocity(), desired, 65 * dt);
  if (SweepBody(velocity * dt)) return;
  DrivePose(velocity, dt);
  const float times[3] = {0.12f, 0.43f, 0.76f};
  // released_ keeps the cuts in order and fires each at most once; a late step can launch two,
  // because LaunchCut raises it inside the loop. The phase is tested again on each pass since
  // LaunchCut may fall back to Recover.
  for (int i = 0; i < 3 && CurrentPhase() == Phase::Volley; ++i)
    if (released_ == i && age_ >= times[i]) LaunchCut(i);
  cuts_.Advance(dt);
  if (CurrentPhase() == Phase::Volley && age_ >= 1.02f) BeginDive();
}

void VeduvezVessikAttack::StepDiving(float dt) {
  const Vec2 tip = BladeTip(false);
  // The blade is tested before the body. In the other order, SweepBody could meet the target first
  // and end the dive with a mere obstacle blow.
  if (previousTipValid_ && SweepDive(previousTip_, tip)) return;
  previousTip_ = tip;
  previousTipValid_ = true;
  const Vec2 velocity = MoveTowards(ChestVelocity(), diveDirection_ * diveSpeed, 155 * dt);
  if (SweepBody(velocity * dt)) return;
  DrivePose(velocity, dt);
  cuts_.Advance(dt);
  // Ends a dive that has met nothing.
  if (age_ >= 0.72f) Recover();
}

void VeduvezVessikAttack::StepRecovering(float dt) {
  cuts_.Advance(dt);
  // The sideways speed kept from Recover dies away quickly, to about 14% after a quarter of a
  // second, while the vertical speed is left as it is.
  DrivePose({recoveryTravel_.x * std::exp(-8 * age_), ChestVelocity().y}, dt);
  VeduvezVonnelPerson::Support support;
  if (!landed_ && age_ > 0.1f && Person()->TryFindSupport(support)) {
    landed_ = true;
    visuals_->Land(support.Point);
    if (VeduvezObjectWorld* world = World())
      if (VeduvezBlastFeedback* feedback = world->BlastFeedback()) feedback->Signal(support.Point);
  }
  // A fighter that finds no ground stops waiting after 1.45 seconds. In both cases cuts still in
  // flight hold back Finish, since this step is what moves them.
  if (age_ >= (landed_ ? RecoverySeconds : 1.45f) && !cuts_.AnyActive()) Finish();
}

void VeduvezVessikAttack::BeginDive() {
  const VeduvezBody* target = Target();
  if (!TargetValid(target) || !PrimaryPosition(*target, aimPoint_)) {
    Recover();
    return;
  }
  const Vec2 tip = BladeTip(false);
  const Vec2 to = aimPoint_ - tip;
  // The direction is fixed here and the dive does not home in afterwards. An aim point practically
  // on the tip gives no direction, so the dive goes straight down.
  diveDirection_ = to.Length() > 0.01f ? to.Normalized() : Vec2(0, -1);
  diveCommitted_ = true;
  // Measured before the phase changes, so the first dive step also sweeps the turn and the change
  // of blade length, not just the movement.
  previousTip_ = tip;
  previousTipValid_ = true;
  ChangePhase(Phase::Diving);
  visuals_->BeginDive(Palm(true), diveDirection_);
  if (VeduvezObjectWorld* world = World())
    if (VeduvezBlastFeedback* feedback = world->BlastFeedback()) feedback->Signal(ChestPosition());
}

// ---- meeting the world ----

bool VeduvezVessikAttack::SweepBody(Vec2 delta) {
  const bool settling = CurrentPhase() == Phase::Rising && age_ < 0.18f && LaunchSupport();
  engine::RaycastHit hit;
  Vec2 from;
  // The template's sweep returns true for a clear path; this one returns true when blocked, after
  // it has already started the recovery.
  if (VeduvezAttackTemplate::SweepBody(delta, 0.035f, settling, &hit, &from)) return false;
  if (hit.collider) {
    const Vec2 unit = delta.Normalized();
    // At fraction 0 the sweep began in contact, so the nearest point on the collider serves as the
    // place of impact.
    const Vec2 point = hit.fraction > 0 ? hit.point : hit.collider->ClosestPoint(from);
    StrikeObstacle(*hit.collider, point, unit, obstacleDamage * 0.45f);
    visuals_->Impact(point, unit, false);
  }
  Recover();
  return true;
}

bool VeduvezVessikAttack::SweepDive(Vec2 from, Vec2 to) {
  const Vec2 d = to - from;
  const float length = d.Length();
  // A tip that has hardly moved gives no direction of its own, so the cast uses the dive's.
  const Vec2 unit = length > 1e-4f ? d / length : diveDirection_;
  const int n = engine::Physics::CircleCast(from, 0.34f, unit, length + 0.035f, Filter(), hits_);
  // A full buffer may have left hits out, so the nearest cannot be known; the dive ends without
  // striking anything.
  if (n >= static_cast<int>(hits_.size())) {
    Recover();
    return true;
  }
  const engine::RaycastHit* nearest = nullptr;
  for (int k = 0; k < n; ++k) {
    const engine::RaycastHit& hit = hits_[static_cast<size_t>(k)];
    if (!hit.collider || Ignore(hit.collider)) continue;
    if (!nearest || hit.distance < nearest->distance) nearest = &hit;
  }
  if (!nearest) return false;
  engine::Collider& collider = *nearest->collider;
  const Vec2 point = nearest->fraction > 0 ? nearest->point : collider.ClosestPoint(from);
  const VeduvezPart* part = collider.ComponentAbove<VeduvezPart>();
  VeduvezBody* body = part ? part->Owner.Get() : nullptr;
  VeduvezCharacterVitals* vitals = body ? body->Vitals() : nullptr;
  const int piece = part ? part->CharacterPartIndex : -1;
  // Only a living person's part that is still joined to the body is wounded; a severed limb takes
  // the obstacle branch.
  if (body && body->Person() && vitals && piece >= 0 && !body->Person()->IsDead() && vitals->IsLinkedToBody(piece)) {
    VeduvezInjurySpec spec(VeduvezInjuryKind::Puncture, diveDamage, point, diveDirection_, 1);
    spec.SpecialAttack = true;
    spec.Faction = Faction();
    // Injure may destroy the body or replace its vitals, so both are held by reference and
    // compared afterwards. Stagger and push follow only if the wound took effect and the body
    // still has the same vitals.
    const engine::Ref<VeduvezBody> struck(body);
    const engine::Ref<VeduvezCharacterVitals> before(vitals);
    const VeduvezInjuryOutcome outcome = vitals->Injure(piece, spec);
    if (outcome.Changed && outcome.Absorbed > 0 && struck.Get() && before.Get() && struck.Get()->Vitals() == before.Get()) {
      if (VeduvezVonnelPerson* person = struck.Get()->Person()) person->ApplyStagger(0.72f);
      PushPerson(*struck.Get(), diveDirection_ * knockbackSpeed + Vec2(0, 2.2f));
    }
  } else {
    StrikeObstacle(collider, point, diveDirection_, obstacleDamage * 1.25f);  // a dead body is an obstacle too
  }
  visuals_->Impact(point, diveDirection_, true);
  if (VeduvezObjectWorld* world = World())
    if (VeduvezBlastFeedback* feedback = world->BlastFeedback()) feedback->Burst(point, 1.35f);
  Recover();
  return true;
}

void VeduvezVessikAttack::StrikeObstacle(engine::Collider& collider, Vec2 point, Vec2 direction, float damage) {
  const VeduvezPart* part = collider.ComponentAbove<VeduvezPart>();
  VeduvezBody* receiver = part ? part->Owner.Get() : nullptr;
  // The damage spares the fighter and its friends, but the push below applies to whatever free
  // body was hit.
  if (receiver && receiver != OwnerBody() && !Rules().Friendly(Faction(), receiver))
    DamageObstacle(*receiver, point, direction, damage, Faction(), 0.12f, 0.45f);
  engine::RigidBody* rb = collider.AttachedRigidBody();
  // The impulse grows with mass only up to 6: a mass of 2 gets 12 and gains speed 6, while a mass
  // of 12 gets 36 and gains 3.
  if (Free(rb)) rb->AddForceAtPosition(direction * (6 * std::min(rb->Mass(), 6.0f)), point, engine::ForceMode::Impulse);
}

// ---- the cuts ----

void VeduvezVessikAttack::LaunchCut(int index) {
  if (!TargetValid(Target()) || !leftGround_) {
    Recover();
    return;
  }
  const Vec2 tip = BladeTip(false);
  // Keeps at least 0.2 of forward reach, so a cut never flies backwards. With facing 1, the tip at
  // (5, 3) and the aim at (4, 1), the direction is (0.2, -2) before normalising, almost straight
  // down.
  const float a = std::max((aimPoint_.x - tip.x) * facing_, 0.2f);
  Vec2 direction{facing_ * a, aimPoint_.y - tip.y};
  direction = direction.SqrLength() > 1e-4f ? direction.Normalized() : Vec2(facing_, 0);
  const float damage = index == 0 ? firstDamage : index == 1 ? secondDamage : thirdDamage;
  cuts_.Launch(index, ChestPosition(), direction, damage, maxRange);
  released_ = index + 1;
  // The spear is held along the cut for a moment.
  bladeCommitDirection_ = direction;
  // Shorter than the gaps of 0.31 and 0.33 seconds between cuts, so the blade returns to its swing
  // before the next one.
  bladeCommitUntil_ = Now() + 0.17f;
  visuals_->ReleaseSlash(index, Palm(true), BladeTip(true), direction, facing_);
  cuts_.Sweep(index, tip);  // the first movement carries the cut from the chest through the tip
}

void VeduvezVessikAttack::CutObstacle(int index, engine::Collider& collider, Vec2 point) {
  StrikeObstacle(collider, point, cuts_[index].Direction, obstacleDamage);
}
void VeduvezVessikAttack::CutImpact(int index, Vec2 point, Vec2 direction) {
  // The third cut asks for the same stronger impact as the dive.
  visuals_->Impact(point, direction, index == 2);
}
void VeduvezVessikAttack::CutShown(int index, Vec2 point, Vec2 direction) { visuals_->ShowCut(index, point, direction); }
void VeduvezVessikAttack::CutEnded(int index) { visuals_->HideCut(index); }

// ---- after the frame ----

void VeduvezVessikAttack::LateUpdate() {
  if (!visuals_) return;
  // Catches a fighter that became unable to act since the last physics step, before its weapon is
  // drawn again.
  if (IsBusy() && !CanAct()) CancelAttack();
  const float dt = engine::Time::deltaTime();
  if (IsBusy()) {
    const Phase phase = CurrentPhase();
    visuals_->ShowWeapon(Palm(true), BladeTip(true), phase == Phase::Diving ? 1.0f : 0.72f);
    visuals_->ShowBodyMotion(phase == Phase::Rising || phase == Phase::Volley || phase == Phase::Diving, dt);
    if (phase == Phase::Volley) {
      const engine::RigidBody* chest = Chest();
      visuals_->ShowAerial(chest ? chest->Owner().Position().xy() : ChestPosition(), engine::mathf::Clamp01(3 * age_),
                           facing_);
    } else {
      visuals_->HideAerial();
    }
  }
  // Runs when the attack is idle too, so that effects left behind can play out.
  visuals_->Tick(dt);
}
