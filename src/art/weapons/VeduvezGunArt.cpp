/*
 * Paints the machine gun from rectangles and a few filled outlines, with y counting up from the
 * bottom row. The part routines write to one shared canvas and a later write replaces an earlier
 * one, so the receiver, painted after the stock, grip, magazine and barrel, hides the ends where
 * they enter it. The usual pattern within a part is a dark silhouette first, then body colours,
 * then single-pixel lights near the upper edges. The named points and collider boxes in the header
 * repeat coordinates used here, so moving a part means changing both.
 */
#include "art/weapons/VeduvezGunArt.h"

#include <algorithm>
#include <vector>

namespace {

using A = VeduvezGunArt;
using P = VeduvezGunArt::Canvas;

void Stock(P& p) {
  p.R(4, 30, 6, 24, A::Ink);
  p.R(5, 32, 4, 20, A::Rubber);
  p.R(6, 34, 2, 17, A::RubberLight);
  p.R(6, 50, 2, 3, A::Mid);
  p.R(5, 32, 1, 9, A::Deep);
  for (int y : {34, 38, 42, 46}) p.R(5, y, 3, 1, A::Ink);
  // The two tubes leave x 10 to 28, rows 35 to 45, unpainted, which is the see-through opening of
  // the skeleton stock.
  p.R(10, 46, 24, 6, A::Ink);
  p.R(10, 48, 24, 3, A::Steel);
  p.R(10, 50, 24, 1, A::Light);
  p.R(10, 51, 24, 1, A::Mid);
  p.R(10, 30, 24, 5, A::Ink);
  p.R(10, 32, 22, 2, A::Shade);
  p.R(10, 34, 22, 1, A::Mid);
  p.R(10, 31, 22, 1, A::Deep);
  p.R(29, 35, 7, 11, A::Ink);
  p.R(30, 36, 5, 9, A::Shade);
  p.R(31, 38, 3, 6, A::Steel);
  p.R(34, 32, 6, 22, A::Ink);
  p.R(35, 34, 4, 18, A::Steel);
  p.R(35, 50, 4, 1, A::Mid);
  p.R(35, 51, 4, 1, A::Light);
  p.R(35, 34, 2, 8, A::Deep);
  p.R(35, 42, 4, 1, A::Ink);
  p.R(36, 43, 1, 1, A::Light);
  p.R(16, 47, 7, 1, A::Shade);
  p.R(26, 48, 3, 1, A::Mid);
}

void Grip(P& p) {
  // Three dark steps, each sharing one row with the next, form the outline that the slanted fills
  // are laid on. Shapes in the header holds the same steps shortened so that they meet without
  // overlap: rows 8-14, 15-22 and 23-29.
  p.R(44, 23, 14, 9, A::Ink);
  p.R(42, 15, 13, 9, A::Ink);
  p.R(40, 8, 13, 8, A::Ink);
  p.Poly(A::Rubber, {46, 30, 56, 29, 51, 10, 42, 10});
  p.Poly(A::RubberLight, {46, 29, 49, 29, 45, 13, 43, 12});
  p.Poly(A::Deep, {52, 27, 56, 27, 51, 11, 48, 11});
  for (int y : {13, 16, 19, 22, 25}) {
    // The grooves follow the slant of the grip: for y = 13, 16, 19, 22 and 25 the division gives
    // x0 = 43, 43, 44, 45 and 46.
    const int x0 = 43 + (y - 13) / 4;
    p.R(x0, y, 7, 1, A::Ink);
    p.R(x0, y + 1, 5, 1, 0x444D57);
  }
  p.R(41, 8, 11, 3, A::Ink);
  p.R(42, 10, 9, 1, A::Mid);
  p.R(44, 9, 6, 1, A::Shade);
  p.R(54, 18, 14, 3, A::Ink);
  p.R(55, 19, 11, 1, A::Steel);
  p.R(65, 21, 3, 10, A::Ink);
  p.R(67, 23, 1, 6, A::Mid);
  p.R(59, 26, 3, 5, A::Ink);
  p.R(60, 24, 2, 3, A::Steel);
  p.R(61, 25, 1, 4, A::Light);
}

void Magazine(P& p) {
  p.R(70, 17, 13, 15, A::Ink);
  p.R(73, 8, 13, 10, A::Ink);
  p.R(75, 2, 14, 7, A::Ink);
  // The outline bends at rows 18 and 9 to follow the curve of the magazine. The three fills after
  // it reuse parts of the same edges, so a changed vertex has to be changed in them as well.
  p.Poly(A::Steel, {72, 30, 81, 30, 81, 18, 84, 9, 87, 5, 77, 5, 74, 13, 72, 19});
  p.Poly(A::Mid, {72, 28, 74, 28, 74, 18, 77, 9, 79, 5, 77, 5, 74, 13, 72, 19});
  p.Poly(A::Deep, {79, 29, 81, 29, 81, 18, 84, 9, 85, 6, 82, 6, 79, 17});
  p.Poly(A::Shade, {76, 25, 78, 25, 78, 18, 81, 9, 79, 9, 76, 17});
  p.R(73, 26, 8, 2, A::Light);
  p.R(74, 25, 7, 1, A::Steel);
  p.R(76, 20, 1, 3, A::Deep);
  p.R(78, 13, 1, 3, A::Deep);
  p.R(80, 8, 1, 2, A::Light);
  p.R(75, 2, 14, 3, A::Deep);
  p.R(76, 4, 12, 1, A::Mid);
  p.R(79, 3, 9, 1, A::Steel);
  p.R(86, 5, 2, 2, A::Light);
}

void Barrel(P& p) {
  p.R(101, 39, 19, 8, A::Ink);
  p.R(103, 40, 15, 5, A::Shade);
  p.R(104, 43, 14, 3, A::Steel);
  p.R(105, 45, 12, 1, A::Light);
  p.R(107, 44, 8, 1, A::Mid);
  p.R(104, 40, 13, 1, A::Deep);
  p.R(108, 40, 2, 6, A::Deep);
  p.R(110, 42, 1, 4, A::Mid);
  p.R(118, 38, 6, 10, A::Ink);
  p.R(119, 39, 4, 8, A::Shade);
  p.R(119, 45, 3, 2, A::Mid);
  p.R(120, 47, 3, 1, A::Light);
  p.R(120, 40, 2, 4, A::Steel);
  // The dark bore is the last painted column. Its right edge, 124, and the middle of rows 41 to
  // 44, height 43, are the header's MuzzlePixel.
  p.R(123, 41, 1, 4, 0x101821);
  p.R(119, 39, 3, 1, A::Deep);
  p.R(121, 46, 2, 1, A::Glint);
}

void Receiver(P& p) {
  p.R(40, 30, 56, 26, A::Ink);
  p.R(38, 34, 4, 20, A::Ink);
  p.R(96, 35, 8, 19, A::Ink);
  p.R(41, 33, 53, 20, A::Shade);
  // From here the fills overlap heavily and the later one wins: row 42 is painted three times and
  // ends in the darker tone of the fourth fill after this one.
  p.R(40, 41, 57, 12, A::Steel);
  p.R(43, 53, 51, 2, A::Mid);
  p.R(48, 54, 22, 1, A::Light);
  p.R(79, 54, 14, 1, A::Light);
  p.R(40, 49, 55, 3, 0x728596);
  p.R(42, 51, 49, 1, 0x9CABB5);
  p.R(40, 42, 53, 6, A::Steel);
  p.R(42, 41, 51, 2, 0x4D5C6E);
  p.R(42, 34, 51, 6, 0x374350);
  p.R(44, 32, 46, 2, A::Deep);
  p.R(45, 30, 44, 2, A::Ink);
  p.R(47, 31, 38, 1, A::Shade);
  // Glints along the rear edge and the middle of the body.
  p.R(41, 36, 1, 13, 0x95A8B5);
  p.R(43, 47, 7, 1, 0x95A8B5);
  p.R(70, 43, 9, 1, 0x95A8B5);
  p.R(72, 44, 5, 1, A::Light);
  // Ejection port with the bolt.
  p.R(53, 45, 22, 6, A::Deep);
  p.R(54, 46, 20, 4, 0x16222E);
  p.R(54, 50, 20, 1, A::Shade);
  // The bolt covers x 61 to 71, so the dark opening stays visible behind it from 54 to 60.
  p.R(61, 46, 11, 3, A::Steel);
  p.R(62, 48, 9, 1, A::Light);
  p.R(62, 47, 9, 1, A::Mid);
  p.R(73, 46, 2, 3, A::Ink);
  p.R(53, 44, 11, 1, A::Mid);
  p.R(64, 44, 6, 1, A::Light);
  // Charging knob.
  p.R(50, 42, 7, 3, A::Ink);
  p.R(48, 44, 7, 1, A::Mid);
  p.R(49, 45, 5, 1, A::Light);
  p.R(48, 45, 1, 1, A::Steel);
  // Handguard with vents and a rubber strip.
  p.R(81, 35, 19, 17, A::Deep);
  p.R(82, 38, 18, 13, A::Steel);
  p.R(84, 50, 16, 2, A::Mid);
  p.R(86, 51, 13, 1, A::Light);
  // Vents repeat every four columns. For x = 83 the slot takes columns 83 and 84, the lighter rib
  // takes 85, and 86 keeps the handguard's steel.
  for (int x : {83, 87, 91, 95}) {
    p.R(x, 43, 2, 5, A::Ink);
    p.R(x + 1, 44, 1, 3, 0x233344);
    p.R(x, 42, 2, 1, A::Mid);
    p.R(x + 2, 39, 1, 10, 0x6C8191);
  }
  p.R(83, 36, 16, 3, A::Rubber);
  p.R(85, 36, 2, 2, A::RubberLight);
  p.R(91, 36, 2, 2, A::RubberLight);
  // Front cap.
  p.R(100, 37, 1, 14, A::Mid);
  p.R(101, 37, 1, 14, A::Shade);
  p.R(102, 37, 1, 14, A::Steel);
  p.R(100, 51, 3, 2, A::Light);
  // Fire selector, magazine well and release.
  p.R(45, 36, 6, 4, A::Ink);
  p.R(46, 38, 4, 1, A::Mid);
  p.R(46, 37, 4, 1, A::Steel);
  p.R(51, 39, 1, 1, 0xC47B65);
  p.R(60, 35, 11, 3, A::Deep);
  p.R(61, 36, 9, 1, A::Steel);
  p.R(61, 37, 9, 1, A::Mid);
  p.R(74, 34, 4, 3, A::Ink);
  p.R(75, 35, 2, 1, A::Brass);
  p.R(76, 36, 1, 1, 0xD8C8A3);
  // The pin at x = 94 sits on the handguard, so the pins have to follow it.
  for (int x : {43, 78, 94}) {
    p.R(x, 39, 3, 3, A::Ink);
    p.R(x + 1, 40, 2, 1, A::Mid);
    p.R(x + 1, 41, 1, 1, A::Light);
  }
  p.R(45, 52, 5, 1, A::Light);
  p.R(76, 52, 3, 1, A::Light);
  p.R(92, 53, 2, 1, A::Glint);
  p.R(69, 40, 3, 1, A::Steel);
  p.R(89, 34, 3, 1, A::Steel);
}

void Sights(P& p) {
  p.R(49, 55, 44, 2, A::Ink);
  p.R(50, 56, 42, 1, A::Steel);
  for (int x = 51; x <= 91; x += 5) {
    p.R(x, 57, 3, 1, A::Shade);
    p.R(x + 1, 57, 2, 1, A::Mid);
  }
  p.R(43, 56, 6, 6, A::Ink);
  p.R(44, 57, 4, 4, A::Steel);
  p.R(45, 60, 3, 1, A::Light);
  p.R(45, 58, 2, 2, A::Deep);
  p.R(44, 61, 4, 1, A::Mid);
  // This sight starts two rows lower than the rear one because the receiver's front block ends at
  // row 53, not 55. Both sights end at row 61, the top row of VisibleRect.
  p.R(94, 54, 6, 8, A::Ink);
  p.R(95, 55, 4, 5, A::Steel);
  p.R(96, 60, 3, 2, A::Light);
  p.R(96, 56, 2, 3, A::Deep);
  p.R(97, 60, 1, 1, A::Glint);
}

}  // namespace

void VeduvezGunArt::Canvas::Poly(uint32_t rgb, std::initializer_list<float> xy) {
  const std::vector<float> v(xy);
  // An unpaired last number is ignored, and fewer than three vertices paint nothing.
  const size_t n = v.size() / 2;
  if (n < 3) return;
  float minX = static_cast<float>(width), minY = static_cast<float>(height), maxX = 0, maxY = 0;
  for (size_t i = 0; i < n; ++i) {
    minX = std::min(minX, v[2 * i]);
    maxX = std::max(maxX, v[2 * i]);
    minY = std::min(minY, v[2 * i + 1]);
    maxY = std::max(maxY, v[2 * i + 1]);
  }
  // The bounds are cut to whole pixels and the upper ones are exclusive. The outlines above use
  // whole-number vertices, so no covered pixel centre falls outside the loops.
  for (int j = static_cast<int>(minY); j < static_cast<int>(maxY); ++j)
    for (int k = static_cast<int>(minX); k < static_cast<int>(maxX); ++k) {
      const float px = static_cast<float>(k) + 0.5f, py = static_cast<float>(j) + 0.5f;
      bool inside = false;
      // Starting prev at the last vertex adds the edge that closes the outline.
      for (size_t i = 0, prev = n - 1; i < n; prev = i++) {
        const float xi = v[2 * i], yi = v[2 * i + 1], xp = v[2 * prev], yp = v[2 * prev + 1];
        // An edge counts when its ends lie on different sides of the row's centre line. Horizontal
        // edges fail this test, which also keeps the division below from dividing by zero.
        if ((py < yi) != (py < yp)) {
          const float product = (py - yi) * (xp - xi);
          const float quotient = product / (yp - yi);
          // Each edge crossed to the right of the centre flips the state. In row 20 of the grip's
          // first outline the edges cross at x = 44.1 and about 53.76: centre 43.5 flips twice and
          // stays outside, 44.5 to 53.5 flip once, so pixels 44 to 53 are filled.
          if (px < quotient + xi) inside = !inside;
        }
      }
      if (inside) R(k, j, 1, 1, rgb);  // clipped like every write
    }
}

std::vector<Pixel> VeduvezGunArt::Paint() {
  Canvas p;
  Stock(p);
  Grip(p);
  Magazine(p);
  Barrel(p);
  Receiver(p);
  Sights(p);
  return p.Take();
}
