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
  /// Opens a font file as a new font; nullptr when SDL_ttf cannot read it.
  static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0);
  /// A font packaged with the game, by resource path; the same font on every call, nullptr when missing.
  static std::shared_ptr<Font> Resource(const std::string& resourcePath);
  /// A new font from an installed operating-system family; nullptr when it is not installed.
  static std::shared_ptr<Font> System(const std::string& family);
  /// The platform's built-in interface font, shared; nullptr only without any usable font.
  static std::shared_ptr<Font> Builtin();
  /// What text uses when given no font: the packaged CJK font, else the built-in one.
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
