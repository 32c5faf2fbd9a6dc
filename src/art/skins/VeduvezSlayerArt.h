#pragma once
// The six slayer fighters: cloth whose woven patterns run on across the pieces of the sheet.
#include <string>

#include "art/skins/VeduvezSkinCanvas.h"

class VeduvezSlayerArt {
 public:
  enum class Style { Preslin, Aulwen, Hobrine, Drummet, Sarvek, Lettrel };
  enum class Pattern { Plain, Checks, Triangles, Hemp, Scales };
  static constexpr int Scale = 2;
  static constexpr uint32_t Ink = 0x232638;
  static constexpr uint32_t White = 0xFFF0D9, Hair = 0x302D3B, Yellow = 0xF5C650, Skin = 0xF5C5AA,
                            HairShade = 0x202531, Orange = 0xDD823E, SkinShade = 0xC68B83, HairLight = 0x5C5264,
                            PaleGold = 0xFFE9A1, SkinLight = 0xFFE2C5, Burgundy = 0x78394B, Pink = 0xEEB2C1,
                            Uniform = 0x343B48, Red = 0xAD5260, PinkShade = 0xB57597, UniformShade = 0x242938,
                            Gold = 0xEFBE62, PinkLight = 0xFFDCE1, UniformLight = 0x677180, Green = 0x54A083,
                            Purple = 0x8463A0, Fur = 0xA69B99, GreenShade = 0x326354, PurpleShade = 0x554D7A,
                            FurShade = 0x6F737E, GreenLight = 0x8BD0AA, PurpleLight = 0xC1A3D6, FurLight = 0xD1C6BC,
                            Blue = 0x5B94B5, BlueShade = 0x46546F;
  static const VeduvezSkinFamily& Family();
  /// The cloth colour of the sheet-wide lattice at sheet design point (x, y).
  static uint32_t FabricColor(Pattern pattern, float x, float y, uint32_t fill);
  /// Any id but the six raises "Unknown slayer character.".
  static const VeduvezSkinLayout::LayoutPtr& For(const std::string& id);
  static const VeduvezSkinLayout::LayoutPtr& LayoutOf(Style style);
  static VeduvezSkinLayoutSpec Spec(Style style);
  static std::vector<Pixel> Paint(const VeduvezIntRect& bounds, VeduvezSkinOffset offset, int index, Style style);
};
