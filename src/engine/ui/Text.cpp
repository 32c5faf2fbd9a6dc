/*
 * Turns a string and its style settings into textured quads and reports how much room the text
 * wants. Setters store a value and mark the vertices dirty; OnPopulateMesh then runs LayoutText
 * and keeps the result in layout_, which Layout and MainTexture read. The preferred sizes run
 * layouts of their own and cache them under a key mixed from textVersion_ and other settings. A
 * setter that affects those sizes must therefore raise the version, unless the key already holds
 * its value.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace engine {

void Text::SetText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  ++textVersion_;
  SetVerticesDirty();
}
std::shared_ptr<Font> Text::GetFont() const { return font_ ? font_ : Font::Default(); }
void Text::SetFont(std::shared_ptr<Font> f) {
  font_ = std::move(f);
  ++textVersion_;
  SetVerticesDirty();
}
// Sizes outside 1 to 300 are ignored, not clamped: 301 leaves the old size. The version stays put
// because both preferred-size keys contain the font size.
void Text::SetFontSize(int size) {
  if (size < 1 || size > 300 || size == fontSize_) return;
  fontSize_ = size;
  SetVerticesDirty();
}
void Text::SetStyle(FontStyle s) {
  style_ = s;
  ++textVersion_;
  SetVerticesDirty();
}
void Text::SetAlignment(TextAnchor a) {
  alignment_ = a;
  SetVerticesDirty();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
  horizontal_ = m;
  ++textVersion_;
  SetVerticesDirty();
}
// Needs no version step, since both preferred sizes force Overflow and cannot depend on this mode.
void Text::SetVerticalOverflow(VerticalWrapMode m) {
  vertical_ = m;
  SetVerticesDirty();
}
void Text::SetLineSpacing(float s) {
  if (!std::isfinite(s)) return;
  lineSpacing_ = s;
  SetVerticesDirty();
}

void Text::SetEllipsis(bool on) {
  if (ellipsis_ == on) return;
  ellipsis_ = on;
  SetVerticesDirty();
}

// Keeps 1 <= minSize_ <= maxSize_; a call with 20 and 12 stores 20 for both.
void Text::SetBestFit(bool on, int minSize, int maxSize) {
  bestFit_ = on;
  minSize_ = std::max(1, minSize);
  maxSize_ = std::max(minSize_, maxSize);
  SetVerticesDirty();
}

float Text::PixelScale() const {
  Canvas* c = GetCanvas();
  if (!c) return 1;
  Canvas* root = c->RootCanvas();
  float s = root ? root->ScaleFactor() : 1.0f;
  return s > 1e-4f ? s : 1.0f;
}

TextSettings Text::Settings(Vec2 extents) const {
  TextSettings s;
  s.fontSize = fontSize_;
  s.bold = style_ == FontStyle::Bold;
  s.alignment = alignment_;
  s.horizontal = horizontal_;
  s.vertical = vertical_;
  s.lineSpacing = lineSpacing_;
  s.bestFit = bestFit_;
  s.minSize = minSize_;
  s.maxSize = maxSize_;
  s.scale = PixelScale();
  s.extents = extents;
  s.ellipsis = ellipsis_;
  return s;
}

// Best fit is switched off here, so the answer follows fontSize_ and not the current rectangle.
float Text::PreferredWidth() const {
  float scale = PixelScale();
  uint64_t key = textVersion_ ^ (static_cast<uint64_t>(fontSize_) << 40) ^ (static_cast<uint64_t>(style_) << 56);
  if (prefKey_[0] == key && prefScaleAt_[0] == scale) return prefValue_[0];
  auto f = GetFont();
  TextSettings s = Settings({0, 0});
  s.font = f.get();
  s.bestFit = false;
  s.horizontal = HorizontalWrapMode::Overflow;
  s.vertical = VerticalWrapMode::Overflow;
  prefKey_[0] = key;
  prefScaleAt_[0] = scale;
  prefValue_[0] = LayoutText(utf8::Decode(text_), s).width;
  return prefValue_[0];
}

// Wrapping depends on the rectangle, so the width is compared along with the key. The extents'
// height of 0 means unbounded.
float Text::PreferredHeight() const {
  float scale = PixelScale();
  RectTransform* rt = GetRectTransform();
  float width = rt ? rt->Size().x : 0.0f;
  uint64_t key = textVersion_ ^ (static_cast<uint64_t>(fontSize_) << 40) ^ (static_cast<uint64_t>(style_) << 56) ^
                 (static_cast<uint64_t>(horizontal_) << 60) ^ (static_cast<uint64_t>(std::fabs(lineSpacing_) * 1000) << 20);
  if (prefKey_[1] == key && prefScaleAt_[1] == scale && prefWidthAt_ == width) return prefValue_[1];
  auto f = GetFont();
  TextSettings s = Settings({rt ? rt->Size().x : 0.0f, 0});
  s.font = f.get();
  s.bestFit = false;
  s.vertical = VerticalWrapMode::Overflow;
  prefKey_[1] = key;
  prefScaleAt_[1] = scale;
  prefWidthAt_ = width;
  prefValue_[1] = LayoutText(utf8::Decode(text_), s).height;
  return prefValue_[1];
}

// Mesh comes first because layout_ is filled by OnPopulateMesh.
const TextLayout& Text::Layout() {
  Mesh();
  return layout_;
}

const Texture* Text::MainTexture() const { return layout_.cache ? layout_.cache->Atlas().get() : nullptr; }

bool Text::NeedsRebuild() const {
  if (PixelScale() != builtScale_) return true;
  return layout_.cache && layout_.cache->Generation() != builtGeneration_;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  auto f = GetFont();
  engine::Rect r = GetPixelAdjustedRect();
  TextSettings s = Settings({r.width, r.height});
  s.font = f.get();
  builtScale_ = s.scale;
  std::vector<char32_t> cps = utf8::Decode(text_);
  // The generation is read after this call, so changes made by rasterising these glyphs do not
  // count as a reason to rebuild.
  layout_ = LayoutText(cps, s);
  layoutFont_ = f;
  // Rasterising may grow the atlas; the glyph areas stay put, only the uv scale changes.
  builtGeneration_ = layout_.cache ? layout_.cache->Generation() : 0;
  if (!layout_.cache) return;
  const Texture& atlas = *layout_.cache->Atlas();
  float aw = static_cast<float>(atlas.Width()), ah = static_cast<float>(atlas.Height());
  Color32 c = ToColor32(GetColor());
  for (const TextGlyph& g : layout_.glyphs) {
    // Layout quads run down from the top edge while the rectangle runs up: with yMax 100, a quad
    // at y 10 and 20 high starts at 70.
    engine::Rect q{r.x + g.quad.x, r.yMax() - g.quad.y - g.quad.height, g.quad.width, g.quad.height};
    engine::Rect uv{g.atlas.x / aw, g.atlas.y / ah, g.atlas.width / aw, g.atlas.height / ah};
    vh.AddRect(q, c, uv);
  }
}

}  // namespace engine
