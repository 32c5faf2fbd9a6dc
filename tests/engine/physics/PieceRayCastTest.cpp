// The queries' own ray test of a polygon answers what Box2D's b2PolygonShape::RayCast answers, to
// the bit: hit or miss, and the hit's fraction and normal, for boxes, thin slabs, triangles and
// octagons placed and turned anywhere (60 m out too), with rays from outside, from inside, along
// the edges' lines, cut short, and of no length.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/RandomGenerator.h"
#include "engine/physics/internal/PhysicsDetail.h"

namespace physics_test {
namespace {

using engine::RandomGenerator;
using engine::physics_detail::PolygonRayCast;

b2PolygonShape Outline(int kind, RandomGenerator& rng) {
  b2PolygonShape poly;
  if (kind == 0) {
    poly.SetAsBox(rng.Range(0.05f, 2.0f), rng.Range(0.05f, 2.0f));
  } else if (kind == 1) {
    poly.SetAsBox(rng.Range(0.01f, 0.03f), rng.Range(0.5f, 3.0f), b2Vec2(rng.Range(-1.0f, 1.0f), 0.3f), 0.4f);
  } else {
    const int n = kind == 2 ? 3 : 8;
    b2Vec2 v[8];
    const float r = rng.Range(0.2f, 1.5f);
    for (int i = 0; i < n; ++i) {
      const float a = 2.0f * b2_pi * float(i) / float(n) + rng.Range(-0.1f, 0.1f);
      v[i].Set(r * std::cos(a), r * std::sin(a));
    }
    poly.Set(v, n);
  }
  return poly;
}

TEST(PieceRayCast, PolygonsAnswerWhatBox2DAnswers) {
  RandomGenerator rng(31);
  int hits = 0, misses = 0, inside = 0, alongEdges = 0;
  for (int shape = 0; shape < 400; ++shape) {
    const int kind = shape % 4;
    const b2PolygonShape poly = Outline(kind, rng);
    b2Transform xf;
    const bool far = shape % 5 == 4;
    // An unturned shape (every fourth) has edges along the axes, which axis rays run along.
    const float angle = shape % 4 == 3 && kind == 0 ? 0.0f : rng.Range(-3.2f, 3.2f);
    xf.Set(b2Vec2(rng.Range(-3.0f, 3.0f) + (far ? 60.0f : 0.0f), rng.Range(-3.0f, 3.0f) - (far ? 45.0f : 0.0f)),
           kind == 0 && shape % 8 < 4 ? 0.0f : angle);
    for (int ray = 0; ray < 60; ++ray) {
      b2RayCastInput in;
      const b2Vec2 c = xf.p;
      const int way = ray % 6;
      if (way == 0) {  // from inside, by the centroid
        in.p1 = b2Mul(xf, poly.m_centroid) + b2Vec2(rng.Range(-0.004f, 0.004f), rng.Range(-0.004f, 0.004f));
        in.p2 = in.p1 + b2Vec2(rng.Range(-4.0f, 4.0f), rng.Range(-4.0f, 4.0f));
      } else if (way == 1) {  // along an axis, through or past a vertex's line
        const b2Vec2 v = b2Mul(xf, poly.m_vertices[rng.Range(0, poly.m_count - 1)]);
        const bool across = ray % 12 == 1;
        in.p1 = across ? b2Vec2(v.x - 3.0f, v.y) : b2Vec2(v.x, v.y - 3.0f);
        in.p2 = across ? b2Vec2(v.x + 3.0f, v.y) : b2Vec2(v.x, v.y + 3.0f);
      } else if (way == 2) {  // no length
        in.p1 = c + b2Vec2(rng.Range(-2.0f, 2.0f), rng.Range(-2.0f, 2.0f));
        in.p2 = in.p1;
      } else {
        in.p1 = c + b2Vec2(rng.Range(-5.0f, 5.0f), rng.Range(-5.0f, 5.0f));
        in.p2 = c + b2Vec2(rng.Range(-5.0f, 5.0f), rng.Range(-5.0f, 5.0f));
      }
      in.maxFraction = way == 4 ? rng.Range(0.05f, 1.0f) : 1.0f;
      b2RayCastOutput box2d{}, ours{};
      box2d.fraction = ours.fraction = -7.0f;
      const bool expected = poly.RayCast(&box2d, in, xf, 0);
      const bool got = PolygonRayCast(poly, &ours, in, xf);
      SCOPED_TRACE(::testing::Message() << "shape " << shape << " ray " << ray);
      ASSERT_EQ(got, expected);
      if (!expected) {
        ++misses;
        continue;
      }
      ++hits;
      inside += way == 0;  // never: a start inside reports nothing
      alongEdges += way == 1;
      EXPECT_EQ(std::bit_cast<uint32_t>(ours.fraction), std::bit_cast<uint32_t>(box2d.fraction));
      EXPECT_EQ(std::bit_cast<uint32_t>(ours.normal.x), std::bit_cast<uint32_t>(box2d.normal.x));
      EXPECT_EQ(std::bit_cast<uint32_t>(ours.normal.y), std::bit_cast<uint32_t>(box2d.normal.y));
    }
  }
  EXPECT_GT(hits, 4000);
  EXPECT_GT(misses, 4000);
  EXPECT_GT(alongEdges, 300);
  EXPECT_EQ(inside, 0);
}

}  // namespace
}  // namespace physics_test
