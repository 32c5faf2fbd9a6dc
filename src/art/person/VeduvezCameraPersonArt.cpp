/*
 * Builds the layouts of six camera-headed figures and paints their thirteen pieces pixel by pixel.
 * Build takes names, parents, masses and joint limits from the default person, puts in the
 * rectangles and pivots of kRows, and gives the layout a painter that calls one of the two
 * PaintPiece methods. For every piece but the head, the armoured PaintPiece first copies the
 * dark-suit piece from BlackLayout and then draws plates over it, so armour depends on that
 * layout. Row 0 is the bottom of a piece, and later strokes cover earlier ones. Finished layouts
 * are held in function-local statics and shared.
 */
#include "art/person/VeduvezCameraPersonArt.h"

#include <algorithm>
#include <cmath>

using Cam = VeduvezCameraPersonArt;
using Elite = VeduvezCameraEliteArt;
using P = PixelObjectPainter;

namespace {

// SuitOf fills these fields by position, so a new colour must be added at the same place here and
// in both of its lists.
struct Suit {
  uint32_t cloth, shade, light, shirt, knot, tie, collar, buttons, cuffs, body, lamp;
};

Suit SuitOf(bool white) {
  if (white) return {0xC9D1CC, 0x899A9D, 0xF1F0DF, 0x35434B, 0x151F28, 0x25323A, 0xF4F2E4, Cam::Steel, 0xEFF2E6, 0xDCE0D2, 0x75D1D8};
  return {0x303C44, 0x202B33, 0x46535B, 0xE1E5D9, 0x293841, 0x42545D, 0xFFFFFF, Cam::Glint, 0xCBD4CD, 0xB7B9A7, 0xE9AA62};
}

struct Row {
  int sx, sy, sw, sh, spx, spy;  // suit rect and pivot
  int ax, ay, aw, ah;            // armoured rect (pivot = suit pivot + 8 in x)
};

// Indexed by piece: 0 head, 1 jacket, 2 hips, then two arms (3-4, 5-6) and two legs (7-9, 10-12),
// each from the top part down. The two rectangles of a row belong to different canvases: suit x 17
// of the jacket is 25 on the armoured canvas, whose rectangle starts at 17 and so leaves 8 spare
// columns on the left.
constexpr Row kRows[13] = {{8, 194, 52, 30, 29, 194, 12, 194, 64, 46}, {17, 140, 28, 54, 0, 0, 17, 140, 40, 54},
                           {18, 102, 26, 40, 31, 142, 24, 102, 30, 40}, {11, 146, 12, 42, 17, 188, 17, 146, 16, 42},
                           {12, 110, 11, 38, 17, 148, 18, 110, 15, 38}, {35, 146, 12, 42, 41, 188, 41, 146, 16, 42},
                           {36, 110, 11, 38, 41, 148, 42, 110, 15, 38}, {19, 58, 12, 48, 25, 106, 25, 58, 16, 48},
                           {20, 14, 11, 46, 25, 60, 26, 14, 15, 46},   {19, 0, 24, 14, 25, 14, 25, 0, 28, 14},
                           {32, 58, 12, 48, 38, 106, 38, 58, 16, 48},  {33, 14, 11, 46, 38, 60, 39, 14, 15, 46},
                           {32, 0, 24, 14, 38, 14, 38, 0, 28, 14}};

// One whole arm (3, 4) and one whole leg (7, 8, 9). Both limbs of a pair are drawn by the same
// code, so this test alone gives the far side its darker look.
bool IsFar(int i) { return i == 3 || i == 4 || i == 7 || i == 8 || i == 9; }

// Each factor is below 1, so the cast back to a byte cannot overflow; it drops the fraction.
// Callers take most from red and least from blue, which cools the colour as well as darkening it.
// Alpha is kept, so the outline does not change.
void Darken(std::vector<Pixel>& px, float r, float g, float b) {
  for (Pixel& c : px)
    c = Pixel(static_cast<uint8_t>(r * c.r), static_cast<uint8_t>(g * c.g), static_cast<uint8_t>(b * c.b), c.a);
}

// The camera looks to the right: stalk in the bottom rows, housing above it, hood across the top
// and lens at the right edge. Each part goes from its dark outline to its highlights, so strokes
// cannot be reordered freely.
void Camera(P& p, const Suit& s) {
  p.R(17, 0, 9, 10, Cam::Ink);
  p.R(19, 1, 5, 8, Cam::Steel);
  p.R(20, 3, 2, 5, Cam::Glint);
  p.R(14, 7, 17, 3, Cam::Ink);
  p.Chamfer(2, 10, 45, 16, 2, 0x3E4849);
  p.R(4, 12, 39, 12, s.body);
  p.R(5, 22, 37, 2, 0xF0EDDA);
  p.R(5, 12, 35, 3, 0x858F87);
  p.R(6, 16, 22, 4, 0xC8CBBB);
  p.R(0, 25, 50, 4, 0x69746E);
  p.R(1, 27, 49, 2, 0xE5E4D2);
  p.R(3, 29, 44, 1, 0xF5EFDC);
  p.R(45, 23, 5, 3, 0x929F95);
  p.R(36, 13, 11, 11, Cam::Ink);
  p.R(38, 14, 5, 9, Cam::Steel);
  // The lens is nested from here: barrel, dark front ring, then ever smaller glass tones ending in
  // a single bright pixel at column 50.
  p.R(43, 12, 7, 13, 0x29363D);
  p.R(47, 14, 5, 9, Cam::Ink);
  p.R(49, 15, 2, 7, 0x477C8B);
  p.R(49, 19, 2, 3, 0x9CD5DA);
  p.R(50, 21, 1, 1, 0xECF9E8);
  for (int x : {8, 12, 16, 20}) p.R(x, 13, 2, 3, 0x576863);
  p.R(28, 16, 3, 2, s.lamp);
  p.R(5, 21, 1, 1, Cam::Ink);
  p.R(33, 21, 1, 1, Cam::Ink);
  p.R(12, 9, 20, 2, 0x788780);
}

void Jacket(P& p, const Suit& s) {
  p.Chamfer(0, 0, 28, 54, 3, Cam::Ink);
  p.Chamfer(1, 2, 26, 50, 2, s.cloth);
  p.R(2, 5, 4, 40, s.shade);
  p.R(25, 7, 1, 38, s.light);
  // Draws the V of the shirt from row 51 down to row 30. c grows by one every four rows and
  // narrows the shirt from both sides, from 12 pixels at b = 0 to 2 at b = 21.
  for (int b = 0; b <= 21; ++b) {
    const int c = b / 4;
    p.R(9 + c, 51 - b, 12 - 2 * c, 1, s.shirt);
    // The lapels lie one row below the shirt of the same pass, so the next pass paints shirt over
    // their inner edge. At b = 6 the light lapel covers columns 8 to 10 of row 44, and b = 7 then
    // starts the shirt at column 10.
    const int y = 50 - b;
    p.R(6 + b / 3, y, 3, 1, s.light);
    p.R(21 - c, y, 2, 1, s.shade);
  }
  p.R(15, 45, 3, 6, s.knot);
  p.R(16, 33, 2, 12, s.tie);
  p.R(12, 50, 3, 3, s.collar);
  p.R(19, 50, 3, 3, s.collar);
  p.R(20, 37, 5, 1, s.light);
  p.R(21, 38, 3, 1, Cam::Glint);
  p.R(16, 7, 1, 24, s.shade);
  for (int y : {14, 22, 30}) p.R(18, y, 1, 2, s.buttons);
  p.R(4, 13, 7, 1, s.shade);
  p.R(20, 13, 5, 1, s.shade);
  p.R(3, 3, 10, 1, s.light);
  p.R(18, 3, 7, 1, s.light);
}

// The toe points right and the ankle rises on the left from row 8. Both feet use this drawing
// unmirrored.
void Shoe(P& p) {
  p.Chamfer(0, 0, 24, 10, 2, Cam::Ink);
  p.R(1, 8, 11, 6, Cam::Ink);
  p.R(2, 5, 10, 7, 0x29363E);
  p.R(11, 4, 10, 4, 0x26343C);
  p.R(3, 11, 7, 1, Cam::Steel);
  p.R(14, 7, 6, 1, 0x59686D);
  p.R(1, 1, 22, 2, 0x0C141A);
  p.R(3, 3, 18, 1, 0x425058);
}

// Serves arms and legs of the suit. Nearly all strokes are measured from the piece's own width and
// height, so one routine fits the 38 to 48 row rectangles in kRows.
void Limb(P& p, int index, const Suit& s) {
  const int w = p.width, h = p.height;
  p.Chamfer(0, 0, w, h, 2, Cam::Ink);
  p.R(1, 2, w - 2, h - 4, s.cloth);
  p.R(1, 3, 2, h - 6, s.shade);
  p.R(w - 3, 5, 1, h - 9, s.light);
  p.R(3, h - 4, w - 6, 1, s.light);
  p.R(2, 4, w - 4, 1, s.shade);
  if (index == 7 || index == 8 || index == 10 || index == 11) {
    p.R(w / 2, 8, 1, h - 14, s.shade);
    p.R(3, h - 7, w - 6, 1, s.light);
  } else if (index == 4 || index == 6) {
    p.R(1, 10, w - 2, 3, s.cuffs);
    // The glove replaces the sleeve in rows 0 to 9, just below the cuff at row 10, so it has to
    // follow the general sleeve strokes above.
    p.Chamfer(0, 0, w, 10, 1, Cam::Ink);
    p.R(2, 2, 4, 6, 0x34434B);
    p.R(5, 7, 5, 2, Cam::Steel);
    p.R(6, 1, 4, 2, 0x26333B);
    // Cuts a see-through notch into the glove at rows 3 to 6, from column 8 to the right edge; on
    // an 11 pixel wide forearm that is three columns. It writes the array directly with no height
    // check, so the piece needs at least 7 rows, and it must follow the glove strokes, which would
    // fill it again.
    if (w > 8)
      for (int y = 3; y <= 6; ++y)
        for (int x = 8; x < w; ++x) p.Pixels[static_cast<size_t>(y) * w + x] = Pixel(0, 0, 0, 0);
    p.R(2, 16, 2, 2, s.buttons);
  }
}

// ---- armour ----

void Head(P& p, Elite::Style style, const Elite::Palette& c) {
  p.R(25, 0, 10, 12, Elite::Ink);
  p.R(27, 1, 6, 11, Elite::Metal);
  p.R(31, 3, 2, 6, c.Accent);
  p.R(22, 8, 18, 4, Elite::Ink);
  p.Chamfer(7, 11, 47, 23, 3, Elite::Ink);
  p.Chamfer(9, 13, 43, 19, 2, c.Plate);
  p.R(11, 15, 28, 4, c.Shade);
  p.R(12, 29, 35, 2, Elite::Edge);
  // The lens starts at column 49 while the housing reaches column 53, so it must be drawn after
  // the housing to sit in front of it. The style's extras then go over both.
  Elite::Lens(p, 49, 14, 14, 17, c);
  switch (style) {
    case Elite::Style::Ember:
      p.R(9, 24, 35, 7, 0xB3B5A3);
      p.R(11, 29, 32, 2, 0xEDE4C8);
      p.R(9, 22, 37, 2, c.Shade);
      // Struts are drawn twice: a wide ink line first, then a thin accent line shifted by a pixel
      // or two, so that ink stays visible around the colour.
      Elite::Line(p, 17, 31, 5, 40, 5, Elite::Ink);
      Elite::Line(p, 5, 40, 4, 44, 4, Elite::Ink);
      Elite::Line(p, 17, 32, 6, 41, 2, c.Accent);
      Elite::Line(p, 37, 31, 51, 40, 5, Elite::Ink);
      Elite::Line(p, 51, 40, 54, 44, 3, Elite::Ink);
      Elite::Line(p, 38, 33, 52, 42, 2, c.Accent);
      p.R(25, 34, 3, 9, c.Shade);
      p.R(25, 40, 2, 5, c.Light);
      p.R(6, 34, 49, 3, Elite::Ink);
      p.R(12, 35, 35, 1, c.Accent);
      p.R(42, 15, 4, 11, c.Accent);
      p.R(43, 19, 2, 6, c.Light);
      for (int x : {13, 19, 25, 31}) p.R(x, 15, 3, 3, c.Accent);
      break;
    case Elite::Style::Violet:
      p.Chamfer(2, 29, 55, 8, 2, Elite::Ink);
      p.R(6, 32, 47, 3, c.Plate);
      p.R(5, 34, 47, 1, c.Accent);
      p.Chamfer(17, 35, 22, 10, 2, Elite::Ink);
      p.R(20, 37, 16, 6, c.Plate);
      p.R(23, 39, 3, 5, c.Accent);
      p.R(29, 39, 3, 5, c.Light);
      p.Chamfer(4, 13, 12, 15, 2, Elite::Ink);
      p.R(6, 16, 4, 9, c.Accent);
      p.R(20, 20, 24, 5, Elite::Ink);
      p.R(22, 21, 19, 2, c.Accent);
      p.R(27, 21, 8, 1, c.Light);
      p.R(16, 10, 30, 3, c.Shade);
      break;
    case Elite::Style::Crimson:
      p.R(9, 18, 37, 13, 0xBBB9A5);
      p.R(11, 28, 33, 3, 0xE9E2C6);
      p.R(12, 15, 31, 3, 0x73796F);
      for (int x : {15, 20, 25, 30}) p.R(x, 17, 2, 5, Elite::Ink);
      Elite::Line(p, 10, 31, 5, 40, 3, Elite::Ink);
      Elite::Line(p, 37, 31, 46, 43, 3, Elite::Ink);
      Elite::Line(p, 7, 39, 49, 41, 2, Elite::Metal);
      p.R(3, 39, 5, 4, c.Accent);
      p.R(44, 42, 6, 3, c.Accent);
      p.R(20, 33, 5, 5, c.Accent);
      p.R(21, 36, 3, 1, c.Light);
      p.R(41, 20, 5, 3, c.Accent);
      p.R(44, 21, 2, 2, c.Light);
      // Covers columns 52 to 55 of the lens drawn above, which works only because the style
      // strokes follow it.
      p.R(52, 14, 4, 17, c.Plate);
      break;
    case Elite::Style::Azure:
      p.Chamfer(4, 31, 21, 13, 2, Elite::Ink);
      p.R(6, 33, 16, 9, c.Plate);
      Elite::Lens(p, 19, 34, 9, 8, c);
      p.Chamfer(30, 32, 23, 12, 2, Elite::Ink);
      p.R(32, 34, 17, 8, c.Plate);
      Elite::Lens(p, 47, 34, 10, 8, c);
      p.R(7, 43, 9, 2, c.Light);
      p.R(34, 43, 8, 1, c.Accent);
      p.R(8, 23, 37, 5, Elite::Ink);
      p.R(11, 24, 32, 2, c.Accent);
      p.R(13, 25, 12, 1, c.Light);
      p.R(8, 15, 5, 5, c.Accent);
      p.R(16, 15, 5, 5, c.Accent);
      p.R(10, 17, 2, 2, c.Light);
      p.R(18, 17, 2, 2, c.Light);
      p.R(31, 14, 10, 5, c.Shade);
      p.R(36, 15, 3, 3, c.Accent);
      break;
  }
}

// The copied jacket fills columns 8 to 35 of this 40 pixel wide piece, so gear on the left, from
// column 0, stands out beyond the body. Crimson wears an open harness and returns early; the other
// styles share one breastplate and add their marks to it.
void Chest(P& p, Elite::Style style, const Elite::Palette& c) {
  if (style == Elite::Style::Crimson) {
    p.Chamfer(0, 5, 13, 47, 3, Elite::Ink);
    p.Chamfer(1, 8, 10, 42, 2, c.Plate);
    p.R(2, 10, 2, 36, c.Accent);
    p.R(5, 46, 5, 2, c.Light);
    for (int y : {12, 21, 30, 39}) {
      p.R(4, y, 6, 5, c.Shade);
      p.R(5, y + 1, 2, 2, c.Accent);
    }
    p.R(11, 9, 2, 34, Elite::Metal);
    Elite::Line(p, 15, 47, 30, 13, 3, Elite::Ink);
    Elite::Line(p, 16, 47, 31, 13, 1, c.Accent);
    p.R(24, 27, 5, 5, Elite::Edge);
    p.R(25, 28, 3, 3, Elite::Ink);
    return;
  }
  p.Chamfer(3, 13, 10, 35, 2, Elite::Ink);
  p.R(5, 17, 5, 27, c.Shade);
  p.Chamfer(12, 18, 23, 31, 3, Elite::Ink);
  p.Chamfer(14, 20, 19, 27, 2, c.Plate);
  p.R(15, 43, 16, 2, Elite::Edge);
  p.R(15, 22, 3, 18, c.Shade);
  if (style == Elite::Style::Violet) {
    p.R(19, 25, 4, 16, c.Accent);
    p.R(20, 29, 2, 11, c.Light);
    p.R(27, 25, 3, 16, c.Accent);
    for (int y : {5, 10, 15, 20}) {
      p.Chamfer(10, y, 24, 5, 1, c.Plate);
      p.R(12, y + 3, 19, 1, Elite::Edge);
    }
    p.R(4, 22, 2, 20, c.Accent);
  } else if (style == Elite::Style::Azure) {
    p.Chamfer(21, 31, 10, 10, 2, Elite::Ink);
    p.R(23, 33, 6, 6, c.Accent);
    p.R(25, 35, 3, 3, c.Light);
    // Each pair of lines meets at column 24 in a shallow V. For y1 = 12 it runs from (17, 11) down
    // to (24, 9) and up to (31, 12).
    for (int y1 : {12, 18, 24, 30}) {
      Elite::Line(p, 17, y1 - 1, 24, y1 - 3, 1, c.Accent);
      Elite::Line(p, 24, y1 - 3, 31, y1, 1, c.Light);
    }
    p.R(6, 23, 2, 17, c.Accent);
  } else {
    p.Chamfer(20, 27, 11, 14, 3, c.Accent);
    p.R(24, 29, 3, 10, c.Light);
    p.R(22, 32, 7, 3, c.Light);
    for (int y : {20, 27, 34, 41}) p.R(6, y, 3, 3, c.Accent);
    p.R(15, 8, 7, 3, c.Accent);
    p.R(27, 8, 6, 3, c.Accent);
  }
}

// The suit's own belt lies in rows 33 to 35 and this one in rows 29 to 33, so they join into one
// broad band.
void Waist(P& p, Elite::Style style, const Elite::Palette& c) {
  p.R(2, 29, 26, 5, Elite::Ink);
  p.R(18, 29, 7, 5, c.Plate);
  p.R(20, 31, 3, 2, c.Light);
  p.Chamfer(1, 5, 8, 18, 2, c.Shade);
  p.Chamfer(22, 5, 8, 18, 2, c.Shade);
  p.R(2, 10, 2, 10, c.Accent);
  p.R(26, 10, 2, 10, c.Accent);
  if (style == Elite::Style::Ember) p.R(12, 19, 5, 4, c.Accent);
  if (style == Elite::Style::Violet)
    for (int y : {5, 12, 19}) p.R(8, y, 13, 2, c.Plate);
}

void Shoulder(P& p, Elite::Style style, const Elite::Palette& c) {
  p.Chamfer(0, 28, 16, 14, 3, Elite::Ink);
  p.Chamfer(1, 30, 14, 11, 2, c.Plate);
  p.R(4, 38, 9, 2, Elite::Edge);
  p.R(2, 25, 4, 5, c.Accent);
  if (style == Elite::Style::Violet) {
    p.R(0, 35, 4, 7, c.Accent);
    p.R(0, 32, 6, 2, c.Light);
    p.Chamfer(1, 8, 13, 13, 2, c.Plate);
    p.R(2, 10, 2, 8, c.Accent);
  } else if (style == Elite::Style::Azure) {
    for (int i : {6, 11, 16, 21}) {
      Elite::Line(p, 5, i + 7, 8, i + 5, 1, c.Accent);
      Elite::Line(p, 8, i + 5, 11, i + 7, 1, c.Light);
    }
  } else {
    p.R(2, 12, 3, 8, c.Plate);
    p.R(3, 14, 2, 4, c.Accent);
    if (style == Elite::Style::Ember) p.R(10, 31, 3, 6, c.Light);
  }
}

// The guard starts at row 13, right above the cuff in rows 10 to 12, which leaves the glove and
// its notch showing. The Ember and Azure straps at row 11 cover part of the cuff.
void Forearm(P& p, Elite::Style style, const Elite::Palette& c) {
  p.Chamfer(1, 13, 13, 21, 2, Elite::Ink);
  p.Chamfer(2, 15, 11, 17, 2, c.Plate);
  p.R(3, 17, 2, 12, c.Shade);
  p.R(10, 18, 2, 11, Elite::Edge);
  switch (style) {
    case Elite::Style::Ember:
      p.R(6, 18, 3, 12, c.Accent);
      p.R(7, 21, 1, 7, c.Light);
      p.R(2, 11, 11, 2, c.Accent);
      break;
    case Elite::Style::Violet:
      p.R(0, 19, 3, 12, c.Accent);
      p.R(0, 23, 1, 6, c.Light);
      p.R(5, 25, 5, 4, Elite::Ink);
      p.R(6, 26, 3, 2, c.Light);
      break;
    case Elite::Style::Crimson:
      p.R(4, 18, 6, 3, Elite::Ink);
      p.R(4, 26, 6, 3, Elite::Ink);
      p.R(7, 22, 3, 2, c.Accent);
      break;
    case Elite::Style::Azure:
      p.Chamfer(4, 21, 7, 9, 1, Elite::Ink);
      p.R(6, 23, 3, 5, c.Accent);
      p.R(7, 26, 2, 2, c.Light);
      p.R(3, 11, 9, 2, c.Accent);
      break;
  }
}

// Only adds trim; the shape of the boot is the suit's shoe copied in beforehand, shifted two
// columns to the right.
void Boot(P& p, Elite::Style style, const Elite::Palette& c) {
  p.R(3, 3, 22, 2, c.Shade);
  p.R(4, 10, 8, 2, c.Plate);
  p.R(17, 7, 6, 2, Elite::Edge);
  if (style == Elite::Style::Violet) p.R(2, 5, 3, 7, c.Accent);
  else p.R(21, 4, 3, 2, c.Accent);
}

// Crimson gets two side rails and two cross bars, all measured from the piece's size, so thigh and
// shin need no separate case. The other styles use fixed rows chosen by shin.
void Leg(P& p, bool shin, Elite::Style style, const Elite::Palette& c) {
  const int w = p.width, h = p.height;
  if (style == Elite::Style::Crimson) {
    p.R(0, 5, 3, h - 10, Elite::Ink);
    p.R(1, 7, 1, h - 14, Elite::Edge);
    p.R(w - 3, 5, 3, h - 10, Elite::Ink);
    p.R(w - 2, 7, 1, h - 14, Elite::Edge);
    p.R(0, h - 9, w, 3, c.Plate);
    p.R(0, 6, w, 3, c.Plate);
    p.R(1, h - 8, 2, 2, c.Accent);
    p.R(w - 3, 7, 2, 2, c.Accent);
    return;
  }
  // On a 46 row shin the plate covers rows 8 to 33, so the knee block drawn below from h - 12 = 34
  // sits directly on top of it.
  const int y0 = shin ? 8 : 18, ph = shin ? 26 : 23;
  p.Chamfer(1, y0, w - 2, ph, 2, Elite::Ink);
  p.Chamfer(2, y0 + 2, w - 4, ph - 4, 2, c.Plate);
  p.R(w - 4, shin ? 12 : 22, 1, shin ? 18 : 15, Elite::Edge);
  p.R(3, shin ? 12 : 23, 2, shin ? 16 : 12, c.Accent);
  if (shin) {
    p.Chamfer(2, h - 12, w - 4, 10, 2, c.Shade);
    p.R(5, h - 8, w - 9, 3, c.Accent);
    if (style == Elite::Style::Azure) p.R(6, h - 7, 2, 2, c.Light);
  }
  if (style == Elite::Style::Violet)
    for (int y : {13, 19, 25}) p.R(5, y, w - 7, 1, c.Shade);
  if (style == Elite::Style::Ember) p.R(4, 4, w - 8, 3, c.Accent);
}

// style matters only when armoured is true, and white only when it is false. The armoured canvas
// is 80 wide against 64, and the shift of 8 added to each pivot keeps the figure centred on it.
std::shared_ptr<const VeduvezCharacterLayout> Build(bool armoured, bool white, Elite::Style style) {
  const auto& base = VeduvezCharacterLayout::VonnelPerson()->Pieces;
  std::vector<VeduvezCharacterLayout::Piece> pieces;
  for (int i = 0; i < 13; ++i) {
    const auto& b = base[static_cast<size_t>(i)];
    const Row& r = kRows[i];
    const int px = i == 1 ? (armoured ? 8 : 0) : r.spx + (armoured ? 8 : 0);
    const int py = r.spy;
    // Only geometry and the head's name are replaced. Parents, masses, limits, torques and draw
    // order stay those of the default person, so kRows must keep that person's piece order.
    pieces.emplace_back(i == 0 ? "Camera head" : b.Name, armoured ? r.ax : r.sx, armoured ? r.ay : r.sy,
                        armoured ? r.aw : r.sw, armoured ? r.ah : r.sh, b.Parent, px, py, b.Mass, b.Min, b.Max,
                        b.Torque, b.Order, b.Fixed);
  }
  if (armoured) {
    // The layout takes one copy of the pieces and the painter captures another, so the painter can
    // look up a rectangle without referring back to the layout that owns it. A bad index throws
    // from at().
    std::vector<VeduvezCharacterLayout::Piece> copy = pieces;
    return std::make_shared<const VeduvezCharacterLayout>(
        80, 240, 48, std::move(copy),
        [style, pieces](int index) {
          return Elite::PaintPiece(pieces.at(static_cast<size_t>(index)).Rect, index, style);
        },
        engine::Vec2{10, 5});
  }
  std::vector<VeduvezCharacterLayout::Piece> copy = pieces;
  return std::make_shared<const VeduvezCharacterLayout>(
      Cam::Width, Cam::Height, Cam::PixelsPerUnit, std::move(copy),
      [white, pieces](int index) { return Cam::PaintPiece(pieces.at(static_cast<size_t>(index)).Rect, index, white); },
      engine::Vec2{8, 5});
}

}  // namespace

// Indices other than 0, 1, 2, 9 and 12 all go to Limb, which does not check them.
std::vector<Pixel> VeduvezCameraPersonArt::PaintPiece(VeduvezIntRect rect, int index, bool white) {
  P p(rect.width, rect.height);
  const Suit s = SuitOf(white);
  if (index == 0) Camera(p, s);
  else if (index == 1) Jacket(p, s);
  else if (index == 2) {
    const int w = p.width, h = p.height;
    p.Chamfer(0, 0, w, h, 2, Ink);
    p.R(1, 2, w - 2, h - 3, s.cloth);
    p.R(2, 4, 3, h - 8, s.shade);
    p.R(w - 4, 4, 2, h - 6, s.light);
    p.R(2, h - 7, w - 4, 3, Ink);
    p.R(17, h - 7, 5, 3, Steel);
    p.R(18, h - 6, 3, 1, Glint);
    p.R(13, 1, 1, 26, s.shade);
    p.R(3, 6, 8, 1, s.light);
  } else if (index == 9 || index == 12) {
    Shoe(p);
  } else {
    Limb(p, index, s);
  }
  std::vector<Pixel> pixels = p.Take();
  // Darkening comes last so that outline, cloth and trim of a far limb all shift together.
  if (IsFar(index)) Darken(pixels, 0.76f, 0.80f, 0.84f);
  return pixels;
}

std::shared_ptr<const VeduvezCharacterLayout> VeduvezCameraPersonArt::CreateLayout(bool white) {
  // The style passed here has no effect: the suited branch of Build does not use it.
  return Build(false, white, Elite::Style::Azure);
}

const std::shared_ptr<const VeduvezCharacterLayout>& VeduvezCameraPersonArt::BlackLayout() {
  static const auto layout = CreateLayout(false);
  return layout;
}

const std::shared_ptr<const VeduvezCharacterLayout>& VeduvezCameraPersonArt::WhiteLayout() {
  // The comma operator builds the dark layout first and keeps only the right-hand result. Statics
  // are destroyed in reverse order, so the dark layout also outlives the white one.
  static const auto layout = (BlackLayout(), CreateLayout(true));
  return layout;
}

// Layouts are built on first use. The first armoured id builds the dark layout and all four
// armoured ones together, while an unknown id needs only the dark one.
const std::shared_ptr<const VeduvezCharacterLayout>& VeduvezCameraPersonArt::For(const std::string& id) {
  if (id == "camera_person_ember") return Elite::LayoutOf(Elite::Style::Ember);
  if (id == "camera_person_violet") return Elite::LayoutOf(Elite::Style::Violet);
  if (id == "camera_person_crimson") return Elite::LayoutOf(Elite::Style::Crimson);
  if (id == "camera_person_azure") return Elite::LayoutOf(Elite::Style::Azure);
  if (id == "camera_person_white") return WhiteLayout();
  return BlackLayout();
}

// The values follow the field order of Palette: Shade, Plate, Accent, Light. Azure shares the
// default branch with any value outside the enum.
VeduvezCameraEliteArt::Palette VeduvezCameraEliteArt::Colors(Style style) {
  switch (style) {
    case Style::Ember: return {0x38241E, 0x674034, 0xE46B32, 0xFFCE85};
    case Style::Violet: return {0x29223D, 0x4B3A69, 0x9964DB, 0xDFC2FF};
    case Style::Crimson: return {0x361C23, 0x702B36, 0xC84D50, 0xF0A299};
    default: return {0x1A303D, 0x2C5368, 0x54BADB, 0xBCF0F4};
  }
}

std::shared_ptr<const VeduvezCharacterLayout> VeduvezCameraEliteArt::CreateLayout(Style style) {
  return Build(true, false, style);
}

const std::shared_ptr<const VeduvezCharacterLayout>& VeduvezCameraEliteArt::LayoutOf(Style style) {
  // Braced initialisers run from left to right, so the dark layout, which the armoured painters
  // read, is complete before the first armoured one is made. Entries must stay in the numeric
  // order of Style, which serves as the index.
  static const std::shared_ptr<const VeduvezCharacterLayout> layouts[4] = {
      (Cam::BlackLayout(), CreateLayout(Style::Ember)), CreateLayout(Style::Violet), CreateLayout(Style::Crimson),
      CreateLayout(Style::Azure)};
  // Keeps a value cast from outside the enum within the array: 7 gives Azure, -1 gives Ember.
  return layouts[std::clamp(static_cast<int>(style), 0, 3)];
}

// Draws a dark glass with a lit crescent on its right. With x 49 and w 14 the accent strip takes
// columns 58 to 60, the highlight column 59, and the final ink ends at column 57, so the strip
// stays free.
void VeduvezCameraEliteArt::Lens(P& p, int x, int y, int w, int h, const Palette& c) {
  p.Chamfer(x, y, w, h, 2, Ink);
  p.R(x + 2, y + 2, w - 4, h - 4, c.Plate);
  p.R(x + w - 5, y + 2, 3, h - 4, c.Accent);
  p.R(x + w - 4, y + h / 2, 1, h / 2 < 4 ? 1 : h / 2 - 2, c.Light);
  // The max keeps one column of glass when w is 8 or less.
  p.R(x + 3, y + 3, std::max(w - 8, 1), h - 6, Ink);
}

void VeduvezCameraEliteArt::Line(P& p, int x0, int y0, int x1, int y1, int width, uint32_t ink) {
  // Stepping along the longer axis moves at most one pixel per step in either direction, so the
  // line has no gaps. From (17, 31) to (5, 40) n is 12, and step 6 gives x 11 and y 35.5, which
  // nearbyint takes to 36 in the default rounding mode.
  const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int i = 0; i <= n; ++i) {
    const float t = n == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(n);
    // The point is a corner of the square, not its centre, so thicker lines grow to the right and
    // upwards.
    p.R(static_cast<int>(std::nearbyint(x0 + (x1 - x0) * t)), static_cast<int>(std::nearbyint(y0 + (y1 - y0) * t)),
        width, width, ink);
  }
}

// The head is painted from nothing, while all other pieces start from the dark suit, so armour
// only has to cover what it changes.
std::vector<Pixel> VeduvezCameraEliteArt::PaintPiece(VeduvezIntRect rect, int index, Style style) {
  P p(rect.width, rect.height);
  const Palette c = Colors(style);
  if (index == 0) {
    Head(p, style, c);
  } else {
    const auto& suitLayout = *Cam::BlackLayout();
    const VeduvezIntRect s = suitLayout.Pieces.at(static_cast<size_t>(index)).Rect;
    const std::vector<Pixel> suit = suitLayout.SafePaint(index);
    for (int i = 0; i < s.height; ++i)
      for (int j = 0; j < s.width; ++j) {
        // Moves a suit pixel onto the armoured canvas (+8) and then into this piece. For piece 5
        // the shift is 35 + 8 - 41 = 2, so the 12 pixel sleeve lands in columns 2 to 13 of 16.
        const int x = s.x + 8 - rect.x + j, y = s.y - rect.y + i;
        const size_t k = static_cast<size_t>(i) * s.width + j;
        // Drops suit pixels beyond the armoured rectangle, and stops reads past the end if the
        // painted suit holds fewer pixels than its rectangle.
        if (x < 0 || y < 0 || x >= rect.width || y >= rect.height || k >= suit.size()) continue;
        p.Pixels[static_cast<size_t>(y) * rect.width + x] = suit[k];
      }
    switch (index) {
      case 1: Chest(p, style, c); break;
      case 2: Waist(p, style, c); break;
      case 3: case 5: Shoulder(p, style, c); break;
      case 4: case 6: Forearm(p, style, c); break;
      case 9: case 12: Boot(p, style, c); break;
      default: Leg(p, index == 8 || index == 11, style, c); break;
    }
  }
  std::vector<Pixel> pixels = p.Take();
  // The copied suit of a far piece has already been darkened by its own painter, so its red ends
  // near 0.76 * 0.82 = 0.62 of the start, while the armour gets this pass only.
  if (IsFar(index)) Darken(pixels, 0.82f, 0.85f, 0.90f);
  return pixels;
}
