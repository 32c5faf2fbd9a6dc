#include <gtest/gtest.h>

#include <limits>

#include "common/PixelLandscape.h"
#include "common/PixelObjectPainter.h"
#include "engine/render/Texture.h"

namespace {

TEST(PixelKit, HexIsOpaqueAndIgnoresHighBits) {
  EXPECT_EQ(PixelLandscape::Hex(0x293F49), Pixel(0x29, 0x3F, 0x49, 255));
  EXPECT_EQ(PixelLandscape::Hex(0xAB293F49), Pixel(0x29, 0x3F, 0x49, 255));
  EXPECT_EQ(PixelLandscape::Hex(0), Pixel(0, 0, 0, 255));
}

TEST(PixelKit, OverBlendsAgainstTable) {
  struct Case {
    Pixel src, dst, expected;
  };
  const Case cases[] = {
      {{255, 0, 0, 128}, {0, 0, 255, 255}, {128, 0, 127, 255}},
      {{255, 255, 255, 128}, {0, 0, 0, 128}, {170, 170, 170, 191}},
      {{9, 9, 9, 0}, {1, 2, 3, 4}, {1, 2, 3, 4}},           // transparent source: destination unchanged
      {{9, 9, 9, 0}, {1, 2, 3, 0}, {1, 2, 3, 0}},           // ... even onto a transparent destination
      {{10, 20, 30, 255}, {200, 200, 200, 255}, {10, 20, 30, 255}},  // opaque source wins
      {{10, 20, 30, 77}, {200, 200, 200, 0}, {10, 20, 30, 77}},      // transparent destination: source exactly
      {{0, 0, 0, 1}, {255, 255, 255, 1}, {0, 0, 0, 1}},     // k rounds down to 0
  };
  for (const Case& c : cases) {
    const Pixel got = PixelLandscape::Over(c.src, c.dst);
    EXPECT_EQ(got, c.expected) << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a);
  }
}

std::vector<int> PaintedColumns(const PixelObjectPainter& p, int row) {
  std::vector<int> cols;
  for (int c = 0; c < p.width; ++c)
    if (p.Pixels[row * p.width + c].a != 0) cols.push_back(c);
  return cols;
}

TEST(PixelObjectPainter, RectangleClipsAndOverwrites) {
  PixelObjectPainter p(6, 4);
  p.R(-3, 0, 5, 1, 0x112233);
  EXPECT_EQ(PaintedColumns(p, 0), (std::vector<int>{0, 1}));
  EXPECT_EQ(p.Pixels[0], PixelLandscape::Hex(0x112233));

  PixelObjectPainter q(6, 4);
  q.R(1, 1, 0, 2, 0xFFFFFF);
  q.R(1, 1, 2, -1, 0xFFFFFF);
  q.R(6, 0, 3, 3, 0xFFFFFF);
  q.R(0, 4, 3, 3, 0xFFFFFF);
  q.R(-5, -5, 5, 5, 0xFFFFFF);
  for (const Pixel& px : q.Pixels) EXPECT_EQ(px, Pixel());

  // Row 0 is the bottom row: y counts upwards in the pixel array.
  q.R(4, 2, 5, 9, 0x010203);
  EXPECT_EQ(q.Pixels[2 * 6 + 4], PixelLandscape::Hex(0x010203));
  EXPECT_EQ(q.Pixels[3 * 6 + 5], PixelLandscape::Hex(0x010203));
  EXPECT_EQ(q.Pixels[1 * 6 + 4].a, 0);
  // Overwrites, never blends.
  q.Pixels[0] = Pixel(1, 1, 1, 10);
  q.R(0, 0, 1, 1, 0x808080);
  EXPECT_EQ(q.Pixels[0], Pixel(0x80, 0x80, 0x80, 255));
}

TEST(PixelObjectPainter, ChamferCutsCorners) {
  PixelObjectPainter p(10, 5);
  p.Chamfer(0, 0, 10, 5, 2, 0x445566);
  auto range = [](int a, int b) {
    std::vector<int> v;
    for (int i = a; i <= b; ++i) v.push_back(i);
    return v;
  };
  EXPECT_EQ(PaintedColumns(p, 0), range(2, 7));
  EXPECT_EQ(PaintedColumns(p, 4), range(2, 7));
  EXPECT_EQ(PaintedColumns(p, 1), range(1, 8));
  EXPECT_EQ(PaintedColumns(p, 3), range(1, 8));
  EXPECT_EQ(PaintedColumns(p, 2), range(0, 9));

  // Rows whose inset eats the whole width stay empty.
  PixelObjectPainter q(4, 3);
  q.Chamfer(0, 0, 4, 3, 2, 0x445566);
  EXPECT_TRUE(PaintedColumns(q, 0).empty());
  EXPECT_TRUE(PaintedColumns(q, 2).empty());
  EXPECT_EQ(PaintedColumns(q, 1), (std::vector<int>{1, 2}));
}

TEST(PixelObjectPainter, RampSkipsTransparentAndInk) {
  PixelObjectPainter p(4, 4);
  p.R(0, 0, 4, 4, 0x101010);
  p.Pixels[5] = Pixel();                           // transparent stays
  p.Pixels[6] = PixelLandscape::Hex(0x00FF00);     // ink stays
  p.Pixels[7] = Pixel(0, 255, 0, 200);             // ink colour with lower alpha is re-shaded
  p.Ramp(0, 0, 4, 4, {0xABCDEF}, 0x00FF00);
  for (int i = 0; i < 16; ++i) {
    if (i == 5) EXPECT_EQ(p.Pixels[i], Pixel());
    else if (i == 6) EXPECT_EQ(p.Pixels[i], PixelLandscape::Hex(0x00FF00));
    else EXPECT_EQ(p.Pixels[i], PixelLandscape::Hex(0xABCDEF)) << i;
  }
}

TEST(PixelObjectPainter, RampBrightensUpAndRightWithOrderedDither) {
  // Eight distinct ramp colours (index encoded in the red channel).
  std::vector<uint32_t> ramp;
  for (uint32_t i = 0; i < 8; ++i) ramp.push_back((i * 10u) << 16);
  auto index = [](Pixel px) { return px.r / 10; };

  PixelObjectPainter p(20, 20);
  p.R(0, 0, 20, 20, 0x777777);
  p.Ramp(0, 0, 20, 20, ramp.data(), 8, 0x000001);
  EXPECT_GT(index(p.Pixels[19 * 20 + 14]), index(p.Pixels[0]));  // top, near 72 % vs bottom-left
  EXPECT_LT(index(p.Pixels[0]), index(p.Pixels[19 * 20 + 19]));

  // A 1 x 1 rectangle: v = 0.59272; with 11 colours t = 5.9272, f > 0.82 so d = 9.53 and
  // the step depends on the Bayer cell of the canvas position.
  std::vector<uint32_t> eleven;
  for (uint32_t i = 0; i < 11; ++i) eleven.push_back((i * 10u) << 16);
  struct Cell {
    int x, y, expected;
  };
  const Cell cells[] = {{0, 0, 6}, {1, 0, 6}, {3, 0, 5}, {1, 1, 6}, {2, 1, 5}, {0, 3, 5}, {4, 4, 6}};
  for (const Cell& c : cells) {
    PixelObjectPainter q(8, 8);
    q.R(c.x, c.y, 1, 1, 0x777777);
    q.Ramp(c.x, c.y, 1, 1, eleven.data(), 11, 0x000001);
    EXPECT_EQ(index(q.Pixels[c.y * 8 + c.x]), c.expected) << c.x << "," << c.y;
  }
  // With 3 colours t = 1.18544: the fraction is below 0.82, never dithered upwards anywhere.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      PixelObjectPainter q(4, 4);
      q.R(x, y, 1, 1, 0x777777);
      q.Ramp(x, y, 1, 1, {0x000000, 0x0A0000, 0x140000}, 0x000001);
      EXPECT_EQ(q.Pixels[y * 4 + x], PixelLandscape::Hex(0x0A0000));
    }
  // Parts of the rectangle off the canvas are skipped without harm.
  PixelObjectPainter r(2, 2);
  r.R(0, 0, 2, 2, 0x777777);
  r.Ramp(-5, -5, 20, 20, {0x123456}, 0x000001);
  for (const Pixel& px : r.Pixels) EXPECT_EQ(px, PixelLandscape::Hex(0x123456));
}

TEST(PixelObjectPainter, ExtremeRectanglesClipWithoutOverflow) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  PixelObjectPainter p(4, 4);
  p.R(kMin, kMin, kMax, kMax, 0x445566);  // ends at -1: nothing on the canvas
  for (const Pixel& px : p.Pixels) EXPECT_EQ(px, Pixel());
  p.Chamfer(0, 0, 4, 4, kMax, 0x445566);  // a cut that eats every row
  p.Chamfer(kMax - 1, kMax - 1, kMax, kMax, 0, 0x445566);
  for (const Pixel& px : p.Pixels) EXPECT_EQ(px, Pixel());
  p.Chamfer(-2, -5, kMax, kMax, 0, 0x445566);  // reaches far past the canvas on every side
  for (const Pixel& px : p.Pixels) EXPECT_EQ(px, PixelLandscape::Hex(0x445566));
  p.Ramp(1, kMax - 1, kMax, 4, {0x123456}, 0x000001);
  p.Ramp(kMin, kMin, kMax, kMax, {0x123456}, 0x000001);
  for (const Pixel& px : p.Pixels) EXPECT_EQ(px, PixelLandscape::Hex(0x445566));
  p.Ramp(kMin, 2, kMax, kMax, {0x123456}, 0x000001);  // its columns end at -2: nothing
  for (const Pixel& px : p.Pixels) EXPECT_EQ(px, PixelLandscape::Hex(0x445566));
  p.Ramp(-3, 2, kMax, kMax, {0x123456}, 0x000001);  // rows 2 and 3 are re-shaded
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(p.Pixels[i], PixelLandscape::Hex(i >= 8 ? 0x123456 : 0x445566)) << i;
}

TEST(PixelKit, TextureIsPointFilteredClampedAndNamed) {
  std::vector<Pixel> pixels(6);
  pixels[0] = PixelLandscape::Hex(0x112233);  // bottom-left
  auto texture = PixelLandscape::Texture(pixels, 3, 2, "Object knife");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Name(), "Object knife");
  EXPECT_EQ(texture->Width(), 3);
  EXPECT_EQ(texture->Height(), 2);
  EXPECT_EQ(texture->Filter(), engine::FilterMode::Point);
  EXPECT_EQ(texture->Wrap(), engine::WrapMode::Clamp);
  EXPECT_EQ(texture->GetPixel(0, 0), PixelLandscape::Hex(0x112233));
}

}  // namespace
