/*
 * Runs a homing dash as a phase machine: TryAttack validates the target and starts Charging,
 * FixedUpdate advances through Rising and Flying, and Recover leads to Finish, which starts the
 * cooldown. In flight, each fixed step first sweeps the path the hand has covered, then picks a
 * velocity, sweeps the body along the coming move and hands that velocity to the pose driver.
 * SampleJoint supplies the joint angles for the current phase, while LateUpdate draws the effects.
 * The sweeps return false once they have ended the dash, so callers must stop at once. The single
 * hits buffer is shared by the casts, and CancelAttack can end the dash from any busy phase.
 */
#include "attacks/ninja/VeduvezDashAttack.h"

#include <cmath>
#include <limits>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/VeduvezLightningStrikeVisuals.h"
#include "attacks/ninja/VeduvezPellucorVisuals.h"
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

// The ten pose tables, in the facing-right frame: the chest absolute, every other piece against its parent.
const std::array<float, 13> VeduvezDashAttack::CoilPose{14, -12, 10, 48, 105, 12, 110, 38, -64, 26, 28, -54, 26};
const std::array<float, 13> VeduvezDashAttack::PreloadPose{18, -16, 12, 60, 85, -8, 112, 42, -68, 26, 24, -52, 26};
const std::array<float, 13> VeduvezDashAttack::PushOffPose{10, -10, 4, 5, 65, 8, 102, 8, -12, -8, 14, -18, -12};
const std::array<float, 13> VeduvezDashAttack::FlightPose{24, -30, 12, -40, 42, 22, 95, -18, -38, 10, 48, -84, 20};
const std::array<float, 13> VeduvezDashAttack::SettlePose{5, -6, 4, -12, 24, 20, 48, 16, -28, 12, 10, -24, 14};
const std::array<float, 13> VeduvezDashAttack::LightningCoil{25, -28, 18, 42, 110, -20, 104, 48, -78, 28, 22, -52, 24};
const std::array<float, 13> VeduvezDashAttack::LightningPreload{28, -35, 20, 20, 112, -32, 98, 52, -82, 26, 10, -38, 20};
const std::array<float, 13> VeduvezDashAttack::LightningPushOff{28, -40, 16, -38, 72, -35, 92, -12, -12, 8, 38, -72, 24};
const std::array<float, 13> VeduvezDashAttack::LightningFlight{30, -46, 18, -48, 70, -28, 82, -24, -24, 14, 52, -86, 24};
const std::array<float, 13> VeduvezDashAttack::LightningSettle{14, -18, 12, -24, 40, 30, 52, 34, -56, 22, -12, -20, 12};

namespace {

// Moves by at most step and lands exactly on the goal instead of overshooting. From (0,0) towards
// (3,4) with step 1 the result is (0.6, 0.8); with step 5 or more it is (3,4).
Vec2 MoveTowards(Vec2 from, Vec2 to, float step) {
  const Vec2 d = to - from;
  const float l = d.Length();
  return l <= step || l == 0 ? to : from + d * (step / l);
}
float AngleOf(Vec2 v) { return std::atan2(v.y, v.x) * engine::kRad2Deg; }
Vec2 Flat(engine::Vec3 p) { return {p.x, p.y}; }

VeduvezPoseDriver::Tuning DashTuning() {
  return {{0.13f, 0.09f, 0.11f, 0.11f, 0.11f, 0.065f, 0.065f}, 0.11f, 620, 18, 8, 140, 480, 110};
}

}  // namespace

VeduvezDashAttack::VeduvezDashAttack() = default;
// Defined here, where both visuals classes are complete, because the header only forward-declares
// them and unique_ptr needs the full type to delete.
VeduvezDashAttack::~VeduvezDashAttack() = default;

// Must run before the first attack, since the driver, layout and visuals are set up here. The
// variant is chosen here rather than in the constructor because a virtual call made during base
// construction would not reach the derived UsesLightning. The lightning values overwrite whatever
// was in those tuning fields before.
void VeduvezDashAttack::Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> characterLayout) {
  SetOwnerBody(&owner);
  layout = std::move(characterLayout);
  if (UsesLightning()) {
    chargeSeconds = 0.4f;
    riseSeconds = 0.3f;
    flightSpeed = 38;
    flightSeconds = 3;
    turnDegreesPerSecond = 165;
    hitDamage = 115;
    obstacleDamage = 280;
    knockbackSpeed = 6;
  }
  driver.Initialize(layout, DashTuning(), {0.24f, OrbRadius(), 0.15f, 0.35f, 0.12f});
  engine::SpriteRenderer* hand = nullptr;
  if (owner.Parts()->size() > Hand)
    if (const VeduvezPart* part = (*owner.Parts())[Hand].Get()) hand = part->Renderer.Get();
  if (UsesLightning())
    lightning = std::make_unique<VeduvezLightningStrikeVisuals>(&owner.Owner(), hand);
  else
    visuals = std::make_unique<VeduvezPellucorVisuals>(&owner.Owner(), hand);
  PaintArtAhead(UsesLightning() ? VeduvezLightningStrikeVisuals::ArtPieces() : VeduvezPellucorVisuals::ArtPieces());
}

// A time scale of zero refuses the start, so no dash begins while time is stopped.
bool VeduvezDashAttack::CanStart() const {
  return !IsBusy() && CooldownRemaining() <= 0 && engine::Time::timeScale() > 0 && CanAct();
}

std::string VeduvezDashAttack::Status() const {
  if (phase == Phase::Charging) return UsesLightning() ? "蓄雷中" : "凝聚中";
  if (phase == Phase::Recovering) return "收招中";
  return "突进中";
}

// Asks for the same three pieces that CanAct names: 1, 5 and 6.
bool VeduvezDashAttack::BattleCapable() const {
  return VeduvezCharacterAttackBase::BattleCapable() && Attached(1) && Attached(5) && Attached(6);
}

// Infinite because TryAttack sets no distance limit; distance only decides between the close and
// the long form of the dash.
float VeduvezDashAttack::BattleRange() const { return std::numeric_limits<float>::infinity(); }

Vec2 VeduvezDashAttack::ChestPosition() const {
  const engine::RigidBody* chest = Chest();
  return chest ? chest->Position() : Vec2{};
}

// Uses the rigid body's pose, so it matches what the physics casts see. The hand point is scaled,
// rotated with the forearm, then pushed 0.24 further along the forearm's own down axis. Without a
// forearm body or layout the chest position serves instead.
Vec2 VeduvezDashAttack::OrbPosition() const {
  const engine::RigidBody* rb = PieceBody(Hand);
  if (!rb || !layout) return ChestPosition();
  const float a = rb->Rotation();
  const Vec2 scale = rb->OwnerPtr()->LossyScale();
  return rb->Position() + D::Rotate(Vec2::Scale(layout->HandLocal(Hand), scale), a) + 0.24f * D::Rotate({0, -1}, a);
}

// The same point taken from the scene object's transform, for drawing only; the sweeps use
// OrbPosition.
Vec2 VeduvezDashAttack::RenderedOrbPosition() const {
  const engine::RigidBody* rb = PieceBody(Hand);
  if (!rb || !layout) return ChestPosition();
  const engine::SceneObject& o = *rb->OwnerPtr();
  return o.TransformPoint(layout->HandLocal(Hand)) + 0.24f * D::Rotate({0, -1}, o.Rotation());
}

// Returns false before disturbing the fighter's hands, walking or phase, though a successful Flip
// comes earlier than those changes. Once past the checks the attack is committed.
bool VeduvezDashAttack::TryAttack(VeduvezBody& candidate) {
  if (!CanStart()) return false;
  faction = OwnerFaction();
  if (!ValidTarget(&candidate, faction)) return false;
  const engine::RigidBody* targetChest = VeduvezPart::RigidBodyOf(candidate);
  const Vec2 offset = (targetChest ? targetChest->Position() : Vec2{}) - ChestPosition();
  if (!targetChest || !VeduvezInjuryMath::Finite(offset)) return false;
  VeduvezVonnelPerson* person = Person();
  // Turning is demanded only when the target is more than 0.1 to the side and behind; a target
  // almost straight above or below keeps the current facing. If the turn is refused, so is the
  // attack.
  const bool facingAway = person->FacingRight() ? offset.x <= 0 : offset.x > 0;
  if (std::fabs(offset.x) > 0.1f && facingAway && !person->Flip()) return false;
  VeduvezVonnelPerson::Support support;
  const bool grounded = person->TryFindSupport(support);
  if (VeduvezHolding* hands = OwnerBody()->Holding()) hands->ReleaseAll();
  person->SetWalking(false);
  person->CancelNavigationJump();
  // Target and direction must be set before the ClearCloseApproach calls below, which read both.
  target = engine::Ref<VeduvezBody>(&candidate);
  // When the two chests nearly coincide the offset has no usable direction, so the facing side is
  // used.
  direction = offset.SqrLength() > 0.001f ? offset.Normalized() : Vec2(person->FacingSign(), 0);
  const float height = layout ? layout->Size().y : 5.0f;
  // The launch support is known before the close-approach casts, which need the filter only.
  closeAttack = offset.Length() < 0.8f * height && ClearCloseApproach(offset);
  // A ground dash is a close attack with footing and little height difference. With a height of 5,
  // the close form needs the target nearer than 4 and the ground form a vertical gap under 1.75.
  groundDash = UsesLightning() && closeAttack && grounded && std::fabs(offset.y) < 0.35f * height &&
               ClearCloseApproach(offset);
  finalApproach = previousOrbValid = false;
  age = flightAge = blockedSeconds = slowedUntil = 0;
  strikeBlend = 0;
  recoveryBlocked = recoveryHit = false;
  struckObstacles.clear();
  // Paired with RestoreCollisionModes in Finish, which both the normal end and CancelAttack go
  // through.
  SaveCollisionModes();
  previousChest = ChestPosition();
  driver.Begin(*OwnerBody(), person->FacingSign(), grounded ? support.Collider : nullptr, support.Point);
  phase = Phase::Charging;
  driver.EnterPhase();
  return true;
}

// True when nothing but the target stands between the fighter and it. The lightning variant adds a
// thinner cast lower down: with height 5 it starts 1.4 below the chest.
bool VeduvezDashAttack::ClearCloseApproach(Vec2 offset) {
  const float height = layout ? layout->Size().y : 5.0f;
  const engine::QueryFilter filter = CreateAttackFilter(faction);
  const VeduvezBody* targetBody = target.Get();
  for (int k = 0; k < (UsesLightning() ? 2 : 1); ++k) {
    const Vec2 from = ChestPosition() - Vec2(0, k * 0.28f * height);
    const int n = engine::Physics::CircleCast(from, k == 0 ? 0.5f : 0.24f, direction, offset.Length(), filter, hits);
    // A full buffer may have dropped contacts, so the path counts as obstructed.
    if (n >= static_cast<int>(hits.size())) return false;
    for (int i = 0; i < n; ++i) {
      const engine::Collider* c = hits[static_cast<size_t>(i)].collider;
      if (IgnoreAttackContact(c, faction)) continue;
      const VeduvezPart* part = c->ComponentAbove<VeduvezPart>();
      if (!part || !targetBody || part->Owner.Get() != targetBody) return false;
    }
  }
  return true;
}

// Phase, age and driver change together because SampleJoint blends from the driver's phase start
// angles by age. Assigning phase alone would begin the new pose part-way through its blend.
// flightAge is left running, so it spans Rising and Flying.
void VeduvezDashAttack::EnterMotionPhase(Phase next) {
  driver.EnterPhase();
  phase = next;
  age = 0;
}

// Lets the sweeps overlook supporting contacts for the first 0.18 s after launch, or for as long
// as a ground dash lasts. Otherwise the surface being left could end the dash immediately.
bool VeduvezDashAttack::AllowSettling() const {
  return driver.Support() != nullptr && (groundDash || flightAge < 0.18f);
}

void VeduvezDashAttack::FixedUpdate() {
  if (!IsBusy()) return;
  // Recovery is exempt from the target check because Recover clears the target itself.
  if (!CanAct() || (phase != Phase::Recovering && !ValidTarget(target.Get(), faction))) {
    CancelAttack();
    return;
  }
  const float dt = engine::Time::fixedDeltaTime();
  age += dt;
  VeduvezBody& owner = *OwnerBody();
  const engine::RigidBody* chest = Chest();
  if (phase == Phase::Charging) {
    if (age < chargeSeconds) {
      Drive(driver.ChargeVelocity(owner, true), dt);
      return;
    }
    // A close attack skips the rise. Control then carries on below in the same step, so the sweep
    // start points are set here first; the first orb sweep has zero length and falls back on
    // direction.
    EnterMotionPhase(closeAttack || groundDash ? Phase::Flying : Phase::Rising);
    previousChest = ChestPosition();
    previousOrb = OrbPosition();
    previousOrbValid = true;
    if (visuals) visuals->Launch(previousOrb, direction);
  }
  if (phase == Phase::Recovering) {
    // Horizontal speed fades exponentially, faster after a blocked dash: at age 0.1 about 37% is
    // left with factor 10 and about 20% with 16. Vertical speed follows the chest's current value.
    const float k = recoveryBlocked ? 16.0f : 10.0f;
    Drive({recoveryTravel.x * std::exp(-k * age), chest ? chest->Velocity().y : 0.0f}, dt);
    if (age >= RecoverySeconds()) Finish();
    return;
  }
  flightAge += dt;
  if (!UsesLightning() && flightAge > flightSeconds) {
    Recover(OrbPosition(), false, false);
    return;
  }
  const Vec2 orb = OrbPosition();
  // Checks the stretch the hand has travelled since the last step, not just where it is now. At 32
  // units per second and a 0.02 s step that is 0.64 units, enough to jump over something thin.
  if (previousOrbValid && !SweepOrb(previousOrb, orb)) return;
  previousOrb = orb;
  previousOrbValid = true;
  // Striking an obstacle runs damage code inside the sweep, so the phase is tested again before
  // steering goes on.
  if (!IsBusy() || phase == Phase::Recovering) return;

  VeduvezVonnelPerson* person = Person();
  const float facing = person->FacingSign();
  const Vec2 current = chest ? chest->Velocity() : Vec2{};
  Vec2 v = current;
  if (phase == Phase::Rising) {
    const float r = mathf::Clamp01(age / std::max(riseSeconds, 0.01f));
    const float u0 = UsesLightning() ? 10.0f : 12.0f;
    // Forward speed grows from 3 to 9 while upward speed eases from its starting 10 or 12 down to
    // 6. The chest approaches this by at most 100 units per second squared.
    const Vec2 want{facing * (3 + 6 * D::Ease(0.1f, 1, r)), u0 + (6 - u0) * D::Ease(0.28f, 1, r)};
    v = MoveTowards(current, want, 100 * dt);
    if (age >= riseSeconds) EnterMotionPhase(Phase::Flying);
  } else {
    const engine::RigidBody* targetChest = VeduvezPart::RigidBodyOf(*target.Get());
    const Vec2 to = (targetChest ? targetChest->Position() : orb) - orb;
    bool homing = true;
    if (!finalApproach) {
      if (to.SqrLength() <= 0.001f) {
        homing = false;
      } else {
        // Homing turns direction by a limited angle per step: at 200 degrees per second and 0.02
        // s, no more than 4 degrees. A fast fighter can therefore be sidestepped.
        const float current = AngleOf(direction), wanted = AngleOf(to);
        const float turned = current + mathf::Clamp(D::Delta(current, wanted), -turnDegreesPerSecond * dt,
                                                    turnDegreesPerSecond * dt);
        direction = D::Rotate({1, 0}, turned);
        // Within 2 units the heading is locked for the rest of the flight, which makes the
        // overshoot test below meaningful.
        if (to.Length() < 2) finalApproach = true;
      }
    }
    // The target's chest is now more than 1.2 behind the hand along the locked heading, so the
    // dash has missed. Heading (1,0) with the target at (-1.5,0) gives -1.5 and ends it without an
    // impact.
    if (homing && finalApproach && Vec2::Dot(to, direction) < -1.2f) {
      Recover(orb, false, false);
      return;
    }
    float s = flightSpeed * (Now() < slowedUntil ? 0.55f : 1.0f);
    if (closeAttack) s = std::min(s, 14.0f);
    // Speed ramps from 55% to full over the first 0.25 s of this phase. A close attack capped at
    // 14 begins at 7.7.
    s *= 0.55f + 0.45f * D::Ease(0, 0.25f, age);
    Vec2 desired = direction * s;
    if (groundDash) {
      VeduvezVonnelPerson::Support support;
      const float height = layout ? layout->Size().y : 5.0f;
      const float dy = (targetChest ? targetChest->Position().y : 0.0f) - ChestPosition().y;
      if (!person->TryFindSupport(support) || std::fabs(dy) > 0.45f * height) {
        // Losing the footing or the level turns the rest of the dash into ordinary homing flight;
        // desired already holds that velocity, and the flag is not raised again until the next
        // TryAttack.
        groundDash = false;
      } else {
        driver.SetSupport(support.Collider, support.Point);
        // Runs level while a small vertical correction holds the chest 0.12 below the driver's
        // charge height. If that height is 0.3 above the chest, the correction is (0.3 - 0.12) * 8
        // = 1.44, and it is limited to 3 either way.
        desired = {facing * s, mathf::Clamp((driver.ChargeChest().y - ChestPosition().y - 0.12f) * 8, -3.0f, 3.0f)};
      }
    }
    v = MoveTowards(current, desired, 80 * dt);
  }
  // Looks ahead along the coming move, so it has to precede Drive.
  if (!SweepBody(v * dt) || !IsBusy() || phase == Phase::Recovering) return;
  if (phase == Phase::Flying) {
    // Catches a fighter pinned without any sweep stopping it. One step of at least 0.03 resets the
    // timer, so only unbroken stalling beyond 0.65 s ends the dash.
    if (Vec2::Distance(ChestPosition(), previousChest) < 0.03f) {
      blockedSeconds += dt;
      if (blockedSeconds > 0.65f) {
        Recover(orb, true, true);
        return;
      }
    } else {
      blockedSeconds = 0;
    }
  }
  previousChest = ChestPosition();
  Drive(v, dt);
}

void VeduvezDashAttack::Drive(Vec2 velocity, float dt) {
  VeduvezBody* owner = OwnerBody();
  VeduvezVonnelPerson* person = Person();
  if (!owner || !person) return;
  // Read before the step is filled because both the gravity share and Plant depend on it.
  const bool support = driver.HasLaunchSupport(*owner);
  VeduvezPoseDriver::Step step;
  step.Velocity = velocity;
  step.Charging = phase == Phase::Charging;
  step.ChargeProgress = age / std::max(chargeSeconds, 0.01f);
  switch (phase) {
    case Phase::Charging: step.GravityShare = support ? 1.0f : 0.0f; break;
    case Phase::Recovering: step.GravityShare = 1 - D::Ease(0.04f, 0.35f, age); break;
    default: step.GravityShare = 1; break;
  }
  step.Plant = (step.Charging && support) ||
               ((phase == Phase::Rising || phase == Phase::Flying) && support && (groundDash || flightAge < 0.18f));
  // Must come before the driver runs, since SampleJoint reads strikeBlend through the callback.
  AdvanceStrikeBlend(dt);
  driver.Drive(*owner, person->FacingSign(), dt, step, [this](int i) { return SampleJoint(i); });
}

// Brings in the striking pose as the target nears, starting further out at higher speed: at 32 the
// ramp begins 11.52 away, at low speed 3.4. The final approach asks for the full strike whatever
// the distance. A complete change takes at least 0.16 s, so the arm does not snap.
void VeduvezDashAttack::AdvanceStrikeBlend(float dt) {
  if (phase != Phase::Flying || !target.Get()) return;
  float goal = 1;
  if (!finalApproach) {
    const engine::RigidBody* targetChest = VeduvezPart::RigidBodyOf(*target.Get());
    const engine::RigidBody* chest = Chest();
    const float distance = targetChest ? Vec2::Distance(OrbPosition(), targetChest->Position()) : 1e6f;
    const float speed = chest ? chest->Velocity().Length() : 0.0f;
    goal = 1 - D::Ease(1.1f, std::max(3.4f, 0.36f * speed), distance);
  }
  strikeBlend = mathf::MoveTowards(strikeBlend, goal, dt / 0.16f);
}

// Gives piece i its angle in the facing-right frame, the same one the tables use. Indices outside
// 0 to 12 and the Ready phase give 0.
float VeduvezDashAttack::SampleJoint(int i) const {
  if (i < 0 || i >= 13) return 0;
  const size_t k = static_cast<size_t>(i);
  const bool lit = UsesLightning();
  const float start = driver.PhaseStartAngle(i);
  const auto& coil = lit ? LightningCoil : CoilPose;
  const auto& preload = lit ? LightningPreload : PreloadPose;
  const auto& pushOff = lit ? LightningPushOff : PushOffPose;
  const auto& flight = lit ? LightningFlight : FlightPose;
  const auto& settle = lit ? LightningSettle : SettlePose;
  switch (phase) {
    case Phase::Charging: {
      const float t = age / std::max(chargeSeconds, 0.01f);
      // The coil is reached at 70% of the charge and the preload at its end: 0.364 s and 0.52 s
      // for the orb variant. Both halves meet at the coil angle, so there is no jump.
      return t < 0.7f ? D::Blend(start, coil[k], D::Ease(0, 0.7f, t)) : D::Blend(coil[k], preload[k], D::Ease(0.7f, 1, t));
    }
    case Phase::Rising: {
      const float r = age / std::max(riseSeconds, 0.01f);
      // Pieces 7 to 9 reach the push-off later than the rest, after 0.168 s instead of about 0.109
      // s of a 0.42 s rise.
      const float split = i >= 7 && i <= 9 ? 0.40f : 0.26f;
      return r < split ? D::Blend(start, pushOff[k], D::Ease(0, split, r))
                       : D::Blend(pushOff[k], flight[k], D::Ease(split, 1, r));
    }
    case Phase::Flying: {
      const float sb = strikeBlend, f = Person() ? Person()->FacingSign() : 1.0f;
      // Taking the absolute x makes the pitch the same for either facing; heading (-1,1) gives 45,
      // as (1,1) does.
      const float pitch = std::atan2(direction.y, std::fabs(direction.x)) * engine::kRad2Deg;
      float goal = flight[k];
      if (!lit) {
        const float L = mathf::Clamp(pitch * 0.65f - 30 - 9 * sb, -65.0f, 25.0f);
        // Finds the angle that lines the arm up with the heading. The arm points down at angle 0,
        // hence the 90, and piece 1's lean L is taken out. Heading right at full strike gives L =
        // -39 and a = 129; heading left gives 231, wrapped to -129, which f turns back into 129.
        const float a = D::Delta(0, AngleOf(direction) + 90 - L * f);
        switch (i) {
          case 0: goal = mathf::Clamp(-0.65f * L, -30.0f, 30.0f); break;
          case 1: goal = L; break;
          case 2: goal = 12 + 6 * sb; break;
          case 3: goal = FlightPose[3] - 18 * sb; break;
          case 5: goal = FlightPose[5] + (a * f - 6 - FlightPose[5]) * D::Ease(0, 0.8f, sb); break;
          // The forearm opens from 95 to 6 degrees, almost straight at full strike, but starts
          // later than piece 5 so the arm swings round before it extends.
          case 6: goal = 95 - 89 * D::Ease(0.18f, 1, sb); break;
          case 10: goal = 48 - 28 * sb; break;
          case 11: goal = -84 + 42 * sb; break;
          default: break;
        }
      } else {
        const float L = mathf::Clamp(pitch * 0.55f - 44 - 6 * sb, -68.0f, 12.0f);
        const float a = D::Delta(0, AngleOf(direction) + 90 - L * f);
        switch (i) {
          case 0: goal = mathf::Clamp(-0.7f * L, -30.0f, 32.0f); break;
          case 1: goal = L; break;
          case 3: goal = LightningFlight[3] - 12 * sb; break;
          case 5: goal = -28 + (a * f - 4 + 28) * D::Ease(0, 0.78f, sb); break;
          case 6: goal = 82 - 78 * D::Ease(0.2f, 1, sb); break;
          default: break;
        }
        if (i >= 7 && groundDash) {
          // Running cycle for the ground dash, with pieces 7 to 9 and 10 to 12 half a cycle apart.
          // At 23 radians per second one stride takes about 0.27 s.
          const float s = std::sin(23 * age + (i <= 9 ? 0.0f : engine::kPi));
          const int joint = (i - 7) % 3;
          // The middle joint moves only between -24 and -72, so it bends one way throughout the
          // stride.
          const float run = joint == 0 ? 24 + 32 * s : joint == 1 ? -24 - 48 * std::max(-s, 0.0f) : 16 + 10 * s;
          goal = D::Blend(run, LightningSettle[k], mathf::Clamp01(0.4f * sb));
        }
      }
      const float T = lit ? 0.14f : (closeAttack ? 0.12f : 0.18f);
      return D::Blend(start, goal, D::Ease(0, T, age));
    }
    case Phase::Recovering: {
      // A short recoil after a clean hit: the half sine rises from 0 to 1 and returns to 0 within
      // 0.18 s, moving pieces 1, 5 and 6 by up to -7, 8 and -4 degrees.
      const float c = recoveryHit ? std::sin(engine::kPi * D::Ease(0, 0.18f, age)) : 0.0f;
      float base = start;
      if (i == 1) base -= 7 * c;
      if (i == 5) base += 8 * c;
      if (i == 6) base -= 4 * c;
      // The striking arm holds its pose longer than the other pieces before settling.
      const float startWeight = i == 5 || i == 6 ? (lit ? 0.16f : 0.10f) : 0.04f;
      const float s = D::Blend(base, settle[k], D::Ease(startWeight, lit ? 0.48f : 0.40f, age));
      // The second blend reaches zero at 0.62 s or 0.52 s, the same times RecoverySeconds returns.
      // Change them together, or Finish will cut the pose off early.
      return lit ? D::Blend(s, 0, D::Ease(0.45f, 0.62f, age)) : D::Blend(s, 0, D::Ease(0.35f, 0.52f, age));
    }
    default: return 0;
  }
}

// Returns true while the flight may go on; each false return follows a call that has already put
// the dash into recovery.
bool VeduvezDashAttack::SweepOrb(Vec2 from, Vec2 to) {
  const Vec2 motion = to - from;
  const float d = motion.Length();
  const Vec2 castDirection = motion.SqrLength() > 1e-6f ? motion / d : direction;
  const engine::QueryFilter filter = CreateAttackFilter(faction);
  const int n = engine::Physics::CircleCast(from, OrbRadius(), castDirection, d, filter, hits);
  if (n >= static_cast<int>(hits.size())) {
    Recover(from, false, true);
    return false;
  }
  for (int i = 0; i < n; ++i) {
    const engine::RaycastHit hit = hits[static_cast<size_t>(i)];
    if (IgnoreAttackContact(hit.collider, faction)) continue;
    if (IsSupportingContact(hit, from, OrbRadius(), motion, AllowSettling())) continue;
    const VeduvezPart* part = hit.collider->ComponentAbove<VeduvezPart>();
    VeduvezBody* person = part ? part->Owner.Get() : nullptr;
    if (person && person->Person()) {
      const VeduvezCharacterVitals* vitals = person->Vitals();
      const int index = part->CharacterPartIndex;
      const bool valid = vitals && index >= 0 && vitals->IsLinkedToBody(index) && !person->Person()->IsDead() &&
                         !Rules().Friendly(faction, person);
      // A person who can't be hurt here, such as an ally, a dead fighter or a piece no longer
      // linked, still stops the dash, as a blocked one without an impact effect.
      if (!valid) {
        Recover(hit.point, false, true);
        return false;
      }
      // Recovery begins before the injury, so one dash strikes at most one person and code run by
      // the injury already sees the attack as recovering. Recover leaves direction untouched,
      // which the injury and the push still need.
      Recover(hit.point, true, false);
      engine::Ref<VeduvezBody> struck(person);
      InjureContact(*person, index, hit.point);
      if (VeduvezBody* still = struck.Get(); still && still->Person()) {
        // The person may be gone after the injury, hence the Ref check above. A level orb hit
        // along (1,0) pushes with (14, 3), a lightning hit with (6, 1.2).
        PushPerson(*still, direction * knockbackSpeed + Vec2(0, UsesLightning() ? 1.2f : 3.0f));
        if (!UsesLightning()) still->Person()->ApplyStagger(1.1f);
      }
      return false;
    }
    if (!StrikeObstacle(hit)) return false;
  }
  return true;
}

bool VeduvezDashAttack::SweepBody(Vec2 delta) {
  const float length = delta.Length();
  if (length < 0.001f) return true;
  const Vec2 dir = delta / length;
  const engine::QueryFilter filter = CreateAttackFilter(faction);
  for (int p = 0; p < PieceCount(); ++p) {
    if (!Attached(p)) continue;
    const engine::Collider* collider = PieceCollider(p);
    // The extra 0.04 notices surfaces just beyond the move.
    const int n = collider->Cast(dir, length + 0.04f, filter, hits);
    if (n >= static_cast<int>(hits.size())) {
      Recover(OrbPosition(), false, true);
      return false;
    }
    const engine::Rect bounds = collider->Bounds();
    const Vec2 centre{bounds.x + bounds.width * 0.5f, bounds.y + bounds.height * 0.5f};
    for (int i = 0; i < n; ++i) {
      const engine::RaycastHit hit = hits[static_cast<size_t>(i)];
      if (IgnoreAttackContact(hit.collider, faction)) continue;
      if (IsSupportingContact(hit, centre, bounds.height * 0.5f, delta, AllowSettling())) continue;
      // Something already touching is ignored when the piece slides along it or moves away; only
      // motion into it counts.
      if (hit.distance <= 0.001f && Vec2::Dot(delta, hit.normal) >= 0) continue;
      const VeduvezPart* part = hit.collider->ComponentAbove<VeduvezPart>();
      const VeduvezBody* owner = part ? part->Owner.Get() : nullptr;
      if (owner && owner->Person()) continue;  // only the hand strikes people
      if (!StrikeObstacle(hit)) return false;
    }
  }
  return true;
}

// Returns true if the dash may carry on past the object, false after ending it.
bool VeduvezDashAttack::StrikeObstacle(const engine::RaycastHit& hit) {
  engine::Ref<engine::Collider> collider(hit.collider);
  engine::RigidBody* rb = hit.collider ? hit.collider->AttachedRigidBody() : nullptr;
  const VeduvezPart* part = hit.collider ? hit.collider->ComponentAbove<VeduvezPart>() : nullptr;
  VeduvezBody* receiver = part ? part->Owner.Get() : nullptr;
  if (receiver && Rules().Friendly(faction, receiver)) {
    Recover(hit.point, false, true);
    return false;
  }
  // The widest identity available is used, owner first, then rigid body, then collider, so an
  // object made of several colliders is shoved and damaged once per dash.
  const uint32_t key = receiver ? receiver->InstanceId() : rb ? rb->InstanceId() : hit.collider->InstanceId();
  engine::Ref<engine::RigidBody> body(rb);
  if (struckObstacles.insert(key).second) {
    if (rb && rb->Simulated() && rb->IsDynamic()) {
      // Adds a sideways push away from the flight line. Heading (1,0) with the object's centre of
      // mass above the chest and mass 2, the impulse is 2 * (15, 4) = (30, 8). Mass counts up to
      // 8, so heavier objects get no stronger shove.
      const float side = Vec2::Cross(direction, rb->WorldCenterOfMass() - ChestPosition()) >= 0 ? 4.0f : -4.0f;
      const Vec2 impulse = std::min(rb->Mass(), 8.0f) * (15 * direction + side * Vec2(-direction.y, direction.x));
      VeduvezCrate* crate = receiver ? receiver->Crate() : nullptr;
      VeduvezItemDurability* item = receiver ? receiver->ItemDurability() : nullptr;
      if (crate && !crate->Broken())
        crate->Nudge(impulse, hit.point);
      else if (item && !item->Broken())
        item->Nudge(impulse, hit.point);
      else
        rb->AddForceAtPosition(impulse, hit.point, engine::ForceMode::Impulse);
      if (rb->Mass() > 4) slowedUntil = Now() + 0.25f;
    }
    if (receiver) DamageObstacle(*receiver, hit.point, direction, obstacleDamage, faction);
    ShowImpact(hit.point, 0.65f);
  }
  const engine::Collider* still = collider.Get();
  // Damage may have destroyed or disabled the object, so it is looked up again through the Ref; if
  // it no longer blocks, the flight continues.
  if (!still || !still->Enabled() || !still->Owner().ActiveInHierarchy()) return true;
  // Loose objects let the dash through even when struck earlier. Static, unsimulated or fully
  // frozen ones stop it.
  if (const engine::RigidBody* b = body.Get(); b && b->IsDynamic() && b->Simulated() && !(b->FreezeX() && b->FreezeY()))
    return true;
  Recover(hit.point, true, true);
  return false;
}

void VeduvezDashAttack::InjureContact(VeduvezBody& person, int index, Vec2 point) {
  VeduvezCharacterVitals* vitals = person.Vitals();
  if (!vitals) return;
  engine::Ref<VeduvezCharacterVitals> vitalsRef(vitals);
  engine::Ref<VeduvezBody> personRef(&person);
  VeduvezInjurySpec injury(UsesLightning() ? VeduvezInjuryKind::Puncture : VeduvezInjuryKind::Blast, hitDamage, point,
                           direction, 1);
  injury.SpecialAttack = true;
  injury.Faction = faction;
  const VeduvezInjuryOutcome outcome = vitals->Injure(index, injury);
  VeduvezBody* still = personRef.Get();
  // The injury can remove the piece, the person or the vitals, so everything is confirmed before
  // the piece's state is read.
  if (!outcome.Changed || outcome.Vanished || !still || still->Vitals() != vitalsRef.Get() || !vitalsRef.Get()) return;
  const VeduvezPartHealth& health = vitals->State(index);
  const bool intact = !health.Equipment() && !health.Vanished;
  if (UsesLightning() && outcome.Absorbed > 0 && intact) {
    const float scale = Rules().SpecialAttackDamage(hitDamage, faction) *
                        vitals->Tuning().KindMultiplier(VeduvezInjuryKind::Puncture) * vitals->Tuning().PartScale(index);
    // The stun follows the share of the expected damage that was absorbed: half of it gives 0.4 s,
    // all of it the maximum of 0.8 s. The contact effect lasts no less than 0.12 s.
    const float stun = 0.8f * mathf::Clamp01(outcome.Absorbed / std::max(0.01f, scale));
    if (VeduvezVonnelPerson* victim = still->Person()) victim->ApplyElectricalStagger(stun);
    if (lightning && personRef.Get() && index < static_cast<int>(still->Parts()->size()))
      lightning->Contact((*still->Parts())[static_cast<size_t>(index)].Get(), point, direction, std::max(stun, 0.12f));
  }
  // Checked again because the stagger above also acts on the victim.
  if (!personRef.Get() || !vitalsRef.Get()) return;
  // Breaks a piece from 3 to 12 when this one hit absorbed at least 45% of its full durability,
  // for instance 45 out of 100.
  if (index >= 3 && index <= 12 && intact && vitals->IsLinkedToBody(index) &&
      outcome.Absorbed >= vitals->MaxDurability(index) * fractureDamageShare)
    vitals->Fracture(index);
}

void VeduvezDashAttack::Recover(Vec2 point, bool impact, bool blocked) {
  // The first outcome stands; later calls in the same dash change nothing.
  if (!IsBusy() || phase == Phase::Recovering) return;
  recoveryBlocked = blocked;
  recoveryHit = impact && !blocked;
  EnterMotionPhase(Phase::Recovering);
  target = {};
  previousOrbValid = false;
  if (impact) ShowImpact(point, 1.5f);
  HideHand();
  if (blocked) Brake(0.25f);
  const engine::RigidBody* chest = Chest();
  // Read after Brake, so a blocked dash slides on from the speed that braking leaves.
  recoveryTravel = chest ? chest->Velocity() : Vec2{};
}

void VeduvezDashAttack::ShowImpact(Vec2 point, float strength) {
  if (lightning) lightning->Impact(point, strength);
  if (visuals) visuals->Impact(point, direction, strength);
}

void VeduvezDashAttack::HideHand() {
  if (visuals) visuals->HideOrb();
  if (lightning) lightning->HideHand();
}

void VeduvezDashAttack::Finish() {
  RestoreCollisionModes();
  target = {};
  driver.ClearSupport();
  phase = Phase::Ready;
  previousOrbValid = false;
  StartCooldown();
  struckObstacles.clear();
  HideHand();
}

// Goes through Finish, so a cancelled dash starts the cooldown too but skips the recovery pose.
void VeduvezDashAttack::CancelAttack() {
  if (!IsBusy()) return;
  Brake(0.25f);
  Finish();
}

void VeduvezDashAttack::LateUpdate() {
  // Repeated from FixedUpdate because frames and fixed steps don't run one to one, and the target
  // may be lost between them.
  if (IsBusy() && (!CanAct() || (phase != Phase::Recovering && !ValidTarget(target.Get(), faction)))) CancelAttack();
  if (IsBusy() && phase != Phase::Recovering) {
    const float power = phase == Phase::Charging ? (chargeSeconds > 0 ? D::Ease(0, 1, age / chargeSeconds) : 0.0f) : 1.0f;
    const bool moving = phase == Phase::Rising || phase == Phase::Flying;
    const engine::RigidBody* forearm = PieceBody(Hand);
    if (lightning) {
      const Vec2 wrist = forearm ? Flat(forearm->OwnerPtr()->Position()) : RenderedOrbPosition();
      lightning->ShowHand(RenderedOrbPosition(), wrist, direction, power, moving);
    }
    if (visuals) {
      const VeduvezPart* part = (*OwnerBody()->Parts())[Hand].Get();
      const engine::SpriteRenderer* r = part ? part->Renderer.Get() : nullptr;
      // Drawn three sorting steps above the hand's sprite.
      visuals->ShowOrb(RenderedOrbPosition(), direction, power, moving, (r ? r->SortingOrder() : 0) + 3);
    }
  }
  const float dt = engine::Time::deltaTime();
  // Ticks in the Ready phase as well, so effects still playing when the dash ends can run on.
  if (visuals) visuals->Tick(dt);
  if (lightning) lightning->Tick(dt);
}

void VeduvezDashAttack::ClearVisuals() {
  if (visuals) visuals->Clear();
  if (lightning) lightning->Clear();
}

void VeduvezDashAttack::ReleaseVisuals() {
  if (visuals) visuals->Release();
  if (lightning) lightning->Release();
}
