#pragma once
// Draws a Mesh at its object's transform with the material's main texture
// (plain white without one). No back faces are culled, so negative scale and
// either winding draw. uvs beyond 0..1 repeat on a Repeat texture and read the
// edge pixels on a Clamp one.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

/// A mesh drawn in the world with vertex colours.
class MeshRenderer : public Renderer {
 public:
  const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }
  void BuildDrawItems(DrawList& list) override;
  const char* TypeName() const override { return "MeshRenderer"; }

 private:
  // Writes the whole mesh at once when no triangle needs cutting or dropping; false, and nothing written, otherwise.
  bool WriteWhole(DrawList& list, Color32 white) const;
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
