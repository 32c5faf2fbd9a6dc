#pragma once
// The rune greatsword: a skull-guarded blade whose six runes and eyes glow. The glow
// is a separate picture on the full design's canvas, laid over the sword and pulsed.
#include <cstdint>
#include <vector>

#include "common/PixelObjectPainter.h"

/// Painter of `kaltheris` (stateless; canvas 224 x 96, row 0 at the bottom).
struct VeduvezKaltherisArt {
  static constexpr int Width = 224, Height = 96;
  static constexpr uint32_t Ink = 0x172638, Deep = 0x28435C, Steel = 0x52758A, Silver = 0x9FBDC9, Pale = 0xE0EDF0,
                            Blue = 0x389BC9, Ice = 0x8AE5F3;
  /// The colour of the runes when they glow.
  static constexpr uint32_t RuneGlow = 0xE6FCFF;

  /// The whole design: blade, hilt, guard and the runes unlit.
  static void Draw(PixelObjectPainter& p);
  /// The eyes and runes alone, lit, transparent elsewhere.
  static std::vector<Pixel> GlowPixels();
  /// A thick line: n + 1 squares of side t along the longer axis, centres rounded half to even.
  static void Line(PixelObjectPainter& p, int x0, int y0, int x1, int y1, uint32_t rgb, int t);

  static void Blade(PixelObjectPainter& p);
  static void Hilt(PixelObjectPainter& p);
  static void Guard(PixelObjectPainter& p);
  static void Runes(PixelObjectPainter& p, bool glow);
};
