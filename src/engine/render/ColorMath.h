#pragma once
// Colour helpers on float channels: HSV conversion. Channels stay unclamped
// floats until a renderer turns them into 8-bit values at draw time (ToByte).
#include "engine/core/Math.h"

namespace engine {

/// Hue, saturation and value, each 0..1 (hue wraps), to an opaque RGB colour.
Color HsvToRgb(float h, float s, float v);
/// An RGB colour to hue, saturation and value (0..1 each).
void RgbToHsv(Color c, float& h, float& s, float& v);

}  // namespace engine
