// The skin model on the ninja roster: the layout builder, the id mapping, the
// canvas primitives and the far-side darkening.
#include <gtest/gtest.h>

#include "SkinTestSupport.h"
#include "art/skins/VeduvezNinjaArt.h"

namespace {

using N = VeduvezNinjaArt;
using skintest::At;

TEST(SkinModel, NinjaLayoutTable) {
  const auto& l = *N::PellanLayout();
  EXPECT_EQ(l.Width, 176);
  EXPECT_EQ(l.Height, 512);
  EXPECT_EQ(l.PixelsPerUnit, 96);
  EXPECT_EQ(l.HandPixel, engine::Vec2(16, 12));
  EXPECT_NEAR(l.TotalMass, 5.2f, 1e-5f);
  skintest::ExpectPieces(l, {{0, {8, 376, 160, 136}, 82, 388}, {1, {40, 280, 84, 108}, 24, 0},
                             {2, {44, 204, 76, 80}, 82, 284}, {3, {24, 292, 28, 84}, 38, 376},
                             {4, {26, 220, 24, 76}, 38, 296}, {5, {112, 292, 28, 84}, 126, 376},
                             {6, {114, 220, 24, 76}, 126, 296}, {7, {44, 116, 36, 96}, 62, 212},
                             {8, {46, 28, 32, 92}, 62, 120}, {9, {44, 0, 68, 28}, 62, 28},
                             {10, {84, 116, 36, 96}, 102, 212}, {11, {86, 28, 32, 92}, 102, 120},
                             {12, {84, 0, 68, 28}, 102, 28}},
                         "Pellan");
  EXPECT_EQ(l.Pieces[0].Mass, 0.64f);
  EXPECT_EQ(l.Pieces[7].Torque, 8.0f);
  // The overrides move rects but never the joints.
  skintest::ExpectPieces(*N::SolvikLayout(), {{1, {0, 264, 132, 144}, 24, 0}}, "Solvik");
  skintest::ExpectPieces(*N::RuvaneLayout(),
                         {{2, {36, 196, 92, 88}, 82, 284}, {7, {38, 108, 48, 104}, 62, 212},
                          {10, {78, 108, 48, 104}, 102, 212}},
                         "Ruvane");
  EXPECT_EQ(VeduvezSkinLayout::Offset(N::Spec(N::Style::Solvik), 1), (VeduvezSkinOffset{20, 8}));
  EXPECT_EQ(VeduvezSkinLayout::Offset(N::Spec(N::Style::Ruvane), 7), (VeduvezSkinOffset{3, 4}));
  for (auto* l2 : {&N::PellanLayout(), &N::OzzerinLayout(), &N::TiwenLayout(), &N::DunmereLayout(),
                   &N::SolvikLayout(), &N::RuvaneLayout()})
    skintest::ExpectSound(**l2, "ninja");
}

TEST(SkinModel, IdMappingAndItsError) {
  EXPECT_EQ(N::For("ninja_solvik").get(), N::SolvikLayout().get());
  EXPECT_EQ(N::For("ninja_solvik").get(), N::For("ninja_solvik").get());
  EXPECT_EQ(N::For("ninja_ruvane").get(), N::RuvaneLayout().get());
  for (const char* bad : {"Ninja_solvik", "", "ninja"}) {
    try {
      N::For(bad);
      ADD_FAILURE() << bad;
    } catch (const VeduvezSkinError& e) {
      EXPECT_STREQ(e.what(), "Unknown ninja character.");
      EXPECT_STREQ(e.Argument(), "id");
    }
  }
}

TEST(SkinModel, CanvasPrimitives) {
  // A 6 x 6 square drawn as a Shape: a 2-pixel ink ring around an 8 x 8 fill.
  N::Canvas c(N::Family(), 40, 40);
  c.Shape(N::Orange, {5, 5, 11, 5, 11, 11, 5, 11});
  for (int r = 8; r < 28; ++r)
    for (int x = 8; x < 28; ++x) {
      const bool in = x >= 10 && x < 22 && r >= 10 && r < 22;
      const bool ring = in && (x < 12 || x >= 20 || r < 12 || r >= 20);
      const Pixel want = !in ? Pixel() : PixelLandscape::Hex(ring ? N::Ink : N::Orange);
      ASSERT_EQ(At(c.Pixels, 40, x, r), want) << x << "," << r;
    }
  // A shape cut by the canvas edge is inked along that edge.
  N::Canvas e(N::Family(), 20, 20);
  e.Shape(N::Orange, {-5, 2, 6, 2, 6, 8, -5, 8});
  EXPECT_EQ(At(e.Pixels, 20, 0, 8), PixelLandscape::Hex(N::Ink));
  EXPECT_EQ(At(e.Pixels, 20, 5, 8), PixelLandscape::Hex(N::Orange));
  // A thin line keeps the 0.4 minimum half-width: a horizontal line at y 5 covers rows 9 and 10.
  N::Canvas l(N::Family(), 20, 20);
  l.Line(2, 5, 8, 5, 0.5f, N::Red);
  EXPECT_EQ(At(l.Pixels, 20, 8, 9), PixelLandscape::Hex(N::Red));
  EXPECT_EQ(At(l.Pixels, 20, 8, 10), PixelLandscape::Hex(N::Red));
  EXPECT_EQ(At(l.Pixels, 20, 8, 11).a, 0);
  // Recede leaves alpha-0 pixels alone whatever their colour bytes.
  N::Canvas r(N::Family(), 2, 1);
  r.Pixels[0] = Pixel(200, 200, 200, 0);
  r.Pixels[1] = Pixel(200, 100, 50, 255);
  r.Recede();
  EXPECT_EQ(r.Pixels[0], Pixel(200, 200, 200, 0));
  EXPECT_EQ(r.Pixels[1], Pixel(162, 84, 46, 255));
}

TEST(SkinModel, NinjaPiecesAndDarkening) {
  // The Solvik chest origin lies at (20, 8) design units: design (0, 0) is pixels (40..41, 16..17).
  const auto& solvik = *N::SolvikLayout();
  N::Canvas probe(N::Family(), 132, 144, {20, 8});
  probe.R(0, 0, 1, 1, N::Red);
  for (int x = 0; x < 132; ++x)
    for (int y = 0; y < 144; ++y)
      ASSERT_EQ(At(probe.Pixels, 132, x, y).a != 0, (x == 40 || x == 41) && (y == 16 || y == 17));
  // The gourd at negative design x shows on the widened chest.
  const auto chest = solvik.PaintPiece(1);
  EXPECT_EQ(At(chest, 132, 30, 60), PixelLandscape::Hex(N::Sand));
  for (auto* lp : {&N::PellanLayout(), &N::OzzerinLayout(), &N::TiwenLayout(), &N::DunmereLayout(),
                   &N::SolvikLayout()}) {
    const auto& l = **lp;
    const auto nearArm = l.PaintPiece(6), farArm = l.PaintPiece(4);
    ASSERT_EQ(nearArm.size(), farArm.size());
    for (size_t i = 0; i < nearArm.size(); ++i) {
      const Pixel n = nearArm[i];
      const Pixel want = n.a == 0 ? n
                                  : Pixel(static_cast<uint8_t>(n.r * 0.81f), static_cast<uint8_t>(n.g * 0.84f),
                                          static_cast<uint8_t>(n.b * 0.93f), n.a);
      ASSERT_EQ(farArm[i], want) << i;
    }
    // The grip opening: design rect (6, 5, 6, 2) of the forearm stays transparent.
    for (int x = 12; x < 24; ++x)
      for (int y = 10; y < 14; ++y) EXPECT_EQ(At(nearArm, 24, x, y).a, 0);
  }
  // Only Ruvane's near hand wears the ring; Dunmere shows only the front eye.
  EXPECT_EQ(At(N::RuvaneLayout()->PaintPiece(6), 24, 16, 4), PixelLandscape::Hex(N::Red));
  EXPECT_NE(At(N::RuvaneLayout()->PaintPiece(4), 24, 16, 4), PixelLandscape::Hex(N::Red));
  const auto dunmere = N::DunmereLayout()->PaintPiece(0);
  EXPECT_EQ(At(dunmere, 160, 2 * 34 + 1, 2 * 31 + 1), PixelLandscape::Hex(N::Skin));  // where the back eye would be
  EXPECT_NE(At(dunmere, 160, 2 * 51 + 1, 2 * 32 + 1), PixelLandscape::Hex(N::Skin));
  // The near upper arm is never darkened: Pellan's emblem is there only.
  EXPECT_EQ(At(N::PellanLayout()->PaintPiece(5), 28, 14, 60), PixelLandscape::Hex(N::Red));
}

}  // namespace
