// The rosters' layouts as tables, their id mappings and the canvas rules each
// roster states on its own.
#include <gtest/gtest.h>

#include "SkinTestSupport.h"
#include "art/skins/VeduvezHunterArt.h"
#include "art/skins/VeduvezKelmorrowArt.h"
#include "art/skins/VeduvezPirateCrewArt.h"
#include "art/skins/VeduvezQuorrethArt.h"
#include "art/skins/VeduvezSkins.h"
#include "art/skins/VeduvezSlayerArt.h"
#include "art/skins/VeduvezWistralArt.h"

namespace {

using Q = VeduvezQuorrethArt;
using P = VeduvezPirateCrewArt;
using skintest::At;
using Roster = VeduvezSkins::Roster;

TEST(RosterLayouts, EveryBuiltFighterIsSound) {
  // The loop runs over the enum's numeric values and ends at Tennarow, so a roster added behind it
  // is not visited until this bound moves.
  for (int r = 0; r <= static_cast<int>(Roster::Tennarow); ++r)
    for (const auto& id : VeduvezSkins::Ids(static_cast<Roster>(r))) {
      const auto& l = *VeduvezSkins::Layout(static_cast<Roster>(r), id);
      skintest::ExpectSound(l, id.c_str());
      // The hand pixel lies in a see-through grip slot of both forearms.
      for (int hand : {4, 6}) {
        if (id == "warlord_selkor" && hand == 6) continue;  // a hook instead of a hand
        // One hand pixel serves both forearms. It is counted from the piece's corner, so the
        // rect's width is the row length used to look it up.
        const auto px = l.PaintPiece(hand);
        EXPECT_EQ(At(px, l.Pieces[hand].Rect.width, static_cast<int>(l.HandPixel.x), static_cast<int>(l.HandPixel.y)).a,
                  0)
            << id << " " << hand;
      }
    }
}

TEST(RosterLayouts, Quorreth) {
  // Comparing the raw pointers requires the id and the style to lead to the same layout object.
  EXPECT_EQ(Q::For("quorreth_nerrith").get(), Q::LayoutOf(Q::Style::Nerrith).get());
  EXPECT_THROW(Q::For("quorreth"), VeduvezSkinError);
  try {
    Q::For("quorreth");
  } catch (const VeduvezSkinError& e) {
    EXPECT_STREQ(e.what(), "Unknown quorreth character.");
  }
  const auto& l = *Q::For("quorreth_garruth");
  EXPECT_EQ(l.Width, 176);
  EXPECT_EQ(l.Height, 512);
  EXPECT_EQ(l.PixelsPerUnit, 96);
  EXPECT_EQ(l.HandPixel, engine::Vec2(16, 12));
  EXPECT_NEAR(l.TotalMass, 5.2f, 1e-5f);
  // The head's rect ends at 376 + 136 = 512, the sheet's height. The foot's pivot is 18 columns
  // from the rect's left edge and 50 from its right, so the foot reaches forward to the right.
  skintest::ExpectPieces(l, {{0, {8, 376, 160, 136}, 82, 388}, {12, {84, 0, 68, 28}, 102, 28}}, "Garruth");
  // Details never paint on empty canvas.
  VeduvezSkinCanvas c(Q::Family(), 20, 20);
  c.R(0, 0, 10, 10, 0xFF0000);
  c.Poly(0xFF0000, {0, 0, 10, 0, 10, 10});
  c.Line(0, 0, 9, 9, 0xFF0000);
  // Comparing with a default Pixel covers the colour channels as well as alpha, so a write that
  // leaves alpha at 0 fails too.
  for (const Pixel& p : c.Pixels) ASSERT_EQ(p, Pixel());
  // The hand's notch: 8 x 6 pixels at pixel (16, 8), on every style.
  for (int s = 0; s < 6; ++s) {
    // The notch covers columns 16 to 23 and rows 8 to 13, which takes in the hand pixel (16, 12)
    // at its left edge. A style that moved its notch would leave the shared hand pixel on painted
    // art.
    const auto hand = Q::LayoutOf(static_cast<Q::Style>(s))->PaintPiece(6);
    for (int x = 16; x < 24; ++x)
      for (int y = 8; y < 14; ++y) ASSERT_EQ(At(hand, 24, x, y).a, 0) << s;
  }
  // A far piece is its near twin receded by 0.79, 0.87, 0.93.
  const auto nearLeg = l.PaintPiece(10), farLeg = l.PaintPiece(7);
  for (size_t i = 0; i < nearLeg.size(); ++i) {
    const Pixel n = nearLeg[i];
    // Products are cut, not rounded: a white pixel becomes (201, 221, 237). Blue loses least, so
    // far limbs turn bluish. Alpha is kept, and a clear pixel must stay unchanged in all channels.
    ASSERT_EQ(farLeg[i], n.a == 0 ? n
                                  : Pixel(static_cast<uint8_t>(n.r * 0.79f), static_cast<uint8_t>(n.g * 0.87f),
                                          static_cast<uint8_t>(n.b * 0.93f), n.a));
  }
  // A panel of one unit or less in span shades with a span of 1 (no division by zero).
  VeduvezSkinCanvas thin(Q::Family(), 20, 20);
  // Corners are x, y pairs in units of two pixels. This panel is one unit wide, from 2 to 3, and
  // so covers pixel columns 4 and 5; the pixel checked next lies inside it.
  thin.Panel(Q::Navy(), {2, 2, 3, 2, 3, 8, 2, 8});
  EXPECT_NE(At(thin.Pixels, 20, 5, 10).a, 0);
}

TEST(RosterLayouts, PirateCrew) {
  // Unlike the Quorreth roster, this one does not throw on an unknown, empty or differently cased
  // id but falls back to Tamsel.
  for (const char* id : {"pirate_tamsel", "Pirate_kerrow", "", "pirate"})
    EXPECT_EQ(P::For(id).get(), P::LayoutOf(P::Style::Tamsel).get()) << id;
  EXPECT_EQ(P::For("pirate_plimmet").get(), P::LayoutOf(P::Style::Plimmet).get());
  const auto& t = *P::For("pirate_tamsel");
  EXPECT_EQ(t.Width, 80);
  EXPECT_EQ(t.Height, 252);
  EXPECT_EQ(t.PixelsPerUnit, 48);
  EXPECT_EQ(t.HandPixel, engine::Vec2(8, 6));
  // The near limbs are the far ones moved right, rect and pivot alike: the arms by 44 (pivot 15 to
  // 59) and the legs by 20 (pivot 27 to 47). A far and a near piece therefore have equal sizes,
  // which the pixel by pixel comparison of the forearms below relies on.
  skintest::ExpectPieces(t, {{0, {0, 188, 80, 64}, 37, 194}, {1, {16, 140, 42, 54}, 8, 0},
                             {2, {18, 102, 38, 40}, 37, 142}, {3, {8, 146, 14, 42}, 15, 188},
                             {4, {9, 110, 12, 38}, 15, 148}, {5, {52, 146, 14, 42}, 59, 188},
                             {6, {53, 110, 12, 38}, 59, 148}, {7, {18, 58, 18, 48}, 27, 106},
                             {8, {19, 14, 16, 46}, 27, 60}, {9, {18, 0, 34, 14}, 27, 14},
                             {10, {38, 58, 18, 48}, 47, 106}, {11, {39, 14, 16, 46}, 47, 60},
                             {12, {38, 0, 34, 14}, 47, 14}},
                         "Tamsel");
  const auto& pl = *P::For("pirate_plimmet");
  EXPECT_EQ(pl.Height, 168);
  skintest::ExpectPieces(pl, {{0, {0, 100, 80, 68}, 39, 106}, {2, {22, 49, 34, 28}, 39, 73},
                              {9, {22, 0, 24, 14}, 31, 11}},
                         "Plimmet");
  // The short body scales mass and torque by 0.65. The total follows: 5.2 * 0.65 = 3.38.
  EXPECT_FLOAT_EQ(pl.Pieces[2].Mass, 0.84f * 0.65f);
  EXPECT_FLOAT_EQ(pl.Pieces[2].Torque, 7.0f * 0.65f);
  EXPECT_NEAR(pl.TotalMass, 3.38f, 1e-4f);
  EXPECT_EQ(pl.PaintPiece(1).size(), 38u * 41u);
  // Lines are tested at pixel corners with a 0.55 minimum half-width.
  VeduvezSkinCanvas l1(P::Family(), 20, 4), l2(P::Family(), 20, 4);
  // Width 1 has a half-width of 0.5, which is raised to 0.55. Pixels 0 to 10 of row 0 lie on the
  // line; pixel 11 and the whole of row 1 are 1 away and stay clear.
  l1.Line(0, 0, 10, 0, 1, 0xFF0000);
  // Width 2 has a half-width of 1, and a distance of exactly 1 still counts. That adds pixel (11,
  // 0) and row 1 up to column 10, but not (11, 1), which is about 1.41 from the line's end.
  l2.Line(0, 0, 10, 0, 2, 0xFF0000);
  for (int x = 0; x < 20; ++x) {
    EXPECT_EQ(At(l1.Pixels, 20, x, 0).a != 0, x <= 10) << x;
    EXPECT_EQ(At(l1.Pixels, 20, x, 1).a, 0);
    EXPECT_EQ(At(l2.Pixels, 20, x, 0).a != 0, x <= 11) << x;
    EXPECT_EQ(At(l2.Pixels, 20, x, 1).a != 0, x <= 10) << x;
  }
  // The gradient panel of the stated square.
  VeduvezSkinCanvas sq(P::Family(), 20, 20);
  // The ramp values are tiny but distinct colours, so a painted pixel tells which entry was used.
  const VeduvezSkinCanvas::Ramp ramp = {1, 2, 3, 4, 5, 6};
  sq.Panel(ramp, {0, 0, 10, 0, 10, 10, 0, 10});
  EXPECT_EQ(At(sq.Pixels, 20, 0, 0), PixelLandscape::Hex(P::Ink));
  EXPECT_EQ(At(sq.Pixels, 20, 0, 9), PixelLandscape::Hex(1));
  EXPECT_EQ(At(sq.Pixels, 20, 9, 9), PixelLandscape::Hex(4));
  // Two neighbours on the diagonal get different entries, 4 here and 3 at (4, 4), so the shade
  // changes between them.
  EXPECT_EQ(At(sq.Pixels, 20, 5, 5), PixelLandscape::Hex(4));
  EXPECT_EQ(At(sq.Pixels, 20, 4, 4), PixelLandscape::Hex(3));
  // The square's upper corner is exclusive: its last pixel is (9, 9).
  EXPECT_EQ(At(sq.Pixels, 20, 10, 10).a, 0);
  // The far forearm is the near one receded by 0.80 in red.
  const auto nearArm = t.PaintPiece(6), farArm = t.PaintPiece(4);
  for (size_t i = 0; i < nearArm.size(); ++i)
    ASSERT_EQ(farArm[i].r, nearArm[i].a == 0 ? nearArm[i].r : static_cast<uint8_t>(nearArm[i].r * 0.80f));
}

TEST(RosterLayouts, SizesAndPaddedPiecesOfTheDoubledRosters) {
  using Roster = VeduvezSkins::Roster;
  // id, pixels per unit, sheet height, chest rect, far upper arm rect, far thigh rect
  struct Row {
    Roster roster;
    const char* id;
    int ppu, height;
    VeduvezIntRect chest, arm, thigh;
  };
  // These are the rects of a fighter without padding. A padded chest gains 4 columns on each side
  // (40 - 4 = 36, 84 + 8 = 92) and a padded arm gains 2 (24 - 2 = 22, 28 + 4 = 32).
  const VeduvezIntRect chest{40, 280, 84, 108}, arm{24, 292, 28, 84}, thigh{44, 116, 36, 96};
  const Row rows[] = {
      {Roster::Kelmorrow, "kelmorrow_tollivan", 96, 528, {36, 280, 92, 108}, {22, 292, 32, 84}, thigh},
      {Roster::Kelmorrow, "kelmorrow_ruskel", 104, 528, {36, 280, 92, 108}, {22, 292, 32, 84}, thigh},
      {Roster::Kelmorrow, "kelmorrow_pavrin", 110, 528, chest, arm, thigh},
      {Roster::Kelmorrow, "kelmorrow_nolvar", 90, 528, {36, 280, 92, 108}, {22, 292, 32, 84}, thigh},
      {Roster::Kelmorrow, "kelmorrow_bodrin", 122, 528, chest, arm, thigh},
      {Roster::Hunter, "hunter_tavvo", 110, 528, chest, arm, thigh},
      {Roster::Hunter, "hunter_sallowen", 102, 528, chest, arm, thigh},
      {Roster::Hunter, "hunter_darrak", 96, 528, chest, arm, thigh},
      {Roster::Slayer, "slayer_preslin", 96, 512, chest, arm, thigh},
      {Roster::Slayer, "slayer_aulwen", 96, 512, chest, arm, {38, 108, 48, 104}},
      {Roster::Wistral, "wistral_okkalin", 96, 512, chest, arm, {38, 116, 48, 96}},
  };
  for (const Row& r : rows) {
    const auto& l = *VeduvezSkins::Layout(r.roster, r.id);
    // The sheets are equally wide, so this number sets the size in the world: 528 rows are 5.5
    // units at 96 but about 4.33 at 122.
    EXPECT_EQ(l.PixelsPerUnit, r.ppu) << r.id;
    EXPECT_EQ(l.Height, r.height) << r.id;
    EXPECT_EQ(l.Width, 176) << r.id;
    EXPECT_EQ(l.HandPixel, engine::Vec2(16, 12)) << r.id;
    // The head reaches the top of the sheet: 528 - 376 = 152 rows, or 512 - 376 = 136.
    EXPECT_EQ(l.Pieces[0].Rect, (VeduvezIntRect{8, 376, 160, r.height == 528 ? 152 : 136})) << r.id;
    // The pivots are the same for all rows of the table although the rects differ, because padding
    // must not move a joint. Aulwen's thigh starts 8 rows lower but still ends at its pivot, 108 +
    // 104 = 212.
    skintest::ExpectPieces(l, {{1, r.chest, 24, 0}, {3, r.arm, 38, 376}, {7, r.thigh, 62, 212}}, r.id);
  }
  skintest::ExpectPieces(*VeduvezWistralArt::For("wistral_varnel"), {{8, {40, 28, 44, 92}, 62, 120}}, "Varnel");
  EXPECT_THROW(VeduvezHunterArt::For("hunter_"), VeduvezSkinError);
  EXPECT_THROW(VeduvezSlayerArt::For("Slayer_preslin"), VeduvezSkinError);
  EXPECT_THROW(VeduvezKelmorrowArt::For("Kelmorrow_bodrin"), VeduvezSkinError);
  try {
    VeduvezWistralArt::For("wistral");
  } catch (const VeduvezSkinError& e) {
    EXPECT_STREQ(e.what(), "Unknown Wistral character.");
  }
}

TEST(RosterLayouts, SlayerClothRunsOnAcrossTheSheet) {
  using S = VeduvezSlayerArt;
  // Checks are 8 units wide, and a cell whose column and row numbers add up to an even number
  // keeps the given colour. 7.9 lies in cell 0, 8.1 in cell 1, and -0.1 in cell -1, which is odd;
  // truncation would put it in cell 0.
  EXPECT_EQ(S::FabricColor(S::Pattern::Checks, 7.9f, 0.5f, 0x123456), 0x123456u);
  EXPECT_EQ(S::FabricColor(S::Pattern::Checks, 8.1f, 0.5f, 0x123456), S::UniformShade);
  EXPECT_EQ(S::FabricColor(S::Pattern::Checks, -0.1f, 0.5f, 0x123456), S::UniformShade);  // floor, not truncation
  // The three points straddle the edges of one white triangle: at x 4.5 it is entered between y 2
  // and 3, and at y 3 it is left again before x 7.3.
  EXPECT_EQ(S::FabricColor(S::Pattern::Triangles, 4.5f, 2.0f, 0x123456), 0x123456u);
  EXPECT_EQ(S::FabricColor(S::Pattern::Triangles, 4.5f, 3.0f, 0x123456), S::White);
  EXPECT_EQ(S::FabricColor(S::Pattern::Triangles, 7.3f, 3.0f, 0x123456), 0x123456u);
  // The lattice is the sheet's: the chest canvas's pixel (0, 0) samples cell (2, 17) at (20.25, 140.25).
  EXPECT_EQ(S::FabricColor(S::Pattern::Checks, 20.25f, 140.25f, S::Green), S::UniformShade);
  // Preslin's green coat shows both check colours.
  const auto& l = *S::For("slayer_preslin");
  // The chest's rect starts at sheet pixel (40, 280), which is unit (20, 140), and the pixel's
  // centre adds 0.25. Sampling at sheet positions lets the cloth continue from one piece to the
  // next.
  const auto chest = l.PaintPiece(1);
  bool light = false, dark = false;
  for (const Pixel& p : chest) light |= p == PixelLandscape::Hex(S::Green), dark |= p == PixelLandscape::Hex(S::UniformShade);
  EXPECT_TRUE(light && dark);
  // Far limbs darken green by 0.86.
  const auto nearLeg = l.PaintPiece(11), farLeg = l.PaintPiece(8);
  for (size_t i = 0; i < nearLeg.size(); ++i)
    ASSERT_EQ(farLeg[i].g, nearLeg[i].a == 0 ? nearLeg[i].g : static_cast<uint8_t>(nearLeg[i].g * 0.86f));
}

TEST(RosterLayouts, KelmorrowDetailsOnlyRecolourArt) {
  using K = VeduvezKelmorrowArt;
  VeduvezSkinCanvas c(K::Family(), 20, 20);
  c.R(0, 0, 10, 10, 0xFF0000);
  for (const Pixel& p : c.Pixels) ASSERT_EQ(p.a, 0);
  // Shape, unlike R, paints on an empty canvas, so it has to come before the details that recolour
  // it.
  c.Shape(0x00FF00, {0, 0, 8, 0, 8, 8, 0, 8});
  c.R(0, 0, 10, 10, 0xFF0000);
  EXPECT_EQ(At(c.Pixels, 20, 8, 8), PixelLandscape::Hex(0xFF0000));
  // This pixel lies inside the rectangle of R, which spans pixels 0 to 19, but outside the shape,
  // so it stays clear.
  EXPECT_EQ(At(c.Pixels, 20, 18, 18).a, 0);
  // A flat shape's rim takes the fill where the shading passes 0.68 (upper right), ink elsewhere.
  VeduvezSkinCanvas d(K::Family(), 40, 40);
  // Units 2 to 18 become pixels 4 to 35, so the two pixels checked are the rim's opposite corners.
  d.Shape(0x00FF00, {2, 2, 18, 2, 18, 18, 2, 18});
  EXPECT_EQ(At(d.Pixels, 40, 35, 35), PixelLandscape::Hex(0x00FF00));
  EXPECT_EQ(At(d.Pixels, 40, 4, 4), PixelLandscape::Hex(K::Ink));
  // The torso of a padded fighter spans the widened chest canvas.
  const auto chest = K::For("kelmorrow_tollivan")->PaintPiece(1);
  // Column 1 is sheet column 36 + 1 = 37. An unpadded chest starts at column 40, so paint here
  // shows that the torso was widened along with its canvas.
  EXPECT_NE(At(chest, 92, 1, 84).a, 0);
}

}  // namespace
