/*
 * Checks the rules for turning PNG pictures into the looks of a 13-piece person: where each piece
 * sits on the sheet, which files are refused and with what message, and how a single picture is
 * cropped, fitted and swapped in. Pictures are built in memory, encoded by the shared test helper
 * and fed to the decoder, so each case controls its bytes exactly. Pixel rows are indexed as y *
 * width + x, with row 0 at the bottom.
 */
#include <gtest/gtest.h>

#include "engine/core/Png.h"
#include "workshop/VeduvezWorkshopAppearance.h"
#include "workshop/WorkshopTestFiles.h"

namespace {

using App = VeduvezWorkshopAppearance;
using workshop_test::Encode;
using workshop_test::Filled;

TEST(WorkshopAppearance, SheetGeometryFollowsTheDefaultPerson) {
  EXPECT_EQ(App::CellSize(), 72);
  EXPECT_EQ(App::SheetWidth(), 288);
  EXPECT_EQ(App::SheetHeight(), 288);
  struct Case { int index, x, y, w, h; };
  // Each slot is centred in its 72-pixel cell, four cells to a row, with y counted upwards. Piece
  // 0 is 46 wide, so its margin is (72 - 46) / 2 = 13, and its y is 216 + 13 = 229 because the
  // first row of cells is the top one. Piece 9 is in column 1 of the third row: x = 72 + 19 = 91,
  // y = 72 + 29 = 101.
  for (const Case c : {Case{0, 13, 229, 46, 46}, Case{1, 87, 225, 42, 54}, Case{4, 30, 161, 12, 38},
                       Case{9, 91, 101, 34, 14}, Case{12, 19, 29, 34, 14}}) {
    const VeduvezIntRect s = App::Slot(c.index);
    EXPECT_EQ(s, (VeduvezIntRect{c.x, c.y, c.w, c.h})) << c.index;
  }
}

TEST(WorkshopAppearance, TemplateRoundTripsAndIsNotCustom) {
  const auto sheet = App::Template();
  auto decoded = App::Decode(Encode(sheet));
  ASSERT_TRUE(decoded.Ok()) << decoded.Error;
  EXPECT_EQ(decoded.Value->Pixels, sheet.Pixels);
  // An untouched template must not count as custom, or a person saved with the default look would
  // appear to have replaced pieces.
  for (bool custom : App::CustomParts(&*decoded.Value)) EXPECT_FALSE(custom);
}

TEST(WorkshopAppearance, HostileSheetsAreRefusedWithTheirMessages) {
  auto opaque = Filled(288, 288, Pixel(9, 9, 9, 255));
  auto emptyFoot = App::Template();
  // Slots count from 0 and the messages from 1, so clearing slot 12 gives the message about piece
  // 13.
  const VeduvezIntRect foot = App::Slot(12);
  for (int y = foot.y; y < foot.y + foot.height; ++y)
    for (int x = foot.x; x < foot.x + foot.width; ++x) emptyFoot.Pixels[static_cast<size_t>(y * 288 + x)] = Pixel(0, 0, 0, 0);
  std::vector<uint8_t> badCrc = Encode(App::Template());
  // Offset 29 is the first CRC byte: 8 bytes of signature, 4 of length, 4 of type and 13 of header
  // data come before it.
  badCrc[29] ^= 0xFF;  // the header chunk's CRC
  std::vector<uint8_t> notPng(100, 7);
  struct Case { std::vector<uint8_t> bytes; std::string message; };
  // Each case passes the checks of the cases above it. 8388609 is one byte over 8 MB, the 100
  // sevens have an allowed size but no PNG signature, and the 288 x 287 sheet is transparent, so
  // its height is the only thing to complain about.
  const Case cases[] = {
      {std::vector<uint8_t>(32, 0), "图片为空或超过 8 MB。"},
      {std::vector<uint8_t>(8388609, 0), "图片为空或超过 8 MB。"},
      {notPng, "请选择 PNG 图片。"},
      {Encode(Filled(288, 287, Pixel(0, 0, 0, 0))), "底图尺寸应为 288 × 288，请勿缩放图片。"},
      {badCrc, "无法读取图片内容。"},
      {Encode(opaque), "图片需要透明背景，请使用导出的绘制底图。"},
      {Encode(emptyFoot), "第 13 个部件没有可见像素，请补全后导入。"},
  };
  for (const Case& c : cases) {
    auto r = App::Decode(c.bytes);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.Error, c.message);
  }
}

TEST(WorkshopAppearance, PartsAreCroppedShrunkAndRefusedWhenHostile) {
  struct Case { int w, h; VeduvezWorkshopPicture picture; int outW, outH; std::string message; };
  auto single = Filled(300, 200, Pixel(0, 0, 0, 0));
  // Alpha 4 is nearly invisible but not zero, so this one pixel still counts as content and the
  // crop closes around it.
  single.Pixels[static_cast<size_t>(50 * 300 + 70)] = Pixel(1, 2, 3, 4);
  auto wide = Filled(600, 20, Pixel(0, 0, 0, 0));
  for (int y = 3; y < 8; ++y)
    for (int x = 10; x < 522; ++x) wide.Pixels[static_cast<size_t>(y * 600 + x)] = Pixel(200, 0, 0, 255);
  std::vector<Case> cases;
  // 2048 to 256 is a factor of 1/8, which would leave a height of 0.125; a side never drops below
  // one pixel.
  cases.push_back({0, 0, Filled(2048, 1, Pixel(5, 5, 5, 255)), 256, 1, ""});
  cases.push_back({0, 0, wide, 256, 2, ""});  // 512 x 5 box: 2.5 rounds to even
  cases.push_back({0, 0, single, 1, 1, ""});
  for (const Case& c : cases) {
    auto r = App::DecodePart(Encode(c.picture));
    if (c.message.empty()) {
      ASSERT_TRUE(r.Ok()) << r.Error;
      EXPECT_EQ(r.Value->Width, c.outW);
      EXPECT_EQ(r.Value->Height, c.outH);
    } else {
      EXPECT_EQ(r.Error, c.message);
    }
  }
  auto one = App::DecodePart(Encode(single));
  ASSERT_TRUE(one.Ok());
  // A crop that needs no shrinking leaves colour and alpha untouched, even at this low alpha.
  EXPECT_EQ(one.Value->Pixels[0], Pixel(1, 2, 3, 4));
  // The hostile pictures (a zero width and a huge text chunk among them) are refused before decoding.
  for (const workshop_test::HostileFile& f : workshop_test::HostilePictureFiles()) {
    auto r = App::DecodePart(f.bytes);
    EXPECT_FALSE(r.Ok()) << f.name;
    EXPECT_EQ(r.Error, f.message) << f.name;
  }
  // One inside the file window is dropped by the decoder (a bad ancillary chunk) and the picture survives.
  auto text = App::DecodePart(workshop_test::WithTextChunk(Encode(Filled(4, 4, Pixel(1, 1, 1, 255))), 4u << 20));
  ASSERT_TRUE(text.Ok()) << text.Error;
  EXPECT_EQ(text.Value->Width, 4);
}

TEST(WorkshopAppearance, FitPartTurnsMirrorsAndScales) {
  // An arrow pointing right: a bar with its tip on the right marked red.
  auto arrow = Filled(10, 10, Pixel(0, 0, 0, 0));
  for (int x = 0; x < 10; ++x) arrow.Pixels[static_cast<size_t>(5 * 10 + x)] = Pixel(0, 0, 255, 255);
  arrow.Pixels[static_cast<size_t>(5 * 10 + 9)] = Pixel(255, 0, 0, 255);
  const auto red = [](const std::vector<Pixel>& px, int w, int x, int y) { return px[static_cast<size_t>(y * w + x)] == Pixel(255, 0, 0, 255); };
  // One turn is a quarter turn counter-clockwise: (x, y) goes to (9 - y, x), so the tip at (9, 5)
  // lands on (4, 9).
  auto up = App::FitPart(arrow, 10, 10, 1, 1, false);
  ASSERT_TRUE(up.Ok());
  EXPECT_TRUE(red(*up.Value, 10, 4, 9));  // the tip points up
  auto down = App::FitPart(arrow, 10, 10, 1, -1, false);
  ASSERT_TRUE(down.Ok());
  // Turns wrap modulo 4, so -1 equals 3 and, below, 4 equals 0. Three turns send (9, 5) to (5, 0).
  EXPECT_EQ(*down.Value, *App::FitPart(arrow, 10, 10, 1, 3, false).Value);
  EXPECT_TRUE(red(*down.Value, 10, 5, 0));
  EXPECT_EQ(*App::FitPart(arrow, 10, 10, 1, 4, false).Value, *App::FitPart(arrow, 10, 10, 1, 0, false).Value);
  auto mirrored = App::FitPart(arrow, 10, 10, 1, 0, true);
  EXPECT_TRUE(red(*mirrored.Value, 10, 0, 5));
  auto blank = Filled(10, 10, Pixel(0, 0, 0, 0));
  EXPECT_EQ(App::FitPart(blank, 10, 10, 1, 0, false).Error, "图片缩放后没有可见内容，请换一张主体更清晰的图片。");
}

TEST(WorkshopAppearance, ReplacePartChangesOnlyItsPieceAndAssemblyKeepsItsPixels) {
  auto source = Filled(20, 20, Pixel(0, 200, 0, 255));
  // A null sheet means starting from the template, which is why the other twelve pieces stay
  // default.
  auto replaced = App::ReplacePart(nullptr, 0, &source, 1, 0, false);
  ASSERT_TRUE(replaced.Ok());
  auto custom = App::CustomParts(&*replaced.Value);
  EXPECT_TRUE(custom[0]);
  for (int i = 1; i < 13; ++i) EXPECT_FALSE(custom[static_cast<size_t>(i)]);
  // A null source puts the template's own piece back.
  auto restored = App::ReplacePart(&*replaced.Value, 0, nullptr, 1, 0, false);
  EXPECT_EQ(restored.Value->Pixels, App::Template().Pixels);

  EXPECT_EQ(App::Assemble(nullptr), App::Basis());
  auto sheet = *replaced.Value;
  auto layout = App::Assemble(&sheet);
  const auto head = layout->PaintPiece(0);
  // Wiping the sheet after assembly shows that the layout holds its own pixels and does not read
  // the sheet again when painting.
  sheet.Pixels.assign(sheet.Pixels.size(), Pixel(0, 0, 0, 0));
  EXPECT_EQ(layout->PaintPiece(0), head);
  EXPECT_FLOAT_EQ(layout->TotalMass, App::Basis()->TotalMass);
  EXPECT_EQ(App::Portrait(nullptr).Width, 64);
}

}  // namespace
