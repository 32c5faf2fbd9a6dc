#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"
#include "scene/VeduvezAimDwell.h"
#include "scene/VeduvezButton.h"
#include "scene/VeduvezCatalogGraphic.h"
#include "scene/VeduvezControlGraphic.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Rect;
using engine::Vec2;
using Symbol = VeduvezControlGraphic::Symbol;

Color32 C32(uint32_t rgb) { return engine::ToColor32(VeduvezControlGraphic::C(rgb)); }

// The colour of the topmost quad covering a point (later quads lie on top).
bool TopColour(const engine::VertexHelper& vh, Vec2 p, Color32& out) {
  bool found = false;
  const auto& v = vh.Vertices();
  for (size_t q = 0; q + 3 < v.size(); q += 4) {
    float x0 = v[q].position.x, y0 = v[q].position.y, x1 = v[q + 2].position.x, y1 = v[q + 2].position.y;
    if (p.x >= std::min(x0, x1) && p.x < std::max(x0, x1) && p.y >= std::min(y0, y1) && p.y < std::max(y0, y1)) {
      out = v[q].color;
      found = true;
    }
  }
  return found;
}

struct GraphicsTest : ::testing::Test {
  std::unique_ptr<engine::Engine> eng = std::make_unique<engine::Engine>();
  engine::RectTransform* root = engine::CreateUiObject("Root");
};

TEST_F(GraphicsTest, ButtonPalettesChosenMarkerAndPressedFace) {
  VeduvezButton* teal = VeduvezButton::Create("Menu", "菜单", root, nullptr, Symbol::Menu, false, false);
  VeduvezControlGraphic* face = teal->Face();
  EXPECT_EQ(face->Fill(), VeduvezControlGraphic::C(0x345B60));
  EXPECT_EQ(face->Rim(), VeduvezControlGraphic::C(0x87B5A6));
  EXPECT_EQ(teal->Label()->GetColor(), VeduvezControlGraphic::C(0xFFF5DC));
  // Chosen turns gold and adds the 10 x 2 marker in the border colour at the face's bottom centre.
  teal->SetChosen(true);
  EXPECT_EQ(face->Fill(), VeduvezControlGraphic::C(0xE7B65B));
  engine::VertexHelper vh;
  face->Build(vh, {0, 0, 104, 48});
  Color32 marker;
  ASSERT_TRUE(TopColour(vh, {52, 7.5f}, marker));  // F.y + 1 = 7, centre x = 2 + 100 / 2
  EXPECT_EQ(marker, C32(0xFFDC87));
  EXPECT_LE(vh.CurrentVertCount() / 4, 67);
  // A primary button stays gold without the marker when not chosen.
  VeduvezButton* gold = VeduvezButton::Create("Shop", "Mod商店", root, nullptr, Symbol::Shop, true, false);
  gold->SetChosen(false);
  EXPECT_EQ(gold->Face()->Fill(), VeduvezControlGraphic::C(0xE7B65B));
  EXPECT_FALSE(gold->Face()->Chosen());
  // Pressed: face mixed 22 % toward 0x9B673B, border 0xE7B65B, contents at (0, -1).
  gold->RefreshAppearance(engine::SelectionState::Pressed);
  Color expect = VeduvezControlGraphic::C(0xE7B65B) +
                 (VeduvezControlGraphic::C(0x9B673B) - VeduvezControlGraphic::C(0xE7B65B)) * 0.22f;
  EXPECT_NEAR(gold->Face()->Fill().r, expect.r, 1e-6f);
  EXPECT_EQ(gold->Face()->Rim(), VeduvezControlGraphic::C(0xE7B65B));
  EXPECT_TRUE(gold->Face()->Pressed());
  EXPECT_EQ(gold->Contents()->AnchoredPosition(), Vec2(0, -1));
  // Disabled looks like normal.
  gold->RefreshAppearance(engine::SelectionState::Disabled);
  EXPECT_EQ(gold->Face()->Fill(), VeduvezControlGraphic::C(0xE7B65B));
}

TEST_F(GraphicsTest, FacesIconsAndSmallRectangles) {
  auto* g = root->Owner().AddComponent<VeduvezControlGraphic>();
  engine::VertexHelper vh;
  g->Build(vh, {0, 0, 12, 48});  // 12 wide: the face would be 8 wide, nothing is drawn
  EXPECT_EQ(vh.CurrentVertCount(), 0);
  g->Build(vh, {0, 0, 48, 18});
  EXPECT_EQ(vh.CurrentVertCount(), 0);
  // An icon in a 48 x 24 rectangle is 24 high and centred horizontally.
  g->Icon = Symbol::Plus;
  g->SetIconColors(VeduvezControlGraphic::C(0xFFF5DC), VeduvezControlGraphic::C(0x182B36), {}, {});
  g->Build(vh, {0, 0, 48, 24});
  Color32 ink;
  ASSERT_TRUE(TopColour(vh, {12 + 11.5f, 12.5f}, ink));  // the plus bar (5, 11, 14, 2) from origin (12, 0)
  EXPECT_EQ(ink, C32(0xFFF5DC));
  Color32 outline;
  ASSERT_TRUE(TopColour(vh, {12 + 4.5f, 11.5f}, outline));  // one unit left of the bar: the outline pass
  EXPECT_EQ(outline, C32(0x182B36));
  // A painted icon whose colours were never set paints accent and shade in transparent black.
  auto* painted = engine::CreateUiObject("Painted", root)->Owner().AddComponent<VeduvezControlGraphic>();
  painted->Icon = Symbol::View;
  painted->Build(vh, {0, 0, 24, 24});
  Color32 accent;
  ASSERT_TRUE(TopColour(vh, {11.5f, 8.5f}, accent));  // A (11, 7, 2, 10)
  EXPECT_EQ(accent, (Color32{0, 0, 0, 0}));
}

TEST_F(GraphicsTest, CatalogPlatesCardsAndFill) {
  auto* g = root->Owner().AddComponent<VeduvezCatalogGraphic>();
  engine::VertexHelper vh;
  g->Configure(VeduvezCatalogGraphic::Part::ScrollTrack, 0);
  g->Build(vh, {0, 0, 5, 3.9f});
  EXPECT_EQ(vh.CurrentVertCount(), 0);  // under 4 units draws nothing
  // A 4 x 4 thumb plate with cut 1; the frame's plates clamp their cut to half the smaller side.
  g->Configure(VeduvezCatalogGraphic::Part::ScrollThumb, 0);
  g->Build(vh, {0, 0, 5, 40});
  Color32 corner;
  EXPECT_FALSE(TopColour(vh, {0.5f, 39.5f}, corner));  // top-left corner chamfered away
  ASSERT_TRUE(TopColour(vh, {2.5f, 37.5f}, corner));    // Box(1, 2, 3, 2) in Mint, y down from the top
  EXPECT_EQ(corner, C32(0xA9D7BE));
  g->SetFill(1.5f);
  EXPECT_FLOAT_EQ(g->FillValue(), 1);
  g->SetFill(0.25f);
  EXPECT_FLOAT_EQ(g->FillValue(), 0.25f);
  // A selected card: gold tick badge, well 0xEEE0B8 whatever the row.
  g->Configure(VeduvezCatalogGraphic::Part::Card, 1);
  g->SetSelected(true);
  g->Build(vh, {0, 0, 109, 92});
  Color32 well;
  ASSERT_TRUE(TopColour(vh, {20.5f, 92 - 40.5f}, well));
  EXPECT_EQ(well, C32(0xEEE0B8));
}

TEST(AimDwell, StillnessToleranceAndStoppedTime) {
  VeduvezAimDwell dwell;
  EXPECT_FALSE(dwell.ReadyAt({0, 0}, 10.0, 1));
  EXPECT_FALSE(dwell.ReadyAt({4, 0}, 10.3, 1));  // exactly 4 units counts as still
  EXPECT_TRUE(dwell.ReadyAt({0, 4}, 10.5, 1));   // exactly 0.5 s is ready
  EXPECT_FALSE(dwell.ReadyAt({4.1f, 0}, 11.0, 1));  // one step beyond restarts the wait
  EXPECT_FALSE(dwell.ReadyAt({4.1f, 0}, 12.0, 0));  // stopped time: not ready, not tracking
  EXPECT_FALSE(dwell.Tracking());
  EXPECT_FALSE(dwell.ReadyAt({4.1f, 0}, 12.1, 1));
  EXPECT_TRUE(dwell.ReadyAt({4.1f, 0}, 12.6, 1));
}

}  // namespace
