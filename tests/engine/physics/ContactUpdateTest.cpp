// Our b2Contact::Update and contact walk take Box2D's calls. Where it says polygons lie apart,
// Box2D's clipper must stop at its first test; the manifolds it makes must be Box2D's own byte for
// byte; where it says sensor shapes lie apart or overlap, Box2D's overlap test must agree; and two
// identical worlds, one run by Box2D's own code, must stay the same bit for bit through a heap of
// guns, people, sensors and bullets.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Box2DWorldBuilder.h"
#include "engine/physics/internal/ContactUpdate.h"
#include "engine/physics/internal/PhysicsDetail.h"

namespace physics_test {
namespace {

using engine::physics_detail::ContactUpdateHandled;
using engine::physics_detail::ContactUpdateTakenOver;
using engine::physics_detail::FaceSeparation;
using engine::physics_detail::LibraryContactUpdate;
using engine::physics_detail::PolygonsApart;
using engine::physics_detail::PolygonsCollide;
using engine::physics_detail::PolygonsOverlap;
using engine::physics_detail::ShapesApart;

b2Transform At(float x, float y, float angle) {
  b2Transform t;
  t.Set({x, y}, angle);
  return t;
}

/// The manifold b2CollidePolygons leaves when it stops at its first tests: only the count set.
bool ClipperStoppedAtOnce(const b2PolygonShape& a, const b2Transform& xa, const b2PolygonShape& b,
                          const b2Transform& xb) {
  b2Manifold m;
  std::memset(static_cast<void*>(&m), 0x5a, sizeof m);
  b2Manifold before = m;
  b2CollidePolygons(&m, &a, xa, &b, xb);
  before.pointCount = 0;
  return std::memcmp(&m, &before, sizeof m) == 0;
}

// Boxes placed about each other as a heap has them: corner to corner, edge to edge at the skins'
// distance and a hair either side of it, long thin barrels side by side and end to end, turned
// and not, near the origin and far off; each placement is also stepped across the threshold.
TEST(ContactUpdate, PolygonsSaidApartAreOnesBox2DsClipperStopsAtOnceFor) {
  b2PolygonShape unit, barrel, grip, wedge;
  unit.SetAsBox(0.5f, 0.5f);
  barrel.SetAsBox(0.6f, 0.02f, b2Vec2(0.3f, 0.05f), 0.1f);
  grip.SetAsBox(0.05f, 0.12f);
  const b2Vec2 tri[3] = {{0, 0}, {1.0f, 0.02f}, {0.1f, 0.3f}};
  wedge.Set(tri, 3);
  const float skins = 2 * b2_polygonRadius;
  struct Case {
    const char* name;
    const b2PolygonShape* a;
    const b2PolygonShape* b;
    b2Vec2 offset;  // of b from a, before the step across
    float angleA, angleB;
    b2Vec2 step;  // b moves by this each try
  };
  const std::vector<Case> cases = {
      {"edge to edge, at the skins", &unit, &unit, {1.0f + skins, 0}, 0, 0, {1e-5f, 0}},
      {"edge to edge, sliding along", &unit, &unit, {1.0f + skins, 0.7f}, 0, 0, {2e-5f, 1e-3f}},
      {"corner to corner", &unit, &unit, {1.0f + skins, 1.0f + skins}, 0, 0, {1e-5f, 1e-5f}},
      {"corner to corner, one turned", &unit, &unit, {1.2f, 1.2f}, 0, 0.785398f, {-3e-4f, -3e-4f}},
      {"corner into edge, turned", &unit, &unit, {0.5f + 0.7071f + skins, 0}, 0, 0.785398f, {2e-5f, 0}},
      {"both turned", &unit, &unit, {1.0f, 1.1f}, 0.3f, -0.9f, {1e-4f, 1e-4f}},
      {"barrels side by side", &barrel, &barrel, {0.1f, 0.07f}, 0, 0, {0, 1e-5f}},
      {"barrels end to end", &barrel, &barrel, {1.2f, 0.2f}, 0.1f, 0.1f, {1e-5f, 0}},
      {"barrel across a grip", &barrel, &grip, {0.5f, 0.2f}, 0.4f, -0.2f, {0, -1e-4f}},
      {"wedges", &wedge, &wedge, {0.9f, 0.35f}, 0, 3.14159f, {-1e-4f, -1e-4f}},
      {"far off", &unit, &grip, {0.56f + skins, 0}, 0, 0, {1e-5f, 0}},
  };
  int apart = 0, declined = 0, touching = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const b2Vec2 origin : {b2Vec2(0, 0), b2Vec2(1500.5f, -320.25f)}) {
      for (int k = -60; k <= 60; ++k) {
        const b2Vec2 off = c.offset + static_cast<float>(k) * c.step;
        const b2Transform xa = At(origin.x, origin.y, c.angleA);
        const b2Transform xb = At(origin.x + off.x, origin.y + off.y, c.angleB);
        b2Manifold m;
        b2CollidePolygons(&m, c.a, xa, c.b, xb);
        touching += m.pointCount > 0;
        if (PolygonsApart(*c.a, xa, *c.b, xb)) {
          ++apart;
          ASSERT_EQ(m.pointCount, 0) << "step " << k;
          ASSERT_TRUE(ClipperStoppedAtOnce(*c.a, xa, *c.b, xb)) << "step " << k;
        } else {
          ++declined;
        }
        // Whatever face a hint names, only what is apart is said apart.
        for (const uint8_t named : {0, 1, 2, 3, 16, 17, 18, 19, 7, 255}) {
          uint8_t hint = named;
          if (PolygonsApart(*c.a, xa, *c.b, xb, hint)) {
            ASSERT_TRUE(ClipperStoppedAtOnce(*c.a, xa, *c.b, xb)) << "step " << k << " hint " << +named;
          }
        }
      }
    }
  }
  EXPECT_GT(apart, 600);
  EXPECT_GT(touching, 600);
  EXPECT_GT(declined, touching);
}

// Many random placements of a gun's parts and a person's pieces around each other: whatever is
// said apart the clipper stops at once for, and most placements well apart are said apart.
TEST(ContactUpdate, RandomPlacementsSaidApartAreNeverOnesTheClipperGoesOnWith) {
  b2PolygonShape shapes[4];
  shapes[0].SetAsBox(0.15f, 0.3f);
  shapes[1].SetAsBox(0.6f, 0.02f, b2Vec2(0.5f, 0.1f), 0.2f);
  shapes[2].SetAsBox(0.03f, 0.05f, b2Vec2(-0.2f, 0), 0);
  const b2Vec2 hex[6] = {{0.1f, 0}, {0.05f, 0.09f}, {-0.05f, 0.09f}, {-0.1f, 0}, {-0.05f, -0.09f}, {0.05f, -0.09f}};
  shapes[3].Set(hex, 6);
  std::mt19937 rng(53);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  int apart = 0, wellApartDeclined = 0, wellApart = 0;
  for (int i = 0; i < 60000; ++i) {
    const b2PolygonShape& a = shapes[i % 4];
    const b2PolygonShape& b = shapes[(i / 4) % 4];
    const float off = i % 3 == 0 ? 2000.0f : 0.0f;
    const b2Transform xa = At(off + uniform(-1, 1), -off + uniform(-1, 1), uniform(-7, 7));
    const b2Transform xb = At(xa.p.x + uniform(-1.5f, 1.5f), xa.p.y + uniform(-1.5f, 1.5f), uniform(-7, 7));
    uint8_t hint = static_cast<uint8_t>(i % 26);  // a's faces, none, b's faces, none
    const bool said = PolygonsApart(a, xa, b, xb, hint);
    if (said) {
      ++apart;
      ASSERT_TRUE(ClipperStoppedAtOnce(a, xa, b, xb)) << "case " << i;
    }
    b2DistanceInput in;
    in.proxyA.Set(&a, 0);
    in.proxyB.Set(&b, 0);
    in.transformA = xa;
    in.transformB = xb;
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    if (out.distance > 0.05f) {
      ++wellApart;
      wellApartDeclined += !said;
    }
  }
  EXPECT_GT(apart, 20000);
  EXPECT_LT(wellApartDeclined, wellApart / 5);
}

// Sensors: what is said apart b2TestOverlap answers no for, with boxes, a thin barrel, circles,
// turned pieces and an edge, from overlapping through just touching to apart, near the origin
// and far off, whatever face a hint names.
TEST(ContactUpdate, ShapesSaidApartAreOnesBox2DsOverlapTestDeniesAndNoneThatTouch) {
  b2PolygonShape piece;
  piece.SetAsBox(0.15f, 0.3f, b2Vec2(0.05f, 0), 0.3f);
  b2PolygonShape barrel;
  barrel.SetAsBox(0.6f, 0.02f, b2Vec2(0.3f, 0.05f), 0.1f);
  b2CircleShape head;
  head.m_radius = 0.12f;
  head.m_p.Set(0.02f, 0.05f);
  b2EdgeShape edge;
  edge.SetTwoSided({-1, 0}, {1, 0.2f});
  b2ChainShape chain;
  const b2Vec2 points[4] = {{-1, 0}, {0, 0.3f}, {1, 0}, {2, 0.5f}};
  chain.CreateChain(points, 4, {-2, 0}, {3, 0});
  struct Piece {
    const b2Shape* shape;
    int32 child;
  };
  const Piece pieces[] = {{&piece, 0}, {&barrel, 0}, {&head, 0}, {&edge, 0}, {&chain, 1}, {&chain, 2}};
  std::mt19937 rng(54);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  int apart = 0, overlaps = 0, polygonsApart = 0;
  for (int i = 0; i < 60000; ++i) {
    const Piece& a = pieces[i % 6];
    const Piece& b = pieces[(i / 6) % 6];
    const float off = i % 4 == 0 ? 3000.0f : 0.0f;
    const b2Transform xa = At(off + uniform(-1, 1), off + uniform(-1, 1), uniform(-7, 7));
    const b2Transform xb = At(xa.p.x + uniform(-1.2f, 1.2f), xa.p.y + uniform(-1.2f, 1.2f), uniform(-7, 7));
    const bool overlap = b2TestOverlap(a.shape, a.child, b.shape, b.child, xa, xb);
    overlaps += overlap;
    uint8_t hint = static_cast<uint8_t>(i % 26);
    if (ShapesApart(*a.shape, a.child, xa, *b.shape, b.child, xb, hint)) {
      ++apart;
      polygonsApart += a.shape->GetType() == b2Shape::e_polygon && b.shape->GetType() == b2Shape::e_polygon;
      ASSERT_FALSE(overlap) << "case " << i;
    }
  }
  EXPECT_GT(apart, 15000);
  EXPECT_GT(polygonsApart, 2000);
  EXPECT_GT(overlaps, 3000);
  // Boxes a hair apart are left to Box2D, boxes a millimetre apart are not, nor round ones.
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  const float reach = 1.0f + 2 * b2_polygonRadius;
  EXPECT_FALSE(ShapesApart(box, 0, At(0, 0, 0), box, 0, At(reach, 0, 0)));
  EXPECT_FALSE(ShapesApart(box, 0, At(0, 0, 0), box, 0, At(reach + 1e-5f, 0, 0)));
  EXPECT_TRUE(ShapesApart(box, 0, At(0, 0, 0), box, 0, At(reach + 1e-3f, 0, 0)));
  EXPECT_TRUE(ShapesApart(box, 0, At(0, 0, 0.5f), box, 0, At(1.5f, 1.5f, 0.5f)));  // apart only along a face
  EXPECT_FALSE(ShapesApart(head, 0, At(0, 0, 0), head, 0, At(0.24f, 0, 0)));
  EXPECT_TRUE(ShapesApart(head, 0, At(0, 0, 0), head, 0, At(0.25f, 0, 0)));
}

/// A manifold filled with a pattern, so that what a clipper leaves untouched is compared too.
b2Manifold Scribbled(unsigned seed) {
  b2Manifold m;
  std::memset(static_cast<void*>(&m), static_cast<int>(0x11 + seed % 200), sizeof m);
  return m;
}

/// Our clipper against Box2D's own for one placement, whatever face the hint names: the whole
/// manifold the same byte for byte.
::testing::AssertionResult ClipsAsBox2D(const b2PolygonShape& a, const b2Transform& xa, const b2PolygonShape& b,
                                        const b2Transform& xb, unsigned seed, int* touching) {
  b2Manifold own = Scribbled(seed);
  b2CollidePolygons(&own, &a, xa, &b, xb);
  *touching += own.pointCount > 0;
  for (const uint8_t named : {uint8_t(seed % 26), uint8_t(0), uint8_t(17), uint8_t(255)}) {
    b2Manifold ours = Scribbled(seed);
    uint8_t hint = named;
    if (!PolygonsCollide(&ours, a, xa, b, xb, hint)) return ::testing::AssertionFailure() << "out of bounds";
    if (std::memcmp(&own, &ours, sizeof own) != 0)
      return ::testing::AssertionFailure() << "hint " << +named << ": " << own.pointCount << " points vs "
                                           << ours.pointCount;
  }
  return ::testing::AssertionSuccess();
}

/// Shapes as guns and people have them: boxes square and long, off centre and turned, and
/// polygons of three to eight corners.
std::vector<b2PolygonShape> ShapesOfAHeap() {
  std::vector<b2PolygonShape> shapes(10);
  shapes[0].SetAsBox(0.5f, 0.5f);
  shapes[1].SetAsBox(0.6f, 0.02f, b2Vec2(0.3f, 0.05f), 0.1f);
  shapes[2].SetAsBox(0.05f, 0.12f);
  shapes[3].SetAsBox(0.15f, 0.3f, b2Vec2(0.05f, 0), 0.3f);
  shapes[4].SetAsBox(0.03f, 0.01f);
  const b2Vec2 tri[3] = {{0, 0}, {1.0f, 0.02f}, {0.1f, 0.3f}};
  shapes[5].Set(tri, 3);
  const b2Vec2 hex[6] = {{0.1f, 0}, {0.05f, 0.09f}, {-0.05f, 0.09f}, {-0.1f, 0}, {-0.05f, -0.09f}, {0.05f, -0.09f}};
  shapes[6].Set(hex, 6);
  b2Vec2 oct[8];
  for (int i = 0; i < 8; ++i) oct[i].Set(0.2f * std::cos(0.785398f * i), 0.1f * std::sin(0.785398f * i));
  shapes[7].Set(oct, 8);
  shapes[8].SetAsBox(2.0f, 0.25f, b2Vec2(-1.0f, 0.5f), -0.05f);
  // A diamond: set square to a box, two of its faces meet the box's face equally.
  const b2Vec2 diamond[4] = {{0.2f, 0}, {0, 0.2f}, {-0.2f, 0}, {0, -0.2f}};
  shapes[9].Set(diamond, 4);
  return shapes;
}

// Each face's measure against the other shape, as b2FindMaxSeparation takes it (the other placed
// in one's frame by b2MulT, then the least b2Dot over its corners), to the bit: turned any way,
// by float steps off the quarter turns, near the origin and far off, with signed zeros.
TEST(ContactUpdate, FaceSeparationIsBox2DsToTheBit) {
  const std::vector<b2PolygonShape> shapes = ShapesOfAHeap();
  std::mt19937 rng(57);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto bits = [](float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
  };
  const float quarter = 1.5707963f;
  int beyond = 0;
  for (int i = 0; i < 60000; ++i) {
    const b2PolygonShape& one = shapes[i % shapes.size()];
    const b2PolygonShape& two = shapes[(i / shapes.size()) % shapes.size()];
    const float off = i % 3 == 0 ? 3100.5f : i % 3 == 1 ? -0.0f : 0.0f;
    const float turn = i % 4 == 0 ? quarter * static_cast<float>(i % 5) + uniform(-1e-6f, 1e-6f) : uniform(-7, 7);
    const b2Transform xfOne = At(off + uniform(-1, 1), off, turn);
    const b2Transform xfTwo = At(xfOne.p.x + uniform(-1, 1), i % 5 == 0 ? off : off + uniform(-1, 1),
                                 i % 6 == 0 ? -0.0f : uniform(-7, 7));
    const b2Transform xf = b2MulT(xfTwo, xfOne);
    for (int32 face = 0; face < one.m_count; ++face) {
      const b2Vec2 n = b2Mul(xf.q, one.m_normals[face]);
      const b2Vec2 v1 = b2Mul(xf, one.m_vertices[face]);
      float own = b2_maxFloat;
      for (int32 j = 0; j < two.m_count; ++j) own = std::min(own, b2Dot(n, two.m_vertices[j] - v1));
      const float ours = FaceSeparation(one, face, xfOne, two, xfTwo);
      ASSERT_EQ(bits(own), bits(ours)) << "case " << i << " face " << face << ": " << own << " vs " << ours;
      beyond += own > 0;
    }
  }
  EXPECT_GT(beyond, 50000);
}

// The contact records' world manifold is Box2D's to the bit, normal, points and separations, for
// manifolds of every kind (a polygon's face on either side, circles on circles and on polygons),
// with and without skins, near the origin and far off.
TEST(ContactUpdate, WorldManifoldIsBox2DsToTheBit) {
  const std::vector<b2PolygonShape> shapes = ShapesOfAHeap();
  std::mt19937 rng(61);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto bits = [](float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
  };
  int kinds[3] = {0, 0, 0};
  for (int i = 0; i < 60000; ++i) {
    const float off = i % 3 == 0 ? 2500.0f : 0.0f;
    const b2Transform xa = At(off + uniform(-1, 1), -off + uniform(-1, 1), uniform(-7, 7));
    const b2Transform xb = At(xa.p.x + uniform(-0.6f, 0.6f), xa.p.y + uniform(-0.6f, 0.6f), uniform(-7, 7));
    b2CircleShape disc;
    disc.m_radius = uniform(0.05f, 0.4f);
    disc.m_p.Set(uniform(-0.1f, 0.1f), uniform(-0.1f, 0.1f));
    b2PolygonShape a = shapes[i % shapes.size()], b = shapes[(i / shapes.size()) % shapes.size()];
    if (i % 7 == 0) a.m_radius = b.m_radius = 0.0f;
    b2Manifold m;
    float ra = a.m_radius, rb = b.m_radius;
    switch (i % 4) {
      case 0:
        b2CollideCircles(&m, &disc, xa, &disc, xb);
        ra = rb = disc.m_radius;
        break;
      case 1:
        b2CollidePolygonAndCircle(&m, &a, xa, &disc, xb);
        rb = disc.m_radius;
        break;
      default:
        b2CollidePolygons(&m, &a, xa, &b, xb);
    }
    if (m.pointCount == 0) continue;
    ++kinds[m.type];
    b2WorldManifold own, ours;
    own.Initialize(&m, xa, ra, xb, rb);
    engine::physics_detail::WorldManifold(m, xa, ra, xb, rb, ours);
    ASSERT_EQ(bits(own.normal.x), bits(ours.normal.x)) << "case " << i;
    ASSERT_EQ(bits(own.normal.y), bits(ours.normal.y)) << "case " << i;
    for (int32 p = 0; p < m.pointCount; ++p) {
      ASSERT_EQ(bits(own.points[p].x), bits(ours.points[p].x)) << "case " << i << " point " << p;
      ASSERT_EQ(bits(own.points[p].y), bits(ours.points[p].y)) << "case " << i << " point " << p;
      ASSERT_EQ(bits(own.separations[p]), bits(ours.separations[p])) << "case " << i << " point " << p;
    }
  }
  EXPECT_GT(kinds[b2Manifold::e_circles], 1000);
  EXPECT_GT(kinds[b2Manifold::e_faceA], 1000);
  EXPECT_GT(kinds[b2Manifold::e_faceB], 1000);
}

// Random placements of every pair of a heap's shapes, turned any way, near the origin and far
// off: our clipper leaves the manifold Box2D's leaves, points, features and untouched bytes alike.
TEST(ContactUpdate, ClipperGivesBox2DsManifoldsForRandomPlacements) {
  const std::vector<b2PolygonShape> shapes = ShapesOfAHeap();
  std::mt19937 rng(55);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  int touching = 0;
  const int n = 300000;
  for (int i = 0; i < n; ++i) {
    const b2PolygonShape& a = shapes[i % shapes.size()];
    const b2PolygonShape& b = shapes[(i / shapes.size()) % shapes.size()];
    const float off = i % 3 == 0 ? 2500.0f : 0.0f;
    const float spread = i % 2 ? 0.4f : 1.5f;
    const b2Transform xa = At(off + uniform(-1, 1), -off + uniform(-1, 1), uniform(-7, 7));
    const b2Transform xb = At(xa.p.x + uniform(-spread, spread), xa.p.y + uniform(-spread, spread), uniform(-7, 7));
    ASSERT_TRUE(ClipsAsBox2D(a, xa, b, xb, static_cast<unsigned>(i), &touching)) << "case " << i;
  }
  EXPECT_GT(touching, n / 5);
}

// The placements where the clipper's choices are closest: faces near parallel (turned by a few
// float steps off a quarter turn), resting on each other at the skins' distance and a hair either
// side of it, the two polygons' best faces within the tolerance that picks the reference face of
// each other, a diamond's two faces meeting a box's face equally, and boxes that match exactly.
TEST(ContactUpdate, ClipperGivesBox2DsManifoldsAtItsClosestChoices) {
  const std::vector<b2PolygonShape> shapes = ShapesOfAHeap();
  const float skins = 2 * b2_polygonRadius;
  std::mt19937 rng(56);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  int touching = 0, cases = 0;
  const float quarter = 1.5707963f;
  const int near[] = {0, 1, 2, 3, 4, 9};  // the boxes and the diamond
  for (int i = 0; i < 250000; ++i) {
    const b2PolygonShape& a = shapes[near[i % 6]];
    const b2PolygonShape& b = shapes[near[(i / 6) % 6]];
    const float off = i % 4 == 0 ? 1800.25f : 0.0f;
    const float turnA = quarter * static_cast<float>(i % 4) + (i % 7 == 0 ? 0.0f : uniform(-1e-5f, 1e-5f));
    const float turnB = quarter * static_cast<float>((i / 4) % 4) + (i % 5 == 0 ? 0.0f : uniform(-2e-6f, 2e-6f));
    b2Transform xa = At(off + uniform(-0.5f, 0.5f), off + uniform(-0.5f, 0.5f), turnA);
    // b's lowest corner set on a's top face's line (at the skins' distance, or a hair from it),
    // then slid along that face.
    b2Transform xb = At(0, 0, turnB);
    float aTop = -b2_maxFloat, bLow = b2_maxFloat;
    for (int32 k = 0; k < a.m_count; ++k) aTop = std::max(aTop, b2Mul(xa.q, a.m_vertices[k]).y);
    for (int32 k = 0; k < b.m_count; ++k) bLow = std::min(bLow, b2Mul(xb.q, b.m_vertices[k]).y);
    const int kind = i % 6;
    const float gap = kind == 0 ? skins : kind == 1 ? skins + uniform(-3e-5f, 3e-5f)
                                  : kind == 2     ? uniform(-0.05f, skins)
                                  : kind == 3     ? skins - 0.1f * b2_linearSlop + uniform(-2e-5f, 2e-5f)
                                                  : uniform(-0.01f, 0.03f);
    const float along = kind == 4 ? uniform(-1, 1) : uniform(-0.7f, 0.7f);
    xb.p.Set(xa.p.x + along, xa.p.y + aTop - bLow + gap);
    if (kind == 5) xb.p.Set(xa.p.x + uniform(-1e-3f, 1e-3f), xa.p.y + uniform(-1e-3f, 1e-3f));  // nearly matched
    ++cases;
    ASSERT_TRUE(ClipsAsBox2D(a, xa, b, xb, static_cast<unsigned>(i), &touching)) << "case " << i;
    ASSERT_TRUE(ClipsAsBox2D(b, xb, a, xa, static_cast<unsigned>(i) + 7, &touching)) << "case " << i << " swapped";
  }
  EXPECT_GT(touching, cases / 2);
  // Boxes exactly alike in exactly one place: every face ties.
  int ties = 0;
  for (int k = 0; k < 5; ++k) {
    const b2Transform x = At(0.25f * k, -0.5f * k, quarter * static_cast<float>(k));
    ASSERT_TRUE(ClipsAsBox2D(shapes[k], x, shapes[k], x, 3, &ties)) << k;
  }
  EXPECT_EQ(ties, 5);
}

// Sensors: what is said to overlap b2TestOverlap says overlaps, for polygons placed from deep in
// each other to apart, near the origin and far off; and most that overlap deeply are said to.
TEST(ContactUpdate, PolygonsSaidToOverlapAreOnesBox2DsOverlapTestFindsOverlapping) {
  const std::vector<b2PolygonShape> shapes = ShapesOfAHeap();
  std::mt19937 rng(57);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  int said = 0, overlaps = 0;
  for (int i = 0; i < 200000; ++i) {
    const b2PolygonShape& a = shapes[i % shapes.size()];
    const b2PolygonShape& b = shapes[(i / shapes.size()) % shapes.size()];
    const float off = i % 3 == 0 ? 3000.0f : 0.0f;
    const float spread = i % 2 ? 0.3f : 1.2f;
    const b2Transform xa = At(off + uniform(-1, 1), off + uniform(-1, 1), uniform(-7, 7));
    const b2Transform xb = At(xa.p.x + uniform(-spread, spread), xa.p.y + uniform(-spread, spread), uniform(-7, 7));
    const bool overlap = b2TestOverlap(&a, 0, &b, 0, xa, xb);
    overlaps += overlap;
    if (PolygonsOverlap(a, xa, b, xb)) {
      ++said;
      ASSERT_TRUE(overlap) << "case " << i;
    }
  }
  EXPECT_GT(said, overlaps / 2);
  // A box a hair inside another's face is left to Box2D, one a millimetre inside is not.
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  EXPECT_FALSE(PolygonsOverlap(box, At(0, 0, 0), box, At(1.0f - 1e-5f, 0, 0)));
  EXPECT_TRUE(PolygonsOverlap(box, At(0, 0, 0), box, At(1.0f - 1e-3f, 0, 0)));
  EXPECT_FALSE(PolygonsOverlap(box, At(0, 0, 0), box, At(1.0f + 1e-3f, 0, 0)));
}

/// Logs every call the world makes to its listener, and disables some touching contacts.
struct Listener : b2ContactListener {
  std::string log;
  int calls = 0;
  static std::string Name(b2Contact* c) {
    return std::to_string(c->GetFixtureA()->GetUserData().pointer) + "/" +
           std::to_string(c->GetFixtureB()->GetUserData().pointer);
  }
  void BeginContact(b2Contact* c) override { log += "B" + Name(c) + " "; }
  void EndContact(b2Contact* c) override { log += "E" + Name(c) + " "; }
  void PreSolve(b2Contact* c, const b2Manifold* old) override {
    log += "P" + Name(c) + ":" + std::to_string(old->pointCount) + " ";
    if (++calls % 11 == 0) c->SetEnabled(false);
  }
};

struct Heap : Box2DWorldBuilder {
  Listener listener;
  b2Body* Piece(b2Vec2 at, float hx, float hy) {
    b2Body* body = Body(b2_dynamicBody, at, 0);
    b2PolygonShape box;
    box.SetAsBox(hx, hy);
    Add(body, box);
    return body;
  }
  void Hinge(b2Body* a, b2Body* b, b2Vec2 at) {
    b2RevoluteJointDef def;
    def.Initialize(a, b, at);
    world.CreateJoint(&def);
  }

  Heap() {
    world.SetContactListener(&listener);
    // A pit: floor and walls, with a sensor strip over the floor.
    b2Body* ground = Body(b2_staticBody, {0, 0}, 0);
    for (const auto& [centre, half] : {std::pair{b2Vec2(0, -0.5f), b2Vec2(6, 0.5f)},
                                       std::pair{b2Vec2(-6.5f, 4), b2Vec2(0.5f, 5)},
                                       std::pair{b2Vec2(6.5f, 4), b2Vec2(0.5f, 5)}}) {
      b2PolygonShape wall;
      wall.SetAsBox(half.x, half.y, centre, 0);
      Add(ground, wall);
    }
    b2PolygonShape strip;
    strip.SetAsBox(5, 0.3f, {0, 0.4f}, 0);
    Add(ground, strip, true);
    // Guns: a barrel and a grip of many small boxes, a few with a sensor ring round them.
    for (int g = 0; g < 16; ++g) {
      b2Body* gun = Body(b2_dynamicBody, {-4.0f + 0.55f * (g % 12), 1.0f + 0.45f * g}, 0.35f * g);
      for (int k = 0; k < 20; ++k) {
        b2PolygonShape box;
        const b2Vec2 at = k < 10 ? b2Vec2(-0.5f + 0.1f * k, 0) : b2Vec2(-0.15f + 0.1f * (k % 4), -0.08f * (k / 4 - 1));
        box.SetAsBox(0.05f + 0.01f * (k % 3), 0.03f + 0.01f * (k % 2), at, 0.1f * (k % 5));
        Add(gun, box);
      }
      if (g % 4 == 0) {
        b2CircleShape ring;
        ring.m_radius = 0.7f;
        Add(gun, ring, true);
      }
      gun->SetLinearVelocity({0.7f * static_cast<float>((g * 5) % 7 - 3), -2.0f});
      gun->SetAngularVelocity(static_cast<float>(g % 5) - 2.0f);
    }
    // People: a torso, a round head and hinged limbs of boxes, falling onto the heap.
    for (int p = 0; p < 5; ++p) {
      const b2Vec2 at(-3.0f + 1.5f * p, 9.0f + 0.6f * p);
      b2Body* torso = Piece(at, 0.15f, 0.3f);
      b2Body* head = Body(b2_dynamicBody, at + b2Vec2(0, 0.45f), 0);
      b2CircleShape round;
      round.m_radius = 0.12f;
      Add(head, round);
      Hinge(torso, head, at + b2Vec2(0, 0.33f));
      for (int side = -1; side <= 1; side += 2) {
        b2Body* arm = Piece(at + b2Vec2(0.22f * side, 0), 0.05f, 0.25f);
        Hinge(torso, arm, at + b2Vec2(0.2f * side, 0.25f));
        b2Body* leg = Piece(at + b2Vec2(0.08f * side, -0.6f), 0.06f, 0.3f);
        Hinge(torso, leg, at + b2Vec2(0.08f * side, -0.3f));
      }
      torso->SetLinearVelocity({0.5f * static_cast<float>(p - 2), -1.0f});
    }
    // Bullets: small fast boxes fired into the heap from the side.
    for (int i = 0; i < 6; ++i) {
      b2Body* bullet = Piece({-5.5f, 1.0f + 0.8f * i}, 0.03f, 0.01f);
      bullet->SetBullet(true);
      bullet->SetLinearVelocity({60.0f + 5.0f * i, 2.0f});
    }
  }

  /// What changes before step `s`: the same in both worlds.
  void Change(int s) {
    if (s > 30 && s % 13 == 0) {
      // A contact that does not touch is switched off: the update switches it on again.
      int n = 0;
      for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
        if (!c->IsTouching() && ++n % 5 == 0) c->SetEnabled(false);
    }
    if (s > 20 && s % 9 == 0) bodies[1 + s % 16]->ApplyLinearImpulseToCenter({0.0f, 2.0f}, true);
    if (s == 80) bodies[3]->SetTransform(bodies[4]->GetPosition() + b2Vec2(0.3f, 0.1f), 1.0f);
  }

  /// Every contact in the world's order with its flags and manifold's points bit for bit, and the bodies.
  std::vector<uint32_t> State() {
    std::vector<uint32_t> s;
    auto words = [&s](const void* from, size_t bytes) {
      const size_t at = s.size();
      s.resize(at + bytes / 4);
      std::memcpy(s.data() + at, from, bytes);
    };
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
      s.push_back(static_cast<uint32_t>(c->GetFixtureA()->GetUserData().pointer));
      s.push_back(static_cast<uint32_t>(c->GetFixtureB()->GetUserData().pointer));
      s.push_back((c->IsTouching() ? 1u : 0u) | (c->IsEnabled() ? 2u : 0u));
      // What a manifold holds beyond its points is left from before (a new contact's is whatever
      // its memory held), and nothing reads it.
      const b2Manifold& m = *c->GetManifold();
      s.push_back(static_cast<uint32_t>(m.pointCount));
      if (m.pointCount > 0) {
        s.push_back(static_cast<uint32_t>(m.type));
        words(&m.localNormal, sizeof m.localNormal);
        words(&m.localPoint, sizeof m.localPoint);
        static_assert(sizeof(b2ManifoldPoint) % 4 == 0);
        words(m.points, m.pointCount * sizeof(b2ManifoldPoint));
      }
    }
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
      const float pose[5] = {b->GetPosition().x, b->GetPosition().y, b->GetAngle(), b->GetLinearVelocity().x,
                             b->GetAngularVelocity()};
      s.push_back(static_cast<uint32_t>(b->GetUserData().pointer) | (b->IsAwake() ? 1u << 31 : 0u));
      words(pose, sizeof pose);
    }
    return s;
  }
};

TEST(ContactUpdate, OurUpdateTakesBox2DsCalls) {
  if (!ContactUpdateTakenOver()) GTEST_SKIP() << "Box2D is not a shared library here: its own update runs";
  Heap heap;
  const auto before = ContactUpdateHandled();
  for (int s = 0; s < 40; ++s) heap.world.Step(0.02f, 8, 3);
  const auto after = ContactUpdateHandled();
  EXPECT_EQ(after.collides, before.collides + 40);  // the world's walk over its contacts, each step
  EXPECT_GT(after.calls, before.calls + 1000);
  EXPECT_GT(after.polygonsApart, before.polygonsApart + 100);
  EXPECT_GT(after.sensorsApart, before.sensorsApart + 10);
}

TEST(ContactUpdate, UpdatesAsBox2DsOwnDoes) {
  Heap own, ours;
  const auto before = ContactUpdateHandled();
  size_t contacts = 0;
  for (int s = 0; s < 200; ++s) {
    own.Change(s);
    ours.Change(s);
    {
      LibraryContactUpdate library;
      own.world.Step(0.02f, 8, 3);
    }
    ours.world.Step(0.02f, 8, 3);
    ASSERT_EQ(own.listener.log, ours.listener.log) << "step " << s;
    own.listener.log.clear();
    ours.listener.log.clear();
    const std::vector<uint32_t> a = own.State(), b = ours.State();
    ASSERT_EQ(a.size(), b.size()) << "step " << s;
    const auto [x, y] = std::mismatch(a.begin(), a.end(), b.begin());
    ASSERT_TRUE(x == a.end()) << "step " << s << ", word " << (x - a.begin()) << ": " << *x << " vs " << *y;
    contacts = std::max(contacts, static_cast<size_t>(ours.world.GetContactCount()));
  }
  EXPECT_GT(contacts, 300u);
  if (ContactUpdateTakenOver()) {
    // Every way through ours was taken, many times, in the world that was compared.
    const auto after = ContactUpdateHandled();
    EXPECT_GT(after.polygonsApart, before.polygonsApart + 5000);
    EXPECT_GT(after.polygonsHinted, before.polygonsHinted + 3000);
    EXPECT_GT(after.polygonsClipped, before.polygonsClipped + 5000);
    EXPECT_GT(after.sensorsApart, before.sensorsApart + 200);
    EXPECT_GT(after.sensorsOverlap, before.sensorsOverlap + 200);
  }
}

// The collide pass lists the contacts it leaves touching, in the world's list's order, for the
// island search right after it. The list serves only while it is that pass's, for that world, and
// no contact has been made or ended since: each change below must take it away, and the next
// pass must list the world as it then is.
TEST(ContactUpdate, TheTouchingListServesOnlyUntilAContactIsMadeOrEnded) {
  if (!ContactUpdateTakenOver()) GTEST_SKIP() << "Box2D is not a shared library here: its own update runs";
  using engine::physics_detail::TakeIslandFlagsCleared;
  using engine::physics_detail::TouchingAfterCollide;
  auto touching = [](const b2World& w) {
    std::vector<b2Contact*> t;
    for (b2Contact* c = const_cast<b2World&>(w).GetContactList(); c; c = c->GetNext())
      if (c->IsTouching()) t.push_back(c);
    return t;
  };
  auto manager = [](Heap& h) { return &const_cast<b2ContactManager&>(h.world.GetContactManager()); };
  struct Change {
    const char* name;
    void (*make)(Heap&, b2ContactManager&);
  };
  const Change changes[] = {
      {"a body with touching contacts destroyed",
       [](Heap& h, b2ContactManager&) {
         for (b2Body* b = h.world.GetBodyList(); b; b = b->GetNext())
           if (b->GetType() == b2_dynamicBody && b->GetContactList() && b->GetContactList()->contact->IsTouching()) {
             h.world.DestroyBody(b);
             return;
           }
         FAIL() << "no body touches";
       }},
      {"a box made over the heap and paired",
       [](Heap& h, b2ContactManager& m) {
         const int32 before = h.world.GetContactCount();
         b2Body* box = h.Body(b2_dynamicBody, h.bodies[2]->GetPosition(), 0);
         b2PolygonShape shape;
         shape.SetAsBox(0.4f, 0.4f);
         h.Add(box, shape);
         m.FindNewContacts();
         EXPECT_GT(h.world.GetContactCount(), before);
       }},
      {"the pass's island flags taken", [](Heap&, b2ContactManager& m) { (void)TakeIslandFlagsCleared(&m); }},
      {"Box2D's own walk",
       [](Heap&, b2ContactManager& m) {
         LibraryContactUpdate library;
         m.Collide();
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    Heap heap, other;
    for (int s = 0; s < 60; ++s) heap.world.Step(0.02f, 8, 3);
    b2ContactManager& m = *manager(heap);
    m.Collide();
    const std::vector<b2Contact*>* listed = TouchingAfterCollide(&m);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(*listed, touching(heap.world));
    EXPECT_GT(listed->size(), 20u);
    EXPECT_EQ(TouchingAfterCollide(manager(other)), nullptr);  // another world's
    change.make(heap, m);
    EXPECT_EQ(TouchingAfterCollide(&m), nullptr);
    m.Collide();
    listed = TouchingAfterCollide(&m);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(*listed, touching(heap.world));
  }
}

}  // namespace
}  // namespace physics_test
