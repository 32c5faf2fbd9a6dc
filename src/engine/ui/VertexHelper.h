#pragma once
// The mesh a UI graphic fills: vertices in the graphic's local canvas units
// (y up) with 8-bit colours and texture coordinates (v up), and triangles.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// One UI vertex: position in local canvas units, colour, texture coordinate (0..1, v up).
struct UiVertex {
  Vec2 position;
  Color32 color{255, 255, 255, 255};
  Vec2 uv;
};

/// Builder of a graphic's mesh: vertices plus triangles indexing them.
class VertexHelper {
 public:
  void Clear() {
    vertices_.clear();
    indices_.clear();
  }
  int CurrentVertCount() const { return static_cast<int>(vertices_.size()); }
  int CurrentIndexCount() const { return static_cast<int>(indices_.size()); }
  void AddVert(const UiVertex& v) { vertices_.push_back(v); }
  void AddVert(Vec2 position, Color32 color, Vec2 uv = {}) { vertices_.push_back({position, color, uv}); }
  /// Indices out of range are ignored.
  void AddTriangle(int a, int b, int c) {
    int n = CurrentVertCount();
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) return;
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
  }
  /// Four vertices (bottom-left, top-left, top-right, bottom-right) and triangles (0,1,2), (2,3,0).
  void AddQuad(const UiVertex (&v)[4]) {
    int s = CurrentVertCount();
    for (const UiVertex& q : v) vertices_.push_back(q);
    AddTriangle(s, s + 1, s + 2);
    AddTriangle(s + 2, s + 3, s);
  }
  /// A flat quad over `r` in one colour, uv spanning `uv`; nothing for an empty rectangle.
  void AddRect(const Rect& r, Color32 color, const Rect& uv = {0, 0, 1, 1}) {
    if (!(r.width > 0) || !(r.height > 0)) return;
    UiVertex q[4] = {{{r.xMin(), r.yMin()}, color, {uv.xMin(), uv.yMin()}},
                     {{r.xMin(), r.yMax()}, color, {uv.xMin(), uv.yMax()}},
                     {{r.xMax(), r.yMax()}, color, {uv.xMax(), uv.yMax()}},
                     {{r.xMax(), r.yMin()}, color, {uv.xMax(), uv.yMin()}}};
    AddQuad(q);
  }
  UiVertex& Vertex(int i) { return vertices_[static_cast<size_t>(i)]; }
  std::vector<UiVertex>& Vertices() { return vertices_; }
  const std::vector<UiVertex>& Vertices() const { return vertices_; }
  std::vector<int>& Indices() { return indices_; }
  const std::vector<int>& Indices() const { return indices_; }

 private:
  std::vector<UiVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
