// Target choice: keeping the current enemy against a slightly nearer one,
// smoke, deferral after failed attack positions, where a person is aimed at,
// and the grid that answers the nearest-enemy question like a full scan.
#include <random>

#include "CombatantFixture.h"
#include "engine/core/Time.h"
#include "person/VeduvezVonnelPerson.h"
#include "props/VeduvezExplosiveEffects.h"
#include "war/VeduvezBattleTargets.h"
#include "war/VeduvezBattleTargetsIndex.h"

namespace combatant_test {
namespace {

float Now() { return static_cast<float>(engine::Time::time()); }

TEST_F(CombatantFixture, ATargetIsKeptUnlessAnotherIsMuchNearer) {
  struct Case {
    float other;  // x of a second enemy; the first stands at x = 10
    bool switches;
  } cases[] = {{7.6f, false}, {6.4f, true}};
  for (const Case& c : cases) {
    engine::Ref<VeduvezBody> f = Person(0);
    engine::Ref<VeduvezBody> first = Person(10);
    engine::Ref<VeduvezBody> second = Person(c.other);
    Frames(25);
    Give(f, "automatic_rifle");
    Begin();
    Ai(f).Join(0);
    Ai(first).Join(1);
    Probe::PickTarget(Ai(f), false);
    ASSERT_EQ(Ai(f).Target(), first);
    Ai(second).Join(1);
    Probe::PickTarget(Ai(f), false);
    EXPECT_EQ(Ai(f).Target(), c.switches ? second : first) << c.other;
    for (const auto& b : {f, first, second}) world->Remove(b.Get());
    End();
    Frames(1);
  }
}

TEST_F(CombatantFixture, SmokeHidesTargetsFromAttackersButNotFromTheFleeing) {
  engine::Ref<VeduvezBody> e;
  engine::Ref<VeduvezBody> f = Duel(8, e);
  Frames(10);
  const Vec2 between = (VeduvezPart::RigidBodyOf(*f)->Position() + VeduvezPart::RigidBodyOf(*e)->Position()) * 0.5f;
  world->ExplosiveEffects()->AddSmoke(between, 2, 20);
  Frames(80);  // the cloud grows to its full size in 1.2 s
  EXPECT_EQ(Ai(f).Target(), nullptr);
  EXPECT_EQ(Ai(f).StateReason(), "正在选择可接近的敌人");
  Probe::PickTarget(Ai(f), true);
  EXPECT_EQ(Ai(f).Target(), e) << "a fleeing fighter tracks the nearest enemy through smoke";
}

TEST_F(CombatantFixture, TheThirdFailedPositionDefersTheTargetForThreeSeconds) {
  engine::Ref<VeduvezBody> e;
  engine::Ref<VeduvezBody> f = Duel(8, e);
  Probe::RecoverAttack(Ai(f));
  EXPECT_TRUE(Probe::Repositioning(Ai(f)));
  Probe::RecoverAttack(Ai(f));
  EXPECT_EQ(Ai(f).Target(), e) << "two failed positions only move the fighter";
  const float now = Now();
  Probe::RecoverAttack(Ai(f));
  EXPECT_EQ(Ai(f).Target(), nullptr);
  EXPECT_NEAR(Ai(f).DeferredUntil(*e), now + 3, 1e-3f);
  Probe::PickTarget(Ai(f), false);
  EXPECT_EQ(Ai(f).Target(), nullptr) << "the only enemy is deferred";
  Frames(10);
  EXPECT_EQ(Ai(f).StateReason(), "正在选择可接近的敌人");
  Frames(150);
  EXPECT_EQ(Ai(f).Target(), e) << "chosen again once the deferral ran out";
}

TEST_F(CombatantFixture, AnUnconsciousTargetIsAimedAtTheHead) {
  engine::Ref<VeduvezBody> e;
  engine::Ref<VeduvezBody> f = Duel(8, e);
  auto piece = [&](int i) { return (*e->Parts())[static_cast<size_t>(i)]->RigidBody.Get()->Position(); };
  EXPECT_EQ(Ai(f).AttackPoint(), piece(1));
  e->Person()->SetUnconscious(true);
  EXPECT_EQ(Ai(f).AttackPoint(), piece(0));
}

TEST_F(CombatantFixture, TheTargetGridAnswersLikeAFullScanInACrowd) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> x(-60, 60);
  std::vector<engine::Ref<VeduvezBody>> people;
  for (int i = 0; i < 48; ++i) people.push_back(Person(x(random)));
  // Heaps: a few people dropped on the same spots share cells and tie on distance.
  for (int i = 0; i < 6; ++i) people.push_back(Person(i % 2 ? 20.0f : -20.0f));
  Frames(30);
  Begin();
  for (size_t i = 0; i < people.size(); ++i) Ai(people[i]).Join(static_cast<int>(i % 2));
  // Some deferred and some behind smoke, as a real battle has them.
  world->ExplosiveEffects()->AddSmoke({0, 1.5f}, 3, 20);
  Frames(20);
  const engine::Ref<VeduvezBattleTargetsIndex> index = VeduvezBattleTargetsIndex::Of(world.Get());
  int found = 0;
  for (size_t i = 0; i < people.size(); ++i) {
    VeduvezWarCombatant& ai = Ai(people[i]);
    const Vec2 origin = VeduvezPart::RigidBodyOf(*people[i])->Position();
    const engine::Ref<VeduvezBody> skipped = people[(i * 7) % people.size()];
    auto filter = [&](VeduvezBody& b) { return &b != skipped && ai.Enemy(&b); };
    auto accept = [&](VeduvezBody& b) { return !ai.SmokeBetween(&b); };
    auto point = [&](VeduvezBody& b) { return VeduvezBattleTargets::ApproachPoint(b, origin); };
    for (float start : {INFINITY, 30.0f, 4.0f}) {
      float byGrid = start, byScan = start, bySide = start;
      engine::Ref<VeduvezBody> a = index->Nearest(origin, byGrid, filter, accept, point);
      engine::Ref<VeduvezBody> b = index->NearestByScan(origin, byScan, filter, accept, point);
      // The searcher's own side passed over unasked: the same answer.
      engine::Ref<VeduvezBody> c = index->Nearest(origin, bySide, filter, accept, point, ai.Team());
      EXPECT_EQ(a, b) << i << " from " << start;
      EXPECT_EQ(c, b) << i << " from " << start;
      EXPECT_EQ(byGrid, byScan) << i;
      EXPECT_EQ(bySide, byScan) << i;
      found += a != nullptr;
    }
  }
  EXPECT_GT(found, 60);  // the comparison saw real answers, not only empty ones

  // A fighter of the searcher's side who goes over with no step since is met on its new side.
  VeduvezWarCombatant& ai = Ai(people[0]);
  const Vec2 origin = VeduvezPart::RigidBodyOf(*people[0])->Position();
  engine::Ref<VeduvezBody> turned = people[2];
  ASSERT_EQ(Ai(turned).Team(), ai.Team());
  auto onlyTurned = [&](VeduvezBody& b) { return &b == turned.Get() && ai.Enemy(&b); };
  auto accept = [](VeduvezBody&) { return true; };
  auto point = [&](VeduvezBody& b) { return VeduvezBattleTargets::ApproachPoint(b, origin); };
  float before = INFINITY;
  EXPECT_EQ(index->Nearest(origin, before, onlyTurned, accept, point, ai.Team()), nullptr);
  Ai(turned).Join(1 - ai.Team());
  float byGrid = INFINITY, byScan = INFINITY;
  EXPECT_EQ(index->NearestByScan(origin, byScan, onlyTurned, accept, point), turned.Get());
  EXPECT_EQ(index->Nearest(origin, byGrid, onlyTurned, accept, point, ai.Team()), turned.Get());
}

}  // namespace
}  // namespace combatant_test
