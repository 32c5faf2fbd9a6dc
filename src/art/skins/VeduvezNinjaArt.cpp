/*
 * Draws six fighters in code, one body part at a time, and serves one shared layout per fighter.
 * An id goes through For to a named accessor and on to Of, whose first call builds the whole
 * roster with Spec supplying size overrides and Paint supplying pixels. Paint picks a head or
 * chest painter by style number, while the limb painters are shared and branch on style after
 * taking base colours from Limbs. In part coordinates y grows upward: the neck starts at y 0 and
 * the sole of the foot lies there too. Painters work back to front, so the order of drawing calls
 * decides what covers what.
 */
#include "art/skins/VeduvezNinjaArt.h"

#include "art/skins/VeduvezSkinParts.h"

using N = VeduvezNinjaArt;
using Style = N::Style;
using Part = VeduvezSkinLayout::Part;
using C = VeduvezSkinCanvas;

namespace {

// File-local names for the class palette, so the drawing calls below stay short. A value changed
// in the class reaches each part that names it, across several fighters.
constexpr uint32_t Ink = N::Ink, Paper = N::Paper, Skin = N::Skin, SkinShade = N::SkinShade, SkinLight = N::SkinLight,
                   Orange = N::Orange, OrangeShade = N::OrangeShade, OrangeLight = N::OrangeLight, Blue = N::Blue,
                   BlueShade = N::BlueShade, BlueLight = N::BlueLight, Black = N::Black, BlackShade = N::BlackShade,
                   BlackLight = N::BlackLight, Red = N::Red, RedShade = N::RedShade, RedLight = N::RedLight,
                   Pink = N::Pink, PinkShade = N::PinkShade, PinkLight = N::PinkLight, Green = N::Green,
                   GreenShade = N::GreenShade, GreenLight = N::GreenLight, Silver = N::Silver,
                   SilverShade = N::SilverShade, SilverLight = N::SilverLight, Sand = N::Sand,
                   SandShade = N::SandShade, SandLight = N::SandLight;

// Shared base for the heads: neck at y 0 to 17, then a face turned towards high x, with the ear at
// low x. The head painters place their features against these coordinates, with eyes near y 29 and
// a level headband near y 40 to 49, so moving the face means moving those too.
void Face(C& p) {
  p.Shape(Skin, {31, 0, 44, 0, 44, 17, 32, 17});
  p.Poly(SkinShade, {32, 0, 37, 0, 39, 15, 32, 15});
  p.Shape(Skin, {21, 39, 24, 48, 38, 53, 51, 47, 56, 36, 59, 29, 55, 27, 54, 18, 46, 10, 36, 9, 26, 15, 22, 25});
  p.Poly(SkinShade, {22, 38, 28, 43, 27, 29, 30, 19, 38, 12, 47, 13, 45, 10, 36, 10, 27, 16, 23, 25});
  p.Poly(SkinLight, {44, 42, 51, 38, 53, 31, 48, 29, 47, 22, 43, 25});
  p.Oval(Skin, 18, 24, 10, 14);
  p.Line(22, 28, 22, 33, 1, SkinShade);
  p.Line(35, 6, 42, 6, 1, SkinShade);
}

// Draws one eye from its lower left corner, back to front: white, iris, pupil, glint, lid line.
// The height a drives the upper edge, so a wide eye at y 29 has its white reaching y 36, and a
// narrow one reaches y 34.
void Eye(C& p, int x, int y, uint32_t iris, bool narrow) {
  const int a = narrow ? 4 : 6;
  p.Shape(Paper, {x, y + 1, x + 5, y, x + 9, y + 2, x + 8, y + a, x + 1, y + a + 1});
  p.Oval(iris, static_cast<float>(x + 4), static_cast<float>(y + 1), 4, static_cast<float>(a));
  p.R(x + 5, y + 2, 1, narrow ? 3 : 5, Ink);
  // The glint lands inside the pupil for both heights: at y + 5 in a pupil covering y + 2 to y +
  // 7, or at y + 3 in one covering y + 2 to y + 5. It has to follow the pupil or it would be
  // painted over.
  p.R(x + 5, y + a - 1, 1, 1, Paper);
  p.Line(static_cast<float>(x), static_cast<float>(y + a), static_cast<float>(x + 9), static_cast<float>(y + a - 1),
         1.2f, Ink);
}

// Draws the plate emblem as eight ink strokes given as x0, y0, x1, y1 offsets from the origin.
// They span 10 by 6 units, so an origin of 35, 41 fills x 35 to 45 and y 42 to 48, inside the
// plate Headband draws.
void Leaf(C& p, int x, int y) {
  const int s[8][4] = {{2, 1, 7, 1}, {7, 1, 8, 4}, {8, 4, 5, 6}, {5, 6, 2, 4},
                       {2, 4, 4, 2}, {4, 2, 6, 3}, {2, 4, 0, 1}, {7, 5, 10, 7}};
  for (const auto& l : s)
    p.Line(static_cast<float>(x + l[0]), static_cast<float>(y + l[1]), static_cast<float>(x + l[2]),
           static_cast<float>(y + l[3]), 1, Ink);
}

// Level headband with cloth first, then plate, shine, rivets and emblem. It hides whatever was
// painted at y 39 to 49, so each caller decides by call order whether hair lies under or over it.
void Headband(C& p, bool crossed) {
  p.Shape(BlueShade, {18, 39, 56, 40, 56, 49, 20, 49, 17, 45});
  p.Shape(Silver, {25, 40, 53, 40, 54, 48, 26, 48});
  p.Poly(SilverLight, {27, 46, 48, 47, 44, 44, 28, 43});
  p.R(28, 42, 1, 2, Ink);
  p.R(50, 42, 1, 2, Ink);
  Leaf(p, 35, 41);
  // The long scratch comes last so that it cuts across the emblem. Ruvane is the one style that
  // asks for it.
  if (crossed) p.Line(27, 42, 52, 46, 1.2f, Ink);
}

// Draws a red cloud inset in a pale one, with x, y as the lower left corner of an area 18 wide and
// 14 high. The origin must leave that much room: at 23, 12 on the chest it ends at x 41 and y 26,
// just inside the 42-wide torso.
void Cloud(C& p, int x, int y) {
  p.Shape(Paper, {x, y + 4, x + 2, y + 8, x + 5, y + 8, x + 5, y + 12, x + 10, y + 14, x + 14, y + 11, x + 14, y + 8,
                  x + 18, y + 7, x + 17, y + 3, x + 10, y, x + 3, y + 1});
  p.Poly(Red, {x + 2, y + 4, x + 3, y + 6, x + 7, y + 6, x + 7, y + 10, x + 10, y + 12, x + 12, y + 10, x + 12, y + 6,
               x + 16, y + 6, x + 15, y + 4, x + 10, y + 2, x + 4, y + 3});
  p.Line(static_cast<float>(x + 7), static_cast<float>(y + 7), static_cast<float>(x + 11), static_cast<float>(y + 7),
         1, RedShade);
  p.Line(static_cast<float>(x + 11), static_cast<float>(y + 7), static_cast<float>(x + 11), static_cast<float>(y + 9),
         1, RedShade);
}

// ---- heads ----

void PellanHead(C& p) {
  // The face goes first because this hair has no back layer: its lower points reach y 31 and fall
  // over the forehead. The headband then covers the hair roots, and the eyes come after both.
  Face(p);
  p.Shape(0xFFD442, {14, 33, 12, 44, 18, 50, 14, 58, 24, 57, 24, 66, 32, 60, 36, 68, 42, 60, 50, 67, 51, 58, 60, 62,
                     57, 53, 65, 50, 57, 45, 58, 38, 52, 43, 44, 44, 34, 45, 26, 42, 22, 36, 18, 31});
  p.Poly(0xE69A2F, {18, 34, 20, 46, 26, 55, 34, 59, 36, 50, 43, 46, 30, 44, 24, 40});
  p.Poly(0xFFEE8C, {34, 54, 38, 64, 43, 58, 49, 62, 47, 55, 40, 54});
  Headband(p, false);
  // The knot of the band sticks out at low x, behind the head, and overlaps the band's end at x 18
  // to 21.
  p.Shape(BlueShade, {20, 43, 13, 42, 7, 36, 10, 27, 14, 33, 21, 38});
  p.Line(12, 33, 17, 40, 1, BlueLight);
  Eye(p, 31, 29, 0x42A6ED, false);
  Eye(p, 46, 30, 0x42A6ED, false);
  p.Line(31, 37, 39, 38, 1.4f, 0xA77928);
  p.Line(47, 39, 54, 37, 1.4f, 0xA77928);
  // Cheek marks as x0, y0, x1, y1 in head coordinates, three strokes on each side of the face.
  // They are absolute, so they don't follow if Face or the eyes are moved.
  const int w[6][4] = {{27, 25, 33, 23}, {27, 21, 33, 20}, {29, 18, 34, 18},
                       {49, 24, 55, 26}, {49, 21, 55, 22}, {49, 18, 54, 19}};
  for (const auto& l : w)
    p.Line(static_cast<float>(l[0]), static_cast<float>(l[1]), static_cast<float>(l[2]), static_cast<float>(l[3]), 1,
           Ink);
  p.Shape(Paper, {36, 20, 48, 20, 46, 16, 39, 15});
  p.R(39, 13, 6, 1, SkinLight);
}

// Hair is split in two layers around the face: the back mass before Face, the front locks after
// the headband. Swapping either pair would put hair over the skin or the band over the fringe.
void OzzerinHead(C& p) {
  p.Shape(Black, {20, 23, 14, 30, 9, 42, 12, 54, 22, 62, 36, 64, 50, 61, 58, 54, 60, 46, 56, 40, 46, 44, 30, 44, 26,
                  36, 26, 26, 22, 23});
  p.Poly(BlueShade, {14, 32, 12, 44, 16, 52, 22, 50, 20, 40, 20, 30});
  Face(p);
  Headband(p, false);
  p.Shape(Black, {19, 50, 26, 56, 40, 58, 52, 55, 58, 50, 57, 42, 53, 38, 49, 41, 45, 37, 40, 41, 34, 37, 28, 40, 25,
                  30, 22, 20, 20, 34});
  p.Poly(BlackLight, {24, 50, 30, 54, 37, 53, 32, 48, 27, 46});
  p.Poly(BlueLight, {43, 51, 50, 53, 53, 49, 47, 48});
  // Eyes follow the front locks, whose inner edge comes down beside them, so that no hair is
  // painted over an eye.
  Eye(p, 32, 28, 0x6B639C, true);
  Eye(p, 46, 29, 0x6B639C, true);
  p.Line(31, 36, 39, 36, 1.3f, Ink);
  p.Line(47, 37, 54, 36, 1.3f, Ink);
  p.Line(37, 19, 47, 19, 1, Ink);
  p.R(40, 16, 6, 1, SkinLight);
}

// Same layering as Ozzerin, but with a plain red band drawn here instead of Headband. The two
// front locks come after the band and part near x 36, so the band shows between and above them.
void TiwenHead(C& p) {
  p.Shape(Pink, {22, 9, 15, 20, 13, 34, 16, 48, 24, 58, 38, 61, 52, 58, 61, 50, 64, 38, 60, 24, 54, 14, 48, 20, 32, 44,
                 26, 12});
  p.Poly(PinkShade, {22, 12, 16, 24, 16, 40, 22, 50, 26, 38, 25, 20});
  Face(p);
  p.Shape(Red, {19, 45, 22, 54, 36, 58, 50, 55, 53, 47, 40, 50, 28, 49});
  p.Line(24, 52, 48, 53, 1.5f, RedLight);
  p.Shape(Pink, {17, 48, 22, 52, 30, 50, 36, 46, 33, 40, 27, 36, 23, 26, 19, 36});
  p.Shape(Pink, {36, 56, 48, 54, 56, 50, 57, 40, 55, 26, 52, 18, 51, 30, 48, 40, 42, 46});
  p.Poly(PinkLight, {40, 54, 48, 52, 52, 48, 46, 49});
  p.Poly(PinkShade, {51, 22, 54, 30, 53, 40, 51, 34});
  Eye(p, 32, 28, 0x50AA7C, false);
  Eye(p, 46, 29, 0x50AA7C, false);
  p.Line(32, 37, 39, 38, 1, RedShade);
  p.Line(47, 39, 53, 38, 1, RedShade);
  p.Line(31, 34, 29, 35, 1, Ink);
  p.Line(55, 35, 57, 36, 1, Ink);
  p.Line(39, 19, 47, 20, 1, RedShade);
  p.R(40, 18, 5, 1, RedLight);
  p.R(29, 22, 4, 1, 0xF2A0A2);
  p.R(51, 23, 4, 1, 0xF2A0A2);
}

// This band slants, its lower edge rising from y 32 at x 18 to y 40 at x 56, so it is drawn here
// rather than by the level Headband. Plate, rivets and emblem are shifted to follow the slope,
// which is why the rivets sit at y 37 and y 42.
void DunmereHead(C& p) {
  Face(p);
  p.Shape(Silver, {12, 40, 16, 50, 24, 58, 34, 63, 46, 66, 60, 68, 56, 62, 67, 60, 60, 54, 62, 46, 56, 42, 48, 44,
                   36, 42, 28, 44, 24, 38, 20, 36, 16, 38});
  p.Poly(SilverShade, {14, 41, 18, 50, 26, 56, 28, 46, 22, 40});
  p.Poly(SilverLight, {34, 60, 46, 64, 56, 62, 48, 58});
  p.Shape(BlueShade, {18, 32, 56, 40, 57, 49, 21, 48, 17, 43});
  p.Shape(Silver, {26, 34, 54, 40, 54, 47, 27, 45});
  p.Poly(SilverLight, {28, 42, 50, 46, 46, 43, 29, 39});
  Leaf(p, 35, 37);
  p.R(29, 37, 1, 2, Ink);
  p.R(51, 42, 1, 2, Ink);
  // A single eye is drawn, the one at high x, below the raised end of the band.
  Eye(p, 47, 29, 0x555D79, true);
  // The mask covers the lower face from y 9 to y 29. It replaces the mouth strokes other heads
  // have.
  p.Shape(Black, {23, 28, 34, 26, 44, 27, 56, 29, 54, 17, 46, 10, 35, 9, 26, 15});
  p.Poly(BlueShade, {24, 26, 30, 25, 30, 16, 26, 17});
  p.Line(36, 22, 48, 23, 1, BlackLight);
  p.Line(38, 15, 48, 17, 1, BlackLight);
  // The collar is last because it has to hide both the neck from Face and the lower edge of the
  // mask, which starts at y 9 while the collar reaches y 14.
  p.Shape(BlueShade, {31, 0, 45, 0, 45, 12, 34, 14});
  p.R(38, 3, 2, 7, BlueLight);
}

void SolvikHead(C& p) {
  Face(p);
  p.Shape(0xB83844, {22, 24, 16, 34, 13, 46, 18, 56, 28, 63, 40, 65, 52, 62, 60, 54, 58, 46, 54, 50, 50, 44, 46, 48,
                     42, 44, 38, 48, 34, 44, 30, 47, 26, 42, 26, 34, 25, 27, 20, 30, 21, 26});
  p.Poly(0x762D42, {16, 36, 16, 48, 22, 56, 26, 46, 22, 38});
  p.Poly(0xEF6662, {30, 58, 40, 62, 50, 60, 44, 56, 36, 56});
  // Dark patches around the eyes. They must come before the Eye calls: the first spans x 29 to 42
  // and y 25 to 35, which would swallow the eye at x 31 to 40.
  p.Poly(Ink, {29, 27, 31, 34, 37, 35, 42, 32, 40, 26, 33, 25});
  p.Poly(Ink, {44, 28, 46, 35, 52, 35, 56, 32, 55, 27, 48, 26});
  Eye(p, 31, 28, 0x7ED4BF, true);
  Eye(p, 46, 29, 0x7ED4BF, true);
  // Forehead mark above the eye at high x, as x0, y0, x1, y1 strokes. The first four close a
  // square from 49, 36 to 55, 42, and the rest cross it or extend past its edges.
  const int g[11][4] = {{49, 36, 49, 42}, {49, 42, 55, 42}, {55, 42, 55, 36}, {55, 36, 49, 36},
                        {52, 34, 52, 43}, {48, 39, 56, 39}, {50, 37, 54, 41}, {54, 37, 50, 41},
                        {48, 34, 49, 36}, {56, 34, 55, 36}, {52, 43, 53, 43}};
  for (const auto& l : g)
    p.Line(static_cast<float>(l[0]), static_cast<float>(l[1]), static_cast<float>(l[2]), static_cast<float>(l[3]), 1,
           RedShade);
  p.Line(38, 19, 47, 19, 1, Ink);
  p.R(40, 16, 5, 1, SkinLight);
}

// Back hair, face, scratched headband, then front locks, so the hair hangs over both ends of the
// band.
void RuvaneHead(C& p) {
  p.Shape(Black, {22, 4, 16, 16, 14, 34, 18, 50, 28, 58, 42, 60, 56, 56, 63, 44, 62, 26, 58, 10, 50, 6});
  p.Poly(BlueShade, {18, 20, 17, 36, 21, 48, 24, 34, 22, 18});
  Face(p);
  Headband(p, true);
  p.Shape(Black, {17, 50, 24, 56, 36, 56, 40, 48, 34, 40, 30, 30, 28, 18, 24, 8, 20, 20, 17, 36});
  p.Shape(Black, {40, 56, 52, 55, 60, 48, 60, 32, 57, 16, 54, 9, 53, 24, 50, 38, 44, 46});
  p.Poly(BlackLight, {22, 50, 30, 54, 34, 50, 26, 46});
  p.Line(52, 34, 54, 22, 1.2f, BlueLight);
  Eye(p, 32, 28, 0xDC3656, true);
  Eye(p, 46, 29, 0xDC3656, true);
  // Creases running down from the inner side of each eye. They start at y 26 and 27, just under
  // eyes placed at y 28 and 29.
  p.Line(35, 26, 31, 19, 1, SkinShade);
  p.Line(48, 27, 51, 21, 1, SkinShade);
  p.Line(31, 36, 39, 36, 1.3f, Ink);
  p.Line(47, 37, 53, 36, 1.3f, Ink);
  p.Line(39, 18, 47, 18, 1, Ink);
  p.R(41, 15, 4, 1, SkinLight);
}

// ---- chests ----

constexpr std::initializer_list<int> kTorso = {0, 0, 42, 0, 42, 42, 36, 50, 29, 54, 13, 54, 6, 50, 0, 42};

// Fills kTorso, the outline shared by the chests: 42 wide, 54 high, narrowing to x 13 to 29 at the
// neck. Shade goes on the low x side and light on the high x side, a split the limbs repeat, so
// new details should keep it or the light will seem to change between parts.
void PellanChest(C& p) {
  p.Shape(Orange, kTorso);
  p.Poly(OrangeShade, {2, 2, 8, 2, 8, 42, 2, 40});
  p.Poly(OrangeLight, {34, 4, 39, 4, 39, 30, 34, 32});
  p.Shape(Black, {0, 33, 42, 33, 42, 42, 36, 50, 29, 53, 13, 53, 6, 50, 0, 42});
  p.Poly(BlackLight, {30, 36, 40, 36, 38, 44, 32, 46});
  // The collar is painted over the dark shoulder yoke, and the zip line after both so that it runs
  // unbroken up to y 51.
  p.Shape(Black, {12, 45, 29, 45, 29, 54, 12, 54});
  p.Line(14, 51, 27, 51, 1, BlackLight);
  p.Line(21, 4, 21, 51, 1.5f, Silver);
  p.R(20, 38, 3, 5, SilverLight);
  p.Line(10, 20, 15, 24, 1, OrangeShade);
  p.Line(27, 14, 32, 10, 1, OrangeShade);
  p.Line(2, 3, 40, 3, 1, Ink);
  p.R(34, 23, 2, 5, OrangeLight);
}

void OzzerinChest(C& p) {
  p.Shape(Blue, kTorso);
  p.Poly(BlueShade, {2, 2, 9, 2, 9, 42, 2, 40});
  p.Poly(BlueLight, {33, 4, 39, 4, 39, 32, 33, 34});
  // The raised collar is a dark shape with two lighter flaps on it, leaving a dark gap at the
  // throat. The ink strokes below retrace its lower edge through 21, 36.
  p.Shape(BlueShade, {8, 46, 14, 54, 28, 54, 33, 46, 28, 39, 21, 36, 15, 39});
  p.Poly(Blue, {11, 46, 15, 52, 19, 44, 15, 41});
  p.Poly(BlueLight, {30, 46, 26, 52, 23, 44, 27, 41});
  p.Line(15, 39, 21, 36, 1, Ink);
  p.Line(21, 36, 28, 40, 1, Ink);
  p.Line(10, 20, 16, 26, 1, BlueShade);
  p.R(32, 24, 2, 8, BlueLight);
  p.R(4, 0, 34, 3, BlueShade);
}

void TiwenChest(C& p) {
  // The base is skin rather than cloth. The vest covers x 3 to 39 and stops at y 46, so what it
  // leaves free shows as bare shoulders and neck.
  p.Shape(Skin, kTorso);
  p.Shape(Red, {3, 0, 39, 0, 39, 40, 30, 46, 26, 42, 16, 42, 12, 46, 3, 40});
  p.Poly(RedShade, {5, 2, 10, 2, 10, 38, 5, 38});
  p.Poly(RedLight, {32, 4, 37, 4, 37, 34, 32, 36});
  p.Shape(Skin, {16, 42, 26, 42, 26, 54, 16, 54});
  p.Line(21, 2, 21, 42, 1.4f, Silver);
  p.Oval(SilverLight, 19, 37, 4, 5);
  p.Line(12, 45, 16, 42, 1, Paper);
  p.Line(26, 42, 30, 45, 1, Paper);
  p.Line(8, 18, 13, 22, 1, RedShade);
  p.R(11, 3, 7, 1, RedLight);
}

void DunmereChest(C& p) {
  p.Shape(BlueShade, kTorso);
  p.Shape(Green, {2, 2, 40, 2, 40, 42, 34, 50, 26, 46, 16, 46, 8, 50, 2, 42});
  p.Poly(GreenShade, {4, 4, 9, 4, 9, 42, 4, 40});
  p.Poly(GreenLight, {33, 4, 38, 4, 38, 36, 33, 38});
  p.Shape(GreenShade, {10, 46, 16, 40, 26, 40, 32, 46, 29, 54, 13, 54});
  p.Line(21, 4, 21, 42, 1.3f, Ink);
  p.R(22, 5, 1, 34, GreenLight);
  // Three rows of pouches, 9 apart and 7 high, which leaves a gap of 2. The top row ends at 30 + 7
  // = 37, under the collar that starts at y 40. Left and right pouches mirror each other about the
  // zip at x 21: 5 to 17 against 25 to 37.
  for (int o : {12, 21, 30}) {
    p.Shape(Green, {5, o, 16, o, 17, o + 7, 5, o + 7});
    p.Shape(Green, {26, o, 37, o, 37, o + 7, 25, o + 7});
    p.Line(7, static_cast<float>(o + 5), 14, static_cast<float>(o + 5), 1, GreenLight);
    p.Line(27, static_cast<float>(o + 5), 35, static_cast<float>(o + 5), 1, GreenLight);
    p.R(10, o + 2, 2, 1, Ink);
    p.R(30, o + 2, 2, 1, Ink);
  }
  p.R(5, 4, 32, 3, GreenShade);
  p.Line(13, 47, 29, 47, 1, GreenLight);
}

// Carries a gourd on the back, so it draws as far out as x -18 and from y -5 to y 60, well beyond
// the torso. That is why Spec gives this style a larger rectangle for part 1, and a bigger gourd
// needs that rectangle checked.
void SolvikChest(C& p) {
  p.Oval(Sand, -18, -5, 32, 43);
  p.Oval(Sand, -12, 31, 24, 25);
  p.Shape(SandShade, {-6, 53, 5, 53, 6, 60, -5, 60});
  p.Poly(SandShade, {-16, 4, -10, -2, -10, 30, -14, 26});
  p.Poly(SandLight, {4, 8, 10, 14, 8, 28, 4, 22});
  p.Line(-11, 29, 8, 29, 3, RedShade);
  p.Line(-10, 33, 8, 33, 2, RedShade);
  p.Line(-5, 39, -7, 44, 1.5f, Ink);
  p.Line(-7, 44, -3, 48, 1.5f, Ink);
  p.Line(-8, 15, -3, 10, 1.5f, Ink);
  p.Line(-3, 10, 2, 15, 1.5f, Ink);
  p.Line(2, 15, -3, 20, 1.5f, Ink);
  // The torso is painted after the gourd and hides everything of it between x 0 and the robe's far
  // edge, so the gourd appears to hang behind the body.
  p.Shape(RedShade, kTorso);
  p.Poly(Red, {28, 2, 40, 2, 40, 42, 34, 48, 28, 46});
  p.Shape(Sand, {2, 4, 21, 4, 21, 49, 8, 49, 2, 42});
  p.Poly(SandLight, {14, 6, 19, 6, 19, 44, 14, 44});
  p.Line(6, 10, 6, 40, 1, SandShade);
  p.Line(11, 8, 11, 44, 1, SandShade);
  // The strap crosses both halves of the robe from 3, 46 to 37, 8, so it follows them, and the
  // buckle in turn sits on the strap.
  p.Shape(Paper, {3, 46, 8, 50, 37, 8, 34, 3});
  p.Poly(SilverShade, {5, 46, 8, 48, 35, 8, 34, 6});
  p.Shape(Silver, {18, 17, 30, 17, 30, 27, 18, 27});
  p.R(22, 22, 3, 3, Ink);
  p.Line(14, 52, 28, 52, 1, RedLight);
}

void RuvaneChest(C& p) {
  p.Shape(Black, kTorso);
  p.Poly(BlackShade, {2, 2, 9, 2, 9, 42, 2, 40});
  p.Poly(BlackLight, {33, 4, 39, 4, 39, 34, 33, 36});
  p.Shape(Red, {7, 40, 14, 33, 28, 33, 35, 40, 31, 54, 11, 54});
  p.Poly(RedLight, {26, 36, 32, 41, 29, 51, 25, 44});
  // The black front panel covers the low x side of the red lining up to y 46. Red remains visible
  // beside it and above it, as an open collar.
  p.Shape(Black, {5, 0, 21, 0, 21, 40, 14, 46, 5, 42});
  p.Line(22, 1, 22, 32, 1, Red);
  p.Line(12, 52, 30, 52, 1, RedLight);
  Cloud(p, 23, 12);
  Cloud(p, 3, 29);
  p.Line(8, 6, 10, 26, 1, BlackLight);
  p.Line(30, 4, 33, 10, 1, Ink);
}

// ---- limbs ----

struct LimbColours {
  // Base colours per fighter, filled by position in Limbs. All eight fields have the same type, so
  // reordering them, or swapping two values in a row, still compiles and just paints the wrong
  // part.
  uint32_t hips, hipsShade, arm, armShade, sleeve, thigh, shin, foot;
};

// Looks up the base colours for a style. The switch has no default label, which lets compilers
// warn when a new enumerator has no row.
LimbColours Limbs(Style s) {
  switch (s) {
    case Style::Pellan: return {Orange, OrangeShade, Orange, OrangeShade, Orange, Orange, Orange, BlueShade};
    case Style::Ozzerin: return {Paper, SilverShade, Blue, BlueShade, Paper, Paper, Skin, BlueShade};
    case Style::Tiwen: return {Red, RedShade, Skin, SkinShade, Skin, Black, Black, Black};
    case Style::Dunmere: return {Black, BlackShade, Black, BlackShade, Black, Black, Black, BlueShade};
    case Style::Solvik: return {RedShade, BlackShade, RedShade, BlackShade, RedShade, Sand, Sand, Black};
    case Style::Ruvane: return {Black, BlackShade, Black, BlackShade, Black, Black, Skin, Black};
  }
  // Reached by a value outside the enum. It repeats the Dunmere row, so limbs still get valid
  // colours.
  return {Black, BlackShade, Black, BlackShade, Black, Black, Black, BlueShade};
}

// Paints the common block, shade and centre crease, then the style's belt and cloth on top. The
// waist is at the top, near y 40, which is where the belts sit.
void Hips(C& p, Style s) {
  const LimbColours k = Limbs(s);
  p.Shape(k.hips, {0, 2, 2, 0, 36, 0, 38, 2, 38, 40, 0, 40});
  p.Poly(k.hipsShade, {1, 2, 6, 2, 6, 38, 1, 38});
  p.Line(19, 4, 19, 27, 1, Ink);
  switch (s) {
    case Style::Pellan:
      p.R(2, 32, 34, 6, Black);
      p.Line(3, 36, 35, 36, 1, BlackLight);
      p.Shape(Silver, {17, 31, 25, 31, 25, 38, 17, 38});
      p.R(19, 33, 4, 3, BlackShade);
      p.Line(8, 12, 12, 20, 1, OrangeShade);
      p.Poly(OrangeLight, {28, 8, 33, 10, 33, 22, 28, 20});
      return;
    case Style::Ozzerin:
      p.Shape(Blue, {1, 26, 37, 26, 37, 39, 1, 39});
      p.R(3, 27, 31, 2, BlueShade);
      p.Line(8, 6, 12, 18, 1, SilverShade);
      p.R(28, 4, 2, 10, SilverLight);
      return;
    case Style::Tiwen:
      p.Poly(Black, {13, 0, 26, 0, 22, 24, 18, 24});
      p.Line(13, 0, 18, 24, 1, Paper);
      p.Line(26, 0, 22, 24, 1, Paper);
      p.Oval(Paper, 2, 14, 10, 14);
      p.Oval(Red, 4, 16, 6, 10);
      p.Poly(RedLight, {28, 6, 32, 9, 31, 27, 27, 24});
      return;
    case Style::Dunmere:
      p.Shape(Green, {1, 28, 37, 28, 37, 40, 1, 40});
      p.R(3, 29, 31, 3, GreenShade);
      p.Shape(SandShade, {25, 8, 37, 8, 37, 24, 25, 24});
      p.R(27, 21, 8, 2, Sand);
      return;
    case Style::Solvik:
      p.Shape(Sand, {0, 27, 38, 28, 37, 39, 2, 39});
      p.Line(2, 31, 36, 32, 2, SandShade);
      p.Line(3, 36, 35, 37, 1, SandLight);
      p.Poly(Red, {24, 5, 34, 9, 32, 24, 26, 24});
      return;
    // Ruvane's coat, which is wider than the common block: x -3 to 42 and y -4 to 40. It covers
    // the block and crease completely and relies on the override for part 2 in Spec for its extra
    // room.
    default:
      p.Shape(Black, {-3, -4, 42, -4, 41, 36, 35, 40, 2, 40, -3, 35});
      p.Poly(BlackShade, {-2, -3, 4, -3, 4, 36, -2, 34});
      p.Poly(BlackLight, {32, -3, 38, -3, 38, 30, 32, 32});
      p.Line(21, -3, 21, 39, 1.5f, Red);
      Cloud(p, 3, 10);
      p.Line(28, 6, 30, 26, 1, Ink);
  }
}

// Sleeve from the elbow at y 0 to the shoulder at y 42. The near flag adds emblems that belong on
// one arm, and Paint sets it for part 5.
void UpperArm(C& p, Style s, bool near) {
  const LimbColours k = Limbs(s);
  p.Shape(k.arm, {1, 0, 13, 0, 14, 2, 14, 40, 12, 42, 2, 42, 0, 40, 0, 2});
  p.Poly(k.armShade, {1, 2, 4, 2, 4, 40, 1, 40});
  switch (s) {
    case Style::Pellan:
      p.Shape(Black, {0, 27, 14, 27, 14, 40, 12, 42, 2, 42, 0, 40});
      p.Line(3, 38, 11, 38, 1, BlackLight);
      p.R(10, 10, 2, 11, OrangeLight);
      // Red badge with a spiral built from four joined strokes and a small centre, on the near arm
      // alone.
      if (near) {
        p.Oval(Red, 3, 29, 8, 9);
        p.Line(6, 31, 9, 32, 1, Paper);
        p.Line(9, 32, 9, 35, 1, Paper);
        p.Line(9, 35, 6, 36, 1, Paper);
        p.Line(6, 36, 5, 33, 1, Paper);
        p.R(6, 33, 2, 1, Paper);
      }
      return;
    case Style::Ozzerin:
      // Bare skin replaces the lower 17 units of the arm, and the hem is drawn across the
      // boundary, so the sleeve ends above the elbow.
      p.Shape(Skin, {1, 0, 13, 0, 13, 17, 1, 17});
      p.R(0, 17, 14, 3, BlueShade);
      p.Line(3, 28, 6, 25, 1, BlueShade);
      p.R(10, 29, 2, 9, BlueLight);
      return;
    case Style::Tiwen:
      p.Line(10, 10, 11, 31, 1, SkinLight);
      p.R(3, 31, 2, 5, SkinShade);
      return;
    case Style::Dunmere:
      p.Shape(Green, {0, 30, 14, 30, 14, 40, 12, 42, 2, 42, 0, 40});
      p.Line(3, 39, 11, 39, 1, GreenLight);
      if (near) {
        p.Oval(Red, 3, 19, 8, 8);
        p.Oval(RedShade, 5, 21, 4, 4);
      }
      return;
    case Style::Ruvane:
      p.Poly(BlackLight, {9, 6, 12, 6, 12, 31, 9, 31});
      p.Line(2, 5, 11, 5, 2, RedShade);
      p.Line(5, 34, 10, 38, 1, BlackLight);
      return;
    default:
      p.Line(3, 8, 10, 6, 1, Red);
      p.R(10, 21, 2, 12, Red);
  }
}

// Paints the sleeve from y 9 up, then the style's trim, and finally the hand, which hangs at the
// low y end. The hand comes after the sleeve so that it isn't cut off by the cuff.
void Forearm(C& p, Style s, bool near) {
  const LimbColours k = Limbs(s);
  p.Shape(k.sleeve, {1, 9, 11, 9, 12, 12, 12, 36, 10, 38, 2, 38, 0, 36, 0, 12});
  switch (s) {
    case Style::Pellan:
      p.R(1, 12, 10, 5, Black);
      p.Poly(OrangeShade, {1, 17, 4, 17, 4, 36, 1, 36});
      p.R(9, 20, 1, 10, OrangeLight);
      break;
    case Style::Ozzerin:
      // Bandage strokes 5 apart, each rising by 3; the last goes from y 34 to y 37 and so stays
      // under the sleeve's top at y 38. The cuff painted next covers the start of the first
      // stroke.
      for (int y : {14, 19, 24, 29, 34})
        p.Line(1, static_cast<float>(y), 10, static_cast<float>(y + 3), 1, SilverShade);
      p.R(1, 12, 10, 3, BlueShade);
      p.R(10, 21, 1, 8, SilverLight);
      break;
    case Style::Tiwen:
      p.Line(3, 18, 3, 32, 1, SkinShade);
      p.Line(9, 20, 9, 33, 1, SkinLight);
      p.R(1, 12, 10, 4, Black);
      break;
    case Style::Dunmere:
      p.Line(3, 18, 3, 32, 1, BlueShade);
      p.R(9, 21, 1, 10, BlackLight);
      p.R(1, 12, 10, 3, BlackShade);
      break;
    case Style::Ruvane:
      p.Line(9, 18, 9, 33, 1, BlackLight);
      p.R(1, 12, 10, 4, Red);
      p.R(2, 14, 8, 1, RedLight);
      break;
    default:
      p.Line(3, 18, 3, 31, 1, BlackShade);
      p.R(9, 20, 1, 10, Red);
  }
  // Tiwen and Dunmere wear gloves, so the same hand shape is drawn in dark tones for them and in
  // skin tones for the other styles.
  const bool glove = s == Style::Tiwen || s == Style::Dunmere;
  const uint32_t h0 = glove ? Black : Skin, h1 = glove ? BlackLight : SkinShade, h2 = glove ? SilverShade : SkinLight,
                 h3 = glove ? BlackLight : SkinLight;
  VeduvezSkinParts::Fist(p, h0, h1, h2, h3);
  // The metal plate lies on the back of the glove, so it has to follow the Fist call.
  if (s == Style::Dunmere) {
    p.Shape(Silver, {3, 8, 8, 8, 8, 11, 3, 11});
    p.R(5, 9, 1, 1, Ink);
  }
  // A ring for one hand: near is set for part 6, so the far hand stays plain.
  if (s == Style::Ruvane && near) {
    p.R(8, 2, 2, 2, Red);
    p.R(9, 3, 1, 1, Paper);
  }
}

void Thigh(C& p, Style s) {
  const LimbColours k = Limbs(s);
  // Ruvane skips the base because his coat panel, x -2 to 21 and y -4 to 48, covers that whole
  // area. His thigh entry in Limbs therefore has no visible effect.
  if (s != Style::Ruvane) p.Shape(k.thigh, {0, 2, 2, 0, 16, 0, 18, 2, 18, 48, 0, 48});
  switch (s) {
    case Style::Pellan:
      p.Poly(OrangeShade, {1, 2, 5, 2, 5, 46, 1, 46});
      p.Poly(OrangeLight, {13, 4, 16, 4, 16, 28, 13, 28});
      // Two straps first, then the pouch over them: it spans y 29 to 41 and so covers both straps
      // where they cross it. Dunmere's leg uses the same order.
      p.R(0, 31, 18, 3, Black);
      p.R(0, 36, 18, 3, Black);
      p.Shape(SandShade, {5, 29, 16, 29, 16, 41, 5, 41});
      p.R(7, 38, 7, 1, SandLight);
      return;
    case Style::Ozzerin:
      p.Poly(SilverShade, {1, 2, 5, 2, 5, 46, 1, 46});
      p.R(1, 2, 16, 3, SilverShade);
      p.Line(9, 8, 11, 30, 1, SilverShade);
      p.Line(14, 10, 14, 40, 1, SilverLight);
      return;
    case Style::Tiwen:
      p.Shape(Skin, {1, 0, 17, 0, 17, 22, 1, 22});
      p.R(1, 22, 16, 3, BlackShade);
      p.Shape(Red, {0, 36, 18, 36, 18, 48, 0, 48});
      p.Line(2, 37, 15, 37, 1, Paper);
      p.Line(3, 4, 3, 18, 1, SkinShade);
      p.Line(14, 4, 14, 18, 1, SkinLight);
      return;
    case Style::Dunmere:
      p.Poly(BlueShade, {1, 2, 5, 2, 5, 46, 1, 46});
      p.R(13, 11, 1, 23, BlackLight);
      p.R(0, 28, 18, 4, Paper);
      p.R(0, 35, 18, 4, Paper);
      p.Shape(SandShade, {5, 27, 16, 27, 16, 40, 5, 40});
      p.R(7, 37, 7, 1, Sand);
      return;
    case Style::Ruvane:
      // This panel overhangs the 18-wide leg on both sides and below y 0. Parts 7 and 10 have
      // overrides of 24 by 52 in Spec, which match its 23 by 52 extent.
      p.Shape(Black, {-2, -4, 20, -4, 21, 41, 18, 48, -2, 48});
      p.Poly(BlackShade, {-1, -3, 3, -3, 3, 46, -1, 46});
      p.Poly(BlackLight, {15, -3, 19, -3, 19, 36, 15, 40});
      p.Line(-1, -1, 19, -1, 2, Red);
      Cloud(p, 0, 13);
      return;
    default:
      p.Shape(RedShade, {0, 33, 18, 33, 18, 48, 0, 48});
      p.Poly(SandShade, {1, 2, 5, 2, 5, 32, 1, 32});
      p.R(13, 6, 1, 21, SandLight);
      p.Line(8, 4, 9, 28, 1, SandShade);
  }
}

// Chooses by if rather than switch since Ozzerin and Ruvane share one set of leg wraps. The ankle
// is at y 0 and the last branch takes Solvik along with any unlisted value.
void Shin(C& p, Style s) {
  const LimbColours k = Limbs(s);
  p.Shape(k.shin, {1, 0, 15, 0, 16, 2, 16, 44, 14, 46, 2, 46, 0, 44, 0, 2});
  if (s == Style::Ozzerin || s == Style::Ruvane) {
    p.Shape(Paper, {1, 7, 15, 7, 15, 35, 1, 35});
    // The strokes stay within the bandage: the last runs from y 29 to y 32, below its top at y 35.
    for (int y : {9, 14, 19, 24, 29}) p.Line(2, static_cast<float>(y), 14, static_cast<float>(y + 3), 1, SilverShade);
    // The boot top reaches y 8 and overlaps the bandage that begins at y 7, so no gap shows
    // between them.
    p.R(1, 0, 14, 8, BlueShade);
    p.R(2, 35, 12, 2, SilverShade);
  } else if (s == Style::Dunmere) {
    p.Shape(Paper, {1, 5, 15, 5, 15, 27, 1, 27});
    for (int y : {7, 12, 17, 22}) p.Line(2, static_cast<float>(y), 14, static_cast<float>(y + 3), 1, SilverShade);
    p.R(1, 0, 14, 5, BlueShade);
    p.R(11, 32, 2, 7, BlackLight);
  } else if (s == Style::Tiwen) {
    p.Shape(Skin, {1, 31, 15, 31, 15, 43, 12, 46, 3, 46, 0, 40});
    p.R(1, 28, 14, 4, BlackShade);
    p.Line(11, 6, 12, 26, 1, BlackLight);
    p.Line(4, 4, 4, 24, 1, Ink);
  } else if (s == Style::Pellan) {
    p.Poly(OrangeShade, {1, 2, 4, 2, 4, 44, 1, 44});
    p.R(11, 13, 2, 20, OrangeLight);
    p.Shape(Paper, {1, 4, 14, 4, 14, 13, 1, 13});
    p.Line(2, 8, 13, 9, 1, SilverShade);
    p.R(1, 0, 14, 4, BlueShade);
  } else {
    p.Poly(SandShade, {1, 2, 4, 2, 4, 44, 1, 44});
    p.R(11, 13, 2, 20, SandLight);
    p.Shape(Black, {1, 0, 15, 0, 14, 12, 2, 12});
    p.Line(7, 16, 8, 40, 1, SandShade);
  }
}

// One sandal shape for all styles, with the toes at high x. Style affects just the base colour and
// one highlight stroke.
void Foot(C& p, Style s) {
  const uint32_t k = Limbs(s).foot;
  p.Shape(k, {0, 0, 33, 0, 34, 5, 31, 9, 17, 11, 15, 14, 3, 14, 0, 10});
  p.Poly(BlackShade, {1, 1, 32, 1, 32, 8, 1, 8});
  p.Shape(Skin, {22, 4, 32, 4, 32, 7, 28, 9, 22, 9});
  for (int x : {25, 28, 31}) p.Line(static_cast<float>(x), 5, static_cast<float>(x), 7, 1, SkinShade);
  // This strap is painted after the toes because it reaches x 24 while the toe opening starts at x
  // 22; the overlap makes the toes come out from under it.
  p.Shape(k, {12, 4, 23, 4, 24, 9, 16, 12, 12, 10});
  p.Line(15, 9, 21, 8, 1, s == Style::Tiwen ? BlackLight : BlueLight);
  p.Line(5, 11, 11, 11, 1, BlackLight);
  p.R(2, 0, 29, 2, Ink);
}

}  // namespace

// Built on the first call and kept for the life of the program, so the reference can be held. It
// takes the defaults of VeduvezSkinFamily and changes the ink colour alone.
const VeduvezSkinFamily& N::Family() {
  static const VeduvezSkinFamily family = [] {
    VeduvezSkinFamily f;
    f.Ink = Ink;
    return f;
  }();
  return family;
}

// Names the parts whose rectangle differs from the standard layout, keyed by part index. Styles
// without such parts get an empty set of changes.
VeduvezSkinLayoutSpec N::Spec(Style style) {
  VeduvezSkinLayoutSpec spec;
  // Room for the gourd: SolvikChest spans x -18 to 42 and y -5 to 60, so 60 by 65 units go into 66
  // by 72.
  if (style == Style::Solvik) spec.Overrides[1] = VeduvezIntRect{0, 132, 66, 72};
  if (style == Style::Ruvane) {
    // Room for the long coat. The hips span 45 by 44 units and get 46 by 44; each thigh spans 23
    // by 52 and gets 24 by 52. Changes to those coordinates and to these sizes have to go
    // together.
    spec.Overrides[2] = VeduvezIntRect{18, 98, 46, 44};
    spec.Overrides[7] = VeduvezIntRect{19, 54, 24, 52};
    spec.Overrides[10] = VeduvezIntRect{39, 54, 24, 52};
  }
  return spec;
}

// Paints one part on a fresh canvas and returns its pixels. The offset goes to the canvas, so the
// painters can keep to part coordinates even where these are negative.
std::vector<Pixel> N::Paint(const VeduvezIntRect& bounds, VeduvezSkinOffset offset, int index, Style style) {
  Canvas p(Family(), bounds.width, bounds.height, offset);
  // Both tables are indexed by the numeric value of Style, so their entries must follow the enum's
  // order. A new style needs an entry in each, a higher limit in the check below, and a higher
  // count in Of.
  static void (*const heads[])(C&) = {PellanHead, OzzerinHead, TiwenHead, DunmereHead, SolvikHead, RuvaneHead};
  static void (*const chests[])(C&) = {PellanChest, OzzerinChest, TiwenChest, DunmereChest, SolvikChest, RuvaneChest};
  const int s = static_cast<int>(style);
  // Keeps an out-of-range style from reading past the tables. Its head and chest stay unpainted,
  // while its limbs use the fallback colours and default branches.
  const bool known = s >= 0 && s < 6;
  switch (VeduvezSkinLayout::PartOf(index)) {
    case Part::Head: if (known) heads[s](p); break;
    case Part::Chest: if (known) chests[s](p); break;
    case Part::Hips: Hips(p, style); break;
    case Part::UpperArm: UpperArm(p, style, index == 5); break;
    case Part::Forearm: Forearm(p, style, index == 6); break;
    case Part::Thigh: Thigh(p, style); break;
    case Part::Shin: Shin(p, style); break;
    case Part::Foot: Foot(p, style);
  }
  // Runs after the part is complete, so that far-side limbs are treated as a whole, details
  // included.
  if (VeduvezSkinLayout::IsFar(index)) p.Recede();
  // Pixels is a member of a local object, so a plain return would copy the buffer. The move hands
  // it over, and the canvas isn't used again.
  return std::move(p.Pixels);
}

namespace {
// Builds all six layouts on the first request for any of them and keeps them. The two lambdas turn
// the roster number back into a Style, so roster order equals enum order. Style must be one of the
// six, because the index isn't checked.
const VeduvezSkinLayout::LayoutPtr& Of(Style style) {
  static const std::vector<VeduvezSkinLayout::LayoutPtr> layouts = VeduvezSkinLayout::BuildRoster(
      6, [](int s) { return N::Spec(static_cast<Style>(s)); },
      [](const VeduvezIntRect& r, VeduvezSkinOffset o, int i, int s) { return N::Paint(r, o, i, static_cast<Style>(s)); });
  return layouts[static_cast<size_t>(style)];
}
}  // namespace

// Named access for callers that know the fighter in advance. Each returns a reference into the
// vector held by Of, so repeated calls yield the same shared layout.
const VeduvezSkinLayout::LayoutPtr& N::PellanLayout() { return Of(Style::Pellan); }
const VeduvezSkinLayout::LayoutPtr& N::OzzerinLayout() { return Of(Style::Ozzerin); }
const VeduvezSkinLayout::LayoutPtr& N::TiwenLayout() { return Of(Style::Tiwen); }
const VeduvezSkinLayout::LayoutPtr& N::DunmereLayout() { return Of(Style::Dunmere); }
const VeduvezSkinLayout::LayoutPtr& N::SolvikLayout() { return Of(Style::Solvik); }
const VeduvezSkinLayout::LayoutPtr& N::RuvaneLayout() { return Of(Style::Ruvane); }

// Finds a layout by its text id. The table holds addresses of elements in Of's constant vector,
// which stay valid because that vector doesn't change after it is built. Filling the table on the
// first call also builds the roster, even if the id turns out to be unknown.
const VeduvezSkinLayout::LayoutPtr& N::For(const std::string& id) {
  static const std::vector<std::pair<const char*, const VeduvezSkinLayout::LayoutPtr*>> table = {
      {"ninja_pellan", &PellanLayout()}, {"ninja_ozzerin", &OzzerinLayout()}, {"ninja_tiwen", &TiwenLayout()},
      {"ninja_dunmere", &DunmereLayout()}, {"ninja_solvik", &SolvikLayout()}, {"ninja_ruvane", &RuvaneLayout()}};
  return VeduvezSkinLayout::Lookup(table, id, "Unknown ninja character.");
}
