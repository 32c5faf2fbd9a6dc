#pragma once
// The palette most painters of weapon and prop art share, and the small
// shapes several of them stamp the same way.
#include <cstdint>

#include "common/PixelObjectPainter.h"

/// The colours most painters of this folder share, under the names their drawings use.
/// A painter whose palette differs declares its own constant of the same name, which hides this one.
struct VeduvezArtPalette {
  static constexpr uint32_t Ink = 0x293F49, SteelDeep = 0x30495E, SteelShade = 0x466B80, Steel = 0x608B9C,
                            SteelMid = 0x7CA6B0, SteelLight = 0x9FC2C3, SteelPale = 0xD0DFCF, TealDeep = 0x305B63,
                            TealShade = 0x428187, Teal = 0x60A79E, GoldDeep = 0x89613E, GoldShade = 0xC48C43,
                            Gold = 0xE7B654, GoldLight = 0xFFE5A0, Sun = 0xFFF3CE, CoralDeep = 0x965D4C,
                            Coral = 0xD98B63, CoralLight = 0xF2BF8B;
};

/// Small shapes several painters stamp the same way.
struct VeduvezArtShapes {
  /// A 4 x 4 rivet or screw head: a cut plate with a light and a dark dot.
  static void Rivet(PixelObjectPainter& p, int x, int y, uint32_t ink, uint32_t light, uint32_t dark) {
    p.Chamfer(x, y, 4, 4, 1, ink);
    p.R(x + 1, y + 2, 2, 1, light);
    p.R(x + 1, y + 1, 1, 1, dark);
  }
  /// A 3 x 3 bolt head with a 2 x 2 light and a glint.
  static void Bolt(PixelObjectPainter& p, int x, int y, uint32_t ink, uint32_t light, uint32_t glint) {
    p.R(x, y, 3, 3, ink);
    p.R(x + 1, y + 1, 2, 2, light);
    p.R(x + 2, y + 2, 1, 1, glint);
  }
  /// Filled ellipse, row by row: row i is inset by floor(w/2 x (1 - sqrt(1 - t^2))), t = (i + 0.5) x 2 / h - 1.
  static void Oval(PixelObjectPainter& p, int x, int y, int w, int h, uint32_t rgb);
};
