#pragma once
// The frame's list of draw items: triangles in device pixels, each item with
// its texture, blend mode, clip rectangle and sort key. Renderers fill one
// list for the world (sorted before drawing); UI canvases fill another that is
// drawn after the world in the order they add to it (see OverlayDrawer.h).
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

/// One vertex as the device takes it: position in device pixels (y down from the top-left), 8-bit colour, uv.
struct DrawVertex {
  float x = 0, y = 0;
  Color32 color;
  float u = 0, v = 0;
};

/// An allocator that leaves elements made without a value as they are: the
/// room a draw list reserves is written over at once, so zeroing it first
/// would be wasted (its element types are aggregates of plain numbers).
template <class T>
struct UnsetAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UnsetAllocator<U>;
  };
  UnsetAllocator() = default;
  template <class U>
  UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

/// One level of a sort key: a sorting group or the renderer itself.
struct SortLevel {
  int layer = 0;      ///< sorting layer value; lower draws first
  int order = 0;      ///< sorting order; lower draws first
  float depth = 0;    ///< world z; larger (further from the camera) draws first
  uint32_t id = 0;    ///< instance id: creation order for the last ties
};

/// Where an item sorts: from its outermost sorting group down to the renderer.
struct SortKey {
  static constexpr int kMaxLevels = 4;
  std::array<SortLevel, kMaxLevels> levels{};
  int count = 0;
  /// True when a draws before b.
  static bool Before(const SortKey& a, const SortKey& b);
};

/// Triangles for the device, grouped into sortable items.
class DrawList {
 public:
  /// Affine map from the caller's coordinates (world metres, or screen pixels
  /// with y up) into device pixels; applied by AddVertex.
  void SetTransform(const Affine2& toDevice) {
    toDevice_ = toDevice;
    parentId_ = 0;
  }
  const Affine2& Transform() const { return toDevice_; }
  /// Clip rectangle for the items begun after this, in the caller's coordinates
  /// (mapped through the transform); nullptr removes it.
  void SetClip(const Rect* rect);

  /// The device pixels the list is drawn into (0, 0, width, height); items
  /// wholly outside them may be left out. Without one (the default) nothing is.
  void SetView(int width, int height) { viewWidth_ = width; viewHeight_ = height; }
  /// True, and counted, when the local rectangle mapped by `localToDevice` lies
  /// wholly outside the view with a margin, so that drawing it would change no pixel.
  bool Cull(const Affine2& localToDevice, const Rect& local);
  /// The same for whatever lies within `radius` of `centre`, both mapped by `toDevice`.
  bool CullAround(const Affine2& toDevice, Vec2 centre, float radius);
  /// Items left out by Cull since the last Clear.
  int Culled() const { return culled_; }
  /// False while no view is set: Cull then leaves nothing out.
  bool HasView() const { return viewWidth_ > 0 && viewHeight_ > 0; }
  /// For cull tests: the map into device pixels of the world of the object with
  /// instance id `parentId`, as `make` works it out; remembered for the next
  /// renderer under the same parent until the list is cleared or its transform set.
  template <class Make>
  const Affine2& ParentToDevice(uint32_t parentId, Make&& make) {
    if (parentId != parentId_ || parentId == 0) {
      parentToDevice_ = make();
      parentId_ = parentId;
    }
    return parentToDevice_;
  }

  /// Starts an item; the vertices and triangles added next belong to it. A
  /// null or destroyed texture draws plain white.
  void BeginItem(const SortKey& key, const Texture* texture, BlendMode blend);
  /// Adds a vertex of the current item (position through the transform); returns its index in the item.
  uint32_t AddVertex(Vec2 p, Color32 c, Vec2 uv) {
    Vec2 d = toDevice_.Apply(p);
    return AddDeviceVertex({d.x, d.y, c, uv.x, uv.y});
  }
  /// A vertex already in device pixels.
  uint32_t AddDeviceVertex(const DrawVertex& v) {
    if (items_.empty()) BeginItem({}, nullptr, BlendMode::Normal);
    vertices_.push_back(v);
    return static_cast<uint32_t>(vertices_.size() - 1 - items_.back().firstVertex);
  }
  /// Indices past the current item's vertices drop the triangle.
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    if (items_.empty()) return;
    Item& it = items_.back();
    const uint32_t n = static_cast<uint32_t>(vertices_.size()) - it.firstVertex;
    const uint32_t highest = std::max(a, std::max(b, c));
    if (highest >= n) return;
    const uint32_t lowest = std::min(a, std::min(b, c));
    // The item's fields before the insert: after it they would be read back from memory.
    it.indexCount += 3;
    if (lowest < it.lowest) it.lowest = lowest;
    if (highest > it.highest) it.highest = highest;
    indices_.insert(indices_.end(), {a, b, c});
  }
  /// Room to write many vertices and triangles of the current item at once (for
  /// renderers that make hundreds a frame): at most `vertices` vertices, in
  /// device pixels, and `triangles` triangles, as item-local indices. `base` is
  /// the item-local index of vertices[0]. Commit before adding anything else.
  struct Span {
    DrawVertex* vertices;
    uint32_t* indices;
    uint32_t base;
  };
  Span Reserve(uint32_t vertices, uint32_t triangles);
  /// Keeps the first `vertices` and `triangles` written since Reserve. The
  /// caller vouches for the indices: each below the item's vertices, and
  /// `lowest` and `highest` the smallest and largest of them.
  void Commit(uint32_t vertices, uint32_t triangles, uint32_t lowest, uint32_t highest);
  /// A quad a-b-c-d (any winding) as two triangles.
  void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
  }
  /// A triangle whose uvs may leave 0..1: cut along whole uv lines so each
  /// piece reads the texture repeated (Repeat) or its edge pixels (Clamp).
  void AddTriangleWrapped(uint32_t a, uint32_t b, uint32_t c, WrapMode wrap);

  /// Orders the items by their keys (stable).
  void Sort();
  void Clear();

  struct Item {
    SortKey key;
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Normal;
    bool clipped = false;
    Rect clip;
    uint32_t firstVertex = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    /// The smallest and largest vertex its triangles use (item-local; meaningful with indexCount > 0).
    uint32_t lowest = UINT32_MAX, highest = 0;
  };
  const std::vector<Item>& Items() const { return items_; }
  const std::vector<uint32_t>& Order() const { return order_; }
  using VertexList = std::vector<DrawVertex, UnsetAllocator<DrawVertex>>;
  using IndexList = std::vector<uint32_t, UnsetAllocator<uint32_t>>;
  const VertexList& Vertices() const { return vertices_; }
  /// Clamps every uv into 0..1: devices refuse a batch with any vertex outside
  /// it, used or not. Vertices outside are used only by cut triangles (which
  /// copied them) or by callers that never cut, so what is drawn stays the same.
  void ClampUvs();
  /// Indices are relative to their item's first vertex.
  const IndexList& Indices() const { return indices_; }

 private:
  // True, and counted, when the box of half extents ex, ey about (cx, cy) lies outside the view with the margin.
  bool Outside(float cx, float cy, float ex, float ey);
  Affine2 toDevice_{};
  int viewWidth_ = 0, viewHeight_ = 0;
  int culled_ = 0;
  uint32_t parentId_ = 0;  // whose map parentToDevice_ is (0: none)
  Affine2 parentToDevice_{};
  bool clipped_ = false;
  Rect clip_;
  std::vector<Item> items_;
  std::vector<uint32_t> order_;
  VertexList vertices_;
  IndexList indices_;
  size_t reservedVertices_ = 0, reservedIndices_ = 0;  // where the last Reserve's room starts
  std::vector<DrawVertex> scratch_[2];
  std::vector<float> edges_[2];  // the uv grid lines a wrapped triangle is cut along, u then v
};

}  // namespace engine
