/*
 * Builds textures and keeps their CPU pixels in step with a device copy held elsewhere. Every
 * factory goes through Create, which numbers the texture and fits the pixel vector to its size.
 * Pixel writes leave the version alone until Apply, while a filter change raises it at once.
 * Destroy or the destructor queues the id so that the renderer can free the device copy.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "engine/core/Png.h"

namespace engine {

namespace {
uint32_t NextTextureId() {
  static uint32_t next = 1;
  return next++;
}
}  // namespace

namespace render_internal {
std::vector<uint32_t>& DestroyedTextureIds() {
  // Never freed: textures held by statics may die after every other static.
  static auto* ids = new std::vector<uint32_t>();
  return *ids;
}
}  // namespace render_internal

std::shared_ptr<Texture> Texture::Create(int width, int height, std::vector<Color32> pixels, std::string name,
                                         FilterMode filter, WrapMode wrap) {
  std::shared_ptr<Texture> t(new Texture());
  t->id_ = NextTextureId();
  t->width_ = std::max(width, 1);
  t->height_ = std::max(height, 1);
  t->name_ = std::move(name);
  t->filter_ = filter;
  t->wrap_ = wrap;
  // Uses the raised sizes, so a 0 x 5 request holds 5 pixels and GetPixel's index stays inside the
  // vector.
  pixels.resize(static_cast<size_t>(t->width_) * static_cast<size_t>(t->height_));
  t->pixels_ = std::move(pixels);
  return t;
}

std::shared_ptr<Texture> Texture::FromImage(const PixelImage& image, std::string name) {
  // Negative sizes count as 0 here; Create then raises them to 1.
  std::vector<Color32> px(static_cast<size_t>(std::max(image.width, 0)) * static_cast<size_t>(std::max(image.height, 0)));
  size_t n = std::min(px.size(), image.rgba.size() / 4);
  for (size_t i = 0; i < n; ++i)
    px[i] = {image.rgba[i * 4], image.rgba[i * 4 + 1], image.rgba[i * 4 + 2], image.rgba[i * 4 + 3]};
  return Create(image.width, image.height, std::move(px), std::move(name));
}

const std::shared_ptr<Texture>& Texture::White() {
  static auto* white = new std::shared_ptr<Texture>(
      Create(4, 4, std::vector<Color32>(16, Color32{255, 255, 255, 255}), "White"));
  return *white;
}

Texture::~Texture() {
  // Destroy has already queued the id, so it is not queued twice.
  if (!destroyed_) render_internal::DestroyedTextureIds().push_back(id_);
}

void Texture::SetFilter(FilterMode f) {
  if (f == filter_) return;
  filter_ = f;
  ++version_;
}

Color32 Texture::GetPixel(int x, int y) const {
  // Width and height outlive Destroy but the pixels do not, hence the destroyed_ test.
  if (destroyed_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture::SetPixel(int x, int y, Color32 c) {
  if (destroyed_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void Texture::SetPixels(const std::vector<Color32>& pixels) { SetPixels(pixels, 0, pixels.size()); }

void Texture::SetPixels(const std::vector<Color32>& pixels, size_t first, size_t count) {
  if (destroyed_ || pixels.size() != pixels_.size() || first >= pixels_.size()) return;
  // The check on first keeps this subtraction from wrapping: with 16 pixels, first 12 and count 10
  // give 4.
  count = std::min(count, pixels_.size() - first);
  // Painters change a few rows of a picture a frame; the rest is copied already.
  static_assert(std::is_trivially_copyable_v<Color32>);
  std::memmove(pixels_.data() + first, pixels.data() + first, count * sizeof(Color32));
}

void Texture::Destroy() {
  // The shared white texture ignores the call, since other users still hold it.
  if (destroyed_ || this == White().get()) return;
  destroyed_ = true;
  pixels_.clear();
  pixels_.shrink_to_fit();
  render_internal::DestroyedTextureIds().push_back(id_);
}

}  // namespace engine
