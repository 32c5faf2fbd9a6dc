#pragma once
// PNG encode (libpng's simplified API) and decode (its full read API, so that
// size and chunk limits are set before anything is allocated for a hostile
// file). Pixels are 8-bit RGBA, row-major, with row 0 at the bottom of the
// picture as painters write them. Failures are values: false and a message.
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
/// Largest picture a decode accepts in pixels (128 MB of RGBA).
inline constexpr int64_t kPngMaxPixels = 32ll * 1024 * 1024;

/// Decodes a PNG held in memory; false with a message on any problem. `maxSide` (at most
/// kPngMaxSide) is handed to libpng as its own limit before the header is read.
bool DecodePng(const uint8_t* data, size_t size, PixelImage& out, std::string* error = nullptr,
               int maxSide = kPngMaxSide);
/// Encodes into memory.
bool EncodePng(const PixelImage& image, std::vector<uint8_t>& out, std::string* error = nullptr);
/// Encodes and writes the file atomically.
bool WritePngFile(const std::string& path, const PixelImage& image, std::string* error = nullptr);

}  // namespace engine
