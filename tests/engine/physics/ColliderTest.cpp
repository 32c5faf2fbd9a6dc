// Colliders find their body whatever the order of creation, follow moves of
// their own objects, and polygons of any outline become shapes.
#include <algorithm>
#include <cstdint>
#include <functional>

#include "PhysicsFixture.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/ShapeWrites.h"

namespace physics_test {
namespace {

using Colliders = PhysicsFixture;

// The kept component lookups answer what a fresh scan answers after every change of the tree.
TEST_F(Colliders, KeptComponentLookupsFollowTheTree) {
  struct Marker : Component {};
  struct Probe {
    virtual ~Probe() = default;
  };
  struct ProbeComponent : Component, Probe {};
  SceneObject* top = SceneObject::Create("top");
  SceneObject* mid = SceneObject::Create("mid", top);
  SceneObject* leaf = SceneObject::Create("leaf", mid);
  BoxCollider* box = leaf->AddComponent<BoxCollider>();
  auto agrees = [&](const char* after) {
    SCOPED_TRACE(after);
    EXPECT_EQ(box->OwnComponent<Marker>(), leaf->GetComponent<Marker>());
    EXPECT_EQ(box->ComponentAbove<Marker>(), leaf->GetComponentInParent<Marker>(true));
    EXPECT_EQ(box->OwnComponent<Probe>(), leaf->GetComponent<Probe>());
    EXPECT_EQ(box->ComponentAbove<Probe>(), leaf->GetComponentInParent<Probe>(true));
  };
  agrees("nothing yet");
  EXPECT_EQ(box->ComponentAbove<Marker>(), nullptr);
  auto* high = top->AddComponent<Marker>();
  agrees("a marker on the top");
  EXPECT_EQ(box->ComponentAbove<Marker>(), high);
  auto* own = leaf->AddComponent<Marker>();
  leaf->AddComponent<ProbeComponent>();
  agrees("a marker and a probe on the leaf");
  EXPECT_EQ(box->OwnComponent<Marker>(), own);
  EXPECT_NE(box->OwnComponent<Probe>(), nullptr);
  Destroy(own);
  agrees("the leaf's marker destroyed");
  EXPECT_EQ(box->ComponentAbove<Marker>(), high);
  Frames(1);
  agrees("freed");
  SceneObject* other = SceneObject::Create("other");
  auto* elsewhere = other->AddComponent<Marker>();
  leaf->SetParent(other);
  agrees("re-parented");
  EXPECT_EQ(box->ComponentAbove<Marker>(), elsewhere);
  other->SetActive(false);
  agrees("an inactive parent counts too");
  Destroy(other);
  agrees("the new parent destroyed");
}

TEST_F(Colliders, AttachToTheNearestBodyWhateverTheOrder) {
  struct Case {
    const char* name;
    bool colliderFirst;
    bool onChild;
  };
  const Case cases[] = {{"body, then collider", false, false},
                        {"collider, then body", true, false},
                        {"child collider, then parent body", true, true},
                        {"parent body, then child collider", false, true}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* root = SceneObject::Create("root");
    root->SetPosition(Vec2{x, 10});
    SceneObject* holder = c.onChild ? SceneObject::Create("child", root) : root;
    if (c.onChild) holder->SetLocalPosition(Vec2{0.5f, 0});
    BoxCollider* box = nullptr;
    RigidBody* rb = nullptr;
    if (c.colliderFirst) box = holder->AddComponent<BoxCollider>();
    rb = root->AddComponent<RigidBody>();
    if (!c.colliderFirst) box = holder->AddComponent<BoxCollider>();
    EXPECT_EQ(box->AttachedRigidBody(), rb);
    ASSERT_EQ(rb->AttachedColliders().size(), 1u);
    EXPECT_NEAR(rb->Mass(), 1.0f, 1e-5f);
    EXPECT_NEAR(rb->CenterOfMass().x, c.onChild ? 0.5f : 0.0f, 1e-5f);
    std::array<RaycastHit, 4> hits;
    ASSERT_EQ(Physics::Raycast({x + (c.onChild ? 0.5f : 0.0f), 12}, {0, -1}, 5, {}, hits), 1);
    EXPECT_EQ(hits[0].rigidBody, rb);
    // Without its body the collider turns static where it stands.
    rb->SetEnabled(false);
    EXPECT_EQ(box->AttachedRigidBody(), nullptr);
    EXPECT_TRUE(box->HasShapes());
    rb->SetEnabled(true);
    EXPECT_EQ(box->AttachedRigidBody(), rb);
    // A disabled collider still names the body it belongs to.
    box->SetEnabled(false);
    EXPECT_EQ(box->AttachedRigidBody(), rb);
    EXPECT_EQ(box->BodyIdentity(), rb->InstanceId());
    box->SetEnabled(true);
    x += 5;
  }
}

TEST_F(Colliders, MovingAChildOrAStaticColliderMovesItsShapes) {
  Physics::SetGravity({0, 0});
  SceneObject* root = SceneObject::Create("root");
  RigidBody* rb = root->AddComponent<RigidBody>();
  SceneObject* child = SceneObject::Create("child", root);
  auto* box = child->AddComponent<BoxCollider>();
  child->SetLocalPosition(Vec2{3, 0});
  Frames(1);
  EXPECT_NEAR(box->Bounds().center().x, 3, 1e-4f);
  EXPECT_EQ(box->AttachedRigidBody(), rb);
  EXPECT_NEAR(rb->Position().x, 0, 1e-5f);  // the body itself stayed

  BoxCollider* wall = StaticBox({10, 0}, {1, 1});
  wall->Owner().SetPosition(Vec2{20, 0});
  wall->Owner().SetLocalScale({2, 1});
  Frames(1);
  Rect b = wall->Bounds();
  EXPECT_NEAR(b.center().x, 20, 1e-4f);
  EXPECT_NEAR(b.width, 2, 1e-4f);
  std::array<Collider*, 2> found;
  EXPECT_EQ(Physics::OverlapPoint({20.9f, 0}, {}, found), 1);
  EXPECT_EQ(Physics::OverlapPoint({10, 0}, {}, found), 0);
}

// The step hashes the chains of only the colliders it listed as off their body's object or without a
// body; the list is made again after a collider comes, goes or changes body. Each change below puts a
// collider in need of the check (or moves the listed ones), and the move after it must reach its shape.
TEST_F(Colliders, KeptChainChecksFollowEveryChangeOfTheColliders) {
  Physics::SetGravity({0, 0});
  SceneObject* root = SceneObject::Create("root");
  RigidBody* rb = root->AddComponent<RigidBody>();
  root->AddComponent<BoxCollider>();
  BoxCollider* own = DynamicBox({-10, 0}, {1, 1});  // on its body's own object: never hashed
  SceneObject* first = SceneObject::Create("first", root);
  BoxCollider* firstBox = first->AddComponent<BoxCollider>();
  Frames(2);
  auto expectAt = [](const Collider* c, float x, const char* when) {
    EXPECT_NEAR(c->Bounds().center().x, x, 1e-4f) << when;
  };

  SceneObject* late = SceneObject::Create("late", root);
  BoxCollider* lateBox = late->AddComponent<BoxCollider>();
  Frames(1);
  late->SetLocalPosition(Vec2{4, 0});
  Frames(1);
  expectAt(lateBox, 4, "a child collider added after the list was made");

  own->Owner().GetComponent<RigidBody>()->SetEnabled(false);  // the collider stays, made static
  Frames(1);
  own->Owner().SetPosition(Vec2{-20, 0});
  Frames(1);
  expectAt(own, -20, "left static by its body");

  Destroy(own);  // the last collider takes its place in the list
  Frames(1);
  first->SetLocalPosition(Vec2{2, 0});
  late->SetLocalPosition(Vec2{6, 0});
  Frames(1);
  expectAt(firstBox, 2, "after a collider left the list");
  expectAt(lateBox, 6, "moved into the place of the one that left");
  EXPECT_EQ(lateBox->AttachedRigidBody(), rb);
}

// A reach worked out from a collider's shape is kept while the count stays: every write of an offset,
// a box size or a circle radius, and every collider's end, must move it. A refused or repeated value
// writes nothing and may leave it.
TEST_F(Colliders, EveryShapeWriteAndEveryEndMovesTheShapeWrites) {
  SceneObject* obj = SceneObject::Create("shapes");
  BoxCollider* box = obj->AddComponent<BoxCollider>();
  CircleCollider* circle = obj->AddComponent<CircleCollider>();
  PolygonCollider* polygon = obj->AddComponent<PolygonCollider>();
  struct Write {
    const char* name;
    std::function<void()> write;
  };
  const Write writes[] = {
      {"box offset", [&] { box->SetOffset({0.5f, -0.25f}); }},
      {"box size", [&] { box->SetSize({2, 3}); }},
      {"circle offset", [&] { circle->SetOffset({0, -1}); }},
      {"circle radius", [&] { circle->SetRadius(0.75f); }},
      {"polygon offset", [&] { polygon->SetOffset({1, 0}); }},
      {"box destroyed", [&] {
         Destroy(box);
         Frames(1);
       }},
      {"circle's object destroyed", [&] {
         Destroy(obj);
         Frames(1);
       }},
  };
  for (const Write& w : writes) {
    const uint64_t before = ColliderShapeWrites();
    w.write();
    EXPECT_NE(ColliderShapeWrites(), before) << w.name;
  }
}

TEST_F(Colliders, PolygonOutlinesOfAnyShape) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    Vec2 inside, outside;
    float area;
  };
  const Case cases[] = {
      {"triangle, clockwise", {{0, 0}, {0, 1}, {1, 0}}, {0.2f, 0.2f}, {0.8f, 0.8f}, 0.5f},
      {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, {0.5f, 1.5f}, {1.5f, 1.5f}, 3.0f},
      {"ten-sided convex", {}, {0, 0}, {1.2f, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Vec2> pts = c.points;
    float area = c.area;
    if (pts.empty()) {
      for (int i = 0; i < 10; ++i) pts.push_back(Vec2{1, 0}.Rotated(36.0f * i));
      area = 0.5f * 10 * std::sin(36 * kDeg2Rad);
    }
    SceneObject* o = SceneObject::Create("poly");
    o->AddComponent<RigidBody>();
    auto* poly = o->AddComponent<PolygonCollider>();
    poly->SetPoints(pts);
    EXPECT_TRUE(poly->OverlapPoint(c.inside));
    EXPECT_FALSE(poly->OverlapPoint(c.outside));
    EXPECT_NEAR(poly->AttachedRigidBody()->Mass(), area, 1e-3f);
    Destroy(o);
    Frames(1);
  }
  // Degenerate outlines leave the collider without shapes, and nothing breaks.
  SceneObject* o = SceneObject::Create("flat");
  auto* flat = o->AddComponent<PolygonCollider>();
  flat->SetPoints({{0, 0}, {1, 0}, {2, 0}});
  EXPECT_FALSE(flat->HasShapes());
  Frames(1);
}

TEST_F(Colliders, ConcaveOutlinesKeepTheirWholeAreaOrReportFailure) {
  // The body's mass at density 1 must be the outline's own (shoelace) area.
  auto shoelace = [](const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
    return std::fabs(a) / 2;
  };
  std::vector<Vec2> comb;  // 48 points, clockwise: a comb of 11 teeth with notched tips, as a wreck piece
  for (int t = 0; t < 11; ++t) {
    float x = 2.0f * t;
    comb.insert(comb.end(), {{x + 1, 0.5f}, {x + 1, 3}, {x + 1.5f, 3.2f}, {x + 2, 3}});
  }
  comb.insert(comb.end(), {{22, 0.5f}, {23, 0.5f}, {23, -1}, {0, -1}});
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    bool splits;
  };
  const Case cases[] = {
      {"first point repeated at the end", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, true},
      {"concave, first point repeated", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 0}}, true},
      {"two blobs touching at a corner",
       {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}}, true},
      {"three blobs along a diagonal",
       {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}, {2, 3}, {2, 2}, {1, 2}, {1, 1}, {0, 1}}, true},
      {"points on the edges of a U",
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 1}}, true},
      {"near-equal points", {{0, 0}, {1, 0}, {1.0005f, 0.0004f}, {1, 1}, {1, 1.0003f}, {0, 1}}, true},
      {"a zero-width spike", {{0, 0}, {1, 0}, {1, 1}, {1, 3}, {1, 1}, {0, 1}}, true},
      {"48-point comb", comb, true},
      {"edges that cross", {{0, 0}, {4, 0}, {4, 2}, {2, -1}, {0, 2}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* o = SceneObject::Create("wreck piece");
    RigidBody* rb = o->AddComponent<RigidBody>();
    auto* poly = o->AddComponent<PolygonCollider>();
    poly->SetPoints(c.points);
    EXPECT_EQ(poly->OutlineFailed(), !c.splits);
    if (c.splits) {
      EXPECT_NEAR(rb->Mass(), shoelace(c.points), 2e-3f);
    } else {
      EXPECT_FALSE(poly->HasShapes());  // no partial body
    }
    Destroy(o);
    Frames(1);
  }
}

}  // namespace
}  // namespace physics_test
