/*
 * Draws small squares on the pixel grid of a background picture and moves them with the unscaled
 * clock. Update only marks the mesh dirty; OnPopulateMesh then works out each position from the
 * current time alone, so no particle state is carried between rebuilds. Without a texture, or with
 * an empty rectangle, the mesh stays cleared.
 */
#include "frontend/MainMenuAmbientGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "frontend/MainMenuPixelArt.h"
#include "frontend/MainMenuPixelBackground.h"

using Art = MainMenuPixelArt;

void MainMenuAmbientGraphic::OnEnable() {
  SetRaycastTarget(false);
  // Zero is never ahead of the running clock, so the first Update after enabling marks the mesh at
  // once.
  nextFrame_ = 0;
  Graphic::OnEnable();
}

void MainMenuAmbientGraphic::Update() {
  const double now = engine::Time::unscaledTime();
  if (now < nextFrame_) return;
  nextFrame_ = now + 1.0 / 12;
  SetVerticesDirty();
}

void MainMenuAmbientGraphic::Pixel(engine::VertexHelper& vh, engine::Rect bounds, int artW, int artH, int x, int y,
                                   int width, int height, engine::Color32 colour) const {
  if (colour.a == 0) return;
  // Clips to the art's grid, end columns and rows exclusive: x = -1 with width 3 keeps columns 0
  // and 1. A square wholly outside adds no vertices.
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + width, artW), y1 = std::min(y + height, artH);
  if (x1 <= x0 || y1 <= y0) return;
  auto px = [&](int v) { return bounds.xMin() + bounds.width * v / artW; };
  auto py = [&](int v) { return bounds.yMin() + bounds.height * v / artH; };
  const int s = vh.CurrentVertCount();
  vh.AddVert({px(x0), py(y0)}, colour);
  vh.AddVert({px(x0), py(y1)}, colour);
  vh.AddVert({px(x1), py(y1)}, colour);
  vh.AddVert({px(x1), py(y0)}, colour);
  vh.AddTriangle(s, s + 1, s + 2);
  vh.AddTriangle(s, s + 2, s + 3);
}

void MainMenuAmbientGraphic::OnPopulateMesh(engine::VertexHelper& vh) {
  vh.Clear();
  const MainMenuPixelBackground* background = background_.Get();
  const engine::Texture* texture = background ? background->GetTexture().get() : nullptr;
  const engine::RectTransform* rt = GetRectTransform();
  if (!texture || !rt) return;
  const engine::Rect bounds = rt->GetRect();
  if (!(bounds.width > 0) || !(bounds.height > 0)) return;
  const int artW = texture->Width(), artH = texture->Height();
  if (artW <= 0 || artH <= 0) return;
  int ox = 0, oy = 0;
  float s = 1;
  Art::Composition(artW, ox, oy, s);
  const float t = static_cast<float>(engine::Time::unscaledTime());
  for (int i = 0; i < 18; ++i) {
    const float phi = 2.39996f * i;
    const float d = std::sin(0.19f * t + phi), e = std::sin(0.27f * t + 2 * phi);
    // The negative half of the sine becomes 0, so a firefly is dark for half its cycle and Pixel
    // drops it.
    const float f = std::max(0.0f, std::sin(0.8f * t + phi));
    const int x = Art::R(((i % 2 ? 207 : -218) + 23 * d) * s + ox);
    const int y = Art::R((9 * e + static_cast<float>((31 * i) % 152) + 57) * s + oy);
    Pixel(vh, bounds, artW, artH, x - 1, y - 1, 3, 3, {207, 214, 143, static_cast<uint8_t>(24 * f * f)});
    Pixel(vh, bounds, artW, artH, x, y, 1, 1, {246, 224, 164, static_cast<uint8_t>(185 * f * f)});
  }
  for (int i = 0; i < 7; ++i) {
    const float raw = 0.143f * i + t * (0.001f * i + 0.018f);
    // The fraction of the fall already done; past 1 it wraps to the top. Before scaling, y runs
    // from 261 down to 45.
    const float p = raw - std::floor(raw);
    const int x = Art::R((13 * std::sin(12 * p + i) + 19.0f * i + 119 - 39 * p) * s + ox);
    const int y = Art::R((261 - 216 * p) * s + oy);
    // Fades both ends so the wrap does not show as a jump: p = 0.05 gives 0.45, hence alpha 74;
    // full strength lasts from 1/9 to 8/9.
    const float l = std::clamp(9 * std::min(p, 1 - p), 0.0f, 1.0f);
    const int w = std::max(1, Art::R((std::fabs(std::sin(t + i)) + 2) * s));
    Pixel(vh, bounds, artW, artH, x, y, w, 1, {215, 186, 114, static_cast<uint8_t>(165 * l)});
    Pixel(vh, bounds, artW, artH, x + w - 1, y + 1, 1, 1, {236, 210, 141, static_cast<uint8_t>(150 * l)});
  }
}
