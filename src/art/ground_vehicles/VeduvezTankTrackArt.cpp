/*
 * Lays the links of a track round a loop of two straights and two half circles and paints them at
 * four pixels per design unit. Sample turns a distance along the loop into a point and a normal,
 * Quad builds a link's corners from two samples, and PaintLinks maps them to the sheet, where
 * Triangle fills them from the shoe atlas. PaintBacking uses the same loop and offset, so both
 * sheets line up when given the same flag.
 */
#include "art/ground_vehicles/VeduvezTankTrackArt.h"

#include <algorithm>
#include <cmath>

#include "common/PixelObjectPainter.h"

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float HalfTurn = 59.69026f;  // 19 pi, the length of one end of the loop

int Floor(float v) { return engine::mathf::TruncToInt(std::floor(v)); }
int Ceil(float v) { return engine::mathf::TruncToInt(std::ceil(v)); }

}  // namespace

// 442 is two straights of 221 and 38 pi a full circle of radius 19, about 561.4 together. Pitch
// reads Length while it is initialised, so Length has to be defined first.
const float VeduvezTankTrackArt::Length = static_cast<float>(442.0 + 38.0 * 3.14159265358979323846);
const float VeduvezTankTrackArt::Pitch = VeduvezTankTrackArt::Length / 64;

// The loop runs right along the bottom, round the right end, back along the top and round the left
// end. The stretch already passed is subtracted on the way: distance 221 starts the first arc at
// angle -pi/2, the point (253, 12) where the bottom straight ends.
void VeduvezTankTrackArt::Sample(float distance, engine::Vec2& point, engine::Vec2& outward) {
  // Wraps in both directions, so -10 becomes about 551.4. The clamp catches rounding at the ends.
  float d = engine::mathf::Clamp(distance - Length * std::floor(distance / Length), 0.0f, Length);
  if (!std::isfinite(d)) d = 0;
  if (d < Straight) {
    point = {Left + d, CenterY - Radius};
    outward = {0, -1};
    return;
  }
  d -= Straight;
  if (d < HalfTurn) {
    const float theta = d / Radius - Pi / 2;
    outward = {std::cos(theta), std::sin(theta)};
    point = engine::Vec2(Right, CenterY) + outward * Radius;
    return;
  }
  d -= HalfTurn;
  if (d < Straight) {
    point = {Right - d, CenterY + Radius};
    outward = {0, 1};
    return;
  }
  const float theta = (d - Straight) / Radius + Pi / 2;
  outward = {std::cos(theta), std::sin(theta)};
  point = engine::Vec2(Left, CenterY) + outward * Radius;
}

// Here e is about 4.06, which leaves 0.65 units between neighbouring links. Each end uses its own
// normal, so links fan out on the arcs. Link 0 begins at a negative distance and relies on the
// wrap in Sample.
void VeduvezTankTrackArt::Quad(float distance, engine::Vec2& a, engine::Vec2& b, engine::Vec2& c, engine::Vec2& d) {
  const float e = (Pitch - 0.65f) / 2;
  engine::Vec2 pr, nr, pf, nf;
  Sample(distance - e, pr, nr);
  Sample(distance + e, pf, nf);
  a = pr - nr * HalfThickness;
  b = pf - nf * HalfThickness;
  c = pf + nf * HalfThickness;
  d = pr + nr * HalfThickness;
}

// The tiles share one base drawing, and tiles 1 to 3 add small marks to it.
std::vector<Pixel> VeduvezTankTrackArt::PaintShoes() {
  PixelObjectPainter p(128, 32);
  for (int v = 0; v < 4; ++v) {
    const int x0 = 32 * v;
    p.R(x0, 0, 32, 32, 0x202B32);
    p.R(x0 + 2, 2, 28, 28, 0x46565C);
    p.R(x0 + 4, 5, 24, 21, 0x71858A);
    p.R(x0 + 6, 8, 20, 14, 0x303638);
    p.R(x0 + 8, 10, 16, 10, 0x4A4E48);
    p.R(x0 + 3, 25, 26, 4, 0xA9B9B4);
    p.R(x0 + 5, 29, 22, 1, 0xDCE0C6);
    p.R(x0 + 3, 3, 26, 2, 0x2E3B40);
    p.R(x0 + 2, 12, 3, 8, 0x202B32);
    p.R(x0 + 27, 12, 3, 8, 0x202B32);
    p.R(x0 + 3, 18, 2, 2, 0xB2A278);
    p.R(x0 + 27, 18, 2, 2, 0xA9B9B4);
    if (v == 1) {
      p.R(x0 + 9, 25, 7, 2, 0x827861);
      p.R(x0 + 12, 23, 3, 2, 0x2E3B40);
    } else if (v == 2) {
      p.R(x0 + 7, 7, 10, 2, 0x827861);
      p.R(x0 + 8, 9, 4, 1, 0xB2A278);
    } else if (v == 3) {
      p.R(x0 + 21, 25, 4, 2, 0x2E3B40);
      p.R(x0 + 20, 11, 3, 2, 0x71858A);
    }
  }
  return p.Take();
}

// Multiplies and rounds down: red 32 under a tint of 155 gives 19. Alpha is kept from c.
Pixel VeduvezTankTrackArt::Tint(Pixel c, Pixel tint) {
  return Pixel(static_cast<uint8_t>(c.r * tint.r / 255), static_cast<uint8_t>(c.g * tint.g / 255),
               static_cast<uint8_t>(c.b * tint.b / 255), c.a);
}

std::vector<Pixel> VeduvezTankTrackArt::PaintBacking(bool far) {
  std::vector<Pixel> sheet(static_cast<size_t>(Width) * Height);
  const engine::Vec2 offset = far ? FarOffset : engine::Vec2();
  const Pixel tint = far ? FarTint : NearTint;
  const Pixel rim = Tint(PixelLandscape::Hex(0x202B32), tint), core = Tint(PixelLandscape::Hex(0x2E3B40), tint);
  for (int i = 0; i < Height; ++i)
    for (int j = 0; j < Width; ++j) {
      const float x = (static_cast<float>(j) + 0.5f) / 4 + Origin.x - offset.x;
      const float y = (static_cast<float>(i) + 0.5f) / 4 + Origin.y - offset.y;
      // Along the straights dx is zero; past them it is measured from the nearer end, which gives
      // the round caps. 529 is the square of 23, the links' outer face (19 + 4), and 289 the
      // square of 17.
      const float dx = x - engine::mathf::Clamp(x, Left, Right), dy = y - CenterY;
      const float dd = dx * dx + dy * dy;
      if (dd <= 529) sheet[static_cast<size_t>(i) * Width + j] = dd > 289 ? rim : core;
    }
  return sheet;
}

std::vector<Pixel> VeduvezTankTrackArt::PaintLinks(bool far) {
  std::vector<Pixel> sheet(static_cast<size_t>(Width) * Height);
  const std::vector<Pixel> shoes = PaintShoes();
  const engine::Vec2 offset = far ? FarOffset : engine::Vec2();
  const Pixel tint = far ? FarTint : NearTint;
  auto toSheet = [&](engine::Vec2 p) { return (p + offset - Origin) * 4; };
  for (int i = 0; i < LinkCount; ++i) {
    engine::Vec2 a, b, c, d;
    Quad(Pitch * static_cast<float>(i), a, b, c, d);
    a = toSheet(a);
    b = toSheet(b);
    c = toSheet(c);
    d = toSheet(d);
    const int v = Variant(i);
    // The two triangles share the diagonal from a to c. Texture v is 0 on the inner edge and 1 on
    // the outer.
    Triangle(sheet, shoes, v, tint, a, b, c, {0, 0}, {1, 0}, {1, 1});
    Triangle(sheet, shoes, v, tint, a, c, d, {0, 0}, {1, 1}, {0, 1});
  }
  return sheet;
}

void VeduvezTankTrackArt::Triangle(std::vector<Pixel>& pixels, const std::vector<Pixel>& shoes, int variant, Pixel tint,
                                   engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 uvA, engine::Vec2 uvB,
                                   engine::Vec2 uvC) {
  const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  // The negated test also turns away a NaN area.
  if (!(std::fabs(area) >= 0.0001f)) return;
  if (pixels.size() < static_cast<size_t>(Width) * Height || shoes.size() < 128u * 32u) return;
  const int y0 = std::max(0, Floor(std::min({a.y, b.y, c.y}))), y1 = std::min(Height, Ceil(std::max({a.y, b.y, c.y})));
  const int x0 = std::max(0, Floor(std::min({a.x, b.x, c.x}))), x1 = std::min(Width, Ceil(std::max({a.x, b.x, c.x})));
  for (int i = y0; i < y1; ++i)
    for (int k = x0; k < x1; ++k) {
      const float px = static_cast<float>(k) + 0.5f, py = static_cast<float>(i) + 0.5f;
      // m and n are the weights of b and c. Dividing by the signed area lets either winding work.
      const float m = ((c.y - a.y) * (px - a.x) - (c.x - a.x) * (py - a.y)) / area;
      const float n = ((b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x)) / area;
      if (m < 0 || n < 0 || m + n > 1) continue;
      const engine::Vec2 uv = uvA + (uvB - uvA) * m + (uvC - uvA) * n;
      // Picks the nearest of 32 texels: 0.5 gives 16, which in variant 2 is atlas column 80.
      const int u = engine::mathf::Clamp(Floor(uv.x * 31 + 0.5f), 0, 31);
      const int v = engine::mathf::Clamp(Floor(uv.y * 31 + 0.5f), 0, 31);
      const int column = engine::mathf::Clamp(variant, 0, Variants - 1) * 32 + u;
      pixels[static_cast<size_t>(i) * Width + k] = Tint(shoes[static_cast<size_t>(v) * 128 + column], tint);
    }
}
