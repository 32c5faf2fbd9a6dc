/*
 * Declares a painter made of static members alone: a style selects one of six fighters, For and
 * LayoutOf return layouts by const reference, and Spec and Paint give the geometry and the pixels.
 */
#pragma once
// The six reaper fighters: black robes with wide trousers, two in white.
#include <string>

#include <array>

#include "art/skins/VeduvezSkinCanvas.h"

class VeduvezWistralArt {
 public:
  enum class Style { Varnel, Teppra, Wynstrel, Hadrow, Okkalin, Fenstral };
  static constexpr int Scale = 2;
  // Colours are 0xRRGGBB without alpha; where a hue comes in three, Shade and Light are its darker
  // and paler tones.
  static constexpr uint32_t Ink = 0x202536, White = 0xF4F2EB, Purple = 0x8274AF, Skin = 0xF3C5AC,
                            SkinShade = 0xC58C85, SkinLight = 0xFFE4CC, Black = 0x303440, BlackShade = 0x202633,
                            BlackLight = 0x555E71, Silver = 0xB8C8D8, SilverShade = 0x8396AE, Gold = 0xDCB478,
                            Hair = 0x292B3B, HairLight = 0x50506A, Orange = 0xF2A04D, OrangeShade = 0xB8633E,
                            OrangeLight = 0xFFCF78, Red = 0xA94756, RedShade = 0x713449, RedLight = 0xD87976,
                            Blue = 0x568EBC, BlueShade = 0x365B8A, BlueLight = 0xA8D9ED;
  static const VeduvezSkinFamily& Family();
  /// Any id but the six raises "Unknown Wistral character.".
  static const VeduvezSkinLayout::LayoutPtr& For(const std::string& id);
  static const VeduvezSkinLayout::LayoutPtr& LayoutOf(Style style);
  // Takes no style, unlike Paint, so one spec has to fit all six.
  static VeduvezSkinLayoutSpec Spec();
  static std::vector<Pixel> Paint(const VeduvezIntRect& bounds, VeduvezSkinOffset offset, int index, Style style);
};
