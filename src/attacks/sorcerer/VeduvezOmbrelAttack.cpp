/*
 * Runs an attack as a chain of phases on the physics step: charge on the ground, rise, cast in the
 * air, send out a mouth point that flies and bites, then fall and land. FixedUpdate drives the
 * owner's body and changes phase, while LateUpdate draws each frame from the same state and can
 * also cancel or recover. Launch hands over from aiming to flight by fixing the direction, range
 * and mouth point. Losing the target before that leads to Recover, and losing the ground while
 * charging or the ability to act cancels the attack.
 */
#include "attacks/sorcerer/VeduvezOmbrelAttack.h"

#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/VeduvezAttackMath.h"
#include "attacks/sorcerer/VeduvezOmbrelVisuals.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezVonnelPerson.h"

using attack_math::Finite;
using attack_math::MoveTowards;
using engine::Vec2;
using engine::mathf::Clamp01;

namespace {
float P(float x) { return engine::mathf::SmoothStep01(x); }
// Because t is clamped, a phase that overruns its time holds the end value: Lerp(2.2, 5.2, 1.3)
// gives 5.2.
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

// Built on the first call and kept in a static, so the returned reference stays valid for every
// attack that uses it.
const VeduvezAttackTemplate::Variant& OmbrelVariant() {
  static const VeduvezAttackTemplate::Variant variant = [] {
    VeduvezAttackTemplate::Variant v;
    v.RequiredPieces = VeduvezAttackTemplate::Pieces({1, 5, 6});
    v.ArmPieces = VeduvezAttackTemplate::Pieces({5, 6});
    v.RefuseBy = VeduvezAttackTemplate::Refusal::Distance;
    v.RefusalText = "特殊攻击 · 目标超出射程";
    v.FailureText = "特殊攻击 · 需站在地面并保持躯干和双臂完整，选择射程内存活的敌方人物";
    v.Ground = VeduvezAttackTemplate::GroundAt::AfterFacing;
    v.SaveModes = true;
    v.Brakes = true;
    v.BrakeSpeed = 4;
    v.BrakeSpin = 0.25f;
    v.BrakeSkippedWhileHeld = true;
    // A cancel ends the spirit's flight or bite through Finish; only the life-cycle hooks clear everything.
    v.CancelClears = VeduvezAttackTemplate::CancelVisuals::Never;
    return v;
  }();
  return variant;
}
}  // namespace

VeduvezOmbrelAttack::VeduvezOmbrelAttack() = default;
VeduvezOmbrelAttack::~VeduvezOmbrelAttack() = default;

void VeduvezOmbrelAttack::Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout) {
  // No hand effect joins the planted pose: only the pieces stand on the seal.
  InitializeTemplate(owner, std::move(layout), OmbrelVariant(), DriveTuning(false), {0, 0, 0.15f, 0.35f, 0.12f, false});
  // visuals_ is null until here, which is why the other methods test it before use.
  visuals_ = std::make_unique<VeduvezOmbrelVisuals>(owner);
  PaintArtAhead(VeduvezOmbrelVisuals::ArtPieces());
}

std::string VeduvezOmbrelAttack::Status() const {
  switch (CurrentPhase()) {
    case Phase::Charging: return "凝聚咒力";
    case Phase::Rising: return "腾空跃起";
    case Phase::Casting: return "咒力解放";
    case Phase::Manifest: return "召唤物扑咬中";
    case Phase::Biting: return "召唤物撕扯中";
    default: return landed_ ? "落地收招" : "下落中";
  }
}

void VeduvezOmbrelAttack::ClearVisuals() {
  if (visuals_) visuals_->Clear();
}
void VeduvezOmbrelAttack::ReleaseVisuals() {
  if (visuals_) visuals_->Release();
}

// ---- points ----

Vec2 VeduvezOmbrelAttack::BackPoint() const { return ChestPosition() + Vec2(-0.58f * facing_, 0.12f); }

// Falls back to the chest when there is no layout or the index is out of range, so callers need no
// check of their own.
Vec2 VeduvezOmbrelAttack::Palm(int index, bool rendered) const {
  if (!layout_ || index < 0 || index >= static_cast<int>(layout_->Pieces.size())) return ChestPosition();
  return PiecePoint(index, layout_->HandLocal(index), rendered);
}

bool VeduvezOmbrelAttack::HasLaunchSupport() const {
  const VeduvezBody* owner = OwnerBody();
  return owner && driver_.HasLaunchSupport(*owner);
}

Vec2 VeduvezOmbrelAttack::ChargeVelocity() const {
  const VeduvezBody* owner = OwnerBody();
  return owner ? driver_.ChargeVelocity(*owner, CurrentPhase() == Phase::Charging) : Vec2{};
}

// ---- start and end ----

void VeduvezOmbrelAttack::OnStart() {
  travelled_ = landAge_ = biteAge_ = 0;
  tears_ = 0;
  bitePartIndex_ = -1;
  biteTarget_.Reset();
  landed_ = lungeActive_ = biteActive_ = false;
  EnterPhase(Phase::Charging);
  if (visuals_) {
    visuals_->Clear();
    visuals_->BeginCharge();
  }
}

// At most one ending plays, and dropping the flag first means a second cancel does nothing here.
void VeduvezOmbrelAttack::OnCancelRunning() {
  // The spirit never outlives its attack: its flight or bite ends here, without damage or fling.
  if (lungeActive_) {
    lungeActive_ = false;
    if (visuals_) visuals_->EndLunge(mouthPoint_, direction_, false);
  } else if (biteActive_) {
    biteActive_ = false;
    if (visuals_) visuals_->EndBite(mouthPoint_, direction_, false);
  }
}

// The mouth points and direction_ keep their last values; Launch sets them again before the next
// flight.
void VeduvezOmbrelAttack::OnFinish() {
  biteTarget_.Reset();
  landed_ = lungeActive_ = biteActive_ = false;
  tears_ = 0;
  bitePartIndex_ = -1;
  biteAge_ = landAge_ = 0;
  if (visuals_) visuals_->HideControl();
}

// Calling it again while recovering does nothing; otherwise each call would reset landed_ and
// landAge_ and put off the finish.
void VeduvezOmbrelAttack::Recover() {
  if (!IsBusy() || CurrentPhase() == Phase::Recovering) return;
  ClearTarget();
  EnterPhase(Phase::Recovering);
  landAge_ = 0;
  landed_ = false;
  recoveryTravel_ = ChestVelocity();
  if (visuals_) visuals_->HideCharge();
}

// ---- the phase loop ----

bool VeduvezOmbrelAttack::RefreshAim() {
  // The two failures end differently: an invalid target lets the body fall and land through
  // Recover, an unreadable or non-finite position cancels outright. Either way the phase may have
  // changed, so a caller must return at once on false. aimPoint_ is written only after the checks
  // and so keeps its last good value.
  const VeduvezBody* target = Target();
  if (!TargetValid(target)) {
    Recover();
    return false;
  }
  Vec2 aim;
  if (!PrimaryPosition(*target, aim) || !Finite(aim)) {
    CancelAttack();
    return false;
  }
  aimPoint_ = aim;
  return true;
}

void VeduvezOmbrelAttack::FixedUpdate() {
  if (!IsBusy()) return;
  if (!CanAct()) {
    CancelAttack();
    return;
  }
  const float dt = engine::Time::fixedDeltaTime();
  Advance(dt);
  const Vec2 present = ChestVelocity();
  switch (CurrentPhase()) {
    case Phase::Charging: {
      engine::Collider* support = nullptr;
      Vec2 point;
      // Support is looked up again on each step, so walking off an edge mid-charge cancels the
      // attack.
      if (!FindSupport(support, point)) {
        CancelAttack();
        return;
      }
      driver_.SetSupport(support, point);
      launchPoint_ = point;
      if (!RefreshAim()) return;
      DrivePose(ChargeVelocity(), dt);
      if (age_ >= chargeSeconds) {
        EnterPhase(Phase::Rising);
        if (visuals_) visuals_->Leap(point);
      }
      return;
    }
    case Phase::Rising: {
      if (!RefreshAim()) return;
      // The 0.01 floor keeps a zero riseSeconds from dividing by zero.
      const float p = Clamp01(age_ / std::max(riseSeconds, 0.01f));
      // Forward speed grows from 2.2 at p = 0.08 to 5.2 at p = 1; upward speed holds 15.5 until p
      // = 0.3, then eases to 8.5.
      const Vec2 wanted(facing_ * Lerp(2.2f, 5.2f, P((p - 0.08f) / 0.92f)), Lerp(15.5f, 8.5f, P((p - 0.3f) / 0.7f)));
      // Limits the change of velocity per step: with dt = 0.02 it moves by at most 2.3.
      DrivePose(MoveTowards(present, wanted, 115 * dt), dt);
      if (age_ >= riseSeconds) EnterPhase(Phase::Casting);
      return;
    }
    case Phase::Casting: {
      if (!RefreshAim()) return;
      const float p = Clamp01(age_ / std::max(castSeconds, 0.01f));
      // Vertical speed passes from 0.9 through 0.225 at half time to -0.45, so the body nearly
      // hovers and then starts to sink.
      const Vec2 wanted(facing_ * Lerp(1.4f, 0.55f, p), Lerp(0.9f, -0.45f, P(p)));
      DrivePose(MoveTowards(present, wanted, 72 * dt), dt);
      // Launch relies on the aimPoint_ that RefreshAim stored earlier in this same step.
      if (age_ >= castSeconds) Launch();
      return;
    }
    // From here on the loop no longer calls RefreshAim, so losing the target does not trigger
    // Recover from this switch.
    case Phase::Manifest:
      DrivePose(MoveTowards(present, {0.8f * facing_, -1.0f}, 40 * dt), dt);
      if (lungeActive_) StepLunge(dt);
      return;
    case Phase::Biting:
      DrivePose(MoveTowards(present, {0.8f * facing_, -0.4f}, 40 * dt), dt);
      if (biteActive_) StepBite(dt);
      return;
    case Phase::Recovering: {
      // Fades the speed saved on entry, not the present one, so the decay does not compound: 5
      // becomes about 1.84 after 0.1 s. Handing present.y back leaves the fall to physics.
      DrivePose({recoveryTravel_.x * std::exp(-10 * age_), present.y}, dt);
      // The short wait keeps ground still under the body at the start of recovery from counting as
      // a landing at once.
      if (!landed_ && age_ > 0.08f) {
        engine::Collider* support = nullptr;
        Vec2 point;
        if (FindSupport(support, point)) {
          landed_ = true;
          landAge_ = 0;
          // Only the driver starts a new phase; the attack itself stays in Recovering, so age_ is
          // not restarted here.
          driver_.EnterPhase();
          if (visuals_) visuals_->Land(point);
        }
      }
      if (landed_) landAge_ += dt;
      // The 1.5 s limit ends a fall that never meets ground. It stops applying on touchdown, so a
      // landing at 1.4 s still gets its full LandSeconds.
      if ((landed_ && landAge_ >= LandSeconds) || (!landed_ && age_ >= 1.5f)) Finish();
      return;
    }
    default:
      return;
  }
}

void VeduvezOmbrelAttack::Launch() {
  const Vec2 b = BackPoint();
  // Multiplying by facing_ twice measures the distance ahead and then restores its sign. A target
  // 3 ahead keeps 3, while one 1 behind is treated as 0.25 ahead, so the flight never starts
  // backwards.
  const float dx = std::max((aimPoint_.x - b.x) * facing_, 0.25f) * facing_, dy = aimPoint_.y - b.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (dx * dx + dy * dy > 0.0001f)
    direction_ = length > 0.00001f ? Vec2(dx, dy) / length : Vec2();
  else
    direction_ = {facing_, 0};
  // At least the start range, and at least 2 units past the target.
  attackRange_ = std::max(maxRange, length + 2);
  lungeActive_ = true;
  // Both points start equal, so the first drawn frame does not blend from an earlier flight.
  mouthPoint_ = previousMouthPoint_ = b + direction_ * 0.5f;
  travelled_ = 0;
  if (visuals_) {
    visuals_->CastBurst(b, direction_);
    visuals_->Launch(mouthPoint_, direction_);
  }
  EnterPhase(Phase::Manifest);
}

// ---- the effect feed ----

void VeduvezOmbrelAttack::LateUpdate() {
  if (!visuals_) return;
  const Phase phase = CurrentPhase();
  if (IsBusy() && !CanAct()) {
    CancelAttack();
    return;
  }
  // Only the phases before release need a living target. Returning here also skips Tick for this
  // frame.
  if ((phase == Phase::Charging || phase == Phase::Rising || phase == Phase::Casting) && !TargetValid(Target())) {
    Recover();
    return;
  }
  VeduvezOmbrelVisuals& v = *visuals_;
  const Vec2 chest = ChestPosition();
  switch (phase) {
    case Phase::Charging: {
      engine::Collider* support = nullptr;
      Vec2 seal = chest;
      // Resets the seal to the chest, whatever the failed search may have written into it.
      if (!FindSupport(support, seal)) seal = chest;
      const float strength = chargeSeconds > 0 ? P(Clamp01(age_ / chargeSeconds)) : 0.0f;
      v.ShowCharge(Palm(Hand, true), BackPoint(), seal, aimPoint_, strength);
      break;
    }
    case Phase::Rising:
      v.ShowRise(chest, Palm(Hand, true), Palm(4, true));
      break;
    case Phase::Casting:
      v.ShowApex(chest, Palm(Hand, true), Palm(4, true), aimPoint_, Clamp01(age_ / std::max(castSeconds, 0.01f)));
      break;
    case Phase::Manifest:
    case Phase::Biting:
      v.ShowGrip(chest, Palm(Hand, true), Palm(4, true));
      if (phase == Phase::Biting && biteActive_) v.ShowBite(mouthPoint_, direction_, Clamp01(biteAge_ / BiteSeconds));
      if (phase == Phase::Manifest && lungeActive_) {
        // Between two physics steps the head is drawn where the mouth has got to by now.
        const float step = engine::Time::fixedDeltaTime();
        // With a step of 0.02 and 0.015 s since the last one, f is 0.75, so the head is drawn
        // three quarters of the way from the previous point to the current one.
        const float f = step > 0 ? Clamp01(static_cast<float>(engine::Time::time() - engine::Time::fixedTime()) / step)
                                 : 1.0f;
        const Vec2 drawn = previousMouthPoint_ + (mouthPoint_ - previousMouthPoint_) * f;
        v.ShowLunge(drawn, direction_, Clamp01(travelled_ / std::max(attackRange_, 0.01f)));
      }
      break;
    default:
      break;
  }
  // Reached in Recovering and when idle too, so effects still playing go on after the attack ends.
  v.Tick(engine::Time::deltaTime());
}
