// A headless sandbox run of Kestrin's homing punch as a player starts it from
// the person panel against a standing dummy, with pictures of the charge, the
// flight, the moment after the punch lands and the landing, for looking at.
#include "attacks/AttackSceneRun.h"

namespace {

TEST(KestrinScene, HomingPunchFromThePersonPanel) {
  testsupport::InstallContentPacks({"quorreth_velloq"});
  attack_scene::PlayRun({"quorreth_kestrin", 10,
                         {{"压低重心", 0.4f}, {"飞行追击", 0.1f}, {"贯击收势", 0.05f}, {"落地收招", 0.1f}},
                         5.4f});
}

}  // namespace
