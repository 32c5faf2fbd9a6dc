// After each solve Box2D moves every shape of every awake body in the broad phase: two boxes per
// shape through virtual calls, then the tree's MoveProxy, which for nine shapes in ten finds the
// new box still inside the old fat one and does nothing. A battle has thousands of gun boxes
// awake. Debian's shared libbox2d calls SynchronizeFixtures and Synchronize through its procedure
// linkage table, so these definitions, exported by the executable, take those calls: a polygon's
// two boxes are made in one pass, and the tree is asked to move a proxy only when its fat box no
// longer holds it, by Box2D's own test. The float operations are Box2D's, in its order, so every
// box, every re-insertion and the move buffer are what its code makes. This is tied to Box2D
// 2.4.1's ABI and code. Where Box2D is linked statically its own runs.
#include "engine/physics/internal/SynchronizeFixtures.h"

#include <dlfcn.h>
#include <math.h>

#include <cstdio>
#include <cstdlib>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::physics_detail {

namespace {

thread_local SynchronizeCounts counts;
thread_local bool libraryOwn = false;
thread_local std::vector<b2Transform>* seen = nullptr;

}  // namespace

SynchronizeCounts SynchronizeHandled() { return counts; }

LibrarySynchronize::LibrarySynchronize() : was_(libraryOwn) { libraryOwn = true; }
LibrarySynchronize::~LibrarySynchronize() { libraryOwn = was_; }

WatchSweepStarts::WatchSweepStarts(std::vector<b2Transform>& list) : before_(seen) { seen = &list; }
WatchSweepStarts::~WatchSweepStarts() { seen = before_; }

b2Transform SweepStart(const b2Sweep& sweep) {
  b2Transform xf;
#if defined(__GLIBC__)
  // Box2D's build makes its sinf and cosf one sincosf; so does this at every optimisation level.
  sincosf(sweep.a0, &xf.q.s, &xf.q.c);
#else
  xf.q.Set(sweep.a0);
#endif
  xf.p = sweep.c0 - b2Mul(xf.q, sweep.localCenter);
  return xf;
}

void PolygonBoxes(const b2PolygonShape& shape, const b2Transform& xf1, const b2Transform& xf2, b2AABB& box1,
                  b2AABB& box2) {
#if defined(__SSE2__)
  // Lanes (x at xf1, y at xf1, x at xf2, y at xf2), each b2Mul's operations in its order:
  // (c x - s y) + p.x is (c x + (-s) y) + p.x exactly, and min and max pick as b2Min and b2Max.
  const __m128 byX = _mm_setr_ps(xf1.q.c, xf1.q.s, xf2.q.c, xf2.q.s);
  const __m128 byY = _mm_setr_ps(-xf1.q.s, xf1.q.c, -xf2.q.s, xf2.q.c);
  const __m128 at = _mm_setr_ps(xf1.p.x, xf1.p.y, xf2.p.x, xf2.p.y);
  auto place = [&](const b2Vec2& v) {
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(byX, _mm_set1_ps(v.x)), _mm_mul_ps(byY, _mm_set1_ps(v.y))), at);
  };
  __m128 lower = place(shape.m_vertices[0]);
  __m128 upper = lower;
  for (int32 i = 1; i < shape.m_count; ++i) {
    const __m128 v = place(shape.m_vertices[i]);
    lower = _mm_min_ps(lower, v);
    upper = _mm_max_ps(upper, v);
  }
  const __m128 r = _mm_set1_ps(shape.m_radius);
  alignas(16) float lo[4], hi[4];
  _mm_store_ps(lo, _mm_sub_ps(lower, r));
  _mm_store_ps(hi, _mm_add_ps(upper, r));
  box1.lowerBound.Set(lo[0], lo[1]);
  box1.upperBound.Set(hi[0], hi[1]);
  box2.lowerBound.Set(lo[2], lo[3]);
  box2.upperBound.Set(hi[2], hi[3]);
#else
  shape.ComputeAABB(&box1, xf1, 0);
  shape.ComputeAABB(&box2, xf2, 0);
#endif
}

bool FatBoxHolds(const b2AABB& fat, const b2AABB& aabb, const b2Vec2& displacement) {
  if (!fat.Contains(aabb)) return false;
  // The tree also drops a fat box grown too big for the proxy (one left by a fast move): bigger
  // than the box it would make now by more than four times its margin.
  const b2Vec2 r(b2_aabbExtension, b2_aabbExtension);
  b2AABB made;
  made.lowerBound = aabb.lowerBound - r;
  made.upperBound = aabb.upperBound + r;
  const b2Vec2 d = b2_aabbMultiplier * displacement;
  if (d.x < 0.0f)
    made.lowerBound.x += d.x;
  else
    made.upperBound.x += d.x;
  if (d.y < 0.0f)
    made.lowerBound.y += d.y;
  else
    made.upperBound.y += d.y;
  b2AABB huge;
  huge.lowerBound = made.lowerBound - 4.0f * r;
  huge.upperBound = made.upperBound + 4.0f * r;
  return huge.Contains(fat);
}

#if VARROWICK_BOX2D_SHARED

namespace {

/// Box2D's Synchronize for one fixture's proxies: each proxy's box covers the shape at both
/// transforms, and the tree moves it only when its fat box no longer does.
inline void MoveProxies(b2BroadPhase& broadPhase, const b2Shape& shape, b2FixtureProxy* proxies, int32 count,
                        const b2Transform& xf1, const b2Transform& xf2) {
  for (int32 i = 0; i < count; ++i) {
    b2FixtureProxy& proxy = proxies[i];
    b2AABB aabb1, aabb2;
    if (shape.m_type == b2Shape::e_polygon) {
      PolygonBoxes(static_cast<const b2PolygonShape&>(shape), xf1, xf2, aabb1, aabb2);
    } else {
      shape.ComputeAABB(&aabb1, xf1, proxy.childIndex);
      shape.ComputeAABB(&aabb2, xf2, proxy.childIndex);
    }
    proxy.aabb.Combine(aabb1, aabb2);
    const b2Vec2 displacement = aabb2.GetCenter() - aabb1.GetCenter();
    if (!FatBoxHolds(broadPhase.GetFatAABB(proxy.proxyId), proxy.aabb, displacement))
      broadPhase.MoveProxy(proxy.proxyId, proxy.aabb, displacement);
  }
}

}  // namespace

#endif

}  // namespace engine::physics_detail

#if VARROWICK_BOX2D_SHARED

namespace {

using BodyFn = void (*)(b2Body*);
using FixtureFn = void (*)(b2Fixture*, b2BroadPhase*, const b2Transform&, const b2Transform&);

template <class Fn>
Fn Library(const char* name) {
  const auto fn = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
  if (!fn) {
    std::fprintf(stderr, "physics: Box2D's %s not found\n", name);
    std::abort();
  }
  return fn;
}

/// Box2D's own definitions, the ones after ours.
BodyFn LibrarySynchronizeFixtures() {
  static const auto fn = Library<BodyFn>("_ZN6b2Body19SynchronizeFixturesEv");
  return fn;
}
FixtureFn LibraryFixtureSynchronize() {
  static const auto fn = Library<FixtureFn>("_ZN9b2Fixture11SynchronizeEP12b2BroadPhaseRK11b2TransformS4_");
  return fn;
}

}  // namespace

void b2Body::SynchronizeFixtures() {
  namespace detail = engine::physics_detail;
  if (detail::libraryOwn) {
    LibrarySynchronizeFixtures()(this);
    return;
  }
  ++detail::counts.bodies;
  b2BroadPhase& broadPhase = m_world->m_contactManager.m_broadPhase;
  const b2Transform xf1 = (m_flags & e_awakeFlag) ? detail::SweepStart(m_sweep) : m_xf;
  if (detail::seen) detail::seen->insert(detail::seen->end(), static_cast<size_t>(m_fixtureCount), xf1);
  for (b2Fixture* f = m_fixtureList; f; f = f->m_next)
    detail::MoveProxies(broadPhase, *f->m_shape, f->m_proxies, f->m_proxyCount, xf1, m_xf);
}

void b2Fixture::Synchronize(b2BroadPhase* broadPhase, const b2Transform& xf1, const b2Transform& xf2) {
  namespace detail = engine::physics_detail;
  if (detail::libraryOwn) {
    if (detail::seen) detail::seen->push_back(xf1);
    LibraryFixtureSynchronize()(this, broadPhase, xf1, xf2);
    return;
  }
  ++detail::counts.fixtures;
  if (detail::seen) detail::seen->push_back(xf1);
  detail::MoveProxies(*broadPhase, *m_shape, m_proxies, m_proxyCount, xf1, xf2);
}

bool engine::physics_detail::SynchronizeTakenOver() { return true; }

#else

bool engine::physics_detail::SynchronizeTakenOver() { return false; }

#endif
