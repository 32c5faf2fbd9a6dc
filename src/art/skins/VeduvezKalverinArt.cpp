/*
 * Paints six armoured figures piece by piece, plus a cloak or a pair of wings on a separate layer
 * the size of the sheet. StyleFor turns an id into a style and refuses unknown ids, and the other
 * functions that take an id all rely on it. Armor, Shade and Light supply the plate colours, which
 * the painters combine with a dark undersuit, emblems and trim. LayoutOf keeps one roster built
 * from Spec and Paint, and Portrait joins a figure's layout with its mantle. Later strokes cover
 * earlier ones and y grows upwards, so call order is stacking order.
 */
#include "art/skins/VeduvezKalverinArt.h"

using A = VeduvezKalverinArt;
using Style = A::Style;
using Part = VeduvezSkinLayout::Part;
using C = VeduvezSkinCanvas;

namespace {

void L(C& p, float x0, float y0, float x1, float y1, uint32_t rgb, float t = 1) { p.Line(x0, y0, x1, y1, t, rgb); }
// Draws a plate in the style's own two tones, so one outline serves all six figures.
void Armour(C& p, Style s, VeduvezSkinCanvas::Points points) { p.TwoTone(A::Armor(s), A::Shade(s), points); }

// The gold diamond reaches 5 pixels from the centre and the coloured one 3, which leaves a setting
// 2 pixels wide. The white glint goes one row above the centre and must come last.
void Gem(C& p, int x, int y, uint32_t colour) {
  p.Shape(A::Gold, {x, y + 5, x + 5, y, x, y - 5, x - 5, y});
  p.Poly(colour, {x, y + 3, x + 3, y, x, y - 3, x - 3, y});
  p.R(x, y + 1, 1, 1, A::White);
}

void Eagle(C& p, int x, int y) {
  // Three pairs of feathers, mirrored about x and each 3 rows lower than the last. With y = 32 the
  // values of a are 41, 38 and 35. Working downwards lets each lower pair overlap the one above,
  // and the oval then hides all the roots.
  for (int n : {9, 6, 3}) {
    const int a = y + n;
    p.Poly(A::Gold, {x - 2, a - 9, x - 16, a - 2, x - 12, a - 8, x - 3, a - 12});
    p.Poly(A::Gold, {x + 2, a - 9, x + 16, a - 2, x + 12, a - 8, x + 3, a - 12});
  }
  p.Oval(A::GoldLight, static_cast<float>(x - 4), static_cast<float>(y - 5), 8, 9);
  // Columns x - 2 and x + 1 are mirror images when each mark is one pixel wide, since the axis
  // runs along the left edge of column x.
  p.R(x - 2, y - 1, 1, 2, A::Ink);
  p.R(x + 1, y - 1, 1, 2, A::Ink);
}

// Four layers from the outside in: gold rim, white, red iris, dark slit. The slit is 5 rows high
// inside an iris of 7, so red remains above and below it.
void EyeSigil(C& p, int x, int y) {
  p.Shape(A::Gold, {x - 11, y, x - 4, y + 6, x + 5, y + 6, x + 12, y, x + 4, y - 5, x - 4, y - 5});
  p.Poly(A::White, {x - 7, y, x - 3, y + 3, x + 4, y + 3, x + 8, y, x + 3, y - 2, x - 3, y - 2});
  p.Oval(A::Red, static_cast<float>(x - 3), static_cast<float>(y - 3), 6, 7);
  p.R(x, y - 2, 1, 5, A::Ink);
}

// Extends 9 pixels to each side, 10 up and 11 down. At (11, 19) on the greave it therefore covers
// x 2 to 20 and y 8 to 29, just inside that plate's x 1 to 20; a larger badge would spill over the
// edge.
void CarradBadge(C& p, int x, int y) {
  p.Shape(A::GoldShade, {x - 9, y + 3, x - 5, y + 10, x + 5, y + 10, x + 9, y + 3, x + 6, y - 7, x, y - 11, x - 6, y - 7});
  p.TwoTone(A::Gold, A::GoldShade, {x - 5, y + 4, x + 5, y + 4, x + 5, y - 3, x, y - 7, x - 5, y - 3});
  p.R(x - 4, y + 1, 2, 2, A::Ink);
  p.R(x + 2, y + 1, 2, 2, A::Ink);
  p.Poly(A::Bone, {x - 3, y - 2, x + 3, y - 2, x, y - 5});
  L(p, static_cast<float>(x), static_cast<float>(y - 4), static_cast<float>(x), static_cast<float>(y - 7), A::Ink);
}

void WolfBadge(C& p, int x, int y) {
  // The dip at (x - 1, y + 5) between two points at y + 10 forms the ears.
  p.Shape(A::Bone, {x - 7, y + 10, x - 1, y + 5, x + 6, y + 10, x + 6, y + 1, x + 3, y - 5, x, y - 9, x - 4, y - 5,
                    x - 7, y + 1});
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  L(p, fx - 4, fy + 2, fx - 1, fy, A::Ink);
  L(p, fx + 2, fy, fx + 4, fy + 2, A::Ink);
  p.Poly(A::Ink, {x - 2, y - 3, x + 2, y - 3, x, y - 6});
}

// Draws the neck, then the head over it, then the features. Quarrin swaps the skin tones for reds
// and has two strokes where the others have the left eye; the right eye is common to all and
// changes only its iris colour.
void Face(C& p, Style s) {
  const bool q = s == Style::Quarrin;
  const uint32_t k = q ? A::Red : A::Skin, ks = q ? A::RedShade : A::SkinShade, kl = q ? A::RedLight : A::SkinLight;
  p.TwoTone(k, ks, {30, 0, 44, 0, 44, 19, 30, 19});
  p.TwoTone(k, ks, {22, 38, 25, 48, 36, 56, 48, 53, 55, 42, 56, 32, 59, 26, 55, 23, 54, 16, 47, 10, 36, 10, 28, 15,
                    23, 26});
  p.Poly(kl, {42, 43, 50, 39, 51, 30, 48, 27, 48, 21, 42, 24});
  p.Oval(k, 18, 25, 10, 13);
  L(p, 22, 28, 22, 34, ks);
  if (q) {
    L(p, 30, 31, 39, 30, A::RedShade, 2);
    L(p, 35, 26, 33, 41, A::GoldShade);
  } else {
    p.Shape(A::White, {30, 34, 40, 31, 39, 27, 32, 28});
    p.R(36, 28, 3, 4, A::BlueShade);
    L(p, 29, 37, 40, 34, A::Ink, 2);
  }
  p.Shape(A::White, {45, 31, 55, 35, 53, 28, 47, 27});
  p.R(48, 28, 3, 5, q ? A::Teal : A::BlueShade);
  p.R(49, 31, 1, 1, A::White);
  L(p, 45, 35, 55, 38, A::Ink, 2);
  L(p, 38, 19, 48, 19, A::Ink);
  L(p, 40, 15, 46, 15, ks);
}

// Must run after Face: the first polygon repaints the lower face in skin colour and so removes the
// mouth strokes Face left at y 19 and y 15. The beard, the bare area round the mouth, the
// moustache and a new mouth line then go on top in that order. The flag selects one of two sets of
// colours and outlines.
void Beard(C& p, bool galdren) {
  const uint32_t b = galdren ? 0xC09A58 : 0xA28C6C, bs = galdren ? 0x806344 : 0x6F6256,
                 bl = galdren ? 0xE5C58A : 0xD2BD95, mouth = galdren ? 0x684C40 : 0x654D47;
  p.Poly(A::Skin, {27, 24, 30, 14, 36, 11, 44, 11, 50, 13, 54, 18, 54, 24, 46, 26, 34, 26});
  p.Poly(A::SkinLight, {46, 25, 51, 25, 50, 22, 46, 22});
  if (galdren)
    p.TwoTone(b, bs, {25, 26, 26, 16, 30, 10, 36, 6, 42, 5, 48, 7, 52, 12, 54, 20, 54, 28, 50, 22, 44, 20, 38, 21,
                      32, 22, 28, 28, 26, 28});
  else
    p.TwoTone(b, bs, {25, 25, 26, 17, 30, 12, 36, 9, 44, 9, 50, 12, 53, 18, 53, 27, 50, 22, 44, 20, 38, 20, 32, 21,
                      28, 27, 26, 27});
  p.Poly(bl, {44, 20, 50, 19, 51, 14, 47, 13, 44, 16});
  // Reopens bare skin inside the beard; the moustache that follows covers its upper part.
  p.Poly(A::Skin, {35, 20, 38, 22, 47, 22, 50, 20, 46, 17, 38, 17});
  if (galdren)
    p.Poly(b, {32, 22, 36, 25, 42, 24, 48, 25, 52, 22, 50, 19, 46, 20, 42, 20, 38, 20, 34, 19});
  else
    p.Poly(b, {34, 22, 38, 24, 42, 23, 47, 24, 51, 22, 48, 20, 42, 21, 36, 20});
  if (galdren) {
    L(p, 36, 20, 42, 19, mouth);
    L(p, 42, 19, 49, 20, mouth);
    L(p, 39, 17, 46, 17, A::SkinLight);
    L(p, 30, 20, 32, 12, bl);
    L(p, 34, 18, 36, 10, bl);
    L(p, 46, 16, 47, 9, bl);
    L(p, 50, 22, 51, 14, bl);
    L(p, 38, 15, 38, 9, bs);
    L(p, 42, 14, 42, 10, bs);
    // The knot hangs under the chin, from y 10 down to 3. The steel ring is laid over it at rows 4
    // and 5, so it has to come after the knot and its strands.
    p.Poly(b, {39, 10, 45, 10, 46, 6, 43, 3, 39, 6});
    L(p, 40, 9, 44, 7, bs);
    L(p, 40, 6, 44, 8, bl);
    p.R(40, 4, 5, 2, A::Steel);
    p.R(42, 5, 2, 1, A::Silver);
    L(p, 52, 24, 54, 24, A::SkinShade);
  } else {
    L(p, 37, 19, 47, 19, mouth);
    L(p, 40, 17, 46, 17, A::SkinLight);
    L(p, 31, 18, 34, 14, bl);
    L(p, 35, 15, 38, 12, bl);
    L(p, 44, 14, 43, 11, bl);
    L(p, 40, 14, 40, 11, bs);
    L(p, 51, 24, 53, 24, A::SkinShade);
  }
}

// Works in three layers: hair or hood behind the head, the face, then whatever lies in front of
// it. Ostreval and Tennaven have no back layer and start with the face.
void Head(C& p, Style s) {
  if (s == Style::Ferrovane || s == Style::Galdren || s == Style::Quarrin) {
    const bool q = s == Style::Quarrin;
    p.TwoTone(q ? A::RedLight : A::Gold, q ? A::RedShade : A::GoldShade,
              {20, 4, 15, 20, 15, 40, 20, 56, 32, 64, 48, 63, 58, 54, 63, 38, 60, 16, 52, 4});
  } else if (s == Style::Carrad) {
    p.TwoTone(A::Green, A::GreenShade, {16, 3, 12, 24, 14, 46, 24, 60, 38, 65, 52, 62, 62, 50, 64, 28, 58, 3});
  }
  Face(p, s);
  switch (s) {
    case Style::Ostreval:
      // The tufts are 4 rows apart and come before the hair, which covers their inner ends.
      for (int o : {33, 37, 41, 45}) p.Poly(A::GoldLight, {20, o, 16, o + 3, 18, o + 6, 22, o + 2});
      p.TwoTone(A::Gold, A::GoldShade, {18, 40, 20, 50, 26, 56, 34, 60, 44, 59, 52, 54, 54, 48, 50, 50, 42, 52, 32,
                                        50, 24, 44, 20, 29});
      L(p, 26, 49, 46, 52, A::GoldLight, 2);
      L(p, 28, 44, 48, 47, A::GoldShade);
      L(p, 27, 22, 30, 19, A::SkinShade);
      L(p, 50, 22, 52, 19, A::SkinShade);
      break;
    case Style::Carrad:
      p.TwoTone(A::Green, A::GreenShade, {14, 10, 16, 36, 22, 52, 32, 60, 46, 60, 56, 54, 59, 46, 54, 50, 44, 54, 32,
                                          52, 24, 42, 22, 26, 20, 10});
      L(p, 20, 38, 28, 50, A::GreenLight);
      L(p, 41, 54, 51, 47, A::Gold);
      // Comes last so that the beard lies over the inner edge of the hood.
      Beard(p, false);
      break;
    case Style::Tennaven:
      L(p, 25, 46, 31, 51, A::SkinLight);
      L(p, 31, 52, 43, 53, A::SkinLight);
      L(p, 27, 24, 31, 21, A::SkinShade);
      L(p, 30, 19, 33, 16, A::SkinShade);
      L(p, 47, 40, 49, 49, A::SkinShade);
      // The collar rises to y 24 at its highest and so hides the mouth strokes of Face at y 19 and
      // y 15. It also has to follow the skin marks above, since some of them run down behind it.
      p.TwoTone(A::Black, A::BlackShade, {12, 0, 62, 0, 60, 10, 54, 18, 44, 24, 28, 24, 18, 18, 14, 10});
      L(p, 17, 5, 54, 5, A::Gold, 2);
      p.Oval(A::Red, 15, 13, 5, 6);
      break;
    case Style::Ferrovane:
      p.TwoTone(A::Gold, A::GoldShade, {17, 10, 18, 40, 22, 52, 32, 60, 46, 59, 56, 52, 59, 40, 57, 8, 53, 30, 50,
                                        46, 40, 50, 28, 48, 23, 36, 21, 8});
      L(p, 22, 21, 24, 44, A::GoldLight, 2);
      L(p, 27, 49, 34, 54, A::GoldLight, 2);
      L(p, 52, 17, 53, 34, A::GoldLight);
      L(p, 23, 42, 52, 46, A::GoldShade, 2);
      // Sits on the band drawn just before, which passes about y 44 at x 39. Moving the band means
      // moving the gem.
      Gem(p, 39, 45, A::Red);
      L(p, 39, 18, 47, 19, A::SkinShade);
      break;
    case Style::Galdren:
      p.TwoTone(A::Gold, A::GoldShade, {16, 30, 18, 46, 22, 56, 30, 62, 40, 63, 50, 60, 57, 54, 59, 44, 56, 38, 50,
                                        44, 42, 42, 32, 46, 24, 40, 20, 25});
      Beard(p, true);
      // Five plait segments, 7 rows high at steps of 5, so each overlaps the next by 2 rows: 8 to
      // 14, then 13 to 19. The silver ring at rows 6 to 8 closes the lower end and is drawn
      // afterwards.
      for (int b : {8, 13, 18, 23, 28}) {
        p.Oval(A::Gold, 18, static_cast<float>(b), 6, 7);
        L(p, 19, static_cast<float>(b + 3), 23, static_cast<float>(b + 1), A::GoldShade);
      }
      p.R(18, 6, 6, 3, A::Silver);
      L(p, 29, 30, 33, 33, A::RedShade);
      break;
    case Style::Quarrin:
      p.TwoTone(A::RedLight, A::RedShade, {16, 6, 17, 36, 22, 52, 32, 62, 46, 64, 56, 58, 61, 44, 60, 10, 55, 26, 50,
                                           42, 38, 46, 26, 42, 21, 26});
      L(p, 20, 18, 23, 43, A::Gold);
      L(p, 55, 15, 54, 38, A::Gold);
      // The horns reach y 80, close under the height of 84 that Spec gives the head. Their roots
      // start around y 50, and the gold band drawn next, from y 47 to 59, covers them.
      p.TwoTone(A::Bone, A::GoldShade, {22, 50, 27, 56, 24, 64, 18, 70, 10, 80, 8, 68, 14, 58});
      p.TwoTone(A::Bone, A::GoldShade, {46, 50, 52, 56, 59, 64, 61, 80, 63, 70, 60, 60, 54, 52});
      p.Shape(A::Gold, {25, 47, 51, 47, 51, 54, 44, 59, 32, 59, 25, 54});
      Gem(p, 38, 55, A::Teal);
      break;
  }
}

// Lays the plate, collar and ribs shared by every style, then the emblem of one style. The two
// short glints after the switch are left to the end so that they lie over any emblem.
void Chest(C& p, Style s) {
  Armour(p, s, {0, 0, 50, 0, 50, 37, 46, 48, 38, 54, 12, 54, 4, 48, 0, 37});
  L(p, 5, 41, 12, 48, A::Light(s), 2);
  L(p, 37, 48, 45, 41, A::Light(s), 2);
  p.TwoTone(A::Black, A::Ink, {15, 43, 35, 43, 36, 53, 14, 53});
  L(p, 17, 47, 33, 47, A::Steel);
  L(p, 17, 50, 33, 50, A::SteelShade);
  // Four rib pairs, 4 rows apart. Each half drops one row towards the middle, and the space from x
  // 23 to 27 keeps the halves apart.
  for (int y : {5, 9, 13, 17}) {
    L(p, 9, static_cast<float>(y), 23, static_cast<float>(y - 1), A::Shade(s), 2);
    L(p, 27, static_cast<float>(y - 1), 42, static_cast<float>(y), A::Shade(s), 2);
  }
  switch (s) {
    case Style::Ostreval:
      Eagle(p, 25, 32);
      Gem(p, 25, 21, A::Red);
      L(p, 5, 9, 5, 35, A::Gold, 2);
      L(p, 45, 9, 45, 35, A::Gold, 2);
      L(p, 7, 9, 14, 6, A::GoldLight);
      L(p, 36, 6, 43, 9, A::GoldLight);
      break;
    case Style::Carrad:
      CarradBadge(p, 25, 30);
      L(p, 5, 18, 12, 9, A::Gold, 2);
      L(p, 45, 18, 38, 9, A::Gold, 2);
      p.TwoTone(A::Bone, A::GoldShade, {18, 0, 32, 0, 30, 15, 20, 15});
      L(p, 25, 2, 25, 12, A::Red);
      break;
    case Style::Tennaven:
      EyeSigil(p, 25, 29);
      // Seven tufts, at 4, 11 and so on to 46. A tuft is as wide as the step, so each one ends at
      // the x where the next begins.
      for (int o = 4; o <= 46; o += 7) p.TwoTone(A::Fur, A::FurShade, {o, 42, o + 3, 37, o + 7, 45, o + 4, 52, o, 51});
      L(p, 7, 15, 17, 9, A::Gold, 2);
      L(p, 33, 9, 43, 15, A::Gold, 2);
      p.Oval(A::Bone, 21, 6, 8, 8);
      p.R(23, 10, 1, 2, A::Ink);
      p.R(26, 10, 1, 2, A::Ink);
      break;
    case Style::Ferrovane:
      p.TwoTone(A::GoldLight, A::GoldShade, {4, 38, 10, 43, 24, 40, 24, 28, 16, 23, 6, 30});
      p.TwoTone(A::GoldLight, A::GoldShade, {27, 40, 41, 43, 47, 38, 45, 30, 35, 23, 27, 28});
      // Covers the narrow gap between the two gold plates, which end at x 24 and start at x 27.
      Gem(p, 25, 32, A::Red);
      L(p, 25, 8, 25, 22, A::GoldShade, 2);
      L(p, 13, 16, 20, 14, A::GoldLight);
      L(p, 30, 14, 37, 16, A::GoldLight);
      L(p, 6, 6, 44, 6, A::GoldLight, 2);
      break;
    case Style::Galdren:
      // Eight tufts, from 2 to 44. They are 7 wide at steps of 6, so neighbours overlap by a pixel
      // and no plate shows through at the joins.
      for (int o = 2; o <= 44; o += 6) p.TwoTone(A::Fur, A::FurShade, {o, 43, o + 3, 34, o + 7, 43, o + 5, 53, o, 52});
      WolfBadge(p, 25, 28);
      L(p, 8, 27, 42, 13, A::GoldShade, 2);
      for (int x = 10; x <= 42; x += 8) {
        // Lowers each tooth to follow the slanting strap. Integer division gives 0, 2, 5, 8 and 10
        // for x = 10, 18, 26, 34 and 42, which puts the first corner of the teeth at y 25, 23, 20,
        // 17 and 15.
        const int a = (x - 10) / 3;
        p.Shape(A::Bone, {x, 25 - a, x + 3, 24 - a, x + 2, 16 - a});
      }
      break;
    case Style::Quarrin:
      p.TwoTone(A::Red, A::RedShade, {6, 5, 44, 5, 44, 40, 36, 47, 14, 47, 6, 40});
      L(p, 11, 29, 22, 25, A::RedLight);
      L(p, 28, 25, 40, 29, A::RedLight);
      // The gold piece overlaps the red panel, so it follows it; the blue strokes and the gem then
      // lie on the gold.
      p.TwoTone(A::Gold, A::GoldShade, {5, 49, 12, 49, 25, 40, 38, 49, 45, 49, 45, 42, 25, 20, 5, 42});
      for (int x = 10; x <= 40; x += 5)
        L(p, static_cast<float>(x), 37, static_cast<float>(x + 2), 42, A::Blue, 2);
      Gem(p, 25, 29, A::Teal);
      L(p, 25, 9, 25, 18, A::Gold);
      break;
  }
  L(p, 40, 20, 44, 24, A::Silver);
  L(p, 42, 20, 44, 22, A::Ink);
}

// The undersuit has a notch at the bottom between x 19 and 23. Two thigh plates go over it, then
// the belt, then a hanging cloth from y 25 down, which covers the notch.
void Waist(C& p, Style s) {
  p.TwoTone(A::Black, A::Ink, {0, 0, 19, 0, 21, 6, 23, 0, 42, 0, 42, 40, 0, 40});
  Armour(p, s, {1, 31, 18, 31, 17, 5, 3, 7});
  Armour(p, s, {24, 31, 41, 31, 39, 7, 25, 5});
  L(p, 4, 10, 13, 9, A::Gold, 2);
  L(p, 29, 9, 38, 10, A::Gold, 2);
  p.TwoTone(A::Gold, A::GoldShade, {2, 29, 40, 29, 38, 37, 4, 37});
  Gem(p, 21, 33, s == Style::Quarrin ? A::Teal : A::Red);
  const uint32_t f = s == Style::Carrad ? A::Bone : s == Style::Galdren ? A::Fur : A::Red;
  // Only Carrad has a shadow tone of its own here; Galdren's fur takes RedShade like the red
  // cloths.
  const uint32_t sh = s == Style::Carrad ? A::GoldShade : A::RedShade;
  p.TwoTone(f, sh, {15, 0, 28, 0, 27, 25, 16, 25});
  L(p, 18, 2, 18, 23, s == Style::Carrad ? A::White : A::Gold);
  L(p, 25, 2, 25, 23, A::Gold);
}

// Puts the large shoulder plate over the undersuit first, then the arm plate below it. The style's
// emblem is placed around x 12, the middle of a plate 24 wide, and the rivets come last so that no
// emblem hides them.
void Shoulder(C& p, Style s) {
  p.TwoTone(A::Black, A::Ink, {1, 0, 23, 0, 23, 36, 19, 40, 5, 40, 1, 36});
  Armour(p, s, {0, 28, 2, 24, 22, 24, 24, 28, 24, 42, 18, 49, 6, 49, 0, 42});
  L(p, 2, 29, 22, 29, A::Gold, 3);
  L(p, 4, 44, 8, 47, A::Light(s), 2);
  L(p, 8, 47, 18, 47, A::Light(s), 2);
  L(p, 3, 32, 3, 40, A::GoldLight);
  Armour(p, s, {4, 3, 20, 3, 20, 20, 5, 23});
  L(p, 7, 6, 17, 6, A::Light(s));
  switch (s) {
    case Style::Ostreval:
      L(p, 7, 41, 7, 35, A::White, 2);
      L(p, 7, 35, 12, 32, A::White, 2);
      L(p, 12, 32, 17, 35, A::White, 2);
      L(p, 17, 35, 17, 41, A::White, 2);
      L(p, 6, 41, 9, 41, A::White, 2);
      L(p, 15, 41, 18, 41, A::White, 2);
      break;
    case Style::Carrad:
      L(p, 12, 32, 12, 44, A::Bone, 2);
      L(p, 8, 40, 16, 40, A::Bone, 2);
      L(p, 7, 36, 4, 40, A::Bone);
      L(p, 17, 36, 20, 40, A::Bone);
      break;
    case Style::Tennaven:
      p.Shape(A::Gold, {4, 37, 11, 42, 20, 37, 11, 32});
      Gem(p, 12, 37, A::Red);
      // These points rise to y 52 and 53, beyond the plate's upper edge at y 49, so they break the
      // outline of the shoulder.
      p.Shape(A::Bone, {2, 44, 5, 52, 8, 46});
      p.Shape(A::Bone, {16, 47, 20, 53, 21, 43});
      break;
    case Style::Ferrovane:
      Gem(p, 12, 37, A::Red);
      L(p, 4, 37, 7, 40, A::White);
      L(p, 17, 40, 21, 37, A::White);
      break;
    case Style::Galdren:
      p.Shape(A::Bone, {5, 40, 8, 44, 17, 44, 20, 40, 16, 31, 9, 31});
      p.R(8, 37, 2, 2, A::Ink);
      p.R(15, 37, 2, 2, A::Ink);
      break;
    case Style::Quarrin:
      for (int x : {4, 9, 14, 19}) L(p, static_cast<float>(x), 31, static_cast<float>(x), 43, A::Blue, 2);
      Gem(p, 12, 37, A::Teal);
      break;
  }
  p.Oval(A::GoldLight, 2, 28, 3, 3);
  p.Oval(A::GoldLight, 19, 28, 3, 3);
}

// Dresses the forearm first and the hand plate after it, since the hand reaches up to y 12, where
// the forearm plate begins. The slot is cut when both are in place.
void Gauntlet(C& p, Style s) {
  p.TwoTone(A::Black, A::Ink, {1, 0, 17, 0, 18, 3, 18, 35, 16, 38, 2, 38, 0, 35, 0, 3});
  Armour(p, s, {0, 12, 18, 12, 18, 35, 15, 37, 3, 37, 0, 35});
  L(p, 3, 14, 15, 14, A::Gold, 2);
  L(p, 4, 33, 13, 34, A::Light(s));
  p.TwoTone(A::Shade(s), A::Ink, {4, 19, 14, 19, 13, 29, 5, 30});
  p.R(7, 23, 6, 2, s == Style::Quarrin ? A::Teal : A::RedLight);
  Armour(p, s, {1, 1, 17, 1, 17, 10, 14, 12, 4, 12, 1, 10});
  L(p, 5, 9, 14, 9, A::Light(s));
  p.R(8, 4, 9, 4, A::Ink);
  // Cuts a transparent slot into the dark block just painted. The block covers x 8 to 16 and y 4
  // to 7 and the slot x 9 to 16 and y 5 to 6, leaving a dark edge above, below and on the left,
  // with the right side open. Plates painted over this area later would close it again.
  p.Clear(9, 5, 8, 2);
  L(p, 4, 17, 6, 20, A::Silver);
}

void Thigh(C& p, Style s) {
  p.TwoTone(A::Black, A::Ink, {0, 0, 24, 0, 24, 44, 20, 48, 4, 48, 0, 44});
  Armour(p, s, {1, 8, 23, 8, 23, 44, 19, 47, 5, 47, 1, 44});
  L(p, 5, 12, 5, 34, A::Light(s));
  L(p, 5, 42, 17, 44, A::Gold, 2);
  L(p, 19, 13, 20, 35, A::Shade(s));
  L(p, 9, 9, 18, 9, A::Gold, 2);
  // Three styles add an emblem; the others keep the plain plate.
  if (s == Style::Galdren) {
    L(p, 10, 19, 10, 33, A::Gold);
    L(p, 10, 28, 16, 32, A::Gold);
    L(p, 10, 24, 16, 20, A::Gold);
  } else if (s == Style::Ferrovane) {
    Gem(p, 12, 31, A::Red);
  } else if (s == Style::Quarrin) {
    // The blue inlay goes down before its two stripes, which would vanish beneath it.
    p.TwoTone(A::Blue, A::BlueShade, {7, 16, 17, 16, 18, 38, 7, 38});
    L(p, 9, 19, 9, 35, A::Teal);
    L(p, 14, 19, 14, 35, A::Gold);
  }
  L(p, 14, 13, 18, 17, A::Silver);
}

void Greave(C& p, Style s) {
  p.TwoTone(A::Black, A::Ink, {0, 0, 22, 0, 22, 42, 18, 46, 4, 46, 0, 42});
  Armour(p, s, {1, 2, 20, 2, 20, 34, 16, 37, 5, 37, 1, 34});
  L(p, 4, 4, 18, 4, A::Gold, 2);
  L(p, 7, 9, 7, 28, A::Light(s));
  // The knee plate starts at y 33 and the shin plate ends at y 37. Drawn second, the knee overlaps
  // the shin and hides the joint.
  Armour(p, s, {2, 33, 21, 33, 21, 41, 17, 45, 6, 45, 2, 41});
  L(p, 6, 43, 17, 43, A::Gold, 2);
  L(p, 5, 34, 17, 34, A::Light(s));
  switch (s) {
    case Style::Ostreval: case Style::Galdren: L(p, 13, 10, 13, 27, A::Gold, 2); break;
    case Style::Carrad: CarradBadge(p, 11, 19); break;
    case Style::Tennaven:
      p.Oval(A::Bone, 6, 15, 10, 12);
      p.R(8, 21, 2, 2, A::Ink);
      p.R(12, 21, 2, 2, A::Ink);
      L(p, 9, 16, 13, 16, A::Ink);
      break;
    case Style::Ferrovane: Gem(p, 11, 20, A::Red); break;
    case Style::Quarrin: Gem(p, 11, 20, A::Teal); break;
  }
  L(p, 16, 7, 18, 10, A::Silver);
}

// The plate starts at y 1 and the dark sole covers rows 0 to 2, so the sole has to follow it.
void Boot(C& p, Style s) {
  Armour(p, s, {1, 1, 38, 1, 38, 5, 30, 8, 18, 11, 16, 14, 4, 14, 1, 10});
  p.R(2, 0, 34, 3, A::Ink);
  L(p, 3, 4, 34, 4, A::Steel);
  L(p, 22, 10, 33, 9, A::Gold, 2);
  L(p, 8, 11, 16, 11, A::Light(s));
  L(p, 22, 5, 22, 9, A::Shade(s));
  L(p, 28, 5, 28, 9, A::Shade(s));
}

// One set of numbers serves both wings: s flips every horizontal step, and the roots at x 46 and 8
// mirror each other about x 27.
void Wing(C& p, bool right) {
  const int s = right ? 1 : -1, X0 = right ? 46 : 8;
  p.TwoTone(A::White, A::FeatherShade, {X0, 165, X0 + 12 * s, 180, X0 + 22 * s, 213, X0 + 26 * s, 256, X0 + 16 * s,
                                        244, X0 + 3 * s, 219, X0 - 3 * s, 193});
  for (int k = 0; k < 8; ++k) {
    // Each feather sits lower than the last, its root by 7 rows and its tip by 6. For the right
    // wing, k = 0 gives y0 157, c 245, d 55 and e 71, with the tip at y 139; k = 7 gives 115, 196,
    // 62 and 74, with the tip at y 97. On the left the same steps reach x -27, which relies on the
    // canvas offset set in PaintMantle.
    const int y0 = 157 - 6 * k, c = 245 - 7 * k, d = X0 + 9 * s + k * s, e = X0 + s * (25 + k / 2);
    p.TwoTone(k % 2 == 0 ? A::White : 0xE3E6DF, A::FeatherShade,
              {d, c - 11, e, c, e + 7 * s, y0 - 6, e + 3 * s, y0 - 18, e - 3 * s, y0 - 3});
    L(p, static_cast<float>(e), static_cast<float>(y0), static_cast<float>(e - 2 * s), static_cast<float>(c - 8),
      A::FeatherShade);
  }
  // Painted after the feathers so that this row of ovals covers their inner ends.
  for (int j = 0; j < 5; ++j)
    p.Oval(A::White, static_cast<float>(X0 - 4 + 3 * s * j), static_cast<float>(190 + 8 * j), 9, 16);
}

}  // namespace

// Covers style numbers 0 to 4 by table and returns Gold for anything else. Style 5, Quarrin, gets
// its plates that way. Shade and Light use the same order and the same kind of fallback, so the
// three tables have to be edited together.
uint32_t A::Armor(Style s) {
  static const uint32_t t[] = {Blue, Green, Black, Gold, Steel};
  const int i = static_cast<int>(s);
  return i >= 0 && i < 5 ? t[i] : Gold;
}
uint32_t A::Shade(Style s) {
  static const uint32_t t[] = {BlueShade, GreenShade, BlackShade, GoldShade, SteelShade};
  const int i = static_cast<int>(s);
  return i >= 0 && i < 5 ? t[i] : GoldShade;
}
uint32_t A::Light(Style s) {
  static const uint32_t t[] = {BlueLight, GreenLight, BlackLight, GoldLight, Silver};
  const int i = static_cast<int>(s);
  return i >= 0 && i < 5 ? t[i] : GoldLight;
}

const VeduvezSkinFamily& A::Family() {
  // Filled once, on the first call, and shared by the piece canvases and the mantle canvas.
  static const VeduvezSkinFamily family = [] {
    VeduvezSkinFamily f;
    f.Ink = Ink;
    f.LineMin = 0.35f;
    f.RecedeR = 0.81f, f.RecedeG = 0.86f, f.RecedeB = 0.93f;
    return f;
  }();
  return family;
}

VeduvezSkinLayoutSpec A::Spec(Style style) {
  VeduvezSkinLayoutSpec spec;
  const int S = Shift(style);
  spec.Margin = S;
  // The head is placed relative to the margin, so a wider margin shifts it along with the rest of
  // the figure.
  spec.Head = {S - 8, 188, 80, 84};
  spec.Width = 2 * SheetWidth(style);
  spec.Height = 544;
  // A lower value makes a larger figure from the same 544 rows: 90 gives about 6.04 units, 86
  // about 6.33 and 84 about 6.48.
  spec.PixelsPerUnit = style == Style::Quarrin ? 84 : style == Style::Tennaven ? 86 : 90;
  spec.HandPixel = {22, 12};
  // Thirteen entries, as many as the skeleton has pieces, so position in the list matters.
  spec.Padding = {0, 4, 2, 5, 3, 5, 3, 3, 3, 2, 3, 3, 2};
  spec.Grow[3] = spec.Grow[5] = 13;
  return spec;
}

std::vector<Pixel> A::Paint(const VeduvezIntRect& bounds, int index, Style style) {
  C p(Family(), bounds.width, bounds.height);
  switch (VeduvezSkinLayout::PartOf(index)) {
    case Part::Head: Head(p, style); break;
    case Part::Chest: Chest(p, style); break;
    case Part::Hips: Waist(p, style); break;
    case Part::UpperArm: Shoulder(p, style); break;
    case Part::Forearm: Gauntlet(p, style); break;
    case Part::Thigh: Thigh(p, style); break;
    case Part::Shin: Greave(p, style); break;
    case Part::Foot: Boot(p, style);
  }
  // Waits until the piece is complete, so that plates, trim and emblems are toned together.
  if (VeduvezSkinLayout::IsFar(index)) p.Recede();
  return std::move(p.Pixels);
}

const VeduvezSkinLayout::LayoutPtr& A::LayoutOf(Style style) {
  // The roster is made once and kept, so the references handed out stay valid. The count of 6 has
  // to match the ids in StyleFor. Neither Spec nor Paint may call LayoutOf, For or MantleRect,
  // because re-entering this initialisation is undefined.
  static const std::vector<VeduvezSkinLayout::LayoutPtr> layouts = VeduvezSkinLayout::BuildRoster(
      6, [](int s) { return Spec(static_cast<Style>(s)); },
      [](const VeduvezIntRect& r, VeduvezSkinOffset, int i, int s) { return Paint(r, i, static_cast<Style>(s)); });
  return layouts[static_cast<size_t>(style)];
}

A::Style A::StyleFor(const std::string& id) {
  // The position in this list becomes the style number, so the order has to match Style. The
  // comparison is exact and case-sensitive.
  static const char* const ids[] = {"kalverin_ostreval", "kalverin_carrad", "kalverin_tennaven",
                                    "kalverin_ferrovane", "kalverin_galdren", "kalverin_quarrin"};
  for (int i = 0; i < 6; ++i)
    if (id == ids[i]) return static_cast<Style>(i);
  throw VeduvezSkinError("Unknown kalverin.");
}

const VeduvezSkinLayout::LayoutPtr& A::For(const std::string& id) { return LayoutOf(StyleFor(id)); }

// Covers the layout's whole sheet from its origin, so the mantle lines up with the figure without
// further shifting.
VeduvezIntRect A::MantleRect(const std::string& id) {
  const auto& l = *For(id);
  return {0, 0, l.Width, l.Height};
}

std::vector<Pixel> A::PaintMantle(const std::string& id) {
  const Style s = StyleFor(id);
  const VeduvezIntRect rect = MantleRect(id);
  // The cloak and the left wing use negative x, down to -13 and -27, so the canvas is created with
  // the style's shift as its horizontal offset.
  C p(Family(), rect.width, rect.height, {Shift(s), 0});
  // Wings replace the cloak for this style, and the early return skips everything below.
  if (s == Style::Ferrovane) {
    Wing(p, false);
    Wing(p, true);
    return std::move(p.Pixels);
  }
  // Ostreval and Quarrin share the final red. The shadow below has to follow the same order of
  // tests, or a cloak would get another style's shadow.
  const uint32_t fill = s == Style::Carrad ? Green : s == Style::Tennaven ? Black : s == Style::Galdren ? Fur : Red;
  const uint32_t shadow = s == Style::Carrad     ? GreenShade
                          : s == Style::Tennaven ? BlackShade
                          : s == Style::Galdren  ? FurShade
                                                 : RedShade;
  p.TwoTone(fill, shadow, {-13, 51, -3, 108, 4, 175, 12, 197, 44, 195, 50, 174, 55, 56, 43, 48, 31, 55, 18, 47, 3, 54});
  p.Poly(shadow, {-7, 57, 8, 166, 12, 184, 10, 109, 4, 58});
  p.Poly(shadow, {35, 56, 35, 153, 42, 183, 46, 66, 43, 53});
  const uint32_t hem = s == Style::Carrad ? GreenLight : s == Style::Galdren ? Steel : RedLight;
  L(p, -8, 56, 4, 159, hem);
  L(p, 48, 59, 45, 159, hem);
  if (s == Style::Galdren || s == Style::Tennaven) {
    for (int k = 0; k <= 10; ++k) {
      // Eleven tufts from y 68 to 178 at steps of 11. Each spans o - 8 to o + 12, which is 20
      // rows, so they overlap into a continuous edge.
      const int o = 68 + 11 * k;
      p.Poly(s == Style::Galdren ? Bone : Fur, {0, o, -5, o - 8, -1, o + 9, 4, o + 12});
      L(p, 3, static_cast<float>(o + 1), 6, static_cast<float>(o + 6), FurShade);
    }
  } else {
    // Four strokes trace the zigzag lower edge of the cloak a little above it; a change to the
    // outline needs the same change here.
    L(p, -10, 54, 0, 54, Gold, 2);
    L(p, 3, 54, 18, 49, Gold, 2);
    L(p, 20, 49, 31, 57, Gold, 2);
    L(p, 33, 57, 43, 50, Gold, 2);
  }
  return std::move(p.Pixels);
}

std::vector<Pixel> A::Portrait(const std::string& id) {
  // An unknown id raises the error from StyleFor before any portrait is composed.
  return VeduvezSkinLayout::PortraitOver(*For(id), PaintMantle(id), MantleRect(id));
}
