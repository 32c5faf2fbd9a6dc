/*
 * Turns a catalogue row into a plain bevelled plate, with the size from the row's world size times
 * the pixel density and the fill from its category. The caller gets the pixels back and reads the
 * picture's dimensions from the two reference arguments, which include the clear margin.
 */
#include "world/VeduvezPlaceholderArt.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/PixelObjectPainter.h"

namespace {

uint32_t CategoryColour(VeduvezObjectCategory c) {
  switch (c) {
    case VeduvezObjectCategory::Character: return 0x608B9C;
    case VeduvezObjectCategory::MeleeWeapon: return 0xA8B4B8;
    case VeduvezObjectCategory::RangedWeapon: return 0x53646B;
    case VeduvezObjectCategory::Wearable: return 0x9FA8AD;
    case VeduvezObjectCategory::Explosive: return 0xB9584A;
    case VeduvezObjectCategory::Vehicle: return 0x5E8A6E;
    case VeduvezObjectCategory::WarVehicle: return 0x6B7453;
    default: return 0xA17B55;
  }
}

}  // namespace

bool VeduvezPlaceholderArt::AwaitsArt(const VeduvezObjectDefinition&) {
  // Every built-in row has a painter of its own now.
  return false;
}

std::vector<Pixel> VeduvezPlaceholderArt::Paint(const VeduvezObjectDefinition& row, float pixelsPerUnit, int& width,
                                                int& height) {
  const float ppu = std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0 ? pixelsPerUnit : 48;
  // A NaN or infinite size becomes 1 pixel, and a zero or negative one is raised to 1.
  auto side = [&](float units) {
    const float px = std::isfinite(units) ? std::round(units * ppu) : 1;
    return std::clamp(static_cast<int>(px), 1, 2048);
  };
  const int w = side(row.Size.x), h = side(row.Size.y);
  width = w + 4;
  height = h + 4;
  PixelObjectPainter p(width, height);
  const uint32_t colour = CategoryColour(row.Category);
  // The corner cut is a sixth of the shorter side, at most 6: a 12 by 30 plate gets 2, a 48 by 96
  // one gets 6.
  const int cut = std::clamp(std::min(w, h) / 6, 0, 6);
  p.Chamfer(2, 2, w, h, cut, 0x293F49);
  // Inset by one pixel, so the dark plate beneath stays visible as an outline.
  p.Chamfer(3, 3, w - 2, h - 2, std::max(cut - 1, 0), colour);
  p.R(4, h, w - 4, 1, 0xD0DFCF);
  // A diagonal stripe marks the picture as a stand-in.
  for (int i = 0; i < std::min(w, h); ++i) p.R(2 + i * w / std::max(std::min(w, h), 1), 2 + i * h / std::max(std::min(w, h), 1), 2, 1, 0xE7B654);
  return p.Take();
}
