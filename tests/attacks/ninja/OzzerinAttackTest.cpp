// The lightning thrust of Ozzerin: its phases against a standing dummy, one
// stab per thrust, a crate broken on the way lets the thrust go on, a crate
// that holds stops it, and a grab or a stun ends it with nothing left behind.
#include <algorithm>
#include <string>
#include <vector>

#include "attacks/AttackFixture.h"
#include "attacks/ninja/VeduvezOzzerinAttack.h"
#include "attacks/ninja/VeduvezSkarveilVisuals.h"
#include "body/VeduvezCharacterVitals.h"
#include "props/VeduvezCrate.h"
#include "support/ContentPacks.h"
#include "support/FakeWar.h"
#include "engine/physics/RigidBody.h"

namespace attack_test {
namespace {

using engine::Vec2;
using Phase = VeduvezOzzerinAttack::Phase;

struct ThrustWorld : AttackWorld {
  VeduvezBody* fighter = nullptr;
  VeduvezBody* dummy = nullptr;
  VeduvezOzzerinAttack* attack = nullptr;
  float clock = 0;
  int stabs = 0;
  void SetUp() override {
    AttackWorld::SetUp();
    testsupport::InstallContentPacks({"ninja_heroes"});
  }
  void Place(float distance) {
    fighter = Stand(-10, "ninja_ozzerin");
    dummy = Stand(-10 + distance);
    ASSERT_TRUE(fighter && dummy);
    Frames(60);
    attack = dynamic_cast<VeduvezOzzerinAttack*>(fighter->SpecialAttack());
    ASSERT_NE(attack, nullptr);
    dummy->Vitals()->PartInjured.Subscribe([this](int, const VeduvezInjurySpec& spec, const VeduvezInjuryOutcome&) {
      if (spec.SpecialAttack) ++stabs;
    });
    ASSERT_TRUE(attack->TryAttack(*dummy));
    clock = 0;
  }
  void RunTo(float time) {
    while (clock + 0.01f < time) {
      Frames(1);
      clock += 0.02f;
    }
  }
};

TEST_F(ThrustWorld, PhasesAgainstAStandingDummy) {
  struct Case {
    float distance;
    std::vector<std::pair<float, Phase>> timeline;
  };
  const Case cases[] = {
      // 0.45 s of charge, 0.35 s of rise, the thrust, 0.35 s of recovery.
      {8, {{0.3f, Phase::Charging}, {0.6f, Phase::Rising}, {0.85f, Phase::Dashing}}},
      // Close by: no rise.
      {3, {{0.3f, Phase::Charging}, {0.48f, Phase::Dashing}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.distance));
    Place(c.distance);
    EXPECT_EQ(attack->CloseAttack(), c.distance < 4);
    for (const auto& [time, phase] : c.timeline) {
      RunTo(time);
      EXPECT_EQ(attack->CurrentPhase(), phase) << "at " << time << " s";
    }
    // The thrust lands, recovers for 0.35 s and cools down.
    float t = clock;
    while (attack->CurrentPhase() == Phase::Dashing && t < 3) RunTo(t += 0.02f);
    EXPECT_EQ(attack->CurrentPhase(), Phase::Recovering);
    RunTo(clock + 0.3f);
    EXPECT_EQ(attack->CurrentPhase(), Phase::Recovering);
    RunTo(clock + 0.1f);
    EXPECT_EQ(attack->CurrentPhase(), Phase::Ready);
    EXPECT_EQ(stabs, 1);
    EXPECT_EQ(attack->ControlStatus(), "冷却 2 秒");
    world->Remove(fighter);
    world->Remove(dummy);
    Frames(2);
    stabs = 0;
  }
}

TEST_F(ThrustWorld, AStunOrGrabMidThrustLeavesNothingBehind) {
  for (bool stun : {true, false}) {
    Place(8);
    RunTo(0.9f);
    ASSERT_EQ(attack->CurrentPhase(), Phase::Dashing);
    if (stun) fighter->Person()->ApplyElectricalStagger(0.5f);
    else fighter->Person()->SetGrabbed(true);
    Frames(1);
    EXPECT_FALSE(attack->IsBusy());
    EXPECT_FALSE(attack->ControlsPose());
    EXPECT_NEAR(attack->CooldownRemaining(), 2, 0.05f);
    EXPECT_FALSE(attack->Visuals()->HandVisible());
    EXPECT_EQ(attack->Visuals()->ActiveSparks(), 0);
    world->Remove(fighter);
    world->Remove(dummy);
    Frames(2);
  }
}

TEST_F(ThrustWorld, ACrateInTheWayStopsTheThrustUnlessItBreaksAndThenItGoesThrough) {
  for (bool battle : {false, true}) {
    SCOPED_TRACE(battle ? "in battle" : "in peace");
    // A crate held in the air across the thrust's path.
    VeduvezBody* crate = world->Spawn(Row("crate"), {-4.5f, 4.4f});
    ASSERT_TRUE(crate && crate->Crate());
    VeduvezPart::RigidBodyOf(*crate)->SetType(engine::BodyType::Kinematic);
    if (battle) {
      test_war::Referee* referee = test_war::Install(*world);
      referee->Answer.Fighting = [](const VeduvezBattleFaction& f) { return f.HasSide(); };
    }
    fighter = Stand(-10, "ninja_ozzerin");
    dummy = Stand(-2);
    Frames(60);
    if (battle) {
      test_war::Enlist(*fighter)->Side = {77, 1, 0};
      test_war::Enlist(*dummy)->Side = {77, 1, 1};
    }
    attack = dynamic_cast<VeduvezOzzerinAttack*>(fighter->SpecialAttack());
    dummy->Vitals()->PartInjured.Subscribe([this](int, const VeduvezInjurySpec& spec, const VeduvezInjuryOutcome&) {
      if (spec.SpecialAttack) ++stabs;
    });
    ASSERT_TRUE(attack->TryAttack(*dummy));
    clock = 0;
    // How far the palm got before the thrust ended.
    float reach = -20;
    while (clock < 1.3f) {
      RunTo(clock + 0.02f);
      if (attack->CurrentPhase() == Phase::Dashing) reach = std::max(reach, attack->TipPosition().x);
    }
    // 180 of the crate's 320 in peace; eight times that in battle breaks it and the palm goes on through
    // the crate and its falling planks.
    EXPECT_EQ(crate->Crate()->Broken(), battle);
    if (!battle) {
      EXPECT_NEAR(crate->Crate()->Remaining(), 140, 1);
    }
    // The crate spans x −5.25 to −3.75.
    if (battle) {
      EXPECT_GT(reach, -3.75f);
    } else {
      EXPECT_LT(reach, -5.0f);
      EXPECT_EQ(stabs, 0);
    }
    RunTo(2.0f);
    EXPECT_FALSE(attack->IsBusy());
    world->Remove(fighter);
    world->Remove(dummy);
    world->Remove(crate);
    test_war::Peace(*world);
    Frames(2);
    stabs = 0;
  }
}

}  // namespace
}  // namespace attack_test
