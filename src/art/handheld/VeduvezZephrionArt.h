#pragma once
// The energy sword: a steel hilt with an emitter and a glowing blade of nested
// light plates. It publishes the handle and blade geometry the blade physics
// and the war AI read.
#include <cstdint>
#include <vector>

#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `zephrion` (stateless; canvas 168 x 40, row 0 at the bottom).
struct VeduvezZephrionArt : VeduvezItemSpriteArt<VeduvezZephrionArt> {
  static constexpr int Width = 168, Height = 40, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{4, 6, 160, 28};
  static constexpr engine::Vec2 GripPixel{22, 19.5f}, HeelPixel{53, 19.5f}, TipPixel{162, 19.5f};
  static constexpr VeduvezIntRect HandleRect{4, 6, 49, 28}, BladeRect{53, 14, 109, 11};
  static constexpr uint32_t Ink = 0x293F49, SteelDeep = 0x30495E, SteelShade = 0x466B80, Steel = 0x608B9C,
                            SteelMid = 0x7CA6B0, SteelLight = 0x9FC2C3, SteelPale = 0xD0DFCF, Sun = 0xFFF3CE,
                            TealDeep = 0x305B63, TealShade = 0x428187, Teal = 0x60A79E, BrassDeep = 0x89613E,
                            Brass = 0xE7B654, BrassLight = 0xFFE5A0, CoralDeep = 0x965D4C, Coral = 0xD98B63;
  /// The glow ramp of the energy weapons, dark to light.
  static constexpr uint32_t Aura = 0x286D91, Blue = 0x329FCE, Cyan = 0x55DCE5, Ice = 0xAFF8EF, Core = 0xF2FFF1;

  /// A fresh 168 x 40 picture: blade, handle, controls, emitter.
  static std::vector<Pixel> Paint();

  static void Blade(PixelObjectPainter& p);
  static void Handle(PixelObjectPainter& p);
  static void Controls(PixelObjectPainter& p);
  static void Emitter(PixelObjectPainter& p);
};
