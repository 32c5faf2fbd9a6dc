/*
 * Holds every single-sprite item painter to a table of expected geometry. Each row's id looks up a
 * painter, whose declared canvas, scale, visible rectangle and world size are compared with the
 * row. The painter then paints, and the pixels are scanned to show that the declared rectangle
 * matches what was drawn. Resizing an item or moving its outline therefore means editing its row
 * too.
 */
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
  // World size is normally the visible size over ppu: c4 is 56 / 48 = 7/6 wide. The pistol and
  // revolver come out at 0.8 of that (68 / 48 * 0.8 = 17/15), so don't compute this column from
  // the others.
  float sizeX, sizeY;
};

// Canvas, pixels per unit, visible rectangle and world size of every single-sprite painter.
const std::vector<Row>& Table() {
  static const std::vector<Row> rows = {
      {"machine_gun", 128, 64, 64, {4, 2, 120, 60}, 15.0f / 8, 15.0f / 16},
      {"c4", 64, 48, 48, {4, 4, 56, 40}, 7.0f / 6, 5.0f / 6},
      {"revival_syringe", 72, 32, 48, {3, 5, 66, 22}, 11.0f / 8, 11.0f / 24},
      {"automatic_rifle", 160, 64, 48, {4, 4, 152, 56}, 19.0f / 6, 7.0f / 6},
      {"shotgun", 176, 56, 48, {4, 8, 168, 40}, 7.0f / 2, 5.0f / 6},
      {"pistol", 76, 60, 48, {4, 4, 68, 52}, 17.0f / 15, 13.0f / 15},
      {"war_beacon", 96, 144, 48, {4, 4, 88, 136}, 11.0f / 6, 17.0f / 6},
      {"nuclear_bomb", 144, 80, 48, {4, 6, 136, 68}, 17.0f / 6, 17.0f / 12},
      {"revolver", 88, 64, 48, {4, 4, 80, 56}, 4.0f / 3, 14.0f / 15},
      {"flamethrower", 152, 80, 48, {4, 4, 144, 68}, 3, 17.0f / 12},
      {"rocket_launcher", 176, 80, 48, {4, 6, 168, 68}, 7.0f / 2, 17.0f / 12},
      {"sniper_rifle", 208, 80, 48, {4, 8, 200, 64}, 25.0f / 6, 4.0f / 3},
      {"fire_extinguisher", 64, 96, 48, {8, 4, 52, 88}, 13.0f / 12, 11.0f / 6},
      {"water_gun", 112, 80, 48, {4, 6, 104, 68}, 13.0f / 6, 17.0f / 12},
      {"laser_gun", 128, 72, 48, {4, 6, 120, 60}, 5.0f / 2, 5.0f / 4},
      {"short_shotgun", 112, 64, 48, {4, 8, 104, 48}, 13.0f / 6, 1},
      {"prototype_gun", 144, 88, 48, {4, 6, 136, 76}, 17.0f / 6, 19.0f / 12},
      {"grenade_launcher", 152, 88, 48, {4, 6, 144, 76}, 3, 19.0f / 12},
      {"directional_bomb", 104, 80, 48, {4, 6, 96, 68}, 2, 17.0f / 12},
      {"landmine", 88, 48, 48, {4, 6, 80, 36}, 5.0f / 3, 3.0f / 4},
      {"incendiary_bottle", 56, 88, 48, {8, 4, 40, 78}, 5.0f / 6, 13.0f / 8},
      {"firework", 56, 104, 48, {8, 4, 40, 96}, 5.0f / 6, 2},
      {"sticky_bomb", 80, 64, 48, {4, 6, 72, 52}, 3.0f / 2, 13.0f / 12},
      {"fuel_barrel", 80, 104, 48, {6, 4, 68, 94}, 17.0f / 12, 47.0f / 24},
      {"fragmentation_grenade", 64, 88, 48, {6, 6, 52, 76}, 13.0f / 12, 19.0f / 12},
      {"flash_grenade", 64, 88, 48, {6, 6, 50, 76}, 25.0f / 24, 19.0f / 12},
      {"turret", 144, 112, 48, {4, 6, 136, 100}, 17.0f / 6, 25.0f / 12},
      {"smoke_grenade", 64, 96, 48, {6, 6, 52, 84}, 13.0f / 12, 7.0f / 4},
      {"cake", 96, 80, 48, {4, 6, 88, 68}, 11.0f / 6, 17.0f / 12},
      {"gatling_gun", 224, 112, 64, {4, 6, 212, 92}, 53.0f / 16, 23.0f / 16},
  };
  return rows;
}

TEST(ItemSprite, SizeAndVisibleRectOfEveryPainter) {
  // Catches a painter added without a row, which the loop over rows would never visit.
  EXPECT_EQ(VeduvezWeaponArt::All().size(), Table().size());
  for (const Row& row : Table()) {
    const VeduvezItemSprite* art = VeduvezWeaponArt::For(row.id);
    EXPECT_NE(art, nullptr) << row.id;
    // EXPECT_NE doesn't stop the test, so skip a missing painter here and still check the
    // remaining rows.
    if (!art) continue;
    EXPECT_EQ(art->Width, row.width) << row.id;
    EXPECT_EQ(art->Height, row.height) << row.id;
    EXPECT_EQ(art->PixelsPerUnit, row.ppu) << row.id;
    EXPECT_EQ(art->VisibleRect, row.visible) << row.id;
    EXPECT_NEAR(art->Size().x, row.sizeX, 1e-6f) << row.id;
    EXPECT_NEAR(art->Size().y, row.sizeY, 1e-6f) << row.id;
    const std::vector<Pixel> pixels = art->Paint();
    // Fatal, because the scan below relies on the buffer matching this width and height.
    ASSERT_EQ(pixels.size(), static_cast<size_t>(row.width) * row.height) << row.id;
    const auto box = PixelLandscape::FindOpaqueBox(pixels, row.width, row.height);
    // The box maxima are inclusive, hence the + 1: c4 spans columns 4 to 59, which is 56 wide.
    EXPECT_EQ((VeduvezIntRect{box.xMin, box.yMin, box.xMax - box.xMin + 1, box.yMax - box.yMin + 1}), row.visible)
        << row.id;
    // Edges are hard, with no partial alpha. ASSERT stops at the first bad pixel instead of
    // reporting thousands.
    for (const Pixel& p : pixels) ASSERT_TRUE(p.a == 0 || p.a == 255) << row.id;
    // Shapes may touch the visible rectangle's edges but not cross them.
    for (const VeduvezIntRect& s : art->Shapes) {
      EXPECT_GE(s.x, row.visible.x) << row.id;
      EXPECT_GE(s.y, row.visible.y) << row.id;
      EXPECT_LE(s.x + s.width, row.visible.x + row.visible.width) << row.id;
      EXPECT_LE(s.y + s.height, row.visible.y + row.visible.height) << row.id;
    }
  }
  // An unknown id gives null, and the lookup is case-sensitive.
  EXPECT_EQ(VeduvezWeaponArt::For("crate"), nullptr);
  EXPECT_EQ(VeduvezWeaponArt::For("Pistol"), nullptr);
}

}  // namespace
