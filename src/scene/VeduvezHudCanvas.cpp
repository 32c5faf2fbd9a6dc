#include "scene/VeduvezHudCanvas.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

VeduvezHudCanvas VeduvezHudCanvas::Create(const std::string& name, engine::SceneObject* owner, int sortingOrder) {
  VeduvezHudCanvas hud;
  hud.Root = engine::CreateUiObject(name, owner);
  hud.Canvas = hud.Root->Owner().AddComponent<engine::Canvas>();
  hud.Canvas->SetSortingOrder(sortingOrder);
  hud.Scaler = hud.Root->Owner().AddComponent<engine::CanvasScaler>();
  hud.Scaler->scaleMode = engine::UiScaleMode::ScaleWithScreenSize;
  hud.Scaler->referenceResolution = {640, 360};
  hud.Scaler->matchWidthOrHeight = 1;
  hud.Root->Owner().AddComponent<engine::GraphicRaycaster>();
  hud.Safe = engine::CreateUiObject("Safe Area", hud.Root);
  hud.Safe->Stretch();
  return hud;
}
