/*
 * Paints two shared motifs from back to front in the caller's colours, so that later shapes cover
 * the joins of earlier ones.
 */
#include "art/skins/VeduvezSkinParts.h"

namespace VeduvezSkinParts {

void Fist(VeduvezSkinCanvas& p, uint32_t base, uint32_t shade, uint32_t knuckle, uint32_t light) {
  p.Shape(base, {3, 0, 10, 0, 12, 3, 11, 11, 8, 13, 3, 12, 0, 9, 0, 3});
  p.Poly(shade, {1, 3, 4, 2, 4, 10, 2, 9});
  p.R(4, 9, 5, 2, knuckle);
  p.R(5, 4, 7, 4, p.family.Ink);
  // Cuts the slot out of the ink block just drawn, leaving one unit of ink above it, below it and
  // to its left.
  p.Clear(6, 5, 6, 2);
  p.R(6, 3, 4, 1, light);
}

void TwoToneFace(VeduvezSkinCanvas& p, uint32_t skin, uint32_t shade, uint32_t light) {
  p.TwoTone(skin, shade, {31, 0, 44, 0, 44, 18, 32, 18});
  p.TwoTone(skin, shade, {21, 37, 25, 47, 37, 52, 49, 48, 55, 36, 59, 29, 55, 26, 54, 18, 47, 11, 36, 9, 27, 15, 23, 25});
  p.Poly(light, {44, 40, 51, 37, 53, 31, 49, 29, 49, 22, 44, 25});
  p.Oval(skin, 18, 24, 10, 14);
  p.Line(22, 28, 22, 33, 1, shade);
  p.Line(35, 6, 42, 6, 1, shade);
  p.Line(49, 25, 51, 23, 1, shade);
}

}  // namespace VeduvezSkinParts
