/*
 * Works from the canvas edges inwards: the top and bottom bars are placed first, the scroll
 * viewport takes the space left between them, and the cards come last. Wide canvases get a centred
 * row of cards, narrow ones a column that can outgrow the viewport.
 */
#include "maps/MapSelectionLayout.h"

#include <algorithm>
#include <cmath>

MapSelectionLayout MapSelectionLayout::Compute(float W, float H) {
  MapSelectionLayout l;
  // Written as !(W > 0) so that NaN is rejected too.
  if (!(W > 0) || !(H > 0) || !std::isfinite(W) || !std::isfinite(H)) return l;
  l.valid = true;
  const float m = 0.075f * W;
  const float b = std::max(0.03f * H, 24.0f);
  l.portrait = W / H < 1.15f;

  l.back = {m, H - b - 44, 240, 88};
  // Keeps the title's top at least 16 below the back button: at 1920 x 1080 this gives 896.1, not
  // 907.2.
  const float yt = std::min(0.84f * H, H - b - 44 - 44 - 16 - 47.5f);
  l.title = {m, yt, 0.85f * W, 95};
  l.titleFontSize = l.portrait ? 62 : 68;
  l.accent = {m, yt - 70, 90, 4};

  const float ye = b + 48;
  float lowestBarTop;
  if (l.portrait) {
    l.enter = {m, ye, 0.85f * W, 96};
    const float yf = ye + 48 + 16 + 21;
    l.footer = {m, yf, 0.85f * W, 42};
    lowestBarTop = yf + 21;
  } else {
    l.enter = {0.925f * W - 340, ye, 340, 96};
    l.footer = {m, ye, 0.85f * W - 340 - 32, 42};
    lowestBarTop = ye + 48;
  }

  // The bars win over the preferred fractions, with 24 units kept clear above the lower one.
  const float yMin = std::max(l.portrait ? 0.18f : 0.15f, (lowestBarTop + 24) / H);
  const float yMax = std::min(l.portrait ? 0.76f : 0.74f, (yt - 90) / H);
  l.viewportAnchorMin = {0.075f, yMin};
  l.viewportAnchorMax = {0.925f, yMax};
  const float V = H * (yMax - yMin);
  l.viewportHeight = V;
  l.contentWidth = 0.85f * W;

  constexpr int n = 3;
  if (l.portrait) {
    const float w = 0.85f * W - 8;
    const float h = std::min(0.37f * w, 310.0f);
    l.cardWidth = w;
    l.cardHeight = h;
    l.contentHeight = n * h + (n - 1) * 24.0f;
    for (int i = 0; i < n; ++i) l.cards[i] = {4, -(h + 24) * static_cast<float>(i), w, h};
  } else {
    const float w = std::min((0.85f * W - 48) / 3, 480.0f);
    const float h = std::min(V - 16, 520.0f);
    l.cardWidth = w;
    l.cardHeight = h;
    l.contentHeight = V;
    const float left = (0.85f * W - (n * w + (n - 1) * 24.0f)) / 2;
    for (int i = 0; i < n; ++i) l.cards[i] = {left + (w + 24) * static_cast<float>(i), -(V - h) / 2, w, h};
  }
  return l;
}
