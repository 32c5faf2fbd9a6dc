// Headless sandbox runs of the sorcerer fighters' attacks as a player starts
// them from the person panel against a standing dummy, with pictures at the
// attack's peak for looking at.
#include "attacks/AttackSceneRun.h"

namespace {

using attack_scene::PlayRun;

TEST(SorcererAttackScenes, NerrithEnergySphere) {
  testsupport::InstallContentPacks({"quorreth_velloq"});
  // Full charge in the air, the sphere in flight, the fall back down.
  PlayRun({"quorreth_nerrith", 10, {{"空中蓄力", 0.75f}, {"释放中", 0.12f}, {"空中收势", 0.3f}}, 4.6f});
}

}  // namespace
