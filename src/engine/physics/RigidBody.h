#pragma once
// A simulated body. It takes its start pose from its object, moves every
// collider attached to it, and writes its pose back into the object for
// drawing (interpolated between the last two steps when asked to).
//
// Two poses: Position()/Rotation() are the simulated pose of the last step
// (physics code reads these); the object's transform holds the drawn pose.
// Setting the object's transform from game code teleports the body at the
// next step.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/RaycastHit.h"

class b2Body;

namespace engine {

class Collider;
class Joint;
class PhysicsWorld;

/// How a body moves: dynamic (forces and contacts), kinematic (velocity only), static.
enum class BodyType { Dynamic, Kinematic, Static };
/// Drawn pose: the last step's pose, or blended between the last two steps.
enum class Interpolation { None, Interpolate };
/// Force (N, applied over the step) or impulse (N·s, applied at once).
enum class ForceMode { Force, Impulse };

class RigidBody;

/// One body's pose and motion read at once (metres, metres per second): the world point of a body-local
/// point and the velocity at a world point, as the body's own GetRelativePoint and GetPointVelocity (or
/// GetPointVelocityBeforeStep) answer while the body stays as read. For a caller that asks several
/// points of a body after a step, each then a few arithmetic operations rather than a call.
class BodyMotion {
 public:
  Vec2 Point(Vec2 local) const {
    if (!live_) return PointAsked(local);
    return {(cos_ * local.x - sin_ * local.y) + position_.x, (sin_ * local.x + cos_ * local.y) + position_.y};
  }
  Vec2 Velocity(Vec2 worldPoint) const {
    if (!worldPoint.IsFinite()) return {};
    if (!velocityLive_) return VelocityAsked(worldPoint);
    // Box2D's v + w x (p - c), in its order of operations, so each answer is the call's to the bit.
    return {velocity_.x + -angular_ * (worldPoint.y - center_.y), velocity_.y + angular_ * (worldPoint.x - center_.x)};
  }

 private:
  friend class RigidBody;
  Vec2 PointAsked(Vec2 local) const;
  Vec2 VelocityAsked(Vec2 worldPoint) const;

  const RigidBody* body_ = nullptr;  // asked directly where the motion is not read into the fields
  bool live_ = false, velocityLive_ = false, beforeStep_ = false;
  Vec2 position_{}, center_{}, velocity_{};
  float cos_ = 1, sin_ = 0, angular_ = 0;  // angular in radians per second
};

/// A rigid body; units: metres, kilograms, degrees, degrees per second, newtons.
class alignas(64) RigidBody final : public Component {
 public:
  RigidBody();
  ~RigidBody() override;
  const char* TypeName() const override { return "RigidBody"; }

  BodyType Type() const { return type_; }
  void SetType(BodyType type);
  bool IsDynamic() const { return type_ == BodyType::Dynamic; }
  bool IsKinematic() const { return type_ == BodyType::Kinematic; }
  /// Off takes the body, its colliders and its joints out of the simulation and of every query.
  bool Simulated() const { return simulated_; }
  void SetSimulated(bool on);
  /// A hint for a caller about to read many bodies, so that their misses overlap (it changes nothing):
  /// asks for the line Simulated(), Mass() and the motion readers start from.
  void AskForReads() const { __builtin_prefetch(&boxBody_); }

  // Mass. Automatic mass is the colliders' area times density; an explicit
  // mass is kept when colliders change. Inertia is about the centre of mass.
  /// The simulation's mass while there is a dynamic simulation body (read from the copy beside its
  /// handle, so the handle's line answers Simulated() and Mass() both), else the mass set.
  float Mass() const { return boxBody_ && type_ == BodyType::Dynamic ? boxMass_ : mass_; }
  void SetMass(float kg);
  bool UseAutoMass() const { return autoMass_; }
  void SetUseAutoMass(bool on);
  /// Centre of mass in the body's local frame.
  Vec2 CenterOfMass() const;
  void SetCenterOfMass(Vec2 local);
  void ResetCenterOfMass();
  Vec2 WorldCenterOfMass() const;
  /// Rotational inertia about the centre of mass, kg·m².
  float Inertia() const;
  void SetInertia(float inertia);
  void ResetInertia();

  float LinearDrag() const { return linearDrag_; }
  void SetLinearDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  bool FreezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool on);
  /// Frozen axes keep the coordinate they had when frozen (or were last set to).
  bool FreezeX() const { return freezeX_; }
  void SetFreezeX(bool on);
  bool FreezeY() const { return freezeY_; }
  void SetFreezeY(bool on);
  Interpolation GetInterpolation() const { return interpolation_; }
  void SetInterpolation(Interpolation mode) { interpolation_ = mode; }
  /// Continuous collision. Every dynamic body is swept against static colliders;
  /// a continuous one is also swept against other moving bodies, but only in the
  /// steps it travels far enough to pass through something thin, and not while it
  /// lies among hundreds of contacts (a sweep costs much more than a plain contact,
  /// and a resting crowd needs none).
  bool Continuous() const { return continuous_; }
  void SetContinuous(bool on);
  /// The last step swept this body against moving bodies (it moved fast, or a fast body could strike it).
  bool Swept() const;
  bool SleepingAllowed() const { return sleepingAllowed_; }
  void SetSleepingAllowed(bool on);

  // Simulated pose and motion.
  Vec2 Position() const;
  void SetPosition(Vec2 p);
  float Rotation() const;  ///< degrees
  void SetRotation(float degrees);
  void SetPositionAndRotation(Vec2 p, float degrees);
  Vec2 Velocity() const;
  void SetVelocity(Vec2 v);
  float AngularVelocity() const;  ///< degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  /// Moves a body to the pose through the next step (kinematic bodies push what they meet).
  void MovePosition(Vec2 p);
  void MoveRotation(float degrees);

  /// Position(), Velocity(), Rotation(), AngularVelocity() and Inertia() read at once, each as its
  /// own accessor gives it: what a controller driving many bodies in a step asks of each.
  struct Reading {
    Vec2 position, velocity;
    float rotation, angularVelocity, inertia;
  };
  Reading Read() const;
  /// AddTorque(torque) and then, when `withForce`, AddForce(force), in one call.
  void AddTorqueAndForce(float torque, Vec2 force, bool withForce);

  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
  /// Torque in N·m (impulse in N·m·s); turns counter-clockwise when positive.
  void AddTorque(float torque, ForceMode mode = ForceMode::Force);
  Vec2 GetPointVelocity(Vec2 worldPoint) const;
  /// Velocity at a world point as the last physics step began, before its solver acted (m/s): what a
  /// contact heard after the step came in with, though an earlier contact of the same step had slowed
  /// the body. The current velocity for a body that has not been stepped yet.
  Vec2 GetPointVelocityBeforeStep(Vec2 worldPoint) const;
  Vec2 GetPoint(Vec2 worldPoint) const;          ///< world to body local
  Vec2 GetRelativePoint(Vec2 localPoint) const;  ///< body local to world
  /// How far a point of this body lies from a point of another (each in its body's frame) and how fast
  /// they move apart: the Length() of the difference of their GetRelativePoint, and of the difference
  /// of their GetPointVelocity there, in one call and to the bit.
  struct Gap {
    float distance, speed;
  };
  Gap GapTo(Vec2 localPoint, const RigidBody& other, Vec2 otherLocalPoint) const;
  /// The pose and velocities now, read once (see BodyMotion); valid until the body next moves.
  BodyMotion Motion() const;
  /// The velocities as the last step began (GetPointVelocityBeforeStep's), read once; Point gives the pose now.
  BodyMotion MotionBeforeStep() const;

  bool IsAwake() const;
  bool IsSleeping() const { return !IsAwake(); }
  void WakeUp();
  void Sleep();

  /// The colliders attached to this body.
  const std::vector<Collider*>& AttachedColliders() const { return colliders_; }
  /// Sweeps this body's solid colliders along direction × distance; skips this
  /// body's own colliders. Hits nearest first; returns the count.
  int Cast(Vec2 direction, float distance, const QueryFilter& filter, std::span<RaycastHit> hits) const;

  /// Every current contact point of this body's solid colliders with solid
  /// colliders the filter accepts (by the other's layer), up to the buffer; returns the count.
  int GetContacts(std::span<BodyContact> out, const QueryFilter& filter = QueryFilter::All()) const;

  /// Pose written into the object for drawing at the last frame.
  Vec2 RenderPosition() const { return renderPos_; }
  float RenderRotation() const { return renderAngle_ * kRad2Deg; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;
  friend class Joint;
  void CreateBody();
  void DestroyBody();
  void UpdateMass();
  /// UpdateMass right after Box2D reset the body's mass itself (a fixture made or destroyed),
  /// with nothing touching the body since: MassResets() read before that call is given. Box2D's
  /// reset is not asked again where it would change nothing.
  void UpdateMassAfterReset(uint64_t resetsBefore);
  void UpdateMass(bool afterReset, uint64_t resetsBefore);
  bool Live() const;
  // Asked of every body each step by the sweep decision, their only caller, and defined beside it
  // to be inlined there.
  /// Whether the motion due this step needs a sweep against moving bodies.
  inline bool MovesFast(float dt);
  /// Whether moving this far in a step could carry the body through what it meets.
  inline bool FastAt(float travel) const;
  inline float StepTravel(float dt) const;
  /// Sweeps against moving bodies this step, or not.
  void SetSwept(bool on);
  void MeasureSweep();

  // The body starts a cache line, and the Component before fills the first. The second holds what
  // the passes over every body each frame and step read of it (the pose write, the syncs' chain
  // checks, the pass before the step): with the owner, the pose write reads two lines a body.
  BodyType type_ = BodyType::Dynamic;
  // The simulation body's mass as the last mass update left it: only UpdateMass sets a body's mass
  // (every fixture made or destroyed, type, fixed rotation and mass setting ends in it), and it
  // copies the value here on its way out.
  float boxMass_ = 0;
  /// The simulation's body, while there is one: here rather than with the rest of the simulation's
  /// state (Native), which those passes do not read.
  b2Body* boxBody_ = nullptr;
  uint64_t chainHash_ = 0;
  uint64_t parentsHash_ = 0;
  // Poses for drawing and for noticing outside transform changes.
  Vec2 prevPos_{};
  float prevAngle_ = 0;  // radians
  Vec2 renderPos_{};
  float renderAngle_ = 0;
  Interpolation interpolation_ = Interpolation::None;
  // Beside the handle: a reader of many bodies (the vitals' tearing pass, each step) asks whether a
  // body is simulated and then for its mass or motion through the handle.
  bool simulated_ = true;
  bool parentMade_ = false;  // of parentInverse_ below
  bool rendered_ = false;
  bool hasBodyAncestor_ = false;
  // The third line: read once per run of pieces under one parent, or by rarer passes.
  PhysicsWorld* world_ = nullptr;
  int worldIndex_ = -1;
  bool moveTargetSet_ = false, moveRotationSet_ = false;
  int depth_ = 0;
  Vec2 lastScale_{1, 1};
  // The map from the world into the body's parent and the parent's turn, as the pose write last made
  // them, and the chain hash of the parent they were made for.
  Affine2 parentInverse_;
  float parentRotation_ = 0;
  uint64_t parentChain_ = 0;
  /// The rest of the simulation's state of the body (internal/PhysicsDetail.h), kept out of this header.
  struct Native;
  std::unique_ptr<Native> native_;
  std::vector<Collider*> colliders_;

  bool autoMass_ = true;
  float mass_ = 1;
  // The mass and inertia the joints last derived their stiffness from: Box2D resets a body's mass
  // itself when a fixture comes or goes, so its own value is no record of what the joints saw.
  float jointMass_ = -1, jointInertia_ = -1;
  bool explicitCom_ = false;
  Vec2 com_{};
  bool explicitInertia_ = false;
  float inertia_ = 0;
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;
  float gravityScale_ = 1;
  bool freezeRotation_ = false;
  bool freezeX_ = false, freezeY_ = false;
  Vec2 frozenAt_{};
  bool sleepingAllowed_ = true;
  // What the sweep decision needs: half the body's thinnest width (of its one shape, or of
  // the shape its shapes make together) and the farthest shape point from the centre of
  // mass (metres), measured after shape changes.
  bool sweepMeasured_ = false;
  float sweepHalfWidth_ = 0;
  float sweepReach_ = 0;
  int sweepHold_ = 0;  // steps the sweep stays on after the body last moved fast
  // Its sweeps against static shapes turned off in step `sweepsOffStep_`: a range of the world's list.
  uint32_t sweepsOffStep_ = 0;
  uint32_t sweepsOffFirst_ = 0, sweepsOffEnd_ = 0;
  // From here to the step's motion, a line of its own: what the pass before the step reads and writes
  // of every body besides the second line.
  alignas(64) bool sweepNear_ = false;  // sweeps this step: fast, or about to meet a fast body
  bool sweepCrowded_ = false;  // too many contacts this step to sweep against moving bodies
  // Crowded, but in the way of a crowded fast body (neither would sweep the pair): sweeps this
  // step against the fast bodies only.
  bool sweepPaired_ = false;
  bool sweepTold_ = false;  // its sweep set this step, after the decision (it sits in padding)
  // Pairs of its shapes with a slow body's shapes too far apart to meet soon are kept out of
  // Box2D (every pair a contact list holds costs each new pair a walk); they are offered again
  // before the body can have moved `offerBudget_` (metres, centre plus turn at its reach) from
  // where it stood when the budget began.
  float offerBudget_ = -1;  // none while negative
  bool offerAll_ = false;   // fast this step, or dragged along by a fast body: every pair at once
  bool continuous_ = false;
  Vec2 offerCenter_{};
  float offerAngle_ = 0;
  float offerReach_ = 0;
  uint32_t offerReachStep_ = 0;  // the step the reach was measured in, plus one

  // Motion as the last step began.
  Vec2 stepVelocity_{}, stepCenter_{};
  float stepAngular_ = 0;  // radians per second
  float stepAngle_ = 0;    // radians
  bool stepped_ = false;

  // State kept while there is no Box2D body.
  Vec2 velocity_{};
  float angularVelocity_ = 0;  // radians per second

  Vec2 moveTarget_{};
  float moveAngle_ = 0;
  Vec2 velocityBeforeMove_{};
  float angularBeforeMove_ = 0;
};

}  // namespace engine
