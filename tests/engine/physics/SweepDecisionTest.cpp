// The sweep decision finds what lies ahead of fast bodies, and what moves near them, in its own
// list of the moving bodies, by layer and by cell: it must decide as a walk of the broad-phase
// tree and a look at every moving body do.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/PhysicsDetail.h"
#include "engine/physics/internal/QueryGather.h"

namespace physics_test {
namespace {

using namespace engine;

constexpr int kLayers[] = {20, 21, 22, 23};
// Pairs of layers that pass through each other, as a war's sides and remains do.
constexpr int kApart[][2] = {{20, 20}, {21, 22}, {23, 20}, {23, 23}};

struct Stream {
  uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
  float Between(float lo, float hi) { return lo + (hi - lo) * Next(); }
  int Layer() { return kLayers[static_cast<int>(Next() * 4) & 3]; }
};

struct Record {
  std::vector<uint8_t> swept;  // per step, per body
  std::vector<float> placed;   // every body's position at the end
};

BoxCollider* Piece(RigidBody* body, Vec2 at, Vec2 size, int layer) {
  SceneObject* o = SceneObject::Create("piece");
  o->SetLayer(layer);
  o->SetParent(&body->Owner());
  o->SetLocalPosition(at);
  auto* c = o->AddComponent<BoxCollider>();
  c->SetSize(size);
  return c;
}

RigidBody* Body(Vec2 at, float angle, bool continuous) {
  SceneObject* o = SceneObject::Create("body");
  o->SetPosition(at);
  o->SetRotation(angle);
  auto* b = o->AddComponent<RigidBody>();
  b->SetContinuous(continuous);
  return b;
}

// A heap of small pieces on four layers, long planks whose boxes reach cells beyond their lower
// corners, bodies with shapes on two layers and with triggers, a hinged pair, and fast bodies of
// one shape and of many flung through it all; stepped a second and a half.
Record StepAJumble(bool askTheTree) {
  const bool was = physics_detail::SweepsAskTheTree();
  physics_detail::SweepsAskTheTree() = askTheTree;
  Record run;
  {
    Engine engine{EngineConfig{0.02f, 1}};
    Physics::SetGravity({0, -9.81f});
    for (const auto& pair : kApart) Physics::IgnoreLayerCollision(pair[0], pair[1], true);
    Stream s{12345};
    SceneObject* ground = SceneObject::Create("ground");
    ground->SetPosition(Vec2{0, -1});
    ground->AddComponent<BoxCollider>()->SetSize({60, 1});
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < 140; ++i) {
      const Vec2 at(-8.0f + 0.45f * static_cast<float>(i % 35) + s.Between(0, 0.03f), -0.35f + 0.34f * static_cast<float>(i / 35));
      RigidBody* b = Body(at, s.Between(-10, 10), s.Next() < 0.8f);
      Piece(b, {0, 0}, {s.Between(0.1f, 0.3f), s.Between(0.1f, 0.2f)}, s.Layer());
      if (i % 9 == 0) Piece(b, {0.1f, 0}, {0.1f, 0.1f}, s.Layer());  // of two layers
      if (i % 11 == 0) Piece(b, {0, 0.1f}, {0.3f, 0.3f}, s.Layer())->SetTrigger(true);
      bodies.push_back(b);
    }
    for (int i = 0; i < 6; ++i) {
      RigidBody* plank = Body({-6.0f + 2.5f * static_cast<float>(i), 5.0f + 0.5f * static_cast<float>(i)}, 8.0f * static_cast<float>(i), true);
      const int layer = s.Layer();
      for (int k = 0; k < 8; ++k) Piece(plank, {-3.0f + 0.8f * static_cast<float>(k), 0}, {0.75f, 0.1f}, i == 2 && k == 7 ? kLayers[0] : layer);
      bodies.push_back(plank);
    }
    RigidBody* upper = Body({3, 6}, 0, true);
    Piece(upper, {0, 0}, {0.1f, 0.8f}, kLayers[1]);
    RigidBody* lower = Body({3, 5.2f}, 0, true);
    Piece(lower, {0, 0}, {0.1f, 0.8f}, kLayers[1]);
    auto* hinge = upper->Owner().AddComponent<HingeJoint>();
    hinge->SetConnectedBody(lower);
    hinge->SetAnchor({0, -0.4f});
    bodies.push_back(upper);
    bodies.push_back(lower);
    std::vector<RigidBody*> fast;
    for (int i = 0; i < 14; ++i) {
      RigidBody* b = Body({s.Between(-12, 12), s.Between(1, 7)}, s.Between(0, 90), true);
      const int shapes = i % 4 == 0 ? 10 : 1;  // a gun of many shapes, or a limb
      const int layer = s.Layer();
      for (int k = 0; k < shapes; ++k) Piece(b, {0.12f * static_cast<float>(k), 0.02f * static_cast<float>(k % 3)}, {0.1f, 0.06f}, layer);
      fast.push_back(b);
      bodies.push_back(b);
    }
    engine.RunFrame(0.02);
    for (RigidBody* b : fast) b->SetVelocity({s.Between(-40, 40), s.Between(-25, 25)});
    upper->SetVelocity({30, 0});
    upper->SetAngularVelocity(2000);
    for (int step = 0; step < 75; ++step) {
      if (step % 15 == 14)  // fling them again, through what has moved since
        for (RigidBody* b : fast) b->SetVelocity({s.Between(-40, 40), s.Between(-25, 25)});
      engine.RunFrame(0.02);
      for (RigidBody* b : bodies) run.swept.push_back(b->Swept());
    }
    for (RigidBody* b : bodies) {
      run.placed.push_back(b->Position().x);
      run.placed.push_back(b->Position().y);
    }
  }
  physics_detail::SweepsAskTheTree() = was;
  return run;
}

TEST(SweepDecision, ListsWhatLiesAheadOfFastBodiesAsTheTreeAndEveryBodyWould) {
  const Record tree = StepAJumble(true);
  const Record listed = StepAJumble(false);
  ASSERT_EQ(tree.swept.size(), listed.swept.size());
  size_t differ = 0, swept = 0;
  for (size_t i = 0; i < tree.swept.size(); ++i) {
    differ += tree.swept[i] != listed.swept[i];
    swept += tree.swept[i];
  }
  EXPECT_EQ(differ, 0u);
  EXPECT_EQ(tree.placed, listed.placed);
  // The jumble decides both ways: bodies sweep and bodies do not, step after step.
  EXPECT_GT(swept, 200u);
  EXPECT_LT(swept, tree.swept.size() * 3 / 4);
}

TEST(SweepDecision, FollowsTheMovingBodiesAsTheyAreMadeAndDestroyed) {
  // A fast box shot at a box ahead sweeps while that box moves, and not once it is gone: taken out
  // of the world with its body, given it back, destroyed, made again. The decision's list of the
  // bodies must follow each change, and the fast box's first step after it tells.
  Engine engine{EngineConfig{0.02f, 1}};
  Physics::SetGravity({0, 0});
  RigidBody* fast = Body({0, 0}, 0, true);
  Piece(fast, {0, 0}, {0.2f, 0.2f}, kLayers[0]);
  auto target = [] {
    RigidBody* b = Body({1.5f, 0}, 0, false);
    Piece(b, {0, 0}, {0.5f, 0.5f}, kLayers[1]);
    return b;
  };
  RigidBody* ahead = target();
  engine.RunFrame(0.02);
  struct Change {
    const char* what;
    bool swept;
  };
  const Change changes[] = {{"there", true}, {"its body taken out", false}, {"given back", true},
                            {"destroyed", false}, {"made again", true}};
  for (const Change& c : changes) {
    const std::string what = c.what;
    if (what == "its body taken out") ahead->SetEnabled(false);
    if (what == "given back") ahead->SetEnabled(true);
    if (what == "destroyed") Destroy(&ahead->Owner());
    if (what == "made again") ahead = target();
    engine.RunFrame(0.02);  // an object destroyed goes at the frame's end
    fast->Owner().SetPosition(Vec2{0, 0});
    fast->SetVelocity({30, 0});
    if (what != "destroyed") {
      ahead->Owner().SetPosition(Vec2{1.5f, 0});
      ahead->SetVelocity({0, 0});
    }
    engine.RunFrame(0.02);
    EXPECT_EQ(fast->Swept(), c.swept) << c.what;
  }
}

TEST(SweepDecision, TakesEachMovingShapesLayerAsItIsNow) {
  // A fast box shot at a box ahead on a layer its own passes through does not sweep; once either
  // is switched to a layer the other's meets it does, and not once switched back: the decision
  // reads each shape's layer as the step's sync left it, whatever it was before.
  Engine engine{EngineConfig{0.02f, 1}};
  Physics::SetGravity({0, 0});
  Physics::IgnoreLayerCollision(21, 22, true);
  Physics::IgnoreLayerCollision(21, 20, false);
  RigidBody* fast = Body({0, 0}, 0, true);
  SceneObject* fastPiece = &Piece(fast, {0, 0}, {0.2f, 0.2f}, 21)->Owner();
  RigidBody* ahead = Body({1.5f, 0}, 0, false);
  SceneObject* aheadPiece = &Piece(ahead, {0, 0}, {0.5f, 0.5f}, 22)->Owner();
  engine.RunFrame(0.02);
  const struct {
    int fast, ahead;
    bool swept;
  } cases[] = {{21, 22, false}, {21, 20, true}, {21, 22, false}, {21, 20, true}, {21, 20, true},
               {21, 22, false}, {22, 21, false}, {20, 21, true}, {22, 21, false}, {20, 22, true},
               {21, 22, false}, {20, 22, true}};
  for (const auto& c : cases) {
    fastPiece->SetLayer(c.fast);
    aheadPiece->SetLayer(c.ahead);
    fast->Owner().SetPosition(Vec2{0, 0});
    fast->SetVelocity({30, 0});
    ahead->Owner().SetPosition(Vec2{1.5f, 0});
    ahead->SetVelocity({0, 0});
    engine.RunFrame(0.02);
    EXPECT_EQ(fast->Swept(), c.swept) << "fast on layer " << c.fast << ", ahead on " << c.ahead;
  }
  Physics::IgnoreLayerCollision(21, 22, false);
}

TEST(SweepDecision, FollowsTheShapesOfAMovingBodyAsTheyAreMadeAndTaken) {
  // A fast box shot at a box ahead whose first shape is on a layer it passes through sweeps only
  // while the box ahead has another shape it meets: one added, made a trigger and solid again, its
  // body taken out of the simulation and given back, the shape disabled and enabled, destroyed,
  // and one more added. The decision's list of each body's shapes must follow every change.
  Engine engine{EngineConfig{0.02f, 1}};
  Physics::SetGravity({0, 0});
  Physics::IgnoreLayerCollision(21, 22, true);
  Physics::IgnoreLayerCollision(21, 20, false);
  RigidBody* fast = Body({0, 0}, 0, true);
  Piece(fast, {0, 0}, {0.2f, 0.2f}, 21);
  RigidBody* ahead = Body({1.5f, 0}, 0, false);
  Piece(ahead, {0, 0}, {0.5f, 0.5f}, 22);
  engine.RunFrame(0.02);
  BoxCollider* met = nullptr;
  const struct {
    const char* what;
    bool swept;
  } changes[] = {{"passed through", false}, {"a shape met added", true}, {"made a trigger", false},
                 {"made solid", true},      {"body taken out", false},   {"body given back", true},
                 {"shape disabled", false}, {"shape enabled", true},     {"shape destroyed", false},
                 {"another added", true}};
  for (const auto& c : changes) {
    const std::string what = c.what;
    if (what == "a shape met added" || what == "another added") met = Piece(ahead, {0, 0.1f}, {0.3f, 0.3f}, 20);
    if (what == "made a trigger") met->SetTrigger(true);
    if (what == "made solid") met->SetTrigger(false);
    if (what == "body taken out") ahead->SetSimulated(false);
    if (what == "body given back") ahead->SetSimulated(true);
    if (what == "shape disabled") met->SetEnabled(false);
    if (what == "shape enabled") met->SetEnabled(true);
    if (what == "shape destroyed") Destroy(&met->Owner());
    engine.RunFrame(0.02);  // an object destroyed goes at the frame's end
    fast->Owner().SetPosition(Vec2{0, 0});
    fast->SetVelocity({30, 0});
    ahead->Owner().SetPosition(Vec2{1.5f, 0});
    ahead->SetVelocity({0, 0});
    ahead->SetAngularVelocity(0);
    engine.RunFrame(0.02);
    EXPECT_EQ(fast->Swept(), c.swept) << c.what;
  }
  Physics::IgnoreLayerCollision(21, 22, false);
}

TEST(SweepDecision, CountsWhatItsContactsReachAndFlingsWhatLiesInItsWay) {
  // A box shot along x travels 1 a step: its way (what it can strike) reaches that far to every
  // side, and Box2D gives it contacts four steps ahead, narrowly to the sides. A piece beside it
  // in its way alone sweeps for it, and one past its way does not; pieces ahead in the contacts'
  // reach alone are counted, and past 128 of them the fast box is crowded and does not sweep.
  struct Case {
    const char* what;
    Vec2 first;  // the first piece; more follow along x
    int pieces;
    bool fastSwept, firstSwept;
  } cases[] = {{"beside, in the way", {0, 0.8f}, 1, true, true},
               {"beside, past the way", {0, 1.6f}, 1, true, false},
               {"ahead, in the contacts' reach, a few", {3.2f, 0}, 100, true, false},
               {"ahead, in the contacts' reach, crowding", {3.2f, 0}, 140, false, false}};
  for (const Case& c : cases) {
    Engine engine{EngineConfig{0.02f, 1}};
    Physics::SetGravity({0, 0});
    Physics::IgnoreLayerCollision(20, 20, true);  // the pieces ahead pass through each other
    RigidBody* fast = Body({0, 0}, 0, true);
    Piece(fast, {0, 0}, {0.2f, 0.2f}, 21);
    std::vector<RigidBody*> pieces;
    for (int i = 0; i < c.pieces; ++i) {
      const Vec2 at(c.first.x + 0.0115f * static_cast<float>(i), c.first.y + 0.001f * static_cast<float>(i % 3));
      RigidBody* b = Body(at, 0, c.pieces == 1);
      Piece(b, {0, 0}, {0.1f, 0.1f}, c.pieces == 1 ? 21 : 20);
      pieces.push_back(b);
    }
    engine.RunFrame(0.02);
    fast->SetVelocity({50, 0});
    engine.RunFrame(0.02);
    EXPECT_EQ(fast->Swept(), c.fastSwept) << c.what;
    EXPECT_EQ(pieces[0]->Swept(), c.firstSwept) << c.what;
  }
}

TEST(SweepDecision, ACrowdIsCountedOfTheShapesItsLayersMeetAlone) {
  // A still body of four shapes amid pieces of a layer it meets and of one it passes through, all
  // overlapping: crowded past 128 shape pairs of the first layer, however many of the second lie
  // there, walking the tree's layers or every layer.
  struct Case {
    int met, passed;
    bool crowded;
  } cases[] = {{32, 0, false}, {33, 0, true}, {20, 80, false}, {32, 40, false}, {33, 40, true}, {40, 0, true}};
  for (const Case& c : cases) {
    for (const bool every : {false, true}) {
      Engine engine{EngineConfig{0.02f, 1}};
      Physics::IgnoreLayerCollision(20, 22, true);
      RigidBody* gun = Body({0, 0}, 0, false);
      gun->SetType(BodyType::Kinematic);
      for (int k = 0; k < 4; ++k) Piece(gun, {0.05f * static_cast<float>(k), 0}, {0.3f, 0.2f}, 20);
      for (int i = 0; i < c.met + c.passed; ++i) {
        SceneObject* o = SceneObject::Create("piece");
        o->SetLayer(i < c.met ? 21 : 22);
        o->SetPosition(Vec2{0.01f * static_cast<float>(i % 7), 0.01f * static_cast<float>(i % 5)});
        o->AddComponent<BoxCollider>()->SetSize({0.4f, 0.3f});
      }
      engine.RunFrame(0.02);
      physics_detail::WalkEveryLayer() = every;
      EXPECT_EQ(PhysicsWorld::Impl::CrowdedLeftOut(PhysicsWorld::Current(), *gun), c.crowded)
          << c.met << " met, " << c.passed << " passed" << (every ? ", every layer" : "");
      physics_detail::WalkEveryLayer() = false;
    }
  }
}

}  // namespace
}  // namespace physics_test
