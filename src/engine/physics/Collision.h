#pragma once
// The record handed to OnCollisionEnter/Stay/Exit.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;
class Component;
class RigidBody;

/// One contact point of a collision: world point, the solver's normal impulse
/// there (N·s), the separation (metres, negative when overlapping) and the
/// velocity of this body minus the other's at that point, taken before the
/// step resolved the contact (m/s).
struct ContactPoint {
  Vec2 point{};
  float normalImpulse = 0;
  float separation = 0;
  Vec2 relativeVelocity{};
};

/// One current contact point of a body, read at any time between steps. It is
/// seen from the body: `collider` is the body's own collider, `otherCollider`
/// the one it touches, `normal` points from the other collider toward this one.
/// Pointers are valid until the next step.
struct BodyContact {
  Collider* collider = nullptr;
  Collider* otherCollider = nullptr;
  RigidBody* otherRigidBody = nullptr;  ///< null when the other collider is static
  Vec2 point{};
  Vec2 normal{};
  float separation = 0;     ///< metres, negative when overlapping
  float normalImpulse = 0;  ///< N·s the last step applied at the point
};

/// A collision as seen from one side. `collider` is this side's collider,
/// `otherCollider` the one it touches; `normal` points from the other collider
/// toward this one; `relativeVelocity` is this body's linear velocity minus the
/// other's before the step (m/s). Pointers are valid during the callback only.
/// An exit whose other side was destroyed has `otherCollider` and
/// `otherRigidBody` null; `otherHandle` still compares equal to a Ref kept
/// from the enter.
struct Collision {
  static constexpr int kMaxPoints = 4;

  Collider* collider = nullptr;
  Collider* otherCollider = nullptr;
  Ref<Collider> otherHandle;
  RigidBody* rigidBody = nullptr;       ///< this side's body, or null when static
  RigidBody* otherRigidBody = nullptr;  ///< the other side's body, or null when static
  Vec2 normal{};
  Vec2 relativeVelocity{};
  int pointCount = 0;
  ContactPoint points[kMaxPoints];

  /// Sum of the normal impulses over the points.
  float TotalNormalImpulse() const {
    float s = 0;
    for (int i = 0; i < pointCount; ++i) s += points[i].normalImpulse;
    return s;
  }
};

/// The step's report of contacts and overlaps as its callbacks are heard. A callback that changes
/// nothing another callback of the report reads (it only reads, or writes only records of its own
/// read after the report) says so with Quiet. The callbacks heard one after another up to and with
/// the first that does not say so form a run: within it, whatever a callback read at its start holds
/// at the start of each later one, so a listener may keep such an answer for the rest of the run.
/// The report is heard on the main thread only.
class ContactReport {
 public:
  /// The run of the callback now heard by `listener` (nonzero, never the same for two runs); 0 when the
  /// listener is not the one being called back (outside the report, or called by another listener).
  static uint64_t RunHeardBy(const Component* listener) { return hearing_ == listener ? run_ : 0; }
  /// The callback now heard by `listener` changes nothing another callback of the report reads.
  static void Quiet(const Component* listener) {
    if (hearing_ == listener) quiet_ = true;
  }

  // The physics world's report calls these as it is heard (and a test that stands in for it).
  /// A report starts (or, nested in a callback, interrupts the one heard): a new run, nobody heard.
  static const Component* Begin() {
    const Component* outer = hearing_;
    hearing_ = nullptr;
    run_ = ++runs_;
    return outer;
  }
  /// The report ends; the callback that stepped the world (if any) is heard again, not quietly.
  static void End(const Component* outer) {
    hearing_ = outer;
    quiet_ = false;
    run_ = ++runs_;
  }
  /// The listener's callback is called next; Heard after it returns.
  static void Hear(const Component* listener) {
    hearing_ = listener;
    quiet_ = false;
  }
  static void Heard() {
    if (!quiet_) run_ = ++runs_;
    hearing_ = nullptr;
  }

 private:
  static inline const Component* hearing_ = nullptr;
  static inline bool quiet_ = false;
  static inline uint64_t run_ = 0, runs_ = 0;
};

}  // namespace engine
