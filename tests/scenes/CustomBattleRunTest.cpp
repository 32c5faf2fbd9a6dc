// A custom battlefield from the player's side: an armoured car and a heavy tank with their
// drivers, a rider on a foot glider and two riflemen are laid out, then an input script
// opens the custom-battlefield sign and presses 点击开始战争. The round enlists the vehicles'
// combat AI and the people; pictures at its start and a few seconds in are written.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "body/VeduvezCombatant.h"
#include "body/VeduvezWarReferee.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Options.h"
#include "sandbox/VeduvezSandbox.h"
#include "scene/VeduvezSceneController.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleCombat.h"
#include "world/VeduvezObjectWorld.h"

namespace {

std::filesystem::path OutDir() { return std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "scenes"; }

// The input script and the frame pump work side by side: the script clicks through the sign, while
// the pump lays out the fighters, waits for the round to become active and copies what it finds
// into seen. The checks come after the application is gone.
TEST(CustomBattleRun, VehiclesAndAGliderRiderFightOnTheirSides) {
  const std::filesystem::path dir = OutDir();
  std::filesystem::create_directories(dir);
  // A path prefix without an extension; each picture adds its own ending, such as "-sign.png".
  const std::string shot = (dir / "custom-battle").string();
  const std::filesystem::path script = dir / "custom-battle-script.txt";
  {
    // The block closes the stream, so the whole script is on disk before the application is given
    // its path.
    std::ofstream out(script);
    // 640 x 360: the custom-battlefield button left of the quick-battle one, the sign's start button
    // at the bottom of the sign in the upper middle.
    out << "1.2 mouse_move 426 32\n1.25 mouse_down left\n1.3 mouse_up left\n"
           "1.6 screenshot " << shot << "-sign.png\n"
           "1.8 mouse_move 320 103\n1.85 mouse_down left\n1.9 mouse_up left\n"
           "9 quit\n";
  }
  engine::AppOptions options;
  options.headless = true;
  options.inputFile = script.string();
  // The script's clicks are pixel positions, so they fit only this size; x = 320, for instance, is
  // the middle of 640.
  options.width = 640;
  options.height = 360;
  engine::Ref<VeduvezSceneController> controller;
  engine::Ref<VeduvezBody> car, tank, rider;
  // Plain copies, because the application and its world end before the checks run. A team of -1
  // means never read, which keeps it apart from the real team 0.
  struct Seen {
    bool laidOut = false, began = false;
    bool carEnlisted = false, tankEnlisted = false, riderEnlisted = false;
    int carTeam = -1, tankTeam = -1, riderTeam = -1;
    double beganAt = -1;
    std::string lastStatus;
  } seen;
  {
    engine::Application app(options);
    std::string err;
    ASSERT_TRUE(app.Init(err)) << err;
    app.GetEngine().RegisterScreen("VeduvezScene", [&controller] { controller = VeduvezSandbox::CreateScreen(); });
    int frame = 0;
    app.AddFramePump([&] {
      // Time is counted in pump calls, 60 to the second, and so isn't affected by the time scale
      // set below. The layout starts on call 13 at the earliest: 13 / 60 = 0.217.
      const double t = ++frame / 60.0;
      VeduvezSceneController* c = controller.Get();
      VeduvezObjectWorld* world = c ? c->Objects() : nullptr;
      if (!world) return;
      auto row = [](const char* id) { return VeduvezObjectCatalog::IndexOf(id); };
      if (!seen.laidOut && t > 0.2) {
        // Set before spawning, so the layout is tried once even if a spawn fails.
        seen.laidOut = true;
        car = engine::Ref<VeduvezBody>(world->SpawnWarVehicleFromCatalog(row("armored_car"), {-16, 3}));
        tank = engine::Ref<VeduvezBody>(world->SpawnWarVehicleFromCatalog(row("heavy_tank"), {18, 4}));
        VeduvezBody* glider = world->Spawn(row("foot_glider"), {-5, 0.6f});
        VeduvezBody* pilot = world->Spawn(row("vonnel_person"), {-5, 3});
        // The rider stays null if either spawn or the boarding fails, and the enlisted check at
        // the end then reports it.
        if (glider && pilot && world->Vehicles().BoardGlider(*glider, *pilot, true)) rider = engine::Ref<VeduvezBody>(pilot);
        // One rifleman on each side of x = 0, so both sides have people on foot.
        for (float x : {-9.0f, 8.0f})
          if (VeduvezBody* p = world->Spawn(row("vonnel_person"), {x, 1.2f}))
            world->SpawnHeldFromCatalog(row("automatic_rifle"), p->Holding());
      }
      const VeduvezWarReferee* war = world->War();
      if (!war) return;
      seen.lastStatus = war->Status();
      // Taken once, on the first frame that finds the round active, so the teams are those given
      // at its start.
      if (war->Active() && !seen.began) {
        seen.began = true;
        seen.beganAt = t;
        engine::Time::SetTimeScale(3);
        if (const VeduvezVehicleCombat* ai = car ? car->Vehicle()->Combat() : nullptr) {
          seen.carEnlisted = ai->Enlisted();
          seen.carTeam = ai->Team();
        }
        if (const VeduvezVehicleCombat* ai = tank ? tank->Vehicle()->Combat() : nullptr) {
          seen.tankEnlisted = ai->Enlisted();
          seen.tankTeam = ai->Team();
        }
        if (const VeduvezCombatant* combat = rider ? rider->Combat() : nullptr) {
          seen.riderEnlisted = combat->Enlisted();
          seen.riderTeam = combat->Team();
        }
      }
      // The window is one frame wide, which keeps the picture from being requested again on every
      // later frame.
      if (seen.began && t > seen.beganAt + 0.5 && t <= seen.beganAt + 0.5 + 1.0 / 60)
        app.RequestScreenshot(shot + "-start.png");
      if (seen.began && t > seen.beganAt + 4 && t <= seen.beganAt + 4 + 1.0 / 60)
        app.RequestScreenshot(shot + "-fighting.png");
    });
    ASSERT_TRUE(app.GetEngine().LoadScreenNow("VeduvezScene"));
    EXPECT_EQ(app.Run(), 0);
    // The time scale is global, so it is put back for tests that run later in the same process.
    engine::Time::SetTimeScale(1);
  }
  // Printed ahead of the assert, so the referee's last line is there to read even when no round
  // began; the time then shows as -1.0.
  std::printf("custom battle: began at %.1f s; last line %s\n", seen.beganAt, seen.lastStatus.c_str());
  ASSERT_TRUE(seen.began) << "the start button did not begin a round";
  EXPECT_TRUE(seen.carEnlisted);
  EXPECT_EQ(seen.carTeam, 0);  // left of the line at x = 0
  EXPECT_TRUE(seen.tankEnlisted);
  EXPECT_EQ(seen.tankTeam, 1);
  EXPECT_TRUE(seen.riderEnlisted);
  EXPECT_EQ(seen.riderTeam, 0);
  for (const char* name : {"-sign.png", "-start.png", "-fighting.png"})
    EXPECT_TRUE(std::filesystem::exists(shot + name)) << name;
}

}  // namespace
