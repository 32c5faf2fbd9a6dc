// The current physics world: always the current engine's, through nested engines and engines made
// again after others are gone (a kept answer of a gone world would be read after its end).
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace physics_test {
namespace {

using namespace engine;

TEST(PhysicsWorldCurrent, IsTheCurrentEnginesWorldThroughNestedAndRemadeEngines) {
  auto outer = std::make_unique<Engine>(EngineConfig{0.02f, 1});
  PhysicsWorld* outerWorld = &PhysicsWorld::Current();
  EXPECT_EQ(outerWorld, &outer->GetModule<PhysicsWorld>());
  EXPECT_EQ(&PhysicsWorld::Current(), outerWorld);
  {
    Engine inner(EngineConfig{0.02f, 1});
    PhysicsWorld* innerWorld = &PhysicsWorld::Current();
    EXPECT_EQ(innerWorld, &inner.GetModule<PhysicsWorld>());
    EXPECT_NE(innerWorld, outerWorld);
    EXPECT_EQ(&PhysicsWorld::Current(), innerWorld);
  }
  EXPECT_EQ(&PhysicsWorld::Current(), outerWorld);
  outer.reset();
  // New engines, likely where the old ones were: each answers its own world.
  for (int i = 0; i < 3; ++i) {
    auto again = std::make_unique<Engine>(EngineConfig{0.02f, 1});
    EXPECT_EQ(&PhysicsWorld::Current(), &again->GetModule<PhysicsWorld>()) << i;
    PhysicsWorld::Current().SetGravity({0, -1.0f - static_cast<float>(i)});
    EXPECT_EQ(again->GetModule<PhysicsWorld>().Gravity().y, -1.0f - static_cast<float>(i)) << i;
  }
}

}  // namespace
}  // namespace physics_test
