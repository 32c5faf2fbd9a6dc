#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"

namespace engine {

void MeshRenderer::BuildDrawItems(DrawList& list) {
  const Mesh* m = mesh_.get();
  if (!m || m->IsDestroyed() || m->Vertices().empty() || m->Triangles().empty()) return;
  const Material& mat = *SharedMaterial();
  const Texture* tex = mat.IsDestroyed() ? nullptr : mat.MainTexture().get();
  if (!tex || tex->IsDestroyed()) tex = Texture::White().get();
  WrapMode wrap = tex->Wrap();

  Affine2 toDevice = list.Transform();
  list.SetTransform(toDevice * Owner().LocalToWorld());
  list.BeginItem(ComputeSortKey(), tex, Blend());
  const auto& pos = m->Vertices();
  const auto& col = m->Colors();
  const auto& uv = m->UVs();
  const Color32 white{255, 255, 255, 255};
  for (size_t i = 0; i < pos.size(); ++i)
    list.AddVertex(pos[i].xy(), i < col.size() ? col[i] : white, i < uv.size() ? uv[i] : Vec2{});
  const auto& idx = m->Triangles();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) list.AddTriangleWrapped(idx[i], idx[i + 1], idx[i + 2], wrap);
  list.SetTransform(toDevice);
}

}  // namespace engine
