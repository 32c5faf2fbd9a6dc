#pragma once
// PNG encode and decode over libpng's simplified API. Pixels are 8-bit RGBA,
// row-major, with row 0 at the bottom of the picture as painters write them.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// An RGBA8 picture, row 0 at the bottom.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  ///< width * height * 4 bytes
};

/// Largest picture a decode accepts, on each side.
inline constexpr int kPngMaxSide = 8192;

/// Decodes a PNG held in memory; false with a message on any problem.
bool DecodePng(const uint8_t* data, size_t size, PixelImage& out, std::string* error = nullptr);
/// Encodes into memory.
bool EncodePng(const PixelImage& image, std::vector<uint8_t>& out, std::string* error = nullptr);
/// Encodes and writes the file atomically.
bool WritePngFile(const std::string& path, const PixelImage& image, std::string* error = nullptr);

}  // namespace engine
