// The stretching punch against standing dummies on the game's own wiring: its
// phases in time with one strike per punch, the reach and height rules, a
// wall that blocks the arm, a crate in the fist's way, a cancel while the drawn
// arm is out, a severed forearm, and the mirrored drive of a fighter facing left.
#include <cmath>
#include <string>
#include <vector>

#include "attacks/AttackFixture.h"
#include "attacks/pirate/VeduvezRubberPunchVisuals.h"
#include "attacks/pirate/VeduvezTamselAttack.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "props/VeduvezCrate.h"

namespace attack_test {
namespace {

using engine::Vec2;
using P = VeduvezTamselAttack::Phase;

struct TamselWorld : DummyWorld {
  VeduvezTamselAttack* attack = nullptr;
  void Stage(float x, float dummyX) {
    Place("pirate_tamsel", x, dummyX);
    attack = AttackOf<VeduvezTamselAttack>(*fighter);
    ASSERT_TRUE(attack);
  }
  engine::SceneObject* Wall(Vec2 centre, Vec2 size) {
    engine::SceneObject* wall = engine::SceneObject::Create("Wall");
    wall->SetPosition(centre);
    wall->AddComponent<engine::BoxCollider>()->SetSize(size);
    return wall;
  }
};

TEST_F(TamselWorld, ThePunchCrouchesLeapsSwingsStretchesStrikesOnceAndLands) {
  Stage(-4, 4);
  EXPECT_EQ(attack->ControlStatus(), "就绪");
  ASSERT_TRUE(attack->TryAttack(*dummy));
  EXPECT_EQ(attack->AttackRange(), 12);  // max(12, 8 + 1.5)
  EXPECT_EQ(attack->Status(), "屈膝蓄力");
  std::vector<std::string> statuses;
  std::vector<int> log;
  for (int i = 0; i < 250 && attack->IsBusy(); ++i) {
    Frames(1);
    log.push_back(int(attack->CurrentPhase()));
    if (statuses.empty() || statuses.back() != attack->Status()) statuses.push_back(attack->Status());
  }
  ASSERT_FALSE(attack->IsBusy());
  EXPECT_EQ(Order(log), (std::vector<int>{int(P::Charging), int(P::Rising), int(P::Swinging), int(P::Extending),
                                          int(P::Impact), int(P::Retracting), int(P::Recovering), int(P::Ready)}));
  struct Timing {
    P phase;
    int steps, slack;
  };
  // A phase shows in the log from the step that enters it to the step before its age reaches its time
  // (a summed 0.3 s may fall just short after 15 steps).
  for (const Timing& t : {Timing{P::Charging, 17, 0},     // 0.35 s, counted from the start
                          Timing{P::Swinging, 15, 1},     // 0.3 s
                          Timing{P::Impact, 4, 0},        // 0.075 s
                          Timing{P::Retracting, 15, 1}})  // 0.3 s
    EXPECT_NEAR(Steps(log, int(t.phase)), t.steps, t.slack) << int(t.phase);
  // The leap lasts its planned rise before the swing; recovery at least 0.3 s and at most 2.5 s.
  EXPECT_GE(Steps(log, int(P::Rising)), int(attack->RiseDuration() / 0.02f));
  EXPECT_GE(Steps(log, int(P::Recovering)), 15);
  EXPECT_LE(Steps(log, int(P::Recovering)), 126);
  // Each phase's text in order, then the fall and the landing.
  const std::vector<std::string> texts{"屈膝蓄力", "跃起蓄拳", "甩臂出拳", "空中橡胶出拳", "重拳冲击", "弹性回收", "收招中"};
  ASSERT_GE(statuses.size(), texts.size());
  EXPECT_EQ(std::vector<std::string>(statuses.begin(), statuses.begin() + long(texts.size())), texts);
  EXPECT_NE(std::find(statuses.begin(), statuses.end(), "落地缓冲"), statuses.end());
  // One blunt special-attack injury of 80 on the dummy.
  ASSERT_EQ(injuries[dummy].size(), 1u);
  EXPECT_EQ(injuries[dummy][0].kind, VeduvezInjuryKind::Blunt);
  EXPECT_EQ(injuries[dummy][0].amount, 80);
  EXPECT_NEAR(attack->CooldownRemaining(), 2, 0.03f);
  EXPECT_FALSE(attack->ForearmReplaced());
  EXPECT_FALSE(Piece(*fighter, 6)->Renderer->ForcedHidden());
}

TEST_F(TamselWorld, TheReachGrowsWithTheDistanceAndTooHighATargetIsRefused) {
  Stage(-10, 10);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  EXPECT_NEAR(attack->AttackRange(), 21.5f, 0.1f);  // 20 + 1.5
  attack->CancelAttack();
  Frames(101);  // past the 2 s cooldown
  // A dummy on a ledge 6 above the fighter.
  Wall({-4, 5.75f}, {3, 0.5f});
  VeduvezBody* high = world->Spawn(Row("vonnel_person"), {-4, 8.6f});
  Frames(40);
  ASSERT_FALSE(attack->TryAttack(*high));
  EXPECT_EQ(attack->TargetFailureMessage(), "特殊攻击 · 目标高度超出出拳范围");
  EXPECT_FALSE(attack->IsBusy());
  EXPECT_EQ(attack->TargetFailureMessage(), "特殊攻击 · 目标高度超出出拳范围");
  ASSERT_TRUE(attack->TryAttack(*dummy));
  EXPECT_EQ(attack->TargetFailureMessage(), "特殊攻击 · 需站稳并保持出拳手臂完整，选择存活敌方人物");
}

TEST_F(TamselWorld, AWallAcrossTheArmStopsTheFistThereWithoutDamage) {
  Stage(-4, 4);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  ASSERT_TRUE(RunUntil(*attack, P::Extending, 3));
  Frames(3);
  ASSERT_EQ(attack->CurrentPhase(), P::Extending);
  // A thin wall dropped across the arm behind the flying fist: the arm meets it, the fist does not.
  const Vec2 elbow = attack->Elbow(false), fist = attack->FistPoint();
  const Vec2 mid = (elbow + fist) * 0.5f;
  Wall(mid, {0.2f, 3});
  std::vector<int> log = RunOut(*attack, 5);
  EXPECT_EQ(Order(log).front(), int(P::Retracting));  // straight back: no impact
  EXPECT_TRUE(injuries[dummy].empty());
}

TEST_F(TamselWorld, ACrateInTheFistsWayTakesTheBlowAndAPush) {
  Stage(-4, 4);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  ASSERT_TRUE(RunUntil(*attack, P::Extending, 3));
  VeduvezBody* crate = world->Spawn(Row("crate"), attack->FistPoint() + attack->Direction() * 2.5f);
  ASSERT_TRUE(crate && crate->Crate());
  const float before = crate->Crate()->Remaining();
  ASSERT_TRUE(RunUntil(*attack, P::Impact, 1));
  EXPECT_NEAR(before - crate->Crate()->Remaining(), 120, 0.01f);  // 80 x 1.5 outside a battle
  // The push: min(mass 2, 4) x 8 = 16 along the punch, 8 units a second on the crate.
  const Vec2 v = VeduvezPart::RigidBodyOf(*crate)->Velocity();
  EXPECT_GT(Vec2::Dot(v, attack->Direction()), 4);
  EXPECT_LT(v.Length(), 16);
  RunOut(*attack, 5);
  EXPECT_TRUE(injuries[dummy].empty());
}

TEST_F(TamselWorld, InBattleACrateInTheFistsWayTakesEightTimesTheBlowAndBreaks) {
  Stage(-4, 4);
  Battle();
  ASSERT_TRUE(attack->TryAttack(*dummy));
  ASSERT_TRUE(RunUntil(*attack, P::Extending, 3));
  VeduvezBody* crate = world->Spawn(Row("crate"), attack->FistPoint() + attack->Direction() * 2.5f);
  ASSERT_TRUE(crate && crate->Crate());
  ASSERT_GT(crate->Crate()->Remaining(), 120);  // the blow of peace would leave it standing
  ASSERT_TRUE(RunUntil(*attack, P::Impact, 1));
  EXPECT_TRUE(crate->Crate()->Broken());
}

TEST_F(TamselWorld, ACancelWhileTheArmIsOutShowsTheRealForearmAndLeavesNothing) {
  Stage(-4, 4);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  ASSERT_TRUE(RunUntil(*attack, P::Extending, 3));
  Frames(2);
  ASSERT_TRUE(attack->ForearmReplaced());
  engine::SpriteRenderer* forearm = Piece(*fighter, 6)->Renderer.Get();
  EXPECT_TRUE(forearm->ForcedHidden());
  EXPECT_TRUE(attack->Visuals().ShowingArm());
  attack->CancelAttack();
  EXPECT_FALSE(forearm->ForcedHidden());
  EXPECT_FALSE(attack->IsBusy());
  EXPECT_FALSE(attack->ControlsPose());
  EXPECT_FALSE(attack->ControlsArm(6));
  EXPECT_NEAR(attack->CooldownRemaining(), 2, 0.001f);
  EXPECT_FALSE(attack->Visuals().ShowingArm());
  EXPECT_EQ(attack->Visuals().ActiveEchoes(), 0);
  EXPECT_TRUE(AllHidden(attack->Visuals().Root()));
  EXPECT_TRUE(AllHidden(attack->Visuals().ArmRoot()));
  // Nothing keeps driving the body: a few frames on, the effects stay hidden and the forearm shown.
  Frames(10);
  EXPECT_TRUE(AllHidden(attack->Visuals().Root()));
  EXPECT_FALSE(forearm->ForcedHidden());
  EXPECT_TRUE(injuries[dummy].empty());
  // A second cancel while idle changes nothing of the forearm.
  forearm->SetForcedHidden(true);
  attack->CancelAttack();
  EXPECT_TRUE(forearm->ForcedHidden());
}

TEST_F(TamselWorld, CrouchingOnAMovingPlatformHoldsTheFighterOverAPointThatRidesIt) {
  auto* deck = engine::SceneObject::Create("Deck");
  deck->SetPosition(Vec2(-20, 0.25f));
  deck->AddComponent<engine::BoxCollider>()->SetSize({8, 0.5f});
  auto* rb = deck->AddComponent<engine::RigidBody>();
  rb->SetType(engine::BodyType::Kinematic);
  dummy = Stand(-12);
  fighter = world->Spawn(Row("pirate_tamsel"), {-20, 3.1f});
  Frames(60);
  attack = AttackOf<VeduvezTamselAttack>(*fighter);
  ASSERT_TRUE(attack && attack->TryAttack(*dummy));
  rb->SetVelocity({1, 0});
  const float x0 = VeduvezPart::RigidBodyOf(*fighter)->Position().x;
  Frames(15);  // 0.3 s of the 0.35 s crouch
  ASSERT_EQ(attack->CurrentPhase(), P::Charging);
  EXPECT_NEAR(attack->GroundChestX() - x0, 0.3f, 0.03f);
  // Held over the moving point, not where it started (the hold pulls by at most 0.35).
  EXPECT_NEAR(VeduvezPart::RigidBodyOf(*fighter)->Position().x - x0, 0.3f, 0.12f);
}

TEST_F(TamselWorld, ASeveredForearmEndsTheAttackAndItsBattleUse) {
  Stage(-4, 4);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  Frames(5);
  fighter->Vitals()->Sever(6);
  Frames(2);
  EXPECT_FALSE(attack->IsBusy());
  EXPECT_FALSE(attack->BattleCapable());
  Frames(101);  // past the 2 s cooldown
  EXPECT_FALSE(attack->TryAttack(*dummy));
}

TEST_F(TamselWorld, AFighterFacingLeftTakesTheMirrorImageOfThePose) {
  // Two pairs far apart, started on the same step: one punches right, the other turns and punches left.
  VeduvezBody* right = Stand(-40, "pirate_tamsel");
  VeduvezBody* rightDummy = Stand(-32);
  VeduvezBody* left = Stand(40, "pirate_tamsel");
  VeduvezBody* leftDummy = Stand(32);
  Frames(40);
  auto* a = AttackOf<VeduvezTamselAttack>(*right);
  auto* b = AttackOf<VeduvezTamselAttack>(*left);
  ASSERT_TRUE(a && b);
  ASSERT_TRUE(a->TryAttack(*rightDummy));
  ASSERT_TRUE(b->TryAttack(*leftDummy));
  EXPECT_EQ(a->Facing(), 1);
  EXPECT_EQ(b->Facing(), -1);
  int done = 0;
  for (int step : {10, 24, 40}) {
    for (; done < step; ++done) Frames(1);
    ASSERT_EQ(a->CurrentPhase(), b->CurrentPhase());
    const Vec2 ca = VeduvezPart::RigidBodyOf(*right)->Position(), cb = VeduvezPart::RigidBodyOf(*left)->Position();
    for (int i = 0; i < 13; ++i) {
      EXPECT_NEAR(a->Driver().MotionAngle(i), b->Driver().MotionAngle(i), 2.5f) << "piece " << i;
      const float ra = Piece(*right, i)->RigidBody->Rotation(), rb = Piece(*left, i)->RigidBody->Rotation();
      EXPECT_NEAR(VeduvezPoseDriver::Delta(ra, -rb), 0, 6) << "piece " << i;
      const Vec2 oa = Piece(*right, i)->RigidBody->Position() - ca, ob = Piece(*left, i)->RigidBody->Position() - cb;
      EXPECT_NEAR(oa.x, -ob.x, 0.08f) << "piece " << i;
      EXPECT_NEAR(oa.y, ob.y, 0.08f) << "piece " << i;
    }
  }
}

}  // namespace
}  // namespace attack_test
