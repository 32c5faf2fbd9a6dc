/*
 * Runs a palm strike as a phase machine: charge, rise (skipped when the target is close), dash and
 * recover. FixedUpdate picks a velocity for the phase, sweeps the way ahead with Sweep and passes
 * the velocity and joint angles to the pose driver. A sweep that meets a person or an obstacle
 * that holds ends the strike by itself through Recover. LateUpdate draws from the same state.
 * Initialize has to run before TryAttack, and every way out ends in Finish, which restores the
 * collision modes and starts the cooldown.
 */
#include "attacks/ninja/VeduvezOzzerinAttack.h"

#include <cmath>
#include <limits>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/ninja/VeduvezSkarveilVisuals.h"
#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezVonnelPerson.h"
#include "props/VeduvezCrate.h"
#include "props/VeduvezItemDurability.h"

using engine::Vec2;
using D = VeduvezPoseDriver;
namespace mathf = engine::mathf;

// The four pose tables, facing right: the chest absolute, every other piece against its parent.
const std::array<float, 13> VeduvezOzzerinAttack::ChargePose{24, -28, 18, 42, 85, -24, 74, 48, -80, 26, 24, -58, 26};
const std::array<float, 13> VeduvezOzzerinAttack::RisePose{18, -18, 12, -20, 62, -10, 86, -12, -18, 8, 42, -72, 24};
// In the dash, SampleJoint replaces entries 0, 1, 6, 10 and 11 with computed angles; entry 5 is
// where the arm's blend towards the target starts.
const std::array<float, 13> VeduvezOzzerinAttack::DashPose{28, -38, 18, -50, 34, 18, 78, 64, -98, 26, -16, -28, 12};
// A stop on the way, not the end: recovery blends to this pose and from there to zero for every
// joint.
const std::array<float, 13> VeduvezOzzerinAttack::SettlePose{10, -12, 8, -16, 26, 32, 32, 26, -46, 20, 10, -24, 14};

namespace {

Vec2 MoveTowards(Vec2 from, Vec2 to, float step) {
  const Vec2 d = to - from;
  const float l = d.Length();
  // Lands exactly on the goal once it is within one step, so the speed can't swing around it.
  return l <= step || l == 0 ? to : from + d * (step / l);
}
float AngleOf(Vec2 v) { return std::atan2(v.y, v.x) * engine::kRad2Deg; }
// Callers pass values below 0 and above 1 and count on Ease holding the ends.
float Smooth(float t) { return D::Ease(0, 1, t); }
Vec2 Flat(engine::Vec3 p) { return {p.x, p.y}; }

}  // namespace

VeduvezOzzerinAttack::VeduvezOzzerinAttack() = default;
VeduvezOzzerinAttack::~VeduvezOzzerinAttack() = default;

void VeduvezOzzerinAttack::Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> characterLayout) {
  SetOwnerBody(&owner);
  layout = std::move(characterLayout);
  driver.Initialize(layout, {{0.1f, 0.075f, 0.075f, 0.075f, 0.075f, 0.045f, 0.045f}, 0.075f, 850, 20, 10, 170, 650, 140},
                    {0.18f, ContactRadius, 0.2f, 0.3f, 0});
  // Stays null when the body has too few parts or none at that index; the visuals are created
  // either way.
  engine::SpriteRenderer* hand = nullptr;
  if (owner.Parts()->size() > Hand)
    if (const VeduvezPart* part = (*owner.Parts())[Hand].Get()) hand = part->Renderer.Get();
  visuals = std::make_unique<VeduvezSkarveilVisuals>(&owner.Owner(), hand);
  PaintArtAhead(VeduvezSkarveilVisuals::ArtPieces());
}

bool VeduvezOzzerinAttack::CanStart() const {
  // A stopped clock also refuses the attack, since none of its phases could advance.
  return !IsBusy() && CooldownRemaining() <= 0 && engine::Time::timeScale() > 0 && CanAct();
}

std::string VeduvezOzzerinAttack::Status() const {
  switch (phase) {
    case Phase::Charging: return "蓄雷中";
    case Phase::Rising: return "跃起中";
    case Phase::Dashing: return "突刺中";
    default: return "收招中";
  }
}

bool VeduvezOzzerinAttack::BattleCapable() const {
  // Pieces 1, 5 and 6 must still be attached, because the dash steers its aim through them.
  return VeduvezCharacterAttackBase::BattleCapable() && Attached(1) && Attached(5) && Attached(6);
}

float VeduvezOzzerinAttack::BattleRange() const { return std::numeric_limits<float>::infinity(); }

Vec2 VeduvezOzzerinAttack::ChestPosition() const {
  const engine::RigidBody* chest = Chest();
  return chest ? chest->Position() : Vec2{};
}

Vec2 VeduvezOzzerinAttack::TargetChest() const {
  const VeduvezBody* t = target.Get();
  const engine::RigidBody* rb = t ? VeduvezPart::RigidBodyOf(*t) : nullptr;
  // Falls back to the fighter's own chest when the target is gone, so the aim stays finite.
  return rb ? rb->Position() : ChestPosition();
}

Vec2 VeduvezOzzerinAttack::TipPosition() const {
  const engine::RigidBody* rb = PieceBody(Hand);
  if (!rb || !layout) return ChestPosition();
  const float a = rb->Rotation();
  // Built from the rigid body's pose, which is what the sweeps must use: the hand point scaled and
  // turned, then 0.18 further along the hand's own downward axis.
  return rb->Position() + D::Rotate(Vec2::Scale(layout->HandLocal(Hand), rb->OwnerPtr()->LossyScale()), a) +
         0.18f * D::Rotate({0, -1}, a);
}

Vec2 VeduvezOzzerinAttack::RenderedTipPosition() const {
  const engine::RigidBody* rb = PieceBody(Hand);
  if (!rb || !layout) return ChestPosition();
  const engine::SceneObject& o = *rb->OwnerPtr();
  // The same point taken from the scene transform, for placing effects on the drawn hand.
  return o.TransformPoint(layout->HandLocal(Hand)) + 0.18f * D::Rotate({0, -1}, o.Rotation());
}

Vec2 VeduvezOzzerinAttack::AimDirection(Vec2 delta) const {
  // Closer than about 0.03 units the offset says nothing reliable about direction, so the
  // fighter's facing is used. The result has length 1 either way.
  if (delta.SqrLength() > 0.001f) return delta.Normalized();
  const VeduvezVonnelPerson* person = Person();
  return {person ? person->FacingSign() : 1.0f, 0};
}

bool VeduvezOzzerinAttack::TryAttack(VeduvezBody& candidate) {
  if (!CanStart()) return false;
  faction = OwnerFaction();
  if (!ValidTarget(&candidate, faction)) return false;
  const engine::RigidBody* targetChest = VeduvezPart::RigidBodyOf(candidate);
  const Vec2 p = targetChest->Position() - ChestPosition();
  // The tests that can refuse stand above the point where held items are dropped and walking
  // stops, so a refused attack leaves those alone.
  if (!VeduvezInjuryMath::Finite(p)) return false;
  VeduvezVonnelPerson* person = Person();
  const bool facingAway = person->FacingRight() ? p.x <= 0 : p.x > 0;
  // Turns around only for a target more than 0.1 to the side, and gives up if the turn is refused.
  if (std::fabs(p.x) > 0.1f && facingAway && !person->Flip()) return false;
  VeduvezVonnelPerson::Support support;
  const bool grounded = person->TryFindSupport(support);
  if (VeduvezHolding* hands = OwnerBody()->Holding()) hands->ReleaseAll();
  person->SetWalking(false);
  person->CancelNavigationJump();
  target = engine::Ref<VeduvezBody>(&candidate);
  direction = AimDirection(p);
  committed = previousTipValid = false;
  blockedSeconds = 0;
  strikeBlend = 0;
  // Decided once for the whole attack: nearer than 0.8 of the body height, or 4 units without a
  // layout, the rise is skipped and the dash is slower.
  closeAttack = p.Length() < 0.8f * (layout ? layout->Size().y : 5.0f);
  age = 0;
  struckObstacles.clear();
  // Has its counterpart in Finish, so leaving the attack any other way would keep the changed
  // modes.
  SaveCollisionModes();
  driver.Begin(*OwnerBody(), person->FacingSign(), grounded ? support.Collider : nullptr, support.Point);
  phase = Phase::Charging;
  driver.EnterPhase();
  return true;
}

void VeduvezOzzerinAttack::EnterPhase(Phase next) {
  // Joint blends start from the driver's phase start angles at age 0, so the driver's phase and
  // age have to restart together.
  driver.EnterPhase();
  phase = next;
  age = 0;
}

void VeduvezOzzerinAttack::FixedUpdate() {
  if (!IsBusy()) return;
  if (!CanAct()) {
    CancelAttack();
    return;
  }
  // Recovery goes on without a target, as Recover has already cleared it.
  if (phase != Phase::Recovering && !ValidTarget(target.Get(), faction)) {
    Recover(false);
    return;
  }
  const float dt = engine::Time::fixedDeltaTime();
  age += dt;
  const engine::RigidBody* chest = Chest();
  if (phase == Phase::Charging) {
    if (age < chargeSeconds) {
      Drive(driver.ChargeVelocity(*OwnerBody(), true), dt);
      return;
    }
    // Aims afresh at the end of the charge, because the target may have moved. The code then
    // carries on into the new phase within the same step.
    direction = AimDirection(TargetChest() - TipPosition());
    EnterPhase(closeAttack ? Phase::Dashing : Phase::Rising);
    previousChest = ChestPosition();
    // Starts the palm's trail here, so the first sweep doesn't cover the hand's movement during
    // the charge.
    previousTip = TipPosition();
    previousTipValid = true;
    if (visuals) visuals->Launch(RenderedTipPosition(), direction);
  }
  if (phase == Phase::Recovering) {
    // Sideways speed dies away from what was left at the start of recovery, to about a quarter
    // after 0.1 seconds. Vertical speed is passed on as it is, so a fall continues.
    Drive({recoveryTravel.x * std::exp(-14 * age), chest ? chest->Velocity().y : 0.0f}, dt);
    if (age >= RecoverySeconds) Finish();
    return;
  }
  const Vec2 tip = TipPosition();
  // Covers the path the palm really took since the last step, which the planned velocity alone
  // can't tell. When Sweep returns false it has already started recovery, so nothing after it may
  // run.
  if (previousTipValid && !Sweep(tip - previousTip, previousTip, false)) return;
  previousTip = tip;
  previousTipValid = true;
  const float facing = Person()->FacingSign();
  const Vec2 current = chest ? chest->Velocity() : Vec2{};
  if (phase == Phase::Rising) {
    const float s = riseSeconds > 0 ? Smooth(age / riseSeconds) : 0.0f;
    // The wanted velocity goes from 3 forward and 12 up to 9 forward and 6 up. Speed may change by
    // 100 units a second, so by 2 in a step of 0.02.
    const Vec2 next = MoveTowards(current, {facing * (3 + 6 * s), 12 - 6 * s}, 100 * dt);
    if (!Sweep(next * dt, tip, true)) return;
    Drive(next, dt);
    if (age >= riseSeconds) {
      // Aims again from the top of the rise, and resets the chest position so the blocked test
      // starts anew.
      direction = AimDirection(TargetChest() - TipPosition());
      EnterPhase(Phase::Dashing);
      previousChest = ChestPosition();
    }
    return;
  }
  // Dashing.
  if (age > 0.12f && Vec2::Distance(ChestPosition(), previousChest) < 0.025f) {
    // Counts time in which the chest moved less than 0.025 units a step. The first 0.12 seconds
    // are left out because the dash is still gaining speed.
    blockedSeconds += dt;
  } else {
    blockedSeconds = 0;
  }
  previousChest = ChestPosition();
  if (blockedSeconds > 0.65f) {
    Recover(false);
    return;
  }
  const Vec2 delta = TargetChest() - tip;
  if (committed) {
    // Once committed the direction is fixed, so a target more than 1 unit behind the palm has been
    // missed.
    if (Vec2::Dot(delta, direction) < -1) {
      Recover(false);
      return;
    }
  } else {
    // Turns towards the target by at most 200 degrees a second, or 4 in a step of 0.02. Within 2
    // units the attack commits and stops steering.
    const float from = AngleOf(direction), to = AngleOf(AimDirection(delta));
    direction = D::Rotate({1, 0}, from + mathf::Clamp(D::Delta(from, to), -200 * dt, 200 * dt));
    committed = delta.Length() < 2;
  }
  // Starts at 35 percent and reaches full speed after 0.14 seconds; a close dash goes from 4.55 to
  // 13.
  const float speed = (closeAttack ? 13.0f : dashSpeed) * (0.35f + 0.65f * Smooth(age / 0.14f));
  Vec2 wanted = direction * speed;
  // A close dash from the ground that is flat or aimed down gets an upward speed of at least 3 at
  // first.
  if (closeAttack && driver.Support() && direction.y < 0.08f && age < 0.1f) wanted.y = std::max(wanted.y, 3.0f);
  const Vec2 next = MoveTowards(current, wanted, 150 * dt);
  // Sweeps with the faster of the present and the planned velocity, so a slowing body isn't
  // checked over too short a path.
  const Vec2 v = current.SqrLength() > next.SqrLength() ? current : next;
  if (!Sweep(v * dt, tip, true)) return;
  Drive(next, dt);
}

void VeduvezOzzerinAttack::Drive(Vec2 velocity, float dt) {
  VeduvezBody* owner = OwnerBody();
  VeduvezVonnelPerson* person = Person();
  if (!owner || !person) return;
  const bool support = driver.HasLaunchSupport(*owner);
  VeduvezPoseDriver::Step step;
  step.Velocity = velocity;
  step.Charging = phase == Phase::Charging;
  // The floor of 0.01 keeps the division defined when the charge time is zero.
  step.ChargeProgress = age / std::max(chargeSeconds, 0.01f);
  switch (phase) {
    case Phase::Charging: step.GravityShare = support ? 1.0f : 0.0f; break;
    case Phase::Recovering: step.GravityShare = 1 - Smooth(age / 0.22f); break;
    default: step.GravityShare = 1; break;
  }
  step.Plant = (step.Charging && support) ||
               ((phase == Phase::Rising || (phase == Phase::Dashing && closeAttack)) && age < 0.18f && support);
  // The striking arm reaches out as the palm closes in.
  if (phase == Phase::Dashing && target.Get()) {
    const engine::RigidBody* chest = Chest();
    // The arm starts to reach at 4 units, or further out at high speed: 30 units a second gives
    // 6.9. It is fully out at 2 units or once committed.
    const float R = std::max(4.0f, 0.23f * (chest ? chest->Velocity().Length() : 0.0f));
    const float goal = committed ? 1.0f : 1 - D::Ease(2, R, Vec2::Distance(TargetChest(), TipPosition()));
    // Limits the change so that a full reach takes at least 0.09 seconds, even when the goal jumps
    // to 1 on commitment.
    strikeBlend = mathf::MoveTowards(strikeBlend, goal, dt / 0.09f);
  }
  driver.Drive(*owner, person->FacingSign(), dt, step, [this](int i) { return SampleJoint(i); });
}

float VeduvezOzzerinAttack::SampleJoint(int i) const {
  if (i < 0 || i >= 13) return 0;
  const size_t k = static_cast<size_t>(i);
  const float start = driver.PhaseStartAngle(i);
  switch (phase) {
    case Phase::Charging: {
      float T = ChargePose[k];
      // For a close attack, joint 5 draws back up to 35 degrees more over the last 35 percent of
      // the charge.
      if (i == 5 && closeAttack) T += 35 * Smooth((age / std::max(chargeSeconds, 0.01f) - 0.65f) / 0.35f);
      // The pose is reached at 80 percent of the charge and held for the rest.
      return chargeSeconds > 0 ? D::Blend(start, T, Smooth(age / (0.8f * chargeSeconds))) : start;
    }
    case Phase::Rising: return riseSeconds > 0 ? D::Blend(start, RisePose[k], Smooth(age / riseSeconds)) : start;
    case Phase::Dashing: {
      const float facing = Person() ? Person()->FacingSign() : 1.0f;
      const float pitch = std::atan2(direction.y, std::fabs(direction.x)) * engine::kRad2Deg;
      // Chest-relative lean from the pitch of the dash: a level dash gives -36, or -41 at full
      // reach. One straight up would give 27 and is held at -8.
      const float L = mathf::Clamp(0.7f * pitch - 36 - 5 * strikeBlend, -58.0f, -8.0f);
      float T = DashPose[k];
      switch (i) {
        case 0: T = mathf::Clamp(-0.75f * L, -30.0f, 35.0f); break;
        case 1: T = L; break;
        // Turns the arm so its downward axis points along the dash, hence the 90, and takes out
        // the lean in L. Facing right, level and at full reach: 90 + 41 - 4 = 127.
        case 5: T = D::Blend(DashPose[5], facing * D::Delta(0, AngleOf(direction) + 90 - facing * L) - 4, strikeBlend); break;
        // Straightens from 78 to 4 degrees as the strike reaches out.
        case 6: T = 78 - 74 * mathf::Clamp01(strikeBlend); break;
        case 10: T = -16 + 48 * Smooth((age - 0.08f) / 0.24f); break;
        case 11: T = -28 - 37 * Smooth((age - 0.08f) / 0.24f); break;
        default: break;
      }
      return D::Blend(start, T, Smooth(age / (closeAttack ? 0.07f : 0.12f)));
    }
    case Phase::Recovering: {
      const float w = D::Blend(start, SettlePose[k], Smooth(age / 0.22f));
      // The return to zero starts at 0.18, before the first blend ends at 0.22, so the two overlap
      // without a stop. It is done at 0.35.
      return D::Blend(w, 0, Smooth((age - 0.18f) / 0.17f));
    }
    default: return 0;
  }
}

// Returns true when the way is clear. On false the attack has already gone to recovery, with the
// hit or block dealt with.
bool VeduvezOzzerinAttack::Sweep(Vec2 delta, Vec2 tip, bool includeBody) {
  const float L = delta.Length();
  // Without movement the cast still needs a direction, so the aim is used and contacts at the
  // present place are found.
  const Vec2 c = L > 0.00001f ? delta / L : direction;
  const engine::QueryFilter filter = CreateAttackFilter(faction);
  const bool settling = driver.Support() != nullptr && age < 0.18f;
  // What the palm broke through in this sweep: the casts made again skip it.
  std::array<const engine::Collider*, 8> passed{};
  auto wasPassed = [&](const engine::Collider* c, int count) {
    for (int i = 0; i < count; ++i)
      if (passed[static_cast<size_t>(i)] == c) return true;
    return false;
  };
  for (int broken = 0;; ++broken) {
    // Bounds the loop to the size of passed: an eighth broken obstacle ends the attack.
    if (broken >= 8) {
      Recover(true);
      return false;
    }
    int n = engine::Physics::CircleCast(tip, ContactRadius, c, L, filter, hits);
    // A full buffer may have left out nearer hits, so the way counts as blocked.
    if (n >= static_cast<int>(hits.size())) {
      Recover(true);
      return false;
    }
    engine::RaycastHit best{};
    bool found = false, palm = true;
    for (int i = 0; i < n; ++i) {
      const engine::RaycastHit& h = hits[static_cast<size_t>(i)];
      if (IgnoreAttackContact(h.collider, faction) || wasPassed(h.collider, broken)) continue;
      if (IsSupportingContact(h, tip, ContactRadius, delta, settling)) continue;
      if (!found || h.distance < best.distance) best = h, found = true;
    }
    if (includeBody && L > 0.00001f) {
      for (int p = 0; p < PieceCount(); ++p) {
        // The body's own pieces are swept along the same path, so the fighter can't be driven
        // through something the palm misses. On equal distance the palm's hit is kept.
        if (!Attached(p)) continue;
        const engine::Collider* collider = PieceCollider(p);
        n = collider->Cast(c, L, filter, hits);
        if (n >= static_cast<int>(hits.size())) {
          Recover(true);
          return false;
        }
        const engine::Rect bounds = collider->Bounds();
        const Vec2 centre{bounds.x + bounds.width * 0.5f, bounds.y + bounds.height * 0.5f};
        for (int i = 0; i < n; ++i) {
          const engine::RaycastHit& h = hits[static_cast<size_t>(i)];
          if (found && h.distance >= best.distance) continue;
          // The body passes through wreckage here; for the palm, StrikeObstacle makes that
          // decision.
          if (IgnoreAttackContact(h.collider, faction) || wasPassed(h.collider, broken) || Wreckage(h.collider)) continue;
          if (IsSupportingContact(h, centre, bounds.height * 0.5f, delta, settling)) continue;
          // A piece already touching something is stopped only if it moves further into it, which
          // lets it slide along or away.
          if (!(h.distance > 0.001f || Vec2::Dot(delta, h.normal) < 0)) continue;
          best = h;
          found = true;
          palm = false;
        }
      }
    }
    if (!found) return true;
    const VeduvezPart* part = best.collider->ComponentAbove<VeduvezPart>();
    VeduvezBody* owner = part ? part->Owner.Get() : nullptr;
    if (owner && owner->Person()) {
      const VeduvezCharacterVitals* vitals = owner->Vitals();
      const int index = part->CharacterPartIndex;
      // A person takes the strike just from the palm, and if alive, not friendly and hit on a
      // piece still joined to the body. Any other contact with a person blocks the attack.
      if (palm && owner != OwnerBody() && vitals && !owner->Person()->IsDead() && !Rules().Friendly(faction, owner) &&
          index >= 0 && vitals->IsLinkedToBody(index)) {
        StrikePerson(*owner, index, best.point);
        return false;
      }
      if (visuals) visuals->Block(best.point, -c);
      Recover(true);
      return false;
    }
    if (!palm || !StrikeObstacle(best)) {
      if (visuals) visuals->Block(best.point, -c);
      Recover(true);
      return false;
    }
    // The obstacle broke: the same palm sweep is made again through where it stood.
    passed[static_cast<size_t>(broken)] = best.collider;
  }
}

bool VeduvezOzzerinAttack::StrikeObstacle(const engine::RaycastHit& hit) {
  // Held by reference because the damage below may destroy the collider along with its body.
  engine::Ref<engine::Collider> collider(hit.collider);
  const VeduvezPart* part = hit.collider ? hit.collider->ComponentAbove<VeduvezPart>() : nullptr;
  VeduvezBody* receiver = part ? part->Owner.Get() : nullptr;
  if (!receiver || Rules().Friendly(faction, receiver)) return false;
  // One attack damages a receiver once, even if the palm meets several of its colliders or touches
  // it again in a later step.
  if (struckObstacles.insert(receiver->InstanceId()).second) {
    DamageObstacle(*receiver, hit.point, direction, obstacleDamage, faction);
    if (visuals) visuals->Block(hit.point, direction);
  }
  const engine::Collider* still = collider.Get();
  // True tells Sweep that the palm may go on: the collider is gone, disabled or inactive.
  if (!still || !still->Enabled() || !still->Owner().ActiveInHierarchy()) return true;
  // A crate or item broken by now lets the palm through its falling debris as well.
  return Wreckage(still);
}

bool VeduvezOzzerinAttack::Wreckage(const engine::Collider* collider) {
  const VeduvezPart* part = collider ? collider->ComponentAbove<VeduvezPart>() : nullptr;
  const VeduvezBody* body = part ? part->Owner.Get() : nullptr;
  return body && ((body->Crate() && body->Crate()->Broken()) || (body->ItemDurability() && body->ItemDurability()->Broken()));
}

void VeduvezOzzerinAttack::StrikePerson(VeduvezBody& victim, int index, Vec2 point) {
  // The injury may destroy the victim, so it is looked up again before stagger and push are
  // applied.
  engine::Ref<VeduvezBody> victimRef(&victim);
  // Recovery starts before the injury is dealt, so the phase has already changed and the target is
  // cleared by the time the victim reacts.
  Recover(true);
  VeduvezInjurySpec injury(VeduvezInjuryKind::Stab, hitDamage, point, direction, 1);
  injury.SpecialAttack = true;
  injury.Faction = faction;
  VeduvezCharacterVitals* vitals = victim.Vitals();
  const VeduvezInjuryOutcome outcome = vitals ? vitals->Injure(index, injury) : VeduvezInjuryOutcome{};
  const bool landed = outcome.Absorbed > 0 && outcome.Changed;
  VeduvezBody* still = victimRef.Get();
  // The victim is passed on just when the injury was absorbed and changed something; otherwise the
  // effect gets a null body.
  if (visuals) visuals->Impact(point, direction, landed ? still : nullptr);
  if (!landed || !still) return;
  if (VeduvezVonnelPerson* person = still->Person()) person->ApplyStagger(0.6f);
  // A level strike pushes by 6 along the aim and 1 up.
  PushPerson(*still, 6 * direction + Vec2(0, 1));
}

void VeduvezOzzerinAttack::Recover(bool blocked) {
  // Later calls during recovery are ignored, so its clock isn't restarted.
  if (!IsBusy() || phase == Phase::Recovering) return;
  EnterPhase(Phase::Recovering);
  target = {};
  previousTipValid = false;
  if (blocked) Brake(0.3f);
  const engine::RigidBody* chest = Chest();
  // Read after the brake, so a blocked strike carries on from the reduced speed.
  recoveryTravel = chest ? chest->Velocity() : Vec2{};
  if (visuals) visuals->HideHand();
}

void VeduvezOzzerinAttack::Finish() {
  RestoreCollisionModes();
  phase = Phase::Ready;
  // Drops the target and the support so the idle attack holds on to neither.
  target = {};
  driver.ClearSupport();
  previousTipValid = false;
  StartCooldown();
  struckObstacles.clear();
  if (visuals) visuals->HideHand();
}

void VeduvezOzzerinAttack::CancelAttack() {
  if (IsBusy()) {
    // An interrupted attack still goes through Finish and pays its cooldown. The effects are
    // cleared even when no attack was running.
    Brake(0.3f);
    Finish();
  }
  if (visuals) visuals->Clear();
}

void VeduvezOzzerinAttack::LateUpdate() {
  // Checks again because the fighter or the target can be lost between physics steps, and the hand
  // would otherwise be drawn for an ended attack.
  if (IsBusy() && !CanAct()) CancelAttack();
  if (IsBusy() && phase != Phase::Recovering && !ValidTarget(target.Get(), faction)) Recover(false);
  if (IsBusy() && phase != Phase::Recovering && visuals) {
    const float strength = phase == Phase::Charging ? (chargeSeconds > 0 ? Smooth(age / chargeSeconds) : 0.0f) : 1.0f;
    const engine::RigidBody* forearm = PieceBody(Hand);
    const engine::RigidBody* upper = PieceBody(5);
    const Vec2 tip = RenderedTipPosition();
    // A missing arm piece is replaced by the tip, so the arm effect shrinks to a point there.
    visuals->ShowHand(tip, forearm ? Flat(forearm->OwnerPtr()->Position()) : tip,
                      upper ? Flat(upper->OwnerPtr()->Position()) : tip, direction, strength, phase == Phase::Dashing);
  }
  // Runs outside the busy test so that impact effects can play out after the attack has ended.
  if (visuals) visuals->Tick(engine::Time::deltaTime());
}

void VeduvezOzzerinAttack::ClearVisuals() {
  if (visuals) visuals->Clear();
}

void VeduvezOzzerinAttack::ReleaseVisuals() {
  if (visuals) visuals->Release();
}
