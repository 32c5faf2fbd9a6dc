#pragma once
// A resumable sequence advanced by hand, one step at a time, by its driver
// (unlike engine::Task, which the frame loop resumes by itself):
//
//   engine::StepTask<int> Count(int n) { for (int i = 0; i < n; ++i) co_yield i; }
//   auto t = Count(3);
//   while (t.Advance()) use(t.Value());
//
// A step task runs a nested one a step per own advance by relaying its values:
//   for (auto child = Inner(); child.Advance();) co_yield child.Value();
// Destroying a task early destroys the nested task it is running with it.
// An exception thrown inside ends the task; Failed() tells.
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

template <class Y>
class StepTask {
 public:
  struct promise_type {
    Y value{};
    bool failed = false;
    StepTask get_return_object() { return StepTask(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(Y v) noexcept {
      value = std::move(v);
      return {};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { failed = true; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  StepTask() = default;
  StepTask(StepTask&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  StepTask& operator=(StepTask&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  StepTask(const StepTask&) = delete;
  StepTask& operator=(const StepTask&) = delete;
  ~StepTask() { Reset(); }

  /// Runs one step: true when the task yielded (Value() holds what), false once it has ended.
  bool Advance() {
    if (!handle_ || handle_.done()) return false;
    handle_.resume();
    return !handle_.done();
  }
  /// The value of the last yield.
  const Y& Value() const { return handle_.promise().value; }
  bool Done() const { return !handle_ || handle_.done(); }
  bool Failed() const { return handle_ && handle_.promise().failed; }
  bool Valid() const { return static_cast<bool>(handle_); }
  /// Disposes the task (and whatever it is running).
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  explicit StepTask(Handle h) : handle_(h) {}
  Handle handle_;
};

}  // namespace engine
