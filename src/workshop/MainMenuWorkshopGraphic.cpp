/*
 * Builds a UI element's mesh from vertex-coloured quads and triangle fans, with Style choosing the
 * look. Pointer, selection and SetFocus calls only change flags and target values; Update eases
 * focus_ and press_ towards those targets and marks the vertices dirty. OnPopulateMesh then clears
 * the mesh and has Draw rebuild it from the current state. Shapes append to one VertexHelper in
 * painter's order, so borders must be drawn before fills and fills before details. Rectangles
 * start at their lower left corner, with y growing upwards.
 */
#include "workshop/MainMenuWorkshopGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

using engine::Color;
using engine::Rect;
using engine::Vec2;
using engine::VertexHelper;
using G = MainMenuWorkshopGraphic;

namespace {
Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
float Clamp01(float v) { return engine::mathf::Clamp01(v); }
Vec2 OnCircle(Vec2 centre, float radius, float degrees) {
  const float a = degrees * 3.14159265358979f / 180.0f;
  return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}
}  // namespace

Color G::C(uint32_t rgb, uint8_t alpha) {
  // Takes packed 0xRRGGBB; bits above the low 24 are masked off. For 0x2A404B the red channel is
  // 0x2A, 42 / 255 or about 0.165.
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha / 255.0f};
}
// Replaces the alpha of the given colour instead of multiplying it, so a translucent Accent does
// not weaken the result further.
Color G::C(Color c, uint8_t alpha) { return {c.r, c.g, c.b, alpha / 255.0f}; }
// An amount over half a side gives a negative size; Quad and RoundedPlate draw nothing for such a
// rectangle.
Rect G::Inset(Rect r, float amount) { return {r.x + amount, r.y + amount, r.width - 2 * amount, r.height - 2 * amount}; }

void G::Quad(VertexHelper& vh, Rect r, Color ink) {
  // The negated comparison also rejects NaN sizes. Callers lean on this check: strips such as h -
  // 16 simply vanish when the element is too small for them.
  if (!(r.width > 0) || !(r.height > 0)) return;
  const engine::Color32 c = engine::ToColor32(ink);
  // Indices are relative to the vertices already present, so shapes can be appended in any number
  // without knowing about each other.
  const int s = vh.CurrentVertCount();
  vh.AddVert({r.x, r.y}, c);
  vh.AddVert({r.x, r.y + r.height}, c);
  vh.AddVert({r.x + r.width, r.y + r.height}, c);
  vh.AddVert({r.x + r.width, r.y}, c);
  vh.AddTriangle(s, s + 1, s + 2);
  vh.AddTriangle(s + 2, s + 3, s);
}

// Fakes rounding with square notches: a full-height centre plus two shorter side strips. With
// width 20 and corner 3, the centre is 14 wide and each side strip 3. The strips must not overlap
// the centre, or translucent inks such as the one used for Tag would show darker seams. If the
// height is at most twice the corner, Quad drops the strips and just the centre remains.
void G::Plate(VertexHelper& vh, Rect r, float corner, Color ink) {
  if (!(r.height > 0) || !(r.width > 2 * corner)) return;
  Quad(vh, {r.x + corner, r.y, r.width - 2 * corner, r.height}, ink);
  Quad(vh, {r.x, r.y + corner, corner, r.height - 2 * corner}, ink);
  Quad(vh, {r.x + r.width - corner, r.y + corner, corner, r.height - 2 * corner}, ink);
}

void G::Gradient(VertexHelper& vh, Rect r, Color bottom, Color top, int steps) {
  if (steps < 1) return;
  const float band = r.height / static_cast<float>(steps);
  // The last band must reach exactly the top colour, hence steps - 1: with 16 steps, band 15 gets
  // 15 / 15 = 1. A single step would divide zero by zero, so it uses 1 and takes the bottom
  // colour.
  const float divisor = steps == 1 ? 1.0f : static_cast<float>(steps - 1);
  // Each band is 0.1 taller than its share so that neighbours overlap and no hairline gap shows
  // between them; the topmost band therefore reaches 0.1 past the rectangle.
  for (int i = 0; i < steps; ++i)
    Quad(vh, {r.x, r.y + static_cast<float>(i) * band, r.width, band + 0.1f},
         Lerp(bottom, top, Clamp01(static_cast<float>(i) / divisor)));
}

void G::Corner(VertexHelper& vh, Vec2 centre, float radius, float startAngle, Color ink) {
  const engine::Color32 c = engine::ToColor32(ink);
  // Twelve slices of 7.5 degrees make the 90 degree quarter disc. The later angle is added first,
  // giving the same clockwise winding as Quad.
  for (int i = 0; i < 12; ++i) {
    const int s = vh.CurrentVertCount();
    vh.AddVert(centre, c);
    vh.AddVert(OnCircle(centre, radius, startAngle + 7.5f * static_cast<float>(i + 1)), c);
    vh.AddVert(OnCircle(centre, radius, startAngle + 7.5f * static_cast<float>(i)), c);
    vh.AddTriangle(s, s + 1, s + 2);
  }
}

// Same three-strip split as Plate, with quarter discs filling the notches. Start angles run
// counterclockwise from the top right corner at 0. The radius is not limited here; RoundedPlate
// does that before calling.
void G::SolidRoundedPlate(VertexHelper& vh, Rect r, float radius, Color ink) {
  Quad(vh, {r.x + radius, r.y, r.width - 2 * radius, r.height}, ink);
  Quad(vh, {r.x, r.y + radius, radius, r.height - 2 * radius}, ink);
  Quad(vh, {r.x + r.width - radius, r.y + radius, radius, r.height - 2 * radius}, ink);
  const float right = r.x + r.width, top = r.y + r.height;
  Corner(vh, {right - radius, top - radius}, radius, 0, ink);
  Corner(vh, {r.x + radius, top - radius}, radius, 90, ink);
  Corner(vh, {r.x + radius, r.y + radius}, radius, 180, ink);
  Corner(vh, {right - radius, r.y + radius}, radius, 270, ink);
}

void G::FeatherQuad(VertexHelper& vh, Vec2 bl, Vec2 tl, Vec2 tr, Vec2 br, Color cbl, Color ctl, Color ctr, Color cbr) {
  const int s = vh.CurrentVertCount();
  vh.AddVert(bl, engine::ToColor32(cbl));
  vh.AddVert(tl, engine::ToColor32(ctl));
  vh.AddVert(tr, engine::ToColor32(ctr));
  vh.AddVert(br, engine::ToColor32(cbr));
  vh.AddTriangle(s, s + 1, s + 2);
  vh.AddTriangle(s + 2, s + 3, s);
}

// Lays a ring segment along the quarter arc, ink on the inner edge and clear on the outer one. It
// uses the same 7.5 degree steps as Corner so that its inner vertices coincide with the rim of the
// solid disc.
void G::FeatherCorner(VertexHelper& vh, Vec2 centre, float radius, float feather, float startAngle, Color ink,
                      Color clear) {
  for (int i = 0; i < 12; ++i) {
    const float a0 = startAngle + 7.5f * static_cast<float>(i), a1 = a0 + 7.5f;
    FeatherQuad(vh, OnCircle(centre, radius - feather, a0), OnCircle(centre, radius, a0), OnCircle(centre, radius, a1),
                OnCircle(centre, radius - feather, a1), ink, clear, clear, ink);
  }
}

void G::RoundedPlate(VertexHelper& vh, Rect r, float radius, Color ink) {
  if (!(r.width > 0) || !(r.height > 0)) return;
  // Limiting the radius to half the shorter side keeps opposite corners from overlapping. Asking
  // for half the height or more gives a pill on a wide rectangle.
  radius = std::min(radius, std::min(r.width, r.height) / 2);
  // The soft edge is at most 0.75 wide and never more than half the radius, so radius - f stays
  // positive for tiny shapes: radius 0.7 gives f = 0.35.
  const float f = std::min(radius / 2, 0.75f);
  // Keeps the ink's RGB at zero alpha, so the edge fades in opacity without shifting in hue.
  const Color clear = C(ink, 0);
  // Shrinking both the rectangle and the radius by f leaves the corner centres where they were:
  // right - f - (radius - f) equals right - radius. The feather arcs below can therefore share
  // those centres and meet the solid part exactly.
  SolidRoundedPlate(vh, Inset(r, f), radius - f, ink);
  const float x = r.x, y = r.y, right = r.x + r.width, top = r.y + r.height;
  FeatherQuad(vh, {x + radius, top - f}, {x + radius, top}, {right - radius, top}, {right - radius, top - f}, ink,
              clear, clear, ink);
  FeatherQuad(vh, {x + radius, y}, {x + radius, y + f}, {right - radius, y + f}, {right - radius, y}, clear, ink, ink,
              clear);
  FeatherQuad(vh, {x, y + radius}, {x, top - radius}, {x + f, top - radius}, {x + f, y + radius}, clear, clear, ink,
              ink);
  FeatherQuad(vh, {right - f, y + radius}, {right - f, top - radius}, {right, top - radius}, {right, y + radius}, ink,
              ink, clear, clear);
  FeatherCorner(vh, {right - radius, top - radius}, radius, f, 0, ink, clear);
  FeatherCorner(vh, {x + radius, top - radius}, radius, f, 90, ink, clear);
  FeatherCorner(vh, {x + radius, y + radius}, radius, f, 180, ink, clear);
  FeatherCorner(vh, {right - radius, y + radius}, radius, f, 270, ink, clear);
}

void G::SetFocus(bool value) {
  selected_ = value;
  // Hover and selection each hold the highlight on their own, so losing one must not clear it
  // while the other lasts. The visible change follows in Update.
  targetFocus_ = hovered_ || value ? 1.0f : 0.0f;
}

void G::OnEnable() {
  engine::Graphic::OnEnable();
  SetVerticesDirty();
}

void G::Update() {
  // Unscaled time keeps the highlight moving while game time is paused or slowed.
  const float dt = engine::Time::unscaledDeltaTime();
  if (!std::isfinite(dt) || dt < 0) return;
  // Focus covers its full range in 0.1 s and press in 1/16 s, whatever the frame rate. MoveTowards
  // stops at the target, so both values stay within 0 to 1.
  const float f = engine::mathf::MoveTowards(focus_, targetFocus_, 10 * dt);
  const float p = engine::mathf::MoveTowards(press_, targetPress_, 16 * dt);
  // Once both values have settled, no rebuild is requested, which spares idle elements the mesh
  // work.
  if (engine::mathf::Approximately(f, focus_) && engine::mathf::Approximately(p, press_)) return;
  focus_ = f;
  press_ = p;
  SetVerticesDirty();
}

void G::OnPointerEnter(engine::PointerEventData&) {
  hovered_ = true;
  targetFocus_ = 1;
}
void G::OnPointerExit(engine::PointerEventData&) {
  hovered_ = false;
  // Leaving cancels the press even if the button is still held; coming back does not restore it
  // until the next pointer down.
  targetPress_ = 0;
  targetFocus_ = selected_ ? 1.0f : 0.0f;
}
void G::OnPointerDown(engine::PointerEventData&) {
  // Availability is tested on the way down alone. Release clears the press unconditionally, so an
  // element disabled in mid-press still springs back.
  if (Available) targetPress_ = 1;
}
void G::OnPointerUp(engine::PointerEventData&) { targetPress_ = 0; }
void G::OnSelect(engine::BaseEventData&) {
  selected_ = true;
  targetFocus_ = 1;
}
void G::OnDeselect(engine::BaseEventData&) {
  selected_ = false;
  targetFocus_ = hovered_ ? 1.0f : 0.0f;
}

void G::OnPopulateMesh(VertexHelper& vh) {
  // The shape helpers only append, so without clearing, each rebuild would stack on the previous
  // geometry.
  vh.Clear();
  Draw(vh, GetPixelAdjustedRect());
}

void G::PlateFamily(VertexHelper& vh, Rect r) const {
  const float p = press_, x = r.x, y = r.y, w = r.width, h = r.height;
  // Caps the blend at 0.8, so a fully focused border keeps a fifth of its resting colour.
  const float t8 = Clamp01(0.8f * focus_);
  Color outer = C(0x2A404B), inner = C(0x142631);
  switch (Style) {
    case Surface::Panel: case Surface::Card: case Surface::DashedCard:
      inner = C(0x111F29);
      break;
    case Surface::Category:
      outer = Available ? Lerp(C(0x2A404B), Accent, t8) : C(0x233640);
      inner = Available ? Lerp(C(0x12222C), C(0x1B303A), Clamp01(0.7f * focus_)) : C(0x101E27);
      break;
    case Surface::Well:
      outer = Available ? Lerp(C(0x2A404B), Accent, 0.55f) : C(0x2A404B);
      inner = C(0x0D1B24);
      break;
    case Surface::Button:
      outer = Lerp(C(0x2A404B), Accent, t8);
      inner = Lerp(C(0x172A35), C(0x203844), Clamp01(0.65f * focus_));
      break;
    case Surface::PrimaryButton:
      outer = Lerp(C(0xD3A15F), Accent, t8);
      inner = Lerp(C(0xD8A661), C(0xEDC17F), Clamp01(0.45f * focus_));
      break;
    default:
      break;
  }
  // The inner plate sits one unit inside the outer, leaving a one-unit border. Adding p shifts the
  // whole plate upwards; the one-unit margin absorbs this, since at p = 1 its top edge just
  // reaches y + h.
  Plate(vh, {x + 1, y + 1 + p, w - 2, h - 2}, 3, outer);
  Plate(vh, {x + 2, y + 2 + p, w - 4, h - 4}, 2, inner);
  const bool focusLine = Style == Surface::Category || Style == Surface::Button || Style == Surface::PrimaryButton;
  if (focusLine && focus_ > 0.01f)
    Quad(vh, {x + 14, y + h - 4 + p, w - 28, 1}, Style == Surface::PrimaryButton ? C(0xFFE0A6, 180) : C(Accent, 210));
  if (Style == Surface::Badge) Quad(vh, {x + 9, y + 2 + p + (h - 4) / 2 - 1, 3, 3}, Accent);
  if (Style == Surface::Frame) Quad(vh, {x + 24, y + h - 2, 42, 1}, C(Accent, 150));
}

void G::DrawEmptySlot(VertexHelper& vh, Rect r) const {
  Plate(vh, r, 3, C(0x2B424B));
  Plate(vh, Inset(r, 1), 2, C(0x101E27));
  const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
  Quad(vh, {cx - 1, cy - 7, 2, 14}, C(0x718E94));
  Quad(vh, {cx - 7, cy - 1, 14, 2}, C(0x718E94));
}

void G::DrawKeycap(VertexHelper& vh, Rect r) const {
  Plate(vh, r, 2, C(0x334B55));
  Plate(vh, Inset(r, 1), 1, C(0x172832));
}

// Shapes are fixed offsets from the rectangle's lower left corner and do not scale. They reach 33
// units across and 34 up, so a smaller rectangle is overrun. Details in the cut colour are painted
// over the accent shapes, not punched through, so they must come second.
void G::DrawCategoryIcon(VertexHelper& vh, Rect r) const {
  struct Shape { float a, b, w, h, radius; };
  auto draw = [&](std::initializer_list<Shape> shapes, Color ink) {
    for (const Shape& s : shapes) RoundedPlate(vh, {r.x + s.a, r.y + s.b, s.w, s.h}, s.radius, ink);
  };
  const Color cut = C(0x0C1D28);
  switch (CategoryIndex) {
    case 0:
      draw({{14, 24, 10, 10, 4}, {11, 12, 16, 10, 3}, {5, 11, 5, 12, 2}, {28, 11, 5, 12, 2}, {12, 2, 6, 10, 2},
            {20, 2, 6, 10, 2}},
           Accent);
      draw({{17, 29, 1.5f, 2, 0.7f}, {20, 29, 1.5f, 2, 0.7f}}, cut);
      break;
    case 1:
      draw({{5, 23, 28, 5, 2.5f}, {9, 18, 20, 5, 2}, {15, 7, 6, 12, 2}, {5, 13, 6, 6, 2}}, Accent);
      break;
    case 2:
      draw({{5, 4, 28, 22, 2}, {9, 26, 20, 8, 2}}, Accent);
      draw({{16, 4, 6, 12, 1}, {10, 17, 5, 5, 1}, {23, 17, 5, 5, 1}}, cut);
      break;
    // Catches every index other than 0, 1 and 2, negative values included.
    default:
      draw({{8, 5, 22, 23, 3}, {5, 27, 28, 5, 2}}, Accent);
      draw({{17, 8, 4, 18, 1}, {9, 15, 20, 3, 1}}, cut);
      break;
  }
}

void G::Draw(VertexHelper& vh, Rect r) const {
  const float x = r.x, y = r.y, w = r.width, h = r.height;
  // Also rejects NaN, before any style divides up the rectangle.
  if (!(w >= 2) || !(h >= 2)) return;
  const float p = press_;
  switch (Style) {
    case Surface::Backdrop:
      Gradient(vh, r, C(0x0B1720), C(0x101F29), 16);
      return;
    case Surface::Frame: case Surface::Banner: case Surface::Panel: case Surface::Card: case Surface::DashedCard:
    case Surface::Category: case Surface::Well: case Surface::Button: case Surface::PrimaryButton:
    case Surface::Badge:
      PlateFamily(vh, r);
      return;
    case Surface::EmptySlot:
      DrawEmptySlot(vh, r);
      return;
    case Surface::Keycap:
      DrawKeycap(vh, r);
      return;
    case Surface::ListRow: {
      Color row = C(0x1A2936);
      // An available row stays visible at rest, going from 0.4 to 0.95 alpha, while an unavailable
      // one is fully transparent until focused.
      row.a = Available ? 0.4f + 0.55f * Clamp01(focus_) : 0.9f * focus_;
      Quad(vh, r, row);
      // The clamp keeps the value between 0 and 255, as converting an out-of-range float to
      // uint8_t is undefined.
      const float bar = Available ? 110 + 145 * Clamp01(focus_) : 255 * Clamp01(focus_);
      Quad(vh, {x, y + 8, 3, h - 16}, C(Accent, static_cast<uint8_t>(bar)));
      return;
    }
    case Surface::Tag:
      Plate(vh, r, 3, C(0x4A626C, 140));
      return;
    case Surface::ArrowBadge: {
      const Rect pill{x + 1, y + 1, w - 2, h - 2};
      RoundedPlate(vh, pill, (h - 2) / 2, Lerp(C(0xD8A661), C(0xF2CA88), Clamp01(0.55f * focus_)));
      const float cx = pill.x + pill.width / 2, cy = pill.y + pill.height / 2;
      const Color ink = C(0x32271A);
      // A shaft and three offset blocks form a stepped arrowhead whose tip, at cx + 5, points
      // right.
      Quad(vh, {cx - 7, cy - 1, 10, 2}, ink);
      Quad(vh, {cx + 1, cy - 5, 2, 4}, ink);
      Quad(vh, {cx + 3, cy - 2, 2, 4}, ink);
      Quad(vh, {cx + 1, cy + 1, 2, 4}, ink);
      return;
    }
    case Surface::CreatorPanel:
      RoundedPlate(vh, r, 16, C(0x2A3D47));
      RoundedPlate(vh, Inset(r, 1), 15, C(0x111F29));
      Quad(vh, {x + 23, y + h - 3, 52, 2}, C(Accent, 220));
      // Starts after the accent strip and ends 23 units short of the right edge, matching the left
      // margin: for w = 300 it runs from 87 to 277.
      Quad(vh, {x + 87, y + h - 2, w - 110, 1}, C(0x263944));
      return;
    case Surface::CreationCard: {
      // Unavailability outranks Chosen for both colours, but Chosen still sets the corner radius
      // and border width.
      const Color outer = !Available ? C(0x273A44)
                          : Chosen   ? Lerp(C(0x34434A), Accent, 0.95f)
                                     : Lerp(C(0x34434A), Accent, Clamp01(0.3f + 0.55f * focus_));
      // Unlike the plates above, pressing raises just the bottom edge: y grows by p and the height
      // shrinks by p, so the top stays put.
      RoundedPlate(vh, {x, y + p, w, h - p}, Chosen ? 14.0f : 12.0f, outer);
      const float o = Chosen ? 2.0f : 1.0f;
      const Rect in{x + o, y + p + o, w - 2 * o, h - p - 2 * o};
      const Color inner = !Available ? C(0x14222B)
                          : Chosen   ? Lerp(C(0x1D3036), Accent, Clamp01(0.12f + 0.05f * focus_))
                                     : Lerp(C(0x1A282F), C(0x24353B), Clamp01(focus_));
      RoundedPlate(vh, in, Chosen ? 12.0f : 11.0f, inner);
      if (Available) {
        // Focus stretches the line from 36 units to the length a chosen card shows. With in.width
        // = 200 that is 36 to 36 + 132 = 168, the same as 200 - 32.
        const float length = Chosen ? in.width - 32 : 36 + (in.width - 68) * Clamp01(focus_);
        Quad(vh, {in.x + 16, in.y + in.height - 2, length, 2}, C(Accent, 230));
      }
      return;
    }
    case Surface::CreationWell:
      RoundedPlate(vh, r, 12, C(Accent, Available ? 58 : 28));
      // Both layers are translucent, so the interior blends the two while the one-unit rim shows
      // the first alone.
      RoundedPlate(vh, Inset(r, 1), 11, C(Accent, Available ? 24 : 14));
      return;
    case Surface::StatusPill:
      RoundedPlate(vh, r, h / 2, Available ? C(Accent, 30) : C(0x2B3D47, 180));
      return;
    case Surface::AssemblyStage: {
      RoundedPlate(vh, r, 14, C(0x304651));
      RoundedPlate(vh, Inset(r, 1), 13, C(0x101F29));
      const Color grid = C(0x223842, 85);
      // Lines fall every 24 units inside margins of 13 at the sides, 39 below and 53 above. For w
      // = 100 they start at 13, 37, 61 and 85, stopping before 87.
      for (float gx = x + 13; gx < x + 13 + (w - 26); gx += 24) Quad(vh, {gx, y + 39, 1, h - 92}, grid);
      for (float gy = y + 39; gy < y + 39 + (h - 92); gy += 24) Quad(vh, {x + 13, gy, w - 26, 1}, grid);
      Quad(vh, {x + w / 2 - 52, y + 35, 104, 2}, C(0x6D969D, 140));
      return;
    }
    case Surface::TransparencyGrid: {
      // The base fill supplies one of the two tones, so just every other cell needs a quad.
      Quad(vh, r, C(0x263A46));
      int j = 0;
      for (float cy = y; cy < y + h; cy += 10, ++j) {
        int i = 0;
        for (float cx = x; cx < x + w; cx += 10, ++i)
          if ((i + j) % 2 == 0)
            Quad(vh, {cx, cy, std::min(10.0f, x + w - cx), std::min(10.0f, y + h - cy)}, C(0x1B2C36));
      }
      return;
    }
    case Surface::CategoryIcon:
      DrawCategoryIcon(vh, r);
      return;
  }
}
