// Twenty quick battles in a row in one world, each to its outcome and through its cleanup and
// separation, then cleared: the live bodies, objects, effects and memory are printed per round
// and must come back to the level of the first round. Long: it runs when VARROWICK_SOAK is set
// (run it in the sanitizer build: any leak or fault there is a report).
#include <cstdio>
#include <cstdlib>
#include <fstream>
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

long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST_F(WarFixture, TwentyQuickBattlesInARowComeBackToTheSameLevel) {
  if (!std::getenv("VARROWICK_SOAK")) GTEST_SKIP() << "set VARROWICK_SOAK=1 to run the soak";
  size_t baseObjects = 0;
  for (int round = 1; round <= 20; ++round) {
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
    EXPECT_EQ(world->Count(), 0);
    EXPECT_EQ(rounds, 0);
    if (round == 1) baseObjects = objects;
    // Pools fill to their size once; nothing may grow round by round after that.
    EXPECT_LE(objects, baseObjects + 8) << "round " << round;
  }
}

}  // namespace
}  // namespace war_test
