// Three against three pirate-crew fighters in a custom battle, from the
// player's side: the fighters stand left and right of the line at x = 0, an
// input script opens the custom-battlefield sign and presses its start button,
// and the round runs at three times the speed to its outcome (or a cap). Each
// fighter is enlisted on its side and its combatant starts its special attack
// on the enemy; pictures at the start, in the fight and at the end are written
// for looking at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "attacks/VeduvezAttacks.h"
#include "body/VeduvezCharacterAttack.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezCombatant.h"
#include "body/VeduvezWarReferee.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Options.h"
#include "sandbox/VeduvezSandbox.h"
#include "scene/VeduvezSceneController.h"
#include "support/ContentPacks.h"
#include "support/PixelPng.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

namespace {

/// The pirate crew, in the order the sides are filled (blue takes the even places, red the odd).
const char* const kCrew[] = {"pirate_kerrow", "pirate_plimmet", "pirate_tamsel",
                             "pirate_brannoc", "pirate_ystrel", "pirate_veddrin"};

TEST(PirateBattleRun, ThreeAgainstThreeFightWithTheirSpecialAttacks) {
  testsupport::InstallContentPacks({"pirate_crew"});
  const std::filesystem::path dir = std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "attacks";
  std::filesystem::create_directories(dir);
  const std::string shot = (dir / "pirate-battle").string();
  const std::filesystem::path script = dir / "pirate-battle-script.txt";
  {
    std::ofstream out(script);
    // 640 x 360: the custom-battlefield button left of the quick-battle one, the sign's start button
    // at the bottom of the sign in the upper middle.
    out << "1.2 mouse_move 426 32\n1.25 mouse_down left\n1.3 mouse_up left\n"
           "1.8 mouse_move 320 103\n1.85 mouse_down left\n1.9 mouse_up left\n"
           "# a cap: the run ends itself once the outcome has been shown for a second\n"
           "16 quit\n";
  }
  engine::AppOptions options;
  options.headless = true;
  options.inputFile = script.string();
  options.width = 640;
  options.height = 360;
  engine::Ref<VeduvezSceneController> controller;
  struct Fighter {
    std::string id;
    engine::Ref<VeduvezBody> body;
    int side = -1, team = -1, starts = 0;
    bool enlisted = false, busy = false;
  };
  std::vector<Fighter> fighters;
  struct Seen {
    bool laidOut = false;
    double began = -1, ended = -1;
    std::string outcome;
    std::set<std::string> lines;
    int specialHits = 0, friendlyHits = 0;
    std::set<std::string> shots;
  } seen;
  {
    engine::Application app(options);
    std::string err;
    ASSERT_TRUE(app.Init(err)) << err;
    app.GetEngine().RegisterScreen("VeduvezScene", [&controller] { controller = VeduvezSandbox::CreateScreen(); });
    int frame = 0;
    auto picture = [&](const std::string& name) {
      if (seen.shots.insert(name).second) app.RequestScreenshot(shot + "-" + name + ".png");
    };
    app.AddFramePump([&] {
      const double t = ++frame / 60.0;
      VeduvezSceneController* c = controller.Get();
      VeduvezObjectWorld* world = c ? c->Objects() : nullptr;
      if (!world) return;
      if (!seen.laidOut && t > 0.2) {
        seen.laidOut = true;
        // The crew members whose attacks are built, cycled over six places.
        const VeduvezAttackService* service = VeduvezAttackService::Of(*world);
        std::vector<std::string> crew;
        for (const char* id : kCrew)
          if (service && service->Has(id)) crew.push_back(id);
        ASSERT_FALSE(crew.empty());
        for (int i = 0; i < 6; ++i) {
          Fighter f;
          f.id = crew[static_cast<size_t>(i) % crew.size()];
          f.side = i % 2;
          const float x = (f.side == 0 ? -1.0f : 1.0f) * (5.0f + 3.5f * static_cast<float>(i / 2));
          VeduvezBody* body = world->Spawn(VeduvezObjectCatalog::IndexOf(f.id.c_str()), {x, 2.6f});
          ASSERT_NE(body, nullptr) << f.id;
          f.body = engine::Ref<VeduvezBody>(body);
          const int side = f.side;
          body->Vitals()->PartInjured.Subscribe(
              [&seen, side](int, const VeduvezInjurySpec& spec, const VeduvezInjuryOutcome& outcome) {
                if (!spec.SpecialAttack || !outcome.Changed) return;
                ++seen.specialHits;
                if (spec.Faction.Team == side) ++seen.friendlyHits;
              });
          fighters.push_back(std::move(f));
        }
      }
      const VeduvezWarReferee* war = world->War();
      if (!war) return;
      const std::string status = war->Status();
      if (!status.empty()) seen.lines.insert(status);
      if (war->Active() && seen.began < 0) {
        seen.began = t;
        engine::Time::SetTimeScale(3);
        for (Fighter& f : fighters)
          if (const VeduvezCombatant* combat = f.body.Get() ? f.body.Get()->Combat() : nullptr) {
            f.enlisted = combat->Enlisted();
            f.team = combat->Team();
          }
      }
      for (Fighter& f : fighters) {
        const VeduvezBody* b = f.body.Get();
        const VeduvezCharacterAttack* attack = b ? b->SpecialAttack() : nullptr;
        const bool busy = attack && attack->IsBusy();
        if (busy && !f.busy && seen.began >= 0 && seen.ended < 0) ++f.starts;
        f.busy = busy;
      }
      if (seen.began < 0) return;
      if (seen.ended < 0) {
        if (t > seen.began + 0.4) picture("start");
        if (t > seen.began + 1.6) picture("fight");
        if (t > seen.began + 3.2) picture("later");
        if (!war->Active()) {
          seen.ended = t;
          seen.outcome = status;
        }
      } else if (t > seen.ended + 1.0) {
        picture("end");
        app.GetEngine().RequestQuit();
      }
    });
    ASSERT_TRUE(app.GetEngine().LoadScreenNow("VeduvezScene"));
    EXPECT_EQ(app.Run(), 0);
    engine::Time::SetTimeScale(1);
  }
  int starts = 0;
  for (const Fighter& f : fighters) {
    std::printf("pirate battle: %s on side %d, team %d, %d special attacks started\n", f.id.c_str(), f.side, f.team,
                f.starts);
    starts += f.starts;
  }
  std::printf("pirate battle: began at %.1f s, %s at %.1f s; %d special-attack injuries (%d on their own side)\n",
              seen.began, seen.outcome.c_str(), seen.ended, seen.specialHits, seen.friendlyHits);
  ASSERT_GE(seen.began, 0) << "the start button did not begin a round";
  EXPECT_TRUE(seen.lines.count("战争开始"));
  ASSERT_EQ(fighters.size(), 6u);
  for (const Fighter& f : fighters) {
    EXPECT_TRUE(f.enlisted) << f.id;
    EXPECT_EQ(f.team, f.side) << f.id;  // blue left of the line, red right of it
  }
  // The combatants fought with their special attacks, and those struck enemies only.
  EXPECT_GE(starts, 3);
  EXPECT_GT(seen.specialHits, 0);
  EXPECT_EQ(seen.friendlyHits, 0);
  for (const std::string& name : seen.shots) {
    const engine::PixelImage image = testsupport::ReadPngFile(shot + "-" + name + ".png");
    EXPECT_EQ(image.width, 640) << name;
  }
  EXPECT_TRUE(seen.shots.count("fight"));
}

}  // namespace
