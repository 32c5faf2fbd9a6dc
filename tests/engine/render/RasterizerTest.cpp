#include <gtest/gtest.h>

#include <vector>

#include "engine/render/SoftwareRasterizer.h"

using namespace engine;

// Many overlapping half-transparent triangles: drawn in bands on several
// threads they give exactly the picture of one thread drawing them in order.
TEST(SoftwareRasterizer, BandedDrawingMatchesOneThread) {
  auto tex = Texture::Create(2, 2, {{255, 0, 0, 160}, {0, 255, 0, 200}, {0, 0, 255, 255}, {255, 255, 0, 90}});
  std::vector<DrawVertex> v;
  std::vector<uint32_t> idx;
  uint32_t seed = 7;
  auto next = [&seed](float range) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / 16777216.0f * range;
  };
  for (uint32_t t = 0; t < 600; ++t) {
    for (int k = 0; k < 3; ++k)
      v.push_back({next(200) - 20, next(160) - 20,
                   {static_cast<uint8_t>(next(255)), 200, static_cast<uint8_t>(next(255)), 220}, next(1), next(1)});
    idx.insert(idx.end(), {t * 3, t * 3 + 1, t * 3 + 2});
  }
  SoftwareRasterizer one, many;
  one.Reset(160, 120, {10, 20, 30, 255});
  many.Reset(160, 120, {10, 20, 30, 255});
  Rect clip{5, 7, 140, 100};
  for (size_t i = 0; i < idx.size(); i += 30) {
    BlendMode blend = (i / 30) % 3 == 0 ? BlendMode::Additive : BlendMode::Normal;
    const Rect* c = (i / 30) % 4 == 1 ? &clip : nullptr;
    one.DrawTriangles(*tex, blend, c, v.data(), idx.data() + i, 30);
    many.Queue(*tex, blend, c, v.data(), idx.data() + i, 30);
  }
  many.Flush();
  EXPECT_EQ(one.Pixels(), many.Pixels());
}

// Bilinear sampling blends across the picture's edge on a repeating texture
// and holds the edge pixel on a clamped one.
TEST(SoftwareRasterizer, BilinearEdgesFollowTheWrapMode) {
  auto tex = Texture::Create(2, 1, {{255, 0, 0, 255}, {0, 255, 0, 255}}, "rg", FilterMode::Bilinear, WrapMode::Repeat);
  const Color32 w{255, 255, 255, 255};
  std::vector<DrawVertex> quad = {{0, 0, w, 0, 0}, {4, 0, w, 1, 0}, {4, 1, w, 1, 1}, {0, 1, w, 0, 1}};
  std::vector<uint32_t> idx = {0, 1, 2, 0, 2, 3};
  SoftwareRasterizer r;
  r.Reset(4, 1, {0, 0, 0, 255});
  r.DrawTriangles(*tex, BlendMode::Normal, nullptr, quad.data(), idx.data(), idx.size());
  // Pixel 0 samples a quarter texel left of the first centre: 3/4 red, 1/4 green (wrapped).
  EXPECT_EQ(r.At(0, 0), (Color32{191, 64, 0, 255}));
  tex->SetWrap(WrapMode::Clamp);
  r.DrawTriangles(*tex, BlendMode::Normal, nullptr, quad.data(), idx.data(), idx.size());
  EXPECT_EQ(r.At(0, 0), (Color32{255, 0, 0, 255}));
}
