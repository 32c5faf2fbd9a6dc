#pragma once
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

/// An axis-aligned 3D box in world units: centre and half-extents.
struct VeduvezBounds {
  engine::Vec3 Center{};
  engine::Vec3 Extents{};

  engine::Vec3 Min() const { return Center - Extents; }
  engine::Vec3 Max() const { return Center + Extents; }
  /// Grows to the smallest box holding both.
  void Encapsulate(const VeduvezBounds& o) {
    const engine::Vec3 lo(std::min(Min().x, o.Min().x), std::min(Min().y, o.Min().y), std::min(Min().z, o.Min().z));
    const engine::Vec3 hi(std::max(Max().x, o.Max().x), std::max(Max().y, o.Max().y), std::max(Max().z, o.Max().z));
    Center = (lo + hi) * 0.5f;
    Extents = (hi - lo) * 0.5f;
  }
  /// Overlap on all three axes; touching faces count.
  bool Intersects(const VeduvezBounds& o) const {
    return Min().x <= o.Max().x && Max().x >= o.Min().x && Min().y <= o.Max().y && Max().y >= o.Min().y &&
           Min().z <= o.Max().z && Max().z >= o.Min().z;
  }
};
