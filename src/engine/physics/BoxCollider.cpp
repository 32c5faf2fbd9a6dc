/*
 * Keeps a box's size and hands its four corners, moved into the target frame, to the shape
 * builder.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/physics/internal/PhysicsDetail.h"
#include "engine/physics/ShapeWrites.h"

namespace engine {

void BoxCollider::SetSize(Vec2 size) {
  // Zero is allowed; an unchanged size returns early and so announces no shape change.
  if (!size.IsFinite() || size.x < 0 || size.y < 0 || size == size_) return;
  size_ = size;
  physics_detail::NoteColliderShapeWrite();
  ShapeChanged();
}

void BoxCollider::BuildShapes(const Affine2& m, physics_detail::ShapeBuilder& out) const {
  // Keep a sliver of thickness so flat boxes still make a valid polygon.
  const float minHalf = 0.5f * b2_linearSlop;
  // A size of 0 x 2 gets half extents of minHalf and 1.
  float hx = std::max(size_.x * 0.5f, minHalf), hy = std::max(size_.y * 0.5f, minHalf);
  Vec2 o = Offset();
  Vec2 corners[4] = {m.Apply(o + Vec2{-hx, -hy}), m.Apply(o + Vec2{hx, -hy}), m.Apply(o + Vec2{hx, hy}),
                     m.Apply(o + Vec2{-hx, hy})};
  out.AddConvex(corners, 4);
}

}  // namespace engine
