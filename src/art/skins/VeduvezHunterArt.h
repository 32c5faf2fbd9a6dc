/*
 * Callers normally go from an id through For to a ready layout; LayoutOf gives the same layout by
 * style, and Spec and Paint are the two steps it is built from.
 */
#pragma once
// The six hunter fighters: two-tone panels with an ink rim, the first two drawn smaller.
#include <string>

#include "art/skins/VeduvezSkinCanvas.h"

class VeduvezHunterArt {
 public:
  // The numeric values index the colour table, the head painters, the pixels-per-unit list and the
  // roster, so a new or moved style needs the matching change in each.
  enum class Style { Tavvo, Zerrin, Sallowen, Mostrel, Quevin, Darrak };
  static constexpr int Scale = 2;
  static constexpr uint32_t Ink = 0x242839, Skin = 0xF4C7AF, SkinShade = 0xC68F86, SkinLight = 0xFFE7CF,
                            White = 0xF3F2ED, Silver = 0xB5C7DB, SilverShade = 0x7F97B5, Hair = 0x263B37,
                            HairLight = 0x4C6950, Black = 0x303746, BlackShade = 0x202836, BlackLight = 0x596779,
                            Green = 0x579D57, GreenShade = 0x356D48, GreenLight = 0x9AC878, Orange = 0xE99B57,
                            Gold = 0xF1CA70, GoldShade = 0xB48D50, Blue = 0x466BB1, BlueShade = 0x34467C,
                            BlueLight = 0x829DD6, Purple = 0x8377AA, PurpleShade = 0x514C7D, PurpleLight = 0xB5A9CF,
                            Red = 0xB34F67, RedShade = 0x763E59, RedLight = 0xE28B91, Teal = 0x438F89,
                            TealShade = 0x306364, TealLight = 0x83BCB1;
  static const VeduvezSkinFamily& Family();
  /// Any id but the six raises "Unknown hunter character.".
  static const VeduvezSkinLayout::LayoutPtr& For(const std::string& id);
  static const VeduvezSkinLayout::LayoutPtr& LayoutOf(Style style);
  static VeduvezSkinLayoutSpec Spec(Style style);
  // The canvas takes its size from bounds, while index selects the body part and decides whether
  // the piece is toned as a far one.
  static std::vector<Pixel> Paint(const VeduvezIntRect& bounds, int index, Style style);
};
