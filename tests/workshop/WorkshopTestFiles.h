#pragma once
// Small pictures and hostile files for the workshop tests.
#include <cstdint>
#include <cstring>
#include <string>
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

/// A picked picture the single-picture loader must refuse, with the message the player is shown.
struct HostileFile {
  const char* name;
  std::vector<uint8_t> bytes;
  std::string message;
};

/// The refused picked pictures: both size limits, not a PNG, too wide, a zero width, a broken CRC,
/// nothing visible and a text chunk too big to hold.
inline std::vector<HostileFile> HostilePictureFiles() {
  std::vector<uint8_t> badCrc = Encode(Filled(6, 6, Pixel(1, 2, 3, 255)));
  badCrc[29] ^= 0xFF;  // the header chunk's CRC
  std::vector<uint8_t> zeroWidth = Encode(Filled(4, 4, Pixel(1, 1, 1, 255)));
  zeroWidth[16] = zeroWidth[17] = zeroWidth[18] = zeroWidth[19] = 0;
  return {
      {"32 bytes", std::vector<uint8_t>(32, 0), "图片为空或超过 8 MB。"},
      {"8 MiB and one byte", std::vector<uint8_t>(8388609, 0), "图片为空或超过 8 MB。"},
      {"not a PNG", std::vector<uint8_t>(100, 7), "请选择 PNG 图片，建议使用透明背景。"},
      {"2049 x 10", Encode(Filled(2049, 10, Pixel(5, 5, 5, 255))), "图片的宽和高均不能超过 2048 像素。"},
      {"width 0", zeroWidth, "图片的宽和高均不能超过 2048 像素。"},
      {"bad CRC", badCrc, "无法读取图片内容。"},
      {"fully transparent", Encode(Filled(8, 8, Pixel(5, 5, 5, 0))), "这张图片完全透明，请选择有可见内容的图片。"},
      {"9 MiB text chunk", WithTextChunk(Encode(Filled(4, 4, Pixel(1, 1, 1, 255))), 9u << 20), "图片为空或超过 8 MB。"},
  };
}

}  // namespace workshop_test
