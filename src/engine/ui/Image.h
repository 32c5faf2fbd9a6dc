#pragma once
// A flat or sprite-textured rectangle.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A rectangle in the graphic's colour, textured by an optional sprite.
class Image : public Graphic {
 public:
  const char* TypeName() const override { return "Image"; }

  const std::shared_ptr<engine::Sprite>& GetSprite() const { return sprite_; }
  /// nullptr removes the sprite (a plain rectangle in the colour).
  void SetSprite(std::shared_ptr<engine::Sprite> s) {
    sprite_ = std::move(s);
    SetVerticesDirty();
  }
  /// Fit the sprite inside the rectangle keeping its aspect, placed by the pivot.
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) {
    preserveAspect_ = on;
    SetVerticesDirty();
  }
  /// The sprite's size in canvas units (pixels / pixels per unit); 0 without a sprite.
  Vec2 NativeSize() const;

  const Texture* MainTexture() const override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  std::shared_ptr<engine::Sprite> sprite_;
  bool preserveAspect_ = false;
};

}  // namespace engine
