#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool SortKey::Before(const SortKey& a, const SortKey& b) {
  int n = std::min(a.count, b.count);
  for (int i = 0; i < n; ++i) {
    const SortLevel& x = a.levels[i];
    const SortLevel& y = b.levels[i];
    if (x.layer != y.layer) return x.layer < y.layer;
    if (x.order != y.order) return x.order < y.order;
    if (x.depth != y.depth) return x.depth > y.depth;
    if (x.id != y.id) return x.id < y.id;
  }
  // Same chain so far: the group itself (shorter key) has nothing of its own to draw.
  return a.count < b.count;
}

void DrawList::SetClip(const Rect* rect) {
  clipped_ = rect != nullptr;
  if (!rect) return;
  Vec2 a = toDevice_.Apply({rect->x, rect->y}), b = toDevice_.Apply({rect->xMax(), rect->yMax()});
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  clip_ = {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

bool DrawList::Cull(const Affine2& localToDevice, const Rect& local) {
  if (!HasView()) return false;
  // The mapped rectangle's box from its centre and half extents: the same box
  // as its four corners' but for rounding.
  const Vec2 c = localToDevice.Apply(local.center());
  const float hw = local.width * 0.5f, hh = local.height * 0.5f;
  return Outside(c.x, c.y, std::fabs(localToDevice.m00) * hw + std::fabs(localToDevice.m01) * hh,
                 std::fabs(localToDevice.m10) * hw + std::fabs(localToDevice.m11) * hh);
}

bool DrawList::CullAround(const Affine2& toDevice, Vec2 centre, float radius) {
  if (!HasView()) return false;
  // A vector of length r maps to at most (|m00| + |m01|) r across and (|m10| + |m11|) r down.
  const Vec2 c = toDevice.Apply(centre);
  return Outside(c.x, c.y, (std::fabs(toDevice.m00) + std::fabs(toDevice.m01)) * radius,
                 (std::fabs(toDevice.m10) + std::fabs(toDevice.m11)) * radius);
}

bool DrawList::Outside(float cx, float cy, float ex, float ey) {
  const float x0 = cx - ex, x1 = cx + ex, y0 = cy - ey, y1 = cy + ey;
  if (!std::isfinite(x0 + x1 + y0 + y1)) return false;  // let the drawing decide
  // Pixel centres lie at +0.5; two pixels of margin cover the rounding between
  // this mapping (or a parent's shared map times the local one) and the vertices' own.
  constexpr float kMargin = 2;
  const bool outside = x1 < -kMargin || y1 < -kMargin || x0 > static_cast<float>(viewWidth_) + kMargin ||
                       y0 > static_cast<float>(viewHeight_) + kMargin;
  if (outside) ++culled_;
  return outside;
}

void DrawList::BeginItem(const SortKey& key, const Texture* texture, BlendMode blend) {
  Item it;
  it.key = key;
  it.texture = (texture && !texture->IsDestroyed()) ? texture : Texture::White().get();
  it.blend = blend;
  it.clipped = clipped_;
  it.clip = clip_;
  it.firstVertex = static_cast<uint32_t>(vertices_.size());
  it.firstIndex = static_cast<uint32_t>(indices_.size());
  order_.push_back(static_cast<uint32_t>(items_.size()));
  items_.push_back(it);
}

DrawList::Span DrawList::Reserve(uint32_t vertices, uint32_t triangles) {
  if (items_.empty()) BeginItem({}, nullptr, BlendMode::Normal);
  reservedVertices_ = vertices_.size();
  reservedIndices_ = indices_.size();
  vertices_.resize(reservedVertices_ + vertices);
  indices_.resize(reservedIndices_ + 3 * size_t{triangles});
  return {vertices_.data() + reservedVertices_, indices_.data() + reservedIndices_,
          static_cast<uint32_t>(reservedVertices_ - items_.back().firstVertex)};
}

void DrawList::Commit(uint32_t vertices, uint32_t triangles, uint32_t lowest, uint32_t highest) {
  vertices_.resize(std::min(vertices_.size(), reservedVertices_ + vertices));
  indices_.resize(std::min(indices_.size(), reservedIndices_ + 3 * size_t{triangles}));
  if (triangles == 0 || items_.empty()) return;
  Item& it = items_.back();
  it.indexCount += 3 * triangles;
  it.lowest = std::min(it.lowest, lowest);
  it.highest = std::max(it.highest, highest);
}

namespace {
DrawVertex Mix(const DrawVertex& a, const DrawVertex& b, float t) {
  auto ch = [t](uint8_t x, uint8_t y) {
    return static_cast<uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
  };
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
          {ch(a.color.r, b.color.r), ch(a.color.g, b.color.g), ch(a.color.b, b.color.b), ch(a.color.a, b.color.a)},
          a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
}
// Keeps the part of a convex polygon where sign * (coordinate - edge) >= 0.
void ClipPolygon(const std::vector<DrawVertex>& in, std::vector<DrawVertex>& out, bool onU, float edge, float sign) {
  out.clear();
  size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    const DrawVertex& p = in[i];
    const DrawVertex& q = in[(i + 1) % n];
    float dp = sign * ((onU ? p.u : p.v) - edge), dq = sign * ((onU ? q.u : q.v) - edge);
    if (dp >= 0) out.push_back(p);
    if ((dp >= 0) != (dq >= 0)) out.push_back(Mix(p, q, dp / (dp - dq)));
  }
}
}  // namespace

void DrawList::AddTriangleWrapped(uint32_t a, uint32_t b, uint32_t c, WrapMode wrap) {
  if (items_.empty()) return;
  uint32_t base = items_.back().firstVertex;
  uint32_t n = static_cast<uint32_t>(vertices_.size()) - base;
  if (a >= n || b >= n || c >= n) return;
  const DrawVertex tri[3] = {vertices_[base + a], vertices_[base + b], vertices_[base + c]};
  float u0 = std::min({tri[0].u, tri[1].u, tri[2].u}), u1 = std::max({tri[0].u, tri[1].u, tri[2].u});
  float v0 = std::min({tri[0].v, tri[1].v, tri[2].v}), v1 = std::max({tri[0].v, tri[1].v, tri[2].v});
  if (!std::isfinite(u0 + u1 + v0 + v1)) return;
  if (u0 >= 0 && u1 <= 1 && v0 >= 0 && v1 <= 1) {
    AddTriangle(a, b, c);
    return;
  }

  // Cells of the uv grid the triangle covers; for clamping only the three
  // bands below 0, inside 0..1 and above 1 matter on each axis.
  auto cells = [wrap](float lo, float hi, std::vector<float>& edges) {
    edges.clear();
    if (wrap == WrapMode::Repeat) {
      float first = std::floor(lo), last = std::ceil(hi);
      if (last - first > 64) return false;  // hostile uvs: not worth thousands of slivers
      for (float k = first; k <= last; k += 1) edges.push_back(k);
      if (edges.size() < 2) edges.push_back(first + 1);
    } else {
      edges.push_back(std::min(lo, 0.0f));
      if (lo < 0 && hi > 0) edges.push_back(0);
      if (lo < 1 && hi > 1) edges.push_back(1);
      edges.push_back(std::max(hi, 1.0f));
    }
    return true;
  };
  // Kept between calls: a repeating mesh is cut every frame.
  std::vector<float>& ue = edges_[0];
  std::vector<float>& ve = edges_[1];
  if (!cells(u0, u1, ue) || !cells(v0, v1, ve)) {
    // Too many repeats: draw once with clamped uvs rather than not at all.
    for (uint32_t i : {a, b, c}) {
      DrawVertex& v = vertices_[base + i];
      v.u = mathf::Clamp01(v.u);
      v.v = mathf::Clamp01(v.v);
    }
    AddTriangle(a, b, c);
    return;
  }
  std::vector<DrawVertex>& poly = scratch_[0];
  std::vector<DrawVertex>& tmp = scratch_[1];
  for (size_t i = 0; i + 1 < ue.size(); ++i) {
    for (size_t j = 0; j + 1 < ve.size(); ++j) {
      poly.assign(tri, tri + 3);
      ClipPolygon(poly, tmp, true, ue[i], 1);
      ClipPolygon(tmp, poly, true, ue[i + 1], -1);
      ClipPolygon(poly, tmp, false, ve[j], 1);
      ClipPolygon(tmp, poly, false, ve[j + 1], -1);
      if (poly.size() < 3) continue;
      float cu = (ue[i] + ue[i + 1]) * 0.5f, cv = (ve[j] + ve[j + 1]) * 0.5f;
      float su = wrap == WrapMode::Repeat ? std::floor(cu) : 0, sv = wrap == WrapMode::Repeat ? std::floor(cv) : 0;
      uint32_t first = 0;
      for (size_t k = 0; k < poly.size(); ++k) {
        DrawVertex v = poly[k];
        v.u = mathf::Clamp01(v.u - su);
        v.v = mathf::Clamp01(v.v - sv);
        uint32_t idx = AddDeviceVertex(v);
        if (k == 0) first = idx;
      }
      for (size_t k = 1; k + 1 < poly.size(); ++k)
        AddTriangle(first, first + static_cast<uint32_t>(k), first + static_cast<uint32_t>(k + 1));
    }
  }
}

void DrawList::ClampUvs() {
  for (DrawVertex& v : vertices_) {
    v.u = std::isfinite(v.u) ? mathf::Clamp01(v.u) : 0.0f;
    v.v = std::isfinite(v.v) ? mathf::Clamp01(v.v) : 0.0f;
  }
}

void DrawList::Sort() {
  auto before = [this](uint32_t a, uint32_t b) { return SortKey::Before(items_[a].key, items_[b].key); };
  // A list built nearly in order is sorted but for some items at its end: only
  // those are sorted, then merged in (stably, so the same order as sorting all).
  const auto sorted = std::is_sorted_until(order_.begin(), order_.end(), before);
  if (sorted == order_.end()) return;
  std::stable_sort(sorted, order_.end(), before);
  std::inplace_merge(order_.begin(), sorted, order_.end(), before);
}

void DrawList::Clear() {
  culled_ = 0;
  parentId_ = 0;
  items_.clear();
  order_.clear();
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine
