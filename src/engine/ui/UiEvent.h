#pragma once
// Listener lists of UI controls (click, value changed, end edit).
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// A list of callbacks run in the order added; listeners may add or remove listeners while it runs.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  /// Returns an id for RemoveListener.
  int AddListener(Listener fn) {
    listeners_.push_back({++next_, std::move(fn)});
    return next_;
  }
  void RemoveListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->first == id) {
        listeners_.erase(it);
        return;
      }
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }
  void Invoke(Args... args) {
    auto copy = listeners_;
    for (auto& l : copy)
      if (l.second) l.second(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int next_ = 0;
};

}  // namespace engine
