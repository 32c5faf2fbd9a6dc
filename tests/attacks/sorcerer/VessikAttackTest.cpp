// The blade volley and dive: its phases and timeline against a dummy, the
// range refusal at its limit, a severed piece stopping it, a cancel in the
// volley (brake, cooldown, no cut or effect left), collision damage through
// the volley, the dive and after landing, and a low ceiling ending the leap.
// (Its mirrored drive is a row of the shared mirror table.)
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "attacks/AttackFixture.h"
#include "attacks/sorcerer/VeduvezVessikAttack.h"
#include "attacks/sorcerer/VeduvezVessikVisuals.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjurySpec.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"

namespace attack_test {
namespace {

using engine::Vec2;
using P = VeduvezVessikPhase;

struct VessikWorld : DummyWorld {
  VeduvezVessikAttack* attack = nullptr;

  void Place(float x, float dummyX) {
    DummyWorld::Place("quorreth_vessik", x, dummyX);
    attack = AttackOf<VeduvezVessikAttack>(*fighter);
    ASSERT_NE(attack, nullptr);
  }
  static Vec2 Chest(const VeduvezBody& b) { return VeduvezPart::RigidBodyOf(b)->Position(); }
  static std::vector<int> Phases(std::initializer_list<P> phases) {
    std::vector<int> out;
    for (P p : phases) out.push_back(int(p));
    return out;
  }
};

TEST_F(VessikWorld, CoilsLeapsThrowsThreeCutsDivesAndLands) {
  Place(-4, 4);
  EXPECT_EQ(attack->Status(), "落地收势");
  ASSERT_TRUE(attack->TryAttack(*dummy));
  EXPECT_EQ(attack->Status(), "屈膝蓄势");
  std::vector<int> log;
  int maxReleased = 0;
  float volleyTurn = 0;
  for (int i = 0; i < 300 && attack->IsBusy(); ++i) {
    Frames(1);
    log.push_back(int(attack->CurrentPhase()));
    maxReleased = std::max(maxReleased, attack->Released());
    if (attack->CurrentPhase() == P::Volley) volleyTurn = std::max(volleyTurn, attack->Driver().MotionAngle(1) - 0);
    // Through the volley over the target's head and the dive into it, and after landing; not before.
    const P p = attack->CurrentPhase();
    EXPECT_EQ(attack->SuppressesCollisionDamage(), p == P::Volley || p == P::Diving || (p == P::Recovering && attack->Landed()));
  }
  ASSERT_FALSE(attack->IsBusy());
  EXPECT_EQ(Order(log), Phases({P::Coil, P::Rising, P::Volley, P::Diving, P::Recovering, P::Ready}));
  auto steps = [&](P p) { return Steps(log, int(p)); };
  EXPECT_NEAR(steps(P::Coil), 12, 1);    // 0.24 s
  EXPECT_NEAR(steps(P::Rising), 23, 1);  // 0.46 s
  EXPECT_NEAR(steps(P::Volley), 51, 1);  // 1.02 s
  EXPECT_LE(steps(P::Diving), 36);       // 0.72 s at most
  EXPECT_GE(steps(P::Recovering), 29);   // 0.58 s after landing at least
  EXPECT_EQ(maxReleased, 3);
  EXPECT_GT(volleyTurn, 300);  // the chest somersaults a whole turn in the volley
  // Each cut struck the dummy at most once, with its own damage; the dive stabbed it once.
  std::map<float, int> cuts;
  int stabs = 0;
  for (const Injury& h : injuries[dummy]) {
    if (h.kind == VeduvezInjuryKind::Cut) ++cuts[h.amount];
    if (h.kind == VeduvezInjuryKind::Puncture) {
      ++stabs;
      EXPECT_EQ(h.amount, 52);
    }
  }
  EXPECT_EQ(stabs, 1);
  EXPECT_FALSE(cuts.empty());
  for (const auto& [amount, count] : cuts) {
    EXPECT_EQ(count, 1) << amount;
    EXPECT_TRUE(amount == 24 || amount == 28 || amount == 34) << amount;
  }
  EXPECT_NEAR(attack->CooldownRemaining(), 2, 0.05f);
}

TEST_F(VessikWorld, ATargetAtTheRangeIsTakenAndOneBeyondItRefused) {
  Place(-4, 6);
  const float d = (Chest(*dummy) - Chest(*fighter)).Length();
  attack->maxRange = d - 0.01f;
  EXPECT_FALSE(attack->TryAttack(*dummy));
  EXPECT_EQ(attack->TargetFailureMessage(), "特殊攻击 · 目标超出射程");
  EXPECT_FALSE(attack->IsBusy());
  attack->maxRange = d + 0.001f;
  EXPECT_TRUE(attack->TryAttack(*dummy));
  EXPECT_EQ(attack->BattleRange(), attack->maxRange);
}

TEST_F(VessikWorld, ASeveredPieceStopsItAndNoGroundNoStart) {
  Place(-4, 4);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  Frames(20);
  ASSERT_EQ(attack->CurrentPhase(), P::Rising);
  fighter->Vitals()->Sever(8);
  Frames(1);
  EXPECT_FALSE(attack->IsBusy());
  EXPECT_FALSE(attack->BattleCapable());
  EXPECT_EQ(attack->TargetFailureMessage(), "特殊攻击 · 需站稳并保持身体完整，选择射程内存活的敌方人物");
  // A whole fighter falling through the air cannot start either.
  VeduvezBody* other = world->Spawn(Row("quorreth_vessik"), {-30, 18});
  Frames(8);
  auto* flying = dynamic_cast<VeduvezVessikAttack*>(other->SpecialAttack());
  EXPECT_FALSE(flying->CanStart());
  EXPECT_FALSE(flying->TryAttack(*dummy));
}

TEST_F(VessikWorld, ACancelInTheVolleyBrakesAndLeavesNoCutOrEffect) {
  Place(-4, 6);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  for (int i = 0; i < 200 && !(attack->CurrentPhase() == P::Volley && attack->Released() >= 1); ++i) Frames(1);
  ASSERT_TRUE(attack->Cuts().AnyActive());
  // Give the body a shove so the brake has something to cap.
  for (const auto& ref : *fighter->Parts()) ref.Get()->RigidBody.Get()->SetVelocity({12, 3});
  attack->CancelAttack();
  EXPECT_FALSE(attack->IsBusy() || attack->Cuts().AnyActive());
  for (const auto& ref : *fighter->Parts()) EXPECT_LE(ref.Get()->RigidBody.Get()->Velocity().Length(), 5.001f);
  EXPECT_NEAR(attack->CooldownRemaining(), 2, 0.03f);
  const VeduvezVessikVisuals& fx = attack->Visuals();
  EXPECT_FALSE(fx.WeaponVisible() || fx.AerialVisible() || fx.CutVisible(0) || fx.CutBlade(0).Visible());
  EXPECT_EQ(fx.ActiveParticles() + fx.ActivePulses() + fx.ActiveGhosts() + fx.ActiveMarks() + fx.ActiveSwings(), 0);
  const size_t struck = injuries[dummy].size();
  Frames(60);
  EXPECT_EQ(injuries[dummy].size(), struck);
  EXPECT_FALSE(fx.Spear()->Enabled() || fx.CutBlade(0).Visible());
}

TEST_F(VessikWorld, ALowCeilingEndsTheLeapWithoutACut) {
  Place(-4, 4);
  // A slab just over the head: the leap meets it, strikes it and recovers.
  auto* slab = engine::SceneObject::Create("Slab");
  slab->SetPosition(Vec2(-3, Chest(*fighter).y + 1.6f));
  slab->AddComponent<engine::BoxCollider>()->SetSize({6, 0.4f});
  Frames(2);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  std::vector<int> log;
  bool scarred = false;  // the ordinary impact's scar where the slab was struck
  for (int i = 0; i < 200 && attack->IsBusy(); ++i) {
    Frames(1);
    log.push_back(int(attack->CurrentPhase()));
    for (int k = 0; k < VeduvezVessikVisuals::MarkLimit; ++k)
      if (const auto* m = attack->Visuals().MarkAt(k); m && m->Active && m->Width == 0.032f) scarred = true;
  }
  EXPECT_EQ(Order(log), Phases({P::Coil, P::Rising, P::Recovering, P::Ready}));
  EXPECT_EQ(attack->Released(), 0);
  EXPECT_TRUE(injuries[dummy].empty());
  EXPECT_TRUE(scarred);
}

}  // namespace
}  // namespace attack_test
