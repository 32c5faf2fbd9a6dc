/*
 * Answers targeting questions by reading live bodies, keeping nothing between calls. People
 * resolve to the position of a chest or primary rigid body, while vehicles are probed with rays
 * through their damage model. AimPoint builds candidate points from the primary part's box and the
 * profile, and hands them to TryVehicleSurface until one trace lands. InfantryAimPoint starts from
 * NearestVehiclePart instead, traces with TraceHull, and falls back to AimPoint when no part is
 * usable. ApproachPoint shares the same part search, so walking and infantry aiming agree on the
 * nearest part.
 */
#include "war/VeduvezBattleTargets.h"

#include <algorithm>
#include <cmath>

#include "art/ground_vehicles/VeduvezArmoredCarArt.h"
#include "art/ground_vehicles/VeduvezHeavyTankArt.h"
#include "body/VeduvezCombatant.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezHit.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezProtectiveGear.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleCombat.h"
#include "vehicles/damage/VeduvezVehicleHealth.h"

using engine::Vec2;

namespace {

bool ActiveBody(const VeduvezBody* body) {
  return body && !body->IsDestroying() && body->OwnerPtr() && body->OwnerPtr()->ActiveInHierarchy();
}

// The physics position wins over the scene object's, which serves bodies without a rigid body.
Vec2 PrimaryPosition(const VeduvezBody& body) {
  if (const engine::RigidBody* rb = VeduvezPart::RigidBodyOf(body)) return rb->Position();
  return body.OwnerPtr()->Position().xy();
}

// Corner to corner of the box (all three axes).
float Diagonal(const VeduvezBounds& box) {
  // Extents are half sizes, hence the factor 2: extents (3, 4, 0) give a diagonal of 10.
  const engine::Vec3 e = box.Extents;
  return 2 * std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z);
}

// A vector too short to divide by safely becomes zero. Both tracing functions refuse offsets under
// about 0.01 before calling this, so they get a real unit direction.
Vec2 Direction(Vec2 d) {
  const float length = d.Length();
  return length > 1e-5f ? d / length : Vec2{};
}

// The health passed in must belong to the same vehicle as the part, because it decides whether the
// part has come off.
bool UsablePart(const VeduvezPart* part, const VeduvezVehicleHealth& health) {
  if (!part || part->IsDestroying() || !part->OwnerPtr()->ActiveInHierarchy()) return false;
  const engine::Collider* c = part->Collider.Get();
  return c && c->Enabled() && !health.IsDetached(*part);
}

// Trace from origin through the point and a whole box diagonal beyond it.
bool TraceHull(VeduvezVehicleHealth& health, Vec2 origin, Vec2 toward, const VeduvezBounds& box, Vec2& hitPoint,
               Vec2& direction) {
  const Vec2 d = toward - origin;
  // Written as a negated comparison so that a NaN length is refused too. The limit is squared:
  // 1e-4 means a distance of 0.01.
  if (!(d.SqrLength() > 1e-4f) || !d.IsFinite()) return false;
  direction = Direction(d);
  // The extra diagonal carries the ray right through the box even if the aimed point lies on its
  // near face: a point 10 away on a box with diagonal 5 is traced for 15.1.
  const float reach = d.Length() + Diagonal(box) + 0.1f;
  VeduvezHit hit = VeduvezHit::Empty(origin);
  if (!std::isfinite(reach) || !health.Trace(origin, direction, reach, hit, nullptr, nullptr)) return false;
  hitPoint = hit.Point;
  return true;
}

}  // namespace

// A vehicle's damage model takes precedence over a combatant, and a body with neither measures 0.
float VeduvezBattleTargets::Condition(const VeduvezBody* body) {
  if (!body) return 0;
  const VeduvezVehicleHealth* health = body->VehicleHealth();
  if (!health) {
    const VeduvezCombatant* c = body->Combat();
    return c ? c->MeasureCondition() : 0;
  }
  return health->BattleCondition();
}

bool VeduvezBattleTargets::Enemy(const VeduvezBody* body, const VeduvezBattleFaction& source) {
  if (!ActiveBody(body) || !source.HasSide()) return false;
  // The source fights when its war and round are the running ones: every counting
  // fighter and occupied vehicle is of the running round, so matching theirs says it.
  auto sameRound = [&](const VeduvezBattleFaction& f) { return f.War == source.War && f.Round == source.Round; };
  // An armed vehicle is judged here by its combat alone. An unarmed one falls through and is
  // refused below for not being a person.
  if (const VeduvezVehicle* v = body->Vehicle())
    if (const VeduvezVehicleCombat* ai = v->Combat())
      return ai->Occupied() && sameRound(ai->Faction()) && ai->Team() != source.Team;
  if (!body->Person()) return false;
  // Someone seated in an armed vehicle is no target in their own right, since the vehicle already
  // stands for them.
  if (const VeduvezVehicle* seat = body->SeatedIn(); seat && seat->Combat()) return false;
  const VeduvezCombatant* c = body->Combat();
  // The side first: most bodies a search meets are the searcher's own, and counting is the dearest test.
  return c && c->Team() != source.Team && sameRound(c->Faction()) && c->CountsForVictory();
}

Vec2 VeduvezBattleTargets::AimPoint(const VeduvezBody& body, Vec2 origin) {
  const VeduvezVehicle* vehicle = body.Vehicle();
  if (!vehicle) {
    const auto& parts = *body.Parts();
    // Index 1 is the chest. A body with fewer parts, or a chest without a rigid body, is aimed at
    // by its primary position.
    if (parts.size() > 1)
      if (const VeduvezPart* chest = parts[1].Get())
        if (const engine::RigidBody* rb = chest->RigidBody.Get()) return rb->Position();
    return PrimaryPosition(body);
  }
  const VeduvezPart* primary = body.Primary();
  if (!primary) return PrimaryPosition(body);
  const VeduvezBounds box = primary->WorldBounds();
  const VeduvezVehicleProfile& profile = vehicle->Profile();
  Vec2 core;
  // The centre of mass is transformed as it is, while the two art design points pass through
  // LocalPoint first. The armoured car's point also serves every vehicle that is neither combat
  // aircraft nor heavy tank.
  if (profile.IsCombatAircraft()) core = primary->OwnerPtr()->TransformPoint(profile.CenterOfMass());
  else if (profile.IsHeavyTank())
    core = primary->OwnerPtr()->TransformPoint(profile.LocalPoint(VeduvezHeavyTankArt::DesignPoint(150, 68)));
  else core = primary->OwnerPtr()->TransformPoint(profile.LocalPoint(VeduvezArmoredCarArt::DesignPoint(110, 60)));
  // For a box centred at x 10 with half width 3 the limits are 7.15 and 12.85, so a shooter at x 0
  // aims at 7.15, just inside the near edge.
  const float lo = box.Center.x - box.Extents.x + HullInset, hi = box.Center.x + box.Extents.x - HullInset;
  // The lower bound first: a hull narrower than the insets keeps its right edge.
  float x = origin.x;
  if (x < lo) x = lo;
  if (x > hi) x = hi;
  // NaN fails both comparisons above and would pass through unclamped, so the box centre replaces
  // it.
  if (!std::isfinite(x)) x = box.Center.x;
  const Vec2 fallback(x, core.y);
  if (!body.VehicleHealth()) return fallback;
  Vec2 point;
  // The nearest column at core height is tried first, then the core, then a 3 by 3 grid: at most
  // 11 traces. If all miss, the untraced fallback is returned, so a caller gets a point even
  // without a clear hit.
  if (TryVehicleSurface(body, origin, fallback, point)) return point;
  if (TryVehicleSurface(body, origin, core, point)) return point;
  static constexpr float Fractions[3] = {0.25f, 0.5f, 0.75f};
  for (float fy : Fractions)
    for (float fx : Fractions) {
      // With centre 10 and half width 2, the fraction 0.25 gives 10 - 2 + 1 = 9, so samples stay
      // off the box edges.
      const Vec2 sample(box.Center.x - box.Extents.x + 2 * box.Extents.x * fx,
                        box.Center.y - box.Extents.y + 2 * box.Extents.y * fy);
      if (TryVehicleSurface(body, origin, sample, point)) return point;
    }
  return fallback;
}

bool VeduvezBattleTargets::TryVehicleSurface(const VeduvezBody& body, Vec2 origin, Vec2 sample, Vec2& point) {
  point = sample;
  VeduvezVehicleHealth* health = body.VehicleHealth();
  const VeduvezPart* primary = body.Primary();
  if (!health || !primary) return false;
  const Vec2 d = sample - origin;
  if (!(d.SqrLength() >= 1e-4f) || !d.IsFinite()) return false;
  const Vec2 direction = Direction(d);
  const VeduvezBounds box = primary->WorldBounds();
  const float reach = d.Length() + Diagonal(box) + 0.1f;
  VeduvezHit hit = VeduvezHit::Empty(origin);
  if (!std::isfinite(reach) || !health->Trace(origin, direction, reach, hit, nullptr, nullptr)) return false;
  const engine::Collider* collider = hit.Collider.Get();
  // A trace that ends on a disabled collider, or on a piece this vehicle has already lost, counts
  // as a miss, so the caller moves on to its next sample.
  if (!collider || !collider->Enabled()) return false;
  if (const VeduvezPart* part = collider->OwnComponent<VeduvezPart>();
      part && part->Owner.Get() == &body && health->IsDetached(*part))
    return false;
  point = hit.Point;
  return true;
}

bool VeduvezBattleTargets::Represents(const VeduvezBody* body, const VeduvezBody* target) {
  // A worn-gear chain is short; the bound only guards against a gear worn by itself.
  for (int guard = 0; body && guard < 8; ++guard) {
    if (body == target) return true;
    // The last test keeps a seat without an owner body from matching a null target. For a driver's
    // worn gear, the first pass moves to the bearer and the second finds the vehicle here.
    if (const VeduvezVehicle* seat = body->SeatedIn(); seat && seat->OwnerBody() == target && target) return true;
    const VeduvezProtectiveGear* gear = body->ProtectiveGear();
    if (!gear) return false;
    body = gear->Bearer();
  }
  return false;
}

VeduvezPart* VeduvezBattleTargets::NearestVehiclePart(const VeduvezBody& body, Vec2 origin) {
  const VeduvezVehicleHealth* health = body.VehicleHealth();
  if (!health) return nullptr;
  VeduvezPart* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const auto& ref : *body.Parts()) {
    VeduvezPart* part = ref.Get();
    if (!UsablePart(part, *health)) continue;
    const float d = (part->ClosestPoint(origin) - origin).SqrLength();
    // Strictly less, so the earlier part in the list wins a tie and a NaN distance never wins.
    if (d < bestDistance) {
      bestDistance = d;
      best = part;
    }
  }
  return best;
}

Vec2 VeduvezBattleTargets::ApproachPoint(const VeduvezBody& body, Vec2 origin) {
  // Without a usable vehicle part, which includes every body that has no vehicle health, the
  // primary position is used.
  if (const VeduvezPart* part = NearestVehiclePart(body, origin)) return part->ClosestPoint(origin);
  return PrimaryPosition(body);
}

Vec2 VeduvezBattleTargets::InfantryAimPoint(const VeduvezBody& body, Vec2 origin) {
  const VeduvezPart* part = NearestVehiclePart(body, origin);
  if (!part) return AimPoint(body, origin);
  // Not null here: NearestVehiclePart returns a part only when the body has vehicle health.
  VeduvezVehicleHealth* health = body.VehicleHealth();
  const Vec2 p = part->ClosestPoint(origin);
  const VeduvezBounds box = part->WorldBounds();
  Vec2 hitPoint, direction;
  // The nudge moves the aim along the ray, just past the surface that was hit, instead of leaving
  // it exactly on the boundary.
  if (TraceHull(*health, origin, p, box, hitPoint, direction)) return hitPoint + direction * SurfaceNudge;
  // The first trace is refused when the origin practically touches the nearest point, and it can
  // also miss. The box centre gives a second line, and the bare nearest point is the last resort.
  const Vec2 m = box.Center.xy();
  if (TraceHull(*health, origin, m, box, hitPoint, direction)) return hitPoint + direction * SurfaceNudge;
  return p;
}
