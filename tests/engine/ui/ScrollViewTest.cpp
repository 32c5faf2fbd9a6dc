#include <gtest/gtest.h>

#include "UiFixture.h"

namespace engine::test {
namespace {

class Scrolling : public UiFixture {
 protected:
  void Build(ScrollMovement movement) {
    MakeEventSystem();
    RectTransform* c = MakeCanvas("C", 0);
    Image* vp = MakeImage("Map List", c, {0.5f, 0.5f}, {0, 0}, {300, 200});
    vp->SetColor(Color::Clear());  // transparent, still takes pointers
    vp->Owner().AddComponent<RectMask>();
    viewport = vp->GetRectTransform();
    content = CreateUiObject("Map Cards", viewport);
    content->Place({0, 1}, {0, 1}, {0, 0}, {300, 500});
    scroll = vp->Owner().AddComponent<ScrollView>();
    scroll->SetContent(content);
    scroll->horizontal = false;
    scroll->movementType = movement;
    scroll->scrollSensitivity = 36;
    scroll->OnValueChanged().AddListener([this](Vec2 p) { changes.push_back(p); });
    Canvas::ForceUpdateCanvases();
    Frame({1, 1});
  }
  RectTransform* viewport = nullptr;
  RectTransform* content = nullptr;
  ScrollView* scroll = nullptr;
  std::vector<Vec2> changes;
};

TEST_F(Scrolling, ClampedViewStopsAtBothEnds) {
  Build(ScrollMovement::Clamped);
  const Vec2 at = Center(viewport);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-5f);  // top shown
  // The wheel turned towards the user moves the list on by the sensitivity.
  Frame(at, false, false, {}, -2);
  EXPECT_NEAR(content->AnchoredPosition().y, 72, 1e-3f);
  ASSERT_FALSE(changes.empty());
  EXPECT_NEAR(changes.back().y, 1 - 72.0f / 300, 1e-4f);
  // Far past the end: clamped where the content's bottom meets the viewport's.
  Frame(at, false, false, {}, -50);
  EXPECT_NEAR(content->AnchoredPosition().y, 300, 1e-3f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-5f);
  // Dragging beyond the top is held at the top.
  Frame(at, true);
  Frame(at + Vec2{0, -20});
  Frame(at + Vec2{0, -2000});
  EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3f);
  Frame(at + Vec2{0, -2000}, false, true);
  // A horizontal wheel or drag never moves a vertical-only view sideways.
  EXPECT_EQ(content->AnchoredPosition().x, 0);

  // Normalised positions set and read back; out-of-range values are clamped by the movement.
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->AnchoredPosition().y, 150, 1e-3f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-5f);
  scroll->SetVerticalNormalizedPosition(NAN);
  EXPECT_NEAR(content->AnchoredPosition().y, 150, 1e-3f);
}

TEST_F(Scrolling, ElasticViewSpringsBackAndInertiaStops) {
  Build(ScrollMovement::Elastic);
  const Vec2 at = Center(viewport);
  Frame(at, true);
  Frame(at + Vec2{0, -20});
  Frame(at + Vec2{0, -220});
  // Pulled 100 units past the top, the rubber band gives less than that.
  float y = content->AnchoredPosition().y;
  EXPECT_LT(y, 0);
  EXPECT_GT(y, -100);
  Frame(at + Vec2{0, -220}, false, true);
  for (int i = 0; i < 120; ++i) Frame(at);
  EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);

  // A flick coasts, and StopMovement ends it at once.
  Frame(at, true);
  Frame(at + Vec2{0, 20});
  Frame(at + Vec2{0, 60});
  Frame(at + Vec2{0, 100}, false, true);
  EXPECT_GT(scroll->Velocity().y, 0);
  scroll->StopMovement();
  float stopped = content->AnchoredPosition().y;
  Frame(at);
  EXPECT_EQ(content->AnchoredPosition().y, stopped);
}

TEST_F(Scrolling, ScrollbarFollowsAndDrivesTheView) {
  Build(ScrollMovement::Clamped);
  RectTransform* rail = CreateUiObject("Scroll Rail", viewport);
  rail->Place({1, 0.5f}, {1, 0.5f}, {20, 0}, {10, 200});
  rail->Owner().AddComponent<Image>();
  RectTransform* thumb = CreateUiObject("Scroll Thumb", rail);
  thumb->Owner().AddComponent<Image>();
  auto* bar = rail->Owner().AddComponent<Scrollbar>();
  bar->SetHandleRect(thumb);
  scroll->SetVerticalScrollbar(bar);
  Frame({1, 1});
  EXPECT_NEAR(bar->Size(), 200.0f / 500, 1e-5f);
  EXPECT_NEAR(bar->Value(), 1, 1e-5f);
  EXPECT_NEAR(thumb->AnchorMin().y, 0.6f, 1e-5f);
  bar->SetValue(0);
  EXPECT_NEAR(content->AnchoredPosition().y, 300, 1e-3f);
}

}  // namespace
}  // namespace engine::test
