// Box2D's search for the closest points of two convex shapes (b2Distance) runs in its sweeps' time
// of impact and in our shape queries, half a million times in a battle, nearly all for boxes. The
// library's runs its simplex's reading, solving and support searches as calls and loops over any
// vertex count; Debian's shared libbox2d calls b2Distance through its procedure linkage table, so
// the definition here, exported by the executable, takes those calls (its own included) and does
// the same search with Box2D's arithmetic in its order: a box's support point is picked from its
// four corners at once. Every point, distance, iteration count and cache is Box2D's to the bit.
// This is tied to Box2D 2.4.1's b2Distance. Where Box2D is linked statically its own runs.
#include "engine/physics/internal/Distance.h"

#include <box2d/b2_distance.h>

#include <cmath>

#include "engine/physics/internal/SupportPoint.h"

// Box2D's own counts of its searches, kept by ours too.
extern B2_API int32 b2_gjkCalls, b2_gjkIters, b2_gjkMaxIters;

namespace engine::physics_detail {

namespace {

thread_local uint64_t handled = 0;

/// A corner of the simplex: a support point of each shape and their difference.
struct Corner {
  b2Vec2 wA, wB, w;
  float a;
  int32 indexA, indexB;
};

/// b2Simplex's measure of its size: a segment's length, a triangle's doubled signed area.
inline float Metric(const Corner* v, int32 count) {
  if (count == 2) return b2Distance(v[0].w, v[1].w);
  if (count == 3) return b2Cross(v[1].w - v[0].w, v[2].w - v[0].w);
  return 0.0f;
}

inline void Place(Corner& c, const b2DistanceProxy& proxyA, const b2Transform& xfA, const b2DistanceProxy& proxyB,
                  const b2Transform& xfB) {
  c.wA = b2Mul(xfA, proxyA.m_vertices[c.indexA]);
  c.wB = b2Mul(xfB, proxyB.m_vertices[c.indexB]);
  c.w = c.wB - c.wA;
}

/// b2Simplex::Solve2: the part of the segment nearest the origin.
inline void Solve2(Corner* v, int32& count) {
  const b2Vec2 w1 = v[0].w;
  const b2Vec2 w2 = v[1].w;
  const b2Vec2 e12 = w2 - w1;
  const float d12_2 = -b2Dot(w1, e12);
  if (d12_2 <= 0.0f) {
    v[0].a = 1.0f;
    count = 1;
    return;
  }
  const float d12_1 = b2Dot(w2, e12);
  if (d12_1 <= 0.0f) {
    v[1].a = 1.0f;
    count = 1;
    v[0] = v[1];
    return;
  }
  const float inv_d12 = 1.0f / (d12_1 + d12_2);
  v[0].a = d12_1 * inv_d12;
  v[1].a = d12_2 * inv_d12;
  count = 2;
}

/// b2Simplex::Solve3: the part of the triangle nearest the origin, by its regions in Box2D's order.
inline void Solve3(Corner* v, int32& count) {
  const b2Vec2 w1 = v[0].w;
  const b2Vec2 w2 = v[1].w;
  const b2Vec2 w3 = v[2].w;
  const b2Vec2 e12 = w2 - w1;
  const float d12_1 = b2Dot(w2, e12);
  const float d12_2 = -b2Dot(w1, e12);
  const b2Vec2 e13 = w3 - w1;
  const float d13_1 = b2Dot(w3, e13);
  const float d13_2 = -b2Dot(w1, e13);
  const b2Vec2 e23 = w3 - w2;
  const float d23_1 = b2Dot(w3, e23);
  const float d23_2 = -b2Dot(w2, e23);
  const float n123 = b2Cross(e12, e13);
  const float d123_1 = n123 * b2Cross(w2, w3);
  const float d123_2 = n123 * b2Cross(w3, w1);
  const float d123_3 = n123 * b2Cross(w1, w2);
  if (d12_2 <= 0.0f && d13_2 <= 0.0f) {
    v[0].a = 1.0f;
    count = 1;
    return;
  }
  if (d12_1 > 0.0f && d12_2 > 0.0f && d123_3 <= 0.0f) {
    const float inv_d12 = 1.0f / (d12_1 + d12_2);
    v[0].a = d12_1 * inv_d12;
    v[1].a = d12_2 * inv_d12;
    count = 2;
    return;
  }
  if (d13_1 > 0.0f && d13_2 > 0.0f && d123_2 <= 0.0f) {
    const float inv_d13 = 1.0f / (d13_1 + d13_2);
    v[0].a = d13_1 * inv_d13;
    v[2].a = d13_2 * inv_d13;
    count = 2;
    v[1] = v[2];
    return;
  }
  if (d12_1 <= 0.0f && d23_2 <= 0.0f) {
    v[1].a = 1.0f;
    count = 1;
    v[0] = v[1];
    return;
  }
  if (d13_1 <= 0.0f && d23_1 <= 0.0f) {
    v[2].a = 1.0f;
    count = 1;
    v[0] = v[2];
    return;
  }
  if (d23_1 > 0.0f && d23_2 > 0.0f && d123_1 <= 0.0f) {
    const float inv_d23 = 1.0f / (d23_1 + d23_2);
    v[1].a = d23_1 * inv_d23;
    v[2].a = d23_2 * inv_d23;
    count = 2;
    v[0] = v[2];
    return;
  }
  const float inv_d123 = 1.0f / (d123_1 + d123_2 + d123_3);
  v[0].a = d123_1 * inv_d123;
  v[1].a = d123_2 * inv_d123;
  v[2].a = d123_3 * inv_d123;
  count = 3;
}

/// b2Distance, line for line.
[[maybe_unused]] inline void Search(b2DistanceOutput* output, b2SimplexCache* cache, const b2DistanceInput* input) {
  ++handled;
  ++b2_gjkCalls;
  const b2DistanceProxy& proxyA = input->proxyA;
  const b2DistanceProxy& proxyB = input->proxyB;
  const b2Transform transformA = input->transformA;
  const b2Transform transformB = input->transformB;

  // b2Simplex::ReadCache: the cached corners, dropped if the simplex they make has changed much.
  Corner v[3];
  int32 count = cache->count;
  for (int32 i = 0; i < count; ++i) {
    v[i].indexA = cache->indexA[i];
    v[i].indexB = cache->indexB[i];
    Place(v[i], proxyA, transformA, proxyB, transformB);
    v[i].a = 0.0f;
  }
  if (count > 1) {
    const float metric1 = cache->metric;
    const float metric2 = Metric(v, count);
    if (metric2 < 0.5f * metric1 || 2.0f * metric1 < metric2 || metric2 < b2_epsilon) count = 0;
  }
  if (count == 0) {
    v[0].indexA = 0;
    v[0].indexB = 0;
    Place(v[0], proxyA, transformA, proxyB, transformB);
    v[0].a = 1.0f;
    count = 1;
  }

  constexpr int32 k_maxIters = 20;
  int32 saveA[3], saveB[3];
  int32 iter = 0;
  while (iter < k_maxIters) {
    const int32 saveCount = count;
    for (int32 i = 0; i < saveCount; ++i) {
      saveA[i] = v[i].indexA;
      saveB[i] = v[i].indexB;
    }
    if (count == 2) {
      Solve2(v, count);
    } else if (count == 3) {
      Solve3(v, count);
    }
    if (count == 3) break;

    // b2Simplex::GetSearchDirection.
    b2Vec2 d;
    if (count == 1) {
      d = -v[0].w;
    } else {
      const b2Vec2 e12 = v[1].w - v[0].w;
      const float sgn = b2Cross(e12, -v[0].w);
      d = sgn > 0.0f ? b2Cross(1.0f, e12) : b2Cross(e12, 1.0f);
    }
    if (d.LengthSquared() < b2_epsilon * b2_epsilon) break;

    Corner& corner = v[count];
    corner.indexA = Support(proxyA, b2MulT(transformA.q, -d));
    corner.indexB = Support(proxyB, b2MulT(transformB.q, d));
    Place(corner, proxyA, transformA, proxyB, transformB);
    ++iter;
    ++b2_gjkIters;

    bool duplicate = false;
    for (int32 i = 0; i < saveCount; ++i) {
      if (corner.indexA == saveA[i] && corner.indexB == saveB[i]) {
        duplicate = true;
        break;
      }
    }
    if (duplicate) break;
    ++count;
  }
  b2_gjkMaxIters = b2Max(b2_gjkMaxIters, iter);

  // b2Simplex::GetWitnessPoints.
  if (count == 1) {
    output->pointA = v[0].wA;
    output->pointB = v[0].wB;
  } else if (count == 2) {
    output->pointA = v[0].a * v[0].wA + v[1].a * v[1].wA;
    output->pointB = v[0].a * v[0].wB + v[1].a * v[1].wB;
  } else {
    output->pointA = v[0].a * v[0].wA + v[1].a * v[1].wA + v[2].a * v[2].wA;
    output->pointB = output->pointA;
  }
  output->distance = b2Distance(output->pointA, output->pointB);
  output->iterations = iter;

  // b2Simplex::WriteCache.
  cache->metric = Metric(v, count);
  cache->count = static_cast<uint16>(count);
  for (int32 i = 0; i < count; ++i) {
    cache->indexA[i] = static_cast<uint8>(v[i].indexA);
    cache->indexB[i] = static_cast<uint8>(v[i].indexB);
  }

  if (input->useRadii) {
    const float rA = proxyA.m_radius;
    const float rB = proxyB.m_radius;
    if (output->distance > rA + rB && output->distance > b2_epsilon) {
      // Apart with their skins: the points moved out to them.
      output->distance -= rA + rB;
      b2Vec2 normal = output->pointB - output->pointA;
      normal.Normalize();
      output->pointA += rA * normal;
      output->pointB -= rB * normal;
    } else {
      const b2Vec2 p = 0.5f * (output->pointA + output->pointB);
      output->pointA = p;
      output->pointB = p;
      output->distance = 0.0f;
    }
  }
}

#if VARROWICK_BOX2D_SHARED
using DistanceFn = void (*)(b2DistanceOutput*, b2SimplexCache*, const b2DistanceInput*);

/// Box2D's own definition, the one after ours.
DistanceFn LibraryOwnDistance() {
  static const auto fn = LibraryFunction<DistanceFn>("_Z10b2DistanceP16b2DistanceOutputP14b2SimplexCachePK15b2DistanceInput",
                                                     "b2Distance");
  return fn;
}
#endif

}  // namespace

uint64_t DistancesHandled() { return handled; }

#if VARROWICK_BOX2D_SHARED

bool DistanceTakenOver() { return true; }

void LibraryDistance(b2DistanceOutput* output, b2SimplexCache* cache, const b2DistanceInput* input) {
  LibraryOwnDistance()(output, cache, input);
}

#else

bool DistanceTakenOver() { return false; }

void LibraryDistance(b2DistanceOutput* output, b2SimplexCache* cache, const b2DistanceInput* input) {
  b2Distance(output, cache, input);
}

#endif

}  // namespace engine::physics_detail

#if VARROWICK_BOX2D_SHARED

void b2Distance(b2DistanceOutput* output, b2SimplexCache* cache, const b2DistanceInput* input) {
  namespace detail = engine::physics_detail;
  if (detail::LibraryDistanceOwn::On()) {
    detail::LibraryOwnDistance()(output, cache, input);
    return;
  }
  detail::Search(output, cache, input);
}

#endif
