/*
 * Paints a theme's landscape into a texture it owns and, checking the size each frame, crops it to
 * the element's shape.
 */
#include "maps/MapPreviewGraphic.h"

#include "engine/render/Release.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "maps/MapTheme.h"
#include "maps/PixelLandscape.h"

MapPreviewGraphic::~MapPreviewGraphic() { engine::Release(ownedTexture_); }

void MapPreviewGraphic::SetStyle(int theme) {
  style_ = MapTheme::Validate(theme);
  SetTexture(nullptr);
  engine::Release(ownedTexture_);
  ownedTexture_ = PixelLandscape::Preview(style_);
  SetTexture(ownedTexture_);
  // No real size equals this, so Crop recalculates even if the rectangle is unchanged.
  croppedFor_ = {-1, -1};
  Crop();
}

engine::Rect MapPreviewGraphic::CropFor(float width, float height) {
  if (!(width > 0) || !(height > 0)) return {0, 0, 1, 1};
  const float picture = 16.0f / 9.0f;
  const float aspect = width / height;
  // A wider rectangle loses top and bottom: 320 x 90 gives h = 0.5, showing heights 0.25 to 0.75.
  if (aspect >= picture) {
    float h = picture / aspect;
    return {0, (1 - h) / 2, 1, h};
  }
  float w = aspect / picture;
  return {(1 - w) / 2, 0, w, 1};
}

void MapPreviewGraphic::Crop() {
  engine::RectTransform* rect = GetRectTransform();
  if (!rect) return;
  engine::Vec2 size = rect->Size();
  if (size == croppedFor_) return;
  croppedFor_ = size;
  if (size.x <= 0 || size.y <= 0) return;
  SetUvRect(CropFor(size.x, size.y));
}

void MapPreviewGraphic::Update() { Crop(); }

void MapPreviewGraphic::OnDestroy() {
  SetTexture(nullptr);
  engine::Release(ownedTexture_);
}
