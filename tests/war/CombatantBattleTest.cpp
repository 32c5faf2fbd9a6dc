// Small battles run through the combatant alone: the fighters find each
// other, close in, fire, and the damage shows.
#include "CombatantFixture.h"

namespace combatant_test {
namespace {

TEST_F(CombatantFixture, TwoRiflemenCloseInAndShootEachOther) {
  engine::Ref<VeduvezBody> e;
  engine::Ref<VeduvezBody> f = Duel(14, e);
  Give(e, "automatic_rifle");
  Ai(e).Join(1);
  const float before = Ai(e).MeasureCondition() + Ai(f).MeasureCondition();
  const engine::Ref<VeduvezGun> guns[2] = {HeldGun(f), HeldGun(e)};
  const float gap = VeduvezPart::RigidBodyOf(*e)->Position().x - VeduvezPart::RigidBodyOf(*f)->Position().x;
  bool closed = false;
  for (int i = 0; i < 330; ++i) {
    Frames(1);
    const float now = VeduvezPart::RigidBodyOf(*e)->Position().x - VeduvezPart::RigidBodyOf(*f)->Position().x;
    closed = closed || now < gap - 3;
  }
  EXPECT_TRUE(closed) << "both walked into their stop range (12 x 0.65)";
  ASSERT_TRUE(guns[0] && guns[1]);
  EXPECT_GT(guns[0]->ShotsFired + guns[1]->ShotsFired, 10);
  EXPECT_LT(Ai(e).MeasureCondition() + Ai(f).MeasureCondition(), before - 1);
}

}  // namespace
}  // namespace combatant_test
