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
  std::shared_ptr<Font> f(new Font());
  f->path_ = path;
  f->face_ = faceIndex;
  return f;
}

std::shared_ptr<Font> Font::Default() {
  // Kept for the whole run (never destroyed, so no texture outlives the renderer's statics).
  static std::shared_ptr<Font>* shared = new std::shared_ptr<Font>();
  if (*shared) return *shared;
  std::shared_ptr<Font> f;
  for (const std::string& p :
       {Fonts::ResourceFontPath(Fonts::kCjkResource), Fonts::SystemFontPath(Fonts::kCjkFamily),
        std::string("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"), Fonts::DefaultFontPath()}) {
    if (p.empty()) continue;
    f = Load(p);
    if (f) break;
  }
  *shared = f;
  return f;
}

Font::~Font() = default;

GlyphCache* Font::Cache(int pixelSize, bool bold) {
  if (pixelSize < 1) pixelSize = 1;
  if (pixelSize > 512) pixelSize = 512;
  auto key = std::make_pair(pixelSize, bold);
  auto it = caches_.find(key);
  if (it != caches_.end()) return it->second.get();
  auto cache = GlyphCache::Open(path_, face_, pixelSize, bold);
  GlyphCache* raw = cache.get();
  if (cache) caches_.emplace(key, std::move(cache));
  return raw;
}

}  // namespace engine
