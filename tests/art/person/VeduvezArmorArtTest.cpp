// The helmet, the body armour and the powered suit: stated pixels, the
// composing order of the item pictures, the far-plate rules and golden hashes.
#include <gtest/gtest.h>

#include "support/Golden.h"
#include "support/PixelPng.h"

#include <map>
#include <stdexcept>

#include "art/person/VeduvezMedievalArt.h"
#include "art/person/VeduvezThunderArmorArt.h"

namespace {

using Helmet = VeduvezMedievalHelmetArt;
using Armor = VeduvezMedievalArmorArt;
using Suit = VeduvezThunderArmorArt;

void WritePng(const std::string& name, const std::vector<Pixel>& pixels, int w, int h, int scale = 4) {
  testsupport::WritePixelsPng(std::string(VARROWICK_TEST_OUTPUT_DIR) + "/art_person/" + name, pixels, w, h, scale);
}

Pixel At(const std::vector<Pixel>& p, int w, int x, int y) { return p[static_cast<size_t>(y) * w + x]; }

TEST(ArmorArt, HelmetPlumeTopLeftAndVisorPointRight) {
  const auto pic = Helmet::Paint();
  ASSERT_EQ(pic.size(), 80u * 88u);
  WritePng("medieval_helmet.png", pic, 80, 88);
  EXPECT_EQ(At(pic, 80, 17, 83), PixelLandscape::Hex(Helmet::PlumeTip));
  EXPECT_EQ(At(pic, 80, 76, 36), PixelLandscape::Hex(VeduvezMedievalArt::Ink));  // the visor's point
  EXPECT_EQ(At(pic, 80, 77, 36).a, 0);
  // Nothing of the plume lies right of the crown's top, and nothing is drawn above row 86.
  for (int x = 0; x < 80; ++x) EXPECT_EQ(At(pic, 80, x, 87).a, 0);
}

TEST(ArmorArt, ArmorPlatesComposeFarLimbsFirstAndNearArmLast) {
  EXPECT_THROW(Armor::PieceRect(13), std::out_of_range);
  for (const Pixel& c : Armor::PaintPiece(0)) EXPECT_EQ(c.a, 0);
  const auto pic = Armor::Paint();
  ASSERT_EQ(pic.size(), 88u * 208u);
  WritePng("medieval_armor.png", pic, 88, 208, 3);
  // The near sabaton at (27, -4) lands at picture x 41..85, y 0..21: its rivet at (6, 10).
  EXPECT_EQ(At(pic, 88, 41 + 7, 10 + 1), PixelLandscape::Hex(VeduvezMedievalArt::Brass));
  // The near gauntlet (drawn last) covers the fauld where they overlap: its rivet on the couter.
  const auto g = Armor::PaintPiece(6);
  EXPECT_EQ(At(pic, 88, 41 + 14 + 7, 106 + 4 + 36), At(g, 22, 7, 36));
  // A receded far plate keeps every alpha and darkens its outline too.
  const auto nearArm = Armor::PaintPiece(5), farArm = Armor::PaintPiece(3);
  for (size_t i = 0; i < nearArm.size(); ++i) ASSERT_EQ(nearArm[i].a, farArm[i].a);
  const Pixel ink = PixelLandscape::Hex(VeduvezMedievalArt::Ink);
  bool darkenedInk = false;
  for (size_t i = 0; i < nearArm.size(); ++i) darkenedInk |= nearArm[i] == ink && farArm[i] != ink;
  EXPECT_TRUE(darkenedInk);
}

TEST(ArmorArt, SuitNozzlesFlameAndPicture) {
  EXPECT_EQ(Suit::ExhaustAnchor(4), Suit::ExhaustAnchor(6));
  EXPECT_EQ(Suit::ExhaustAnchor(9), Suit::ExhaustAnchor(12));
  EXPECT_EQ(Suit::ExhaustAnchor(2), engine::Vec2(0, 0));
  // The far forearm's nozzle keeps its Cyan glow; its Blue rim is darkened.
  const auto farFore = Suit::PaintPiece(4), nearFore = Suit::PaintPiece(6);
  const int w = Suit::PieceRect(4).width;
  const Pixel cyan = PixelLandscape::Hex(Suit::Cyan), blue = PixelLandscape::Hex(Suit::Blue);
  // Nozzle mouth lamp: a = 10 - 7 = 3, lamp at (7, 7) width 6; its rim row 6 is Blue, row 7 Cyan.
  EXPECT_EQ(At(nearFore, w, 8, 6), blue);
  EXPECT_NE(At(farFore, w, 8, 6), blue);
  EXPECT_EQ(At(farFore, w, 8, 7), At(nearFore, w, 8, 7));
  const auto flame = Suit::PaintExhaust();
  int top = 0, bottom = 0;
  for (int x = 0; x < 16; ++x) {
    top += At(flame, 16, x, 39).a != 0;
    bottom += At(flame, 16, x, 0).a != 0;
  }
  EXPECT_EQ(top, 14);
  EXPECT_EQ(bottom, 2);
  const auto pic = Suit::Paint();
  WritePng("thunder_armor.png", pic, 108, 274, 3);
  WritePng("thunder_exhaust.png", flame, 16, 40, 6);
  // The near boot at (24, -6) lands at picture x 52..105, y 0..25; its bolt at (15, 17).
  EXPECT_EQ(At(pic, 108, 52 + 16, 17 + 2), PixelLandscape::Hex(Suit::Light));
  EXPECT_EQ(cyan, At(Suit::PaintPiece(1), 86, 58, 39));  // the chest core's cyan ring
}

TEST(ArmorArt, Golden) {
  std::map<std::string, uint64_t> actual;
  actual["helmet"] = testsupport::PixelHash(Helmet::Paint());
  actual["armor"] = testsupport::PixelHash(Armor::Paint());
  actual["suit"] = testsupport::PixelHash(Suit::Paint());
  actual["suit_exhaust"] = testsupport::PixelHash(Suit::PaintExhaust());
  testsupport::ExpectGolden("art_person/armor.txt", actual);
}

}  // namespace
