// The nearest-hit ray answers exactly what the full ray list and the start point's
// overlaps answer together when only the first collider a test takes matters: on a
// jumble of boxes, circles and concave outlines, from starts inside, on and outside.
#include <array>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/RandomGenerator.h"
#include "engine/physics/PolygonCollider.h"

namespace physics_test {
namespace {

using Nearest = PhysicsFixture;

TEST_F(Nearest, RaycastNearestMatchesTheListsItReplaces) {
  std::vector<Collider*> all;
  for (int i = 0; i < 6; ++i) {
    all.push_back(StaticBox({-6.0f + 2.5f * i, 0.4f * (i % 3)}, {1.5f, 2.2f}));
    all.push_back(Circle({-5.0f + 2.5f * i, 2.5f}, 0.8f));
  }
  for (int i = 0; i < 3; ++i) {  // an L and a U: several convex pieces each
    SceneObject* o = SceneObject::Create("outline");
    o->SetPosition(Vec2{-4.0f + 4.0f * i, -3});
    auto* poly = o->AddComponent<PolygonCollider>();
    poly->SetPoints(i % 2 ? std::vector<Vec2>{{-1, -1}, {1, -1}, {1, 1}, {0.5f, 1}, {0.5f, -0.4f}, {-0.5f, -0.4f},
                                              {-0.5f, 1}, {-1, 1}}
                          : std::vector<Vec2>{{-1, -1}, {1.2f, -1}, {1.2f, -0.3f}, {-0.2f, -0.3f}, {-0.2f, 1}, {-1, 1}});
    all.push_back(poly);
  }
  // Overlapping pairs, so a start may lie in several at once.
  all.push_back(StaticBox({0.3f, 0.2f}, {1.0f, 1.0f}));
  all.push_back(Circle({-1.1f, 0.0f}, 0.9f));
  Frames(1);

  RandomGenerator rng(17);
  std::array<Collider*, 64> overlaps;
  std::array<RaycastHit, 64> rays;
  int checked = 0, inside = 0, misses = 0;
  for (int q = 0; q < 3000; ++q) {
    const Vec2 origin{rng.Range(-9.0f, 9.0f), rng.Range(-5.0f, 4.5f)};
    const Vec2 dir = Vec2{1, 0}.Rotated(rng.Range(0.0f, 360.0f));
    const float distance = rng.Range(0.0f, 14.0f);
    const uint32_t refused = rng.Range(0, 1 << 20);  // a pattern of colliders the caller will not take
    auto take = [&](const Collider& c) {
      for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == &c) return (refused >> i & 1u) == 0;
      return true;
    };
    // What the weapons used to do: the last taken overlap of the start, else the first taken ray hit.
    Collider* want = nullptr;
    bool wantInside = false;
    RaycastHit wantHit;
    const int o = Physics::OverlapPoint(origin, QueryFilter::Solid(), overlaps);
    for (int i = 0; i < o; ++i)
      if (take(*overlaps[i])) want = overlaps[i];
    if (want) {
      wantInside = true;
    } else {
      const int n = Physics::Raycast(origin, dir, distance, QueryFilter::Solid(), rays);
      for (int i = 0; i < n && !want; ++i)
        if (take(*rays[i].collider)) {
          want = rays[i].collider;
          wantHit = rays[i];
        }
    }
    NearestRaycastHit got;
    const bool found = Physics::RaycastNearest(origin, dir, distance, QueryFilter::Solid(), take, got);
    SCOPED_TRACE(::testing::Message() << "query " << q);
    ASSERT_EQ(found, want != nullptr);
    ASSERT_EQ(got.hit.collider, want);
    EXPECT_EQ(got.startsInside, wantInside);
    if (!want) {
      ++misses;
      continue;
    }
    ++checked;
    if (wantInside) {
      ++inside;
      EXPECT_EQ(got.hit.point, origin);
      EXPECT_EQ(got.hit.distance, 0.0f);
      EXPECT_EQ(got.hit.normal, -dir.Normalized());
    } else {
      EXPECT_EQ(got.hit.point, wantHit.point);
      EXPECT_EQ(got.hit.normal, wantHit.normal);
      EXPECT_EQ(got.hit.distance, wantHit.distance);
    }
  }
  EXPECT_GT(inside, 100);
  EXPECT_GT(checked - inside, 500);
  EXPECT_GT(misses, 100);
  // Bad input finds nothing.
  NearestRaycastHit none;
  auto any = [](const Collider&) { return true; };
  EXPECT_FALSE(Physics::RaycastNearest({NAN, 0}, {1, 0}, 5, QueryFilter::Solid(), any, none));
  EXPECT_FALSE(Physics::RaycastNearest({-9, 0}, {1, 0}, INFINITY, QueryFilter::Solid(), any, none));
  EXPECT_EQ(none.hit.collider, nullptr);
}

}  // namespace
}  // namespace physics_test
