// Ombrel's spirit summon: its phases against a standing dummy, one bite and
// three tears per seizure, the range refusal, what the spirit meets on its
// way, and every early end (cancel, the fighter's death, the world's clear)
// leaving no spirit, force or effect behind.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "attacks/AttackFixture.h"
#include "attacks/sorcerer/VeduvezOmbrelAttack.h"
#include "attacks/sorcerer/VeduvezOmbrelVisuals.h"
#include "body/VeduvezCharacterVitals.h"
#include "engine/render/SpriteRenderer.h"
#include "props/VeduvezCrate.h"
#include "support/ContentPacks.h"
#include "support/FakeWar.h"

namespace attack_test {
namespace {

using engine::Vec2;
using Phase = VeduvezOmbrelAttack::Phase;

struct OmbrelWorld : AttackWorld {
  VeduvezBody* fighter = nullptr;
  VeduvezBody* dummy = nullptr;
  VeduvezOmbrelAttack* attack = nullptr;
  float clock = 0;
  std::vector<float> strikes;  // the special-attack amounts the dummy took, in order
  void SetUp() override {
    AttackWorld::SetUp();
    testsupport::InstallContentPacks({"quorreth_velloq"});
  }
  void Place(float distance) {
    fighter = Stand(-10, "quorreth_ombrel");
    dummy = Stand(-10 + distance);
    ASSERT_TRUE(fighter && dummy);
    Frames(60);
    attack = dynamic_cast<VeduvezOmbrelAttack*>(fighter->SpecialAttack());
    ASSERT_NE(attack, nullptr);
    dummy->Vitals()->PartInjured.Subscribe([this](int, const VeduvezInjurySpec& spec, const VeduvezInjuryOutcome&) {
      if (spec.SpecialAttack) strikes.push_back(spec.Amount);
    });
    clock = 0;
  }
  void Start() {
    ASSERT_TRUE(attack->TryAttack(*dummy));
    clock = 0;
  }
  void Step() {
    Frames(1);
    clock += 0.02f;
  }
  /// Steps until the phase shows (or the time runs out); false when it never did.
  bool RunUntil(Phase phase, float limit = 6) {
    while (attack->CurrentPhase() != phase && clock < limit) Step();
    return attack->CurrentPhase() == phase;
  }
  void Clean(std::initializer_list<VeduvezBody*> bodies) {
    for (VeduvezBody* b : bodies)
      if (b) world->Remove(b);
    Frames(2);
    strikes.clear();
  }
  static Vec2 ChestOf(const VeduvezBody& b) { return VeduvezPart::RigidBodyOf(b)->Position(); }
  static Vec2 VelocityOf(const VeduvezBody& b) { return VeduvezPart::RigidBodyOf(b)->Velocity(); }
};

TEST_F(OmbrelWorld, PhasesAgainstAStandingDummy) {
  // Ahead at two distances, and behind the fighter's back (it turns first).
  for (float distance : {8.0f, 13.0f, -7.0f}) {
    SCOPED_TRACE(distance);
    Place(distance);
    Start();
    EXPECT_EQ(attack->Facing(), distance > 0 ? 1 : -1);
    struct Entry {
      Phase phase;
      float at;
      std::string status;
    };
    std::vector<Entry> seen{{attack->CurrentPhase(), 0, attack->Status()}};
    float flungSpeed = 0;
    Vec2 flingDirection;
    std::string settling;
    while (clock < 6 && (attack->IsBusy() || seen.size() < 2)) {
      Step();
      if (attack->CurrentPhase() != seen.back().phase) {
        seen.push_back({attack->CurrentPhase(), clock, attack->Status()});
        if (attack->CurrentPhase() == Phase::Recovering) {
          flingDirection = attack->Direction();
          flungSpeed = Vec2::Dot(VelocityOf(*dummy), flingDirection);
        }
      }
      if (attack->CurrentPhase() == Phase::Recovering) settling = attack->Status();
    }
    const std::vector<Phase> order{Phase::Charging, Phase::Manifest,   Phase::Biting, Phase::Recovering,
                                   Phase::Ready};
    std::vector<Phase> phases;
    for (const Entry& e : seen)
      if (e.phase != Phase::Rising && e.phase != Phase::Casting) phases.push_back(e.phase);
    ASSERT_EQ(phases, order);
    ASSERT_GE(seen.size(), 7u);
    EXPECT_EQ(seen[0].status, "凝聚咒力");
    EXPECT_EQ(seen[1].phase, Phase::Rising);
    EXPECT_EQ(seen[1].status, "腾空跃起");
    EXPECT_NEAR(seen[1].at, 0.82f, 0.03f);
    EXPECT_EQ(seen[2].phase, Phase::Casting);
    EXPECT_EQ(seen[2].status, "咒力解放");
    EXPECT_NEAR(seen[2].at - seen[1].at, 0.52f, 0.03f);
    EXPECT_EQ(seen[3].status, "召唤物扑咬中");
    EXPECT_NEAR(seen[3].at - seen[2].at, 0.58f, 0.03f);
    EXPECT_EQ(seen[4].status, "召唤物撕扯中");
    // The spirit flew from behind the back at 18 units/s, at least 14 units allowed and 2 past the target.
    EXPECT_GE(attack->AttackRange(), 14);
    // A full bite: 0.8 s, the seizing bite and three tears, each once, then the fling along the lunge.
    EXPECT_NEAR(seen[5].at - seen[4].at, 0.8f, 0.03f);
    EXPECT_EQ(strikes, (std::vector<float>{110, 20, 20, 20}));
    EXPECT_GT(flungSpeed, 5) << "the dummy was not flung along the lunge";
    EXPECT_EQ(seen[5].status, "下落中");
    // Landed and settled for 0.5 s, then the cooldown.
    EXPECT_EQ(settling, "落地收招");
    EXPECT_NEAR(attack->CooldownRemaining(), 2, 0.05f);
    EXPECT_FALSE(attack->ControlsArm(5));
    EXPECT_FALSE(attack->Visuals().Grip());
    EXPECT_FALSE(attack->Visuals().Biting());
    Clean({fighter, dummy});
  }
}

TEST_F(OmbrelWorld, ARangeOfFourteenFromChestToChest) {
  struct Case {
    float distance;
    bool starts;
  };
  for (const Case& c : {Case{14.5f, false}, Case{13, true}}) {
    SCOPED_TRACE(c.distance);
    Place(c.distance);
    EXPECT_EQ(attack->BattleRange(), 14);
    EXPECT_EQ(attack->TryAttack(*dummy), c.starts);
    if (!c.starts) {
      EXPECT_EQ(attack->TargetFailureMessage(), "特殊攻击 · 目标超出射程");
      EXPECT_FALSE(attack->IsBusy());
      EXPECT_FALSE(attack->Visuals().Built());
    } else {
      EXPECT_EQ(attack->TargetFailureMessage(), "特殊攻击 · 需站在地面并保持躯干和双臂完整，选择射程内存活的敌方人物");
      ASSERT_TRUE(RunUntil(Phase::Manifest));
      // From the back point past the target by 2 units (more than 14 here).
      const Vec2 back = attack->BackPoint();
      EXPECT_NEAR(attack->AttackRange(), (attack->AimPoint() - back).Length() + 2, 0.3f);
      EXPECT_GT(attack->AttackRange(), 14);
      RunUntil(Phase::Ready);
    }
    Clean({fighter, dummy});
  }
}

TEST_F(OmbrelWorld, ATargetLeftBehindBelowStillGetsAForwardLunge) {
  // The leap carries the fighter past a target standing close in front: the spirit is still hurled forward.
  Place(1.2f);
  Start();
  ASSERT_TRUE(RunUntil(Phase::Manifest));
  ASSERT_LT((attack->AimPoint().x - attack->BackPoint().x) * attack->Facing(), 0.25f);
  const Vec2 d = attack->Direction();
  EXPECT_NEAR(d.Length(), 1, 1e-5f);
  EXPECT_GT(d.x * attack->Facing(), 0);
  EXPECT_LT(d.y, -0.9f);
  RunUntil(Phase::Ready);
}

TEST_F(OmbrelWorld, WhatTheSpiritMeetsFirst) {
  // Something put across the flight 3 units ahead of the mouth as the spirit is cast.
  enum class Meets { Crate, Bystander, DeadBystander, FriendlyBystander, NothingButGround };
  struct Case {
    const char* name;
    Meets meets;
    bool dummyBitten, impact;
  };
  const Case cases[] = {
      {"a crate takes the hit", Meets::Crate, false, true},
      {"a living bystander is seized instead", Meets::Bystander, false, false},
      {"a dead bystander is passed over", Meets::DeadBystander, true, false},
      {"a friend of the fighter is passed over", Meets::FriendlyBystander, true, false},
      {"a dead target leaves only the ground", Meets::NothingButGround, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Place(8);
    VeduvezBody* other = nullptr;
    if (c.meets == Meets::FriendlyBystander) {
      test_war::Install(*world)->Answer.Friendly = [&other](const VeduvezBattleFaction&, const VeduvezBody* b) {
        return b && b == other;
      };
      test_war::Enlist(*fighter)->Side = {77, 1, 0};
    }
    Start();
    ASSERT_TRUE(RunUntil(Phase::Manifest));
    const Vec2 across = attack->MouthPoint() + attack->Direction() * 3.2f;
    if (c.meets == Meets::Crate) {
      other = world->Spawn(Row("crate"), across);
      ASSERT_TRUE(other && other->Crate());
      VeduvezPart::RigidBodyOf(*other)->SetType(engine::BodyType::Kinematic);
    } else if (c.meets == Meets::NothingButGround) {
      dummy->Person()->Die();
    } else {
      other = world->Spawn(Row("vonnel_person"), across - Vec2(0, 0.6f));
      ASSERT_TRUE(other && other->Person());
      if (c.meets == Meets::DeadBystander) other->Person()->Die();
    }
    int otherStrikes = 0;
    if (other && other->Vitals())
      other->Vitals()->PartInjured.Subscribe([&](int, const VeduvezInjurySpec& s, const VeduvezInjuryOutcome&) {
        if (s.SpecialAttack) ++otherStrikes;
      });
    // The end of the flight: a seizure or the burst of an impact.
    while (attack->CurrentPhase() == Phase::Manifest && clock < 4) Step();
    const VeduvezOmbrelVisuals& fx = attack->Visuals();
    const VeduvezOmbrelVisuals::Pulse* last = fx.PulseAt((fx.PulseCursor() + VeduvezOmbrelVisuals::PulseLimit - 1) %
                                                         VeduvezOmbrelVisuals::PulseLimit);
    if (c.impact) {
      EXPECT_EQ(attack->CurrentPhase(), Phase::Recovering);
      ASSERT_NE(last, nullptr);
      EXPECT_FLOAT_EQ(last->Size, 6.2f) << "an impact ends in the large curse burst";
    } else {
      EXPECT_EQ(attack->CurrentPhase(), Phase::Biting);
      EXPECT_EQ(attack->BiteTarget(), c.dummyBitten ? dummy : other);
    }
    RunUntil(Phase::Ready);
    EXPECT_EQ(strikes.size(), c.dummyBitten ? 4u : 0u);
    if (c.meets == Meets::Crate) {
      EXPECT_NEAR(other->Crate()->Remaining(), 320 - 160, 1);
    }
    if (c.meets == Meets::Bystander) {
      EXPECT_EQ(otherStrikes, 4);
    }
    test_war::Peace(*world);
    Clean({fighter, dummy, other});
  }
}

TEST_F(OmbrelWorld, AChargeOnAMovingPlatformRidesAlongWithIt) {
  // A kinematic floor under the fighter sliding right at 1 unit/s; the dummy stands on the ground beyond it.
  engine::SceneObject* platform = engine::SceneObject::Create("Platform");
  platform->SetPosition(Vec2(-10, 0.25f));
  platform->AddComponent<engine::BoxCollider>()->SetSize({6, 0.5f});
  auto* rb = platform->AddComponent<engine::RigidBody>();
  rb->SetType(engine::BodyType::Kinematic);
  Place(8);
  rb->SetVelocity({1, 0});
  Frames(5);
  Start();
  const Vec2 start = ChestOf(*fighter), from = rb->Position();
  while (clock < 0.7f) Step();
  ASSERT_EQ(attack->CurrentPhase(), Phase::Charging);
  EXPECT_TRUE(attack->HasLaunchSupport());
  EXPECT_NEAR(attack->ChargeVelocity().x, 1, 1e-3f);
  // Carried with the platform (drawn back by at most the lean of 0.12 as the charge builds).
  const float carried = ChestOf(*fighter).x - start.x, moved = rb->Position().x - from.x;
  EXPECT_NEAR(moved, 0.7f, 0.03f);
  EXPECT_NEAR(carried, moved - 0.12f, 0.12f);
  rb->SetVelocity({0, 0});
  RunUntil(Phase::Ready);
  engine::Destroy(platform);
}

TEST_F(OmbrelWorld, AVictimLostMidBiteIsLetGoWithoutAFling) {
  enum class Lost { Dies, Removed };
  for (Lost lost : {Lost::Dies, Lost::Removed}) {
    SCOPED_TRACE(lost == Lost::Dies ? "the victim dies" : "the victim is taken away");
    Place(8);
    Start();
    ASSERT_TRUE(RunUntil(Phase::Biting));
    Step();
    ASSERT_EQ(strikes.size(), 1u);  // the seizing bite, before any tear
    const int pulses = attack->Visuals().PulseCursor();
    if (lost == Lost::Dies) dummy->Person()->Die();
    else world->Remove(dummy);
    Step();
    Step();
    EXPECT_EQ(attack->CurrentPhase(), Phase::Recovering);
    EXPECT_FALSE(attack->BiteActive());
    EXPECT_EQ(attack->BiteTarget(), nullptr);
    EXPECT_EQ(strikes.size(), 1u);
    // The small release burst: its last pulse 1.8 across, and no fling.
    const VeduvezOmbrelVisuals& fx = attack->Visuals();
    EXPECT_NE(fx.PulseCursor(), pulses);
    const auto* last = fx.PulseAt((fx.PulseCursor() + VeduvezOmbrelVisuals::PulseLimit - 1) % VeduvezOmbrelVisuals::PulseLimit);
    ASSERT_NE(last, nullptr);
    EXPECT_FLOAT_EQ(last->Size, 1.8f);
    if (lost == Lost::Dies) {
      EXPECT_LT(Vec2::Dot(VelocityOf(*dummy), attack->Direction()), 3);
    }
    RunUntil(Phase::Ready);
    Clean({fighter, lost == Lost::Dies ? dummy : nullptr});
  }
}

TEST_F(OmbrelWorld, WithNoGroundToLandOnItEndsOneAndAHalfSecondsIntoTheFall) {
  Place(8);
  Start();
  ASSERT_TRUE(RunUntil(Phase::Recovering));
  ground->SetActive(false);
  const float fell = clock;
  Step();
  EXPECT_EQ(attack->Status(), "下落中");
  ASSERT_TRUE(RunUntil(Phase::Ready, fell + 3));
  EXPECT_NEAR(clock - fell, 1.5f, 0.03f);
  EXPECT_NEAR(attack->CooldownRemaining(), 2, 0.03f);
  ground->SetActive(true);
}

TEST_F(OmbrelWorld, AnEarlyEndLeavesNoSpiritForceOrEffect) {
  // How the attack is cut short, and in which phase of the spirit.
  enum class End { Cancel, FighterDies, WorldCleared };
  struct Case {
    const char* name;
    End end;
    Phase during;
  };
  const Case cases[] = {
      {"cancelled in flight", End::Cancel, Phase::Manifest},
      {"cancelled mid-bite", End::Cancel, Phase::Biting},
      {"the fighter dies in flight", End::FighterDies, Phase::Manifest},
      {"the fighter dies mid-bite", End::FighterDies, Phase::Biting},
      {"the world is cleared in flight", End::WorldCleared, Phase::Manifest},
      {"the world is cleared mid-bite", End::WorldCleared, Phase::Biting},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Place(8);
    Start();
    ASSERT_TRUE(RunUntil(c.during));
    if (c.during == Phase::Biting) Step();  // the seizing bite has taken; the tears have not
    const size_t before = strikes.size();
    engine::Ref<engine::SceneObject> effects(attack->Visuals().Root());
    engine::Ref<VeduvezOmbrelAttack> still(attack);
    ASSERT_TRUE(effects.Get());
    switch (c.end) {
      case End::Cancel: attack->CancelAttack(); break;
      case End::FighterDies: fighter->Person()->Die(); break;
      case End::WorldCleared: world->Clear(); break;
    }
    for (int i = 0; i < 30; ++i) Step();
    // No further bite, tear or fling reached the dummy (or what is left of it).
    EXPECT_EQ(strikes.size(), before);
    if (c.end == End::WorldCleared) {
      // The spirit's effects went with the fighter.
      EXPECT_EQ(still.Get(), nullptr);
      EXPECT_EQ(effects.Get(), nullptr);
      strikes.clear();
      continue;
    }
    EXPECT_FALSE(attack->IsBusy());
    EXPECT_FALSE(attack->LungeActive());
    EXPECT_FALSE(attack->BiteActive());
    EXPECT_EQ(attack->BiteTarget(), nullptr);
    EXPECT_NEAR(attack->CooldownRemaining(), 2 - 0.6f, 0.05f);
    const VeduvezOmbrelVisuals& fx = attack->Visuals();
    EXPECT_FALSE(fx.Flying() || fx.Biting() || fx.Grip());
    for (const engine::SpriteRenderer* r : {fx.HeadCore(), fx.JawUpper(), fx.GripGlint()})
      EXPECT_FALSE(r && r->Enabled());
    // The seized dummy was let go, not flung: it stands (or slumps) where it was bitten.
    EXPECT_LT(VelocityOf(*dummy).Length(), 3);
    // What was emitted before the end fades out by itself; nothing is left showing.
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_FALSE(fx.AnythingShown());
    Clean({fighter, dummy});
  }
}

}  // namespace
}  // namespace attack_test
