/*
 * Drives the map selection screen inside a running engine and window. The fixture gives a test its
 * own settings folder, Open builds the screen at a chosen size, and the tests then press cards or
 * Escape, step frames and read back the selection, the stored setting and the layout. Changes to
 * the view are read after a few frames. The last test needs no window and checks the static
 * helpers for scrolling, cropping and shading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Window.h"
#include "engine/core/Png.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "OwnDataFolder.h"
#include "maps/MapPreviewGraphic.h"
#include "maps/MapSelectionBackground.h"
#include "maps/MapSelectionController.h"
#include "maps/MapTheme.h"

namespace {

struct MapSelectionScreenTest : ::testing::Test {
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Engine> eng;
  // Set anew whenever GameScene is loaded, so read it again after a reload. The fixture does not
  // own it.
  MapSelectionController* screen = nullptr;

  void SetUp() override {
    // Must come before Open, or the screen would read a choice stored by another test.
    maps_test::UseOwnDataFolder();
  }
  void TearDown() override {
    // The reverse of the order in Open: the engine goes while the window still exists.
    eng.reset();
    window.reset();
  }
  void Open(int width, int height) {
    std::string err;
    window = engine::Window::Create(true, width, height, "maps", err);
    ASSERT_TRUE(window) << err;
    eng = std::make_unique<engine::Engine>();
    // The neighbouring screens are empty, since the tests only ask which screen is active.
    eng->RegisterScreen("SampleScene", [] {});
    eng->RegisterScreen("GameScene", [this] { screen = MapSelectionController::CreateScreen(); });
    eng->RegisterScreen("VeduvezScene", [] {});
    ASSERT_TRUE(eng->LoadScreenNow("GameScene"));
    ASSERT_NE(screen, nullptr);
    Frames(3);
  }
  void Frames(int n) {
    // A fixed step keeps the simulated time independent of the machine's speed.
    for (int i = 0; i < n; ++i) eng->RunFrame(1.0 / 60);
  }
  /// Escape goes down in one frame and up before the next.
  void PressEscape() {
    auto& input = eng->GetModule<engine::InputSystem>();
    input.HandleEvent(engine::InputEvent::KeyEvent(engine::Key::Escape, true));
    Frames(1);
    // Without the release the key would still be held when the same test presses it a second time.
    input.HandleEvent(engine::InputEvent::KeyEvent(engine::Key::Escape, false));
  }
  // The pictures are for looking at; nothing compares them. Only a failed capture fails the test.
  void Shot(const std::string& name) {
    engine::PixelImage image;
    ASSERT_TRUE(window->Capture(image));
    auto dir = std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "maps";
    std::filesystem::create_directories(dir);
    engine::WritePngFile((dir / name).string(), image);
  }
};

TEST_F(MapSelectionScreenTest, FirstVisitSelectsTheIslandsAndCardClicksStoreAtOnce) {
  Open(1280, 720);
  Shot("map_selection_landscape.png");
  EXPECT_EQ(screen->SelectedMap(), 0);
  EXPECT_EQ(screen->Footer()->GetText(), "当前地图  /  浮空群岛");
  EXPECT_TRUE(screen->Card(0).Badge.Get()->Owner().ActiveSelf());
  EXPECT_FALSE(screen->Card(1).Badge.Get()->Owner().ActiveSelf());
  ASSERT_NE(engine::EventSystem::Current(), nullptr);
  EXPECT_EQ(engine::EventSystem::Current()->CurrentSelected(), &screen->Card(0).Button.Get()->Owner());
  EXPECT_EQ(screen->Card(1).Rect.Get()->Owner().Name(), "Map 2");

  // Landscape: side by side, no scrolling.
  EXPECT_FALSE(screen->LastLayout().portrait);
  EXPECT_FALSE(screen->Scroll()->vertical);
  float y0 = screen->Card(0).Rect.Get()->AnchoredPosition().y;
  // Equal heights mean one row.
  EXPECT_FLOAT_EQ(screen->Card(2).Rect.Get()->AnchoredPosition().y, y0);

  // Pressing the card alone must store the choice; EnterMap is never called here.
  screen->Card(2).Button.Get()->Press();
  EXPECT_EQ(screen->SelectedMap(), 2);
  engine::Settings::Reload();  // only what was written to disk survives
  EXPECT_EQ(MapTheme::Load(), 2);
  Frames(2);
  EXPECT_EQ(screen->Footer()->GetText(), "当前地图  /  夜色港湾");
  EXPECT_TRUE(screen->Card(2).Badge.Get()->Owner().ActiveSelf());
  EXPECT_FALSE(screen->Card(0).Badge.Get()->Owner().ActiveSelf());
  EXPECT_EQ(screen->Card(2).Edges[0].Get()->GetColor(), engine::ToColor(engine::Color32{145, 217, 192, 255}));
  Shot("map_selection_after_click.png");
}

TEST_F(MapSelectionScreenTest, StoredOutOfRangeChoiceShowsTheFirstCard) {
  // Written through Settings because MapTheme::Save would turn 7 into 0 before it reached the
  // screen.
  engine::Settings::SetInt("SelectedMap", 7);
  engine::Settings::Save();
  Open(1280, 720);
  EXPECT_EQ(screen->SelectedMap(), 0);
}

TEST_F(MapSelectionScreenTest, EscapeReturnsToTheMenuButNotWhileEntering) {
  Open(1280, 720);
  screen->SelectMap(1);
  screen->EnterMap();
  EXPECT_TRUE(screen->Entering());
  EXPECT_EQ(screen->EnterLabel()->GetText(), "正在进入…");
  EXPECT_FALSE(screen->Card(0).Button.Get()->Interactable());
  // Escape arrives while the map is being entered and must not win: the next screen is the map's,
  // not the menu.
  PressEscape();
  EXPECT_EQ(eng->ActiveScreen(), "VeduvezScene");
  EXPECT_EQ(MapTheme::Load(), 1);

  // A fresh screen is not entering anything, so the same key now leads back to the menu.
  ASSERT_TRUE(eng->LoadScreenNow("GameScene"));
  Frames(2);
  PressEscape();
  EXPECT_EQ(eng->ActiveScreen(), "SampleScene");
}

TEST_F(MapSelectionScreenTest, NarrowWindowStacksCardsAndKeepsTheFocusedOneInView) {
  // 720 / 1280 = 0.56, below the 1.15 where the landscape layout begins.
  Open(720, 1280);
  Shot("map_selection_portrait.png");
  ASSERT_TRUE(screen->LastLayout().portrait);
  EXPECT_TRUE(screen->Scroll()->vertical);
  EXPECT_LT(screen->Card(2).Rect.Get()->AnchoredPosition().y, screen->Card(0).Rect.Get()->AnchoredPosition().y);
}

TEST_F(MapSelectionScreenTest, FocusScrollsTheStackedListToTheCard) {
  Open(900, 1000);  // portrait, and the three cards are taller than the list
  ASSERT_TRUE(screen->LastLayout().portrait);
  const float view = screen->Viewport()->Size().y;
  const float content = screen->Content()->Size().y;
  // Makes sure there is a real distance to scroll, or the check below could pass without any
  // movement.
  ASSERT_GT(content, view + 20);
  EXPECT_FLOAT_EQ(screen->Content()->AnchoredPosition().y, 0);
  auto* events = engine::EventSystem::Current();
  // Moves the focus without pressing the card, so the scrolling is caused by focus alone.
  events->SetSelectedGameObject(&screen->Card(2).Button.Get()->Owner());
  Frames(2);
  // The last card ends at the bottom of the content, so showing it takes the largest offset there
  // is.
  EXPECT_NEAR(screen->Content()->AnchoredPosition().y, content - view, 0.01f);
  Shot("map_selection_scrolled.png");
  events->SetSelectedGameObject(&screen->Card(0).Button.Get()->Owner());
  Frames(2);
  EXPECT_NEAR(screen->Content()->AnchoredPosition().y, 0, 0.01f);
}

TEST(MapSelectionParts, ScrollPreviewCropAndBackgroundShade) {
  // Card above the view: scroll up to it; below: scroll down just enough; inside: stay.
  EXPECT_FLOAT_EQ(MapSelectionController::ScrollToShow(0, 300, 100, 500, 1000), 0);
  // Arguments are the card's top and bottom, the current offset, the view height and the content
  // height. Offset 100 shows 100 to 600; a card ending at 900 needs 900 - 500 = 400.
  EXPECT_FLOAT_EQ(MapSelectionController::ScrollToShow(600, 900, 100, 500, 1000), 400);
  EXPECT_FLOAT_EQ(MapSelectionController::ScrollToShow(200, 300, 100, 500, 1000), 100);
  // 1200 - 500 = 700 would pass the end of the content, so it stops at 1000 - 500.
  EXPECT_FLOAT_EQ(MapSelectionController::ScrollToShow(900, 1200, 0, 500, 1000), 500);  // clamped

  // The picture is 16:9. A 32:9 frame is twice as wide, so it shows half the height, starting a
  // quarter of the way in to stay centred; 8:9 does the same with the width.
  engine::Rect wide = MapPreviewGraphic::CropFor(32, 9);
  EXPECT_FLOAT_EQ(wide.width, 1);
  EXPECT_FLOAT_EQ(wide.height, 0.5f);
  EXPECT_FLOAT_EQ(wide.y, 0.25f);
  engine::Rect tall = MapPreviewGraphic::CropFor(8, 9);
  EXPECT_FLOAT_EQ(tall.height, 1);
  EXPECT_FLOAT_EQ(tall.width, 0.5f);
  EXPECT_FLOAT_EQ(tall.x, 0.25f);

  // The shade is the same at both ends and strongest in the middle.
  EXPECT_FLOAT_EQ(MapSelectionBackground::Shade(0), 0.52f);
  EXPECT_FLOAT_EQ(MapSelectionBackground::Shade(0.5f), 0.94f);
  EXPECT_NEAR(MapSelectionBackground::Shade(1), 0.52f, 1e-5f);
}

}  // namespace
