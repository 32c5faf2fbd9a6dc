// A small melee battle on the sandbox screen: three fighters a side with
// knives, energy blades and swords, the divider at x = 0, run headless to the
// round's outcome. Pictures mid-swing and at the end are written for looking at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezCombatant.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezWarReferee.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Options.h"
#include "person/VeduvezHolding.h"
#include "sandbox/VeduvezSandbox.h"
#include "scene/VeduvezSceneController.h"
#include "support/PixelPng.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

namespace {

// Stages the fight from a frame pump, which acts as a small state machine over the frame count and
// the referee's state. It spawns the fighters at frame 5, arms them and subscribes to their
// injuries at frame 35, and begins the round at frame 45. From then on it watches for the first
// strike, then for the end of the round, and asks to quit a second later. What it sees goes into a
// struct that outlives the application, and the checks read it after the run.
TEST(MeleeBattleRun, ThreeBladesASideFightToTheOutcome) {
  const std::filesystem::path dir = std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "scenes";
  std::filesystem::create_directories(dir);
  const std::string shot = (dir / "melee-battle").string();
  const std::filesystem::path script = dir / "melee-battle-script.txt";
  {
    std::ofstream out(script);
    // Only an upper limit of 60 s; a decided round quits earlier through RequestQuit in the pump.
    out << "# a cap: the run ends itself a second after the outcome\n60 quit\n";
  }
  engine::AppOptions options;
  options.headless = true;
  options.inputFile = script.string();
  options.width = 480;
  options.height = 270;
  engine::Ref<VeduvezSceneController> controller;
  std::vector<engine::Ref<VeduvezBody>> fighters;
  struct Seen {
    // A value of -1 means not yet happened. The pump tests for it so that each moment is recorded
    // once, and the checks use it to tell which one is missing.
    double began = -1, ended = -1, swingShot = -1;
    std::string outcome;
    int cuts[2] = {0, 0};  // injuries dealt by blue (0) and red (1)
    bool everyoneArmed = true;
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
      VeduvezWarReferee* war = world ? world->War() : nullptr;
      if (!war) return;
      const int person = VeduvezObjectCatalog::IndexOf("vonnel_person");
      if (frame == 5) {
        // The order matters: entries 0 to 2 stand left of the divider and 3 to 5 right of it, and
        // the blades are handed out by the same index, so both sides mirror each other with the
        // knives outermost.
        for (float x : {-3.4f, -2.3f, -1.2f, 1.2f, 2.3f, 3.4f}) fighters.emplace_back(world->Spawn(person, {x, 2.6f}));
      }
      if (frame == 35) {
        const char* blades[6] = {"knife", "zephrion", "sword", "sword", "zephrion", "knife"};
        for (size_t i = 0; i < fighters.size(); ++i) {
          VeduvezBody* f = fighters[i].Get();
          VeduvezBody* blade = f ? world->SpawnHeldFromCatalog(VeduvezObjectCatalog::IndexOf(blades[i]), f->Holding()) : nullptr;
          // Once false it stays false, so a single fighter or blade that failed to spawn is still
          // known at the end.
          seen.everyoneArmed = seen.everyoneArmed && blade;
          if (!f || !f->Vitals()) continue;
          f->Vitals()->PartInjured.Subscribe([&seen](int, const VeduvezInjurySpec& s, const VeduvezInjuryOutcome&) {
            // The team number indexes cuts, which has two entries; an injury with no side or
            // another team must be dropped before it gets there.
            if (s.Faction.HasSide() && s.Faction.Team >= 0 && s.Faction.Team <= 1) ++seen.cuts[s.Faction.Team];
          });
        }
      }
      // Ten frames after the arming, so the blades are in hand and the injury counters are
      // subscribed before the first blow.
      if (frame == 45) war->Begin(0, nullptr, true);
      if (war->Active() && seen.began < 0) seen.began = t;
      // The first strike of the round: some fighter's blade at the middle of its blow.
      if (seen.began >= 0 && seen.swingShot < 0 && war->Active())
        for (const auto& ref : fighters) {
          const VeduvezBody* f = ref.Get();
          const VeduvezHolding* hands = f ? f->Holding() : nullptr;
          if (!hands || !hands->BattleSwingInProgress()) continue;
          // The middle of the blow is a phase from 0.45 to 0.6: 0.5 takes the picture, 0.3 waits
          // for a later frame. OwnsBattleSwing keeps out items that are not part of the battle
          // swing.
          for (const VeduvezHolding::HeldItem& item : hands->Items())
            if (hands->OwnsBattleSwing(item.Grip.Get()) && item.SwingPhase >= 0.45f && item.SwingPhase <= 0.6f) {
              seen.swingShot = t;
              app.RequestScreenshot(shot + "-swing.png");
            }
          if (seen.swingShot >= 0) break;
        }
      if (seen.began >= 0 && !war->Active() && seen.ended < 0) {
        seen.ended = t;
        seen.outcome = war->Status();
        app.RequestScreenshot(shot + "-end.png");  // the fallen where they fell, under the outcome line
      }
      // The extra second separates the picture at the outcome from the one of the cleared field.
      if (seen.ended >= 0 && t > seen.ended + 1.0) {
        app.RequestScreenshot(shot + "-cleared.png");
        app.GetEngine().RequestQuit();
      }
    });
    ASSERT_TRUE(app.GetEngine().LoadScreenNow("VeduvezScene"));
    EXPECT_EQ(app.Run(), 0);
  }
  EXPECT_TRUE(seen.everyoneArmed);
  // These two are ASSERTs because the duration recorded below subtracts one time from the other,
  // which means nothing if either is still -1.
  ASSERT_GE(seen.began, 0) << "the round never began";
  ASSERT_GE(seen.ended, 0) << "the round never ended";
  EXPECT_GE(seen.swingShot, 0) << "no swing reached its strike";
  const std::set<std::string> outcomes = {"蓝方获胜", "红方获胜", "平局 · 双方均已失去战力", "平局 · 双方均无可作战人物"};
  EXPECT_TRUE(outcomes.count(seen.outcome)) << seen.outcome;  // decided by blows, not a stalemate
  EXPECT_GT(seen.cuts[0] + seen.cuts[1], 0);
  RecordProperty("round_seconds", std::to_string(seen.ended - seen.began));
  RecordProperty("blows", std::to_string(seen.cuts[0]) + " blue, " + std::to_string(seen.cuts[1]) + " red");
  for (const char* name : {"-swing.png", "-end.png", "-cleared.png"}) EXPECT_TRUE(std::filesystem::exists(shot + name)) << name;
}

}  // namespace
