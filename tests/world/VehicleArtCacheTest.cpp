/*
 * Checks how the catalogue turns the vehicle painters' pixels into sprites and pixel buffers that
 * it keeps and hands out again. The first test asks for sprites by layer and kind, compares
 * rectangles, pivots and cached pointers, then disposes of the catalogue. The second holds a kept
 * buffer against a fresh painting, and the third calls the static painter without a catalogue
 * object. The first two each build their own catalogue, so neither relies on sprites requested by
 * the other.
 */
#include <gtest/gtest.h>

#include "art/ground_vehicles/VeduvezArmoredCarArt.h"
#include "art/ground_vehicles/VeduvezJeepArt.h"
#include "art/ground_vehicles/VeduvezScooterArt.h"
#include "art/ground_vehicles/VeduvezWhiteSupercarArt.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "world/VeduvezObjectCatalog.h"

namespace {

using Catalog = VeduvezObjectCatalog;
using L = VeduvezArmoredCarArt;

TEST(VehicleArtCache, LayerSpritesShareThePivotOfTheVisibleRectangle) {
  Catalog catalog;
  auto wheel = catalog.VehicleSprite(L::Wheel, 1);
  ASSERT_TRUE(wheel);
  EXPECT_EQ(wheel->TextureRect(), (engine::Rect{0, 0, 152, 152}));
  EXPECT_EQ(wheel->PivotFraction(), engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(wheel->Name(), "jeep Wheel");
  // A missing kind is the armoured car, cached under key 0.
  auto chassis = catalog.VehicleSprite(L::Chassis, -1);
  ASSERT_TRUE(chassis);
  EXPECT_EQ(chassis->Name(), "armored_car Chassis");
  // Equal pointers, not just equal pictures: both kinds reach one cache entry.
  EXPECT_EQ(chassis, catalog.VehicleSprite(L::Chassis, 0));
  EXPECT_EQ(chassis->TextureRect(), L::VisibleRect);
  EXPECT_EQ(chassis->PivotFraction(), engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(chassis->PixelsPerUnit(), 40);
  // 706 fits kind * 100 + layer, with 7 and 6; under that scheme a layer number of 100 or more
  // would run into the next kind's keys.
  EXPECT_EQ(Catalog::VehicleKey(7, L::DoorHint), 706);
  // The white supercar's open door covers its taller rectangle, pivot still on the body's centre.
  auto open = catalog.VehicleSprite(L::DoorOpen, 3);
  ASSERT_TRUE(open);
  EXPECT_EQ(open->TextureRect(), VeduvezWhiteSupercarArt::OpenSpriteRect);
  // The fraction is taken within the rectangle: pixel 60 less its start at 8 leaves 52, and 52 /
  // 200 = 0.26.
  EXPECT_FLOAT_EQ(open->PivotFraction().y, (60.0f - 8.0f) / 200.0f);
  EXPECT_EQ(open->PixelsPerUnit(), 24);
  EXPECT_FALSE(catalog.VehicleSprite(8, 0));
  auto rotorcraft = catalog.VehicleSprite(L::FarWheel, 4);
  ASSERT_TRUE(rotorcraft);
  EXPECT_EQ(rotorcraft->Name(), "helicopter FarWheel");
  EXPECT_EQ(rotorcraft->TextureRect(), (engine::Rect{0, 0, 88, 88}));
  // Taken before Dispose() so that both objects can still be asked afterwards whether they were
  // destroyed.
  auto texture = chassis->GetTexture();
  catalog.Dispose();
  EXPECT_TRUE(chassis->IsDestroyed());
  EXPECT_TRUE(texture->IsDestroyed());
  EXPECT_FALSE(catalog.VehicleSprite(L::Chassis, 0));
}

TEST(VehicleArtCache, WearPixelsAreKeptAndTheClosedDoorKeepsItsRectangle) {
  Catalog catalog;
  auto door = catalog.VehicleWearPixels(L::DoorClosed, 1);
  ASSERT_TRUE(door);
  EXPECT_EQ(door, catalog.VehicleWearPixels(L::DoorClosed, 1));
  const auto painted = VeduvezJeepArt::PaintLayer(L::DoorClosed);
  // The loop reads both buffers with one index, so a size mismatch has to stop the test here.
  ASSERT_EQ(door->size(), painted.size());
  int outside = 0;
  for (size_t i = 0; i < painted.size(); ++i) {
    // Turns an index into a pixel centre, in rows of 736: index 737 is column 1, row 1, so (1.5,
    // 1.5).
    const engine::Vec2 p(static_cast<float>(i % 736) + 0.5f, static_cast<float>(i / 736) + 0.5f);
    if (VeduvezJeepArt::DoorRect.Contains(p)) EXPECT_EQ((*door)[i], painted[i]);
    else outside += (*door)[i].a != 0;
  }
  EXPECT_EQ(outside, 0);
  EXPECT_FALSE(catalog.VehicleWearPixels(-1, 1));
}

TEST(VehicleArtCache, CatalogPaintsVehiclesWithTheirPainters) {
  struct Row {
    const char* id;
    int width, height;
  } rows[] = {{"armored_car", 960, 448}, {"jeep", 736, 400},   {"supercar", 448, 144}, {"white_supercar", 448, 216},
              {"bread_bus", 768, 432},   {"truck", 768, 384},  {"heavy_tank", 1408, 640}, {"scooter", 224, 176},
              {"helicopter", 960, 448},  {"foot_glider", 192, 88}, {"combat_helicopter_vehicle", 960, 448},
              {"gunship_vehicle", 1280, 560}, {"hover_ship_vehicle", 1088, 512}, {"jet_fighter_vehicle", 1296, 560}};
  for (const Row& r : rows) {
    // Paint returns the size through w and h; starting from 0 makes a size left unset fail.
    int w = 0, h = 0;
    const auto pixels = Catalog::Paint(Catalog::IndexOf(r.id), w, h);
    EXPECT_EQ(w, r.width) << r.id;
    EXPECT_EQ(h, r.height) << r.id;
    EXPECT_EQ(pixels.size(), static_cast<size_t>(w) * h) << r.id;
  }
  int w = 0, h = 0;
  EXPECT_EQ(Catalog::Paint(Catalog::IndexOf("jeep"), w, h), VeduvezJeepArt::Paint());
  EXPECT_EQ(Catalog::Paint(Catalog::IndexOf("scooter"), w, h), VeduvezScooterArt::Paint());
  // The row's world size is the painter's.
  const auto& jeep = Catalog::Definitions()[Catalog::IndexOf("jeep")];
  EXPECT_NEAR(jeep.Size.x, VeduvezJeepArt::Size().x, 1e-5f);
  EXPECT_NEAR(jeep.Size.y, VeduvezJeepArt::Size().y, 1e-5f);
}

}  // namespace
