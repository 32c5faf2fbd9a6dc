// Recovery and entrapment: a fighter asked to recover is set up at a free spot
// with a short grace; a legless one is left where it lies; a fighter that
// cannot move while enemies remain is recovered twice, then defeated.
#include "CombatantFixture.h"
#include "body/VeduvezCharacterVitals.h"
#include "engine/core/Time.h"

namespace combatant_test {
namespace {

float Now() { return static_cast<float>(engine::Time::time()); }

TEST_F(CombatantFixture, AStalledFighterIsSetUpAtAFreeSpot) {
  engine::Ref<VeduvezBody> e;
  engine::Ref<VeduvezBody> f = Duel(20, e, "knife");
  Frames(5);
  Ai(f).RequestBattleRecovery();
  Frames(2);
  EXPECT_EQ(Ai(f).StateReason(), "寻找附近落脚点");
  float setUpAt = 0;
  for (int i = 0; i < 200 && Ai(f).RecoveryCount() == 0; ++i) {
    Frames(1);
    setUpAt = Now();
  }
  EXPECT_EQ(Ai(f).RecoveryCount(), 1);
  EXPECT_EQ(Ai(f).StateReason(), "已辅助起身或脱困");
  EXPECT_NEAR(Ai(f).CollisionGraceUntil(), setUpAt + 0.45f, 0.03f);
}

TEST_F(CombatantFixture, ALeglessFighterIsNotMovedAndAimsAtHeads) {
  engine::Ref<VeduvezBody> e;
  engine::Ref<VeduvezBody> f = Duel(8, e);
  for (int leg : {7, 10}) f->Vitals()->Sever(leg);
  Frames(40);
  ASSERT_FALSE(f->Vitals()->HasStandingLegs());
  const Vec2 before = VeduvezBattleNavigation::FootPoint(*f);
  Ai(f).RequestBattleRecovery();
  Frames(10);
  EXPECT_EQ(Ai(f).RecoveryCount(), 0);
  EXPECT_NE(Ai(f).StateReason(), "寻找附近落脚点");
  EXPECT_LT((VeduvezBattleNavigation::FootPoint(*f) - before).Length(), 1.0f);
  EXPECT_TRUE(Probe::AimAtHead(Ai(f))) << "it fights on where it lies, at heads";
  EXPECT_FALSE(Probe::Repositioning(Ai(f)));
}

TEST_F(CombatantFixture, AFighterThatCannotMoveIsDefeatedAfterTwoRecoveries) {
  // A cage of static walls around the fighter's spot; the enemy waits outside.
  auto wall = [](Vec2 c, Vec2 size) {
    const engine::Ref<engine::SceneObject> o = engine::SceneObject::Create("Cage");
    o->SetPosition(c);
    o->AddComponent<engine::BoxCollider>()->SetSize(size);
  };
  wall({-1.4f, 3}, {0.4f, 6});
  wall({1.4f, 3}, {0.4f, 6});
  wall({0, 6.2f}, {3.2f, 0.4f});
  engine::Ref<VeduvezBody> e;
  engine::Ref<VeduvezBody> f = Duel(14, e, "knife");
  const float start = Now();
  for (int i = 0; i < 1500 && !Ai(f).Defeated(); ++i) Frames(1);
  EXPECT_TRUE(Ai(f).Defeated());
  EXPECT_EQ(Ai(f).StateReason(), "持续受困，已无法移动或有效作战");
  EXPECT_GE(Now() - start, 10.0f) << "never before ten seconds of the watch";
}

}  // namespace
}  // namespace combatant_test
