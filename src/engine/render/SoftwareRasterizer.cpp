#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PixelBlend.h"

namespace engine {

void SoftwareRasterizer::Reset(int width, int height, Color32 fill) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<size_t>(width_) * height_, fill);
}

SoftwareRasterizer::~SoftwareRasterizer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void SoftwareRasterizer::DrawTriangles(const Texture& texture, BlendMode blend, const Rect* clip,
                                       const DrawVertex* vertices, const uint32_t* indices, size_t indexCount) {
  Draw(texture, blend, clip, 0, height_, vertices, indices, indexCount);
}

void SoftwareRasterizer::Queue(const Texture& texture, BlendMode blend, const Rect* clip, const DrawVertex* vertices,
                               const uint32_t* indices, size_t indexCount) {
  commands_.push_back({&texture, blend, clip != nullptr, clip ? *clip : Rect{}, vertices, indices_.size(), indexCount});
  indices_.insert(indices_.end(), indices, indices + indexCount);
}

void SoftwareRasterizer::DrawBand(int rowBegin, int rowEnd) {
  for (const Command& c : commands_)
    Draw(*c.texture, c.blend, c.clipped ? &c.clip : nullptr, rowBegin, rowEnd, c.vertices,
         indices_.data() + c.firstIndex, c.indexCount);
}

void SoftwareRasterizer::WorkerLoop(int index) {
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
      if (stopping_) return;
      seen = round_;
    }
    int band = (height_ + bands_ - 1) / bands_;
    DrawBand(std::min(height_, index * band), std::min(height_, (index + 1) * band));
    {
      std::lock_guard<std::mutex> lock(mutex_);
      --busy_;
    }
    finished_.notify_one();
  }
}

void SoftwareRasterizer::Flush() {
  size_t triangles = indices_.size() / 3;
  // Small frames are not worth waking anybody for.
  if (triangles < 256 || height_ < 64) {
    DrawBand(0, height_);
  } else {
    if (workers_.empty()) {
      unsigned hw = std::thread::hardware_concurrency();
      bands_ = static_cast<int>(std::clamp(hw == 0 ? 1u : hw, 1u, 8u));
      for (int i = 1; i < bands_; ++i) workers_.emplace_back([this, i] { WorkerLoop(i); });
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      busy_ = bands_ - 1;
      ++round_;
    }
    wake_.notify_all();
    int band = (height_ + bands_ - 1) / bands_;
    DrawBand(0, std::min(height_, band));
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [&] { return busy_ == 0; });
  }
  commands_.clear();
  indices_.clear();
}

void SoftwareRasterizer::Draw(const Texture& texture, BlendMode blend, const Rect* clip, int rowBegin, int rowEnd,
                              const DrawVertex* vertices, const uint32_t* indices, size_t indexCount) {
  if (texture.IsDestroyed() || texture.Pixels().empty()) return;
  int cx0 = 0, cy0 = std::max(rowBegin, 0), cx1 = width_, cy1 = std::min(rowEnd, height_);
  if (clip) {
    auto toInt = [](float v, int lo, int hi) {
      return std::isfinite(v) ? static_cast<int>(mathf::Clamp(std::round(v), static_cast<float>(lo), static_cast<float>(hi))) : lo;
    };
    cx0 = toInt(clip->x, 0, width_);
    cx1 = toInt(clip->xMax(), cx0, width_);
    cy0 = std::max(cy0, toInt(clip->y, 0, height_));
    cy1 = std::min(cy1, toInt(clip->yMax(), 0, height_));
  }
  if (cx0 >= cx1 || cy0 >= cy1) return;
  for (size_t i = 0; i + 2 < indexCount; i += 3)
    Triangle(texture, blend, cx0, cy0, cx1, cy1, vertices[indices[i]], vertices[indices[i + 1]],
             vertices[indices[i + 2]]);
}

namespace {

inline uint8_t Mul(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

inline Color32 Add(Color32 s, Color32 d) {
  auto ch = [&](int sc, int dc) { return static_cast<uint8_t>(std::min(255, dc + (sc * s.a + 127) / 255)); };
  return {ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), d.a};
}

inline Color32 Texel(const Texture& t, int x, int y) {
  if (t.Wrap() == WrapMode::Repeat) {
    // Cut triangles keep uvs in 0..1; the blend across the edge still reads the far side.
    x = ((x % t.Width()) + t.Width()) % t.Width();
    y = ((y % t.Height()) + t.Height()) % t.Height();
  } else {
    x = std::clamp(x, 0, t.Width() - 1);
    y = std::clamp(y, 0, t.Height() - 1);
  }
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

  // Edge e_k(x, y) = ex_k * x + ey_k * y + e0_k; the weight of a vertex is the
  // edge opposite it over the area. Along a row everything is linear in x.
  struct Line {
    float ex, ey, e0;
    bool topLeft;
  };
  auto makeLine = [](const DrawVertex& p, const DrawVertex& q) {
    // (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x)
    float ex = -(q.y - p.y), ey = q.x - p.x;
    return Line{ex, ey, -(ex * p.x + ey * p.y), TopLeft(p, q)};
  };
  const Line L[3] = {makeLine(b, c), makeLine(c, a), makeLine(a, b)};
  const bool uniform = a.color == b.color && b.color == c.color;
  const bool white = uniform && a.color == Color32{255, 255, 255, 255};
  const float inv = 1.0f / area;
  // Plane of an attribute: value = dx * x + dy * y + base.
  auto plane = [&](float va, float vb, float vc, float& dx, float& dy, float& base) {
    dx = (va * L[0].ex + vb * L[1].ex + vc * L[2].ex) * inv;
    dy = (va * L[0].ey + vb * L[1].ey + vc * L[2].ey) * inv;
    base = (va * L[0].e0 + vb * L[1].e0 + vc * L[2].e0) * inv;
  };
  float udx, udy, u0, vdx, vdy, v0;
  plane(a.u, b.u, c.u, udx, udy, u0);
  plane(a.v, b.v, c.v, vdx, vdy, v0);
  float cp[4][3] = {};  // colour planes r, g, b, a
  if (!uniform) {
    plane(a.color.r, b.color.r, c.color.r, cp[0][0], cp[0][1], cp[0][2]);
    plane(a.color.g, b.color.g, c.color.g, cp[1][0], cp[1][1], cp[1][2]);
    plane(a.color.b, b.color.b, c.color.b, cp[2][0], cp[2][1], cp[2][2]);
    plane(a.color.a, b.color.a, c.color.a, cp[3][0], cp[3][1], cp[3][2]);
  }
  const int tw = tex.Width(), th = tex.Height();
  const Color32* texels = tex.Pixels().data();
  const bool point = tex.Filter() == FilterMode::Point;
  const float ftw = static_cast<float>(tw), fth = static_cast<float>(th);

  for (int y = y0; y <= y1; ++y) {
    const float py = y + 0.5f;
    // The exact span of pixel centres inside all three edges: a first guess
    // from each edge's crossing, then nudged by the exact test at its ends.
    int xa = x0, xb = x1;
    for (const Line& l : L) {
      const float k = l.ey * py + l.e0;
      auto pass = [&](int x) {
        float e = l.ex * (x + 0.5f) + k;
        return e > 0 || (e == 0 && l.topLeft);
      };
      if (l.ex == 0) {
        if (!pass(0)) xb = xa - 1;
        continue;
      }
      float cross = -k / l.ex - 0.5f;  // the x where the centre sits on the edge
      if (!(std::fabs(cross) < 1e8f)) cross = cross > 0 ? 1e8f : -1e8f;
      int g = static_cast<int>(std::ceil(cross));
      if (l.ex > 0) {  // inside to the right
        g = std::max(g, xa - 1);
        while (g <= xb && !pass(g)) ++g;
        while (g > xa && pass(g - 1)) --g;
        xa = std::max(xa, g);
      } else {  // inside to the left
        g = std::min(g, xb + 1);
        while (g >= xa && !pass(g)) --g;
        while (g < xb && pass(g + 1)) ++g;
        xb = std::min(xb, g);
      }
      if (xa > xb) break;
    }
    if (xa > xb) continue;
    Color32* row = pixels_.data() + static_cast<size_t>(y) * width_;
    const float uRow = udy * py + u0, vRow = vdy * py + v0;
    if (point && white && blend != BlendMode::Additive) {
      // The common sprite: untinted point samples drawn over. A loop of its own
      // keeps its few values in registers; the result is the general loop's.
      for (int x = xa; x <= xb; ++x) {
        const float px = x + 0.5f;
        const float fx = (udx * px + uRow) * ftw, fy = (vdx * px + vRow) * fth;
        const int ix = fx > 0 ? std::min(static_cast<int>(fx), tw - 1) : 0;
        const int iy = fy > 0 ? std::min(static_cast<int>(fy), th - 1) : 0;
        const Color32 t = texels[static_cast<size_t>(iy) * tw + ix];
        if (t.a == 255) row[x] = t;
        else if (t.a != 0) row[x] = BlendOver(t, row[x]);
      }
      continue;
    }
    for (int x = xa; x <= xb; ++x) {
      const float px = x + 0.5f;
      const float u = udx * px + uRow, v = vdx * px + vRow;
      Color32 s;
      if (point) {
        float fx = u * ftw, fy = v * fth;
        int ix = fx > 0 ? std::min(static_cast<int>(fx), tw - 1) : 0;
        int iy = fy > 0 ? std::min(static_cast<int>(fy), th - 1) : 0;
        s = texels[static_cast<size_t>(iy) * tw + ix];
      } else {
        s = Sample(tex, u, v);
      }
      if (s.a == 0) continue;  // draws nothing in either blend mode: skip the tint and the blend
      if (!white) {
        Color32 k = a.color;
        if (!uniform) {
          auto ch = [&](const float* pl) {
            float f = pl[0] * px + pl[1] * py + pl[2] + 0.5f;
            return static_cast<uint8_t>(f <= 0 ? 0 : (f >= 255 ? 255 : static_cast<int>(f)));
          };
          k = {ch(cp[0]), ch(cp[1]), ch(cp[2]), ch(cp[3])};
        }
        s = {Mul(s.r, k.r), Mul(s.g, k.g), Mul(s.b, k.b), Mul(s.a, k.a)};
      }
      row[x] = blend == BlendMode::Additive ? Add(s, row[x]) : BlendOver(s, row[x]);
    }
  }
}

}  // namespace engine
