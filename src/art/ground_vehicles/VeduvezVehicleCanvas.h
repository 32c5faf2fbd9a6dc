#pragma once
// The one design-unit canvas of the layered vehicle painters. The painters
// draw in design units that the canvas multiplies by its scale; they differ
// only in how rectangle edges are rounded, how lines and plates are built, and
// whether sheets are copied or blended when they are stacked. Every write is
// clipped to the sheet. Row 0 is the bottom row.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "common/PixelLandscape.h"
#include "common/PixelObjectPainter.h"

/// How a design rectangle becomes pixels.
enum class VehicleRectRounding {
  Corners,          ///< each edge rounded on its own (touching rectangles keep touching)
  PositionAndSize,  ///< corner and size rounded separately
};

/// How a thick line is laid.
enum class VehicleLineStyle {
  AxisSquares,     ///< thickness-sized squares, lower-left on the segment, one per pixel of the longer axis
  LengthSquares,   ///< the same squares, one per pixel of the segment's length
  CentredSquares,  ///< pixel squares centred on the segment (at least two stamps)
  Capsule,         ///< every pixel whose centre lies within the half thickness of the segment
};

/// How a chamfered plate is built.
enum class VehicleChamferStyle {
  Pixel,    ///< the pixel painter's plate on the rounded values
  Rows,     ///< half-unit rows through the rectangle rule
  Octagon,  ///< an eight-sided polygon
};

/// How one sheet is laid on another.
enum class VehicleStampMode {
  Copy,  ///< every source pixel with alpha is copied whole
  Over,  ///< straight-alpha source-over
};

/// The differences between the painters' canvases.
struct VehicleCanvasStyle {
  float Scale = 4;  ///< sheet pixels per design unit
  VehicleRectRounding Rounding = VehicleRectRounding::Corners;
  VehicleLineStyle Line = VehicleLineStyle::AxisSquares;
  VehicleChamferStyle Chamfer = VehicleChamferStyle::Pixel;
};

/// A width x height sheet painted in design units.
class VeduvezVehicleCanvas {
 public:
  VeduvezVehicleCanvas(int width, int height, VehicleCanvasStyle style);

  const int width;
  const int height;
  const VehicleCanvasStyle style;
  /// Design units added to every y the canvas draws (the armoured car raises parts with it).
  float OffsetY = 0;
  /// The pixel painter underneath; its pixels are the sheet.
  PixelObjectPainter painter;
  std::vector<Pixel>& Pixels() { return painter.Pixels; }
  std::vector<Pixel> Take() { return painter.Take(); }

  // ---- design units ----
  void R(float x, float y, float w, float h, uint32_t rgb);
  void Line(float x0, float y0, float x1, float y1, uint32_t rgb, float thickness);
  void Chamfer(float x, float y, float w, float h, float cut, uint32_t rgb);
  /// Even-odd fill of a closed outline of (x, y) pairs.
  void Poly(uint32_t rgb, std::initializer_list<float> xy) { Poly(rgb, xy.begin(), xy.size()); }
  void Poly(uint32_t rgb, const float* xy, size_t count) { Fill(PixelLandscape::Hex(rgb), xy, count); }
  void ClearPoly(std::initializer_list<float> xy) { Fill(Pixel(), xy.begin(), xy.size()); }
  void ClearPoly(const float* xy, size_t count) { Fill(Pixel(), xy, count); }
  /// Sets every pixel whose centre the outline holds to `value`.
  void Fill(Pixel value, const float* xy, size_t count);
  /// The same, asking `colour`(design x, design y) for each pixel's value.
  template <class F>
  void FillWith(const float* xy, size_t count, F colour);
  /// Clears the pixels whose centres lie strictly inside the circle.
  void ClearCircle(float cx, float cy, float radius);

  // ---- sheet pixels ----
  void Set(int x, int y, Pixel p) {
    if (x >= 0 && y >= 0 && x < width && y < height) painter.Pixels[static_cast<size_t>(y) * width + x] = p;
  }
  Pixel Get(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height ? painter.Pixels[static_cast<size_t>(y) * width + x] : Pixel();
  }
  /// Clears a sheet-pixel rectangle (edges cut toward zero), or only its pixels whose centres `inside` accepts.
  void ClearRect(const engine::Rect& r) { ClearInRect(r, [](engine::Vec2) { return true; }); }
  template <class F>
  void ClearInRect(const engine::Rect& r, F inside) {
    const int x1 = std::min(width, static_cast<int>(r.x + r.width)), y1 = std::min(height, static_cast<int>(r.y + r.height));
    for (int y = std::max(0, static_cast<int>(r.y)); y < y1; ++y)
      for (int x = std::max(0, static_cast<int>(r.x)); x < x1; ++x)
        if (inside(engine::Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f))) Set(x, y, Pixel());
  }
  /// Integer line from end to end, both included; `onlyPainted` repaints only pixels that have alpha.
  void PixelLine(int x, int y, int endX, int endY, uint32_t rgb, bool onlyPainted = false);

  /// Even-odd test of a point against a closed outline of (x, y) pairs: an edge counts when
  /// exactly one of its ends lies above the point, and crossings left of the point toggle.
  static bool Inside(float px, float py, const float* xy, size_t count);
  static bool Inside(float px, float py, const std::vector<float>& xy) { return Inside(px, py, xy.data(), xy.size()); }

 private:
  bool Box(const float* xy, size_t count, int& x0, int& y0, int& x1, int& y1) const;
};

/// Lays a source sheet of the given row width on a target sheet with its lower-left corner at (x, y),
/// clipped to the target; pixels without alpha leave the target as it was.
void VeduvezVehicleStamp(std::vector<Pixel>& target, int targetWidth, int targetHeight, const std::vector<Pixel>& source,
                         int sourceWidth, int x, int y, VehicleStampMode mode);

/// One wheel sheet laid on a preview with its lower-left corner at (x, y).
struct VehicleWheelStamp {
  const std::vector<Pixel>* Sheet;
  int Size, X, Y;
};

/// The layer composer of every layered painter's preview: the wheel stamps in order (far wheels
/// first), then each whole sheet at (0, 0) in order (Cabin, Chassis, CabinFront, DoorClosed and
/// whatever a kind adds), on a fresh transparent width x height sheet.
std::vector<Pixel> VeduvezComposeLayers(int width, int height, VehicleStampMode mode,
                                        const std::vector<VehicleWheelStamp>& wheels,
                                        const std::vector<std::vector<Pixel>>& sheets);

/// Clears every pixel (column, row) of a width x height sheet whose centre `clear`(x, y) accepts.
template <class F>
void VeduvezClearWhere(std::vector<Pixel>& sheet, int width, int height, F clear) {
  for (int i = 0; i < height; ++i)
    for (int j = 0; j < width; ++j)
      if (clear(static_cast<float>(j) + 0.5f, static_cast<float>(i) + 0.5f)) sheet[static_cast<size_t>(i) * width + j] = Pixel();
}

/// Each channel moved toward `rgb` by weight w (clamped to 0..1), cut toward zero; the target is opaque.
Pixel VeduvezMoveToward(Pixel p, uint32_t rgb, float w);

template <class F>
void VeduvezVehicleCanvas::FillWith(const float* xy, size_t count, F colour) {
  int x0, y0, x1, y1;
  if (!Box(xy, count, x0, y0, x1, y1)) return;
  for (int j = y0; j < y1; ++j)
    for (int k = x0; k < x1; ++k) {
      const float dx = (static_cast<float>(k) + 0.5f) / style.Scale;
      const float dy = (static_cast<float>(j) + 0.5f) / style.Scale - OffsetY;
      if (Inside(dx, dy, xy, count)) painter.Pixels[static_cast<size_t>(j) * width + k] = colour(dx, dy);
    }
}
