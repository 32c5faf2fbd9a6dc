/*
 * Draws the cover picture as strips of vertex-coloured quads that fill the rect without distorting
 * the image. OnEnable loads the picture once, and OnPopulateMesh picks one of two layouts by the
 * rect's shape, or a plain dark blue when there is no picture.
 */
#include "frontend/MainMenuCoverBackground.h"

#include <algorithm>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Png.h"
#include "engine/render/Release.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "frontend/FrontEndUi.h"

using engine::mathf::SmoothStep01;

using engine::Color32;
using engine::Vec2;

namespace {
constexpr engine::Logger kLog{"Veduvez menu: "};
// A cover is a picture of a few megabytes at most.
constexpr uint64_t kMaxPictureBytes = 32ull << 20;

float Clamp01(float v) { return engine::mathf::Clamp01(v); }
uint8_t Byte01(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

void Quad(engine::VertexHelper& vh, float x0, float y0, float x1, float y1, Vec2 uv0, Vec2 uv1, Color32 bottomOrLeft,
          Color32 topOrRight, bool vertical) {
  const Color32 bl = bottomOrLeft;
  const Color32 tl = vertical ? topOrRight : bottomOrLeft;
  const Color32 tr = topOrRight;
  const Color32 br = vertical ? bottomOrLeft : topOrRight;
  engine::UiVertex q[4] = {{{x0, y0}, bl, {uv0.x, uv0.y}},
                           {{x0, y1}, tl, {uv0.x, uv1.y}},
                           {{x1, y1}, tr, {uv1.x, uv1.y}},
                           {{x1, y0}, br, {uv1.x, uv0.y}}};
  vh.AddQuad(q);
}
}  // namespace

// A missing, unreadable or oversized file gives null silently; only a file that fails to decode is
// logged.
std::shared_ptr<engine::Texture> MainMenuCoverBackground::LoadPicture(const char* resourcePath) {
  const engine::fs::path file = engine::Files::ResourceFile(resourcePath, ".png");
  if (!engine::Files::Exists(file)) return nullptr;
  std::vector<uint8_t> bytes;
  if (!engine::Files::ReadBytes(file, bytes, kMaxPictureBytes).ok) return nullptr;
  engine::PixelImage image;
  std::string error;
  if (!engine::DecodePng(bytes.data(), bytes.size(), image, &error)) {
    kLog.Warning(std::string(resourcePath) + " could not be read: " + error);
    return nullptr;
  }
  return engine::Texture::FromImage(image, resourcePath);
}

void MainMenuCoverBackground::OnEnable() {
  SetRaycastTarget(false);
  // loaded_ is set even when loading failed, so a missing picture is not looked up again at each
  // enable.
  if (!loaded_) {
    picture_ = LoadPicture(PicturePath);
    loaded_ = true;
  }
  SetTexture(picture_);
  SetColor(picture_ ? engine::Color::White() : frontend_ui::Rgba(10, 27, 48));
  RawImage::OnEnable();
}

// The graphic lets go of the texture before it is released.
void MainMenuCoverBackground::OnDestroy() {
  SetTexture(nullptr);
  engine::Release(picture_);
}

void MainMenuCoverBackground::OnPopulateMesh(engine::VertexHelper& vh) {
  vh.Clear();
  const engine::RectTransform* rt = GetRectTransform();
  if (!rt) return;
  const engine::Rect R = rt->GetRect();
  const engine::Texture* texture = GetTexture().get();
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0 || !(R.width > 0) || !(R.height > 0)) {
    Graphic::OnPopulateMesh(vh);
    return;
  }
  const float ai = static_cast<float>(texture->Width()) / texture->Height();
  const float w = R.width, h = R.height;
  const Color32 white{255, 255, 255, 255};
  // Tall rects show the whole picture across the top: a 16:9 picture on 1080 x 1920 is 607.5 high.
  // Behind it one quad uses the same UV at all corners, so a single picture colour fills the rest.
  if (w / h < 1.15f) {
    const Vec2 fillUv{0.025f, 0.65f};
    Quad(vh, R.xMin(), R.yMin(), R.xMax(), R.yMax(), fillUv, fillUv, white, white, true);
    const float imageHeight = w / ai;
    const float bottom = R.yMax() - imageHeight;
    for (int k = 0; k < 8; ++k) {
      const float v0 = k / 8.0f, v1 = (k + 1) / 8.0f;
      // Alpha starts at 0 on the picture's lower edge and is full from v = 0.28, which blends that
      // edge into the fill.
      const Color32 lower{255, 255, 255, Byte01(SmoothStep01(v0 / 0.28f))};
      const Color32 upper{255, 255, 255, Byte01(SmoothStep01(v1 / 0.28f))};
      Quad(vh, R.xMin(), bottom + imageHeight * v0, R.xMax(), bottom + imageHeight * v1, {0, v0}, {1, v1}, lower,
           upper, true);
    }
    return;
  }
  const float ar = w / h;
  float u0 = 0, uw = 1, v0 = 0, vh0 = 1;
  // Wider rects crop instead. A 4:3 rect with a 16:9 picture shows uw = 0.75 from u0 = 0.1625, so
  // more is cut on the left; a rect wider than the picture loses equal parts above and below.
  if (ar < ai) {
    uw = ar / ai;
    u0 = (1 - uw) * 0.65f;
  } else {
    vh0 = ai / ar;
    v0 = (1 - vh0) * 0.5f;
  }
  // Darkening is zero from an aspect of 1.6 upwards and grows as the rect narrows. At 4:3 kd is
  // 0.35, so the left edge becomes about (195, 202, 213) and fades to white at the right.
  const float kd = Clamp01((1.6f - ar) * 1.3f);
  auto shade = [kd](float t) {
    const float d = Clamp01(kd * (1 - t));
    return Color32{Byte01(1 - 0.68f * d), Byte01(1 - 0.60f * d), Byte01(1 - 0.48f * d), 255};
  };
  for (int j = 0; j < 8; ++j) {
    const float t0 = j / 8.0f, t1 = (j + 1) / 8.0f;
    Quad(vh, R.xMin() + w * t0, R.yMin(), R.xMin() + w * t1, R.yMax(), {u0 + uw * t0, v0}, {u0 + uw * t1, v0 + vh0},
         shade(t0), shade(t1), false);
  }
}
