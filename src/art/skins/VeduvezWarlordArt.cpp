/*
 * Paints seven characters as sets of separate body parts and hands out the finished layouts by id.
 * For finds a layout through LayoutOf, which builds the whole roster once from two callbacks: Spec
 * gives a character's measurements and Paint draws one part. Paint opens a canvas shifted by the
 * part's padding, passes it to the painter for that part, and tones far parts down at the end. The
 * painters share colour ramps, small motif helpers and the Padding table. They work from back to
 * front with y growing upward, so the order of calls decides what covers what.
 */
#include "art/skins/VeduvezWarlordArt.h"

using A = VeduvezWarlordArt;
using Ch = A::Character;
using Ramp = A::Ramp;
using Part = VeduvezSkinLayout::Part;
using C = VeduvezSkinCanvas;

// A ramp runs from its darkest shade at index 0 to its lightest at index 5, and the painters count
// on that order: low indexes draw creases and shadow, high ones highlights. As function-local
// statics the ramps are ready at the first call, even one made while another static is being
// initialised, and the references stay valid while the program runs.
const Ramp& A::Skin() { static const Ramp r = {0x8F5E57, 0xC98C72, 0xE9B18B, 0xF7CDA2, 0xFFDFB5, 0xFFEDCE}; return r; }
const Ramp& A::WarmSkin() { static const Ramp r = {0xA56C70, 0xCF9690, 0xEDB9A6, 0xF8D2BC, 0xFFE4CF, 0xFFF1DF}; return r; }
const Ramp& A::SilkHair() { static const Ramp r = {0x171B2C, 0x24263E, 0x363750, 0x50506A, 0x73728A, 0x9A95AA}; return r; }
const Ramp& A::Tan() { static const Ramp r = {0x6C4B48, 0x9C6B55, 0xC28B65, 0xDFAA7C, 0xEFC493, 0xFFDCAE}; return r; }
const Ramp& A::Pale() { static const Ramp r = {0x514968, 0x7D7295, 0xA79DBC, 0xC7BFD9, 0xE1D9E8, 0xF6EBEF}; return r; }
const Ramp& A::SeaSkin() { static const Ramp r = {0x283E59, 0x3E6680, 0x568DA0, 0x75AFBA, 0x9BCBD0, 0xC7E5DC}; return r; }
const Ramp& A::Hair() { static const Ramp r = {0x171D2B, 0x242C3B, 0x35404E, 0x505B65, 0x738079, 0x9BA294}; return r; }
const Ramp& A::Black() { static const Ramp r = {0x1A2230, 0x28303E, 0x39434F, 0x505C65, 0x74817F, 0xA3AAA0}; return r; }
const Ramp& A::Ivory() { static const Ramp r = {0x687481, 0x9BA8AA, 0xC5CEBF, 0xE4E4CA, 0xF7EDCF, 0xFFF7DF}; return r; }
const Ramp& A::Gold() { static const Ramp r = {0x6E4A3B, 0xA37445, 0xD0A052, 0xECC76C, 0xFFE397, 0xFFF2BD}; return r; }
const Ramp& A::Red() { static const Ramp r = {0x572C43, 0x86394A, 0xB84950, 0xDC6260, 0xF18B78, 0xFFB79A}; return r; }
const Ramp& A::Wine() { static const Ramp r = {0x34283B, 0x553047, 0x7B3E58, 0xA1546C, 0xC77B89, 0xE6A5A3}; return r; }
const Ramp& A::Pink() { static const Ramp r = {0x683C62, 0xA55079, 0xD8799D, 0xEF9FBC, 0xFFC6D5, 0xFFE0E1}; return r; }
const Ramp& A::Purple() { static const Ramp r = {0x302C49, 0x4B3D63, 0x705681, 0x9674A0, 0xBB9ABB, 0xDCC3D0}; return r; }
const Ramp& A::Green() { static const Ramp r = {0x263B3C, 0x38524C, 0x527365, 0x74917A, 0x9EB394, 0xC4CFAD}; return r; }
const Ramp& A::Blue() { static const Ramp r = {0x283653, 0x3C5375, 0x587DA0, 0x7DA4BD, 0xAACBD2, 0xD3E5DF}; return r; }
const Ramp& A::Orange() { static const Ramp r = {0x6A4139, 0x9D5B3F, 0xCD7E45, 0xEAA055, 0xF7C173, 0xFFDDA0}; return r; }
const Ramp& A::Leather() { static const Ramp r = {0x302C35, 0x51423E, 0x77604C, 0x9F805C, 0xC5A574, 0xE5CB99}; return r; }

// Selkor, Hollifax and Tobrec take the Tan default. Some painters name a skin ramp directly, such
// as Tan in SelkorHead and Skin in the chest of Dravos, so a new complexion must be changed there
// too or face and body no longer match.
const Ramp& A::Complexion(Ch c) {
  switch (c) {
    case Ch::Dravos: return Skin();
    case Ch::Quessor: return Pale();
    case Ch::Ilvane: return WarmSkin();
    case Ch::Marrok: return SeaSkin();
    default: return Tan();
  }
}
// Tobrec and Marrok share the default. Waist, Thigh and Shin read the same ramp, so trouser legs
// run on across the joints without a break in colour; the shins of Marrok are bare and use
// Complexion instead.
const Ramp& A::Pants(Ch c) {
  switch (c) {
    case Ch::Dravos: case Ch::Ilvane: return Wine();
    case Ch::Selkor: return Black();
    case Ch::Hollifax: return Ivory();
    case Ch::Quessor: return Purple();
    default: return Orange();
  }
}
// For Ilvane this is the same ramp that Complexion returns, so the base shape in UpperArm comes
// out as a bare arm with no special case. Dravos, Selkor and Tobrec take the default.
const Ramp& A::Sleeve(Ch c) {
  switch (c) {
    case Ch::Hollifax: return Pink();
    case Ch::Quessor: return Purple();
    case Ch::Ilvane: return WarmSkin();
    case Ch::Marrok: return Orange();
    default: return Black();
  }
}

// Extra drawing units on the left of a part, for art wider than the base figure. Paint moves the
// canvas origin by this amount, so a painter may draw from x = -q; most base outlines also widen
// by q on the right.
int A::Padding(Ch c, int index) {
  // Rows follow the numeric value of the character, columns the part index; a row written as {0}
  // is zero throughout. Columns 3 and 5, 4 and 6, 7 and 10, and 8 and 11 must stay equal, because
  // the limb painters read the first of each pair for both sides while Paint sets the origin from
  // the actual index.
  static const int table[7][13] = {{0}, {0, 9, 8, 5, 2, 5, 2, 4, 0, 0, 4, 0, 0}, {0, 0, 0, 4, 0, 4, 0, 0, 0, 0, 0, 0, 0},
                                   {0, 7, 4, 2, 1, 2, 1, 1, 1, 0, 1, 1, 0}, {0, 8, 4, 2, 1, 2, 1, 1, 1, 0, 1, 1, 0},
                                   {0}, {0, 12, 10, 4, 3, 4, 3, 4, 3, 0, 4, 3, 0}};
  const int k = static_cast<int>(c);
  // An unknown character or part gets no padding rather than a read past the table.
  return k >= 0 && k < 7 && index >= 0 && index < 13 ? table[k][index] : 0;
}

// Moves the arms apart to suit broad shoulders. Upper arm and forearm of one side get the same
// shift, which keeps the elbow joined: character 1 gets -7 for parts 3 and 4, +7 for parts 5 and
// 6, and 0 elsewhere.
int A::ArmShift(Ch c, int index) {
  static const int shift[] = {0, 7, 0, 5, 6, 0, 8};
  const int k = static_cast<int>(c);
  if (k < 0 || k >= 7) return 0;
  return index == 3 || index == 4 ? -shift[k] : index == 5 || index == 6 ? shift[k] : 0;
}

namespace {

// Puts the colour before the thickness so that the common one-unit stroke can leave the thickness
// out.
void L(C& p, float x0, float y0, float x1, float y1, uint32_t rgb, float t = 1) { p.Line(x0, y0, x1, y1, t, rgb); }
void L3(C& p, float x0, float y0, float x1, float y1, float x2, float y2, uint32_t rgb, float t = 1) {
  L(p, x0, y0, x1, y1, rgb, t);
  L(p, x1, y1, x2, y2, rgb, t);
}
void Box(C& p, const Ramp& r, int x0, int y0, int x1, int y1) { p.Panel(r, {x0, y0, x1, y0, x1, y1, x0, y1}); }

// The s is half the diagonal: centre x = 6 with s = 3 spans 3 to 9. Callers need that much room on
// each side, padding included.
void Diamond(C& p, int x, int y, int s, uint32_t color) { p.Poly(color, {x, y + s, x + s, y, x, y - s, x - s, y}); }
// The outline reaches one unit past x + w and twelve above y, so Feather(p, 7, 7, 7) covers x 7 to
// 15 and y 7 to 19. Stacked feathers placed nine units apart therefore overlap.
void Feather(C& p, int x, int y, int w) {
  p.Panel(A::Pink(), {x, y, x + w, y + 5, x + w + 1, y + 12, x + w - 3, y + 10, x, y + 5});
  L(p, static_cast<float>(x + 2), static_cast<float>(y + 3), static_cast<float>(x + w - 1), static_cast<float>(y + 9),
    A::Pink()[4]);
}
// The list leaves out 12 and 18 to keep the throat open: the tuft for 6 ends at x = 19 and the one
// for 24 starts at x = 30. Offsets 0, 6 and 24 sit five units higher than the outer ones. The
// whole row spans x = -6 to 49, which needs the wide chest padding of Selkor.
void FurCollar(C& p, const Ramp& r) {
  for (int i : {-12, -6, 0, 6, 24, 30, 36}) {
    const int y0 = i >= 0 && i < 30 ? 42 : 37;
    p.Panel(r, {i + 6, y0, i + 9, y0 - 5, i + 13, y0 + 3, i + 10, y0 + 11, i + 6, y0 + 9});
    L(p, static_cast<float>(i + 8), static_cast<float>(y0 + 2), static_cast<float>(i + 10), static_cast<float>(y0 + 7),
      r[4]);
  }
}
// A round head with two ink eyes, a small jaw and two crossed strokes below. With s = 3 and x = 20
// the oval starts at 17 and the eyes fall on 18 and 21. The strokes reach down to y - s - 4, so
// leave that much space under the centre.
void Skull(C& p, int x, int y, int s) {
  p.Oval(A::Ivory()[4], static_cast<float>(x - s), static_cast<float>(y - s), static_cast<float>(2 * s),
         static_cast<float>(2 * s));
  p.R(x - s + 1, y, 1, 1, A::Ink);
  p.R(x + s - 2, y, 1, 1, A::Ink);
  p.R(x - 1, y - s - 1, 3, 2, A::Ivory()[4]);
  const float fx = static_cast<float>(x), fy = static_cast<float>(y), fs = static_cast<float>(s);
  L(p, fx - fs - 1, fy - fs - 2, fx + fs + 1, fy - fs - 4, A::Ivory()[3]);
  L(p, fx - fs - 1, fy - fs - 4, fx + fs + 1, fy - fs - 2, A::Ivory()[3]);
}
void Spot(C& p, int x, int y) {
  p.Poly(A::Ivory()[3], {x - 3, y - 3, x - 4, y + 2, x - 1, y + 4, x + 3, y + 2, x + 4, y - 2, x + 1, y - 4});
}
// Draws the closed hand over the lower end of the forearm. The ink block goes down first and the
// slot is then cleared out of it, which leaves an ink rim around a gap; in the other order the ink
// would fill the slot again. Spec places HandPixel at the same spot.
void Grip(C& p, const Ramp& k) {
  p.Panel(k, {3, 0, 10, 0, 12, 3, 11, 10, 8, 13, 3, 12, 0, 9, 0, 3});
  L(p, 2, 3, 4, 2, k[0]);
  L(p, 4, 10, 9, 10, k[1]);
  p.R(5, 4, 7, 4, A::Ink);
  p.Clear(6, 5, 6, 2);
  p.R(6, 3, 4, 1, k[4]);
}
// Five points make four zigzag strokes that hang twelve units down from (x, y). The eye comes last
// because it lies inside the two-unit block of the snake's head.
void SnakeEarring(C& p, int x, int y) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  const float pts[][2] = {{fx, fy}, {fx - 2, fy - 3}, {fx + 2, fy - 6}, {fx - 1, fy - 10}, {fx + 3, fy - 12}};
  for (int i = 0; i < 4; ++i) L(p, pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1], A::Gold()[3], 2);
  p.R(x, y, 2, 2, A::Gold()[5]);
  p.R(x + 2, y - 12, 2, 2, A::Gold()[4]);
  p.R(x + 3, y - 11, 1, 1, A::Ink);
}

// Lays the skin that the head painters build on, neck first so that the jaw covers its upper end.
// Light falls on the right side of the face and shade on the left, and hair or hats drawn later
// should keep to that.
void Face(C& p, Ch c) {
  const Ramp& K = A::Complexion(c);
  // Ilvane has a neck, jaw and shading of a different shape, so this branch finishes the face and
  // returns before the shared shading and ear are drawn.
  if (c == Ch::Ilvane) {
    p.Panel(K, {33, 0, 45, 0, 44, 20, 33, 20});
    p.Poly(K[1], {33, 16, 44, 17, 42, 10, 36, 8});
    p.Panel(K, {25, 36, 27, 44, 34, 50, 44, 49, 51, 43, 54, 34, 53, 28, 51, 22, 47, 16, 42, 13, 35, 13, 29, 17, 26, 26});
    p.Poly(K[4], {43, 42, 49, 40, 51, 33, 48, 28, 44, 26});
    p.Poly(K[1], {27, 26, 30, 20, 35, 16, 39, 15, 34, 20, 30, 29});
    L(p, 45, 32, 46, 28, K[1]);
    L(p, 46, 27, 48, 27, K[1]);
    L(p, 39, 15, 43, 15, K[4]);
    return;
  }
  p.Panel(K, {31, 0, 45, 0, 45, 19, 31, 19});
  p.Poly(K[0], {32, 15, 44, 15, 41, 7, 35, 7});
  switch (c) {
    case Ch::Marrok:
      p.Panel(K, {12, 36, 16, 46, 30, 51, 50, 50, 62, 44, 68, 32, 64, 24, 60, 16, 50, 10, 32, 9, 20, 14, 14, 24});
      break;
    case Ch::Tobrec:
      p.Panel(K, {18, 36, 22, 47, 34, 52, 48, 50, 56, 42, 58, 32, 62, 27, 57, 23, 55, 16, 46, 10, 32, 11, 22, 20});
      break;
    case Ch::Quessor:
      p.Panel(K, {22, 38, 25, 48, 34, 55, 48, 53, 56, 44, 58, 34, 62, 28, 57, 24, 56, 16, 48, 9, 36, 10, 28, 16, 23, 26});
      break;
    default:
      p.Panel(K, {23, 35, 26, 46, 35, 52, 47, 50, 54, 41, 55, 33, 59, 28, 54, 25, 53, 19, 46, 12, 36, 12, 28, 19, 24, 27});
  }
  p.Poly(K[4], {44, 43, 50, 40, 52, 34, 48, 29, 48, 23, 43, 26});
  p.Poly(K[1], {25, 28, 29, 23, 32, 18, 37, 15, 35, 12, 28, 18});
  // Marrok gets no ear: the face starts at x = 12, and an ear at 18 to 28 would land in the middle
  // of the cheek.
  if (c != Ch::Marrok) {
    p.Oval(K, 18, 26, 10, 13);
    L(p, 22, 29, 22, 34, K[0]);
  }
  L(p, 49, 31, 50, 27, K[1]);
  L(p, 50, 27, 53, 26, K[0]);
  L(p, 39, 15, 44, 15, K[3]);
}

// Whites, irises, glints and lids go on in that order. The lid strokes follow the upper edge of
// the whites through the same points, for example (30, 34), (33, 35) and (40, 33), so moving an
// eye means changing both lists.
void Eyes(C& p, uint32_t iris) {
  p.Poly(A::White, {30, 34, 33, 35, 40, 33, 39, 29, 33, 29});
  p.Poly(A::White, {45, 33, 51, 36, 55, 35, 53, 30, 47, 29});
  p.R(36, 30, 3, 4, iris);
  p.R(48, 30, 3, 5, iris);
  p.R(37, 33, 1, 1, A::White);
  p.R(49, 34, 1, 1, A::White);
  L3(p, 30, 34, 33, 35, 40, 33, A::Ink);
  L3(p, 45, 33, 51, 36, 55, 35, A::Ink);
}

// The hat is built from crown, highlight and band to plume, and the wide brim comes near the end
// so that it closes off the lower edge of the crown. Literal colours here repeat ramp entries,
// such as 0x171D2B for Hair()[0] and 0xDC6260 for Red()[3], so editing a ramp does not recolour
// them.
void DravosHead(C& p) {
  Face(p, Ch::Dravos);
  Eyes(p, 0xECC76C);
  L(p, 30, 39, 40, 36, 0x171D2B, 1.5f);
  L(p, 46, 37, 55, 40, 0x171D2B, 1.5f);
  p.Poly(0x171D2B, {32, 23, 39, 25, 43, 23, 48, 25, 52, 23, 48, 21, 43, 22, 38, 22});
  L(p, 38, 20, 47, 20, 0x8F5E57);
  L(p, 40, 18, 46, 18, 0xFFDFB5);
  p.Panel(A::Hair(), {39, 16, 47, 16, 47, 11, 43, 7, 39, 11});
  L(p, 42, 10, 43, 14, 0x505B65);
  p.Poly(0x171D2B, {21, 33, 22, 45, 27, 47, 25, 34, 24, 27});
  p.Panel(A::Black(), {19, 45, 22, 61, 28, 68, 46, 68, 53, 62, 58, 45});
  p.Poly(0x505C65, {26, 58, 30, 64, 44, 64, 49, 59, 39, 60});
  p.Panel(A::Wine(), {20, 45, 57, 45, 55, 51, 21, 51});
  L(p, 24, 49, 52, 49, 0xDC6260);
  p.Panel(A::Ivory(), {53, 53, 55, 65, 61, 74, 65, 75, 61, 68, 64, 69, 59, 61, 60, 62, 56, 53});
  L(p, 55, 55, 61, 71, 0x9BA8AA);
  p.Panel(A::Black(), {3, 42, 13, 46, 29, 47, 51, 47, 66, 44, 77, 39, 68, 36, 49, 39, 28, 39, 12, 37});
  L(p, 10, 42, 30, 44, 0x74817F);
  L(p, 31, 44, 62, 43, 0x505C65);
  L(p, 20, 39, 52, 40, 0x7B3E58);
}

void SelkorHead(C& p) {
  const Ramp& H = A::Hair();
  Face(p, Ch::Selkor);
  Eyes(p, H[1]);
  L(p, 29, 39, 40, 36, H[0], 2);
  L(p, 46, 37, 55, 40, H[0], 2);
  p.Panel(H, {18, 36, 20, 48, 26, 56, 34, 60, 44, 61, 52, 58, 57, 52, 58, 44, 54, 40, 48, 44, 40, 42, 30, 44, 24,
              38, 22, 29});
  p.Poly(H[3], {24, 50, 30, 55, 40, 57, 48, 54, 42, 50, 32, 49});
  L(p, 28, 50, 36, 55, H[1]);
  L(p, 36, 52, 44, 56, H[1]);
  L(p, 44, 51, 50, 53, H[1]);
  L(p, 26, 28, 54, 25, A::Tan()[0]);
  // Short strokes at x = 29, 34, 39, 44 and 49 cross the long line drawn just before and turn it
  // into a stitched scar.
  for (int x = 29; x <= 49; x += 5) L(p, static_cast<float>(x), 26, static_cast<float>(x + 1), 29, A::Red()[1]);
  L(p, 38, 20, 48, 20, A::Ink);
  L(p, 40, 17, 46, 17, A::Tan()[1]);
  p.Panel(A::Leather(), {47, 18, 65, 20, 66, 23, 49, 21});
  L(p, 49, 20, 63, 22, A::Leather()[4]);
  p.Shape(A::Red()[3], {64, 20, 68, 20, 68, 23, 65, 23});
  p.R(67, 21, 1, 1, A::Orange()[5]);
  // Spans y 22 to 28, so its top overlaps the lower edge of the ear that Face drew from y = 26 and
  // it seems to hang there.
  p.Oval(A::Gold(), 20, 22, 4, 6);
}

// Does not call Eyes, since the glasses cover that area. The hair goes on before them so that the
// frames lie over the fringe.
void HollifaxHead(C& p) {
  const Ramp &G = A::Gold(), &I = A::Ivory();
  Face(p, Ch::Hollifax);
  p.Panel(G, {19, 36, 20, 48, 24, 54, 22, 60, 30, 58, 34, 63, 38, 57, 44, 62, 46, 56, 52, 60, 52, 54, 58, 54, 56,
              48, 59, 42, 54, 40, 46, 42, 36, 40, 28, 42, 24, 30});
  p.Poly(G[4], {24, 50, 30, 56, 40, 57, 48, 55, 51, 50, 40, 48});
  p.Panel(I, {27, 27, 42, 27, 42, 38, 27, 38});
  p.Panel(I, {44, 27, 59, 27, 59, 39, 44, 39});
  // The lens sits inside its frame: 30 to 39 within 27 to 42 leaves a rim of three units on each
  // side. The second lens keeps the same side margins.
  p.Poly(A::Red()[2], {30, 29, 39, 29, 39, 35, 30, 35});
  p.Poly(A::Red()[2], {47, 29, 56, 29, 56, 36, 47, 36});
  L(p, 31, 34, 36, 34, A::Red()[5]);
  L(p, 49, 35, 54, 36, A::Red()[5]);
  L(p, 41, 33, 45, 34, I[4], 2);
  L(p, 22, 35, 28, 34, I[3]);
  // The mouth is an ink shape with a smaller white one inside it, so the uncovered edge reads as
  // lips; the two short lines then divide the teeth.
  p.Poly(A::Ink, {33, 23, 42, 21, 54, 24, 51, 17, 43, 14, 37, 17});
  p.Poly(A::White, {35, 22, 42, 21, 52, 23, 49, 18, 43, 17, 38, 19});
  L(p, 39, 18, 39, 21, I[1]);
  L(p, 45, 18, 45, 21, I[1]);
  L(p, 42, 12, 48, 14, A::Tan()[0]);
}

// The ivory points follow the red hair so that their bases rest on it. In the mouth the ink comes
// first, then two white fangs pointing down and an ivory row pointing up. The hair peaks at y =
// 74, close to the top of the 76-unit head area in Spec.
void QuessorHead(C& p) {
  const Ramp& I = A::Ivory();
  Face(p, Ch::Quessor);
  Eyes(p, A::Red()[3]);
  L(p, 29, 40, 40, 36, A::Hair()[0], 2);
  L(p, 46, 37, 56, 41, A::Hair()[0], 2);
  p.Panel(A::Red(), {18, 44, 20, 60, 24, 54, 28, 70, 32, 58, 38, 74, 42, 60, 48, 72, 50, 58, 56, 68, 56, 54, 61, 60,
                     60, 46, 54, 40, 40, 42, 28, 38, 20, 40});
  p.Poly(A::Orange()[3], {26, 50, 32, 60, 40, 64, 48, 60, 51, 52, 40, 50});
  p.Panel(I, {12, 52, 14, 64, 18, 73, 20, 64, 27, 56, 24, 47});
  p.Panel(I, {49, 56, 56, 64, 58, 73, 63, 62, 60, 52, 52, 47});
  L(p, 16, 60, 16, 66, I[5]);
  L(p, 58, 57, 60, 65, I[4]);
  p.Poly(A::Ink, {29, 24, 42, 26, 56, 23, 50, 14, 40, 13, 32, 16});
  p.Poly(A::White, {32, 23, 35, 18, 38, 24});
  p.Poly(A::White, {47, 25, 50, 18, 53, 24});
  p.Poly(I[3], {37, 15, 40, 19, 42, 16, 45, 19, 48, 16, 44, 14});
  L(p, 26, 29, 29, 25, A::Pale()[0]);
  L(p, 26, 26, 29, 28, A::Pale()[0]);
  L(p, 38, 9, 43, 6, A::Pale()[1]);
}

// The round ears of the cap are painted before its crown, which hides their inner halves, and the
// black patches follow so that they can cross from one to the other. The dark band along the lower
// edge comes after the crown and covers where it meets the hair.
void TobrecHead(C& p) {
  const Ramp &I = A::Ivory(), &K = A::Black();
  Face(p, Ch::Tobrec);
  p.Panel(A::Hair(), {14, 30, 16, 44, 22, 52, 40, 53, 56, 50, 63, 42, 60, 34, 54, 40, 44, 42, 34, 42, 26, 40, 22,
                      34, 20, 26, 18, 30, 16, 25});
  p.Oval(I, 15, 52, 15, 16);
  p.Oval(I, 48, 52, 15, 16);
  p.Panel(I, {19, 42, 59, 42, 57, 56, 48, 64, 38, 67, 28, 64, 21, 56});
  p.Poly(I[5], {26, 56, 32, 62, 40, 64, 48, 60, 44, 55, 32, 55});
  p.Oval(K, 26, 54, 5, 4);
  p.Oval(K, 40, 59, 4, 5);
  p.Oval(K, 48, 50, 5, 4);
  p.Oval(K, 33, 47, 4, 4);
  p.Oval(K, 20, 57, 3, 4);
  p.Panel(K, {17, 38, 60, 38, 60, 44, 17, 44});
  p.Shape(I[4], {28, 28, 28, 35, 41, 35, 41, 28});
  p.Shape(I[4], {45, 28, 45, 35, 58, 36, 58, 29});
  L(p, 29, 34, 39, 34, A::White);
  L(p, 47, 34, 56, 35, A::White);
  L(p, 41, 32, 45, 32, K[0]);
  L(p, 24, 33, 28, 32, K[0]);
  L(p, 36, 20, 49, 20, A::Tan()[0]);
  L(p, 39, 17, 47, 17, A::Tan()[1]);
}

// The hair has two layers. The back layer goes down before Face and shows around the neck and
// cheeks; the fringe and side locks follow the eyes and mouth. Calling Face any later would wipe
// out the features, and the earrings come last so that they hang in front of the hair.
void IlvaneHead(C& p) {
  const Ramp& S = A::SilkHair();
  p.Panel(S, {20, 0, 14, 14, 13, 36, 18, 52, 28, 61, 40, 64, 52, 61, 60, 52, 62, 36, 61, 14, 56, 0, 48, 10, 38, 12, 28, 10});
  p.Poly(S[2], {17, 5, 24, 5, 24, 40, 20, 48, 17, 30});
  p.Poly(S[2], {54, 4, 59, 4, 59, 30, 56, 43});
  Face(p, Ch::Ilvane);
  L3(p, 30, 40, 35, 42, 40, 40, S[1]);
  L3(p, 46, 41, 50, 42, 53, 40, S[1]);
  p.Poly(A::White, {29, 34, 33, 37, 37, 36, 41, 33, 37, 31, 32, 31});
  p.Poly(A::White, {45, 34, 49, 37, 53, 37, 55, 35, 52, 32, 48, 31});
  p.R(35, 32, 3, 4, A::Blue()[1]);
  p.R(49, 32, 3, 5, A::Blue()[1]);
  p.R(36, 32, 2, 2, A::Blue()[3]);
  p.R(50, 32, 2, 2, A::Blue()[3]);
  p.R(36, 35, 1, 1, A::White);
  p.R(50, 36, 1, 1, A::White);
  L3(p, 29, 34, 33, 37, 37, 36, S[0], 1.5f);
  L3(p, 45, 34, 49, 37, 53, 37, S[0], 1.5f);
  L(p, 37, 36, 41, 33, S[0]);
  L(p, 53, 37, 55, 35, S[0]);
  L(p, 29, 35, 27, 37, S[0]);
  L(p, 53, 37, 55, 39, S[0]);
  L(p, 32, 30, 35, 29, A::WarmSkin()[1]);
  L(p, 50, 29, 52, 30, A::WarmSkin()[1]);
  p.Poly(A::Red()[3], {39, 22, 42, 23, 44, 22, 47, 22, 44, 20, 41, 20});
  L(p, 40, 22, 46, 22, A::Red()[1]);
  L(p, 42, 20, 45, 20, A::Pink()[4]);
  p.Panel(S, {19, 30, 20, 44, 24, 53, 32, 59, 42, 61, 50, 58, 55, 52, 57, 40, 56, 15, 53, 28, 50, 40, 46, 46, 40,
              44, 34, 46, 30, 42, 26, 36, 24, 24, 22, 15, 20, 22, 19, 26});
  p.Poly(S[3], {23, 30, 24, 46, 28, 54, 36, 58, 34, 50, 28, 42});
  p.Poly(S[2], {42, 54, 50, 57, 54, 50, 53, 34, 48, 44});
  L(p, 17, 8, 17, 28, S[3]);
  L(p, 58, 7, 57, 25, S[3]);
  SnakeEarring(p, 24, 27);
  SnakeEarring(p, 56, 27);
}

// The knot on top is drawn before the gold tie that crosses its base at y = 53. The tusks come
// after the mouth because they rise out of it, from y = 18 up to 30 and 31, and the beard panel
// then covers the chin below.
void MarrokHead(C& p) {
  const Ramp &H = A::Hair(), &I = A::Ivory(), &S = A::SeaSkin();
  Face(p, Ch::Marrok);
  p.Panel(H, {10, 30, 12, 44, 20, 50, 34, 52, 50, 52, 62, 48, 68, 38, 66, 30, 58, 36, 48, 40, 38, 40, 28, 40, 20,
              36, 16, 28, 12, 25});
  p.Panel(H, {29, 48, 51, 48, 50, 55, 40, 58, 30, 55});
  p.Oval(H, 31, 53, 20, 8);
  L(p, 35, 58, 46, 59, H[3]);
  L(p, 32, 53, 48, 53, A::Gold()[2], 2);
  Eyes(p, A::Gold()[2]);
  L3(p, 28, 39, 33, 41, 40, 38, I[4], 3);
  L3(p, 46, 39, 51, 41, 58, 38, I[4], 3);
  L(p, 18, 31, 25, 28, S[0]);
  L(p, 18, 26, 25, 23, S[0]);
  L(p, 59, 29, 63, 32, S[1]);
  L(p, 59, 25, 63, 27, S[1]);
  p.Poly(A::Ink, {31, 23, 43, 21, 56, 24, 53, 18, 45, 15, 36, 17});
  p.Poly(S[3], {37, 20, 48, 20, 49, 17, 40, 17});
  p.Panel(I, {31, 18, 37, 18, 36, 26, 33, 30, 31, 26});
  p.Panel(I, {50, 19, 55, 19, 55, 27, 53, 31, 50, 27});
  p.Panel(H, {36, 13, 49, 13, 48, 6, 43, 3, 37, 6});
  L(p, 41, 7, 42, 11, H[3]);
}

// Base torso, 42 units wide plus q on both sides: q = 9 gives x = -9 to 51. The neck points at 14
// and 28 do not depend on q, so a broader body still meets the same neck.
void Body(C& p, const Ramp& r, int q) {
  p.Panel(r, {2 - q, 0, 40 + q, 0, 42 + q, 16, 42 + q, 40, 36 + q, 49, 28, 54, 14, 54, 5 - q, 49, -q, 40, -q, 16});
}

// Clothes go on in the order they are worn: body, skin or shirt, then coat. Some outer panels
// carry the padding as plain numbers, such as -9 and 51 for Selkor or -12 and 54 for Marrok, so a
// change to column 1 of the Padding table must be repeated here.
void Chest(C& p, Ch c) {
  const int q = A::Padding(c, 1);
  const Ramp &K = A::Black(), &G = A::Gold(), &W = A::Wine(), &Gr = A::Green(), &I = A::Ivory();
  switch (c) {
    case Ch::Dravos:
      Body(p, W, q);
      Box(p, A::Skin(), 12, 5, 31, 54);
      L(p, 16, 34, 21, 31, A::Skin()[1]);
      L(p, 23, 31, 28, 34, A::Skin()[1]);
      L(p, 21, 15, 21, 27, A::Skin()[1]);
      // The two coat halves cover the sides of the skin box and leave an opening that is widest at
      // y = 30, from x = 14 to 28.
      p.Panel(K, {0, 4, 17, 4, 14, 30, 17, 53, 6, 50, 0, 42});
      p.Panel(K, {25, 4, 42, 4, 42, 42, 36, 50, 25, 53, 28, 30});
      L(p, 11, 49, 15, 38, W[4]);
      L(p, 30, 49, 27, 38, W[4]);
      for (int y : {10, 19, 28}) {
        Diamond(p, 6, y, 3, W[3]);
        Diamond(p, 36, y + 3, 3, W[3]);
      }
      L(p, 16, 45, 21, 37, G[2]);
      L(p, 27, 45, 22, 37, G[2]);
      p.R(20, 25, 3, 13, G[3]);
      p.R(16, 30, 11, 3, G[3]);
      p.R(21, 26, 1, 11, G[5]);
      L(p, 17, 32, 25, 32, G[5]);
      return;
    case Ch::Selkor:
      Body(p, K, q);
      p.Panel(A::Orange(), {10, 2, 32, 2, 32, 44, 26, 50, 16, 50, 10, 44});
      for (int y = 8; y <= 38; y += 6) L(p, 12, static_cast<float>(y), 29, static_cast<float>(y), A::Leather()[1]);
      p.Shape(I[4], {14, 53, 28, 53, 22, 37});
      p.Panel(Gr, {18, 46, 26, 46, 24, 30, 22, 22, 20, 30});
      p.Panel(K, {-9, 0, 16, 0, 12, 30, 16, 52, 0, 50, -9, 40});
      p.Panel(K, {27, 0, 51, 0, 51, 40, 42, 50, 27, 52, 30, 30});
      p.Poly(K[3], {-4, 5, 3, 5, 3, 39, -4, 36});
      p.Poly(K[3], {40, 4, 47, 4, 47, 36, 40, 38});
      p.Panel(K, {1, 30, 10, 23, 17, 36, 14, 51, 4, 46});
      p.Panel(K, {26, 36, 33, 23, 41, 30, 38, 46, 28, 51});
      L(p, 12, 46, 15, 36, Gr[3]);
      L(p, 30, 46, 28, 36, Gr[3]);
      L(p, 0, 10, 5, 12, K[4]);
      L(p, 39, 12, 46, 14, K[4]);
      // Must follow the coat panels and lapels, since the fur rests on top of them.
      FurCollar(p, Gr);
      L(p, 17, 14, 26, 14, G[3]);
      p.Oval(G, 20, 7, 3, 3);
      return;
    case Ch::Hollifax:
      Body(p, A::Pink(), q);
      p.Panel(A::Tan(), {12, 3, 31, 3, 31, 53, 12, 53});
      L(p, 16, 38, 21, 35, A::Tan()[0]);
      L(p, 24, 35, 28, 38, A::Tan()[0]);
      L(p, 22, 15, 22, 31, A::Tan()[1]);
      L(p, 16, 24, 20, 23, A::Tan()[1]);
      L(p, 24, 23, 28, 24, A::Tan()[1]);
      p.Panel(I, {8, 0, 18, 0, 14, 30, 18, 52, 8, 50});
      p.Panel(I, {25, 0, 34, 0, 34, 50, 25, 52, 29, 30});
      for (int y = 8; y <= 35; y += 9) {
        Feather(p, 4, y, 6);
        Feather(p, 33, y + 2, 6);
      }
      Feather(p, 7, 40, 7);
      Feather(p, 29, 41, 7);
      return;
    case Ch::Quessor:
      Body(p, A::Purple(), q);
      p.Panel(K, {-3, 0, 45, 0, 45, 40, 38, 45, 4, 45, -3, 40});
      p.Shape(A::Pale()[2], {13, 54, 29, 54, 26, 40, 21, 38, 16, 40});
      p.Panel(W, {-5, 18, 10, 30, 19, 42, 16, 54, -5, 48});
      p.Panel(W, {24, 42, 33, 30, 47, 18, 47, 48, 26, 54});
      for (int y = 6; y <= 30; y += 6) p.Poly(A::Purple()[2], {0, y, 42, y + 3, 42, y + 5, 0, y + 2});
      p.Poly(A::Red()[2], {9, 28, 14, 24, 18, 27, 21, 22, 24, 27, 28, 24, 33, 28, 28, 17, 21, 20, 14, 17});
      p.R(20, 26, 2, 4, G[4]);
      L(p, 18, 44, 24, 48, A::Pale()[0]);
      L(p, 18, 48, 24, 44, A::Pale()[0]);
      return;
    case Ch::Tobrec:
      Body(p, K, q);
      p.Shape(A::Tan()[2], {14, 54, 28, 54, 25, 43, 18, 43});
      p.Panel(K, {7, 48, 14, 36, 21, 40, 18, 54, 10, 54});
      p.Panel(K, {21, 40, 29, 36, 36, 48, 32, 54, 24, 54});
      L(p, 21, 0, 21, 38, K[0]);
      // A ring made from two ovals: the inner one is 10 units smaller in both directions and moved
      // in by 5, from (6, 9) to (11, 14), which leaves an even band. The two bars go over it
      // afterwards, as they cross both the ring and its dark centre.
      p.Oval(I, 6, 9, 30, 29);
      p.Oval(K, 11, 14, 20, 19);
      p.R(18, 10, 6, 27, I[4]);
      p.R(7, 20, 28, 6, I[4]);
      L(p, -3, 9, 3, 13, K[3]);
      L(p, 40, 11, 44, 29, K[3]);
      return;
    // Does not use Body: the figure is narrower, x = 4 to 37. The hair panels at the sides come
    // after the clothes because the long hair falls in front of them.
    case Ch::Ilvane: {
      const Ramp &S = A::SilkHair(), &R = A::Red();
      p.Panel(A::WarmSkin(), {6, 0, 36, 0, 37, 40, 33, 49, 26, 54, 14, 54, 8, 49, 4, 40});
      L(p, 12, 46, 18, 44, A::WarmSkin()[1]);
      L(p, 25, 44, 31, 46, A::WarmSkin()[1]);
      p.Panel(R, {5, 0, 36, 0, 36, 20, 34, 36, 30, 41, 25, 36, 21, 34, 17, 36, 12, 41, 7, 36, 5, 30, 5, 20, 5, 10});
      L3(p, 12, 41, 17, 36, 21, 34, G[3], 1.5f);
      L3(p, 21, 34, 25, 36, 30, 41, G[3], 1.5f);
      p.Poly(R[4], {25, 5, 32, 5, 32, 28, 27, 30});
      L(p, 13, 6, 15, 18, R[0]);
      L(p, 14, 27, 18, 30, R[3]);
      Skull(p, 20, 22, 3);
      L3(p, 11, 3, 21, 1, 31, 3, G[3]);
      p.Panel(S, {1, 14, 10, 14, 10, 50, 5, 48, 1, 40});
      p.Panel(S, {32, 15, 41, 15, 41, 40, 37, 48, 32, 50});
      p.Poly(S[2], {4, 20, 7, 20, 7, 45, 4, 42});
      L(p, 37, 24, 35, 44, S[3]);
      return;
    }
    // Marrok's robe replaces the base torso and fills the full padded width. The slanting front
    // fold is laid across the open chest before the black trim, which traces its edge.
    default: {
      const Ramp &O = A::Orange(), &S = A::SeaSkin();
      p.Panel(O, {-12, 0, 54, 0, 54, 20, 52, 40, 44, 50, 34, 54, 8, 54, -2, 50, -10, 40, -12, 20, -12, 10, -6, 2});
      p.Panel(S, {10, 54, 31, 54, 26, 40, 21, 25, 14, 40});
      p.Poly(A::Red()[2], {21, 42, 23, 38, 27, 38, 24, 35, 26, 31, 21, 33, 17, 31, 18, 35, 15, 38, 19, 38, 13, 36,
                           29, 36, 21, 29, 21, 42});
      p.Panel(O, {4, 49, 16, 53, 30, 40, 49, 8, 47, 0, 40, 4, 22, 28, 8, 44});
      L3(p, 9, 51, 20, 29, 47, 8, K[0], 2);
      L(p, 30, 51, 25, 38, K[0], 2);
      L(p, -7, 10, -5, 27, O[1]);
      L(p, 48, 18, 46, 34, O[4]);
      Diamond(p, -3, 26, 5, K[1]);
      Diamond(p, 44, 32, 5, K[1]);
      Diamond(p, 4, 10, 4, I[3]);
      Diamond(p, 34, 10, 4, I[3]);
    }
  }
}

// The base shape is 38 units wide plus q on both sides. Ilvane and Marrok return early because a
// dress and a broad sash take the place of the belt and buckle.
void Waist(C& p, Ch c) {
  const int q = A::Padding(c, 2);
  const Ramp &K = A::Black(), &G = A::Gold();
  if (c == Ch::Ilvane) {
    const Ramp& R = A::Red();
    p.Panel(R, {2, 0, 36, 0, 36, 40, 2, 40});
    p.Poly(R[4], {24, 4, 31, 4, 31, 31, 25, 28});
    L(p, 8, 7, 12, 25, R[0]);
    L3(p, 10, 36, 19, 33, 28, 36, G[3], 2);
    p.R(18, 33, 3, 3, G[5]);
    Skull(p, 11, 17, 3);
    Skull(p, 29, 10, 3);
    return;
  }
  const Ramp& P = A::Pants(c);
  p.Panel(P, {2 - q, 0, 36 + q, 0, 38 + q, 23, 35 + q, 37, 31, 40, 7, 40, 2 - q, 37, -q, 23});
  p.Poly(P[3], {27, 5, 34, 8, 33, 28, 28, 25});
  L(p, 5, 8, 11, 25, P[0]);
  L(p, 28, 16, 33, 23, P[1]);
  if (c == Ch::Marrok) {
    p.Panel(K, {-q, 27, 38 + q, 27, 38 + q, 39, -q, 39});
    L(p, 3, 34, 36, 35, K[3]);
    p.Panel(K, {25, 13, 32, 11, 32, 30, 26, 33});
    return;
  }
  p.Panel(K, {1 - q, 31, 37 + q, 31, 36 + q, 38, 2 - q, 38});
  p.Shape(G[3], {16, 31, 23, 31, 23, 38, 16, 38});
  p.R(18, 33, 3, 3, K[0]);
  // The coat tails follow the belt so that they cover its ends and leave the buckle in view. Their
  // outer edges, -8 and 46, are -q and 38 + q with q = 8.
  if (c == Ch::Selkor) {
    p.Panel(K, {-8, 0, 9, 0, 8, 20, 9, 40, -8, 40});
    p.Panel(K, {29, 0, 46, 0, 46, 40, 29, 40, 30, 20});
    p.Poly(K[3], {-5, 4, 1, 4, 1, 36, -5, 33});
    p.Poly(K[3], {38, 3, 43, 3, 43, 36, 38, 34});
    L(p, 6, 4, 8, 24, A::Green()[2]);
    L(p, 31, 4, 30, 24, A::Green()[2]);
  } else if (c == Ch::Hollifax) {
    Diamond(p, 7, 13, 4, A::Pink()[2]);
    Diamond(p, 30, 23, 4, A::Pink()[2]);
  } else if (c == Ch::Tobrec) {
    Spot(p, 7, 16);
    Spot(p, 29, 10);
  }
}

// The shoulder is at the top, y = 42. Quessor and Tobrec keep the plain sleeve.
void UpperArm(C& p, Ch c) {
  const Ramp& S = A::Sleeve(c);
  const int q = A::Padding(c, 3);
  p.Panel(S, {3, 0, 11, 0, 14 + q, 11, 14 + q, 33, 10, 42, 4, 42, -q, 34, 0, 12});
  p.Poly(S[3], {8, 7, 11, 12, 11, 30, 8, 26});
  L(p, 3, 13, 4, 28, S[0]);
  const Ramp &K = A::Black(), &G = A::Green();
  switch (c) {
    case Ch::Dravos: Diamond(p, 7, 29, 4, A::Wine()[3]); break;
    case Ch::Selkor:
      p.Panel(K, {-5, 6, 19, 6, 19, 36, 14, 39, -2, 39, -5, 30});
      p.Poly(K[3], {9, 11, 15, 11, 15, 32, 10, 30});
      L(p, -1, 13, 2, 23, K[0]);
      p.Panel(G, {-4, 30, -2, 36, 2, 42, 8, 40, 12, 42, 16, 40, 19, 34, 16, 28, 8, 25, 0, 27});
      L(p, 0, 30, 3, 38, G[4]);
      L(p, 8, 30, 10, 38, G[3]);
      L(p, 14, 31, 15, 35, G[4]);
      break;
    case Ch::Hollifax:
      for (int y = 4; y <= 22; y += 9) {
        Feather(p, -2, y, 8);
        Feather(p, 7, y + 3, 7);
      }
      break;
    case Ch::Ilvane:
      p.R(1, 29, 12, 4, A::Gold()[2]);
      p.R(3, 31, 8, 1, A::Gold()[5]);
      break;
    case Ch::Marrok:
      // The wide sleeve is painted first, then skin covers the arm up to y = 17. The three-unit
      // black line on that height forms the hem and hides the join.
      p.Panel(A::Orange(), {-4, 13, 18, 13, 18, 36, 12, 42, 2, 42, -4, 36});
      p.Panel(A::SeaSkin(), {1, 0, 12, 0, 15, 17, -1, 17});
      L(p, -2, 17, 17, 17, K[0], 3);
      L(p, 0, 20, 15, 20, A::Orange()[4]);
      Diamond(p, 7, 31, 5, K[1]);
      break;
    default: break;
  }
}

// The elbow is at the top and the hand at the bottom. The near flag matters to Selkor and Tobrec
// alone, who carry something on one side.
void Forearm(C& p, Ch c, bool near) {
  const bool bare = c == Ch::Ilvane || c == Ch::Marrok;
  const Ramp& M = bare ? A::Complexion(c) : A::Sleeve(c);
  const int q = A::Padding(c, 4);
  p.Panel(M, {2, 10, 10, 10, 12 + q, 24, 12 + q, 33, 9, 38, 3, 38, -q, 33, 0, 23});
  p.Poly(M[3], {6, 18, 10, 22, 10, 34, 7, 30});
  L(p, 3, 19, 4, 30, M[0]);
  const Ramp &G = A::Gold(), &K = A::Black();
  // The near arm of Selkor ends in a gold hook on a cuff. It returns before Grip, since a hand
  // would be drawn over the hook.
  if (c == Ch::Selkor && near) {
    p.Panel(G, {1, 21, 11, 21, 12, 29, 0, 29});
    p.Panel(G, {5, 21, 8, 21, 8, 14, 10, 10, 11, 6, 10, 2, 7, 0, 3, 0, 1, 2, 1, 6, 3, 7, 4, 4, 6, 3, 7, 5, 7, 9, 5, 14, 5, 21});
    L(p, 3, 6, 4, 11, G[5]);
    L(p, 5, 3, 9, 2, G[4]);
    return;
  }
  if (c == Ch::Ilvane) {
    p.R(0, 11, 12, 4, G[2]);
    p.R(2, 13, 8, 1, G[5]);
  } else if (c == Ch::Hollifax) {
    Feather(p, 1, 20, 6);
    Feather(p, 6, 25, 5);
  } else if (c != Ch::Marrok) {
    p.R(1, 11, 10, 5, K[0]);
    L(p, 2, 14, 10, 14, K[3]);
  }
  Grip(p, A::Complexion(c));
  // The wine-red block with a gold cross comes after Grip so that it lies over the top of the
  // hand.
  if (c == Ch::Tobrec && near) {
    const Ramp& W = A::Wine();
    p.Panel(W, {0, 10, 10, 8, 12, 30, 2, 34});
    L(p, 3, 12, 9, 11, A::Ivory()[3], 2);
    L(p, 2, 14, 3, 31, G[2]);
    p.R(6, 18, 2, 10, G[3]);
    p.R(3, 22, 7, 2, G[3]);
    L(p, 4, 30, 10, 28, W[4]);
  }
}

// Ilvane wears no trousers, so the base is skin with the skirt laid over it. The other characters
// start from their trouser ramp.
void Thigh(C& p, Ch c, bool near) {
  const Ramp& M = c == Ch::Ilvane ? A::WarmSkin() : A::Pants(c);
  const int q = A::Padding(c, 7);
  p.Panel(M, {3, 0, 15, 0, 18 + q, 18, 18 + q, 40, 15, 48, 3, 48, -q, 40, 0, 18});
  p.Poly(M[3], {10, 8, 14, 12, 14, 35, 11, 31});
  L(p, 4, 11, 5, 33, M[0]);
  const Ramp& K = A::Black();
  switch (c) {
    case Ch::Selkor:
      // The two coat tails hang towards opposite sides: the near one reaches x = 22, which is 18 +
      // q with q = 4, and the other x = -4. The gap between them shows the trousers.
      if (near) {
        p.Panel(K, {8, 8, 21, 4, 22, 25, 22, 48, 6, 48, 7, 29});
        p.Poly(K[3], {14, 8, 19, 8, 19, 42, 14, 42});
        L(p, 9, 12, 8, 40, A::Green()[2]);
        L(p, 10, 9, 19, 6, K[4]);
      } else {
        p.Panel(K, {-4, 4, 9, 8, 11, 29, 12, 48, -4, 48, -4, 25});
        p.Poly(K[3], {-1, 8, 6, 8, 6, 42, -1, 42});
        L(p, 8, 12, 10, 40, A::Green()[2]);
        L(p, -2, 6, 7, 9, K[4]);
      }
      break;
    case Ch::Hollifax:
      Diamond(p, 8, 33, 5, A::Pink()[2]);
      Diamond(p, 12, 16, 4, A::Pink()[3]);
      break;
    case Ch::Quessor:
      for (int y = 8; y <= 40; y += 8) L(p, 2, static_cast<float>(y), 16, static_cast<float>(y + 3), K[1], 2);
      break;
    case Ch::Tobrec:
      Spot(p, 9, 32);
      Spot(p, 5, 12);
      break;
    case Ch::Ilvane: {
      // The hem is cut unevenly: the near side stops at about y = 28 and leaves the leg bare,
      // while the other runs down to 4. The skull at y = 40 suits both, as its lowest stroke is at
      // 33 and the higher hem line ends at 32.
      const int b = near ? 28 : 4;
      p.Panel(A::Red(), {0, b, 18, b + 3, 18, 48, 0, 48});
      L(p, 2, static_cast<float>(b + 2), 16, static_cast<float>(b + 4), A::Gold()[3]);
      Skull(p, 9, 40, 3);
      break;
    }
    case Ch::Marrok:
      Diamond(p, 9, 30, 5, K[1]);
      Diamond(p, 9, 13, 4, A::Ivory()[3]);
      break;
    default: L(p, 10, 6, 12, 37, A::Wine()[3]);
  }
}

// The knee is at the top. Ilvane and Marrok return before the boots are drawn; for the others the
// boot shaft covers the lower part of the trousers and their shading.
void Shin(C& p, Ch c) {
  const bool bare = c == Ch::Ilvane || c == Ch::Marrok;
  const Ramp& M = bare ? A::Complexion(c) : A::Pants(c);
  const int q = A::Padding(c, 8);
  p.Panel(M, {3, 0, 13, 0, 15 + q, 21, 16 + q, 38, 13, 46, 3, 46, -q, 38, 1, 20});
  p.Poly(M[4], {9, 14, 12, 18, 12, 36, 9, 32});
  L(p, 3, 20, 4, 35, M[1]);
  if (c == Ch::Marrok) {
    p.Panel(A::Orange(), {-q, 28, 16 + q, 28, 16 + q, 46, -q, 46});
    Diamond(p, 8, 37, 4, A::Black()[1]);
    L(p, 1, 29, 15, 29, A::Black()[0], 2);
    return;
  }
  if (c == Ch::Ilvane) {
    L(p, 2, 6, 13, 6, A::Gold()[3], 2);
    L(p, 3, 8, 12, 8, A::Gold()[5]);
    return;
  }
  const Ramp& B = c == Ch::Tobrec ? A::Leather() : A::Black();
  // Height of the boot shaft; the details hang from it. With T = 23 the cuff line lies at y = 21
  // and the highlight stops at 18, with T = 12 at 10 and 7.
  const int T = c == Ch::Hollifax ? 12 : 23;
  p.Panel(B, {1, 0, 15, 0, 15, T, 1, T});
  L(p, 3, static_cast<float>(T - 2), 13, static_cast<float>(T - 2), B[0], 2);
  L(p, 10, 4, 11, static_cast<float>(T - 5), B[3]);
  if (c == Ch::Dravos) {
    for (int y : {6, 12, 18}) {
      p.R(4, y, 8, 2, A::Leather()[1]);
      p.R(9, y, 3, 2, A::Gold()[3]);
    }
  } else if (c == Ch::Tobrec) {
    Spot(p, 8, 35);
  } else if (c == Ch::Hollifax) {
    Diamond(p, 8, 33, 5, A::Pink()[2]);
  }
}

// The boot colour uses the same test as Shin, so shaft and foot match at the ankle; change both
// together. Feet have no padding in any row of the table, so nothing may be drawn left of x = 0.
void Foot(C& p, Ch c) {
  // The bare feet get a sole first, then the skin on top of it, then the straps across the instep.
  if (c == Ch::Ilvane || c == Ch::Marrok) {
    const Ramp &K = A::Complexion(c), &S = c == Ch::Ilvane ? A::Gold() : A::Leather();
    p.Panel(A::Leather(), {0, 0, 33, 0, 34, 4, 29, 7, 4, 7, 0, 5});
    p.Panel(K, {2, 5, 31, 5, 31, 9, 25, 11, 16, 12, 14, 14, 3, 14});
    L3(p, 7, 12, 17, 6, 26, 10, S[2], 2);
    L(p, 8, 12, 17, 7, S[4]);
    L(p, 26, 6, 26, 9, K[1]);
    L(p, 29, 6, 29, 8, K[1]);
    return;
  }
  const Ramp& B = c == Ch::Tobrec ? A::Leather() : A::Black();
  p.Panel(B, {0, 1, 32, 1, 34, 5, 30, 10, 18, 11, 15, 14, 3, 14, 0, 10});
  p.Poly(B[0], {1, 0, 32, 0, 33, 3, 1, 3});
  L(p, 3, 4, 30, 4, B[2]);
  p.Poly(B[3], {18, 6, 29, 6, 28, 9, 20, 9});
  L(p, 8, 11, 15, 10, B[3]);
  if (c == Ch::Dravos || c == Ch::Selkor) {
    p.R(13, 6, 5, 4, A::Gold()[2]);
    p.R(14, 7, 3, 2, A::Black()[0]);
    p.R(14, 9, 3, 1, A::Gold()[5]);
  }
}

void Head(C& p, Ch c) {
  switch (c) {
    case Ch::Dravos: return DravosHead(p);
    case Ch::Selkor: return SelkorHead(p);
    case Ch::Hollifax: return HollifaxHead(p);
    case Ch::Quessor: return QuessorHead(p);
    case Ch::Tobrec: return TobrecHead(p);
    case Ch::Ilvane: return IlvaneHead(p);
    default: return MarrokHead(p);
  }
}

}  // namespace

// Built once, on the first call, and then shared by reference with the canvases that Paint
// creates.
const VeduvezSkinFamily& A::Family() {
  static const VeduvezSkinFamily family = [] {
    VeduvezSkinFamily f;
    f.Ink = Ink;
    f.LineMin = 0.35f;
    f.Shading = {0.12f, 0.3f, 0.43f, 0.12f, 0.65f, 1, false, true, false, 2, 0, 2, 0, true};
    f.RecedeR = 0.87f, f.RecedeG = 0.90f, f.RecedeB = 0.95f;
    return f;
  }();
  return family;
}

// The character must be one of the seven, because its value indexes ppu directly. A lower
// pixels-per-unit value makes the same art larger: 88 against 110 gives 110 / 88 = 1.25 times the
// size.
VeduvezSkinLayoutSpec A::Spec(Ch c) {
  VeduvezSkinLayoutSpec spec;
  spec.Head = {4, 188, 80, 76};
  spec.Height = 528;
  static const int ppu[] = {104, 104, 100, 90, 88, 110, 96};
  const int k = static_cast<int>(c);
  spec.PixelsPerUnit = ppu[k];
  // Follows the grip: the padding pushes the art to the right, so the point has to move with it.
  // With a padding of 2 the x value is 2 * (8 + 2) = 20.
  spec.HandPixel = {static_cast<float>(2 * (8 + Padding(c, 4))), 12};
  // Starts at 1 because the head, part 0, has neither padding nor shift for any character.
  for (int i = 1; i < 13; ++i) {
    spec.Padding[i] = Padding(c, i);
    spec.Shift[i] = ArmShift(c, i);
  }
  return spec;
}

std::vector<Pixel> A::Paint(const VeduvezIntRect& bounds, int index, Ch c) {
  // The origin offset is what lets the painters use negative x: with a padding of 9, x = -9 lands
  // on the left edge of the canvas. Of bounds, just the size is used.
  C p(Family(), bounds.width, bounds.height, {Padding(c, index), 0});
  switch (VeduvezSkinLayout::PartOf(index)) {
    case Part::Head: Head(p, c); break;
    case Part::Chest: Chest(p, c); break;
    case Part::Hips: Waist(p, c); break;
    case Part::UpperArm: UpperArm(p, c); break;
    // Index 6 is the near forearm and, below, index 10 the near thigh.
    case Part::Forearm: Forearm(p, c, index == 6); break;
    case Part::Thigh: Thigh(p, c, index == 10); break;
    case Part::Shin: Shin(p, c); break;
    case Part::Foot: Foot(p, c);
  }
  // Runs after the painter so that it works on the finished part, clothes and details included.
  if (VeduvezSkinLayout::IsFar(index)) p.Recede();
  // Pixels is a member of the local canvas, so a plain return would copy it; the explicit move
  // hands the buffer over, and the canvas is not used again.
  return std::move(p.Pixels);
}

// The first call builds the layouts for the whole roster, and later calls just index into it. The
// vector is const and static, so the returned references stay valid. The 7 has to agree with the
// enum and with the tables in Padding, ArmShift and Spec.
const VeduvezSkinLayout::LayoutPtr& A::LayoutOf(Ch c) {
  static const std::vector<VeduvezSkinLayout::LayoutPtr> layouts = VeduvezSkinLayout::BuildRoster(
      7, [](int s) { return Spec(static_cast<Ch>(s)); },
      [](const VeduvezIntRect& r, VeduvezSkinOffset, int i, int s) { return Paint(r, i, static_cast<Ch>(s)); });
  return layouts[static_cast<size_t>(c)];
}

// Filling the table calls LayoutOf, so the first lookup builds the roster whichever id is asked
// for. The table can hold plain pointers because the layouts live in a static vector that does not
// change. A new character needs an entry here as well as in the size tables.
const VeduvezSkinLayout::LayoutPtr& A::For(const std::string& id) {
  static const std::vector<std::pair<const char*, const VeduvezSkinLayout::LayoutPtr*>> table = {
      {"warlord_dravos", &LayoutOf(Ch::Dravos)},   {"warlord_selkor", &LayoutOf(Ch::Selkor)},
      {"warlord_hollifax", &LayoutOf(Ch::Hollifax)}, {"warlord_quessor", &LayoutOf(Ch::Quessor)},
      {"warlord_tobrec", &LayoutOf(Ch::Tobrec)},   {"warlord_ilvane", &LayoutOf(Ch::Ilvane)},
      {"warlord_marrok", &LayoutOf(Ch::Marrok)}};
  return VeduvezSkinLayout::Lookup(table, id, "Unknown warlord character.");
}
