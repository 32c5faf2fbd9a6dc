// Box2D's sweeps ask b2TimeOfImpact of every contact with a swept body, and again of each contact
// of a body that a sweep event has moved; in a crowded step that is over a thousand calls, most for
// shapes that lie too far apart to meet within the step. Debian's shared libbox2d calls it through
// its procedure linkage table, so the definition here, exported by the executable, takes the calls:
// it answers those pairs at once (no touch, as Box2D would) and hands the rest to Box2D's own,
// reached through dlsym. Where Box2D is linked statically its own runs alone.
#include <box2d/b2_time_of_impact.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/physics/internal/PhysicsDetail.h"

namespace engine::physics_detail {

namespace {

#if VARROWICK_BOX2D_SHARED
using TimeOfImpactFn = void (*)(b2TOIOutput*, const b2TOIInput*);

TimeOfImpactFn boxTimeOfImpact = nullptr;
#endif

/// The farthest point of a shape's core (what Box2D's sweeps measure: a polygon without its skin)
/// from `centre`, in its body's frame.
float ReachOf(const b2DistanceProxy& p, b2Vec2 centre) {
  float far = 0;
  for (int32 i = 0; i < p.m_count; ++i) far = std::max(far, b2DistanceSquared(p.m_vertices[i], centre));
  return std::sqrt(far);
}

/// A circle round a shape's core, in its body's frame: the one round the core's box.
struct CoreCircle {
  b2Vec2 centre;
  float radius;
};

CoreCircle CircleOf(const b2DistanceProxy& p) {
  b2Vec2 lo = p.m_vertices[0], hi = lo;
  for (int32 i = 1; i < p.m_count; ++i) {
    lo = b2Min(lo, p.m_vertices[i]);
    hi = b2Max(hi, p.m_vertices[i]);
  }
  return {0.5f * (lo + hi), 0.5f * (hi - lo).Length()};
}

/// The nearest the relative path `gap + t closing` (t in [0, 1]) comes to the origin.
float NearestApproach(b2Vec2 gap, b2Vec2 closing) {
  const float closingSq = b2Dot(closing, closing);
  const float along = closingSq > 0 ? std::clamp(-b2Dot(gap, closing) / closingSq, 0.0f, 1.0f) : 0.0f;
  return (gap + along * closing).Length();
}

/// Whether some face normal of either core, placed where the sweeps begin, parts them by more than
/// `limit` all through: along a fixed axis the motion closes the gap by at most the centres'
/// relative travel toward each other (`closing`, b's less a's) and `turns`, each core's turn at
/// its reach.
bool FacesPart(const b2DistanceProxy& pa, const b2Transform& xa, const b2DistanceProxy& pb, const b2Transform& xb,
               b2Vec2 closing, float turns, float limit) {
  b2Vec2 a[b2_maxPolygonVertices], b[b2_maxPolygonVertices];
  const int32 na = std::min(pa.m_count, b2_maxPolygonVertices), nb = std::min(pb.m_count, b2_maxPolygonVertices);
  for (int32 i = 0; i < na; ++i) a[i] = b2Mul(xa, pa.m_vertices[i]);
  for (int32 i = 0; i < nb; ++i) b[i] = b2Mul(xb, pb.m_vertices[i]);
  auto parts = [&](b2Vec2 n) {  // n points from a toward b
    float hi = -b2_maxFloat, lo = b2_maxFloat;
    for (int32 i = 0; i < na; ++i) hi = std::max(hi, b2Dot(n, a[i]));
    for (int32 i = 0; i < nb; ++i) lo = std::min(lo, b2Dot(n, b[i]));
    return lo - hi + std::min(0.0f, b2Dot(n, closing)) - turns > limit;
  };
  auto faces = [&](const b2Vec2* v, int32 n, float side) {
    if (n < 3) return false;
    for (int32 i = 0; i < n; ++i) {
      const b2Vec2 e = v[i + 1 < n ? i + 1 : 0] - v[i];
      b2Vec2 normal(e.y, -e.x);
      if (normal.Normalize() > b2_epsilon && parts(side * normal)) return true;
    }
    return false;
  };
  return faces(a, na, 1.0f) || faces(b, nb, -1.0f);
}

}  // namespace

#if VARROWICK_BOX2D_SHARED

void ResolveTimeOfImpact() {
  if (boxTimeOfImpact) return;
  boxTimeOfImpact =
      reinterpret_cast<TimeOfImpactFn>(dlsym(RTLD_NEXT, "_Z14b2TimeOfImpactP11b2TOIOutputPK10b2TOIInput"));
  if (!boxTimeOfImpact) {
    std::fprintf(stderr, "physics: Box2D's b2TimeOfImpact not found\n");
    std::abort();
  }
}

void BoxTimeOfImpact(b2TOIOutput* output, const b2TOIInput* input) {
  ResolveTimeOfImpact();
  boxTimeOfImpact(output, input);
}

#else

void ResolveTimeOfImpact() {}

void BoxTimeOfImpact(b2TOIOutput* output, const b2TOIInput* input) { b2TimeOfImpact(output, input); }

#endif

bool SweepsStayApart(const b2TOIInput& in) {
  // Each sweep moves its body's centre in a straight line and turns it evenly over the interval,
  // so a point of a core `arm` from its body's centre lies off its start by that travel and at
  // most the turn times the arm. Box2D reports a touch only where the cores come within its
  // target and tolerance; room is left for rounding in both measures. NaN answers no.
  const b2Sweep& sa = in.sweepA;
  const b2Sweep& sb = in.sweepB;
  const float target = std::max(b2_linearSlop, in.proxyA.m_radius + in.proxyB.m_radius - 3.0f * b2_linearSlop);
  const float limit = target + 0.25f * b2_linearSlop + b2_linearSlop;
  const float reachA = ReachOf(in.proxyA, sa.localCenter);
  const float reachB = ReachOf(in.proxyB, sb.localCenter);
  const b2Vec2 closing = (sb.c - sb.c0) - (sa.c - sa.c0);
  if (!std::isfinite(closing.x + closing.y + sa.a0 + sa.a + sb.a0 + sb.a)) return false;
  // Most pairs part as circles round the bodies' centres, whichever way they turn.
  if (NearestApproach(sb.c0 - sa.c0, closing) - reachA - reachB > limit) return true;
  b2Transform xa, xb;
  sa.GetTransform(&xa, 0);
  sb.GetTransform(&xb, 0);
  // Circles round the cores, which drift off the centres' paths as the bodies turn.
  const CoreCircle a = CircleOf(in.proxyA);
  const CoreCircle b = CircleOf(in.proxyB);
  const float drift = std::fabs(sa.a - sa.a0) * (a.centre - sa.localCenter).Length() +
                      std::fabs(sb.a - sb.a0) * (b.centre - sb.localCenter).Length();
  if (NearestApproach(b2Mul(xb, b.centre) - b2Mul(xa, a.centre), closing) - drift - a.radius - b.radius > limit)
    return true;
  // Long thin cores (gun parts) part along a face.
  const float turns = std::fabs(sa.a - sa.a0) * reachA + std::fabs(sb.a - sb.a0) * reachB;
  return FacesPart(in.proxyA, xa, in.proxyB, xb, closing, turns, limit);
}

}  // namespace engine::physics_detail

#if VARROWICK_BOX2D_SHARED

void b2TimeOfImpact(b2TOIOutput* output, const b2TOIInput* input) {
  if (engine::physics_detail::SweepsStayApart(*input)) {
    output->state = b2TOIOutput::e_separated;
    output->t = input->tMax;
    return;
  }
  engine::physics_detail::BoxTimeOfImpact(output, input);
}

#endif
