#include "engine/physics/RigidBody.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/internal/PhysicsDetail.h"

namespace engine {

using namespace physics_detail;

namespace {
b2BodyType ToB2(BodyType t) {
  switch (t) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}
}  // namespace

RigidBody::~RigidBody() {
  if (b2body_) DestroyBody();
  if (world_ && worldIndex_ >= 0) world_->RemoveBody(this);
}

void RigidBody::Awake() { world_ = &PhysicsWorld::Current(); }

void RigidBody::OnEnable() {
  world_ = &PhysicsWorld::Current();
  world_->AddBody(this);
  CreateBody();
  world_->ReattachBelow(Owner(), nullptr);
}

void RigidBody::OnDisable() {
  if (!world_) return;
  DestroyBody();
  world_->RemoveBody(this);
  world_->ReattachBelow(Owner(), this);
}

void RigidBody::CreateBody() {
  if (b2body_ || !world_) return;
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
  def.bullet = continuous_;
  def.allowSleep = sleepingAllowed_;
  def.enabled = simulated_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  b2body_ = world_->B2().CreateBody(&def);
  prevPos_ = renderPos_ = frozenAt_ = p;
  prevAngle_ = renderAngle_ = a;
  rendered_ = true;  // the object already shows this pose
  chainHash_ = BodyHash(&obj, parentsHash_);
  lastScale_ = obj.LossyScale();
  world_->ancestryDirty_ = true;
  UpdateMass();
  world_->RetryJoints();
}

void RigidBody::DestroyBody() {
  if (!b2body_) return;
  velocity_ = FromB2(b2body_->GetLinearVelocity());
  angularVelocity_ = b2body_->GetAngularVelocity();
  for (Collider* c : colliders_) {
    c->fixtures_.clear();
    c->body_ = nullptr;
  }
  colliders_.clear();
  world_->B2().DestroyBody(b2body_);
  b2body_ = nullptr;
}

void RigidBody::UpdateMass() {
  if (!b2body_) return;
  const float oldMass = b2body_->GetMass(), oldInertia = b2body_->GetInertia();
  // Springs derive their stiffness from the masses they join.
  struct Notify {
    b2Body* body;
    float mass, inertia;
    ~Notify() {
      if (body->GetMass() == mass && body->GetInertia() == inertia) return;
      for (b2JointEdge* e = body->GetJointList(); e; e = e->next) {
        if (auto* j = reinterpret_cast<Joint*>(e->joint->GetUserData().pointer)) j->RederiveStiffness();
        body->SetAwake(true);  // a new balance: a sleeping load would never find it
      }
    }
  } notify{b2body_, oldMass, oldInertia};
  b2body_->ResetMassData();
  if (type_ != BodyType::Dynamic) return;
  b2MassData md;
  b2body_->GetMassData(&md);
  bool hasShapes = false;
  for (Collider* c : colliders_)
    if (!c->fixtures_.empty() && c->density_ > 0) hasShapes = true;
  float areaMass = hasShapes ? md.mass : 0.0f;
  Vec2 c = hasShapes ? FromB2(md.center) : Vec2{};
  float ic = hasShapes ? md.I - md.mass * c.SqrLength() : 0.0f;
  float m = autoMass_ ? (areaMass > 0 ? areaMass : 1.0f) : mass_;
  if (!(m > 0)) m = 1;
  float inertia = explicitInertia_ ? inertia_ : (areaMass > 0 ? ic * (m / areaMass) : 0.0f);
  Vec2 center = explicitCom_ ? com_ : c;
  if (autoMass_) mass_ = m;
  b2MassData out;
  out.mass = m;
  out.center = physics_detail::ToB2(center);
  out.I = std::max(inertia, 0.0f) + m * center.SqrLength();
  b2body_->SetMassData(&out);
}

void RigidBody::SetType(BodyType type) {
  if (type == type_) return;
  type_ = type;
  if (b2body_) {
    b2body_->SetType(engine::ToB2(type));
    UpdateMass();
  }
}

void RigidBody::SetSimulated(bool on) {
  if (on == simulated_) return;
  simulated_ = on;
  if (b2body_) b2body_->SetEnabled(on);
}

float RigidBody::Mass() const {
  if (b2body_ && type_ == BodyType::Dynamic) return b2body_->GetMass();
  return mass_;
}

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

Vec2 RigidBody::CenterOfMass() const { return b2body_ ? FromB2(b2body_->GetLocalCenter()) : com_; }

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
  return b2body_ ? FromB2(b2body_->GetWorldCenter()) : GetRelativePoint(com_);
}

float RigidBody::Inertia() const {
  if (!b2body_ || type_ != BodyType::Dynamic) return inertia_;
  b2Vec2 lc = b2body_->GetLocalCenter();
  return b2body_->GetInertia() - b2body_->GetMass() * b2Dot(lc, lc);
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
  if (b2body_) b2body_->SetLinearDamping(d);
}

void RigidBody::SetAngularDrag(float d) {
  if (!std::isfinite(d) || d < 0) return;
  angularDrag_ = d;
  if (b2body_) b2body_->SetAngularDamping(d);
}

void RigidBody::SetGravityScale(float s) {
  if (!std::isfinite(s)) return;
  gravityScale_ = s;
  if (b2body_) b2body_->SetGravityScale(s);
}

void RigidBody::SetFreezeRotation(bool on) {
  freezeRotation_ = on;
  if (b2body_) {
    b2body_->SetFixedRotation(on);
    UpdateMass();
  }
}

void RigidBody::SetFreezeX(bool on) {
  freezeX_ = on;
  frozenAt_.x = Position().x;
}

void RigidBody::SetFreezeY(bool on) {
  freezeY_ = on;
  frozenAt_.y = Position().y;
}

void RigidBody::SetContinuous(bool on) {
  continuous_ = on;
  if (b2body_) b2body_->SetBullet(on);
}

void RigidBody::SetSleepingAllowed(bool on) {
  sleepingAllowed_ = on;
  if (b2body_) b2body_->SetSleepingAllowed(on);
}

Vec2 RigidBody::Position() const {
  if (b2body_) return FromB2(b2body_->GetPosition());
  return OwnerPtr() ? Owner().Position().xy() : Vec2{};
}

float RigidBody::Rotation() const {
  if (b2body_) return b2body_->GetAngle() * kRad2Deg;
  return OwnerPtr() ? Owner().Rotation() : 0.0f;
}

void RigidBody::SetPositionAndRotation(Vec2 p, float degrees) {
  if (!p.IsFinite() || !std::isfinite(degrees)) return;
  if (!b2body_) {
    Owner().SetPosition(p);
    Owner().SetRotation(degrees);
    return;
  }
  float a = degrees * kDeg2Rad;
  b2body_->SetTransform(physics_detail::ToB2(p), a);
  b2body_->SetAwake(true);
  // A teleport: the drawn pose jumps too instead of smearing across the gap.
  prevPos_ = p;
  prevAngle_ = a;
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

Vec2 RigidBody::Velocity() const { return b2body_ ? FromB2(b2body_->GetLinearVelocity()) : velocity_; }

void RigidBody::SetVelocity(Vec2 v) {
  if (!v.IsFinite()) return;
  if (b2body_) b2body_->SetLinearVelocity(physics_detail::ToB2(v));
  else velocity_ = v;
}

float RigidBody::AngularVelocity() const {
  return (b2body_ ? b2body_->GetAngularVelocity() : angularVelocity_) * kRad2Deg;
}

void RigidBody::SetAngularVelocity(float dps) {
  if (!std::isfinite(dps)) return;
  if (b2body_) b2body_->SetAngularVelocity(dps * kDeg2Rad);
  else angularVelocity_ = dps * kDeg2Rad;
}

void RigidBody::MovePosition(Vec2 p) {
  if (!p.IsFinite()) return;
  moveTarget_ = p;
  moveTargetSet_ = true;
}

void RigidBody::MoveRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  moveAngle_ = degrees * kDeg2Rad;
  moveRotationSet_ = true;
}

void RigidBody::AddForce(Vec2 f, ForceMode mode) {
  if (!b2body_ || !f.IsFinite()) return;
  if (mode == ForceMode::Impulse) b2body_->ApplyLinearImpulseToCenter(physics_detail::ToB2(f), true);
  else b2body_->ApplyForceToCenter(physics_detail::ToB2(f), true);
}

void RigidBody::AddForceAtPosition(Vec2 f, Vec2 p, ForceMode mode) {
  if (!b2body_ || !f.IsFinite() || !p.IsFinite()) return;
  if (mode == ForceMode::Impulse) b2body_->ApplyLinearImpulse(physics_detail::ToB2(f), physics_detail::ToB2(p), true);
  else b2body_->ApplyForce(physics_detail::ToB2(f), physics_detail::ToB2(p), true);
}

void RigidBody::AddTorque(float t, ForceMode mode) {
  if (!b2body_ || !std::isfinite(t)) return;
  if (mode == ForceMode::Impulse) b2body_->ApplyAngularImpulse(t, true);
  else b2body_->ApplyTorque(t, true);
}

Vec2 RigidBody::GetPointVelocity(Vec2 p) const {
  if (!p.IsFinite()) return {};
  if (!b2body_) return velocity_;
  return FromB2(b2body_->GetLinearVelocityFromWorldPoint(physics_detail::ToB2(p)));
}

Vec2 RigidBody::GetPoint(Vec2 p) const {
  if (b2body_) return FromB2(b2body_->GetLocalPoint(physics_detail::ToB2(p)));
  return (p - Position()).Rotated(-Rotation());
}

Vec2 RigidBody::GetRelativePoint(Vec2 local) const {
  if (b2body_) return FromB2(b2body_->GetWorldPoint(physics_detail::ToB2(local)));
  return Position() + local.Rotated(Rotation());
}

bool RigidBody::IsAwake() const { return b2body_ && b2body_->IsAwake(); }
void RigidBody::WakeUp() {
  if (b2body_) b2body_->SetAwake(true);
}
void RigidBody::Sleep() {
  if (b2body_) b2body_->SetAwake(false);
}

int RigidBody::Cast(Vec2 direction, float distance, const QueryFilter& filter, std::span<RaycastHit> hits) const {
  if (!world_) return 0;
  return world_->CastBody(*this, direction, distance, filter, hits);
}

}  // namespace engine

namespace engine {

int RigidBody::GetContacts(std::span<BodyContact> out, const QueryFilter& filter) const {
  if (!b2body_ || !simulated_) return 0;
  int n = 0;
  for (b2ContactEdge* e = b2body_->GetContactList(); e && n < static_cast<int>(out.size()); e = e->next) {
    b2Contact* c = e->contact;
    if (!c->IsTouching() || !c->IsEnabled() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
    const bool ownIsA = c->GetFixtureA()->GetBody() == b2body_;
    Collider* own = physics_detail::ColliderOf(ownIsA ? c->GetFixtureA() : c->GetFixtureB());
    Collider* other = physics_detail::ColliderOf(ownIsA ? c->GetFixtureB() : c->GetFixtureA());
    if (!own || !other || !own->IsActiveAndEnabled() || !other->IsActiveAndEnabled()) continue;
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
