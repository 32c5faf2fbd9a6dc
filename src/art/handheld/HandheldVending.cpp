// The automatic weapon vending machine: a gold-trimmed cabinet with a lit sign, a glass display of
// twelve weapon cells, a payment terminal and a delivery bay.
#include <string_view>

#include "art/handheld/HandheldPainters.h"

namespace handheld {
namespace {

// Rows count upward from (x, y), so the Ivory line at y + 3 is the lit upper edge of the bolt and
// the GoldDeep slot sits in the two rows below it.
void VendingBolt(PixelObjectPainter& p, int x, int y) {
  p.Chamfer(x, y, 5, 5, 1, VendInk);
  p.R(x + 1, y + 1, 3, 3, GoldShade);
  Line(p, x + 1, y + 3, 3, Ivory);
  p.R(x + 2, y + 1, 1, 2, GoldDeep);
}

// Works from back to front, with later shapes painting over earlier ones, so the order of the
// calls decides what stays visible. The rear body spans x 35 to 243 and the front body x 17 to
// 224, which leaves 19 columns on the right as the cabinet's side.
void VendingHousing(PixelObjectPainter& p) {
  p.Chamfer(35, 19, 209, 283, 10, VendInk);
  p.Chamfer(38, 22, 203, 277, 8, VendNavy);
  p.R(225, 35, 14, 249, VendPanel);
  p.R(238, 42, 2, 235, VendEdge);
  p.R(228, 62, 6, 191, VendInk);
  p.R(229, 67, 2, 182, VendVioletDeep);
  p.R(230, 82, 1, 153, VendViolet);
  for (int y : {43, 47, 51, 55}) p.R(225, y, 10, 2, VendInk);
  p.R(227, 265, 8, 12, GoldDeep);
  p.R(229, 267, 4, 8, Gold);
  p.R(230, 273, 2, 2, Ivory);
  // Four nested shapes make the rim: insets of 3, 2 and 3 pixels leave rings of ink, GoldDeep and
  // Gold around the panel. If the outer shape is resized, the other three must follow or the rings
  // become uneven.
  p.Chamfer(17, 17, 208, 285, 12, VendInk);
  p.Chamfer(20, 20, 202, 279, 10, GoldDeep);
  p.Chamfer(22, 22, 198, 275, 9, Gold);
  p.Chamfer(25, 25, 192, 269, 7, VendPanel);
  p.R(28, 284, 184, 5, VendEdge);
  p.R(27, 35, 4, 242, Light);
  p.R(28, 49, 2, 215, VendWhite);
  p.R(212, 35, 4, 242, VendNavy);
  p.R(218, 42, 2, 233, GoldShade);
  p.R(22, 45, 1, 231, Ivory);
  // Both side columns use the same offsets, so they are not mirrored: the white edge is on the
  // left of either one. The four panel bands come last because they cut the lit tube into
  // sections.
  for (int x0 : {12, 215}) {
    p.Chamfer(x0, 231, 16, 58, 4, VendInk);
    p.Chamfer(x0 + 2, 234, 12, 52, 3, Light);
    p.R(x0 + 3, 243, 3, 36, VendWhite);
    p.R(x0 + 7, 240, 5, 38, VendNavy);
    p.R(x0 + 8, 245, 3, 27, Cyan);
    p.R(x0 + 9, 251, 1, 16, Ice);
    p.Chamfer(x0 + 1, 72, 14, 147, 3, VendInk);
    p.R(x0 + 3, 78, 10, 135, BlueDeep);
    p.R(x0 + 5, 85, 4, 121, Cyan);
    p.R(x0 + 6, 96, 1, 100, Ice);
    for (int y : {104, 134, 164, 194}) p.R(x0 + 3, y, 10, 4, VendPanel);
  }
  for (int x0 : {23, 196}) {
    p.Chamfer(x0, 8, 35, 15, 3, VendInk);
    p.R(x0 + 3, 10, 29, 8, VendNavy);
    p.R(x0 + 5, 15, 25, 2, VendEdge);
  }
  // The base band has to follow the feet: it covers y 20 to 35 and hides their tops, which reach y
  // 22.
  p.Chamfer(15, 20, 220, 16, 4, VendInk);
  p.Chamfer(18, 23, 214, 10, 3, VendPanel);
  p.R(25, 30, 199, 2, Light);
  p.R(39, 24, 154, 2, BlueDeep);
  Line(p, 53, 24, 126, Cyan);
  VendingBolt(p, 30, 39);
  VendingBolt(p, 30, 273);
  VendingBolt(p, 204, 39);
  VendingBolt(p, 204, 273);
}

// Paints a 3 by 5 bitmap with dots of 2 by 2 pixels. The string holds the cells row by row from
// the top, and since y grows upward the row number is subtracted: r = 1, k = 2 is character 5 and
// lands at x + 4, y 288.
void VendingSignGlyph(PixelObjectPainter& p, int x, std::string_view rows) {
  for (int r = 0; r <= 4; ++r)
    for (int k = 0; k <= 2; ++k) {
      const size_t i = static_cast<size_t>(3 * r + k);
      // The length test keeps a string shorter than 15 characters within bounds; its missing cells
      // stay unlit, as does a cell holding anything but '1'.
      if (i < rows.size() && rows[i] == '1') p.R(x + 2 * k, 290 - 2 * r, 2, 2, Ice);
    }
}

// The lower box covers y 270 to 301 and overlaps the top of the housing, so the housing must
// already be painted. The narrower cap goes down before the box, which then hides the cap's lower
// rows.
void VendingCrown(PixelObjectPainter& p) {
  p.Chamfer(31, 292, 181, 20, 6, VendInk);
  p.Chamfer(34, 295, 175, 14, 4, GoldShade);
  p.R(42, 307, 159, 2, Ivory);
  p.R(46, 301, 150, 3, Gold);
  p.Chamfer(26, 270, 191, 32, 6, VendInk);
  p.Chamfer(29, 273, 185, 26, 4, Gold);
  p.Chamfer(32, 276, 179, 20, 3, VendNavy);
  Line(p, 41, 294, 161, Ivory);
  Line(p, 40, 277, 162, VendViolet);
  p.Chamfer(38, 280, 44, 12, 2, BlueDeep);
  p.R(43, 284, 7, 5, Ivory);
  p.R(49, 285, 19, 5, Gold);
  Line(p, 53, 290, 11, Sun);
  p.R(68, 286, 8, 2, Ivory);
  p.R(53, 281, 3, 5, GoldShade);
  p.R(60, 280, 4, 6, Gold);
  VendingSignGlyph(p, 93, "010111101111101");
  VendingSignGlyph(p, 103, "101101101101111");
  VendingSignGlyph(p, 113, "111010010010010");
  VendingSignGlyph(p, 123, "111101101101111");
  p.R(139, 283, 1, 9, VendEdge);
  for (int x = 149; x <= 185; x += 9) {
    p.R(x, 283, 6, 7, BlueDeep);
    p.R(x + 1, 285, 4, 4, Cyan);
    Line(p, x + 2, 288, 2, Ice);
  }
  for (int x0 : {31, 200}) {
    p.Chamfer(x0, 290, 12, 13, 3, Light);
    p.R(x0 + 3, 300, 6, 2, VendWhite);
  }
}

// Shared shape of kinds 7 and 8 in VendingMiniature, which differ just in the two colours passed
// in.
void VendingEnergyGun(PixelObjectPainter& p, int x, int y, uint32_t body, uint32_t glow) {
  p.Chamfer(x + 3, y + 9, 25, 12, 3, VendInk);
  p.R(x + 6, y + 12, 18, 6, body);
  p.R(x + 9, y + 19, 12, 2, VendWhite);
  p.R(x + 15, y + 12, 6, 6, VendNavy);
  p.R(x + 16, y + 13, 4, 4, glow);
  Line(p, x + 17, y + 15, 2, Ice);
  p.R(x + 26, y + 10, 10, 3, Steel);
  p.R(x + 26, y + 18, 10, 3, Light);
  p.R(x + 27, y + 14, 8, 2, glow);
  p.R(x + 7, y + 3, 5, 8, VendInk);
  p.R(x + 8, y + 4, 3, 6, Teal);
  p.R(x + 19, y + 5, 6, 5, VendInk);
  p.R(x + 20, y + 6, 4, 3, glow);
}

// Offsets here reach at most x + 36 and y + 23. VendingDisplay places the drawing 3 right and 11
// up in a cell, so it still ends inside the cell's 40 by 30 glass. A new kind has to keep to that
// box and needs the range test widened as well.
void VendingMiniature(PixelObjectPainter& p, int x, int y, int kind) {
  if (kind < 0 || kind > 11) return;
  // Kinds 0, 1, 5 and 6 share one long body; the switch then lays their distinguishing parts on
  // top, so this block has to run first.
  if (kind == 0 || kind == 1 || kind == 5 || kind == 6) {
    // Kind 0 gets GoldShade, kind 6 Wood, and kinds 1 and 5 end up with Steel.
    const uint32_t trim = kind == 0 ? GoldShade : kind == 6 ? Wood : Steel;
    p.Chamfer(x + 8, y + 9, 21, 9, 1, VendInk);
    p.R(x + 10, y + 11, 17, 5, Steel);
    Line(p, x + 11, y + 16, 15, Light);
    p.R(x, y + 9, 9, 8, VendInk);
    p.R(x + 1, y + 11, 7, 5, trim);
    Line(p, x + 2, y + 15, 5, Pale);
    p.R(x + 28, y + 12, 8, 4, VendInk);
    Line(p, x + 29, y + 14, 7, Light);
    p.R(x + 11, y + 3, 5, 7, VendInk);
    p.R(x + 12, y + 4, 2, 6, trim);
    Line(p, x + 16, y + 5, 5, Steel);
  }
  switch (kind) {
    case 0:
    case 5:
      p.R(x + 22, y + 3, 5, 8, VendInk);
      p.R(x + 23, y + 4, 3, 6, kind == 0 ? GoldShade : VendViolet);
      p.R(x + 14, y + 19, 3, 2, Light);
      p.R(x + 25, y + 12, 2, 3, VendNavy);
      break;
    case 1:
      p.R(x + 14, y + 18, 12, 5, VendInk);
      p.R(x + 16, y + 19, 8, 2, Steel);
      p.R(x + 24, y + 19, 2, 2, Cyan);
      p.R(x + 19, y + 16, 2, 3, GoldShade);
      break;
    case 2:
      p.Chamfer(x + 1, y + 9, 34, 11, 3, VendInk);
      p.R(x + 5, y + 11, 25, 7, TealShade);
      Line(p, x + 6, y + 17, 22, Mint);
      p.R(x + 4, y + 9, 4, 11, GoldShade);
      p.R(x + 28, y + 9, 4, 11, Gold);
      p.R(x + 32, y + 12, 4, 5, Coral);
      p.R(x + 35, y + 13, 2, 3, Ivory);
      p.R(x + 12, y + 3, 5, 7, VendInk);
      p.R(x + 13, y + 4, 3, 6, Steel);
      p.R(x + 22, y + 5, 3, 5, VendEdge);
      break;
    case 3:
      p.Chamfer(x + 5, y + 12, 27, 8, 2, VendInk);
      p.R(x + 7, y + 14, 23, 4, Light);
      Line(p, x + 9, y + 18, 18, VendWhite);
      p.R(x + 6, y + 3, 8, 11, VendInk);
      p.R(x + 7, y + 4, 5, 8, Wood);
      p.R(x + 8, y + 5, 1, 6, WoodLight);
      p.R(x + 14, y + 6, 9, 2, Steel);
      p.R(x + 21, y + 8, 2, 5, Steel);
      p.R(x + 29, y + 14, 2, 3, VendInk);
      break;
    case 4:
      p.R(x + 9, y + 12, 25, 6, VendInk);
      p.R(x + 19, y + 14, 14, 3, Light);
      p.Chamfer(x + 9, y + 9, 12, 12, 3, VendInk);
      p.Chamfer(x + 11, y + 11, 8, 8, 2, GoldShade);
      p.R(x + 12, y + 16, 6, 2, Ivory);
      p.R(x + 14, y + 12, 1, 3, GoldDeep);
      p.R(x + 6, y + 3, 7, 10, VendInk);
      p.R(x + 7, y + 4, 4, 7, WoodLight);
      p.R(x + 19, y + 7, 5, 2, Steel);
      p.R(x + 23, y + 9, 1, 4, Steel);
      break;
    case 6:
      p.R(x + 22, y + 9, 9, 4, WoodDeep);
      p.R(x + 23, y + 11, 7, 2, WoodLight);
      Line(p, x + 29, y + 10, 7, Steel);
      break;
    case 7: VendingEnergyGun(p, x, y, Light, Cyan); break;
    case 8: VendingEnergyGun(p, x, y, GoldShade, VendViolet); break;
    case 9:
      p.R(x + 1, y + 15, 9, 3, WoodLight);
      p.R(x + 9, y + 11, 3, 11, Gold);
      p.Chamfer(x + 12, y + 13, 25, 7, 3, VendInk);
      p.R(x + 12, y + 16, 22, 2, VendWhite);
      p.R(x + 13, y + 14, 20, 2, Steel);
      p.R(x + 3, y + 5, 8, 4, GoldShade);
      p.R(x + 11, y + 5, 22, 4, BlueDeep);
      p.R(x + 12, y + 6, 21, 2, Cyan);
      Line(p, x + 13, y + 7, 18, Ice);
      break;
    case 10:
      p.R(x + 10, y + 2, 4, 22, VendInk);
      p.R(x + 11, y + 3, 2, 20, WoodLight);
      p.Chamfer(x + 3, y + 14, 20, 10, 3, VendInk);
      p.R(x + 5, y + 16, 16, 5, Steel);
      p.R(x + 4, y + 18, 3, 4, VendWhite);
      p.R(x + 19, y + 16, 3, 6, Light);
      p.R(x + 26, y + 3, 3, 16, GoldShade);
      p.Chamfer(x + 23, y + 16, 12, 7, 1, VendInk);
      p.R(x + 24, y + 18, 10, 3, Light);
      break;
    case 11:
      p.Chamfer(x + 3, y + 4, 13, 15, 4, VendInk);
      p.Chamfer(x + 5, y + 6, 9, 11, 2, Teal);
      p.R(x + 9, y + 6, 1, 11, TealDeep);
      Line(p, x + 5, y + 10, 9, TealDeep);
      Line(p, x + 5, y + 14, 9, Mint);
      p.R(x + 7, y + 19, 7, 3, Gold);
      p.R(x + 13, y + 15, 3, 7, Light);
      p.Chamfer(x + 23, y + 4, 10, 17, 2, VendInk);
      p.R(x + 25, y + 6, 6, 13, Steel);
      p.R(x + 25, y + 10, 6, 4, Gold);
      p.R(x + 25, y + 17, 6, 2, Light);
      p.R(x + 26, y + 21, 8, 2, Light);
      break;
    default: break;
  }
}

void VendingDisplay(PixelObjectPainter& p) {
  p.Chamfer(31, 81, 150, 187, 5, VendInk);
  p.Chamfer(33, 83, 146, 183, 4, GoldShade);
  p.Chamfer(35, 85, 142, 179, 3, VendEdge);
  p.R(37, 88, 138, 173, VendGlass);
  p.R(39, 90, 134, 169, VendGlassLight);
  p.R(38, 260, 136, 2, Ice);
  p.R(36, 92, 1, 165, Cyan);
  for (int i = 0; i <= 3; ++i)
    for (int j = 0; j <= 2; ++j) {
      // Cells of 42 by 39 pixels on a pitch of 44 by 42 leave gaps of 2 and 3. Row i = 0 is the
      // top one, as y grows upward: i = 2, j = 1 gives cx 84, cy 135 and kind 7.
      const int cx = 40 + 44 * j, cy = 219 - 42 * i;
      p.Chamfer(cx, cy, 42, 39, 2, VendInk);
      p.R(cx + 1, cy + 7, 40, 30, VendGlass);
      p.R(cx + 2, cy + 24, 38, 12, VendGlassLight);
      Line(p, cx + 3, cy + 35, 36, TealShade);
      p.R(cx + 10, cy + 12, 2, 17, VendEdge);
      p.R(cx + 29, cy + 12, 2, 17, VendEdge);
      p.R(cx + 4, cy + 8, 34, 2, VendNavy);
      // The kind runs from 0 to 11 in reading order, the range VendingMiniature accepts. A fifth
      // row would draw empty cells, and a fourth column would repeat weapons unless the factor 3
      // changed too.
      VendingMiniature(p, cx + 3, cy + 11, 3 * i + j);
      Line(p, cx + 2, cy + 6, 38, VendEdge);
      Line(p, cx + 4, cy + 6, 11, i == 2 ? VendViolet : Cyan);
      p.R(cx + 4, cy + 2, 7, 3, GoldShade);
      Line(p, cx + 5, cy + 4, 5, Ivory);
      for (int n = 0; n <= j; ++n) p.R(cx + 17 + 3 * n, cy + 3, 2, 1, Light);
      p.R(cx + 35, cy + 2, 3, 3, Teal);
      Dot(p, cx + 36, cy + 3, Mint);
    }
  p.R(38, 180, 1, 64, Ice);
  p.R(173, 106, 1, 79, Cyan);
  p.R(38, 118, 1, 27, Teal);
  // Two stepped glints: one falls from (40, 258) to (50, 253) over the top left cell, the other
  // climbs from (160, 88) to (170, 93). Painted before the cells, the first would be mostly
  // covered.
  for (int n = 0; n <= 5; ++n) {
    Line(p, 40 + 2 * n, 258 - n, 2, Mint);
    Line(p, 160 + 2 * n, 88 + n, 2, Teal);
  }
  p.R(30, 143, 4, 18, VendInk);
  p.R(31, 146, 2, 12, Gold);
  p.R(178, 143, 4, 18, VendInk);
  p.R(179, 147, 1, 10, Light);
}

void VendingTerminal(PixelObjectPainter& p) {
  p.Chamfer(183, 86, 29, 181, 4, VendInk);
  p.Chamfer(185, 88, 25, 177, 3, VendNavy);
  p.R(186, 98, 1, 158, VendEdge);
  p.Chamfer(187, 211, 21, 47, 2, GoldShade);
  p.R(189, 213, 17, 43, VendGlass);
  p.R(190, 253, 15, 2, Cyan);
  p.R(191, 236, 1, 11, Cyan);
  Line(p, 191, 246, 4, Cyan);
  p.R(203, 236, 1, 11, Cyan);
  Line(p, 200, 236, 4, Cyan);
  p.R(193, 241, 10, 3, Ivory);
  p.R(195, 238, 2, 4, Gold);
  Line(p, 193, 230, 10, VendEdge);
  p.R(192, 225, 12, 2, Cyan);
  p.R(192, 220, 8, 2, Mint);
  p.R(202, 220, 2, 2, Gold);
  p.R(189, 202, 17, 3, VendVioletDeep);
  Line(p, 191, 203, 11, VendViolet);
  p.Chamfer(188, 167, 20, 29, 2, VendInk);
  // Keys are 4 pixels square, with gaps of 1 across and 2 up, and a light line on their top row.
  // The highest row, i = 3, ends at y 191, inside the pad that ends at y 195.
  for (int i = 0; i <= 3; ++i)
    for (int x : {191, 196, 201}) {
      p.R(x - 1, 170 + 6 * i, 4, 4, VendEdge);
      Line(p, x - 1, 173 + 6 * i, 4, Light);
      Dot(p, x, 171 + 6 * i, Ice);
    }
  p.Chamfer(188, 145, 20, 15, 3, VendEdge);
  p.R(190, 147, 16, 11, VendInk);
  p.R(192, 152, 12, 3, GoldDeep);
  Line(p, 193, 154, 10, Gold);
  Line(p, 194, 149, 7, Light);
  p.Chamfer(191, 122, 14, 15, 3, BlueDeep);
  p.R(194, 127, 2, 5, Cyan);
  p.R(198, 125, 1, 9, Cyan);
  p.R(201, 127, 1, 5, Ice);
  p.Chamfer(189, 98, 18, 16, 3, GoldDeep);
  p.Chamfer(191, 101, 14, 11, 2, Gold);
  Line(p, 194, 110, 8, Ivory);
  p.R(194, 104, 7, 2, VendInk);
  p.R(199, 102, 2, 6, VendInk);
  for (int y = 48; y <= 73; y += 5) {
    p.R(188, y, 19, 3, VendInk);
    Line(p, 190, y + 2, 15, VendEdge);
  }
}

void VendingDelivery(PixelObjectPainter& p) {
  p.Chamfer(33, 39, 145, 37, 5, VendInk);
  p.Chamfer(36, 42, 139, 31, 3, GoldShade);
  p.Chamfer(39, 45, 133, 25, 2, VendInk);
  p.R(42, 50, 127, 17, VendNavy);
  for (int y : {56, 59, 62, 65}) {
    p.R(43, y, 125, 2, VendPanel);
    Line(p, 45, y + 1, 121, VendEdge);
  }
  p.R(43, 48, 125, 6, VendInk);
  Line(p, 52, 50, 107, BlueDeep);
  Line(p, 48, 68, 115, Cyan);
  Line(p, 72, 68, 68, Ice);
  // The lip is painted over the lower part of the bay frame and is 2 pixels wider on either side,
  // so it seems to stand in front of it.
  p.Chamfer(31, 39, 149, 10, 3, VendInk);
  p.R(35, 44, 141, 3, Light);
  Line(p, 39, 46, 133, VendWhite);
  p.R(38, 40, 135, 3, VendEdge);
  p.R(80, 40, 52, 2, Gold);
  for (int x = 42; x <= 159; x += 13) {
    p.R(x, 73, 7, 3, GoldDeep);
    p.R(x + 1, 74, 4, 2, Gold);
  }
  // The strokes move 2 pixels inward for each pixel they drop, from x 91 and 108 at y 79 to x 95
  // and 104 at y 77, forming an open arrow that points down at the bay.
  for (int n = 0; n <= 2; ++n) {
    Line(p, 91 + 2 * n, 79 - n, 2, Ivory);
    Line(p, 108 - 2 * n, 79 - n, 2, Ivory);
  }
  VendingBolt(p, 34, 51);
  VendingBolt(p, 173, 51);
}

}  // namespace

// The housing has to come first, since the other four paint onto it. Those four keep to separate
// areas, so their order among themselves does not matter: the crown starts at y 270 and the
// display ends at y 267, the terminal lies right of x 182, and the delivery bay stays below y 80.
// Everything falls within x 12 to 243 and y 8 to 311, inside the 256 by 320 canvas the catalog
// table gives this design.
void WeaponVendingMachine(PixelObjectPainter& p) {
  VendingHousing(p);
  VendingCrown(p);
  VendingDisplay(p);
  VendingTerminal(p);
  VendingDelivery(p);
}

}  // namespace handheld
