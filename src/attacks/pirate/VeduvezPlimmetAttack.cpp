/*
 * Runs one palm attack as a state machine on the fixed physics step: charge standing, spring up,
 * home in, strike, hold the impact, recover. TryAttack fixes the faction, filter and facing for
 * the whole attack, then FixedUpdate ages the phase and decides when the next begins. While
 * rising, flying or striking, the coming motion is swept for contacts before DrivePose pushes the
 * body, and a contact goes through ResolveContact to damage, splash or recovery. These helpers may
 * recover or cancel the attack inside a call, so callers check the phase or the returned bool
 * before they go on. Finish is the common end: it gives back the collision modes and starts the
 * cooldown.
 */
#include "attacks/pirate/VeduvezPlimmetAttack.h"

#include <cmath>
#include <limits>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/VeduvezAttackMath.h"
#include "attacks/pirate/VeduvezPlimmetVisuals.h"
#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezVonnelPerson.h"

using engine::Vec2;
using D = VeduvezPoseDriver;
using attack_math::Finite;
namespace mathf = engine::mathf;

// The three pose tables, facing right: the chest absolute, every other piece against its parent.
const std::array<float, 13> VeduvezPlimmetAttack::ChargePose{12, -12, 10, -24, 112, -20, 118, 32, -55, 18, 14, -32, 14};
const std::array<float, 13> VeduvezPlimmetAttack::FlightPose{18, -20, 12, -35, 104, -24, 112, 40, -62, 16, -20, -28, 10};
// SampleJoint takes the chest entry of this table as a base and adds the pitch of the strike. The
// angles of the upper arms, pieces 3 and 5, are worked out there from the strike direction
// instead.
const std::array<float, 13> VeduvezPlimmetAttack::StrikePose{14, -16, 10, 100, 4, 106, 4, 30, -42, 12, -16, -18, 8};

namespace {

constexpr Vec2 Up{0, 1};
float Smooth(float t) { return D::Ease(0, 1, t); }
float AngleOf(Vec2 v) { return std::atan2(v.y, v.x) * engine::kRad2Deg; }
constexpr float Infinity = std::numeric_limits<float>::infinity();

/// The charge smooths every joint slowly; the strike swings the arms fastest.
VeduvezPoseDriver::Tuning Smoothing(VeduvezPlimmetAttack::Phase phase) {
  using P = VeduvezPlimmetAttack::Phase;
  // In the strike the arm joints get 0.035 against 0.085 for the rest of the body. The charge uses
  // 0.13 throughout, arms included.
  const float rest = phase == P::Charging ? 0.13f : 0.085f, arms = phase == P::Striking ? 0.035f : rest;
  return {{rest, rest, rest, arms, arms, arms, arms}, rest, 850, 20, 8, 160, 650, 140};
}

}  // namespace

VeduvezPlimmetAttack::VeduvezPlimmetAttack() { splashContacts.reserve(16); }
VeduvezPlimmetAttack::~VeduvezPlimmetAttack() = default;

// Has to run before the first attack: DrivePose cancels without a layout, and targets and
// recoveryAngles are written by piece index without a bounds check, so they are sized here from
// the driver's piece count.
void VeduvezPlimmetAttack::Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> characterLayout) {
  SetOwnerBody(&owner);
  layout = std::move(characterLayout);
  driver.Initialize(layout, Smoothing(Phase::Charging), {});
  targets.assign(static_cast<size_t>(driver.PieceCount()), 0);
  recoveryAngles.assign(static_cast<size_t>(driver.PieceCount()), 0);
  visuals = std::make_unique<VeduvezPlimmetVisuals>(&owner, layout);
  PaintArtAhead(VeduvezPlimmetVisuals::ArtPieces());
}

// The attachment test comes first because the body is dereferenced right after it. A NaN or
// infinity in one piece would otherwise spread through the palm points and the sweeps.
bool VeduvezPlimmetAttack::AttachedFinite(int index) const {
  if (!Attached(index)) return false;
  const engine::RigidBody* rb = PieceBody(index);
  return Finite(rb->Position()) && std::isfinite(rb->Rotation()) && Finite(rb->Velocity()) &&
         std::isfinite(rb->AngularVelocity());
}

// Asked again on every busy fixed step and late update, so losing one of the 13 pieces in
// mid-attack cancels the attack at once.
bool VeduvezPlimmetAttack::CanAct() const {
  if (!CanActWith({})) return false;
  for (int i = 0; i < 13; ++i)
    if (!AttachedFinite(i)) return false;
  return true;
}

bool VeduvezPlimmetAttack::CanStart() const {
  return !IsBusy() && CooldownRemaining() <= 0 && engine::Time::timeScale() > 0 && CanAct();
}

std::string VeduvezPlimmetAttack::Status() const {
  switch (phase) {
    case Phase::Charging: return "腕力强化";
    case Phase::Rising: return "腾空蓄力";
    case Phase::Flying: return "飞行追击";
    case Phase::Striking: return "重掌攻击";
    case Phase::Impact: return "冲击中";
    default: return "收招中";
  }
}

// Looser than CanAct: the pieces must be attached, but their physics state may be momentarily
// non-finite.
bool VeduvezPlimmetAttack::BattleCapable() const {
  if (!VeduvezCharacterAttackBase::BattleCapable()) return false;
  for (int i = 0; i < 13; ++i)
    if (!Attached(i)) return false;
  return true;
}

float VeduvezPlimmetAttack::BattleRange() const { return Infinity; }

bool VeduvezPlimmetAttack::CanBattleTarget(const VeduvezBody* candidate) const {
  if (!VeduvezCharacterAttackBase::CanBattleTarget(candidate) || !OwnerBody() || !Chest()) return false;
  return Finite(VeduvezPart::RigidBodyOf(*candidate)->Position());
}

// The threshold is on the squared length, so offsets up to 0.01 count as no direction. The result
// is then level and forward, (1, 0) or (-1, 0), which keeps direction a usable unit vector even
// when the palms sit on the target.
Vec2 VeduvezPlimmetAttack::AimDirection(Vec2 delta) const {
  if (delta.SqrLength() > 0.0001f) return delta.Normalized();
  return {facing, 0};
}

// With the target gone this gives the fighter's own chest. In the charge the offset is then zero
// and AimDirection falls back to facing.
Vec2 VeduvezPlimmetAttack::TargetRoot() const {
  const VeduvezBody* t = target.Get();
  const engine::RigidBody* rb = t ? VeduvezPart::RigidBodyOf(*t) : nullptr;
  return rb ? rb->Position() : ChestPosition();
}

// Takes the hand point in the piece's own space, scales and rotates it into the world, then goes
// 0.12 further along the piece's local down. At rotation 0 that extra is (0, -0.12). It reads the
// rigid body, so the sweeps agree with the physics pose.
Vec2 VeduvezPlimmetAttack::HoofPoint(int index) const {
  const engine::RigidBody* rb = PieceBody(index);
  if (!rb || !layout) return ChestPosition();
  const float a = rb->Rotation();
  return rb->Position() + D::Rotate(Vec2::Scale(layout->HandLocal(index), rb->OwnerPtr()->LossyScale()), a) +
         D::Rotate({0, -1}, a) * 0.12f;
}

// Nothing of the attack is started until all checks have passed, and phase is set last, so a false
// return leaves the attack idle. The collision modes saved here are given back in Finish.
bool VeduvezPlimmetAttack::TryAttack(VeduvezBody& candidate) {
  if (!CanStart()) return false;
  faction = OwnerFaction();
  if (!ValidTarget(&candidate, faction)) return false;
  const Vec2 offset = VeduvezPart::RigidBodyOf(candidate)->Position() - ChestPosition();
  if (!Finite(offset)) return false;
  if (!FaceAndSettle(offset)) return false;
  filter = CreateAttackFilter(faction);
  target = engine::Ref<VeduvezBody>(&candidate);
  // Read after FaceAndSettle, which may have turned the fighter towards the target. The pose, the
  // fallback aim and the rise all use this stored sign until the next attack.
  facing = Person()->FacingSign();
  direction = AimDirection(offset);
  lastChest = ChestPosition();
  blockedAge = age = 0;
  previousHandsValid = false;
  struck.clear();
  splashContacts.clear();
  driver.Begin(*OwnerBody(), facing, nullptr, {});
  SaveCollisionModes();
  if (visuals) visuals->Clear();
  phase = Phase::Charging;
  return true;
}

// Resetting age is what lets each phase compare it with its own duration. Impact and Recovering
// are set directly elsewhere, since neither takes a new aim.
void VeduvezPlimmetAttack::EnterPhase(Phase next) {
  phase = next;
  age = 0;
  if (next == Phase::Striking) {
    // Aimed once at the target and not steered afterwards.
    direction = target.Get() ? AimDirection(TargetRoot() - (HoofPoint(NearHand) + HoofPoint(FarHand)) * 0.5f)
                             : AimDirection(direction);
  }
}

// Angles are for a fighter facing right; the driver gets facing separately in BuildAll. Indices
// outside the 13 table entries give 0, so a driver with more pieces still receives a target for
// each.
float VeduvezPlimmetAttack::SampleJoint(int i) const {
  if (i < 0 || i >= 13) return 0;
  const size_t k = static_cast<size_t>(i);
  // Tilt of the aim from the forward horizontal. Facing right with the aim at 10 degrees gives 10;
  // facing left at 170 gives -10. Multiplied by facing, both add 10 to the chest, so 18 in the
  // flight table becomes 28 on either side.
  const float pitch = D::Delta(0, AngleOf(direction) - (facing > 0 ? 0.0f : 180.0f));
  switch (phase) {
    case Phase::Charging: return ChargePose[k];
    case Phase::Rising:
      return ChargePose[k] + D::Delta(ChargePose[k], FlightPose[k]) * Smooth(age / std::max(riseSeconds, 0.01f));
    case Phase::Recovering:
      // Fades the angles captured by Recover down to zero. The factor 2 fits RecoverySeconds: 2 *
      // 0.5 is 1 just as the phase ends, so the two have to change together.
      return (k < recoveryAngles.size() ? recoveryAngles[k] : 0.0f) * (1 - Smooth(2 * age));
    case Phase::Flying: return i == ChestPiece ? FlightPose[k] + facing * pitch : FlightPose[k];
    case Phase::Striking:
    case Phase::Impact: {
      // The chest angle is needed for the arms too, because an upper arm is set relative to it.
      // For a level strike to the right the chest is 14 and the arm gets 90 - 14 - 4 = 72. To the
      // left the wrapped difference is -76, which facing turns into 76, so the result is again 72.
      const float chest = StrikePose[ChestPiece] + facing * pitch;
      if (i == ChestPiece) return chest;
      // Both upper arms point along the strike.
      if (i == 3 || i == 5) return facing * D::Delta(facing * chest, AngleOf(direction) + 90) - 4;
      return StrikePose[k];
    }
    default: return 0;
  }
}

void VeduvezPlimmetAttack::FixedUpdate() {
  if (!IsBusy()) return;
  // Losing the ability to act cancels outright, while a target that stops being valid leads to
  // Recover further down and a gradual return to rest.
  if (!CanAct() || !Finite(direction)) {
    CancelAttack();
    return;
  }
  const float dt = engine::Time::fixedDeltaTime();
  age += dt;
  VeduvezVonnelPerson::Support support;
  const bool supported = Person()->TryFindSupport(support);
  const engine::RigidBody* root = Chest();
  const Vec2 rootVelocity = root->Velocity();
  switch (phase) {
    case Phase::Impact:
      DrivePose({}, supported, support.Point, dt);
      // DrivePose may have cancelled the attack, and recovering from Ready would make no sense,
      // hence the second look at IsBusy.
      if (IsBusy() && age >= 0.16f) Recover();
      return;
    case Phase::Recovering:
      // In the air the current vertical speed is kept, so a fighter recovering above ground goes
      // on falling instead of being held up.
      DrivePose({0, supported ? 0.0f : rootVelocity.y}, supported, support.Point, dt);
      if (IsBusy() && age >= RecoverySeconds) Finish();
      return;
    default:
      // Checked in the four phases that still need someone to aim at. Impact and Recovering have
      // returned above, so a victim who dies from the blow does not cut them short.
      if (!ValidTarget(target.Get(), faction)) {
        Recover();
        return;
      }
      break;
  }
  if (phase == Phase::Charging) {
    direction = AimDirection(TargetRoot() - ChestPosition());
    DrivePose({0, supported ? 0.0f : rootVelocity.y}, supported, support.Point, dt);
    if (phase == Phase::Charging && age >= chargeSeconds) {
      // Records where the chest and palms are as the rise begins. The flight later compares
      // against these to measure progress and to sweep each palm's path.
      lastChest = ChestPosition();
      previousNear = HoofPoint(NearHand);
      previousFar = HoofPoint(FarHand);
      previousHandsValid = true;
      EnterPhase(Phase::Rising);
      if (visuals) visuals->Launch(supported ? support.Point : ChestPosition(), Up);
    }
    return;
  }
  const Vec2 old = lastChest;
  lastChest = ChestPosition();
  if (phase == Phase::Rising) {
    const float s = Smooth(age / std::max(riseSeconds, 0.01f));
    // The wanted climb speed eases from 10 down to 6 while the forward speed stays 3. The change
    // from the present velocity is limited to 100 per second, which is 2 in a step of 0.02 s.
    const Vec2 velocity = attack_math::MoveTowards(rootVelocity, {3 * facing, 10 - 4 * s}, 100 * dt);
    if (!SweepTravel(velocity * dt, false)) return;
    DrivePose(velocity, supported, support.Point, dt);
    if (phase != Phase::Rising) return;
    previousNear = HoofPoint(NearHand);
    previousFar = HoofPoint(FarHand);
    if (age >= riseSeconds) {
      // The first flight aim is taken directly at the target. The turn limit applies from the next
      // step on.
      direction = AimDirection(TargetRoot() - (previousNear + previousFar) * 0.5f);
      EnterPhase(Phase::Flying);
    }
    return;
  }
  // Flying and Striking.
  const Vec2 delta = TargetRoot() - (HoofPoint(NearHand) + HoofPoint(FarHand)) * 0.5f;
  if (phase == Phase::Striking) {
    // The target lies more than 1.2 behind the palms along the fixed strike line, so the blow has
    // gone past and cannot connect any more.
    if (Vec2::Dot(direction, delta) < -1.2f) {
      Recover();
      return;
    }
  } else {
    const float moved = Vec2::Distance(old, ChestPosition());
    const float current = AngleOf(direction), desired = AngleOf(AimDirection(delta)), step = dt * turnDegreesPerSecond;
    const float turn = D::Delta(current, desired);
    // Turns by at most 200 degrees per second along the shorter way, 4 degrees in a step of 0.02
    // s. From 170 towards -170 the difference is 20, so the next angle is 174. Once the rest is
    // smaller than a step, the desired angle is taken exactly and the aim does not swing around
    // it.
    const float next = std::fabs(turn) < step ? desired : current + (turn > 0 ? step : -step);
    direction = Vec2(1, 0).Rotated(next);
    // Counts time in which the chest hardly moves, so a fighter stuck against something gives up
    // after 0.65 s. One step of 0.015 or more starts the count afresh.
    if (moved < 0.015f) {
      blockedAge += dt;
      if (blockedAge > 0.65f) {
        Recover();
        return;
      }
    } else {
      blockedAge = 0;
    }
    if (delta.Length() <= 2.4f) EnterPhase(Phase::Striking);
  }
  const Vec2 nearTo = HoofPoint(NearHand), farTo = HoofPoint(FarHand);
  // Covers the path the palms took in the last physics step, including the swing of the arms,
  // which a test of the coming body motion alone would miss. The old points are replaced only
  // after a clear sweep.
  if (previousHandsValid && !SweepHands(previousNear, nearTo, previousFar, farTo)) return;
  previousNear = nearTo;
  previousFar = farTo;
  previousHandsValid = true;
  float speed;
  if (phase == Phase::Striking) {
    if (age >= StrikeSeconds) {
      Recover();
      return;
    }
    speed = std::min(dashSpeed, 14.0f);
  } else {
    // Flight starts at 55 percent of dashSpeed, 12.65, and reaches the full 23 after 0.25 s. The
    // strike is capped at 14.
    speed = dashSpeed * (0.55f + 0.45f * Smooth(4 * age));
  }
  const Vec2 velocity = attack_math::MoveTowards(rootVelocity, direction * speed, 100 * dt);
  if (!SweepTravel(velocity * dt, true)) return;
  DrivePose(velocity, supported, support.Point, dt);
}

// Writes the targets, smooths them, builds the pose, adjusts the feet and then pushes. PlantFeet
// needs the finished pose and must come before Push to have an effect in this step. A dt that is
// zero, negative or NaN cancels the attack.
void VeduvezPlimmetAttack::DrivePose(Vec2 velocity, bool supported, Vec2 supportPoint, float dt) {
  VeduvezBody* owner = OwnerBody();
  if (!(dt > 0) || !Finite(velocity) || !owner || !layout) {
    CancelAttack();
    return;
  }
  driver.SetTuning(Smoothing(phase));
  for (int i = 0; i < driver.PieceCount(); ++i) targets[static_cast<size_t>(i)] = SampleJoint(i);
  driver.SetTargets(targets);
  driver.Smooth(dt);
  driver.BuildAll(*owner, facing);
  if (supported && (phase == Phase::Recovering || phase == Phase::Charging)) PlantFeet(supportPoint);
  VeduvezPoseDriver::Step step;
  step.Velocity = velocity;
  // Support takes precedence over the phase. Without it the share is 0 in the charge, runs from 1
  // towards 0 over the first 0.35 s of recovery, and is 1 in the other phases.
  step.GravityShare = supported                   ? 1.0f
                      : phase == Phase::Charging   ? 0.0f
                      : phase == Phase::Recovering ? 1 - Smooth(age / 0.35f)
                                                   : 1.0f;
  driver.Push(*owner, dt, step);
}

// Finds the lowest point of both foot boxes in the built pose and shifts the whole pose so that it
// sits 0.045 above the support. A foot without a box collider is left out; with neither foot
// usable the pose stays as it is.
void VeduvezPlimmetAttack::PlantFeet(Vec2 supportPoint) {
  if (!Finite(supportPoint)) return;
  bool any = false;
  float lowest = 0;
  for (int foot : {9, 12}) {
    if (foot >= PieceCount() || foot >= driver.PieceCount()) continue;
    const engine::Collider* collider = PieceCollider(foot);
    const auto* box = dynamic_cast<const engine::BoxCollider*>(collider);
    if (!box) continue;
    const Vec2 scale = box->Owner().LossyScale();
    const float a = driver.PoseAngle(foot), r = a * engine::kDeg2Rad;
    const Vec2 size = box->Size();
    // Half the height of a rotated box is (|w sin| + |h cos|) / 2. A 0.4 by 0.2 box at 30 degrees
    // reaches about 0.187 below its centre.
    const float bottom = driver.PosePosition(foot).y + D::Rotate(Vec2::Scale(box->Offset(), scale), a).y -
                         (std::fabs(scale.x * size.x * std::sin(r)) + std::fabs(scale.y * size.y * std::cos(r))) / 2;
    lowest = any ? std::min(lowest, bottom) : bottom;
    any = true;
  }
  if (!any) return;
  // With support at 0 and the lowest point at -0.1 the shift is 0.145. A pose 0.6 too high would
  // need -0.555 and gets -0.35, so one step cannot drag the body far.
  const float shift = mathf::Clamp(supportPoint.y + 0.045f - lowest, -0.35f, 0.35f);
  if (std::isfinite(shift)) driver.ShiftPose({0, shift});
}

// True means the way is free and the caller may push. False means the contact, or a failure, has
// been dealt with and the phase may have changed, so the caller must return. The sweep covers all
// attached pieces, and the palms first when attacking.
bool VeduvezPlimmetAttack::SweepTravel(Vec2 motion, bool attacking) {
  if (!Finite(motion)) {
    CancelAttack();
    return false;
  }
  const float length = motion.Length();
  if (length < 0.0001f) return true;
  float limit = Infinity;
  engine::RaycastHit contact{};
  bool found = false, palm = false;
  if (attacking) {
    float nearest = Infinity;
    const Vec2 near = HoofPoint(NearHand), far = HoofPoint(FarHand);
    if (!FindHandContact(near, near + motion, contact, nearest) || !FindHandContact(far, far + motion, contact, nearest)) {
      Recover();
      return false;
    }
    if (std::isfinite(nearest)) {
      limit = length * nearest;
      found = palm = true;
    }
  }
  const Vec2 along = motion / length;
  for (int i = 0; i < PieceCount(); ++i) {
    if (!Attached(i)) continue;
    const engine::Collider* collider = PieceCollider(i);
    const int n = collider->Cast(along, length, filter, hits);
    // A full buffer may have dropped the nearest hit, so the result cannot be relied on and the
    // attack recovers.
    if (n >= static_cast<int>(hits.size())) {
      Recover();
      return false;
    }
    const engine::Rect bounds = collider->Bounds();
    for (int k = 0; k < n; ++k) {
      const engine::RaycastHit& h = hits[static_cast<size_t>(k)];
      // A body piece must be nearer than the current best by more than 0.005. Near ties therefore
      // stay with the palm, and the blow lands instead of counting as a mere touch.
      if (IgnoreAttackContact(h.collider, faction) || !Finite(h.point) || !(h.distance < limit - 0.005f)) continue;
      if (IsSupportingContact(h, bounds.center(), bounds.height * 0.5f, motion, true)) continue;
      contact = h;
      limit = h.distance;
      found = true;
      palm = false;
    }
  }
  if (!found) return true;
  ResolveContact(contact, palm);
  return false;
}

// False means the hit buffer was full, not that nothing was hit. A hit shows up as a finite
// nearest, and passing the same contact and nearest for both hands keeps the earlier one.
bool VeduvezPlimmetAttack::FindHandContact(Vec2 from, Vec2 to, engine::RaycastHit& contact, float& nearest) {
  const Vec2 d = to - from;
  const float length = d.Length();
  const Vec2 along = length > 0.0001f ? d / length : direction;
  // A resting palm still gets a short cast along the aim, so something touching it is found and
  // the division below stays valid.
  const float distance = std::max(length, 0.001f);
  const int n = engine::Physics::CircleCast(from, HoofRadius, along, distance, filter, hits);
  if (n >= static_cast<int>(hits.size())) return false;
  for (int k = 0; k < n; ++k) {
    const engine::RaycastHit& h = hits[static_cast<size_t>(k)];
    if (IgnoreAttackContact(h.collider, faction) || !Finite(h.point)) continue;
    // Fractions compare the hands by time within the step, not by distance. A hit at 0.3 of a 0.6
    // path gives 0.5 and comes before one at 0.2 of a 0.25 path, which gives 0.8.
    const float fraction = h.distance / distance;
    if (fraction < nearest) {
      contact = h;
      nearest = fraction;
    }
  }
  return true;
}

bool VeduvezPlimmetAttack::SweepHands(Vec2 nearFrom, Vec2 nearTo, Vec2 farFrom, Vec2 farTo) {
  float nearest = Infinity;
  engine::RaycastHit contact{};
  if (!FindHandContact(nearFrom, nearTo, contact, nearest) || !FindHandContact(farFrom, farTo, contact, nearest)) {
    Recover();
    return false;
  }
  if (!std::isfinite(nearest)) return true;
  ResolveContact(contact, true);
  return false;
}

// Sorts the contact by what owns it: a person, another body, or plain scenery with no part at all.
// Only a palm does damage. With persons, a touch by another piece leads to the strike.
void VeduvezPlimmetAttack::ResolveContact(const engine::RaycastHit& hit, bool palmContact) {
  VeduvezPart* part = hit.collider ? hit.collider->ComponentAbove<VeduvezPart>() : nullptr;
  VeduvezBody* body = part ? part->Owner.Get() : nullptr;
  Brake(1, 3);
  if (body && body->Person()) {
    if (!palmContact) {
      // Another piece touched a person: the strike starts, or holds still for this step.
      if (phase == Phase::Rising || phase == Phase::Flying) {
        EnterPhase(Phase::Striking);
      } else {
        VeduvezVonnelPerson::Support support;
        const bool supported = Person()->TryFindSupport(support);
        // The caller returns after this without driving, so the pose is pushed here with zero
        // velocity for the step.
        DrivePose({}, supported, support.Point, engine::Time::fixedDeltaTime());
      }
      return;
    }
    if (UsableVictim(part)) {
      // Set before the damage so that the check below can tell whether the blow's side effects
      // ended the attack. The victim is held by reference because the injury may remove it before
      // the splash asks for it.
      phase = Phase::Impact;
      age = 0;
      if (visuals) visuals->Impact(hit.point, direction, true);
      engine::Ref<VeduvezBody> primary(body);
      ApplyDamage(*part, hit.point, true);
      if (phase == Phase::Impact) ResolveSplash(hit.point, primary.Get());
    } else {
      Recover();
    }
    return;
  }
  if (palmContact) StrikeObstacle(hit, body);
  if (visuals) visuals->Impact(hit.point, direction, false);
  Recover();
}

// Asks for a living enemy person and a piece that is still linked, enabled and simulated.
// ApplyDamage repeats the test, since an earlier blow in the same splash may have changed the
// answer.
bool VeduvezPlimmetAttack::UsableVictim(const VeduvezPart* part) const {
  const VeduvezBody* body = part ? part->Owner.Get() : nullptr;
  if (!body || body == OwnerBody()) return false;
  const VeduvezVonnelPerson* person = body->Person();
  const VeduvezCharacterVitals* vitals = body->Vitals();
  if (!person || !person->IsActiveAndEnabled() || person->IsDead() || !vitals) return false;
  if (Rules().Friendly(faction, body)) return false;
  const int index = part->CharacterPartIndex;
  if (index < 0 || index >= vitals->PartCount()) return false;
  const engine::Collider* collider = part->Collider.Get();
  const engine::RigidBody* rb = part->RigidBody.Get();
  return collider && collider->Enabled() && rb && rb->Simulated() && vitals->IsLinkedToBody(index);
}

void VeduvezPlimmetAttack::ApplyDamage(VeduvezPart& part, Vec2 point, bool primary) {
  if (!UsableVictim(&part)) return;
  VeduvezBody* body = part.Owner.Get();
  // Inserted before the injury, so a body whose injury has no effect still counts as struck.
  if (!struck.insert(body->InstanceId()).second) return;  // a body is struck once per attack
  VeduvezInjurySpec injury(VeduvezInjuryKind::Blunt, primary ? mainDamage : splashDamage, point, direction, 1);
  injury.Faction = faction;
  injury.SpecialAttack = true;
  engine::Ref<VeduvezBody> still(body);
  VeduvezCharacterVitals* vitals = body->Vitals();
  const VeduvezInjuryOutcome outcome = vitals->Injure(part.CharacterPartIndex, injury);
  // Stagger and push follow only when damage was absorbed and the body still exists with the same
  // vitals. A level main blow to the right pushes with (10, 3.6), a splash with (4, 1.6).
  if (!outcome.Changed || !(outcome.Absorbed > 0) || still.Get() != body || body->Vitals() != vitals) return;
  if (VeduvezVonnelPerson* person = body->Person()) person->ApplyStagger(primary ? 0.7f : 0.25f);
  PushPerson(*body, primary ? direction * 10 + Up * 3.6f : direction * 4 + Up * 1.6f);
}

// Works in two passes: first the closest reachable piece of each body is collected, then the
// damage is dealt. Injuring during the search could invalidate the raw collider pointers still
// waiting in overlaps. A full overlap buffer means no splash at all.
void VeduvezPlimmetAttack::ResolveSplash(Vec2 point, const VeduvezBody* primary) {
  splashContacts.clear();
  const int n = engine::Physics::OverlapCircle(point, splashRadius, filter, overlaps);
  if (n >= static_cast<int>(overlaps.size())) return;
  for (int k = 0; k < n; ++k) {
    const engine::Collider* collider = overlaps[static_cast<size_t>(k)];
    if (IgnoreAttackContact(collider, faction)) continue;
    VeduvezPart* part = collider->ComponentAbove<VeduvezPart>();
    if (!UsableVictim(part)) continue;
    const VeduvezBody* body = part->Owner.Get();
    if (struck.count(body->InstanceId())) continue;
    const Vec2 closest = part->ClosestPoint(point);
    if (!Finite(closest)) continue;
    const float d2 = (closest - point).SqrLength();
    // Keeps to the side the blow is heading for, with 0.05 of slack behind the impact point.
    if (d2 > splashRadius * splashRadius || Vec2::Dot(closest - point, direction) < -0.05f) continue;
    if (!ClearSplashPath(point - direction * 0.04f, closest, body, primary)) continue;
    auto kept = std::find_if(splashContacts.begin(), splashContacts.end(),
                             [&](const SplashContact& c) { return c.Body == body->InstanceId(); });
    if (kept == splashContacts.end()) {
      splashContacts.push_back({engine::Ref<VeduvezPart>(part), closest, d2, body->InstanceId()});
    } else if (d2 < kept->Distance) {
      *kept = {engine::Ref<VeduvezPart>(part), closest, d2, body->InstanceId()};
    }
  }
  for (const SplashContact& c : splashContacts) {
    // One of these blows may end the attack through its side effects, and the remaining contacts
    // are then dropped.
    if (phase != Phase::Impact) break;
    if (VeduvezPart* part = c.Part.Get()) ApplyDamage(*part, c.Point, false);
  }
}

// The victim and the person hit first do not block the ray; anything else not ignored does,
// including colliders without a body. A full buffer counts as blocked.
bool VeduvezPlimmetAttack::ClearSplashPath(Vec2 from, Vec2 to, const VeduvezBody* victim, const VeduvezBody* primary) {
  const Vec2 d = to - from;
  const float length = d.Length();
  if (!(length > 0.00001f)) return true;
  const int n = engine::Physics::Raycast(from, d / length, length, filter, sightHits);
  if (n >= static_cast<int>(sightHits.size())) return false;
  for (int k = 0; k < n; ++k) {
    const engine::Collider* collider = sightHits[static_cast<size_t>(k)].collider;
    if (IgnoreAttackContact(collider, faction)) continue;
    const VeduvezPart* part = collider->ComponentAbove<VeduvezPart>();
    const VeduvezBody* owner = part ? part->Owner.Get() : nullptr;
    if (!owner || (owner != victim && owner != primary)) return false;
  }
  return true;
}

void VeduvezPlimmetAttack::StrikeObstacle(const engine::RaycastHit& hit, VeduvezBody* body) {
  if (!body || Rules().Friendly(faction, body)) return;
  DamageObstacle(*body, hit.point, direction, obstacleDamage, faction);
}

// Saves the present joint angles as the start of the fade to rest. Calling it again while
// recovering does nothing, so the fade is not restarted.
void VeduvezPlimmetAttack::Recover() {
  if (!IsBusy() || phase == Phase::Recovering) return;
  for (int i = 0; i < driver.PieceCount(); ++i) recoveryAngles[static_cast<size_t>(i)] = driver.MotionAngle(i);
  Brake(1, 3);
  target = {};
  phase = Phase::Recovering;
  age = 0;
  previousHandsValid = false;
}

// Uses Hide and not Clear, so an impact burst and loose petals play out after the attack is over.
void VeduvezPlimmetAttack::Finish() {
  RestoreCollisionModes();
  target = {};
  phase = Phase::Ready;
  previousHandsValid = false;
  StartCooldown();
  if (visuals) visuals->Hide();
}

// A busy attack still goes through Finish and pays its cooldown. When idle, the effects are
// cleared and no cooldown starts.
void VeduvezPlimmetAttack::CancelAttack() {
  if (IsBusy()) {
    Brake(1, 3);
    Finish();
  }
  if (visuals) visuals->Clear();
}

// Pieces can be lost between fixed steps, so the ability to act is tested here as well. Tick runs
// even when idle, which lets leftover effects fade.
void VeduvezPlimmetAttack::LateUpdate() {
  if (IsBusy() && !CanAct()) CancelAttack();
  if (visuals) {
    if (IsBusy()) {
      const float charge = phase == Phase::Charging     ? Smooth(age / std::max(chargeSeconds, 0.01f))
                           : phase == Phase::Recovering ? 1 - Smooth(2 * age)
                                                        : 1.0f;
      visuals->Show(charge, direction, phase == Phase::Charging,
                    phase == Phase::Rising || phase == Phase::Flying || phase == Phase::Striking);
    } else {
      visuals->Hide();
    }
    visuals->Tick(engine::Time::deltaTime());
  }
}

void VeduvezPlimmetAttack::ClearVisuals() {
  if (visuals) visuals->Clear();
}

void VeduvezPlimmetAttack::ReleaseVisuals() {
  if (visuals) visuals->Release();
}
