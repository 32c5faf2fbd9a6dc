#pragma once
// Fireflies and falling leaves laid in register over the twilight picture of a
// MainMenuPixelBackground, as a few quads rebuilt twelve times a second.
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

class MainMenuPixelBackground;

/// Ambient animation; empty until Background points at a picture component.
class MainMenuAmbientGraphic : public engine::Graphic {
 public:
  const char* TypeName() const override { return "MainMenuAmbientGraphic"; }
  MainMenuPixelBackground* Background() const { return background_.Get(); }
  void SetBackground(MainMenuPixelBackground* b) {
    background_ = b;
    SetVerticesDirty();
  }
  void OnEnable() override;
  void Update() override;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  void Pixel(engine::VertexHelper& vh, engine::Rect bounds, int artWidth, int artHeight, int x, int y, int width,
             int height, engine::Color32 colour) const;
  engine::Ref<MainMenuPixelBackground> background_;
  double nextFrame_ = 0;
};
