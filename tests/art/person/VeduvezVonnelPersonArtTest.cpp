#include <gtest/gtest.h>

#include "support/Golden.h"
#include "support/PixelPng.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>

#include "art/person/VeduvezVonnelPersonArt.h"
#include "body/VeduvezDamageArt.h"
#include "engine/core/Png.h"

namespace {

using Art = VeduvezVonnelPersonArt;

// Writes the picture enlarged for looking at it.
void WritePng(const std::string& name, const std::vector<Pixel>& pixels, int w, int h, int scale = 4) {
  testsupport::WritePixelsPng(std::string(VARROWICK_TEST_OUTPUT_DIR) + "/art_person/" + name, pixels, w, h, scale);
}

TEST(VonnelPersonArt, SkeletonTable) {
  float total = 0;
  for (const auto& p : Art::Pieces()) total += p.Mass;
  EXPECT_NEAR(total, Art::TotalMass, 1e-5f);
  EXPECT_EQ(Art::Pieces()[1].Center(), engine::Vec2(-3.0f / 48, 47.0f / 48));
  EXPECT_EQ(Art::Pieces()[12].Center(), engine::Vec2(15.0f / 48, -113.0f / 48));
  EXPECT_EQ(Art::Pieces()[0].Center(), engine::Vec2(-3.0f / 48, 97.0f / 48));
  EXPECT_EQ(Art::LocalPivot(0), engine::Vec2(-3.0f / 48, 74.0f / 48));

  const auto& layout = *VeduvezCharacterLayout::VonnelPerson();
  EXPECT_EQ(layout.Width, 64);
  EXPECT_EQ(layout.Height, 240);
  EXPECT_EQ(layout.PixelsPerUnit, 48);
  EXPECT_EQ(layout.HandPixel, engine::Vec2(8, 6));
  EXPECT_NEAR(layout.TotalMass, 5.2f, 1e-5f);
  EXPECT_EQ(layout.Size(), engine::Vec2(64.0f / 48, 5));
  EXPECT_EQ(layout.Center(1), engine::Vec2(-3.0f / 48, 47.0f / 48));
  EXPECT_EQ(layout.HandLocal(4), engine::Vec2((8 - 6) / 48.0f, (6 - 19) / 48.0f));
  // Standing puts the sheet's bottom edge on the ground point.
  const engine::Vec2 feet = layout.StandingPosition(12, {3, 1});
  EXPECT_NEAR(feet.y - 7.0f / 48, 1.0f, 1e-6f);
  for (int i = 0; i < 13; ++i) {
    EXPECT_FALSE(layout.Pieces[i].Fixed);
    EXPECT_EQ(layout.Pieces[i].Rect, Art::Pieces()[i].Rect);
  }
}

TEST(VonnelPersonArt, PiecesPaintTheirRectangles) {
  const Pixel ink = Art::C(Art::Ink);
  for (int i = 0; i < 13; ++i) {
    const auto& r = Art::Pieces()[i].Rect;
    const auto pixels = Art::PaintPiece(i);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(r.width * r.height)) << i;
    for (const Pixel& p : pixels) EXPECT_TRUE(p.a == 0 || p.a == 255);
  }
  EXPECT_TRUE(Art::PaintPiece(13).empty());
  EXPECT_TRUE(Art::PaintPiece(-1).empty());

  // The grip slot of the hand is open: columns 6..11, rows 5..6 of the forearm.
  const auto forearm = Art::PaintPiece(6);
  for (int row = 5; row <= 6; ++row)
    for (int col = 6; col <= 11; ++col) EXPECT_EQ(forearm[row * 12 + col].a, 0) << col << "," << row;
  EXPECT_EQ(forearm[4 * 12 + 5], ink);

  // Far pieces recede: their Ink outline stays, every other painted pixel moves towards blue-grey.
  for (auto [farIndex, nearIndex] : {std::pair{3, 5}, {4, 6}, {7, 10}, {8, 11}, {9, 12}}) {
    const auto far = Art::PaintPiece(farIndex), near = Art::PaintPiece(nearIndex);
    ASSERT_EQ(far.size(), near.size());
    for (size_t k = 0; k < far.size(); ++k) {
      if (near[k].a == 0) {
        EXPECT_EQ(far[k].a, 0);
      } else if (near[k] == ink) {
        EXPECT_EQ(far[k], ink);
      } else {
        EXPECT_EQ(far[k], Pixel(static_cast<uint8_t>((7 * near[k].r + 123) / 10),
                                static_cast<uint8_t>((7 * near[k].g + 237) / 10),
                                static_cast<uint8_t>((7 * near[k].b + 267) / 10), 255));
      }
    }
  }
  // Head: eyes are Ink, the stud's top line is Sun.
  const auto head = Art::PaintPiece(0);
  EXPECT_EQ(head[21 * 46 + 24], ink);
  EXPECT_EQ(head[25 * 46 + 25], Art::C(Art::Sun));
  EXPECT_EQ(head[44 * 46 + 17], Art::C(Art::Sun));
}

TEST(VonnelPersonArt, SocketRimAndFill) {
  Art::Painter p(9, 9);
  p.Socket(4, 4, 3, 0x111111, 0x222222, 0x333333);
  auto at = [&](int x, int y) { return p.Pixels[y * 9 + x]; };
  EXPECT_EQ(at(7, 4), Art::C(0x111111));  // the rim is one pixel wide
  EXPECT_EQ(at(6, 4), Art::C(0x333333));  // upper-right half: light
  EXPECT_EQ(at(2, 4), Art::C(0x222222));  // lower-left half: fill
  EXPECT_EQ(at(4, 2), Art::C(0x222222));
  EXPECT_EQ(at(4, 4), Art::C(0x111111));  // the hole
  EXPECT_EQ(at(5, 5), Art::C(0x333333));  // the glint
  EXPECT_EQ(at(0, 0).a, 0);
}

TEST(VonnelPersonArt, PortraitLayersAndGolden) {
  const auto portrait = Art::Portrait();
  ASSERT_EQ(portrait.size(), 64u * 240u);
  WritePng("vonnel_portrait.png", portrait, 64, 240);
  // The near upper arm (order 10) covers the chest (order 5) where they overlap.
  const auto nearArm = Art::PaintPiece(5);
  const int x = 46, y = 170;  // inside both rectangles
  EXPECT_EQ(portrait[y * 64 + x], nearArm[(y - 146) * 14 + (x - 44)]);
  // The far upper arm (order 0) lies under the chest and shows only beside it.
  const auto chest = Art::PaintPiece(1), farArm = Art::PaintPiece(3);
  ASSERT_NE(chest[(y - 140) * 42 + (10 - 8)].a, 0);
  EXPECT_EQ(portrait[y * 64 + 10], chest[(y - 140) * 42 + (10 - 8)]);
  EXPECT_EQ(portrait[y * 64 + 3], farArm[(y - 146) * 14 + 3]);
  // The portrait through the layout (blended) equals the copy portrait: every pixel is opaque or clear.
  EXPECT_EQ(VeduvezCharacterLayout::VonnelPerson()->Portrait(), portrait);
}

}  // namespace

namespace {

TEST(VonnelPersonArt, DamageArtLayers) {
  const auto& layout = *VeduvezCharacterLayout::VonnelPerson();
  std::vector<VeduvezDamageArt::Piece> pieces;
  for (int i = 0; i < 13; ++i) pieces.push_back(VeduvezDamageArt::Paint(layout, false, i, false, false, false));
  std::vector<const VeduvezDamageArt::Piece*> refs;
  for (const auto& p : pieces) refs.push_back(&p);
  // The three layers side by side: base, hurt, inner.
  const int s = VeduvezDamageArt::AtlasSize;
  std::vector<Pixel> sheet(static_cast<size_t>(s) * 3 * s);
  for (int layer = 0; layer < 3; ++layer) {
    const auto atlas = VeduvezDamageArt::Atlas(refs, static_cast<VeduvezDamageArt::Layer>(layer));
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x) sheet[static_cast<size_t>(y) * 3 * s + layer * s + x] = atlas[static_cast<size_t>(y) * s + x];
  }
  WritePng("vonnel_damage_art.png", sheet, 3 * s, s, 2);
  for (const auto& p : pieces) {
    EXPECT_GT(p.OpaqueCount, 0);
    for (size_t i = 0; i < p.Structure.size(); ++i)
      if (p.Structure[i]) {
        EXPECT_TRUE(p.Interior[i]);
      }
  }
  // Hurt keeps the intact alpha for plastic people.
  for (size_t i = 0; i < pieces[1].Base.size(); ++i) EXPECT_EQ(pieces[1].Hurt[i].a, pieces[1].Base[i].a);
}

}  // namespace

namespace {

// Each hash was recorded after looking at the written PNGs; VARROWICK_UPDATE_GOLDEN=1 rewrites the file.
TEST(VonnelPersonArt, PaintedPicturesMatchTheirReviewedHashes) {
  std::map<std::string, uint64_t> actual;
  actual["portrait"] = testsupport::PixelHash(Art::Portrait());
  for (int i = 0; i < 13; ++i) actual["piece" + std::to_string(i)] = testsupport::PixelHash(Art::PaintPiece(i));
  const auto& layout = *VeduvezCharacterLayout::VonnelPerson();
  std::vector<VeduvezDamageArt::Piece> pieces;
  for (int i = 0; i < 13; ++i) pieces.push_back(VeduvezDamageArt::Paint(layout, false, i, false, false, false));
  std::vector<const VeduvezDamageArt::Piece*> refs;
  for (const auto& p : pieces) refs.push_back(&p);
  for (int layer = 0; layer < 3; ++layer)
    actual["damage_layer" + std::to_string(layer)] = testsupport::PixelHash(VeduvezDamageArt::Atlas(refs, static_cast<VeduvezDamageArt::Layer>(layer)));
  testsupport::ExpectGolden("art_person/vonnel.txt", actual);
}

}  // namespace
