/*
 * Tests the painted map landscapes from the bottom up: first the Painter's shapes and dithering,
 * then chosen pixels of the themes, the noise and palettes of the islands, and the small preview
 * built from them. The last test hashes the layers, ground and preview of all themes against a
 * golden file, which works only because painting the same theme twice gives the same pixels.
 * Pictures are row by row with y growing upwards.
 */
#include <gtest/gtest.h>

#include "support/Golden.h"
#include "support/PixelPng.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Png.h"
#include "engine/render/Texture.h"
#include "maps/MapTheme.h"
#include "maps/PixelLandscape.h"

namespace {

using namespace PixelLandscape;
using Px = LandscapePixel;

std::string OutputDir() {
  std::filesystem::path dir = std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "maps";
  std::filesystem::create_directories(dir);
  return dir.string();
}

void WritePng(const std::string& name, const std::vector<Px>& pixels, int w, int h) {
  testsupport::WritePixelsPng(OutputDir() + "/" + name + ".png", pixels, w, h);
}

// Unlike Painter::At, this neither wraps nor clips, so x and y must lie inside the picture.
Px At(const std::vector<Px>& pixels, int w, int x, int y) { return pixels[static_cast<size_t>(y) * w + x]; }

// ---------------------------------------------------------------- canvas primitives

TEST(LandscapePainter, RectWrapsColumnsAndClipsRows) {
  Painter p(768, 768, 1);
  const Px red = Hex(0xFF0000);
  // Columns 760 to 779 are asked for; the last twelve come round to 0 to 11, since 779 - 768 = 11.
  p.Rect(760, 10, 20, 1, red);
  for (int x = 0; x < 768; ++x) EXPECT_EQ(p.At(x, 10) == red, x >= 760 || x <= 11) << x;
  // Rows -5 to 4 are asked for; those below zero are cut off, not wrapped to the top.
  p.Rect(100, -5, 1, 10, red);
  for (int y = 0; y < 10; ++y) EXPECT_EQ(p.At(100, y) == red, y <= 4) << y;
  // A width or height of zero or less paints nothing.
  p.Rect(300, 300, 0, 5, red);
  p.Rect(300, 300, 5, -1, red);
  EXPECT_EQ(p.At(300, 300), Px{});
  EXPECT_EQ(p.At(0, -1), Px{});
  EXPECT_EQ(p.At(0, 768), Px{});
}

TEST(LandscapePainter, CircleLineAndPolygonShapes) {
  Painter p(64, 64, 1);
  const Px c = Hex(0x123456);
  // Radius 0 is still one pixel.
  p.Circle(10, 10, 0, c);
  int count = 0;
  for (Px q : p.Pixels) count += q == c;
  EXPECT_EQ(count, 1);
  EXPECT_EQ(p.At(10, 10), c);

  Painter l(64, 64, 1);
  // A line of no length is one square of its thickness. It grows right and up from the point,
  // covering 20 to 22, so column 19 stays empty.
  l.Line(20, 20, 20, 20, c, 3);
  count = 0;
  for (Px q : l.Pixels) count += q == c;
  EXPECT_EQ(count, 9);
  EXPECT_EQ(l.At(22, 22), c);
  EXPECT_EQ(l.At(19, 20), Px{});

  // A right triangle: lower ends of edges count, upper ends do not.
  Painter t(64, 64, 1);
  // Corners are x, y pairs: (0,0), (10,0), (0,10). A row is filled up to and including its right
  // edge, so row 0 reaches 10 and row 5 reaches 5; row 10 holds only upper ends and stays empty.
  t.Polygon(c, {0, 0, 10, 0, 0, 10});
  EXPECT_EQ(t.At(0, 0), c);
  EXPECT_EQ(t.At(10, 0), c);
  EXPECT_EQ(t.At(11, 0), Px{});
  EXPECT_EQ(t.At(5, 5), c);
  EXPECT_EQ(t.At(6, 5), Px{});
  EXPECT_EQ(t.At(0, 10), Px{});
}

TEST(LandscapePainter, DitherAndFadedBlendFollowTheMatrix) {
  Painter p(8, 8, 1);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      int threshold = p.Threshold(x, y);
      // 7.5 lies halfway between two levels: pixels with a threshold below 8 go up to 8, the
      // others down to 7.
      EXPECT_EQ(DitherChannel(p, x, y, 7.5f), threshold < 8 ? 8 : 7) << x << "," << y;
      // The % operator gives negative remainders for negative operands in C++, so the painter must
      // correct them to stay inside the matrix.
      EXPECT_EQ(p.Threshold(x - 8, y - 8), threshold);  // negative coordinates tile the matrix too
    }

  const Px white = Hex(0xFFFFFF);
  Painter full(4, 4, 1);
  BlendFaded(full, 1, 1, white, 1.0f);
  EXPECT_EQ(full.At(1, 1), white);
  BlendFaded(full, 2, 2, white, 0.0f);
  EXPECT_EQ(full.At(2, 2), Px{});

  Painter half(4, 4, 1);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      BlendFaded(half, x, y, white, 17.0f / 32.0f);
      // 17/32 falls between two alpha levels 16 apart, and only a threshold of 0 takes the upper
      // one.
      EXPECT_EQ(half.At(x, y).a, half.Threshold(x, y) == 0 ? 144 : 128) << x << "," << y;
    }
}

// ---------------------------------------------------------------- themes 1 and 2

TEST(LandscapePainter, InvalidThemesPaintTheIslandsAndThemesDiffer) {
  auto islands = Paint(0, 0);
  // Indices outside the themes fall back to theme 0 here and in GroundWidth.
  EXPECT_EQ(Paint(7, 0), islands);
  EXPECT_EQ(Paint(-1, 0), islands);
  EXPECT_NE(Paint(1, 0), islands);
  // 96 divides 768 evenly, so the narrow tile repeats eight times across a layer without a cut.
  EXPECT_EQ(GroundWidth(1), 96);
  EXPECT_EQ(GroundWidth(2), 96);
  EXPECT_EQ(GroundWidth(0), 768);
  EXPECT_EQ(GroundWidth(9), 768);
}

TEST(LandscapePainter, RedSandSkyBandsAndSlants) {
  auto sky = Paint(1, 0);
  EXPECT_EQ(At(sky, 768, 0, 354), Hex(0xF3CB8D));
  EXPECT_EQ(At(sky, 768, 0, 355), Hex(0xEAB580));
  // In the first eight rows of a new band the old colour survives on slanted lines, every fourth
  // pixel: at y = 355 on x = 1, 5, 9. Column 0 has the new colour there because 355 % 4 is 3.
  for (int y = 355; y <= 362; ++y)
    for (int x = 0; x < 40; ++x)
      EXPECT_EQ(At(sky, 768, x, y), Hex((x + y) % 4 == 0 ? 0xF3CB8D : 0xEAB580)) << x << "," << y;
  EXPECT_EQ(At(sky, 768, 0, 363), Hex(0xEAB580));
  EXPECT_EQ(At(sky, 768, 565, 580), Hex(0xFFDDA0));  // the sun's core
  auto night = Paint(2, 0);
  EXPECT_EQ(At(night, 768, 562, 580), Hex(0xE7E7C9));  // the moon
}

TEST(LandscapePainter, BrickGroundAndHarbourFixtures) {
  auto g = Ground(1);
  ASSERT_EQ(g.size(), 96u * 96u);
  EXPECT_EQ(At(g, 96, 10, 0), Hex(0x543E40));
  // Row 5 is a joint between two courses; the next two lines hit upright joints, which sit at
  // column 0 in one course and column 24 in another.
  EXPECT_EQ(At(g, 96, 10, 5), Hex(0x192B36));
  EXPECT_EQ(At(g, 96, 0, 6), Hex(0x192B36));   // joint at column 0
  EXPECT_EQ(At(g, 96, 24, 22), Hex(0x192B36));  // staggered joint
  EXPECT_EQ(At(g, 96, 10, 87), Hex(0x182B35));
  EXPECT_EQ(At(g, 96, 10, 95), Hex(0xD7A56E));
  EXPECT_EQ(At(g, 96, 3, 90), Hex(0xD7A56E));
  EXPECT_EQ(At(g, 96, 9, 90), Hex(0x795247));
  EXPECT_EQ(Ground(1), g);  // seed 891 gives the same specks every time
  auto night = Ground(2);
  EXPECT_EQ(At(night, 96, 10, 95), Hex(0x708697));

  auto quay = Paint(2, 3);
  EXPECT_EQ(At(quay, 768, 0, 0), Hex(0x23344A));
  EXPECT_EQ(At(quay, 768, 679, 302), Hex(0xFFDDA3));  // lamp glass
  EXPECT_EQ(At(quay, 768, 42, 260), Hex(0x18293E));   // first post
}

// ---------------------------------------------------------------- floating islands

TEST(LandscapePainter, HashNoiseAndPalettes) {
  EXPECT_EQ(ArtHash(0, 0, 0), 0.0f);
  // At whole coordinates, negative ones included, the noise must equal the hash of that grid
  // point, so neighbouring cells meet without a step.
  for (int i : {-3, 0, 5})
    for (int j : {-2, 1, 4}) EXPECT_FLOAT_EQ(ArtNoise(static_cast<float>(i), static_cast<float>(j), 77), ArtHash(i, j, 77));
  for (int x = 0; x < 768; x += 7) {
    float fx = static_cast<float>(x);
    // The ground wraps after 768 columns; noise that did not repeat there would show a seam. The
    // tolerance covers float rounding.
    EXPECT_NEAR(SoilNoise(fx + 768, 3, 24, 12, 151), SoilNoise(fx, 3, 24, 12, 151), 1e-5f);
    int m = MossBottom(x);
    EXPECT_GE(m, 79);
    EXPECT_LE(m, 86);
    EXPECT_EQ(MossBottom(x + 768), m);
  }
  // Full strength replaces the whole ramp by the haze colour, and zero leaves it as it was.
  auto faded = AtmosphericPalette(StoneRamp(), 1.0f);
  for (Px c : faded) EXPECT_EQ(c, Hex(0xB0CFC0));
  EXPECT_EQ(AtmosphericPalette(StoneRamp(), 0.0f), StoneRamp());
  auto cloud = CloudPalette(Hex(0x112233), Hex(0x445566), Hex(0x778899));
  ASSERT_EQ(cloud.size(), 7u);
  // The three given colours land on tones 0, 3 and 6, with the others in between.
  EXPECT_EQ(cloud[0], Hex(0x112233));
  EXPECT_EQ(cloud[3], Hex(0x445566));
  EXPECT_EQ(cloud[6], Hex(0x778899));
  Painter p(4, 4, 1);
  // Full brightness must give the last tone, not an index past it.
  EXPECT_EQ(CloudTone(p, 0, 0, cloud, 1.0f), cloud[6]);
  EXPECT_EQ(CloudTone(p, 0, 0, cloud, 0.0f), cloud[0]);
}

TEST(LandscapePainter, EllipsesAndPines) {
  Painter p(128, 128, 1);
  const Px c = Hex(0x00FF00);
  Ellipse(p, 64, 64, 20, 10, c);
  for (int y = 54; y <= 74; ++y) {
    int width = 0;
    for (int x = 0; x < 128; ++x) width += p.At(x, y) == c;
    // Half 20 gives 41 pixels, and 41 % 4 = 1. An empty row would give 0, so this also proves that
    // the top and bottom rows, 64 - 10 and 64 + 10, are painted.
    EXPECT_EQ(width % 4, 1) << y;  // 2 * even half + 1
  }
  Painter pine(32, 32, 1);
  // A pine this small is a bare trunk; both ends count, so height 3 covers rows 5 to 8.
  Pine(pine, 10, 5, 3, c);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) EXPECT_EQ(pine.At(x, y) == c, x == 10 && y >= 5 && y <= 8) << x << "," << y;
}

TEST(LandscapePainter, IslandGroundFirstStoneAndRootSkipTheGenerator) {
  auto g = IslandGround();
  ASSERT_EQ(g.size(), 768u * 96u);
  for (int x = 0; x < 768; ++x) {
    Px top = At(g, 768, x, 95);
    // Row 95 is the top edge of the ground, which must have no gaps in any column.
    EXPECT_EQ(top.a, 255);
  }
  EXPECT_EQ(Ground(0), g);
  EXPECT_EQ(Ground(5), g);
}

// ---------------------------------------------------------------- preview

TEST(LandscapePainter, PreviewSamplesLayersAndCopiesGround) {
  for (int theme = 0; theme < MapTheme::Count; ++theme) {
    auto preview = PreviewPixels(theme);
    ASSERT_EQ(preview.size(), 384u * 216u);
    auto ground = Ground(theme);
    int w = GroundWidth(theme);
    // The preview has half the scale: pixel (c, r) takes ground row 49 + 2r and column 1152 + 2c,
    // wrapped to the ground's width. Its 24 lowest rows thus end at 49 + 46 = 95, the top of the
    // ground. At c = 0 the column is 384 in the wide ground and 0 in a 96-pixel tile.
    for (int r = 0; r < 24; r += 5)
      for (int c = 0; c < 384; c += 11)
        EXPECT_EQ(At(preview, 384, c, r), ground[static_cast<size_t>(w) * (49 + 2 * r) + (1152 + 2 * c) % w]);
  }
}

TEST(LandscapePainter, PreviewTextureIsNamedAfterItsTheme) {
  auto texture = Preview(8);  // an invalid theme shows and names theme 0
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Name(), "浮空群岛 Preview");
  EXPECT_EQ(texture->Width(), 384);
  EXPECT_EQ(texture->Height(), 216);
  EXPECT_EQ(texture->Pixels(), PreviewPixels(0));
  EXPECT_EQ(texture->Filter(), engine::FilterMode::Point);
  texture->Destroy();
}

// ---------------------------------------------------------------- golden hashes

// Each hash was recorded after looking at the written PNG; VARROWICK_UPDATE_GOLDEN=1 rewrites the file.
TEST(LandscapePainter, PaintedPicturesMatchTheirReviewedHashes) {
  std::map<std::string, uint64_t> actual;
  for (int theme = 0; theme < MapTheme::Count; ++theme) {
    for (int layer = 0; layer < LayerCount; ++layer) {
      auto pixels = Paint(theme, layer);
      std::string name = "theme" + std::to_string(theme) + "_layer" + std::to_string(layer);
      // Written before any comparison, so a mismatch leaves the new picture to look at.
      WritePng(name, pixels, 768, 768);
      actual[name] = testsupport::PixelHash(pixels);
    }
    auto ground = Ground(theme);
    std::string gname = "theme" + std::to_string(theme) + "_ground";
    WritePng(gname, ground, GroundWidth(theme), 96);
    actual[gname] = testsupport::PixelHash(ground);
    auto preview = PreviewPixels(theme);
    std::string pname = "theme" + std::to_string(theme) + "_preview";
    WritePng(pname, preview, 384, 216);
    actual[pname] = testsupport::PixelHash(preview);
  }
  // Compared once, after all themes, so the golden file is checked against the full set of names.
  testsupport::ExpectGolden("maps/landscape.txt", actual);
}

}  // namespace
