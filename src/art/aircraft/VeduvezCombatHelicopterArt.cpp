/*
 * Paints the combat helicopter from shapes in code, one transparent sheet per layer. Canvas shapes
 * are given in design units of four pixels with y upward, while rectangles and points such as
 * DriverWindow and WheelCenters are in pixels. PaintLayer hands out single layers, and Paint
 * stacks them into a complete picture, blends the pane from PaintGlass into the window and stamps
 * weapon and rotor parts last. The layers fit together only because they repeat the same door
 * opening, 120 to 184 across and 40 to 84 up, so a change to it has to be made in all of them.
 */
#include "art/aircraft/VeduvezCombatHelicopterArt.h"

#include <algorithm>
#include <cmath>

#include "art/ground_vehicles/VeduvezVehicleShapes.h"

namespace {

using C = VeduvezCombatHelicopterArt;
using Canvas = VeduvezVehicleCanvas;
using L = VeduvezArmoredCarArt;

constexpr float TwoPi = 6.2831855f;

// Binds the shared bolt shape to this aircraft's ink, steel and edge colours.
void Bolt(Canvas& c, float x, float y) { VeduvezVehicleShapes::Bolt(c, x, y, C::Ink, C::Steel, C::Edge); }

// Builds the airframe from back to front. Each part starts as an ink silhouette and is then filled
// with slightly smaller shapes, so the ink left at the rim becomes the outline. Swapping a fill
// with its silhouette would hide the fill.
std::vector<Pixel> Chassis() {
  Canvas c = C::NewCanvas();
  // Fin and boom under one outline.
  c.Poly(C::Ink, {8, 102, 28, 102, 34, 78, 110, 69, 110, 48, 100, 50, 40, 62, 22, 66, 14, 72});
  c.Poly(C::Steel, {10.5f, 100, 26, 100, 31, 79, 24, 68, 16, 73});
  c.Poly(C::HullLight, {10.5f, 100, 26, 100, 26.5f, 98, 11, 98});
  c.R(17, 96, 9, 1, C::Edge);
  // The boom is shaded in two passes: a dark body, then a steel strip along its sloping length.
  c.Poly(C::Dark, {30, 66, 40, 64, 100, 52, 108, 50, 108, 67, 34, 76});
  c.Poly(C::Steel, {34, 72, 108, 64, 108, 62, 34, 70});
  c.Line(41, 70, 93, 65, C::HullLight, 0.5f);
  c.R(21, 85, 7, 5, C::Ink);
  c.R(22, 86, 4, 3, C::Red);
  c.R(24, 75, 10, 7, C::Ink);
  c.R(26, 77, 6, 3, C::Steel);
  c.Line(30, 83, 26, 91, C::HullLight, 0.5f);
  c.Line(20, 94, 26, 82, C::Dark, 0.5f);
  c.Line(20.5f, 94, 26.5f, 82, C::Light, 0.5f);
  c.R(17, 95, 8, 1, C::Red);
  c.R(18, 96, 6, 0.5f, C::Gold);
  // Seams and bolts follow the falling line of the boom. The formula gives y = 67.2 at x = 48,
  // 65.5 at 65 and 63.8 at 82, so a new seam only needs its x.
  for (float x : {48.0f, 65.0f, 82.0f}) {
    const float y = 68 - 0.1f * (x - 40);
    c.Line(x, y - 3, x + 1, y + 0.5f, C::Ink, 0.5f);
    c.Line(x + 1, y - 3, x + 2, y + 0.5f, C::Light, 0.25f);
    Bolt(c, x + 4, y - 1);
  }
  // The hull and its pointed nose.
  c.Poly(C::Ink, {91, 49, 96, 80, 103, 94, 110, 96, 177, 96, 192, 88, 212, 74, 232, 59, 232, 50, 212, 42, 184, 35, 112, 35, 98, 42});
  c.Poly(C::Hull, {94, 50, 98.5f, 79, 105, 92, 111, 94, 176, 94, 190.5f, 86.5f, 210.5f, 72.5f, 229, 58, 229, 51, 211, 44,
                   183.5f, 37.5f, 113, 37.5f, 100, 43.5f});
  // The first four points are the hull's own upper edge, which keeps the highlight flush with it.
  // Moving those hull points means moving these as well.
  c.Poly(C::HullLight, {105, 92, 111, 94, 176, 94, 190.5f, 86.5f, 189, 85, 175, 91.5f, 112, 91.5f, 106, 89.5f});
  c.Poly(C::Dark, {100, 43.5f, 113, 37.5f, 183.5f, 37.5f, 211, 44, 212, 46.5f, 184, 40.5f, 114, 40.5f, 101, 46});
  c.Line(108, 87, 173, 88, C::Edge, 0.55f);
  c.Line(176, 89, 191, 80, C::HullLight, 0.45f);
  // Canopy over the nose.
  c.Poly(C::Ink, {185, 57, 185, 81, 194, 81, 210, 72, 224, 62, 224, 57});
  // Sits inside the ink shape drawn just before it, which leaves the canopy frame visible around
  // the glass.
  c.Poly(C::Glass, {187, 59, 187, 79, 194, 79, 209, 70.5f, 221.5f, 61.5f, 221.5f, 59});
  c.Poly(C::Glint, {196, 61, 200, 61, 208, 69.5f, 205, 71.5f});
  c.Line(198, 69, 209, 62, C::Edge, 0.25f);
  c.R(184, 62, 3, 20, C::Ink);
  // Chin and nose sensor.
  c.Poly(C::Shade, {188, 46, 214, 43, 214, 49, 205, 54, 190, 54});
  c.Line(189, 54, 200, 54, C::HullLight, 0.5f);
  c.Line(190, 44, 203, 48, C::Ink, 0.5f);
  c.Line(190, 45, 201, 48, C::Light, 0.5f);
  Bolt(c, 190, 51);
  Bolt(c, 201, 51);
  c.Poly(C::Ink, {216, 53.5f, 218, 50, 225, 50, 227, 53.5f, 225, 57, 218, 57});
  c.R(219, 52, 6, 3, C::Glass);
  c.R(220, 54, 4, 0.5f, C::Glint);
  c.R(224, 53, 0.5f, 1, C::Edge);
  // Each slot is an ink bar with a thin light strip along its right side, which makes it read as
  // cut into the metal.
  for (float x : {190.0f, 193.0f, 196.0f, 199.0f}) {
    c.R(x, 56, 1, 3, C::Ink);
    c.R(x + 1, 56, 0.25f, 3, C::Light);
  }
  c.Line(96, 53, 107, 46, C::HullLight, 0.5f);
  c.Line(119, 52, 119, 80, C::Dark, 0.5f);
  Bolt(c, 97, 81);
  Bolt(c, 113, 82);
  Bolt(c, 107, 48);
  c.R(108, 43, 10, 3, C::Red);
  c.R(109, 44, 8, 1, C::Gold);
  c.R(202, 48, 16, 3, C::Red);
  c.R(204, 49, 12, 0.5f, C::Gold);
  // Engine panel aft of the cabin.
  c.R(95, 57, 14, 2, C::Dark);
  c.R(96, 58, 12, 1, C::Steel);
  c.R(95, 78, 17, 1, C::HullLight);
  c.R(98, 54, 18, 27, C::Ink);
  c.R(100, 55, 14, 24, C::Steel);
  c.R(100, 79, 14, 0.5f, C::Light);
  c.R(100, 55, 0.5f, 24, C::HullLight);
  // Five louvres at a spacing of four units and a height of two, so steel of the same height shows
  // between them.
  for (float y : {58.0f, 62.0f, 66.0f, 70.0f, 74.0f}) {
    c.R(102, y, 10, 2, C::Ink);
    c.R(103, y, 8, 0.5f, C::Light);
  }
  Bolt(c, 100, 56);
  Bolt(c, 114, 78);
  // Roof engine, roof housing and mast.
  c.Poly(C::Ink, {98, 90, 128, 90, 124, 102, 102, 102});
  c.Poly(C::Steel, {100, 91.5f, 126, 91.5f, 122.5f, 100.5f, 103.5f, 100.5f});
  c.Line(104, 100, 122, 100, C::HullLight, 0.5f);
  c.Line(104, 101, 118, 101, C::Edge, 0.25f);
  c.R(105, 95, 4, 4, C::Dark);
  c.R(115, 95, 4, 4, C::Dark);
  c.R(106, 95, 2, 1, C::Edge);
  c.R(116, 95, 2, 1, C::Edge);
  c.Poly(C::Ink, {141, 93, 181, 93, 177, 103, 145, 103});
  c.Poly(C::Steel, {143, 94.5f, 179, 94.5f, 175.5f, 101.5f, 146.5f, 101.5f});
  c.R(149, 101, 21, 0.5f, C::HullLight);
  c.R(151, 102, 15, 0.25f, C::Edge);
  for (float x : {150.0f, 155.0f, 160.0f, 165.0f, 170.0f}) {
    c.R(x, 96, 2, 4, C::Ink);
    c.R(x + 0.5f, 96, 0.5f, 3, C::Light);
  }
  c.R(128, 94, 8, 16, C::Ink);
  c.R(130, 97, 4, 10, C::Steel);
  c.R(131, 98, 0.5f, 8, C::Edge);
  c.R(129, 98, 6, 1, C::Dark);
  c.R(129, 104, 6, 1, C::Light);
  // These two struts reach down from the hull. Their lower ends at y = 27 are the 108 pixel
  // bottoms of the last two rectangles in Shapes.
  c.R(132, 27, 6, 11, C::Ink);
  c.R(134, 28, 2, 8, C::Light);
  c.R(182, 27, 6, 14, C::Ink);
  c.R(184, 28, 2, 11, C::Glint);
  // The aperture.
  c.ClearRect(C::DoorRect);
  // The doorway was cleared after all the shapes because the hull polygon covers it. Detail added
  // after the clearing would stand in the opening and hide the cabin.
  return c.Take();
}

// Paints the interior seen through the doorway. It lies under the airframe in Paint, so only what
// the cleared opening exposes remains visible.
std::vector<Pixel> Cabin() {
  Canvas c = C::NewCanvas();
  // Fills the opening exactly, from 120 to 184 and from 40 to 84, so that no transparent gap is
  // left behind the door window.
  c.R(120, 40, 64, 44, C::Ink);
  c.R(122, 42, 60, 40, C::Dark);
  c.Poly(C::Steel, {123, 66, 127, 62, 177, 62, 181, 66, 181, 80, 177, 84, 127, 84, 123, 80});
  c.Poly(C::Glass, {135, 64, 176, 64, 178, 66, 178, 79, 176, 81, 135, 81, 133, 79, 133, 66});
  c.Line(135, 79, 147, 82, C::Glint, 0.55f);
  c.Line(160, 66, 169, 69, C::Edge, 0.35f);
  c.R(123, 80, 58, 2, C::Hull);
  c.R(125, 81, 54, 0.5f, C::HullLight);
  // The seat's height comes from the cushion point that H defines, turned from pixels into units.
  // A cushion at y = 240 would give 60, making the ink block 12 high and the steel 10. The value
  // must stay above 50, or the steel block has no height left.
  const float top = C::H::SeatCushion.y / 4;
  c.R(134, 48, 22, top - 48, C::Ink);
  c.R(136, 50, 18, top - 50, C::Steel);
  c.R(137, top - 0.25f, 14, 0.25f, C::Edge);
  c.R(134, 53, 4, 20, C::Ink);
  c.R(136, 54, 2, 17, C::Steel);
  c.R(137, 55, 0.5f, 14, C::Light);
  c.R(136, 42, 20, 1, C::Ink);
  c.R(139, 43, 3, 6, C::Steel);
  c.R(151, 43, 2, 6, C::Steel);
  c.R(167, 47, 13, 19, C::Ink);
  c.R(169, 56, 9, 9, C::Shade);
  c.R(170, 58, 4, 2, C::Glint);
  c.R(175, 58, 2, 2, C::Gold);
  c.R(170, 63, 8, 0.5f, C::Edge);
  c.Line(172, 54, 157, 61, C::Steel, 0.7f);
  c.R(151, 62, 11, 1, C::Ink);
  c.R(152, 63, 1, 4, C::Steel);
  c.R(161, 63, 1, 4, C::Steel);
  c.R(124, 40, 58, 1, C::Light);
  c.R(124, 40, 0.5f, 40, C::HullLight);
  return c.Take();
}

// Draws what lies in front of the airframe: the frame of the doorway and the wheel legs. The sill
// and both posts end where the opening starts, while the upper strip reaches one unit into it,
// from 83 to 84.
std::vector<Pixel> CabinFront() {
  Canvas c = C::NewCanvas();
  c.R(120, 35, 64, 5, C::Ink);
  c.R(122, 38, 60, 1, C::Steel);
  c.R(124, 39, 56, 0.5f, C::Edge);
  c.R(117, 40, 3, 44, C::Ink);
  c.R(118, 42, 1, 40, C::HullLight);
  c.R(184, 40, 3, 44, C::Ink);
  c.R(185, 42, 1, 40, C::Steel);
  c.R(120, 83, 64, 2, C::Dark);
  c.R(122, 84, 60, 1, C::HullLight);
  // The legs follow the wheel centres sideways only. A centre at x = 400 gives a = 100 and a leg
  // from (95, 32) to (100, 16). The heights are fixed numbers, so moving the wheels up or down
  // also means editing these lines.
  for (const engine::Vec2& w : C::WheelCenters) {
    const float a = w.x / 4;
    c.Line(a - 5, 32, a, 16, C::Ink, 2);
    c.Line(a - 4.5f, 31, a + 0.5f, 17, C::Light, 1);
    c.Line(a - 4, 30, a + 1, 18, C::Edge, 0.25f);
    c.Line(a - 5, 29, a - 7, 22, C::Ink, 1);
    c.Line(a - 7, 22, a, 18, C::Steel, 1);
    c.R(a - 7, 31, 5, 3, C::Dark);
    c.R(a - 6, 33, 3, 0.5f, C::HullLight);
    Bolt(c, a + 1, 16);
  }
  return c.Take();
}

// Marks the four corners of the opening with brackets, each made of an upright and a flat bar that
// overlap. The rest of the sheet stays transparent, so it can lie over either door state.
std::vector<Pixel> DoorHint() {
  Canvas c = C::NewCanvas();
  for (float x : {122.0f, 178.0f}) {
    c.R(x, 41, 2, 5, C::Glint);
    c.R(x, 77, 2, 5, C::Glint);
  }
  c.R(122, 41, 8, 1, C::Glint);
  c.R(172, 41, 8, 1, C::Glint);
  c.R(122, 81, 8, 1, C::Glint);
  c.R(172, 81, 8, 1, C::Glint);
  return c.Take();
}

// Returns one of two separate drawings on the same full-size canvas; a caller shows one of them at
// a time.
std::vector<Pixel> Door(bool open) {
  Canvas c = C::NewCanvas();
  // The open door is a narrow panel from 101 to 117, just aft of the doorway's rear post, so it
  // leaves the opening free. Its window is painted as plain colour and not cut out.
  if (open) {
    c.R(101, 40, 16, 44, C::Ink);
    c.R(102, 41, 14, 42, C::Shade);
    c.Poly(C::Hull, {103, 43, 115, 43, 115, 60, 103, 57});
    c.R(104, 63, 10, 17, C::Glass);
    c.Line(105, 66, 111, 78, C::Glint, 0.5f);
    c.Line(103, 81, 115, 82, C::Edge, 0.5f);
    c.R(104, 51, 5, 2, C::Dark);
    c.R(105, 52, 3, 0.5f, C::Light);
    c.R(107, 46, 5, 3, C::Red);
    c.R(108, 48, 3, 0.5f, C::Gold);
    Bolt(c, 103, 43);
    Bolt(c, 114, 43);
    Bolt(c, 114, 81);
    return c.Take();
  }
  // Covers the whole opening, so the cabin can be seen only through the window that is cut out at
  // the end.
  c.R(120, 40, 64, 44, C::Ink);
  c.Poly(C::Hull, {122, 42, 182, 42, 182, 56, 122, 60});
  c.Poly(C::Shade, {122, 42, 182, 42, 182, 47, 122, 49});
  c.Line(124, 43, 124, 57, C::HullLight, 0.5f);
  c.Line(126, 57, 164, 55, C::Light, 0.5f);
  c.Poly(C::Steel, {122, 60, 181, 56, 181, 83, 122, 83});
  c.R(123, 80, 58, 2, C::HullLight);
  c.R(127, 60, 3, 17, C::Steel);
  c.R(128, 61, 1, 15, C::Edge);
  c.R(125, 51, 10, 3, C::Dark);
  c.R(126, 52, 8, 1, C::Light);
  c.R(145, 45, 16, 7, C::Ink);
  c.R(147, 47, 3, 3, C::Gold);
  c.R(153, 47, 6, 3, C::Red);
  c.R(148, 48, 1, 1, C::Edge);
  c.R(169, 51, 8, 0.5f, C::HullLight);
  c.R(169, 49, 5, 0.5f, C::Light);
  c.R(171, 44, 8, 2, C::Dark);
  c.R(172, 45, 6, 0.25f, C::Light);
  c.Line(127, 58, 178, 58, C::HullLight, 0.35f);
  Bolt(c, 128, 44);
  Bolt(c, 176, 51);
  Bolt(c, 127, 79);
  Bolt(c, 179, 79);
  // Cutting comes last, or later shapes would fill the hole again. PaintGlass uses the same
  // rectangle and predicate, so the pane fits the hole pixel for pixel.
  c.ClearInRect(C::DriverWindow, C::IsDriverWindowPixel);
  return c.Take();
}

// The width is the row length of the source, which may be smaller than the sheet. The position is
// its corner and is cut to whole pixels.
void CopyOver(std::vector<Pixel>& target, const std::vector<Pixel>& source, int width, engine::Vec2 at) {
  VeduvezVehicleStamp(target, C::Width, C::Height, source, width, static_cast<int>(at.x), static_cast<int>(at.y),
                      VehicleStampMode::Copy);
}

// Turns a 0 to 1 channel into a byte by clamping and then rounding, so 0.5 becomes 127.5 and is
// stored as 128. The clamp keeps values slightly out of range from wrapping round.
uint8_t Byte(float v) { return static_cast<uint8_t>(engine::mathf::RoundEven(255 * engine::mathf::Clamp01(v))); }

}  // namespace

// Rectangles in sheet pixels that approximate the body and leave the doorway free. The gap runs
// from 480 to 736 and from 160 to 336, which is the opening of 120 to 184 by 40 to 84 units times
// four. Some rectangles overlap, so their areas cannot simply be summed.
const std::vector<engine::Rect>& VeduvezCombatHelicopterArt::Shapes() {
  static const std::vector<engine::Rect> shapes = {
      {32, 376, 80, 32},   {72, 320, 72, 56},   {96, 268, 64, 52},  {160, 256, 88, 36},  {248, 240, 88, 40},
      {336, 228, 68, 52},  {368, 204, 36, 128}, {404, 160, 76, 176}, {480, 140, 256, 20}, {468, 160, 12, 176},
      {480, 336, 256, 40}, {736, 160, 20, 176}, {756, 176, 48, 140}, {804, 184, 48, 104}, {852, 192, 48, 68},
      {900, 200, 28, 36},  {400, 368, 108, 40}, {572, 376, 144, 32}, {512, 384, 32, 56},  {528, 108, 24, 32},
      {728, 108, 24, 52}};
  return shapes;
}

// Recolours finished rotor art into this aircraft's palette by brightness, keeping the shape and
// its soft edges. The vector is taken by value, so the caller's pixels stay as they were unless it
// moves them in.
std::vector<Pixel> VeduvezCombatHelicopterArt::RotorMap(std::vector<Pixel> source) {
  for (Pixel& p : source) {
    if (p.a == 0) continue;
    const int r = p.r, g = p.g, b = p.b, s = r + g + b;
    uint32_t c;
    // Red is tested before brightness because a red's channel sum would otherwise turn it into a
    // metal tone: (150, 60, 50) sums to 260 and would become Rotor. A grey of 100 per channel sums
    // to 300 and does become Rotor, while 110 gives 330 and Steel.
    if (r > b + 35 && r > g + 15) c = Red;
    else if (s <= 212) c = Ink;
    else if (s <= 302) c = Rotor;
    else if (s <= 392) c = Steel;
    else if (s <= 512) c = HullLight;
    else if (s <= 632) c = Light;
    else c = Edge;
    // The alpha is saved first because the whole pixel is replaced on the next line.
    const uint8_t a = p.a;
    p = PixelLandscape::Hex(c);
    p.a = a;
  }
  return source;
}

// Computes each pixel from its distance and angle to the hub. The centre and outer radius are
// written as 44, half of an 88 pixel wheel, so WheelDiameter cannot be changed alone.
std::vector<Pixel> VeduvezCombatHelicopterArt::Wheel(bool far) {
  std::vector<Pixel> sheet(static_cast<size_t>(WheelDiameter) * WheelDiameter);
  const Pixel ink = PixelLandscape::Hex(Ink);
  for (int r = 0; r < WheelDiameter; ++r)
    for (int col = 0; col < WheelDiameter; ++col) {
      const float x = static_cast<float>(col) + 0.5f - 44, y = static_cast<float>(r) + 0.5f - 44;
      const float rho = std::sqrt(x * x + y * y), th = std::atan2(y, x);
      if (rho > 44) continue;
      const bool lit = y - x > 0;
      auto frac = [](float v) { return v - std::floor(v); };
      uint32_t c;
      // Rings run from the rim inward and each test assumes that the ones before it failed. A
      // radius of 30 fails the first three and becomes Dark.
      if (rho > 42.5f) c = Ink;
      else if (rho > 35.2f) c = frac(th * 24 / TwoPi) < 0.16f ? Ink : (lit ? Shade : Rotor);
      else if (rho > 32.56f) c = Ink;
      else if (rho > 29) c = Dark;
      else if (rho > 26) c = Ink;
      else if (rho > 23) c = lit ? Edge : Steel;
      else if (rho > 18) c = lit ? Light : Shade;
      else if (rho > 8) {
        // Divides the turn into five sectors of 72 degrees. At angle 0 the fraction is 0 and gives
        // a steel spoke; at 36 degrees it is 0.5 and gives a dark opening.
        const float s = frac(th * 5 / TwoPi);
        c = s > 0.28f && s < 0.76f ? Ink : Steel;
      } else if (rho > 5) c = Ink;
      else c = y > 1 ? Edge : Light;
      // Five studs sit 72 degrees apart on a radius of 21, inside the hub ring. They are tested
      // after the rings so that they replace its colour. The sum of the two distances makes each
      // one a small diamond with a light upper half.
      for (int k = 0; k < 5; ++k) {
        const float al = static_cast<float>(k) * 72 * 0.017453292f;
        const float bx = 21 * std::cos(al), by = 21 * std::sin(al);
        if (std::fabs(x - bx) + std::fabs(y - by) < 2.5f) c = y - by > 0 ? Edge : Dark;
      }
      Pixel p = PixelLandscape::Hex(c);
      // Moves each channel 35 % of the way to the ink so that the far wheel recedes. A channel of
      // 200 with ink at 20 becomes 137.
      if (far) {
        auto move = [](uint8_t v, uint8_t to) {
          const float f = static_cast<float>(v) / 255, t = static_cast<float>(to) / 255;
          return Byte(f + (t - f) * 0.35f);
        };
        p = Pixel(move(p.r, ink.r), move(p.g, ink.g), move(p.b, ink.b), 255);
      }
      sheet[static_cast<size_t>(r) * WheelDiameter + col] = p;
    }
  return sheet;
}

// Paints the requested layer anew on each call and keeps no copy, so a caller that needs it
// repeatedly should hold on to the result. Wheel layers are squares of WheelDiameter, while the
// others have the full sheet size.
std::vector<Pixel> VeduvezCombatHelicopterArt::PaintLayer(VeduvezArmoredCarArt::Layer layer) {
  switch (layer) {
    case L::Chassis: return Chassis();
    case L::Wheel: return Wheel(false);
    case L::FarWheel: return Wheel(true);
    case L::Cabin: return Cabin();
    case L::DoorClosed: return Door(false);
    case L::DoorOpen: return Door(true);
    case L::DoorHint: return DoorHint();
    case L::CabinFront: return CabinFront();
    // A layer without art here still yields a sheet of full size, so callers can stamp it without
    // a special case.
    default: return std::vector<Pixel>(static_cast<size_t>(Width) * Height);
  }
}

// Returns a pane of the window's size, not the sheet's; the caller has to add the window's corner
// when placing it.
std::vector<Pixel> VeduvezCombatHelicopterArt::PaintGlass() {
  const int w = static_cast<int>(DriverWindow.width), h = static_cast<int>(DriverWindow.height);
  std::vector<Pixel> glass(static_cast<size_t>(w) * h);
  for (int r = 0; r < h; ++r)
    for (int i = 0; i < w; ++i) {
      if (!IsDriverWindowPixel({DriverWindow.x + static_cast<float>(i) + 0.5f, DriverWindow.y + static_cast<float>(r) + 0.5f}))
        continue;
      // d and e are the pixel's centre in units from the window's corner, and f is constant along
      // a slanted line. Column 120 in row 20 gives d = 30.125, e = 5.125 and f = 26.025, which
      // falls in the Glint band.
      const float d = (static_cast<float>(i) + 0.5f) / 4, e = (static_cast<float>(r) + 0.5f) / 4, f = d - 0.8f * e;
      uint32_t c = Glass;
      uint8_t a = 80;
      // The order decides overlaps: the top reflection wins over both slanted streaks, and the
      // steel tint applies only where none of them does. That tint keeps the basic alpha of 80.
      if (d > 7 && d < 32 && e > 18.5f) c = Light, a = 115;
      else if (f > 25 && f < 27) c = Glint, a = 130;
      else if (f > 29 && f < 29.5f) c = Edge, a = 165;
      else if (e > 14) c = Steel;
      Pixel p = PixelLandscape::Hex(c);
      p.a = a;
      glass[static_cast<size_t>(r) * w + i] = p;
    }
  return glass;
}

// Draws the weapon at its final place on a full-size canvas, so it can be stamped at the origin.
std::vector<Pixel> VeduvezCombatHelicopterArt::PaintWeapon() {
  Canvas c = NewCanvas();
  c.R(171, 30, 10, 14, Ink);
  c.R(174, 32, 4, 10, Steel);
  c.R(175, 33, 2, 8, HullLight);
  // The two pods are the same drawing, each eight units high. Starting at 28 and 36 makes them
  // touch without overlapping, so a change in height needs new start values.
  for (float y0 : {28.0f, 36.0f}) {
    c.Poly(Ink, {179, y0, 226, y0, 230, y0 + 2, 230, y0 + 6, 226, y0 + 8, 179, y0 + 8, 176, y0 + 5});
    c.R(181, y0 + 2, 44, 4, Shade);
    c.R(182, y0 + 5, 41, 1, Light);
    c.R(184, y0 + 1, 3, 6, Steel);
    c.R(185, y0 + 2, 1, 4, Edge);
    c.R(213, y0 + 1, 3, 6, Red);
    c.R(226, y0 + 2, 4, 4, Ink);
    c.R(227, y0 + 3, 2, 2, Gold);
    c.R(228, y0 + 3, 1, 1, Edge);
    for (float x : {192.0f, 197.0f, 202.0f, 207.0f}) {
      c.R(x, y0 + 3, 2, 2, Ink);
      c.R(x + 0.5f, y0 + 3, 1, 1, Dark);
    }
    c.R(181, y0 + 1, 8, 1, HullLight);
    c.R(218, y0 + 6, 7, 1, Steel);
  }
  c.R(180, 26, 4, 2, Dark);
  c.R(183, 25, 1, 3, Gold);
  return c.Take();
}

// Paints a whole two-sided rotor on a canvas of its own. The shapes run from 0 to 200 units and
// from 0 to 4, which is 800 by 16 pixels, with the hub block centred on 100.
std::vector<Pixel> VeduvezCombatHelicopterArt::PaintBlade(bool droop) {
  Canvas c = NewCanvas(2 * RotorSpan, BladeChord);
  c.Poly(Ink, {0, 1, 6, 0, 194, 0, 200, 1, 200, 3, 194, 4, 6, 4, 0, 3});
  c.R(6, 0.75f, 188, 2.5f, Rotor);
  c.R(12, 2.5f, 176, 0.5f, Steel);
  c.R(17, 3, 62, 0.25f, Light);
  c.R(121, 3, 62, 0.25f, Light);
  // The marks mirror each other around the middle: 5 to 14 on one side, 186 to 195 on the other.
  for (float x : {5.0f, 186.0f}) {
    c.R(x, 1, 9, 2, Red);
    c.R(x + 1, 2.5f, 7, 0.5f, Gold);
    c.R(x + 3, 1, 1, 1.5f, Ink);
  }
  c.R(92, 1, 16, 2, Steel);
  c.R(97, 0, 6, 4, Ink);
  c.R(98, 1, 4, 2, Light);
  // The drooping form is derived from the finished straight blade, so both always share the same
  // markings.
  return droop ? H::Droop(c.Pixels()) : c.Take();
}

std::vector<Pixel> VeduvezCombatHelicopterArt::Paint() {
  // Named variables are needed here because the stamps keep pointers to these sheets until the
  // layers are composed.
  const std::vector<Pixel> far = Wheel(true), near = Wheel(false);
  std::vector<VehicleWheelStamp> wheels;
  for (const engine::Vec2& w : WheelCenters)
    wheels.push_back({&far, WheelDiameter, static_cast<int>(w.x + FarWheelOffset.x - 44), static_cast<int>(w.y + FarWheelOffset.y - 44)});
  for (const engine::Vec2& w : WheelCenters) wheels.push_back({&near, WheelDiameter, static_cast<int>(w.x - 44), static_cast<int>(w.y - 44)});
  // The cabin comes before the airframe so that it shows only through the cleared doorway. The
  // closed door then covers it again, except for the cut-out window.
  std::vector<Pixel> sheet = VeduvezComposeLayers(Width, Height, VehicleStampMode::Copy, wheels,
                                                  {Cabin(), Chassis(), CabinFront(), Door(false)});
  const std::vector<Pixel> glass = PaintGlass();
  const int gw = static_cast<int>(DriverWindow.width), gx = static_cast<int>(DriverWindow.x), gy = static_cast<int>(DriverWindow.y);
  // An empty window gives an empty pane, so the loop does not run and gw is never used as a zero
  // divisor.
  for (size_t k = 0; k < glass.size(); ++k) {
    const Pixel& s = glass[k];
    if (s.a == 0) continue;
    const int x = gx + static_cast<int>(k % gw), y = gy + static_cast<int>(k / gw);
    if (x < 0 || y < 0 || x >= Width || y >= Height) continue;
    Pixel& d = sheet[static_cast<size_t>(y) * Width + x];
    const float a = std::min(static_cast<float>(s.a) / 255, 1.0f);
    // Mixes in the 0 to 1 range and rounds through Byte, whereas BlendGlass drops the fraction.
    // The two can therefore differ by one step on the same input.
    auto mix = [a](uint8_t dst, uint8_t src) {
      const float fd = static_cast<float>(dst) / 255;
      return Byte(fd + a * (static_cast<float>(src) / 255 - fd));
    };
    const float da = static_cast<float>(d.a) / 255;
    // The alpha grows by the share of what was still transparent: an opaque pixel stays at 255,
    // and an empty one takes the alpha of the glass.
    d = Pixel(mix(d.r, s.r), mix(d.g, s.g), mix(d.b, s.b), Byte(da + a * (1 - da)));
  }
  CopyOver(sheet, PaintWeapon(), Width, {0, 0});
  // Each offset is half the size of the stamped part, which centres it on its rotor head: 400 and
  // 8 for the 800 by 16 blade. The numbers are written out, so a new span or hub size has to be
  // matched here. The hub follows the blade because it covers the blade's middle.
  CopyOver(sheet, PaintBlade(false), 2 * RotorSpan, RotorHead - engine::Vec2(400, 8));
  CopyOver(sheet, PaintHub(), H::HubSide, RotorHead - engine::Vec2(8, 8));
  CopyOver(sheet, PaintTailBlades(), 2 * TailRotorSpan, TailRotorHead - engine::Vec2(56, 56));
  return sheet;
}
