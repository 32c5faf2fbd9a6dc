#pragma once
// The C4: a block of plastic explosive with two teal straps, a detonator
// keypad whose display carries the remote charge's status light at canvas
// point (32, 30.5), a coral cable and a paper label.
#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `c4` (stateless).
struct VeduvezC4Art : VeduvezItemSpriteArt<VeduvezC4Art> {
  static constexpr int Width = 64, Height = 48, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{4, 4, 56, 40};
  /// On the stem of the 4 on the label.
  static constexpr engine::Vec2 GripPixel{32, 13};
  /// Where the remote charge centres its status light, on the middle of the display.
  static constexpr engine::Vec2 StatusLightPixel{32, 30.5f};

  static constexpr uint32_t Ink = 0x293F49, SandDeep = 0x89613E, SandShade = 0xC48C43, Sand = 0xE7B654,
                            SandLight = 0xF3CE75, Ivory = 0xFFE5A0, Sun = 0xFFF3CE, TealDeep = 0x305B63,
                            TealShade = 0x428187, Teal = 0x60A79E, TealLight = 0xADD8BC, Mint = 0xD5E8C6,
                            BlueDeep = 0x30495E, BlueShade = 0x466B80, Blue = 0x608B9C, BlueLight = 0x9FC2C3,
                            CoralDeep = 0x965D4C, Coral = 0xD98B63, CoralLight = 0xF2BF8B;

  static std::vector<Pixel> Paint();
};
