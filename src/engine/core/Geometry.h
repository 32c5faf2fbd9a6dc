#pragma once
// Small 2D geometry helpers shared by the painters and the physics outlines.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Ramer–Douglas–Peucker: the points of the polyline that keep every dropped point within
/// `tolerance` of the simplified line; the first and last points always stay.
std::vector<Vec2> SimplifyPolyline(const std::vector<Vec2>& points, float tolerance);

/// True when no two non-neighbouring edges of the closed polygon meet or cross and its area is not zero.
bool IsSimplePolygon(const std::vector<Vec2>& points);

/// Signed area of a closed polygon (counter-clockwise positive).
float PolygonArea(const std::vector<Vec2>& points);

}  // namespace engine
