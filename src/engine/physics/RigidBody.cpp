/*
 * Ties a scene object to a Box2D body that exists only between CreateBody and DestroyBody.
 * Settings live in the component and are forwarded to the Box2D body when there is one, so a value
 * set earlier takes effect on creation. Velocities are held by the Box2D body while it exists and
 * are copied back when it goes. Changes to shapes, type or mass settings end in UpdateMass, which
 * lays the explicit mass, centre and inertia over Box2D's own figures. Scene angles are in
 * degrees, Box2D angles in radians, and the conversion happens here.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/internal/BroadPhasePairs.h"
#include "engine/physics/internal/KeptMass.h"
#include "engine/physics/internal/PhysicsDetail.h"

namespace engine {

using namespace physics_detail;

namespace {
// A value other than Kinematic or Static becomes a dynamic body.
b2BodyType ToB2(BodyType t) {
  switch (t) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}
}  // namespace

RigidBody::~RigidBody() {
  if (boxBody_) DestroyBody();
  if (world_ && worldIndex_ >= 0) world_->RemoveBody(this);
}

RigidBody::RigidBody() : native_(std::make_unique<Native>()) {}

bool RigidBody::Live() const { return boxBody_ != nullptr; }

void RigidBody::Awake() { world_ = &PhysicsWorld::Current(); }

// The body joins the world's list and gets its Box2D body before ReattachBelow runs.
void RigidBody::OnEnable() {
  world_ = &PhysicsWorld::Current();
  world_->AddBody(this);
  CreateBody();
  world_->ReattachBelow(Owner(), nullptr);
}

// DestroyBody leaves this body's colliders without a body, so ReattachBelow comes last, once this
// body is off the world's list.
void RigidBody::OnDisable() {
  if (!world_) return;
  DestroyBody();
  world_->RemoveBody(this);
  world_->ReattachBelow(Owner(), this);
}

// Does nothing when a Box2D body already exists or no world is known. The pose comes from the
// scene object, while the velocities are those DestroyBody saved, so disabling and enabling a body
// keeps its motion.
void RigidBody::CreateBody() {
  if (boxBody_ || !world_) return;
  SceneObject& obj = Owner();
  Vec2 p = obj.Position().xy();
  float a = obj.Rotation() * kDeg2Rad;
  b2BodyDef def;
  def.type = engine::ToB2(type_);
  def.position = physics_detail::ToB2(p);
  def.angle = a;
  def.linearVelocity = physics_detail::ToB2(velocity_);
  def.angularVelocity = angularVelocity_;
  def.linearDamping = linearDrag_;
  def.angularDamping = angularDrag_;
  def.gravityScale = gravityScale_;
  def.fixedRotation = freezeRotation_;
  def.bullet = false;  // decided by speed before each step
  def.allowSleep = sleepingAllowed_;
  def.enabled = simulated_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  boxBody_ = world_->impl_->MakeBody(def);
  physics_detail::ForgetContacts(boxBody_);
  // Previous, drawn and frozen poses all start at the same place, so nothing is blended from or
  // held at a pose of an earlier Box2D body.
  prevPos_ = renderPos_ = frozenAt_ = p;
  prevAngle_ = renderAngle_ = a;
  rendered_ = true;  // the object already shows this pose
  chainHash_ = BodyHash(&obj, parentsHash_);
  obj.WatchPose();  // the syncs ask only the bodies below a noted change
  // The pose write of one of two bodies on an object changes the other's chain unnoted: a world
  // where that ever happens has its syncs ask every body.
  for (const auto& c : obj.AllComponents())
    if (c.get() != this && SceneObject::ComponentAs<RigidBody>(c.get())) world_->impl_->bodiesShareObjects = true;
  lastScale_ = obj.LossyScale();
  world_->ancestryDirty_ = true;
  ++world_->impl_->bodyChanges;
  // Mass is settled before the joints are retried, because springs take their stiffness from the
  // masses they join.
  UpdateMass();
  world_->RetryJoints();
}

// Saves the velocities for the next CreateBody. The reads must come before EndBody, after which
// the Box2D body may not be touched.
void RigidBody::DestroyBody() {
  if (!boxBody_) return;
  velocity_ = FromB2(boxBody_->GetLinearVelocity());
  angularVelocity_ = boxBody_->GetAngularVelocity();
  // Fixtures belong to the Box2D body, so each collider lets go of its own before that body ends.
  for (Collider* c : colliders_) {
    c->native_->fixtures.clear();
    c->body_ = nullptr;
  }
  colliders_.clear();
  world_->impl_->EndBody(boxBody_);
  boxBody_ = nullptr;
  ++world_->impl_->bodyChanges;
}

void RigidBody::UpdateMass() { UpdateMass(false, 0); }

// For a caller after whose work Box2D may already have reset the mass: resetsBefore lets
// ResetWouldRepeat tell whether another reset can be skipped.
void RigidBody::UpdateMassAfterReset(uint64_t resetsBefore) { UpdateMass(true, resetsBefore); }

void RigidBody::UpdateMass(bool afterReset, uint64_t resetsBefore) {
  // Cleared even without a Box2D body: the widths MeasureSweep found may no longer fit the shapes.
  sweepMeasured_ = false;
  if (!boxBody_) return;
  // Springs derive their stiffness from the masses they join.
  struct Notify {
    b2Body* body;
    float& mass;
    float& inertia;
    ~Notify() {
      // Compares with the values the joints were last told, so an update that changes nothing
      // neither rederives stiffness nor wakes the body.
      if (body->GetMass() == mass && body->GetInertia() == inertia) return;
      mass = body->GetMass();
      inertia = body->GetInertia();
      for (b2JointEdge* e = body->GetJointList(); e; e = e->next) {
        if (auto* j = reinterpret_cast<Joint*>(e->joint->GetUserData().pointer)) j->RederiveStiffness();
        body->SetAwake(true);  // a new balance: a sleeping load would never find it
      }
    }
  } notify{boxBody_, jointMass_, jointInertia_};
  // Left before the springs are told (they may ask a mass), on every way out.
  struct Copy {
    const b2Body* body;
    float& mass;
    ~Copy() { mass = body->GetMass(); }
  } copy{boxBody_, boxMass_};
  if (!afterReset || !physics_detail::ResetWouldRepeat(*boxBody_, resetsBefore)) boxBody_->ResetMassData();
  // Static and kinematic bodies have no mass in Box2D; mass_ and the other settings stay stored
  // for a later change to dynamic.
  if (type_ != BodyType::Dynamic) return;
  b2MassData md;
  boxBody_->GetMassData(&md);
  // Without a fixture of positive density, Box2D's figures are not used: the area mass is 0, the
  // centre is the origin and the inertia is 0.
  bool hasShapes = false;
  for (Collider* c : colliders_)
    if (!c->native_->fixtures.empty() && c->density_ > 0) hasShapes = true;
  float areaMass = hasShapes ? md.mass : 0.0f;
  Vec2 c = hasShapes ? FromB2(md.center) : Vec2{};
  float ic = hasShapes ? md.I - md.mass * c.SqrLength() : 0.0f;
  float m = autoMass_ ? (areaMass > 0 ? areaMass : 1.0f) : mass_;
  if (!(m > 0)) m = 1;
  // Inertia grows in proportion to mass for a fixed shape, so an explicit mass scales the shapes'
  // figure by m / areaMass.
  float inertia = explicitInertia_ ? inertia_ : (areaMass > 0 ? ic * (m / areaMass) : 0.0f);
  Vec2 center = explicitCom_ ? com_ : c;
  // The automatic mass is written back, so switching automatic mass off later keeps the last
  // computed value.
  if (autoMass_) mass_ = m;
  b2MassData out;
  out.mass = m;
  out.center = physics_detail::ToB2(center);
  out.I = std::max(inertia, 0.0f) + m * center.SqrLength();
  // Box2D takes the inertia about the centre back out of I; a sliver whose own inertia is lost
  // to rounding there would come back as zero or less, so it turns as a point would not at all.
  if (!(out.I - m * b2Dot(out.center, out.center) > 0)) out.I = 0;
  boxBody_->SetMassData(&out);
  physics_detail::ForgetLastReset();
}

void RigidBody::SetType(BodyType type) {
  if (type == type_) return;
  type_ = type;
  if (SceneObject* o = OwnerPtr()) o->NoteWatchedChange();
  if (boxBody_) {
    // Box2D's SetType recomputes the mass from the shapes, which drops the explicit values;
    // UpdateMass puts them back.
    boxBody_->SetType(engine::ToB2(type));
    UpdateMass();
  }
}

void RigidBody::SetSimulated(bool on) {
  if (on == simulated_) return;
  simulated_ = on;
  if (SceneObject* o = OwnerPtr()) o->NoteWatchedChange();
  if (!boxBody_) return;
  boxBody_->SetEnabled(on);
  if (on && world_)  // its pieces' shapes were made again
    for (const Collider* c : colliders_) world_->impl_->TellLayers(*c);
}

// An accepted mass also turns automatic mass off. Zero, negative and non-finite values are ignored
// and leave both settings as they were.
void RigidBody::SetMass(float kg) {
  if (!std::isfinite(kg) || kg <= 0) return;
  mass_ = kg;
  autoMass_ = false;
  UpdateMass();
}

void RigidBody::SetUseAutoMass(bool on) {
  autoMass_ = on;
  UpdateMass();
}

Vec2 RigidBody::CenterOfMass() const { return boxBody_ ? FromB2(boxBody_->GetLocalCenter()) : com_; }

void RigidBody::SetCenterOfMass(Vec2 local) {
  if (!local.IsFinite()) return;
  com_ = local;
  explicitCom_ = true;
  UpdateMass();
}

void RigidBody::ResetCenterOfMass() {
  explicitCom_ = false;
  UpdateMass();
}

Vec2 RigidBody::WorldCenterOfMass() const {
  return boxBody_ ? FromB2(boxBody_->GetWorldCenter()) : GetRelativePoint(com_);
}

// GetInertia is about the body's origin, so the centre term comes off: 7.5 with mass 6 and centre
// (1, 0) gives 1.5, the same kind of value SetInertia takes.
float RigidBody::Inertia() const {
  if (!boxBody_ || type_ != BodyType::Dynamic) return inertia_;
  b2Vec2 lc = boxBody_->GetLocalCenter();
  return boxBody_->GetInertia() - boxBody_->GetMass() * b2Dot(lc, lc);
}

void RigidBody::SetInertia(float inertia) {
  if (!std::isfinite(inertia) || inertia < 0) return;
  inertia_ = inertia;
  explicitInertia_ = true;
  UpdateMass();
}

void RigidBody::ResetInertia() {
  explicitInertia_ = false;
  UpdateMass();
}

void RigidBody::SetLinearDrag(float d) {
  if (!std::isfinite(d) || d < 0) return;
  linearDrag_ = d;
  if (boxBody_) boxBody_->SetLinearDamping(d);
}

void RigidBody::SetAngularDrag(float d) {
  if (!std::isfinite(d) || d < 0) return;
  angularDrag_ = d;
  if (boxBody_) boxBody_->SetAngularDamping(d);
}

void RigidBody::SetGravityScale(float s) {
  if (!std::isfinite(s)) return;
  gravityScale_ = s;
  if (boxBody_) boxBody_->SetGravityScale(s);
}

void RigidBody::SetFreezeRotation(bool on) {
  freezeRotation_ = on;
  if (boxBody_) {
    // SetFixedRotation makes Box2D reset the mass from the shapes, so the explicit values have to
    // be laid over it again.
    boxBody_->SetFixedRotation(on);
    UpdateMass();
  }
}

void RigidBody::SetFreezeX(bool on) {
  freezeX_ = on;
  // The hold position is taken per axis at the moment of the call, so freezing x leaves the y held
  // by SetFreezeY alone.
  frozenAt_.x = Position().x;
  if (on) physics_detail::BodiesMovedOrFrozen() = true;
}

void RigidBody::SetFreezeY(bool on) {
  freezeY_ = on;
  frozenAt_.y = Position().y;
  if (on) physics_detail::BodiesMovedOrFrozen() = true;
}

void RigidBody::SetContinuous(bool on) {
  continuous_ = on;
  sweepHold_ = 0;
  // Switching off clears the bullet flag at once; switching on sets no flag here, since that is
  // decided by speed before each step.
  if (boxBody_ && !on) boxBody_->SetBullet(false);
}

namespace {

/// The span [lo, hi] of the line p + t d inside a solid shape; empty when lo > hi.
struct Span {
  float lo, hi;
};

// Needs d of unit length, as the circle's quadratic leaves out the division by its square. For a
// circle of radius 1 at the origin, p (0.5, 0) and d (1, 0): b is 0.5, disc is 1 and the span is
// [-1.5, 0.5]. A miss returns {1, 0}, which reads as empty because lo > hi.
Span SpanIn(const b2Shape* shape, b2Vec2 p, b2Vec2 d) {
  if (shape->GetType() == b2Shape::e_circle) {
    const auto* c = static_cast<const b2CircleShape*>(shape);
    const b2Vec2 q = p - c->m_p;
    const float b = b2Dot(q, d), disc = b * b - (b2Dot(q, q) - c->m_radius * c->m_radius);
    if (disc < 0) return {1, 0};
    const float r = std::sqrt(disc);
    return {-b - r, -b + r};
  }
  const auto* poly = static_cast<const b2PolygonShape*>(shape);
  // The line starts unbounded and each edge's half-plane cuts it: an edge crossed outward lowers
  // hi, one crossed inward raises lo. If the cuts pass each other, lo > hi and the line misses.
  float lo = -b2_maxFloat, hi = b2_maxFloat;
  for (int i = 0; i < poly->m_count; ++i) {
    const float side = b2Dot(poly->m_normals[i], p - poly->m_vertices[i]);
    const float rate = b2Dot(poly->m_normals[i], d);
    // A line nearly parallel to an edge would divide by almost zero. Outside that edge it misses
    // the polygon; inside, the edge sets no limit.
    if (std::fabs(rate) < 1e-7f) {
      if (side > 0) return {1, 0};
      continue;
    }
    const float t = -side / rate;
    if (rate > 0) hi = std::min(hi, t);
    else lo = std::max(lo, t);
  }
  return {lo, hi};
}

// At density 1 the mass equals the area.
float AreaOf(const b2Shape* shape) {
  b2MassData m;
  shape->ComputeMass(&m, 1.0f);
  return m.mass;
}

}  // namespace

// Needs a live Box2D body. Finds half the thinnest width of the solid shapes and the farthest
// distance of their outline from the centre of mass. The result holds until UpdateMass clears
// sweepMeasured_.
void RigidBody::MeasureSweep() {
  sweepMeasured_ = true;
  b2Body* bb = boxBody_;
  const b2Vec2 center = bb->GetLocalCenter();
  std::vector<const b2Shape*> solid;
  float largest = 0;
  for (const b2Fixture* f = bb->GetFixtureList(); f; f = f->GetNext()) {
    const b2Shape* shape = f->GetShape();
    // Sensors stop nothing, and only circles and polygons have an inside to measure.
    if (f->IsSensor() || (shape->GetType() != b2Shape::e_circle && shape->GetType() != b2Shape::e_polygon)) continue;
    solid.push_back(shape);
    largest = std::max(largest, AreaOf(shape));
  }
  // Several shapes move as one body, which is as thin as the shape they make together:
  // across a shape, the union's unbroken run through its middle counts, not the shape's
  // own width (a grip built of steps is as wide as the grip). Shapes under a sixteenth of
  // the largest one's area are details riding on the rest (a gun's sights, rail and
  // trigger): what only they could meet, the body does not pass through.
  auto runAcross = [&](b2Vec2 p, b2Vec2 d, float own) {
    if (solid.size() < 2) return own;
    // The run starts at p itself, t = 0, and grows from there. Spans [-0.5, 0.5] and [0.5, 1.5]
    // join into a run of 2, while [3, 4] stays apart because of the gap.
    float lo = 0, hi = 0;
    std::vector<Span> spans;
    for (const b2Shape* other : solid)
      if (Span s = SpanIn(other, p, d); s.lo <= s.hi) spans.push_back(s);
    // Repeats until nothing grows, since a span passed over early may touch the run once a later
    // one has extended it.
    for (bool grew = true; grew;) {
      grew = false;
      for (Span& s : spans)
        if (s.lo <= s.hi && s.lo <= hi + b2_linearSlop && s.hi >= lo - b2_linearSlop) {
          if (s.lo < lo || s.hi > hi) grew = true;
          lo = std::min(lo, s.lo);
          hi = std::max(hi, s.hi);
          // A joined span is made empty so that it is not looked at again.
          s = {1, 0};
        }
    }
    return std::max(own, hi - lo);
  };
  float half = b2_maxFloat, reach = 0;
  for (const b2Shape* shape : solid) {
    // With a largest area of 1.6 the limit is 0.1: a shape of area 0.05 is a detail, one of 0.2 is
    // not. Details are left out of the half width but still count for the reach.
    const bool detail = solid.size() > 1 && AreaOf(shape) < largest / 16;
    if (shape->GetType() == b2Shape::e_circle) {
      const auto* c = static_cast<const b2CircleShape*>(shape);
      if (!detail) half = std::min(half, c->m_radius);
      reach = std::max(reach, (c->m_p - center).Length() + c->m_radius);
    } else {
      const auto* p = static_cast<const b2PolygonShape*>(shape);
      // The thinnest width of a convex polygon lies across one of its edges.
      float width = b2_maxFloat;
      for (int i = 0; i < p->m_count; ++i) {
        // Normals point outward, so the other corners lie at or below zero; the lowest value,
        // negated, is the polygon's width across this edge.
        float deepest = 0;
        for (int j = 0; j < p->m_count; ++j)
          deepest = std::min(deepest, b2Dot(p->m_normals[i], p->m_vertices[j] - p->m_vertices[i]));
        if (!detail) width = std::min(width, runAcross(p->m_centroid, p->m_normals[i], -deepest));
        reach = std::max(reach, (p->m_vertices[i] - center).Length() + p->m_radius);
      }
      if (!detail) half = std::min(half, 0.5f * width + p->m_radius);
    }
  }
  // With no solid shape half was never lowered, and the width becomes 0 instead of the huge start
  // value.
  sweepHalfWidth_ = half == b2_maxFloat ? 0.0f : half;
  sweepReach_ = reach;
}

bool RigidBody::Swept() const { return boxBody_ && boxBody_->IsBullet(); }

// Needs a live Box2D body.
void RigidBody::SetSwept(bool on) {
  if (boxBody_->IsBullet() != on) boxBody_->SetBullet(on);
}

void RigidBody::SetSleepingAllowed(bool on) {
  sleepingAllowed_ = on;
  if (boxBody_) boxBody_->SetSleepingAllowed(on);
}

Vec2 RigidBody::Position() const {
  if (boxBody_) return FromB2(boxBody_->GetPosition());
  return OwnerPtr() ? Owner().Position().xy() : Vec2{};
}

float RigidBody::Rotation() const {
  if (boxBody_) return boxBody_->GetAngle() * kRad2Deg;
  return OwnerPtr() ? Owner().Rotation() : 0.0f;
}

// Without a Box2D body the pose goes straight to the scene object, where CreateBody will pick it
// up.
void RigidBody::SetPositionAndRotation(Vec2 p, float degrees) {
  if (!p.IsFinite() || !std::isfinite(degrees)) return;
  if (!boxBody_) {
    Owner().SetPosition(p);
    Owner().SetRotation(degrees);
    return;
  }
  float a = degrees * kDeg2Rad;
  boxBody_->SetTransform(physics_detail::ToB2(p), a);
  // SetTransform does not wake a sleeping body, which could then hang where nothing supports it.
  boxBody_->SetAwake(true);
  // A teleport: the drawn pose jumps too instead of smearing across the gap.
  prevPos_ = p;
  prevAngle_ = a;
  // A frozen axis now holds the new place; otherwise it would still refer to the one before the
  // jump.
  frozenAt_ = p;
}

void RigidBody::SetPosition(Vec2 p) {
  if (!p.IsFinite()) return;
  SetPositionAndRotation(p, Rotation());
}

void RigidBody::SetRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  SetPositionAndRotation(Position(), degrees);
}

Vec2 RigidBody::Velocity() const { return boxBody_ ? FromB2(boxBody_->GetLinearVelocity()) : velocity_; }

// velocity_ is written only without a Box2D body; with one it may be out of date until DestroyBody
// refreshes it.
void RigidBody::SetVelocity(Vec2 v) {
  if (!v.IsFinite()) return;
  if (boxBody_) boxBody_->SetLinearVelocity(physics_detail::ToB2(v));
  else velocity_ = v;
}

float RigidBody::AngularVelocity() const {
  return (boxBody_ ? boxBody_->GetAngularVelocity() : angularVelocity_) * kRad2Deg;
}

void RigidBody::SetAngularVelocity(float dps) {
  if (!std::isfinite(dps)) return;
  if (boxBody_) boxBody_->SetAngularVelocity(dps * kDeg2Rad);
  else angularVelocity_ = dps * kDeg2Rad;
}

// Only records the target; the body does not move during this call. A second call before the
// target is used replaces the first.
void RigidBody::MovePosition(Vec2 p) {
  if (!p.IsFinite()) return;
  moveTarget_ = p;
  moveTargetSet_ = true;
  physics_detail::BodiesMovedOrFrozen() = true;
}

void RigidBody::MoveRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  moveAngle_ = degrees * kDeg2Rad;
  moveRotationSet_ = true;
  physics_detail::BodiesMovedOrFrozen() = true;
}

RigidBody::Reading RigidBody::Read() const {
  return {Position(), Velocity(), Rotation(), AngularVelocity(), Inertia()};
}

void RigidBody::AddTorqueAndForce(float torque, Vec2 force, bool withForce) {
  AddTorque(torque);
  if (withForce) AddForce(force);
}

// Without a Box2D body the push is dropped, not kept for later. An impulse changes the velocity at
// once, while a force acts over the next step; both wake the body.
void RigidBody::AddForce(Vec2 f, ForceMode mode) {
  if (!boxBody_ || !f.IsFinite()) return;
  if (mode == ForceMode::Impulse) boxBody_->ApplyLinearImpulseToCenter(physics_detail::ToB2(f), true);
  else boxBody_->ApplyForceToCenter(physics_detail::ToB2(f), true);
}

void RigidBody::AddForceAtPosition(Vec2 f, Vec2 p, ForceMode mode) {
  if (!boxBody_ || !f.IsFinite() || !p.IsFinite()) return;
  if (mode == ForceMode::Impulse) boxBody_->ApplyLinearImpulse(physics_detail::ToB2(f), physics_detail::ToB2(p), true);
  else boxBody_->ApplyForce(physics_detail::ToB2(f), physics_detail::ToB2(p), true);
}

void RigidBody::AddTorque(float t, ForceMode mode) {
  if (!boxBody_ || !std::isfinite(t)) return;
  if (mode == ForceMode::Impulse) boxBody_->ApplyAngularImpulse(t, true);
  else boxBody_->ApplyTorque(t, true);
}

// A point away from the centre of mass also moves with the spin. Without a Box2D body the spin is
// left out and the stored linear velocity is returned.
Vec2 RigidBody::GetPointVelocity(Vec2 p) const {
  if (!p.IsFinite()) return {};
  if (!boxBody_) return velocity_;
  return FromB2(boxBody_->GetLinearVelocityFromWorldPoint(physics_detail::ToB2(p)));
}

// Uses the motion recorded for the step, not what the solver left, and the present velocity if
// none is recorded. With centre (0, 0), velocity (1, 0) and 3 rad/s, the point (2, 0) moves at (1,
// 0) + (0, 2) * 3 = (1, 6).
Vec2 RigidBody::GetPointVelocityBeforeStep(Vec2 p) const {
  if (!p.IsFinite()) return {};
  if (!stepped_ || !boxBody_) return GetPointVelocity(p);
  const Vec2 r = p - stepCenter_;
  return stepVelocity_ + Vec2(-r.y, r.x) * stepAngular_;
}

// World to local, the inverse of GetRelativePoint. Only position and rotation enter; the object's
// scale does not.
Vec2 RigidBody::GetPoint(Vec2 p) const {
  if (boxBody_) return FromB2(boxBody_->GetLocalPoint(physics_detail::ToB2(p)));
  return (p - Position()).Rotated(-Rotation());
}

Vec2 RigidBody::GetRelativePoint(Vec2 local) const {
  if (boxBody_) return FromB2(boxBody_->GetWorldPoint(physics_detail::ToB2(local)));
  return Position() + local.Rotated(Rotation());
}

// Returns the distance between the two anchor points and the length of their relative velocity. If
// either side has no Box2D body, both go through the slower calls that handle that case.
RigidBody::Gap RigidBody::GapTo(Vec2 local, const RigidBody& other, Vec2 otherLocal) const {
  const b2Body* a = boxBody_;
  const b2Body* b = other.boxBody_;
  if (!a || !b) {
    const Vec2 pa = GetRelativePoint(local), pb = other.GetRelativePoint(otherLocal);
    return {(pa - pb).Length(), (GetPointVelocity(pa) - other.GetPointVelocity(pb)).Length()};
  }
  // GetRelativePoint's and GetPointVelocity's own Box2D reads, without their calls.
  const b2Vec2 wa = a->GetWorldPoint(physics_detail::ToB2(local)), wb = b->GetWorldPoint(physics_detail::ToB2(otherLocal));
  const Vec2 pa = FromB2(wa), pb = FromB2(wb);
  // A non-finite point counts as standing still, as in GetPointVelocity.
  const Vec2 va = pa.IsFinite() ? FromB2(a->GetLinearVelocityFromWorldPoint(wa)) : Vec2{};
  const Vec2 vb = pb.IsFinite() ? FromB2(b->GetLinearVelocityFromWorldPoint(wb)) : Vec2{};
  return {(pa - pb).Length(), (va - vb).Length()};
}

// Copies the pose and velocities once, so they do not follow later changes of the body. The result
// keeps a plain pointer to this body and must not outlive it.
BodyMotion RigidBody::Motion() const {
  BodyMotion m;
  m.body_ = this;
  if (const b2Body* b = boxBody_) {
    const b2Transform& xf = b->GetTransform();
    m.position_ = FromB2(xf.p);
    m.cos_ = xf.q.c;
    m.sin_ = xf.q.s;
    m.center_ = FromB2(b->GetWorldCenter());
    m.velocity_ = FromB2(b->GetLinearVelocity());
    m.angular_ = b->GetAngularVelocity();
    m.live_ = m.velocityLive_ = true;
  }
  return m;
}

// Only the velocity part goes back to before the step; the position, cosine and sine stay the
// present ones.
BodyMotion RigidBody::MotionBeforeStep() const {
  BodyMotion m = Motion();
  m.beforeStep_ = true;
  // GetPointVelocityBeforeStep's stepVelocity + (-r.y, r.x) * w: the same products and sums.
  if (stepped_ && boxBody_) {
    m.center_ = stepCenter_;
    m.velocity_ = stepVelocity_;
    m.angular_ = stepAngular_;
  } else {
    // No step is recorded, so the copied velocity is marked as not usable; VelocityAsked gets the
    // answer through GetPointVelocityBeforeStep, which falls back to the present velocity.
    m.velocityLive_ = false;
  }
  return m;
}

// Without a body the local point is taken as a world point, and VelocityAsked reports it as
// standing still.
Vec2 BodyMotion::PointAsked(Vec2 local) const { return body_ ? body_->GetRelativePoint(local) : local; }

Vec2 BodyMotion::VelocityAsked(Vec2 worldPoint) const {
  if (!body_) return {};
  return beforeStep_ ? body_->GetPointVelocityBeforeStep(worldPoint) : body_->GetPointVelocity(worldPoint);
}

bool RigidBody::IsAwake() const { return boxBody_ && boxBody_->IsAwake(); }
void RigidBody::WakeUp() {
  if (boxBody_) boxBody_->SetAwake(true);
}
void RigidBody::Sleep() {
  if (boxBody_) boxBody_->SetAwake(false);
}

int RigidBody::Cast(Vec2 direction, float distance, const QueryFilter& filter, std::span<RaycastHit> hits) const {
  if (!world_) return 0;
  return world_->CastBody(*this, direction, distance, filter, hits);
}

}  // namespace engine

namespace engine {

// Writes one entry per contact point, so a box resting flat on another can give two for the same
// pair. Stops when out is full, even between the points of one contact, and returns the number
// written; later entries of out are left untouched.
int RigidBody::GetContacts(std::span<BodyContact> out, const QueryFilter& filter) const {
  if (!boxBody_ || !simulated_) return 0;
  int n = 0;
  for (b2ContactEdge* e = boxBody_->GetContactList(); e && n < static_cast<int>(out.size()); e = e->next) {
    b2Contact* c = e->contact;
    // Box2D also lists pairs whose bounding boxes merely overlap, so contacts that do not touch
    // are skipped, along with disabled ones and sensors.
    if (!c->IsTouching() || !c->IsEnabled() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
    // This body may be on either side of the contact, and the side decides which collider is ours
    // and the sign of the normal.
    const bool ownIsA = c->GetFixtureA()->GetBody() == boxBody_;
    Collider* own = physics_detail::ColliderOf(ownIsA ? c->GetFixtureA() : c->GetFixtureB());
    Collider* other = physics_detail::ColliderOf(ownIsA ? c->GetFixtureB() : c->GetFixtureA());
    if (!own || !other || !own->IsActiveAndEnabled() || !other->IsActiveAndEnabled()) continue;
    // Sensors were skipped above, so the filter is asked about a non-trigger and only the layer of
    // the other collider decides.
    if (!filter.Accepts(other->Layer(), false)) continue;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    const b2Manifold* man = c->GetManifold();
    // Box2D's normal runs from fixture A to B; ours from the other toward this body.
    Vec2 normal = physics_detail::FromB2(wm.normal) * (ownIsA ? -1.0f : 1.0f);
    for (int p = 0; p < man->pointCount && n < static_cast<int>(out.size()); ++p) {
      BodyContact& r = out[n++];
      r.collider = own;
      r.otherCollider = other;
      r.otherRigidBody = other->AttachedRigidBody();
      r.point = physics_detail::FromB2(wm.points[p]);
      r.normal = normal;
      r.separation = wm.separations[p];
      r.normalImpulse = man->points[p].normalImpulse;
    }
  }
  return n;
}

}  // namespace engine
