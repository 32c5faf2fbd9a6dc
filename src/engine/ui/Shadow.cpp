/*
 * Gives a mesh its shadow by putting a shifted, recoloured copy of its vertices and triangles
 * before the originals.
 */
#include "engine/ui/Shadow.h"

#include <vector>

namespace engine {

void Shadow::AppendCopy(VertexHelper& vh, int vertCount, int indexCount, Vec2 offset, Color color, bool useAlpha) {
  // Copies go in front of the originals in the vertex list so they draw first (behind).
  std::vector<UiVertex> copy(vh.Vertices().begin(), vh.Vertices().begin() + vertCount);
  std::vector<int> tris(vh.Indices().begin(), vh.Indices().begin() + indexCount);
  Color32 c = ToColor32(color);
  for (UiVertex& v : copy) {
    v.position += offset;
    uint8_t a = c.a;
    // Scales shadow alpha by vertex alpha: 128 and 128 give 64.
    if (useAlpha) a = static_cast<uint8_t>((static_cast<unsigned>(c.a) * v.color.a) / 255u);
    v.color = {c.r, c.g, c.b, a};
  }
  auto& verts = vh.Vertices();
  auto& idx = vh.Indices();
  int shift = vertCount;
  // The originals move back by vertCount, so a quad's 0, 1, 2 become 4, 5, 6; the copied indices
  // stay valid because the copies start at 0.
  for (int& i : idx) i += shift;
  verts.insert(verts.begin(), copy.begin(), copy.end());
  idx.insert(idx.begin(), tris.begin(), tris.end());
}

void Shadow::ModifyMesh(VertexHelper& vh) {
  if (!IsActiveAndEnabled()) return;
  AppendCopy(vh, vh.CurrentVertCount(), vh.CurrentIndexCount(), distance_, color_, useGraphicAlpha_);
}

}  // namespace engine
