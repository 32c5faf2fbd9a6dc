#pragma once
#include <functional>
// The finger drag: a soft target joint that pulls the grabbed piece toward the
// pointer. Its force budget is 700 units of acceleration for every unit of mass
// that hangs on the grabbed piece, so light and heavy things follow the finger
// alike; for a person the pull is capped by the vitals' drag limit of the piece.
// A plain disposable object: the grab gesture makes it, aims it, steps it once
// per physics step and disposes of it.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class TargetJoint;
}

class VeduvezPart;

/// The pull of one grab; world units, newtons.
class VeduvezGrabConstraint {
 public:
  static constexpr float FollowFrequency = 18.0f;     ///< hertz
  static constexpr float FollowAcceleration = 700.0f;  ///< pull per unit of dragged mass

  /// Grabs `selection` at the world point `contact`; nothing jumps: the target starts at the grab point.
  VeduvezGrabConstraint(VeduvezPart* selection, engine::Vec2 contact);
  ~VeduvezGrabConstraint();
  VeduvezGrabConstraint(const VeduvezGrabConstraint&) = delete;
  VeduvezGrabConstraint& operator=(const VeduvezGrabConstraint&) = delete;

  /// The piece and the joint still exist and can move; the gesture ends the grab once false.
  bool IsUsable() const;
  /// World position of the grab point on the piece's simulated pose; zero when the piece is gone.
  engine::Vec2 ContactPoint() const;
  /// Moves the joint's target to the destination (when usable).
  void Aim(engine::Vec2 destination);
  /// Once per physics step: refreshes the force budget, then aims.
  void Step(engine::Vec2 destination);
  /// Removes the joint; safe to call twice.
  void Dispose();

  VeduvezPart* Held() const { return held_.Get(); }
  engine::Vec2 LocalContact() const { return localContact_; }
  /// The pieces whose mass the pull carries, the held piece first.
  const std::vector<engine::Ref<VeduvezPart>>& Connected() const { return connected_; }
  /// The joint's current maximum force (0 after disposal).
  float ForceBudget() const;

  /// For a grabbed vehicle chassis: the wanted offset with what pushes into obstacles taken out.
  std::function<engine::Vec2(engine::Vec2 offset)> ConstrainOffset;
  /// For a vehicle: a piece that damage cut loose (it is dragged alone and never counted with the rest).
  std::function<bool(const VeduvezPart& piece)> IsDetached;

 private:
  void RefreshForceBudget();

  engine::Ref<VeduvezPart> held_;
  engine::Vec2 localContact_{};
  std::vector<engine::Ref<VeduvezPart>> connected_;
  engine::Ref<engine::TargetJoint> attachment_;
};
