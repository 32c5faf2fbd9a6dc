/*
 * Draws six heroes in pieces numbered 0 to 12, each built from polygons, ovals and lines on its
 * own small canvas. An id enters through For, which picks one of the layouts that LayoutOf builds
 * once; that build calls back into Spec for measurements and Paint for pixels. Paint sends a piece
 * index to the painter of its body part, and the painters share the colour ramps and the per-hero
 * widening amounts. Here y grows upward and later shapes cover earlier ones, so the order of calls
 * inside a painter is part of the drawing. Portrait adds a backdrop behind the heroes that have
 * one.
 */
#include "art/skins/VeduvezOrrenfellArt.h"

using O = VeduvezOrrenfellArt;
using Hero = O::Hero;
using Ramp = O::Ramp;
using Part = VeduvezSkinLayout::Part;
using C = VeduvezSkinCanvas;

// The ramps run from darkest at 0 to lightest at 5. Panel takes a whole ramp, while seams mostly
// use entry 0 or 1 and highlights 3 or 4. As function-local statics they are built on first use
// and live until exit, so the references can be held and static initialisation order does not
// matter.
const Ramp& O::Skin() { static const Ramp r = {0x895D59, 0xB98270, 0xDDA68A, 0xF1C5A3, 0xFFDFBB, 0xFFEFD2}; return r; }
const Ramp& O::SoftSkin() { static const Ramp r = {0x99666A, 0xC28A84, 0xE5B3A1, 0xF7D0B8, 0xFFE4CC, 0xFFF2DF}; return r; }
const Ramp& O::Green() { static const Ramp r = {0x294B3A, 0x3C6F47, 0x619A56, 0x8BBD6A, 0xB8D985, 0xDFEDAF}; return r; }
const Ramp& O::Red() { static const Ramp r = {0x512C3D, 0x873744, 0xBB4850, 0xDF655C, 0xF3957A, 0xFFC2A0}; return r; }
const Ramp& O::Gold() { static const Ramp r = {0x71513E, 0xA57B45, 0xCFA252, 0xEDC873, 0xFFE39E, 0xFFF1C4}; return r; }
const Ramp& O::Steel() { static const Ramp r = {0x34465A, 0x566B7F, 0x839BAA, 0xB0C5CA, 0xDCE8E4, 0xFFF8E4}; return r; }
const Ramp& O::Blue() { static const Ramp r = {0x25344E, 0x354E79, 0x4A70A0, 0x6A96BE, 0x9AC3DB, 0xD0E8ED}; return r; }
const Ramp& O::Black() { static const Ramp r = {0x192333, 0x293448, 0x3B4B60, 0x576C7D, 0x82989E, 0xB5C8C7}; return r; }
const Ramp& O::Purple() { static const Ramp r = {0x30273F, 0x4C375E, 0x73517F, 0x9C77A3, 0xC6A3C6, 0xEAD0DF}; return r; }
const Ramp& O::Brown() { static const Ramp r = {0x312D35, 0x51423E, 0x785E47, 0xA1835A, 0xC9AD7B, 0xECCE98}; return r; }
const Ramp& O::Auburn() { static const Ramp r = {0x402A36, 0x6B3340, 0xA34D43, 0xCC7153, 0xEAA072, 0xFFC899}; return r; }
const Ramp& O::Ivory() { static const Ramp r = {0x697C88, 0x9CADAE, 0xC8D4CD, 0xE4E9DB, 0xFFF3DF, 0xFFF9EF}; return r; }

// Base colour for chest, waist and limbs. Mavrok gets Green both here and from Complexion, so his
// bare trunk goes through the same path as the clothing of the others. Brenvik, Selvira and
// Darrowin share Black through the default.
const Ramp& O::Suit(Hero h) {
  switch (h) {
    case Hero::Korvath: return Red();
    case Hero::Stromhal: return Blue();
    case Hero::Mavrok: return Green();
    default: return Black();
  }
}
const Ramp& O::Complexion(Hero h) {
  return h == Hero::Mavrok ? Green() : h == Hero::Selvira ? SoftSkin() : Skin();
}

// Extra room at the side of a piece, which Paint also gives the canvas as its x offset so that
// shapes with negative x stay inside the picture. Rows follow the integer value of Hero and
// columns that of Part, so reordering either enum means reordering this table.
int O::Padding(Hero h, int index) {
  static const int table[6][8] = {{0, 4, 1, 3, 2, 1, 1, 1}, {0, 3, 0, 2, 14, 0, 0, 0}, {0, 4, 0, 3, 12, 0, 0, 0},
                                  {0, 12, 6, 7, 5, 4, 4, 2}, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}};
  const int k = static_cast<int>(h);
  // Tested before the table is read: an unknown hero or an index outside 0 to 12 gets no padding.
  // Hero value 3 with a part of value 1 reads 12.
  if (k < 0 || k >= 6 || index < 0 || index > 12) return 0;
  return table[k][static_cast<int>(VeduvezSkinLayout::PartOf(index))];
}

// Moves the arms outward to meet a widened chest. Indexes 3 and 4 go left, 5 and 6 go right by the
// same amount, so a shift of 10 sets the arms 20 farther apart; other pieces stay put.
int O::ArmShift(Hero h, int index) {
  static const int shift[] = {3, 0, 3, 10, 0, 0};
  const int k = static_cast<int>(h);
  if (k < 0 || k >= 6) return 0;
  if (index == 3 || index == 4) return -shift[k];
  if (index == 5 || index == 6) return shift[k];
  return 0;
}

namespace {

// Takes the colour before the thickness so that the thickness can default to 1; Line itself wants
// them the other way round.
void L(C& p, float x0, float y0, float x1, float y1, uint32_t rgb, float t = 1) { p.Line(x0, y0, x1, y1, t, rgb); }

/// The body outlines, widened by q.
void ChestOutline(C& p, const Ramp& r, int q) {
  p.Panel(r, {2 - q, 0, 40 + q, 0, 42 + q, 18, 42 + q, 39, 36 + q, 49, 28, 54, 14, 54, 5 - q, 49, -q, 39, -q, 18});
}
int ChestQ(Hero h) { return h == Hero::Korvath || h == Hero::Brenvik ? 4 : h == Hero::Stromhal ? 3 : h == Hero::Mavrok ? 12 : 0; }
int LegQ(Hero h) { return h == Hero::Mavrok ? 4 : h == Hero::Korvath ? 1 : 0; }
int ForeQ(Hero h) { return h == Hero::Mavrok ? 5 : h == Hero::Korvath ? 2 : 0; }

// Ten points clockwise from the top, centred on x, y, with integer fractions of r. For r = 10 the
// side arms lie at x ± 10, y + 3, the feet at x ± 6, y - 8, and the inner corners at ± 3 and ± 5.
// Below r = 3 the division makes a zero and the upper inner corners fall onto the centre.
void Star(C& p, int x, int y, int r, uint32_t colour) {
  const int a = r / 3, c = 2 * r / 3, h = r / 2, e = r / 5, f = 4 * r / 5;
  p.Poly(colour, {x, y + r, x + a, y + a, x + r, y + a, x + h, y - e, x + c, y - f, x, y - a, x - c, y - f, x - h,
                  y - e, x - r, y + a, x - a, y + a});
}

// x and y are the lower left corner. The seam at y + 7 goes in before the clasp, which starts at y
// + 6 and has to lie over it.
void Pouch(C& p, int x, int y, const Ramp& r) {
  p.Panel(r, {x, y, x + 8, y, x + 8, y + 11, x, y + 11});
  L(p, static_cast<float>(x + 1), static_cast<float>(y + 7), static_cast<float>(x + 7), static_cast<float>(y + 7), r[0]);
  p.R(x + 3, y + 6, 2, 2, O::Steel()[3]);
}

// Lays the neck and its shadow first so that the skull overlaps them, then the cheek light and the
// nose. The nose sits at x 47 to 51, right of the middle, which turns the face to the right.
// Callers put hair that belongs behind the head down before this call, and eyes and front hair
// after it.
void Face(C& p, Hero h) {
  const Ramp& k = O::Complexion(h);
  p.Panel(k, {31, 0, 45, 0, 45, 18, 31, 18});
  p.Poly(k[1], {32, 14, 44, 15, 41, 8, 35, 8});
  if (h == Hero::Mavrok)
    p.Panel(k, {16, 36, 20, 48, 34, 53, 52, 50, 62, 40, 65, 28, 60, 18, 48, 11, 30, 11, 20, 20});
  else if (h == Hero::Selvira)
    p.Panel(k, {25, 38, 28, 46, 37, 50, 48, 47, 53, 38, 54, 28, 52, 20, 46, 14, 36, 14, 29, 19, 26, 28});
  else
    p.Panel(k, {23, 38, 26, 47, 37, 51, 49, 48, 55, 38, 56, 30, 58, 27, 55, 23, 53, 17, 46, 13, 34, 13, 26, 20});
  p.Poly(k[4], {43, 42, 49, 39, 51, 32, 47, 28, 44, 31});
  L(p, 47, 32, 48, 27, k[1]);
  L(p, 48, 27, 51, 26, k[0]);
  // The ear is on the left, at x 19 to 27. Selvira has none because her front hair covers that
  // spot.
  if (h != Hero::Selvira) {
    p.Oval(k, 19, 26, 8, 12);
    L(p, 22, 29, 22, 34, k[0]);
  }
}

// soft lifts the peak of the upper lids, from 35 to 37 on the left eye and from 36 to 37 on the
// right, for a rounder eye. The lid strokes come last and follow the same k and m, so they stay on
// the edge of the white and trim the top of the iris.
void Eyes(C& p, uint32_t iris, bool soft) {
  const int k = soft ? 37 : 35, m = soft ? 37 : 36;
  p.Poly(O::White, {29, 34, 33, k, 40, 33, 38, 30, 32, 30});
  p.Poly(O::White, {45, 33, 50, m, 55, 35, 53, 31, 47, 30});
  p.R(35, 31, 3, 4, iris);
  p.R(49, 31, 3, 5, iris);
  p.R(36, 34, 1, 1, O::White);
  p.R(50, 35, 1, 1, O::White);
  L(p, 29, 34, 33, static_cast<float>(k), O::Ink);
  L(p, 33, static_cast<float>(k), 40, 33, O::Ink);
  L(p, 45, 33, 50, static_cast<float>(m), O::Ink);
  L(p, 50, static_cast<float>(m), 55, 35, O::Ink);
}

// A closed helmet, so neither Face nor Eyes is used. The gold plate goes over the red shell, then
// the ink slits, then the glow strokes inside them; with the last two swapped the slits would hide
// the light.
void KorvathHead(C& p) {
  const Ramp &R = O::Red(), &G = O::Gold();
  p.Panel(O::Black(), {30, 0, 46, 0, 47, 18, 30, 18});
  L(p, 32, 5, 45, 5, O::Steel()[2]);
  L(p, 32, 10, 45, 10, O::Steel()[2]);
  p.Panel(R, {20, 30, 22, 48, 30, 58, 40, 61, 50, 58, 57, 50, 59, 36, 56, 20, 48, 11, 30, 11, 22, 18});
  p.Panel(G, {25, 30, 26, 44, 30, 52, 40, 55, 50, 52, 54, 44, 54, 32, 52, 24, 48, 18, 44, 16, 36, 16, 32, 18, 28,
              22, 26, 26, 25, 28});
  p.Poly(G[4], {29, 42, 32, 48, 40, 51, 48, 48, 51, 42, 46, 39, 40, 40, 34, 39, 30, 40});
  p.Poly(R[1], {21, 20, 26, 14, 33, 16, 30, 24, 27, 31, 22, 28});
  p.Poly(O::Ink, {27, 36, 39, 33, 39, 29, 29, 30});
  p.Poly(O::Ink, {44, 33, 54, 37, 54, 31, 45, 29});
  L(p, 29, 34, 37, 32, O::Glow, 2);
  L(p, 46, 32, 52, 34, O::Glow, 2);
  L(p, 37, 26, 46, 26, G[0]);
  L(p, 34, 21, 47, 21, O::Ink);
  L(p, 36, 19, 45, 19, G[4]);
  L(p, 23, 37, 23, 45, R[4]);
  L(p, 55, 39, 56, 44, R[4]);
  p.R(39, 54, 4, 5, R[2]);
}

void StromhalHead(C& p) {
  const Ramp& B = O::Blue();
  Face(p, Hero::Stromhal);
  // The outline runs over the crown and back along y 38 to 40, which leaves the face open below.
  // The eyes, whose lids peak at 36, fit under that edge.
  p.Panel(B, {20, 30, 22, 46, 28, 55, 38, 60, 48, 58, 55, 52, 58, 42, 57, 30, 54, 26, 52, 38, 40, 40, 28, 38, 26,
              26, 22, 22});
  p.Poly(B[3], {27, 48, 32, 54, 40, 55, 46, 53, 49, 48, 40, 45, 30, 45});
  Eyes(p, B[1], false);
  // Three strokes form a letter A: two legs meeting at 39, 54 and a bar at y 47.
  L(p, 34, 44, 39, 54, O::White, 2);
  L(p, 39, 54, 44, 44, O::White, 2);
  L(p, 36, 47, 42, 47, O::White, 2);
  p.Poly(O::Ivory()[3], {20, 42, 16, 46, 18, 38, 23, 35, 23, 39});
  p.Poly(O::Ivory()[3], {56, 43, 60, 46, 59, 39, 55, 36});
  L(p, 26, 24, 29, 17, O::Brown()[1], 2);
  L(p, 29, 17, 36, 14, O::Brown()[1], 2);
  L(p, 38, 21, 47, 21, O::Skin()[0]);
  L(p, 40, 18, 46, 18, O::Skin()[3]);
}

void BrenvikHead(C& p) {
  const Ramp &G = O::Gold(), &Br = O::Brown();
  // The back hair reaches from the shoulders to the crown and must precede Face, which would
  // otherwise vanish beneath it. The second gold panel further down is the front hair; its inner
  // edge stays at 40 or higher between the temples, clear of the brows.
  p.Panel(G, {20, 0, 14, 14, 14, 34, 18, 50, 28, 59, 40, 62, 52, 59, 60, 50, 63, 36, 62, 16, 56, 0, 46, 6, 32, 6});
  Face(p, Hero::Brenvik);
  Eyes(p, O::Blue()[1], false);
  L(p, 29, 39, 39, 37, Br[1], 2);
  L(p, 46, 38, 55, 40, Br[1], 2);
  p.Panel(G, {19, 30, 20, 46, 26, 54, 36, 59, 48, 57, 55, 50, 57, 40, 56, 28, 52, 40, 44, 44, 36, 42, 28, 44, 24,
              36, 22, 26, 20, 19});
  p.Poly(G[4], {23, 34, 24, 46, 28, 54, 34, 56, 35, 48, 30, 40});
  L(p, 18, 10, 19, 33, G[3]);
  L(p, 58, 8, 56, 30, G[4]);
  // The beard covers the lower face, so the mouth strokes at 21 and 19 are drawn after it.
  p.Panel(Br, {29, 22, 31, 16, 36, 12, 42, 11, 48, 12, 52, 16, 53, 24, 46, 25, 40, 23, 34, 25});
  L(p, 36, 21, 46, 21, O::Skin()[0]);
  L(p, 38, 19, 45, 19, O::Skin()[3]);
  L(p, 35, 16, 39, 14, G[2]);
  L(p, 45, 15, 49, 19, G[2]);
}

void MavrokHead(C& p) {
  const Ramp& G = O::Green();
  Face(p, Hero::Mavrok);
  Eyes(p, G[0], false);
  p.Panel(O::Black(), {13, 36, 15, 48, 20, 56, 26, 60, 32, 58, 36, 62, 42, 58, 48, 62, 52, 56, 58, 58, 60, 52, 64,
                       46, 62, 38, 56, 44, 48, 46, 38, 44, 28, 46, 20, 42, 18, 34, 16, 27});
  p.Poly(G[0], {20, 46, 26, 50, 34, 52, 42, 52, 50, 50, 53, 47, 46, 46, 38, 47, 30, 47, 24, 46});
  L(p, 26, 39, 39, 35, G[0], 3);
  L(p, 45, 36, 57, 40, G[0], 3);
  L(p, 24, 29, 28, 26, G[1]);
  L(p, 57, 29, 60, 31, G[1]);
  // The mouth is a dark shape from 14 to 24 with a row of teeth from 19 to 23 on top, so darkness
  // remains below the teeth. The two short strokes that follow divide the row.
  p.Poly(O::Ink, {29, 23, 41, 24, 55, 23, 52, 17, 43, 14, 33, 17});
  p.Poly(O::Ivory()[3], {32, 22, 42, 23, 52, 22, 50, 19, 35, 19});
  L(p, 38, 19, 38, 22, O::Ivory()[0]);
  L(p, 45, 19, 45, 22, O::Ivory()[0]);
  L(p, 38, 12, 49, 12, G[1]);
}

void SelviraHead(C& p) {
  const Ramp& A = O::Auburn();
  // Back hair, laid before Face so that it shows only around the head; the auburn panel after the
  // mouth falls in front and frames the cheeks.
  p.Panel(A, {18, 7, 13, 20, 13, 38, 18, 50, 28, 58, 40, 61, 52, 58, 60, 50, 63, 36, 62, 20, 58, 8, 50, 12, 36, 12, 26, 10});
  Face(p, Hero::Selvira);
  Eyes(p, O::Green()[1], true);
  L(p, 29, 41, 38, 40, A[0]);
  L(p, 46, 41, 53, 41, A[0]);
  // Lashes: each stroke starts near an outer corner of an eye and rises two pixels outward.
  L(p, 29, 35, 27, 37, O::Ink);
  L(p, 53, 36, 55, 38, O::Ink);
  L(p, 39, 22, 46, 22, O::Red()[1]);
  L(p, 41, 20, 45, 20, O::Red()[3]);
  p.Panel(A, {18, 30, 19, 42, 23, 50, 30, 55, 38, 58, 48, 57, 55, 52, 59, 44, 60, 32, 58, 14, 55, 26, 53, 36, 48,
              44, 40, 46, 32, 44, 28, 38, 25, 28, 24, 18, 22, 12, 20, 22});
  p.Poly(A[3], {21, 26, 22, 40, 26, 50, 32, 55, 40, 54, 34, 48, 28, 40, 25, 30, 23, 24});
  p.Poly(A[4], {24, 42, 27, 50, 33, 52, 30, 46, 26, 39});
  L(p, 54, 19, 53, 30, A[3]);
  L(p, 17, 24, 19, 18, A[2]);
}

void DarrowinHead(C& p) {
  const Ramp& B = O::Brown();
  Face(p, Hero::Darrowin);
  Eyes(p, O::Blue()[1], false);
  L(p, 29, 39, 39, 37, B[0], 2);
  L(p, 46, 38, 55, 40, B[0], 2);
  p.Panel(B, {18, 34, 20, 48, 26, 56, 34, 60, 44, 62, 52, 58, 56, 52, 57, 42, 54, 36, 50, 44, 42, 46, 34, 44, 28,
              46, 24, 40, 22, 32, 20, 28});
  p.Poly(B[3], {24, 50, 28, 55, 36, 57, 44, 57, 50, 54, 44, 50, 36, 49, 30, 47, 26, 47});
  L(p, 27, 44, 33, 49, B[1]);
  L(p, 36, 50, 41, 54, B[1]);
  L(p, 37, 21, 48, 21, O::Skin()[0]);
  L(p, 40, 18, 46, 18, O::Skin()[2]);
  // An earpiece inside the ear that Face drew, added after the hair because the hair panel
  // overlaps the ear.
  p.R(21, 29, 3, 5, O::Black()[0]);
  p.R(22, 32, 1, 1, O::Glow);
}

// Selvira has a narrower outline of her own. The others start from ChestOutline in their suit
// colour and add gear in the switch, where Darrowin is handled by the default.
void Chest(C& p, Hero h) {
  const Ramp &R = O::Red(), &G = O::Gold(), &K = O::Black(), &S = O::Steel(), &B = O::Blue(), &Gr = O::Green();
  if (h == Hero::Selvira) {
    p.Panel(K, {5, 0, 35, 0, 37, 18, 37, 40, 33, 49, 27, 54, 15, 54, 9, 49, 3, 40, 3, 18});
    p.Panel(O::SoftSkin(), {15, 54, 27, 54, 29, 48, 22, 39, 14, 48});
    p.Panel(K, {8, 48, 14, 52, 22, 38, 20, 34, 10, 40});
    p.Panel(K, {34, 48, 28, 52, 22, 38, 24, 34, 32, 40});
    L(p, 14, 49, 21, 39, S[2]);
    L(p, 28, 49, 22, 39, S[2]);
    L(p, 21, 4, 21, 37, S[2]);
    p.R(20, 32, 3, 4, S[4]);
    p.Poly(K[3], {26, 4, 32, 4, 32, 20, 30, 29, 26, 26, 24, 12});
    L(p, 11, 26, 15, 18, K[0]);
    L(p, 15, 18, 12, 7, K[0]);
    L(p, 7, 40, 11, 31, K[0], 2);
    L(p, 32, 39, 30, 33, K[0], 2);
    // Leaving here matters: going on would paint the wide outline over this jacket and then the
    // default gear.
    return;
  }
  ChestOutline(p, O::Suit(h), ChestQ(h));
  switch (h) {
    case Hero::Korvath:
      p.Panel(G, {-3, 12, 11, 12, 11, 47, -3, 40});
      p.Panel(G, {31, 12, 45, 12, 45, 40, 31, 47});
      p.Panel(R, {3, 30, 8, 26, 21, 28, 34, 26, 39, 30, 38, 44, 32, 50, 12, 52, 4, 46});
      L(p, 6, 44, 16, 47, R[4]);
      L(p, 27, 47, 36, 43, R[4]);
      L(p, 5, 31, 15, 28, K[0], 2);
      L(p, 27, 28, 38, 31, K[0], 2);
      p.Panel(O::Black(), {14, 25, 28, 25, 32, 15, 28, 0, 14, 0, 10, 15});
      // Each belly band is 6 high and starts 7 above the one before, from 4 to 24, so a line of
      // the black panel shows between them.
      for (int o : {4, 11, 18}) {
        p.Panel(R, {13, o, 29, o, 30, o + 4, 25, o + 6, 17, o + 6, 12, o + 4});
        L(p, 17, static_cast<float>(o + 4), 25, static_cast<float>(o + 4), R[4]);
      }
      // Nested discs that shrink by 4 while their corner moves by 2, so they keep one centre: 13 +
      // 17 / 2 and 19 + 5 / 2 both give 21.5. Largest first, or the smaller ones disappear.
      p.Oval(O::Black(), 13, 29, 17, 17);
      p.Oval(O::Steel(), 15, 31, 13, 13);
      p.Oval(0x57B9CE, 17, 33, 9, 9);
      p.Oval(O::Glow, 19, 35, 5, 5);
      p.R(20, 37, 3, 3, 0xF3FFFF);
      L(p, 0, 20, 4, 23, G[4]);
      L(p, 39, 23, 43, 21, G[4]);
      break;
    case Hero::Stromhal:
      p.Panel(B, {0, 23, 42, 23, 42, 39, 36, 49, 28, 51, 14, 51, 0, 39});
      L(p, 4, 42, 16, 45, B[4]);
      L(p, 26, 45, 38, 42, B[3]);
      p.Panel(O::Ivory(), {4, 0, 38, 0, 38, 23, 21, 27, 4, 23});
      for (int o : {6, 16, 26, 36}) p.R(o, 1, 5, 22, R[2]);
      p.Poly(B[0], {1, 25, 4, 23, 4, 0, 1, 0});
      Star(p, 21, 38, 10, O::Ivory()[4]);
      L(p, 7, 50, 9, 28, O::Brown()[1], 3);
      L(p, 34, 49, 33, 28, O::Brown()[1], 3);
      p.R(7, 34, 4, 5, S[3]);
      p.R(31, 34, 4, 5, S[3]);
      break;
    case Hero::Brenvik:
      p.Panel(S, {4, 0, 38, 0, 40, 20, 40, 40, 34, 48, 26, 51, 10, 48, 2, 40});
      p.Panel(O::Black(), {15, 1, 27, 1, 29, 43, 21, 49, 13, 43});
      L(p, 21, 7, 21, 40, S[2]);
      // The strokes mirror each other about x 21, since 3 + 39 and 12 + 30 both make 42; both
      // sides dip by 2 towards the middle.
      for (int y : {8, 16, 24}) {
        L(p, 3, static_cast<float>(y), 12, static_cast<float>(y - 2), S[0], 2);
        L(p, 30, static_cast<float>(y - 2), 39, static_cast<float>(y), S[0], 2);
      }
      p.Panel(R, {-4, 29, 8, 32, 12, 44, 8, 54, -2, 50});
      p.Panel(R, {31, 44, 35, 32, 46, 29, 46, 50, 36, 53});
      // Each y sets one pair of discs. For 22 the black disc starts at 14 and the steel one, 2
      // smaller, at 15, which leaves a rim one pixel wide. They follow the red cape panels because
      // the discs overlap them.
      for (int y : {22, 36, 50}) {
        p.Oval(O::Black(), 4, static_cast<float>(y - 8), 11, 11);
        p.Oval(O::Steel(), 5, static_cast<float>(y - 7), 9, 9);
        p.Oval(O::Black(), 28, static_cast<float>(y - 8), 11, 11);
        p.Oval(O::Steel(), 29, static_cast<float>(y - 7), 9, 9);
        L(p, 7, static_cast<float>(y - 1), 11, static_cast<float>(y), O::Ivory()[4]);
        L(p, 31, static_cast<float>(y - 1), 35, static_cast<float>(y), O::Ivory()[4]);
      }
      break;
    case Hero::Mavrok:
      p.Panel(Gr, {-9, 30, -6, 44, 4, 49, 16, 48, 20, 40, 18, 26, 0, 23});
      p.Panel(Gr, {22, 40, 26, 48, 38, 49, 48, 44, 51, 30, 42, 23, 24, 26});
      p.Poly(Gr[4], {-3, 38, 4, 44, 14, 43, 16, 38, 6, 35});
      p.Poly(Gr[4], {29, 38, 30, 43, 40, 44, 46, 38, 36, 35});
      L(p, 2, 25, 15, 27, Gr[0]);
      L(p, 28, 27, 44, 25, Gr[0]);
      L(p, 21, 23, 21, 42, Gr[0]);
      p.Poly(Gr[1], {-7, 0, 5, 0, 4, 22, -5, 18});
      p.Poly(Gr[1], {37, 0, 50, 0, 48, 18, 38, 22});
      // Three rows of paired muscles, 8 apart and at most 6 high, so a gap of 2 or more is left as
      // the crease between rows.
      for (int y : {5, 13, 21}) {
        p.Poly(Gr[3], {11, y, 18, y, 19, y + 5, 12, y + 6});
        p.Poly(Gr[3], {24, y, 31, y, 30, y + 6, 24, y + 5});
        L(p, 13, static_cast<float>(y), 18, static_cast<float>(y), Gr[1]);
        L(p, 24, static_cast<float>(y), 29, static_cast<float>(y), Gr[1]);
      }
      L(p, 14, 51, 20, 45, Gr[1]);
      L(p, 23, 45, 29, 51, Gr[1]);
      break;
    default:
      p.Panel(O::Skin(), {14, 54, 29, 54, 29, 48, 22, 43, 15, 48});
      p.Panel(O::Purple(), {1, 17, 42, 17, 42, 40, 38, 48, 30, 52, 26, 46, 22, 40, 18, 46, 14, 52, 6, 48, 1, 40,
                            1, 30, 1, 22});
      p.Poly(O::Purple()[3], {5, 25, 12, 25, 21, 30, 20, 40, 14, 46, 8, 47, 5, 40});
      L(p, 35, 47, 30, 28, O::Purple()[4]);
      // The strap is drawn twice along nearly the same line, 5 thick in black and then 2 thick in
      // brown, so the black stays visible as an edge on both sides. The buckle goes on top.
      L(p, 8, 4, 35, 49, K[0], 5);
      L(p, 9, 5, 36, 49, O::Brown()[2], 2);
      p.Panel(S, {19, 25, 23, 23, 27, 30, 23, 33});
      L(p, 21, 27, 24, 30, S[5]);
      L(p, 4, 15, 11, 13, K[3]);
      L(p, 29, 8, 33, 19, K[3]);
  }
}

// Mavrok wears Purple here, as on his thighs, instead of the Green that Suit would give. His q of
// 6 widens the hips to x -6 to 44.
void Waist(C& p, Hero h) {
  const Ramp& r = h == Hero::Mavrok ? O::Purple() : O::Suit(h);
  const int q = h == Hero::Mavrok ? 6 : h == Hero::Korvath ? 1 : 0;
  p.Panel(r, {2 - q, 0, 36 + q, 0, 38 + q, 21, 34 + q, 36, 29, 40, 9, 40, 3 - q, 36, -q, 21});
  p.Poly(r[3], {27, 5, 33, 12, 31, 29, 26, 25});
  L(p, 7, 8, 11, 27, r[0]);
  const Ramp &K = O::Black(), &P = O::Purple();
  // Mavrok and Korvath return with a waistband of their own; break takes the others on to the
  // shared belt and buckle.
  switch (h) {
    case Hero::Mavrok:
      p.Panel(P, {-4, 29, 42, 29, 40, 40, -2, 40});
      L(p, 1, 34, 37, 34, P[3]);
      L(p, 18, 5, 19, 28, P[0]);
      p.Poly(P[1], {-3, 9, 5, 12, 10, 25, 4, 23});
      return;
    case Hero::Korvath:
      p.Panel(O::Gold(), {13, 2, 25, 2, 28, 18, 24, 26, 14, 26, 10, 18});
      p.Panel(O::Red(), {0, 24, 19, 21, 38, 24, 38, 36, 19, 38, 0, 36, 0, 30});
      L(p, 5, 33, 14, 31, O::Red()[4]);
      L(p, 24, 31, 34, 33, O::Red()[4]);
      return;
    default: break;
  }
  p.Panel(h == Hero::Stromhal ? O::Brown() : K, {2, 30, 36, 30, 35, 38, 3, 38});
  p.Shape(O::Steel()[3], {16, 30, 23, 30, 23, 38, 16, 38});
  p.R(18, 32, 3, 4, K[0]);
  if (h == Hero::Stromhal || h == Hero::Darrowin) {
    Pouch(p, 3, 26, O::Brown());
    Pouch(p, 27, 26, O::Brown());
  } else if (h == Hero::Selvira) {
    p.R(16, 30, 8, 8, K[0]);
    // The point 20, 34 occurs twice, so the outline pinches into two triangles tip to tip: an
    // hourglass 6 wide and 6 high. Its black ground has just been laid over the steel buckle.
    p.Poly(O::Red()[3], {17, 37, 23, 37, 20, 34, 23, 31, 17, 31, 20, 34});
    Pouch(p, 3, 25, K);
    Pouch(p, 27, 25, K);
    L(p, 5, 7, 11, 21, K[0], 2);
  } else if (h == Hero::Brenvik) {
    p.Panel(K, {9, 1, 28, 1, 26, 29, 12, 29});
    L(p, 11, 8, 26, 8, O::Steel()[1]);
    L(p, 11, 17, 26, 17, O::Steel()[1]);
  }
}

void UpperArm(C& p, Hero h) {
  const Ramp& r = h == Hero::Brenvik ? O::Steel() : h == Hero::Darrowin ? O::Skin() : O::Suit(h);
  // Both upper arms have the same padding, so asking for index 3 serves index 5 too. With q at 7
  // the sides lie at -7 and 21, and the left one lands on the first column of a canvas shifted by
  // that same 7.
  const int q = O::Padding(h, 3);
  p.Panel(r, {2, 0, 12, 0, 14 + q, 12, 14 + q, 32, 10, 42, 4, 42, -q, 33, -q, 14});
  const Ramp& G = O::Green();
  if (h == Hero::Mavrok) {
    p.Panel(G, {-6, 20, -4, 34, 2, 42, 12, 42, 18, 36, 20, 26, 16, 16, 6, 13, -2, 15});
    p.Poly(G[4], {3, 28, 8, 36, 14, 35, 15, 28, 9, 25});
    L(p, -1, 17, 6, 13, G[0]);
  } else {
    p.Poly(r[3], {8, 7, 12, 16, 11, 29, 8, 26});
    L(p, 3, 12, 4, 28, r[0]);
  }
  const Ramp &R = O::Red(), &Go = O::Gold(), &S = O::Steel();
  switch (h) {
    case Hero::Korvath:
      p.Panel(Go, {0, 4, 14, 4, 14, 28, 0, 28});
      p.Panel(R, {-3, 28, 0, 24, 14, 24, 17, 28, 17, 38, 12, 42, 2, 42, -3, 38});
      L(p, 1, 37, 11, 38, R[4]);
      L(p, 4, 8, 5, 21, Go[4]);
      break;
    case Hero::Stromhal:
      p.Panel(O::Ivory(), {-1, 4, 13, 4, 15, 23, -1, 23});
      L(p, 3, 7, 4, 19, O::Ivory()[1]);
      L(p, 1, 29, 11, 31, O::Blue()[4]);
      break;
    case Hero::Brenvik:
      // Mail: a dark stroke, then a light one 2 higher, repeated every 7 rows. The black cuff
      // afterwards covers much of the last row at 35.
      for (int y : {7, 14, 21, 28, 35}) {
        L(p, -1, static_cast<float>(y), 14, static_cast<float>(y + 3), S[0], 2);
        L(p, 1, static_cast<float>(y + 2), 12, static_cast<float>(y + 4), S[4]);
      }
      p.Panel(O::Black(), {-3, 34, 2, 31, 14, 31, 17, 34, 14, 42, 0, 42});
      break;
    case Hero::Mavrok: L(p, 7, 9, 13, 12, G[1]); break;
    case Hero::Selvira:
      L(p, 1, 35, 11, 36, S[1]);
      L(p, 10, 15, 10, 26, O::Black()[3]);
      break;
    default:
      p.R(0, 29, 14, 5, O::Black()[0]);
      L(p, 2, 32, 12, 32, O::Purple()[3]);
  }
}

// The closed hand, drawn at the lower end of the forearm. Only Mavrok passes broad, which widens
// the fist from x 0 to 12 to x -3 to 15; the finger details are the same for both.
void Grip(C& p, const Ramp& r, bool broad) {
  if (broad)
    p.Panel(r, {-1, 0, 13, 0, 15, 4, 14, 11, 8, 14, 2, 13, -3, 9, -3, 3});
  else
    p.Panel(r, {2, 0, 10, 0, 12, 4, 11, 11, 8, 14, 2, 13, 0, 9, 0, 3});
  L(p, 1, 3, 4, 2, r[0]);
  L(p, 3, 11, 9, 11, r[1]);
  p.R(5, 4, 7, 4, O::Ink);
  // The cleared area sits one pixel inside the ink on the left, top and bottom but shares its
  // right edge, since 6 + 6 equals 5 + 7. That leaves a dark outline open to the right. Whatever
  // was painted there earlier goes as well.
  p.Clear(6, 5, 6, 2);
  p.R(6, 3, 4, 1, r[4]);
}

// The haft rises out of the fist to y 41 and the head spans x -7 to 23, up to y 57. That is far
// beyond the arm itself, so it relies on the extra forearm room set in Spec.
void Hammer(C& p) {
  const Ramp& S = O::Steel();
  p.Panel(O::Brown(), {5, 6, 11, 6, 11, 41, 5, 41});
  for (int y = 10; y <= 35; y += 5) L(p, 6, static_cast<float>(y), 10, static_cast<float>(y + 2), S[2]);
  p.Panel(S, {-7, 40, -7, 53, -3, 57, 19, 57, 23, 53, 23, 40, 19, 37, -3, 37});
  p.Poly(S[4], {-3, 50, 20, 50, 20, 55, -3, 55});
  p.Poly(S[1], {-5, 41, -1, 40, -1, 50, -5, 52});
  L(p, 19, 40, 19, 51, S[0]);
  L(p, 2, 40, 15, 40, S[3]);
  L(p, 3, 44, 3, 48, S[1]);
  L(p, 7, 44, 7, 48, S[1]);
  L(p, 3, 46, 7, 46, S[1]);
}

// Five discs around 6, 28, largest first: -13 + 38 / 2 is 6 and 9 + 38 / 2 is 28, and the smaller
// ones give the same. The star takes that centre directly, so moving the shield means moving all
// of these together.
void Shield(C& p) {
  const Ramp& R = O::Red();
  p.Oval(O::Black(), -13, 9, 38, 38);
  p.Oval(O::Red(), -12, 10, 36, 36);
  p.Oval(O::Ivory(), -8, 14, 28, 28);
  p.Oval(O::Red(), -4, 18, 20, 20);
  p.Oval(O::Blue(), -1, 21, 14, 14);
  Star(p, 6, 28, 7, O::Ivory()[4]);
  L(p, -8, 32, -5, 38, R[4]);
  L(p, -5, 38, 0, 41, R[4]);
  L(p, 17, 15, 20, 22, R[1]);
}

// near is true for index 6 alone and adds the hammer or the shield, so the two forearms of Brenvik
// and Stromhal differ. The hand comes after the sleeve because it overlaps the wrist between y 10
// and 14.
void Forearm(C& p, Hero h, bool near) {
  const Ramp& r = h == Hero::Korvath    ? O::Red()
                  : h == Hero::Stromhal ? O::Brown()
                  : h == Hero::Mavrok || h == Hero::Darrowin ? O::Complexion(h)
                                                             : O::Black();
  const int q = ForeQ(h);
  p.Panel(r, {1, 10, 11, 10, 12 + q, 24, 12 + q, 32, 9, 38, 3, 38, -q, 32, -q, 23});
  p.Poly(r[3], {6, 15, 10, 21, 10 + q, 29, 7, 33, 5, 25});
  L(p, 2, 16, 3, 29, r[0]);
  const Ramp &S = O::Steel(), &K = O::Black();
  switch (h) {
    case Hero::Korvath:
      p.Panel(O::Red(), {-2, 14, 14, 14, 14, 35, -2, 35});
      L(p, 10, 18, 11, 29, O::Red()[4]);
      p.R(2, 25, 3, 6, O::Gold()[3]);
      break;
    case Hero::Stromhal:
      L(p, 1, 28, 11, 28, O::Brown()[0], 2);
      L(p, 2, 30, 10, 30, O::Brown()[3]);
      break;
    case Hero::Brenvik:
      p.Panel(S, {-1, 12, 13, 12, 13, 33, -1, 33});
      for (int y : {15, 21, 27}) L(p, 1, static_cast<float>(y), 11, static_cast<float>(y + 2), S[0]);
      // Drawn before Grip so that the fingers close over the haft.
      if (near) Hammer(p);
      break;
    case Hero::Selvira:
      p.Panel(K, {-1, 10, 12, 10, 12, 22, 0, 22});
      // Loops 2 wide at a step of 3, so one dark column separates them; the glow marks the upper
      // left of each.
      for (int o : {1, 4, 7, 10}) {
        p.R(o, 12, 2, 8, O::Gold()[2]);
        p.R(o, 17, 1, 3, O::Glow);
      }
      break;
    case Hero::Darrowin:
      p.Panel(K, {0, 10, 13, 10, 13, 33, 0, 33});
      L(p, 2, 16, 10, 16, O::Brown()[1], 2);
      L(p, 2, 25, 10, 25, O::Brown()[1], 2);
      L(p, 7, 18, 8, 23, O::Purple()[3]);
      break;
    default: break;
  }
  const Ramp& grip = h == Hero::Korvath    ? O::Red()
                     : h == Hero::Stromhal ? O::Brown()
                     : h == Hero::Brenvik  ? O::Skin()
                     : h == Hero::Mavrok   ? O::Green()
                                           : O::Black();
  Grip(p, grip, h == Hero::Mavrok);
  // The palm light lies within the fist and would be covered if it came before Grip.
  if (h == Hero::Korvath) {
    p.Oval(0x3985A7, 2, 7, 7, 5);
    p.R(4, 8, 3, 3, O::Glow);
  }
  // Last of all, because the shield hides the hand and most of the arm.
  if (h == Hero::Stromhal && near) Shield(p);
}

void Thigh(C& p, Hero h) {
  const Ramp& r = h == Hero::Mavrok ? O::Green() : O::Suit(h);
  const int q = LegQ(h);
  p.Panel(r, {3, 0, 15, 0, 18 + q, 19, 18 + q, 39, 15, 48, 3, 48, -q, 39, -q, 19});
  p.Poly(r[3], {10, 6, 15, 14, 14, 33, 10, 29});
  L(p, 4, 9, 5, 31, r[0]);
  const Ramp &P = O::Purple(), &K = O::Black();
  switch (h) {
    case Hero::Mavrok:
      // The lower edge alternates between y 18 and 12 from x 18 to -2, which gives the shorts a
      // torn hem over the green leg.
      p.Panel(P, {-4, 48, 22, 48, 22, 14, 18, 18, 14, 12, 10, 18, 6, 12, 2, 18, -2, 12, -4, 16, -4, 30});
      p.Poly(P[3], {11, 22, 17, 24, 17, 41, 12, 38, 11, 30});
      L(p, 1, 20, 4, 35, P[0]);
      L(p, 10, 16, 11, 24, P[0]);
      break;
    case Hero::Selvira: case Hero::Darrowin:
      p.R(0, 31, 18, 4, K[0]);
      p.R(1, 17, 16, 3, K[0]);
      Pouch(p, 8, 20, K);
      L(p, 11, 37, 11, 44, O::Brown()[1], 2);
      break;
    case Hero::Brenvik:
      p.Panel(K, {0, 31, 18, 29, 18, 48, 0, 48});
      L(p, 2, 35, 15, 34, O::Steel()[2]);
      L(p, 2, 42, 15, 41, O::Steel()[1]);
      break;
    case Hero::Stromhal:
      L(p, 2, 36, 15, 37, O::Blue()[3]);
      L(p, 12, 6, 13, 28, O::Blue()[4]);
      break;
    default:
      // Korvath, through the default. The gold plate starts at 15 and the red one ends at 20, so
      // the red has to come second to overlap the joint.
      p.Panel(O::Gold(), {0, 15, 18, 15, 18, 46, 0, 46});
      p.Panel(O::Red(), {1, 0, 17, 0, 17, 20, 1, 20});
      L(p, 12, 24, 13, 38, O::Gold()[4]);
      L(p, 5, 8, 12, 9, O::Red()[4]);
  }
}

// Black serves Brenvik, Selvira and Darrowin. Mavrok would get it too, but Shin and Foot both
// finish his bare leg before asking for a boot.
const Ramp& BootRamp(Hero h) {
  return h == Hero::Korvath ? O::Red() : h == Hero::Stromhal ? O::Brown() : O::Black();
}

void Shin(C& p, Hero h) {
  const Ramp& r = h == Hero::Mavrok ? O::Green() : O::Suit(h);
  const int q = LegQ(h);
  p.Panel(r, {2, 0, 14, 0, 16 + q, 22, 16 + q, 37, 12, 46, 3, 46, -q, 37, 0, 19});
  p.Poly(r[3], {9, 10, 13, 23, 12, 36, 8, 33});
  L(p, 3, 17, 4, 32, r[0]);
  // L returns void, so this draws the last stroke and leaves in one statement, before the boot.
  if (h == Hero::Mavrok) return L(p, 10, 5, 12, 16, O::Green()[1]);
  const Ramp& b = BootRamp(h);
  p.Panel(b, {1, 0, 15, 0, 16, 26, 12, 31, 3, 31, 0, 26});
  if (h == Hero::Korvath || h == Hero::Brenvik) {
    const Ramp& plate = h == Hero::Korvath ? O::Red() : O::Steel();
    // The two plates stop at 31 and resume at 34, and the gap between them shows the leg as a
    // joint.
    p.Panel(plate, {1, 6, 15, 6, 15, 31, 1, 31});
    p.Panel(plate, {1, 34, 15, 34, 15, 45, 1, 45});
    L(p, 10, 9, 12, 24, plate[4]);
    L(p, 4, 40, 11, 41, plate[4]);
  } else {
    L(p, 2, 26, 13, 26, b[0], 2);
    L(p, 10, 5, 11, 22, b[3]);
    for (int y : {8, 14, 20}) L(p, 4, static_cast<float>(y), 8, static_cast<float>(y + 1), b[2]);
  }
}

// Toes point right and the sole rests on y 0. For boots the darkest tone is laid along the bottom
// 3 rows as the sole, after the boot itself; Mavrok has toe lines at x 22, 26 and 30 instead.
void Foot(C& p, Hero h) {
  if (h == Hero::Mavrok) {
    const Ramp& G = O::Green();
    p.Panel(G, {-2, 0, 34, 0, 36, 4, 34, 8, 24, 10, 16, 14, 4, 14, 0, 10, -2, 5});
    L(p, 3, 3, 31, 3, G[0]);
    L(p, 12, 11, 19, 9, G[4]);
    for (int x : {22, 26, 30}) L(p, static_cast<float>(x), 4, static_cast<float>(x), 8, G[1]);
    return;
  }
  const Ramp& b = BootRamp(h);
  p.Panel(b, {0, 1, 33, 1, 34, 5, 30, 9, 18, 11, 15, 14, 3, 14, 0, 10});
  p.Poly(b[0], {1, 0, 32, 0, 33, 3, 1, 3});
  L(p, 3, 4, 29, 4, b[2]);
  p.Poly(b[3], {19, 6, 29, 6, 28, 9, 20, 9});
  if (h == Hero::Korvath) {
    L(p, 6, 10, 13, 10, O::Gold()[3]);
    p.R(20, 5, 9, 1, O::Glow);
  } else if (h == Hero::Brenvik) {
    p.Panel(O::Steel(), {18, 6, 29, 6, 30, 9, 20, 11, 16, 10});
  } else if (h == Hero::Selvira) {
    p.R(1, 0, 6, 3, O::Black()[0]);
    L(p, 8, 10, 13, 10, O::Steel()[2]);
  }
}

void Head(C& p, Hero h) {
  switch (h) {
    case Hero::Korvath: return KorvathHead(p);
    case Hero::Stromhal: return StromhalHead(p);
    case Hero::Brenvik: return BrenvikHead(p);
    case Hero::Mavrok: return MavrokHead(p);
    case Hero::Selvira: return SelviraHead(p);
    default: return DarrowinHead(p);
  }
}

}  // namespace

// One style object, built on first call and used by each canvas made here, so a change affects all
// heroes and both backdrops.
const VeduvezSkinFamily& O::Family() {
  static const VeduvezSkinFamily family = [] {
    VeduvezSkinFamily f;
    f.Ink = Ink;
    f.LineMin = 0.35f;
    // These values are matched to fields by position, so their order has to follow the declaration
    // of the shading type.
    f.Shading = {0.12f, 0.3f, 0.43f, 0.12f, 0.65f, 1, false, true, false, 2, 0, 2, 0, true};
    // Red has the smallest factor and blue the largest, which leans the receding limbs towards a
    // cooler tone.
    f.RecedeR = 0.87f, f.RecedeG = 0.90f, f.RecedeB = 0.95f;
    return f;
  }();
  return family;
}

// hero must cast to 0 to 5, because the two arrays below are indexed without the range test that
// Padding and ArmShift make.
VeduvezSkinLayoutSpec O::Spec(Hero hero) {
  VeduvezSkinLayoutSpec spec;
  spec.Margin = 24;
  spec.Head = {16, 188, 80, 68};
  spec.Width = 224;
  // A lower density makes the same picture larger in the world: 224 pixels cover 2 units at 112
  // but about 2.6 at 86.
  static const int ppu[] = {106, 106, 100, 86, 112, 106};
  static const int hx[] = {20, 44, 40, 26, 16, 16};
  const int k = static_cast<int>(hero);
  spec.PixelsPerUnit = ppu[k];
  spec.HandPixel = {static_cast<float>(hx[k]), 12};
  // Starts at 1, so entry 0 keeps the value the spec was constructed with. Padding comes from the
  // same function Paint uses for its offset, which keeps the room reserved and the drawing shifted
  // by equal amounts.
  for (int i = 1; i < 13; ++i) {
    spec.Padding[i] = Padding(hero, i);
    spec.Shift[i] = ArmShift(hero, i);
  }
  // Room for the hammer and the shield. Both forearms, 4 and 6, get it although the gear is
  // painted on 6 alone, so the pair keeps matching sizes.
  const int extra = hero == Hero::Brenvik ? 20 : hero == Hero::Stromhal ? 10 : 0;
  spec.Grow[4] = spec.Grow[6] = extra;
  if (hero == Hero::Mavrok) spec.MassScale = 1.8f;
  return spec;
}

// The canvas takes its size from bounds and its x offset from Padding, after which the painters
// can use coordinates that ignore the padding. Different indexes of one part share a painter, so
// left and right limbs differ just by near and by the receding tint.
std::vector<Pixel> O::Paint(const VeduvezIntRect& bounds, int index, Hero hero) {
  C p(Family(), bounds.width, bounds.height, {Padding(hero, index), 0});
  switch (VeduvezSkinLayout::PartOf(index)) {
    case Part::Head: Head(p, hero); break;
    case Part::Chest: Chest(p, hero); break;
    case Part::Hips: Waist(p, hero); break;
    case Part::UpperArm: UpperArm(p, hero); break;
    case Part::Forearm: Forearm(p, hero, index == 6); break;
    case Part::Thigh: Thigh(p, hero); break;
    case Part::Shin: Shin(p, hero); break;
    case Part::Foot: Foot(p, hero);
  }
  // Comes after the painting so that the tint reaches the finished piece, gear included.
  if (VeduvezSkinLayout::IsFar(index)) p.Recede();
  // Pixels is a member of a local object, which the compiler does not move by itself on return;
  // without std::move the whole vector would be copied.
  return std::move(p.Pixels);
}

// The roster is built once, on the first call, with s running as the integer value of Hero. The
// offset handed to the paint callback is left unnamed because Paint works out its own. The vector
// is const and static, so references to its elements stay valid.
const VeduvezSkinLayout::LayoutPtr& O::LayoutOf(Hero hero) {
  static const std::vector<VeduvezSkinLayout::LayoutPtr> layouts = VeduvezSkinLayout::BuildRoster(
      6, [](int s) { return Spec(static_cast<Hero>(s)); },
      [](const VeduvezIntRect& r, VeduvezSkinOffset, int i, int s) { return Paint(r, i, static_cast<Hero>(s)); });
  return layouts[static_cast<size_t>(hero)];
}

const VeduvezSkinLayout::LayoutPtr& O::For(const std::string& id) {
  // Stores the addresses of the layouts, which is sound because LayoutOf returns references into a
  // static vector that does not change. The text at the end is the message for an id outside the
  // table.
  static const std::vector<std::pair<const char*, const VeduvezSkinLayout::LayoutPtr*>> table = {
      {"orrenfell_korvath", &LayoutOf(Hero::Korvath)}, {"orrenfell_stromhal", &LayoutOf(Hero::Stromhal)},
      {"orrenfell_brenvik", &LayoutOf(Hero::Brenvik)}, {"orrenfell_mavrok", &LayoutOf(Hero::Mavrok)},
      {"orrenfell_selvira", &LayoutOf(Hero::Selvira)}, {"orrenfell_darrowin", &LayoutOf(Hero::Darrowin)}};
  return VeduvezSkinLayout::Lookup(table, id, "Unknown Orrenfell character.");
}

// Has to list the same ids as the branches of PaintBackdrop: an id accepted here without a branch
// there would get an empty backdrop in Portrait.
bool O::HasBackdrop(const std::string& id) { return id == "orrenfell_brenvik" || id == "orrenfell_darrowin"; }

// Answers for the two heroes whose near forearm carries gear. The comma operator fills bounds
// first and then yields true as the result.
bool O::TryForearmBounds(const std::string& id, VeduvezIntRect& bounds) {
  if (id == "orrenfell_stromhal") return bounds = {28, 0, 24, 76}, true;
  if (id == "orrenfell_brenvik") return bounds = {22, 0, 28, 76}, true;
  // Clears the output, so a caller that ignores the result does not go on with an old rectangle.
  bounds = {};
  return false;
}

// Uses a canvas of the size of BackdropRect with no offset, in coordinates separate from those of
// the pieces. An id without a branch returns the canvas undrawn. Brenvik gets a cape with two dark
// folds, Darrowin a bow and a quiver.
std::vector<Pixel> O::PaintBackdrop(const std::string& id) {
  C p(Family(), BackdropRect.width, BackdropRect.height);
  const Ramp &R = Red(), &S = Steel(), &K = Black(), &P = Purple();
  if (id == "orrenfell_brenvik") {
    p.Panel(R, {12, 42, 18, 89, 24, 162, 33, 191, 43, 195, 67, 195, 76, 183, 84, 139, 94, 44, 80, 38, 65, 44, 49, 37,
                31, 44});
    p.Poly(R[0], {18, 48, 29, 157, 34, 184, 31, 102, 28, 48});
    p.Poly(R[1], {43, 46, 48, 174, 54, 184, 54, 91, 50, 42});
    p.Poly(R[1], {74, 46, 70, 171, 76, 182, 83, 119, 87, 45});
    L(p, 16, 47, 30, 49, R[4]);
    L(p, 33, 48, 49, 41, R[3]);
    L(p, 67, 48, 80, 42, R[4]);
    L(p, 89, 52, 79, 146, R[3]);
  } else if (id == "orrenfell_darrowin") {
    // The string, from 24, 109 to 24, 206. The first and last points of the bow table repeat these
    // ends, so the limbs meet the string.
    L(p, 24, 109, 24, 206, S[3]);
    const float bow[][2] = {{24, 109}, {14, 126}, {9, 150}, {10, 173}, {17, 194}, {24, 206}};
    // Six points make five segments; i + 1 reaches 5, the last row.
    for (int i = 0; i < 5; ++i) L(p, bow[i][0], bow[i][1], bow[i + 1][0], bow[i + 1][1], K[0], 4);
    L(p, 13, 128, 10, 150, S[3]);
    L(p, 11, 174, 18, 194, P[4]);
    p.R(7, 151, 5, 18, Brown()[2]);
    p.Panel(K, {27, 135, 39, 136, 44, 183, 31, 186});
    L(p, 29, 140, 33, 180, S[2]);
    L(p, 29, 178, 42, 176, Brown()[1], 3);
    // Three arrows 4 apart. The shafts start at 181, inside the quiver top, and are drawn over it.
    // Each vane reaches from b - 2 to b + 4, so neighbours overlap by 2 and the one to the right
    // lies in front.
    for (int b : {31, 35, 39}) {
      const float fb = static_cast<float>(b);
      L(p, fb, 181, fb + 2, 209, S[3]);
      p.Poly(P[3], {b, 201, b - 2, 208, b + 2, 214, b + 4, 207, b + 3, 201});
      L(p, fb + 2, 204, fb + 2, 214, Ivory()[2]);
    }
  }
  return std::move(p.Pixels);
}

// Looks the id up first, so an unknown one fails before anything is painted. PortraitOver gets the
// same BackdropRect that sized the backdrop canvas, which keeps pixel count and rectangle in step.
std::vector<Pixel> O::Portrait(const std::string& id) {
  const auto& layout = *For(id);
  if (!HasBackdrop(id)) return layout.Portrait();
  return VeduvezSkinLayout::PortraitOver(layout, PaintBackdrop(id), BackdropRect);
}
