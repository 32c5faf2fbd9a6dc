/*
 * Paints a side view of a jet as separate full-size sheets that are meant to be stacked, plus a
 * wheel, a window pane and a pair of rocket pods. The painters in the unnamed namespace work in
 * design units with y pointing up, so a coordinate times 4 gives the sheet pixel used by the
 * class's rects and sockets. PaintLayer makes a new canvas, runs the painters of the requested
 * layer and hands over the pixels, while Paint passes that function, the glass and the pods to the
 * shared preview. Later shapes cover earlier ones, so the order of calls is the depth order. Body,
 * cabin, door and frame agree on one opening, x 206 to 270 and y 44 to 88, and have to be changed
 * together.
 */
#include "art/aircraft/VeduvezJetFighterArt.h"

#include <algorithm>
#include <cmath>

#include "art/aircraft/VeduvezAircraftArt.h"
#include "art/ground_vehicles/VeduvezVehicleShapes.h"

namespace {

using J = VeduvezJetFighterArt;
using Canvas = VeduvezVehicleCanvas;
using L = VeduvezArmoredCarArt;

// Fixes the bolt colours to this jet's palette, so the painters below pass just a position in
// design units.
void Bolt(Canvas& c, float x, float y) { VeduvezVehicleShapes::Bolt(c, x, y, J::Ink, J::Metal, J::White); }

// Has to run before Fuselage, whose top edge covers the foot of the fin: near x 151 the fin's
// outline ends at about 83 while the hull rises to 91.
void Tail(Canvas& c) {
  c.Poly(J::Ink, {40, 79, 42, 134, 67, 134, 115, 83, 153, 83, 171, 76});
  c.Poly(J::RedDark, {44, 82, 45.5f, 130.5f, 65.5f, 130.5f, 113, 86, 152, 86, 160, 80});
  c.Poly(J::Red, {47, 99, 47, 128, 66, 128, 101, 92, 101, 99});
  c.R(47, 89, 54, 10, J::RedShade);
  c.Poly(J::Skin, {47, 120, 47, 128, 66, 128, 71, 122, 71, 120});
  c.Line(46, 130, 65, 130, J::White, 0.75f);
  c.Line(66, 128, 105, 86, J::RedLight, 0.75f);
  c.R(57, 91, 0.75f, 27, J::Ink);
  c.R(57.75f, 91, 0.25f, 27, J::RedLight);
  c.R(48, 114, 21, 2, J::Gold);
  c.R(48, 115.5f, 21, 0.5f, J::Amber);
  c.R(62, 101, 15, 1, J::SkinShade);
  c.R(62, 100.5f, 15, 0.5f, J::Silver);
  c.Poly(J::SkinLight, {62, 105.5f, 69.5f, 109, 77, 105.5f, 69.5f, 102});
  Bolt(c, 50, 95);
  Bolt(c, 90, 95);
  Bolt(c, 60, 125);
  // The lower part of this grey piece also disappears behind the hull, which is why its outline
  // reaches down to 76.
  c.Poly(J::Ink, {109, 85, 102, 107, 117, 110, 191, 84, 184, 76});
  c.Poly(J::Shadow, {110, 86, 105, 104.5f, 116.5f, 107, 185, 84, 181, 79});
  c.Line(107, 104, 116, 106.5f, J::Silver, 0.25f);
  c.Line(117, 106, 180, 83, J::Skin, 0.5f);
  c.Line(112, 88, 180, 81, J::Deep, 0.5f);
  c.Line(115, 95, 170, 84, J::Metal, 0.25f);
  // The tailplane spans x 9 to 104 but the hull begins at 23, so what stays in view is the tip
  // behind the hull and the part hanging below it, down to y 40.
  c.Poly(J::Ink, {9, 52, 39, 67, 95, 66, 104, 55, 53, 40});
  c.Poly(J::RedShade, {14, 52.5f, 40, 64.5f, 93, 63.5f, 100, 56, 53, 43});
  c.Poly(J::Red, {20, 56, 40, 64.5f, 93, 63.5f, 95, 61, 40, 61});
  c.Line(25, 57, 90, 62, J::RedLight, 0.5f);
  c.Line(30, 50, 95, 57, J::Deep, 0.5f);
  c.R(21, 52, 5, 1, J::Amber);
}

// Builds the hull from a dark silhouette with smaller fills on top. The part of the silhouette
// left uncovered is the outline, so a change to one polygon needs a matching change to the others.
void Fuselage(Canvas& c) {
  c.Poly(J::Ink, {23, 55, 24, 80, 67, 87, 151, 91, 195, 88, 214, 96, 239, 102, 256, 100, 276, 85, 292, 75, 317, 63, 314, 59,
                  274, 46, 210, 40, 110, 44, 55, 49});
  c.Poly(J::SkinShade, {27, 58, 28, 77, 67, 83, 151, 87, 195, 84, 214, 92, 239, 98, 255, 96, 274, 82, 290, 72, 309, 62.5f,
                        273, 50, 210, 44, 110, 48, 56, 53});
  c.Poly(J::Skin, {28, 68, 28, 77, 67, 83, 151, 87, 195, 84, 214, 92, 239, 98, 255, 96, 270, 85, 240, 78, 151, 75, 67, 72});
  c.Poly(J::SkinLight, {67, 83, 151, 87, 195, 84, 194, 82, 151, 85, 68, 81});
  // These highlights run inside the dark rim, just above the fill: at x 150 the line is at 88 and
  // the fill ends near 87.
  c.Line(70, 84.5f, 150, 88, J::White, 0.5f);
  c.Line(152, 88, 194, 85.5f, J::White, 0.5f);
  c.Poly(J::Shadow, {31, 58, 56, 53, 110, 48, 210, 44, 274, 50, 294, 56, 272, 53, 210, 48, 110, 52, 56, 57});
  c.Poly(J::RedShade, {45, 56, 205, 54, 205, 61, 45, 63});
  c.Line(46, 62, 204, 60, J::RedLight, 0.5f);
  c.Line(108, 78, 181, 77, J::Shadow, 0.5f);
  c.Line(108, 77.5f, 181, 76.5f, J::Metal, 0.25f);
  c.R(114, 64, 0.5f, 20, J::Shadow);
  c.R(143, 64, 0.5f, 22, J::Shadow);
  // Stepping by 9 from 118 ends exactly on 172, which gives seven bolts along the panel seam drawn
  // above.
  for (int x = 118; x <= 172; x += 9) Bolt(c, static_cast<float>(x), 77);
  c.Poly(J::Deep, {165, 65, 168, 62, 183, 62, 186, 65, 186, 77, 183, 80, 168, 80, 165, 77});
  c.Poly(J::SkinShade, {167, 66, 169, 64, 182, 64, 184, 66, 184, 76, 182, 78, 169, 78, 167, 76});
  c.R(176, 70, 6, 2, J::Deep);
  c.R(177, 71, 4, 0.5f, J::Silver);
  Bolt(c, 168, 66);
  Bolt(c, 183, 76);
  c.R(193, 66, 7, 1, J::RedShade);
  c.R(193, 67, 7, 1, J::Shadow);
}

// Paints from far to near: the far engine with its nozzle, then the near housing that overlaps the
// lower part of both, then the near nozzle and the intake.
void Engine(Canvas& c) {
  c.R(34, 77, 88, 17, J::Ink);
  c.R(36, 79, 84, 13, J::Metal);
  c.R(36, 91, 84, 0.5f, J::Silver);
  c.R(38, 92, 80, 0.5f, J::SkinLight);
  c.R(46, 82, 46, 5, J::Deep);
  for (int x = 49; x <= 89; x += 4) c.Line(static_cast<float>(x), 82.5f, static_cast<float>(x) + 1, 86, J::Metal, 0.75f);
  // The arguments are the far entry of ThrustSockets in design units, 136 / 4 = 34 and 336 / 4 =
  // 84. The near nozzle below matches 88 / 4 = 22 and 272 / 4 = 68. Moving a nozzle means moving
  // its socket too.
  J::Nozzle(c, 34, 84, 7);
  c.Poly(J::Ink, {23, 55, 23, 80, 43, 84, 105, 81, 126, 72, 116, 54, 43, 52});
  c.Poly(J::Shadow, {25, 57, 25, 78, 43, 82, 104, 79, 123, 71.5f, 115, 56, 43, 54});
  c.Poly(J::SkinShade, {25, 74, 25, 78, 43, 82, 104, 79, 115, 74.5f, 104, 76, 43, 78});
  c.Line(30, 79, 103, 78, J::Silver, 0.25f);
  c.R(49, 60, 52, 12, J::Ink);
  c.R(50, 61, 50, 10, J::Deep);
  // Eleven slats, from 54 to 94. The silver edge is shifted by 1.25, the width of the dark slat,
  // and the last one ends at 97.25, still inside the recess that stops at 100.
  for (int x = 54; x <= 94; x += 4) {
    const float fx = static_cast<float>(x);
    c.Line(fx, 61.5f, fx + 2, 67.5f, J::Shadow, 1.25f);
    c.Line(fx + 1.25f, 61.5f, fx + 3.25f, 67.5f, J::Silver, 0.25f);
  }
  c.R(49, 72, 52, 0.5f, J::Metal);
  c.R(49, 59.5f, 52, 0.5f, J::Bronze);
  c.R(45, 56, 0.5f, 24, J::Deep);
  c.R(106, 56, 0.5f, 22, J::Deep);
  Bolt(c, 46, 60);
  Bolt(c, 108, 74);
  Bolt(c, 110, 60);
  J::Nozzle(c, 22, 68, 12);
  c.Poly(J::Ink, {130, 59, 136, 76, 162, 79, 156, 57});
  c.Poly(J::SkinLight, {131.5f, 60, 137, 74.5f, 140, 75, 135, 60});
  c.Poly(J::Deep, {138, 61, 141, 73, 158, 76, 154, 59});
  for (float x : {143.0f, 146.0f, 149.0f, 152.0f}) c.R(x, 61, 0.75f, 13, J::Shadow);
  c.Line(137, 75.5f, 160, 78, J::White, 0.5f);
  Bolt(c, 157, 60);
}

// Runs after Engine so that the wing passes in front of the near engine and the intake. At x 145
// it covers roughly y 49 to 72, leaving the top of the intake in view.
void Wing(Canvas& c) {
  c.Poly(J::Ink, {185, 82, 202, 76, 155, 54, 96, 25, 45, 28, 74, 45, 134, 69});
  c.Poly(J::RedShade, {186, 79, 196, 76, 154, 56, 96, 28, 53, 30, 76, 44, 135, 67});
  c.Poly(J::Red, {76, 44, 135, 67, 186, 79, 190, 77.5f, 140, 64, 80, 41});
  c.Poly(J::SkinLight, {74, 45, 134, 69, 185, 82, 187, 80.5f, 135, 67.5f, 77, 44});
  c.Line(80, 46, 134, 68, J::White, 0.25f);
  c.Line(136, 69, 184, 81, J::White, 0.25f);
  c.Poly(J::RedDark, {70, 31.5f, 96, 28.5f, 146, 52, 141, 57});
  c.Line(72, 32, 144, 55, J::RedLight, 0.5f);
  c.Line(85, 36, 134, 59, J::Ink, 0.5f);
  c.Line(85, 36.5f, 134, 59.5f, J::RedLight, 0.25f);
  c.R(110, 46, 2, 0.5f, J::Deep);
  c.R(125, 52, 2, 0.5f, J::Deep);
  c.Poly(J::Skin, {98, 43, 110, 43, 116, 52, 104, 52});
  c.Line(50, 29, 90, 27, J::Silver, 0.25f);
  c.Line(52, 30, 92, 28.5f, J::RedLight, 0.25f);
  Bolt(c, 150, 65);
  Bolt(c, 170, 74);
  Bolt(c, 120, 55);
  Bolt(c, 90, 36);
  c.R(56, 29, 9, 2, J::Ink);
  c.R(57, 30, 7, 0.5f, J::RedLight);
  c.Poly(J::Ink, {103, 31, 128, 42, 132, 40, 109, 28});
  c.Line(107, 31, 128, 40.5f, J::Metal, 1);
  c.Line(108, 31.5f, 128, 41, J::Silver, 0.25f);
}

void Nose(Canvas& c) {
  c.Poly(J::Ink, {279, 80, 299, 70, 317, 63, 317, 60, 295, 54, 277, 48, 272, 55});
  c.Poly(J::Shadow, {280, 77, 298, 68, 314, 62.5f, 314, 61, 294, 56, 278, 51, 275, 56});
  c.Poly(J::Metal, {280, 77, 298, 68, 314, 62.5f, 300, 65, 282, 73});
  c.Line(283, 74, 298, 67, J::Silver, 0.25f);
  c.Line(277, 55, 283, 74, J::Deep, 0.75f);
  // The probe ends at 319 units, or pixel 1276, while VisibleRect ends at 1280. There is hardly
  // any room to lengthen it without also widening that rect.
  c.Line(311, 62, 319, 62, J::Ink, 1);
  c.Line(312, 62.5f, 319, 62.5f, J::Metal, 0.25f);
  c.R(274, 58, 3, 4, J::Bronze);
  c.R(275, 59, 1, 2, J::Amber);
  Bolt(c, 281, 58);
  Bolt(c, 290, 60);
  // The canopy outline dips to y 83, below the top of the door opening at 88. PaintLayer cuts that
  // part away afterwards, so just the portion from 88 up remains on the body sheet.
  c.Poly(J::Ink, {205, 88, 215, 97, 237, 103, 255, 101, 274, 86, 270, 83, 256, 91, 217, 91});
  c.Poly(J::GlassMid, {210, 90, 216, 95.5f, 237, 101, 254, 99.5f, 270, 86.5f, 268, 85.5f, 256, 93, 217, 93});
  c.Line(222, 96, 232, 99.5f, J::Amber, 0.5f);
  c.Line(240, 100, 250, 98.5f, J::White, 0.5f);
  c.Line(258, 94, 265, 89, J::Gold, 0.5f);
  c.Line(218, 94, 226, 97, J::GlassLight, 0.25f);
  c.R(207, 88, 62, 0.75f, J::Metal);
}

// Fills the whole door opening, the same 64 by 44 units that are cleared from the body, so no gap
// is left around the interior.
void CabinSheet(Canvas& c) {
  c.R(206, 44, 64, 44, J::Ink);
  c.R(208, 46, 60, 40, J::Deep);
  // These eight corners are the window shape of IsDriverWindowPixel in design units, which keeps
  // the far pane in line with the hole in the door.
  c.Poly(J::Glass, {216, 70, 219, 67, 263, 67, 267, 71, 267, 82, 262, 87, 220, 87, 216, 83});
  c.Poly(J::GlassMid, {224, 80, 256, 80, 259, 84, 227, 84});
  c.Line(235, 70, 252, 85, J::GlassLight, 0.75f);
  c.R(210, 49, 5, 35, J::Shadow);
  c.R(212, 50, 0.5f, 33, J::Metal);
  // The seat's height follows SeatCushion, converted from pixels to units, so the drawn cushion
  // moves with the point used for seating. The red block is top - 53.25 high and needs top to be
  // above 53.25.
  const float top = J::SeatCushion.y / 4;
  c.R(216, 52, 27, top - 52, J::Ink);
  c.R(217, 52.5f, 25, top - 53.25f, J::RedShade);
  c.R(217, top - 0.75f, 25, 0.5f, J::RedLight);
  c.R(214, 57, 8, 22, J::Ink);
  c.R(215, 58, 6, 20, J::Shadow);
  c.R(217, 59, 0.5f, 18, J::Metal);
  c.R(214, 79, 9, 5, J::Ink);
  c.R(215, 80, 7, 3, J::RedDark);
  c.R(216, 82, 5, 0.5f, J::RedLight);
  c.R(219, 70, 2, 2, J::Gold);
  c.R(228, 46, 3, 6, J::Metal);
  c.R(220, 46, 20, 1, J::Ink);
  c.R(252, 53, 17, 20, J::Ink);
  c.R(254, 62, 11, 8, J::Ink);
  c.R(255, 63, 9, 6, J::Glass);
  c.R(256, 67, 5, 0.5f, J::Blue);
  c.R(255, 57, 2, 2, J::Gold);
  c.R(259, 57, 2, 2, J::Blue);
  c.R(253, 71.5f, 15, 0.5f, J::Silver);
  c.Line(248, 49, 247, 58, J::Ink, 2);
  c.Line(248.5f, 50, 247.5f, 57, J::Metal, 0.75f);
  c.R(245, 58, 5, 2, J::Ink);
  c.R(246, 59, 3, 0.5f, J::Silver);
  for (int x = 214; x <= 262; x += 6) c.R(static_cast<float>(x), 46, 3, 0.5f, J::Metal);
}

// Surrounds the door opening with posts ending at x 206 and starting at 270, a sill from y 88 and
// a floor up to 44. The belly nozzles and gear legs are painted here too, so they belong to the
// CabinFront layer and not to the body.
void Frame(Canvas& c) {
  c.R(204, 43, 2, 46, J::Ink);
  c.R(204.75f, 45, 0.5f, 42, J::Silver);
  c.R(270, 43, 2, 45, J::Ink);
  c.R(270.75f, 45, 0.5f, 41, J::SkinLight);
  c.R(206, 88, 64, 2, J::Ink);
  c.R(208, 89, 60, 0.5f, J::Gold);
  c.R(206, 40, 64, 4, J::Ink);
  c.R(208, 42, 60, 0.75f, J::Metal);
  c.R(187, 88, 17, 1, J::Ink);
  c.R(188, 88.5f, 15, 0.25f, J::Silver);
  // Centres of the two lift nozzles, equal to the x of the last two ThrustSockets: 504 / 4 = 126
  // and 940 / 4 = 235. They are written out here and do not follow the sockets.
  for (float x : {126.0f, 235.0f}) {
    c.Poly(J::Ink, {x - 8, 47, x + 8, 47, x + 6, 41, x - 6, 41});
    c.R(x - 6, 44, 12, 2, J::Metal);
    c.R(x - 5, 42, 10, 2, J::Deep);
    for (float dx : {-4.0f, -2.0f, 0.0f, 2.0f, 4.0f}) c.R(x + dx, 43, 0.5f, 2, J::Silver);
  }
  const VeduvezVehicleShapes::GearColours gear{J::Ink, J::SkinShade, J::Metal, J::White,
                                                J::RedDark, J::RedLight, J::Silver};
  // The legs do follow WheelCenters, 392 / 4 = 98 and 984 / 4 = 246, so moving a wheel moves its
  // leg.
  for (const engine::Vec2& w : J::WheelCenters) VeduvezVehicleShapes::GearLeg(c, w.x / 4, 29, gear);
}

// The open leaf is drawn beside the opening, at x 187 to 203 as in OpenLeafRect, and leaves the
// cabin uncovered. The closed leaf fills DoorRect exactly.
void Door(Canvas& c, bool open) {
  if (open) {
    c.R(187, 44, 16, 44, J::Ink);
    c.R(188, 45, 14, 42, J::SkinShade);
    c.R(189, 47, 12, 16, J::Skin);
    c.R(189, 64, 12, 21, J::Deep);
    c.R(190, 67, 10, 16, J::Glass);
    c.Line(191, 69, 198, 81, J::GlassLight, 0.5f);
    c.R(189, 85.5f, 12, 0.5f, J::Amber);
    c.R(201, 47, 0.5f, 38, J::White);
    c.R(190, 56, 6, 2, J::Ink);
    c.R(191, 57, 4, 0.5f, J::Silver);
    c.R(197, 49, 2, 4, J::Red);
    Bolt(c, 189, 46);
    Bolt(c, 200, 86);
    return;
  }
  c.R(206, 44, 64, 44, J::Ink);
  c.R(208, 46, 60, 40, J::SkinShade);
  c.R(209, 47, 58, 16, J::Skin);
  c.R(209, 60, 58, 2, J::SkinLight);
  c.R(209, 62.5f, 58, 0.5f, J::White);
  c.R(209, 47, 58, 0.5f, J::Metal);
  c.Poly(J::Deep, {214, 69, 217, 65, 265, 65, 269, 69, 269, 83, 265, 87, 217, 87, 214, 83});
  c.R(217, 86.5f, 48, 0.5f, J::Gold);
  c.R(214.5f, 69, 0.5f, 14, J::Silver);
  c.R(211, 53, 10, 3, J::Ink);
  c.R(212, 54, 8, 0.5f, J::Silver);
  c.R(219, 54.5f, 1, 1, J::Gold);
  c.R(261, 51, 4, 2, J::RedShade);
  c.Poly(J::RedDark, {229, 54, 233, 50, 252, 50, 256, 54, 252, 58, 233, 58});
  c.Poly(J::Red, {232, 54, 235, 51.5f, 250, 51.5f, 253, 54, 250, 56.5f, 235, 56.5f});
  c.Poly(J::White, {240.5f, 55.5f, 242.5f, 52, 244.5f, 55.5f, 242.5f, 54.5f});
  // Two hinges on the left edge, the side on which the open leaf appears.
  for (float y : {48.0f, 79.0f}) {
    c.R(207, y, 4, 3, J::Deep);
    c.R(208, y + 0.5f, 2, 2, J::Metal);
  }
  Bolt(c, 209, 46);
  Bolt(c, 267, 46);
  Bolt(c, 209, 86);
  Bolt(c, 267, 86);
  // Must stay last, because it cuts the window out of everything painted so far; a shape drawn
  // after it could cover the hole again. The dark surround reaches 2 units past the window at the
  // left, right and bottom and so remains as its frame.
  c.ClearInRect(J::DriverWindow, J::IsDriverWindowPixel);
}

// Traces the door panel 2 units inside the opening, on a sheet of its own so that it can be shown
// or left out separately.
void DoorHint(Canvas& c) {
  c.Line(208, 46, 268, 46, J::Amber, 0.5f);
  c.Line(208, 86, 268, 86, J::Amber, 0.5f);
  c.Line(208, 46, 208, 86, J::Amber, 0.5f);
  c.Line(268, 46, 268, 86, J::Amber, 0.5f);
}

}  // namespace

// The point (x, y) is the middle of the left end, where the exhaust leaves, and matches a thrust
// socket. The bronze strip is 2 * radius - 6 high, so the radius must be more than 3.
void VeduvezJetFighterArt::Nozzle(VeduvezVehicleCanvas& c, int xi, int yi, int radius) {
  const float x = static_cast<float>(xi), y = static_cast<float>(yi), r = static_cast<float>(radius);
  c.R(x, y - r, 12, 2 * r, Ink);
  c.R(x + 2, y - r + 2, 8, 2 * r - 4, Deep);
  c.R(x + 3, y - r + 3, 2, 2 * r - 6, Bronze);
  c.R(x + 3, y - 3, 1, 6, Gold);
  c.R(x + 3, y - 1, 0.5f, 2, Amber);
  c.R(x + 8, y - r + 1, 3, 2 * r - 2, Metal);
  c.R(x + 9, y - r + 2, 0.5f, 2 * r - 4, Silver);
  // Ribs every 3 units, stopping short of the upper rim. Radius 7 at y 84 gives ribs at 80, 83, 86
  // and 89; radius 12 at y 68 gives seven, from 59 to 77.
  for (float r0 = y - r + 3; r0 < y + r - 1; r0 += 3) {
    c.R(x + 5, r0, 7, 0.5f, Ink);
    c.R(x + 6, r0 + 0.5f, 4, 0.25f, Bronze);
  }
}

// Boxes in sheet pixels that roughly follow the body. None reaches into DoorRect: the floor strip
// ends at y 176, the strip above starts at 352, and the neighbours at the sides end at x 824 and
// start at 1080. A new box should keep that space free.
const std::vector<engine::Rect>& VeduvezJetFighterArt::Shapes() {
  // Built once, on the first call, so the returned reference stays valid for later callers.
  static const std::vector<engine::Rect> shapes = {
      {176, 448, 96, 80},  {176, 384, 160, 64}, {176, 332, 224, 52}, {88, 236, 120, 80},   {136, 316, 240, 48},
      {208, 204, 240, 128}, {448, 192, 300, 144}, {432, 336, 256, 32}, {432, 368, 80, 52},   {512, 368, 96, 20},
      {748, 176, 76, 176}, {812, 176, 12, 176}, {824, 160, 256, 16}, {824, 352, 256, 24},  {884, 376, 132, 24},
      {1080, 188, 32, 156}, {1112, 208, 56, 96}, {1168, 224, 48, 56}, {1216, 240, 48, 20},  {72, 196, 124, 36},
      {196, 172, 124, 48}, {236, 112, 140, 44}, {376, 136, 120, 68}, {496, 172, 120, 72},  {616, 224, 120, 64},
      {364, 80, 28, 92},   {956, 80, 28, 92}};
  return shapes;
}

engine::Vec2 VeduvezJetFighterArt::SeatPoint(const VeduvezCharacterLayout& layout) {
  return VeduvezAircraftArt::SeatPoint(SeatCushion, VisibleRect, PixelsPerUnit, layout);
}

bool VeduvezJetFighterArt::IsDriverWindowPixel(engine::Vec2 p) {
  if (!DriverWindow.Contains(p)) return false;
  // Offsets from the window's lower left corner in units, with quarter steps kept by the float
  // division. The tests cut the lower left corner by 3, upper right by 5, upper left by 4 and
  // lower right by 4. On the bottom row, a pixel 11 to the right has u = 2.75 and is outside,
  // while one 12 to the right has u = 3 and is inside.
  const float u = (p.x - DriverWindow.x) / 4, v = (p.y - DriverWindow.y) / 4;
  return u + v >= 3 && u + v <= 66 && v - u <= 16 && u - v <= 47;
}

std::vector<Pixel> VeduvezJetFighterArt::Wheel(bool far) {
  return VeduvezAircraftArt::PaintSmallWheel({Ink, Rubber, 24, Silver, Metal, 6, 0.4f, Deep, Metal, Ink, White, SkinShade}, far);
}

std::vector<Pixel> VeduvezJetFighterArt::PaintLayer(VeduvezArmoredCarArt::Layer layer) {
  // Wheels come from a shared routine that is given no sheet size, so they leave before a canvas
  // is made.
  if (layer == L::Wheel || layer == L::FarWheel) return Wheel(layer == L::FarWheel);
  Canvas c = NewCanvas();
  switch (layer) {
    case L::Chassis:
      // Back to front: each painter relies on the next ones to hide its rough inner edges.
      Tail(c);
      Fuselage(c);
      Engine(c);
      Wing(c);
      Nose(c);
      // Cuts the opening after all body parts are down, since hull and canopy both paint into it.
      // Clearing earlier would let them fill it again and hide the cabin.
      c.ClearRect(DoorRect);
      break;
    case L::Cabin: CabinSheet(c); break;
    case L::DoorClosed: Door(c, false); break;
    case L::DoorOpen: Door(c, true); break;
    case L::DoorHint: DoorHint(c); break;
    case L::CabinFront: Frame(c); break;
    // A layer without a case of its own yields the new canvas with nothing painted on it.
    default: break;
  }
  return c.Take();
}

std::vector<Pixel> VeduvezJetFighterArt::PaintGlass() {
  // Uses the same box and the same pixel test as the cut in the closed door, so pane and hole have
  // the same outline.
  return VeduvezAircraftArt::PaintBandedGlass(DriverWindow, IsDriverWindowPixel, {0.9f, 17, 19, Amber, 110, 21, 21.5f, White, 150, GlassLight, Glass, 68, 7, 39, Amber, 115});
}

std::vector<Pixel> VeduvezJetFighterArt::PaintWeapon() {
  Canvas c = NewCanvas();
  c.Poly(Ink, {246, 29, 246, 40, 251, 45, 259, 44, 265, 39, 264, 28, 253, 25});
  c.Poly(Shadow, {249, 31, 249, 39, 253, 42, 258, 41, 262, 37, 261, 30, 254, 28});
  c.Line(250, 39, 254, 42, Silver, 0.5f);
  // This bolt marks WeaponPivot: 1016 / 4 = 254 and 140 / 4 = 35. The mount has to be redrawn if
  // the pivot moves.
  Bolt(c, 254, 35);
  // Each pod is 8 units high and the second starts where the first ends. Their tips at x 314 and
  // middles at yp + 4 give pixels (1256, 128) and (1256, 160), the two results of PodMuzzle, so
  // rockets leave from the drawn tips as long as both are changed together.
  for (float yp : {28.0f, 36.0f}) {
    c.Poly(Ink, {259, yp, 307, yp, 314, yp + 2, 314, yp + 6, 306, yp + 8, 260, yp + 8, 256, yp + 4});
    c.Poly(SkinShade, {261, yp + 2, 306, yp + 2, 311, yp + 3, 311, yp + 5, 305, yp + 6, 261, yp + 6, 259, yp + 4});
    c.R(263, yp + 5, 40, 1, SkinLight);
    c.R(264, yp + 2, 39, 0.5f, Metal);
    c.R(267, yp + 1, 3, 6, RedDark);
    c.R(268, yp + 4, 1, 1, RedLight);
    for (float x : {275.0f, 279.0f, 283.0f, 287.0f, 291.0f}) {
      c.R(x, yp + 3, 2, 1.5f, Deep);
      c.R(x, yp + 4.5f, 1, 0.25f, Silver);
    }
    c.R(299, yp + 1, 3, 6, Bronze);
    c.R(300, yp + 4, 1, 1, Gold);
    c.R(309, yp + 2, 5, 4, Ink);
    c.R(310, yp + 3, 3, 2, Shadow);
    c.R(312, yp + 3, 1, 2, Deep);
    Bolt(c, 263, yp + 4);
  }
  return c.Take();
}

std::vector<Pixel> VeduvezJetFighterArt::Paint() {
  // PaintLayer goes in as a function pointer, so it must stay static with this signature, whereas
  // the glass and the pods are painted before the call. The pointer to WheelCenters refers to
  // static data and cannot dangle.
  return VeduvezAircraftArt::Preview({Width, Height, WheelDiameter, WheelCenters.data(), static_cast<int>(WheelCenters.size()),
                                      FarWheelOffset, &PaintLayer, PaintGlass(), DriverWindow, {PaintWeapon()}});
}
