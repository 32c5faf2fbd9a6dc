#pragma once
// The six martial-arts fighters: cel-shaded panels, per-fighter size and muscle padding.
#include <string>

#include "art/skins/VeduvezSkinCanvas.h"

class VeduvezKelmorrowArt {
 public:
  enum class Style { Tollivan, Ruskel, Pavrin, Nolvar, Jostrel, Bodrin };
  static constexpr int Scale = 2;
  static constexpr uint32_t Ink = 0x232638, EyeWhite = 0xF7F4EA;
  using Ramp = VeduvezSkinCanvas::Ramp;
  static const Ramp &Skin(), &Green(), &Hair(), &Gi(), &Blue(), &Purple(), &White(), &Gold(), &Pink(), &Lavender(),
      &Slate(), &Red(), &Earth();
  static const Ramp& SkinOf(Style s);
  static const Ramp& PantsOf(Style s);
  static const Ramp& BootOf(Style s);
  static int Padding(Style s, int index);
  static const VeduvezSkinFamily& Family();
  /// Any id but the six raises "Unknown kelmorrow character.".
  static const VeduvezSkinLayout::LayoutPtr& For(const std::string& id);
  static const VeduvezSkinLayout::LayoutPtr& LayoutOf(Style style);
  static VeduvezSkinLayoutSpec Spec(Style style);
  static std::vector<Pixel> Paint(const VeduvezIntRect& bounds, int index, Style style);
};
