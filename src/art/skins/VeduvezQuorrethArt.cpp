/*
 * Draws six character skins as sets of body-part bitmaps. For looks an id up in a table of layouts
 * that LayoutOf builds once for the whole roster, and the roster's callback runs Paint with a part
 * index and a style. Paint makes a canvas, draws the part, adds closing strokes through FinishPart
 * and sends far parts through Recede. Within a part, outlined shapes and panels must come first,
 * because polygons, rectangles and lines here colour only pixels that already have alpha.
 * Coordinates are local units with y growing upward, so hair has high values and soles lie at
 * zero.
 */
#include "art/skins/VeduvezQuorrethArt.h"

using Q = VeduvezQuorrethArt;
using Style = Q::Style;
using Gaze = Q::Gaze;
using Part = VeduvezSkinLayout::Part;
using C = VeduvezSkinCanvas;
using Ramp = Q::Ramp;

// Ramps run from darkest at index 0 to lightest at index 4. The painters index them with fixed
// numbers, so each ramp needs all five tones. As function-local statics they are built on first
// use, and the references stay valid until the program exits.
const Ramp& Q::Skin() { static const Ramp r = {0x795C58, 0xB7826C, 0xDCA687, 0xF0C3A0, 0xFFDFB9}; return r; }
const Ramp& Q::Navy() { static const Ramp r = {0x1B2740, 0x293A59, 0x3D5274, 0x5F7896, 0x9CB9C8}; return r; }
const Ramp& Q::Black() { static const Ramp r = {0x18212F, 0x273244, 0x3B4B61, 0x566B80, 0x849AA4}; return r; }
const Ramp& Q::Red() { static const Ramp r = {0x5E3042, 0x8E3D4C, 0xBE515B, 0xE17670, 0xF7B7A0}; return r; }
const Ramp& Q::Pink() { static const Ramp r = {0x74485B, 0xA75F76, 0xD47F93, 0xEFABB0, 0xFFD8CF}; return r; }
const Ramp& Q::White() { static const Ramp r = {0x4B657D, 0x7894AC, 0xA9C4CC, 0xDBE7DF, 0xFFF6E2}; return r; }
const Ramp& Q::Pants() { static const Ramp r = {0x4D5E68, 0x788A91, 0xAAB5AF, 0xD5D9C9, 0xF6EDD5}; return r; }
const Ramp& Q::Gold() { static const Ramp r = {0x6C4C3E, 0xA17243, 0xD0A254, 0xF0CB76, 0xFFEDC5}; return r; }
const Ramp& Q::Cursed() { static const Ramp r = {0x3F2D55, 0x624477, 0x88619A, 0xB284BA, 0xE1B9D5}; return r; }
const Ramp& Q::Cyan() { static const Ramp r = {0x315867, 0x417B83, 0x68A8A5, 0x9ED3C6, 0xD5F2DD}; return r; }

const Ramp& Q::Jacket(Style s) {
  if (s == Style::Nerrith || s == Style::Ombrel) return White();
  if (s == Style::Vessik) return Black();
  return Navy();
}
const Ramp& Q::Trousers(Style s) {
  if (s == Style::Vessik || s == Style::Garruth) return Pants();
  if (s == Style::Nerrith) return Black();
  return Navy();
}

namespace {

const Ramp& Top(Style s) { return s == Style::Garruth ? Q::Skin() : Q::Jacket(s); }
const Ramp& Arm(Style s) {
  return s == Style::Vessik || s == Style::Nerrith || s == Style::Garruth ? Q::Skin() : Q::Jacket(s);
}
const Ramp& Shoe(Style s) { return s == Style::Kestrin ? Q::Red() : Q::Black(); }
// True for exactly the styles to which Arm does not give skin. Keep the two lists in step: Forearm
// takes the cuff colour from Arm's ramp, so a style in both would get a skin-coloured cuff.
bool Sleeved(Style s) { return s == Style::Kestrin || s == Style::Tolvar || s == Style::Ombrel; }

void L(C& p, int x0, int y0, int x1, int y1, uint32_t rgb) {
  p.Line(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1), static_cast<float>(y1), rgb);
}

// Builds the bare head from back to front: neck, face, ear, then cheeks and nose. The face covers
// the top of the neck and the ear covers the edge of the face, so another order would bring hidden
// outlines to the front.
void Face(C& p, Style s) {
  // Chin height. Vessik and Garruth get chin points at (47, 9) and (37, 8); the others get (47,
  // 10) and (37, 9), a face one unit shorter.
  const int j = s == Style::Vessik || s == Style::Garruth ? 9 : 10;
  p.Shape(Q::FaceBase, {31, 0, 45, 0, 45, 17, 32, 17});
  p.Poly(Q::FaceShade, {32, 0, 37, 0, 39, 16, 32, 16});
  p.Poly(Q::FaceLight, {39, 2, 43, 2, 43, 14, 40, 14});
  p.Shape(Q::FaceBase, {21, 39, 24, 48, 37, 53, 50, 48, 56, 38, 60, 30, 56, 26, 55, 18, 47, j, 37, j - 1, 27, 14, 22, 25});
  p.Poly(Q::FaceMid, {22, 38, 28, 44, 27, 31, 30, 20, 37, 12, 46, 12, 44, 9, 36, 9, 27, 15, 23, 25});
  p.Poly(Q::FaceShade, {23, 25, 27, 19, 31, 14, 36, 11, 31, 17, 28, 27, 28, 35, 24, 32});
  p.Poly(Q::FaceLight, {44, 43, 51, 39, 54, 32, 49, 29, 48, 23, 43, 26});
  p.Poly(Q::FaceLight, {34, 46, 40, 48, 47, 45, 43, 42, 36, 42});
  p.Oval(Q::FaceBase, 18, 24, 11, 14);
  p.Poly(Q::FaceMid, {20, 27, 23, 26, 25, 29, 24, 34, 21, 35});
  L(p, 22, 28, 22, 33, Q::FaceShade);
  p.R(24, 31, 2, 2, Q::FaceLight);
  p.R(28, 23, 4, 2, 0xEAA08E);
  p.R(51, 23, 4, 2, 0xF2B09A);
  p.Poly(Q::FaceShade, {47, 29, 50, 27, 49, 24, 52, 22, 48, 21, 46, 23});
  p.Poly(Q::FaceLight, {48, 29, 51, 27, 50, 25, 48, 26});
  p.R(49, 21, 3, 1, Q::FaceShade);
  p.R(47, 18, 3, 1, Q::FaceLight);
  L(p, 35, 9, 43, 9, Q::FaceShade);
  p.R(38, 7, 4, 1, Q::FaceLight);
}

// Draws one eye in layers, each covering part of the one before. x and y are the lower left
// corner, a is the right edge and top the upper lid. The near eye with an Open gaze has x 45, y 29
// and width 9, so a is 54, top is 35 and the brow lies at y 39.
void Eye(C& p, int x, int y, int width, uint32_t iris, Gaze gaze, bool far, bool pale) {
  const int a = x + width, h = gaze == Gaze::Open ? 6 : 5, top = y + h;
  p.Shape(Q::EyeWhite, {x, y + 1, x + 3, y, a, y + 2, a - 1, top, x + 1, top + 1});
  p.Poly(0xD9CBD0, {x + 1, y + 1, a - 2, y + 2, a - 2, y + 3, x + 2, y + 2});
  p.Oval(iris, static_cast<float>(a - 6), static_cast<float>(y + 1), 4, static_cast<float>(h));
  // The pupil covers the two middle columns of the four-unit iris, so the glints must follow it.
  // The last dot puts iris colour on the oval's lowest row, which the pupil leaves free.
  p.R(a - 5, y + 2, 2, h - 1, Q::EyeInk);
  p.R(a - 5, top - 1, 1, 1, Q::Light);
  p.R(a - 3, top - 2, 1, 1, Q::EyeWhite);
  p.R(a - 4, y + 1, 1, 1, iris);
  // Iris and pupil both reach the row at top, so the lid line must come after them or they would
  // break through it.
  L(p, x, top, a - 1, top - 1, Q::EyeInk);
  p.R(a - 1, top - 2, 1, 2, Q::EyeInk);
  L(p, x + 2, y, a - 3, y, Q::FaceShade);
  const uint32_t brow = pale ? Q::White()[1] : Q::Black()[1];
  switch (gaze) {
    case Gaze::Open: case Gaze::Tired: L(p, x, top + 4, a - 1, top + 4, brow); break;
    case Gaze::Relaxed: L(p, x, top + 4, a - 1, top + 5, brow); break;
    // Focused tilts both brows down toward the nose, which is why far is passed in. The far brow
    // drops from (30, 38) to (38, 36), while the near one climbs from (45, 37) to (54, 39).
    case Gaze::Focused:
      if (far) L(p, x, top + 5, a, top + 3, brow);
      else L(p, x, top + 3, a, top + 5, brow);
  }
  if (pale) p.R(x + 2, top + 5, width - 4, 1, Q::White()[4]);
  if (gaze == Gaze::Tired) {
    p.R(x + 1, y - 2, width - 2, 1, 0xB98283);
    p.R(x + 3, y - 3, width - 5, 1, Q::FaceMid);
  }
}

// The far eye is one unit narrower and one unit lower than the near one. Heads call this after the
// hair, since the brows lie between y 36 and 40 and the fringe would cover parts of them.
void Eyes(C& p, uint32_t iris, Gaze gaze, bool pale = false) {
  Eye(p, 30, 28, 8, iris, gaze, true, pale);
  Eye(p, 45, 29, 9, iris, gaze, false, pale);
}

// Lays a black mass first and a pink one over it, leaving black visible at the side and fringe.
// Kestrin and Garruth share this outline, so a change shows on both; marked adds a dark patch and
// a light tick.
void KestrinHair(C& p, bool marked) {
  const Ramp &K = Q::Black(), &P = Q::Pink();
  p.Shape(K[1], {15, 30, 16, 46, 22, 58, 32, 64, 46, 66, 58, 60, 64, 50, 60, 40, 50, 38, 30, 40, 22, 29});
  p.Shape(P[2], {16, 34, 18, 48, 16, 56, 24, 58, 26, 66, 34, 61, 40, 67, 46, 61, 54, 64, 55, 57, 63, 56, 59, 48,
                 60, 42, 54, 44, 48, 40, 42, 44, 36, 40, 30, 44, 26, 38, 22, 32});
  p.Poly(P[0], {18, 34, 20, 46, 22, 54, 28, 57, 34, 50, 30, 44, 26, 38, 22, 32});
  p.Poly(P[3], {25, 55, 30, 60, 40, 63, 46, 60, 50, 56, 42, 52, 34, 51});
  p.Poly(P[4], {34, 58, 38, 64, 42, 62, 45, 58, 40, 54});
  p.Poly(K[1], {18, 30, 20, 40, 25, 38, 24, 30, 21, 27});
  p.Poly(K[2], {48, 34, 52, 40, 57, 38, 54, 33, 50, 32});
  L(p, 24, 47, 28, 52, P[4]);
  L(p, 46, 48, 51, 52, P[3]);
  if (marked) {
    p.Poly(Q::Cursed()[0], {18, 34, 20, 45, 26, 44, 24, 38, 22, 33});
    p.R(48, 54, 3, 1, P[4]);
  }
}

// Goes through Shape, which also writes transparent pixels, so spikes can reach beyond the face.
// The tone polygons that follow are clipped and need this outline in place first.
void Hair(C& p, uint32_t base, std::initializer_list<int> outline) { p.Shape(base, outline); }

void KestrinHead(C& p) {
  Face(p, Style::Kestrin);
  KestrinHair(p, false);
  Eyes(p, 0xA87343, Gaze::Open);
  p.Shape(Q::EyeInk, {36, 20, 49, 20, 46, 15, 39, 15});
  p.Poly(Q::EyeWhite, {38, 20, 48, 20, 47, 18, 39, 18});
  p.R(40, 15, 5, 1, Q::FaceLight);
  p.R(35, 20, 1, 2, Q::Lip);
  L(p, 28, 25, 32, 24, Q::FaceShade);
  p.R(51, 25, 3, 1, Q::FaceLight);
}

void TolvarHead(C& p) {
  Face(p, Style::Tolvar);
  const Ramp& K = Q::Black();
  Hair(p, K[1], {14, 28, 10, 40, 16, 46, 12, 56, 22, 56, 22, 66, 32, 60, 38, 67, 44, 60, 54, 66, 54, 56, 66, 60, 60,
                 50, 68, 46, 58, 42, 56, 36, 50, 42, 44, 40, 36, 44, 30, 40, 26, 36, 24, 28});
  p.Poly(K[0], {17, 33, 20, 44, 24, 52, 30, 54, 35, 46, 28, 40, 22, 34});
  p.Poly(K[2], {20, 43, 24, 52, 30, 58, 36, 56, 38, 50, 30, 46});
  p.Poly(K[3], {31, 50, 34, 58, 40, 62, 46, 58, 44, 50, 38, 48});
  p.Poly(K[2], {48, 42, 50, 50, 56, 52, 58, 46, 54, 42});
  L(p, 22, 39, 26, 45, K[4]);
  L(p, 45, 45, 49, 49, K[4]);
  Eyes(p, 0x4F817B, Gaze::Focused);
  L(p, 38, 19, 47, 19, Q::Lip);
  p.R(40, 16, 5, 1, Q::FaceLight);
  p.R(29, 23, 3, 1, Q::FaceMid);
  p.R(51, 24, 3, 1, Q::FaceLight);
}

void VessikHead(C& p) {
  Face(p, Style::Vessik);
  const Ramp& K = Q::Black();
  Hair(p, K[1], {16, 24, 13, 38, 16, 50, 24, 58, 34, 62, 46, 63, 56, 58, 62, 50, 63, 42, 56, 44, 52, 40, 46, 44, 38,
                 42, 32, 44, 26, 38, 26, 30, 22, 21});
  p.Poly(K[0], {17, 26, 18, 40, 22, 50, 28, 53, 26, 40, 24, 30});
  p.Poly(K[2], {22, 36, 26, 48, 32, 54, 38, 52, 34, 44, 28, 38});
  p.Poly(K[3], {39, 48, 44, 56, 50, 57, 53, 52, 48, 46});
  L(p, 20, 36, 24, 42, K[4]);
  L(p, 47, 40, 51, 35, K[3]);
  Eyes(p, 0x527C68, Gaze::Relaxed);
  // Two joined strokes make a lopsided smile: it sinks from y 19 to 18 at x 46, then lifts to 20
  // at the near corner.
  L(p, 36, 19, 46, 18, Q::Lip);
  L(p, 46, 18, 50, 20, Q::Lip);
  p.R(40, 16, 5, 1, Q::FaceLight);
  p.R(50, 19, 1, 1, Q::Lip);
  L(p, 51, 15, 52, 20, Q::FaceShade);
  p.R(52, 17, 1, 1, Q::FaceLight);
  p.R(31, 15, 1, 1, K[2]);
  p.R(34, 12, 2, 1, K[2]);
  p.R(45, 11, 2, 1, K[2]);
}

void NerrithHead(C& p) {
  Face(p, Style::Nerrith);
  const Ramp& W = Q::White();
  Hair(p, W[3], {16, 32, 13, 44, 18, 50, 15, 58, 24, 58, 26, 66, 34, 60, 40, 67, 46, 60, 56, 65, 55, 56, 67, 58, 60,
                 48, 64, 42, 56, 42, 50, 44, 42, 42, 34, 45, 28, 40, 24, 33});
  p.Poly(W[1], {17, 34, 20, 46, 26, 53, 34, 52, 30, 44, 24, 38});
  p.Poly(W[2], {22, 44, 26, 54, 34, 59, 40, 56, 36, 48, 28, 46});
  p.Poly(W[4], {32, 52, 36, 61, 42, 64, 48, 60, 44, 52, 38, 50});
  p.Poly(W[4], {48, 45, 50, 52, 56, 53, 58, 48, 54, 45});
  L(p, 21, 40, 25, 46, W[4]);
  L(p, 45, 42, 49, 47, Q::Light);
  Eyes(p, 0x55C9EF, Gaze::Open, true);
  // These glints are placed by hand inside the pupils that Eyes has just drawn. The far pupil
  // starts at (33, 30) and the near one at (49, 31), so each glint lands one unit right and one
  // up. Moving the eyes means moving these too.
  p.R(34, 31, 1, 1, Q::CyanGlow);
  p.R(50, 32, 1, 1, Q::CyanGlow);
  p.R(29, 35, 2, 1, W[4]);
  p.R(54, 36, 2, 1, W[4]);
  L(p, 37, 19, 46, 19, Q::Lip);
  L(p, 46, 19, 50, 21, Q::Lip);
  p.R(40, 16, 5, 1, Q::FaceLight);
  p.R(50, 20, 1, 1, Q::FaceShade);
  p.R(29, 24, 3, 1, 0xE9A093);
  p.R(51, 25, 3, 1, 0xF4B29C);
}

void OmbrelHead(C& p) {
  Face(p, Style::Ombrel);
  const Ramp& K = Q::Black();
  Hair(p, K[1], {18, 18, 15, 32, 16, 46, 22, 56, 34, 61, 48, 60, 58, 54, 61, 44, 58, 32, 55, 40, 50, 44, 42, 40, 34,
                 44, 28, 38, 26, 28, 22, 20});
  p.Poly(K[0], {17, 20, 18, 38, 22, 50, 28, 52, 26, 38, 24, 26});
  p.Poly(K[2], {22, 36, 26, 48, 32, 53, 37, 50, 32, 42, 26, 34});
  p.Poly(K[3], {40, 46, 44, 54, 50, 56, 52, 50, 48, 43});
  L(p, 20, 35, 23, 42, K[4]);
  L(p, 50, 39, 53, 30, K[3]);
  Eyes(p, 0x667B8D, Gaze::Tired);
  L(p, 38, 19, 47, 19, Q::Lip);
  p.R(47, 18, 2, 1, Q::FaceMid);
  p.R(40, 16, 5, 1, Q::FaceLight);
  p.R(29, 24, 3, 1, 0xD89488);
}

// The face marks go on after hair and eyes because they cross both: one mark ends at (52, 39),
// right on the near brow, and the forehead lines reach y 44, inside the fringe.
void GarruthHead(C& p) {
  Face(p, Style::Garruth);
  KestrinHair(p, true);
  Eyes(p, 0xC84C5C, Gaze::Focused);
  const Ramp& U = Q::Cursed();
  L(p, 29, 25, 35, 23, U[0]);
  L(p, 46, 24, 54, 25, U[0]);
  L(p, 29, 22, 34, 20, U[1]);
  L(p, 48, 21, 54, 22, U[1]);
  L(p, 27, 34, 31, 37, U[0]);
  L(p, 31, 37, 34, 35, U[0]);
  L(p, 48, 37, 52, 39, U[0]);
  L(p, 52, 39, 56, 36, U[0]);
  p.R(39, 39, 2, 2, U[0]);
  L(p, 37, 44, 40, 41, U[1]);
  L(p, 40, 41, 43, 44, U[1]);
  L(p, 28, 16, 31, 12, U[0]);
  L(p, 51, 16, 54, 13, U[0]);
  p.Shape(Q::EyeInk, {35, 20, 42, 21, 51, 20, 47, 15, 38, 15});
  p.Poly(Q::EyeWhite, {38, 19, 48, 19, 47, 17, 39, 17});
  p.R(49, 20, 2, 1, Q::Lip);
  p.R(40, 14, 5, 1, Q::FaceLight);
}

// The torso panel takes its ramp from Top, so Garruth starts as bare skin, and each case then
// dresses it. Collars are panels too: unlike lines and polygons they also write transparent
// pixels, so they can stand out past the torso, and they must precede the strokes meant to lie on
// them.
void Chest(C& p, Style s) {
  const Ramp& T = Top(s);
  p.Panel(T, {0, 0, 42, 0, 42, 42, 38, 48, 30, 51, 29, 54, 13, 54, 13, 51, 4, 48, 0, 42, 0, 20, 0, 10});
  p.Poly(T[1], {3, 4, 13, 4, 13, 30, 10, 40, 6, 44, 3, 40, 3, 20});
  L(p, 33, 14, 36, 36, T[3]);
  L(p, 12, 6, 27, 5, T[2]);
  const Ramp &N = Q::Navy(), &G = Q::Gold(), &R = Q::Red(), &K = Q::Black(), &W = Q::White(), &S = Q::Skin();
  switch (s) {
    case Style::Kestrin:
      p.Panel(R, {7, 40, 14, 37, 30, 37, 36, 42, 32, 54, 20, 54, 10, 50});
      p.Poly(R[0], {12, 48, 16, 44, 28, 44, 31, 48, 26, 53, 16, 53});
      L(p, 9, 47, 17, 42, R[3]);
      L(p, 25, 40, 32, 45, R[4]);
      L(p, 24, 5, 24, 37, N[0]);
      L(p, 26, 8, 26, 34, N[3]);
      p.R(26, 32, 3, 3, G[2]);
      p.R(27, 34, 1, 1, G[4]);
      L(p, 8, 16, 16, 18, N[0]);
      L(p, 29, 17, 35, 19, N[0]);
      L(p, 16, 8, 20, 12, R[4]);
      L(p, 28, 12, 32, 8, R[3]);
      p.R(21, 6, 2, 2, G[3]);
      break;
    case Style::Tolvar:
      p.Panel(N, {10, 41, 33, 41, 33, 54, 28, 54, 14, 54, 10, 50});
      L(p, 14, 51, 27, 51, N[3]);
      L(p, 21, 43, 26, 47, N[0]);
      L(p, 24, 6, 24, 43, N[0]);
      L(p, 25, 9, 25, 39, N[2]);
      L(p, 8, 15, 16, 18, N[0]);
      L(p, 29, 17, 35, 19, N[0]);
      for (int y : {13, 22, 31, 40}) {
        p.R(26, y, 3, 3, G[1]);
        p.R(27, y + 1, 1, 1, G[4]);
      }
      L(p, 17, 7, 21, 11, Q::Cyan()[2]);
      L(p, 27, 11, 31, 7, Q::Cyan()[1]);
      p.R(22, 6, 3, 2, Q::Cyan()[3]);
      break;
    case Style::Vessik:
      p.Panel(S, {13, 54, 30, 54, 29, 46, 24, 43, 18, 43, 14, 47});
      L(p, 12, 48, 16, 44, K[3]);
      L(p, 17, 43, 25, 43, K[2]);
      p.Poly(K[2], {8, 30, 19, 31, 18, 38, 9, 37});
      p.Poly(K[3], {24, 31, 34, 32, 33, 39, 25, 38});
      L(p, 20, 20, 20, 31, K[0]);
      L(p, 10, 18, 17, 16, K[2]);
      L(p, 24, 16, 31, 19, K[2]);
      L(p, 15, 8, 27, 8, K[0]);
      L(p, 16, 47, 19, 49, Q::FaceShade);
      L(p, 25, 48, 28, 46, Q::FaceShade);
      break;
    case Style::Nerrith:
      // A layered collar: skin for the open neck, a white panel over it, then skin again to reopen
      // the throat that the white has just covered. With the last two swapped, the collar would
      // look closed.
      p.Panel(S, {13, 54, 29, 54, 28, 47, 22, 44, 16, 46, 13, 50});
      p.Poly(Q::FaceShade, {14, 46, 20, 46, 20, 53, 14, 53});
      p.Panel(W, {11, 40, 22, 42, 32, 40, 32, 54, 27, 50, 16, 50, 11, 54});
      p.Panel(S, {16, 44, 27, 44, 27, 52, 22, 50, 16, 52});
      L(p, 13, 48, 18, 42, W[0]);
      L(p, 26, 42, 31, 48, W[1]);
      L(p, 17, 50, 22, 46, W[4]);
      L(p, 23, 46, 27, 49, W[3]);
      p.Poly(W[1], {3, 9, 10, 9, 17, 20, 14, 42, 6, 40, 3, 30});
      p.Poly(W[3], {29, 10, 37, 10, 37, 36, 31, 34, 29, 22});
      L(p, 9, 29, 16, 32, W[1]);
      L(p, 27, 27, 34, 24, W[2]);
      L(p, 12, 17, 18, 20, W[0]);
      L(p, 25, 16, 31, 13, W[1]);
      p.R(30, 5, 5, 2, W[4]);
      p.R(6, 4, 12, 1, W[2]);
      break;
    case Style::Ombrel:
      p.Panel(W, {12, 43, 32, 43, 32, 54, 26, 54, 16, 54, 12, 50});
      L(p, 21, 45, 24, 49, W[1]);
      L(p, 25, 8, 25, 44, W[0]);
      p.R(26, 10, 1, 32, W[4]);
      for (int y : {13, 22, 31}) {
        p.R(23, y, 2, 2, K[1]);
        p.R(24, y + 1, 1, 1, W[2]);
      }
      L(p, 7, 16, 15, 18, W[1]);
      L(p, 29, 17, 35, 19, W[1]);
      // The strap comes after the buttons because it crosses the middle one near (24, 22). The
      // badge then goes on the strap as nested squares of 5, 3 and 1 units.
      p.Poly(R[0], {5, 43, 8, 46, 35, 7, 32, 3});
      L(p, 8, 43, 33, 7, R[2]);
      p.R(18, 25, 5, 5, G[0]);
      p.R(19, 26, 3, 3, G[2]);
      p.R(20, 27, 1, 1, R[0]);
      break;
    case Style::Garruth:
      L(p, 10, 42, 18, 39, S[1]);
      L(p, 24, 39, 33, 42, S[1]);
      L(p, 20, 18, 20, 36, S[1]);
      L(p, 13, 28, 17, 27, S[1]);
      L(p, 24, 27, 30, 28, S[1]);
      L(p, 14, 18, 18, 17, S[1]);
      L(p, 24, 17, 29, 18, S[1]);
      L(p, 16, 44, 20, 42, Q::Cursed()[3]);
      L(p, 23, 42, 28, 44, Q::Cursed()[2]);
      p.Poly(K[0], {8, 33, 12, 33, 19, 44, 19, 47, 14, 47, 8, 37});
      p.Poly(K[0], {23, 44, 30, 33, 34, 33, 34, 37, 28, 47, 23, 47});
      p.Poly(K[0], {7, 15, 10, 15, 17, 27, 17, 31, 13, 31, 7, 19});
      p.Poly(K[0], {25, 27, 32, 15, 36, 15, 36, 19, 29, 31, 25, 31});
      p.R(18, 46, 6, 3, K[0]);
      p.R(20, 42, 2, 4, K[0]);
      p.R(18, 8, 3, 4, K[0]);
      p.R(23, 8, 3, 4, K[0]);
      // Returning here skips the hem strokes after the switch, which would show as a band across
      // bare skin.
      return;
  }
  L(p, 8, 2, 33, 2, T[0]);
  L(p, 11, 3, 30, 3, T[2]);
}

void Hips(C& p, Style s) {
  const Ramp& P = Q::Trousers(s);
  p.Panel(P, {0, 0, 17, 0, 19, 8, 21, 0, 38, 0, 38, 36, 36, 40, 2, 40, 0, 36, 0, 20, 0, 10});
  L(p, 18, 7, 18, 28, P[0]);
  L(p, 20, 13, 20, 27, P[3]);
  L(p, 4, 26, 10, 20, P[1]);
  L(p, 32, 26, 27, 20, P[1]);
  L(p, 6, 11, 12, 14, P[3]);
  L(p, 26, 13, 32, 16, P[3]);
  const Ramp& K = Q::Black();
  // These two styles wear a belt on the rows where the others have the lower edge of the jacket.
  // The early return keeps the jacket band from painting over it.
  if (s == Style::Vessik || s == Style::Garruth) {
    p.R(1, 31, 36, 9, K[0]);
    p.R(3, 35, 32, 3, K[2]);
    p.R(5, 38, 29, 1, K[3]);
    if (s == Style::Vessik) {
      p.R(14, 32, 10, 6, K[3]);
      p.R(16, 33, 6, 4, K[0]);
      p.R(20, 34, 3, 1, K[4]);
    } else {
      L(p, 24, 31, 30, 19, K[1]);
      L(p, 27, 31, 34, 21, K[2]);
    }
    return;
  }
  const Ramp& J = Q::Jacket(s);
  // The band covers x 1 to 36 on a panel 38 units wide, so the outline at both sides stays
  // visible.
  p.R(1, 31, 36, 9, J[1]);
  p.R(4, 35, 30, 4, J[2]);
  L(p, 5, 31, 32, 31, J[0]);
  p.R(23, 32, 2, 8, J[0]);
  if (s == Style::Kestrin) p.R(25, 37, 2, 2, Q::Gold()[2]);
}

// Vessik and Nerrith start with a bare arm and get a short sleeve as a second panel. It repeats
// the arm's shoulder corners, so no skin shows round it, and it covers the strokes already drawn
// there, so it brings its own highlights.
void UpperArm(C& p, Style s) {
  const Ramp& A = Arm(s);
  p.Panel(A, {1, 0, 13, 0, 14, 3, 14, 40, 12, 42, 2, 42, 0, 40, 0, 3});
  L(p, 3, 11, 3, 28, A[1]);
  L(p, 10, 18, 11, 31, A[3]);
  L(p, 5, 5, 10, 7, A[1]);
  p.R(7, 36, 3, 2, A[4]);
  const Ramp &K = Q::Black(), &W = Q::White(), &S = Q::Skin();
  if (s == Style::Vessik) {
    p.Panel(K, {0, 25, 14, 25, 14, 40, 12, 42, 2, 42, 0, 40, 0, 30});
    p.R(2, 26, 10, 2, K[0]);
    L(p, 7, 37, 10, 34, K[3]);
    L(p, 5, 10, 7, 15, S[1]);
    p.R(8, 16, 2, 5, S[3]);
  } else if (s == Style::Nerrith) {
    p.Panel(W, {0, 24, 14, 24, 14, 40, 12, 42, 2, 42, 0, 40, 0, 30});
    p.R(1, 24, 13, 4, W[0]);
    p.R(2, 27, 11, 2, W[3]);
    L(p, 8, 38, 11, 34, W[4]);
    L(p, 3, 31, 6, 34, W[2]);
    L(p, 5, 9, 7, 15, S[1]);
    p.R(8, 16, 2, 5, S[3]);
  } else if (s == Style::Garruth) {
    p.R(1, 31, 12, 3, K[0]);
    p.R(1, 26, 12, 2, K[0]);
    L(p, 6, 9, 7, 20, S[1]);
  } else if (Sleeved(s)) {
    L(p, 3, 29, 6, 25, A[0]);
    L(p, 8, 12, 11, 15, A[0]);
    L(p, 3, 3, 10, 3, A[0]);
  }
}

// The arm is drawn first, from y 9 up, then cuff or bands, then the hand. The hand's panel reaches
// y 11 and so overlaps the lower end of the arm, which leaves no gap at the wrist.
void Forearm(C& p, Style s) {
  const Ramp& A = Arm(s);
  p.Panel(A, {1, 9, 11, 9, 12, 12, 12, 36, 10, 38, 2, 38, 0, 36, 0, 12});
  L(p, 3, 17, 3, 30, A[1]);
  L(p, 8, 20, 9, 32, A[3]);
  const Ramp &G = Q::Gold(), &S = Q::Skin(), &K = Q::Black();
  if (Sleeved(s)) {
    p.R(1, 10, 10, 5, A[0]);
    p.R(3, 13, 7, 1, A[3]);
    if (s == Style::Kestrin) {
      p.R(1, 12, 10, 3, Q::Red()[1]);
      p.R(4, 14, 6, 1, Q::Red()[3]);
    } else {
      p.R(8, 16, 2, 2, G[2]);
      p.R(9, 17, 1, 1, G[4]);
    }
  } else if (s == Style::Garruth) {
    p.R(1, 28, 10, 3, K[0]);
    p.R(1, 23, 10, 2, K[0]);
    p.R(2, 11, 8, 3, K[0]);
  } else {
    L(p, 5, 15, 7, 24, S[1]);
  }
  p.Panel(S, {3, 0, 10, 0, 12, 3, 12, 9, 9, 11, 3, 11, 0, 8, 0, 3});
  p.R(3, 3, 1, 4, S[1]);
  p.R(5, 2, 5, 1, S[1]);
  p.R(7, 8, 3, 1, S[4]);
  // Cuts a notch into the side of the hand, so it has to follow the hand panel, which would fill
  // it again. Clearing draws no outline; the next line shades the cut edge by hand.
  p.Clear(8, 4, 4, 3);
  p.R(7, 4, 1, 4, S[1]);
  if (s == Style::Garruth) p.R(3, 6, 3, 2, K[0]);
  if (s == Style::Ombrel) {
    p.R(5, 3, 2, 2, Q::White()[1]);
    p.R(6, 4, 1, 1, Q::White()[4]);
  }
}

void Thigh(C& p, Style s) {
  const Ramp& P = Q::Trousers(s);
  p.Panel(P, {1, 0, 17, 0, 18, 2, 18, 46, 16, 48, 2, 48, 0, 46, 0, 2});
  L(p, 3, 12, 3, 38, P[1]);
  L(p, 13, 18, 14, 39, P[3]);
  p.Poly(P[1], {4, 30, 10, 34, 9, 44, 5, 40});
  L(p, 5, 9, 11, 12, P[0]);
  L(p, 6, 11, 12, 14, P[2]);
  L(p, 13, 4, 15, 7, P[3]);
  // Only the styles to which Trousers gives Pants get these extra folds, so the two conditions
  // belong together.
  if (s == Style::Vessik || s == Style::Garruth) {
    L(p, 10, 22, 7, 30, P[2]);
    L(p, 7, 31, 6, 40, P[3]);
    L(p, 4, 4, 11, 6, P[1]);
    L(p, 11, 7, 15, 12, P[1]);
  }
}

void Shin(C& p, Style s) {
  const Ramp &P = Q::Trousers(s), &S = Shoe(s);
  p.Panel(P, {1, 0, 15, 0, 16, 2, 16, 44, 14, 46, 2, 46, 0, 44, 0, 2});
  L(p, 3, 17, 3, 36, P[1]);
  L(p, 11, 18, 12, 36, P[3]);
  L(p, 4, 38, 9, 36, P[0]);
  L(p, 7, 40, 12, 41, P[3]);
  L(p, 4, 12, 10, 15, P[1]);
  L(p, 5, 8, 12, 10, P[2]);
  // Height of the shoe's shaft on the leg; the rows below derive from it. With 7, the shadow fills
  // rows 0 to 6, the mid tone rows 1 to 5, the rim row 6 and the highlight rows 2 to 4. The
  // highlight needs k above 4, since a rectangle of height zero paints nothing.
  const int k = s == Style::Tolvar ? 15 : s == Style::Vessik ? 12 : 7;
  p.R(1, 0, 14, k, S[1]);
  p.R(4, 1, 8, k - 2, S[2]);
  p.R(3, k - 1, 10, 1, S[0]);
  p.R(11, 2, 1, k - 4, S[3]);
  // The cloth bunches just above the shaft and moves with k: at 12 the fold runs through (3, 14),
  // (8, 16) and (13, 14).
  if (s == Style::Vessik || s == Style::Garruth) {
    L(p, 3, k + 2, 8, k + 4, P[0]);
    L(p, 8, k + 4, 13, k + 2, P[1]);
  }
}

void Foot(C& p, Style s) {
  const Ramp &S = Shoe(s), &K = Q::Black(), &W = Q::White();
  p.Panel(S, {0, 0, 34, 0, 34, 4, 30, 7, 18, 10, 14, 14, 2, 14, 0, 10});
  p.R(1, 1, 32, 3, K[0]);
  p.R(3, 3, 28, 1, s == Style::Kestrin ? W[2] : K[3]);
  L(p, 17, 9, 27, 7, S[3]);
  p.R(28, 5, 3, 1, S[4]);
  L(p, 4, 6, 4, 10, S[3]);
  L(p, 8, 10, 14, 10, S[0]);
  // These styles get laces: each bar sits three units nearer the toe and two lower than the last,
  // following the slope of the shoe.
  if (s == Style::Kestrin || s == Style::Ombrel) {
    p.R(13, 9, 5, 1, W[3]);
    p.R(16, 7, 5, 1, W[2]);
    p.R(19, 5, 5, 1, W[3]);
    p.R(2, 1, 30, 1, W[1]);
  } else {
    L(p, 11, 5, 14, 9, S[1]);
    p.R(20, 5, 6, 1, S[2]);
  }
  // Tread: three-unit dashes every six units, painted over the outline on the bottom row. The last
  // covers x 28 to 30, short of the toe at 34.
  for (int x : {4, 10, 16, 22, 28}) p.R(x, 0, 3, 1, K[2]);
}

// Adds the last strokes by exact part index, so the groups here must agree with what PartOf
// returns for the same index: 3 to 6 use the arm ramp, 7, 8, 10 and 11 the trousers, and the
// default the shoe. Lines and rectangles are clipped, so nothing here can widen a part. Garruth
// gets red accents where the others show cloth tones.
void FinishPart(C& p, int index, Style s) {
  const Ramp &T = Top(s), &P = Q::Trousers(s), &A = Arm(s), &S = Shoe(s);
  const bool g = s == Style::Garruth;
  switch (index) {
    case 0: return;
    case 1:
      L(p, 6, 10, 10, 8, g ? Q::Red()[2] : T[3]);
      L(p, 32, 9, 37, 12, g ? Q::Red()[3] : T[4]);
      if (s == Style::Vessik) L(p, 16, 50, 24, 50, Q::Skin()[3]);
      if (s == Style::Tolvar) p.R(20, 4, 4, 1, Q::Navy()[4]);
      return;
    case 2:
      L(p, 4, 21, 10, 24, P[4]);
      L(p, 27, 24, 34, 21, P[1]);
      p.R(17, 31, 2, 4, g ? Q::Red()[1] : P[0]);
      return;
    case 3: case 5:
      L(p, 4, 17, 6, 22, A[3]);
      L(p, 9, 29, 11, 34, A[1]);
      if (g) p.R(4, 20, 2, 1, Q::Red()[3]);
      return;
    case 4: case 6:
      L(p, 3, 19, 5, 24, A[4]);
      L(p, 8, 30, 10, 34, A[1]);
      return;
    case 7: case 10:
      L(p, 4, 18, 6, 25, P[3]);
      L(p, 11, 31, 14, 36, P[1]);
      return;
    case 8: case 11:
      L(p, 4, 16, 6, 21, P[3]);
      L(p, 10, 30, 12, 35, P[1]);
      return;
    default:
      L(p, 5, 4, 12, 3, S[4]);
      p.R(24, 5, 4, 1, s == Style::Nerrith || s == Style::Ombrel ? Q::White()[4] : Q::Black()[3]);
  }
}

}  // namespace

const VeduvezSkinFamily& Q::Family() {
  static const VeduvezSkinFamily family = [] {
    VeduvezSkinFamily f;
    f.Ink = Ink;
    f.Bresenham = true;
    // With all three clips on, rectangles, polygons and lines skip pixels of zero alpha. Of the
    // calls used in these painters, only Shape, Oval and Panel can extend a silhouette.
    f.ClipR = f.ClipPoly = f.ClipLine = true;
    f.RecedeR = 0.79f, f.RecedeG = 0.87f, f.RecedeB = 0.93f;
    return f;
  }();
  return family;
}

// Returns one part's pixels, row by row. Only the size of bounds is used; offset shifts the local
// coordinates on the canvas.
std::vector<Pixel> Q::Paint(const VeduvezIntRect& bounds, VeduvezSkinOffset offset, int index, Style style) {
  C p(Family(), bounds.width, bounds.height, offset);
  // Indexed by the numeric value of Style, so this order must match the enum. The range check
  // below leaves the head undrawn for a value outside it.
  static void (*const heads[])(C&) = {KestrinHead, TolvarHead, VessikHead, NerrithHead, OmbrelHead, GarruthHead};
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
  // Finishing strokes come before Recede, so on a far part they are toned together with the rest.
  FinishPart(p, index, style);
  if (VeduvezSkinLayout::IsFar(index)) p.Recede();
  // Pixels is a member of a local object, so without the move the return would copy the buffer.
  return std::move(p.Pixels);
}

// The first call builds the whole roster, whatever the style, and keeps it for the life of the
// program, so returned references stay valid. The count of 6 must equal the number of styles,
// because a roster number becomes a Style by a plain cast. Pass only one of the six: the vector
// index is not range checked.
const VeduvezSkinLayout::LayoutPtr& Q::LayoutOf(Style style) {
  static const std::vector<VeduvezSkinLayout::LayoutPtr> layouts = VeduvezSkinLayout::BuildRoster(
      6, [](int s) { return VeduvezSkinLayoutSpec{}; },
      [](const VeduvezIntRect& r, VeduvezSkinOffset o, int i, int s) { return Paint(r, o, i, static_cast<Style>(s)); });
  return layouts[static_cast<size_t>(style)];
}

// The table stores addresses of entries in LayoutOf's vector, which is not changed once built.
// Filling it on the first call also builds the layouts. A new character needs a row here, an enum
// value, a head painter and a larger roster count.
const VeduvezSkinLayout::LayoutPtr& Q::For(const std::string& id) {
  static const std::vector<std::pair<const char*, const VeduvezSkinLayout::LayoutPtr*>> table = {
      {"quorreth_kestrin", &LayoutOf(Style::Kestrin)}, {"quorreth_tolvar", &LayoutOf(Style::Tolvar)},
      {"quorreth_vessik", &LayoutOf(Style::Vessik)},   {"quorreth_nerrith", &LayoutOf(Style::Nerrith)},
      {"quorreth_ombrel", &LayoutOf(Style::Ombrel)},   {"quorreth_garruth", &LayoutOf(Style::Garruth)}};
  return VeduvezSkinLayout::Lookup(table, id, "Unknown quorreth character.");
}
