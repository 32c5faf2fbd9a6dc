#pragma once
// Small pictures and hostile files for the workshop tests.
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Png.h"
#include "workshop/VeduvezWorkshopPicture.h"

namespace workshop_test {

inline VeduvezWorkshopPicture Filled(int w, int h, Pixel p) {
  VeduvezWorkshopPicture pic;
  pic.Width = w;
  pic.Height = h;
  pic.Pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), p);
  return pic;
}

inline std::vector<uint8_t> Encode(const VeduvezWorkshopPicture& pic) {
  engine::PixelImage image{pic.Width, pic.Height, std::vector<uint8_t>(pic.Pixels.size() * 4)};
  std::memcpy(image.rgba.data(), pic.Pixels.data(), image.rgba.size());
  std::vector<uint8_t> out;
  engine::EncodePng(image, out);
  return out;
}

// A tEXt chunk of `size` bytes right after the header chunk (its CRC left wrong: it must be refused anyway).
inline std::vector<uint8_t> WithTextChunk(std::vector<uint8_t> png, uint32_t size) {
  std::vector<uint8_t> chunk = {static_cast<uint8_t>(size >> 24), static_cast<uint8_t>(size >> 16),
                                static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size), 't', 'E', 'X', 't'};
  chunk.resize(chunk.size() + size, 'a');
  chunk.insert(chunk.end(), {0, 0, 0, 0});
  png.insert(png.begin() + 33, chunk.begin(), chunk.end());
  return png;
}

}  // namespace workshop_test
