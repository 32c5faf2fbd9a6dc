// The outline laid over a soft sprite's painted texels: drawn by the software
// rasteriser (turned, scaled, tinted, over a busy background) it gives the same
// pixels as the plain rectangle (unturned exactly, turned within one level in
// a handful of pixels), while covering far less of it; sprites it cannot serve
// keep their rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "common/PixelSpriteOutline.h"
#include "engine/render/DrawList.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace {

using engine::Color32;
using engine::Vec2;

constexpr int N = 96;

std::shared_ptr<engine::Texture> Paint(const std::function<float(float x, float y)>& alpha,
                                       engine::WrapMode wrap = engine::WrapMode::Clamp) {
  std::vector<Color32> px(N * N);
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) {
      const float x = 2 * (j + 0.5f) / N - 1, y = 2 * (i + 0.5f) / N - 1;
      const float a = std::clamp(alpha(x, y), 0.0f, 1.0f);
      px[static_cast<size_t>(i * N + j)] = {255, static_cast<uint8_t>(120 + 100 * (i % 2)), 90,
                                            static_cast<uint8_t>(std::nearbyint(255 * a))};
    }
  return engine::Texture::Create(N, N, std::move(px), "outline test", engine::FilterMode::Bilinear, wrap);
}

float Ring(float x, float y) {
  const float q = 22 * (std::hypot(x, y) - 0.76f);
  return std::exp(-q * q);
}
float Crescent(float x, float y) {
  const float r = std::hypot(x, y), s = std::clamp(x / std::max(r, 1e-6f), 0.0f, 1.0f);
  const float e = std::exp(-std::pow((r - 0.68f) * 11, 2.0f));
  return std::clamp(6 * (1 - r), 0.0f, 1.0f) * e * (0.65f * s * s * (3 - 2 * s) - 0.5f);
}
float Disc(float x, float y) { return std::hypot(x, y) < 0.55f ? 1.0f : 0.0f; }  // hard-edged: no soft fade hides a lost texel
float Glow(float x, float y) { return std::exp(-5.5f * (x * x + y * y)) * std::clamp(5 * (1 - std::hypot(x, y)), 0.0f, 1.0f); }

/// The sprite drawn as SpriteRenderer lays it out: its triangles (or rectangle) through one turn, scale and shift.
std::vector<Color32> Draw(const engine::Sprite& sprite, float degrees, float pixelsAcross, Vec2 at) {
  const float c = std::cos(degrees * 0.0174533f), s = std::sin(degrees * 0.0174533f), k = pixelsAcross;
  const engine::Affine2 m{k * c, -k * s, -k * s, -k * c, at.x, at.y};  // y down on the device
  const Color32 tint{255, 230, 200, 190};
  std::vector<engine::DrawVertex> v;
  std::vector<uint32_t> idx;
  auto vertex = [&](Vec2 p) {
    const Vec2 d = m.Apply({(p.x - sprite.Pivot().x) / N, (p.y - sprite.Pivot().y) / N});
    v.push_back({d.x, d.y, tint, p.x / N, p.y / N});
  };
  if (sprite.GeometryTriangles().empty()) {
    for (Vec2 p : {Vec2{0, 0}, Vec2{N, 0}, Vec2{N, N}, Vec2{0, N}}) vertex(p);
    idx = {0, 1, 2, 0, 2, 3};
  } else {
    for (Vec2 p : sprite.GeometryVertices()) vertex(p);
    for (uint16_t t : sprite.GeometryTriangles()) idx.push_back(t);
  }
  engine::SoftwareRasterizer raster;
  raster.Reset(160, 120, {0, 0, 0, 255});
  // A background that differs everywhere, so any extra or missing blend shows.
  std::vector<Color32> fill(160 * 120);
  for (size_t i = 0; i < fill.size(); ++i) fill[i] = {uint8_t(i * 7), uint8_t(i / 160 * 3), uint8_t(i * 13 / 7), 255};
  auto ground = engine::Texture::Create(160, 120, fill, "ground", engine::FilterMode::Point, engine::WrapMode::Clamp);
  const engine::DrawVertex g[4] = {{0, 0, {255, 255, 255, 255}, 0, 1}, {160, 0, {255, 255, 255, 255}, 1, 1},
                                   {160, 120, {255, 255, 255, 255}, 1, 0}, {0, 120, {255, 255, 255, 255}, 0, 0}};
  const uint32_t gi[6] = {0, 1, 2, 0, 2, 3};
  raster.DrawTriangles(*ground, engine::BlendMode::Normal, nullptr, g, gi, 6);
  raster.DrawTriangles(*sprite.GetTexture(), engine::BlendMode::Normal, nullptr, v.data(), idx.data(), idx.size());
  return raster.Pixels();
}

double OutlineShare(const engine::Sprite& sprite) {
  double area = 0;
  const auto& p = sprite.GeometryVertices();
  const auto& t = sprite.GeometryTriangles();
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const Vec2 a = p[t[i]], b = p[t[i + 1]], c = p[t[i + 2]];
    area += 0.5 * std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
  }
  return area / (N * N);
}

TEST(PixelSpriteOutline, DrawsTheSamePixelsAsTheRectangleOverLessOfIt) {
  struct Case {
    const char* name;
    float (*alpha)(float, float);
    double most;  // share of the rectangle the outline may keep
  };
  const Case cases[] = {{"ring", Ring, 0.45}, {"crescent", Crescent, 0.25}, {"glow", Glow, 0.9}, {"disc", Disc, 0.45}};
  for (const Case& k : cases) {
    auto texture = Paint(k.alpha);
    auto plain = engine::Sprite::Create(texture, {0, 0, N, N}, {0.5f, 0.5f}, N);
    auto fitted = engine::Sprite::Create(texture, {0, 0, N, N}, {0.5f, 0.5f}, N);
    ASSERT_TRUE(pixel_outline::FitToPaint(*fitted)) << k.name;
    EXPECT_LT(OutlineShare(*fitted), k.most) << k.name;
    // Turned, magnified, shrunk, half off the picture.
    const struct {
      float degrees, across;
      Vec2 at;
    } views[] = {{0, 96, {80, 60}}, {33, 150, {70, 64}}, {-71, 41.5f, {90.3f, 50.7f}}, {12, 220, {150, 20}}};
    for (const auto& view : views) {
      const auto a = Draw(*plain, view.degrees, view.across, view.at);
      const auto b = Draw(*fitted, view.degrees, view.across, view.at);
      int differing = 0, most = 0;
      for (size_t i = 0; i < a.size(); ++i) {
        differing += a[i] == b[i] ? 0 : 1;
        for (int d : {a[i].r - b[i].r, a[i].g - b[i].g, a[i].b - b[i].b}) most = std::max(most, std::abs(d));
      }
      // Turned, the triangles' own uv planes round a bilinear weight differently now and then: one level.
      EXPECT_LE(most, view.degrees == 0 ? 0 : 1) << k.name << " at " << view.degrees << " degrees";
      EXPECT_LE(differing, 20) << k.name << " at " << view.degrees << " degrees";
    }
  }
}

// One table of a picture fits it at any least alpha: every point a bilinear
// sample of a texel of that alpha or more is read from lies inside the outline,
// and the higher the least alpha, the less the outline keeps.
TEST(PixelSpriteOutline, AtALeastAlphaKeepsEveryPointThatReadsSuchATexel) {
  for (auto* alpha : {Ring, Glow, Crescent}) {
    auto texture = Paint(alpha);
    const auto base = engine::Sprite::Create(texture, {0, 0, N, N}, {0.5f, 0.5f}, N);
    const pixel_outline::PaintBands table(*base);
    ASSERT_TRUE(table.Valid());
    double last = 1;
    for (int least : {1, 4, 16, 64, 160}) {
      auto cut = engine::Sprite::Create(texture, {0, 0, N, N}, {0.5f, 0.5f}, N);
      if (!table.Fit(*cut, least)) continue;  // nothing left to keep, or too little saved
      const auto& v = cut->GeometryVertices();
      const auto& t = cut->GeometryTriangles();
      auto inside = [&](float px, float py) {
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
          const Vec2 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
          auto side = [&](Vec2 p, Vec2 q) { return (q.x - p.x) * (py - p.y) - (q.y - p.y) * (px - p.x); };
          const float e0 = side(a, b), e1 = side(b, c), e2 = side(c, a);
          if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) return true;
        }
        return false;
      };
      int missed = 0;
      for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
          if (texture->GetPixel(x, y).a < least) continue;
          // A sample at s reads texels floor(s - 0.5) and one more: texel x is read from x - 0.5 to x + 1.5.
          for (float dy = -0.5f; dy <= 1.5f; dy += 1)
            for (float dx = -0.5f; dx <= 1.5f; dx += 1) {
              const float px = std::clamp(x + dx, 0.0f, float(N)), py = std::clamp(y + dy, 0.0f, float(N));
              missed += inside(px, py) ? 0 : 1;
            }
        }
      EXPECT_EQ(missed, 0) << "least alpha " << least;
      const double share = OutlineShare(*cut);
      EXPECT_LE(share, last) << "least alpha " << least;
      last = share;
    }
    EXPECT_LT(last, 0.5);  // a high least alpha keeps little of a soft picture
  }
}

TEST(PixelSpriteOutline, KeepsTheRectangleWhereItCannotHelp) {
  // Paint nearly everywhere: nothing worth saving.
  auto full = engine::Sprite::Create(Paint([](float, float) { return 0.5f; }), {0, 0, N, N}, {0.5f, 0.5f}, N);
  EXPECT_FALSE(pixel_outline::FitToPaint(*full));
  // A repeating texture samples across its edges; a part of a texture may read its neighbours.
  auto repeat = engine::Sprite::Create(Paint(Ring, engine::WrapMode::Repeat), {0, 0, N, N}, {0.5f, 0.5f}, N);
  EXPECT_FALSE(pixel_outline::FitToPaint(*repeat));
  auto part = engine::Sprite::Create(Paint(Ring), {0, 0, N / 2, N}, {0.5f, 0.5f}, N);
  EXPECT_FALSE(pixel_outline::FitToPaint(*part));
  // Nothing painted at all: no triangles to draw, the rectangle stays (it draws nothing either way).
  auto empty = engine::Sprite::Create(Paint([](float, float) { return 0.0f; }), {0, 0, N, N}, {0.5f, 0.5f}, N);
  EXPECT_FALSE(pixel_outline::FitToPaint(*empty));
  for (auto* s : {full.get(), repeat.get(), part.get(), empty.get()}) EXPECT_TRUE(s->GeometryTriangles().empty());
}

}  // namespace
