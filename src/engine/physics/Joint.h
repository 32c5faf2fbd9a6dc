#pragma once
// Base of the joints. A joint is a component on the object of the body that
// owns it and ties that body to a connected body, or to the world when there is
// none. The Box2D joint underneath is recreated whenever a setting that Box2D
// cannot change in place changes (axis, connected body). Anchors move in place
// (no rebuild, the solver keeps its warm start) and setting one to the value it
// already has costs nothing, so callers may re-anchor every step.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class b2Body;
class b2Joint;

namespace engine {

class RigidBody;
class PhysicsWorld;

/// Anchors are in the owning and the connected body's local frames (metres,
/// unscaled); break force in newtons, break torque in N·m (infinite = never).
class Joint : public Component {
 public:
  ~Joint() override;
  const char* TypeName() const override { return "Joint"; }

  /// The owning body (the RigidBody on this object), or null.
  RigidBody* AttachedRigidBody() const;
  /// The connected body, or null when the joint holds to the world.
  RigidBody* ConnectedBody() const { return connected_.Get(); }
  void SetConnectedBody(RigidBody* body);

  Vec2 Anchor() const { return anchor_; }
  void SetAnchor(Vec2 local);
  /// Anchor on the connected body (world point when connected to the world).
  Vec2 ConnectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vec2 local);
  /// When on, the connected anchor is placed under the anchor whenever the joint is (re)built.
  bool AutoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool on);
  /// Whether the two joined bodies collide with each other.
  bool EnableCollision() const { return collideConnected_; }
  void SetEnableCollision(bool on);

  float BreakForce() const { return breakForce_; }
  void SetBreakForce(float newtons);
  float BreakTorque() const { return breakTorque_; }
  void SetBreakTorque(float newtonMetres);

  /// Reaction force (N) and torque (N·m) on the connected body during the last
  /// step (what it was when it broke, for a broken joint; zero when not live).
  Vec2 ReactionForce() const;
  /// ReactionForce() with StepInverse() read once by a caller asking many joints.
  Vec2 ReactionForce(float stepInverse) const;
  /// 1 / Time::fixedDeltaTime(), or not a number while there is no step.
  static float StepInverse();
  float ReactionTorque() const;
  /// Break limits at or above this never break.
  static constexpr float kUnbreakable = 1e38f;
  /// Whether the Box2D joint exists (enabled, not dormant, both bodies live).
  bool IsLive() const;
  /// A hint for a caller about to read many joints, so that their misses overlap (it changes nothing):
  /// asks for the line of everything the per-step readers take (see the fields).
  void AskForReads() const { __builtin_prefetch(&connected_); }
  /// A dormant joint keeps its settings and enabled state but has no Box2D joint, for one
  /// that could not act now (a slack strap); waking builds it again.
  bool Dormant() const { return dormant_; }
  void SetDormant(bool on);

  /// Opaque to game code (internal/PhysicsDetail.h): what a subclass needs to
  /// build its simulation joint and where it puts it.
  struct BuildContext;
  /// The Box2D joint, or null while not live.
  struct Native {
    b2Joint* joint = nullptr;
    // The joint's two bodies, which Box2D keeps for the joint's life: read only while `joint` is set, so
    // a reader of both bodies (a hinge's angle) need not load them from the joint's own lines.
    b2Body* bodyA = nullptr;
    b2Body* bodyB = nullptr;
  };

 protected:
  Joint();
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  virtual void Build(BuildContext& ctx) = 0;
  /// Pushes settings Box2D can change in place.
  virtual void ApplyLive() {}
  /// A joined body's mass changed: springs whose stiffness comes from the masses derive it again.
  virtual void RederiveStiffness() {}
  /// Puts the live joint's anchors where Anchor() and ConnectedAnchor() say, keeping
  /// its solver state; false when this kind has to be rebuilt instead.
  virtual bool MoveAnchors() { return false; }
  /// Rebuilds the Box2D joint (when it exists or can exist).
  void Recreate();
  Native& GetNative() const { return native_; }
  /// World anchor of the owning body.
  Vec2 WorldAnchor() const;

 private:
  friend class PhysicsWorld;
  friend class RigidBody;
  void TryCreate();
  void DestroyJoint();
  /// The connected anchor under the anchor at the bodies' current poses; false when not live.
  bool DeriveConnectedAnchor(Vec2& out) const;
  /// Whether a rebuild now would leave the connected anchor where it is.
  bool ConnectedAnchorWouldStay() const;
  /// Moves a live joint's anchors in place where its kind allows, else rebuilds it.
  void Reanchor();

  PhysicsWorld* world_ = nullptr;
  int worldIndex_ = -1;
  bool connectedSet_ = false;
  bool autoConnectedAnchor_ = true;
  bool collideConnected_ = false;
  bool built_ = false;
  float breakForce_ = kUnbreakable;
  float breakTorque_ = kUnbreakable;
  Vec2 lastReactionForce_{};
  float lastReactionTorque_ = 0;
  // From here to the end of the line (the joint is aligned to one): what the per-step readers take
  // of a joint, the partner, the anchors and the dormant flag of a strap, the handle and bodies of a
  // hinge (held in the component itself, one load fewer to the Box2D joint), and in the last bytes
  // the kind's first settings (a hinge's limits' switch and reference angle, a strap's length).
  alignas(64) Ref<RigidBody> connected_;
  Vec2 anchor_{};
  Vec2 connectedAnchor_{};
  mutable Native native_;
  bool dormant_ = false;
};

}  // namespace engine
