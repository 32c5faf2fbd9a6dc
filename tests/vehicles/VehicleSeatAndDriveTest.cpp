/*
 * Runs vehicles through real physics steps of 0.02 s and reads the outcome back from their bodies,
 * joints and seats. A spawned body hands out its Vehicle(), which takes the drive, seat, flip and
 * door commands, while part 0 is the chassis and the wheels follow from part 1. Seating moves the
 * person's mass onto the chassis and stops the person's own bodies, and each way out has to undo
 * both. The rotation limit is a global physics setting, so a test that changes it must put it
 * back.
 */
#include <cmath>

#include "VehiclesFixture.h"
#include "body/VeduvezCharacterVitals.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelJoint.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezVonnelPerson.h"

namespace vehicles_test {

using P = VeduvezVehicleProfile;

TEST_F(VehiclesFixture, EveryKindSpawnsWithItsWheelsAndTakesADriver) {
  float x = -48;
  for (const P* p : P::All()) {
    // The world is not cleared between kinds, so each is placed 8 units further right to keep it
    // away from the one before.
    VeduvezBody* v = Spawn(p->Id, {x, 8});
    ASSERT_TRUE(v) << p->Id;
    VeduvezVehicle* vehicle = v->Vehicle();
    ASSERT_TRUE(vehicle) << p->Id;
    EXPECT_EQ(&vehicle->Profile(), p);
    // The extra part is the chassis at index 0. Wheel i is therefore also part i, and the axle
    // lookup counts from 1 in the same way.
    ASSERT_EQ(static_cast<int>(v->Parts()->size()), p->WheelCount() + 1) << p->Id;
    EXPECT_EQ(vehicle->WheelCount(), p->WheelCount());
    for (int i = 1; i <= p->WheelCount(); ++i) {
      ASSERT_TRUE(vehicle->WheelAxle(i)) << p->Id << " wheel " << i;
      EXPECT_EQ(PartOf(v, i)->VehiclePartIndex, i);
      EXPECT_FLOAT_EQ(vehicle->WheelAxle(i)->SuspensionFrequency(), p->SuspensionFrequency());
    }
    // Index 0 is the chassis and has no axle. It and the index just past the last wheel must both
    // answer null.
    EXPECT_FALSE(vehicle->WheelAxle(0));
    EXPECT_FALSE(vehicle->WheelAxle(p->WheelCount() + 1));
    // The profile's mass is that of the whole vehicle, so the chassis body gets only what the
    // wheels leave. This is read before a driver is seated, because a passenger adds to the same
    // body.
    EXPECT_NEAR(Chassis(v)->Mass(), p->Mass() - p->WheelMass() * static_cast<float>(p->WheelCount()), 1e-3f);
    // If the global limit were lower than this, the physics would cap the wheels before they
    // reached their own top speed.
    EXPECT_GE(engine::Physics::MaxRotationSpeed(), p->WheelSpeedLimit());
    VeduvezBody* driver = world->SpawnDriver(Index("vonnel_person"), v);
    ASSERT_TRUE(driver) << p->Id;
    EXPECT_EQ(vehicle->Driver(), driver);
    EXPECT_EQ(driver->SeatedIn(), vehicle);
    x += 8;
  }
  // A vehicle row that is no layered kind stays one piece.
  VeduvezBody* glider = Spawn("foot_glider", {0, 12});
  ASSERT_TRUE(glider);
  EXPECT_FALSE(glider->Vehicle());
}

TEST_F(VehiclesFixture, RotationLimitIsRaisedByTheFirstVehicleAndRestoredByTheLastRemoval) {
  const float before = engine::Physics::MaxRotationSpeed();
  // 600 lies below what either vehicle needs, so both the raise and the later return to it can be
  // seen.
  engine::Physics::SetMaxRotationSpeed(600);
  VeduvezBody* a = Spawn("supercar", {-10, 4});
  VeduvezBody* b = Spawn("jeep", {10, 4});
  EXPECT_FLOAT_EQ(engine::Physics::MaxRotationSpeed(), 1900);
  world->Remove(a);
  // The jeep alone needs only 1333.33, but the limit stays at the supercar's 1900. It is not
  // lowered step by step and goes back only when the last vehicle is gone.
  EXPECT_FLOAT_EQ(engine::Physics::MaxRotationSpeed(), 1900);
  world->Remove(b);
  EXPECT_FLOAT_EQ(engine::Physics::MaxRotationSpeed(), 600);
  // The setting outlives this test's world, so the value found at the start is put back for the
  // tests that follow.
  engine::Physics::SetMaxRotationSpeed(before);
}

TEST_F(VehiclesFixture, DriveCommandsAndTheEngine) {
  VeduvezBody* v = Spawn("jeep", {0, 4});
  VeduvezVehicle* car = v->Vehicle();
  EXPECT_EQ(car->Engine(), VeduvezEngineState::Off);
  // Any strength is cut to a direction, so 5 becomes 1 and -3 becomes -1. The first accepted
  // command also starts the engine.
  EXPECT_TRUE(car->SetDrive(5));
  EXPECT_EQ(car->DriveDirection(), 1);
  EXPECT_EQ(car->Engine(), VeduvezEngineState::Running);
  EXPECT_TRUE(car->SetDrive(-3));
  EXPECT_EQ(car->DriveDirection(), -1);
  // The car was still driving at -1. Killing the engine must clear that direction as well as
  // refuse new ones.
  car->KillEngine();
  EXPECT_FALSE(car->SetDrive(1));
  EXPECT_EQ(car->DriveDirection(), 0);
  EXPECT_TRUE(car->SetDrive(0));  // stopping is always accepted
  EXPECT_EQ(car->Engine(), VeduvezEngineState::Dead);
  // The damage model's drive condition gates the drive (a neutral model drives at full condition).
  VeduvezVehicle* other = Spawn("truck", {20, 4})->Vehicle();
  // The condition is asked when a drive command arrives, and 0 refuses it. With no callback set,
  // the vehicle counts as undamaged.
  other->Damage.DriveCondition = [] { return 0.0f; };
  EXPECT_FALSE(other->SetDrive(1));
  other->Damage.DriveCondition = nullptr;
  EXPECT_TRUE(other->SetDrive(1));
  EXPECT_LT(other->DriveTorqueFor(1), 0);  // forward on a vehicle facing right rolls the wheels to the right
  EXPECT_GT(other->DriveTorqueFor(-1), 0);
}

TEST_F(VehiclesFixture, ASeatedDriverDrivesForwardAndTheTankBrakes) {
  VeduvezBody* driver = nullptr;
  VeduvezBody* v = Driven("jeep", &driver, -30);
  ASSERT_TRUE(driver);
  VeduvezVehicle* car = v->Vehicle();
  const float x0 = Chassis(v)->Position().x;
  ASSERT_TRUE(car->SetDrive(1));
  Steps(100);
  const float x1 = Chassis(v)->Position().x;
  EXPECT_GT(x1 - x0, 5) << "two seconds of full drive";
  EXPECT_LE(Chassis(v)->Velocity().x, P::Jeep().ForwardSpeed() + 2);
  // The driver rides along in the seat.
  EXPECT_NEAR(driver->Primary()->OwnerPtr()->Position().x - Chassis(v)->Position().x,
              car->Profile().SeatPoint(*driver->Person()->Layout()).x, 1.5f);
  // A jeep rolls on when the drive stops; the heavy tank brakes its wheels.
  ASSERT_TRUE(car->SetDrive(0));
  // Speed is sampled just after the release, so the next check compares the jeep with itself:
  // after 25 steps, half a second, more than half must remain. The tank gets 100 steps, two
  // seconds, to fall below half.
  const float carSpeed = std::fabs(Chassis(v)->Velocity().x);
  Steps(25);
  EXPECT_GT(std::fabs(Chassis(v)->Velocity().x), carSpeed * 0.5f);
  // The jeep goes first, so that the tank can start from the same place with nothing in its way.
  world->Remove(v);
  VeduvezBody* tank = Driven("heavy_tank", nullptr, -30);
  VeduvezVehicle* t = tank->Vehicle();
  ASSERT_TRUE(t->SetDrive(1));
  Steps(100);
  const float tankSpeed = std::fabs(Chassis(tank)->Velocity().x);
  EXPECT_GT(tankSpeed, 1);
  ASSERT_TRUE(t->SetDrive(0));
  Steps(100);
  EXPECT_LT(std::fabs(Chassis(tank)->Velocity().x), tankSpeed * 0.5f);
}

TEST_F(VehiclesFixture, SeatingAddsThePassengerMassAndEveryExitTakesItOff) {
  enum class Exit { User, InPlace, HeadDestroyed, LegSevered, VehicleRemoved };
  for (Exit exit : {Exit::User, Exit::InPlace, Exit::HeadDestroyed, Exit::LegSevered, Exit::VehicleRemoved}) {
    world->Clear();
    VeduvezBody* driver = nullptr;
    VeduvezBody* v = Driven("armored_car", &driver);
    ASSERT_TRUE(driver);
    VeduvezVehicle* car = v->Vehicle();
    // The armoured car has three wheels, and their mass sits on their own bodies. What is left is
    // the chassis without a passenger, the value it must return to after each exit.
    const float bare = P::Armored().Mass() - 3 * P::Armored().WheelMass();
    EXPECT_GT(car->PassengerMass(), 1);
    EXPECT_NEAR(Chassis(v)->Mass(), bare + car->PassengerMass(), 1e-3f);
    // The person's bodies leave the simulation while seated. Their weight would otherwise count
    // twice, once on its own and once in the chassis mass.
    EXPECT_FALSE(PartOf(driver, 1)->RigidBody->Simulated());
    EXPECT_TRUE(driver->Person()->IsSeated());
    // A seated driver's pieces are never picked.
    const auto pick = world->Pick(PartOf(driver, 1)->OwnerPtr()->Position().xy(), 0.05f);
    // The pick may hit nothing, or the vehicle around the seat. Only an answer naming the driver
    // is wrong.
    EXPECT_TRUE(!pick || pick->Body.Get() != driver);
    switch (exit) {
      case Exit::User: ASSERT_TRUE(car->TryExit(car->DoorCenter() + engine::Vec2(0, 1))); break;
      case Exit::InPlace: car->ReleaseDriverInPlace(); break;
      // Losing the head, piece 0, or a leg, piece 10, throws the person out of the seat with no
      // exit command given.
      case Exit::HeadDestroyed: driver->Vitals()->Vanish(0); break;
      case Exit::LegSevered: driver->Vitals()->Sever(10); break;
      case Exit::VehicleRemoved: ASSERT_TRUE(world->Remove(v)); break;
    }
    EXPECT_FALSE(driver->SeatedIn());
    EXPECT_FALSE(driver->Person()->IsSeated());
    EXPECT_TRUE(PartOf(driver, 1)->RigidBody->Simulated());
    // The vehicle is gone in this case, so car and v must not be touched below. The checks above
    // read only the driver, who has to outlive the vehicle.
    if (exit == Exit::VehicleRemoved) continue;
    EXPECT_FALSE(car->Driver());
    EXPECT_EQ(car->PassengerMass(), 0);
    EXPECT_NEAR(Chassis(v)->Mass(), bare, 1e-3f);
    EXPECT_TRUE(car->DoorIsOpen());
  }
}

TEST_F(VehiclesFixture, ADriverDestroyedInItsSeatLeavesNoHolderMassOrParentBehind) {
  VeduvezBody* v = Spawn("armored_car", {0, 6});
  Steps(40);
  VeduvezVehicle* car = v->Vehicle();
  const float bare = Chassis(v)->Mass();
  VeduvezBody* person = Spawn("vonnel_person", {-6, 2.6f});
  Steps(20);
  // The lost hand makes seating create a holder object for detached parts. Without it, the check
  // that the holder is cleaned up would have nothing to look for.
  person->Vitals()->Sever(6);  // a hand lost before boarding stays out of the seat
  Steps(2);
  ASSERT_TRUE(car->TrySeat(person, false));
  ASSERT_TRUE(engine.GetScene().FindObject("Detached character parts"));
  ASSERT_GT(car->PassengerMass(), 1);
  // Destruction takes effect during the following steps, not in this call, hence the two steps
  // before the driver is looked up.
  engine::Destroy(&person->Owner());  // gone without the world's removal
  Steps(2);
  // The vehicle already answers null for its driver here, so ReleaseDriver has to finish the
  // clean-up with no person left to ask.
  ASSERT_FALSE(car->Driver());
  car->ReleaseDriver();
  EXPECT_FALSE(engine.GetScene().FindObject("Detached character parts"));
  EXPECT_EQ(car->PassengerMass(), 0);
  EXPECT_NEAR(Chassis(v)->Mass(), bare, 1e-3f);
  // A new driver adds only its own mass.
  VeduvezBody* next = world->SpawnDriver(Index("vonnel_person"), v);
  ASSERT_TRUE(next);
  // Mass left behind by the first person would show up here as a chassis heavier than one
  // passenger accounts for.
  EXPECT_NEAR(Chassis(v)->Mass(), bare + car->PassengerMass(), 1e-3f);
}

TEST_F(VehiclesFixture, AUserExitLeavesAtEightUnitsPerSecondAndPassesThroughUntilClear) {
  VeduvezBody* driver = nullptr;
  VeduvezBody* v = Driven("supercar", &driver);
  ASSERT_TRUE(driver);
  VeduvezVehicle* car = v->Vehicle();
  Chassis(v)->SetVelocity({20, 0});
  // The wheels get the same speed as the chassis, so their joints do not pull against it.
  for (const auto& p : *v->Parts()) p->RigidBody->SetVelocity({20, 0});
  ASSERT_TRUE(car->TryExit(car->DoorCenter()));
  const engine::Vec2 left = PartOf(driver, 1)->RigidBody->Velocity();
  // The person leaves at 8 in total, not at 8 on top of the car's 20. With more than 7 of that
  // along x, a speed of 8 leaves less than 3.9 for the vertical part, so the exit follows the
  // car's travel.
  EXPECT_NEAR(left.Length(), 8, 0.5f);
  EXPECT_GT(left.x, 7);
  EXPECT_EQ(car->ExitRecordCount(), 1);
  engine::Collider* personShape = PartOf(driver, 1)->Collider.Get();
  engine::Collider* chassisShape = PartOf(v, 0)->Collider.Get();
  // The person starts out overlapping the vehicle. Were they to collide at once, the physics would
  // push the two apart violently.
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*personShape, *chassisShape));
  // Carry the person clear: the next step restores their collisions.
  for (const auto& p : *driver->Parts()) {
    // Kinematic bodies ignore gravity and joint forces, so the person stays 30 units up while the
    // vehicle looks for overlap. Body and scene object are both moved to keep their positions in
    // agreement.
    p->RigidBody->SetType(engine::BodyType::Kinematic);
    p->RigidBody->SetPosition(p->RigidBody->Position() + engine::Vec2(0, 30));
    p->OwnerPtr()->SetPosition(p->RigidBody->Position());
  }
  Steps(2);
  // The exit record lasts exactly as long as the ignored collisions, so both must be gone together
  // once the person is clear.
  EXPECT_EQ(car->ExitRecordCount(), 0);
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*personShape, *chassisShape));
}

TEST_F(VehiclesFixture, FlippingTwiceRestoresThePoseAndADriverMirrors) {
  VeduvezBody* driver = nullptr;
  VeduvezBody* v = Driven("truck", &driver);
  ASSERT_TRUE(driver);
  VeduvezVehicle* car = v->Vehicle();
  std::vector<engine::Vec2> positions;
  // No steps run between here and the last check, so only the two flips can move a part.
  for (const auto& p : *v->Parts()) positions.push_back(p->RigidBody->Position());
  const float angle = car->WheelAxle(1)->SuspensionAngle();
  ASSERT_TRUE(car->Flip());
  EXPECT_FALSE(car->FacingRight());
  // Mirroring left and right turns an angle a into 180 - a: 80 would become 100, and a vertical 90
  // would stay 90.
  EXPECT_FLOAT_EQ(car->WheelAxle(1)->SuspensionAngle(), 180 - angle);
  EXPECT_EQ(driver->Person()->FacingRight(), false);
  // Positive torque turns a wheel counterclockwise and rolls it left. Facing left, a negative
  // forward x times a positive torque is below zero. Facing right both signs swap, so the product
  // stays negative.
  EXPECT_LT(car->Forward().x * car->DriveTorqueFor(1), 0) << "forward still rolls toward the nose";
  ASSERT_TRUE(car->Flip());
  for (size_t i = 0; i < positions.size(); ++i) {
    EXPECT_NEAR((*v->Parts())[i]->RigidBody->Position().x, positions[i].x, 1e-3f);
    EXPECT_NEAR((*v->Parts())[i]->RigidBody->Position().y, positions[i].y, 1e-3f);
  }
  EXPECT_FLOAT_EQ(car->WheelAxle(1)->SuspensionAngle(), angle);
  EXPECT_TRUE(driver->Person()->FacingRight());
}

TEST_F(VehiclesFixture, DoorTestsFollowThePaddingAndTheToggle) {
  VeduvezBody* v = Spawn("jeep", {0, 4});
  Steps(20);
  VeduvezVehicle* car = v->Vehicle();
  const P& p = car->Profile();
  const engine::Rect door = p.DoorRect();
  engine::SceneObject& chassis = *PartOf(v, 0)->OwnerPtr();
  // Door points are given in art pixels and go through the chassis pose, so the test still holds
  // when the jeep has settled or tilted on its springs.
  auto at = [&](float px, float py) { return chassis.TransformPoint(p.LocalPoint({px, py})); };
  const float ppu = static_cast<float>(p.PixelsPerUnit());
  EXPECT_TRUE(car->ContainsDoor(at(door.center().x, door.center().y), 0, false));
  // Padding is measured in units, not pixels. A point half a unit beyond the door's edge is
  // outside with padding 0 and inside with padding 1, while one and a half units is too far even
  // then.
  EXPECT_FALSE(car->ContainsDoor(at(door.xMax() + ppu * 0.5f, door.center().y), 0, false));
  EXPECT_TRUE(car->ContainsDoor(at(door.xMax() + ppu * 0.5f, door.center().y), 1, false));
  EXPECT_FALSE(car->ContainsDoor(at(door.xMax() + ppu * 1.5f, door.center().y), 1, false));
  EXPECT_EQ(world->DoorAt(car->DoorCenter()), v);
  EXPECT_FALSE(car->DoorIsOpen());
  car->ToggleDoor();
  EXPECT_TRUE(car->DoorIsOpen());
  // Opening the door is also a change of picture, so the renderer must now show the open-door
  // sprite from the catalog.
  EXPECT_EQ(car->DoorRenderer()->GetSprite(), world->Catalog()->VehicleSprite(VeduvezArmoredCarArt::DoorOpen, 1));
  // A door torn off by damage stays open and cannot be toggled.
  car->Damage.DoorRemoved = [] { return true; };
  car->ToggleDoor();
  car->ToggleDoor();
  EXPECT_TRUE(car->DoorIsOpen());
}

}  // namespace vehicles_test
