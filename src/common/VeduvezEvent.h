#pragma once
// A typed notification with any number of listeners, called in subscription
// order: how a layer tells the ones above it that something happened (a death,
// a wreck, a clear) without knowing them. Unsubscribing during a raise is safe.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

/// Multicast notification; Subscribe returns a token for Unsubscribe.
template <class... Args>
class VeduvezEvent {
 public:
  using Handler = std::function<void(Args...)>;

  uint32_t Subscribe(Handler handler) {
    uint32_t token = ++lastToken_;
    handlers_.push_back({token, std::move(handler)});
    return token;
  }
  void Unsubscribe(uint32_t token) {
    for (auto& h : handlers_)
      if (h.token == token) h.token = 0;
  }
  void Raise(Args... args) {
    // Handlers added while raising wait for the next raise.
    size_t n = handlers_.size();
    ++raising_;
    for (size_t i = 0; i < n && i < handlers_.size(); ++i)
      if (handlers_[i].token != 0) {
        Handler h = handlers_[i].fn;
        h(args...);
      }
    if (--raising_ == 0) std::erase_if(handlers_, [](const Entry& e) { return e.token == 0; });
  }
  /// Drops every listener (safe during a raise: the rest of it calls none of them).
  void Reset() {
    for (auto& h : handlers_) h.token = 0;
    if (raising_ == 0) handlers_.clear();
  }
  size_t Count() const {
    size_t n = 0;
    for (auto& h : handlers_) n += h.token != 0;
    return n;
  }

 private:
  struct Entry {
    uint32_t token;
    Handler fn;
  };
  std::vector<Entry> handlers_;
  uint32_t lastToken_ = 0;
  int raising_ = 0;
};
