// Rays of their own starts, directions and lengths asked together answer, ray by ray, exactly
// what each asked alone through the parallel-ray query answers, each less the colliders its own
// test refuses: short drop-like rays in clusters and strays, long slanted ones (each alone), bad
// input, on the jumble of shapes, moving pieces and triggers. Asked for first hits only, each ray
// answers the first of that list: a start in several colliders (or on a seam of one) gives the
// first one's.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "QueryJumble.h"
#include "engine/core/RandomGenerator.h"
#include "engine/physics/PhysicsWorld.h"

namespace physics_test {
namespace {

using ScatteredRays = QueryJumble;

TEST_F(ScatteredRays, EachRayAnswersWhatItAnswersAlone) {
  BuildJumble();
  AddMovingPiecesAndRow();
  all.push_back(StaticBox({-0.6f, 0.9f}, {0.8f, 0.6f}, 3));
  // Triggers, which a solid filter leaves out whatever its layers; between queries some turn solid
  // and back, with no step between.
  std::vector<BoxCollider*> zones;
  for (int i = 0; i < 6; ++i) {
    BoxCollider* zone = StaticBox({-7.5f + 3.0f * i, -1.0f + 0.7f * (i % 3)}, {1.2f, 0.9f}, i % 2 ? 3 : 0);
    zone->SetTrigger(true);
    // Made again as a trigger: its pieces are made as sensors.
    zone->SetEnabled(false);
    zone->SetEnabled(true);
    all.push_back(zone);
    zones.push_back(zone);
  }
  Frames(3);

  RandomGenerator rng(77);
  constexpr size_t kRays = 40, kSlice = 24;
  std::vector<RaycastHit> together(kRays * kSlice), firsts(kRays * kSlice);
  std::array<RaycastHit, kSlice> alone;
  int hits = 0, starts = 0, clustered = 0, long_ = 0, crowdedStarts = 0;
  for (int q = 0; q < 150; ++q) {
    BoxCollider* switched = zones[size_t(q / 4) % zones.size()];
    if (q % 4 == 1) switched->SetTrigger(!switched->IsTrigger());
    std::vector<Vec2> origins, directions;
    std::vector<float> distances;
    std::vector<uint32_t> refused;
    // Just after a switch the rays gather on the zone switched.
    const Vec2 anywhere{rng.Range(-9.0f, 9.0f), rng.Range(-5.0f, 4.5f)};
    const Vec2 centre = q % 4 == 1 ? switched->Bounds().center() : anywhere;
    for (size_t r = 0; r < kRays; ++r) {
      // Most rays gather round a few points as a spray's drops do; some stray anywhere.
      const bool near = r % 4 != 3;
      clustered += near;
      origins.push_back(near ? centre + Vec2{rng.Range(-0.8f, 0.8f), rng.Range(-0.8f, 0.8f)}
                             : Vec2{rng.Range(-9.0f, 9.0f), rng.Range(-5.0f, 4.5f)});
      const Vec2 dir = Vec2{1, 0}.Rotated(rng.Range(0.0f, 360.0f));
      float distance = r % 9 == 0 ? rng.Range(0.5f, 6.0f) : rng.Range(0.0f, 0.3f);
      long_ += distance > 0.5f;
      if (r % 13 == 5) distance = 0;
      directions.push_back(r % 7 == 2 ? dir * rng.Range(0.2f, 3.0f) : dir);  // not always of unit length
      distances.push_back(distance);
      refused.push_back(r % 3 == 0 ? 0u : rng.Range(0, 1 << 20));
    }
    if (q % 11 == 0) origins[3] = {NAN, 0};
    if (q % 11 == 1) directions[4] = {INFINITY, 0};
    if (q % 11 == 2) distances[5] = NAN;
    struct Take {
      const std::vector<Collider*>* all;
      uint32_t refused;
      bool operator()(const Collider& c) const {
        for (size_t i = 0; i < all->size() && i < 32; ++i)
          if ((*all)[i] == &c) return (refused >> i & 1u) == 0;
        return true;
      }
    };
    std::vector<Take> takes;
    for (uint32_t mask : refused) takes.push_back({&all, mask});
    // Some rays share the test of the ray before them (one object, as a spray's drops share theirs).
    const auto judgeOf = [](size_t r) { return r % 5 == 1 ? r - 1 : r; };
    std::vector<ColliderPredicate> accepts;
    for (size_t r = 0; r < kRays; ++r) accepts.emplace_back(takes[judgeOf(r)]);
    // Every layer with and without triggers, and one layer left out.
    const QueryFilter filter = q % 3 == 0 ? QueryFilter::All() : q % 3 == 1 ? QueryFilter::Solid() : QueryFilter::Solid(~(1u << 3));
    std::vector<int> counts(kRays, -1);
    PhysicsWorld& world = PhysicsWorld::Current();
    world.ScatteredRaycasts(origins, directions, distances, filter, accepts, together, counts);
    std::vector<int> firstCounts(kRays, -1);
    world.ScatteredRaycasts(origins, directions, distances, filter, accepts, firsts, firstCounts, true);
    SCOPED_TRACE(::testing::Message() << "query " << q);
    for (size_t r = 0; r < kRays; ++r) {
      SCOPED_TRACE(::testing::Message() << "ray " << r);
      int n = 0;
      world.ParallelRaycasts(std::span<const Vec2>(&origins[r], 1), directions[r], distances[r], filter, takes[judgeOf(r)],
                             alone, std::span<int>(&n, 1));
      ASSERT_EQ(counts[r], n);
      for (int i = 0; i < n; ++i) {
        const RaycastHit& got = together[r * kSlice + size_t(i)];
        ASSERT_EQ(got.collider, alone[size_t(i)].collider) << "hit " << i;
        EXPECT_EQ(got.rigidBody, alone[size_t(i)].rigidBody);
        EXPECT_EQ(got.centroid, alone[size_t(i)].centroid);
        EXPECT_EQ(got.point, alone[size_t(i)].point);
        EXPECT_EQ(got.normal, alone[size_t(i)].normal);
        EXPECT_EQ(got.distance, alone[size_t(i)].distance);
        EXPECT_EQ(got.fraction, alone[size_t(i)].fraction);
        starts += got.distance == 0;
      }
      hits += n;
      ASSERT_EQ(firstCounts[r], std::min(n, 1));
      if (n > 0) {
        const RaycastHit& first = firsts[r * kSlice];
        ASSERT_EQ(first.collider, alone[0].collider);
        EXPECT_EQ(first.rigidBody, alone[0].rigidBody);
        EXPECT_EQ(first.centroid, alone[0].centroid);
        EXPECT_EQ(first.point, alone[0].point);
        EXPECT_EQ(first.normal, alone[0].normal);
        EXPECT_EQ(first.distance, alone[0].distance);
        EXPECT_EQ(first.fraction, alone[0].fraction);
        crowdedStarts += n > 1 && alone[1].distance == 0;
      }
    }
  }
  EXPECT_GT(hits, 1500);
  EXPECT_GT(starts, 300);
  EXPECT_GT(clustered, 3000);
  EXPECT_GT(long_, 300);
  EXPECT_GT(crowdedStarts, 10);  // starts in two colliders or more
}

// Starts on the outlines' corners, edges and chords (on seams between their pieces, and where an
// outline meets a box) asked for first hits: each is the first of the full list, its surface normal
// judged from every piece the start touches.
TEST_F(ScatteredRays, FirstHitsOfStartsOnOutlinesAreTheFullListsFirst) {
  BuildJumble();
  Frames(1);
  std::vector<Vec2> origins, directions;
  std::vector<float> distances;
  for (Collider* c : all) {
    auto* outline = dynamic_cast<PolygonCollider*>(c);
    if (!outline) continue;
    const Vec2 at = outline->Owner().Position().xy();
    const std::vector<Vec2>& points = outline->Points();
    // Every edge and every chord between corners: the pieces' seams run between corners.
    for (size_t i = 0; i < points.size(); ++i)
      for (size_t j = i + 1; j < points.size(); ++j)
        for (float t : {0.0f, 0.25f, 0.5f, 0.8f})
          for (int k = 0; k < 8; ++k) {
            origins.push_back(at + points[i] + (points[j] - points[i]) * t);
            directions.push_back(Vec2{1, 0}.Rotated(45.0f * k));
            distances.push_back(k % 2 ? 0.05f : 0.2f);
          }
  }
  const size_t rays = origins.size(), slice = 8;
  const auto every = [](const Collider&) { return true; };
  const std::vector<ColliderPredicate> accepts(rays, ColliderPredicate(every));
  std::vector<RaycastHit> full(rays * slice), firsts(rays * slice);
  std::vector<int> counts(rays), firstCounts(rays);
  PhysicsWorld& world = PhysicsWorld::Current();
  world.ScatteredRaycasts(origins, directions, distances, QueryFilter::All(), accepts, full, counts);
  world.ScatteredRaycasts(origins, directions, distances, QueryFilter::All(), accepts, firsts, firstCounts, true);
  int surfaces = 0;
  for (size_t r = 0; r < rays; ++r) {
    SCOPED_TRACE(::testing::Message() << "ray " << r);
    ASSERT_EQ(firstCounts[r], std::min(counts[r], 1));
    if (counts[r] == 0) continue;
    const RaycastHit &got = firsts[r * slice], &want = full[r * slice];
    ASSERT_EQ(got.collider, want.collider);
    EXPECT_EQ(got.point, want.point);
    EXPECT_EQ(got.normal, want.normal);
    EXPECT_EQ(got.distance, want.distance);
    surfaces += want.distance == 0 && want.normal != -directions[r];
  }
  EXPECT_GT(surfaces, 20);  // starts that report a surface normal, not the ray's own way back
}

}  // namespace
}  // namespace physics_test
