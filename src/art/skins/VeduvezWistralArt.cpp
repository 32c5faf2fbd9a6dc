/*
 * Draws the six Wistral characters as pixel art built from flat polygons, lines and rectangles,
 * and serves a finished layout for an id. A request runs from For to LayoutOf, whose first call
 * builds the whole roster; the callback given to that build reaches Paint, which picks one routine
 * per body part and darkens far limbs last. Routines share one canvas and paint over what is
 * already there, so the order of calls inside them is the layering. In part coordinates y grows
 * upward: mouths sit near y 18, eyes near 26 and hair reaches 66. Nearly all costume differences
 * are branches on Style.
 */
#include "art/skins/VeduvezWistralArt.h"

#include "art/skins/VeduvezSkinParts.h"

using W = VeduvezWistralArt;
using Style = W::Style;
using Part = VeduvezSkinLayout::Part;
using C = VeduvezSkinCanvas;

namespace {

// Puts the colour ahead of the thickness, the reverse of Line, so that the thickness can default
// to 1 for thin detail strokes.
void L(C& p, float x0, float y0, float x1, float y1, uint32_t rgb, float t = 1) { p.Line(x0, y0, x1, y1, t, rgb); }

// The same skin tones and face shape serve all six heads. Where a head has hair behind it, that
// hair goes down before this call and the fringe after it.
void Face(C& p) { VeduvezSkinParts::TwoToneFace(p, W::Skin, W::SkinShade, W::SkinLight); }

// x, y is the lower left of the eye. The opening height a is 4 or 6, and the pupil is a - 1 rows
// high, starting at y + 1. With y 27 and narrow set, the pupil fills rows 28 to 30 and the white
// glint lands on row 30, its top pixel, so the glint has to follow the pupil. The lid line comes
// last to cover the upper edge of the white.
void Eye(C& p, int x, int y, uint32_t iris, bool narrow) {
  const int a = narrow ? 4 : 6;
  p.TwoTone(W::White, W::White, {x, y + 2, x + 3, y, x + 8, y + 1, x + 10, y + a, x + 2, y + a + 1});
  p.Oval(iris, static_cast<float>(x + 4), static_cast<float>(y + 1), 4, static_cast<float>(a));
  p.R(x + 5, y + 1, 1, narrow ? 3 : 5, W::Ink);
  p.R(x + 5, y + a - 1, 1, 1, W::White);
  L(p, static_cast<float>(x), static_cast<float>(y + a), static_cast<float>(x + 9), static_cast<float>(y + a), W::Ink,
    1.2f);
}

// x, y is near the middle, not a corner: the petals reach from x - 5 to x + 6 and from y - 6 to y
// + 7. A flower at 22, 35 therefore covers x 17 to 28 and y 29 to 42. Passing blue for both tones
// keeps the petals flat.
void Flower(C& p, int x, int y) {
  p.TwoTone(W::Blue, W::Blue, {x, y + 7, x + 2, y + 4, x + 6, y + 5, x + 4, y + 1, x + 6, y - 2, x + 2, y - 2, x,
                               y - 6, x - 2, y - 2, x - 5, y - 2, x - 4, y + 1, x - 5, y + 5, x - 2, y + 4});
  p.Oval(W::Gold, static_cast<float>(x - 2), static_cast<float>(y - 1), 4, 4);
  p.R(x, y + 2, 1, 2, W::BlueLight);
}

void VarnelHead(C& p) {
  Face(p);
  p.TwoTone(W::Orange, W::OrangeShade, {16, 25, 12, 36, 14, 46, 11, 54, 20, 54, 18, 62, 28, 58, 30, 66, 38, 60, 44,
                                        66, 48, 58, 58, 62, 56, 52, 64, 50, 58, 44, 60, 36, 54, 40, 50, 36, 46, 42,
                                        40, 38, 34, 42, 28, 38, 26, 30, 22, 26, 20, 32, 19, 26});
  p.Poly(W::OrangeLight, {23, 50, 30, 56, 38, 59, 47, 56, 38, 52, 28, 49});
  L(p, 22, 40, 26, 48, W::OrangeShade);
  L(p, 48, 48, 52, 54, W::OrangeShade);
  Eye(p, 31, 27, 0x936046, true);
  Eye(p, 46, 28, 0x936046, true);
  L(p, 30, 38, 40, 35, W::OrangeShade, 1.5f);
  L(p, 47, 36, 55, 39, W::OrangeShade, 1.5f);
  L(p, 39, 18, 48, 18, W::Ink);
  L(p, 40, 15, 46, 15, W::SkinShade);
}

void TeppraHead(C& p) {
  // Hair behind the head: Face covers its middle, leaving the sides and top as a frame. Moving
  // this below Face would hide the face.
  p.TwoTone(W::Hair, W::Ink, {18, 9, 14, 24, 14, 40, 18, 50, 28, 57, 42, 59, 54, 54, 60, 44, 62, 26, 58, 10, 46, 14, 30, 12});
  Face(p);
  Eye(p, 31, 26, W::Purple, false);
  Eye(p, 46, 27, W::Purple, false);
  L(p, 31, 37, 39, 38, W::Hair);
  L(p, 47, 39, 54, 37, W::Hair);
  p.TwoTone(W::Hair, W::Ink, {16, 38, 20, 48, 28, 54, 40, 56, 50, 53, 56, 46, 57, 34, 54, 20, 52, 32, 48, 42, 44, 38,
                              42, 30, 40, 40, 34, 44, 28, 40, 24, 32, 20, 18, 18, 30, 17, 34});
  p.Poly(W::HairLight, {22, 44, 28, 50, 36, 52, 32, 46, 26, 42});
  L(p, 50, 44, 54, 30, 0x77708D);
  L(p, 38, 18, 46, 18, W::Ink);
}

void WynstrelHead(C& p) {
  // Long hair hanging behind the face down to y 0. Its front locks continue in WynstrelChest, so a
  // change of colour or width here needs a matching one there.
  p.TwoTone(W::Orange, W::OrangeShade, {12, 1, 14, 39, 19, 53, 31, 60, 45, 58, 56, 50, 60, 32, 65, 3, 59, 0, 53, 5,
                                        46, 2, 27, 4, 19, 0});
  p.Poly(W::OrangeLight, {16, 7, 19, 35, 24, 44, 24, 24, 22, 8});
  L(p, 56, 9, 53, 32, W::OrangeShade, 1.5f);
  Face(p);
  p.TwoTone(W::Orange, W::OrangeShade, {17, 36, 20, 48, 28, 54, 40, 57, 50, 54, 56, 46, 58, 34, 56, 20, 53, 30, 50,
                                        40, 44, 42, 38, 38, 32, 42, 26, 38, 22, 30, 19, 19});
  p.Poly(W::OrangeLight, {24, 48, 30, 53, 40, 54, 36, 49, 28, 46});
  Eye(p, 32, 26, 0x9B91AC, false);
  Eye(p, 46, 27, 0x9B91AC, false);
  L(p, 32, 37, 39, 38, W::OrangeShade);
  L(p, 47, 39, 54, 37, W::OrangeShade);
  L(p, 38, 19, 42, 17, W::Ink);
  L(p, 42, 17, 48, 19, W::Ink);
  p.R(28, 22, 3, 1, 0xE9A9A1);
  p.R(52, 23, 3, 1, 0xE9A9A1);
  // The flowers come last because they lie across the fringe and the edge of the face.
  Flower(p, 22, 35);
  Flower(p, 55, 39);
}

void HadrowHead(C& p) {
  Face(p);
  p.TwoTone(W::Hair, W::Ink, {16, 36, 18, 48, 26, 56, 38, 59, 50, 56, 56, 50, 59, 40, 57, 30, 54, 38, 48, 42, 42, 38,
                              36, 42, 30, 38, 26, 32, 22, 24, 19, 18, 17, 28});
  p.Poly(W::BlueShade, {20, 40, 24, 48, 30, 52, 28, 44, 22, 38});
  L(p, 34, 52, 48, 53, W::HairLight);
  Eye(p, 31, 26, W::BlueShade, true);
  Eye(p, 46, 27, W::BlueShade, true);
  L(p, 31, 36, 39, 37, W::Hair);
  L(p, 47, 38, 54, 37, W::Hair);
  // Each box holds left, bottom, right and top of one spectacle lens, drawn as four lines so the
  // eye painted earlier stays visible inside. The bridge below runs from x 41 to 45, which are the
  // facing edges of the two boxes; move a lens and the bridge must move too.
  for (const auto& box : {std::array<float, 4>{29, 25, 41, 32}, std::array<float, 4>{45, 26, 57, 33}}) {
    L(p, box[0], box[1], box[2], box[1], W::SilverShade);
    L(p, box[2], box[1], box[2], box[3], W::SilverShade);
    L(p, box[2], box[3], box[0], box[3], W::SilverShade);
    L(p, box[0], box[3], box[0], box[1], W::SilverShade);
  }
  L(p, 41, 30, 45, 31, W::SilverShade);
  L(p, 23, 32, 29, 30, W::SilverShade);
  L(p, 31, 31, 35, 31, W::White);
  L(p, 47, 32, 50, 32, W::White);
  L(p, 39, 18, 47, 18, W::Ink);
}

void OkkalinHead(C& p) {
  // The tied-back hair at the left is painted before the face so that the head overlaps its inner
  // end.
  p.TwoTone(W::Red, W::RedShade, {10, 48, 8, 58, 14, 66, 22, 67, 30, 62, 31, 54, 26, 48, 20, 43, 14, 44, 12, 46});
  p.Poly(W::RedLight, {14, 56, 18, 63, 24, 63, 20, 56});
  Face(p);
  p.TwoTone(W::Red, W::RedShade, {15, 40, 18, 50, 24, 58, 34, 62, 44, 63, 52, 60, 58, 52, 59, 40, 56, 36, 50, 40, 44,
                                  37, 38, 40, 32, 37, 26, 40, 22, 34, 20, 28, 17, 30, 16, 36});
  p.Poly(W::RedLight, {24, 52, 30, 58, 40, 60, 44, 56, 34, 53});
  // The headband spans y 39 to 45 and goes on after the hair, which otherwise would cover it.
  p.TwoTone(W::White, W::Silver, {22, 39, 55, 39, 55, 44, 23, 45});
  L(p, 26, 42, 49, 42, W::SilverShade);
  Eye(p, 31, 26, 0x8C5E54, true);
  Eye(p, 46, 27, 0x8C5E54, true);
  L(p, 29, 36, 39, 34, W::Ink, 2);
  L(p, 47, 35, 55, 37, W::Ink, 2);
  L(p, 29, 36, 27, 39, W::Ink, 2);
  L(p, 35, 35, 34, 39, W::Ink, 1.5f);
  L(p, 51, 36, 52, 39, W::Ink, 1.5f);
  L(p, 27, 24, 29, 21, W::Ink, 1.5f);
  L(p, 39, 18, 48, 19, W::Ink);
  L(p, 40, 15, 46, 15, W::SkinShade);
  L(p, 34, 4, 37, 8, W::Ink, 2);
  L(p, 42, 4, 40, 9, W::Ink, 2);
}

void FenstralHead(C& p) {
  p.TwoTone(W::Hair, W::Ink, {18, 0, 14, 20, 15, 40, 20, 52, 32, 58, 46, 57, 56, 50, 60, 34, 58, 12, 54, 0, 36, 4});
  p.Poly(W::HairLight, {16, 6, 20, 30, 22, 40, 22, 20});
  Face(p);
  p.TwoTone(W::Hair, W::Ink, {17, 36, 20, 48, 28, 54, 40, 57, 50, 54, 56, 46, 57, 30, 55, 12, 52, 28, 48, 40, 42, 42,
                              36, 38, 30, 42, 26, 36, 22, 26, 20, 14, 18, 24, 17, 30});
  L(p, 24, 46, 30, 52, W::HairLight);
  L(p, 46, 50, 52, 44, W::HairLight);
  Eye(p, 32, 26, 0x77728F, true);
  Eye(p, 46, 27, 0x77728F, true);
  L(p, 32, 36, 39, 37, W::Hair);
  L(p, 47, 38, 54, 37, W::Hair);
  L(p, 39, 18, 47, 18, W::Ink);
  // Each entry is left, bottom, right and top of a white strip over the fringe. The crease is
  // inset by 2 from the left, bottom and top: the first strip, 28, 48 to 35, 63, gets a line at x
  // 30 from y 50 to 61.
  for (const auto& t : {std::array<int, 4>{28, 48, 35, 63}, std::array<int, 4>{35, 49, 41, 64},
                        std::array<int, 4>{42, 48, 48, 63}}) {
    p.TwoTone(W::White, W::Silver, {t[0], t[1], t[2], t[1], t[2], t[3], t[0], t[3]});
    L(p, static_cast<float>(t[0] + 2), static_cast<float>(t[1] + 2), static_cast<float>(t[0] + 2),
      static_cast<float>(t[3] - 2), W::SilverShade);
  }
  p.TwoTone(W::White, W::Silver, {18, 27, 25, 27, 25, 45, 18, 45});
  L(p, 21, 30, 21, 42, W::SilverShade);
  p.TwoTone(W::White, W::Silver, {29, 0, 46, 0, 48, 8, 32, 10});
  L(p, 32, 4, 45, 4, W::SilverShade);
}

void WynstrelChest(C& p) {
  p.TwoTone(W::White, W::Silver, {4, 0, 38, 0, 42, 39, 37, 49, 28, 54, 14, 54, 4, 49, 0, 39});
  p.Poly(0xFFFFFF, {25, 6, 36, 6, 36, 36, 28, 32});
  // The skin triangle and both collar flaps share the point 22, 40, which closes the neckline
  // there. The bow follows so that its knot covers that join.
  p.TwoTone(W::Skin, W::Skin, {14, 53, 28, 53, 22, 40});
  p.TwoTone(W::White, W::Silver, {10, 52, 14, 53, 22, 40, 16, 38});
  p.TwoTone(W::White, W::Silver, {32, 52, 28, 53, 22, 40, 28, 38});
  p.TwoTone(W::Red, W::Red, {21, 38, 12, 43, 12, 32, 21, 35, 29, 31, 31, 42, 23, 38});
  p.R(20, 34, 4, 5, W::RedShade);
  p.Poly(W::Red, {19, 34, 23, 34, 22, 20, 17, 24});
  L(p, 22, 9, 22, 19, W::SilverShade);
  p.R(23, 15, 1, 2, W::Ink);
  L(p, 8, 10, 12, 24, W::SilverShade);
  // Front locks of the long hair, painted last so they fall over the shirt.
  p.TwoTone(W::Orange, W::OrangeShade, {3, 22, 10, 22, 10, 51, 5, 49, 3, 40});
  p.TwoTone(W::Orange, W::OrangeShade, {32, 22, 40, 22, 40, 44, 36, 50, 32, 48});
  L(p, 8, 26, 8, 46, W::OrangeLight);
  L(p, 37, 26, 37, 44, W::OrangeLight);
}

void HadrowChest(C& p) {
  p.TwoTone(W::White, W::Silver, {0, 0, 42, 0, 42, 42, 36, 50, 28, 54, 14, 54, 6, 50, 0, 42});
  p.Poly(0xFFFFFF, {28, 6, 37, 6, 37, 36, 30, 32});
  p.TwoTone(W::White, W::Silver, {13, 44, 29, 44, 30, 54, 13, 54});
  L(p, 14, 46, 29, 46, W::BlueShade, 2);
  L(p, 21, 1, 21, 43, W::BlueShade, 2);
  L(p, 4, 42, 13, 44, W::Blue);
  L(p, 29, 44, 38, 42, W::Blue);
  L(p, 8, 10, 10, 28, W::SilverShade);
  // Two bars form a cross centred on column 29: the upright fills columns 28 to 30, and the
  // crossbar 25 to 33, leaving 3 columns on either side. The light fleck uses the same centre.
  p.R(28, 29, 3, 12, W::Blue);
  p.R(25, 35, 9, 3, W::Blue);
  p.R(29, 36, 1, 2, W::BlueLight);
  L(p, 1, 4, 40, 4, W::BlueShade, 2);
  p.Oval(W::SilverShade, 18, 37, 4, 4);
  p.R(19, 38, 1, 1, W::White);
}

// Two styles have a chest of their own and leave at once. The others share a black jacket with an
// open neck and crossed white edges, and the switch then paints their extras on top, so changes to
// the base show in four characters.
void Chest(C& p, Style s) {
  if (s == Style::Wynstrel) return WynstrelChest(p);
  if (s == Style::Hadrow) return HadrowChest(p);
  p.TwoTone(W::Black, W::BlackShade, {2, 0, 40, 0, 42, 43, 36, 51, 26, 54, 14, 54, 4, 50, 0, 42});
  p.Poly(W::BlackLight, {30, 4, 37, 4, 38, 36, 32, 30});
  p.TwoTone(W::Skin, W::Skin, {12, 53, 29, 53, 22, 33});
  p.TwoTone(W::White, W::White, {10, 53, 14, 53, 25, 34, 23, 29});
  p.TwoTone(W::White, W::White, {29, 53, 33, 52, 14, 19, 10, 20});
  L(p, 8, 8, 10, 22, W::BlackLight);
  L(p, 26, 6, 28, 18, W::BlackShade);
  L(p, 33, 12, 35, 26, W::BlackLight);
  switch (s) {
    case Style::Varnel:
      p.TwoTone(W::White, W::Silver, {1, 38, 4, 43, 41, 12, 40, 6});
      L(p, 4, 40, 40, 10, W::SilverShade);
      L(p, 12, 33, 14, 35, W::Ink);
      L(p, 28, 20, 30, 22, W::Ink);
      break;
    case Style::Teppra:
      p.Poly(W::BlackLight, {4, 30, 10, 34, 10, 44, 5, 42});
      L(p, 14, 6, 16, 16, W::BlackLight);
      break;
    case Style::Okkalin:
      // A second, differently shaped skin patch covers part of the white edges just drawn, opening
      // the jacket further. The ink marks need it beneath them.
      p.TwoTone(W::Skin, W::Skin, {14, 53, 29, 53, 25, 34, 20, 29});
      L(p, 18, 46, 22, 42, W::Ink, 2);
      L(p, 24, 44, 26, 40, W::Ink, 2);
      L(p, 20, 38, 23, 35, W::Ink, 2);
      L(p, 16, 50, 19, 48, W::Ink, 1.5f);
      break;
    case Style::Fenstral:
      // White panels down both sides leave the black jacket showing between about x 14 and 29.
      // Hips and Thigh carry white strips on downward for this style, so the three should be
      // adjusted together.
      p.TwoTone(W::White, W::Silver, {1, 1, 14, 1, 14, 40, 12, 52, 4, 50, 1, 42});
      p.TwoTone(W::White, W::Silver, {29, 0, 41, 0, 41, 42, 36, 50, 30, 52, 29, 40});
      L(p, 10, 4, 10, 44, W::SilverShade);
      p.TwoTone(W::White, W::Silver, {11, 46, 20, 42, 32, 44, 30, 54, 14, 54});
      L(p, 14, 48, 28, 48, W::SilverShade);
      p.TwoTone(W::White, W::Silver, {24, 46, 31, 46, 30, 9, 26, 9});
      L(p, 27, 14, 28, 42, W::SilverShade);
      break;
    default: break;
  }
}

// Chooses the trouser colours for Hips, Thigh and Shin through Fill, Shadow and Light. Wynstrel
// counts as false here although its sleeves are white, because those three routines return from
// their own Wynstrel branch before asking. The arm routines test both styles themselves.
bool White(Style s) { return s == Style::Hadrow; }
uint32_t Fill(Style s) { return White(s) ? W::White : W::Black; }
uint32_t Shadow(Style s) { return White(s) ? W::Silver : W::BlackShade; }
uint32_t Light(Style s) { return White(s) ? 0xFFFFFF : W::BlackLight; }

void Hips(C& p, Style s) {
  if (s == Style::Wynstrel) {
    p.TwoTone(W::BlackLight, W::Black, {0, 0, 38, 0, 36, 29, 32, 40, 6, 40, 2, 29});
    // Five pleats, 7 apart, each leaning 2 to the left as it rises: the first goes from 6, 3 to 4,
    // 31 and the last from 34, 3 to 32, 31.
    for (int a : {6, 13, 20, 27, 34})
      L(p, static_cast<float>(a), 3, static_cast<float>(a - 2), 31, W::SilverShade);
    p.R(4, 33, 30, 4, W::BlackShade);
    L(p, 4, 31, 34, 31, W::Silver);
    return;
  }
  p.TwoTone(Fill(s), Shadow(s), {0, 0, 38, 0, 38, 28, 33, 40, 5, 40, 0, 29});
  L(p, 5, 3, 12, 29, White(s) ? W::SilverShade : W::Ink);
  L(p, 29, 4, 25, 28, White(s) ? W::SilverShade : W::BlackLight);
  if (s == Style::Hadrow) {
    p.TwoTone(W::BlueShade, W::Blue, {1, 29, 37, 29, 36, 39, 2, 39});
    L(p, 5, 34, 32, 34, W::BlueLight);
    return;
  }
  p.TwoTone(W::White, W::Silver, {1, 29, 37, 29, 36, 39, 2, 39});
  L(p, 5, 34, 32, 34, W::SilverShade);
  p.TwoTone(W::White, W::White, {25, 29, 33, 29, 34, 35, 28, 37});
  p.TwoTone(W::White, W::Silver, {28, 12, 32, 14, 30, 31, 26, 29});
  L(p, 29, 16, 29, 27, W::SilverShade);
  if (s == Style::Fenstral) {
    // The side strips come after the belt and so hide its two ends.
    p.TwoTone(W::White, W::Silver, {0, 0, 7, 0, 9, 39, 1, 40});
    p.TwoTone(W::White, W::Silver, {31, 0, 38, 0, 37, 40, 31, 40});
  }
}

void UpperArm(C& p, Style s) {
  const bool white = s == Style::Wynstrel || s == Style::Hadrow;
  p.TwoTone(white ? W::White : W::Black, white ? W::Silver : W::BlackShade,
            {1, 0, 13, 0, 14, 9, 14, 34, 10, 42, 4, 42, 0, 35, 0, 9});
  p.Poly(white ? 0xFFFFFF : W::BlackLight, {8, 8, 11, 12, 11, 31, 8, 27});
  L(p, 3, 31, 6, 27, white ? W::SilverShade : W::Ink);
  L(p, 3, 7, 10, 5, white ? W::SilverShade : W::Ink);
  if (s == Style::Fenstral) L(p, 2, 34, 4, 39, W::Silver, 2);
  if (s == Style::Hadrow) p.R(1, 1, 12, 3, W::BlueShade);
}

void Forearm(C& p, Style s) {
  const bool white = s == Style::Wynstrel || s == Style::Hadrow;
  p.TwoTone(white ? W::White : W::Black, white ? W::Silver : W::BlackShade,
            {2, 10, 10, 10, 12, 19, 12, 35, 9, 38, 3, 38, 0, 33, 0, 20});
  L(p, 3, 19, 4, 30, white ? W::SilverShade : W::BlackLight);
  p.R(1, 11, 10, 4, white ? W::Silver : W::White);
  if (s == Style::Okkalin) {
    // The bare skin starts at y 12 and covers all but the lowest row of the cuff at rows 11 to 14,
    // which is why a narrower cuff is painted again after the ink marks.
    p.TwoTone(W::Skin, W::SkinShade, {1, 12, 11, 12, 11, 26, 2, 25});
    L(p, 2, 22, 8, 19, W::Ink, 2);
    L(p, 8, 19, 4, 16, W::Ink, 2);
    p.R(1, 11, 10, 3, W::White);
  }
  if (s == Style::Hadrow) {
    p.R(1, 13, 10, 2, W::BlueShade);
    p.R(8, 23, 2, 9, W::Blue);
    p.R(6, 27, 5, 2, W::Blue);
  }
  // The fist is shared by all styles and goes on last, over the lower end of the sleeve.
  VeduvezSkinParts::Fist(p, W::Skin, W::SkinShade, W::SkinLight, W::SkinLight);
}

void Thigh(C& p, Style s) {
  if (s == Style::Wynstrel) {
    p.TwoTone(W::Skin, W::SkinShade, {1, 0, 17, 0, 18, 4, 18, 48, 0, 48, 0, 4});
    // The skirt continues from Hips onto the thigh, from y 23 up, over a full-length bare leg. It
    // reaches past the leg on both sides, x -3 to 21 against 0 to 18, and leaves skin visible
    // below the hem.
    p.TwoTone(W::BlackLight, W::Black, {-3, 23, 21, 23, 20, 48, -2, 48});
    L(p, 4, 26, 3, 46, W::SilverShade);
    L(p, 12, 26, 12, 46, W::SilverShade);
    L(p, -1, 24, 19, 24, W::Silver);
    L(p, 13, 4, 14, 20, W::SkinLight);
    return;
  }
  p.TwoTone(Fill(s), Shadow(s), {-3, 0, 21, 0, 20, 42, 16, 48, 2, 48, -2, 42});
  p.Poly(Light(s), {12, 4, 17, 10, 15, 42, 11, 34});
  L(p, 4, 3, 6, 41, White(s) ? W::SilverShade : W::Ink);
  L(p, 8, 7, 9, 26, White(s) ? W::SilverShade : W::BlackLight);
  if (s == Style::Fenstral) {
    p.TwoTone(W::White, W::Silver, {-3, 9, 2, 6, 5, 48, -2, 48});
    L(p, 0, 12, 2, 44, W::SilverShade);
  }
}

void Shin(C& p, Style s) {
  if (s == Style::Wynstrel) {
    p.TwoTone(W::Skin, W::SkinShade, {2, 0, 14, 0, 15, 39, 13, 46, 3, 46, 1, 39});
    // The sock covers the leg up to y 29, leaving bare skin between there and the knee.
    p.TwoTone(W::Black, W::BlackShade, {1, 0, 15, 0, 15, 29, 1, 29});
    p.R(2, 26, 12, 2, W::BlackLight);
    L(p, 11, 4, 11, 22, W::BlackLight);
    return;
  }
  p.TwoTone(Fill(s), Shadow(s), {-3, 6, 19, 6, 19, 39, 16, 46, 0, 46, -3, 39});
  p.Poly(Light(s), {11, 10, 16, 12, 15, 38, 11, 32});
  L(p, 3, 10, 5, 42, White(s) ? W::SilverShade : W::Ink);
  L(p, -1, 8, 16, 8, White(s) ? W::SilverShade : W::BlackLight);
  // The white ankle piece overlaps the trouser hem, which starts at y 6, by one unit, so no gap
  // opens between them.
  p.TwoTone(W::White, W::Silver, {2, 0, 14, 0, 14, 7, 2, 7});
  if (s == Style::Hadrow) p.R(3, 1, 10, 2, W::BlueShade);
}

void Foot(C& p, Style s) {
  if (s == Style::Wynstrel || s == Style::Hadrow) {
    const bool w = s == Style::Wynstrel;
    p.TwoTone(w ? 0x65504C : W::White, w ? 0x403943 : W::Silver,
              {0, 2, 32, 2, 34, 5, 30, 10, 17, 11, 15, 14, 3, 14, 1, 10});
    p.R(1, 0, 32, 3, W::BlackShade);
    L(p, 19, 8, 28, 8, w ? W::Gold : W::White);
    L(p, 5, 10, 14, 10, w ? W::Ink : W::BlueShade, 2);
    return;
  }
  p.TwoTone(W::White, W::Silver, {2, 3, 31, 3, 33, 6, 29, 10, 17, 11, 15, 14, 3, 14, 1, 10});
  // The gold sole follows the white foot and hides its lower edge. The two dark straps below meet
  // at 18, 5.
  p.TwoTone(W::Gold, 0x96745B, {0, 0, 32, 0, 34, 3, 32, 5, 2, 5, 0, 3});
  L(p, 3, 2, 29, 2, 0x96745B);
  L(p, 7, 12, 18, 5, W::BlackShade, 2);
  L(p, 18, 5, 26, 10, W::BlackShade, 2);
  L(p, 25, 5, 25, 8, W::SilverShade);
}

}  // namespace

// Built once on first use and then shared by every canvas Paint creates, so a change to these
// values affects all six characters and all their parts.
const VeduvezSkinFamily& W::Family() {
  static const VeduvezSkinFamily family = [] {
    VeduvezSkinFamily f;
    f.Ink = Ink;
    f.LineMin = 0.35f;
    f.RecedeR = 0.81f, f.RecedeG = 0.86f, f.RecedeB = 0.93f;
    return f;
  }();
  return family;
}

VeduvezSkinLayoutSpec W::Spec() {
  VeduvezSkinLayoutSpec spec;
  const auto& base = VeduvezCharacterLayout::VonnelPerson()->Pieces;
  // Shifts and widens four base pieces without touching their y or height. A piece at x 20 and
  // width 18 becomes x 29 and width 24, so its left edge moves by 9 and its right edge by 15.
  // Pieces not listed get no override.
  for (int i : {7, 8, 10, 11}) {
    const VeduvezIntRect& r = base[i].Rect;
    spec.Overrides[i] = VeduvezIntRect{r.x + 9, r.y, r.width + 6, r.height};
  }
  return spec;
}

std::vector<Pixel> W::Paint(const VeduvezIntRect& bounds, VeduvezSkinOffset offset, int index, Style style) {
  C p(Family(), bounds.width, bounds.height, offset);
  // Indexed by the numeric value of Style, so the order here must follow the enum. A value outside
  // 0 to 5 paints no head.
  static void (*const heads[])(C&) = {VarnelHead, TeppraHead, WynstrelHead, HadrowHead, OkkalinHead, FenstralHead};
  const int s = static_cast<int>(style);
  switch (VeduvezSkinLayout::PartOf(index)) {
    case Part::Head: if (s >= 0 && s < 6) heads[s](p); break;
    case Part::Chest: Chest(p, style); break;
    case Part::Hips: Hips(p, style); break;
    case Part::UpperArm: UpperArm(p, style); break;
    case Part::Forearm: Forearm(p, style); break;
    case Part::Thigh: Thigh(p, style); break;
    case Part::Shin: Shin(p, style); break;
    case Part::Foot: Foot(p, style);
  }
  // Runs after the part is complete so that the whole limb, details included, is toned alike.
  if (VeduvezSkinLayout::IsFar(index)) p.Recede();
  // A member of a local object is not moved implicitly on return, so the explicit move avoids
  // copying the pixel buffer.
  return std::move(p.Pixels);
}

// The first call builds all six layouts and later calls only index them. The returned reference
// stays valid because the vector is static and never changed after that. The index is not checked,
// so style must lie in 0 to 5, and a new style needs the count here and the head table in Paint
// extended as well. The callback's s is that same number, cast back to Style; Spec ignores it, as
// the piece sizes are common to all.
const VeduvezSkinLayout::LayoutPtr& W::LayoutOf(Style style) {
  static const std::vector<VeduvezSkinLayout::LayoutPtr> layouts = VeduvezSkinLayout::BuildRoster(
      6, [](int s) { return Spec(); },
      [](const VeduvezIntRect& r, VeduvezSkinOffset o, int i, int s) { return Paint(r, o, i, static_cast<Style>(s)); });
  return layouts[static_cast<size_t>(style)];
}

// The table stores addresses of entries in LayoutOf's static vector, which is why LayoutOf must
// return references. Filling it on the first call also builds the whole roster, even when the id
// turns out to be unknown.
const VeduvezSkinLayout::LayoutPtr& W::For(const std::string& id) {
  static const std::vector<std::pair<const char*, const VeduvezSkinLayout::LayoutPtr*>> table = {
      {"wistral_varnel", &LayoutOf(Style::Varnel)},     {"wistral_teppra", &LayoutOf(Style::Teppra)},
      {"wistral_wynstrel", &LayoutOf(Style::Wynstrel)}, {"wistral_hadrow", &LayoutOf(Style::Hadrow)},
      {"wistral_okkalin", &LayoutOf(Style::Okkalin)},   {"wistral_fenstral", &LayoutOf(Style::Fenstral)}};
  return VeduvezSkinLayout::Lookup(table, id, "Unknown Wistral character.");
}
