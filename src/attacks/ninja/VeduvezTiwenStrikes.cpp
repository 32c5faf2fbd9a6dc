// How the slam punch meets the world: the sweep of the fist and body through
// the scene, obstacles broken or struck once, the person struck in flight, the
// ground beside the target, and the impact that picks its main victim, injures
// every enemy in reach behind no wall and throws loose objects away.
#include <cmath>
#include <unordered_set>

#include "attacks/ninja/VeduvezTiwenAttack.h"
#include "attacks/ninja/VeduvezTiwenImpactVisuals.h"
#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezHit.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezVonnelPerson.h"
#include "props/VeduvezCrate.h"
#include "props/VeduvezItemDurability.h"
#include "vehicles/damage/VeduvezVehicleHealth.h"

using engine::Vec2;

namespace {
VeduvezPart* PartOf(const engine::Collider* collider) {
  return collider ? collider->GetComponent<VeduvezPart>() : nullptr;
}
VeduvezBody* BodyOf(const engine::Collider* collider) {
  const VeduvezPart* part = PartOf(collider);
  return part ? part->Owner.Get() : nullptr;
}
bool Movable(const engine::RigidBody* rb) { return rb && rb->Simulated() && rb->IsDynamic(); }
}  // namespace

// Returns true when the path is free or everything on it gave way. False means the sweep was
// stopped and BeginSlam or Recover has already been called, so the caller must not go on with the
// old motion.
bool VeduvezTiwenAttack::Sweep(Vec2 delta, Vec2 fist, bool includeBody) {
  float L = delta.Length();
  // A step of almost no length has no usable direction, so the dash direction stands in and the
  // division by zero is avoided.
  const Vec2 u = L > 0.00001f ? delta / L : direction_;
  const engine::QueryFilter filter = CreateAttackFilter(faction_);
  const bool settling = driver_.Support() && age_ < 0.18f;
  Vec2 origin = fist;
  int broken = 0;
  // Each pass finds the nearest contact of fist and body together. Only an obstacle that gave way
  // leads to another pass, over the rest of the path.
  for (int pass = 0; pass < 8; ++pass) {
    const Vec2 motion = u * L;
    bool found = false, byFist = false;
    engine::RaycastHit best;
    const int count = engine::Physics::CircleCast(origin, ContactRadius, u, L, filter, hits_);
    // A full buffer may have left out nearer contacts, so the nearest hit can't be relied on and
    // the dash ends instead.
    if (count >= int(hits_.size())) {
      Recover(true);
      return false;
    }
    for (int i = 0; i < count; ++i) {
      const engine::RaycastHit& hit = hits_[i];
      if (found && hit.distance >= best.distance) continue;
      if (IgnoreAttackContact(hit.collider, faction_)) continue;
      if (IsSupportingContact(hit, origin, ContactRadius, motion, settling)) continue;
      best = hit;
      found = byFist = true;
    }
    if (includeBody && L > 0.00001f) {
      for (int piece = 0; piece < PieceCount(); ++piece) {
        if (!Attached(piece)) continue;
        const engine::Collider* collider = PieceCollider(piece);
        const int n = collider->Cast(u, L, filter, hits_);
        if (n >= int(hits_.size())) {
          Recover(true);
          return false;
        }
        const engine::Rect bounds = collider->Bounds();
        for (int i = 0; i < n; ++i) {
          const engine::RaycastHit& hit = hits_[i];
          // The fist is tested first and equal distances are skipped here, so the fist wins a tie.
          // That matters because only a fist contact can start the slam on a person.
          if (found && hit.distance >= best.distance) continue;
          if (IgnoreAttackContact(hit.collider, faction_)) continue;
          if (IsSupportingContact(hit, bounds.center(), 0.5f * bounds.height, motion, settling)) continue;
          // A piece already touching something may still slide along it or move away; only motion
          // into the surface counts as a contact.
          if (hit.distance <= 0.001f && Vec2::Dot(motion, hit.normal) >= 0) continue;
          best = hit;
          found = true;
          byFist = false;
        }
      }
    }
    if (!found) return true;
    VeduvezBody* body = BodyOf(best.collider);
    if (body && body->Person()) {
      const VeduvezPart* part = PartOf(best.collider);
      VeduvezCharacterVitals* vitals = body->Vitals();
      const int index = part->CharacterPartIndex;
      // Only the fist on a living enemy's still linked part starts the slam. Every other contact
      // with a person, such as a friend, a corpse or a touch by the body, falls through to the
      // block below.
      if (byFist && body != OwnerBody() && vitals && !body->Person()->IsDead() && !Rules().Friendly(faction_, body) &&
          index >= 0 && vitals->IsLinkedToBody(index)) {
        // The three direct fields must be set before BeginSlam, which uses them to choose between
        // a strike in the air and a slam on the ground.
        directBody_.Reset(body);
        directPart_ = index;
        directPoint_ = best.point;
        BeginSlam(best.point);
        return false;
      }
    } else if (StrikeObstacle(best)) {
      if (++broken >= 8) {
        Recover(true);
        return false;
      }
      origin = best.point + u * 0.015f;
      // With 1.0 left and a hit at 0.4, 0.585 remains. The floor at zero covers an obstacle met at
      // the very end of the step.
      L = std::max(0.0f, L - best.distance - 0.015f);
      continue;
    }
    visuals_->Block(best.point, -u);
    Recover(true);
    return false;
  }
  return true;
}

// Returns true when the obstacle no longer stands in the way, which lets Sweep carry on; false
// makes Sweep block the dash. A friendly body is never struck and always blocks.
bool VeduvezTiwenAttack::StrikeObstacle(const engine::RaycastHit& hit) {
  engine::Collider* collider = hit.collider;
  VeduvezBody* body = BodyOf(collider);
  if (body && Rules().Friendly(faction_, body)) return false;
  engine::RigidBody* rb = collider->AttachedRigidBody();
  // The key is the widest identity available, body before rigid body before collider, so an object
  // made of several colliders is still struck once.
  const uint32_t key = body ? body->InstanceId() : (rb ? rb->InstanceId() : collider->InstanceId());
  // Keyed before the strike, so an object is struck once per attack whatever the strike does.
  if (struckObstacles_.insert(key).second) {
    const engine::Ref<engine::Collider> kept(collider);
    const float energy = Rules().SpecialAttackDamage(obstacleDamage, faction_);
    if (VeduvezCrate* crate = body ? body->Crate() : nullptr) {
      crate->ReceiveProjectileHit(hit.point, direction_, energy);
    } else if (VeduvezItemDurability* item = body ? body->ItemDurability() : nullptr) {
      item->ReceiveProjectileHit(hit.point, direction_, energy);
    } else if (VeduvezVehicleHealth* vehicle = body ? body->VehicleHealth() : nullptr) {
      VeduvezHit traced;
      // The trace starts 0.1 before the contact and runs 0.4 along the dash, so it crosses the
      // surface that was hit. The vehicle takes damage only if this trace finds a module.
      if (vehicle->Trace(hit.point - direction_ * 0.1f, direction_, 0.4f, traced, nullptr, nullptr))
        vehicle->AbsorbShot(traced.VehicleModule, traced.Point, direction_, energy, traced.VehicleLayer);
    }
    // The strike may have destroyed the collider, so it is read again through the reference, and
    // its rigid body is fetched afresh, before anything is pushed.
    collider = kept.Get();
    rb = collider ? collider->AttachedRigidBody() : nullptr;
    if (Movable(rb))
      rb->AddForceAtPosition(direction_ * (std::min(rb->Mass(), 6.0f) * 7), hit.point, engine::ForceMode::Impulse);
  }
  // This also runs for an object struck earlier in the attack, so one that survived its strike
  // keeps blocking.
  return !collider || !collider->Enabled() || !collider->Owner().ActiveInHierarchy();
}

bool VeduvezTiwenAttack::FindGround(Vec2 point, engine::RaycastHit& ground) {
  const float height = layout_ ? layout_->Size().y : 2;
  // The ray starts above both the point and the chest, so a point at or slightly below the floor
  // still finds it. With the fallback height of 2 the ray is 2.7 long.
  const Vec2 from(point.x, std::max(point.y, ChestPosition().y) + 0.35f);
  const int count = engine::Physics::Raycast(from, {0, -1}, 1.35f * height, CreateAttackFilter(faction_), groundHits_);
  if (count >= int(groundHits_.size())) return false;
  bool found = false;
  for (int i = 0; i < count; ++i) {
    const engine::RaycastHit& hit = groundHits_[i];
    if (found && hit.distance >= ground.distance) continue;
    // A fraction of zero means the ray began inside the collider, which says nothing about a
    // surface below. The normal limit of 0.68 accepts slopes up to about 47 degrees.
    if (IgnoreAttackContact(hit.collider, faction_) || hit.fraction <= 0 || hit.normal.y < 0.68f) continue;
    if (const VeduvezBody* body = BodyOf(hit.collider); body && body->Person()) continue;
    ground = hit;
    found = true;
  }
  return found;
}

void VeduvezTiwenAttack::SetImpactSupport(engine::Collider* support, Vec2 supportPoint) {
  driver_.SetSupport(support, supportPoint);
}

// Turns a contact or target point into a slam on the ground. Without a person struck, missing
// ground just ends the attack; with one, the damage is dealt at once in the air.
void VeduvezTiwenAttack::BeginSlam(Vec2 point) {
  if (phase_ != Phase::Rising && phase_ != Phase::Dashing) return;
  engine::RaycastHit ground;
  const bool grounded = FindGround(point, ground);
  if (VeduvezBody* direct = directBody_.Get()) {
    VeduvezVonnelPerson::Support support;
    // The slam needs ground under the contact, a support for Person() and ground within
    // shockRadius of the contact; otherwise the shock at the ground might not reach the person
    // struck.
    if (!grounded || !Person()->TryFindSupport(support) || (ground.point - directPoint_).Length() > shockRadius) {
      // The strike lands in the air. The contact is built first: Recover forgets the person struck.
      const ImpactContact contact{engine::Ref<VeduvezBody>(direct), directPart_, directPoint_, 0};
      slamPoint_ = directPoint_;
      Recover(true);
      ApplyPersonDamage(contact, true);
      visuals_->Impact(directPoint_, facing_, 1.15f);
      return;
    }
  } else if (!grounded) {
    Recover(false);
    return;
  }
  // The slam point sits slightly above the surface. Distances to victims and the wall test in
  // ClearImpactPath are measured from here.
  slamPoint_ = ground.point + Vec2(0, 0.055f);
  SetImpactSupport(ground.collider, ground.point);
  EnterPhase(Phase::Slamming);
  previousFistValid_ = false;
  visuals_->PrepareImpact(slamPoint_, facing_);
}

bool VeduvezTiwenAttack::UsableImpactPart(const VeduvezBody* body, const VeduvezPart* part) const {
  if (!body || body == OwnerBody() || !part) return false;
  const VeduvezVonnelPerson* person = body->Person();
  if (!person || !person->IsActiveAndEnabled() || person->IsDead() || Rules().Friendly(faction_, body)) return false;
  const VeduvezCharacterVitals* vitals = body->Vitals();
  const engine::Collider* collider = part->Collider.Get();
  const engine::RigidBody* rb = part->RigidBody.Get();
  return vitals && part->CharacterPartIndex >= 0 && collider && collider->Enabled() && rb && rb->Simulated() &&
         vitals->IsLinkedToBody(part->CharacterPartIndex);
}

bool VeduvezTiwenAttack::ClearImpactPath(Vec2 point, const VeduvezBody* victim) {
  // Starting a little higher keeps the ray from running along the floor the fist struck.
  const Vec2 origin = slamPoint_ + Vec2(0, 0.12f);
  const Vec2 d = point - origin;
  const float length = d.Length();
  // Below a distance of about 0.03 nothing can sensibly stand between, and dividing by the length
  // would be unreliable.
  if (length <= std::sqrt(0.001f)) return true;
  const int count = engine::Physics::Raycast(origin, d / length, length, CreateAttackFilter(faction_), groundHits_);
  for (int i = 0; i < count; ++i) {
    const engine::RaycastHit& hit = groundHits_[i];
    if (IgnoreAttackContact(hit.collider, faction_) || hit.fraction <= 0) continue;
    if (BodyOf(hit.collider) == victim) continue;
    // Floor-like surfaces no more than 0.2 above the slam point don't shield anyone, so small
    // steps and uneven ground let the shock through. Anything else in between does, including
    // another person's body.
    if (hit.normal.y >= 0.68f && hit.point.y <= slamPoint_.y + 0.2f) continue;
    return false;
  }
  return true;
}

// Gathers the nearest reachable part of each enemy, picks one main victim, then deals damage and
// finally pushes loose objects from the same overlap results.
void VeduvezTiwenAttack::ResolveImpact() {
  impactDone_ = true;
  impactContacts_.clear();
  const Vec2 center = slamPoint_ + Vec2(0, 0.65f);
  const int count = engine::Physics::OverlapCircle(center, shockRadius, CreateAttackFilter(faction_), overlaps_);
  for (int i = 0; i < count; ++i) {
    const VeduvezPart* part = PartOf(overlaps_[i]);
    const VeduvezBody* body = part ? part->Owner.Get() : nullptr;
    if (!UsableImpactPart(body, part)) continue;
    const Vec2 p = part->ClosestPoint(center);
    const float dist = (p - slamPoint_).Length();
    // The overlap is centred 0.65 above the slam point but the distance is measured from the slam
    // point itself, so parts high in the circle can still be too far away.
    if (dist > shockRadius + 0.35f || !ClearImpactPath(p, body)) continue;
    auto found = impactContacts_.find(body->InstanceId());
    // One contact is kept for each body, the nearest part, so a person touched at several parts is
    // injured once. On equal distances the earlier one stays.
    if (found != impactContacts_.end() && !(dist < found->second.Distance)) continue;
    impactContacts_[body->InstanceId()] =
        ImpactContact{engine::Ref<VeduvezBody>(const_cast<VeduvezBody*>(body)), part->CharacterPartIndex, p, dist};
  }
  const ImpactContact* main = nullptr;
  // The main victim is the person the fist struck, if the shock reached them; else the chosen
  // target within primaryRadius plus 0.6; else the nearest enemy within primaryRadius.
  if (const VeduvezBody* direct = directBody_.Get()) {
    auto it = impactContacts_.find(direct->InstanceId());
    if (it != impactContacts_.end()) {
      const VeduvezCharacterVitals* vitals = direct->Vitals();
      if (directPart_ >= 0 && vitals && directPart_ < vitals->PartCount() && vitals->IsLinkedToBody(directPart_)) {
        // The injury goes to the part the fist really hit rather than the part nearest the slam,
        // provided it is still linked to the body.
        it->second.PartIndex = directPart_;
        it->second.Point = directPoint_;
      }
      main = &it->second;
    }
  }
  if (!main)
    if (const VeduvezBody* target = target_.Get()) {
      auto it = impactContacts_.find(target->InstanceId());
      if (it != impactContacts_.end() && it->second.Distance <= primaryRadius + 0.6f) main = &it->second;
    }
  if (!main) {
    for (const auto& [id, contact] : impactContacts_) {
      if (contact.Distance > primaryRadius) continue;
      const VeduvezBody* a = contact.Body.Get();
      const VeduvezBody* b = main ? main->Body.Get() : nullptr;
      // On equal distances the body that entered the map later.
      if (!main || contact.Distance < main->Distance ||
          (contact.Distance == main->Distance && a && b && a->DrawOrder > b->DrawOrder))
        main = &contact;
    }
  }
  // main points into impactContacts_ and the loop below tells it apart by address, so the map must
  // not change from the choice until the loop ends.
  if (main) ApplyPersonDamage(*main, true);
  for (const auto& [id, contact] : impactContacts_)
    if (&contact != main) ApplyPersonDamage(contact, false);
  PushImpactProps(center, count);
  visuals_->Impact(slamPoint_, facing_, main ? 1.15f : 0.9f);
}

void VeduvezTiwenAttack::ApplyPersonDamage(const ImpactContact& contact, bool primary) {
  VeduvezBody* body = contact.Body.Get();
  VeduvezCharacterVitals* vitals = body ? body->Vitals() : nullptr;
  VeduvezVonnelPerson* person = body ? body->Person() : nullptr;
  if (!vitals || !person || person->IsDead()) return;
  float side = facing_;
  if (!primary) {
    const engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*body);
    // Secondary victims are thrown away from the slam point. Within 0.1 of it the side would be
    // arbitrary, so they go the way the fighter faces, as the main victim does.
    const float dx = (rb ? rb->Position().x : contact.Point.x) - slamPoint_.x;
    if (std::fabs(dx) >= 0.1f) side = dx > 0 ? 1.0f : -1.0f;
  }
  const Vec2 push = primary ? Vec2(9, 4) : Vec2(4.5f, 2.2f);
  const Vec2 direction = Vec2(side * push.x, push.y).Normalized();
  VeduvezInjurySpec spec(VeduvezInjuryKind::Blunt, primary ? mainDamage : splashDamage, contact.Point, direction, 1);
  spec.Faction = faction_;
  spec.SpecialAttack = true;
  const VeduvezInjuryOutcome outcome = vitals->Injure(contact.PartIndex, spec);
  // An injury that changed nothing or absorbed nothing brings no stagger or push. The body and
  // vitals are compared again because Injure may have removed or replaced them.
  if (!outcome.Changed || outcome.Absorbed <= 0 || contact.Body.Get() != body || body->Vitals() != vitals) return;
  person->ApplyStagger(primary ? 0.8f : 0.32f);
  for (const auto& ref : *body->Parts()) {
    const VeduvezPart* piece = ref.Get();
    const engine::Collider* collider = piece ? piece->Collider.Get() : nullptr;
    engine::RigidBody* rb = piece ? piece->RigidBody.Get() : nullptr;
    if (!collider || !collider->Enabled() || !Movable(rb) || piece->CharacterPartIndex < 0) continue;
    if (!vitals->IsLinkedToBody(piece->CharacterPartIndex)) continue;
    // Multiplying by the mass gives every linked piece the same change of velocity, (9, 4) for a
    // main victim facing right, so the body is thrown as a whole instead of being pulled apart.
    rb->AddForce(Vec2(side * push.x, push.y) * rb->Mass(), engine::ForceMode::Impulse);
  }
}

void VeduvezTiwenAttack::PushImpactProps(Vec2 center, int count) {
  std::unordered_set<uint32_t> pushed;
  for (int i = 0; i < count; ++i) {
    engine::Collider* collider = overlaps_[i];
    if (IgnoreAttackContact(collider, faction_)) continue;
    const VeduvezBody* body = BodyOf(collider);
    if (body && (body->Person() || Rules().Friendly(faction_, body))) continue;
    engine::RigidBody* rb = collider->AttachedRigidBody();
    if (!Movable(rb)) continue;
    // Several overlapping colliders can belong to one object; only the first one pushes it. People
    // were left out above, since ApplyPersonDamage throws them.
    if (!pushed.insert(body ? body->InstanceId() : rb->InstanceId()).second) continue;
    Vec2 n = rb->WorldCenterOfMass() - center;
    n = n.SqrLength() > 0 ? n.Normalized() : Vec2(0, 1);
    // Props are always lifted a little: one level with the centre on the right goes from (1, 0) to
    // (1, 0.35), about (0.94, 0.33) after normalizing. One exactly at the centre goes straight up.
    n.y = std::max(n.y, 0.35f);
    n = n.Normalized();
    // Mass counts only up to 4, so mass 2 gets an impulse of 5.6 and mass 8 gets 11.2, half the
    // speed change.
    rb->AddForceAtPosition(n * (std::min(rb->Mass(), 4.0f) * 2.8f), collider->ClosestPoint(center),
                           engine::ForceMode::Impulse);
  }
  // The overlap results are used up here, so clearing them leaves no pointers to colliders that
  // may be destroyed later. Anything else that needs them must run before this call.
  ArrayClearOverlaps();
}

void VeduvezTiwenAttack::ArrayClearOverlaps() { overlaps_.fill(nullptr); }
