// Hand-advanced step tasks: values in order, nested tasks relayed a step per
// advance, early disposal freeing the nested task, and a thrown error ending it.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/StepTask.h"

namespace {

// The shared pointer is never read: its copy lives in the coroutine frame, so the use count tells
// whether that frame still exists.
engine::StepTask<int> Count(int n, std::shared_ptr<int> alive) {
  for (int i = 0; i < n; ++i) co_yield i;
}

engine::StepTask<int> Outer(std::shared_ptr<int> alive) {
  co_yield -1;
  // inner must be advanced before its first Value; it yields 0, 1, 2, passed on as 0, 10, 20.
  for (auto inner = Count(3, alive); inner.Advance();) co_yield inner.Value() * 10;
  co_yield -2;
}

engine::StepTask<int> Throws() {
  co_yield 1;
  throw std::runtime_error("bad step");
}

TEST(StepTaskTest, NestedTasksRelayOneStepPerAdvance) {
  auto alive = std::make_shared<int>(0);
  auto task = Outer(alive);
  std::vector<int> seen;
  while (task.Advance()) seen.push_back(task.Value());
  EXPECT_EQ(seen, (std::vector<int>{-1, 0, 10, 20, -2}));
  EXPECT_TRUE(task.Done());
  EXPECT_FALSE(task.Advance());
}

TEST(StepTaskTest, DisposingEarlyFreesTheNestedTaskAndAnErrorEndsTheTask) {
  auto alive = std::make_shared<int>(0);
  {
    auto task = Outer(alive);
    task.Advance();
    task.Advance();  // now inside the nested task
    // One reference each for the test, Outer's frame and Count's frame.
    EXPECT_EQ(alive.use_count(), 3);
  }
  EXPECT_EQ(alive.use_count(), 1);
  auto bad = Throws();
  EXPECT_TRUE(bad.Advance());
  // The exception does not leave Advance; it ends the task and shows in Failed.
  EXPECT_FALSE(bad.Advance());
  EXPECT_TRUE(bad.Failed());
}

TEST(StepTaskTest, SimplifyKeepsCornersAndEndsAndDropsNearPoints) {
  const std::vector<engine::Vec2> line{{0, 0}, {1, 0.2f}, {2, 0}, {2, 2}, {1, 2.1f}, {0, 2}};
  // With a tolerance of 0.5, (1, 0.2) lies 0.2 off the bottom edge and (1, 2.1) lies 0.1 off the
  // top, so both go.
  const auto kept = engine::SimplifyPolyline(line, 0.5f);
  EXPECT_EQ(kept, (std::vector<engine::Vec2>{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
  EXPECT_FLOAT_EQ(engine::PolygonArea(kept), 4);
  EXPECT_TRUE(engine::IsSimplePolygon(kept));
  EXPECT_TRUE(engine::IsSimplePolygon({{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}}));  // concave
  // The edges (0,0)-(2,2) and (2,0)-(0,2) cross at (1,1).
  EXPECT_FALSE(engine::IsSimplePolygon({{0, 0}, {2, 2}, {2, 0}, {0, 2}}));         // a bow tie
  EXPECT_FALSE(engine::IsSimplePolygon({{0, 0}, {1, 0}, {2, 0}}));                 // no area
}

}  // namespace
