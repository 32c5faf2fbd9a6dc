/*
 * Converts between PNG data in memory and bottom-first RGBA8 pictures. Decoding checks the
 * signature, lets ReadHeader set limits and conversions, allocates the pixels, then has ReadRows
 * fill them before the rows are flipped into the result. libpng's errors reach OnPngError, which
 * saves the text and jumps back into the step that is running; that step returns false and
 * DecodePng does the clean-up. Encoding checks the picture, flips it and makes two calls, one to
 * learn the size and one for the bytes.
 */
#include "engine/core/Png.h"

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
  // Output row y takes input row h - 1 - y, so with h = 3 row 0 comes from row 2. Flipping twice
  // restores the picture, which is why one function serves both directions. The buffers must not
  // overlap.
  size_t stride = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y) std::memcpy(dst + stride * y, src + stride * (h - 1 - y), stride);
}
}  // namespace

namespace {
struct MemoryReader {
  const uint8_t* data;
  size_t size;
  size_t pos;
  std::string* message;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t n) {
  auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // pos never passes size, so the subtraction cannot wrap, whatever n is. png_error does not
  // return: it ends in the jump in OnPngError.
  if (n > r->size - r->pos) png_error(png, "file is truncated");
  std::memcpy(out, r->data + r->pos, n);
  r->pos += n;
}

void OnPngError(png_structp png, png_const_charp msg) {
  auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // The reader is null until DecodePng calls png_set_read_fn. The text is stored before the jump
  // because nothing after the jump runs.
  if (r && r->message) *r->message = msg ? msg : "unknown error";
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Both steps below hold nothing but plain values across libpng's longjmp.
bool ReadHeader(png_structp png, png_infop info, png_uint_32& w, png_uint_32& h, int maxSide) {
  if (setjmp(png_jmpbuf(png))) return false;
  // Limits first: libpng refuses larger headers and chunks before allocating for them.
  png_set_user_limits(png, static_cast<png_uint_32>(maxSide), static_cast<png_uint_32>(maxSide));
  png_set_chunk_cache_max(png, 256);
  png_set_chunk_malloc_max(png, 8u << 20);
  png_read_info(png, info);
  w = png_get_image_width(png, info);
  h = png_get_image_height(png, info);
  int type = png_get_color_type(png, info);
  int depth = png_get_bit_depth(png, info);
  // These conversions bring the colour types to 8-bit RGBA. A 16-bit grey picture without tRNS is
  // cut to 8 bits, spread to RGB and given alpha 255, so 10 pixels make a 40-byte row.
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Makes the reported row size reflect the conversions above. The check below relies on that:
  // DecodePng spaces its row pointers exactly w * 4 bytes apart, so a longer row would run into
  // the next.
  png_read_update_info(png, info);
  return png_get_rowbytes(png, info) == static_cast<size_t>(w) * 4;
}

bool ReadRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}
}  // namespace

bool DecodePng(const uint8_t* data, size_t size, PixelImage& out, std::string* error, int maxSide) {
  if (maxSide < 1 || maxSide > kPngMaxSide) maxSide = kPngMaxSide;
  // Cleared first and filled only at the very end, so a failed decode leaves the picture empty.
  out = {};
  if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
    SetError(error, "not a PNG file");
    return false;
  }
  std::string message;
  MemoryReader reader{data, size, 0, &message};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_read_struct(&png, &info, nullptr);
    SetError(error, "out of memory");
    return false;
  }
  png_set_read_fn(png, &reader, ReadFromMemory);
  png_uint_32 w = 0, h = 0;
  bool ok = ReadHeader(png, info, w, h, maxSide);
  // Both sides can pass and the product still fail: 8192 x 8192 is 67108864 pixels against a cap
  // of 33554432, while 8192 x 4096 just fits.
  if (ok && (w == 0 || h == 0 || w > static_cast<png_uint_32>(maxSide) ||
             h > static_cast<png_uint_32>(maxSide) ||
             static_cast<uint64_t>(w) * h > static_cast<uint64_t>(kPngMaxPixels))) {
    ok = false;
    message = "PNG size out of range";
  }
  std::vector<uint8_t> top;
  std::vector<png_bytep> rows;
  if (ok) {
    top.resize(static_cast<size_t>(w) * h * 4);
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = top.data() + static_cast<size_t>(y) * w * 4;
    ok = ReadRows(png, rows.data());
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    SetError(error, "bad PNG file: " + (message.empty() ? std::string("unsupported format") : message));
    return false;
  }
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(h);
  out.rgba.resize(top.size());
  FlipRows(top.data(), out.rgba.data(), out.width, out.height);
  return true;
}

bool EncodePng(const PixelImage& img, std::vector<uint8_t>& out, std::string* error) {
  out.clear();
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
  // With no buffer given, this call only computes the size. The row stride of 0 means tightly
  // packed rows.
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
