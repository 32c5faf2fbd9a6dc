/*
 * Paints the gatling gun with its barrels turned to a given angle. Everything except the rotor is
 * fixed, so frames with different phases differ only in the barrels and the muzzle holes. The
 * receiver goes on last and hides the inner ends of grips, drum, belt and barrels, so these parts
 * may run underneath it.
 */
#include "art/weapons/VeduvezGatlingArt.h"

#include <cmath>

namespace {

using A = VeduvezGatlingArt;
using P = PixelObjectPainter;

// In the default rounding mode ties go to the even number: 62.5 gives 62 and 63.5 gives 64. The
// value must be finite and fit an int.
int RoundEven(float v) { return static_cast<int>(std::nearbyint(v)); }

void StockAndGrips(P& p) {
  p.Chamfer(4, 48, 14, 32, 3, A::Ink);
  p.R(6, 51, 8, 26, A::Deep);
  p.R(7, 74, 6, 3, A::Mid);
  for (int y : {53, 58, 63, 68, 73}) p.R(6, y, 6, 2, 0x101D27);
  p.R(18, 54, 17, 20, A::Ink);
  p.R(19, 57, 15, 13, A::Steel);
  p.R(20, 70, 14, 2, A::Light);
  p.Chamfer(38, 14, 17, 35, 3, A::Ink);
  p.R(40, 18, 12, 28, A::Deep);
  p.R(41, 21, 3, 22, A::Steel);
  for (int y = 20; y <= 40; y += 4) p.R(44, y, 8, 2, A::Ink);
  p.R(39, 15, 15, 3, A::Steel);
  p.Chamfer(100, 20, 16, 30, 3, A::Ink);
  p.R(102, 24, 11, 23, A::Deep);
  p.R(103, 27, 3, 18, A::Mid);
  for (int y = 26; y <= 42; y += 4) p.R(106, y, 7, 2, A::Ink);
  p.R(101, 21, 14, 3, A::Steel);
  p.R(45, 82, 7, 16, A::Ink);
  p.R(87, 82, 7, 16, A::Ink);
  p.R(52, 91, 35, 7, A::Ink);
  p.R(47, 84, 3, 11, A::Steel);
  p.R(89, 84, 3, 11, A::Steel);
  p.R(49, 94, 41, 2, A::Mid);
  for (int x = 57; x <= 82; x += 5) p.R(x, 92, 2, 3, A::Deep);
}

void Drum(P& p) {
  p.Chamfer(57, 6, 39, 42, 9, A::Ink);
  p.Chamfer(59, 8, 35, 38, 8, A::Green);
  p.Chamfer(63, 11, 27, 32, 7, A::Olive);
  p.Chamfer(68, 15, 17, 24, 6, A::Deep);
  p.Chamfer(71, 19, 11, 16, 4, A::Steel);
  p.R(75, 23, 3, 8, A::Light);
  p.R(64, 9, 22, 2, A::Deep);
  p.R(64, 42, 22, 2, A::Mid);
  p.R(61, 19, 2, 14, A::Light);
  p.R(90, 18, 2, 16, A::Deep);
  for (int x = 80; x <= 100; x += 5) {
    // Integer division makes the steps uneven: the five rounds get a = 0, 1, 2, 3 and 5.
    const int a = (x - 80) / 4;  // the belt rises toward the receiver
    p.R(x, 37 + a, 4, 11, A::Ink);
    p.R(x + 1, 38 + a, 2, 8, A::Brass);
    p.R(x + 1, 45 + a, 2, 2, 0xF3D88E);
  }
}

void Rotor(P& p, float phase) {
  p.R(116, 49, 94, 29, A::Ink);
  // Far barrels first, then the front ones over them.
  for (int pass = 0; pass < 2; ++pass)
    for (int j = 0; j < 6; ++j) {
      // The six barrels sit 60 degrees apart, and phase is in radians. The sine gives the height
      // around row 63 and the sign of the cosine tells front from back. At phase 0 the front
      // barrels land on rows 63, 72 and 54 and exactly cover the three thinner back ones.
      const float angle = (static_cast<float>(j) * engine::kPi) / 3.0f + phase;
      const float c = std::cos(angle);
      const bool front = c >= 0;
      // Lets each barrel through in just one of the two passes.
      if (front != (pass == 1)) continue;
      const int y = RoundEven(std::sin(angle) * 10.0f + 63.0f);
      if (front) {
        p.R(119, y - 2, 89, 5, A::Deep);
        p.R(121, y - 1, 86, 2, A::Steel);
        p.R(122, y + 2, 83, 1, A::Mid);
      } else {
        p.R(119, y - 1, 89, 3, A::Deep);
        p.R(121, y - 1, 86, 2, A::Deep);
        p.R(122, y + 1, 83, 1, A::Steel);
      }
      p.R(140, y + 1, 20, 1, c > 0.45f ? A::Light : A::Steel);
    }
  // Clamps and muzzle plate follow the barrels so that they appear to wrap around them.
  for (int x : {127, 182}) {
    p.Chamfer(x, 47, 8, 33, 2, A::Ink);
    p.R(x + 2, 50, 4, 27, A::Steel);
    p.R(x + 2, 74, 4, 3, A::Light);
    p.R(x + 2, 51, 4, 4, A::Deep);
    p.R(x + 3, 62, 2, 3, A::Ink);
  }
  p.Chamfer(207, 47, 9, 33, 3, A::Ink);
  p.R(209, 50, 5, 27, A::Steel);
  p.R(209, 75, 4, 2, A::Light);
  for (int i = 0; i < 6; ++i) {
    // Uses the same angle as the barrels, so the holes turn with them. They lie on a narrow
    // ellipse, 2 pixels across and 11 up from the centre, as the plate is seen almost edge-on.
    const float angle = (static_cast<float>(i) * engine::kPi) / 3.0f + phase;
    const int bx = RoundEven(std::cos(angle) * 2.0f + 211.0f);
    const int by = RoundEven(std::sin(angle) * 11.0f + 63.0f);
    p.R(bx - 1, by - 2, 3, 4, A::Ink);
    p.R(bx, by - 1, 2, 2, 0x101821);
  }
}

void Receiver(P& p) {
  p.Chamfer(32, 45, 86, 38, 5, A::Ink);
  p.Chamfer(35, 48, 79, 32, 4, A::Green);
  p.R(38, 73, 72, 6, A::Olive);
  p.R(40, 79, 67, 2, A::Mid);
  p.R(36, 49, 75, 6, A::Deep);
  p.R(39, 54, 70, 2, A::Steel);
  p.R(62, 65, 26, 8, A::Ink);
  p.R(64, 66, 21, 5, A::Deep);
  p.R(75, 67, 10, 3, A::Steel);
  p.R(76, 70, 9, 1, A::Light);
  p.R(52, 59, 20, 2, A::Olive);
  p.R(54, 61, 9, 1, A::Mid);
  p.R(42, 64, 9, 5, A::Ink);
  p.R(44, 65, 4, 2, 0xC86C4B);
  for (int x : {92, 97, 102, 107}) {
    p.R(x, 62, 3, 11, A::Ink);
    p.R(x + 1, 64, 1, 7, A::Deep);
    p.R(x, 74, 3, 1, A::Light);
  }
  // This front collar covers the barrels' left ends, which start at column 119.
  p.Chamfer(111, 45, 13, 38, 3, A::Ink);
  p.R(114, 48, 7, 32, A::Steel);
  p.R(115, 75, 5, 4, A::Light);
  p.R(114, 50, 7, 7, A::Deep);
  for (int x : {39, 87, 106})
    for (int y : {57, 76}) {
      p.R(x, y, 3, 3, A::Ink);
      p.R(x + 1, y + 1, 1, 1, A::Light);
    }
}

}  // namespace

std::vector<Pixel> VeduvezGatlingArt::Paint(float rotorPhase) {
  // A NaN or infinite phase would make the sines and cosines NaN, and converting NaN to int is
  // undefined, so such input is drawn as phase 0.
  if (!std::isfinite(rotorPhase)) rotorPhase = 0;
  P p(Width, Height);
  StockAndGrips(p);
  Drum(p);
  Rotor(p, rotorPhase);
  Receiver(p);
  return p.Take();
}
