/*
 * Breaks code points into lines, picks a size and places glyphs and carets. LayoutText gets a
 * glyph cache for a pixel size, BreakLines measures and splits the text with it, and the lines are
 * then truncated, aligned and turned into quads. Measuring happens in pixels at the scaled font
 * size, and results are divided by the scale on the way out. Both stages must add advance and
 * kerning alike, or the drawn text would not match the measured widths.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/GlyphCache.h"

namespace engine {

namespace {

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Punctuation that must not start a line, and that must not end one.
bool NoLineStart(char32_t c) {
  static const std::u32string kSet = U"，。、；：？！）》」』】〉”’．,.;:?!)]}%…·～";
  return kSet.find(c) != std::u32string::npos;
}
bool NoLineEnd(char32_t c) {
  static const std::u32string kSet = U"（《「『【〈“‘([{";
  return kSet.find(c) != std::u32string::npos;
}

// The newline is not a space here; it ends a paragraph in BreakLines.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// A line may start at i (i > 0 within a paragraph).
bool BreakBefore(const std::vector<char32_t>& t, size_t i) {
  // The order of tests matters. Refusing a break before a space leaves spaces at the end of a
  // line, where they do not count as width, so "ab cd" can break only before "c". The punctuation
  // rules come before the CJK rule, which would otherwise allow a break before a full-width comma.
  char32_t a = t[i - 1], b = t[i];
  if (IsSpace(b)) return false;
  if (IsSpace(a)) return true;
  if (NoLineStart(b) || NoLineEnd(a)) return false;
  return IsCjk(a) || IsCjk(b);
}

struct Pass {
  std::vector<TextLine> lines;  // in pixels
  float widest = 0;
};

// Kerning applies only to a neighbour on the same line, so an advance must be measured again when
// the line start moves.
float Advance(GlyphCache& c, const std::vector<char32_t>& t, size_t i, size_t lineStart) {
  float k = i > lineStart ? c.Kerning(t[i - 1], t[i]) : 0.0f;
  return c.Glyph(t[i]).advance + k;
}

float Width(GlyphCache& c, const std::vector<char32_t>& t, size_t a, size_t b) {
  // Trailing spaces do not count.
  while (b > a && IsSpace(t[b - 1])) --b;
  float w = 0;
  for (size_t i = a; i < b; ++i) w += Advance(c, t, i, a);
  return w;
}

// The loop runs while paraStart <= n, so empty text gives one empty line and "a\n" gives two, [0,
// 1) and [2, 2). The newline itself belongs to no line.
Pass BreakLines(GlyphCache& c, const std::vector<char32_t>& t, bool wrap, float maxWidth) {
  Pass p;
  size_t n = t.size(), paraStart = 0;
  auto emit = [&](size_t a, size_t b) {
    TextLine l;
    l.start = static_cast<int>(a);
    l.end = static_cast<int>(b);
    l.width = Width(c, t, a, b);
    p.widest = std::max(p.widest, l.width);
    p.lines.push_back(l);
  };
  while (paraStart <= n) {
    size_t paraEnd = paraStart;
    while (paraEnd < n && t[paraEnd] != U'\n') ++paraEnd;
    size_t lineStart = paraStart;
    float pen = 0;
    for (size_t i = paraStart; i < paraEnd; ++i) {
      float adv = Advance(c, t, i, lineStart);
      // Spaces may hang past the edge without forcing a break. Requiring i > lineStart leaves at
      // least one code point on a line, so even a width of 0 makes progress.
      if (wrap && i > lineStart && !IsSpace(t[i]) && pen + adv > maxWidth + 0.01f) {
        // The last break opportunity on the line; without one the word is cut here.
        size_t at = i;
        for (size_t k = i; k > lineStart; --k)
          if (BreakBefore(t, k)) {
            at = k;
            break;
          }
        emit(lineStart, at);
        lineStart = at;
        while (lineStart < i && IsSpace(t[lineStart])) ++lineStart;
        pen = 0;
        // Code points after the break move to the new line and are measured again. In "hello
        // world" with room for eight equal letters, "r" overflows, the break falls before "w", and
        // the pen restarts at the width of "wo".
        for (size_t k = lineStart; k < i; ++k) pen += Advance(c, t, k, lineStart);
        adv = Advance(c, t, i, lineStart);
      }
      pen += adv;
    }
    emit(lineStart, paraEnd);
    paraStart = paraEnd + 1;
  }
  return p;
}

}  // namespace

TextLayout LayoutText(const std::vector<char32_t>& text, const TextSettings& s) {
  TextLayout out;
  if (!s.font) return out;
  float scale = (s.scale > 1e-4f && std::isfinite(s.scale)) ? s.scale : 1.0f;
  float maxW = std::isfinite(s.extents.x) ? std::max(0.0f, s.extents.x) * scale : 0;
  // A height of 0 stands for unbounded from here on.
  float maxH = (std::isfinite(s.extents.y) && s.extents.y > 0) ? s.extents.y * scale : 0;
  bool wrap = s.horizontal == HorizontalWrapMode::Wrap;

  auto pixelSize = [&](int size) { return std::max(1, static_cast<int>(std::nearbyint(size * scale))); };
  // The last line adds its full height and not a step: three lines with step 20 and height 18 take
  // 58.
  auto totalHeight = [&](GlyphCache& c, size_t lines) {
    float step = c.LineSkip() * s.lineSpacing;
    return lines ? (static_cast<float>(lines) - 1) * step + c.Height() : 0.0f;
  };

  int size = s.fontSize;
  GlyphCache* cache = nullptr;
  Pass pass;
  if (s.bestFit) {
    int hi = std::max(s.minSize, s.maxSize), lo = std::max(1, std::min(s.minSize, s.maxSize));
    // Tries sizes from the largest down and stops at the first that fits. Lines are broken afresh
    // each time, since glyph widths change with the size.
    for (size = hi; size >= lo; --size) {
      cache = s.font->Cache(pixelSize(size), s.bold);
      if (!cache) return out;
      pass = BreakLines(*cache, text, wrap, maxW);
      bool fitsH = maxH <= 0 || totalHeight(*cache, pass.lines.size()) <= maxH + 0.01f;
      bool fitsW = wrap || pass.widest <= maxW + 0.01f;
      if (fitsH && fitsW) break;
    }
    // When nothing fits, the loop has stepped past lo, but cache and pass still belong to lo, so
    // size is put back to match them.
    if (size < lo) size = lo;
  } else {
    size = std::max(1, s.fontSize);
    cache = s.font->Cache(pixelSize(size), s.bold);
    if (!cache) return out;
    pass = BreakLines(*cache, text, wrap, maxW);
  }
  out.fontSize = size;
  out.cache = cache;
  const float step = cache->LineSkip() * s.lineSpacing;
  out.lineHeight = step / scale;
  out.height = totalHeight(*cache, pass.lines.size()) / scale;
  out.width = pass.widest / scale;

  // Truncation keeps whole lines only.
  size_t visible = pass.lines.size();
  if (s.vertical == VerticalWrapMode::Truncate && maxH > 0) {
    // A line counts when its own height fits below the steps before it: step 20, height 18 and a
    // limit of 60 admit three lines, ending at 58. The result may be zero.
    visible = 0;
    while (visible < pass.lines.size() && visible * step + cache->Height() <= maxH + 0.01f) ++visible;
  }
  out.truncated = visible < pass.lines.size();
  if (out.truncated && s.ellipsis && visible > 0) {
    // Shorten the last shown line until it and the ellipsis fit; nothing after it shows anyway.
    TextSettings inner = s;
    // Switching the ellipsis off keeps the nested call from shortening again.
    inner.ellipsis = false;
    const TextLine& last = pass.lines[visible - 1];
    for (int cut = last.end; cut >= last.start; --cut) {
      std::vector<char32_t> shown(text.begin(), text.begin() + cut);
      while (!shown.empty() && (IsSpace(shown.back()) || shown.back() == U'\n' || NoLineEnd(shown.back())))
        shown.pop_back();
      shown.push_back(U'…');
      TextLayout cutShort = LayoutText(shown, inner);
      // The cut at the line's start is accepted even if it does not fit, so the loop always
      // returns a result. The flag is set by hand because the shortened text may fit in full.
      if (!cutShort.truncated || cut == last.start) {
        cutShort.truncated = true;
        return cutShort;
      }
    }
  }
  float shownHeight = visible ? (visible - 1) * step + cache->Height() : 0.0f;

  // The anchors are listed in rows of three: LowerCenter is 7, giving column 1 and row 2.
  int col = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
  float boxW = maxW, boxH = maxH;
  float y0 = 0;
  if (row == 1) y0 = (boxH - shownHeight) / 2;
  if (row == 2) y0 = boxH - shownHeight;
  y0 = std::nearbyint(y0);

  out.carets.assign(text.size() + 1, Vec2{});
  // Marks code points that received a caret, so the gaps can be filled at the end.
  std::vector<bool> placed(text.size() + 1, false);
  for (size_t li = 0; li < visible; ++li) {
    TextLine l = pass.lines[li];
    float x0 = 0;
    if (col == 1) x0 = (boxW - l.width) / 2;
    if (col == 2) x0 = boxW - l.width;
    x0 = std::nearbyint(x0);
    float top = y0 + li * step;
    float pen = 0;
    for (int i = l.start; i < l.end; ++i) {
      pen += i > l.start ? cache->Kerning(text[i - 1], text[i]) : 0.0f;
      out.carets[i] = {(x0 + pen) / scale, top / scale};
      placed[i] = true;
      GlyphInfo g = cache->Glyph(text[i]);
      // Glyphs without a bitmap, such as spaces, move the pen but produce no quad.
      if (g.width > 0) {
        TextGlyph tg;
        tg.index = i;
        // Only the drawn position is rounded to a whole pixel; the pen keeps its fraction, so
        // rounding errors do not add up along the line.
        float gx = std::nearbyint(x0 + pen) + g.left;
        float gy = top + cache->Ascent() - g.top;
        tg.quad = {gx / scale, gy / scale, g.width / scale, g.height / scale};
        tg.atlas = g.atlas;
        out.glyphs.push_back(tg);
      }
      pen += g.advance;
    }
    // If the line wrapped inside a word, the next visible line starts at this same index and
    // overwrites the entry, so the caret shows at the start of that line. Before a newline the
    // entry stays.
    out.carets[l.end] = {(x0 + pen) / scale, top / scale};
    placed[l.end] = true;
    TextLine ul = l;
    ul.x = x0 / scale;
    ul.top = top / scale;
    ul.width = l.width / scale;
    out.lines.push_back(ul);
  }
  // Hidden code points take the place after the last visible one.
  Vec2 last{};
  for (size_t i = 0; i <= text.size(); ++i) {
    if (placed[i])
      last = out.carets[i];
    else
      out.carets[i] = last;
  }
  return out;
}

}  // namespace engine
