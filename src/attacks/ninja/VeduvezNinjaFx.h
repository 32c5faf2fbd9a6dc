#pragma once
// What the ninja effect objects share: the sine hash every recipe draws its
// variation from, the painted sprite of a pixel formula, the one way a pooled
// sprite or line renderer is made and drawn, and the class-wide cache of art
// that is the same for every fighter (painted once, released with its last user).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace engine {
class LineRenderer;
class Material;
class SceneObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace ninja_fx {

/// clamp01(frac(sin(s * 12.9898 + 7.23) * 43758.547)) in single precision.
float Noise(float s);
/// The unit vector at 2 pi times the noise of s.
engine::Vec2 Scatter(float s);
/// v turned counter-clockwise by degrees.
engine::Vec2 Rotate(engine::Vec2 v, float degrees);
/// atan2 in degrees.
float Angle(engine::Vec2 v);
/// a with its alpha multiplied.
engine::Color Tint(engine::Color c, float alpha);
/// The unit vector of v, or zero when v is no longer than 0.00001.
engine::Vec2 Unit(engine::Vec2 v);

/// The pixels of a formula of (column, row), row 0 at the bottom.
template <class Formula>
std::vector<engine::Color32> PaintPixels(int width, int height, Formula pixel) {
  std::vector<engine::Color32> out(size_t(width) * height);
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) out[size_t(row) * width + column] = engine::ToColor32(pixel(column, row));
  return out;
}
/// A texture of the picture (made by the pixel kit) with the filter and wrap given.
std::shared_ptr<engine::Texture> MakeTexture(std::vector<engine::Color32> pixels, int width, int height,
                                             const std::string& name, engine::FilterMode filter,
                                             engine::WrapMode wrap = engine::WrapMode::Clamp);
/// Destroys a painted sprite together with its texture and empties the handle.
void ReleaseSprite(std::shared_ptr<engine::Sprite>& sprite);
/// A sprite over the whole picture, pivot at the centre, as many pixels per unit as given.
std::shared_ptr<engine::Sprite> MakeSprite(std::vector<engine::Color32> pixels, int width, int height,
                                           float pixelsPerUnit, const std::string& name, engine::FilterMode filter,
                                           engine::WrapMode wrap = engine::WrapMode::Clamp);

/// A disabled sprite renderer child of parent, in the reference's sorting layer with its shared material.
engine::SpriteRenderer* MakeSpriteRenderer(const std::string& name, engine::SceneObject* parent,
                                           const engine::SpriteRenderer* reference,
                                           std::shared_ptr<engine::Sprite> sprite, int order);
/// A disabled world-space line renderer child of parent with nodes positions.
engine::LineRenderer* MakeLine(const std::string& name, engine::SceneObject* parent,
                               const engine::SpriteRenderer* reference, std::shared_ptr<engine::Material> material,
                               int nodes, int order, int caps, int corners);

/// Enables the renderer and places it at the point, turned by degrees, sized in world units
/// (the sprite is one unit across).
void DrawSprite(engine::SpriteRenderer* renderer, engine::Vec2 point, engine::Vec2 size, float angle,
                engine::Color color);
/// Enables the line over the points with widths and colours from start to end.
void DrawLine(engine::LineRenderer* line, const engine::Vec3* points, int count, float startWidth,
              float endWidth, engine::Color startColor, engine::Color endColor);
/// Disables a renderer held by reference, when it still exists.
template <class R>
void Hide(const engine::Ref<R>& r) {
  if (R* p = r.Get()) p->SetEnabled(false);
}

/// Art painted once per class and shared by every fighter of it: the first Acquire paints it,
/// and it is destroyed when the last holder lets its handle go.
template <class Art>
std::shared_ptr<Art> AcquireShared() {
  static std::weak_ptr<Art> cache;
  if (auto art = cache.lock()) return art;
  auto art = std::make_shared<Art>();
  cache = art;
  return art;
}

}  // namespace ninja_fx
