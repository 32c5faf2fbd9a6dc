#include "engine/physics/internal/PhysicsDetail.h"

#include <algorithm>
#include <array>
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

// Whether b lies on the straight line through a and c (within the weld tolerance).
bool Flat(Vec2 a, Vec2 b, Vec2 c) {
  const float span = (c - a).Length();
  return span < kWeld || std::fabs(Cross(a, b, c)) / span < kWeld * 0.2f;
}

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
      if (!Near(a, b) && !Flat(a, b, c)) continue;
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

// A convex loop of more corners than one piece holds, as wedges about its centroid:
// compact where a fan from one corner would give long thin slices.
void SplitConvex(const Loop& p, size_t maxCorners, std::vector<Loop>& out) {
  Vec2 centroid{};
  float area = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % p.size()];
    const float cr = Vec2::Cross(a, b);
    area += cr;
    centroid = centroid + (a + b) * cr;
  }
  centroid = centroid / (3 * area);
  const size_t n = p.size(), edges = maxCorners - 2;  // each wedge: the centroid and edges + 1 corners
  const size_t wedges = (n + edges - 1) / edges;
  size_t at = 0;
  for (size_t w = 0; w < wedges; ++w) {
    const size_t end = (w + 1) * n / wedges;  // spread the corners evenly
    Loop piece{centroid};
    for (size_t i = at; i <= end; ++i) piece.push_back(p[i % n]);
    out.push_back(std::move(piece));
    at = end;
  }
}

// Triangles (corner indices) of a simple counter-clockwise loop; false when no ear is left to cut.
bool EarClip(const Loop& p, std::vector<std::array<int, 3>>& triangles) {
  std::vector<int> left(p.size());
  for (size_t i = 0; i < left.size(); ++i) left[i] = static_cast<int>(i);
  while (left.size() > 3) {
    const size_t n = left.size();
    bool clipped = false;
    for (size_t i = 0; i < n && !clipped; ++i) {
      const int ia = left[(i + n - 1) % n], ib = left[i], ic = left[(i + 1) % n];
      Vec2 a = p[ia], b = p[ib], c = p[ic];
      if (Cross(a, b, c) <= 0) continue;
      bool blocked = false;
      for (size_t j = 0; j < n && !blocked; ++j)
        if (j != i && j != (i + 1) % n && j != (i + n - 1) % n) blocked = BlocksEar(p[left[j]], a, b, c);
      if (blocked) continue;
      triangles.push_back({ia, ib, ic});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) return false;
  }
  if (Cross(p[left[0]], p[left[1]], p[left[2]]) > 0) triangles.push_back({left[0], left[1], left[2]});
  return true;
}

// Whether the diagonal a-b of the quad a, d, b, c (counter-clockwise) should give way to c-d:
// d lies inside the circle through a, b, c, or on it and c-d is the shorter diagonal
// (a round outline's corners all lie on one circle; the short diagonals keep its pieces fat).
bool ShouldFlip(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const double ax = a.x - d.x, ay = a.y - d.y, bx = b.x - d.x, by = b.y - d.y, cx = c.x - d.x, cy = c.y - d.y;
  const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const double det = ax * (by * c2 - b2 * cy) - ay * (bx * c2 - b2 * cx) + a2 * (bx * cy - by * cx);
  const double scale = std::max({a2, b2, c2});
  const double margin = 1e-6 * scale * scale;
  if (det > margin) return true;
  return det > -margin && (c - d).SqrLength() < 0.98f * (a - b).SqrLength();
}

// Flips diagonals until every one is locally Delaunay: the triangles get as fat as the
// outline allows, so no later piece is a sliver reaching across the outline.
void MakeDelaunay(const Loop& p, std::vector<std::array<int, 3>>& tris) {
  const int n = static_cast<int>(p.size());
  std::vector<int> owner(static_cast<size_t>(n) * n, -1);  // triangle holding the directed edge u -> v
  auto at = [&](int u, int v) -> int& { return owner[static_cast<size_t>(u) * n + v]; };
  auto file = [&](int t) {
    for (int k = 0; k < 3; ++k) at(tris[t][k], tris[t][(k + 1) % 3]) = t;
  };
  std::vector<std::pair<int, int>> todo;
  for (int t = 0; t < static_cast<int>(tris.size()); ++t) file(t);
  for (const auto& t : tris)
    for (int k = 0; k < 3; ++k) todo.emplace_back(t[k], t[(k + 1) % 3]);
  auto third = [&](int t, int u, int v) {
    for (int k : tris[t])
      if (k != u && k != v) return k;
    return -1;
  };
  const float minArea = 2 * kMinArea;
  for (size_t budget = 8 * todo.size() + 64; !todo.empty() && budget > 0; --budget) {
    auto [u, v] = todo.back();
    todo.pop_back();
    const int t1 = at(u, v), t2 = at(v, u);
    if (t1 < 0 || t2 < 0) continue;  // an outline edge, or flipped away since
    const int c = third(t1, u, v), d = third(t2, v, u);
    // t1 = (u, v, c) and t2 = (v, u, d): the quad u, d, v, c; its other diagonal is c-d.
    if (Cross(p[u], p[d], p[c]) <= minArea || Cross(p[d], p[v], p[c]) <= minArea) continue;
    if (!ShouldFlip(p[u], p[v], p[c], p[d])) continue;
    at(u, v) = at(v, u) = -1;
    tris[t1] = {u, d, c};
    tris[t2] = {d, v, c};
    file(t1);
    file(t2);
    todo.emplace_back(u, d);
    todo.emplace_back(d, v);
    todo.emplace_back(v, c);
    todo.emplace_back(c, u);
  }
}

// Whether b turns left from a to c, or goes straight on.
bool ConvexOrFlat(Vec2 a, Vec2 b, Vec2 c) { return Cross(a, b, c) > 0 || Flat(a, b, c); }

bool StrictlyConvex(const Loop& p) {
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) <= 0) return false;
  return true;
}

size_t Corners(const Loop& p) {
  size_t corners = 0;
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    if (!Flat(p[(i + n - 1) % n], p[i], p[(i + 1) % n])) ++corners;
  return corners;
}

// An exact convex split of a simple counter-clockwise loop into pieces of at most
// `maxCorners`: Delaunay triangles, then the longest shared diagonals removed first
// wherever both ends stay convex (so the seams left are short and the pieces compact).
bool Decompose(const Loop& p, size_t maxCorners, std::vector<Loop>& out) {
  std::vector<std::array<int, 3>> tris;
  if (!EarClip(p, tris)) return false;
  MakeDelaunay(p, tris);
  const int n = static_cast<int>(p.size());
  std::vector<std::vector<int>> pieces(tris.size());
  std::vector<int> root(tris.size());
  std::vector<int> owner(static_cast<size_t>(n) * n, -1);
  struct Seam {
    int u, v;
    float length;
  };
  std::vector<Seam> seams;
  for (size_t t = 0; t < tris.size(); ++t) {
    pieces[t].assign(tris[t].begin(), tris[t].end());
    root[t] = static_cast<int>(t);
    for (int k = 0; k < 3; ++k) owner[static_cast<size_t>(tris[t][k]) * n + tris[t][(k + 1) % 3]] = static_cast<int>(t);
  }
  for (const auto& t : tris)
    for (int k = 0; k < 3; ++k) {
      const int u = t[k], v = t[(k + 1) % 3];
      if (u < v && owner[static_cast<size_t>(v) * n + u] >= 0) seams.push_back({u, v, (p[u] - p[v]).Length()});
    }
  std::sort(seams.begin(), seams.end(), [](const Seam& a, const Seam& b) {
    return a.length != b.length ? a.length > b.length : (a.u != b.u ? a.u < b.u : a.v < b.v);
  });
  auto find = [&](int t) {
    while (root[t] != t) t = root[t] = root[root[t]];
    return t;
  };
  Loop corners;
  // The merge of the two pieces on a seam, when it stays convex and within the corners.
  auto tryMerge = [&](const Seam& s, std::vector<int>& merged, int& P, int& Q) {
    P = find(owner[static_cast<size_t>(s.u) * n + s.v]);
    Q = find(owner[static_cast<size_t>(s.v) * n + s.u]);
    if (P == Q) return false;
    const std::vector<int>& a = pieces[P];
    const std::vector<int>& b = pieces[Q];
    const size_t na = a.size(), nb = b.size();
    // P runs u -> v along the seam, Q runs v -> u.
    size_t i = 0, j = 0;
    while (i < na && !(a[i] == s.u && a[(i + 1) % na] == s.v)) ++i;
    while (j < nb && !(b[j] == s.v && b[(j + 1) % nb] == s.u)) ++j;
    if (i == na || j == nb) return false;
    merged.clear();
    for (size_t k = 1; k <= na; ++k) merged.push_back(a[(i + k) % na]);  // v ... u
    for (size_t k = 2; k < nb; ++k) merged.push_back(b[(j + k) % nb]);   // after u ... before v
    const size_t m = merged.size();
    for (size_t k = 0; k < m; ++k) {
      const int x = merged[k];
      if ((x == s.u || x == s.v) && !ConvexOrFlat(p[merged[(k + m - 1) % m]], p[x], p[merged[(k + 1) % m]])) return false;
    }
    corners.clear();
    for (int x : merged) corners.push_back(p[x]);
    return Corners(corners) <= maxCorners;
  };
  std::vector<int> merged;
  for (const Seam& s : seams) {
    int P, Q;
    if (!tryMerge(s, merged, P, Q)) continue;
    pieces[P] = merged;
    pieces[Q].clear();
    root[Q] = P;
  }
  for (size_t t = 0; t < pieces.size(); ++t) {
    if (find(static_cast<int>(t)) != static_cast<int>(t) || pieces[t].empty()) continue;
    Loop piece;
    for (int x : pieces[t]) piece.push_back(p[x]);
    Clean(piece);
    if (piece.size() >= 3) out.push_back(std::move(piece));
  }
  return true;
}

}  // namespace

bool EarBlockedBy(Vec2 p, Vec2 a, Vec2 b, Vec2 c) { return BlocksEar(p, a, b, c); }

bool ClipEars(const std::vector<Vec2>& loop, std::vector<std::array<int, 3>>& triangles) {
  return EarClip(loop, triangles);
}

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
      if (loop.size() <= static_cast<size_t>(b2_maxPolygonVertices)) pieces.push_back(std::move(loop));
      else SplitConvex(loop, b2_maxPolygonVertices, pieces);
      continue;
    }
    if (!Decompose(loop, b2_maxPolygonVertices, pieces)) return false;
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

void MeasureReach(const b2Body& body, BodyReach& reach) {
  b2Vec2 lo(b2_maxFloat, b2_maxFloat), hi(-b2_maxFloat, -b2_maxFloat);
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    const b2Shape* s = f->GetShape();
    if (s->GetType() == b2Shape::e_circle) {
      const b2Vec2 c = static_cast<const b2CircleShape*>(s)->m_p;
      lo = b2Min(lo, c);
      hi = b2Max(hi, c);
    } else if (s->GetType() == b2Shape::e_polygon) {
      const auto* p = static_cast<const b2PolygonShape*>(s);
      for (int i = 0; i < p->m_count; ++i) {
        lo = b2Min(lo, p->m_vertices[i]);
        hi = b2Max(hi, p->m_vertices[i]);
      }
    } else {
      reach.center.SetZero();
      reach.radius = b2_maxFloat;
      return;
    }
  }
  reach.center = lo.x <= hi.x ? 0.5f * (lo + hi) : b2Vec2_zero;
  reach.radius = 0;
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    const b2Shape* s = f->GetShape();
    if (s->GetType() == b2Shape::e_circle) {
      const b2Vec2 c = static_cast<const b2CircleShape*>(s)->m_p;
      reach.radius = std::max(reach.radius, (c - reach.center).Length() + s->m_radius);
    } else {
      const auto* p = static_cast<const b2PolygonShape*>(s);
      for (int i = 0; i < p->m_count; ++i)
        reach.radius = std::max(reach.radius, (p->m_vertices[i] - reach.center).Length() + s->m_radius);
    }
  }
}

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
