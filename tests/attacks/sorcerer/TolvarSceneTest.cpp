// The summoner's attack run headless on the sandbox screen as a player starts
// it from the person panel against a standing dummy: pictures at the seal, at
// the winged beast's thunder and during the hound's leap, for looking at.
#include "attacks/AttackSceneRun.h"

namespace {

TEST(TolvarAttackScene, SealThunderAndBite) {
  testsupport::InstallAllContentPacks();
  attack_scene::PlayRun(
      {"quorreth_tolvar", 8, {{"空中结印", 0.3f}, {"召唤物雷击中", 0.32f}, {"召唤物追击中", 0.16f}}, 5.0f, 20});
}

}  // namespace
