// The twilight picture: canvas operations at exact pixels, the composition, the
// repaint width, determinism and the reviewed golden hashes; the ambient graphic
// and the drawing-board backdrop.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "FrontEndFixture.h"
#include "engine/core/Png.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frontend/MainMenuAmbientGraphic.h"
#include "frontend/MainMenuPixelArt.h"
#include "frontend/MainMenuPixelBackground.h"
#include "frontend/MenuBackdrop.h"
#include "support/Golden.h"

namespace {
using Art = MainMenuPixelArt;
using engine::Color32;

// Checks the picture from the bottom up: painter calls at single pixels, then the colour, noise
// and placement functions, then whole paintings, and last the UI components that show them.
// Painter tests draw into a small canvas and read it back through At, which finds a pixel row by
// row and needs coordinates inside the canvas. Whole paintings are compared with a second run and
// with stored hashes, and are also written as PNG files for a person to look at. The component
// tests need the engine from the fixture, because repainting depends on frames and elapsed time.
Color32 At(const Art::Painter& p, int x, int y) { return p.Pixels[static_cast<size_t>(x + y * p.Width)]; }
// Alpha 0 marks a pixel that was not painted, which keeps it apart from opaque black.
constexpr Color32 kClear{0, 0, 0, 0};
// Splits 0xRRGGBB into bytes; each cast drops the higher bits. 0x123456 becomes 18, 52, 86 with
// alpha 255.
Color32 Opaque(uint32_t c) {
  return {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c), 255};
}

TEST(MenuPixelArt, RectsCoverAtLeastOnePixelAndFollowOriginAndScale) {
  Art::Painter p(16, 16);
  p.Rect(2, 3, 0.5f, 4, 0xFF0000);  // narrower than one unit: nothing
  EXPECT_EQ(At(p, 2, 3), kClear);
  p.OriginX = 4;
  p.OriginY = 2;
  // The two minimums differ: a width under one unit is dropped before scaling, while a full unit
  // that scales down to a quarter pixel is still drawn as one pixel.
  p.Scale = 0.25f;
  p.Rect(0, 0, 1, 1, 0x00FF00);  // shrinks to nothing, still one pixel
  EXPECT_EQ(At(p, 4, 2), Opaque(0x00FF00));
  EXPECT_EQ(At(p, 5, 2), kClear);
  p.Scale = 2;
  // With origin (4, 2) and scale 2, x starts at 4 + 1 * 2 = 6 and runs 2 * 2 = 4 columns; y starts
  // at 2 + 1 * 2 = 4 and runs 2 rows. The clear pixels checked below are the first ones past those
  // edges.
  p.Rect(1, 1, 2, 1, 0x0000FF);  // canvas columns 6..9, rows 4..5
  EXPECT_EQ(At(p, 6, 4), Opaque(0x0000FF));
  EXPECT_EQ(At(p, 9, 5), Opaque(0x0000FF));
  EXPECT_EQ(At(p, 10, 4), kClear);
  EXPECT_EQ(At(p, 6, 6), kClear);
  // The rectangle starts at x = 4 - 200 = -196 and is 2000 wide, so it overlaps the canvas on
  // every side and must be cut to it before writing.
  p.Rect(-100, -100, 1000, 1000, 0x123456);  // clipped, no fault
  EXPECT_EQ(At(p, 15, 15), Opaque(0x123456));
}

TEST(MenuPixelArt, LinesFillsAndEllipses) {
  Art::Painter p(20, 20);
  p.Line(1, 1, 5, 3, 0xFFFFFF, 1);
  EXPECT_EQ(At(p, 1, 1), Opaque(0xFFFFFF));
  EXPECT_EQ(At(p, 5, 3), Opaque(0xFFFFFF));
  // (3, 2) is the exact midpoint of the line, so it is hit however the steps between the ends are
  // rounded.
  EXPECT_EQ(At(p, 3, 2), Opaque(0xFFFFFF));
  // The numbers are x, y pairs of a square. The fill takes in the right edge, column 14, but
  // leaves out the last row, 14.
  p.Polygon(0xAA0000, {10, 10, 14, 10, 14, 14, 10, 14});  // rows 10..13, columns 10..14
  EXPECT_EQ(At(p, 10, 10), Opaque(0xAA0000));
  EXPECT_EQ(At(p, 14, 13), Opaque(0xAA0000));
  EXPECT_EQ(At(p, 12, 14), kClear);
  p.Polygon(0x00AA00, {1, 15});  // one point: nothing
  EXPECT_EQ(At(p, 1, 15), kClear);
  // The radii reach whole pixels: 5 - 3 = 2 in the centre row and 15 + 2 = 17 in the centre
  // column.
  p.Ellipse(5, 15, 3, 2, 0x0000AA);
  EXPECT_EQ(At(p, 2, 15), Opaque(0x0000AA));
  EXPECT_EQ(At(p, 5, 17), Opaque(0x0000AA));
  EXPECT_EQ(At(p, 3, 17), kClear);  // half width 0 in the top row
}

TEST(MenuPixelArt, ColourAndNoiseFunctions) {
  // Half of 255 is 127.5, and the fraction is cut off to give 0x7F. A weight of -3 is held at 0,
  // so the first colour comes back unchanged.
  EXPECT_EQ(Art::Mix(0x000000, 0xFFFFFF, 0.5f), 0x7F7F7Fu);
  EXPECT_EQ(Art::Mix(0x102030, 0xFFFFFF, -3), 0x102030u);
  EXPECT_EQ(Art::Ramp(Art::Rock(), 1.5f), 0x8C9980u);
  EXPECT_EQ(Art::Ramp(Art::Rock(), -1), 0x172F40u);
  // Bayer threshold 0 at (0, 0): any fraction rounds up; 15/16 at (0, 3) keeps 0.9 down.
  EXPECT_FLOAT_EQ(Art::Quantize(0.05f, 0, 0, 10), 0.1f);
  // 0.09 of 10 steps is 0.9, below the threshold of 0.9375, so it falls to step 0; at (0, 0) even
  // half a step becomes a whole one.
  EXPECT_FLOAT_EQ(Art::Quantize(0.09f, 0, 3, 10), 0.0f);
  // The pattern repeats every 4 pixels, so -4 maps to 0 and -1 to 3. A plain C++ remainder would
  // give -1 for the second.
  EXPECT_FLOAT_EQ(Art::Quantize(0.09f, -4, -1, 10), 0.0f);  // negative coordinates wrap like 0, 3
  for (int i = 0; i < 50; ++i) {
    // The x values run from -900 to 913, so the range is checked for negative coordinates as well.
    const float h = Art::Hash(i * 37 - 900, i * 11, 52);
    EXPECT_GE(h, 0);
    EXPECT_LE(h, 1);
  }
  // With a cell size of 16, (48, 96) is grid point (3, 6), where nothing is blended in from the
  // neighbours.
  EXPECT_FLOAT_EQ(Art::Noise(48, 96, 16, 7), Art::Hash(3, 6, 7));  // grid points are the hashes
  const int bottom = Art::IslandBottom(0);
  EXPECT_LE(bottom, -147);
  EXPECT_GE(bottom, -187);
}

TEST(MenuPixelArt, CompositionOfTheIslandScene) {
  // The expected x is 0.7 of the width in the first three cases and 0.65 in the two narrow ones,
  // rounded: 157.95 gives 158. The scale stays at 1 from 960 to 1200 and is width / 960 at 700.
  // For the narrow pictures it is width / 1200, so 243 gives 0.2025, while 100 would give 0.083
  // and is held at 0.18.
  const struct {
    int width, x, y;
    float scale;
  } cases[] = {{960, 672, 174, 1}, {1200, 840, 174, 1}, {700, 490, 174, 700 / 960.0f}, {243, 158, 467, 0.2025f},
               {100, 65, 475, 0.18f}};
  for (const auto& c : cases) {
    int x = 0, y = 0;
    float s = 0;
    Art::Composition(c.width, x, y, s);
    EXPECT_EQ(x, c.x) << c.width;
    EXPECT_EQ(y, c.y) << c.width;
    EXPECT_FLOAT_EQ(s, c.scale) << c.width;
  }
}

TEST(MenuPixelArt, RepaintWidthKeepsPixelsNearlySquare) {
  // The wanted width is 540 times the aspect ratio: 1080 / 2400 * 540 = 243. It is held between
  // 180 and 2160, so 100 x 1080, which works out at 50, gives 180. A zero width gives 0 and not
  // the minimum.
  EXPECT_EQ(MainMenuPixelBackground::WantedWidth(1920, 1080), 960);
  EXPECT_EQ(MainMenuPixelBackground::WantedWidth(2400, 1080), 1200);
  EXPECT_EQ(MainMenuPixelBackground::WantedWidth(1080, 2400), 243);
  EXPECT_EQ(MainMenuPixelBackground::WantedWidth(100, 1080), 180);
  EXPECT_EQ(MainMenuPixelBackground::WantedWidth(100000, 10), 2160);
  EXPECT_EQ(MainMenuPixelBackground::WantedWidth(0, 1080), 0);
}

TEST(MenuPixelArt, PicturesAreRepeatableAndMatchTheReviewedHashes) {
  const std::vector<Color32> wide = Art::Paint(960, 540);
  EXPECT_EQ(wide, Art::Paint(960, 540));
  const std::vector<Color32> tall = Art::Paint(243, 540);
  ASSERT_EQ(wide.size(), 960u * 540u);
  // ASSERT stops at the first pixel that is not opaque; EXPECT could report over half a million of
  // them.
  for (const Color32& c : wide) ASSERT_EQ(c.a, 255);
  // The wide picture's left is graded darker than the same rows on the right.
  auto luma = [&](int x, int y) {
    const Color32 c = wide[static_cast<size_t>(x + y * 960)];
    // A plain sum of the channels is enough for a comparison of darker and lighter.
    return c.r + c.g + c.b;
  };
  EXPECT_LT(luma(40, 300), luma(900, 300));
  const auto dir = std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "frontend";
  std::filesystem::create_directories(dir);
  // The pictures are written before the hashes are compared, so they are there to look at when the
  // comparison fails. The lambda flattens the colours to r, g, b, a bytes in pixel order.
  engine::WritePngFile((dir / "twilight-960.png").string(), {960, 540, [&] {
                         std::vector<uint8_t> bytes;
                         for (const Color32& c : wide) bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
                         return bytes;
                       }()});
  engine::WritePngFile((dir / "twilight-243.png").string(), {243, 540, [&] {
                         std::vector<uint8_t> bytes;
                         for (const Color32& c : tall) bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
                         return bytes;
                       }()});
  // The two widths cover both the wide and the narrow composition.
  testsupport::ExpectGolden("frontend/twilight.txt",
                            {{"twilight_960", testsupport::PixelHash(wide)}, {"twilight_243", testsupport::PixelHash(tall)}});
}

struct MenuArtComponents : frontend_test::FrontEndFixture {};

TEST_F(MenuArtComponents, BackgroundPaintsOnceThenWaitsForTheSizeToSettle) {
  Start(640, 360);
  engine::RectTransform* r = engine::CreateUiObject("Picture");
  r->SetSizeDelta({1920, 1080});
  auto* picture = r->Owner().AddComponent<MainMenuPixelBackground>();
  auto* ambient = engine::CreateUiObject("Ambient")->Owner().AddComponent<MainMenuAmbientGraphic>();
  ambient->GetRectTransform()->SetSizeDelta({1920, 1080});
  EXPECT_TRUE(ambient->Mesh().Vertices().empty());  // no background yet
  Frames(1);
  // The first paint does not wait for the size to settle, so the picture is there after a single
  // frame.
  EXPECT_EQ(picture->PaintedWidth(), 960);
  ambient->SetBackground(picture);
  Frames(1, 0.1);
  EXPECT_FALSE(ambient->Mesh().Vertices().empty());
  r->SetSizeDelta({2400, 1080});
  // One frame of 0.05 s is too short for the new size to count as settled; four more bring the
  // total to 0.25 s, which is enough.
  Frames(1, 0.05);
  EXPECT_EQ(picture->PaintedWidth(), 960);  // waits for the size to settle
  Frames(4, 0.05);
  EXPECT_EQ(picture->PaintedWidth(), 1200);
  // The ambient rectangle is still 1920 wide although the background grew to 2400, so its vertices
  // must stay within its own half width of 960.
  for (const engine::UiVertex& v : ambient->Mesh().Vertices()) {
    EXPECT_GE(v.position.x, -960.0f);
    EXPECT_LE(v.position.x, 960.0f);
  }
}

TEST_F(MenuArtComponents, BackdropDrawsFillGridRingsTicksAndHorizon) {
  // The size of the map selection's packaged background, which is this picture.
  Start(1920, 1080);
  engine::RectTransform* r = engine::CreateUiObject("Backdrop");
  r->SetSizeDelta({1120, 560});
  auto* backdrop = r->Owner().AddComponent<MenuBackdrop>();
  const auto& v = backdrop->Mesh().Vertices();
  ASSERT_FALSE(v.empty());
  EXPECT_EQ(v[0].color, (Color32{15, 24, 27, 255}));
  // Positions are relative to the centre of the rectangle, so the left edge is -1120 / 2.
  EXPECT_EQ(v[0].position.x, -560);
  // Quads: fill 1, grid (21 + 11), rings 3 x 96, cross 3, ticks 8, horizon 1.
  EXPECT_EQ(v.size(), 4u * (1 + 21 + 11 + 3 * 96 + 3 + 8 + 1));
  EXPECT_FALSE(backdrop->Maskable());

  // Drawn full-screen on a canvas: dark fill with the warm inner ring right of centre.
  engine::RectTransform* canvas = engine::CreateUiObject("Backdrop Canvas");
  canvas->Owner().AddComponent<engine::Canvas>();
  engine::RectTransform* full = engine::CreateUiObject("Full Backdrop", canvas);
  full->Stretch();
  full->Owner().AddComponent<MenuBackdrop>();
  Frames(2);
  engine::PixelImage shot;
  ASSERT_TRUE(window->Capture(shot));
  const auto dir = std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "frontend";
  std::filesystem::create_directories(dir);
  engine::WritePngFile((dir / "drawing-board.png").string(), shot);
  auto pixel = [&](int x, int yFromTop) {
    // Captured rows start at the bottom, so a row counted from the top is turned round: row 20 of
    // 1080 is stored row 1059.
    const size_t i = (static_cast<size_t>(shot.height - 1 - yFromTop) * shot.width + x) * 4;
    return Color32{shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2], shot.rgba[i + 3]};
  };
  EXPECT_EQ(pixel(20, 20), (Color32{15, 24, 27, 255}));
  const float w = static_cast<float>(shot.width), h = static_cast<float>(shot.height);
  // At 1920 x 1080 the centre is column 1382 and, as 0.51 is measured from the bottom, row 1080 -
  // 550 = 530 from the top. The inner radius is 0.38 * min(518.4, 475.2), cut to 180, so the pixel
  // read lies in column 1562.
  const int cx = static_cast<int>(0.72f * w), cy = shot.height - static_cast<int>(0.51f * h);
  const int inner = static_cast<int>(0.38f * std::min(0.27f * w, 0.44f * h));
  const Color32 ring = pixel(cx + inner, cy);
  EXPECT_GT(ring.r, 15 + 40);  // the warm ring over the fill
}

}  // namespace
