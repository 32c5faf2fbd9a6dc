// Concave outlines become few compact convex pieces: exactly the outline's area,
// each piece convex and within Box2D's eight corners, none a sliver reaching
// across the outline (its box would overlap everything around it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/internal/PhysicsDetail.h"

namespace physics_test {
namespace {

using engine::Vec2;
using Outline = std::vector<Vec2>;

float Shoelace(const Outline& p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += static_cast<double>(Vec2::Cross(p[i], p[(i + 1) % p.size()]));
  return static_cast<float>(std::fabs(a) / 2);
}

Outline Comb(int teeth) {  // clockwise, notched tips, diagonal gaps: a wreck piece's outline
  Outline comb;
  for (int t = 0; t < teeth; ++t) {
    float x = 2.0f * static_cast<float>(t);
    comb.insert(comb.end(), {{x + 1, 0.5f}, {x + 1, 3}, {x + 1.5f, 3.2f}, {x + 2, 3}});
  }
  const float end = 2.0f * static_cast<float>(teeth);
  comb.insert(comb.end(), {{end, 0.5f}, {end + 1, 0.5f}, {end + 1, -1}, {0, -1}});
  return comb;
}

Outline SquareComb(int teeth) {  // anticlockwise, square teeth up and down, every corner on a grid
  Outline p;
  for (int t = 0; t < teeth; ++t) {
    float x = 2.0f * static_cast<float>(t);
    p.insert(p.end(), {{x, 0}, {x + 1, 0}, {x + 1, -2}, {x + 2, -2}});
  }
  const float w = 2.0f * static_cast<float>(teeth);
  p.insert(p.end(), {{w, 0}, {w, 1}});
  for (int t = teeth; t > 0; --t) {
    float x = 2.0f * static_cast<float>(t);
    p.insert(p.end(), {{x, 1}, {x, 3}, {x - 1, 3}, {x - 1, 1}});
  }
  p.push_back({0, 1});
  return p;
}

Outline Star(int points, float inner, float outer) {
  Outline p;
  for (int i = 0; i < 2 * points; ++i)
    p.push_back(Vec2{i % 2 ? inner : outer, 0}.Rotated(180.0f * static_cast<float>(i) / static_cast<float>(points)));
  return p;
}

Outline Circle(int n, float r) {
  Outline p;
  for (int i = 0; i < n; ++i) p.push_back(Vec2{r, 0}.Rotated(360.0f * static_cast<float>(i) / static_cast<float>(n)));
  return p;
}

Outline Spiral() {  // a thick spiral arm: long runs of reflex corners on the inside
  Outline outer, inner;
  for (int i = 0; i <= 40; ++i) {
    float a = 15.0f * static_cast<float>(i), r = 1.0f + 0.1f * static_cast<float>(i);
    outer.push_back(Vec2{r + 0.6f, 0}.Rotated(a));
    inner.push_back(Vec2{r, 0}.Rotated(a));
  }
  Outline p = outer;
  p.insert(p.end(), inner.rbegin(), inner.rend());
  return p;
}

Outline Blob(int n, unsigned seed) {  // a jagged fragment: corners at random radii, as a cut leaves them
  Outline p;
  for (int i = 0; i < n; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const float r = 1.0f + 2.0f * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    p.push_back(Vec2{r, 0}.Rotated(360.0f * static_cast<float>(i) / static_cast<float>(n)));
  }
  return p;
}

Outline Staircase(int steps) {  // a traced pixel edge: a right triangle of stairs
  Outline p{{0, 0}};
  for (int i = 0; i < steps; ++i) {
    p.push_back({static_cast<float>(i + 1) * 0.25f, static_cast<float>(i) * 0.25f});
    p.push_back({static_cast<float>(i + 1) * 0.25f, static_cast<float>(i + 1) * 0.25f});
  }
  p.push_back({0, static_cast<float>(steps) * 0.25f});
  return p;
}

struct Stats {
  int pieces = 0;
  float area = 0, boxArea = 0, thinnest = 1;
};

Stats Split(engine::physics_detail::ShapeBuilder& b) {
  Stats s;
  for (const b2PolygonShape& poly : b.polygons) {
    ++s.pieces;
    EXPECT_LE(poly.m_count, 8);
    EXPECT_TRUE(poly.Validate()) << "a piece is not convex";
    Outline v;
    b2Vec2 lo = poly.m_vertices[0], hi = lo;
    for (int i = 0; i < poly.m_count; ++i) {
      v.push_back({poly.m_vertices[i].x, poly.m_vertices[i].y});
      lo = b2Min(lo, poly.m_vertices[i]);
      hi = b2Max(hi, poly.m_vertices[i]);
    }
    const float area = Shoelace(v);
    float diameter = 0;
    for (const Vec2& a : v)
      for (const Vec2& c : v) diameter = std::max(diameter, (a - c).Length());
    s.area += area;
    s.boxArea += (hi.x - lo.x) * (hi.y - lo.y);
    s.thinnest = std::min(s.thinnest, area / (diameter * diameter));
  }
  return s;
}

TEST(Decomposition, HardOutlinesSplitExactlyIntoCompactConvexPieces) {
  Outline comb = Comb(11), reversedComb(comb.rbegin(), comb.rend());
  Outline doubled;  // every point given twice
  for (Vec2 p : Star(6, 1, 3)) doubled.insert(doubled.end(), {p, p});
  struct Case {
    const char* name;
    Outline points;
    int maxPieces;       // what a compact split needs, with some room
    float maxBoxShare;   // the pieces' boxes over the outline's area
    float minThinness;   // the thinnest piece's area over its diameter squared
  };
  const Case cases[] = {
      {"48-point comb, clockwise", comb, 13, 1.3f, 0.06f},
      {"48-point comb, anticlockwise", reversedComb, 13, 1.3f, 0.06f},
      {"square comb, teeth both ways", SquareComb(8), 17, 1.05f, 0.15f},
      {"star of 12 points", Star(12, 1, 3), 18, 3.1f, 0.06f},
      {"star, every point doubled", doubled, 8, 2.3f, 0.2f},
      {"48-sided circle (convex, over eight corners)", Circle(48, 2), 8, 1.9f, 0.3f},
      {"spiral arm", Spiral(), 42, 2.0f, 0.2f},
      {"jagged fragment", Blob(48, 1), 27, 2.2f, 0.07f},
      {"another jagged fragment", Blob(48, 2), 27, 2.2f, 0.07f},
      {"a third jagged fragment", Blob(48, 3), 27, 2.2f, 0.07f},
      {"traced pixel stairs", Staircase(12), 14, 2.2f, 0.2f},
      {"two blobs pinched at a corner", {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}}, 2, 1.01f, 0.4f},
      {"collinear runs along a U",
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 1}}, 3, 1.45f, 0.2f},
      {"a needle-thin spike", {{0, 0}, {4, 0}, {4, 1}, {2.01f, 1}, {2, 5}, {1.99f, 1}, {0, 1}}, 3, 1.2f, 0.002f},
      {"a zero-width spike", {{0, 0}, {1, 0}, {1, 1}, {1, 3}, {1, 1}, {0, 1}}, 1, 1.01f, 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::physics_detail::ShapeBuilder b;
    ASSERT_TRUE(b.AddOutline(c.points.data(), static_cast<int>(c.points.size())));
    const float whole = Shoelace(c.points);
    Stats s = Split(b);
    EXPECT_NEAR(s.area, whole, 1e-4f * whole);
    EXPECT_LE(s.pieces, c.maxPieces);
    EXPECT_LE(s.boxArea, c.maxBoxShare * whole);
    EXPECT_GE(s.thinnest, c.minThinness);
  }
}

TEST(Decomposition, OnlyACornerInsideAnEarOrOnItsDiagonalBlocksIt) {
  // The ear a-b-c and where another corner of the outline lies.
  const Vec2 a{0, 0}, b{2, 0}, c{0, 2};
  struct Case {
    const char* name;
    Vec2 p;
    bool blocks;
  };
  const Case cases[] = {
      {"inside", {0.5f, 0.5f}, true},
      {"on the open diagonal a-c", {0, 1}, true},
      {"on the outline edge a-b", {1, 0}, false},
      {"on the outline edge b-c", {1, 1}, false},
      {"on corner a", a, false},
      {"on corner b", b, false},
      {"on the diagonal's line past c", {0, 3}, false},
      {"outside", {2, 2}, false},
  };
  for (const Case& k : cases) EXPECT_EQ(engine::physics_detail::EarBlockedBy(k.p, a, b, c), k.blocks) << k.name;
}

TEST(Decomposition, AnEarClipThatStallsSaysSo) {
  std::vector<std::array<int, 3>> tris;
  // A simple loop: every corner but the last three is cut off as an ear.
  const Outline l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  EXPECT_TRUE(engine::physics_detail::ClipEars(l, tris));
  float area = 0;
  for (const auto& t : tris) area += Shoelace({l[static_cast<size_t>(t[0])], l[static_cast<size_t>(t[1])], l[static_cast<size_t>(t[2])]});
  EXPECT_EQ(tris.size(), l.size() - 2);
  EXPECT_NEAR(area, Shoelace(l), 1e-5f);
  // The same loop run the other way round has no ear to cut: a failure, not the triangles cut so far.
  const Outline backwards(l.rbegin(), l.rend());
  tris.clear();
  EXPECT_FALSE(engine::physics_detail::ClipEars(backwards, tris));
}

}  // namespace
}  // namespace physics_test
