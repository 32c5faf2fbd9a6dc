#pragma once
// Screen size and safe area as the UI sees them, in pixels (y up).
#include "engine/core/Math.h"

namespace engine {

/// Screen facts for UI layout. On the desktop the safe area is the whole window.
class UiScreen {
 public:
  static int Width();
  static int Height();
  static Rect SafeArea();
  /// Tests without a window give the size themselves; 0 x 0 returns to the window's size.
  static void SetSizeOverride(int width, int height);
};

}  // namespace engine
