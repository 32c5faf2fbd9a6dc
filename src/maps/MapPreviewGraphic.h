#pragma once
// One card's painted landscape preview, cropped to fill its rectangle.
#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/RawImage.h"

/// A raw image showing the 16:9 preview of one map theme; owns the texture it painted.
class MapPreviewGraphic : public engine::RawImage {
 public:
  ~MapPreviewGraphic() override;

  int Style() const { return style_; }
  /// Validates the theme, releases the old preview and paints the new one.
  void SetStyle(int theme);
  /// The part of a 16:9 picture that fills a rectangle of that size without distortion.
  static engine::Rect CropFor(float width, float height);

  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "MapPreviewGraphic"; }

 private:
  void Crop();
  int style_ = 0;
  std::shared_ptr<engine::Texture> ownedTexture_;
  engine::Vec2 croppedFor_{-1, -1};
};
