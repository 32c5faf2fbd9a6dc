#pragma once
// A sprite: a rectangle of a texture with a pivot and a pixel density, which
// gives it a size in world units (metres). Sprites of one texture may share it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

/// A rectangle of a texture placed in local space by its pivot; 1 unit = PixelsPerUnit pixels.
class Sprite {
 public:
  /// rect in texture pixels (clipped to the texture), pivot as a fraction of
  /// the rect (0.5, 0.5 = centre). A pixels-per-unit that is not finite and
  /// positive is taken as 100. nullptr when there is no texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                        float pixelsPerUnit, std::string name = {});
  /// Same with the pivot in pixels from the rect's lower-left corner.
  static std::shared_ptr<Sprite> CreatePixelPivot(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivotPixels,
                                                  float pixelsPerUnit, std::string name = {});
  /// The whole texture, pivot at the centre, named like the texture.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit);

  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  /// The texture, or nullptr once the sprite is destroyed.
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  /// Rectangle on the texture in pixels, row 0 at the bottom.
  Rect TextureRect() const { return rect_; }
  /// Pivot in pixels from the rect's lower-left corner.
  Vec2 Pivot() const { return pivot_; }
  /// Pivot as a fraction of the rect.
  Vec2 PivotFraction() const;
  float PixelsPerUnit() const { return ppu_; }
  /// Local bounds in world units around the pivot (lower-left corner and size).
  Rect Bounds() const;
  /// Size in world units.
  Vec2 BoundsSize() const { return {rect_.width / ppu_, rect_.height / ppu_}; }

  /// Draws the sprite as these triangles instead of its full rectangle (to skip
  /// transparent corners): vertices in pixels from the rect's lower-left corner
  /// (kept inside the rect), three indices per triangle. False, and no change,
  /// when an index is out of range or the lists are empty or ragged.
  bool OverrideGeometry(const std::vector<Vec2>& vertices, const std::vector<uint16_t>& triangles);
  /// The override's vertices (pixels) and triangles; empty for the plain rectangle.
  const std::vector<Vec2>& GeometryVertices() const { return outline_; }
  const std::vector<uint16_t>& GeometryTriangles() const { return outlineTriangles_; }
  /// The override's vertices placed around the pivot in units, with their texture uvs.
  struct PlacedVertex {
    Vec2 position;
    Vec2 uv;
  };
  const std::vector<PlacedVertex>& GeometryPlaced() const { return outlinePlaced_; }
  /// The smallest and largest index the override's triangles use.
  uint16_t GeometryLowest() const { return outlineLowest_; }
  uint16_t GeometryHighest() const { return outlineHighest_; }

  /// Drops the texture reference (the texture itself is released by its owner). Safe twice.
  void Destroy() { texture_.reset(); destroyed_ = true; }
  bool IsDestroyed() const { return destroyed_; }

 private:
  Sprite() = default;
  std::shared_ptr<Texture> texture_;
  std::string name_;
  Rect rect_;
  Vec2 pivot_;
  float ppu_ = 100;
  bool destroyed_ = false;
  std::vector<Vec2> outline_;
  std::vector<uint16_t> outlineTriangles_;
  // Rect, pivot, density and texture size never change, so these are worked out once, not every frame.
  std::vector<PlacedVertex> outlinePlaced_;
  uint16_t outlineLowest_ = 0, outlineHighest_ = 0;
};

}  // namespace engine
