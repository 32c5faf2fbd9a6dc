// Hits resolved the moment they are found: a muzzle pressed into something,
// blast fragments, laser beams, flame, water and foam jets, and blast rounds.
#include <algorithm>
#include <cmath>

#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterTuning.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezVonnelPerson.h"
#include "weapons/VeduvezGun.h"
#include "weapons/VeduvezProjectile.h"
#include "weapons/VeduvezSurfaceTable.h"
#include "weapons/VeduvezWeaponEffects.h"
#include "weapons/VeduvezWeaponService.h"
#include "weapons/VeduvezWeaponRows.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;
using S = VeduvezSurfaceKind;
using K = VeduvezRoundKind;
namespace fx = VeduvezWeaponEffects;

namespace {

// Radians per degree. Dividing an atan2 result by it gives degrees, the unit handed to DirectionOf
// and EmitStrip below.
constexpr float kRad = 3.14159265358979f / 180.0f;

// The threshold applies to the squared length, so vectors shorter than about 0.0032 are refused
// along with non-finite ones. Callers test this before Normalized, which has no meaningful answer
// for a vector near zero.
bool UsableDirection(Vec2 d) { return VeduvezInjuryMath::Finite(d) && d.SqrLength() >= 0.00001f; }

}  // namespace

// Kicks the gun's own body backwards at the muzzle, then hands the hit to Strike. An unusable
// direction returns before the recoil, so such a shot moves nothing. A battle-controlled gun keeps
// a fifth of its recoil: 10 becomes 2.
VeduvezHit VeduvezWeaponService::Resolve(VeduvezGun& gun, Vec2 direction, const Hit& hit) {
  if (!UsableDirection(direction)) return hit;
  direction = direction.Normalized();
  const float recoil = gun.Profile.Recoil * (gun.BattleControlled ? 0.2f : 1.0f);
  if (VeduvezBody* owner = gun.Owner.Get())
    ApplyImpulse(VeduvezPart::RigidBodyOf(*owner), -direction * recoil, gun.Muzzle());
  return Strike(gun.Owner.Get(), direction, hit, &gun.Profile, gun.Shooter(), {});
}

// Starts the round with its whole penetration budget. A faction that is not valid is replaced by
// the shooter's, or by that of the ignored body when there is no shooter. A null profile is
// tolerated, because StrikeInstant then hands the hit straight back.
VeduvezHit VeduvezWeaponService::Strike(const VeduvezBody* ignored, Vec2 direction, const Hit& hit,
                                        const VeduvezProjectileProfile* profile, const VeduvezBody* shooter,
                                        VeduvezBattleFaction faction) {
  const float budget = profile ? profile->PenetrationBudget : 0;
  if (!Valid(faction)) faction = FactionOf(shooter ? shooter : ignored);
  return StrikeInstant(ignored, direction, hit, profile, budget, nullptr, shooter, faction);
}

// Sorts the hit into plate, vehicle, bare collider, character part or prop, in that order, and the
// first match ends the work. The returned hit is the one passed in, even when the round carries on
// through a plate and strikes something behind it.
VeduvezHit VeduvezWeaponService::StrikeInstant(const VeduvezBody* ignored, Vec2 direction, const Hit& hit,
                                               const VeduvezProjectileProfile* profile, float budget,
                                               IdSet* crossedPlates, const VeduvezBody* shooter,
                                               VeduvezBattleFaction faction) {
  engine::Collider* collider = hit.Collider.Get();
  if (!profile || !collider || !collider->Enabled() || !UsableDirection(direction)) return hit;
  if (BelongsToShooter(collider, shooter, faction, false)) return hit;
  direction = direction.Normalized();
  const VeduvezProjectileProfile& p = *profile;
  fx::ShowSurfaceImpact(*this, hit, direction, p.RoundDamage);
  engine::RigidBody* struck = collider->AttachedRigidBody();
  const Vec2 point = hit.Point;

  // The plate has to be tested before the part. A hit on gear carries the collider of the plate's
  // carrier, so PieceOf further down would treat it as a hit on the bare carrier.
  if (VeduvezProtectionPlate* plate = hit.Protection.Get()) {
    // Share of the round's punch still left, which scales the dose on the plate. With 6 of 10
    // budget left and 50 damage, the plate resists a dose of 30. The floor of 0.001 avoids
    // dividing by zero for a profile without penetration.
    const float share = engine::mathf::Clamp01(budget / std::max(p.PenetrationBudget, 0.001f));
    const float spent = Neighbours.ResistRound ? Neighbours.ResistRound(*plate, point, p.RoundDamage * share) : 0;
    ApplyImpulse(struck, direction * p.HitImpulse, point);
    fx::ShowProjectileImpact(*this, point, direction, S::Metal, false);
    VeduvezPart* carrier = Neighbours.PlateCarrier ? Neighbours.PlateCarrier(*plate) : nullptr;
    // What the plate spent comes off the budget, and the round goes on only if something remains.
    // Without a ResistRound callback nothing is spent.
    if (budget - spent > 0 && carrier) {
      IdSet own;
      IdSet* crossed = crossedPlates ? crossedPlates : &own;
      // The plate is marked as crossed before the onward query, which starts at the same point and
      // could otherwise meet the same plate again. The set is shared by the nested calls, and its
      // size limits how deep they go.
      if (Neighbours.PlateQueryId) crossed->insert(Neighbours.PlateQueryId(*plate));
      if (static_cast<int>(crossed->size()) < MaxCrossedPlates) {
        const VeduvezBounds b = carrier->WorldBounds();
        // Extents are half sizes, so this is the full diagonal of the carrier plus 0.3, enough to
        // pass out of its bounds from any entry point. Extents of 0.3 by 0.4 give a diagonal of
        // 1.0 and a length of 1.3.
        const float length = Vec2(b.Extents.x * 2, b.Extents.y * 2).Length() + 0.3f;
        Hit next;
        if (QuerySegment(ignored, point, direction, length, crossed, next, nullptr, shooter, faction))
          StrikeInstant(ignored, direction, next, profile, budget - spent, crossed, shooter, faction);
      }
    }
    return hit;
  }
  if (VeduvezVehicleHealth* vehicle = hit.VehicleHealth.Get()) {
    // The vehicle receives the full RoundDamage; the remaining budget does not scale it.
    if (Neighbours.AbsorbShot) Neighbours.AbsorbShot(*vehicle, hit.VehicleModule, point, direction, p.RoundDamage, hit.VehicleLayer);
    ApplyImpulse(struck, direction * p.HitImpulse, point);
    return hit;
  }
  VeduvezPart* piece = PieceOf(collider);
  if (!piece) {
    ApplyImpulse(struck, direction * p.HitImpulse, point);
    fx::ShowProjectileImpact(*this, point, direction, S::Ground, false);
    return hit;
  }
  VeduvezBody* body = piece->Owner.Get();
  // An index below zero marks a part that is no character limb, and such a part falls through to
  // the prop handling. The surface from KindOf sets the resistance for the wound, while the
  // visible effect uses the surface from the character's tuning.
  if (body && body->Vitals() && piece->CharacterPartIndex >= 0) {
    const S surface = VeduvezProjectile::KindOf(*this, hit, piece);
    WoundCharacter(*piece, point, direction, p, budget, surface, faction);
    ApplyImpulse(piece->RigidBody.Get(), direction * p.HitImpulse, point);
    fx::ShowProjectileImpact(*this, point, direction, static_cast<S>(body->Vitals()->Tuning().Surface), false);
    if (VeduvezVonnelPerson* person = body->Person()) {
      // Stagger compares the damage really carried with the round's nominal damage. For 40 damage,
      // a body multiplier of 1.5 and half the budget left, StaggerFor gets 30 and 40.
      const float share = engine::mathf::Clamp01(budget / std::max(p.PenetrationBudget, 0.001f));
      person->ApplyStagger(VeduvezGun::StaggerFor(
          p.RoundDamage * VeduvezProjectileProfile::BodyMultiplier(piece->CharacterPartIndex) * share, p.RoundDamage));
    }
    return hit;
  }
  const Vec2 impulse = direction * p.HitImpulse;
  const bool primary = body && body->Primary() == piece;
  bool nudged = false;
  // NudgeProp is offered the push first, for the primary part of a crate or of an unbroken durable
  // item. The plain impulse below runs only if it declines, so a prop is never pushed twice by one
  // hit.
  if (body && primary && Neighbours.NudgeProp && (body->Crate() || (body->ItemDurability() && !PropBroken(*body))))
    nudged = Neighbours.NudgeProp(*body, impulse, point);
  if (!nudged) ApplyImpulse(piece->RigidBody.Get(), impulse, point);
  S surface = S::Generic;
  if (body && body->ItemDurability()) {
    NotifyReceiver(collider, point, direction, p.RoundDamage);
    PropSurface(*body, surface);
  } else if (body && body->Gun()) {
    body->Gun()->ApplyProjectileHit(p.RoundDamage, point);
    surface = S::Metal;
  } else {
    // The attacking faction is handed over before the damage, so it is already on record for
    // whatever that damage sets off.
    if (body && body->Explosive() && Neighbours.RememberAttack) Neighbours.RememberAttack(*body, faction);
    NotifyReceiver(collider, point, direction, p.RoundDamage);
    surface = body && body->Crate() ? S::Wood : VeduvezWeaponRows::IsKnife(body) ? S::Metal : S::Generic;
  }
  fx::ShowProjectileImpact(*this, point, direction, surface, false);
  return hit;
}

float VeduvezWeaponService::WoundCharacter(VeduvezPart& piece, Vec2 point, Vec2 direction,
                                           const VeduvezProjectileProfile& profile, float budget, S surface,
                                           VeduvezBattleFaction faction) {
  // The chord is the path through the part, and the passage is how much of it the round can
  // afford. With a chord of 0.4, a budget of 3 and a resistance of 10 the passage is 0.3. A
  // surface without resistance lets the round through the whole chord. The method returns the
  // chord, not the passage.
  const float chord = VeduvezProjectile::PartChord(&piece, point, direction);
  const float resistance = VeduvezSurfaceTable::For(surface).Resistance;
  const float passage = resistance > 0 ? std::min(chord, std::max(budget, 0.0f) / resistance) : chord;
  // Fraction of the original budget left, used for both the damage and the strength of the wound.
  // A profile with no penetration budget gives 0, so the puncture damage is 0 as well.
  const float strength =
      profile.PenetrationBudget > 0 ? engine::mathf::Clamp01(budget / profile.PenetrationBudget) : 0.0f;
  VeduvezInjurySpec spec(VeduvezInjuryKind::Puncture,
                         strength * profile.RoundDamage * VeduvezProjectileProfile::BodyMultiplier(piece.CharacterPartIndex),
                         point, direction, strength);
  // The surface dose is the full round damage, not reduced by the spent budget or changed by the
  // body multiplier.
  spec.SurfaceDose = profile.RoundDamage;
  spec.PassageDistance = passage;
  spec.Projectile = true;
  spec.Faction = faction;
  VeduvezBody* body = piece.Owner.Get();
  if (VeduvezCharacterVitals* vitals = body ? body->Vitals() : nullptr) vitals->Injure(piece.CharacterPartIndex, spec);
  return chord;
}

// ---------------------------------------------------------------- special fire

void VeduvezWeaponService::FireSpecial(VeduvezGun& gun, Vec2 direction, const Hit* obstruction) {
  // The holder decides the faction. A gun without a shooter falls back to its own body.
  const VeduvezBody* holder = gun.Shooter();
  const VeduvezBattleFaction faction = FactionOf(holder ? holder : gun.Owner.Get());
  const VeduvezProjectileProfile& p = gun.Profile;
  // A laser is a single trace with one contact. If an obstruction was already found, no trace is
  // made and the beam starts at the breech, since the muzzle may lie inside or beyond the
  // obstacle.
  if (p.Kind == K::Laser) {
    const Hit hit = obstruction ? *obstruction : Trace(gun, direction);
    const Vec2 start = obstruction ? gun.Breech() : gun.Muzzle();
    ShowBeam(start, hit.Point, {0.25f, 0.95f, 1, 1}, 0.09f, 0.11f);
    ApplySpecialContact(gun, hit, direction, faction);
    return;
  }
  if (!IsSprayerRound(p.Kind)) return;
  // Cleared on each sprayer call, so the set removes duplicates among the rays of one call and a
  // target can be struck again by the next.
  sprayContacts_.clear();
  if (obstruction) {
    ShowSpray(gun, gun.Breech(), *obstruction);
    CoolFields(gun, gun.Breech(), obstruction->Point);
    ApplySpecialContact(gun, *obstruction, direction, faction);
    return;
  }
  const Vec2 muzzle = gun.Muzzle();
  const float base = std::atan2(direction.y, direction.x) / kRad;
  for (int i = 0; i < 5; ++i) {
    // Spreads five rays evenly from minus Spread to plus Spread. A Spread of 8 gives -8, -4, 0, 4
    // and 8 degrees around the aim.
    const float offset = engine::mathf::Clamp01(0.25f * i) * 2 * p.Spread - p.Spread;
    const Vec2 ray = VeduvezProjectile::DirectionOf(base + offset);
    Hit hit;
    // The point in hit is used below even when nothing was met, so Segment has to leave the end of
    // the ray there on a miss.
    const bool met = Segment(gun.Owner.Get(), muzzle, ray, p.Range, hit, nullptr, nullptr, holder, faction, gun.IsUtility());
    ShowSpray(gun, muzzle, hit);
    CoolFields(gun, muzzle, hit.Point);
    // The insert succeeds only for a contact not seen in this call. A target wide enough to meet
    // three rays gets one dose, though the spray is drawn for all three.
    if (met && sprayContacts_.insert(ContactIdentity(hit)).second) ApplySpecialContact(gun, hit, ray, faction);
  }
}

// Utility guns put out fires and cool, the others burn or damage. Penetration plays no part here:
// a plate takes the whole dose and its wearer is not reached.
void VeduvezWeaponService::ApplySpecialContact(VeduvezGun& gun, const Hit& hit, Vec2 direction,
                                               VeduvezBattleFaction faction) {
  engine::Collider* collider = hit.Collider.Get();
  if (!collider || !collider->Enabled()) return;
  const Vec2 point = hit.Point;
  VeduvezPart* piece = PieceOf(collider);
  const VeduvezProjectileProfile& p = gun.Profile;
  const bool utility = gun.IsUtility();
  if (!utility) {
    if (p.Kind == K::Laser) fx::ShowEnergyContact(*this, point, direction);
    else fx::ShowMeleeElement(*this, point, true);
    if (VeduvezProtectionPlate* plate = hit.Protection.Get()) {
      if (Neighbours.ResistRound) Neighbours.ResistRound(*plate, point, p.RoundDamage);
      return;
    }
  } else if (hit.Protection.Get()) {
    // Water and foam stop at a plate with no effect and no push.
    return;
  }
  VeduvezBody* body = piece ? piece->Owner.Get() : nullptr;
  if (!piece || !body) return;
  if (utility) {
    // These three tests are independent, so one body can match several of them, unlike the chain
    // for damaging rounds below.
    if ((body->Crate() || body->ItemDurability() || body->Explosive()) && Neighbours.ExtinguishProp)
      Neighbours.ExtinguishProp(*body);
    if (VeduvezCharacterVitals* v = body->Vitals(); v && piece->CharacterPartIndex >= 0)
      v->Extinguish(piece->CharacterPartIndex);
    if (VeduvezGun* other = body->Gun()) other->Cool(p.Kind == K::Foam ? 24.0f : 14.0f);
  } else {
    // Checked for damaging rounds alone, so water and foam also help friends. Returning here skips
    // the impulse too.
    if (Rules().Friendly(faction, body) || IgnoresEliminated(faction, body)) return;
    if (VeduvezVehicleHealth* vehicle = hit.VehicleHealth.Get()) {
      if (Neighbours.AbsorbShot) Neighbours.AbsorbShot(*vehicle, hit.VehicleModule, point, direction, p.RoundDamage, hit.VehicleLayer);
    } else if (VeduvezCharacterVitals* v = body->Vitals(); v && piece->CharacterPartIndex >= 0) {
      VeduvezInjurySpec spec(VeduvezInjuryKind::Burn,
                             p.RoundDamage * VeduvezProjectileProfile::BodyMultiplier(piece->CharacterPartIndex), point,
                             direction, 1);
      spec.Faction = faction;
      v->Injure(piece->CharacterPartIndex, spec);
      v->ApplyMeleeElement(piece->CharacterPartIndex, true, point, faction, 3, false);
    } else if (body->Crate()) {
      if (Neighbours.IgniteProp) Neighbours.IgniteProp(*body, faction);
      if (p.Kind == K::Laser) NotifyReceiver(collider, point, direction, p.RoundDamage);
    } else if (body->Explosive()) {
      if (Neighbours.IgniteProp) Neighbours.IgniteProp(*body, faction);
      if (p.Kind == K::Laser) NotifyReceiver(collider, point, direction, p.RoundDamage);
    } else if (VeduvezGun* other = body->Gun()) {
      other->ApplyProjectileHit(p.RoundDamage, point);
    } else if (body->ItemDurability()) {
      if (Neighbours.IgniteProp) Neighbours.IgniteProp(*body, faction);
      NotifyReceiver(collider, point, direction, p.RoundDamage);
    } else {
      NotifyReceiver(collider, point, direction, p.RoundDamage);
    }
  }
  // Reached by utility rounds as well, so a water jet pushes what it cools.
  ApplyImpulse(piece->RigidBody.Get(), direction * p.HitImpulse, point);
}

void VeduvezWeaponService::ShowBeam(Vec2 from, Vec2 to, engine::Color tint, float width, float life) {
  const Vec2 d = to - from;
  const float length = d.Length();
  if (length < 0.002f) return;
  const Vec2 mid = (from + to) * 0.5f;
  const float angle = std::atan2(d.y, d.x) / kRad;
  // A translucent strip 2.5 times as wide goes out first and the full-strength core follows on the
  // same line. A width of 0.09 gets a glow of 0.225.
  fx::EmitStrip(*this, mid, angle, {length, 2.5f * width}, {tint.r, tint.g, tint.b, 0.38f}, life);
  fx::EmitStrip(*this, mid, angle, {length, width}, tint, life);
}

void VeduvezWeaponService::ShowSpray(VeduvezGun& gun, Vec2 from, const Hit& hit) {
  if ((hit.Point - from).Length() < 0.01f) return;
  fx::ShowSpray(*this, gun, from, hit);
}

void VeduvezWeaponService::CoolFields(VeduvezGun& gun, Vec2 from, Vec2 to) {
  // FireSpecial calls this for flame as well, and this test is what keeps a flame from putting out
  // fires along its path.
  if (!gun.IsUtility() || !Neighbours.ExtinguishAlong) return;
  Neighbours.ExtinguishAlong(from, to, gun.Profile.Kind == K::Water ? 0.18f : 0.45f);
}

void VeduvezWeaponService::DetonateRound(const VeduvezProjectileProfile* profile, Vec2 point, VeduvezBody* source,
                                         VeduvezBattleFaction faction, bool protectCarrier) {
  // A round without a blast radius, or one at a non-finite point, does nothing at all. Past this
  // check the burst and the report play even if no blast callback is set.
  if (!world_.Get() || !profile || profile->BlastRadius <= 0 || !VeduvezInjuryMath::Finite(point)) return;
  if (Neighbours.ApplyRoundBlast)
    Neighbours.ApplyRoundBlast(source, point, profile->BlastRadius, profile->RoundDamage, profile->BlastImpulse, faction,
                               protectCarrier);
  if (profile->Kind == K::Plasma) fx::ShowPlasmaBurst(*this, point, profile->BlastRadius);
  else fx::ShowBlastBurst(*this, point, profile->BlastRadius);
  fx::PlayExplosionReport(*this, point, profile->Kind == K::Plasma);
}

// True means the blow was taken by a plate or a vehicle, also when the matching callback is not
// set. The plate wins if the hit names both.
bool VeduvezWeaponService::BladeOnArmourOrVehicle(const Hit& hit, Vec2 direction, float energy, float scarRadius) {
  if (VeduvezProtectionPlate* plate = hit.Protection.Get()) {
    if (Neighbours.Scar) Neighbours.Scar(*plate, hit.Point, energy, scarRadius);
    return true;
  }
  if (VeduvezVehicleHealth* vehicle = hit.VehicleHealth.Get()) {
    if (Neighbours.AbsorbShot) Neighbours.AbsorbShot(*vehicle, hit.VehicleModule, hit.Point, direction, energy, hit.VehicleLayer);
    return true;
  }
  return false;
}

VeduvezCharacterVitals* VeduvezWeaponService::PresentPersonPiece(const VeduvezPart* piece) {
  const VeduvezBody* b = piece ? piece->Owner.Get() : nullptr;
  VeduvezCharacterVitals* v = b ? b->Vitals() : nullptr;
  const int i = piece ? piece->CharacterPartIndex : -1;
  // The range check comes before IsVanished, which therefore sees only an index below PartCount.
  return v && i >= 0 && i < v->PartCount() && !v->IsVanished(i) ? v : nullptr;
}
