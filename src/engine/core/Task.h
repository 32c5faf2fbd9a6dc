#pragma once
// Resumable tasks: C++20 coroutines owned by a component.
//
//   engine::Task Blink(Lamp* self) {
//     for (;;) { self->Toggle(); co_await engine::WaitSeconds(0.5); }
//   }
//   lamp->StartTask(Blink(lamp));
//
// A task runs at once up to its first wait. It is stopped (its frame freed)
// when its owner is destroyed or disabled. A task may co_await another Task,
// which then runs inline and hands control back when it finishes.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;

enum class TaskWait { None, NextFrame, PhysicsStep, Seconds, RealSeconds, EndOfFrame };

struct TaskEntry;

class Task {
 public:
  struct promise_type {
    TaskEntry* entry = nullptr;
    std::coroutine_handle<> continuation;
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Task& operator=(Task&& o) noexcept;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task();

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a child task from inside a task.
  bool await_ready() const noexcept { return Done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

/// Shared bookkeeping of one running root task.
struct TaskEntry {
  Ref<Component> owner;
  Component* ownerRaw = nullptr;
  Task::Handle root;
  std::coroutine_handle<> leaf;  // the innermost coroutine, where a wait was set
  TaskWait wait = TaskWait::None;
  double until = 0;
  int64_t setFrame = 0;  // frame in which the wait was set
  uint64_t setStep = 0;  // physics steps seen when the wait was set
  bool finished = false;
  bool failed = false;
  bool running = false;
  bool stopRequested = false;
};

/// Awaitable waits. Each suspends the innermost task of the chain.
struct WaitAwaiter {
  TaskWait kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) noexcept;
  void await_resume() const noexcept {}
};
inline WaitAwaiter NextFrame() { return {TaskWait::NextFrame, 0}; }
inline WaitAwaiter NextPhysicsStep() { return {TaskWait::PhysicsStep, 0}; }
inline WaitAwaiter EndOfFrame() { return {TaskWait::EndOfFrame, 0}; }
/// Scaled game seconds (stops while the time scale is 0).
inline WaitAwaiter WaitSeconds(double s) { return {TaskWait::Seconds, s}; }
/// Unscaled real seconds.
inline WaitAwaiter WaitRealSeconds(double s) { return {TaskWait::RealSeconds, s}; }

/// Runs the tasks of one engine.
class TaskScheduler {
 public:
  ~TaskScheduler();
  void Start(Component* owner, Task task);
  void StopOwner(const Component* owner);
  void StopAll();
  /// Resumes every task whose wait of this kind is over.
  void Resume(TaskWait phase, double gameTime, double realTime);
  size_t Count() const { return entries_.size(); }

 private:
  void Run(TaskEntry& e);
  void Sweep();
  friend struct WaitAwaiter;
  std::vector<std::unique_ptr<TaskEntry>> entries_;
  uint64_t steps_ = 0;
  int depth_ = 0;
};

/// Real-time budget for heavy work spread over frames: measured from the start
/// of the current frame (or from its construction outside a frame).
class FrameBudget {
 public:
  explicit FrameBudget(double seconds);
  /// True once the frame has used up the budget.
  bool Exceeded() const;

 private:
  double seconds_;
  double start_;
};

}  // namespace engine
