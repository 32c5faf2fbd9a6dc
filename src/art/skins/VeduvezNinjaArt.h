/*
 * Declares a class whose data and functions are all static: a palette of packed colours, one
 * layout per style, and the Spec and Paint steps that take a Style. For finds a layout by its text
 * id, while the named accessors reach one directly.
 */
#pragma once
// The six ninja fighters: their layouts and the drawing programs of their pieces.
#include <string>

#include "art/skins/VeduvezSkinCanvas.h"

class VeduvezNinjaArt {
 public:
  enum class Style { Pellan, Ozzerin, Tiwen, Dunmere, Solvik, Ruvane };
  static constexpr int Scale = 2;
  static constexpr uint32_t Ink = 0x1C2035, Paper = 0xFFF6E8;
  // From Skin to Sand each material is a trio of base, Shade and Light, packed as 0xRRGGBB with no
  // alpha byte; change the three together when a hue moves.
  static constexpr uint32_t Skin = 0xFFC89F, SkinShade = 0xD98A7E, SkinLight = 0xFFE5C7;
  static constexpr uint32_t Orange = 0xF98B24, OrangeShade = 0xC74D32, OrangeLight = 0xFFC15B;
  static constexpr uint32_t Blue = 0x344F9C, BlueShade = 0x252E60, BlueLight = 0x687CCE;
  static constexpr uint32_t Black = 0x303345, BlackShade = 0x202338, BlackLight = 0x535772;
  static constexpr uint32_t Red = 0xC83B53, RedShade = 0x802B48, RedLight = 0xF36C79;
  static constexpr uint32_t Pink = 0xF5A5BB, PinkShade = 0xC95B8C, PinkLight = 0xFFDCE2;
  static constexpr uint32_t Green = 0x758E58, GreenShade = 0x435D4B, GreenLight = 0xB2C47D;
  static constexpr uint32_t Silver = 0xC5D4E5, SilverShade = 0x7C92B3, SilverLight = 0xF2F7FF;
  static constexpr uint32_t Sand = 0xE0B46A, SandShade = 0xA76B49, SandLight = 0xFFDCA1;

  using Canvas = VeduvezSkinCanvas;
  // Family and the layout accessors hand out references, so whatever they refer to has to outlive
  // the call.
  static const VeduvezSkinFamily& Family();
  /// The layout of a ninja id; any other id raises "Unknown ninja character.".
  static const VeduvezSkinLayout::LayoutPtr& For(const std::string& id);
  static const VeduvezSkinLayout::LayoutPtr& PellanLayout();
  static const VeduvezSkinLayout::LayoutPtr& OzzerinLayout();
  static const VeduvezSkinLayout::LayoutPtr& TiwenLayout();
  static const VeduvezSkinLayout::LayoutPtr& DunmereLayout();
  static const VeduvezSkinLayout::LayoutPtr& SolvikLayout();
  static const VeduvezSkinLayout::LayoutPtr& RuvaneLayout();
  static VeduvezSkinLayoutSpec Spec(Style style);
  static std::vector<Pixel> Paint(const VeduvezIntRect& bounds, VeduvezSkinOffset offset, int index, Style style);
};
