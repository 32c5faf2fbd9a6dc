#pragma once
// The box round many boxes, made four sides at once. Private to the physics folder.
#include <box2d/box2d.h>

#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::physics_detail {

/// The box round boxes added one by one, as b2AABB::Combine makes it from the first, to the bit.
class BoxUnion {
 public:
  bool Empty() const { return empty_; }
#if defined(__SSE2__)
  // Lanes lower x, lower y, -upper x, -upper y: one packed min takes Combine's two mins and two
  // maxes (a max is the negated min of the negated, for signed zeros and NaN as well).
  void Add(const b2AABB& box) {
    const __m128 v = _mm_xor_ps(_mm_loadu_ps(&box.lowerBound.x), Flip());
    sides_ = empty_ ? v : _mm_min_ps(sides_, v);
    empty_ = false;
  }
  /// Adds the box another union made (its Box() added, without the trip through memory).
  void Add(const BoxUnion& other) {
    if (other.empty_) return;
    sides_ = empty_ ? other.sides_ : _mm_min_ps(sides_, other.sides_);
    empty_ = false;
  }
  /// Lower sides less `by`, upper sides plus it, as b2Vec2's -= and += make them (the upper
  /// sides unflipped first: -u - by is not -(u + by) where the sum is zero).
  void Grow(float by) {
    const __m128 sides = _mm_xor_ps(sides_, Flip()), step = _mm_set1_ps(by);
    const __m128 grown = _mm_shuffle_ps(_mm_sub_ps(sides, step), _mm_add_ps(sides, step), _MM_SHUFFLE(3, 2, 1, 0));
    sides_ = _mm_xor_ps(grown, Flip());
  }
  b2AABB Box() const {
    float sides[4];
    _mm_storeu_ps(sides, _mm_xor_ps(sides_, Flip()));
    b2AABB box;
    box.lowerBound.Set(sides[0], sides[1]);
    box.upperBound.Set(sides[2], sides[3]);
    return box;
  }

 private:
  static __m128 Flip() { return _mm_set_ps(-0.0f, -0.0f, 0.0f, 0.0f); }
  __m128 sides_ = _mm_setzero_ps();
#else
  void Add(const b2AABB& box) {
    if (empty_) box_ = box;
    else box_.Combine(box);
    empty_ = false;
  }
  void Add(const BoxUnion& other) {
    if (!other.empty_) Add(other.box_);
  }
  void Grow(float by) {
    box_.lowerBound -= b2Vec2(by, by);
    box_.upperBound += b2Vec2(by, by);
  }
  b2AABB Box() const { return box_; }

 private:
  b2AABB box_{};
#endif
  bool empty_ = true;
};

/// The sums of many boxes' sides, side by side: finite while every side added is (or until they
/// grow past the largest float, which no world does).
class SideSums {
 public:
#if defined(__SSE2__)
  void Add(const b2AABB& box) { sums_ = _mm_add_ps(sums_, _mm_loadu_ps(&box.lowerBound.x)); }
  bool Finite() const {
    const __m128 zeroed = _mm_sub_ps(sums_, sums_);  // NaN where a sum is infinite or NaN
    return _mm_movemask_ps(_mm_cmpunord_ps(zeroed, zeroed)) == 0;
  }

 private:
  __m128 sums_ = _mm_setzero_ps();
#else
  void Add(const b2AABB& box) { sum_ += box.lowerBound.x + box.lowerBound.y + box.upperBound.x + box.upperBound.y; }
  bool Finite() const { return std::isfinite(sum_); }

 private:
  float sum_ = 0;
#endif
};

}  // namespace engine::physics_detail
