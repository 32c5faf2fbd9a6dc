// The dash attack of the orb fighter (Pellan) and the lightning fighter
// (Dunmere): its phases against a standing dummy, one strike per dash, the
// texts of the person panel before, during and after, and the ends that must
// leave nothing behind (a stun, death, the player's grab), and the orb's six
// seconds of flight (the lightning has no such limit).
#include <string>
#include <vector>

#include "attacks/AttackFixture.h"
#include "attacks/VeduvezLightningStrikeVisuals.h"
#include "attacks/ninja/VeduvezDashAttack.h"
#include "attacks/ninja/VeduvezPellucorVisuals.h"
#include "body/VeduvezCharacterVitals.h"
#include "engine/render/SpriteRenderer.h"
#include "support/ContentPacks.h"
#include "support/FakeWar.h"

namespace attack_test {
namespace {

using engine::Vec2;
using Phase = VeduvezDashAttack::Phase;

struct DashWorld : AttackWorld {
  VeduvezBody* fighter = nullptr;
  VeduvezBody* dummy = nullptr;
  VeduvezDashAttack* attack = nullptr;
  float clock = 0;
  int strikes = 0;

  void SetUp() override {
    AttackWorld::SetUp();
    testsupport::InstallContentPacks({"ninja_heroes"});
  }
  /// The fighter at x = −10 and a standing dummy `distance` to its right (left when negative), settled.
  void Place(const char* id, float distance) {
    fighter = Stand(-10, id);
    dummy = Stand(-10 + distance);
    ASSERT_TRUE(fighter && dummy);
    Frames(60);
    attack = dynamic_cast<VeduvezDashAttack*>(fighter->SpecialAttack());
    ASSERT_NE(attack, nullptr) << id;
    dummy->Vitals()->PartInjured.Subscribe([this](int, const VeduvezInjurySpec& spec, const VeduvezInjuryOutcome&) {
      if (spec.SpecialAttack) ++strikes;
    });
  }
  void Start() {
    ASSERT_TRUE(attack->TryAttack(*dummy));
    clock = 0;
  }
  /// Steps until `time` seconds after the start.
  void RunTo(float time) {
    while (clock + 0.01f < time) {
      Frames(1);
      clock += 0.02f;
    }
  }
  float ChestSpeed() const { return Piece(*fighter, 1)->RigidBody->Velocity().Length(); }
};

struct PhaseCase {
  const char* id;
  float distance;
  std::vector<std::pair<float, Phase>> timeline;
  bool groundRun;
};

TEST_F(DashWorld, PhasesRunInOrderAgainstAStandingDummy) {
  const PhaseCase cases[] = {
      // The orb: 0.52 s of charge, 0.42 s of rise, the flight, 0.52 s of recovery.
      {"ninja_pellan", 10, {{0.3f, Phase::Charging}, {0.7f, Phase::Rising}, {1.1f, Phase::Flying}, {1.6f, Phase::Recovering}, {2.0f, Phase::Ready}}, false},
      // Facing away at the start: the fighter turns and the same dash follows, mirrored.
      {"ninja_pellan", -10, {{0.3f, Phase::Charging}, {0.7f, Phase::Rising}, {1.1f, Phase::Flying}, {1.6f, Phase::Recovering}, {2.0f, Phase::Ready}}, false},
      // Close by with nothing in between: no rise.
      {"ninja_pellan", 2.5f, {{0.3f, Phase::Charging}, {0.56f, Phase::Flying}, {0.9f, Phase::Recovering}, {1.2f, Phase::Ready}}, false},
      // The lightning: 0.4 s of charge, 0.3 s of rise, 0.62 s of recovery.
      {"ninja_dunmere", 10, {{0.2f, Phase::Charging}, {0.55f, Phase::Rising}, {0.9f, Phase::Flying}, {1.5f, Phase::Recovering}, {1.9f, Phase::Ready}}, false},
      // Close by on flat ground: it runs at the dummy.
      {"ninja_dunmere", 2.5f, {{0.2f, Phase::Charging}, {0.46f, Phase::Flying}, {0.9f, Phase::Recovering}, {1.3f, Phase::Ready}}, true},
  };
  for (const PhaseCase& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(c.distance));
    Place(c.id, c.distance);
    Start();
    strikes = 0;
    for (const auto& [time, phase] : c.timeline) {
      RunTo(time);
      EXPECT_EQ(attack->CurrentPhase(), phase) << "at " << time << " s";
      if (phase == Phase::Flying) {
        EXPECT_EQ(attack->GroundDash(), c.groundRun);
      }
    }
    // One dash, one strike on the dummy.
    EXPECT_EQ(strikes, 1);
    EXPECT_EQ(attack->ControlStatus(), "冷却 2 秒");
    world->Remove(fighter);
    world->Remove(dummy);
    Frames(2);
  }
}

TEST_F(DashWorld, ThePanelTextsFollowTheAttack) {
  Place("ninja_dunmere", 10);
  EXPECT_EQ(attack->ControlStatus(), "就绪");
  EXPECT_EQ(attack->AvailabilityMessage(), "特殊攻击 · 点击按钮，再选择存活人物目标");
  Start();
  RunTo(0.1f);
  EXPECT_EQ(attack->ControlStatus(), "释放中");
  EXPECT_EQ(attack->AvailabilityMessage(), "特殊攻击 · 蓄雷中");
  EXPECT_FALSE(attack->CanStart());
  RunTo(0.9f);
  EXPECT_EQ(attack->AvailabilityMessage(), "特殊攻击 · 突进中");
  RunTo(1.5f);
  EXPECT_EQ(attack->AvailabilityMessage(), "特殊攻击 · 收招中");
  RunTo(1.9f);
  EXPECT_EQ(attack->AvailabilityMessage(), "特殊攻击 · 冷却 2 秒");
  // 1.2 s left still shows 2; the button is usable again once the cooldown has run out.
  RunTo(2.7f);
  EXPECT_EQ(attack->ControlStatus(), "冷却 2 秒");
  RunTo(3.1f);
  EXPECT_EQ(attack->ControlStatus(), "冷却 1 秒");
  RunTo(3.9f);
  EXPECT_EQ(attack->ControlStatus(), "就绪");
  EXPECT_TRUE(attack->CanStart());
}

TEST_F(DashWorld, TheOrbChargesInTheHandAndIsGoneOnceTheDashEnds) {
  Place("ninja_pellan", 10);
  Start();
  RunTo(0.26f);
  VeduvezPellucorVisuals* orb = attack->OrbVisuals();
  ASSERT_TRUE(orb && orb->Visible());
  const float half = orb->OrbSize();
  RunTo(0.5f);
  EXPECT_GT(orb->OrbSize(), half);
  EXPECT_TRUE(orb->Sphere()->Enabled());
  RunTo(2.0f);
  EXPECT_FALSE(orb->Visible());
  EXPECT_FALSE(orb->Sphere()->Enabled());
}

/// How a running dash is ended from outside.
struct EndCase {
  const char* how;
  bool braked;
};

TEST_F(DashWorld, AStunDeathOrGrabMidFlightLeavesNoForcePoseOrEffect) {
  for (const EndCase& c : {EndCase{"stunned", true}, EndCase{"killed", true}, EndCase{"grabbed", false}}) {
    for (const char* id : {"ninja_pellan", "ninja_dunmere"}) {
      SCOPED_TRACE(std::string(id) + " " + c.how);
      Place(id, 14);
      Start();
      RunTo(1.0f);
      ASSERT_EQ(attack->CurrentPhase(), Phase::Flying);
      ASSERT_GT(ChestSpeed(), 6);
      const std::string how = c.how;
      if (how == "stunned") fighter->Person()->ApplyElectricalStagger(0.5f);
      if (how == "killed")
        fighter->Vitals()->Injure(0, VeduvezInjurySpec(VeduvezInjuryKind::Blunt, 5000, Piece(*fighter, 0)->RigidBody->Position(), {1, 0}, 1));
      if (how == "grabbed") fighter->Person()->SetGrabbed(true);
      if (how != "stunned") Frames(1);
      EXPECT_FALSE(attack->IsBusy());
      EXPECT_FALSE(attack->ControlsPose());
      EXPECT_NEAR(attack->CooldownRemaining(), 2, 0.05f);
      if (c.braked) {
        EXPECT_LE(ChestSpeed(), 4.5f);
      }
      // The hand effect is hidden at once; what was flying out (bursts) may finish.
      if (VeduvezPellucorVisuals* orb = attack->OrbVisuals()) {
        EXPECT_FALSE(orb->Visible());
        EXPECT_FALSE(orb->Sphere()->Enabled());
      }
      if (VeduvezLightningStrikeVisuals* bolt = attack->LightningVisuals()) {
        EXPECT_FALSE(bolt->Visible());
      }
      // The dash drives nothing more: the pose is the person controller's (or nobody's) again.
      const Vec2 v = Piece(*fighter, 1)->RigidBody->Velocity();
      Frames(1);
      EXPECT_LT(Piece(*fighter, 1)->RigidBody->Velocity().y, v.y + 0.05f);
      world->Remove(fighter);
      world->Remove(dummy);
      Frames(2);
    }
  }
}

TEST_F(DashWorld, TheOrbGivesUpSixSecondsAfterItsChargeAndTheLightningFliesOn) {
  struct Case {
    const char* id;
    float charge;
    bool givesUp;
  };
  for (const Case& c : {Case{"ninja_pellan", 0.52f, true}, Case{"ninja_dunmere", 0.4f, false}}) {
    SCOPED_TRACE(c.id);
    Place(c.id, 10);
    Start();
    // The dummy is carried 10 units ahead of the orb, high above the floor, so the dash neither reaches nor
    // passes it and meets nothing on the way: six seconds of flight need the world's side walls taken away.
    for (const char* wall : {"Left boundary", "Right boundary"})
      if (engine::SceneObject* w = world->Owner().Find(wall)) w->SetActive(false);
    auto carry = [&] {
      const Vec2 to(attack->OrbPosition().x + 10, 9);
      const Vec2 by = to - Piece(*dummy, 1)->RigidBody->Position();
      for (const auto& piece : *dummy->Parts())
        if (engine::RigidBody* rb = piece.Get() ? piece->RigidBody.Get() : nullptr) {
          rb->SetPosition(rb->Position() + by);
          rb->SetVelocity({0, 0});
          rb->SetAngularVelocity(0);
        }
    };
    const float limit = c.charge + 6;
    while (clock < limit - 0.1f && attack->IsBusy()) {
      carry();
      RunTo(clock + 0.02f);
    }
    ASSERT_EQ(attack->CurrentPhase(), Phase::Flying) << "at " << clock << " s";
    EXPECT_FALSE(attack->FinalApproach());
    while (clock < limit + 0.2f && attack->IsBusy()) {
      carry();
      RunTo(clock + 0.02f);
    }
    EXPECT_EQ(attack->CurrentPhase(), c.givesUp ? Phase::Recovering : Phase::Flying) << "at " << clock << " s";
    EXPECT_EQ(strikes, 0);
    world->Remove(fighter);
    world->Remove(dummy);
    Frames(2);
  }
}

TEST_F(DashWorld, EveryNinjaWithABuiltAttackGetsItAtAssembly) {
  Place("ninja_pellan", 10);
  EXPECT_NE(dynamic_cast<VeduvezPellanAttack*>(fighter->SpecialAttack()), nullptr);
  EXPECT_FALSE(attack->UsesLightning());
  VeduvezBody* dunmere = Stand(20, "ninja_dunmere");
  ASSERT_TRUE(dunmere);
  auto* lightning = dynamic_cast<VeduvezDunmereAttack*>(dunmere->SpecialAttack());
  ASSERT_NE(lightning, nullptr);
  EXPECT_TRUE(lightning->UsesLightning());
  EXPECT_FLOAT_EQ(lightning->chargeSeconds, 0.4f);
  EXPECT_FLOAT_EQ(lightning->hitDamage, 115);
  EXPECT_TRUE(lightning->BattleCapable());
  EXPECT_EQ(Stand(24)->SpecialAttack(), nullptr);
}

}  // namespace
}  // namespace attack_test

namespace attack_test {
namespace {

TEST_F(DashWorld, InBattleTheLightningStunStaysWithinItsCapWhileTheDamageGrows) {
  Place("ninja_dunmere", 10);
  test_war::Referee* referee = test_war::Install(*world);
  referee->Answer.Fighting = [](const VeduvezBattleFaction& f) { return f.HasSide(); };
  referee->Answer.Friendly = [](const VeduvezBattleFaction& f, const VeduvezBody* b) {
    const VeduvezCombatant* c = b ? b->Combat() : nullptr;
    return c && f.HasSide() && c->Faction() == f;
  };
  test_war::Enlist(*fighter)->Side = {77, 1, 0};
  test_war::Enlist(*dummy)->Side = {77, 1, 1};
  float absorbed = 0;
  dummy->Vitals()->PartInjured.Subscribe([&](int, const VeduvezInjurySpec& spec, const VeduvezInjuryOutcome& outcome) {
    if (spec.SpecialAttack) absorbed = outcome.Absorbed;
  });
  Start();
  while (attack->CurrentPhase() != Phase::Recovering && clock < 3) RunTo(clock + 0.02f);
  ASSERT_EQ(strikes, 1);
  // Eight times the blow of peace reaches the piece (a chest takes 115 × 0.55 in peace).
  EXPECT_GT(absorbed, 115 * 0.55f * 2);
  EXPECT_TRUE(dummy->Person()->IsElectricallyStunned());
  RunTo(clock + 0.82f);
  EXPECT_FALSE(dummy->Person()->IsElectricallyStunned());
}

}  // namespace
}  // namespace attack_test
