// The sand attack's two projectiles: the homing mist thrown from the palm and
// the wave that runs along the ground from the take-off spot, what each finds
// in its path and what a hit does.
#include <cmath>

#include "attacks/ninja/VeduvezSandVisuals.h"
#include "attacks/ninja/VeduvezSolvikAttack.h"
#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezBlastFeedback.h"
#include "effects/VeduvezHit.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezVonnelPerson.h"
#include "props/VeduvezCrate.h"
#include "props/VeduvezItemDurability.h"
#include "vehicles/damage/VeduvezVehicleHealth.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;
using engine::mathf::Clamp;
using engine::mathf::Clamp01;

namespace {
float AngleOf(Vec2 v) { return std::atan2(v.y, v.x) * engine::kRad2Deg; }
Vec2 AtAngle(float degrees) {
  const float r = degrees * engine::kDeg2Rad;
  return {std::cos(r), std::sin(r)};
}
// Every link may be null: a collider without a part, or a part whose owner is gone, counts as not
// a person.
bool PersonPiece(const engine::Collider* collider) {
  const VeduvezPart* part = collider ? collider->GetComponent<VeduvezPart>() : nullptr;
  const VeduvezBody* body = part ? part->Owner.Get() : nullptr;
  return body && body->Person();
}
}  // namespace

void VeduvezSolvikAttack::ReleaseMist() {
  EnterPhase(Phase::Mist);
  const Vec2 palm = Palm(Hand, false);
  mistPoint_ = palm;
  // The sideways aim is held at least 0.2 ahead in the facing direction, so the mist is never
  // thrown backwards. Facing left with the palm at x 5 and the aim at x 6, the product is -1,
  // which becomes 0.2 and gives dx = -0.2.
  const float dx = facing_ * std::max((aimPoint_.x - palm.x) * facing_, 0.2f), dy = aimPoint_.y - palm.y;
  mistDirection_ = dx * dx + dy * dy > 0.001f ? Vec2(dx, dy).Normalized() : Vec2(facing_, 0);
  mistActive_ = true;
  visuals_->ReleaseMist(palm, mistDirection_);
  if (VeduvezObjectWorld* world = World())
    if (VeduvezBlastFeedback* feedback = world->BlastFeedback()) feedback->Signal(palm);
}

void VeduvezSolvikAttack::StepMist(float dt) {
  mistAge_ += dt;
  // Homing lasts 0.3 s and turns at most 75 degrees per second, 1.5 degrees in a 0.02 s step. It
  // also pauses within 1 unit of the aim point, where a small offset would swing the wanted angle
  // widely.
  if (mistAge_ < 0.3f && (aimPoint_ - mistPoint_).SqrLength() > 1) {
    const float current = AngleOf(mistDirection_), wanted = AngleOf(aimPoint_ - mistPoint_);
    const float turned = current + Clamp(VeduvezPoseDriver::Delta(current, wanted), -75 * dt, 75 * dt);
    mistDirection_ = AtAngle(turned);
  }
  // The last step is shortened so that the flight ends exactly at the attack range.
  const float s = std::min(mistSpeed * dt, std::max(attackRange_ - mistTravel_, 0.0f));
  const int count = engine::Physics::CircleCast(mistPoint_, MistRadius, mistDirection_, s, CreateAttackFilter(faction_), hits_);
  // A full buffer may have dropped hits, perhaps the nearest one, so the mist ends without
  // striking anything. The wave's casts treat a full buffer the same way.
  if (count >= int(hits_.size())) {
    StopMist(mistPoint_, false);
    return;
  }
  engine::RaycastHit contact;
  // Whatever contact is accepted stops the mist, walls included; Strike then decides whether it
  // does any harm.
  if (NearestContact(count, false, contact)) {
    mistPoint_ += mistDirection_ * std::max(contact.distance, 0.0f);
    Strike(contact, false, mistDirection_);
    StopMist(contact.point, true);
    return;
  }
  mistPoint_ += mistDirection_ * s;
  mistTravel_ += s;
  visuals_->ShowMist(mistPoint_, mistDirection_);
  if (mistTravel_ >= attackRange_ || mistAge_ > mistDuration_) StopMist(mistPoint_, false);
}

void VeduvezSolvikAttack::StopMist(Vec2 point, bool impact) {
  mistActive_ = false;
  visuals_->EndMist(point, mistDirection_, impact);
}

void VeduvezSolvikAttack::BeginWave() {
  // The base rides 0.08 above the ground, the same offset StepWave and FindGround apply to each
  // ground point.
  waveBase_ = CurrentLaunchPoint() + Vec2(0, 0.08f);
  waveAge_ = waveTravel_ = 0;
  waveHeight_ = 1.15f;
  waveActive_ = true;
  EnterPhase(Phase::Wave);
  visuals_->BeginWave(waveBase_, 1.15f, facing_);
  if (VeduvezObjectWorld* world = World())
    if (VeduvezBlastFeedback* feedback = world->BlastFeedback()) feedback->Signal(waveBase_);
}

void VeduvezSolvikAttack::StepWave(float dt) {
  waveAge_ += dt;
  const float remaining = std::max(attackRange_ - waveTravel_, 0.0f);
  // Speed climbs from 45 percent to full over the first 0.22 s, and the step never exceeds the
  // range left.
  const float s = std::min(waveSpeed * dt * (0.45f + 0.55f * Clamp01(waveAge_ / 0.22f)), remaining);
  // The move is cut into pieces of about 0.2 units at most so that ground and obstacles are
  // checked along the way; 0.3 units become two pieces of 0.15. At least one piece keeps the
  // divisions below valid when s is zero.
  const int m = std::max(int(std::ceil(s / 0.2f)), 1);
  // Growth of 12 units per second is shared among the pieces, so the number of pieces doesn't
  // change how fast the wave rises.
  const float h = 12 * dt / m;
  const engine::QueryFilter filter = CreateAttackFilter(faction_);
  for (int step = 0; step < m && waveActive_; ++step) {
    const Vec2 sample = waveBase_ + Vec2(facing_ * s / m, 0);
    engine::RaycastHit ground;
    if (!FindGround(sample, ground)) {
      EndWave(waveBase_ + Vec2(0, 0.4f), false);
      return;
    }
    const float g = ground.point.y + 0.08f;
    const float r = aimPoint_.y - g + 1.1f;
    const float k = 1 - Clamp01(std::fabs(aimPoint_.x - sample.x) / 7);
    // The wave aims for 3.25 until the aim point is within 7 units, then leans towards a height
    // that covers it. With the aim 4 above g and 3.5 away, r is 5.1 and k is 0.5, so the wanted
    // height is 4.175.
    const float wanted = 3.25f + (Clamp(r, 3.4f, 6.8f) - 3.25f) * k;
    const float H = engine::mathf::MoveTowards(waveHeight_, wanted, h);
    const Vec2 v = Vec2(sample.x, g) - waveBase_;
    const float L = v.Length();
    const Vec2 d = L > 0.00001f ? v / L : Vec2();
    // Raised by half the height so that the bottom of the box sits on the wave's base.
    const Vec2 centre = waveBase_ + Vec2(0, H / 2);
    const int count = engine::Physics::BoxCast(centre, {WaveWidth, H}, 0, d, L, filter, hits_);
    if (count >= int(hits_.size())) {
      EndWave(centre, false);
      return;
    }
    engine::RaycastHit contact;
    if (NearestContact(count, true, contact)) {
      waveBase_ += d * std::max(contact.distance, 0.0f);
      // Must be stored before EndWave, which sizes the burst from it: a height of 4 gives 2.6, and
      // low waves get the minimum of 2.2.
      waveHeight_ = H;
      visuals_->ShowWave(waveBase_, H);
      Strike(contact, true, Vec2(facing_, 0.18f).Normalized());
      EndWave(contact.point, true);
      return;
    }
    waveBase_ = Vec2(sample.x, g);
    // Only sideways travel counts, so slopes don't use up range.
    waveTravel_ += std::fabs(v.x);
    waveHeight_ = H;
    visuals_->ShowWave(waveBase_, H);
    if (waveTravel_ >= attackRange_) EndWave(waveBase_ + Vec2(0, 1), false);
  }
  // The loop may already have ended the wave at its range; the flag keeps it from being ended
  // twice.
  if (waveActive_ && waveDuration_ <= waveAge_) EndWave(waveBase_ + Vec2(0, 1), false);
}

void VeduvezSolvikAttack::EndWave(Vec2 point, bool impact) {
  waveActive_ = false;
  visuals_->EndWave(point, impact);
  if (!impact) return;
  if (VeduvezObjectWorld* world = World())
    if (VeduvezBlastFeedback* feedback = world->BlastFeedback())
      feedback->Burst(point, std::max(0.65f * waveHeight_, 2.2f));
}

bool VeduvezSolvikAttack::FindGround(Vec2 sample, engine::RaycastHit& ground) {
  const int count = engine::Physics::Raycast(sample + Vec2(0, 0.32f), {0, -1}, 0.7f, CreateAttackFilter(faction_),
                                             groundHits_);
  if (count >= int(groundHits_.size())) return false;
  bool found = false;
  for (int i = 0; i < count; ++i) {
    const engine::RaycastHit& hit = groundHits_[i];
    if (found && hit.distance >= ground.distance) continue;
    // A zero fraction means the ray began inside the collider, so it tells nothing of a surface
    // below. The normal limit admits slopes up to about 45 degrees.
    if (IgnoreAttackContact(hit.collider, faction_) || hit.fraction <= 0 || hit.normal.y < 0.7f) continue;
    if (PersonPiece(hit.collider)) continue;
    if (std::fabs(hit.point.y + 0.08f - waveBase_.y) > 0.22f) continue;
    ground = hit;
    found = true;
  }
  return found;
}

// Reads the hits left by the latest cast, so call it before hits_ is filled again. Rejected hits
// never set found and so cannot hide a farther valid one.
bool VeduvezSolvikAttack::NearestContact(int count, bool wave, engine::RaycastHit& contact) const {
  bool found = false;
  for (int i = 0; i < count; ++i) {
    const engine::RaycastHit& hit = hits_[i];
    if (found && hit.distance >= contact.distance) continue;
    if (IgnoreAttackContact(hit.collider, faction_)) continue;
    // The floor the wave runs on would otherwise stop it at once. Upward surfaces up to 0.24 above
    // the base are skipped, except when they belong to a person lying there.
    if (wave && hit.normal.y >= 0.7f && hit.point.y <= waveBase_.y + 0.24f && !PersonPiece(hit.collider)) continue;
    contact = hit;
    found = true;
  }
  return found && contact.collider;
}

// Harms the body behind a contact, if there is one and it is neither the owner nor friendly.
// People are hurt by both projectiles; objects and vehicles react only to the wave.
void VeduvezSolvikAttack::Strike(const engine::RaycastHit& hit, bool wave, Vec2 direction) {
  VeduvezPart* part = hit.collider ? hit.collider->GetComponent<VeduvezPart>() : nullptr;
  VeduvezBody* receiver = part ? part->Owner.Get() : nullptr;
  if (!receiver || receiver == OwnerBody() || Rules().Friendly(faction_, receiver)) return;
  const float amount = wave ? waveDamage : mistDamage;
  if (VeduvezVonnelPerson* person = receiver->Person()) {
    VeduvezCharacterVitals* vitals = receiver->Vitals();
    const int index = part->CharacterPartIndex;
    if (person->IsDead() || !vitals || index < 0 || !vitals->IsLinkedToBody(index)) return;
    VeduvezInjurySpec spec(VeduvezInjuryKind::Blunt, amount, hit.point, direction, 1);
    spec.Faction = faction_;
    spec.SpecialAttack = true;
    const VeduvezInjuryOutcome outcome = vitals->Injure(index, spec);
    // An injury that had no effect brings no stagger or push either.
    if (!outcome.Changed || outcome.Absorbed <= 0) return;
    person->ApplyStagger(wave ? 0.85f : 0.35f);
    if (!wave) return;
    const auto parts = receiver->Parts();
    for (const auto& ref : *parts) {
      const VeduvezPart* piece = ref.Get();
      const engine::Collider* collider = piece ? piece->Collider.Get() : nullptr;
      engine::RigidBody* rb = piece ? piece->RigidBody.Get() : nullptr;
      if (!collider || !collider->Enabled() || !rb || !rb->Simulated() || !rb->IsDynamic()) continue;
      if (piece->CharacterPartIndex < 0 || !vitals->IsLinkedToBody(piece->CharacterPartIndex)) continue;
      // Scaling by mass gives each piece the same change of velocity, so the body is thrown as a
      // whole instead of its light pieces flying ahead. Pieces no longer linked to the body are
      // left out.
      rb->AddForce(Vec2(8 * facing_, 2.5f) * rb->Mass(), engine::ForceMode::Impulse);
    }
    return;
  }
  if (!wave) return;
  const float damage = Rules().SpecialAttackDamage(1.5f * amount, faction_);
  if (VeduvezCrate* crate = receiver->Crate()) {
    crate->ReceiveProjectileHit(hit.point, direction, damage);
  } else if (VeduvezItemDurability* item = receiver->ItemDurability()) {
    item->ReceiveProjectileHit(hit.point, direction, damage);
  } else if (VeduvezVehicleHealth* vehicle = receiver->VehicleHealth()) {
    VeduvezHit traced;
    // The short trace starts 0.1 before the contact to find which module and layer was struck; if
    // it finds none, the vehicle takes no damage but can still be pushed below.
    if (vehicle->Trace(hit.point - direction * 0.1f, direction, 0.4f, traced, nullptr, nullptr))
      vehicle->AbsorbShot(traced.VehicleModule, traced.Point, direction, damage, traced.VehicleLayer);
  }
  // Mass counts only up to 4, so heavy bodies barely move: mass 2 gains 6 units per second, mass
  // 40 only 0.6.
  if (engine::RigidBody* rb = hit.collider ? hit.collider->AttachedRigidBody() : nullptr;
      rb && rb->Simulated() && rb->IsDynamic())
    rb->AddForceAtPosition(direction * (6 * std::min(rb->Mass(), 4.0f)), hit.point, engine::ForceMode::Impulse);
}
