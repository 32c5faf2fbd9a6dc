/*
 * Builds the whole button from three primitives, Panel, Line and Triangle, appended to a single
 * vertex helper. OnPopulateMesh picks CommunityMesh or ButtonMesh by symbol, and ButtonMesh adds
 * the icon. Shapes are laid back to front, so the order of the calls decides what covers what.
 * Sizes are multiples of the unit, and the setters mark the mesh for rebuilding; code that writes
 * the public animated fields directly must mark it itself.
 */
#include "frontend/MainMenuButtonGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

using engine::Color32;
using engine::Rect;
using engine::Vec2;
using engine::VertexHelper;

namespace {
float Clamp01(float v) { return engine::mathf::Clamp01(v); }

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f)); }

// (base + f * delta) channel by channel, truncated.
Color32 Add(Color32 base, float f, int dr, int dg, int db, int da) {
  // With f = 1 the primary face {225, 163, 78} plus (30, 67, 99) becomes {255, 230, 177}; Byte
  // stops sums beyond 255 from wrapping round.
  return {Byte(base.r + f * dr), Byte(base.g + f * dg), Byte(base.b + f * db), Byte(base.a + f * da)};
}

// Unlike Mix in the button's code, this blends alpha too. Channel differences are computed as int,
// so going to a darker colour works.
Color32 Toward(Color32 a, Color32 b, float t) {
  t = Clamp01(t);
  return {Byte(a.r + (b.r - a.r) * t), Byte(a.g + (b.g - a.g) * t), Byte(a.b + (b.b - a.b) * t),
          Byte(a.a + (b.a - a.a) * t)};
}

// A colour given as fractions of full intensity, with an alpha fraction.
Color32 Fractions(float r, float g, float b, float a) {
  return engine::ToColor32(engine::Color{r, g, b, Clamp01(a)});
}

// A negative amount shrinks the rectangle. Shrinking past zero gives a negative size, which Panel
// skips.
Rect Grow(Rect r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

Rect Centred(Vec2 c, float w, float h) { return {c.x - w / 2, c.y - h / 2, w, h}; }
}  // namespace

void MainMenuButtonGraphic::Configure(Symbol icon, bool isPrimary, bool isPlaceholder) {
  symbol_ = icon;
  primary_ = isPrimary;
  placeholder_ = isPlaceholder;
  SetRaycastTarget(true);
  SetVerticesDirty();
}

void MainMenuButtonGraphic::SetScale(float scale) {
  if (!std::isfinite(scale)) return;
  // The tolerance is relative, so tiny and huge units are treated alike: from 1 to 1.0000005 is
  // ignored, from 1 to 1.001 rebuilds.
  const float larger = std::max(std::fabs(scale), std::fabs(unit_));
  if (std::fabs(scale - unit_) < 1e-6f * larger) return;
  unit_ = scale;
  SetVerticesDirty();
}

// Stores all three values with a single rebuild request. Nothing is clamped here; the mesh methods
// clamp focus where they need a 0 to 1 factor.
void MainMenuButtonGraphic::SetAppearance(float highlight, float pressed, float enabledAmount) {
  focus = highlight;
  press = pressed;
  availability = enabledAmount;
  SetVerticesDirty();
}

void MainMenuButtonGraphic::Panel(VertexHelper& vh, Rect r, float radius, Color32 bottom, Color32 top) {
  // Written as negated comparisons so that NaN sizes are rejected along with zero and negative
  // ones.
  if (!(r.width > 0) || !(r.height > 0)) return;
  // At most half the shorter side, or the corner arcs would cross: a 40 by 40 panel asked for
  // radius 30 gets 20 and becomes a disc.
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
  auto gradient = [&](float y) {
    const float t = Clamp01((y - r.y) / r.height);
    return Color32{Byte(bottom.r + (top.r - bottom.r) * t), Byte(bottom.g + (top.g - bottom.g) * t),
                   Byte(bottom.b + (top.b - bottom.b) * t), Byte(bottom.a + (top.a - bottom.a) * t)};
  };
  // The fan's hub sits at half height, so it takes the mean of the two colours.
  const int centre = vh.CurrentVertCount();
  vh.AddVert(r.center(), Toward(bottom, top, 0.5f));
  // Listed bottom left, top left, top right, bottom right. The angles below match this order, so
  // reordering the list would twist the rim.
  const Vec2 corners[4] = {{r.xMin() + radius, r.yMin() + radius},
                           {r.xMin() + radius, r.yMax() - radius},
                           {r.xMax() - radius, r.yMax() - radius},
                           {r.xMax() - radius, r.yMin() + radius}};
  for (int corner = 0; corner < 4; ++corner)
    for (int j = 0; j < 7; ++j) {
      // Seven points 15 degrees apart make a quarter turn: the first corner runs from 270 to 180,
      // the next from 180 to 90. Each arc thus ends facing the way the next begins, and straight
      // edges need no extra vertices.
      const float angle = (270.0f - 90.0f * corner - 15.0f * j) * engine::kDeg2Rad;
      const Vec2 p{corners[corner].x + radius * std::cos(angle), corners[corner].y + radius * std::sin(angle)};
      vh.AddVert(p, gradient(p.y));
    }
  // The modulo closes the ring: at k = 27 the triangle joins the last rim vertex to the first.
  for (int k = 0; k < 28; ++k) vh.AddTriangle(centre, centre + 1 + k, centre + 1 + (k + 1) % 28);
}

void MainMenuButtonGraphic::Line(VertexHelper& vh, Vec2 from, Vec2 to, float width, Color32 c) {
  const Vec2 d = to - from;
  const float length = d.Length();
  // Points that nearly coincide would divide by almost zero; a zero direction gives a quad without
  // area instead.
  const Vec2 dir = length < 1e-5f ? Vec2{} : d * (1.0f / length);
  // Half the width to either side: from (0, 0) to (10, 0) with width 2, the corners lie at y = -1
  // and y = 1. The ends are cut flat at the two points.
  const Vec2 n = Vec2{-dir.y, dir.x} * (width / 2);
  engine::UiVertex q[4] = {{from - n, c, {}}, {from + n, c, {}}, {to + n, c, {}}, {to - n, c, {}}};
  vh.AddQuad(q);
}

void MainMenuButtonGraphic::Triangle(VertexHelper& vh, Vec2 a, Vec2 b, Vec2 c, Color32 colour) {
  const int s = vh.CurrentVertCount();
  vh.AddVert(a, colour);
  vh.AddVert(b, colour);
  vh.AddVert(c, colour);
  vh.AddTriangle(s, s + 1, s + 2);
}

void MainMenuButtonGraphic::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  const engine::RectTransform* rt = GetRectTransform();
  if (!rt) return;
  const Rect r = rt->GetRect();
  // The mesh is already cleared, so a rectangle too small for the fixed insets, or a unit that is
  // not positive, shows nothing.
  if (r.width < 4 || r.height < 10 || !(unit_ > 0)) return;
  if (symbol_ == Symbol::Community)
    CommunityMesh(vh, r);
  else
    ButtonMesh(vh, r);
}

void MainMenuButtonGraphic::ButtonMesh(VertexHelper& vh, Rect r) const {
  const float U = unit_, p = press, f = Clamp01(focus);
  // The face. A press lowers it by 2 units at constant height, while the two shadow panels below
  // stay put, so the button seems to sink toward them.
  const Rect F{r.x + 2 * U, r.y + (7 - 2 * p) * U, r.width - 4 * U, r.height - 10 * U};
  const float cy = F.y + F.height / 2;
  Panel(vh, {r.x, r.y, r.width, r.height - 6 * U}, 14 * U, {3, 12, 24, 38}, {3, 12, 24, 16});
  Panel(vh, {r.x + 2 * U, r.y + 2 * U, r.width - 4 * U, r.height - 10 * U}, 12 * U, {3, 12, 24, 130},
        {3, 12, 24, 65});
  if (focus > 0) {
    const float alpha = 0.24f * focus * availability;
    const Color32 glow = primary_ ? Fractions(1.0f, 0.81f, 0.48f, alpha) : Fractions(0.57f, 0.80f, 0.82f, alpha);
    Panel(vh, Grow(F, 2 * U), 14 * U, glow, glow);
  }
  const Color32 face = primary_ ? Add({225, 163, 78, 255}, f, 30, 67, 99, 0) : Add({64, 102, 124, 225}, f, 89, 105, 86, 30);
  Panel(vh, F, 12 * U, face, face);
  const Color32 t0 = primary_ ? Add({251, 207, 132, 255}, f, 4, 17, 38, 0) : Add({36, 65, 85, 250}, f, 12, 21, 20, 5);
  Color32 b = primary_ ? Add({220, 156, 74, 0}, f, 16, 24, 27, 0) : Add({18, 38, 58, 0}, f, 8, 16, 15, 0);
  // The bottom colours are given with alpha 0 and take the top's here, so the gradient changes
  // shade but not opacity.
  b.a = t0.a;
  // Pressing moves the top colour up to 35% toward the bottom one, which flattens the shading.
  const Color32 bevelTop = Toward(t0, b, 0.35f * p);
  // One unit smaller than the face, whose uncovered edge remains as a thin rim.
  Panel(vh, Grow(F, -U), std::max(U, 11 * U), b, bevelTop);
  const float top = F.yMax();
  Line(vh, {F.x + 12 * U, top - 2 * U}, {F.xMax() - 12 * U, top - 2 * U}, U,
       primary_ ? Color32{255, 240, 198, 190} : Color32{126, 185, 201, 60});
  Line(vh, {F.x + U, cy - 9 * U}, {F.x + U, cy + 9 * U}, 2 * U,
       primary_ ? Color32{110, 73, 39, 210} : Color32{115, 196, 206, 175});
  const Vec2 iconCentre{F.x + 34 * U, cy};
  const Color32 plate = primary_ ? Color32{255, 244, 218, 70} : Color32{118, 183, 198, 32};
  Panel(vh, Centred(iconCentre, 40 * U, 40 * U), 10 * U, plate, plate);
  Icon(vh, iconCentre, primary_ ? Color32{55, 56, 45, 255} : Color32{153, 202, 209, 255});
  if (placeholder_) {
    // The same box that MainMenuButton::SetLayout gives the badge text: 140 by 34 units, ending 23
    // from the right (163 - 140). Change both together.
    const Rect pill{r.xMax() - 163 * U, cy - 17 * U, 140 * U, 34 * U};
    const Color32 outer = Add({73, 110, 127, 150}, f, 55, 55, 44, 50);
    Panel(vh, pill, 17 * U, outer, outer);
    Panel(vh, Grow(pill, -U), 16 * U, {15, 34, 51, 245}, {15, 34, 51, 245});
  } else if (symbol_ != Symbol::Back) {
    // Focus slides the chevron 3 units to the right. Back gets none, and a placeholder has the
    // pill in its place.
    const float c = F.xMax() - (26 - 3 * f) * U;
    const Color32 chevron = primary_ ? Color32{93, 69, 40, 225} : Color32{129, 171, 188, 210};
    Line(vh, {c - 4 * U, cy - 6 * U}, {c + 2 * U, cy}, 2 * U, chevron);
    Line(vh, {c + 2 * U, cy}, {c - 4 * U, cy + 6 * U}, 2 * U, chevron);
  }
}

void MainMenuButtonGraphic::Icon(VertexHelper& vh, Vec2 o, Color32 c) const {
  const float U = unit_;
  // Icon points are in units from the centre, y upward, so the icons scale with the button.
  auto P = [&](float x, float y) { return Vec2{o.x + x * U, o.y + y * U}; };
  // Joins successive points with separate lines; a closed outline has to repeat its first point at
  // the end.
  auto Stroke = [&](std::initializer_list<Vec2> points) {
    const Vec2* prev = nullptr;
    for (const Vec2& q : points) {
      if (prev) Line(vh, *prev, q, 2 * U, c);
      prev = &q;
    }
  };
  switch (symbol_) {
    case Symbol::Play:
      Triangle(vh, P(-7, -12), P(-7, 12), P(11, 0), c);
      break;
    case Symbol::Workshop:
      Stroke({P(-12, 5), P(0, 12), P(12, 5), P(0, -2), P(-12, 5)});
      Stroke({P(-12, 5), P(-12, -8), P(0, -15), P(12, -8), P(12, 5)});
      Stroke({P(0, -2), P(0, -15)});
      break;
    case Symbol::Options: {
      const float heights[3] = {10, 0, -10};
      // Lower left corners of 6-unit knobs, each 3 below its bar so that it is centred on it: -13
      // + 3 = -10.
      const Vec2 knobs[3] = {{-7, 7}, {2, -3}, {-7, -13}};
      for (int i = 0; i < 3; ++i) {
        Stroke({P(-12, heights[i]), P(12, heights[i])});
        const Vec2 k = P(knobs[i].x, knobs[i].y);
        Panel(vh, {k.x, k.y, 6 * U, 6 * U}, U, c, c);
      }
      break;
    }
    case Symbol::Back:
      Stroke({P(12, 0), P(-12, 0)});
      Stroke({P(-12, 0), P(-3, 9)});
      Stroke({P(-12, 0), P(-3, -9)});
      break;
    default:  // Exit, and any value without an icon of its own
      Stroke({P(-1, 12), P(-11, 12), P(-11, -12), P(-1, -12)});
      Stroke({P(-3, 0), P(12, 0)});
      Stroke({P(6, 6), P(12, 0)});
      Stroke({P(12, 0), P(6, -6)});
      break;
  }
}

void MainMenuButtonGraphic::CommunityMesh(VertexHelper& vh, Rect r) const {
  const float U = unit_, p = press, f = Clamp01(focus), a = availability;
  // The face travels 3 units here, from 9 to 6 above the bottom. The shadow card S has the same
  // size and stays at 3, so the visible step halves from 6 to 3.
  const Rect F{r.x + 3 * U, r.y + (9 - 3 * p) * U, r.width - 6 * U, r.height - 15 * U};
  const Rect S{r.x + 3 * U, r.y + 3 * U, r.width - 6 * U, r.height - 15 * U};
  const float cy = F.y + F.height / 2;
  const float bx = F.x + 51 * U, ax = F.xMax() - 32 * U;
  Panel(vh, Grow(S, 3 * U), 25 * U, {3, 16, 27, 90}, {3, 16, 27, 30});
  Panel(vh, S, 22 * U, {4, 20, 30, 210}, {4, 20, 30, 120});
  // Faintly visible even at rest: alpha is 0.08 unfocused and 0.26 with full focus, times
  // availability.
  const Color32 glow = Fractions(0.36f, 0.89f, 0.87f, a * (0.08f + 0.18f * focus));
  Panel(vh, Grow(F, 2 * U), 24 * U, glow, glow);
  const Color32 face = Add({81, 177, 181, 255}, f, 93, 61, 39, 0);
  Panel(vh, F, 22 * U, face, face);
  const Color32 bc = Add({17, 60, 83, 255}, f, 5, 20, 16, 0);
  const Color32 bevelTop = Toward(Add({35, 110, 127, 255}, f, 8, 25, 19, 0), bc, 0.3f * p);
  Panel(vh, Grow(F, -1.5f * U), 21 * U, bc, bevelTop);
  Line(vh, {F.x + 22 * U, F.yMax() - 3 * U}, {F.xMax() - 22 * U, F.yMax() - 3 * U}, U,
       Fractions(0.74f, 0.98f, 0.92f, 0.35f * a));
  const Rect plate = Centred({bx, cy}, 64 * U, 64 * U);
  Panel(vh, plate, 18 * U, {117, 203, 204, 255}, {117, 203, 204, 255});
  Panel(vh, Grow(plate, -U), 17 * U, {29, 85, 104, 255}, {58, 133, 144, 255});
  const Color32 bubble{234, 255, 245, 255};
  Panel(vh, {bx - 20 * U, cy - 10 * U, 40 * U, 29 * U}, 8 * U, bubble, bubble);
  // The bubble's tail begins 2 units inside its lower edge (-8 against -10), so no gap shows
  // between the two.
  Triangle(vh, {bx - 12 * U, cy - 8 * U}, {bx - 12 * U, cy - 19 * U}, {bx, cy - 8 * U}, bubble);
  // The dots use the card's bottom colour, so they follow its focus tint and look like holes.
  // Offsets are left edges: with width 4 the centres fall at -10, 0 and 10.
  for (float dx : {-12.0f, -2.0f, 8.0f}) Panel(vh, {bx + dx * U, cy + 2 * U, 4 * U, 4 * U}, 2 * U, bc, bc);
  const Color32 disc = Fractions(0.65f, 0.95f, 0.88f, a * (0.1f + 0.1f * focus));
  Panel(vh, Centred({ax, cy}, 34 * U, 34 * U), 17 * U, disc, disc);
  const float c = ax + 2 * f * U;
  const Color32 chevron{245, 207, 139, 255};
  Line(vh, {c - 3 * U, cy - 6 * U}, {c + 3 * U, cy}, 2 * U, chevron);
  Line(vh, {c + 3 * U, cy}, {c - 3 * U, cy + 6 * U}, 2 * U, chevron);
}
