// The software rasteriser alone, on three kinds of draws, each turned a little
// every frame so nothing is taken over from the frame before: large soft
// effect spots (rotated, tinted, translucent, bilinear, half of them additive),
// many small rotated point-sampled sprites, unrotated bilinear text quads, and
// dust: rotated, tinted, bilinear motes of a noisy picture drawn only over its
// painted rows (strips of two triangles each, as fitted sprites are).
// Each is timed on one thread (DrawTriangles) and queued in bands on the
// rasteriser's threads. VARROWICK_BENCH_FRAMES sets the frames of each;
// VARROWICK_BENCH_CHECKSUM=1 prints a checksum of every picture (outside the
// timing), to compare two builds byte for byte.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/SoftwareRasterizer.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Batch {
  std::shared_ptr<Texture> texture;
  BlendMode blend;
  std::vector<DrawVertex> vertices;
  std::vector<uint32_t> indices;
};

void AddQuad(Batch& b, float cx, float cy, float halfW, float halfH, float degrees, Color32 colour) {
  const float r = degrees * 3.14159265f / 180.0f, cs = std::cos(r), sn = std::sin(r);
  const float xs[4] = {-halfW, halfW, halfW, -halfW}, ys[4] = {-halfH, -halfH, halfH, halfH};
  const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
  const uint32_t base = static_cast<uint32_t>(b.vertices.size());
  for (int i = 0; i < 4; ++i)
    b.vertices.push_back({cx + xs[i] * cs - ys[i] * sn, cy + xs[i] * sn + ys[i] * cs, colour, us[i], vs[i]});
  for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) b.indices.push_back(base + k);
}

// The quad split into `strips` bands across its height, each band its own two triangles.
void AddStrips(Batch& b, float cx, float cy, float halfW, float halfH, float degrees, Color32 colour, int strips) {
  const float r = degrees * 3.14159265f / 180.0f, cs = std::cos(r), sn = std::sin(r);
  for (int k = 0; k < strips; ++k) {
    const float v0 = static_cast<float>(k) / strips, v1 = static_cast<float>(k + 1) / strips;
    // The painted columns narrow toward the top and bottom of a round mote.
    const float mid = std::fabs((v0 + v1) - 1.0f), u0 = 0.35f * mid, u1 = 1.0f - u0;
    const float xs[4] = {-halfW + 2 * halfW * u0, -halfW + 2 * halfW * u1, -halfW + 2 * halfW * u1, -halfW + 2 * halfW * u0};
    const float ys[4] = {-halfH + 2 * halfH * v0, -halfH + 2 * halfH * v0, -halfH + 2 * halfH * v1, -halfH + 2 * halfH * v1};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    const uint32_t base = static_cast<uint32_t>(b.vertices.size());
    for (int i = 0; i < 4; ++i)
      b.vertices.push_back({cx + xs[i] * cs - ys[i] * sn, cy + xs[i] * sn + ys[i] * cs, colour, us[i], vs[i]});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) b.indices.push_back(base + i);
  }
}

// A 96-texel billow: noisy grey with a noisy alpha that falls to nothing at its rim.
std::shared_ptr<Texture> Billow() {
  constexpr int n = 96;
  std::vector<Color32> px(static_cast<size_t>(n) * n);
  uint32_t seed = 7;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const float noise = static_cast<float>(seed >> 8) / 16777216.0f;
      const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      const float rim = std::clamp(3.2f * (1 - std::sqrt(dx * dx + dy * dy) - 0.05f * noise), 0.0f, 1.0f);
      const auto g = static_cast<uint8_t>(180 + 70 * noise);
      px[static_cast<size_t>(y) * n + x] = {g, g, g, static_cast<uint8_t>((0.48f + 0.52f * noise) * rim * 255)};
    }
  return Texture::Create(n, n, px, "billow", FilterMode::Bilinear);
}

std::shared_ptr<Texture> SoftSpot(int size) {
  std::vector<Color32> px(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
      const float fall = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy) * 2.0f);
      px[static_cast<size_t>(y) * size + x] = {255, static_cast<uint8_t>(200 + fall * 55), static_cast<uint8_t>(120 + fall * 135),
                                               static_cast<uint8_t>(fall * fall * 255)};
    }
  return Texture::Create(size, size, px, "spot", FilterMode::Bilinear);
}

using Scene = std::function<std::vector<Batch>(int frame)>;

// FNV-1a over the pictures' bytes, when asked for.
uint64_t gChecksum = 1469598103934665603ull;
bool gSumming = false;
void Sum(const std::vector<Color32>& px) {
  if (!gSumming) return;
  for (const Color32& c : px)
    for (uint8_t byte : {c.r, c.g, c.b, c.a}) gChecksum = (gChecksum ^ byte) * 1099511628211ull;
}

// Milliseconds per frame: drawn on this thread, then queued in bands.
void Time(const char* name, const Scene& scene, int frames, double& single, double& banded) {
  SoftwareRasterizer r;
  using Clock = std::chrono::steady_clock;
  double one = 0, bands = 0;
  for (int f = 0; f < frames; ++f) {
    const std::vector<Batch> batches = scene(f);
    auto t0 = Clock::now();
    r.Reset(kWidth, kHeight, {40, 60, 90, 255});
    for (const Batch& b : batches)
      r.DrawTriangles(*b.texture, b.blend, nullptr, b.vertices.data(), b.indices.data(), b.indices.size());
    auto t1 = Clock::now();
    Sum(r.Pixels());
    t1 = Clock::now();
    r.BeginFrame(kWidth, kHeight, {40, 60, 90, 255});
    for (const Batch& b : batches) r.Queue(*b.texture, b.blend, nullptr, b.vertices.data(), b.indices.data(), b.indices.size());
    r.Flush();
    auto t2 = Clock::now();
    Sum(r.Pixels());
    one += std::chrono::duration<double, std::milli>(t1 - t0).count();
    bands += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  single = one / frames;
  banded = bands / frames;
  std::printf("raster: %-8s %8.2f ms/frame on one thread, %8.2f ms/frame in bands\n", name, single, banded);
}

}  // namespace

int main() {
  int frames = 30;
  gSumming = std::getenv("VARROWICK_BENCH_CHECKSUM") != nullptr;
  if (const char* f = std::getenv("VARROWICK_BENCH_FRAMES"); f && std::atoi(f) > 0) frames = std::atoi(f);
  auto spot = SoftSpot(128);
  // Sixteen spots 200 to 650 pixels across, tinted, turning.
  const Scene effects = [&](int frame) {
    Batch over{spot, BlendMode::Normal, {}, {}}, add{spot, BlendMode::Additive, {}, {}};
    for (int i = 0; i < 16; ++i) {
      const float size = 100.0f + 30.0f * static_cast<float>(i % 8);
      const Color32 tint{static_cast<uint8_t>(255 - i * 9), static_cast<uint8_t>(120 + i * 8), 255, static_cast<uint8_t>(90 + i * 10)};
      AddQuad(i % 2 ? add : over, 160.0f + 70.0f * i, 200.0f + 25.0f * (i % 12), size, size * 0.8f,
              static_cast<float>(frame * 3 + i * 23), tint);
    }
    return std::vector<Batch>{over, add};
  };
  // 3,000 small sprites of 16 x 16 texels with clear borders, untinted, in ten textures.
  std::vector<std::shared_ptr<Texture>> small;
  for (int t = 0; t < 10; ++t) {
    std::vector<Color32> px(256);
    for (int i = 0; i < 256; ++i)
      px[static_cast<size_t>(i)] = {static_cast<uint8_t>(t * 37), static_cast<uint8_t>(i), static_cast<uint8_t>(t * 11 + i),
                                    static_cast<uint8_t>((i % 16 == 0 || i / 16 == 0) ? 0 : (i % 7 ? 255 : 128))};
    small.push_back(Texture::Create(16, 16, px, "small"));
  }
  const Scene sprites = [&](int frame) {
    std::vector<Batch> out;
    for (int t = 0; t < 10; ++t) {
      Batch b{small[static_cast<size_t>(t)], BlendMode::Normal, {}, {}};
      for (int i = 0; i < 300; ++i) {
        const int k = t * 300 + i;
        AddQuad(b, static_cast<float>((k * 37) % kWidth), static_cast<float>((k * 53) % kHeight), 18, 18,
                static_cast<float>(frame * 2 + k * 7), {255, 255, 255, 255});
      }
      out.push_back(std::move(b));
    }
    return out;
  };
  // 2,000 unrotated glyph quads of a bilinear 8 x 12 picture, tinted.
  std::vector<Color32> glyph(96);
  for (int i = 0; i < 96; ++i) glyph[static_cast<size_t>(i)] = {255, 255, 255, static_cast<uint8_t>((i * 73) % 5 == 0 ? 0 : (i * 41) % 256)};
  auto text = Texture::Create(8, 12, glyph, "glyph", FilterMode::Bilinear);
  const Scene glyphs = [&](int frame) {
    Batch b{text, BlendMode::Normal, {}, {}};
    for (int i = 0; i < 2000; ++i)
      AddQuad(b, 10.0f + static_cast<float>((i * 17 + frame) % 1260), 10.0f + static_cast<float>((i / 70) * 24), 7, 11, 0,
              {240, 230, 200, 255});
    return std::vector<Batch>{b};
  };
  // 120 dust motes 60 to 280 pixels across, tinted and fading, turning, in 16 strips each.
  auto billow = Billow();
  const Scene dust = [&](int frame) {
    Batch b{billow, BlendMode::Normal, {}, {}};
    for (int i = 0; i < 120; ++i) {
      const float size = 30.0f + 10.0f * static_cast<float>(i % 12);
      const Color32 tint{230, 200, 150, static_cast<uint8_t>(60 + (i * 37) % 190)};
      AddStrips(b, static_cast<float>((i * 97) % kWidth), 150.0f + static_cast<float>((i * 53) % 420), 1.45f * size, size,
                static_cast<float>(frame * 4 + i * 31), tint, 16);
    }
    return std::vector<Batch>{b};
  };
  double effectsOne = 0, effectsBands = 0, a = 0, b = 0;
  Time("sprites", sprites, frames, a, b);
  Time("text", glyphs, frames, a, b);
  Time("dust", dust, frames, a, b);
  Time("effects", effects, frames, effectsOne, effectsBands);
  if (gSumming) std::printf("raster: checksum of every picture %016llx\n", static_cast<unsigned long long>(gChecksum));
  std::printf("raster: %.2f ms/frame for the effect spots on one thread (%.2f in bands)\n", effectsOne, effectsBands);
  return 0;
}
