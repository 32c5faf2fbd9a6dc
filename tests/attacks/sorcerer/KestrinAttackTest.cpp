// The leaping homing punch: its phases in order with their texts, the one
// punch per attack, the flight's time limit when the target is dragged away,
// a cancel in mid-flight, the obstacles that stop the fighter, and the
// left-facing drive mirroring the right-facing one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attacks/AttackFixture.h"
#include "attacks/sorcerer/VeduvezKestrinAttack.h"
#include "attacks/sorcerer/VeduvezKestrinVisuals.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjuryOutcome.h"
#include "body/VeduvezInjurySpec.h"
#include "props/VeduvezCrate.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "support/ContentPacks.h"

namespace attack_test {
namespace {

using engine::Vec2;
using Phase = VeduvezKestrinPhase;

/// Counts the injuries a person's vitals take.
struct InjuryCount {
  int count = 0;
  float amount = 0;
  void Watch(VeduvezBody& b) {
    b.Vitals()->PartInjured.Subscribe([this](int, const VeduvezInjurySpec& spec, const VeduvezInjuryOutcome&) {
      if (!spec.SpecialAttack) return;  // knocks against the ground and each other are not the punch
      ++count;
      amount = spec.Amount;
    });
  }
};

struct KestrinAttack : AttackWorld {
  void SetUp() override {
    AttackWorld::SetUp();
    testsupport::InstallContentPacks({"quorreth_velloq"});
  }
  VeduvezBody* Fighter(float x) { return Stand(x, "quorreth_kestrin"); }
  static VeduvezKestrinAttack* AttackOf(VeduvezBody& b) { return dynamic_cast<VeduvezKestrinAttack*>(b.SpecialAttack()); }
  static Vec2 Chest(const VeduvezBody& b) { return Piece(b, 1)->RigidBody->Position(); }
  void AgainstObstacle(bool wall);
};

TEST_F(KestrinAttack, PhasesRunInOrderWithTheirTexts) {
  VeduvezBody* fighter = Fighter(-4);
  VeduvezBody* dummy = Stand(4);
  Frames(60);
  VeduvezKestrinAttack* a = AttackOf(*fighter);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Status(), "落地收招");
  ASSERT_TRUE(a->TryAttack(*dummy));
  struct Seen {
    Phase phase;
    int steps;
    std::string status;
  };
  std::vector<Seen> seen{{a->CurrentPhase(), 0, a->Status()}};
  for (int f = 0; f < 300 && a->IsBusy(); ++f) {
    Frames(1);
    if (a->CurrentPhase() != seen.back().phase) seen.push_back({a->CurrentPhase(), 0, a->Status()});
    ++seen.back().steps;
  }
  struct Expect {
    Phase phase;
    const char* status;
    int minSteps, maxSteps;  // physics steps of 0.02 s spent in the phase
  };
  const std::vector<Expect> expected = {
      {Phase::Charging, "压低重心", 24, 25},  // 0.5 s, the launch within the step that reaches it
      {Phase::Rising, "跃空", 21, 43},        // 0.42 s and 0.6 above the take-off, at most 0.85 s
      {Phase::Flying, "飞行追击", 1, 60},
      {Phase::Striking, "贯击", 6, 23},       // the punch tests from 0.12 s, misses at 0.46 s
      {Phase::FollowThrough, "贯击收势", 12, 13},
      {Phase::Falling, "下落", 1, 75},
      {Phase::Recovering, "落地收招", 30, 31},
      {Phase::Ready, "落地收招", 0, 1}};
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(seen[i].phase, expected[i].phase) << i;
    EXPECT_EQ(seen[i].status, expected[i].status) << i;
    if (i + 1 < expected.size()) {
      EXPECT_GE(seen[i].steps, expected[i].minSteps) << i;
      EXPECT_LE(seen[i].steps, expected[i].maxSteps) << i;
    }
  }
  EXPECT_NEAR(a->CooldownRemaining(), 2, 0.03f);
  EXPECT_FALSE(a->CanStart());
}

TEST_F(KestrinAttack, OnePunchStrikesTheFirstEnemyInItsPathOnce) {
  VeduvezBody* fighter = Fighter(-4);
  VeduvezBody* nearer = Stand(3);
  VeduvezBody* target = Stand(5);
  Frames(60);
  InjuryCount nearHits, targetHits;
  nearHits.Watch(*nearer);
  targetHits.Watch(*target);
  VeduvezKestrinAttack* a = AttackOf(*fighter);
  ASSERT_TRUE(a->TryAttack(*target));
  bool followed = false;
  for (int f = 0; f < 300 && a->IsBusy(); ++f) {
    Frames(1);
    followed = followed || a->CurrentPhase() == Phase::FollowThrough;
  }
  EXPECT_TRUE(followed);
  // The nearer enemy along the path takes the punch; the chosen target, behind it, takes nothing.
  EXPECT_EQ(nearHits.count, 1);
  EXPECT_FLOAT_EQ(nearHits.amount, 86);
  EXPECT_EQ(targetHits.count, 0);
}

/// Runs the attack at a target 12 away with a tall wall or a fixed crate between them.
void KestrinAttack::AgainstObstacle(bool wall) {
  VeduvezBody* fighter = Fighter(-6);
  VeduvezBody* target = Stand(6);
  VeduvezBody* crate = nullptr;
  if (wall) {
    engine::SceneObject* block = engine::SceneObject::Create("Wall");
    block->SetPosition(Vec2(0, 5));
    block->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 10});
  } else {
    crate = world->Spawn(Row("crate"), {3.2f, 5.2f});
    ASSERT_TRUE(crate);
    crate->Owner().GetComponentInChildren<engine::RigidBody>()->SetType(engine::BodyType::Static);
  }
  Frames(60);
  InjuryCount hits;
  hits.Watch(*target);
  VeduvezKestrinAttack* a = AttackOf(*fighter);
  ASSERT_TRUE(a->TryAttack(*target));
  bool followed = false, fell = false;
  for (int f = 0; f < 300 && a->IsBusy(); ++f) {
    Frames(1);
    followed = followed || a->CurrentPhase() == Phase::FollowThrough;
    fell = fell || a->CurrentPhase() == Phase::Falling;
  }
  EXPECT_TRUE(fell);
  EXPECT_FALSE(followed);
  EXPECT_EQ(hits.count, 0);
  EXPECT_LT(Chest(*fighter).x, wall ? 0.0f : 3.2f);
  if (crate) {
    EXPECT_FALSE(crate->Crate()->Broken());
  } else {
    // The obstacle's shock front stands where the body met the wall's face, at x = -0.3.
    const VeduvezKestrinVisuals::Pulse* front = nullptr;
    for (int i = 0; i < VeduvezKestrinVisuals::PulseCount; ++i)
      if (const auto* p = a->Visuals().PulseAtSlot(i); p && p->Flash) front = p;
    ASSERT_TRUE(front);
    EXPECT_NEAR(front->Point.x, -0.3f, 0.02f);
  }
}

TEST_F(KestrinAttack, AWallStopsTheFighter) { AgainstObstacle(true); }
TEST_F(KestrinAttack, ACrateStopsThePunchUnharmed) { AgainstObstacle(false); }

TEST_F(KestrinAttack, ADraggedTargetCannotKeepTheFighterFlying) {
  VeduvezBody* fighter = Fighter(-40);
  VeduvezBody* target = Stand(-32);
  Frames(60);
  VeduvezKestrinAttack* a = AttackOf(*fighter);
  ASSERT_TRUE(a->TryAttack(*target));
  target->SetIsBeingDragged(true);
  float flying = 0;
  bool struck = false;
  for (int f = 0; f < 600 && a->IsBusy(); ++f) {
    // The player drags the target ahead of the fighter, level with its chest, never within reach.
    if (a->CurrentPhase() == Phase::Flying) {
      const Vec2 goal = Chest(*fighter) + Vec2(9, 0);
      const Vec2 shift = goal - Chest(*target);
      for (const auto& ref : *target->Parts())
        if (VeduvezPart* part = ref.Get(); part && part->RigidBody.Get()) {
          part->RigidBody->SetPosition(part->RigidBody->Position() + shift);
          part->RigidBody->SetVelocity({});
        }
    }
    Frames(1);
    if (a->CurrentPhase() == Phase::Flying) flying += 0.02f;
    struck = struck || a->CurrentPhase() == Phase::Striking;
  }
  EXPECT_FALSE(struck);
  EXPECT_FALSE(a->IsBusy());
  // The limit: the straight way to the aim at top speed, plus the stall watch's grace and window.
  EXPECT_GT(a->FlightLimit(), 0.95f);
  EXPECT_LT(a->FlightLimit(), 0.95f + 10 / 38.0f);
  EXPECT_NEAR(flying, a->FlightLimit(), 0.03f);
}

TEST_F(KestrinAttack, ACancelInMidFlightLeavesNothingBehind) {
  VeduvezBody* fighter = Fighter(-20);
  VeduvezBody* target = Stand(0);
  Frames(60);
  std::vector<bool> modes;
  for (const auto& ref : *fighter->Parts()) modes.push_back(ref->RigidBody->Continuous());
  VeduvezKestrinAttack* a = AttackOf(*fighter);
  ASSERT_TRUE(a->TryAttack(*target));
  int f = 0;
  while (a->CurrentPhase() != Phase::Flying && f++ < 100) Frames(1);
  Frames(4);
  ASSERT_EQ(a->CurrentPhase(), Phase::Flying);
  const VeduvezKestrinVisuals& fx = a->Visuals();
  ASSERT_TRUE(fx.Airborne() && fx.FistCore()->Enabled() && fx.Wake(0)->Enabled());
  a->CancelAttack();
  EXPECT_FALSE(a->IsBusy());
  EXPECT_FALSE(a->ControlsPose());
  EXPECT_FALSE(a->ControlsArm(6));
  EXPECT_NEAR(a->CooldownRemaining(), 0.8f, 1e-3f);
  // Braked to 5 units per second; the collision modes back as they were.
  for (size_t i = 0; i < modes.size(); ++i) {
    const engine::RigidBody* rb = Piece(*fighter, static_cast<int>(i))->RigidBody.Get();
    EXPECT_LE(rb->Velocity().Length(), 5.001f) << i;
    EXPECT_EQ(rb->Continuous(), modes[i]) << i;
  }
  // Every effect gone at once, none coming back.
  auto nothingShown = [&] {
    EXPECT_FALSE(fx.Charging() || fx.Airborne() || fx.Striking());
    EXPECT_FALSE(fx.FistCore()->Enabled() || fx.FistHalo()->Enabled() || fx.FistRing()->Enabled());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(fx.Wake(i)->Enabled() || fx.Orbit(i)->Enabled()) << i;
    EXPECT_EQ(fx.ActivePulses() + fx.ActiveBolts() + fx.ActiveEchoes(), 0);
    EXPECT_EQ(fx.Embers()->ParticleCount() + fx.Sparks()->ParticleCount() + fx.SmokeSystem()->ParticleCount(), 0);
  };
  nothingShown();
  // No drive is left on the body: it falls under gravity, unheld.
  const float vy = Piece(*fighter, 1)->RigidBody->Velocity().y;
  Frames(10);
  nothingShown();
  EXPECT_LT(Piece(*fighter, 1)->RigidBody->Velocity().y, vy - 1.2f);
  EXPECT_FALSE(a->IsBusy());
}

TEST_F(KestrinAttack, LosingHoldOfTheBodyInTheAirCancels) {
  struct Case {
    const char* what;
    bool dragged;  // the player drags the fighter: no brake; else a piece is torn off: braked
  };
  for (Case c : {Case{"dragged", true}, Case{"severed", false}}) {
    SCOPED_TRACE(c.what);
    world->Clear();
    Frames(2);
    VeduvezBody* fighter = Fighter(-20);
    VeduvezBody* target = Stand(0);
    Frames(60);
    VeduvezKestrinAttack* a = AttackOf(*fighter);
    ASSERT_TRUE(a->TryAttack(*target));
    for (int f = 0; f < 100 && a->CurrentPhase() != Phase::Flying; ++f) Frames(1);
    Frames(6);
    ASSERT_EQ(a->CurrentPhase(), Phase::Flying);
    ASSERT_GT(Piece(*fighter, 1)->RigidBody->Velocity().Length(), 8);
    if (c.dragged)
      fighter->SetIsBeingDragged(true);
    else
      fighter->Vitals()->Sever(3);
    Frames(1);
    EXPECT_FALSE(a->IsBusy());
    EXPECT_NEAR(a->CooldownRemaining(), 0.8f, 0.03f);
    const float speed = Piece(*fighter, 1)->RigidBody->Velocity().Length();
    if (c.dragged) {
      EXPECT_GT(speed, 7) << "not braked";
    } else {
      EXPECT_LE(speed, 6.2f) << "braked to 5, then one step of gravity";
    }
    EXPECT_FALSE(a->Visuals().FistCore()->Enabled());
    fighter->SetIsBeingDragged(false);
  }
}

TEST_F(KestrinAttack, TheLeftFacingDriveMirrorsTheRightFacingOne) {
  VeduvezBody* right = Fighter(-30);
  VeduvezBody* rightTarget = Stand(-22);
  VeduvezBody* left = Fighter(30);
  VeduvezBody* leftTarget = Stand(22);
  Frames(60);
  VeduvezKestrinAttack* ra = AttackOf(*right);
  VeduvezKestrinAttack* la = AttackOf(*left);
  ASSERT_TRUE(ra->TryAttack(*rightTarget));
  ASSERT_TRUE(la->TryAttack(*leftTarget));  // turns to face left
  EXPECT_EQ(la->Facing(), -1);
  const Vec2 rc0 = Chest(*right), lc0 = Chest(*left);
  struct Check {
    int frames;
    Phase phase;
  };
  for (Check c : {Check{15, Phase::Charging}, Check{15, Phase::Rising}}) {
    Frames(c.frames);
    ASSERT_EQ(ra->CurrentPhase(), c.phase);
    ASSERT_EQ(la->CurrentPhase(), c.phase);
    const Vec2 rc = Chest(*right), lc = Chest(*left);
    EXPECT_NEAR((rc - rc0).x, -(lc - lc0).x, 0.05f);
    EXPECT_NEAR(rc.y, lc.y, 0.05f);
    for (int i = 0; i < 13; ++i) {
      EXPECT_NEAR(ra->DesiredAngle(i), la->DesiredAngle(i), 0.5f) << i;
      EXPECT_NEAR(VeduvezPoseDriver::Delta(-ra->Driver().PoseAngle(i), la->Driver().PoseAngle(i)), 0, 1) << i;
      const Vec2 r = Piece(*right, i)->RigidBody->Position() - rc, l = Piece(*left, i)->RigidBody->Position() - lc;
      EXPECT_NEAR(r.x, -l.x, 0.05f) << i;
      EXPECT_NEAR(r.y, l.y, 0.05f) << i;
    }
  }
}

TEST_F(KestrinAttack, PoseTablesAreClampedToTheJoints) {
  // A fixed joint takes 0 and every other joint stays within its limits, whatever the tables say.
  VeduvezBody* fighter = Fighter(-4);
  VeduvezBody* dummy = Stand(4);
  Frames(60);
  VeduvezKestrinAttack* a = AttackOf(*fighter);
  ASSERT_TRUE(a->TryAttack(*dummy));
  const auto& layout = *VeduvezObjectCatalog::CharacterLayout(fighter->DefinitionIndex);
  for (int f = 0; f < 300 && a->IsBusy(); ++f) {
    Frames(1);
    for (int i = 0; i < 13; ++i) {
      const auto& piece = layout.Pieces[static_cast<size_t>(i)];
      if (piece.Parent < 0) continue;
      const float m = a->Driver().MotionAngle(i);
      if (piece.Fixed) {
        EXPECT_EQ(m, 0) << i;
      } else {
        EXPECT_GE(m, piece.Min - 1e-3f) << i;
        EXPECT_LE(m, piece.Max + 1e-3f) << i;
      }
    }
  }
}

}  // namespace
}  // namespace attack_test
