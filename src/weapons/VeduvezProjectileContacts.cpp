// What a flying round meets during one step: blasts, ricochets, armour plates,
// people, vehicles, items, guns and plain objects, each spending budget by the
// material and the length of the path inside the piece.
#include <algorithm>
#include <cmath>

#include "body/VeduvezCharacterTuning.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezVonnelPerson.h"
#include "weapons/VeduvezGun.h"
#include "weapons/VeduvezProjectile.h"
#include "weapons/VeduvezSurfaceTable.h"
#include "weapons/VeduvezWeaponEffects.h"
#include "weapons/VeduvezWeaponService.h"
#include "weapons/VeduvezWeaponRows.h"

using engine::Vec2;
using S = VeduvezSurfaceKind;
namespace fx = VeduvezWeaponEffects;

namespace {

constexpr float kDeg = 180.0f / 3.14159265358979f;

// A piece without a living owner is never primary, so a true result also proves that the owner
// exists.
bool IsPrimary(const VeduvezPart& piece) {
  const VeduvezBody* b = piece.Owner.Get();
  return b && b->Primary() == &piece;
}

}  // namespace

void VeduvezProjectile::Push(engine::RigidBody* body, Vec2 impulse, Vec2 point) {
  VeduvezWeaponService::ApplyImpulse(body, impulse, point);
}

// A blast round breaks through vehicle glass, module 5, and explodes on what it meets next.
bool VeduvezProjectile::PassesGlassBeforeBlast(const VeduvezHit& hit) const {
  return profile_.BlastRadius > 0 && hit.VehicleHealth.Get() && hit.VehicleModule == 5;
}

// Repeats query, strike and charge until the distance, the budget or the contact limit runs out.
// Each pass starts from the last hit point, and a strike returns the path length inside the piece,
// which is multiplied by the resistance of the surface.
void VeduvezProjectile::Step(float s) {
  VeduvezWeaponService* service = shooting_.Get();
  // Fixed for the whole call, so a deflection of angle_ after a pierced piece takes effect from
  // the next call.
  const Vec2 heading = DirectionOf(angle_);
  Vec2 p = Position();
  int contacts = 0;
  while (s > 0.00001f && alive_) {
    if (!service) {
      Move(p, heading, s);
      return;
    }
    VeduvezHit hit;
    // The search resumes exactly at the last hit, so the visited sets must reach the query or the
    // same piece would be found again.
    const bool found = service->QuerySegment(ignored_.Get(), p, heading, s, &visited_, hit, &visitedModules_,
                                             shooter_.Get(), faction_);
    engine::Collider* collider = hit.Collider.Get();
    if (!found || !collider || !collider->Enabled()) {
      Move(p, heading, s);
      return;
    }
    const Vec2 q = hit.Point;
    // Limited to s, because a hit point slightly beyond the segment must not make the remaining
    // distance negative.
    const float used = std::min(s, (q - p).Length());
    Trail(p, q);
    Place(q);
    VeduvezPart* piece = VeduvezWeaponService::PieceOf(collider);
    const S surface = KindOf(*service, hit, piece);
    if (profile_.BlastRadius > 0 && !PassesGlassBeforeBlast(hit)) {
      // Pulled back a little so that the blast starts in front of the surface and not inside it.
      Detonate(q - heading * 0.035f);
      return;
    }
    fx::ShowSurfaceImpact(*service, hit, heading, profile_.RoundDamage);
    // A glancing round has a new angle_ and a new place, so heading and p no longer hold and the
    // step ends here.
    if (TryRicochet(hit, heading, q, surface)) return;
    if (VeduvezProtectionPlate* plate = hit.Protection.Get()) {
      if (service->Neighbours.PlateQueryId) visited_.insert(service->Neighbours.PlateQueryId(*plate));
      // The plate faces damage in proportion to the budget left: 30 of 40 with a round damage of
      // 20 makes 15. What the plate reports as spent comes off the budget; without the hook it
      // costs nothing.
      const float share = engine::mathf::Clamp01(budget_ / std::max(profile_.PenetrationBudget, 0.001f));
      const float spent =
          service->Neighbours.ResistRound ? service->Neighbours.ResistRound(*plate, q, share * profile_.RoundDamage) : 0;
      budget_ -= spent;
      Push(collider->AttachedRigidBody(), heading * profile_.HitImpulse, q);
      fx::ShowProjectileImpact(*service, q, heading, S::Metal, false);
      if (budget_ <= 0) {
        Despawn();
        return;
      }
    } else {
      const Routing r = Classify(*service, hit, piece);
      // StrikePlain sends this notice itself, so sending it here too would count one contact
      // twice.
      if (r != Routing::Plain) VeduvezWeaponService::NotifyReceiver(collider, q, heading, profile_.RoundDamage);
      // World geometry stops the round whatever its budget.
      if (r == Routing::Static) {
        StrikeStatic(heading, q);
        return;
      }
      engine::Color tint{1, 1, 1, 1};
      if (piece && piece->Renderer.Get()) tint = piece->Renderer.Get()->GetColor();
      float c = 0;
      switch (r) {
        case Routing::Character: c = StrikeCharacter(*piece, heading, q, surface); break;
        case Routing::Vehicle: c = StrikeVehicle(hit, heading, q); break;
        case Routing::Item: c = StrikeItem(*piece, heading, q, tint); break;
        case Routing::GunBody: c = StrikeGunBody(*piece, heading, q); break;
        default: c = StrikePlain(*piece, heading, q, tint); break;
      }
      const VeduvezBody* body = piece ? piece->Owner.Get() : nullptr;
      // The primary piece of a crate costs only 0.38 of the normal price. For a path of 0.5 and a
      // resistance of 10 that is 1.9 instead of 5.
      const float f = (body && body->Crate() && IsPrimary(*piece)) ? 0.38f : 1.0f;
      budget_ -= f * c * VeduvezSurfaceTable::For(surface).Resistance;
      // A terminal surface ends the flight even with budget left. A blast round in vehicle glass
      // is exempt from both conditions, so that it can still explode further on.
      if ((budget_ <= 0 || VeduvezSurfaceTable::For(surface).Terminal) && !PassesGlassBeforeBlast(hit)) {
        Despawn();
        return;
      }
      // Shows the exit on the far side, except for paths too short to tell the two ends apart.
      if (c > 0.04f) fx::ShowProjectileImpact(*service, q + heading * c, heading, surface, false, true, tint);
      if (surface == S::Glass || r == Routing::Character) angle_ += engine::Random::Range(-2.5f, 2.5f);
    }
    s -= used;
    p = q;
    // Bounds the work of one step when many pieces overlap.
    if (++contacts >= MaxContactsPerStep) break;
  }
  if (!alive_) return;
  // FixedUpdate or StepCurve has already charged the full distance, so the unflown rest is
  // returned to the range.
  remaining_ += std::max(s, 0.0f);
  Owner().SetRotation(angle_);
}

// The chance falls evenly from RicochetChance at a grazing angle of 0 to nothing at RicochetAngle.
// For unit vectors a dot of -0.5 gives an acos of 120 degrees and so a grazing angle of 30.
float VeduvezProjectile::RicochetProbability(Vec2 d, Vec2 n) {
  const float dot = Vec2::Dot(d, n);
  // Drops headings that leave the surface or run nearly along it, under about 11.5 degrees for
  // unit vectors.
  if (dot > -0.2f) return 0;
  const float lengths = d.Length() * n.Length();
  if (lengths < 1e-15f) return 0;
  const float g = std::acos(std::clamp(dot / lengths, -1.0f, 1.0f)) * kDeg - 90;
  // Written as a negation so that a NaN angle is rejected too.
  if (!(g >= 0 && g < VeduvezSurfaceTable::RicochetAngle)) return 0;
  return VeduvezSurfaceTable::RicochetChance * (1 - g / VeduvezSurfaceTable::RicochetAngle);
}

bool VeduvezProjectile::TryRicochet(const VeduvezHit& hit, Vec2 d, Vec2 q, S surface) {
  if (!VeduvezSurfaceTable::For(surface).Ricochets) return false;
  const Vec2 n = hit.Normal;
  const float chance = RicochetProbability(d, n);
  if (!(chance > 0) || engine::Random::Value() > chance) return false;
  // Mirrors the heading about the normal: (0.8, -0.6) on a floor with normal (0, 1) becomes (0.8,
  // 0.6).
  const Vec2 reflected = (d - n * (2 * Vec2::Dot(d, n))).Normalized();
  angle_ = std::atan2(reflected.y, reflected.x) * kDeg + engine::Random::Range(-3.0f, 3.0f);
  budget_ *= 1 - VeduvezSurfaceTable::RicochetBudgetShare;
  // On its new course the round may meet earlier pieces again, so they must count as new.
  visited_.clear();
  visitedModules_.clear();
  if (VeduvezWeaponService* service = shooting_.Get()) {
    fx::ShowProjectileImpact(*service, q, d, surface, true);
    if (VeduvezProtectionPlate* plate = hit.Protection.Get(); plate && service->Neighbours.Scar)
      service->Neighbours.Scar(*plate, q, 0.26f * profile_.RoundDamage, 4.2f);
  }
  if (engine::Collider* c = hit.Collider.Get()) Push(c->AttachedRigidBody(), d * (profile_.HitImpulse * 0.3f), q);
  // The surface just hit is no longer marked as visited, so the round is moved off it before the
  // next query.
  Place(q + DirectionOf(angle_) * 0.05f);
  return true;
}

void VeduvezProjectile::StrikeStatic(Vec2 heading, Vec2 point) {
  if (VeduvezWeaponService* service = shooting_.Get())
    fx::ShowProjectileImpact(*service, point, heading, S::Ground, false);
  Despawn();
}

float VeduvezProjectile::StrikeCharacter(VeduvezPart& piece, Vec2 heading, Vec2 point, S surface) {
  visited_.insert(piece.InstanceId());
  // Step charges the budget only after this method returns, so this is still the strength on
  // arrival.
  const float budget = budget_;
  // Deals the wound and also returns the path length that Step charges for.
  const float chord = VeduvezWeaponService::WoundCharacter(piece, point, heading, profile_, budget, surface, faction_);
  Push(piece.RigidBody.Get(), heading * profile_.HitImpulse, point);
  VeduvezWeaponService* service = shooting_.Get();
  if (service) fx::ShowProjectileImpact(*service, point, heading, surface, false);
  // Drives only stagger and splat. With a multiplier of 1, a damage of 40 at half budget gives 20
  // and a splat; at 0.4 of the budget it gives 16 and none.
  const float amount = VeduvezProjectileProfile::BodyMultiplier(piece.CharacterPartIndex) * profile_.RoundDamage *
                       engine::mathf::Clamp01(budget / std::max(profile_.PenetrationBudget, 0.001f));
  VeduvezBody* body = piece.Owner.Get();
  if (VeduvezVonnelPerson* person = body ? body->Person() : nullptr)
    person->ApplyStagger(VeduvezGun::StaggerFor(amount, profile_.RoundDamage));
  if (amount >= SplatDamage && service && body && body->Vitals())
    fx::ShowSplat(*service, point, -heading, body->Vitals()->Tuning().JuiceColor, body);
  return chord;
}

float VeduvezProjectile::StrikeVehicle(const VeduvezHit& hit, Vec2 heading, Vec2 point) {
  VeduvezWeaponService* service = shooting_.Get();
  if (service) visitedModules_.insert(service->VehicleKeyOf(hit));
  // A blast round gets here only through glass and keeps its full share. Others weaken with their
  // budget, and a profile without any budget deals nothing.
  float share = 1;
  if (profile_.BlastRadius <= 0)
    share = profile_.PenetrationBudget > 0 ? engine::mathf::Clamp01(budget_ / profile_.PenetrationBudget) : 0;
  if (service && service->Neighbours.AbsorbShot && hit.VehicleHealth.Get())
    service->Neighbours.AbsorbShot(*hit.VehicleHealth.Get(), hit.VehicleModule, point, heading,
                                   profile_.RoundDamage * share, hit.VehicleLayer);
  engine::Collider* c = hit.Collider.Get();
  if (c) Push(c->AttachedRigidBody(), heading * profile_.HitImpulse, point);
  // Marks the collider as well as the module key recorded above, because the query receives both
  // sets.
  visited_.insert(VeduvezWeaponService::ContactIdentity(c));
  VeduvezPart* piece = VeduvezWeaponService::PieceOf(c);
  // Glass uses the chord of the window instead of the collider's, with a minimum of 0.05 so that
  // passing it always has some length to charge.
  if (hit.VehicleModule == 5) {
    if (!piece) return 0.12f;
    const float w = service && service->Neighbours.WindowChord ? service->Neighbours.WindowChord(*piece, point, heading) : 0;
    return std::max(w, 0.05f);
  }
  return PartChord(piece, point, heading);
}

float VeduvezProjectile::StrikeItem(VeduvezPart& piece, Vec2 heading, Vec2 point, engine::Color tint) {
  visited_.insert(piece.InstanceId());
  VeduvezWeaponService* service = shooting_.Get();
  VeduvezBody* body = piece.Owner.Get();
  const bool broken = service && body && service->PropBroken(*body);
  // The prop hook gets the impulse first, and the direct push runs only when it was not taken, so
  // the item is never pushed by both. IsPrimary must stay ahead of the hook, since it guarantees
  // that body is not null.
  if (!IsPrimary(piece) || broken || !service || !service->Neighbours.NudgeProp ||
      !service->Neighbours.NudgeProp(*body, heading * profile_.HitImpulse, point))
    Push(piece.RigidBody.Get(), heading * profile_.HitImpulse, point);
  const float chord = PartChord(&piece, point, heading);
  // The durability already heard of this contact through the receiver call of the
  // contact loop: one contact damages an item once.
  S kind = S::Generic;
  // The result is ignored because kind already holds Generic for a prop without a surface of its
  // own.
  if (service && body) service->PropSurface(*body, kind);
  if (service) fx::ShowProjectileImpact(*service, point, heading, kind, false, false, tint);
  return chord;
}

float VeduvezProjectile::StrikeGunBody(VeduvezPart& piece, Vec2 heading, Vec2 point) {
  visited_.insert(piece.InstanceId());
  Push(piece.RigidBody.Get(), heading * profile_.HitImpulse, point);
  if (VeduvezBody* body = piece.Owner.Get())
    if (VeduvezGun* gun = body->Gun()) gun->ApplyProjectileHit(profile_.RoundDamage, point);
  if (VeduvezWeaponService* service = shooting_.Get()) fx::ShowProjectileImpact(*service, point, heading, S::Metal, false);
  // A gun has a fixed path length, whatever its shape or the angle of the hit.
  return 0.35f;
}

float VeduvezProjectile::StrikePlain(VeduvezPart& piece, Vec2 heading, Vec2 point, engine::Color tint) {
  visited_.insert(piece.InstanceId());
  VeduvezWeaponService* service = shooting_.Get();
  VeduvezBody* body = piece.Owner.Get();
  const bool crate = body && body->Crate();
  // Only a crate is measured; other plain pieces count as 0.5 thick, and knives as 0.3 at the
  // return below.
  const float chord = crate ? PartChord(&piece, point, heading) : 0.5f;
  const bool nudged = crate && IsPrimary(piece) && service && service->Neighbours.NudgeProp &&
                      service->Neighbours.NudgeProp(*body, heading * profile_.HitImpulse, point);
  if (!nudged) Push(piece.RigidBody.Get(), heading * profile_.HitImpulse, point);
  // The attacking faction is put on record before the receiver hears of the hit.
  if (body && body->Explosive() && service && service->Neighbours.RememberAttack)
    service->Neighbours.RememberAttack(*body, faction_);
  VeduvezWeaponService::NotifyReceiver(piece.Collider.Get(), point, heading, profile_.RoundDamage);
  // Checked after the notice, which may have broken the crate. Marking all its parts keeps this
  // round from striking the pieces one by one.
  if (crate && IsPrimary(piece) && service && service->PropBroken(*body))
    for (const auto& ref : *body->Parts())
      if (VeduvezPart* p = ref.Get()) visited_.insert(p->InstanceId());
  const S kind = crate ? S::Wood : VeduvezWeaponRows::IsKnife(body) ? S::Metal : S::Generic;
  if (service) fx::ShowProjectileImpact(*service, point, heading, kind, false, false, tint);
  return VeduvezWeaponRows::IsKnife(body) ? 0.3f : chord;
}
