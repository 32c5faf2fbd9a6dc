// The arm drive of the sling and the weather staff raises the arms the same
// way for a fighter facing either side: the sling's near arm is up by the
// shot, the staff arm by the end of the gathering (a facing sign lost would
// drive them down behind the back).
#include <cmath>
#include <vector>

#include "attacks/AttackFixture.h"
#include "attacks/pirate/VeduvezBrannocAttack.h"
#include "attacks/pirate/VeduvezYstrelAttack.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezVonnelPerson.h"

namespace attack_test {
namespace {

struct ArmDriveWorld : DummyWorld {
  /// Piece `index` against its parent, wrapped, in the facing-right sense.
  float Joint(int index, int parent) const {
    const float d = Piece(*fighter, index)->RigidBody->Rotation() - Piece(*fighter, parent)->RigidBody->Rotation();
    return fighter->Person()->FacingSign() * std::remainder(d, 360.0f);
  }
  void Clean() {
    world->Remove(fighter);
    world->Remove(dummy);
    Frames(20);
  }
};

TEST_F(ArmDriveWorld, TheStaffArmRisesWhileGatheringFacingEitherWay) {
  std::vector<float> raised;
  for (float side : {1.0f, -1.0f}) {
    Place("pirate_ystrel", 0, 8 * side);
    auto* attack = AttackOf<VeduvezYstrelAttack>(*fighter);
    ASSERT_TRUE(attack && attack->TryAttack(*dummy));
    float shoulder = 0;
    for (int i = 0; i < 60 && attack->CurrentPhase() == VeduvezYstrelPhase::Charging; ++i) {
      shoulder = Joint(5, 1);
      Frames(1);
    }
    EXPECT_EQ(attack->CurrentPhase(), VeduvezYstrelPhase::Striking);
    raised.push_back(shoulder);
    Clean();
  }
  // Asked for about 76 degrees; the spring on the upper arm's own inertia lags far behind, but it rises.
  for (float a : raised) EXPECT_GT(a, 18.0f);
  EXPECT_NEAR(raised[0], raised[1], 6.0f);
}

TEST_F(ArmDriveWorld, TheSlingArmIsUpAndTheCordArmFoldedAtTheShotFacingEitherWay) {
  struct Shot {
    float nearUpper, farFore;
  };
  std::vector<Shot> shots;
  for (float side : {1.0f, -1.0f}) {
    Place("pirate_brannoc", 0, 8 * side);
    auto* attack = AttackOf<VeduvezBrannocAttack>(*fighter);
    ASSERT_TRUE(attack && attack->TryAttack(*dummy));
    Shot at{};
    for (int i = 0; i < 60 && !attack->Released(); ++i) {
      at = {Joint(5, 1), Joint(4, 3)};
      Frames(1);
    }
    EXPECT_TRUE(attack->Released());
    shots.push_back(at);
    Clean();
  }
  for (const Shot& s : shots) {
    EXPECT_GT(s.nearUpper, 35.0f);  // asked for about 80
    EXPECT_GT(s.farFore, 80.0f);    // asked for 126, within the elbow's limit
  }
  EXPECT_NEAR(shots[0].nearUpper, shots[1].nearUpper, 6.0f);
  EXPECT_NEAR(shots[0].farFore, shots[1].farFore, 6.0f);
}

}  // namespace
}  // namespace attack_test
