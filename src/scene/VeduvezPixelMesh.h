#pragma once
// Flat boxes and stair-cut plates in the style of pixel art, written into a UI
// mesh: coordinates run from the top-left corner of a rectangle, y down, in
// canvas units. The drawer's and the store's painted chrome share it.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/ui/VertexHelper.h"

/// Writes boxes into `Mesh` relative to `Bounds` (toolkit units, y up), each colour tinted by `Tint`.
struct VeduvezPixelMesh {
  engine::VertexHelper* Mesh = nullptr;
  engine::Rect Bounds{};
  engine::Color Tint = engine::Color::White();

  /// One quad (bottom-left, top-left, top-right, bottom-right); nothing for a zero or negative size.
  void Box(float x, float y, float w, float h, uint32_t rgb) const;
  /// A rectangle whose corners step in by one unit per row, `cut` rows deep (at most half the shorter side).
  void Plate(float x, float y, float w, float h, uint32_t rgb, float cut) const;
};
