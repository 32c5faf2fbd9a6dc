#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

void SpriteRenderer::SetSize(Vec2 s) {
  if (s.IsFinite()) size_ = {std::fabs(s.x), std::fabs(s.y)};
}

Rect SpriteRenderer::LocalBounds() const {
  if (!sprite_ || sprite_->IsDestroyed()) return {};
  if (drawMode_ == SpriteDrawMode::Simple) return sprite_->Bounds();
  Vec2 pf = sprite_->PivotFraction();
  return {-pf.x * size_.x, -pf.y * size_.y, size_.x, size_.y};
}

void SpriteRenderer::BuildDrawItems(DrawList& list) {
  const Sprite* s = sprite_.get();
  if (!s || s->IsDestroyed() || !s->GetTexture() || s->GetTexture()->IsDestroyed()) return;
  const Texture& tex = *s->GetTexture();
  Rect r = s->TextureRect();
  if (r.width <= 0 || r.height <= 0) return;
  float tw = static_cast<float>(tex.Width()), th = static_cast<float>(tex.Height());

  // Local transform with the flips folded in: mirroring about the pivot.
  auto flipped = [this](Affine2 m) {
    if (flipX_) { m.m00 = -m.m00; m.m10 = -m.m10; }
    if (flipY_) { m.m01 = -m.m01; m.m11 = -m.m11; }
    return m;
  };
  const SceneObject& owner = Owner();
  const Affine2 toDevice = list.Transform();
  // Off-screen sprites (most of a crowd spread over the world) stop here, before
  // their sort key. One left out last time is tested first without its own world
  // map: with its parent's, worked out once for the siblings that follow one
  // another, and far from the view by the circle about its origin that holds its
  // bounds however it turns. One drawn last time most likely is again, and is
  // tested with the exact map its vertices need anyway.
  Affine2 localToDevice;
  if (!list.HasView()) {
    localToDevice = toDevice * flipped(owner.LocalToWorld());
  } else if (leftOut_) {
    const SceneObject* parent = owner.Parent();
    const Affine2 parentToDevice =
        parent ? list.ParentToDevice(parent->InstanceId(), [&] { return toDevice * parent->LocalToWorld(); })
               : toDevice;
    const Rect bounds = LocalBounds();
    const Vec2 scale = owner.LocalScale();
    const float reachX = std::max(std::fabs(bounds.x), std::fabs(bounds.xMax()));
    const float reachY = std::max(std::fabs(bounds.y), std::fabs(bounds.yMax()));
    const float radius = std::max(std::fabs(scale.x), std::fabs(scale.y)) * std::sqrt(reachX * reachX + reachY * reachY);
    if (list.CullAround(parentToDevice, owner.LocalPosition().xy(), radius) ||
        list.Cull(parentToDevice * flipped(owner.LocalMatrix()), bounds))
      return;
    leftOut_ = false;
    localToDevice = toDevice * flipped(owner.LocalToWorld());
  } else {
    localToDevice = toDevice * flipped(owner.LocalToWorld());
    leftOut_ = list.Cull(localToDevice, LocalBounds());
    if (leftOut_) return;
  }
  list.BeginItem(ComputeSortKey(), &tex, Blend());
  Color32 c = ToColor32(color_);
  auto vertex = [&](DrawVertex* out, Vec2 p, Vec2 uv) {
    const Vec2 d = localToDevice.Apply(p);
    *out = {d.x, d.y, c, uv.x, uv.y};
  };

  // One quad: local rect (x0..x1, y0..y1) in units, uvs of the texture rect part.
  auto quad = [&](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    const DrawList::Span span = list.Reserve(4, 2);
    vertex(span.vertices, {x0, y0}, {u0, v0});
    vertex(span.vertices + 1, {x1, y0}, {u1, v0});
    vertex(span.vertices + 2, {x1, y1}, {u1, v1});
    vertex(span.vertices + 3, {x0, y1}, {u0, v1});
    const uint32_t at = span.base;
    const uint32_t corners[6] = {at, at + 1, at + 2, at, at + 2, at + 3};  // a-b-d, a-d-e
    std::copy(corners, corners + 6, span.indices);
    list.Commit(4, 2, at, at + 3);
  };
  // Texture rows count up from the bottom, which is how uv v runs here as well.
  float ur0 = r.x / tw, ur1 = (r.x + r.width) / tw, vr0 = r.y / th, vr1 = (r.y + r.height) / th;
  Rect b = s->Bounds();
  if (drawMode_ == SpriteDrawMode::Simple && !s->GeometryTriangles().empty()) {
    // The override's indices were checked against its vertices when it was set.
    const auto& placed = s->GeometryPlaced();
    const auto& tri = s->GeometryTriangles();
    const auto vertices = static_cast<uint32_t>(placed.size());
    const auto triangles = static_cast<uint32_t>(tri.size() / 3);
    const DrawList::Span span = list.Reserve(vertices, triangles);
    for (uint32_t i = 0; i < vertices; ++i) vertex(span.vertices + i, placed[i].position, placed[i].uv);
    for (size_t k = 0; k < 3 * size_t{triangles}; ++k) span.indices[k] = span.base + tri[k];
    list.Commit(vertices, triangles, span.base + s->GeometryLowest(), span.base + s->GeometryHighest());
  } else if (drawMode_ == SpriteDrawMode::Simple) {
    quad(b.x, b.y, b.xMax(), b.yMax(), ur0, vr0, ur1, vr1);
  } else {
    // Whole tiles laid out from the pivot, cut at the edges of the area.
    Rect area = LocalBounds();
    float tileW = b.width, tileH = b.height;
    if (tileW > 0 && tileH > 0 && area.width > 0 && area.height > 0) {
      float ix0 = std::floor((area.x - b.x) / tileW), ix1 = std::ceil((area.xMax() - b.x) / tileW);
      float iy0 = std::floor((area.y - b.y) / tileH), iy1 = std::ceil((area.yMax() - b.y) / tileH);
      if ((ix1 - ix0) * (iy1 - iy0) <= 65536) {
        for (float iy = iy0; iy < iy1; iy += 1) {
          for (float ix = ix0; ix < ix1; ix += 1) {
            float tx0 = b.x + ix * tileW, ty0 = b.y + iy * tileH;
            float x0 = std::max(tx0, area.x), x1 = std::min(tx0 + tileW, area.xMax());
            float y0 = std::max(ty0, area.y), y1 = std::min(ty0 + tileH, area.yMax());
            if (x1 <= x0 || y1 <= y0) continue;
            auto u = [&](float x) { return ur0 + (ur1 - ur0) * (x - tx0) / tileW; };
            auto v = [&](float y) { return vr0 + (vr1 - vr0) * (y - ty0) / tileH; };
            quad(x0, y0, x1, y1, u(x0), v(y0), u(x1), v(y1));
          }
        }
      }
    }
  }
}

}  // namespace engine
