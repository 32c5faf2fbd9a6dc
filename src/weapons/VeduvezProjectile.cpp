// Launch, flight, missile curves, detonation and the hit measures of a pooled round.
#include "weapons/VeduvezProjectile.h"

#include <algorithm>
#include <cmath>

#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "weapons/VeduvezWeaponRows.h"
#include "weapons/VeduvezGun.h"
#include "weapons/VeduvezProjectilePool.h"
#include "weapons/VeduvezSurfaceTable.h"
#include "weapons/VeduvezWeaponEffects.h"
#include "weapons/VeduvezWeaponService.h"

using engine::Vec2;
using K = VeduvezRoundKind;

namespace {

// Multiplying by this turns degrees into radians; the atan2 results below are divided by it to get
// degrees.
constexpr float kRad = 3.14159265358979f / 180.0f;

Vec2 DrawnSize(K kind) {
  switch (kind) {
    case K::Rocket: return {0.64f, 0.256f};
    case K::Grenade: return {0.23f, 0.23f};
    case K::Plasma: return {0.6f, 0.42f};
    case K::CannonShell: return {0.7f, 0.3f};
    default: return {0.22f, 0.13f};
  }
}

}  // namespace

Vec2 VeduvezProjectile::DirectionOf(float degrees) { return {std::cos(degrees * kRad), std::sin(degrees * kRad)}; }

// The curve table is allocated once for each pooled object and reused by later flights, so curve_
// stays valid for as long as the component lives.
void VeduvezProjectile::Initialize(VeduvezProjectilePool* pool, engine::SpriteRenderer* renderer) {
  pool_ = pool;
  dot_ = renderer;
  if (!curveStore_) {
    curveStore_ = std::make_unique<std::array<Vec2, CurvePoints>>();
    curve_ = curveStore_->data();
  }
}

Vec2 VeduvezProjectile::Position() const { return Owner().Position().xy(); }

void VeduvezProjectile::Place(Vec2 point) { Owner().SetPositionAndRotation(point, angle_); }

// Scales the object so that the sprite appears at the size given by DrawnSize: a rocket 0.64 wide
// on a sprite 1.28 wide gets a scale of 0.5. A zero bound falls back to 1 instead of dividing by
// zero.
void VeduvezProjectile::ApplySprite() {
  engine::SpriteRenderer* r = dot_.Get();
  VeduvezProjectilePool* pool = pool_.Get();
  if (!r || !pool) return;
  auto sprite = pool->SpriteFor(profile_.Kind);
  r->SetSprite(sprite);
  r->SetColor({1, 1, 1, 1});
  const Vec2 size = DrawnSize(profile_.Kind);
  const Vec2 bounds = sprite ? sprite->BoundsSize() : Vec2(1, 1);
  Owner().SetLocalScale({bounds.x > 0 ? size.x / bounds.x : 1, bounds.y > 0 ? size.y / bounds.y : 1});
}

// Resets what a reused round still carries from its previous flight. The profile is copied, so
// later changes to the caller's profile do not reach a round in the air.
void VeduvezProjectile::Launch(const VeduvezProjectileProfile& profile, VeduvezWeaponService* service, Vec2 position,
                               float angle, VeduvezBody* source, VeduvezBattleFaction faction, bool automatic) {
  curved_ = false;
  curveSegment_ = 0;
  profile_ = profile;
  shooting_ = service;
  ignored_ = source;
  VeduvezGun* gun = source ? source->Gun() : nullptr;
  shooter_ = gun ? gun->Shooter() : nullptr;
  // A valid faction from the caller wins. Otherwise the service is asked about the shooter, or
  // about the source itself when its gun names no shooter.
  if (VeduvezWeaponService::Valid(faction)) faction_ = faction;
  else if (service) faction_ = service->FactionOf(shooter_.Get() ? shooter_.Get() : source);
  else faction_ = {};
  // Marks the rounds that FixedUpdate and CancelBattle may remove when their war stops.
  battleShot_ = automatic || (gun && gun->BattleControlled);
  angle_ = angle;
  budget_ = profile.PenetrationBudget;
  age_ = 0;
  alive_ = true;
  remaining_ = profile.Range;
  visited_.clear();
  visitedModules_.clear();
  velocity_ = DirectionOf(angle) * profile.MuzzleSpeed;
  Place(position);
  ApplySprite();
}

void VeduvezProjectile::LaunchCurve(const VeduvezProjectileProfile& profile, VeduvezWeaponService* service,
                                    Vec2 origin, float launchAngle, Vec2 target, VeduvezBody* bearer,
                                    VeduvezBattleFaction faction, bool automatic) {
  // Launch has to come first: it clears the curve state and works out shooter, faction and battle
  // flag from the source, all of which are overwritten below with the caller's values.
  Launch(profile, service, origin, launchAngle, bearer, {}, false);
  shooter_ = bearer;
  faction_ = faction;
  battleShot_ = automatic;
  curved_ = true;
  // Point 0 is the origin, where the round already stands, so it heads for point 1.
  curveSegment_ = 1;
  const Vec2 to = target - origin;
  const float d = to.Length();
  const Vec2 u = d > 0.00001f ? to / d : Vec2();
  // Control points of a cubic Bezier curve. The first makes the round leave along the launch
  // angle, the second makes it arrive along the straight line from origin to target. At a distance
  // of 10 they lie 3.5 after the origin and 2.5 before the target; at 40 both are capped at 6.
  const Vec2 p0 = origin, p1 = origin + DirectionOf(launchAngle) * std::min(0.35f * d, 6.0f);
  const Vec2 p2 = target - u * std::min(0.25f * d, 6.0f), p3 = target;
  for (int i = 0; i < CurvePoints; ++i) {
    // The divisor is CurvePoints - 1, so the last point has t = 1 and lies on the target. Change
    // both together.
    const float t = i / 128.0f, s = 1 - t;
    curve_[i] = p0 * (s * s * s) + p1 * (3 * s * s * t) + p2 * (3 * s * t * t) + p3 * (t * t * t);
  }
}

void VeduvezProjectile::CancelBattle(uint32_t war) {
  if (alive_ && battleShot_ && faction_.War == war) Despawn();
}

void VeduvezProjectile::Despawn() {
  // Cleared before the pool is called, because the loops in Step and StepCurve watch it to stop.
  alive_ = false;
  if (VeduvezProjectilePool* pool = pool_.Get()) pool->Despawn(*this);
  else Owner().SetActive(false);
}

void VeduvezProjectile::Detonate(Vec2 point) {
  // The round is retired before the blast is dealt, so it is no longer alive while the blast runs.
  // The lines below still read the profile, source and faction, so despawning must leave those
  // fields intact.
  Despawn();
  VeduvezWeaponService* service = shooting_.Get();
  if (!service) return;
  VeduvezBody* source = ignored_.Get();
  const bool protect = curved_ || (source && source->Vehicle());
  service->DetonateRound(&profile_, point, source, faction_, protect);
}

void VeduvezProjectile::Trail(Vec2 from, Vec2 to) {
  VeduvezWeaponService* service = shooting_.Get();
  if (!service) return;
  if (profile_.Kind == K::Bullet) VeduvezWeaponEffects::ShowProjectileTrail(*service, from, to);
  else VeduvezWeaponEffects::ShowSpecialTrail(*service, from, to, profile_.Kind);
}

void VeduvezProjectile::Move(Vec2 origin, Vec2 direction, float distance) {
  const Vec2 to = origin + direction * distance;
  Place(to);
  Trail(origin, to);
}

void VeduvezProjectile::FixedUpdate() {
  if (!alive_) return;
  VeduvezWeaponService* service = shooting_.Get();
  // Without a service the peace rules decide whether the faction is still fighting.
  if (battleShot_ && !(service ? service->Rules() : VeduvezBattleRules::Peace()).Fighting(faction_)) {
    Despawn();
    return;
  }
  // The last step is cut to the lifetime left: at age 2.99 of 3.00 a step of 0.02 flies only 0.01.
  const float dt = std::min(engine::Time::fixedDeltaTime(), std::max(profile_.MaxLifetime - age_, 0.0f));
  age_ += dt;
  if (curved_) {
    StepCurve(dt);
    return;
  }
  const Vec2 g = engine::Physics::Gravity();
  const float k = profile_.GravityScale;
  // Displacement under constant acceleration uses the velocity from the start of the step, so
  // velocity_ must be updated after this line.
  const Vec2 displacement = velocity_ * dt + g * (k * 0.5f * dt * dt);
  velocity_ += g * (k * dt);
  // Only a round under gravity turns to follow its path. For the others angle_ alone gives the
  // heading, and velocity_ supplies just the length of the step.
  if (k > 0 && displacement.SqrLength() > 1e-6f) angle_ = std::atan2(displacement.y, displacement.x) / kRad;
  const float step = std::min(displacement.Length(), remaining_);
  // The whole step is charged in advance; Step gives back the distance left over when it stops at
  // its contact limit.
  remaining_ -= step;
  if (step > 0.00001f) Step(step);
  if (alive_ && (age_ >= profile_.MaxLifetime || remaining_ <= 0.00001f)) {
    // At the end of range or lifetime a blast round explodes where it is, except a cannon shell,
    // which vanishes like a plain bullet.
    if (profile_.BlastRadius > 0 && profile_.Kind != K::CannonShell) Detonate(Position());
    else Despawn();
  }
}

// Spends the distance of one physics step along the polyline of curve points, turning towards the
// next point before each short move.
void VeduvezProjectile::StepCurve(float dt) {
  float a = std::min(profile_.MuzzleSpeed * dt, remaining_);
  while (a > 0.00001f && alive_ && curveSegment_ < CurvePoints) {
    const Vec2 p = Position();
    const Vec2 target = curve_[curveSegment_];
    const float dist = (target - p).Length();
    // Coinciding points, as when origin and target are the same, give no direction and are
    // skipped.
    if (dist < 0.00001f) {
      ++curveSegment_;
      continue;
    }
    angle_ = std::atan2(target.y - p.y, target.x - p.x) / kRad;
    // Pieces of at most 0.16 keep the heading close to the curve. A speed of 40 over 0.02 s is
    // 0.8, which takes at least five pieces.
    const float step = std::min({dist, a, 0.16f});
    remaining_ -= step;
    Step(step);
    if (dist - 0.00001f <= step) ++curveSegment_;
    a -= step;
  }
  if (alive_ && (curveSegment_ >= CurvePoints || age_ >= profile_.MaxLifetime || remaining_ <= 0.00001f))
    Detonate(Position());
}

// ---------------------------------------------------------------- measures

VeduvezSurfaceKind VeduvezProjectile::KindOf(const VeduvezWeaponService& service, const VeduvezHit& hit,
                                             VeduvezPart* piece) {
  using S = VeduvezSurfaceKind;
  // The plate is tested first, so armour counts as metal whatever piece carries it.
  if (hit.Protection.Get()) return S::Metal;
  if (!piece) return S::Ground;
  if (hit.VehicleHealth.Get()) return VeduvezSurfaceTable::FromVehicleModule(hit.VehicleModule);
  VeduvezBody* body = piece->Owner.Get();
  if (!body) return S::Generic;
  // A vehicle piece that belongs to no module counts as metal once the hull has broken up; without
  // the hook this case is passed over.
  if (body->VehicleHealth() && piece->VehiclePartIndex < 0 && service.Neighbours.HullFragmented &&
      service.Neighbours.HullFragmented(*body))
    return S::Metal;
  if (VeduvezCharacterVitals* v = body->Vitals(); v && piece->CharacterPartIndex >= 0) {
    const int i = piece->CharacterPartIndex;
    // An index beyond the part count is not looked up and takes the character's general surface.
    if (i < v->PartCount() && v->State(i).Equipment()) return S::Metal;
    return static_cast<S>(v->Tuning().Surface);
  }
  S kind;
  if (body->ItemDurability() && service.PropSurface(*body, kind)) return kind;
  if (body->Crate()) return S::Wood;
  if (body->Gun()) return S::Metal;
  return VeduvezWeaponRows::IsKnife(body) ? S::Metal : S::Generic;
}

// Measures the path from the entry point to the far side of the collider, which Step turns into
// lost budget. A missing collider or another shape counts as 0.5.
float VeduvezProjectile::PartChord(const VeduvezPart* piece, Vec2 point, Vec2 direction) {
  if (!piece) return 0.5f;
  const engine::Collider* c = piece->Collider.Get();
  if (!c) return 0.5f;
  if (const auto* circle = dynamic_cast<const engine::CircleCollider*>(c)) {
    const Vec2 s = piece->OwnerPtr()->LossyScale();
    const float r = circle->Radius() * std::max(std::fabs(s.x), std::fabs(s.y));
    const Vec2 centre = piece->OwnerPtr()->TransformPoint(circle->Offset());
    const Vec2 d = direction.SqrLength() > 0 ? direction.Normalized() : direction;
    // a is the distance along the heading to the point nearest the centre, b the sideways offset
    // from it. With r = 0.5, a = 0.4 and b = 0.3 the half chord is 0.4 and the result 0.8. A line
    // that misses or only touches the circle gives 0.
    const float a = Vec2::Dot(centre - point, d);
    const float b = Vec2::Cross(d, centre - point);
    if (r <= std::fabs(b)) return 0;
    const float chord = a + std::sqrt(r * r - b * b);
    return chord > 0 ? chord : 0;
  }
  if (const auto* box = dynamic_cast<const engine::BoxCollider*>(c)) {
    const Vec2 size = box->Size(), off = box->Offset();
    return RectChord(*piece, point, direction, {off.x - size.x / 2, off.y - size.y / 2, size.x, size.y});
  }
  return 0.5f;
}

float VeduvezProjectile::RectChord(const VeduvezPart& frame, Vec2 point, Vec2 direction, engine::Rect rect) {
  const Vec2 p = frame.OwnerPtr()->InverseTransformPoint(point);
  // The local direction is not normalised again, so for a unit heading the result stays in world
  // units: at scale 2 it has length 0.5, and crossing a local width of 1 gives 2.
  const Vec2 d = frame.OwnerPtr()->InverseTransformVector(direction);
  // Starting entry at 0 ignores the part of the rectangle behind the point.
  float entry = 0, exit = std::numeric_limits<float>::infinity();
  const float lo[2] = {rect.x, rect.y}, hi[2] = {rect.x + rect.width, rect.y + rect.height};
  const float pp[2] = {p.x, p.y}, dd[2] = {d.x, d.y};
  for (int axis = 0; axis < 2; ++axis) {
    // A path parallel to this axis's sides never crosses them, so it either misses or leaves the
    // interval unchanged.
    if (std::fabs(dd[axis]) < 0.00001f) {
      if (pp[axis] < lo[axis] || pp[axis] > hi[axis]) return 0;
      continue;
    }
    float t0 = (lo[axis] - pp[axis]) / dd[axis], t1 = (hi[axis] - pp[axis]) / dd[axis];
    if (t0 > t1) std::swap(t0, t1);
    entry = std::max(entry, t0);
    exit = std::min(exit, t1);
    if (entry > exit) return 0;
  }
  // The exit stays infinite only when both axes were skipped, that is for a direction of almost no
  // length.
  return std::isfinite(exit) ? std::max(exit - entry, 0.0f) : 0.0f;
}

// The order decides mixed cases: a gun that also has item durability is treated as an item.
VeduvezProjectile::Routing VeduvezProjectile::Classify(const VeduvezWeaponService&, const VeduvezHit& hit,
                                                       VeduvezPart* piece) {
  if (!piece) return Routing::Static;
  if (hit.VehicleHealth.Get()) return Routing::Vehicle;
  VeduvezBody* body = piece->Owner.Get();
  if (body && body->Vitals() && piece->CharacterPartIndex >= 0) return Routing::Character;
  if (body && body->ItemDurability()) return Routing::Item;
  if (body && body->Gun()) return Routing::GunBody;
  return Routing::Plain;
}
