/*
 * Paints the knife from columns, rectangles and chamfered plates, later strokes covering earlier
 * ones. Paint runs Blade, Handle and Guard on a fresh canvas and hands the pixels over.
 * CuttingPoint draws nothing: it computes the lower edge that Blade rasterises, so a change to
 * that slope must be made in both.
 */
#include "art/handheld/VeduvezKnifeArt.h"

#include <algorithm>
#include <cmath>

engine::Vec2 VeduvezKnifeArt::CuttingPoint(float fraction) {
  // NaN and infinities count as 0, the heel end, because std::clamp would let NaN through.
  const float t = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 0.0f;
  const float x = 38 + 69 * t;
  // The slope matches the bottom row in Blade without its rounding down: fraction 0.75 gives x =
  // 89.75 and y of about 11.8, while column 89 of the blade starts at row 11.
  const float y = x < 74 ? 8.0f : 8 + (x - 74) * 8 / 33;
  return {x, y};
}

void VeduvezKnifeArt::Blade(PixelObjectPainter& p) {
  const int x0 = BladeRect.x, x1 = BladeRect.x + BladeRect.width - 1;
  for (int x = x0; x <= x1; ++x) {
    int yb, yt;
    if (x <= 37) yb = 11 - (x - 33) / 2;
    else if (x <= 73) yb = 8;
    else yb = 8 + 8 * (x - 74) / 33;
    yt = x <= 77 ? 24 : 24 - 8 * (x - 78) / 29;
    // Only the last column, x = 107, gets here: both edges meet at row 16, which leaves no room
    // for an outline.
    if (yb == yt) {
      p.R(x, 16, 1, 1, SteelPale);
      continue;
    }
    p.R(x, yb, 1, yt - yb + 1, Ink);
    for (int y = yb + 1; y <= yt - 1; ++y) {
      const int k = y - yb - 1;
      uint32_t c;
      if (k == 0) c = SteelPale;
      else if (k <= 2) c = SteelLight;
      else if (k == 3) c = SteelShade;
      else if (y == yt - 1) c = SteelLight;
      else if (y >= yt - 3) c = SteelMid;
      else {
        // The sum is constant along lines that drop one row in two columns, which makes two
        // slanted glints; on row 15 they cover columns 72 to 75 and 86 to 87.
        const int e = x + 2 * y;
        c = x >= 41 && (e == 102 || e == 103 || e == 104 || e == 105 || e == 116 || e == 117) ? SteelMid : Steel;
      }
      p.R(x, y, 1, 1, c);
    }
  }
  p.R(33, 12, 5, 11, SteelShade);
  p.R(34, 20, 3, 3, SteelMid);
  p.R(37, 12, 1, 10, SteelDeep);
  p.R(38, 13, 1, 9, SteelLight);
  p.Chamfer(43, 17, 35, 4, 1, SteelShade);
  p.R(45, 19, 30, 1, SteelDeep);
  p.R(46, 17, 29, 1, SteelLight);
  p.R(49, 18, 23, 1, Steel);
  p.R(45, 23, 15, 1, SteelPale);
  p.R(65, 23, 12, 1, Sun);
  p.R(44, 9, 18, 1, SteelPale);
  p.R(65, 9, 9, 1, Sun);
  p.R(99, 17, 3, 1, SteelPale);
  p.R(34, 15, 2, 3, SteelDeep);
  p.R(35, 17, 1, 1, BrassLight);
}

void VeduvezKnifeArt::Rivet(PixelObjectPainter& p, int x, int y) {
  p.Chamfer(x, y, 3, 3, 1, BrassDeep);
  p.R(x + 1, y + 1, 1, 1, Brass);
  p.R(x + 1, y + 2, 1, 1, BrassLight);
}

void VeduvezKnifeArt::Handle(PixelObjectPainter& p) {
  // The next plate lies one pixel inside this one, so the ink left showing becomes the outline.
  p.Chamfer(5, 9, 24, 14, 2, Ink);
  p.Chamfer(6, 10, 22, 12, 1, SteelShade);
  p.R(8, 22, 18, 1, SteelLight);
  p.R(8, 10, 18, 1, SteelDeep);
  p.Chamfer(8, 11, 19, 11, 2, TealDeep);
  p.Chamfer(9, 12, 17, 9, 1, TealShade);
  p.R(10, 15, 15, 5, Teal);
  p.R(11, 20, 13, 1, TealLight);
  p.R(19, 20, 5, 1, Mint);
  p.R(11, 12, 13, 2, TealDeep);
  p.R(12, 14, 11, 1, TealShade);
  for (int x : {16, 19}) {
    p.R(x, 13, 1, 4, TealDeep);
    p.R(x + 1, 14, 1, 3, TealLight);
  }
  Rivet(p, 11, 16);
  Rivet(p, 22, 16);
  p.Chamfer(4, 9, 5, 14, 1, Ink);
  p.R(5, 11, 2, 10, SteelShade);
  p.R(6, 19, 2, 3, SteelMid);
  p.R(6, 21, 2, 1, SteelPale);
  p.R(5, 13, 2, 3, Ink);
  p.R(6, 14, 1, 1, SteelDeep);
  p.R(7, 11, 1, 2, Steel);
  p.R(26, 11, 3, 12, Ink);
  p.R(27, 12, 1, 10, BrassShade);
  p.R(27, 20, 1, 2, BrassLight);
}

void VeduvezKnifeArt::Guard(PixelObjectPainter& p) {
  p.Chamfer(28, 4, 5, 24, 1, Ink);
  p.R(29, 6, 3, 20, BrassDeep);
  p.R(30, 7, 2, 18, BrassShade);
  p.R(31, 12, 1, 13, Brass);
  p.R(30, 25, 2, 2, BrassLight);
  p.R(31, 26, 1, 1, Sun);
  p.R(29, 5, 3, 1, SteelMid);
  p.R(30, 6, 2, 1, BrassLight);
  p.R(28, 11, 1, 10, SteelDeep);
  p.R(32, 13, 1, 10, SteelLight);
}

std::vector<Pixel> VeduvezKnifeArt::Paint() {
  PixelObjectPainter p(Width, Height);
  Blade(p);
  Handle(p);
  // Guard goes last because its column 28 covers the end of the handle plate.
  Guard(p);
  return p.Take();
}
