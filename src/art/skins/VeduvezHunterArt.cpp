/*
 * Paints the body pieces of six figures from polygons, lines and ovals at fixed coordinates, and
 * supplies the finished layouts by id. For resolves an id to a layout kept by LayoutOf, whose
 * roster takes its measurements from Spec and its pixels from Paint. Paint picks one painter per
 * body part: the body painters lay a base shape in the colours from PairOf and then switch on the
 * style for details, while every head has a function of its own. Later strokes cover earlier ones
 * and y grows upwards, so the order of calls is the stacking order.
 */
#include "art/skins/VeduvezHunterArt.h"

#include "art/skins/VeduvezSkinParts.h"

using H = VeduvezHunterArt;
using Style = H::Style;
using Part = VeduvezSkinLayout::Part;
using C = VeduvezSkinCanvas;

namespace {

// Takes the colour before the width, so that the width can be left out and is then 1.
void L(C& p, float x0, float y0, float x1, float y1, uint32_t rgb, float t = 1) { p.Line(x0, y0, x1, y1, t, rgb); }

// The two tones of one base shape, handed to TwoTone as fill and shadow.
struct Pair {
  uint32_t fill, shadow;
};
// Row numbers of the table in PairOf. The head has no row because the head painters name their
// colours themselves.
enum Piece { PChest, PHips, PUpper, PFore, PThigh, PShin, PFoot };
// Looks up the base colours with piece and style used directly as indexes, so rows must follow
// Piece and columns must follow Style. PairOf(PShin, Style::Zerrin) reads row 5, column 1 and
// gives Skin with SkinShade, which leaves a bare lower leg wherever Shin adds nothing.
Pair PairOf(Piece piece, Style s) {
  static const Pair table[7][6] = {
      {{H::Green, H::GreenShade}, {H::White, H::Silver}, {H::White, H::Silver}, {H::Black, H::BlackShade},
       {H::White, H::Silver}, {H::Teal, H::TealShade}},
      {{H::Green, H::GreenShade}, {H::Purple, H::PurpleShade}, {H::Blue, H::BlueShade}, {H::Black, H::BlackShade},
       {H::White, H::Silver}, {H::Teal, H::TealShade}},
      {{H::Green, H::GreenShade}, {H::White, H::Silver}, {H::White, H::Silver}, {H::Black, H::BlackShade},
       {H::Skin, H::SkinShade}, {H::Teal, H::TealShade}},
      {{H::Skin, H::SkinShade}, {H::BlueShade, H::PurpleShade}, {H::White, H::Silver}, {H::Black, H::BlackShade},
       {H::Skin, H::SkinShade}, {H::Teal, H::TealShade}},
      {{H::Skin, H::SkinShade}, {H::Skin, H::SkinShade}, {H::White, H::Silver}, {H::Black, H::BlackShade},
       {H::White, H::Silver}, {H::Teal, H::TealShade}},
      {{H::Green, H::GreenShade}, {H::Skin, H::SkinShade}, {H::White, H::Silver}, {H::Black, H::BlackShade},
       {H::White, H::Silver}, {H::Teal, H::TealShade}},
      {{H::Green, H::GreenShade}, {H::Blue, H::BlueShade}, {H::GoldShade, H::BlackShade}, {H::Black, H::BlackShade},
       {H::Black, H::BlackShade}, {H::TealShade, H::BlackShade}}};
  return table[piece][static_cast<int>(s)];
}

// Binds the shared face to this skin's three skin tones. Heads call it after the shapes that
// belong behind the face and before the hair and eyes that lie on it.
void Face(C& p) { VeduvezSkinParts::TwoToneFace(p, H::Skin, H::SkinShade, H::SkinLight); }

// Builds an eye upwards from y, 7 rows high or 4 when narrow. For a normal eye at y = 26, top is
// 33, the pupil fills rows 27 to 32 and the glint sits on row 32. For a narrow one at y = 27, the
// pupil fills rows 28 to 30 and the glint sits on 30. The pupil height and h therefore have to
// change together.
void Eye(C& p, int x, int y, uint32_t iris, bool narrow) {
  const int h = narrow ? 4 : 7, top = y + h;
  p.Shape(H::White, {x, y + 2, x + 3, y, x + 8, y + 1, x + 10, top, x + 2, top + 1});
  p.Oval(iris, static_cast<float>(x + 4), static_cast<float>(y + 1), 4, static_cast<float>(h));
  p.R(x + 5, y + 1, 1, narrow ? 3 : 6, H::Ink);
  // Has to follow the iris and the pupil, which would otherwise cover it.
  p.R(x + 5, top - 1, 1, 1, H::White);
  L(p, static_cast<float>(x), static_cast<float>(top), static_cast<float>(x + 9), static_cast<float>(top), H::Ink, 1.2f);
}

// The ten points alternate between tips and inner corners, clockwise from the tip above (x, y). No
// point is more than 5 pixels from the centre in x or y, so a star at (28, 23) stays within x 23
// to 33 and y 18 to 28.
void Star(C& p, int x, int y, uint32_t color) {
  p.Poly(color, {x, y + 5, x + 1, y + 2, x + 5, y + 2, x + 2, y - 1, x + 3, y - 5, x, y - 2, x - 3, y - 5, x - 2,
                 y - 1, x - 5, y + 2, x - 1, y + 2});
}

// Hair follows the face so that its jagged lower edge falls over the forehead; eyes and brows
// follow the hair so that no strand hides them.
void TavvoHead(C& p) {
  Face(p);
  p.TwoTone(H::Hair, H::Ink, {18, 27, 14, 41, 16, 57, 22, 51, 22, 68, 29, 60, 34, 75, 38, 64, 44, 74, 46, 62, 54, 69,
                              53, 55, 61, 59, 58, 46, 54, 39, 50, 45, 45, 40, 39, 45, 34, 40, 28, 43, 24, 32, 23, 25});
  p.Poly(H::HairLight, {20, 48, 24, 55, 28, 52, 33, 63, 35, 56, 42, 64, 42, 54, 49, 59, 48, 50, 39, 49, 31, 46});
  L(p, 22, 44, 26, 48, H::GreenLight);
  L(p, 47, 49, 51, 52, H::Green);
  Eye(p, 31, 26, 0x9C7547, false);
  Eye(p, 46, 27, 0x9C7547, false);
  L(p, 30, 37, 40, 39, H::Hair, 2);
  L(p, 46, 40, 55, 38, H::Hair, 2);
  p.Shape(H::White, {37, 20, 48, 20, 45, 16, 41, 15});
  L(p, 39, 22, 47, 22, H::SkinShade);
}

// The hair is split around the call to Face: the face covers the first polygon where they overlap,
// and the second lies on the forehead. Calling Face first would put the back hair over it.
void ZerrinHead(C& p) {
  p.TwoTone(H::White, H::Silver, {16, 19, 10, 30, 9, 44, 14, 54, 20, 62, 32, 66, 46, 65, 56, 60, 62, 52, 65, 40, 60,
                                  34, 54, 40, 44, 40, 34, 42, 26, 36, 22, 26, 20, 20});
  Face(p);
  p.TwoTone(H::White, H::Silver, {14, 40, 18, 52, 26, 58, 38, 59, 50, 56, 56, 50, 60, 42, 56, 36, 52, 42, 46, 38, 40,
                                  44, 34, 38, 28, 42, 24, 30, 20, 22, 16, 30});
  p.Poly(0xFFFFFF, {20, 48, 28, 54, 38, 55, 44, 52, 34, 47, 24, 45});
  L(p, 19, 39, 24, 43, H::SilverShade);
  L(p, 48, 48, 54, 44, H::SilverShade);
  Eye(p, 31, 26, H::Blue, false);
  Eye(p, 46, 27, H::Blue, false);
  L(p, 31, 37, 40, 38, H::SilverShade);
  L(p, 47, 39, 54, 37, H::SilverShade);
  L(p, 38, 18, 44, 17, H::Ink);
  L(p, 44, 17, 49, 20, H::Ink);
}

void SallowenHead(C& p) {
  p.TwoTone(H::Gold, H::GoldShade, {20, 13, 14, 24, 14, 42, 18, 52, 28, 59, 42, 60, 52, 56, 58, 48, 60, 36, 58, 22,
                                    52, 14, 36, 20});
  Face(p);
  p.TwoTone(H::Gold, H::GoldShade, {16, 38, 20, 50, 28, 56, 40, 58, 50, 55, 56, 48, 58, 38, 56, 30, 52, 40, 46, 38, 40,
                                    44, 34, 40, 28, 42, 24, 34, 22, 24, 20, 17, 17, 26});
  p.Poly(0xFFE8A2, {23, 48, 30, 54, 40, 55, 45, 52, 36, 47, 26, 45});
  L(p, 20, 27, 22, 40, H::GoldShade);
  L(p, 50, 44, 53, 35, H::GoldShade);
  Eye(p, 32, 26, 0x8B6E59, false);
  Eye(p, 46, 27, 0x8B6E59, false);
  L(p, 32, 37, 40, 37, H::GoldShade);
  L(p, 47, 38, 54, 37, H::GoldShade);
  L(p, 39, 18, 47, 18, H::Ink);
  L(p, 22, 22, 22, 14, H::Gold);
  // The gold stroke ends at y 14, inside the oval's rows 9 to 15, so the two join.
  p.Oval(H::Red, 19, 9, 6, 7);
}

void MostrelHead(C& p) {
  Face(p);
  p.TwoTone(H::Black, H::BlackShade, {16, 40, 18, 52, 24, 60, 32, 65, 42, 67, 52, 64, 58, 56, 59, 46, 56, 40, 50, 44,
                                      44, 42, 36, 45, 30, 42, 26, 44, 24, 36, 22, 30, 20, 24, 17, 30});
  p.Poly(H::BlackLight, {21, 50, 26, 56, 34, 58, 42, 58, 49, 54, 40, 52, 28, 49});
  L(p, 30, 37, 40, 35, H::Black, 2);
  L(p, 46, 36, 55, 39, H::Black, 2);
  // Eye is not used here; two ovals take the place of the eyes. The first ends at x 42 and the
  // second starts at 45, and the GoldShade stroke from 41 to 45 bridges the gap.
  p.Oval(0x727B76, 29, 25, 13, 9);
  p.Oval(0x727B76, 45, 26, 13, 9);
  L(p, 41, 30, 45, 31, H::GoldShade, 1.5f);
  L(p, 22, 33, 29, 31, H::GoldShade);
  L(p, 32, 31, 38, 32, H::Silver);
  L(p, 48, 32, 54, 33, H::Silver);
  L(p, 39, 18, 48, 18, H::Ink);
  L(p, 40, 15, 46, 14, H::SkinShade);
  L(p, 30, 19, 32, 16, H::BlackLight);
  L(p, 32, 16, 35, 14, H::BlackLight);
}

void QuevinHead(C& p) {
  Face(p);
  p.TwoTone(H::Red, H::RedShade, {16, 30, 14, 44, 18, 56, 26, 64, 34, 70, 44, 74, 48, 68, 56, 70, 56, 62, 62, 58, 60,
                                  48, 56, 42, 50, 46, 42, 44, 34, 46, 28, 42, 24, 34, 22, 26, 18, 28});
  p.Poly(H::RedLight, {21, 50, 28, 58, 36, 63, 44, 66, 48, 60, 40, 54, 30, 50});
  L(p, 29, 48, 41, 52, H::Orange);
  L(p, 44, 55, 50, 62, H::Orange);
  // Narrow eyes start one row higher than the normal eyes of the other heads, which keeps them
  // near the middle of the same space.
  Eye(p, 31, 27, H::GoldShade, true);
  Eye(p, 46, 28, H::GoldShade, true);
  L(p, 30, 38, 39, 39, H::RedShade);
  L(p, 47, 40, 55, 38, H::RedShade);
  Star(p, 28, 23, H::Blue);
  p.Shape(H::Red, {53, 25, 56, 21, 55, 18, 51, 17, 50, 21});
  L(p, 37, 18, 42, 16, H::RedShade);
  L(p, 42, 16, 49, 20, H::RedShade);
}

void DarrakHead(C& p) {
  // The back hair reaches down to y 0 on both sides. It and its light strokes precede Face, so the
  // face covers whatever crosses it.
  p.TwoTone(H::Black, H::BlackShade, {16, 0, 10, 12, 10, 36, 14, 50, 24, 58, 38, 61, 52, 58, 62, 50, 66, 36, 64, 12,
                                      60, 0, 40, 4});
  p.Poly(H::BlackLight, {15, 4, 22, 4, 21, 30, 18, 44, 15, 30});
  L(p, 57, 5, 53, 34, H::BlackLight);
  Face(p);
  p.TwoTone(H::Black, H::BlackShade, {16, 40, 20, 50, 28, 56, 40, 58, 50, 55, 56, 48, 58, 38, 57, 12, 54, 24, 50, 40,
                                      44, 44, 36, 40, 30, 44, 24, 34, 20, 20, 18, 28});
  L(p, 24, 45, 30, 51, H::BlackLight);
  L(p, 46, 49, 51, 42, H::BlackLight);
  p.Oval(H::White, 30, 25, 12, 11);
  p.Oval(H::White, 45, 26, 12, 11);
  // The dark ovals are 7 wide inside white ones 12 wide. Each glint is placed 3 columns and 6 rows
  // from the corner of its dark oval, (33, 26) giving (36, 32), so an eye has to be moved with all
  // three parts.
  p.Oval(H::Ink, 33, 26, 7, 9);
  p.Oval(H::Ink, 48, 27, 7, 9);
  p.R(36, 32, 1, 1, H::White);
  p.R(51, 33, 1, 1, H::White);
  L(p, 31, 39, 40, 39, H::Black);
  L(p, 47, 40, 54, 39, H::Black);
  L(p, 39, 18, 47, 18, H::Ink);
}

// Lays the base and two creases for every style, then the clothing of one style over them. Within
// a case the panels come before the trim that lies on them.
void Chest(C& p, Style s) {
  const Pair k = PairOf(PChest, s);
  p.TwoTone(k.fill, k.shadow, {0, 0, 42, 0, 42, 42, 36, 50, 28, 54, 14, 54, 6, 50, 0, 42});
  // For all six styles this is the same colour as k.shadow. A new shadow in the chest row of
  // PairOf has to be repeated here, or the creases stop matching the base.
  const uint32_t crease = s == Style::Tavvo ? H::GreenShade : s == Style::Mostrel ? H::BlackShade
                          : s == Style::Darrak                                  ? H::TealShade
                                                                                : H::Silver;
  L(p, 6, 13, 9, 27, crease);
  L(p, 31, 9, 35, 27, crease);
  switch (s) {
    case Style::Tavvo:
      p.TwoTone(H::GreenLight, H::GreenShade, {12, 43, 31, 43, 29, 54, 14, 54});
      L(p, 12, 44, 30, 44, H::Orange, 2);
      L(p, 21, 1, 21, 45, H::Orange, 2);
      p.R(22, 31, 2, 5, H::Gold);
      L(p, 7, 24, 16, 24, H::GreenShade);
      p.Poly(H::GreenLight, {28, 4, 36, 4, 36, 33, 30, 30});
      // The band fills rows 1 to 3 and comes last, covering the lower end of the centre stroke.
      // The light panel starts at y 4 and so meets it without a gap.
      p.R(3, 1, 36, 3, H::Orange);
      break;
    case Style::Zerrin:
      p.TwoTone(H::BlueShade, H::PurpleShade, {12, 43, 30, 43, 28, 54, 14, 54});
      L(p, 14, 46, 28, 46, H::BlueLight);
      L(p, 11, 41, 15, 37, H::SilverShade);
      L(p, 15, 37, 29, 37, H::SilverShade);
      L(p, 29, 37, 33, 41, H::SilverShade);
      p.Poly(0xFFFFFF, {27, 8, 36, 8, 36, 33, 30, 30});
      L(p, 4, 4, 37, 4, H::SilverShade);
      break;
    case Style::Sallowen:
      // Spans x 3 to 39 and so lies over both creases; the gold trim has to follow it.
      p.TwoTone(H::Blue, H::BlueShade, {3, 0, 39, 0, 39, 44, 30, 53, 12, 53, 3, 44});
      L(p, 5, 2, 5, 44, H::Gold, 2);
      L(p, 37, 2, 37, 44, H::Gold, 2);
      // The triangle points down to (21, 39). The gold strokes along its sides meet at (21, 38),
      // where the centre line begins and runs down to y 1.
      p.Shape(H::White, {13, 54, 29, 54, 21, 39});
      L(p, 12, 52, 21, 38, H::Gold, 2);
      L(p, 21, 38, 30, 52, H::Gold, 2);
      L(p, 21, 38, 21, 1, H::Gold, 2);
      L(p, 9, 14, 16, 14, H::Gold, 2);
      L(p, 16, 14, 16, 27, H::Gold, 2);
      L(p, 16, 27, 10, 27, H::Gold, 2);
      L(p, 32, 15, 26, 15, H::Gold, 2);
      L(p, 26, 15, 26, 28, H::Gold, 2);
      L(p, 26, 28, 32, 28, H::Gold, 2);
      L(p, 4, 3, 38, 3, H::Gold, 2);
      break;
    case Style::Mostrel:
      // The white front goes first, then the two dark pieces that narrow it from the sides, then
      // the red strip over the middle. Another order would bury the strip or widen the white.
      p.Shape(H::White, {14, 13, 28, 13, 30, 53, 12, 53});
      p.TwoTone(H::BlackLight, H::Black, {5, 53, 12, 53, 20, 25, 14, 25, 5, 40});
      p.TwoTone(H::BlackLight, H::Black, {30, 53, 37, 53, 37, 40, 28, 22, 22, 22});
      p.Shape(H::Red, {20, 44, 24, 44, 26, 20, 22, 14, 18, 20});
      p.Poly(H::RedLight, {20, 42, 22, 42, 22, 22, 20, 24});
      p.R(28, 32, 8, 2, H::White);
      p.Oval(H::GoldShade, 20, 7, 3, 3);
      L(p, 6, 13, 14, 13, H::BlackLight);
      break;
    case Style::Quevin:
      p.TwoTone(H::Purple, H::PurpleShade, {12, 43, 31, 43, 29, 54, 14, 54});
      L(p, 14, 46, 28, 46, H::PurpleLight);
      Star(p, 12, 29, H::Red);
      p.Poly(H::Blue, {30, 34, 25, 28, 30, 22, 35, 28});
      p.TwoTone(H::Purple, H::PurpleShade, {2, 0, 40, 0, 40, 7, 2, 7});
      L(p, 4, 4, 37, 4, H::PurpleLight);
      break;
    // Serves Darrak, the one style without a case. The button columns begin at x 15 and 26 and are
    // 3 wide, between side panels that end at x 10 and start at x 32, so the panels can follow
    // without hiding them.
    default:
      p.TwoTone(H::TealLight, H::TealShade, {12, 43, 30, 43, 28, 54, 14, 54});
      L(p, 21, 1, 21, 44, H::TealShade);
      for (int b : {12, 22, 32}) {
        p.Oval(H::Gold, 15, static_cast<float>(b), 3, 3);
        p.Oval(H::Gold, 26, static_cast<float>(b), 3, 3);
      }
      p.TwoTone(H::Black, H::BlackShade, {2, 14, 10, 14, 10, 52, 4, 50, 2, 44});
      p.TwoTone(H::Black, H::BlackShade, {32, 15, 41, 15, 41, 44, 38, 51, 32, 51});
      L(p, 6, 26, 7, 43, H::BlackLight);
      L(p, 36, 27, 35, 44, H::BlackLight);
  }
}

void Hips(C& p, Style s) {
  const Pair k = PairOf(PHips, s);
  // The notch at the bottom, x 17 to 21 and up to y 6, marks the gap between the legs.
  p.TwoTone(k.fill, k.shadow, {0, 0, 17, 0, 19, 6, 21, 0, 38, 0, 38, 40, 0, 40});
  L(p, 5, 5, 10, 25, k.shadow);
  L(p, 30, 6, 27, 24, k.shadow);
  switch (s) {
    case Style::Tavvo:
      p.R(2, 31, 34, 5, 0x885E47);
      p.Shape(H::Gold, {16, 30, 24, 30, 24, 37, 16, 37});
      // Refills the middle of the gold plate with the belt colour, which leaves the plate as a
      // frame.
      p.R(18, 32, 4, 3, 0x885E47);
      L(p, 20, 4, 20, 28, H::GreenShade);
      L(p, 3, 25, 11, 20, H::GreenShade);
      break;
    case Style::Zerrin:
      p.R(2, 33, 34, 4, H::PurpleShade);
      L(p, 19, 4, 19, 30, H::PurpleShade);
      L(p, 28, 20, 34, 24, H::PurpleLight);
      break;
    case Style::Sallowen:
      L(p, 3, 1, 3, 38, H::Gold, 2);
      L(p, 35, 1, 35, 38, H::Gold, 2);
      L(p, 19, 1, 19, 39, H::Gold, 2);
      L(p, 4, 4, 34, 4, H::Gold, 2);
      break;
    case Style::Mostrel:
      p.R(3, 32, 32, 4, H::Ink);
      p.R(17, 32, 5, 4, H::Silver);
      L(p, 19, 4, 19, 28, H::Ink);
      break;
    case Style::Quevin:
      p.TwoTone(H::Red, H::RedShade, {1, 29, 37, 29, 37, 39, 1, 39});
      L(p, 4, 33, 34, 35, H::RedLight);
      // The hanging end reaches up to y 31 and the sash starts at y 29, so they overlap and no gap
      // shows.
      p.TwoTone(H::Red, H::RedShade, {28, 31, 34, 31, 33, 10, 29, 10});
      break;
    default:
      p.R(2, 32, 34, 5, H::TealShade);
      L(p, 19, 3, 19, 28, H::TealShade);
  }
}

void UpperArm(C& p, Style s) {
  const Pair k = PairOf(PUpper, s);
  p.TwoTone(k.fill, k.shadow, {1, 0, 13, 0, 14, 3, 14, 38, 11, 42, 3, 42, 0, 38, 0, 3});
  // Two styles get a lighter strip; for the other four it takes the shadow tone and reads as a
  // fold.
  const uint32_t light = s == Style::Quevin ? H::SkinLight : s == Style::Tavvo ? H::GreenLight : k.shadow;
  p.Poly(light, {8, 8, 11, 10, 11, 30, 8, 28});
  L(p, 3, 30, 6, 26, k.shadow);
  switch (s) {
    case Style::Tavvo: p.R(1, 1, 12, 3, H::Orange); break;
    case Style::Zerrin:
      p.TwoTone(H::BlueShade, H::PurpleShade, {1, 0, 13, 0, 13, 13, 1, 13});
      p.R(1, 12, 12, 3, H::Silver);
      L(p, 9, 3, 9, 10, H::BlueLight);
      break;
    case Style::Sallowen: p.R(1, 2, 12, 2, H::Gold); break;
    case Style::Quevin:
      // The four points from (14, 38) to (0, 38) repeat the upper end of the base outline, so the
      // sleeve ends exactly at the rim of the arm. A change to one outline belongs in both.
      p.TwoTone(H::Purple, H::PurpleShade, {0, 29, 14, 29, 14, 38, 11, 42, 3, 42, 0, 38});
      p.R(1, 29, 12, 2, H::PurpleLight);
      break;
    case Style::Darrak:
      L(p, 3, 6, 3, 24, H::TealLight);
      p.Oval(H::Gold, 5, 27, 4, 4);
      break;
    default: break;
  }
}

// The base starts at y 10 and leaves the rows below to the shared fist, which is painted after the
// sleeve. Paint passes near as true for piece 6 alone, and it affects only Sallowen's chain.
void Forearm(C& p, Style s, bool near) {
  const Pair k = PairOf(PFore, s);
  p.TwoTone(k.fill, k.shadow, {1, 10, 11, 10, 12, 13, 12, 36, 10, 38, 2, 38, 0, 36, 0, 13});
  L(p, 3, 18, 4, 31, k.shadow);
  switch (s) {
    case Style::Zerrin: L(p, 9, 17, 9, 29, H::BlueLight); break;
    case Style::Sallowen: p.R(1, 12, 10, 3, H::Gold); break;
    case Style::Mostrel:
      p.R(1, 11, 10, 4, H::White);
      p.R(9, 19, 1, 2, H::Silver);
      break;
    case Style::Quevin:
      p.TwoTone(H::Purple, H::PurpleShade, {0, 11, 12, 11, 12, 20, 0, 20});
      p.R(1, 15, 10, 2, H::PurpleLight);
      break;
    case Style::Darrak:
      p.R(1, 11, 10, 4, H::TealShade);
      p.Oval(H::Gold, 4, 22, 3, 3);
      break;
    default: break;
  }
  VeduvezSkinParts::Fist(p, H::Skin, H::SkinShade, H::SkinLight, H::SkinLight);
  // The chain lies above the fingers and the slot, so it may follow them.
  if (s == Style::Sallowen && near) {
    // Links are 5 rows high and 4 rows apart, so neighbours share a row: 10 to 14, then 14 to 18,
    // up to 26 to 30.
    for (int b : {10, 14, 18, 22, 26}) p.Oval(H::Silver, 7, static_cast<float>(b), 4, 5);
    L(p, 8, 10, 5, 9, H::SilverShade);
    p.R(4, 8, 3, 1, H::Silver);
  }
}

void Thigh(C& p, Style s) {
  const Pair k = PairOf(PThigh, s);
  p.TwoTone(k.fill, k.shadow, {1, 0, 17, 0, 18, 4, 18, 48, 0, 48, 0, 4});
  L(p, 4, 5, 5, 29, k.shadow);
  switch (s) {
    case Style::Tavvo: case Style::Zerrin: {
      // The braces give t a scope of its own; without them the later case labels would jump past
      // its initialisation, which C++ rejects. The covered part starts at y 23, so the skin
      // highlight at rows 6 to 17 stays visible below it.
      const bool t = s == Style::Tavvo;
      p.TwoTone(t ? H::Green : H::Purple, t ? H::GreenShade : H::PurpleShade, {0, 23, 18, 23, 18, 48, 0, 48, 0, 36, 0, 30});
      p.R(1, 24, 16, 3, t ? H::Orange : H::PurpleLight);
      L(p, 5, 29, 6, 43, t ? H::GreenShade : H::PurpleShade);
      L(p, 12, 6, 13, 17, H::SkinLight);
      break;
    }
    case Style::Sallowen:
      p.TwoTone(H::Blue, H::BlueShade, {0, 22, 18, 22, 18, 48, 0, 48});
      p.R(1, 23, 16, 2, H::Gold);
      p.R(2, 24, 2, 23, H::Gold);
      break;
    case Style::Mostrel: L(p, 10, 4, 10, 42, H::BlackLight); break;
    case Style::Quevin:
      p.Poly(0xFFFFFF, {10, 7, 15, 7, 15, 38, 11, 36});
      L(p, 3, 39, 7, 35, H::SilverShade);
      break;
    default:
      L(p, 12, 5, 13, 36, H::TealLight);
      L(p, 3, 37, 7, 33, H::TealShade);
  }
}

void Shin(C& p, Style s) {
  const Pair k = PairOf(PShin, s);
  p.TwoTone(k.fill, k.shadow, {1, 0, 15, 0, 16, 4, 16, 46, 0, 46, 0, 4});
  L(p, 4, 9, 5, 34, k.shadow);
  switch (s) {
    case Style::Tavvo:
      p.R(1, 37, 14, 6, H::GreenShade);
      // Rows 40 and 41 lie inside the dark band of rows 37 to 42, leaving one dark row above the
      // stripe and three below.
      p.R(1, 40, 14, 2, H::Orange);
      L(p, 11, 5, 12, 32, H::GreenLight);
      p.R(1, 1, 14, 3, H::Orange);
      break;
    case Style::Zerrin:
      p.TwoTone(H::White, H::Silver, {1, 0, 15, 0, 15, 15, 1, 15});
      p.R(2, 12, 12, 2, H::BlueShade);
      L(p, 11, 20, 12, 37, H::SkinLight);
      break;
    case Style::Sallowen:
      p.R(1, 0, 14, 5, H::GoldShade);
      L(p, 11, 9, 12, 38, H::White);
      break;
    case Style::Mostrel: L(p, 10, 6, 10, 39, H::BlackLight); break;
    case Style::Quevin:
      p.TwoTone(H::Purple, H::PurpleShade, {1, 0, 15, 0, 15, 12, 1, 12});
      p.R(2, 9, 12, 2, H::PurpleLight);
      break;
    default: L(p, 11, 6, 12, 38, H::TealLight);
  }
}

void Foot(C& p, Style s) {
  const Pair k = PairOf(PFoot, s);
  p.TwoTone(k.fill, k.shadow, {0, 2, 33, 2, 34, 6, 30, 9, 18, 11, 15, 14, 3, 14, 0, 10});
  // The sole fills rows 0 to 2 and the upper starts at y 2. They share a row, so no gap opens
  // between them.
  p.R(1, 0, 32, 3, s == Style::Zerrin ? H::White : H::BlackShade);
  L(p, 20, 8, 28, 8, s == Style::Tavvo ? H::GreenLight : H::SilverShade);
  switch (s) {
    case Style::Tavvo: L(p, 5, 11, 14, 11, H::Orange, 2); break;
    case Style::Zerrin:
      p.TwoTone(H::White, H::Silver, {16, 4, 32, 4, 32, 7, 26, 10, 16, 9});
      L(p, 8, 10, 14, 10, H::White);
      L(p, 10, 7, 16, 7, H::White);
      break;
    case Style::Sallowen: L(p, 4, 11, 13, 11, H::Gold); break;
    case Style::Quevin: p.R(7, 9, 7, 2, H::Red); break;
    default: break;
  }
}

}  // namespace

const VeduvezSkinFamily& H::Family() {
  // Filled once, on the first call, and then given to every canvas made in Paint. The object lives
  // until the program ends, so the returned reference stays valid.
  static const VeduvezSkinFamily family = [] {
    VeduvezSkinFamily f;
    f.Ink = Ink;
    f.LineMin = 0.35f;
    f.RecedeR = 0.81f, f.RecedeG = 0.86f, f.RecedeB = 0.93f;
    return f;
  }();
  return family;
}

std::vector<Pixel> H::Paint(const VeduvezIntRect& bounds, int index, Style style) {
  C p(Family(), bounds.width, bounds.height);
  // The style number is the index, so the entries have to follow the order of Style.
  static void (*const heads[])(C&) = {TavvoHead, ZerrinHead, SallowenHead, MostrelHead, QuevinHead, DarrakHead};
  const int s = static_cast<int>(style);
  switch (VeduvezSkinLayout::PartOf(index)) {
    // The range check guards the table of function pointers; a number outside 0 to 5 leaves the
    // head blank.
    case Part::Head: if (s >= 0 && s < 6) heads[s](p); break;
    case Part::Chest: Chest(p, style); break;
    case Part::Hips: Hips(p, style); break;
    case Part::UpperArm: UpperArm(p, style); break;
    case Part::Forearm: Forearm(p, style, index == 6); break;
    case Part::Thigh: Thigh(p, style); break;
    case Part::Shin: Shin(p, style); break;
    case Part::Foot: Foot(p, style);
  }
  // Runs on the finished piece, so the base and its details are toned alike.
  if (VeduvezSkinLayout::IsFar(index)) p.Recede();
  // Pixels is a member of a local object, so a plain return would copy the buffer; the move hands
  // it over.
  return std::move(p.Pixels);
}

VeduvezSkinLayoutSpec H::Spec(Style style) {
  VeduvezSkinLayoutSpec spec;
  // One value per style, in enum order. More pixels per unit make a smaller figure from the same
  // sheet height: 528 at 110 is 4.8 units, at 102 about 5.18 and at 96 it is 5.5.
  static const int ppu[] = {110, 110, 102, 96, 96, 96};
  spec.Head = {4, 188, 80, 76};
  spec.Height = 528;
  spec.PixelsPerUnit = ppu[static_cast<int>(style)];
  return spec;
}

// Keeps one roster for all six styles, created on the first call and never resized, so references
// into it stay valid. Spec and Paint must not call back into LayoutOf, since re-entering the
// initialisation of a local static is undefined.
const VeduvezSkinLayout::LayoutPtr& H::LayoutOf(Style style) {
  static const std::vector<VeduvezSkinLayout::LayoutPtr> layouts = VeduvezSkinLayout::BuildRoster(
      6, [](int s) { return Spec(static_cast<Style>(s)); },
      [](const VeduvezIntRect& r, VeduvezSkinOffset, int i, int s) { return Paint(r, i, static_cast<Style>(s)); });
  return layouts[static_cast<size_t>(style)];
}

const VeduvezSkinLayout::LayoutPtr& H::For(const std::string& id) {
  // Stores addresses of roster entries, not copies. Filling the table calls LayoutOf, so the first
  // lookup sets up the whole roster, even when the id turns out to be unknown.
  static const std::vector<std::pair<const char*, const VeduvezSkinLayout::LayoutPtr*>> table = {
      {"hunter_tavvo", &LayoutOf(Style::Tavvo)},     {"hunter_zerrin", &LayoutOf(Style::Zerrin)},
      {"hunter_sallowen", &LayoutOf(Style::Sallowen)}, {"hunter_mostrel", &LayoutOf(Style::Mostrel)},
      {"hunter_quevin", &LayoutOf(Style::Quevin)},   {"hunter_darrak", &LayoutOf(Style::Darrak)}};
  return VeduvezSkinLayout::Lookup(table, id, "Unknown hunter character.");
}
