/*
 * Takes an outline in local units and hands it, offset and transformed, to the shape builder; a
 * rejected point list leaves the earlier outline in place.
 */
#include "engine/physics/PolygonCollider.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/internal/PhysicsDetail.h"

namespace engine {

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
  if (points.size() < 3) return;
  for (Vec2 p : points)
    if (!p.IsFinite()) return;
  points_ = std::move(points);
  ShapeChanged();
}

void PolygonCollider::BuildShapes(const Affine2& m, physics_detail::ShapeBuilder& out) const {
  std::vector<Vec2> world(points_.size());
  for (size_t i = 0; i < points_.size(); ++i) world[i] = m.Apply(points_[i] + Offset());
  const bool failed = !out.AddOutline(world.data(), static_cast<int>(world.size()));
  // Warns only when success turns into failure, so rebuilding the same bad outline stays quiet.
  if (failed && !outlineFailed_)
    Log::Warning("PolygonCollider: ", "an outline with crossing edges or no area has no shapes (" + Owner().Name() + ")");
  outlineFailed_ = failed;
}

}  // namespace engine
