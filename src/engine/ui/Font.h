#pragma once
// A font file for UI text; glyphs are rasterised per pixel size and weight
// into glyph caches owned by the font.
#include <map>
#include <memory>
#include <string>

namespace engine {

class GlyphCache;

/// A font file (TrueType or collection); sizes are in pixels at raster time.
class Font {
 public:
  /// Opens a font file; nullptr when SDL_ttf cannot read it.
  static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0);
  /// The packaged CJK interface font (or the nearest installed stand-in), shared.
  static std::shared_ptr<Font> Default();

  ~Font();
  const std::string& Path() const { return path_; }
  /// The cache of one pixel size and weight; nullptr when the size cannot be opened.
  GlyphCache* Cache(int pixelSize, bool bold);

 private:
  Font() = default;
  std::string path_;
  int face_ = 0;
  std::map<std::pair<int, bool>, std::unique_ptr<GlyphCache>> caches_;
};

}  // namespace engine
