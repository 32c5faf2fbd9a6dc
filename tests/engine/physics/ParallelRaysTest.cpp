// Parallel rays asked together answer, ray by ray, exactly what each ray asked alone answers,
// less the colliders the caller refuses: on a jumble of boxes, circles, concave outlines and
// moving pieces (whose boxes in the tree are fattened and lag their shapes), from starts
// inside, on and outside, along the axes (one box query) and slanted (each ray alone).
#include <array>
#include <cmath>
#include <vector>

#include "QueryJumble.h"
#include "engine/core/RandomGenerator.h"
#include "engine/physics/PhysicsWorld.h"

namespace physics_test {
namespace {

using ParallelRays = QueryJumble;

TEST_F(ParallelRays, EachRayAnswersWhatItsOwnRaycastAnswers) {
  BuildJumble();
  AddMovingPiecesAndRow();
  all.push_back(StaticBox({-0.6f, 0.9f}, {0.8f, 0.6f}, 3));  // overlapping, on a layer the filter may leave out
  Frames(3);

  RandomGenerator rng(41);
  constexpr size_t kSlice = 24;
  std::array<RaycastHit, 3 * kSlice> together;
  std::array<RaycastHit, 64> alone;
  int hits = 0, starts = 0, ties = 0, refusedSeen = 0, slanted = 0;
  for (int q = 0; q < 3000; ++q) {
    Vec2 dir;
    float distance = rng.Range(0.0f, 6.0f);
    switch (q % 5) {
      case 0: dir = {0, -1}; break;  // support probes
      case 1: dir = {0, 1}; break;
      case 2: dir = {q % 2 ? 1.0f : -1.0f, 0}; break;
      case 3: dir = Vec2{1, 0}.Rotated(rng.Range(0.0f, 360.0f)), ++slanted; break;
      default: dir = {0, -1}, distance = q % 3 ? rng.Range(0.5f, 3.0f) : 0.0f; break;
    }
    const float spread = q % 4 == 0 ? 0.32f : rng.Range(0.0f, 2.0f);
    Vec2 base{rng.Range(-9.0f, 9.0f), rng.Range(-5.0f, 4.5f)};
    if (q % 5 == 4) base = Vec2{-2.0f + 1.0f * (q / 5 % 3), q % 10 == 4 ? -4.0f : rng.Range(-3.9f, -2.0f)};  // a seam
    std::array<Vec2, 3> origins{base, base + Vec2{-spread, 0}, base + Vec2{spread, 0}};
    if (q % 37 == 0) origins[1] = {NAN, 0};  // a bad start finds nothing, the others are answered
    const uint32_t refused = q % 3 == 0 ? 0u : rng.Range(0, 1 << 20);
    auto take = [&](const Collider& c) {
      for (size_t i = 0; i < all.size() && i < 32; ++i)
        if (all[i] == &c) return (refused >> i & 1u) == 0;
      return true;
    };
    const QueryFilter filter = q % 2 ? QueryFilter::All() : QueryFilter::Solid(~(1u << 3));
    std::array<int, 3> counts{};
    PhysicsWorld::Current().ParallelRaycasts(origins, dir, distance, filter, take, together, counts);
    SCOPED_TRACE(::testing::Message() << "query " << q);
    for (size_t r = 0; r < origins.size(); ++r) {
      SCOPED_TRACE(::testing::Message() << "ray " << r);
      const int n = Physics::Raycast(origins[r], dir, distance, filter, alone);
      ASSERT_LT(n, static_cast<int>(alone.size()));
      std::vector<RaycastHit> want;
      for (int i = 0; i < n; ++i)
        if (take(*alone[i].collider)) want.push_back(alone[i]);
      refusedSeen += n - static_cast<int>(want.size());
      if (want.size() > kSlice) want.resize(kSlice);
      ASSERT_EQ(counts[r], static_cast<int>(want.size()));
      for (size_t i = 0; i < want.size(); ++i) {
        const RaycastHit& got = together[r * kSlice + i];
        ASSERT_EQ(got.collider, want[i].collider) << "hit " << i;
        EXPECT_EQ(got.rigidBody, want[i].rigidBody);
        EXPECT_EQ(got.centroid, want[i].centroid);
        EXPECT_EQ(got.point, want[i].point);
        EXPECT_EQ(got.normal, want[i].normal);
        EXPECT_EQ(got.distance, want[i].distance);
        EXPECT_EQ(got.fraction, want[i].fraction);
        starts += got.distance == 0;
        ties += i > 0 && got.distance == want[i - 1].distance;
      }
      hits += counts[r];
    }
  }
  EXPECT_GT(hits, 3000);
  EXPECT_GT(starts, 200);
  EXPECT_GT(ties, 100);
  EXPECT_GT(refusedSeen, 500);
  EXPECT_GT(slanted, 500);
}

TEST_F(ParallelRays, BadInputFindsNothing) {
  StaticBox({0, -1}, {10, 1});
  Frames(1);
  const std::array<Vec2, 2> origins{Vec2{0, 0}, Vec2{1, 0}};
  std::array<RaycastHit, 8> hits;
  std::array<int, 2> counts{};
  auto any = [](const Collider&) { return true; };
  PhysicsWorld& world = PhysicsWorld::Current();
  world.ParallelRaycasts(origins, {0, -1}, 3, QueryFilter::Solid(), any, hits, counts);
  EXPECT_EQ(counts[0], 1);
  EXPECT_EQ(counts[1], 1);
  world.ParallelRaycasts(origins, {NAN, -1}, 3, QueryFilter::Solid(), any, hits, counts);
  EXPECT_EQ(counts[0] + counts[1], 0);
  world.ParallelRaycasts(origins, {0, -1}, INFINITY, QueryFilter::Solid(), any, hits, counts);
  EXPECT_EQ(counts[0] + counts[1], 0);
  // Fewer hits than rays: no slice to fill.
  world.ParallelRaycasts(origins, {0, -1}, 3, QueryFilter::Solid(), any, std::span<RaycastHit>(hits).first(1), counts);
  EXPECT_EQ(counts[0] + counts[1], 0);
}

}  // namespace
}  // namespace physics_test
