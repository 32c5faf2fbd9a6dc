/*
 * Converts between PNG bytes and RGBA pixels stored bottom row first. Both directions pass through
 * a temporary buffer with the top row first, which FlipRows turns over. A failure returns false
 * with a message in the optional error string, and the output picture or byte list is then left
 * empty. WritePngFile encodes in memory before it writes, so a failed encode does not touch the
 * file.
 */
#include "engine/render/Png.h"

#include <png.h>

#include <cstring>

#include "engine/core/Files.h"

namespace engine {

namespace {
void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}
// Rows as the codec wants them (top first) from our bottom-first layout, and back.
void FlipRows(const uint8_t* src, uint8_t* dst, int w, int h) {
  size_t stride = static_cast<size_t>(w) * 4;
  // Of three rows, row 0 is copied from row 2. The two buffers must not overlap, as memcpy
  // requires.
  for (int y = 0; y < h; ++y) std::memcpy(dst + stride * y, src + stride * (h - 1 - y), stride);
}
}  // namespace

bool DecodePng(const uint8_t* data, size_t size, PixelImage& out, std::string* error) {
  out = {};
  // The size test comes first because the signature check reads 8 bytes.
  if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
    SetError(error, "not a PNG file");
    return false;
  }
  png_image image;
  // libpng's simplified API expects a zeroed struct with its version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) {
    SetError(error, std::string("bad PNG header: ") + image.message);
    png_image_free(&image);
    return false;
  }
  // Refuse huge pictures before any allocation.
  if (image.width == 0 || image.height == 0 || image.width > kPngMaxSide || image.height > kPngMaxSide) {
    SetError(error, "PNG size out of range");
    png_image_free(&image);
    return false;
  }
  // Asking for RGBA makes libpng convert grey, palette and 16-bit pictures too. It must be set
  // before PNG_IMAGE_SIZE, which depends on the format.
  image.format = PNG_FORMAT_RGBA;
  int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
  std::vector<uint8_t> top(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, top.data(), 0, nullptr)) {
    SetError(error, std::string("bad PNG data: ") + image.message);
    png_image_free(&image);
    return false;
  }
  png_image_free(&image);
  out.width = w;
  out.height = h;
  out.rgba.resize(top.size());
  FlipRows(top.data(), out.rgba.data(), w, h);
  return true;
}

bool EncodePng(const PixelImage& img, std::vector<uint8_t>& out, std::string* error) {
  out.clear();
  // A 2 by 3 picture needs exactly 24 bytes. The sides are tested for sign before they are widened
  // to size_t.
  if (img.width <= 0 || img.height <= 0 ||
      img.rgba.size() != static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4) {
    SetError(error, "picture size does not match its pixels");
    return false;
  }
  std::vector<uint8_t> top(img.rgba.size());
  FlipRows(img.rgba.data(), top.data(), img.width, img.height);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(img.width);
  image.height = static_cast<png_uint_32>(img.height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t bytes = 0;
  // With a null buffer libpng only reports the bytes needed; the second call does the writing.
  if (!png_image_write_to_memory(&image, nullptr, &bytes, 0, top.data(), 0, nullptr)) {
    SetError(error, std::string("PNG encode failed: ") + image.message);
    return false;
  }
  out.resize(bytes);
  if (!png_image_write_to_memory(&image, out.data(), &bytes, 0, top.data(), 0, nullptr)) {
    SetError(error, std::string("PNG encode failed: ") + image.message);
    out.clear();
    return false;
  }
  // Trims the list to the count the writing call reported.
  out.resize(bytes);
  return true;
}

bool WritePngFile(const std::string& path, const PixelImage& image, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!EncodePng(image, bytes, error)) return false;
  FileResult r = Files::WriteAtomic(path, bytes);
  if (!r) SetError(error, r.error);
  return r.ok;
}

}  // namespace engine
