/*
 * Paints the parts of an object catalogue panel as pixel-style rectangles and cut-corner plates in
 * one UI mesh. Configure, SetSelected and SetFill store what to show and mark the vertices dirty;
 * OnPopulateMesh then calls Build, which picks a drawing method by part. Those methods reach the
 * mesh through Box and Plate, which use the mesh pointer and bounds that Build sets for the
 * duration of the call. Later shapes cover earlier ones, so the order of the calls is part of the
 * artwork.
 */
#include "scene/VeduvezCatalogGraphic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/PixelLandscape.h"
#include "scene/VeduvezPixelMesh.h"
#include "world/VeduvezObjectCatalog.h"

namespace {
constexpr uint32_t Ink = 0x182B36, Deep = 0x203642, Navy = 0x2D4856, Edge = 0x54747D, EdgeLight = 0x87A5A5;
constexpr uint32_t TealDark = 0x294E55, Teal = 0x4B8B87, Mint = 0xA9D7BE, Cream = 0xF4E8CB, Paper = 0xFFF5DC;
constexpr uint32_t PaperShade = 0xD8C8A5, GoldDark = 0x9B673B, Gold = 0xE7B65B, GoldLight = 0xFFDC87;
constexpr uint32_t White = 0xFFFAE9;
}  // namespace

engine::Color VeduvezCatalogGraphic::C(uint32_t hex) { return engine::ToColor(PixelLandscape::Hex(hex)); }

// The index has two meanings: a card uses it as a row of the object catalogue, a tab as a category
// number for its icon. The mesh is marked dirty even when nothing changed.
void VeduvezCatalogGraphic::Configure(Part artwork, int objectIndex) {
  part_ = artwork;
  index_ = objectIndex;
  SetVerticesDirty();
}

void VeduvezCatalogGraphic::SetSelected(bool value) {
  if (value == selected_) return;
  selected_ = value;
  SetVerticesDirty();
}

void VeduvezCatalogGraphic::SetFill(float value) {
  // A non-finite value is dropped and the old fill stays, since clamping does not reliably remove
  // a NaN.
  if (!std::isfinite(value)) return;
  value = engine::mathf::Clamp01(value);
  // The tolerance is relative, with a tiny positive floor for zero. Without the floor, setting 0
  // over 0 would compare 0 < 0, fail the test and rebuild the mesh for nothing.
  float tolerance = std::max(1e-6f * std::max(std::fabs(value), std::fabs(fill_)),
                             8 * std::numeric_limits<float>::denorm_min());
  if (std::fabs(value - fill_) < tolerance) return;
  fill_ = value;
  SetVerticesDirty();
}

void VeduvezCatalogGraphic::OnPopulateMesh(engine::VertexHelper& vh) { Build(vh, GetPixelAdjustedRect()); }

void VeduvezCatalogGraphic::Build(engine::VertexHelper& vh, engine::Rect r) {
  // Clearing comes before the size check, so a rect that is too small ends up with an empty mesh
  // instead of its old picture.
  vh.Clear();
  mesh_ = &vh;
  bounds_ = r;
  // Sizes are cut to whole units, so 100.7 is drawn as 100 and the right and bottom insets land on
  // whole steps. At the minimum of 4, the scroll track's h - 4 is zero and not negative.
  float w = std::floor(r.width), h = std::floor(r.height);
  if (w >= 4 && h >= 4) {
    switch (part_) {
      case Part::Frame: DrawFrame(w, h); break;
      case Part::Card: DrawCard(w, h); break;
      case Part::Emblem: DrawEmblem(); break;
      case Part::Footer: DrawFooter(w, h); break;
      case Part::ScrollTrack:
        Plate(0, 0, w, h, Ink, 1);
        Box(1, 2, w - 2, h - 4, Navy);
        Box(1, h - 2, w - 2, 1, Edge);
        break;
      case Part::ScrollThumb: {
        Plate(0, 0, w, h, Ink, 1);
        Plate(1, 1, w - 2, h - 3, Teal, 1);
        Box(1, 2, w - 2, 2, Mint);
        // Two grip lines sit around the middle: for h = 20 they are at 8 and 11.
        float h2 = std::floor(h / 2);
        Box(1, h2 - 2, w - 2, 1, Mint);
        Box(1, h2 + 1, w - 2, 1, Mint);
        break;
      }
      case Part::Tab: DrawTab(w, h); break;
      case Part::Close: DrawClose(w, h); break;
      case Part::Capacity: DrawCapacity(w, h); break;
    }
  }
  // The helper belongs to the caller, so the pointer is dropped here; Box and Plate are meant to
  // run only inside Build.
  mesh_ = nullptr;
}

void VeduvezCatalogGraphic::Box(float x, float y, float w, float h, uint32_t ink) {
  VeduvezPixelMesh{mesh_, bounds_, GetColor()}.Box(x, y, w, h, ink);
}

void VeduvezCatalogGraphic::Plate(float x, float y, float w, float h, uint32_t ink, float cut) {
  VeduvezPixelMesh{mesh_, bounds_, GetColor()}.Plate(x, y, w, h, ink, cut);
}

// Layered from dark to light within 4 by 4 units; the single Gold unit must come last or the
// GoldDark square would hide it.
void VeduvezCatalogGraphic::Rivet(float x, float y) {
  Plate(x, y, 4, 4, Ink, 1);
  Box(x + 1, y, 2, 1, GoldLight);
  Box(x + 1, y + 1, 2, 2, GoldDark);
  Box(x + 1, y + 1, 1, 1, Gold);
}

// Four 2 by 2 blocks make a mark 8 wide and 6 high. On a card it spans W - 17 to W - 9, inside the
// gold plate from W - 19 to W - 8.
void VeduvezCatalogGraphic::Check(float x, float y, uint32_t ink) {
  Box(x, y + 2, 2, 2, ink);
  Box(x + 2, y + 4, 2, 2, ink);
  Box(x + 4, y + 2, 2, 2, ink);
  Box(x + 6, y, 2, 2, ink);
}

// Widths stretch with W, but the inner bands have fixed offsets: a header from 8 to 56, a strip
// from 63 to 108 and a large well from 112 to 314. A larger H only lengthens the outer shell and
// moves the lower rivets, so whatever is placed over these bands must use the same offsets.
void VeduvezCatalogGraphic::DrawFrame(float W, float H) {
  Plate(2, 3, W - 2, H - 3, Ink, 6);
  Plate(0, 0, W - 2, H - 3, Ink, 6);
  Plate(1, 1, W - 4, H - 5, Edge, 5);
  Plate(3, 3, W - 8, H - 9, Navy, 4);
  Box(8, 2, W - 20, 1, EdgeLight);
  Box(4, 9, 1, H - 22, Edge);
  Box(W - 5, 9, 1, H - 22, Deep);
  Box(10, H - 7, W - 24, 2, Deep);
  Plate(8, 8, W - 20, 48, TealDark, 3);
  Box(12, 9, W - 28, 1, Teal);
  Box(54, 16, 1, 30, Teal);
  Box(55, 16, 1, 30, Deep);
  Box(14, 57, W - 32, 1, Ink);
  Box(14, 58, 24, 1, Gold);
  Box(40, 58, W - 58, 1, Edge);
  Plate(8, 63, W - 20, 45, Ink, 2);
  Box(11, 64, W - 26, 1, TealDark);
  Plate(8, 112, W - 18, 202, Ink, 3);
  Plate(10, 114, W - 22, 198, Deep, 2);
  Box(12, 113, W - 26, 1, Edge);
  Box(12, 312, W - 26, 1, Edge);
  Rivet(6, 6);
  Rivet(W - 12, 6);
  Rivet(6, H - 13);
  Rivet(W - 12, H - 13);
}

void VeduvezCatalogGraphic::DrawCard(float W, float H) {
  const auto& rows = VeduvezObjectCatalog::Definitions();
  VeduvezObjectCategory cat = VeduvezObjectCategory::Item;
  // An index outside the catalogue keeps the Item category, so the card still draws with that
  // colour set.
  if (index_ >= 0 && index_ < static_cast<int>(rows.size())) cat = rows[static_cast<size_t>(index_)].Category;
  const bool s = selected_;
  float m = std::floor(W / 2);
  uint32_t a = cat == VeduvezObjectCategory::Character    ? 0x518E80
               : cat == VeduvezObjectCategory::WarVehicle ? 0x617968
               : cat == VeduvezObjectCategory::Vehicle    ? 0x608DAB
                                                          : 0xB38A50;
  uint32_t well = cat == VeduvezObjectCategory::Character    ? 0xD7E4CD
                  : cat == VeduvezObjectCategory::WarVehicle ? 0xDCE2D2
                  : cat == VeduvezObjectCategory::Vehicle    ? 0xD6E3E0
                                                             : 0xE9DDBF;
  Plate(0, 2, W, H - 2, Ink, 4);
  // Each of these three plates lies one unit inside the one before, which leaves one-unit rims.
  // The Ink plate above reaches H while this one stops at H - 3, so a dark strip of 3 shows along
  // that edge.
  Plate(0, 0, W, H - 3, s ? GoldDark : Edge, 4);
  Plate(1, 1, W - 2, H - 5, s ? Gold : PaperShade, 3);
  Plate(2, 2, W - 4, H - 7, s ? GoldLight : Cream, 2);
  Box(5, 2, W - 10, 1, s ? White : Paper);
  Box(2, 5, 1, H - 13, s ? Paper : White);
  Box(W - 3, 5, 1, H - 13, s ? GoldDark : PaperShade);
  Plate(5, 5, W - 10, 60, s ? 0xEEE0B8 : well, 2);
  Box(7, 5, W - 14, 1, s ? PaperShade : 0xB8C4B2);
  Box(6, 7, 1, 55, s ? PaperShade : 0xC1CDBB);
  Box(8, 63, W - 16, 1, Paper);
  if (cat == VeduvezObjectCategory::Character) {
    // The badge is 48 wide, so m - 24 centres it: at W = 100 it spans 26 to 74. Other categories
    // get a plate 36 wide, centred the same way.
    PortraitBadge(m - 24, 12);
  } else {
    Plate(m - 18, 58, 36, 4, s ? 0xD2BE8D : 0xBDC9B4, 2);
    Box(m - 12, 58, 24, 1, s ? 0xC6AB76 : 0xB1BFAA);
  }
  // Selection changes the shape as well as the colours: a check mark on a plate when selected,
  // otherwise a small plus sign in the category's colour.
  if (s) {
    Plate(W - 20, 7, 13, 12, GoldDark, 2);
    Plate(W - 19, 7, 11, 10, Gold, 1);
    Check(W - 17, 10, Ink);
  } else {
    Box(W - 15, 10, 5, 1, a);
    Box(W - 13, 8, 1, 5, a);
    Box(W - 10, 14, 2, 2, Paper);
  }
  Box(6, 67, W - 12, 1, s ? GoldDark : PaperShade);
  Box(7, 68, W - 14, 1, Paper);
  Box(m - 8, H - 6, 16, 1, s ? GoldDark : a);
  // These side strips come last because they have to cover the rims drawn above.
  if (s) {
    Box(0, 6, 2, H - 15, GoldLight);
    Box(W - 2, 6, 2, H - 15, Gold);
  }
}

void VeduvezCatalogGraphic::PortraitBadge(float x, float y) {
  const auto& rows = VeduvezObjectCatalog::Definitions();
  // The range test stands first, so the row is read only for a valid index.
  bool astronaut = index_ >= 0 && index_ < static_cast<int>(rows.size()) &&
                   rows[static_cast<size_t>(index_)].Id == "astronaut";
  const bool s = selected_;
  // Selection overrides the rim colour for both kinds of portrait, while the inner fill and lines
  // still tell the astronaut from the others.
  uint32_t b = s ? Gold : (astronaut ? EdgeLight : Mint);
  uint32_t line = astronaut ? 0x628AA0 : Teal;
  Plate(x + 3, y + 3, 44, 47, 0xA7B7A3, 6);
  Plate(x, y, 48, 48, Ink, 7);
  Plate(x + 1, y + 1, 46, 45, s ? GoldDark : Edge, 6);
  Plate(x + 2, y + 2, 44, 42, b, 5);
  Plate(x + 4, y + 4, 40, 38, Ink, 4);
  Plate(x + 5, y + 5, 38, 36, astronaut ? 0x3B6178 : TealDark, 3);
  Box(x + 9, y + 5, 30, 1, line);
  Box(x + 6, y + 9, 1, 25, line);
  Box(x + 41, y + 10, 1, 25, Deep);
  Box(x + 9, y + 2, 19, 1, s ? White : Paper);
  Box(x + 4, y + 6, 1, 8, s ? GoldLight : Paper);
  Box(x + 36, y + 3, 4, 1, s ? GoldLight : Paper);
  Box(x + 9, y + 43, 30, 1, s ? GoldDark : TealDark);
  Plate(x + 17, y + 43, 14, 4, Ink, 1);
  Box(x + 19, y + 44, 10, 1, s ? GoldLight : b);
}

// Drawn at a fixed 34 by 34 units from the origin; a larger rect does not scale or centre it.
void VeduvezCatalogGraphic::DrawEmblem() {
  Plate(0, 0, 34, 34, Ink, 4);
  Plate(1, 1, 32, 31, GoldDark, 3);
  Plate(2, 2, 30, 28, Gold, 2);
  Box(5, 2, 24, 1, GoldLight);
  Plate(4, 4, 26, 25, TealDark, 2);
  Box(7, 5, 20, 1, Teal);
  Plate(11, 8, 12, 6, Ink, 1);
  Box(12, 8, 10, 2, GoldLight);
  Box(12, 10, 2, 4, GoldDark);
  Box(20, 10, 2, 4, GoldDark);
  Plate(6, 13, 22, 13, Ink, 2);
  Plate(7, 13, 20, 11, GoldDark, 1);
  Box(8, 14, 18, 4, Gold);
  Box(9, 14, 16, 1, GoldLight);
  Box(8, 19, 18, 4, 0xBB8546);
  Box(10, 14, 2, 9, Cream);
  Box(22, 14, 2, 9, Cream);
  Box(10, 19, 2, 4, PaperShade);
  Box(22, 19, 2, 4, PaperShade);
  Box(15, 17, 5, 5, Ink);
  Box(16, 17, 3, 4, GoldLight);
  Box(17, 18, 1, 2, GoldDark);
  Box(5, 9, 3, 1, Mint);
  Box(6, 8, 1, 3, Mint);
  Box(27, 25, 3, 1, GoldLight);
  Box(28, 24, 1, 3, GoldLight);
}

void VeduvezCatalogGraphic::DrawFooter(float W, float H) {
  Plate(0, 1, W, H - 1, TealDark, 2);
  Box(3, 1, W - 6, 1, Edge);
  Plate(5, 5, 15, 15, Ink, 2);
  Plate(7, 6, 10, 12, Mint, 1);
  Box(9, 8, 6, 6, Teal);
  Box(9, 15, 6, 1, TealDark);
  Box(W - 19, 12, 11, 2, GoldLight);
  // Builds the arrow head from two arms that meet at the last step: y runs 9, 10, 11, 12 on one
  // and 15, 14, 13, 12 on the other, level with the shaft at 12.
  for (int i = 0; i < 4; ++i) {
    Box(W - 13 + i, 9.0f + i, 2, 2, GoldLight);
    Box(W - 13 + i, 15.0f - i, 2, 2, GoldLight);
  }
}

void VeduvezCatalogGraphic::DrawTab(float W, float H) {
  const bool s = selected_;
  Plate(1, 5, W - 2, H - 7, Ink, 3);
  Plate(1, 3, W - 2, H - 8, s ? GoldDark : Edge, 3);
  Plate(2, 4, W - 4, H - 10, s ? GoldLight : Navy, 2);
  Box(5, 4, W - 10, 1, s ? White : EdgeLight);
  Box(4, H - 8, W - 8, 1, s ? Gold : Deep);
  float m = std::floor(W / 2);
  // The icons are about 12 units wide, so m - 6 centres them: at W = 40 the icon starts at 14.
  CategoryIcon(m - 6, 9, index_, s ? GoldDark : Mint);
  if (s) {
    // The marker narrows from 8 units to 4 and appears on the selected tab only.
    Box(m - 4, H - 5, 8, 2, GoldDark);
    Box(m - 3, H - 5, 6, 1, GoldLight);
    Box(m - 2, H - 3, 4, 1, Gold);
  }
}

void VeduvezCatalogGraphic::CategoryIcon(float x, float y, int category, uint32_t ink) {
  // This repeats the tab's face colour, GoldLight or Navy, so the K boxes look like holes cut into
  // the icon. Changing the face in DrawTab means changing it here too.
  const uint32_t contrast = selected_ ? GoldLight : Navy;
  auto B = [&](float dx, float dy, float w, float h) { Box(x + dx, y + dy, w, h, ink); };
  auto K = [&](float dx, float dy, float w, float h) { Box(x + dx, y + dy, w, h, contrast); };
  auto P = [&](float dx, float dy, float w, float h, float cut) { Plate(x + dx, y + dy, w, h, ink, cut); };
  // Within a case the K boxes follow the shapes they cut into, as they would be covered otherwise.
  // A category outside 0 to 11 draws no icon.
  switch (category) {
    case 0: B(0, 0, 5, 5); B(7, 0, 5, 5); B(0, 7, 5, 5); B(7, 7, 5, 5); break;
    case 1: P(4, 0, 5, 5, 1); B(2, 6, 9, 3); B(0, 7, 2, 4); B(11, 7, 2, 4); B(3, 9, 3, 3); B(7, 9, 3, 3); break;
    case 2: P(0, 2, 12, 10, 1); K(1, 5, 10, 1); K(5, 3, 2, 6); break;
    case 3: P(3, 2, 7, 5, 1); K(5, 3, 3, 2); P(0, 6, 13, 4, 1); B(2, 10, 3, 2); B(9, 10, 3, 2); break;
    case 4: P(5, 0, 3, 8, 1); B(2, 7, 9, 2); B(5, 9, 3, 3); break;
    case 5: B(0, 3, 10, 4); B(10, 4, 3, 2); B(2, 7, 3, 5); B(7, 7, 2, 3); break;
    case 6: P(3, 2, 7, 10, 1); B(0, 2, 3, 5); B(10, 2, 3, 5); K(5, 2, 3, 2); break;
    case 7: P(1, 4, 10, 8, 2); B(5, 2, 3, 3); B(7, 1, 3, 2); B(10, 0, 2, 2); K(3, 6, 2, 2); break;
    case 8: P(2, 4, 9, 8, 3); B(6, 2, 2, 3); B(8, 1, 3, 2); K(4, 7, 2, 2); break;
    case 9: B(1, 5, 11, 7); B(3, 2, 7, 3); B(5, 0, 3, 2); K(5, 8, 3, 4); break;
    case 10: B(5, 1, 3, 9); B(3, 3, 7, 3); B(1, 8, 11, 2); B(4, 10, 5, 2); break;
    case 11:
      B(0, 2, 2, 5); B(11, 2, 2, 5); B(2, 5, 3, 3); B(8, 5, 3, 3); P(4, 4, 5, 7, 1); B(2, 9, 2, 3);
      B(9, 9, 2, 3); K(6, 5, 1, 3);
      break;
    default: break;
  }
}

void VeduvezCatalogGraphic::DrawClose(float W, float H) {
  Plate(8, 9, W - 16, H - 17, Ink, 3);
  Plate(8, 7, W - 16, H - 18, 0x86544B, 3);
  Plate(9, 8, W - 18, H - 21, 0xB4755E, 2);
  Box(12, 8, W - 24, 1, 0xE1AA7C);
  Box(11, H - 14, W - 22, 2, 0x9A604F);
  float cx = std::floor(W / 2) - 5, cy = std::floor(H / 2) - 7;
  // The whole shadow is drawn before the light strokes. In a single loop, the shadow of one stroke
  // would cover parts of the other near the crossing.
  for (int i = 0; i < 10; ++i) {
    Box(cx + i, cy + i + 1, 2, 3, 0x86544B);
    Box(cx + 9 - i, cy + i + 1, 2, 3, 0x86544B);
  }
  for (int i = 0; i < 10; ++i) {
    Box(cx + i, cy + i, 2, 2, Paper);
    Box(cx + 9 - i, cy + i, 2, 2, Paper);
  }
}

void VeduvezCatalogGraphic::DrawCapacity(float W, float H) {
  Plate(0, 0, W, H, Ink, 1);
  float w = W - 2, h = H - 2;
  Box(1, 1, w, h, Navy);
  // Rounding down keeps the bar visibly short of full until the fill is 1: with w = 80, a fill of
  // 0.99 gives 79. The gold colours need exactly 1, which clamping in SetFill makes the largest
  // value.
  float fw = std::floor(w * fill_);
  Box(1, 1, fw, h, fill_ >= 1 ? Gold : Teal);
  Box(1, 1, fw, 1, fill_ >= 1 ? GoldLight : Mint);
  // Seven dividers cut the bar into eight cells and are drawn over the fill. With w = 80 they
  // stand at 11, 21 and so on up to 71.
  for (int i = 1; i <= 7; ++i) Box(std::floor(w * i / 8) + 1, 1, 1, h, Ink);
}
