#pragma once
// Rasterised glyphs of one font at one pixel size and weight, packed into one
// growing atlas texture (white with coverage in alpha).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// One glyph: advance and bitmap placement in pixels (y up from the baseline), atlas area in pixels.
struct GlyphInfo {
  float advance = 0;
  int left = 0;     ///< bitmap left edge from the pen position
  int top = 0;      ///< bitmap top edge above the baseline
  int width = 0;    ///< bitmap size; 0 for blank glyphs
  int height = 0;
  Rect atlas;       ///< bitmap area in the atlas (pixels, row 0 at the bottom)
};

/// Glyphs of one font, pixel size and weight; metrics in pixels.
class GlyphCache {
 public:
  static std::unique_ptr<GlyphCache> Open(const std::string& path, int face, int pixelSize, bool bold);
  ~GlyphCache();

  int PixelSize() const { return size_; }
  int Ascent() const { return ascent_; }
  int Descent() const { return descent_; }  ///< negative below the baseline
  int LineSkip() const { return lineSkip_; }
  int Height() const { return ascent_ - descent_; }
  /// The glyph, rasterised on first use.
  const GlyphInfo& Glyph(char32_t cp);
  float Kerning(char32_t prev, char32_t cur);
  const std::shared_ptr<Texture>& Atlas() const { return atlas_; }
  /// Bumped when the atlas is repacked, which moves earlier glyphs.
  uint32_t Generation() const { return generation_; }

 private:
  GlyphCache() = default;
  bool Place(int w, int h, int& x, int& y);
  void Grow();
  TTF_Font* font_ = nullptr;
  int size_ = 0;
  int ascent_ = 0, descent_ = 0, lineSkip_ = 0;
  std::unordered_map<char32_t, GlyphInfo> glyphs_;
  std::shared_ptr<Texture> atlas_;
  // Outgrown atlases stay alive until the frame that may still draw them is over.
  std::vector<std::shared_ptr<Texture>> retired_;
  int64_t retiredFrame_ = -1;
  int penX_ = 1, penY_ = 1, rowH_ = 0;  // shelf packing, rows from the top of the atlas image
  uint32_t generation_ = 1;
};

}  // namespace engine
