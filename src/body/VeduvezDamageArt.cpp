/*
 * Builds the layers seen under a piece's skin and packs them into a shared sheet. Paint picks a
 * material and a frame for the piece, takes its base pixels from the layout, and fills two further
 * layers: UnderlayBrush draws the hurt layer in fractions of the opaque box, and Canvas draws the
 * inner frame in whole pixels. Both work on the same Piece and rely on the Interior mask its
 * constructor computes, so the base pixels must be final before any drawing. Shapes overwrite one
 * another without blending, so the order of the calls decides what is seen. Atlas then copies one
 * chosen layer of up to sixteen pieces into a grid.
 */
#include "body/VeduvezDamageArt.h"

#include <algorithm>
#include <cmath>

namespace {

using Material = VeduvezDamageArt::Material;
using DA = VeduvezDamageArt;

// These indices get a darker, cooler tint in both the hurt and the inner layer. Shapes are shared
// between pairs such as 3 and 5 or 7 and 10, and only the first of each pair is listed here.
bool IsFarLimb(int index) { return index == 3 || index == 4 || index == 7 || index == 8 || index == 9; }

// Drops the fraction, and expects a factor from 0 to 1: a larger product would not fit the byte.
uint8_t Scale(uint8_t c, float f) { return static_cast<uint8_t>(static_cast<float>(c) * f); }

/// Paints the hurt layer in coordinates normalised to the opaque box of the piece.
class UnderlayBrush {
 public:
  // The box bounds are inclusive, hence the + 1: xMin 4 and xMax 13 give a span of 10. A fully
  // transparent piece gets a 1 by 1 box, so the shapes still have a valid frame, and Put then
  // rejects their pixels.
  explicit UnderlayBrush(DA::Piece& piece) : p_(piece), gel_(piece.Surface == Material::Jelly) {
    const PixelLandscape::OpaqueBox box = PixelLandscape::FindOpaqueBox(piece.Base, piece.Width, piece.Height);
    if (box.Empty()) {
      left_ = bottom_ = 0;
      spanX_ = spanY_ = 1;
    } else {
      left_ = box.xMin;
      bottom_ = box.yMin;
      spanX_ = std::max(box.xMax - box.xMin + 1, 1);
      spanY_ = std::max(box.yMax - box.yMin + 1, 1);
    }
  }

  // Maps 0..1 onto the opaque box, with 1 at its far edge: for left 4 and span 10, u = 0.5 gives x
  // = 9. Transparent margins therefore don't shift the anatomy.
  engine::Vec2 Position(float u, float v) const {
    return {u * static_cast<float>(spanX_) + static_cast<float>(left_), v * static_cast<float>(spanY_) + static_cast<float>(bottom_)};
  }

  // Pixels that are transparent in the base are skipped, which keeps the hurt layer inside the
  // piece's silhouette. Opacity counts only for jelly, where a base alpha of 200 at 0.9 becomes
  // 180; other materials keep the base alpha unchanged.
  void Put(int x, int y, uint32_t rgb, float opacity) {
    if (x < 0 || y < 0 || x >= p_.Width || y >= p_.Height) return;
    const size_t i = static_cast<size_t>(y) * p_.Width + x;
    const uint8_t baseAlpha = p_.Base[i].a;
    if (baseAlpha == 0) return;
    Pixel c = DA::TissueColor(rgb, p_.Surface);
    c.a = gel_ ? static_cast<uint8_t>(std::clamp(std::nearbyint(static_cast<float>(baseAlpha) * opacity), 0.0f, 255.0f))
               : baseAlpha;
    p_.Hurt[i] = c;
  }

  // Pixels that touch the outline take the shade colour, which draws a rim one pixel wide around
  // the body colour.
  void Fill(uint32_t shade, uint32_t body) {
    for (int y = 0; y < p_.Height; ++y)
      for (int x = 0; x < p_.Width; ++x) {
        const bool interior = p_.Interior[static_cast<size_t>(y) * p_.Width + x];
        Put(x, y, interior ? body : shade, interior ? 0.87f : 0.95f);
      }
  }

  // The first corner must be the lower one on both axes; an empty or reversed box draws nothing,
  // which also keeps the radii above zero for the divisions. Pixels are tested at their centres.
  void Ellipse(float ua, float va, float ub, float vb, uint32_t rgb) {
    const engine::Vec2 a = Position(ua, va), b = Position(ub, vb);
    if (b.x - a.x <= 0 || b.y - a.y <= 0) return;
    const float cx = (a.x + b.x) / 2, cy = (a.y + b.y) / 2, rx = (b.x - a.x) / 2, ry = (b.y - a.y) / 2;
    for (int y = static_cast<int>(std::floor(a.y)); y < static_cast<int>(std::ceil(b.y)); ++y)
      for (int x = static_cast<int>(std::floor(a.x)); x < static_cast<int>(std::ceil(b.x)); ++x) {
        const float dx = (static_cast<float>(x) + 0.5f - cx) / rx, dy = (static_cast<float>(y) + 0.5f - cy) / ry;
        if (dx * dx + dy * dy <= 1) Put(x, y, rgb, 0.9f);
      }
  }

  // The first row and the first column get the shade, like a bevel. From x = 4.6 to 9.2 the pad
  // covers columns 4 to 9, and column 4 is the shaded one.
  void Pad(float ua, float va, float ub, float vb, uint32_t shade, uint32_t body) {
    const engine::Vec2 a = Position(ua, va), b = Position(ub, vb);
    const int y0 = static_cast<int>(std::floor(a.y)), x0 = static_cast<int>(std::floor(a.x));
    for (int y = y0; y < static_cast<int>(std::ceil(b.y)); ++y)
      for (int x = x0; x < static_cast<int>(std::ceil(b.x)); ++x) Put(x, y, y == y0 || x == x0 ? shade : body, 0.9f);
  }

  // Paints the pixels whose centre lies within the radius of the segment, which rounds the ends.
  // The radius is in pixels, unlike the end points, so strokes don't thicken on larger pieces. At
  // radius 0.7, a vertical line at x = 5 covers columns 4 and 5.
  void Line(float ua, float va, float ub, float vb, uint32_t rgb, float radius) {
    const engine::Vec2 a = Position(ua, va), b = Position(ub, vb);
    const engine::Vec2 d = b - a;
    const float len2 = d.SqrLength();
    for (int y = static_cast<int>(std::floor(std::min(a.y, b.y) - radius));
         y <= static_cast<int>(std::ceil(std::max(a.y, b.y) + radius)); ++y)
      for (int x = static_cast<int>(std::floor(std::min(a.x, b.x) - radius));
           x <= static_cast<int>(std::ceil(std::max(a.x, b.x) + radius)); ++x) {
        const engine::Vec2 c(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        engine::Vec2 nearest = a;
        // For a segment of almost no length the nearest point stays at a, which avoids a division
        // by zero.
        if (std::sqrt(len2) >= 0.01f) nearest = a + d * std::clamp(engine::Vec2::Dot(c - a, d) / len2, 0.0f, 1.0f);
        if ((c - nearest).SqrLength() <= radius * radius) Put(x, y, rgb, 0.9f);
      }
  }

  // Draws a spindle that is widest halfway and tapers to both ends. The girth is a fraction of the
  // shorter side of the opaque box: spans of 20 and 30 with girth 0.16 give a half width of 3.2
  // pixels at the middle and 1.92 a tenth of the way along.
  void Bundle(float ua, float va, float ub, float vb, float girth) {
    const engine::Vec2 pa = Position(ua, va), pb = Position(ub, vb);
    const engine::Vec2 d = pb - pa;
    const float len2 = d.SqrLength();
    if (len2 <= 1e-4f) return;
    const float len = std::sqrt(len2);
    const float r = std::max(static_cast<float>(std::min(spanX_, spanY_)) * girth, 1.0f);
    for (int y = bottom_; y < bottom_ + spanY_; ++y)
      for (int x = left_; x < left_ + spanX_; ++x) {
        if (x < 0 || y < 0 || x >= p_.Width || y >= p_.Height) continue;
        // Staying on interior pixels leaves the rim drawn by Fill visible.
        if (!p_.Interior[static_cast<size_t>(y) * p_.Width + x]) continue;
        const engine::Vec2 o = engine::Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - pa;
        const float t = engine::Vec2::Dot(o, d) / len2;
        if (!(t > 0 && t < 1)) continue;
        // The lower bound of 0.65 keeps the thin ends from breaking up between pixel centres and
        // keeps the next division away from zero.
        const float w = std::max(r * std::sqrt(4 * t * (1 - t)), 0.65f);
        // Signed distance from the axis in units of the local half width, so -1 and 1 are the two
        // edges. Swapping the end points changes the sign and moves the highlight to the other
        // side.
        const float s = engine::Vec2::Cross(d, o) / (len * w);
        if (std::fabs(s) > 1) continue;
        uint32_t colour;
        // A light streak lies on one side of the axis. The matching dark streak on the other side
        // is left out for jelly and for bundles of 3 pixels or less, and the outer fifth is shaded
        // as an edge.
        if (s > 0.1f && s < 0.43f && t > 0.24f && t < 0.76f) colour = DA::BloodHighlight;
        else if (!gel_ && r > 3 && s > -0.49f && s < -0.32f && t > 0.36f && t < 0.69f) colour = DA::BloodShadow;
        else if (std::fabs(s) < 0.79f) colour = DA::BloodFresh;
        else colour = DA::BloodShadow;
        Put(x, y, colour, 0.9f);
      }
  }

 private:
  // Held by reference, so the piece must outlive the brush.
  DA::Piece& p_;
  bool gel_;
  int left_ = 0, bottom_ = 0, spanX_ = 1, spanY_ = 1;
};

/// Paints the inner frame, only on interior pixels.
class Canvas {
 public:
  explicit Canvas(DA::Piece& piece) : p_(piece) {}
  // Drawing is limited to interior pixels, so the frame never covers the outline. Structure
  // records which pixels belong to the frame, and Paint's recolouring depends on it; anything that
  // writes Inner has to keep the two in step.
  void Dot(int x, int y, uint32_t rgb) {
    if (x < 0 || y < 0 || x >= p_.Width || y >= p_.Height) return;
    const size_t i = static_cast<size_t>(y) * p_.Width + x;
    if (!p_.Interior[i]) return;
    Pixel c = PixelLandscape::Hex(rgb);
    c.a = p_.Base[i].a;
    p_.Inner[i] = c;
    p_.Structure[i] = true;
  }
  // A width or height of zero or less draws nothing, so callers can pass sizes such as H - 10 for
  // very small pieces.
  void Rect(int x, int y, int w, int h, uint32_t rgb) {
    for (int j = 0; j < h; ++j)
      for (int k = 0; k < w; ++k) Dot(x + k, y + j, rgb);
  }
  // Takes one step per pixel along the longer axis, which leaves no gaps. From (6, 6) to (11, 4)
  // it visits rows 6, 6, 5, 5, 4, 4. Equal end points give a single dot.
  void Line(int x0, int y0, int x1, int y1, uint32_t rgb) {
    const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int k = 0; k <= n; ++k) {
      const float f = n == 0 ? 0.0f : static_cast<float>(k) / static_cast<float>(n);
      Dot(static_cast<int>(std::nearbyint(static_cast<float>(x0) + static_cast<float>(x1 - x0) * f)),
          static_cast<int>(std::nearbyint(static_cast<float>(y0) + static_cast<float>(y1 - y0) * f)), rgb);
    }
  }
  // Radii count outwards from the centre pixel, so rx = 3 covers 7 columns. A zero radius
  // collapses to a line instead of dividing by zero, and a negative one visits nothing.
  template <class F>
  void ForOval(int x, int y, int rx, int ry, F f) {
    for (int i = -ry; i <= ry; ++i)
      for (int j = -rx; j <= rx; ++j) {
        const float a = ry == 0 ? 0.0f : static_cast<float>(i * i) / static_cast<float>(ry * ry);
        const float b = rx == 0 ? 0.0f : static_cast<float>(j * j) / static_cast<float>(rx * rx);
        if (a + b <= 1) f(x + j, y + i);
      }
  }
  void Oval(int x, int y, int rx, int ry, uint32_t rgb) {
    ForOval(x, y, rx, ry, [&](int px, int py) { Dot(px, py, rgb); });
  }
  // Cuts a hole after an oval was drawn. Structure is cleared along with the pixel; otherwise the
  // jelly recolouring in Paint would fill the hole again.
  void ClearOval(int x, int y, int rx, int ry) {
    ForOval(x, y, rx, ry, [&](int px, int py) {
      if (px < 0 || py < 0 || px >= p_.Width || py >= p_.Height) return;
      const size_t i = static_cast<size_t>(py) * p_.Width + px;
      p_.Inner[i] = Pixel();
      p_.Structure[i] = false;
    });
  }

 private:
  DA::Piece& p_;
};

// Positions are fractions of the opaque box, so one set of shapes fits pieces of different sizes.
// Within a case, large dark shapes come first and highlights last, because later calls overwrite
// earlier ones. An index without a case keeps the plain fill.
void PaintAnatomy(UnderlayBrush& b, int part) {
  using namespace std;
  switch (part) {
    case 0:
      b.Ellipse(.16f, .31f, .88f, .94f, DA::BloodShadow);
      b.Ellipse(.24f, .62f, .79f, .92f, DA::BloodFresh);
      b.Bundle(.24f, .78f, .29f, .43f, .13f);
      b.Bundle(.76f, .78f, .72f, .43f, .13f);
      b.Pad(.25f, .52f, .76f, .6f, DA::BloodDeep, DA::BloodBruise);
      b.Bundle(.3f, .48f, .39f, .29f, .12f);
      b.Bundle(.71f, .48f, .62f, .29f, .12f);
      b.Pad(.48f, .4f, .56f, .57f, DA::BloodShadow, DA::BloodHighlight);
      b.Ellipse(.36f, .23f, .66f, .39f, DA::BloodFresh);
      b.Line(.39f, .25f, .62f, .25f, DA::BloodDeep, .7f);
      b.Line(.32f, .72f, .43f, .82f, DA::BloodHighlight, .8f);
      break;
    case 1:
      b.Bundle(.12f, .86f, .46f, .67f, .16f);
      b.Bundle(.88f, .86f, .54f, .67f, .16f);
      b.Bundle(.14f, .72f, .45f, .56f, .13f);
      b.Bundle(.86f, .72f, .55f, .56f, .13f);
      b.Bundle(.14f, .57f, .34f, .2f, .11f);
      b.Bundle(.86f, .57f, .66f, .2f, .11f);
      b.Bundle(.31f, .97f, .45f, .78f, .09f);
      b.Bundle(.69f, .97f, .55f, .78f, .09f);
      // Three rows of paired ellipses start at 0.15, 0.28 and 0.41. Each is 0.105 high, so a gap
      // of 0.025 of the box shows between rows.
      for (int i = 0; i < 3; ++i) {
        const float v = .15f + .13f * static_cast<float>(i);
        b.Ellipse(.32f, v, .47f, v + .105f, DA::BloodFresh);
        b.Ellipse(.53f, v, .68f, v + .105f, DA::BloodFresh);
        b.Line(.36f, v + .07f, .43f, v + .07f, DA::BloodHighlight, .65f);
        b.Line(.57f, v + .07f, .64f, v + .07f, DA::BloodHighlight, .65f);
      }
      b.Line(.5f, .59f, .5f, .09f, DA::BloodDeep, .8f);
      b.Line(.21f, .68f, .42f, .62f, DA::BloodShadow, .7f);
      b.Line(.79f, .68f, .58f, .62f, DA::BloodShadow, .7f);
      break;
    case 2:
      b.Bundle(.15f, .88f, .42f, .29f, .16f);
      b.Bundle(.85f, .88f, .58f, .29f, .16f);
      b.Bundle(.24f, .52f, .4f, .1f, .11f);
      b.Bundle(.76f, .52f, .6f, .1f, .11f);
      b.Ellipse(.38f, .59f, .62f, .88f, DA::BloodShadow);
      b.Ellipse(.41f, .68f, .59f, .86f, DA::BloodFresh);
      b.Line(.5f, .67f, .5f, .15f, DA::BloodDeep, .8f);
      b.Line(.19f, .74f, .37f, .49f, DA::BloodHighlight, .75f);
      b.Line(.81f, .74f, .63f, .49f, DA::BloodHighlight, .75f);
      break;
    // Both indices share these shapes; PaintUnderlay tells them apart afterwards by tinting index
    // 3 as a far limb.
    case 3: case 5:
      b.Ellipse(.16f, .67f, .86f, .98f, DA::BloodShadow);
      b.Ellipse(.27f, .73f, .76f, .95f, DA::BloodFresh);
      b.Bundle(.38f, .75f, .35f, .2f, .21f);
      b.Bundle(.68f, .72f, .64f, .2f, .16f);
      b.Line(.45f, .3f, .45f, .07f, DA::BloodHighlight, .8f);
      b.Line(.61f, .27f, .59f, .08f, DA::BloodBruise, .7f);
      break;
    case 4: case 6:
      b.Bundle(.34f, .91f, .33f, .35f, .21f);
      b.Bundle(.67f, .88f, .62f, .36f, .18f);
      b.Line(.43f, .43f, .42f, .23f, DA::BloodHighlight, .7f);
      b.Line(.59f, .42f, .57f, .23f, DA::BloodBruise, .65f);
      b.Ellipse(.17f, .07f, .77f, .29f, DA::BloodShadow);
      b.Ellipse(.25f, .1f, .63f, .25f, DA::BloodFresh);
      b.Bundle(.65f, .25f, .86f, .12f, .12f);
      b.Line(.31f, .16f, .53f, .16f, DA::BloodHighlight, .6f);
      break;
    case 7: case 10:
      b.Bundle(.5f, .91f, .48f, .17f, .2f);
      b.Bundle(.76f, .85f, .67f, .22f, .18f);
      b.Bundle(.25f, .83f, .35f, .2f, .16f);
      b.Line(.52f, .72f, .51f, .28f, DA::BloodHighlight, .8f);
      b.Line(.3f, .64f, .38f, .3f, DA::BloodBruise, .7f);
      b.Pad(.34f, .04f, .65f, .17f, DA::BloodShadow, DA::BloodFresh);
      b.Line(.42f, .12f, .58f, .12f, DA::BloodHighlight, .65f);
      break;
    case 8: case 11:
      b.Bundle(.35f, .86f, .32f, .39f, .22f);
      b.Bundle(.65f, .86f, .61f, .42f, .2f);
      b.Bundle(.77f, .62f, .73f, .16f, .11f);
      b.Line(.47f, .43f, .47f, .07f, DA::BloodHighlight, .9f);
      b.Line(.58f, .4f, .56f, .08f, DA::BloodBruise, .65f);
      b.Pad(.34f, .03f, .63f, .14f, DA::BloodDeep, DA::BloodShadow);
      break;
    case 9: case 12:
      b.Ellipse(.08f, .2f, .35f, .82f, DA::BloodShadow);
      b.Bundle(.19f, .76f, .4f, .4f, .17f);
      b.Bundle(.28f, .4f, .88f, .48f, .18f);
      b.Ellipse(.68f, .22f, .93f, .55f, DA::BloodFresh);
      b.Line(.22f, .23f, .78f, .3f, DA::BloodHighlight, .75f);
      b.Line(.46f, .59f, .79f, .61f, DA::BloodBruise, .65f);
      b.Line(.76f, .38f, .88f, .38f, DA::BloodHighlight, .6f);
      break;
    default:
      break;
  }
}

void PaintDeviceLining(UnderlayBrush& b) {
  b.Pad(.1f, .18f, .59f, .82f, 0x294B4C, 0x52756A);
  b.Pad(.2f, .35f, .46f, .66f, 0x1B2D36, 0x647780);
  b.Pad(.69f, .16f, .88f, .84f, 0x34424C, 0x7B9090);
  // This strip and the next two overlap at their corners and form one bent band over the panels
  // drawn before them.
  b.Pad(.14f, .24f, .65f, .3f, 0x825F46, 0xD4A574);
  b.Pad(.6f, .24f, .65f, .73f, 0x825F46, 0xD4A574);
  b.Pad(.41f, .7f, .65f, .76f, 0x825F46, 0xD4A574);
  // The last two pads lie inside the right-hand panel, so they must be drawn after it.
  b.Pad(.72f, .28f, .84f, .41f, 0x1B2D36, 0x9BB2A6);
  b.Pad(.72f, .59f, .84f, .72f, 0x1B2D36, 0x9BB2A6);
}

// The fill replaces the copied base colours first, then the details go on top.
void PaintUnderlay(DA::Piece& piece, int part) {
  UnderlayBrush b(piece);
  switch (piece.Surface) {
    // The jelly and plastic fills use the same values that TissueColor gives for BloodDeep and
    // BloodFresh on those materials; change them together or the details no longer match their
    // ground.
    case Material::Jelly: b.Fill(0x245275, 0x65AEE2); PaintAnatomy(b, part); break;
    case Material::Equipment: b.Fill(0x233C43, 0x42636A); PaintDeviceLining(b); break;
    case Material::Suit: b.Fill(0x193F30, 0x247447); PaintAnatomy(b, part); break;
    case Material::Plastic: b.Fill(0x414C4B, 0xB48870); PaintAnatomy(b, part); break;
  }
  // Runs last so that fill and details are tinted alike. Red is cut the most and blue the least,
  // which makes the piece cooler as well as darker; alpha is kept.
  if (IsFarLimb(part))
    for (Pixel& px : piece.Hurt) px = Pixel(Scale(px.r, 0.86f), Scale(px.g, 0.92f), Scale(px.b, 0.96f), px.a);
}

// For jelly, Paint sorts these tones by their red value. Red is 173 for BoneShade, 231 for
// BoneLight and 104 for BoneDark, which fall on different sides of the limits 140 and 200. A new
// tone must stay within its band to keep its role.
constexpr uint32_t BoneShade = 0xAD9B83, BoneLight = 0xE7DCC5, BoneDark = 0x685D59;
constexpr uint32_t Grey = 0x849496, Pale = 0xC7C8AC, Dark = 0x263743;

// Measures are in pixels from the piece's edges, and Dot trims what leaves the interior. Indices
// up to 2 get a central column with crossbars, 9 and 12 a horizontal bar, and the others a
// vertical bar with a plate at each end.
void PlasticInterior(Canvas& c, int part, int W, int H) {
  const int a = W / 2;
  c.Rect(3, 3, 2, H - 6, Grey);
  c.Rect(W - 5, 3, 2, H - 6, Pale);
  if (part <= 2) {
    c.Rect(a - 3, 5, 6, H - 10, Grey);
    c.Rect(a + 1, 5, 2, H - 10, Pale);
    // Crossbars repeat every 11 rows and stop 5 short of the far edge: a height of 40 puts them at
    // rows 8, 19 and 30.
    for (int row = 8; row < H - 5; row += 11) {
      c.Rect(5, row, W - 10, 3, Grey);
      c.Rect(6, row + 2, W - 12, 1, Pale);
    }
    if (part == 0) {
      c.Rect(a - 5, H - 11, 10, 6, Pale);
      c.Rect(a - 2, H - 10, 4, 4, Dark);
    }
  } else if (part == 9 || part == 12) {
    c.Rect(4, H / 2 - 2, W - 8, 4, Grey);
    c.Rect(5, H / 2 + 1, W - 10, 1, Pale);
  } else {
    c.Rect(a - 2, 4, 4, H - 8, Grey);
    c.Rect(a + 1, 5, 1, H - 10, Pale);
    c.Rect(3, 5, W - 6, 4, Pale);
    c.Rect(3, H - 9, W - 6, 4, Pale);
  }
}

// Columns are fixed and no width is taken, so on a narrow piece Dot cuts off whatever doesn't fit.
void EquipmentInterior(Canvas& c, int H) {
  c.Rect(3, 7, 5, H - 14, 0x879EA7);
  c.Rect(4, 9, 2, H - 18, 0xC7C8AC);
  if (H > 10) {
    c.Rect(10, 5, 2, H - 10, 0xB87850);
    for (int row = 10; row < H - 5; row += 12) c.Rect(2, row, 12, 3, 0x394552);
  }
  c.Line(7, H - 6, 12, H - 10, 0xB87850);
  c.Line(6, 6, 11, 4, 0xB87850);
}

// Cases that return are complete in themselves. Those that break go on to the shared end, which
// adds a knob at both ends of the shaft.
void Skeleton(Canvas& c, int part, int W, int H) {
  const int a = W / 2, e = H / 2;
  switch (part) {
    case 0:
      c.Oval(a + 1, e, W / 3, H / 3, BoneShade);
      c.Oval(a + 2, e + 2, W / 3 - 2, H / 3 - 2, BoneLight);
      c.Oval(a - 4, e + 3, 3, 4, BoneDark);
      c.Oval(a + 8, e + 3, 3, 4, BoneDark);
      c.Rect(a + 2, e - 3, 2, 3, BoneDark);
      c.Rect(a - 4, e - 10, 16, 3, BoneShade);
      // Dark gaps are cut into the bar drawn just before, so they have to follow it.
      for (int x : {a - 3, a, a + 3, a + 6, a + 9}) c.Rect(x, e - 10, 1, 3, BoneDark);
      return;
    case 1:
      c.Rect(a - 2, 6, 4, H - 12, BoneShade);
      c.Rect(a, 7, 2, H - 14, BoneLight);
      // Each pass draws a pair of sloping lines that meet at the centre, every 7 rows: a height of
      // 50 gives pairs at 13, 20, 27 and 34.
      for (int y = 13; y < H - 9; y += 7) {
        c.Line(7, y + 3, a, y, BoneShade);
        c.Line(a, y, W - 8, y + 3, BoneLight);
        c.Line(7, y + 4, a, y + 1, BoneLight);
        c.Line(a, y + 1, W - 8, y + 4, BoneLight);
      }
      return;
    case 2:
      c.Oval(a - 8, e, 8, 11, BoneLight);
      c.Oval(a + 8, e, 8, 11, BoneLight);
      // The holes sit two rows off the ovals' centre, so the ring left over is 4 rows thick on one
      // side and 8 on the other.
      c.ClearOval(a - 8, e - 2, 4, 5);
      c.ClearOval(a + 8, e - 2, 4, 5);
      c.Rect(a - 3, e - 2, 6, 13, BoneShade);
      return;
    case 9: case 12:
      c.Rect(5, 5, W - 10, 4, BoneShade);
      c.Rect(6, 7, W - 12, 2, BoneLight);
      for (int x = a; x < W - 4; x += 4) c.Rect(x, 4, 1, 6, BoneDark);
      return;
    case 4: case 6: case 8: case 11:
      c.Rect(a - 2, 6, 4, H - 12, BoneShade);
      c.Rect(a, 7, 2, H - 14, BoneLight);
      c.Rect(a - 4, 8, 1, H - 16, BoneLight);
      break;
    default:
      c.Rect(a - 2, 6, 4, H - 12, BoneShade);
      c.Rect(a, 7, 2, H - 14, BoneLight);
      break;
  }
  // Keeps the knob radius at 2 or more on narrow pieces: a width of 9 gives 2 and a width of 15
  // gives 4.
  const int r = W < 9 ? 2 : W / 3 - 1;
  c.Oval(a, 6, r, 3, BoneLight);
  c.Oval(a, H - 7, r, 3, BoneLight);
}

}  // namespace

// Hurt starts as a copy of the resized base, so all layers have the same length and share one
// pixel index. A pixel is interior when it and its four direct neighbours are opaque and it isn't
// on the border: a solid 3 by 3 piece has nine opaque pixels but one interior pixel.
VeduvezDamageArt::Piece::Piece(int width, int height, Material material, std::vector<Pixel> pixels)
    : Width(std::max(width, 0)), Height(std::max(height, 0)), Surface(material), Base(std::move(pixels)) {
  const size_t n = static_cast<size_t>(Width) * static_cast<size_t>(Height);
  Base.resize(n);  // a painter of the wrong size never makes us read past the end
  Hurt = Base;
  Inner.assign(n, Pixel());
  Structure.assign(n, false);
  Interior.assign(n, false);
  auto opaque = [&](int x, int y) { return Base[static_cast<size_t>(y) * Width + x].a != 0; };
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      if (!opaque(x, y)) continue;
      ++OpaqueCount;
      // The border tests come first so that the neighbour lookups stay within the array.
      if (x > 0 && y > 0 && x < Width - 1 && y < Height - 1 && opaque(x - 1, y) && opaque(x + 1, y) &&
          opaque(x, y - 1) && opaque(x, y + 1))
        Interior[static_cast<size_t>(y) * Width + x] = true;
    }
}

// Returns a reference into the piece, valid only as long as the piece lives and its layers aren't
// resized.
const std::vector<Pixel>& VeduvezDamageArt::Piece::Pixels(Layer layer) const {
  switch (layer) {
    case Layer::Hurt: return Hurt;
    case Layer::Inner: return Inner;
    default: return Base;
  }
}

Pixel VeduvezDamageArt::WoundColor(Material material) {
  switch (material) {
    case Material::Plastic: return Color(0x394552);
    case Material::Suit: return Color(BloodDeep);
    case Material::Equipment: return Color(0x283B48);
    case Material::Jelly: return Pixel(99, 165, 235, 184);
  }
  // Reached only by a value outside the listed materials; it falls back to the plastic colour.
  return Color(0x394552);
}

// Translates the shared blood tones for plastic and jelly, so PaintAnatomy can use one set of
// names for all materials. Other colours, and all colours on suit or equipment, pass through
// unchanged. The mask drops the top byte, which would otherwise keep a tone from matching.
Pixel VeduvezDamageArt::TissueColor(uint32_t rgb, Material material) {
  rgb &= 0xFFFFFF;
  if (material == Material::Plastic || material == Material::Jelly) {
    const bool jelly = material == Material::Jelly;
    switch (rgb) {
      case BloodDeep: return Color(jelly ? 0x245275 : 0x414C4B);
      case BloodShadow: return Color(jelly ? 0x3C78AC : 0x72665D);
      case BloodFresh: return Color(jelly ? 0x65AEE2 : 0xB48870);
      case BloodBruise: return Color(jelly ? 0x517CA1 : 0x766F6A);
      case BloodHighlight: return Color(jelly ? 0xBCE9FA : 0xE0C0A0);
      default: break;
    }
  }
  return Color(rgb);
}

// The flags are ranked: jelly wins over stick person, then camera person, then astronaut, and
// plastic is left when none is set. An index outside the layout gives an empty rectangle and so a
// piece without pixels.
VeduvezDamageArt::Piece VeduvezDamageArt::Paint(const VeduvezCharacterLayout& layout, bool astronaut, int index,
                                                bool jelly, bool cameraPerson, bool stickPerson) {
  const VeduvezIntRect rect = index >= 0 && index < static_cast<int>(layout.Pieces.size())
                                  ? layout.Pieces[index].Rect
                                  : VeduvezIntRect{};
  Material material = Material::Plastic;
  enum class Frame { Plastic, Skeleton, Equipment } frame = Frame::Plastic;
  if (jelly) {
    material = Material::Jelly;
    frame = Frame::Skeleton;
  } else if (stickPerson) {
    material = Material::Suit;
    frame = Frame::Skeleton;
  } else if (cameraPerson) {
    // One piece is equipment while the rest is suit over skeleton: index 0 here, index 13 for the
    // astronaut.
    material = index == 0 ? Material::Equipment : Material::Suit;
    frame = index == 0 ? Frame::Equipment : Frame::Skeleton;
  } else if (astronaut) {
    material = index == 13 ? Material::Equipment : Material::Suit;
    frame = index == 13 ? Frame::Equipment : Frame::Skeleton;
  }
  Piece piece(rect.width, rect.height, material, layout.SafePaint(index));
  PaintUnderlay(piece, index);
  Canvas canvas(piece);
  const int W = piece.Width, H = piece.Height;
  switch (frame) {
    case Frame::Plastic: PlasticInterior(canvas, index, W, H); break;
    case Frame::Equipment: EquipmentInterior(canvas, H); break;
    case Frame::Skeleton: Skeleton(canvas, index, W, H); break;
  }
  const size_t n = piece.Inner.size();
  if (jelly) {
    // Jelly replaces the frame's colours and alpha altogether, choosing one of three tones by the
    // red value drawn earlier.
    for (size_t i = 0; i < n; ++i) {
      if (!piece.Structure[i]) continue;
      const int row = static_cast<int>(i) / std::max(W, 1), col = static_cast<int>(i) % std::max(W, 1);
      const uint8_t r = piece.Inner[i].r;
      Pixel c = r < 140 ? Pixel(135, 103, 208, 196) : (r <= 200 ? Pixel(185, 145, 239, 216) : Pixel(237, 219, 255, 236));
      // Lays bright diagonal stripes two pixels wide, repeating every 7: row 0 has them at columns
      // 0, 1, 7 and 8.
      if ((row + col) % 7 <= 1) c = Pixel(251, 239, 255, 246);
      if (IsFarLimb(index)) {
        c.r = Scale(c.r, 0.92f);
        c.g = Scale(c.g, 0.94f);
      }
      piece.Inner[i] = c;
    }
  } else if (IsFarLimb(index)) {
    for (size_t i = 0; i < n; ++i)
      if (piece.Structure[i]) {
        Pixel& c = piece.Inner[i];
        c = Pixel(Scale(c.r, 0.84f), Scale(c.g, 0.91f), Scale(c.b, 0.94f), c.a);
      }
  }
  return piece;
}

// Centres the piece in its cell of a grid four wide. Index 5 falls in column 1 and row 1; rows
// count down from y = 216, so a higher row has a smaller y.
VeduvezIntRect VeduvezDamageArt::AtlasRect(int index, const Piece& piece) {
  return {(index % 4) * CellSize + (CellSize - piece.Width) / 2,
          216 - (index / 4) * CellSize + (CellSize - piece.Height) / 2, piece.Width, piece.Height};
}

// The position in the list is the cell index, so a null entry keeps its cell empty and the later
// pieces in place. Entries past the sixteenth are ignored, and pixels that would fall outside the
// sheet are skipped.
std::vector<Pixel> VeduvezDamageArt::Atlas(const std::vector<const Piece*>& pieces, Layer layer) {
  std::vector<Pixel> atlas(static_cast<size_t>(AtlasSize) * AtlasSize);
  for (size_t k = 0; k < pieces.size() && k < 16; ++k) {
    const Piece* piece = pieces[k];
    if (!piece) continue;
    const VeduvezIntRect r = AtlasRect(static_cast<int>(k), *piece);
    const std::vector<Pixel>& src = piece->Pixels(layer);
    for (int y = 0; y < r.height; ++y)
      for (int x = 0; x < r.width; ++x) {
        const int ax = r.x + x, ay = r.y + y;
        if (ax < 0 || ay < 0 || ax >= AtlasSize || ay >= AtlasSize) continue;
        atlas[static_cast<size_t>(ay) * AtlasSize + ax] = src[static_cast<size_t>(y) * r.width + x];
      }
  }
  return atlas;
}
