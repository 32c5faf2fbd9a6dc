// Headless sandbox runs of the sorcerer fighters' attacks as a player starts
// them from the person panel against a standing dummy, with pictures at the
// charge, in flight and at the peak (see AttackSceneRun.h), for looking at.
#include <gtest/gtest.h>

#include "attacks/AttackSceneRun.h"
#include "support/ContentPacks.h"

namespace {
using attack_scene::PlayRun;

TEST(SorcererAttackScenes, OmbrelSpiritSummon) {
  testsupport::InstallContentPacks({"quorreth_velloq"});
  // The seal at full charge, the cast at the apex, the spirit in flight and its bite on the dummy (the peak).
  PlayRun({"quorreth_ombrel", 9,
           {{"凝聚咒力", 0.7f}, {"咒力解放", 0.45f}, {"召唤物扑咬中", 0.2f}, {"召唤物撕扯中", 0.3f}},
           5.6f});
}

}  // namespace
