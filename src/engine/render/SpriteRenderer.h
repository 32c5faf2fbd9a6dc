#pragma once
// Draws a sprite at its object's transform: tinted by a colour (multiplied per
// channel, straight alpha), optionally flipped about the pivot, once (Simple)
// or repeated over a size in world units (Tiled, whole tiles laid from the pivot).
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

/// How a sprite renderer lays out its sprite.
enum class SpriteDrawMode { Simple, Tiled };

/// A sprite drawn in the world; sizes come from the sprite (world units).
class SpriteRenderer : public Renderer {
 public:
  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  /// Multiplies the sprite's pixels; channels 0..1, clamped to 8 bits when drawn.
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool on) { flipX_ = on; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool on) { flipY_ = on; }
  SpriteDrawMode DrawMode() const { return drawMode_; }
  void SetDrawMode(SpriteDrawMode m) { drawMode_ = m; }
  /// Area covered in Tiled mode, world units; placed by the sprite's pivot fraction.
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 s);
  /// Local bounds: the sprite's (Simple) or the tiled area (Tiled); empty without a sprite.
  Rect LocalBounds() const;

  void BuildDrawItems(DrawList& list) override;
  const char* TypeName() const override { return "SpriteRenderer"; }

 private:
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::White();
  bool flipX_ = false;
  bool flipY_ = false;
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
  Vec2 size_{1, 1};
  bool leftOut_ = false;  // culled in the last build with a view
};

}  // namespace engine
