// Headless sandbox runs of the two blade fighters' attacks as a player starts
// them from the person panel against a standing dummy; pictures in flight, at
// the volley's peak and at the dive or the landing, for looking at.
#include "attacks/AttackSceneRun.h"

namespace {

TEST(BladeAttackScenes, GarruthFlyingSlashVolley) {
  testsupport::InstallContentPacks({"quorreth_velloq"});
  // Far enough to fly: in flight, the first cut flying from the hover 5.5 short and 3.5 above, the crossed third.
  attack_scene::PlayRun({"quorreth_garruth", 11, {{"飞行接近", 0.3f}, {"空中连斩", 0.2f}, {"空中连斩", 0.75f}}, 7,
                         10});  // a cut may land on a limb, which loses less than the cut's 22
}

TEST(BladeAttackScenes, VessikBladeVolleyAndDive) {
  testsupport::InstallContentPacks({"quorreth_velloq"});
  // The spear held inverted in the crouch, the first cut flying from the somersault, the dive.
  attack_scene::PlayRun({"quorreth_vessik", 8, {{"屈膝蓄势", 0.2f}, {"空中三连斩", 0.16f}, {"Morvask俯冲", 0.06f}}, 6.5f});
}

}  // namespace
