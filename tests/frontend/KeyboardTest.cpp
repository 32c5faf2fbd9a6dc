// Keys on the overlays: Tab cycles, Shift+Tab goes back, Escape closes (or quits in consent mode).
#include <gtest/gtest.h>

#include "FrontEndFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "frontend/MainMenuButton.h"
#include "frontend/MainMenuCommunityPanel.h"
#include "frontend/MainMenuController.h"
#include "frontend/MainMenuOptionsPanel.h"
#include "frontend/VeduvezPrivacyPanel.h"

namespace {

// Drives the main menu screen with synthetic key events and checks which object the event system
// has selected afterwards. OpenMenu stores the starting state, starts a headless engine and loads
// the screen; Press then feeds the input system and runs frames so the open overlay can react. A
// test chooses between consent mode and the unlocked menu through OpenMenu's first argument.
struct KeyboardTest : frontend_test::FrontEndFixture {
  engine::Ref<MainMenuController> menu;
  void OpenMenu(bool consent, const char* policy = nullptr) {
    // The policy override and the stored consent go in before the screen is created, so the menu
    // finds them when it is built. A null policy sets no override.
    if (policy) VeduvezPrivacyConsent::SetPolicyTextForTesting(policy);
    if (consent) StoreConsent();
    Start();
    eng->RegisterScreen("SampleScene", [this] { menu = MainMenuController::CreateScreen(); });
    frontend_startup::BeforeFirstScreen();
    ASSERT_TRUE(eng->LoadScreenNow("SampleScene"));
    Frames(2);
  }
  MainMenuController& M() { return *menu.Get(); }
  void Send(engine::Key key, bool down) {
    eng->GetModule<engine::InputSystem>().HandleEvent(engine::InputEvent::KeyEvent(key, down));
  }
  /// The key goes down for one frame (with Shift held when asked) and up before the next.
  void Press(engine::Key key, bool shift = false) {
    // Shift goes down before the key and comes up after it, so it is held for the whole frame that
    // sees the key. The last frame runs with the key released, so two calls in a row count as two
    // separate presses.
    if (shift) Send(engine::Key::LeftShift, true);
    Send(key, true);
    Frames(1);
    Send(key, false);
    if (shift) Send(engine::Key::LeftShift, false);
    Frames(1);
  }
  engine::SceneObject* Selected() { return engine::EventSystem::Current()->CurrentSelected(); }
  // A null component maps to null, which is also what an empty selection compares equal to.
  static engine::SceneObject* Of(engine::Component* c) { return c ? c->OwnerPtr() : nullptr; }
};

TEST_F(KeyboardTest, ConsentTabAlternatesAndEscapeQuits) {
  OpenMenu(false);
  VeduvezPrivacyPanel* p = M().PrivacyPanel();
  EXPECT_EQ(Selected(), Of(p->DeclineButton()));
  Press(engine::Key::Tab);
  EXPECT_EQ(Selected(), Of(p->AcceptButton()));
  Press(engine::Key::Tab);
  EXPECT_EQ(Selected(), Of(p->DeclineButton()));
  // Checked before Escape, so the quit request below can come from that key alone and not from the
  // Tabs.
  EXPECT_FALSE(eng->QuitRequested());
  Press(engine::Key::Escape);
  EXPECT_TRUE(eng->QuitRequested());
}

TEST_F(KeyboardTest, ABlankPolicyKeepsTabOnDecline) {
  OpenMenu(false, "  \n");
  VeduvezPrivacyPanel* p = M().PrivacyPanel();
  Press(engine::Key::Tab);
  EXPECT_EQ(Selected(), Of(p->DeclineButton()));
  EXPECT_FALSE(p->AcceptButton()->Interactable());
}

TEST_F(KeyboardTest, OptionsTabWrapsBothWaysAndEscapeCloses) {
  OpenMenu(true);
  M().OpenOptions();
  MainMenuOptionsPanel* o = M().OptionsPanel();
  EXPECT_EQ(Selected(), Of(o->BackButton()));
  // Back and Reset are neighbours across the wrap: one step back from Back lands on Reset, one
  // step forward returns.
  Press(engine::Key::Tab, true);
  EXPECT_EQ(Selected(), Of(o->ResetButton()));
  Press(engine::Key::Tab);
  EXPECT_EQ(Selected(), Of(o->BackButton()));
  Press(engine::Key::Escape);
  EXPECT_FALSE(o->IsOpen());
  EXPECT_EQ(Selected(), Of(M().MenuButtonAt(2)));  // back on the options button
}

TEST_F(KeyboardTest, CommunityTabWithNothingSelected) {
  // The group must be set before the menu is built, or the Join button would be disabled. The
  // fixture's TearDown clears it again.
  MainMenuCommunityPanel::SetGroupForTesting(MainMenuCommunityPanel::Group{"10001", "mqqapi://card/show_pslcard?uin=10001"});
  OpenMenu(true);
  M().OpenCommunity();
  MainMenuCommunityPanel* c = M().CommunityPanel();
  // With no selection the direction decides where the cycle is entered: Shift+Tab at Close, plain
  // Tab at Join.
  engine::EventSystem::Current()->SetSelectedGameObject(nullptr);
  Press(engine::Key::Tab, true);
  EXPECT_EQ(Selected(), Of(c->CloseButton()));
  Press(engine::Key::Tab);
  EXPECT_EQ(Selected(), Of(c->JoinButton()));
  engine::EventSystem::Current()->SetSelectedGameObject(nullptr);
  Press(engine::Key::Tab);
  EXPECT_EQ(Selected(), Of(c->JoinButton()));
  Press(engine::Key::Escape);
  EXPECT_FALSE(c->IsOpen());
  EXPECT_EQ(Selected(), Of(M().CommunityButton()));
}

TEST_F(KeyboardTest, MenuArrowsSelectStartThenWrap) {
  OpenMenu(true);
  engine::EventSystem::Current()->SetSelectedGameObject(nullptr);
  // The first arrow only picks Start, as there is no selection to move from. The later ones follow
  // the links: Start up to button 3, right to the community button, down to Start.
  Press(engine::Key::Up);
  EXPECT_EQ(Selected(), Of(M().StartButton()));
  Press(engine::Key::Up);
  EXPECT_EQ(Selected(), Of(M().MenuButtonAt(3)));
  Press(engine::Key::Right);
  EXPECT_EQ(Selected(), Of(M().CommunityButton()));
  Press(engine::Key::Down);
  EXPECT_EQ(Selected(), Of(M().StartButton()));
}

}  // namespace
