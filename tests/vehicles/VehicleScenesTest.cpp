// Headless vehicle scenes on the sandbox backdrop: every kind with a seated
// driver resting on flat ground, one picture each; the tank with its hatch open
// beside a person riding a hovering foot glider.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/Png.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "maps/ZavozUzozuzor.h"
#include "person/VeduvezVonnelPerson.h"
#include "vehicles/VeduvezFootGlider.h"
#include "vehicles/VeduvezTankHatch.h"
#include "vehicles/VeduvezJetSmoke.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleAirRoll.h"
#include "vehicles/VeduvezVehicleHelicopter.h"
#include "vehicles/VeduvezVehicleJetLeap.h"
#include "vehicles/VeduvezVehicles.h"
#include "world/VeduvezObjectWorld.h"
#include "VehicleScene.h"

namespace {

using engine::Vec2;
using vehicles_test::VehicleScene;

TEST(VehicleScenes, EveryKindRestsUprightOnItsWheelsWithADriver) {
  VehicleScene s;
  for (const VeduvezVehicleProfile* p : VeduvezVehicleProfile::All()) {
    // Each kind gets an empty world, so it lands on bare floor at x = 0 and no earlier vehicle or
    // driver can hold it up or push it.
    s.world->Clear();
    VeduvezBody* v = s.world->Spawn(VeduvezObjectCatalog::IndexOf(p->Id), {0, 8});
    ASSERT_TRUE(v && v->Vehicle()) << p->Id;
    s.Seconds(1);
    VeduvezBody* driver = s.world->SpawnDriver(VeduvezObjectCatalog::IndexOf("vonnel_person"), v);
    ASSERT_TRUE(driver) << p->Id;
    // The driver's weight arrives after the first landing, so the springs need this second wait
    // before the pose is measured.
    s.Seconds(1.5);
    const engine::RigidBody* chassis = VeduvezPart::RigidBodyOf(*v);
    // Resting on its springs: upright, still, the wheels on the floor.
    EXPECT_LT(std::fabs(chassis->Rotation()), 8) << p->Id;
    EXPECT_LT(chassis->Velocity().Length(), 1.5f) << p->Id;  // the light aircraft still rock a little
    // Part 0 is the chassis and part 1 the first wheel. Its centre height minus its radius is the
    // bottom of the tyre, which must be within 0.25 of the floor at y = 0.
    EXPECT_NEAR((*v->Parts())[1]->RigidBody->Position().y - p->WheelRadius(), 0, 0.25f) << p->Id;
    EXPECT_EQ(driver->SeatedIn(), v->Vehicle());
    // The half height is three quarters of the vehicle's height in units, so the picture is one
    // and a half times as tall as the vehicle. A vehicle 4 units tall gets 3, and one below about
    // 3.33 units gets the minimum of 2.5.
    const float half = std::max(2.5f, p->VisibleRect().height / static_cast<float>(p->PixelsPerUnit()) * 0.75f);
    s.Shoot(p->Id + ".png", {chassis->Position().x, chassis->Position().y}, half);
  }
}

TEST(VehicleScenes, AnOpenTankHatchBesideARiderOnAHoveringGlider) {
  VehicleScene s;
  VeduvezBody* tank = s.world->Spawn(VeduvezObjectCatalog::IndexOf("heavy_tank"), {-20, 8});
  VeduvezBody* glider = s.world->Spawn(VeduvezObjectCatalog::IndexOf("foot_glider"), {-1, 1});
  VeduvezBody* rider = s.world->Spawn(VeduvezObjectCatalog::IndexOf("vonnel_person"), {3, 2});
  ASSERT_TRUE(tank && glider && rider && glider->FootGlider());
  s.Seconds(1);
  tank->Vehicle()->ToggleDoor();
  ASSERT_TRUE(glider->FootGlider()->TryBoard(rider, false));
  // The take-off is still running 0.8 s after boarding. The later checks need the full 3 s, when
  // the rider has control of the flight and the lid has reached its final angle.
  s.Seconds(0.8);
  EXPECT_TRUE(glider->FootGlider()->TakingOff());
  s.Shoot("glider_takeoff.png", VeduvezPart::RigidBodyOf(*glider)->Position() + Vec2(0, 1), 3);
  s.Seconds(2.2);
  EXPECT_TRUE(tank->Vehicle()->DoorIsOpen());
  EXPECT_NEAR(tank->Vehicle()->Hatch()->LidRenderer()->Owner().LocalRotation(), VeduvezTankHatch::OpenAngle, 0.01f);
  EXPECT_TRUE(glider->FootGlider()->ControllingFlight());
  EXPECT_GT(VeduvezPart::RigidBodyOf(*glider)->Position().y, 3.5f) << "hovering";
  // A half height of 10 in a 640 x 360 picture shows about 17.8 units to each side, so x runs from
  // -32.8 to 2.8 and takes in both the tank at -20 and the glider near -1.
  s.Shoot("tank_hatch_and_glider.png", {-15, 8}, 10);
  s.Shoot("tank_hatch_open.png", tank->Vehicle()->DoorCenter(), 3);
}

TEST(VehicleScenes, ATankDriverClimbsOutOfTheHatchToTheGroundBehind) {
  VehicleScene s;
  VeduvezBody* tank = s.world->Spawn(VeduvezObjectCatalog::IndexOf("heavy_tank"), {0, 8});
  ASSERT_TRUE(tank);
  s.Seconds(1.5);
  VeduvezBody* driver = s.world->Spawn(VeduvezObjectCatalog::IndexOf("vonnel_person"), {30, 2});
  // The person stands 30 units away, yet the seating must succeed in this very call, with no
  // frames run for an approach.
  ASSERT_TRUE(tank->Vehicle()->TrySeat(driver, true));
  std::string message;
  ASSERT_TRUE(tank->Vehicle()->Hatch()->TryStartExit(message)) << message;
  // The exit takes time: at 0.85 s the person must already be drawn, and only after the further
  // second must the seat be empty and the person on the ground.
  s.Seconds(0.85);  // rising out of the hatch, on its arc
  EXPECT_FALSE(VeduvezPart::RendererOf(*driver)->ForcedHidden());
  s.Shoot("tank_hatch_exit.png", {-10, 8}, 8);
  s.Seconds(1);
  EXPECT_FALSE(driver->SeatedIn());
  const VeduvezBounds hull = tank->Primary()->WorldBounds();
  // The tank faces right, so behind it means an x below the left edge of its hull. The hull is
  // measured after the exit, where the tank stands now.
  EXPECT_LT(driver->Primary()->OwnerPtr()->Position().x, hull.Min().x) << "out behind the tank";
  s.Shoot("tank_hatch_exited.png", {-10, 8}, 8);
}

TEST(VehicleScenes, AHelicopterHoversWithItsPilot) {
  VehicleScene s;
  VeduvezBody* v = s.world->Spawn(VeduvezObjectCatalog::IndexOf("helicopter"), {0, 6});
  ASSERT_TRUE(v && v->Vehicle());
  s.Seconds(1);
  VeduvezBody* pilot = s.world->SpawnDriver(VeduvezObjectCatalog::IndexOf("vonnel_person"), v);
  ASSERT_TRUE(pilot);
  v->Vehicle()->SetLift(1);
  s.Seconds(3.2);
  // Zero lift holds the height instead of letting the craft drop. After 1.5 s the vertical speed
  // must be almost gone while the chassis is still above y = 8, higher than its spawn height of 6.
  v->Vehicle()->SetLift(0);
  s.Seconds(1.5);
  const VeduvezVehicleHelicopter* flight = v->Vehicle()->Helicopter();
  const engine::RigidBody* chassis = VeduvezPart::RigidBodyOf(*v);
  EXPECT_TRUE(flight->Airborne());
  EXPECT_FLOAT_EQ(flight->RotorSpeed(), 1);
  EXPECT_LT(std::fabs(chassis->Velocity().y), 0.2f);
  EXPECT_GT(chassis->Position().y, 8);
  EXPECT_EQ(pilot->SeatedIn(), v->Vehicle());
  s.Shoot("helicopter_hovering.png", {chassis->Position().x, chassis->Position().y - 3}, 9);
}

TEST(VehicleScenes, TheWhiteSupercarMidLeapRollsOnItsJets) {
  VehicleScene s;
  VeduvezBody* v = s.world->Spawn(VeduvezObjectCatalog::IndexOf("white_supercar"), {-30, 3});
  ASSERT_TRUE(v && v->Vehicle());
  s.Seconds(1);
  ASSERT_TRUE(s.world->SpawnDriver(VeduvezObjectCatalog::IndexOf("vonnel_person"), v));
  s.Seconds(1.5);
  VeduvezVehicleJetLeap* leap = v->Vehicle()->JetLeap();
  ASSERT_TRUE(leap->TryStart());
  // The picture and the three checks after it depend on this moment. Much earlier or later the
  // leap could be in another phase, with no roll showing.
  s.Seconds(1.05);  // a third of the way through the roll
  EXPECT_EQ(leap->CurrentPhase(), VeduvezVehicleJetLeap::Phase::Cruising);
  EXPECT_TRUE(leap->AirRoll()->Showing());
  // The argument false counts puffs still in the air, not those sliding on a surface. With four
  // nozzles and 28 rounds a second at power 1, that is 112 puffs a second, so 40 need about 0.36 s
  // of blowing.
  EXPECT_GT(leap->Smoke()->LiveCount(false), 40);
  const engine::RigidBody* chassis = VeduvezPart::RigidBodyOf(*v);
  s.Shoot("white_supercar_leap.png", {chassis->Position().x, chassis->Position().y - 3}, 9);
  s.Seconds(3.5);
  EXPECT_FALSE(leap->IsFlying());
}

TEST(VehicleScenes, TheJetAircraftClimbForwardOnTheirPlumes) {
  VehicleScene s;
  for (const char* id : {"gunship_vehicle", "hover_ship_vehicle", "jet_fighter_vehicle"}) {
    s.world->Clear();
    VeduvezBody* v = s.world->Spawn(VeduvezObjectCatalog::IndexOf(id), {0, 6});
    // The jet aircraft answer Helicopter() too, since the same flight object serves rotors and
    // jets.
    ASSERT_TRUE(v && v->Vehicle() && v->Vehicle()->Helicopter()) << id;
    s.Seconds(1);
    // Nobody is seated in these aircraft. Lift and drive are set directly on the vehicle, and it
    // must take off without a pilot.
    v->Vehicle()->SetLift(1);
    v->Vehicle()->SetDrive(1);
    s.Seconds(4);
    const VeduvezVehicleHelicopter* flight = v->Vehicle()->Helicopter();
    EXPECT_TRUE(flight->Airborne()) << id;
    EXPECT_LT(VeduvezPart::RigidBodyOf(*v)->Rotation(), -3) << id << ": nose down toward the travel";
    const engine::Vec2 at = VeduvezPart::RigidBodyOf(*v)->Position();
    s.Shoot(std::string(id) + "_flying.png", at, 9);
  }
}

}  // namespace
