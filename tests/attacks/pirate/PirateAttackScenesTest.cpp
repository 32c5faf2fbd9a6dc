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

TEST(PirateAttackScenes, TamselStretchingPunch) {
  testsupport::InstallContentPacks({"pirate_crew"});
  // The crouch, the arm stretching out at the top of the leap, the fist on the dummy. An 80 blunt blow
  // costs the struck piece about 19 of its durability.
  PlayRun({"pirate_tamsel", 9, {{"屈膝蓄力", 0.3f}, {"空中橡胶出拳", 0.1f}, {"重拳冲击", 0.02f}}, 4.6f, 10});
}

TEST(PirateAttackScenes, VeddrinFlamingKick) {
  testsupport::InstallContentPacks({"pirate_crew"});
  // The blazing foot in the crouch, the dash foot first, the spin after the kick.
  PlayRun({"pirate_veddrin", 9, {{"蓄势中", 0.25f}, {"流星飞踢", 0.08f}, {"回旋踢击", 0.12f}}, 4.2f});
}

}  // namespace
