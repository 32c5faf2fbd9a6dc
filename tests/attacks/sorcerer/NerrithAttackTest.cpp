// The energy-sphere fighter's attack on the game's own wiring: its phases in
// time, the sphere striking each person in its path once, the range refusal,
// a lost target or a ceiling sending it into the recovery without a throw, an
// obstacle stopping the sphere, and a cancel in flight leaving nothing behind.
#include "attacks/AttackFixture.h"
#include "attacks/sorcerer/VeduvezNerrithAttack.h"
#include "attacks/sorcerer/VeduvezNerrithVisuals.h"
#include "engine/physics/RigidBody.h"
#include "props/VeduvezCrate.h"
#include "support/FakeWar.h"

namespace attack_test {
namespace {

using engine::Vec2;
using P = VeduvezNerrithPhase;

struct NerrithWorld : DummyWorld {
  VeduvezNerrithAttack* attack = nullptr;
  void Stage(float x, float dummyX) {
    Place("quorreth_nerrith", x, dummyX);
    attack = AttackOf<VeduvezNerrithAttack>(*fighter);
    ASSERT_TRUE(attack);
  }
  /// Steps until the phase is `phase` (at most `seconds`).
  bool RunTo(P phase, float seconds = 3) {
    for (int i = 0; i < int(seconds / 0.02f) && attack->CurrentPhase() != phase; ++i) Frames(1);
    return attack->CurrentPhase() == phase;
  }
};

TEST_F(NerrithWorld, CoilsRisesChargesThrowsAndRecoversInTime) {
  Stage(-5, 5);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  EXPECT_EQ(attack->Status(), "蓄势起跳");
  std::vector<std::string> texts;
  std::vector<int> log;
  for (int i = 0; i < 300 && attack->IsBusy(); ++i) {
    Frames(1);
    log.push_back(int(attack->CurrentPhase()));
    texts.push_back(attack->Status());
  }
  ASSERT_FALSE(attack->IsBusy());
  EXPECT_EQ(Order(log), (std::vector<int>{int(P::Coil), int(P::Rising), int(P::Charging), int(P::Release),
                                          int(P::Recovering), int(P::Ready)}));
  // A phase ends on the step whose age reaches its length.
  struct Len {
    P phase;
    int steps;
  };
  for (const Len& l : {Len{P::Coil, 11}, Len{P::Rising, 24}, Len{P::Charging, 43}, Len{P::Release, 9}})
    EXPECT_NEAR(Steps(log, int(l.phase)), l.steps, 1) << int(l.phase);
  // Landed 0.65 s or more into the recovery (a fall from the hover takes longer), not ended by the 1.6 s limit.
  EXPECT_GE(Steps(log, int(P::Recovering)), 32);
  EXPECT_LT(Steps(log, int(P::Recovering)), 79);
  struct At {
    float t;
    P phase;
    const char* text;
  };
  for (const At& a : {At{0.1f, P::Coil, "蓄势起跳"}, At{0.5f, P::Rising, "凌空展势"}, At{1.2f, P::Charging, "空中蓄力"},
                      At{1.62f, P::Release, "释放中"}})
    EXPECT_EQ(PhaseAt(log, a.t), int(a.phase)) << a.t;
  auto said = [&](const char* t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
  EXPECT_TRUE(said("空中收势"));
  // One blast of 120 on the dummy; the cooldown runs.
  ASSERT_EQ(injuries[dummy].size(), 1u);
  EXPECT_EQ(injuries[dummy][0].kind, VeduvezInjuryKind::Blast);
  EXPECT_EQ(injuries[dummy][0].amount, 120);
  EXPECT_GT(attack->CooldownRemaining(), 1.9f);
  EXPECT_FALSE(attack->CanStart());
}

TEST_F(NerrithWorld, TheSphereStrikesEachPersonInItsPathOnce) {
  Stage(-8, 2);
  VeduvezBody* second = Stand(6);
  Listen(*second);
  Frames(20);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  ASSERT_TRUE(RunTo(P::Release));
  // The sphere overlaps each of them over several steps, with several pieces each.
  for (int i = 0; i < 80 && attack->IsBusy(); ++i) Frames(1);
  EXPECT_EQ(injuries[dummy].size(), 1u);
  EXPECT_EQ(injuries[second].size(), 1u);
  EXPECT_TRUE(injuries[fighter].empty());
  EXPECT_EQ(attack->Struck().Count(), 0);  // cleared by Finish
}

TEST_F(NerrithWorld, InBattleAFriendInThePathIsPassedByAndTheEnemyStruckEightTimesHarder) {
  Stage(-8, 6);
  VeduvezBody* friendly = Stand(1);
  Listen(*friendly);
  Frames(20);
  test_war::Referee* referee = test_war::Install(*world);
  referee->Answer.Fighting = [](const VeduvezBattleFaction& f) { return f.Team >= 0; };
  referee->Answer.Friendly = [friendly](const VeduvezBattleFaction& f, const VeduvezBody* b) {
    return f.Team == 0 && b == friendly;
  };
  test_war::Enlist(*fighter)->Side = VeduvezBattleFaction{1, 1, 0};
  ASSERT_TRUE(attack->TryAttack(*dummy));
  ASSERT_TRUE(RunTo(P::Release));
  for (int i = 0; i < 80 && attack->IsBusy(); ++i) Frames(1);
  EXPECT_TRUE(injuries[friendly].empty());
  ASSERT_EQ(injuries[dummy].size(), 1u);
  EXPECT_EQ(injuries[dummy][0].amount, 960);  // 120, times 8 by the vitals while the side fights
  test_war::Peace(*world);
}

TEST_F(NerrithWorld, AWallStopsTheSphereBeforeAPersonBehindIt) {
  Stage(-6, 6);
  auto* wall = engine::SceneObject::Create("Wall");
  wall->SetPosition(Vec2(1, 3));
  wall->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 6});
  Frames(1);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  ASSERT_TRUE(RunTo(P::Release));
  for (int i = 0; i < 60 && attack->ProjectileActive(); ++i) Frames(1);
  EXPECT_FALSE(attack->ProjectileActive());
  EXPECT_NEAR(attack->ProjectilePoint().x, 0.8f, 0.6f);  // ended at the wall's near face
  EXPECT_TRUE(injuries[dummy].empty());
}

TEST_F(NerrithWorld, ACrateThatStopsTheSphereTakesItsEnergyTimesEightInBattle) {
  struct Case {
    bool battle;
    float lost;
  };
  for (const Case& c : {Case{false, 240}, Case{true, 1920}}) {
    world->Clear();
    Stage(-8, 4);
    // A crate on a shelf across the sphere's path down to the target.
    auto* shelf = engine::SceneObject::Create("Shelf");
    shelf->SetPosition(Vec2(0, 3.7f));
    shelf->AddComponent<engine::BoxCollider>()->SetSize({2, 0.2f});
    VeduvezBody* crate = world->Spawn(Row("crate"), {0, 4.6f});
    ASSERT_TRUE(crate && crate->Crate());
    const engine::Ref<VeduvezCrate> box(crate->Crate());
    Frames(20);
    test_war::Referee* referee = test_war::Install(*world);
    referee->Answer.Fighting = [&](const VeduvezBattleFaction& f) { return c.battle && f.Team >= 0; };
    if (c.battle) test_war::Enlist(*fighter)->Side = VeduvezBattleFaction{1, 1, 0};
    const float before = box->Remaining();
    ASSERT_TRUE(attack->TryAttack(*dummy));
    ASSERT_TRUE(RunTo(P::Release));
    for (int i = 0; i < 60 && attack->ProjectileActive(); ++i) Frames(1);
    const float lost = before - (box.Get() ? box->Remaining() : 0);
    EXPECT_NEAR(lost, std::min(c.lost, before), 1) << c.battle;
    EXPECT_TRUE(injuries[dummy].empty());
    test_war::Peace(*world);
    engine::Destroy(shelf);
  }
}

TEST_F(NerrithWorld, ATargetBeyondTheRangeIsRefusedWithItsReason) {
  Stage(-12, 12.5f);
  EXPECT_FALSE(attack->TryAttack(*dummy));
  EXPECT_EQ(attack->TargetFailureMessage(), "特殊攻击 · 目标超出射程");
  EXPECT_EQ(attack->BattleRange(), 24);
  world->Clear();
  Stage(-11, 11);
  EXPECT_TRUE(attack->TryAttack(*dummy));
}

TEST_F(NerrithWorld, LosingTheTargetOrMeetingTheCeilingRecoversWithoutAThrow) {
  struct Case {
    const char* what;
    bool ceiling;
  };
  for (const Case& c : {Case{"target killed while charging", false}, Case{"a ceiling over the fighter", true}}) {
    world->Clear();
    Stage(-5, 5);
    engine::SceneObject* roof = nullptr;
    if (c.ceiling) {
      roof = engine::SceneObject::Create("Roof");
      roof->SetPosition(Vec2(-5.5f, 4.6f));
      roof->AddComponent<engine::BoxCollider>()->SetSize({6, 0.4f});
      Frames(1);
    }
    ASSERT_TRUE(attack->TryAttack(*dummy)) << c.what;
    if (!c.ceiling) {
      ASSERT_TRUE(RunTo(P::Charging)) << c.what;
      Frames(10);
      dummy->Person()->Die();
    }
    std::vector<int> log;
    bool thrown = false;
    for (int i = 0; i < 200 && attack->IsBusy(); ++i) {
      Frames(1);
      log.push_back(int(attack->CurrentPhase()));
      thrown = thrown || attack->ProjectileActive();
    }
    EXPECT_FALSE(attack->IsBusy()) << c.what;
    EXPECT_FALSE(thrown) << c.what;
    EXPECT_EQ(Steps(log, int(P::Release)), 0) << c.what;
    EXPECT_GT(Steps(log, int(P::Recovering)), 0) << c.what;
    if (c.ceiling) {
      EXPECT_EQ(Steps(log, int(P::Charging)), 0) << c.what;
      engine::Destroy(roof);
    }
  }
}

TEST_F(NerrithWorld, ATargetStraightAboveStillGetsAForwardThrow) {
  Stage(-5, 5);
  // A second person on a high shelf right over the fighter.
  auto* shelf = engine::SceneObject::Create("High shelf");
  const float x = Piece(*fighter, 1)->RigidBody->Position().x;
  shelf->SetPosition(Vec2(x + 0.05f, 11));
  shelf->AddComponent<engine::BoxCollider>()->SetSize({1.2f, 0.2f});
  VeduvezBody* above = world->Spawn(Row("vonnel_person"), {x + 0.05f, 13.7f});
  Frames(15);
  ASSERT_TRUE(attack->TryAttack(*above));
  EXPECT_TRUE(fighter->Person()->FacingRight());  // not turned for 0.05
  ASSERT_TRUE(RunTo(P::Release));
  // At least 0.2 forward before normalizing: the throw never goes straight up or backwards.
  const Vec2 d = attack->Direction();
  EXPECT_GT(d.x * attack->Facing(), 0.05f);
  EXPECT_NEAR(d.Length(), 1, 1e-4f);
  EXPECT_TRUE(attack->ProjectileActive());
}

TEST_F(NerrithWorld, ASphereThatMeetsNothingFadesAtItsRangeWithoutAnImpact) {
  Stage(-5, 5);
  attack->maxRange = 12;  // the sphere's reach ends about at the target, before any ground
  ASSERT_TRUE(attack->TryAttack(*dummy));
  ASSERT_TRUE(RunTo(P::Release));
  for (int i = 0; i < 60 && attack->ProjectileActive(); ++i) Frames(1);
  EXPECT_FALSE(attack->ProjectileActive());
  EXPECT_NEAR(attack->Travelled(), 12, 1e-3f);
  // The small fade burst: its first pulse is the violet one of size 1.3.
  const VeduvezNerrithVisuals* fx = attack->Visuals();
  bool faded = false;
  for (int i = 0; i < VeduvezNerrithVisuals::PulseLimit; ++i)
    if (const VeduvezNerrithVisuals::Pulse* p = fx->PulseAt(i); p && p->Size == 1.3f) faded = true;
  EXPECT_TRUE(faded);
}

TEST_F(NerrithWorld, OnAMovingDeckTheFighterCrouchesWithItAndTakesOffFromIt) {
  auto* deck = engine::SceneObject::Create("Deck");
  deck->SetPosition(Vec2(-14, 0.25f));
  deck->AddComponent<engine::BoxCollider>()->SetSize({8, 0.5f});
  auto* rb = deck->AddComponent<engine::RigidBody>();
  rb->SetType(engine::BodyType::Kinematic);
  fighter = world->Spawn(Row("quorreth_nerrith"), {-14, 3.1f});
  dummy = Stand(0);
  Frames(50);
  attack = AttackOf<VeduvezNerrithAttack>(*fighter);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  ASSERT_EQ(attack->LaunchSupport(), deck->GetComponent<engine::BoxCollider>());
  rb->SetVelocity({2, 0});
  const float x0 = Piece(*fighter, 1)->RigidBody->Position().x;
  Frames(10);
  ASSERT_EQ(attack->CurrentPhase(), P::Coil);
  // 0.2 s at 2 units per second: the chest rides the deck (its anchor held within 0.3).
  EXPECT_NEAR(Piece(*fighter, 1)->RigidBody->Position().x - x0, 0.4f, 0.2f);
  EXPECT_NEAR(attack->Driver().ChargeChest().x - x0, 0.4f, 0.05f);
  ASSERT_TRUE(RunTo(P::Rising, 0.5f));
  Frames(12);
  EXPECT_GT(Piece(*fighter, 1)->RigidBody->Position().y, 4);  // off the deck and up
}

TEST_F(NerrithWorld, AStunADeathOrAGrabWhileChargingEndsTheAttackAtOnce) {
  struct Case {
    const char* what;
    void (*stop)(VeduvezVonnelPerson&);
  };
  const Case cases[] = {
      {"stun", [](VeduvezVonnelPerson& p) { p.ApplyElectricalStagger(0.5f); }},
      {"death", [](VeduvezVonnelPerson& p) { p.Die(); }},
      {"grab", [](VeduvezVonnelPerson& p) { p.SetGrabbed(true); }},
  };
  for (const Case& c : cases) {
    world->Clear();
    Stage(-5, 5);
    ASSERT_TRUE(attack->TryAttack(*dummy)) << c.what;
    ASSERT_TRUE(RunTo(P::Charging)) << c.what;
    Frames(5);
    ASSERT_TRUE(attack->Visuals()->Charging()) << c.what;
    c.stop(*fighter->Person());
    Frames(1);
    EXPECT_FALSE(attack->IsBusy()) << c.what;
    EXPECT_FALSE(attack->ProjectileActive()) << c.what;
    EXPECT_GT(attack->CooldownRemaining(), 1.9f) << c.what;
    EXPECT_FALSE(attack->Visuals()->Charging()) << c.what;
    EXPECT_TRUE(DummyWorld::AllHidden(attack->Visuals()->Root())) << c.what;
    Frames(30);
    EXPECT_TRUE(injuries[dummy].empty()) << c.what;
  }
}

TEST_F(NerrithWorld, ACancelInFlightLeavesNoSphereForceOrEffect) {
  Stage(-8, 8);
  const bool wasContinuous = Piece(*fighter, 4)->RigidBody->Continuous();
  ASSERT_TRUE(attack->TryAttack(*dummy));
  ASSERT_TRUE(RunTo(P::Release));
  Frames(2);
  ASSERT_TRUE(attack->ProjectileActive());
  ASSERT_TRUE(attack->Visuals()->Flying());
  attack->CancelAttack();
  EXPECT_FALSE(attack->IsBusy());
  EXPECT_FALSE(attack->ProjectileActive());
  EXPECT_FALSE(attack->ControlsPose());
  EXPECT_FALSE(attack->ControlsArm(6));
  EXPECT_NEAR(attack->CooldownRemaining(), 2, 1e-3f);
  EXPECT_TRUE(DummyWorld::AllHidden(attack->Visuals()->Root()));
  for (int i = 0; i < 13; ++i) EXPECT_LE(Piece(*fighter, i)->RigidBody->Velocity().Length(), 4.001f) << i;
  EXPECT_EQ(Piece(*fighter, 4)->RigidBody->Continuous(), wasContinuous);  // the saved mode is back
  // Driven no more: the fighter falls back to the ground, and the sphere never arrives.
  const float y = Piece(*fighter, 1)->RigidBody->Position().y;
  Frames(60);
  EXPECT_LT(Piece(*fighter, 1)->RigidBody->Position().y, y - 0.5f);
  EXPECT_TRUE(injuries[dummy].empty());
  EXPECT_TRUE(DummyWorld::AllHidden(attack->Visuals()->Root()));
}

}  // namespace
}  // namespace attack_test
