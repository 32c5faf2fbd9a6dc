/*
 * Paints the gunship as separate sheets that line up when laid over one another: hull, cabin,
 * door, front frame, glass and weapons share one full sheet size, while a wheel has its own square
 * sheet. PaintLayer picks the part painters for a layer, and Paint hands everything to the shared
 * preview. The part painters work in design units, but the header's rectangles and points are
 * sheet pixels, 4 to a unit, so a change to one usually needs the matching change in the other.
 * Within a sheet, later shapes cover earlier ones.
 */
#include "art/aircraft/VeduvezGunshipArt.h"

#include "art/aircraft/VeduvezAircraftArt.h"
#include "art/ground_vehicles/VeduvezVehicleShapes.h"

#include <algorithm>
#include <cmath>

namespace {

using G = VeduvezGunshipArt;
using Canvas = VeduvezVehicleCanvas;
using L = VeduvezArmoredCarArt;

constexpr float TwoPi = 6.2831855f;

void Bolt(Canvas& c, float x, float y) {
  VeduvezVehicleShapes::ShadedBolt(c, x, y, G::Ink, G::Metal, G::Silver, G::Deep);
}

// The fin and boom come first in the hull layer. The fuselage then meets them along y 98, and the
// far engine, whose top is at y 102, hides the foot of the fin.
void Tail(Canvas& c) {
  c.Poly(G::Ink, {24, 90, 24, 132, 58, 132, 82, 98, 188, 112, 207, 106, 192, 98, 47, 98});
  c.Poly(G::HullShade, {27, 94, 27, 129.5f, 56.5f, 129.5f, 80, 100.5f, 187, 109.5f, 201, 105.5f, 191, 100, 48, 100});
  c.Poly(G::Ceramic, {31, 118, 31, 128, 59.5f, 128, 61, 118});
  c.Line(31, 128.75f, 59, 128.75f, G::Edge, 0.5f);
  c.Poly(G::Hull, {31, 100, 31, 115, 69, 115, 73, 104, 73, 100});
  c.R(31, 100, 3, 15, G::HullLight);
  // A seam is two strokes: a dark one, then a light one moved a unit to the right. A width of 0.25
  // is a single sheet pixel, the finest step that shows at this scale.
  c.Line(49, 126, 67, 94, G::Ink, 0.75f);
  c.Line(50, 126, 68, 94, G::HullLight, 0.25f);
  c.R(33, 112, 22, 2, G::Copper);
  c.R(33, 113.5f, 22, 0.5f, G::Amber);
  c.R(39, 101, 10, 1, G::HullLight);
  c.R(39, 100.5f, 10, 0.5f, G::Metal);
  c.Poly(G::Ceramic, {39, 108, 44, 102, 49, 108, 47, 108, 44, 104.5f, 41, 108});
  Bolt(c, 35, 104);
  Bolt(c, 56, 104);
  Bolt(c, 62, 110);
  c.Poly(G::MetalShade, {147, 99, 147, 106, 188, 111, 200, 107, 198, 99});
  c.Line(147, 106, 187, 111, G::HullLight, 0.5f);
  c.Line(150, 103, 195, 103, G::Ceramic, 0.5f);
  c.Line(150, 100, 196, 100, G::Deep, 0.5f);
  c.Line(150, 101, 196, 101, G::Silver, 0.25f);
  c.R(190, 103, 2, 1.5f, G::Copper);
}

void Fuselage(Canvas& c) {
  // The Ink shape is the silhouette, and the hull colour inside it stops about 4 units short,
  // leaving the outline. This fill also runs across the doorway at x 210 to 274, which PaintLayer
  // cuts out later.
  c.Poly(G::Ink, {20, 48, 20, 88, 47, 98, 192, 98, 215, 94, 270, 94, 300, 65, 300, 50, 275, 34, 72, 34});
  c.Poly(G::Hull, {24, 52, 24, 85, 49, 94, 192, 94, 215, 90, 268, 90, 296, 63, 296, 53, 272, 38, 73, 38});
  c.Poly(G::HullLight, {26, 84, 49, 93, 192, 93, 215, 89, 267, 89, 264, 86, 215, 86, 192, 90, 50, 90, 27, 81});
  c.Poly(G::HullShade, {24, 53, 73, 38, 272, 38, 296, 53, 290, 55, 270, 43, 76, 43, 26, 58});
  c.R(73, 38, 199, 2, G::Deep);
  c.Line(50, 91.5f, 190, 91.5f, G::Ceramic, 0.5f);
  c.Line(192, 91.5f, 214, 88, G::Ceramic, 0.5f);
  c.Line(217, 89.5f, 265, 89.5f, G::Edge, 0.5f);
  c.R(140, 85, 63, 0.5f, G::Deep);
  c.R(140, 85.5f, 63, 0.5f, G::HullLight);
  // Side access panel.
  c.Poly(G::Deep, {153, 55, 157, 51, 201, 51, 205, 55, 205, 79, 201, 83, 157, 83, 153, 79});
  c.Poly(G::HullShade, {155, 56, 158, 53, 200, 53, 203, 56, 203, 78, 200, 81, 158, 81, 155, 78});
  c.Poly(G::Hull, {156, 68, 202, 68, 202, 78, 199, 80, 159, 80, 156, 78});
  c.R(190, 60, 10, 3, G::Ink);
  c.R(191, 61.5f, 8, 0.5f, G::Silver);
  c.R(191, 60.5f, 8, 0.5f, G::Metal);
  c.R(197, 61, 1, 1, G::Copper);
  for (float y : {57.0f, 76.0f}) c.R(153.5f, y, 3, 2.5f, G::Metal);
  Bolt(c, 159, 56);
  Bolt(c, 199, 56);
  Bolt(c, 159, 78);
  // Rear vent and lamp.
  c.R(28, 57, 14, 23, G::Deep);
  // Six slots, 3 units apart: y runs from 61 to 76, and the last highlight ends at 77.75, inside
  // the dark recess that ends at 80.
  for (int k = 0; k < 6; ++k) {
    const float y = 61 + 3.0f * static_cast<float>(k);
    c.R(30, y, 10, 1.5f, G::Ink);
    c.R(30, y + 1.5f, 10, 0.25f, G::HullLight);
  }
  c.R(27, 52, 9, 3, G::CopperShade);
  c.R(28, 53, 7, 1, G::Copper);
  Bolt(c, 46, 60);
  Bolt(c, 140, 60);
}

void FarEngine(Canvas& c) {
  c.Poly(G::Ink, {33, 84, 40, 80, 132, 80, 139, 86, 139, 96, 132, 102, 40, 102, 33, 98});
  c.Poly(G::CeramicShade, {35, 85, 41, 82, 131, 82, 137, 87, 137, 95, 131, 100, 41, 100, 35, 97});
  c.Poly(G::Ceramic, {41, 96, 133, 96, 131, 100, 41, 100});
  c.Poly(G::MetalShade, {41, 82, 131, 82, 136, 86, 41, 86});
  c.R(42, 99.5f, 88, 0.5f, G::Edge);
  c.R(51, 88, 58, 6, G::Ink);
  // Fourteen slanted slats, x from 54 to 106, each a dark stroke with a thin lighter one on its
  // forward side. The last pair ends near x 108, just inside the Ink recess that ends at 109.
  for (int x = 54; x <= 106; x += 4) {
    const float fx = static_cast<float>(x);
    c.Line(fx, 88.5f, fx + 1, 92.5f, G::MetalShade, 1.25f);
    c.Line(fx + 1.25f, 88.5f, fx + 2.25f, 92.5f, G::Metal, 0.25f);
  }
  c.R(70, 82, 0.5f, 18, G::Metal);
  c.R(112, 82, 0.5f, 18, G::Metal);
  c.R(114, 88, 7, 5, G::Glass);
  c.Line(115, 89, 119, 92, G::Glint, 0.5f);
  Bolt(c, 47, 92);
  Bolt(c, 126, 92);
  Bolt(c, 128, 85);
  // The exhaust is a nest of shrinking rectangles laid over the nacelle's rear end. The nose
  // points right, so the rear is at low x.
  c.R(32, 84, 12, 15, G::Ink);
  c.R(33, 85, 10, 13, G::MetalShade);
  c.R(34, 86, 7, 11, G::CopperShade);
  c.R(35, 87, 5, 9, G::Deep);
  c.R(36, 88, 3, 7, G::Copper);
  c.R(40, 84, 2, 15, G::Metal);
  c.R(41, 85, 0.5f, 13, G::Silver);
  c.R(36, 90, 1.5f, 4, G::Amber);
}

// Drawn between the two engines, so that it covers the hull and the near nacelle then covers the
// rear of its root. From the root at y 84 it runs down and toward the nose, ending around x 206.
void NearWing(Canvas& c) {
  // The lower edge runs back along y 25 under the belly (over the wing's colliders) before it rises to the hull.
  c.Poly(G::Ink, {114, 84, 151, 84, 208, 35, 206, 25, 130, 25, 114, 66});
  c.Poly(G::Hull, {118, 82, 150, 82, 203, 35.5f, 202, 27.5f, 132, 27.5f, 117, 67});
  c.Poly(G::Ceramic, {146, 82, 150, 82, 204, 36, 201, 35.5f});
  c.Line(149, 78, 197, 37, G::Edge, 0.5f);
  c.Poly(G::HullShade, {122, 70, 140, 70, 172, 38, 160, 31, 122, 58});
  c.Line(122, 58, 160, 31, G::Deep, 0.5f);
  c.Line(140, 70, 172, 38, G::HullLight, 0.5f);
  // The stripe is three parallel strokes of shrinking width, each shifted up and forward, so the
  // dark one stays visible as a lower edge.
  c.Line(149, 62, 184, 35, G::CopperShade, 2);
  c.Line(149.5f, 62.5f, 184.5f, 35.5f, G::Copper, 1);
  c.Line(150, 63.5f, 185, 36.5f, G::Amber, 0.25f);
  c.Poly(G::Deep, {140, 47, 155, 47, 155, 36, 144, 36});
  // Only the first entry names its type. The loop deduces the element type from it, and the braced
  // entries after it are converted to that type, so the list needs at least one spelled-out pair.
  for (auto [x, y] : {std::pair{121.0f, 78.0f}, {146.0f, 78.0f}, {130.0f, 62.0f}, {170.0f, 40.0f}, {196.0f, 30.0f}}) Bolt(c, x, y);
  c.R(191, 36, 5, 2, G::Ink);
  c.R(192, 37, 3, 0.5f, G::Glint);
}

// The same build as the far engine, but lower and painted last of the two, with more detail. It
// has to follow NearWing, because it overlaps the wing root up to x 132.
void NearEngine(Canvas& c) {
  c.Poly(G::Ink, {49, 59, 55, 55, 126, 55, 132, 61, 132, 76, 126, 82, 55, 82, 49, 78});
  c.Poly(G::CeramicShade, {51, 60, 56, 57, 125, 57, 130, 62, 130, 75, 125, 80, 56, 80, 51, 77});
  c.Poly(G::Ceramic, {56, 75, 128, 75, 125, 80, 56, 80});
  c.R(57, 79.5f, 67, 0.5f, G::Edge);
  c.R(60, 76, 60, 0.25f, G::Edge);
  c.Poly(G::MetalShade, {56, 57, 125, 57, 129, 61, 56, 61});
  c.R(62, 64, 49, 9, G::Ink);
  c.R(63, 65, 47, 7, G::Deep);
  // Eleven slats, x from 65 to 105. They lean 1.5 units, so the last highlight ends at 107.75 and
  // stays inside the recess that ends at 110.
  for (int x = 65; x <= 105; x += 4) {
    const float fx = static_cast<float>(x);
    c.Line(fx, 65, fx + 1.5f, 71, G::MetalShade, 1.25f);
    c.Line(fx + 1.25f, 65, fx + 2.75f, 71, G::Silver, 0.25f);
  }
  c.R(62, 73, 49, 0.5f, G::Silver);
  c.R(62, 63.5f, 49, 0.5f, G::CopperShade);
  c.R(58, 57, 0.5f, 23, G::Metal);
  c.R(113, 57, 0.5f, 23, G::Metal);
  c.R(115, 64, 9, 8, G::MetalShade);
  c.R(116, 65, 7, 6, G::Ink);
  c.R(117, 66, 5, 4, G::GlassLight);
  c.R(118, 68, 2, 1, G::Glint);
  c.R(57, 57, 4, 23, G::CopperShade);
  c.R(57, 79, 4, 1, G::Copper);
  c.R(57, 57, 4, 1, G::Amber);
  Bolt(c, 54, 68);
  Bolt(c, 128, 68);
  Bolt(c, 90, 78);
  c.R(45, 58, 12, 21, G::Ink);
  c.R(46, 59, 10, 19, G::MetalShade);
  c.R(47, 60, 8, 17, G::CopperShade);
  c.R(48, 61, 6, 15, G::Deep);
  c.R(49, 62, 4, 13, G::Copper);
  c.R(50, 64, 2, 9, G::Amber);
  c.R(53, 58, 2, 21, G::Metal);
  c.R(54, 59, 0.5f, 19, G::Silver);
  for (float y : {62.0f, 66.0f, 70.0f, 74.0f}) c.R(45, y, 8, 0.5f, G::Ink);
  c.R(58, 55, 61, 0.5f, G::MetalShade);
  c.R(58, 55.5f, 61, 0.5f, G::Copper);
}

// Starts at x 275, just forward of the doorway's edge at 274, so cutting out the door leaves the
// nose whole.
void Nose(Canvas& c) {
  c.Poly(G::CeramicShade, {275, 42, 286, 46, 295, 55, 295, 65, 286, 76, 275, 83});
  c.Poly(G::Ceramic, {275, 70, 290, 70, 286, 76, 275, 81});
  c.Line(276, 80, 286, 75, G::Edge, 0.5f);
  c.Poly(G::Ink, {275, 61, 291, 61, 293, 66, 281, 82, 275, 82});
  c.Poly(G::Glass, {276.5f, 62.5f, 290, 62.5f, 291.5f, 66, 280.5f, 80.5f, 276.5f, 80.5f});
  c.Poly(G::GlassLight, {277, 70, 287, 70, 281.5f, 78, 277, 78});
  c.Line(282, 64, 287, 68, G::Glint, 0.5f);
  c.Line(277, 79, 280, 79, G::Edge, 0.5f);
  c.R(275, 57, 20, 2, G::MetalShade);
  c.R(275, 59, 18, 0.5f, G::Edge);
  c.Poly(G::Ink, {287, 55.5f, 290, 50, 295, 50, 298, 55.5f, 295, 61, 290, 61});
  c.Poly(G::MetalShade, {288.5f, 55.5f, 291, 51.5f, 294, 51.5f, 296.5f, 55.5f, 294, 59.5f, 291, 59.5f});
  c.R(291, 53.5f, 4, 4, G::Glass);
  c.R(293, 55.5f, 1, 1, G::Glint);
  c.R(291.5f, 56.5f, 0.5f, 0.5f, G::Edge);
  c.R(278, 49, 7, 2, G::Copper);
  c.R(279, 50, 5, 0.5f, G::Amber);
  Bolt(c, 279, 45);
  Bolt(c, 290, 47);
  // This block on the hull's back sits under the dorsal cannon. It belongs to the hull sheet and
  // reaches y 102, while the cannon's own shape starts at y 98, so the two overlap and no gap
  // shows between them.
  c.R(256, 94, 26, 8, G::Ink);
  c.R(258, 95, 22, 6, G::MetalShade);
  c.R(258, 99, 22, 0.5f, G::Silver);
  c.R(258, 96, 22, 0.5f, G::Metal);
  Bolt(c, 260, 97);
  Bolt(c, 277, 97);
}

// Fills exactly the hole that PaintLayer cuts in the hull: DoorRect is 840, 160, 256, 176 in sheet
// pixels, which is 210, 40, 64, 44 here. A smaller first rectangle would leave empty pixels around
// the interior.
void CabinSheet(Canvas& c) {
  c.R(210, 40, 64, 44, G::Ink);
  c.R(212, 42, 60, 40, G::Deep);
  c.Poly(G::Glass, {220, 67, 224, 63, 267, 63, 271, 67, 271, 79, 267, 83, 224, 83, 220, 79});
  c.Poly(G::GlassLight, {230, 75, 262, 75, 265, 79, 233, 79});
  c.Line(235, 65, 253, 81, G::Metal, 1);
  c.Line(235.5f, 65, 253.5f, 81, G::Glint, 0.5f);
  c.R(214, 45, 5, 35, G::MetalShade);
  c.R(212, 40, 60, 2, G::MetalShade);
  c.R(212, 41.5f, 60, 0.5f, G::Silver);
  for (int x = 217; x <= 265; x += 6) c.R(static_cast<float>(x), 42, 3, 0.5f, G::Ink);
  // The cushion's top comes from SeatCushion, turned from sheet pixels into design units, so the
  // drawn seat follows the point that SeatPoint uses. The base stays at y 48, and the top has to
  // be above 49.25 for the inner fill to keep a positive height.
  const float top = G::SeatCushion.y / 4;
  c.R(220, 48, 27, top - 48, G::Ink);
  c.R(221, 48.5f, 25, top - 49.25f, G::HullShade);
  c.R(221, top - 0.75f, 25, 0.5f, G::HullLight);
  c.R(218, 52, 7, 21, G::Ink);
  c.R(219, 53, 5, 19, G::HullShade);
  c.R(219, 72, 6, 5, G::Ink);
  c.R(220, 73, 4, 3, G::HullShade);
  c.R(232, 42, 3, 6, G::Metal);
  c.R(224, 42, 20, 1, G::Ink);
  c.R(257, 49, 15, 19, G::Ink);
  c.R(259, 58, 11, 8, G::Ink);
  c.R(260, 59, 9, 6, G::GlassLight);
  c.R(261, 63, 4, 1, G::Glint);
  c.R(261, 53, 2, 2, G::Copper);
  c.R(258, 67, 13, 0.5f, G::Silver);
  c.Line(253, 44, 252, 54, G::Ink, 2);
  c.Line(253.5f, 45, 252.5f, 53, G::Metal, 0.75f);
  c.R(250, 54, 5, 3, G::Ink);
  c.R(251, 55, 3, 1, G::Silver);
  c.R(257, 43, 5, 1, G::Metal);
  c.R(264, 43, 5, 1, G::Metal);
}

// The sill, posts and header surround the doorway without covering it: the sill ends at y 40, the
// posts stop at x 210 and start again at 274, and the header begins at y 84.
void FrameAndGear(Canvas& c) {
  c.R(210, 34, 64, 6, G::Ink);
  c.R(212, 36, 60, 2, G::MetalShade);
  c.R(212, 39, 60, 0.5f, G::Silver);
  c.R(207, 40, 3, 44, G::Ink);
  c.R(208, 42, 0.75f, 40, G::HullLight);
  c.R(274, 40, 3, 44, G::Ink);
  c.R(275, 42, 0.75f, 40, G::Silver);
  c.R(208, 84, 66, 2, G::Ink);
  c.R(210, 85, 62, 0.5f, G::Ceramic);
  c.R(192, 84, 16, 1, G::MetalShade);
  c.R(192, 84.5f, 16, 0.5f, G::Silver);
  for (float x : {100.0f, 246.0f}) {
    c.R(x - 7, 35, 14, 5, G::Ink);
    c.R(x - 6, 38, 12, 1.5f, G::Metal);
    c.R(x - 5, 35.5f, 10, 2, G::Deep);
    for (float dx : {-4.0f, -2.0f, 0.0f, 2.0f, 4.0f}) c.R(x + dx, 35.5f, 0.5f, 2, G::Silver);
  }
  // The leg is placed from the wheel's centre, with the housing just behind it: a centre at 376
  // pixels gives xw = 94 and a housing from 87 to 94. Only x follows WheelCenters. The heights are
  // fixed numbers, and the two leg boxes in Shapes are fixed as well, so moving a wheel means
  // updating those by hand.
  for (const engine::Vec2& w : G::WheelCenters) {
    const float xw = w.x / 4;
    c.R(xw - 7, 27, 7, 13, G::Ink);
    c.R(xw - 6, 28, 5, 11, G::MetalShade);
    c.R(xw - 6, 37, 5, 1, G::Copper);
    c.R(xw - 5, 29, 0.5f, 8, G::Silver);
    c.Line(xw - 4, 30, xw, 17, G::Ink, 2.5f);
    c.Line(xw - 3.5f, 29, xw + 0.5f, 18, G::Metal, 1.25f);
    c.Line(xw - 3, 28, xw + 1, 18.5f, G::Edge, 0.5f);
    c.Line(xw - 5, 27, xw - 8, 22, G::Ink, 1.5f);
    c.Line(xw - 8, 22, xw, 18, G::MetalShade, 1.5f);
    c.Line(xw - 7.5f, 23, xw - 0.5f, 19, G::Silver, 0.5f);
    Bolt(c, xw + 1, 17);
    Bolt(c, xw - 4, 38);
  }
}

void Door(Canvas& c, bool open) {
  // The open leaf lies behind the doorway, over the side panel, and matches OpenLeafRect: 764 / 4
  // = 191 and 64 / 4 = 16 wide. Its window is painted as solid glass, so this branch returns
  // before the window cut below.
  if (open) {
    c.R(191, 40, 16, 44, G::Ink);
    c.R(192, 41, 14, 42, G::HullShade);
    c.R(193, 44, 12, 15, G::Hull);
    c.R(193, 60, 12, 21, G::MetalShade);
    c.R(194, 63, 10, 17, G::Glass);
    c.Line(195, 66, 202, 78, G::Glint, 0.5f);
    c.R(193, 81, 12, 0.5f, G::Ceramic);
    c.R(205, 44, 0.5f, 37, G::HullLight);
    c.R(194, 51, 5, 2, G::Ink);
    c.R(195, 52, 3, 0.5f, G::Silver);
    c.R(200, 46, 3, 4, G::Copper);
    c.R(201, 47, 1, 2, G::Amber);
    Bolt(c, 193, 43);
    Bolt(c, 205, 43);
    Bolt(c, 205, 82);
    return;
  }
  c.R(210, 40, 64, 44, G::Ink);
  c.R(212, 42, 60, 40, G::HullShade);
  c.R(213, 44, 58, 16, G::Hull);
  c.R(213, 56, 58, 2, G::HullLight);
  c.R(213, 44, 58, 0.5f, G::CeramicShade);
  c.R(213, 60, 58, 0.5f, G::Deep);
  // This plate is a little larger than the window. What remains of it after the cut at the end
  // becomes the window's frame.
  c.Poly(G::MetalShade, {218, 65, 222, 61, 269, 61, 273, 65, 273, 79, 269, 83, 222, 83, 218, 79});
  c.R(222, 82, 47, 0.5f, G::Ceramic);
  c.R(218.5f, 66, 0.5f, 12, G::Silver);
  c.R(216, 51, 11, 3, G::Ink);
  c.R(217, 52, 9, 0.5f, G::Silver);
  c.R(225, 50, 1, 1, G::Copper);
  c.Poly(G::Deep, {237, 49, 241, 44, 254, 44, 258, 49, 254, 54, 241, 54});
  c.Poly(G::Copper, {240, 49, 243, 46, 252, 46, 255, 49, 252, 52, 243, 52});
  c.Poly(G::Ceramic, {244, 51, 247.5f, 47, 251, 51, 249.5f, 51, 247.5f, 49, 245.5f, 51});
  c.R(213, 58.5f, 58, 0.25f, G::Ceramic);
  c.R(262, 46, 8, 0.5f, G::HullLight);
  for (float y : {46.0f, 75.0f}) {
    c.R(211, y, 4, 3, G::Deep);
    c.R(212, y + 0.5f, 2, 2, G::Metal);
    c.R(212.5f, y + 1, 0.5f, 1, G::Silver);
  }
  Bolt(c, 214, 43);
  Bolt(c, 270, 43);
  Bolt(c, 214, 80);
  Bolt(c, 270, 80);
  // Cuts the window out of the closed leaf so that the cabin and the separate glass sheet can show
  // through. It comes last because anything painted afterwards would fill the hole again. The
  // rectangle bounds the search and the test gives the shape; both are in sheet pixels, and the
  // test moves x back by CabinShift to use the helicopter's window.
  c.ClearInRect(G::DriverWindow, G::IsDriverWindowPixel);
}

// Built around the heavy pivot, 1080, 412 in sheet pixels or 270, 103 here. The barrel ends at x
// 314, which is the 1256 of WeaponMuzzle, so a longer or shorter barrel needs a new muzzle point.
void Cannon(Canvas& c) {
  c.Poly(G::Ink, {257, 98, 257, 110, 274, 113, 285, 109, 285, 98});
  c.Poly(G::HullShade, {259, 100, 259, 108, 274, 111, 282, 107, 282, 100});
  c.Poly(G::Ceramic, {260, 108, 274, 111, 281, 108, 278, 106, 263, 106});
  c.Line(262, 109, 273, 111, G::Edge, 0.5f);
  c.R(261, 101, 15, 3, G::Deep);
  c.R(262, 102, 13, 0.5f, G::Metal);
  c.R(261, 105, 4, 1, G::Copper);
  Bolt(c, 260, 103);
  Bolt(c, 278, 104);
  c.R(279, 100, 35, 7, G::Ink);
  c.R(282, 101, 30, 5, G::MetalShade);
  c.Line(282, 103.25f, 311, 103.25f, G::Metal, 1.5f);
  c.Line(282, 105.5f, 311, 105.5f, G::Silver, 0.5f);
  c.Line(282, 101, 311, 101, G::Deep, 0.5f);
  c.R(284, 107, 18, 1.5f, G::Ink);
  c.R(285, 107.5f, 16, 0.5f, G::Metal);
  for (float x : {286.0f, 299.0f}) {
    c.R(x, 100, 2, 7, G::Deep);
    c.R(x, 104, 1, 2, G::Silver);
    c.R(x, 106, 2, 2, G::MetalShade);
  }
  c.R(290, 100, 3, 7, G::CopperShade);
  c.R(290.5f, 101, 2, 5, G::Copper);
  for (float x : {294.0f, 297.0f, 300.0f, 303.0f}) {
    c.R(x, 103.5f, 1, 0.25f, G::Metal);
    c.R(x, 102, 1.5f, 1.5f, G::Ink);
  }
  c.Poly(G::Ink, {306, 100, 308, 98, 314, 98, 314, 109, 308, 109, 306, 107});
  c.R(308, 100, 4, 7, G::MetalShade);
  c.R(308, 106.5f, 4, 0.5f, G::Silver);
  c.R(309, 101, 1, 3, G::Ink);
  c.R(312, 100, 2, 7, G::Ink);
  c.R(312, 100, 0.5f, 7, G::CopperShade);
}

// The mount is drawn around the light pivot at 270, 34 in design units.
void Autocannon(Canvas& c) {
  c.Poly(G::Ink, {264, 28, 264, 39, 267, 42, 275, 42, 278, 39, 278, 28});
  c.R(266, 29, 10, 10, G::HullShade);
  c.R(267, 37, 8, 2, G::Metal);
  c.R(266, 39, 10, 0.5f, G::Silver);
  c.R(266, 30, 10, 0.5f, G::Deep);
  Bolt(c, 269, 34);
  c.R(272, 31, 2, 5, G::CopperShade);
  // Two equal barrels, one unit apart: the first covers y 29 to 34, the second 35 to 40.
  // WeaponMuzzle's heights 124 and 148 are 31 and 37 here, so tube 0 is the lower barrel and any
  // other number the upper one. Both end at x 312, the muzzle's 1248.
  for (float yb : {29.0f, 35.0f}) {
    c.R(274, yb, 38, 5, G::Ink);
    c.R(277, yb + 1, 33, 3, G::MetalShade);
    c.R(277, yb + 3, 33, 0.5f, G::Silver);
    c.R(277, yb + 1, 33, 0.5f, G::Metal);
    c.R(281, yb, 5, 5, G::Deep);
    c.R(281, yb + 2.5f, 5, 0.5f, G::CeramicShade);
    for (float x : {289.0f, 292.0f, 295.0f, 298.0f}) {
      c.R(x, yb + 1.5f, 1, 1, G::Ink);
      c.R(x, yb + 2.5f, 1, 0.25f, G::Metal);
    }
    c.R(301, yb, 3, 5, G::CopperShade);
    c.R(301.5f, yb + 1, 2, 3, G::Copper);
    c.R(309, yb, 3, 5, G::Ink);
    c.R(309.5f, yb + 1, 2, 3, G::MetalShade);
    c.R(309.5f, yb + 3, 2, 0.5f, G::Silver);
  }
}


}  // namespace

// The boxes are in sheet pixels and are built once, on the first call; later calls return the same
// vector. Together they leave DoorRect empty: one box ends below it at y 160, another starts above
// it at 336, and the hull boxes stop at x 840 and resume at 1096. A box that crossed this space
// would block the cabin.
const std::vector<engine::Rect>& VeduvezGunshipArt::Shapes() {
  static const std::vector<engine::Rect> shapes = {
      {104, 400, 152, 128}, {96, 344, 232, 56},   {80, 200, 200, 144},  {280, 160, 232, 208}, {512, 136, 248, 240},
      {760, 136, 80, 240},  {840, 136, 256, 24},  {840, 336, 256, 40},  {828, 160, 12, 176},  {1096, 168, 32, 168},
      {1128, 184, 40, 120}, {1168, 200, 32, 64},  {520, 100, 152, 36},  {672, 112, 88, 24},   {348, 112, 28, 48},
      {1012, 112, 28, 48},  {1028, 376, 96, 32}};
  return shapes;
}

engine::Vec2 VeduvezGunshipArt::SeatPoint(const VeduvezCharacterLayout& layout) {
  return VeduvezAircraftArt::SeatPoint(SeatCushion, VisibleRect, PixelsPerUnit, layout);
}

// Works out every pixel from its distance and angle to the centre. The radii and the offset 48 are
// written for a diameter of 96, so changing WheelDiameter alone would put the wheel off centre.
std::vector<Pixel> VeduvezGunshipArt::Wheel(bool far) {
  std::vector<Pixel> sheet(static_cast<size_t>(WheelDiameter) * WheelDiameter);
  for (int row = 0; row < WheelDiameter; ++row)
    for (int col = 0; col < WheelDiameter; ++col) {
      // Adding 0.5 measures from the middle of a pixel, so columns 0 and 95 give -47.5 and 47.5
      // and the wheel is symmetrical.
      const float x = static_cast<float>(col) + 0.5f - 48, y = static_cast<float>(row) + 0.5f - 48;
      const float r = std::sqrt(x * x + y * y), th = std::atan2(y, x);
      // Corner pixels outside the circle keep the value the vector gave them when it was created.
      if (r > 48) continue;
      // Splits the turn into k equal sectors and returns how far into its sector the angle lies,
      // from 0 to 1. Subtracting the floor also handles the negative angles of atan2: straight
      // down with k = 6 gives -1.5, and -1.5 - (-2) = 0.5, which falls in a gap between spokes.
      auto f = [th](float k) {
        const float v = k * th / TwoPi;
        return engine::mathf::Clamp01(v - std::floor(v));
      };
      // True above the rising diagonal, so the light appears to come from the upper left.
      const bool upper = y - x > 0;
      uint32_t c;
      // The tests run from the rim inward and the first match wins, so each needs only its inner
      // radius; changing their order would hide rings. The tread has 26 dark grooves, each 0.16 of
      // a sector wide. Between radius 9 and 20 the Ink gaps fill 0.25 to 0.7 of each sixth,
      // leaving six spokes.
      if (r > 46.5f) c = Ink;
      else if (r > 38.4f) c = f(26) < 0.16f ? Ink : (upper ? MetalShade : Rubber);
      else if (r > 35.52f) c = Ink;
      else if (r > 31) c = Rubber;
      else if (r > 28) c = Ink;
      else if (r > 25) c = upper ? Silver : MetalShade;
      else if (r > 20) c = upper ? Metal : MetalShade;
      else if (r > 9) c = f(6) > 0.25f && f(6) < 0.7f ? Ink : Metal;
      else if (r > 6) c = Ink;
      else c = y > 1 ? Silver : Metal;
      // Six bolts, 60 degrees apart on radius 23, replace the ring colour chosen above. Adding the
      // two distances instead of using a round radius makes each one a small diamond, light in its
      // upper half and dark below.
      for (int k = 0; k < 6; ++k) {
        const float a = static_cast<float>(k) * 3.14159265f / 3, cx = 23 * std::cos(a), cy = 23 * std::sin(a);
        if (std::fabs(x - cx) + std::fabs(y - cy) < 2.5f) c = y - cy > 0 ? Edge : Deep;
      }
      Pixel p = PixelLandscape::Hex(c);
      if (far) p = VeduvezMoveToward(p, Ink, 0.35f);
      sheet[static_cast<size_t>(row) * WheelDiameter + col] = p;
    }
  return sheet;
}

std::vector<Pixel> VeduvezGunshipArt::PaintLayer(VeduvezArmoredCarArt::Layer layer) {
  // Wheels leave early because their sheet is 96 by 96, not the full 1280 by 560, so a caller
  // cannot treat their result as a full sheet.
  if (layer == L::Wheel || layer == L::FarWheel) return Wheel(layer == L::FarWheel);
  Canvas c = NewCanvas();
  switch (layer) {
    case L::Chassis: {
      Tail(c);
      Fuselage(c);
      FarEngine(c);
      NearWing(c);
      NearEngine(c);
      Nose(c);
      // The cut must follow Fuselage, which paints right across the doorway. Cutting earlier would
      // let the hull cover the cabin opening again.
      c.ClearRect(DoorRect);
      break;
    }
    case L::Cabin: CabinSheet(c); break;
    case L::DoorClosed: Door(c, false); break;
    case L::DoorOpen: Door(c, true); break;
    case L::DoorHint:
      // Reuses the helicopter's hint, copied 360 pixels further forward to where this cabin sits.
      // The source sheet has its own width, so that is passed along with the pixels.
      VeduvezVehicleStamp(c.Pixels(), Width, Height, VeduvezHelicopterArt::PaintLayer(L::DoorHint), VeduvezHelicopterArt::Width,
                          static_cast<int>(CabinShift), 0, VehicleStampMode::Copy);
      break;
    case L::CabinFront: FrameAndGear(c); break;
    // A layer without a case here gives a full-size sheet with nothing painted on it.
    default: break;
  }
  return c.Take();
}

// Uses the same rectangle and pixel test as the cut in Door, so the pane fits the hole exactly.
std::vector<Pixel> VeduvezGunshipArt::PaintGlass() {
  return VeduvezAircraftArt::PaintBandedGlass(DriverWindow, IsDriverWindowPixel, {0.8f, 25, 27, Glint, 125, 29, 29.5f, Edge, 155, GlassLight, Glass, 75, 6, 33, Silver, 115});
}

// The weapon stays at its place on the aircraft instead of being cropped, so its sheet can be laid
// over the others without an offset.
std::vector<Pixel> VeduvezGunshipArt::PaintWeapon(bool heavy) {
  Canvas c = NewCanvas();
  if (heavy) Cannon(c);
  else Autocannon(c);
  return c.Take();
}

// The glass and both weapons are painted before the call, while PaintLayer is passed as a
// function. The preview therefore shows the two weapons together.
std::vector<Pixel> VeduvezGunshipArt::Paint() {
  return VeduvezAircraftArt::Preview({Width, Height, WheelDiameter, WheelCenters.data(), static_cast<int>(WheelCenters.size()),
                                      FarWheelOffset, &PaintLayer, PaintGlass(), DriverWindow, {PaintWeapon(false), PaintWeapon(true)}});
}
