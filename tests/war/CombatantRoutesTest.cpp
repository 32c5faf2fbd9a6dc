// Route following on small hand-made terrain: walking up to an enemy, jumping
// a wall on the way, refusing a route that starts away from the feet, and an
// answer that says the fighter already stands where it should.
#include <cmath>

#include "CombatantFixture.h"
#include "engine/core/Time.h"
#include "person/VeduvezVonnelPerson.h"

namespace combatant_test {
namespace {

float FeetX(VeduvezBody* b) { return VeduvezBattleNavigation::FootPoint(*b).x; }

TEST_F(CombatantFixture, AKnifeFighterWalksUpToItsEnemy) {
  engine::Ref<VeduvezBody> e;
  engine::Ref<VeduvezBody> f = Duel(9, e, "knife");
  bool advanced = false;
  for (int i = 0; i < 400 && Ai(f).StateReason() != "近战出招"; ++i) {
    Frames(1);
    advanced = advanced || Ai(f).AdvancingWithWeapon();
  }
  EXPECT_EQ(Ai(f).StateReason(), "近战出招");
  EXPECT_TRUE(advanced) << "the walk goes faster while advancing with a weapon";
  EXPECT_LT(std::abs(FeetX(e.Get()) - FeetX(f.Get())), 2.5f);
  EXPECT_EQ(Probe::RouteFailures(Ai(f)), 0);
}

TEST_F(CombatantFixture, AWallOnTheWayIsJumped) {
  const engine::Ref<engine::SceneObject> wall = engine::SceneObject::Create("Wall");
  wall->SetPosition(Vec2(5, 0.6f));
  wall->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 1.2f});
  engine::Ref<VeduvezBody> e;
  engine::Ref<VeduvezBody> f = Duel(10, e, "knife");
  bool jumped = false;
  for (int i = 0; i < 900 && !(jumped && FeetX(f.Get()) > 5.5f); ++i) {
    Frames(1);
    jumped = jumped || f->Person()->NavigationJumpActive();
  }
  EXPECT_TRUE(jumped);
  EXPECT_GT(FeetX(f.Get()), 5.5f) << "over the wall";
}

// A route jump can climb several body heights; when the round ends in mid-flight the jump is
// called off in that step and the fighter falls and stands up where it comes down.
TEST_F(CombatantFixture, TheRoundsEndCallsOffARouteJumpInMidFlight) {
  const engine::Ref<engine::SceneObject> wall = engine::SceneObject::Create("Wall");
  wall->SetPosition(Vec2(5, 0.6f));
  wall->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 1.2f});
  engine::Ref<VeduvezBody> e;
  engine::Ref<VeduvezBody> f = Duel(10, e, "knife");
  for (int i = 0; i < 900 && !f->Person()->NavigationJumpActive(); ++i) Frames(1);
  ASSERT_TRUE(f->Person()->NavigationJumpActive());
  Frames(8);
  ASSERT_TRUE(f->Person()->NavigationJumpActive());
  ASSERT_GT(VeduvezBattleNavigation::FootPoint(*f).y, 0.5f) << "in the air";
  End();
  Frames(1);
  EXPECT_FALSE(f->Person()->NavigationJumpActive());
  int frames = 0;
  for (; frames < 150 && !f->Person()->Assisting(); ++frames) Frames(1);
  EXPECT_TRUE(f->Person()->Assisting()) << "still falling after 3 s";
  EXPECT_LT(VeduvezBattleNavigation::FootPoint(*f).y, 1.3f) << "on the floor or the wall";
}

TEST_F(CombatantFixture, ARouteMustStartNearTheFeet) {
  engine::Ref<VeduvezBody> e;
  engine::Ref<VeduvezBody> f = Duel(9, e, "knife");
  const Vec2 feet = VeduvezBattleNavigation::FootPoint(*f);
  auto walk = [](Vec2 from, Vec2 to) {
    VeduvezBattleNavigation::Step s;
    s.From = from;
    s.Point = to;
    return s;
  };
  EXPECT_FALSE(Probe::Adopt(Ai(f), {}));
  EXPECT_FALSE(Probe::Adopt(Ai(f), {walk(feet + Vec2(1, 0), feet + Vec2(4, 0))}));
  EXPECT_TRUE(Probe::Adopt(Ai(f), {walk(feet + Vec2(0.7f, 0), feet + Vec2(4, 0))}));
  // The step whose segment passes nearest the feet becomes the current one.
  EXPECT_TRUE(Probe::Adopt(Ai(f), {walk(feet - Vec2(3, 0), feet - Vec2(0.5f, 0)), walk(feet - Vec2(0.5f, 0), feet + Vec2(3, 0))}));
  EXPECT_EQ(Probe::Cursor(Ai(f)), 1);
}

TEST_F(CombatantFixture, AFoundRouteWithoutStepsIsAnArrivalNotAFailure) {
  engine::Ref<VeduvezBody> e;
  engine::Ref<VeduvezBody> f = Duel(9, e, "knife");
  Frames(3);
  for (int i = 0; i < 3; ++i) {
    auto answer = std::make_shared<VeduvezBattleNavigation::Request>();
    answer->Done = answer->Found = answer->Arrived = true;
    Probe::AnswerRoute(Ai(f), answer);
    Probe::Move(Ai(f), VeduvezPart::RigidBodyOf(*e)->Position(), e.Get(), 2);
  }
  EXPECT_EQ(Probe::RouteFailures(Ai(f)), 0);
  EXPECT_EQ(Ai(f).Target(), e) << "three arrivals are no reason to defer the target";
}

}  // namespace
}  // namespace combatant_test
