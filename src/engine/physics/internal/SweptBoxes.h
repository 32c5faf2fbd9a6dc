#pragma once
// What the sweeps read of a shape without placing it: how far its core reaches from its body's
// centre, and whether the boxes Box2D gave two shapes keep them apart all through their sweeps.
// Inline: the sweeps' walk asks it of nearly every contact. Private to the physics folder (and
// its tests).
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::physics_detail {

/// How many vertices a shape's core has: `N` where the caller knows it (a box has 4, a circle 1:
/// nearly every pair), which lets the loops below be laid out in full.
template <int N, class Proxy>
int32 CountOf(const Proxy& p) {
  return N ? N : p.m_count;
}

/// A circle's or polygon's core as b2DistanceProxy::Set gives it, its corners and their count,
/// read straight from the shape.
struct Core {
  const b2Vec2* m_vertices;
  int32 m_count;
};

/// The core of a circle or a polygon (no other kind).
inline Core CoreOf(const b2Shape* shape) {
  if (shape->m_type == b2Shape::e_circle) return {&static_cast<const b2CircleShape*>(shape)->m_p, 1};
  const auto* polygon = static_cast<const b2PolygonShape*>(shape);
  return {polygon->m_vertices, polygon->m_count};
}

/// The farthest point of a shape's core (what Box2D's sweeps measure: a polygon without its skin)
/// from `centre`, in its body's frame.
template <int N, class Proxy>
float ReachOf(const Proxy& p, b2Vec2 centre) {
#if defined(__SSE2__)
  if constexpr (N == 4) {
    // A box's four corners fill two registers: (x0, y0, x1, y1) and (x2, y2, x3, y3). For finite
    // corners the answers are the loop's to the bit (each sum and product is worked alike; min
    // and max do not round).
    const __m128 c = _mm_setr_ps(centre.x, centre.y, centre.x, centre.y);
    const __m128 d01 = _mm_sub_ps(_mm_loadu_ps(&p.m_vertices[0].x), c);
    const __m128 d23 = _mm_sub_ps(_mm_loadu_ps(&p.m_vertices[2].x), c);
    const __m128 s01 = _mm_mul_ps(d01, d01), s23 = _mm_mul_ps(d23, d23);
    const __m128 far = _mm_add_ps(_mm_shuffle_ps(s01, s23, _MM_SHUFFLE(2, 0, 2, 0)), _mm_shuffle_ps(s01, s23, _MM_SHUFFLE(3, 1, 3, 1)));
    const __m128 half = _mm_max_ps(far, _mm_movehl_ps(far, far));
    return std::sqrt(_mm_cvtss_f32(_mm_max_ss(half, _mm_shuffle_ps(half, half, _MM_SHUFFLE(1, 1, 1, 1)))));
  }
#endif
  float far = 0;
  for (int32 i = 0; i < CountOf<N>(p); ++i) far = std::max(far, b2DistanceSquared(p.m_vertices[i], centre));
  return std::sqrt(far);
}

/// How far a core strays, along any fixed axis, outside its fixture's box less its skin while its
/// body follows what is left of the sweep the box was made from (Box2D's box of where the sweep
/// began and where it ends). The sweep's centre runs straight and its angle evenly, so a core's
/// point lies off the straight line between where the whole sweep put it first and last only as
/// the body turns: by at most its arm times the whole turn squared over eight (a chord and its
/// arc), and that line lies in the box. A sweep advanced to `alpha0` keeps the turn left of the
/// whole in proportion, and the whole began at 0 or later: so it turned at most the turn left
/// over 1 - alpha0.
template <class CoreFn>
inline float StrayBy(CoreFn&& core, const b2Sweep& sweep) {
  const float turn = std::fabs(sweep.a - sweep.a0);
  if (turn == 0) return 0;
  const float whole = turn / (1.0f - sweep.alpha0);
  const auto& p = core();
  const float reach = p.m_count == 4 ? ReachOf<4>(p, sweep.localCenter) : ReachOf<0>(p, sweep.localCenter);
  return 0.125f * whole * whole * reach;
}

inline float StrayOf(const b2DistanceProxy& p, const b2Sweep& sweep) {
  return StrayBy([&p]() -> const b2DistanceProxy& { return p; }, sweep);
}

/// StrayOf a circle's or polygon's core, its corners read from the shape only if it turns.
inline float StrayOf(const b2Shape* shape, const b2Sweep& sweep) {
  return StrayBy([shape] { return CoreOf(shape); }, sweep);
}

/// Whether two shapes' cores stay more than `limit` apart all through their sweeps, where each
/// lies, all through what is left of its sweep, in its fixture's box (`boxA`, `boxB`) as Box2D
/// made it from that sweep (where the sweep began, maybe since advanced, and where it ends) but
/// for its stray (`strayA()`, `strayB()`, asked only where the boxes part), each with its skin.
template <class StrayA, class StrayB>
inline bool BoxesPartBy(float limit, const b2AABB& boxA, float radiusA, StrayA&& strayA, const b2AABB& boxB,
                        float radiusB, StrayB&& strayB) {
  // The boxes' gap along the axis that parts them most; each box holds its core and skin.
  const float gap = std::max(std::max(boxB.lowerBound.x - boxA.upperBound.x, boxA.lowerBound.x - boxB.upperBound.x),
                             std::max(boxB.lowerBound.y - boxA.upperBound.y, boxA.lowerBound.y - boxB.upperBound.y));
  const float clear = gap + radiusA + radiusB - limit;
  // A gap with no end answers no, and so does one that is no number where it reaches the sum (a max
  // may pass one by: such a box comes of a sweep that is no number somewhere, which Box2D's own
  // finds no touch for either, every test it makes of it failing).
  if (!(clear > 0 && clear < b2_maxFloat)) return false;
  return strayA() + strayB() < clear;
}

inline bool BoxesPartBy(float limit, const b2AABB& boxA, const b2DistanceProxy& proxyA, const b2Sweep& sweepA,
                        const b2AABB& boxB, const b2DistanceProxy& proxyB, const b2Sweep& sweepB) {
  return BoxesPartBy(
      limit, boxA, proxyA.m_radius, [&] { return StrayOf(proxyA, sweepA); }, boxB, proxyB.m_radius,
      [&] { return StrayOf(proxyB, sweepB); });
}

/// Whether two shapes so boxed stay apart all through their sweeps by more than Box2D's time of
/// impact reports as a touch (its answer is then no touch). Each stray is asked as BoxesPartBy's.
template <class StrayA, class StrayB>
inline bool BoxesStayApart(const b2AABB& boxA, float radiusA, StrayA&& strayA, const b2AABB& boxB, float radiusB,
                           StrayB&& strayB) {
  // Box2D reports a touch only where the cores come within its target and tolerance; room is
  // left for rounding in both measures (as SweepsStayApart's).
  const float target = std::max(b2_linearSlop, radiusA + radiusB - 3.0f * b2_linearSlop);
  return BoxesPartBy(target + 0.25f * b2_linearSlop + b2_linearSlop, boxA, radiusA, strayA, boxB, radiusB, strayB);
}

inline bool BoxesStayApart(const b2AABB& boxA, const b2DistanceProxy& proxyA, const b2Sweep& sweepA,
                           const b2AABB& boxB, const b2DistanceProxy& proxyB, const b2Sweep& sweepB) {
  return BoxesStayApart(
      boxA, proxyA.m_radius, [&] { return StrayOf(proxyA, sweepA); }, boxB, proxyB.m_radius,
      [&] { return StrayOf(proxyB, sweepB); });
}

/// Whether two shapes so boxed, circles or polygons, make no manifold points wherever along their
/// sweeps they are placed (Box2D's manifolds of circles and polygons have points only for cores
/// within both skins of each other). Each stray is asked as BoxesPartBy's.
template <class StrayA, class StrayB>
inline bool BoxesMakeNoPoints(const b2AABB& boxA, float radiusA, StrayA&& strayA, const b2AABB& boxB, float radiusB,
                              StrayB&& strayB) {
  // Room is left for rounding.
  return BoxesPartBy(radiusA + radiusB + b2_linearSlop, boxA, radiusA, strayA, boxB, radiusB, strayB);
}

inline bool BoxesMakeNoPoints(const b2AABB& boxA, const b2DistanceProxy& proxyA, const b2Sweep& sweepA,
                              const b2AABB& boxB, const b2DistanceProxy& proxyB, const b2Sweep& sweepB) {
  return BoxesMakeNoPoints(
      boxA, proxyA.m_radius, [&] { return StrayOf(proxyA, sweepA); }, boxB, proxyB.m_radius,
      [&] { return StrayOf(proxyB, sweepB); });
}

}  // namespace engine::physics_detail
