/*
 * Paints the heavy tank from flat shapes at fixed design coordinates, with y growing upward and
 * four sheet pixels to a design unit. The helpers each add one part to a canvas, and later paint
 * covers earlier paint, so call order is depth order. PaintAssembly runs the body helpers from
 * running gear to wear, while cannon, hatch leaf and sprocket also get sheets of their own.
 * PaintLayer and Paint take the body from VeduvezVehicleArmorArt's composite, and Paint sets the
 * cannon and hatch leaf on top.
 */
#include "art/ground_vehicles/VeduvezHeavyTankArt.h"

#include <utility>

#include "art/ground_vehicles/VeduvezTankTrackArt.h"
#include "art/ground_vehicles/VeduvezVehicleArmorArt.h"

namespace {

using T = VeduvezHeavyTankArt;
using Canvas = VeduvezVehicleCanvas;

// Builds the disc from 1 by 1 design-unit cells, so its edge is stepped. A radius of zero or less
// paints nothing.
void Disc(Canvas& c, int x, int y, int radius, uint32_t rgb) {
  for (int i = -radius; i < radius; ++i)
    for (int b = -radius; b < radius; ++b) {
      // Cells are tested at their centres, which keeps the disc symmetric about (x, y). For radius
      // 3 the corner cell gives 2.5² + 2.5² = 12.5 > 9 and is skipped, while 2.5² + 1.5² = 8.5 is
      // kept, so the rows are 4, 6, 6, 6, 6 and 4 cells wide.
      const float fi = static_cast<float>(i) + 0.5f, fb = static_cast<float>(b) + 0.5f;
      if (fi * fi + fb * fb <= static_cast<float>(radius * radius))
        c.R(static_cast<float>(x + b), static_cast<float>(y + i), 1, 1, rgb);
    }
}

// Three stacked rectangles: a dark 2.5-unit socket, a 1.5-unit head and a bright strip on the
// head's upper third.
void Bolt(Canvas& c, float x, float y) {
  c.R(x - 1, y - 1, 2.5f, 2.5f, T::OliveDeep);
  c.R(x - 0.5f, y - 0.5f, 1.5f, 1.5f, T::SteelShade);
  c.R(x - 0.5f, y + 0.5f, 1.5f, 0.5f, T::Silver);
}

// Discs go down from largest to smallest, so each leaves a ring of the one before. Only the discs
// and the upper highlight follow `r`; the hub and the marks at 5 and 8 units are fixed, so a
// radius far from the 13 and 14 used here needs new offsets.
void Wheel(Canvas& c, int x, int y, int r, bool sprocket) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y), fr = static_cast<float>(r);
  Disc(c, x, y, r, T::Ink);
  Disc(c, x, y, r - 1, T::RubberLight);
  Disc(c, x, y, r - 3, T::Ink);
  // Raised by one unit: at the top it meets the edge of the dark disc below it, and at the bottom
  // it leaves a two-unit shadow.
  Disc(c, x, y + 1, r - 4, sprocket ? T::Steel : T::OliveShade);
  Disc(c, x, y, r - 6, sprocket ? T::SteelShade : T::OliveDeep);
  c.R(fx - 4, fy + fr - 5, 8, 1, sprocket ? T::Silver : T::OliveLight);
  for (float dx : {-5.0f, 5.0f}) {
    c.R(fx + dx - 1, fy - 1, 2, 3, T::Ink);
    c.R(fx + dx, fy + 2, 1, 1, T::Steel);
  }
  c.R(fx - 1, fy - 6, 3, 2, T::Ink);
  c.R(fx - 1, fy + 5, 3, 2, T::Ink);
  Disc(c, x, y, 4, T::Ink);
  Disc(c, x, y, 3, T::SteelShade);
  c.R(fx - 1, fy + 1, 3, 1, T::Silver);
  c.R(fx, fy - 1, 1, 2, T::Steel);
  if (sprocket)
    for (float dx : {-8.0f, 8.0f})
      for (float dy : {-8.0f, 8.0f}) c.R(fx + dx - 1, fy + dy - 1, 3, 3, T::Steel);
}

// With `roadWheels` false only the suspension arms are drawn, without tracks, wheels or sprockets.
// With it true, the near links must come last, since they run over the wheels and sprockets.
void RunningGear(Canvas& c, bool roadWheels) {
  if (roadWheels) {
    T::TrackStamp(c, VeduvezTankTrackArt::PaintBacking(true));
    T::TrackStamp(c, VeduvezTankTrackArt::PaintLinks(true));
    T::TrackStamp(c, VeduvezTankTrackArt::PaintBacking(false));
  }
  // Seven stations, x = 51 to 231. Wheels of radius 14 at a pitch of 30 leave gaps of 2 units, and
  // each wheel reaches y = 41, hiding the lower end of its arm at y = 38.
  for (int x = 51; x <= 231; x += 30) {
    const float fx = static_cast<float>(x);
    c.Line(fx - 8, 43, fx - 4, 38, T::SteelShade, 3);
    c.Line(fx - 6, 42, fx - 3, 38, T::Steel, 1);
    if (roadWheels) Wheel(c, x, 27, 14, false);
  }
  // Painted after the road wheels because they overlap the outermost ones: the left sprocket spans
  // x = 19 to 45, the first wheel 37 to 65.
  if (roadWheels) {
    Wheel(c, 32, 31, 13, true);
    Wheel(c, 253, 31, 13, true);
    T::TrackStamp(c, VeduvezTankTrackArt::PaintLinks(false));
  }
}

// The dark silhouette comes first and smaller fills go inside it, so what stays uncovered is the
// outline. SideSkirts later hides most of the band below y = 63.
void Hull(Canvas& c) {
  c.Poly(T::Ink, {10, 49, 18, 72, 46, 83, 203, 83, 235, 76, 278, 55, 279, 45, 259, 40, 29, 40});
  c.Poly(T::OliveShade, {15, 50, 22, 70, 47, 79, 202, 79, 234, 72, 274, 53, 274, 48, 257, 44, 30, 44});
  c.Poly(T::Olive, {22, 69, 48, 79, 202, 79, 234, 72, 256, 61, 31, 61});
  c.Poly(T::OliveLight, {24, 71, 47, 81, 202, 81, 234, 74, 250, 66, 225, 69, 196, 75, 49, 75});
  c.Line(48, 81, 201, 81, T::Edge, 1);
  c.Line(203, 80, 234, 73, T::Edge, 1);
  c.Poly(T::OliveDeep, {31, 44, 257, 44, 273, 49, 266, 53, 32, 53});
  c.Poly(T::Olive, {226, 71, 234, 72, 273, 53, 257, 52, 241, 58});
  c.Poly(T::OliveLight, {229, 72, 234, 73, 274, 54, 269, 54});
  c.Line(243, 61, 263, 52, T::OliveShade, 1);
  c.Poly(T::SteelShade, {260, 44, 277, 48, 277, 45, 263, 41, 250, 41});
  c.R(8, 49, 18, 6, T::Ink);
  c.R(9, 53, 15, 1, T::Steel);
  c.R(12, 50, 12, 2, T::SteelShade);
  c.R(92, 80, 112, 5, T::Ink);
  c.R(95, 82, 106, 2, T::SteelShade);
  c.R(99, 84, 97, 1, T::Silver);
}

void EngineDeck(Canvas& c) {
  c.Poly(T::Deep, {25, 73, 46, 80, 88, 80, 84, 73});
  // Nine slanted slats, each a dark stroke with a thin light one two units to its right. The last
  // light stroke ends at x = 86, just inside the deck's right edge, so a tenth slat would spill
  // over it.
  for (int x = 39; x <= 79; x += 5) {
    const float fx = static_cast<float>(x);
    c.Line(fx, 74, fx + 5, 78, T::Ink, 2);
    c.Line(fx + 2, 74, fx + 7, 78, T::Steel, 0.5f);
  }
  c.Poly(T::Ink, {22, 78, 26, 88, 56, 88, 61, 82, 58, 77});
  c.Poly(T::Sand, {25, 80, 28, 86, 54, 86, 58, 82, 56, 79});
  c.R(29, 84, 23, 1, T::Edge);
  c.R(27, 79, 27, 2, T::Dust);
  for (float x : {32.0f, 49.0f}) {
    c.R(x, 79, 3, 8, T::OliveDeep);
    c.R(x + 1, 83, 1, 3, T::OliveLight);
  }
  c.R(63, 79, 22, 10, T::Ink);
  c.R(65, 81, 18, 6, T::OliveShade);
  c.R(65, 87, 18, 1, T::OliveLight);
  c.R(71, 83, 6, 2, T::Deep);
  c.R(72, 84, 4, 1, T::Silver);
  c.R(14, 61, 7, 8, T::Ink);
  c.R(15, 64, 4, 4, T::Rust);
  c.R(15, 67, 3, 1, T::Amber);
}

void SideSkirts(Canvas& c) {
  c.Poly(T::Ink, {24, 63, 245, 63, 263, 54, 255, 37, 34, 37, 24, 43});
  c.R(33, 59, 211, 3, T::OliveLight);
  // `o` is the right edge of a panel 32 units wide. The pitch of 35 leaves 3 units of the dark
  // base showing as a seam: the first panel spans 35 to 67, and the next starts at 70.
  for (int o = 67; o <= 242; o += 35) {
    const float f = static_cast<float>(o);
    c.Poly(T::OliveDeep, {f - 32, 58, f, 58, f, 40, f - 4, 37, f - 29, 37, f - 32, 40});
    c.Poly(T::Olive, {f - 31, 58, f - 1, 58, f - 1, 43, f - 5, 40, f - 28, 40, f - 31, 43});
    c.Poly(T::OliveShade, {f - 30, 43, f - 20, 48, f - 2, 48, f - 2, 42, f - 5, 40, f - 28, 40});
    c.R(f - 30, 57, 28, 1, T::Edge);
    c.R(f - 31, 44, 1, 11, T::OliveLight);
    c.R(f - 27, 60, 8, 3, T::Deep);
    c.R(f - 26, 61, 6, 1, T::Steel);
    Bolt(c, f - 27, 53);
    Bolt(c, f - 6, 53);
    c.R(f - 24, 41, 15, 0.5f, T::Dust);
  }
  c.Poly(T::OliveShade, {245, 60, 260, 53, 253, 40, 247, 39});
  c.Line(246, 59, 259, 53, T::OliveLight, 1);
  c.R(33, 63, 208, 1, T::Edge);
  c.R(16, 53, 15, 11, T::Ink);
  c.R(18, 55, 11, 7, T::SteelShade);
  for (float x : {19.0f, 22.0f, 25.0f}) c.R(x, 56, 1, 5, T::Ink);
  c.R(19, 62, 9, 1, T::Silver);
}

void Turret(Canvas& c) {
  c.Poly(T::Ink, {81, 90, 87, 112, 113, 125, 172, 125, 199, 118, 220, 102, 213, 88, 193, 83, 108, 83});
  c.Poly(T::OliveShade, {85, 92, 91, 111, 114, 122, 171, 122, 197, 115, 216, 102, 209, 91, 192, 87, 109, 87});
  c.Poly(T::Olive, {91, 109, 115, 119, 171, 119, 196, 112, 209, 102, 192, 94, 111, 94, 87, 97});
  c.Poly(T::OliveLight, {91, 112, 114, 123, 171, 123, 198, 116, 205, 110, 171, 116, 115, 116, 94, 107});
  c.Line(114, 123, 170, 123, T::Edge, 1);
  c.Line(172, 123, 197, 116, T::Edge, 0.5f);
  c.Poly(T::OliveDeep, {86, 96, 110, 91, 191, 91, 210, 99, 210, 91, 192, 86, 108, 86, 84, 91});
  c.Poly(T::OliveShade, {118, 115, 140, 115, 148, 105, 162, 102, 156, 95, 131, 95, 127, 104});
  c.Poly(T::Sand, {166, 115, 178, 113, 187, 108, 180, 104, 163, 107, 156, 113});
  c.R(75, 94, 17, 16, T::Ink);
  c.R(77, 96, 13, 12, T::OliveShade);
  c.R(78, 107, 11, 1, T::OliveLight);
  c.R(79, 98, 1, 7, T::Steel);
  c.R(85, 96, 2, 12, T::Deep);
  c.R(75, 92, 29, 2, T::SteelShade);
  c.R(73, 94, 2, 12, T::Steel);
  c.R(73, 105, 17, 1, T::Silver);
  // Each pair is the right end and top of one tilted plate. A plate is 15 wide but the step is
  // only 10, so each one overlaps the plate to its left by 5 units.
  for (auto [o, d] : {std::pair{191.0f, 113.0f}, std::pair{201.0f, 111.0f}, std::pair{211.0f, 109.0f}}) {
    c.Poly(T::Ink, {o - 15, d - 13, o - 9, d, o, d - 4, o - 6, d - 16});
    c.Poly(T::Olive, {o - 13, d - 12, o - 8, d - 2, o - 2, d - 5, o - 7, d - 14});
    c.Line(o - 8, d - 2, o - 3, d - 4, T::Edge, 1);
    c.Line(o - 12, d - 12, o - 7, d - 14, T::OliveDeep, 1);
  }
  c.Line(110, 94, 161, 94, T::OliveLight, 0.5f);
  Bolt(c, 113, 111);
  Bolt(c, 162, 97);
  Bolt(c, 95, 101);
  for (float x : {158.0f, 165.0f, 172.0f}) {
    c.Line(x, 89, x + 4, 99, T::Ink, 4);
    c.Line(x + 1, 91, x + 5, 100, T::SteelShade, 2);
    c.R(x + 3, 99, 4, 2, T::Ink);
    c.R(x + 4, 100, 2, 1, T::Silver);
  }
}

// Shares the turret's coordinates, so it fits whether drawn on its own sheet or over the body. It
// is built from the root outward, each part covering the end of the previous one.
void Cannon(Canvas& c) {
  c.Poly(T::Ink, {205, 94, 202, 108, 209, 115, 226, 113, 234, 105, 230, 94});
  c.Poly(T::SteelShade, {208, 96, 206, 107, 211, 112, 224, 110, 230, 104, 227, 97});
  c.Poly(T::OliveLight, {208, 108, 212, 112, 224, 110, 229, 106, 218, 108});
  c.R(217, 97, 11, 3, T::Deep);
  Bolt(c, 211, 103);
  c.R(225, 99, 105, 10, T::Ink);
  c.R(229, 101, 99, 6, T::SteelShade);
  c.R(229, 105, 99, 2, T::Steel);
  c.R(230, 107, 97, 1, T::Silver);
  c.R(229, 100, 98, 1, T::Deep);
  c.R(235, 98, 30, 12, T::Ink);
  c.R(237, 100, 26, 8, T::OliveShade);
  c.R(238, 106, 24, 3, T::OliveLight);
  c.R(239, 109, 22, 0.5f, T::Edge);
  c.R(238, 100, 24, 2, T::OliveDeep);
  c.Poly(T::Ink, {267, 99, 270, 96, 285, 96, 289, 100, 289, 110, 285, 113, 271, 113, 267, 110});
  c.Poly(T::Olive, {269, 100, 272, 98, 284, 98, 287, 101, 287, 109, 284, 111, 272, 111, 269, 109});
  c.R(272, 109, 12, 2, T::OliveLight);
  c.R(273, 111, 10, 0.5f, T::Edge);
  c.R(271, 98, 14, 2, T::OliveDeep);
  for (float x : {232.0f, 262.0f, 292.0f, 315.0f}) {
    c.R(x, 100, 2, 9, T::Deep);
    c.R(x, 106, 1, 2, T::Silver);
  }
  // Starts at x = 326, while the barrel outline runs to 330; the 4-unit overlap hides the barrel's
  // square end.
  c.Poly(T::Ink, {326, 99, 330, 94, 341, 94, 344, 98, 344, 110, 340, 114, 330, 114, 326, 110});
  c.Poly(T::SteelShade, {328, 100, 332, 96, 340, 96, 342, 99, 342, 109, 339, 112, 332, 112, 328, 109});
  c.R(331, 109, 8, 3, T::Steel);
  c.R(332, 112, 6, 1, T::Silver);
  c.R(340, 99, 3, 10, T::Ink);
  c.R(340, 101, 1, 6, T::Deep);
  c.R(330, 101, 3, 6, T::Ink);
  c.R(335, 101, 2, 6, T::Ink);
  c.R(331, 107, 2, 1, T::Silver);
  c.R(335, 107, 2, 1, T::Steel);
  c.R(240, 106, 6, 0.5f, T::Edge);
  c.R(302, 106, 7, 0.5f, T::Silver);
}

void RoofEquipment(Canvas& c) {
  c.R(96, 115, 5, 12, T::Ink);
  c.R(97, 117, 3, 12, T::SteelShade);
  c.R(98, 129, 1, 23, T::Ink);
  c.R(98, 145, 0.5f, 6, T::Silver);
  c.R(96, 129, 4, 1, T::Steel);
  c.Poly(T::Ink, {116, 123, 120, 132, 146, 132, 151, 127, 150, 121});
  c.Poly(T::OliveShade, {119, 124, 122, 130, 144, 130, 148, 126, 147, 123});
  c.R(122, 130, 21, 1, T::Edge);
  c.R(124, 125, 7, 3, T::Ink);
  c.R(125, 126, 5, 1, T::Glass);
  c.R(137, 124, 7, 3, T::Ink);
  c.R(138, 125, 5, 1, T::Glass);
  c.R(122, 130, 24, 3, T::Ink);
  c.R(124, 131, 20, 1, T::Deep);
  // The pedestal goes first, so that the housing above covers its upper end.
  c.R(164, 122, 7, 6, T::Deep);
  c.Poly(T::Ink, {159, 127, 161, 137, 177, 137, 181, 133, 179, 125});
  c.Poly(T::OliveShade, {162, 128, 164, 135, 176, 135, 178, 132, 176, 128});
  c.R(164, 135, 11, 1, T::OliveLight);
  c.R(170, 128, 7, 5, T::Ink);
  c.R(171, 129, 5, 3, T::GlassDeep);
  c.R(172, 130, 4, 2, T::Glass);
  c.R(174, 131, 2, 1, T::Glint);
  // The post starts at y = 119, below the turret roof line of about 121 here, so no gap shows at
  // its foot.
  c.R(185, 119, 4, 19, T::Ink);
  c.R(186, 121, 1, 16, T::Steel);
  c.R(180, 138, 18, 5, T::Ink);
  c.R(182, 140, 14, 2, T::SteelShade);
  c.R(184, 142, 11, 1, T::Silver);
  c.R(197, 139, 23, 3, T::Ink);
  c.R(199, 141, 19, 0.5f, T::Steel);
  c.R(218, 138, 3, 5, T::Deep);
  c.R(176, 134, 6, 8, T::Ink);
  c.R(177, 135, 4, 5, T::OliveShade);
  c.R(177, 141, 4, 1, T::OliveLight);
}

// Must follow SideSkirts, whose dark base would cover most of the pieces at y = 39 to 46.
void Fittings(Canvas& c) {
  c.Poly(T::Ink, {251, 62, 254, 68, 264, 64, 266, 58, 260, 56});
  c.Poly(T::Steel, {253, 62, 255, 66, 262, 63, 264, 59, 260, 58});
  c.R(255, 60, 7, 3, T::Amber);
  c.R(256, 62, 5, 2, T::Lamp);
  c.Line(254, 66, 264, 62, T::Ink, 1);
  c.R(218, 74, 12, 5, T::Ink);
  c.R(220, 75, 8, 2, T::GlassDeep);
  c.R(221, 76, 6, 1, T::Glass);
  c.R(225, 76, 2, 1, T::Glint);
  for (float x : {30.0f, 251.0f}) {
    c.R(x, 39, 8, 7, T::Ink);
    c.R(x + 1, 40, 6, 4, T::Steel);
    c.R(x + 3, 41, 2, 3, T::Deep);
    c.R(x + 1, 44, 5, 1, T::Silver);
  }
  // The cable is drawn twice, as a dark stroke 2 units wide and a half-unit light one about a unit
  // higher. The clamps come after it so that they appear to hold it.
  c.Line(32, 66, 43, 64, T::Ink, 2);
  c.Line(43, 64, 93, 64, T::Ink, 2);
  c.Line(93, 64, 104, 69, T::Ink, 2);
  c.Line(34, 67, 44, 65, T::Steel, 0.5f);
  c.Line(44, 65, 92, 65, T::Steel, 0.5f);
  c.Line(93, 65, 102, 69, T::Steel, 0.5f);
  c.R(50, 64, 2, 4, T::Deep);
  c.R(81, 64, 2, 4, T::Deep);
  c.R(112, 67, 55, 2, T::Ink);
  c.R(114, 68, 50, 1, T::Steel);
  c.R(117, 66, 3, 5, T::OliveDeep);
  c.R(155, 66, 3, 5, T::OliveDeep);
  c.Poly(T::SteelShade, {165, 67, 173, 65, 178, 68, 173, 71, 165, 70});
  c.Line(168, 70, 173, 70, T::Silver, 0.5f);
}

void Markings(Canvas& c) {
  c.R(115, 99, 7, 10, T::Pale);
  // The hull colour painted over the pale block hollows it into a ring; the small patches further
  // down chip the paint the same way.
  c.R(117, 101, 3, 6, T::Olive);
  c.R(126, 107, 8, 2, T::Pale);
  c.Line(132, 106, 128, 99, T::Pale, 2);
  c.R(115, 99, 2, 1, T::OliveShade);
  c.R(129, 104, 1, 1, T::OliveShade);
  c.R(148, 96, 3, 17, T::Sand);
  c.R(152, 96, 2, 17, T::Pale);
  c.R(148, 102, 1, 2, T::OliveShade);
  c.R(152, 109, 2, 1, T::Olive);
  // Nested diamonds with half-widths 6, 5 and 3 leave a dark rim of 1 unit and a pale band of 2.
  // They sit on the last skirt panel, x = 210 to 242.
  c.Poly(T::Deep, {219, 48, 225, 54, 231, 48, 225, 42});
  c.Poly(T::Pale, {220, 48, 225, 53, 230, 48, 225, 43});
  c.Poly(T::Olive, {222, 48, 225, 51, 228, 48, 225, 45});
  c.R(68, 45, 12, 1, T::OliveDeep);
  c.R(68, 47, 8, 1, T::OliveLight);
}

// Scratches have fixed positions, not random ones, so repainting gives the same sheet. They run
// last to lie on top of panels and markings.
void Wear(Canvas& c) {
  for (float x : {44.0f, 88.0f, 119.0f, 184.0f, 233.0f}) {
    c.R(x, 59, 4, 0.5f, T::Silver);
    c.R(x + 2, 58, 2, 0.5f, T::Deep);
    c.R(x + 1, 42, 3, 1, T::Dust);
    c.R(x + 4, 42, 2, 0.5f, T::OliveDeep);
  }
  c.R(116, 120, 5, 0.5f, T::Pale);
  c.R(122, 119, 2, 0.5f, T::SteelShade);
  c.Line(193, 112, 197, 110, T::Silver, 0.5f);
  c.R(88, 94, 3, 1, T::Rust);
  c.R(90, 93, 2, 1, T::Deep);
  c.R(23, 57, 2, 1, T::Rust);
  c.R(245, 46, 3, 1, T::Rust);
  c.Line(259, 53, 264, 51, T::Silver, 0.5f);
}

// Here `x` and `y` are sheet pixels, not design units. `width` is the row length of `source` and
// must match it, or the rows would be read askew.
void CopyOver(Canvas& c, const std::vector<Pixel>& source, int width, int x, int y) {
  VeduvezVehicleStamp(c.Pixels(), c.width, c.height, source, width, x, y, VehicleStampMode::Copy);
}

}  // namespace

// Rectangles in sheet pixels: the first, divided by 4, is x = 24 to 256 and y = 40 to 62, the
// skirt band. The barrel is left out, as the list ends at x = 1104 (276 units) while the muzzle
// reaches 344.
const std::vector<engine::Rect>& VeduvezHeavyTankArt::Shapes() {
  static const std::vector<engine::Rect> shapes = {
      {96, 160, 928, 88}, {72, 216, 92, 60},   {152, 248, 776, 60}, {188, 308, 624, 20},
      {928, 224, 100, 32}, {1024, 184, 80, 36}, {332, 364, 100, 72}, {432, 340, 368, 124},
      {452, 464, 240, 28}, {800, 376, 80, 56},  {480, 492, 112, 44}, {644, 504, 72, 40}};
  return shapes;
}

// The origin is truncated before scaling, so tracks land on whole design units: 10.75 would give
// 40 pixels, not 43.
void VeduvezHeavyTankArt::TrackStamp(VeduvezVehicleCanvas& canvas, const std::vector<Pixel>& pixels) {
  CopyOver(canvas, pixels, VeduvezTankTrackArt::Width, 4 * engine::mathf::TruncToInt(VeduvezTankTrackArt::Origin.x),
           4 * engine::mathf::TruncToInt(VeduvezTankTrackArt::Origin.y));
}

// Leaves out the cannon and hatch leaf, which have separate sheets.
std::vector<Pixel> VeduvezHeavyTankArt::PaintAssembly(bool includeRoadWheels) {
  Canvas c = NewCanvas();
  RunningGear(c, includeRoadWheels);
  Hull(c);
  EngineDeck(c);
  SideSkirts(c);
  Turret(c);
  RoofEquipment(c);
  Fittings(c);
  Markings(c);
  Wear(c);
  return c.Take();
}

// Uses the full-size canvas, so the sheet lines up with the body at offset zero.
std::vector<Pixel> VeduvezHeavyTankArt::PaintWeapon() {
  Canvas c = NewCanvas();
  Cannon(c);
  return c.Take();
}

// Drawn from the corner of its own small sheet; Paint moves it into place by HatchHinge.
std::vector<Pixel> VeduvezHeavyTankArt::PaintHatchLeaf() {
  Canvas c = NewCanvas(HatchWidth, HatchHeight);
  c.R(0, 0, 26, 4, Ink);
  c.R(1, 1, 24, 2, OliveShade);
  c.R(2, 3, 22, 1, OliveLight);
  c.R(4, 3, 17, 0.5f, Edge);
  c.R(9, 4, 9, 3, Ink);
  c.R(11, 5, 5, 1, Steel);
  c.R(1, 1, 2, 2, Silver);
  c.R(23, 1, 2, 1, SteelShade);
  return c.Take();
}

// Four corner brackets, each an upright and a bar meeting at the outer corner. The positions are
// constants, spanning 1 to 42 by 1 to 35 units, so a change to HatchRect's size needs new ones.
std::vector<Pixel> VeduvezHeavyTankArt::PaintHatchHint() {
  Canvas c = NewCanvas(static_cast<int>(HatchRect.width), static_cast<int>(HatchRect.height));
  for (float x : {1.0f, 40.0f}) {
    c.R(x, 1, 2, 6, HintMark);
    c.R(x, 29, 2, 6, HintMark);
  }
  c.R(1, 1, 8, 2, HintMark);
  c.R(34, 1, 8, 2, HintMark);
  c.R(1, 33, 8, 2, HintMark);
  c.R(34, 33, 8, 2, HintMark);
  return c.Take();
}

std::vector<Pixel> VeduvezHeavyTankArt::PaintSprocket() {
  Canvas c = NewCanvas(SprocketDiameter, SprocketDiameter);
  // Centre and radius are both 13, so the sprocket fills 0 to 26 units with no margin.
  Wheel(c, 13, 13, 13, true);
  return c.Take();
}

std::vector<Pixel> VeduvezHeavyTankArt::PaintLayer(VeduvezArmoredCarArt::Layer layer) {
  switch (layer) {
    case VeduvezArmoredCarArt::Wheel: {
      Canvas c = NewCanvas(WheelDiameter, WheelDiameter);
      Wheel(c, 19, 19, 14, false);
      return c.Take();
    }
    // Still returns a full wheel square of blank pixels, so readers that size the layer by
    // WheelDiameter find the length they expect.
    case VeduvezArmoredCarArt::FarWheel: return std::vector<Pixel>(static_cast<size_t>(WheelDiameter) * WheelDiameter);
    case VeduvezArmoredCarArt::Chassis: return VeduvezVehicleArmorArt::For(true).Composite;
    // Every other layer, doors included, is a blank sheet of full canvas size.
    default: return std::vector<Pixel>(static_cast<size_t>(Width) * Height);
  }
}

std::vector<Pixel> VeduvezHeavyTankArt::Paint() {
  Canvas c = NewCanvas();
  RunningGear(c, true);
  // The composite goes over the finished running gear, so body pixels cover the upper parts of
  // wheels and tracks.
  CopyOver(c, VeduvezVehicleArmorArt::For(true).Composite, Width, 0, 0);
  Cannon(c);
  CopyOver(c, PaintHatchLeaf(), HatchWidth, static_cast<int>(HatchHinge.x), static_cast<int>(HatchHinge.y));
  return c.Take();
}
