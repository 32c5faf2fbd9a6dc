// Our SynchronizeFixtures and Synchronize take Box2D's calls and move shapes in the broad phase
// exactly as Box2D's own do: the same boxes to the bit, the same tree, the same move buffer. Two
// identical worlds are stepped side by side, one moved by Box2D's own code, through a heap of
// many-box bodies turning and falling, with teleports, disabled bodies, bodies made static, put to
// sleep, thrown fast and stopped dead (the tree then shrinks their fattened boxes), and bullets.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "BoxHeap.h"
#include "PhysicsFixture.h"
#include "TreeVisit.h"
#include "engine/physics/internal/QueryGather.h"
#include "engine/physics/internal/SynchronizeFixtures.h"

namespace physics_test {
namespace {

using engine::physics_detail::FatBoxHolds;
using engine::physics_detail::LibrarySynchronize;
using engine::physics_detail::PolygonBoxes;
using engine::physics_detail::SynchronizeHandled;
using engine::physics_detail::SynchronizeTakenOver;
using engine::physics_detail::WatchSweepStarts;

std::string Bits(const float* f, int n) {
  std::string s;
  char buf[12];
  for (int i = 0; i < n; ++i) {
    uint32_t u;
    std::memcpy(&u, f + i, sizeof u);
    std::snprintf(buf, sizeof buf, "%08x ", u);
    s += buf;
  }
  return s;
}
std::string Bits(const b2AABB& b) {
  const float f[4] = {b.lowerBound.x, b.lowerBound.y, b.upperBound.x, b.upperBound.y};
  return Bits(f, 4);
}
std::string Bits(const b2Transform& x) {
  const float f[4] = {x.p.x, x.p.y, x.q.s, x.q.c};
  return Bits(f, 4);
}

b2AABB Box(float lx, float ly, float hx, float hy) {
  b2AABB b;
  b.lowerBound.Set(lx, ly);
  b.upperBound.Set(hx, hy);
  return b;
}

struct Random {
  uint32_t state = 12345;
  float Next(float lo, float hi) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1 << 24);
  }
};

// Shapes and poses where rounding bites: turns near the quarter turns, far from the origin, signed
// zeros, rods and specks, every vertex count.
TEST(SynchronizeFixtures, PolygonBoxesAreComputeAABBsToTheBit) {
  std::vector<b2PolygonShape> shapes(6);
  shapes[0].SetAsBox(0.5f, 0.2f);
  shapes[1].SetAsBox(0.05f, 0.03f, {0.4f, -0.1f}, 0.3f);
  shapes[2].SetAsBox(2.0f, 0.01f, {-1.3f, 0.7f}, -1.1f);
  shapes[3].SetAsBox(0.006f, 0.006f);
  const b2Vec2 triangle[3] = {{0, 0}, {0.7f, 0.1f}, {0.2f, 0.9f}};
  shapes[4].Set(triangle, 3);
  b2Vec2 octagon[8];
  for (int i = 0; i < 8; ++i) octagon[i].Set(0.3f * std::cos(0.785f * i) + 0.1f, 0.25f * std::sin(0.785f * i));
  shapes[5].Set(octagon, 8);
  std::vector<b2Transform> poses;
  const float angles[] = {0.0f, -0.0f, 1e-7f, 1.5707964f, 3.1415927f, -1.5707964f, 3.0f, -2.5f, 100.0f, 6.2831855f};
  const b2Vec2 places[] = {{0, 0}, {-0.0f, 0.0f}, {1e4f, -3e3f}, {-0.001f, 0.002f}, {123.456f, 7.89f}};
  for (float a : angles)
    for (b2Vec2 p : places) poses.emplace_back(p, b2Rot(a));
  Random random;
  for (int i = 0; i < 200; ++i)
    poses.emplace_back(b2Vec2(random.Next(-500, 500), random.Next(-50, 50)), b2Rot(random.Next(-40, 40)));
  for (size_t s = 0; s < shapes.size(); ++s) {
    for (size_t i = 0; i < poses.size(); ++i) {
      const b2Transform& xf1 = poses[i];
      const b2Transform& xf2 = poses[(i * 7 + 3) % poses.size()];
      b2AABB ours1, ours2, own1, own2;
      PolygonBoxes(shapes[s], xf1, xf2, ours1, ours2);
      shapes[s].ComputeAABB(&own1, xf1, 0);
      shapes[s].ComputeAABB(&own2, xf2, 0);
      ASSERT_EQ(Bits(ours1), Bits(own1)) << "shape " << s << " pose " << i;
      ASSERT_EQ(Bits(ours2), Bits(own2)) << "shape " << s << " pose " << i;
    }
  }
}

// The fat box test answers what Box2D's own MoveProxy of the tree does (false: the box is kept) on
// a walk of drifts, jumps and fast moves followed by stops, and float step by float step across
// each edge of the fat box and each edge of the rule that shrinks an over-grown one.
TEST(SynchronizeFixtures, FatBoxTestAnswersAsTheTreesMoveDoes) {
  int kept = 0, left = 0, shrunk = 0;
  auto tryMove = [&](b2DynamicTree& tree, int32 id, const b2AABB& aabb, b2Vec2 d) {
    const b2AABB fat = tree.GetFatAABB(id);
    const bool holds = FatBoxHolds(fat, aabb, d);
    LibrarySynchronize library;
    const bool moved = tree.MoveProxy(id, aabb, d);
    EXPECT_NE(holds, moved) << "fat " << Bits(fat) << "box " << Bits(aabb) << "by " << d.x << " " << d.y;
    (holds ? kept : fat.Contains(aabb) ? shrunk : left)++;
    return holds;
  };
  {
    b2DynamicTree tree;
    const int32 id = tree.CreateProxy(Box(0, 0, 1, 0.5f), nullptr);
    Random random;
    b2Vec2 at(0, 0);
    for (int k = 0; k < 3000; ++k) {
      const float speed = k % 100 < 8 ? 1.5f : k % 100 < 50 ? 0.02f : 0.0f;
      const b2Vec2 d(speed * random.Next(-1, 1), speed * random.Next(-1, 1));
      at += d;
      const float w = 1.0f + 0.05f * static_cast<float>(k % 3);
      tryMove(tree, id, Box(at.x, at.y, at.x + w, at.y + 0.5f), d);
    }
  }
  // A fresh tree per case: its fat box is the one CreateProxy makes round `start`.
  const b2AABB start = Box(0, 0, 1, 1);
  b2AABB fat;
  {
    b2DynamicTree tree;
    fat = tree.GetFatAABB(tree.CreateProxy(start, nullptr));
  }
  for (int edge = 0; edge < 8; ++edge) {
    for (float d : {0.0f, -0.01f, 0.013f}) {
      // Edges 0-3: the box's own edge at the fat box's; 4-7: where the fat box is just too big.
      const bool grow = edge >= 4;
      const int side = edge % 4;  // lower x, lower y, upper x, upper y
      float base[4] = {0.3f, 0.3f, 0.7f, 0.7f};
      const float* fatEdge = side == 0 ? &fat.lowerBound.x : side == 1 ? &fat.lowerBound.y : side == 2 ? &fat.upperBound.x : &fat.upperBound.y;
      const float inward = side < 2 ? 1.0f : -1.0f;
      float value = grow ? *fatEdge + inward * 0.5f : *fatEdge;
      const b2Vec2 by = side % 2 == 0 ? b2Vec2(d, 0) : b2Vec2(0, d);
      if (grow) value -= 4.0f * (side % 2 == 0 ? by.x : by.y) * (side < 2 ? (d < 0 ? 1.0f : 0.0f) : (d < 0 ? 0.0f : 1.0f));
      for (int k = 0; k < 12; ++k) value = std::nextafter(value, side < 2 ? -1e9f : 1e9f);
      bool seen[2] = {false, false};
      for (int k = 0; k < 24; ++k) {
        base[side] = value;
        b2DynamicTree tree;
        const int32 id = tree.CreateProxy(start, nullptr);
        ASSERT_EQ(Bits(tree.GetFatAABB(id)), Bits(fat));
        seen[tryMove(tree, id, Box(base[0], base[1], base[2], base[3]), by)] = true;
        value = std::nextafter(value, side < 2 ? 1e9f : -1e9f);
      }
      EXPECT_TRUE(seen[0] && seen[1]) << "edge " << edge << " by " << d << ": the scan does not cross it";
    }
  }
  // Boxes with no number in them are never kept.
  for (const b2AABB& bad : {Box(std::nanf(""), 0.3f, 0.7f, 0.7f), Box(0.3f, 0.3f, 0.7f, std::nanf(""))}) {
    b2DynamicTree tree;
    const int32 id = tree.CreateProxy(start, nullptr);
    tryMove(tree, id, bad, {0, 0});
  }
  EXPECT_GT(kept, 1000);
  EXPECT_GT(left, 100);
  EXPECT_GT(shrunk, 10);
}

/// The tree node by node from its root: index, parent, height, moved flag, box bits, and what
/// `leafName` names a leaf by.
std::vector<uint32_t> TreeOf(const b2BroadPhase& phase, uint32_t (*leafName)(void* userData) = nullptr) {
  std::vector<uint32_t> out;
  EachNode(phase, [&](int32 at, const b2TreeNode& node) {
    uint32_t box[4];
    std::memcpy(box, &node.aabb, sizeof box);
    out.insert(out.end(), {static_cast<uint32_t>(at), static_cast<uint32_t>(node.parent),
                           static_cast<uint32_t>(node.height), node.moved ? 1u : 0u, box[0], box[1], box[2], box[3]});
    if (leafName && node.child1 == b2_nullNode) out.push_back(leafName(node.userData));
  });
  return out;
}

// The tree's moves and re-insertions make the tree and the move buffer Box2D's own make, node for
// node: proxies made, moved a little and far, shrunk after a throw, and destroyed, in a crowd where
// the tree turns (balances) often, and in one that shrinks to a single leaf and to none. Leaves are
// told layers all along; in both trees every leaf holds the layers it was told (every bit before)
// and every parent exactly the union of its children's.
TEST(SynchronizeFixtures, TreeChangesAsBox2DsOwnDoes) {
  b2BroadPhase own, ours;
  engine::physics_detail::RelistLeaning(ours);
  std::vector<int32> ownIds, oursIds;
  std::unordered_map<int32, uint32_t> told;  // by proxy id, the same in both trees
  Random random;
  const auto before = SynchronizeHandled();
  auto both = [&](auto&& change) {
    if (::testing::Test::HasFailure()) return;  // the first difference is the one to see
    {
      LibrarySynchronize library;
      change(own, ownIds);
    }
    change(ours, oursIds);
    ASSERT_EQ(TreeOf(own), TreeOf(ours));
    const auto a = engine::physics_detail::MovesOf(own), b = engine::physics_detail::MovesOf(ours);
    ASSERT_EQ(std::vector<int32>(a.ids, a.ids + a.count), std::vector<int32>(b.ids, b.ids + b.count));
    if (!SynchronizeTakenOver()) return;
    auto leafLayers = [&](int32 id, const b2TreeNode&) {
      const auto at = told.find(id);
      return at == told.end() ? ~0u : at->second;
    };
    ASSERT_EQ(LayersAmiss(own, leafLayers), "");
    ASSERT_EQ(LayersAmiss(ours, leafLayers), "");
  };
  auto tell = [&](size_t which, uint32_t layers) {
    told[ownIds[which]] = layers;
    both([&](b2BroadPhase& phase, std::vector<int32>& ids) { engine::physics_detail::TellLayers(phase, ids[which], layers); });
  };
  for (int round = 0; round < 2; ++round) {
    for (int k = 0; k < 400; ++k) {
      const float x = random.Next(-30, 30), y = random.Next(-5, 5) + (k % 40 == 0 ? 100.0f : 0.0f);
      const float w = random.Next(0.02f, 1.5f), h = random.Next(0.02f, 0.5f);
      both([&](b2BroadPhase& phase, std::vector<int32>& ids) {
        ids.push_back(phase.CreateProxy(Box(x, y, x + w, y + h), nullptr));
      });
      // Most told one of a few layers as they come, some left with every bit.
      if (k % 5 != 4) tell(ownIds.size() - 1, 1u << (k % 3 + 4 * (k % 2)));
    }
    for (int k = 0; k < 2000; ++k) {
      const size_t which = static_cast<size_t>(random.Next(0, 1) * static_cast<float>(ownIds.size())) % ownIds.size();
      const float speed = k % 50 < 3 ? 6.0f : k % 7 == 0 ? 0.0f : 0.15f;
      const b2Vec2 d(speed * random.Next(-1, 1), speed * random.Next(-1, 1));
      if (k % 97 == 0) {
        told.erase(ownIds[which]);  // a leaf made in its place carries every layer
        both([&](b2BroadPhase& phase, std::vector<int32>& ids) {
          phase.DestroyProxy(ids[which]);
          ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(which));
        });
        continue;
      }
      // A layer changed: to another, to the same, to every bit, or to a leaf's lone own bit.
      if (k % 13 == 0) tell(which, k % 39 == 0 ? ~0u : k % 2 ? 1u << (k % 32) : 1u << 31);
      both([&](b2BroadPhase& phase, std::vector<int32>& ids) {
        b2AABB box = phase.GetFatAABB(ids[which]);
        box.lowerBound += b2Vec2(0.1f, 0.1f) + d;
        box.upperBound += b2Vec2(-0.1f, -0.1f) + d;
        phase.MoveProxy(ids[which], box, d);
      });
      // Box2D's pairing, which clears the moved flags and the buffer (the pairs are not needed).
      if (k % 500 == 0) both([](b2BroadPhase& phase, std::vector<int32>&) {
        struct NoPairs {
          void AddPair(void*, void*) {}
        } none;
        phase.UpdatePairs(&none);
      });
    }
    // Down to one leaf, then none.
    for (size_t n = ownIds.size(); n > 0; --n) {
      told.erase(ownIds.back());
      both([&](b2BroadPhase& phase, std::vector<int32>& ids) {
        phase.DestroyProxy(ids.back());
        ids.pop_back();
      });
    }
  }
  if (SynchronizeTakenOver()) {
    EXPECT_GT(SynchronizeHandled().leaves, before.leaves + 1000);
    EXPECT_GE(SynchronizeHandled().moves, before.moves + 2 * 1970);
  }
}

/// Logs the move buffer each time pairing meets a pair with a buffer it has not logged yet.
struct MoveLog : b2ContactFilter {
  b2World* world = nullptr;
  std::vector<std::string> buffers;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const auto moves = engine::physics_detail::MovesOf(world->GetContactManager().m_broadPhase);
    std::string s;
    for (int32 i = 0; i < moves.count; ++i) s += std::to_string(moves.ids[i]) + " ";
    if (buffers.empty() || buffers.back() != s) buffers.push_back(s);
    return b2ContactFilter::ShouldCollide(a, b);
  }
};

struct Pile {
  b2World world{b2Vec2(0, -9.81f)};
  BoxHeap heap{world};
  MoveLog log;
  std::vector<b2Body*> guns;
  b2Body* bullet = nullptr;
  bool teleportedAsleep = false;

  Pile() {
    log.world = &world;
    world.SetContactFilter(&log);
    heap.ChainGround();
    for (int g = 0; g < 16; ++g) {
      b2Body* gun = heap.Gun({-3.0f + 0.45f * static_cast<float>(g % 7), 1.0f + 0.5f * static_cast<float>(g)},
                             0.3f * static_cast<float>(g), 12, 10);
      if (g % 4 == 3) {
        b2CircleShape knob;
        knob.m_radius = 0.06f;
        knob.m_p.Set(0.2f, 0.1f);
        heap.Add(gun, knob);
      }
      gun->SetLinearVelocity({0.7f * static_cast<float>((g * 5) % 7 - 3), -2.0f});
      gun->SetAngularVelocity(static_cast<float>(g % 5) - 2.0f);
      guns.push_back(gun);
    }
    bullet = heap.Body(b2_dynamicBody, {-20, 2}, 0);
    bullet->SetBullet(true);
    b2PolygonShape slug;
    slug.SetAsBox(0.04f, 0.01f);
    heap.Add(bullet, slug);
  }

  /// What changes before step `s`: the same in both worlds.
  void Change(int s) {
    b2Body* gun = guns[static_cast<size_t>(s) % guns.size()];
    if (s % 30 == 10) {  // a shot across the heap
      bullet->SetTransform({-8, 0.6f + 0.05f * static_cast<float>(s % 7)}, 0.02f * static_cast<float>(s % 5));
      bullet->SetLinearVelocity({150, 0});
      bullet->SetAwake(true);
    }
    switch (s) {
      case 20: guns[2]->SetTransform({40, 30}, 2.0f); break;   // far off
      case 24: guns[2]->SetTransform({-1, 4}, -0.5f); break;   // and back into the heap
      case 30: guns[3]->SetEnabled(false); break;
      case 45: guns[3]->SetEnabled(true); break;
      case 35: guns[4]->SetType(b2_staticBody); break;
      case 50: guns[4]->SetType(b2_dynamicBody); break;
      case 56:  // a sleeper's teleport
        guns[5]->SetAwake(false);
        teleportedAsleep = !guns[5]->IsAwake();
        guns[5]->SetTransform(guns[5]->GetPosition() + b2Vec2(0.01f, 0.2f), 0.4f);
        break;
      case 60: guns[6]->SetLinearVelocity({90, 40}); break;  // thrown: its boxes fatten far ahead
      case 61: guns[6]->SetLinearVelocity({0, 0}); guns[6]->SetAngularVelocity(0); break;  // and stopped
      case 62: guns[7]->SetAngularVelocity(60); break;
      case 64: guns[7]->SetAngularVelocity(0); break;
      default:
        if (s > 20 && s % 9 == 0) gun->ApplyLinearImpulseToCenter({0.0f, 3.0f}, true);
    }
  }

  static std::string Name(b2Fixture* f) { return std::to_string(f->GetUserData().pointer); }

  /// The broad-phase tree node by node from its root, every fixture's proxies, the move buffer,
  /// the contacts in order and where the bodies are.
  std::string State() {
    std::string s;
    const b2BroadPhase& phase = world.GetContactManager().m_broadPhase;
    const auto fixture = [](void* proxy) {
      return static_cast<uint32_t>(static_cast<b2FixtureProxy*>(proxy)->fixture->GetUserData().pointer);
    };
    for (uint32_t v : TreeOf(phase, fixture)) s += std::to_string(v) + " ";
    s += "\n";
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        s += Name(f) + ":";
        if (b->IsEnabled())
          for (int32 c = 0; c < f->GetShape()->GetChildCount(); ++c) s += " " + Bits(f->GetAABB(c));
        s += "\n";
      }
      const float pose[3] = {b->GetPosition().x, b->GetPosition().y, b->GetAngle()};
      s += Bits(pose, 3) + (b->IsAwake() ? "awake\n" : "asleep\n");
    }
    const auto moves = engine::physics_detail::MovesOf(phase);
    s += "moves";
    for (int32 i = 0; i < moves.count; ++i) s += " " + std::to_string(moves.ids[i]);
    s += "\ncontacts";
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
      s += " " + Name(c->GetFixtureA()) + "/" + Name(c->GetFixtureB()) + (c->IsTouching() ? "t" : "");
    return s;
  }
};

TEST(SynchronizeFixtures, MovesShapesAsBox2DsOwnDoes) {
  Pile own, ours;
  // Ours keeps the tree's leaning nodes (which its walks must turn as Box2D's do) for this tree.
  engine::physics_detail::RelistLeaning(ours.world.GetContactManager().m_broadPhase);
  std::vector<b2Transform> ownFrom, oursFrom;
  const auto before = SynchronizeHandled();
  for (int s = 0; s < 160; ++s) {
    {
      LibrarySynchronize library;
      WatchSweepStarts watch(ownFrom);
      own.Change(s);
      own.world.Step(1.0f / 60.0f, 8, 3);
    }
    {
      WatchSweepStarts watch(oursFrom);
      ours.Change(s);
      ours.world.Step(1.0f / 60.0f, 8, 3);
    }
    ASSERT_EQ(own.State(), ours.State()) << "step " << s;
    ASSERT_EQ(own.log.buffers, ours.log.buffers) << "step " << s;
    ASSERT_EQ(ownFrom.size(), oursFrom.size()) << "step " << s;
    for (size_t i = 0; i < ownFrom.size(); ++i) ASSERT_EQ(Bits(ownFrom[i]), Bits(oursFrom[i])) << "step " << s;
    ownFrom.clear();
    oursFrom.clear();
    // Between steps too: a teleport fills the move buffer.
    {
      LibrarySynchronize library;
      own.guns[8]->SetTransform(own.guns[8]->GetPosition(), own.guns[8]->GetAngle() + 0.001f);
    }
    ours.guns[8]->SetTransform(ours.guns[8]->GetPosition(), ours.guns[8]->GetAngle() + 0.001f);
    ASSERT_EQ(own.State(), ours.State()) << "after teleport " << s;
  }
  EXPECT_TRUE(ours.teleportedAsleep);
  // The heap is a real one: many pairings with moves, many contacts.
  EXPECT_GT(ours.log.buffers.size(), 150u);
  EXPECT_GT(ours.world.GetContactCount(), 200);
  if (SynchronizeTakenOver()) {
    EXPECT_GE(SynchronizeHandled().bodies, before.bodies + 160 * 8);
    EXPECT_GT(SynchronizeHandled().leaves, before.leaves + 200);  // re-insertions
    EXPECT_GE(SynchronizeHandled().fixtures, before.fixtures + 160 * 22);  // the teleports' fixtures
  }
}

// A heap built on one thread and moved on another (a world made while loading): the walks on the
// second know the tree's leaning nodes though they did not make them.
TEST(SynchronizeFixtures, AHeapBuiltOnAnotherThreadMovesAsBox2DsOwnDoes) {
  for (int round = 0; round < 4; ++round) {
    Pile own, ours;
    for (int s = 0; s < 12 * round; ++s) {  // the tree grows its leaning nodes here
      {
        LibrarySynchronize library;
        own.Change(s);
        own.world.Step(1.0f / 60.0f, 8, 3);
      }
      ours.Change(s);
      ours.world.Step(1.0f / 60.0f, 8, 3);
    }
    std::thread([&] {
      for (int s = 12 * round; s < 12 * round + 60; ++s) {
        {
          LibrarySynchronize library;
          own.Change(s);
          own.world.Step(1.0f / 60.0f, 8, 3);
        }
        ours.Change(s);
        ours.world.Step(1.0f / 60.0f, 8, 3);
        ASSERT_EQ(own.State(), ours.State()) << "round " << round << " step " << s;
      }
    }).join();
  }
}

TEST(SynchronizeFixtures, OursTakesBox2DsCalls) {
  if (!SynchronizeTakenOver()) GTEST_SKIP() << "Box2D is not a shared library here: its own code runs";
  Pile pile;
  const auto before = SynchronizeHandled();
  pile.world.Step(1.0f / 60.0f, 8, 3);
  EXPECT_GE(SynchronizeHandled().bodies, before.bodies + 16);
  EXPECT_EQ(SynchronizeHandled().fixtures, before.fixtures);
  pile.guns[0]->SetTransform({1, 2}, 0.5f);
  EXPECT_EQ(SynchronizeHandled().fixtures, before.fixtures + 22);
}

TEST_F(PhysicsFixture, EngineWorldsMoveShapesThroughOurs) {
  if (!SynchronizeTakenOver()) GTEST_SKIP() << "Box2D is not a shared library here: its own code runs";
  StaticBox({0, 0}, {10, 1});
  for (int i = 0; i < 4; ++i) DynamicBox({-3.0f + 2.0f * i, 2.0f}, {0.8f, 0.8f});
  const auto before = SynchronizeHandled();
  Frames(5);
  EXPECT_GE(SynchronizeHandled().bodies, before.bodies + 4);
}

}  // namespace
}  // namespace physics_test
