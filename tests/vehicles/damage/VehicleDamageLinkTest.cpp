// The heavy tank's damage line reaches the vehicle's damage link, which the
// vehicle control panel reads for its hint and its refusals.
#include "DamageFixture.h"
#include "vehicles/VeduvezVehicleControlLinks.h"

namespace damage_test {

TEST_F(DamageFixture, TheTankDamageLineReachesTheControlPanelThroughTheLink) {
  VeduvezBody* tank = Parked("heavy_tank", {-10, 3});
  VeduvezBody* jeep = Parked("jeep", {12, 3});
  ASSERT_TRUE(Health(tank) && Health(jeep));
  VeduvezVehicleControlLinks panelView;
  for (VeduvezBody* b : {tank, jeep}) EXPECT_TRUE(panelView.HasDamageModel(*b->Vehicle()));
  EXPECT_EQ(panelView.TankDamageStatus(*tank->Vehicle()), "");
  Health(tank)->WreckTank(PositionOf(PartOf(tank, 0)));
  Steps(2);
  ASSERT_FALSE(Health(tank)->TankDamageStatus().empty());
  EXPECT_EQ(panelView.TankDamageStatus(*tank->Vehicle()), Health(tank)->TankDamageStatus());
  EXPECT_EQ(panelView.TankDamageStatus(*jeep->Vehicle()), "");  // only the tank has a damage line
}

}  // namespace damage_test
