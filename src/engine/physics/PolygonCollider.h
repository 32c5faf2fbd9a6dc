#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

/// A polygon (convex or not) given by its outline in local units, shifted by
/// the offset. Concave outlines are split into convex pieces; an outline that
/// touches itself at a point becomes its separate loops.
class PolygonCollider : public Collider {
 public:
  const char* TypeName() const override { return "PolygonCollider"; }
  const std::vector<Vec2>& Points() const { return points_; }
  /// Outlines with fewer than 3 points or non-finite points are ignored.
  void SetPoints(std::vector<Vec2> points);
  /// True when the outline could not be split into simple loops (crossing
  /// edges, a hole, no area): the collider then has no shapes at all.
  bool OutlineFailed() const { return outlineFailed_; }

 protected:
  void BuildShapes(const Affine2& localToFrame, physics_detail::ShapeBuilder& out) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  mutable bool outlineFailed_ = false;
};

}  // namespace engine
