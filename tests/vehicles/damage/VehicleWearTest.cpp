// The wear layer on small hand-made sprites: caps by zone and kind, the colour
// rule at exact pixels, craters, holes, flat tyres, the pixel trace and uploads.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/PixelLandscape.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "vehicles/VeduvezVehicleProfile.h"
#include "vehicles/damage/VeduvezVehicleWear.h"

using engine::Vec2;
using Zones = VeduvezVehicleWearZones;

namespace {

// One sprite renderer at the origin showing a W x H texture, 40 pixels per unit,
// pivot at the centre, so world (0, 0) is pixel (W/2, H/2).
struct WearFixture : ::testing::Test {
  engine::Engine engine{engine::EngineConfig{0.02f, 7}};
  engine::SpriteRenderer* renderer = nullptr;
  std::shared_ptr<std::vector<Pixel>> base;
  int w = 96, h = 96;

  void Make(int width, int height, Pixel fill) {
    w = width;
    h = height;
    base = std::make_shared<std::vector<Pixel>>(static_cast<size_t>(w) * h, fill);
  }
  std::unique_ptr<VeduvezVehicleWear> Layer(Zones zones, const VeduvezVehicleProfile* profile = nullptr) {
    auto texture = PixelLandscape::Texture(*base, w, h, "test layer");
    auto sprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, 40);
    renderer = engine::SceneObject::Create("Layer")->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    return std::make_unique<VeduvezVehicleWear>(renderer, base, zones, profile);
  }
  // World point of the centre of pixel (x, y).
  Vec2 At(float x, float y) const { return {(x + 0.5f - w / 2.0f) / 40, (y + 0.5f - h / 2.0f) / 40}; }
  static Pixel P(const VeduvezVehicleWear& layer, int x, int y) { return layer.Material()[static_cast<size_t>(y) * layer.Width() + x]; }
};

using WearTest = WearFixture;

TEST_F(WearTest, ZoneCapsFollowTheTableByZoneAndKind) {
  using Profile = VeduvezVehicleProfile;
  struct Case {
    Zones zones;
    const Profile* profile;
    Vec2 pixel;
    float cap;
  } cases[] = {
      {Zones::ChassisPlates, nullptr, {400, 296}, 0.15f},               // armoured car roof band, a = 74
      {Zones::ChassisPlates, nullptr, {200, 240}, 0.9f},                // armoured car engine bay
      {Zones::ChassisPlates, nullptr, {500, 240}, 0.8f},
      {Zones::ChassisPlates, &Profile::HeavyTank(), {700, 300}, 0.5f},
      {Zones::ChassisPlates, &Profile::Supercar(), {100, 80}, 0.9f},
      {Zones::ChassisPlates, &Profile::Supercar(), {100, 123}, 0.15f},
      {Zones::ChassisPlates, &Profile::Jeep(), {600, 228}, 0.9f},       // a = 57, c = 150
      {Zones::ChassisPlates, &Profile::Gunship(), {300, 250}, 0.9f},
      {Zones::ChassisPlates, &Profile::Gunship(), {600, 140}, 0.35f},   // a = 35
      {Zones::ChassisPlates, &Profile::HoverShip(), {600, 200}, 0.78f},
      {Zones::ChassisPlates, &Profile::Helicopter(), {300, 200}, 0.5f}, // c = 75, the tail boom
      {Zones::TireRubber, nullptr, {64, 64}, 0.15f},
      {Zones::TireRubber, nullptr, {2, 64}, 0.35f},
      {Zones::DoorPlate, nullptr, {1, 1}, 0.7f},
      {Zones::DebrisPlate, nullptr, {1, 1}, 0.7f},
      {Zones::EngineBay, nullptr, {1, 1}, 0.55f},
      {Zones::WeaponShell, &Profile::HeavyTank(), {10, 422}, 0.5f},
      {Zones::WeaponShell, &Profile::HeavyTank(), {10, 423}, 0.72f},
      {Zones::WeaponShell, nullptr, {10, 370}, 0.5f},
      {Zones::WeaponShell, &Profile::Gunship(), {10, 4 * 105.5f}, 0.5f},
      {Zones::WeaponShell, &Profile::Gunship(), {10, 4 * 106.0f}, 0.72f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(VeduvezVehicleWear::ZoneCap(c.zones, c.pixel, c.profile), c.cap)
        << static_cast<int>(c.zones) << " at " << c.pixel.x << "," << c.pixel.y;
}

TEST_F(WearTest, AWheelCentreAtExactlyTheLimitCountsAsWithin) {
  const auto& car = VeduvezVehicleProfile::Armored();
  const Vec2 wheel = car.WheelCenters()[0];
  // 30 design units = 120 sheet pixels to the right of the first wheel centre.
  EXPECT_FLOAT_EQ(VeduvezVehicleWear::ZoneCap(Zones::ChassisPlates, {wheel.x + 120, wheel.y}, &car), 0.15f);
  EXPECT_NE(VeduvezVehicleWear::ZoneCap(Zones::ChassisPlates, {wheel.x + 124, wheel.y + 40}, &car), 0.15f);
  // The bread bus's and the truck's wheel wells never hole.
  const auto& bus = VeduvezVehicleProfile::BreadBus();
  const Vec2 bw = bus.WheelCenters()[0];
  EXPECT_FLOAT_EQ(VeduvezVehicleWear::ZoneCap(Zones::ChassisPlates, {bw.x, bw.y + 81}, &bus), 0.15f);
}

TEST_F(WearTest, AnUntouchedLayerAllocatesNothing) {
  Make(32, 32, PixelLandscape::Hex(0x808080));
  auto layer = Layer(Zones::DoorPlate);
  EXPECT_EQ(layer->Pixels(), nullptr);
  EXPECT_EQ(layer->CurrentSprite(), layer->Original());
  layer->ApplyImpact(At(16, 16), 0);
  layer->ApplyImpact(At(16, 16), std::numeric_limits<float>::quiet_NaN());
  layer->StampRound({std::numeric_limits<float>::infinity(), 0}, 10);
  layer->Flush();
  EXPECT_EQ(layer->Pixels(), nullptr);
  EXPECT_EQ(layer->Uploads(), 0);
  EXPECT_EQ(renderer->GetSprite(), layer->Original());
}

TEST_F(WearTest, RepeatedDentsRiseInEqualStepsUpToTheCap) {
  Make(96, 96, PixelLandscape::Hex(0xC86432));
  auto layer = Layer(Zones::EngineBay);  // cap 0.55: discolours only
  const int cell = layer->CellSize();
  ASSERT_EQ(cell, 24);
  const Vec2 p = At(36, 36);  // inside cell (1, 1): distance 0, full strength
  std::vector<float> depths;
  for (int i = 0; i < 6; ++i) {
    layer->ApplyImpact(p, 8.5f);
    depths.push_back(layer->CellDepth(1, 1));
  }
  // 8.5 / 34 of the cap per dent: 0.1375, 0.275, 0.4125, 0.55, then capped.
  EXPECT_NEAR(depths[0], 0.1375f, 1e-6f);
  EXPECT_NEAR(depths[1] - depths[0], 0.1375f, 1e-5f);
  EXPECT_NEAR(depths[2] - depths[1], 0.1375f, 1e-5f);
  EXPECT_FLOAT_EQ(depths[3], 0.55f);
  EXPECT_FLOAT_EQ(depths[5], 0.55f);
  EXPECT_EQ(layer->GeometryRevision(), 0);
}

TEST_F(WearTest, TheColourRuleAtExactPixels) {
  Make(96, 96, Pixel(200, 100, 50, 255));
  auto layer = Layer(Zones::EngineBay);
  layer->ApplyImpact(At(36, 36), 8.5f);  // depth 0.1375 in cell (1, 1)
  // Darkened toward 0x232B33 by 0.1375 / (0.35 x 0.55) x 0.5.
  EXPECT_EQ(P(*layer, 30, 30), Pixel(141, 79, 50, 255));
  // Far cells untouched.
  EXPECT_EQ(P(*layer, 90, 90), Pixel(200, 100, 50, 255));
  // Past 0.35 of the cap the metal is scratched: bright or grime by the noise, 45 % of the way.
  layer->ApplyImpact(At(36, 36), 8.5f);
  const Pixel scratched = P(*layer, 30, 30);
  const bool bright = scratched == Pixel(179, 130, 105, 255), grime = scratched == Pixel(129, 79, 57, 255);
  EXPECT_TRUE(bright || grime) << int(scratched.r) << "," << int(scratched.g) << "," << int(scratched.b);
  EXPECT_EQ(VeduvezVehicleWear::Scar(Pixel(200, 100, 50, 128), 0).a, 191);
}

TEST_F(WearTest, DeepDentsHoleAPerforablePlateButNeverTheTankBody) {
  Make(96, 96, PixelLandscape::Hex(0x808080));
  auto tank = Layer(Zones::ChassisPlates, &VeduvezVehicleProfile::HeavyTank());
  for (int i = 0; i < 20; ++i) tank->ApplyImpact(At(48, 48), 34);
  EXPECT_EQ(tank->GeometryRevision(), 0);

  auto door = Layer(Zones::DoorPlate);  // cap 0.7
  door->ApplyImpact(At(36, 36), 34 * 0.8f);  // depth 0.56: between 0.49 and 0.7, frayed
  int holes = 0, scars = 0;
  for (int y = 24; y < 48; ++y)
    for (int x = 24; x < 48; ++x) (P(*door, x, y).a == 0 ? holes : scars) += 1;
  EXPECT_GT(holes, 0);
  EXPECT_GT(scars, 0);
  EXPECT_EQ(door->GeometryRevision(), holes);
  door->ApplyImpact(At(36, 36), 34);  // full depth: the whole cell goes
  for (int y = 24; y < 48; ++y)
    for (int x = 24; x < 48; ++x) ASSERT_EQ(P(*door, x, y).a, 0) << x << "," << y;
  // A light dent next door repaints its cell but never brings the holes back.
  const int removed = door->GeometryRevision();
  door->ApplyImpact(At(36, 36), 1);
  EXPECT_EQ(door->GeometryRevision(), removed);
  EXPECT_EQ(P(*door, 30, 30).a, 0);
}

TEST_F(WearTest, ACraterIsDarkOnItsLowerRightRimAndStaysInsideTheTexture) {
  Make(64, 64, PixelLandscape::Hex(0x8090A0));
  auto layer = Layer(Zones::EngineBay);
  layer->StampRound(At(32, 32), 20);  // radius 23.5 px
  EXPECT_NE(P(*layer, 32, 32), PixelLandscape::Hex(0x8090A0));
  const Pixel upperLeft = P(*layer, 20, 44), lowerRight = P(*layer, 44, 20);
  EXPECT_GT(upperLeft.r + upperLeft.g + upperLeft.b, lowerRight.r + lowerRight.g + lowerRight.b);
  EXPECT_EQ(P(*layer, 0, 0), PixelLandscape::Hex(0x8090A0));  // outside the disc
  // At the corner only in-texture pixels are touched (the sanitizers watch the rest).
  layer->StampRound(At(-0.5f, 63.5f), 34);
  EXPECT_NE(P(*layer, 0, 63), PixelLandscape::Hex(0x8090A0));
  EXPECT_EQ(layer->GeometryRevision(), 0);
}

TEST_F(WearTest, AFlatTyreKeepsOnlyItsHubForGood) {
  const auto& car = VeduvezVehicleProfile::Armored();
  const int d = car.WheelDiameter(), hub = car.HubRadius();
  Make(d, d, PixelLandscape::Hex(0x303030));
  auto wheel = Layer(Zones::TireRubber, &car);
  for (int i = 0; i < 8; ++i) wheel->ApplyImpact(At(2, d / 2.0f), 34);  // cap 0.35: darkens only
  EXPECT_EQ(wheel->GeometryRevision(), 0);
  wheel->Deflate();
  EXPECT_EQ(P(*wheel, 1, d / 2), Pixel());
  EXPECT_GT(P(*wheel, d / 2, d / 2).a, 0);
  EXPECT_GT(P(*wheel, d / 2 + hub - 2, d / 2).a, 0);
  const int removed = wheel->GeometryRevision();
  EXPECT_GT(removed, 0);
  wheel->ApplyImpact(At(2, d / 2.0f), 34);
  wheel->StampRound(At(d / 2.0f + hub, d / 2.0f), 34);
  EXPECT_EQ(P(*wheel, 1, d / 2), Pixel());
  for (int y = 0; y < d; ++y)
    for (int x = 0; x < d; ++x) {
      const float dx = x + 0.5f - d / 2, dy = y + 0.5f - d / 2;
      if (dx * dx + dy * dy > hub * hub) {
        ASSERT_EQ(P(*wheel, x, y).a, 0) << x << "," << y;
      }
    }
}

TEST_F(WearTest, TraceFindsTheSolidBandBehindEmptyPixelsWithAnOutwardNormal) {
  // Empty left half, solid right half from column 48.
  Make(96, 96, Pixel());
  for (int y = 0; y < 96; ++y)
    for (int x = 48; x < 96; ++x) (*base)[static_cast<size_t>(y) * 96 + x] = PixelLandscape::Hex(0x707070);
  auto layer = Layer(Zones::DoorPlate);
  Vec2 point, normal;
  ASSERT_TRUE(layer->Trace({-3, 0.01f}, {1, 0}, 10, point, normal, true, true));
  EXPECT_NEAR(point.x, 0, 0.02f);
  EXPECT_NEAR(normal.x, -1, 1e-4f);
  EXPECT_NEAR(normal.y, 0, 1e-4f);
  EXPECT_FALSE(layer->Trace({-3, 0.01f}, {1, 0}, 2, point, normal, true, false));  // short of the band
  EXPECT_EQ(point, Vec2(-3, 0.01f));
  renderer->SetEnabled(false);
  EXPECT_FALSE(layer->Trace({-3, 0.01f}, {1, 0}, 10, point, normal, true, false));
  EXPECT_TRUE(layer->Trace({-3, 0.01f}, {1, 0}, 10, point, normal, false, false));
}

TEST_F(WearTest, AOnePixelLineStopsARayOnlyWhenNoSurfaceWidthIsAsked) {
  // A horizontal one-pixel line along row 48; the ray runs along it.
  Make(96, 96, Pixel());
  for (int x = 0; x < 96; ++x) (*base)[48 * 96 + x] = PixelLandscape::Hex(0x707070);
  auto layer = Layer(Zones::DebrisPlate);
  Vec2 point, normal;
  const Vec2 origin = At(0, 48);
  EXPECT_TRUE(layer->Trace(origin, {1, 0}, 3, point, normal, true, false));
  EXPECT_FALSE(layer->Trace(origin, {1, 0}, 3, point, normal, true, true));
}

TEST_F(WearTest, FlushUploadsOncePerChangeAndReleaseGivesTheOriginalBack) {
  Make(48, 48, PixelLandscape::Hex(0x8090A0));
  auto layer = Layer(Zones::DoorPlate);
  layer->StampRound(At(24, 24), 10);
  ASSERT_TRUE(layer->Dirty());
  layer->Flush();
  layer->Flush();
  EXPECT_EQ(layer->Uploads(), 1);
  EXPECT_FALSE(layer->Dirty());
  ASSERT_NE(layer->CurrentSprite(), layer->Original());
  EXPECT_EQ(renderer->GetSprite(), layer->CurrentSprite());
  EXPECT_EQ(layer->CurrentSprite()->GetTexture()->Name(), "Vehicle wear Layer");
  EXPECT_EQ(layer->CurrentSprite()->GetTexture()->GetPixel(24, 24), P(*layer, 24, 24));
  EXPECT_EQ((*base)[24 * 48 + 24], PixelLandscape::Hex(0x8090A0));  // the base is never written
  layer->Release();
  layer->Release();
  EXPECT_EQ(renderer->GetSprite(), layer->Original());
  EXPECT_EQ(layer->Pixels(), nullptr);
  layer->ApplyImpact(At(24, 24), 2);  // starts again from the base
  layer->Flush();
  EXPECT_EQ(layer->Uploads(), 2);
}

}  // namespace
