// The step allocates nothing once a scene has settled: buffers are kept.
#include <atomic>
#include <cstdlib>
#include <new>

#include "PhysicsFixture.h"
#include "engine/physics/HingeJoint.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// Replaces the global operator new for the whole test program, and the default array form forwards
// here too, so the count takes in allocations from any code that runs while the flag is set.
void* operator new(std::size_t n) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be thrown as a failure, so a zero size asks for one
  // byte.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace physics_test {
namespace {

using Allocation = PhysicsFixture;

TEST_F(Allocation, SettledStepsQueriesAndContactsAllocateNothing) {
  StaticBox({0, -0.5f}, {40, 1});
  BoxCollider* zone = StaticBox({0, 1}, {6, 2});
  zone->SetTrigger(true);
  // Reserved up front so that the log's own growth is not counted against the step.
  zone->Owner().AddComponent<ContactLog>()->entries.reserve(100000);
  for (int i = 0; i < 10; ++i) {
    BoxCollider* a = DynamicBox({-4.0f + i, 0.5f}, {0.8f, 0.8f});
    BoxCollider* b = DynamicBox({-4.0f + i, 1.4f}, {0.8f, 0.8f});
    a->AttachedRigidBody()->SetSleepingAllowed(false);
    b->AttachedRigidBody()->SetInterpolation(Interpolation::Interpolate);
    auto* h = b->Owner().AddComponent<HingeJoint>();
    h->SetConnectedBody(a->AttachedRigidBody());
    // The upper box's centre is at 1.4, so the anchor starts at 0.95, midway between the lower
    // box's top (0.9) and the upper one's bottom (1.0).
    h->SetAnchor({0, -0.45f});
    h->SetUseLimits(true);
  }
  std::array<RaycastHit, 16> hits;
  std::array<Collider*, 16> found;
  auto step = [&] {
    // The module hooks directly: the scene's own callback loops are not ours to judge.
    world.PhysicsStep(0.02f);
    world.AfterPhysicsStep();
    world.BeforeUpdate();
    Physics::Raycast({-10, 0.5f}, {1, 0}, 20, QueryFilter::Solid(), hits);
    Physics::CircleCast({-10, 0.5f}, 0.2f, {1, 0}, 20, {}, hits);
    Physics::OverlapBox({0, 1}, {4, 2}, 10, {}, found);
  };
  // Four simulated seconds uncounted, for buffers to reach their lasting size.
  for (int i = 0; i < 200; ++i) step();
  g_allocations = 0;
  g_counting = true;
  for (int i = 0; i < 100; ++i) step();
  // Cleared before the check, so the test framework's own allocations stay out.
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
}

}  // namespace
}  // namespace physics_test
