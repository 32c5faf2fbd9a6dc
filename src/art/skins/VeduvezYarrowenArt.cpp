/*
 * Paints the thirteen body pieces of four stick fighters, and a cape for two of them, into pixel
 * buffers. LayoutOf builds all four layouts on first use, handing Spec and PaintPiece to the
 * roster builder; For maps an id to one of them, and Portrait adds the cape. PaintPiece lays down
 * body strokes first, then armour, or for the head a separate drawing magnified over the neck. The
 * piece index ties the rect, stroke and pivot tables together, so they must keep the same order.
 */
#include "art/skins/VeduvezYarrowenArt.h"

#include <algorithm>
#include <cmath>

#include "art/skins/VeduvezSkinCanvas.h"

using Y = VeduvezYarrowenArt;
using Style = Y::Style;
using Part = VeduvezSkinLayout::Part;
using C = Y::Canvas;

// The offset turns design-rect coordinates into canvas ones. Piece 1 has its canvas at (16, 132)
// and its design rect at (25, 140), so the offset is (9, 8) and detail point (10, 9) lands on
// canvas pixel (19, 17).
Y::Canvas::Canvas(const VeduvezIntRect& b, const VeduvezIntRect& detail)
    : painter(b.width, b.height), width(b.width), height(b.height), bounds(b), offsetX(detail.x - b.x),
      offsetY(detail.y - b.y) {}

void Y::Canvas::Stroke(float x0, float y0, float x1, float y1, float radius, uint32_t ink) {
  const Pixel colour = PixelLandscape::Hex(ink);
  const float dx = x1 - x0, dy = y1 - y0, dd = dx * dx + dy * dy;
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      const float px = static_cast<float>(c + bounds.x) + 0.5f - x0, py = static_cast<float>(r + bounds.y) + 0.5f - y0;
      // t marks the nearest point of the segment, clamped to its ends, which rounds the caps. A
      // segment of zero length would divide by zero, so it takes t = 0 and becomes a disc.
      const float t = dd > 0 ? std::clamp((px * dx + py * dy) / dd, 0.0f, 1.0f) : 0.0f;
      const float ex = px - t * dx, ey = py - t * dy;
      // With radius 10 about x = 32, the centre of column 41 is 9.5 away and gets painted, while
      // column 42 at 10.5 does not: the stroke is 20 pixels wide.
      if (ex * ex + ey * ey <= radius * radius) painter.Pixels[static_cast<size_t>(r) * width + c] = colour;
    }
}

// Walks the target pixels and looks up the source for each, so magnifying leaves no holes. Both
// canvases are placed by their sheet bounds, and scale must not be zero.
void Y::Canvas::ScaledArtwork(const Canvas& source, engine::Vec2 pivot, float scale) {
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      // With pivot 32, scale 1.3 and a source starting at x = 12, sheet columns 46 and 47 both
      // read source column 31.
      const float fx = pivot.x + (static_cast<float>(c + bounds.x) + 0.5f - pivot.x) / scale - static_cast<float>(source.bounds.x);
      const float fy = pivot.y + (static_cast<float>(r + bounds.y) + 0.5f - pivot.y) / scale - static_cast<float>(source.bounds.y);
      // A plain cast would round -0.5 up to 0 and let a point outside the source pass the range
      // check.
      const int sx = static_cast<int>(std::floor(fx)), sy = static_cast<int>(std::floor(fy));
      if (sx < 0 || sy < 0 || sx >= source.width || sy >= source.height) continue;
      const Pixel p = source.painter.Pixels[static_cast<size_t>(sy) * source.width + sx];
      // Transparent source pixels are skipped, so the neck already painted stays visible around
      // the head.
      if (p.a != 0) painter.Pixels[static_cast<size_t>(r) * width + c] = p;
    }
}

void Y::Canvas::Clear(int x, int y, int w, int h) {
  // The loops write straight into the buffer, so the rectangle is clipped here; one wholly off the
  // canvas clears nothing.
  for (int r = std::max(0, y + offsetY); r < std::min(height, y + h + offsetY); ++r)
    for (int c = std::max(0, x + offsetX); c < std::min(width, x + w + offsetX); ++c)
      painter.Pixels[static_cast<size_t>(r) * width + c] = Pixel();
}

void Y::Canvas::Oval(int x, int y, int w, int h, uint32_t ink) {
  for (int i = 0; i < h; ++i)
    for (int j = 0; j < w; ++j) {
      // Pixel centres are scaled to the unit circle: a 5 x 5 oval loses just its four corners,
      // where u and v are both 0.8 in size. A zero w or h never reaches the division.
      const float u = (static_cast<float>(i) + 0.5f - h / 2.0f) / (h / 2.0f);
      const float v = (static_cast<float>(j) + 0.5f - w / 2.0f) / (w / 2.0f);
      if (u * u + v * v <= 1) R(x + j, y + i, 1, 1, ink);
    }
}

// Points are x, y pairs in design-rect coordinates. The scan covers the canvas alone, so vertices
// may lie outside the design rect or be negative.
void Y::Canvas::Poly(uint32_t ink, std::initializer_list<int> points) {
  const Pixel colour = PixelLandscape::Hex(ink);
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c)
      if (VeduvezSkinCanvas::Contains(static_cast<float>(c) + 0.5f - static_cast<float>(offsetX),
                                      static_cast<float>(r) + 0.5f - static_cast<float>(offsetY), points))
        painter.Pixels[static_cast<size_t>(r) * width + c] = colour;
}

const std::array<VeduvezIntRect, 13>& Y::DetailRects() {
  // Entries 5 and 6 are entries 3 and 4 moved 18 columns right, and 10 to 12 are 7 to 9 moved 10;
  // the strokes, canvas rects and pivots use the same shifts.
  static const std::array<VeduvezIntRect, 13> rects = {{{12, 194, 42, 46}, {25, 140, 14, 54}, {24, 102, 16, 40},
                                                        {18, 146, 10, 42}, {19, 110, 9, 38}, {36, 146, 10, 42},
                                                        {37, 110, 9, 38}, {23, 58, 9, 48}, {23, 14, 8, 46},
                                                        {23, 0, 19, 14}, {33, 58, 9, 48}, {33, 14, 8, 46},
                                                        {33, 0, 19, 14}}};
  return rects;
}

namespace {

void Anatomy(C& p, int index) {
  struct S {
    float x0, y0, x1, y1, r;
  };
  // Neighbouring limb pieces share a joint: 3 and 4 both end at (23, 148) with radius 7, so their
  // caps coincide there. Spec's rects enclose these strokes exactly, so a longer or thicker stroke
  // needs a larger rect or its edge is cut off.
  static const std::vector<std::vector<S>> strokes = {
      {{32, 194, 32, 204, 10}},
      {{32, 142, 32, 194, 10}, {23, 188, 41, 188, 7}},
      {{32, 106, 32, 142, 10}, {27, 106, 37, 106, 7}},
      {{23, 148, 23, 188, 7}},
      {{23, 115, 23, 148, 7}},
      {{41, 148, 41, 188, 7}},
      {{41, 115, 41, 148, 7}},
      {{27, 60, 27, 106, 7}},
      {{27, 14, 27, 60, 7}},
      {{27, 7, 27, 14, 7}, {27, 7, 37, 7, 7}},
      {{37, 60, 37, 106, 7}},
      {{37, 14, 37, 60, 7}},
      {{37, 7, 37, 14, 7}, {37, 7, 47, 7, 7}}};
  if (index < 0 || index >= 13) index = 12;
  for (const S& s : strokes[static_cast<size_t>(index)]) p.Stroke(s.x0, s.y0, s.x1, s.y1, s.r, Y::Body);
}

// Paints back to front in design pixels: dark shapes first, then smaller, lighter ones that leave
// an edge of the dark showing. Reordering the calls would bury the highlights.
void WarriorHead(C& p) {
  p.Oval(8, 4, 29, 31, Y::Ink);
  p.Oval(11, 7, 24, 27, Y::Body);
  p.Poly(0x55212B, {3, 29, 8, 40, 16, 45, 26, 46, 35, 43, 39, 36, 33, 38, 18, 38, 8, 33});
  p.Poly(0xB43743, {5, 34, 10, 41, 18, 44, 27, 44, 34, 41, 36, 36, 22, 39, 10, 36});
  p.R(13, 41, 13, 2, 0xE25C59);
  p.R(9, 38, 4, 2, 0xE25C59);
  p.R(6, 30, 3, 6, 0x9C303E);
  p.R(4, 28, 2, 6, 0x7B2936);
  p.Oval(8, 12, 29, 25, Y::BronzeShade);
  p.Oval(10, 14, 26, 22, Y::Bronze);
  p.Poly(Y::Gold, {13, 30, 18, 34, 28, 34, 32, 30, 26, 32, 18, 32});
  p.R(9, 20, 3, 9, Y::BronzeShade);
  p.R(11, 12, 4, 13, Y::Bronze);
  p.Poly(Y::Ink, {17, 18, 17, 23, 36, 23, 36, 19, 26, 18});
  p.R(27, 20, 7, 1, 0x42443A);
  p.Poly(Y::Bronze, {31, 24, 37, 24, 36, 14, 33, 11, 31, 14});
  p.R(34, 15, 1, 7, Y::Gold);
  p.Poly(Y::BronzeShade, {14, 20, 24, 20, 22, 8, 18, 5, 14, 10});
  p.Poly(Y::Bronze, {15, 19, 22, 19, 21, 9, 18, 7, 15, 11});
  p.R(16, 15, 1, 4, Y::Gold);
  p.R(12, 26, 2, 2, Y::Gold);
}

// Starts from the whole warrior head and covers part of it, so a change to WarriorHead can show
// here too.
void SpartanHead(C& p) {
  WarriorHead(p);
  p.Poly(Y::BronzeShade, {12, 28, 26, 29, 39, 26, 39, 10, 34, 3, 24, 3, 16, 6, 12, 14});
  p.Poly(Y::Bronze, {14, 27, 26, 28, 36, 25, 36, 11, 33, 6, 24, 6, 17, 8, 14, 15});
  p.Poly(Y::Gold, {14, 26, 22, 29, 30, 30, 34, 27, 26, 23, 16, 23});
  p.Poly(Y::Ink, {16, 17, 25, 17, 25, 22, 16, 22});
  p.Poly(Y::Ink, {28, 17, 37, 17, 37, 23, 28, 22});
  p.Poly(Y::Gold, {24, 26, 30, 26, 29, 12, 27, 9, 25, 12});
  p.R(26, 18, 1, 7, 0xFFE9A2);
  p.Poly(Y::Ink, {22, 13, 25, 12, 27, 8, 30, 12, 32, 13, 30, 5, 27, 3, 24, 5});
  p.R(15, 11, 2, 7, Y::Gold);
  p.R(34, 12, 1, 4, Y::Gold);
  p.R(11, 30, 3, 2, 0xF8DA82);
}

void PurpleGuardHead(C& p) {
  p.Oval(8, 2, 29, 33, Y::Ink);
  p.Oval(11, 4, 24, 29, Y::Body);
  // Four cloth tones follow, from darkest to palest, each over the last; the steel collar comes
  // after them because it overlaps their upper edge.
  p.Poly(Y::ClothShade, {7, 10, 8, 24, 12, 32, 18, 37, 26, 38, 33, 35, 39, 28, 38, 16, 34, 8, 26, 3, 16, 3, 10, 5});
  p.Poly(Y::Purple, {9, 12, 10, 24, 14, 31, 19, 35, 26, 35, 32, 32, 36, 26, 35, 16, 32, 9, 25, 6, 17, 6, 12, 8});
  p.Poly(Y::Violet, {11, 25, 14, 31, 20, 34, 27, 34, 32, 31, 34, 25, 25, 23, 16, 23});
  p.Poly(Y::Lavender, {12, 30, 18, 33, 26, 33, 30, 31, 24, 29, 16, 29});
  p.Poly(Y::SteelShade, {6, 41, 10, 33, 20, 31, 35, 33, 32, 44, 28, 37, 22, 38, 18, 46, 14, 37});
  p.Poly(Y::Silver, {9, 38, 11, 34, 20, 33, 32, 35, 31, 40, 27, 36, 22, 37, 18, 43, 14, 36});
  p.R(13, 33, 17, 2, Y::Lavender);
  p.R(15, 34, 13, 1, Y::Silver);
  p.Poly(Y::Ink, {17, 19, 17, 24, 28, 25, 36, 24, 36, 20, 26, 19});
  p.R(28, 22, 6, 1, Y::SteelShade);
  p.Poly(Y::Lavender, {25, 27, 30, 27, 29, 14, 27, 12, 25, 15});
  p.R(27, 19, 1, 6, Y::Silver);
  p.Poly(Y::Violet, {12, 22, 21, 22, 20, 11, 16, 8, 12, 12});
  p.R(14, 13, 1, 7, Y::Lavender);
  p.Poly(Y::Violet, {30, 20, 36, 20, 36, 9, 33, 6, 30, 10});
  p.R(33, 12, 1, 4, Y::Lavender);
  p.R(17, 2, 13, 3, Y::SteelShade);
  p.R(18, 4, 11, 1, Y::Silver);
}

void SkullHead(C& p) {
  p.Oval(7, 2, 29, 34, Y::Ink);
  p.Oval(10, 4, 24, 29, Y::Body);
  p.Poly(0x7D7B6D, {8, 16, 9, 30, 14, 40, 22, 45, 32, 44, 38, 38, 40, 28, 39, 14, 36, 6, 31, 1, 24, 1, 16, 2, 11, 6, 9, 10});
  p.Poly(0xC9C1A4, {11, 16, 12, 29, 16, 38, 22, 43, 31, 42, 35, 37, 37, 28, 36, 15, 34, 8, 30, 4, 24, 4, 17, 5, 13, 8, 12, 11});
  p.Poly(0xF0E7CA, {13, 33, 17, 39, 23, 41, 25, 37, 20, 33, 15, 31});
  p.Poly(0xDDD5B9, {19, 28, 24, 33, 33, 32, 35, 27, 28, 23, 21, 24});
  p.Poly(Y::Ink, {13, 22, 15, 28, 21, 29, 23, 24, 20, 18, 15, 19});
  p.Poly(Y::Ink, {25, 21, 27, 25, 34, 25, 37, 22, 34, 17, 27, 18});
  p.R(15, 25, 4, 1, 0x7D7B6D);
  p.R(29, 22, 5, 1, 0x7D7B6D);
  p.Poly(Y::Ink, {21, 13, 24, 19, 27, 13, 24, 12});
  p.Poly(0x7D7B6D, {13, 10, 19, 11, 19, 18, 15, 18, 13, 14});
  p.R(27, 10, 9, 3, Y::Ink);
  // Each tooth is 2 wide at a step of 3, so columns 29, 32 and 35 of the ink bar remain as gaps.
  for (int x : {27, 30, 33}) {
    p.R(x, 9, 2, 5, 0xC9C1A4);
    p.R(x, 12, 1, 2, 0xF0E7CA);
  }
  p.Poly(0x7D7B6D, {20, 35, 22, 31, 21, 27, 23, 25, 24, 29, 22, 33});
  p.R(32, 29, 1, 3, 0x7D7B6D);
  p.R(33, 28, 2, 1, 0x7D7B6D);
  p.R(12, 22, 1, 5, 0xF0E7CA);
  p.R(17, 32, 2, 2, 0xF0E7CA);
}

// Adds rim light and armour over the strokes of pieces 1 to 12. The index is not checked here, so
// the caller must have limited it. Skull is neither guard nor bronze and gets no armour.
void Details(C& p, int index, Style s) {
  const VeduvezIntRect& d = Y::DetailRects()[static_cast<size_t>(index)];
  const bool guard = s == Style::PurpleGuard, bronze = s == Style::Warrior || s == Style::Spartan;
  switch (VeduvezSkinLayout::PartOf(index)) {
    case Part::Chest:
      p.R(10, 9, 1, 36, Y::Rim);
      if (guard) {
        p.Poly(Y::SteelShade, {-3, 40, 0, 51, 10, 51, 16, 44, 12, 35, 2, 35});
        p.Poly(Y::Lavender, {-1, 41, 1, 49, 9, 49, 13, 44, 10, 38, 2, 38});
        p.R(2, 47, 9, 2, Y::Silver);
        p.R(4, 37, 6, 2, Y::Violet);
        // The offset of 9 puts x = -6 on canvas column 3, inside the margin left of the design
        // rect.
        p.Poly(Y::Lavender, {-6, 44, -3, 52, 3, 53, 6, 49, 2, 43, -3, 43});
        p.Oval(2, 44, 5, 5, Y::Purple);
        p.Oval(3, 46, 3, 3, Y::Silver);
        p.R(2, 5, 10, 3, Y::Purple);
        p.R(3, 7, 8, 1, Y::Lavender);
      } else if (bronze) {
        p.R(3, 48, 8, 3, Y::BronzeShade);
        p.R(5, 50, 5, 1, Y::Gold);
        p.R(2, 7, 10, 3, Y::BronzeShade);
        p.R(7, 7, 4, 3, Y::Bronze);
        p.R(8, 8, 2, 1, Y::Gold);
        if (s == Style::Spartan) {
          p.Poly(0x9C303E, {-6, 44, -3, 53, 4, 53, 9, 49, 4, 43, -3, 43});
          p.Oval(3, 45, 6, 6, Y::BronzeShade);
          p.Oval(4, 47, 4, 4, Y::Gold);
          p.R(6, 48, 1, 2, 0xFFEBAA);
        }
      }
      return;
    case Part::Hips:
      p.R(11, 8, 1, 24, Y::Rim);
      if (guard) {
        p.Poly(Y::ClothShade, {1, 36, 15, 36, 15, 24, 12, 20, 8, 22, 4, 20, 1, 24});
        p.R(3, 26, 2, 8, Y::Violet);
        p.R(11, 26, 2, 8, Y::Purple);
        p.R(3, 34, 10, 2, Y::SteelShade);
        p.R(6, 34, 4, 2, Y::Silver);
      }
      return;
    case Part::Foot:
      p.R(10, 6, 6, 1, Y::Rim);
      p.R(2, 1, 15, 1, 0x0A1318);
      if (guard) p.R(2, 10, 5, 2, Y::Violet);
      return;
    case Part::Head: return;
    default: break;
  }
  // Only the limb pieces get this far. For piece 3, 10 wide and 42 high, the rim fills column 7,
  // rows 7 to 34.
  p.R(d.width - 3, 7, 1, d.height - 14, Y::Rim);
  if (index == 3 || index == 5) {
    if (guard) {
      p.Chamfer(-1, 30, 12, 12, 2, Y::SteelShade);
      p.R(1, 33, 8, 7, Y::Lavender);
      p.R(2, 39, 6, 2, Y::Silver);
      p.R(1, 31, 8, 2, Y::Purple);
    } else if (bronze) {
      p.Chamfer(0, 32, 10, 9, 2, Y::BronzeShade);
      p.R(2, 37, 6, 3, Y::Bronze);
      p.R(3, 39, 4, 1, Y::Gold);
    }
  } else if (index == 4 || index == 6) {
    if (s != Style::Skull) {
      p.R(1, 11, 7, 3, guard ? Y::Purple : Y::BronzeShade);
      p.R(2, 13, 5, 1, guard ? Y::Lavender : Y::Bronze);
    }
    p.R(1, 1, 7, 8, Y::Ink);
    p.R(2, 2, 3, 5, Y::Body);
    p.R(5, 7, 4, 2, Y::Rim);
    p.R(5, 1, 4, 2, Y::Body);
    // Has to come last: it cuts the opening of the hand between the strips at rows 1 and 7, and
    // the ink block would otherwise fill columns 6 and 7 again.
    p.Clear(6, 3, 8, 4);
  }
}

}  // namespace

VeduvezSkinLayoutSpec Y::Spec(Style style) {
  VeduvezSkinLayoutSpec spec;
  spec.Scale = 1;
  spec.Width = 64;
  spec.Height = 254;
  spec.PixelsPerUnit = 48;
  spec.HandPixel = {9, 7};
  static const char* const names[] = {"Warrior head", "PurpleGuard head", "Spartan head", "Skull head"};
  // The names follow the order of the Style enumerators.
  spec.HeadName = names[static_cast<int>(style)];
  // The head rect is the design head magnified about the neck point: x floor/ceil of 32 + (x - 32) 1.3.
  const VeduvezIntRect& h = DetailRects()[0];
  // Rounding outwards keeps partly covered edge pixels. The design head {12, 194, 42, 46} gives
  // left 6, right 61 and top 254, which is the full sheet height, so a taller head or larger
  // HeadScale needs more Height. The rect starts at 184 because the neck's cap reaches 10 below
  // 194.
  const int left = static_cast<int>(std::floor(32 + (std::min(h.x, h.x + h.width) - 32) * HeadScale));
  const int right = static_cast<int>(std::ceil(32 + (std::max(h.x, h.x + h.width) - 32) * HeadScale));
  const int top = static_cast<int>(std::ceil(194 + h.height * HeadScale));
  spec.Rects = std::array<VeduvezIntRect, 13>{{{left, 184, right - left, top - 184}, {16, 132, 32, 72}, {20, 96, 24, 56},
                                               {16, 141, 14, 54}, {16, 108, 14, 47}, {34, 141, 14, 54},
                                               {34, 108, 14, 47}, {20, 53, 14, 60}, {20, 7, 14, 60},
                                               {20, 0, 24, 21}, {30, 53, 14, 60}, {30, 7, 14, 60}, {30, 0, 24, 21}}};
  // Except for entry 1, each pivot is an end point of that piece's first stroke, so moving a joint
  // means changing both tables.
  spec.Pivots = std::array<std::array<int, 2>, 13>{{{32, 194}, {0, 0}, {32, 142}, {23, 188}, {23, 148}, {41, 188},
                                                    {41, 148}, {27, 106}, {27, 60}, {27, 14}, {37, 106}, {37, 60},
                                                    {37, 14}}};
  return spec;
}

std::vector<Pixel> Y::PaintPiece(const VeduvezIntRect& rect, int index, Style style) {
  // An index out of range becomes 12 before it is used on the tables.
  const int i = index >= 0 && index < 13 ? index : 12;
  C p(rect, DetailRects()[static_cast<size_t>(i)]);
  Anatomy(p, i);
  if (i == 0) {
    // Bounds and design rect are the same here, so the offset is zero and the head painters draw
    // at design size.
    C art(DetailRects()[0], DetailRects()[0]);
    switch (style) {
      case Style::PurpleGuard: PurpleGuardHead(art); break;
      case Style::Skull: SkullHead(art); break;
      case Style::Spartan: SpartanHead(art); break;
      default: WarriorHead(art);
    }
    // Scaling about the neck pivot keeps (32, 194) in place while the head grows around it.
    p.ScaledArtwork(art, {32, 194}, HeadScale);
    return std::move(p.Pixels());
  }
  Details(p, i, style);
  // Runs after Details so that armour on the far limbs recedes together with the body.
  if (VeduvezSkinLayout::IsFar(i)) VeduvezSkinLayout::Recede(p.Pixels(), 0.78f, 0.82f, 0.86f);
  // Pixels() returns a reference to a member, so without the move the whole buffer would be
  // copied.
  return std::move(p.Pixels());
}

const VeduvezSkinLayout::LayoutPtr& Y::LayoutOf(Style style) {
  // Built once and never changed, so the returned references stay valid and For can keep their
  // addresses. The count 4 must match Style, whose values index the vector unchecked.
  static const std::vector<VeduvezSkinLayout::LayoutPtr> layouts = VeduvezSkinLayout::BuildRoster(
      4, [](int s) { return Spec(static_cast<Style>(s)); },
      [](const VeduvezIntRect& r, VeduvezSkinOffset, int i, int s) { return PaintPiece(r, i, static_cast<Style>(s)); });
  return layouts[static_cast<size_t>(style)];
}

const VeduvezSkinLayout::LayoutPtr& Y::For(const std::string& id) {
  static const std::vector<std::pair<const char*, const VeduvezSkinLayout::LayoutPtr*>> table = {
      {"stick_mage", &LayoutOf(Style::PurpleGuard)},
      {"stick_spartan", &LayoutOf(Style::Spartan)},
      {"stick_skull", &LayoutOf(Style::Skull)}};
  return VeduvezSkinLayout::Lookup(table, id, "", &LayoutOf(Style::Warrior));
}

std::vector<Pixel> Y::PaintCape(const std::string& id) {
  // The id switches colours only; both capes share the same outlines.
  const bool mage = id == "stick_mage";
  // Coordinates count from the cape's own corner: point (32, 128) is sheet (32, 192), just below
  // the neck pivot.
  C p(CapeRect, CapeRect);
  p.Poly(mage ? 0x665778 : 0x4D1C29, {23, 132, 32, 128, 30, 108, 24, 77, 18, 45, 15, 10, 9, 15, 5, 3, 0, 0, 2, 32, 6,
                                      66, 12, 97, 18, 121});
  p.Poly(mage ? 0xC4B6E2 : 0xB03240, {24, 129, 29, 126, 26, 105, 20, 74, 14, 43, 12, 14, 8, 20, 5, 9, 3, 7, 5, 34, 9,
                                      67, 15, 100});
  p.Poly(mage ? 0xE2D6F4 : 0xE15850, {24, 125, 26, 123, 20, 96, 14, 65, 8, 32, 6, 13, 7, 42, 12, 76, 18, 107});
  p.Poly(mage ? 0x9986B8 : 0x772434, {27, 123, 25, 99, 19, 65, 14, 28, 12, 16, 13, 47, 17, 82, 23, 111});
  p.Poly(mage ? 0xF1EAFA : 0xF2775F, {22, 124, 24, 125, 19, 109, 15, 96, 17, 111});
  p.R(22, 127, 8, 3, mage ? 0xE6E4F1 : 0xD7A858);
  return std::move(p.Pixels());
}

std::vector<Pixel> Y::Portrait(const std::string& id) {
  const auto& layout = *For(id);
  // This test is needed because PaintCape would return a red cape for a fighter that has none.
  if (!HasCape(id)) return layout.Portrait();
  return VeduvezSkinLayout::PortraitOver(layout, PaintCape(id), CapeRect);
}
