#pragma once
// The six basketball players: one red kit with the club name and each player's number in a bitmap font.
#include <array>
#include <string>

#include "art/skins/VeduvezSkinCanvas.h"

class VeduvezTennarowArt {
 public:
  enum class Player { Velspar, Thessan, Brombel, Calvenn, Lorreck, Anvrel };
  static constexpr int Scale = 2;
  static constexpr uint32_t Ink = 0x29303D, Skin = 0xEEC2A2, SkinShade = 0xBD8979, SkinLight = 0xFFDFBD,
                            Tan = 0xC89474, TanShade = 0x906858, TanLight = 0xE6B58C, Red = 0xD3444C,
                            RedShade = 0x983347, RedLight = 0xF16B62, Hair = 0x303342, HairShade = 0x202431,
                            HairLight = 0x566071, Auburn = 0xC2513C, AuburnShade = 0x853C36, AuburnLight = 0xE88C58,
                            Brown = 0x51423C, BrownShade = 0x302D32, BrownLight = 0x89715A, White = 0xFFF5DE,
                            Silver = 0xD4D9D8, SilverShade = 0x93A4B4, Mouth = 0x885D59;
  static const VeduvezSkinFamily& Family();
  /// Any id but the six raises "Unknown basketball character.".
  static const VeduvezSkinLayout::LayoutPtr& For(const std::string& id);
  static const VeduvezSkinLayout::LayoutPtr& LayoutOf(Player player);
  static VeduvezSkinLayoutSpec Spec(Player player);
  static int Padding(Player player, int index);
  static const char* Number(Player player);
  /// The 3 x 5 bitmap of a jersey letter, top row first; any other character raises "Unsupported jersey glyph.".
  static const char* Glyph(char letter);
  /// Writes text in the bitmap font: cells of `scale` units, y the bottom of the text.
  static void Text(VeduvezSkinCanvas& p, const std::string& text, int x, int y, int scale, uint32_t rgb);
  static std::vector<Pixel> Paint(const VeduvezIntRect& bounds, int index, Player player);
};
