#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

/// A simple polygon (convex or not) given by its outline in local units,
/// shifted by the offset. Concave outlines are split into triangles.
class PolygonCollider : public Collider {
 public:
  const char* TypeName() const override { return "PolygonCollider"; }
  const std::vector<Vec2>& Points() const { return points_; }
  /// Outlines with fewer than 3 points or non-finite points are ignored.
  void SetPoints(std::vector<Vec2> points);

 protected:
  void BuildShapes(const Affine2& localToFrame, physics_detail::ShapeBuilder& out) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
