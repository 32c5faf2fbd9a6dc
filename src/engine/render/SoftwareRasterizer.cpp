#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SoftwareRasterizer::Reset(int width, int height, Color32 fill) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<size_t>(width_) * height_, fill);
}

void SoftwareRasterizer::DrawTriangles(const Texture& texture, BlendMode blend, const Rect* clip,
                                       const DrawVertex* vertices, const uint32_t* indices, size_t indexCount) {
  if (texture.IsDestroyed() || texture.Pixels().empty()) return;
  int cx0 = 0, cy0 = 0, cx1 = width_, cy1 = height_;
  if (clip) {
    auto toInt = [](float v, int lo, int hi) { return std::isfinite(v) ? static_cast<int>(mathf::Clamp(std::round(v), static_cast<float>(lo), static_cast<float>(hi))) : lo; };
    cx0 = toInt(clip->x, 0, width_);
    cy0 = toInt(clip->y, 0, height_);
    cx1 = toInt(clip->xMax(), cx0, width_);
    cy1 = toInt(clip->yMax(), cy0, height_);
  }
  if (cx0 >= cx1 || cy0 >= cy1) return;
  for (size_t i = 0; i + 2 < indexCount; i += 3)
    Triangle(texture, blend, cx0, cy0, cx1, cy1, vertices[indices[i]], vertices[indices[i + 1]],
             vertices[indices[i + 2]]);
}

namespace {

inline uint8_t Mul(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// Source over destination with straight alpha, integer maths.
inline Color32 Over(Color32 s, Color32 d) {
  if (s.a == 0) return d;
  if (s.a == 255 || d.a == 0) return s;
  int k = (255 - s.a) * d.a / 255;
  int a = s.a + k;
  auto ch = [&](int sc, int dc) { return static_cast<uint8_t>((s.a * sc + k * dc) / a); };
  return {ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), static_cast<uint8_t>(a)};
}

inline Color32 Add(Color32 s, Color32 d) {
  auto ch = [&](int sc, int dc) { return static_cast<uint8_t>(std::min(255, dc + (sc * s.a + 127) / 255)); };
  return {ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), d.a};
}

inline Color32 Texel(const Texture& t, int x, int y) {
  x = std::clamp(x, 0, t.Width() - 1);
  y = std::clamp(y, 0, t.Height() - 1);
  return t.Pixels()[static_cast<size_t>(y) * t.Width() + x];
}

Color32 Sample(const Texture& t, float u, float v) {
  float fx = u * t.Width(), fy = v * t.Height();
  if (t.Filter() == FilterMode::Point) return Texel(t, static_cast<int>(std::floor(fx)), static_cast<int>(std::floor(fy)));
  fx -= 0.5f;
  fy -= 0.5f;
  float x0 = std::floor(fx), y0 = std::floor(fy);
  float ax = fx - x0, ay = fy - y0;
  int ix = static_cast<int>(x0), iy = static_cast<int>(y0);
  Color32 c00 = Texel(t, ix, iy), c10 = Texel(t, ix + 1, iy), c01 = Texel(t, ix, iy + 1), c11 = Texel(t, ix + 1, iy + 1);
  auto mix = [&](uint8_t p, uint8_t q, uint8_t r, uint8_t s) {
    float top = p + (q - p) * ax, bottom = r + (s - r) * ax;
    return static_cast<uint8_t>(std::lround(top + (bottom - top) * ay));
  };
  return {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g), mix(c00.b, c10.b, c01.b, c11.b),
          mix(c00.a, c10.a, c01.a, c11.a)};
}

inline float Edge(const DrawVertex& a, const DrawVertex& b, float px, float py) {
  return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// With y down and positive area, an edge is top (horizontal, going right) or
// left (going up); pixel centres exactly on such an edge belong to the triangle.
inline bool TopLeft(const DrawVertex& a, const DrawVertex& b) {
  return (a.y == b.y && b.x > a.x) || b.y < a.y;
}

}  // namespace

void SoftwareRasterizer::Triangle(const Texture& tex, BlendMode blend, int cx0, int cy0, int cx1, int cy1,
                                  const DrawVertex& a, const DrawVertex& b0, const DrawVertex& c0) {
  const DrawVertex* pb = &b0;
  const DrawVertex* pc = &c0;
  float area = Edge(a, *pb, pc->x, pc->y);
  if (!(std::fabs(area) > 1e-12f)) return;  // degenerate or not finite
  if (area < 0) {
    std::swap(pb, pc);  // no back-face culling: mirrored geometry draws as well
    area = -area;
  }
  const DrawVertex& b = *pb;
  const DrawVertex& c = *pc;
  float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
  float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
  if (!std::isfinite(minX + maxX + minY + maxY)) return;
  int x0 = std::max(cx0, static_cast<int>(std::floor(std::max(minX - 0.5f, -1.0f))));
  int x1 = std::min(cx1 - 1, static_cast<int>(std::ceil(std::min(maxX, 1e8f))));
  int y0 = std::max(cy0, static_cast<int>(std::floor(std::max(minY - 0.5f, -1.0f))));
  int y1 = std::min(cy1 - 1, static_cast<int>(std::ceil(std::min(maxY, 1e8f))));
  if (x0 > x1 || y0 > y1) return;
  bool tl0 = TopLeft(b, c), tl1 = TopLeft(c, a), tl2 = TopLeft(a, b);
  bool uniform = a.color == b.color && b.color == c.color;
  bool white = uniform && a.color == Color32{255, 255, 255, 255};
  float inv = 1.0f / area;
  for (int y = y0; y <= y1; ++y) {
    float py = y + 0.5f;
    Color32* row = pixels_.data() + static_cast<size_t>(y) * width_;
    for (int x = x0; x <= x1; ++x) {
      float px = x + 0.5f;
      float e0 = Edge(b, c, px, py), e1 = Edge(c, a, px, py), e2 = Edge(a, b, px, py);
      if (e0 < 0 || e1 < 0 || e2 < 0) continue;
      if ((e0 == 0 && !tl0) || (e1 == 0 && !tl1) || (e2 == 0 && !tl2)) continue;
      float w0 = e0 * inv, w1 = e1 * inv, w2 = e2 * inv;
      Color32 s = Sample(tex, a.u * w0 + b.u * w1 + c.u * w2, a.v * w0 + b.v * w1 + c.v * w2);
      if (!white) {
        Color32 k = a.color;
        if (!uniform) {
          auto ch = [&](uint8_t p, uint8_t q, uint8_t r) {
            return static_cast<uint8_t>(std::clamp(std::lround(p * w0 + q * w1 + r * w2), 0L, 255L));
          };
          k = {ch(a.color.r, b.color.r, c.color.r), ch(a.color.g, b.color.g, c.color.g),
               ch(a.color.b, b.color.b, c.color.b), ch(a.color.a, b.color.a, c.color.a)};
        }
        s = {Mul(s.r, k.r), Mul(s.g, k.g), Mul(s.b, k.b), Mul(s.a, k.a)};
      }
      row[x] = blend == BlendMode::Additive ? Add(s, row[x]) : Over(s, row[x]);
    }
  }
}

}  // namespace engine
