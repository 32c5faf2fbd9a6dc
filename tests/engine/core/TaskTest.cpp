/*
 * Runs coroutine tasks on an engine that is stepped by hand and checks in which frame each part of
 * a task runs. The tasks append frame numbers to the marks of their Host component, and Guard
 * counts the coroutine frames that are still alive. Each test makes its Engine before its objects,
 * then starts tasks, and RunFrame moves time on by the seconds given.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"

using namespace engine;

namespace {

struct Host : Component {
  std::vector<int64_t> marks;  // frame numbers at which the task ran
};

Task CountFrames(Host* h, int n) {
  for (int i = 0; i < n; ++i) {
    h->marks.push_back(Time::frameCount());
    co_await NextFrame();
  }
  h->marks.push_back(-1);
}

Task Child(Host* h) {
  // The hundreds tell which statement ran and the rest is the frame: 201 is Child's second mark,
  // made in frame 1.
  h->marks.push_back(100 + Time::frameCount());
  co_await NextFrame();
  h->marks.push_back(200 + Time::frameCount());
}

Task Parent(Host* h) {
  co_await Child(h);
  h->marks.push_back(300 + Time::frameCount());
  co_await WaitSeconds(0.5);
  h->marks.push_back(400 + Time::frameCount());
}

// A local of this type sits in the coroutine frame, so its destructor runs when the frame is
// destroyed, even while suspended.
struct Guard {
  int* alive;
  explicit Guard(int* a) : alive(a) { ++*alive; }
  ~Guard() { --*alive; }
};

Task Forever(Host* h, int* alive) {
  Guard g(alive);
  for (;;) {
    h->marks.push_back(Time::frameCount());
    co_await NextFrame();
  }
}

TEST(TaskTest, RunsAtOnceThenOncePerFrame) {
  Engine eng;
  auto* h = SceneObject::Create("h")->AddComponent<Host>();
  h->StartTask(CountFrames(h, 3));
  // StartTask runs the body up to its first wait, so the mark for frame 0 is there before any
  // RunFrame.
  EXPECT_EQ(h->marks, (std::vector<int64_t>{0}));
  eng.RunFrame(0.01);
  eng.RunFrame(0.01);
  eng.RunFrame(0.01);
  EXPECT_EQ(h->marks, (std::vector<int64_t>{0, 1, 2, -1}));
  EXPECT_EQ(eng.Tasks().Count(), 0u);
}

TEST(TaskTest, StartedDuringAFrameWaitsForTheNext) {
  Engine eng;
  struct Starter : Host {
    void Update() override {
      if (Time::frameCount() == 1) StartTask(CountFrames(this, 2));
    }
  };
  auto* h = SceneObject::Create("h")->AddComponent<Starter>();
  eng.RunFrame(0.01);
  // Started in Update of frame 1, the task must not be resumed again later in that same frame.
  EXPECT_EQ(h->marks, (std::vector<int64_t>{1}));
  eng.RunFrame(0.01);
  EXPECT_EQ(h->marks, (std::vector<int64_t>{1, 2}));
}

TEST(TaskTest, NestedTaskAndScaledSeconds) {
  Engine eng;
  auto* h = SceneObject::Create("h")->AddComponent<Host>();
  h->StartTask(Parent(h));
  for (int i = 0; i < 10; ++i) eng.RunFrame(0.1);
  // child at 0 and 1; parent continues in frame 1; 0.5 s later is frame 6
  EXPECT_EQ(h->marks, (std::vector<int64_t>{100, 201, 301, 406}));
}

TEST(TaskTest, ScaledWaitStopsWithTimeScaleZero) {
  Engine eng;
  auto* h = SceneObject::Create("h")->AddComponent<Host>();
  h->StartTask(Parent(h));
  eng.RunFrame(0.1);
  Time::SetTimeScale(0);
  for (int i = 0; i < 20; ++i) eng.RunFrame(0.1);
  EXPECT_EQ(h->marks.size(), 3u);
  Time::SetTimeScale(1);
  for (int i = 0; i < 6; ++i) eng.RunFrame(0.1);
  EXPECT_EQ(h->marks.size(), 4u);
}

TEST(TaskTest, StopsWithOwnerDestroyedOrDisabled) {
  Engine eng;
  int alive = 0;
  auto* a = SceneObject::Create("a")->AddComponent<Host>();
  auto* b = SceneObject::Create("b")->AddComponent<Host>();
  a->StartTask(Forever(a, &alive));
  b->StartTask(Forever(b, &alive));
  EXPECT_EQ(alive, 2);
  eng.RunFrame(0.01);
  // a's task lives on until the next RunFrame, so the count of 1 below is a's.
  Destroy(&a->Owner());
  b->SetEnabled(false);
  EXPECT_EQ(alive, 1);  // disabling frees the frame at once
  eng.RunFrame(0.01);
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(b->marks.size(), 2u);
  b->SetEnabled(true);
  eng.RunFrame(0.01);
  EXPECT_EQ(b->marks.size(), 2u);  // a stopped task does not come back
}

TEST(TaskTest, PhysicsStepWaitsFollowSteps) {
  Engine eng;
  auto* h = SceneObject::Create("h")->AddComponent<Host>();
  // h is a parameter and not a capture, so the pointer is copied into the coroutine frame.
  auto task = [](Host* h) -> Task {
    for (int i = 0; i < 3; ++i) {
      co_await NextPhysicsStep();
      h->marks.push_back(Time::frameCount());
    }
  };
  h->StartTask(task(h));
  eng.RunFrame(0.01);  // no step yet
  eng.RunFrame(0.01);  // first step
  eng.RunFrame(0.04);  // two steps
  EXPECT_EQ(h->marks, (std::vector<int64_t>{2, 3, 3}));
}

TEST(TaskTest, EngineShutdownFreesRunningTasks) {
  // Declared outside the block, because the guard still writes to it while the engine shuts down.
  int alive = 0;
  {
    Engine eng;
    auto* h = SceneObject::Create("h")->AddComponent<Host>();
    h->StartTask(Forever(h, &alive));
    eng.RunFrame(0.01);
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);
}

}  // namespace
