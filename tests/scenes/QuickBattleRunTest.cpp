// A quick battle from the player's side: the headless sandbox, driven by an input
// script, opens the quick-battle prompt and presses 开始战斗; the scene is laid out,
// the beacon's rocket starts the round, and the round runs to its outcome line.
// Pictures at the round's start, middle and end are written for looking at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "body/VeduvezWarReferee.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Options.h"
#include "sandbox/VeduvezSandbox.h"
#include "scene/VeduvezSceneController.h"
#include "support/PixelPng.h"
#include "world/VeduvezObjectWorld.h"

namespace {

std::filesystem::path OutDir() { return std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "scenes"; }

TEST(QuickBattleRun, StartBattleButtonRunsARoundToItsOutcome) {
  const std::filesystem::path dir = OutDir();
  std::filesystem::create_directories(dir);
  const std::string shot = (dir / "quick-battle").string();
  const std::filesystem::path script = dir / "quick-battle-script.txt";
  {
    std::ofstream out(script);
    // A 640 x 360 window: one canvas unit is one pixel. The quick-battle button sits top right,
    // the prompt's 开始战斗 at the right of its bottom row.
    out << "0.3 mouse_move 566 32\n0.35 mouse_down left\n0.4 mouse_up left\n"
           "0.8 screenshot " << shot << "-prompt.png\n"
           "1.0 mouse_move 409 294\n1.05 mouse_down left\n1.1 mouse_up left\n"
           "# a cap: the run ends itself once the outcome has been shown for a second\n"
           "90 quit\n";
  }
  engine::AppOptions options;
  options.headless = true;
  options.inputFile = script.string();
  options.width = 640;
  options.height = 360;
  engine::Ref<VeduvezSceneController> controller;
  struct Seen {
    int round = 0;
    int people = 0;
    double began = -1, ended = -1;
    bool middleShot = false;
    std::string outcome;
    std::set<std::string> lines;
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
      VeduvezObjectWorld* world = c ? c->Objects() : nullptr;
      const VeduvezWarReferee* war = world ? world->War() : nullptr;
      if (!war) return;
      const std::string status = war->Status();
      if (!status.empty()) seen.lines.insert(status);
      if (war->Active() && seen.began < 0) {
        seen.began = t;
        // The round itself is watched at five times the speed, as the HUD's clock can run it.
        engine::Time::SetTimeScale(5);
        seen.round = war->Round();
        for (const auto& ref : world->Bodies())
          if (const VeduvezBody* b = ref.Get(); b && b->Person()) ++seen.people;
      }
      // The beacon's rocket needs a moment to climb: the start picture a little after the round began.
      if (seen.began >= 0 && seen.ended < 0 && t > seen.began + 0.3 && t <= seen.began + 0.3 + 1.0 / 60)
        app.RequestScreenshot(shot + "-start.png");
      if (seen.began >= 0 && !war->Active() && seen.ended < 0) {
        seen.ended = t;
        seen.outcome = status;
      }
      if (seen.began >= 0 && seen.ended < 0 && !seen.middleShot && t > seen.began + 1.2) {
        seen.middleShot = true;
        app.RequestScreenshot(shot + "-middle.png");
      }
      if (seen.ended >= 0 && t > seen.ended + 1.0) {
        app.RequestScreenshot(shot + "-end.png");
        app.GetEngine().RequestQuit();
      }
    });
    ASSERT_TRUE(app.GetEngine().LoadScreenNow("VeduvezScene"));
    EXPECT_EQ(app.Run(), 0);
    engine::Time::SetTimeScale(1);
  }
  std::printf("quick battle: began at %.1f s, %s at %.1f s (frames of 1/60 s, the round at 5x)\n", seen.began,
              seen.outcome.c_str(), seen.ended);
  EXPECT_EQ(seen.round, 1);
  EXPECT_GE(seen.people, 10);  // five a side, or five and a war vehicle's driver
  EXPECT_TRUE(seen.lines.count("战争开始")) << "the round's first line";
  ASSERT_GE(seen.ended, 0) << "the round never ended";
  const std::set<std::string> outcomes = {"蓝方获胜", "红方获胜", "平局 · 双方均无可作战人物", "僵局 · 双方无法继续有效交战"};
  EXPECT_TRUE(outcomes.count(seen.outcome)) << seen.outcome;
  for (const char* name : {"-prompt.png", "-start.png", "-middle.png", "-end.png"})
    EXPECT_TRUE(std::filesystem::exists(shot + name)) << name;
}

}  // namespace
