// The ray walk's test of two children at once answers, for each, what its test of one box answers:
// random rays and boxes (cut short too, 60 m out too), and a table of edge cases: boxes touching
// the ray's line exactly, centred on it, of no size, rays along the axes (whose normals hold a zero,
// and b2Abs's -0) and of no length.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/RandomGenerator.h"
#include "engine/physics/internal/QueryGather.h"

namespace physics_test {
namespace {

using engine::RandomGenerator;
using engine::physics_detail::RayClip;

b2AABB Box(float lx, float ly, float ux, float uy) {
  b2AABB b;
  b.lowerBound.Set(lx, ly);
  b.upperBound.Set(ux, uy);
  return b;
}

// Each pair asked both ways round, and each box against itself.
void ExpectEach(const RayClip& ray, const b2AABB& a, const b2AABB& b, int& passed) {
  bool passA = false, passB = false;
  ray.PassEach(a, b, passA, passB);
  EXPECT_EQ(passA, ray.Passes(a));
  EXPECT_EQ(passB, ray.Passes(b));
  ray.PassEach(b, a, passB, passA);
  EXPECT_EQ(passA, ray.Passes(a));
  EXPECT_EQ(passB, ray.Passes(b));
  ray.PassEach(a, a, passA, passB);
  EXPECT_EQ(passA, ray.Passes(a));
  EXPECT_EQ(passB, ray.Passes(a));
  passed += ray.Passes(a) + ray.Passes(b);
}

TEST(RayClip, TwoBoxesAtOnceAnswerAsEachAlone) {
  RandomGenerator rng(19);
  int passed = 0, asked = 0;
  for (int q = 0; q < 3000; ++q) {
    const b2Vec2 at(rng.Range(-4.0f, 4.0f) + (q % 7 == 6 ? 60.0f : 0.0f), rng.Range(-4.0f, 4.0f));
    b2Vec2 to = at + b2Vec2(rng.Range(-6.0f, 6.0f), rng.Range(-6.0f, 6.0f));
    if (q % 5 == 1) to.y = at.y;  // along x
    if (q % 5 == 2) to.x = at.x;  // along y
    const RayClip ray(at, to, q % 3 == 0 ? rng.Range(0.1f, 1.0f) : 1.0f);
    for (int k = 0; k < 8; ++k) {
      auto box = [&] {
        const b2Vec2 c = at + b2Vec2(rng.Range(-6.0f, 6.0f), rng.Range(-6.0f, 6.0f));
        const b2Vec2 h(rng.Range(0.0f, 1.5f), rng.Range(0.0f, 1.5f));
        return Box(c.x - h.x, c.y - h.y, c.x + h.x, c.y + h.y);
      };
      ExpectEach(ray, box(), box(), passed);
      ++asked;
    }
  }
  EXPECT_GT(passed, 2000);  // of 48,000 asked
  EXPECT_LT(passed, 2 * asked - 3000);

  // Exact cases, in dyadic numbers: the line y = 1 (its normal (-0, 1)), x = -2 ((-1, 0)), and the
  // diagonal through the origin.
  struct Case {
    b2Vec2 p1, p2;
    b2AABB a, b;
  };
  const std::vector<Case> cases = {
      {{-4, 1}, {4, 1}, Box(-1, 1, 1, 2), Box(-1, 0, 1, 1)},          // touching from above and below
      {{-4, 1}, {4, 1}, Box(-1, 1.0f + 1.0f / 64, 1, 2), Box(-1, 0.5f, 1, 0.75f)},  // just off
      {{-4, 1}, {4, 1}, Box(0, 1, 0, 1), Box(2, 0.5f, 3, 1.5f)},        // a point on it, one across
      {{-2, -3}, {-2, 5}, Box(-3, 0, -2, 1), Box(-2, 0, -1, 1)},        // touching from left and right
      {{-2, -3}, {-2, 5}, Box(-2.5f, 0, -1.5f, 1), Box(-2, -2, -2, -2)},  // centred on it, a point on it
      {{-2, -2}, {2, 2}, Box(0, 0, 1, 1), Box(-1, 0, 0, 1)},            // centred on it, touching its corner
      {{-2, -2}, {2, 2}, Box(0.25f, -1, 0.5f, 0), Box(-1, 1, 0, 2)},    // off by a corner
      {{1, 1}, {1, 1}, Box(0, 0, 2, 2), Box(1, 1, 1, 1)},               // a ray of no length
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "ray " << c.p1.x << "," << c.p1.y << " to " << c.p2.x << "," << c.p2.y);
    for (float cut : {1.0f, 0.5f}) ExpectEach(RayClip(c.p1, c.p2, cut), c.a, c.b, passed);
  }
}

}  // namespace
}  // namespace physics_test
