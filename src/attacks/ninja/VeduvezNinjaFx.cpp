#include "attacks/ninja/VeduvezNinjaFx.h"

#include <cmath>

#include "common/PixelLandscape.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using engine::Color;
using engine::Vec2;

namespace ninja_fx {

float Noise(float s) {
  const float v = std::sin(s * 12.9898f + 7.23f) * 43758.547f;
  return engine::mathf::Clamp01(v - std::floor(v));
}

Vec2 Scatter(float s) {
  const float a = 2 * engine::kPi * Noise(s);
  return {std::cos(a), std::sin(a)};
}

Vec2 Rotate(Vec2 v, float degrees) { return v.Rotated(degrees); }

float Angle(Vec2 v) { return std::atan2(v.y, v.x) * engine::kRad2Deg; }

Color Tint(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

Vec2 Unit(Vec2 v) {
  const float l = v.Length();
  return l > 0.00001f ? v / l : Vec2();
}

std::shared_ptr<engine::Texture> MakeTexture(std::vector<engine::Color32> pixels, int width, int height,
                                             const std::string& name, engine::FilterMode filter,
                                             engine::WrapMode wrap) {
  auto texture = PixelLandscape::Texture(pixels, width, height, name);
  texture->SetFilter(filter);
  texture->SetWrap(wrap);
  return texture;
}

void ReleaseSprite(std::shared_ptr<engine::Sprite>& sprite) {
  if (sprite) {
    std::shared_ptr<engine::Texture> texture = sprite->GetTexture();
    engine::Release(texture);
  }
  engine::Release(sprite);
}

std::shared_ptr<engine::Sprite> MakeSprite(std::vector<engine::Color32> pixels, int width, int height,
                                           float pixelsPerUnit, const std::string& name, engine::FilterMode filter,
                                           engine::WrapMode wrap) {
  auto texture = MakeTexture(std::move(pixels), width, height, name, filter, wrap);
  return engine::Sprite::Create(texture, engine::Rect{0, 0, float(width), float(height)}, {0.5f, 0.5f},
                                pixelsPerUnit, name);
}

engine::SpriteRenderer* MakeSpriteRenderer(const std::string& name, engine::SceneObject* parent,
                                           const engine::SpriteRenderer* reference,
                                           std::shared_ptr<engine::Sprite> sprite, int order) {
  engine::SceneObject* obj = engine::SceneObject::Create(name, parent);
  auto* r = obj->AddComponent<engine::SpriteRenderer>();
  r->SetSprite(std::move(sprite));
  if (reference) {
    r->SetSortingLayer(reference->SortingLayer());
    r->SetSharedMaterial(reference->SharedMaterial());
  }
  r->SetSortingOrder(order);
  r->SetEnabled(false);
  return r;
}

engine::LineRenderer* MakeLine(const std::string& name, engine::SceneObject* parent,
                               const engine::SpriteRenderer* reference, std::shared_ptr<engine::Material> material,
                               int nodes, int order, int caps, int corners) {
  engine::SceneObject* obj = engine::SceneObject::Create(name, parent);
  auto* line = obj->AddComponent<engine::LineRenderer>();
  line->SetUseWorldSpace(true);
  line->SetPositionCount(nodes);
  line->SetNumCapVertices(caps);
  line->SetNumCornerVertices(corners);
  line->SetSharedMaterial(std::move(material));
  if (reference) line->SetSortingLayer(reference->SortingLayer());
  line->SetSortingOrder(order);
  line->SetEnabled(false);
  return line;
}

void DrawSprite(engine::SpriteRenderer* renderer, Vec2 point, Vec2 size, float angle, Color color) {
  if (!renderer) return;
  renderer->SetEnabled(true);
  renderer->SetColor(color);
  engine::SceneObject& obj = renderer->Owner();
  obj.SetPositionAndRotation(point, angle);
  obj.SetLocalScale(size);
}

void DrawLine(engine::LineRenderer* line, const engine::Vec3* points, int count, float startWidth,
              float endWidth, Color startColor, Color endColor) {
  if (!line) return;
  line->SetEnabled(true);
  line->SetStartWidth(startWidth);
  line->SetEndWidth(endWidth);
  line->SetStartColor(startColor);
  line->SetEndColor(endColor);
  line->SetPositions(points, count);
}

}  // namespace ninja_fx
