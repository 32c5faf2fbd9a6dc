/*
 * Runs a leaping summon attack as a chain of phases: coil, rise, seal, release, hunt and recovery.
 * FixedUpdate advances the phase clock, steps the bird and the hound, then picks a velocity for
 * the phase and passes it to DrivePose, which takes its joint angles from SampleJoint. A lost
 * target, lost footing in the coil or a blocked sweep leads to Recover, while a body that cannot
 * act cancels the attack. The beasts are stepped outside the phase switch, so they keep going
 * through recovery, and Finish waits for both. LateUpdate feeds the same state to the visuals.
 */
#include "attacks/sorcerer/VeduvezTolvarAttack.h"

#include <cmath>

#include "attacks/VeduvezAttackMath.h"
#include "attacks/sorcerer/VeduvezTolvarVisuals.h"
#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezVonnelPerson.h"

using engine::Vec2;
using attack_math::Finite;
using attack_math::MoveTowards;
using engine::mathf::Clamp01;
using D = VeduvezPoseDriver;

namespace {
float Smooth(float x) { return D::Ease(0, 1, x); }
}  // namespace

VeduvezTolvarAttack::VeduvezTolvarAttack() = default;
VeduvezTolvarAttack::~VeduvezTolvarAttack() = default;

// Each row holds one target per joint, and SampleJoint picks rows by fixed index, so their order
// matters. The guide row serves both the second half of Release and all of Hunt; the last two rows
// are the airborne and the landed part of recovery.
const std::array<std::array<float, 13>, 7>& VeduvezTolvarAttack::PoseTables() {
  static const std::array<std::array<float, 13>, 7> tables = {{
      {22, -25, 18, 48, 98, -30, 126, 60, -100, 26, 34, -70, 24},   // coil
      {14, -16, 8, -46, 62, 65, 34, -26, -38, 8, 84, -118, 24},     // rise
      {18, -18, 12, 32, 66, -44, 128, -22, -44, 14, 74, -108, 22},  // seal
      {12, -34, 18, 96, 8, 100, 6, 66, -94, 22, -28, -38, 10},      // release
      {22, -12, 10, 20, 108, 48, 18, 28, -56, 18, 54, -86, 24},     // guide
      {12, -8, 8, -24, 38, 32, 42, 22, -38, 16, 12, -26, 12},       // settle
      {24, -28, 20, 48, 58, -32, 78, 54, -92, 26, 42, -76, 24},     // land
  }};
  return tables;
}

void VeduvezTolvarAttack::Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout) {
  Variant v;
  v.RequiredPieces = PieceRange(0, 12);
  v.ArmPieces = PieceRange(3, 6);
  v.RefuseBy = Refusal::Distance;
  v.RefusalText = "特殊攻击 · 目标超出射程";
  v.FailureText = "特殊攻击 · 需站稳并保持身体完整，选择射程内存活的敌方人物";
  v.SwitchEveryPiece = true;
  InitializeTemplate(owner, std::move(layout), v,
                     {{0.085f, 0.055f, 0.05f, 0.05f, 0.05f, 0.035f, 0.035f}, 0.05f, 980, 21, 15, 190, 900, 170},
                     {0, 0, 0.2f, 0.3f, 0, false, 0.055f});
  visuals_ = std::make_unique<VeduvezTolvarVisuals>(&owner);
}

std::string VeduvezTolvarAttack::Status() const {
  switch (CurrentPhase()) {
    case Phase::Coil: return "沉影蓄势";
    case Phase::Rising: return "蹬地跃空";
    case Phase::Seal: return "空中结印";
    case Phase::Release: return "召唤物雷击中";
    case Phase::Hunt: return "召唤物追击中";
    default: return landed_ ? "落地收势" : "空中收势";
  }
}

// Covers every busy phase except the airborne part of recovery; touching down turns the
// suppression back on.
bool VeduvezTolvarAttack::SuppressesCollisionDamage() const {
  return IsBusy() && (CurrentPhase() != Phase::Recovering || landed_);
}

void VeduvezTolvarAttack::ClearVisuals() {
  if (visuals_) visuals_->Clear();
}

void VeduvezTolvarAttack::ReleaseVisuals() {
  if (visuals_) visuals_->Release();
}

// ---- start and end ----

void VeduvezTolvarAttack::OnStart() {
  // Stays fixed for the whole cast: UpdateAim measures range from it and Rising measures the
  // height gained.
  castOrigin_ = ChestPosition();
  landingAge_ = echoClock_ = 0;
  leftGround_ = false;
  EndBeasts();
  struck_.Clear();
  EnterPhase(Phase::Coil);
}

void VeduvezTolvarAttack::OnFinish() {
  leftGround_ = false;
  if (visuals_) visuals_->HideCast();
}

void VeduvezTolvarAttack::Recover() {
  // A repeated call must not restart the phase clock or overwrite the stored travel, so a second
  // Recover does nothing.
  if (!IsBusy() || CurrentPhase() == Phase::Recovering) return;
  recoveryTravel_ = Chest() ? Chest()->Velocity() : Vec2{};
  landed_ = false;
  landingAge_ = 0;
  EnterPhase(Phase::Recovering);
  if (visuals_) visuals_->HideCast();
}

// Refreshes aimPoint_ and returns true only while the target is valid and in range. On false it
// has already cancelled the attack or moved it to recovery, so callers must return at once.
bool VeduvezTolvarAttack::UpdateAim() {
  VeduvezBody* target = Target();
  Vec2 at;
  if (target && TargetValid(target) && PrimaryPosition(*target, at)) {
    if (!Finite(at)) {
      CancelAttack();
      return false;
    }
    aimPoint_ = at;
    // Range counts from where the cast began, not from the moving chest, with 2 units of slack: a
    // maxRange of 10 holds the target up to 12 away.
    if ((aimPoint_ - castOrigin_).Length() <= maxRange + 2) return true;
  }
  Recover();
  return false;
}

// ---- points ----

bool VeduvezTolvarAttack::HasLaunchSupport() const {
  const VeduvezBody* owner = OwnerBody();
  return owner && driver_.HasLaunchSupport(*owner);
}

Vec2 VeduvezTolvarAttack::CurrentLaunchPoint() const { return driver_.SupportPoint(); }

Vec2 VeduvezTolvarAttack::ChargeVelocity() const {
  const VeduvezBody* owner = OwnerBody();
  return owner ? driver_.ChargeVelocity(*owner, CurrentPhase() == Phase::Coil) : Vec2{};
}

Vec2 VeduvezTolvarAttack::BirdOrigin(bool rendered) const {
  const engine::RigidBody* chest = Chest();
  Vec2 p = ChestPosition();
  // Drawing uses the scene object's position, while other callers get ChestPosition.
  if (rendered && chest) p = chest->Owner().Position().xy();
  return p + Vec2(-0.9f * facing_, 1.8f);
}

Vec2 VeduvezTolvarAttack::SealPoint() const {
  if (!layout_) return ChestPosition();
  return (PiecePoint(6, layout_->HandLocal(6), true) + PiecePoint(4, layout_->HandLocal(4), true)) * 0.5f;
}

// Asks the person for a support, whereas HasLaunchSupport asks the pose driver. Without a person
// the fighter counts as airborne.
bool VeduvezTolvarAttack::SupportUnderFeet() const {
  VeduvezVonnelPerson* person = Person();
  VeduvezVonnelPerson::Support support;
  return person && person->TryFindSupport(support);
}

// ---- the phase loop ----

void VeduvezTolvarAttack::FixedUpdate() {
  if (!IsBusy()) return;
  if (!CanAct()) {
    CancelAttack();
    return;
  }
  const float dt = engine::Time::fixedDeltaTime();
  Advance(dt);
  StepSummon(bird_, false, dt);
  StepSummon(hound_, true, dt);
  // The phase code below runs only if the attack is still busy after the clock and both beasts
  // have been stepped.
  if (!IsBusy()) return;
  const Vec2 chestVelocity = Chest() ? Chest()->Velocity() : Vec2{};
  switch (CurrentPhase()) {
    case Phase::Coil: {
      if (!UpdateAim()) return;
      if (!HasLaunchSupport()) {
        Recover();
        return;
      }
      // Taken anew on each supported coil step, so the takeoff effect appears at the last footing.
      launchPoint_ = CurrentLaunchPoint();
      DrivePose(ChargeVelocity(), dt);
      if (age_ >= coilSeconds) {
        EnterPhase(Phase::Rising);
        if (visuals_) visuals_->Takeoff(launchPoint_, facing_);
      }
      return;
    }
    case Phase::Rising: {
      if (!UpdateAim()) return;
      const float s = Smooth(Clamp01(age_ / riseSeconds));
      // The wanted speed falls from 2.8 forward and 17 up at s = 0 to 0.3 and 2.2 at s = 1, so the
      // leap slows into the hover. The change per step is capped: 2.3 units per second for a 0.02
      // s step.
      const Vec2 wanted{facing_ * (2.8f - 2.5f * s), 17 - 14.8f * s};
      const Vec2 v = MoveTowards(chestVelocity, wanted, 115 * dt);
      // The sweep comes before the drive, so a refused move ends the rise without being applied.
      if (!SweepBody(v * dt, 0.035f, CurrentPhase() == Phase::Rising && age_ < 0.18f)) {
        Recover();
        return;
      }
      DrivePose(v, dt);
      // Latches once the chest has risen over 35% of the layout height with nothing under the
      // feet; for a height of 2 that is 0.7. A rise that ends without it goes to recovery instead
      // of the seal.
      if (!leftGround_ && layout_ && ChestPosition().y - castOrigin_.y > 0.35f * layout_->Size().y &&
          !SupportUnderFeet())
        leftGround_ = true;
      if (age_ >= riseSeconds) {
        if (!leftGround_) {
          Recover();
          return;
        }
        hoverPoint_ = ChestPosition();
        EnterPhase(Phase::Seal);
      }
      return;
    }
    case Phase::Seal:
    case Phase::Release: {
      const bool seal = CurrentPhase() == Phase::Seal;
      // Only the seal needs a valid target; after the bird is launched, losing it no longer stops
      // the release.
      if (seal && !UpdateAim()) return;
      if (SupportUnderFeet()) {
        Recover();
        return;
      }
      // Pulls the chest back to the hover point at four times the offset: 0.5 away gives speed 2,
      // and from 0.75 on the cap of 3 holds. Release then adds a push backwards and down.
      Vec2 wanted = attack_math::CapLength((hoverPoint_ - ChestPosition()) * 4, 3);
      if (!seal) wanted += Vec2(-1.8f * facing_, -0.8f);
      const Vec2 v = MoveTowards(chestVelocity, wanted, 65 * dt);
      if (!SweepBody(v * dt, 0.035f, CurrentPhase() == Phase::Rising && age_ < 0.18f)) {
        Recover();
        return;
      }
      DrivePose(v, dt);
      if (seal && age_ >= sealSeconds) {
        LaunchBird();
        EnterPhase(Phase::Release);
      } else if (!seal && age_ >= 0.48f) {
        LaunchHound();
        EnterPhase(Phase::Hunt);
      }
      return;
    }
    case Phase::Hunt: {
      // Only the sideways speed is steered. The vertical speed is passed through unchanged, so the
      // fall is not overwritten.
      const Vec2 v{engine::mathf::MoveTowards(chestVelocity.x, -0.5f * facing_, 8 * dt), chestVelocity.y};
      DrivePose(v, dt);
      if (age_ >= 0.58f || SupportUnderFeet()) Recover();
      return;
    }
    case Phase::Recovering:
      StepRecovering(dt);
      return;
    default:
      return;
  }
}

void VeduvezTolvarAttack::StepRecovering(float dt) {
  if (!landed_) {
    VeduvezVonnelPerson::Support support;
    VeduvezVonnelPerson* person = Person();
    // A chest still moving up faster than 1 does not count as landed, even with a support below.
    if (person && person->TryFindSupport(support) && Chest() && Chest()->Velocity().y <= 1) {
      landed_ = true;
      landingAge_ = 0;
      driver_.EnterPhase();  // the landing blend starts from the pose of the touch-down
      if (visuals_) visuals_->Land(support.Point, facing_);
    }
  }
  if (landed_) landingAge_ += dt;
  // Sideways travel fades from the speed stored by Recover, to about 5% after 0.5 s. It runs on
  // age_, which the touch-down does not reset.
  const Vec2 v{recoveryTravel_.x * std::exp(-6 * age_), Chest() ? Chest()->Velocity().y : 0.0f};
  DrivePose(v, dt);
  // A landed fighter ends after RecoverySeconds and one that never lands after 2 s, but neither
  // while a beast is active.
  if (!bird_.Active && !hound_.Active && ((landed_ && landingAge_ >= RecoverySeconds) || (!landed_ && age_ >= 2)))
    Finish();
}

// ---- the pose drive ----

float VeduvezTolvarAttack::SampleJoint(int i) const {
  if (i < 0 || i >= 13 || i >= driver_.PieceCount()) return 0;
  const auto& T = PoseTables();
  const size_t k = static_cast<size_t>(i);
  // Blends start from the angle held when the phase began, so a phase cut short still passes on
  // without a jump.
  const float A = driver_.PhaseStartAngle(i);
  switch (CurrentPhase()) {
    case Phase::Coil:
      return D::Blend(A, T[0][k], Smooth(age_ / (0.85f * coilSeconds)));
    case Phase::Rising: {
      float target = T[1][k];
      const float kick = Smooth((age_ - 0.06f) / 0.24f);
      // Swings joint 1 by up to 10 degrees below its target in mid-rise and back to it: -16
      // becomes -26 at the halfway value.
      if (i == 1) target += 10 * std::sin(-engine::kPi * Smooth(age_ / riseSeconds));
      // Joints 10 and 11 ignore the table here, but a full kick ends on its values: 38 + 46 = 84
      // and -68 - 50 = -118.
      if (i == 10) target = 38 + 46 * kick;
      if (i == 11) target = -68 - 50 * kick;
      return D::Blend(A, target, Smooth(age_ / 0.28f));
    }
    case Phase::Seal: {
      const float target = T[2][k] + (i == 0 ? 2 * std::sin(8 * age_) : 0.0f);
      return D::Blend(A, target, Smooth(age_ / (0.68f * sealSeconds)));
    }
    case Phase::Release: {
      // Joints 4 and 6 start 0.035 s after the rest, yet all reach the release row at 0.17 s.
      const float e = i == 4 || i == 6 ? 0.035f : 0.0f;
      const float B = D::Blend(A, T[3][k], D::Ease(e, 0.17f, age_));
      return D::Blend(B, T[4][k], Smooth((age_ - 0.23f) / 0.25f));
    }
    case Phase::Hunt:
      return D::Blend(A, T[4][k], Smooth(age_ / 0.18f));
    case Phase::Recovering: {
      if (!landed_) return D::Blend(A, T[5][k], Smooth(age_ / 0.3f));
      const float B = D::Blend(A, T[6][k], Smooth(landingAge_ / 0.12f));
      // The landing row is reached at 0.12 s, held until 0.17 s, then eased to zero by 0.58 s.
      return D::Blend(B, 0, Smooth((landingAge_ - 0.17f) / 0.41f));
    }
    default:
      return A;
  }
}

void VeduvezTolvarAttack::DrivePose(Vec2 velocity, float dt) {
  VeduvezBody* owner = OwnerBody();
  if (!owner) return;
  const Phase phase = CurrentPhase();
  const bool support = HasLaunchSupport();
  VeduvezPoseDriver::Step step;
  step.Velocity = velocity;
  // The fighter floats while it rises and seals, and falls under gravity while its beasts hunt.
  const bool falling = phase == Phase::Hunt || (phase == Phase::Recovering && !landed_);
  step.GravityShare = falling ? 0.0f : 1.0f;
  step.Charging = phase == Phase::Coil;
  // Feet are planted only while a support exists, through the coil and the first 0.18 s of the
  // rise.
  step.Plant = support && (phase == Phase::Coil || (phase == Phase::Rising && age_ < 0.18f));
  driver_.Drive(*owner, facing_, dt, step, [this](int i) { return SampleJoint(i); });
}

// ---- the effect feed ----

void VeduvezTolvarAttack::LateUpdate() {
  if (!visuals_) return;
  // Checked here too, because frames can fall between physics steps.
  if (IsBusy() && !CanAct()) {
    CancelAttack();
    return;
  }
  if (IsBusy()) {
    const Phase phase = CurrentPhase();
    if (phase == Phase::Coil || phase == Phase::Rising || phase == Phase::Seal) {
      const int stage = phase == Phase::Coil ? 0 : phase == Phase::Rising ? 1 : 2;
      const float length = phase == Phase::Coil ? coilSeconds : phase == Phase::Rising ? riseSeconds : sealSeconds;
      visuals_->Cast(launchPoint_, SealPoint(), BirdOrigin(true), facing_, stage, length > 0 ? age_ / length : 1);
    } else {
      visuals_->HideCast();
    }
    const float frame = engine::Time::deltaTime();
    if ((phase == Phase::Rising || phase == Phase::Release) && frame > 0) {
      echoClock_ += frame;
      if (echoClock_ >= 0.09f) {
        // Keeping the remainder holds the rhythm, and a long frame still gives one after-image:
        // 0.2 s leaves 0.02 s.
        echoClock_ = std::fmod(echoClock_, 0.09f);
        visuals_->Afterimage();
      }
    }
  }
  // Between physics steps the beasts are drawn where they will be a share of a step later.
  const float step = std::max(engine::Time::fixedDeltaTime(), 0.001f);
  // Share of the step already passed, used to blend from Previous to Point: 0.005 s into a 0.02 s
  // step gives 0.25. The lower bound on the step prevents a division by zero.
  const float k = Clamp01(static_cast<float>(engine::Time::time() - engine::Time::fixedTime()) / step);
  // An inactive hound is hidden in any phase, but an inactive bird is left alone during Seal, when
  // Cast has just received its origin.
  auto show = [&](const SummonFlight& f, bool isHound) {
    if (f.Active)
      visuals_->Summon(isHound, f.Previous + (f.Point - f.Previous) * k, f.Direction,
                       f.Duration > 0 ? f.Age / f.Duration : 1);
    else if (isHound || CurrentPhase() != Phase::Seal)
      visuals_->HideSummon(isHound);
  };
  show(bird_, false);
  show(hound_, true);
  visuals_->Tick(engine::Time::deltaTime());
}
