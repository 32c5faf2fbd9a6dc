#pragma once
// The six armoured demigods: plate armour on padded pieces, and a mantle (a cloak, or Ferrovane's wings)
// painted over the whole sheet, which hangs behind the body as the fighter's cape.
#include <string>

#include "art/skins/VeduvezSkinCanvas.h"

class VeduvezKalverinArt {
 public:
  enum class Style { Ostreval, Carrad, Tennaven, Ferrovane, Galdren, Quarrin };
  static constexpr int Scale = 2;
  static constexpr uint32_t Ink = 0x19222D, Gold = 0xD4AF61, GoldShade = 0x82613E, GoldLight = 0xFFE3A0,
                            Steel = 0x8CA5B3, SteelShade = 0x42566B, Silver = 0xD9E3E4, Blue = 0x3865A5,
                            BlueShade = 0x243957, BlueLight = 0x7CA4D2, Green = 0x365D50, GreenShade = 0x223B38,
                            GreenLight = 0x71947A, Black = 0x343E4B, BlackShade = 0x202831, BlackLight = 0x667381,
                            Red = 0x9D3E49, RedShade = 0x582E40, RedLight = 0xD98275, Skin = 0xDAB093,
                            SkinShade = 0x9C7166, SkinLight = 0xF4D4B0, Bone = 0xE2D5B7, Fur = 0x8D8A83,
                            FurShade = 0x4C5358, White = 0xF4EFE0, FeatherShade = 0xA5B7C3, Teal = 0x65C4C9;
  static const VeduvezSkinFamily& Family();
  /// Any id but the six raises "Unknown kalverin.".
  static Style StyleFor(const std::string& id);
  static const VeduvezSkinLayout::LayoutPtr& For(const std::string& id);
  static const VeduvezSkinLayout::LayoutPtr& LayoutOf(Style style);
  static int SheetWidth(Style style) { return style == Style::Ferrovane ? 144 : 104; }
  static int Shift(Style style) { return style == Style::Ferrovane ? 40 : 20; }
  static VeduvezSkinLayoutSpec Spec(Style style);
  static uint32_t Armor(Style style);
  static uint32_t Shade(Style style);
  static uint32_t Light(Style style);
  /// The whole sheet, where the mantle is painted.
  static VeduvezIntRect MantleRect(const std::string& id);
  static std::vector<Pixel> PaintMantle(const std::string& id);
  /// The body over the mantle.
  static std::vector<Pixel> Portrait(const std::string& id);
  static std::vector<Pixel> Paint(const VeduvezIntRect& bounds, int index, Style style);
};
