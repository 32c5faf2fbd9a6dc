// The query contracts game code leans on: start-inside hits, short rays, full
// buffers, masks and what is never returned.
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/PolygonCollider.h"

namespace physics_test {
namespace {

using Query = PhysicsFixture;

// The box spans -1 to 1 on both axes. A start in it or on its face is a hit by itself, whatever
// the ray's length or direction. From x = 3 the near face is 2 m away, so a 1.5 m ray ends half a
// metre short.
TEST_F(Query, RayStartsReportWhatTheStartLiesIn) {
  BoxCollider* box = StaticBox({0, 0}, {2, 2});
  struct Case {
    const char* name;
    Vec2 origin, dir;
    float distance;
    int count;
  };
  const Case cases[] = {
      {"inside, long ray", {0.2f, 0.1f}, {1, 0}, 10, 1},
      {"inside, zero length", {0.2f, 0.1f}, {1, 0}, 0, 1},
      {"inside, zero direction", {0.2f, 0.1f}, {0, 0}, 5, 1},
      {"inside, tiny length", {-0.5f, 0.5f}, {0, 1}, 1e-9f, 1},
      {"on the surface, zero length", {1, 0}, {1, 0}, 0, 1},
      {"outside, zero length", {3, 0}, {1, 0}, 0, 0},
      {"outside, tiny length", {3, 0}, {-1, 0}, 1e-9f, 0},
      {"outside, short of the box", {3, 0}, {-1, 0}, 1.5f, 0},
  };
  std::array<RaycastHit, 8> hits;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int n = Physics::Raycast(c.origin, c.dir, c.distance, QueryFilter::All(), hits);
    ASSERT_EQ(n, c.count);
    // The cases with a count of 1 are all starts in or on the box, so the hit must lie exactly at
    // the start: no tolerance is allowed on fraction, distance or point.
    if (n == 1) {
      EXPECT_EQ(hits[0].collider, box);
      EXPECT_EQ(hits[0].fraction, 0.0f);
      EXPECT_EQ(hits[0].distance, 0.0f);
      EXPECT_EQ(hits[0].point, c.origin);
    }
  }
}

TEST_F(Query, RayStartJustOffAShapeTouchesItOnlyWithinTheSlop) {
  // A start a hair's breadth off a piece's surface touches it (the slop is a tenth of a
  // millimetre); a little farther it does not, also on a turned body far from the origin and
  // past a corner, where no single edge is as near as the corner.
  const BodyType dynamic = BodyType::Dynamic;
  // At about 41 m neighbouring floats are some 4e-6 m apart, still fine enough to tell the 0.5e-4
  // gap from none.
  const Vec2 far{41.3f, -17.6f};
  struct Shape {
    const char* name;
    Collider* collider;
    Vec2 surface, out;  // a point of the surface and its outward direction there
  };
  // `turned` is the outward normal of the right face after the 30 degree turn. `corner` is the top
  // right corner relative to the body's centre, (0.5, 0.5) turned to about (0.183, 0.683).
  const Vec2 turned = Vec2{1, 0}.Rotated(30), corner = (Vec2{1, 1} * 0.5f).Rotated(30);
  const Shape shapes[] = {
      {"box edge", StaticBox({0, 0}, {2, 2}), {1, 0.3f}, {1, 0}},
      {"turned body's edge", Box(far, {1, 1}, &dynamic, 0, 30), far + turned * 0.5f, turned},
      {"turned body's corner", Box(far + Vec2{5, 0}, {1, 1}, &dynamic, 0, 30), far + Vec2{5, 0} + corner,
       corner.Normalized()},
      {"circle", Circle({10, 0}, 1), Vec2{10, 0} + Vec2{0.6f, 0.8f}, {0.6f, 0.8f}},
  };
  struct Gap {
    float gap;
    bool touches;
  };
  // Against a slop of 1e-4, the 0.5e-4 gap is half of it and must touch, while 0.3e-3 is already
  // three times it and must not.
  const Gap gaps[] = {{0, true}, {0.5e-4f, true}, {0.3e-3f, false}, {0.9e-3f, false}, {1.5e-3f, false}, {0.05f, false}};
  std::array<RaycastHit, 4> hits;
  auto any = [](const Collider&) { return true; };
  for (const Shape& shape : shapes)
    for (const Gap& g : gaps) {
      SCOPED_TRACE(testing::Message() << shape.name << ", gap " << g.gap);
      const Vec2 start = shape.surface + shape.out * g.gap;
      // With zero length the ray can't travel to the shape, so a hit can come only from the test
      // of the start itself.
      const int n = Physics::Raycast(start, shape.out, 0, QueryFilter::All(), hits);
      ASSERT_EQ(n, g.touches ? 1 : 0);
      if (n) {
        EXPECT_EQ(hits[0].collider, shape.collider);
      }
      // The batched rays judge their starts the same way.
      int count = -1;
      const Vec2 origins[] = {start};
      // The ray points away from the surface, so its 0.01 m of length can't add a hit on the
      // shape. With a single origin, the whole buffer serves that one ray.
      world.ParallelRaycasts(origins, shape.out, 0.01f, QueryFilter::All(), any, hits, std::span<int>(&count, 1));
      EXPECT_EQ(count > 0 && hits[0].distance == 0, g.touches);
    }
}

TEST_F(Query, RayStartNormalsFollowOneRuleForEveryShape) {
  // Deep inside: the normal faces back along the ray (whatever its length). On
  // the surface, or with no direction to face: the outward normal of the nearest surface.
  Collider* shapes[] = {StaticBox({0, 0}, {2, 2}), Circle({10, 0}, 1)};
  struct Case {
    const char* name;
    Vec2 offset, dir;
    float distance;
    Vec2 normal;
  };
  // The offsets suit both shapes, because a 2 x 2 box and a unit circle share the point (1, 0) and
  // its outward normal. From (0.6, 0) the nearest surface of either is 0.4 m to the right, hence
  // the normal (1, 0) when there is no direction to face.
  const Case cases[] = {
      {"deep inside, going right", {0.3f, 0.2f}, {1, 0}, 5, {-1, 0}},
      {"deep inside, going down-left", {0.3f, 0.2f}, {-1, -1}, 5, Vec2{1, 1}.Normalized()},
      {"deep inside, zero length", {0.5f, 0.1f}, {0, 1}, 0, {0, -1}},
      {"deep inside, no direction", {0.6f, 0}, {0, 0}, 5, {1, 0}},
      {"on the surface, going out", {1, 0}, {1, 0}, 5, {1, 0}},
      {"on the surface, going in", {1, 0}, {-1, 0}, 5, {1, 0}},
  };
  std::array<RaycastHit, 4> hits;
  for (Collider* shape : shapes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(shape->TypeName()) + ": " + c.name);
      Vec2 centre = shape->Owner().Position().xy();
      // The shapes stand 10 m apart and no ray is longer than 5 m, so a ray from one can't reach
      // the other. The diagonal direction is passed at length 1.41, yet the expected normal has
      // unit length.
      int n = Physics::Raycast(centre + c.offset, c.dir, c.distance, QueryFilter::All(), hits);
      ASSERT_GE(n, 1);
      EXPECT_EQ(hits[0].collider, shape);
      EXPECT_EQ(hits[0].distance, 0.0f);
      EXPECT_NEAR(hits[0].normal.x, c.normal.x, 1e-3f);
      EXPECT_NEAR(hits[0].normal.y, c.normal.y, 1e-3f);
    }
  }
}

TEST_F(Query, RayStartOnASeamOfAConcaveColliderIsInsideIt) {
  // A concave or many-cornered collider is several convex pieces; a start on the seam
  // between two is as deep inside the collider as any other, and faces back along the ray.
  std::vector<Vec2> stairs{{0, 0}};
  // Each turn adds the foot and the top of one riser: (0.5, 0), (0.5, 0.5), then (1, 0.5), (1, 1),
  // up to (3, 3). The point (0, 3) added afterwards closes the solid above the steps, giving 14
  // corners.
  for (int i = 0; i < 6; ++i) stairs.insert(stairs.end(), {{0.5f * (i + 1), 0.5f * i}, {0.5f * (i + 1), 0.5f * (i + 1)}});
  stairs.push_back({0, 3});
  std::vector<Vec2> round;
  for (int i = 0; i < 16; ++i) round.push_back(Vec2{1.5f, 0}.Rotated(22.5f * i));
  const std::vector<Vec2> outlines[] = {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, stairs, round};
  // Returns the distance to the outline, positive inside and negative outside. For the L outline
  // and (0.5, 0.5), the crossing at x = 2 lies to the right and flips `in`, the one at x = 0
  // doesn't, and the nearest edge is 0.5 away, so the result is 0.5.
  auto inside = [](const std::vector<Vec2>& p, Vec2 q) {  // even-odd, and how far from the outline
    bool in = false;
    float gap = 1e9f;
    // `j` trails `i` by one and starts at the last corner, so the closing edge is covered too.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
      // Using the same strict comparison for both ends counts a crossing at a shared corner once.
      // It also skips horizontal edges, which would otherwise divide by zero.
      if ((p[i].y > q.y) != (p[j].y > q.y) && q.x < p[j].x + (q.y - p[j].y) * (p[i].x - p[j].x) / (p[i].y - p[j].y))
        in = !in;
      const Vec2 e = p[i] - p[j];
      // The clamp keeps the nearest point on the edge itself rather than on its endless line, so
      // beyond an end the distance is taken to the corner.
      const float t = std::clamp(Vec2::Dot(q - p[j], e) / e.SqrLength(), 0.0f, 1.0f);
      gap = std::min(gap, (q - (p[j] + e * t)).Length());
    }
    return in ? gap : -gap;
  };
  const Vec2 dir = Vec2{1, 0.3f}.Normalized();
  std::array<RaycastHit, 4> hits;
  // Each outline stands 10 m right of the last. They are at most 3 m wide and the rays 5 m long,
  // so no ray reaches a neighbour.
  float x = 0;
  for (const auto& outline : outlines) {
    SceneObject* o = SceneObject::Create("concave");
    o->SetPosition(Vec2{x, 0});
    auto* poly = o->AddComponent<PolygonCollider>();
    poly->SetPoints(outline);
    // Without shapes every raycast below would miss, and the failure would say nothing about
    // seams.
    ASSERT_TRUE(poly->HasShapes());
    // Every seam runs between two corners (or a corner and the middle of a round outline):
    // starts along every such line that lies deep inside.
    std::vector<Vec2> ends = outline;
    // The mean of the corners is the centre of the round outline. For the L it is (1, 1), its own
    // inner corner, which does no harm because starts near the outline are skipped below.
    Vec2 mid{};
    for (Vec2 p : outline) mid = mid + p / static_cast<float>(outline.size());
    ends.push_back(mid);
    int deep = 0;
    for (size_t i = 0; i < ends.size(); ++i)
      for (size_t j = i + 1; j < ends.size(); ++j)
        for (float t : {0.25f, 0.5f, 0.75f}) {
          const Vec2 start = ends[i] + (ends[j] - ends[i]) * t;
          // Starts outside or within 5 cm of the outline are left out, since near a surface the
          // normal follows another rule. On the L, the line from (2, 0) to (0, 2) is skipped
          // halfway, at (1, 1) on the outline, but tested a quarter of the way, at (1.5, 0.5),
          // which is 0.5 deep.
          if (inside(outline, start) < 0.05f) continue;
          ++deep;
          SCOPED_TRACE(testing::Message() << "start " << start.x << "," << start.y);
          // `start` is relative to the outline, so the object's own shift is added only here;
          // `inside` above needs it without the shift.
          ASSERT_GE(Physics::Raycast(start + Vec2{x, 0}, dir, 5, QueryFilter::All(), hits), 1);
          EXPECT_EQ(hits[0].collider, poly);
          EXPECT_NEAR(hits[0].normal.x, -dir.x, 1e-3f);
          EXPECT_NEAR(hits[0].normal.y, -dir.y, 1e-3f);
        }
    // Guards against an empty pass: if the filter dropped nearly every start, the checks above
    // would have proved little.
    EXPECT_GT(deep, 10);
    // On the outline itself the start still faces out of the surface it touches.
    for (size_t i = 0; i < outline.size(); ++i) {
      const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
      // For the bottom edge from (0, 0) to (2, 0) this gives (0, -2), normalised to (0, -1), which
      // points down and out. An outline listed clockwise would turn every expected normal inward.
      const Vec2 out = Vec2{b.y - a.y, a.x - b.x}.Normalized();  // the outlines run anticlockwise
      ASSERT_GE(Physics::Raycast((a + b) * 0.5f + Vec2{x, 0}, -out, 5, QueryFilter::All(), hits), 1);
      EXPECT_NEAR(Vec2::Dot(hits[0].normal, out), 1.0f, 1e-3f) << "edge " << i;
    }
    x += 10;
  }
}

// Each call has one bad argument among otherwise usable ones, and the box covers the origin where
// most of them aim, so a count of 0 shows the input was refused rather than that nothing was near.
TEST_F(Query, NonFiniteInputGivesNoHits) {
  StaticBox({0, 0}, {2, 2});
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  std::array<RaycastHit, 4> hits;
  std::array<Collider*, 4> cols;
  EXPECT_EQ(Physics::Raycast({nan, 0}, {1, 0}, 1, {}, hits), 0);
  EXPECT_EQ(Physics::Raycast({0, 0}, {inf, 0}, 1, {}, hits), 0);
  EXPECT_EQ(Physics::Raycast({0, 0}, {1, 0}, nan, {}, hits), 0);
  EXPECT_EQ(Physics::CircleCast({0, 0}, nan, {1, 0}, 1, {}, hits), 0);
  EXPECT_EQ(Physics::BoxCast({0, 0}, {1, inf}, 0, {1, 0}, 1, {}, hits), 0);
  EXPECT_EQ(Physics::OverlapCircle({0, nan}, 1, {}, cols), 0);
  EXPECT_EQ(Physics::OverlapBox({0, 0}, {1, 1}, nan, {}, cols), 0);
}

TEST_F(Query, CastStartingInContactAndMovingAwayHitsAtZeroWithOutwardNormal) {
  StaticBox({0, -0.5f}, {4, 1});  // top face at y = 0
  struct Case {
    const char* name;
    bool box;
    Vec2 dir;
  };
  const Case cases[] = {
      {"circle up", false, {0, 1}},          {"circle sideways", false, {1, 0}},
      {"circle up and left", false, {-1, 1}}, {"box up", true, {0, 1}},
      {"box sideways", true, {-1, 0}},
  };
  std::array<RaycastHit, 8> hits;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both shapes reach 0.25 m below their centre at y = 0.25, so they start exactly touching the
    // top face.
    int n = c.box ? Physics::BoxCast({0, 0.25f}, {0.5f, 0.5f}, 0, c.dir, 2, {}, hits)
                  : Physics::CircleCast({0, 0.25f}, 0.25f, c.dir, 2, {}, hits);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(hits[0].fraction, 0.0f);
    EXPECT_EQ(hits[0].distance, 0.0f);
    // The touch is reported even when the sweep leaves it. The sign of this product lets a caller
    // tell it from a blocking hit: up gives 1, sideways 0, and only a sweep into the face is
    // negative. The small allowance is for rounding.
    EXPECT_GE(Vec2::Dot(c.dir, hits[0].normal), -1e-5f);
    EXPECT_NEAR(hits[0].normal.y, 1.0f, 1e-4f);
  }
}

TEST_F(Query, CastHitsAtTheSurfaceWithTheRightFraction) {
  StaticBox({5, 0}, {2, 2});  // left face at x = 4
  std::array<RaycastHit, 4> hits;
  // The circle's edge leads its centre by 0.5, so the centre travels 4 - 0.5 = 3.5 m and the
  // fraction is 3.5 / 10 = 0.35. `point` lies on the box's face, while `centroid` is where the
  // circle's centre stops.
  ASSERT_EQ(Physics::CircleCast({0, 0}, 0.5f, {1, 0}, 10, {}, hits), 1);
  EXPECT_NEAR(hits[0].distance, 3.5f, 1e-3f);
  EXPECT_NEAR(hits[0].fraction, 0.35f, 1e-4f);
  EXPECT_NEAR(hits[0].point.x, 4.0f, 1e-3f);
  EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-4f);
  EXPECT_NEAR(hits[0].centroid.x, 3.5f, 1e-3f);
  ASSERT_EQ(Physics::Raycast({0, 0}, {1, 0}, 10, {}, hits), 1);
  EXPECT_NEAR(hits[0].distance, 4.0f, 1e-4f);
  EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-5f);
  // Linecast takes an end point, not a direction; this one ends 0.1 m before the face.
  EXPECT_EQ(Physics::Linecast({0, 0}, {3.9f, 0}, {}, hits), 0);
}

TEST_F(Query, FullBufferHoldsTheNearestHitsInOrder) {
  for (int i = 0; i < 300; ++i) StaticBox({2.0f + i * 0.5f, 0}, {0.2f, 0.2f});
  std::array<RaycastHit, 256> hits;
  // All 300 boxes lie within reach, the last at x = 151.5, so 44 hits have to be dropped, and they
  // must be the farthest ones.
  int n = Physics::Raycast({0, 0}, {1, 0}, 1000, {}, hits);
  ASSERT_EQ(n, 256);
  // The first near face is at 2 - 0.1 = 1.9 and the boxes are 0.5 apart, so the last hit kept is
  // at 1.9 + 255 * 0.5 = 129.4.
  for (int i = 0; i < n; ++i) EXPECT_NEAR(hits[i].distance, 1.9f + i * 0.5f, 1e-3f) << i;
}

TEST_F(Query, BoxCastWithATestListsOnlyWhatTheTestTakes) {
  // 300 boxes in the way, every other one taken: the list holds those 150 in order, short of the buffer.
  std::vector<const Collider*> taken;
  for (int i = 0; i < 300; ++i) {
    BoxCollider* box = StaticBox({2.0f + i * 0.5f, 0}, {0.2f, 0.2f});
    // Filled from near to far, so `taken` is also the expected order of the hits below.
    if (i % 2 == 0) taken.push_back(box);
  }
  const auto take = [&](const Collider& c) { return std::find(taken.begin(), taken.end(), &c) != taken.end(); };
  std::array<RaycastHit, 256> hits;
  ASSERT_EQ(Physics::BoxCast({0, 0}, {0.3f, 0.3f}, 0, {1, 0}, 1000, {}, hits), 256);
  // The test must be applied before the buffer fills. Filtering the 256 nearest hits afterwards
  // would leave only 128 of the taken boxes, not 150.
  const int n = Physics::BoxCast({0, 0}, {0.3f, 0.3f}, 0, {1, 0}, 1000, {}, take, hits);
  ASSERT_EQ(n, 150);
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(hits[static_cast<size_t>(i)].collider, taken[static_cast<size_t>(i)]) << i;
    // The first gap is 2 - 0.1 - 0.15 = 1.75, less the half widths of the target and the swept
    // box. Taking every other box doubles the spacing to 1 m.
    EXPECT_NEAR(hits[static_cast<size_t>(i)].distance, 1.75f + i * 1.0f, 1e-3f) << i;
  }
}

TEST_F(Query, RestingBodyDoesNotBlockItsOwnSidewaysSweep) {
  StaticBox({0, -0.5f}, {20, 1});
  BoxCollider* box = DynamicBox({0, 0.6f}, {1, 1});
  // The box starts 0.1 m above the ground and has 1.2 s to land and fall asleep; the sweeps below
  // are about a body at rest in contact.
  Frames(60);
  RigidBody* rb = box->AttachedRigidBody();
  ASSERT_FALSE(rb->IsAwake());
  std::array<RaycastHit, 4> hits;
  // Unlike the free circle and box casts, which report a surface they slide along, the body's own
  // cast must not list the ground under it here, or a resting body could never be seen as free to
  // move sideways.
  EXPECT_EQ(rb->Cast({1, 0}, 2, QueryFilter::Solid(), hits), 0);
  // Down into the ground it is blocked at once.
  ASSERT_EQ(rb->Cast({0, -1}, 0.5f, QueryFilter::Solid(), hits), 1);
  // The body may rest with a small gap to the ground, so the distance is only bounded, not
  // expected to be 0.
  EXPECT_LT(hits[0].distance, 0.03f);
  EXPECT_GT(hits[0].normal.y, 0.99f);
}

TEST_F(Query, ColliderCastSweepsOneShapeAndSkipsItsOwnBody) {
  // A body of two pieces: a small box at its centre and a long arm reaching right.
  SceneObject* root = SceneObject::Create("body");
  root->SetPosition(Vec2{0, 0});
  auto* rb = root->AddComponent<RigidBody>();
  rb->SetGravityScale(0);
  auto* core = root->AddComponent<BoxCollider>();
  core->SetSize({1, 1});
  SceneObject* arm = SceneObject::Create("arm", root);
  arm->SetLocalPosition(Vec3{2, 0, 0});
  arm->AddComponent<BoxCollider>()->SetSize({2, 0.2f});
  BoxCollider* wall = StaticBox({6, 0}, {1, 4});
  // No frame runs in this test, so the positions set above are synced before the first cast.
  world.SyncTransforms();
  std::array<RaycastHit, 4> hits;
  // The centre box alone travels 5 m to the wall; the whole body only 2.5 m; the arm it passes is its own.
  ASSERT_EQ(core->Cast({1, 0}, 10, QueryFilter::Solid(), hits), 1);
  EXPECT_EQ(hits[0].collider, wall);
  // The wall's left face is at 5.5 and the core's right face at 0.5, hence 5.
  EXPECT_NEAR(hits[0].distance, 5, 0.01f);
  EXPECT_NEAR(hits[0].normal.x, -1, 1e-3f);
  ASSERT_EQ(rb->Cast({1, 0}, 10, QueryFilter::Solid(), hits), 1);
  // The arm's right end is at 2 + 1 = 3, so the whole body meets the wall after 2.5 m.
  EXPECT_NEAR(hits[0].distance, 2.5f, 0.01f);
  // A static collider skips only itself, so it meets a static neighbour.
  BoxCollider* post = StaticBox({-3, 0}, {0.5f, 0.5f});
  ASSERT_EQ(post->Cast({1, 0}, 3, QueryFilter::Solid(), hits), 1);
  EXPECT_EQ(hits[0].collider, core);
  // The post's right face is at -2.75 and the core's left face at -0.5, which leaves 2.25 m,
  // within the 3 m sweep.
  EXPECT_NEAR(hits[0].distance, 2.25f, 0.01f);
  // A disabled collider sweeps nothing.
  core->SetEnabled(false);
  EXPECT_EQ(core->Cast({1, 0}, 10, QueryFilter::Solid(), hits), 0);
}

// Every query kind, aimed at the origin region of the scene below.
struct QueryKind {
  const char* name;
  // Returns the colliders found, whatever the query's own result type, so one loop can check every
  // kind. Only the body and collider casts use `caster`; the rest ignore it.
  std::function<std::vector<Collider*>(const QueryFilter&, RigidBody* caster)> run;
};

std::vector<QueryKind> Kinds() {
  // The query is an argument of the call that reads its buffer. The buffer is passed by reference,
  // so it is filled before this body runs, and only its first `n` entries are read, as the rest
  // are never set.
  auto fromHits = [](int n, const std::array<RaycastHit, 32>& h) {
    std::vector<Collider*> out;
    for (int i = 0; i < n; ++i) out.push_back(h[i].collider);
    return out;
  };
  auto fromCols = [](int n, const std::array<Collider*, 32>& c) { return std::vector<Collider*>(c.begin(), c.begin() + n); };
  // The lambdas capture by value because they outlive this function's locals. Their 32 entries are
  // well above the five colliders the scenes hold, so a returned size is a true count and not a
  // full buffer.
  return {
      {"ray", [=](const QueryFilter& f, RigidBody*) { std::array<RaycastHit, 32> h; return fromHits(Physics::Raycast({-3, 0}, {1, 0}, 10, f, h), h); }},
      {"ray from inside", [=](const QueryFilter& f, RigidBody*) { std::array<RaycastHit, 32> h; return fromHits(Physics::Raycast({0, 0}, {1, 0}, 0, f, h), h); }},
      {"segment", [=](const QueryFilter& f, RigidBody*) { std::array<RaycastHit, 32> h; return fromHits(Physics::Linecast({0, 5}, {0, -5}, f, h), h); }},
      {"circle cast", [=](const QueryFilter& f, RigidBody*) { std::array<RaycastHit, 32> h; return fromHits(Physics::CircleCast({-3, 0}, 0.2f, {1, 0}, 10, f, h), h); }},
      {"box cast", [=](const QueryFilter& f, RigidBody*) { std::array<RaycastHit, 32> h; return fromHits(Physics::BoxCast({0, -5}, {0.3f, 0.3f}, 30, {0, 1}, 10, f, h), h); }},
      {"body cast", [=](const QueryFilter& f, RigidBody* rb) { std::array<RaycastHit, 32> h; return fromHits(rb->Cast({1, 0}, 10, f, h), h); }},
      {"collider cast", [=](const QueryFilter& f, RigidBody* rb) { std::array<RaycastHit, 32> h; return fromHits(rb->AttachedColliders()[0]->Cast({1, 0}, 10, f, h), h); }},
      {"point overlap", [=](const QueryFilter& f, RigidBody*) { std::array<Collider*, 32> c; return fromCols(Physics::OverlapPoint({0, 0}, f, c), c); }},
      {"circle overlap", [=](const QueryFilter& f, RigidBody*) { std::array<Collider*, 32> c; return fromCols(Physics::OverlapCircle({0, 0}, 0.3f, f, c), c); }},
      {"box overlap", [=](const QueryFilter& f, RigidBody*) { std::array<Collider*, 32> c; return fromCols(Physics::OverlapBox({0, 0}, {0.5f, 0.5f}, 45, f, c), c); }},
  };
}

TEST_F(Query, WarMaskNeverReturnsWarLayersOrTriggers) {
  StaticBox({0, 0}, {1, 1}, 0);
  // All the boxes share one centre and the barred ones are larger, so a ray from outside meets
  // them first: the trigger's face at x = -0.7 comes before the allowed box's at -0.5.
  std::vector<Collider*> banned = {StaticBox({0, 0}, {1.1f, 1.1f}, 27), StaticBox({0, 0}, {1.2f, 1.2f}, 28),
                                   StaticBox({0, 0}, {1.3f, 1.3f}, 29)};
  BoxCollider* trigger = StaticBox({0, 0}, {1.4f, 1.4f}, 0);
  trigger->SetTrigger(true);
  banned.push_back(trigger);
  RigidBody* caster = DynamicBox({-5, 0}, {0.2f, 0.2f}, 3)->AttachedRigidBody();
  caster->SetGravityScale(0);
  // The mask has bits 27, 28 and 29 clear. The trigger sits on layer 0, which the mask lets
  // through, so only the `false` keeps it out.
  const QueryFilter mask{0xC7FFFFFFu, false};
  for (const QueryKind& k : Kinds()) {
    SCOPED_TRACE(k.name);
    std::vector<Collider*> got = k.run(mask, caster);
    EXPECT_EQ(got.size(), 1u);
    for (Collider* b : banned) EXPECT_EQ(std::count(got.begin(), got.end(), b), 0);
    // With everything allowed all five come back.
    EXPECT_EQ(k.run(QueryFilter::All(), caster).size(), 5u);
  }
}

TEST_F(Query, DisabledNonSimulatedAndInactiveAreNeverReturned) {
  struct Exclusion {
    const char* name;
    std::function<void(BoxCollider*)> apply;
  };
  const Exclusion exclusions[] = {
      {"disabled collider", [](BoxCollider* c) { c->SetEnabled(false); }},
      {"non-simulated body", [](BoxCollider* c) { c->AttachedRigidBody()->SetSimulated(false); }},
      {"inactive object", [](BoxCollider* c) { c->Owner().SetActive(false); }},
  };
  RigidBody* caster = DynamicBox({-5, 0}, {0.2f, 0.2f}, 3)->AttachedRigidBody();
  caster->SetGravityScale(0);
  for (const Exclusion& e : exclusions) {
    SCOPED_TRACE(e.name);
    BoxCollider* target = DynamicBox({0, 0}, {1, 1});
    target->AttachedRigidBody()->SetGravityScale(0);
    // Every kind must find the target first; otherwise the empty results below could come from a
    // badly aimed query.
    for (const QueryKind& k : Kinds()) ASSERT_EQ(k.run(QueryFilter::All(), caster).size(), 1u) << k.name;
    e.apply(target);
    // Checked before any frame runs, since the exclusion must hold at once, and again after a step
    // to show that the step doesn't bring the collider back.
    for (const QueryKind& k : Kinds()) EXPECT_TRUE(k.run(QueryFilter::All(), caster).empty()) << k.name;
    Frames(1);
    for (const QueryKind& k : Kinds()) EXPECT_TRUE(k.run(QueryFilter::All(), caster).empty()) << k.name;
    // The next exclusion gets a new target at the same place, so one round's change doesn't carry
    // over.
    Destroy(&target->Owner());
    Frames(1);
  }
}

TEST_F(Query, WorldBoundsAreTightAtTheCurrentPose) {
  Physics::SetGravity({0, 0});
  BoxCollider* box = DynamicBox({0, 0}, {1, 0.5f});
  RigidBody* rb = box->AttachedRigidBody();
  rb->SetVelocity({150, 0});
  rb->SetAngularVelocity(0);
  Frames(3);
  Vec2 p = rb->Position();
  // The body has to have moved far for the check to mean something: a box left over from an
  // earlier pose, or widened for the broad phase, would miss the 1e-4 tolerance below.
  ASSERT_GT(p.x, 5.0f);
  Rect b = box->Bounds();
  EXPECT_NEAR(b.xMin(), p.x - 0.5f, 1e-4f);
  EXPECT_NEAR(b.xMax(), p.x + 0.5f, 1e-4f);
  EXPECT_NEAR(b.yMin(), p.y - 0.25f, 1e-4f);
  EXPECT_NEAR(b.yMax(), p.y + 0.25f, 1e-4f);
  // Turned by 90 degrees the box swaps its extents.
  rb->SetRotation(90);
  // No frame runs after the turn, so the bounds have to follow the new pose at once.
  b = box->Bounds();
  EXPECT_NEAR(b.width, 0.5f, 1e-4f);
  EXPECT_NEAR(b.height, 1.0f, 1e-4f);
}

TEST_F(Query, ClosestPointAndDistance) {
  BoxCollider* box = StaticBox({0, 0}, {2, 2});
  CircleCollider* circle = Circle({4, 0}, 1);
  // A point inside the box is its own closest point. One outside is brought to the surface: (3,
  // 0.5) goes to (1, 0.5), and (4, 3) to the circle's top at (4, 1).
  EXPECT_EQ(box->ClosestPoint({0.3f, 0.2f}), Vec2(0.3f, 0.2f));
  Vec2 c = box->ClosestPoint({3, 0.5f});
  EXPECT_NEAR(c.x, 1, 1e-5f);
  EXPECT_NEAR(c.y, 0.5f, 1e-5f);
  Vec2 cc = circle->ClosestPoint({4, 3});
  EXPECT_NEAR(cc.y, 1, 1e-5f);
  // The gap runs from the box's face at x = 1 to the circle's near side at x = 3, so the distance
  // is 2. The normal points from the box to the circle passed in.
  ColliderDistance d = box->Distance(*circle);
  ASSERT_TRUE(d.valid);
  EXPECT_NEAR(d.distance, 2, 1e-4f);
  EXPECT_NEAR(d.normal.x, 1, 1e-4f);
  EXPECT_NEAR(d.pointB.x, 3, 1e-4f);
  // The corner itself counts as inside; 1 cm beyond the face doesn't.
  EXPECT_TRUE(box->OverlapPoint({1, 1}));
  EXPECT_FALSE(box->OverlapPoint({1.01f, 1}));
}

}  // namespace
}  // namespace physics_test
