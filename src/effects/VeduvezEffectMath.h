#pragma once
// The few formulas every effect shares: smoothstep of a clamped value, a
// direction's angle in degrees and a frame's decay kept for the next effect.
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

namespace effect_math {

/// The smoothstep under the short name the effect formulas use.
inline float SS(float x) { return engine::mathf::SmoothStep01(x); }
/// atan2(y, x) in degrees, counter-clockwise.
inline float AngleOf(engine::Vec2 d) { return std::atan2(d.y, d.x) * engine::kRad2Deg; }
/// The direction turned counter-clockwise by an angle in radians.
inline engine::Vec2 Turned(engine::Vec2 d, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {d.x * c - d.y * s, d.x * s + d.y * c};
}

/// One turn's cosine and sine, for several directions turned alike: Apply(d) is d.Rotated(degrees)
/// to the bit, with the sine and cosine worked out once.
struct Turn {
  explicit Turn(float degrees) {
    const float r = degrees * engine::kDeg2Rad;
    c = std::cos(r);
    s = std::sin(r);
  }
  engine::Vec2 Apply(engine::Vec2 d) const { return {d.x * c - d.y * s, d.x * s + d.y * c}; }
  float c = 1, s = 0;
};

/// std::exp of the last argument asked, kept: a frame's decay, the same for every effect that
/// frame, is worked out once instead of once an effect (the same value to the bit).
class KeptExp {
 public:
  float operator()(float x) {
    const uint32_t bits = std::bit_cast<uint32_t>(x);
    if (!known_ || bits != bits_) {
      value_ = std::exp(x);
      bits_ = bits;
      known_ = true;
    }
    return value_;
  }

 private:
  bool known_ = false;
  uint32_t bits_ = 0;
  float value_ = 1;
};

/// The ring search of the particle pools: from `start`, the first of `span` slots (mod `size`)
/// that `free` accepts; when none is, the busy slot that `replaces` prefers (it is asked whether a
/// later slot should replace the one remembered so far), with `full` set.
template <class Free, class Replaces>
int PickSlot(int start, int span, int size, Free free, Replaces replaces, bool& full) {
  int victim = -1;
  // Stepped and wrapped by hand: a division per slot shows when a busy pool is searched whole.
  for (int i = 0, index = span > 0 ? start % size : 0; i < span; ++i, index = index + 1 == size ? 0 : index + 1) {
    if (free(index)) {
      full = false;
      return index;
    }
    if (victim < 0 || replaces(index, victim)) victim = index;
  }
  full = true;
  return victim;
}

/// The same search where the busy slot to lose is the one of highest `score`, ties to the first
/// met: a full pool searched on every emission keeps its best score instead of asking again.
template <class Free, class Score>
int PickSlotByScore(int start, int span, int size, Free free, Score score, bool& full) {
  int victim = -1;
  float best = 0;
  for (int i = 0, index = span > 0 ? start % size : 0; i < span; ++i, index = index + 1 == size ? 0 : index + 1) {
    if (free(index)) {
      full = false;
      return index;
    }
    const float s = score(index);
    if (victim < 0 || s > best) {
      victim = index;
      best = s;
    }
  }
  full = true;
  return victim;
}

}  // namespace effect_math
