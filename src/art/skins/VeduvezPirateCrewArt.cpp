/*
 * Paints six pirate characters as shaded shapes on small pixel canvases, one canvas for each of a
 * character's 13 body pieces, and hands out the resulting layouts by id or style. For relies on
 * LayoutOf, which has the roster built with Spec supplying the geometry and Paint the pixels;
 * Paint picks a painter by piece index and style. The painters share just the constant ramps and
 * the canvas passed in. Later strokes cover earlier ones, so the order of calls inside a painter
 * is part of the drawing. Coordinates are local to the piece, with y growing upward and the
 * characters facing right.
 */
#include "art/skins/VeduvezPirateCrewArt.h"

using P = VeduvezPirateCrewArt;
using Style = P::Style;
using Part = VeduvezSkinLayout::Part;
using C = VeduvezSkinCanvas;
using Ramp = P::Ramp;

// Ramps run from the darkest shade at index 0 to the lightest at index 5, and the painters index
// them on that assumption: low entries for creases, high ones for highlights. Being a
// function-local static, a table is initialised on first use, so other static initialisers can ask
// for it too.
const Ramp& P::Skin() { static const Ramp r = {0x79584D, 0xB37C59, 0xDBA373, 0xEFC392, 0xF8D9AC, 0xFFEDCC}; return r; }
// Stands in for Skin on Brannoc. SkinOf may return either ramp to code that uses the same indices
// for both, so the two must keep the same dark-to-light order.
const Ramp& P::Tan() { static const Ramp r = {0x654F46, 0x93674E, 0xB88359, 0xD6A474, 0xE9C294, 0xF6DFB4}; return r; }
const Ramp& P::Red() { static const Ramp r = {0x573D48, 0x91434B, 0xC45E52, 0xE77C61, 0xF4A47C, 0xFFD2A1}; return r; }
const Ramp& P::Blue() { static const Ramp r = {0x2B485C, 0x3F647E, 0x568A9D, 0x79B1BD, 0xA7D1D0, 0xD7E8DC}; return r; }
// Shared by Kerrow's trousers and shoes and by Veddrin's whole suit, so a new tint here changes
// both characters.
const Ramp& P::Navy() { static const Ramp r = {0x233B49, 0x304857, 0x435C69, 0x5A7881, 0x819E9F, 0xB7C8BB}; return r; }
const Ramp& P::Green() { static const Ramp r = {0x304E4C, 0x47785D, 0x68A273, 0x8FC58B, 0xBCE0AA, 0xE4EFC4}; return r; }
const Ramp& P::Ivory() { static const Ramp r = {0x496574, 0x77928F, 0xA9BDB0, 0xD3D9BF, 0xEEE8CD, 0xFFF5DC}; return r; }
const Ramp& P::Gold() { static const Ramp r = {0x735749, 0xA4804D, 0xD0A75D, 0xEBC87C, 0xF7DFA5, 0xFFEFC8}; return r; }
const Ramp& P::Orange() { static const Ramp r = {0x724C42, 0xAE623E, 0xD98444, 0xF3AB58, 0xFFCE81, 0xFFE6AE}; return r; }
const Ramp& P::Leather() { static const Ramp r = {0x45494B, 0x6B5D50, 0x998064, 0xBCA17B, 0xDAC69A, 0xF1E4BA}; return r; }
const Ramp& P::Pink() { static const Ramp r = {0x604757, 0x95627B, 0xC8869F, 0xE9ADC0, 0xF7D0D5, 0xFFE8DF}; return r; }
const Ramp& P::Fur() { static const Ramp r = {0x665449, 0x947250, 0xBB945F, 0xDAB982, 0xEDCEA2, 0xFFE8BB}; return r; }
// Also colours things that are not hair: the panel down Veddrin's shirt front, the cloth at
// Kerrow's hip and Plimmet's eyes.
const Ramp& P::Hair() { static const Ramp r = {0x253944, 0x33464F, 0x46575B, 0x5F7070, 0x87968D, 0xB5BC9E}; return r; }

namespace {

constexpr uint32_t Ink = P::Ink, Cream = P::Cream;

// Lets the painters write integer pixel positions. The number after the end point is the stroke
// width: L(p, 24, 44, 28, 50, 2, G[3]) is 2 wide.
void L(C& p, int x0, int y0, int x1, int y1, float t, uint32_t rgb) {
  p.Line(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1), static_cast<float>(y1), t, rgb);
}
// Chosen by argument count alone, so dropping the width from a longer call still compiles and
// silently gives a stroke of width 1.
void L(C& p, int x0, int y0, int x1, int y1, uint32_t rgb) { L(p, x0, y0, x1, y1, 1, rgb); }
// x1 and y1 are the opposite corner, not a width and height as in the Oval calls.
void Box(C& p, const Ramp& r, int x0, int y0, int x1, int y1) { p.Panel(r, {x0, y0, x1, y0, x1, y1, x0, y1}); }
/// The 8-vertex outline of a limb piece, corners cut.
void Limb(C& p, const Ramp& r, int x0, int y0, int x1, int y1) {
  // Each corner loses 1 pixel across and 2 up. A 14 by 42 upper arm therefore has its bottom edge
  // from x 1 to 13 and its left side from y 2 to 40. A piece narrower than 2 or lower than 4 would
  // make the vertices cross.
  p.Panel(r, {x0 + 1, y0, x1 - 1, y0, x1, y0 + 2, x1, y1 - 2, x1 - 1, y1, x0 + 1, y1, x0, y1 - 2, x0, y0 + 2});
}

// The neck goes first so that the jaw, which starts at y 9, covers its top end at y 15. Hair and
// eyes are left to the callers, because they differ by character; whatever must show behind the
// head has to be painted before this call.
void Face(C& p, const Ramp& skin) {
  p.Panel(skin, {31, 0, 44, 0, 45, 15, 32, 15});
  p.Panel(skin, {20, 40, 23, 48, 43, 51, 53, 45, 56, 34, 60, 29, 55, 26, 55, 17, 49, 11, 36, 9, 27, 14, 23, 24});
  p.Oval(skin, 18, 24, 12, 16);
  L(p, 23, 27, 23, 33, skin[1]);
  p.R(24, 32, 2, 3, skin[4]);
  p.Poly(skin[1], {28, 18, 34, 12, 46, 12, 50, 15, 37, 14});
  p.R(48, 29, 5, 1, skin[4]);
  p.R(50, 25, 4, 2, skin[4]);
  L(p, 33, 7, 42, 7, skin[1]);
  p.R(39, 3, 3, 3, skin[4]);
}

// x and y are the lower left corner of the white. The lid line carries the mood: stern drops
// towards the nose, otherwise it rises. Eye(p, 33, 29, true) draws the lid from (33, 35) to (40,
// 33), cutting into the white whose top is at y 34; with false it ends at (40, 36), clear of it.
void Eye(C& p, int x, int y, bool stern) {
  p.Poly(P::Ivory()[4], {x, y, x + 7, y + 1, x + 8, y + 5, x + 1, y + 5});
  p.R(x + 4, y + 1, 3, 4, Ink);
  p.R(x + 5, y + 4, 1, 1, Cream);
  if (stern) L(p, x, y + 6, x + 7, y + 4, Ink);
  else L(p, x, y + 6, x + 7, y + 7, Ink);
  p.R(x + 1, y - 1, 5, 1, P::Skin()[1]);
}

// Fills the lowest 13 rows of a forearm piece. Callers paint the arm first and the fist over its
// end, which hides the seam.
void Grip(C& p, const Ramp& skin) {
  p.Panel(skin, {3, 0, 10, 0, 12, 3, 11, 11, 8, 13, 3, 12, 0, 9, 0, 3});
  p.R(2, 3, 2, 6, skin[1]);
  p.R(4, 9, 5, 2, skin[4]);
  p.R(5, 4, 7, 4, skin[0]);
  // Opens a slot in the fist, so it must follow the panel and the dark patch, which would
  // otherwise fill it again. The HandPixel {8, 6} set in Spec has coordinates inside this slot;
  // keep the two in step. Whatever is painted after this must stay out of the slot.
  p.Clear(6, 5, 6, 2);
  p.R(6, 3, 4, 1, skin[4]);
  p.R(8, 8, 3, 1, skin[5]);
  p.R(4, 1, 3, 1, skin[2]);
}

void TamselHead(C& p) {
  const Ramp &H = P::Hair(), &G = P::Gold(), &R = P::Red(), &S = P::Skin();
  Face(p, S);
  // The hair lies over the face and under the hat, so it has to come between the two.
  p.Panel(H, {20, 33, 17, 43, 21, 53, 31, 57, 47, 55, 55, 46, 53, 35, 48, 41, 45, 35, 41, 43, 37, 38, 33, 45, 28, 36,
              27, 26, 23, 30});
  L(p, 22, 39, 24, 47, H[3]);
  L(p, 31, 45, 34, 50, H[3]);
  p.Panel(G, {18, 49, 22, 60, 31, 64, 47, 64, 55, 59, 58, 48});
  p.Poly(R[1], {19, 49, 57, 49, 56, 54, 21, 54});
  p.R(23, 52, 31, 2, R[3]);
  p.R(28, 59, 18, 2, G[4]);
  // The brim spans y 40 to 51 and covers the lower edge of the band, which starts at 49. Painted
  // any earlier, it would end up under the crown and band.
  p.Panel(G, {5, 44, 13, 49, 29, 51, 52, 51, 65, 48, 72, 44, 68, 41, 56, 40, 34, 41, 15, 41});
  L(p, 12, 45, 32, 47, G[4]);
  L(p, 33, 47, 58, 46, G[5]);
  L(p, 22, 42, 54, 42, G[1]);
  // a takes the values 22, 27 and so on up to 52, giving seven slanted strokes; the last ends at
  // (54, 58), still inside the crown.
  for (int a = 22; a < 55; a += 5) L(p, a, 55, a + 2, 58, G[2]);
  Eye(p, 33, 29, false);
  Eye(p, 47, 30, false);
  // The smaller Cream shape lies inside the Ink one, and the Ink left uncovered becomes the
  // outline of the mouth. In the opposite order the teeth would vanish.
  p.Poly(Ink, {35, 22, 53, 23, 50, 17, 40, 16});
  p.Poly(Cream, {37, 21, 51, 22, 49, 19, 40, 18});
  L(p, 47, 26, 53, 26, S[0]);
  p.R(49, 24, 1, 4, S[0]);
  p.R(52, 24, 1, 4, S[0]);
  p.R(30, 23, 3, 2, S[3]);
  p.R(41, 14, 6, 1, S[4]);
}

void KerrowHead(C& p) {
  const Ramp &G = P::Green(), &S = P::Skin();
  Face(p, S);
  p.Panel(G, {18, 29, 17, 42, 20, 52, 24, 56, 26, 62, 32, 58, 36, 62, 40, 58, 46, 62, 48, 56, 54, 58, 54, 52, 59, 50,
              55, 44, 50, 40, 40, 42, 30, 40, 26, 34, 22, 30});
  L(p, 24, 44, 28, 50, 2, G[3]);
  L(p, 34, 47, 38, 54, 2, G[4]);
  L(p, 43, 47, 49, 53, 2, G[3]);
  p.R(29, 42, 3, 2, G[1]);
  Eye(p, 33, 29, true);
  Eye(p, 47, 30, true);
  L(p, 35, 21, 51, 20, S[0]);
  p.R(46, 18, 5, 1, S[4]);
  // The rings are 6 high but only 4 rows apart, so they overlap by two rows. Going from the lowest
  // up puts each higher ring over the one below it.
  for (int b : {20, 24, 28}) {
    p.Oval(P::Gold(), 19, static_cast<float>(b), 4, 6);
    p.R(20, b + 3, 1, 2, P::Gold()[5]);
  }
  p.R(28, 33, 2, 4, S[1]);
  p.R(49, 38, 5, 1, G[0]);
  L(p, 31, 13, 36, 11, S[1]);
}

void YstrelHead(C& p) {
  const Ramp &O = P::Orange(), &S = P::Skin();
  // The mass of hair behind the head must precede Face, and the fringe must follow it. Merged into
  // one panel, the hair would either hide the face or disappear behind it.
  p.Panel(O, {20, 3, 15, 16, 15, 36, 20, 50, 32, 59, 48, 58, 58, 50, 63, 38, 62, 22, 58, 10, 50, 4, 34, 8});
  Face(p, S);
  p.Panel(O, {16, 40, 20, 52, 32, 58, 46, 57, 54, 50, 56, 40, 54, 26, 52, 14, 50, 8, 48, 24, 46, 36, 40, 42, 30,
              42, 24, 36, 20, 28});
  p.Poly(O[3], {20, 12, 22, 30, 26, 44, 30, 53, 34, 50, 30, 40, 26, 26, 24, 11});
  L(p, 25, 46, 31, 52, 2, O[4]);
  L(p, 35, 53, 44, 51, 2, O[5]);
  L(p, 49, 33, 53, 18, 2, O[2]);
  L(p, 55, 25, 58, 12, O[4]);
  Eye(p, 34, 28, false);
  Eye(p, 47, 29, false);
  L(p, 32, 34, 36, 36, Ink);
  L(p, 50, 36, 55, 35, Ink);
  p.R(32, 23, 4, 2, 0xE3A187);
  p.R(51, 24, 4, 2, 0xE3A187);
  L(p, 41, 20, 49, 21, 0x9F655B);
  p.R(43, 19, 4, 1, 0xEAB297);
  p.Oval(P::Gold(), 25, 23, 4, 6);
  p.R(26, 27, 1, 1, Cream);
}

void BrannocHead(C& p) {
  const Ramp &H = P::Hair(), &T = P::Tan(), &G = P::Gold(), &I = P::Ivory(), &B = P::Blue();
  // These two ovals lie behind the head; the two after Face repeat the hair at its side, where the
  // face outline would otherwise cover it.
  p.Oval(H, 12, 23, 26, 29);
  p.Oval(H, 17, 38, 34, 18);
  Face(p, T);
  p.Oval(H, 15, 35, 10, 13);
  p.Oval(H, 17, 25, 8, 12);
  // Reaches x 74, while the outline in Face stops at 60, so this head depends on the full 80 pixel
  // width of the piece.
  p.Panel(T, {51, 29, 74, 26, 72, 22, 56, 22, 51, 24});
  L(p, 57, 27, 69, 26, T[4]);
  p.R(70, 24, 2, 1, T[5]);
  p.Panel(G, {18, 43, 22, 56, 32, 61, 46, 61, 55, 55, 57, 43});
  p.Panel(I, {17, 41, 57, 41, 57, 49, 17, 49});
  L(p, 23, 47, 48, 47, Cream);
  L(p, 22, 43, 53, 44, G[1]);
  p.Panel(I, {17, 44, 20, 40, 14, 29, 9, 31, 12, 42});
  p.Panel(P::Leather(), {19, 49, 57, 49, 57, 55, 19, 55});
  // Each lens is an 8 by 7 oval set 2 pixels inside a 12 by 11 gold one, which leaves an even rim
  // of 2 pixels. The gold must come first, and moving a lens means moving both ovals.
  p.Oval(G, 26, 48, 12, 11);
  p.Oval(B, 28, 50, 8, 7);
  p.Oval(G, 43, 48, 12, 11);
  p.Oval(B, 45, 50, 8, 7);
  p.R(30, 54, 4, 1, B[5]);
  p.R(47, 54, 4, 1, B[5]);
  p.R(38, 52, 5, 2, G[3]);
  Eye(p, 34, 30, false);
  Eye(p, 47, 31, false);
  p.Poly(Ink, {36, 22, 53, 22, 50, 16, 40, 16});
  p.R(39, 19, 10, 2, Cream);
  p.R(44, 14, 6, 2, T[1]);
  L(p, 16, 30, 18, 34, H[3]);
  p.R(17, 39, 2, 2, H[3]);
}

void VeddrinHead(C& p) {
  const Ramp &G = P::Gold(), &S = P::Skin(), &H = P::Hair();
  Face(p, S);
  p.Panel(G, {18, 20, 16, 34, 18, 46, 24, 55, 34, 60, 46, 58, 54, 52, 56, 44, 52, 40, 48, 44, 44, 40, 38, 44, 30, 40,
              26, 32, 24, 24, 21, 20});
  p.Poly(G[3], {20, 30, 24, 44, 30, 52, 40, 55, 47, 50, 40, 46, 32, 44, 26, 36});
  L(p, 26, 51, 37, 55, 2, G[5]);
  L(p, 38, 53, 48, 50, G[4]);
  L(p, 22, 30, 26, 43, G[1]);
  L(p, 33, 32, 37, 44, G[4]);
  // This head gets a single eye. Where the other heads place one near x 33, a light strand of hair
  // runs from (33, 32) to (37, 44).
  Eye(p, 47, 29, true);
  L(p, 46, 38, 53, 39, G[0]);
  L(p, 53, 39, 55, 36, G[0]);
  p.R(52, 35, 3, 1, G[0]);
  p.R(51, 36, 1, 2, G[0]);
  L(p, 39, 20, 50, 21, S[0]);
  p.R(44, 14, 6, 1, H[1]);
  p.R(43, 15, 1, 2, H[2]);
  p.R(47, 15, 1, 2, H[2]);
  p.R(50, 16, 1, 2, H[2]);
  p.R(48, 18, 3, 1, S[4]);
}

// Does not use Face and draws its own neck and skull. The outer shapes reach x 79 and y 68, which
// is why Spec gives this character a head piece 80 by 68.
void PlimmetHead(C& p) {
  const Ramp &F = P::Fur(), &L2 = P::Leather(), &K = P::Pink(), &I = P::Ivory();
  Box(p, F, 31, 0, 47, 16);
  p.Panel(L2, {10, 38, 14, 46, 6, 52, 1, 58, 4, 60, 10, 56, 12, 64, 16, 68, 17, 60, 15, 54, 20, 50, 24, 44, 20, 38,
               14, 36});
  p.Panel(L2, {70, 38, 66, 46, 74, 52, 79, 58, 76, 60, 70, 56, 68, 64, 64, 68, 63, 60, 65, 54, 60, 50, 54, 44, 58,
               38, 64, 36});
  L(p, 10, 56, 17, 45, 2, L2[4]);
  L(p, 65, 56, 60, 46, 2, L2[4]);
  p.Oval(F, 7, 22, 20, 14);
  p.Oval(K, 11, 25, 12, 7);
  p.Oval(F, 55, 22, 20, 14);
  p.Oval(K, 59, 25, 12, 7);
  // The skull comes after the antlers and ears so that it covers their inner ends.
  p.Oval(F, 17, 4, 46, 40);
  p.Oval(P::Gold(), 28, 7, 30, 20);
  p.Panel(K, {20, 32, 17, 52, 24, 59, 56, 59, 62, 52, 58, 32});
  L(p, 22, 51, 26, 55, 2, K[4]);
  L(p, 28, 56, 49, 56, 2, K[5]);
  p.R(21, 38, 3, 10, K[1]);
  p.R(56, 39, 2, 10, K[4]);
  p.Panel(K, {9, 29, 14, 34, 40, 35, 66, 34, 72, 30, 66, 26, 40, 27, 14, 26});
  L(p, 18, 32, 60, 32, K[5]);
  L(p, 21, 27, 58, 27, K[1]);
  // Both wide strokes come before both narrow ones. The Cream then joins at the crossing and
  // leaves a 1 pixel darker edge around the whole cross; finishing one arm at a time would run the
  // second arm's edge across the first.
  L(p, 33, 40, 46, 51, 5, I[1]);
  L(p, 33, 51, 46, 40, 5, I[1]);
  L(p, 34, 41, 45, 50, 3, Cream);
  L(p, 34, 50, 45, 41, 3, Cream);
  p.Oval(P::Hair(), 28, 19, 6, 8);
  p.Oval(P::Hair(), 49, 19, 6, 8);
  p.R(30, 24, 2, 2, Cream);
  p.R(51, 24, 2, 2, Cream);
  p.Oval(P::Blue(), 38, 14, 11, 8);
  p.R(41, 19, 4, 1, P::Blue()[5]);
  L(p, 43, 14, 43, 10, Ink);
  L(p, 43, 10, 39, 9, Ink);
  L(p, 43, 10, 48, 11, Ink);
  p.R(26, 15, 5, 2, K[2]);
  p.R(53, 15, 5, 2, K[2]);
  L(p, 23, 11, 27, 8, F[1]);
  p.R(32, 6, 5, 1, F[4]);
}

// The common 42 by 54 chest outline. YstrelChest draws its own instead, narrowed to x 4 to 38 at
// the hem.
void Torso(C& p, const Ramp& r) { p.Panel(r, {0, 0, 42, 0, 42, 42, 36, 50, 28, 54, 14, 54, 6, 50, 0, 42}); }

void TamselChest(C& p) {
  const Ramp &S = P::Skin(), &R = P::Red(), &G = P::Gold();
  Torso(p, S);
  // The two vest halves leave the skin painted by Torso visible between them, from x 16 to 27 at
  // the hem.
  p.Panel(R, {0, 0, 16, 0, 14, 20, 16, 40, 12, 51, 6, 49, 0, 42});
  p.Panel(R, {27, 0, 42, 0, 42, 42, 36, 49, 30, 51, 26, 40, 28, 20});
  L(p, 11, 45, 9, 14, R[4]);
  L(p, 33, 46, 36, 40, 2, R[5]);
  L(p, 31, 33, 30, 8, R[1]);
  p.R(36, 13, 2, 20, R[3]);
  L(p, 16, 43, 21, 40, S[1]);
  L(p, 22, 40, 27, 43, S[1]);
  p.R(19, 34, 2, 4, S[1]);
  p.R(22, 28, 4, 1, S[4]);
  L(p, 18, 17, 22, 16, S[2]);
  p.R(22, 11, 1, 2, S[1]);
  for (int b : {10, 20, 30}) {
    p.Oval(G, 29, static_cast<float>(b), 4, 4);
    p.R(31, b + 2, 1, 1, Cream);
  }
  L(p, 3, 9, 10, 6, R[1]);
  L(p, 33, 4, 38, 6, R[4]);
  p.R(17, 51, 9, 2, S[4]);
}

void KerrowChest(C& p) {
  const Ramp &I = P::Ivory(), &G = P::Green();
  Torso(p, I);
  // The open neckline is skin laid over the shirt; the darker strips that follow run along its
  // edges and so need to be painted after it.
  p.Panel(P::Skin(), {13, 53, 29, 53, 26, 42, 21, 35, 16, 42});
  p.Poly(I[0], {11, 52, 16, 52, 21, 35, 15, 38});
  p.Poly(I[4], {12, 50, 15, 50, 19, 40, 14, 41});
  p.Poly(I[1], {32, 52, 27, 52, 22, 35, 28, 38});
  L(p, 29, 49, 25, 41, Cream);
  p.R(8, 43, 3, 4, I[4]);
  L(p, 7, 34, 10, 29, I[1]);
  L(p, 33, 36, 30, 28, I[2]);
  p.R(20, 11, 1, 24, I[1]);
  p.R(22, 12, 1, 21, I[4]);
  L(p, 4, 8, 14, 12, I[1]);
  L(p, 25, 10, 37, 7, I[1]);
  p.R(33, 41, 5, 2, Cream);
  p.R(36, 16, 2, 18, I[4]);
  // This band continues on the hip piece, where Hips fills y 20 to 39 with the same ramp for
  // Kerrow. Recolour both together or the waist splits at the joint.
  p.Panel(G, {1, 0, 41, 0, 41, 8, 2, 10});
  L(p, 5, 6, 36, 5, G[4]);
  L(p, 5, 2, 37, 2, G[0]);
}

void YstrelChest(C& p) {
  const Ramp &S = P::Skin(), &I = P::Ivory(), &B = P::Blue();
  p.Panel(S, {4, 0, 38, 0, 36, 20, 42, 36, 42, 42, 36, 50, 28, 54, 14, 54, 6, 50, 0, 40});
  // Smaller than the skin shape beneath it, so bare skin remains at the shoulders. The stripes
  // follow on top: the three straight ones are 4 high and repeat every 10 rows, starting at y 4,
  // 14 and 24.
  p.Panel(I, {6, 2, 36, 2, 34, 20, 40, 34, 40, 42, 34, 48, 27, 46, 21, 42, 15, 46, 8, 49, 2, 42, 4, 20});
  p.Poly(B[1], {3, 38, 9, 40, 15, 36, 21, 33, 27, 36, 33, 40, 39, 38, 38, 33, 30, 31, 21, 31, 12, 31, 3, 33});
  p.Poly(B[2], {4, 24, 38, 24, 38, 28, 4, 28});
  p.Poly(B[2], {4, 14, 38, 14, 38, 18, 4, 18});
  p.Poly(B[1], {4, 4, 38, 4, 38, 8, 4, 8});
  p.R(30, 25, 5, 2, B[4]);
  p.R(29, 15, 6, 2, B[4]);
  L(p, 9, 44, 11, 40, Cream);
  L(p, 32, 43, 35, 41, Cream);
  L(p, 16, 46, 20, 44, S[2]);
  L(p, 23, 44, 27, 46, S[2]);
  p.R(8, 12, 2, 11, I[1]);
  p.R(32, 19, 2, 4, Cream);
  L(p, 15, 50, 20, 47, P::Gold()[2]);
  L(p, 20, 47, 27, 50, P::Gold()[2]);
  p.Oval(P::Gold(), 20, 44, 3, 4);
}

void BrannocChest(C& p) {
  const Ramp &T = P::Tan(), &L2 = P::Leather(), &G = P::Gold();
  Torso(p, T);
  p.Panel(L2, {3, 0, 39, 0, 39, 30, 34, 34, 8, 34, 3, 30});
  // The straps start at y 27, inside the bib that reaches 34, so no gap opens between them. The
  // round fasteners sit on that overlap and therefore come after both.
  p.Panel(L2, {7, 27, 15, 27, 15, 51, 10, 51, 7, 44});
  p.Panel(L2, {29, 27, 36, 27, 36, 51, 29, 51});
  L(p, 10, 36, 12, 47, L2[4]);
  L(p, 32, 35, 31, 47, L2[4]);
  p.Oval(G, 9, 29, 5, 5);
  p.Oval(G, 30, 29, 5, 5);
  p.Panel(L2, {12, 10, 31, 10, 31, 22, 28, 25, 15, 25, 12, 22});
  p.R(15, 22, 13, 1, L2[4]);
  p.R(14, 12, 1, 9, L2[1]);
  p.R(27, 14, 1, 7, L2[3]);
  p.R(20, 18, 3, 3, G[2]);
  L(p, 17, 43, 23, 42, T[1]);
  L(p, 23, 42, 28, 44, T[1]);
  p.R(23, 38, 3, 1, T[4]);
  p.R(4, 5, 33, 3, L2[0]);
  L(p, 6, 8, 35, 8, L2[3]);
}

void VeddrinChest(C& p) {
  const Ramp &N = P::Navy(), &B = P::Blue(), &G = P::Gold();
  Torso(p, N);
  // The clothing is layered from the inside out: shirt, then the strip down its middle, then the
  // lapels, which trim the shirt's edges.
  p.Panel(B, {13, 53, 29, 53, 27, 30, 21, 22, 15, 30});
  p.Poly(B[4], {13, 52, 20, 52, 20, 44, 14, 42});
  p.Poly(B[4], {22, 52, 29, 52, 28, 42, 22, 44});
  p.Panel(P::Hair(), {20, 49, 24, 49, 25, 44, 24, 40, 25, 30, 22, 24, 19, 30, 20, 40, 19, 44});
  p.Poly(N[0], {6, 5, 14, 5, 18, 22, 13, 44, 14, 52, 10, 50, 8, 40, 6, 20});
  p.Poly(N[3], {9, 30, 13, 32, 16, 40, 15, 49, 12, 46, 10, 38});
  p.Poly(N[3], {25, 24, 30, 30, 36, 40, 35, 50, 30, 46, 27, 34});
  L(p, 31, 47, 29, 39, N[4]);
  L(p, 11, 45, 15, 36, N[4]);
  L(p, 24, 24, 28, 8, N[0]);
  // Places a pair of buttons at y 9, 17 and 25, one column at x 15 and one at x 30.
  for (int b : {9, 17, 25}) {
    p.Oval(G, 15, static_cast<float>(b), 3, 3);
    p.Oval(G, 30, static_cast<float>(b), 3, 3);
    p.R(16, b + 2, 1, 1, Cream);
    p.R(31, b + 2, 1, 1, Cream);
  }
  p.R(29, 32, 8, 2, N[0]);
  p.R(30, 34, 6, 1, N[4]);
  p.Poly(P::Ivory()[3], {31, 34, 36, 34, 36, 37, 34, 38, 32, 36});
  L(p, 5, 10, 11, 10, N[4]);
  L(p, 32, 5, 38, 6, N[3]);
  p.R(37, 16, 1, 14, N[3]);
}

void Hips(C& p, Style s) {
  const Ramp &B = P::Blue(), &N = P::Navy(), &O = P::Orange(), &L2 = P::Leather(), &G = P::Gold(),
             &Gr = P::Green(), &H = P::Hair();
  // The final choice, Navy, serves Kerrow and Veddrin. Plimmet does not get here, since Paint
  // sends his pieces to PlimmetBody.
  const Ramp& garment = s == Style::Tamsel ? B : s == Style::Ystrel ? O : s == Style::Brannoc ? L2 : N;
  Limb(p, garment, 0, 0, 38, 40);
  switch (s) {
    case Style::Tamsel:
      p.R(2, 32, 34, 6, B[0]);
      p.R(4, 36, 30, 2, B[3]);
      Box(p, L2, 4, 33, 34, 36);
      Box(p, G, 18, 31, 25, 38);
      p.R(20, 33, 3, 3, L2[0]);
      L(p, 7, 29, 8, 20, B[0]);
      L(p, 8, 20, 13, 17, B[0]);
      L(p, 30, 29, 28, 20, B[0]);
      p.R(5, 27, 2, 2, G[3]);
      L(p, 20, 28, 20, 11, B[0]);
      L(p, 22, 25, 22, 13, B[3]);
      p.R(7, 7, 7, 1, B[3]);
      p.R(27, 8, 5, 1, B[3]);
      return;
    case Style::Kerrow:
      // Covers the upper half of the trousers; the creases step by 4 rows to stay within it.
      p.Panel(Gr, {1, 20, 37, 20, 37, 39, 2, 39});
      for (int y0 : {23, 27, 31, 35}) {
        L(p, 4, y0, 34, y0 + 1, Gr[0]);
        p.R(17, y0 + 2, 15, 1, Gr[3]);
      }
      p.Panel(H, {3, 22, 8, 28, 14, 26, 12, 20, 6, 19});
      p.Poly(H[2], {2, 20, 6, 21, 9, 10, 7, 1, 3, 4});
      L(p, 18, 15, 18, 2, N[0]);
      p.R(25, 6, 2, 10, N[3]);
      return;
    case Style::Ystrel:
      Box(p, L2, 2, 32, 36, 38);
      Box(p, G, 20, 31, 29, 39);
      p.R(22, 33, 5, 4, L2[0]);
      L(p, 8, 29, 6, 4, O[1]);
      L(p, 14, 27, 12, 5, O[3]);
      L(p, 24, 28, 28, 5, O[1]);
      p.R(32, 10, 1, 15, O[4]);
      p.R(4, 3, 29, 2, O[0]);
      p.R(6, 5, 26, 1, O[3]);
      p.R(10, 34, 4, 1, L2[4]);
      return;
    case Style::Brannoc:
      Box(p, L2, 1, 30, 37, 38);
      p.R(3, 31, 32, 2, L2[0]);
      p.R(5, 36, 29, 1, L2[4]);
      Box(p, G, 18, 30, 26, 38);
      p.R(20, 32, 4, 4, L2[0]);
      L(p, 6, 25, 12, 22, L2[0]);
      L(p, 27, 22, 33, 25, L2[0]);
      L(p, 20, 27, 20, 9, L2[0]);
      p.R(22, 11, 1, 13, L2[4]);
      L(p, 6, 6, 12, 8, L2[1]);
      p.R(30, 8, 2, 10, L2[3]);
      return;
    default:
      // Veddrin's case. The coat hem lies over trousers of the same ramp, so the shape is told
      // apart by its panel shading and the light edge lines, with a notch up to y 26 in the
      // middle.
      p.Panel(N, {0, 19, 17, 21, 19, 26, 21, 21, 38, 19, 38, 39, 0, 39});
      L(p, 2, 23, 14, 21, N[4]);
      L(p, 27, 21, 36, 24, N[4]);
      p.R(19, 4, 1, 16, N[0]);
      p.R(22, 5, 1, 13, N[3]);
      L(p, 7, 16, 4, 8, N[0]);
      L(p, 30, 16, 33, 9, N[0]);
  }
}

const Ramp& SkinOf(Style s) { return s == Style::Brannoc ? P::Tan() : P::Skin(); }

void UpperArm(C& p, Style s, bool near) {
  const Ramp& skin = SkinOf(s);
  // Tamsel, Ystrel and Brannoc have bare arms, so for them the sleeve is simply the skin ramp.
  const Ramp& sleeve = s == Style::Kerrow ? P::Ivory() : s == Style::Veddrin ? P::Navy() : skin;
  Limb(p, sleeve, 0, 0, 14, 42);
  const Ramp &I = P::Ivory(), &N = P::Navy(), &B = P::Blue(), &L2 = P::Leather();
  if (s == Style::Kerrow) {
    // The short sleeve is made by painting skin over the lower 18 rows of an ivory limb; the cuff
    // then covers the join.
    Box(p, P::Skin(), 1, 0, 13, 18);
    p.R(0, 17, 14, 5, I[0]);
    p.R(1, 19, 12, 3, I[3]);
    p.R(4, 21, 8, 1, Cream);
    L(p, 3, 28, 6, 25, I[1]);
    p.R(10, 29, 2, 9, I[4]);
  } else if (s == Style::Veddrin) {
    L(p, 3, 9, 3, 31, N[0]);
    L(p, 10, 12, 11, 29, N[3]);
    L(p, 4, 36, 10, 36, N[4]);
    L(p, 4, 7, 9, 5, N[1]);
  } else {
    L(p, 3, 11, 3, 26, skin[1]);
    L(p, 10, 14, 11, 29, skin[4]);
    L(p, 4, 35, 9, 37, skin[4]);
    p.R(6, 5, 4, 1, skin[2]);
    // The marking belongs to one arm only. Paint passes near as true just for index 5 here, and
    // for index 6 in Forearm.
    if (s == Style::Ystrel && near) {
      L(p, 5, 28, 9, 32, 2, B[0]);
      L(p, 9, 32, 6, 35, 2, B[0]);
      L(p, 6, 35, 3, 31, B[0]);
      L(p, 5, 28, 8, 23, B[0]);
      L(p, 8, 23, 5, 20, B[0]);
      p.R(4, 28, 7, 1, B[1]);
    }
    if (s == Style::Brannoc) {
      p.R(0, 29, 14, 4, L2[0]);
      p.R(2, 31, 10, 1, L2[3]);
    }
  }
}

void Forearm(C& p, Style s, bool near) {
  const Ramp& skin = SkinOf(s);
  const Ramp& ramp = s == Style::Veddrin ? P::Navy() : skin;
  // Starts at y 9 because the rows below belong to the fist; the two overlap up to y 13.
  p.Panel(ramp, {1, 9, 11, 9, 12, 12, 12, 36, 10, 38, 2, 38, 0, 36, 0, 12});
  L(p, 3, 18, 3, 29, ramp[1]);
  L(p, 9, 19, 10, 31, ramp[4]);
  p.R(4, 34, 5, 1, ramp[3]);
  const Ramp &I = P::Ivory(), &B = P::Blue(), &G = P::Gold();
  if (s == Style::Veddrin) {
    p.R(1, 12, 10, 4, I[1]);
    p.R(2, 14, 8, 2, I[4]);
    p.Oval(G, 2, 18, 2, 2);
    p.Oval(G, 2, 22, 2, 2);
  } else if (s == Style::Ystrel && near) {
    p.R(0, 12, 12, 6, B[0]);
    p.R(1, 13, 10, 4, B[2]);
    p.Oval(G, 4, 12, 6, 6);
    p.Oval(I, 5, 13, 4, 4);
    p.R(7, 14, 1, 2, Ink);
  } else if (s == Style::Brannoc) {
    p.R(1, 12, 10, 6, I[1]);
    p.R(2, 13, 8, 4, I[3]);
    L(p, 2, 14, 9, 16, I[0]);
  }
  // Comes last so the fist covers the sleeve end and its slot stays open. It takes skin rather
  // than ramp, which gives Veddrin a bare hand below a navy sleeve.
  Grip(p, skin);
}

void Thigh(C& p, Style s) {
  const Ramp& r = s == Style::Tamsel ? P::Blue() : s == Style::Ystrel ? P::Skin() : s == Style::Brannoc ? P::Leather()
                                                                                                       : P::Navy();
  Limb(p, r, 0, 0, 18, 48);
  if (s == Style::Tamsel) {
    Box(p, P::Skin(), 2, 0, 16, 12);
    // The cuff spans y 9 to 15 and covers the top of the skin box, which ends at 12, hiding the
    // edge between knee and trouser leg.
    Box(p, P::Ivory(), 0, 9, 18, 15);
    p.R(3, 13, 12, 1, Cream);
    p.R(2, 10, 12, 1, P::Ivory()[1]);
    L(p, 4, 19, 4, 38, r[0]);
    L(p, 13, 20, 14, 34, r[3]);
    p.R(5, 24, 5, 1, r[2]);
    L(p, 5, 41, 11, 38, r[0]);
  } else if (s == Style::Ystrel) {
    const Ramp& O = P::Orange();
    // Carries the orange garment from the hip piece down onto the thigh, from y 36 to the top; the
    // rest of the leg stays skin.
    Box(p, O, 0, 36, 18, 48);
    p.R(2, 37, 14, 2, O[0]);
    p.R(3, 40, 13, 1, O[3]);
    L(p, 4, 13, 4, 28, r[1]);
    L(p, 13, 12, 14, 29, r[4]);
    p.Oval(P::Skin(), 4, 0, 11, 10);
    p.R(8, 7, 5, 1, r[4]);
  } else {
    L(p, 3, 10, 3, 37, r[0]);
    L(p, 13, 12, 14, 37, r[3]);
    L(p, 4, 42, 11, 39, r[1]);
    L(p, 5, 8, 12, 5, r[1]);
    if (s == Style::Veddrin) p.R(9, 9, 1, 29, r[4]);
    if (s == Style::Brannoc) {
      p.Panel(r, {4, 21, 15, 21, 15, 35, 4, 35, 4, 28});
      p.R(6, 33, 7, 1, r[4]);
      p.R(7, 29, 4, 2, r[1]);
    }
  }
}

void Shin(C& p, Style s) {
  const Ramp& r = s == Style::Tamsel || s == Style::Ystrel ? P::Skin() : s == Style::Brannoc ? P::Leather() : P::Navy();
  Limb(p, r, 0, 0, 16, 46);
  L(p, 3, 13, 3, 32, r[1]);
  L(p, 11, 12, 13, 33, r[4]);
  p.R(6, 39, 6, 2, r[3]);
  L(p, 5, 35, 10, 34, r[2]);
  const Ramp &L2 = P::Leather(), &N = P::Navy(), &G = P::Gold();
  if (s == Style::Ystrel || s == Style::Brannoc) {
    // The boot shaft covers the leg up to y 28, including the lower part of the creases painted
    // above.
    p.Panel(L2, {1, 0, 15, 0, 15, 28, 12, 28, 4, 28, 1, 26});
    p.R(1, 24, 14, 4, L2[0]);
    p.R(3, 26, 10, 1, L2[4]);
    L(p, 4, 5, 4, 20, L2[0]);
    p.R(11, 7, 1, 14, L2[4]);
    if (s == Style::Brannoc)
      for (int y0 : {7, 12, 17, 22}) {
        L(p, 6, y0, 10, y0 + 3, G[3]);
        L(p, 10, y0, 6, y0 + 3, G[2]);
      }
  } else if (s == Style::Kerrow) {
    L(p, 3, 8, 11, 6, N[0]);
    L(p, 4, 13, 11, 10, N[1]);
  } else if (s == Style::Veddrin) {
    p.R(9, 8, 1, 27, N[4]);
    p.R(1, 2, 14, 4, N[0]);
    p.R(3, 5, 10, 1, N[3]);
  }
}

void Foot(C& p, Style s) {
  const Ramp &L2 = P::Leather(), &G = P::Gold(), &N = P::Navy();
  if (s == Style::Tamsel) {
    // A sandal needs a different outline, with skin above a flat sole, so this branch returns
    // before the closed shoe shared by the others.
    p.Panel(L2, {0, 0, 34, 0, 34, 4, 30, 7, 10, 8, 2, 8, 0, 4});
    p.Panel(P::Skin(), {3, 5, 31, 5, 31, 8, 24, 10, 16, 12, 10, 14, 3, 12});
    L(p, 6, 12, 17, 6, 2, L2[0]);
    L(p, 17, 6, 25, 10, 2, L2[0]);
    L(p, 8, 12, 17, 7, L2[3]);
    p.R(3, 2, 26, 1, G[2]);
    p.R(25, 7, 1, 2, P::Skin()[1]);
    p.R(28, 6, 1, 2, P::Skin()[1]);
    return;
  }
  const Ramp& r = s == Style::Ystrel || s == Style::Brannoc ? L2 : N;
  // The shoe for the other four styles; the trim further down varies by style, and Kerrow gets
  // none.
  p.Panel(r, {0, 0, 34, 0, 34, 5, 30, 8, 18, 10, 14, 14, 2, 14, 0, 10});
  p.R(1, 0, 32, 3, Ink);
  p.R(3, 3, 27, 1, r[1]);
  L(p, 17, 9, 27, 8, r[4]);
  p.R(29, 6, 2, 2, r[4]);
  L(p, 12, 11, 16, 7, r[0]);
  p.R(6, 11, 6, 1, r[3]);
  if (s == Style::Ystrel) {
    p.R(4, 3, 5, 2, G[1]);
    p.R(5, 4, 3, 1, G[4]);
  } else if (s == Style::Brannoc) {
    p.R(15, 7, 5, 1, G[2]);
    p.R(12, 9, 5, 1, G[2]);
  } else if (s == Style::Veddrin) {
    p.R(21, 8, 6, 1, N[5]);
    p.R(4, 1, 7, 3, N[0]);
  }
}

// Covers all of Plimmet's pieces but the head, which Paint handles first. Shapes are drawn to the
// sizes in Spec's Rects, for example 38 by 41 for index 1 and 34 by 28 for index 2, so a resized
// rect needs matching changes here.
void PlimmetBody(C& p, int index) {
  const Ramp &F = P::Fur(), &R = P::Red(), &K = P::Pink(), &L2 = P::Leather();
  switch (index) {
    case 1:
      p.Panel(F, {3, 0, 35, 0, 38, 8, 38, 30, 34, 38, 26, 41, 12, 41, 4, 38, 0, 30, 0, 8});
      p.Oval(P::Gold(), 9, 3, 24, 30);
      p.Oval(F, 12, 6, 20, 27);
      L(p, 13, 22, 14, 29, F[4]);
      L(p, 26, 12, 29, 20, F[4]);
      p.R(19, 9, 2, 2, F[1]);
      L(p, 16, 6, 23, 5, F[2]);
      L(p, 8, 29, 10, 33, F[1]);
      L(p, 30, 28, 29, 32, F[1]);
      p.Poly(F[3], {4, 17, 8, 19, 7, 25, 5, 23, 4, 20});
      L(p, 12, 35, 18, 33, F[1]);
      L(p, 21, 33, 27, 35, F[1]);
      return;
    case 2:
      Limb(p, R, 0, 0, 34, 28);
      Box(p, K, 1, 20, 33, 27);
      p.R(3, 21, 28, 2, R[0]);
      p.R(8, 25, 20, 1, K[4]);
      p.R(16, 3, 2, 15, R[0]);
      p.R(19, 5, 1, 10, R[3]);
      L(p, 5, 16, 9, 13, R[1]);
      L(p, 26, 14, 29, 17, R[1]);
      p.R(4, 4, 9, 1, R[3]);
      p.R(23, 4, 7, 1, R[3]);
      return;
    // Paired limbs share one drawing; Paint darkens or leaves the result afterwards according to
    // IsFar.
    case 3: case 5:
      Limb(p, F, 0, 0, 14, 33);
      L(p, 3, 9, 3, 21, F[1]);
      L(p, 10, 11, 11, 25, F[4]);
      p.R(5, 28, 4, 1, F[4]);
      L(p, 3, 18, 5, 16, F[2]);
      return;
    case 4: case 6:
      Limb(p, F, 0, 8, 12, 30);
      L(p, 3, 16, 3, 25, F[1]);
      p.R(9, 19, 1, 7, F[4]);
      Grip(p, L2);
      p.R(3, 3, 1, 5, L2[0]);
      p.R(8, 9, 2, 1, L2[5]);
      return;
    case 7: case 10:
      Limb(p, F, 0, 0, 16, 31);
      // The trouser leg is laid over the fur from y 12 up, leaving the lower part of the limb
      // furred.
      p.Panel(R, {0, 12, 16, 12, 16, 29, 14, 31, 2, 31, 0, 29});
      p.R(1, 12, 14, 3, R[0]);
      p.R(3, 15, 11, 1, R[4]);
      L(p, 3, 18, 4, 27, R[1]);
      p.R(12, 20, 1, 7, R[3]);
      p.R(9, 4, 3, 5, F[4]);
      return;
    case 8: case 11:
      Limb(p, F, 0, 0, 14, 24);
      L(p, 3, 6, 3, 16, F[1]);
      L(p, 10, 6, 11, 18, F[4]);
      p.R(4, 19, 5, 1, F[3]);
      p.R(3, 0, 9, 5, L2[1]);
      return;
    // Receives the two feet, indices 9 and 12, and would also draw a foot for any unexpected
    // index.
    default:
      Limb(p, L2, 0, 0, 24, 14);
      p.R(1, 0, 21, 3, L2[0]);
      L(p, 15, 4, 17, 9, 2, L2[0]);
      L(p, 18, 9, 21, 7, L2[4]);
      p.R(5, 10, 7, 1, L2[4]);
      p.R(4, 3, 8, 1, L2[2]);
      p.R(19, 3, 3, 1, L2[3]);
  }
}

}  // namespace

const VeduvezSkinFamily& P::Family() {
  // Built once by the lambda on the first call, then shared by reference by each canvas that Paint
  // creates.
  static const VeduvezSkinFamily family = [] {
    VeduvezSkinFamily f;
    f.Scale = 1;
    f.Ink = Ink;
    f.LineMin = 0.55f;
    f.LineSample = 0;
    f.Shading = {0.12f, 0.32f, 0.43f, 0.12f, 0.65f, 1, false, true, true, 0.78f, 3, 0.48f, 0};
    f.RecedeR = 0.80f, f.RecedeG = 0.88f, f.RecedeB = 0.92f;
    return f;
  }();
  return family;
}

// Sets the geometry the styles have in common. The head is flush with the top of the sheet: 188 +
// 64 = 252, the Height. Only Plimmet replaces the sheet height, rects and pivots.
VeduvezSkinLayoutSpec P::Spec(Style style) {
  VeduvezSkinLayoutSpec spec;
  spec.Scale = 1;
  spec.Margin = 8;
  spec.Head = {0, 188, 80, 64};
  spec.Width = 80;
  spec.Height = 252;
  spec.PixelsPerUnit = 48;
  spec.HandPixel = {8, 6};
  if (style == Style::Plimmet) {
    spec.Height = 168;
    spec.MassScale = spec.TorqueScale = 0.65f;
    // Entries are x, y, width, height by piece index: head, chest, hips, two arms of two pieces,
    // then two legs of three. The head again ends at the sheet height, 100 + 68 = 168.
    // Neighbouring pieces overlap on purpose, so that a bent joint does not open a gap.
    spec.Rects = std::array<VeduvezIntRect, 13>{{{0, 100, 80, 68}, {20, 67, 38, 41}, {22, 49, 34, 28},
                                                 {12, 70, 14, 33}, {13, 48, 12, 30}, {54, 70, 14, 33},
                                                 {55, 48, 12, 30}, {23, 24, 16, 31}, {24, 8, 14, 24},
                                                 {22, 0, 24, 14}, {41, 24, 16, 31}, {42, 8, 14, 24},
                                                 {40, 0, 24, 14}}};
    // Indexed like Rects and in the same sheet coordinates. Each joint lies where two pieces
    // overlap: the elbow at y 74 is between the bottom of the upper arm at 70 and the top of the
    // forearm at 48 + 30 = 78. Moving a rect means checking its pivot too.
    spec.Pivots = std::array<std::array<int, 2>, 13>{{{39, 106}, {0, 0}, {39, 73}, {19, 98}, {19, 74}, {61, 98},
                                                      {61, 74}, {31, 54}, {31, 29}, {31, 11}, {49, 54}, {49, 29},
                                                      {49, 11}}};
  }
  return spec;
}

std::vector<Pixel> P::Paint(const VeduvezIntRect& bounds, int index, Style style) {
  C p(Family(), bounds.width, bounds.height);
  // Indexed by the numeric value of Style, so both tables must follow the order of that enum. The
  // second has no entry for Plimmet, hence the smaller bound where it is used.
  static void (*const heads[])(C&) = {TamselHead, KerrowHead, YstrelHead, BrannocHead, VeddrinHead, PlimmetHead};
  static void (*const chests[])(C&) = {TamselChest, KerrowChest, YstrelChest, BrannocChest, VeddrinChest};
  const int s = static_cast<int>(style);
  if (index == 0) {
    if (s >= 0 && s < 6) heads[s](p);
    // Returns before the far-side step, as heads are not dimmed. The move hands over the pixel
    // buffer without a copy; returning a member of a local object would not move it by itself.
    return std::move(p.Pixels);
  }
  if (style == Style::Plimmet) {
    PlimmetBody(p, index);
  } else {
    switch (VeduvezSkinLayout::PartOf(index)) {
      case Part::Head: break;
      case Part::Chest: if (s >= 0 && s < 5) chests[s](p); break;
      case Part::Hips: Hips(p, style); break;
      case Part::UpperArm: UpperArm(p, style, index == 5); break;
      case Part::Forearm: Forearm(p, style, index == 6); break;
      case Part::Thigh: Thigh(p, style); break;
      case Part::Shin: Shin(p, style); break;
      case Part::Foot: Foot(p, style);
    }
  }
  // Works on the finished drawing, so highlights and trim recede together with the base shapes.
  if (VeduvezSkinLayout::IsFar(index)) p.Recede();
  return std::move(p.Pixels);
}

const VeduvezSkinLayout::LayoutPtr& P::LayoutOf(Style style) {
  // The roster is set up once, on the first call, for the numbers 0 to 5 cast to Style. Neither
  // Spec nor Paint may call LayoutOf, since that would re-enter this initialiser.
  static const std::vector<VeduvezSkinLayout::LayoutPtr> layouts = VeduvezSkinLayout::BuildRoster(
      6, [](int s) { return Spec(static_cast<Style>(s)); },
      [](const VeduvezIntRect& r, VeduvezSkinOffset o, int i, int s) { return Paint(r, i, static_cast<Style>(s)); });
  // The index is unchecked, so style must be one of the six. The reference stays usable because
  // the vector is never changed after it is built.
  return layouts[static_cast<size_t>(style)];
}

const VeduvezSkinLayout::LayoutPtr& P::For(const std::string& id) {
  // Stores pointers into LayoutOf's vector rather than copies, which relies on that vector keeping
  // its elements in place. Filling the table triggers the roster setup for all six characters.
  static const std::vector<std::pair<const char*, const VeduvezSkinLayout::LayoutPtr*>> table = {
      {"pirate_kerrow", &LayoutOf(Style::Kerrow)},   {"pirate_ystrel", &LayoutOf(Style::Ystrel)},
      {"pirate_brannoc", &LayoutOf(Style::Brannoc)}, {"pirate_veddrin", &LayoutOf(Style::Veddrin)},
      {"pirate_plimmet", &LayoutOf(Style::Plimmet)}};
  // Tamsel has no row in the table; his layout is handed to Lookup separately as the last
  // argument.
  return VeduvezSkinLayout::Lookup(table, id, "", &LayoutOf(Style::Tamsel));
}
