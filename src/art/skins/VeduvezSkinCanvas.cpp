/*
 * Rasterises shapes given in local units into the pixel buffer of one body part. Polygons and
 * ovals become masks; Shape, Panel, Oval and TwoTone colour them through Dot, which also writes
 * transparent pixels, while R, Poly and Line go through Paint and can be limited to pixels already
 * drawn. That split sets the order of calls: silhouettes first, details after. The family supplies
 * scale, ink, clipping and shading settings.
 */
#include "art/skins/VeduvezSkinCanvas.h"

#include <algorithm>
#include <cmath>

// Pixels is sized from the clamped members, so width and height have to be declared before it in
// the class. A negative size becomes zero and gives an empty buffer.
VeduvezSkinCanvas::VeduvezSkinCanvas(const VeduvezSkinFamily& f, int w, int h, VeduvezSkinOffset o)
    : family(f), width(std::max(w, 0)), height(std::max(h, 0)), offset(o),
      Pixels(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

// Centre of a pixel column in local units: with scale 2 and no offset, column 5 maps to 2.75.
float VeduvezSkinCanvas::LocalX(int c) const {
  return (static_cast<float>(c) + 0.5f) / static_cast<float>(family.Scale) - static_cast<float>(offset.x);
}
float VeduvezSkinCanvas::LocalY(int r) const {
  return (static_cast<float>(r) + 0.5f) / static_cast<float>(family.Scale) - static_cast<float>(offset.y);
}

void VeduvezSkinCanvas::Dot(int c, int r, uint32_t rgb) {
  if (Inside(c, r)) Pixels[static_cast<size_t>(r) * width + c] = PixelLandscape::Hex(rgb);
}

void VeduvezSkinCanvas::Paint(int c, int r, uint32_t rgb, bool clipped) {
  if (!Inside(c, r)) return;
  Pixel& p = Pixels[static_cast<size_t>(r) * width + c];
  if (clipped && p.a == 0) return;
  p = PixelLandscape::Hex(rgb);
}

// Turns a local box into half-open column and row ranges, cut to the canvas. With scale 2 and no
// offset, x 24 and w 2 give columns 48 to 51. A box off the canvas gives an empty range, so the
// callers' loops do nothing.
VeduvezSkinCanvas::Span VeduvezSkinCanvas::Cover(float x, float y, float w, float h) const {
  const float s = static_cast<float>(family.Scale);
  auto at = [&](float v) {
    const float p = std::floor(v * s);
    // Non-finite values become 0. The clamp precedes the cast because converting a float outside
    // the range of int is undefined.
    return std::isfinite(p) ? static_cast<int>(std::clamp(p, -1.0e6f, 1.0e6f)) : 0;
  };
  const float ox = static_cast<float>(offset.x), oy = static_cast<float>(offset.y);
  return {std::max(0, at(x + ox)), std::min(width, at(x + w + ox)), std::max(0, at(y + oy)),
          std::min(height, at(y + h + oy))};
}

void VeduvezSkinCanvas::R(int x, int y, int w, int h, uint32_t rgb) {
  const Span s = Cover(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
  for (int r = s.r0; r < s.r1; ++r)
    for (int c = s.c0; c < s.c1; ++c) Paint(c, r, rgb, family.ClipR);
}

// Ignores clipping and puts back default pixels, as on a new canvas. The hole gets no ink, since
// edges are found from masks and not from the buffer.
void VeduvezSkinCanvas::Clear(int x, int y, int w, int h) {
  const Span s = Cover(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
  for (int r = s.r0; r < s.r1; ++r)
    for (int c = s.c0; c < s.c1; ++c) Pixels[static_cast<size_t>(r) * width + c] = Pixel();
}

void VeduvezSkinCanvas::Line(float x0, float y0, float x1, float y1, float thickness, uint32_t rgb) {
  if (!std::isfinite(x0 + y0 + x1 + y1 + thickness)) return;
  if (family.Bresenham) {
    // End points are truncated and each step paints one whole unit, so thickness plays no part.
    // From (28, 25) to (32, 24) it colours (28, 25), (29, 25), (30, 24), (31, 24) and (32, 24).
    int x = static_cast<int>(x0), y = static_cast<int>(y0);
    const int xe = static_cast<int>(x1), ye = static_cast<int>(y1);
    const int dx = std::abs(xe - x), dy = std::abs(ye - y), sx = xe > x ? 1 : -1, sy = ye > y ? 1 : -1;
    int err = dx - dy;
    for (int guard = 0; guard < 100000; ++guard) {
      const Span s = Cover(static_cast<float>(x), static_cast<float>(y), 1, 1);
      for (int r = s.r0; r < s.r1; ++r)
        for (int c = s.c0; c < s.c1; ++c) Paint(c, r, rgb, family.ClipLine || family.ClipR);
      if (x == xe && y == ye) break;
      const int e2 = 2 * err;
      if (e2 >= -dy) err -= dy, x += sx;
      if (e2 <= dx) err += dx, y += sy;
    }
    return;
  }
  // Here the line is a capsule: pixels within h of the segment are painted. t is the position of
  // the nearest point, held between 0 and 1 to give round ends; a zero-length line becomes a disc.
  const float h = std::max(family.LineMin, thickness * 0.5f);
  const Span s = Cover(std::min(x0, x1) - h - 1, std::min(y0, y1) - h - 1, std::abs(x1 - x0) + 2 * h + 2,
                       std::abs(y1 - y0) + 2 * h + 2);
  const float scale = static_cast<float>(family.Scale);
  const float dx = x1 - x0, dy = y1 - y0, dd = dx * dx + dy * dy;
  for (int r = s.r0; r < s.r1; ++r)
    for (int c = s.c0; c < s.c1; ++c) {
      const float px = (static_cast<float>(c) + family.LineSample) / scale - static_cast<float>(offset.x) - x0;
      const float py = (static_cast<float>(r) + family.LineSample) / scale - static_cast<float>(offset.y) - y0;
      const float t = dd > 0 ? std::clamp((px * dx + py * dy) / dd, 0.0f, 1.0f) : 0.0f;
      const float ex = px - t * dx, ey = py - t * dy;
      if (ex * ex + ey * ey <= h * h) Paint(c, r, rgb, family.ClipLine);
    }
}

// Counts how often a ray from the point crosses the outline; an odd count means inside. Comparing
// y with both ends the same way counts a shared vertex once and skips horizontal edges, so the
// division never meets a zero yj - yi.
bool VeduvezSkinCanvas::Contains(float x, float y, const int* pts, int count) {
  const int n = count / 2;
  bool inside = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const float xi = static_cast<float>(pts[2 * i]), yi = static_cast<float>(pts[2 * i + 1]);
    const float xj = static_cast<float>(pts[2 * j]), yj = static_cast<float>(pts[2 * j + 1]);
    if ((y < yi) != (y < yj) && x < (y - yi) * (xj - xi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

VeduvezSkinMask VeduvezSkinCanvas::Mask(Points points) const {
  VeduvezSkinMask mask;
  mask.bits.resize(Pixels.size());
  // Fewer than three points enclose nothing, so the mask keeps no bits set.
  if (points.size() < 6) return mask;
  // Only the polygon's box can hold inside points; the test itself is exact.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  const int* p = points.begin();
  for (size_t i = 0; i + 1 < points.size(); i += 2) {
    x0 = std::min(x0, static_cast<float>(p[i])), x1 = std::max(x1, static_cast<float>(p[i]));
    y0 = std::min(y0, static_cast<float>(p[i + 1])), y1 = std::max(y1, static_cast<float>(p[i + 1]));
  }
  const Span s = Cover(x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2);
  mask.c0 = s.c0, mask.c1 = s.c1, mask.r0 = s.r0, mask.r1 = s.r1;
  for (int r = s.r0; r < s.r1; ++r) {
    const float y = LocalY(r);
    for (int c = s.c0; c < s.c1; ++c)
      mask.bits[static_cast<size_t>(r) * width + c] = Contains(LocalX(c), y, points);
  }
  return mask;
}

VeduvezSkinMask VeduvezSkinCanvas::OvalMask(float left, float bottom, float w, float h) const {
  VeduvezSkinMask mask;
  mask.bits.resize(Pixels.size());
  // Written as !(w > 0) so that NaN is refused along with zero and negative sizes, before the
  // radii are used as divisors.
  if (!(w > 0) || !(h > 0) || !std::isfinite(left + bottom + w + h)) return mask;
  const float cx = left + w / 2, cy = bottom + h / 2, rx = w / 2, ry = h / 2;
  const Span s = Cover(left - 1, bottom - 1, w + 2, h + 2);
  mask.c0 = s.c0, mask.c1 = s.c1, mask.r0 = s.r0, mask.r1 = s.r1;
  for (int r = s.r0; r < s.r1; ++r)
    for (int c = s.c0; c < s.c1; ++c) {
      const float u = (LocalX(c) - cx) / rx, v = (LocalY(r) - cy) / ry;
      mask.bits[static_cast<size_t>(r) * width + c] = u * u + v * v <= 1;
    }
  return mask;
}

// Looks one whole local unit away, so outlines are family.Scale pixels thick. Pixels that near the
// canvas border count as edge, which also keeps the four lookups inside the mask.
bool VeduvezSkinCanvas::Edge(const VeduvezSkinMask& mask, int c, int r) const {
  const int d = family.Scale;
  if (c < d || r < d || c >= width - d || r >= height - d) return true;
  auto in = [&](int cc, int rr) { return mask.bits[static_cast<size_t>(rr) * width + cc]; };
  return !in(c - d, r) || !in(c + d, r) || !in(c, r - d) || !in(c, r + d);
}

void VeduvezSkinCanvas::InkShape(const VeduvezSkinMask& mask, uint32_t rgb) {
  for (int r = mask.r0; r < mask.r1; ++r)
    for (int c = mask.c0; c < mask.c1; ++c)
      if (mask.bits[static_cast<size_t>(r) * width + c]) Dot(c, r, Edge(mask, c, r) ? family.Ink : rgb);
}

// The tone t mixes position across and up the shape with a band that peaks at BandAt. Edge pixels
// take a fixed ramp step where t is high enough and ink elsewhere, so the outline softens on the
// lit side.
void VeduvezSkinCanvas::Shade(const VeduvezSkinMask& mask, const Ramp& ramp, float left, float bottom, float w,
                              float h) {
  if (ramp.empty()) return;
  const VeduvezSkinShading& k = family.Shading;
  const float spanX = std::max(w, k.SpanFloor), spanY = std::max(h, k.SpanFloor);
  const int n = static_cast<int>(ramp.size());
  for (int r = mask.r0; r < mask.r1; ++r)
    for (int c = mask.c0; c < mask.c1; ++c) {
      if (!mask.bits[static_cast<size_t>(r) * width + c]) continue;
      float u = (LocalX(c) - left) / spanX, v = (LocalY(r) - bottom) / spanY;
      if (k.ClampUV) u = std::clamp(u, 0.0f, 1.0f), v = std::clamp(v, 0.0f, 1.0f);
      float t = k.Base + k.U * u + k.V * v + k.Band * (1 - 2 * std::abs(u - k.BandAt));
      if (k.ClampT) t = std::clamp(t, 0.0f, 1.0f);
      uint32_t rgb;
      if (Edge(mask, c, r)) {
        rgb = t > k.RimLit ? ramp[std::min(k.RimLitStep, n - 1)]
              : t > k.RimMid ? ramp[std::min(k.RimMidStep, n - 1)]
                             : family.Ink;
      } else if (k.Dithered || k.PerInterval) {
        // With five tones, t 0.72 gives s 2.88 and step 2. Dithering lifts that to 3 where c + 2r
        // is a multiple of 4: columns 0 and 4 on row 0, columns 2 and 6 on row 1.
        const float s = t * static_cast<float>(n - 1);
        int step = static_cast<int>(s);
        if (k.Dithered && s - static_cast<float>(step) > 0.83f && (c + 2 * r) % 4 == 0) ++step;
        rgb = ramp[std::clamp(step, 0, n - 1)];
      } else {
        // Equal bands instead: with five tones, t 0.72 gives tone 3, and t 1 gives 5, which the
        // clamp brings back to 4.
        rgb = ramp[std::clamp(static_cast<int>(std::floor(t * static_cast<float>(n))), 0, n - 1)];
      }
      Dot(c, r, rgb);
    }
}

void VeduvezSkinCanvas::Poly(uint32_t rgb, Points points) {
  const VeduvezSkinMask mask = Mask(points);
  for (int r = mask.r0; r < mask.r1; ++r)
    for (int c = mask.c0; c < mask.c1; ++c)
      if (mask.bits[static_cast<size_t>(r) * width + c]) Paint(c, r, rgb, family.ClipPoly);
}

namespace {
struct Box {
  float x0, y0, x1, y1;
};
Box BoxOf(VeduvezSkinCanvas::Points points) {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  const int* p = points.begin();
  for (size_t i = 0; i + 1 < points.size(); i += 2) {
    b.x0 = std::min(b.x0, static_cast<float>(p[i]));
    b.x1 = std::max(b.x1, static_cast<float>(p[i]));
    b.y0 = std::min(b.y0, static_cast<float>(p[i + 1]));
    b.y1 = std::max(b.y1, static_cast<float>(p[i + 1]));
  }
  return b;
}
}  // namespace

void VeduvezSkinCanvas::Shape(uint32_t rgb, Points points) {
  // Five equal tones send a flat colour through Shade: the fill stays even, but lit edges take
  // that colour in place of ink.
  if (family.RampedShapes) return Panel(Ramp(5, rgb), points);
  InkShape(Mask(points), rgb);
}

void VeduvezSkinCanvas::Oval(uint32_t rgb, float left, float bottom, float w, float h) {
  if (family.RampedShapes) return Oval(Ramp(5, rgb), left, bottom, w, h);
  InkShape(OvalMask(left, bottom, w, h), rgb);
}

void VeduvezSkinCanvas::Panel(const Ramp& ramp, Points points) {
  const Box b = BoxOf(points);
  Shade(Mask(points), ramp, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
}

// share is the shadowed part of the width, measured from the left: on a box from x 10 to 30, a
// share of 0.25 puts the split at 15.
void VeduvezSkinCanvas::TwoTone(uint32_t fill, uint32_t shadow, Points points, float share) {
  const Box b = BoxOf(points);
  const VeduvezSkinMask mask = Mask(points);
  const float split = b.x0 + share * (b.x1 - b.x0);
  for (int r = mask.r0; r < mask.r1; ++r)
    for (int c = mask.c0; c < mask.c1; ++c)
      if (mask.bits[static_cast<size_t>(r) * width + c])
        Dot(c, r, Edge(mask, c, r) ? family.Ink : LocalX(c) < split ? shadow : fill);
}

void VeduvezSkinCanvas::Oval(const Ramp& ramp, float left, float bottom, float w, float h) {
  Shade(OvalMask(left, bottom, w, h), ramp, left, bottom, w, h);
}

void VeduvezSkinCanvas::Recede() { VeduvezSkinLayout::Recede(Pixels, family.RecedeR, family.RecedeG, family.RecedeB); }
