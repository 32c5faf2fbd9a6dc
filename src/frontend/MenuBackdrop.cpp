/*
 * Builds the backdrop as one mesh from flat coloured quads, laid down from the fill at the back to
 * the horizon line at the front. Positions and radii are fractions of the rectangle, while the
 * grid step, line widths and ticks keep fixed sizes. Rings, grid and cross lines all go through
 * AddLine, which hands the work to the menu button's line routine.
 */
#include "frontend/MenuBackdrop.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "frontend/MainMenuButtonGraphic.h"

using engine::Color32;
using engine::Vec2;

void MenuBackdrop::AddQuad(engine::VertexHelper& vh, Vec2 bl, Vec2 tl, Vec2 tr, Vec2 br, Color32 colour) {
  engine::UiVertex q[4] = {{bl, colour, {}}, {tl, colour, {}}, {tr, colour, {}}, {br, colour, {}}};
  vh.AddQuad(q);
}

void MenuBackdrop::AddQuad(engine::VertexHelper& vh, Vec2 min, Vec2 max, Color32 colour) {
  AddQuad(vh, min, {min.x, max.y}, max, {max.x, min.y}, colour);
}

void MenuBackdrop::AddLine(engine::VertexHelper& vh, Vec2 from, Vec2 to, float thickness, Color32 colour) {
  MainMenuButtonGraphic::Line(vh, from, to, thickness, colour);
}

// The circle is approximated by 96 chords of 3.75 degrees each; at radius 100 a chord strays from
// the true circle by only about 0.05 units.
void MenuBackdrop::DrawRing(engine::VertexHelper& vh, Vec2 c, float radius, float thickness, Color32 colour) {
  constexpr float kTau = 2 * engine::kPi;
  for (int k = 0; k < 96; ++k) {
    const float a0 = kTau * k / 96, a1 = kTau * (k + 1) / 96;
    AddLine(vh, {c.x + radius * std::cos(a0), c.y + radius * std::sin(a0)},
            {c.x + radius * std::cos(a1), c.y + radius * std::sin(a1)}, thickness, colour);
  }
}

void MenuBackdrop::OnPopulateMesh(engine::VertexHelper& vh) {
  // Clearing comes before the early returns, so a missing or empty rectangle leaves nothing drawn
  // instead of the previous mesh.
  vh.Clear();
  const engine::RectTransform* rt = GetRectTransform();
  if (!rt) return;
  const engine::Rect r = rt->GetRect();
  if (!(r.width > 0) || !(r.height > 0)) return;
  const float x0 = r.xMin(), y0 = r.yMin(), w = r.width, h = r.height;
  AddQuad(vh, {x0, y0}, {x0 + w, y0 + h}, {15, 24, 27, 255});
  const Color32 grid{60, 88, 87, 35};
  // Lines sit on multiples of 56 in local coordinates, so they keep their places when the
  // rectangle grows: x0 = -960 starts at floor(-17.14) * 56 = -1008.
  for (float x = std::floor(x0 / 56) * 56; x <= x0 + w; x += 56) AddLine(vh, {x, y0}, {x, y0 + h}, 1, grid);
  for (float y = std::floor(y0 / 56) * 56; y <= y0 + h; y += 56) AddLine(vh, {x0, y}, {x0 + w, y}, 1, grid);
  const Vec2 c{x0 + 0.72f * w, y0 + 0.51f * h};
  // With this centre the outer radius reaches at most 0.99 of the width and 0.95 of the height;
  // 1920 x 1080 gives min(518.4, 475.2) = 475.2.
  const float radius = std::min(0.27f * w, 0.44f * h);
  DrawRing(vh, c, radius, 2, {115, 188, 168, 72});
  DrawRing(vh, c, 0.76f * radius, 1, {115, 188, 168, 72});
  DrawRing(vh, c, 0.38f * radius, 1, {238, 166, 113, 90});
  const Color32 cross{117, 170, 156, 58};
  AddLine(vh, {c.x - 1.2f * radius, c.y}, {c.x + 1.2f * radius, c.y}, 1, cross);
  AddLine(vh, {c.x, c.y - 1.2f * radius}, {c.x, c.y + 1.2f * radius}, 1, cross);
  AddLine(vh, {c.x - 0.8f * radius, c.y - 0.8f * radius}, {c.x + 0.8f * radius, c.y + 0.8f * radius}, 1, cross);
  for (int k = 0; k < 8; ++k) {
    // One tick every 45 degrees, 12 units long and starting 9 units outside the outer ring.
    const float a = k * engine::kPi / 4;
    const Vec2 dir{std::cos(a), std::sin(a)};
    AddLine(vh, c + dir * (radius + 9), c + dir * (radius + 21), 2, {238, 166, 113, 190});
  }
  AddLine(vh, {x0, y0 + 0.12f * h}, {x0 + w, y0 + 0.12f * h}, 2, {115, 188, 168, 56});
}
