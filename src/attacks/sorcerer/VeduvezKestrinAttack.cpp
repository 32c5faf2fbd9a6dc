// The homing punch's phases: the charge on the ground, the launch and rise,
// the homing flight with its stall watch and time limit, the strike and its
// one punch, the follow-through, the fall, the landing and the recovery; the
// sweep of the whole body before each driven step; and the effect feed after
// every frame.
#include "attacks/sorcerer/VeduvezKestrinAttack.h"

#include <algorithm>
#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/VeduvezAttackMath.h"
#include "attacks/sorcerer/VeduvezKestrinVisuals.h"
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

using engine::Vec2;
using attack_math::Finite;
using attack_math::MoveTowards;
using engine::mathf::Clamp;
using engine::mathf::Clamp01;

namespace {
// The threshold is a squared length: 0.001 rejects vectors shorter than about 0.032, and 1e-6
// those shorter than 0.001. The fallback keeps a zero vector from being divided by its own length.
Vec2 UnitOr(Vec2 v, Vec2 fallback, float minSquared) {
  return v.SqrLength() > minSquared ? v / v.Length() : fallback;
}
}  // namespace

VeduvezKestrinAttack::VeduvezKestrinAttack() = default;
VeduvezKestrinAttack::~VeduvezKestrinAttack() = default;

void VeduvezKestrinAttack::Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout) {
  Variant v;
  v.EveryLayoutPiece = true;
  v.ArmPieces = Pieces({5, 6});
  v.FailureText = "特殊攻击 · 需站稳并选择存活的敌方人物";
  v.Ground = GroundAt::AfterTarget;
  v.SaveModes = true;
  v.Brakes = true;
  v.BrakeSpeed = 5;
  v.BrakeSpin = 0.25f;
  v.BrakeSkippedWhileHeld = true;
  v.CancelClears = CancelVisuals::WhenBusy;
  v.CancelCooldown = 0.8f;
  // The layout pointer is moved into the template call further down, so code added after that call
  // must not read the parameter.
  VeduvezPoseDriver::Tuning tuning{{0.11f, 0.065f, 0.085f, 0.085f, 0.085f, 0.055f, 0.045f}, 0.085f, 780, 20, 10, 150,
                                   480, 130};
  tuning.AngularFrequency = 22;
  VeduvezPoseDriver::Planting planting{0, 0, 0, 0, 0, false};
  planting.MaxDrop = 0.3f;
  planting.MaxRaise = 0.6f;
  InitializeTemplate(owner, std::move(layout), v, tuning, planting);
  visuals_ = std::make_unique<VeduvezKestrinVisuals>(owner, effectScale);
  PaintArtAhead(VeduvezKestrinVisuals::ArtPieces());
}

std::string VeduvezKestrinAttack::Status() const {
  switch (CurrentPhase()) {
    case Phase::Charging: return "压低重心";
    case Phase::Rising: return "跃空";
    case Phase::Flying: return "飞行追击";
    case Phase::Striking: return "贯击";
    case Phase::FollowThrough: return "贯击收势";
    case Phase::Falling: return "下落";
    // Recovering has no case of its own and shares this text with any phase not listed above.
    default: return "落地收招";
  }
}

void VeduvezKestrinAttack::ClearVisuals() {
  if (visuals_) visuals_->Clear();
}
void VeduvezKestrinAttack::ReleaseVisuals() {
  if (visuals_) visuals_->Release();
}

// ---- points ----

Vec2 VeduvezKestrinAttack::PunchPoint(bool rendered) const {
  // Without a layout the hand offset is unknown, so the chest stands in and distance maths and
  // effects still get a usable point.
  if (!layout_) return ChestPosition();
  return PiecePoint(Hand, layout_->HandLocal(Hand), rendered);
}

// Static ground has no rigid body and gives zero. On a moving support the charge and the recovery
// add this velocity to the pose drive, so the fighter is carried along instead of being left
// behind.
Vec2 VeduvezKestrinAttack::SupportVelocity() const {
  const VeduvezBody* owner = OwnerBody();
  const engine::Collider* support = driver_.Support();
  if (!owner || !support || !support->Enabled() || !support->AttachedRigidBody()) return {};
  return driver_.ChargeVelocity(*owner, true);
}

// The output counts only when this returns true, since a non-finite position may already have been
// written to it. Callers therefore read into a local and copy it to aimPoint_ on success, which
// keeps the last good aim intact.
bool VeduvezKestrinAttack::TargetPoint(Vec2& point) const {
  const VeduvezBody* target = Target();
  return target && PrimaryPosition(*target, point) && Finite(point);
}

Vec2 VeduvezKestrinAttack::DrawnChest() const {
  const VeduvezBody* owner = OwnerBody();
  const VeduvezPart* primary = owner ? owner->Primary() : nullptr;
  return primary ? primary->OwnerPtr()->Position().xy() : ChestPosition();
}

// ---- start and end ----

void VeduvezKestrinAttack::OnStart() {
  hitResolved_ = false;
  blockedSeconds_ = 0;
  flightLimit_ = 0;
  // The effects already need a direction before the flight picks one: a rise that meets an
  // obstacle passes this value to Impact.
  flightDirection_ = {facing_, 0};
  EnterPhase(Phase::Charging);
  if (visuals_) visuals_->BeginCharge();
}

void VeduvezKestrinAttack::OnFinish() {
  hitResolved_ = false;
  if (visuals_) visuals_->HideControl();
}

// ---- the phase step ----

void VeduvezKestrinAttack::FixedUpdate() {
  if (!IsBusy()) return;
  if (!CanAct()) {
    CancelAttack();
    return;
  }
  const float dt = engine::Time::fixedDeltaTime();
  Advance(dt);
  // The phase is read once, so a phase entered during this step gets its own handling from the
  // next step on. Launch, for instance, ends a charge step, and StepRise first runs one step
  // later.
  const Phase phase = CurrentPhase();
  switch (phase) {
    case Phase::Charging:
      StepCharge(dt);
      return;
    case Phase::Rising:
    case Phase::Flying:
    case Phase::Striking: {
      // A target that stops being valid ends the leap in a normal fall, while one whose position
      // can't be read cancels the whole attack. Neither test applies after the punch, because
      // LandPunch clears the target itself.
      if (!TargetValid(Target())) {
        BrakeBody();
        BeginFall();
        return;
      }
      Vec2 aim;
      if (!TargetPoint(aim)) {
        CancelAttack();
        return;
      }
      aimPoint_ = aim;
      if (phase == Phase::Rising)
        StepRise(dt);
      else
        TickFlight(dt);
      return;
    }
    case Phase::FollowThrough:
    case Phase::Falling: {
      Vec2 v = ChestVelocity();
      // Only sideways speed is bled off; the vertical part passes through unchanged. With a 0.02 s
      // step a fall sheds 0.6 units per second each step and the follow-through 0.36, stopping at
      // zero without reversing.
      v.x = engine::mathf::MoveTowards(v.x, 0, (phase == Phase::Falling ? 30.0f : 18.0f) * dt);
      DrivePose(dt, v);
      if (phase == Phase::FollowThrough) {
        if (age_ >= FollowThroughSeconds) BeginFall();
        return;
      }
      TestLanding();
      // TestLanding may just have entered Recovering, so the phase is read afresh here. The limit
      // ends an attack whose fall finds no ground within 1.5 seconds, even in mid-air.
      if (CurrentPhase() == Phase::Falling && age_ > 1.5f) Finish();
      return;
    }
    case Phase::Recovering: {
      engine::Collider* collider = nullptr;
      Vec2 point;
      // Only the yes or no matters here; the two outputs are unused. If the footing goes during
      // recovery, BeginFall clears landed_, so the fighter can land a second time.
      if (!FindSupport(collider, point)) {
        BeginFall();
        return;
      }
      DrivePose(dt, SupportVelocity());
      if (age_ >= LandSeconds) Finish();
      return;
    }
    default:
      return;
  }
}

// Footing and target are checked again on every charge step, and losing either cancels the attack
// instead of starting a fall. The aim is refreshed before Launch, which computes the leap from it.
void VeduvezKestrinAttack::StepCharge(float dt) {
  if (!TakeGround()) {
    CancelAttack();
    return;
  }
  Vec2 aim;
  if (!TargetValid(Target()) || !TargetPoint(aim)) {
    CancelAttack();
    return;
  }
  aimPoint_ = aim;
  DrivePose(dt, SupportVelocity());
  if (age_ >= ChargeSeconds) Launch();
}

void VeduvezKestrinAttack::Launch() {
  const engine::RigidBody* chest = Chest();
  if (!chest) return;
  takeoffY_ = chest->Position().y;
  // Downward gravity becomes a positive number. The floor of 0.1 keeps the square root below real
  // and above zero for a chest with no gravity or reversed gravity.
  const float g = std::max(chest->GravityScale() * -engine::Physics::Gravity().y, 0.1f);
  // Sideways speed is 2.5 times the gap, so a target 1 unit away gives 2.5, and the default cap of
  // 5.2 applies beyond 2.08 units. The upward speed is what reaches leapHeight under g: with g at
  // 9.81 and a height of 4.2 it is about 9.1.
  const Vec2 launch{Clamp(2.5f * (aimPoint_.x - chest->Position().x), -leapSpeed, leapSpeed),
                    std::sqrt(2 * g * leapHeight)};
  // Every attached piece leaves with exactly the launch velocity.
  if (Finite(launch))
    for (int i = 0; i < PieceCount(); ++i)
      if (Attached(i)) {
        engine::RigidBody* rb = PieceBody(i);
        // Using the difference cancels whatever speed the piece already had. A piece of mass 2
        // moving at (1, 0) needs an impulse of (4, 18) to leave at (3, 9).
        rb->AddForce((launch - rb->Velocity()) * rb->Mass(), engine::ForceMode::Impulse);
      }
  EnterPhase(Phase::Rising);
  driver_.ClearSupport();
  if (visuals_) visuals_->Leap(launchPoint_, facing_);
}

void VeduvezKestrinAttack::StepRise(float dt) {
  const Vec2 chest = ChestPosition();
  const Vec2 v{Clamp(2 * (aimPoint_.x - chest.x), -leapSpeed, leapSpeed), ChestVelocity().y};
  // When the way is blocked, PathClear has already switched to Falling. Returning at once keeps
  // the age test below from starting a flight out of that fall.
  if (!PathClear(v * dt)) return;
  // No gravity share: the body follows its launch arc.
  DrivePose(dt, v);
  // Flight needs both the time and 0.6 units of height above the take-off. A fighter held lower
  // has from 0.42 until 0.85 seconds to get there, then falls.
  if (age_ >= RiseSeconds && ChestPosition().y > takeoffY_ + 0.6f)
    BeginFlight();
  else if (age_ >= 0.85f)
    BeginFall();
}

void VeduvezKestrinAttack::BeginFlight() {
  EnterPhase(Phase::Flying);
  blockedSeconds_ = 0;
  const Vec2 fist = PunchPoint(false);
  flightDirection_ = UnitOr(aimPoint_ - fist, {facing_, 0}, 0.001f);
  // The stall watch measures movement from this point, so it has to start at the present chest and
  // not at one left from an earlier flight.
  previousChest_ = ChestPosition();
  // A dragged target could otherwise keep the fighter flying for ever: the flight may last as long as the
  // straight way to the aim takes at top speed, plus the stall watch's grace and window.
  flightLimit_ = (aimPoint_ - fist).Length() / std::max(flightSpeed, 1.0f) + StallGrace + StallSeconds;
}

// Serves both Flying and Striking, in a fixed order: steer, watch for a stall, test the punch,
// give up a spent strike, then drive. Every early return follows a phase change, so the pose is
// not driven with a velocity from the phase just left.
void VeduvezKestrinAttack::TickFlight(float dt) {
  const Vec2 fist = PunchPoint(false);
  const Vec2 toAim = aimPoint_ - fist;
  const float d = toAim.Length();
  const bool flying = CurrentPhase() == Phase::Flying;
  if (flying) {
    const float h = effect_math::AngleOf(flightDirection_), w = effect_math::AngleOf(toAim);
    const float delta = VeduvezPoseDriver::Delta(h, w), c = turnDegreesPerSecond * dt;
    // The turn per step is capped: at 220 degrees per second and a 0.02 s step it is 4.4 degrees.
    // A target 10 degrees off takes two such turns, then the heading snaps to it over the last
    // 1.2, which avoids swinging past.
    const float heading = std::fabs(delta) < c ? w : h + std::copysign(c, delta);
    flightDirection_ = Vec2(1, 0).Rotated(heading);
    if (d <= 3) BeginStrike();
  }
  // Read after the steering, because BeginStrike may just have run. On that one step both flags
  // are true, and the flight's time limit is skipped.
  const bool striking = CurrentPhase() == Phase::Striking;
  if (flying) {
    const Vec2 chest = ChestPosition();
    // With a 0.02 s step this means slower than 1.25 units per second. The grace leaves time to
    // pick up speed, and a single step of real progress resets the count, so only an unbroken
    // stall ends the flight.
    if ((chest - previousChest_).Length() < 0.025f && age_ > StallGrace)
      blockedSeconds_ += dt;
    else
      blockedSeconds_ = 0;
    if (blockedSeconds_ > StallSeconds || (!striking && age_ >= flightLimit_)) {
      StopAtObstacle(fist);
      return;
    }
  }
  // The first 0.12 seconds strike nothing, yet previousFist_ keeps moving with the fist. The first
  // cast therefore covers one step of travel, not the whole path since the strike began. It runs
  // ahead of the time-out below, so a hit on the last step still counts.
  if (striking && age_ >= 0.12f && ResolveImpact(previousFist_, fist)) return;
  previousFist_ = fist;
  previousChest_ = ChestPosition();
  if (striking && age_ >= StrikeSeconds) {
    // The punch found nothing.
    if (visuals_) visuals_->Impact(fist, flightDirection_, false);
    BeginFall();
    return;
  }
  float s;
  if (striking) {
    // The ratio is 0 up to age 0.06, one half at 0.13 and 1 from 0.20 on, so the punch starts
    // slowly and then drives forward.
    const float e = VeduvezPoseDriver::Ease(0, 1, Clamp01((age_ - 0.06f) / 0.14f));
    s = 3 + 7 * e;
  } else {
    // A braking curve that brings the body down to speed 10 at the strike distance of 3. At 9
    // units it allows sqrt(150 * 6 + 100), about 31.6; from about 12 units the default cap of 38
    // takes over. Inside 3 units the inner maximum keeps the root from going negative.
    s = std::min(std::max(flightSpeed, 1.0f), std::sqrt(150 * std::max(d - 3, 0.0f) + 100));
  }
  const Vec2 v = MoveTowards(ChestVelocity(), flightDirection_ * s, 110 * dt);
  if (PathClear(v * dt)) DrivePose(dt, v);
}

void VeduvezKestrinAttack::BeginStrike() {
  EnterPhase(Phase::Striking);
  const Vec2 fist = PunchPoint(false);
  previousFist_ = fist;
  // The strike points straight at the aim, free of the turn limit, and is not steered again
  // afterwards. If the fist is already on the aim, the flight's heading stays.
  if ((aimPoint_ - fist).SqrLength() > 0.001f) flightDirection_ = (aimPoint_ - fist) / (aimPoint_ - fist).Length();
  if (visuals_) visuals_->BeginStrike(PunchPoint(true), flightDirection_);
}

// ---- meeting the world ----

bool VeduvezKestrinAttack::PathClear(Vec2 delta) {
  // People never stop the body (the punch deals with them); a full buffer stops it at the fist.
  engine::RaycastHit blocking;
  // A false result means the obstacle has already been handled and the body is falling, so callers
  // must not drive the pose in that step.
  if (SweepBody(delta, 0.04f, CurrentPhase() == Phase::Rising, &blocking)) return true;
  StopAtObstacle(blocking.collider ? blocking.point : PunchPoint(false));
  return false;
}

bool VeduvezKestrinAttack::ResolveImpact(Vec2 from, Vec2 to) {
  // The return value tells whether the strike is over, not whether somebody was hurt. The flag
  // allows one landed punch per attack.
  if (hitResolved_) return false;
  const Vec2 path = to - from;
  const Vec2 direction = UnitOr(path, flightDirection_, 1e-6f);
  // A fist that has not moved casts over zero length, which tests the place where it stands.
  const float length = path.SqrLength() > 1e-6f ? path.Length() : 0.0f;
  const int capacity = static_cast<int>(hits_.size());
  const int n = engine::Physics::CircleCast(from, HitRadius, direction, length, Filter(), hits_);
  // A full buffer may have dropped the nearest hit, so the punch stops without hurting anyone
  // instead of picking from an incomplete list.
  if (n >= capacity) {
    StopAtObstacle(from);
    return true;
  }
  const engine::RaycastHit* nearest = nullptr;
  for (int h = 0; h < n; ++h) {
    const engine::RaycastHit& hit = hits_[static_cast<size_t>(h)];
    if (Ignore(hit.collider)) continue;
    if (!nearest || hit.distance < nearest->distance) nearest = &hit;
  }
  if (!nearest) return false;
  engine::Collider* collider = nearest->collider;
  // A cast that starts in overlap has no useful surface point, so the collider's point closest to
  // the fist is used.
  const Vec2 contact = nearest->fraction <= 0 ? collider->ClosestPoint(to) : nearest->point;
  const VeduvezPart* part = collider->ComponentAbove<VeduvezPart>();
  VeduvezBody* body = BodyOf(collider);
  const VeduvezCharacterVitals* vitals = body ? body->Vitals() : nullptr;
  if (body && vitals && TargetValid(body) && part->CharacterPartIndex >= 0 &&
      vitals->IsLinkedToBody(part->CharacterPartIndex))
    return LandPunch(*body, part->CharacterPartIndex, contact, to);
  // Ground, walls, props, vehicles, the dead and the seated stop the punch unharmed.
  StopAtObstacle(contact);
  return true;
}

bool VeduvezKestrinAttack::LandPunch(VeduvezBody& body, int partIndex, Vec2 contact, Vec2 to) {
  // Nothing solid may stand between the chest and the struck piece.
  const Vec2 chest = ChestPosition();
  const Vec2 sight = contact - chest;
  const float distance = sight.Length();
  // A contact at the chest itself has no direction to cast along and nothing in between, so the
  // sight test is skipped.
  if (distance > 1e-5f) {
    const int capacity = static_cast<int>(hits_.size());
    const int n = engine::Physics::Raycast(chest, sight / distance, distance, Filter(), hits_);
    if (n >= capacity) {
      StopAtObstacle(to);
      return true;
    }
    for (int h = 0; h < n; ++h) {
      const engine::RaycastHit& hit = hits_[static_cast<size_t>(h)];
      if (Ignore(hit.collider)) continue;
      // Another limb of the struck person may lie in front of the contact and does not shield it.
      if (BodyOf(hit.collider) == &body) continue;
      StopAtObstacle(hit.point);
      return true;
    }
  }
  hitResolved_ = true;
  // The injury may remove the body or its vitals. Past the Injure call only these references may
  // be asked whether they still exist; the raw pointer and the parameter must not be used.
  const engine::Ref<VeduvezBody> struck(&body);
  VeduvezCharacterVitals* vitals = body.Vitals();
  const engine::Ref<VeduvezCharacterVitals> vitalsRef(vitals);
  VeduvezInjurySpec spec(VeduvezInjuryKind::Blunt, hitDamage, contact, flightDirection_, 1);
  spec.Faction = Faction();
  spec.SpecialAttack = true;
  const VeduvezInjuryOutcome outcome = vitals->Injure(partIndex, spec);
  VeduvezBody* still = struck.Get();
  // Stagger and push need an injury that really took effect on a body that still has the same
  // vitals. For a level punch to the right the push is (7, 2.2), which also lifts the person
  // slightly.
  if (outcome.Changed && outcome.Absorbed > 0 && still && vitalsRef.Get() && still->Vitals() == vitalsRef.Get()) {
    if (VeduvezVonnelPerson* person = still->Person()) person->ApplyStagger(hitStagger);
    PushPerson(*still, flightDirection_ * 7 + Vec2(0, 2.2f));
  }
  if (visuals_) visuals_->Impact(contact, flightDirection_, true);
  BrakeBody();
  ClearTarget();
  EnterPhase(Phase::FollowThrough);
  if (visuals_) visuals_->BeginFall();
  return true;
}

void VeduvezKestrinAttack::StopAtObstacle(Vec2 point) {
  BrakeBody();
  if (visuals_) visuals_->Impact(point, flightDirection_, false);
  BeginFall();
}

void VeduvezKestrinAttack::BeginFall() {
  // A repeated call leaves the running fall as it is, so the phase and its time limit are not
  // started over.
  if (CurrentPhase() == Phase::Falling) return;
  landed_ = false;
  driver_.ClearSupport();
  EnterPhase(Phase::Falling);
  if (visuals_) visuals_->BeginFall();
}

void VeduvezKestrinAttack::TestLanding() {
  // Upward speed or a fall that has barely begun rules out a landing, so the ground just left is
  // not taken for a new one.
  if (landed_ || ChestVelocity().y > 0.5f || age_ <= 0.12f) return;
  VeduvezVonnelPerson* person = Person();
  VeduvezVonnelPerson::Support support;
  if (!person || !person->TryFindSupport(support) || !support.Collider) return;
  float lowest = 0;
  bool any = false;
  for (int foot : {9, 12})
    if (const engine::Collider* c = PieceCollider(foot)) {
      const float bottom = c->Bounds().y;
      lowest = any ? std::min(lowest, bottom) : bottom;
      any = true;
    }
  // The lower foot decides, with 0.18 units of tolerance: over ground at height 2 a foot at 2.18
  // or below has landed. If neither foot has a collider no landing is found, and the fall's time
  // limit ends the attack.
  if (!any || lowest > support.Point.y + 0.18f) return;
  landed_ = true;
  launchPoint_ = support.Point;
  // The support must be set before the recovery starts, because its steps take their velocity from
  // it.
  driver_.SetSupport(support.Collider, support.Point);
  if (visuals_) visuals_->Land(support.Point, facing_);
  EnterPhase(Phase::Recovering);
}

// ---- the effect feed ----

void VeduvezKestrinAttack::LateUpdate() {
  if (!visuals_) return;
  // Fitness to act can change between a physics step and a drawn frame, so it is tested here too,
  // before any effect is placed on the body.
  if (IsBusy() && !CanAct()) {
    CancelAttack();
    return;
  }
  if (IsBusy()) {
    const Vec2 fist = PunchPoint(true), chest = DrawnChest();
    switch (CurrentPhase()) {
      // Doubling the age makes the effect reach full strength at 0.5 seconds, exactly when the
      // charge ends.
      case Phase::Charging: visuals_->ShowCharge(fist, launchPoint_, Clamp01(2 * age_)); break;
      case Phase::Rising: visuals_->ShowRise(chest, fist, Clamp01(age_ / RiseSeconds)); break;
      case Phase::Flying: visuals_->ShowFlight(chest, fist, flightDirection_); break;
      case Phase::Striking: visuals_->ShowStrike(fist, flightDirection_, Clamp01(age_ / StrikeSeconds)); break;
      case Phase::Falling:
      case Phase::Recovering: visuals_->ShowFall(chest); break;
      default: break;
    }
  }
  // Runs when no attack is busy as well, so effects left over from the last one can finish.
  visuals_->Tick(engine::Time::deltaTime());
}
