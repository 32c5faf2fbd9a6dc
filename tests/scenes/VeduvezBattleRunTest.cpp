// Battles from the sandbox screen, headless: ten against ten with guns and
// knives, and a second field with an armed vehicle on each side and a fighter
// on a foot glider. The round is begun the way the custom battlefield begins
// it (the line at x = 0) and runs to its outcome line; pictures at the start,
// the middle and the end are written for looking at. Each run draws a whole
// screen for a minute of game time, so they run on VARROWICK_BATTLE_RUNS=1.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "body/VeduvezCombatant.h"
#include "body/VeduvezWarReferee.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Options.h"
#include "sandbox/VeduvezSandbox.h"
#include "scene/VeduvezSceneController.h"
#include "vehicles/VeduvezFootGlider.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

namespace {

std::filesystem::path OutDir() { return std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "scenes"; }

int Row(const char* id) { return VeduvezObjectCatalog::IndexOf(id); }

struct Outcome {
  bool began = false;
  std::string line;
  int defeated = 0;
  double seconds = 0;
};

// Builds the field with `place`, begins the round after the people stood, runs it to its end (at most
// `limit` seconds of game time) and writes name-start/-middle/-end.png.
Outcome RunBattle(const std::string& name, const std::function<void(VeduvezObjectWorld&)>& place, double limit) {
  const std::filesystem::path dir = OutDir();
  std::filesystem::create_directories(dir);
  const std::string shot = (dir / name).string();
  engine::AppOptions options;
  options.headless = true;
  options.width = 640;
  options.height = 360;
  options.frames = static_cast<int>((limit + 6) * 60);
  engine::Ref<VeduvezSceneController> controller;
  Outcome out;
  {
    engine::Application app(options);
    std::string err;
    EXPECT_TRUE(app.Init(err)) << err;
    app.GetEngine().RegisterScreen("VeduvezScene", [&controller] { controller = VeduvezSandbox::CreateScreen(); });
    int frame = 0;
    double began = -1, ended = -1;
    bool middle = false;
    app.AddFramePump([&] {
      ++frame;
      VeduvezSceneController* c = controller.Get();
      VeduvezObjectWorld* world = c ? c->Objects() : nullptr;
      VeduvezWarReferee* war = world ? world->War() : nullptr;
      if (!war) return;
      const double t = frame / 60.0;
      if (frame == 3) place(*world);
      if (frame == 90) {
        war->Begin(0, nullptr, true);
        began = t;
        out.began = war->Active();
      }
      if (began < 0) return;
      if (t > began + 0.5 && t <= began + 0.5 + 1.0 / 60) app.RequestScreenshot(shot + "-start.png");
      if (!middle && ended < 0 && t > began + 8) {
        middle = true;
        app.RequestScreenshot(shot + "-middle.png");
      }
      if (ended < 0 && (!war->Active() || t > began + limit)) {
        ended = t;
        out.line = war->Status();
        out.seconds = t - began;
        for (const auto& ref : world->Bodies())
          if (const VeduvezBody* b = ref.Get(); b && b->Combat() && b->Combat()->Defeated()) ++out.defeated;
        // A round decided before its middle (a cannon ends a small one in seconds) still gets its
        // middle picture: the moment it was decided.
        if (!middle) {
          middle = true;
          app.RequestScreenshot(shot + "-middle.png");
        }
      }
      if (ended >= 0 && t > ended + 1.0) {
        app.RequestScreenshot(shot + "-end.png");
        app.GetEngine().RequestQuit();
      }
    });
    EXPECT_TRUE(app.GetEngine().LoadScreenNow("VeduvezScene"));
    EXPECT_EQ(app.Run(), 0);
  }
  std::printf("%s: \"%s\" after %.1f s, %d defeated\n", name.c_str(), out.line.c_str(), out.seconds, out.defeated);
  for (const char* part : {"-start.png", "-middle.png", "-end.png"})
    EXPECT_TRUE(std::filesystem::exists(shot + part)) << name << part;
  return out;
}

const std::set<std::string>& Outcomes() {
  static const std::set<std::string> lines = {"蓝方获胜", "红方获胜", "平局 · 双方均无可作战人物",
                                              "僵局 · 双方无法继续有效交战"};
  return lines;
}

bool Wanted() {
  const char* v = std::getenv("VARROWICK_BATTLE_RUNS");
  return v && std::string(v) == "1";
}

TEST(BattleRun, TenAgainstTenFightToTheEnd) {
  if (!Wanted()) GTEST_SKIP() << "set VARROWICK_BATTLE_RUNS=1";
  const Outcome out = RunBattle("battle-ten", [](VeduvezObjectWorld& world) {
    const char* weapons[] = {"automatic_rifle", "knife", "pistol", "shotgun", "machine_gun"};
    for (int side : {-1, 1})
      for (int i = 0; i < 10; ++i) {
        VeduvezBody* b = world.Spawn(Row("vonnel_person"), {static_cast<float>(side) * (6.0f + 2.2f * i), 2.7f});
        if (b) world.SpawnHeldFromCatalog(Row(weapons[i % 5]), b->Holding());
      }
  }, 70);
  EXPECT_TRUE(out.began);
  EXPECT_TRUE(Outcomes().count(out.line)) << out.line << " after " << out.seconds << " s";
  EXPECT_GE(out.defeated, 6) << "the round was fought, not waited out";
}

TEST(BattleRun, ArmedVehiclesAndAFootGliderJoinTheBattle) {
  if (!Wanted()) GTEST_SKIP() << "set VARROWICK_BATTLE_RUNS=1";
  const Outcome out = RunBattle("battle-vehicles", [](VeduvezObjectWorld& world) {
    for (int side : {-1, 1}) {
      // In the picture (about x -17 to 17): the cars are 22 wide, their inner halves show.
      if (VeduvezBody* car = world.SpawnWarVehicleFromCatalog(Row("armored_car"), {side * 17.0f, 5.3f}))
        world.SpawnDriver(Row("vonnel_person"), car);
      for (int i = 0; i < 2; ++i) {
        VeduvezBody* b = world.Spawn(Row("vonnel_person"), {static_cast<float>(side) * (1.6f + 1.6f * i), 2.7f});
        if (b) world.SpawnHeldFromCatalog(Row(i % 2 ? "knife" : "automatic_rifle"), b->Holding());
      }
    }
    VeduvezBody* glider = world.Spawn(Row("foot_glider"), {-4.9f, 0.6f});
    VeduvezBody* pilot = world.Spawn(Row("vonnel_person"), {-4.9f, 3.4f});
    if (pilot) world.SpawnHeldFromCatalog(Row("automatic_rifle"), pilot->Holding());
    if (glider && pilot && glider->FootGlider()) glider->FootGlider()->TryBoard(pilot, true);
  }, 70);
  EXPECT_TRUE(out.began);
  EXPECT_TRUE(Outcomes().count(out.line)) << out.line << " after " << out.seconds << " s";
}

}  // namespace
