/*
 * Paints the pixel sheets of a layered armoured car by stacking polygons, bars and lines, later
 * shapes covering earlier ones. PaintBareChassis runs the part painters in a fixed order and cuts
 * the wheel wells and door opening between them; CabinLayer draws what belongs in that opening,
 * and PaintWheel computes a wheel pixel by pixel. Shapes are given in design units, while Set,
 * ClearRect and stamping use sheet pixels, four to a unit. OffsetY stays on the canvas from one
 * painter to the next, so a part depends on the offset left before it. Paint joins the sheets into
 * one preview.
 */
#include "art/ground_vehicles/VeduvezArmoredCarArt.h"

#include <cmath>

#include "art/ground_vehicles/VeduvezVehicleArmorArt.h"
#include "art/ground_vehicles/VeduvezVehicleShapes.h"

namespace {

using A = VeduvezArmoredCarArt;
using Canvas = VeduvezVehicleCanvas;

constexpr uint32_t Glass = 0x426D7C, GlassLit = 0x527F8B, GlassHighlight = 0x80B9C1, GlassGlint = 0xD0E7DA;
constexpr uint32_t BoxBody = 0x7C8B82, BoxLid = 0xA7B3A0, BoxShadow = 0x596D6B, RearLamp = 0xF4C49B;
constexpr uint32_t HeadLens = 0xE6BB7F, HeadCentre = 0xFFF1CE, VisionBlock = 0x8CC8CA, HintMark = 0x9CE9BC;

int Trunc(float v) { return engine::mathf::TruncToInt(v); }

// ---- the bare chassis ----

void Hull(Canvas& c) {
  // Ink goes down first as a silhouette slightly larger than the armour polygon after it; the
  // margin left uncovered becomes the dark outline.
  c.Poly(A::Ink, {12, 37, 18, 61, 40, 75, 68, 79, 116, 79, 130, 88, 186, 88, 201, 63, 210, 55, 225, 48, 230, 36, 209, 31, 28, 31});
  c.Poly(A::Armor, {18, 42, 23, 60, 43, 72, 69, 76, 117, 76, 132, 85, 184, 85, 198, 62, 208, 53, 222, 46, 223, 39, 204, 35, 31, 35});
  c.Poly(A::Light, {23, 61, 43, 73, 69, 77, 117, 77, 131, 86, 185, 86, 181, 80, 133, 80, 119, 71, 69, 71, 44, 66});
  c.Line(43, 73, 69, 77, A::Edge, 0.5f);
  c.Line(69, 77, 116, 77, A::Edge, 0.5f);
  c.Line(117, 78, 131, 86, A::Edge, 0.5f);
  c.Line(132, 86, 183, 86, A::Edge, 0.5f);
  c.Poly(A::ArmorShade, {19, 41, 31, 35, 204, 35, 222, 39, 223, 43, 166, 43, 149, 48, 23, 48});
  c.Poly(A::Shadow, {31, 34, 208, 34, 220, 38, 216, 40, 32, 39});
  c.R(69, 39, 20, 3, A::Steel);
  c.R(131, 39, 26, 3, A::Steel);
  c.Poly(A::ArmorShade, {24, 52, 29, 62, 61, 64, 61, 51});
  for (int x = 30; x <= 57; x += 3) {
    const float fx = static_cast<float>(x);
    c.R(fx, 54, 1.75f, 7, A::Deep);
    c.R(fx + 0.25f, 54.5f, 0.5f, 6, A::Ink);
    c.R(fx + 1.5f, 54, 0.25f, 6.5f, A::Steel);
    c.R(fx, 53.75f, 1.75f, 0.25f, A::Light);
  }
  c.Line(29, 64, 60, 66, A::Light, 0.5f);
  c.Poly(A::ArmorShade, {205, 49, 222, 45, 223, 40, 209, 37, 201, 41});
  c.Poly(A::Shadow, {205, 40, 221, 43, 222, 39, 210, 36});
  A::Bolt(c, 25, 49);
  A::Bolt(c, 63, 49);
  A::Bolt(c, 201, 49);
}

// The mast is drawn at offset 0 and the turret itself at 6. The offset is still 6 on return, so
// the caller has to reset it before painting hull parts.
void Turret(Canvas& c) {
  c.OffsetY = 0;
  c.R(70, 74, 5, 5, A::Ink);
  c.R(71, 79, 2, 29, A::Deep);
  c.R(72, 85, 1, 20, A::Steel);
  // The mast ends at 106 + 2 = 108 units, or 432 pixels, exactly the top of VisibleRect (16 +
  // 416). Any taller and it would leave the rectangle that Size and LocalPoint are based on.
  c.R(71, 106, 2, 2, A::Reflection);
  c.OffsetY = 6;
  c.R(77, 73, 61, 5, A::Ink);
  c.R(79, 76, 57, 2, A::Steel);
  c.R(81, 74, 51, 1, A::Shadow);
  c.Poly(A::Ink, {77, 78, 81, 91, 92, 97, 120, 97, 134, 90, 141, 80, 133, 76, 84, 76});
  c.Poly(A::Armor, {81, 80, 85, 90, 94, 94, 118, 94, 131, 88, 137, 81, 131, 79});
  c.Poly(A::Light, {85, 90, 94, 95, 118, 95, 129, 90, 113, 89, 86, 88});
  c.Poly(A::Edge, {94, 95, 118, 95, 122, 93, 94, 93, 89, 91, 86, 91});
  c.Poly(A::ArmorShade, {81, 80, 131, 79, 137, 81, 130, 85, 85, 84});
  c.R(89, 95, 31, 3, A::Ink);
  c.R(91, 96, 27, 2, A::Light);
  c.R(96, 97, 14, 1, A::Edge);
  c.R(101, 98, 12, 4, A::Ink);
  c.R(102, 100, 10, 1, A::Steel);
  c.R(104, 99, 6, 1, VisionBlock);
  c.R(123, 83, 10, 5, A::Deep);
  c.R(125, 85, 7, 2, A::Steel);
  c.R(128, 86, 3, 1, A::Reflection);
  c.R(88, 83, 8, 3, A::Shadow);
  c.R(89, 85, 6, 1, A::Light);
  c.R(102, 86, 8, 1, A::Light);
  c.R(112, 81, 9, 1, A::Steel);
}

void ForwardCab(Canvas& c) {
  c.Poly(A::ArmorShade, {185, 81, 198, 61, 207, 54, 216, 49, 209, 42, 184, 42});
  c.Poly(A::Light, {186, 85, 200, 62, 210, 54, 223, 48, 219, 46, 207, 51, 197, 59, 183, 82});
  c.Poly(A::Ink, {187, 81, 199, 61, 192, 60, 185, 72});
  c.Poly(Glass, {188, 78, 196, 63, 193, 63, 187, 73});
  c.Line(188, 77, 194, 66, GlassHighlight, 0.5f);
  c.Line(188, 77, 190, 73, GlassGlint, 0.25f);
  c.Line(191, 65, 194, 69, A::Deep, 0.5f);
  c.Line(199, 57, 208, 51, A::Edge, 0.5f);
  c.R(190, 48, 11, 4, A::Deep);
  c.R(191, 51, 9, 0.5f, A::Steel);
  for (int x = 192; x <= 200; x += 2) c.R(static_cast<float>(x), 48.5f, 0.5f, 2, A::Ink);
  c.R(200, 56, 5, 2, A::Ink);
  c.R(201, 57, 3, 0.5f, A::Light);
  c.Line(43, 70, 114, 74, A::Light, 0.5f);
  c.Line(114, 74, 127, 82, A::Light, 0.5f);
  c.R(24, 63, 94, 1, A::ArmorShade);
  c.R(25, 64, 91, 0.5f, A::Light);
  // The rear side hatch.
  c.R(67, 44, 45, 27, A::Shadow);
  c.R(69, 46, 41, 23, A::Armor);
  c.R(70, 68, 39, 0.5f, A::Edge);
  c.R(70, 47, 0.5f, 20, A::Light);
  c.R(102, 57, 6, 2, A::Deep);
  c.R(103, 58.5f, 4, 0.25f, A::Reflection);
  c.R(74, 53, 12, 9, A::ArmorShade);
  c.R(75, 54, 10, 7, A::Armor);
  c.R(77, 55, 3, 5, A::Light);
  c.R(78, 56, 1, 3, A::Armor);
  c.R(82, 59, 3, 1, A::Light);
  c.Line(84, 58, 82, 55, A::Light, 0.5f);
  c.R(113, 47, 3, 22, A::Rust);
  c.R(113.5f, 66, 2, 0.5f, A::Light);
  c.R(70, 63, 40, 0.5f, A::ArmorShade);
  c.R(71, 64, 38, 0.25f, A::Light);
  for (float y : {49.0f, 63.0f}) {
    c.R(67, y, 4, 3, A::Deep);
    c.R(68, y + 0.5f, 1, 2, A::Steel);
  }
  A::Bolt(c, 72, 48);
  A::Bolt(c, 108, 48);
  A::Bolt(c, 108, 67);
  c.R(77, 77, 42, 3, A::Ink);
  c.R(79, 78, 38, 1, A::ArmorShade);
  c.R(79, 79, 38, 0.5f, A::Steel);
}

// Draws one mudguard around a wheel at design x. Heights are fixed because the wheel centres share
// y 92, or 23 units. The flat crown's lower edge at 41 hangs one unit below the top of the 19-unit
// well at 42, so the well has to be cut before the fender is painted.
void Fender(Canvas& c, float x) {
  // Polygon corners use the centre rounded to a whole unit, bars and bolts use x itself. The
  // present centres give 48, 108 and 182, so the two agree; a fractional centre would shift them
  // against each other by up to half a unit.
  const float k = engine::mathf::RoundEven(x);
  c.Poly(A::Ink, {k - 24, 31, k - 22, 40, k - 13, 46, k + 13, 46, k + 23, 39, k + 25, 31, k + 20, 31, k + 17, 37,
                  k + 10, 41, k - 10, 41, k - 17, 37, k - 19, 31});
  c.Poly(A::ArmorShade, {k - 22, 33, k - 20, 40, k - 12, 44, k + 12, 44, k + 21, 38, k + 23, 33, k + 20, 33, k + 17, 39,
                         k + 11, 42, k - 11, 42, k - 18, 38, k - 20, 33});
  c.R(x - 12, 44, 24, 2, A::Light);
  c.R(x - 10, 45, 14, 0.5f, A::Edge);
  c.R(x - 21, 36, 2, 4, A::Steel);
  c.R(x + 20, 33, 2, 3, A::Shadow);
  c.Line(x - 18, 40, x - 12, 43.5f, A::Reflection, 0.25f);
  c.Line(x + 12, 43.5f, x + 20, 38, A::Shadow, 0.5f);
  A::Bolt(c, x - 12, 43);
  A::Bolt(c, x + 12, 43);
}

void Fenders(Canvas& c) {
  for (const engine::Vec2& w : A::WheelCenters) Fender(c, w.x / 4);
}

void Equipment(Canvas& c) {
  c.R(29, 73, 32, 3, A::Ink);
  c.R(32, 75, 26, 8, A::Deep);
  c.R(34, 77, 23, 5, BoxBody);
  c.R(36, 81, 18, 2, BoxLid);
  c.R(34, 77, 22, 1, BoxShadow);
  // The strap positions 39 and 51 are repeated in FineArmor, which adds the buckles; change both
  // loops together.
  for (float x : {39.0f, 51.0f}) {
    c.R(x, 75, 3, 8, A::Deep);
    c.R(x, 79, 1, 4, A::Light);
  }
  c.R(30, 74, 2, 6, A::Steel);
  c.R(59, 74, 2, 6, A::Steel);
  c.R(15, 45, 5, 7, A::Ink);
  c.R(16, 48, 3, 3, A::Rust);
  c.R(16, 50, 2, 1, RearLamp);
  c.R(8, 35, 18, 7, A::Ink);
  c.R(9, 39, 15, 2, A::Steel);
  c.R(9, 41, 9, 1, A::Reflection);
  c.R(210, 47, 10, 6, A::Ink);
  c.R(211, 48, 8, 4, HeadLens);
  c.R(212, 50, 6, 2, HeadCentre);
  c.R(214, 49, 5, 1, A::Edge);
  c.R(212, 35, 20, 8, A::Ink);
  c.R(214, 40, 17, 2, A::Steel);
  c.R(218, 42, 12, 1, A::Reflection);
  c.R(219, 36, 11, 2, A::Deep);
  c.R(204, 34, 3, 5, A::ArmorShade);
  c.R(202, 32, 7, 3, A::Ink);
  c.R(203, 34, 5, 1, A::Steel);
  c.R(73, 30, 12, 3, A::Ink);
  c.R(74, 32, 10, 1, A::Steel);
  c.R(77, 31, 4, 1, A::Shadow);
  c.R(135, 30, 18, 3, A::Ink);
  c.R(136, 32, 16, 1, A::Steel);
  c.R(140, 31, 7, 1, A::Shadow);
}

// A second pass of thin details over the work of Turret, ForwardCab and Equipment, so it has to
// run after them. It sets OffsetY to suit the part being refined and returns with 0, which
// DoorFrame and the last Fender rely on.
void FineArmor(Canvas& c) {
  c.OffsetY = 0;
  c.R(76, 50, 9, 3, A::Deep);
  c.R(76.5f, 50.5f, 8, 2, A::ArmorShade);
  c.R(77, 52, 6, 0.25f, A::Light);
  c.R(77, 51, 4, 0.25f, A::Light);
  c.R(87, 50, 2, 2, A::Rust);
  c.R(209.5f, 42.75f, 9, 2.5f, A::Deep);
  for (int k = 0; k <= 5; ++k) {
    const float x = 210 + 1.5f * static_cast<float>(k);
    c.R(x, 43, 0.5f, 1.75f, A::Ink);
    c.R(x + 0.5f, 43, 0.25f, 1.75f, A::Steel);
  }
  c.R(211.5f, 48.5f, 7, 3, HeadLens);
  c.R(212, 50, 6, 1, HeadCentre);
  for (float x : {213.0f, 215.0f, 217.0f}) c.R(x, 48.5f, 0.25f, 3, A::Light);
  c.R(211, 49.5f, 8, 0.25f, A::Deep);
  // The roof posts stand on the cab roof (its top at y 88) under the roof gun; six units higher they
  // floated over the roof whenever the gun was raised. The front post and lamp sit on the gun's breech
  // (PaintWeapon) and ride with it.
  c.OffsetY = 3;
  for (int x = 145; x <= 185; x += 8) {
    const float fx = static_cast<float>(x);
    c.R(fx, 85, 3, 1, A::Deep);
    c.R(fx, 86, 3, 0.25f, A::Reflection);
    if (fx + 5 < 186) c.R(fx + 5, 83.5f, 0.5f, 4, A::Shadow);  // only where the flat roof is under it
  }
  c.OffsetY = 0;
  c.R(71.5f, 81, 0.25f, 24, A::Reflection);
  // Same offset as the turret body, so these strips land on the plates drawn by Turret. A change
  // to the offset there has to be made here too.
  c.OffsetY = 6;
  c.R(92, 96.25f, 25, 0.25f, A::Edge);
  c.R(92, 95.5f, 25, 0.25f, A::ArmorShade);
  c.R(102.5f, 99.25f, 9, 0.5f, Glass);
  c.R(104, 99.75f, 5, 0.25f, GlassGlint);
  c.R(90, 86, 23, 0.5f, A::ArmorShade);
  c.R(90, 86.5f, 20, 0.25f, A::Light);
  c.OffsetY = 0;
  c.R(35, 78, 20, 0.25f, A::Shadow);
  c.R(36, 80, 17, 0.25f, A::Reflection);
  for (float x : {39.0f, 51.0f}) {
    c.R(x + 0.5f, 77.5f, 1.5f, 2, A::ArmorShade);
    c.R(x + 0.75f, 78, 1, 0.75f, A::Deep);
  }
  c.R(214, 40.5f, 16, 0.25f, A::Reflection);
  c.R(10, 39.5f, 13, 0.25f, A::Edge);
  for (float x : {75.0f, 81.0f, 137.0f, 143.0f, 149.0f}) c.R(x, 31, 0.75f, 0.5f, A::Ink);
}

// Frames the opening after it has been cleared, with posts and rails two units thick inside 120 to
// 184 by 38 to 86. That leaves 122 to 182 by 40 to 84, the 60 by 44 area filled by the closed
// door's base plate.
void DoorFrame(Canvas& c) {
  c.R(120, 38, 2, 48, A::Deep);
  c.R(182, 38, 2, 48, A::Deep);
  c.R(122, 84, 60, 2, A::ArmorShade);
  c.R(122, 38, 60, 2, A::Ink);
  c.R(120.5f, 41, 0.5f, 41, A::Light);
  c.R(183, 41, 0.5f, 42, A::Steel);
  c.R(123, 85, 58, 0.5f, A::Edge);
  c.R(123, 39, 58, 0.5f, A::Steel);
}

// Resets a block to the default pixel, which makes a hole in the sheet. Arguments are sheet
// pixels, not design units, and the upper bounds are exclusive.
void ClearRect(Canvas& c, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) c.Set(x, y, Pixel());
}

}  // namespace

const char* VeduvezArmoredCarArt::LayerName(int layer) {
  // The enum value is the index, so the entries must keep the order of Layer. Raising LayerCount
  // without adding a name would leave a null pointer in the last slot.
  static constexpr const char* names[LayerCount] = {"Chassis", "Wheel",    "FarWheel", "Cabin",
                                                    "DoorClosed", "DoorOpen", "DoorHint", "CabinFront"};
  return layer >= 0 && layer < LayerCount ? names[layer] : "";
}

// Collider boxes in sheet pixels, built on the first call and kept, so the reference stays valid.
// The low boxes stay 8 pixels clear of the wheels: the first wheel ends at 192 + 76 = 268, the
// next box runs from 276 to 348, and the second wheel starts at 356.
const std::vector<engine::Rect>& VeduvezArmoredCarArt::Shapes() {
  static const std::vector<engine::Rect> shapes = {
      {32, 140, 48, 40},   {80, 184, 768, 44},  {848, 140, 80, 32},  {276, 120, 72, 64},  {516, 120, 128, 64},
      {812, 136, 36, 48},  {88, 228, 616, 48},  {160, 276, 476, 20}, {704, 228, 64, 24},  {304, 320, 256, 36},
      {328, 356, 204, 40}, {356, 396, 124, 20}, {284, 296, 8, 136},  {272, 296, 208, 20}, {480, 296, 40, 32},
      {520, 296, 224, 56}, {736, 252, 36, 44}};
  return shapes;
}

// Raises the pelvis centre by half a pelvis height so that the figure rests on the cushion. With
// fewer than three pieces the height counts as 0, and a scale of zero or less becomes 1, which
// avoids a division by zero.
engine::Vec2 VeduvezArmoredCarArt::SeatPoint(const VeduvezCharacterLayout& layout) {
  const float pelvis = layout.Pieces.size() > 2 ? static_cast<float>(layout.Pieces[2].Rect.height) : 0.0f;
  const float ppu = layout.PixelsPerUnit > 0 ? static_cast<float>(layout.PixelsPerUnit) : 1.0f;
  // The cushion point (143, 51.75) is pixel (572, 207); minus the visible centre (480, 224) and
  // divided by 40 it becomes (2.3, -0.425). A pelvis 20 pixels high at 40 pixels per unit then
  // adds 0.25 to y.
  return LocalPoint(DesignPoint(SeatCenterX, SeatCushionTop)) + engine::Vec2(0, pelvis / (2 * ppu));
}

void VeduvezArmoredCarArt::Bolt(VeduvezVehicleCanvas& c, float x, float y) {
  VeduvezVehicleShapes::ShadedBolt(c, x, y, Deep, ArmorShade, Edge, Shadow);
}

void VeduvezArmoredCarArt::Stamp(std::vector<Pixel>& target, const std::vector<Pixel>& source, int width, int x, int y) {
  VeduvezVehicleStamp(target, Width, Height, source, width, x, y, VehicleStampMode::Copy);
}

// The order of passes matters: hull and turret, then the wells cut through them, then cab, fenders
// and fittings over the cut edges, then the door opening cut through all of these, and the frame
// after that.
std::vector<Pixel> VeduvezArmoredCarArt::PaintBareChassis() {
  Canvas c = NewCanvas();
  c.Poly(Ink, {22, 39, 211, 39, 201, 27, 35, 27});
  c.R(38, 29, 156, 5, Deep);
  c.R(43, 32, 143, 2, Shadow);
  Hull(c);
  Turret(c);
  // Turret leaves 6 behind; without this reset the cab, fenders and fittings would be painted six
  // units too high.
  c.OffsetY = 0;
  // The wheel wells.
  for (const engine::Vec2& w : WheelCenters)
    for (int y = 16; y <= 171; ++y)
      for (int x = Trunc(w.x) - 76; static_cast<float>(x) < w.x + 76; ++x) {
        // Distance is taken from the pixel's centre, hence the half. 5776 is 76 squared, so the
        // hole has the same radius as the disc made by PaintWheel.
        const float dx = static_cast<float>(x) + 0.5f - w.x, dy = static_cast<float>(y) + 0.5f - w.y;
        if (dx * dx + dy * dy <= 5776) c.Set(x, y, Pixel());
      }
  ForwardCab(c);
  Fenders(c);
  Equipment(c);
  FineArmor(c);
  // This is 120 to 184 by 38 to 86 units times four, the same box as DoorRect. It is cut after the
  // detail passes because the hull and the third fender paint into it.
  ClearRect(c, 480, 152, 736, 344);
  DoorFrame(c);
  // The third fender spans 158 to 207 and rises to 46, so clearing the opening removed part of it.
  // Painting it again puts it in front of the sill. The 182 is 728 / 4 and has to follow that
  // wheel centre.
  Fender(c, 182);
  return c.Take();
}

// The gun is kept off the chassis sheet so that it can move on its own. At offset 9 its long block
// covers 91 to 98, above the cab roof at 88.
std::vector<Pixel> VeduvezArmoredCarArt::PaintWeapon() {
  Canvas c = NewCanvas();
  c.OffsetY = 9;
  c.R(129, 82, 69, 7, Ink);
  c.R(134, 85, 61, 3, Steel);
  c.R(140, 87, 49, 1, Reflection);
  c.R(142, 83, 50, 2, Deep);
  c.R(155, 84, 2, 4, Shadow);
  c.R(158, 87, 11, 1, Light);
  c.R(193, 81, 12, 9, Ink);
  c.R(194, 84, 9, 5, Shadow);
  c.R(194, 88, 9, 1, Reflection);
  c.R(203, 83, 2, 5, 0x131F2C);
  c.R(197, 82, 5, 1, Steel);
  // The breech fittings that once stood on the hull sheet: a post and a lamp.
  c.R(193.5f, 82, 1, 7, Steel);
  c.R(194, 83, 0.25f, 5, Reflection);
  c.R(199, 84, 3, 2, Ink);
  c.R(199, 86, 3, 0.25f, Steel);
  return c.Take();
}

// Colours a square sheet by distance r and angle a from its centre. The chain of rings picks a
// base colour, then the marks and bolts overwrite it, so they must stay after the chain. Pixels
// beyond radius 76 are skipped and keep the default value.
std::vector<Pixel> VeduvezArmoredCarArt::PaintWheel(bool far) {
  std::vector<Pixel> sheet(static_cast<size_t>(WheelDiameter) * WheelDiameter);
  constexpr float TwoPi = 6.2831855f;
  // Position within one repeat of a pattern. Floor rounds downwards, so the negative angles atan2
  // gives for the lower half work as well: -0.25 becomes 0.75.
  auto frac = [](float v) { return engine::mathf::Clamp01(v - std::floor(v)); };
  for (int i = 0; i < WheelDiameter; ++i)
    for (int j = 0; j < WheelDiameter; ++j) {
      const float x = static_cast<float>(j) + 0.5f - 76, y = static_cast<float>(i) + 0.5f - 76;
      const float r = std::sqrt(x * x + y * y), a = std::atan2(y, x);
      if (r > 76) continue;
      const bool lit = y - x > 0;
      uint32_t c;
      if (r > 74) {
        c = Ink;
      } else if (r > 62) {
        // There are 28 tread repeats round the tyre. The radius term moves the phase by about 0.31
        // of a repeat between r 62 and 74, which slants the grooves. Up to 0.16 of a repeat is
        // groove, up to 0.26 a dark flank, and the rest rubber.
        const float e = frac((r - 62) * 0.026f + 28 * a / TwoPi);
        if (e < 0.16f) c = Ink;
        else if (lit && e >= 0.26f) c = RubberLight;
        else c = e < 0.26f ? Deep : Rubber;
        if (lit && e > 0.30f && e < 0.73f && r > 71 && r < 73) c = Shadow;
      } else if (r > 59) {
        c = lit ? Shadow : Ink;
      } else if (r > 44) {
        c = Rubber;
      } else if (r > 41) {
        c = Ink;
      } else if (r > 38) {
        c = lit ? Reflection : Shadow;
      } else if (r > 31) {
        c = Steel;
      } else if (r > 18) {
        const float d = frac(8 * a / TwoPi);
        if (d > 0.30f && d < 0.72f && r > 23) c = Ink;
        else c = lit ? Steel : Shadow;
      } else if (r > 15) {
        c = Deep;
      } else if (r > 12) {
        c = lit ? Light : ArmorShade;
      } else {
        c = y > 3 ? Light : (y >= -5 ? Armor : ArmorShade);
      }
      if (r > 52 && r < 54 && frac(40 * a / TwoPi) < 0.12f) c = lit ? Shadow : Deep;
      // Eight bolts at radius 34, 45 degrees apart. Limiting dx + dy to 5 trims the corners of the
      // square head, and the outer pixel of its width or height becomes the dark rim.
      for (int k = 0; k < 8; ++k) {
        const float angle = static_cast<float>(k) * 3.14159265f / 4;
        const float cx = 34 * std::cos(angle), cy = 34 * std::sin(angle);
        const float dx = std::fabs(x - cx), dy = std::fabs(y - cy);
        if (dx <= 3 && dy <= 3 && dx + dy <= 5) c = dx > 2 || dy > 2 ? Deep : (y - cy > 0.5f ? Edge : ArmorShade);
      }
      Pixel p = PixelLandscape::Hex(c);
      if (far) {
        // A far wheel is one quarter Ink, rounded down: a Rubber red of 48 with the Ink red of 34
        // gives (144 + 34) / 4 = 44.
        const Pixel ink = PixelLandscape::Hex(Ink);
        p = Pixel(static_cast<uint8_t>((3 * p.r + ink.r) / 4), static_cast<uint8_t>((3 * p.g + ink.g) / 4),
                  static_cast<uint8_t>((3 * p.b + ink.b) / 4), 255);
      }
      sheet[static_cast<size_t>(i) * WheelDiameter + j] = p;
    }
  return sheet;
}

// Draws one of the five sheets tied to the door opening. Four have a case and return; DoorClosed
// has none and is painted by the code after the switch, so a new layer without a case would come
// out as a closed door.
void VeduvezArmoredCarArt::CabinLayer(VeduvezVehicleCanvas& c, Layer layer) {
  c.OffsetY = 0;
  switch (layer) {
    case Cabin:
      c.R(120, 38, 64, 48, Ink);
      c.R(122, 40, 60, 44, Deep);
      c.R(123, 69, 58, 14, Shadow);
      c.R(134, 68, 33, 15, Glass);
      c.Poly(GlassLit, {134, 76, 145, 83, 161, 83, 141, 68, 134, 68});
      c.Line(135, 81, 143, 81, GlassHighlight, 0.5f);
      c.R(124, 82, 8, 0.5f, Steel);
      c.R(126, 79, 7, 2, Deep);
      c.R(128, 80, 3, 0.5f, Reflection);
      c.R(123, 40, 58, 1, RubberLight);
      c.R(124, 40, 0.25f, 2, Steel);
      for (int x = 126; x <= 178; x += 4) c.R(static_cast<float>(x), 40.25f, 1, 0.25f, Steel);
      c.R(149, 40, 6, 0.25f, Light);
      c.R(156, 40, 5, 0.25f, Light);
      c.R(134, 49, 23, 3, Ink);
      // The cushion's top is 50 + 1.75 = 51.75, the value of SeatCushionTop. SeatPoint seats the
      // driver by that constant, so the two must change together.
      c.R(135, 50, 11, 1.75f, RubberLight);
      c.R(136, 51.5f, 9, 0.25f, Reflection);
      c.R(146, 49.75f, 10, 0.75f, RubberLight);
      c.R(147, 50.25f, 8, 0.25f, Steel);
      c.R(139, 43, 3, 6, Steel);
      c.R(151, 43, 2, 6, Steel);
      c.R(136, 42, 20, 1, Ink);
      c.R(137, 43, 18, 0.5f, Shadow);
      c.R(134, 52, 4, 19, Ink);
      c.R(135, 53, 2.5f, 17, RubberLight);
      c.R(137.25f, 54, 0.5f, 15, Steel);
      for (float y : {56.0f, 62.0f, 68.0f}) c.R(135.5f, y, 1.5f, 0.25f, Shadow);
      c.R(134, 72, 4, 7, Ink);
      c.R(135, 73, 2.5f, 5, Shadow);
      c.R(136, 77, 1, 0.5f, Steel);
      c.R(135, 70, 1, 2, Steel);
      c.R(167, 46, 14, 20, Ink);
      c.R(168, 56, 12, 9, Shadow);
      c.R(168, 65, 12, 0.5f, Steel);
      c.R(170, 59, 5, 4, Deep);
      c.R(170.5f, 61, 4, 1, Reflection);
      c.R(176, 61, 2, 2, Light);
      c.R(170, 57, 2, 0.5f, Rust);
      c.R(174, 57, 4, 0.25f, Steel);
      c.Line(172, 54, 157, 61, Steel, 0.75f);
      c.Line(151.5f, 61.5f, 162, 61.5f, Ink, 1);
      c.R(151.5f, 61.5f, 1, 4, Ink);
      c.R(161.5f, 61.5f, 1, 4, Ink);
      c.R(151.5f, 62, 0.25f, 3, Reflection);
      c.R(162, 62, 0.25f, 3, Reflection);
      c.R(154, 62, 6, 0.5f, Shadow);
      return;
    case DoorOpen:
      c.Poly(Ink, {103, 42, 119, 38, 122, 40, 122, 84, 119, 86, 103, 79});
      c.Poly(ArmorShade, {105, 44, 119, 41, 120, 42, 120, 83, 118, 84, 105, 78});
      c.Line(105, 44, 105, 78, Light, 0.5f);
      c.Line(106, 78, 118, 83, Edge, 0.5f);
      c.Poly(Deep, {107, 67, 117, 66, 117, 79, 107, 75});
      c.Line(108, 73, 116, 76, Steel, 0.5f);
      c.R(116, 53, 2, 5, Ink);
      c.R(116.5f, 54, 0.5f, 3, Reflection);
      c.R(108, 47, 7, 1, Shadow);
      c.R(108, 49, 7, 0.5f, Steel);
      Bolt(c, 107, 45);
      Bolt(c, 118, 42);
      return;
    case DoorHint:
      for (float x : {122.0f, 178.0f}) {
        c.R(x, 41, 2, 5, HintMark);
        c.R(x, 77, 2, 5, HintMark);
      }
      c.R(122, 41, 7, 1, HintMark);
      c.R(173, 41, 7, 1, HintMark);
      c.R(122, 81, 7, 1, HintMark);
      c.R(173, 81, 7, 1, HintMark);
      return;
    case CabinFront:
      c.R(120, 38, 64, 2.5f, Ink);
      c.R(122, 39, 60, 0.75f, Steel);
      c.R(123, 40, 58, 0.5f, Light);
      c.R(124, 39.25f, 56, 0.25f, Reflection);
      c.R(165, 40, 17, 3, Ink);
      c.R(166, 41, 15, 1, ArmorShade);
      c.R(166, 42, 14, 0.5f, Steel);
      c.R(135, 39, 5, 0.5f, Deep);
      c.R(156, 39, 5, 0.5f, Deep);
      return;
    default:
      break;
  }
  // The closed door.
  c.R(122, 40, 60, 44, ArmorShade);
  c.Poly(Armor, {124, 45, 128, 42, 176, 42, 180, 47, 180, 78, 176, 83, 128, 83, 124, 79});
  c.Poly(Light, {124, 79, 128, 83, 176, 83, 179, 79, 172, 80, 130, 80, 126, 76});
  c.Poly(ArmorShade, {124, 42, 179, 42, 179, 49, 171, 53, 128, 53, 124, 49});
  c.Line(125, 48, 125, 76, Light, 0.5f);
  c.Line(180, 49, 180, 77, Shadow, 0.5f);
  c.Poly(Deep, {130, 67, 133, 65, 170, 65, 176, 71, 176, 82, 172, 84, 133, 84, 130, 81});
  c.Poly(Steel, {132, 68, 134, 66, 169, 66, 174, 71, 174, 81, 172, 83, 134, 83, 132, 81});
  c.R(134, 68, 39, 15, Glass);
  c.Poly(GlassHighlight, {168, 76, 173, 79, 173, 82, 168, 79});
  // Cuts out DriverWindow: 536 + 132 = 668 and 272 + 60 = 332. The glass painted above runs on to
  // 173 units, and the strip from 167 keeps its opaque pane.
  ClearRect(c, 536, 272, 668, 332);
  // Both glints lie inside the cleared window, so the cut has to come first or it would erase
  // them.
  c.Line(135, 81, 138, 79.5f, Reflection, 0.25f);
  c.Line(163, 69, 166, 70, Reflection, 0.25f);
  c.R(125, 63, 54, 1, ArmorShade);
  c.R(126, 64, 51, 0.5f, Light);
  c.R(127, 47, 39, 0.5f, Shadow);
  c.R(127, 47.5f, 39, 0.25f, Light);
  c.R(169, 57, 9, 3, Deep);
  c.R(170, 59, 7, 0.5f, Reflection);
  c.R(171, 57.5f, 5, 0.5f, Steel);
  c.R(176, 55, 1, 1, Rust);
  c.R(133, 55, 15, 5, ArmorShade);
  c.R(134, 58.5f, 12, 0.25f, Light);
  c.R(134, 56.5f, 8, 0.25f, Light);
  for (float y : {46.0f, 73.0f}) {
    c.R(120, y, 5, 3, Deep);
    c.R(121, y + 0.5f, 2, 2, Steel);
    c.R(121.5f, y + 1, 0.5f, 1, Reflection);
  }
  Bolt(c, 128, 44);
  Bolt(c, 176, 51);
  Bolt(c, 127, 79);
  Bolt(c, 179, 79);
}

std::vector<Pixel> VeduvezArmoredCarArt::PaintLayer(Layer layer) {
  switch (layer) {
    case Wheel: return PaintWheel(false);
    case FarWheel: return PaintWheel(true);
    case Chassis: return VeduvezVehicleArmorArt::For(false).Composite;
    default: {
      Canvas c = NewCanvas();
      CabinLayer(c, layer);
      return c.Take();
    }
  }
}

// The two wheel images are painted once and passed by pointer, so both vectors have to outlive the
// compose call. Far wheels are queued ahead of near ones.
std::vector<Pixel> VeduvezArmoredCarArt::Paint() {
  const std::vector<Pixel> far = PaintWheel(true), near = PaintWheel(false);
  std::vector<VehicleWheelStamp> wheels;
  for (const engine::Vec2& w : WheelCenters)
    wheels.push_back({&far, WheelDiameter, Trunc(w.x + FarWheelOffset.x) - 76, Trunc(w.y + FarWheelOffset.y) - 76});
  for (const engine::Vec2& w : WheelCenters) wheels.push_back({&near, WheelDiameter, Trunc(w.x) - 76, Trunc(w.y) - 76});
  // Listed from back to front, with the cabin behind the chassis that has the hole in it. DoorOpen
  // and DoorHint are left out because the preview shows the door shut.
  std::vector<Pixel> sheet = VeduvezComposeLayers(
      Width, Height, VehicleStampMode::Copy, wheels,
      {PaintLayer(Cabin), PaintLayer(Chassis), PaintWeapon(), PaintLayer(CabinFront), PaintLayer(DoorClosed)});
  // Foreground panels are stamped after the composition so that they can lie over the closed door.
  for (const auto& panel : VeduvezVehicleArmorArt::For(false).Panels)
    if (panel.Foreground) Stamp(sheet, panel.Pixels, panel.Rect.width, panel.Rect.x, panel.Rect.y);
  return sheet;
}
