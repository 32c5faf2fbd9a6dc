// Three against three ninja fighters in a custom battle started from the sign
// (see AttackBattleRun.h): the orb, lightning-thrust and gaze fighters for
// blue, the lightning-dash, sand and slam fighters for red. Each is enlisted
// on its side and its combatant fights with its special attack; pictures at
// the start, in the fight and at the end are written for looking at.
#include "attacks/AttackBattleRun.h"
#include "support/ContentPacks.h"

namespace {

TEST(NinjaBattleRun, ThreeAgainstThreeFightWithTheirSpecialAttacks) {
  testsupport::InstallContentPacks({"ninja_heroes"});
  const attack_battle::Outcome seen = attack_battle::Play(
      {"ninja-battle",
       {"ninja_pellan", "ninja_dunmere", "ninja_ozzerin", "ninja_solvik", "ninja_ruvane", "ninja_tiwen"},
       {{"start", 0.4}, {"fight", 1.6}, {"later", 3.2}}});
  attack_battle::ExpectFought(seen, 3);
  EXPECT_TRUE(seen.shots.count("fight"));
}

}  // namespace
