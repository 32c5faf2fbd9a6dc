#pragma once
// Source-over blending of 8-bit straight-alpha pixels, shared by the software
// rasteriser and the pixel painters so both composite to the same bytes.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

/// Straight-alpha source-over of 8-bit pixels: src drawn on top of dst, integer arithmetic rounding down.
constexpr Color32 BlendOver(Color32 src, Color32 dst) {
  if (src.a == 0) return dst;
  if (src.a == 255 || dst.a == 0) return src;
  if (dst.a == 255) {
    // The usual case (an opaque picture): the result alpha is 255, so the
    // divisions below are by a constant; the same bytes as the general form.
    const int k = 255 - src.a;
    auto over = [&](int s, int d) { return static_cast<uint8_t>((src.a * s + k * d) / 255); };
    return {over(src.r, dst.r), over(src.g, dst.g), over(src.b, dst.b), 255};
  }
  const int k = (255 - src.a) * dst.a / 255;
  const int a = src.a + k;
  auto channel = [&](int s, int d) { return static_cast<uint8_t>((src.a * s + k * d) / a); };
  return {channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b), static_cast<uint8_t>(a)};
}

}  // namespace engine
