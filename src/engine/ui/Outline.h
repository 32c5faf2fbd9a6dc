#pragma once
// Outline: four shadow copies of the mesh around it.
#include "engine/ui/Shadow.h"

namespace engine {

/// Outline of a graphic's mesh; the distance is the offset of each of the four copies.
class Outline : public Shadow {
 public:
  const char* TypeName() const override { return "Outline"; }
  void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace engine
