// What the vehicle panel reads of an armed vehicle while the real referee runs
// a round: without a driver of its side the war-only line asks for one and the
// pedals do nothing; with one the line changes and the pedals work again once
// the round is over.
#include "WarFixture.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleCombat.h"
#include "vehicles/VeduvezVehicleControlLinks.h"
#include "world/VeduvezObjectCatalog.h"

namespace war_test {
namespace {

TEST_F(WarFixture, TheVehiclePanelsWarLinesFollowTheLiveRound) {
  const engine::Ref<VeduvezBody> empty(world->Spawn(Index("armored_car"), {-14, 1.6f}));
  const engine::Ref<VeduvezBody> driven(world->Spawn(Index("armored_car"), {-40, 1.6f}));
  ASSERT_TRUE(empty && driven);
  engine::Ref<VeduvezBody> driver = Spawn("vonnel_person", {-30, 2.6f});
  ASSERT_TRUE(driver && Spawn("vonnel_person", {20, 2.6f}));  // and one on the other side
  Steps(30);
  ASSERT_TRUE(driven.Get()->Vehicle()->TrySeat(driver.Get(), false));
  Steps(10);
  const VeduvezVehicleControlLinks links;
  VeduvezVehicle& car = *empty.Get()->Vehicle();
  VeduvezVehicle& manned = *driven.Get()->Vehicle();
  // In peace there is no war line, and the pedals answer.
  EXPECT_FALSE(links.WarActive(car));
  EXPECT_TRUE(car.SetDrive(1));
  car.SetDrive(0);

  war->Begin(0, nullptr, true);
  ASSERT_TRUE(war->Active());
  Steps(2);
  ASSERT_TRUE(links.HasCombat(car));
  EXPECT_TRUE(links.WarActive(car));
  EXPECT_FALSE(links.DriverReady(car));
  EXPECT_EQ(links.CombatStatus(car), "需要同阵营驾驶员");
  EXPECT_FALSE(car.SetDrive(1)) << "no driver of its side: the pedals are greyed";
  // The car with its blue driver is ready and says something else.
  EXPECT_TRUE(links.WarActive(manned));
  EXPECT_TRUE(links.DriverReady(manned));
  EXPECT_NE(links.CombatStatus(manned), "需要同阵营驾驶员");

  war->Clear();
  Steps(2);
  EXPECT_FALSE(links.WarActive(car));
  EXPECT_TRUE(car.SetDrive(1));
  car.SetDrive(0);
}

}  // namespace
}  // namespace war_test
