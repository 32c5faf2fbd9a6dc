// Headless sandbox runs of Ystrel's weather attack and Brannoc's sling started
// from the person panel against a dummy (see AttackSceneRun.h): pictures as the
// cloud gathers, at the first bolt and at the third; and at full draw, just
// after the release and as the fire-bird strikes.
#include <gtest/gtest.h>

#include "attacks/AttackSceneRun.h"
#include "support/ContentPacks.h"

namespace {

using attack_scene::PlayRun;

TEST(StormAndSlingScenes, YstrelWeatherAttack) {
  testsupport::InstallContentPacks({"pirate_crew"});
  PlayRun({"pirate_ystrel", 9, {{"聚云中", 0.45f}, {"落雷中", 0.04f}, {"落雷中", 0.62f}}, 4.2f});
}

TEST(StormAndSlingScenes, BrannocSlingShot) {
  testsupport::InstallContentPacks({"pirate_crew"});
  PlayRun({"pirate_brannoc", 10, {{"拉弓蓄力", 0.55f}, {"收招中", 0.06f}, {"收招中", 0.25f}}, 4.0f, 10});
}

}  // namespace
