#pragma once
// Drop shadow: a copy of the mesh behind it, offset and recoloured.
#include "engine/core/Math.h"
#include "engine/ui/MeshEffect.h"

namespace engine {

/// A shadow of a graphic's mesh; distance in local canvas units.
class Shadow : public MeshEffect {
 public:
  const char* TypeName() const override { return "Shadow"; }
  void ModifyMesh(VertexHelper& vh) override;

  Color EffectColor() const { return color_; }
  void SetEffectColor(Color c) {
    color_ = c;
    MarkGraphic();
  }
  Vec2 EffectDistance() const { return distance_; }
  void SetEffectDistance(Vec2 d) {
    if (!d.IsFinite()) return;
    distance_ = d;
    MarkGraphic();
  }
  /// The shadow's alpha is multiplied by each vertex's alpha.
  bool UseGraphicAlpha() const { return useGraphicAlpha_; }
  void SetUseGraphicAlpha(bool on) {
    useGraphicAlpha_ = on;
    MarkGraphic();
  }

 protected:
  /// Puts a recoloured, shifted copy of the first vertCount vertices and indexCount indices in front of the mesh.
  static void AppendCopy(VertexHelper& vh, int vertCount, int indexCount, Vec2 offset, Color color, bool useAlpha);

 private:
  Color color_{0, 0, 0, 0.5f};
  Vec2 distance_{1, -1};
  bool useGraphicAlpha_ = true;
};

}  // namespace engine
