/*
 * Checks the numbers MapSelectionLayout::Compute returns for a canvas size: cards side by side on
 * a wide canvas, stacked and scrolling on a narrow one, and no valid layout without a size.
 * Expected values are worked out by hand from the canvas size.
 */
#include <gtest/gtest.h>

#include "maps/MapSelectionLayout.h"

namespace {

TEST(MapSelectionLayout, LandscapePutsCardsSideBySide) {
  auto l = MapSelectionLayout::Compute(1920, 1080);
  ASSERT_TRUE(l.valid);
  EXPECT_FALSE(l.portrait);
  const float b = 32.4f;  // 3 % of the height, above the 24-unit minimum
  // The side margin is 7.5 % of the width, 0.075 x 1920 = 144, which leaves 1632 units of content.
  EXPECT_FLOAT_EQ(l.back.x, 144);
  EXPECT_FLOAT_EQ(l.back.y, 1080 - b - 44);
  EXPECT_FLOAT_EQ(l.title.y, 1080 - b - 151.5f);  // below 0.84 H = 907.2
  EXPECT_FLOAT_EQ(l.accent.y, l.title.y - 70);
  EXPECT_EQ(l.titleFontSize, 68);
  EXPECT_FLOAT_EQ(l.enter.x, 0.925f * 1920 - 340);
  EXPECT_FLOAT_EQ(l.enter.y, b + 48);
  EXPECT_FLOAT_EQ(l.footer.y, l.enter.y);
  EXPECT_FLOAT_EQ(l.footer.width, 0.85f * 1920 - 372);
  EXPECT_FLOAT_EQ(l.viewportAnchorMin.y, 0.15f);
  EXPECT_FLOAT_EQ(l.viewportAnchorMax.y, 0.74f);
  EXPECT_FLOAT_EQ(l.cardWidth, 480);
  EXPECT_FLOAT_EQ(l.cardHeight, 520);
  EXPECT_FLOAT_EQ(l.contentHeight, l.viewportHeight);
  // Centred in the 1632-unit content: 3 x 480 + 2 x 24 = 1488, so 72 on each side.
  EXPECT_FLOAT_EQ(l.cards[0].x, 72);
  // One step is a card and a gap, 480 + 24.
  EXPECT_FLOAT_EQ(l.cards[1].x, 72 + 504);
  EXPECT_FLOAT_EQ(l.cards[2].x + l.cardWidth + 72, 1632);
  // Y grows upwards, so a negative offset moves the card down, here by half the spare height.
  EXPECT_FLOAT_EQ(l.cards[0].y, -(l.viewportHeight - 520) / 2);
}

TEST(MapSelectionLayout, NarrowCanvasStacksAndScrolls) {
  auto l = MapSelectionLayout::Compute(1000, 1000);  // aspect 1 < 1.15
  ASSERT_TRUE(l.valid);
  EXPECT_TRUE(l.portrait);
  EXPECT_EQ(l.titleFontSize, 62);
  EXPECT_FLOAT_EQ(l.enter.width, 850);
  EXPECT_FLOAT_EQ(l.footer.y, l.enter.y + 85);
  EXPECT_FLOAT_EQ(l.cardWidth, 842);
  EXPECT_FLOAT_EQ(l.cardHeight, 310);  // 0.37 x 842 = 311.5 caps at 310
  // Three cards and two gaps of 24 make 978.
  EXPECT_FLOAT_EQ(l.contentHeight, 3 * 310 + 48);
  // Two steps of 310 + 24.
  EXPECT_FLOAT_EQ(l.cards[2].y, -2 * 334.0f);
  EXPECT_GT(l.contentHeight, l.viewportHeight);
  // The 1.15 boundary is landscape.
  EXPECT_FALSE(MapSelectionLayout::Compute(1150, 1000).portrait);
}

TEST(MapSelectionLayout, NoSizeNoLayout) {
  // Either side being zero or negative is enough.
  EXPECT_FALSE(MapSelectionLayout::Compute(0, 1080).valid);
  EXPECT_FALSE(MapSelectionLayout::Compute(1920, -1).valid);
}

}  // namespace
