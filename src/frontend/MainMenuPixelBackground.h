#pragma once
// Shows the twilight picture of MainMenuPixelArt over its rectangle, painted 540
// rows high at the width that keeps its pixels nearly square, and painted again
// when that width has changed and stayed put for 0.15 s.
#include <memory>

#include "engine/ui/RawImage.h"

/// Picture component; it owns the texture it painted.
class MainMenuPixelBackground : public engine::RawImage {
 public:
  static constexpr int ArtHeight = 540;
  static constexpr int MinWidth = 180, MaxWidth = 2160;
  static constexpr double ResizeDelay = 0.15;

  const char* TypeName() const override { return "MainMenuPixelBackground"; }
  void OnEnable() override;
  void LateUpdate() override;
  void OnDestroy() override;
  /// The width painted for a rectangle of that size (0 for an empty one).
  static int WantedWidth(float rectWidth, float rectHeight);
  int PaintedWidth() const { return paintedWidth_; }

 private:
  std::shared_ptr<engine::Texture> owned_;
  int paintedWidth_ = 0;
  int pendingWidth_ = 0;
  double resizeTime_ = 0;
};
