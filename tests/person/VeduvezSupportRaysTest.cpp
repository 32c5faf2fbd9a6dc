// The support search asks its three parallel rays in one query; it must find what three rays
// cast one after another find (each side ray first cast short, then in full only when it has a
// contender), on a table of grounds, to the bit.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "person/PersonFixture.h"

using engine::Vec2;
using namespace person_fixture;

namespace {

struct SupportRays : ::testing::Test, GroundWorld {};

bool AnyPersonPiece(const engine::Collider& c) {
  if (const VeduvezPart* part = c.ComponentAbove<VeduvezPart>())
    if (const VeduvezBody* body = part->Owner.Get(); body && body->Person()) return true;
  return c.ComponentAbove<VeduvezVonnelPerson>() != nullptr;
}

// The search as three separate casts, from below the lowest part under a person that has not moved.
VeduvezVonnelPerson::Support CastOneByOne(const TestPerson& t) {
  constexpr int kPelvis = 2;
  const Vec2 pelvis = t.bodies[kPelvis]->Position();
  const float axisX = pelvis.x - t.person->FacingOffset(t.person->Layout()->Center(kPelvis)).x;
  float bottom = std::numeric_limits<float>::infinity();
  for (const VeduvezPart* p : t.parts) bottom = std::min(bottom, p->WorldBounds().Min().y);
  const float reach = VeduvezVonnelPerson::SupportReach;
  const engine::QueryFilter filter = engine::QueryFilter::Solid();
  std::array<engine::RaycastHit, 32> hits;
  VeduvezVonnelPerson::Support support;
  bool found = false;
  float best = 0;
  auto footings = [&](int n, float o, auto&& fn) {
    for (int h = 0; h < n; ++h) {
      const engine::RaycastHit& hit = hits[static_cast<size_t>(h)];
      if (!hit.collider || !(hit.fraction > 0) || hit.normal.y < 0.75f) continue;
      const engine::SceneObject& obj = hit.collider->Owner();
      if (&obj == t.root || obj.IsChildOf(t.root) || AnyPersonPiece(*hit.collider)) continue;
      if (!fn(hit, hit.distance + std::fabs(o) * 0.5f)) return;
    }
  };
  for (float o : {0.0f, -0.32f, 0.32f}) {
    const Vec2 from{axisX + o, bottom + 0.7f};
    const Vec2 down{0, -1};
    if (found) {
      const float length = std::min(reach, best - std::fabs(o) * 0.5f + 0.02f);
      if (!(length > 0.02f)) continue;
      bool contender = false;
      footings(engine::Physics::Raycast(from, down, length, filter, hits), o,
               [&](const engine::RaycastHit&, float score) { return !(contender = score < best + 0.01f); });
      if (!contender) continue;
    }
    footings(engine::Physics::Raycast(from, down, reach, filter, hits), o, [&](const engine::RaycastHit& hit, float score) {
      if (!found || score < best) {
        found = true;
        best = score;
        support = {hit.collider, hit.point, hit.normal};
      }
      return true;
    });
  }
  return support;
}

TEST_F(SupportRays, OneQueryFindsWhatThreeCastsFind) {
  // Every person stands (unmoved) on y 10 with its rays reaching down to 9.4; the ground at 0 is out of reach.
  struct Case {
    std::string name;
    bool supported;
  };
  std::vector<Case> cases;
  std::vector<TestPerson> people;
  std::vector<engine::SceneObject*> expected;  // the ground each should stand on, or null
  float x = -60;
  auto place = [&](const std::string& name, float groundY) {
    x += 6;
    people.push_back(MakePerson({x, groundY}, name));
    cases.push_back({name, true});
    return x;
  };
  auto slab = [](Vec2 c, Vec2 size, float angle = 0) {
    engine::SceneObject* w = MakeWall(c, size);
    w->SetRotation(angle);
    return w;
  };

  float at = place("flat", 10);
  expected.push_back(slab({at, 9.5f}, {4, 1}));

  at = place("gentle slope", 10.2f);
  expected.push_back(slab({at, 9.7f}, {6, 0.5f}, 20));

  at = place("slope too steep", 10.2f);
  slab({at, 9.7f}, {6, 0.5f}, 50);
  expected.push_back(nullptr);
  cases.back().supported = false;

  // A step edge between the centre ray and the right one: the right ray's lower tread is no match.
  at = place("step edge", 10);
  expected.push_back(slab({at - 0.5f, 9.5f}, {1.2f, 1}));
  slab({at + 1, 9.3f}, {1.6f, 1});

  // A higher tread under the left ray only, by more than its handicap.
  at = place("step up to the left", 9.9f);
  slab({at + 0.5f, 9.4f}, {1.4f, 1});
  expected.push_back(slab({at - 0.6f, 9.6f}, {0.6f, 1}));

  // Two slabs abutting under the centre ray: one distance, the first found wins.
  at = place("seam", 10);
  expected.push_back(nullptr);  // whichever of the two the casts name
  slab({at - 1, 9.5f}, {2, 1});
  slab({at + 1, 9.5f}, {2, 1});

  // Another person lying under the rays, a slab below it: people are never support.
  at = place("on another's piece", 10.8f);
  {
    TestPerson lying = MakePerson({at, 10}, "Lying");
    lying.person->Die();
    const Vec2 c = lying.bodies[1]->Position();
    for (auto* b : lying.bodies) {
      const Vec2 p = b->Position() - c;
      b->Owner().SetPositionAndRotation(Vec2{at, 10.4f} + p.Rotated(90), 90);
    }
  }
  expected.push_back(slab({at, 9.8f}, {4, 1}));

  // Pieces the search leaves out: an own gear box below the feet, a trigger, then the slab.
  at = place("ignored pieces", 10);
  {
    engine::SceneObject* gear = engine::SceneObject::Create("Gear", people.back().root);
    gear->SetPosition(Vec2{at, 9.85f});
    gear->AddComponent<engine::BoxCollider>()->SetSize({1.2f, 0.1f});
    engine::SceneObject* trigger = MakeWall({at, 9.7f}, {2, 0.1f});
    trigger->GetComponent<engine::BoxCollider>()->SetTrigger(true);
  }
  expected.push_back(slab({at, 9.1f}, {4, 1}));

  // A crate on a slab: a dynamic body's piece that is not a person's.
  at = place("crate", 10);
  expected.push_back(&MakeCrate({at + 0.2f, 9.75f}, {0.5f, 0.5f}, 3)->Collider.Get()->Owner());
  slab({at, 9.3f}, {4, 0.6f});

  at = place("nothing in reach", 10);
  expected.push_back(nullptr);
  cases.back().supported = false;

  engine::PhysicsWorld::Current().SyncTransforms();
  for (size_t i = 0; i < people.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const VeduvezVonnelPerson::Support want = CastOneByOne(people[i]);
    VeduvezVonnelPerson::Support got;
    ASSERT_EQ(people[i].person->TryFindSupport(got), cases[i].supported);
    ASSERT_EQ(want.Collider != nullptr, cases[i].supported);
    EXPECT_EQ(got.Collider, want.Collider);
    EXPECT_EQ(got.Point, want.Point);
    EXPECT_EQ(got.Normal, want.Normal);
    if (expected[i] && got.Collider) {
      EXPECT_EQ(&got.Collider->Owner(), expected[i]);
    }
  }
}

}  // namespace
