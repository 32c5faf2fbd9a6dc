// Headless sandbox runs of the ninja fighters' attacks as a player starts
// them (see AttackSceneRun.h). The pictures are taken at the charge, in flight
// and at the strike, for looking at.
#include <gtest/gtest.h>

#include "attacks/AttackSceneRun.h"
#include "support/ContentPacks.h"

namespace {

using attack_scene::PlayRun;

TEST(NinjaAttackScenes, PellanOrbDash) {
  testsupport::InstallContentPacks({"ninja_heroes"});
  PlayRun({"ninja_pellan", 10, {{"凝聚中", 0.45f}, {"突进中", 0.55f}, {"收招中", 0.05f}}});
}

TEST(NinjaAttackScenes, DunmereLightningDash) {
  testsupport::InstallContentPacks({"ninja_heroes"});
  PlayRun({"ninja_dunmere", 10, {{"蓄雷中", 0.35f}, {"突进中", 0.4f}, {"收招中", 0.05f}}});
}

TEST(NinjaAttackScenes, OzzerinLightningThrust) {
  testsupport::InstallContentPacks({"ninja_heroes"});
  PlayRun({"ninja_ozzerin", 8, {{"蓄雷中", 0.4f}, {"突刺中", 0.1f}, {"收招中", 0.03f}}});
}

TEST(NinjaAttackScenes, SolvikSandMistAndWave) {
  testsupport::InstallContentPacks({"ninja_heroes"});
  // The mist alone costs the dummy's head about 6; the wave strikes whatever piece it meets first.
  PlayRun({"ninja_solvik", 10, {{"凌空聚沙", 0.75f}, {"御沙追击", 0.12f}, {"沙瀑降临", 0.3f}}, 7.5f, 5});
}

TEST(NinjaAttackScenes, RuvaneGazeIgnition) {
  testsupport::InstallContentPacks({"ninja_heroes"});
  PlayRun({"ninja_ruvane", 8, {{"空中凝聚", 0.65f}, {"释放中", 0.1f}, {"空中收势", 0.45f}}, 5.6f});
}

TEST(NinjaAttackScenes, TiwenSlamPunch) {
  testsupport::InstallContentPacks({"ninja_heroes"});
  PlayRun({"ninja_tiwen", 10, {{"怪力凝聚", 0.3f}, {"突进中", 0.12f}, {"收招中", 0.04f}}, 4.9f});
}

}  // namespace
