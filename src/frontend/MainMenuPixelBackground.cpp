/*
 * Each frame the width that the rectangle calls for is compared with the painted one, and a new
 * picture is painted and swapped in when they differ. The first picture is made at once; later
 * ones wait for the width to settle, so dragging a window edge does not repaint every frame.
 */
#include "frontend/MainMenuPixelBackground.h"

#include <algorithm>
#include <cmath>

#include "common/PixelLandscape.h"
#include "engine/core/Time.h"
#include "engine/render/Release.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "frontend/MainMenuPixelArt.h"

// The negated comparisons also turn a NaN side into 0. A 1920 x 1080 rectangle gives 1920 * 540 /
// 1080 = 960.
int MainMenuPixelBackground::WantedWidth(float rectWidth, float rectHeight) {
  if (!(rectWidth > 0) || !(rectHeight > 0)) return 0;
  const float w = rectWidth * ArtHeight / rectHeight;
  if (!std::isfinite(w)) return MaxWidth;
  return std::clamp(MainMenuPixelArt::R(std::min(w, 1e6f)), MinWidth, MaxWidth);
}

void MainMenuPixelBackground::OnEnable() {
  SetRaycastTarget(false);
  RawImage::OnEnable();
}

void MainMenuPixelBackground::LateUpdate() {
  const engine::RectTransform* rt = GetRectTransform();
  if (!rt) return;
  const int wanted = WantedWidth(rt->Size().x, rt->Size().y);
  if (wanted == 0) return;
  if (owned_ && wanted == paintedWidth_) return;
  const double now = engine::Time::unscaledTime();
  if (wanted != pendingWidth_) {
    pendingWidth_ = wanted;
    resizeTime_ = now;
  }
  if (owned_ && now - resizeTime_ < ResizeDelay) return;
  std::shared_ptr<engine::Texture> texture =
      PixelLandscape::Texture(MainMenuPixelArt::Paint(wanted, ArtHeight), wanted, ArtHeight, "Veduvez Twilight Atelier");
  // The new texture is shown before the old one is released, so the image never refers to a
  // released texture.
  SetTexture(texture);
  engine::Release(owned_);
  owned_ = std::move(texture);
  paintedWidth_ = wanted;
}

void MainMenuPixelBackground::OnDestroy() {
  SetTexture(nullptr);
  engine::Release(owned_);
}
