/*
 * Builds a complete overlay canvas on a node in one call. The OverlayScaling factories start from
 * the struct's defaults and change what their scheme needs, and MakeOverlayCanvas copies into the
 * scaler the fields that the chosen mode uses.
 */
#include "engine/ui/OverlayCanvas.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

OverlayScaling OverlayScaling::Matched(Vec2 reference, float widthOrHeight) {
  OverlayScaling s;
  s.reference = reference;
  s.widthOrHeight = widthOrHeight;
  return s;
}

OverlayScaling OverlayScaling::Expanded(Vec2 reference) {
  OverlayScaling s;
  s.reference = reference;
  s.match = ScreenMatchMode::Expand;
  return s;
}

OverlayScaling OverlayScaling::OnePixel() {
  OverlayScaling s;
  s.mode = UiScaleMode::ConstantPixelSize;
  s.pixelPerfect = true;
  return s;
}

OverlayCanvas MakeOverlayCanvas(SceneObject& node, int sortingOrder, const OverlayScaling& scaling) {
  OverlayCanvas made;
  made.canvas = node.AddComponent<Canvas>();
  made.canvas->SetSortingOrder(sortingOrder);
  if (scaling.pixelPerfect) made.canvas->SetPixelPerfect(true);
  made.scaler = node.AddComponent<CanvasScaler>();
  made.scaler->scaleMode = scaling.mode;
  // At constant pixel size the reference, match mode and blend are not passed on, so setting them
  // in `scaling` has no effect in this mode.
  if (scaling.mode == UiScaleMode::ConstantPixelSize) {
    made.scaler->scaleFactor = 1;
  } else {
    made.scaler->referenceResolution = scaling.reference;
    made.scaler->matchMode = scaling.match;
    made.scaler->matchWidthOrHeight = scaling.widthOrHeight;
  }
  node.AddComponent<GraphicRaycaster>();
  return made;
}

}  // namespace engine
