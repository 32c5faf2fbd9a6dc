#pragma once
// The chain sword: a guide bar with 28 hooked teeth running round a stadium-shaped
// loop. The body and the running chain are separate pictures on the full design's
// canvas, so the weapon can animate the chain over the body with one sprite rectangle.
#include <cstdint>
#include <vector>

#include "common/PixelObjectPainter.h"
#include "engine/core/Math.h"

/// Painter of `ostrivel` (stateless; canvas 192 x 72, row 0 at the bottom).
struct VeduvezOstrivelArt {
  static constexpr int Width = 192, Height = 72;
  static constexpr float Straight = 86.0f, RailRadius = 13.0f;
  /// Length of the guide loop, pixels, and the spacing of its 28 teeth.
  static constexpr float LoopLength = 253.68141f, ToothPitch = 9.06005f;
  static constexpr uint32_t Ink = 0x202833, Shadow = 0x35414C, Steel = 0x788B98, Light = 0xC6D5D7, Red = 0xAC3E3B,
                            RedLight = 0xE16C52, Gold = 0xE6B85C;

  /// The whole design: the body with the chain at phase 0.
  static void Draw(PixelObjectPainter& p);
  /// The body alone.
  static std::vector<Pixel> BodyPixels();
  /// The teeth alone at a phase in tooth pitches (1 shows the same teeth as 0); transparent elsewhere.
  static std::vector<Pixel> ChainPixels(float phase);
  /// The loop point at a distance along it (any value, wrapped) and the unit normal pointing out of the loop.
  static void ChainPoint(float distance, engine::Vec2& point, engine::Vec2& outward);

  static void DrawBody(PixelObjectPainter& p);
  static void DrawChain(PixelObjectPainter& p, float phase);
};
