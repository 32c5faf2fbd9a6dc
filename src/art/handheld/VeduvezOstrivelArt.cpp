/*
 * Draws the sword as a still body and a ring of teeth on canvases of one size. DrawChain asks
 * ChainPoint for each tooth's place on the loop and the outward direction there, then tests nearby
 * pixels in the tooth's own axes. The loop and the rounded bar in DrawBody share the arc centres
 * (80, 36) and (166, 36), so they must move together.
 */
#include "art/handheld/VeduvezOstrivelArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void VeduvezOstrivelArt::ChainPoint(float d, engine::Vec2& point, engine::Vec2& outward) {
  if (!std::isfinite(d)) d = 0;
  // Rounding down wraps negative distances too: -10 becomes about 243.7. The clamp after it
  // catches a rounding error at either end.
  d = d - std::floor(d / LoopLength) * LoopLength;
  d = std::clamp(d, 0.0f, LoopLength);
  constexpr float pi = std::numbers::pi_v<float>;
  // Distance runs counterclockwise from (80, 23): lower straight, right half circle (13 pi =
  // 40.84), upper straight, left half circle. At d = 106.42 the angle is 0 and the point is (179,
  // 36).
  if (d < 86.0f) {
    point = {80 + d, 23};
    outward = {0, -1};
  } else if (d < 126.840706f) {
    const float a = (d - 86.0f) / 13.0f - pi / 2;
    outward = {std::cos(a), std::sin(a)};
    point = {166 + 13 * outward.x, 36 + 13 * outward.y};
  } else if (d < 212.8407f) {
    point = {166 - (d - 86.0f - 40.840706f), 49};
    outward = {0, 1};
  } else {
    const float a = (d - 172.0f - 40.840706f) / 13.0f + pi / 2;
    outward = {std::cos(a), std::sin(a)};
    point = {80 + 13 * outward.x, 36 + 13 * outward.y};
  }
}

void VeduvezOstrivelArt::DrawChain(PixelObjectPainter& p, float phase) {
  // With a phase of NaN, ChainPoint would take every distance as 0 and stack all the teeth on one
  // spot.
  if (!std::isfinite(phase)) phase = 0;
  // Whole pitches are dropped first: 28 x ToothPitch falls a hair short of the loop, so phase 1
  // would otherwise shift the teeth by a rounding error instead of repeating phase 0.
  phase -= std::floor(phase);
  for (int i = 0; i < 28; ++i) {
    engine::Vec2 c, n;
    ChainPoint((static_cast<float>(i) + phase) * ToothPitch, c, n);
    const int x0 = static_cast<int>(std::floor(c.x)) - 7, x1 = static_cast<int>(std::ceil(c.x)) + 7;
    const int y0 = static_cast<int>(std::floor(c.y)) - 7, y1 = static_cast<int>(std::ceil(c.y)) + 7;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        if (x < 76 || x > 184) continue;
        const float dx = static_cast<float>(x) + 0.5f - c.x, dy = static_cast<float>(y) + 0.5f - c.y;
        // g measures outward from the rail and h along the running direction, so one test shapes
        // the teeth on straights and arcs alike.
        const float g = n.x * dx + n.y * dy, h = n.x * dy - n.y * dx;
        // The front edge stays at h = 3 while the back edge moves from -3 at the rail to -0.5 at g
        // = 5, which gives the hook its slant.
        if (g < -2 || g > 5 || h < std::max(g, 0.0f) * 0.5f - 3 || h > 3) continue;
        p.R(x, y, 1, 1, g > 3.5f ? Light : h > 1.5f ? Ink : g > 0 ? Steel : Shadow);
      }
  }
}

void VeduvezOstrivelArt::DrawBody(PixelObjectPainter& p) {
  for (int x = 70; x <= 180; ++x) {
    const int b = x - std::clamp(x, 80, 166);
    // Half the bar's height: 14 along the straight part, one pixel more than the rail radius,
    // falling to 0 at column 180. Steel and Shadow are inset by 2 and 5 rows, hence the tests on
    // c.
    const int c = static_cast<int>(std::floor(std::sqrt(std::max(0.0f, static_cast<float>(196 - b * b)))));
    p.R(x, 36 - c, 1, 2 * c + 1, Ink);
    if (c >= 3) p.R(x, 38 - c, 1, 2 * c - 3, Steel);
    if (c >= 6) p.R(x, 41 - c, 1, 2 * c - 9, Shadow);
  }
  p.Chamfer(77, 27, 97, 19, 5, Ink);
  p.Chamfer(79, 29, 92, 15, 4, Red);
  p.R(84, 41, 80, 2, RedLight);
  p.R(82, 29, 83, 3, 0x722F35);
  p.R(98, 35, 46, 2, 0xC45446);
  p.R(142, 38, 18, 1, Light);
  p.R(147, 37, 10, 1, Shadow);
  p.R(111, 32, 13, 1, Ink);
  p.R(112, 33, 10, 1, RedLight);
  for (int x = 84; x <= 164; x += 20) {
    p.R(x, 30, 3, 3, Ink);
    p.R(x + 1, 31, 1, 1, Light);
    p.R(x, 41, 3, 3, Ink);
    p.R(x + 1, 42, 1, 1, Light);
  }
  p.Chamfer(4, 25, 11, 23, 3, Ink);
  p.R(6, 28, 6, 17, Steel);
  p.R(7, 43, 5, 2, Light);
  p.Chamfer(12, 28, 33, 17, 2, Ink);
  p.R(14, 30, 28, 12, 0x4E5357);
  for (int x = 16; x <= 36; x += 5) {
    p.R(x, 30, 2, 12, Ink);
    p.R(x + 2, 39, 2, 3, Steel);
  }
  p.Chamfer(9, 14, 42, 7, 3, Ink);
  p.R(14, 16, 31, 2, Steel);
  p.Chamfer(7, 18, 8, 15, 2, Ink);
  p.R(9, 20, 2, 10, Steel);
  p.Chamfer(42, 14, 11, 44, 3, Ink);
  p.R(44, 18, 5, 36, Gold);
  p.R(45, 51, 4, 3, 0xFFDEA1);
  p.Chamfer(51, 23, 26, 29, 4, Ink);
  p.Chamfer(53, 25, 22, 25, 3, Red);
  p.R(55, 46, 17, 2, RedLight);
  p.R(54, 26, 19, 4, 0x722F35);
  for (int x : {56, 60, 64, 68}) p.R(x, 40, 2, 5, Ink);
  p.Chamfer(58, 29, 13, 10, 3, Ink);
  p.Chamfer(60, 31, 9, 6, 2, Steel);
  p.R(63, 32, 3, 4, Shadow);
  p.R(73, 26, 4, 22, Steel);
  p.R(74, 44, 2, 4, Light);
  p.R(79, 32, 17, 8, Gold);
  // Four ink pixels alternate with five of gold, and the pattern moves one pixel left per row up;
  // on row 32 ink covers columns 85 to 88.
  for (int y = 32; y < 40; ++y)
    for (int x = 79; x < 96; ++x)
      if ((x + y) % 9 <= 3) p.R(x, y, 1, 1, Ink);
  p.R(180, 34, 5, 5, Ink);
  p.R(181, 35, 3, 3, Steel);
}

void VeduvezOstrivelArt::Draw(PixelObjectPainter& p) {
  DrawBody(p);
  DrawChain(p, 0);
}

std::vector<Pixel> VeduvezOstrivelArt::BodyPixels() {
  PixelObjectPainter p(Width, Height);
  DrawBody(p);
  return p.Take();
}

std::vector<Pixel> VeduvezOstrivelArt::ChainPixels(float phase) {
  PixelObjectPainter p(Width, Height);
  DrawChain(p, phase);
  return p.Take();
}
