/*
 * Thins polylines and tests closed polygons. SimplifyPolyline keeps the ends and splits spans at
 * their farthest point until the rest lies within tolerance; IsSimplePolygon compares pairs of
 * edges by the signs of cross products, after PolygonArea rules out shapes without area. Polygons
 * close implicitly: the last point joins the first.
 */
#include "engine/core/Geometry.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {
// Distance from p to the segment a..b (to a when the segment is a point).
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0.0f;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  const Vec2 q = a + ab * t;
  return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y));
}
}  // namespace

std::vector<Vec2> SimplifyPolyline(const std::vector<Vec2>& points, float tolerance) {
  const int n = static_cast<int>(points.size());
  if (n <= 2) return points;
  std::vector<bool> keep(static_cast<size_t>(n), false);
  keep[0] = keep[static_cast<size_t>(n - 1)] = true;
  // An explicit stack replaces recursion, so a long line cannot exhaust the call stack. With
  // (0,0), (1,0.1), (2,0) the middle point is 0.1 away: tolerance 0.2 drops it, 0.05 keeps it.
  std::vector<std::pair<int, int>> spans{{0, n - 1}};
  while (!spans.empty()) {
    const auto [first, last] = spans.back();
    spans.pop_back();
    float worst = -1;
    int index = -1;
    for (int i = first + 1; i < last; ++i) {
      const float d = SegmentDistance(points[static_cast<size_t>(i)], points[static_cast<size_t>(first)],
                                      points[static_cast<size_t>(last)]);
      if (d > worst) {
        worst = d;
        index = i;
      }
    }
    if (index >= 0 && worst > tolerance) {
      keep[static_cast<size_t>(index)] = true;
      spans.push_back({first, index});
      spans.push_back({index, last});
    }
  }
  std::vector<Vec2> out;
  for (int i = 0; i < n; ++i)
    if (keep[static_cast<size_t>(i)]) out.push_back(points[static_cast<size_t>(i)]);
  return out;
}

namespace {
// Positive when o, a, b turn counter-clockwise, zero when they lie on one line.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
bool OnSegment(Vec2 p, Vec2 a, Vec2 b) {
  // A box test alone, enough because SegmentsMeet has already found p on the line through a and b.
  return std::fmin(a.x, b.x) <= p.x && p.x <= std::fmax(a.x, b.x) && std::fmin(a.y, b.y) <= p.y && p.y <= std::fmax(a.y, b.y);
}
// The closed segments a..b and c..d share a point.
bool SegmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  // Opposite signs mean each segment's ends lie on both sides of the other. The zero cases below
  // catch touching: (0,0)-(2,0) meets (1,0)-(1,1) through d3.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  return (d1 == 0 && OnSegment(a, c, d)) || (d2 == 0 && OnSegment(b, c, d)) || (d3 == 0 && OnSegment(c, a, b)) ||
         (d4 == 0 && OnSegment(d, a, b));
}
}  // namespace

bool IsSimplePolygon(const std::vector<Vec2>& points) {
  const size_t n = points.size();
  if (n < 3 || std::fabs(PolygonArea(points)) <= 0) return false;
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
      if (SegmentsMeet(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n])) return false;
    }
  return true;
}

float PolygonArea(const std::vector<Vec2>& points) {
  double sum = 0;
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    // A 2 by 1 rectangle at the origin, taken counter-clockwise, sums to 4 and gives 2; fewer than
    // three points give 0.
    const Vec2 a = points[i], b = points[(i + 1) % n];
    sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return static_cast<float>(sum * 0.5);
}

}  // namespace engine
