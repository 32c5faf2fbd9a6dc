#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// An axis-aligned box in the object's local frame: full size and offset in local units.
class BoxCollider : public Collider {
 public:
  const char* TypeName() const override { return "BoxCollider"; }
  Vec2 Size() const { return size_; }
  /// Negative or non-finite sizes are ignored.
  void SetSize(Vec2 size);

 protected:
  void BuildShapes(const Affine2& localToFrame, physics_detail::ShapeBuilder& out) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine
