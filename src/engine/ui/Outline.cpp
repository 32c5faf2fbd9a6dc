/*
 * Replaces the mesh with five passes over a saved copy of it, so a quad of 4 vertices and 6
 * indices leaves as 20 and 30.
 */
#include "engine/ui/Outline.h"

#include <vector>

namespace engine {

void Outline::ModifyMesh(VertexHelper& vh) {
  if (!IsActiveAndEnabled()) return;
  // Copies, not references: Clear runs before the passes read them.
  const std::vector<UiVertex> verts = vh.Vertices();
  const std::vector<int> tris = vh.Indices();
  Vec2 d = EffectDistance();
  Color32 c = ToColor32(EffectColor());
  const Vec2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
  vh.Clear();
  // Four recoloured copies first (behind), then the originals on top.
  for (int pass = 0; pass < 5; ++pass) {
    int base = vh.CurrentVertCount();
    for (UiVertex v : verts) {
      if (pass < 4) {
        v.position += offsets[pass];
        // Scales the effect's alpha by the vertex's: 128 and 100 give 12800 / 255 = 50.
        uint8_t a = UseGraphicAlpha() ? static_cast<uint8_t>((static_cast<unsigned>(c.a) * v.color.a) / 255u) : c.a;
        v.color = {c.r, c.g, c.b, a};
      }
      vh.AddVert(v);
    }
    for (size_t i = 0; i + 2 < tris.size(); i += 3) vh.AddTriangle(base + tris[i], base + tris[i + 1], base + tris[i + 2]);
  }
}

}  // namespace engine
