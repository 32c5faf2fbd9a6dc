#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A circle: radius in local units (scaled by the larger absolute world scale), centre at the offset.
class CircleCollider : public Collider {
 public:
  const char* TypeName() const override { return "CircleCollider"; }
  float Radius() const { return radius_; }
  /// Negative or non-finite radii are ignored.
  void SetRadius(float radius);

 protected:
  void BuildShapes(const Affine2& localToFrame, physics_detail::ShapeBuilder& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
