#include "engine/physics/CircleCollider.h"

#include <algorithm>

#include "engine/physics/internal/PhysicsDetail.h"
#include "engine/physics/ShapeWrites.h"

namespace engine {

void CircleCollider::SetRadius(float radius) {
  if (!std::isfinite(radius) || radius < 0 || radius == radius_) return;
  radius_ = radius;
  physics_detail::NoteColliderShapeWrite();
  ShapeChanged();
}

void CircleCollider::BuildShapes(const Affine2& m, physics_detail::ShapeBuilder& out) const {
  // A circle stays round under any scale: the larger axis scale wins.
  float sx = std::sqrt(m.m00 * m.m00 + m.m10 * m.m10);
  float sy = std::sqrt(m.m01 * m.m01 + m.m11 * m.m11);
  out.AddCircle(m.Apply(Offset()), radius_ * std::max(sx, sy));
}

}  // namespace engine
