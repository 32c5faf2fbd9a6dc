#pragma once
// The gatling gun: a six-barrel rotary gun with a drum magazine, two grips and
// a carry handle, drawn at 64 pixels per unit. The paint routine takes the
// barrel cluster's turn so that the turning rotor can be pre-painted.
#include <array>

#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `gatling_gun` (stateless).
struct VeduvezGatlingArt : VeduvezItemSpriteArt<VeduvezGatlingArt> {
  static constexpr int Width = 224, Height = 112, PixelsPerUnit = 64;
  static constexpr VeduvezIntRect VisibleRect{4, 6, 212, 92};
  static constexpr engine::Vec2 GripPixel{47, 33}, SupportGripPixel{108, 31}, MuzzlePixel{216, 63},
      BreechPixel{112, 63}, EjectionPixel{77, 69}, BalancePixel{92, 53};
  /// Stock, stock neck, receiver, barrel cluster, rear grip, drum, front grip, carry-handle posts and bar.
  static constexpr std::array<VeduvezIntRect, 10> Shapes{{{4, 48, 14, 32},
                                                          {18, 54, 16, 20},
                                                          {32, 45, 86, 38},
                                                          {116, 47, 100, 33},
                                                          {38, 14, 17, 34},
                                                          {57, 6, 39, 40},
                                                          {100, 20, 16, 28},
                                                          {45, 83, 7, 15},
                                                          {87, 83, 7, 15},
                                                          {52, 91, 35, 7}}};
  /// The rotor frames the turning gun shows, 5 degrees apart over one 60-degree barrel spacing.
  static constexpr int RotorFrames = 12;

  static constexpr uint32_t Ink = 0x1E2833, Deep = 0x303E4A, Steel = 0x637B8B, Mid = 0x93A8B2, Light = 0xD4DFDB,
                            Green = 0x536B58, Olive = 0x7E906B, Brass = 0xD4AB5B;

  /// The rotor phase of frame d: d x pi / 36 radians, single precision.
  static float FramePhase(int d) { return (static_cast<float>(d) * engine::kPi) / 36.0f; }
  /// The gun with its barrel cluster turned by rotorPhase radians (the catalog uses 0).
  static std::vector<Pixel> Paint(float rotorPhase = 0);
};
