// Headless sandbox runs of the pirate-crew fighters' attacks as a player starts
// them from the person panel against a standing dummy (see AttackSceneRun.h),
// with pictures at each attack's peak, for looking at.
#include <gtest/gtest.h>

#include "attacks/AttackSceneRun.h"
#include "support/ContentPacks.h"

namespace {

using attack_scene::PlayRun;

TEST(PirateAttackScenes, KerrowThreeBladeWave) {
  testsupport::InstallContentPacks({"pirate_crew"});
  // The stance with its three blades, the slash in the air, the wave crossing the dummy.
  PlayRun({"pirate_kerrow", 8, {{"拔刀聚势", 0.4f}, {"空中三刀斩", 0.1f}, {"波刃推进", 0.08f}}, 4.6f});
}

TEST(PirateAttackScenes, PlimmetReinforcedPalm) {
  testsupport::InstallContentPacks({"pirate_crew"});
  // The charge with the reinforced arms, the homing flight, the palms' impact.
  PlayRun({"pirate_plimmet", 8, {{"腕力强化", 0.4f}, {"飞行追击", 0.2f}, {"冲击中", 0.04f}}, 4.2f});
}

}  // namespace
