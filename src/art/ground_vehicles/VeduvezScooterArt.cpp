/*
 * Paints the scooter as one flat picture built from rectangles, chamfered boxes and disks. Paint
 * creates a single painter and passes it through the part functions, each drawing over what is
 * already there, so the call order is the depth order. Coordinates are whole numbers with y
 * growing upwards, from the wheels around y 30 to a mirror near 170. Most parts start with an ink
 * shape and lay smaller, lighter ones on it.
 */
#include "art/ground_vehicles/VeduvezScooterArt.h"

#include <cmath>

namespace {

using S = VeduvezScooterArt;
using P = PixelObjectPainter;

// x is the hub's column; the hub's row is fixed at 30. Disks shrink towards the hub, and two are
// shifted up and right to suggest light. The shifted radius 10 still fits the radius 13 below it,
// since 10 + 2.83 is under 13.
void Wheel(P& p, int x) {
  S::Disk(p, x, 30, 24, S::Ink);
  S::Disk(p, x, 30, 21, S::Deep);
  S::Disk(p, x + 1, 31, 17, S::SteelShade);
  S::Disk(p, x, 30, 16, S::Ink);
  S::Disk(p, x, 30, 13, S::Steel);
  S::Disk(p, x + 2, 32, 10, S::SteelLight);
  S::Disk(p, x, 30, 7, S::Deep);
  S::Disk(p, x, 30, 4, S::Pearl);
  p.R(x - 2, 31, 4, 2, S::Sun);
  p.R(x - 9, 28, 3, 3, S::Deep);
  p.R(x + 7, 28, 3, 3, S::Deep);
  p.R(x - 1, 37, 3, 3, S::Deep);
  p.R(x - 1, 21, 3, 3, S::Deep);
  p.R(x - 10, 47, 9, 2, S::Steel);
  p.R(x + 16, 36, 2, 6, S::Steel);
  p.R(x - 18, 18, 2, 5, S::Ink);
  p.R(x - 8, 9, 7, 2, S::Ink);
  p.R(x + 12, 12, 4, 2, S::Ink);
}

void Undercarriage(P& p) {
  p.Chamfer(47, 27, 53, 12, 4, S::Ink);
  p.Chamfer(51, 30, 45, 7, 2, S::SteelShade);
  p.R(61, 35, 29, 1, S::SteelLight);
  p.Chamfer(21, 23, 66, 9, 3, S::Ink);
  p.Chamfer(24, 25, 59, 5, 1, S::Steel);
  p.R(29, 29, 47, 1, S::Pearl);
  p.R(24, 25, 6, 3, S::Deep);
  p.R(77, 25, 4, 3, S::SteelLight);
  // The fork is seven overlapping blocks, each 2 right and 6 down from the last: x goes from 160
  // to 172 while n falls from 68 to 32, ending beside the axle at 174, 30. Blocks are 9 high, so
  // neighbours share 3 rows and no gap opens.
  for (int k = 0; k <= 6; ++k) {
    const int x = 160 + 2 * k, n = 68 - 6 * k;
    p.R(x, n - 2, 9, 9, S::Ink);
    p.R(x + 3, n - 1, 4, 7, S::Steel);
    p.R(x + 6, n, 1, 6, S::Pearl);
  }
  S::Disk(p, 174, 30, 5, S::Ink);
  S::Disk(p, 174, 30, 3, S::Gold);
  p.R(174, 31, 2, 1, S::Sun);
}

// The nested boxes raise the lower edge from 48 to 51, 57 and 65 while their tops stay between 86
// and 90, which leaves the dark bands at the bottom.
void RearBody(P& p) {
  p.Chamfer(16, 48, 85, 42, 11, S::Ink);
  p.Chamfer(19, 51, 79, 36, 9, S::TealDeep);
  p.Chamfer(21, 57, 75, 29, 8, S::TealShade);
  p.Chamfer(25, 65, 67, 21, 6, S::Teal);
  p.R(33, 84, 50, 2, S::Mint);
  p.R(42, 86, 31, 1, S::Pearl);
  p.R(89, 64, 4, 12, S::Mint);
  p.Chamfer(31, 57, 51, 20, 5, S::TealDeep);
  p.Chamfer(33, 59, 47, 17, 4, S::Teal);
  p.R(39, 74, 33, 1, S::Mint);
  for (int x : {41, 49, 57, 65}) {
    p.R(x, 63, 3, 7, S::TealDeep);
    p.R(x + 3, 64, 1, 6, S::Mint);
  }
  p.R(28, 53, 60, 2, S::SteelShade);
  p.R(33, 55, 46, 1, S::SteelLight);
  p.Chamfer(12, 68, 10, 13, 2, S::Ink);
  p.R(14, 71, 5, 7, S::Coral);
  p.R(14, 77, 5, 2, S::CoralLight);
  p.R(15, 74, 1, 3, S::Sun);
}

void Floorboard(P& p) {
  p.Chamfer(86, 41, 72, 15, 4, S::Ink);
  p.R(92, 44, 60, 8, S::TealShade);
  p.R(96, 46, 52, 3, S::Teal);
  p.R(92, 51, 56, 3, S::SteelLight);
  p.R(96, 54, 45, 2, S::Ink);
  p.R(98, 54, 41, 1, S::Steel);
  for (int x = 101; x <= 136; x += 7) p.R(x, 54, 3, 1, S::Pearl);
  p.R(96, 43, 48, 1, S::TealDeep);
}

void FrontApron(P& p) {
  for (int y = 51; y <= 123; ++y) {
    // Integer division makes the slant: the row shifts 2 pixels right every 7 rows, from 0 at y 51
    // to 20 at y 123. The first and last two rows get ink only, which closes the outline.
    const int s = 2 * ((y - 51) / 7);
    p.R(139 + s, y, 20, 1, S::Ink);
    if (y >= 53 && y <= 121) {
      p.R(141 + s, y, 16, 1, S::GoldShade);
      p.R(144 + s, y, 11, 1, S::Ivory);
      p.R(155 + s, y, 2, 1, S::Sun);
    }
  }
  p.Chamfer(153, 112, 28, 20, 5, S::Ink);
  p.Chamfer(156, 115, 22, 14, 3, S::TealShade);
  p.R(160, 123, 14, 5, S::Teal);
  p.R(161, 128, 12, 1, S::Mint);
  p.Chamfer(153, 88, 9, 13, 2, S::TealDeep);
  p.R(155, 91, 5, 7, S::Teal);
  p.R(156, 96, 3, 1, S::Mint);
}

// Drawn after the wheel and fork so that it hides the top of the tyre, which reaches y 54.
void FrontFender(P& p) {
  p.Chamfer(148, 49, 54, 15, 6, S::Ink);
  p.Chamfer(151, 52, 48, 10, 4, S::TealShade);
  p.R(158, 59, 33, 3, S::Teal);
  p.R(163, 62, 22, 1, S::Mint);
  p.R(194, 53, 4, 4, S::Mint);
  p.R(155, 51, 39, 1, S::TealDeep);
}

void Seat(P& p) {
  p.R(45, 86, 42, 7, S::Ink);
  p.R(49, 87, 34, 3, S::SteelShade);
  p.Chamfer(26, 91, 80, 14, 4, S::Ink);
  p.Chamfer(29, 94, 73, 9, 2, S::CoralDeep);
  p.R(32, 99, 67, 3, S::Coral);
  p.R(37, 102, 55, 1, S::CoralLight);
  p.R(83, 94, 3, 8, S::Ink);
  p.R(84, 100, 2, 2, S::Steel);
  p.R(33, 92, 65, 1, S::SteelLight);
  p.R(20, 91, 5, 11, S::Ink);
  p.R(18, 100, 14, 4, S::Ink);
  p.R(20, 102, 10, 1, S::Pearl);
  p.R(22, 93, 1, 8, S::Steel);
}

// Both stalks start below y 146, the top of the handlebar housing, so Handlebar must come later to
// cover their lower ends.
void Mirrors(P& p) {
  p.R(146, 138, 4, 17, S::Ink);
  p.R(142, 152, 6, 5, S::Ink);
  p.R(147, 141, 1, 12, S::Steel);
  p.Chamfer(131, 153, 18, 10, 3, S::Ink);
  p.Chamfer(133, 155, 14, 6, 2, S::Steel);
  p.R(137, 160, 7, 1, S::Pearl);
  p.R(180, 140, 4, 16, S::Ink);
  p.R(183, 153, 5, 9, S::Ink);
  p.R(182, 143, 1, 11, S::SteelLight);
  p.R(185, 155, 1, 6, S::Pearl);
  p.Chamfer(180, 158, 23, 12, 3, S::Ink);
  p.Chamfer(182, 160, 19, 8, 2, S::Steel);
  p.R(186, 163, 13, 4, S::SteelLight);
  p.R(190, 167, 8, 1, S::Sun);
  p.R(184, 161, 7, 1, S::Deep);
}

void Handlebar(P& p) {
  p.Chamfer(141, 127, 57, 19, 5, S::Ink);
  p.Chamfer(145, 130, 48, 13, 3, S::TealShade);
  p.R(150, 139, 37, 4, S::Teal);
  p.R(156, 143, 26, 1, S::Mint);
  p.Chamfer(132, 132, 24, 8, 2, S::Ink);
  p.R(135, 135, 16, 3, S::SteelShade);
  for (int x : {138, 142, 146, 150}) p.R(x, 133, 1, 5, S::Deep);
  p.R(132, 130, 21, 2, S::SteelLight);
  p.Chamfer(191, 127, 19, 21, 5, S::Ink);
  p.Chamfer(194, 130, 14, 15, 3, S::GoldShade);
  p.Chamfer(197, 132, 10, 11, 2, S::Ivory);
  p.R(203, 135, 3, 6, S::Sun);
  p.R(198, 143, 5, 1, S::Pearl);
}

void Details(P& p) {
  p.Chamfer(80, 75, 9, 5, 1, S::Ink);
  p.R(82, 77, 5, 2, S::Ivory);
  p.R(28, 62, 2, 2, S::Pearl);
  p.R(84, 59, 2, 2, S::SteelLight);
  p.Chamfer(177, 110, 7, 8, 2, S::Ink);
  p.R(179, 112, 3, 4, S::Coral);
  p.R(180, 115, 2, 1, S::Sun);
  p.R(103, 45, 12, 1, S::Mint);
}

}  // namespace

// Draws one strip per row. The width 2 * b + 1 is odd, so the disk is centred on pixel x, y and
// measures 2 * radius + 1 across. For radius 4 the middle row is 9 wide, the row at i = 3 is 5
// (the root of 7 rounds down to 2) and the end rows are 1.
void VeduvezScooterArt::Disk(PixelObjectPainter& p, int x, int y, int radius, uint32_t rgb) {
  for (int i = -radius; i <= radius; ++i) {
    const int b = static_cast<int>(std::floor(std::sqrt(static_cast<float>(radius * radius - i * i))));
    p.R(x - b, y + i, 2 * b + 1, 1, rgb);
  }
}

std::vector<Pixel> VeduvezScooterArt::Paint() {
  P p(Width, Height);
  Wheel(p, 54);
  Wheel(p, 174);
  Undercarriage(p);
  RearBody(p);
  Floorboard(p);
  FrontApron(p);
  FrontFender(p);
  Seat(p);
  Mirrors(p);
  Handlebar(p);
  Details(p);
  return p.Take();
}
