#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/services/Fonts.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/Utf8.h"

namespace engine::test {
namespace {

class Texts : public UiFixture {
 protected:
  TextSettings Settings(int size, Vec2 extents) {
    TextSettings s;
    s.font = font.get();
    s.fontSize = size;
    s.extents = extents;
    return s;
  }
  std::shared_ptr<Font> font = Font::Default();
};

std::u32string LineText(const std::vector<char32_t>& t, const TextLine& l) {
  return std::u32string(t.begin() + l.start, t.begin() + l.end);
}

TEST_F(Texts, CjkWrapsBetweenCharactersButNotBeforeClosingPunctuation) {
  ASSERT_TRUE(font);
  auto text = utf8::Decode("这是一段用于测试自动换行的中文文字");
  GlyphCache* cache = font->Cache(20, false);
  ASSERT_TRUE(cache);
  const float adv = cache->Glyph(U'这').advance;
  ASSERT_GT(adv, 10);
  TextLayout l = LayoutText(text, Settings(20, {100, 0}));
  const size_t perLine = static_cast<size_t>(100 / adv);
  ASSERT_EQ(l.lines.size(), (text.size() + perLine - 1) / perLine);
  for (const TextLine& line : l.lines) EXPECT_LE(line.width, 100.0f);
  EXPECT_EQ(l.lines[0].end - l.lines[0].start, static_cast<int>(perLine));
  // Every glyph is inked: the CJK font is there and rasterises.
  EXPECT_EQ(l.glyphs.size(), text.size());

  // A comma that would start a line pulls the character before it down with it.
  std::vector<char32_t> comma = utf8::Decode("一二三四，五六七八");
  TextLayout c = LayoutText(comma, Settings(20, {adv * 4.5f, 0}));
  ASSERT_GE(c.lines.size(), 2u);
  for (const TextLine& line : c.lines) EXPECT_NE(comma[line.start], U'，');
  EXPECT_EQ(LineText(comma, c.lines[0]), U"一二三");

  // Latin words move whole; explicit newlines always break.
  std::vector<char32_t> words = utf8::Decode("alpha beta\ngamma");
  TextLayout w = LayoutText(words, Settings(20, {1000, 0}));
  ASSERT_EQ(w.lines.size(), 2u);
  EXPECT_EQ(LineText(words, w.lines[1]), U"gamma");
  float alphaBeta = w.lines[0].width;
  TextLayout narrow = LayoutText(words, Settings(20, {alphaBeta - 1, 0}));
  ASSERT_EQ(narrow.lines.size(), 3u);
  EXPECT_EQ(LineText(words, narrow.lines[1]), U"beta");
}

TEST_F(Texts, BestFitAndPreferredHeightOfCjkLabel) {
  RectTransform* canvas = MakeCanvas("HUD", 0);  // scale 2 at 1280 x 720
  RectTransform* rt = CreateUiObject("Battle status", canvas);
  rt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 40});
  Text* t = rt->Owner().AddComponent<Text>();
  t->SetText("战争开始 · 蓝方 3 : 4 红方，双方正在交战");
  t->SetFontSize(14);
  t->SetAlignment(TextAnchor::MiddleCenter);
  t->SetBestFit(true, 11, 14);
  Canvas::ForceUpdateCanvases();
  const TextLayout& l = t->Layout();
  EXPECT_EQ(t->PixelScale(), 2.0f);
  // The size chosen fits in 40 units; one size larger would not.
  ASSERT_GE(l.fontSize, 11);
  ASSERT_LE(l.fontSize, 14);
  EXPECT_LE(l.height, 40.0f + 1e-3f);
  EXPECT_FALSE(l.truncated);
  if (l.fontSize < 14) {
    TextSettings s;
    s.font = t->GetFont().get();
    s.fontSize = l.fontSize + 1;
    s.scale = 2;
    s.extents = {120, 40};
    s.vertical = VerticalWrapMode::Overflow;
    EXPECT_GT(LayoutText(utf8::Decode(t->GetText()), s).height, 40.0f);
  }
  // Preferred height: the wrapped lines at the font size, in canvas units.
  GlyphCache* cache = t->GetFont()->Cache(28, false);
  ASSERT_TRUE(cache);
  TextSettings s;
  s.font = t->GetFont().get();
  s.fontSize = 14;
  s.scale = 2;
  s.extents = {120, 0};
  const size_t lines = LayoutText(utf8::Decode(t->GetText()), s).lines.size();
  ASSERT_GE(lines, 2u);
  EXPECT_NEAR(t->PreferredHeight(), ((lines - 1) * cache->LineSkip() + cache->Height()) / 2.0f, 1e-3f);
  EXPECT_GT(t->PreferredWidth(), 120.0f);

  // Truncation keeps whole lines inside the rectangle; overflow keeps them all.
  t->SetBestFit(false, 11, 14);
  rt->SetSizeDelta({120, 20});
  EXPECT_EQ(t->Layout().lines.size(), 1u);
  EXPECT_TRUE(t->Layout().truncated);
  t->SetVerticalOverflow(VerticalWrapMode::Overflow);
  EXPECT_EQ(t->Layout().lines.size(), lines);
  // Glyph quads sit inside the rectangle horizontally when centred and wrapped.
  for (const TextGlyph& g : t->Layout().glyphs) {
    EXPECT_GE(g.quad.x, -1.0f);
    EXPECT_LE(g.quad.x + g.quad.width, 121.0f);
  }
}

// A label that does not fit says so with "…" on its last shown line, inside the box.
TEST_F(Texts, AnEllipsisEndsTextThatDoesNotFit) {
  auto f = Font::Load(Fonts::ResourceFontPath(Fonts::kCjkResource));
  ASSERT_TRUE(f);
  TextSettings s;
  s.font = f.get();
  s.fontSize = 10;
  s.extents = {120, 27};
  s.ellipsis = true;
  const std::vector<char32_t> text = utf8::Decode("十二名忍者战士，各有一招独门特殊攻击与专属武器，可在沙盒中直接放置使用。");
  const TextLayout cut = LayoutText(text, s);
  ASSERT_TRUE(cut.truncated);
  ASSERT_FALSE(cut.lines.empty());
  const TextLine& last = cut.lines.back();
  ASSERT_FALSE(cut.glyphs.empty());
  // The ellipsis is the last glyph drawn, and the line still fits the box.
  GlyphCache* cache = f->Cache(cut.fontSize, false);
  ASSERT_TRUE(cache);
  const GlyphInfo dots = cache->Glyph(U'…');
  auto isDots = [&](const TextGlyph& g) { return g.atlas.x == dots.atlas.x && g.atlas.y == dots.atlas.y; };
  EXPECT_TRUE(isDots(cut.glyphs.back()));
  EXPECT_EQ(cut.glyphs.back().index, last.end - 1);
  EXPECT_LE(last.width, 120.0f + 0.01f);
  // Without it the same box stops mid-sentence; text that fits is left alone.
  s.ellipsis = false;
  const TextLayout plain = LayoutText(text, s);
  EXPECT_EQ(plain.lines.size(), cut.lines.size());
  EXPECT_FALSE(isDots(plain.glyphs.back()));
  s.ellipsis = true;
  const std::vector<char32_t> shortText = utf8::Decode("加特林");
  EXPECT_EQ(LayoutText(shortText, s).glyphs.size(), 3u);
  EXPECT_FALSE(LayoutText(shortText, s).truncated);
}

TEST_F(Texts, GlyphAtlasGrowsKeepingEarlierGlyphs) {
  auto f = Font::Load(Fonts::ResourceFontPath(Fonts::kCjkResource));
  ASSERT_TRUE(f);
  GlyphCache* c = f->Cache(48, true);
  ASSERT_TRUE(c);
  GlyphInfo first = c->Glyph(U'汉');
  ASSERT_GT(first.width, 0);
  const uint32_t gen = c->Generation();
  const int side = c->Atlas()->Width();
  auto at = [&](const GlyphInfo& g) {
    // An inked texel inside the glyph's area.
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        if (c->Atlas()->GetPixel(static_cast<int>(g.atlas.x) + x, static_cast<int>(g.atlas.y) + y).a > 200) return true;
    return false;
  };
  EXPECT_TRUE(at(first));
  for (char32_t cp = 0x4E00; cp < 0x4E00 + 120; ++cp) c->Glyph(cp);
  EXPECT_GT(c->Generation(), gen);
  EXPECT_GT(c->Atlas()->Width(), side);
  // The first glyph kept its place in the bigger atlas.
  GlyphInfo again = c->Glyph(U'汉');
  EXPECT_EQ(again.atlas, first.atlas);
  EXPECT_TRUE(at(again));
}

TEST_F(Texts, FontsByResourceSystemNameAndBuiltin) {
  auto packaged = Font::Resource(Fonts::kCjkResource);
  ASSERT_TRUE(packaged);
  EXPECT_EQ(Font::Resource(Fonts::kCjkResource), packaged);  // shared
  EXPECT_EQ(Font::Default(), packaged);
  EXPECT_EQ(Font::Resource("Fonts/Missing"), nullptr);
  auto sys = Font::System(Fonts::kCjkFamily);
  ASSERT_TRUE(sys);
  EXPECT_NE(sys, packaged);  // a font of its own, which its maker releases
  EXPECT_EQ(Font::System("No Such Family 42"), nullptr);
  EXPECT_TRUE(Font::Builtin());
  EXPECT_EQ(Font::Load("/nonexistent.ttf"), nullptr);
}

TEST_F(Texts, ShadowAndOutlineCopyTheMeshBehind) {
  RectTransform* canvas = MakeCanvas("HUD", 0);
  Image* img = MakeImage("Box", canvas, {0.5f, 0.5f}, {0, 0}, {10, 10});
  img->SetColor({1, 0, 0, 1});
  Canvas::ForceUpdateCanvases();
  ASSERT_EQ(img->Mesh().CurrentVertCount(), 4);
  auto* shadow = img->Owner().AddComponent<Shadow>();
  shadow->SetEffectColor({0, 0, 0, 0.5f});
  shadow->SetEffectDistance({1, -1});
  const VertexHelper& m = img->Mesh();
  ASSERT_EQ(m.CurrentVertCount(), 8);
  EXPECT_EQ(m.Vertices()[0].position, (Vec2{-4, -6}));
  EXPECT_EQ(m.Vertices()[0].color, (Color32{0, 0, 0, 128}));
  EXPECT_EQ(m.Vertices()[4].color, (Color32{255, 0, 0, 255}));
  EXPECT_EQ(m.CurrentIndexCount(), 12);
  Destroy(shadow);
  Frame({1, 1});
  img->Owner().AddComponent<Outline>()->SetEffectDistance({2, 2});
  EXPECT_EQ(img->Mesh().CurrentVertCount(), 20);
  EXPECT_EQ(img->Mesh().Vertices()[16].color, (Color32{255, 0, 0, 255}));
}

}  // namespace
}  // namespace engine::test
