#pragma once
// A triangle mesh in local units: positions, per-vertex colours, uvs and
// 32-bit triangle indices. Effects rewrite a mesh every frame; the setters copy
// into storage that keeps its capacity, so a steady-size rewrite allocates nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Geometry drawn by a MeshRenderer; owned by its maker through a shared_ptr.
class Mesh {
 public:
  static std::shared_ptr<Mesh> Create(std::string name = {});

  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  /// Empties every list, keeping their capacity.
  void Clear();
  void SetVertices(const Vec3* positions, size_t count);
  void SetVertices(const std::vector<Vec3>& positions) { SetVertices(positions.data(), positions.size()); }
  void SetVertices(const std::vector<Vec2>& positions);
  /// 8-bit colours per vertex (missing ones draw white).
  void SetColors(const Color32* colors, size_t count);
  void SetColors(const std::vector<Color32>& colors) { SetColors(colors.data(), colors.size()); }
  /// Float colours, clamped to 8 bits here.
  void SetColors(const std::vector<Color>& colors);
  /// Texture coordinates per vertex (missing ones read 0, 0); may leave 0..1.
  void SetUVs(const Vec2* uvs, size_t count);
  void SetUVs(const std::vector<Vec2>& uvs) { SetUVs(uvs.data(), uvs.size()); }
  /// Triangle list; a count not a multiple of 3 drops the rest, indices past the vertices skip their triangle.
  void SetTriangles(const uint32_t* indices, size_t count);
  void SetTriangles(const std::vector<uint32_t>& indices) { SetTriangles(indices.data(), indices.size()); }
  void SetTriangles(const std::vector<int>& indices);
  /// A hint that the mesh changes every frame (accepted; storage is reused regardless).
  void MarkDynamic() { dynamic_ = true; }
  bool IsDynamic() const { return dynamic_; }

  const std::vector<Vec3>& Vertices() const { return positions_; }
  const std::vector<Color32>& Colors() const { return colors_; }
  const std::vector<Vec2>& UVs() const { return uvs_; }
  const std::vector<uint32_t>& Triangles() const { return indices_; }
  /// Axis-aligned bounds of the positions (local units); empty for no vertices.
  Rect Bounds() const;
  void RecalculateBounds() {}

  /// Empties the mesh for good. Safe twice.
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }

 private:
  Mesh() = default;
  std::string name_;
  std::vector<Vec3> positions_;
  std::vector<Color32> colors_;
  std::vector<Vec2> uvs_;
  std::vector<uint32_t> indices_;
  bool dynamic_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
