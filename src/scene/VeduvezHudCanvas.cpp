/*
 * Sets up a scaled overlay canvas with a stretched child for layout; Fit later adjusts scale and
 * child to a concrete screen.
 */
#include "scene/VeduvezHudCanvas.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/OverlayCanvas.h"
#include "engine/ui/RectTransform.h"

VeduvezHudCanvas VeduvezHudCanvas::Create(const std::string& name, engine::SceneObject* owner, int sortingOrder) {
  VeduvezHudCanvas hud;
  hud.Root = engine::CreateUiObject(name, owner);
  const engine::OverlayCanvas overlay =
      engine::MakeOverlayCanvas(hud.Root->Owner(), sortingOrder, engine::OverlayScaling::Matched({640, 360}, 1));
  hud.Canvas = overlay.canvas;
  hud.Scaler = overlay.scaler;
  hud.Safe = engine::CreateUiObject("Safe Area", hud.Root);
  hud.Safe->Stretch();
  return hud;
}

void VeduvezHudCanvas::Fit(engine::Canvas* canvas, engine::CanvasScaler* scaler, engine::RectTransform* safe,
                           engine::Rect area, engine::Vec2 display, float height) {
  // With display.y 1080 and height 540 the reference height is 720 and the factor 1.5, and 720 x
  // 1.5 is again 1080. A height of zero must not get here.
  if (scaler) scaler->referenceResolution = {640, display.y * 360 / height};
  if (canvas) canvas->SetScaleFactor(height / 360);
  if (safe) {
    // Anchors are fractions of the display, so zero offsets put the edges exactly on the area.
    safe->SetAnchors({area.x / display.x, area.y / display.y},
                     {(area.x + area.width) / display.x, (area.y + area.height) / display.y});
    safe->SetOffsetMin({0, 0});
    safe->SetOffsetMax({0, 0});
  }
}
