/*
 * Paints the supercar from filled polygons, lines and small boxes, with rows counted upward from
 * the bottom of the sheet. Shell draws the complete closed body, and PaintLayer cuts that one
 * picture along DoorOutline into chassis and door, so the two parts fit wherever the outline runs.
 * The driver's window is left out of both and comes back from PaintGlass as a translucent sheet.
 * Paint combines wheels, cabin, body layers and glass into one sprite. Later shapes cover earlier
 * ones, so the order of calls inside a painter is part of the drawing.
 */
#include "art/ground_vehicles/VeduvezSupercarArt.h"

#include <cmath>

namespace {

using S = VeduvezSupercarArt;
using Canvas = VeduvezVehicleCanvas;
using L = VeduvezArmoredCarArt;

void Line(Canvas& c, int x, int y, int ex, int ey, uint32_t rgb) { c.PixelLine(x, y, ex, ey, rgb); }
void R(Canvas& c, int x, int y, int w, int h, uint32_t rgb) { c.painter.R(x, y, w, h, rgb); }
void Chamfer(Canvas& c, int x, int y, int w, int h, int cut, uint32_t rgb) { c.painter.Chamfer(x, y, w, h, cut, rgb); }

// The two struts start at rows 87 and 90, below the body's top edge at those places. Bodywork is
// painted afterwards and hides their feet; painted the other way round, the struts would stand in
// front of the body.
void RearWing(Canvas& c) {
  c.Poly(S::Ink, {38, 87, 44, 87, 49, 108, 43, 108});
  c.Poly(S::SteelShade, {41, 89, 43, 89, 47, 107, 45, 107});
  c.Poly(S::Ink, {83, 90, 89, 90, 94, 108, 88, 108});
  c.Poly(S::Steel, {87, 92, 89, 92, 92, 107, 90, 107});
  c.Poly(S::Ink, {16, 108, 20, 116, 105, 116, 113, 111, 110, 106, 20, 106});
  c.Poly(S::Deep, {20, 109, 23, 113, 104, 113, 109, 110, 107, 108});
  R(c, 24, 113, 77, 1, S::SteelLight);
  R(c, 65, 114, 37, 1, S::Pale);
  Chamfer(c, 16, 106, 8, 13, 2, S::Ink);
  R(c, 18, 109, 4, 7, S::CoralDeep);
  R(c, 19, 116, 3, 1, S::CoralLight);
}

// Ink lays down the full silhouette, and CoralDeep is inset in it so that a dark outline stays: at
// x 143 the ink starts at row 28 and the coral at 32. If a point of the silhouette moves, the
// matching points of the inner polygons have to follow.
void Bodywork(Canvas& c) {
  c.Poly(S::Ink, {8, 39, 17, 70, 27, 89, 113, 97, 161, 127, 177, 132, 250, 132, 267, 127, 315, 96, 374, 88, 417, 74,
                  435, 58, 440, 37, 424, 31, 382, 31, 371, 28, 142, 28, 129, 32, 22, 32});
  c.Poly(S::CoralDeep, {12, 41, 21, 70, 30, 86, 115, 94, 163, 124, 179, 129, 249, 129, 265, 124, 314, 93, 373, 85, 415, 71,
                        432, 56, 436, 39, 423, 35, 382, 35, 370, 32, 143, 32, 130, 36, 24, 36});
  c.Poly(S::Coral, {18, 55, 25, 73, 33, 85, 117, 91, 165, 123, 179, 127, 248, 127, 263, 122, 312, 91, 373, 83, 413, 69,
                    429, 55, 415, 48, 151, 46, 126, 50});
  c.Poly(S::CoralLight, {29, 83, 117, 90, 165, 123, 179, 127, 248, 127, 263, 122, 313, 90, 373, 82, 412, 68, 401, 71,
                         369, 78, 309, 86, 260, 118, 246, 123, 180, 123, 168, 119, 120, 86, 32, 79});
  R(c, 178, 129, 70, 1, S::Ivory);
  R(c, 208, 130, 37, 1, S::Sun);
  Line(c, 267, 122, 312, 93, S::Ivory);
  Line(c, 318, 92, 371, 85, S::Ivory);
  Line(c, 373, 84, 410, 72, S::CoralLight);
  c.Poly(S::Deep, {22, 34, 132, 37, 145, 32, 369, 32, 383, 36, 433, 39, 432, 43, 382, 41, 369, 37, 146, 37, 133, 42, 23, 39});
  c.Poly(S::Steel, {145, 34, 369, 34, 381, 38, 369, 36, 146, 36});
  c.Poly(S::CoralLight, {146, 44, 286, 48, 295, 51, 148, 48});
  c.Poly(S::Ivory, {151, 45, 279, 49, 284, 50, 151, 47});
  // Seven slats, x 47 to 101, six pixels wide with three between them. The light row lies directly
  // above the dark bar and starts one pixel further in.
  for (int x = 47; x <= 101; x += 9) {
    R(c, x, 88, 6, 2, S::CoralDeep);
    R(c, x + 1, 90, 5, 1, S::CoralLight);
  }
  Line(c, 325, 88, 390, 76, S::CoralDeep);
  Line(c, 326, 89, 389, 77, S::CoralLight);
}

// Both Shell and PaintGlass run this, so the window sheet carries the same tints and streaks as
// the glass painted on the body. The ink polygon goes first and remains visible as a frame around
// the smaller teal bands.
void Glazing(Canvas& c) {
  c.Poly(S::Ink, {126, 91, 168, 122, 180, 126, 247, 126, 262, 121, 308, 91, 303, 87, 132, 87});
  // Three glass bands, each inside the last, lighter toward the roof.
  c.Poly(S::TealDeep, {135, 92, 169, 119, 181, 122, 246, 122, 260, 117, 300, 92});
  c.Poly(S::TealShade, {143, 95, 171, 116, 182, 120, 245, 120, 258, 115, 295, 95});
  c.Poly(S::Teal, {155, 102, 173, 114, 184, 118, 244, 118, 256, 113, 284, 102});
  // Two lines one pixel apart make one streak two pixels wide. The streak colours also decide
  // opacity: PaintGlass compares red with 150, and TealLight has 173 where Teal has 96.
  Line(c, 164, 96, 208, 118, S::TealLight);
  Line(c, 165, 96, 209, 118, S::TealLight);
  Line(c, 168, 96, 212, 118, S::Mint);
  Line(c, 274, 97, 254, 113, S::TealLight);
  Line(c, 276, 97, 256, 113, S::TealLight);
  // The pillar is painted after the streaks so that it interrupts the reflections.
  c.Poly(S::Ink, {165, 94, 171, 94, 187, 123, 181, 123});
  Line(c, 172, 98, 182, 120, S::SteelShade);
  R(c, 139, 90, 159, 1, S::Steel);
  R(c, 192, 91, 96, 1, S::SteelLight);
  c.Poly(S::Ink, {287, 87, 301, 87, 313, 93, 312, 99, 296, 99, 288, 94});
  c.Poly(S::CoralLight, {290, 89, 300, 89, 310, 94, 309, 97, 297, 97, 291, 93});
  R(c, 301, 96, 6, 1, S::Ivory);
  R(c, 300, 89, 9, 2, S::CoralDeep);
}

// The coral seam keeps to the inner side of DoorOutline along the bottom: it runs from (179, 52)
// to (280, 55), one row above the outline's (179, 51) to (280, 54). That leaves it on the door
// layer after the cut, so a change to DoorOutline needs the same change here.
void DoorAndIntake(Canvas& c) {
  Line(c, 179, 86, 171, 60, S::CoralDeep);
  Line(c, 171, 60, 179, 52, S::CoralDeep);
  Line(c, 179, 52, 280, 55, S::CoralDeep);
  Line(c, 280, 55, 295, 85, S::CoralDeep);
  Line(c, 181, 53, 278, 56, S::CoralLight);
  Chamfer(c, 187, 78, 20, 5, 1, S::Ink);
  R(c, 190, 80, 14, 2, S::SteelShade);
  R(c, 194, 82, 11, 1, S::CoralLight);
  c.Poly(S::Ink, {137, 57, 145, 81, 174, 86, 162, 58, 151, 51});
  c.Poly(S::Deep, {142, 59, 148, 78, 169, 82, 159, 60, 151, 55});
  c.Poly(S::SteelShade, {147, 76, 168, 81, 166, 77, 146, 72});
  Line(c, 141, 58, 148, 79, S::CoralLight);
  Line(c, 146, 81, 174, 86, S::Ivory);
  Line(c, 146, 63, 160, 67, S::TealShade);
  Line(c, 148, 68, 163, 72, S::TealShade);
  Chamfer(c, 244, 66, 12, 7, 2, S::CoralDeep);
  Chamfer(c, 246, 68, 8, 4, 1, S::Gold);
  R(c, 249, 71, 4, 1, S::Ivory);
}

// These parts lie on top of the finished panels and therefore follow Bodywork. The front lamp
// takes x 391 to 427 and the tail lamp x 19 to 45.
void LampsAndTrim(Canvas& c) {
  c.Poly(S::Ink, {391, 74, 414, 68, 427, 57, 408, 59, 393, 65});
  c.Poly(S::SteelShade, {395, 71, 413, 66, 423, 59, 409, 61, 396, 66});
  Line(c, 397, 69, 413, 63, S::Sun);
  Line(c, 399, 66, 416, 60, S::Ivory);
  c.Poly(S::Ink, {398, 45, 408, 55, 430, 53, 433, 43, 420, 40, 397, 40});
  c.Poly(S::Deep, {401, 44, 409, 52, 428, 51, 430, 44, 419, 42, 400, 42});
  R(c, 412, 46, 14, 1, S::SteelShade);
  c.Poly(S::Ink, {381, 33, 437, 36, 440, 39, 440, 34, 424, 29, 380, 29});
  Line(c, 389, 32, 426, 32, S::SteelLight);
  c.Poly(S::Ink, {19, 71, 24, 82, 45, 83, 42, 75, 28, 71});
  c.Poly(S::CoralDeep, {22, 73, 26, 80, 42, 81, 40, 76, 28, 73});
  Line(c, 27, 79, 40, 79, S::Ivory);
  Line(c, 25, 76, 38, 76, S::Gold);
  Chamfer(c, 15, 43, 34, 13, 2, S::Ink);
  R(c, 20, 47, 25, 6, S::Deep);
  for (int x : {22, 28, 34, 40}) R(c, x, 48, 2, 4, S::SteelShade);
  Chamfer(c, 20, 39, 13, 6, 2, S::SteelLight);
  Chamfer(c, 22, 40, 9, 3, 1, S::Ink);
  R(c, 27, 43, 4, 1, S::Pale);
  R(c, 385, 62, 5, 2, S::GoldShade);
  R(c, 386, 63, 4, 1, S::Ivory);
}

// Cuts a round well of radius 36 (1296 is its square) about (cx, 40). The tyre has radius 32,
// which leaves a gap of four pixels. Distances are taken from pixel centres, hence the 0.5.
void WheelArch(Canvas& c, int cx) {
  for (int y = 8; y <= 80; ++y)
    for (int x = cx - 40; x <= cx + 40; ++x) {
      const float dy = static_cast<float>(y) + 0.5f - 40, dx = static_cast<float>(x) + 0.5f - static_cast<float>(cx);
      const float d2 = dx * dx + dy * dy;
      if (d2 < 1296) {
        c.Set(x, y, Pixel());
      } else if (y >= 40 && d2 < 1600 && c.Get(x, y).a != 0) {
        // The lip lies between radius 36 and 40 in the upper half, and the alpha test keeps it off
        // empty parts of the sheet. Ink fills it up to radius 37 (1369 squared); beyond that it is
        // light toward the top and the front and dark elsewhere.
        c.Set(x, y, PixelLandscape::Hex(d2 < 1369 ? S::Ink : (dy > 23 || dx > 25 ? S::CoralLight : S::CoralDeep)));
      }
    }
}

// Draws a wheel of radius 32 about (cx, 40), which fills rows 8 to 71. PaintLayer depends on that
// row range when it copies the wheel to a sheet of its own.
void Wheel(Canvas& c, int cx) {
  for (int y = 8; y <= 71; ++y)
    for (int x = cx - 32; x <= cx + 31; ++x) {
      const float dx = static_cast<float>(x - cx) + 0.5f, dy = static_cast<float>(y) + 0.5f - 40;
      const float d2 = dx * dx + dy * dy;
      if (d2 >= 1024) continue;
      // The limits are the squares of 30, 24, 22 and 20. A pixel at dx 23.5 and dy 0.5 has d2
      // 552.5 and so falls in the SteelShade ring.
      uint32_t col = d2 >= 900 ? S::Ink : d2 >= 576 ? S::Deep : d2 >= 484 ? S::SteelShade : d2 >= 400 ? S::SteelLight : S::Ink;
      // Adds a lit arc to the upper part of the tyre, between radius 27 and 29.
      if (d2 >= 729 && d2 < 841 && dy > 12) col = S::SteelShade;
      c.Set(x, y, PixelLandscape::Hex(col));
    }
  // The coral block goes in before the spokes so that they pass in front of it.
  Chamfer(c, cx + 9, 31, 7, 17, 2, S::CoralDeep);
  R(c, cx + 12, 34, 3, 12, S::Gold);
  R(c, cx + 12, 45, 3, 1, S::Ivory);
  // Five spokes, 72 degrees apart; 378 is 18 degrees plus a full turn.
  for (float deg : {90.0f, 162.0f, 234.0f, 306.0f, 378.0f}) {
    const float th = deg * 0.017453292f, co = std::cos(th), si = std::sin(th);
    // Here u runs outward along the spoke and v across it, and rounding puts the turned corners on
    // whole pixels. At 90 degrees the corner (4, -2) becomes the offset (2, 4), so with cx 32 it
    // lands on (34, 44).
    auto px = [&](float u, float v) { return static_cast<float>(cx) + engine::mathf::RoundEven(u * co - v * si); };
    auto py = [&](float u, float v) { return 40 + engine::mathf::RoundEven(u * si + v * co); };
    c.Poly(S::Steel, {px(4, -2), py(4, -2), px(20, -3), py(20, -3), px(20, 1), py(20, 1), px(7, 4), py(7, 4)});
    Line(c, static_cast<int>(px(8, 1)), static_cast<int>(py(8, 1)), static_cast<int>(px(19, 0)), static_cast<int>(py(19, 0)), S::Pale);
  }
  Chamfer(c, cx - 6, 34, 12, 12, 3, S::Ink);
  Chamfer(c, cx - 4, 36, 8, 8, 2, S::SteelShade);
  Chamfer(c, cx - 2, 38, 4, 4, 1, S::Gold);
  R(c, cx, 41, 2, 1, S::Ivory);
  R(c, cx - 3, 43, 5, 1, S::SteelLight);
}

// In the closed car this shows through the driver's window, whose lower edge is row 94. The block
// on top of the seat back spans rows 89 to 98, so its upper part is visible there.
void Interior(Canvas& c) {
  c.Poly(S::Deep, {172, 58, 180, 42, 282, 42, 298, 86, 174, 86});
  c.Poly(S::SteelShade, {178, 64, 286, 64, 294, 84, 180, 84});
  Chamfer(c, 197, 42, 37, 6, 2, S::Ink);
  // The cushion's upper edge is at y 48, the height SeatCushion gives, so the two have to move
  // together.
  R(c, 200, 45, 30, 3, S::Coral);
  R(c, 205, 47, 25, 1, S::CoralLight);
  c.Poly(S::Ink, {192, 48, 201, 48, 197, 88, 191, 92, 186, 88});
  c.Poly(S::CoralDeep, {194, 51, 198, 51, 194, 86, 190, 89, 189, 86});
  Chamfer(c, 186, 89, 13, 10, 2, S::Ink);
  R(c, 189, 92, 7, 5, S::Coral);
  c.Poly(S::Ink, {270, 49, 283, 45, 296, 85, 281, 86, 274, 78});
  Line(c, 283, 61, 263, 79, S::Steel);
  Line(c, 256, 76, 270, 84, S::Ink);
  Line(c, 258, 78, 269, 84, S::SteelLight);
  R(c, 282, 82, 7, 2, S::TealLight);
}

void Stamp(std::vector<Pixel>& target, const std::vector<Pixel>& source, int width, int left, int bottom) {
  VeduvezVehicleStamp(target, S::Width, S::Height, source, width, left, bottom, VehicleStampMode::Over);
}

}  // namespace

// Points are x, y pairs in sheet pixels, and their bounds equal DoorRect. The outline encloses
// WindowOutline, so taking the door out of the chassis takes the window out as well.
const std::vector<float>& VeduvezSupercarArt::DoorOutline() {
  static const std::vector<float> o = {171, 60, 179, 51, 280, 54, 299, 87, 308, 91, 262, 121, 247, 126, 180, 126, 166, 94};
  return o;
}

// The bounds, x 173 to 298 and y 94 to 122, are those of DriverWindow. PaintGlass visits just that
// rectangle, so a point moved outside it would lose its glass.
const std::vector<float>& VeduvezSupercarArt::WindowOutline() {
  static const std::vector<float> o = {173, 94, 185, 122, 246, 122, 259, 117, 298, 94};
  return o;
}

// The boxes approximate the body in sheet pixels. Its slopes become stairs of boxes five pixels
// high, and the wheel wells stay uncovered.
const std::vector<engine::Rect>& VeduvezSupercarArt::Shapes() {
  static const std::vector<engine::Rect> shapes = {
      {20, 40, 46, 38},   {28, 78, 40, 8},    {66, 80, 75, 10},   {145, 32, 157, 54}, {303, 79, 78, 7},
      {385, 40, 44, 25},  {382, 30, 47, 10},  {177, 127, 73, 5},  {124, 96, 15, 5},   {137, 103, 12, 5},
      {148, 110, 12, 5},  {159, 118, 13, 5},  {250, 122, 14, 5},  {263, 115, 12, 5},  {275, 107, 12, 5},
      {287, 99, 12, 5},   {299, 91, 15, 5},   {18, 108, 91, 8}};
  return shapes;
}

// The arches come last because a part painted after them could fill the wells again. Their
// positions, 106 and 346, repeat the x values of WheelCenters.
std::vector<Pixel> VeduvezSupercarArt::Shell() {
  Canvas c = NewCanvas();
  RearWing(c);
  Bodywork(c);
  Glazing(c);
  DoorAndIntake(c);
  LampsAndTrim(c);
  WheelArch(c, 106);
  WheelArch(c, 346);
  return c.Take();
}

// Wheel layers come back as a sheet of WheelDiameter squared, the others at Width by Height, so a
// caller has to pick the row width by layer.
std::vector<Pixel> VeduvezSupercarArt::PaintLayer(VeduvezArmoredCarArt::Layer layer) {
  if (layer == L::Wheel || layer == L::FarWheel) {
    Canvas c = NewCanvas();
    Wheel(c, 32);
    std::vector<Pixel> sheet(static_cast<size_t>(WheelDiameter) * WheelDiameter);
    for (int i = 0; i < WheelDiameter; ++i)
      for (int j = 0; j < WheelDiameter; ++j) {
        // The wheel was drawn with its axle at row 40; adding 8 moves that to the middle of the 64
        // rows.
        Pixel p = c.Get(j, i + 8);
        // Blank corners are skipped so that the shift toward Deep cannot tint them.
        if (layer == L::FarWheel && p.a != 0) p = VeduvezMoveToward(p, Deep, 0.4f);
        sheet[static_cast<size_t>(i) * WheelDiameter + j] = p;
      }
    return sheet;
  }
  if (layer == L::Chassis || layer == L::DoorClosed) {
    std::vector<Pixel> sheet = Shell();
    // The test returns true for pixels to clear. The chassis loses the door area; the door loses
    // what lies outside its outline, and the window too.
    VeduvezClearWhere(sheet, Width, Height, [layer](float px, float py) {
      const bool door = VeduvezVehicleCanvas::Inside(px, py, DoorOutline());
      return layer == L::Chassis ? door : (!door || IsDriverWindowPixel(px, py));
    });
    return sheet;
  }
  Canvas c = NewCanvas();
  switch (layer) {
    case L::Cabin: Interior(c); break;
    case L::DoorOpen:
      // The open leaf has a drawing of its own, and its bounds match OpenLeafRect.
      c.Poly(Ink, {145, 62, 151, 51, 172, 55, 172, 126, 159, 120, 145, 86});
      c.Poly(CoralDeep, {148, 63, 153, 54, 169, 57, 169, 121, 161, 117, 148, 85});
      c.Poly(Coral, {150, 64, 168, 60, 168, 88, 149, 86});
      Line(c, 149, 64, 149, 84, CoralLight);
      Line(c, 161, 119, 169, 123, Ivory);
      Chamfer(c, 153, 78, 12, 4, 1, Ink);
      R(c, 155, 81, 8, 1, SteelLight);
      // Comes last, as it has to cut the window through the layers of paint above.
      c.ClearPoly({151, 91, 168, 94, 168, 118, 161, 114});
      break;
    case L::DoorHint:
      Line(c, 176, 61, 181, 56, Mint);
      Line(c, 181, 56, 193, 56, Mint);
      Line(c, 271, 59, 280, 59, Mint);
      Line(c, 280, 59, 286, 73, Mint);
      Line(c, 188, 124, 202, 124, Mint);
      break;
    case L::CabinFront:
      c.Poly(Ink, {145, 31, 300, 31, 302, 38, 147, 38});
      R(c, 151, 36, 144, 1, SteelLight);
      break;
    default: break;
  }
  return c.Take();
}

std::vector<Pixel> VeduvezSupercarArt::PaintGlass() {
  Canvas c = NewCanvas();
  Glazing(c);
  const int w = static_cast<int>(DriverWindow.width), h = static_cast<int>(DriverWindow.height);
  std::vector<Pixel> sheet(static_cast<size_t>(w) * h);
  for (int i = 0; i < h; ++i)
    for (int j = 0; j < w; ++j) {
      const int x = 173 + j, y = 94 + i;
      // Pixels outside the outline keep their blank value, so the sheet stays a plain rectangle.
      if (!IsDriverWindowPixel(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)) continue;
      Pixel p = c.Get(x, y);
      // The bright streaks become more opaque than the tinted glass, 0x70 against 0x40.
      p.a = p.r > 150 ? 0x70 : 0x40;
      sheet[static_cast<size_t>(i) * w + j] = p;
    }
  return sheet;
}

std::vector<Pixel> VeduvezSupercarArt::Paint() {
  // The wheels do not overlap, so all far wheels may go down before the near ones.
  const std::vector<Pixel> far = PaintLayer(L::FarWheel), near = PaintLayer(L::Wheel);
  // The stamps hold pointers to far and near, so those two sheets must outlive the compose call.
  std::vector<VehicleWheelStamp> wheels;
  // Subtracting 29 and 30 instead of 32 puts the far wheels three pixels right of the near ones
  // and two pixels higher.
  for (const engine::Vec2& w : WheelCenters)
    wheels.push_back({&far, WheelDiameter, static_cast<int>(w.x) - 29, static_cast<int>(w.y) - 30});
  for (const engine::Vec2& w : WheelCenters)
    wheels.push_back({&near, WheelDiameter, static_cast<int>(w.x) - 32, static_cast<int>(w.y) - 32});
  std::vector<Pixel> sheet = VeduvezComposeLayers(
      Width, Height, VehicleStampMode::Over, wheels,
      {PaintLayer(L::Cabin), PaintLayer(L::Chassis), PaintLayer(L::CabinFront), PaintLayer(L::DoorClosed)});
  // The glass goes on last so that it tints the cabin seen through the hole; 173 and 94 are the
  // corner of DriverWindow.
  Stamp(sheet, PaintGlass(), static_cast<int>(DriverWindow.width), 173, 94);
  return sheet;
}
