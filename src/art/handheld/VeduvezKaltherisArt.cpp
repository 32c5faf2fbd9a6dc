/*
 * Paints a long sword pointing right along the axis y = 48, and can also paint its runes alone as
 * a glow layer. Draw stacks blade, hilt, guard and runes in that order, so the guard covers the
 * inner ends of blade and hilt and the runes stay on top. GlowPixels runs the same Runes method on
 * a fresh canvas, so its strokes land on the same pixels as in the full picture.
 */
#include "art/handheld/VeduvezKaltherisArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Steps once per pixel along the longer axis and stamps a t by t square at each rounded point, so
// the stroke has no gaps. Equal end points give one stamp without dividing by zero. An even t
// leans to the lower side: t = 2 covers rx - 1 and rx.
void VeduvezKaltherisArt::Line(PixelObjectPainter& p, int x0, int y0, int x1, int y1, uint32_t rgb, int t) {
  const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int i = 0; i <= n; ++i) {
    const float f = n < 1 ? 0.0f : std::clamp(static_cast<float>(i) / static_cast<float>(n), 0.0f, 1.0f);
    const int rx = static_cast<int>(std::nearbyint(static_cast<float>(x0) + static_cast<float>(x1 - x0) * f));
    const int ry = static_cast<int>(std::nearbyint(static_cast<float>(y0) + static_cast<float>(y1 - y0) * f));
    p.R(rx - t / 2, ry - t / 2, t, t, rgb);
  }
}

void VeduvezKaltherisArt::Blade(PixelObjectPainter& p) {
  for (int x = 76; x <= 213; ++x) {
    // Half-width of the blade: it swells from 11 to 19, narrows through 14 and 9 and reaches 0 at
    // x = 213, so the tip is one pixel. Two short spans lose 2 more as notches.
    float a;
    if (x <= 87) a = 11 + 8.0f * static_cast<float>(x - 76) / 12.0f;
    else if (x <= 103) a = 19 - 5.0f * static_cast<float>(x - 88) / 16.0f;
    else if (x <= 176) {
      a = 14 - 5.0f * static_cast<float>(x - 104) / 73.0f;
      if ((x >= 105 && x <= 110) || (x >= 133 && x <= 137)) a -= 2;
    } else a = 9 - 9.0f * static_cast<float>(x - 177) / 36.0f;
    const int b = std::max(0, static_cast<int>(std::floor(a)));
    for (int y = 48 - b; y <= 48 + b; ++y) {
      // Distance from the edge; the rim tests must precede the core tests. At x = 140, b is 11: y
      // 59 is Ink, 57 and 58 Pale, 55 and 56 Steel, 50 to 54 Deep.
      const int d = b - std::abs(y - 48);
      uint32_t c;
      if (d == 0) c = Ink;
      else if (d <= 2) c = y > 48 ? Pale : Silver;
      else if (d <= 4) c = Steel;
      else if (y > 49) c = Deep;
      else if (y >= 46) c = 0x1F3E5C;
      else c = Steel;
      p.R(x, y, 1, 1, c);
    }
  }
  Line(p, 83, 63, 96, 58, Silver, 1);
  Line(p, 112, 58, 128, 56, Silver, 1);
  Line(p, 147, 55, 158, 54, Silver, 1);
  Line(p, 183, 49, 204, 48, Ice, 1);
  p.R(99, 39, 8, 1, Deep);
  p.R(100, 40, 6, 1, Silver);
  p.R(151, 40, 11, 1, Deep);
  p.R(152, 41, 7, 1, Silver);
}

void VeduvezKaltherisArt::Hilt(PixelObjectPainter& p) {
  p.Chamfer(12, 41, 44, 15, 2, Ink);
  p.R(15, 43, 38, 11, 0x344459);
  p.R(16, 51, 36, 2, Steel);
  for (int x = 17; x <= 47; x += 6) {
    Line(p, x, 43, x + 4, 53, Ink, 2);
    Line(p, x + 2, 44, x + 5, 51, Silver, 1);
  }
  p.Chamfer(4, 36, 14, 25, 4, Ink);
  p.Chamfer(6, 39, 10, 19, 3, Steel);
  p.Chamfer(8, 42, 6, 13, 2, Deep);
  p.R(10, 45, 2, 7, Ice);
  p.R(8, 55, 5, 2, Pale);
  p.R(51, 38, 6, 21, Ink);
  p.R(53, 40, 2, 17, Silver);
}

void VeduvezKaltherisArt::Guard(PixelObjectPainter& p) {
  // The sign s mirrors the arms about y = 48. Wide ink strokes go first so that the narrower metal
  // ones leave a dark rim.
  for (int s : {-1, 1}) {
    Line(p, 64, 48 + 9 * s, 57, 48 + 19 * s, Ink, 9);
    Line(p, 57, 48 + 19 * s, 65, 48 + 29 * s, Ink, 7);
    Line(p, 65, 48 + 29 * s, 78, 48 + 36 * s, Ink, 4);
    Line(p, 63, 48 + 10 * s, 58, 48 + 19 * s, Steel, 5);
    Line(p, 58, 48 + 19 * s, 66, 48 + 29 * s, Silver, 3);
    Line(p, 66, 48 + 29 * s, 78, 48 + 36 * s, Pale, 1);
    Line(p, 72, 48 + 12 * s, 85, 48 + 21 * s, Ink, 5);
    Line(p, 72, 48 + 12 * s, 84, 48 + 20 * s, Silver, 2);
  }
  p.Chamfer(55, 35, 27, 29, 6, Ink);
  p.Chamfer(57, 38, 23, 24, 5, Steel);
  p.Chamfer(59, 45, 19, 16, 4, Silver);
  p.R(62, 59, 11, 2, Pale);
  p.R(59, 49, 8, 7, Ink);
  p.R(70, 49, 8, 7, Ink);
  p.R(58, 47, 4, 4, Deep);
  p.R(75, 47, 4, 4, Deep);
  p.R(67, 46, 3, 5, Ink);
  p.R(66, 45, 5, 2, Ink);
  p.R(62, 38, 13, 6, Pale);
  for (int x : {64, 67, 70, 73}) p.R(x, 38, 1, 4, Deep);
  Line(p, 59, 57, 65, 55, Pale, 2);
  Line(p, 72, 55, 78, 57, Pale, 2);
}

void VeduvezKaltherisArt::Runes(PixelObjectPainter& p, bool glow) {
  const uint32_t c = glow ? RuneGlow : Ice;
  p.R(61, 51, 4, 3, c);
  p.R(72, 51, 4, 3, c);
  for (int k = 0; k <= 5; ++k) {
    const int a = 96 + 15 * k;
    // The wider blue underlay is left out of the glow layer, which then holds just the lit
    // strokes.
    if (!glow) Line(p, a - 4, 43, a - 4, 53, Blue, 3);
    Line(p, a - 4, 43, a - 4, 53, c, 1);
    switch (k % 3) {
      case 0:
        Line(p, a - 7, 50, a - 4, 53, c, 1);
        Line(p, a - 4, 53, a, 49, c, 1);
        Line(p, a - 4, 46, a, 49, c, 1);
        break;
      case 1:
        Line(p, a - 4, 51, a, 48, c, 1);
        Line(p, a, 48, a - 4, 45, c, 1);
        Line(p, a - 7, 45, a - 4, 48, c, 1);
        break;
      default:
        Line(p, a - 7, 52, a, 46, c, 1);
        Line(p, a - 7, 46, a, 52, c, 1);
        break;
    }
  }
}

void VeduvezKaltherisArt::Draw(PixelObjectPainter& p) {
  Blade(p);
  Hilt(p);
  Guard(p);
  Runes(p, false);
}

std::vector<Pixel> VeduvezKaltherisArt::GlowPixels() {
  PixelObjectPainter p(Width, Height);
  Runes(p, true);
  return p.Take();
}
