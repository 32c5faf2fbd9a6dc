// Every query answers on a crowded heap exactly what it answers when it gathers every piece in
// the tree, in the tree's order, judged by no box: the same hits, in the same order, with the
// same points, normals and fractions. The heap is of many-box bodies thrown onto a floor of
// abutting boxes, so the tree's boxes are fattened far past their shapes and ties abound; between
// queries bodies are teleported, change kind, leave and come back, and change layers.
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "BoxHeap.h"
#include "PhysicsFixture.h"
#include "engine/core/RandomGenerator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/QueryGather.h"
#include "engine/physics/internal/SynchronizeFixtures.h"

namespace physics_test {
namespace {

struct QueryGather : PhysicsFixture {
  std::vector<RigidBody*> guns;
  std::vector<Collider*> pieces;

  void BuildHeap() {
    for (int i = 0; i < 16; ++i) pieces.push_back(StaticBox({-8.0f + 1.0f * i, -5.0f}, {1.0f, 1.0f}));
    pieces.push_back(StaticBox({-6.0f, -3.5f}, {0.4f, 2.0f}, 3));
    pieces.push_back(Circle({5.0f, -3.8f}, 0.6f));
    pieces.push_back(Circle({-1.0f, -2.0f}, 0.5f, false, 2));
    pieces.back()->SetTrigger(true);
    RandomGenerator rng(5);
    for (int g = 0; g < 14; ++g) {
      SceneObject* o = SceneObject::Create("gun");
      o->SetLayer(g % 4 == 0 ? 3 : 0);
      o->SetPosition(Vec2{rng.Range(-3.0f, 3.0f), -3.0f + 0.6f * g});
      o->SetRotation(rng.Range(0.0f, 360.0f));
      auto* body = o->AddComponent<RigidBody>();
      // A gun's outline in boxes: a barrel, a body and a grip, some abutting.
      for (int k = 0; k < 22; ++k) {
        auto* c = o->AddComponent<BoxCollider>();
        c->SetSize({0.1f + 0.02f * (k % 3), 0.06f + 0.01f * (k % 2)});
        c->SetOffset(k < 12 ? Vec2{-0.6f + 0.1f * k, 0.0f} : Vec2{-0.2f + 0.12f * (k % 4), -0.07f * (k / 4 - 2)});
        pieces.push_back(c);
      }
      body->SetVelocity({rng.Range(-6.0f, 6.0f), rng.Range(-12.0f, 2.0f)});
      body->SetAngularVelocity(rng.Range(-400.0f, 400.0f));
      guns.push_back(body);
    }
    for (int i = 0; i < 10; ++i) pieces.push_back(DynamicBox({-4.0f + 0.9f * i, 1.0f}, {0.12f, 0.4f}, i % 2 ? 3 : 0));
  }
};

bool Same(const RaycastHit& a, const RaycastHit& b) {
  return a.collider == b.collider && a.rigidBody == b.rigidBody && a.point == b.point && a.normal == b.normal &&
         a.centroid == b.centroid && a.distance == b.distance && a.fraction == b.fraction;
}

TEST_F(QueryGather, EveryQueryAnswersWhatAFullScanAnswers) {
  BuildHeap();
  bool& everything = physics_detail::GatherEverything();
  struct Restore {
    bool& on;
    ~Restore() { on = false; }
  } restore{everything};

  struct Ask {
    Vec2 origin, dir, size;
    float distance, radius, angle;
    QueryFilter filter;
    uint32_t refused;
    size_t gun;
  };
  using Answer = std::vector<RaycastHit>;
  auto hitsOf = [](const auto& buffer, int n) { return Answer(buffer.begin(), buffer.begin() + n); };
  auto collidersOf = [](const std::array<Collider*, 96>& buffer, int n) {
    Answer a;
    for (int i = 0; i < n; ++i) a.push_back(RaycastHit{buffer[static_cast<size_t>(i)]});
    return a;
  };
  std::array<RaycastHit, 96> hits;
  std::array<Collider*, 96> overlaps;
  int boxesTaken = 0, boxesClear = 0;
  auto takeOf = [&](const Ask& a) {
    return [this, refused = a.refused](const Collider& c) {
      for (size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i] == &c) return (refused >> (i % 32) & 1u) == 0;
      return true;
    };
  };
  const std::vector<std::pair<const char*, std::function<Answer(const Ask&)>>> queries = {
      {"Raycast", [&](const Ask& a) { return hitsOf(hits, Physics::Raycast(a.origin, a.dir, a.distance, a.filter, hits)); }},
      {"Raycast down", [&](const Ask& a) {
         return hitsOf(hits, Physics::Raycast(a.origin, {0, -1}, a.distance, a.filter, hits));
       }},
      {"ParallelRaycasts", [&](const Ask& a) {
         const std::array<Vec2, 3> from{a.origin, a.origin + Vec2{-0.32f, 0}, a.origin + Vec2{0.32f, 0}};
         std::array<int, 3> counts{};
         const auto take = takeOf(a);
         PhysicsWorld::Current().ParallelRaycasts(from, {0, -1}, a.distance, a.filter, take, hits, counts);
         Answer all;
         for (size_t r = 0; r < 3; ++r) {
           for (int i = 0; i < counts[r]; ++i) all.push_back(hits[r * 32 + static_cast<size_t>(i)]);
           all.push_back({});
         }
         return all;
       }},
      {"ScatteredRaycasts", [&](const Ask& a) {
         const std::array<Vec2, 4> from{a.origin, a.origin + Vec2{0.5f, 0.1f}, a.origin + Vec2{-3, 1}, a.origin};
         const std::array<Vec2, 4> dirs{Vec2{0, -1}, a.dir, Vec2{1, 0}, Vec2{0.01f, -1}};
         const std::array<float, 4> lengths{a.distance, 0.2f, a.distance, 0.1f};
         const auto take = takeOf(a);
         const auto every = [](const Collider&) { return true; };
         const std::array<ColliderPredicate, 4> accepts{take, every, take, every};
         std::array<int, 4> counts{};
         PhysicsWorld::Current().ScatteredRaycasts(from, dirs, lengths, a.filter, accepts, hits, counts);
         Answer all;
         for (size_t r = 0; r < 4; ++r) {
           for (int i = 0; i < counts[r]; ++i) all.push_back(hits[r * 24 + static_cast<size_t>(i)]);
           all.push_back({});
         }
         return all;
       }},
      {"RaycastNearest", [&](const Ask& a) {
         NearestRaycastHit n;
         const auto take = takeOf(a);
         const bool found = Physics::RaycastNearest(a.origin, a.dir, a.distance, a.filter, take, n);
         return Answer{n.hit, RaycastHit{nullptr, nullptr, {}, {}, {}, found ? 1.0f : 0.0f, n.startsInside ? 1.0f : 0.0f}};
       }},
      {"RayBlocked", [&](const Ask& a) {
         const auto take = takeOf(a);
         return Answer{RaycastHit{nullptr, nullptr, {}, {}, {}, Physics::RayBlocked(a.origin, a.dir, a.distance, a.filter, take) ? 1.0f : 0.0f}};
       }},
      {"OverlapPoint", [&](const Ask& a) { return collidersOf(overlaps, Physics::OverlapPoint(a.origin, a.filter, overlaps)); }},
      {"OverlapCircle", [&](const Ask& a) {
         return collidersOf(overlaps, Physics::OverlapCircle(a.origin, a.radius, a.filter, overlaps));
       }},
      {"OverlapBox", [&](const Ask& a) {
         return collidersOf(overlaps, Physics::OverlapBox(a.origin, a.size, a.angle, a.filter, overlaps));
       }},
      {"OverlapBoxTaken", [&](const Ask& a) {
         // Taken by a collider the caller's test refuses, or by `room` colliders of any kind: the full
         // scan reads it off OverlapBox's list.
         const auto take = takeOf(a);
         const auto refused = [&](const Collider& c) { return !take(c); };
         const int room = 1 + static_cast<int>(a.gun % 4) * 3;
         bool taken = false;
         if (!everything) {
           taken = PhysicsWorld::Current().OverlapBoxTaken(a.origin, a.size, a.angle, a.filter, refused, room);
           ++(taken ? boxesTaken : boxesClear);
         } else {
           const int n = Physics::OverlapBox(a.origin, a.size, a.angle, a.filter, overlaps);
           taken = n >= room || std::any_of(overlaps.begin(), overlaps.begin() + n, [&](Collider* c) { return refused(*c); });
         }
         return Answer{RaycastHit{nullptr, nullptr, {}, {}, {}, taken ? 1.0f : 0.0f}};
       }},
      {"CircleCast", [&](const Ask& a) {
         return hitsOf(hits, Physics::CircleCast(a.origin, a.radius, a.dir, a.distance, a.filter, hits));
       }},
      {"BoxCast", [&](const Ask& a) {
         return hitsOf(hits, Physics::BoxCast(a.origin, a.size, a.angle, a.dir, a.distance, a.filter, hits));
       }},
      {"BoxCast refusing", [&](const Ask& a) {
         const auto take = takeOf(a);
         return hitsOf(hits, PhysicsWorld::Current().BoxCast(a.origin, a.size, 0, {1, 0}, a.distance, a.filter, take, hits));
       }},
      {"CastBody", [&](const Ask& a) {
         return hitsOf(hits, PhysicsWorld::Current().CastBody(*guns[a.gun], a.dir, a.distance, a.filter, hits));
       }},
      {"CastCollider", [&](const Ask& a) {
         const Collider& c = *pieces[a.gun * 7 % pieces.size()];
         return hitsOf(hits, PhysicsWorld::Current().CastCollider(c, a.dir, a.distance, a.filter, hits));
       }},
  };

  RandomGenerator rng(23);
  std::vector<int> answered(queries.size()), ties(queries.size());
  for (int round = 0; round < 4; ++round) {
    Frames(round == 0 ? 2 : 10);  // while the heap falls, lands and settles
    for (int q = 0; q < 160; ++q) {
      // Between queries, as the game does: teleports, a change of kind, pieces that leave and come
      // back, bodies that leave the simulation, a new piece.
      RigidBody& gun = *guns[static_cast<size_t>(q) % guns.size()];
      switch (q % 16) {
        case 1: gun.SetPositionAndRotation(gun.Position() + Vec2{0.05f, 0.3f}, gun.Rotation() + 20); break;
        case 3:  // a nudge that keeps every piece inside its box in the tree
          gun.SetPositionAndRotation(gun.Position() + Vec2{0.06f, -0.04f}, gun.Rotation() + 3);
          break;
        case 6: gun.SetType(gun.Type() == BodyType::Static ? BodyType::Dynamic : BodyType::Static); break;
        case 9: pieces[static_cast<size_t>(q) % pieces.size()]->SetEnabled(q % 32 != 9); break;
        case 12: gun.SetSimulated(!gun.Simulated()); break;
        case 15: pieces.push_back(StaticBox({rng.Range(-4.0f, 4.0f), rng.Range(-4.0f, 0.0f)}, {0.3f, 0.2f})); break;
        case 10:  // onto a layer some filters refuse, or off it: the tree learns of it at the next step
          if (q % 32 == 10) gun.Owner().SetLayer(gun.Owner().Layer() == 3 ? 0 : 3);
          if (q % 32 == 26) Frames(1);
          break;
        default: break;
      }
      Ask a;
      a.origin = {rng.Range(-5.0f, 5.0f), rng.Range(-4.6f, 3.0f)};
      if (q % 5 == 0) a.origin = guns[static_cast<size_t>(q) % guns.size()]->Position();  // into the heap's thick
      if (q % 7 == 0) a.origin = {-7.5f + 1.0f * (q % 9), -4.5f + (q % 2 ? 0.0f : 0.3f)};  // on a seam of the floor
      if (q % 16 == 3) a.origin = gun.Position() + Vec2{rng.Range(-0.7f, 0.7f), rng.Range(-0.2f, 0.2f)};
      a.dir = q % 3 ? Vec2{1, 0}.Rotated(rng.Range(0.0f, 360.0f)) : Vec2{0, -1};
      a.distance = q % 4 == 0 ? rng.Range(0.0f, 0.3f) : rng.Range(0.0f, 7.0f);
      a.size = {rng.Range(0.0f, 1.2f), rng.Range(0.0f, 1.6f)};
      a.radius = rng.Range(0.0f, 0.6f);
      a.angle = q % 2 ? 0.0f : rng.Range(0.0f, 90.0f);
      // Filters of every layer, of all but one, and of two alone (the walks pass over most of the tree).
      a.filter = q % 3 == 0   ? QueryFilter::All()
                 : q % 3 == 1 ? QueryFilter::Solid(q % 2 ? 0xFFFFFFFFu : (1u << 3) | (1u << 2))
                              : QueryFilter::Solid(~(1u << 3));
      a.refused = q % 2 ? 0u : rng.Range(0, 1 << 30);
      a.gun = static_cast<size_t>(q) % guns.size();
      for (size_t k = 0; k < queries.size(); ++k) {
        everything = false;
        const Answer got = queries[k].second(a);
        everything = true;
        const Answer want = queries[k].second(a);
        everything = false;
        SCOPED_TRACE(::testing::Message() << queries[k].first << ", round " << round << ", query " << q);
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) ASSERT_TRUE(Same(got[i], want[i])) << "hit " << i;
        int real = 0;
        for (size_t i = 0; i < got.size(); ++i) {
          if (!got[i].collider) continue;
          ++real;
          if (i > 0 && got[i - 1].collider && got[i - 1].distance == got[i].distance) ++ties[k];
        }
        answered[k] += real > 0;
      }
    }
  }
  // The table is only worth its comparisons where the queries found things, ties among them.
  for (size_t k = 0; k < queries.size(); ++k) {
    SCOPED_TRACE(queries[k].first);
    if (k != 4 && k != 5 && k != 9) {  // these answer in flags
      EXPECT_GT(answered[k], 100);
    }
  }
  EXPECT_GT(ties[0] + ties[1] + ties[6] + ties[7] + ties[8], 100);
  EXPECT_GT(boxesTaken, 100);
  EXPECT_GT(boxesClear, 100);
}

// The sweep that may meet colliders in any order finds the hits BoxCast finds, from the short list
// of a few layers' colliders: the same colliders at the same distances (where two pieces of one
// collider tie, either's point may be kept), and asks about every one it hits and none BoxCast
// would not ask about; the overlap that may meet colliders in any order lists what OverlapBox lists, while guns of dozens of boxes fall through a heap,
// are teleported, change kind, leave the simulation and lose pieces.
TEST_F(QueryGather, AnyOrderQueriesFindWhatTheTreeWalksFind) {
  constexpr int kFew = 5;
  BuildHeap();
  for (size_t g : {size_t{1}, size_t{2}, size_t{5}}) guns[g]->Owner().SetLayer(kFew);
  for (int i = 0; i < 6; ++i) StaticBox({-3.0f + 1.1f * i, -4.2f + 0.1f * i}, {0.5f, 0.3f}, kFew);
  const QueryFilter filter = QueryFilter::Solid(1u << kFew);  // 72 of 343 colliders: a list, not the tree

  auto canonical = [](std::array<RaycastHit, 96>& hits, int n) {
    std::vector<RaycastHit> list(hits.begin(), hits.begin() + n);
    std::sort(list.begin(), list.end(), [](const RaycastHit& a, const RaycastHit& b) {
      return a.distance != b.distance ? a.distance < b.distance : a.collider < b.collider;
    });
    return list;
  };
  std::array<RaycastHit, 96> hits;
  RandomGenerator rng(31);
  int found = 0, empty = 0, overlapping = 0, boxesTaken = 0, boxesClear = 0;
  for (int round = 0; round < 4; ++round) {
    Frames(round == 0 ? 2 : 10);
    for (int q = 0; q < 200; ++q) {
      RigidBody& gun = *guns[size_t{1} + static_cast<size_t>(q) % 5];
      switch (q % 10) {
        case 1: gun.SetPositionAndRotation(gun.Position() + Vec2{0.05f, 0.3f}, gun.Rotation() + 20); break;
        case 4: gun.SetType(gun.Type() == BodyType::Static ? BodyType::Dynamic : BodyType::Static); break;
        case 6: gun.SetSimulated(!gun.Simulated()); break;
        case 8: gun.Owner().GetComponents<BoxCollider>()[static_cast<size_t>(q) % 22]->SetEnabled(q % 20 != 8); break;
        default: break;
      }
      Vec2 from = q % 3 == 0 ? gun.Position() + Vec2{rng.Range(-1.0f, 1.0f), rng.Range(-0.5f, 0.5f)}
                             : Vec2{rng.Range(-5.0f, 5.0f), rng.Range(-4.6f, 3.0f)};
      Vec2 size{rng.Range(0.0f, 1.2f), rng.Range(0.0f, 1.6f)};
      float angle = q % 2 ? 0.0f : rng.Range(0.0f, 90.0f);
      Vec2 dir = Vec2{1, 0}.Rotated(rng.Range(0.0f, 360.0f));
      float distance = q % 4 == 0 ? rng.Range(0.0f, 0.2f) : rng.Range(0.0f, 6.0f);
      if (q % 3 == 2) {  // a small box across the gun's corner farthest from its middle, a hair inside or outside
        std::vector<Vec2> corners;
        for (const BoxCollider* piece : gun.Owner().GetComponents<BoxCollider>()) {
          const Vec2 h = piece->Size() / 2, o = piece->Offset();
          for (Vec2 c : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) corners.push_back(o + c);
        }
        Vec2 lo = corners[0], hi = corners[0];
        for (Vec2 c : corners) {
          lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
          hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
        }
        const Vec2 middle = (lo + hi) / 2;
        Vec2 far = corners[0];
        for (Vec2 c : corners)
          if ((c - middle).SqrLength() > (far - middle).SqrLength()) far = c;
        const Vec2 corner = gun.Owner().LocalToWorld().Apply(far);
        const Vec2 out = (corner - gun.Owner().LocalToWorld().Apply(middle)).Normalized();
        // Swept along an axis past the corner's side, so the sweep's box is as thin as the sweep.
        const bool side = std::fabs(out.x) > std::fabs(out.y);
        const Vec2 across = side ? Vec2{out.x > 0 ? 1.0f : -1.0f, 0} : Vec2{0, out.y > 0 ? 1.0f : -1.0f};
        size = {0.1f, 0.1f};
        angle = 0;
        dir = side ? Vec2{0, 1} : Vec2{1, 0};
        from = corner + across * (0.05f + rng.Range(-0.01f, 0.01f)) - dir;
        distance = 2;
      }
      const uint32_t refused = q % 2 ? 0u : rng.Range(0, 1 << 30);
      std::vector<const Collider*> askedTree, askedList;
      auto take = [&](std::vector<const Collider*>& asked) {
        return [&, refused](const Collider& c) {
          asked.push_back(&c);
          return (refused >> (c.InstanceId() % 31) & 1u) == 0;
        };
      };
      const auto inTree = take(askedTree);
      const auto inList = take(askedList);
      const int n = PhysicsWorld::Current().BoxCast(from, size, angle, dir, distance, filter, inTree, hits);
      const std::vector<RaycastHit> want = canonical(hits, n);
      const int m = PhysicsWorld::Current().BoxCastAnyOrder(from, size, angle, dir, distance, filter, inList, hits);
      const std::vector<RaycastHit> got = canonical(hits, m);
      SCOPED_TRACE(::testing::Message() << "round " << round << ", query " << q);
      ASSERT_EQ(got.size(), want.size());
      for (size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].collider, want[i].collider) << "hit " << i;
        EXPECT_EQ(got[i].rigidBody, want[i].rigidBody);
        EXPECT_EQ(got[i].centroid, want[i].centroid);
        EXPECT_EQ(got[i].distance, want[i].distance);
        EXPECT_EQ(got[i].fraction, want[i].fraction);
      }
      std::sort(askedTree.begin(), askedTree.end());
      std::sort(askedList.begin(), askedList.end());
      askedTree.erase(std::unique(askedTree.begin(), askedTree.end()), askedTree.end());
      askedList.erase(std::unique(askedList.begin(), askedList.end()), askedList.end());
      EXPECT_TRUE(std::includes(askedTree.begin(), askedTree.end(), askedList.begin(), askedList.end()));
      for (const RaycastHit& h : got) EXPECT_TRUE(std::binary_search(askedList.begin(), askedList.end(), h.collider));
      ++(m > 0 ? found : empty);

      // The overlap: the same colliders listed.
      std::array<Collider*, 96> inBox;
      const int k = PhysicsWorld::Current().OverlapBox(from, size, angle, filter, inBox);
      std::vector<Collider*> listed(inBox.begin(), inBox.begin() + k);
      const int l = PhysicsWorld::Current().OverlapBoxAnyOrder(from, size, angle, filter, inBox);
      std::vector<Collider*> anyOrder(inBox.begin(), inBox.begin() + l);
      std::sort(listed.begin(), listed.end());
      std::sort(anyOrder.begin(), anyOrder.end());
      EXPECT_EQ(anyOrder, listed);
      overlapping += k > 1;
      // Whether the box is taken, asked in any order: the same answer, and no collider asked that the
      // tree's order would not ask about when the box is clear (then both ask every overlapping one).
      const int room = 1 + q % 4;
      askedTree.clear();
      askedList.clear();
      const auto refusedTree = take(askedTree), refusedList = take(askedList);
      const auto takenTree = [&](const Collider& c) { return !refusedTree(c); };
      const auto takenList = [&](const Collider& c) { return !refusedList(c); };
      const bool taken = PhysicsWorld::Current().OverlapBoxTaken(from, size, angle, filter, takenTree, room);
      EXPECT_EQ(PhysicsWorld::Current().OverlapBoxTakenAnyOrder(from, size, angle, filter, takenList, room), taken);
      std::sort(askedTree.begin(), askedTree.end());
      std::sort(askedList.begin(), askedList.end());
      if (!taken) {
        EXPECT_EQ(askedList, askedTree);
      }
      for (const Collider* c : askedList) EXPECT_TRUE(std::binary_search(listed.begin(), listed.end(), c));
      ++(taken ? boxesTaken : boxesClear);
    }
  }
  EXPECT_GT(found, 150);
  EXPECT_GT(empty, 150);
  EXPECT_GT(overlapping, 100);
  EXPECT_GT(boxesTaken, 100);
  EXPECT_GT(boxesClear, 100);
}

// The walk tells a chain's pieces from the rest by their leaves' layers, reading a piece's shape only
// for a leaf of every layer. In a world of a chain ground, a circle and guns of boxes told one layer
// each, some never told and some told every layer, each piece met comes with the flag its shape
// gives, whether the walk takes every layer or a few, as the guns fall and are told again.
// A fixture's first proxy (Box2D keeps them protected).
struct FirstProxy : b2Fixture {
  static int32 Of(const b2Fixture& f) { return (f.*(&FirstProxy::m_proxies))[0].proxyId; }
};

TEST(QueryGatherLeaves, APieceIsTakenForAChainExactlyWhenItIsOne) {
  b2World world({0, -10});
  BoxHeap heap{world};
  heap.ChainGround();  // 11 children
  b2CircleShape round;
  round.m_radius = 0.3f;
  heap.Add(heap.Body(b2_dynamicBody, {2, 2}, 0), round);
  std::vector<b2Fixture*> boxes;
  for (int g = 0; g < 6; ++g)
    for (b2Fixture* f = heap.Gun({-4.0f + 1.5f * g, 1.0f + 0.4f * g}, 0.3f * g, 8, 4)->GetFixtureList(); f; f = f->GetNext())
      boxes.push_back(f);
  b2BroadPhase& phase = const_cast<b2BroadPhase&>(world.GetContactManager().m_broadPhase);
  auto tell = [&](int round) {
    for (size_t k = 0; k < boxes.size(); ++k) {
      const size_t kind = (k + static_cast<size_t>(round)) % 7;
      if (kind == 0) continue;  // left as it was
      physics_detail::TellLayers(phase, FirstProxy::Of(*boxes[k]), kind == 1 ? ~0u : 1u << (kind % 4));
    }
  };
  b2AABB all;
  all.lowerBound.Set(-50, -50);
  all.upperBound.Set(50, 50);
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    tell(round);
    for (uint32_t layers : {~0u, 1u << 1, 1u << 2 | 1u << 3}) {
      int chains = 0, others = 0;
      physics_detail::GatherPieces(
          phase, all,
          [&](const b2FixtureProxy& proxy, const b2AABB&, bool chain) {
            EXPECT_EQ(chain, proxy.fixture->GetType() == b2Shape::e_chain);
            ++(chain ? chains : others);
          },
          layers);
      EXPECT_EQ(chains, 11) << "layers " << layers;  // a chain carries every layer
      if (layers == ~0u) {
        EXPECT_EQ(others, static_cast<int>(boxes.size()) + 1);
      }
    }
    for (int step = 0; step < 20; ++step) world.Step(1.0f / 60, 8, 3);
  }
}

// The tree walks every query and the pairing take (WalkBoxLeaves) meet the leaves Box2D's own
// b2DynamicTree::Query meets, in its order, on a tree changed every way our tree code changes it:
// leaves made (the pool growing past its size again and again), destroyed, moved within their fat
// boxes and out of them (turns), told layers and every layer; some changes made by Box2D's own code.
// A walk by layers meets those of them whose own layers meet, and a walk ended early meets the first.
TEST(QueryGatherLeaves, WalksMeetWhatTheTreesOwnQueryMeetsThroughEveryChange) {
  using engine::physics_detail::LayersOf;
  using engine::physics_detail::NodesOf;
  using engine::physics_detail::QueryBox;
  using engine::physics_detail::WalkBoxLeaves;
  b2BroadPhase phase;
  engine::physics_detail::RelistLeaning(phase);
  RandomGenerator rng(11);
  auto box = [](float x, float y, float w, float h) {
    b2AABB b;
    b.lowerBound.Set(x, y);
    b.upperBound.Set(x + w, y + h);
    return b;
  };
  struct Asked {
    const char* name;
    b2AABB box;
  };
  const Asked asked[] = {
      {"small", box(-3.0f, -1.0f, 0.8f, 0.6f)}, {"wide", box(-20.0f, -2.0f, 30.0f, 3.0f)},
      {"thin", box(-25.0f, 0.3f, 50.0f, 0.0f)}, {"everything", box(-1e4f, -1e4f, 2e4f, 2e4f)},
      {"far off", box(500.0f, 500.0f, 1.0f, 1.0f)}};
  const uint32_t masks[] = {~0u, 1u << 4, 1u << 0 | 1u << 31, 0u};
  auto check = [&](const char* change) {
    const engine::physics_detail::TreeNodes tree = NodesOf(phase);
    for (const Asked& a : asked) {
      std::vector<int32> all;
      struct Callback {
        std::vector<int32>* met;
        bool QueryCallback(int32 id) {
          met->push_back(id);
          return true;
        }
      } callback{&all};
      phase.Query(&callback, a.box);
      for (const uint32_t mask : masks) {
        std::vector<int32> due, met;
        for (const int32 id : all)
          if (mask == ~0u || (LayersOf(tree.nodes[id]) & mask)) due.push_back(id);
        if (tree.root != b2_nullNode)
          WalkBoxLeaves(tree, QueryBox(a.box), mask, [&](int32 id, const b2TreeNode&) {
            met.push_back(id);
            return false;
          });
        ASSERT_EQ(met, due) << change << ", " << a.name << " box, layers " << mask;
        // Ended at its third leaf: the first three.
        met.clear();
        if (tree.root != b2_nullNode)
          WalkBoxLeaves(tree, QueryBox(a.box), mask, [&](int32 id, const b2TreeNode&) {
            met.push_back(id);
            return met.size() == 3;
          });
        due.resize(std::min<size_t>(due.size(), 3));
        ASSERT_EQ(met, due) << change << " (ended early), " << a.name << " box, layers " << mask;
      }
    }
  };
  std::vector<int32> ids;
  auto tell = [&](size_t which, int k) {
    const uint32_t layers = k % 9 == 0 ? ~0u : 1u << (k % 3 == 0 ? 31 : k % 5);
    engine::physics_detail::TellLayers(phase, ids[which], layers);
  };
  check("empty");
  for (int round = 0; round < 2; ++round) {
    for (int k = 0; k < 300; ++k) {
      const float x = rng.Range(-30.0f, 30.0f), y = rng.Range(-4.0f, 4.0f) + (k % 50 == 0 ? 80.0f : 0.0f);
      ids.push_back(phase.CreateProxy(box(x, y, rng.Range(0.02f, 1.2f), rng.Range(0.02f, 0.5f)), nullptr));
      if (k % 4 != 3) tell(ids.size() - 1, k);
      if (k < 40 || k % 16 == 0) {
        ASSERT_NO_FATAL_FAILURE(check("made"));
      }
    }
    for (int k = 0; k < 900; ++k) {
      const size_t which = static_cast<size_t>(rng.Range(0, static_cast<int>(ids.size())));
      const char* change = "moved";
      // Box2D's own code now and then (our layers are made again after it).
      std::optional<engine::physics_detail::LibrarySynchronize> library;
      if (k % 23 == 0) library.emplace();
      if (k % 47 == 0) {
        phase.DestroyProxy(ids[which]);
        ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(which));
        change = "destroyed";
      } else if (k % 11 == 0) {
        tell(which, k);
        change = "told";
      } else {
        // Mostly small moves that stay in the fat box, some far out of it.
        const float speed = k % 9 == 0 || library ? 4.0f : 0.05f;
        const b2Vec2 d(speed * rng.Range(-1.0f, 1.0f), speed * rng.Range(-1.0f, 1.0f));
        b2AABB moved = phase.GetFatAABB(ids[which]);
        moved.lowerBound += b2Vec2(0.1f, 0.1f) + d;
        moved.upperBound += b2Vec2(-0.1f, -0.1f) + d;
        phase.MoveProxy(ids[which], moved, d);
      }
      library.reset();
      ASSERT_NO_FATAL_FAILURE(check(change));
    }
    while (!ids.empty()) {
      phase.DestroyProxy(ids.back());
      ids.pop_back();
      if (ids.size() % 25 == 0) {
        ASSERT_NO_FATAL_FAILURE(check("emptied"));
      }
    }
  }
}

}  // namespace
}  // namespace physics_test
