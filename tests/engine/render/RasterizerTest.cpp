#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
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
  // Some far off to a side, some with a vertex that is not a number or endless
  // (each band passes such triangles by on their boxes alone).
  for (uint32_t t = 5; t < 600; t += 37) v[t * 3].x += 400;
  for (uint32_t t = 11; t < 600; t += 53) v[t * 3 + 1].y = std::numeric_limits<float>::quiet_NaN();
  for (uint32_t t = 17; t < 600; t += 61) v[t * 3 + 2].x = -std::numeric_limits<float>::infinity();
  SoftwareRasterizer one, many, pieces;
  one.Reset(160, 120, {10, 20, 30, 255});
  many.Reset(160, 120, {10, 20, 30, 255});
  pieces.Reset(160, 120, {10, 20, 30, 255});
  Rect clip{5, 7, 140, 100};
  for (size_t i = 0; i < idx.size(); i += 30) {
    BlendMode blend = (i / 30) % 3 == 0 ? BlendMode::Additive : BlendMode::Normal;
    const Rect* c = (i / 30) % 4 == 1 ? &clip : nullptr;
    // One batch ends in two indices of a triangle it does not finish.
    const size_t count = i == 300 ? 29 : 30;
    one.DrawTriangles(*tex, blend, c, v.data(), idx.data() + i, count);
    many.Queue(*tex, blend, c, v.data(), idx.data() + i, count);
    // The same batch as two pieces: the first picks its vertices out of the
    // whole list, the second has its own list that its indices count from.
    const uint32_t t0 = static_cast<uint32_t>(i / 3), split = 4;
    const uint32_t rest = static_cast<uint32_t>(count) - 3 * split;
    std::vector<uint32_t> own(idx.begin() + static_cast<long>(i + 3 * split), idx.begin() + static_cast<long>(i + count));
    for (uint32_t& k : own) k -= 3 * (t0 + split);
    const SoftwareRasterizer::Piece two[] = {
        {v.data(), 3 * t0, 3 * split, idx.data() + i, 3 * split},
        {v.data() + 3 * (t0 + split), 0, (rest + 2) / 3 * 3, own.data(), rest}};
    pieces.Queue(*tex, blend, c, two, 2);
  }
  many.Flush();
  pieces.Flush();
  EXPECT_EQ(one.Pixels(), many.Pixels());
  EXPECT_EQ(one.Pixels(), pieces.Pixels());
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

namespace {

// What one frame of the continued-frames test draws: a full-picture backdrop, a
// half-transparent bilinear layer whose edges depend on the wrap, a grid of small
// point-sampled triangles (enough for the bands), a tinted plain panel, an
// additive glow, a clipped rotated triangle and, optionally, one more draw.
struct FrameState {
  int width = 96, height = 80;
  Color32 fill{10, 20, 30, 255};
  Vec2 camera{0, 0};
  Color32 panelTint{40, 200, 90, 160};
  bool extraDraw = false;
  bool lastDraw = true;
};

struct FrameTextures {
  std::shared_ptr<Texture> sky, layer, tiles;
  FrameTextures() {
    std::vector<Color32> px(64);
    for (int i = 0; i < 64; ++i) px[i] = {static_cast<uint8_t>(i * 4), static_cast<uint8_t>(255 - i * 3), 90, 255};
    sky = Texture::Create(8, 8, px, "sky");
    layer = Texture::Create(3, 2, {{255, 0, 0, 200}, {0, 255, 0, 90}, {0, 0, 255, 255}, {255, 255, 0, 0},
                                   {0, 255, 255, 140}, {255, 0, 255, 255}},
                            "layer", FilterMode::Bilinear, WrapMode::Repeat);
    std::vector<Color32> t(16);
    for (int i = 0; i < 16; ++i) t[i] = {static_cast<uint8_t>(i * 16), 80, static_cast<uint8_t>(i * 9), static_cast<uint8_t>(i % 3 ? 255 : 100)};
    tiles = Texture::Create(4, 4, t, "tiles");
  }
};

void QueueFrame(SoftwareRasterizer& r, const FrameTextures& tex, const FrameState& s) {
  r.BeginFrame(s.width, s.height, s.fill);
  const Color32 w{255, 255, 255, 255};
  std::vector<DrawVertex> v;
  std::vector<uint32_t> idx;
  auto quad = [&](float x0, float y0, float x1, float y1, Color32 c, float u0, float v0, float u1, float v1) {
    v = {{x0, y0, c, u0, v0}, {x1, y0, c, u1, v0}, {x1, y1, c, u1, v1}, {x0, y1, c, u0, v1}};
    idx = {0, 1, 2, 0, 2, 3};
  };
  const float cx = s.camera.x, cy = s.camera.y;
  quad(0, 0, static_cast<float>(s.width), static_cast<float>(s.height), w, 0, 0, 1, 1);
  r.Queue(*tex.sky, BlendMode::Normal, nullptr, v.data(), idx.data(), idx.size());
  quad(4 - cx, 6 - cy, 70 - cx, 50 - cy, w, 0, 0, 1, 1);
  r.Queue(*tex.layer, BlendMode::Normal, nullptr, v.data(), idx.data(), idx.size());
  v.clear();
  idx.clear();
  for (uint32_t i = 0; i < 300; ++i) {
    float x = static_cast<float>(i % 20) * 4.5f - cx, y = static_cast<float>(i / 20) * 5.0f + 3 - cy;
    v.push_back({x, y, w, 0, 0});
    v.push_back({x + 6, y + 1, w, 1, 0.2f});
    v.push_back({x + 2, y + 7, w, 0.4f, 1});
    idx.insert(idx.end(), {i * 3, i * 3 + 1, i * 3 + 2});
  }
  r.Queue(*tex.tiles, BlendMode::Normal, nullptr, v.data(), idx.data(), idx.size());
  if (s.extraDraw) {
    quad(30 - cx, 10 - cy, 60 - cx, 30 - cy, {200, 100, 50, 255}, 0, 0, 1, 1);
    r.Queue(*tex.tiles, BlendMode::Normal, nullptr, v.data(), idx.data(), idx.size());
  }
  quad(10, 40, 80, 70, s.panelTint, 0, 0, 1, 1);
  r.Queue(*Texture::White(), BlendMode::Normal, nullptr, v.data(), idx.data(), idx.size());
  quad(20, 20, 50, 60, {255, 120, 40, 180}, 0, 0, 1, 1);
  r.Queue(*tex.sky, BlendMode::Additive, nullptr, v.data(), idx.data(), idx.size());
  if (s.lastDraw) {
    const Rect clip{15, 12, 40, 30};
    v = {{12, 10, {255, 255, 255, 255}, 0, 0}, {70, 25, {255, 60, 60, 200}, 1, 0.5f}, {30, 65, {60, 60, 255, 230}, 0.3f, 1}};
    idx = {0, 1, 2};
    r.Queue(*tex.layer, BlendMode::Normal, &clip, v.data(), idx.data(), idx.size());
  }
}

// The picture's rows in an output whose rows lie `pitch` pixels apart.
::testing::AssertionResult OutputHolds(const std::vector<Color32>& output, int pitch, const SoftwareRasterizer& picture) {
  const int w = picture.Width();
  for (int y = 0; y < picture.Height(); ++y)
    if (!std::equal(output.begin() + static_cast<ptrdiff_t>(y) * pitch, output.begin() + static_cast<ptrdiff_t>(y) * pitch + w,
                    picture.Pixels().begin() + static_cast<ptrdiff_t>(y) * w))
      return ::testing::AssertionFailure() << "output row " << y << " differs";
  return ::testing::AssertionSuccess();
}

}  // namespace

// A rasteriser that continues from the last frame's picture gives, frame after
// frame, exactly what a fresh one draws, whatever changed in between; and it
// does take over the repeated draws (else this would test nothing). The same
// holds for one that draws its frames straight into an output whose rows lie
// further apart than the picture's (a surface's pitch), which it must not
// write past the picture's own columns. And for one whose output still holds
// its last frame, which it restores only where that frame drew over the kept
// picture (unless told the output was drawn on since).
TEST(SoftwareRasterizer, ContinuedFramesMatchAFreshRasteriser) {
  FrameTextures tex;
  FrameState state;
  SoftwareRasterizer continued, intoOutput, intoHeld;
  constexpr int kPadding = 3;  // pixels past each output row
  const Color32 untouched{7, 7, 7, 7};
  std::vector<Color32> output, held;
  size_t partlyRestored = 0;
  struct Step {
    const char* change;
    std::function<void()> apply;
  };
  const Step steps[] = {
      {"nothing", [] {}},
      {"the backdrop texture repainted", [&] { tex.sky->SetPixel(3, 4, {1, 2, 3, 255}); tex.sky->Apply(); }},
      {"the layer's wrap", [&] { tex.layer->SetWrap(WrapMode::Clamp); }},
      {"the layer's filter", [&] { tex.layer->SetFilter(FilterMode::Point); }},
      {"the camera", [&] { state.camera = {3.25f, -1.5f}; }},
      {"the panel's colour", [&] { state.panelTint = {250, 10, 10, 255}; }},
      {"the fill colour", [&] { state.fill = {200, 0, 0, 255}; }},
      {"a draw added in the middle", [&] { state.extraDraw = true; }},
      {"the draw removed again", [&] { state.extraDraw = false; }},
      {"the last draw removed", [&] { state.lastDraw = false; }},
      {"a smaller picture (one band)", [&] { state.width = 40, state.height = 30; }},
      {"the size back", [&] { state.width = 96, state.height = 80; }},
      {"the tiles repainted",
       [&] { tex.tiles->SetPixel(0, 0, {0, 0, 0, 255}); tex.tiles->Apply(); }},
      {"the layer destroyed", [&] { tex.layer->Destroy(); }},
  };
  for (const Step& step : steps) {
    step.apply();
    // The changed frame, then the same frame twice: once continued from the
    // point the change left, once from the whole repeated frame.
    for (int repeat = 0; repeat < 3; ++repeat) {
      SoftwareRasterizer fresh;
      QueueFrame(fresh, tex, state);
      fresh.Flush();
      QueueFrame(continued, tex, state);
      continued.Flush();
      ASSERT_EQ(continued.Pixels(), fresh.Pixels()) << step.change << ", frame " << repeat;
      const int pitch = state.width + kPadding;
      if (output.size() != static_cast<size_t>(pitch) * state.height)
        output.assign(static_cast<size_t>(pitch) * state.height, untouched);
      QueueFrame(intoOutput, tex, state);
      intoOutput.Flush(output.data(), pitch * static_cast<int>(sizeof(Color32)));
      for (int y = 0; y < state.height; ++y) {
        const Color32* row = output.data() + static_cast<size_t>(y) * pitch;
        ASSERT_TRUE(std::equal(row, row + state.width, fresh.Pixels().begin() + static_cast<ptrdiff_t>(y) * state.width))
            << step.change << ", frame " << repeat << ", output row " << y;
        for (int x = state.width; x < pitch; ++x)
          ASSERT_EQ(row[x], untouched) << step.change << ", frame " << repeat << ", past row " << y;
      }
      // A new output holds nothing of the last frame; on the last repeat a pixel
      // of the kept picture is drawn over by someone else, which the rasteriser is told.
      bool holds = held.size() == output.size();
      if (!holds) held.assign(output.size(), untouched);
      if (repeat == 2) {
        held[static_cast<size_t>(pitch) * (state.height - 2) + 1] = {1, 2, 3, 4};
        holds = false;
      }
      QueueFrame(intoHeld, tex, state);
      intoHeld.Flush(held.data(), pitch * static_cast<int>(sizeof(Color32)), holds);
      ASSERT_TRUE(OutputHolds(held, pitch, fresh)) << step.change << ", frame " << repeat << ", the held output";
      if (intoHeld.RestoredPixels() < static_cast<size_t>(state.width) * state.height) ++partlyRestored;
    }
    EXPECT_GT(continued.ReusedDraws(), 0u) << step.change;
    EXPECT_EQ(intoOutput.ReusedDraws(), continued.ReusedDraws()) << step.change;
    EXPECT_EQ(intoHeld.ReusedDraws(), continued.ReusedDraws()) << step.change;
  }
  EXPECT_GT(partlyRestored, 0u) << "every frame was restored whole: the held output was never built on";
}

// A frame of a moving world under a still interface: a backdrop that follows
// the camera, a grid of small sprites and one more sprite (the spark) that moves
// on its own, then the interface's draws (an opaque and a translucent panel, a
// bilinear label on each, an additive glow and a clipped triangle).
struct HudState {
  int width = 160, height = 120;
  Vec2 camera{0, 0};
  Vec2 spark{120, 90};
  Color32 panelTint{60, 90, 200, 255};
  bool extraHud = false;
};

void QueueHudFrame(SoftwareRasterizer& r, const FrameTextures& tex, const HudState& s) {
  r.BeginFrame(s.width, s.height, {10, 20, 30, 255});
  const Color32 w{255, 255, 255, 255};
  std::vector<DrawVertex> v;
  std::vector<uint32_t> idx;
  auto quad = [&](float x0, float y0, float x1, float y1, Color32 c) {
    v = {{x0, y0, c, 0, 0}, {x1, y0, c, 1, 0}, {x1, y1, c, 1, 1}, {x0, y1, c, 0, 1}};
    idx = {0, 1, 2, 0, 2, 3};
  };
  const float cx = s.camera.x, cy = s.camera.y;
  quad(-cx * 0.5f, -cy * 0.5f, static_cast<float>(s.width) + 20 - cx * 0.5f, static_cast<float>(s.height) + 20, w);
  r.Queue(*tex.sky, BlendMode::Normal, nullptr, v.data(), idx.data(), idx.size());
  v.clear();
  idx.clear();
  for (uint32_t i = 0; i < 300; ++i) {
    float x = static_cast<float>(i % 20) * 8.5f - cx, y = static_cast<float>(i / 20) * 8.0f + 3 - cy;
    v.push_back({x, y, w, 0, 0});
    v.push_back({x + 9, y + 1, w, 1, 0.2f});
    v.push_back({x + 2, y + 9, w, 0.4f, 1});
    idx.insert(idx.end(), {i * 3, i * 3 + 1, i * 3 + 2});
  }
  r.Queue(*tex.tiles, BlendMode::Normal, nullptr, v.data(), idx.data(), idx.size());
  quad(s.spark.x, s.spark.y, s.spark.x + 14, s.spark.y + 11, {255, 200, 120, 230});
  r.Queue(*tex.layer, BlendMode::Normal, nullptr, v.data(), idx.data(), idx.size());
  // The interface.
  quad(6, 6, 60, 30, s.panelTint);
  r.Queue(*Texture::White(), BlendMode::Normal, nullptr, v.data(), idx.data(), idx.size());
  quad(10.5f, 9.25f, 50.5f, 25.75f, w);
  r.Queue(*tex.layer, BlendMode::Normal, nullptr, v.data(), idx.data(), idx.size());
  quad(100, 8, 154, 34, {230, 230, 240, 140});
  r.Queue(*Texture::White(), BlendMode::Normal, nullptr, v.data(), idx.data(), idx.size());
  quad(104.25f, 12.5f, 150.75f, 30.5f, {255, 255, 255, 200});
  r.Queue(*tex.sky, BlendMode::Normal, nullptr, v.data(), idx.data(), idx.size());
  quad(90, 2, 125, 40, {255, 120, 40, 180});
  r.Queue(*tex.sky, BlendMode::Additive, nullptr, v.data(), idx.data(), idx.size());
  const Rect clip{8, 90, 40, 20};
  v = {{4, 85, w, 0, 0}, {60, 95, {255, 60, 60, 200}, 1, 0.5f}, {20, 118, {60, 60, 255, 230}, 0.3f, 1}};
  idx = {0, 1, 2};
  r.Queue(*tex.layer, BlendMode::Normal, &clip, v.data(), idx.data(), idx.size());
  if (s.extraHud) {
    quad(70, 100, 90, 112, {250, 250, 0, 255});
    r.Queue(*Texture::White(), BlendMode::Normal, nullptr, v.data(), idx.data(), idx.size());
  }
}

// The interface's draws, the same frame after frame over a world that moves,
// are drawn only where what lies under them changed: every frame is still what
// a fresh rasteriser draws, into its own picture and straight into an output,
// wherever the world moves under the interface and whatever of the interface
// changes; and the interface is taken over (else this would test nothing).
TEST(SoftwareRasterizer, TrailingDrawsMatchAFreshRasteriser) {
  FrameTextures tex;
  HudState state;
  SoftwareRasterizer continued, intoOutput, intoHeld;
  std::vector<Color32> output, held;
  size_t partlyRestored = 0;
  struct Step {
    const char* change;
    std::function<void()> apply;
    bool takenOver;  // the interface is expected to be taken over in this frame
  };
  // The spark moves every frame (so the interface's draws alone end each frame
  // the same way); they are taken over from the second frame that ends with
  // all of them the same way on.
  const Step steps[] = {
      {"the first frame", [] {}, false},
      {"the spark clear of the interface", [&] { state.spark = {70, 60}; }, false},
      {"the spark clear of it again", [&] { state.spark = {72, 61}; }, true},
      {"the camera moves", [&] { state.camera = {1.5f, 0.25f}; state.spark = {74, 62}; }, true},
      {"the spark under the opaque panel", [&] { state.spark = {30, 12}; }, true},
      {"the spark under the translucent panel's edge", [&] { state.spark = {146, 28}; }, true},
      {"the spark under the glow, the camera moves", [&] { state.spark = {112, 20}; state.camera = {3.75f, -1}; }, true},
      {"the spark under the clipped triangle", [&] { state.spark = {20, 95}; }, true},
      {"the spark partly outside the picture", [&] { state.spark = {152, -5}; }, true},
      {"nothing moves", [] {}, false},
      {"the spark after the still frame", [&] { state.spark = {40, 50}; }, false},
      {"and on", [&] { state.spark = {41, 50}; }, true},
      {"the panel's colour", [&] { state.panelTint = {200, 40, 40, 255}; state.spark = {42, 50}; }, false},
      {"the spark after the colour", [&] { state.spark = {43, 20}; }, false},
      {"and on after the colour", [&] { state.spark = {43, 21}; }, true},
      {"the label's texture repainted", [&] { tex.layer->SetPixel(1, 0, {9, 9, 9, 255}); tex.layer->Apply(); state.spark = {44, 20}; }, false},
      {"the spark after the repaint", [&] { state.spark = {45, 21}; }, false},
      {"and on after the repaint", [&] { state.spark = {45, 22}; }, true},
      {"a draw added to the interface", [&] { state.extraHud = true; state.spark = {46, 22}; }, false},
      {"the spark with it", [&] { state.spark = {60, 102}; }, false},
      {"and on with it", [&] { state.spark = {60, 103}; }, true},
      {"a smaller picture", [&] { state.width = 150; state.height = 110; state.spark = {61, 100}; }, false},
      {"the spark in it", [&] { state.spark = {62, 101}; }, false},
      {"and on in it", [&] { state.spark = {63, 102}; }, true},
      {"the spark under the translucent panel", [&] { state.spark = {120, 15}; }, true},
      {"the spark gone from under it", [&] { state.spark = {60, 60}; }, true},
  };
  for (const Step& step : steps) {
    step.apply();
    SoftwareRasterizer fresh;
    QueueHudFrame(fresh, tex, state);
    fresh.Flush();
    QueueHudFrame(continued, tex, state);
    continued.Flush();
    ASSERT_EQ(continued.Pixels(), fresh.Pixels()) << step.change;
    EXPECT_EQ(continued.TrailingDraws() > 0, step.takenOver) << step.change;
    const int pitch = state.width + 5;
    if (output.size() != static_cast<size_t>(pitch) * state.height)
      output.assign(static_cast<size_t>(pitch) * state.height, {});
    QueueHudFrame(intoOutput, tex, state);
    intoOutput.Flush(output.data(), pitch * static_cast<int>(sizeof(Color32)));
    ASSERT_TRUE(OutputHolds(output, pitch, fresh)) << step.change;
    // Into an output that still holds the last frame.
    const bool holds = held.size() == output.size();
    if (!holds) held.assign(output.size(), {});
    QueueHudFrame(intoHeld, tex, state);
    intoHeld.Flush(held.data(), pitch * static_cast<int>(sizeof(Color32)), holds);
    ASSERT_TRUE(OutputHolds(held, pitch, fresh)) << step.change << ", the held output";
    EXPECT_EQ(intoHeld.TrailingDraws() > 0, step.takenOver) << step.change;
    if (intoHeld.RestoredPixels() < static_cast<size_t>(state.width) * state.height) ++partlyRestored;
  }
  EXPECT_GT(partlyRestored, 0u) << "every frame was restored whole: the held output was never built on";
}

// A small one-colour texture is filled without sampling; the result is what a
// large one of the same colour (sampled texel by texel) draws, for every blend,
// tint and filter.
TEST(SoftwareRasterizer, OneColourFillMatchesSampling) {
  const Color32 colours[] = {{255, 255, 255, 255}, {90, 160, 20, 255}, {200, 40, 120, 130}, {9, 9, 9, 0}};
  const Color32 tints[] = {{255, 255, 255, 255}, {30, 220, 140, 255}, {255, 100, 0, 77}};
  for (Color32 colour : colours) {
    auto small = Texture::Create(4, 4, std::vector<Color32>(16, colour), "small");
    auto large = Texture::Create(9, 9, std::vector<Color32>(81, colour), "large");
    for (FilterMode filter : {FilterMode::Point, FilterMode::Bilinear}) {
      small->SetFilter(filter);
      large->SetFilter(filter);
      for (Color32 tint : tints) {
        for (BlendMode blend : {BlendMode::Normal, BlendMode::Additive}) {
          std::vector<DrawVertex> v = {{3.2f, 1.7f, tint, 0, 0}, {40.6f, 9.1f, tint, 1, 0.3f}, {12.5f, 29.9f, tint, 0.2f, 1}};
          std::vector<uint32_t> idx = {0, 1, 2};
          SoftwareRasterizer a, b;
          a.Reset(48, 32, {50, 60, 70, 200});
          b.Reset(48, 32, {50, 60, 70, 200});
          a.DrawTriangles(*small, blend, nullptr, v.data(), idx.data(), idx.size());
          b.DrawTriangles(*large, blend, nullptr, v.data(), idx.data(), idx.size());
          ASSERT_EQ(a.Pixels(), b.Pixels()) << int(colour.a) << " " << int(tint.a) << " " << int(blend);
        }
      }
    }
  }
}
