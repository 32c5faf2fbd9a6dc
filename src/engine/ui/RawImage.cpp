/*
 * Fills the mesh with one tinted rectangle carrying the uv range.
 */
#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::OnPopulateMesh(VertexHelper& vh) {
  vh.AddRect(GetPixelAdjustedRect(), ToColor32(GetColor()), uv_);
}

}  // namespace engine
