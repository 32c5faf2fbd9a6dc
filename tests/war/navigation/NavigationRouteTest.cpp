// Route searches on small hand-made terrains, with default people (5 units
// tall in the catalog, a clearance of 1.25 x 5.08) as fighter and enemy.
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "NavigationFixture.h"
#include "body/VeduvezPart.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezVonnelPerson.h"

namespace navigation_test {
namespace {

struct RouteFixture : NavigationFixture {
  engine::Ref<VeduvezBody> fighter;
  engine::Ref<VeduvezBody> enemy;

  void Place(float fighterX, float enemyX, Vec2 ground = {0, 0}) {
    fighter = Fighter({fighterX, ground.y});
    enemy = Fighter({enemyX, ground.y});
    ASSERT_TRUE(fighter && enemy);
    Frames(40);  // both land and stand
  }
  Vec2 Feet(const engine::Ref<VeduvezBody>& b) const { return Nav::FootPoint(*b); }
  /// Aims at the enemy's chest from the fighter's chest.
  Nav::AttackGoal GoalAt(Vec2 point, float range, float minimum = 0) const {
    Nav::AttackGoal goal;
    goal.Point = point;
    goal.OriginOffset = Nav::StandingOffset(*fighter);
    goal.SightOrigin = VeduvezPart::RigidBodyOf(*fighter)->Position();
    goal.Range = range;
    goal.MinimumRange = minimum;
    goal.PreferredRange = range;
    return goal;
  }
  Nav::AttackGoal GoalAtEnemy(float range) const { return GoalAt(Feet(enemy) + Nav::StandingOffset(*enemy), range); }
  Nav::RequestPtr Route(const Nav::AttackGoal& goal, bool flee = false, int frames = 600) {
    Nav::RequestPtr r = nav.RequestRoute(fighter.Get(), enemy.Get(), goal, flee);
    EXPECT_TRUE(Plan(r, frames));
    EXPECT_FALSE(r->Canceled);
    return r;
  }
  /// The direct approach's spot at range r on one side of the goal point (x only).
  static float Side(const Nav::AttackGoal& goal, Vec2 feet, float away) {
    const float dy = feet.y + goal.OriginOffset.y - goal.Point.y;
    const float r = std::sqrt(std::max(0.0f, goal.PreferredRange * goal.PreferredRange - dy * dy));
    return goal.Point.x - goal.OriginOffset.x + away * r;
  }
};

TEST_F(RouteFixture, OpenGroundIsOneWalkOnItsOwnSideWithoutTheGraph) {
  Place(-10, 10);
  const Vec2 feet = Feet(fighter);
  const Nav::AttackGoal goal = GoalAtEnemy(8);
  Nav::RequestPtr r = Route(goal);
  ASSERT_TRUE(r->Found);
  ASSERT_EQ(r->Steps.size(), 1u);
  EXPECT_FALSE(r->Steps[0].Jump);
  EXPECT_NEAR(r->Steps[0].From.x, feet.x, 0.05f);
  EXPECT_NEAR(r->Steps[0].Point.x, Side(goal, feet, -1), 0.05f);
  EXPECT_LT(r->Steps[0].Point.x, goal.Point.x);
  EXPECT_FALSE(r->Arrived);
  EXPECT_FALSE(nav.CurrentGraph());
  EXPECT_FALSE(nav.Building());
}

TEST_F(RouteFixture, APreferredRangeAtTheEdgeOfTheRangeStillWalksStraightThere) {
  // Guns aim for their full range; the spot at exactly that distance must not be refused by rounding.
  Place(-10, 10);
  for (float range : {3.3f, 4.7f, 5.9f, 6.8f, 7.9f, 8.3f, 9.1f, 10.7f, 11.9f}) {
    nav.Clear();
    const Nav::AttackGoal goal = GoalAtEnemy(range);
    Nav::RequestPtr r = Route(goal);
    ASSERT_TRUE(r->Found) << range;
    ASSERT_EQ(r->Steps.size(), 1u) << range;
    EXPECT_TRUE(goal.Accepts(r->Steps[0].Point)) << range;
    EXPECT_NEAR(r->Steps[0].Point.x, Side(goal, Feet(fighter), -1), 0.01f) << range;
    EXPECT_FALSE(nav.CurrentGraph()) << range << ": the direct walk was refused";
  }
}

TEST_F(RouteFixture, ABlockedOwnSideSendsItRoundToTheFarSide) {
  Block({-3.2f, 2}, {0.2f, 4});  // behind the fighter, where its own-side spot would stand
  Place(-2, 1);
  const Vec2 feet = Feet(fighter);
  const Nav::AttackGoal goal = GoalAtEnemy(4);
  Nav::RequestPtr r = Route(goal);
  ASSERT_TRUE(r->Found);
  ASSERT_EQ(r->Steps.size(), 1u);
  EXPECT_NEAR(r->Steps[0].Point.x, Side(goal, feet, +1), 0.05f);  // past the enemy (people are no obstacle)
  EXPECT_GT(r->Steps[0].Point.x, goal.Point.x);
}

TEST_F(RouteFixture, FleeingWalksNineAwayOnItsOwnSide) {
  Place(-2, 1);
  const Vec2 feet = Feet(fighter);
  const Nav::AttackGoal goal = GoalAtEnemy(4);
  Nav::RequestPtr r = Route(goal, true);
  ASSERT_TRUE(r->Found);
  ASSERT_EQ(r->Steps.size(), 1u);
  EXPECT_NEAR(r->Steps[0].Point.x, goal.Point.x - goal.OriginOffset.x - 9, 1e-3f);
  EXPECT_NEAR(r->Steps[0].Point.y, feet.y, 1e-4f);
}

TEST_F(RouteFixture, FleeingIsKeptInsideTheWorldBox) {
  Place(-60, -57);
  const Nav::AttackGoal goal = GoalAtEnemy(4);
  Nav::RequestPtr r = Route(goal, true);
  ASSERT_TRUE(r->Found);
  ASSERT_EQ(r->Steps.size(), 1u);
  // Half the clearance (1.25) and 0.05 inside the wall at -64.
  EXPECT_NEAR(r->Steps[0].Point.x, -64 + 0.625f + 0.05f, 1e-4f);
}

TEST_F(RouteFixture, AWallIsJumpedThroughTheGraph) {
  Block({0, 1.5f}, {1, 3});  // a wall 3 high between them
  Place(-8, 8);
  const Nav::AttackGoal goal = GoalAtEnemy(3);
  Nav::RequestPtr r = Route(goal);
  ASSERT_TRUE(r->Found);
  ASSERT_TRUE(nav.CurrentGraph());
  bool jumped = false;
  for (const Nav::Step& s : r->Steps) jumped = jumped || (s.Jump && s.From.x < 0 && s.Point.x > -0.6f);
  EXPECT_TRUE(jumped);
  ASSERT_FALSE(r->Steps.empty());
  EXPECT_TRUE(goal.Accepts(r->Steps.back().Point)) << r->Steps.back().Point.x;
  EXPECT_LT((r->Steps.front().From - Feet(fighter)).Length(), 0.8f);
  // Consecutive steps join up.
  for (size_t i = 1; i < r->Steps.size(); ++i)
    EXPECT_LT((r->Steps[i].From - r->Steps[i - 1].Point).Length(), 0.05f);
  // The proved moves stay cached on the graph for fighters of this size.
  EXPECT_FALSE(nav.CurrentGraph()->Edges.empty());
}

TEST_F(RouteFixture, AWallIsJumpedOverDirectlyWhenTheGoalPrefersJumps) {
  Block({0, 1.5f}, {1, 3});
  Place(-8, 8);
  Nav::AttackGoal goal = GoalAtEnemy(3);
  goal.PreferJump = true;
  Nav::RequestPtr r = Route(goal);
  ASSERT_TRUE(r->Found);
  ASSERT_GE(r->Steps.size(), 1u);
  const Nav::Step& jump = r->Steps.back();
  EXPECT_TRUE(jump.Jump);
  EXPECT_GT(jump.Point.x, 0.5f);  // landed past the wall's far face
  EXPECT_GE(jump.Apex, 4.0f - 1e-4f);  // at least 0.8 heights
  EXPECT_FALSE(nav.CurrentGraph());  // no graph needed
}

TEST_F(RouteFixture, TheObstacleJumpedIsTheNearestAheadNotTheOneTheSightLineMeets) {
  Block({-3, 0.5f}, {0.4f, 1});  // a low wall under the line of sight, met only by the swept box
  Block({3, 4}, {1, 8});         // a tall one farther on, across the line of sight
  Place(-8, 10);
  Nav::AttackGoal goal = GoalAtEnemy(3);
  goal.PreferJump = true;
  Nav::RequestPtr r = Route(goal);
  ASSERT_TRUE(r->Found);
  ASSERT_FALSE(r->Steps.empty());
  const Nav::Step& jump = r->Steps.back();
  EXPECT_TRUE(jump.Jump);
  // Past the low wall's far face (-2.8), short of the tall wall's near face (2.5).
  EXPECT_GT(jump.Point.x, -2.8f);
  EXPECT_LT(jump.Point.x, 2.5f);
  EXPECT_FALSE(nav.CurrentGraph());
}

TEST_F(RouteFixture, BoxesTheSweepGrazesButMissesDoNotHideTheObstacleBehindThem) {
  // Flat plates on the floor just under the swept box's bottom (lifted 0.08): nearer than the low
  // wall, met by the sweep's search but never hit. The wall is still the obstacle jumped.
  for (int i = 0; i < 6; ++i) Block({-7 + 0.5f * static_cast<float>(i), 0.035f}, {0.3f, 0.05f});
  Block({-3, 0.5f}, {0.4f, 1});
  Place(-8, 10);
  Nav::AttackGoal goal = GoalAtEnemy(3);
  goal.PreferJump = true;
  Nav::RequestPtr r = Route(goal);
  ASSERT_TRUE(r->Found);
  ASSERT_FALSE(r->Steps.empty());
  const Nav::Step& jump = r->Steps.back();
  EXPECT_TRUE(jump.Jump);
  EXPECT_GT(jump.Point.x, -2.8f);
  EXPECT_LT(jump.Point.x, 2.5f);
  EXPECT_FALSE(nav.CurrentGraph());
}

TEST_F(NavigationFixture, TheSightLinesObstacleIsTheOneItsWholeHitListGives) {
  // From (-10, 2.5) rightward along y = 2.5 (and a little down), the feet at (-10, 0): boxes on the line,
  // off it, behind the feet, beyond the span, two with one near face, and lines through a buffer's worth.
  struct Case {
    const char* what;
    std::vector<std::pair<Vec2, Vec2>> boxes;  // centre, size
    int pebbles;                               // tiny boxes strung along the line from x = -9
  };
  const Case cases[] = {
      {"an empty line", {}, 0},
      {"one wall", {{{0, 2.5f}, {1, 5}}}, 0},
      {"a wall and a nearer box under the line", {{{0, 2.5f}, {1, 5}}, {{-5, 0.5f}, {1, 1}}}, 0},
      {"a wall behind the nearest box's reach", {{{-4, 2.5f}, {0.5f, 5}}, {{-2, 2.5f}, {3, 1}}}, 0},
      {"a box behind the feet and one beyond the span", {{{-12, 2.5f}, {1, 5}}, {{14, 2.5f}, {1, 5}}}, 0},
      // The line meets the second box first and the first half a unit on: the first it meets is taken.
      {"two boxes with one near face", {{{-2.5f, 2.18f}, {2, 0.36f}}, {{-3, 2.5f}, {1, 1}}}, 0},
      {"a tall wall whose box begins nearer than a low one hit first", {{{-4, 1}, {0.4f, 3}}, {{-3, 6}, {1, 9}}}, 0},
      {"one pebble short of a full list", {{{6, 2.5f}, {1, 5}}}, Nav::BufferSize - 2},
      {"a full list", {{{6, 2.5f}, {1, 5}}}, Nav::BufferSize - 1},
      {"more than a full list", {}, Nav::BufferSize + 20},
  };
  const engine::QueryFilter filter{Nav::EnvironmentMask, false};
  const Vec2 from(-10, 2.5f), feet(-10, 0), way = Vec2(1, -0.02f).Normalized();
  const float distance = 24, span = 18;
  for (const Case& c : cases) {
    std::vector<engine::Ref<engine::SceneObject>> made;
    for (const auto& [center, size] : c.boxes) made.push_back(Block(center, size));
    for (int i = 0; i < c.pebbles; ++i) {
      const float x = -9 + 0.05f * static_cast<float>(i);
      made.push_back(Block(from + way * (x - from.x) / way.x, {0.02f, 0.02f}));
    }
    Frames(1);
    // The list's rule: among its obstacles, the first whose box's near face ahead is the nearest within the span.
    std::array<engine::RaycastHit, Nav::BufferSize> hits{};
    const int n = engine::Physics::Raycast(from, way, distance, filter, hits);
    const engine::Collider* want = nullptr;
    float wantGap = std::numeric_limits<float>::infinity();
    for (int i = 0; i < n; ++i) {
      engine::Collider* hit = hits[static_cast<size_t>(i)].collider;
      if (!nav.IsObstacle(hit)) continue;
      const engine::Rect r = hit->Bounds();
      const float rel = r.center().x - feet.x;
      if (rel + r.width / 2 <= 0.05f) continue;
      const float g = std::max(0.0f, rel - r.width / 2);
      if (g <= span && g < wantGap) {
        want = hit;
        wantGap = g;
      }
    }
    engine::Ref<engine::Collider> got;
    float gotGap = std::numeric_limits<float>::infinity();
    EXPECT_EQ(nav.LineObstacle(from, way, distance, feet, 1, span, got, gotGap), n < Nav::BufferSize) << c.what;
    if (n < Nav::BufferSize) {
      EXPECT_EQ(got.Get(), want) << c.what;
      EXPECT_EQ(gotGap, wantGap) << c.what;
    } else {
      EXPECT_EQ(got.Get(), nullptr) << c.what;
    }
    for (const auto& o : made) engine::Destroy(o.Get());
    Frames(1);
  }
}

TEST_F(RouteFixture, AFullSweepAheadGivesUpTheJumpOverTheObstacle) {
  // A wall across the line of sight, then more pebbles within the swept box's reach than a hit
  // list holds, and on to beyond the enemy so no landing among them is clear. The wall's top is a
  // clear landing, but the obstacle jump gives up on its full list; the jump at the enemy lands
  // on the near side instead.
  Block({0, 4}, {1, 8});
  for (int i = 0; i < 66; ++i)
    for (int j = 0; j < 9; ++j) Block({1.0f + 0.2f * static_cast<float>(i), 0.3f + 0.2f * static_cast<float>(j)}, {0.05f, 0.05f});
  Place(-8, 10);
  Nav::AttackGoal goal = GoalAtEnemy(3);
  goal.PreferJump = true;
  Nav::RequestPtr r = Route(goal);
  ASSERT_TRUE(r->Found);
  ASSERT_FALSE(r->Steps.empty());
  for (const Nav::Step& s : r->Steps) EXPECT_LT(s.Point.y, 1.0f) << "landed on the wall at x " << s.Point.x;
}

TEST_F(OpenTerrain, AGapTooWideEndsTheRouteAtTheNearEdge) {
  Block({-19, 11.5f}, {22, 1});  // a shelf from x = -30 to -8 at y = 12
  Block({19, 11.5f}, {22, 1});   // and one from 8 to 30: a gap of 16, wider than 3 heights
  engine::Ref<VeduvezBody> fighter = Fighter({-14, 12});
  engine::Ref<VeduvezBody> enemy = Fighter({14, 12});
  Frames(40);
  const Nav::AttackGoal goal = ChestGoal(*fighter, *enemy, 3);
  Nav::RequestPtr r = nav.RequestRoute(fighter.Get(), enemy.Get(), goal, false);
  ASSERT_TRUE(Plan(r, 800));
  ASSERT_TRUE(r->Found);
  ASSERT_FALSE(r->Steps.empty());
  for (const Nav::Step& s : r->Steps) EXPECT_LE(s.Point.x, -8.0f);
  EXPECT_GT(r->Steps.back().Point.x, -9.5f);  // as near the edge as it can stand
  EXPECT_NEAR(r->Steps.back().Point.y, 12, 1e-3f);
}

TEST_F(OpenTerrain, NoSpotBetterThanStandingIsNoRoute) {
  // A pillar top holding one standing spot (the column at x = 0.1), nothing under it, and the
  // enemy on a shelf 20 away: farther than any jump.
  Block({0.1f, 4}, {1, 8});
  Block({30, 7.5f}, {20, 1});
  engine::Ref<VeduvezBody> fighter = Fighter({0.1f, 8});
  engine::Ref<VeduvezBody> enemy = Fighter({25, 8});
  Frames(40);
  ASSERT_NEAR(Nav::FootPoint(*fighter).y, 8, 0.05f) << "the fighter should stand on the pillar";
  const Nav::AttackGoal goal = ChestGoal(*fighter, *enemy, 3);
  Nav::RequestPtr r = nav.RequestRoute(fighter.Get(), enemy.Get(), goal, false);
  ASSERT_TRUE(Plan(r, 400));
  EXPECT_FALSE(r->Canceled);
  EXPECT_FALSE(r->Found);
  EXPECT_TRUE(r->Steps.empty());
  ASSERT_TRUE(nav.CurrentGraph());  // it did search the graph
  // A missing enemy ends the search at once.
  const engine::Ref<VeduvezBody> removed = enemy;
  engine::Destroy(&enemy->Owner());
  Frames(1);
  Nav::RequestPtr gone = nav.RequestRoute(fighter.Get(), removed.Get(), goal, false);
  ASSERT_TRUE(Plan(gone, 5));
  EXPECT_FALSE(gone->Found);
}

TEST_F(RouteFixture, StandingWhereTheGoalIsMetIsAnArrival) {
  // Low posts on both sides: no walk out, but a clear view over them.
  const float x = 0.1f;  // a sampling column
  Block({x - 0.95f, 0.25f}, {0.2f, 0.5f});
  Block({x + 0.95f, 0.25f}, {0.2f, 0.5f});
  Place(x, 30);
  const Vec2 feet = Feet(fighter);
  ASSERT_LT(std::fabs(feet.x - x), 0.15f) << "the fighter should stand over the column's spot";
  Nav::AttackGoal goal = GoalAt(feet + Nav::StandingOffset(*fighter) + Vec2(5, 0), 6);
  Nav::RequestPtr r = Route(goal);
  EXPECT_TRUE(r->Found);
  EXPECT_TRUE(r->Steps.empty());
  EXPECT_TRUE(r->Arrived);
  EXPECT_TRUE(nav.CurrentGraph());
}

TEST_F(RouteFixture, StepChecksReproveTheGivenMove) {
  Block({4, 1.5f}, {1, 3});
  Place(-4, 12);
  const Vec2 feet = Feet(fighter);
  struct Case {
    const char* what;
    Nav::Step step;
    bool found;
  } cases[] = {
      {"a short walk", {feet, feet + Vec2(1.2f, 0), false, false, 0}, true},
      {"a walk into the wall", {feet + Vec2(6, 0), feet + Vec2(7.5f, 0), false, false, 0}, false},
      {"a jump onto the wall", {{2, 0}, {4, 3}, true, false, 5}, true},
      {"a jump too low for the wall", {{2, 0}, {6, 0}, true, false, 0.5f}, false},
      {"a jump into the air without leave", {{-8, 0}, {-6, 4}, true, false, 5}, false},
      {"a jump into the air with leave", {{-8, 0}, {-6, 4}, true, true, 5}, true},
  };
  for (const Case& c : cases) {
    Nav::RequestPtr r = nav.RequestStep(fighter.Get(), c.step);
    ASSERT_TRUE(Plan(r, 20)) << c.what;
    EXPECT_EQ(r->Found, c.found) << c.what;
    EXPECT_EQ(r->CheckedStep.Point, c.step.Point) << c.what;
  }
}

}  // namespace
}  // namespace navigation_test
