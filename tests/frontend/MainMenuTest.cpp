// The main menu built headless: the consent gate, overlays, navigation and layout figures.
#include <gtest/gtest.h>

#include "FrontEndFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/MainMenuButton.h"
#include "frontend/MainMenuCommunityPanel.h"
#include "frontend/MainMenuController.h"
#include "frontend/MainMenuOptionsPanel.h"
#include "frontend/VeduvezPrivacyPanel.h"

namespace {

// Builds the main menu headless and drives it through its controller, checking state and texts
// rather than pictures. Loading the menu screen fills the menu reference, and the map selection
// screen is registered as a plain counter, so a test can tell whether a start really led to a
// load. Tests that are not about the consent gate store a consent before the menu is built. The
// layout tests at the end need no engine, since they call the size calculation directly.
struct MainMenuTest : frontend_test::FrontEndFixture {
  engine::Ref<MainMenuController> menu;
  int selectionLoads = 0;

  void OpenMenu(int width = 1280, int height = 720) {
    Start(width, height);
    eng->RegisterScreen("SampleScene", [this] { menu = MainMenuController::CreateScreen(); });
    eng->RegisterScreen("GameScene", [this] { ++selectionLoads; });
    frontend_startup::BeforeFirstScreen();
    ASSERT_TRUE(eng->LoadScreenNow("SampleScene"));
    Frames(2);
    ASSERT_TRUE(menu.Get());
  }
  MainMenuController& M() { return *menu.Get(); }
};

TEST_F(MainMenuTest, WithoutConsentEveryActionButQuittingWaits) {
  OpenMenu();
  VeduvezPrivacyPanel* privacy = M().PrivacyPanel();
  ASSERT_TRUE(privacy->IsOpen());
  EXPECT_TRUE(privacy->RequiresConsent());
  // Both flags are off while consent is pending: one disables the controls in the group, the other
  // stops it from taking pointer hits.
  EXPECT_FALSE(M().MenuInteraction()->interactable);
  EXPECT_FALSE(M().MenuInteraction()->blocksRaycasts);
  privacy->Close();  // consent mode cannot be closed
  EXPECT_TRUE(privacy->IsOpen());
  M().StartGame();
  M().OpenOptions();
  M().OpenCommunity();
  M().OpenWorkshop();
  // A load is carried out in later frames, so these three give a wrongly accepted StartGame time
  // to show up in the counter.
  Frames(3);
  EXPECT_FALSE(M().Loading());
  EXPECT_EQ(selectionLoads, 0);
  EXPECT_FALSE(M().OptionsPanel()->IsOpen());
  EXPECT_FALSE(M().CommunityPanel()->IsOpen());
  // The unchanged hint is the proof that OpenWorkshop was refused too; let through, it would have
  // replaced this text.
  EXPECT_EQ(M().Status()->GetText(), MainMenuController::DefaultHint);
  EXPECT_FALSE(eng->QuitRequested());
  // Declining only raises the quit request, so the engine is still there to be asked about it.
  privacy->Decline();
  EXPECT_TRUE(eng->QuitRequested());
}

TEST_F(MainMenuTest, AcceptingUnlocksTheMenuAndStartLoadsTheMapSelection) {
  OpenMenu();
  M().PrivacyPanel()->Accept();
  EXPECT_FALSE(M().PrivacyPanel()->IsOpen());
  EXPECT_TRUE(VeduvezPrivacyConsent::HasConsent());
  EXPECT_TRUE(M().MenuInteraction()->interactable);
  M().OpenOptions();
  ASSERT_TRUE(M().OptionsPanel()->IsOpen());
  M().OpenCommunity();  // refused while another overlay is open
  EXPECT_FALSE(M().CommunityPanel()->IsOpen());
  // The options' privacy button opens the policy read-only and comes back to the options.
  M().OpenPrivacy();
  // The options give way while the policy is shown. As consent is already stored, the panel is not
  // in consent mode, and Close works here where it had no effect before.
  EXPECT_TRUE(M().PrivacyPanel()->IsOpen());
  EXPECT_FALSE(M().PrivacyPanel()->RequiresConsent());
  EXPECT_EQ(M().PrivacyPanel()->Heading()->GetText(), "隐私政策");
  EXPECT_FALSE(M().OptionsPanel()->IsOpen());
  M().PrivacyPanel()->Close();
  EXPECT_TRUE(M().OptionsPanel()->IsOpen());
  // The menu stays locked because closing the policy brought the options back; closing those as
  // well is what unlocks it.
  EXPECT_FALSE(M().MenuInteraction()->interactable);
  M().OptionsPanel()->Close();
  EXPECT_TRUE(M().MenuInteraction()->interactable);

  M().StartGame();
  // The loading state is entered within the call itself, before a frame runs, so a second action
  // cannot slip in ahead of the load.
  EXPECT_TRUE(M().Loading());
  EXPECT_EQ(M().StartButton()->Label()->GetText(), "正在加载…");
  EXPECT_FALSE(M().MenuButtonAt(2)->Interactable());
  M().OpenOptions();  // refused while loading
  EXPECT_FALSE(M().OptionsPanel()->IsOpen());
  Frames(3);
  EXPECT_EQ(selectionLoads, 1);
}

TEST_F(MainMenuTest, AMissingSelectionScreenGivesTheButtonsBack) {
  StoreConsent();
  // The steps of OpenMenu are repeated by hand because OpenMenu registers GameScene, and here the
  // load has to fail for want of that screen.
  Start();
  eng->RegisterScreen("SampleScene", [this] { menu = MainMenuController::CreateScreen(); });
  frontend_startup::BeforeFirstScreen();
  ASSERT_TRUE(eng->LoadScreenNow("SampleScene"));
  Frames(2);
  EXPECT_FALSE(M().PrivacyPanel()->IsOpen());
  M().StartGame();
  Frames(3);
  // A failed load has to undo what StartGame changed: the loading flag, the start button's caption
  // and the disabled buttons. The status line tells the player what happened.
  EXPECT_FALSE(M().Loading());
  EXPECT_EQ(M().StartButton()->Label()->GetText(), "重新开始");
  EXPECT_EQ(M().Status()->GetText(), "加载失败，请重试。");
  EXPECT_TRUE(M().CommunityButton()->Interactable());
}

TEST_F(MainMenuTest, KeyboardLinksWrapAroundTheFourButtons) {
  StoreConsent();
  OpenMenu();
  const auto& nav = [&](int i) { return M().MenuButtonAt(i)->GetNavigation(); };
  EXPECT_EQ(nav(0).selectOnUp.Get(), M().MenuButtonAt(3));
  EXPECT_EQ(nav(3).selectOnDown.Get(), M().MenuButtonAt(0));
  EXPECT_EQ(nav(1).selectOnDown.Get(), M().MenuButtonAt(2));
  // Right leads to the community button from each of the four, but its way back is fixed: from
  // button 0, Right and then Left ends on button 3.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(nav(i).selectOnRight.Get(), M().CommunityButton());
    EXPECT_EQ(nav(i).selectOnLeft.Get(), nullptr);
  }
  const engine::Navigation community = M().CommunityButton()->GetNavigation();
  EXPECT_EQ(community.selectOnUp.Get(), M().MenuButtonAt(3));
  EXPECT_EQ(community.selectOnLeft.Get(), M().MenuButtonAt(3));
  EXPECT_EQ(community.selectOnDown.Get(), M().MenuButtonAt(0));
  EXPECT_EQ(community.selectOnRight.Get(), nullptr);
}

TEST_F(MainMenuTest, WorkshopWithoutItsOverlaySaysItIsComing) {
  StoreConsent();
  OpenMenu();
  M().OpenWorkshop();
  EXPECT_EQ(M().Status()->GetText(), "模组工坊即将开放，敬请期待。");
  // Eight frames of half a second make 4 seconds, by which time the message has given way to the
  // default hint.
  Frames(8, 0.5);
  EXPECT_EQ(M().Status()->GetText(), MainMenuController::DefaultHint);
}

TEST(MainMenuLayout, FiguresOfTheParts) {
  const auto wide = MainMenuController::ComputeLayout(1920, 1080);
  EXPECT_FALSE(wide.narrow);
  // The expected unit is (1080 - 172) / 926 = 0.98056, and the expected top is 1080 - 24u =
  // 1056.47, so the height decides both.
  EXPECT_NEAR(wide.u, 0.98056f, 1e-4f);
  EXPECT_NEAR(wide.x, 163.2f, 1e-3f);
  EXPECT_NEAR(wide.top, 1056.47f, 0.01f);
  EXPECT_EQ(wide.titleSize, 80);  // 82u = 80.4
  const auto tall = MainMenuController::ComputeLayout(1080, 1920);
  EXPECT_TRUE(tall.narrow);
  EXPECT_FLOAT_EQ(tall.u, 1);
  EXPECT_FLOAT_EQ(tall.x, 172.5f);
  // 1228.8 is 0.64 of the height of 1920, well below the limit of 24u from the top edge.
  EXPECT_NEAR(tall.top, 1228.8f, 1e-3f);
  // The block keeps 24u free at the top on a short screen.
  const auto shortScreen = MainMenuController::ComputeLayout(1600, 700);
  // The top is measured up from the bottom edge, so a top no smaller than the block height keeps
  // the foot of the block on the screen. The 1e-3 allows for float rounding.
  EXPECT_GE(shortScreen.top, shortScreen.blockHeight - 1e-3f);
  EXPECT_LE(shortScreen.top, 700 - 24 * shortScreen.u + 1e-3f);
}

TEST(MainMenuLayout, FontSizesRoundHalvesToEven) {
  // Eyebrow [22u]: 20.5 gives 20, 21.5 gives 22.
  const float H20 = 172 + 926 * (20.5f / 22), H22 = 172 + 926 * (21.5f / 22);
  EXPECT_EQ(MainMenuController::ComputeLayout(4000, H20).eyebrowSize, 20);
  EXPECT_EQ(MainMenuController::ComputeLayout(4000, H22).eyebrowSize, 22);
}

}  // namespace
