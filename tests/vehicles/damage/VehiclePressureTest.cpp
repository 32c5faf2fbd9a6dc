// Blast pressure, severing of wheels and the door, cook-off and total loss, and
// the rule that bodies are never made or changed inside a contact or a blast.
#include <cmath>

#include "DamageFixture.h"
#include "body/VeduvezCharacterVitals.h"
#include "engine/physics/WheelJoint.h"
#include "engine/render/SpriteRenderer.h"
#include "props/VeduvezExplosionDamage.h"
#include "vehicles/damage/VeduvezVehicleWreckFire.h"

using engine::Vec2;
using damage_test::DamageFixture;
using H = VeduvezVehicleHealth;

namespace {

using Pressure = DamageFixture;

// The test splits the damage at the physics step. ReceivePressure settles health and flags at
// once, while the debris body, its part and its wear layer appear only after Steps(1), so the part
// count is checked on both sides of that step.
TEST_F(Pressure, ADoseOnTheDoorTearsItOffAsAPieceOfItsOwn) {
  VeduvezBody* car = Parked("armored_car");
  H* h = Health(car);
  const size_t pieces = car->Parts()->size();
  const int layers = h->LayerCount();
  Vec2 point;
  ASSERT_TRUE(h->TryPressurePoint(H::Door, h->ModuleCenter(H::Door) + Vec2{0, 5}, point));
  // Dose 100: structure 195 against the door's 180.
  h->ReceivePressure(H::Door, point, {0, -1}, 100, std::nullopt, 0);
  EXPECT_TRUE(h->Module(H::Door).Destroyed);
  // Inside the blast only the queue grows.
  EXPECT_TRUE(h->HasPendingWork());
  EXPECT_EQ(car->Parts()->size(), pieces);
  Steps(1);
  EXPECT_TRUE(h->DoorRemoved());
  ASSERT_TRUE(h->DoorDebrisPart());
  EXPECT_EQ(h->DoorDebrisPart()->VehiclePartIndex, H::DoorDebris);
  EXPECT_EQ(car->Parts()->size(), pieces + 1);
  EXPECT_EQ(h->LayerCount(), layers + 1);
  EXPECT_TRUE(h->IsDetached(*h->DoorDebrisPart()));
  EXPECT_TRUE(world->Vehicles().IsDetachedPiece(*h->DoorDebrisPart()));
  // The closed door's own picture must go dark once the debris part exists, or the door would be
  // drawn twice.
  EXPECT_FALSE(h->Wear(h->DoorClosedLayer())->Renderer()->Enabled());
  // A second severing does nothing; a hit on the loose door only marks its own layer.
  h->ReceivePressure(H::Door, point, {0, -1}, 100, std::nullopt, 0);
  // The step gives the queue its chance to add a second piece, so the unchanged count below it
  // means something.
  Steps(1);
  EXPECT_EQ(car->Parts()->size(), pieces + 1);
  h->AbsorbShot(H::DoorDebris, PositionOf(h->DoorDebrisPart()), {1, 0}, 300, std::nullopt);
  EXPECT_TRUE(h->Wear(h->DebrisLayer())->Dirty());
}

// One dose of 40 costs the wheel 42 of its 74, which takes the tyre but not the wheel. A second
// brings the total to 84, past 74, and severs it.
TEST_F(Pressure, ADoseOnAWheelStripsItAndThrowsItOff) {
  VeduvezBody* car = Parked("armored_car");
  H* h = Health(car);
  VeduvezPart* wheel = PartOf(car, 3);
  Vec2 point;
  ASSERT_TRUE(h->TryPressurePoint(3, PositionOf(wheel) + Vec2{4, 0}, point));
  h->ReceivePressure(3, point, {-1, 0}, 40, std::nullopt, 0);  // 42 of 74, tyre gone
  EXPECT_TRUE(h->TreadLost(3));
  EXPECT_FALSE(h->WheelDetached(3));
  h->ReceivePressure(3, point, {-1, 0}, 40, std::nullopt, 0);
  EXPECT_TRUE(h->WheelDetached(3));
  Steps(1);
  // The axle is a physics object, so it is read only after the step, whereas WheelDetached already
  // holds before it.
  EXPECT_FALSE(car->Vehicle()->WheelAxle(3)->Enabled());
  EXPECT_FALSE(h->TryPressurePoint(3, point, point));
  // One wheel of three is not the end of the car; that takes all three, as in the last-wheel test
  // below.
  EXPECT_FALSE(h->TotalLoss());
}

TEST_F(Pressure, GlassBehindAnOpenDoorHasNoPressurePoint) {
  VeduvezBody* car = Parked("armored_car");
  H* h = Health(car);
  Vec2 point;
  EXPECT_TRUE(h->TryPressurePoint(H::Glass, h->ModuleCenter(H::Glass), point));
  // Same point before and after, so the open door is the only thing that can change the answer.
  car->Vehicle()->ToggleDoor();
  EXPECT_FALSE(h->TryPressurePoint(H::Glass, h->ModuleCenter(H::Glass), point));
  // Module numbers depend on the kind of vehicle: 7 is a module with 260 health on the heavy tank,
  // but gives no pressure point here.
  EXPECT_FALSE(h->TryPressurePoint(7, h->ModuleCenter(H::Glass), point));
}

TEST_F(Pressure, AnExplosiveBesideTheCarReachesItsModules) {
  VeduvezBody* car = Parked("armored_car");
  H* h = Health(car);
  const Vec2 door = h->ModuleCenter(H::Door);
  VeduvezExplosionDamage::ApplyExplosive(world, nullptr, door + Vec2{0, 1.5f}, 6, 160, 1, {0, 0});
  Steps(2);
  EXPECT_LT(h->ModuleHealth(H::Door), 180);
  // Two steps have run since the blast and a flush clears Dirty, so a layer already uploaded
  // counts as marked too.
  EXPECT_TRUE(h->Wear(h->DoorClosedLayer())->Dirty() || h->Wear(h->DoorClosedLayer())->Uploads() > 0);
}

// ---------------------------------------------------------------- the end of a vehicle

TEST_F(Pressure, TheLastWheelLostOutsideABattleIsATotalLossInOnePiece) {
  VeduvezBody* car = Parked("armored_car");
  H* h = Health(car);
  // On the armored car, wheel parts and wheel modules share the numbers 1 to 3. Two shots of 408
  // take each wheel off.
  for (int i = 1; i <= 3; ++i)
    for (int k = 0; k < 2; ++k) h->AbsorbShot(i, PositionOf(PartOf(car, i)), {1, 0}, 408, std::nullopt);
  Steps(1);
  EXPECT_TRUE(h->TotalLoss());
  EXPECT_FALSE(h->CookedOff());
  EXPECT_FALSE(h->CanBoard());
  EXPECT_EQ(car->Vehicle()->Engine(), VeduvezEngineState::Dead);
  // The door stays on, which separates this quiet loss from a cook-off, where DoorRemoved becomes
  // true after the step.
  EXPECT_FALSE(h->DoorRemoved());
  EXPECT_FLOAT_EQ(h->BattleHealthRatio(), 0);
}

TEST_F(Pressure, ACookOffLightsTheFireThenBlastsThenBreaksUp) {
  VeduvezBody* car = Parked("armored_car");
  H* h = Health(car);
  std::string order;
  auto burning = [car] { return car->Primary()->OwnerPtr()->GetComponentInChildren<VeduvezVehicleWreckFire>() != nullptr; };
  // This must be a reference, because the assignment below has to replace the function held by the
  // service, not a local copy.
  auto& blast = Service()->Neighbours.ApplyRoundBlast;
  ASSERT_TRUE(blast);
  // A copy of the real function, taken before the replacement. Calling through blast instead would
  // make the wrapper call itself without end.
  auto real = blast;
  blast = [&, real](auto&&... args) {
    // The fire is looked up at the moment of the blast, so the text records whether it was already
    // lit and not merely that it was lit at some time.
    order += burning() ? "fire,blast;" : "blast;";
    real(args...);
  };
  hooks->Wrecked.Subscribe([&](VeduvezVehicleHealth&, const VeduvezVehicleWreckEvent&) { order += "breakup;"; });
  battle = true;
  ASSERT_TRUE(h->DefeatInBattle());
  Steps(1);
  // Comparing the whole string checks the order and also that the blast and the breakup each
  // happened exactly once.
  EXPECT_EQ(order, "fire,blast;breakup;");
}

TEST_F(Pressure, AnArmedVehicleCooksOffOnlyInABattle) {
  VeduvezBody* car = Parked("armored_car");
  VeduvezBody* jeep = Parked("jeep", {10, 3});
  H* h = Health(car);
  int wrecks = 0;
  VeduvezVehicleWreckEvent seen;
  hooks->Wrecked.Subscribe([&](VeduvezVehicleHealth&, const VeduvezVehicleWreckEvent& e) {
    ++wrecks;
    seen = e;
  });
  // The battle flag is still false here, so even an armed car refuses the defeat and nothing has
  // changed when the pixel is picked.
  EXPECT_FALSE(h->DefeatInBattle());
  // A bright visible hull pixel to watch the scorch.
  const std::vector<Pixel>& hull = h->Wear(0)->Material();
  size_t watched = 0;
  while (watched < hull.size() && (hull[watched].a == 0 || hull[watched].r + hull[watched].g + hull[watched].b < 200))
    ++watched;
  ASSERT_LT(watched, hull.size());
  // Kept by value, since the cook-off repaints the hull and the old colour is needed for the
  // comparison.
  const Pixel bright = hull[watched];
  battle = true;
  EXPECT_FALSE(Health(jeep)->DefeatInBattle());  // unarmed
  ASSERT_TRUE(h->DefeatInBattle());
  // These flags hold before any step has run. The door, its debris and the wreck event are checked
  // only after Steps(1).
  EXPECT_TRUE(h->CookedOff());
  EXPECT_TRUE(h->TotalLoss());
  EXPECT_TRUE(h->EngineDead());
  // A car that has already cooked off refuses a second defeat, which is why just one wreck event
  // is counted below.
  EXPECT_FALSE(h->DefeatInBattle());
  Steps(1);
  EXPECT_TRUE(h->DoorRemoved());
  EXPECT_TRUE(h->DoorDebrisPart());
  EXPECT_EQ(wrecks, 1);
  EXPECT_TRUE(seen.IgniteFire);
  EXPECT_FALSE(seen.HeavyTank);
  // Without a driver the driver point is the hull's.
  EXPECT_NEAR(seen.DriverLocal.x, 0, 1e-3f);
  EXPECT_NEAR(seen.DriverLocal.y, 0, 1e-3f);
  // The scorch darkened the hull toward brown and charcoal, keeping the alpha.
  const Pixel scorched = h->Wear(0)->Material()[watched];
  EXPECT_LT(scorched.r + scorched.g + scorched.b, bright.r + bright.g + bright.b);
  EXPECT_EQ(scorched.a, bright.a);
}

TEST_F(Pressure, TheDriverBurnsAndLeavesWhenTheCarCooksOff) {
  VeduvezBody* car = Spawn("armored_car", {0, 4});
  // The car is spawned in the air at height 4 and gets 40 steps to come down before the driver is
  // seated.
  Steps(40);
  VeduvezBody* driver = world->SpawnDriver(Index("vonnel_person"), car);
  ASSERT_TRUE(driver);
  ASSERT_EQ(car->Vehicle()->Driver(), driver);
  battle = true;
  H* h = Health(car);
  // The last wheel shot off in a battle cooks the car off.
  for (int i = 1; i <= 3; ++i)
    for (int k = 0; k < 2; ++k) h->AbsorbShot(i, PositionOf(PartOf(car, i)), {1, 0}, 408, std::nullopt);
  EXPECT_TRUE(h->CookedOff());
  Steps(2);
  // The driver's body outlives the seat: its vitals can still be read although the vehicle no
  // longer names it as driver.
  EXPECT_TRUE(driver->Vitals()->IsDead());
  EXPECT_EQ(car->Vehicle()->Driver(), nullptr);
}

TEST_F(Pressure, ACookOffInsideABlastWaitsForTheQueue) {
  VeduvezBody* car = Parked("armored_car");
  H* h = Health(car);
  battle = true;
  Vec2 point;
  ASSERT_TRUE(h->TryPressurePoint(H::Hull, h->ModuleCenter(H::Hull) + Vec2{0, 4}, point));
  // Hull pressure spends the war hull: 240 x 0.28 x 1.6 = 107.5 per dose of 240.
  h->ReceivePressure(H::Hull, point, {0, -1}, 400, std::nullopt, 0);
  EXPECT_FALSE(h->CookedOff());
  EXPECT_NEAR(h->WarHullDamage(), 107.52f, 1e-2f);
  // One dose leaves 1 - 107.52 / 240 = 0.552 of the war hull.
  EXPECT_NEAR(h->BattleHealthRatio(), 1 - 107.52f / 240, 1e-3f);
  // Two doses add up to 215.04 and three to 322.56, past the 240 of the war hull, so the car must
  // have cooked off by the third.
  h->ReceivePressure(H::Hull, point, {0, -1}, 400, std::nullopt, 0);
  h->ReceivePressure(H::Hull, point, {0, -1}, 400, std::nullopt, 0);
  EXPECT_TRUE(h->CookedOff());
  EXPECT_TRUE(h->HasPendingWork());
  // The cook-off is already decided, but the door is still on the car because tearing it off
  // changes bodies and has to wait for the step.
  EXPECT_FALSE(h->DoorRemoved());
  Steps(1);
  EXPECT_TRUE(h->DoorRemoved());
  EXPECT_FALSE(h->HasPendingWork());
}

}  // namespace
