// The future cloning machine: a glass tank with a faint figure, pipes, pillars, reactors and a console.
#include "art/handheld/HandheldPainters.h"

namespace handheld {
namespace {

// Draws a tall tank machine with a small figure inside, from fixed coordinates and a few integer
// curves. FutureCloningMachine is the entry point; it hands one painter to seven local painters,
// and the picture is the state they share. They run from back to front, so a later part hides what
// it overlaps and the order of calls is part of the drawing. Larger y is higher up: the figure's
// head starts at y 176, its feet at y 83. Repeated pieces such as bubbles, collars and reactors
// have helpers that take a position.
void CloningMachinePlumbing(PixelObjectPainter& p) {
  for (int x0 : {25, 177}) {
    p.Chamfer(x0, 47, 15, 192, 5, Ink);
    p.R(x0 + 3, 53, 9, 181, CloneNavy);
    p.R(x0 + 4, 60, 2, 164, CloneEdge);
    p.R(x0 + 8, 60, 2, 164, CloneViolet);
    // Clamps sit at y 66, 94, 122, 150, 178 and 206. They start two pixels left of the pipe and
    // are four pixels wider than it, so they stick out on both sides.
    for (int y = 66; y < 220; y += 28) {
      p.R(x0 - 2, y, 19, 6, Ink);
      p.R(x0, y + 1, 15, 4, Shade);
      Line(p, x0 + 1, y + 4, 12, Light);
    }
  }
  for (int i = 0; i <= 22; ++i)
    for (int x : {26 + i, 177 - i}) {
      p.R(x, 211 + i, 13, 13, Ink);
      p.R(x + 2, 214 + i, 8, 8, ClonePanel);
      Line(p, x + 3, 220 + i, 6, CloneCeramic);
      p.R(x, 49 - i, 13, 12, Ink);
      p.R(x + 2, 51 - i, 8, 7, ClonePanel);
    }
  p.R(190, 63, 8, 65, Ink);
  p.R(192, 65, 3, 61, Steel);
}

void CloningMachineTank(PixelObjectPainter& p) {
  // The layers from here to the 0x51B79E one shrink around one centre line (49 + 118 / 2 = 108, 92
  // + 32 / 2 = 108), which makes the liquid glow from the middle. They have to go from largest to
  // smallest, or a big layer would bury the small ones.
  p.Chamfer(49, 55, 118, 183, 14, Ink);
  p.Chamfer(52, 58, 112, 177, 12, CloneGlowDeep);
  p.Chamfer(56, 62, 104, 169, 10, 0x215C6B);
  p.Chamfer(61, 65, 94, 164, 8, 0x287E83);
  p.R(69, 69, 78, 154, 0x31978F);
  p.R(80, 72, 56, 148, 0x42AA97);
  p.R(92, 76, 32, 141, 0x51B79E);
  p.R(57, 80, 4, 131, 0x387D89);
  p.R(153, 80, 4, 131, 0x1F5769);
  for (int x = 62; x <= 153; ++x) {
    // Sagitta of the curved rims: 0 at x 108 and 46 * 46 / 430 = 4 at x 62. It is added to the
    // upper rim and subtracted from the lower one, so the two bow apart towards the sides.
    const int s = (x - 108) * (x - 108) / 430;
    p.R(x, 217 + s, 1, 7, 0x254B62);
    // Overlaps the lowest row of the dark band drawn just before, at 217 + s, so the two
    // statements can't be swapped without losing half of the bright edge.
    p.R(x, 216 + s, 1, 2, Mint);
    p.R(x, 214 + s, 1, 2, Teal);
    p.R(x, 67 - s, 1, 3, CloneGlowDeep);
    Dot(p, x, 70 - s, Cyan);
  }
  Line(p, 86, 217, 35, Ice);
  p.R(139, 78, 3, 131, 0x3C8C89);
  p.R(139, 80, 1, 127, Teal);
  p.Chamfer(131, 73, 18, 7, 2, TealDeep);
  Line(p, 134, 78, 12, Mint);
  p.R(88, 201, 2, 27, TealDeep);
  p.R(125, 201, 2, 27, TealDeep);
  p.R(89, 202, 1, 23, Teal);
  p.R(126, 202, 1, 23, Teal);
}

void CloningMachineSpecimen(PixelObjectPainter& p) {
  constexpr uint32_t outline = 0x398F89, body = 0x70BFA8, light = 0xA0D7BD;
  p.Chamfer(96, 176, 25, 29, 6, outline);
  p.Chamfer(98, 178, 21, 25, 5, body);
  p.R(101, 198, 13, 4, light);
  p.R(99, 184, 2, 13, light);
  // The neck goes over the head's lower outline (rows 176 and 177) so that no line separates them;
  // the torso that follows covers the neck's lowest rows in turn.
  p.R(102, 169, 12, 10, body);
  p.Chamfer(88, 135, 40, 38, 6, outline);
  p.Chamfer(91, 137, 34, 34, 5, body);
  p.R(95, 164, 23, 4, light);
  p.R(94, 146, 3, 15, light);
  p.R(107, 145, 2, 16, outline);
  // Covers the torso's bottom outline at rows 135 and 136, which joins the hips to the body.
  p.Chamfer(95, 125, 26, 17, 4, body);
  for (int y = 127; y <= 165; ++y) {
    // Arms lean outwards by one pixel for 7 rows: the shift is 0 at the shoulder (y 165) and 38 /
    // 7 = 5 at the hand (y 127).
    const int a = (165 - y) / 7;
    p.R(86 - a, y, 8, 1, outline);
    p.R(87 - a, y, 4, 1, body);
    p.R(123 + a, y, 8, 1, outline);
    p.R(124 + a, y, 4, 1, body);
  }
  p.Chamfer(94, 87, 12, 42, 3, outline);
  p.R(96, 90, 7, 37, body);
  p.R(96, 98, 2, 23, light);
  p.Chamfer(111, 87, 12, 42, 3, outline);
  p.R(113, 90, 7, 37, body);
  p.Chamfer(89, 83, 17, 8, 2, body);
  p.Chamfer(111, 83, 17, 8, 2, body);
  p.R(92, 151, 32, 2, 0x64B49E);
  p.R(114, 106, 6, 2, 0x64B49E);
}

// Draws a hollow ring whose four corner pixels and inside stay untouched, so the liquid or the
// figure shows through. The sides are size - 2 long, so size must be at least 3; with 3 the ring
// is four pixels around one centre. The last dot replaces the right end of the upper edge with a
// glint.
void CloningMachineBubble(PixelObjectPainter& p, int x, int y, int size) {
  Line(p, x + 1, y, size - 2, TealShade);
  p.R(x, y + 1, 1, size - 2, Teal);
  p.R(x + size - 1, y + 1, 1, size - 2, Mint);
  Line(p, x + 1, y + size - 1, size - 2, Mint);
  Dot(p, x + size - 2, y + size - 1, Ice);
}

void CloningMachineGlass(PixelObjectPainter& p) {
  p.R(60, 94, 2, 107, Teal);
  p.R(63, 157, 3, 48, Mint);
  p.R(66, 178, 2, 29, Ice);
  p.R(65, 124, 2, 25, Mint);
  p.R(64, 89, 2, 20, Teal);
  p.R(150, 95, 2, 102, Teal);
  p.R(148, 177, 1, 24, Mint);
  // A slanting reflection that climbs down two rows per column, from (69, 206) to (80, 184); its
  // bright core stops after seven steps, at x 78.
  for (int i = 0; i <= 11; ++i) {
    p.R(69 + i, 206 - 2 * i, 2, 3, Teal);
    if (i <= 6) p.R(72 + i, 207 - 2 * i, 1, 2, Mint);
  }
  CloningMachineBubble(p, 133, 89, 6);
  CloningMachineBubble(p, 140, 115, 4);
  CloningMachineBubble(p, 134, 153, 7);
  CloningMachineBubble(p, 77, 184, 5);
  CloningMachineBubble(p, 130, 199, 4);
  CloningMachineBubble(p, 76, 108, 3);
  p.R(143, 139, 1, 2, Mint);
  p.R(83, 209, 2, 2, Ice);
  // Scale marks beside the tube, long and short in turn: 90 % 16 is 10 and gives 5 pixels, 98 % 16
  // is 2 and gives 2. The test depends on the start value, so moving the scale by a few rows means
  // changing the 10 as well.
  for (int y = 90; y <= 202; y += 8) Line(p, 143, y, y % 16 == 10 ? 5 : 2, Teal);
  for (int i = -20; i <= 79; ++i) {
    const int x = 78 + i;
    // The scan ring is lowest at i 30, which is x 108, and rises by 2500 / 480 = 5 rows at its
    // left end. Being painted after the figure, it passes in front of it.
    const int s = (i - 30) * (i - 30) / 480;
    p.R(x, 128 + s, 1, 3, 0x50B3A9);
    Dot(p, x, 129 + s, Mint);
    if (i < 0 || i >= 60) Dot(p, x, 130 + s, Ice);
  }
  Line(p, 71, 117, 7, Mint);
  p.R(71, 112, 1, 6, Mint);
  Line(p, 132, 145, 7, Mint);
  p.R(138, 140, 1, 6, Mint);
  // Four corner brackets, from here to the 1-wide strips at x 128, span x 88 to 128 and y 172 to
  // 209. They frame the head, so they must move along with it.
  Line(p, 88, 209, 5, Mint);
  Line(p, 124, 209, 5, Mint);
  Line(p, 88, 172, 5, Teal);
  Line(p, 124, 172, 5, Teal);
  p.R(88, 204, 1, 6, Mint);
  p.R(128, 204, 1, 6, Mint);
  p.R(88, 172, 1, 5, Teal);
  p.R(128, 172, 1, 5, Teal);
  Line(p, 101, 211, 14, Teal);
  p.R(107, 210, 2, 3, Mint);
  Line(p, 71, 94, 12, Teal);
  Line(p, 71, 91, 8, Teal);
  Line(p, 71, 88, 4, Mint);
  Line(p, 81, 88, 2, Teal);
}

// One metal ring around the tank, 18 rows high with y as its lowest row. Its parts are offsets
// from y, so the same code serves both ends of the tank.
void CloningMachineCollar(PixelObjectPainter& p, int y) {
  p.Chamfer(40, y, 136, 18, 5, Ink);
  p.Chamfer(43, y + 2, 130, 14, 4, ClonePanel);
  p.R(49, y + 13, 118, 2, CloneEdge);
  p.R(57, y + 5, 102, 6, CloneGlowDeep);
  p.R(63, y + 7, 90, 2, Cyan);
  Line(p, 78, y + 8, 60, Ice);
  for (int x : {48, 162}) {
    p.R(x, y + 4, 6, 8, CloneCeramic);
    p.R(x + 2, y + 7, 2, 2, CloneNavy);
  }
}

void CloningMachineReactor(PixelObjectPainter& p, int cx, int cy) {
  for (int i = -14; i <= 14; ++i)
    for (int j = -14; j <= 14; ++j) {
      // Squared distance picks the ring without a square root. Offsets (5, 6) give 61 and
      // CloneGlow, (0, 14) gives 196 and still counts as Ink, (10, 10) gives 200 and is left
      // unpainted, which rounds the disc.
      const int r2 = i * i + j * j;
      if (r2 > 196) continue;
      Dot(p, cx + j, cy + i,
          r2 < 10 ? Ice : r2 < 31 ? Cyan : r2 <= 68 ? CloneGlow : r2 < 113 ? CloneNavy : r2 < 156 ? CloneEdge : Ink);
    }
  Line(p, cx - 7, cy + 10, 9, CloneWhite);
  // The first entry names std::array so that the loop has a type to deduce; the bare pairs convert
  // to it. The upper stud also cuts off the last four pixels of the white highlight, so it has to
  // come second.
  for (auto [x, y] : {std::array{cx - 2, cy + 8}, {cx - 2, cy - 11}, {cx - 11, cy - 2}, {cx + 8, cy - 2}})
    p.R(x, y, 4, 4, CloneNavy);
}

void CloningMachineHousing(PixelObjectPainter& p) {
  p.Chamfer(18, 8, 39, 16, 3, Ink);
  p.Chamfer(159, 8, 39, 16, 3, Ink);
  p.R(23, 10, 29, 6, CloneNavy);
  p.R(164, 10, 29, 6, CloneNavy);
  p.Chamfer(14, 19, 188, 22, 6, Ink);
  p.Chamfer(17, 22, 182, 16, 4, ClonePanel);
  p.R(24, 23, 168, 2, CloneEdge);
  p.Chamfer(29, 36, 158, 25, 7, Ink);
  p.Chamfer(32, 39, 152, 19, 5, CloneCeramic);
  p.R(40, 56, 136, 2, CloneWhite);
  p.R(38, 40, 140, 4, CloneEdge);
  for (int x0 : {40, 139}) {
    p.R(x0, 45, 36, 8, CloneNavy);
    for (int x = x0 + 3; x <= x0 + 33; x += 5) p.R(x, 46, 2, 6, CloneEdge);
  }
  p.Chamfer(81, 29, 54, 26, 6, Ink);
  p.Chamfer(85, 32, 46, 20, 4, CloneGlowDeep);
  p.Chamfer(93, 35, 30, 14, 4, CloneGlow);
  p.Chamfer(98, 38, 20, 8, 2, Cyan);
  p.R(102, 41, 12, 3, Ice);
  p.R(29, 30, 45, 2, Cyan);
  p.R(142, 30, 45, 2, Cyan);
  Line(p, 36, 31, 29, Ice);
  Line(p, 151, 31, 29, Ice);
  // The collars cover the cut ends of the tank, which reaches from y 55 to 237; the pillars drawn
  // next begin on the lower collar's top row.
  CloningMachineCollar(p, 56);
  CloningMachineCollar(p, 227);
  for (int x0 : {45, 161}) {
    p.R(x0, 73, 10, 151, Ink);
    p.R(x0 + 2, 75, 6, 147, ClonePanel);
    p.R(x0 + 3, 81, 2, 135, CloneGlowDeep);
    p.R(x0 + 4, 86, 1, 125, Cyan);
    for (int y0 : {83, 201}) {
      p.Chamfer(x0 - 4, y0, 18, 17, 3, Ink);
      p.Chamfer(x0 - 2, y0 + 2, 14, 13, 2, CloneCeramic);
      Line(p, x0, y0 + 12, 10, CloneWhite);
      p.R(x0 + 2, y0 + 5, 6, 4, ClonePanel);
    }
  }
  p.Chamfer(34, 242, 148, 23, 7, Ink);
  p.Chamfer(37, 245, 142, 17, 5, ClonePanel);
  p.R(45, 259, 126, 2, CloneEdge);
  p.Chamfer(49, 250, 42, 15, 3, CloneCeramic);
  p.Chamfer(125, 250, 42, 15, 3, CloneCeramic);
  p.R(54, 262, 31, 2, CloneWhite);
  p.R(131, 262, 31, 2, CloneWhite);
  p.Chamfer(91, 247, 34, 33, 6, Ink);
  p.Chamfer(94, 250, 28, 27, 4, ClonePanel);
  p.R(100, 253, 16, 20, CloneNavy);
  for (int y : {256, 261, 266}) {
    p.R(102, y, 12, 2, CloneGlow);
    Line(p, 105, y + 1, 6, Ice);
  }
  CloningMachineReactor(p, 34, 219);
  CloningMachineReactor(p, 182, 219);
  for (int x0 : {43, 157}) {
    p.Chamfer(x0, 128, 16, 14, 3, Ink);
    p.R(x0 + 3, 131, 10, 8, CloneGlowDeep);
    p.R(x0 + 5, 133, 6, 4, Cyan);
    p.R(x0 + 7, 134, 2, 2, Ice);
  }
}

void CloningMachineArmor(PixelObjectPainter& p) {
  for (int y0 : {83, 155})
    for (int side = 0; side < 2; ++side) {
      for (int j = 0; j <= 43; ++j) {
        // Inset that bevels the plate at both ends: 4 at j 0, 0 from j 8 to 36, and 4 again at j
        // 43. Taking it twice from the width turns 23 pixels into 15.
        const int a = j <= 8 ? (9 - j) / 2 : j <= 35 ? 0 : (j - 35) / 2;
        const int x = (side == 0 ? 20 : 173) + a, y = y0 + j;
        Line(p, x, y, 23 - 2 * a, Ink);
        // The end rows stay plain Ink, which closes the outline.
        if (j == 0 || j == 43) continue;
        Line(p, x + 1, y, 21 - 2 * a, CloneEdge);
        Line(p, x + 3, y, 17 - 2 * a, CloneCeramic);
        Line(p, x + 3, y, 2, CloneWhite);
      }
      const int x2 = side == 0 ? 27 : 180;
      p.Chamfer(x2, y0 + 10, 9, 24, 2, CloneNavy);
      p.R(x2 + 2, y0 + 13, 5, 18, CloneGlowDeep);
      p.R(x2 + 3, y0 + 15, 2, 14, Cyan);
      p.R(x2 + 3, y0 + 23, 1, 6, Ice);
      p.R(x2 + 1, y0 + 36, 7, 2, CloneEdge);
      Line(p, x2 + 3, y0 + 37, 3, Ink);
      p.R(x2 + 3, y0 + 5, 3, 2, ClonePanel);
    }
  for (int i = 43; i <= 87; ++i) {
    // The roof climbs one row for four columns towards the middle, from a = 0 at i 43 to 11 at i
    // 87; 215 - i mirrors it on the right.
    const int a = (i - 43) / 4;
    for (int x : {i, 215 - i}) {
      p.R(x, 262, 1, a + 5, Ink);
      if (i == 43 || i == 87) continue;
      p.R(x, 264, 1, a + 2, ClonePanel);
      Dot(p, x, 265 + a, CloneCeramic);
      // From i 55 on, a is at least 3 and the ceramic cap lies at y 268 or higher, so this light
      // strip at 265 and 266 can't overwrite it.
      if (i >= 55 && i <= 80) p.R(x, 265, 1, 2, CloneGlowDeep);
    }
  }
  for (int x : {59, 67, 75, 137, 145, 153}) {
    p.R(x, 267, 3, 4, Ink);
    p.R(x + 1, 268, 1, 2, CloneEdge);
  }
  for (int x0 : {54, 130}) {
    p.R(x0, 251, 32, 2, CloneEdge);
    Line(p, x0 + 5, 255, 22, CloneWhite);
    p.R(x0 + 2, 257, 3, 2, ClonePanel);
    p.R(x0 + 27, 257, 3, 2, ClonePanel);
  }
  for (int x0 : {26, 178}) {
    p.Chamfer(x0, 25, 12, 8, 2, CloneNavy);
    for (int j = 0; j <= 3; ++j) Line(p, x0 + 3 + j, 27 + j, 3, Gold);
  }
  Line(p, 61, 240, 16, Light);
  Line(p, 61, 238, 7, CloneEdge);
  Line(p, 71, 238, 3, CloneEdge);
  p.R(140, 239, 3, 2, Mint);
  p.R(146, 239, 3, 2, CloneViolet);
}

void CloningMachineConsole(PixelObjectPainter& p) {
  p.R(168, 116, 20, 9, Ink);
  p.R(170, 119, 16, 3, CloneEdge);
  p.Chamfer(174, 121, 43, 55, 5, Ink);
  p.Chamfer(177, 124, 37, 49, 3, ClonePanel);
  Line(p, 180, 170, 31, CloneWhite);
  p.R(180, 137, 31, 31, CloneGlowDeep);
  p.R(182, 139, 27, 27, 0x234557);
  Line(p, 182, 164, 27, Cyan);
  for (int i = 0; i <= 18; ++i) {
    const int y = 142 + i;
    if (i % 3 == 0) Line(p, 186, y, 10, TealShade);
    const int m = i % 12;
    // Triangle wave with a period of 12 rows: a runs 0 to 6 and back to 1. The two strands start
    // at x 185 and 195 and meet at 190 when a is 5, where the Cyan one wins because it is drawn
    // second. The rungs come first so that the strands lie over them.
    const int a = m < 7 ? m : 12 - m;
    Line(p, 185 + a, y, 2, Mint);
    Line(p, 195 - a, y, 2, Cyan);
  }
  p.R(201, 142, 2, 8, CloneViolet);
  p.R(205, 142, 2, 15, Cyan);
  Line(p, 201, 160, 6, Mint);
  p.R(181, 130, 28, 3, CloneNavy);
  Line(p, 182, 131, 19, Cyan);
  p.Chamfer(179, 108, 35, 14, 3, Ink);
  p.R(182, 111, 29, 8, CloneEdge);
  for (int x : {184, 189, 194, 199}) {
    p.R(x, 113, 3, 2, CloneNavy);
    Line(p, x, 117, 3, Light);
  }
  p.R(205, 113, 4, 4, Gold);
  Line(p, 206, 116, 2, Ivory);
  p.R(19, 160, 3, 28, CloneNavy);
  p.R(19, 164, 3, 19, CloneViolet);
  p.R(20, 179, 1, 5, Pale);
}

}  // namespace

// Glass must follow the figure so that its reflections lie in front, and the housing must follow
// the tank to cover its ends. The console overlaps both right-hand armor plates, so it goes last.
void FutureCloningMachine(PixelObjectPainter& p) {
  CloningMachinePlumbing(p);
  CloningMachineTank(p);
  CloningMachineSpecimen(p);
  CloningMachineGlass(p);
  CloningMachineHousing(p);
  CloningMachineArmor(p);
  CloningMachineConsole(p);
}

}  // namespace handheld
