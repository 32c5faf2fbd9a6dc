// A world stepped while Box2DOwnCode lives runs none of the Box2D functions we define again.
#include <gtest/gtest.h>
#include <box2d/box2d.h>

#include <cstdint>

#include "engine/physics/Box2DOwnCode.h"
#include "engine/physics/internal/ContactUpdate.h"
#include "engine/physics/internal/SolveIslands.h"
#include "engine/physics/internal/SolveTOI.h"
#include "engine/physics/internal/SynchronizeFixtures.h"
#include "BoxHeap.h"

namespace {

using namespace engine::physics_detail;

// What our own code did: each count grows only past the switch back to the library.
uint64_t OursDone() {
  const ContactUpdateCounts c = ContactUpdateHandled();
  const SynchronizeCounts s = SynchronizeHandled();
  return c.collides + c.polygonsApart + c.polygonsClipped + SolveIslandsHandled().calls + SolveTOIHandled().calls + s.bodies + s.leaves;
}

// A heap of boxes and a gun dropped on a chain ground, and a bullet fired at a wall.
uint64_t StepAHeap() {
  b2World world({0, -10});
  physics_test::BoxHeap heap{world};
  heap.ChainGround();
  for (int i = 0; i < 6; ++i) {
    b2PolygonShape box;
    box.SetAsBox(0.3f, 0.2f);
    heap.Add(heap.Body(b2_dynamicBody, {-2.0f + 0.7f * static_cast<float>(i), 1.0f + 0.5f * static_cast<float>(i % 3)}, 0.2f * static_cast<float>(i)), box);
  }
  heap.Gun({0, 3}, 0.3f, 6, 3);
  b2PolygonShape wall;
  wall.SetAsBox(0.05f, 2, {5, 2}, 0);
  heap.Add(heap.Body(b2_staticBody, {0, 0}, 0), wall);
  b2Body* bullet = heap.Body(b2_dynamicBody, {-4, 2}, 0);
  b2PolygonShape round;
  round.SetAsBox(0.02f, 0.02f);
  heap.Add(bullet, round);
  bullet->SetBullet(true);
  bullet->SetLinearVelocity({400, 0});
  const uint64_t before = OursDone();
  for (int i = 0; i < 60; ++i) world.Step(1.0f / 50, 8, 3);
  return OursDone() - before;
}

TEST(Box2DOwnCode, AWorldSteppedWhileItLivesRunsOnlyTheLibrarysCode) {
  if (!ContactUpdateTakenOver() || !SolveIslandsTakenOver() || !SolveTOITakenOver() || !SynchronizeTakenOver())
    GTEST_SKIP() << "Box2D is not a shared library here: its own code runs";
  EXPECT_GT(StepAHeap(), 0u);
  {
    const engine::Box2DOwnCode own;
    {
      const engine::Box2DOwnCode nested;
      EXPECT_EQ(StepAHeap(), 0u);
    }
    EXPECT_EQ(StepAHeap(), 0u);  // the outer one still holds
  }
  EXPECT_GT(StepAHeap(), 0u);
}

}  // namespace
