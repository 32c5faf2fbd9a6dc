/*
 * Supplies what the collision shapes have in common: joining and leaving the physics world,
 * rebuilding after a property change, and answering geometry and contact queries. Setters store
 * the value first and then have the world reattach the collider, so a collider outside the world
 * merely keeps the value until it is enabled. Geometry queries work on live fixtures, or on shapes
 * built on the spot from the transform when there are none. Contact queries walk the body's
 * contact list instead, so they find nothing without live fixtures.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/internal/PhysicsDetail.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ShapeWrites.h"

namespace engine {

using namespace physics_detail;

namespace {

// Relies on all fixtures of one collider sitting on the same body, so the first one speaks for the
// rest.
b2Body* BodyOfCollider(const std::vector<b2Fixture*>& fixtures) {
  return fixtures.empty() ? nullptr : fixtures.front()->GetBody();
}

// The collider's shapes placed in the world: the live fixtures, or shapes built
// from the transforms when it has none (disabled, inactive).
template <class Fn>
void ForEachPlaced(const Collider& c, const std::vector<b2Fixture*>& fixtures, ShapeBuilder& scratch, Fn&& fn) {
  if (!fixtures.empty()) {
    for (b2Fixture* f : fixtures) fn(Place(f));
    return;
  }
  scratch.Clear();
  c.BuildInto(c.Owner().LocalToWorld(), scratch);
  // The shapes were built with LocalToWorld and are already in world coordinates; any other
  // transform here would move them twice.
  b2Transform id;
  id.SetIdentity();
  for (auto& p : scratch.polygons) fn(Place(&p, id));
  for (auto& s : scratch.circles) fn(Place(&s, id));
}

}  // namespace

namespace {
// Grows whenever an offset or size changes or a collider is destroyed, so two equal readings mean
// none of these happened in between. Trigger and density changes leave the outline alone and are
// not counted.
uint64_t shapeWrites = 0;
}  // namespace

uint64_t ColliderShapeWrites() { return shapeWrites; }
void physics_detail::NoteColliderShapeWrite() { ++shapeWrites; }

Collider::~Collider() {
  physics_detail::NoteColliderShapeWrite();
  if (world_) world_->ForgetPairs(this);
  if (world_ && worldIndex_ >= 0) {
    world_->DetachCollider(this);
    world_->RemoveCollider(this);
  }
}

// Native is only declared in the header, so the constructor and destructor have to be defined
// where its full type is known.
Collider::Collider() : native_(std::make_unique<Native>()) {}

bool Collider::HasShapes() const { return !native_->fixtures.empty(); }

void Collider::Awake() { world_ = &PhysicsWorld::Current(); }

void Collider::OnEnable() {
  world_ = &PhysicsWorld::Current();
  world_->AddCollider(this);
  world_->AttachCollider(this);
}

void Collider::OnDisable() {
  if (!world_) return;
  world_->DetachCollider(this);
  world_->RemoveCollider(this);
}

void Collider::OnDestroy() {
  if (world_) world_->ForgetPairs(this);
}

void Collider::BuildInto(const Affine2& localToFrame, ShapeBuilder& out) const { BuildShapes(localToFrame, out); }

// The index is -1 until the world lists the collider; then this does nothing, and OnEnable
// attaches with the current values.
void Collider::Rebuild() {
  if (world_ && worldIndex_ >= 0) world_->AttachCollider(this);
}

void Collider::SetTrigger(bool on) {
  if (on == trigger_) return;
  trigger_ = on;
  Rebuild();
}

void Collider::SetOffset(Vec2 offset) {
  // The finite test is needed besides the equality test, because NaN compares unequal to
  // everything and would get through.
  if (!offset.IsFinite() || offset == offset_) return;
  offset_ = offset;
  physics_detail::NoteColliderShapeWrite();
  Rebuild();
}

void Collider::SetDensity(float density) {
  if (!std::isfinite(density) || density < 0 || density == density_) return;
  density_ = density;
  Rebuild();
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicsMaterial> material) {
  material_ = std::move(material);
  // Friction and bounciness are applied to the collider as it stands, without a rebuild. A null
  // material falls back to the defaults.
  if (world_) world_->ApplyMaterial(this);
}

float Collider::Friction() const { return material_ ? material_->Friction() : PhysicsMaterial::kDefaultFriction; }
float Collider::Bounciness() const {
  return material_ ? material_->Bounciness() : PhysicsMaterial::kDefaultBounciness;
}

RigidBody* Collider::BodyItWouldJoin() const {
  // Live fixtures with no body_ mean the collider is static, so there is no body to look for.
  if (!native_->fixtures.empty() || !OwnerPtr()) return nullptr;
  // The search starts at the collider's own object. A disabled body does not end it: an enabled
  // one further up still wins.
  for (SceneObject* o = OwnerPtr(); o; o = o->Parent())
    if (RigidBody* r = o->GetComponent<RigidBody>(); r && r->IsActiveAndEnabled()) return r;
  return nullptr;
}

// Colliders of one body share an identity, while each static collider has its own.
uint32_t Collider::BodyIdentity() const {
  RigidBody* rb = AttachedRigidBody();
  return rb ? rb->InstanceId() : InstanceId();
}

// The slow path of Linked, taken when no kept answer matches. A null result is stored as well, so
// a component known to be absent is not searched for again until the structure changes.
Component* Collider::Relink(const std::type_info& type, bool above, Component* (*find)(const SceneObject&)) const {
  if (!OwnerPtr()) return nullptr;
  // A change of structure (a component added or destroyed, a parent changed) may change any answer.
  if (const uint64_t version = Owner().GetScene().StructureVersion(); version != linksVersion_) {
    links_ = {};
    linksVersion_ = version;
    nextLink_ = 0;
  }
  Component* c = find(Owner());
  Link& slot = links_[nextLink_];
  // With four slots the index runs 0, 1, 2, 3, 0, so a fifth lookup replaces the oldest.
  nextLink_ = static_cast<uint8_t>((nextLink_ + 1) % links_.size());
  slot = {&type, above, Ref<Component>(c)};
  return c;
}

Rect Collider::Bounds() const {
  ShapeBuilder scratch;
  b2AABB box;
  // The box starts inside out, so the first shape replaces both corners. Shapes spanning x 0 to 1
  // and 3 to 5 give x 0 and width 5.
  box.lowerBound.Set(b2_maxFloat, b2_maxFloat);
  box.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
  bool any = false;
  ForEachPlaced(*this, native_->fixtures, scratch, [&](const PlacedShape& s) {
    b2AABB b = TightBounds(s);
    box.lowerBound = b2Min(box.lowerBound, b.lowerBound);
    box.upperBound = b2Max(box.upperBound, b.upperBound);
    any = true;
  });
  // Without shapes the inverted box would be meaningless, so the result is an empty rectangle at
  // the owner's position.
  if (!any) {
    Vec2 p = OwnerPtr() ? Owner().Position().xy() : Vec2{};
    return {p.x, p.y, 0, 0};
  }
  return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
          box.upperBound.y - box.lowerBound.y};
}

Vec2 Collider::ClosestPoint(Vec2 point) const {
  if (!point.IsFinite()) return point;
  b2Vec2 v = ToB2(point);
  PlacedShape probe = Cloud(&v, 1);
  ShapeBuilder scratch;
  float best = b2_maxFloat;
  Vec2 bestPoint = point;
  ForEachPlaced(*this, native_->fixtures, scratch, [&](const PlacedShape& s) {
    // Returning leaves only this callback, not the loop, so later shapes must be skipped once the
    // point is known to be inside.
    if (best <= 0) return;
    DistanceResult d = ShapeDistance(s, probe);
    if (d.surface <= 0) {
      best = 0;
      bestPoint = point;
      return;
    }
    if (d.surface < best) {
      best = d.surface;
      // Steps from the core point out to the surface. With pointA (0,0), the probe at (2,0) and
      // visible 0.5, n is (1,0) and the result (0.5,0).
      Vec2 n = d.core > 0 ? (d.pointB - d.pointA) / d.core : Vec2{};
      bestPoint = d.pointA + n * s.visible;
    }
  });
  return bestPoint;
}

bool Collider::OverlapPoint(Vec2 point) const {
  if (!point.IsFinite()) return false;
  b2Vec2 v = ToB2(point);
  PlacedShape probe = Cloud(&v, 1);
  ShapeBuilder scratch;
  bool inside = false;
  ForEachPlaced(*this, native_->fixtures, scratch, [&](const PlacedShape& s) {
    if (!inside && ShapeDistance(s, probe).surface <= 0) inside = true;
  });
  return inside;
}

ColliderDistance Collider::Distance(const Collider& other) const {
  ColliderDistance out;
  ShapeBuilder scratchA, scratchB;
  ForEachPlaced(*this, native_->fixtures, scratchA, [&](const PlacedShape& a) {
    ForEachPlaced(other, other.native_->fixtures, scratchB, [&](const PlacedShape& b) {
      DistanceResult d = ShapeDistance(a, b);
      float dist = d.surface;
      Vec2 n;
      // Once the cores meet, the two points give no usable direction, and dividing by core could
      // divide by zero. The separating axis test then supplies the normal and depth, capped at 0.
      if (d.core > 1e-6f) {
        n = (d.pointB - d.pointA) / d.core;
      } else {
        SatResult sat = Separate(a, b);
        dist = std::min(sat.separation, 0.0f);
        n = sat.normal;
      }
      // The smallest value over all shape pairs wins, so among overlapping pairs the deepest is
      // reported.
      if (!out.valid || dist < out.distance) {
        out.valid = true;
        out.distance = dist;
        out.normal = n;
        out.pointA = d.pointA + n * a.visible;
        out.pointB = d.pointB - n * b.visible;
        out.isOverlapped = dist <= 0;
      }
    });
  });
  return out;
}

int Collider::GetContacts(std::span<Collider*> out) const {
  b2Body* body = BodyOfCollider(native_->fixtures);
  if (!body) return 0;
  int n = 0;
  for (b2ContactEdge* e = body->GetContactList(); e && n < static_cast<int>(out.size()); e = e->next) {
    b2Contact* c = e->contact;
    if (!c->IsTouching()) continue;
    Collider* a = ColliderOf(c->GetFixtureA());
    Collider* b = ColliderOf(c->GetFixtureB());
    // The list belongs to the whole body, so contacts of its other colliders turn up too and yield
    // null here.
    Collider* other = a == this ? b : (b == this ? a : nullptr);
    // Colliders made of several fixtures can share several contacts; searching the filled part of
    // the buffer keeps each partner to one entry.
    if (!other || !other->IsActiveAndEnabled() || std::find(out.begin(), out.begin() + n, other) != out.begin() + n)
      continue;
    out[n++] = other;
  }
  return n;
}

bool Collider::IsTouchingLayers(uint32_t mask) const {
  b2Body* body = BodyOfCollider(native_->fixtures);
  if (!body) return false;
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    if (!c->IsTouching()) continue;
    Collider* a = ColliderOf(c->GetFixtureA());
    Collider* b = ColliderOf(c->GetFixtureB());
    Collider* other = a == this ? b : (b == this ? a : nullptr);
    // Layer 5 with mask 0x20 shifts down to 1 and matches. The & 31 keeps the shift within the
    // mask's 32 bits.
    if (other && (mask >> (other->Layer() & 31) & 1u)) return true;
  }
  return false;
}

bool Collider::IsTouching(const Collider& other) const {
  b2Body* body = BodyOfCollider(native_->fixtures);
  if (!body || other.native_->fixtures.empty()) return false;
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    if (!c->IsTouching()) continue;
    Collider* a = ColliderOf(c->GetFixtureA());
    Collider* b = ColliderOf(c->GetFixtureB());
    // Either collider may be fixture A, so both orders are tested.
    if ((a == this && b == &other) || (a == &other && b == this)) return true;
  }
  return false;
}

}  // namespace engine

namespace engine {

int Collider::Cast(Vec2 direction, float distance, const QueryFilter& filter, std::span<RaycastHit> hits) const {
  // world_ is null until Awake or OnEnable has run, and the cast then reports no hits.
  return world_ ? world_->CastCollider(*this, direction, distance, filter, hits) : 0;
}

}  // namespace engine
