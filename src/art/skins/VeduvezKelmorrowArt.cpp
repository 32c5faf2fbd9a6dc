/*
 * Paints the body parts of six characters and hands out their finished layouts by id. For reads
 * LayoutOf, whose first call builds the whole roster from Spec and Paint; Paint picks a painter by
 * part, and the painter varies shapes and colours by Style. Painters work in part-local pixels
 * with y growing upwards, and later shapes cover earlier ones, so call order is layering. Colours
 * come from five-step ramps, darkest at 0 and lightest at 4: Panel takes a whole ramp, Poly and
 * Line a single colour. The sideways padding of a part must agree between Padding, the canvas
 * offset and the painter's coordinates.
 */
#include "art/skins/VeduvezKelmorrowArt.h"

using K = VeduvezKelmorrowArt;
using Style = K::Style;
using Part = VeduvezSkinLayout::Part;
using C = VeduvezSkinCanvas;
using Ramp = K::Ramp;

// These ramps are function-local statics, built on first use and kept until exit, so painters can
// hold references to them. Keep the steps rising in brightness: painters index them directly,
// mostly 0 and 1 for creases and shade, 3 and 4 for highlights.
const Ramp& K::Skin() { static const Ramp r = {0xB87A5E, 0xD29475, 0xE9AD8C, 0xF6C3A2, 0xFFDDBD}; return r; }
const Ramp& K::Green() { static const Ramp r = {0x3F7A45, 0x54975A, 0x6CB46E, 0x88CC84, 0xAEE2A4}; return r; }
const Ramp& K::Hair() { static const Ramp r = {0x191E29, 0x242B38, 0x343E50, 0x4B586D, 0x718095}; return r; }
const Ramp& K::Gi() { static const Ramp r = {0xA84A1C, 0xC75F24, 0xE57A2C, 0xF5953A, 0xFFB964}; return r; }
const Ramp& K::Blue() { static const Ramp r = {0x22366F, 0x2C4A97, 0x3A63B8, 0x5280D2, 0x86AAE6}; return r; }
const Ramp& K::Purple() { static const Ramp r = {0x3F3070, 0x523D8C, 0x6A4DA8, 0x8466C4, 0xA68ADE}; return r; }
const Ramp& K::White() { static const Ramp r = {0x9AA8BD, 0xB5C2D2, 0xD0DAE5, 0xE7EEF4, 0xFDFCF6}; return r; }
const Ramp& K::Gold() { static const Ramp r = {0x9C7433, 0xB98F42, 0xD4AB52, 0xE8C46A, 0xF7DD90}; return r; }
const Ramp& K::Pink() { static const Ramp r = {0x9C5A78, 0xB46E88, 0xCC8498, 0xDF9CAA, 0xEFB6C0}; return r; }
const Ramp& K::Lavender() { static const Ramp r = {0x8F7BB8, 0xA893CD, 0xBFABDD, 0xD2C3EA, 0xE6DCF6}; return r; }
const Ramp& K::Slate() { static const Ramp r = {0x1C222E, 0x252D3C, 0x303A4C, 0x3E4A60, 0x50607C}; return r; }
const Ramp& K::Red() { static const Ramp r = {0x7E2F36, 0x9C3F45, 0xBD5257, 0xD8706F, 0xEF948C}; return r; }
const Ramp& K::Earth() { static const Ramp r = {0x4A3826, 0x5F4A33, 0x77603F, 0x91794F, 0xB39A68}; return r; }

// Nolvar alone has green skin. Shared painters must ask here, while GiChest and the
// single-character heads may name a ramp directly because their styles are fixed by the dispatch
// in Paint.
const Ramp& K::SkinOf(Style s) { return s == Style::Nolvar ? Green() : Skin(); }
// GiChest also uses this ramp for the torso, so a change here recolours the tops of Tollivan,
// Pavrin and Bodrin along with their trousers.
const Ramp& K::PantsOf(Style s) {
  switch (s) {
    case Style::Ruskel: return Blue();
    case Style::Pavrin: case Style::Nolvar: return Purple();
    case Style::Jostrel: return Slate();
    default: return Gi();
  }
}
const Ramp& K::BootOf(Style s) {
  switch (s) {
    case Style::Ruskel: return White();
    case Style::Pavrin: case Style::Nolvar: return Earth();
    case Style::Jostrel: return Gold();
    default: return Blue();
  }
}
// Extra pixels on each side of a part for the three broader styles; the rest get 0. For Tollivan,
// index 1 gives 2, so the chest outline runs from x = -2 to 44 instead of 0 to 42.
int K::Padding(Style s, int index) {
  if (s != Style::Tollivan && s != Style::Ruskel && s != Style::Nolvar) return 0;
  static const int pads[] = {0, 2, 0, 1, 0, 1};
  // The range test comes before the lookup, so Spec can ask for indices up to 12 although the
  // table ends at 5.
  return index >= 1 && index <= 5 ? pads[index] : 0;
}

namespace {

// Ruskel and Jostrel wear blue sleeves, so their arms take the cloth ramp; the others show bare
// skin.
const Ramp& ArmOf(Style s) {
  if (s == Style::Ruskel || s == Style::Jostrel) return K::Blue();
  return K::SkinOf(s);
}

// Moves the thickness behind the colour so that it can default to one pixel; the canvas's Line
// expects it before the colour.
void L(C& p, float x0, float y0, float x1, float y1, uint32_t rgb, float t = 1) { p.Line(x0, y0, x1, y1, t, rgb); }
void L3(C& p, float x0, float y0, float x1, float y1, float x2, float y2, uint32_t rgb, float t = 1) {
  L(p, x0, y0, x1, y1, rgb, t);
  L(p, x1, y1, x2, y2, rgb, t);
}

// Draws neck, skull, ear and nose, but no eyes, mouth or hair. The head painters call it before
// adding those, since the skull panel would cover them.
void Face(C& p, Style s) {
  const Ramp& k = K::SkinOf(s);
  p.Panel(k, {31, 0, 44, 0, 44, 19, 31, 19});
  // Shadow under the chin. It reaches y = 15, but the skull drawn next starts at about y = 12, so
  // just the lower part stays visible on the neck.
  p.Poly(k[0], {32, 15, 43, 15, 41, 7, 35, 7});
  switch (s) {
    case Style::Pavrin:
      p.Panel(k, {24, 33, 27, 43, 35, 49, 46, 47, 52, 39, 53, 32, 57, 27, 52, 24, 51, 18, 45, 12, 36, 12, 29, 18, 25, 26});
      break;
    case Style::Nolvar:
      p.Panel(k, {23, 35, 26, 46, 35, 52, 48, 50, 55, 41, 56, 33, 60, 27, 55, 24, 54, 17, 46, 10, 36, 10, 28, 17, 24, 26});
      break;
    case Style::Bodrin:
      // No hair covers this skull, so its own outline has to form the crown: it rises to y = 58,
      // against 49 to 52 for the other styles.
      p.Panel(k, {22, 36, 24, 48, 30, 55, 40, 58, 50, 55, 56, 46, 56, 34, 59, 28, 54, 24, 53, 18, 46, 12, 36, 12, 28, 18,
                  23, 26});
      break;
    default:
      p.Panel(k, {23, 34, 26, 45, 35, 51, 47, 49, 54, 40, 55, 32, 59, 27, 54, 24, 53, 18, 46, 11, 36, 11, 28, 18, 24, 26});
  }
  p.Poly(k[4], {44, 42, 50, 39, 51, 33, 48, 29, 48, 23, 43, 25});
  p.Poly(k[1], {25, 28, 29, 23, 32, 18, 37, 14, 35, 12, 28, 18});
  // NolvarHead draws long pointed ears of its own, so the round one is left out here.
  if (s != Style::Nolvar) {
    p.Oval(k, 18, 25, 10, 13);
    L(p, 22, 28, 22, 33, k[0]);
    L(p, 22, 33, 25, 31, k[1]);
  }
  if (s != Style::Bodrin) {
    L(p, 49, 30, 50, 26, k[1]);
    L(p, 50, 26, 53, 25, k[0]);
    p.R(52, 27, 2, 1, k[4]);
  }
  L(p, 39, 14, 44, 14, k[3]);
}

// Two switches shape the expression: w opens the eyes one pixel taller for Pavrin and Bodrin, and
// stern lowers the inner lid corners and brows.
void Eyes(C& p, Style s) {
  const int w = s == Style::Pavrin || s == Style::Bodrin ? 1 : 0;
  const bool stern = s == Style::Ruskel || s == Style::Nolvar || s == Style::Jostrel;
  // Height of the inner lid corners. At 32 instead of 35 the lids slope down towards the nose, and
  // the ink lid lines below use the same value to stay on the edge of the white.
  const int T = stern ? 32 : 35;
  p.Poly(K::EyeWhite, {30, 34, 33, 35 + w, 40, T, 40, 29, 33, 29});
  p.Poly(K::EyeWhite, {45, T, 53, 37, 55, 35, 53, 30, 47, 29});
  const uint32_t iris = s == Style::Jostrel ? K::Blue()[1] : K::Hair()[0];
  p.R(36, 30, 3, 4 + w, iris);
  p.R(48, 30, 3, 5 + w, iris);
  // The one-pixel glints go on after the irises, which would otherwise cover them.
  p.R(37, 33, 1, 1, K::EyeWhite);
  p.R(49, 34, 1, 1, K::EyeWhite);
  L3(p, 30, 34, 33, static_cast<float>(35 + w), 40, static_cast<float>(T), K::Ink);
  L(p, 45, static_cast<float>(T), 54, 37, K::Ink);
  // Height of the inner brow ends. A stern face gets brows falling from 39 to 35 and rising again
  // from 35 to 40, a thick V; the others stay almost level at 39.
  const float B = stern ? 35 : 39, t = stern ? 2 : 1.5f;
  const uint32_t brow = s == Style::Jostrel ? K::Lavender()[0] : s == Style::Nolvar ? K::Green()[0] : K::Hair()[0];
  L(p, 30, 39, 40, B, brow, t);
  L(p, 46, B, 55, 40, brow, t);
}

void TollivanHead(C& p) {
  const Ramp &k = K::Skin(), &H = K::Hair();
  Face(p, Style::Tollivan);
  Eyes(p, Style::Tollivan);
  L3(p, 37, 21, 42, 19, 49, 22, k[0]);
  L(p, 40, 17, 45, 17, k[1]);
  // Hair follows Face and Eyes so that its locks fall over the forehead and brows. The spikes span
  // x = 4 to 76 and reach y = 74, close to the edges of the 80 by 76 head box set in Spec.
  p.Panel(H, {20, 27, 11, 34, 18, 39, 4, 49, 20, 48, 10, 64, 28, 57, 26, 74, 40, 62, 48, 74, 50, 60, 67, 67, 60, 53,
              76, 55, 63, 44, 68, 39, 55, 36, 49, 44, 43, 34, 42, 45, 33, 33, 35, 45, 26, 39, 24, 26});
  p.Poly(H[2], {17, 51, 27, 53, 30, 63, 35, 55, 43, 60, 41, 50, 33, 49, 25, 45});
  p.Poly(H[3], {31, 55, 32, 60, 36, 55, 34, 52});
  p.Poly(H[2], {48, 52, 58, 57, 54, 49, 48, 45});
  L(p, 18, 43, 24, 45, H[3]);
  L(p, 50, 43, 57, 46, H[1]);
}

void RuskelHead(C& p) {
  const Ramp &k = K::Skin(), &H = K::Hair();
  Face(p, Style::Ruskel);
  Eyes(p, Style::Ruskel);
  L3(p, 39, 20, 46, 20, 50, 23, k[0]);
  L(p, 28, 23, 32, 20, k[1]);
  L(p, 42, 17, 47, 18, k[1]);
  // The tallest spike touches y = 75, the last row of the 76-pixel head box, so this outline
  // cannot grow upwards without enlarging the box.
  p.Panel(H, {22, 28, 16, 38, 15, 50, 20, 60, 26, 66, 30, 75, 36, 68, 44, 74, 46, 66, 56, 68, 54, 60, 63, 56, 58, 50,
              60, 42, 54, 38, 50, 42, 45, 38, 39, 35, 33, 40, 28, 36, 26, 30});
  p.Poly(H[2], {21, 44, 26, 54, 30, 62, 36, 64, 40, 58, 46, 54, 40, 48, 32, 46, 26, 41});
  L(p, 26, 48, 30, 52, H[3]);
  L(p, 41, 48, 45, 55, H[3]);
  L(p, 52, 39, 55, 47, H[1]);
}

void PavrinHead(C& p) {
  const Ramp &k = K::Skin(), &H = K::Hair();
  Face(p, Style::Pavrin);
  Eyes(p, Style::Pavrin);
  L(p, 38, 20, 46, 20, k[0]);
  L(p, 40, 17, 44, 17, k[1]);
  p.Panel(H, {20, 25, 15, 34, 13, 44, 16, 54, 22, 60, 28, 66, 36, 64, 42, 69, 48, 63, 56, 64, 58, 56, 64, 52, 60, 46,
              62, 40, 56, 40, 50, 44, 44, 40, 38, 44, 32, 40, 27, 42, 25, 34, 24, 27});
  p.Poly(H[2], {23, 50, 30, 56, 38, 58, 46, 56, 51, 50, 44, 48, 34, 46, 26, 46});
  L(p, 27, 45, 32, 47, H[3]);
  L(p, 46, 43, 50, 47, H[1]);
}

void NolvarHead(C& p) {
  const Ramp &G = K::Green(), &W = K::White();
  Face(p, Style::Nolvar);
  // The ears overlap the sides of the finished skull, so they come after Face; the darker polygons
  // then hollow them out.
  p.Panel(G, {7, 43, 12, 40, 27, 36, 27, 24, 16, 30});
  p.Panel(G, {54, 25, 70, 43, 64, 40, 54, 36});
  p.Poly(G[0], {12, 38, 22, 34, 22, 28, 16, 32});
  p.Poly(G[0], {56, 29, 64, 38, 56, 34});
  Eyes(p, Style::Nolvar);
  L(p, 38, 20, 49, 20, G[0]);
  L(p, 41, 17, 47, 17, G[1]);
  L(p, 29, 25, 34, 22, G[0]);
  L(p, 28, 22, 33, 18, G[1]);
  L(p, 48, 14, 52, 19, G[0]);
  // The wrap starts at about y = 42, just above the brows, and hides the top of the green skull,
  // which ends at 52.
  p.Panel(W, {18, 42, 20, 52, 22, 60, 28, 66, 36, 69, 44, 68, 52, 64, 57, 58, 59, 50, 58, 42, 40, 44, 22, 42});
  p.Poly(W[4], {24, 58, 30, 64, 40, 65, 48, 62, 36, 55});
  p.Poly(W[1], {21, 46, 36, 48, 56, 47, 56, 52, 38, 52, 24, 51, 21, 50});
  L3(p, 22, 52, 34, 55, 54, 54, W[0]);
  L3(p, 25, 59, 38, 61, 51, 59, W[2]);
  L3(p, 27, 44, 38, 45, 52, 44, W[4]);
}

void JostrelHead(C& p) {
  const Ramp &k = K::Skin(), &V = K::Lavender();
  // Back hair, drawn before Face so that the skull covers its middle and leaves a fringe of it
  // around the head. The second panel, after Eyes, lays the parted front locks over the face.
  p.Panel(V, {22, 18, 16, 30, 17, 46, 22, 56, 32, 61, 46, 60, 56, 54, 60, 44, 58, 30, 52, 22, 36, 20});
  Face(p, Style::Jostrel);
  Eyes(p, Style::Jostrel);
  L(p, 39, 20, 47, 20, k[0]);
  L(p, 41, 17, 45, 17, k[1]);
  p.Panel(V, {17, 30, 18, 44, 24, 52, 32, 57, 44, 58, 52, 54, 58, 46, 58, 36, 56, 26, 54, 34, 50, 44, 39, 50, 30,
              44, 24, 34, 21, 19});
  p.Poly(V[4], {23, 39, 26, 50, 32, 54, 35, 48, 28, 42});
  p.Poly(V[4], {41, 50, 48, 53, 52, 46, 50, 34, 46, 42});
  L(p, 37, 49, 38, 56, V[0]);
  L(p, 21, 29, 24, 39, V[0]);
  L(p, 27, 42, 32, 49, V[1]);
  L(p, 45, 47, 49, 39, V[1]);
}

void BodrinHead(C& p) {
  const Ramp& k = K::Skin();
  Face(p, Style::Bodrin);
  Eyes(p, Style::Bodrin);
  p.Poly(k[4], {28, 52, 34, 55, 42, 55, 49, 52, 42, 48, 32, 48});
  // Six 2 by 2 marks in two columns of three on the forehead, at y = 43, 47 and 51. They follow
  // the highlight above, which would otherwise paint over the upper ones.
  for (int x : {34, 42})
    for (int y : {43, 47, 51}) p.Poly(k[0], {x, y, x + 2, y, x + 2, y + 2, x, y + 2});
  p.Poly(k[0], {35, 22, 42, 23, 50, 22, 48, 18, 42, 17, 37, 18});
  // The white sits slightly inside the dark mouth shape, which remains visible as a rim, widest
  // along the bottom.
  p.Poly(K::EyeWhite, {36, 22, 42, 22, 49, 22, 48, 20, 42, 19, 37, 20});
  L(p, 40, 15, 46, 16, k[1]);
  L(p, 28, 26, 31, 24, k[1]);
}

// Shared torso outline. The pad moves the sides outwards but leaves the neck opening at x = 14 to
// 28, so collars fit at any width.
void Torso(C& p, const Ramp& r, int pad) {
  p.Panel(r, {3, 0, 39, 0, 42 + pad, 30, 42 + pad, 42, 36 + pad, 50, 28, 54, 14, 54, 5 - pad, 50, -pad, 42, 0, 28});
}

// Draws a disc of 12 pixels centred on (x, y) with ink strokes on it. Table rows are start and end
// offsets from the centre: with the centre at (31, 31), {-4, 2, -4, -2} runs from (27, 33) to (27,
// 29). The flag selects between the two stroke sets.
void Emblem(C& p, float x, float y, bool flag) {
  p.Oval(K::EyeWhite, x - 6, y - 6, 12, 12);
  static const float withFlag[10][4] = {{-4, 2, -4, -2}, {-2, 3, -2, -3}, {0, 3, 4, 3},   {2, 3, 1, 0},
                                         {0, 0, 4, 0},    {4, 0, 4, 2},    {0, -1, 0, -4}, {0, -4, 4, -4},
                                         {4, -4, 4, -1},  {0, -1, 4, -1}};
  static const float without[8][4] = {{-2, 3, 2, 3},  {-2, 2, 3, 2}, {-3, 1, 3, 1}, {-3, -2, 3, -2},
                                      {-3, 1, -3, -2}, {3, 1, 3, -2}, {0, 2, 0, -4}, {0, -4, 4, -4}};
  if (flag)
    for (const auto& l : withFlag) L(p, x + l[0], y + l[1], x + l[2], y + l[3], K::Ink);
  else
    for (const auto& l : without) L(p, x + l[0], y + l[1], x + l[2], y + l[3], K::Ink);
}

// Serves Tollivan, Pavrin and Bodrin. The skin at the neck goes on first and the collar then
// covers its edges; Pavrin's collar is a plain purple edge, the other two show a blue undershirt.
void GiChest(C& p, Style s) {
  const Ramp& P = K::PantsOf(s);
  Torso(p, P, K::Padding(s, 1));
  p.Poly(K::Skin()[2], {13, 54, 29, 54, 25, 44, 21, 39, 17, 44});
  L(p, 16, 49, 20, 47, K::Skin()[1]);
  L(p, 23, 47, 27, 49, K::Skin()[1]);
  if (s == Style::Pavrin) {
    L3(p, 12, 52, 21, 38, 31, 52, K::Purple()[0], 2);
    L(p, 13, 51, 21, 41, K::Purple()[4]);
  } else {
    p.Panel(K::Blue(), {11, 54, 14, 54, 18, 44, 21, 38, 24, 44, 28, 54, 32, 54, 27, 40, 21, 32, 15, 40});
    L(p, 13, 50, 20, 36, K::Blue()[4]);
  }
  p.Poly(P[3], {27, 6, 36, 6, 36, 28, 30, 24});
  p.Poly(P[1], {5, 9, 12, 9, 14, 29, 6, 26});
  L(p, 7, 42, 16, 27, P[0]);
  L(p, 17, 26, 25, 32, P[0]);
  L(p, 17, 7, 21, 20, P[1]);
  L(p, 29, 6, 35, 9, P[4]);
  L(p, 5, 3, 36, 3, P[0]);
  if (s == Style::Tollivan || s == Style::Bodrin) Emblem(p, 31, 31, s == Style::Tollivan);
}

void ArmorChest(C& p) {
  const Ramp &W = K::White(), &G = K::Gold();
  // The pad is written out as 2 and must equal Padding for Ruskel at index 1, or the torso no
  // longer matches the canvas offset chosen in Paint.
  Torso(p, K::Blue(), 2);
  p.Panel(W, {1, 10, 41, 10, 41, 40, 36, 48, 33, 53, 29, 53, 27, 42, 15, 42, 13, 53, 9, 53, 6, 48, 1, 40, 1, 20});
  p.Poly(W[4], {26, 19, 38, 19, 38, 40, 30, 42});
  p.Poly(W[1], {4, 18, 19, 18, 16, 32, 4, 30});
  L(p, 5, 33, 18, 31, W[0]);
  L(p, 24, 31, 37, 34, W[1]);
  // The gold belly plate overlaps the white armour between y = 10 and 14, so no blue shows through
  // at the seam.
  p.Panel(G, {4, 1, 38, 1, 38, 14, 21, 16, 4, 14});
  for (int y : {4, 8, 12}) L(p, 7, static_cast<float>(y), 35, static_cast<float>(y), G[0]);
  L(p, 8, 46, 10, 50, W[4], 2);
  L(p, 31, 46, 33, 50, W[4], 2);
  L(p, 20, 20, 22, 25, W[0]);
}

void NolvarChest(C& p) {
  const Ramp &V = K::Purple(), &W = K::White();
  Torso(p, V, 2);
  p.Poly(K::Green()[2], {13, 54, 29, 54, 24, 40, 21, 37});
  L3(p, 13, 52, 21, 36, 30, 52, V[0], 2);
  // The drape spans x = -2 to 44, the full width of a torso padded by 2. If Nolvar's chest padding
  // changes, this outline has to change with it.
  p.Panel(W, {-2, 35, 4, 44, 14, 48, 20, 46, 22, 54, 36, 54, 44, 42, 44, 35, 38, 40, 28, 44, 4, 40});
  p.Poly(W[4], {8, 47, 14, 50, 22, 53, 30, 53, 35, 50, 28, 48, 16, 48});
  L3(p, 3, 45, 13, 42, 22, 45, W[0]);
  L3(p, 24, 45, 37, 42, 41, 44, W[0]);
  L(p, 8, 15, 14, 30, V[0]);
  L(p, 26, 22, 35, 30, V[0]);
  p.Poly(V[3], {28, 5, 36, 5, 36, 25, 30, 22});
  L(p, 6, 4, 37, 4, V[0]);
}

void JacketChest(C& p) {
  const Ramp &B = K::Blue(), &W = K::White(), &G = K::Gold(), &E = K::Earth();
  Torso(p, K::Slate(), 0);
  p.Poly(K::Skin()[2], {15, 54, 28, 54, 25, 45, 18, 45});
  // The two jacket halves leave a strip of the slate shirt open down the middle, and they stop at
  // y = 14, so the shirt shows below the hem too.
  p.Panel(B, {0, 14, 16, 14, 16, 36, 14, 53, 6, 50, 0, 42, 0, 28});
  p.Panel(B, {26, 14, 42, 14, 42, 42, 36, 50, 28, 53, 26, 36});
  p.Panel(B, {9, 48, 16, 36, 20, 38, 14, 54});
  p.Panel(B, {35, 48, 28, 36, 24, 38, 30, 54});
  L(p, 13, 16, 16, 36, W[2]);
  L(p, 28, 16, 26, 36, W[2]);
  L(p, 4, 27, 11, 27, G[3]);
  L(p, 31, 27, 38, 27, G[3]);
  L(p, 3, 17, 12, 17, B[0], 2);
  L(p, 30, 17, 40, 17, B[0], 2);
  // The strap comes after the jacket and lapels because it crosses them diagonally; its buckle
  // follows last, on top of the strap.
  p.Panel(E, {7, 15, 11, 13, 35, 49, 31, 52});
  L(p, 10, 17, 32, 49, G[3]);
  p.Panel(W, {20, 30, 25, 28, 29, 34, 24, 37});
  p.Poly(E[1], {23, 31, 25, 30, 27, 34, 25, 35});
  L(p, 18, 6, 25, 6, K::Slate()[3]);
}

// Trousers first, then the waist. Jostrel's belt and Ruskel's plain waistline return early; the
// remaining styles go on to the knotted sash.
void Hips(C& p, Style s) {
  const Ramp& P = K::PantsOf(s);
  p.Panel(P, {0, 0, 17, 0, 19, 6, 21, 0, 38, 0, 38, 38, 36, 40, 2, 40});
  p.Poly(P[3], {26, 4, 33, 4, 33, 26, 27, 24});
  L(p, 5, 9, 11, 24, P[0]);
  L(p, 28, 15, 33, 24, P[1]);
  L(p, 18, 2, 20, 19, P[0]);
  if (s == Style::Jostrel) {
    p.Panel(K::Earth(), {2, 30, 36, 30, 35, 37, 3, 37});
    p.Panel(K::White(), {16, 30, 23, 30, 23, 37, 16, 37});
    p.R(18, 32, 3, 3, K::Slate()[0]);
    L(p, 5, 24, 11, 22, K::Slate()[0]);
    return;
  }
  if (s == Style::Ruskel) {
    L(p, 4, 34, 34, 34, K::Blue()[0], 2);
    L(p, 8, 28, 17, 25, K::Blue()[3]);
    L(p, 23, 25, 31, 28, K::Blue()[3]);
    return;
  }
  // Red for Pavrin and Nolvar, blue for Tollivan and Bodrin. The order is band, two hanging tails,
  // then the knot, which hides where the tails begin.
  const Ramp& sash = s == Style::Pavrin || s == Style::Nolvar ? K::Red() : K::Blue();
  p.Panel(sash, {1, 28, 37, 28, 36, 39, 2, 39});
  L(p, 4, 32, 33, 35, sash[3]);
  L(p, 6, 37, 30, 37, sash[4]);
  p.Panel(sash, {25, 33, 32, 33, 30, 10, 26, 12});
  p.Panel(sash, {29, 34, 35, 34, 34, 18, 31, 20});
  L(p, 28, 16, 29, 29, sash[3]);
  p.Panel(sash, {24, 33, 28, 37, 32, 34, 30, 29, 26, 29});
}

// (x, y) is the lower left corner. Dark grooves run across every third row and stop short of the
// top edge: with y = 12 and h = 15 they fall at 15, 18, 21 and 24.
void MusclePatch(C& p, int x, int y, int w, int h) {
  const Ramp& R = K::Pink();
  p.Panel(R, {x, y + 2, x + 2, y, x + w, y + 1, x + w, y + h - 2, x + w - 2, y + h, x, y + h - 1});
  for (int yy = y + 3; yy < y + h - 1; yy += 3)
    L(p, static_cast<float>(x + 1), static_cast<float>(yy), static_cast<float>(x + w - 1), static_cast<float>(yy), R[0]);
  L(p, static_cast<float>(x + w - 2), static_cast<float>(y + 4), static_cast<float>(x + w - 2),
    static_cast<float>(y + h - 3), R[3]);
}

void UpperArm(C& p, Style s) {
  const Ramp& A = ArmOf(s);
  // Read at index 3 whichever index is being painted, so every index that PartOf maps to the upper
  // arm needs the same padding value.
  const int a = K::Padding(s, 3);
  p.Panel(A, {3, 0, 11, 0, 14 + a, 9, 14 + a, 29, 12 + a, 37, 9, 42, 4, 42, -a, 35, 0, 16});
  p.Poly(A[3], {6, 17, 11, 18, 11, 30, 9, 36, 7, 34, 6, 24});
  L(p, 3, 15, 5, 12, A[0]);
  L(p, 4, 26, 7, 29, A[1]);
  L(p, 9, 10, 12, 16, A[1]);
  const Ramp& G = K::Gi();
  switch (s) {
    case Style::Tollivan:
      // The undershirt covers y = 27 to 34, and the fallthrough then lays the orange sleeve from y
      // = 30 upwards over it, leaving a blue strip of three pixels below the hem. Bodrin enters at
      // the next case and gets the sleeve alone.
      p.Panel(K::Blue(), {-a, 27, 14 + a, 27, 14 + a, 34, 0, 34});
      [[fallthrough]];
    case Style::Bodrin:
      p.Panel(G, {-a, 30, 14 + a, 30, 14 + a, 35, 10, 42, 4, 42, -a, 35});
      L(p, 2, 32, 11, 32, G[4]);
      L(p, 3, 38, 7, 40, G[1]);
      break;
    case Style::Pavrin: L(p, 3, 35, 9, 37, K::Skin()[1]); break;
    case Style::Nolvar: MusclePatch(p, 4, 12, 7, 15); break;
    case Style::Jostrel:
      p.Oval(K::EyeWhite, 3, 27, 9, 10);
      L(p, 8, 35, 6, 35, K::Slate()[0]);
      L(p, 6, 35, 5, 32, K::Slate()[0]);
      L(p, 5, 32, 6, 29, K::Slate()[0]);
      L(p, 6, 29, 8, 29, K::Slate()[0]);
      L(p, 3, 5, 11, 5, K::Blue()[0], 2);
      L(p, 4, 7, 10, 7, K::Blue()[4]);
      break;
    default: break;
  }
}

// The hand is at the bottom, around y = 0 to 13, and the wristband at y = 10 to 19. The fist is
// drawn after the band and overlaps it, which closes the wrist.
void Forearm(C& p, Style s) {
  const Ramp& A = ArmOf(s);
  p.Panel(A, {1, 10, 11, 10, 12, 14, 12, 35, 10, 38, 2, 38, 0, 35, 0, 14});
  p.Poly(A[3], {6, 18, 10, 18, 10, 34, 7, 32});
  L(p, 3, 20, 4, 30, A[0]);
  if (s == Style::Nolvar) {
    MusclePatch(p, 4, 21, 6, 13);
  } else {
    const Ramp& band = s == Style::Ruskel ? K::White() : s == Style::Pavrin ? K::Red() : K::Blue();
    p.Panel(band, {1, 10, 11, 10, 12, 19, 0, 19});
    L(p, 2, 13, 10, 14, band[3]);
    L(p, 2, 17, 10, 17, band[0]);
  }
  // Ruskel's fist shares the white of the wristband, so the two read as one glove.
  const Ramp& fist = s == Style::Ruskel ? K::White() : K::SkinOf(s);
  p.Panel(fist, {3, 0, 10, 0, 12, 3, 11, 11, 8, 13, 3, 12, 0, 9, 0, 3});
  L(p, 2, 3, 4, 2, fist[0]);
  L(p, 4, 10, 9, 10, fist[1]);
  // Opens the grip: an ink box covers x = 5 to 11 and y = 4 to 7, then Clear empties x = 6 to 11
  // and y = 5 to 6. That leaves a one-pixel rim above, below and on the left, open on the right.
  // Painting over this area later would fill the hole again.
  p.R(5, 4, 7, 4, K::Ink);
  p.Clear(6, 5, 6, 2);
  p.R(6, 3, 4, 1, fist[3]);
}

void Thigh(C& p, Style s) {
  const Ramp& P = K::PantsOf(s);
  p.Panel(P, {1, 0, 17, 0, 18, 3, 18, 46, 16, 48, 2, 48, 0, 46, 0, 3});
  p.Poly(P[3], {10, 7, 15, 7, 15, 37, 11, 35});
  p.Poly(P[1], {2, 8, 7, 10, 7, 39, 2, 37});
  L(p, 5, 40, 8, 34, P[0]);
  L(p, 12, 39, 15, 43, P[1]);
  L(p, 5, 4, 12, 7, P[0]);
  L(p, 7, 11, 12, 14, P[1]);
  if (s == Style::Jostrel) L(p, 4, 16, 4, 37, K::Slate()[3]);
  if (s == Style::Ruskel) L(p, 10, 17, 11, 32, K::Blue()[4]);
}

void Shin(C& p, Style s) {
  const Ramp &P = K::PantsOf(s), &B = K::BootOf(s);
  // The trouser leg runs the full height although the boot covers it up to y = 27, so there is no
  // gap at the boot top.
  p.Panel(P, {1, 0, 15, 0, 16, 3, 16, 44, 14, 46, 2, 46, 0, 44, 0, 3});
  L(p, 3, 36, 7, 31, P[0]);
  L(p, 8, 29, 13, 35, P[1]);
  p.Poly(P[3], {9, 31, 13, 31, 13, 41, 10, 40});
  p.Panel(B, {1, 0, 15, 0, 15, 27, 13, 27, 3, 27, 1, 25});
  L(p, 3, 24, 13, 24, B[0], 2);
  L(p, 4, 22, 12, 22, B[4]);
  p.Poly(B[3], {9, 4, 12, 4, 12, 20, 10, 20});
  if (s == Style::Tollivan || s == Style::Bodrin) {
    // This thinner red line lies on the two-pixel dark one at the same height, which still shows
    // as its border.
    L(p, 3, 24, 13, 24, K::Red()[3]);
    L(p, 4, 5, 5, 21, K::Gold()[3]);
    L(p, 3, 21, 12, 22, K::Gold()[4]);
    L(p, 6, 22, 10, 19, K::Gold()[2]);
  } else if (s == Style::Pavrin || s == Style::Nolvar) {
    L(p, 3, 8, 13, 10, K::Earth()[0]);
    L(p, 3, 15, 13, 17, K::Earth()[0]);
    L(p, 4, 10, 12, 12, K::Earth()[3]);
  } else if (s == Style::Jostrel) {
    // Each strap is a dark bar with a 3 by 3 buckle at x = 9 and one gold pixel at its centre,
    // such as (10, 11) for the bar starting at y = 10.
    p.R(2, 10, 12, 3, K::Slate()[0]);
    p.R(2, 18, 12, 3, K::Slate()[0]);
    p.R(9, 10, 3, 3, K::White()[2]);
    p.R(9, 18, 3, 3, K::White()[2]);
    p.R(10, 11, 1, 1, K::Gold()[2]);
    p.R(10, 19, 1, 1, K::Gold()[2]);
  }
}

// The toe points right: the outline is 14 pixels high at the heel and ankle and falls to 5 at the
// tip. The dark polygon along the bottom is the sole.
void Foot(C& p, Style s) {
  const Ramp& B = K::BootOf(s);
  p.Panel(B, {0, 1, 33, 1, 34, 5, 30, 8, 18, 10, 14, 14, 2, 14, 0, 10});
  p.Poly(B[0], {1, 0, 32, 0, 33, 3, 1, 3});
  L(p, 4, 4, 30, 4, B[3]);
  L(p, 7, 11, 15, 10, B[4]);
  if (s == Style::Tollivan || s == Style::Bodrin) {
    L(p, 2, 3, 31, 3, K::Red()[3]);
    L(p, 6, 11, 15, 9, K::Gold()[3]);
    L(p, 17, 8, 24, 7, K::Blue()[3]);
  } else if (s == Style::Ruskel) {
    p.Panel(K::Gold(), {18, 4, 32, 4, 32, 6, 26, 10, 18, 9});
    for (int x : {21, 24, 27}) L(p, static_cast<float>(x), 5, static_cast<float>(x), 9, K::Gold()[0]);
  } else if (s == Style::Jostrel) {
    p.Poly(K::Slate()[0], {16, 4, 24, 4, 23, 9, 18, 10});
    p.R(18, 7, 4, 2, K::White()[2]);
    p.R(19, 7, 2, 1, K::Gold()[2]);
  } else {
    L(p, 18, 8, 28, 7, K::Earth()[3]);
  }
}

}  // namespace

const VeduvezSkinFamily& K::Family() {
  static const VeduvezSkinFamily family = [] {
    VeduvezSkinFamily f;
    f.Ink = Ink;
    f.LineMin = 0.35f;
    f.ClipR = true;
    f.RampedShapes = true;
    f.Shading = {0.14f, 0.34f, 0.44f, 0, 0.65f, 0.001f, true, false, false, 0.68f, 1, 2, 0};
    // Red is reduced the most and blue the least, so far limbs turn cooler as well as darker.
    f.RecedeR = 0.87f, f.RecedeG = 0.90f, f.RecedeB = 0.95f;
    return f;
  }();
  return family;
}

VeduvezSkinLayoutSpec K::Spec(Style style) {
  VeduvezSkinLayoutSpec spec;
  spec.Head = {4, 188, 80, 76};
  spec.Height = 528;
  // Indexed by Style, so the order must follow the enum. Height is the same for the whole roster,
  // which makes this the size control: 528 / 96 gives 5.5 units, 528 / 122 about 4.3.
  static const int ppu[] = {96, 104, 110, 90, 96, 122};
  spec.PixelsPerUnit = ppu[static_cast<int>(style)];
  for (int i = 1; i < 13; ++i) spec.Padding[i] = Padding(style, i);
  return spec;
}

// Paints one part of one style and returns its pixels. The canvas offset uses the same Padding
// value as the outlines, which is what lets painters use x = -pad as their left edge.
std::vector<Pixel> K::Paint(const VeduvezIntRect& bounds, int index, Style style) {
  C p(Family(), bounds.width, bounds.height, {Padding(style, index), 0});
  // Indexed by Style like the table in Spec, so both need an entry, in enum order, when a style is
  // added. The bounds check below leaves the head blank for a value outside the table.
  static void (*const heads[])(C&) = {TollivanHead, RuskelHead, PavrinHead, NolvarHead, JostrelHead, BodrinHead};
  const int s = static_cast<int>(style);
  switch (VeduvezSkinLayout::PartOf(index)) {
    case Part::Head: if (s >= 0 && s < 6) heads[s](p); break;
    case Part::Chest:
      if (style == Style::Ruskel) ArmorChest(p);
      else if (style == Style::Nolvar) NolvarChest(p);
      else if (style == Style::Jostrel) JacketChest(p);
      else GiChest(p, style);
      break;
    case Part::Hips: Hips(p, style); break;
    case Part::UpperArm: UpperArm(p, style); break;
    case Part::Forearm: Forearm(p, style); break;
    case Part::Thigh: Thigh(p, style); break;
    case Part::Shin: Shin(p, style); break;
    case Part::Foot: Foot(p, style);
  }
  // Recede comes after the painter because it works on what is already on the canvas.
  if (VeduvezSkinLayout::IsFar(index)) p.Recede();
  // Pixels is a member, not a local variable, so without the explicit move the return would copy
  // the whole buffer.
  return std::move(p.Pixels);
}

// The first call builds all six layouts, and later calls index the finished vector. The index is
// unchecked, so style must be one of the six. Spec and Paint must not call LayoutOf or For:
// re-entering a static while it is being initialised is undefined behaviour.
const VeduvezSkinLayout::LayoutPtr& K::LayoutOf(Style style) {
  static const std::vector<VeduvezSkinLayout::LayoutPtr> layouts = VeduvezSkinLayout::BuildRoster(
      6, [](int s) { return Spec(static_cast<Style>(s)); },
      [](const VeduvezIntRect& r, VeduvezSkinOffset o, int i, int s) { return Paint(r, i, static_cast<Style>(s)); });
  return layouts[static_cast<size_t>(style)];
}

// The table stores addresses of elements in LayoutOf's static vector. They stay valid because that
// vector is const and never resized.
const VeduvezSkinLayout::LayoutPtr& K::For(const std::string& id) {
  static const std::vector<std::pair<const char*, const VeduvezSkinLayout::LayoutPtr*>> table = {
      {"kelmorrow_tollivan", &LayoutOf(Style::Tollivan)}, {"kelmorrow_ruskel", &LayoutOf(Style::Ruskel)},
      {"kelmorrow_pavrin", &LayoutOf(Style::Pavrin)},     {"kelmorrow_nolvar", &LayoutOf(Style::Nolvar)},
      {"kelmorrow_jostrel", &LayoutOf(Style::Jostrel)},   {"kelmorrow_bodrin", &LayoutOf(Style::Bodrin)}};
  return VeduvezSkinLayout::Lookup(table, id, "Unknown kelmorrow character.");
}
