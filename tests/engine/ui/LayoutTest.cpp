#include <gtest/gtest.h>

#include "UiFixture.h"

namespace engine::test {
namespace {

using Layout = UiFixture;

void ExpectCorners(RectTransform* rt, Rect expected) {
  Vec2 c[4];
  rt->GetWorldCorners(c);
  EXPECT_NEAR(c[0].x, expected.xMin(), 1e-3f) << rt->Owner().Name();
  EXPECT_NEAR(c[0].y, expected.yMin(), 1e-3f) << rt->Owner().Name();
  EXPECT_NEAR(c[2].x, expected.xMax(), 1e-3f) << rt->Owner().Name();
  EXPECT_NEAR(c[2].y, expected.yMax(), 1e-3f) << rt->Owner().Name();
}

// The sandbox HUD scales 640 x 360 to the window's height; placements are in
// canvas units from the anchors, so pixels scale with height only.
TEST_F(Layout, AnchorsAndPivotsUnderMatchHeightScaler) {
  struct Case {
    int w, h;
    float scale;
  };
  const Case cases[] = {{1280, 720, 2.0f}, {640, 360, 1.0f}, {2400, 900, 2.5f}};
  RectTransform* canvas = MakeCanvas("HUD", 0);
  RectTransform* safe = CreateUiObject("Safe Area", canvas);
  safe->Stretch();
  RectTransform* menu = CreateUiObject("Menu", safe);
  menu->Place({0, 1}, {0, 1}, {8, -8}, {104, 48});
  RectTransform* quick = CreateUiObject("Quick Battle", safe);
  quick->Place({1, 1}, {1, 1}, {-8, -8}, {132, 48});
  RectTransform* centred = CreateUiObject("Panel", safe);
  centred->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {248, 296});
  RectTransform* band = CreateUiObject("Band", centred);
  band->Stretch({18, 40}, {-18, -8});  // offsets from the panel's edges
  RectTransform* bottom = CreateUiObject("Status", safe);
  bottom->Place({0.5f, 0}, {0.5f, 0}, {0, 18}, {420, 28});

  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    UiScreen::SetSizeOverride(c.w, c.h);
    Canvas::ForceUpdateCanvases();
    const float s = c.scale, W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    EXPECT_NEAR(canvas->Size().x, W / s, 1e-3f);
    EXPECT_NEAR(canvas->Size().y, 360, 1e-3f);
    ExpectCorners(safe, {0, 0, W, H});
    ExpectCorners(menu, {8 * s, H - 56 * s, 104 * s, 48 * s});
    ExpectCorners(quick, {W - 140 * s, H - 56 * s, 132 * s, 48 * s});
    ExpectCorners(centred, {W / 2 - 124 * s, H / 2 - 148 * s, 248 * s, 296 * s});
    ExpectCorners(band, {W / 2 - 106 * s, H / 2 - 108 * s, 212 * s, 248 * s});
    ExpectCorners(bottom, {W / 2 - 210 * s, 18 * s, 420 * s, 28 * s});
    // Screen points map back into local units, and containment uses the rectangle.
    Vec2 local;
    ASSERT_TRUE(menu->ScreenPointToLocalPoint({10 * s, H - 10 * s}, local));
    EXPECT_NEAR(local.x, 2, 1e-3f);  // the pivot, top-left, is the local origin
    EXPECT_NEAR(local.y, -2, 1e-3f);
    EXPECT_TRUE(menu->ContainsScreenPoint({9 * s, H - 9 * s}));
    EXPECT_FALSE(menu->ContainsScreenPoint({7 * s, H - 9 * s}));
  }
}

TEST_F(Layout, OffsetsRotationBoundsAndSiblings) {
  RectTransform* canvas = MakeCanvas("C", 0);
  Canvas::ForceUpdateCanvases();
  RectTransform* view = CreateUiObject("View", canvas);
  view->Place({0, 1}, {0, 1}, {20, -20}, {200, 100});
  RectTransform* item = CreateUiObject("Item", view);
  item->Place({0, 1}, {0, 1}, {10, -30}, {50, 20});
  // Offsets restate the same rectangle from the anchors.
  EXPECT_EQ(item->OffsetMin(), (Vec2{10, -50}));
  EXPECT_EQ(item->OffsetMax(), (Vec2{60, -30}));
  item->SetOffsetMax({70, -30});
  EXPECT_EQ(item->Size(), (Vec2{60, 20}));
  EXPECT_EQ(item->AnchoredPosition(), (Vec2{10, -30}));

  // Bounds relative to the view, whose local origin is its top-left pivot.
  Rect b = CalculateRelativeBounds(*view, *item);
  EXPECT_NEAR(b.x, 10, 1e-3f);
  EXPECT_NEAR(b.y, -50, 1e-3f);
  EXPECT_NEAR(b.width, 60, 1e-3f);
  EXPECT_NEAR(b.height, 20, 1e-3f);

  // A quarter turn swaps the bounds' sides.
  item->SetPivot({0.5f, 0.5f});
  item->SetZRotation(90);
  b = CalculateRelativeBounds(*view, *item);
  EXPECT_NEAR(b.width, 20, 1e-3f);
  EXPECT_NEAR(b.height, 60, 1e-3f);

  // A parent's resize moves stretched and anchored children at once.
  RectTransform* fill = CreateUiObject("Fill", view);
  fill->Stretch({2, 2}, {-2, -2});
  view->SetSizeDelta({300, 100});
  EXPECT_EQ(fill->Size(), (Vec2{296, 96}));

  RectTransform* a = CreateUiObject("A", view);
  EXPECT_EQ(a->SiblingIndex(), 2);
  a->SetAsFirstSibling();
  EXPECT_EQ(a->SiblingIndex(), 0);
  a->SetAsLastSibling();
  EXPECT_EQ(a->SiblingIndex(), 2);
  a->SetSiblingIndex(1);
  EXPECT_EQ(view->Owner().Child(1), a->OwnerPtr());

  // Bad input leaves the rectangle as it was.
  a->SetSizeDelta({NAN, 3});
  EXPECT_EQ(a->SizeDelta(), (Vec2{100, 100}));
}

TEST_F(Layout, ScalerModes) {
  CanvasScaler s;
  s.scaleMode = UiScaleMode::ScaleWithScreenSize;
  s.referenceResolution = {1920, 1080};
  s.matchWidthOrHeight = 0.5f;
  // Half width, half height in log space: sqrt(1280/1920 * 1080/1080).
  EXPECT_NEAR(s.ComputeScale(1280, 1080), std::sqrt(1280.0f / 1920.0f), 1e-5f);
  s.matchMode = ScreenMatchMode::Expand;
  s.referenceResolution = {1280, 720};
  EXPECT_NEAR(s.ComputeScale(1280, 1440), 1.0f, 1e-6f);
  EXPECT_NEAR(s.ComputeScale(640, 720), 0.5f, 1e-6f);
  s.scaleMode = UiScaleMode::ConstantPixelSize;
  s.scaleFactor = 1.5f;
  EXPECT_EQ(s.ComputeScale(100, 100), 1.5f);
  s.scaleFactor = -1;
  EXPECT_GT(s.ComputeScale(100, 100), 0.0f);
}

TEST_F(Layout, VerticalLayoutWithFitterStacksWrappedText) {
  RectTransform* canvas = MakeCanvas("C", 0);
  RectTransform* content = CreateUiObject("Policy Content", canvas);
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 0});
  auto* group = content->Owner().AddComponent<VerticalLayoutGroup>();
  group->padding = {20, 20, 16, 16};
  group->spacing = 8;
  group->childForceExpandHeight = false;
  auto* fitter = content->Owner().AddComponent<ContentSizeFitter>();
  fitter->verticalFit = FitMode::PreferredSize;
  Text* a = CreateUiObject("A", content)->Owner().AddComponent<Text>();
  a->SetText("第一段文字");
  a->SetFontSize(16);
  Text* b = CreateUiObject("B", content)->Owner().AddComponent<Text>();
  b->SetText(std::string(40, 'x') + " " + std::string(40, 'y'));
  b->SetFontSize(16);
  Canvas::ForceUpdateCanvases();

  const float width = 640 - 40;
  EXPECT_NEAR(a->GetRectTransform()->Size().x, width, 1e-3f);
  float ha = a->PreferredHeight(), hb = b->PreferredHeight();
  EXPECT_GT(ha, 0);
  EXPECT_NEAR(a->GetRectTransform()->Size().y, ha, 1e-3f);
  EXPECT_NEAR(content->Size().y, 16 + ha + 8 + hb + 16, 1e-3f);
  // Children sit one below the other, inside the padding.
  Rect ra = CalculateRelativeBounds(*content, *a->GetRectTransform());
  Rect rb = CalculateRelativeBounds(*content, *b->GetRectTransform());
  EXPECT_NEAR(ra.yMax(), -16, 1e-3f);
  EXPECT_NEAR(rb.yMax(), -16 - ha - 8, 1e-3f);
  EXPECT_NEAR(ra.x, -width / 2, 1e-3f);
}

// The frame's layout pass looks for controllers only while some exist: one made after a pass
// without any is laid out by the next frame's, and the count falls back once it is freed.
TEST_F(Layout, ControllersCountedFromMadeToFreed) {
  const int before = LayoutController::LiveCount();
  RectTransform* canvas = MakeCanvas("C", 0);
  Frame({0, 0});
  RectTransform* content = CreateUiObject("Content", canvas);
  content->Place({0.5f, 0.5f}, {0.5f, 1}, {0, 0}, {200, 0});
  content->Owner().AddComponent<VerticalLayoutGroup>()->padding = {0, 0, 10, 30};
  content->Owner().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  EXPECT_EQ(LayoutController::LiveCount(), before + 2);
  Frame({0, 0});
  EXPECT_NEAR(content->Size().y, 40, 1e-3f);
  Destroy(content->OwnerPtr());
  Frame({0, 0});
  EXPECT_EQ(LayoutController::LiveCount(), before);
}

TEST_F(Layout, NestedCanvasesMasksAndGroupsInDrawOrder) {
  RectTransform* hud = MakeCanvas("HUD", 10);
  Image* a = MakeImage("A", hud, {0.5f, 0.5f}, {0, 0}, {50, 50});
  RectTransform* warning = CreateUiObject("Population warning", hud);
  Canvas* own = warning->Owner().AddComponent<Canvas>();
  own->SetOverrideSorting(true);
  own->SetSortingOrder(30);
  Image* w = warning->Owner().AddComponent<Image>();
  RectTransform* plain = CreateUiObject("Plain nested", hud);
  plain->Owner().AddComponent<Canvas>();
  Image* p = MakeImage("P", plain, {0.5f, 0.5f}, {0, 0}, {10, 10});
  RectTransform* view = CreateUiObject("View", hud);
  view->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  view->Owner().AddComponent<RectMask>();
  auto* group = view->Owner().AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  Image* inside = MakeImage("Inside", view, {0.5f, 0.5f}, {0, 0}, {300, 10});
  inside->SetMaskable(false);
  Image* clipped = MakeImage("Clipped", view, {0.5f, 0.5f}, {0, 0}, {300, 10});
  MakeImage("Switched off", view, {0.5f, 0.5f}, {0, 0}, {10, 10})->SetEnabled(false);
  RectTransform* hidden = CreateUiObject("Hidden", hud);
  MakeImage("Under hidden", hidden, {0.5f, 0.5f}, {0, 0}, {10, 10});
  hidden->Owner().SetActive(false);
  Canvas::ForceUpdateCanvases();

  std::vector<CanvasItem> items;
  hud->Owner().GetComponent<Canvas>()->Collect(items);
  // The override canvas draws on its own; a plain nested canvas draws with its parent.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].graphic, a);
  EXPECT_EQ(items[1].graphic, p);
  EXPECT_EQ(items[2].graphic, inside);
  EXPECT_FALSE(items[2].clipped);
  EXPECT_EQ(items[3].graphic, clipped);
  ASSERT_TRUE(items[3].clipped);
  EXPECT_NEAR(items[3].clip.width, 200, 1e-3f);  // 100 units at 2 pixels each
  EXPECT_NEAR(items[3].alpha, 0.5f, 1e-6f);
  own->Collect(items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].graphic, w);
  // Hit tests walk for the same graphics in the same order.
  for (Canvas* c : {hud->Owner().GetComponent<Canvas>(), own}) {
    c->Collect(items);
    std::vector<Graphic*> graphics;
    c->CollectGraphics(graphics);
    ASSERT_EQ(graphics.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(graphics[i], items[i].graphic) << i;
  }
  auto order = UiModule::Current()->CanvasesTopFirst();
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], own);
  EXPECT_EQ(own->OverlayOrder(), 30);
  // The nested canvases share the root's scale.
  EXPECT_EQ(own->ScaleFactor(), 2.0f);
}

// The layout pass leaves a rectangle that nothing touched since it was laid out, so each kind of
// change made behind the rectangles' backs must still be put right by the next pass.
TEST_F(Layout, ThePassPutsRightWhatChangedBehindTheRectanglesBacks) {
  RectTransform* canvas = MakeCanvas("HUD", 0);
  RectTransform* left = CreateUiObject("Left", canvas);
  left->Place({0, 0}, {0, 0}, {0, 0}, {100, 50});
  RectTransform* right = CreateUiObject("Right", canvas);
  right->Place({1, 1}, {1, 1}, {0, 0}, {200, 80});
  RectTransform* badge = CreateUiObject("Badge", left);
  badge->Place({1, 1}, {1, 1}, {0, 0}, {10, 10});
  RectTransform* dot = CreateUiObject("Dot", badge);
  dot->Place({0, 0}, {0.5f, 0.5f}, {0, 0}, {4, 4});
  auto pass = [] { UiModule::Current()->UpdateCanvases(); };
  auto expectAt = [](RectTransform* rt, Vec2 at, const char* when) {
    const Vec3 p = rt->Owner().LocalPosition();
    EXPECT_EQ(p.x, at.x) << rt->Owner().Name() << " " << when;
    EXPECT_EQ(p.y, at.y) << rt->Owner().Name() << " " << when;
  };
  pass();
  expectAt(left, {-320, -180}, "laid out");
  expectAt(badge, {100, 50}, "laid out");
  expectAt(dot, {-10, -10}, "laid out");

  badge->Owner().SetLocalPosition({1, 2, 0});
  pass();
  expectAt(badge, {100, 50}, "moved by its object");
  dot->Owner().SetLocalPosition({3, 4, 0});
  pass();
  expectAt(dot, {-10, -10}, "moved below parents nothing touched");

  badge->Owner().SetParent(&right->Owner(), false);
  pass();
  expectAt(badge, {0, 0}, "re-parented by its object");
  expectAt(dot, {-10, -10}, "below the re-parented one");

  UiScreen::SetSizeOverride(1280, 360);  // twice as wide in canvas units
  pass();
  expectAt(left, {-640, -180}, "after the screen widened");
  expectAt(right, {640, 180}, "after the screen widened");
  expectAt(badge, {0, 0}, "after the screen widened");
}

// The pass leaves a tree while the scene counts no change that a rectangle of it reads: each kind of
// change below must be counted, or the pass after it leaves the tree as it was.
TEST_F(Layout, ThePassLaysAKeptTreeAgainAfterEachChangeItReads) {
  RectTransform* canvas = MakeCanvas("HUD", 0);
  RectTransform* panel = CreateUiObject("Panel", canvas);
  panel->Place({0, 0}, {0, 0}, {0, 0}, {100, 50});
  RectTransform* mark = CreateUiObject("Mark", panel);
  mark->Place({1, 1}, {1, 1}, {0, 0}, {10, 10});
  auto passes = [] {
    // The second finds the tree as the first left it.
    UiModule::Current()->UpdateCanvases();
    UiModule::Current()->UpdateCanvases();
  };
  auto at = [](RectTransform* rt) { return rt->Owner().LocalPosition().xy(); };
  passes();
  EXPECT_EQ(at(mark), (Vec2{100, 50}));

  mark->Owner().SetLocalPose({7, 8, 0}, 30);
  passes();
  EXPECT_EQ(at(mark), (Vec2{100, 50})) << "moved by the pose setter";

  // A plain object gains a rectangle, which the rectangles below it are then laid from, though its
  // own layout changes nothing they see.
  SceneObject* plain = SceneObject::Create("Plain", &panel->Owner());
  RectTransform* inner = CreateUiObject("Inner", plain);
  inner->Place({1, 1}, {1, 1}, {0, 0}, {10, 10});
  passes();
  EXPECT_EQ(at(inner), (Vec2{0, 0})) << "under a plain object";
  RectTransform* first = plain->AddComponent<RectTransform>();  // 100 x 100 about its centre
  passes();
  EXPECT_EQ(at(inner), (Vec2{50, 50})) << "under the rectangle added";

  // Of two rectangles on one object the first is the one laid from; destroyed, the second is.
  plain->AddComponent<RectTransform>()->SetSizeDelta({40, 20});
  passes();
  EXPECT_EQ(at(inner), (Vec2{50, 50})) << "under the first of two";
  Destroy(first);
  passes();
  EXPECT_EQ(at(inner), (Vec2{20, 10})) << "under the one left";

  // Sized by hand as a canvas sizes its root, then left to its anchors again.
  panel->SetDrivenSize({30, 30});
  passes();
  EXPECT_EQ(at(mark), (Vec2{30, 30})) << "in the driven size";
  panel->SetDriven(false);
  passes();
  EXPECT_EQ(panel->Size(), (Vec2{100, 50})) << "left to its anchors";
  EXPECT_EQ(at(mark), (Vec2{100, 50})) << "in the anchored size";
}

// Kinds of component the walks have not met: one that is no graphic, and graphics of which one has
// its Graphic base behind another base, so that base does not start the object.
class Badge final : public Component {};
class Gauge final : public Graphic {};
struct Tag {
  virtual ~Tag() = default;
  int tag = 7;
};
class TaggedImage final : public Tag, public Image {};

// The walks take each object's first live graphic, as GetComponent does, for a kind met the first
// time and again, whatever stands before it on the object.
TEST_F(Layout, WalksFindTheFirstLiveGraphicOfEveryKind) {
  RectTransform* hud = MakeCanvas("HUD", 0);
  auto make = [&](const std::string& name) {
    RectTransform* rt = CreateUiObject(name, hud);
    rt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    return &rt->Owner();
  };
  SceneObject* badged = make("Badge then gauge");
  badged->AddComponent<Badge>();
  Graphic* first = badged->AddComponent<Gauge>();
  Graphic* second = make("Gauge")->AddComponent<Gauge>();
  SceneObject* tagged = make("Tagged");
  TaggedImage* image = tagged->AddComponent<TaggedImage>();
  make("Badge only")->AddComponent<Badge>();
  SceneObject* replaced = make("Destroyed image then gauge");
  Destroy(replaced->AddComponent<Image>());
  Graphic* after = replaced->AddComponent<Gauge>();
  Graphic* again = make("Tagged again")->AddComponent<TaggedImage>();
  Canvas::ForceUpdateCanvases();

  const std::vector<Graphic*> expected = {first, second, static_cast<Graphic*>(image), after, again};
  EXPECT_EQ(tagged->GetComponent<Graphic>(), expected[2]);
  EXPECT_NE(static_cast<void*>(expected[2]), static_cast<void*>(image));  // the base really is inside
  EXPECT_EQ(replaced->GetComponent<Graphic>(), after);
  Canvas* canvas = hud->Owner().GetComponent<Canvas>();
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<Graphic*> graphics;
    canvas->CollectGraphics(graphics);
    EXPECT_EQ(graphics, expected) << pass;
    std::vector<CanvasItem> items;
    canvas->Collect(items);
    ASSERT_EQ(items.size(), expected.size()) << pass;
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].graphic, expected[i]) << pass << " " << i;
  }
}

}  // namespace
}  // namespace engine::test
