// The flying cuts both blade fighters throw: three people in a row cut for a
// falling share each and a fourth spared, each person once per cut, a wall
// stopping a cut before the person behind it, an obstacle the box already
// touches taken before a person beside it, and the range and time limits.
#include <map>
#include <vector>

#include "attacks/AttackFixture.h"
#include "attacks/sorcerer/VeduvezFlyingCuts.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjurySpec.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace attack_test {
namespace {

using engine::Vec2;

/// Records what the cuts tell their attack; skips only what no attack query sees.
struct Host : VeduvezFlyingCuts::Host {
  VeduvezBattleFaction faction;
  std::vector<const engine::Collider*> obstacles;
  int impacts = 0, shown = 0, ended = 0, pushes = 0;
  engine::QueryFilter CutFilter() const override { return engine::QueryFilter::Solid(); }
  const VeduvezBattleFaction& CutFaction() const override { return faction; }
  bool IgnoreCut(const engine::Collider* c) const override { return !c || !c->Enabled() || c->IsTrigger(); }
  void CutObstacle(int, engine::Collider& c, Vec2) override { obstacles.push_back(&c); }
  void CutImpact(int, Vec2, Vec2) override { ++impacts; }
  void CutShown(int, Vec2, Vec2) override { ++shown; }
  void CutEnded(int) override { ++ended; }
  void PushCut(VeduvezBody&, Vec2) override { ++pushes; }
  bool CutIsPerson(const engine::Collider* c) const override {
    const VeduvezPart* part = c ? c->ComponentAbove<VeduvezPart>() : nullptr;
    return part && part->Owner.Get() && part->Owner.Get()->Person();
  }
};

struct CutWorld : AttackWorld {
  Host host;
  VeduvezFlyingCuts cuts{host, {{0.85f, 1.6f}, 40, 0.7f, 0.12f, 0.4f, 0.6f, 3.0f, 0}};
  std::map<const VeduvezBody*, std::vector<float>> struck;

  VeduvezBody* Dummy(float x) {
    VeduvezBody* b = Stand(x);
    b->Vitals()->PartInjured.Subscribe([this, b](int, const VeduvezInjurySpec& spec, const VeduvezInjuryOutcome&) {
      if (spec.SpecialAttack && spec.Kind == VeduvezInjuryKind::Cut) struck[b].push_back(spec.Amount);
    });
    return b;
  }
  engine::Collider* Wall(float x) {
    auto* obj = engine::SceneObject::Create("Wall");
    obj->SetPosition(Vec2(x, 3));
    auto* box = obj->AddComponent<engine::BoxCollider>();
    box->SetSize({0.3f, 6});
    return box;
  }
  /// A cut flown at chest height from x toward +x until it ends (the physics step of every frame).
  void Fly(int index, float x, float damage = 22) {
    cuts.Launch(index, {x, 1.1f}, {1, 0}, damage, 18);
    for (int i = 0; i < 80 && cuts[index].Active; ++i) {
      cuts.Advance(0.02f);
      Frames(1);
    }
  }
  static float Y(const VeduvezBody& b) { return VeduvezPart::RigidBodyOf(b)->Position().y; }
};

TEST_F(CutWorld, ThreePeopleInARowTakeAFallingShareAndTheFourthIsSpared) {
  VeduvezBody* people[4] = {Dummy(3), Dummy(6), Dummy(9), Dummy(12)};
  Frames(40);
  Fly(0, 0);
  EXPECT_FALSE(cuts[0].Active);
  EXPECT_EQ(cuts[0].People, 3);
  EXPECT_EQ(struck[people[0]], (std::vector<float>{22}));
  ASSERT_EQ(struck[people[1]].size(), 1u);
  EXPECT_FLOAT_EQ(struck[people[1]][0], 22 * 0.7f);
  ASSERT_EQ(struck[people[2]].size(), 1u);
  EXPECT_FLOAT_EQ(struck[people[2]][0], 22 * 0.7f * 0.7f);
  EXPECT_TRUE(struck[people[3]].empty());
  EXPECT_EQ(host.impacts, 3);
  EXPECT_EQ(host.pushes, 3);  // each cut person is thrown along the cut
  EXPECT_TRUE(host.obstacles.empty());
  // A second cut cuts the same people again, each once.
  Fly(1, 0, 26);
  EXPECT_EQ(struck[people[0]].size(), 2u);
  EXPECT_FLOAT_EQ(struck[people[0]][1], 26);
}

TEST_F(CutWorld, AWallStopsTheCutBeforeThePersonBehindIt) {
  engine::Collider* wall = Wall(2);
  VeduvezBody* behind = Dummy(4);
  Frames(40);
  Fly(0, 0);
  ASSERT_EQ(host.obstacles.size(), 1u);
  EXPECT_EQ(host.obstacles[0], wall);
  EXPECT_LT(cuts[0].Point.x, 2);  // it stopped at the wall's face
  EXPECT_TRUE(struck[behind].empty());
  EXPECT_EQ(host.ended, 1);
}

TEST_F(CutWorld, AnObstacleTheBoxAlreadyTouchesComesBeforeAPersonBesideIt) {
  VeduvezBody* beside = Dummy(3);
  Frames(40);
  engine::Collider* wall = Wall(VeduvezPart::RigidBodyOf(*beside)->Position().x + 0.45f);
  Frames(1);
  cuts.Launch(0, VeduvezPart::RigidBodyOf(*beside)->Position() + Vec2(0.1f, 0), {1, 0}, 22, 18);
  cuts.Advance(0.02f);
  EXPECT_FALSE(cuts[0].Active);
  ASSERT_EQ(host.obstacles.size(), 1u);
  EXPECT_EQ(host.obstacles[0], wall);
  EXPECT_TRUE(struck[beside].empty());
}

TEST_F(CutWorld, ACutEndsAtItsRangeOrItsTime) {
  // Nothing in the way: 18 units at 40 per second, ended at its range within half a second.
  cuts.Launch(2, {-30, 12}, {1, 0}, 42, 18);
  int steps = 0;
  while (cuts[2].Active && steps < 100) {
    cuts.Advance(0.02f);
    ++steps;
  }
  EXPECT_EQ(steps, 23);  // 18 / 0.8 per step
  EXPECT_NEAR(cuts[2].Travel, 18, 1e-3f);
  EXPECT_EQ(host.ended, 1);
  EXPECT_EQ(host.shown, 23);
}

}  // namespace
}  // namespace attack_test
