#pragma once
// Which colliders a physics query may return.
#include <cstdint>
#include <type_traits>

namespace engine {

/// Filter of every physics query: a 32-bit layer mask (bit n = layer n) and
/// whether trigger colliders count. The default lets everything through.
struct QueryFilter {
  uint32_t layerMask = 0xFFFFFFFFu;
  bool includeTriggers = true;

  /// Every layer in the mask, triggers excluded.
  static constexpr QueryFilter Solid(uint32_t mask = 0xFFFFFFFFu) { return {mask, false}; }
  static constexpr QueryFilter All() { return {}; }
  constexpr bool Accepts(int layer, bool trigger) const {
    if (trigger && !includeTriggers) return false;
    return layer >= 0 && layer < 32 && (layerMask >> layer) & 1u;
  }
};

class Collider;

/// A caller's test of a collider, passed to a query without copying it: valid for that call only.
class ColliderPredicate {
 public:
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, ColliderPredicate>)
  ColliderPredicate(const F& test)  // NOLINT: made from any callable in place
      : test_(&test), call_([](const void* t, const Collider& c) { return static_cast<bool>((*static_cast<const F*>(t))(c)); }) {}
  bool operator()(const Collider& c) const { return call_(test_, c); }
  /// The same test object asked the same way (a query may then ask it once for several rays).
  bool operator==(const ColliderPredicate&) const = default;

 private:
  const void* test_;
  bool (*call_)(const void*, const Collider&);
};

}  // namespace engine
