#pragma once
// Chooses a root canvas's scale factor from the screen size.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Scale modes of a canvas scaler.
enum class UiScaleMode { ConstantPixelSize, ScaleWithScreenSize };
/// How ScaleWithScreenSize fits the reference resolution to the screen.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

/// Sets the canvas scale factor (screen pixels per canvas unit) on the same object.
class CanvasScaler final : public Component {
 public:
  const char* TypeName() const override { return "CanvasScaler"; }

  UiScaleMode scaleMode = UiScaleMode::ConstantPixelSize;
  /// ConstantPixelSize: the scale factor itself.
  float scaleFactor = 1;
  /// ScaleWithScreenSize: the design resolution in canvas units.
  Vec2 referenceResolution{800, 600};
  ScreenMatchMode matchMode = ScreenMatchMode::MatchWidthOrHeight;
  /// 0 matches the width, 1 the height, between blends logarithmically.
  float matchWidthOrHeight = 0;

  /// The scale factor for a screen of that size in pixels (at least 1e-4).
  float ComputeScale(float screenWidth, float screenHeight) const;
};

}  // namespace engine
