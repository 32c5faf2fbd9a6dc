#include <gtest/gtest.h>

#include "art/ground_vehicles/VeduvezArmoredCarArt.h"
#include "art/ground_vehicles/VeduvezVehicleCanvas.h"
#include "VehicleSheets.h"

namespace {

using vehicletest::Opaque;

VehicleCanvasStyle Style(float scale, VehicleRectRounding r, VehicleLineStyle l, VehicleChamferStyle c) {
  return {scale, r, l, c};
}

TEST(VehicleCanvas, RectanglesRoundTheirEdgesHalfToEven) {
  struct Case {
    float x, y, w, h;
    int expected;  // painted pixels
  } cases[] = {
      {10, 10, 0.25f, 3, 12},       // a quarter unit is one pixel column
      {10, 10, 3, 0.25f, 12},       // and one row
      {10, 10, 0.125f, 1, 0},       // an eighth is half a pixel, which rounds to 0
      {10, 10, 0.375f, 1, 8},       // three eighths round to 2
      {-5, -5, 2, 2, 0},            // wholly below and left of the sheet
      {-1, -1, 2, 2, 16},           // clipped to the sheet's corner
      {230, 100, 20, 20, 40 * 48},   // clipped at the right (960) and top (448) edges
  };
  for (const Case& c : cases) {
    VeduvezVehicleCanvas canvas = VeduvezArmoredCarArt::NewCanvas();
    canvas.R(c.x, c.y, c.w, c.h, 0x123456);
    EXPECT_EQ(Opaque(canvas.Pixels()), c.expected) << c.x << "," << c.y << " " << c.w << "x" << c.h;
  }
}

TEST(VehicleCanvas, OffsetRaisesRectanglesLinesAndPolygons) {
  VeduvezVehicleCanvas a = VeduvezArmoredCarArt::NewCanvas(), b = VeduvezArmoredCarArt::NewCanvas();
  a.OffsetY = 6;
  a.R(10, 10, 2, 2, 0xFF0000);
  a.Poly(0x00FF00, {20, 10, 24, 10, 22, 14});
  a.Line(30, 10, 34, 10, 0x0000FF, 1);
  b.R(10, 16, 2, 2, 0xFF0000);
  b.Poly(0x00FF00, {20, 16, 24, 16, 22, 20});
  b.Line(30, 16, 34, 16, 0x0000FF, 1);
  EXPECT_EQ(a.Pixels(), b.Pixels());
}

TEST(VehicleCanvas, LinesOfEveryStyle) {
  struct Case {
    VehicleCanvasStyle style;
    float x0, y0, x1, y1, thickness;
    int expected;
  } cases[] = {
      // Coinciding ends: one thickness-sized square.
      {Style(4, VehicleRectRounding::Corners, VehicleLineStyle::AxisSquares, VehicleChamferStyle::Pixel), 10, 10, 10, 10, 1, 16},
      {Style(4, VehicleRectRounding::PositionAndSize, VehicleLineStyle::LengthSquares, VehicleChamferStyle::Pixel), 10, 10, 10, 10, 1, 16},
      // A horizontal line of thickness 1 over 2 units: squares every pixel, 12 x 4 pixels.
      {Style(4, VehicleRectRounding::Corners, VehicleLineStyle::AxisSquares, VehicleChamferStyle::Pixel), 10, 10, 12, 10, 1, 48},
      // Centred one-pixel squares: corners at whole pixels minus a half round to even, 5 stamps on 3 pixels.
      {Style(2, VehicleRectRounding::Corners, VehicleLineStyle::CentredSquares, VehicleChamferStyle::Rows), 10, 10, 12, 10, 0.5f, 3},
      // Even coinciding ends stamp twice, on one pixel.
      {Style(2, VehicleRectRounding::Corners, VehicleLineStyle::CentredSquares, VehicleChamferStyle::Rows), 10, 10, 10, 10, 0.5f, 1},
  };
  for (const Case& c : cases) {
    VeduvezVehicleCanvas canvas(200, 200, c.style);
    canvas.Line(c.x0, c.y0, c.x1, c.y1, 0xABCDEF, c.thickness);
    EXPECT_EQ(Opaque(canvas.Pixels()), c.expected) << static_cast<int>(c.style.Line);
  }
  // A capsule: pixels within 0.6 x thickness of the segment.
  VeduvezVehicleCanvas capsule(100, 100, Style(1, VehicleRectRounding::Corners, VehicleLineStyle::Capsule, VehicleChamferStyle::Octagon));
  capsule.Line(20, 20.5f, 30, 20.5f, 0xABCDEF, 1);
  EXPECT_EQ(Opaque(capsule.Pixels()), 12);
  EXPECT_EQ(capsule.Get(18, 20).a, 0);
  EXPECT_EQ(capsule.Get(19, 20).a, 255);
  EXPECT_EQ(capsule.Get(25, 21).a, 0);
  EXPECT_EQ(capsule.Get(30, 20).a, 255);
}

TEST(VehicleCanvas, ChamferStyles) {
  // Truck rows: a 4 x 4 unit plate with cut 1 at scale 2 insets the first and last rows by 2 pixels.
  VeduvezVehicleCanvas rows(100, 100, Style(2, VehicleRectRounding::Corners, VehicleLineStyle::CentredSquares, VehicleChamferStyle::Rows));
  rows.Chamfer(10, 10, 4, 4, 1, 0x112233);
  EXPECT_EQ(rows.Get(21, 20).a, 0);
  EXPECT_EQ(rows.Get(22, 20).a, 255);
  EXPECT_EQ(rows.Get(20, 22).a, 255);
  EXPECT_EQ(Opaque(rows.Pixels()), 64 - 2 * (2 + 1) * 2);
  // The pixel painter's plate on rounded values.
  VeduvezVehicleCanvas pixel(100, 100, Style(4, VehicleRectRounding::PositionAndSize, VehicleLineStyle::LengthSquares, VehicleChamferStyle::Pixel));
  pixel.Chamfer(1, 1, 2, 2, 0.25f, 0x112233);
  EXPECT_EQ(Opaque(pixel.Pixels()), 64 - 4);
}

TEST(VehicleCanvas, EvenOddFillAndClears) {
  // A square with a square hole drawn as one outline that doubles back.
  VeduvezVehicleCanvas c(40, 40, Style(1, VehicleRectRounding::Corners, VehicleLineStyle::AxisSquares, VehicleChamferStyle::Pixel));
  c.Poly(0xFF0000, {0, 0, 20, 0, 20, 20, 0, 20});
  EXPECT_EQ(Opaque(c.Pixels()), 400);
  c.ClearPoly({5, 5, 15, 5, 15, 15, 5, 15});
  EXPECT_EQ(Opaque(c.Pixels()), 300);
  c.ClearCircle(2.5f, 2.5f, 1);  // only the pixel whose centre is the circle's centre
  EXPECT_EQ(Opaque(c.Pixels()), 299);
  EXPECT_TRUE(VeduvezVehicleCanvas::Inside(1, 1, std::vector<float>{0, 0, 2, 0, 2, 2, 0, 2}));
  EXPECT_FALSE(VeduvezVehicleCanvas::Inside(3, 1, std::vector<float>{0, 0, 2, 0, 2, 2, 0, 2}));
  EXPECT_FALSE(VeduvezVehicleCanvas::Inside(1, 1, std::vector<float>{0, 0, 2, 0}));
}

TEST(VehicleCanvas, StampCopiesOrBlendsAndClips) {
  std::vector<Pixel> target(4 * 4, Pixel(0, 0, 255, 255));
  const std::vector<Pixel> clear(2 * 2);
  VeduvezVehicleStamp(target, 4, 4, clear, 2, 1, 1, VehicleStampMode::Copy);
  EXPECT_EQ(target, std::vector<Pixel>(16, Pixel(0, 0, 255, 255)));
  const std::vector<Pixel> half(2 * 2, Pixel(255, 0, 0, 128));
  VeduvezVehicleStamp(target, 4, 4, half, 2, 3, 3, VehicleStampMode::Over);  // only (3, 3) lies inside
  EXPECT_EQ(target[15], PixelLandscape::Over(Pixel(255, 0, 0, 128), Pixel(0, 0, 255, 255)));
  EXPECT_EQ(target[14], Pixel(0, 0, 255, 255));
  VeduvezVehicleStamp(target, 4, 4, half, 2, 0, 0, VehicleStampMode::Copy);
  EXPECT_EQ(target[0], Pixel(255, 0, 0, 128));
}

TEST(VehicleCanvas, MoveToward) {
  EXPECT_EQ(VeduvezMoveToward(Pixel(100, 200, 0, 255), 0x000000, 0.5f), Pixel(50, 100, 0, 255));
  EXPECT_EQ(VeduvezMoveToward(Pixel(0, 0, 0, 0), 0xFFFFFF, 2), Pixel(255, 255, 255, 255));
}

}  // namespace
