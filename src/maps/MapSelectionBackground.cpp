/*
 * Loads a packaged picture when enabled and draws it as a stack of horizontal bands whose vertex
 * colours darken it towards top and bottom. If any loading step fails, the texture stays null and
 * the mesh becomes one flat rectangle in the fallback colour.
 */
#include "maps/MapSelectionBackground.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Png.h"
#include "engine/render/Release.h"
#include "engine/render/Texture.h"

namespace {
// Packaged pictures sit in the game's resource folder.
std::shared_ptr<engine::Texture> LoadPackagedPicture(const std::string& resourcePath) {
  const std::filesystem::path file = engine::Files::ResourceFile(resourcePath, ".png");
  if (!engine::Files::Exists(file)) return nullptr;
  std::vector<uint8_t> bytes;
  // Reads at most 64 MiB; a failed read counts as a missing picture.
  if (!engine::Files::ReadBytes(file, bytes, 64ull << 20).ok) return nullptr;
  engine::PixelImage image;
  if (!engine::DecodePng(bytes.data(), bytes.size(), image)) return nullptr;
  return engine::Texture::FromImage(image, resourcePath);
}
}  // namespace

void MapSelectionBackground::OnEnable() {
  SetRaycastTarget(false);
  // Kept while disabled, so enabling again does not decode it twice; a failed load is tried again.
  if (!picture_) picture_ = LoadPackagedPicture(PicturePath);
  SetTexture(picture_);
  SetColor(picture_ ? engine::Color::White() : Fallback);
  RawImage::OnEnable();
}

void MapSelectionBackground::OnDestroy() {
  SetTexture(nullptr);
  engine::Release(picture_);
}

float MapSelectionBackground::Shade(float t) {
  // Half a sine wave: the factor is 0.52 at both edges and 0.94 at t = 0.5.
  float s = std::sin(engine::kPi * t);
  return 0.52f + 0.42f * std::min(std::max(s, 0.0f), 1.0f);
}

void MapSelectionBackground::OnPopulateMesh(engine::VertexHelper& vh) {
  const engine::Rect r = GetPixelAdjustedRect();
  const engine::Texture* texture = MainTexture();
  if (!texture || !(r.width > 0) || !(r.height > 0) || texture->Width() <= 0 || texture->Height() <= 0) {
    vh.AddRect(r, engine::ToColor32(GetColor()));
    return;
  }
  // Cover without distortion: crop the picture's width or height to the rectangle's aspect.
  const float rectAspect = r.width / r.height;
  const float pictureAspect = static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
  engine::Rect uv{0, 0, 1, 1};
  // A 4:3 rectangle with a 16:9 picture shows the middle three quarters: uv.width = 0.75, uv.x =
  // 0.125.
  if (rectAspect < pictureAspect) {
    uv.width = rectAspect / pictureAspect;
    uv.x = (1 - uv.width) / 2;
  } else {
    uv.height = pictureAspect / rectAspect;
    uv.y = (1 - uv.height) / 2;
  }
  const engine::Color tint = GetColor();
  auto colourAt = [&](float t) {
    float s = Shade(t);
    return engine::ToColor32(engine::Color{0.94f * s, s, s, 1} * tint);
  };
  // One quad would have equal colours at both ends and show no gradient. Twelve bands approximate
  // the curve, and neighbours share the same edge fraction, so no gap opens.
  constexpr int kBands = 12;
  for (int band = 0; band < kBands; ++band) {
    float t0 = static_cast<float>(band) / kBands, t1 = static_cast<float>(band + 1) / kBands;
    float y0 = r.y + r.height * t0, y1 = r.y + r.height * t1;
    float v0 = uv.y + uv.height * t0, v1 = uv.y + uv.height * t1;
    engine::Color32 c0 = colourAt(t0), c1 = colourAt(t1);
    engine::UiVertex q[4] = {{{r.xMin(), y0}, c0, {uv.xMin(), v0}},
                             {{r.xMin(), y1}, c1, {uv.xMin(), v1}},
                             {{r.xMax(), y1}, c1, {uv.xMax(), v1}},
                             {{r.xMax(), y0}, c0, {uv.xMax(), v0}}};
    vh.AddQuad(q);
  }
}
