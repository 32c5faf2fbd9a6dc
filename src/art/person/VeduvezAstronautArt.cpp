/*
 * Paints the suit piece by piece and supplies the layout that carries the pieces. Layout builds
 * its shared object once from the default person's skeleton and hands it PaintPiece as the
 * painter. PaintPiece looks up the size of a piece in that layout, opens a Canvas of that size and
 * runs the matching helper. Each helper lays down a silhouette, shades it with Sculpt and then
 * adds flat details, an order that must be kept. Pieces on the far side are darkened at the end.
 */
#include "art/person/VeduvezAstronautArt.h"

#include <algorithm>
#include <cmath>

using A = VeduvezAstronautArt;
using Canvas = VeduvezAstronautArt::Canvas;

A::Canvas::Canvas(int w, int h) : PixelObjectPainter(w, h), W(width), H(height) {}

// Points off the canvas are dropped, so Ellipse may be given a box that reaches past the border.
void A::Canvas::Dot(int x, int y, uint32_t rgb) {
  if (x >= 0 && y >= 0 && x < W && y < H) Pixels[static_cast<size_t>(y) * W + x] = PixelLandscape::Hex(rgb);
}

void A::Canvas::Clear(int x, int y, int w, int h) {
  // Wide bounds, so that huge sizes cannot overflow.
  const int64_t rowEnd = std::min<int64_t>(H, static_cast<int64_t>(y) + h);
  // The end is counted from the unclipped start, so x = -2 with w = 5 clears columns 0 to 2.
  const int64_t colEnd = std::min<int64_t>(W, static_cast<int64_t>(x) + w);
  for (int64_t j = std::max(y, 0); j < rowEnd; ++j)
    for (int64_t i = std::max(x, 0); i < colEnd; ++i) Pixels[static_cast<size_t>(j * W + i)] = Pixel(0, 0, 0, 0);
}

void A::Canvas::Ellipse(int x, int y, int w, int h, uint32_t rgb) {
  for (int i = 0; i < h; ++i)
    for (int j = 0; j < w; ++j) {
      // Pixel centres are tested against the ellipse that fills the box; a 4 x 4 box loses just
      // its four corners, where a * a + b * b is 1.125.
      const float a = (i + 0.5f - h / 2.0f) / (h / 2.0f), b = (j + 0.5f - w / 2.0f) / (w / 2.0f);
      if (a * a + b * b <= 1) Dot(x + j, y + i, rgb);
    }
}

// Calls made through a Canvas reach this version, so the suit's plates get straight slanted
// corners.
void A::Canvas::Chamfer(int x, int y, int w, int h, int cut, uint32_t rgb) {
  Poly(rgb, {x + cut, y, x + w - cut, y, x + w, y + cut, x + w, y + h - cut, x + w - cut, y + h, x + cut, y + h, x,
             y + h - cut, x, y + cut});
}

// Recolours every opaque pixel on the canvas except Deep ones inside the shape. It must therefore
// follow the silhouette and precede the details, which would otherwise lose their colours. A
// positive bias lightens the whole piece.
void A::Canvas::Sculpt(const std::array<uint32_t, 7>& ramp, float bias) {
  const std::vector<Pixel> copy = Pixels;
  const Pixel deep = PixelLandscape::Hex(Deep);
  auto clear = [&](int x, int y) { return x < 0 || y < 0 || x >= W || y >= H || copy[static_cast<size_t>(y) * W + x].a == 0; };
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const Pixel c = copy[static_cast<size_t>(y) * W + x];
      if (c.a == 0) continue;
      // Light grows towards the upper right: 0.13 at the lower left corner, about 0.57 in the
      // middle and just under 1.01 at the far corner, before bias and clamping.
      const float f = std::clamp(x * 0.39f / W + 0.13f + y * 0.49f / H + bias, 0.0f, 1.0f);
      const bool edge = x == 0 || y == 0 || x == W - 1 || y == H - 1 || clear(x - 1, y) || clear(x + 1, y) ||
                        clear(x, y - 1) || clear(x, y + 1);
      if (edge) {
        // Pixels on the rim of the shape get one of three outline colours instead of the ramp, so
        // the outline also brightens towards the light.
        Dot(x, y, f > 0.79f ? Ivory : (f > 0.55f ? Shade : Deep));
        continue;
      }
      if (c == deep) continue;
      const float s = f * (ramp.size() - 1);
      int g = static_cast<int>(s);
      // Softens the step between two ramp colours: at s = 3.85, one pixel in four along a row
      // takes entry 4 and the rest keep entry 3.
      if (s - g > 0.78f && (x + 2 * y) % 4 == 0) ++g;
      Dot(x, y, ramp[static_cast<size_t>(std::min(g, static_cast<int>(ramp.size()) - 1))]);
    }
}

namespace {

void Helmet(Canvas& p) {
  p.Ellipse(0, 0, 46, 46, A::Deep);
  p.Ellipse(1, 1, 44, 44, A::Shade);
  p.Ellipse(2, 3, 42, 42, A::Pearl);
  p.Sculpt(A::Plastic, 0.1f);
  for (int x = 14; x < 32; x += 3) p.Dot(x, 42, A::Sun);
  for (int x = 10; x < 36; x += 4) p.Dot(x, 40, A::Ivory);
  for (int x = 8; x < 38; x += 5) p.Dot(x, 38, A::Mid);
  // The visor comes after Sculpt, since shading would replace its glass colours with the plastic
  // ramp.
  p.Ellipse(10, 9, 35, 31, A::Deep);
  p.Ellipse(11, 11, 33, 29, 0x7B9F9B);
  p.Ellipse(13, 12, 30, 26, 0x235265);
  for (int row = 12; row <= 37; ++row)
    for (int x = 13; x <= 42; ++x) {
      const float a = (row - 24.5f) / 13, b = (x - 27.5f) / 15;
      // Stopping at 0.92 instead of 1 leaves a thin ring of the darker ellipse around the glass.
      if (a * a + b * b > 0.92f) continue;
      // The glass brightens upwards and to the right: row 25, column 28 gives 0.73 * 6 = 4.4, so
      // entry 4. The clamp keeps the index inside the seven colours.
      const int k = std::clamp(static_cast<int>(((row - 12) / 36.0f + 0.22f + (x - 13) / 98.0f) * 6), 0, 6);
      p.Dot(x, row, A::Glass[static_cast<size_t>(k)]);
    }
  p.Poly(A::Glass[1], {17, 20, 24, 18, 34, 18, 41, 23, 38, 17, 33, 14, 23, 14, 18, 17});
  p.Poly(A::Glass[3], {20, 25, 27, 27, 36, 27, 41, 29, 39, 25, 32, 23, 24, 23});
  p.R(22, 27, 14, 2, A::Glass[4]);
  p.Poly(0x8BC8BF, {16, 24, 18, 31, 23, 36, 31, 36, 25, 33, 21, 29, 19, 24});
  p.R(24, 35, 4, 1, A::Mint);
  p.R(29, 34, 2, 1, 0xEAF2D6);
  p.R(33, 33, 2, 1, 0xDBEFDA);
  p.Dot(41, 26, A::Sun);
  p.Dot(41, 22, A::Aqua);
  p.R(23, 14, 12, 1, A::Teal);
  p.R(25, 15, 9, 1, A::Aqua);
  // This disc overlaps the left edge of the visor and has to be painted after it.
  p.Ellipse(3, 17, 10, 13, A::Deep);
  p.Ellipse(4, 19, 9, 11, A::Mid);
  p.Ellipse(5, 20, 7, 9, A::Ivory);
  p.Ellipse(7, 22, 3, 5, A::Shade);
  p.Dot(9, 27, A::Sun);
  p.R(5, 15, 7, 2, A::Rust);
  p.R(5, 17, 7, 1, A::Orange);
  p.R(14, 6, 21, 2, A::Shade);
  p.R(14, 8, 21, 1, A::Mid);
  p.R(17, 3, 14, 2, A::Deep);
  p.R(17, 5, 14, 1, A::Aqua);
  p.Dot(20, 9, A::Ivory);
  p.Dot(28, 9, A::Sun);
}

void Chest(Canvas& p) {
  p.Poly(A::Deep, {4, 0, 38, 0, 42, 7, 42, 44, 35, 50, 31, 54, 11, 54, 7, 50, 0, 44, 0, 7});
  p.Poly(A::Pearl, {5, 2, 37, 2, 40, 8, 40, 43, 33, 49, 30, 52, 12, 52, 8, 49, 2, 43, 2, 8});
  // The shell is shaded before the straps and the panel go on, so those keep their plain colours.
  p.Sculpt(A::Plastic, 0.06f);
  p.R(12, 50, 18, 4, A::Deep);
  p.R(13, 51, 16, 2, A::Mid);
  p.R(15, 53, 12, 1, A::Sun);
  for (int x : {5, 33}) {
    p.R(x, 16, 4, 28, A::Shade);
    p.R(x + 1, 16, 2, 28, A::Orange);
    p.R(x + 1, 30, 2, 1, A::Peach);
  }
  p.Chamfer(10, 19, 22, 24, 2, A::Deep);
  p.Chamfer(11, 21, 20, 22, 2, A::Mid);
  p.R(13, 27, 15, 8, A::Deep);
  p.R(14, 28, 13, 6, A::Teal);
  p.R(15, 32, 11, 1, A::Aqua);
  p.R(16, 29, 3, 1, A::Mint);
  p.R(14, 23, 3, 2, A::Peach);
  p.R(20, 23, 3, 2, A::Aqua);
  p.R(26, 23, 3, 2, A::Sun);
  p.Ellipse(18, 37, 6, 4, A::Rust);
  p.R(19, 39, 4, 1, A::Orange);
  p.R(4, 8, 34, 2, A::Shade);
  p.R(4, 10, 34, 2, A::Mid);
  // Drawn after the straps, this round fitting covers the lower end of the left one.
  p.Ellipse(3, 13, 7, 7, A::Deep);
  p.Ellipse(4, 15, 5, 5, A::Orange);
  p.R(0, 14, 4, 4, A::Deep);
  p.R(0, 15, 4, 2, A::Teal);
}

void Hips(Canvas& p) {
  p.Chamfer(0, 0, p.W, p.H, 3, A::Deep);
  // The inset is two rows at the bottom and one pixel on the other sides, which leaves a heavier
  // dark lower edge. The shell follows the canvas size, but most details below have fixed places.
  p.Chamfer(1, 2, p.W - 2, p.H - 3, 2, A::Pearl);
  p.Sculpt(A::Plastic, -0.02f);
  p.R(2, 29, 34, 10, A::Shade);
  p.R(3, 30, 32, 8, A::Mid);
  p.R(14, 30, 10, 8, A::Rust);
  p.R(15, 31, 8, 6, A::Orange);
  p.R(16, 35, 6, 1, A::Peach);
  p.Chamfer(3, 7, 12, 15, 2, A::Shade);
  p.Chamfer(4, 8, 10, 13, 2, A::Pearl);
  p.Chamfer(24, 7, 11, 15, 2, A::Shade);
  p.Chamfer(25, 8, 9, 13, 2, A::Ivory);
  p.R(17, 0, 5, 18, A::Deep);
  p.R(18, 2, 3, 14, A::Teal);
  p.R(3, 2, 12, 2, A::Shade);
  p.R(23, 2, 12, 2, A::Shade);
}

void Shoulder(Canvas& p) {
  p.Chamfer(0, 0, p.W, p.H, 3, A::Deep);
  p.Chamfer(1, 2, p.W - 2, p.H - 3, 2, A::Pearl);
  p.Sculpt(A::Plastic, 0.02f);
  p.R(1, 31, p.W - 2, 4, A::Orange);
  p.R(1, 33, p.W - 2, 1, A::Peach);
  p.R(3, 21, 8, 7, A::Shade);
  p.R(4, 22, 6, 5, A::Ivory);
  p.R(5, 24, 2, 2, A::Teal);
  p.R(8, 24, 1, 2, A::Aqua);
  // The same dark band with a teal core closes the lower end of Shoulder, Thigh and Greave, so the
  // joints match; change all three together.
  p.R(1, 2, p.W - 2, 4, A::Deep);
  p.R(2, 3, p.W - 4, 2, A::Teal);
}

void Glove(Canvas& p) {
  p.Chamfer(0, 8, p.W, 30, 2, A::Deep);
  p.Chamfer(1, 9, p.W - 2, 28, 1, A::Pearl);
  p.Sculpt(A::Plastic, -0.03f);
  p.R(1, 15, p.W - 2, 4, A::Orange);
  p.R(1, 10, p.W - 2, 3, A::Deep);
  p.R(2, 11, p.W - 4, 1, A::Teal);
  // The hand is added after Sculpt and over the lower end of the cuff, so it stays flat in colour
  // while the cuff is shaded.
  p.Chamfer(0, 0, p.W, 11, 2, A::Deep);
  p.Chamfer(1, 1, p.W - 2, 9, 1, A::Mid);
  p.R(2, 7, 2, 1, A::Ivory);
  p.R(5, 7, 2, 1, A::Ivory);
  // Punches a see-through hole in the hand at columns 8 to 11, rows 3 to 6. It has to stay last,
  // or a later fill could close it.
  p.Clear(8, 3, 4, 4);
}

void Thigh(Canvas& p) {
  p.Chamfer(0, 0, p.W, p.H, 2, A::Deep);
  p.Chamfer(1, 2, p.W - 2, p.H - 3, 1, A::Pearl);
  p.Sculpt(A::Plastic, -0.04f);
  p.R(1, 42, p.W - 2, 3, A::Shade);
  p.Chamfer(5, 22, 8, 13, 1, A::Shade);
  p.Chamfer(6, 23, 6, 11, 1, A::Pearl);
  p.R(1, 2, p.W - 2, 4, A::Deep);
  p.R(2, 3, p.W - 4, 2, A::Teal);
}

void Greave(Canvas& p) {
  p.Chamfer(0, 0, p.W, p.H, 2, A::Deep);
  p.Chamfer(1, 2, p.W - 2, p.H - 3, 1, A::Pearl);
  p.Sculpt(A::Plastic, 0.03f);
  // The knee plate sits at fixed rows from 34 up, so it does not follow a change in the height of
  // the piece.
  p.Chamfer(2, 34, 12, 10, 2, A::Shade);
  p.Chamfer(4, 36, 9, 8, 1, A::Ivory);
  p.R(1, 11, p.W - 2, 4, A::Orange);
  p.R(1, 2, p.W - 2, 4, A::Deep);
  p.R(2, 3, p.W - 4, 2, A::Teal);
}

void Boot(Canvas& p) {
  p.Poly(A::Deep, {0, 0, 34, 0, 34, 7, 29, 11, 18, 12, 16, 14, 3, 14, 0, 11});
  p.Poly(A::Pearl, {2, 4, 32, 4, 32, 7, 28, 9, 17, 11, 15, 13, 4, 13, 2, 10});
  p.Sculpt(A::Plastic, -0.02f);
  p.R(1, 1, 32, 3, A::Deep);
  p.R(2, 2, 30, 1, A::Teal);
  // The treads overlap the dark sole on row 1 and must come after it; each is three pixels wide
  // with a gap of three.
  for (int x : {5, 11, 17, 23, 29}) p.R(x, 0, 3, 2, A::Shade);
  p.R(29, 6, 2, 1, A::Sun);
  p.R(26, 7, 2, 1, A::Ivory);
  p.R(4, 8, 12, 3, A::Shade);
  p.R(5, 9, 10, 1, A::Mid);
}

}  // namespace

std::vector<Pixel> VeduvezAstronautArt::PaintPiece(int index) {
  // The index is a position in the layout's piece list. at() throws std::out_of_range for an index
  // past the end, and also for a negative one, which turns into a huge size_t.
  const VeduvezIntRect r = Layout()->Pieces.at(static_cast<size_t>(index)).Rect;
  Canvas p(r.width, r.height);
  switch (index) {
    case 0: Helmet(p); break;
    case 1: Chest(p); break;
    case 2: Hips(p); break;
    case 3: case 5: Shoulder(p); break;
    case 4: case 6: Glove(p); break;
    case 7: case 10: Thigh(p); break;
    case 8: case 11: Greave(p); break;
    default: Boot(p); break;
  }
  // These are the far-side pieces, which share painters with the near ones. Red is cut most, so
  // they look darker and cooler: Orange (223, 145, 96) becomes (176, 127, 87). Transparent pixels,
  // such as the hole in the glove, are left alone.
  if (index == 3 || index == 4 || index == 7 || index == 8 || index == 9)
    for (Pixel& c : p.Pixels)
      if (c.a != 0)
        c = Pixel(static_cast<uint8_t>(0.79f * c.r), static_cast<uint8_t>(0.88f * c.g), static_cast<uint8_t>(0.91f * c.b), c.a);
  return p.Pixels;
}

std::shared_ptr<const VeduvezCharacterLayout> VeduvezAstronautArt::CreateLayout() {
  static const char* const names[13] = {"Helmet",     "Suit chest", "Hip connector", "Far shoulder", "Far glove",
                                        "Near shoulder", "Near glove", "Far thigh",   "Far greave",   "Far boot",
                                        "Near thigh", "Near greave", "Near boot"};
  std::vector<VeduvezCharacterLayout::Piece> pieces;
  const auto& base = VeduvezCharacterLayout::VonnelPerson()->Pieces;
  // Names are matched to the skeleton by position, and PaintPiece picks its painter by the same
  // position, so a change in piece order must be made in all three places.
  for (size_t i = 0; i < base.size() && i < 13; ++i) {
    const auto& b = base[i];
    pieces.emplace_back(names[i], b.Rect.x, b.Rect.y, b.Rect.width, b.Rect.height, b.Parent,
                        static_cast<int>(b.Pivot.x), static_cast<int>(b.Pivot.y), b.Mass, b.Min, b.Max, b.Torque,
                        b.Order, false);
  }
  return std::make_shared<const VeduvezCharacterLayout>(Width, Height, PixelsPerUnit, std::move(pieces), &PaintPiece,
                                                        engine::Vec2{9, 5});
}

const std::shared_ptr<const VeduvezCharacterLayout>& VeduvezAstronautArt::Layout() {
  // Built on the first call and shared from then on; C++ makes this initialisation thread-safe.
  // PaintPiece calls Layout itself, so it must not run while CreateLayout is still at work, as
  // re-entering the initialisation is undefined.
  static const std::shared_ptr<const VeduvezCharacterLayout> layout = CreateLayout();
  return layout;
}
