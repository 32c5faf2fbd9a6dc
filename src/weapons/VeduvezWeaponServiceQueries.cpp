// The hit queries: which colliders a shot may meet, the core segment query over
// the physics casts and the armour and vehicle tracers, and a gun's shot trace.
#include <cmath>
#include <limits>

#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezCombatant.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezPart.h"
#include "body/VeduvezWarReferee.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezVonnelPerson.h"
#include "weapons/VeduvezGun.h"
#include "weapons/VeduvezProjectileReceiver.h"
#include "weapons/VeduvezWeaponService.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;

namespace {

// Climbs from the object through its parents, counting the object itself, so a collider on a child
// object still belongs to the root. A null start gives false.
bool UnderObject(const engine::SceneObject* obj, const engine::SceneObject* root) {
  for (const engine::SceneObject* o = obj; o; o = o->Parent())
    if (o == root) return true;
  return false;
}

bool ActiveInScene(const VeduvezBody* b) { return b && !b->IsDestroying() && b->Owner().ActiveInHierarchy(); }

/// The segment's box overlaps the bounds grown by a margin.
bool SegmentNear(const VeduvezBounds& bounds, Vec2 a, Vec2 b, float margin) {
  // Taking min and max first lets the segment run either way: from x 3 to x 1 with margin 0.05 the
  // span is 0.95 to 3.05.
  const float x0 = std::min(a.x, b.x) - margin, x1 = std::max(a.x, b.x) + margin;
  const float y0 = std::min(a.y, b.y) - margin, y1 = std::max(a.y, b.y) + margin;
  // Compares boxes only, and touching edges count. A slanted segment can pass this and still miss
  // the body, so a true answer means only that the exact tracer is worth asking.
  return bounds.Min().x <= x1 && bounds.Max().x >= x0 && bounds.Min().y <= y1 && bounds.Max().y >= y0;
}

}  // namespace

// While no world is set, queries still run: Rules answers with peace and Segment casts its ray but
// skips the armour and vehicle tracers.
void VeduvezWeaponService::Initialize(VeduvezObjectWorld* world) {
  world_ = world;
}

// ---------------------------------------------------------------- sides

VeduvezBody* VeduvezWeaponService::HolderOf(const VeduvezBody* item) const {
  // Follows item, grip point, holding, owner body; a break anywhere in that chain means nobody
  // holds it.
  VeduvezGripPoint* grip = item ? item->GripPoint() : nullptr;
  VeduvezHolding* holding = grip ? grip->Holder() : nullptr;
  return holding ? holding->OwnerBody() : nullptr;
}

bool VeduvezWeaponService::ValidateHold(const VeduvezBody& item) const {
  VeduvezGripPoint* grip = item.GripPoint();
  VeduvezHolding* holding = grip ? grip->Holder() : nullptr;
  return !holding || holding->Validate(grip);
}

void VeduvezWeaponService::RefreshGrip(const VeduvezBody& item) const {
  VeduvezGripPoint* grip = item.GripPoint();
  if (VeduvezHolding* holding = grip ? grip->Holder() : nullptr) holding->RefreshGrip(grip);
}

VeduvezBattleFaction VeduvezWeaponService::FactionOf(const VeduvezBody* body) const {
  if (!body) return {};
  // The war decides sides when it runs; otherwise a fighter acts for its combatant's side, and a held
  // item, worn gear or anything else for the side of its holder, its bearer or stamped on it.
  VeduvezBattleFaction decided;
  // `decided` counts only when the referee returns true; otherwise the holder, bearer and stamped
  // side below are tried in that order.
  if (const VeduvezWarReferee* war = Rules().Referee(); war && war->FactionOf(body, decided)) return decided;
  // A combatant's side outranks the origin stamped on the body, which is the fallback for bodies
  // that have no combatant.
  auto own = [](const VeduvezBody& b) {
    const VeduvezCombatant* c = b.Combat();
    return c ? c->Faction() : b.BattleOrigin;
  };
  if (VeduvezBody* holder = HolderOf(body)) return own(*holder);
  if (body->ProtectiveGear() && Neighbours.GearBearer)
    if (VeduvezBody* bearer = Neighbours.GearBearer(*body)) return own(*bearer);
  // Also reached by gear nobody wears and items nobody holds, which then answer for themselves.
  return own(*body);
}

const VeduvezBattleRules& VeduvezWeaponService::Rules() const {
  const VeduvezObjectWorld* world = world_.Get();
  return world ? world->BattleRules() : VeduvezBattleRules::Peace();
}

bool VeduvezWeaponService::IgnoresEliminated(const VeduvezBattleFaction& f, const VeduvezBody* body) const {
  // The Fighting test comes first, so for a side that is not fighting the eliminated are never
  // passed over.
  return Rules().Fighting(f) && Rules().IgnoresEliminated(f, body);
}

const VeduvezBody* VeduvezWeaponService::CarrierOf(const VeduvezBody* body) const {
  if (!body) return nullptr;
  const VeduvezGripPoint* grip = body->GripPoint();
  // Asks ContactHolder where HolderOf asks Holder, because an item dragged over a person also
  // counts as carried here.
  const VeduvezHolding* hands = grip ? grip->ContactHolder() : nullptr;
  // Each step replaces `body` and the next one tests the replacement, so the order matters. A gun
  // held by a seated driver becomes the driver here and the vehicle at the last step; testing the
  // seat first would ask the gun itself whether it is seated.
  if (VeduvezBody* holder = hands ? hands->OwnerBody() : nullptr) body = holder;
  else if (body->ProtectiveGear() && Neighbours.GearBearer)
    if (VeduvezBody* bearer = Neighbours.GearBearer(*body)) body = bearer;
  const VeduvezObjectWorld* world = world_.Get();
  if (!world) return body;
  const VeduvezVehicleUse& vehicles = world->Vehicles();
  if (body->FootGlider())
    if (VeduvezBody* rider = vehicles.GliderRider(*body)) body = rider;
  if (body->SeatedIn())
    if (VeduvezBody* vehicle = vehicles.SeatVehicle(*body)) body = vehicle;
  return body;
}

bool VeduvezWeaponService::SameCarrier(const VeduvezBody* a, const VeduvezBody* b) const {
  // Null never matches, not even another null, so a shot without a shooter is not taken to share a
  // carrier with anything.
  return a && b && CarrierOf(a) == CarrierOf(b);
}

bool VeduvezWeaponService::ManagesMelee(const VeduvezBody* weapon) const {
  return Rules().ManagesMelee(weapon);
}

bool VeduvezWeaponService::BattleActive() const { return Rules().BattleActive(); }

bool VeduvezWeaponService::BattleFireAllowed(const VeduvezBody& person) {
  const VeduvezCombatant* c = person.Combat();
  const VeduvezVonnelPerson* p = person.Person();
  return c && c->CountsForVictory() && c->Assisted() && p && !p->IsUnconscious();
}

void VeduvezWeaponService::SuspendCombatant(const VeduvezBody& person) {
  if (VeduvezCombatant* c = person.Combat(); c && c->Enlisted()) c->Suspend();
}

// ---------------------------------------------------------------- acceptance

VeduvezPart* VeduvezWeaponService::PieceOf(const engine::Collider* collider) {
  return collider ? collider->OwnComponent<VeduvezPart>() : nullptr;
}

uint32_t VeduvezWeaponService::ContactIdentity(const engine::Collider* collider) {
  if (!collider) return 0;
  // Colliders of one piece share its id, so one entry in a visited set covers the whole piece.
  // Accept looks up the same id; the two must stay in step.
  if (VeduvezPart* p = PieceOf(collider)) return p->InstanceId();
  return collider->InstanceId();
}

uint32_t VeduvezWeaponService::ContactIdentity(const Hit& hit) const {
  // The plate is asked first because a plate hit also carries its carrier piece's collider. Using
  // the collider would mark that piece as visited instead of the plate.
  if (VeduvezProtectionPlate* plate = hit.Protection.Get())
    if (Neighbours.PlateQueryId) return Neighbours.PlateQueryId(*plate);
  return ContactIdentity(hit.Collider.Get());
}

bool VeduvezWeaponService::BelongsToShooter(const engine::Collider* collider, const VeduvezBody* shooter,
                                            VeduvezBattleFaction faction, bool includeAllies) const {
  if (!collider) return false;
  VeduvezPart* piece = PieceOf(collider);
  // Segment and SegmentsMayMeet settle the side before they get here, so on their path this lookup
  // repeats only if they found none.
  if (!Valid(faction)) faction = FactionOf(shooter);
  // A collider without a piece, or a piece without a body, belongs to nobody and so is not passed
  // over here.
  if (!piece) return false;
  const VeduvezBody* body = piece->Owner.Get();
  if (!body) return false;
  // The shooter's own carrier is passed in peace and war alike; allies only unless the shot takes them.
  if (SameCarrier(body, shooter)) return true;
  // includeAllies lifts only the exemption of friends and the eliminated. The carrier test above
  // stands regardless, so a utility gun, which takes allies, still passes its own carrier.
  return !includeAllies && (Rules().Friendly(faction, body) || IgnoresEliminated(faction, body));
}

bool VeduvezWeaponService::Accept(const engine::Collider* collider, const VeduvezBody* ignored, const IdSet* visited,
                                  const VeduvezBody* shooter, VeduvezBattleFaction faction,
                                  bool includeAllies) const {
  if (!collider || !collider->Enabled() || collider->IsTrigger()) return false;
  // Drops everything beneath the ignored body's object, pieces or not, before the costlier faction
  // tests.
  if (ignored && UnderObject(&collider->Owner(), &ignored->Owner())) return false;
  if (BelongsToShooter(collider, shooter, faction, includeAllies)) return false;
  VeduvezPart* piece = PieceOf(collider);
  const VeduvezBody* body = piece ? piece->Owner.Get() : nullptr;
  if (body && body->SeatedIn()) return false;
  // Gear colliders never stop the ray itself; Segment finds plates through GearTrace, which knows
  // their exact shape and the visited plates.
  if (body && body->ProtectiveGear()) return false;
  if (visited && visited->count(piece ? piece->InstanceId() : collider->InstanceId())) return false;
  if (!body || !body->VehicleHealth()) return true;
  // Vehicles are normally met through VehicleTrace, so their colliders are refused here. Once the
  // hull is fragmented, pieces with a negative part index are accepted as plain colliders. `piece`
  // cannot be null here, since `body` was read from it.
  return Neighbours.HullFragmented && Neighbours.HullFragmented(*body) && piece->VehiclePartIndex < 0;
}

uint64_t VeduvezWeaponService::VehicleContactKey(uint32_t vehicleIdentity, int module) {
  // Identity goes in the upper half and module in the lower: identity 5, module 2 gives
  // 21474836482. The cast to 32 bits unsigned keeps a module of -1 from spreading its sign bits
  // over the identity.
  return (static_cast<uint64_t>(vehicleIdentity) << 32) | static_cast<uint32_t>(module);
}

uint64_t VeduvezWeaponService::VehicleKeyOf(const Hit& hit) const {
  VeduvezVehicleHealth* v = hit.VehicleHealth.Get();
  const uint32_t id = v && Neighbours.VehicleIdentity ? Neighbours.VehicleIdentity(*v) : 0;
  return VehicleContactKey(id, hit.VehicleModule);
}

// ---------------------------------------------------------------- casts

bool VeduvezWeaponService::Segment(const VeduvezBody* ignored, Vec2 origin, Vec2 direction, float distance, Hit& hit,
                                   const IdSet* visited, const KeySet* visitedModules, const VeduvezBody* shooter,
                                   VeduvezBattleFaction faction, bool includeAllies, bool raysMayMeet) {
  if (!Valid(faction)) faction = FactionOf(shooter ? shooter : ignored);
  hit = Hit::Empty(origin);
  // Prepares the answer for a miss: the point lies at the end of the ray and the normal faces back
  // along it, so callers can use both without a hit.
  hit.Point = origin + direction * distance;
  hit.Normal = -direction;
  // Infinity lets the first tracer hit win when the ray met nothing.
  float best = std::numeric_limits<float>::infinity();

  // One pass over the start point and the ray: a collider holding the origin wins at distance 0 (the
  // last accepted; the normal stays reversed), else the nearest accepted one (ties to the first found).
  const auto accept = [&](const engine::Collider& c) {
    return Accept(&c, ignored, visited, shooter, faction, includeAllies);
  };
  engine::NearestRaycastHit nearest;
  if (raysMayMeet &&
      engine::Physics::RaycastNearest(origin, direction, distance, engine::QueryFilter::Solid(), accept, nearest)) {
    hit.Collider = nearest.hit.collider;
    hit.Point = nearest.hit.point;
    if (!nearest.startsInside) hit.Normal = nearest.hit.normal;
    // Is 0 when the ray starts inside a collider; then a vehicle can no longer win, and a plate
    // only at distance 0.
    best = nearest.hit.distance;
  }

  lastTraced_ = 0;
  VeduvezObjectWorld* world = world_.Get();
  const bool armour = static_cast<bool>(Neighbours.GearTrace), vehicles = static_cast<bool>(Neighbours.VehicleTrace);
  if (world && (armour || vehicles)) {
    const Vec2 end = origin + direction * distance;
    ListTracedBodies(*world);
    // By index: a tracer that queried again would leave the list as it is, or make it anew.
    for (size_t i = 0; i < traced_.size(); ++i) {
      TracedBody& traced = traced_[i];
      VeduvezBody* b = traced.Body.Get();
      if (!b || b == ignored || !ActiveInScene(b)) continue;
      // A kind whose slot is empty is skipped altogether. A body with both gear and vehicle health
      // is handled as gear.
      const bool gear = armour && b->ProtectiveGear(), vehicle = vehicles && b->VehicleHealth();
      if (!gear && !vehicle) continue;
      // The tracers are exact but costly: a body the segment's box misses is never asked (worn
      // gear rides on its bearer, so the bearer's box stands for it).
      VeduvezBody* bearer = gear && Neighbours.GearBearer ? Neighbours.GearBearer(*b) : nullptr;
      const VeduvezBody& boxed = bearer ? *bearer : *b;
      // Measured again if the gear changed bearer within the step, since the stored box belongs to
      // the body named by BoxOf. The box is copied because the reference from BoundsFor may point
      // to a slot that a later call overwrites or reallocates.
      if (!traced.Boxed || traced.BoxOf != boxed.InstanceId() || !CacheBounds) {
        traced.Box = BoundsFor(boxed);
        traced.BoxOf = boxed.InstanceId();
        traced.Boxed = true;
      }
      if (!SegmentNear(traced.Box, origin, end, 0.05f)) continue;
      if (!includeAllies && (Rules().Friendly(faction, b) || IgnoresEliminated(faction, b))) continue;
      ++lastTraced_;
      if (gear) {
        // Accept is not run on tracer hits, so the exemptions for the shooter, the ignored body
        // and seated persons are repeated here for their gear.
        if (bearer && (bearer == ignored || bearer == shooter || bearer->SeatedIn())) continue;
        Hit plate;
        if (Neighbours.GearTrace(*b, origin, direction, distance, visited, plate) && plate.Protection.Get()) {
          const float d = (plate.Point - origin).Length();
          // A tie goes to the plate: if the ray met the body at 2.0 and the plate also lies at
          // 2.0, the plate takes the hit. Vehicles below must be strictly nearer.
          if (d <= best) {
            best = d;
            plate.Start = origin;
            hit = plate;
          }
        }
      } else {
        // Keeps shots fired from inside a vehicle from meeting that vehicle: a seated shooter's
        // carrier is the vehicle itself.
        if (SameCarrier(b, shooter ? shooter : ignored)) continue;
        Hit v;
        if (Neighbours.VehicleTrace(*b, origin, direction, distance, v, visitedModules, visited)) {
          const float d = (v.Point - origin).Length();
          if (d < best) {
            best = d;
            v.Start = origin;
            hit = v;
          }
        }
      }
    }
  }
  // Only the collider tells a hit from a miss, because point and normal are filled in either way.
  return hit.Collider.Get() != nullptr;
}

void VeduvezWeaponService::ListTracedBodies(const VeduvezObjectWorld& world) {
  // Gear and vehicle models are fitted before a body joins the list, so the list changes only when a
  // body joins it (new ones go last); it is still made afresh each physics step.
  const auto& all = world.Bodies();
  const VeduvezBody* last = all.empty() ? nullptr : all.back().Get();
  // The last id catches a swap that leaves the count unchanged, such as one body removed and a new
  // one appended in the same step.
  const TracedKey key{engine::Time::frameCount(), engine::Time::stepCount(), all.size(),
                      last ? last->InstanceId() : 0};
  if (CacheBounds && key == tracedKey_) return;
  tracedKey_ = key;
  // Clearing also drops each entry's stored box, so no box outlives the step it was measured in.
  traced_.clear();
  for (const auto& ref : all)
    if (const VeduvezBody* b = ref.Get(); b && (b->ProtectiveGear() || b->VehicleHealth()))
      traced_.emplace_back().Body = ref;
}

const VeduvezBounds& VeduvezWeaponService::BoundsFor(const VeduvezBody& body) {
  // Every uncached call overwrites the same member, so the returned reference holds only until the
  // next call.
  if (!CacheBounds) return freshBox_ = VeduvezPart::BoundsOf(body);
  // The pieces move with the physics step (and between frames): a new step starts a new table.
  const int64_t frame = engine::Time::frameCount(), step = engine::Time::stepCount();
  if (frame != boxFrame_ || step != boxStep_ || boxes_.empty()) {
    boxFrame_ = frame;
    boxStep_ = step;
    boxCount_ = 0;
    // Raising the stamp empties the table without touching its entries, since older stamps read as
    // free. When the stamp wraps to 0 the table is wiped, as stamps left from long ago could match
    // again; 0 is kept for slots never used.
    if (boxes_.empty() || ++boxStamp_ == 0) {
      // The size starts at 64 and only doubles, so it remains a power of two, which the mask below
      // relies on.
      boxes_.assign(std::max<size_t>(boxes_.size(), 64), {});
      boxStamp_ = 1;
    }
  }
  // With 64 slots the 32nd box still fits (2 * 32 = 64), and the 33rd doubles the table to 128.
  // The free half guarantees that the probe loop ends.
  if (2 * (boxCount_ + 1) > boxes_.size()) {  // keep it at most half full; a rare regrowth starts afresh
    boxes_.assign(boxes_.size() * 2, {});
    boxStamp_ = 1;
    boxCount_ = 0;
  }
  const uint32_t id = body.InstanceId();
  const size_t mask = boxes_.size() - 1;
  // Multiplying spreads neighbouring ids over the table: with 64 slots id 1 starts at 49 and id 2
  // at 34. On a clash the search moves to the next slot, wrapping at the end.
  for (size_t i = (id * 2654435761u) & mask;; i = (i + 1) & mask) {
    CachedBounds& e = boxes_[i];
    if (e.Stamp == boxStamp_ && e.Id == id) return e.Box;
    // A slot with an old stamp ends the search: the id has not been measured this step, so it is
    // measured and stored here.
    if (e.Stamp != boxStamp_) {
      e = {id, boxStamp_, VeduvezPart::BoundsOf(body)};
      ++boxCount_;
      return e.Box;
    }
  }
}

bool VeduvezWeaponService::QuerySegment(const VeduvezBody* ignored, Vec2 origin, Vec2 direction, float distance,
                                        const IdSet* visited, Hit& hit, const KeySet* visitedModules,
                                        const VeduvezBody* shooter, VeduvezBattleFaction faction, bool raysMayMeet) {
  // Segment relies on a unit direction and does not check it, so bad input stops here with an
  // empty hit. The limit is on the squared length, so directions shorter than about 0.0032 are
  // refused.
  if (!VeduvezInjuryMath::Finite(origin) || !VeduvezInjuryMath::Finite(direction) || !std::isfinite(distance) ||
      distance <= 0 || direction.SqrLength() < 0.00001f) {
    hit = Hit::Empty(origin);
    return false;
  }
  return Segment(ignored, origin, direction.Normalized(), distance, hit, visited, visitedModules, shooter, faction,
                 false, raysMayMeet);
}

bool VeduvezWeaponService::SegmentsMayMeet(Vec2 lo, Vec2 hi, const VeduvezBody* ignored, const IdSet* visited,
                                           const VeduvezBody* shooter, VeduvezBattleFaction faction) const {
  // With a box that cannot be tested, the answer is that something may be met, so the caller still
  // casts its rays.
  if (!VeduvezInjuryMath::Finite(lo) || !VeduvezInjuryMath::Finite(hi)) return true;
  // The side must be settled exactly as in Segment; otherwise this test could refuse a collider
  // that the real query would accept.
  if (!Valid(faction)) faction = FactionOf(shooter ? shooter : ignored);
  // A ray's hit lies on a shape within the box, and a start it holds or touches (within the touch
  // slop) lies there too: the margin takes in both, and rounding, many times over.
  constexpr float kMargin = 0.05f;
  // The margin is added on both sides, so a flat box of 2 by 0 is tested as 2.1 by 0.1.
  const Vec2 size = hi - lo + Vec2(2 * kMargin, 2 * kMargin);
  const auto accept = [&](const engine::Collider& c) { return Accept(&c, ignored, visited, shooter, faction, false); };
  // A box crowded with refused colliders is answered as taken: the rays are cast as ever.
  constexpr int kRoom = 64;
  return engine::PhysicsWorld::Current().OverlapBoxTaken((lo + hi) * 0.5f, size, 0, engine::QueryFilter::Solid(), accept,
                                                         kRoom);
}

VeduvezHit VeduvezWeaponService::TraceFrom(Vec2 origin, Vec2 direction, float range, const VeduvezBody* ignored,
                                           VeduvezBattleFaction faction) {
  if (!VeduvezInjuryMath::Finite(origin) || !VeduvezInjuryMath::Finite(direction) || !std::isfinite(range) ||
      range <= 0 || direction.SqrLength() < 0.00001f)
    return Hit::Empty(origin);
  Hit hit;
  // Without a shooter, the side falls back to that of `ignored` if none is given, and so does the
  // vehicle carrier test.
  Segment(ignored, origin, direction.Normalized(), range, hit, nullptr, nullptr, nullptr, faction, false);
  return hit;
}

bool VeduvezWeaponService::Obstructed(const VeduvezGun& gun, Hit& hit) {
  const Vec2 breech = gun.Breech(), muzzle = gun.Muzzle();
  const float barrel = (muzzle - breech).Length();
  // Looks along the barrel, not along the shot's own direction. The empty faction makes Segment
  // take the shooter's side, and a utility gun also meets allies. With no barrel length nothing is
  // asked and `hit` stays as it was.
  if (barrel > 0 && Segment(gun.Owner.Get(), breech, gun.Direction(), barrel, hit, nullptr, nullptr, gun.Shooter(), {},
                            gun.IsUtility())) {
    hit.Obstructed = true;
    return true;
  }
  return false;
}

VeduvezHit VeduvezWeaponService::Trace(const VeduvezGun& gun, Vec2 direction) {
  // A direction too short to normalize becomes zero instead of being divided by a length near 0.
  direction = direction.Length() > 0.00001f ? direction.Normalized() : Vec2();
  Hit hit;
  // The barrel goes first: with the muzzle poked through a wall, the shot must meet that wall and
  // not whatever stands beyond it.
  if (Obstructed(gun, hit)) return hit;
  Segment(gun.Owner.Get(), gun.Muzzle(), direction, gun.Profile.Range, hit, nullptr, nullptr, gun.Shooter(), {},
          gun.IsUtility());
  return hit;
}

void VeduvezWeaponService::ApplyImpulse(engine::RigidBody* body, Vec2 impulse, Vec2 point) {
  if (!body || !body->Simulated() || !body->IsDynamic()) return;
  // A single NaN or infinity would spread through the body's motion in the solver, so such input
  // is dropped.
  if (!VeduvezInjuryMath::Finite(impulse) || !VeduvezInjuryMath::Finite(point)) return;
  body->AddForceAtPosition(impulse, point, engine::ForceMode::Impulse);
}

Vec2 VeduvezWeaponService::ImpactImpulse(Vec2 direction) {
  // The strength is the same for any direction length: (3, 4) gives (0.252, 0.336). A zero
  // direction gives no impulse.
  return direction.SqrLength() > 0 ? direction.Normalized() * 0.42f : Vec2();
}

void VeduvezWeaponService::NotifyReceiver(const engine::Collider* collider, Vec2 point, Vec2 direction, float energy) {
  if (!collider) return;
  // A receiver is optional; colliders without one simply ignore the hit.
  if (auto* r = collider->OwnComponent<VeduvezProjectileReceiver>()) r->ReceiveProjectileHit(point, direction, energy);
}
