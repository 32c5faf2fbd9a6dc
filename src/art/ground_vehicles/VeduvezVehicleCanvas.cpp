/*
 * Draws shapes given in design units onto a pixel sheet, and stacks finished sheets into one
 * picture. The drawing methods multiply by style.Scale, and the style also picks how rectangles
 * round, how lines are built and how corners are cut, so one call can give different pixels on
 * different canvases. Many shapes end in R, which adds OffsetY itself; code that goes straight to
 * the painter has to add it first. PixelLine and the stamping functions work in sheet pixels
 * instead.
 */
#include "art/ground_vehicles/VeduvezVehicleCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int Round(float v) { return engine::mathf::RoundToInt(v); }

}  // namespace

// Negative sizes become 0, which leaves the clipped loops below with empty ranges.
VeduvezVehicleCanvas::VeduvezVehicleCanvas(int w, int h, VehicleCanvasStyle s)
    : width(std::max(w, 0)), height(std::max(h, 0)), style(s), painter(w, h) {}

void VeduvezVehicleCanvas::R(float x, float y, float w, float h, uint32_t rgb) {
  const float s = style.Scale;
  const float by = OffsetY + y;
  // Position and size are rounded apart here, so neighbours can overlap or leave a gap. At scale
  // 2, x = 0.3 and x = 0.6, both 0.3 wide, each land on column 1.
  if (style.Rounding == VehicleRectRounding::PositionAndSize) {
    painter.R(Round(s * x), Round(s * by), Round(s * w), Round(s * h), rgb);
    return;
  }
  // Rounding the edges instead makes rectangles with a common edge meet exactly. In the same
  // example the first spans 1 to 1 and vanishes, and the second fills column 1.
  const int left = std::max(0, Round(s * x));
  const int bottom = std::max(0, Round(s * by));
  const int right = std::min(width, Round(s * (x + w)));
  const int top = std::min(height, Round(s * (by + h)));
  if (right > left && top > bottom) painter.R(left, bottom, right - left, top - bottom, rgb);
}

void VeduvezVehicleCanvas::Line(float x0, float y0, float x1, float y1, uint32_t rgb, float thickness) {
  const float s = style.Scale;
  const float dx = x1 - x0, dy = y1 - y0;
  switch (style.Line) {
    case VehicleLineStyle::AxisSquares:
    case VehicleLineStyle::LengthSquares: {
      // Squares needed to leave no holes, counted in pixels. From (0, 0) to (3, 4) at scale 2 the
      // axis style takes 8 steps and the length style 10; the end point adds one more square.
      const float span = style.Line == VehicleLineStyle::AxisSquares
                             ? std::max(std::fabs(s * dx), std::fabs(s * dy))
                             : s * std::sqrt(dx * dx + dy * dy);
      const int n = engine::mathf::TruncToInt(std::ceil(span));
      for (int i = 0; i <= n; ++i) {
        // A line of zero length still draws one square, and the test avoids 0 / 0.
        const float t = n == 0 ? 0.0f : engine::mathf::Clamp01(static_cast<float>(i) / static_cast<float>(n));
        // x, y is the square's lower corner, so thickness grows to the right and up; OffsetY is
        // left to R.
        R(x0 + dx * t, y0 + dy * t, thickness, thickness, rgb);
      }
      return;
    }
    case VehicleLineStyle::CentredSquares: {
      // This style calls the painter directly, so scale and OffsetY are applied here.
      const float X0 = s * x0, Y0 = s * (y0 + OffsetY), X1 = s * x1, Y1 = s * (y1 + OffsetY);
      const float length = std::sqrt((X1 - X0) * (X1 - X0) + (Y1 - Y0) * (Y1 - Y0));
      const int n = std::max(1, engine::mathf::TruncToInt(std::ceil(length)));
      // At least one pixel, so a thin line does not disappear.
      const int side = std::max(1, Round(s * thickness));
      const float half = static_cast<float>(side) / 2;
      for (int i = 0; i <= n; ++i) {
        const float t = engine::mathf::Clamp01(static_cast<float>(i) / static_cast<float>(n));
        painter.R(Round(X0 + (X1 - X0) * t - half), Round(Y0 + (Y1 - Y0) * t - half), side, side, rgb);
      }
      return;
    }
    case VehicleLineStyle::Capsule: {
      const float X0 = s * x0, Y0 = s * (y0 + OffsetY), X1 = s * x1, Y1 = s * (y1 + OffsetY);
      // The radius is in sheet pixels and not scaled: thickness 2 gives 1.2 at any scale.
      const float r = std::max(0.5f, 0.6f * thickness);
      // Bounding box clipped to the sheet. The loop writes to Pixels without a further check, so
      // this clip keeps the index in range.
      const int cx0 = std::max(0, engine::mathf::TruncToInt(std::floor(std::min(X0, X1) - r)));
      const int cx1 = std::min(width, engine::mathf::TruncToInt(std::ceil(std::max(X0, X1) + r)));
      const int cy0 = std::max(0, engine::mathf::TruncToInt(std::floor(std::min(Y0, Y1) - r)));
      const int cy1 = std::min(height, engine::mathf::TruncToInt(std::ceil(std::max(Y0, Y1) + r)));
      const float ex = X1 - X0, ey = Y1 - Y0, len2 = ex * ex + ey * ey;
      const Pixel colour = PixelLandscape::Hex(rgb);
      for (int j = cy0; j < cy1; ++j)
        for (int k = cx0; k < cx1; ++k) {
          const float px = static_cast<float>(k) + 0.5f, py = static_cast<float>(j) + 0.5f;
          // Nearest point on the segment to the pixel centre, as a fraction of its length.
          // Clamping gives the round ends, and a zero-length segment becomes a disc.
          const float t = len2 > 0 ? engine::mathf::Clamp01(((px - X0) * ex + (py - Y0) * ey) / len2) : 0.0f;
          const float qx = px - (X0 + ex * t), qy = py - (Y0 + ey * t);
          if (r * r >= qx * qx + qy * qy) painter.Pixels[static_cast<size_t>(j) * width + k] = colour;
        }
      return;
    }
  }
}

void VeduvezVehicleCanvas::Chamfer(float x, float y, float w, float h, float cut, uint32_t rgb) {
  const float s = style.Scale;
  switch (style.Chamfer) {
    case VehicleChamferStyle::Pixel:
      painter.Chamfer(Round(s * x), Round(s * (y + OffsetY)), Round(s * w), Round(s * h), Round(s * cut), rgb);
      return;
    case VehicleChamferStyle::Rows: {
      // One half-unit row at a time; each side is inset by 2 cut - min(row, rows - 1 - row) pixels.
      const float rows = s * h;
      for (int b = 0; static_cast<float>(b) < rows; ++b) {
        // Distance in rows to the nearer of bottom and top, so both ends are cut alike. At scale 2
        // with h = 10 and cut = 3, rows 0 and 19 are inset by 3, rows 1 and 18 by 2.5, and rows 6
        // to 13 not at all.
        const float edge = std::min(static_cast<float>(b), rows - 1 - static_cast<float>(b));
        const float inset = std::max(0.0f, cut - edge / s);
        R(x + inset, y + static_cast<float>(b) / s, w - 2 * inset, 1 / s, rgb);
      }
      return;
    }
    case VehicleChamferStyle::Octagon: {
      // Corners run counter-clockwise from the bottom edge; 16 counts floats, two per corner, as
      // count does in Inside and Box.
      const float o[16] = {x + cut, y, x + w - cut, y, x + w, y + cut, x + w, y + h - cut,
                           x + w - cut, y + h, x + cut, y + h, x, y + h - cut, x, y + cut};
      Poly(rgb, o, 16);
      return;
    }
  }
}

// Even-odd test: a ray to the right flips the result at each edge it crosses, so winding direction
// does not matter. Fewer than three points enclose nothing.
bool VeduvezVehicleCanvas::Inside(float px, float py, const float* xy, size_t count) {
  const size_t n = count / 2;
  if (n < 3) return false;
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
    // The uneven comparison counts a corner at the height of py once and skips level edges, which
    // also keeps yj - yi from being zero in the division.
    if ((yi > py) != (yj > py) && px < (py - yi) * (xj - xi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

// Pixel range covering the polygon, clipped to the sheet, with x1 and y1 exclusive: at scale 2, x
// from 1.2 to 3.4 gives columns 2 to 6. Returns false when nothing is left; with fewer than three
// points the outputs are not set at all.
bool VeduvezVehicleCanvas::Box(const float* xy, size_t count, int& x0, int& y0, int& x1, int& y1) const {
  if (count < 6) return false;
  float minX = xy[0], maxX = xy[0], minY = xy[1], maxY = xy[1];
  for (size_t i = 0; i + 1 < count; i += 2) {
    minX = std::min(minX, xy[i]);
    maxX = std::max(maxX, xy[i]);
    minY = std::min(minY, xy[i + 1]);
    maxY = std::max(maxY, xy[i + 1]);
  }
  const float s = style.Scale;
  x0 = std::max(0, engine::mathf::TruncToInt(std::floor(s * minX)));
  x1 = std::min(width, engine::mathf::TruncToInt(std::ceil(s * maxX)));
  y0 = std::max(0, engine::mathf::TruncToInt(std::floor(s * (minY + OffsetY))));
  y1 = std::min(height, engine::mathf::TruncToInt(std::ceil(s * (maxY + OffsetY))));
  return x1 > x0 && y1 > y0;
}

void VeduvezVehicleCanvas::Fill(Pixel value, const float* xy, size_t count) {
  FillWith(xy, count, [value](float, float) { return value; });
}

void VeduvezVehicleCanvas::ClearCircle(float cx, float cy, float radius) {
  const float s = style.Scale;
  const int y0 = std::max(0, engine::mathf::TruncToInt(std::floor(s * (cy - radius))));
  const int y1 = std::min(height, engine::mathf::TruncToInt(std::ceil(s * (cy + radius))));
  const int x0 = std::max(0, engine::mathf::TruncToInt(std::floor(s * (cx - radius))));
  const int x1 = std::min(width, engine::mathf::TruncToInt(std::ceil(s * (cx + radius))));
  for (int i = y0; i < y1; ++i)
    for (int j = x0; j < x1; ++j) {
      // Pixel centres are taken back to design units and compared strictly, so radius 0 clears
      // nothing. At scale 2 and radius 1 this clears a 4 x 4 block without its corners.
      const float dx = (static_cast<float>(j) + 0.5f) / s - cx, dy = (static_cast<float>(i) + 0.5f) / s - cy;
      if (radius * radius > dx * dx + dy * dy) painter.Pixels[static_cast<size_t>(i) * width + j] = Pixel();
    }
}

// Integer Bresenham walk that includes both ends: (0, 0) to (3, 1) visits (0, 0), (1, 0), (2, 1),
// (3, 1). With onlyPainted, transparent pixels stay as they are and the line stays within the
// existing drawing.
void VeduvezVehicleCanvas::PixelLine(int x, int y, int endX, int endY, uint32_t rgb, bool onlyPainted) {
  const Pixel colour = PixelLandscape::Hex(rgb);
  const int dx = std::abs(endX - x), dy = std::abs(endY - y);
  const int sx = x < endX ? 1 : -1, sy = y < endY ? 1 : -1;
  int e = dx - dy;
  // Bounds the walk; a step moves along at least one axis, so dx + dy steps are enough.
  for (int guard = 0; guard <= dx + dy + 1; ++guard) {
    // Points off the sheet are skipped but the walk goes on, so a line may start outside and
    // enter.
    if (x >= 0 && y >= 0 && x < width && y < height) {
      Pixel& p = painter.Pixels[static_cast<size_t>(y) * width + x];
      if (!onlyPainted || p.a != 0) p = colour;
    }
    if (x == endX && y == endY) break;
    const int e2 = 2 * e;
    if (e2 >= -dy) {
      e -= dy;
      x += sx;
    }
    if (e2 <= dx) {
      e += dx;
      y += sy;
    }
  }
}

// Source row 0 lands on target row y. The target must already hold targetWidth x targetHeight
// pixels, since the clip relies on those two numbers and not on its size.
void VeduvezVehicleStamp(std::vector<Pixel>& target, int targetWidth, int targetHeight, const std::vector<Pixel>& source,
                         int sourceWidth, int x, int y, VehicleStampMode mode) {
  if (sourceWidth <= 0 || targetWidth <= 0) return;
  // An incomplete last row is dropped by the integer division.
  const int rows = static_cast<int>(source.size() / static_cast<size_t>(sourceWidth));
  for (int i = 0; i < rows; ++i) {
    const int ty = y + i;
    if (ty < 0 || ty >= targetHeight) continue;
    for (int c = 0; c < sourceWidth; ++c) {
      const int tx = x + c;
      if (tx < 0 || tx >= targetWidth) continue;
      const Pixel& src = source[static_cast<size_t>(i) * sourceWidth + c];
      // Skipped in both modes, so even Copy leaves the target visible through transparent source
      // pixels.
      if (src.a == 0) continue;
      Pixel& dst = target[static_cast<size_t>(ty) * targetWidth + tx];
      dst = mode == VehicleStampMode::Copy ? src : PixelLandscape::Over(src, dst);
    }
  }
}

// List order is drawing order: wheels go down first, then the sheets cover them from first to
// last. Sheets must be width pixels wide, while a wheel brings its own row length in Size; a wheel
// with a null Sheet is left out.
std::vector<Pixel> VeduvezComposeLayers(int width, int height, VehicleStampMode mode,
                                        const std::vector<VehicleWheelStamp>& wheels,
                                        const std::vector<std::vector<Pixel>>& sheets) {
  std::vector<Pixel> preview(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0));
  for (const VehicleWheelStamp& w : wheels)
    if (w.Sheet) VeduvezVehicleStamp(preview, width, height, *w.Sheet, w.Size, w.X, w.Y, mode);
  for (const std::vector<Pixel>& sheet : sheets) VeduvezVehicleStamp(preview, width, height, sheet, width, 0, 0, mode);
  return preview;
}

// Alpha moves along with the colour. Truncation favours the lower value, so small steps upward can
// stall: 100 towards 101 at 0.5 stays 100, while 101 towards 100 arrives at once.
Pixel VeduvezMoveToward(Pixel p, uint32_t rgb, float w) {
  const Pixel c = PixelLandscape::Hex(rgb);
  w = engine::mathf::Clamp01(w);
  auto move = [w](uint8_t from, uint8_t to) {
    return static_cast<uint8_t>(engine::mathf::TruncToInt(static_cast<float>(from) +
                                                         (static_cast<float>(to) - static_cast<float>(from)) * w));
  };
  return Pixel(move(p.r, c.r), move(p.g, c.g), move(p.b, c.b), move(p.a, c.a));
}
