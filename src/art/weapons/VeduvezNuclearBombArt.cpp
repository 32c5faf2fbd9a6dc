/*
 * Paints the bomb from back to front: later fills cover earlier ones, so the fins and tail tube go
 * down before the shell, and the collars, nose seam, badge and markings need the shell beneath
 * them. Rows count upward, and higher rows tend to get the lighter colours. Fins, shell and
 * collars mirror around y = 39.5, which is why |2y - 79| serves as a whole-number distance from
 * the middle. The outermost pixels, x 4 to 139 and y 6 to 73, match VisibleRect in the header, so
 * a changed outline must change that rectangle too.
 */
#include "art/weapons/VeduvezNuclearBombArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using A = VeduvezNuclearBombArt;
using P = PixelObjectPainter;

void Bolt(P& p, int x, int y) { VeduvezArtShapes::Bolt(p, x, y, A::Ink, A::SteelLight, A::Sun); }

void Tail(P& p) {
  // Each pass draws one row of the lower fin and its mirror in the upper one, since low + high is
  // 79. For i = 12, b is 4 and d is 6, so rows 18 and 61 both run from x 8 to 35.
  for (int i = 0; i <= 23; ++i) {
    const int b = i / 3, d = i / 2;  // the fins lean toward the body and lengthen
    const int low = 6 + i, high = 73 - i;
    p.R(4 + b, low, 22 + d, 1, A::Ink);
    p.R(4 + b, high, 22 + d, 1, A::Ink);
    if (i == 0 || i == 23) continue;
    p.R(5 + b, low, 20 + d, 1, A::TealDeep);
    p.R(8 + b, low, 16 + d, 1, A::TealShade);
    p.R(22 + d + b, low, 2, 1, A::Teal);
    p.R(5 + b, high, 20 + d, 1, A::TealShade);
    p.R(8 + b, high, 16 + d, 1, A::Teal);
    p.R(22 + d + b, high, 2, 1, A::TealLight);
  }
  p.R(6, 72, 18, 1, A::Mint);
  p.R(6, 7, 18, 1, A::SteelShade);
  p.R(11, 64, 13, 2, A::TealLight);
  p.R(11, 14, 13, 2, A::Teal);
  p.Chamfer(12, 28, 40, 24, 3, A::Ink);
  p.Chamfer(13, 29, 38, 22, 2, A::SteelDeep);
  p.R(16, 33, 33, 16, A::SteelShade);
  p.R(18, 43, 31, 6, A::Steel);
  p.R(19, 49, 29, 1, A::SteelLight);
  p.Chamfer(9, 30, 8, 20, 2, A::Ink);
  p.R(11, 33, 4, 14, A::SteelShade);
  p.R(12, 44, 3, 3, A::SteelLight);
  p.Chamfer(17, 36, 34, 8, 2, A::Ink);
  p.R(19, 38, 30, 4, A::TealDeep);
  p.R(20, 41, 28, 2, A::Teal);
  p.R(22, 43, 25, 1, A::TealLight);
}

/// Left inset a and right offset b of a body row, by its distance d = |2y - 79| from the middle.
void BodyInsets(int d, int& a, int& b) {
  // The limits ascend, so the first match wins. Row 20 has d = 39, giving a = 4 and b = -6, and
  // Shell then inks x 38 to 133.
  if (d <= 11) a = 0, b = 0;
  else if (d <= 21) a = 0, b = -1;
  else if (d <= 23) a = 1, b = -1;
  else if (d <= 33) a = 1, b = -3;
  else if (d <= 41) a = 4, b = -6;
  else if (d <= 43) a = 4, b = -10;
  else if (d <= 47) a = 9, b = -10;
  else if (d <= 49) a = 9, b = -16;
  else if (d <= 51) a = 14, b = -16;
  else a = 14, b = -23;
}

uint32_t BodyColor(int y) {
  if (y < 17) return A::GoldDeep;
  if (y <= 26) return A::GoldShade;
  if (y <= 48) return A::Gold;
  // This band must be tested before the fallback, because GoldLight is used on both sides of it.
  if (y >= 59 && y <= 64) return A::Ivory;
  return A::GoldLight;
}

void Shell(P& p) {
  for (int y = 12; y <= 67; ++y) {
    int a = 0, b = 0;
    BodyInsets(std::abs(2 * y - 79), a, b);
    p.R(34 + a, y, 106 + b - a, 1, A::Ink);
    if (y == 12 || y == 67) continue;
    const uint32_t c = BodyColor(y);
    p.R(35 + a, y, 104 + b - a, 1, c);
    if (y >= 18 && y <= 60) {
      p.R(35 + a, y, 2, 1, A::GoldDeep);
      p.R(136 + b, y, 2, 1, y > 36 ? A::Ivory : A::GoldShade);
    }
  }
  p.R(59, 65, 44, 1, A::Sun);
  p.R(61, 62, 33, 1, A::Sun);
  p.R(65, 20, 32, 1, A::GoldLight);
  p.R(40, 45, 1, 9, A::GoldLight);
  p.R(59, 17, 45, 2, A::GoldDeep);
  p.R(38, 31, 2, 18, A::SteelShade);
}

void Collar(P& p, int x) {
  p.Chamfer(x, 14, 11, 52, 2, A::Ink);
  p.Chamfer(x + 1, 15, 9, 50, 1, A::SteelDeep);
  p.R(x + 3, 19, 6, 43, A::SteelShade);
  p.R(x + 4, 31, 4, 29, A::Steel);
  p.R(x + 3, 60, 6, 3, A::SteelLight);
  p.R(x + 4, 64, 4, 1, A::SteelPale);
  p.R(x + 8, 26, 1, 31, A::SteelLight);
  p.R(x + 2, 16, 6, 3, A::SteelDeep);
  Bolt(p, x + 4, 23);
  Bolt(p, x + 4, 53);
}

void Nose(P& p) {
  for (int y = 23; y <= 56; ++y) {
    const int d = std::abs(2 * y - 79);
    // The seam steps back as rows leave the middle: x 126 for rows 31 to 48, 124 out to rows 26
    // and 53, then 122.
    const int c = d <= 17 ? 126 : (d <= 27 ? 124 : 122);
    p.R(c, y, 1, 1, A::GoldShade);
    p.R(c + 1, y, 1, 1, A::GoldLight);
  }
  p.Chamfer(130, 34, 5, 12, 1, A::CoralDeep);
  p.R(132, 36, 2, 8, A::Coral);
  p.R(133, 40, 1, 4, A::CoralLight);
  p.R(119, 58, 4, 2, A::Sun);
  p.R(123, 55, 3, 2, A::Ivory);
  p.R(131, 48, 2, 5, A::Sun);
}

void RadiationBadge(P& p) {
  for (int y = 24; y <= 56; ++y)
    for (int x = 65; x <= 97; ++x) {
      // q is the squared distance from the centre (81, 40), so the rings need no square root: 256
      // is the rim at radius 16.
      const int dx = x - 81, dy = y - 40, q = dx * dx + dy * dy;
      if (q > 256) continue;
      uint32_t c;
      if (q >= 226) c = A::GoldDeep;
      else if (q >= 197) c = A::Ink;
      else if (q < 10) c = A::Ink;
      else c = dy < 6 ? A::GoldLight : A::Ivory;
      if (q >= 36 && q <= 121) {
        const float angle = std::atan2(static_cast<float>(dy), static_cast<float>(dx)) * 57.29578f;
        // Folds the full circle into one 120 degree sector, so a single test draws all blades.
        // Straight down is -90 degrees, which folds to 30 and is inked; straight up is 90 and
        // stays a gap. The clamp absorbs float rounding at the sector ends.
        const float reduced = std::clamp(angle - std::floor(angle / 120.0f) * 120.0f, 0.0f, 120.0f);
        if (reduced <= 60.0f) c = A::Ink;  // the three blades
      }
      p.R(x, y, 1, 1, c);
    }
  p.R(77, 55, 8, 1, A::Ivory);
}

void Markings(P& p) {
  p.R(65, 59, 8, 2, A::GoldDeep);
  p.R(75, 59, 3, 2, A::GoldDeep);
  p.R(91, 59, 6, 2, A::Ivory);
  p.Chamfer(69, 19, 25, 5, 1, A::GoldDeep);
  p.R(71, 20, 21, 3, A::Ivory);
  p.R(73, 21, 8, 1, A::SteelDeep);
  p.R(83, 21, 3, 1, A::SteelDeep);
  p.R(88, 20, 2, 3, A::CoralDeep);
  Bolt(p, 60, 33);
  Bolt(p, 99, 43);
}

}  // namespace

std::vector<Pixel> VeduvezNuclearBombArt::Paint() {
  P p(Width, Height);
  Tail(p);
  Shell(p);
  Collar(p, 46);
  Collar(p, 106);
  Nose(p);
  RadiationBadge(p);
  Markings(p);
  return p.Take();
}
