#pragma once
// Writes a painted pixel array as a PNG for looking at it, optionally enlarged.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Png.h"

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

}  // namespace testsupport
