/*
 * Reports the screen size from an override when one is set, else from the current window, else
 * from the input layer.
 */
#include "engine/ui/UiScreen.h"

#include "engine/input/Input.h"
#include "engine/platform/Window.h"

namespace engine {

namespace {
int g_w = 0, g_h = 0;
}

int UiScreen::Width() {
  // Both dimensions must be positive, so an override of 800 x 0 is ignored by Width and Height
  // alike.
  if (g_w > 0 && g_h > 0) return g_w;
  if (Window* w = Window::Current()) return w->Width();
  return Input::ScreenWidth();
}

int UiScreen::Height() {
  if (g_w > 0 && g_h > 0) return g_h;
  if (Window* w = Window::Current()) return w->Height();
  return Input::ScreenHeight();
}

Rect UiScreen::SafeArea() { return {0, 0, static_cast<float>(Width()), static_cast<float>(Height())}; }

void UiScreen::SetSizeOverride(int width, int height) {
  g_w = width > 0 ? width : 0;
  g_h = height > 0 ? height : 0;
}

}  // namespace engine
