/*
 * Takes a tank's top hatch through its stages: empty, boarding, seated, exiting and empty again,
 * checking the lid, the driver's visibility and the status text on the way. Tank stores the tank,
 * its vehicle and its hatch in the fixture, so it has to run before Seated and Exit, which use
 * them. Normal boarding and leaving take time and are checked at chosen numbers of 0.02 s steps,
 * while forced seating and emergency release take effect at once. An exit that finds its spot
 * blocked turns back into boarding.
 */
#include <cmath>
#include <string>

#include "VehiclesFixture.h"
#include "body/VeduvezCharacterVitals.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezVonnelPerson.h"
#include "vehicles/VeduvezTankHatch.h"

namespace vehicles_test {

using Stage = VeduvezTankHatch::Stage;

struct TankHatchTest : VehiclesFixture {
  VeduvezBody* tank = nullptr;
  VeduvezVehicle* vehicle = nullptr;
  VeduvezTankHatch* hatch = nullptr;

  // Spawns the tank in the air and gives it 0.8 s to land. Each call overwrites the three
  // pointers, so a test that uses several tanks removes the old one before the next call.
  void Tank(float x = 0) {
    tank = Spawn("heavy_tank", {x, 4});
    ASSERT_TRUE(tank);
    vehicle = tank->Vehicle();
    hatch = vehicle->Hatch();
    ASSERT_TRUE(hatch);
    Steps(40);
  }
  VeduvezBody* Person(float x) { return Spawn("vonnel_person", {x, 2}); }
  /// A driver put straight into the seat, as a spawned crew is.
  VeduvezBody* Seated() {
    // The person appears at x = 20 wherever the tank stands, as forced seating doesn't need anyone
    // near the hatch.
    VeduvezBody* p = Person(20);
    EXPECT_TRUE(vehicle->TrySeat(p, true));
    return p;
  }
  static bool Hidden(VeduvezBody* p) { return VeduvezPart::RendererOf(*p)->ForcedHidden(); }
  // The width comes from the catalogue entry, not from the current bounds, so the person's pose
  // does not change it.
  static float Width(VeduvezBody* p) { return VeduvezObjectCatalog::Definitions()[static_cast<size_t>(p->DefinitionIndex)].Size.x; }
  // Returns only the message, for refusals and accepted exits alike; callers tell them apart by
  // the text.
  std::string Exit() {
    std::string message;
    hatch->TryStartExit(message);
    return message;
  }
};

TEST_F(TankHatchTest, TheHatchReplacesTheCabinWithALidAndAHiddenHighlight) {
  Tank();
  // The sorting orders 5, 7 and 9 put the lid over the tank and the highlight over both.
  EXPECT_EQ(VeduvezPart::RendererOf(*tank)->SortingOrder(), 5);
  ASSERT_TRUE(hatch->LidRenderer());
  EXPECT_EQ(hatch->LidRenderer()->SortingOrder(), 7);
  EXPECT_EQ(hatch->HintRenderer()->SortingOrder(), 9);
  EXPECT_FALSE(hatch->HintRenderer()->Enabled());
  // As a child of the tank's main piece the lid moves with it, and its local rotation is the
  // opening angle whatever the tank's tilt.
  EXPECT_EQ(hatch->LidRenderer()->Owner().Parent(), tank->Primary()->OwnerPtr());
  EXPECT_FALSE(vehicle->CabinRendererComponent());
  EXPECT_EQ(hatch->Status(), "拖人物到顶部舱盖乘坐");
  // The user opens the empty hatch; the lid swings up to 105 degrees.
  vehicle->ToggleDoor();
  Steps(20);
  EXPECT_TRUE(vehicle->DoorIsOpen());
  EXPECT_NEAR(hatch->LidRenderer()->Owner().LocalRotation(), VeduvezTankHatch::OpenAngle, 0.01f);
  vehicle->ToggleDoor();
  Steps(20);
  EXPECT_FALSE(vehicle->DoorIsOpen());
  // The boarding highlight shows only while the tank could take someone.
  hatch->Preview(true);
  EXPECT_TRUE(hatch->HintRenderer()->Enabled());
  // With time stopped, asking for the preview again switches off a highlight that was showing. The
  // scale is static state, so it is put back straight afterwards.
  engine::Time::SetTimeScale(0);
  hatch->Preview(true);
  EXPECT_FALSE(hatch->HintRenderer()->Enabled());
  engine::Time::SetTimeScale(1);
}

TEST_F(TankHatchTest, ADroppedPersonClimbsInAndIsHiddenOnlyOnceInside) {
  Tank();
  VeduvezBody* p = Person(20);
  ASSERT_TRUE(vehicle->TrySeat(p, false));
  EXPECT_EQ(hatch->CurrentStage(), Stage::Boarding);
  EXPECT_EQ(hatch->Status(), "正在进入驾驶位");
  // Busy: no drive, no flip, no second exit.
  EXPECT_FALSE(vehicle->SetDrive(1));
  EXPECT_FALSE(vehicle->CanFlip());
  EXPECT_EQ(Exit(), "请等待人物完成进出");
  EXPECT_FALSE(Hidden(p));
  Steps(30);  // 0.6 s: over the hatch, lid open
  EXPECT_TRUE(vehicle->DoorIsOpen());
  EXPECT_FALSE(Hidden(p));
  Steps(40);  // 1.4 s: sunk in and hidden, not yet seated
  EXPECT_TRUE(Hidden(p));
  EXPECT_EQ(hatch->CurrentStage(), Stage::Boarding);
  Steps(20);  // 1.8 s
  // Hiding comes before seating: at 1.4 s the driver was hidden but still boarding, and only the
  // end of the stage unlocks driving.
  EXPECT_EQ(hatch->CurrentStage(), Stage::Seated);
  EXPECT_EQ(hatch->Status(), "驾驶员已入座");
  EXPECT_TRUE(hatch->Portrait());
  Steps(20);
  EXPECT_FALSE(vehicle->DoorIsOpen());
  EXPECT_TRUE(vehicle->SetDrive(1));
}

TEST_F(TankHatchTest, ACrewPlacedAtSpawnIsSeatedAndHiddenAtOnce) {
  Tank();
  VeduvezBody* p = Seated();
  // No step has run since the forced seating, so this stage was set by the call itself.
  EXPECT_EQ(hatch->CurrentStage(), Stage::Seated);
  EXPECT_TRUE(Hidden(p));
  EXPECT_TRUE(vehicle->SetDrive(1));
}

TEST_F(TankHatchTest, TheDriverClimbsOutBehindTheTankOntoFreeGround) {
  for (bool faceLeft : {false, true}) {
    SCOPED_TRACE(faceLeft ? "facing left" : "facing right");
    Tank(faceLeft ? 20.0f : -20.0f);
    if (faceLeft) {
      ASSERT_TRUE(vehicle->Flip());
    }
    Steps(150);
    // Taken before anyone sits inside: a seated driver adds to the chassis mass, and the exit must
    // take the same amount off again.
    const float mass = Chassis(tank)->Mass();
    VeduvezBody* p = Seated();
    EXPECT_GT(Chassis(tank)->Mass(), mass);
    EXPECT_EQ(Exit(), "正在打开舱盖下车");
    EXPECT_EQ(hatch->CurrentStage(), Stage::Exiting);
    EXPECT_EQ(hatch->Status(), "正在下车");
    const VeduvezBounds b = tank->Primary()->WorldBounds();
    // From centre to centre: half the tank, half the person and a gap of 0.6. With a tank reaching
    // 3 to each side and a person 1 wide that is 3 + 0.5 + 0.6 = 4.1, counted to the left when the
    // tank faces right and to the right when it faces left.
    const float reach = b.Extents.x + Width(p) / 2 + 0.6f;
    const float expected = faceLeft ? b.Center.x + reach : b.Center.x - reach;
    Steps(10);  // 0.2 s: the lid opens first, the driver is still inside
    // Fails only if the driver is already visible while the lid is fully open.
    EXPECT_TRUE(Hidden(p) || hatch->Opening() < 1);
    Steps(60);  // 1.4 s
    EXPECT_EQ(p->SeatedIn(), nullptr);
    EXPECT_EQ(vehicle->Driver(), nullptr);
    EXPECT_EQ(hatch->CurrentStage(), Stage::Empty);
    EXPECT_FALSE(Hidden(p));
    EXPECT_NEAR(p->Owner().Position().x, expected, 0.05f);
    EXPECT_NEAR(Chassis(tank)->Mass(), mass, 1e-3f);
    Steps(50);
    EXPECT_GT(p->Primary()->OwnerPtr()->Position().y, 0.5f) << "standing on the ground beside the tank";
    world->Remove(p);
    world->Remove(tank);
  }
}

TEST_F(TankHatchTest, ExitRefusalsGiveTheirReasons) {
  Tank();
  EXPECT_EQ(Exit(), "驾驶位无人");
  VeduvezBody* p = Seated();
  ASSERT_TRUE(p);
  // Paused: refused, and the status line keeps what it showed.
  engine::Time::SetTimeScale(0);
  EXPECT_EQ(Exit(), "恢复时间后可下车");
  EXPECT_EQ(hatch->Status(), "驾驶员已入座");
  engine::Time::SetTimeScale(1);
  // Tilted past 45.6 degrees, moving at 2.5 or spinning at 20: not stable.
  engine::RigidBody* rb = Chassis(tank);
  const engine::Vec2 at = rb->Position();
  struct Case {
    const char* name;
    float angle, speed, spin;
  } cases[] = {{"tilted", 46, 0, 0}, {"moving", 0, 2.5f, 0}, {"spinning", 0, 0, 20.01f}};
  // Each case breaks one condition and leaves the other two at zero. Exit is asked for without a
  // step in between, so physics can't alter the pose or the speeds first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rb->SetPositionAndRotation(at, c.angle);
    tank->Primary()->OwnerPtr()->SetPositionAndRotation(at, c.angle);
    rb->SetVelocity({c.speed, 0});
    rb->SetAngularVelocity(c.spin);
    EXPECT_EQ(Exit(), "请先停稳坦克再下车");
    // Unlike the refusal while paused, this one replaces the status line.
    EXPECT_EQ(hatch->Status(), "请先停稳坦克再下车");
    EXPECT_EQ(hatch->CurrentStage(), Stage::Seated);
  }
  rb->SetPositionAndRotation(at, 0);
  tank->Primary()->OwnerPtr()->SetPositionAndRotation(at, 0);
  rb->SetVelocity({0, 0});
  rb->SetAngularVelocity(0);
  // Level and at rest again, the same driver may leave: the refusals left nothing behind that
  // blocks a later exit.
  EXPECT_EQ(Exit(), "正在打开舱盖下车");
}

TEST_F(TankHatchTest, NoFirmGroundAroundMeansNoExit) {
  // The tank stands on a moving platform: no spot beside it is firm ground.
  auto* deck = engine::SceneObject::Create("Platform");
  deck->SetPosition(engine::Vec2(0, 0.5f));
  // Reaches 63 to each side with its top at y = 1, so the spots beside the tank lie over it.
  // Unlike the floor it carries a rigid body. It is made before the tank so that the tank lands on
  // it.
  deck->AddComponent<engine::BoxCollider>()->SetSize({126, 1});
  deck->AddComponent<engine::RigidBody>()->SetType(engine::BodyType::Kinematic);
  Tank();
  Seated();
  EXPECT_EQ(Exit(), "周围没有安全下车位置");
  EXPECT_EQ(hatch->Status(), "周围没有安全下车位置");
  EXPECT_TRUE(vehicle->Driver());
  // Released with no animation, the driver goes to the hatch centre.
  const engine::Vec2 centre = vehicle->DoorCenter();
  const engine::Vec2 release = hatch->ReleasePoint();
  EXPECT_NEAR(release.x, centre.x, 1e-4f);
  EXPECT_NEAR(release.y, centre.y, 1e-4f);
}

TEST_F(TankHatchTest, AnObstacleOnTheExitSendsTheDriverBackIn) {
  Tank();
  VeduvezBody* p = Seated();
  ASSERT_EQ(Exit(), "正在打开舱盖下车");
  // Once the exit has begun, this is the spot chosen for the driver. The obstacle is put there
  // only 0.6 s later, so the check at the start still found it free.
  const engine::Vec2 spot = hatch->ReleasePoint();
  Steps(30);
  auto* block = engine::SceneObject::Create("Obstacle");
  block->SetPosition(spot);
  block->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 0.6f});
  Steps(40);  // past the release time
  // The driver has not left the seat at 1.4 s, when an unhindered exit is already over.
  EXPECT_EQ(vehicle->Driver(), p);
  EXPECT_EQ(hatch->CurrentStage(), Stage::Boarding);
  Steps(90);
  EXPECT_EQ(hatch->CurrentStage(), Stage::Seated);
  EXPECT_TRUE(Hidden(p));
  // The reason outlasts the way back in: the line shows it in place of the usual text for a seated
  // driver.
  EXPECT_EQ(hatch->Status(), "出口被挡住 · 请移开障碍后下车");
}

TEST_F(TankHatchTest, ABlownHatchStaysOpenAndEmergencyReleasesShowTheDriver) {
  Tank();
  VeduvezBody* p = Seated();
  hatch->BreakOpen();
  EXPECT_TRUE(hatch->IsOpen());
  EXPECT_NEAR(hatch->LidRenderer()->Owner().LocalRotation(), VeduvezTankHatch::OpenAngle, 0.01f);
  // Twice the time in which a sound lid closes, and the blown one is still open.
  Steps(40);
  EXPECT_TRUE(vehicle->DoorIsOpen());
  // Released where it sits, the driver pops up into the hatch opening first.
  const float pelvisBefore = (*p->Parts())[2].Get()->OwnerPtr()->Position().y;
  vehicle->ReleaseDriverInPlace();
  EXPECT_FALSE(p->SeatedIn());
  EXPECT_FALSE(Hidden(p));
  EXPECT_EQ(hatch->CurrentStage(), Stage::Empty);
  // No step lies between the two readings, so the rise of more than 1 is a direct move, not a jump
  // through physics.
  EXPECT_GT((*p->Parts())[2].Get()->OwnerPtr()->Position().y, pelvisBefore + 1);
  vehicle->ToggleDoor();
  Steps(20);
  EXPECT_TRUE(vehicle->DoorIsOpen()) << "a blown hatch cannot be closed";
  // A wreck lets its new driver out at a safe spot beside it.
  Steps(50);
  // A blown hatch still accepts a forced driver.
  VeduvezBody* q = Seated();
  hatch->ReleaseFromWreck();
  EXPECT_FALSE(q->SeatedIn());
  EXPECT_FALSE(Hidden(q));
  // Removing the tank releases the hatch's own objects.
  engine::Ref<engine::SpriteRenderer> lid(hatch->LidRenderer());
  hatch->ReleaseResources();
  Steps(1);
  EXPECT_FALSE(lid.Get());
  EXPECT_FALSE(hatch->LidRenderer());
}

}  // namespace vehicles_test
