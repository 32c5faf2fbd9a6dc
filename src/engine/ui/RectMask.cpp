/*
 * Works from the owner's RectTransform, giving its screen bounds for clipping and a point test for
 * pointer hits.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect RectMask::ScreenRect() const {
  if (!OwnerPtr()) return {};
  RectTransform* rt = Owner().GetComponent<RectTransform>();
  if (!rt) return {};
  Vec2 c[4];
  rt->GetWorldCorners(c);
  // For a rotated rectangle these bounds are larger than the rectangle itself, which is what
  // IsRaycastLocationValid tests.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (Vec2 p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectMask::IsRaycastLocationValid(Vec2 screen) const {
  RectTransform* rt = OwnerPtr() ? Owner().GetComponent<RectTransform>() : nullptr;
  return rt && rt->ContainsScreenPoint(screen);
}

}  // namespace engine
