#pragma once
// Which colliders a physics query may return.
#include <cstdint>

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

}  // namespace engine
