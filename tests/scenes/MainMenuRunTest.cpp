// The main menu run by the application's own headless loop and driven by an input
// script, as `varrowick --headless --input` does: accept the policy, open the
// options, change the volume, go back, walk the buttons with the keyboard and
// start: the map selection appears. The screenshots are written for looking at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Options.h"
#include "engine/ui/EventSystem.h"
#include "frontend/FrontEndStartup.h"
#include "frontend/MainMenuButton.h"
#include "frontend/MainMenuController.h"
#include "frontend/MainMenuOptionsPanel.h"
#include "frontend/VeduvezPrivacyConsent.h"
#include "frontend/VeduvezSettings.h"
#include "maps/MapSelectionController.h"
#include "support/PixelPng.h"

namespace {

// Plays the main menu in the headless loop, first in a wide window with pointer and keyboard, then
// in a narrow one with the keyboard alone. A test clears the saved settings, writes a timed input
// script, registers the screens and lets Application::Run play the script to its quit line.
// Meanwhile a frame pump looks at the menu between scripted inputs and stores what it saw in
// locals that outlive the application. Script times and pump times depend on each other, so move
// them together.
std::filesystem::path OutDir() { return std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "scenes"; }

// Deletes the file before Reload, so that a consent or volume saved by an earlier test does not
// carry over into this one.
void FreshSettings() {
  engine::Files::CreateFolder(engine::Files::DataFolder());
  engine::Files::Delete(engine::Settings::FilePath());
  engine::Settings::Reload();
}

struct MenuRun {
  engine::Ref<MainMenuController> menu;
  engine::Ref<MapSelectionController> maps;
};

// The callbacks hold a reference to run, so it must outlive the engine; both tests declare it
// ahead of the application's block. Call this before LoadScreenNow, which names a screen
// registered here.
void Register(engine::Engine& eng, MenuRun& run) {
  eng.RegisterScreen("SampleScene", [&run] { run.menu = MainMenuController::CreateScreen(); });
  eng.RegisterScreen("GameScene", [&run] { run.maps = MapSelectionController::CreateScreen(); });
  frontend_startup::InstallHooks();
  frontend_startup::OnSubsystemRegistration();
}

TEST(MainMenuRun, AcceptOptionsVolumeBackAndStart) {
  FreshSettings();
  const std::filesystem::path dir = OutDir();
  std::filesystem::create_directories(dir);
  const std::string shot = (dir / "menu").string();
  const std::filesystem::path script = dir / "menu-script.txt";
  {
    std::ofstream out(script);
    // Each command starts with its time in seconds, and a click takes three: move, press, release.
    // The gaps after a release give the menu time to react before the next picture or input.
    out << "0.1 screenshot " << shot << "-consent.png\n"
           "# accept the policy\n0.15 mouse_move 880 652\n0.2 mouse_down left\n0.25 mouse_up left\n"
           "0.55 screenshot " << shot << "-main.png\n"
           "# open the options and set the volume to about half\n"
           "0.6 mouse_move 349 415\n0.65 mouse_down left\n0.7 mouse_up left\n"
           "0.9 mouse_move 285 340\n0.95 mouse_down left\n1.0 mouse_up left\n"
           "1.15 screenshot " << shot << "-options.png\n"
           "# back to the menu with the back button\n"
           "1.2 mouse_move 1180 67\n1.25 mouse_down left\n1.3 mouse_up left\n1.35 mouse_move 900 300\n"
           "1.55 screenshot " << shot << "-back.png\n"
           "# from the options button down twice wraps to the start button; Enter starts\n"
           "1.6 key_down Down\n1.65 key_up Down\n1.8 key_down Down\n1.85 key_up Down\n"
           "2.0 key_down Enter\n2.05 key_up Enter\n"
           "2.5 screenshot " << shot << "-maps.png\n"
           "2.55 quit\n";
  }
  engine::AppOptions options;
  options.headless = true;
  options.inputFile = script.string();
  options.width = 1280;
  options.height = 720;
  MenuRun run;
  struct Seen {
    bool optionsOpen = false, quitSelected = false, startSelected = false;
    // Stays -1 if the pump never samples the volume, and then the lower bound of 0.3 fails.
    float volumeInOptions = -1;
  } seen;
  std::string finalScreen;
  {
    engine::Application app(options);
    std::string err;
    ASSERT_TRUE(app.Init(err)) << err;
    Register(app.GetEngine(), run);
    int frame = 0;
    app.AddFramePump([&] {
      // Counted before the early return, so t advances even on frames without a menu; frame 66 is
      // 1.1 s.
      const double t = ++frame / 60.0;
      MainMenuController* m = run.menu.Get();
      engine::EventSystem* es = engine::EventSystem::Current();
      if (!m || !es) return;
      // Frames 65 to 68: after the volume click ends at 1.0 and before the back button is pressed
      // at 1.25.
      if (t > 1.08 && t < 1.14) {
        seen.optionsOpen = m->OptionsPanel()->IsOpen();
        seen.volumeInOptions = VeduvezSettings::Volume();
      }
      // Lies between the Down presses at 1.6 and 1.8, and the next window between the second press
      // and Enter at 2.0, so each sees the result of one press.
      if (t > 1.7 && t < 1.78) seen.quitSelected = es->CurrentSelected() == m->MenuButtonAt(3)->OwnerPtr();
      if (t > 1.9 && t < 1.98) seen.startSelected = es->CurrentSelected() == m->StartButton()->OwnerPtr();
    });
    frontend_startup::BeforeFirstScreen();
    ASSERT_TRUE(app.GetEngine().LoadScreenNow("SampleScene"));
    EXPECT_EQ(app.Run(), 0);
    finalScreen = app.GetEngine().ActiveScreen();
  }
  EXPECT_TRUE(seen.optionsOpen);
  EXPECT_GT(seen.volumeInOptions, 0.3f);
  EXPECT_LT(seen.volumeInOptions, 0.7f);
  EXPECT_TRUE(seen.quitSelected);
  EXPECT_TRUE(seen.startSelected);
  EXPECT_EQ(finalScreen, "GameScene");
  // The choices outlived the menu: the consent and the volume are on disk.
  engine::Settings::Reload();
  EXPECT_FALSE(engine::Settings::GetString(VeduvezPrivacyConsent::ConsentKey, "").empty());
  // Compares with the volume the pump read, since the click fixes it only roughly. A missing key
  // gives -1, which cannot match a volume that passed the range checks.
  EXPECT_NEAR(engine::Settings::GetFloat(VeduvezSettings::VolumeKey, -1), seen.volumeInOptions, 1e-6f);

  const engine::PixelImage main = testsupport::ReadPngFile(shot + "-main.png");
  ASSERT_EQ(main.width, 1280);
  // The primary start button's warm face under its label, left of the text.
  const engine::Color32 face = testsupport::PixelAtFromTop(main, 560, 240);
  EXPECT_GT(face.r, 200);
  // Warm means red well above blue: 230 against 100 passes, while 210 against 180 fails because
  // 210 is below 240.
  EXPECT_GT(face.r, face.b + 60);
  const engine::PixelImage consent = testsupport::ReadPngFile(shot + "-consent.png");
  // The accept button's green plate (57, 112, 96).
  EXPECT_EQ(testsupport::PixelAtFromTop(consent, 700, 640), (engine::Color32{57, 112, 96, 255}));
}

TEST(MainMenuRun, NarrowWindowMenuAndOptions) {
  FreshSettings();
  frontend_startup::OnSubsystemRegistration();
  engine::Settings::SetString(VeduvezPrivacyConsent::ConsentKey, VeduvezPrivacyConsent::PolicyVersion());
  const std::string shot = (OutDir() / "menu-narrow").string();
  std::filesystem::create_directories(OutDir());
  const std::filesystem::path script = OutDir() / "menu-narrow-script.txt";
  {
    std::ofstream out(script);
    out << "0.3 screenshot " << shot << "-main.png\n"
           "0.4 key_down Down\n0.45 key_up Down\n0.5 key_down Down\n0.55 key_up Down\n0.6 key_down Down\n"
           "0.65 key_up Down\n0.7 key_down Enter\n0.75 key_up Enter\n"
           "1.1 screenshot " << shot << "-options.png\n1.2 quit\n";
  }
  engine::AppOptions options;
  options.headless = true;
  options.inputFile = script.string();
  options.width = 480;
  options.height = 854;
  MenuRun run;
  bool optionsOpen = false;
  {
    engine::Application app(options);
    std::string err;
    ASSERT_TRUE(app.Init(err)) << err;
    Register(app.GetEngine(), run);
    // Register has just run OnSubsystemRegistration again, so the consent is set once more to be
    // in place before the first screen loads; this script has no accept step.
    engine::Settings::SetString(VeduvezPrivacyConsent::ConsentKey, VeduvezPrivacyConsent::PolicyVersion());
    int frame = 0;
    app.AddFramePump([&] {
      // Frame 64 is about 1.07 s, after Enter is released at 0.75 and before the quit at 1.2.
      if (++frame == 64 && run.menu.Get()) optionsOpen = run.menu.Get()->OptionsPanel()->IsOpen();
    });
    frontend_startup::BeforeFirstScreen();
    ASSERT_TRUE(app.GetEngine().LoadScreenNow("SampleScene"));
    EXPECT_EQ(app.Run(), 0);
    ASSERT_TRUE(run.menu.Get());
    EXPECT_TRUE(run.menu.Get()->Figures().narrow);
    EXPECT_FALSE(run.menu.Get()->OptionsPanel()->TwoColumns());
  }
  EXPECT_TRUE(optionsOpen);
}

}  // namespace
