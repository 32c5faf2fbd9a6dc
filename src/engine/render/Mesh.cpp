/*
 * Fills, measures and empties the lists of a triangle mesh. Each setter replaces one list and
 * compares nothing with the others, so colours, uvs and indices may not match the vertex count,
 * and the drawing code has to allow for that. Once Destroy has run, the setters return at once and
 * the mesh stays empty.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Mesh> Mesh::Create(std::string name) {
  std::shared_ptr<Mesh> m(new Mesh());
  m->name_ = std::move(name);
  return m;
}

void Mesh::Clear() {
  positions_.clear();
  colors_.clear();
  uvs_.clear();
  indices_.clear();
}

void Mesh::SetVertices(const Vec3* positions, size_t count) {
  if (destroyed_) return;
  // A null pointer counts as an empty list whatever the count says, so the old positions still go.
  positions_.assign(positions, positions + (positions ? count : 0));
}

void Mesh::SetVertices(const std::vector<Vec2>& positions) {
  if (destroyed_) return;
  positions_.resize(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) positions_[i] = {positions[i], 0};
}

void Mesh::SetColors(const Color32* colors, size_t count) {
  if (destroyed_) return;
  colors_.assign(colors, colors + (colors ? count : 0));
}

void Mesh::SetColors(const std::vector<Color>& colors) {
  if (destroyed_) return;
  colors_.resize(colors.size());
  for (size_t i = 0; i < colors.size(); ++i) colors_[i] = ToColor32(colors[i]);
}

void Mesh::SetUVs(const Vec2* uvs, size_t count) {
  if (destroyed_) return;
  uvs_.assign(uvs, uvs + (uvs ? count : 0));
}

void Mesh::SetTriangles(const uint32_t* indices, size_t count) {
  if (destroyed_) return;
  // Seven indices become six.
  count -= count % 3;
  indices_.assign(indices, indices + (indices ? count : 0));
}

void Mesh::SetTriangles(const std::vector<int>& indices) {
  if (destroyed_) return;
  size_t count = indices.size() - indices.size() % 3;
  indices_.resize(count);
  // A negative index becomes the largest 32-bit value, which fails the range test at drawing like
  // any other index past the vertices.
  for (size_t i = 0; i < count; ++i) indices_[i] = indices[i] < 0 ? UINT32_MAX : static_cast<uint32_t>(indices[i]);
}

Rect Mesh::Bounds() const {
  if (positions_.empty()) return {};
  // Starting from the first vertex, not from zero, keeps the origin out of the bounds: x from 2 to
  // 5 gives a width of 3.
  float x0 = positions_[0].x, x1 = x0, y0 = positions_[0].y, y1 = y0;
  for (const Vec3& p : positions_) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void Mesh::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  Clear();
  positions_.shrink_to_fit();
  colors_.shrink_to_fit();
  uvs_.shrink_to_fit();
  indices_.shrink_to_fit();
}

}  // namespace engine
