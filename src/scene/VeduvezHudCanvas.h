#pragma once
// The screen-space canvas each HUD layer of the sandbox builds: scaled to a
// 640 x 360 reference matched on height, hit-tested by a graphic raycaster, with
// a stretched "Safe Area" child that the layer's layout fits to the screen.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Canvas;
class CanvasScaler;
class RectTransform;
class SceneObject;
}  // namespace engine

/// The objects of one HUD canvas (UI units; the reference height is 360).
struct VeduvezHudCanvas {
  engine::RectTransform* Root = nullptr;
  engine::Canvas* Canvas = nullptr;
  engine::CanvasScaler* Scaler = nullptr;
  engine::RectTransform* Safe = nullptr;

  /// Builds the canvas object `name` under `owner`, drawn at `sortingOrder`.
  static VeduvezHudCanvas Create(const std::string& name, engine::SceneObject* owner, int sortingOrder);
  /// Fits a HUD canvas to a screen of `display` pixels with the safe area `area` (pixels), scaled so
  /// `height` pixels span the 360-unit reference; any of the three objects may be missing.
  static void Fit(engine::Canvas* canvas, engine::CanvasScaler* scaler, engine::RectTransform* safe, engine::Rect area,
                  engine::Vec2 display, float height);
};
