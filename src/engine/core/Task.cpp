/*
 * Drives coroutine tasks from the scheduler's list of entries, one entry per root task. Start runs
 * a task to its first wait; WaitAwaiter records in the entry what it waits for and which coroutine
 * to continue, and Resume continues the due ones phase by phase. An awaited child shares its
 * root's entry and hands control back through FinalAwaiter. Stopping only marks entries; Sweep
 * frees the frames once no task is on the stack.
 */
#include "engine/core/Task.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr Logger kLog{"engine tasks: "};
}

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  // A finished child continues its parent directly. After an exception the parent is not resumed,
  // so the whole chain ends with the child.
  if (p.continuation && !(p.entry && p.entry->failed)) return p.continuation;
  if (p.entry && !p.continuation) p.entry->finished = true;
  return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception() {
  // Rethrowing the current exception lets the handlers tell its type; it does not travel on to the
  // awaiting parent.
  try {
    throw;
  } catch (const std::exception& e) {
    kLog.Error(std::string("task stopped by an exception: ") + e.what());
  } catch (...) {
    kLog.Error("task stopped by an unknown exception");
  }
  if (entry) {
    entry->failed = true;
    entry->finished = true;
  }
}

Task& Task::operator=(Task&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Task::~Task() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Task::await_suspend(Handle parent) noexcept {
  handle_.promise().entry = parent.promise().entry;
  handle_.promise().continuation = parent;
  if (TaskEntry* e = parent.promise().entry) e->leaf = handle_;
  // Returning the child's handle starts it at once in place of the suspended parent.
  return handle_;
}

void WaitAwaiter::await_suspend(Task::Handle h) noexcept {
  TaskEntry* e = h.promise().entry;
  if (!e) return;
  e->leaf = h;
  e->wait = kind;
  e->setFrame = Time::frameCount();
  Engine* eng = Engine::Current();
  e->setStep = eng ? eng->Tasks().steps_ : 0;
  if (kind == TaskWait::Seconds) e->until = Time::time() + seconds;
  if (kind == TaskWait::RealSeconds) e->until = Time::unscaledTime() + seconds;
}

TaskScheduler::~TaskScheduler() { StopAll(); }

void TaskScheduler::Run(TaskEntry& e) {
  // Cleared before resuming, because the next wait is written into the entry during resume.
  e.wait = TaskWait::None;
  e.running = true;
  ++depth_;
  e.leaf.resume();
  --depth_;
  e.running = false;
  if (e.stopRequested) e.finished = true;
}

void TaskScheduler::Start(Component* owner, Task task) {
  // Promises keep a raw pointer to the entry, so it is allocated on its own and stays put when
  // entries_ grows.
  auto entry = std::make_unique<TaskEntry>();
  entry->owner = owner;
  entry->ownerRaw = owner;
  entry->root = task.Release();
  entry->root.promise().entry = entry.get();
  entry->leaf = entry->root;
  TaskEntry& e = *entry;
  entries_.push_back(std::move(entry));
  Run(e);
  Sweep();
}

void TaskScheduler::StopOwner(const Component* owner) {
  for (auto& e : entries_)
    if (e->ownerRaw == owner) {
      // A running coroutine may not be destroyed, so it is only flagged here; Run marks it
      // finished once it suspends.
      if (e->running)
        e->stopRequested = true;
      else
        e->finished = true;
      e->ownerRaw = nullptr;
    }
  Sweep();
}

void TaskScheduler::StopAll() {
  for (auto& e : entries_) {
    if (e->running)
      e->stopRequested = true;
    else
      e->finished = true;
  }
  Sweep();
}

void TaskScheduler::Sweep() {
  if (depth_ > 0) return;  // never free a frame that is on the stack
  for (auto& e : entries_)
    if (e->finished && e->root) {
      Task::Handle root = e->root;
      e->root = {};
      // Child tasks held in the root's frame are destroyed along with it.
      root.destroy();
    }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const std::unique_ptr<TaskEntry>& e) { return !e->root; }),
                 entries_.end());
}

void TaskScheduler::Resume(TaskWait phase, double gameTime, double realTime) {
  if (phase == TaskWait::PhysicsStep) ++steps_;
  int64_t frame = Time::frameCount();
  // Tasks started during this pass are appended past n and already ran to their first wait, so
  // they are left for a later one.
  size_t n = entries_.size();
  for (size_t i = 0; i < n && i < entries_.size(); ++i) {
    TaskEntry& e = *entries_[i];
    if (e.finished || e.running) continue;
    Component* owner = e.owner.Get();
    if (!owner || !owner->IsActiveAndEnabled()) {
      // A disabled owner ends the task for good; enabling it again does not resume it.
      e.finished = true;
      continue;
    }
    bool due = false;
    switch (e.wait) {
      case TaskWait::NextFrame: due = phase == TaskWait::NextFrame && frame > e.setFrame; break;
      // The frame test makes even a zero wait last until the next frame: set in frame 10, it is
      // due in 11 at the earliest.
      case TaskWait::Seconds: due = phase == TaskWait::NextFrame && frame > e.setFrame && gameTime >= e.until; break;
      case TaskWait::RealSeconds: due = phase == TaskWait::NextFrame && frame > e.setFrame && realTime >= e.until; break;
      // steps_ was raised above, so a wait set at 5 is due at 6, while one set during this pass
      // stays for the next step.
      case TaskWait::PhysicsStep: due = phase == TaskWait::PhysicsStep && steps_ > e.setStep; break;
      // With no frame test, a wait set earlier in a frame ends with that same frame.
      case TaskWait::EndOfFrame: due = phase == TaskWait::EndOfFrame; break;
      case TaskWait::None: break;
    }
    if (due) Run(e);
  }
  Sweep();
}

FrameBudget::FrameBudget(double seconds) : seconds_(seconds) {
  Engine* e = Engine::Current();
  start_ = (e && e->InFrame()) ? e->FrameStartRealClock() : Time::realtimeSinceStartup();
}

bool FrameBudget::Exceeded() const { return Time::realtimeSinceStartup() - start_ >= seconds_; }

}  // namespace engine
