#pragma once
// Three against three fighters of one family in a custom battle, from the
// player's side: the fighters stand left and right of the line at x = 0, an
// input script opens the custom-battlefield sign and presses its start button,
// and the round runs sped up to its outcome (or a cap). What each fighter's
// combatant did with its special attack, whom those attacks struck, and
// pictures at named moments are handed back for the family's test to judge.
// Every fighter family's battle run uses it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "attacks/VeduvezAttacks.h"
#include "body/VeduvezCharacterAttack.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezCombatant.h"
#include "body/VeduvezInjuryOutcome.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezWarReferee.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Options.h"
#include "sandbox/VeduvezSandbox.h"
#include "scene/VeduvezSceneController.h"
#include "support/PixelPng.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

namespace attack_battle {

/// One battle: the family's fighters in the order the sides are filled (blue takes the even places, red the
/// odd; those whose attack is not built are left out and the rest cycled), and when to take the pictures.
struct Battle {
  std::string name;  ///< the pictures are attacks/NAME-PICTURE.png
  std::vector<std::string> crew;
  /// name, seconds after the start on the program's clock (the round's own clock runs timeScale faster)
  std::vector<std::pair<std::string, double>> pictures;
  double cap = 16;         ///< seconds from the program's start when the run ends whatever happened
  float timeScale = 3;     ///< the round runs this much faster than real time
};

struct Fighter {
  std::string id;
  engine::Ref<VeduvezBody> body;
  int side = -1, team = -1, starts = 0;
  bool enlisted = false, busy = false;
};

struct Outcome {
  std::vector<Fighter> fighters;
  double began = -1, ended = -1;  ///< seconds from the program's start
  std::string outcome;            ///< the referee's line when the round ended
  std::set<std::string> lines;    ///< every status line shown
  int specialHits = 0, friendlyHits = 0;
  std::set<std::string> shots;  ///< pictures written
  std::string shotPrefix;
  /// Special attacks the combatants started over the round.
  int Starts() const {
    int n = 0;
    for (const Fighter& f : fighters) n += f.starts;
    return n;
  }
};

inline Outcome Play(const Battle& battle) {
  const std::filesystem::path dir = std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "attacks";
  std::filesystem::create_directories(dir);
  Outcome seen;
  seen.shotPrefix = (dir / battle.name).string();
  const std::filesystem::path script = dir / (battle.name + "-script.txt");
  {
    std::ofstream out(script);
    // 640 x 360: the custom-battlefield button left of the quick-battle one, the sign's start button
    // at the bottom of the sign in the upper middle.
    out << "1.2 mouse_move 426 32\n1.25 mouse_down left\n1.3 mouse_up left\n"
           "1.8 mouse_move 320 103\n1.85 mouse_down left\n1.9 mouse_up left\n"
           "# a cap: the run ends itself once the outcome has been shown for a second\n"
        << battle.cap << " quit\n";
  }
  engine::AppOptions options;
  options.headless = true;
  options.inputFile = script.string();
  options.width = 640;
  options.height = 360;
  engine::Ref<VeduvezSceneController> controller;
  bool laidOut = false;
  {
    engine::Application app(options);
    std::string err;
    EXPECT_TRUE(app.Init(err)) << err;
    if (!err.empty()) return seen;
    app.GetEngine().RegisterScreen("VeduvezScene", [&controller] { controller = VeduvezSandbox::CreateScreen(); });
    int frame = 0;
    auto picture = [&](const std::string& name) {
      if (seen.shots.insert(name).second) app.RequestScreenshot(seen.shotPrefix + "-" + name + ".png");
    };
    app.AddFramePump([&] {
      const double t = ++frame / 60.0;
      VeduvezSceneController* c = controller.Get();
      VeduvezObjectWorld* world = c ? c->Objects() : nullptr;
      if (!world) return;
      if (!laidOut && t > 0.2) {
        laidOut = true;
        const VeduvezAttackService* service = VeduvezAttackService::Of(*world);
        std::vector<std::string> crew;
        for (const std::string& id : battle.crew)
          if (service && service->Has(id)) crew.push_back(id);
        if (crew.empty()) return;
        for (int i = 0; i < 6; ++i) {
          Fighter f;
          f.id = crew[static_cast<size_t>(i) % crew.size()];
          f.side = i % 2;
          const float x = (f.side == 0 ? -1.0f : 1.0f) * (5.0f + 3.5f * static_cast<float>(i / 2));
          VeduvezBody* body = world->Spawn(VeduvezObjectCatalog::IndexOf(f.id.c_str()), {x, 2.6f});
          if (!body || !body->Vitals()) continue;
          f.body = engine::Ref<VeduvezBody>(body);
          const int side = f.side;
          body->Vitals()->PartInjured.Subscribe(
              [&seen, side](int, const VeduvezInjurySpec& spec, const VeduvezInjuryOutcome& outcome) {
                if (!spec.SpecialAttack || !outcome.Changed) return;
                ++seen.specialHits;
                if (spec.Faction.Team == side) ++seen.friendlyHits;
              });
          seen.fighters.push_back(std::move(f));
        }
      }
      const VeduvezWarReferee* war = world->War();
      if (!war) return;
      const std::string status = war->Status();
      if (!status.empty()) seen.lines.insert(status);
      if (war->Active() && seen.began < 0) {
        seen.began = t;
        engine::Time::SetTimeScale(battle.timeScale);
        for (Fighter& f : seen.fighters)
          if (const VeduvezCombatant* combat = f.body.Get() ? f.body.Get()->Combat() : nullptr) {
            f.enlisted = combat->Enlisted();
            f.team = combat->Team();
          }
      }
      for (Fighter& f : seen.fighters) {
        const VeduvezBody* b = f.body.Get();
        const VeduvezCharacterAttack* attack = b ? b->SpecialAttack() : nullptr;
        const bool busy = attack && attack->IsBusy();
        if (busy && !f.busy && seen.began >= 0 && seen.ended < 0) ++f.starts;
        f.busy = busy;
      }
      if (seen.began < 0) return;
      if (seen.ended < 0) {
        for (const auto& [name, after] : battle.pictures)
          if (t > seen.began + after) picture(name);
        if (!war->Active()) {
          seen.ended = t;
          seen.outcome = status;
        }
      } else if (t > seen.ended + 1.0) {
        picture("end");
        app.GetEngine().RequestQuit();
      }
    });
    EXPECT_TRUE(app.GetEngine().LoadScreenNow("VeduvezScene"));
    EXPECT_EQ(app.Run(), 0);
    engine::Time::SetTimeScale(1);
  }
  for (const Fighter& f : seen.fighters)
    std::printf("%s: %s on side %d, team %d, %d special attacks started\n", battle.name.c_str(), f.id.c_str(), f.side,
                f.team, f.starts);
  std::printf("%s: began at %.1f s, %s at %.1f s; %d special-attack injuries (%d on their own side)\n",
              battle.name.c_str(), seen.began, seen.outcome.c_str(), seen.ended, seen.specialHits, seen.friendlyHits);
  return seen;
}

/// What every family's battle must show: the start button began a round, every fighter was enlisted on the
/// side of the line it stood on, the combatants fought with their special attacks and those struck enemies
/// only, and the pictures were written.
inline void ExpectFought(const Outcome& seen, int minimumStarts) {
  ASSERT_GE(seen.began, 0) << "the start button did not begin a round";
  EXPECT_TRUE(seen.lines.count("战争开始"));
  ASSERT_EQ(seen.fighters.size(), 6u);
  for (const Fighter& f : seen.fighters) {
    EXPECT_TRUE(f.enlisted) << f.id;
    EXPECT_EQ(f.team, f.side) << f.id;  // blue left of the line, red right of it
  }
  EXPECT_GE(seen.Starts(), minimumStarts);
  EXPECT_GT(seen.specialHits, 0);
  EXPECT_EQ(seen.friendlyHits, 0);
  for (const std::string& name : seen.shots) {
    const engine::PixelImage image = testsupport::ReadPngFile(seen.shotPrefix + "-" + name + ".png");
    EXPECT_EQ(image.width, 640) << name;
  }
}

}  // namespace attack_battle
