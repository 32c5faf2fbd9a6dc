// The body drive every template attack shares, through each fighter's own
// attack: a fighter facing left takes the mirror image of the same fighter's
// right-facing pose at the same moment of the attack. One row per fighter
// (its catalog id and how long into the attack to look).
#include "attacks/AttackFixture.h"
#include "attacks/VeduvezAttackTemplate.h"

namespace attack_test {
namespace {

using engine::Vec2;

struct MirrorRow {
  const char* id;
  float seconds;  // into the attack: a phase whose pose is not neutral
};

const MirrorRow kRows[] = {
    {"quorreth_nerrith", 0.12f},  // the crouch
    {"quorreth_nerrith", 0.9f},   // hovering, charging
    {"quorreth_tolvar", 0.16f},   // the coil
    {"quorreth_tolvar", 0.9f},    // the seal in the air
    {"quorreth_kestrin", 0.3f},   // the crouch gathering energy
    {"quorreth_kestrin", 0.7f},   // the rise
    {"quorreth_garruth", 0.3f},   // the crouch, planted (its own springs on the driver's joints)
    {"quorreth_garruth", 0.62f},  // the lift of the jump
    {"quorreth_vessik", 0.16f},   // the coil
    {"quorreth_vessik", 0.92f},   // somersaulting in the volley
    {"quorreth_ombrel", 0.5f},    // the coil over the seal
    {"quorreth_ombrel", 1.1f},    // the push-off into the arc of the leap
    {"quorreth_ombrel", 1.75f},   // the wind-up of the cast, leaning toward the target
};

TEST_F(DummyWorld, ALeftFacingFighterTakesTheMirrorImageOfTheRightFacingPose) {
  for (const MirrorRow& row : kRows) {
    SCOPED_TRACE(std::string(row.id) + " at " + std::to_string(row.seconds));
    world->Clear();
    VeduvezBody* right = Stand(-20, row.id);
    VeduvezBody* rightDummy = Stand(-12);
    VeduvezBody* left = Stand(20, row.id);
    VeduvezBody* leftDummy = Stand(12);
    Frames(40);
    auto* a = dynamic_cast<VeduvezAttackTemplate*>(right->SpecialAttack());
    auto* b = dynamic_cast<VeduvezAttackTemplate*>(left->SpecialAttack());
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(a->TryAttack(*rightDummy));
    ASSERT_TRUE(b->TryAttack(*leftDummy));
    EXPECT_EQ(a->Facing(), 1);
    EXPECT_EQ(b->Facing(), -1);
    Frames(int(row.seconds / 0.02f + 0.5f));
    ASSERT_TRUE(a->IsBusy() && b->IsBusy());
    ASSERT_EQ(a->PhaseValue(), b->PhaseValue());
    float bent = 0;
    for (int i = 0; i < 13; ++i) {
      // Joint angles are kept in the facing frame: the same on both.
      EXPECT_NEAR(VeduvezPoseDriver::Delta(a->Driver().MotionAngle(i), b->Driver().MotionAngle(i)), 0, 2) << i;
      EXPECT_NEAR(VeduvezPoseDriver::Delta(-a->Driver().PoseAngle(i), b->Driver().PoseAngle(i)), 0, 3) << i;
      const Vec2 pa = a->Driver().PosePosition(i) - a->Driver().PosePosition(1);
      const Vec2 pb = b->Driver().PosePosition(i) - b->Driver().PosePosition(1);
      EXPECT_NEAR(pb.x, -pa.x, 0.08f) << i;
      EXPECT_NEAR(pb.y, pa.y, 0.08f) << i;
      // And the bodies follow: each piece about where its mirror stands.
      const Vec2 ra = Piece(*right, i)->RigidBody->Position() - Piece(*right, 1)->RigidBody->Position();
      const Vec2 rb = Piece(*left, i)->RigidBody->Position() - Piece(*left, 1)->RigidBody->Position();
      EXPECT_NEAR(rb.x, -ra.x, 0.15f) << i;
      EXPECT_NEAR(rb.y, ra.y, 0.15f) << i;
      bent = std::max(bent, std::fabs(a->Driver().MotionAngle(i)));
    }
    EXPECT_GT(bent, 20) << "a neutral pose mirrors trivially";
  }
}

}  // namespace
}  // namespace attack_test
