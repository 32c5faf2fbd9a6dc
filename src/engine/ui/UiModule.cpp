/*
 * Lays out the root canvases for the current screen size and keeps the registration lists behind
 * the raycast order and the event system lookup. UpdateCanvases records the frame and size of its
 * pass, and EnsureLayout compares them to skip a repeated pass within one frame.
 */
#include "engine/ui/UiModule.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

namespace engine {

UiModule* UiModule::Current() {
  Engine* e = Engine::Current();
  return e ? &e->GetModule<UiModule>() : nullptr;
}

void UiModule::UpdateCanvases() {
  // Recorded before the work, as the size is, so an EnsureLayout call from a layout callback
  // during this pass returns at once instead of recursing.
  lastFrame_ = Time::frameCount();
  int w = UiScreen::Width(), h = UiScreen::Height();
  if (w != width_ || h != height_) {
    width_ = w;
    height_ = h;
    ++resizes_;
  }
  // Without at least one pixel each way the canvases keep their last layout.
  if (w < 1 || h < 1) return;
  // Copy: layout callbacks may enable or disable canvases.
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases_) {
    if (!c->IsActiveAndEnabled()) continue;
    if (c->IsRootCanvas()) {
      roots.push_back(c);
    } else if (RectTransform* rt = c->GetRectTransform(); rt && rt->Driven()) {
      // A former root now nested under another canvas follows its anchors again.
      rt->SetDriven(false);
    }
  }
  for (Canvas* c : roots) {
    c->UpdateRoot(static_cast<float>(w), static_cast<float>(h));
    if (RectTransform* rt = c->GetRectTransform()) {
      rt->ApplyTree();
      LayoutRebuilder::RebuildControllersBelow(*rt);
    }
  }
}

void UiModule::EnsureLayout() {
  if (lastFrame_ == Time::frameCount() && width_ == UiScreen::Width() && height_ == UiScreen::Height()) return;
  UpdateCanvases();
}

void UiModule::Register(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}
void UiModule::Unregister(Canvas* c) { canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end()); }

std::vector<Canvas*> UiModule::CanvasesTopFirst() const {
  std::vector<Canvas*> out;
  for (Canvas* c : canvases_)
    if (c->IsActiveAndEnabled() && c->DrawingCanvas() == c) out.push_back(c);
  // Later in the drawing order is hit first: higher sorting order, then later registration.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
  // The stable sort keeps registration order among equals, so reversing puts the later one first:
  // A, B, C with orders 0, 5, 5 give C, B, A.
  std::reverse(out.begin(), out.end());
  return out;
}

void UiModule::Register(EventSystem* e) {
  // Removing first moves an already registered system to the back, where CurrentEventSystem looks.
  Unregister(e);
  eventSystems_.push_back(e);
}
void UiModule::Unregister(EventSystem* e) {
  eventSystems_.erase(std::remove(eventSystems_.begin(), eventSystems_.end(), e), eventSystems_.end());
}

}  // namespace engine
