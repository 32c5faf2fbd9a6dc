// Our FindNewContacts and AddPair take Box2D's calls, and pair exactly as Box2D's own do: the same
// contacts made in the same order, the filter asked the same questions in the same order. Two
// identical worlds are stepped side by side, one paired by Box2D's own code, through a heap of
// many-box bodies where contacts are made, ended by the collide pass, by destroyed bodies and
// fixtures, by refiltering, by joints, by disabled bodies and by bodies made static. The table of
// each world's contacts that AddPair asks in place of a list walk is checked all along.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Box2DWorldBuilder.h"
#include "PhysicsFixture.h"
#include "TreeVisit.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/internal/BroadPhasePairs.h"
#include "engine/physics/internal/PhysicsDetail.h"
#include "engine/physics/internal/QueryGather.h"

namespace physics_test {
namespace {

using engine::physics_detail::ContactTables;
using engine::physics_detail::LibraryPairing;
using engine::physics_detail::PairingTakenOver;
using engine::physics_detail::PairingHandled;

/// Logs every question; its answers depend on how many it was asked before, so a question asked
/// once more or once less changes every later answer.
struct CountingFilter : b2ContactFilter {
  std::vector<uintptr_t> asked;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    asked.push_back(a->GetUserData().pointer);
    asked.push_back(b->GetUserData().pointer);
    return asked.size() % 14 != 6;
  }
};

struct Heap : Box2DWorldBuilder {
  CountingFilter filter;
  std::vector<b2Joint*> joints;
  bool touchBalls = false;  // every other step, the balls' proxies are buffered again where they stand

  Heap() {
    world.SetContactFilter(&filter);
    // A ground of a chain (its edges are children 0..n) and a wall of abutting boxes.
    b2Body* ground = Body(b2_staticBody, {0, 0}, 0);
    b2Vec2 points[12];
    for (int i = 0; i < 12; ++i) points[i].Set(-6.0f + 1.1f * i, 0.15f * static_cast<float>((i * 7) % 3));
    b2ChainShape chain;
    chain.CreateChain(points, 12, {-7, 3}, {7, 3});
    Add(ground, chain);
    for (int i = 0; i < 6; ++i) {
      b2PolygonShape box;
      box.SetAsBox(0.25f, 0.25f, {-6.25f, 0.25f + 0.5f * i}, 0);
      Add(ground, box);
    }
    // Guns: a barrel and a grip of many small boxes, and a few round things among them.
    for (int g = 0; g < 14; ++g) {
      b2Body* gun = Body(b2_dynamicBody, {-3.0f + 0.45f * (g % 7), 1.0f + 0.5f * g}, 0.3f * g);
      for (int k = 0; k < 18; ++k) {
        b2PolygonShape box;
        const b2Vec2 at = k < 10 ? b2Vec2(-0.5f + 0.1f * k, 0) : b2Vec2(-0.15f + 0.1f * (k % 4), -0.08f * (k / 4 - 1));
        box.SetAsBox(0.05f + 0.01f * (k % 3), 0.03f + 0.01f * (k % 2), at, 0.1f * (k % 5));
        Add(gun, box);
      }
      gun->SetLinearVelocity({0.7f * static_cast<float>((g * 5) % 7 - 3), -2.0f});
      gun->SetAngularVelocity(static_cast<float>(g % 5) - 2.0f);
    }
    for (int i = 0; i < 8; ++i) {
      b2Body* ball = Body(b2_dynamicBody, {-2.5f + 0.7f * i, 9.0f + 0.3f * i}, 0);
      b2CircleShape circle;
      circle.m_radius = 0.12f + 0.02f * i;
      Add(ball, circle);
    }
  }

  /// What changes before step `s`: the same in both worlds.
  void Change(int s) {
    b2Body* gun = bodies[1 + s % 14];
    if (touchBalls && s % 2 == 0)
      for (size_t i = bodies.size() - 8; i < bodies.size(); ++i) {
        if (s % 4 == 0) bodies[i]->SetTransform(bodies[i]->GetPosition() + b2Vec2(0.0f, 0.3f), bodies[i]->GetAngle());
        for (b2Fixture* x = bodies[i]->GetFixtureList(); x; x = x->GetNext()) x->Refilter();
      }
    switch (s) {
      case 40: world.DestroyBody(bodies[3]); bodies[3] = nullptr; break;
      case 50:  // two kinematic bodies over each other: no pair, as with the ground
        bodies[13]->SetType(b2_kinematicBody);
        bodies[14]->SetType(b2_kinematicBody);
        bodies[14]->SetTransform(bodies[13]->GetPosition() + b2Vec2(0.05f, 0.02f), 0.2f);
        break;
      case 55: {
        b2Filter f;
        f.categoryBits = 2;
        for (b2Fixture* x = bodies[5]->GetFixtureList(); x; x = x->GetNext()) x->SetFilterData(f);
        break;
      }
      case 60:
      case 61: {
        b2RevoluteJointDef def;
        def.Initialize(bodies[6], bodies[7 + (s - 60)], bodies[6]->GetWorldCenter());
        joints.push_back(world.CreateJoint(&def));
        break;
      }
      case 70: bodies[8]->DestroyFixture(bodies[8]->GetFixtureList()->GetNext()); break;
      case 75: bodies[9]->SetEnabled(false); break;
      case 90: bodies[9]->SetEnabled(true); break;
      case 80: bodies[10]->SetType(b2_staticBody); break;
      case 85: world.DestroyJoint(joints[0]); joints.erase(joints.begin()); break;
      case 95: bodies[11]->SetTransform(bodies[12]->GetPosition() + b2Vec2(0.1f, 0.05f), 1.0f); break;
      case 100: bodies[10]->SetType(b2_dynamicBody); break;
      case 110: for (b2Fixture* x = bodies[5]->GetFixtureList(); x; x = x->GetNext()) x->Refilter(); break;
      default:
        if (s > 20 && s % 9 == 0 && gun) gun->ApplyLinearImpulseToCenter({0.0f, 2.0f}, true);
    }
  }

  static std::string Name(b2Fixture* f, int32 child) {
    return std::to_string(f->GetBody()->GetUserData().pointer) + "." + std::to_string(f->GetUserData().pointer) + "." +
           std::to_string(child);
  }
  /// The world's contacts in its order, each body's in its order, and where the bodies are.
  std::string State() {
    std::string s;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
      s += Name(c->GetFixtureA(), c->GetChildIndexA()) + "/" + Name(c->GetFixtureB(), c->GetChildIndexB()) +
           (c->IsTouching() ? "t " : " ");
    s += "| " + std::to_string(world.GetContactCount());
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
      s += "\n" + std::to_string(b->GetUserData().pointer) + ":";
      for (b2ContactEdge* e = b->GetContactList(); e; e = e->next)
        s += " " + std::to_string(e->other->GetUserData().pointer);
      float pose[3] = {b->GetPosition().x, b->GetPosition().y, b->GetAngle()};
      uint32_t bits[3];
      std::memcpy(bits, pose, sizeof bits);
      for (uint32_t x : bits) s += " " + std::to_string(x);
    }
    return s;
  }
};

// The walks' box test answers what b2TestOverlap answers, on edges that touch, boxes one
// float step apart, signed zeros, boxes reaching to infinity and boxes with no number in them.
TEST(BroadPhasePairs, BoxTestAnswersAsBox2DDoes) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  const float above1 = std::nextafter(1.0f, 2.0f);
  auto box = [](float lx, float ly, float hx, float hy) {
    b2AABB b;
    b.lowerBound.Set(lx, ly);
    b.upperBound.Set(hx, hy);
    return b;
  };
  const b2AABB query = box(0, 0, 1, 1);
  const std::vector<b2AABB> trees = {
      box(0.5f, 0.5f, 2, 2),          box(1, 0, 2, 1),          box(above1, 0, 2, 1),
      box(-1, 0, 0, 1),               box(-1, 0, -0.0f, 1),     box(-1, 0, -1e-45f, 1),
      box(0, 1, 1, 2),                box(0, above1, 1, 2),     box(0, -2, 1, -0.0f),
      box(-inf, -inf, inf, inf),      box(inf, 0, inf, 1),      box(-inf, 0, -inf, 1),
      box(nan, 0, 2, 1),              box(0, nan, 1, nan),      box(3, 3, 2, 2),
      box(0.25f, 0.25f, 0.75f, 0.75f),
  };
  const std::vector<b2AABB> queries = {query, box(-0.0f, -0.0f, 0.0f, 0.0f), box(1, 1, above1, above1),
                                       box(-inf, 0, inf, 1), box(nan, nan, nan, nan)};
  for (const b2AABB& q : queries) {
    for (size_t k = 0; k < trees.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(engine::physics_detail::QueryBox(q).Meets(trees[k]), b2TestOverlap(trees[k], q));
    }
  }
}

// A destroyed proxy leaves the move buffer as Box2D's scan leaves it: each of its entries, wherever
// it lies in a run of 32 or in the tail, made a null proxy, and every other entry kept.
TEST(BroadPhasePairs, ADestroyedProxyLeavesTheMoveBufferAsBox2DsScanLeavesIt) {
  for (const int count : {1, 7, 8, 9, 17, 31, 32, 33, 70, 100}) {
    SCOPED_TRACE(count);
    b2BroadPhase phase;
    std::vector<int32> ids;
    for (int i = 0; i < count; ++i) {
      b2AABB box;
      box.lowerBound.Set(static_cast<float>(i), 0);
      box.upperBound.Set(static_cast<float>(i) + 0.5f, 0.5f);
      ids.push_back(phase.CreateProxy(box, nullptr));
    }
    // Moves of the first and the last proxy again, at places all through the buffer.
    for (int i = 0; i < count; i += 3) {
      phase.TouchProxy(ids.front());
      phase.TouchProxy(ids.back());
    }
    const engine::physics_detail::MoveBuffer before = engine::physics_detail::MovesOf(phase);
    std::vector<int32> expected(before.ids, before.ids + before.count);
    for (const int32 gone : {ids.back(), ids.front(), ids[ids.size() / 2]}) {
      if (std::find(ids.begin(), ids.end(), gone) == ids.end()) continue;  // one proxy: destroyed already
      std::replace(expected.begin(), expected.end(), gone, static_cast<int32>(b2BroadPhase::e_nullProxy));
      phase.DestroyProxy(gone);
      ids.erase(std::find(ids.begin(), ids.end(), gone));
      const engine::physics_detail::MoveBuffer after = engine::physics_detail::MovesOf(phase);
      ASSERT_EQ(std::vector<int32>(after.ids, after.ids + after.count), expected);
    }
  }
}

// The move buffer through a churn of proxies made, moved out of their boxes, touched, destroyed
// and paired away is the buffer Box2D's code keeps (each entry appended, a destroyed proxy's every
// entry made a null proxy, emptied by the pairing), entry for entry after each change: proxies
// buffered again and again, destroyed after a pairing emptied the buffer under their first entry
// and it filled again past it (with another proxy there, or the same one again), ids made again in
// a destroyed one's place, and the buffer grown.
TEST(BroadPhasePairs, TheMoveBufferThroughAChurnIsBox2Ds) {
  struct Case {
    int proxies;       // made at the start
    int changes;
    int pairEvery;     // a pairing every so many changes
    int destroyEvery;  // a destroy (and a proxy made again) every so many changes
  };
  for (const Case c : {Case{4, 300, 7, 3}, Case{40, 2000, 150, 5}, Case{200, 3000, 1000, 11}, Case{3, 400, 1000, 2}}) {
    SCOPED_TRACE(c.proxies);
    b2BroadPhase phase;
    std::vector<int32> ids, model;
    uint32_t state = 99;
    auto next = [&](uint32_t n) {
      state = state * 1664525u + 1013904223u;
      return (state >> 8) % n;
    };
    auto make = [&] {
      const float x = static_cast<float>(next(1000)) * 0.1f;
      b2AABB box;
      box.lowerBound.Set(x, 0);
      box.upperBound.Set(x + 0.5f, 0.5f);
      ids.push_back(phase.CreateProxy(box, nullptr));
      model.push_back(ids.back());
    };
    for (int i = 0; i < c.proxies; ++i) make();
    for (int k = 0; k < c.changes; ++k) {
      const size_t which = next(static_cast<uint32_t>(ids.size()));
      const int32 id = ids[which];
      if (k % c.destroyEvery == 0) {
        std::replace(model.begin(), model.end(), id, static_cast<int32>(b2BroadPhase::e_nullProxy));
        phase.DestroyProxy(id);
        ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(which));
        make();  // most often in the destroyed one's place
      } else if (k % c.pairEvery == 0) {
        struct NoPairs {
          void AddPair(void*, void*) {}
        } none;
        phase.UpdatePairs(&none);
        model.clear();
      } else if (k % 2 == 0) {
        phase.TouchProxy(id);
        model.push_back(id);
      } else {  // far out of its fat box: the tree moves it and it is buffered
        b2AABB box = phase.GetFatAABB(id);
        const b2Vec2 d(static_cast<float>(next(7)) + 5.0f, 0.0f);
        box.lowerBound += b2Vec2(0.1f, 0.1f) + d;
        box.upperBound += b2Vec2(-0.1f, -0.1f) + d;
        phase.MoveProxy(id, box, d);
        model.push_back(id);
      }
      const engine::physics_detail::MoveBuffer moves = engine::physics_detail::MovesOf(phase);
      ASSERT_EQ(std::vector<int32>(moves.ids, moves.ids + moves.count), model) << "after change " << k;
    }
  }
}

// A proxy's first place in the buffer past what its leaf can hold leaves the scan to start there,
// and a proxy buffered again past it keeps it; one nearer the start is held as it is. A buffer
// emptied and filled again short of that place has none of the proxy's entries.
TEST(BroadPhasePairs, AFirstMoveTooFarToHoldIsScannedFromThere) {
  using engine::physics_detail::FirstBuffered;
  using engine::physics_detail::kFarInBuffer;
  using engine::physics_detail::NoteBuffered;
  const int32 far = static_cast<int32>(kFarInBuffer);
  const std::vector<int32> buffer = {3, 3, 7};  // the proxy (7) at 2; entries past it are never read
  struct Case {
    int32 at;       // where the proxy is buffered first, then again just after
    int32 count;    // the buffer's length when it is destroyed
    int32 scanned;  // where the scan starts (the count where it has no entry)
  };
  for (const Case c : {Case{2, 3, 2}, Case{2, 2, 2}, Case{far, far + 5, far}, Case{far + 40, far + 50, far},
                       Case{far + 40, far - 10, far - 10}}) {
    SCOPED_TRACE(c.at);
    SCOPED_TRACE(c.count);
    b2TreeNode leaf{};
    engine::physics_detail::SetFirstMove(leaf, 0);
    NoteBuffered(leaf, buffer.data(), c.at, 7);
    NoteBuffered(leaf, buffer.data(), c.at + 1, 7);
    EXPECT_EQ(FirstBuffered(leaf, buffer.data(), c.count, 7), c.scanned);
  }
}

TEST(BroadPhasePairs, OurPairingTakesBox2DsCalls) {
  if (!PairingTakenOver()) GTEST_SKIP() << "Box2D is not a shared library here: its own pairing runs";
  Heap heap;
  const auto before = PairingHandled();
  heap.world.Step(0.02f, 8, 3);
  EXPECT_GE(PairingHandled().walks, before.walks + 2);  // at the step's start and after its solve
  EXPECT_GT(PairingHandled().pairs, before.pairs + 100);
  EXPECT_GT(heap.world.GetContactCount(), 50);
}

/// The world's table holds exactly its contacts: one made or ended past it, or held twice, shows.
void ExpectTableIsContacts(const b2World& w, int s) {
  if (!PairingTakenOver()) return;
  ASSERT_EQ(engine::physics_detail::TabledContacts(w), static_cast<size_t>(w.GetContactCount())) << "step " << s;
  for (const b2Contact* c = w.GetContactList(); c; c = c->GetNext())
    ASSERT_TRUE(engine::physics_detail::Tabled(w, c)) << "step " << s;
}

TEST(BroadPhasePairs, PairsAsBox2DsOwnPairingDoes) {
  const size_t tables = ContactTables();
  {
    Heap own, ours;
    int contacts = 0, asked = 0, ended = 0;
    for (int s = 0; s < 150; ++s) {
      const int had = ours.world.GetContactCount();
      own.Change(s);
      ours.Change(s);
      ended += had - ours.world.GetContactCount();  // by destroyed bodies and fixtures, disabling, static
      ASSERT_NO_FATAL_FAILURE(ExpectTableIsContacts(own.world, s));
      ASSERT_NO_FATAL_FAILURE(ExpectTableIsContacts(ours.world, s));
      {
        LibraryPairing library;
        own.world.Step(0.02f, 8, 3);
      }
      ours.world.Step(0.02f, 8, 3);
      ASSERT_EQ(own.filter.asked, ours.filter.asked) << "step " << s;
      ASSERT_EQ(own.State(), ours.State()) << "step " << s;
      ASSERT_NO_FATAL_FAILURE(ExpectTableIsContacts(own.world, s));
      ASSERT_NO_FATAL_FAILURE(ExpectTableIsContacts(ours.world, s));
      contacts = std::max(contacts, ours.world.GetContactCount());
      asked = static_cast<int>(ours.filter.asked.size());
    }
    // The heap is a real one: many contacts, many questions, and contacts ended between steps.
    EXPECT_GT(contacts, 300);
    EXPECT_GT(asked, 4000);
    EXPECT_GT(ended, 20);
    if (PairingTakenOver()) {
      EXPECT_EQ(ContactTables(), tables + 2);
    }
  }
  EXPECT_EQ(ContactTables(), tables);  // a world's table goes with it
}

// A proxy buffered twice in a step (moved and then touched, or touched where it stands beside a
// moved one) is queried twice, and its pairs are handed on twice: the balls, made last, are lifted
// and touched, or touched only, every other step while the guns tumble about them.
TEST(BroadPhasePairs, ProxiesBufferedTwicePairAsBox2DsOwnPairingDoes) {
  Heap own, ours;
  own.touchBalls = ours.touchBalls = true;
  for (int s = 0; s < 120; ++s) {
    own.Change(s);
    ours.Change(s);
    {
      LibraryPairing library;
      own.world.Step(0.02f, 8, 3);
    }
    ours.world.Step(0.02f, 8, 3);
    ASSERT_EQ(own.filter.asked, ours.filter.asked) << "step " << s;
    ASSERT_EQ(own.State(), ours.State()) << "step " << s;
    ASSERT_NO_FATAL_FAILURE(ExpectTableIsContacts(ours.world, s));
  }
}

// Moves next to each other in the move buffer share a walk while their boxes span a few metres: a
// row of small bodies falling onto a floor of boxes, their moves spaced from well inside a shared
// walk to just past one, pairs as Box2D's own pairing does, every question and contact in order.
TEST(BroadPhasePairs, NearbyMovesPairAsBox2DsOwnWhateverTheirSpacing) {
  struct Row : Box2DWorldBuilder {
    CountingFilter filter;
    explicit Row(float spacing) {
      world.SetContactFilter(&filter);
      b2Body* ground = Body(b2_staticBody, {0, 0}, 0);
      for (int i = 0; i < 40; ++i) {
        b2PolygonShape tile;
        tile.SetAsBox(0.25f, 0.1f, {-2.0f + 0.5f * static_cast<float>(i), 0}, 0.05f * static_cast<float>(i % 3));
        Add(ground, tile);
      }
      for (int i = 0; i < 6; ++i) {
        b2Body* b = Body(b2_dynamicBody, {spacing * static_cast<float>(i), 0.5f + 0.1f * static_cast<float>(i % 2)}, 0.3f * i);
        for (int k = 0; k < 3; ++k) {
          b2PolygonShape box;
          box.SetAsBox(0.08f, 0.05f, {0.12f * static_cast<float>(k), 0}, 0.2f * static_cast<float>(k));
          Add(b, box);
        }
        b->SetLinearVelocity({0.3f * static_cast<float>(i % 3) - 0.3f, -1.0f});
      }
    }
    std::string Contacts() {
      std::string s;
      for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
        s += Heap::Name(c->GetFixtureA(), c->GetChildIndexA()) + "/" + Heap::Name(c->GetFixtureB(), c->GetChildIndexB()) + " ";
      return s;
    }
  };
  for (const float spacing : {0.3f, 0.7f, 1.3f, 1.6f, 1.9f, 3.9f, 4.1f}) {
    SCOPED_TRACE(testing::Message() << "spacing " << spacing);
    Row own(spacing), ours(spacing);
    for (int s = 0; s < 60; ++s) {
      {
        LibraryPairing library;
        own.world.Step(0.02f, 8, 3);
      }
      const auto handed = PairingHandled().pairs;
      const size_t asked = ours.filter.asked.size();
      ours.world.Step(0.02f, 8, 3);
      ASSERT_EQ(own.filter.asked, ours.filter.asked) << "step " << s;
      ASSERT_EQ(own.Contacts(), ours.Contacts()) << "step " << s;
      // Ours hands AddPair only the pairs it asks about: none of one body, none with a contact.
      if (PairingTakenOver()) {
        ASSERT_EQ(2 * (PairingHandled().pairs - handed), ours.filter.asked.size() - asked) << "step " << s;
      }
    }
    EXPECT_GE(ours.world.GetContactCount(), 6);  // they landed
  }
}

/// An engine's heap of boxes on four layers, three layer pairs kept apart (so that most pairs are
/// refused by the layer matrix), hinged bodies in a refused layer, and boxes moved to another layer while they lie in contact (their contacts, refused
/// now, are still there when their pairs come again). Per frame: the step's figures, the questions
/// the filter was asked among them, and every body's pose to the bit, paired by Box2D's own code
/// or by ours.
std::string LayeredHeapFrames(bool library) {
  Engine engine{EngineConfig{0.02f, 1}};
  const std::vector<std::pair<int, int>> apart = {{1, 1}, {1, 2}, {3, 3}};
  for (auto [a, b] : apart) Physics::IgnoreLayerCollision(a, b, true);
  SceneObject* ground = SceneObject::Create("ground");
  ground->AddComponent<BoxCollider>()->SetSize({12, 1});
  std::vector<SceneObject*> boxes;
  for (int i = 0; i < 60; ++i) {
    SceneObject* o = SceneObject::Create("box");
    o->SetLayer(i == 59 ? 1 : i % 4);
    o->SetPosition(Vec2{-2.5f + 0.45f * static_cast<float>(i % 12), 1.0f + 0.42f * static_cast<float>(i / 12)});
    o->SetRotation(static_cast<float>((i * 37) % 90));
    o->AddComponent<RigidBody>();
    o->AddComponent<BoxCollider>()->SetSize({0.3f + 0.02f * static_cast<float>(i % 5), 0.25f});
    boxes.push_back(o);
  }
  // Hinges within layers that refuse themselves: a pair kept apart, a pair let collide, and a hub
  // (made last: the query of its pairs) kept apart from more bodies than a query lists.
  std::vector<std::tuple<int, int, bool>> hinges = {{13, 25, false}, {37, 49, true}, {42, 59, true}};
  for (int i : {58, 57, 46, 45, 54, 53, 50}) hinges.emplace_back(i, 59, false);
  // Hinged boxes kept apart on a layer that meets itself, whose pairs a rule refuses too: AddPair
  // drops their pairs unasked, the re-offer's rules count them.
  const std::vector<std::pair<int, int>> ruledOut = {{0, 12}, {4, 16}, {16, 28}, {8, 20}, {20, 32}};
  for (auto [child, parent] : ruledOut) hinges.emplace_back(child, parent, false);
  for (auto [child, parent, collide] : hinges) {
    auto* hinge = boxes[child]->AddComponent<HingeJoint>();
    hinge->SetConnectedBody(boxes[parent]->GetComponent<RigidBody>());
    hinge->SetEnableCollision(collide);
  }
  for (auto [a, b] : ruledOut)
    Physics::IgnoreCollision(*boxes[a]->GetComponent<BoxCollider>(), *boxes[b]->GetComponent<BoxCollider>());
  // Most boxes ignore one box far up or down the heap, so that the pairs offered again are mostly of
  // two colliders that each ignore another: the rules must still be asked about each.
  for (int i = 1; i < 30; i += 2)
    Physics::IgnoreCollision(*boxes[i]->GetComponent<BoxCollider>(), *boxes[i + 30]->GetComponent<BoxCollider>());
  std::string frames;
  for (int f = 0; f < 120; ++f) {
    if (f == 50) {
      for (int i : {2, 8, 14, 26}) boxes[i]->SetLayer(1);  // onto a layer kept apart from theirs' neighbours
      // A shape made in the same frame has Box2D pair at the step's start, before its collide pass
      // ends the contacts those boxes' layers now refuse: their pairs come while the contacts last.
      SceneObject* late = SceneObject::Create("late box");
      late->SetPosition(Vec2{5.0f, 3.0f});
      late->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f});
      boxes[8]->SetPosition(boxes[8]->Position().xy() + Vec2{0.3f, 0.0f});
    }
    if (f == 80) boxes[5]->SetLayer(0);
    {
      std::optional<LibraryPairing> own;
      if (library) own.emplace();
      engine.RunFrame(0.02);
    }
    const PhysicsWorld::StepFigures& s = PhysicsWorld::Current().LastStepFigures();
    frames += std::to_string(s.contacts) + " " + std::to_string(s.touching) + " " + std::to_string(s.pairsOffered) +
              " " + std::to_string(s.pairsLeftOut) + ":";
    for (SceneObject* o : boxes) {
      const float pose[3] = {o->Position().x, o->Position().y, o->Rotation()};
      uint32_t bits[3];
      std::memcpy(bits, pose, sizeof bits);
      for (uint32_t x : bits) frames += " " + std::to_string(x);
    }
    frames += "\n";
  }
  for (auto [a, b] : apart) Physics::IgnoreLayerCollision(a, b, false);
  return frames;
}

// Our pairing settles the pairs the engine's filter refuses by their layers without asking it, and
// counts the questions Box2D asks past the layers: the same figures and the same motion. (The
// left-out pairs offered again are found by our walk or, beside Box2D's own pairing, the world's.)
TEST(BroadPhasePairs, LayerRefusalsCountAndMoveAsBox2DsOwnPairing) {
  const std::string own = LayeredHeapFrames(true);
  const std::string ours = LayeredHeapFrames(false);
  std::vector<std::string> ownLines, ourLines;
  for (size_t at = 0, next; (next = own.find('\n', at)) != std::string::npos; at = next + 1) ownLines.push_back(own.substr(at, next - at));
  for (size_t at = 0, next; (next = ours.find('\n', at)) != std::string::npos; at = next + 1) ourLines.push_back(ours.substr(at, next - at));
  ASSERT_EQ(ownLines.size(), 120u);
  ASSERT_EQ(ourLines.size(), ownLines.size());
  int offered = 0;
  for (size_t f = 0; f < ownLines.size(); ++f) {
    ASSERT_EQ(ownLines[f], ourLines[f]) << "frame " << f;
    offered += std::stoi(ownLines[f].substr(ownLines[f].find(' ', ownLines[f].find(' ') + 1)));
  }
  EXPECT_GT(offered, 500);  // a real heap: many questions
}

/// A stack of boxes at rest (no pair of it is left out, so none is offered again before a step);
/// at frame 30 the middle box goes onto a layer its neighbours' refuses and a new shape is made,
/// so the step pairs at its start, before its collide pass ends the contacts the layers refuse.
/// Per frame: the step's figures, paired by Box2D's own code or by ours.
std::string RestingStackFrames(bool library) {
  Engine engine{EngineConfig{0.02f, 1}};
  Physics::IgnoreLayerCollision(1, 2, true);
  SceneObject* ground = SceneObject::Create("ground");
  ground->AddComponent<BoxCollider>()->SetSize({4, 1});
  std::vector<SceneObject*> boxes;
  for (int i = 0; i < 3; ++i) {
    SceneObject* o = SceneObject::Create("box");
    o->SetLayer(2);
    o->SetPosition(Vec2{0.0f, 0.75f + 0.5f * static_cast<float>(i)});
    o->AddComponent<RigidBody>();
    o->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f});
    boxes.push_back(o);
  }
  std::string frames;
  for (int f = 0; f < 40; ++f) {
    if (f == 30) {
      boxes[1]->SetLayer(1);
      SceneObject* late = SceneObject::Create("late box");
      late->SetPosition(Vec2{1.5f, 3.0f});
      late->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f});
    }
    {
      std::optional<LibraryPairing> own;
      if (library) own.emplace();
      engine.RunFrame(0.02);
    }
    const PhysicsWorld::StepFigures& s = PhysicsWorld::Current().LastStepFigures();
    frames += std::to_string(s.contacts) + " " + std::to_string(s.touching) + " " + std::to_string(s.pairsOffered) + " " +
              std::to_string(s.pairsLeftOut) + "\n";
  }
  Physics::IgnoreLayerCollision(1, 2, false);
  return frames;
}

// Refused pairs whose contacts are still there as their pairs come: the same figures as Box2D's own pairing.
TEST(BroadPhasePairs, RefusedPairsStillInContactAreNotCounted) {
  EXPECT_EQ(RestingStackFrames(true), RestingStackFrames(false));
}

// Each way Box2D ends contacts between steps ends them through our Destroy: the table follows.
TEST(BroadPhasePairs, ContactsEndedBetweenStepsLeaveTheTable) {
  if (!PairingTakenOver()) GTEST_SKIP() << "Box2D is not a shared library here: its own pairing runs";
  const std::vector<std::pair<const char*, void (*)(Heap&, b2Body*)>> ends = {
      {"body destroyed", [](Heap& h, b2Body* b) { h.world.DestroyBody(b); }},
      {"fixture destroyed",
       [](Heap&, b2Body* b) {
         b2Contact* c = b->GetContactList()->contact;
         b->DestroyFixture(c->GetFixtureA()->GetBody() == b ? c->GetFixtureA() : c->GetFixtureB());
       }},
      {"body disabled", [](Heap&, b2Body* b) { b->SetEnabled(false); }},
      {"body made static", [](Heap&, b2Body* b) { b->SetType(b2_staticBody); }},
      {"body made kinematic", [](Heap&, b2Body* b) { b->SetType(b2_kinematicBody); }},
  };
  for (const auto& [name, end] : ends) {
    SCOPED_TRACE(name);
    Heap heap;
    for (int s = 0; s < 40; ++s) heap.world.Step(0.02f, 8, 3);
    b2Body* busiest = nullptr;
    int most = 0;
    for (b2Body* b : heap.bodies) {
      int n = 0;
      for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) ++n;
      if (b->GetType() == b2_dynamicBody && n > most) most = n, busiest = b;
    }
    ASSERT_GT(most, 3);
    const int had = heap.world.GetContactCount();
    end(heap, busiest);
    ASSERT_LT(heap.world.GetContactCount(), had);
    ASSERT_NO_FATAL_FAILURE(ExpectTableIsContacts(heap.world, 0));
    heap.world.Step(0.02f, 8, 3);
    ASSERT_NO_FATAL_FAILURE(ExpectTableIsContacts(heap.world, 1));
  }
}

/// Whether every body keeps the length of its contact list as its count ("" if so).
std::string CountsAmiss(b2World& world) {
  std::string amiss;
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
    uint32_t n = 0;
    for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) ++n;
    if (engine::physics_detail::ContactCount(b) != n)
      amiss += std::to_string(b->GetUserData().pointer) + ": " + std::to_string(engine::physics_detail::ContactCount(b)) +
               " for " + std::to_string(n) + "\n";
  }
  return amiss;
}

// A body's count of its contacts follows every contact made and ended (the collide pass, destroyed
// bodies and fixtures, refiltering, joints, disabled bodies and bodies made static and back, each
// in the heap's churn), with our pairing and with Box2D's own.
TEST(BroadPhasePairs, EveryBodyCountsItsContacts) {
  if (!PairingTakenOver()) GTEST_SKIP() << "Box2D is not a shared library here: its own pairing runs";
  for (const bool own : {false, true}) {
    SCOPED_TRACE(own ? "Box2D's own pairing" : "ours");
    std::optional<LibraryPairing> library;
    if (own) library.emplace();
    Heap heap;
    for (b2Body* b = heap.world.GetBodyList(); b; b = b->GetNext()) engine::physics_detail::ForgetContacts(b);
    size_t most = 0;
    for (int s = 0; s < 120 && !testing::Test::HasFailure(); ++s) {
      SCOPED_TRACE(s);
      heap.Change(s);
      ASSERT_EQ(CountsAmiss(heap.world), "");
      heap.world.Step(0.02f, 8, 3);
      ASSERT_EQ(CountsAmiss(heap.world), "");
      for (b2Body* b = heap.world.GetBodyList(); b; b = b->GetNext())
        most = std::max<size_t>(most, engine::physics_detail::ContactCount(b));
    }
    EXPECT_GT(most, 20u);  // guns in a heap: long lists
  }
}

// The engine's bodies start counting where they are made, and keep counting through bodies taken
// out of the simulation and back, made kinematic and back, shapes rebuilt, destroyed and made.
TEST_F(PhysicsFixture, EngineBodiesCountTheirContacts) {
  if (!PairingTakenOver()) GTEST_SKIP() << "Box2D is not a shared library here: its own pairing runs";
  b2World& native = PhysicsWorld::Impl::WorldOf(world);
  StaticBox({0, 0}, {10, 1});
  std::vector<SceneObject*> boxes;
  for (int i = 0; i < 40; ++i)
    boxes.push_back(&DynamicBox({-3.0f + 0.4f * static_cast<float>(i % 16), 0.9f + 0.4f * static_cast<float>(i / 16)}, {0.35f, 0.35f})->Owner());
  for (int f = 0; f < 60 && !HasFailure(); ++f) {
    SCOPED_TRACE(f);
    RigidBody* b = boxes[static_cast<size_t>(f % 30)]->GetComponent<RigidBody>();
    if (f % 12 == 3) b->SetSimulated(false);
    if (f % 12 == 7) boxes[static_cast<size_t>((f - 4) % 30)]->GetComponent<RigidBody>()->SetSimulated(true);
    if (f % 10 == 5) b->SetType(BodyType::Kinematic);
    if (f % 10 == 8) boxes[static_cast<size_t>((f - 3) % 30)]->GetComponent<RigidBody>()->SetType(BodyType::Dynamic);
    if (f == 20) boxes[33]->SetLocalScale(Vec2{1.4f, 1.2f});
    if (f == 30) {
      Destroy(boxes[35]);
      boxes.erase(boxes.begin() + 35);
    }
    if (f % 15 == 10) boxes.push_back(&DynamicBox({0.1f * static_cast<float>(f), 3.0f}, {0.35f, 0.35f})->Owner());
    Frames(1);
    ASSERT_EQ(CountsAmiss(native), "");
  }
}

// An engine's world keeps its table while it lives, and the table goes with it.
TEST(BroadPhasePairs, AnEnginesWorldTakesItsTableAlong) {
  if (!PairingTakenOver()) GTEST_SKIP() << "Box2D is not a shared library here: its own pairing runs";
  const size_t tables = ContactTables();
  {
    engine::Engine engine{engine::EngineConfig{0.02f, 1}};
    engine::SceneObject* ground = engine::SceneObject::Create("ground");
    ground->AddComponent<engine::BoxCollider>()->SetSize({10, 1});
    for (int i = 0; i < 4; ++i) {
      engine::SceneObject* o = engine::SceneObject::Create("box");
      o->SetPosition(engine::Vec2{-3.0f + 2.0f * i, 0.85f});
      o->AddComponent<engine::RigidBody>();
      o->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 0.8f});
    }
    for (int i = 0; i < 5; ++i) engine.RunFrame(0.02);
    ASSERT_EQ(ContactTables(), tables + 1);
  }
  EXPECT_EQ(ContactTables(), tables);
}

// A world destroyed whole with its contacts in it takes its table along, and a new world in its
// place starts empty: a contact of the old one must not answer for a pair of the new one.
TEST(BroadPhasePairs, AWorldDestroyedWholeTakesItsTableAlong) {
  if (!PairingTakenOver()) GTEST_SKIP() << "Box2D is not a shared library here: its own pairing runs";
  const size_t tables = ContactTables();
  alignas(Heap) unsigned char room[sizeof(Heap)];
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Heap* heap = new (room) Heap;  // the same place each round: the same broad phase, often the same fixtures
    ASSERT_NO_FATAL_FAILURE(ExpectTableIsContacts(heap->world, 0));
    for (int s = 0; s < 30; ++s) heap->world.Step(0.02f, 8, 3);
    ASSERT_GT(heap->world.GetContactCount(), 50);
    ASSERT_NO_FATAL_FAILURE(ExpectTableIsContacts(heap->world, 30));
    heap->~Heap();
    EXPECT_EQ(ContactTables(), tables);
  }
}

// An engine's crowd on six layers (one refused by every layer, one by none) with guns of many
// pieces, changed every few frames: layers switched, bodies taken out of the simulation and back,
// shapes rebuilt by a scale change, boxes made, destroyed and teleported. After each frame every
// tree node holds its leaves' layers exactly, and with every shape's move buffered the pairing,
// which passes over the subtrees whose layers its queries refuse and takes each leaf's layer bit
// from the tree, finds the pairs (and counts the refusals) that it finds walking every layer with
// each leaf's bit read from its collider.
TEST_F(PhysicsFixture, WalksByLayersPairAsWalksOfEveryLayer) {
  if (!PairingTakenOver()) GTEST_SKIP() << "Box2D is not a shared library here: its own pairing runs";
  const std::vector<std::pair<int, int>> apart = {{1, 1}, {1, 2}, {3, 3}, {2, 4}};
  for (auto [a, b] : apart) Physics::IgnoreLayerCollision(a, b, true);
  for (int l = 0; l < 32; ++l) Physics::IgnoreLayerCollision(5, l, true);
  StaticBox({0, 0}, {14, 1});
  std::vector<SceneObject*> boxes;
  for (int i = 0; i < 90; ++i) {
    BoxCollider* c = DynamicBox({-6.0f + 0.5f * static_cast<float>(i % 24), 0.9f + 0.45f * static_cast<float>(i / 24)},
                                {0.3f + 0.03f * static_cast<float>(i % 4), 0.3f}, i % 6);
    boxes.push_back(&c->Owner());
  }
  std::vector<SceneObject*> guns;
  for (int g = 0; g < 6; ++g) {
    SceneObject* gun = SceneObject::Create("gun");
    gun->SetLayer(g % 4);
    gun->SetPosition(Vec2{-4.0f + 1.6f * static_cast<float>(g), 3.5f});
    gun->AddComponent<RigidBody>();
    for (int k = 0; k < 10; ++k) {
      SceneObject* piece = SceneObject::Create("piece");
      piece->SetParent(gun, false);
      piece->SetLayer(k % 3 == 0 ? 2 : g % 4);
      piece->SetLocalPosition(Vec2{-0.45f + 0.1f * static_cast<float>(k), 0.03f * static_cast<float>(k % 3)});
      piece->AddComponent<BoxCollider>()->SetSize({0.09f, 0.06f});
    }
    guns.push_back(gun);
  }
  PhysicsWorld::Impl* impl = nullptr;
  b2World& native = PhysicsWorld::Impl::WorldOf(world);
  b2BroadPhase& phase = const_cast<b2BroadPhase&>(native.GetContactManager().m_broadPhase);
  auto leafLayers = [&](int32, const b2TreeNode& leaf) {
    const uint32_t bit = impl->LayerBit(static_cast<const b2FixtureProxy*>(leaf.userData)->fixture);
    return bit ? bit : ~0u;
  };
  bool& everyLayer = engine::physics_detail::WalkEveryLayer();
  struct Restore {
    bool& on;
    ~Restore() { on = false; }
  } restore{everyLayer};
  size_t pairsFound = 0;
  for (int f = 0; f < 90 && !HasFailure(); ++f) {
    SCOPED_TRACE(f);
    if (f % 7 == 3)
      for (int i = f % 5; i < 90; i += 11) boxes[static_cast<size_t>(i)]->SetLayer((boxes[static_cast<size_t>(i)]->Layer() + f) % 6);
    if (f % 9 == 4) guns[static_cast<size_t>(f % 6)]->SetLayer(5 - guns[static_cast<size_t>(f % 6)]->Layer() % 4);
    if (f == 20)
      for (size_t i : {7u, 31u, 55u}) boxes[i]->GetComponent<RigidBody>()->SetSimulated(false);
    if (f == 30) {
      for (size_t i : {7u, 31u}) boxes[i]->SetLayer(4);  // told while out of the simulation: no shapes then
      for (size_t i : {7u, 31u, 55u}) boxes[i]->GetComponent<RigidBody>()->SetSimulated(true);
    }
    if (f == 40) boxes[12]->SetLocalScale(Vec2{1.5f, 1.2f});
    if (f % 10 == 5) {
      BoxCollider* c = DynamicBox({-3.0f + 0.3f * static_cast<float>(f / 10), 6.0f}, {0.25f, 0.25f}, f % 6);
      boxes.push_back(&c->Owner());
    }
    if (f % 10 == 8) {
      Destroy(boxes[static_cast<size_t>(f)]);
      boxes.erase(boxes.begin() + f);
    }
    if (f % 6 == 2) boxes[static_cast<size_t>(40 + f % 20)]->SetPosition(Vec2{-5.0f + 0.1f * static_cast<float>(f), 4.0f});
    Frames(1);
    impl = dynamic_cast<PhysicsWorld::Impl*>(native.GetContactManager().m_contactFilter);
    ASSERT_NE(impl, nullptr);
    ASSERT_EQ(LayersAmiss(phase, leafLayers), "");
    EachNode(phase, [&](int32 at, const b2TreeNode& node) {
      if (node.child1 == b2_nullNode) phase.TouchProxy(at);
    });
    int refusedByLayers = 0, refusedEvery = 0;
    const std::vector<b2Pair> byLayers = *engine::physics_detail::PairsOfMoves(phase, impl, refusedByLayers);
    everyLayer = true;
    const std::vector<b2Pair> every = *engine::physics_detail::PairsOfMoves(phase, impl, refusedEvery);
    everyLayer = false;
    ASSERT_EQ(byLayers.size(), every.size());
    for (size_t i = 0; i < every.size(); ++i) {
      ASSERT_EQ(byLayers[i].proxyIdA, every[i].proxyIdA) << "pair " << i;
      ASSERT_EQ(byLayers[i].proxyIdB, every[i].proxyIdB) << "pair " << i;
    }
    ASSERT_EQ(refusedByLayers, refusedEvery);
    pairsFound += every.size();
  }
  EXPECT_GT(pairsFound, 5000u);  // a crowd: many pairs a frame
  for (auto [a, b] : apart) Physics::IgnoreLayerCollision(a, b, false);
  for (int l = 0; l < 32; ++l) Physics::IgnoreLayerCollision(5, l, false);
}

TEST_F(PhysicsFixture, EngineWorldsPairThroughOurPairing) {
  if (!PairingTakenOver()) GTEST_SKIP() << "Box2D is not a shared library here: its own pairing runs";
  StaticBox({0, 0}, {10, 1});
  for (int i = 0; i < 4; ++i) DynamicBox({-3.0f + 2.0f * i, 0.85f}, {0.8f, 0.8f});
  const auto before = PairingHandled();
  Frames(5);
  EXPECT_GE(PairingHandled().walks, before.walks + 5);
  EXPECT_GE(PairingHandled().pairs, before.pairs + 4);  // each box and the ground
}

// The island search leaves out a sensed contact by a bit AddPair sets in its flags: the bit must be
// there exactly where either fixture is a sensor, for contacts made by our pairing and by Box2D's
// own, and colliders made triggers and back (which rebuilds their fixtures) must not leave a contact
// with a bit that no longer tells.
bool MarkedSensed(const b2Contact* c) {
  struct Flags : b2Contact {
    static uint32 Of(const b2Contact* c) { return c->*(&Flags::m_flags); }
  };
  return (Flags::Of(c) & engine::physics_detail::kSensedContact) != 0;
}

TEST_F(PhysicsFixture, ContactsAreMarkedSensedExactlyWhereAFixtureIsASensor) {
  if (!PairingTakenOver()) GTEST_SKIP() << "Box2D is not a shared library here: its own pairing runs";
  StaticBox({0, 0}, {10, 1});
  BoxCollider* pad = StaticBox({0, 1.2f}, {3, 0.6f});
  pad->SetTrigger(true);
  std::vector<BoxCollider*> boxes;
  for (int i = 0; i < 12; ++i)
    boxes.push_back(DynamicBox({-4.0f + 0.7f * static_cast<float>(i), 0.9f + 0.5f * static_cast<float>(i % 3)}, {0.6f, 0.6f}));
  b2World& native = PhysicsWorld::Impl::WorldOf(world);
  size_t sensed = 0, solid = 0;
  for (int f = 0; f < 40 && !HasFailure(); ++f) {
    SCOPED_TRACE(f);
    std::optional<LibraryPairing> own;
    if (f % 4 >= 2) own.emplace();  // Box2D's own AddPair makes these frames' contacts
    if (f % 5 == 1) boxes[static_cast<size_t>(f) % boxes.size()]->SetTrigger(true);
    if (f % 5 == 3) boxes[static_cast<size_t>(f - 2) % boxes.size()]->SetTrigger(false);
    if (f % 10 == 7) pad->SetTrigger(!pad->IsTrigger());
    Frames(1);
    for (b2Contact* c = native.GetContactList(); c; c = c->GetNext()) {
      const bool sensor = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
      ASSERT_EQ(MarkedSensed(c), sensor);
      ++(sensor ? sensed : solid);
    }
  }
  EXPECT_GT(sensed, 0u);
  EXPECT_GT(solid, 0u);
}

/// The contact's proxies as its fixtures hold them, packed as AddPair keeps them.
uint32_t ProxiesOf(const b2Contact* c) {
  struct Proxies : b2Fixture {
    static int32 Of(const b2Fixture* f, int32 child) { return (f->*(&Proxies::m_proxies))[child].proxyId; }
  };
  return static_cast<uint32_t>(Proxies::Of(c->GetFixtureA(), c->GetChildIndexA())) |
         static_cast<uint32_t>(Proxies::Of(c->GetFixtureB(), c->GetChildIndexB())) << 16;
}

// The collide pass reads each contact's proxies where AddPair kept them; shapes rebuilt, bodies
// out of the simulation and back, destroyed and refiltered end contacts and make proxies anew.
// Circles against boxes are made with their fixtures swapped.
TEST_F(PhysicsFixture, ContactsKeepTheirOwnProxies) {
  if (!PairingTakenOver()) GTEST_SKIP() << "Box2D is not a shared library here: its own pairing runs";
  StaticBox({0, 0}, {10, 1});
  BoxCollider* pad = StaticBox({0, 1.2f}, {3, 0.6f});
  std::vector<Collider*> shapes;
  for (int i = 0; i < 16; ++i) {
    const Vec2 at{-4.5f + 0.6f * static_cast<float>(i), 1.0f + 0.6f * static_cast<float>(i % 3)};
    if (i % 3 == 1) shapes.push_back(Circle(at, 0.28f, true, i % 2));
    else shapes.push_back(DynamicBox(at, {0.5f, 0.5f}, i % 2));
  }
  b2World& native = PhysicsWorld::Impl::WorldOf(world);
  size_t kept = 0;
  for (int f = 0; f < 60 && !HasFailure(); ++f) {
    SCOPED_TRACE(f);
    std::optional<LibraryPairing> own;
    if (f % 4 >= 2) own.emplace();  // Box2D's own AddPair makes these frames' contacts
    Collider* at = shapes[static_cast<size_t>(f * 5) % shapes.size()];
    if (f % 6 == 1) at->SetTrigger(!at->IsTrigger());
    if (f % 7 == 3) pad->SetSize({3.0f + 0.1f * static_cast<float>(f % 3), 0.6f});
    if (f % 9 == 4) at->Owner().GetComponent<RigidBody>()->SetSimulated(false);
    if (f % 9 == 6) {
      for (Collider* c : shapes) c->Owner().GetComponent<RigidBody>()->SetSimulated(true);
    }
    if (f % 8 == 5) at->Owner().SetLayer((at->Owner().Layer() + 1) % 2);
    if (f % 15 == 10) {
      Destroy(&at->Owner());
      shapes.erase(std::find(shapes.begin(), shapes.end(), at));
      shapes.push_back(f % 2 ? static_cast<Collider*>(DynamicBox({1.0f, 4.0f}, {0.5f, 0.5f})) : Circle({1.0f, 4.0f}, 0.3f, true));
    }
    Frames(1);
    for (b2Contact* c = native.GetContactList(); c; c = c->GetNext()) {
      ASSERT_EQ(engine::physics_detail::KeptProxies(c), ProxiesOf(c));
      ++kept;
    }
  }
  EXPECT_GT(kept, 0u);
}

}  // namespace
}  // namespace physics_test
