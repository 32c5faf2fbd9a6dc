/*
 * Draws the default person as thirteen separate body pieces and holds the table that places,
 * orders and joins them. The row number in Pieces is the piece's identity: PaintPiece switches on
 * it, Parent refers to it, and the layout receives the rows in the same order. PaintPiece draws a
 * piece on a canvas of its own, starting at (0, 0), and Portrait copies the canvases onto the
 * sheet from back to front. Canvas and sheet both have row 0 at the bottom, so a higher y is
 * further up.
 */
#include "art/person/VeduvezVonnelPersonArt.h"

#include <algorithm>

using Art = VeduvezVonnelPersonArt;

namespace {

constexpr uint32_t Shadow1 = 0x9A9366, Shadow2 = 0xB4AE78, Shadow3 = 0xC5B578;  // shadow side of the head
constexpr uint32_t Stitch = 0x8BC8B1;
constexpr uint32_t Glint = 0xD0DFCF;

// The neck stub fills rows 0 to 6 and the head plate starts at row 4, so the plate has to come
// second to hide the join.
void Head(Art::Painter& p) {
  // Neck stub.
  p.Chamfer(15, 0, 16, 7, 1, Art::Ink);
  p.R(17, 1, 12, 5, Art::GoldShade);
  p.R(23, 1, 6, 2, Art::GoldMid);
  // Head plate.
  p.Chamfer(0, 4, 46, 36, 4, Art::Ink);
  p.Chamfer(1, 5, 44, 34, 3, Art::GoldDeep);
  p.Chamfer(2, 6, 42, 32, 3, Art::Gold);
  p.Plastic(2, 6, 42, 32, Art::GoldRamp);
  // Shading and rim light.
  p.R(3, 10, 5, 23, Art::GoldShade);
  p.R(4, 13, 2, 16, Art::GoldDeep);
  p.R(8, 9, 2, 25, Art::Gold);
  p.R(10, 8, 1, 26, Art::GoldMid);
  p.R(8, 35, 30, 2, Art::GoldLight);
  p.R(12, 37, 24, 1, Art::Sun);
  p.R(39, 12, 3, 21, Art::GoldLight);
  p.R(42, 15, 1, 16, Art::Sun);
  p.R(38, 33, 4, 2, Art::Sun);
  p.R(40, 30, 2, 3, Art::Sun);
  p.R(9, 7, 29, 2, Art::GoldShade);
  p.R(16, 8, 21, 1, Art::GoldMid);
  p.R(2, 15, 1, 13, Shadow1);
  p.R(3, 12, 1, 3, Shadow2);
  p.R(8, 6, 6, 1, Shadow3);
  // Stud on top.
  p.R(14, 38, 18, 2, Art::GoldDeep);
  // The Deep strip painted just before shows through the two lower corners that this shape cuts
  // away, which ties the stud to the plate.
  p.Chamfer(14, 38, 18, 8, 2, Art::Ink);
  p.R(15, 39, 16, 5, Art::GoldShade);
  p.R(19, 39, 11, 3, Art::GoldMid);
  p.R(29, 40, 2, 3, Art::GoldLight);
  p.R(17, 44, 12, 1, Art::Sun);
  p.R(16, 43, 14, 1, Art::GoldLight);
  p.R(19, 42, 8, 2, Art::GoldDeep);
  p.R(20, 42, 7, 1, Art::GoldShade);
  p.R(20, 41, 8, 1, Art::GoldLight);
  // Face.
  p.R(23, 27, 4, 1, Art::GoldShade);
  p.R(33, 28, 4, 1, Art::GoldShade);
  // The eyes span columns 24 to 36 on a plate 46 wide, right of its middle at 23, so the head
  // looks to the right, the way the feet point.
  p.R(24, 21, 3, 5, Art::Ink);
  p.R(34, 21, 3, 5, Art::Ink);
  p.R(25, 25, 1, 1, Art::Sun);
  p.R(35, 25, 1, 1, Art::Sun);
  p.R(23, 18, 4, 1, Art::GoldMid);
  p.R(35, 18, 4, 1, Art::GoldMid);
  p.R(26, 15, 2, 3, Art::GoldDeep);
  p.R(28, 14, 7, 2, Art::GoldDeep);
  p.R(35, 16, 2, 3, Art::GoldDeep);
  p.R(34, 15, 2, 2, Art::GoldDeep);
  p.R(29, 13, 6, 1, Art::GoldLight);
  // Gloss on the upper left.
  p.R(14, 29, 2, 4, Art::GoldLight);
  p.R(16, 32, 5, 2, Art::Sun);
  p.R(21, 33, 5, 1, Art::GoldLight);
}

void Chest(Art::Painter& p) {
  // Block covers the whole canvas, so it has to be the first call in each piece that uses it.
  p.Block(Art::TealRamp, 3);
  // Shoulder lights.
  p.R(4, 48, 8, 3, Art::TealLight);
  p.R(5, 51, 6, 1, Art::Mint);
  p.R(30, 48, 8, 3, Art::Mint);
  p.R(31, 51, 6, 1, Art::TealLight);
  // Collar with the gold neck stub.
  p.R(14, 47, 14, 7, Art::TealDeep);
  p.R(16, 50, 10, 4, Art::GoldShade);
  p.R(18, 52, 8, 2, Art::GoldMid);
  p.R(16, 47, 10, 2, Art::Ink);
  // Stepped lapels.
  for (auto [x, y] : {std::pair{11, 46}, {14, 43}, {27, 46}, {24, 43}}) {
    // The corners step inward as they go down, from 11 to 14 on the left and from 27 to 24 on the
    // right, which forms a V under the collar. Row y + 2 is the lit top edge of a step.
    p.R(x, y, 6, 3, Art::TealShade);
    p.R(x, y + 2, 6, 1, Art::TealLight);
  }
  // Side shading.
  p.R(3, 10, 3, 34, Art::TealDeep);
  p.R(6, 13, 2, 30, Art::TealShade);
  p.R(36, 13, 2, 31, Art::TealLight);
  p.R(38, 20, 1, 23, Art::Mint);
  // Stitching.
  p.R(11, 38, 3, 1, Stitch);
  p.R(17, 36, 3, 1, Stitch);
  p.R(24, 34, 3, 1, Stitch);
  // Coral badge.
  p.R(11, 26, 17, 8, Art::TealDeep);
  p.R(12, 27, 15, 6, Art::CoralDeep);
  p.R(13, 28, 13, 5, Art::Coral);
  p.R(14, 31, 8, 1, Art::CoralLight);
  p.R(22, 29, 3, 1, Art::CoralDeep);
  // Pocket.
  p.R(12, 17, 14, 5, Art::TealShade);
  p.R(12, 21, 14, 1, Art::TealLight);
  p.R(25, 17, 1, 4, Art::TealLight);
  // Zip and pull.
  p.R(29, 13, 1, 18, Art::TealDeep);
  p.R(30, 14, 1, 17, Art::TealLight);
  p.R(29, 23, 2, 4, Art::GoldShade);
  p.R(30, 25, 1, 1, Art::Sun);
  // Hem.
  p.R(4, 5, 34, 3, Art::TealDeep);
  p.R(4, 8, 34, 1, Art::TealLight);
  p.R(5, 6, 32, 1, Art::TealShade);
  p.R(8, 7, 26, 1, Stitch);
}

void Hips(Art::Painter& p) {
  p.Block(Art::BlueRamp, 2);
  // Belt.
  p.R(2, 30, 34, 8, Art::TealDeep);
  p.R(3, 35, 32, 1, Art::Teal);
  p.R(3, 36, 32, 1, Art::TealLight);
  p.R(3, 30, 32, 2, Art::Ink);
  p.R(2, 32, 1, 4, Art::TealLight);
  p.R(35, 32, 1, 4, Art::Teal);
  // Buckle.
  p.Chamfer(15, 29, 10, 9, 1, Art::GoldDeep);
  // The buckle is painted over the finished belt; its frame starts at row 29, one row below the
  // belt.
  p.R(17, 31, 6, 6, Art::GoldMid);
  p.R(17, 36, 6, 1, Art::Sun);
  p.R(19, 33, 2, 2, Art::GoldShade);
  // Trouser seams.
  p.R(20, 7, 2, 21, Art::BlueDeep);
  p.R(22, 9, 1, 17, Art::BlueLight);
  p.R(5, 10, 1, 18, Art::BlueShade);
  p.R(32, 10, 1, 18, Art::BlueLight);
  // Leg openings.
  p.R(6, 5, 11, 2, Art::BlueDeep);
  p.R(24, 5, 10, 2, Art::BlueDeep);
  p.R(6, 7, 11, 1, Art::Blue);
  p.R(24, 7, 10, 1, Art::Blue);
}

void UpperArm(Art::Painter& p) {
  p.Block(Art::TealRamp, 2);
  // Column 7 is the pivot's column: 0 + 7 = 7 for the far arm and 44 + 7 = 51 for the near one.
  // The sockets of forearm and shin line up with their pivots in the same way.
  p.Socket(7, 34, 4, Art::TealDeep, Art::Teal, Art::TealLight);
  p.R(7, 36, 2, 1, Art::Mint);
  p.R(4, 25, 6, 2, Art::TealDeep);
  p.R(2, 8, 2, 16, Art::TealShade);
  p.R(10, 8, 2, 16, Art::TealLight);
  p.R(5, 17, 3, 5, Art::CoralDeep);
  p.R(6, 18, 2, 4, Art::Coral);
  p.R(6, 21, 2, 1, Art::CoralLight);
  p.R(2, 4, 10, 3, Art::TealDeep);
  p.R(2, 7, 10, 1, Art::TealLight);
}

// Built from separate sleeve, wrist and hand shapes instead of Block, because the outline narrows
// at the wrist and the canvas beside it must stay empty.
void Forearm(Art::Painter& p) {
  // Sleeve.
  p.Chamfer(0, 13, 12, 25, 2, Art::Ink);
  p.Chamfer(1, 14, 10, 23, 1, Art::Teal);
  p.Plastic(1, 14, 10, 23, Art::TealRamp);
  p.Socket(6, 32, 3, Art::TealDeep, Art::Teal, Art::TealLight);
  p.R(1, 14, 10, 4, Art::TealDeep);
  p.R(1, 17, 10, 1, Art::TealLight);
  // Wrist.
  p.R(4, 10, 5, 4, Art::GoldDeep);
  p.R(5, 11, 3, 3, Art::GoldLight);
  // Hand, with the grip slot cut open to the right edge.
  p.Chamfer(0, 0, 12, 12, 2, Art::Ink);
  p.Chamfer(1, 1, 10, 10, 2, Art::Gold);
  p.R(1, 3, 2, 6, Art::GoldShade);
  p.R(3, 1, 6, 1, Art::GoldShade);
  p.R(5, 4, 7, 4, Art::GoldDeep);
  // Cuts columns 6 to 11 of rows 5 and 6 back to empty, through to the right edge of the 12-pixel
  // canvas. The GoldDeep area painted before is larger, so a row of it stays above and below the
  // slot. Portrait skips empty pixels, so whatever lies behind the hand shows through.
  p.Clear(6, 5, 6, 2);
  p.R(5, 4, 1, 4, Art::Ink);
  p.R(3, 9, 5, 1, Art::GoldLight);
  p.R(4, 10, 2, 1, Art::Sun);
  p.R(7, 2, 3, 1, Art::GoldMid);
}

void Thigh(Art::Painter& p) {
  p.Block(Art::BlueRamp, 2);
  p.R(2, 39, 14, 5, Art::BlueDeep);
  p.R(2, 44, 14, 1, Art::BlueLight);
  p.R(3, 40, 12, 1, Art::BlueShade);
  p.R(3, 12, 2, 24, Art::BlueShade);
  p.R(13, 12, 2, 25, Art::BlueLight);
  p.R(14, 20, 1, 6, Glint);
  // The pocket is a Deep area with a smaller Shade area over it, which leaves a dark edge on the
  // left, top and bottom.
  p.R(6, 23, 6, 12, Art::BlueDeep);
  p.R(7, 24, 5, 10, Art::BlueShade);
  p.R(7, 33, 5, 1, Art::BlueLight);
  p.R(2, 4, 14, 4, Art::BlueDeep);
  p.R(2, 8, 14, 1, Art::BlueLight);
}

void Shin(Art::Painter& p) {
  p.Block(Art::BlueRamp, 2);
  p.Socket(8, 38, 4, Art::BlueDeep, Art::Blue, Art::BlueLight);
  p.R(9, 40, 1, 1, Glint);
  p.R(5, 31, 7, 2, Art::BlueDeep);
  p.R(3, 10, 2, 20, Art::BlueShade);
  p.R(11, 10, 2, 20, Art::BlueLight);
  p.R(6, 17, 3, 9, Art::Blue);
  p.R(2, 3, 12, 4, Art::BlueDeep);
  p.R(2, 7, 12, 1, Art::BlueLight);
}

// Shared by both feet. The sole is built up in single rows from 1 to 4, with three short marks at
// columns 5, 13 and 22 as its tread.
void Boot(Art::Painter& p) {
  p.Block(Art::BlueRamp, 2);
  p.R(3, 7, 11, 5, Art::BlueDeep);
  p.R(5, 8, 8, 4, Art::BlueShade);
  p.R(15, 8, 12, 3, Art::Blue);
  p.R(27, 7, 4, 3, Art::BlueLight);
  p.R(29, 8, 2, 2, Glint);
  p.R(2, 3, 30, 2, Art::BlueDeep);
  p.R(3, 2, 28, 1, Art::BlueLight);
  p.R(5, 1, 24, 1, Art::BlueShade);
  p.R(25, 2, 5, 1, Art::Mint);
  p.R(5, 4, 5, 1, Art::BlueShade);
  p.R(13, 4, 5, 1, Art::BlueShade);
  p.R(22, 4, 5, 1, Art::BlueShade);
}

}  // namespace

// Converts the middle of the rectangle from sheet pixels to units, measured from the sheet's
// centre (32, 120) at 48 pixels per unit. The head gives ((6 + 23 - 32) / 48, (194 + 23 - 120) /
// 48), about (-0.06, 2.02). Dividing as float keeps the half pixel of an odd size.
engine::Vec2 VeduvezVonnelPersonArt::Piece::Center() const {
  return {(static_cast<float>(Rect.x) + static_cast<float>(Rect.width) / 2 - 32) / 48.0f,
          (static_cast<float>(Rect.y) + static_cast<float>(Rect.height) / 2 - 120) / 48.0f};
}

// Rect and Pivot are in sheet pixels; the number after Rect is the parent row, -1 for the chest as
// root, and the next is the draw order. Each order from 0 to 12 must occur once, or the loops that
// paint by order would change what covers what. A parent need not come before its child: the head
// in row 0 hangs on the chest in row 1. The table is built on the first call and the same
// reference is returned from then on.
const std::array<VeduvezVonnelPersonArt::Piece, 13>& VeduvezVonnelPersonArt::Pieces() {
  static const std::array<Piece, 13> pieces = {{
      {"Head", {6, 194, 46, 46}, 1, 12, {29, 194}, 0.64f, -38, 38, 2},
      {"Chest", {8, 140, 42, 54}, -1, 5, {0, 0}, 1.24f, 0, 0, 0},
      {"Pelvis", {10, 102, 38, 40}, 1, 6, {29, 142}, 0.84f, -24, 24, 7},
      {"Far upper arm", {0, 146, 14, 42}, 1, 0, {7, 188}, 0.18f, -150, 150, 1},
      {"Far forearm", {1, 110, 12, 38}, 3, 1, {7, 148}, 0.16f, -8, 135, 1},
      {"Near upper arm", {44, 146, 14, 42}, 1, 10, {51, 188}, 0.18f, -150, 150, 1},
      {"Near forearm", {45, 110, 12, 38}, 5, 11, {51, 148}, 0.16f, -8, 135, 1},
      {"Far thigh", {10, 58, 18, 48}, 2, 2, {19, 106}, 0.45f, -32, 105, 8},
      {"Far shin", {11, 14, 16, 46}, 7, 3, {19, 60}, 0.29f, -128, 3, 6},
      {"Far foot", {10, 0, 34, 14}, 8, 4, {19, 14}, 0.16f, -38, 26, 4},
      {"Near thigh", {30, 58, 18, 48}, 2, 7, {39, 106}, 0.45f, -32, 105, 8},
      {"Near shin", {31, 14, 16, 46}, 10, 8, {39, 60}, 0.29f, -128, 3, 6},
      {"Near foot", {30, 0, 34, 14}, 11, 9, {39, 14}, 0.16f, -38, 26, 4},
  }};
  return pieces;
}

engine::Vec2 VeduvezVonnelPersonArt::LocalPivot(int index) {
  // at() throws std::out_of_range for a bad index. A negative one becomes a huge size_t in the
  // cast and throws too.
  const engine::Vec2 p = Pieces().at(static_cast<size_t>(index)).Pivot;
  return {(p.x - 32) / 48.0f, (p.y - 120) / 48.0f};
}

// Clips the rectangle to the canvas, so parts outside are ignored and a zero or negative size
// clears nothing. The ends are summed in 64 bits because x + w could overflow an int.
void VeduvezVonnelPersonArt::Painter::Clear(int x, int y, int w, int h) {
  const int64_t rowEnd = std::min<int64_t>(height, static_cast<int64_t>(y) + h);
  const int64_t colEnd = std::min<int64_t>(width, static_cast<int64_t>(x) + w);
  for (int64_t row = std::max(y, 0); row < rowEnd; ++row)
    for (int64_t col = std::max(x, 0); col < colEnd; ++col) Pixels[row * width + col] = Pixel();
}

// Lays the common base of a piece over the full canvas: an Ink outline, a ring of ramp[0] one
// pixel in, and the body two pixels in. The size comes from the canvas, so changing a Rect in the
// table resizes the base but not the details drawn at fixed positions.
void VeduvezVonnelPersonArt::Painter::Block(const std::array<uint32_t, 6>& ramp, int cut) {
  const int w = width, h = height;
  Chamfer(0, 0, w, h, cut, Ink);
  // The cut shrinks with the inset but stays at least 1, so the corners remain cut even for cut =
  // 1.
  Chamfer(1, 1, w - 2, h - 2, std::max(cut - 1, 1), ramp[0]);
  Chamfer(2, 2, w - 4, h - 4, 1, ramp[2]);
  Plastic(2, 2, w - 4, h - 4, ramp);
  // The two lights lie on the ring, outside the area given to Plastic. On an 18 x 48 thigh they
  // are row 46 from column 3 to 14, and column 16 from row 4 to 43.
  R(3, h - 2, w - 6, 1, ramp[4]);
  R(w - 2, 4, 1, h - 8, ramp[3]);
}

// Draws a disc pixel by pixel, then a small dark mark with a light above it at the centre.
void VeduvezVonnelPersonArt::Painter::Socket(int cx, int cy, int r, uint32_t rim, uint32_t fill, uint32_t light) {
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      const int d2 = dx * dx + dy * dy;
      if (d2 > r * r) continue;
      // Distances are compared squared, which avoids a root. With r = 4, offset (3, 2) gives 13,
      // more than 9, and is rim; (2, 2) gives 8 and is light; (-2, -2) is fill; (4, 1) gives 17
      // and was skipped above. The lit half is the upper right.
      const uint32_t colour = d2 > (r - 1) * (r - 1) ? rim : (dx + dy > 0 ? light : fill);
      R(cx + dx, cy + dy, 1, 1, colour);
    }
  R(cx - 1, cy - 1, 3, 2, rim);
  R(cx, cy + 1, 2, 1, light);
}

// Mixes 30 % of (41, 79, 89) into the painted pixels to set the far limbs back. Glint (208, 223,
// 207) becomes (157, 179, 171). A second call would dim them again, so PaintPiece calls it once.
void VeduvezVonnelPersonArt::Painter::Recede() {
  const Pixel ink = C(Ink);
  for (Pixel& px : Pixels) {
    // Empty pixels must stay empty, or the grip slot and the cut corners would turn solid, since
    // the new pixel gets alpha 255. Ink is kept so that near and far outlines match.
    if (px.a == 0 || px == ink) continue;
    px = Pixel(static_cast<uint8_t>((7 * px.r + 123) / 10), static_cast<uint8_t>((7 * px.g + 237) / 10),
               static_cast<uint8_t>((7 * px.b + 267) / 10), 255);
  }
}

std::vector<Pixel> VeduvezVonnelPersonArt::PaintPiece(int index) {
  // An unknown index gives an empty vector here, where LocalPivot throws.
  if (index < 0 || index >= 13) return {};
  const Piece& piece = Pieces()[static_cast<size_t>(index)];
  Painter p(piece.Rect.width, piece.Rect.height);
  switch (index) {
    case 0: Head(p); break;
    case 1: Chest(p); break;
    case 2: Hips(p); break;
    case 3: case 5: UpperArm(p); break;
    case 4: case 6: Forearm(p); break;
    case 7: case 10: Thigh(p); break;
    case 8: case 11: Shin(p); break;
    default: Boot(p); break;
  }
  // The rows named Far in the table. Near and far limbs share their drawing function, and this
  // step is their one difference.
  if (index == 3 || index == 4 || index == 7 || index == 8 || index == 9) p.Recede();
  return p.Take();
}

std::vector<Pixel> VeduvezVonnelPersonArt::Portrait() {
  std::vector<Pixel> sheet(static_cast<size_t>(Width) * Height);
  // The far limbs have orders 0 to 4 and the head 12, so the body covers the far side and the head
  // is painted last.
  for (int order = 0; order < 13; ++order)
    for (int i = 0; i < 13; ++i) {
      const Piece& piece = Pieces()[static_cast<size_t>(i)];
      if (piece.Order != order) continue;
      const std::vector<Pixel> pixels = PaintPiece(i);
      for (int row = 0; row < piece.Rect.height; ++row)
        for (int col = 0; col < piece.Rect.width; ++col) {
          const Pixel px = pixels[static_cast<size_t>(row) * piece.Rect.width + col];
          // Skipping empty pixels keeps what earlier pieces painted behind cut corners and the
          // grip slot.
          if (px.a == 0) continue;
          // There is no clipping, so each Rect has to lie inside the sheet. Two just fit: the near
          // foot ends at column 30 + 34 = 64 and the head at row 194 + 46 = 240.
          sheet[static_cast<size_t>(piece.Rect.y + row) * Width + piece.Rect.x + col] = px;
        }
    }
  return sheet;
}

// Builds the layout from the table on the first call and shares that one object afterwards;
// initialising a local static is thread-safe in C++. The pivots hold whole pixels, so the casts to
// int lose nothing.
const std::shared_ptr<const VeduvezCharacterLayout>& VeduvezCharacterLayout::VonnelPerson() {
  static const std::shared_ptr<const VeduvezCharacterLayout> layout = [] {
    std::vector<Piece> pieces;
    for (const auto& row : VeduvezVonnelPersonArt::Pieces())
      pieces.emplace_back(row.Name, row.Rect.x, row.Rect.y, row.Rect.width, row.Rect.height, row.Parent,
                          static_cast<int>(row.Pivot.x), static_cast<int>(row.Pivot.y), row.Mass, row.Min, row.Max,
                          row.Torque, row.Order, false);
    // The layout gets PaintPiece as a function pointer rather than finished pixels, so its piece
    // numbers have to stay the row numbers of the table.
    return std::make_shared<const VeduvezCharacterLayout>(VeduvezVonnelPersonArt::Width, VeduvezVonnelPersonArt::Height,
                                                          VeduvezVonnelPersonArt::PixelsPerUnit, std::move(pieces),
                                                          &VeduvezVonnelPersonArt::PaintPiece);
  }();
  return layout;
}
