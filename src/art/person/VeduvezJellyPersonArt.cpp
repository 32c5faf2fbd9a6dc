/*
 * Paints a translucent gel figure on the pieces of the default person. For each piece a Canvas
 * first gets a silhouette from Shape, which fills the mask and the shaded gel, and then takes
 * strokes and bubbles that R confines to the mask's interior. Shape therefore has to run before
 * any stroke: with an empty mask R draws nothing, and a later Shape would paint over the strokes.
 * Rows count upwards from the bottom, and far limbs are tinted at the very end.
 */
#include "art/person/VeduvezJellyPersonArt.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

using J = VeduvezJellyPersonArt;
using Canvas = VeduvezJellyPersonArt::Canvas;

J::Canvas::Canvas(int w, int h)
    : width(w), height(h), Pixels(static_cast<size_t>(w) * h), mask(static_cast<size_t>(w) * h, false) {}

// Ties opacity to the exact colour, so strokes need only an RGB value. Teal and Aqua have no case
// of their own and get 198.
Pixel J::Canvas::C(uint32_t rgb) {
  Pixel p = PixelLandscape::Hex(rgb);
  switch (rgb) {
    case Sun: p.a = 248; break;
    case Ink: p.a = 246; break;
    case Mint: p.a = 240; break;
    case Rim: p.a = 232; break;
    case Light: p.a = 228; break;
    case Deep: p.a = 222; break;
    case Reflection: p.a = 216; break;
    case Shade: p.a = 212; break;
    default: p.a = 198; break;
  }
  return p;
}

bool J::Canvas::Inside(int x, int y) const {
  return x >= 0 && y >= 0 && x < width && y < height && mask[static_cast<size_t>(y) * width + x];
}

// A pixel whose four direct neighbours are all inside. The canvas border counts as outside, so a
// shape that touches it still has a one pixel rim there.
bool J::Canvas::Interior(int x, int y) const {
  return Inside(x, y) && Inside(x - 1, y) && Inside(x + 1, y) && Inside(x, y - 1) && Inside(x, y + 1);
}

// Bands run from the bottom row upwards, each giving a number of rows and the empty columns at
// left and right. Rows above the last band stay transparent, and rows beyond the canvas are
// ignored.
void J::Canvas::Shape(std::initializer_list<Band> bands) {
  int row = 0;
  for (const Band& b : bands)
    for (int i = 0; i < b.rows; ++i, ++row)
      for (int x = b.left; x < width - b.right; ++x)
        if (row >= 0 && row < height && x >= 0 && x < width) mask[static_cast<size_t>(row) * width + x] = true;
  // Shading needs a second pass because rim and depth depend on neighbours, whose mask must
  // already be complete.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (!Inside(x, y)) continue;
      Pixel c;
      if (Interior(x, y)) {
        // The brightest column lies 68% across, and brightness rises with height. Halfway up, that
        // column gives 0.9 + 2.5 = 3.4, step 3, while the left edge gives about 0.5, step 0. Near
        // the bottom left the sum is negative, hence the clamp.
        const int t = static_cast<int>(std::floor((y + 0.5f) / height * 1.8f +
                                                  (1 - 1.7f * std::fabs((x + 0.5f) / width - 0.68f)) * 2.5f));
        int k = std::clamp(t, 0, 5);
        if (y < height / 7) k = std::min(k, 1);
        if (!Inside(x - 2, y)) k = 1;
        // Comes after the left-edge rule, so where a shape is so narrow that both apply, the
        // bright right side wins.
        if (!Inside(x + 2, y) && y > height / 3) k = 4;
        c = PixelLandscape::Hex(GelRamp[static_cast<size_t>(k)]);
        // Pixels at least three steps from the edge in all four directions are more see-through:
        // step 3 gives alpha 199 there and 226 nearer the edge.
        const bool deep = Inside(x - 3, y) && Inside(x + 3, y) && Inside(x, y - 3) && Inside(x, y + 3);
        c.a = static_cast<uint8_t>(deep ? 184 + 5 * k : 214 + 4 * k);
      } else if (!Inside(x + 1, y) && y > height / 3) {
        c = C(Mint);
      } else if (Inside(x, y + 1)) {
        c = C(Rim);
      } else {
        c = x > width / 2 ? C(Mint) : C(Rim);
      }
      Pixels[static_cast<size_t>(y) * width + x] = c;
    }
}

// Replaces pixels instead of blending, and the Interior test keeps the rim intact however far a
// stroke reaches.
void J::Canvas::R(int x, int y, int w, int h, uint32_t rgb) {
  const Pixel c = C(rgb);
  for (int j = std::max(y, 0); j < std::min(y + h, height); ++j)
    for (int i = std::max(x, 0); i < std::min(x + w, width); ++i)
      if (Interior(i, j)) Pixels[static_cast<size_t>(j) * width + i] = c;
}

// Lit from the upper right: bright top and right sides, dark left and bottom. The centre is
// written directly because C would give Aqua alpha 198 instead of 144, so it needs its own
// Interior test before indexing.
void J::Canvas::Bubble(int cx, int cy, int r) {
  R(cx - r + 1, cy + r, 2 * r - 1, 1, Mint);
  R(cx + r, cy, 1, r, Light);
  R(cx - r, cy - r + 1, 1, r, Shade);
  R(cx - r + 1, cy - r, 2 * r - 1, 1, Shade);
  if (Interior(cx, cy)) {
    Pixel c = PixelLandscape::Hex(Aqua);
    c.a = 144;
    Pixels[static_cast<size_t>(cy) * width + cx] = c;
  }
  if (r > 1) R(cx + 1, cy + r, 1, 1, Sun);
}

// Mixes in one tenth of the colour (72, 172, 204); red 200 becomes (1800 + 72) / 10 = 187. Alpha
// stays as it was.
void J::Canvas::Recede() {
  const Pixel ink = C(Ink);
  for (Pixel& c : Pixels) {
    if (c.a == 0 || c == ink) continue;
    c.r = static_cast<uint8_t>((9 * c.r + 72) / 10);
    c.g = static_cast<uint8_t>((9 * c.g + 172) / 10);
    c.b = static_cast<uint8_t>((9 * c.b + 204) / 10);
  }
}

namespace {

void Head(Canvas& p) {
  p.Shape({{4, 16, 16}, {2, 11, 10}, {2, 6, 5}, {3, 3, 2}, {5, 1, 0}, {15, 0, 0}, {5, 1, 1}, {3, 3, 3}, {2, 6, 5},
           {1, 11, 9}, {2, 23, 12}, {2, 25, 14}});
  struct S {
    int x, y, w, h;
    uint32_t c;
  };
  static const S strokes[] = {
      {8, 8, 26, 2, J::Shade},  {14, 10, 24, 1, J::Teal}, {3, 17, 2, 12, J::Reflection}, {5, 14, 2, 5, J::Aqua},
      {10, 33, 3, 4, J::Light}, {13, 36, 7, 2, J::Mint},  {20, 38, 10, 2, J::Mint},        {26, 39, 8, 1, J::Sun},
      {28, 42, 3, 2, J::Sun},   {36, 33, 4, 3, J::Sun},   {39, 29, 3, 4, J::Mint},         {41, 22, 2, 7, J::Light},
      {38, 15, 2, 5, J::Aqua},  {8, 28, 2, 5, J::Mint},   {10, 32, 3, 3, J::Sun},          {13, 34, 5, 2, J::Sun},
      {18, 35, 4, 1, J::Mint},  {29, 10, 6, 1, J::Mint},  {35, 11, 3, 2, J::Light},        {23, 22, 3, 5, J::Ink},
      {34, 22, 3, 5, J::Ink},   {24, 25, 1, 1, J::Sun},   {35, 25, 1, 1, J::Sun},          {25, 17, 2, 2, J::Deep},
      {27, 15, 7, 2, J::Deep},  {34, 17, 2, 2, J::Deep},  {28, 14, 6, 1, J::Light},        {20, 19, 3, 1, J::Aqua},
      {37, 19, 3, 1, J::Light}};
  // Table order is paint order: the eye glints follow the ink of the eyes, which would otherwise
  // hide them.
  for (const S& s : strokes) p.R(s.x, s.y, s.w, s.h, s.c);
  p.Bubble(12, 24, 2);
  p.Bubble(18, 30, 1);
  p.Bubble(11, 14, 1);
  p.R(20, 3, 8, 1, J::Aqua);
}

/// The scheme of the other pieces: lower lines, a left streak, an arc of highlights, middle bands, bubbles.
void Body(Canvas& p, int bubbles) {
  const int w = p.width, h = p.height;
  p.R(2, h / 8, w - 4, 1, J::Shade);
  p.R(3, h / 8 + 1, w - 6, 1, J::Teal);
  p.R(2, h / 4, 2, h / 2, J::Reflection);
  p.R(2, h / 4 - 3, 2, 3, J::Aqua);
  p.R(3, h - 5, w / 3, 1, J::Light);
  p.R(w / 3, h - 4, w / 3, 1, J::Mint);
  p.R(w - w / 4 - 1, h - 6, 2, 1, J::Sun);
  p.R(w - 4, h / 2, 2, h / 3, J::Light);
  p.R(w / 4, h / 2, w / 2, 1, J::Aqua);
  p.R(w / 3, h / 2 - 3, w / 3, 1, J::Light);
  // The radius follows the smaller side, 2 for a side of 28, and never drops below 1.
  if (bubbles > 0) p.Bubble(w / 3, h * 2 / 3, std::max(1, std::min(w, h) / 14));
  if (bubbles > 1) p.Bubble(w * 2 / 3, h / 3, 1);
}

}  // namespace

std::vector<Pixel> VeduvezJellyPersonArt::PaintPiece(int index) {
  // Guards the unchecked piece lookup on the next line.
  if (index < 0 || index > 12) throw std::out_of_range("index");
  const VeduvezIntRect r = VeduvezCharacterLayout::VonnelPerson()->Pieces[static_cast<size_t>(index)].Rect;
  Canvas p(r.width, r.height);
  switch (index) {
    case 0: Head(p); break;
    case 1:
      // Band widths are written for the default person's rectangles, so a change to those sizes
      // means redoing the bands.
      p.Shape({{3, 7, 7}, {7, 5, 5}, {8, 4, 4}, {10, 2, 2}, {13, 0, 0}, {5, 1, 1}, {3, 3, 3}, {2, 6, 6}, {3, 13, 13}});
      Body(p, 0);
      p.Bubble(16, 23, 3);
      p.Bubble(26, 36, 1);
      p.Bubble(28, 17, 2);
      break;
    case 2:
      p.Shape({{2, 7, 7}, {3, 4, 4}, {6, 2, 2}, {17, 0, 0}, {6, 1, 1}, {4, 3, 3}, {2, 5, 5}});
      Body(p, 1);
      break;
    case 3: case 5:
      p.Shape({{2, 4, 4}, {4, 3, 3}, {8, 2, 2}, {18, 0, 0}, {6, 1, 1}, {2, 2, 2}, {2, 4, 4}});
      Body(p, 1);
      break;
    case 4: case 6:
      p.Shape({{2, 3, 2}, {2, 1, 1}, {7, 0, 0}, {3, 2, 1}, {3, 3, 2}, {13, 1, 1}, {6, 2, 2}, {2, 3, 3}});
      Body(p, 1);
      break;
    case 7: case 10:
      p.Shape({{2, 5, 5}, {4, 4, 4}, {9, 3, 3}, {15, 1, 1}, {12, 0, 0}, {4, 2, 2}, {2, 4, 4}});
      Body(p, 2);
      break;
    case 8: case 11:
      p.Shape({{3, 4, 4}, {8, 3, 3}, {13, 2, 2}, {16, 0, 0}, {4, 2, 2}, {2, 4, 4}});
      Body(p, 1);
      break;
    default:
      p.Shape({{1, 5, 4}, {1, 2, 2}, {2, 0, 0}, {3, 0, 1}, {2, 1, 3}, {1, 2, 5}, {1, 3, 9}, {1, 4, 14}, {2, 5, 17}});
      p.R(4, 3, 22, 1, Light);
      p.R(6, 2, 18, 1, Aqua);
      break;
  }
  if (index == 3 || index == 4 || index == 7 || index == 8 || index == 9) p.Recede();
  return p.Pixels;
}

const std::shared_ptr<const VeduvezCharacterLayout>& VeduvezJellyPersonArt::Layout() {
  // Reuses the default person's pieces unchanged, so these rectangles are the same ones PaintPiece
  // sizes its canvases by.
  static const std::shared_ptr<const VeduvezCharacterLayout> layout = std::make_shared<const VeduvezCharacterLayout>(
      Width, Height, PixelsPerUnit, VeduvezCharacterLayout::VonnelPerson()->Pieces, &PaintPiece, engine::Vec2{7, 6});
  return layout;
}

std::vector<Pixel> VeduvezJellyPersonArt::Portrait() { return Layout()->Portrait(); }
