/*
 * Turns a mesh into one draw item, placed by its object's transform. BuildDrawItems chooses the
 * texture, opens the item and tries WriteWhole, which does all its checks before it reserves space
 * in the list. When that declines, vertices and triangles are added one by one, so that single
 * triangles can be cut or dropped. Both ways read the transform set on the list beforehand, and
 * both exits put the caller's transform back.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

void MeshRenderer::BuildDrawItems(DrawList& list) {
  const Mesh* m = mesh_.get();
  if (!m || m->IsDestroyed() || m->Vertices().empty() || m->Triangles().empty()) return;
  const Material& mat = *SharedMaterial();
  const Texture* tex = mat.IsDestroyed() ? nullptr : mat.MainTexture().get();
  // The white fallback leaves the vertex colours as they are and gives the next line a texture to
  // read the wrap mode from.
  if (!tex || tex->IsDestroyed()) tex = Texture::White().get();
  WrapMode wrap = tex->Wrap();

  Affine2 toDevice = list.Transform();
  // The object's transform applies first, then the one the list came with.
  list.SetTransform(toDevice * Owner().LocalToWorld());
  list.BeginItem(ComputeSortKey(), tex, Blend());
  const auto& pos = m->Vertices();
  const auto& col = m->Colors();
  const auto& uv = m->UVs();
  const Color32 white{255, 255, 255, 255};
  if (WriteWhole(list, white)) {
    list.SetTransform(toDevice);
    return;
  }
  for (size_t i = 0; i < pos.size(); ++i)
    list.AddVertex(pos[i].xy(), i < col.size() ? col[i] : white, i < uv.size() ? uv[i] : Vec2{});
  const auto& idx = m->Triangles();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) list.AddTriangleWrapped(idx[i], idx[i + 1], idx[i + 2], wrap);
  list.SetTransform(toDevice);
}

bool MeshRenderer::WriteWhole(DrawList& list, Color32 white) const {
  // The common mesh, every uv inside the texture and every index in range, is
  // written straight into the list: no triangle is cut or dropped, so what
  // comes out is what the triangle-by-triangle way below makes.
  const Mesh& m = *mesh_;
  const auto& pos = m.Vertices();
  const auto& col = m.Colors();
  const auto& uv = m.UVs();
  const auto& idx = m.Triangles();
  const auto count = static_cast<uint32_t>(pos.size());
  // The negated test also turns away a NaN uv. Uvs beyond the last vertex are not looked at, as no
  // vertex uses them.
  for (size_t i = 0; i < uv.size() && i < pos.size(); ++i)
    if (!(uv[i].x >= 0 && uv[i].x <= 1 && uv[i].y >= 0 && uv[i].y <= 1)) return false;
  const size_t used = idx.size() / 3 * 3;
  uint32_t lowest = UINT32_MAX, highest = 0;
  for (size_t k = 0; k < used; ++k) {
    lowest = std::min(lowest, idx[k]);
    highest = std::max(highest, idx[k]);
  }
  // With 4 vertices the highest index allowed is 3. This must come before Reserve, so that a
  // refusal leaves the list untouched.
  if (used == 0 || highest >= count) return false;
  const DrawList::Span span = list.Reserve(count, static_cast<uint32_t>(used / 3));
  const Affine2& toDevice = list.Transform();
  for (uint32_t i = 0; i < count; ++i) {
    const Vec2 d = toDevice.Apply(pos[i].xy());
    const Vec2 t = i < uv.size() ? uv[i] : Vec2{};
    span.vertices[i] = {d.x, d.y, i < col.size() ? col[i] : white, t.x, t.y};
  }
  // Mesh indices count from 0, the list's from its base: with base 100, index 2 becomes 102.
  for (size_t k = 0; k < used; ++k) span.indices[k] = span.base + idx[k];
  list.Commit(count, static_cast<uint32_t>(used / 3), span.base + lowest, span.base + highest);
  return true;
}

}  // namespace engine
