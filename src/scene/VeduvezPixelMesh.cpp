/*
 * Turns top-left, y-down coordinates into tinted quads; plates are assembled from such boxes and
 * so share their size guard.
 */
#include "scene/VeduvezPixelMesh.h"

#include <algorithm>
#include <cmath>

#include "common/PixelLandscape.h"

void VeduvezPixelMesh::Box(float x, float y, float w, float h, uint32_t rgb) const {
  // Written as !(w > 0), the test rejects NaN too.
  if (!Mesh || !(w > 0) || !(h > 0)) return;
  const engine::Color32 c = engine::ToColor32(engine::ToColor(PixelLandscape::Hex(rgb)) * Tint);
  const float l = Bounds.x + x, t = Bounds.yMax() - y;
  const int s = Mesh->CurrentVertCount();
  Mesh->AddVert({l, t - h}, c);
  Mesh->AddVert({l, t}, c);
  Mesh->AddVert({l + w, t}, c);
  Mesh->AddVert({l + w, t - h}, c);
  Mesh->AddTriangle(s, s + 1, s + 2);
  Mesh->AddTriangle(s + 2, s + 3, s);
}

void VeduvezPixelMesh::Plate(float x, float y, float w, float h, uint32_t rgb, float cut) const {
  const int k = static_cast<int>(std::floor(std::min(cut, std::min(w, h) / 2)));
  // With w 20, h 10 and cut 2, rows inset by 2, then 1, close both ends around a full-width box 6
  // high.
  for (int c = 0; c < k; ++c) {
    const float in = static_cast<float>(k - c);
    Box(x + in, y + c, w - 2 * in, 1, rgb);
    Box(x + in, y + h - c - 1, w - 2 * in, 1, rgb);
  }
  Box(x, y + k, w, h - 2 * k, rgb);
}
