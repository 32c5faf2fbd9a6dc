// The rosters with whole-sheet art behind the body (stick warriors' capes,
// demigods' mantles, the hero team's backdrops), the warlords and the
// basketball players: layouts as tables, the id mappings, portraits over capes
// and the stated pixels.
#include <gtest/gtest.h>

#include "SkinTestSupport.h"
#include "art/skins/VeduvezKalverinArt.h"
#include "art/skins/VeduvezOrrenfellArt.h"
#include "art/skins/VeduvezSkins.h"
#include "art/skins/VeduvezTennarowArt.h"
#include "art/skins/VeduvezWarlordArt.h"
#include "art/skins/VeduvezYarrowenArt.h"

namespace {

using skintest::At;
using Y = VeduvezYarrowenArt;
using K = VeduvezKalverinArt;
using O = VeduvezOrrenfellArt;
using W = VeduvezWarlordArt;
using T = VeduvezTennarowArt;

/// Portrait = body over cape: opaque body pixels win, the cape shows where the body is clear.
void ExpectBodyOverCape(const VeduvezCharacterLayout& l, const std::vector<Pixel>& portrait,
                        const std::vector<Pixel>& cape, const VeduvezIntRect& at, const char* what) {
  // The expected picture is rebuilt from the layout's own portrait, so this checks how the two
  // layers are combined and takes the body as given.
  const std::vector<Pixel> body = l.Portrait();
  int capeShown = 0;
  for (int y = 0; y < l.Height; ++y)
    for (int x = 0; x < l.Width; ++x) {
      const size_t i = static_cast<size_t>(y) * l.Width + x;
      // The rect is half open, and the cape array is indexed from the rect's own corner, hence the
      // subtraction of at.x and at.y. Outside the rect the cape counts as a default Pixel, which
      // keeps the index in bounds.
      const bool inCape = x >= at.x && y >= at.y && x < at.x + at.width && y < at.y + at.height;
      const Pixel c = inCape ? cape[static_cast<size_t>(y - at.y) * at.width + (x - at.x)] : Pixel();
      ASSERT_EQ(portrait[i], PixelLandscape::Over(body[i], c)) << what << " " << x << "," << y;
      // Counts the places where the body is clear and the cape is painted.
      capeShown += body[i].a == 0 && c.a != 0;
    }
  // Without this an entirely clear cape would pass too, because the comparison above holds for it
  // as well.
  EXPECT_GT(capeShown, 100) << what;
}

TEST(CapedRosters, StickWarriors) {
  // Ids match exactly, case included, and an unknown or empty id falls back to the Warrior instead
  // of throwing as the other rosters here do. Comparing the raw pointers also requires both calls
  // to hand out the same layout object.
  for (const char* id : {"stick_warrior", "Stick_mage", "", "stick"})
    EXPECT_EQ(Y::For(id).get(), Y::LayoutOf(Y::Style::Warrior).get()) << id;
  // The id and the style are named differently, so the mapping cannot be derived from the text of
  // the id.
  EXPECT_EQ(Y::For("stick_mage").get(), Y::LayoutOf(Y::Style::PurpleGuard).get());
  const auto& l = *Y::For("stick_skull");
  EXPECT_EQ(l.Width, 64);
  EXPECT_EQ(l.Height, 254);
  EXPECT_EQ(l.HandPixel, engine::Vec2(9, 7));
  EXPECT_NEAR(l.TotalMass, 5.2f, 1e-5f);
  EXPECT_EQ(l.Pieces[0].Name, "Skull head");
  // A row reads index, {x, y, width, height}, pivot x, pivot y, all in sheet pixels with y
  // upwards. The head covers rows 184 to 253 and so ends exactly at the sheet height of 254.
  // Pieces left out of the table are not compared.
  skintest::ExpectPieces(l, {{0, {6, 184, 55, 70}, 32, 194}, {1, {16, 132, 32, 72}, 0, 0},
                             {3, {16, 141, 14, 54}, 23, 188}, {9, {20, 0, 24, 21}, 27, 14},
                             {12, {30, 0, 24, 21}, 37, 14}},
                         "Skull");
  EXPECT_TRUE(Y::HasCape("stick_spartan") && Y::HasCape("stick_mage"));
  EXPECT_FALSE(Y::HasCape("stick_warrior") || Y::HasCape("stick_skull"));
  // For a fighter without a cape the roster's portrait must equal the plain layout portrait.
  EXPECT_EQ(Y::Portrait("stick_warrior"), Y::For("stick_warrior")->Portrait());
  ExpectBodyOverCape(*Y::For("stick_spartan"), Y::Portrait("stick_spartan"), Y::PaintCape("stick_spartan"),
                     Y::CapeRect, "spartan");
  // The cape picture has rows of 33 pixels, and (23, 128) is counted from its own corner, not from
  // the sheet's.
  EXPECT_EQ(At(Y::PaintCape("stick_mage"), 33, 23, 128), PixelLandscape::Hex(0xE6E4F1));
  // The neck shows below the magnified head art; the far upper arm's stroke reaches pixel (0, 27), not (0, 0).
  const auto head = l.PaintPiece(0);
  // A sheet position becomes a piece position by subtracting the rect's corner: sheet (32, 186)
  // minus (6, 184) is pixel (26, 2) of the head.
  EXPECT_EQ(At(head, 55, 32 - 6, 186 - 184), PixelLandscape::Hex(Y::Body));
  const auto arm = Y::For("stick_warrior")->PaintPiece(3);
  EXPECT_NE(At(arm, 14, 0, 27).a, 0);
  EXPECT_EQ(At(arm, 14, 0, 0).a, 0);
  const auto nearHand = Y::For("stick_warrior")->PaintPiece(6), farHand = Y::For("stick_warrior")->PaintPiece(4);
  // Only red is compared. Painted pixels are scaled by 0.78 and cut, not rounded (255 gives 198.9,
  // stored as 198), while clear pixels keep the red they had.
  for (size_t i = 0; i < nearHand.size(); ++i)
    ASSERT_EQ(farHand[i].r, nearHand[i].a == 0 ? nearHand[i].r : static_cast<uint8_t>(nearHand[i].r * 0.78f));
}

TEST(CapedRosters, ArmouredDemigods) {
  const auto& f = *K::For("kalverin_ferrovane");
  EXPECT_EQ(f.Width, 288);
  EXPECT_EQ(f.Height, 544);
  EXPECT_EQ(f.PixelsPerUnit, 90);
  // Both pieces lie 40 pixels further right than Galdren's below, rect and pivot alike: the head
  // at 64 against 24 with its pivot at 138 against 98, the chest at 88 against 48. Rect and pivot
  // have to move together or the joint shifts within the art.
  skintest::ExpectPieces(f, {{0, {64, 376, 160, 168}, 138, 388}, {1, {88, 280, 100, 108}, 80, 0}}, "Ferrovane");
  // The scale belongs to the single fighter, not to the roster. Ferrovane's 544 rows at 90 pixels
  // per unit make about 6.04 units of height, and a smaller number makes the same sheet larger in
  // the world.
  EXPECT_EQ(K::For("kalverin_quarrin")->PixelsPerUnit, 84);
  EXPECT_EQ(K::For("kalverin_tennaven")->PixelsPerUnit, 86);
  const auto& g = *K::For("kalverin_galdren");
  // The hand pixel is counted inside the forearm's rect: (22, 12) in the near forearm at (124,
  // 220) is sheet pixel (146, 232).
  EXPECT_EQ(g.HandPixel, engine::Vec2(22, 12));
  // The forearm, shin and foot hang from their top edge, for example 220 + 76 = 296 for the
  // forearm's pivot. The far upper arm does not: its rect ends at 402, 26 rows above its pivot at
  // 376.
  skintest::ExpectPieces(g, {{0, {24, 376, 160, 168}, 98, 388}, {1, {48, 280, 100, 108}, 40, 0},
                             {2, {56, 204, 84, 80}, 98, 284}, {3, {30, 292, 48, 110}, 54, 376},
                             {6, {124, 220, 36, 76}, 142, 296}, {11, {96, 28, 44, 92}, 118, 120},
                             {12, {96, 0, 76, 28}, 118, 28}},
                         "Galdren");
  // The parentheses are needed because braces do not protect commas from the preprocessor, which
  // would split the rect into several macro arguments.
  EXPECT_EQ(K::MantleRect("kalverin_galdren"), (VeduvezIntRect{0, 0, 208, 544}));
  EXPECT_THROW(K::MantleRect("kalverin"), VeduvezSkinError);
  try {
    K::For("Kalverin_carrad");
  } catch (const VeduvezSkinError& e) {
    EXPECT_STREQ(e.what(), "Unknown kalverin.");
  }
  // Ferrovane's mantle is only wings, no cloak colour; Galdren's has bone tiles.
  for (const Pixel& p : K::PaintMantle("kalverin_ferrovane")) ASSERT_NE(p, PixelLandscape::Hex(K::Red));
  int bone = 0;
  for (const Pixel& p : K::PaintMantle("kalverin_galdren")) bone += p == PixelLandscape::Hex(K::Bone);
  EXPECT_GT(bone, 50);
  ExpectBodyOverCape(g, K::Portrait("kalverin_galdren"), K::PaintMantle("kalverin_galdren"),
                     K::MantleRect("kalverin_galdren"), "galdren");
}

TEST(CapedRosters, HeroTeam) {
  const auto& m = *O::For("orrenfell_mavrok");
  EXPECT_EQ(m.Width, 224);
  EXPECT_EQ(m.PixelsPerUnit, 86);
  // This is 1.8 times the 5.2 of the default skeleton.
  EXPECT_NEAR(m.TotalMass, 9.36f, 1e-4f);
  EXPECT_EQ(m.HandPixel, engine::Vec2(26, 12));
  // Each upper arm is 56 wide with its pivot in the middle column: 14 + 28 = 42 for the far one
  // and 142 + 28 = 170 for the near one.
  skintest::ExpectPieces(m, {{3, {14, 292, 56, 84}, 42, 376}, {5, {142, 292, 56, 84}, 170, 376},
                             {1, {40, 280, 132, 108}, 48, 0}},
                         "Mavrok");
  const auto& k = *O::For("orrenfell_korvath");
  skintest::ExpectPieces(k, {{0, {32, 376, 160, 136}, 106, 388}, {1, {56, 280, 100, 108}, 48, 0},
                             {2, {66, 204, 80, 80}, 106, 284}, {3, {36, 292, 40, 84}, 56, 376},
                             {4, {40, 220, 32, 76}, 56, 296}, {6, {140, 220, 32, 76}, 156, 296},
                             {9, {66, 0, 72, 28}, 86, 28}, {11, {108, 28, 36, 92}, 126, 120}},
                         "Korvath");
  const auto& s = *O::For("orrenfell_stromhal");
  EXPECT_EQ(s.HandPixel, engine::Vec2(44, 12));
  skintest::ExpectPieces(s, {{4, {22, 220, 80, 96}, 62, 296}, {6, {110, 220, 80, 96}, 150, 296}}, "Stromhal");
  skintest::ExpectPieces(*O::For("orrenfell_brenvik"), {{4, {20, 220, 72, 116}, 56, 296}}, "Brenvik");
  skintest::ExpectPieces(*O::For("orrenfell_selvira"), {{1, {64, 280, 84, 108}, 48, 0}}, "Selvira");
  VeduvezIntRect b;
  EXPECT_TRUE(O::TryForearmBounds("orrenfell_stromhal", b));
  // The bounds are in the forearm piece's own pixels. They cover columns 28 to 51 of an 80-wide
  // canvas, centred on column 40, which is where the pivot lies (62 - 22).
  EXPECT_EQ(b, (VeduvezIntRect{28, 0, 24, 76}));
  EXPECT_TRUE(O::TryForearmBounds("orrenfell_brenvik", b));
  EXPECT_EQ(b, (VeduvezIntRect{22, 0, 28, 76}));
  // b still holds Brenvik's bounds here, so the next check shows that a false result also resets
  // the output to an empty rect.
  EXPECT_FALSE(O::TryForearmBounds("orrenfell_korvath", b));
  EXPECT_EQ(b, VeduvezIntRect{});
  EXPECT_FALSE(O::HasBackdrop("orrenfell_korvath"));
  EXPECT_EQ(O::Portrait("orrenfell_korvath"), k.Portrait());
  // Asking for the backdrop of a hero who has none does not throw, and it yields no visible pixel.
  for (const Pixel& p : O::PaintBackdrop("orrenfell_korvath")) ASSERT_EQ(p.a, 0);
  ExpectBodyOverCape(*O::For("orrenfell_brenvik"), O::Portrait("orrenfell_brenvik"),
                     O::PaintBackdrop("orrenfell_brenvik"), O::BackdropRect, "brenvik");
  EXPECT_EQ(O::Padding(O::Hero::Korvath, 12), 1);
  EXPECT_EQ(O::ArmShift(O::Hero::Korvath, 4), -3);
  EXPECT_THROW(O::For("orrenfell"), VeduvezSkinError);
  // Only the near forearm carries the shield or the hammer.
  int nearMetal = 0, farMetal = 0;
  const auto nearArm = O::For("orrenfell_brenvik")->PaintPiece(6), farArm = O::For("orrenfell_brenvik")->PaintPiece(4);
  // The counts take in all painted pixels, the arm included, so the difference between the two is
  // what tells. The loop indexes both arrays by the near size, so the two forearm rects must be
  // equally large.
  for (size_t i = 0; i < nearArm.size(); ++i) nearMetal += nearArm[i].a != 0, farMetal += farArm[i].a != 0;
  EXPECT_GT(nearMetal, farMetal + 200);
}

TEST(CapedRosters, WarlordsAndBasketballPlayers) {
  const auto& s = *W::For("warlord_selkor");
  EXPECT_EQ(s.PixelsPerUnit, 104);
  EXPECT_EQ(s.HandPixel, engine::Vec2(20, 12));
  // The body is symmetric about column 82: the chest's centre is 22 + 60, and the arm pivots 24
  // and 140 lie 58 to either side. The arm rects overlap the chest by 26 columns each.
  skintest::ExpectPieces(s, {{1, {22, 280, 120, 108}, 24, 0}, {3, {0, 292, 48, 84}, 24, 376},
                             {5, {116, 292, 48, 84}, 140, 376}, {8, {46, 28, 32, 92}, 62, 120}},
                         "Selkor");
  const auto& m = *W::For("warlord_marrok");
  skintest::ExpectPieces(m, {{0, {8, 376, 160, 152}, 82, 388}, {1, {16, 280, 132, 108}, 24, 0},
                             {2, {24, 204, 116, 80}, 82, 284}, {3, {0, 292, 44, 84}, 22, 376},
                             {4, {4, 220, 36, 76}, 22, 296}, {7, {36, 116, 52, 96}, 62, 212},
                             {8, {40, 28, 44, 92}, 62, 120}, {12, {84, 0, 68, 28}, 102, 28}},
                         "Marrok");
  // The size is the sheet divided by the pixels per unit, so this ties the sheet's width and
  // height to the scale: changing one alone fails here.
  EXPECT_EQ(W::For("warlord_tobrec")->Size(), engine::Vec2(2, 6));
  EXPECT_THROW(W::For("Warlord_tobrec"), VeduvezSkinError);
  EXPECT_THROW(W::For("warlord_"), VeduvezSkinError);
  // Selkor's near hand is a hook, without a grip slot; the far hand has one.
  const auto hook = s.PaintPiece(6), hand = s.PaintPiece(4);
  EXPECT_NE(At(hook, 32, 20, 12).a, 0);
  EXPECT_EQ(At(hand, 32, 20, 12).a, 0);

  const auto& b = *T::For("tennarow_brombel");
  EXPECT_EQ(b.PixelsPerUnit, 94);
  // Brombel's chest is wider than Velspar's below, but both are centred on column 82 (36 + 46 and
  // 38 + 44), so extra width has to be added equally on both sides.
  skintest::ExpectPieces(b, {{1, {36, 280, 92, 108}, 24, 0}, {3, {22, 292, 32, 84}, 38, 376},
                             {4, {26, 220, 24, 76}, 38, 296}},
                         "Brombel");
  EXPECT_EQ(T::For("tennarow_lorreck")->PixelsPerUnit, 114);
  skintest::ExpectPieces(*T::For("tennarow_velspar"), {{1, {38, 280, 88, 108}, 24, 0}}, "Velspar");
  EXPECT_THROW(T::For("Tennarow_lorreck"), VeduvezSkinError);
  for (char bad : {'A', 'o', ' '}) EXPECT_THROW(T::Glyph(bad), VeduvezSkinError);
  // The letter and the digit share one pattern. The text is compared, not the pointer.
  EXPECT_STREQ(T::Glyph('O'), T::Glyph('0'));
  // "KOUSHUK": the K's middle row (y 35) is set at columns 8 and 9 only.
  VeduvezSkinCanvas c(T::Family(), 80, 80);
  // Positions are in units of two pixels, so the text starts at pixel (16, 66). Seven glyphs of 3
  // by 5 units with one unit between them take 7 * 4 - 1 = 27 units, which gives columns 16 to 69
  // and rows 66 to 75.
  T::Text(c, "KOUSHUK", 8, 33, 1, 0xFFFFFF);
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 40; ++y) {
      const bool set = At(c.Pixels, 80, x, y).a != 0;
      if (set) {
        ASSERT_TRUE(x >= 16 && x < 70 && y >= 66 && y < 76) << x << "," << y;
      }
    }
  // Row 70 is unit row 35, and columns 16, 18 and 20 are units 8, 9 and 10.
  EXPECT_NE(At(c.Pixels, 80, 16, 70).a, 0);
  EXPECT_NE(At(c.Pixels, 80, 18, 70).a, 0);
  EXPECT_EQ(At(c.Pixels, 80, 20, 70).a, 0);
  // The number on the shorts is on the near thigh only.
  const auto& v = *T::For("tennarow_calvenn");
  // The near thigh counts exact White, the far thigh any colour with red above 230 and green above
  // 200, so light shades there weigh against the test too.
  int nearWhite = 0, farWhite = 0;
  for (const Pixel& p : v.PaintPiece(10)) nearWhite += p == PixelLandscape::Hex(T::White);
  for (const Pixel& p : v.PaintPiece(7)) farWhite += p.r > 230 && p.g > 200;
  EXPECT_GT(nearWhite, farWhite);
}

}  // namespace
