#pragma once
// The optional full-screen picture behind the map selection, darkened towards
// its top and bottom edges; a flat dark fill when the picture is missing.
#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/RawImage.h"

/// Full-screen background of the map selection (canvas units; colours 0..1).
class MapSelectionBackground : public engine::RawImage {
 public:
  /// The camera's background colour, shown when there is no picture.
  static constexpr engine::Color Fallback{15 / 255.0f, 24 / 255.0f, 27 / 255.0f, 1};
  /// Resource path of the packaged picture.
  static constexpr const char* PicturePath = "Menu/MapSelectionBackground";

  void OnEnable() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "MapSelectionBackground"; }

  /// Brightness multiplier at height fraction t (0 bottom, 1 top).
  static float Shade(float t);

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  std::shared_ptr<engine::Texture> picture_;
};
