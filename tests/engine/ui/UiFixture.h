#pragma once
// A small UI screen for tests: an engine, a fixed screen size, an overlay
// canvas scaled like the sandbox HUD, and an event system fed by hand.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"

namespace engine::test {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override { UiScreen::SetSizeOverride(1280, 720); }
  void TearDown() override { UiScreen::SetSizeOverride(0, 0); }

  /// An overlay canvas with a hit tester, 640 x 360 matched to height.
  RectTransform* MakeCanvas(const std::string& name, int order) {
    RectTransform* rt = CreateUiObject(name);
    Canvas* c = rt->Owner().AddComponent<Canvas>();
    c->SetSortingOrder(order);
    auto* s = rt->Owner().AddComponent<CanvasScaler>();
    s->scaleMode = UiScaleMode::ScaleWithScreenSize;
    s->referenceResolution = {640, 360};
    s->matchWidthOrHeight = 1;
    rt->Owner().AddComponent<GraphicRaycaster>();
    return rt;
  }
  /// A placed image under `parent`.
  Image* MakeImage(const std::string& name, RectTransform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    RectTransform* rt = CreateUiObject(name, parent);
    rt->Place(anchor, anchor, pos, size);
    return rt->Owner().AddComponent<Image>();
  }
  EventSystem* MakeEventSystem() {
    SceneObject* o = SceneObject::Create("Event System");
    EventSystem* es = o->AddComponent<EventSystem>();
    es->SetInputSource([this] { return frame_; });
    return es;
  }
  /// Runs one frame with the mouse at a screen point (pixels, y up).
  void Frame(Vec2 mouse, bool down = false, bool up = false, std::vector<Key> keys = {}, float wheel = 0) {
    frame_ = UiInputFrame{};
    frame_.mousePosition = mouse;
    frame_.mouseDown[0] = down;
    frame_.mouseUp[0] = up;
    frame_.keysDown = keys;
    frame_.scroll = wheel;
    engine_.RunFrame(1.0 / 60.0);
  }
  void Keys(std::vector<Key> keys) { Frame(frame_.mousePosition, false, false, std::move(keys)); }
  /// Centre of a rectangle on screen.
  static Vec2 Center(RectTransform* rt) {
    Vec2 c[4];
    rt->GetWorldCorners(c);
    return (c[0] + c[2]) * 0.5f;
  }

  Engine engine_;
  UiInputFrame frame_;
};

}  // namespace engine::test
