/*
 * Runs the attack as a phase machine stepped in FixedUpdate: TryAttack enters Stance, TakeOff
 * leads to Rising, then come Slash, Flight and Recovering, and Finish returns to Ready and starts
 * the cooldown. The field `age` restarts on entering each busy phase, and poses, blade tilts and
 * time limits all read it. The wave keeps its own state and is stepped before the phase checks, so
 * it can outlive the phases. Pieces are moved by forces and torques in the fixed step, while
 * LateUpdate draws the blades and drops an attack that can't go on.
 */
#include "attacks/pirate/VeduvezKerrowAttack.h"

#include <cmath>
#include <limits>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/VeduvezAttackMath.h"
#include "attacks/pirate/VeduvezSlashVisuals.h"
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
#include "person/VeduvezPersonSprings.h"
#include "person/VeduvezVonnelPerson.h"

using engine::Vec2;
using D = VeduvezPoseDriver;
using attack_math::Finite;
namespace mathf = engine::mathf;

// The five pose tables, facing right: the chest absolute, every other piece against its parent.
const std::array<float, 13> VeduvezKerrowAttack::ChargePose{8, -12, 6, 42, 78, 20, 92, 40, -62, 22, 28, -56, 20};
// RisingPose ends the stance blend and starts the rising one, SlashPose and FlightPose are shared
// in the same way, so editing one table shifts two phases.
const std::array<float, 13> VeduvezKerrowAttack::RisingPose{-20, 26, -15, 28, 112, -28, 96, -22, -48, 18, 48, -86, 24};
const std::array<float, 13> VeduvezKerrowAttack::SlashPose{-8, 18, -10, -46, 84, -24, 88, -30, -24, 10, 42, -78, 18};
const std::array<float, 13> VeduvezKerrowAttack::FlightPose{18, -24, 12, -54, 72, -12, 96, -26, -36, 12, 48, -82, 24};
const std::array<float, 13> VeduvezKerrowAttack::RecoverPose{8, -8, 6, -14, 28, 10, 45, 20, -30, 14, 18, -30, 14};

namespace {

constexpr Vec2 Up{0, 1};
// t is not limited here, and Rising passes values above 1 while it waits to get into position.
float Smooth(float t) { return D::Ease(0, 1, t); }

/// The stance smooths every joint slowly; in the air the arms follow fastest.
VeduvezPoseDriver::Tuning Smoothing(bool stance) {
  VeduvezPoseDriver::Tuning t{};
  const float arms = stance ? 0.12f : 0.045f, rest = stance ? 0.12f : 0.075f;
  // Entries follow piece order: 0 to 2 are the head, the chest and the piece after it, 3 to 6 the
  // arms and hands (FarArm to NearHand).
  t.UpperSmoothTimes = {rest, rest, rest, arms, arms, arms, arms};
  t.LegSmoothTime = rest;
  t.MaxJointSpeed = 900;
  return t;
}

}  // namespace

// Both are defined here and not in the header because the unique_ptr needs the full
// VeduvezSlashVisuals type to destroy it.
VeduvezKerrowAttack::VeduvezKerrowAttack() = default;
VeduvezKerrowAttack::~VeduvezKerrowAttack() = default;

void VeduvezKerrowAttack::Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> characterLayout) {
  SetOwnerBody(&owner);
  layout = std::move(characterLayout);
  driver.Initialize(layout, Smoothing(true), {});
  // Must agree with the tuning just given to the driver, because SetSmoothing does nothing when
  // the flag already matches.
  stanceSmoothing = true;
  filter = engine::QueryFilter::Solid();
  if (layout && !layout->Pieces.empty()) {
    const float ppu = static_cast<float>(layout->PixelsPerUnit);
    const auto& head = layout->Pieces[Head].Rect;
    // Turns a pixel point counted from the picture's corner into units from its centre. A head of
    // 80 by 60 pixels at 100 per unit gives (0.46, 0.12) - (0.4, 0.3) = (0.06, -0.18).
    mouthLocal = Vec2(46, 12) / ppu - Vec2(static_cast<float>(head.width), static_cast<float>(head.height)) / (2 * ppu);
  }
  engine::SpriteRenderer* chest = nullptr;
  if (owner.Parts()->size() > ChestPiece)
    if (const VeduvezPart* part = (*owner.Parts())[ChestPiece].Get()) chest = part->Renderer.Get();
  visuals = std::make_unique<VeduvezSlashVisuals>(chest);
  PaintArtAhead(VeduvezSlashVisuals::ArtPieces());
}

// A stopped clock refuses the attack too, and the fighter must have something to stand on, since
// the stance is held against that support.
bool VeduvezKerrowAttack::CanStart() const {
  if (IsBusy() || CooldownRemaining() > 0 || !(engine::Time::timeScale() > 0) || !CanAct()) return false;
  VeduvezVonnelPerson::Support support;
  return Person()->TryFindSupport(support);
}

std::string VeduvezKerrowAttack::Status() const {
  switch (phase) {
    case Phase::Stance: return "拔刀聚势";
    case Phase::Rising: return "跃空接近";
    case Phase::Slash: return "空中三刀斩";
    case Phase::Flight: return "波刃推进";
    case Phase::Recovering: return "落地收招";
    default: return "斩击推进";
  }
}

bool VeduvezKerrowAttack::BattleCapable() const {
  if (!VeduvezCharacterAttackBase::BattleCapable()) return false;
  for (int i : {Head, ChestPiece, FarArm, FarHand, NearArm, NearHand})
    if (!Attached(i)) return false;
  return true;
}

// Reports no distance limit; the approach is bounded by time instead, as Rising gives up after
// ApproachSeconds.
float VeduvezKerrowAttack::BattleRange() const { return std::numeric_limits<float>::infinity(); }

Vec2 VeduvezKerrowAttack::PartPoint(int index, Vec2 local) const { return PiecePoint(index, local, false); }

Vec2 VeduvezKerrowAttack::TargetRoot() const {
  const VeduvezBody* t = target.Get();
  const engine::RigidBody* rb = t ? VeduvezPart::RigidBodyOf(*t) : nullptr;
  // A missing target or body gives NaN, which fails the Finite test in FixedUpdate and cancels,
  // where a zero would pass for a real point.
  return rb ? rb->Position() : Vec2{std::numeric_limits<float>::quiet_NaN(), 0};
}

Vec2 VeduvezKerrowAttack::ApproachPoint() const {
  // For a target at (10, 3) and facing 1 this is (8.5, 5); for facing -1 it is (11.5, 5).
  return {aimPoint.x - facing * std::max(attackSpacing, 0.5f), aimPoint.y + 2};
}

bool VeduvezKerrowAttack::InAttackPosition() const {
  const Vec2 root = ChestPosition();
  // Within 1.2 units of the approach point (1.44 is the square) and still at least 0.2 short of
  // the target. At a spacing of 1.5 the circle alone keeps 0.3 clear, so the second test matters
  // only for spacings below 1.4.
  return (root - ApproachPoint()).SqrLength() <= 1.44f && (aimPoint.x - root.x) * facing >= 0.2f;
}

Vec2 VeduvezKerrowAttack::BladeTip(Vec2 grip, float tilt, float lengthScale) const {
  // The sign of facing mirrors the lean: a tilt of 90 lays the blade flat, pointing right for
  // facing 1 and left for -1.
  return grip + Up.Rotated(-facing * tilt) * (BladeLength * lengthScale);
}

// x is the near blade, y the far one. Stance draws the near blade back from 30 to -34, where
// Rising picks it up; Slash sweeps it from -34 forward to 80, the value the remaining phases
// return.
Vec2 VeduvezKerrowAttack::BladeTilts() const {
  switch (phase) {
    case Phase::Stance: {
      const float s = Smooth(age / std::max(chargeSeconds, 0.1f));
      return {30 - 64 * s, 18 - 70 * s};
    }
    case Phase::Rising: {
      const float s = Smooth(age / std::max(riseDuration, 0.1f));
      return {-34 + 52 * s, -52 + 40 * s};
    }
    case Phase::Slash: {
      const float s = Smooth(age / SlashSeconds);
      return {-34 + 114 * s, -52 + 116 * s};
    }
    default: return {80, 64};
  }
}

bool VeduvezKerrowAttack::TryAttack(VeduvezBody& candidate) {
  if (!CanStart()) return false;
  faction = OwnerFaction();
  if (!ValidTarget(&candidate, faction)) return false;
  const Vec2 offset = VeduvezPart::RigidBodyOf(candidate)->Position() - ChestPosition();
  if (!Finite(offset)) return false;
  // The last step that may refuse. A wave from the previous attack is ended only after it, so a
  // refused attack leaves that wave flying.
  if (!FaceAndSettle(offset)) return false;
  // A new attack takes the place of a wave still in flight.
  if (waveActive) EndWave(waveCenter, false);
  VeduvezVonnelPerson* person = Person();
  target = engine::Ref<VeduvezBody>(&candidate);
  aimPoint = VeduvezPart::RigidBodyOf(candidate)->Position();
  // Read after FaceAndSettle and then kept for the whole attack, so poses, approach side and
  // blades all mirror the same way.
  facing = person->FacingSign();
  flightAge = remainingDamage = waveTravel = waveHeight = age = 0;
  waveActive = landed = false;
  // Paired with RestoreCollisionModes in Finish, so each way out of a busy phase has to end there.
  SaveCollisionModes();
  driver.Begin(*OwnerBody(), facing, nullptr, {});
  struck.clear();
  phase = Phase::Stance;
  return true;
}

void VeduvezKerrowAttack::SetSmoothing(bool stance) {
  if (stance == stanceSmoothing) return;
  stanceSmoothing = stance;
  driver.SetTuning(Smoothing(stance));
}

float VeduvezKerrowAttack::PhaseTarget(int i) const {
  if (i < 0 || i >= 13) return 0;
  const size_t k = static_cast<size_t>(i);
  switch (phase) {
    case Phase::Stance: return D::Blend(ChargePose[k], RisingPose[k], Smooth(age / std::max(chargeSeconds, 0.1f)));
    case Phase::Rising: return D::Blend(RisingPose[k], SlashPose[k], Smooth(age / std::max(riseDuration, 0.1f)));
    case Phase::Slash: return D::Blend(SlashPose[k], FlightPose[k], Smooth(age / SlashSeconds));
    // A sway around the flight pose, each piece 1.7 radians out of step with the one before: up to
    // 2.5 degrees for pieces 0 to 6, 8 for the others.
    case Phase::Flight: return FlightPose[k] + std::sin(flightAge * 8.5f + i * 1.7f) * (i <= 6 ? 2.5f : 8.0f);
    // Blends from the driver's present angle and not from a stored pose, so recovery can begin
    // from whichever phase broke off.
    default: return D::Blend(i < driver.PieceCount() ? driver.MotionAngle(i) : 0.0f, RecoverPose[k], Smooth(age / RecoverySeconds));
  }
}

void VeduvezKerrowAttack::FixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime();
  // Comes before the IsBusy test so that a wave goes on flying when the fighter is already Ready.
  if (waveActive) {
    if (!Finite(waveCenter)) {
      CancelAttack();
      return;
    }
    StepWave(dt);
  }
  if (!IsBusy()) return;
  if (!CanAct()) {
    CancelAttack();
    return;
  }
  age += dt;
  // Counts from take-off, through the slash and the flight, while age starts again with each
  // phase.
  if (phase != Phase::Stance) flightAge += dt;
  if (phase == Phase::Recovering) {
    // No support is passed, so recovery only turns the joints and leaves the body to gravity and
    // contacts.
    DrivePose(dt, false, nullptr, {});
    if (age >= RecoverySeconds) Finish();
    return;
  }
  if (phase == Phase::Stance || phase == Phase::Rising || phase == Phase::Slash) {
    if (!ValidTarget(target.Get(), faction)) {
      Recover();
      return;
    }
    // The aim follows the target up to the launch; from then on the wave keeps its straight line.
    aimPoint = TargetRoot();
    if (!Finite(aimPoint)) {
      CancelAttack();
      return;
    }
  }
  VeduvezVonnelPerson::Support support;
  const bool supported = Person()->TryFindSupport(support);
  DrivePose(dt, supported, support.Collider, support.Point);
  if (phase == Phase::Rising || phase == Phase::Slash) Approach(dt);
  switch (phase) {
    case Phase::Stance:
      if (!supported || age > chargeSeconds + 0.25f) {
        Recover();
      } else if (age >= chargeSeconds) {
        TakeOff(support.Collider, support.Point);
      }
      break;
    case Phase::Rising:
      // Support is ignored until riseDuration is over, as the feet may still touch the ground just
      // after take-off. Later it means the leap has come down too early.
      if (age < riseDuration) break;
      if (supported) {
        Recover();
      } else if (InAttackPosition()) {
        phase = Phase::Slash;
        // Slash needs its own clock. ApproachSeconds, by contrast, is measured from take-off,
        // because age runs on from the leap into the hover.
        age = 0;
      } else if (age >= ApproachSeconds) {
        Recover();
      }
      break;
    case Phase::Slash:
      if (age >= SlashSeconds) LaunchWave();
      break;
    case Phase::Flight:
      // Latched, so one touch is enough even if the body has bounced up again by the time age
      // passes 0.28.
      if (supported && flightAge > 0.42f) landed = true;
      if (!waveActive || age >= flightDuration || (age > 0.28f && landed)) Recover();
      break;
    default: break;
  }
}

void VeduvezKerrowAttack::DrivePose(float dt, bool supported, engine::Collider* support, Vec2 supportPoint) {
  if (!layout || !(dt > 0)) return;
  SetSmoothing(phase == Phase::Stance);
  const int n = driver.PieceCount();
  targets.resize(static_cast<size_t>(n));
  // Targets are set and smoothed for all pieces, attached or not, so the driver's angles stay
  // complete; torque goes to attached pieces only.
  for (int i = 0; i < n; ++i) targets[static_cast<size_t>(i)] = PhaseTarget(i);
  driver.SetTargets(targets);
  driver.Smooth(dt);
  for (int i = 0; i < n; ++i)
    if (Attached(i)) DriveJoint(i, driver.MotionAngle(i), dt);
  if (phase == Phase::Stance && supported && support) HoldOnGround(dt, support, supportPoint);
}

void VeduvezKerrowAttack::DriveJoint(int i, float angle, float dt) {
  engine::RigidBody* rb = PieceBody(i);
  const int parent = layout->Pieces[static_cast<size_t>(i)].Parent;
  engine::RigidBody* prb = parent >= 0 ? PieceBody(parent) : nullptr;
  const float parentRotation = prb ? prb->Rotation() : 0.0f, parentSpin = prb ? prb->AngularVelocity() : 0.0f;
  const VeduvezCharacterVitals* vitals = Vitals();
  const float gain = vitals ? vitals->PostureGain(i) : 1.0f;
  // The chest has no parent, so its angle is absolute; the others are measured from the parent's
  // present rotation. facing mirrors the pose angle but not the pain bias.
  const float error = D::Delta(rb->Rotation(), parentRotation + facing * angle + Person()->PainBias(i));
  const float alpha = VeduvezPersonSprings::SpringAcceleration(
      error * engine::kDeg2Rad, (parentSpin - rb->AngularVelocity()) * engine::kDeg2Rad, 18, dt);
  const float limit = parent < 0 ? 18.0f : (phase == Phase::Slash || phase == Phase::Flight) ? 8.0f : 4.0f;
  // The gain is applied after the clamp, so it lowers the ceiling as well: at gain 0.5 a limit of
  // 8 allows a torque of 4.
  const float torque = gain * mathf::Clamp(alpha * rb->Inertia(), -limit, limit);
  if (!std::isfinite(torque)) return;
  rb->AddTorque(torque);
  // The parent takes the opposite torque, so a joint adds no net spin to the body; only the
  // chest's torque has no counterpart.
  if (prb) prb->AddTorque(-torque);
}

void VeduvezKerrowAttack::HoldOnGround(float dt, engine::Collider* support, Vec2 supportPoint) {
  VeduvezVonnelPerson* person = Person();
  if (!Finite(supportPoint)) return;
  engine::RigidBody* ground = support->AttachedRigidBody();
  const Vec2 groundVelocity = ground ? ground->GetPointVelocity(supportPoint) : Vec2{};
  const Vec2 gravity = engine::Physics::Gravity();
  Vec2 total{};
  for (int i = 0; i < driver.PieceCount(); ++i) {
    if (!Attached(i)) continue;
    engine::RigidBody* rb = PieceBody(i);
    const Vec2 goal = supportPoint + person->FacingOffset(layout->StandingPosition(i, {}));
    // Speed is compared with the ground's at the support point, so the fighter is carried along by
    // a moving platform.
    const Vec2 error = goal - rb->Position(), velocityError = groundVelocity - rb->Velocity();
    const Vec2 a = attack_math::CapLength({VeduvezPersonSprings::SpringAcceleration(error.x, velocityError.x, 14, dt),
                                           VeduvezPersonSprings::SpringAcceleration(error.y, velocityError.y, 14, dt)},
                                          90);
    // Taking gravity off means a piece already in place still gets its weight held up: mass 2
    // under gravity -10 gets a force of 20 upward.
    const Vec2 force = (a - gravity * rb->GravityScale()) * rb->Mass();
    if (!Finite(force)) continue;
    rb->AddForce(force);
    total += force;
  }
  // The ground takes the sum of these forces in reverse, so the fighter's weight rests on a loose
  // platform.
  if (ground && ground->IsDynamic() && ground->Simulated()) ground->AddForceAtPosition(-total, supportPoint);
}

void VeduvezKerrowAttack::TakeOff(engine::Collider* support, Vec2 supportPoint) {
  const engine::RigidBody* root = Chest();
  const float g = root ? root->GravityScale() * -engine::Physics::Gravity().y : 0.0f;
  // A missing chest gives g = 0 and leaves here too, which guards the root-> uses below as well as
  // the square root and the division by g.
  if (!std::isfinite(g) || g <= 0.01f) {
    CancelAttack();
    return;
  }
  const engine::RigidBody* ground = support ? support->AttachedRigidBody() : nullptr;
  const Vec2 groundVelocity = ground ? ground->GetPointVelocity(supportPoint) : Vec2{};
  // The launch speed is the one that reaches JumpHeight: with g = 9.81, sqrt(2 * 9.81 * 4.8) is
  // about 9.7. The chest's velocity is subtracted so it leaves at that speed relative to the
  // ground, and all pieces get the same change.
  const Vec2 change = groundVelocity + Up * std::sqrt(2 * g * JumpHeight) - root->Velocity();
  if (!Finite(change)) {
    CancelAttack();
    return;
  }
  for (int i = 0; i < PieceCount(); ++i)
    if (Attached(i)) PieceBody(i)->AddForce(change * PieceBody(i)->Mass(), engine::ForceMode::Impulse);
  age = flightAge = 0;
  landed = false;
  // sqrt(9.6 / g) equals the time to the top of a 4.8 high jump, as 9.6 is 2 * JumpHeight, so the
  // free leap lasts 74% of the climb; g = 9.6 gives 0.74 s. Changing JumpHeight means changing 9.6
  // too.
  riseDuration = std::max(RiseSeconds, 0.74f * std::sqrt(9.6f / g));
  phase = Phase::Rising;
}

void VeduvezKerrowAttack::Approach(float dt) {
  const Vec2 d = ApproachPoint() - ChestPosition(), v = ChestVelocity();
  const bool leaping = phase == Phase::Rising && age < riseDuration;
  // While leaping only x is steered: asking for the present v.y gives no vertical push, so the
  // jump keeps its arc. A gap of 2 asks for speed 9, a gap of 10 is held to 25.
  const Vec2 desired = leaping ? Vec2(mathf::Clamp(d.x * 4.5f, -approachSpeed, approachSpeed), v.y)
                               : attack_math::CapLength(d * 5, approachSpeed);
  // Aims to reach the wanted speed within one step, capped at 100: at dt 0.02 a difference of 1
  // gives 50, a difference of 5 would give 250 and is cut.
  const Vec2 a = attack_math::CapLength((desired - v) / dt, 100);
  if (!Finite(a)) return;
  const Vec2 gravity = engine::Physics::Gravity();
  for (int i = 0; i < PieceCount(); ++i) {
    if (!Attached(i)) continue;
    engine::RigidBody* rb = PieceBody(i);
    Vec2 force = a * rb->Mass();
    // Hovering: each piece's weight is carried, so the body flies straight at the point.
    if (!leaping) force -= gravity * (rb->GravityScale() * rb->Mass());
    rb->AddForce(force);
  }
}

void VeduvezKerrowAttack::LaunchWave() {
  const Vec2 root = ChestPosition();
  const Vec2 d = aimPoint - root;
  if (!Finite(d)) {
    Recover();
    return;
  }
  const Vec2 direction = d.SqrLength() <= 0.0001f ? Vec2(facing, 0) : d.Normalized();
  // Starts at most 0.55 ahead and never beyond half the distance, so a close target still lies in
  // front of the wave: at 0.6 away it starts 0.3 out.
  const Vec2 start = root + direction * std::min(0.5f * d.Length(), 0.55f);
  if (!Finite(start)) {
    Recover();
    return;
  }
  waveTravel = 0;
  waveHeight = 2.2f;
  waveActive = true;
  remainingDamage = waveDamage;
  waveCenter = start;
  waveDirection = direction;
  waveAge = 0;
  phase = Phase::Flight;
  age = 0;
  // Reaches at least 2 past the aim: a target 20 from the start gives 22, a near one the usual 18.
  waveRange = std::max(maxRange, Vec2::Distance(start, aimPoint) + 2);
  // Leaves time for the wave to run its range: 30 units give 30 / 17 + 0.35, about 2.11 s, while
  // 18 units stay at the 1.65 floor.
  flightDuration = std::max(FlightSeconds, waveRange / std::max(waveSpeed, 1.0f) + 0.35f);
  struck.clear();
  if (visuals) visuals->LaunchWave(start, direction);
}

void VeduvezKerrowAttack::StepWave(float dt) {
  waveAge += dt;
  const float remaining = waveRange - waveTravel;
  if (remaining <= 0.001f) {
    EndWave(waveCenter, false);
    return;
  }
  const float speedFactor = 0.45f + 0.55f * mathf::Clamp01(waveAge / 0.2f);
  const float step = std::min(speedFactor * waveSpeed * dt, remaining);
  // Sub-steps of at most 0.2: at full speed and dt 0.02 the step is 0.34, so two casts of 0.17
  // each.
  const int n = std::max(1, static_cast<int>(std::ceil(step / 0.2f)));
  const float sub = step / n, growth = 6 * dt / n;
  const float angle = std::atan2(waveDirection.y, waveDirection.x) * engine::kRad2Deg;
  for (int k = 0; k < n && waveActive; ++k) {
    const int count = engine::Physics::BoxCast(waveCenter, {WaveWidth, waveHeight}, angle, waveDirection, sub, filter, hits);
    // A full buffer may have left hits out, perhaps a wall, so the wave ends here instead of
    // passing through something unseen.
    if (count >= CastSlots) {
      EndWave(waveCenter, false);
      return;
    }
    for (int j = 0; j < count && waveActive; ++j) HandleHit(hits[static_cast<size_t>(j)]);
    // A hit that ended the wave also drops the remaining hits, and the centre must not move on
    // past the stopping point.
    if (!waveActive) return;
    waveCenter += waveDirection * sub;
    waveTravel += sub;
    waveHeight = mathf::MoveTowards(waveHeight, WaveHeightMax, growth);
    if (visuals) visuals->ShowWave(waveCenter, waveHeight, waveDirection, mathf::Clamp01(remainingDamage / waveDamage));
    if (waveTravel >= waveRange) EndWave(waveCenter, false);
  }
}

bool VeduvezKerrowAttack::HandleHit(const engine::RaycastHit& hit) {
  const engine::Collider* collider = hit.collider;
  // Friends are met and passed below, so the skip rule here is the one of peace.
  if (IgnoreAttackContact(collider, VeduvezBattleFaction{})) return true;
  const Vec2 point = Finite(hit.point) ? hit.point : waveCenter;
  engine::RigidBody* rb = collider->AttachedRigidBody();
  // Anything that can't be pushed stops the wave: no body, not simulated, not dynamic, or frozen
  // on both axes.
  if (!rb || !rb->Simulated() || !rb->IsDynamic() || (rb->FreezeX() && rb->FreezeY())) {
    EndWave(point, true);
    return false;
  }
  const VeduvezPart* part = collider->ComponentAbove<VeduvezPart>();
  VeduvezBody* body = part ? part->Owner.Get() : nullptr;
  if (!body) {
    if (struck.insert(rb->InstanceId()).second) {
      // The mass is capped at 4, so light bodies all gain the same speed and heavy ones less: mass
      // 2 gains 6 along the wave and 2 up, mass 40 only 0.6 and 0.2.
      rb->AddForceAtPosition((waveDirection * 6 + Up * 2) * std::min(rb->Mass(), 4.0f), point, engine::ForceMode::Impulse);
      if (visuals) visuals->ImpactFlash(point, waveDirection, 1);
    }
    return true;
  }
  // Keyed by the whole body, so a person met with several pieces is cut once, at the first one
  // handled. Friends are entered as well and cost the wave nothing.
  if (!struck.insert(body->InstanceId()).second || Rules().Friendly(faction, body)) return true;
  if (body->Person()) {
    StrikePerson(*body, *part, hit);
  } else {
    StrikeProp(*body, hit);
  }
  return waveActive;
}

void VeduvezKerrowAttack::StrikePerson(VeduvezBody& victim, const VeduvezPart& piece, const engine::RaycastHit& hit) {
  const Vec2 point = Finite(hit.point) ? hit.point : waveCenter;
  VeduvezCharacterVitals* vitals = victim.Vitals();
  const int index = piece.CharacterPartIndex;
  // A dead person or a piece no longer linked to its body takes no injury, yet still weakens the
  // wave.
  if (victim.Person()->IsDead() || !vitals || index < 0 || index >= vitals->PartCount() || !vitals->IsLinkedToBody(index)) {
    remainingDamage *= 0.75f;
    return;
  }
  const float amount = remainingDamage;
  VeduvezInjurySpec injury(VeduvezInjuryKind::Cut, amount, point, waveDirection, 1);
  injury.Faction = faction;
  injury.SpecialAttack = true;
  // Injure may lead to the victim being destroyed, so it is reached through this reference
  // afterwards and not through `victim`.
  engine::Ref<VeduvezBody> still(&victim);
  const VeduvezInjuryOutcome outcome = vitals->Injure(index, injury);
  if (visuals) visuals->ImpactFlash(point, waveDirection, mathf::Clamp01(amount / waveDamage));
  if (outcome.Changed && outcome.Absorbed > 0 && still.Get()) {
    if (VeduvezVonnelPerson* person = still.Get()->Person()) person->ApplyStagger(0.9f);
    PushPerson(*still.Get(), waveDirection * 8 + Up * 3);
    // A cut that took hold costs more than one that did not: 90 falls to 58.5 after one wounded
    // person and to about 38 after two.
    remainingDamage *= 0.65f;
  } else {
    remainingDamage *= 0.75f;
  }
}

void VeduvezKerrowAttack::StrikeProp(VeduvezBody& body, const engine::RaycastHit& hit) {
  const Vec2 point = Finite(hit.point) ? hit.point : waveCenter;
  // Taken before the damage, which may destroy the prop; the shove then happens only if the body
  // is still there.
  engine::Ref<engine::RigidBody> rb(hit.collider->AttachedRigidBody());
  DamageObstacle(body, point, waveDirection, remainingDamage * 1.5f, faction);
  if (engine::RigidBody* r = rb.Get(); r && r->Simulated() && r->IsDynamic())
    r->AddForceAtPosition(waveDirection * (std::min(r->Mass(), 4.0f) * 6), point, engine::ForceMode::Impulse);
  if (visuals) visuals->ImpactFlash(point, waveDirection, mathf::Clamp01(remainingDamage / waveDamage));
  // The prop was dealt 1.5 times the wave's strength, 135 from a fresh wave, which then goes on
  // with 72.
  remainingDamage *= 0.8f;
}

void VeduvezKerrowAttack::EndWave(Vec2 point, bool impact) {
  // The phase is left alone: Flight sees the flag in FixedUpdate and recovers by itself.
  waveActive = false;
  lastWaveEnd = point;
  lastWaveImpact = impact;
  if (visuals) visuals->EndWave(point, impact);
}

void VeduvezKerrowAttack::Recover() {
  // A repeated call is ignored, so it can't restart the recovery clock. The wave is not touched
  // and flies on.
  if (!IsBusy() || phase == Phase::Recovering) return;
  target = {};
  phase = Phase::Recovering;
  age = 0;
  landed = false;
  if (visuals) visuals->HideStance();
}

void VeduvezKerrowAttack::Finish() {
  RestoreCollisionModes();
  target = {};
  phase = Phase::Ready;
  landed = false;
  StartCooldown();
  if (visuals) visuals->HideStance();
}

void VeduvezKerrowAttack::CancelAttack() {
  // A wave can still be flying when the fighter is Ready, so both are tested.
  if (!IsBusy() && !waveActive) return;
  if (waveActive) EndWave(waveCenter + waveDirection * 0.4f, false);
  Finish();
}

void VeduvezKerrowAttack::LateUpdate() {
  if (IsBusy() && !CanAct()) CancelAttack();
  const bool stance = phase == Phase::Stance || phase == Phase::Rising || phase == Phase::Slash;
  if (IsBusy() && stance && !ValidTarget(target.Get(), faction)) Recover();
  // The phase is read again because the two checks above may have cancelled or begun recovery,
  // which leaves `stance` out of date.
  if (visuals && (phase == Phase::Stance || phase == Phase::Rising || phase == Phase::Slash)) {
    const Vec2 tilts = BladeTilts();
    const Vec2 nearGrip = layout ? PartPoint(NearHand, layout->HandLocal(NearHand)) : ChestPosition();
    const Vec2 farGrip = layout ? PartPoint(FarHand, layout->HandLocal(FarHand)) : ChestPosition();
    const Vec2 mouth = PartPoint(Head, mouthLocal);
    const float charge = phase == Phase::Stance ? Smooth(age / std::max(chargeSeconds, 0.1f)) : 1.0f;
    visuals->ShowStance(nearGrip, BladeTip(nearGrip, tilts.x, 1), farGrip, BladeTip(farGrip, tilts.y, 1), mouth,
                        BladeTip(mouth, 56, 0.95f), charge, facing);
  } else if (visuals && IsBusy()) {
    visuals->HideStance();
  }
  // Runs in every phase, Ready included, because a wave can outlast the attack.
  if (visuals) visuals->Tick(engine::Time::deltaTime());
}

void VeduvezKerrowAttack::ClearVisuals() {
  if (visuals) visuals->Clear();
}

void VeduvezKerrowAttack::ReleaseVisuals() {
  if (visuals) visuals->Release();
}
