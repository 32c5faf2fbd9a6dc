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

// One query of the jumble: three rays side by side, a direction, a length, a filter and the
// colliders the caller refuses.
struct RayQuery {
  std::array<Vec2, 3> origins;
  Vec2 dir;
  float distance;
  QueryFilter filter = QueryFilter::All();
  uint32_t refused = 0;  // bit i refuses the i-th of the jumble's first 32 colliders
  bool Takes(const std::vector<Collider*>& all, const Collider& c) const {
    for (size_t i = 0; i < all.size() && i < 32; ++i)
      if (all[i] == &c) return (refused >> i & 1u) == 0;
    return true;
  }
};

RayQuery MakeQuery(int q, RandomGenerator& rng, int& slanted) {
  RayQuery query;
  query.distance = rng.Range(0.0f, 6.0f);
  switch (q % 5) {
    case 0: query.dir = {0, -1}; break;  // support probes
    case 1: query.dir = {0, 1}; break;
    case 2: query.dir = {q % 2 ? 1.0f : -1.0f, 0}; break;
    case 3: query.dir = Vec2{1, 0}.Rotated(rng.Range(0.0f, 360.0f)), ++slanted; break;
    default: query.dir = {0, -1}, query.distance = q % 3 ? rng.Range(0.5f, 3.0f) : 0.0f; break;
  }
  const float spread = q % 4 == 0 ? 0.32f : rng.Range(0.0f, 2.0f);
  Vec2 base{rng.Range(-9.0f, 9.0f), rng.Range(-5.0f, 4.5f)};
  if (q % 5 == 4) base = Vec2{-2.0f + 1.0f * (q / 5 % 3), q % 10 == 4 ? -4.0f : rng.Range(-3.9f, -2.0f)};  // a seam
  query.origins = {base, base + Vec2{-spread, 0}, base + Vec2{spread, 0}};
  if (q % 37 == 0) query.origins[1] = {NAN, 0};  // a bad start finds nothing, the others are answered
  query.refused = q % 3 == 0 ? 0u : rng.Range(0, 1 << 20);
  query.filter = q % 2 ? QueryFilter::All() : QueryFilter::Solid(~(1u << 3));
  return query;
}

// The list a ray asked alone gets, less the refused colliders, cut to a slice.
std::vector<RaycastHit> AloneList(const std::vector<Collider*>& all, const RayQuery& query, size_t r, size_t slice,
                                  int* refusedSeen = nullptr) {
  std::array<RaycastHit, 64> alone;
  const int n = Physics::Raycast(query.origins[r], query.dir, query.distance, query.filter, alone);
  EXPECT_LT(n, static_cast<int>(alone.size()));
  std::vector<RaycastHit> want;
  for (int i = 0; i < n; ++i)
    if (query.Takes(all, *alone[i].collider)) want.push_back(alone[i]);
  if (refusedSeen) *refusedSeen += n - static_cast<int>(want.size());
  if (want.size() > slice) want.resize(slice);
  return want;
}

void ExpectSameHit(const RaycastHit& got, const RaycastHit& want) {
  ASSERT_EQ(got.collider, want.collider);
  EXPECT_EQ(got.rigidBody, want.rigidBody);
  EXPECT_EQ(got.centroid, want.centroid);
  EXPECT_EQ(got.point, want.point);
  EXPECT_EQ(got.normal, want.normal);
  EXPECT_EQ(got.distance, want.distance);
  EXPECT_EQ(got.fraction, want.fraction);
}

TEST_F(ParallelRays, EachRayAnswersWhatItsOwnRaycastAnswers) {
  BuildJumble();
  AddMovingPiecesAndRow();
  all.push_back(StaticBox({-0.6f, 0.9f}, {0.8f, 0.6f}, 3));  // overlapping, on a layer the filter may leave out
  Frames(3);

  RandomGenerator rng(41);
  constexpr size_t kSlice = 24;
  std::array<RaycastHit, 3 * kSlice> together;
  int hits = 0, starts = 0, ties = 0, refusedSeen = 0, slanted = 0;
  for (int q = 0; q < 3000; ++q) {
    const RayQuery query = MakeQuery(q, rng, slanted);
    auto take = [&](const Collider& c) { return query.Takes(all, c); };
    std::array<int, 3> counts{};
    PhysicsWorld::Current().ParallelRaycasts(query.origins, query.dir, query.distance, query.filter, take, together,
                                             counts);
    SCOPED_TRACE(::testing::Message() << "query " << q);
    for (size_t r = 0; r < query.origins.size(); ++r) {
      SCOPED_TRACE(::testing::Message() << "ray " << r);
      const std::vector<RaycastHit> want = AloneList(all, query, r, kSlice, &refusedSeen);
      ASSERT_EQ(counts[r], static_cast<int>(want.size()));
      for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "hit " << i);
        const RaycastHit& got = together[r * kSlice + i];
        ExpectSameHit(got, want[i]);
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

// A caller may pass over rays: each is offered in order once the rays before it are answered, with
// a distance no hit of it past its start undercuts (so a caller that wants only nearer hits loses
// nothing by passing); a ray passed over has no list, a ray taken the very list it has unasked.
TEST_F(ParallelRays, RaysOfferedInOrderWithTheirNearestReach) {
  BuildJumble();
  AddMovingPiecesAndRow();
  Frames(3);

  RandomGenerator rng(43);
  constexpr size_t kSlice = 24;
  std::array<RaycastHit, 3 * kSlice> together;
  int offered = 0, passed = 0, tight = 0, slanted = 0;
  for (int q = 0; q < 3000; ++q) {
    const RayQuery query = MakeQuery(q, rng, slanted);
    auto take = [&](const Collider& c) { return query.Takes(all, c); };
    SCOPED_TRACE(::testing::Message() << "query " << q);
    std::array<int, 3> counts{};
    std::array<float, 3> nearest{NAN, NAN, NAN};
    std::array<bool, 3> asked{}, cast{};
    std::array<std::array<int, 3>, 3> before{};  // the counts as each ray was offered
    int offeredHere = 0;
    size_t last = 0;
    const auto wanted = [&](size_t r, float near) {
      EXPECT_TRUE(r < 3 && (offeredHere == 0 || r > last));
      if (r >= 3) return false;
      before[r] = counts;
      last = r;
      ++offeredHere;
      asked[r] = true;
      nearest[r] = near;
      cast[r] = (q + static_cast<int>(r)) % 3 != 0;
      return cast[r];
    };
    const RayWanted want(wanted);
    PhysicsWorld::Current().ParallelRaycasts(query.origins, query.dir, query.distance, query.filter, take, together,
                                             counts, &want);
    offered += offeredHere;
    for (size_t r = 0; r < query.origins.size(); ++r) {
      SCOPED_TRACE(::testing::Message() << "ray " << r);
      const std::vector<RaycastHit> alone = AloneList(all, query, r, kSlice);
      // The rays before it were answered when it was offered.
      for (size_t k = 0; asked[r] && k < r; ++k) EXPECT_EQ(before[r][k], counts[k]) << "ray " << k;
      if (!asked[r]) {
        // A ray not offered (nothing to hit or start in, or not along an axis) keeps its unasked list.
        EXPECT_EQ(counts[r], static_cast<int>(alone.size()));
        continue;
      }
      for (const RaycastHit& h : alone) {
        if (!(h.fraction > 0)) continue;
        EXPECT_GE(h.distance, nearest[r]);
        tight += h.distance - nearest[r] < 0.04f;
      }
      if (!cast[r]) {
        EXPECT_EQ(counts[r], 0);
        ++passed;
        continue;
      }
      ASSERT_EQ(counts[r], static_cast<int>(alone.size()));
      for (size_t i = 0; i < alone.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "hit " << i);
        ExpectSameHit(together[r * kSlice + i], alone[i]);
      }
    }
  }
  EXPECT_GT(offered, 3000);
  EXPECT_GT(passed, 800);
  EXPECT_GT(tight, 200);  // the bound is close (the reach's margins), not merely safe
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
