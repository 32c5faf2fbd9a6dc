#pragma once
// The cake: a round layer cake on a teal plate with cream icing, drips, piped
// rosettes and strawberries; its sponge-and-jam body is coloured column by
// column above a curved bottom edge.
#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `cake` (stateless).
struct VeduvezCakeArt : VeduvezItemSpriteArt<VeduvezCakeArt> {
  static constexpr int Width = 96, Height = 80, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{4, 6, 88, 68};
  static constexpr uint32_t Ink = 0x293F49, CreamDeep = 0xA59888, CreamShade = 0xC9BDA3, Cream = 0xEADFC2,
                            CreamLight = 0xFFF3D9, Sun = 0xFFFAE9, SpongeDeep = 0x986344, SpongeShade = 0xBE8B55,
                            Sponge = 0xDCB071, SpongeLight = 0xF0CB8B, BerryDeep = 0x793E49, BerryShade = 0xA64E59,
                            Berry = 0xD56B70, BerryLight = 0xF29A8B, Seed = 0xFFDFA0, TealDeep = 0x305B63,
                            TealShade = 0x428187, Teal = 0x60A79E, Mint = 0xADD8BC;

  /// The bottom edge of body column x (12..83): 14 under the middle, 19 at the sides.
  static int BottomEdge(int x);
  static std::vector<Pixel> Paint();
};
