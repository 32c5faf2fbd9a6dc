#include "engine/physics/internal/PhysicsDetail.h"

#include <algorithm>
#include <cmath>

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

namespace {

using Loop = std::vector<Vec2>;

bool Near(Vec2 a, Vec2 b) { return (a - b).SqrLength() < kWeld * kWeld; }

float SignedArea(const Loop& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
  return a * 0.5f;
}

// Welds repeated neighbours and drops corners that lie on the line through
// their neighbours (points along an edge, zero-width spikes), until none is left.
void Clean(Loop& p) {
  bool changed = true;
  while (changed && p.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      const size_t n = p.size();
      Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      float span = (c - a).Length();
      bool flat = Near(a, b) || (span < kWeld ? true : std::fabs(Cross(a, b, c)) / span < kWeld * 0.2f);
      if (!flat) continue;
      p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
      changed = true;
      break;
    }
  }
  if (p.size() < 3) p.clear();
}

// Splits an outline that visits one point twice (blobs touching at a corner)
// into its loops.
void SplitPinches(Loop p, std::vector<Loop>& out) {
  std::vector<Loop> work{std::move(p)};
  while (!work.empty()) {
    Loop cur = std::move(work.back());
    work.pop_back();
    Clean(cur);
    if (cur.empty()) continue;
    bool split = false;
    const size_t n = cur.size();
    for (size_t i = 0; i < n && !split; ++i)
      for (size_t j = i + 2; j < n && !split; ++j) {
        if (!Near(cur[i], cur[j]) || (i == 0 && j == n - 1)) continue;
        work.emplace_back(cur.begin() + static_cast<std::ptrdiff_t>(i), cur.begin() + static_cast<std::ptrdiff_t>(j));
        Loop rest(cur.begin() + static_cast<std::ptrdiff_t>(j), cur.end());
        rest.insert(rest.end(), cur.begin(), cur.begin() + static_cast<std::ptrdiff_t>(i));
        work.push_back(std::move(rest));
        split = true;
      }
    if (!split) out.push_back(std::move(cur));
  }
}

// Whether two edges that share no end cross or touch.
bool SegmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  auto onSegment = [](Vec2 p, Vec2 q, Vec2 r) {  // r on segment pq, given collinear
    return std::min(p.x, q.x) - kWeld <= r.x && r.x <= std::max(p.x, q.x) + kWeld && std::min(p.y, q.y) - kWeld <= r.y &&
           r.y <= std::max(p.y, q.y) + kWeld;
  };
  auto line = [](Vec2 p, Vec2 q, float cr) { return std::fabs(cr) <= kWeld * (q - p).Length(); };
  return (line(c, d, d1) && onSegment(c, d, a)) || (line(c, d, d2) && onSegment(c, d, b)) ||
         (line(a, b, d3) && onSegment(a, b, c)) || (line(a, b, d4) && onSegment(a, b, d));
}

bool SelfCrossing(const Loop& p) {
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (SegmentsMeet(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
    }
  return false;
}

// Strictly inside the counter-clockwise triangle abc, or on the open diagonal ac.
bool BlocksEar(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  if (Near(p, a) || Near(p, b) || Near(p, c)) return false;
  float ab = Cross(a, b, p), bc = Cross(b, c, p), ca = Cross(c, a, p);
  if (ab > 0 && bc > 0 && ca > 0) return true;
  float len = (c - a).Length();
  return std::fabs(ca) <= kWeld * len && Vec2::Dot(p - a, c - a) > 0 && Vec2::Dot(p - c, a - c) > 0;
}

// Triangles of a simple counter-clockwise loop; false when no ear is left to cut.
bool EarClip(Loop p, std::vector<Loop>& triangles) {
  while (p.size() > 3) {
    const size_t n = p.size();
    bool clipped = false;
    for (size_t i = 0; i < n && !clipped; ++i) {
      Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      if (Cross(a, b, c) <= 0) continue;
      bool blocked = false;
      for (size_t j = 0; j < n && !blocked; ++j)
        if (j != i && j != (i + 1) % n && j != (i + n - 1) % n) blocked = BlocksEar(p[j], a, b, c);
      if (blocked) continue;
      triangles.push_back({a, b, c});
      p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) return false;
  }
  if (p.size() == 3 && Cross(p[0], p[1], p[2]) > 0) triangles.push_back(p);
  return true;
}

bool StrictlyConvex(const Loop& p) {
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) <= 0) return false;
  return true;
}

// Joins neighbouring triangles into convex pieces of at most `maxVertices`,
// so a concave outline costs few fixtures.
void MergeConvex(std::vector<Loop>& pieces, size_t maxVertices) {
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t a = 0; a < pieces.size() && !merged; ++a)
      for (size_t b = a + 1; b < pieces.size() && !merged; ++b) {
        const Loop& P = pieces[a];
        const Loop& Q = pieces[b];
        for (size_t i = 0; i < P.size() && !merged; ++i)
          for (size_t j = 0; j < Q.size() && !merged; ++j) {
            // P's edge i -> i+1 is Q's edge j+1 -> j.
            if (!(P[i] == Q[(j + 1) % Q.size()] && P[(i + 1) % P.size()] == Q[j])) continue;
            Loop u;
            for (size_t k = 1; k <= P.size(); ++k) u.push_back(P[(i + k) % P.size()]);
            for (size_t k = 2; k < Q.size(); ++k) u.push_back(Q[(j + k) % Q.size()]);
            Clean(u);
            if (u.size() < 3 || u.size() > maxVertices || !StrictlyConvex(u)) continue;
            pieces[a] = std::move(u);
            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(b));
            merged = true;
          }
      }
  }
}

}  // namespace

bool ShapeBuilder::AddOutline(const Vec2* points, int count) {
  if (count < 3 || count > 256) return false;
  Loop poly;
  for (int i = 0; i < count; ++i) {
    if (!Finite(points[i])) return false;
    if (poly.empty() || !Near(poly.back(), points[i])) poly.push_back(points[i]);
  }
  while (poly.size() > 1 && Near(poly.front(), poly.back())) poly.pop_back();
  const float whole = SignedArea(poly);
  if (std::fabs(whole) < kMinArea) return false;
  if (whole < 0) std::reverse(poly.begin(), poly.end());
  std::vector<Loop> loops;
  SplitPinches(std::move(poly), loops);
  std::vector<Loop> pieces;
  for (Loop& loop : loops) {
    float area = SignedArea(loop);
    if (std::fabs(area) < kMinArea) continue;  // a degenerate piece
    // A loop turning the other way is a hole or a twist; crossing edges have no inside.
    if (area < 0 || SelfCrossing(loop)) return false;
    if (StrictlyConvex(loop)) {
      pieces.push_back(std::move(loop));
      continue;
    }
    size_t first = pieces.size();
    if (!EarClip(loop, pieces)) return false;
    std::vector<Loop> mine(pieces.begin() + static_cast<std::ptrdiff_t>(first), pieces.end());
    pieces.resize(first);
    MergeConvex(mine, b2_maxPolygonVertices);
    for (Loop& m : mine) pieces.push_back(std::move(m));
  }
  if (pieces.empty()) return false;
  for (const Loop& piece : pieces) AddConvex(piece.data(), static_cast<int>(piece.size()));
  return true;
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
