#pragma once
// A rectangular clip mask: descendants draw and take pointer hits only inside its rectangle.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Clips the maskable graphics below it to its own rectangle (axis-aligned on screen).
class RectMask final : public Component {
 public:
  const char* TypeName() const override { return "RectMask"; }
  /// The clip rectangle on screen (pixels, y up); empty when the object has no rectangle.
  Rect ScreenRect() const;
  bool IsRaycastLocationValid(Vec2 screen) const;
};

}  // namespace engine
