// The workshop run by the application's own headless loop and driven by an input
// script: open the workshop from the menu, start a person, give its head a PNG
// dropped onto the window, name it, add it to the game, go back to the library,
// then start the game and find the person at the end of the drawer's person tab.
// The screenshots are written for looking at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Png.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Options.h"
#include "engine/services/DocumentPicker.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontend/FrontEndStartup.h"
#include "frontend/MainMenuController.h"
#include "frontend/VeduvezPrivacyConsent.h"
#include "maps/MapSelectionController.h"
#include "sandbox/VeduvezSandbox.h"
#include "scene/VeduvezSceneController.h"
#include "support/PixelPng.h"
#include "workshop/MainMenuWorkshopPanel.h"
#include "workshop/VeduvezWorkshopFiles.h"
#include "workshop/VeduvezWorkshopLibrary.h"
#include "workshop/WorkshopTestFiles.h"
#include "world/VeduvezObjectCatalog.h"
#include "support/ContentPacks.h"

namespace {

namespace fs = std::filesystem;

/// A round purple face on a clear background.
std::vector<uint8_t> HeadPng() {
  VeduvezWorkshopPicture pic = workshop_test::Filled(64, 64, Pixel(0, 0, 0, 0));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Offsets from the centre (32, 32). The squared distance is compared with squared radii, so
      // no square root is needed.
      const int dx = x - 32, dy = y - 32, d2 = dx * dx + dy * dy;
      Pixel p(0, 0, 0, 0);
      // Three zones by distance: along the centre row, x = 57 gives 625 and is still purple, x =
      // 58 gives 676 and is the dark rim, x = 61 gives 841 and stays clear. The first test looks
      // for this exact purple in its drawer screenshot, so the two colours must change together.
      if (d2 <= 28 * 28) p = d2 > 25 * 25 ? Pixel(40, 20, 60, 255) : Pixel(150, 90, 220, 255);
      // Two 7 x 7 eyes, written after the disc so that they replace its purple. Both lie wholly
      // inside the purple zone.
      if ((std::abs(x - 22) < 4 || std::abs(x - 42) < 4) && std::abs(y - 38) < 4) p = Pixel(20, 20, 30, 255);
      pic.Pixels[static_cast<size_t>(y * 64 + x)] = p;
    }
  return workshop_test::Encode(pic);
}

/// No stored settings (the policy is asked for) and no works; the folder for the pictures.
fs::path FreshStart() {
  fs::create_directories(engine::Files::DataFolder());
  // The file is deleted before the reload; the other way round, the reload would still find the
  // old settings.
  engine::Files::Delete(engine::Settings::FilePath());
  engine::Settings::Reload();
  std::error_code ec;
  // A folder that does not exist is no error here, and with the error code passed nothing is
  // thrown. A work left by an earlier run would break the count of exactly one that the first test
  // expects.
  fs::remove_all(VeduvezWorkshopLibrary::Root(), ec);
  const fs::path dir = fs::path(VARROWICK_TEST_OUTPUT_DIR) / "scenes";
  fs::create_directories(dir);
  return dir;
}

TEST(WorkshopRun, APersonFromADroppedPictureReachesTheDrawer) {
  const fs::path dir = FreshStart();
  const std::string shot = (dir / "workshop").string();
  const fs::path head = dir / "workshop-head.png";
  {
    const std::vector<uint8_t> png = HeadPng();
    // The temporary stream is closed at the end of the statement, so the picture is complete on
    // disk before the script drops it. Binary mode keeps the bytes from newline translation.
    std::ofstream(head, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  const fs::path script = dir / "workshop-script.txt";
  {
    // A 640 x 360 window (one canvas unit a pixel): half the 1280 x 720 layout, a quarter of its drawing.
    std::ofstream out(script);
    // Each step starts with its time in seconds, and a click is a move, a press and a release 0.05
    // s apart. Points are window pixels: (96, 164) is (192, 328) in the 1280 x 720 layout. The
    // sampling windows in the frame pump below fall between these steps, so moving a step means
    // checking its window too.
    out << "# accept the policy, open the workshop and start a person\n"
           "0.1 mouse_move 440 326\n0.15 mouse_down left\n0.2 mouse_up left\n"
           "0.4 mouse_move 174 159\n0.45 mouse_down left\n0.5 mouse_up left\n"
           "0.9 screenshot " << shot << "-1-home.png\n"
           "1.0 mouse_move 96 164\n1.05 mouse_down left\n1.1 mouse_up left\n"
           "# the head is selected: its upload button waits for a PNG dropped onto the window\n"
           "1.3 mouse_move 531 234\n1.35 mouse_down left\n1.4 mouse_up left\n"
           "1.7 drop_file " << head.string() << "\n"
           "2.0 mouse_move 531 92\n2.05 mouse_down left\n2.1 mouse_up left\n2.2 type 紫色小明\n"
           "2.4 screenshot " << shot << "-2-person.png\n"
           "# add it to the game, then back to the library and to the menu\n"
           "2.5 mouse_move 589 22\n2.55 mouse_down left\n2.6 mouse_up left\n"
           "2.9 screenshot " << shot << "-3-saved.png\n"
           "3.0 mouse_move 50 22\n3.05 mouse_down left\n3.1 mouse_up left\n"
           "3.5 screenshot " << shot << "-4-library.png\n"
           "3.6 mouse_move 50 22\n3.65 mouse_down left\n3.7 mouse_up left\n"
           "# start, enter the first map, open the drawer's person tab and scroll to its end\n"
           "4.0 mouse_move 174 110\n4.05 mouse_down left\n4.1 mouse_up left\n"
           "5.0 mouse_move 535 332\n5.05 mouse_down left\n5.1 mouse_up left\n"
           "6.2 mouse_move 60 144\n6.25 mouse_down left\n6.3 mouse_up left\n"
           "6.6 mouse_move 114 91\n6.65 mouse_down left\n6.7 mouse_up left\n"
           "6.8 mouse_move 130 220\n6.85 wheel -2000\n"
           "7.4 screenshot " << shot << "-5-drawer.png\n"
           "7.45 quit\n";
  }
  engine::AppOptions options;
  options.headless = true;
  options.inputFile = script.string();
  // The size must stay 640 x 360, since the script's points and the pixel checks on the screenshot
  // are given for it.
  options.width = 640;
  options.height = 360;
  // Empty until the screen factories below fill them. The factories and the frame pump capture
  // them by reference, so they are declared outside the application's block and outlive it.
  engine::Ref<MainMenuController> menu;
  engine::Ref<VeduvezSceneController> sandbox;
  // The starting values are ones the checks at the end reject, so a sample that is never taken
  // fails the test instead of passing unnoticed.
  struct Seen {
    bool pieceCustom = false, editingAfterSave = false;
    int tiles = -1;
    std::string tileText, status;
    bool inCatalog = false;
  } seen;
  std::string finalScreen;
  {
    engine::Application app(options);
    std::string err;
    ASSERT_TRUE(app.Init(err)) << err;
    engine::Engine& eng = app.GetEngine();
    eng.RegisterScreen("SampleScene", [&menu] { menu = MainMenuController::CreateScreen(); });
    // The script only clicks through this screen, so its controller is not kept.
    eng.RegisterScreen("GameScene", [] { MapSelectionController::CreateScreen(); });
    eng.RegisterScreen("VeduvezScene", [&sandbox] { sandbox = VeduvezSandbox::CreateScreen(); });
    VeduvezSandbox::InstallApplication();
    frontend_startup::OnSubsystemRegistration();
    int frame = 0;
    app.AddFramePump([&] {
      // Time is derived from the number of pump calls, taking 60 frames a second. The bounds below
      // are strict: 2.35 to 2.4 takes in frames 142 and 143, but not 141 (2.35) or 144 (2.4).
      const double t = ++frame / 60.0;
      MainMenuController* m = menu.Get();
      // Looked up anew on each frame, because the overlay is missing before the workshop is built;
      // the samples below are skipped while it is null.
      engine::SceneObject* overlay = m ? m->Owner().Find("Workshop Overlay") : nullptr;
      MainMenuWorkshopPanel* p = overlay ? overlay->GetComponent<MainMenuWorkshopPanel>() : nullptr;
      // Taken after the drop at 1.7 and the typing at 2.2, and before the click at 2.5 that adds
      // the person to the game. The label is compared exactly, both spaces included.
      if (p && t > 2.35 && t < 2.4) seen.pieceCustom = p->PartLabelText(0)->GetText() == "头部  ✓";
      // After the add button's release at 2.6 and before the click at 3.05 that goes back to the
      // library.
      if (p && t > 2.85 && t < 2.9) {
        seen.editingAfterSave = p->Editing();
        seen.status = p->StatusText();
      }
      // The count is tested first so that label 0 exists when it is read. With any other count,
      // tiles stays at -1 and the check after the run fails.
      if (p && t > 3.45 && t < 3.5 && p->TileCount() == 1) {
        seen.tiles = p->TileCount();
        seen.tileText = p->TileLabel(0)->GetText();
      }
      // Near the end of the run, once the sandbox has been entered. One definition with both the
      // typed name and an id beginning with the workshop prefix is enough; the id keeps a built-in
      // person of the same name from counting.
      if (sandbox.Get() && t > 7.3 && t < 7.35)
        for (const VeduvezObjectDefinition& d : VeduvezObjectCatalog::Definitions())
          seen.inCatalog |= d.Name == "紫色小明" && d.Id.rfind("workshop_person_", 0) == 0;
    });
    // The whole roster, so the new person closes a long list.
    testsupport::InstallAllContentPacks();
    frontend_startup::BeforeFirstScreen();
    ASSERT_TRUE(eng.LoadScreenNow("SampleScene"));
    EXPECT_EQ(app.Run(), 0);
    // Copied here because the engine goes away with the application at the end of this block.
    finalScreen = eng.ActiveScreen();
  }
  // The other runs of this program build their screens without the workshop.
  VeduvezObjectCatalog::SetWorkshopReader(nullptr);
  MainMenuController::SetWorkshopFactory(nullptr);
  frontend_startup::OnSubsystemRegistration();
  EXPECT_TRUE(seen.pieceCustom);
  EXPECT_TRUE(seen.editingAfterSave);
  EXPECT_EQ(seen.status, "已加入本地游戏，下次进入游戏时可在人物列表选择。");
  EXPECT_EQ(seen.tiles, 1);
  EXPECT_EQ(seen.tileText, "紫色小明\n已加入游戏 · 点击编辑");
  EXPECT_TRUE(seen.inCatalog);
  EXPECT_EQ(finalScreen, "VeduvezScene");
  // Read after the application is gone, so this checks the stored work and not the state of the
  // panel.
  auto works = VeduvezWorkshopLibrary::Read(true, nullptr);
  // Fatal, because the next line indexes the first work.
  ASSERT_EQ(works.size(), 1u);
  EXPECT_TRUE(works[0].Record.CustomAppearance);

  // The drawer's last card carries the purple face.
  const engine::PixelImage drawer = testsupport::ReadPngFile(shot + "-5-drawer.png");
  // Fatal, because the pixel positions below hold only for a picture of this width.
  ASSERT_EQ(drawer.width, 640);
  int purple = 0;
  // Searches 110 x 100 pixels at the left of the drawer, rows counted from the top. Only the exact
  // fill colour counts, so pixels blended at the edges of the scaled-down face add nothing; five
  // matches are enough.
  for (int y = 220; y < 320; ++y)
    for (int x = 20; x < 130; ++x) purple += testsupport::PixelAtFromTop(drawer, x, y) == engine::Color32{150, 90, 220, 255};
  EXPECT_GT(purple, 4);
}

// With no system file window the head's upload waits for a dropped picture: the status
// line says so, Escape gives up the wait, and a dropped file that is no PNG is named so.
TEST(WorkshopRun, AWaitForADroppedPictureIsShownAndCanBeGivenUp) {
  // The first click of the script accepts the policy, so the settings must be cleared again even
  // when the other test has already accepted it.
  const fs::path dir = FreshStart();
  const std::string shot = (dir / "workshop-drop").string();
  const fs::path notes = dir / "workshop-notes.txt";
  std::ofstream(notes) << "not a picture";
  const fs::path script = dir / "workshop-drop-script.txt";
  {
    std::ofstream out(script);
    // The same upload button is pressed twice. The second press, at 2.05, can start a new wait
    // only because Escape ended the first one and left the person open for editing.
    out << "# accept the policy, open the workshop, start a person and ask for the head's picture\n"
           "0.1 mouse_move 440 326\n0.15 mouse_down left\n0.2 mouse_up left\n"
           "0.4 mouse_move 174 159\n0.45 mouse_down left\n0.5 mouse_up left\n"
           "1.0 mouse_move 96 164\n1.05 mouse_down left\n1.1 mouse_up left\n"
           "1.3 mouse_move 531 234\n1.35 mouse_down left\n1.4 mouse_up left\n"
           "1.6 screenshot " << shot << "-1-waiting.png\n"
           "# the player gives up with Escape\n"
           "1.7 key_down Escape\n1.75 key_up Escape\n"
           "1.9 screenshot " << shot << "-2-cancelled.png\n"
           "# asks again and drops a text file\n"
           "2.0 mouse_move 531 234\n2.05 mouse_down left\n2.1 mouse_up left\n"
           "2.3 drop_file " << notes.string() << "\n"
           "2.5 screenshot " << shot << "-3-not-png.png\n"
           "2.55 quit\n";
  }
  engine::AppOptions options;
  options.headless = true;
  options.inputFile = script.string();
  options.width = 640;
  options.height = 360;
  engine::Ref<MainMenuController> menu;
  struct Seen {
    std::string waiting, cancelled, notPng;
    // This flag starts true because the test expects false; a missed sample therefore fails here
    // as well.
    bool backUsable = false, busyAfterEscape = true, editing = false;
  } seen;
  {
    engine::Application app(options);
    std::string err;
    ASSERT_TRUE(app.Init(err)) << err;
    engine::Engine& eng = app.GetEngine();
    // The script never leaves the menu, so no other screen is registered.
    eng.RegisterScreen("SampleScene", [&menu] { menu = MainMenuController::CreateScreen(); });
    VeduvezSandbox::InstallApplication();
    frontend_startup::OnSubsystemRegistration();
    int frame = 0;
    app.AddFramePump([&] {
      const double t = ++frame / 60.0;
      MainMenuController* m = menu.Get();
      engine::SceneObject* overlay = m ? m->Owner().Find("Workshop Overlay") : nullptr;
      MainMenuWorkshopPanel* p = overlay ? overlay->GetComponent<MainMenuWorkshopPanel>() : nullptr;
      if (!p) return;
      // After the upload click is released at 1.4 and before Escape at 1.7, while the wait is on.
      if (t > 1.55 && t < 1.6) {
        seen.waiting = p->StatusText();
        seen.backUsable = p->BackButton() && p->BackButton()->IsInteractable();
      }
      // After Escape is released at 1.75 and before the button is pressed again at 2.05, which
      // would make the files busy once more.
      if (t > 1.85 && t < 1.9) {
        seen.cancelled = p->StatusText();
        seen.busyAfterEscape = VeduvezWorkshopFiles::Busy();
        seen.editing = p->Editing();
      }
      // The text file is dropped at 2.3 and the run quits at 2.55.
      if (t > 2.45 && t < 2.5) seen.notPng = p->StatusText();
    });
    frontend_startup::BeforeFirstScreen();
    ASSERT_TRUE(eng.LoadScreenNow("SampleScene"));
    EXPECT_EQ(app.Run(), 0);
  }
  // Both hooks are static and outlive the application, so they are cleared here as in the first
  // test.
  VeduvezObjectCatalog::SetWorkshopReader(nullptr);
  MainMenuController::SetWorkshopFactory(nullptr);
  frontend_startup::OnSubsystemRegistration();
  // Only a fragment of the message is required; the whole text is printed if it is missing.
  EXPECT_NE(seen.waiting.find("拖到游戏窗口"), std::string::npos) << seen.waiting;
  EXPECT_TRUE(seen.backUsable);
  EXPECT_EQ(seen.cancelled, "已取消选择。");
  EXPECT_FALSE(seen.busyAfterEscape);
  EXPECT_TRUE(seen.editing);  // Escape gave up the wait only, not the work
  EXPECT_EQ(seen.notPng, engine::DocumentPicker::kNotPngMessage);
}

}  // namespace
