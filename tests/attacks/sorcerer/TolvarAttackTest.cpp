// The summoner's attack on the game's own wiring: its phases in time, the
// start's refusals, the two beasts' hunt (thunder with its splash, the bite),
// each body struck once per strike (people and obstacles alike), walls, and
// what a cancel, a death or the world's clear mid-hunt leaves behind: nothing.
#include "attacks/sorcerer/VeduvezTolvarAttack.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "attacks/AttackFixture.h"
#include "attacks/sorcerer/VeduvezTolvarVisuals.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjuryOutcome.h"
#include "body/VeduvezInjurySpec.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "props/VeduvezCrate.h"
#include "support/ContentPacks.h"

namespace attack_test {
namespace {

using engine::Vec2;
using P = VeduvezTolvarAttack::Phase;

struct TolvarWorld : DummyWorld {
  VeduvezTolvarAttack* attack = nullptr;

  void Place(float x, float dummyX) {
    DummyWorld::Place("quorreth_tolvar", x, dummyX);
    attack = AttackOf<VeduvezTolvarAttack>(*fighter);
    ASSERT_TRUE(attack);
  }
  std::vector<int> RunOut(float seconds) { return DummyWorld::RunOut(*attack, seconds); }
  static int Steps(const std::vector<int>& log, P phase) { return DummyWorld::Steps(log, int(phase)); }
  /// Steps until the attack reaches a phase (false when it never does).
  bool RunTo(P phase, float seconds = 3) {
    for (int i = 0; i < int(seconds / 0.02f); ++i) {
      if (attack->CurrentPhase() == phase) return true;
      Frames(1);
    }
    return attack->CurrentPhase() == phase;
  }
};

TEST_F(TolvarWorld, CoilsRisesSealsSendsBothBeastsAndRecoversInItsTimes) {
  Place(-5, 4);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  EXPECT_EQ(attack->Status(), "沉影蓄势");
  EXPECT_TRUE(attack->SuppressesCollisionDamage());
  std::map<int, std::string> statuses;
  std::vector<int> log;
  bool birdSeen = false, houndSeen = false, fellUnsuppressed = false, landPoseSeen = false;
  const auto& land = VeduvezTolvarAttack::PoseTables()[6];
  for (int i = 0; i < 250 && attack->IsBusy(); ++i) {
    const P before = attack->CurrentPhase();
    Frames(1);
    log.push_back(int(attack->CurrentPhase()));
    if (before == P::Release && attack->CurrentPhase() == P::Release && attack->Age() < 0.03f) {
      // The forearms set off 0.035 s after the rest of the body.
      for (int k : {4, 6}) EXPECT_FLOAT_EQ(attack->SampleJoint(k), attack->Driver().PhaseStartAngle(k)) << k;
      EXPECT_NE(attack->SampleJoint(3), attack->Driver().PhaseStartAngle(3));
    }
    if (attack->CurrentPhase() == P::Recovering && attack->Landed() && attack->LandingAge() >= 0.12f &&
        attack->LandingAge() <= 0.17f) {
      // Between 0.12 and 0.17 s after touch-down the landing pose is held, then the joints relax.
      landPoseSeen = true;
      for (int k = 0; k < 13; ++k) EXPECT_NEAR(attack->SampleJoint(k), land[size_t(k)], 1e-3f) << k;
    }
    if (attack->IsBusy()) statuses.emplace(int(attack->CurrentPhase()), attack->Status());
    birdSeen |= attack->Bird().Active;
    houndSeen |= attack->Hound().Active;
    if (attack->CurrentPhase() == P::Recovering && !attack->Landed()) fellUnsuppressed |= !attack->SuppressesCollisionDamage();
    for (int k = 0; k < 13; ++k) EXPECT_EQ(attack->ControlsArm(k), attack->IsBusy() && k >= 3 && k <= 6);
  }
  ASSERT_FALSE(attack->IsBusy());
  EXPECT_EQ(Order(log), (std::vector<int>{int(P::Coil), int(P::Rising), int(P::Seal), int(P::Release), int(P::Hunt),
                                          int(P::Recovering), int(P::Ready)}));
  struct Timing {
    P phase;
    int steps;
    const char* status;
  };
  // Each phase ends on the step whose age reaches its length (Coil counts the start's step too).
  for (Timing t : {Timing{P::Coil, 14, "沉影蓄势"}, Timing{P::Rising, 23, "蹬地跃空"}, Timing{P::Seal, 20, "空中结印"},
                   Timing{P::Release, 24, "召唤物雷击中"}}) {
    EXPECT_NEAR(Steps(log, t.phase), t.steps, 1) << int(t.phase);
    EXPECT_EQ(statuses[int(t.phase)], t.status) << int(t.phase);
  }
  EXPECT_LE(Steps(log, P::Hunt), 29);  // 0.58 s at most, less once the feet find ground
  EXPECT_TRUE(birdSeen && houndSeen);
  EXPECT_TRUE(landPoseSeen);
  EXPECT_FALSE(attack->LeftGround());  // cleared by the end
  EXPECT_TRUE(fellUnsuppressed);
  EXPECT_NEAR(attack->CooldownRemaining(), 2, 0.02f);
  // The winged beast's thunder and the hound's bite each struck the dummy once.
  const auto& hits = injuries[dummy];
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].kind, VeduvezInjuryKind::Blast);
  EXPECT_EQ(hits[0].amount, 68);
  EXPECT_EQ(hits[1].kind, VeduvezInjuryKind::Cut);
  EXPECT_EQ(hits[1].amount, 48);
}

TEST_F(TolvarWorld, StartRefusesWhatItCannotReach) {
  struct Case {
    const char* what;
    float dummyX;
    bool started;
    const char* message;
  };
  const char* fixed = "特殊攻击 · 需站稳并保持身体完整，选择射程内存活的敌方人物";
  for (Case c : {Case{"within range", 16.8f, true, fixed}, Case{"beyond range", 17.4f, false, "特殊攻击 · 目标超出射程"}}) {
    Place(-8, -8 + c.dummyX);
    EXPECT_EQ(attack->BattleRange(), 17);
    EXPECT_EQ(attack->TryAttack(*dummy), c.started) << c.what;
    EXPECT_EQ(attack->TargetFailureMessage(), c.message) << c.what;
    attack->CancelAttack();
    world->Remove(fighter);
    world->Remove(dummy);
    Frames(1);
  }
  // In the air: no ground to coil on.
  Place(-3, 3);
  for (const auto& part : *fighter->Parts()) part->RigidBody->SetPosition(part->RigidBody->Position() + Vec2(0, 6));
  Frames(1);
  EXPECT_FALSE(attack->CanStart());
  EXPECT_FALSE(attack->TryAttack(*dummy));
  Frames(90);
  // A severed foot: every piece is needed.
  ASSERT_TRUE(attack->CanStart());
  Piece(*fighter, 12)->Collider->SetEnabled(false);
  EXPECT_FALSE(attack->CanStart());
  EXPECT_FALSE(attack->BattleCapable());
}

TEST_F(TolvarWorld, ThunderStrikesEachPersonOnceAndItsSplashFallsOffWithDistance) {
  Place(-12, 0);
  VeduvezBody* near = Stand(1.2f);
  VeduvezBody* far = Stand(4);
  Listen(*near);
  Listen(*far);
  Frames(30);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  const Vec2 chest = VeduvezPart::RigidBodyOf(*dummy)->Position();
  attack->ClearStruck();
  attack->ThunderImpact(Piece(*dummy, 1)->Collider.Get(), chest, chest + Vec2(-0.3f, 0), {1, 0});
  ASSERT_EQ(injuries[dummy].size(), 1u);  // the direct strike, no splash on top of it
  EXPECT_EQ(injuries[dummy][0].amount, 68);
  ASSERT_EQ(injuries[near].size(), 1u);  // many of its pieces lie in the circle: struck once
  EXPECT_GE(injuries[near][0].amount, 0.3f * 68 - 1e-3f);
  EXPECT_LE(injuries[near][0].amount, 0.65f * 68 + 1e-3f);
  EXPECT_TRUE(injuries[far].empty());  // beyond 1.8
  // A second contact is a second strike.
  attack->ClearStruck();
  attack->ThunderImpact(Piece(*dummy, 1)->Collider.Get(), chest, chest + Vec2(-0.3f, 0), {1, 0});
  EXPECT_EQ(injuries[dummy].size(), 2u);
  EXPECT_EQ(injuries[near].size(), 2u);
}

TEST_F(TolvarWorld, AnObstacleIsStruckOncePerContactWhateverItsColliders) {
  // Mended: an obstacle struck through one of its colliders is remembered like a person.
  Place(-12, -6);
  VeduvezBody* crate = world->Spawn(Row("crate"), {2, 0.8f});
  ASSERT_TRUE(crate && crate->Crate());
  Frames(20);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  const float before = crate->Crate()->Remaining();
  engine::Collider* c = crate->Primary()->Collider.Get();
  const Vec2 p = VeduvezPart::RigidBodyOf(*crate)->Position();
  attack->ClearStruck();
  attack->Strike(c, p, {1, 0}, 68, true);
  attack->Strike(c, p, {1, 0}, 68, true);  // the same contact again: nothing
  EXPECT_NEAR(before - crate->Crate()->Remaining(), 130, 0.01f);
  attack->ClearStruck();
  attack->Strike(c, p, {1, 0}, 48, false);  // a bite's share of the obstacle damage
  EXPECT_NEAR(before - crate->Crate()->Remaining(), 130 + 130 * 48 / 68.0f, 0.01f);
}

TEST_F(TolvarWorld, AWallBetweenTakesTheWingedBeastAndShieldsTheTargetFromItsSplash) {
  Place(-5, 4);
  engine::SceneObject* wall = engine::SceneObject::Create("Wall");
  wall->SetPosition(Vec2(1.5f, 4));
  wall->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 8});
  Frames(5);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  ASSERT_TRUE(RunTo(P::Release));
  ASSERT_TRUE(attack->Bird().Active);
  for (int i = 0; i < 40 && attack->Bird().Active; ++i) Frames(1);
  EXPECT_FALSE(attack->Bird().Active);
  EXPECT_LT(attack->Bird().Point.x, 1.5f);  // stopped at the wall
  for (int i = 0; i < 200 && attack->IsBusy(); ++i) Frames(1);
  for (const Injury& i : injuries[dummy]) EXPECT_NE(i.kind, VeduvezInjuryKind::Blast);
}

TEST_F(TolvarWorld, ATargetFarAboveGetsNoHound) {
  Place(-5, 3);
  // The dummy held high on a platform: more than 1.15 fighter heights above the hound's start.
  engine::SceneObject* shelf = engine::SceneObject::Create("Shelf");
  shelf->SetPosition(Vec2(3, 8));
  shelf->AddComponent<engine::BoxCollider>()->SetSize({3, 0.4f});
  for (const auto& part : *dummy->Parts()) part->RigidBody->SetPosition(part->RigidBody->Position() + Vec2(0, 8.3f));
  Frames(40);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  bool hound = false;
  for (int i = 0; i < 250 && attack->IsBusy(); ++i) {
    Frames(1);
    hound |= attack->Hound().Active;
  }
  EXPECT_FALSE(hound);
  EXPECT_FALSE(attack->IsBusy());
}

TEST_F(TolvarWorld, ALostSupportOrACeilingEndsTheAttackBeforeAnythingIsSummoned) {
  enum class Block { SupportGone, Ceiling };
  struct Case {
    Block block;
    const char* what;
    P recoveredFrom;
  };
  for (Case c : {Case{Block::SupportGone, "support gone in the coil", P::Coil},
                 Case{Block::Ceiling, "a ceiling over the rise", P::Rising}}) {
    SCOPED_TRACE(c.what);
    // The fighter stands on a block of its own, so the block can go.
    engine::SceneObject* block = engine::SceneObject::Create("Block");
    block->SetPosition(Vec2(-5, 0.25f));
    auto* box = block->AddComponent<engine::BoxCollider>();
    box->SetSize({3, 0.5f});
    engine::SceneObject* ceiling = nullptr;
    fighter = Stand(-5, "quorreth_tolvar");
    dummy = Stand(3);
    attack = dynamic_cast<VeduvezTolvarAttack*>(fighter->SpecialAttack());
    Listen(*dummy);
    if (c.block == Block::Ceiling) {
      ceiling = engine::SceneObject::Create("Ceiling");
      ceiling->SetPosition(Vec2(-5, 6.2f));
      ceiling->AddComponent<engine::BoxCollider>()->SetSize({6, 0.4f});
    }
    Frames(40);
    ASSERT_TRUE(attack->TryAttack(*dummy));
    std::vector<int> log;
    for (int i = 0; i < 3; ++i) {
      Frames(1);
      log.push_back(int(attack->CurrentPhase()));
    }
    if (c.block == Block::SupportGone) box->SetEnabled(false);
    for (int p : RunOut(4)) log.push_back(p);
    EXPECT_FALSE(attack->IsBusy());
    const std::vector<int> order = Order(log);
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[order.size() - 2], int(P::Recovering));
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[order.size() - 3], int(c.recoveredFrom));
    EXPECT_EQ(Steps(log, P::Seal) + Steps(log, P::Release) + Steps(log, P::Hunt), 0);
    EXPECT_TRUE(injuries[dummy].empty());
    world->Remove(fighter);
    world->Remove(dummy);
    engine::Destroy(block);
    if (ceiling) engine::Destroy(ceiling);
    Frames(1);
  }
}

TEST_F(TolvarWorld, OnAMovingSupportTheCoilRidesAlong) {
  engine::SceneObject* cart = engine::SceneObject::Create("Cart");
  cart->SetPosition(Vec2(-6, 0.25f));
  cart->AddComponent<engine::BoxCollider>()->SetSize({6, 0.5f});
  auto* rb = cart->AddComponent<engine::RigidBody>();
  rb->SetType(engine::BodyType::Kinematic);
  fighter = Stand(-6, "quorreth_tolvar");
  dummy = Stand(4);
  attack = dynamic_cast<VeduvezTolvarAttack*>(fighter->SpecialAttack());
  Frames(40);
  rb->SetVelocity({1.5f, 0});
  Frames(20);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  const float startX = fighter->Primary()->RigidBody->Position().x - rb->Position().x;
  const float launchX = attack->LaunchPoint().x - rb->Position().x;
  for (int i = 0; i < 12 && attack->CurrentPhase() == P::Coil; ++i) {
    Frames(1);
    if (attack->CurrentPhase() != P::Coil) break;
    // The chest keeps its place over the cart, at most 0.3 from where it began.
    EXPECT_NEAR(fighter->Primary()->RigidBody->Position().x - rb->Position().x, startX, 0.35f) << i;
  }
  // The launch point rode along too (to within the step since the coil ended).
  EXPECT_NEAR(attack->LaunchPoint().x - rb->Position().x, launchX, 0.05f);
  EXPECT_GT(rb->Position().x, -6 + 1.5f * 0.6f);
}

TEST_F(TolvarWorld, GroundMetWhileReleasingEndsTheSummonsButTheWingedBeastHuntsOn) {
  Place(-8, 8.3f);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  ASSERT_TRUE(RunTo(P::Release));
  Frames(3);
  ASSERT_TRUE(attack->Bird().Active);
  // A ledge appears right under the hovering feet.
  float lowest = 1e9f;
  for (const auto& part : *fighter->Parts()) lowest = std::min(lowest, part->Collider->Bounds().yMin());
  engine::SceneObject* ledge = engine::SceneObject::Create("Ledge");
  ledge->SetPosition(Vec2(fighter->Primary()->RigidBody->Position().x, lowest - 0.2f));
  ledge->AddComponent<engine::BoxCollider>()->SetSize({3, 0.36f});
  Frames(2);
  EXPECT_EQ(attack->CurrentPhase(), P::Recovering);
  EXPECT_TRUE(attack->Bird().Active);
  bool hound = false;
  for (int i = 0; i < 200 && attack->IsBusy(); ++i) {
    Frames(1);
    hound |= attack->Hound().Active;
  }
  EXPECT_FALSE(hound);
  EXPECT_FALSE(attack->IsBusy());
  ASSERT_EQ(injuries[dummy].size(), 1u);  // the thunder alone
  EXPECT_EQ(injuries[dummy][0].kind, VeduvezInjuryKind::Blast);
}

TEST_F(TolvarWorld, AFighterThatNeverLandsFinishesTwoSecondsIntoItsRecovery) {
  Place(-5, 4);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  ASSERT_TRUE(RunTo(P::Seal));
  ground->GetComponent<engine::BoxCollider>()->SetEnabled(false);  // nothing to land on any more
  ASSERT_TRUE(RunTo(P::Recovering));
  int steps = 0;
  while (attack->IsBusy() && steps < 200) {
    EXPECT_FALSE(attack->Landed());
    Frames(1);
    ++steps;
  }
  EXPECT_FALSE(attack->IsBusy());
  EXPECT_NEAR(steps, 100, 1);  // 2 s of 0.02 s steps, the beasts long gone
}

enum class Stop { Cancel, Pause, Death, Clear };

TEST_F(TolvarWorld, NothingSummonedOutlivesACancelADeathOrTheWorldsClear) {
  struct Case {
    Stop stop;
    const char* what;
  };
  for (Case c : {Case{Stop::Cancel, "cancel"}, Case{Stop::Pause, "pause"}, Case{Stop::Death, "death"},
                 Case{Stop::Clear, "clear"}}) {
    SCOPED_TRACE(c.what);
    Place(-8, 8.3f);  // far enough that the winged beast still flies when the hound leaves
    ASSERT_TRUE(attack->TryAttack(*dummy));
    // Into the hunt: the winged beast in flight and the hound just launched.
    ASSERT_TRUE(RunTo(P::Hunt));
    ASSERT_TRUE(attack->Bird().Active && attack->Hound().Active);
    Frames(1);
    const engine::Ref<engine::SceneObject> root(attack->Visuals()->Root());
    ASSERT_TRUE(root.Get());
    const Vec2 chestBefore = fighter->Primary()->RigidBody->Velocity();
    switch (c.stop) {
      case Stop::Cancel: attack->CancelAttack(); break;
      case Stop::Pause: attack->OnApplicationPause(true); break;
      case Stop::Death: fighter->Person()->Die(); break;
      case Stop::Clear: world->Clear(); break;
    }
    Frames(1);
    if (c.stop == Stop::Clear) {
      Frames(1);
      EXPECT_FALSE(root.Get());  // the effects went with the fighter
      continue;
    }
    EXPECT_FALSE(attack->IsBusy());
    EXPECT_FALSE(attack->Bird().Active);
    EXPECT_FALSE(attack->Hound().Active);
    EXPECT_GT(attack->CooldownRemaining(), 1.9f);
    EXPECT_TRUE(AllHidden(root.Get()));
    // No drive left: gravity acts on the freed body again.
    Frames(5);
    EXPECT_LT(fighter->Primary()->RigidBody->Velocity().y, chestBefore.y);
    EXPECT_TRUE(AllHidden(root.Get()));
    const size_t struck = injuries[dummy].size();
    Frames(30);
    EXPECT_EQ(injuries[dummy].size(), struck);  // no beast strikes later
    // Destroying the attack destroys what it drew.
    engine::Destroy(static_cast<engine::Component*>(attack));
    Frames(1);
    EXPECT_FALSE(root.Get());
    world->Remove(fighter);
    world->Remove(dummy);
    Frames(1);
  }
}

TEST_F(TolvarWorld, ALeftFacingFighterCoilsInTheMirrorImage) {
  VeduvezBody* right = Stand(-20, "quorreth_tolvar");
  VeduvezBody* rightDummy = Stand(-12);
  VeduvezBody* left = Stand(20, "quorreth_tolvar");
  VeduvezBody* leftDummy = Stand(12);
  Frames(40);
  auto* a = dynamic_cast<VeduvezTolvarAttack*>(right->SpecialAttack());
  auto* b = dynamic_cast<VeduvezTolvarAttack*>(left->SpecialAttack());
  ASSERT_TRUE(a && b);
  ASSERT_TRUE(a->TryAttack(*rightDummy));
  ASSERT_TRUE(b->TryAttack(*leftDummy));
  EXPECT_FALSE(left->Person()->FacingRight());
  for (int step = 0; step < 30; ++step) {
    Frames(1);
    ASSERT_EQ(a->CurrentPhase(), b->CurrentPhase());
    if (step % 5 != 4) continue;
    for (int i = 0; i < 13; ++i) {
      EXPECT_NEAR(b->Driver().PoseAngle(i), -a->Driver().PoseAngle(i), 3) << i;
      const Vec2 pa = a->Driver().PosePosition(i) - a->Driver().PosePosition(1);
      const Vec2 pb = b->Driver().PosePosition(i) - b->Driver().PosePosition(1);
      EXPECT_NEAR(pb.x, -pa.x, 0.08f) << i;
      EXPECT_NEAR(pb.y, pa.y, 0.08f) << i;
    }
  }
}

}  // namespace
}  // namespace attack_test
