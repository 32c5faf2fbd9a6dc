/*
 * Rasterises glyphs through SDL_ttf on first request, packs them into one square atlas and
 * remembers each result in glyphs_. Glyph drives the work: it renders, crops to the ink, asks
 * Place for a spot and calls Grow while none is found. Grow doubles the atlas or, at the size
 * limit, empties it. Both raise generation_, so whoever keeps texture coordinates must compare
 * Generation and look the glyphs up again.
 */
#include "engine/ui/GlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr int kFirstSide = 256;
constexpr int kMaxSide = 4096;
}  // namespace

std::unique_ptr<GlyphCache> GlyphCache::Open(const std::string& path, int face, int pixelSize, bool bold) {
  if (TTF_WasInit() <= 0 && TTF_Init() != 0) return nullptr;
  TTF_Font* f = TTF_OpenFontIndex(path.c_str(), pixelSize, face);
  if (!f) return nullptr;
  if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  std::unique_ptr<GlyphCache> c(new GlyphCache());
  c->font_ = f;
  c->size_ = pixelSize;
  c->ascent_ = TTF_FontAscent(f);
  c->descent_ = TTF_FontDescent(f);
  // Lines are kept at least one full glyph height apart: ascent 15 and descent -4 give a skip of
  // 19 or more.
  c->lineSkip_ = std::max(TTF_FontLineSkip(f), c->ascent_ - c->descent_);
  c->atlas_ = Texture::Create(kFirstSide, kFirstSide, std::vector<Color32>(static_cast<size_t>(kFirstSide) * kFirstSide),
                              "UI glyph atlas", FilterMode::Bilinear);
  return c;
}

GlyphCache::~GlyphCache() {
  // Fonts may not be closed after TTF_Quit, so the handle is released only while the library still
  // runs.
  if (font_ && TTF_WasInit() > 0) TTF_CloseFont(font_);
}

float GlyphCache::Kerning(char32_t prev, char32_t cur) {
  if (!prev) return 0;
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, prev, cur));
}

// Finds room on the current shelf or opens a new one, leaving a one-pixel gap so bilinear
// filtering does not pick up a neighbour. In a 256 atlas, two glyphs 100 wide land at x 1 and 102;
// a third would need 203 + 101 = 304, so it starts the next shelf at x 1.
bool GlyphCache::Place(int w, int h, int& x, int& y) {
  const int side = atlas_->Width();
  if (w + 2 > side) return false;
  if (penX_ + w + 1 > side) {
    penX_ = 1;
    penY_ += rowH_ + 1;
    rowH_ = 0;
  }
  if (penY_ + h + 1 > atlas_->Height()) return false;
  x = penX_;
  y = penY_;
  penX_ += w + 1;
  rowH_ = std::max(rowH_, h);
  return true;
}

void GlyphCache::Grow() {
  const int oldSide = atlas_->Width();
  const int side = oldSide * 2;
  if (side > kMaxSide) {
    // Full: start over; texts rebuild their meshes on the new generation.
    glyphs_.clear();
    auto& px = atlas_->MutablePixels();
    std::fill(px.begin(), px.end(), Color32{});
    atlas_->Apply();
    penX_ = penY_ = 1;
    rowH_ = 0;
    ++generation_;
    return;
  }
  // The old glyphs keep their pixel places in the lower-left quarter.
  std::vector<Color32> bigger(static_cast<size_t>(side) * side);
  const auto& old = atlas_->Pixels();
  for (int y = 0; y < oldSide; ++y)
    std::copy_n(old.begin() + static_cast<size_t>(y) * oldSide, oldSide, bigger.begin() + static_cast<size_t>(y) * side);
  // The pen is left alone here, so packing continues on the current shelf of the larger atlas.
  retired_.push_back(atlas_);
  retiredFrame_ = Time::frameCount();
  atlas_ = Texture::Create(side, side, std::move(bigger), "UI glyph atlas", FilterMode::Bilinear);
  // Pixel places survive the doubling but normalised coordinates do not: x = 64 was 0.25 of 256
  // and is now 0.125 of 512.
  ++generation_;
}

// The returned reference survives later insertions, but not the clearing in Grow, so copy what is
// needed before asking for another glyph.
const GlyphInfo& GlyphCache::Glyph(char32_t cp) {
  if (!retired_.empty() && Time::frameCount() != retiredFrame_) retired_.clear();
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  GlyphInfo g;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
  Uint32 ch = static_cast<Uint32>(cp);
  if (TTF_GlyphMetrics32(font_, ch, &minx, &maxx, &miny, &maxy, &adv) == 0) g.advance = static_cast<float>(adv);
  // Code points up to 32 and glyphs with no ink width are not rendered, yet still get an entry
  // that carries their advance.
  SDL_Surface* s = (cp > 32 && maxx > minx) ? TTF_RenderGlyph32_Blended(font_, ch, SDL_Color{255, 255, 255, 255}) : nullptr;
  if (s) {
    // RGBA32 fixes the byte order in memory on every platform, which makes byte 3 of each pixel
    // the alpha read below.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    s = conv;
  }
  if (s) {
    SDL_LockSurface(s);
    // Crop to the inked pixels; the metrics say where that ink sits.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    const uint8_t* px = static_cast<const uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x)
        if (px[static_cast<size_t>(y) * s->pitch + x * 4 + 3]) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
    // x1 is still -1 when no pixel has coverage, and the glyph then stays blank.
    if (x1 >= x0) {
      int w = x1 - x0 + 1, h = y1 - y0 + 1, ax = 0, ay = 0;
      bool placed = Place(w, h, ax, ay);
      // Going from 256 to 4096 takes four doublings, which leaves two tries for clearing a full
      // atlas. A glyph that still does not fit is remembered with its advance and zero size.
      for (int tries = 0; !placed && tries < 6; ++tries) {
        Grow();
        placed = Place(w, h, ax, ay);
      }
      if (placed) {
        // Fetched after the loop, because Grow may have replaced atlas_ and changed its side.
        auto& img = atlas_->MutablePixels();
        const int side = atlas_->Width();
        // With h = 10 and ay = 1, the top ink row goes to atlas row 10 and the bottom one to row
        // 1.
        for (int y = 0; y < h; ++y) {
          // Surface rows go down; atlas rows go up.
          int dstRow = ay + (h - 1 - y);
          for (int x = 0; x < w; ++x) {
            const uint8_t* src = px + static_cast<size_t>(y0 + y) * s->pitch + (x0 + x) * 4;
            img[static_cast<size_t>(dstRow) * side + ax + x] = Color32{255, 255, 255, src[3]};
          }
        }
        atlas_->Apply();
        g.width = w;
        g.height = h;
        g.left = minx;
        g.top = maxy;
        g.atlas = {static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(w), static_cast<float>(h)};
      }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
  }
  // Inserted last, since Grow may have emptied glyphs_ on the way.
  return glyphs_.emplace(cp, g).first->second;
}

}  // namespace engine
