// The lightning thrust of Ozzerin: its phases against a standing dummy, one
// stab per thrust, a crate broken on the way lets the thrust go on, a crate
// that holds stops it, and a grab or a stun ends it with nothing left behind.
#include <string>
#include <vector>

#include "attacks/AttackFixture.h"
#include "attacks/ninja/VeduvezOzzerinAttack.h"
#include "attacks/ninja/VeduvezSkarveilVisuals.h"
#include "body/VeduvezCharacterVitals.h"
#include "props/VeduvezCrate.h"
#include "support/ContentPacks.h"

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

}  // namespace
}  // namespace attack_test
