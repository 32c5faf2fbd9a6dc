/*
 * Turns one rectangle into flat coloured quads that form a button face, a symbol, a panel or a
 * warning sign. Build picks one of these and holds the mesh in mesh_ while it runs; shapes then
 * pass through Plate and Block down to Quad. Later quads cover earlier ones, so the order of calls
 * is part of the picture. Y runs up, and symbols come from tables on a 24 by 24 grid that are
 * scaled to fit. The setters only store state and mark the vertices dirty.
 */
#include "scene/VeduvezControlGraphic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/PixelLandscape.h"

using engine::Color;
using engine::Rect;
using engine::Vec2;

namespace {

struct GlyphBlock {
  float x, y, w, h;
};

const Color kWhite{1, 1, 1, 1};
const Color kBlack{0, 0, 0, 1};

using Glyph = std::vector<GlyphBlock>;

// The outlined glyphs, block lists in drawing order; empty for painted icons and None.
const std::vector<Glyph>& Glyphs() {
  static const std::vector<Glyph> table = [] {
    // Slots are addressed by enum value without a bounds check, so the size must stay above the
    // largest value written below.
    std::vector<Glyph> g(21);
    using S = VeduvezControlGraphic::Symbol;
    auto at = [&](S s) -> Glyph& { return g[static_cast<size_t>(s)]; };
    at(S::Back).push_back({5, 11, 15, 2});
    // Two arms leave the left end of the bar in steps of 2: the upper one climbs from (4, 11) to
    // (10, 17), the lower one falls to (10, 5).
    for (int k = 0; k < 4; ++k) {
      at(S::Back).push_back({4.0f + 2 * k, 11.0f + 2 * k, 3, 2});
      at(S::Back).push_back({4.0f + 2 * k, 11.0f - 2 * k, 3, 2});
    }
    at(S::Plus) = {{5, 11, 14, 2}, {11, 5, 2, 14}};
    // The step equals the block size, so the blocks of each diagonal touch at their corners. The
    // pair at 6 is (6, 6) and (6, 16), the pair at 16 is (16, 16) and (16, 6).
    for (int k = 6; k <= 16; k += 2) {
      at(S::Close).push_back({float(k), float(k), 2, 2});
      at(S::Close).push_back({float(k), float(22 - k), 2, 2});
    }
    at(S::Fire) = {{4, 8, 2, 8}, {18, 8, 2, 8}, {8, 4, 8, 2}, {8, 18, 8, 2}, {10, 10, 4, 4},
                   {11, 2, 2, 5}, {11, 17, 2, 5}, {2, 11, 5, 2}, {17, 11, 5, 2}};
    at(S::RotateLeft) = {{6, 15, 2, 2}, {8, 17, 2, 2}, {10, 19, 2, 2}, {7, 15, 10, 2}, {17, 7, 2, 8},
                         {7, 5, 10, 2}, {5, 7, 2, 3}};
    at(S::RotateRight) = {{16, 15, 2, 2}, {14, 17, 2, 2}, {12, 19, 2, 2}, {7, 15, 10, 2}, {5, 7, 2, 8},
                          {7, 5, 10, 2}, {17, 7, 2, 3}};
    at(S::Flip) = {{4, 15, 16, 2}, {4, 7, 16, 2}};
    for (int k = 0; k < 3; ++k) {
      at(S::Flip).push_back({18.0f - 2 * k, 15.0f + 2 * k, 2, 2});
      at(S::Flip).push_back({4.0f + 2 * k, 7.0f - 2 * k, 2, 2});
    }
    at(S::ChevronRight) = {{6, 6, 2, 3},   {8, 9, 2, 2},   {10, 11, 2, 2}, {8, 13, 2, 2},  {6, 15, 2, 3},
                           {12, 6, 2, 3},  {14, 9, 2, 2},  {16, 11, 2, 2}, {14, 13, 2, 2}, {12, 15, 2, 3}};
    // Mirrors across the grid's width, so the right chevron must be filled first. A block at x 6
    // and 2 wide lands at 24 - 6 - 2 = 16.
    for (const GlyphBlock& b : at(S::ChevronRight)) at(S::ChevronLeft).push_back({24 - b.x - b.w, b.y, b.w, b.h});
    // Columns shrink from 14 high to 4 while staying centred on y 12, which gives a triangle
    // pointing right.
    for (int k = 0; k < 6; ++k) at(S::Resume).push_back({7.0f + 2 * k, 5.0f + k, 2, 14.0f - 2 * k});
    // Roof rows narrow from 18 to 2 wide. Each is 2 high but rises by 1, so they overlap and leave
    // no gaps.
    for (int k = 0; k < 5; ++k) at(S::Home).push_back({3.0f + 2 * k, 13.0f + k, 18.0f - 4 * k, 2});
    at(S::Home).insert(at(S::Home).end(), {{6, 5, 4, 9}, {14, 5, 4, 9}, {10, 11, 4, 3}});
    at(S::Trash) = {{9, 19, 6, 2}, {4, 16, 16, 2}, {6, 5, 2, 10}, {16, 5, 2, 10}, {8, 3, 8, 2}, {11, 6, 2, 8}};
    at(S::Exit) = {{4, 4, 2, 16}, {6, 18, 7, 2}, {6, 4, 7, 2}, {10, 11, 10, 2}};
    for (int k = 0; k < 3; ++k) {
      at(S::Exit).push_back({15.0f + 2 * k, 15.0f - 2 * k, 2, 2});
      at(S::Exit).push_back({15.0f + 2 * k, 7.0f + 2 * k, 2, 2});
    }
    at(S::Climb) = {{6, 6, 3, 2},   {9, 8, 2, 2},   {11, 10, 2, 2}, {13, 8, 2, 2},  {15, 6, 3, 2},
                    {6, 12, 3, 2},  {9, 14, 2, 2},  {11, 16, 2, 2}, {13, 14, 2, 2}, {15, 12, 3, 2}};
    // The same mirroring, this time in height: a block at y 6 and 2 high lands at y 16.
    for (const GlyphBlock& b : at(S::Climb)) at(S::Descend).push_back({b.x, 24 - b.y - b.h, b.w, b.h});
    return g;
  }();
  return table;
}

// Tones of painted icons: S shadow, I ink, A accent, H shade.
enum Tone { S, I, A, H };
// Stores a tone and not a colour, so the shared tables work with whatever icon colours each
// graphic has.
struct PaintedBlock {
  Tone tone;
  float x, y, w, h;
};

// Null means the symbol is not a painted one, and DrawIcon then turns to the outlined glyphs. The
// tables are built on the first call and kept.
const std::vector<PaintedBlock>* PaintedIcon(VeduvezControlGraphic::Symbol symbol) {
  using Sym = VeduvezControlGraphic::Symbol;
  static const std::vector<PaintedBlock> view = [] {
    std::vector<PaintedBlock> v;
    // Four corner tiles. The conditions put both bars on the outer edges: the horizontal one lies
    // at y 3 in the lower tiles and at y 19 in the upper ones.
    for (float i : {2.0f, 15.0f})
      for (float j : {2.0f, 15.0f}) {
        v.push_back({S, i, j, 7, 7});
        v.push_back({I, i + 1, j == 2 ? 3 : j + 4, 5, 2});
        v.push_back({A, i == 2 ? 3 : i + 4, j + 1, 2, 5});
      }
    v.insert(v.end(), {{S, 9, 6, 6, 12}, {S, 6, 9, 12, 6}, {A, 11, 7, 2, 10}, {A, 7, 11, 10, 2},
                       {I, 10, 10, 4, 4}, {H, 11, 11, 2, 2}});
    return v;
  }();
  static const std::vector<PaintedBlock> undo = [] {
    std::vector<PaintedBlock> v = {{S, 8, 14, 10, 6}, {S, 15, 12, 6, 6}, {S, 17, 6, 5, 8}, {S, 14, 4, 6, 5},
                                   {S, 9, 3, 8, 4},   {I, 8, 16, 9, 3},  {I, 15, 14, 4, 3}, {A, 18, 7, 3, 7},
                                   {A, 15, 5, 4, 3},  {H, 10, 4, 6, 2}};
    // The arrow head is a wedge of columns that grow by 2 around y 17. The second loop starts one
    // unit further right, so a shadow edge stays visible around it.
    for (int k = 0; k < 5; ++k) v.push_back({S, 2.0f + k, 16.0f - k, 2, 2.0f + 2 * k});
    for (int k = 0; k < 4; ++k) v.push_back({k < 2 ? I : A, 3.0f + k, 16.0f - k, 2, 2.0f + 2 * k});
    return v;
  }();
  static const std::vector<PaintedBlock> menu = [] {
    std::vector<PaintedBlock> v = {{S, 4, 3, 16, 18}, {S, 3, 5, 18, 14}, {H, 5, 4, 14, 16}, {I, 5, 18, 14, 2},
                                   {A, 5, 5, 2, 13}};
    for (float y : {7.0f, 11.0f, 15.0f}) {
      // The ink bar sits one unit higher than the shadow bar and covers its upper half, leaving a
      // thin shadow line below.
      v.push_back({S, 9, y - 1, 8, 2});
      v.push_back({I, 9, y, 8, 2});
      v.push_back({A, 6, y, 2, 2});
    }
    return v;
  }();
  static const std::vector<PaintedBlock> inventory = {
      {S, 7, 16, 10, 6}, {A, 8, 17, 8, 4},  {S, 10, 17, 4, 2}, {S, 3, 3, 18, 14}, {S, 2, 5, 20, 10},
      {H, 4, 4, 16, 12}, {A, 4, 11, 16, 5}, {I, 5, 15, 14, 1}, {S, 4, 9, 16, 2},  {A, 5, 5, 2, 4},
      {A, 17, 5, 2, 4},  {S, 9, 8, 6, 5},   {I, 10, 9, 4, 4},  {H, 11, 9, 2, 2}};
  static const std::vector<PaintedBlock> shop = {{S, 7, 15, 10, 6}, {I, 9, 17, 6, 3}, {S, 4, 3, 16, 14},
                                                 {H, 5, 4, 14, 12}, {A, 5, 13, 14, 3}, {I, 6, 5, 12, 7},
                                                 {A, 10, 7, 4, 5},  {S, 4, 3, 16, 2}};
  switch (symbol) {
    case Sym::View: return &view;
    case Sym::Undo: return &undo;
    case Sym::Menu: return &menu;
    case Sym::Inventory: return &inventory;
    case Sym::Shop: return &shop;
    default: return nullptr;
  }
}

}  // namespace

Color VeduvezControlGraphic::C(uint32_t rgb) { return engine::ToColor(PixelLandscape::Hex(rgb)); }

void VeduvezControlGraphic::Configure(Color face, Color border, bool down, bool isFlat, bool selected, bool iconWell,
                                      bool caption) {
  fill_ = face;
  rim_ = border;
  pressed_ = down;
  flat_ = isFlat;
  chosen_ = selected;
  hasIcon_ = iconWell;
  hasCaption_ = caption;
  SetVerticesDirty();
}

// The ink has no field of its own: it is the graphic's base colour, which the drawing code reads
// back with GetColor.
void VeduvezControlGraphic::SetIconColors(Color ink, Color shadow, Color accent, Color shade) {
  SetColor(ink);
  iconShadow_ = shadow;
  iconAccent_ = accent;
  iconShade_ = shade;
  SetVerticesDirty();
}

void VeduvezControlGraphic::OnPopulateMesh(engine::VertexHelper& vh) { Build(vh, GetPixelAdjustedRect()); }

// An icon takes precedence over a decoration, and a plain button face is what remains. The mesh
// pointer is valid only during this call, so it is reset at the end.
void VeduvezControlGraphic::Build(engine::VertexHelper& vh, Rect r) {
  vh.Clear();
  mesh_ = &vh;
  if (Icon != Symbol::None) DrawIcon(r);
  else if (Decoration == Surface::PopulationWarning) DrawPopulationWarning(r);
  else if (Decoration != Surface::Button) DrawDecoration(r);
  else DrawFace(r);
  mesh_ = nullptr;
}

void VeduvezControlGraphic::Quad(Rect r, Color c) {
  // Written as negated comparisons so that NaN is rejected along with zero and negative sizes.
  // Plate and the warning stripes rely on this to drop empty pieces.
  if (!mesh_ || !(r.width > 0) || !(r.height > 0)) return;
  engine::Color32 k = engine::ToColor32(c);
  // Taken before the corners are added, since the triangle indices count from the first of them.
  int s = mesh_->CurrentVertCount();
  mesh_->AddVert({r.x, r.y}, k);
  mesh_->AddVert({r.x, r.y + r.height}, k);
  mesh_->AddVert({r.x + r.width, r.y + r.height}, k);
  mesh_->AddVert({r.x + r.width, r.y}, k);
  mesh_->AddTriangle(s, s + 1, s + 2);
  mesh_->AddTriangle(s + 2, s + 3, s);
}

// Cuts the corners in up to three steps. A 28 by 28 plate gets rows inset by 3, 2 and 1 at the
// bottom and top, with a full-width middle 22 high. Small plates use fewer steps, half their
// shorter side rounded down.
void VeduvezControlGraphic::Plate(Rect r, Color c) {
  int rr = static_cast<int>(std::min(std::floor(std::min(r.width, r.height) / 2), 3.0f));
  for (int b = 0; b < rr; ++b) {
    float in = static_cast<float>(rr - b);
    Quad({r.x + in, r.y + b, r.width - 2 * in, 1}, c);
    Quad({r.x + in, r.y + r.height - b - 1, r.width - 2 * in, 1}, c);
  }
  Quad({r.x, r.y + rr, r.width, r.height - 2 * rr}, c);
}

void VeduvezControlGraphic::Block(Vec2 o, float s, float x, float y, float w, float h) {
  Quad({o.x + s * x, o.y + s * y, s * w, s * h}, glyphInk_);
}

// Draws nothing unless the rectangle is wider than 12 and taller than 18. Pressing lowers the face
// by 2 while the plates under it stay put, so the button seems to sink.
void VeduvezControlGraphic::DrawFace(Rect r) {
  float w = std::max(r.width - 4, 0.0f), h = std::max(r.height - 10, 0.0f);
  if (w <= 8 || h <= 8) return;
  Rect f{r.x + 2, r.y + (pressed_ ? 4.0f : 6.0f), w, h};
  if (flat_) {
    DrawTab(f, w, h);
    return;
  }
  const Color d = C(0x182B36);
  Plate({f.x, r.y + 2, w, h}, d);
  Plate({f.x + 1, r.y + 3, w - 2, h - 2}, Color::Lerp(fill_, d, 0.58f));
  Plate(f, d);
  Plate(Inset(f, 1), rim_);
  Plate(Inset(f, 3), fill_);
  Rect t = Inset(f, 3);
  // The light band takes about a third of the inner height, in whole units and at least 3. An
  // inner height of 32 gives 11.
  float band = std::max(std::floor(0.36f * t.height), 3.0f);
  Color light = Color::Lerp(fill_, rim_, pressed_ ? 0.12f : 0.34f);
  Quad({f.x + 5, t.y + t.height - band, w - 10, band}, light);
  Quad({f.x + 5, f.y + 3, w - 10, 2}, Color::Lerp(fill_, d, 0.3f));
  Quad({f.x + 5, f.y + h - 2, w - 10, 1}, Color::Lerp(rim_, kWhite, 0.38f));
  Quad({f.x + 2, f.y + 5, 1, h - 10}, Color::Lerp(rim_, kWhite, 0.12f));
  Quad({f.x + w - 3, f.y + 5, 1, h - 10}, Color::Lerp(fill_, d, 0.3f));
  float gy = f.y + h - 5;
  Color glint = Color::Lerp(light, rim_, 0.5f);
  Quad({f.x + 6, gy, 7, 1}, glint);
  Quad({f.x + w - 10, gy, 3, 1}, glint);
  if (hasIcon_) DrawIconWell(r, f);
  if (chosen_) Quad({f.x + w / 2 - 5, f.y + 1, 10, 2}, rim_);
}

// The well is centred on the face in height, so it moves down with a pressed button. With a
// caption it spans x 11 to 39 from the left edge, just before the divider at 40; without one it is
// centred.
void VeduvezControlGraphic::DrawIconWell(Rect r, Rect f) {
  const Color d = C(0x182B36);
  float x0 = hasCaption_ ? r.x + 25 - 14 : r.x + r.width / 2 - 14;
  float cy = f.y + f.height / 2;
  float y0 = cy - 14;
  Plate({x0, y0, 28, 28}, Color::Lerp(fill_, rim_, 0.5f));
  Plate({x0 + 1, y0 + 1, 26, 26}, d);
  Color k = Color::Lerp(fill_, d, 0.7f);
  Plate({x0 + 2, y0 + 2, 24, 24}, k);
  Quad({x0 + 5, y0 + 2, 18, 1}, Color::Lerp(k, rim_, 0.25f));
  if (hasCaption_) {
    Quad({r.x + 40, cy - 9, 1, 18}, Color::Lerp(fill_, k, 0.4f));
    Quad({r.x + 41, cy - 9, 1, 18}, Color::Lerp(fill_, rim_, 0.22f));
  }
}

void VeduvezControlGraphic::DrawTab(Rect f, float w, float h) {
  Plate(f, rim_);
  Plate(Inset(f, 1), fill_);
  Quad({f.x + 4, f.y + h - 2, w - 8, 1}, Color::Lerp(fill_, kWhite, chosen_ ? 0.18f : 0.05f));
  Quad({f.x + 3, f.y + 1, w - 6, 1}, Color::Lerp(fill_, kBlack, 0.14f));
  float cx = f.x + w / 2;
  if (!chosen_) {
    Quad({cx - 1, f.y + 4, 2, 1}, C(0x597778));
  } else {
    Color k = Color::Lerp(fill_, C(0x182B36), 0.6f);
    Quad({cx - 9, f.y + 4, 18, 1}, k);
    Quad({cx - 2, f.y + 3, 4, 3}, k);
  }
}

void VeduvezControlGraphic::DrawIcon(Rect r) {
  // The shorter side sets the scale and the icon is centred: in a 48 by 30 rectangle the scale is
  // 1.25 and the icon covers 30 by 30.
  float s = std::min(r.width, r.height) / 24;
  Vec2 o = r.center() - Vec2{12 * s, 12 * s};
  if (const std::vector<PaintedBlock>* painted = PaintedIcon(Icon)) {
    (void)painted;
    DrawPaintedIcon(o, s);
    return;
  }
  size_t index = static_cast<size_t>(Icon);
  if (index >= Glyphs().size() || Glyphs()[index].empty()) return;
  // Four copies shifted by one grid unit form the outline. The ink copy must come last or they
  // would cover it.
  glyphInk_ = iconShadow_;
  DrawGlyph(o, s, {-1, 0});
  DrawGlyph(o, s, {1, 0});
  DrawGlyph(o, s, {0, 1});
  DrawGlyph(o, s, {0, -1});
  glyphInk_ = GetColor();
  DrawGlyph(o, s, {0, 0});
}

void VeduvezControlGraphic::DrawGlyph(Vec2 o, float s, Vec2 shift) {
  // The shift is added before scaling, so the outline grows with the icon. DrawIcon has already
  // checked the index.
  for (const GlyphBlock& b : Glyphs()[static_cast<size_t>(Icon)]) Block(o, s, b.x + shift.x, b.y + shift.y, b.w, b.h);
}

void VeduvezControlGraphic::DrawPaintedIcon(Vec2 o, float s) {
  const std::vector<PaintedBlock>* blocks = PaintedIcon(Icon);
  if (!blocks) return;
  for (const PaintedBlock& b : *blocks) {
    switch (b.tone) {
      case S: glyphInk_ = iconShadow_; break;
      case I: glyphInk_ = GetColor(); break;
      case A: glyphInk_ = iconAccent_; break;
      case H: glyphInk_ = iconShade_; break;
    }
    Block(o, s, b.x, b.y, b.w, b.h);
  }
}

void VeduvezControlGraphic::DrawDecoration(Rect r) {
  // The body gives up 2 in width and 4 at the bottom to make room for the shadow, which is set 2
  // right and 3 down and so ends exactly at the right edge.
  float y = r.y + 4, w = r.width - 2, h = r.height - 4, top = y + h;
  Plate({r.x + 2, y - 3, w, h}, C(0x12232C));
  Rect body{r.x, y, w, h};
  Plate(body, C(0x182B36));
  Plate(Inset(body, 1), C(0x87A5A5));
  Plate(Inset(body, 3), C(0x2D4856));
  Quad({r.x + 6, top - 2, w - 12, 1}, C(0xC4DDC6));
  Quad({r.x + 6, y + 3, w - 12, 2}, C(0x203642));
  if (Decoration == Surface::MenuPanel) {
    // Header parts are measured from the top, so they keep their place and height when the panel
    // grows taller.
    Plate({r.x + 8, top - 52, w - 16, 44}, C(0x294E55));
    Quad({r.x + 14, top - 10, w - 28, 1}, C(0x4B8B87));
    Quad({r.x + 14, top - 56, 26, 2}, C(0xE7B65B));
    Quad({r.x + 44, top - 56, w - 58, 1}, C(0x54747D));
    Quad({r.x + w / 2 - 12, y + 9, 24, 2}, C(0x54747D));
  } else if (Decoration == Surface::MapBadge) {
    Plate({r.x + 5, y + 5, w - 10, h - 10}, C(0x203642));
    // The offsets mirror each other: a marker is 3 wide, so both keep 8 from their side of the
    // body.
    for (float x : {r.x + 8, r.x + w - 11}) {
      Quad({x, y + h / 2 - 2, 3, 4}, C(0x9B673B));
      Quad({x, y + h / 2, 3, 2}, C(0xFFDC87));
    }
  }
}

void VeduvezControlGraphic::DrawPopulationWarning(Rect r) {
  const Color yellow = C(0xFFD44B), dark = C(0x252315);
  Plate(r, dark);
  Plate(Inset(r, 2), yellow);
  Plate(Inset(r, 5), C(0x20252B));
  for (float y : {r.y + 7, r.y + r.height - 15}) {
    Quad({r.x + 7, y, r.width - 14, 8}, yellow);
    float end = r.x + r.width - 7;
    // Each stripe moves right by 1 per row, which slants it, and is clipped at the band's end.
    // With the left edge at 0 and a width of 100 the end is 93: the stripe from 87 is 6 wide in
    // row 0, 3 wide in row 3 and gone from row 6 on.
    for (float x0 = r.x + 7; x0 < end; x0 += 16)
      for (int j = 0; j < 8; ++j) Quad({x0 + j, y + j, std::min(end - (x0 + j), 6.0f), 1}, dark);
  }
  // The triangles below go straight to the mesh and bypass the null test in Quad.
  if (!mesh_) return;
  float cy = r.y + r.height / 2;
  for (float cx : {r.x + 26, r.x + r.width - 26}) {
    engine::Color32 k = engine::ToColor32(yellow);
    // Read again for each sign, because the two quads of the previous one have added vertices too.
    int s = mesh_->CurrentVertCount();
    mesh_->AddVert({cx - 15, cy - 13}, k);
    mesh_->AddVert({cx, cy + 15}, k);
    mesh_->AddVert({cx + 15, cy - 13}, k);
    mesh_->AddTriangle(s, s + 1, s + 2);
    Quad({cx - 2, cy - 3, 4, 11}, dark);
    Quad({cx - 2, cy - 9, 4, 3}, dark);
  }
}
