/*
 * Paints the helicopter's sprites: body layers, window glass, wheels, and the rotors both as
 * blades and as blurred discs. The helpers in the anonymous namespace draw in design units, 4
 * pixels each with y pointing up, and later strokes cover earlier ones, so the order of calls is
 * the order of depth. PaintLayer picks the helpers for one layer, while Paint stacks layers,
 * wheels, glass and rotors into a single preview. Nothing is kept between calls except two
 * constant tables; door, glass and opening fit together because they share the class's constants.
 */
#include "art/aircraft/VeduvezHelicopterArt.h"

#include <algorithm>
#include <cmath>

namespace {

using H = VeduvezHelicopterArt;
using Canvas = VeduvezVehicleCanvas;
using L = VeduvezArmoredCarArt;

constexpr float Pi = 3.14159265f;

void Rivet(Canvas& c, float x, float y) {
  c.Chamfer(x, y, 1.5f, 1.5f, 0.25f, H::Ink);
  c.R(x + 0.5f, y + 0.75f, 0.75f, 0.5f, H::Pale);
}


// Bottom and top of the tail boom at design x (it tapers from the fin to the cabin).
float BoomBottom(float x) { return 62 - 19 * (x - 22) / 95; }
// Both edges are straight lines through the corners of the boom's ink outline: at x 22 they give
// 62 and 74, at x 117 they give 43 and 65. If those corners move in TailAssembly, both formulas
// have to follow.
float BoomTop(float x) { return 74 - 9 * (x - 22) / 95; }

void TailAssembly(Canvas& c) {
  c.Poly(H::Ink, {22, 62, 22, 74, 117, 65, 117, 43});
  c.Poly(H::SandDeep, {23.5f, 63.5f, 23.5f, 72.5f, 116, 63.5f, 116, 45});
  c.Poly(H::Sand, {25, 65, 25, 71, 115, 62, 115, 47});
  c.Poly(H::SandLight, {25, 69.5f, 25, 71, 115, 62, 115, 60.5f});
  c.Line(37, 70, 73, 65.5f, H::Ivory, 0.75f);
  c.Line(75, 65.5f, 107, 62, H::Ivory, 0.75f);
  c.Poly(H::TealDeep, {31, 63, 31, 65.5f, 109, 49.5f, 109, 46});
  c.Line(52, 62, 86, 53, H::Teal, 0.75f);
  // Each strap leans to the right. Its corners take the edge height at their own x, so for x 53
  // the lower left one lies at 55.8 and the upper right one, at x 59, at about 70.5, flush with
  // the tapering boom.
  for (float x : {53.0f, 82.0f}) {
    c.Poly(H::Ink, {x, BoomBottom(x), x + 3, BoomBottom(x + 3), x + 6, BoomTop(x + 6), x + 3, BoomTop(x + 3)});
    c.Line(x + 1, BoomBottom(x + 1) + 1, x + 3.5f, BoomTop(x + 3.5f) - 1.5f, H::SteelLight, 0.5f);
    c.Line(x + 3, BoomBottom(x + 3) + 1, x + 5, BoomTop(x + 5) - 1.5f, H::Steel, 0.5f);
  }
  Rivet(c, 71, 59);
  Rivet(c, 97, 54);
  // The fin, swept up and back.
  c.Poly(H::Ink, {28, 59, 45, 62, 45, 65, 22, 98, 8, 96, 20, 70});
  c.Poly(H::TealDeep, {30, 61, 43, 63.5f, 43, 64.5f, 21, 96.5f, 10.5f, 94.5f, 22, 70.5f});
  c.Poly(H::Teal, {31.5f, 63, 40, 65, 19.5f, 93.5f, 13.5f, 92.5f, 23.5f, 71});
  c.Poly(H::TealLight, {40.5f, 65.5f, 43, 64.8f, 21.5f, 96.3f, 19.5f, 95.8f});
  c.Line(12, 94.5f, 20, 95.5f, H::Mint, 0.5f);
  c.Poly(H::SandShade, {33, 64, 41, 66, 35, 81, 29.5f, 79});
  c.Poly(H::Sand, {34.5f, 66, 39, 67, 34, 79, 31.5f, 78});
  c.Line(16, 87, 27, 77, H::Ivory, 0.75f);
  c.Poly(H::CoralDeep, {24, 61, 31, 63, 27, 71, 21, 69});
  c.Poly(H::Coral, {25, 63, 29.5f, 64, 26.5f, 69.5f, 23, 68});
  // The horizontal stabiliser.
  c.Poly(H::Ink, {38, 57, 44, 62, 73, 58, 73, 55, 42, 53});
  c.Poly(H::TealShade, {40, 57, 45, 60.5f, 71, 57, 71, 55.5f, 43, 54.5f});
  c.Line(45, 60, 63, 58, H::TealLight, 0.5f);
  c.R(58, 55, 7, 1, H::Ivory);
  // The tail gearbox on the rotor axis.
  c.Chamfer(23, 72, 12, 12, 3, H::Ink);
  // The gearbox plates share the centre (29, 78), which times 4 is TailRotorHead (116, 312). They
  // have to move together with that constant, since Paint centres the tail blades on it.
  c.Chamfer(24, 73, 10, 10, 2, H::SteelShade);
  c.Chamfer(25.5f, 74.5f, 7, 7, 2, H::Steel);
  c.R(27, 80, 4, 1, H::SteelLight);
  Rivet(c, 24, 76);
  Rivet(c, 32, 78);
  c.Chamfer(15, 94, 6, 3, 1, H::Ink);
  c.R(16, 95, 4, 1, H::CoralLight);
}

void RearServicePanel(Canvas& c) {
  c.Poly(H::TealDeep, {99, 45, 117, 45, 117, 81, 106, 81, 96, 70, 96, 50});
  c.Poly(H::TealShade, {101, 47, 115, 47, 115, 79, 107, 79, 98, 69, 98, 51});
  c.R(101, 62, 12, 14, H::Teal);
  c.Line(105, 75, 113, 78, H::TealLight, 0.75f);
  for (float y : {57.0f, 61.0f, 65.0f, 69.0f}) {
    c.R(103, y, 9, 2, H::Ink);
    c.R(104, y, 7, 0.75f, H::Deep);
    c.R(104, y + 2, 7, 0.5f, H::TealLight);
  }
  c.Chamfer(104, 50, 9, 4, 1, H::Ink);
  c.R(105, 51, 7, 2, H::SteelShade);
  c.R(106, 52, 4, 0.5f, H::Pale);
  Rivet(c, 100, 56);
  Rivet(c, 112, 73);
  c.Chamfer(91, 63, 7, 8, 1, H::Ink);
  c.R(92, 64, 5, 6, H::CoralDeep);
  c.R(93, 65, 3, 4, H::Coral);
  c.R(94, 68, 2, 0.5f, H::CoralLight);
}

// Fills the hull solid, even across the door opening, because PaintLayer clears DoorRect
// afterwards. Ink, dark sand and sand are nested outlines of the same shape, so moving a corner in
// one means moving it in all three to keep the rim even.
void Fuselage(Canvas& c) {
  c.Poly(H::Ink, {88, 60, 100, 76, 116, 88, 126, 92, 176, 92, 196, 86, 214, 76, 226, 66, 232, 58, 232, 52, 226, 42, 212, 36,
                  190, 33, 124, 33, 104, 40, 92, 50});
  c.Poly(H::SandDeep, {91, 60, 102, 75, 117, 86, 127, 90, 175, 90, 195, 84, 212, 75, 224, 65, 230, 57.5f, 230, 52.5f, 224, 43.5f,
                       211, 38, 190, 35, 125, 35, 105, 42, 94, 51});
  c.Poly(H::Sand, {94, 60, 104, 74, 118, 84.5f, 128, 88.5f, 174, 88.5f, 194, 82.5f, 210, 74, 222, 64.5f, 228, 57, 228, 53,
                   222, 45, 210, 40, 190, 37, 126, 37, 107, 44, 97, 52});
  c.Poly(H::SandLight, {118, 84.5f, 128, 88.5f, 174, 88.5f, 194, 82.5f, 192, 81, 173, 86.5f, 129, 86.5f, 120, 82.5f});
  c.Line(130, 89, 173, 89, H::Ivory, 1);
  c.Line(176, 88.5f, 191, 84.5f, H::Ivory, 0.75f);
  c.Line(195, 82, 207, 73, H::Sun, 0.5f);
  // The keel band.
  c.Poly(H::TealDeep, {102, 46, 122, 35, 190, 35, 211, 38.5f, 221, 48, 205, 44, 160, 42, 125, 43});
  c.Line(126, 36, 182, 36, H::TealShade, 0.75f);
  c.Line(192, 39, 208, 43, H::Teal, 0.75f);
  // The canopy; what lies in the aperture is cut away with it.
  c.Poly(H::Ink, {118, 57, 118, 86, 127, 88, 174, 88, 192, 82, 208, 73, 218, 64, 222, 57});
  c.Poly(H::TealDeep, {120, 59, 120, 84.5f, 128, 86, 173, 86, 191, 80.5f, 206, 72, 215, 64, 218, 59});
  c.Poly(H::TealShade, {122, 61, 122, 83, 129, 84, 172, 84, 189, 79, 204, 71, 212, 64, 215, 61});
  c.Poly(H::Teal, {122, 72, 122, 83, 129, 84, 172, 84, 189, 79, 197, 74.5f, 200, 72});
  c.Poly(H::TealLight, {190, 62, 194, 62, 205, 72.5f, 202, 74});
  c.Poly(H::Mint, {197, 62, 199, 62, 209, 70, 207, 71.5f});
  c.Poly(H::Steel, {214, 57, 222, 57, 218.5f, 63, 214, 61});
  c.Line(184, 61, 184, 82, H::Ink, 2);
  c.Line(186, 63, 186, 80, H::Ivory, 0.75f);
  c.Line(200, 71, 208, 63, H::Ink, 1);
  c.Line(208, 62, 214, 61, H::SteelLight, 0.5f);
  c.R(207, 60, 3, 2, H::Ink);
  // Chin, nose lamp and markers.
  c.Poly(H::SandShade, {192, 48, 221, 45, 221, 52, 210, 56, 195, 53});
  c.Line(195, 51, 209, 54, H::Ivory, 0.75f);
  c.Chamfer(216, 49, 11, 8, 2, H::Ink);
  c.Chamfer(217, 50, 9, 6, 1, H::Steel);
  c.Chamfer(219, 51, 6, 4, 1, H::Ivory);
  c.R(221, 53, 3, 1, H::Sun);
  c.R(218, 50, 5, 0.75f, H::Deep);
  c.Chamfer(199, 46, 6, 3, 0.75f, H::CoralDeep);
  c.R(200, 47, 4, 1, H::CoralLight);
  c.R(212, 57, 5, 0.75f, H::SandDeep);
  Rivet(c, 208, 49);
  Rivet(c, 224, 58);
  RearServicePanel(c);
}

// Sits on the roof from y 82 up. Its lowest 2 units between x 120 and 153 fall inside the door
// opening and are cleared later; the ink bar of CabinFrame at y 84 closes that edge in the
// CabinFront layer.
void Turbine(Canvas& c) {
  c.Poly(H::Ink, {91, 82, 153, 82, 153, 88, 146, 95, 130, 97, 100, 97, 91, 92});
  c.Poly(H::TealDeep, {93, 84, 151, 84, 151, 87.5f, 145, 93, 130, 95, 101, 95, 93, 91});
  c.Poly(H::Teal, {96, 90, 147, 90, 144, 93, 130, 94.5f, 101, 94.5f, 95, 92});
  c.Line(112, 95, 132, 95, H::Mint, 0.75f);
  c.Line(135, 93, 143, 89, H::TealLight, 0.75f);
  c.Poly(H::Ink, {86, 84, 90, 82, 105, 82, 105, 95, 90, 95, 86, 93});
  c.Poly(H::SteelShade, {87.5f, 85, 91, 83.5f, 104, 83.5f, 104, 93.5f, 91, 93.5f, 87.5f, 92});
  c.Poly(H::Deep, {89, 86, 92, 85, 102, 85, 102, 92, 92, 92, 89, 91});
  c.Poly(H::Ink, {90.5f, 87, 93, 86.5f, 99, 86.5f, 99, 90.5f, 93, 90.5f, 90.5f, 90});
  c.Line(89, 85, 98, 84.5f, H::SteelLight, 0.75f);
  c.Line(99, 87, 101, 90, H::Pale, 0.5f);
  c.Chamfer(115, 86, 20, 7, 2, H::Ink);
  c.R(117, 87, 16, 4, H::Deep);
  for (float x : {118.0f, 121.0f, 124.0f, 127.0f, 130.0f}) {
    c.R(x, 87, 1, 4, H::SteelShade);
    c.R(x, 90, 1, 0.5f, H::SteelLight);
  }
  c.R(120, 92, 10, 0.5f, H::TealLight);
  Rivet(c, 138, 87);
}

// The ink blocks are centred on x 132, which is RotorHead.x / 4, and the stack ends at y 109, one
// unit above RotorHead.y / 4. Paint places blade and hub on that point, so mast and constant have
// to move together. Drawn after Turbine, the foot covers the turbine's upper edge.
void Transmission(Canvas& c) {
  c.Chamfer(122, 94, 20, 5, 1.5f, H::Ink);
  c.R(124, 95, 16, 2, H::SteelShade);
  c.R(126, 97, 12, 1, H::SteelLight);
  c.R(128, 98, 8, 8, H::Ink);
  c.R(129, 99, 5, 6, H::Steel);
  c.R(132, 99, 2, 6, H::Pale);
  c.Line(125, 99, 127, 105, H::Ink, 1);
  c.Line(137, 99, 135, 105, H::Ink, 1);
  c.Line(137, 100, 135, 104, H::SteelLight, 0.5f);
  c.Chamfer(123, 102, 18, 3, 1, H::Ink);
  c.R(125, 103, 14, 1, H::SteelMid);
  c.Chamfer(126, 105, 12, 4, 1, H::Ink);
  c.R(127, 106, 10, 2, H::SteelShade);
  c.R(129, 108, 6, 0.75f, H::Ivory);
  Rivet(c, 124, 95);
  Rivet(c, 138, 95);
}

void CabinInterior(Canvas& c) {
  c.R(120, 40, 64, 44, H::Ink);
  c.R(122, 42, 60, 40, H::Deep);
  c.Chamfer(128, 62, 52, 21, 4, H::TealDeep);
  c.R(130, 72, 48, 9, H::TealShade);
  c.R(130, 70, 48, 2, H::Teal);
  c.Poly(H::SteelMid, {147, 64, 150, 64, 168, 80, 165, 80});
  c.Poly(H::TealLight, {151, 64, 154, 64, 172, 80, 169, 80});
  c.R(160, 65, 1.25f, 16, H::TealDeep);
  c.R(161.25f, 66, 0.5f, 14, H::Teal);
  c.R(122, 45, 6, 35, H::SteelShade);
  c.R(123, 47, 0.75f, 31, H::SteelLight);
  c.Chamfer(123, 54, 4, 10, 0.75f, H::TealDeep);
  c.R(124, 56, 2, 6, H::TealShade);
  c.R(124, 61, 2, 1, H::TealLight);
  c.R(121, 40, 62, 2, H::SteelShade);
  c.R(123, 41, 58, 0.5f, H::SteelMid);
  for (int x = 128; x <= 176; x += 8) c.R(static_cast<float>(x), 42, 4, 0.75f, H::Ink);
  c.Chamfer(128, 51, 7, 20, 2, H::Ink);
  c.Chamfer(129, 53, 4, 16, 1, H::CoralDeep);
  c.R(131, 55, 1, 11, H::Coral);
  c.R(130, 67, 2, 1, H::CoralLight);
  c.Chamfer(128, 70, 8, 5, 1, H::Ink);
  c.R(129, 71, 6, 3, H::Coral);
  c.R(131, 73, 3, 0.5f, H::CoralLight);
  c.R(136, 43, 4, 6, H::Ink);
  c.R(137, 44, 2, 4, H::Steel);
  // Only this ink slab takes its height from SeatCushion: 207 / 4 - 48 is 3.75, so its top lies at
  // 51.75. The coral strips on the next lines have fixed heights, the highest ending at the same
  // 51.75, and must be adjusted by hand if the cushion moves.
  c.Chamfer(130, 48, 27, H::SeatCushion.y / 4 - 48, 1, H::Ink);
  c.R(132, 49, 23, 2, H::CoralDeep);
  c.R(134, 50.5f, 20, 1.25f, H::Coral);
  c.R(137, 51.25f, 15, 0.5f, H::CoralLight);
  c.R(168, 50, 15, 18, H::Ink);
  c.R(171, 53, 11, 10, H::SteelShade);
  c.Chamfer(172, 58, 4, 5, 1, H::Ink);
  c.R(173, 59, 2, 3, H::Teal);
  c.R(173, 61, 2, 1, H::Mint);
  c.Chamfer(177, 58, 4, 5, 1, H::Ink);
  c.R(178, 59, 2, 3, H::Deep);
  c.R(179, 60, 1, 2, H::Ivory);
  c.R(172, 65, 8, 1, H::SteelLight);
  c.R(172, 54, 2, 1, H::Coral);
  c.R(176, 54, 2, 1, H::Sand);
  c.Line(163, 44, 162, 54, H::Ink, 2);
  c.Line(163, 45, 162, 53, H::Steel, 0.75f);
  c.Chamfer(159, 54, 6, 3, 1, H::Ink);
  c.R(160, 55, 3, 1, H::SteelLight);
  c.R(168, 43, 7, 1.5f, H::Steel);
  c.R(177, 43, 5, 1.5f, H::Steel);
}

void CabinFrame(Canvas& c) {
  c.R(117, 40, 3, 44, H::Ink);
  c.R(118, 43, 0.75f, 37, H::Ivory);
  c.R(184, 40, 3, 43, H::Ink);
  c.R(186, 44, 0.75f, 35, H::SandLight);
  c.R(119, 84, 65, 2, H::Ink);
  c.R(122, 85, 59, 0.75f, H::Ivory);
  c.R(120, 37, 64, 4, H::Ink);
  c.R(122, 38, 60, 2, H::SteelShade);
  c.R(124, 40, 56, 0.75f, H::SteelLight);
  for (int x = 126; x <= 174; x += 8) c.R(static_cast<float>(x), 38, 3, 1, H::Deep);
  // The door rail runs from x 100 to 185 because it has to span both door positions, the parked
  // leaf at 101 to 117 and the closed door at 120 to 184.
  c.R(100, 84, 85, 1, H::Ink);
  c.R(102, 84.5f, 79, 0.5f, H::SteelLight);
  c.Chamfer(119, 81, 5, 3, 0.5f, H::Ink);
  c.Chamfer(177, 81, 5, 3, 0.5f, H::Ink);
  c.R(120, 82, 3, 1, H::Steel);
  c.R(178, 82, 3, 1, H::Steel);
  Rivet(c, 118, 44);
  Rivet(c, 184, 45);
}

// Coordinates are offsets from the wheel's x, so the legs follow WheelCenters sideways: 560 / 4 is
// 140 and 752 / 4 is 188. The heights are fixed numbers that suit a wheel centre at y 15; changing
// the wheels' y leaves the legs where they are.
void LandingGear(Canvas& c) {
  for (const engine::Vec2& w : H::WheelCenters) {
    const float cx = w.x / 4;
    c.Poly(H::Ink, {cx - 9, 38, cx - 3, 38, cx + 3, 17, cx - 1, 15, cx - 5, 22});
    c.Poly(H::SteelShade, {cx - 7, 36, cx - 4, 36, cx, 23, cx - 2, 22});
    c.Line(cx - 4, 30, cx - 1, 20, H::SteelLight, 1.5f);
    c.Line(cx - 3, 29, cx, 20, H::Pale, 0.5f);
    c.Line(cx - 7, 30, cx - 10, 23, H::Ink, 1.5f);
    c.Line(cx - 10, 23, cx - 1, 20, H::Ink, 1.5f);
    c.Line(cx - 8, 24, cx - 2, 22, H::Steel, 0.75f);
    c.Chamfer(cx - 10, 33, 9, 5, 1, H::Ink);
    c.R(cx - 8, 35, 5, 2, H::SandShade);
    c.R(cx - 7, 36, 4, 0.75f, H::Ivory);
    c.Chamfer(cx - 2, 13, 5, 5, 1, H::Ink);
    c.R(cx - 1, 14, 3, 3, H::Steel);
    c.R(cx, 16, 2, 0.5f, H::Pale);
  }
  c.Line(153, 35, 153, 29, H::Ink, 1.5f);
  c.Line(173, 35, 173, 29, H::Ink, 1.5f);
  c.Chamfer(149, 27, 30, 3, 1, H::Ink);
  c.R(151, 29, 26, 0.75f, H::SteelLight);
  for (int x = 154; x <= 174; x += 4) c.R(static_cast<float>(x), 28, 2, 0.5f, H::Steel);
  c.Chamfer(160, 32, 7, 3, 1, H::CoralDeep);
  c.R(162, 33, 3, 1, H::CoralLight);
}

void Door(Canvas& c) {
  c.R(120, 40, 64, 44, H::Ink);
  c.R(122, 42, 60, 40, H::SandDeep);
  c.R(123, 44, 58, 38, H::Sand);
  c.R(124, 45, 55, 11, H::SandLight);
  c.R(124, 43, 55, 2, H::SandShade);
  c.R(125, 55, 53, 1, H::Ivory);
  c.R(123, 59, 59, 24, H::TealDeep);
  c.R(124, 61, 57, 21, H::Teal);
  c.R(126, 81, 52, 1, H::TealLight);
  c.R(125, 60, 54, 1, H::TealShade);
  c.Chamfer(128, 61, 55, 23, 4, H::Ink);
  // Cuts the window through everything painted so far, so that the cabin shows. The size counts
  // floats, 16 for the 8 corners. What is drawn later stays: the line at x 131 lies inside the
  // hole and would vanish if it came before this call.
  c.ClearPoly(H::WindowOutline().data(), H::WindowOutline().size());
  c.R(135, 62, 13, 0.5f, H::TealLight);
  c.R(162, 62, 13, 0.5f, H::TealLight);
  c.Line(131, 68, 131, 77, H::TealLight, 0.5f);
  c.R(124, 65, 1, 10, H::Ivory);
  c.Chamfer(125, 52, 12, 5, 1, H::SandDeep);
  c.R(127, 53, 8, 2, H::Ink);
  c.R(128, 54, 6, 1, H::SteelLight);
  c.R(133, 53, 1, 1, H::Pale);
  c.Chamfer(125, 46, 6, 4, 0.75f, H::CoralDeep);
  c.R(126, 47, 4, 2, H::Coral);
  c.R(128, 48, 2, 0.5f, H::CoralLight);
  c.Poly(H::TealDeep, {148, 49, 154, 43, 162, 43, 168, 49, 162, 55, 154, 55});
  c.Poly(H::Teal, {151, 49, 155, 45, 161, 45, 165, 49, 161, 53, 155, 53});
  c.R(153, 48, 10, 2, H::Ivory);
  c.R(157, 46, 2, 6, H::Ivory);
  c.R(158, 50, 1, 2, H::Sun);
  c.R(173, 47, 5, 0.75f, H::SandDeep);
  c.R(173, 49, 3, 0.75f, H::SandShade);
  Rivet(c, 123, 43);
  Rivet(c, 179, 43);
}

// Makes the open leaf by squeezing the closed door sideways: the 256 columns of DoorRect go into
// the 64 of OpenLeafRect, while the 176 rows map one to one. The scratch canvas keeps the closed
// door itself out of the result.
void ParkedDoor(Canvas& c) {
  Canvas scratch = H::NewCanvas();
  Door(scratch);
  const engine::Rect d = H::DoorRect, o = H::OpenLeafRect;
  for (int i = 0; i < static_cast<int>(o.height); ++i)
    for (int j = 0; j < static_cast<int>(o.width); ++j) {
      const int x = static_cast<int>(o.x) + j, y = static_cast<int>(o.y) + i;
      // Samples at the pixel's centre, which avoids a shift to one side. The first column, x 404,
      // reads 480 + 0.5 / 64 * 256 = 482, and the last one, x 467, reads 734.
      int sx = static_cast<int>(std::floor(d.x + (static_cast<float>(x) + 0.5f - o.x) / o.width * d.width));
      int sy = static_cast<int>(std::floor(d.y + (static_cast<float>(y) + 0.5f - o.y) / o.height * d.height));
      sx = std::clamp(sx, static_cast<int>(d.x), static_cast<int>(d.xMax()) - 1);
      sy = std::clamp(sy, static_cast<int>(d.y), static_cast<int>(d.yMax()) - 1);
      c.Set(x, y, scratch.Get(sx, sy));
    }
  // Only every fourth column survives the squeeze, so the 8 pixel side border shrinks to 2. These
  // strips give the leaf clear edges again and must come after the loop, which writes the whole
  // rectangle.
  c.R(101, 41, 0.75f, 42, H::SteelLight);
  c.R(116, 41, 1, 42, H::Ink);
}

void BoardingCorners(Canvas& c) {
  for (float x : {122.0f, 175.0f}) {
    c.R(x, 42, 7, 1, H::Mint);
    c.R(x, 81, 7, 1, H::Mint);
  }
  c.R(122, 42, 1, 7, H::Mint);
  c.R(181, 42, 1, 7, H::Mint);
  c.R(122, 75, 1, 7, H::Mint);
  c.R(181, 75, 1, 7, H::Mint);
}

void CopyOver(std::vector<Pixel>& target, const std::vector<Pixel>& source, int width, int x, int y) {
  VeduvezVehicleStamp(target, H::Width, H::Height, source, width, x, y, VehicleStampMode::Copy);
}

}  // namespace

// Door cuts its hole and IsDriverWindowPixel tests the glass with this same outline, so the pane
// fits the hole. Its bounds, x 130 to 181 and y 63 to 83, times 4 are DriverWindow; change both
// together.
const std::vector<float>& VeduvezHelicopterArt::WindowOutline() {
  static const std::vector<float> o = {130, 67, 134, 63, 177, 63, 181, 67, 181, 79, 177, 83, 134, 83, 130, 79};
  return o;
}

const std::vector<engine::Rect>& VeduvezHelicopterArt::Shapes() {
  static const std::vector<engine::Rect> shapes = {
      {32, 352, 60, 32},   {56, 308, 72, 44},   {80, 256, 84, 52},   {120, 252, 84, 36},  {204, 232, 76, 48},
      {280, 212, 72, 60},  {352, 192, 52, 76},  {360, 264, 48, 68},  {392, 328, 84, 36},  {412, 352, 168, 28},
      {504, 380, 48, 24},  {516, 404, 24, 36},  {404, 176, 76, 152}, {440, 144, 40, 32},  {480, 140, 256, 20},
      {468, 160, 12, 176}, {480, 336, 256, 24}, {736, 152, 20, 180}, {756, 160, 80, 148}, {836, 176, 44, 100},
      {880, 192, 32, 64},  {912, 208, 16, 36},  {528, 108, 24, 36},  {728, 108, 24, 44}};
  return shapes;
}

// The result is the centre of the pelvis, so half its height is added to rest its lower edge on
// the cushion. The cushion lies at (2.3, -0.525) locally; a pelvis 16 pixels high at 40 pixels per
// unit adds 0.2 and gives y -0.325.
engine::Vec2 VeduvezHelicopterArt::SeatPoint(const VeduvezCharacterLayout& layout) {
  const float pelvis = layout.Pieces.size() > 2 ? static_cast<float>(layout.Pieces[2].Rect.height) : 0.0f;
  const float ppu = layout.PixelsPerUnit > 0 ? static_cast<float>(layout.PixelsPerUnit) : 1.0f;
  return LocalPoint(SeatCushion) + engine::Vec2(0, pelvis / (2 * ppu));
}

// Colours each pixel by its distance from the centre, ring by ring. Pixels beyond radius 44 are
// skipped and keep their initial value. Later tests override earlier ones, which is why bolts and
// centre cap come after the rings.
std::vector<Pixel> VeduvezHelicopterArt::Wheel(bool far) {
  std::vector<Pixel> sheet(static_cast<size_t>(WheelDiameter) * WheelDiameter);
  for (int r = 0; r < WheelDiameter; ++r)
    for (int col = 0; col < WheelDiameter; ++col) {
      const float x = static_cast<float>(col) + 0.5f - 44, y = static_cast<float>(r) + 0.5f - 44;
      const float rho = std::sqrt(x * x + y * y);
      if (rho > 44) continue;
      const bool upper = x + y > 0;
      uint32_t c;
      if (rho > 42) {
        c = Ink;
      } else if (rho > 35) {
        // The angle runs from -Pi to Pi, so a spans 24 and the tread has 24 blocks of 15 degrees.
        // The floor keeps t from going negative, and the first 18 percent of a block, 2.7 degrees,
        // is the groove.
        const float a = std::atan2(y, x) * 12 / Pi;
        const float t = a - std::floor(a);
        c = t < 0.18f ? Ink : (upper ? SteelShade : Deep);
        if (t > 0.3f && t < 0.65f && upper && rho > 39) c = Steel;
      } else if (rho > 26) {
        c = rho > 31 && rho < 33 ? Ink : Deep;
      } else if (rho > 22) {
        c = upper ? Pale : Steel;
      } else if (rho > 17) {
        c = SteelShade;
      } else if (rho > 8) {
        c = Deep;
      } else if (rho > 5) {
        c = SandShade;
      } else {
        c = Sand;
      }
      for (float deg : {18.0f, 90.0f, 162.0f, 234.0f, 306.0f}) {
        const float th = deg * Pi / 180, bx = 13 * std::cos(th), by = 13 * std::sin(th);
        if (std::fabs(x - bx) < 2 && std::fabs(y - by) < 2) c = y - by > 0 ? SteelLight : Ink;
      }
      if (rho < 2) c = Ivory;
      Pixel p = PixelLandscape::Hex(c);
      // The far wheel loses red most and blue least, which makes it darker and cooler: Sand, 231,
      // 182, 84, becomes 157, 131, 65.
      if (far)
        p = Pixel(static_cast<uint8_t>(static_cast<float>(p.r) * 0.68f), static_cast<uint8_t>(static_cast<float>(p.g) * 0.72f),
                  static_cast<uint8_t>(static_cast<float>(p.b) * 0.78f), 255);
      sheet[static_cast<size_t>(r) * WheelDiameter + col] = p;
    }
  return sheet;
}

// The two wheel layers return an 88 by 88 sprite and the others a full 960 by 448 sheet, so a
// caller has to know which kind it asked for. A layer without a case yields an untouched canvas.
std::vector<Pixel> VeduvezHelicopterArt::PaintLayer(VeduvezArmoredCarArt::Layer layer) {
  if (layer == L::Wheel || layer == L::FarWheel) return Wheel(layer == L::FarWheel);
  Canvas c = NewCanvas();
  switch (layer) {
    case L::Chassis:
      TailAssembly(c);
      Fuselage(c);
      Turbine(c);
      Transmission(c);
      // Has to follow the painters, since Fuselage and Turbine fill part of the opening through
      // which the Cabin layer shows.
      c.ClearRect(DoorRect);
      break;
    case L::Cabin: CabinInterior(c); break;
    case L::DoorClosed: Door(c); break;
    case L::DoorOpen: ParkedDoor(c); break;
    case L::DoorHint: BoardingCorners(c); break;
    case L::CabinFront:
      CabinFrame(c);
      LandingGear(c);
      break;
    default: break;
  }
  return c.Take();
}

std::vector<Pixel> VeduvezHelicopterArt::PaintGlass() {
  const int w = static_cast<int>(DriverWindow.width), h = static_cast<int>(DriverWindow.height);
  std::vector<Pixel> glass(static_cast<size_t>(w) * h);
  for (int d = 0; d < h; ++d)
    for (int i = 0; i < w; ++i) {
      const float x = DriverWindow.x + static_cast<float>(i) + 0.5f, y = DriverWindow.y + static_cast<float>(d) + 0.5f;
      if (!IsDriverWindowPixel({x, y})) continue;
      // u is constant along 45 degree lines, which makes the streaks slant: the edge u 89 meets
      // the window's bottom, v 63, at x 152 and its top, v 83, at x 172. Streaks are tested before
      // the tinted band in the top 3 units and so run through it.
      const float u = (x - y) / 4, v = y / 4;
      uint32_t c = Steel;
      uint8_t a = 32;
      if (u >= 89 && u < 90) c = Mint, a = 110;
      else if (u >= 83 && u < 87) c = TealLight, a = 76;
      else if (v >= 80) c = Teal, a = 54;
      Pixel p = PixelLandscape::Hex(c);
      p.a = a;
      glass[static_cast<size_t>(d) * w + i] = p;
    }
  return glass;
}

// Expects pixels to be a full Width by Height sheet and clips the glass to it, so a position
// partly outside is allowed. An incomplete last row of glass is ignored.
void VeduvezHelicopterArt::PortraitGlass(std::vector<Pixel>& pixels, const std::vector<Pixel>& glass, int x, int y,
                                         int glassWidth) {
  if (glassWidth <= 0) return;
  const int rows = static_cast<int>(glass.size() / static_cast<size_t>(glassWidth));
  for (int r = 0; r < rows; ++r)
    for (int k = 0; k < glassWidth; ++k) {
      const Pixel& s = glass[static_cast<size_t>(r) * glassWidth + k];
      const int tx = x + k, ty = y + r;
      if (s.a == 0 || tx < 0 || ty < 0 || tx >= Width || ty >= Height) continue;
      Pixel& d = pixels[static_cast<size_t>(ty) * Width + tx];
      // Integer blend that adds 127 to round to the nearest value: 200 over 100 with alpha 110
      // gives 36627 / 255, or 143.
      auto mix = [a = s.a](uint8_t dst, uint8_t src) {
        return static_cast<uint8_t>((dst * (255 - a) + src * a + 127) / 255);
      };
      // The result is opaque even where the sheet was empty, so the layers beneath have to be in
      // place before the glass.
      d = Pixel(mix(d.r, s.r), mix(d.g, s.g), mix(d.b, s.b), 255);
    }
}

std::vector<Pixel> VeduvezHelicopterArt::Paint() {
  const std::vector<Pixel> far = Wheel(true), near = Wheel(false);
  std::vector<VehicleWheelStamp> wheels;
  // The stamps hold pointers to far and near, so both sheets have to outlive the composing call.
  // Subtracting the radius 44 turns a centre into a corner: the first far wheel goes to (536, 28),
  // the first near one to (516, 16).
  for (const engine::Vec2& w : WheelCenters)
    wheels.push_back({&far, WheelDiameter, static_cast<int>(w.x + FarWheelOffset.x) - 44, static_cast<int>(w.y + FarWheelOffset.y) - 44});
  for (const engine::Vec2& w : WheelCenters)
    wheels.push_back({&near, WheelDiameter, static_cast<int>(w.x) - 44, static_cast<int>(w.y) - 44});
  std::vector<Pixel> sheet = VeduvezComposeLayers(
      Width, Height, VehicleStampMode::Copy, wheels,
      {PaintLayer(L::Cabin), PaintLayer(L::Chassis), PaintLayer(L::CabinFront), PaintLayer(L::DoorClosed)});
  PortraitGlass(sheet, PaintGlass(), static_cast<int>(DriverWindow.x), static_cast<int>(DriverWindow.y),
                static_cast<int>(DriverWindow.width));
  // Subtracting half the blade's size centres it on RotorHead, so it covers x 128 to 928 and y 424
  // to 440. The hub has to follow, as it lies over the middle of the blade.
  CopyOver(sheet, PaintBlade(false), 2 * RotorSpan, static_cast<int>(RotorHead.x) - 400, static_cast<int>(RotorHead.y) - 8);
  CopyOver(sheet, PaintHub(), HubSide, static_cast<int>(RotorHead.x) - 8, static_cast<int>(RotorHead.y) - 8);
  CopyOver(sheet, PaintTailBlades(), 2 * TailRotorSpan, static_cast<int>(TailRotorHead.x) - 56,
           static_cast<int>(TailRotorHead.y) - 56);
  return sheet;
}

std::vector<Pixel> VeduvezHelicopterArt::PaintBlade(bool droop) {
  Canvas c = NewCanvas(2 * RotorSpan, BladeChord);
  c.Poly(Ink, {0, 1, 7, 0, 193, 0, 200, 1, 200, 3, 193, 4, 7, 4, 0, 3});
  c.R(7, 1, 186, 2, Deep);
  c.R(8, 2, 184, 1, SteelShade);
  c.R(12, 3, 176, 0.5f, SteelLight);
  c.R(20, 3.5f, 56, 0.25f, Pale);
  c.R(124, 3.5f, 56, 0.25f, Pale);
  for (float x : {3.0f, 187.0f}) {
    c.R(x, 1, 10, 2, SandShade);
    c.R(x + 1, 2, 8, 1, Sand);
    c.R(x + 1, 3, 8, 0.5f, Ivory);
  }
  c.R(90, 1, 20, 2, Steel);
  c.R(96, 0, 8, 4, Ink);
  c.R(97, 1, 6, 2, SteelMid);
  return droop ? Droop(c.Pixels()) : c.Take();
}

// Lowers a column by reading row m + d for row m, since row 0 is the bottom. Rows that would drop
// below the sheet are lost, and those freed at the top keep their initial value.
std::vector<Pixel> VeduvezHelicopterArt::Droop(const std::vector<Pixel>& blade) {
  const int w = 2 * RotorSpan;
  std::vector<Pixel> drooped(blade.size());
  for (int i = 0; i < w; ++i) {
    const float t = std::fabs(static_cast<float>(i) + 0.5f - 400) / 400;
    // Squaring t keeps the blade nearly flat near the hub: halfway out the drop is 1.33 and rounds
    // to 1, at the tip it is 5.
    const int d = engine::mathf::RoundToInt(5.3333335f * t * t);
    for (int m = 0; m + d < BladeChord && static_cast<size_t>(m + d) * w + i < blade.size(); ++m)
      drooped[static_cast<size_t>(m) * w + i] = blade[static_cast<size_t>(m + d) * w + i];
  }
  return drooped;
}

std::vector<Pixel> VeduvezHelicopterArt::PaintHub() {
  Canvas c = NewCanvas(HubSide, HubSide);
  c.Chamfer(0, 0, 4, 4, 0.75f, Ink);
  c.Chamfer(0.5f, 0.5f, 3, 3, 0.5f, Steel);
  c.R(0.75f, 2.75f, 2.5f, 0.5f, Pale);
  c.R(1.25f, 1.25f, 1.5f, 1.5f, SandShade);
  c.R(1.75f, 1.75f, 1, 1, Ivory);
  return c.Take();
}

std::vector<Pixel> VeduvezHelicopterArt::PaintTailBlades() {
  const int s = 2 * TailRotorSpan;
  std::vector<Pixel> sheet(static_cast<size_t>(s) * s);
  for (int r = 0; r < s; ++r)
    for (int col = 0; col < s; ++col) {
      const float x = (static_cast<float>(col) + 0.5f - 56) / 4, y = (static_cast<float>(r) + 0.5f - 56) / 4;
      const float rho = std::sqrt(x * x + y * y);
      uint32_t c = 0;
      bool painted = false;
      for (float deg : {25.0f, 115.0f, 205.0f, 295.0f}) {
        const float th = deg * Pi / 180, co = std::cos(th), si = std::sin(th);
        // Turns the pixel into blade coordinates: a runs along the blade and b across it. The
        // sweep sw shifts the centre line sideways beyond a 4, by 1.44 at a 12 for example, and so
        // begins outside the hub.
        const float a = x * co + y * si, b = y * co - x * si, sw = 0.18f * std::max(a - 4, 0.0f);
        if (a < 1 || a > 13 || b < sw - 1.5f || b > sw + 1.5f) continue;
        painted = true;
        // The ivory tip band stays inside the outline: the tip keeps its ink edge.
        if (a > 12.5f || std::fabs(b - sw) > 1) c = Ink;
        else if (a > 11.5f) c = Ivory;
        else if (a > 10) c = Sand;
        else c = b > sw ? SteelLight : SteelShade;
      }
      // The hub comes after the blades because they start at a 1 and cross each other near the
      // centre; its radius of 3 hides the crossing.
      if (rho < 3) {
        painted = true;
        c = rho < 0.55f ? Ivory : rho < 1.25f ? Sand : rho < 2.25f ? Steel : Ink;
      }
      if (painted) sheet[static_cast<size_t>(r) * s + col] = PixelLandscape::Hex(c);
    }
  return sheet;
}

std::vector<Pixel> VeduvezHelicopterArt::PaintDisc(int height, uint8_t peak) {
  if (height <= 0) return {};
  const int w = 2 * RotorSpan;
  std::vector<Pixel> disc(static_cast<size_t>(w) * height);
  const float c = static_cast<float>(height - 1) / 2;
  for (int r = 0; r < height; ++r) {
    // The floor cuts the fall-off into quarters. With height 9, the middle row 4 gets q 1, row 3
    // gets 0.75 and row 0 gets 0; squared, row 3 keeps 0.5625 of the peak. The max avoids dividing
    // by zero at height 1.
    const float q = std::floor((1 - std::fabs(static_cast<float>(r) - c) / std::max(c, 1.0f)) * 4) / 4;
    const float strength = q * q * peak;
    for (int i = 0; i < w; ++i) {
      const float t = std::fabs(static_cast<float>(i) + 0.5f - 400) / 400;
      Pixel p = PixelLandscape::Hex(t > 0.88f ? Ivory : SteelLight);
      // The factor 20 fades the last twentieth of the radius, 20 pixels at either end, down to
      // nothing.
      p.a = static_cast<uint8_t>(engine::mathf::Clamp(
          engine::mathf::RoundEven(strength * engine::mathf::Clamp((1 - t) * 20, 0.0f, 1.0f)), 0.0f, 255.0f));
      disc[static_cast<size_t>(r) * w + i] = p.a == 0 ? Pixel() : p;
    }
  }
  return disc;
}

std::vector<Pixel> VeduvezHelicopterArt::PaintTailDisc(uint8_t peak) {
  const int s = 2 * TailRotorSpan;
  std::vector<Pixel> disc(static_cast<size_t>(s) * s);
  for (int r = 0; r < s; ++r)
    for (int col = 0; col < s; ++col) {
      const float dx = static_cast<float>(col) + 0.5f - 56, dy = static_cast<float>(r) + 0.5f - 56;
      const float rho = std::sqrt(dx * dx + dy * dy) / 56;
      if (rho < 0.16f || rho > 0.96f) continue;
      Pixel p = PixelLandscape::Hex(rho > 0.68f ? Ivory : SteelLight);
      // The band from 0.68 to 0.86 of the radius is the strongest: a peak of 200 gives alpha 40
      // inside it, 130 within it and 70 beyond.
      const float share = rho > 0.86f ? 0.35f : rho > 0.68f ? 0.65f : 0.2f;
      p.a = static_cast<uint8_t>(engine::mathf::RoundEven(peak * share));
      disc[static_cast<size_t>(r) * s + col] = p;
    }
  return disc;
}
