#include "engine/physics/SpringJoint.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/internal/PhysicsDetail.h"

namespace engine {

using namespace physics_detail;

void SpringJoint::Build(BuildContext& ctx) {
  ctx.built = [&]() -> b2Joint* {
    b2DistanceJointDef d;
    float length = FillDistanceDef(ctx, d, autoDistance_, distance_);
    if (frequency_ > 0) {
      d.minLength = 0;
      d.maxLength = 1e6f;
      b2LinearStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, ctx.own, ctx.other);
    } else {
      d.minLength = d.maxLength = length;  // frequency 0: a rigid rod
    }
    return ctx.world->CreateJoint(&d);
  }();
}

void SpringJoint::ApplyLive() {
  auto* j = static_cast<b2DistanceJoint*>(GetNative().joint);
  if (!j) return;
  if (frequency_ > 0 && j->GetMaxLength() > j->GetMinLength()) {
    j->SetLength(std::max(distance_, b2_linearSlop));
    RederiveStiffness();
  } else {
    Recreate();
  }
}

void SpringJoint::RederiveStiffness() {
  auto* j = static_cast<b2DistanceJoint*>(GetNative().joint);
  if (!j || !(frequency_ > 0) || !(j->GetMaxLength() > j->GetMinLength())) return;
  float s, d;
  b2LinearStiffness(s, d, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
  j->SetStiffness(s);
  j->SetDamping(d);
}

void SpringJoint::SetDistance(float m) {
  if (!std::isfinite(m) || m < 0) return;
  distance_ = m;
  autoDistance_ = false;
  ApplyLive();
}

void SpringJoint::SetAutoConfigureDistance(bool on) {
  autoDistance_ = on;
  Recreate();
}

void SpringJoint::SetFrequency(float hz) {
  if (!std::isfinite(hz) || hz < 0) return;
  frequency_ = hz;
  ApplyLive();
}

void SpringJoint::SetDistanceAndFrequency(float m, float hz) {
  // When the joint is a spring before and will be one after, both setters take the live path: the
  // second sets the same length again (SetLength only stores it and clears the impulse) and derives
  // the stiffness from the fields and masses, overwriting the first's. Anything else (a rod, no
  // joint, a refused value) goes through the two calls.
  auto* j = static_cast<b2DistanceJoint*>(GetNative().joint);
  if (j && std::isfinite(m) && m >= 0 && std::isfinite(hz) && hz > 0 && frequency_ > 0 &&
      j->GetMaxLength() > j->GetMinLength()) {
    distance_ = m;
    autoDistance_ = false;
    frequency_ = hz;
    j->SetLength(std::max(distance_, b2_linearSlop));
    RederiveStiffness();
    return;
  }
  SetDistance(m);
  SetFrequency(hz);
}

void SpringJoint::SetDampingRatio(float r) {
  if (!std::isfinite(r) || r < 0) return;
  dampingRatio_ = r;
  ApplyLive();
}

bool SpringJoint::MoveAnchors() {
  if (autoDistance_) return false;  // the rest length follows the anchors: rebuild
  AnchorAccess<b2DistanceJoint>::Set(GetNative().joint, Anchor(), ConnectedAnchor());
  return true;
}

}  // namespace engine
