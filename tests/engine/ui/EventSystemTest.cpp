#include <gtest/gtest.h>

#include "UiFixture.h"

namespace engine::test {
namespace {

using Events = UiFixture;

// Records the pointer events an object receives.
class Recorder : public Component,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler {
 public:
  std::string log;
  void OnPointerEnter(PointerEventData&) override { log += "enter "; }
  void OnPointerExit(PointerEventData&) override { log += "exit "; }
  void OnPointerDown(PointerEventData& e) override {
    log += "down ";
    pressAt = e.pressPosition;
  }
  void OnPointerUp(PointerEventData&) override { log += "up "; }
  void OnPointerClick(PointerEventData& e) override {
    log += "click ";
    clickId = e.pointerId;
  }
  Vec2 pressAt;
  int clickId = 0;
};

TEST_F(Events, RaycastGoesTopDownByCanvasOrderAndGroupsLetPointersThrough) {
  MakeEventSystem();
  RectTransform* low = MakeCanvas("Low", 0);
  RectTransform* high = MakeCanvas("High", 10);
  Image* under = MakeImage("Under", low, {0.5f, 0.5f}, {0, 0}, {200, 200});
  Image* over = MakeImage("Over", high, {0.5f, 0.5f}, {0, 0}, {100, 100});
  Image* later = MakeImage("Later in low", low, {0.5f, 0.5f}, {0, 0}, {50, 50});
  Canvas::ForceUpdateCanvases();
  EventSystem* es = EventSystem::Current();
  PointerEventData p;
  p.position = {640, 360};
  std::vector<RaycastResult> hits;
  es->RaycastAll(p, hits);
  ASSERT_EQ(hits.size(), 3u);
  // The higher canvas wins even though the lower one was made first; within a canvas later siblings lie on top.
  EXPECT_EQ(hits[0].Object(), over->OwnerPtr());
  EXPECT_EQ(hits[1].Object(), later->OwnerPtr());
  EXPECT_EQ(hits[2].Object(), under->OwnerPtr());

  // A group that blocks nothing lets the pointer reach the canvas below.
  auto* group = high->Owner().AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  es->RaycastAll(p, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].Object(), later->OwnerPtr());

  // Graphics that are not raycast targets, and inactive ones, are never hit.
  later->SetRaycastTarget(false);
  es->RaycastAll(p, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].Object(), under->OwnerPtr());
  under->Owner().SetActive(false);
  es->RaycastAll(p, hits);
  EXPECT_TRUE(hits.empty());

  // A canvas without a hit tester is not tested.
  group->blocksRaycasts = true;
  Destroy(high->Owner().GetComponent<GraphicRaycaster>());
  Frame({640, 360});
  es->RaycastAll(p, hits);
  EXPECT_TRUE(hits.empty());
}

TEST_F(Events, OneEventSystemPerScreen) {
  EXPECT_EQ(EventSystem::Current(), nullptr);
  SceneObject* controller = SceneObject::Create("Controller");
  EventSystem* es = EventSystem::CreateIfMissing(controller);
  ASSERT_TRUE(es);
  EXPECT_EQ(es->Owner().Name(), "Event System");
  EXPECT_EQ(es->Owner().Parent(), controller);
  EXPECT_EQ(EventSystem::CreateIfMissing(), es);
  Destroy(&es->Owner());
  Frame({1, 1});
  EXPECT_EQ(EventSystem::Current(), nullptr);
}

TEST_F(Events, GroupThatIsNotInteractableDisablesItsButtons) {
  MakeEventSystem();
  RectTransform* c = MakeCanvas("C", 0);
  Image* img = MakeImage("B", c, {0.5f, 0.5f}, {0, 0}, {100, 40});
  auto* b = img->Owner().AddComponent<Button>();
  int clicks = 0;
  b->OnClick().AddListener([&] { ++clicks; });
  auto* g = c->Owner().AddComponent<CanvasGroup>();
  g->interactable = false;
  Frame({640, 360}, true);
  Frame({640, 360}, false, true);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(b->CurrentSelectionState(), SelectionState::Disabled);
  g->interactable = true;
  Frame({640, 360}, true);
  Frame({640, 360}, false, true);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Events, PointerEventsAndClickVersusDragByThreshold) {
  EventSystem* es = MakeEventSystem();
  RectTransform* c = MakeCanvas("C", 0);
  // A button inside a scroll view: a drag past the threshold scrolls and cancels the click.
  Image* view = MakeImage("Viewport", c, {0.5f, 0.5f}, {0, 0}, {300, 100});
  view->Owner().AddComponent<RectMask>();
  RectTransform* content = CreateUiObject("Content", view->GetRectTransform());
  content->Place({0, 1}, {0, 1}, {0, 0}, {300, 400});
  auto* scroll = view->Owner().AddComponent<ScrollView>();
  scroll->SetContent(content);
  scroll->horizontal = false;
  scroll->movementType = ScrollMovement::Clamped;
  scroll->inertia = false;
  Image* img = MakeImage("Button", content, {0.5f, 1}, {0, -50}, {200, 60});
  auto* button = img->Owner().AddComponent<Button>();
  auto* rec = img->Owner().AddComponent<Recorder>();
  int clicks = 0;
  button->OnClick().AddListener([&] { ++clicks; });
  Canvas::ForceUpdateCanvases();
  const Vec2 at = Center(img->GetRectTransform());

  Frame(at + Vec2{-300, 0});
  Frame(at);
  EXPECT_EQ(rec->log, "enter ");
  EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Highlighted);
  Frame(at, true);
  EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Pressed);
  EXPECT_EQ(rec->pressAt, at);
  // 9 pixels is below the 10-pixel threshold: still a click.
  Frame(at + Vec2{0, 9});
  Frame(at + Vec2{0, 9}, false, true);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(rec->clickId, -1);
  EXPECT_EQ(rec->log, "enter down up click ");
  EXPECT_EQ(content->AnchoredPosition().y, 0);

  // Past the threshold the press becomes a drag of the scroll view: the button gets its up
  // at once and no click; the content follows the pointer from where the drag began
  // (one canvas unit is two pixels).
  rec->log.clear();
  Frame(at, true);
  Frame(at + Vec2{0, 30});
  EXPECT_TRUE(es->PointerData(-1)->dragging);
  EXPECT_EQ(rec->log, "down up ");
  Frame(at + Vec2{0, 50});
  Frame(at + Vec2{0, 50}, false, true);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(rec->log, "down up ");
  EXPECT_NEAR(content->AnchoredPosition().y, 10, 1e-3f);

  // A button scrolled out of the viewport is clipped away from pointers too.
  content->SetAnchoredPosition({0, 200});
  Canvas::ForceUpdateCanvases();
  PointerEventData probe;
  probe.position = Center(img->GetRectTransform());
  std::vector<RaycastResult> hits;
  es->RaycastAll(probe, hits);
  for (const RaycastResult& h : hits) EXPECT_NE(h.Object(), img->OwnerPtr());
  content->SetAnchoredPosition({0, 10});
  Canvas::ForceUpdateCanvases();

  // Leaving sends exit; the pressed button stays selected.
  Frame({5, 5});
  EXPECT_EQ(rec->log, "down up exit ");
  EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Selected);
}

TEST_F(Events, TouchesPressClickAndLeaveOnLift) {
  EventSystem* es = MakeEventSystem();
  RectTransform* c = MakeCanvas("C", 0);
  Image* img = MakeImage("Button", c, {0.5f, 0.5f}, {0, 0}, {100, 40});
  auto* button = img->Owner().AddComponent<Button>();
  auto* rec = img->Owner().AddComponent<Recorder>();
  int clicks = 0;
  button->OnClick().AddListener([&] { ++clicks; });
  Canvas::ForceUpdateCanvases();
  auto touch = [&](int id, Vec2 at, bool pressed, bool released) {
    frame_ = UiInputFrame{};
    frame_.touches.push_back({id, at, pressed, released});
    engine_.RunFrame(1.0 / 60.0);
  };
  const Vec2 at = Center(img->GetRectTransform());
  touch(7, at, true, false);
  EXPECT_EQ(rec->log, "enter down ");
  EXPECT_TRUE(es->IsPointerOverGameObject(7));
  touch(7, at + Vec2{3, 0}, false, true);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(rec->clickId, 7);
  EXPECT_EQ(rec->log, "enter down up click exit ");
  EXPECT_EQ(es->PointerData(7), nullptr);
  // A finger that lifts elsewhere does not click.
  touch(8, at, true, false);
  touch(8, at + Vec2{300, 0}, false, false);
  touch(8, at + Vec2{300, 0}, false, true);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Events, KeyboardNavigationExplicitAndAutomatic) {
  EventSystem* es = MakeEventSystem();
  RectTransform* c = MakeCanvas("C", 0);
  // Three buttons in a column with explicit wrapping links, and one to the right.
  Button* col[3];
  for (int i = 0; i < 3; ++i) {
    col[i] = MakeImage("Item " + std::to_string(i), c, {0.5f, 0.5f}, {-100, 60.0f - 60 * i}, {100, 40})
                 ->Owner()
                 .AddComponent<Button>();
  }
  Button* side = MakeImage("Side", c, {0.5f, 0.5f}, {100, 0}, {100, 40})->Owner().AddComponent<Button>();
  Button* far = MakeImage("Far", c, {0.5f, 0.5f}, {250, -100}, {100, 40})->Owner().AddComponent<Button>();
  for (int i = 0; i < 3; ++i) {
    Navigation n;
    n.mode = NavigationMode::Explicit;
    n.selectOnUp = col[(i + 2) % 3];
    n.selectOnDown = col[(i + 1) % 3];
    n.selectOnRight = side;
    col[i]->SetNavigation(n);
  }
  Canvas::ForceUpdateCanvases();

  // Nothing selected: arrows do nothing, and a screen that selects on that key
  // in its own frame work does not see the key move the selection on.
  class SelectsOnDown : public Component {
   public:
    Button* target = nullptr;
    void Update() override {
      if (EventSystem::Current()->CurrentSelected() == nullptr && EventSystem::Current()->CurrentInput().KeyDown(Key::Down))
        target->Select();
    }
  };
  SceneObject::Create("Screen")->AddComponent<SelectsOnDown>()->target = col[0];
  Keys({Key::Down});
  EXPECT_EQ(es->CurrentSelected(), col[0]->OwnerPtr());
  es->SetSelectedGameObject(nullptr);
  col[0]->Select();
  EXPECT_EQ(col[0]->CurrentSelectionState(), SelectionState::Selected);
  Keys({Key::Up});
  EXPECT_EQ(es->CurrentSelected(), col[2]->OwnerPtr());  // wraps
  Keys({Key::Down});
  EXPECT_EQ(es->CurrentSelected(), col[0]->OwnerPtr());
  Keys({Key::Left});  // explicit: no left link
  EXPECT_EQ(es->CurrentSelected(), col[0]->OwnerPtr());
  Keys({Key::Right});
  EXPECT_EQ(es->CurrentSelected(), side->OwnerPtr());
  EXPECT_EQ(col[0]->CurrentSelectionState(), SelectionState::Normal);

  // Automatic: the nearest control roughly in that direction.
  Keys({Key::Left});
  EXPECT_EQ(es->CurrentSelected(), col[1]->OwnerPtr());  // same row
  side->Select();
  Keys({Key::Down});
  EXPECT_EQ(es->CurrentSelected(), far->OwnerPtr());
  // A control without navigation is skipped by automatic search.
  far->SetNavigationMode(NavigationMode::None);
  side->Select();
  Keys({Key::Down});
  EXPECT_EQ(es->CurrentSelected(), col[2]->OwnerPtr());

  // A held arrow moves once, then again after the repeat delay.
  col[0]->Select();
  frame_ = UiInputFrame{};
  frame_.keysDown = {Key::Down};
  frame_.keysHeld = {Key::Down};
  engine_.RunFrame(1.0 / 60.0);
  EXPECT_EQ(es->CurrentSelected(), col[1]->OwnerPtr());
  frame_.keysDown.clear();
  for (int i = 0; i < 20; ++i) engine_.RunFrame(1.0 / 60.0);
  EXPECT_EQ(es->CurrentSelected(), col[1]->OwnerPtr());
  for (int i = 0; i < 12; ++i) engine_.RunFrame(1.0 / 60.0);
  EXPECT_EQ(es->CurrentSelected(), col[2]->OwnerPtr());
  frame_.keysHeld.clear();

  // Enter clicks the selected button.
  int clicks = 0;
  col[2]->OnClick().AddListener([&] { ++clicks; });
  Keys({Key::Enter});
  EXPECT_EQ(clicks, 1);
  // Non-interactable controls are left out of automatic navigation and cannot be clicked.
  col[2]->SetInteractable(false);
  EXPECT_EQ(es->CurrentSelected(), nullptr);
}

TEST_F(Events, SliderAndToggleByPointerAndKeys) {
  EventSystem* es = MakeEventSystem();
  RectTransform* c = MakeCanvas("C", 0);
  RectTransform* sr = CreateUiObject("Master Volume", c);
  sr->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 20});
  sr->Owner().AddComponent<Image>()->SetColor(Color::Clear());
  RectTransform* fillArea = CreateUiObject("Fill Area", sr);
  fillArea->Stretch();
  RectTransform* fill = CreateUiObject("Fill", fillArea);
  fill->Owner().AddComponent<Image>();
  RectTransform* handleArea = CreateUiObject("Handle Area", sr);
  handleArea->Stretch();
  RectTransform* handle = CreateUiObject("Handle", handleArea);
  handle->SetSizeDelta({10, 0});
  auto* slider = sr->Owner().AddComponent<Slider>();
  slider->SetFillRect(fill);
  slider->SetHandleRect(handle);
  slider->SetRange(0, 100);
  slider->SetWholeNumbers(true);
  std::vector<float> values;
  slider->OnValueChanged().AddListener([&](float v) { values.push_back(v); });
  Canvas::ForceUpdateCanvases();

  // A press at 30 % of the track jumps there (two pixels per unit, track 400 pixels wide).
  Vec2 left = Center(sr) - Vec2{200, 0};
  Frame(left + Vec2{120, 0}, true);
  EXPECT_EQ(slider->Value(), 30);
  Frame(left + Vec2{241, 0});
  EXPECT_EQ(slider->Value(), 60);
  Frame(left + Vec2{241, 0}, false, true);
  EXPECT_EQ(values, (std::vector<float>{30, 60}));
  EXPECT_NEAR(fill->AnchorMax().x, 0.6f, 1e-6f);
  EXPECT_NEAR(handle->AnchorMin().x, 0.6f, 1e-6f);
  // Arrow keys step by one whole number when there is no neighbour that way.
  EXPECT_EQ(es->CurrentSelected(), sr->OwnerPtr());
  Keys({Key::Right});
  EXPECT_EQ(slider->Value(), 61);
  slider->SetValueWithoutNotify(5);
  EXPECT_EQ(values.size(), 3u);
  slider->SetValue(500);
  EXPECT_EQ(slider->Value(), 100);

  RectTransform* tr = CreateUiObject("Mute Switch", c);
  tr->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {60, 30});
  tr->Owner().AddComponent<Image>();
  Image* light = CreateUiObject("Switch Light", tr)->Owner().AddComponent<Image>();
  auto* toggle = tr->Owner().AddComponent<Toggle>();
  toggle->toggleTransition = ToggleTransition::None;
  toggle->SetCheckGraphic(light);
  int changes = 0;
  toggle->OnValueChanged().AddListener([&](bool) { ++changes; });
  EXPECT_EQ(light->GetAlpha(), 0);
  Canvas::ForceUpdateCanvases();
  Frame(Center(tr), true);
  Frame(Center(tr), false, true);
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_EQ(light->GetAlpha(), 1);
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(changes, 1);
  Keys({Key::Enter});
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_EQ(changes, 2);
}

// A button that repaints itself on every state change, as the HUD buttons do.
class PaintedButton : public Button {
 public:
  std::vector<std::pair<SelectionState, bool>> seen;

 protected:
  void DoStateTransition(SelectionState s, bool instant) override {
    Button::DoStateTransition(s, instant);
    seen.emplace_back(s, instant);
  }
};

TEST_F(Events, StateHookSeesEveryTransition) {
  MakeEventSystem();
  RectTransform* c = MakeCanvas("C", 0);
  Image* img = MakeImage("B", c, {0.5f, 0.5f}, {0, 0}, {100, 40});
  auto* b = img->Owner().AddComponent<PaintedButton>();
  b->SetTransition(SelectableTransition::None);
  b->SetNavigationMode(NavigationMode::None);
  Canvas::ForceUpdateCanvases();
  b->seen.clear();
  const Vec2 at = Center(img->GetRectTransform());
  Frame(at);
  Frame(at, true);
  Frame(at, false, true);
  Frame({1, 1});
  b->SetInteractable(false);
  using S = SelectionState;
  // No navigation: a press does not select, so release goes back to highlighted.
  std::vector<std::pair<S, bool>> want = {
      {S::Highlighted, false}, {S::Pressed, false}, {S::Highlighted, false}, {S::Normal, false}, {S::Disabled, false}};
  EXPECT_EQ(b->seen, want);
  EXPECT_EQ(img->RendererColor(), Color::White());  // no tint without a transition
  img->Owner().SetActive(false);
  EXPECT_EQ(b->seen.back(), std::make_pair(S::Normal, true));
}

TEST_F(Events, ButtonColourTintFadesBetweenStates) {
  MakeEventSystem();
  RectTransform* c = MakeCanvas("C", 0);
  Image* img = MakeImage("B", c, {0.5f, 0.5f}, {0, 0}, {100, 40});
  auto* b = img->Owner().AddComponent<Button>();
  ColorBlock colors;
  colors.normalColor = {0.5f, 0.5f, 0.5f, 1};
  colors.highlightedColor = {1, 1, 1, 1};
  colors.colorMultiplier = 1;
  colors.fadeDuration = 0.1f;
  b->SetColors(colors);
  EXPECT_EQ(img->RendererColor(), colors.normalColor);
  Canvas::ForceUpdateCanvases();
  Frame(Center(img->GetRectTransform()));
  // Halfway through the fade the tint lies between the two colours.
  Color mid = img->RendererColor();
  EXPECT_LT(mid.r, 1.0f);
  for (int i = 0; i < 10; ++i) Frame(Center(img->GetRectTransform()));
  EXPECT_EQ(img->RendererColor(), colors.highlightedColor);
  // Without a transition the graphic keeps its tint.
  b->SetTransition(SelectableTransition::None);
  Frame({1, 1});
  for (int i = 0; i < 10; ++i) Frame({1, 1});
  EXPECT_EQ(img->RendererColor(), colors.highlightedColor);
}

}  // namespace
}  // namespace engine::test
