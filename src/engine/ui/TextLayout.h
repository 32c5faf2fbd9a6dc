#pragma once
// Line breaking, alignment and best fit of UI text over a glyph cache. Lengths
// are canvas units; glyphs are rasterised at font size x scale pixels.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Font;
class GlyphCache;

/// Where text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
/// Wrap lines at the rectangle's width, or let them run past it.
enum class HorizontalWrapMode { Wrap, Overflow };
/// Drop lines that do not fit the rectangle's height, or let them run past it.
enum class VerticalWrapMode { Truncate, Overflow };
/// Weight of the glyphs.
enum class FontStyle { Normal, Bold };

/// Inputs of one layout; extents in canvas units (a height of 0 or less is unbounded).
struct TextSettings {
  Font* font = nullptr;
  int fontSize = 14;
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
  VerticalWrapMode vertical = VerticalWrapMode::Truncate;
  float lineSpacing = 1;
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
  float scale = 1;  ///< screen pixels per canvas unit
  Vec2 extents;
  /// Text cut off by vertical truncation ends its last shown line with "…" (labels only:
  /// the layout is then that of the shortened text, so its carets do not map the original).
  bool ellipsis = false;
};

/// One laid-out glyph: its quad from the rectangle's top-left (x right, y down) and atlas area in pixels.
struct TextGlyph {
  int index = 0;  ///< code point index
  Rect quad;      ///< x, y (top edge, downwards), width, height in canvas units
  Rect atlas;
};

/// One line: code points [start, end), horizontal offset, top (downwards) and width in canvas units.
struct TextLine {
  int start = 0, end = 0;
  float x = 0, top = 0, width = 0;
};

/// The outcome of a layout.
struct TextLayout {
  int fontSize = 0;  ///< the size used (best fit may shrink it)
  float lineHeight = 0;
  float height = 0;  ///< height of all lines (visible or not)
  float width = 0;   ///< widest line
  bool truncated = false;
  GlyphCache* cache = nullptr;
  std::vector<TextLine> lines;  ///< the visible lines
  std::vector<TextGlyph> glyphs;
  /// Caret place before each code point and after the last (top of the line, downwards).
  std::vector<Vec2> carets;
};

/// Lays out code points; an empty layout when the font cannot be opened.
TextLayout LayoutText(const std::vector<char32_t>& text, const TextSettings& settings);

}  // namespace engine
