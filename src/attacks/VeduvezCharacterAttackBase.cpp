/*
 * Supplies what attacks have in common: whether the owner can act, whom it may target, which
 * contacts count, and how pieces are braked, pushed or damaged. The fighter is reached through the
 * owner ref, and accessors such as PieceBody and Chest give null without one. Rules and a faction
 * drive the query filter, the contact test and the target test alike, so callers should pass the
 * same faction to all three. Collision modes are saved for the length of an attack and restored at
 * its end. Disabling, destroying, pausing and losing focus all lead to CancelAttack.
 */
#include "attacks/VeduvezCharacterAttackBase.h"

#include <algorithm>
#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezCombatant.h"
#include "body/VeduvezPart.h"
#include "body/VeduvezWarReferee.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "effects/VeduvezHit.h"
#include "person/VeduvezProtectiveGear.h"
#include "person/VeduvezThunderArmor.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezVonnelPerson.h"
#include "props/VeduvezCrate.h"
#include "props/VeduvezItemDurability.h"
#include "vehicles/damage/VeduvezVehicleHealth.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;

void VeduvezCharacterAttackBase::SetOwnerBody(VeduvezBody* owner) { owner_ = engine::Ref<VeduvezBody>(owner); }

float VeduvezCharacterAttackBase::Now() { return static_cast<float>(engine::Time::time()); }

// The clock's rounding can leave a hair more than the whole cooldown just after it starts; the button
// would read a third second for that frame.
float VeduvezCharacterAttackBase::CooldownRemaining() const {
  // With cooldownUntil at 12, time 13 gives -1 and reads as 0. An end set further ahead than the
  // constant reads as the constant until the rest drops below it.
  return std::clamp(cooldownUntil - Now(), 0.0f, SpecialAttackCooldownSeconds);
}

void VeduvezCharacterAttackBase::StartCooldown() { cooldownUntil = Now() + SpecialAttackCooldownSeconds; }

const VeduvezBattleRules& VeduvezCharacterAttackBase::Rules() const {
  // The world's rules come first, then those of the owner's vitals, then peace, so callers get a
  // valid reference even before a world is set.
  if (const VeduvezObjectWorld* world = world_.Get()) return world->BattleRules();
  if (const VeduvezCharacterVitals* vitals = Vitals()) return vitals->BattleRules();
  return VeduvezBattleRules::Peace();
}

VeduvezBattleFaction VeduvezCharacterAttackBase::OwnerFaction() const {
  const VeduvezBody* owner = OwnerBody();
  if (!owner) return {};
  // A combatant's own faction wins over BattleOrigin, which serves only bodies without that
  // component.
  if (const VeduvezCombatant* combat = owner->Combat()) return combat->Faction();
  return owner->BattleOrigin;
}

VeduvezVonnelPerson* VeduvezCharacterAttackBase::Person() const {
  const VeduvezBody* owner = OwnerBody();
  return owner ? owner->Person() : nullptr;
}

VeduvezCharacterVitals* VeduvezCharacterAttackBase::Vitals() const {
  const VeduvezBody* owner = OwnerBody();
  return owner ? owner->Vitals() : nullptr;
}

int VeduvezCharacterAttackBase::PieceCount() const {
  const VeduvezBody* owner = OwnerBody();
  return owner ? static_cast<int>(owner->Parts()->size()) : 0;
}

engine::RigidBody* VeduvezCharacterAttackBase::PieceBody(int index) const {
  const VeduvezBody* owner = OwnerBody();
  if (!owner || index < 0 || index >= PieceCount()) return nullptr;
  // A part can be gone while its slot remains, so a valid index may still give null.
  const VeduvezPart* part = (*owner->Parts())[static_cast<size_t>(index)].Get();
  return part ? part->RigidBody.Get() : nullptr;
}

engine::Collider* VeduvezCharacterAttackBase::PieceCollider(int index) const {
  const VeduvezBody* owner = OwnerBody();
  if (!owner || index < 0 || index >= PieceCount()) return nullptr;
  const VeduvezPart* part = (*owner->Parts())[static_cast<size_t>(index)].Get();
  return part ? part->Collider.Get() : nullptr;
}

engine::RigidBody* VeduvezCharacterAttackBase::Chest() const {
  const VeduvezBody* owner = OwnerBody();
  return owner ? VeduvezPart::RigidBodyOf(*owner) : nullptr;
}

engine::Vec2 VeduvezCharacterAttackBase::ChestPosition() const {
  const engine::RigidBody* chest = Chest();
  // Zero is also a real position; a caller that must tell the two apart tests Chest() first.
  return chest ? chest->Position() : engine::Vec2{};
}

engine::Vec2 VeduvezCharacterAttackBase::ChestVelocity() const {
  const engine::RigidBody* chest = Chest();
  return chest ? chest->Velocity() : engine::Vec2{};
}

engine::Vec2 VeduvezCharacterAttackBase::PiecePoint(int index, engine::Vec2 local, bool rendered) const {
  const engine::RigidBody* rb = PieceBody(index);
  // A missing piece falls back to the chest, so an effect placed here stays on the fighter.
  if (!rb) return ChestPosition();
  const engine::SceneObject& obj = rb->Owner();
  if (rendered) return obj.TransformPoint(local);
  // Uses the physics pose instead of the drawn transform. Scale comes before rotation, so
  // mirroring works in the piece's own axes: at (5, 2), unrotated, with scale (-1, 1), local (1,
  // 0) gives (4, 2).
  return rb->Position() + engine::Vec2::Scale(local, obj.LossyScale()).Rotated(rb->Rotation());
}

bool VeduvezCharacterAttackBase::FindSupport(engine::Collider*& collider, engine::Vec2& point) const {
  VeduvezVonnelPerson* person = Person();
  VeduvezVonnelPerson::Support support;
  // The outputs are written only on success; on failure the caller's values stay as they were.
  if (!person || !person->TryFindSupport(support) || !support.Collider) return false;
  collider = support.Collider;
  point = support.Point;
  return true;
}

bool VeduvezCharacterAttackBase::FaceAndSettle(engine::Vec2 offset) const {
  VeduvezVonnelPerson* person = Person();
  VeduvezBody* owner = OwnerBody();
  if (!person || !owner) return false;
  // The turn is tried before anything is let go, so a refused flip leaves held items and walking
  // alone. A zero offset skips the turn and only settles.
  if (std::fabs(offset.x) > 0.1f && (offset.x > 0) != person->FacingRight() && !person->Flip()) return false;
  if (VeduvezHolding* holding = owner->Holding()) holding->ReleaseAll();
  person->SetWalking(false);
  person->CancelNavigationJump();
  return true;
}

bool VeduvezCharacterAttackBase::Attached(const VeduvezBody* body, int index) {
  if (!body || index < 0 || index >= static_cast<int>(body->Parts()->size())) return false;
  const VeduvezPart* part = (*body->Parts())[static_cast<size_t>(index)].Get();
  if (!part) return false;
  const engine::Collider* collider = part->Collider.Get();
  const engine::RigidBody* rb = part->RigidBody.Get();
  // A switched-off collider, or a body that is not simulated or not dynamic, counts as detached.
  // Callers such as Brake use the piece's pointers unchecked after a true answer.
  if (!collider || !collider->IsActiveAndEnabled() || !rb || !rb->Simulated() || !rb->IsDynamic()) return false;
  const VeduvezCharacterVitals* vitals = body->Vitals();
  // Without vitals the physics tests alone decide; with them the piece must also lie within their
  // part count, not be vanished and still be linked to the body.
  if (!vitals) return true;
  if (index >= vitals->PartCount()) return false;
  return !vitals->IsVanished(index) && vitals->IsLinkedToBody(index);
}

bool VeduvezCharacterAttackBase::Attached(int index) const { return Attached(OwnerBody(), index); }

bool VeduvezCharacterAttackBase::CanActWith(std::initializer_list<int> requiredPieces) const {
  if (!IsActiveAndEnabled()) return false;
  const VeduvezBody* owner = OwnerBody();
  const VeduvezVonnelPerson* person = Person();
  if (!owner || !person || !person->IsActiveAndEnabled()) return false;
  if (person->IsDead() || person->IsUnconscious() || person->IsGrabbed() || owner->IsBeingDragged()) return false;
  if (person->IsSeated() || owner->SeatedIn() || owner->IsBlinded() || person->StaggerRemaining() > 0) return false;
  if (owner->RidingGlider()) return false;
  // Wearing the suit is no obstacle; only its control of flight is.
  if (const VeduvezThunderArmor* suit = owner->ThunderArmor(); suit && suit->ControllingFlight()) return false;
  // Pieces are tested last, and an empty list asks only about the fighter's state.
  for (int index : requiredPieces)
    if (!Attached(index)) return false;
  return true;
}

bool VeduvezCharacterAttackBase::CanBattleTarget(const VeduvezBody* target) const {
  if (!target || target == OwnerBody() || !target->Owner().ActiveInHierarchy()) return false;
  const VeduvezVonnelPerson* person = target->Person();
  // Only death rules a person out here; an unconscious one can still be a target.
  if (!person || !person->IsActiveAndEnabled() || person->IsDead()) return false;
  if (person->IsSeated() || target->SeatedIn()) return false;
  // The primary part must be solid and simulated, since OpenAttack aims at its rigid body's
  // position.
  const engine::Collider* collider = VeduvezPart::ColliderOf(*target);
  const engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*target);
  return collider && collider->Enabled() && rb && rb->Simulated();
}

bool VeduvezCharacterAttackBase::ValidTarget(const VeduvezBody* candidate, const VeduvezBattleFaction& faction) const {
  // The faction is passed in rather than read from the owner, so a running attack can keep judging
  // by the side it started on.
  return CanBattleTarget(candidate) && !Rules().Friendly(faction, candidate);
}

engine::QueryFilter VeduvezCharacterAttackBase::CreateAttackFilter(const VeduvezBattleFaction& faction,
                                                                    const VeduvezBattleRules& rules) {
  // The referee owns the battle layers; without one nothing is left out.
  const VeduvezWarReferee* referee = rules.Referee();
  return engine::QueryFilter::Solid(referee ? referee->SpecialAttackMask(faction) : 0xFFFFFFFFu);
}

engine::QueryFilter VeduvezCharacterAttackBase::CreateAttackFilter(const VeduvezBattleFaction& faction) const {
  return CreateAttackFilter(faction, Rules());
}

bool VeduvezCharacterAttackBase::IgnoreAttackContact(const engine::Collider* collider,
                                                     const VeduvezBattleFaction& faction) const {
  if (!collider || !collider->Enabled() || collider->IsTrigger() || !collider->Owner().ActiveInHierarchy()) return true;
  const VeduvezBody* owner = OwnerBody();
  // Covers everything under the owner's object; the receiver test further down also catches the
  // owner's parts that hang elsewhere.
  if (owner && collider->Owner().IsChildOf(&owner->Owner())) return true;
  const VeduvezPart* part = collider->ComponentAbove<VeduvezPart>();
  const VeduvezBody* receiver = part ? part->Owner.Get() : nullptr;
  // A collider without a part, such as plain ground, belongs to nobody and still counts as a
  // contact.
  if (!receiver) return false;
  if (receiver == owner) return true;
  // Gear borne by the owner is a body of its own, so the owner test above does not catch it.
  if (const VeduvezProtectiveGear* gear = receiver->ProtectiveGear(); gear && owner && gear->Bearer() == owner)
    return true;
  const VeduvezBattleRules& rules = Rules();
  // Friends are passed over only while the faction is fighting; otherwise their bodies remain
  // contacts.
  return rules.Fighting(faction) && rules.Friendly(faction, receiver);
}

bool VeduvezCharacterAttackBase::IsSupportingContact(const engine::RaycastHit& hit, Vec2 origin, float lowerExtent,
                                                     Vec2 motion, bool allowSettling) {
  if (!hit.collider || hit.distance > 0.06f) return false;
  // Falling faster than 0.001 a step is no rest on the ground, except while settling, where up to
  // 0.08 is let through: -0.05 passes then, -0.1 does not.
  if (motion.y < -0.001f && !(allowSettling && motion.y >= -0.08f)) return false;
  // A normal y of 0.65 allows slopes up to about 49 degrees. At touching distance the normal is
  // left to the ray test below.
  if (hit.distance > 0.001f && hit.normal.y < 0.65f) return false;
  // People are never ground.
  if (const VeduvezPart* part = hit.collider->ComponentAbove<VeduvezPart>())
    if (const VeduvezBody* b = part->Owner.Get(); b && b->Person()) return false;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(lowerExtent)) return false;
  const engine::QueryFilter filter = CreateAttackFilter(OwnerFaction());
  // The ray starts 0.08 above the origin and ends 0.08 below the piece's bottom: with an extent of
  // 0.5 it is 0.66 long and reaches 0.58 under the origin.
  const int n = engine::Physics::Raycast(origin + Vec2(0, 0.08f), Vec2(0, -1), lowerExtent + 0.16f, filter, supportHits_);
  // A full buffer may have dropped the hit being looked for, so it counts as no support.
  if (n <= 0 || n >= static_cast<int>(supportHits_.size())) return false;
  for (int i = 0; i < n; ++i) {
    const engine::RaycastHit& probe = supportHits_[static_cast<size_t>(i)];
    // The probe must meet the same collider from outside; fraction 0 means the ray began inside
    // it.
    if (probe.collider != hit.collider || !(probe.fraction > 0) || probe.normal.y < 0.65f) continue;
    // The first fitting probe decides. Unless settling, motion may run along the surface or away
    // from it, but not into it.
    return allowSettling || Vec2::Dot(motion, probe.normal) >= -0.001f;
  }
  return false;
}

void VeduvezCharacterAttackBase::SaveCollisionModes(bool everyPiece) {
  const int n = PieceCount();
  // Saving twice without a restore between would record the continuous mode set here as the
  // original one.
  collisionModes_.assign(static_cast<size_t>(n), false);
  for (int i = 0; i < n; ++i) {
    engine::RigidBody* rb = PieceBody(i);
    // Recorded for pieces that are not switched too, so that the index in this list stays the
    // piece index.
    collisionModes_[static_cast<size_t>(i)] = rb && rb->Continuous();
    if (rb && (everyPiece || Attached(i))) rb->SetContinuous(true);
  }
  savedModes_ = true;
}

void VeduvezCharacterAttackBase::RestoreCollisionModes() {
  // Does nothing when no modes were saved, which lets Finish call it for attacks that leave them
  // alone.
  if (savedModes_) {
    // The smaller count keeps both lists in range if the number of parts has changed since the
    // save.
    const int n = std::min(PieceCount(), static_cast<int>(collisionModes_.size()));
    for (int i = 0; i < n; ++i)
      if (engine::RigidBody* rb = PieceBody(i)) rb->SetContinuous(collisionModes_[static_cast<size_t>(i)]);
  }
  collisionModes_.clear();
  savedModes_ = false;
}

void VeduvezCharacterAttackBase::Brake(float spinFactor, float speedCap, bool whileHeld) {
  const VeduvezBody* owner = OwnerBody();
  const VeduvezVonnelPerson* person = Person();
  if (!owner) return;
  // With whileHeld false, a fighter someone grabs or drags keeps its motion, and so does a body
  // without a person.
  if (!whileHeld && (!person || person->IsGrabbed() || owner->IsBeingDragged())) return;
  for (int i = 0; i < PieceCount(); ++i) {
    if (!Attached(i)) continue;
    engine::RigidBody* rb = PieceBody(i);
    const Vec2 v = rb->Velocity();
    // The direction is kept and only the length cut: with a cap of 4, velocity (6, 8) of length 10
    // becomes (2.4, 3.2). Slower pieces keep their velocity.
    if (v.SqrLength() > speedCap * speedCap) rb->SetVelocity(v * (speedCap / v.Length()));
    rb->SetAngularVelocity(rb->AngularVelocity() * spinFactor);
  }
}

void VeduvezCharacterAttackBase::PushPerson(VeduvezBody& person, Vec2 velocityChange) {
  // A NaN or infinite push would spoil the velocity of each piece it reached.
  if (!std::isfinite(velocityChange.x) || !std::isfinite(velocityChange.y)) return;
  const VeduvezCharacterVitals* vitals = person.Vitals();
  for (const auto& ref : *person.Parts()) {
    VeduvezPart* part = ref.Get();
    if (!part || part->CharacterPartIndex < 0) continue;
    engine::RigidBody* rb = part->RigidBody.Get();
    const engine::Collider* c = part->Collider.Get();
    if (!rb || !c || !c->Enabled() || !rb->Simulated() || !rb->IsDynamic()) continue;
    // Parts no longer linked to the body are not pushed along with it.
    if (vitals && !vitals->IsLinkedToBody(part->CharacterPartIndex)) continue;
    // Multiplying by mass gives each piece the same change of velocity, so the push does not pull
    // the body apart: for a change of 2, mass 3 gets impulse 6, and 6 / 3 is 2 again.
    rb->AddForce(velocityChange * rb->Mass(), engine::ForceMode::Impulse);
  }
}

void VeduvezCharacterAttackBase::DamageObstacle(VeduvezBody& receiver, Vec2 point, Vec2 direction, float damage,
                                                const VeduvezBattleFaction& faction, float traceBack,
                                                float traceReach) const {
  DamageObstacle(Rules(), receiver, point, direction, damage, faction, traceBack, traceReach);
}

void VeduvezCharacterAttackBase::DamageObstacle(const VeduvezBattleRules& rules, VeduvezBody& receiver, Vec2 point,
                                                Vec2 direction, float damage, const VeduvezBattleFaction& faction,
                                                float traceBack, float traceReach) {
  const float amount = rules.SpecialAttackDamage(damage, faction);
  // The first component found takes the whole damage, and a receiver with none of the three, such
  // as a plain person, takes none here.
  if (VeduvezCrate* crate = receiver.Crate()) {
    crate->ReceiveProjectileHit(point, direction, amount);
  } else if (VeduvezItemDurability* item = receiver.ItemDurability()) {
    item->ReceiveProjectileHit(point, direction, amount);
  } else if (VeduvezVehicleHealth* health = receiver.VehicleHealth()) {
    VeduvezHit found;
    // The trace starts behind the contact so that it meets the vehicle from outside: point (10,
    // 0), direction (1, 0) and traceBack 0.5 start it at (9.5, 0). A miss does no damage.
    if (health->Trace(point - traceBack * direction, direction, traceReach, found, nullptr, nullptr))
      health->AbsorbShot(found.VehicleModule, found.Point, direction, amount, found.VehicleLayer);
  }
}

void VeduvezCharacterAttackBase::OnDisable() {
  CancelAttack();
  // Cleared here as well because a cancel may leave the visuals, as the template does with
  // CancelVisuals::Never.
  ClearVisuals();
}

void VeduvezCharacterAttackBase::OnApplicationFocus(bool focused) {
  if (focused) return;
  CancelAttack();
  ClearVisuals();
}

void VeduvezCharacterAttackBase::OnApplicationPause(bool paused) {
  if (!paused) return;
  CancelAttack();
  ClearVisuals();
}

void VeduvezCharacterAttackBase::OnDestroy() {
  // The cancel comes first because it may still touch the visuals; the art is given up last, after
  // the visuals are released.
  CancelAttack();
  ReleaseVisuals();
  if (art_) art_->Release();
  art_.reset();
}

namespace {
// Calls Upload once a frame until it returns true, which spreads the work over frames; it also
// ends if the art is gone when locked.
engine::Task UploadArt(std::weak_ptr<attack_fx::ClassArt> art) {
  for (;;) {
    const std::shared_ptr<attack_fx::ClassArt> held = art.lock();
    if (!held || held->Upload()) co_return;
    co_await engine::NextFrame();
  }
}
}  // namespace

void VeduvezCharacterAttackBase::PaintArtAhead(std::vector<attack_fx::ArtPiece> pieces) {
  // A second call gives up the earlier art before replacing it.
  if (art_) art_->Release();
  art_ = std::make_shared<attack_fx::ClassArt>(std::move(pieces));
  StartTask(UploadArt(art_));
}
