/*
 * Paints the incendiary bottle in layers on one canvas, with y counting up from the bottom row.
 * The glass goes down first, then the fuel and the label inside its outline, then the reflections
 * that make both appear to lie behind glass. The cloth and the collar come last, because the
 * collar has to cover the place where the cloth leaves the neck.
 */
#include "art/weapons/VeduvezIncendiaryBottleArt.h"

#include <array>

namespace {

using P = PixelObjectPainter;
using A = VeduvezIncendiaryBottleArt;

void Bottle(P& p) {
  p.Chamfer(8, 4, 32, 48, 4, A::Ink);
  p.Chamfer(9, 5, 30, 46, 3, A::TealDeep);
  p.Chamfer(11, 7, 26, 43, 2, A::TealShade);
  p.R(14, 10, 21, 37, A::Teal);
  // The dark steps of the shoulder and neck are all laid before their glass. The glass fills then
  // run through the steps' inner edges and join body and neck into one shape; alternating the two
  // would leave dark bars across it.
  p.R(11, 49, 26, 4, A::Ink);
  p.R(14, 53, 20, 3, A::Ink);
  p.R(17, 56, 14, 3, A::Ink);
  p.R(19, 57, 10, 11, A::Ink);
  p.R(13, 49, 22, 3, A::TealShade);
  p.R(16, 52, 16, 3, A::TealShade);
  p.R(19, 55, 10, 3, A::TealShade);
  p.R(21, 57, 6, 10, A::TealShade);
  p.R(22, 58, 4, 9, A::Teal);
  p.R(27, 53, 3, 4, A::Mint);
  p.R(30, 50, 3, 3, A::Mint);
  p.R(26, 58, 1, 7, A::Mint);
  p.R(16, 6, 17, 2, A::SteelDeep);
  p.R(15, 8, 18, 1, A::Mint);
}

void Liquid(P& p) {
  p.Chamfer(12, 10, 24, 34, 2, A::GoldDeep);
  p.R(14, 13, 20, 29, A::GoldShade);
  p.R(17, 15, 16, 26, A::Gold);
  // The fuel ends at row 43 with a bright surface over a darker line, leaving empty glass above
  // it.
  p.R(14, 42, 20, 2, A::GoldLight);
  p.R(15, 41, 18, 1, A::GoldShade);
  p.R(18, 43, 11, 1, A::Sun);
  p.R(14, 11, 19, 2, A::GoldDeep);
  p.R(19, 13, 13, 1, A::Coral);
  p.R(31, 36, 2, 3, A::GoldLight);
  p.R(17, 38, 2, 2, A::GoldShade);
}

void Label(P& p) {
  p.Chamfer(14, 19, 20, 18, 1, A::GoldDeep);
  // This box shares its top row, 36, with the darker one beneath, so the dark border shows at the
  // sides and bottom but not along the top.
  p.Chamfer(15, 20, 18, 17, 1, A::Cloth);
  p.R(16, 23, 16, 13, A::GoldLight);
  p.R(17, 36, 13, 1, A::Sun);
  p.R(16, 21, 15, 2, A::ClothShade);
  p.R(18, 22, 5, 1, A::TealDeep);
  p.R(26, 22, 4, 1, A::TealDeep);
  // The first entry names the array type and the others take it from there. The boxes share one
  // colour, so their order is free, but the coral fills must follow.
  for (auto [x, y, w, h] : {std::array{24, 32, 2, 3}, {22, 29, 4, 4}, {20, 27, 8, 4}, {19, 26, 10, 3}, {21, 25, 6, 1},
                            {20, 30, 2, 2}, {27, 29, 2, 3}})
    p.R(x, y, w, h, A::Ink);
  p.R(23, 29, 2, 3, A::CoralDeep);
  p.R(21, 27, 6, 3, A::Coral);
  p.R(24, 31, 1, 2, A::Coral);
  p.R(23, 27, 3, 2, A::CoralLight);
  p.R(24, 27, 1, 2, A::Sun);
}

void Reflections(P& p) {
  p.R(35, 15, 2, 29, A::Mint);
  p.R(36, 28, 1, 15, A::GlassLight);
  p.R(34, 44, 2, 5, A::GlassLight);
  p.R(32, 48, 2, 2, A::Sun);
  p.R(11, 17, 1, 22, A::Teal);
  p.R(12, 44, 2, 4, A::Mint);
  p.R(15, 48, 4, 1, A::Mint);
  p.R(34, 10, 2, 3, A::GlassLight);
  p.R(18, 46, 3, 1, A::GlassLight);
}

void ClothStrip(P& p) {
  // Overlapping boxes trace the bend of the cloth from the neck's top row, 67, up to row 81 and
  // down again to column 47, the upper and right limits of VisibleRect.
  for (auto [x, y, w, h] : {std::array{21, 67, 7, 8}, {23, 73, 8, 5}, {26, 76, 10, 4}, {30, 78, 11, 4}, {38, 75, 7, 6},
                            {42, 71, 6, 7}})
    p.R(x, y, w, h, A::Ink);
  p.R(22, 68, 4, 6, A::ClothShade);
  p.R(24, 73, 5, 3, A::Cloth);
  p.R(27, 76, 8, 2, A::Cloth);
  p.R(31, 79, 9, 2, A::GoldLight);
  p.R(33, 80, 6, 1, A::Sun);
  p.R(38, 77, 5, 2, A::Cloth);
  p.R(42, 74, 3, 3, A::ClothShade);
  p.R(44, 72, 2, 3, A::Cloth);
  p.R(24, 69, 1, 4, A::Sun);
  p.R(28, 77, 4, 1, A::Sun);
  p.R(43, 76, 1, 2, A::GoldLight);
}

void Collar(P& p) {
  p.Chamfer(17, 64, 14, 6, 1, A::Ink);
  p.R(18, 65, 12, 4, A::CoralDeep);
  p.R(20, 66, 9, 3, A::Coral);
  p.R(20, 68, 9, 1, A::CoralLight);
  p.R(19, 65, 10, 1, A::GoldDeep);
  p.R(27, 67, 2, 2, A::GoldLight);
  p.R(21, 66, 2, 1, A::Cloth);
}

}  // namespace

std::vector<Pixel> VeduvezIncendiaryBottleArt::Paint() {
  P p(Width, Height);
  Bottle(p);
  Liquid(p);
  Label(p);
  Reflections(p);
  ClothStrip(p);
  Collar(p);
  return p.Take();
}
