// Twenty quick battles in a row in one world, each to its outcome and through its cleanup and
// separation, then cleared: the live bodies, objects, effects and memory are printed per round;
// nothing but the effect pools (which fill to their size once) may grow from round to round. Long: it runs when VARROWICK_SOAK is set
// (run it in the sanitizer build: any leak or fault there is a report).
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include "WarFixture.h"
#include "effects/VeduvezFireworkShow.h"
#include "effects/VeduvezShooting.h"
#include "war/VeduvezBattleCleanup.h"
#include "war/VeduvezBattleSeparation.h"
#include "weapons/VeduvezProjectilePool.h"

namespace war_test {
namespace {

/// Scene objects by name, over the whole tree.
void CountByName(engine::SceneObject& obj, std::map<std::string, int>& out) {
  ++out[obj.Name()];
  for (engine::SceneObject* child : obj.Children())
    if (child) CountByName(*child, out);
}

long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST_F(WarFixture, TwentyQuickBattlesInARowComeBackToTheSameLevel) {
  if (!std::getenv("VARROWICK_SOAK")) GTEST_SKIP() << "set VARROWICK_SOAK=1 to run the soak";
  const int last = std::getenv("VARROWICK_SOAK_ROUNDS") ? std::atoi(std::getenv("VARROWICK_SOAK_ROUNDS")) : 20;
  std::map<std::string, int> before;
  for (int round = 1; round <= last; ++round) {
    ASSERT_EQ(world->StartQuickBattle(nullptr), "快速战斗布置中 · 战争信标已放置") << round;
    bool begun = false;
    double seconds = 0;
    // Scaled 1/30 s frames: up to two physics steps each.
    for (; seconds < 120; seconds += 1.0 / 30) {
      engine.RunFrame(1.0 / 30);
      begun |= war->Active();
      const bool aftermath = war->AwaitingCleanup() || war->Cleanup().Running() || war->Separation().Running();
      if (begun && !war->Active() && !aftermath && war->Round() == round) break;
    }
    ASSERT_TRUE(begun) << "round " << round << " never began";
    const std::string outcome = war->Status();
    const int survivors = world->Count();
    world->Clear();
    for (int i = 0; i < 3; ++i) engine.RunFrame(1.0 / 30);
    const size_t objects = engine::RefTable::LiveCount();
    const int effects = world->Shooting() ? world->Shooting()->ActiveEffects() : -1;
    const int rounds = world->ProjectilePool() ? world->ProjectilePool()->ActiveRounds() : -1;
    const int sparks = world->Fireworks() ? world->Fireworks()->ActiveParticles() : -1;
    std::printf("soak round %2d: %-28s %5.1f s, survivors %2d; cleared: bodies %d, objects %zu, effects %d, "
                "rounds %d, sparks %d, resident %ld kB\n",
                round, outcome.c_str(), seconds, survivors, world->Count(), objects, effects, rounds, sparks,
                ResidentKilobytes());
    std::fflush(stdout);
    // What grew since the round before, by object name (pools fill once; anything else is a leak).
    std::map<std::string, int> names;
    for (engine::SceneObject* root : engine.GetScene().Roots())
      if (root) CountByName(*root, names);
    if (round > 1)
      for (const auto& [name, n] : names)
        if (n > before[name]) {
          // Effect pools fill to their size once: their slots are numbered, the smoke puffs share a name.
          const bool pooled = (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) ||
                              name == "White cleanup puff";
          EXPECT_TRUE(pooled) << "round " << round << ": " << name << " grew from " << before[name] << " to " << n;
        }
    EXPECT_EQ(names["Battle health bar"], 0) << round;
    EXPECT_EQ(names["Beacon animated shell"], 0) << round;
    before = std::move(names);
    EXPECT_EQ(world->Count(), 0);
    EXPECT_EQ(rounds, 0);
  }
}

}  // namespace
}  // namespace war_test
