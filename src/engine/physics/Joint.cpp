/*
 * Ties a component's joint settings to at most one Box2D joint, which exists only while the
 * component is registered with a world, enabled, not dormant and both bodies are live. Setters
 * store the value, then either move the anchors of the live joint in place or destroy and build it
 * again. Each build goes through TryCreate, which gathers the settings into a context, lets the
 * subclass's Build make the joint and keeps the handle. The last reactions are stored apart from
 * that handle, so they can still be read once it is gone.
 */
#include "engine/physics/Joint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/internal/PhysicsDetail.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using namespace physics_detail;

// world_ is still set after disabling, so the index tells whether there is a registration left to
// remove.
Joint::~Joint() {
  DestroyJoint();
  if (world_ && worldIndex_ >= 0) world_->RemoveJoint(this);
}

// Registration comes first, because TryCreate gives up while worldIndex_ is negative.
void Joint::OnEnable() {
  world_ = &PhysicsWorld::Current();
  world_->AddJoint(this);
  TryCreate();
}

// The joint goes first, while worldIndex_ still names its entry for MarkJointUnbuilt. built_ stays
// set, so enabling again does not count as a first build.
void Joint::OnDisable() {
  DestroyJoint();
  if (world_) world_->RemoveJoint(this);
}

void Joint::OnDestroy() { DestroyJoint(); }

RigidBody* Joint::AttachedRigidBody() const { return OwnerPtr() ? Owner().GetComponent<RigidBody>() : nullptr; }

// Takes the anchor to world space and from there into the partner's frame. With unrotated bodies
// at (2, 0) and (5, 1), an anchor of (1, 0) is (3, 0) in the world and gives (-2, -1).
bool Joint::DeriveConnectedAnchor(Vec2& out) const {
  RigidBody* ownBody = AttachedRigidBody();
  if (!native_.joint || !ownBody || !ownBody->boxBody_ || !world_) return false;
  b2Body* own = ownBody->boxBody_;
  RigidBody* ob = connected_.Get();
  b2Body* other = connectedSet_ ? (ob ? ob->boxBody_ : nullptr) : world_->impl_->ground;
  if (!other) return false;
  out = FromB2(other->GetLocalPoint(own->GetWorldPoint(ToB2(anchor_))));
  return true;
}

bool Joint::ConnectedAnchorWouldStay() const {
  if (!autoConnectedAnchor_) return true;
  Vec2 derived;
  // The length is squared, so this allows a drift of one micrometre.
  return DeriveConnectedAnchor(derived) && (derived - connectedAnchor_).SqrLength() < 1e-12f;
}

void Joint::Reanchor() {
  b2Joint* j = native_.joint;
  // The connected anchor must be derived before MoveAnchors, which reads it.
  if (j && (!autoConnectedAnchor_ || DeriveConnectedAnchor(connectedAnchor_)) && MoveAnchors()) {
    // Box2D does not solve sleeping bodies, so a resting pair would ignore its new anchors.
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
    return;
  }
  Recreate();
}

void Joint::SetConnectedBody(RigidBody* body) {
  // connectedSet_ tells a partner that has gone from a hold on the world: both read as null, but
  // passing null after a partner has gone must still pin the joint to the world.
  if (body == connected_.Get() && connectedSet_ == (body != nullptr) && ConnectedAnchorWouldStay()) return;
  connected_.Reset(body);
  connectedSet_ = body != nullptr;
  built_ = false;  // a new partner: take the reference pose anew
  Recreate();
}

void Joint::SetAnchor(Vec2 local) {
  if (!local.IsFinite()) return;
  if (local == anchor_ && ConnectedAnchorWouldStay()) return;  // re-anchoring in place rebuilds nothing
  anchor_ = local;
  Reanchor();
}

// While automatic placement is on, the next move or build overwrites the value given here.
void Joint::SetConnectedAnchor(Vec2 local) {
  if (!local.IsFinite()) return;
  if (local == connectedAnchor_ && !autoConnectedAnchor_) return;
  connectedAnchor_ = local;
  Reanchor();
}

// Switching it off keeps the connected anchor last derived.
void Joint::SetAutoConfigureConnectedAnchor(bool on) {
  if (on == autoConnectedAnchor_) return;
  autoConnectedAnchor_ = on;
  Recreate();
}

void Joint::SetEnableCollision(bool on) {
  if (on == collideConnected_) return;
  collideConnected_ = on;
  Recreate();
}

void Joint::SetBreakForce(float f) {
  if (f >= 0) breakForce_ = f;  // also refuses NaN
  // The flag is only raised here, never lowered: a limit of 500 sets it, an infinite one leaves it
  // as it was.
  if (breakForce_ < kUnbreakable) physics_detail::JointsMayBreak() = true;
}

void Joint::SetBreakTorque(float t) {
  if (t >= 0) breakTorque_ = t;
  if (breakTorque_ < kUnbreakable) physics_detail::JointsMayBreak() = true;
}

Vec2 Joint::WorldAnchor() const {
  RigidBody* own = AttachedRigidBody();
  return own ? own->GetRelativePoint(anchor_) : anchor_;
}

Joint::Joint() = default;

bool Joint::IsLive() const { return native_.joint != nullptr; }

void Joint::SetDormant(bool on) {
  if (on == dormant_) return;
  dormant_ = on;
  if (on) {
    DestroyJoint();
    // DestroyJoint leaves the last reactions in place, so they are cleared here for a dormant
    // joint to read zero.
    lastReactionForce_ = {};
    lastReactionTorque_ = 0;
  } else {
    if (world_) world_->impl_->MarkJointUnbuilt(worldIndex_);
    TryCreate();
  }
}

// With autoDistance the measured distance is written back to the caller. The returned length is
// clamped, so anchors that coincide give a distance of 0 but a length of b2_linearSlop.
float physics_detail::FillDistanceDef(const Joint::BuildContext& ctx, b2DistanceJointDef& d, bool autoDistance,
                                      float& distance) {
  d.bodyA = ctx.own;
  d.bodyB = ctx.other;
  d.localAnchorA = ToB2(ctx.anchor);
  d.localAnchorB = ToB2(ctx.connectedAnchor);
  d.collideConnected = ctx.collideConnected;
  if (autoDistance) distance = b2Distance(ctx.own->GetWorldPoint(d.localAnchorA), ctx.other->GetWorldPoint(d.localAnchorB));
  d.length = std::max(distance, b2_linearSlop);
  return d.length;
}

// Leaves built_ alone, so a rebuild for a changed setting keeps the reference pose.
void Joint::Recreate() {
  if (!world_ || worldIndex_ < 0) return;
  DestroyJoint();
  TryCreate();
}

void Joint::TryCreate() {
  if (native_.joint || dormant_ || !world_ || worldIndex_ < 0 || !IsActiveAndEnabled()) return;
  RigidBody* own = AttachedRigidBody();
  if (!own || !own->boxBody_) return;
  b2Body* other = world_->impl_->ground;
  if (connectedSet_) {
    RigidBody* ob = connected_.Get();
    // A partner that is gone leaves the joint idle rather than pinned to the world.
    if (!ob || !ob->boxBody_ || ob == own) return;
    other = ob->boxBody_;
  }
  if (autoConnectedAnchor_)
    connectedAnchor_ = FromB2(other->GetLocalPoint(own->boxBody_->GetWorldPoint(ToB2(anchor_))));
  // The last value is true on the first build and after a change of partner, when the reference
  // pose is to be taken.
  BuildContext ctx{&world_->impl_->world, own->boxBody_, other, world_->impl_->ground, anchor_, connectedAnchor_,
                   collideConnected_, !built_};
  Build(ctx);
  native_.joint = ctx.built;
  if (!native_.joint) return;
  native_.bodyA = native_.joint->GetBodyA();
  native_.bodyB = native_.joint->GetBodyB();
  // Leads from the Box2D joint back to this component.
  native_.joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
  built_ = true;
  lastReactionForce_ = {};
  lastReactionTorque_ = 0;
}

// Box2D turns the step's impulse into a force: 2 N·s over a 0.02 s step is 2 * 50 = 100 N.
Vec2 Joint::ReactionForce() const {
  float dt = Time::fixedDeltaTime();
  if (!native_.joint || !(dt > 0)) return lastReactionForce_;
  return FromB2(native_.joint->GetReactionForce(1.0f / dt));
}

float Joint::StepInverse() {
  const float dt = Time::fixedDeltaTime();
  // Zero would make a live joint report no force; NaN makes ReactionForce fall back to the stored
  // one.
  return dt > 0 ? 1.0f / dt : std::numeric_limits<float>::quiet_NaN();
}

Vec2 Joint::ReactionForce(float stepInverse) const {
  if (!native_.joint || std::isnan(stepInverse)) return lastReactionForce_;
  return FromB2(native_.joint->GetReactionForce(stepInverse));
}

float Joint::ReactionTorque() const {
  float dt = Time::fixedDeltaTime();
  if (!native_.joint || !(dt > 0)) return lastReactionTorque_;
  return native_.joint->GetReactionTorque(1.0f / dt);
}

// Clearing the handle makes repeated calls harmless, as when the destructor follows OnDisable.
void Joint::DestroyJoint() {
  if (native_.joint && world_) world_->impl_->world.DestroyJoint(native_.joint);
  native_ = {};
  if (world_) world_->impl_->MarkJointUnbuilt(worldIndex_);
}

}  // namespace engine
