// Building materials: plank, brick, steel I-beam, brick wall and metal rod.
#include "art/handheld/HandheldPainters.h"

namespace handheld {
namespace {

// Wood tones from dark to light, used by the plank. WoodenClubBody spells out the same five values
// as literals, so a change here does not reach the club.
constexpr uint32_t W0 = 0x5C4130, W1 = 0x775638, W2 = 0x97704A, W3 = 0xB48B57, W4 = 0xD2AB6D;
constexpr uint32_t BrickOutline = 0x794B42, BrickShadow = 0x945B4A, BrickFaceColour = 0xB87558,
                   BrickHighlight = 0xD89A71, MortarDark = 0x596366, Mortar = 0x909184, MortarLight = 0xB7B7A0;

// Shading comes from nested fills that start at ever higher rows: W0 stays visible on rows 11 and
// 12, W1 on 13 to 15, W2 on 16 to 22 and W3 from 23. Reordering them would bury the darker bands.
void WoodenPlankFace(PixelObjectPainter& p) {
  p.Chamfer(4, 10, 160, 21, 1, Ink);
  p.R(5, 11, 158, 19, W0);
  p.R(6, 13, 156, 16, W1);
  p.R(7, 16, 155, 12, W2);
  p.R(8, 23, 154, 6, W3);
  Line(p, 7, 29, 155, W4);
  Line(p, 9, 12, 151, W3);
  p.R(5, 14, 2, 14, WoodDeep);
  p.R(160, 15, 2, 12, W1);
  Line(p, 10, 28, 33, WoodLight);
  Line(p, 49, 29, 27, Ivory);
  Line(p, 113, 29, 31, Ivory);
  p.R(25, 28, 5, 2, W1);
  Line(p, 27, 27, 4, W4);
  p.R(133, 28, 6, 2, Wood);
  Line(p, 135, 27, 5, W4);
  p.R(92, 11, 6, 2, W1);
  Line(p, 94, 13, 5, W3);
}

void WoodenPlankGrain(PixelObjectPainter& p) {
  // The triples are x, y and length. The first one names std::array so that the bare braces after
  // it can take the same type.
  for (auto [x, y, w] : {std::array{17, 24, 23}, {40, 25, 21}, {61, 26, 18}, {79, 25, 25}, {111, 24, 29}, {140, 25, 14}})
    Line(p, x, y, w, Wood);
  for (auto [x, y, w] : {std::array{24, 18, 27}, {51, 17, 12}, {79, 17, 22}, {101, 18, 18}, {126, 19, 25}})
    Line(p, x, y, w, W1);
  Line(p, 33, 15, 25, W3);
  Line(p, 137, 22, 18, W3);
  p.Chamfer(60, 18, 22, 7, 3, W1);
  p.Chamfer(62, 19, 18, 5, 2, W4);
  p.Chamfer(64, 19, 14, 4, 1, WoodDeep);
  p.R(67, 20, 8, 2, W0);
  Line(p, 69, 22, 5, W3);
  Line(p, 57, 21, 5, W1);
  Line(p, 80, 21, 7, W1);
  p.Chamfer(112, 15, 10, 5, 2, WoodDeep);
  p.R(115, 16, 4, 2, W0);
  Line(p, 115, 18, 4, W3);
  // A split running in from the left end: three dark runs overlap by one column as they step from
  // row 20 to 18, with lighter runs one row beyond them as the lit lip.
  Line(p, 5, 20, 10, W0);
  Line(p, 14, 19, 9, W0);
  Line(p, 22, 18, 6, W0);
  Line(p, 8, 21, 7, W3);
  Line(p, 16, 20, 6, W4);
  p.R(14, 21, 1, 3, W1);
  p.R(15, 23, 1, 2, W1);
}

void BrickFace(PixelObjectPainter& p) {
  p.R(4, 5, 33, 16, Ink);
  p.R(5, 6, 31, 14, BrickShadow);
  p.R(6, 8, 29, 11, BrickFaceColour);
  Line(p, 6, 19, 29, BrickHighlight);
  Line(p, 7, 18, 12, BrickHighlight);
  Line(p, 24, 18, 10, BrickHighlight);
  p.R(5, 7, 1, 11, BrickOutline);
  Line(p, 6, 6, 29, BrickOutline);
  p.R(35, 8, 1, 11, BrickHighlight);
  Line(p, 10, 13, 2, BrickShadow);
  Line(p, 11, 12, 2, BrickHighlight);
  Line(p, 16, 10, 4, BrickShadow);
  Line(p, 19, 11, 2, BrickShadow);
  Line(p, 25, 15, 4, BrickShadow);
  Line(p, 26, 14, 2, BrickHighlight);
  Line(p, 31, 10, 1, BrickOutline);
  Line(p, 21, 16, 1, BrickHighlight);
  // A chipped corner, painted over the highlight lines on rows 18 and 19, so it must stay after
  // them.
  Line(p, 7, 19, 3, BrickOutline);
  Line(p, 8, 18, 3, BrickShadow);
  Line(p, 9, 17, 2, BrickHighlight);
  p.R(30, 6, 3, 2, BrickOutline);
  Line(p, 29, 8, 3, BrickHighlight);
  Line(p, 34, 18, 2, BrickShadow);
}

void BuildingBeamWeb(PixelObjectPainter& p) {
  // The Ink covers the full beam height, although the web fills just rows 17 to 30.
  // BuildingBeamFlanges later repaints rows 10 to 16 and 31 to 37.
  p.R(4, 10, 234, 28, Ink);
  p.R(5, 17, 232, 14, Deep);
  p.R(6, 18, 230, 9, Shade);
  p.R(7, 19, 229, 4, Steel);
  Line(p, 8, 18, 228, SteelMid);
  p.R(6, 29, 230, 2, Ink);
  p.R(6, 27, 230, 2, Deep);
  // Stiffeners land at x=23, 119 and 215; the limit of 216 just admits the third.
  for (int x = 23; x < 216; x += 96) {
    p.R(x, 17, 5, 14, Ink);
    p.R(x + 1, 18, 3, 12, Shade);
    p.R(x + 2, 18, 1, 11, Steel);
    p.R(x + 3, 19, 1, 10, Light);
    Line(p, x - 1, 17, 7, Deep);
    Line(p, x + 1, 18, 4, SteelMid);
    p.R(x + 2, 29, 2, 1, Pale);
  }
  Line(p, 48, 23, 17, Deep);
  Line(p, 52, 22, 10, SteelMid);
  Line(p, 86, 24, 6, Steel);
  Line(p, 92, 25, 4, Steel);
  Line(p, 146, 23, 21, Deep);
  Line(p, 153, 22, 11, SteelMid);
  Line(p, 191, 20, 7, Shade);
  Line(p, 195, 21, 5, Light);
  p.R(33, 18, 5, 2, WoodDeep);
  Line(p, 35, 19, 3, Ember);
  Line(p, 204, 26, 4, WoodDeep);
  Line(p, 205, 25, 2, Ember);
}

// Takes both end columns as inclusive and turns them into a length: 12 to 62 becomes 51 pixels. x1
// must not be less than x0, or the length is zero or negative.
void Span(PixelObjectPainter& p, int x0, int x1, int y, uint32_t c) { Line(p, x0, y, x1 - x0 + 1, c); }

void BuildingBeamFlanges(PixelObjectPainter& p) {
  // The flanges run to column 243, six beyond the web, which makes room for the end section that
  // BuildingBeamEnd adds.
  p.R(4, 31, 240, 7, Ink);
  p.R(5, 32, 238, 5, Steel);
  p.R(6, 34, 236, 2, SteelMid);
  Line(p, 6, 36, 236, Light);
  Line(p, 6, 32, 236, Shade);
  Span(p, 12, 62, 36, Pale);
  Span(p, 70, 142, 36, Pale);
  Span(p, 153, 223, 36, Pale);
  Span(p, 78, 101, 35, Light);
  Span(p, 181, 199, 35, Light);
  p.R(4, 10, 240, 7, Ink);
  p.R(5, 11, 238, 5, Shade);
  p.R(6, 14, 236, 2, Steel);
  Line(p, 6, 15, 236, Light);
  Line(p, 6, 11, 236, Deep);
  Span(p, 13, 79, 12, Steel);
  Span(p, 88, 149, 12, Steel);
  Span(p, 159, 226, 12, Steel);
  Span(p, 42, 56, 15, Pale);
  Span(p, 164, 188, 15, Pale);
  Line(p, 58, 34, 4, Shade);
  Line(p, 60, 35, 3, Light);
  Line(p, 173, 33, 6, Shade);
  Line(p, 175, 34, 3, Light);
  Line(p, 108, 13, 5, Deep);
}

void BuildingBeamEnd(PixelObjectPainter& p) {
  p.R(233, 32, 10, 5, Deep);
  p.R(234, 33, 8, 3, Light);
  Line(p, 235, 36, 7, Pale);
  p.R(233, 11, 10, 5, Deep);
  p.R(234, 12, 8, 3, Steel);
  Line(p, 235, 15, 7, Light);
  // Spans rows 16 to 31, so it cuts through the inner Ink row of both flanges and joins them into
  // one I-shaped end.
  p.R(237, 16, 4, 16, Ink);
  p.R(238, 16, 2, 16, Steel);
  p.R(239, 18, 1, 12, Light);
  p.R(234, 17, 3, 14, Deep);
  p.R(236, 19, 1, 10, Shade);
  p.R(241, 33, 1, 2, Shade);
  p.R(241, 12, 1, 2, Deep);
  p.R(5, 18, 2, 12, Ink);
  p.R(7, 19, 1, 9, Steel);
  p.R(5, 33, 1, 3, Light);
  p.R(5, 12, 1, 3, Steel);
}

// Draws one brick 12 rows high with x, y as its low corner. The variant picks the palette, shifts
// a small mark by two columns per step and selects a chip: none for 0, low-x corner for 1, high-x
// corner for 2.
void BrickWallBrick(PixelObjectPainter& p, int x, int y, int width, int variant, bool cracked) {
  static constexpr uint32_t shadows[] = {0x945B4A, 0x885347, 0xA5654E};
  static constexpr uint32_t faces[] = {0xB87558, 0xAA6953, 0xC17F5D};
  static constexpr uint32_t highlights[] = {0xD89A71, 0xCA8967, 0xE0A67B};
  // Guards the three-entry tables below; any other variant draws nothing.
  if (variant < 0 || variant > 2) return;
  const uint32_t shadow = shadows[variant], face = faces[variant], highlight = highlights[variant];
  p.Chamfer(x, y, width, 12, 1, BrickOutline);
  p.R(x + 1, y + 1, width - 2, 10, shadow);
  p.R(x + 2, y + 3, width - 4, 7, face);
  Line(p, x + 2, y + 10, width - 4, highlight);
  Line(p, x + 3, y + 9, width - 6, highlight);
  p.R(x + width - 2, y + 3, 1, 7, highlight);
  Line(p, x + 2, y + 1, width - 4, shadow);
  Line(p, x + 2 * variant + 3, y + 5, 2, shadow);
  Line(p, x + 2 * variant + 4, y + 4, 2, highlight);
  // These marks reach x + 21. A half brick at the wall's edge is 12 wide, so on it they would
  // spill past its outline.
  if (width > 18) {
    Line(p, x + 14, y + 7, 4, shadow);
    Line(p, x + 17, y + 6, 2, face);
    Line(p, x + 10, y + 3, 3, shadow);
    Line(p, x + 19, y + 9, 3, face);
  }
  if (variant == 2) {
    Line(p, x + width - 4, y + 1, 2, MortarDark);
    Line(p, x + width - 5, y + 2, 2, highlight);
  } else if (variant == 1) {
    Line(p, x + 2, y + 10, 2, MortarDark);
    Line(p, x + 3, y + 9, 2, shadow);
    Line(p, x + 4, y + 8, 2, highlight);
  }
  // Three vertical pieces overlap by one row while shifting a column out and back, giving an
  // unbroken zigzag from y + 4 to y + 10.
  if (cracked) {
    const int m = x + width / 2;
    p.R(m, y + 8, 1, 3, BrickOutline);
    p.R(m + 1, y + 6, 1, 3, BrickOutline);
    p.R(m, y + 4, 1, 3, BrickOutline);
    p.R(m + 2, y + 6, 1, 2, highlight);
    Line(p, m - 2, y + 5, 2, shadow);
  }
}

void BrickWallSide(PixelObjectPainter& p) {
  p.R(116, 7, 1, 77, 0x69483F);
  p.R(117, 8, 6, 75, MortarDark);
  // These values are the dark joint rows of BrickWall, 15 * i + 21, so the side bricks on a - 12
  // to a - 1 line up with the courses. Change both together.
  for (int a : {21, 36, 51, 66, 81}) {
    p.R(117, a - 12, 6, 12, 0x69483F);
    p.R(118, a - 10, 4, 9, 0x885747);
    Line(p, 118, a - 2, 4, 0xA36E53);
    p.R(117, a - 10, 1, 9, 0xA36E53);
    p.R(122, a - 11, 1, 9, 0x69483F);
    Line(p, 118, a, 5, 0x414F54);
    Line(p, 117, a - 13, 5, 0x80877A);
  }
}

void BrickWallTop(PixelObjectPainter& p) {
  p.R(5, 83, 118, 6, Mortar);
  // Cap bricks use the columns of the uncut courses, 6 to 31, 34 to 59 and so on, and the corner
  // piece at 116 continues them across the side face.
  for (int x0 : {6, 34, 62, 90}) {
    p.R(x0, 84, 26, 4, 0xCF9470);
    Line(p, x0 + 1, 87, 24, 0xE0AD82);
    Line(p, x0 + 2, 84, 22, 0xB57B5C);
    Line(p, x0 + 4, 86, 6, 0xC08866);
    Line(p, x0 + 17, 85, 3, 0xE0AD82);
    Line(p, x0, 83, 26, 0x945B4A);
  }
  p.R(116, 84, 7, 4, 0xB57B5C);
  Line(p, 117, 87, 5, 0xCF9470);
  Line(p, 5, 88, 117, MortarLight);
  Line(p, 6, 7, 110, MortarDark);
}

void MetalRodBody(PixelObjectPainter& p) {
  p.Chamfer(4, 12, 168, 16, 1, Ink);
  // One run per row builds the round shading from Deep to Pale. Rows 13 to 26 leave the Ink
  // outline on 12 and 27, and the spans after it break up the even bands.
  for (int y = 13; y <= 26; ++y)
    Line(p, 5, y, 166, y <= 15 ? Deep : y <= 18 ? Shade : y <= 22 ? Steel : y <= 24 ? SteelMid : y == 25 ? Light : Pale);
  Span(p, 67, 81, 26, Sun);
  Span(p, 138, 147, 26, Sun);
  Span(p, 51, 84, 25, Pale);
  Span(p, 130, 159, 25, Pale);
  Span(p, 89, 125, 25, Light);
  Span(p, 52, 122, 23, Light);
  Span(p, 130, 157, 23, Light);
  Span(p, 55, 113, 22, SteelMid);
  Span(p, 53, 94, 14, Steel);
  Span(p, 102, 159, 14, Steel);
  Span(p, 66, 103, 17, Deep);
  Span(p, 70, 98, 18, SteelMid);
  Line(p, 75, 20, 7, Shade);
  Line(p, 81, 21, 5, Shade);
  Line(p, 77, 19, 6, SteelMid);
  Line(p, 112, 19, 8, Shade);
  Line(p, 119, 20, 4, Shade);
  Line(p, 114, 18, 6, Steel);
  Line(p, 145, 21, 6, Shade);
  Line(p, 148, 20, 5, Light);
  Line(p, 135, 16, 7, Deep);
}

// Repaints both ends over the finished body, including its highlights, so it has to run second.
void MetalRodEnds(PixelObjectPainter& p) {
  p.R(5, 14, 3, 12, Deep);
  p.R(6, 15, 1, 9, Shade);
  p.R(8, 14, 1, 12, Steel);
  Line(p, 6, 26, 4, Light);
  Line(p, 8, 25, 3, Pale);
  p.R(164, 13, 1, 14, Deep);
  p.R(165, 13, 6, 14, Steel);
  p.R(166, 14, 4, 11, Shade);
  p.R(167, 18, 3, 6, Steel);
  Line(p, 166, 25, 4, Light);
  Line(p, 166, 26, 4, Pale);
  p.R(170, 15, 1, 10, Light);
  Line(p, 166, 13, 4, Shade);
  Line(p, 167, 16, 2, Deep);
  Line(p, 167, 19, 2, Shade);
  Line(p, 167, 22, 2, Light);
}

}  // namespace

void WoodenPlank(PixelObjectPainter& p) {
  WoodenPlankFace(p);
  WoodenPlankGrain(p);
}

void Brick(PixelObjectPainter& p) { BrickFace(p); }

void BuildingBeam(PixelObjectPainter& p) {
  BuildingBeamWeb(p);
  BuildingBeamFlanges(p);
  BuildingBeamEnd(p);
}

void BrickWall(PixelObjectPainter& p) {
  p.R(4, 6, 120, 84, Ink);
  p.R(5, 7, 118, 82, MortarDark);
  p.R(6, 8, 110, 75, Mortar);
  for (int i = 0; i <= 4; ++i) {
    const int a = 15 * i, y = a + 9;
    for (int k = 0; k <= 4; ++k) {
      // Odd courses shift by half the pitch of 28. Clipping to columns 6 to 115 then turns k=0
      // into a brick at 6 to 17, 12 wide, and k=4 into one at 104 to 115.
      const int c = 28 * k - 14 * (i % 2);
      const int left = std::max(c + 6, 6), right = std::min(c + 31, 115);
      // On even courses k=4 gives left 118 and right 115, so the brick lies wholly outside and is
      // skipped.
      if (right >= left)
        BrickWallBrick(p, left, y, right - left + 1, (i + 2 * k) % 3, (i == 1 && k == 2) || (i == 3 && k == 3));
    }
    // Joints are three rows deep: the dark row a + 21 comes from this course and the light row a +
    // 23 from the next pass, as its a + 8. The patches between them shift with i so that they do
    // not line up.
    Line(p, 6, a + 21, 110, MortarDark);
    Line(p, 6, a + 8, 110, MortarLight);
    Line(p, 23 + 11 * i, a + 22, 6, MortarLight);
    Line(p, 79 - 7 * i, a + 22, 3, MortarDark);
  }
  // The side and cap go last because they paint over the frame's mortar, and the cap also covers
  // the side's edge column on row 83.
  BrickWallSide(p);
  BrickWallTop(p);
}

void MetalRod(PixelObjectPainter& p) {
  MetalRodBody(p);
  MetalRodEnds(p);
}

}  // namespace handheld
