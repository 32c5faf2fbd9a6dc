// Our b2Distance takes Box2D's calls and must give what Box2D's own gives, to the bit: the closest
// points, the distance, the iteration count, the cache it leaves and Box2D's counts of its
// searches, for boxes, thin barrels, circles, segments and other polygons, near and far, from any
// cache, with and without the skins.
#include <box2d/b2_distance.h>
#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/internal/Distance.h"
#include "engine/physics/internal/PhysicsDetail.h"

extern B2_API int32 b2_gjkCalls, b2_gjkIters, b2_gjkMaxIters;

namespace physics_test {
namespace {

using engine::physics_detail::DistancesHandled;
using engine::physics_detail::DistanceTakenOver;
using engine::physics_detail::LibraryDistance;

b2Transform At(float x, float y, float angle) {
  b2Transform xf;
  xf.Set(b2Vec2(x, y), angle);
  return xf;
}

std::string Bits(const b2DistanceOutput& out, const b2SimplexCache& cache) {
  char buf[160];
  const float f[6] = {out.pointA.x, out.pointA.y, out.pointB.x, out.pointB.y, out.distance, cache.metric};
  uint32_t u[6];
  std::memcpy(u, f, sizeof u);
  int at = std::snprintf(buf, sizeof buf, "%08x %08x %08x %08x %08x %08x it %d n %d :", u[0], u[1], u[2], u[3], u[4],
                         u[5], out.iterations, cache.count);
  for (int i = 0; i < cache.count && i < 3; ++i)
    at += std::snprintf(buf + at, sizeof buf - static_cast<size_t>(at), " %d/%d", cache.indexA[i], cache.indexB[i]);
  return buf;
}

struct Shapes {
  std::vector<b2PolygonShape> polygons;
  b2CircleShape head, speck;
  b2EdgeShape edge;
  std::vector<const b2Shape*> all;
  Shapes() : polygons(6) {
    polygons[0].SetAsBox(0.15f, 0.3f);
    polygons[1].SetAsBox(0.6f, 0.02f, b2Vec2(0.5f, 0.1f), 0.2f);  // a gun's barrel, off its centre
    polygons[2].SetAsBox(0.03f, 0.05f, b2Vec2(-0.2f, 0), 0);
    polygons[3].SetAsBox(40.0f, 0.5f);  // ground
    const b2Vec2 triangle[3] = {{0, 0}, {0.7f, 0.1f}, {0.2f, 0.9f}};
    polygons[4].Set(triangle, 3);
    b2Vec2 octagon[8];
    for (int i = 0; i < 8; ++i) octagon[i].Set(0.3f * std::cos(0.785f * i) + 0.1f, 0.25f * std::sin(0.785f * i));
    polygons[5].Set(octagon, 8);
    head.m_radius = 0.12f;
    head.m_p.Set(0, 0.05f);
    speck.m_radius = 0.0f;
    speck.m_p.Set(0.01f, 0);
    edge.SetTwoSided(b2Vec2(-0.5f, 0), b2Vec2(0.5f, 0.2f));
    for (const auto& p : polygons) all.push_back(&p);
    all.push_back(&head);
    all.push_back(&speck);
    all.push_back(&edge);
  }
};

// Placements from overlapping deep through touching to well apart, turned any way, near the
// origin and a kilometre off (where rounding bites), some exactly on top of each other; the cache
// empty, left by the last search of the pair (as the sweeps carry it), or left by another pair.
TEST(Distance, SearchesAsBox2DsOwnDoesToTheBit) {
  const Shapes shapes;
  std::mt19937 rng(71);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  const size_t n = shapes.all.size();
  int withCache = 0, triangles = 0, segments = 0;
  b2SimplexCache carriedOurs{}, carriedBox2Ds{};
  for (int i = 0; i < 120000; ++i) {
    const b2Shape& a = *shapes.all[i % n];
    const b2Shape& b = *shapes.all[(i / n) % n];
    const float off = i % 5 == 0 ? 1000.0f : 0.0f;
    const float spread = i % 3 == 0 ? 0.2f : 2.0f;
    const b2Transform xa = At(off + uniform(-1, 1), off + uniform(-1, 1), i % 7 == 0 ? 0.0f : uniform(-7, 7));
    const b2Transform xb = i % 97 == 0 ? xa
                                       : At(xa.p.x + uniform(-spread, spread), xa.p.y + uniform(-spread, spread),
                                            i % 11 == 0 ? b2_pi / 2 : uniform(-7, 7));
    b2DistanceInput in;
    in.proxyA.Set(&a, 0);
    in.proxyB.Set(&b, 0);
    in.transformA = xa;
    in.transformB = xb;
    in.useRadii = i % 2 == 0;
    b2SimplexCache ours{}, box2ds{};
    const int cacheKind = i % 4;  // none, carried, carried, another pair's
    if (cacheKind == 1 || cacheKind == 2) {
      ours = carriedOurs;
      box2ds = carriedBox2Ds;
      // A cache names vertices of these shapes only.
      bool fits = ours.count <= 3;
      for (int k = 0; k < ours.count; ++k)
        fits = fits && ours.indexA[k] < in.proxyA.m_count && ours.indexB[k] < in.proxyB.m_count;
      if (!fits) ours.count = box2ds.count = 0;
    } else if (cacheKind == 3) {
      ours.count = box2ds.count = static_cast<uint16>(1 + i % 3);
      for (int k = 0; k < 3; ++k) {
        ours.indexA[k] = box2ds.indexA[k] = static_cast<uint8>((i + k) % in.proxyA.m_count);
        ours.indexB[k] = box2ds.indexB[k] = static_cast<uint8>((i / 3 + 2 * k) % in.proxyB.m_count);
      }
      ours.metric = box2ds.metric = uniform(-0.5f, 1.0f);
    }
    withCache += ours.count > 0;
    const int32 calls = b2_gjkCalls, iters = b2_gjkIters;
    b2DistanceOutput outOurs{}, outBox2Ds{};
    b2Distance(&outOurs, &ours, &in);
    const int32 oursCalls = b2_gjkCalls - calls, oursIters = b2_gjkIters - iters;
    const int32 maxIters = b2_gjkMaxIters;
    LibraryDistance(&outBox2Ds, &box2ds, &in);
    ASSERT_EQ(Bits(outOurs, ours), Bits(outBox2Ds, box2ds)) << "case " << i;
    ASSERT_EQ(oursCalls, b2_gjkCalls - calls - oursCalls) << "case " << i;
    ASSERT_EQ(oursIters, b2_gjkIters - iters - oursIters) << "case " << i;
    ASSERT_EQ(maxIters, b2_gjkMaxIters) << "case " << i;
    triangles += ours.count == 3;
    segments += ours.count == 2;
    carriedOurs = ours;
    carriedBox2Ds = box2ds;
  }
  EXPECT_GT(withCache, 30000);
  EXPECT_GT(triangles, 1000);  // overlapping cores
  EXPECT_GT(segments, 20000);
}

// The ray start test takes a point deep in a polygon (inside every edge by the slop and a millimetre)
// as touching it without asking the search: the search must find it no farther than the slop, on
// the polygon's diagonals too (where it may stop on a segment), turned any way, at the origin and as
// far out as a battle goes.
TEST(Distance, APointDeepInAPolygonIsFoundWithinTheSlop) {
  constexpr float kSlop = engine::physics_detail::kTouchSlop, kDeep = kSlop + 1e-3f;
  const Shapes shapes;
  std::mt19937 rng(19);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  int asked = 0, onDiagonals = 0;
  for (const b2PolygonShape& poly : shapes.polygons) {
    b2Vec2 lo = poly.m_vertices[0], hi = lo;
    for (int i = 1; i < poly.m_count; ++i) {
      lo = b2Min(lo, poly.m_vertices[i]);
      hi = b2Max(hi, poly.m_vertices[i]);
    }
    for (int k = 0; k < 6000; ++k) {
      // A point anywhere in the box, or on a diagonal between two corners.
      const bool diagonal = k % 3 == 0;
      b2Vec2 local(uniform(lo.x, hi.x), uniform(lo.y, hi.y));
      if (diagonal) {
        const int a = k % poly.m_count, b = (a + 2 + k / 7 % std::max(1, poly.m_count - 3)) % poly.m_count;
        const float t = uniform(0, 1);
        local = (1 - t) * poly.m_vertices[a] + t * poly.m_vertices[b];
      }
      bool deep = true;
      for (int i = 0; i < poly.m_count; ++i) deep = deep && b2Dot(poly.m_normals[i], local - poly.m_vertices[i]) < -kDeep;
      if (!deep) continue;
      const float off = k % 2 ? 60.0f : 0.0f;
      const b2Transform xf = At(off + uniform(-4, 4), -off + uniform(-4, 4), k % 5 == 0 ? 0.0f : uniform(-7, 7));
      const b2Vec2 point = b2Mul(xf, local);
      b2DistanceInput in;
      in.proxyA.Set(&poly, 0);
      in.proxyB.Set(&point, 1, 0);
      in.transformA = xf;
      in.transformB.SetIdentity();
      in.useRadii = false;
      b2SimplexCache cache{};
      b2DistanceOutput out{};
      b2Distance(&out, &cache, &in);
      ASSERT_LE(out.distance, kSlop) << "corner count " << poly.m_count << " case " << k;
      ++asked;
      onDiagonals += diagonal;
    }
  }
  EXPECT_GT(asked, 8000);
  EXPECT_GT(onDiagonals, 2000);
}

TEST(Distance, OursTakesBox2DsCalls) {
  if (!DistanceTakenOver()) GTEST_SKIP() << "Box2D is not a shared library here: its own search runs";
  const Shapes shapes;
  b2DistanceInput in;
  in.proxyA.Set(shapes.all[0], 0);
  in.proxyB.Set(shapes.all[1], 0);
  in.transformA = At(0, 0, 0.3f);
  in.transformB = At(1.0f, 0.2f, -0.4f);
  in.useRadii = true;
  b2SimplexCache cache{};
  b2DistanceOutput out;
  const uint64_t before = DistancesHandled();
  b2Distance(&out, &cache, &in);
  EXPECT_EQ(DistancesHandled(), before + 1);
  // Box2D's own time of impact searches through ours too.
  b2TOIInput toi;
  toi.proxyA = in.proxyA;
  toi.proxyB = in.proxyB;
  toi.sweepA.localCenter.SetZero();
  toi.sweepA.c0.Set(0, 0);
  toi.sweepA.c.Set(0, 0);
  toi.sweepA.a0 = toi.sweepA.a = 0;
  toi.sweepA.alpha0 = 0;
  toi.sweepB = toi.sweepA;
  toi.sweepB.c0.Set(3.0f, 0);
  toi.sweepB.c.Set(-3.0f, 0);
  toi.tMax = 1.0f;
  b2TOIOutput hit;
  const uint64_t beforeToi = DistancesHandled();
  b2TimeOfImpact(&hit, &toi);
  EXPECT_EQ(hit.state, b2TOIOutput::e_touching);
  EXPECT_GT(DistancesHandled(), beforeToi);
}

}  // namespace
}  // namespace physics_test
