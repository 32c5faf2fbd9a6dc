#pragma once
// A picture the renderer can draw: 8-bit RGBA pixels with row 0 at the bottom,
// as the painters write them. The pixels stay on the CPU side (readable), and a
// change is uploaded to the drawing device lazily, at most once per frame, the
// next time the texture is drawn after Apply().
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PixelImage;

/// How texels are sampled between pixel centres.
enum class FilterMode { Point, Bilinear };
/// What uvs outside 0..1 read: the edge pixel, or the picture repeated.
enum class WrapMode { Clamp, Repeat };

/// A run-time picture of Width x Height pixels; owned by its maker through a shared_ptr.
class Texture {
 public:
  /// Makes a texture from width*height pixels (row 0 at the bottom). A pixel
  /// vector of the wrong length is padded or cut with transparent black; a
  /// size below 1 is taken as 1.
  static std::shared_ptr<Texture> Create(int width, int height, std::vector<Color32> pixels, std::string name = {},
                                         FilterMode filter = FilterMode::Point, WrapMode wrap = WrapMode::Clamp);
  /// From a decoded picture (row 0 at the bottom as well).
  static std::shared_ptr<Texture> FromImage(const PixelImage& image, std::string name = {});
  /// The shared 4 x 4 plain white texture (never released).
  static const std::shared_ptr<Texture>& White();

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// Unique for the process; keys the device copy.
  uint32_t Id() const { return id_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  FilterMode Filter() const { return filter_; }
  void SetFilter(FilterMode f);
  WrapMode Wrap() const { return wrap_; }
  void SetWrap(WrapMode w) { wrap_ = w; }

  /// The CPU copy, row 0 at the bottom; empty once the texture is destroyed.
  const std::vector<Color32>& Pixels() const { return pixels_; }
  /// Writable pixels; call Apply() afterwards so the change shows.
  std::vector<Color32>& MutablePixels() { return pixels_; }
  /// Pixel at (x, y) with y counted from the bottom; out of range reads transparent black.
  Color32 GetPixel(int x, int y) const;
  /// Writes one pixel; out of range is ignored. Needs Apply().
  void SetPixel(int x, int y, Color32 c);
  /// Replaces all pixels; a vector of the wrong length is ignored. Needs Apply().
  void SetPixels(const std::vector<Color32>& pixels);
  /// Replaces only the `count` pixels from index `first` on (rows from the
  /// bottom, left to right) with those of `pixels`, a whole picture of which
  /// only that run changed; a vector of the wrong length is ignored and the run
  /// is cut to the picture. Needs Apply().
  void SetPixels(const std::vector<Color32>& pixels, size_t first, size_t count);
  /// Marks the pixels changed: the device copy is refreshed before the next draw.
  void Apply() { ++version_; }
  /// Counts Apply calls and setting changes; the device copy remembers the one it holds.
  uint64_t Version() const { return version_; }

  /// Frees the pixels and the device copy; later draws skip the texture. Safe twice.
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }

 private:
  Texture() = default;
  uint32_t id_ = 0;
  std::string name_;
  int width_ = 0;
  int height_ = 0;
  FilterMode filter_ = FilterMode::Point;
  WrapMode wrap_ = WrapMode::Clamp;
  std::vector<Color32> pixels_;
  uint64_t version_ = 1;
  bool destroyed_ = false;
};

namespace render_internal {
/// Ids of textures destroyed since the renderer last looked; it frees their device copies.
std::vector<uint32_t>& DestroyedTextureIds();
}  // namespace render_internal

}  // namespace engine
