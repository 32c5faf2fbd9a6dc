// The content-pack store in the running sandbox, driven by an input script as
// `varrowick --headless --scene VeduvezScene --input` does: the "Mod商店" button
// opens the store, a people pack is installed from its card (the store stays open
// with its hint), then the gatling gun from the ranged-weapons tab, which closes
// the store on the drawer at the gun. The screenshots are written for looking at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Png.h"
#include "engine/core/Settings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Options.h"
#include "sandbox/VeduvezSandbox.h"
#include "scene/VeduvezObjectPanel.h"
#include "scene/VeduvezSceneController.h"
#include "support/PixelPng.h"
#include "workshop/packs/VeduvezInstalledMods.h"
#include "workshop/packs/store/VeduvezModStorePanel.h"
#include "world/VeduvezObjectCatalog.h"

namespace {

namespace fs = std::filesystem;
using testsupport::PixelAtFromTop;
using testsupport::ReadPngFile;

TEST(VeduvezStoreScene, ShopButtonOpensTheStoreAndItsCardsInstallPacks) {
  std::error_code ec;
  for (const char* suffix : {"", ".pending", ".broken"}) fs::remove(VeduvezModRegistry::FilePath() + suffix, ec);
  VeduvezModRegistry::ForgetCache();
  const fs::path dir = fs::path(VARROWICK_TEST_OUTPUT_DIR) / "scenes";
  fs::create_directories(dir);
  const std::string shot = (dir / "store").string();
  const fs::path script = dir / "store-script.txt";
  {
    // A 640 x 360 window: one canvas unit is one pixel; the store window is 600 x 328 from (20, 16).
    std::ofstream out(script);
    out << "# the shop button, below the menu button at the top left\n"
           "0.3 mouse_move 60 88\n0.35 mouse_down left\n0.4 mouse_up left\n"
           "1.2 screenshot " << shot << "-open.png\n"
           "# install the second card of the people tab (the Maravell crew)\n"
           "1.3 mouse_move 548 221\n1.35 mouse_down left\n1.4 mouse_up left\n"
           "1.6 screenshot " << shot << "-installed.png\n"
           "# the ranged-weapons tab, then install its one card\n"
           "1.8 mouse_move 528 95\n1.85 mouse_down left\n1.9 mouse_up left\n"
           "2.2 screenshot " << shot << "-ranged.png\n"
           "2.3 mouse_move 268 221\n2.35 mouse_down left\n2.4 mouse_up left\n"
           "3.0 screenshot " << shot << "-drawer.png\n"
           "3.1 quit\n";
  }
  engine::AppOptions options;
  options.headless = true;
  options.inputFile = script.string();
  options.width = 640;
  options.height = 360;
  engine::Ref<VeduvezSceneController> controller;
  struct Seen {
    bool openAfterClick = false, openAfterPeople = false, closedAfterGun = false;
    std::string hint;
    int drawerCategory = -1;
  } seen;
  {
    engine::Application app(options);
    std::string err;
    ASSERT_TRUE(app.Init(err)) << err;
    app.GetEngine().RegisterScreen("VeduvezScene", [&controller] { controller = VeduvezSandbox::CreateScreen(); });
    int frame = 0;
    app.AddFramePump([&] {
      const double t = ++frame / 60.0;
      VeduvezSceneController* c = controller.Get();
      auto* store = c ? dynamic_cast<VeduvezModStorePanel*>(c->ModStore()) : nullptr;
      if (!store) return;
      if (t > 1.0 && t < 1.1) seen.openAfterClick = store->IsOpen();
      if (t > 1.5 && t < 1.55) {
        seen.openAfterPeople = store->IsOpen();
        seen.hint = store->ToastText();
      }
      if (t > 2.8 && t < 2.9) {
        seen.closedAfterGun = !store->IsOpen();
        seen.drawerCategory = c->ObjectPanel()->IsOpen() ? c->ObjectPanel()->Category() : -1;
      }
    });
    ASSERT_TRUE(app.GetEngine().LoadScreenNow("VeduvezScene"));
    EXPECT_EQ(app.Run(), 0);
  }
  EXPECT_TRUE(seen.openAfterClick);
  EXPECT_TRUE(seen.openAfterPeople);
  EXPECT_EQ(seen.hint, "下载完成 · 6个人物已加入对象目录");
  EXPECT_TRUE(VeduvezInstalledMods::IsEnabled("pirate_crew"));
  EXPECT_TRUE(VeduvezInstalledMods::IsEnabled("gatling_pack"));
  EXPECT_TRUE(seen.closedAfterGun);
  EXPECT_EQ(seen.drawerCategory, 5);

  const engine::PixelImage open = ReadPngFile(shot + "-open.png");
  ASSERT_EQ(open.width, 640);
  // The frame's gold underline of the header at art (12, 53), and the list well at art (30, 200).
  EXPECT_EQ(PixelAtFromTop(open, 20 + 12, 16 + 53), (engine::Color32{0xE7, 0xB6, 0x5B, 255}));
  EXPECT_EQ(PixelAtFromTop(open, 20 + 300, 16 + 290), (engine::Color32{0x54, 0x74, 0x7D, 255}));
  // Outside the window the backdrop dims the sandbox.
  const engine::PixelImage drawer = ReadPngFile(shot + "-drawer.png");
  EXPECT_NE(PixelAtFromTop(open, 630, 350), PixelAtFromTop(drawer, 630, 350));
}

}  // namespace
