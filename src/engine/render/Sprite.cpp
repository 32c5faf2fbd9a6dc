/*
 * Builds sprites as a clamped pixel rectangle of a shared texture with a pivot and scale, and can
 * give them a custom triangle outline. Creation runs through CreatePixelPivot, which settles the
 * rectangle and scale that the pivot, outline and bounds calculations later divide by or clamp to.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<Sprite> Sprite::CreatePixelPivot(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivotPixels,
                                                 float pixelsPerUnit, std::string name) {
  if (!texture) return nullptr;
  auto finite = [](float v) { return std::isfinite(v) ? v : 0.0f; };
  float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
  float x0 = mathf::Clamp(finite(rect.x), 0.0f, tw), y0 = mathf::Clamp(finite(rect.y), 0.0f, th);
  // The far edge is clamped from x0 up, so the size is never negative: on a 64-wide texture, x 50
  // with width 30 gives 50 to 64, width 14.
  float x1 = mathf::Clamp(finite(rect.x + rect.width), x0, tw), y1 = mathf::Clamp(finite(rect.y + rect.height), y0, th);
  std::shared_ptr<Sprite> s(new Sprite());
  s->texture_ = std::move(texture);
  s->rect_ = {x0, y0, x1 - x0, y1 - y0};
  s->pivot_ = {finite(pivotPixels.x), finite(pivotPixels.y)};
  // Keeps ppu_ finite and above zero, since the geometry and Bounds divide by it.
  s->ppu_ = (std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0) ? pixelsPerUnit : 100.0f;
  s->name_ = std::move(name);
  return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit,
                                       std::string name) {
  auto s = CreatePixelPivot(std::move(texture), rect, {}, pixelsPerUnit, std::move(name));
  if (s) {
    float px = std::isfinite(pivot.x) ? pivot.x : 0.5f, py = std::isfinite(pivot.y) ? pivot.y : 0.5f;
    // The fraction applies to the clamped rectangle, so it can only be resolved after
    // CreatePixelPivot.
    s->pivot_ = {px * s->rect_.width, py * s->rect_.height};
  }
  return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
  if (!texture) return nullptr;
  Rect r{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  // Copied before the texture pointer is moved away in the call below.
  std::string name = texture->Name();
  return Create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit, std::move(name));
}

Vec2 Sprite::PivotFraction() const {
  return {rect_.width > 0 ? pivot_.x / rect_.width : 0.5f, rect_.height > 0 ? pivot_.y / rect_.height : 0.5f};
}

bool Sprite::OverrideGeometry(const std::vector<Vec2>& vertices, const std::vector<uint16_t>& triangles) {
  // All checks come before the first change, so a rejected outline leaves the current one intact.
  if (vertices.empty() || triangles.empty() || triangles.size() % 3 != 0) return false;
  for (uint16_t i : triangles)
    if (i >= vertices.size()) return false;
  for (const Vec2& v : vertices)
    if (!v.IsFinite()) return false;
  outline_.clear();
  for (const Vec2& v : vertices)
    outline_.push_back({mathf::Clamp(v.x, 0.0f, rect_.width), mathf::Clamp(v.y, 0.0f, rect_.height)});
  outlineTriangles_ = triangles;
  const auto [lowest, highest] = std::minmax_element(triangles.begin(), triangles.end());
  outlineLowest_ = *lowest;
  outlineHighest_ = *highest;
  outlinePlaced_.clear();
  if (texture_) {
    float tw = static_cast<float>(texture_->Width()), th = static_cast<float>(texture_->Height());
    // With pivot 8, ppu 100, rect x 32 and texture width 64, p.x 16 is placed at 0.08 with u 0.75.
    for (const Vec2& p : outline_)
      outlinePlaced_.push_back(
          {{(p.x - pivot_.x) / ppu_, (p.y - pivot_.y) / ppu_}, {(rect_.x + p.x) / tw, (rect_.y + p.y) / th}});
  }
  return true;
}

Rect Sprite::Bounds() const {
  return {-pivot_.x / ppu_, -pivot_.y / ppu_, rect_.width / ppu_, rect_.height / ppu_};
}

}  // namespace engine
