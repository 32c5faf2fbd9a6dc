/*
 * Setters store a value and recreate the joint, so settings reach Box2D through Build alone.
 */
#include "engine/physics/DistanceJoint.h"

#include <algorithm>

#include "engine/physics/internal/PhysicsDetail.h"

namespace engine {

using namespace physics_detail;

void DistanceJoint::Build(BuildContext& ctx) {
  ctx.built = [&]() -> b2Joint* {
    b2DistanceJointDef d;
    float length = FillDistanceDef(ctx, d, autoDistance_, distance_);
    d.maxLength = length;
    // Equal limits hold a rigid length; with a minimum of 0 and a length of 3, the anchors may be
    // 0 to 3 m apart.
    d.minLength = maxOnly_ ? 0.0f : length;
    d.stiffness = 0;
    d.damping = 0;
    return ctx.world->CreateJoint(&d);
  }();
}

// Automatic mode goes off before the rebuild, which would otherwise measure the anchors again.
void DistanceJoint::SetDistance(float m) {
  if (!std::isfinite(m) || m < 0) return;
  distance_ = m;
  autoDistance_ = false;
  Recreate();
}

void DistanceJoint::SetAutoConfigureDistance(bool on) {
  autoDistance_ = on;
  Recreate();
}

void DistanceJoint::SetMaxDistanceOnly(bool on) {
  maxOnly_ = on;
  Recreate();
}

bool DistanceJoint::MoveAnchors() {
  if (autoDistance_) return false;  // the rest length follows the anchors: rebuild
  AnchorAccess<b2DistanceJoint>::Set(GetNative().joint, Anchor(), ConnectedAnchor());
  return true;
}

}  // namespace engine
