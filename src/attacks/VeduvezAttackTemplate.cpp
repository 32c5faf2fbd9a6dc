/*
 * Carries a phased attack from start to end: a start is checked and its aim captured, physics
 * steps age the current phase, and a finish or cancel puts the state back. TryAttack runs
 * OpenAttack, which writes target, aim and struck set only after its last refusal, then OnStart,
 * which has to enter a nonzero phase. OpenStep opens a phase step and cancels once CanAct fails.
 * phase_ is the only busy flag, so setting it to zero ends the attack. The faction captured at the
 * start, not the owner's present one, feeds Filter, Ignore and TargetValid.
 */
#include "attacks/VeduvezAttackTemplate.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "body/VeduvezBattleRules.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezVonnelPerson.h"

using engine::Vec2;

// Keeps the ids distinct, so Count is the number of bodies struck: adding 7, 9, 7 returns true,
// true, false and leaves two.
bool VeduvezStruckSet::Add(uint32_t id) {
  if (Contains(id)) return false;
  ids_.push_back(id);
  return true;
}

bool VeduvezStruckSet::Contains(uint32_t id) const { return std::find(ids_.begin(), ids_.end(), id) != ids_.end(); }

void VeduvezAttackTemplate::InitializeTemplate(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout,
                                               const Variant& variant, const VeduvezPoseDriver::Tuning& tuning,
                                               const VeduvezPoseDriver::Planting& planting) {
  SetOwnerBody(&owner);
  // Copied before the driver call, which moves the pointer on; the other way round layout_ could
  // end up null.
  layout_ = layout;
  variant_ = variant;
  driver_.Initialize(std::move(layout), tuning, planting);
}

// ---- readiness ----

bool VeduvezAttackTemplate::PieceReady(int index) const {
  if (!Attached(index)) return false;
  if (!variant_.FinitePieces) return true;
  // One NaN in a pose or velocity would spread into whatever is computed from it, so with
  // FinitePieces such a piece counts as not ready.
  const engine::RigidBody* rb = PieceBody(index);
  return rb && rb->Position().IsFinite() && std::isfinite(rb->Rotation()) && rb->Velocity().IsFinite() &&
         std::isfinite(rb->AngularVelocity());
}

bool VeduvezAttackTemplate::CanAct() const {
  // Asked with an empty list because the required pieces come from the table below.
  if (!CanActWith({})) return false;
  const VeduvezVonnelPerson* person = Person();
  if (!person || person->IsElectricallyStunned()) return false;
  if (variant_.EveryLayoutPiece) {
    const int n = layout_ ? static_cast<int>(layout_->Pieces.size()) : 0;
    // Without this test an empty or absent layout would pass, as the loop would find nothing to
    // refuse.
    if (n == 0) return false;
    for (int i = 0; i < n; ++i)
      if (!PieceReady(i)) return false;
    return true;
  }
  // Each set bit names one piece: a mask of 18 (binary 10010) tests pieces 1 and 4.
  for (int i = 0; i < 32; ++i)
    if ((variant_.RequiredPieces >> i & 1u) && !PieceReady(i)) return false;
  return true;
}

bool VeduvezAttackTemplate::CanStart() const {
  // CanAct has to be part of this line: it proves that Person() is not null, which the support
  // query below relies on.
  if (IsBusy() || CooldownRemaining() > 0 || engine::Time::timeScale() <= 0 || !CanAct()) return false;
  VeduvezVonnelPerson::Support support;
  return Person()->TryFindSupport(support);
}

bool VeduvezAttackTemplate::BattleCapable() const {
  if (!VeduvezCharacterAttackBase::BattleCapable()) return false;
  if (variant_.EveryLayoutPiece) {
    const int n = layout_ ? static_cast<int>(layout_->Pieces.size()) : 0;
    for (int i = 0; i < n; ++i)
      if (!PieceReady(i)) return false;
    return n > 0;
  }
  for (int i = 0; i < 32; ++i)
    if ((variant_.RequiredPieces >> i & 1u) && !PieceReady(i)) return false;
  return true;
}

float VeduvezAttackTemplate::BattleRange() const {
  // A height refusal bounds only the vertical offset, so it gives no range and the answer is
  // infinite.
  return variant_.RefuseBy == Refusal::Distance ? RefusalLimit() : std::numeric_limits<float>::infinity();
}

std::string VeduvezAttackTemplate::TargetFailureMessage() const {
  // Text recorded by a refused start stays in force until the next OpenAttack resets it.
  if (targetFailure_) return *targetFailure_;
  return variant_.FailureText ? variant_.FailureText : VeduvezCharacterAttackBase::TargetFailureMessage();
}

bool VeduvezAttackTemplate::ControlsArm(int index) const {
  // The index test also guards the shift, which is undefined for a count of 32 or more.
  return IsBusy() && index >= 0 && index < 32 && (variant_.ArmPieces >> index & 1u);
}

// ---- queries ----

VeduvezBody* VeduvezAttackTemplate::BodyOf(const engine::Collider* collider) {
  const VeduvezPart* part = collider ? collider->ComponentAbove<VeduvezPart>() : nullptr;
  return part ? part->Owner.Get() : nullptr;
}

bool VeduvezAttackTemplate::IsPerson(const engine::Collider* collider) {
  const VeduvezBody* body = BodyOf(collider);
  return body && body->Person();
}

bool VeduvezAttackTemplate::Ignore(const engine::Collider* collider) const {
  if (IgnoreAttackContact(collider, faction_)) return true;
  const VeduvezBody* body = BodyOf(collider);
  return body && Rules().IgnoresEliminated(faction_, body);
}

bool VeduvezAttackTemplate::SweepBody(Vec2 delta, float margin, bool settling, engine::RaycastHit* blocking,
                                      Vec2* blockedFrom) {
  if (blocking) *blocking = {};
  // Steps shorter than 0.001 (1e-6 is its square) count as clear, which also keeps the division
  // below away from zero.
  if (!VeduvezInjuryMath::Finite(delta) || delta.SqrLength() < 1e-6f) return true;
  const float length = delta.Length();
  const Vec2 direction = delta / length;
  const engine::QueryFilter filter = Filter();
  for (int i = 0; i < PieceCount(); ++i) {
    // Attached also proves that the collider used below is not null.
    if (!Attached(i)) continue;
    const engine::Collider* collider = PieceCollider(i);
    const int count = collider->Cast(direction, length + margin, filter, hits_);
    const engine::Rect bounds = collider->Bounds();
    // Overwritten for each piece tried, so it means something only when the sweep returns false.
    if (blockedFrom) *blockedFrom = bounds.center();
    if (count >= static_cast<int>(hits_.size())) return false;
    for (int k = 0; k < count; ++k) {
      const engine::RaycastHit& hit = hits_[static_cast<size_t>(k)];
      if (Ignore(hit.collider) || IsPerson(hit.collider)) continue;
      if (IsSupportingContact(hit, bounds.center(), 0.5f * bounds.height, delta, settling)) continue;
      // A surface already touched blocks only motion into it: against a wall with normal (1, 0),
      // delta (0.1, 0) passes and (-0.1, 0) blocks.
      if (hit.distance <= 0.001f && Vec2::Dot(delta, hit.normal) >= 0) continue;
      if (blocking) *blocking = hit;
      return false;
    }
  }
  return true;
}

// ---- start ----

bool VeduvezAttackTemplate::PrimaryPosition(const VeduvezBody& body, Vec2& position) {
  const engine::RigidBody* rb = VeduvezPart::RigidBodyOf(body);
  if (!rb) return false;
  position = rb->Position();
  return true;
}

bool VeduvezAttackTemplate::TakeGround() {
  engine::Collider* collider = nullptr;
  Vec2 point;
  if (!FindSupport(collider, point)) return false;
  launchPoint_ = point;
  driver_.SetSupport(collider, point);
  return true;
}

bool VeduvezAttackTemplate::OpenAttack(VeduvezBody& target) {
  targetFailure_.reset();
  if (!CanStart()) return false;
  // The ground is kept aside until the start is sure: a refused start changes nothing.
  engine::Collider* support = nullptr;
  Vec2 supportPoint;
  auto ground = [&] { return FindSupport(support, supportPoint); };
  if (variant_.Ground == GroundAt::WithCanStart && !ground()) return false;
  const VeduvezBattleFaction faction = OwnerFaction();
  if (!ValidTarget(&target, faction)) return false;
  if (variant_.Ground == GroundAt::AfterTarget && !ground()) return false;
  Vec2 from, to;
  // ChestPosition gives zero without a chest, so the chest is tested first; otherwise the aim
  // would run from the world origin.
  if (!Chest() || !PrimaryPosition(target, to)) return false;
  from = ChestPosition();
  const Vec2 offset = to - from;
  if (!VeduvezInjuryMath::Finite(offset)) return false;
  if (variant_.RefuseBy != Refusal::None) {
    // Distance measures the whole offset and Height only its y: for offset (3, 4), a distance
    // limit of 5 passes, while a height limit of 3 refuses.
    const float limit = RefusalLimit();
    const bool refused =
        variant_.RefuseBy == Refusal::Distance ? offset.Length() > limit : std::fabs(offset.y) > limit;
    if (refused) {
      targetFailure_ = variant_.RefusalText ? variant_.RefusalText : "";
      return false;
    }
  }
  VeduvezVonnelPerson* person = Person();
  // Targets within 0.1 sideways need no turn, so one straight overhead does not make the fighter
  // flip.
  if (std::fabs(offset.x) > 0.1f && (offset.x > 0) != person->FacingRight() && !person->Flip()) return false;
  if (!AfterFacing()) return false;
  if (variant_.Ground == GroundAt::AfterFacing && !ground()) return false;
  FaceAndSettle({});  // turned already: lets go of held items, stops walking and jumping

  target_.Reset(&target);
  faction_ = faction;
  // Read after the turn, so it already points toward the target.
  facing_ = person->FacingSign();
  aimPoint_ = to;
  // Offset (3, 4) becomes (0.6, 0.8); within 0.01 of the target there is no usable direction and
  // the facing stands in.
  direction_ = offset.SqrLength() > 0.0001f ? offset / offset.Length() : Vec2(facing_, 0);
  age_ = 0;
  landed_ = false;
  struck_.Clear();
  launchPoint_ = support ? supportPoint : Vec2{};
  if (variant_.SaveModes) SaveCollisionModes(variant_.SwitchEveryPiece);
  if (variant_.Motion) driver_.Begin(*OwnerBody(), facing_, support, supportPoint);
  else driver_.SetSupport(support, supportPoint);
  if (variant_.ClearOnStart) ClearVisuals();
  return true;
}

bool VeduvezAttackTemplate::TryAttack(VeduvezBody& target) {
  if (!OpenAttack(target)) return false;
  OnStart();
  // A class's start always enters a phase; one that did not is not running.
  return IsBusy();
}

bool VeduvezAttackTemplate::OpenStep(float& dt) {
  dt = 0;
  if (!IsBusy()) return false;
  // The cancel leaves phase 0, so after a false return the caller must not go on with its step.
  if (!CanAct()) {
    CancelAttack();
    return false;
  }
  dt = engine::Time::fixedDeltaTime();
  Advance(dt);
  return true;
}

void VeduvezAttackTemplate::EnterPhaseValue(int phase) {
  driver_.EnterPhase();
  // Zero must not be passed here: the attack would turn idle without the restoring and clearing
  // that Finish does.
  phase_ = phase;
  age_ = 0;
}

// ---- end ----

void VeduvezAttackTemplate::Finish(float cooldownSeconds) {
  RestoreCollisionModes();
  target_ = {};
  driver_.ClearSupport();
  phase_ = 0;
  age_ = 0;
  landed_ = false;
  struck_.Clear();
  // Runs with the phase already zero, so IsBusy is false inside the hook and the target is gone.
  OnFinish();
  cooldownUntil = Now() + cooldownSeconds;
}

void VeduvezAttackTemplate::BrakeBody() {
  Brake(variant_.BrakeSpin, variant_.BrakeSpeed, !variant_.BrakeSkippedWhileHeld);
}

void VeduvezAttackTemplate::CancelAttack() {
  // Kept from before Finish, which makes IsBusy false, because the WhenBusy test at the end needs
  // the earlier state.
  const bool busy = IsBusy();
  if (busy) {
    // The hook comes first so it can still read the target, phase and struck set that Finish
    // clears.
    OnCancelRunning();
    if (variant_.Brakes) BrakeBody();
    Finish(variant_.CancelCooldown);
  } else {
    OnCancelIdle();
  }
  if (variant_.CancelClears == CancelVisuals::Always || (variant_.CancelClears == CancelVisuals::WhenBusy && busy))
    ClearVisuals();
}
