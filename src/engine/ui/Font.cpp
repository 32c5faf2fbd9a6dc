/*
 * Turns font paths and names into Font objects and hands out one glyph cache per size and weight.
 * Resource and Builtin share fonts through a map keyed by a prefixed or fixed string, while Load
 * and System build a new Font on each successful call. A Font stores the path and face index but
 * no open handle, so GlyphCache::Open opens the file again when Cache first meets a size and
 * weight.
 */
#include "engine/ui/Font.h"

#include <SDL_ttf.h>

#include "engine/services/Fonts.h"
#include "engine/ui/GlyphCache.h"

namespace engine {

namespace {
bool StartTtf() { return TTF_WasInit() > 0 || TTF_Init() == 0; }
}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex) {
  if (path.empty() || !StartTtf()) return nullptr;
  // Probe once so a bad file is refused here rather than at every size.
  TTF_Font* probe = TTF_OpenFontIndex(path.c_str(), 16, faceIndex);
  if (!probe) return nullptr;
  TTF_CloseFont(probe);
  // The constructor is private, so std::make_shared could not reach it.
  std::shared_ptr<Font> f(new Font());
  f->path_ = path;
  f->face_ = faceIndex;
  return f;
}

namespace {
// Shared fonts live for the whole run (never destroyed, so no texture outlives the renderer's statics).
std::map<std::string, std::shared_ptr<Font>>& SharedFonts() {
  static auto* fonts = new std::map<std::string, std::shared_ptr<Font>>();
  return *fonts;
}
std::shared_ptr<Font> Shared(const std::string& key, const std::string& path) {
  auto& fonts = SharedFonts();
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  auto f = Font::Load(path);
  // A failed load is not stored, so the next request tries the file again.
  if (f) fonts.emplace(key, f);
  return f;
}
}  // namespace

std::shared_ptr<Font> Font::Resource(const std::string& resourcePath) {
  auto it = SharedFonts().find("resource:" + resourcePath);
  if (it != SharedFonts().end()) return it->second;
  std::string path = Fonts::ResourceFontPath(resourcePath);
  if (path.empty()) return nullptr;
  return Shared("resource:" + resourcePath, path);
}

std::shared_ptr<Font> Font::System(const std::string& family) { return Load(Fonts::SystemFontPath(family)); }

std::shared_ptr<Font> Font::Builtin() {
  auto it = SharedFonts().find("builtin");
  if (it != SharedFonts().end()) return it->second;
  std::string path = Fonts::DefaultFontPath();
  return path.empty() ? nullptr : Shared("builtin", path);
}

std::shared_ptr<Font> Font::Default() {
  static auto* chosen = new std::shared_ptr<Font>();
  // The first font found is kept for good, while a null result is looked up again on the next
  // call.
  if (!*chosen) {
    *chosen = Resource(Fonts::kCjkResource);
    if (!*chosen) *chosen = Builtin();
  }
  return *chosen;
}

Font::~Font() = default;

GlyphCache* Font::Cache(int pixelSize, bool bold) {
  // Clamping comes before the key is built, so requests for 600 and 512 share one cache.
  if (pixelSize < 1) pixelSize = 1;
  if (pixelSize > 512) pixelSize = 512;
  auto key = std::make_pair(pixelSize, bold);
  auto it = caches_.find(key);
  if (it != caches_.end()) return it->second.get();
  auto cache = GlyphCache::Open(path_, face_, pixelSize, bold);
  // Taken before the move empties cache. The map owns the object, so the returned pointer must not
  // outlive this Font.
  GlyphCache* raw = cache.get();
  if (cache) caches_.emplace(key, std::move(cache));
  return raw;
}

}  // namespace engine
