// The war's planner hears when the ground it plans over changes shape: a
// written-off vehicle that breaks up into fragments no longer stands where its
// hull stood, so the planner must build its surfaces again.
#include "WarFixture.h"
#include "vehicles/damage/VeduvezVehicleHealth.h"
#include "vehicles/damage/VeduvezVehicleWreck.h"
#include "war/navigation/VeduvezBattleNavigation.h"

namespace war_test {
namespace {

TEST_F(WarFixture, AWreckThatBreaksUpTellsThePlannerItsSurfacesChanged) {
  const engine::Ref<VeduvezBody> car(Spawn("jeep", {12, 3}));
  ASSERT_TRUE(car && car.Get()->VehicleHealth());
  Steps(30);
  // Every wheel shot off: the car is written off.
  auto health = [&car] { return car.Get()->VehicleHealth(); };
  for (int shot = 0; shot < 3 && !health()->TotalLoss(); ++shot)
    for (int wheel = 1; wheel <= health()->WheelCount() && !health()->TotalLoss(); ++wheel) {
      health()->AbsorbShot(wheel, health()->ModuleCenter(wheel), {1, 0}, 408, std::nullopt);
      Steps(1);
    }
  ASSERT_TRUE(car && health()->TotalLoss());
  // A budget no busy machine overruns, so the breakup is ready in a few frames.
  VeduvezVehicleWreckRegistry::Of(world.Get())->PreparationSeconds = 1;
  VeduvezVehicleWreck::Begin(car.Get(), world.Get());  // as its damage model's wreck notice does
  const engine::Ref<VeduvezVehicleWreck> wreck(car.Get()->Owner().GetComponent<VeduvezVehicleWreck>());
  ASSERT_TRUE(wreck);
  const VeduvezBattleNavigation* planner = war->Navigation();
  ASSERT_NE(planner, nullptr);
  int32_t before = planner->Revision();
  for (int i = 0; i < 600 && wreck && !wreck->Separated(); ++i) {
    before = planner->Revision();
    Steps(1);
  }
  ASSERT_TRUE(wreck && wreck->Separated()) << "the wreck never revealed its fragments";
  // The step that revealed the fragments invalidated the planner's surfaces.
  EXPECT_GT(planner->Revision(), before);
}

}  // namespace
}  // namespace war_test
