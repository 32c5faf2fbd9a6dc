#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/weapons/VeduvezPistolArt.h"
#include "art/weapons/VeduvezWeaponArt.h"

namespace {

struct Row {
  const char* id;
  int width, height, ppu;
  VeduvezIntRect visible;
  float sizeX, sizeY;
};

// Canvas, pixels per unit, visible rectangle and world size of every single-sprite painter.
const std::vector<Row>& Table() {
  static const std::vector<Row> rows = {
      {"pistol", 76, 60, 48, {4, 4, 68, 52}, 17.0f / 15, 13.0f / 15},
  };
  return rows;
}

TEST(ItemSprite, SizeAndVisibleRectOfEveryPainter) {
  ASSERT_EQ(VeduvezWeaponArt::All().size(), Table().size());
  for (const Row& row : Table()) {
    const VeduvezItemSprite* art = VeduvezWeaponArt::For(row.id);
    ASSERT_NE(art, nullptr) << row.id;
    EXPECT_EQ(art->Width, row.width) << row.id;
    EXPECT_EQ(art->Height, row.height) << row.id;
    EXPECT_EQ(art->PixelsPerUnit, row.ppu) << row.id;
    EXPECT_EQ(art->VisibleRect, row.visible) << row.id;
    EXPECT_NEAR(art->Size().x, row.sizeX, 1e-6f) << row.id;
    EXPECT_NEAR(art->Size().y, row.sizeY, 1e-6f) << row.id;
    const std::vector<Pixel> pixels = art->Paint();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(row.width) * row.height) << row.id;
    const auto box = PixelLandscape::FindOpaqueBox(pixels, row.width, row.height);
    EXPECT_EQ((VeduvezIntRect{box.xMin, box.yMin, box.xMax - box.xMin + 1, box.yMax - box.yMin + 1}), row.visible)
        << row.id;
    for (const Pixel& p : pixels) ASSERT_TRUE(p.a == 0 || p.a == 255) << row.id;
    for (const VeduvezIntRect& s : art->Shapes) {
      EXPECT_GE(s.x, row.visible.x) << row.id;
      EXPECT_GE(s.y, row.visible.y) << row.id;
      EXPECT_LE(s.x + s.width, row.visible.x + row.visible.width) << row.id;
      EXPECT_LE(s.y + s.height, row.visible.y + row.visible.height) << row.id;
    }
  }
  EXPECT_EQ(VeduvezWeaponArt::For("crate"), nullptr);
  EXPECT_EQ(VeduvezWeaponArt::For("Pistol"), nullptr);
}

}  // namespace
