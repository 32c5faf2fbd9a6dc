/*
 * Derives each fighter's layout from the default person's piece table and a spec, then ties a
 * painter to it. BuildRoster calls Build once per style; Build asks DesignRect and Offset about
 * each piece, scales the rects to sheet pixels and shares the finished tables with the painter, so
 * the painter sees the same rects the layout holds. The other functions find finished layouts by
 * id, darken far pieces and put a backdrop behind a portrait.
 */
#include "art/skins/VeduvezSkinLayout.h"

#include <cmath>

namespace VeduvezSkinLayout {

namespace {
// NaN and infinity become 0, because converting them to int is undefined. Other values drop their
// fraction towards zero, so 7.9 gives 7.
int TruncatedPivot(float v) { return std::isfinite(v) ? static_cast<int>(v) : 0; }
}  // namespace

VeduvezIntRect DesignRect(const VeduvezSkinLayoutSpec& spec, int index) {
  const auto& base = VeduvezCharacterLayout::VonnelPerson()->Pieces[index].Rect;
  if (index == 0) return spec.Head;
  if (spec.Overrides[index]) return *spec.Overrides[index];
  const int p = spec.Padding[index];
  // With margin 12, padding 2 and no shift, a base x of 20 and width of 14 become 30 and 18: the
  // room grows on both sides while the centre moves by the margin alone.
  return {base.x + spec.Margin + spec.Shift[index] - p, base.y, base.width + 2 * p, base.height + spec.Grow[index]};
}

VeduvezSkinOffset Offset(const VeduvezSkinLayoutSpec& spec, int index) {
  if (index == 0 || spec.Rects) return {};
  const auto& base = VeduvezCharacterLayout::VonnelPerson()->Pieces[index].Rect;
  if (spec.Overrides[index]) {
    const VeduvezIntRect& o = *spec.Overrides[index];
    // Keeps drawing coordinates meaningful inside a replaced rect: base x 10, margin 12 and an
    // override at x 18 give an offset of 4.
    return {base.x + spec.Margin - o.x, base.y - o.y};
  }
  return {spec.Padding[index], 0};
}

LayoutPtr Build(const VeduvezSkinLayoutSpec& spec, VeduvezSkinPiecePainter paint) {
  const auto& source = VeduvezCharacterLayout::VonnelPerson()->Pieces;
  std::vector<VeduvezCharacterLayout::Piece> pieces;
  std::vector<VeduvezSkinOffset> offsets;
  const int s = spec.Scale;
  for (int i = 0; i < static_cast<int>(source.size()); ++i) {
    const auto& d = source[i];
    VeduvezIntRect rect;
    int px = 0, py = 0;
    if (spec.Rects) {
      rect = (*spec.Rects)[i];
      // A spec that fills Rects must fill Pivots too. Both are sheet pixels already, so neither is
      // scaled.
      px = (*spec.Pivots)[i][0];
      py = (*spec.Pivots)[i][1];
    } else {
      const VeduvezIntRect r = DesignRect(spec, i);
      rect = {s * r.x, s * r.y, s * r.width, s * r.height};
      // The joints never follow a bigger head or an override.
      px = s * (TruncatedPivot(d.Pivot.x) + spec.Margin + spec.Shift[i]);
      py = s * TruncatedPivot(d.Pivot.y);
    }
    const std::string name = i == 0 && !spec.HeadName.empty() ? spec.HeadName : d.Name;
    pieces.emplace_back(name, rect.x, rect.y, rect.width, rect.height, d.Parent, px, py, d.Mass * spec.MassScale,
                        d.Min, d.Max, d.Torque * spec.TorqueScale, d.Order, d.Fixed);
    offsets.push_back(Offset(spec, i));
  }
  auto rects = std::make_shared<std::vector<VeduvezIntRect>>();
  // Has to run before pieces is moved into the layout below.
  for (const auto& p : pieces) rects->push_back(p.Rect);
  auto shared = std::make_shared<std::vector<VeduvezSkinOffset>>(std::move(offsets));
  auto painter = [rects, shared, paint = std::move(paint)](int index) -> std::vector<Pixel> {
    if (index < 0 || index >= static_cast<int>(rects->size())) return {};
    return paint((*rects)[index], (*shared)[index], index);
  };
  return std::make_shared<const VeduvezCharacterLayout>(spec.Width, spec.Height, spec.PixelsPerUnit, std::move(pieces),
                                                        std::move(painter), spec.HandPixel);
}

std::vector<LayoutPtr> BuildRoster(int count, const std::function<VeduvezSkinLayoutSpec(int style)>& spec,
                                   const std::function<std::vector<Pixel>(const VeduvezIntRect&, VeduvezSkinOffset,
                                                                          int index, int style)>& paint) {
  std::vector<LayoutPtr> all;
  for (int s = 0; s < count; ++s)
    all.push_back(Build(spec(s), [s, paint](const VeduvezIntRect& r, VeduvezSkinOffset o, int i) {
      // Style and paint are captured by copy, so the painter stays usable after the loop ends.
      return paint(r, o, i, s);
    }));
  return all;
}

const LayoutPtr& Lookup(const std::vector<std::pair<const char*, const LayoutPtr*>>& table, const std::string& id,
                        const char* unknownMessage, const LayoutPtr* fallback) {
  for (const auto& [key, layout] : table)
    if (id == key) return *layout;
  // The reference returned leads to the layout pointer itself, which has to outlive the table.
  if (fallback) return *fallback;
  throw VeduvezSkinError(unknownMessage);
}

void Recede(std::vector<Pixel>& pixels, float r, float g, float b) {
  for (Pixel& p : pixels) {
    if (p.a == 0) continue;
    // 101 times 0.81 is 81.81 and is stored as 81. The product must stay within 0 to 255.
    p.r = static_cast<uint8_t>(static_cast<float>(p.r) * r);
    p.g = static_cast<uint8_t>(static_cast<float>(p.g) * g);
    p.b = static_cast<uint8_t>(static_cast<float>(p.b) * b);
  }
}

std::vector<Pixel> PortraitOver(const VeduvezCharacterLayout& layout, const std::vector<Pixel>& backdrop,
                                const VeduvezIntRect& at) {
  std::vector<Pixel> sheet = layout.Portrait();
  // A backdrop whose size does not match its rect is left out, since indexing it by at.width could
  // read past its end.
  if (backdrop.size() != static_cast<size_t>(std::max(at.width, 0)) * static_cast<size_t>(std::max(at.height, 0)))
    return sheet;
  for (int j = 0; j < at.height; ++j)
    for (int i = 0; i < at.width; ++i) {
      const int x = at.x + i, y = at.y + j;
      if (x < 0 || y < 0 || x >= layout.Width || y >= layout.Height) continue;
      Pixel& dst = sheet[static_cast<size_t>(y) * layout.Width + x];
      // The portrait pixel goes in first, as the upper layer.
      dst = PixelLandscape::Over(dst, backdrop[static_cast<size_t>(j) * at.width + i]);
    }
  return sheet;
}

}  // namespace VeduvezSkinLayout
