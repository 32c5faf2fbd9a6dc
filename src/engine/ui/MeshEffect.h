#pragma once
// Mesh effects: components that change a graphic's mesh after it is filled.
#include "engine/core/Component.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

/// Changes a graphic's mesh after it is filled (shadows, outlines); on the same object.
class MeshEffect : public Component {
 public:
  const char* TypeName() const override { return "MeshEffect"; }
  void OnEnable() override { MarkGraphic(); }
  void OnDisable() override { MarkGraphic(); }
  virtual void ModifyMesh(VertexHelper& vh) = 0;

 protected:
  void MarkGraphic();
};

}  // namespace engine
