// The store's painted surfaces: exact pixels at the points their designs give, the
// edge rules of the primitives, and the reviewed golden hashes of every part and cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/PixelLandscape.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "support/Golden.h"
#include "support/PixelPng.h"
#include "workshop/packs/store/VeduvezModStoreGraphic.h"
#include "workshop/packs/store/VeduvezModStorePanel.h"

namespace {

using engine::Color32;
using Part = VeduvezModStoreGraphic::Part;

/// A picture of w x h pixels, row 0 at the top, transparent where nothing is drawn.
struct Picture {
  int w = 0, h = 0;
  std::vector<Color32> pixels;
  // Rows are stored one after another from the top. The index is not checked, so x and y must lie
  // inside the picture.
  Color32 At(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x]; }
};

Color32 Hex(uint32_t rgb) { return PixelLandscape::Hex(rgb); }

// Members are initialised in the order they are declared, so the engine exists before the UI
// object is created. One graphic serves the whole test, and each call configures it again.
struct StoreGraphic : ::testing::Test {
  std::unique_ptr<engine::Engine> eng = std::make_unique<engine::Engine>();
  VeduvezModStoreGraphic* graphic =
      engine::CreateUiObject("Graphic")->Owner().AddComponent<VeduvezModStoreGraphic>();

  // Builds the part straight into a local vertex helper, so no canvas or rendering is needed. A
  // colour set on the graphic stays in force for later calls.
  engine::VertexHelper Mesh(Part part, int variant, float w, float h) {
    graphic->Configure(part, variant);
    engine::VertexHelper vh;
    graphic->Build(vh, {0, 0, w, h});
    return vh;
  }
  // Fills every quad in order (later ones on top); a pixel is covered when its centre lies inside.
  Picture Paint(Part part, int variant, int w, int h) {
    // A small software rasteriser. Colours replace what lies below and are not blended, so a
    // half-transparent quad keeps its own alpha in the picture.
    const engine::VertexHelper vh = Mesh(part, variant, static_cast<float>(w), static_cast<float>(h));
    Picture p{w, h, std::vector<Color32>(static_cast<size_t>(w) * h, Color32{0, 0, 0, 0})};
    const auto& v = vh.Vertices();
    // Four vertices make a quad, and the first and third are opposite corners. The quad takes the
    // colour of its first vertex.
    for (size_t q = 0; q + 3 < v.size(); q += 4) {
      // bottom-left then top-right, in toolkit units (y up from the bottom edge)
      const float x0 = v[q].position.x, y0 = v[q].position.y, x1 = v[q + 2].position.x, y1 = v[q + 2].position.y;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          // Turns a row counted from the top into a height measured from the bottom: in a picture
          // 328 high, row 0 has its centre at 327.5.
          const float cx = x + 0.5f, cy = static_cast<float>(h) - (y + 0.5f);
          // The lower bounds are included and the upper ones are not, so of two quads that share
          // an edge only one claims a centre lying on it.
          if (cx >= x0 && cx < x1 && cy >= y0 && cy < y1) p.pixels[static_cast<size_t>(y) * w + x] = v[q].color;
        }
    }
    return p;
  }
};

TEST_F(StoreGraphic, PartsShowTheirColoursWhereTheirShapesLie) {
  struct Case {
    Part part;
    // The size to paint at, then the probed pixel counted from the top left corner.
    int variant, w, h, x, y;
    uint32_t rgb;
    const char* what;
  };
  // Many rows come in neighbouring pairs that pin an edge to one pixel. On the frame's right side
  // x = 597 is still outline and 598 already shadow; on the gatling cover y = 66 is the round's
  // tip and 67 its body.
  const Case cases[] = {
      {Part::Frame, 0, 600, 328, 6, 6, 0xE7B65B, "rivet centre"},
      {Part::Frame, 0, 600, 328, 5, 6, 0x182B36, "rivet rim"},
      {Part::Frame, 0, 600, 328, 5, 5, 0x2D4856, "body beside the rivet's cut corner"},
      {Part::Frame, 0, 600, 328, 12, 53, 0xE7B65B, "gold underline"},
      {Part::Frame, 0, 600, 328, 52, 53, 0x54747D, "rule"},
      {Part::Frame, 0, 600, 328, 30, 30, 0x294E55, "header"},
      {Part::Frame, 0, 600, 328, 30, 80, 0x182B36, "tab strip"},
      {Part::Frame, 0, 600, 328, 30, 200, 0x203642, "list well"},
      {Part::Frame, 0, 600, 328, 30, 300, 0x2D4856, "body below the well"},
      {Part::Frame, 0, 600, 328, 598, 20, 0x12232C, "shadow on the right"},
      {Part::Frame, 0, 600, 328, 597, 20, 0x182B36, "outline on the right"},
      {Part::Card, 21, 300, 110, 3, 20, 0x8BC49F, "accent stripe of art 21"},
      {Part::Card, 21, 300, 110, 150, 78, 0x54747D, "divider above the buttons"},
      {Part::Card, 21, 300, 110, 150, 40, 0x29434F, "face"},
      {Part::Tag, 2, 56, 18, 3, 5, 0xD98570, "accent stripe of category 2"},
      {Part::Tag, 2, 56, 18, 30, 9, 0x294E55, "tag face"},
      {Part::ScrollTrack, 0, 5, 178, 2, 90, 0x203642, "track"},
      {Part::ScrollThumb, 0, 5, 60, 2, 2, 0xA9D7BE, "first grip line"},
      {Part::ScrollThumb, 0, 5, 60, 2, 30, 0xA9D7BE, "middle grip line"},
      {Part::ScrollThumb, 0, 5, 60, 2, 10, 0x4B8B87, "thumb face"},
      // covers, 76 x 76 as on a card
      {Part::Cover, 8, 76, 76, 6, 6, 0xEFAF72, "ninja dot"},
      {Part::Cover, 8, 76, 76, 10, 62, 0x283249, "ninja closing line"},
      {Part::Cover, 21, 76, 76, 9, 66, 0xF1D28A, "gatling round tip"},
      {Part::Cover, 21, 76, 76, 9, 67, 0xC79C51, "gatling round"},
      {Part::Cover, 21, 76, 76, 8, 30, 0x3B5360, "gatling grid"},
      {Part::Cover, 6, 76, 76, 6, 6, 0xA9D7BE, "camera viewfinder corner"},
      {Part::Cover, 6, 76, 76, 20, 63, 0x54747D, "camera closing line"},
      {Part::Cover, 14, 76, 76, 71, 54, 0xFFF3C8, "martial-arts spark"},
      {Part::Cover, 14, 76, 76, 65, 62, 0xC8402E, "martial-arts star"},
      {Part::Cover, 13, 76, 76, 37, 25, 0xF2EEE0, "basketball net line"},
      {Part::Cover, 22, 76, 76, 60, 24, 0xA6DFEA, "rune sparkle bar"},
      {Part::Cover, 15, 76, 76, 30, 5, 0x384655, "demigod top band"},
      {Part::Cover, 0, 76, 76, 12, 25, 0x9B673B, "pirate crew: generic design 0"},
      {Part::Cover, 0, 76, 76, 6, 70, 0xE7B65B, "pirate crew closing accent"},
      {Part::Cover, 0, 76, 76, 40, 5, 0x87A5A5, "generic top line"},
      {Part::Cover, 23, 76, 76, 15, 28, 0xD6AA73, "hover ship: generic design 5 in its accent"},
      {Part::Cover, 23, 76, 76, 40, 60, 0x203642, "cover's lower band"},
      {Part::Cover, 23, 76, 76, 42, 53, 0x2D4856, "a dot of the lower band"},
  };
  for (const Case& c : cases) {
    // Every row is painted afresh at its own size, so the rows do not depend on their order.
    const Picture p = Paint(c.part, c.variant, c.w, c.h);
    EXPECT_EQ(p.At(c.x, c.y), Hex(c.rgb)) << c.what;
  }
  // The frame's cut corner stays empty.
  EXPECT_EQ(Paint(Part::Frame, 0, 600, 328).At(0, 0).a, 0);
}

TEST_F(StoreGraphic, SmallGraphicsAndEmptyBoxesAddNothing) {
  for (Part part : {Part::Frame, Part::Card, Part::Cover, Part::Tag, Part::ScrollTrack, Part::ScrollThumb}) {
    // Both sides must be at least 4: a width of 3.9 or a height of 3 gives no vertices, while 4 x
    // 4 draws something for every part.
    EXPECT_EQ(Mesh(part, 6, 3.9f, 40).CurrentVertCount(), 0);
    EXPECT_EQ(Mesh(part, 6, 40, 3).CurrentVertCount(), 0);
    EXPECT_GT(Mesh(part, 6, 4, 4).CurrentVertCount(), 0);
  }
  // Narrow covers run their loops past the size: every quad that is added has a positive size.
  for (int art : {0, 6, 7, 8, 13, 14, 16, 17, 21, 22, 23, 24}) {
    // A 6 x 6 cover passes the minimum size but is far smaller than the 76 x 76 used elsewhere, so
    // loops with fixed steps soon run past its edge.
    const engine::VertexHelper vh = Mesh(Part::Cover, art, 6, 6);
    const auto& v = vh.Vertices();
    // Must hold before the loop, which reads the vertices in groups of four.
    ASSERT_EQ(v.size() % 4, 0u);
    for (size_t q = 0; q < v.size(); q += 4) {
      // The third vertex is the top right corner and must lie strictly beyond the first on both
      // axes. A quad of zero or negative size fails here.
      EXPECT_GT(v[q + 2].position.x, v[q].position.x) << art;
      EXPECT_GT(v[q + 2].position.y, v[q].position.y) << art;
    }
  }
}

TEST_F(StoreGraphic, PlateCutsAreHalfTheShorterSideAtMost) {
  engine::VertexHelper vh;
  // The pen writes into vh, inside a 6 x 4 box. Its shapes are placed from the top, while the
  // vertices count up from the bottom.
  const VeduvezPixelMesh pen{&vh, {0, 0, 6, 4}, engine::Color::White()};
  // Whether the pixel (x, y), y down from the top, lies inside a quad.
  const auto covered = [&](int x, int y) {
    const auto& v = vh.Vertices();
    // The same centre rule as in Paint, with the box's height of 4 written in.
    const float cx = x + 0.5f, cy = 4 - (y + 0.5f);
    for (size_t q = 0; q + 3 < v.size(); q += 4)
      if (cx >= v[q].position.x && cx < v[q + 2].position.x && cy >= v[q].position.y && cy < v[q + 2].position.y)
        return true;
    return false;
  };
  // Cut 3 on a 6 x 4 plate is cut 2: the top row keeps its middle two pixels, the second row all but the ends.
  pen.Plate(0, 0, 6, 4, 0x182B36, 3);
  // Half the shorter side is 4 / 2 = 2, which limits the cut of 3. Row 0 then covers x = 2 and 3,
  // row 1 covers x = 1 to 4, and the lower two rows mirror them.
  EXPECT_TRUE(covered(2, 0) && covered(3, 0) && covered(2, 3));
  EXPECT_FALSE(covered(1, 0) || covered(0, 1) || covered(5, 2));
  EXPECT_TRUE(covered(1, 1) && covered(4, 2));
  // Removes the plate, so the count below belongs to the boxes alone.
  vh.Clear();
  // A box whose width is zero or negative, or whose height is zero, adds no vertices.
  for (float size : {0.0f, -2.0f}) pen.Box(0, 0, size, 3, 0x182B36);
  pen.Box(0, 0, 3, 0, 0x182B36);
  EXPECT_EQ(vh.CurrentVertCount(), 0);
}

TEST_F(StoreGraphic, AccentsTintsAndTheGenericDesigns) {
  // The sign is ignored: -2 gives the same colour as the tag stripe of category 2.
  EXPECT_EQ(VeduvezModStoreGraphic::Accent(-2), 0xD98570u);
  EXPECT_EQ(VeduvezModStoreGraphic::Accent(-7), VeduvezModStoreGraphic::Accent(7));
  // The smallest int has no positive counterpart in the same type, so negating it as an int would
  // overflow. Its magnitude is 2147483648, which leaves 2 when divided by 6, hence entry 2.
  EXPECT_EQ(VeduvezModStoreGraphic::Accent(INT32_MIN), VeduvezModStoreGraphic::Accents()[2]);
  // Art values without a design of their own draw the generic design of |Art| mod 6.
  EXPECT_EQ(Paint(Part::Cover, 23, 76, 76).pixels, Paint(Part::Cover, 5, 76, 76).pixels);
  // 30 mod 6 is 0. An art of -1 counts as 1 and not as 5, because the sign is dropped before the
  // remainder is taken. Whole pictures are compared, so the accent colours must agree too.
  EXPECT_EQ(Paint(Part::Cover, 30, 76, 76).pixels, Paint(Part::Cover, 0, 76, 76).pixels);
  EXPECT_EQ(Paint(Part::Cover, -1, 76, 76).pixels, Paint(Part::Cover, 1, 76, 76).pixels);
  // The graphic's colour darkens and fades every box alike.
  const Picture plain = Paint(Part::Cover, 9, 76, 76);
  // Every channel is halved, alpha included. The colour stays on the graphic until it is set back
  // to white below.
  graphic->SetColor({0.5f, 0.5f, 0.5f, 0.5f});
  const Picture tinted = Paint(Part::Cover, 9, 76, 76);
  graphic->SetColor(engine::Color::White());
  for (size_t i = 0; i < plain.pixels.size(); ++i) {
    // Pixels that no quad covers have no colour to tint.
    if (plain.pixels[i].a == 0) continue;
    // The expected value goes through the engine's own colour conversions, so the rounding is the
    // same as for a value converted there.
    const Color32 want = engine::ToColor32(engine::ToColor(plain.pixels[i]) * engine::Color{0.5f, 0.5f, 0.5f, 0.5f});
    ASSERT_EQ(tinted.pixels[i], want) << i;
  }
}

// Hashes every part and cover at a fixed size, and writes pictures of the covers and the frame for
// the eye.
TEST_F(StoreGraphic, GoldenPictures) {
  std::map<std::string, uint64_t> hashes;
  std::vector<Picture> covers;
  for (const auto& mod : VeduvezModStorePanel::Mods()) {
    covers.push_back(Paint(Part::Cover, mod.Art, 76, 76));
    // Keyed by the pack's id, so moving a pack within the store's list does not change the name of
    // its hash.
    hashes["cover_" + mod.Id] = testsupport::PixelHash(covers.back().pixels);
  }
  const Picture frame = Paint(Part::Frame, 0, 600, 328);
  hashes["frame_600x328"] = testsupport::PixelHash(frame.pixels);
  hashes["card_272x110_art9"] = testsupport::PixelHash(Paint(Part::Card, 9, 272, 110).pixels);
  hashes["tag_56x18_cat3"] = testsupport::PixelHash(Paint(Part::Tag, 3, 56, 18).pixels);
  hashes["track_5x178"] = testsupport::PixelHash(Paint(Part::ScrollTrack, 0, 5, 178).pixels);
  hashes["thumb_5x60"] = testsupport::PixelHash(Paint(Part::ScrollThumb, 0, 5, 60).pixels);

  // A contact sheet of the 20 covers (5 x 4, 4 pixels apart) and the frame, for looking at.
  const int sheetW = 5 * 80, sheetH = 4 * 80;
  std::vector<Color32> sheet(static_cast<size_t>(sheetW) * sheetH, Color32{40, 40, 40, 255});
  // The sheet has room for 20 covers; a 21st would be written past its last row, so a longer list
  // needs a taller sheet.
  for (size_t i = 0; i < covers.size(); ++i) {
    // Each cell is 80 wide with a margin of 2 on every side. Cover 7 is in column 2 of row 1, so
    // it starts at (162, 82).
    const int ox = static_cast<int>(i % 5) * 80 + 2, oy = static_cast<int>(i / 5) * 80 + 2;
    // Transparent pixels are skipped, which lets the grey background show at a cover's cut
    // corners.
    for (int y = 0; y < 76; ++y)
      for (int x = 0; x < 76; ++x)
        if (covers[i].At(x, y).a) sheet[static_cast<size_t>(oy + y) * sheetW + ox + x] = covers[i].At(x, y);
  }
  // The PNG writer takes row 0 at the bottom.
  const auto upright = [](std::vector<Color32> rows, int w, int h) {
    // Swaps each row with its mirror from the other end, so with an odd height the middle row
    // stays put. The rows are taken by value, and the caller's picture is not turned over.
    for (int y = 0; y < h / 2; ++y)
      std::swap_ranges(rows.begin() + static_cast<long>(y) * w, rows.begin() + static_cast<long>(y + 1) * w,
                       rows.begin() + static_cast<long>(h - 1 - y) * w);
    return rows;
  };
  const std::string out = std::string(VARROWICK_TEST_OUTPUT_DIR) + "/workshop_store/";
  // The pictures are written before the hashes are compared, so they are there to look at when a
  // hash differs.
  testsupport::WritePixelsPng(out + "covers.png", upright(sheet, sheetW, sheetH), sheetW, sheetH, 3);
  testsupport::WritePixelsPng(out + "frame.png", upright(frame.pixels, frame.w, frame.h), frame.w, frame.h, 2);
  testsupport::ExpectGolden("workshop_store/store_graphic.txt", hashes);
}

}  // namespace
