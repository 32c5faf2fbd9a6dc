// The walk and jump checks and the launch formula, on hand-made terrain with a
// fighter box of 1 x 2 (height 2) under gravity 10.
#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

#include "NavigationFixture.h"
#include "engine/physics/Physics.h"

namespace navigation_test {
namespace {

constexpr Vec2 kSize{1, 2};
constexpr float kHeight = 2;
constexpr float kG = 10;

bool Clear(Nav::Task task, const Nav::CheckCell& cell) {
  Nav::RunToEnd(std::move(task));
  return cell->Clear;
}

TEST(NavigationLaunch, ClosedFormTakeOff) {
  struct Case {
    Vec2 from, to;
    float apex, g;
    bool ok;
    Vec2 velocity;
    float duration;
  } cases[] = {
      {{0, 0}, {2, 0}, 1, 10, true, {std::sqrt(5.0f), std::sqrt(20.0f)}, 2 * std::sqrt(0.2f)},
      {{0, 0}, {2, 0.6f}, 0.5f, 10, false, {}, 0},  // the landing is above the arc's top
      {{0, 0}, {2, 0}, 0, 10, false, {}, 0},
      {{0, 0}, {2, 0}, 1, 0.01f, false, {}, 0},  // no gravity to speak of: nobody jumps
      {{0, 0}, {2, 0}, NAN, 10, false, {}, 0},
      {{0, 0}, {INFINITY, 0}, 1, 10, false, {}, 0},
  };
  for (const Case& c : cases) {
    Vec2 v{9, 9};
    float t = 9;
    EXPECT_EQ(Nav::LaunchVelocity(c.from, c.to, c.apex, c.g, v, t), c.ok) << c.apex << " " << c.g;
    if (!c.ok) continue;
    EXPECT_NEAR(v.x, c.velocity.x, 1e-4f);
    EXPECT_NEAR(v.y, c.velocity.y, 1e-4f);
    EXPECT_NEAR(t, c.duration, 1e-4f);
  }
}

TEST_F(NavigationFixture, WalkChecksAsATable) {
  Block({5, 1}, {0.4f, 2});        // a post standing on the floor at x = 5
  Frames(1);
  struct Case {
    const char* what;
    Vec2 from, to;
    bool clear;
  } cases[] = {
      {"level ground", {0, 0}, {3, 0}, true},
      {"both ways", {3, 0}, {0, 0}, true},
      {"a rise of 0.18 is no walk", {0, 0}, {1, 0.18f}, false},
      {"into a post", {3, 0}, {7, 0}, false},
      {"out of the world box", {60, 0}, {63.8f, 0}, false},
      {"a bad point", {0, 0}, {NAN, 0}, false},
      {"no distance at all", {1, 0}, {1, 0}, true},
  };
  for (const Case& c : cases) {
    auto cell = std::make_shared<Nav::Check>();
    cell->Clear = !c.clear;
    EXPECT_EQ(Clear(nav.Walkable(c.from, c.to, kSize, cell), cell), c.clear) << c.what;
  }
  // A level walk of length d costs 3 + max(1, ceil(d / 0.3)) queries.
  auto cell = std::make_shared<Nav::Check>();
  EXPECT_EQ(Queries(nav.Walkable({0, 0}, {3, 0}, kSize, cell)), 3 + 10);
  // A rise ends the check before any query.
  EXPECT_EQ(Queries(nav.Walkable({0, 0}, {1, 0.3f}, kSize, cell)), 0);
}

TEST_F(OpenTerrain, WalkNeedsGroundEveryThirdOfAUnit) {
  Block({-5, -1}, {6, 2});  // ground from x = -8 to -2
  Block({5, -1}, {6, 2});   // and from 2 to 8: a gap of 4 between
  Frames(1);
  auto cell = std::make_shared<Nav::Check>();
  EXPECT_TRUE(Clear(nav.Walkable({-6, 0}, {-3, 0}, kSize, cell), cell));
  EXPECT_FALSE(Clear(nav.Walkable({-3, 0}, {3, 0}, kSize, cell), cell));
  // The support test: ground within 0.16 under the point, and not a surface the ray starts in.
  EXPECT_TRUE(nav.IsSupported({-5, 0.1f}, false));
  EXPECT_FALSE(nav.IsSupported({-5, 0.2f}, false));
  EXPECT_FALSE(nav.IsSupported({0, 0}, false));
  EXPECT_FALSE(nav.IsSupported({-5, -0.5f}, false));
  EXPECT_FALSE(nav.IsSupported({NAN, 0}, false));
}

// Inside a slice a walk's support rays are cast several at a time; each walk must still be judged as the
// same walk checked alone outside any slice, sample by sample, and charge the same queries.
TEST_F(OpenTerrain, WalksCheckedTogetherInSlicesAnswerAsEachAlone) {
  Block({-10, -1}, {12, 2});  // ground from x = -16 to -4
  Block({1.25f, -1}, {9.5f, 2});  // a gap of 0.5, then ground from -3.5 to 6
  Block({11, -1}, {6, 2});        // a gap of 2 with a plank sliding across it, ground from 8 to 14
  auto* plank = Block({7, -0.15f}, {2, 0.3f})->AddComponent<engine::RigidBody>();
  plank->SetGravityScale(0);
  plank->SetVelocity({0.4f, 0});
  const engine::Ref<VeduvezBody> fighter = Fighter({-12, 0});
  Frames(30);
  struct Case {
    const char* what;
    Vec2 from, to;
    bool clear;
  } cases[] = {
      {"a long level walk", {-15, 0}, {-5, 0}, true},
      {"over the narrow gap", {-6, 0}, {3, 0}, false},
      {"on the middle ground", {-3, 0}, {5.5f, 0}, true},
      {"the same way back", {5.5f, 0}, {-3, 0}, true},
      {"over the sliding plank", {3, 0}, {10, 0}, false},
      {"on the far ground", {13.5f, 0}, {10, 0}, true},
      {"off the far edge", {12, 0}, {15, 0}, false},
  };
  std::vector<Nav::RequestPtr> requests;
  for (const Case& c : cases) requests.push_back(nav.RequestStep(fighter.Get(), {c.from, c.to, false, false, 0}));
  int charged = 0, frames = 0;
  for (bool done = false; !done && frames < 40; ++frames) {
    engine.RunFrame(0.02);
    nav.Tick();
    charged += nav.QueriesThisFrame();
    done = std::all_of(requests.begin(), requests.end(), [](const Nav::RequestPtr& r) { return r->Done; });
  }
  // The walks share the slices' 48 queries: several frames, so turns end inside walks and resume later.
  EXPECT_GT(frames, 2);
  const Vec2 size = Nav::Clearance(*fighter);
  int alone = 0;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    ASSERT_TRUE(requests[i]->Done) << c.what;
    EXPECT_FALSE(requests[i]->Canceled) << c.what;
    EXPECT_EQ(requests[i]->Found, c.clear) << c.what;
    auto cell = std::make_shared<Nav::Check>();
    alone += Queries(nav.Walkable(c.from, c.to, size, cell));
    EXPECT_EQ(cell->Clear, c.clear) << c.what << " alone";
  }
  EXPECT_EQ(charged, alone);
}

TEST_F(NavigationFixture, JumpChecksAsATable) {
  Block({4, 0.5f}, {2, 1});     // a ledge 1 high from x = 3 to 5
  Block({-6, 10}, {0.4f, 20});  // a wall up to y = 20 at x = -6
  Frames(1);
  struct Case {
    const char* what;
    Vec2 from, to;
    bool clear;
  } cases[] = {
      {"up onto the ledge", {1.5f, 0}, {4, 1}, true},
      {"down from the ledge", {4, 1}, {6.5f, 0}, true},
      {"across level ground", {8, 0}, {12, 0}, true},
      {"wider than three heights", {8, 0}, {14.1f, 0}, false},
      {"higher than five heights less 0.15", {8, 0}, {9, 9.9f}, false},
      {"over a wall of 20", {-5, 0}, {-7, 0}, false},
      {"onto thin air", {8, 0}, {10, 3}, false},
  };
  for (const Case& c : cases) {
    auto cell = std::make_shared<Nav::Check>();
    EXPECT_EQ(Clear(nav.Jump(c.from, c.to, kSize, kHeight, kG, 0.35f, cell, false), cell), c.clear) << c.what;
    if (!c.clear) continue;
    EXPECT_TRUE(cell->Step.Jump) << c.what;
    EXPECT_EQ(cell->Step.From, c.from);
    EXPECT_EQ(cell->Step.Point, c.to);
    EXPECT_GE(cell->Step.Apex, std::max(0.35f, c.to.y - c.from.y + 0.2f)) << c.what;
  }
  // Span and drop limits cost nothing.
  auto cell = std::make_shared<Nav::Check>();
  EXPECT_EQ(Queries(nav.Jump({8, 0}, {14.1f, 0}, kSize, kHeight, kG, 0.35f, cell, false)), 0);
  // A landing in the air is allowed for the jump at an enemy.
  EXPECT_TRUE(Clear(nav.Jump({8, 0}, {10, 3}, kSize, kHeight, kG, 1.6f, cell, true), cell));
  EXPECT_TRUE(cell->Step.AllowUnsupportedLanding);
  // Near the ceiling: feet at 20 and a box 2.08 high leave an apex of at most 1.8.
  Block({30, 19.5f}, {6, 1});
  Frames(1);
  EXPECT_FALSE(Clear(nav.Jump({29, 20}, {31, 20}, {1, 2.08f}, kHeight, kG, 1.81f, cell, false), cell));
  EXPECT_TRUE(Clear(nav.Jump({29, 20}, {31, 20}, {1, 2.08f}, kHeight, kG, 0.35f, cell, false), cell));
  EXPECT_LE(cell->Step.Apex, 1.8f + 1e-4f);
}

TEST_F(NavigationFixture, TransitionWalksWhenItCanAndJumpsOtherwise) {
  Block({4, 0.5f}, {2, 1});
  Frames(1);
  auto cell = std::make_shared<Nav::Check>();
  EXPECT_TRUE(Clear(nav.Transition({0, 0}, {1.5f, 0}, kSize, kHeight, kG, cell), cell));
  EXPECT_FALSE(cell->Step.Jump);
  // A spot 0.18 higher is no walk: a jump with an apex of at least the rise + 0.2.
  Block({-4, 0.09f}, {2, 0.18f});
  Frames(1);
  EXPECT_TRUE(Clear(nav.Transition({-6, 0}, {-4, 0.18f}, kSize, kHeight, kG, cell), cell));
  EXPECT_TRUE(cell->Step.Jump);
  EXPECT_GE(cell->Step.Apex, 0.38f - 1e-5f);
}

TEST_F(NavigationFixture, ArcSamplesAndItsTakeOffAllowance) {
  Frames(1);
  // A flight of 2 * sqrt(0.2) s (about 0.894) under g 10: ceil(0.894 * sqrt(50)) = 7, raised to 8 segments,
  // plus the take-off overlap and the landing box.
  auto cell = std::make_shared<Nav::Check>();
  EXPECT_EQ(Queries(nav.Arc({0, 0}, {2, 0}, kSize, 1, kG, cell)), 10);
  EXPECT_TRUE(cell->Clear);

  // A pole the fighter already stands in at take-off does not stop the rising part.
  Block({10, 0.5f}, {0.2f, 1});
  Frames(1);
  EXPECT_TRUE(Clear(nav.Arc({10, 0}, {12, 0}, kSize, 2, kG, cell), cell));
  // Without the allowance (a plain sweep from inside it) it does.
  EXPECT_FALSE(Clear(nav.CastSegment({10, 0}, {10.3f, 1}, kSize, cell, nullptr), cell));
  auto set = std::make_shared<std::unordered_set<uint32_t>>();
  engine::Collider* pole = nullptr;
  {
    std::array<engine::Collider*, 8> found{};
    const int n = engine::Physics::OverlapPoint({10, 0.5f}, engine::QueryFilter::Solid(), found);
    ASSERT_EQ(n, 1);
    pole = found[0];
  }
  set->insert(pole->InstanceId());
  EXPECT_TRUE(Clear(nav.CastSegment({10, 0}, {10.3f, 1}, kSize, cell, set), cell));
  // Falling through it is blocked, allowance or not.
  EXPECT_FALSE(Clear(nav.CastSegment({10, 1}, {10.3f, 0.5f}, kSize, cell, set), cell));
  // Zero-length sweeps are clear without a query; non-finite ones are not clear.
  EXPECT_EQ(Queries(nav.CastSegment({3, 0}, {3, 0}, kSize, cell, nullptr)), 0);
  EXPECT_TRUE(cell->Clear);
  EXPECT_FALSE(Clear(nav.CastSegment({3, 0}, {NAN, 0}, kSize, cell, nullptr), cell));
  EXPECT_FALSE(Clear(nav.ClearBox({INFINITY, 0}, kSize, cell), cell));
}

TEST_F(NavigationFixture, ARisingSweepOutOfAHeapIsStoppedOnlyByWhatLiesInItsWay) {
  // The fighter stands among pebbles (all allowed at take-off), with or without a plate across its
  // way up; a buffer's worth of pebbles fills the hit list, which reads as blocked.
  struct Case {
    int pebbles;
    bool plate;
    bool clear;
  };
  const Case cases[] = {{0, false, true},  {0, true, false},  {3, false, true},   {3, true, false},
                        {12, false, true}, {12, true, false}, {60, false, true},  {60, true, false},
                        {300, false, false}};
  auto cell = std::make_shared<Nav::Check>();
  float x = -50;
  for (const Case& c : cases) {
    x += 8;
    auto set = std::make_shared<std::unordered_set<uint32_t>>();
    for (int i = 0; i < c.pebbles; ++i) {
      const int columns = 15;
      const Vec2 at(x - 0.42f + 0.06f * static_cast<float>(i % columns), 0.2f + 0.09f * static_cast<float>(i / columns));
      set->insert(Block(at, {0.05f, 0.05f})->GetComponent<engine::Collider>()->InstanceId());
    }
    if (c.plate) Block({x + 0.3f, 3}, {0.6f, 0.1f});
    Frames(1);
    cell->Clear = !c.clear;
    EXPECT_EQ(Clear(nav.CastSegment({x, 0}, {x + 0.3f, 1}, kSize, cell, set), cell), c.clear)
        << c.pebbles << " pebbles, plate " << c.plate;
  }
}

TEST_F(NavigationFixture, ASliceKeepsItsBoxAnswersAndTheNextLooksAgain) {
  const engine::Ref<VeduvezBody> fighter = Fighter({-12, 0});
  Frames(30);
  // A walk that goes nowhere is stopped by nothing but its box: one box query and two support rays.
  const auto stand = [&](Vec2 at) { return nav.RequestStep(fighter.Get(), {at, at, false, false, 0}); };
  const auto slice = [&] {
    engine.RunFrame(0.02);
    nav.Tick();
    return nav.QueriesThisFrame();
  };
  const Nav::RequestPtr first[] = {stand({5, 0}), stand({5, 0}), stand({-5, 0}), stand({5, 0})};
  // The same box asked again in the slice is answered as before and charged as before.
  EXPECT_EQ(slice(), 4 * 3);
  for (const Nav::RequestPtr& r : first) {
    ASSERT_TRUE(r->Done);
    EXPECT_TRUE(r->Found);
  }
  // A post put into the box between two slices: the next slice asks the scene again.
  Block({5.2f, 1}, {0.2f, 2});
  const Nav::RequestPtr second[] = {stand({5, 0}), stand({-5, 0}), stand({5, 0})};
  slice();
  for (const Nav::RequestPtr& r : second) ASSERT_TRUE(r->Done);
  EXPECT_FALSE(second[0]->Found);
  EXPECT_TRUE(second[1]->Found);
  EXPECT_FALSE(second[2]->Found);
}

TEST_F(OpenTerrain, ASliceKeepsItsSupportAnswersAndTheNextLooksAgain) {
  Block({-12, -0.5f}, {4, 1});
  const engine::Ref<engine::SceneObject> ledge = Block({5, -0.5f}, {4, 1});
  const engine::Ref<VeduvezBody> fighter = Fighter({-12, 0});
  Frames(30);
  const auto hop = [&] { return nav.RequestStep(fighter.Get(), {{4, 0}, {5, 0}, true, false, 1}); };
  const auto slice = [&] {
    engine.RunFrame(0.02);
    nav.Tick();
    return nav.QueriesThisFrame();
  };
  // The same hop asked twice in one slice: answered alike and charged alike.
  const Nav::RequestPtr once[] = {hop()};
  EXPECT_GT(slice(), 1);
  const int charged = nav.QueriesThisFrame();
  const Nav::RequestPtr twice[] = {hop(), hop()};
  EXPECT_EQ(slice(), 2 * charged);
  for (const Nav::RequestPtr& r : {once[0], twice[0], twice[1]}) {
    ASSERT_TRUE(r->Done);
    EXPECT_TRUE(r->Found);
  }
  // The ledge gone between two slices: the next slice asks the scene again.
  engine::Destroy(ledge.Get());
  Frames(1);
  const Nav::RequestPtr after = hop();
  slice();
  ASSERT_TRUE(after->Done);
  EXPECT_FALSE(after->Found);
}

TEST_F(NavigationFixture, BoxChecksReadAFullListAsBlockedThoughOnlyObstaclesStop) {
  const Vec2 box{3, 4};
  const auto met = [&](Vec2 feet) {
    std::array<engine::Collider*, Nav::BufferSize> found{};
    return engine::Physics::OverlapBox(feet + Vec2(0, box.y / 2 + 0.08f), box, 0,
                                       engine::QueryFilter{Nav::EnvironmentMask, false}, found);
  };
  auto cell = std::make_shared<Nav::Check>();
  const auto clear = [&](Vec2 feet) {
    cell->Clear = !cell->Clear;
    return Clear(nav.ClearBox(feet, box, cell), cell);
  };
  // A post among people blocks; people alone do not.
  Block({20.5f, 1}, {0.2f, 2});
  Frames(1);
  Fighter({20, 0});
  Fighter({30, 0});
  EXPECT_FALSE(clear({20, 0}));
  EXPECT_TRUE(clear({30, 0}));
  // People crowd into one box until it meets a buffer's worth of colliders: from then on it is blocked.
  std::vector<engine::Ref<VeduvezBody>> people;
  int full = 0;
  while (full == 0 && people.size() < 40) {
    const int before = met({0, 0});
    people.push_back(Fighter({0.1f * static_cast<float>(people.size() % 5), 0}));
    const int now = met({0, 0});
    ASSERT_GT(now, before);
    if (now >= Nav::BufferSize) full = static_cast<int>(people.size());
    EXPECT_EQ(clear({0, 0}), full == 0) << people.size() << " people, " << now << " colliders";
  }
  EXPECT_GT(full, 1);
}

}  // namespace
}  // namespace navigation_test
