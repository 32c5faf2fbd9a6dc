#pragma once
// The six pirate-crew fighters, drawn pixel for pixel with gradient-shaded panels; Plimmet is small.
#include <string>

#include "art/skins/VeduvezSkinCanvas.h"

class VeduvezPirateCrewArt {
 public:
  enum class Style { Tamsel, Kerrow, Ystrel, Brannoc, Veddrin, Plimmet };
  static constexpr uint32_t Ink = 0x293E49, Cream = 0xFFF0D1;
  using Ramp = VeduvezSkinCanvas::Ramp;
  static const Ramp &Skin(), &Tan(), &Red(), &Blue(), &Navy(), &Green(), &Ivory(), &Gold(), &Orange(), &Leather(),
      &Pink(), &Fur(), &Hair();
  static const VeduvezSkinFamily& Family();
  /// Never fails: any id but the five others gives Tamsel's layout.
  static const VeduvezSkinLayout::LayoutPtr& For(const std::string& id);
  static const VeduvezSkinLayout::LayoutPtr& LayoutOf(Style style);
  static VeduvezSkinLayoutSpec Spec(Style style);
  static std::vector<Pixel> Paint(const VeduvezIntRect& bounds, int index, Style style);
};
