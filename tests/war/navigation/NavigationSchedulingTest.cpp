// The planner's slice: its three budgets, the rotation, expiry and cancellation,
// counted in steps and queries (the real-time budget is lifted).
#include "NavigationFixture.h"
#include "engine/core/Time.h"
#include "person/VeduvezVonnelPerson.h"

namespace navigation_test {
namespace {

struct Scheduling : NavigationFixture {
  engine::Ref<VeduvezBody> fighter;
  engine::Ref<VeduvezBody> enemy;
  void SetUp() override {
    NavigationFixture::SetUp();
    fighter = Fighter({-8, 0});
    enemy = Fighter({8, 0});
    Frames(30);
  }
  /// A step check that needs no query: a "walk" up a rise is refused at once (three steps).
  Nav::RequestPtr CheapCheck() { return nav.RequestStep(fighter.Get(), {{0, 0}, {1, 1}, false, false, 0}); }
  Nav::AttackGoal Goal() const { return ChestGoal(*fighter, *enemy, 3); }
};

TEST_F(Scheduling, TheSliceStopsAt256StepsAndGoesOnWhereItLeftOff) {
  std::vector<Nav::RequestPtr> requests;
  for (int i = 0; i < 100; ++i) requests.push_back(CheapCheck());
  engine.RunFrame(0.02);
  nav.Tick();
  EXPECT_EQ(nav.StepsThisFrame(), 256);
  EXPECT_EQ(nav.QueriesThisFrame(), 0);
  // 85 checks of three steps each are done and dropped; the 86th has had one step.
  int done = 0;
  for (const auto& r : requests) done += r->Done ? 1 : 0;
  EXPECT_EQ(done, 85);
  ASSERT_EQ(nav.Requests().size(), 15u);
  EXPECT_EQ(nav.Requests()[0], requests[85]);
  // Its turn is over: the next slice starts with the request after it.
  EXPECT_EQ(nav.Cursor(), 1);
  // A second tick in the same frame does nothing.
  nav.Tick();
  EXPECT_EQ(nav.Requests().size(), 15u);
  engine.RunFrame(0.02);
  nav.Tick();
  EXPECT_TRUE(nav.Requests().empty());
  for (const auto& r : requests) EXPECT_TRUE(r->Done && !r->Found && !r->Canceled);
}

TEST_F(Scheduling, TenRouteSearchesShareFortyEightQueriesAFrame) {
  Block({0, 1.5f}, {1, 3});  // a wall, so the searches need the graph
  Frames(1);
  std::vector<Nav::RequestPtr> requests;
  for (int i = 0; i < 10; ++i) requests.push_back(nav.RequestRoute(fighter.Get(), enemy.Get(), Goal(), false));
  int frames = 0, cappedFrames = 0;
  for (bool all = false; !all && frames < 2000; ++frames) {
    engine.RunFrame(0.02);
    nav.Tick();
    // A step already started completes, so one step may take the count past 48 by at most 3.
    ASSERT_LE(nav.UsedQueries(), 50);
    ASSERT_LE(nav.StepsThisFrame(), 256);
    if (nav.UsedQueries() >= 48) ++cappedFrames;
    all = true;
    for (const auto& r : requests) all = all && r->Done;
  }
  EXPECT_GT(cappedFrames, 0);
  for (const auto& r : requests) {
    EXPECT_TRUE(r->Found);
    EXPECT_FALSE(r->Steps.empty());
  }
  // Later searches of the same fighter size reuse the edges the first ones proved.
  EXPECT_FALSE(nav.CurrentGraph()->Edges.empty());
}

TEST_F(Scheduling, ADeadFighterCancelsAndOldRequestsExpire) {
  Nav::RequestPtr route = nav.RequestRoute(fighter.Get(), enemy.Get(), Goal(), false);
  fighter->Person()->Die();
  engine.RunFrame(0.02);
  nav.Tick();
  EXPECT_TRUE(route->Done);
  EXPECT_TRUE(route->Canceled);
  EXPECT_FALSE(route->Found);

  Nav::RequestPtr old = nav.RequestRoute(enemy.Get(), fighter.Get(), Goal(), false);
  Nav::RequestPtr check = nav.RequestStep(enemy.Get(), {{8, 0}, {9, 0}, false, false, 0});
  engine.GetTime().time += 4.01;  // the step check's limit, not yet the route's
  EXPECT_TRUE(check->Expired());
  EXPECT_FALSE(old->Expired());
  engine.GetTime().time += 8.0;
  EXPECT_TRUE(old->Expired());
  EXPECT_FALSE(old->Done);  // the planner marks it only when it next works on it
  engine.RunFrame(0.02);
  nav.Tick();
  for (const auto& r : {check, old}) {
    EXPECT_TRUE(r->Done);
    EXPECT_FALSE(r->Found);
    EXPECT_FALSE(r->Canceled);
  }
}

TEST_F(Scheduling, ARequestMadeAfterTheSliceWaitsForTheNextFrameAndNoneRunsWhileTimeStands) {
  engine.RunFrame(0.02);
  nav.Tick();
  Nav::RequestPtr late = CheapCheck();
  nav.Tick();
  EXPECT_FALSE(late->Done);
  engine::Time::SetTimeScale(0);
  engine.RunFrame(0.02);
  nav.Tick();
  EXPECT_FALSE(late->Done);
  engine::Time::SetTimeScale(1);
  engine.RunFrame(0.02);
  nav.Tick();
  EXPECT_TRUE(late->Done);
  // Cancelling is immediate for the caller; the planner drops the request at its next turn.
  Nav::RequestPtr dropped = nav.RequestRoute(fighter.Get(), enemy.Get(), Goal(), false);
  dropped->Cancel();
  EXPECT_TRUE(dropped->Done && dropped->Canceled);
  engine.RunFrame(0.02);
  nav.Tick();
  EXPECT_TRUE(nav.Requests().empty());
  EXPECT_FALSE(dropped->Found);
}

TEST_F(Scheduling, ClearCancelsEverything) {
  Nav::RequestPtr a = nav.RequestRoute(fighter.Get(), enemy.Get(), Goal(), false);
  Nav::RequestPtr b = CheapCheck();
  nav.EnsureGraph();
  nav.Clear();
  EXPECT_TRUE(a->Done && a->Canceled);
  EXPECT_TRUE(b->Done && b->Canceled);
  EXPECT_TRUE(nav.Requests().empty());
  EXPECT_FALSE(nav.Building());
  EXPECT_EQ(nav.Cursor(), 0);
}

}  // namespace
}  // namespace navigation_test
