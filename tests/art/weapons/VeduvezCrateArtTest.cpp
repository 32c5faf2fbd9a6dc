#include <gtest/gtest.h>

#include "art/weapons/VeduvezCrateArt.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace {

using Crate = VeduvezCrateArt;

Pixel At(const std::vector<Pixel>& p, int x, int y) { return p[static_cast<size_t>(y) * 40 + x]; }
Pixel C(uint32_t rgb) { return PixelLandscape::Hex(rgb); }
int Changed(const std::vector<Pixel>& a, const std::vector<Pixel>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] == b[i] ? 0 : 1;
  return n;
}

TEST(CrateArt, CleanDrawing) {
  const auto p = Crate::Paint();
  ASSERT_EQ(p.size(), 1600u);
  // Corners outside the cut-3 outline are clear; the outline itself is Ink.
  for (auto [x, y] : {std::pair{0, 0}, {2, 0}, {0, 2}, {39, 39}, {37, 39}, {39, 0}, {0, 39}}) EXPECT_EQ(At(p, x, y).a, 0);
  EXPECT_EQ(At(p, 3, 0), C(Crate::Ink));
  EXPECT_EQ(At(p, 0, 3), C(Crate::Ink));
  // Seams, battens, brand, hasp keeper, top face.
  EXPECT_EQ(At(p, 8, 4), C(Crate::Ink));
  EXPECT_EQ(At(p, 31, 25), C(Crate::Ink));
  EXPECT_EQ(At(p, 7, 20), C(Crate::Ink));
  EXPECT_EQ(At(p, 3, 15), C(Crate::Wood[0]));
  EXPECT_EQ(At(p, 36, 15), C(Crate::Wood[5]));
  EXPECT_EQ(At(p, 21, 21), C(Crate::Sun));
  EXPECT_EQ(At(p, 19, 32), C(Crate::Ink));
  EXPECT_EQ(At(p, 4, 11), C(Crate::Sky));
  EXPECT_EQ(At(p, 20, 38), C(Crate::Wood[5]));
  // The board rows above a seam are the panel tone one step darker.
  EXPECT_EQ(At(p, 12, 5), C(Crate::Wood[std::max(Crate::PanelTone(12, 5) - 1, 0)]));
}

TEST(CrateArt, StrikeMarks) {
  const auto clean = Crate::Paint();
  struct Case {
    engine::Vec2 at;
    float amount;
    int minChanged, maxChanged;
  };
  // amount 0 leaves a 5-pixel stroke, amount 1 a 13-pixel one (each with its lip below).
  for (const Case& c : {Case{{20, 15}, 0, 5, 10}, {{20, 15}, 1, 13, 26}}) {
    auto p = clean;
    Crate::ApplyStrikeMark(p, c.at, c.amount, 7);
    const int n = Changed(p, clean);
    EXPECT_GE(n, c.minChanged);
    EXPECT_LE(n, c.maxChanged);
  }
  // Beyond the edge the stroke is centred on row / column 1 or 38 and piles onto the border column.
  auto p = clean;
  Crate::ApplyStrikeMark(p, {-50, 200}, 1, 3);
  for (int y = 0; y <= 36; ++y)
    for (int x = 0; x < 40; ++x) EXPECT_EQ(At(p, x, y), At(clean, x, y)) << x << "," << y;
  EXPECT_GT(Changed(p, clean), 0);
  // Deterministic; bad numbers and wrong sizes are ignored.
  auto q = clean;
  Crate::ApplyStrikeMark(q, {-50, 200}, 1, 3);
  EXPECT_EQ(p, q);
  auto r = clean;
  Crate::ApplyStrikeMark(r, {NAN, 3}, 1, 3);
  EXPECT_EQ(r, clean);
  std::vector<Pixel> small(10);
  Crate::ApplyStrikeMark(small, {3, 3}, 1, 3);
  Crate::ApplyDamageStage(small, 2, 3);
  Crate::ApplyChar(small, 1, 3);
  EXPECT_EQ(small, std::vector<Pixel>(10));
}

TEST(CrateArt, DamageStagesAndChips) {
  const auto clean = Crate::Paint();
  auto holes = [](const std::vector<Pixel>& p) {
    int n = 0;
    for (int y = 2; y <= 37; ++y)
      for (int x = 2; x <= 37; ++x) n += At(p, x, y).a == 0 ? 1 : 0;
    return n;
  };
  for (uint32_t seed : {1u, 99u, 123456u}) {
    auto zero = clean, one = clean, two = clean;
    Crate::ApplyDamageStage(zero, 0, seed);
    Crate::ApplyDamageStage(one, 1, seed);
    Crate::ApplyDamageStage(two, 2, seed);
    EXPECT_EQ(zero, one);  // stage 0 passed directly also walks twice
    EXPECT_GT(Changed(one, clean), 4);
    EXPECT_EQ(holes(one), 0);
    EXPECT_GT(holes(two), 0);
    EXPECT_LE(holes(two), 18);
    // Stage 2 repeats stage 1's first two walks and adds two more and the chips.
    for (size_t i = 0; i < clean.size(); ++i)
      if (one[i] != clean[i] && two[i].a != 0) {
        EXPECT_NE(two[i], clean[i]);
      }
    auto again = clean;
    Crate::ApplyDamageStage(again, 2, seed);
    EXPECT_EQ(again, two);
  }
  // The chips stay inside their corner.
  auto p = clean;
  Crate::ChipCorner(p, 5, true);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      if (At(p, x, y).a == 0 && At(clean, x, y).a != 0) {
        EXPECT_GE(x, 31);
        EXPECT_GE(y, 34);
      }
}

TEST(CrateArt, Char) {
  const auto clean = Crate::Paint();
  auto embers = [](const std::vector<Pixel>& p) {
    int n = 0;
    for (const Pixel& q : p) n += q == C(Crate::Ember) ? 1 : 0;
    return n;
  };
  auto full = clean, over = clean, half = clean, none = clean, quarter = clean, late = clean;
  Crate::ApplyChar(full, 1, 4);
  Crate::ApplyChar(over, 5, 4);
  Crate::ApplyChar(half, 0.5f, 4);
  Crate::ApplyChar(none, 0, 4);
  Crate::ApplyChar(quarter, 0.25f, 4);
  Crate::ApplyChar(late, 0.95f, 4);
  EXPECT_EQ(full, over);
  EXPECT_EQ(none, clean);
  EXPECT_EQ(embers(full), 0);
  EXPECT_EQ(embers(quarter), 0);
  EXPECT_EQ(embers(late), 0);
  EXPECT_GT(embers(half), 0);
  // On the rim (which chars 1.45 times faster) a full burn reaches the charred tone of the pixel's brightness.
  EXPECT_EQ(At(full, 38, 15), C(Crate::Charred[2]));  // Wood[1], brightest channel 0x77: round(2.33)
  EXPECT_EQ(At(full, 3, 0), C(Crate::Charred[1]));    // Ink, brightest channel 0x49: round(1.43)
  // Inside, light wood moves toward the light end of the ramp.
  EXPECT_GT(At(full, 36, 15).r, At(full, 3, 15).r);
  for (size_t i = 0; i < clean.size(); ++i) EXPECT_EQ(full[i].a, clean[i].a);
}

TEST(CrateArt, PlankDebris) {
  for (int i = 0; i < 6; ++i) {
    const auto p = Crate::PaintPlank(i, false);
    ASSERT_EQ(p.size(), static_cast<size_t>(Crate::PlankWidth[i] * Crate::PlankHeight[i]));
    EXPECT_EQ(p[0].a, 0);  // cut corner
    EXPECT_NE(Crate::PaintPlank(i, true), p);
    EXPECT_EQ(Crate::PaintPlank(i, true), Crate::PaintPlank(i, true));
  }
  auto first = Crate::PlankSprite(-3, false);
  ASSERT_TRUE(first);
  EXPECT_EQ(first, Crate::PlankSprite(0, false));
  EXPECT_EQ(first->Name(), "Crate plank 0");
  EXPECT_EQ(first->PixelsPerUnit(), 24);
  EXPECT_EQ(first->TextureRect(), (engine::Rect{0, 0, 24, 6}));
  EXPECT_EQ(first->PivotFraction(), engine::Vec2(0.5f, 0.5f));
  auto burnt = Crate::PlankSprite(9, true);
  EXPECT_EQ(burnt->Name(), "Crate plank 5 burnt");
  EXPECT_EQ(burnt->TextureRect(), (engine::Rect{0, 0, 8, 8}));
  EXPECT_FLOAT_EQ(Crate::PlankMass(6), 6 * 0.78f / 6);
  auto texture = first->GetTexture();
  Crate::Release();
  Crate::Release();
  EXPECT_TRUE(first->IsDestroyed());
  EXPECT_TRUE(texture->IsDestroyed());
  auto fresh = Crate::PlankSprite(0, false);
  EXPECT_NE(fresh, first);
  EXPECT_FALSE(fresh->IsDestroyed());
  Crate::Release();
}

}  // namespace
