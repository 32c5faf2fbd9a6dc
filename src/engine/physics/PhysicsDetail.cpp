#include "engine/physics/PhysicsDetail.h"

#include <algorithm>

namespace engine::physics_detail {

namespace {

constexpr float kWeld = 0.5f * b2_linearSlop;
constexpr float kMinArea = 1e-6f;

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Convex hull (counter-clockwise, no collinear points) of up to 64 points.
int Hull(const Vec2* in, int count, Vec2* out) {
  Vec2 pts[64];
  int n = 0;
  for (int i = 0; i < count && n < 64; ++i) {
    if (!Finite(in[i])) return 0;
    bool dup = false;
    for (int j = 0; j < n; ++j)
      if ((pts[j] - in[i]).SqrLength() < kWeld * kWeld) dup = true;
    if (!dup) pts[n++] = in[i];
  }
  if (n < 3) return 0;
  std::sort(pts, pts + n, [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  Vec2 h[130];
  int k = 0;
  for (int i = 0; i < n; ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  for (int i = n - 2, t = k + 1; i >= 0; --i) {
    while (k >= t && Cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  int m = k - 1;
  if (m < 3) return 0;
  float area = 0;
  for (int i = 0; i < m; ++i) area += Vec2::Cross(h[i], h[(i + 1) % m]);
  if (area * 0.5f < kMinArea) return 0;
  for (int i = 0; i < m; ++i) out[i] = h[i];
  return m;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

void ShapeBuilder::AddConvex(const Vec2* points, int count) {
  Vec2 hull[64];
  int n = Hull(points, std::min(count, 64), hull);
  if (n < 3) return;
  if (n <= b2_maxPolygonVertices) {
    b2Vec2 v[b2_maxPolygonVertices];
    for (int i = 0; i < n; ++i) v[i] = ToB2(hull[i]);
    b2PolygonShape s;
    s.Set(v, n);
    polygons.push_back(s);
    return;
  }
  // Too many corners for one Box2D polygon: a fan of pieces of at most 8.
  for (int start = 1; start < n - 1; start += b2_maxPolygonVertices - 2) {
    int end = std::min(n - 1, start + b2_maxPolygonVertices - 2);
    Vec2 piece[b2_maxPolygonVertices];
    int m = 0;
    piece[m++] = hull[0];
    for (int i = start; i <= end; ++i) piece[m++] = hull[i];
    AddConvex(piece, m);
  }
}

void ShapeBuilder::AddOutline(const Vec2* points, int count) {
  if (count < 3 || count > 256) return;
  std::vector<Vec2> poly(points, points + count);
  for (Vec2 p : poly)
    if (!Finite(p)) return;
  float area = 0;
  for (int i = 0; i < count; ++i) area += Vec2::Cross(poly[i], poly[(i + 1) % count]);
  if (std::fabs(area) * 0.5f < kMinArea) return;
  if (area < 0) std::reverse(poly.begin(), poly.end());
  // Convex outlines go in whole.
  bool convex = true;
  for (int i = 0; i < count && convex; ++i)
    if (Cross(poly[i], poly[(i + 1) % count], poly[(i + 2) % count]) < 0) convex = false;
  if (convex) {
    AddConvex(poly.data(), count);
    return;
  }
  // Ear clipping into triangles.
  while (poly.size() > 3) {
    const int n = static_cast<int>(poly.size());
    bool clipped = false;
    for (int i = 0; i < n; ++i) {
      Vec2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
      if (Cross(a, b, c) <= 0) continue;
      bool inside = false;
      for (int j = 0; j < n && !inside; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        inside = InTriangle(poly[j], a, b, c);
      }
      if (inside) continue;
      Vec2 tri[3] = {a, b, c};
      AddConvex(tri, 3);
      poly.erase(poly.begin() + i);
      clipped = true;
      break;
    }
    if (!clipped) return;  // not a simple polygon: keep what we have
  }
  AddConvex(poly.data(), 3);
}

void ShapeBuilder::AddCircle(Vec2 center, float radius) {
  if (!Finite(center) || !Finite(radius) || radius <= 1e-5f) return;
  b2CircleShape s;
  s.m_p = ToB2(center);
  s.m_radius = radius;
  circles.push_back(s);
}

PlacedShape Place(const b2Shape* s, const b2Transform& xf) {
  PlacedShape p;
  p.proxy.Set(s, 0);
  p.xf = xf;
  p.visible = s->GetType() == b2Shape::e_circle ? s->m_radius : 0.0f;
  return p;
}

PlacedShape Place(const b2Fixture* f) { return Place(f->GetShape(), f->GetBody()->GetTransform()); }

DistanceResult ShapeDistance(const PlacedShape& a, const PlacedShape& b) {
  b2DistanceInput in;
  in.proxyA = a.proxy;
  in.proxyB = b.proxy;
  in.transformA = a.xf;
  in.transformB = b.xf;
  in.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  DistanceResult r;
  r.core = out.distance;
  r.surface = out.distance - a.visible - b.visible;
  r.pointA = FromB2(out.pointA);
  r.pointB = FromB2(out.pointB);
  return r;
}

namespace {
Vec2 Centroid(const PlacedShape& s) {
  b2Vec2 c(0, 0);
  for (int i = 0; i < s.proxy.m_count; ++i) c += b2Mul(s.xf, s.proxy.m_vertices[i]);
  if (s.proxy.m_count > 0) c *= 1.0f / static_cast<float>(s.proxy.m_count);
  return FromB2(c);
}
}  // namespace

SatResult Separate(const PlacedShape& a, const PlacedShape& b) {
  Vec2 va[b2_maxPolygonVertices], vb[b2_maxPolygonVertices];
  const int na = std::min(a.proxy.m_count, b2_maxPolygonVertices), nb = std::min(b.proxy.m_count, b2_maxPolygonVertices);
  for (int i = 0; i < na; ++i) va[i] = FromB2(b2Mul(a.xf, a.proxy.m_vertices[i]));
  for (int i = 0; i < nb; ++i) vb[i] = FromB2(b2Mul(b.xf, b.proxy.m_vertices[i]));
  SatResult best{-b2_maxFloat, {}};
  auto test = [&](Vec2 n) {
    n = n.Normalized();
    if (n.SqrLength() == 0) return;
    float maxA = -b2_maxFloat, minB = b2_maxFloat;
    for (int i = 0; i < na; ++i) maxA = std::max(maxA, Vec2::Dot(n, va[i]));
    for (int i = 0; i < nb; ++i) minB = std::min(minB, Vec2::Dot(n, vb[i]));
    float sep = minB - maxA - a.visible - b.visible;
    if (sep > best.separation) best = {sep, n};
  };
  auto edges = [&](const Vec2* v, int n, float sign) {
    for (int i = 0; i < n && n >= 2; ++i) {
      Vec2 e = v[(i + 1) % n] - v[i];
      Vec2 normal{e.y, -e.x};
      test(normal * sign);
      if (n == 2) test(normal * -sign);
    }
  };
  edges(va, na, 1.0f);
  edges(vb, nb, -1.0f);
  if (na == 1 && nb == 1) test(vb[0] - va[0]);
  if (best.separation == -b2_maxFloat) best.separation = 0;
  return best;
}

SweepResult Sweep(const PlacedShape& cast, Vec2 delta, const PlacedShape& other) {
  SweepResult r;
  DistanceResult d = ShapeDistance(other, cast);
  if (d.surface <= kTouchSlop) {
    r.hit = true;
    r.fraction = 0;
    if (d.core > 1e-6f) {
      r.normal = (d.pointB - d.pointA) / d.core;
    } else {
      // The cores touch or overlap: GJK has no direction, the least penetration axis has.
      Vec2 n = Separate(other, cast).normal;
      if (n.SqrLength() == 0) n = (Centroid(cast) - Centroid(other)).Normalized();
      if (n.SqrLength() == 0) n = (-delta).Normalized();
      if (n.SqrLength() == 0) n = {0, 1};
      r.normal = n;
    }
    r.point = d.pointA + r.normal * other.visible;
    return r;
  }
  if (delta.SqrLength() < kMinCastLength * kMinCastLength) return r;
  PlacedShape moving = cast;
  float t = 0;
  // Conservative advancement: the distance of two convex shapes is convex in
  // the travel, so stepping by gap / closing speed never passes the contact.
  for (int iter = 0; iter < 40; ++iter) {
    Vec2 n = (d.pointB - d.pointA) / d.core;
    float closing = -Vec2::Dot(delta, n);
    if (closing <= 0) return r;
    t += (d.surface - 0.5f * kTouchSlop) / closing;
    if (t > 1) return r;
    moving.xf.p = cast.xf.p + ToB2(delta * t);
    d = ShapeDistance(other, moving);
    if (d.surface <= kTouchSlop) {
      r.hit = true;
      r.fraction = std::max(t, 0.0f);
      r.normal = d.core > 1e-6f ? (d.pointB - d.pointA) / d.core : n;
      r.point = d.pointA + r.normal * other.visible;
      return r;
    }
  }
  return r;
}

b2AABB TightBounds(const PlacedShape& s) {
  b2AABB box;
  box.lowerBound.Set(b2_maxFloat, b2_maxFloat);
  box.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
  for (int i = 0; i < s.proxy.m_count; ++i) {
    b2Vec2 v = b2Mul(s.xf, s.proxy.m_vertices[i]);
    box.lowerBound = b2Min(box.lowerBound, v);
    box.upperBound = b2Max(box.upperBound, v);
  }
  b2Vec2 r(s.visible, s.visible);
  box.lowerBound -= r;
  box.upperBound += r;
  return box;
}

}  // namespace engine::physics_detail
