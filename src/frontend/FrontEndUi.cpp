/*
 * Shared building blocks for front-end screens: colours, safe-area anchoring, navigation rings,
 * and factories for text, overlay roots and scroll views. FitSafeArea passes the UiScreen values
 * through SafeAnchors and applies the result to a node. LinkVertically and LinkInCycle differ in
 * one flag to Link, and SelectInCycle steps the selection through the same kind of list.
 */
#include "frontend/FrontEndUi.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiScreen.h"

namespace frontend_ui {

// Red, green and blue are read from the high byte down, with full alpha: 0xFF8000 gives 255, 128,
// 0.
engine::Color Hex(uint32_t rgb) {
  return engine::ToColor(engine::Color32{static_cast<uint8_t>((rgb >> 16) & 0xFF),
                                         static_cast<uint8_t>((rgb >> 8) & 0xFF), static_cast<uint8_t>(rgb & 0xFF),
                                         255});
}

engine::Color Rgba(int r, int g, int b, int a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

SafeFit SafeAnchors(engine::Rect safe, float screenWidth, float screenHeight) {
  SafeFit fit;
  // The negated comparisons also catch NaN; such input returns the default anchors and never
  // reaches the divisions.
  if (!(screenWidth > 0) || !(screenHeight > 0) || !(safe.width > 0) || !(safe.height > 0)) return fit;
  // Anchors are fractions of the screen: a safe area 1800 wide at x 100 on a 2000 pixel screen
  // spans 0.05 to 0.95.
  fit.anchorMin = {safe.x / screenWidth, safe.y / screenHeight};
  fit.anchorMax = {(safe.x + safe.width) / screenWidth, (safe.y + safe.height) / screenHeight};
  return fit;
}

SafeFit FitSafeArea(engine::RectTransform& node) {
  const SafeFit fit = SafeAnchors(engine::UiScreen::SafeArea(), static_cast<float>(engine::UiScreen::Width()),
                                  static_cast<float>(engine::UiScreen::Height()));
  node.SetAnchors(fit.anchorMin, fit.anchorMax);
  // Zero offsets put the node's edges on its anchors; offsets left from an earlier placement would
  // shift them off the safe area.
  node.SetOffsetMin({});
  node.SetOffsetMax({});
  return fit;
}

void PlaceTopLeft(engine::RectTransform* node, float x, float top, float width, float height) {
  if (node) node->Place({0, 1}, {0, 1}, {x, -top}, {width, height});
}

namespace {
void Link(const std::vector<engine::Ref<engine::Selectable>>& order, bool sideways) {
  const size_t n = order.size();
  for (size_t i = 0; i < n; ++i) {
    engine::Selectable* s = order[i].Get();
    if (!s) continue;
    engine::Navigation nav;
    nav.mode = engine::NavigationMode::Explicit;
    // Adding n first keeps the unsigned index from wrapping: with n 4, entry 0 gets entry 3 above
    // and entry 1 below.
    nav.selectOnUp = order[(i + n - 1) % n];
    nav.selectOnDown = order[(i + 1) % n];
    if (sideways) {
      nav.selectOnLeft = nav.selectOnUp;
      nav.selectOnRight = nav.selectOnDown;
    }
    s->SetNavigation(nav);
  }
}
}  // namespace

void LinkVertically(const std::vector<engine::Ref<engine::Selectable>>& order) { Link(order, false); }
void LinkInCycle(const std::vector<engine::Ref<engine::Selectable>>& order) { Link(order, true); }

void SelectInCycle(engine::EventSystem& events, const std::vector<engine::Ref<engine::Selectable>>& order, int step) {
  const int n = static_cast<int>(order.size());
  if (n == 0) return;
  int current = -1;
  for (int i = 0; i < n; ++i)
    if (engine::Selectable* s = order[static_cast<size_t>(i)].Get())
      if (s->OwnerPtr() == events.CurrentSelected()) current = i;
  // With no listed entry selected, a positive step starts at the first and any other step at the
  // last. Otherwise the double modulo keeps negative steps in range: current 0, step -1 and n 4
  // give 3.
  const int next = current < 0 ? (step > 0 ? 0 : n - 1) : ((current + step) % n + n) % n;
  if (engine::Selectable* s = order[static_cast<size_t>(next)].Get()) events.SetSelectedGameObject(s->OwnerPtr());
}

}  // namespace frontend_ui

#include "engine/core/Engine.h"

namespace frontend_ui {
void QuitApp() {
  if (engine::Engine* e = engine::Engine::Current()) e->RequestQuit();
}
}  // namespace frontend_ui

#include "engine/ui/Image.h"
#include "engine/ui/OverlayCanvas.h"
#include "engine/ui/Text.h"

namespace frontend_ui {
engine::Text* NewText(engine::RectTransform* parent, const char* name, std::shared_ptr<engine::Font> font,
                      const std::string& text, int size, engine::Color colour, int alignment) {
  auto* t = engine::CreateUiObject(name, parent)->Owner().AddComponent<engine::Text>();
  t->SetFont(std::move(font));
  t->SetText(text);
  t->SetFontSize(size);
  t->SetColor(colour);
  t->SetAlignment(static_cast<engine::TextAnchor>(alignment));
  t->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  t->SetVerticalOverflow(engine::VerticalWrapMode::Truncate);
  t->SetSupportRichText(false);
  // Text stays out of raycasts, so a label lying over a button does not intercept its clicks.
  t->SetRaycastTarget(false);
  return t;
}

engine::RectTransform* MakeOverlayRoot(engine::SceneObject& node, int sortingOrder, OverlayScale scale,
                                       engine::Color background) {
  engine::RectTransform* root = node.GetComponent<engine::RectTransform>();
  // An existing rectangle is reused, so the node does not get a second one.
  if (!root) root = node.AddComponent<engine::RectTransform>();
  engine::MakeOverlayCanvas(node, sortingOrder,
                            scale == OverlayScale::Expand1280x720 ? engine::OverlayScaling::Expanded({1280, 720})
                                                                  : engine::OverlayScaling::OnePixel());
  node.AddComponent<engine::Image>()->SetColor(background);
  return root;
}
}  // namespace frontend_ui

#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"

namespace frontend_ui {
engine::ScrollView* MakeVerticalScroll(engine::RectTransform* viewport, engine::Color image, float sensitivity) {
  viewport->Owner().AddComponent<engine::Image>()->SetColor(image);
  viewport->Owner().AddComponent<engine::RectMask>();
  auto* scroll = viewport->Owner().AddComponent<engine::ScrollView>();
  scroll->horizontal = false;
  scroll->vertical = true;
  scroll->movementType = engine::ScrollMovement::Clamped;
  scroll->scrollSensitivity = sensitivity;
  // The content rectangle that the view moves is not set here and is left to the caller.
  scroll->SetViewport(viewport);
  return scroll;
}
}  // namespace frontend_ui
