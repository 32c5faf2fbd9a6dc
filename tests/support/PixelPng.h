#pragma once
// Pictures in tests: a painted pixel array written as a PNG for looking at it
// (optionally enlarged), a PNG file read back, and single pixels of a picture.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Png.h"

namespace testsupport {

/// Writes the w x h pixels (row-major) to `path`, each pixel as a scale x scale block; creates the folder.
inline void WritePixelsPng(const std::string& path, const std::vector<engine::Color32>& pixels, int w, int h,
                           int scale = 1) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  engine::PixelImage image;
  image.width = w * scale;
  image.height = h * scale;
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const engine::Color32 p = pixels[static_cast<size_t>(y / scale) * w + x / scale];
      const size_t o = (static_cast<size_t>(y) * image.width + x) * 4;
      image.rgba[o] = p.r;
      image.rgba[o + 1] = p.g;
      image.rgba[o + 2] = p.b;
      image.rgba[o + 3] = p.a;
    }
  engine::WritePngFile(path, image);
}

/// Reads and decodes a PNG file; a failure is reported and gives an empty picture.
inline engine::PixelImage ReadPngFile(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  engine::PixelImage img;
  std::string err;
  EXPECT_TRUE(engine::DecodePng(bytes.data(), bytes.size(), img, &err)) << path << ": " << err;
  return img;
}

/// Pixel (x, y) of a picture, y counted from the bottom row (row 0 of the image).
inline engine::Color32 PixelAt(const engine::PixelImage& img, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * img.width + x) * 4;
  return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
}

/// Pixel (x, y) of a picture, y counted from the top, as input scripts give positions.
inline engine::Color32 PixelAtFromTop(const engine::PixelImage& img, int x, int yFromTop) {
  return PixelAt(img, x, img.height - 1 - yFromTop);
}

}  // namespace testsupport
