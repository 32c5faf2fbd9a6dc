#pragma once
// The revival syringe: an auto-injector lying with its needle to the right,
// with a charge window and a glowing green cross on a dark display. The
// healing injector places its colliders, charge light and needle tip on the
// canvas points named here.
#include <array>

#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `revival_syringe` (stateless).
struct VeduvezRevivalSyringeArt : VeduvezItemSpriteArt<VeduvezRevivalSyringeArt> {
  static constexpr int Width = 72, Height = 32, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{3, 5, 66, 22};
  /// The body with finger rest and rear button, and the needle.
  static constexpr VeduvezIntRect BodyRect{3, 5, 55, 22}, NeedleRect{58, 15, 11, 2};
  /// Centre of the charge light over the charge window, and the needle tip just beyond the drawing.
  static constexpr engine::Vec2 ChargeLightPixel{24.5f, 16}, NeedleTipPixel{69, 16};

  static constexpr uint32_t Ink = 0x293F49, Deep = 0x304C57, Steel = 0x608B9C, SteelLight = 0x9FC2C3,
                            ShellShade = 0x729696, ShellMid = 0xA2BEB5, Pearl = 0xD5DFCC, Ivory = 0xEEE9CE,
                            Sun = 0xFFF5D9, TealDeep = 0x305B63, Teal = 0x60A79E, Mint = 0xC3E9D3,
                            Display = 0x193D3B, GlowShade = 0x28634B, Glow = 0x41995F, Green = 0x70DB76,
                            GreenLight = 0xB1F59A, GreenCore = 0xE4FFD0;

  static std::vector<Pixel> Paint();
};
