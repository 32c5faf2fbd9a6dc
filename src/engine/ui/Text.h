#pragma once
// A text label: UTF-8 text laid out in the rectangle with a font at a size in
// canvas units, rasterised at the canvas's pixel scale through a glyph cache.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;

/// A text graphic; sizes are canvas units, colour multiplies the glyphs.
class Text : public Graphic, public LayoutSource {
 public:
  const char* TypeName() const override { return "Text"; }

  const std::string& GetText() const { return text_; }
  void SetText(std::string t);
  /// The font; the shared interface font when none is set.
  std::shared_ptr<Font> GetFont() const;
  void SetFont(std::shared_ptr<Font> f);
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size);
  FontStyle Style() const { return style_; }
  void SetStyle(FontStyle s);
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a);
  HorizontalWrapMode HorizontalOverflow() const { return horizontal_; }
  void SetHorizontalOverflow(HorizontalWrapMode m);
  VerticalWrapMode VerticalOverflow() const { return vertical_; }
  void SetVerticalOverflow(VerticalWrapMode m);
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s);
  /// Largest size between the minimum and maximum that fits the rectangle.
  bool BestFit() const { return bestFit_; }
  void SetBestFit(bool on, int minSize, int maxSize);
  int BestFitMinSize() const { return minSize_; }
  int BestFitMaxSize() const { return maxSize_; }
  /// Text that does not fit (after best fit) ends with "…" instead of stopping mid-sentence.
  bool Ellipsis() const { return ellipsis_; }
  void SetEllipsis(bool on);
  /// Markup is never parsed; the flag is kept for callers that switch it off.
  bool SupportRichText() const { return richText_; }
  void SetSupportRichText(bool on) { richText_ = on; }
  /// Accepted for callers; glyphs are always placed by their metrics.
  bool AlignByGeometry() const { return alignByGeometry_; }
  void SetAlignByGeometry(bool on) { alignByGeometry_ = on; }

  /// Width of the widest line without wrapping, canvas units.
  float PreferredWidth() const;
  /// Height of the text wrapped at the current width, canvas units.
  float PreferredHeight() const;
  float PreferredSize(RectAxis axis) const override {
    return axis == RectAxis::Horizontal ? PreferredWidth() : PreferredHeight();
  }
  /// The layout behind the current mesh.
  const TextLayout& Layout();
  /// Screen pixels per canvas unit used for rasterising.
  float PixelScale() const;

  const Texture* MainTexture() const override;
  bool SnapsToPixels() const override { return true; }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  bool NeedsRebuild() const override;

 private:
  TextSettings Settings(Vec2 extents) const;
  std::string text_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 14;
  FontStyle style_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontal_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode vertical_ = VerticalWrapMode::Truncate;
  float lineSpacing_ = 1;
  bool bestFit_ = false;
  int minSize_ = 10, maxSize_ = 40;
  bool ellipsis_ = false;
  bool richText_ = true;
  bool alignByGeometry_ = false;
  TextLayout layout_;
  std::shared_ptr<Font> layoutFont_;  // keeps the layout's glyph cache alive
  // Preferred sizes are asked for often by layout passes; keep the last answers.
  mutable uint64_t textVersion_ = 1;
  mutable uint64_t prefKey_[2] = {0, 0};
  mutable float prefValue_[2] = {0, 0};
  mutable float prefWidthAt_ = -1, prefScaleAt_[2] = {0, 0};
  float builtScale_ = 0;
  uint32_t builtGeneration_ = 0;
};

}  // namespace engine
