/*
 * Runs a cast that holds a cloud over a chosen target and drops a fixed number of bolts from it.
 * An attack goes from Charging to Striking to Recovering. FixedUpdate drives the phases, the
 * cloud's position, the arm and the damage, while LateUpdate draws the result from the same
 * cloudPoint and age_. The staff tip returned by the drawing step is kept in tactTip and used
 * again when a bolt falls. Bolts are aimed straight down from the cloud, so whatever stands
 * beneath it takes the hit, whether or not it is the target.
 */
#include "attacks/pirate/VeduvezYstrelAttack.h"

#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/VeduvezAttackMath.h"
#include "attacks/VeduvezLightningStrikeVisuals.h"
#include "attacks/pirate/VeduvezPyrrhelVisuals.h"
#include "attacks/pirate/VeduvezStormCloudVisuals.h"
#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezEffectMath.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezVonnelPerson.h"

using engine::Vec2;
using effect_math::SS;
using Phase = VeduvezYstrelPhase;

namespace {

/// Every layer, no triggers: a bolt falls on allies too (who take nothing).
constexpr engine::QueryFilter BoltFilter = engine::QueryFilter::Solid();

}  // namespace

VeduvezYstrelAttack::VeduvezYstrelAttack() = default;
VeduvezYstrelAttack::~VeduvezYstrelAttack() = default;

void VeduvezYstrelAttack::Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout) {
  Variant v;
  v.RequiredPieces = Pieces({1, 5, 6});
  // These are the two joints that DriveArm turns, so the numbers here must match the ones used
  // there.
  v.ArmPieces = Pieces({5, 6});
  v.FailureText = "特殊攻击 · 需站稳并保持施法手臂完整，选择存活敌方人物";
  v.Ground = GroundAt::None;
  v.SaveModes = false;
  v.CancelClears = CancelVisuals::Never;
  v.Motion = false;
  v.ClearOnStart = false;
  // The arm has its own drive; the pose driver is sized but never drives this body.
  InitializeTemplate(owner, std::move(layout), v, {{0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 0, 0}, {});
  // Stays null when the body has no such piece, and the three visuals are then built without a
  // hand renderer. The owner's piece list itself must exist by now.
  engine::SpriteRenderer* hand = nullptr;
  if (owner.Parts()->size() > Hand)
    if (const VeduvezPart* part = (*owner.Parts())[Hand].Get()) hand = part->Renderer.Get();
  cloud = std::make_unique<VeduvezStormCloudVisuals>(&owner.Owner(), hand);
  tact = std::make_unique<VeduvezPyrrhelVisuals>(&owner.Owner(), hand);
  lightning = std::make_unique<VeduvezLightningStrikeVisuals>(&owner.Owner(), hand);
  std::vector<attack_fx::ArtPiece> art = VeduvezStormCloudVisuals::ArtPieces();
  // Each entry is a pointer to a static function, so one loop can gather the remaining two sets of
  // pictures. All three sets go to PaintArtAhead as a single list.
  for (auto* more : {&VeduvezPyrrhelVisuals::ArtPieces, &VeduvezLightningStrikeVisuals::ArtPieces})
    for (attack_fx::ArtPiece& piece : (*more)()) art.push_back(std::move(piece));
  PaintArtAhead(std::move(art));
}

std::string VeduvezYstrelAttack::Status() const {
  switch (CurrentPhase()) {
    case Phase::Charging: return "聚云中";
    case Phase::Striking: return "落雷中";
    default: return "收招中";
  }
}

// The physics steps ask with `rendered` false and the drawing step with true, so each works with
// the hand position of its own kind.
Vec2 VeduvezYstrelAttack::Palm(bool rendered) const {
  return PiecePoint(Hand, layout_ ? layout_->HandLocal(Hand) : Vec2{}, rendered);
}

bool VeduvezYstrelAttack::HasGround() const {
  engine::Collider* ground = nullptr;
  Vec2 point;
  return FindSupport(ground, point);
}

// The cloud begins straight above the target instead of travelling there from the caster. tactTip
// gets a usable value too, since a physics step may read it before the first frame has been drawn.
void VeduvezYstrelAttack::OnStart() {
  cloudPoint = aimPoint_ + Vec2(0, HoverHeight);
  tactTip = Palm(false);
  crackleClock = boltTimer = armBlend = 0;
  strikesFired = 0;
  EnterPhase(Phase::Charging);
}

void VeduvezYstrelAttack::OnFinish() {
  strikesFired = 0;
  if (cloud) cloud->Dismiss();
  if (tact) tact->Hide();
  if (lightning) lightning->HideHand();
}

// Ends the cast early or after the last bolt. It does nothing when idle or already recovering, so
// both update methods may call it without restarting the phase.
void VeduvezYstrelAttack::Recover() {
  if (!IsBusy() || CurrentPhase() == Phase::Recovering) return;
  if (const VeduvezBody* owner = OwnerBody(); owner && layout_) {
    // The joint angles are read before the phase changes, because DriveArm eases from exactly
    // these values back to 0. Without them the arm would jump at the start of the recovery.
    recoveryArm = pirate_arm::JointAngle(*owner, *layout_, 5, facing_);
    recoveryElbow = pirate_arm::JointAngle(*owner, *layout_, 6, facing_);
  }
  ClearTarget();
  EnterPhase(Phase::Recovering);
  if (cloud) cloud->Dismiss();
  if (tact) tact->Hide();
  if (lightning) lightning->HideHand();
}

// Losing the ability to act or the ground cancels the attack in any phase. Losing the target
// matters while charging; once bolts are falling, aimPoint_ just keeps its last value.
void VeduvezYstrelAttack::FixedUpdate() {
  if (!IsBusy()) return;
  if (!CanAct() || !HasGround()) {
    CancelAttack();
    return;
  }
  const float dt = engine::Time::fixedDeltaTime();
  Advance(dt);
  if (CurrentPhase() == Phase::Recovering) {
    DriveArm(dt);
    if (age_ >= RecoverySeconds) Finish();
    return;
  }
  const bool valid = TargetValid(Target());
  if (CurrentPhase() == Phase::Charging && !valid) {
    Recover();
    return;
  }
  // A bolt series in progress finishes on the spot where the target was.
  if (valid) PrimaryPosition(*Target(), aimPoint_);
  // Checked before the cloud moves, because a NaN taken into cloudPoint would stay there: each
  // later position is computed from the one before.
  if (!VeduvezInjuryMath::Finite(aimPoint_)) {
    CancelAttack();
    return;
  }
  // The cloud follows at a limited speed, so a fast target can get out from under it.
  cloudPoint = attack_math::MoveTowards(cloudPoint, aimPoint_ + Vec2(0, HoverHeight), CloudFollowSpeed * dt);
  DriveArm(dt);
  if (CurrentPhase() == Phase::Charging && age_ >= chargeSeconds) {
    EnterPhase(Phase::Striking);
    boltTimer = boltInterval;  // the first bolt falls on the next step
    if (cloud) cloud->SetStriking(boltInterval);
    return;
  }
  if (CurrentPhase() != Phase::Striking) return;
  boltTimer += dt;
  if (strikesFired < BoltCount) {
    if (boltTimer >= boltInterval) {
      // Set to zero instead of reduced by the interval, so a bolt waits for the first step at or
      // past its time. With an interval of 0.25 and steps of 0.02 the bolts would come 0.26 apart.
      boltTimer = 0;
      FireBolt();
    }
  } else if (boltTimer >= StrikeTailSeconds) {
    Recover();
  }
}

void VeduvezYstrelAttack::DriveArm(float dt) {
  VeduvezBody* owner = OwnerBody();
  if (!owner || !layout_) return;
  // Raises the arm over the charge time; the floor of 0.1 avoids a division by zero for an instant
  // charge.
  armBlend = engine::mathf::MoveTowards(armBlend, 1, dt / std::max(chargeSeconds, 0.1f));
  const float b = SS(armBlend);
  // The aim angle is measured as if the target stood at least 0.5 in front, on either side, and is
  // then held between -15 and 30 degrees. A target close by or overhead therefore cannot swing the
  // arm to an extreme.
  const Vec2 palm = Palm(false);
  const float A = engine::mathf::Clamp(
      effect_math::AngleOf({std::max(std::fabs(aimPoint_.x - palm.x), 0.5f), aimPoint_.y - palm.y}), -15.0f, 30.0f);
  float shoulder, elbow;
  if (CurrentPhase() == Phase::Recovering) {
    const float r = SS(age_ / RecoverySeconds);
    shoulder = recoveryArm * (1 - r);
    elbow = recoveryElbow * (1 - r);
  } else {
    // With the arm fully raised, a level aim gives 74 and 24 degrees, and an aim of 30 degrees
    // gives 86 and 33.
    shoulder = 18 + (56 + 0.4f * A) * b;
    elbow = 14 + (10 + 0.3f * A) * b;
    if (CurrentPhase() == Phase::Striking) {
      // Each bolt kicks the staff arm back.
      const float k = 1 - engine::mathf::Clamp01(boltTimer / StrikeTailSeconds);
      shoulder += 9 * k;
      elbow -= 6 * k;
    }
  }
  pirate_arm::DriveJoint(*owner, *layout_, facing_, 5, shoulder, dt, ArmSpring);
  pirate_arm::DriveJoint(*owner, *layout_, facing_, 6, elbow, dt, ArmSpring);
}

bool VeduvezYstrelAttack::IgnoreBolt(const engine::Collider* collider) const {
  // The attacker's own pieces, children and worn gear only: allies stop a bolt like anybody else.
  return IgnoreAttackContact(collider, VeduvezBattleFaction{});
}

// Finds where a bolt ends by sweeping a small circle downwards. The nearest hit is searched for by
// distance, so the order of the results does not matter. If nothing counts, the bolt ends in the
// air at the full drop distance.
Vec2 VeduvezYstrelAttack::ResolveStrikePoint() {
  const int n = engine::Physics::CircleCast(cloudPoint, 0.12f, {0, -1}, DropDistance, BoltFilter, hits);
  const engine::RaycastHit* best = nullptr;
  for (int i = 0; i < n; ++i) {
    const engine::RaycastHit& h = hits[static_cast<size_t>(i)];
    if (IgnoreBolt(h.collider)) continue;
    if (!best || h.distance < best->distance) best = &h;
  }
  return best ? best->point : cloudPoint - Vec2(0, DropDistance);
}

// Draws the bolt and then applies its damage; the damage does not depend on the visuals being
// there.
void VeduvezYstrelAttack::FireBolt() {
  ++strikesFired;
  const Vec2 S = ResolveStrikePoint();
  const Vec2 d = S - cloudPoint;
  // A unit vector across the bolt, which offsets the side branches. A bolt of almost no length
  // gets (1, 0) instead of a division by zero.
  const Vec2 n = d.SqrLength() <= 0.0001f ? Vec2(1, 0) : Vec2(-d.y, d.x) / d.Length();
  const Vec2 M = cloudPoint + d * 0.5f;
  const Vec2 j = engine::Random::InsideUnitCircle() * 0.16f;
  if (lightning) {
    // One main arc and two thinner branches. With the cloud at (0, 6) and the hit at (0, 0), n is
    // (1, 0) and M is (0, 3), so without jitter the branches run from the cloud to (0.55, 3) and
    // from (-0.3, 3) to (0.42, 0).
    lightning->Arc(cloudPoint + j, S, 0.07f, 0.3f);
    lightning->Arc(cloudPoint + 1.6f * j, M + 0.55f * n, 0.034f, 0.26f);
    lightning->Arc(M - 0.3f * n, S + 0.42f * n, 0.026f, 0.22f);
    lightning->Impact(S, 1.05f);
    lightning->Impact(tactTip, 0.4f);
  }
  if (cloud) {
    cloud->Flash();
    cloud->OnBolt();
    cloud->GroundFlash(S);
  }
  const int count = engine::Physics::OverlapCircle(S, strikeRadius, BoltFilter, overlaps);
  StrikeAt(S, std::span<engine::Collider* const>(overlaps.data(), static_cast<size_t>(std::max(count, 0))));
}

// Hurts each body at most once per bolt, however many of its colliders lie in the circle. The list
// of struck bodies is emptied at the start, so the next bolt can hit the same body again.
// Obstacles take one and a half times the damage.
void VeduvezYstrelAttack::StrikeAt(Vec2 S, std::span<engine::Collider* const> colliders) {
  struck_.Clear();
  engine::Ref<VeduvezPart> contact;
  const VeduvezBody* self = OwnerBody();
  for (engine::Collider* c : colliders) {
    VeduvezPart* part = c ? c->ComponentAbove<VeduvezPart>() : nullptr;
    VeduvezBody* body = part ? part->Owner.Get() : nullptr;
    if (!body || body == self || struck_.Contains(body->InstanceId()) || Rules().Friendly(Faction(), body)) continue;
    VeduvezVonnelPerson* person = body->Person();
    if (!person) {
      struck_.Add(body->InstanceId());
      DamageObstacle(*body, S, {0, -1}, boltDamage * 1.5f, Faction());
      continue;
    }
    // A person is marked only through a piece that can take the bolt, and before it is hurt, so a
    // second collider of the same body under the same bolt is never struck again.
    const VeduvezCharacterVitals* vitals = body->Vitals();
    const int index = part->CharacterPartIndex;
    if (person->IsDead() || !vitals || index < 0 || index >= vitals->PartCount() || !vitals->IsLinkedToBody(index))
      continue;
    struck_.Add(body->InstanceId());
    // The reference is made before the injury, since the piece may be gone afterwards. The first
    // piece that was really hurt gets the contact effect below.
    engine::Ref<VeduvezPart> piece(part);
    if (StrikePerson(*body, index, S) && !contact.Get()) contact = piece;
  }
  if (VeduvezPart* piece = contact.Get(); piece && lightning) lightning->Contact(piece, S, {0, -1}, 0.5f);
}

// Injures one piece, then staggers and pushes the person. Each of these calls can have wide
// effects, so the body is looked up again through its reference before it is used further. The
// result is true when damage was absorbed and the body was still there after the injury.
bool VeduvezYstrelAttack::StrikePerson(VeduvezBody& body, int index, Vec2 point) {
  engine::Ref<VeduvezBody> struck(&body);
  VeduvezCharacterVitals* vitals = body.Vitals();
  if (!vitals) return false;
  engine::Ref<VeduvezCharacterVitals> same(vitals);
  VeduvezInjurySpec injury(VeduvezInjuryKind::Puncture, boltDamage, point, {0, -1}, 1);
  injury.Faction = Faction();
  injury.SpecialAttack = true;
  const VeduvezInjuryOutcome outcome = vitals->Injure(index, injury);
  VeduvezBody* still = struck.Get();
  if (!outcome.Changed || !(outcome.Absorbed > 0) || !still || !same.Get()) return false;
  if (VeduvezVonnelPerson* person = still->Person()) person->ApplyElectricalStagger(staggerSeconds);
  if (!(still = struck.Get())) return true;
  const engine::RigidBody* primary = VeduvezPart::RigidBodyOf(*still);
  // Pushes away from the bolt sideways, with a small lift. Standing exactly at the hit point
  // counts as being to the right of it, and a body without a main rigid body is pushed left.
  const float s = primary && primary->Position().x >= point.x ? pushSpeed : -pushSpeed;
  PushPerson(*still, {s, 1.6f});
  return true;
}

void VeduvezYstrelAttack::TickCloudCrackle(float dt) {
  crackleClock += dt;
  // Catches up after a long frame: a step of 0.3 gives two arcs and leaves 0.04 on the clock.
  while (crackleClock >= 0.13f) {
    crackleClock -= 0.13f;
    if (lightning)
      lightning->Arc(cloudPoint + 0.45f * engine::Random::InsideUnitCircle(),
                     cloudPoint + 0.4f * engine::Random::InsideUnitCircle(), 0.018f, 0.12f);
  }
}

// Repeats the checks of FixedUpdate, because a target can become invalid between a physics step
// and this frame, and nothing should be drawn for it.
void VeduvezYstrelAttack::LateUpdate() {
  if (IsBusy() && !CanAct()) CancelAttack();
  if (IsBusy() && CurrentPhase() == Phase::Charging && !TargetValid(Target())) Recover();
  const float dt = engine::Time::deltaTime();
  if (IsBusy() && CurrentPhase() != Phase::Recovering) {
    const Vec2 hand = Palm(true);
    const Vec2 toCloud = cloudPoint - hand;
    const Vec2 axis = toCloud.SqrLength() <= 0.0001f ? Vec2(facing_, 0) : toCloud.Normalized();
    const float power = CurrentPhase() == Phase::Charging ? SS(age_ / chargeSeconds) : 1.0f;
    // Show must come before ShowHand, which starts from the tip it returns.
    if (tact) tactTip = tact->Show(hand, axis, power);
    if (lightning) lightning->ShowHand(tactTip, hand, axis, power, false);
    if (cloud) cloud->Show(cloudPoint, power);
    if (CurrentPhase() == Phase::Striking) TickCloudCrackle(dt);
  } else if (tact) {
    tact->Hide();
  }
  // These run in every phase and also when idle, so a dismissed cloud and the last arcs can play
  // out after the attack is over.
  if (cloud) cloud->Tick(dt);
  if (tact) tact->Tick(dt);
  if (lightning) lightning->Tick(dt);
}

void VeduvezYstrelAttack::ClearVisuals() {
  // A disabled attack never ticks its staff again: it is hidden at once rather than left shrinking.
  if (cloud) cloud->Hide();
  if (tact) tact->Clear();
  if (lightning) lightning->Clear();
}

void VeduvezYstrelAttack::ReleaseVisuals() {
  if (cloud) cloud->Release();
  if (tact) tact->Release();
  if (lightning) lightning->Release();
}
