/*
 * Runs a targeted leap-and-burn attack as a phase machine. TryAttack checks target and footing and
 * stores facing, aim and take-off point; FixedUpdate then moves the body from coil through rise,
 * hover and release to recovery, while LateUpdate draws the focus from the same phase and age_.
 * age_ counts seconds within the current phase. A failed attempt leaves through Recover, which
 * lets the body fall and settle, or CancelAttack, which stops at once; both lead to Finish, which
 * restores collision modes and starts the cooldown. Initialize has to come first, since it creates
 * the visuals.
 */
#include "attacks/VeduvezAttackMath.h"
#include "attacks/ninja/VeduvezRuvaneAttack.h"

#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/ninja/VeduvezObsivaneVisuals.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezVonnelPerson.h"

using engine::Vec2;
using attack_math::CapLength;
using attack_math::Finite;
using attack_math::MoveTowards;
using engine::mathf::Clamp;

namespace {
float Ease(float a, float b, float x) { return VeduvezPoseDriver::Ease(a, b, x); }
}  // namespace

VeduvezRuvaneAttack::VeduvezRuvaneAttack() = default;
VeduvezRuvaneAttack::~VeduvezRuvaneAttack() = default;

void VeduvezRuvaneAttack::Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout) {
  SetOwnerBody(&owner);
  layout_ = layout;
  if (layout_ && !layout_->Pieces.empty()) {
    const auto& head = layout_->Pieces[0].Rect;
    const float ppu = float(layout_->PixelsPerUnit);
    // The constant is measured from the head picture's corner; taking off half the picture's size,
    // in world units, makes it relative to the centre, the form EyePosition hands to PiecePoint.
    eyeLocal_ = Vec2(0.9791667f, 0.6041667f) - Vec2(head.width / (2 * ppu), head.height / (2 * ppu));
  }
  driver_.Initialize(layout,
                     {{0.1f, 0.075f, 0.065f, 0.065f, 0.065f, 0.045f, 0.045f}, 0.065f, 900, 20, 11, 175, 680, 145},
                     {0, 0, 0.2f, 0.3f, 0, false});
  engine::SpriteRenderer* reference = nullptr;
  if (const auto& parts = owner.Parts(); parts && !parts->empty())
    if (VeduvezPart* head = (*parts)[0].Get()) reference = head->Renderer.Get();
  visuals_ = std::make_unique<VeduvezObsivaneVisuals>(reference);
  PaintArtAhead(VeduvezObsivaneVisuals::ArtPieces());
}

// ---- the base's questions ----

bool VeduvezRuvaneAttack::CanAct() const {
  const VeduvezVonnelPerson* person = Person();
  return CanActWith({0, 1, 5, 6}) && person && !person->IsElectricallyStunned();
}

bool VeduvezRuvaneAttack::CanStart() const {
  // CanAct also proves that Person() is not null, which the support query below relies on. A time
  // scale of zero refuses a start.
  if (IsBusy() || CooldownRemaining() > 0 || engine::Time::timeScale() <= 0 || !CanAct()) return false;
  VeduvezVonnelPerson::Support support;
  return Person()->TryFindSupport(support);
}

std::string VeduvezRuvaneAttack::Status() const {
  switch (phase_) {
    case Phase::Coil: return "蓄势结印";
    case Phase::Rising: return "跃空接近";
    case Phase::Charging: return "空中凝聚";
    case Phase::Release: return "释放中";
    default: return landed_ ? "落地收势" : "空中收势";
  }
}

bool VeduvezRuvaneAttack::BattleCapable() const {
  if (!VeduvezCharacterAttackBase::BattleCapable()) return false;
  for (int i : {0, 1, 5, 6})
    if (!Attached(i)) return false;
  return true;
}

std::string VeduvezRuvaneAttack::TargetFailureMessage() const {
  if (targetFailure_) return *targetFailure_;
  return "特殊攻击 · 需站稳且头部、躯干和施法手臂完整，选择存活敌方人物";
}

void VeduvezRuvaneAttack::ClearVisuals() {
  if (visuals_) visuals_->Clear();
}
void VeduvezRuvaneAttack::ReleaseVisuals() {
  if (visuals_) visuals_->Release();
}

void VeduvezRuvaneAttack::OnApplicationFocus(bool focused) {
  if (!focused) CancelAttack();
}
void VeduvezRuvaneAttack::OnApplicationPause(bool paused) {
  if (paused) CancelAttack();
}

// ---- geometry ----

Vec2 VeduvezRuvaneAttack::TargetPosition() const {
  const VeduvezBody* target = target_.Get();
  const engine::RigidBody* rb = target ? VeduvezPart::RigidBodyOf(*target) : nullptr;
  return rb ? rb->Position() : aimPoint_;
}

Vec2 VeduvezRuvaneAttack::EyePosition(bool rendered) const { return PiecePoint(0, eyeLocal_, rendered); }

Vec2 VeduvezRuvaneAttack::Palm(bool rendered) const {
  return layout_ ? PiecePoint(Hand, layout_->HandLocal(Hand), rendered) : ChestPosition();
}

Vec2 VeduvezRuvaneAttack::BackPosition() const { return ChestPosition() + Vec2(0, 0.42f) - Vec2(0.32f * facing_, 0); }

// With the default spacing of 1.8, facing_ 1 and a target at (10, 0), the hover point is (8.2, 2).
// A spacing below 0.5 is raised to 0.5.
Vec2 VeduvezRuvaneAttack::ApproachPoint() const {
  return {aimPoint_.x - facing_ * std::max(attackSpacing, 0.5f), aimPoint_.y + 2};
}

bool VeduvezRuvaneAttack::InAttackPosition() const {
  const Vec2 body = ChestPosition();
  // 1.44 is 1.2 squared, so the chest must be within 1.2 units of the hover point. The second test
  // matters for spacings under 1.4, where that circle comes closer than 0.2 to the target or
  // reaches past it.
  return (body - ApproachPoint()).SqrLength() <= 1.44f && (aimPoint_.x - body.x) * facing_ >= 0.2f;
}

// Returns false only after CancelAttack has put the phase back to Ready, so callers test IsBusy
// before they call Recover. The horizontal part is held at 0.2 or more in the facing direction:
// with facing_ 1 and the target 0.5 behind the palm, dx becomes 0.2, so the aim does not turn
// backwards.
bool VeduvezRuvaneAttack::UpdateAim() {
  aimPoint_ = TargetPosition();
  if (!Finite(aimPoint_)) {
    CancelAttack();
    return false;
  }
  const Vec2 palm = Palm(false);
  const float dx = facing_ * std::max(facing_ * (aimPoint_.x - palm.x), 0.2f), dy = aimPoint_.y - palm.y;
  if (dx * dx + dy * dy > 0.0001f) direction_ = Vec2(dx, dy).Normalized();
  return true;
}

// ---- start ----

bool VeduvezRuvaneAttack::TryAttack(VeduvezBody& candidate) {
  targetFailure_.reset();
  engine::Collider* supportCollider = nullptr;
  Vec2 supportPoint;
  if (!CanStart() || !FindSupport(supportCollider, supportPoint)) return false;
  // Valid reads faction_, so it has to be set before the candidate is checked.
  faction_ = OwnerFaction();
  if (!Valid(&candidate)) return false;
  const engine::RigidBody* targetBody = VeduvezPart::RigidBodyOf(candidate);
  if (!targetBody || !Chest()) return false;
  const Vec2 offset = targetBody->Position() - ChestPosition();
  if (!Finite(offset)) return false;
  if (!FaceAndSettle(offset)) return false;
  VeduvezVonnelPerson* person = Person();
  VeduvezBody* owner = OwnerBody();
  target_.Reset(&candidate);
  aimPoint_ = targetBody->Position();
  facing_ = person->FacingSign();
  direction_ = offset.SqrLength() > 0.0001f ? offset.Normalized() : Vec2(facing_, 0);
  age_ = 0;
  landed_ = false;
  launchPoint_ = supportPoint;
  SaveCollisionModes();
  driver_.Begin(*owner, facing_, supportCollider, supportPoint);
  visuals_->Clear();
  visuals_->BeginFocus();
  phase_ = Phase::Coil;
  return true;
}

// SampleJoint blends from the driver's phase-start angles over age_, so both have to be renewed
// together with the phase.
void VeduvezRuvaneAttack::EnterPhase(Phase next) {
  driver_.EnterPhase();
  phase_ = next;
  age_ = 0;
}

// ---- the phase loop ----

void VeduvezRuvaneAttack::FixedUpdate() {
  if (!IsBusy()) return;
  if (!CanAct()) {
    CancelAttack();
    return;
  }
  const float dt = engine::Time::fixedDeltaTime();
  age_ += dt;
  const Vec2 current = ChestVelocity();
  switch (phase_) {
    case Phase::Coil: {
      engine::Collider* collider = nullptr;
      Vec2 point;
      if (!Valid(target_.Get()) || !FindSupport(collider, point)) {
        Recover();
        return;
      }
      // The support follows the feet; the take-off spot stays where the attempt began.
      driver_.SetSupport(collider, point);
      DrivePose(driver_.ChargeVelocity(*OwnerBody(), true), dt);
      if (age_ >= coilSeconds) {
        EnterPhase(Phase::Rising);
        visuals_->Leap(launchPoint_, facing_);
      }
      break;
    }
    case Phase::Rising: {
      if (!Valid(target_.Get()) || !UpdateAim()) {
        if (IsBusy()) Recover();
        return;
      }
      const Vec2 body = ChestPosition(), approach = ApproachPoint();
      // Sideways speed is 4.5 per unit of distance, so 2 units give 9 and the cap of 26 is met
      // near 5.8. The climb starts at 14.5 and slows towards 4.8 as the ease goes from 0 to 1.
      Vec2 wanted(Clamp(4.5f * (approach.x - body.x), -approachSpeed, approachSpeed),
                  14.5f - 9.7f * Ease(0, riseSeconds, age_));
      // Once the rise time is over the body homes straight on the hover point; it keeps trying
      // until ApproachSeconds, counted from the start of the rise.
      if (age_ >= riseSeconds) wanted = CapLength((approach - body) * 5, approachSpeed);
      DrivePose(MoveTowards(current, wanted, 120 * dt), dt);
      if (age_ >= riseSeconds) {
        if (InAttackPosition())
          EnterPhase(Phase::Charging);
        else if (age_ >= ApproachSeconds)
          Recover();
      }
      break;
    }
    case Phase::Charging: {
      if (!Valid(target_.Get()) || !UpdateAim()) {
        if (IsBusy()) Recover();
        return;
      }
      const Vec2 wanted = CapLength((ApproachPoint() - ChestPosition()) * 4, 4);
      DrivePose(MoveTowards(current, wanted, 65 * dt), dt);
      if (age_ >= chargeSeconds) {
        // Position is tested again after the charge, because the target may have moved off faster
        // than the 4 units per second wanted while hovering.
        if (InAttackPosition())
          Launch();
        else
          Recover();
      }
      break;
    }
    case Phase::Release: {
      const Vec2 wanted(-3.4f * facing_, 1.1f - 3.3f * Ease(0, ReleaseSeconds, age_));
      DrivePose(MoveTowards(current, wanted, 40 * dt), dt);
      if (age_ >= ReleaseSeconds) {
        recoveryTravel_ = ChestVelocity();
        EnterPhase(Phase::Recovering);
      }
      break;
    }
    case Phase::Recovering: {
      // Sideways speed decays to about half after 0.1 s (exp(-0.7) = 0.497), while the vertical
      // speed is passed through so the fall goes on.
      DrivePose({recoveryTravel_.x * std::exp(-7 * age_), ChestVelocity().y}, dt);
      if (!landed_ && age_ > 0.12f) {
        engine::Collider* collider = nullptr;
        Vec2 point;
        if (FindSupport(collider, point)) {
          landed_ = true;
          visuals_->Land(point, facing_);
        }
      }
      // age_ runs from the start of recovery, not from the landing: touching down at 0.3 s
      // finishes at 0.7 s, touching down at 1 s finishes in the same step. Without ground the
      // attack ends at 1.6 s.
      if ((landed_ && age_ >= RecoverySeconds) || (!landed_ && age_ >= 1.6f)) Finish();
      break;
    }
    default:
      break;
  }
}

void VeduvezRuvaneAttack::Launch() {
  const Vec2 palm = Palm(false);
  const Vec2 toAim = aimPoint_ - palm;
  const Vec2 d = toAim.SqrLength() > 0.0001f ? toAim.Normalized() : direction_;
  const Vec2 forward(facing_ * std::max(facing_ * d.x, 0.2f), d.y);
  const float length = forward.Length();
  direction_ = length > 0.00001f ? forward / length : Vec2();
  visuals_->CastBurst(palm, direction_);
  Fire(palm, direction_);
  visuals_->HideFocus();
  // Fire reads target_, so the reference is dropped after it.
  target_.Reset();
  EnterPhase(Phase::Release);
}

void VeduvezRuvaneAttack::Fire(Vec2 origin, Vec2 castDirection) {
  VeduvezBody* target = target_.Get();
  engine::Collider* collider = target ? VeduvezPart::ColliderOf(*target) : nullptr;
  if (!collider) {
    visuals_->Impact(origin, castDirection, 1.8f);
    return;
  }
  VeduvezPart* part = collider->GetComponent<VeduvezPart>();
  VeduvezBody* hit = part ? part->Owner.Get() : nullptr;
  const Vec2 point = part ? part->ClosestPoint(aimPoint_) : TargetPosition();
  VeduvezVonnelPerson* person = hit ? hit->Person() : nullptr;
  VeduvezCharacterVitals* vitals = hit ? hit->Vitals() : nullptr;
  const int index = part ? part->CharacterPartIndex : -1;
  // The burn needs the collider's part to belong to the chosen target and to be still linked to a
  // living body; otherwise the cast shows a burst at the point and deals no damage.
  if (hit != target || !part || !person || person->IsDead() || !vitals || index < 0 || !vitals->IsLinkedToBody(index)) {
    visuals_->Impact(point, castDirection, 1.35f);
    return;
  }
  VeduvezInjurySpec spec(VeduvezInjuryKind::Burn, ignitionDamage, point, castDirection, 1);
  spec.SpecialAttack = true;
  spec.Faction = faction_;
  const VeduvezInjuryOutcome outcome = vitals->Injure(index, spec);
  // The injury may have killed, severed or destroyed: look again before setting anything alight.
  const engine::Collider* still = part->Collider.Get();
  if (outcome.Changed && !outcome.Vanished && hit->Vitals() == vitals && hit->Person() && !hit->Person()->IsDead() &&
      still && still->Enabled()) {
    vitals->ApplyMeleeElement(index, true, point, faction_, BurnSeconds, true);
    visuals_->Ignite(part, point, castDirection, BurnSeconds);
  } else {
    visuals_->Impact(point, castDirection, 1.5f);
  }
}

void VeduvezRuvaneAttack::Recover() {
  // A second call during recovery would restart age_ and postpone the landing check, so it is
  // ignored.
  if (!IsBusy() || phase_ == Phase::Recovering) return;
  recoveryTravel_ = ChestVelocity();
  landed_ = false;
  EnterPhase(Phase::Recovering);
  target_.Reset();
  visuals_->HideFocus();
}

// Shared end of a full run and of a cancelled one, so an aborted attempt costs the cooldown too.
// Effects other than the focus are left to play out.
void VeduvezRuvaneAttack::Finish() {
  RestoreCollisionModes();
  driver_.ClearSupport();
  target_.Reset();
  phase_ = Phase::Ready;
  age_ = 0;
  landed_ = false;
  StartCooldown();
  visuals_->HideFocus();
}

void VeduvezRuvaneAttack::CancelAttack() {
  if (!IsBusy()) return;
  Brake(0.3f);
  Finish();
  visuals_->Clear();
}

// ---- the frame step ----

void VeduvezRuvaneAttack::LateUpdate() {
  if (IsBusy() && !CanAct()) {
    CancelAttack();
    return;
  }
  const bool gathering = phase_ == Phase::Coil || phase_ == Phase::Rising || phase_ == Phase::Charging;
  if (gathering && !Valid(target_.Get())) {
    Recover();
    return;
  }
  if (gathering) {
    const float T = phase_ == Phase::Coil ? coilSeconds : chargeSeconds;
    visuals_->ShowFocus(EyePosition(true), BackPosition(), aimPoint_, engine::mathf::Clamp01(age_ / std::max(T, 0.01f)));
  }
  // Runs in Ready as well, so effects go on after the attack has ended; the null test covers
  // frames before Initialize.
  if (visuals_) visuals_->Tick(engine::Time::deltaTime());
}
