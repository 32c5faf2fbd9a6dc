#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) { points_.resize(static_cast<size_t>(std::max(count, 0))); }

Vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < PositionCount() ? points_[index] : Vec3{};
}

void LineRenderer::SetPosition(int index, Vec3 p) {
  if (index >= 0 && index < PositionCount() && p.IsFinite()) points_[index] = p;
}

void LineRenderer::SetPositions(const Vec3* points, int count) {
  if (!points || count < 0) return;
  SetPositionCount(count);
  for (int i = 0; i < count; ++i) SetPosition(i, points[i]);
}

void LineRenderer::SetStartWidth(float w) {
  if (!std::isfinite(w)) return;
  startWidth_ = w;
  widthCurve_.reset();
}

void LineRenderer::SetEndWidth(float w) {
  if (!std::isfinite(w)) return;
  endWidth_ = w;
  widthCurve_.reset();
}

void LineRenderer::SetWidthMultiplier(float m) {
  if (std::isfinite(m)) widthMultiplier_ = m;
}

void LineRenderer::SetStartColor(Color c) {
  startColor_ = c;
  gradient_.reset();
}

void LineRenderer::SetEndColor(Color c) {
  endColor_ = c;
  gradient_.reset();
}

float LineRenderer::WidthAt(float t) const {
  float w = widthCurve_ ? widthCurve_->Evaluate(t) : mathf::LerpUnclamped(startWidth_, endWidth_, mathf::Clamp01(t));
  return std::max(0.0f, w * widthMultiplier_);
}

Color LineRenderer::ColorAt(float t) const {
  return gradient_ ? gradient_->Evaluate(t) : Color::Lerp(startColor_, endColor_, t);
}

void LineRenderer::BuildDrawItems(DrawList& list) {
  size_t n = points_.size();
  if (n < 2) return;
  // Points in the world, with repeats dropped (they have no direction).
  Affine2 toWorld = worldSpace_ ? Affine2{} : Owner().LocalToWorld();
  world_.clear();
  for (const Vec3& p : points_) {
    Vec2 w = toWorld.Apply(p.xy());
    if (world_.empty() || (w - world_.back()).SqrLength() > 1e-12f) world_.push_back(w);
  }
  bool loop = loop_ && world_.size() >= 3;
  if (loop && (world_.front() - world_.back()).SqrLength() <= 1e-12f) world_.pop_back();
  if (loop) world_.push_back(world_.front());
  n = world_.size();
  if (n < 2) return;
  along_.assign(n, 0);
  for (size_t i = 1; i < n; ++i) along_[i] = along_[i - 1] + Vec2::Distance(world_[i - 1], world_[i]);
  float total = along_.back();
  if (!(total > 0) || !std::isfinite(total)) return;

  const Material& mat = *SharedMaterial();
  const Texture* tex = mat.IsDestroyed() ? nullptr : mat.MainTexture().get();
  list.BeginItem(ComputeSortKey(), tex, Blend());

  // Each segment's direction, once: a joint's way in is the last joint's way out.
  dirs_.resize(n - 1);
  for (size_t seg = 0; seg + 1 < n; ++seg) dirs_[seg] = (world_[seg + 1] - world_[seg]).Normalized();
  auto inOut = [&](size_t i, Vec2& dIn, Vec2& dOut) {
    const bool first = i == 0, last = i == n - 1;
    if (loop) {
      dIn = dirs_[first ? n - 2 : i - 1];
      dOut = dirs_[last ? 0 : i];
    } else {
      dIn = first ? dirs_[0] : dirs_[i - 1];
      dOut = last ? dirs_[n - 2] : dirs_[i];
    }
  };
  // A joint is mitred (one station) or fans round its outer side.
  auto rounded = [&](Vec2 dIn, Vec2 dOut) {
    return cornerVertices_ > 0 && !(std::fabs(Vec2::Cross(dIn, dOut)) < 1e-4f && Vec2::Dot(dIn, dOut) > 0);
  };

  const bool caps = !loop && capVertices_ > 0;
  if (caps && capTurnsFor_ != capVertices_) {
    // The steps are the same for every cap of the line: their sines once, not per end per frame.
    capTurns_.clear();
    for (int k = 1; k <= capVertices_ + 1; ++k) {
      float r = 180.0f * k / (capVertices_ + 1) * kDeg2Rad;
      capTurns_.push_back({std::cos(r), std::sin(r)});
    }
    capTurnsFor_ = capVertices_;
  }
  // Room for every vertex and triangle, counted as they are made below.
  const uint32_t fan = static_cast<uint32_t>(cornerVertices_) + 2;
  uint32_t stations = 0;
  for (size_t i = 0; i < n; ++i) {
    Vec2 dIn, dOut;
    inOut(i, dIn, dOut);
    const bool end = !loop && (i == 0 || i == n - 1);
    stations += end || !rounded(dIn, dOut) ? 1 : loop && i == 0 ? 1 : fan;
  }
  const uint32_t capSize = caps ? static_cast<uint32_t>(capVertices_) + 3 : 0;
  DrawList::Span span = list.Reserve(2 * stations + 2 * capSize, 2 * stations + 2 * capSize);
  DrawVertex* out = span.vertices;
  uint32_t* tri = span.indices;
  uint32_t next = span.base;
  const Affine2 toDevice = list.Transform();
  auto vertex = [&](Vec2 p, Color32 c, float u, float v) {
    const Vec2 d = toDevice.Apply(p);
    *out++ = {d.x, d.y, c, u, v};
    return next++;
  };
  auto triangle = [&](uint32_t a, uint32_t b, uint32_t c) {
    tri[0] = a;
    tri[1] = b;
    tri[2] = c;
    tri += 3;
  };

  // Each station is a pair of vertices across the line; consecutive stations make quads.
  bool havePrev = false;
  uint32_t prevL = 0, prevR = 0;
  auto station = [&](Vec2 left, Vec2 right, float t, Color32 c) {
    uint32_t l = vertex(left, c, t, 1);
    uint32_t r = vertex(right, c, t, 0);
    if (havePrev) {
      triangle(prevL, prevR, r);
      triangle(prevL, r, l);
    }
    prevL = l;
    prevR = r;
    havePrev = true;
  };
  auto cap = [&](Vec2 p, Vec2 back, float hw, float t, Color32 c) {
    // A half disc behind the end: from the left side round the back to the right.
    if (!caps || hw <= 0) return;
    Vec2 left = back.Perp() * -1.0f;  // left of the travel direction (-back)
    uint32_t centre = vertex(p, c, t, 0.5f);
    uint32_t prev = vertex(p + left * hw, c, t, 1);
    for (int k = 1; k <= capVertices_ + 1; ++k) {
      const Vec2 turn = capTurns_[static_cast<size_t>(k - 1)];
      Vec2 d{left.x * turn.x - left.y * turn.y, left.x * turn.y + left.y * turn.x};  // left.Rotated(step k)
      uint32_t cur = vertex(p + d * hw, c, t, k == capVertices_ + 1 ? 0.0f : 0.5f);
      triangle(centre, prev, cur);
      prev = cur;
    }
  };

  for (size_t i = 0; i < n; ++i) {
    float t = along_[i] / total;
    float hw = WidthAt(t) * 0.5f;
    Color32 c = ToColor32(ColorAt(t));
    Vec2 p = world_[i];
    bool first = i == 0, last = i == n - 1;
    Vec2 dIn, dOut;
    inOut(i, dIn, dOut);
    Vec2 nIn = dIn.Perp(), nOut = dOut.Perp();
    if (!loop && first) {
      cap(p, dOut * -1.0f, hw, t, c);
      station(p + nOut * hw, p - nOut * hw, t, c);
      continue;
    }
    if (!loop && last) {
      station(p + nIn * hw, p - nIn * hw, t, c);
      cap(p, dIn, hw, t, c);
      continue;
    }
    float turn = Vec2::Cross(dIn, dOut);
    float cosA = Vec2::Dot(dIn, dOut);
    Vec2 bis = (nIn + nOut).Normalized();
    float denom = Vec2::Dot(bis, nIn);
    // Mitre length capped so near reversals do not shoot spikes.
    float miter = denom > 0.25f ? hw / denom : hw * 4.0f;
    if (bis.SqrLength() == 0) bis = nIn;
    if (!rounded(dIn, dOut)) {
      station(p + bis * miter, p - bis * miter, t, c);
      continue;
    }
    // Rounded joint: the inner side stays at the mitre point, the outer side fans
    // from the incoming to the outgoing normal.
    float side = turn > 0 ? -1.0f : 1.0f;  // +1: the outer side is the left
    Vec2 inner = p - bis * miter * side;
    float sweep = std::atan2(turn, cosA) * kRad2Deg;  // signed turn in degrees
    // A closed line starts at the end of its first joint's fan and ends with the whole fan.
    for (int k = loop && first ? cornerVertices_ + 1 : 0; k <= cornerVertices_ + 1; ++k) {
      // The fan's first step turns by (signed) zero: a cosine of 1 and a sine of that zero, without sincos.
      const float r = sweep * k / (cornerVertices_ + 1) * kDeg2Rad;
      const float cr = k == 0 ? 1.0f : std::cos(r), sr = k == 0 ? r : std::sin(r);
      Vec2 nk{nIn.x * cr - nIn.y * sr, nIn.x * sr + nIn.y * cr};  // nIn.Rotated(sweep * k / (cornerVertices_ + 1))
      Vec2 outer = p + nk * hw * side;
      if (side > 0)
        station(outer, inner, t, c);
      else
        station(inner, outer, t, c);
    }
  }
  // Every vertex made is used (a station's by the quad after or before it, a cap's by its fan).
  const auto made = static_cast<uint32_t>(out - span.vertices);
  const auto triangles = static_cast<uint32_t>(tri - span.indices) / 3;
  list.Commit(made, triangles, span.base, span.base + made - 1);
}

}  // namespace engine
