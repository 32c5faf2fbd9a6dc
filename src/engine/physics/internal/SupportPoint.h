#pragma once
// b2DistanceProxy::GetSupport with a box's four corners looked at once: the searches for closest
// points and for times of impact ask it of nearly every pair. Private to the physics folder.
#include <box2d/b2_distance.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::physics_detail {

/// The first vertex farthest along d, as Box2D's picks it.
inline int32 Support(const b2DistanceProxy& proxy, const b2Vec2& d) {
  const b2Vec2* v = proxy.m_vertices;
#if defined(__SSE2__)
  if (proxy.m_count == 4) {
    const __m128 v01 = _mm_loadu_ps(&v[0].x);
    const __m128 v23 = _mm_loadu_ps(&v[2].x);
    const __m128 xs = _mm_shuffle_ps(v01, v23, _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 ys = _mm_shuffle_ps(v01, v23, _MM_SHUFFLE(3, 1, 3, 1));
    const __m128 along = _mm_add_ps(_mm_mul_ps(xs, _mm_set1_ps(d.x)), _mm_mul_ps(ys, _mm_set1_ps(d.y)));
    // With a number in every lane, the first lane equal to the greatest is the loop's pick (equal
    // zeros of either sign compare equal there as here).
    if (_mm_movemask_ps(_mm_cmpunord_ps(along, along)) == 0) {
      __m128 most = _mm_max_ps(along, _mm_shuffle_ps(along, along, _MM_SHUFFLE(2, 3, 0, 1)));
      most = _mm_max_ps(most, _mm_shuffle_ps(most, most, _MM_SHUFFLE(1, 0, 3, 2)));
      return __builtin_ctz(static_cast<unsigned>(_mm_movemask_ps(_mm_cmpeq_ps(along, most))));
    }
  }
#endif
  int32 best = 0;
  float bestValue = b2Dot(v[0], d);
  for (int32 i = 1; i < proxy.m_count; ++i) {
    const float value = b2Dot(v[i], d);
    if (value > bestValue) {
      best = i;
      bestValue = value;
    }
  }
  return best;
}

}  // namespace engine::physics_detail
