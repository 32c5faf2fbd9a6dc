// The options, privacy and community overlays and the menu button, built under a menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FrontEndFixture.h"
#include "engine/core/Files.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/services/Clipboard.h"
#include "engine/services/Links.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frontend/FrontEndUi.h"
#include "frontend/MainMenuButton.h"
#include "frontend/MainMenuButtonGraphic.h"
#include "frontend/MainMenuCommunityPanel.h"
#include "frontend/MainMenuController.h"
#include "frontend/MainMenuOptionsPanel.h"
#include "frontend/VeduvezPrivacyPanel.h"
#include "frontend/VeduvezSettings.h"

namespace {
using engine::Vec2;

// Opens the options, privacy and community overlays from a running menu and checks their layout,
// their texts and their effect on settings, clipboard and links. OpenMenu stores a consent when
// asked, builds the screen and runs two frames; a test then acts through the controller or a panel
// and reads the widgets back. Saving happens after a delay and the footer reports it in stages, so
// the number and length of frames matter in the options tests. The plain tests check sizing and
// the reading of a configuration without a menu, and the button graphic runs in an engine of its
// own.
struct OverlaysTest : frontend_test::FrontEndFixture {
  engine::Ref<MainMenuController> menu;
  void OpenMenu(int width, int height, bool consent) {
    if (consent) StoreConsent();
    Start(width, height);
    eng->RegisterScreen("SampleScene", [this] { menu = MainMenuController::CreateScreen(); });
    frontend_startup::BeforeFirstScreen();
    ASSERT_TRUE(eng->LoadScreenNow("SampleScene"));
    Frames(2);
  }
  MainMenuController& M() { return *menu.Get(); }
  // A missing rectangle gives a negative size, so a comparison fails with a readable message
  // instead of a null access.
  static Vec2 Size(engine::RectTransform* r) { return r ? r->Size() : Vec2{-1, -1}; }
};

TEST_F(OverlaysTest, ConsentDialogLayoutAt1280x720) {
  OpenMenu(1280, 720, false);
  VeduvezPrivacyPanel* p = M().PrivacyPanel();
  // The card height is the 720 of the screen less 32, and the viewport width is the 1000 of the
  // card less 48.
  EXPECT_EQ(Size(p->Card()), (Vec2{1000, 688}));
  EXPECT_EQ(Size(p->Viewport()), (Vec2{952, 434}));
  EXPECT_FLOAT_EQ(p->Viewport()->AnchoredPosition().y, -154);
  engine::RectTransform* decline = p->DeclineButton()->Owner().GetComponent<engine::RectTransform>();
  engine::RectTransform* accept = p->AcceptButton()->Owner().GetComponent<engine::RectTransform>();
  // The two buttons share the 952 units of the viewport with a gap of 16: 468 + 16 + 468. That
  // puts the accept button at 468 + 16 = 484.
  EXPECT_EQ(Size(decline), (Vec2{468, 56}));
  EXPECT_FLOAT_EQ(decline->AnchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(accept->AnchoredPosition().x, 484);
  // In consent mode the panel refuses to close, so the close button is not shown at all.
  EXPECT_FALSE(p->CloseButton()->Owner().ActiveSelf());
  EXPECT_TRUE(p->AcceptButton()->Interactable());
}

TEST_F(OverlaysTest, PortraitConsentDialogWithAnUnreadablePolicy) {
  // Pointing the resources at a folder that does not exist makes the policy unreadable. It has to
  // be set before the menu is built, and it is removed right afterwards because the environment is
  // shared by the other tests in the process.
  setenv("VARROWICK_RESOURCE_DIR", (engine::Files::DataFolder() / "no-resources").c_str(), 1);
  OpenMenu(360, 640, false);
  unsetenv("VARROWICK_RESOURCE_DIR");
  VeduvezPrivacyPanel* p = M().PrivacyPanel();
  ASSERT_TRUE(p->IsOpen());
  // The expand canvas is at least 1280 units wide, so the card keeps its full width and grows tall.
  EXPECT_EQ(Size(p->Card()), (Vec2{1000, 820}));
  EXPECT_EQ(p->Body()->GetText(), VeduvezPrivacyPanel::UnreadableText);
  EXPECT_FALSE(p->AcceptButton()->Interactable());
  // Calls Accept directly, past the disabled button: the panel itself must refuse, so that no
  // consent is stored for a text that could not be shown.
  p->Accept();
  EXPECT_TRUE(p->IsOpen());
  EXPECT_FALSE(VeduvezPrivacyConsent::HasConsent());
}

TEST_F(OverlaysTest, OptionsSliderAndMuteSwitchDriveTheSettings) {
  OpenMenu(1280, 720, true);
  M().OpenOptions();
  MainMenuOptionsPanel* o = M().OptionsPanel();
  ASSERT_TRUE(o->IsOpen());
  // The unit is the shorter side divided by 900, here 720 / 900.
  EXPECT_FLOAT_EQ(o->LayoutUnit(), 0.8f);
  EXPECT_TRUE(o->TwoColumns());
  EXPECT_EQ(o->VolumeValue()->GetText(), "100%");
  o->VolumeSlider()->SetValue(0);
  EXPECT_EQ(VeduvezSettings::Volume(), 0);
  EXPECT_EQ(o->VolumeValue()->GetText(), "0%");
  EXPECT_EQ(o->OutputHint()->GetText(), "当前音量为零");
  EXPECT_EQ(o->OutputLamp()->GetColor(), frontend_ui::Hex(MainMenuOptionsPanel::Soft));
  // The volume texts change within the SetValue call, but the footer is read after a frame.
  Frames(1);
  EXPECT_EQ(o->SaveStatus()->GetText(), "正在保存…");
  // The slider counts from 0 to 100 and the setting from 0 to 1, so 37 is stored as 0.37.
  o->VolumeSlider()->SetValue(37);
  // Muting leaves the stored volume alone, which is why 37% is still shown and can come back when
  // the switch is turned off.
  o->MuteToggle()->SetIsOn(true);
  EXPECT_TRUE(VeduvezSettings::Muted());
  EXPECT_FLOAT_EQ(VeduvezSettings::Volume(), 0.37f);
  EXPECT_EQ(o->MuteValue()->GetText(), "开启");
  EXPECT_EQ(o->OutputHint()->GetText(), "已静音 · 音量已保留");
  EXPECT_EQ(o->VolumeValue()->GetText(), "37%");
  // A reset must reach the widgets as well as the settings: the value text returns to 100% and the
  // switch goes off.
  o->ResetButton()->Press();
  Frames(1);
  EXPECT_EQ(o->SaveStatus()->GetText(), "已恢复默认");
  EXPECT_EQ(o->VolumeValue()->GetText(), "100%");
  EXPECT_FALSE(o->MuteToggle()->IsOn());
  // Two frames of 1.5 s take the footer past both the reset message and the save delay.
  Frames(2, 1.5);
  EXPECT_EQ(o->SaveStatus()->GetText(), "设置已保存");
  o->Close();
  EXPECT_FALSE(o->IsOpen());
}

// A write that fails is not shown as saved: the footer says so in its alarm colour.
TEST_F(OverlaysTest, OptionsFooterReportsAFailedSave) {
  OpenMenu(1280, 720, true);
  M().OpenOptions();
  MainMenuOptionsPanel* o = M().OptionsPanel();
  const std::filesystem::path file = engine::Settings::FilePath();
  engine::Files::Delete(file);
  // A folder with something in it at the path of the settings file makes the write fail: it can
  // neither be opened as a file nor be replaced by renaming a file over it.
  std::filesystem::create_directories(file / "blocked");
  o->VolumeSlider()->SetValue(40);
  // 40 frames at 1/60 s are about 0.67 s.
  Frames(40);  // past the save delay
  EXPECT_EQ(o->SaveStatus()->GetText(), "设置未能保存，稍后自动重试");
  EXPECT_EQ(o->SaveLamp()->GetColor(), frontend_ui::Hex(MainMenuOptionsPanel::Alarm));
  // With the path free again, the save must succeed without any further change by the player. The
  // wait is the retry delay in seconds turned into frames, with 5 to spare.
  std::filesystem::remove_all(file);
  Frames(static_cast<int>(VeduvezSettings::RetryDelay * 60) + 5);
  EXPECT_EQ(o->SaveStatus()->GetText(), "设置已保存");
  EXPECT_EQ(o->SaveLamp()->GetColor(), frontend_ui::Hex(MainMenuOptionsPanel::Green));
}

TEST_F(OverlaysTest, OptionsNavigationCyclesThroughFiveControls) {
  OpenMenu(1280, 720, true);
  M().OpenOptions();
  const auto& nav = M().OptionsPanel()->Navigation();
  ASSERT_EQ(nav.size(), 5u);
  // Up from the first control and down from the last close the ring. Left has no link on the
  // middle control, so that key does not move the selection there.
  EXPECT_EQ(nav[0].Get()->GetNavigation().selectOnUp.Get(), nav[4].Get());
  EXPECT_EQ(nav[4].Get()->GetNavigation().selectOnDown.Get(), nav[0].Get());
  EXPECT_EQ(nav[2].Get()->GetNavigation().selectOnLeft.Get(), nullptr);
}

TEST(OptionsUnit, SafeAreaGivesTheLayoutUnit) {
  // The shorter side over 900 with a minimum of 0.7: 1080 gives 1.2 whichever way the screen is
  // turned, 2160 gives 2.4, 630 gives exactly 0.7, and 400 would give 0.44 and is raised.
  const struct {
    float a, b, unit;
  } cases[] = {{1920, 1080, 1.2f}, {1080, 2400, 1.2f}, {600, 400, 0.7f}, {4000, 2160, 2.4f}, {1280, 630, 0.7f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(MainMenuOptionsPanel::UnitFor(c.a, c.b), c.unit) << c.a << "x" << c.b;
}

TEST(CommunityCard, ScaleNeverEnlarges) {
  // The figures fit a card of 720 x 500 with 32 units kept free in each direction: 752 x 532 is
  // the smallest area with scale 1. For 640 x 360 the height decides, (360 - 32) / 500 = 0.656, as
  // the width would allow 0.844.
  EXPECT_FLOAT_EQ(MainMenuCommunityPanel::CardScale(752, 532), 1);
  EXPECT_FLOAT_EQ(MainMenuCommunityPanel::CardScale(2000, 2000), 1);
  EXPECT_NEAR(MainMenuCommunityPanel::CardScale(640, 360), 0.656f, 1e-6f);
  // An empty area must still give a positive scale, although taking off the margin leaves a
  // negative size.
  EXPECT_GT(MainMenuCommunityPanel::CardScale(0, 0), 0);
}

TEST_F(OverlaysTest, CommunityHintReportsTheActionsAndResetsOnOpen) {
  MainMenuCommunityPanel::SetGroupForTesting(MainMenuCommunityPanel::Group{"10001", "mqqapi://card/show_pslcard?uin=10001"});
  OpenMenu(1280, 720, true);
  M().OpenCommunity();
  MainMenuCommunityPanel* c = M().CommunityPanel();
  ASSERT_TRUE(c->IsOpen());
  EXPECT_EQ(c->GroupNumberText()->GetText(), "10001");
  c->OpenQQ();  // headless: no desktop to open the link
  EXPECT_EQ(c->Hint()->GetText(), "暂时无法打开 QQ，请确认已安装 QQ，或复制群号后手动搜索加入。");
  c->CopyGroupNumber();
  EXPECT_EQ(c->Hint()->GetText(),
            std::string("已复制群号 10001，打开 QQ 搜索群号，即可申请加入。"));
  // Closing and opening again must clear the message of the last action, or it would seem to
  // belong to the new visit.
  c->Close();
  M().OpenCommunity();
  EXPECT_EQ(c->Hint()->GetText(), MainMenuCommunityPanel::DefaultHint);
}

// The release names no group of its own: the card says so, and nothing can be joined or copied.
TEST_F(OverlaysTest, WithoutAConfiguredGroupTheCardSaysSoAndOffersNothing) {
  // The rest of the test means something only when no group is configured, so it stops here
  // otherwise.
  ASSERT_FALSE(MainMenuCommunityPanel::ConfiguredGroup().has_value());
  // A known text in the clipboard shows later that CopyGroupNumber wrote nothing, not even an
  // empty string.
  engine::Clipboard::SetText("before");
  OpenMenu(1280, 720, true);
  M().OpenCommunity();
  MainMenuCommunityPanel* c = M().CommunityPanel();
  ASSERT_TRUE(c->IsOpen());
  EXPECT_EQ(c->GroupNumberText()->GetText(), MainMenuCommunityPanel::NoGroupNumber);
  EXPECT_EQ(c->Hint()->GetText(), MainMenuCommunityPanel::NoGroupHint);
  EXPECT_FALSE(c->JoinButton()->IsInteractable());
  EXPECT_FALSE(c->CopyButton()->IsInteractable());
  EXPECT_TRUE(c->CloseButton()->IsInteractable());
  auto caption = [](engine::Button* b) { return b->Owner().Find("Label")->GetComponent<engine::Text>()->GetColor(); };
  EXPECT_NE(caption(c->JoinButton()), caption(c->CloseButton()));  // dimmed, so it reads as off
  // The first selection goes to Close because the disabled Join button could not respond to the
  // keyboard.
  EXPECT_EQ(engine::EventSystem::Current()->CurrentSelected(), c->CloseButton()->OwnerPtr());
  std::vector<std::string> opened;
  // The opener records each link and reports success, so an attempt to open one would be seen
  // here. OpenQQ and CopyGroupNumber are called directly because the disabled buttons would hide a
  // missing check in the panel.
  engine::Links::SetOpener([&](const std::string& u) {
    opened.push_back(u);
    return true;
  });
  c->OpenQQ();
  c->CopyGroupNumber();
  // The opener holds a reference to the local list, so it must be taken out before the test
  // returns.
  engine::Links::SetOpener(nullptr);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(engine::Clipboard::GetText(), "before");
  EXPECT_EQ(c->Hint()->GetText(), MainMenuCommunityPanel::NoGroupHint);
}

TEST(CommunityCard, AConfigurationNeedsADigitNumberAndALink) {
  const auto dir = std::filesystem::temp_directory_path() / "varrowick-community";
  std::filesystem::create_directories(dir);
  struct Case {
    const char* text;
    bool usable;
  };
  // Each unusable case breaks one thing: a letter in the number, only four digits, no link, a line
  // break inside the link, and text that is not JSON. In the raw string the \n is a JSON escape,
  // so the line break appears when the file is parsed.
  for (const Case& c : {Case{R"({"GroupNumber": "123456", "MobileGroupUrl": "mqqapi://card/show_pslcard?uin=123456"})", true},
                        Case{R"({"GroupNumber": "12a456", "MobileGroupUrl": "mqqapi://x"})", false},
                        Case{R"({"GroupNumber": "1234", "MobileGroupUrl": "mqqapi://x"})", false},
                        Case{R"({"GroupNumber": "123456"})", false},
                        Case{R"({"GroupNumber": "123456", "MobileGroupUrl": "a\nb"})", false},
                        Case{"not json", false}}) {
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // ReadGroup opens the file. Each pass overwrites the file of the one before.
    std::ofstream(dir / "VeduvezCommunity.json") << c.text;
    EXPECT_EQ(MainMenuCommunityPanel::ReadGroup(dir / "VeduvezCommunity.json").has_value(), c.usable) << c.text;
  }
  EXPECT_FALSE(MainMenuCommunityPanel::ReadGroup(dir / "missing.json").has_value());
  std::filesystem::remove_all(dir);
}

TEST_F(OverlaysTest, MenuButtonEasesInUnscaledTime) {
  OpenMenu(1280, 720, true);
  MainMenuButton* quit = M().MenuButtonAt(3);
  engine::PointerEventData e;
  quit->OnPointerEnter(e);
  // The target jumps at once, while the focus itself moves towards it in the frames that follow.
  EXPECT_EQ(quit->TargetFocus(), 1);
  engine::Time::SetTimeScale(0);  // still animates with the game stopped
  // Each frame of 1/16 s moves the focus by a half, so the full way takes 1/8 s. With the time
  // scale at 0, scaled time would leave it at 0.
  Frames(1, 1.0 / 16);
  EXPECT_NEAR(quit->Focus(), 0.5f, 1e-4f);
  Frames(1, 1.0 / 16);
  EXPECT_EQ(quit->Focus(), 1);
  // The time scale is global state, so it is put back before the rest of the test runs.
  engine::Time::SetTimeScale(1);
  quit->SetInteractable(false);  // disabled: focus target 0, label keeps its full colour
  // 0.3 s is more than the 1/8 s the way back to 0 needs.
  Frames(3, 0.1);
  EXPECT_EQ(quit->Focus(), 0);
  EXPECT_EQ(quit->Label()->GetColor(), engine::ToColor(engine::Color32{220, 231, 229, 255}));
}

TEST(MenuButtonGraphic, TooSmallRectanglesAndOtherSymbols) {
  std::string err;
  auto window = engine::Window::Create(true, 320, 240, "graphic", err);
  ASSERT_TRUE(window) << err;
  // Declared after the window, so the engine is destroyed first, in the same order as the
  // fixture's TearDown.
  engine::Engine eng;
  // Builds a new button graphic for each call and returns its number of vertices. The symbol is
  // passed as an int so that values outside the enumeration can be tried too.
  auto mesh = [](Vec2 size, int symbol, float unit) {
    engine::RectTransform* r = engine::CreateUiObject("Button");
    r->SetSizeDelta(size);
    auto* g = r->Owner().AddComponent<MainMenuButtonGraphic>();
    g->Configure(static_cast<MainMenuButtonGraphic::Symbol>(symbol), false, false);
    g->SetScale(unit);
    return static_cast<int>(g->Mesh().Vertices().size());
  };
  // A rectangle that is too narrow, one that is too low and a unit of 0 must each give an empty
  // mesh rather than a distorted one.
  EXPECT_EQ(mesh({3, 100}, 0, 1), 0);
  EXPECT_EQ(mesh({100, 9}, 0, 1), 0);
  EXPECT_EQ(mesh({300, 100}, 0, 0), 0);
  EXPECT_GT(mesh({300, 100}, 0, 1), 0);
  EXPECT_EQ(mesh({300, 100}, 9, 1), mesh({300, 100}, 3, 1));  // unknown symbols draw the exit icon
  // Symbol 4 has a different vertex count from 3, so it is not treated as an unknown symbol.
  EXPECT_NE(mesh({300, 100}, 4, 1), mesh({300, 100}, 3, 1));
}

}  // namespace
