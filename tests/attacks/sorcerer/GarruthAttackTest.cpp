// The flying slash volley: its phases near and far (straight from the jump, or
// flown to the hovering point), the three cuts striking the dummy once each,
// a cancel in the volley leaving nothing behind, the refusals, collision
// damage only while landing, and the chest's lean in flight. (Its mirrored
// drive is a row of the shared mirror table.)
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "attacks/AttackFixture.h"
#include "attacks/sorcerer/VeduvezGarruthAttack.h"
#include "attacks/sorcerer/VeduvezGarruthVisuals.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjurySpec.h"
#include "engine/physics/RigidBody.h"

namespace attack_test {
namespace {

using engine::Vec2;
using P = VeduvezGarruthPhase;

struct GarruthWorld : DummyWorld {
  VeduvezGarruthAttack* attack = nullptr;

  void Place(float x, float dummyX) {
    DummyWorld::Place("quorreth_garruth", x, dummyX);
    attack = AttackOf<VeduvezGarruthAttack>(*fighter);
    ASSERT_NE(attack, nullptr);
  }
  /// The special-attack cut amounts a body took, in order.
  std::vector<float> Cuts(const VeduvezBody* body) {
    std::vector<float> amounts;
    for (const Injury& i : injuries[body])
      if (i.kind == VeduvezInjuryKind::Cut) amounts.push_back(i.amount);
    return amounts;
  }
  static std::vector<int> Phases(std::initializer_list<P> phases) {
    std::vector<int> out;
    for (P p : phases) out.push_back(int(p));
    return out;
  }
};

TEST_F(GarruthWorld, PhasesNearAndFar) {
  struct Case {
    float x, dummyX;
    std::vector<int> order;
    bool hovered;
  };
  // Near: the volley straight from the jump arc. Far: flown to 5.5 short and 3.5 above, hovering there.
  for (const Case& c :
       {Case{-44, 4, Phases({P::Charging, P::Rising, P::Volley, P::Falling, P::Landing, P::Ready}), false},
        Case{-8, 14, Phases({P::Charging, P::Rising, P::Flying, P::Volley, P::Falling, P::Landing, P::Ready}), true}}) {
    SCOPED_TRACE(c.dummyX);
    Place(c.x, c.x + c.dummyX);
    EXPECT_EQ(attack->Status(), "落地收招");
    ASSERT_TRUE(attack->TryAttack(*dummy));
    EXPECT_EQ(attack->Status(), "蓄势中");
    std::vector<int> log;
    bool hovered = false;
    float closest = 1e9f;
    for (int i = 0; i < 300 && attack->IsBusy(); ++i) {
      Frames(1);
      log.push_back(int(attack->CurrentPhase()));
      if (attack->CurrentPhase() == P::Volley && attack->FlightVolley()) {
        hovered = true;
        const Vec2 hover = VeduvezPart::RigidBodyOf(*dummy)->Position() + Vec2(-5.5f, 3.5f);
        closest = std::min(closest, (VeduvezPart::RigidBodyOf(*fighter)->Position() - hover).Length());
      }
      EXPECT_EQ(attack->SuppressesCollisionDamage(), attack->CurrentPhase() == P::Landing);
    }
    ASSERT_FALSE(attack->IsBusy());
    EXPECT_EQ(Order(log), c.order);
    EXPECT_NEAR(Steps(log, int(P::Charging)), 23, 1);  // takes off in the step reaching 0.48 s
    EXPECT_GE(Steps(log, int(P::Landing)), 23);        // at least 0.46 s
    EXPECT_EQ(hovered, c.hovered);
    if (c.hovered) {
      EXPECT_LT(closest, 1.2f);
    }
    EXPECT_EQ(attack->Released(), 3);
    // Each cut struck the dummy once: 22, 26 and the final 42.
    EXPECT_EQ(Cuts(dummy), (std::vector<float>{22, 26, 42}));
    EXPECT_NEAR(attack->CooldownRemaining(), 2, 0.05f);
    EXPECT_EQ(attack->Status(), "落地收招");
  }
}

TEST_F(GarruthWorld, ACancelInTheVolleyLeavesNoCutForceOrEffect) {
  Place(-4, 10);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  for (int i = 0; i < 400 && !(attack->CurrentPhase() == P::Volley && attack->Released() >= 1); ++i) Frames(1);
  ASSERT_EQ(attack->CurrentPhase(), P::Volley);
  Frames(1);
  ASSERT_TRUE(attack->Cuts().AnyActive());
  attack->CancelAttack();
  EXPECT_FALSE(attack->IsBusy() || attack->ControlsPose() || attack->Cuts().AnyActive());
  EXPECT_NEAR(attack->CooldownRemaining(), 2, 0.03f);
  const VeduvezGarruthVisuals& fx = attack->Visuals();
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(fx.Blade(i).Visible());
  EXPECT_EQ(fx.ActiveParticles() + fx.ActiveMarks() + fx.ActiveSwings() + fx.ActiveEchoes(), 0);
  // Nothing holds the fighter up any more: it falls as a ragdoll and no cut reaches the dummy afterwards.
  const engine::RigidBody* chest = VeduvezPart::RigidBodyOf(*fighter);
  const float before = chest->Velocity().y;
  const size_t struck = Cuts(dummy).size();
  Frames(10);
  EXPECT_LT(chest->Velocity().y, before - 1.5f);
  Frames(60);
  EXPECT_EQ(Cuts(dummy).size(), struck);
  EXPECT_FALSE(fx.Blade(0).Visible() || fx.Focus(0).Visible());
}

TEST_F(GarruthWorld, ATargetThatGetsBehindTheVolleyEndsItInAFall) {
  Place(-4, 10);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  for (int i = 0; i < 400 && !(attack->CurrentPhase() == P::Volley && attack->Released() >= 1); ++i) Frames(1);
  ASSERT_EQ(attack->CurrentPhase(), P::Volley);
  // The dummy carried 12 units back, behind the hovering fighter.
  for (const auto& ref : *dummy->Parts()) {
    engine::RigidBody* rb = ref.Get()->RigidBody.Get();
    rb->SetPosition(rb->Position() - Vec2(12, 0));
  }
  Frames(1);
  EXPECT_EQ(attack->CurrentPhase(), P::Falling);
  EXPECT_EQ(attack->Target(), nullptr);
  EXPECT_EQ(attack->Released(), 1);  // no further cut
  for (int i = 0; i < 200 && attack->IsBusy(); ++i) Frames(1);
  EXPECT_FALSE(attack->IsBusy());
  EXPECT_EQ(attack->Released(), 1);
}

TEST_F(GarruthWorld, RefusalsLeaveTheAttackIdle) {
  Place(-4, 2);
  // Its own person, or one missing a piece: refused with the fixed text.
  EXPECT_FALSE(attack->TryAttack(*fighter));
  fighter->Vitals()->Sever(12);
  Frames(2);
  EXPECT_FALSE(attack->BattleCapable());
  EXPECT_FALSE(attack->CanStart());
  EXPECT_FALSE(attack->TryAttack(*dummy));
  EXPECT_FALSE(attack->IsBusy());
  EXPECT_EQ(attack->TargetFailureMessage(), "特殊攻击 · 需站稳并保持头部、躯干和四肢完整，选择存活的敌方人物");
  EXPECT_TRUE(std::isinf(attack->BattleRange()));
}

TEST(GarruthPose, TheChestLeansIntoTheFlight) {
  struct Case {
    float vy, lean;
  };
  for (const Case& c : {Case{0, -38}, Case{20, -14}, Case{-20, -55}, Case{50, 10}})
    EXPECT_FLOAT_EQ(VeduvezGarruthAttack::FlightLean(c.vy), c.lean) << c.vy;
}

}  // namespace
}  // namespace attack_test
