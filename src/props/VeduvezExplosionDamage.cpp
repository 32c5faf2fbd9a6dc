/*
 * Measures a blast against every piece round its centre and then turns those measurements into
 * injuries, pushes, fires and primed fuses. The round, charge and explosive entries differ in the
 * Blast they fill in, and Distribute does the work for all three. Its first pass stores distance
 * falloff, shaping and line of sight per piece, its second pass hands each stored contact to the
 * owner's own component, and vehicle pressure and spall rays follow. ApplyFragments stands apart:
 * it traces and strikes directly, without falloff. Nothing is remembered between calls, and
 * without a weapon service on the world's object neither path does anything.
 */
#include "props/VeduvezExplosionDamage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjuryFormulas.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezRoundKind.h"
#include "effects/VeduvezShooting.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezProtectiveGear.h"
#include "person/VeduvezVonnelPerson.h"
#include "props/VeduvezCharge.h"
#include "props/VeduvezCrate.h"
#include "props/VeduvezExplosive.h"
#include "props/VeduvezItemDurability.h"
#include "props/VeduvezPropHooks.h"
#include "weapons/VeduvezGun.h"
#include "weapons/VeduvezProjectileProfile.h"
#include "weapons/VeduvezWeaponService.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;

namespace {

const std::array<Vec2, 7>& Samples() {
  static const std::array<Vec2, 7> samples = {Vec2{0, 0},     Vec2{-0.35f, 0}, Vec2{0.35f, 0},    Vec2{0, -0.35f},
                                              Vec2{0, 0.35f}, Vec2{-0.25f, 0.25f}, Vec2{0.25f, -0.25f}};
  return samples;
}

// One measured piece, kept between the two passes. Reach is distance falloff times the shaping of
// the blast, and Visibility is the exposed share. The piece is held by reference because applying
// an earlier contact may remove it.
struct WaveContact {
  engine::Ref<VeduvezPart> Part;
  Vec2 Point, Direction;
  float Reach = 0, Visibility = 0;
};

VeduvezWeaponService* ServiceOf(VeduvezObjectWorld* world) {
  return world ? world->Owner().GetComponent<VeduvezWeaponService>() : nullptr;
}

// Fixed or unsimulated bodies take no push, though their owner can still be damaged.
bool MovingBody(const engine::RigidBody* rb) { return rb && rb->Simulated() && rb->IsDynamic(); }

bool UsablePiece(const VeduvezPart* part) {
  if (!part || !part->OwnerPtr() || !part->OwnerPtr()->ActiveInHierarchy()) return false;
  const engine::Collider* c = part->Collider.Get();
  return c && c->Enabled();
}

// Gives the push its direction; distance is measured from the closest point instead, so a wide
// piece is reached at its near edge.
Vec2 BoundsCentre(const VeduvezPart& part) { return part.WorldBounds().Center.xy(); }

}  // namespace

float VeduvezExplosionDamage::DirectionShare(Vec2 center, Vec2 point, Vec2 direction) {
  const Vec2 to = point - center;
  if (direction.SqrLength() < 0.001f || to.SqrLength() < 0.001f) return 1;
  const float c = Vec2::Dot(to.Normalized(), direction.Normalized());
  return 0.08f + 0.92f * std::clamp((c - 0.65f) / 0.29f, 0.0f, 1.0f);
}

// Traces from the centre to each sample and counts those that arrive, so five clear samples out of
// seven give about 0.71. A null world or piece, or no weapon service, counts as fully hidden.
float VeduvezExplosionDamage::Exposure(VeduvezObjectWorld* world, VeduvezBody* source, VeduvezPart* part, Vec2 center) {
  VeduvezWeaponService* service = ServiceOf(world);
  if (!world || !part || !service) return 0;
  const VeduvezBounds bounds = part->WorldBounds();
  const Vec2 c = bounds.Center.xy(), size = bounds.Extents.xy() * 2;
  const VeduvezBody* own = part->Owner.Get();
  int visible = 0;
  for (const Vec2& s : Samples()) {
    const Vec2 probe(c.x + size.x * s.x, c.y + size.y * s.y);
    // A sample of the bounding box can lie outside a rotated or irregular piece, so it is moved to
    // the closest point on the piece before tracing.
    const Vec2 q = part->ClosestPoint(probe);
    const Vec2 d = q - center;
    // The centre touches or lies inside the piece here; counting it as visible also avoids
    // dividing by a zero length.
    if (d.SqrLength() < 1e-6f) {
      ++visible;
      continue;
    }
    const float length = d.Length();
    const VeduvezHit hit = service->TraceFrom(center, d / length, length, source, {});
    const engine::Collider* collider = hit.Collider.Get();
    if (!collider) {
      ++visible;
      continue;
    }
    const VeduvezPart* met = VeduvezWeaponService::PieceOf(collider);
    // Pieces of the same body do not shade each other, so an arm in front of a torso leaves the
    // torso's exposure whole.
    if (met && met->Owner.Get() == own) ++visible;
  }
  return static_cast<float>(visible) / 7.0f;
}

// Takes the side from the caller instead of looking it up from the source, and leaves PropShare at
// 1.
void VeduvezExplosionDamage::ApplyRound(VeduvezObjectWorld* world, VeduvezBody* source, Vec2 center, float radius,
                                        float dose, float impulse, const VeduvezBattleFaction& faction,
                                        bool protectCarrier) {
  Blast blast = Blast::Of(source, center, radius, dose, impulse);
  blast.Faction = faction;
  blast.ProtectCarrier = protectCarrier;
  Distribute(world, blast);
}

// Sets no side, so Distribute asks the service for the source's.
void VeduvezExplosionDamage::ApplyCharge(VeduvezObjectWorld* world, VeduvezBody* source, Vec2 center) {
  Blast blast =
      Blast::Of(source, center, VeduvezCharge::WaveReach, VeduvezCharge::InjuryBudget, VeduvezCharge::PushSpeed);
  blast.PropShare = VeduvezCharge::PropLoadShare;
  Distribute(world, blast);
}

void VeduvezExplosionDamage::ApplyExplosive(VeduvezObjectWorld* world, VeduvezBody* source, Vec2 center, float radius,
                                            float dose, float impulse, Vec2 direction) {
  Blast blast = Blast::Of(source, center, radius, dose, impulse);
  // Props take double: a contact worth 50 to a character costs a crate or gun 100.
  blast.PropShare = 2;
  blast.Direction = direction;
  Distribute(world, blast);
}

// The collecting pass must stay free of side effects, since a push or a break in the middle would
// alter the falloff and sight lines of pieces still to be measured. A centre or radius that is not
// finite, or a radius of zero or less, ends the call before anything happens.
void VeduvezExplosionDamage::Distribute(VeduvezObjectWorld* world, const Blast& blast) {
  VeduvezBody* source = blast.Source;
  const Vec2 center = blast.Center;
  const float radius = blast.Radius, dose = blast.Dose, shove = blast.Shove, propShare = blast.PropShare;
  const bool fragments = blast.Fragments, protectCarrier = blast.ProtectCarrier;
  VeduvezBody* onlyBody = blast.OnlyBody;
  Vec2 direction = blast.Direction;
  VeduvezWeaponService* service = ServiceOf(world);
  if (!world || !service || !VeduvezInjuryMath::Finite(center) || !VeduvezInjuryMath::Finite(radius) || radius <= 0)
    return;
  // An unusable axis turns the blast into a round one instead of spreading bad numbers into each
  // share.
  if (!VeduvezInjuryMath::Finite(direction)) direction = {0, 0};
  const VeduvezBattleFaction faction = blast.Faction.HasSide() ? blast.Faction : service->FactionOf(source);
  VeduvezPropHooks* hooks = VeduvezPropHooks::Of(*world);

  // Collection: measure everything first.
  std::vector<WaveContact> contacts;
  std::vector<engine::Ref<VeduvezBody>> pressured;
  const auto bodies = world->Bodies();
  for (const auto& ref : bodies) {
    VeduvezBody* body = ref.Get();
    if (!body || body == source || !body->Owner().ActiveInHierarchy()) continue;
    if (protectCarrier && source && service->SameCarrier(source, body)) continue;
    if (world->BattleRules().Friendly(faction, body) || service->IgnoresEliminated(faction, body)) continue;
    if (onlyBody && body != onlyBody) continue;
    // Vehicles are listed before any distance test, so the pressure hook also receives those whose
    // pieces all lie out of reach.
    if (body->VehicleHealth()) pressured.emplace_back(body);
    for (VeduvezPart* part : VeduvezObjectWorld::PickableParts(*body)) {
      if (!UsablePiece(part)) continue;
      const Vec2 p = part->ClosestPoint(center);
      const float falloff = VeduvezInjuryFormulas::BlastFalloff((p - center).Length(), radius);
      // Written as a negation so that a value that is not a number is dropped too. Falloff comes
      // first because exposure costs up to seven traces.
      if (!(falloff > 0)) continue;
      const float exposure = Exposure(world, source, part, center);
      if (!(exposure > 0)) continue;
      Vec2 dir = BoundsCentre(*part) - center;
      // A piece centred on the blast has no outward direction, so it is pushed straight up.
      dir = dir.SqrLength() <= 1e-6f ? Vec2{0, 1} : dir.Normalized();
      contacts.push_back({engine::Ref<VeduvezPart>(part), p, dir, falloff * DirectionShare(center, p, direction),
                          exposure});
    }
  }
  // Vehicles measure their own modules (the damage model's pressure capture) before anything moves.
  std::vector<std::function<void()>> pressure;
  if (hooks && hooks->CapturePressure)
    for (const auto& v : pressured)
      if (VeduvezBody* body = v.Get())
        if (auto deliver = hooks->CapturePressure(*body, source, center, radius, dose, direction))
          pressure.push_back(std::move(deliver));

  // Application, in the order collected.
  std::set<uint32_t> staggered;
  for (const WaveContact& c : contacts) {
    VeduvezPart* part = c.Part.Get();
    VeduvezBody* owner = part ? part->Owner.Get() : nullptr;
    if (!part || !owner) continue;
    const float share = c.Reach * c.Visibility;
    const float amount = share * dose;
    // An unbroken crate handles push, damage and fire itself, so the general push below is skipped
    // to avoid moving it twice. A broken one goes on through the ordinary steps.
    if (VeduvezCrate* crate = owner->Crate(); crate && !crate->Broken()) {
      crate->AbsorbBlast(center, radius, c.Reach, c.Visibility, amount * propShare, shove);
      continue;
    }
    engine::RigidBody* rb = part->RigidBody.Get();
    if (MovingBody(rb)) {
      const bool vehicle = owner->VehicleHealth() != nullptr;
      const float scale = vehicle && fragments ? 6.5f : shove;
      const float mass = rb->Mass();
      // Without fragments the push levels off with mass: a mass of 50 counts as 50 / (0.08 * 50 +
      // 1) = 10, and no mass counts above 12.5, or about 71 for a vehicle. With fragments the full
      // mass counts, so the change in speed does not depend on it.
      const float massTerm = fragments ? mass : mass / ((vehicle ? 0.014f : 0.08f) * mass + 1);
      const Vec2 impulse = c.Direction * (share * scale * massTerm);
      VeduvezItemDurability* durability = owner->ItemDurability();
      if (part == owner->Primary() && durability && !durability->Broken()) {
        durability->Nudge(impulse, c.Point);
      } else {
        VeduvezWeaponService::ApplyImpulse(rb, impulse, c.Point);
      }
    }
    // The first component that matches takes the contact, so the order of these branches decides
    // how a body with several of them reacts.
    if (VeduvezCharacterVitals* vitals = owner->Vitals(); vitals && part->CharacterPartIndex >= 0) {
      VeduvezInjurySpec spec(VeduvezInjuryKind::Blast, amount, c.Point, c.Direction, 1);
      spec.Faction = faction;
      vitals->Injure(part->CharacterPartIndex, spec);
      if (staggered.insert(owner->InstanceId()).second)
        if (VeduvezVonnelPerson* person = owner->Person()) person->ApplyStagger(share * 0.85f);
    } else if (VeduvezCharge* charge = owner->Charge()) {
      // Fuses get the bare share without the dose, so how soon they go off depends on geometry and
      // not on the strength of the blast.
      charge->PrimeFromWave(share, faction);
    } else if (VeduvezExplosive* explosive = owner->Explosive()) {
      explosive->PrimeFromWave(share, faction);
    } else if (VeduvezProtectiveGear* gear = owner->ProtectiveGear()) {
      gear->AbsorbLooseBlast(center, amount);
    } else if (VeduvezItemDurability* durability = owner->ItemDurability()) {
      // Catching fire needs a near and at least half exposed piece, whatever the dose.
      if (c.Reach >= 0.7f && c.Visibility >= 0.5f) durability->Ignite();
      durability->ReceiveProjectileHit(c.Point, c.Direction, amount * propShare);
    } else if (VeduvezGun* gun = owner->Gun()) {
      gun->ApplyProjectileHit(amount * propShare, c.Point);
    }
  }

  // Pressure on vehicle modules comes after every wave contact.
  for (const auto& deliver : pressure) deliver();

  if (fragments) {
    static const VeduvezProjectileProfile spall = [] {
      VeduvezProjectileProfile p;
      p.RoundDamage = SpallDamage;
      p.HitImpulse = 0.16f;
      return p;
    }();
    for (int i = 0; i < 8; ++i) {
      // Rays stand 45 degrees apart, and the 0.37 offset puts the first at about 16.7 degrees, so
      // none runs exactly level or upright.
      const float a = 2 * engine::kPi * (static_cast<float>(i) + 0.37f) / 8;
      const Vec2 dir(std::cos(a), std::sin(a));
      // Traced after the wave has been applied, so these rays meet the scene as the wave left it.
      const VeduvezHit hit = service->TraceFrom(center, dir, radius, source, faction);
      if (hit.Collider.Get()) service->Strike(source, dir, hit, &spall, nullptr, faction);
    }
  }
}

// Each ray strikes at most the one hit its trace returns, at the same strength at any distance
// within the radius. A count below 1 returns early, which also keeps the divisions by count valid.
void VeduvezExplosionDamage::ApplyFragments(VeduvezObjectWorld* world, VeduvezBody* source, Vec2 center, float radius,
                                            int count, Vec2 direction) {
  VeduvezWeaponService* service = ServiceOf(world);
  if (!world || !service || count < 1 || !VeduvezInjuryMath::Finite(center) || !VeduvezInjuryMath::Finite(radius) ||
      radius <= 0)
    return;
  if (!VeduvezInjuryMath::Finite(direction)) direction = {0, 0};
  VeduvezProjectileProfile profile;
  profile.HitImpulse = 0.22f;
  profile.RoundDamage = 24;
  profile.PenetrationBudget = 0.7f;
  const VeduvezBattleFaction faction = service->FactionOf(source);
  VeduvezShooting* fx = world->Shooting();
  for (int i = 0; i < count; ++i) {
    float angle;
    // Each ray sits in the middle of its slice of the 0.7 radian fan: with 16 rays the first is at
    // about -0.328 and the last at +0.328 from the axis. Without a direction, 28 rays go round the
    // circle about 12.9 degrees apart.
    if (direction.SqrLength() > 0.001f)
      angle = std::atan2(direction.y, direction.x) +
              0.7f * std::clamp((static_cast<float>(i) + 0.5f) / static_cast<float>(count), 0.0f, 1.0f) - 0.35f;
    else
      angle = 2 * engine::kPi * (static_cast<float>(i) + 0.37f) / static_cast<float>(count);
    const Vec2 dir(std::cos(angle), std::sin(angle));
    const VeduvezHit hit = service->TraceFrom(center, dir, radius, source, faction);
    // The trail is drawn for a miss as well; only the strike needs a collider.
    if (fx) fx->ShowSpecialTrail(center, hit.Point, VeduvezRoundKind::Bullet);
    if (hit.Collider.Get()) service->Strike(source, dir, hit, &profile, nullptr, faction);
  }
}
