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

float PolygonArea(const std::vector<Vec2>& points) {
  double sum = 0;
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = points[i], b = points[(i + 1) % n];
    sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return static_cast<float>(sum * 0.5);
}

}  // namespace engine
