// The beacon's launch, and what follows a round: the cleanup and the separation, each
// watched step by step for the work it does in one frame (counted, not timed).
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "WarFixture.h"
#include "engine/physics/BoxCollider.h"
#include "person/VeduvezHolding.h"
#include "war/VeduvezBattleCleanup.h"
#include "war/VeduvezBattleSeparation.h"
#include "war/VeduvezWarBeacon.h"

namespace war_test {
namespace {

/// The world still lists this very body (a removed one is gone from the list, alive or not).
bool Registered(const VeduvezObjectWorld& world, const engine::Ref<VeduvezBody>& body) {
  const auto& all = world.Bodies();
  return body.WasSet() && std::any_of(all.begin(), all.end(), [&](const auto& r) { return r == body; });
}

TEST_F(WarFixture, TheBeaconsRocketStartsTheRoundAtItsPlace) {
  Person(-4);
  Person(8);
  engine::Ref<VeduvezBody> beacon = Spawn("war_beacon", {3, 1.5f});
  ASSERT_TRUE(beacon && beacon->WarBeacon());
  Steps(10);
  engine::Time::SetTimeScale(0);
  EXPECT_FALSE(war->FireBeacon(*beacon));  // not while time stands still
  engine::Time::SetTimeScale(1);
  ASSERT_TRUE(war->FireBeacon(*beacon));
  EXPECT_TRUE(war->BeaconBusy(*beacon));
  EXPECT_FALSE(war->FireBeacon(*beacon));  // a busy beacon starts no second show
  Steps(20);  // 0.4 s: still charging
  EXPECT_FALSE(war->Active());
  const float x = VeduvezPart::RigidBodyOf(*beacon)->Position().x;
  Steps(10);
  ASSERT_TRUE(war->Active());
  EXPECT_NEAR(war->Divider(), x, 1e-4f);
  EXPECT_EQ(war->Round(), 1);
  // The show ends by blowing the base up: the beacon leaves the world.
  for (int i = 0; i < 600 && Registered(*world, beacon); ++i) Steps(1);
  EXPECT_FALSE(Registered(*world, beacon));
}

TEST_F(WarFixture, RemovingAChargingBeaconStartsNoWar) {
  engine::Ref<VeduvezBody> beacon = Spawn("war_beacon", {0, 1.5f});
  ASSERT_TRUE(beacon);
  Steps(5);
  ASSERT_TRUE(war->FireBeacon(*beacon));
  Steps(10);
  world->Remove(beacon.Get());
  Seconds(1.5);
  EXPECT_FALSE(war->Active());
  EXPECT_EQ(war->Round(), 0);
}

TEST_F(WarFixture, CleanupRemovesTheFallenAndLooseWeaponsAFewAtATime) {
  engine::Ref<VeduvezBody> survivor, red;
  Person(-4, &survivor);
  Person(6, &red);
  engine::Ref<VeduvezBody> held = world->SpawnHeldFromCatalog(Index("knife"), survivor->Holding());
  ASSERT_TRUE(held);
  std::vector<engine::Ref<VeduvezBody>> loose;
  for (int i = 0; i < 12; ++i) loose.push_back(Spawn("pistol", {-20.0f + 1.5f * static_cast<float>(i), 0.5f}));
  war->Begin(0, nullptr, false);
  Kill(red);
  for (int i = 0; i < 200 && war->Active(); ++i) Steps(1);
  ASSERT_EQ(war->Result(), VeduvezWar::Outcome::BlueVictory);
  VeduvezBattleCleanup& cleanup = war->Cleanup();
  EXPECT_TRUE(cleanup.Running());
  int frames = 0, removedTotal = 0;
  while ((cleanup.Running() || war->AwaitingCleanup()) && frames < 400) {
    Steps(1);
    ++frames;
    EXPECT_LE(cleanup.LastExamined(), VeduvezBattleCleanup::EntriesPerFrame);
    EXPECT_LE(cleanup.LastFrozen(), 1);
    EXPECT_LE(cleanup.LastRemoved(), 1);
    removedTotal += cleanup.LastRemoved();
  }
  EXPECT_FALSE(cleanup.Running());
  EXPECT_GE(removedTotal, 13);   // the dead fighter and the twelve loose pistols, one per frame
  EXPECT_GE(frames, 13);
  EXPECT_FALSE(Registered(*world, red));
  for (const auto& p : loose) EXPECT_FALSE(Registered(*world, p));
  EXPECT_TRUE(Registered(*world, survivor));
  EXPECT_TRUE(Registered(*world, held));  // the knife in a survivor's hand stays
}

// Two blue fighters inside each other at the round's end are pushed 0.08 apart, each half the
// way, and restored one at a time. Watched from the round's end, with the budget lifted (every
// per-frame cap is then reached where it can be) and at nothing (only each batch's first item).
TEST_F(WarFixture, SeparationPushesOverlappingTeammatesApartWithinItsBudget) {
  for (const double budget : {std::numeric_limits<double>::infinity(), 0.0}) {
    SCOPED_TRACE(budget);
    engine::Ref<VeduvezBody> a, b, red;
    Person(-6, &a);
    Person(-6, &b);
    Person(8, &red);
    AftermathBudget(budget);
    // Inside each other before the first step: the side layer keeps them so.
    war->Begin(0, nullptr, false);
    Seconds(1);
    Kill(red);
    VeduvezBattleSeparation& separation = war->Separation();
    int frames = 0, mostItems = 0, restores = 0;
    int64_t lastRestore = -100, closestRestores = 1000;
    float middle = NAN;
    while ((war->Active() || separation.Running() || war->Cleanup().Running() || war->AwaitingCleanup()) &&
           frames < 1500) {
      if (std::isnan(middle) && separation.Running())
        middle = (VeduvezPart::BoundsOf(*a).Center.x + VeduvezPart::BoundsOf(*b).Center.x) / 2;
      const bool restoring = separation.CurrentPhase() == VeduvezBattleSeparation::Phase::Restoring;
      Steps(1);
      ++frames;
      EXPECT_LE(separation.LastQueries(), VeduvezBattleSeparation::QueriesPerFrame);
      EXPECT_LE(separation.LastItems(), VeduvezBattleSeparation::BodiesPerFrame);
      EXPECT_LE(separation.LastComparisons(), VeduvezBattleSeparation::ComparisonsPerFrame);
      mostItems = std::max(mostItems, separation.LastItems());
      if (restoring && separation.LastItems() > 0) {
        ++restores;
        closestRestores = std::min(closestRestores, engine::Time::frameCount() - lastRestore);
        lastRestore = engine::Time::frameCount();
      }
    }
    ASSERT_FALSE(std::isnan(middle)) << "the separation never ran";
    EXPECT_FALSE(separation.Running());
    EXPECT_FALSE(war->OwnsCollisionLayers());
    EXPECT_EQ(VeduvezWar::CollisionLayerUsers(), 0);
    const VeduvezBounds ba = VeduvezPart::BoundsOf(*a), bb = VeduvezPart::BoundsOf(*b);
    const float gap = std::max(bb.Min().x - ba.Max().x, ba.Min().x - bb.Max().x);
    EXPECT_GE(gap, VeduvezBattleSeparation::Gap - 0.05f);
    EXPECT_NEAR((ba.Center.x + bb.Center.x) / 2, middle, 0.1f) << "each moved half the way";
    EXPECT_NE((*a->Parts())[1]->OwnerPtr()->Layer(), 27);  // back on its own layer
    // One at a time, at least 0.06 s of the frame clock apart (three frames of 0.02 s).
    EXPECT_EQ(restores, 2);
    EXPECT_GE(closestRestores, 3);
    EXPECT_EQ(mostItems, budget > 0 ? 2 : 1);  // both prepared in one frame, or one a frame
    world->Clear();
    Steps(2);
  }
}

}  // namespace
}  // namespace war_test

namespace war_test {
namespace {

// A fighter boxed in (a wall at its side, a ceiling over it) against a teammate that may not be
// moved can be neither pushed nor lifted: the separation gives up after its planning passes and
// restores everybody, so the side layers and the endless contact grace do not outlive the round.
TEST_F(WarFixture, ASeparationThatCannotSettleStillEnds) {
  engine::Ref<VeduvezBody> held, boxed, red;
  Person(-6, &held);
  Person(-5.6f, &boxed);
  Person(10, &red);
  war->Begin(0, nullptr, false);
  Seconds(0.5);
  const VeduvezBounds box = VeduvezPart::BoundsOf(*boxed);
  auto* wall = engine::SceneObject::Create("Wall");
  wall->SetPosition(Vec2(box.Max().x + 0.3f, 6));
  wall->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 12});
  auto* ceiling = engine::SceneObject::Create("Ceiling");
  ceiling->SetPosition(Vec2(box.Center.x, box.Max().y + 0.35f));
  ceiling->AddComponent<engine::BoxCollider>()->SetSize({4, 0.6f});
  Kill(red);
  for (int i = 0; i < 200 && war->Active(); ++i) Steps(1);
  ASSERT_FALSE(war->Active());
  held->SetIsBeingDragged(true);  // the player holds this one: it is not moved
  VeduvezBattleSeparation& separation = war->Separation();
  bool ran = false;
  int frames = 0;
  for (; frames < 3000 && (separation.Running() || war->Cleanup().Running() || war->AwaitingCleanup()); ++frames) {
    Steps(1);
    ran |= separation.Running();
  }
  EXPECT_TRUE(ran);
  EXPECT_FALSE(separation.Running()) << "still separating after " << frames << " frames";
  EXPECT_FALSE(war->OwnsCollisionLayers());
  held->SetIsBeingDragged(false);
}

}  // namespace
}  // namespace war_test

namespace war_test {
namespace {

// Six fighters standing deep inside each other: a moving batch spends its four casts on the
// first four, and the others move in the next frame. Every move covers its planned offset up
// to five units a second since that fighter's own last move (never its last turn in a batch).
TEST_F(WarFixture, EachSeparationMoveKeepsFiveUnitsASecondSinceTheFightersLastMove) {
  std::vector<engine::Ref<VeduvezBody>> blue;
  for (int i = 0; i < 6; ++i) {
    engine::Ref<VeduvezBody> b;
    Person(-8 + 0.3f * static_cast<float>(i), &b);
    blue.push_back(b);
  }
  engine::Ref<VeduvezBody> red;
  Person(10, &red);
  AftermathBudget(std::numeric_limits<double>::infinity());
  war->Begin(0, nullptr, false);
  Seconds(0.5);
  Kill(red);
  VeduvezBattleSeparation& separation = war->Separation();
  using Phase = VeduvezBattleSeparation::Phase;
  std::map<uint32_t, double> lastMove;  // by body id: when the separation last moved it
  auto rootX = [](const VeduvezBody& b) { return VeduvezPart::RigidBodyOf(b)->Position().x; };
  int moves = 0, waited = 0, frames = 0;
  for (; frames < 1500 && (war->Active() || separation.Running() || war->Cleanup().Running() || war->AwaitingCleanup());
       ++frames) {
    if (separation.Running() && lastMove.empty())
      for (const auto& e : separation.Entries()) lastMove[e.Body.Get()->InstanceId()] = e.LastMove;
    const bool moving = separation.CurrentPhase() == Phase::Moving;
    std::map<uint32_t, std::pair<float, float>> before;  // planned offset and root x
    if (moving)
      for (const auto& e : separation.Entries())
        if (const VeduvezBody* b = e.Body.Get()) before[b->InstanceId()] = {e.Offset.x, rootX(*b)};
    Steps(1);
    if (!moving) continue;
    const double now = engine::Time::time();
    int movedThisFrame = 0;
    for (const auto& b : blue) {
      const auto it = before.find(b->InstanceId());
      if (it == before.end()) continue;
      const float planned = it->second.first, moved = rootX(*b) - it->second.second;
      if (std::fabs(moved) < 0.03f) continue;  // not moved this frame (a sway is smaller)
      ++movedThisFrame;
      ++moves;
      const double since = now - lastMove[b->InstanceId()];
      const float step = static_cast<float>(std::clamp(since, 0.02, 0.12)) * VeduvezBattleSeparation::Speed;
      const float expected = std::min(std::fabs(planned), step);
      EXPECT_GT(moved * planned, 0) << "moved against its plan";
      EXPECT_NEAR(std::fabs(moved), expected, 0.02f) << "planned " << planned << ", " << since << " s since its last move";
      lastMove[b->InstanceId()] = now;
    }
    EXPECT_LE(movedThisFrame, VeduvezBattleSeparation::QueriesPerFrame);
    if (movedThisFrame == VeduvezBattleSeparation::QueriesPerFrame) ++waited;
  }
  EXPECT_FALSE(separation.Running()) << "still separating after " << frames << " frames";
  EXPECT_GE(moves, 6);
  EXPECT_GT(waited, 0) << "no batch ran out of casts: the case is not shown";
}

}  // namespace
}  // namespace war_test

namespace war_test {
namespace {

// Rows of fighters holding automatic rifles (boxes over three units long) after a round, one
// against a wall and one in the open. A pushed fighter stays where it was pushed instead of
// stepping back over the ground it stood on, so the row by the wall, whose neighbour takes
// every push alone, settles within the planning passes like the open one.
TEST_F(WarFixture, RowsOfArmedFightersSettleAtAWallAndInTheOpen) {
  struct Case {
    const char* where;
    float first, spacing;
    int fighters;
    bool byTheWall;
  };
  constexpr float kWallFace = -6.7f;
  auto* wall = engine::SceneObject::Create("Wall");
  wall->SetPosition(Vec2(kWallFace - 0.3f, 3));
  wall->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 6});
  for (const Case& c : {Case{"at a wall", -6, 0.5f, 3, true}, Case{"in the open", -30, 0.25f, 5, false}}) {
    SCOPED_TRACE(c.where);
    std::vector<engine::Ref<VeduvezBody>> row, rifles;
    for (int i = 0; i < c.fighters; ++i) {
      engine::Ref<VeduvezBody> b;
      Person(c.first + c.spacing * static_cast<float>(i), &b);
      ASSERT_TRUE(b);
      row.emplace_back(b);
      rifles.emplace_back(world->SpawnHeldFromCatalog(Index("automatic_rifle"), b->Holding()));
      ASSERT_TRUE(rifles.back());
    }
    engine::Ref<VeduvezBody> red;
    Person(10, &red);
    AftermathBudget(std::numeric_limits<double>::infinity());
    war->Begin(0, nullptr, false);
    Seconds(1);
    Kill(red);
    VeduvezBattleSeparation& separation = war->Separation();
    bool ran = false;
    for (int frames = 0; frames < 1500 && (war->Active() || separation.Running() || war->Cleanup().Running() ||
                                           war->AwaitingCleanup());
         ++frames) {
      Steps(1);
      ran |= separation.Running();
    }
    ASSERT_TRUE(ran) << "the separation never ran";
    EXPECT_FALSE(separation.Running());
    EXPECT_LT(separation.Passes(), VeduvezBattleSeparation::PlanningPassLimit) << "restored unsettled";
    // Each fighter with its rifle, left to right: every pair keeps the gap, nobody is in the wall.
    std::vector<VeduvezBounds> boxes;
    for (size_t i = 0; i < row.size(); ++i) {
      ASSERT_TRUE(row[i] && rifles[i]);
      VeduvezBounds box = VeduvezPart::BoundsOf(*row[i]);
      box.Encapsulate(VeduvezPart::BoundsOf(*rifles[i]));
      boxes.push_back(box);
    }
    std::sort(boxes.begin(), boxes.end(),
              [](const VeduvezBounds& a, const VeduvezBounds& b) { return a.Min().x < b.Min().x; });
    for (size_t i = 1; i < boxes.size(); ++i)
      EXPECT_GE(boxes[i].Min().x - boxes[i - 1].Max().x, VeduvezBattleSeparation::Gap - 0.05f) << "pair " << i;
    if (c.byTheWall) {
      EXPECT_GE(boxes.front().Min().x, kWallFace - 0.02f);
    }
    world->Clear();
    Steps(2);
  }
}

}  // namespace
}  // namespace war_test
