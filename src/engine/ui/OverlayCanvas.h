#pragma once
// The screen-space overlay canvas each screen and panel builds on its root
// object: the canvas at its sorting order, the scaler that fits it to the
// screen, and the raycaster through which its graphics take the pointer.
#include "engine/core/Math.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {

class Canvas;
class SceneObject;

/// How an overlay canvas follows the screen size.
struct OverlayScaling {
  UiScaleMode mode = UiScaleMode::ScaleWithScreenSize;
  Vec2 reference{1280, 720};
  ScreenMatchMode match = ScreenMatchMode::MatchWidthOrHeight;
  /// MatchWidthOrHeight: 0 matches the width, 1 the height.
  float widthOrHeight = 0;
  bool pixelPerfect = false;

  /// A reference resolution matched by width, height or a blend of the two.
  static OverlayScaling Matched(Vec2 reference, float widthOrHeight);
  /// A reference resolution expanded until the screen holds all of it.
  static OverlayScaling Expanded(Vec2 reference);
  /// One canvas unit a screen pixel, drawn pixel-perfect.
  static OverlayScaling OnePixel();
};

/// The canvas and scaler of an overlay built by MakeOverlayCanvas.
struct OverlayCanvas {
  Canvas* canvas = nullptr;
  CanvasScaler* scaler = nullptr;
};

/// Adds the overlay canvas, its scaler and a graphic raycaster to `node`, drawn at `sortingOrder`.
OverlayCanvas MakeOverlayCanvas(SceneObject& node, int sortingOrder, const OverlayScaling& scaling);

}  // namespace engine
