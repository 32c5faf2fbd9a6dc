/*
 * Checks the profile table as plain data, with no world or physics. Catalog rows must lead to
 * their own profile and every other index to the armoured car. The numbers derived from a profile,
 * such as wheel speed limits and torques, are compared with fixed values. The last test covers the
 * places where the heavy tank departs from the other kinds.
 */
#include <gtest/gtest.h>

#include "vehicles/VeduvezVehicleProfile.h"
#include "world/VeduvezObjectCatalog.h"

using P = VeduvezVehicleProfile;

TEST(VehicleProfile, CatalogRowsFindTheirKindAndEverythingElseIsTheArmoredCar) {
  for (const P* p : P::All()) {
    const int row = VeduvezObjectCatalog::IndexOf(p->Id);
    ASSERT_GE(row, 0) << p->Id;
    EXPECT_EQ(&P::For(row), p) << p->Id;
  }
  EXPECT_EQ(&P::For(VeduvezObjectCatalog::IndexOf("pistol")), &P::Armored());
  // A bad index answers the fallback instead of reading past the table.
  EXPECT_EQ(&P::For(-1), &P::Armored());
  // 1 << 20 is 1048576, so an index far too large is covered as well as a negative one.
  EXPECT_EQ(&P::For(1 << 20), &P::Armored());
}

TEST(VehicleProfile, LocalPointsSpeedLimitsAndTorques) {
  for (const P* p : P::All()) {
    // LocalPoint maps art pixels to local units with the visible rectangle's centre as the origin,
    // so PixelsPerUnit pixels to the right must come out as exactly 1 unit.
    const engine::Vec2 c = p->LocalPoint(p->VisibleRect().center());
    EXPECT_NEAR(c.x, 0, 1e-5f) << p->Id;
    EXPECT_NEAR(c.y, 0, 1e-5f) << p->Id;
    const engine::Vec2 step = p->LocalPoint(p->VisibleRect().center() + engine::Vec2(static_cast<float>(p->PixelsPerUnit()), 0));
    EXPECT_NEAR(step.x, 1, 1e-5f) << p->Id;
    EXPECT_FALSE(p->WheelCenters().empty()) << p->Id;
    EXPECT_FALSE(p->Shapes().empty()) << p->Id;
  }
  struct Case {
    const P& p;
    float limit, torque;
  };
  // The armoured car's torque traced: 390 * 120 / 44 is 1063.64, times 1.9 / 1.3333 is about
  // 1515.7, and two thirds of that is 1010.45.
  const Case cases[] = {{P::Armored(), 1333.33f, 1010.45f}, {P::Jeep(), 1333.33f, 808.36f},
                        {P::Supercar(), 1900, 390},        {P::WhiteSupercar(), 1900, 390},
                        {P::HeavyTank(), 900, 650},        {P::Helicopter(), 2303.03f, 511.88f},
                        {P::BreadBus(), 1608.47f, 795.73f}, {P::Truck(), 1747.13f, 771.14f},
                        {P::Gunship(), 2111.11f, 1276.36f}, {P::JetFighter(), 3166.67f, 478.64f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(c.p.WheelSpeedLimit(), c.limit, 0.02f) << c.p.Id;
    EXPECT_NEAR(c.p.WheelTorque(), c.torque, 0.02f) << c.p.Id;
  }
  // Three wheels share what two would get: the jeep-sized armoured car gets two thirds.
  EXPECT_NEAR(P::Armored().WheelTorque(), 390.0f * 120 / 44 * (1.9f / 1.3333f) * 2 / 3, 0.5f);
  EXPECT_EQ(P::Armored().WheelCount(), 3);
  EXPECT_EQ(P::HeavyTank().WheelCount(), 7);
  // Only a braking torque above zero slows a vehicle whose drive is released. The jeep's 0 lets it
  // roll on.
  EXPECT_EQ(P::HeavyTank().CoastingBrakeTorque(), 360);
  EXPECT_EQ(P::Jeep().CoastingBrakeTorque(), 0);
}

TEST(VehicleProfile, TankHatchWindowAndGlass) {
  const P& tank = P::HeavyTank();
  // The hatch uses one rectangle for both the shut door and the open leaf, which is why its pixel
  // mapping below changes nothing.
  EXPECT_EQ(tank.DoorRect(), tank.OpenLeafRect());
  EXPECT_EQ(tank.DriverWindow(), P::Armored().DriverWindow());
  EXPECT_FALSE(tank.HasFarWheelFaces());
  EXPECT_EQ(tank.FarWheelOffset(), engine::Vec2(0, 0));
  EXPECT_EQ(P::Jeep().FarWheelOffset(), P::Armored().FarWheelOffset());
  EXPECT_EQ(P::Jeep().WheelDiameter(), 152);
  // Inside the hatch the door mapping is the identity.
  const engine::Vec2 inHatch = tank.DoorRect().center();
  EXPECT_EQ(tank.MapDoorPixel(inHatch, false), inHatch);
  const engine::Rect w = P::Armored().DriverWindow();
  const auto glass = P::Armored().PaintGlass();
  ASSERT_EQ(glass.size(), static_cast<size_t>(w.width) * static_cast<size_t>(w.height));
  for (const Pixel& px : glass) ASSERT_EQ(px, Pixel(104, 176, 191, 40));
  // The other kinds' door mapping lands in the open leaf.
  const P& jeep = P::Jeep();
  EXPECT_TRUE(jeep.OpenLeafRect().Contains(jeep.MapDoorPixel(jeep.DoorRect().center(), false)));
}
