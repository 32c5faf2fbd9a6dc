// Three against three pirate-crew fighters in a custom battle started from the
// sign (see AttackBattleRun.h): each fighter is enlisted on its side and its
// combatant starts its special attack on the enemy; pictures at the start, in
// the fight and at the end are written for looking at.
#include "attacks/AttackBattleRun.h"
#include "support/ContentPacks.h"

namespace {

TEST(PirateBattleRun, ThreeAgainstThreeFightWithTheirSpecialAttacks) {
  testsupport::InstallContentPacks({"pirate_crew"});
  const attack_battle::Outcome seen = attack_battle::Play(
      {"pirate-battle",
       {"pirate_kerrow", "pirate_plimmet", "pirate_tamsel", "pirate_brannoc", "pirate_ystrel", "pirate_veddrin"},
       {{"start", 0.4}, {"fight", 1.6}, {"later", 3.2}}});
  attack_battle::ExpectFought(seen, 3);
  EXPECT_TRUE(seen.shots.count("fight"));
}

}  // namespace
