/*
 * Draws the six slayer fighters and hands out their layouts by id. For searches a table that
 * points into LayoutOf's list, which on first use builds all six through BuildRoster, with Spec
 * for the skeleton and Paint for the pixels. Paint opens a Cloth canvas, picks the routine for the
 * body part and darkens far pieces at the end. The routines work from back to front in design
 * units, so the order of their calls decides what stays visible. Woven patterns come from
 * FabricColor, which takes sheet coordinates so that a weave runs on from piece to piece.
 */
#include "art/skins/VeduvezSlayerArt.h"

#include <cmath>

#include "art/skins/VeduvezSkinParts.h"

using S = VeduvezSlayerArt;
using Style = S::Style;
using Pattern = S::Pattern;

namespace {

/// The slayer canvas: the ninja canvas plus where the piece lies on the sheet, for the cloth lattice.
struct Cloth : VeduvezSkinCanvas {
  // The bounds arrive in sheet pixels, two to a design unit, so halving them gives the piece's
  // corner in design units. Aulwen's hips start at pixel 36 and get ox 18. The 2 has to match the
  // scale of the family and the spec.
  Cloth(const VeduvezIntRect& bounds, VeduvezSkinOffset offset)
      : VeduvezSkinCanvas(S::Family(), bounds.width, bounds.height, offset), ox(bounds.x / 2), oy(bounds.y / 2) {}
  int ox, oy;

  /// A filled shape with a shadow band along its lower left, patterned from the sheet lattice.
  void Panel(uint32_t fill, uint32_t shadow, Pattern pattern, Points points) {
    // Declaring Panel in this struct hides the ramped Panel of the base class, so a colour given
    // to a Cloth goes through the code below.
    const VeduvezSkinMask mask = Mask(points);
    // The box starts inside out so that the first point sets all four sides. With no points, x1 -
    // x0 is exactly the smallest 32-bit int and does not overflow.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
    const int* p = points.begin();
    // Points are x, y pairs in a flat list; an odd number left at the end is ignored.
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
      x0 = std::min(x0, p[i]), x1 = std::max(x1, p[i]);
      y0 = std::min(y0, p[i + 1]), y1 = std::max(y1, p[i + 1]);
    }
    // The floor of 1 avoids a division by zero when the points lie on one straight line across or
    // up.
    const float sx = static_cast<float>(std::max(x1 - x0, 1)), sy = static_cast<float>(std::max(y1 - y0, 1));
    for (int r = mask.r0; r < mask.r1; ++r)
      for (int c = mask.c0; c < mask.c1; ++c) {
        if (!mask.bits[static_cast<size_t>(r) * width + c]) continue;
        // The rim is settled first, so neither the pattern nor the shadow band can break the ink
        // outline.
        if (Edge(mask, c, r)) {
          Dot(c, r, S::Ink);
          continue;
        }
        // Samples the pattern at the pixel's centre on the sheet and not within the piece, so
        // neighbouring pieces share one lattice. Column 10 with ox 18 is sampled at 10.5 * 0.5 +
        // 18 = 23.25.
        const uint32_t f = S::FabricColor(pattern, (static_cast<float>(c) + 0.5f) * 0.5f + static_cast<float>(ox),
                                          (static_cast<float>(r) + 0.5f) * 0.5f + static_cast<float>(oy), fill);
        const float u = (LocalX(c) - static_cast<float>(x0)) / sx, v = (LocalY(r) - static_cast<float>(y0)) / sy;
        // The band covers the left 28 percent of the box at the bottom (v = 0) and narrows to 13
        // percent at the top (v = 1). The second test adds a strip along the whole lowest 8
        // percent.
        const bool band = u + 0.15f * v < 0.28f || v < 0.08f;
        if (!band) {
          Dot(c, r, f);
        } else if (pattern == Pattern::Plain) {
          Dot(c, r, shadow);
        } else {
          // Over a pattern the shadow is mixed in at 38 percent, so the weave still shows through.
          // A channel of 200 with a shadow of 110 becomes 165.8, cut to 165. The result goes back
          // to its own bit position, so the three channels can be joined with |.
          auto mix = [](uint32_t a, uint32_t b, int shift) {
            const float fa = static_cast<float>((a >> shift) & 0xFF), fb = static_cast<float>((b >> shift) & 0xFF);
            return static_cast<uint32_t>(fa + (fb - fa) * 0.38f) << shift;
          };
          Dot(c, r, mix(f, shadow, 16) | mix(f, shadow, 8) | mix(f, shadow, 0));
        }
      }
  }
  // With the fill as its own shadow the band disappears, which leaves a flat shape with an ink
  // rim.
  void Panel(uint32_t fill, Points points) { Panel(fill, fill, Pattern::Plain, points); }
  void Panel(uint32_t fill, uint32_t shadow, Points points) { Panel(fill, shadow, Pattern::Plain, points); }
};

using Part = VeduvezSkinLayout::Part;
using C = Cloth;

// Colour comes before thickness here, unlike in Line, so that the thickness can be left out.
void L(C& p, float x0, float y0, float x1, float y1, uint32_t rgb, float t = 1) { p.Line(x0, y0, x1, y1, t, rgb); }
// Takes two opposite corners, not a corner and a size as R does.
void Box(C& p, uint32_t f, uint32_t s, Pattern pt, int x0, int y0, int x1, int y1) {
  p.Panel(f, s, pt, {x0, y0, x1, y0, x1, y1, x0, y1});
}
// A box between two corners with each corner cut by 1 unit across and 2 up. It needs to be more
// than 2 wide and 4 high, or the cuts would cross.
void Limb(C& p, uint32_t f, uint32_t s, Pattern pt, int x0, int y0, int x1, int y1) {
  p.Panel(f, s, pt, {x0 + 1, y0, x1 - 1, y0, x1, y0 + 2, x1, y1 - 2, x1 - 1, y1, x0 + 1, y1, x0, y1 - 2, x0, y0 + 2});
}

// The neck goes first because the chin overlaps its top. Heads with hair behind the face paint
// that before calling this, and the fringe, eyes and mouth after it.
void Face(C& p) {
  p.Panel(S::Skin, {31, 0, 44, 0, 44, 17, 31, 17});
  p.Poly(S::SkinShade, {32, 0, 37, 0, 39, 15, 32, 15});
  p.Panel(S::Skin, {21, 39, 24, 48, 38, 53, 51, 47, 56, 36, 59, 29, 55, 27, 54, 18, 46, 10, 36, 9, 26, 15, 22, 25});
  p.Poly(S::SkinShade, {22, 38, 28, 42, 27, 29, 30, 19, 38, 12, 47, 13, 45, 10, 36, 10, 27, 16, 23, 25});
  p.Poly(S::SkinLight, {44, 40, 51, 38, 53, 31, 48, 29, 47, 22, 43, 25});
  p.Oval(S::Skin, 18, 24, 10, 14);
  L(p, 22, 28, 22, 33, S::SkinShade);
  L(p, 35, 6, 42, 6, S::SkinShade);
}

// x and y are the eye's lower left corner. The opening a sets the iris height and the lid: at y 27
// the lid lies at 31 for a narrow eye and at 33 for a wide one.
void Eye(C& p, int x, int y, uint32_t iris, bool narrow) {
  const int a = narrow ? 4 : 6;
  p.Panel(S::White, {x, y + 2, x + 3, y, x + 8, y + 1, x + 10, y + a, x + 2, y + a + 1});
  p.Oval(iris, static_cast<float>(x + 4), static_cast<float>(y + 1), 4, static_cast<float>(a));
  p.R(x + 5, y + 1, 1, narrow ? 3 : 5, S::Ink);
  // Replaces the pupil's top unit, so it must follow the pupil: a narrow pupil fills rows y + 1 to
  // y + 3, and y + a - 1 is y + 3.
  p.R(x + 5, y + a - 1, 1, 1, S::White);
  L(p, static_cast<float>(x), static_cast<float>(y + a), static_cast<float>(x + 9), static_cast<float>(y + a), S::Ink,
    1.2f);
}

// dy moves both eyes together; Hobrine passes -1, which puts them at 26 and 27.
void Eyes(C& p, uint32_t iris, bool narrow, int dy = 0) {
  Eye(p, 32, 27 + dy, iris, narrow);
  Eye(p, 46, 28 + dy, iris, narrow);
}

void Earring(C& p, float x, float y) {
  // The hook is drawn before the card, which then covers its lowest unit.
  L(p, x + 3, y + 10, x + 3, y + 14, S::Gold);
  // Panel takes whole units and braces refuse a float, so the corner is truncated once here.
  // Fractions in x or y would shift the lines against the card.
  const int ix = static_cast<int>(x), iy = static_cast<int>(y);
  p.Panel(S::White, {ix, iy, ix + 6, iy, ix + 6, iy + 11, ix, iy + 11});
  p.Oval(S::Red, x + 1, y + 6, 4, 4);
  L(p, x + 3, y + 5, x + 3, y + 1, S::Ink);
  L(p, x + 3, y + 5, x + 1, y + 2, S::Ink, 0.7f);
  L(p, x + 3, y + 5, x + 5, y + 2, S::Ink, 0.7f);
}

// The shared base of four chests. Preslin, Hobrine and Sarvek lay their coat halves over it and
// Lettrel her wings, so it has to be called first.
void UniformChest(C& p) {
  p.Panel(S::Uniform, S::UniformShade, {1, 0, 41, 0, 42, 43, 32, 50, 27, 54, 15, 54, 10, 50, 0, 43});
  p.Poly(S::UniformLight, {29, 12, 36, 16, 36, 37, 30, 42, 27, 31});
  p.Panel(S::White, {12, 51, 17, 44, 25, 44, 30, 51, 28, 54, 14, 54});
  p.Panel(S::Uniform, {16, 54, 26, 54, 25, 47, 17, 47});
  L(p, 21, 7, 21, 43, S::Ink);
  // The buttons span x 22 to 25, just right of the seam at 21, and stay in the gap that the open
  // coats leave.
  for (int b : {12, 22, 32}) {
    p.Oval(S::Gold, 22, static_cast<float>(b), 3, 3);
    p.R(23, b + 2, 1, 1, S::White);
  }
  L(p, 7, 12, 14, 15, S::UniformShade);
  L(p, 28, 13, 36, 11, S::UniformShade);
}

// Draws one wing-shaped cloth panel scaled to w by h. Both side edges need h above 14, or their
// upper ends would drop below their lower ones; the smallest call uses 21. The shape is not
// mirrored, so a left and a right panel look alike.
void Wing(C& p, int x, int y, int w, int h) {
  p.Panel(S::White, S::PurpleLight, {x, y + 5, x + 3, y, x + w / 2, y + 3, x + w - 2, y, x + w, y + 7, x + w,
                                     y + h - 7, x + w - 4, y + h, x + 3, y + h - 3, x, y + h - 9});
  p.Poly(S::GreenLight, {x + 1, y + 12, x + w - 1, y + 14, x + w - 1, y + 7, x + 3, y + 5, x + 1, y + 7});
  // Painted over the green with a lower top edge, so a strip of green stays visible above the
  // pink.
  p.Poly(S::Pink, {x + 1, y + 8, x + w - 1, y + 11, x + w - 1, y + 4, x + w - 3, y + 2, x + w / 2, y + 5, x + 3, y + 2});
  const float fx = static_cast<float>(x), fy = static_cast<float>(y), fw = static_cast<float>(w),
              fh = static_cast<float>(h), hw = static_cast<float>(w / 2), hh = static_cast<float>(h / 2);
  L(p, fx + 2, fy + 8, fx + 3, fy + 3, S::Ink);
  L(p, fx + 3, fy + 3, fx + hw, fy + 6, S::Ink);
  L(p, fx + hw, fy + 6, fx + fw - 3, fy + 3, S::Ink);
  L(p, fx + hw, fy + fh - 5, fx + 2, fy + 10, S::PurpleShade);
  L(p, fx + hw, fy + fh - 5, fx + fw - 2, fy + 12, S::PurpleShade);
  L(p, fx + hw, fy + hh, fx + hw, fy + 7, S::PurpleShade, 0.7f);
  // A white fleck every fourth unit, kept off the right edge: width 15 gives 3, 7 and 11, width 11
  // gives 3 and 7.
  for (int k = 3; k < w - 1; k += 4) p.R(x + k, y + 7, 1, 2, S::White);
}

// This hair is one shape in front of the face, so Face comes first and the eyes wait until the
// fringe is down.
void PreslinHead(C& p) {
  Face(p);
  p.Panel(S::Hair, {18, 23, 14, 32, 12, 44, 16, 56, 26, 64, 38, 67, 50, 64, 58, 58, 62, 48, 60, 40, 54, 44, 50, 40,
                    44, 44, 38, 40, 32, 44, 28, 40, 26, 30, 24, 26, 20, 34, 20, 26, 18, 30, 16, 28});
  p.Poly(S::Burgundy, {18, 34, 20, 48, 26, 56, 34, 58, 38, 52, 30, 46, 26, 40, 22, 33});
  p.Poly(S::Red, {36, 56, 40, 62, 46, 61, 49, 56, 44, 53, 38, 53});
  p.Panel(S::Red, {28, 38, 32, 35, 36, 38, 36, 44, 32, 44, 28, 42});
  p.Poly(S::Burgundy, {30, 37, 34, 35, 34, 41, 30, 40});
  Eyes(p, 0x995565, false);
  L(p, 31, 36, 39, 38, S::Hair, 1.4f);
  L(p, 46, 39, 54, 37, S::Hair, 1.4f);
  L(p, 38, 19, 43, 17, S::Ink);
  L(p, 43, 17, 48, 19, S::Ink);
  Earring(p, 19, 14);
  Earring(p, 54, 14);
}

// The long hair and its coloured tips go behind the face, the fringe in front of it.
void AulwenHead(C& p) {
  p.Panel(S::Hair, {20, 0, 14, 10, 12, 28, 14, 44, 20, 54, 32, 60, 46, 61, 58, 56, 64, 46, 66, 28, 64, 10, 58, 0, 40, 6});
  p.Poly(S::Burgundy, {14, 2, 27, 2, 26, 21, 16, 18});
  p.Poly(S::Orange, {16, 2, 25, 2, 24, 12, 17, 10});
  p.Poly(S::Burgundy, {54, 2, 64, 2, 63, 21, 55, 18});
  p.Poly(S::Orange, {58, 4, 63, 4, 62, 14, 59, 12});
  Face(p);
  p.Panel(S::Hair, {17, 40, 20, 50, 28, 56, 40, 58, 50, 56, 56, 50, 58, 42, 58, 30, 56, 15, 53, 26, 50, 40, 44, 44,
                    36, 42, 30, 44, 26, 36, 22, 26, 19, 15});
  p.Poly(S::HairLight, {24, 40, 28, 50, 34, 53, 32, 44, 28, 32});
  L(p, 50, 45, 54, 34, S::Purple);
  Eyes(p, S::PinkShade, false);
  L(p, 30, 34, 28, 36, S::Ink);
  L(p, 55, 35, 57, 37, S::Ink);
  // The green tube painted next starts at x 28, so of this cord only the part from 23 to 28 stays
  // in sight.
  L(p, 23, 21, 59, 21, S::Red, 1.2f);
  p.Panel(S::Green, {28, 16, 30, 14, 59, 15, 59, 23, 30, 24, 28, 22});
  p.Poly(S::GreenLight, {31, 21, 55, 21, 55, 23, 31, 23});
  L(p, 34, 15, 34, 23, S::GreenShade);
  L(p, 52, 15, 52, 23, S::GreenShade);
  p.Oval(S::GreenShade, 54, 15, 5, 8);
  p.R(55, 18, 1, 3, S::GreenLight);
  p.Panel(S::Pink, {49, 50, 54, 55, 58, 51, 64, 55, 64, 45, 58, 48, 53, 45});
  p.R(55, 47, 3, 3, S::PinkShade);
  L(p, 58, 46, 61, 41, S::Pink, 1.5f);
}

void HobrineHead(C& p) {
  p.Panel(S::Yellow, {18, 20, 14, 32, 14, 46, 20, 56, 30, 62, 44, 62, 54, 56, 60, 46, 60, 32, 56, 24, 48, 30, 36,
                      32, 26, 28, 22, 20});
  Face(p);
  p.Panel(S::Yellow, {14, 40, 18, 50, 26, 56, 38, 59, 50, 56, 56, 50, 59, 42, 58, 26, 54, 34, 52, 42, 46, 44, 40, 40,
                      34, 44, 28, 40, 24, 32, 20, 24, 16, 22});
  p.Poly(S::Orange, {15, 22, 20, 24, 24, 32, 28, 39, 22, 38, 18, 32, 16, 28, 15, 26});
  p.Poly(S::Orange, {58, 26, 56, 38, 52, 43, 48, 42, 52, 34, 56, 28, 57, 26, 58, 27});
  p.Poly(S::PaleGold, {22, 50, 28, 55, 38, 56, 47, 53, 38, 49, 28, 47});
  L(p, 30, 48, 29, 42, S::Orange);
  L(p, 43, 48, 45, 42, S::Orange);
  // The eyes sit one unit lower than on the other heads; the brows below are placed to fit.
  Eyes(p, 0xB58B49, false, -1);
  L(p, 31, 35, 38, 38, S::Burgundy, 1.2f);
  L(p, 47, 39, 54, 36, S::Burgundy, 1.2f);
  L(p, 38, 17, 43, 19, S::Ink);
  L(p, 43, 19, 48, 17, S::Ink);
  p.R(40, 14, 6, 1, S::SkinLight);
}

// Uses neither Face nor Eyes, as the one head among the six: neck, fur, ears, eyes and snout are
// all drawn here.
void DrummetHead(C& p) {
  p.Panel(S::Skin, {31, 0, 44, 0, 44, 16, 32, 16});
  p.Panel(S::Fur, S::FurShade, {14, 6, 8, 18, 10, 30, 8, 42, 14, 52, 22, 58, 32, 62, 44, 63, 54, 60, 62, 54, 68, 46,
                                72, 36, 73, 26, 70, 16, 62, 8, 50, 6, 40, 9, 30, 6});
  p.Panel(S::Fur, {9, 50, 14, 42, 28, 48, 22, 60, 14, 64});
  p.Panel(S::Fur, {54, 48, 68, 42, 72, 52, 68, 63, 60, 60});
  p.Panel(S::PinkShade, {13, 52, 17, 47, 24, 51, 20, 59, 15, 58});
  p.Panel(S::PinkShade, {59, 51, 66, 47, 69, 53, 66, 59, 62, 57});
  p.Poly(S::FurShade, {13, 18, 18, 14, 24, 18, 29, 26, 26, 34, 24, 44, 18, 45, 14, 36, 12, 26});
  p.Poly(S::FurLight, {34, 48, 42, 55, 51, 52, 48, 45, 38, 43});
  p.Panel(S::White, {25, 30, 28, 25, 36, 26, 40, 32, 36, 39, 28, 38});
  p.Panel(S::White, {47, 32, 52, 27, 60, 28, 64, 34, 60, 40, 50, 40});
  p.Oval(S::Blue, 30, 28, 7, 10);
  p.Oval(S::Blue, 52, 30, 7, 10);
  p.R(33, 30, 2, 5, S::Ink);
  p.R(55, 32, 2, 5, S::Ink);
  p.R(32, 35, 2, 2, S::White);
  p.R(54, 37, 2, 2, S::White);
  // Comes after the eyes on purpose: its upper edge at 32 covers their lower parts.
  p.Panel(S::FurLight, {35, 14, 40, 10, 58, 10, 65, 16, 65, 26, 58, 32, 42, 32, 35, 24});
  p.Oval(S::Pink, 41, 15, 23, 15);
  p.Poly(S::PinkShade, {43, 16, 48, 14, 56, 14, 61, 16, 58, 19, 46, 19});
  p.Oval(S::Ink, 46, 20, 4, 5);
  p.Oval(S::Ink, 55, 20, 4, 5);
  // The two white side pieces overlap the ends of the snout and so have to follow it.
  p.Panel(S::White, {32, 29, 34, 15, 38, 17, 37, 24, 35, 29});
  p.Panel(S::White, {64, 29, 61, 14, 68, 16, 67, 24, 66, 29});
  L(p, 22, 43, 25, 41, S::FurLight);
  L(p, 19, 22, 22, 20, S::FurLight);
  L(p, 41, 13, 46, 11, S::FurShade);
}

void SarvekHead(C& p) {
  p.Panel(S::Hair, {18, 6, 12, 14, 8, 30, 12, 46, 20, 56, 32, 62, 46, 61, 56, 55, 61, 44, 58, 30, 52, 30, 40, 34, 26,
                    30, 24, 16, 22, 6});
  p.Poly(S::BlueShade, {12, 14, 18, 12, 26, 20, 24, 34, 20, 42, 14, 38, 12, 26});
  Face(p);
  p.Panel(S::Hair, {17, 40, 20, 50, 28, 56, 40, 59, 50, 56, 56, 50, 59, 42, 58, 28, 54, 34, 50, 42, 44, 44, 38, 40,
                    32, 44, 26, 38, 22, 30, 19, 21});
  p.Poly(S::HairLight, {24, 40, 28, 50, 35, 54, 32, 46, 28, 35});
  p.Poly(S::BlueShade, {44, 50, 50, 50, 54, 46, 52, 37, 48, 42});
  // The one head that asks for the narrow eye, with an opening of 4 units instead of 6.
  Eyes(p, 0x507CA0, true);
  L(p, 32, 35, 40, 35, S::Ink, 1.2f);
  L(p, 47, 37, 54, 36, S::Ink, 1.2f);
  L(p, 38, 18, 48, 18, S::Ink);
  p.R(41, 15, 5, 1, S::SkinLight);
}

void LettrelHead(C& p) {
  // Two ovals stick out behind the head, so they are laid down before Face covers their inner
  // parts.
  p.Oval(S::Hair, 13, 35, 22, 24);
  p.Oval(S::Hair, 23, 45, 30, 16);
  Face(p);
  p.Panel(S::Hair, {17, 40, 20, 50, 28, 56, 40, 59, 50, 56, 56, 50, 58, 42, 57, 26, 56, 20, 52, 34, 46, 44, 38, 40,
                    30, 44, 26, 36, 22, 28, 19, 19});
  p.Poly(S::Purple, {21, 20, 25, 22, 29, 30, 26, 32, 22, 28, 21, 24});
  p.Poly(S::Purple, {56, 20, 55, 28, 52, 34, 50, 30, 54, 22});
  L(p, 26, 47, 32, 53, S::HairLight, 1.5f);
  L(p, 43, 52, 49, 47, S::HairLight);
  // The ornament lies over the hair: white shape first, then its colours, then the dark lines and
  // dots.
  p.Panel(S::White, {52, 48, 54, 58, 58, 62, 62, 56, 62, 50, 66, 56, 70, 60, 74, 56, 72, 48, 66, 40, 58, 42});
  p.Poly(S::PurpleLight, {54, 50, 56, 58, 60, 59, 62, 52, 58, 48});
  p.Poly(S::Pink, {63, 51, 66, 56, 70, 57, 71, 51, 66, 49});
  L(p, 62, 46, 63, 56, S::Ink, 1.5f);
  L(p, 57, 55, 62, 50, S::PurpleShade);
  L(p, 68, 54, 64, 50, S::PurpleShade);
  p.R(55, 55, 2, 2, S::Ink);
  p.R(69, 54, 2, 2, S::Ink);
  Eyes(p, S::Purple, false);
  L(p, 31, 34, 29, 36, S::Ink);
  L(p, 55, 35, 57, 37, S::Ink);
  L(p, 32, 36, 39, 37, S::HairLight);
  L(p, 48, 38, 54, 36, S::HairLight);
  L(p, 38, 18, 43, 17, S::PinkShade);
  L(p, 43, 17, 48, 19, S::PinkShade);
}

// These outlines leave x 17 to 26 free, so the uniform's buttons show between the coat halves. As
// the lists live at namespace scope, the numbers behind them last for the whole program and copies
// can be passed around freely.
constexpr std::initializer_list<int> kLeftCoat = {0, 3, 4, 0, 13, 0, 15, 39, 17, 47, 11, 51, 1, 44};
constexpr std::initializer_list<int> kRightCoat = {26, 1, 39, 0, 42, 5, 41, 44, 31, 51, 26, 47, 28, 37};

void PreslinChest(C& p) {
  UniformChest(p);
  p.Panel(S::Green, S::GreenShade, Pattern::Checks, kLeftCoat);
  p.Panel(S::Green, S::GreenShade, Pattern::Checks, kRightCoat);
  L(p, 15, 39, 13, 4, S::Ink);
  L(p, 27, 40, 28, 7, S::Ink);
  L(p, 7, 44, 11, 47, S::GreenLight);
  L(p, 33, 47, 37, 43, S::GreenLight);
  L(p, 3, 9, 8, 6, S::GreenShade);
  L(p, 33, 6, 38, 10, S::GreenShade);
}

// Builds the whole chest without UniformChest. The patterned strip crosses both white collar
// pieces and has to follow them, and the hair falls over everything except the sash, which comes
// last.
void AulwenChest(C& p) {
  p.Panel(S::Pink, S::PinkShade, Pattern::Hemp, {1, 0, 41, 0, 41, 42, 34, 50, 28, 54, 14, 54, 8, 50, 1, 42});
  p.Panel(S::Skin, {15, 41, 28, 41, 28, 54, 15, 54});
  p.Panel(S::White, {10, 52, 16, 52, 28, 36, 22, 31, 12, 44});
  p.Panel(S::White, {14, 52, 33, 52, 25, 28, 20, 32});
  p.Panel(S::Pink, S::PinkShade, Pattern::Hemp, {14, 49, 20, 49, 34, 28, 28, 25});
  p.Panel(S::Hair, S::HairShade, {0, 0, 15, 0, 14, 30, 12, 44, 8, 51, 2, 46, 0, 40});
  p.Panel(S::Hair, S::HairShade, {28, 0, 42, 0, 42, 42, 36, 51, 30, 44, 28, 30});
  L(p, 8, 10, 9, 32, S::HairLight);
  L(p, 35, 13, 36, 32, S::HairLight);
  p.Poly(S::Burgundy, {1, 15, 9, 17, 9, 30, 6, 37, 2, 34, 1, 24});
  p.Poly(S::Orange, {3, 17, 8, 18, 8, 24, 3, 23});
  p.R(13, 0, 18, 6, S::Red);
  p.R(15, 3, 14, 2, S::White);
}

void HobrineChest(C& p) {
  UniformChest(p);
  // Wider at the hem than the shared coat outlines, so these halves have points of their own.
  p.Panel(S::Yellow, S::Orange, Pattern::Triangles, {0, 0, 17, 0, 15, 20, 17, 40, 11, 51, 1, 44, 0, 20});
  p.Panel(S::Yellow, S::Orange, Pattern::Triangles, {25, 0, 42, 0, 42, 20, 41, 44, 31, 51, 25, 40, 27, 20});
  L(p, 11, 47, 15, 44, S::PaleGold);
  L(p, 27, 44, 31, 48, S::PaleGold);
  p.Poly(S::Orange, {1, 1, 11, 1, 10, 4, 6, 8, 3, 6, 1, 4});
  p.Poly(S::Orange, {30, 1, 41, 1, 41, 6, 36, 9, 31, 5});
  L(p, 8, 21, 11, 18, S::Orange);
  L(p, 32, 18, 36, 21, S::Orange);
}

void DrummetChest(C& p) {
  p.Panel(S::Skin, S::SkinShade, {3, 0, 39, 0, 42, 28, 42, 42, 36, 50, 28, 54, 14, 54, 6, 50, 0, 42, 0, 28});
  p.Poly(S::SkinLight, {23, 33, 31, 31, 38, 34, 36, 44, 26, 46});
  p.Poly(S::SkinShade, {4, 33, 12, 31, 19, 34, 18, 44, 6, 42});
  L(p, 6, 35, 12, 32, S::SkinShade);
  L(p, 12, 32, 19, 34, S::SkinShade);
  L(p, 24, 34, 31, 32, S::SkinShade);
  L(p, 31, 32, 37, 35, S::SkinShade);
  L(p, 21, 16, 21, 38, S::SkinShade);
  L(p, 16, 47, 20, 45, S::SkinShade);
  L(p, 23, 45, 28, 48, S::SkinShade);
  // Three rows, 8 units apart, of blocks 5 to 6 high, which leaves 2 or 3 units of plain skin
  // between them.
  for (int y0 : {9, 17, 25}) {
    p.Poly(S::SkinLight, {13, y0, 19, y0, 19, y0 + 5, 13, y0 + 6});
    p.Poly(S::SkinLight, {23, y0, 29, y0 + 1, 29, y0 + 6, 23, y0 + 5});
    L(p, 14, static_cast<float>(y0), 18, static_cast<float>(y0), S::SkinShade);
    L(p, 24, static_cast<float>(y0), 28, static_cast<float>(y0 + 1), S::SkinShade);
  }
  L(p, 8, 23, 11, 12, S::SkinShade);
  L(p, 35, 24, 32, 13, S::SkinShade);
  p.R(21, 5, 1, 2, S::SkinShade);
}

void SarvekChest(C& p) {
  UniformChest(p);
  // Plain on the left, scales on the right. Hips repeats this split, and SleeveOf gives the scales
  // to the near arm, so a change here belongs there too.
  p.Panel(S::Burgundy, S::HairShade, kLeftCoat);
  p.Panel(S::Green, S::GreenShade, Pattern::Scales, kRightCoat);
  L(p, 6, 41, 10, 45, S::Red);
  L(p, 8, 12, 9, 30, S::Red);
  L(p, 28, 40, 28, 6, S::Ink);
  L(p, 33, 46, 37, 42, S::Gold);
  L(p, 3, 8, 8, 5, S::HairShade);
}

void LettrelChest(C& p) {
  UniformChest(p);
  // The wings are 15 wide at x 0 and 27, which leaves the middle of the uniform open from 15 to
  // 27.
  Wing(p, 0, 0, 15, 50);
  Wing(p, 27, 0, 15, 50);
  p.Panel(S::White, {10, 36, 14, 36, 18, 50, 12, 50});
  p.Panel(S::White, {29, 36, 33, 36, 30, 50, 24, 50});
  L(p, 13, 47, 16, 41, S::PurpleLight);
  L(p, 30, 47, 26, 40, S::PurpleLight);
}

// Aulwen and Drummet finish early with drawings of their own; the others share the uniform, the
// belt and then a coat on both sides.
void Hips(C& p, Style s) {
  if (s == Style::Aulwen) {
    // The negative coordinates lie left of and below the standard corner. They have room because
    // Spec enlarges this piece and its offset moves the origin inwards.
    p.Panel(S::Pink, S::PinkShade, Pattern::Hemp, {-3, -4, 42, -4, 42, 36, 37, 40, 1, 40, -3, 36});
    p.Panel(S::White, {1, 24, 37, 24, 37, 38, 1, 38});
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 8; ++col)
        if ((row + col) % 2 == 0) p.R(3 + 4 * col, 25 + 4 * row, 4, 4, S::Red);
    p.R(2, 27, 34, 3, S::Orange);
    p.R(4, 29, 30, 1, S::PaleGold);
    p.Panel(S::Green, {14, 24, 24, 24, 25, 29, 15, 30});
    p.R(18, 26, 4, 1, S::GreenLight);
    p.Panel(S::Hair, S::HairShade, {-3, -4, 9, -4, 8, 10, 6, 26, -3, 26, -3, 10});
    p.Panel(S::Hair, S::HairShade, {30, -4, 42, -4, 42, 27, 32, 27, 30, 10});
    L(p, 19, 0, 27, 20, S::PinkShade);
    return;
  }
  Limb(p, S::Uniform, S::UniformShade, Pattern::Plain, 0, 0, 38, 40);
  L(p, 19, 3, 19, 27, S::Ink);
  L(p, 6, 13, 11, 10, S::UniformLight);
  p.Poly(S::UniformLight, {28, 6, 33, 10, 32, 24, 27, 20});
  if (s == Style::Drummet) {
    // The zigzag between y 14 and 18 is the lower hem of the fur. Returning after it leaves out
    // the belt and the coat.
    p.Panel(S::Fur, S::FurShade, {0, 18, 3, 14, 6, 18, 10, 14, 14, 18, 18, 14, 22, 18, 26, 14, 30, 18, 34, 14, 38,
                                  18, 38, 40, 0, 40});
    L(p, 7, 34, 10, 27, S::FurLight);
    L(p, 16, 36, 17, 24, S::FurLight);
    L(p, 32, 33, 29, 25, S::FurLight);
    L(p, 24, 35, 23, 25, S::FurShade);
    return;
  }
  // The belt runs across the full width, and the coat halves then cover its ends. The buckle at 17
  // to 25 stays clear because they stop at 12 and start again at 26.
  p.Panel(S::White, {1, 28, 37, 28, 37, 35, 1, 35});
  p.Panel(S::Gold, {17, 27, 25, 27, 25, 36, 17, 36});
  p.R(19, 29, 4, 5, S::UniformShade);
  const std::initializer_list<int> left = {0, 0, 12, 0, 11, 20, 12, 40, 0, 40, 0, 20};
  const std::initializer_list<int> right = {26, 0, 38, 0, 38, 20, 38, 40, 26, 40, 27, 20};
  switch (s) {
    case Style::Preslin:
      p.Panel(S::Green, S::GreenShade, Pattern::Checks, left);
      p.Panel(S::Green, S::GreenShade, Pattern::Checks, right);
      break;
    case Style::Hobrine:
      p.Panel(S::Yellow, S::Orange, Pattern::Triangles, left);
      p.Panel(S::Yellow, S::Orange, Pattern::Triangles, right);
      break;
    case Style::Sarvek:
      p.Panel(S::Burgundy, S::HairShade, left);
      p.Panel(S::Green, S::GreenShade, Pattern::Scales, right);
      break;
    // Lettrel arrives here, as would a style number outside the enum, since Paint does not filter
    // those for the hips.
    default:
      Wing(p, 0, 0, 11, 39);
      Wing(p, 27, 0, 11, 39);
  }
}

struct Sleeve {
  uint32_t fill, shadow;
  Pattern pattern;
};
// One source for upper arm and forearm, so both parts of a sleeve match. near matters for Sarvek
// alone, whose arms differ.
Sleeve SleeveOf(Style s, bool near) {
  switch (s) {
    case Style::Preslin: return {S::Green, S::GreenShade, Pattern::Checks};
    case Style::Aulwen: return {S::Hair, S::HairShade, Pattern::Plain};
    case Style::Hobrine: return {S::Yellow, S::Orange, Pattern::Triangles};
    case Style::Drummet: return {S::Skin, S::SkinShade, Pattern::Plain};
    case Style::Sarvek:
      return near ? Sleeve{S::Green, S::GreenShade, Pattern::Scales} : Sleeve{S::Burgundy, S::HairShade, Pattern::Plain};
    default: return {S::White, S::PurpleLight, Pattern::Plain};
  }
}

void UpperArm(C& p, Style s, bool near) {
  // The wing stands in for the whole sleeve, so none of the folds or the cuff below are added.
  if (s == Style::Lettrel) return Wing(p, 0, 0, 14, 42);
  const Sleeve k = SleeveOf(s, near);
  Limb(p, k.fill, k.shadow, k.pattern, 0, 0, 14, 42);
  if (s == Style::Drummet) {
    p.Poly(S::SkinLight, {7, 9, 12, 12, 12, 30, 9, 34, 7, 24});
    L(p, 3, 14, 5, 10, S::SkinShade);
    L(p, 5, 10, 9, 12, S::SkinShade);
    L(p, 3, 29, 6, 33, S::SkinShade);
    return;
  }
  L(p, 3, 7, 9, 5, k.shadow);
  L(p, 3, 34, 6, 37, k.shadow);
  p.R(1, 1, 12, 3, s == Style::Aulwen ? S::HairShade : S::UniformShade);
}

void Forearm(C& p, Style s, bool near) {
  const uint32_t f = s == Style::Aulwen ? S::Hair : s == Style::Drummet ? S::Skin : S::Uniform;
  const uint32_t sh = s == Style::Aulwen ? S::HairShade : s == Style::Drummet ? S::SkinShade : S::UniformShade;
  // Starts at y 9 and not 0, because the fist fills the lowest 13 units and overlaps the sleeve by
  // 4.
  Limb(p, f, sh, Pattern::Plain, 0, 9, 12, 38);
  L(p, 3, 19, 3, 31, sh);
  if (s == Style::Preslin || s == Style::Hobrine || s == Style::Sarvek) {
    const Sleeve k = SleeveOf(s, near);
    // Covers the upper part of the arm, from 26 up, with the coat's cloth; the uniform sleeve
    // shows below.
    p.Panel(k.fill, k.shadow, k.pattern, {0, 26, 12, 26, 12, 36, 10, 38, 2, 38, 0, 36});
    p.R(1, 12, 10, 3, S::White);
    L(p, 3, 16, 9, 16, S::UniformLight);
  } else if (s == Style::Aulwen) {
    p.R(1, 12, 10, 4, S::Pink);
    p.R(2, 15, 8, 1, S::PinkLight);
  } else if (s == Style::Lettrel) {
    Wing(p, 0, 17, 12, 21);
    p.R(1, 12, 10, 3, S::White);
  } else {
    p.Poly(S::SkinLight, {8, 18, 10, 21, 10, 32, 8, 30});
    L(p, 3, 18, 7, 16, S::SkinShade);
  }
  // Follows the sleeve because it clears the grip slot to transparent. Paint added later must keep
  // off x 6 to 12, y 5 to 7; the nails below lie in rows 8 and 2.
  VeduvezSkinParts::Fist(p, S::Skin, S::SkinShade, S::SkinLight, S::SkinLight);
  if (s == Style::Aulwen) {
    p.R(9, 8, 2, 1, S::PinkLight);
    p.R(9, 2, 2, 1, S::PinkLight);
  }
}

void Thigh(C& p, Style s) {
  if (s == Style::Aulwen) {
    // Spans 23 by 52 units and reaches below zero, which fits the 24 by 52 rect that Spec gives
    // both of Aulwen's thighs.
    p.Panel(S::Pink, S::PinkShade, Pattern::Hemp, {-2, -4, 21, -4, 21, 44, 18, 48, -2, 48});
    p.Panel(S::Hair, S::HairShade, {-2, -4, 6, -4, 5, 20, 6, 48, -2, 48});
    L(p, 12, 2, 16, 34, S::PinkShade);
    L(p, 3, -1, 19, -1, S::PinkLight, 2);
    return;
  }
  Limb(p, S::Uniform, S::UniformShade, Pattern::Plain, 0, 0, 18, 48);
  p.Poly(S::UniformLight, {11, 10, 15, 10, 15, 35, 12, 33});
  L(p, 4, 9, 8, 5, S::Ink);
  L(p, 4, 40, 9, 36, S::Ink);
  if (s == Style::Lettrel) L(p, 12, 12, 13, 34, S::PurpleLight);
  if (s == Style::Drummet) {
    p.Poly(S::BlueShade, {3, 14, 8, 14, 8, 35, 3, 35});
    p.R(13, 17, 1, 11, S::Blue);
    // Fur from the hips continues here and ends in a zigzag between y 32 and 36.
    p.Panel(S::Fur, {0, 48, 18, 48, 18, 36, 15, 32, 12, 36, 9, 32, 6, 36, 3, 32, 0, 36, 0, 40});
    L(p, 6, 44, 8, 39, S::FurLight);
    L(p, 13, 43, 13, 39, S::FurShade);
  }
}

void Shin(C& p, Style s) {
  const uint32_t f = s == Style::Aulwen ? S::Skin : s == Style::Drummet ? S::Fur : S::White;
  const uint32_t sh = s == Style::Aulwen ? S::SkinShade : s == Style::Drummet ? S::FurShade : 0xA9A8B3;
  // The base leg, in skin, fur or white cloth by style; the cases below add wraps and shoes on
  // top.
  Limb(p, f, sh, Pattern::Plain, 0, 0, 16, 46);
  switch (s) {
    case Style::Preslin:
      Box(p, S::Green, S::GreenShade, Pattern::Plain, 1, 5, 15, 35);
      for (int k : {8, 15, 22, 29}) {
        p.R(1, k, 14, 2, S::White);
        L(p, 3, static_cast<float>(k + 4), 12, static_cast<float>(k + 4), S::GreenShade);
      }
      p.R(1, 0, 14, 5, S::UniformShade);
      break;
    case Style::Aulwen:
      Box(p, S::Hair, S::HairShade, Pattern::Plain, 1, 3, 15, 31);
      // The bands rise 4 units from left to right; the last runs from 26 to 30 and still ends
      // inside the box, whose top is 31.
      for (int k : {5, 12, 19, 26}) L(p, 2, static_cast<float>(k), 14, static_cast<float>(k + 4), S::White, 2);
      p.R(1, 32, 14, 3, S::Pink);
      L(p, 4, 37, 4, 42, S::SkinShade);
      break;
    case Style::Hobrine:
      Box(p, S::Yellow, S::Orange, Pattern::Triangles, 1, 3, 15, 37);
      p.R(1, 2, 14, 3, S::Orange);
      p.R(1, 35, 14, 3, S::White);
      L(p, 3, 13, 4, 28, S::Orange);
      break;
    case Style::Drummet:
      p.Panel(S::Fur, {0, 2, 2, 0, 14, 0, 16, 2, 16, 40, 13, 44, 10, 41, 6, 44, 3, 41, 0, 44});
      L(p, 4, 6, 4, 25, S::FurShade);
      L(p, 10, 9, 12, 31, S::FurLight);
      L(p, 6, 30, 8, 35, S::FurShade);
      p.R(1, 0, 14, 3, S::UniformShade);
      break;
    case Style::Lettrel:
      Wing(p, 0, 1, 16, 39);
      p.R(2, 0, 12, 3, S::UniformShade);
      p.R(1, 39, 14, 3, S::PurpleLight);
      break;
    default:
      // Plain wraps for Sarvek, drawn as slanted lines in the same tone that shades the white leg.
      // The lowest starts at 7, clear of the shoe strip up to 5.
      for (int k : {7, 13, 19, 25, 31, 37}) L(p, 2, static_cast<float>(k), 14, static_cast<float>(k + 2), 0xA9A8B3);
      p.R(1, 0, 14, 5, S::UniformShade);
      p.R(1, 39, 14, 3, S::UniformShade);
  }
}

void Foot(C& p, Style s) {
  const bool bare = s == Style::Drummet;
  p.Panel(bare ? S::Skin : S::White, {2, 3, 32, 3, 33, 6, 30, 9, 18, 11, 15, 14, 3, 14, 1, 10});
  p.Poly(bare ? S::SkinShade : 0xB2A9B6, {2, 4, 15, 4, 15, 8, 8, 11, 2, 9});
  // The sole comes after the foot and hides its lower edge, which starts at y 3.
  p.Panel(S::Gold, {0, 0, 34, 0, 34, 3, 30, 5, 4, 5, 0, 3});
  L(p, 3, 2, 29, 2, 0xB18A62);
  p.R(7, 1, 1, 3, 0xB18A62);
  p.R(16, 1, 1, 3, 0xB18A62);
  const uint32_t strap = s == Style::Aulwen ? S::Red : s == Style::Lettrel ? S::PurpleShade : S::UniformShade;
  L(p, 7, 12, 18, 5, strap, 2);
  L(p, 18, 5, 26, 10, strap, 2);
  L(p, 25, 5, 25, 8, bare ? S::SkinShade : 0xB2A9B6);
  // A thinner pink line inside the red strap, which therefore has to be down already.
  if (s == Style::Aulwen) L(p, 9, 11, 18, 6, S::Pink);
}

}  // namespace

// The colour depends on nothing but the position and the fill, so equal sheet points give equal
// colours in whichever piece they lie. An unpatterned cloth returns its fill.
uint32_t S::FabricColor(Pattern pattern, float x, float y, uint32_t fill) {
  switch (pattern) {
    case Pattern::Checks: {
      // Cells of 8 by 8 units. Floor keeps them equally wide on both sides of zero, where a plain
      // cast would make one double cell. The point (23.25, 10) is in cell (2, 1), whose odd sum
      // makes it dark.
      const int i = static_cast<int>(std::floor(x / 8)), j = static_cast<int>(std::floor(y / 8));
      // Compared with 0 and not with 1, because the remainder of a negative odd sum is -1.
      return (i + j) % 2 != 0 ? UniformShade : fill;
    }
    case Pattern::Triangles: {
      const float k = std::floor(y / 11), b = y - 11 * k;
      // In a row 11 units high, triangles take up heights 3 to 8, with plain cloth above and
      // below.
      if (b < 3 || b > 8) return fill;
      // Odd rows move sideways by half of the 9-unit period, so triangles stand over the gaps of
      // the row beneath.
      float a = static_cast<int>(k) % 2 != 0 ? x + 4.5f : x;
      a -= 9 * std::floor(a / 9);
      // The half-width shrinks with height: 2.75 units at b = 3 and 0 at b = 8, so the triangles
      // point upwards.
      return std::abs(a - 4.5f) < (8 - b) * 0.55f ? White : fill;
    }
    case Pattern::Hemp: {
      // Measures from the centre of a 10 by 12 cell: m runs from -5 to 5 and n from -6 to 6. The
      // factor 1.2 is 6 / 5, which takes the diagonals exactly through the cell corners, so
      // threads join up with those of the next cell.
      const float m = (x - 10 * std::floor(x / 10)) - 5, n = (y - 12 * std::floor(y / 12)) - 6;
      const bool thread = std::abs(m) < 0.35f || std::abs(n) < 0.35f || std::abs(1.2f * m - n) < 0.45f ||
                          std::abs(1.2f * m + n) < 0.45f;
      return thread ? PinkShade : fill;
    }
    case Pattern::Scales: {
      const float k = std::floor(y / 10), m = (y - 10 * k) - 5;
      // Every other row shifts by half of the 8-unit period, as scales overlap.
      const float a = static_cast<int>(k) % 2 != 0 ? x + 4 : x;
      const float n = (a - 8 * std::floor(a / 8)) - 4;
      // A diamond distance: 0 in the middle of a scale and 1 at the middle of each cell side. On
      // the centre line, 2 units sideways gives 0.5 and gold, 3 units gives 0.75 and the dark
      // ring, and 4 units gives 1 and the plain fill.
      const float s = std::abs(m) / 5 + std::abs(n) * 0.25f;
      return s < 0.66f ? Gold : s < 0.85f ? GreenShade : fill;
    }
    default: return fill;
  }
}

const VeduvezSkinFamily& S::Family() {
  // Static because each canvas keeps a reference to its family and does not copy it.
  static const VeduvezSkinFamily family = [] {
    VeduvezSkinFamily f;
    f.Ink = Ink;
    f.LineMin = 0.35f;
    f.RecedeR = 0.81f, f.RecedeG = 0.86f, f.RecedeB = 0.93f;
    return f;
  }();
  return family;
}

VeduvezSkinLayoutSpec S::Spec(Style style) {
  VeduvezSkinLayoutSpec spec;
  if (style == Style::Aulwen) {
    // Pieces 2, 7 and 10 are the hips and both thighs. The rects are in design units with the
    // margin already included, and they make room for a garment wider and lower than the standard
    // pieces: the hips drawing is 45 by 44 units.
    spec.Overrides[2] = VeduvezIntRect{18, 98, 46, 44};
    spec.Overrides[7] = VeduvezIntRect{19, 54, 24, 52};
    spec.Overrides[10] = VeduvezIntRect{39, 54, 24, 52};
  }
  return spec;
}

std::vector<Pixel> S::Paint(const VeduvezIntRect& bounds, VeduvezSkinOffset offset, int index, Style style) {
  C p(bounds, offset);
  // Both tables are indexed by the style's number, so their order must follow the Style enum. A
  // new style needs an entry in each and a higher limit in known.
  static void (*const heads[])(C&) = {PreslinHead, AulwenHead, HobrineHead, DrummetHead, SarvekHead, LettrelHead};
  static void (*const chests[])(C&) = {PreslinChest, AulwenChest, HobrineChest, DrummetChest, SarvekChest,
                                       LettrelChest};
  const int s = static_cast<int>(style);
  // An unknown style leaves head and chest transparent, because there is no table entry to call;
  // the limb routines cope through their default branches.
  const bool known = s >= 0 && s < 6;
  switch (VeduvezSkinLayout::PartOf(index)) {
    case Part::Head: if (known) heads[s](p); break;
    case Part::Chest: if (known) chests[s](p); break;
    case Part::Hips: Hips(p, style); break;
    // Piece 5 is the near upper arm and 3 the far one; for the forearms it is 6 and 4.
    case Part::UpperArm: UpperArm(p, style, index == 5); break;
    case Part::Forearm: Forearm(p, style, index == 6); break;
    case Part::Thigh: Thigh(p, style); break;
    case Part::Shin: Shin(p, style); break;
    case Part::Foot: Foot(p, style);
  }
  // Runs after all the drawing, so ink, cloth and skin darken together. Anything painted later
  // would keep its full brightness.
  if (VeduvezSkinLayout::IsFar(index)) p.Recede();
  // Pixels is a member and not a local variable, so without the move the return would copy the
  // whole raster.
  return std::move(p.Pixels);
}

const VeduvezSkinLayout::LayoutPtr& S::LayoutOf(Style style) {
  // The first call builds all six layouts, whichever style is asked for. The vector does not
  // change afterwards, so references into it stay valid.
  static const std::vector<VeduvezSkinLayout::LayoutPtr> layouts = VeduvezSkinLayout::BuildRoster(
      6, [](int s) { return Spec(static_cast<Style>(s)); },
      [](const VeduvezIntRect& r, VeduvezSkinOffset o, int i, int s) { return Paint(r, o, i, static_cast<Style>(s)); });
  // The index is not checked, so the style must be one of the six.
  return layouts[static_cast<size_t>(style)];
}

const VeduvezSkinLayout::LayoutPtr& S::For(const std::string& id) {
  // Stores the addresses of the entries in LayoutOf's static list, which last as long as the
  // program. The ids repeat those given for Roster::Slayer in the skins table, and the two lists
  // must agree.
  static const std::vector<std::pair<const char*, const VeduvezSkinLayout::LayoutPtr*>> table = {
      {"slayer_preslin", &LayoutOf(Style::Preslin)}, {"slayer_aulwen", &LayoutOf(Style::Aulwen)},
      {"slayer_hobrine", &LayoutOf(Style::Hobrine)}, {"slayer_drummet", &LayoutOf(Style::Drummet)},
      {"slayer_sarvek", &LayoutOf(Style::Sarvek)},   {"slayer_lettrel", &LayoutOf(Style::Lettrel)}};
  // With no fallback passed, an id outside the table ends in a VeduvezSkinError. The comparison is
  // exact, so a different letter case fails too.
  return VeduvezSkinLayout::Lookup(table, id, "Unknown slayer character.");
}
