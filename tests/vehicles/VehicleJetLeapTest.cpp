// The white supercar's jet leap: when it may start, the eased path up, forward
// and down, the emergency landing, the descent limit, and the air roll picture.
#include <cmath>
#include <limits>

#include "VehiclesFixture.h"
#include "body/VeduvezCharacterVitals.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "vehicles/VeduvezJetSmoke.h"
#include "vehicles/VeduvezVehicleControlLinks.h"
#include "vehicles/VeduvezVehicleAirRoll.h"
#include "vehicles/VeduvezVehicleJetLeap.h"

namespace vehicles_test {

using Leap = VeduvezVehicleJetLeap;
using Roll = VeduvezVehicleAirRoll;
using Phase = Leap::Phase;

// Flies the jet leap of a car that has settled on its springs and follows it through ready,
// ascending, cruising and landing by counting 0.02 s steps. A leap is accepted only from rest, so
// each attempt needs a settled car, and while it runs the car refuses to drive or flip. Grabbing
// the car or killing its engine ends the flight at once. The roll picture is an extra on top: it
// can be missing or end early while the leap goes on.
struct LeapFixture : VehiclesFixture {
  VeduvezBody* car = nullptr;
  VeduvezVehicle* vehicle = nullptr;
  Leap* leap = nullptr;
  void Make(float x = -30) {
    car = Spawn("white_supercar", {x, 3});
    ASSERT_TRUE(car && car->Vehicle());
    vehicle = car->Vehicle();
    leap = vehicle->JetLeap();
    ASSERT_TRUE(leap);
    Steps(120);  // at rest on its springs
  }
  // The obstacle gets a collider but no rigid body, so it stays where it is put when the car hits
  // it.
  static void Block(engine::Vec2 centre, engine::Vec2 size) {
    auto* obj = engine::SceneObject::Create("Obstacle");
    obj->SetPosition(centre);
    obj->AddComponent<engine::BoxCollider>()->SetSize(size);
  }
  /// Runs until the leap is over (or the time is up); returns the highest chassis height seen.
  float Fly(float seconds = 7) {
    // If the leap is already over the loop does not run and this very low value is returned, so an
    // upper limit on the result then proves nothing by itself.
    float top = -1e9f;
    for (int i = 0; i < static_cast<int>(seconds / 0.02f) && leap->IsFlying(); ++i) {
      Steps(1);
      top = std::max(top, Chassis(car)->Position().y);
    }
    return top;
  }
};

TEST_F(LeapFixture, OnlyAnUprightStillCarOnTheGroundMayStart) {
  EXPECT_FALSE(Spawn("supercar", {30, 4})->Vehicle()->JetLeap());
  Make();
  EXPECT_FLOAT_EQ(leap->Length(), 18);
  struct Row {
    const char* what;
    float rotation, spin, rise;
    bool lifted;
  };
  for (const Row r : {Row{"tilted", 30, 0, 0, false}, Row{"spinning", 0, 60, 0, false}, Row{"rising", 0, 0, 3, false},
                      Row{"off the ground", 0, 0, 0, true}}) {
    engine::RigidBody* rb = Chassis(car);
    if (r.lifted) {
      // Every piece moves by the same 6 units so that the car keeps its shape; shifting the
      // chassis alone would leave its other bodies behind.
      for (const auto& piece : *car->Parts()) piece->RigidBody->SetPosition(piece->RigidBody->Position() + engine::Vec2{0, 6});
      Steps(1);
    }
    if (r.rotation != 0) rb->SetRotation(r.rotation);
    if (r.spin != 0) rb->SetAngularVelocity(r.spin);
    if (r.rise != 0) rb->SetVelocity({0, r.rise});
    // Apart from the lifted case no step runs between the disturbance and this call, so the
    // springs and the ground cannot correct the car first.
    EXPECT_FALSE(leap->TryStart()) << r.what;
    EXPECT_EQ(leap->CurrentPhase(), Phase::Ready) << r.what;
    // A refused case leaves the car disturbed, so it is replaced. After the last row this also
    // provides the settled car for the accepted start below.
    world->Clear();
    Make();
  }
  EXPECT_TRUE(leap->TryStart());
  EXPECT_TRUE(leap->IsFlying());
  EXPECT_FALSE(leap->TryStart());  // already flying
  EXPECT_FALSE(vehicle->SetDrive(1));
  EXPECT_FALSE(vehicle->CanFlip());
}

TEST_F(LeapFixture, TheLeapRisesHalfACarFliesThreeCarsForwardAndLandsLevel) {
  // The leap covers 54 units, so starting at -30 it comes down near x = 24.
  Make(-30);
  const engine::Vec2 start = Chassis(car)->Position();
  ASSERT_TRUE(leap->TryStart());
  EXPECT_EQ(leap->Heading(), 1);
  EXPECT_EQ(leap->Smoke()->LiveCount(false), 4);  // the jets light at once
  Steps(10);
  EXPECT_EQ(leap->CurrentPhase(), Phase::Ascending);
  Steps(26);  // 0.72 s
  EXPECT_EQ(leap->CurrentPhase(), Phase::Cruising);
  // The rise is half the car's length of 18, which is 9, and the forward distance checked at the
  // end is three lengths, 54.
  EXPECT_NEAR(Chassis(car)->Position().y, start.y + 9, 1.0f);
  Steps(10);
  EXPECT_TRUE(leap->AirRoll()->Showing());
  EXPECT_GT(leap->Smoke()->LiveCount(false), 20);
  // The flight is now 91 steps old, one past the planned 1.8 s at which landing begins. The roll
  // picture must be gone by then.
  Steps(45);  // 1.82 s
  EXPECT_EQ(leap->CurrentPhase(), Phase::Landing);
  EXPECT_FALSE(leap->AirRoll()->Showing());
  EXPECT_FLOAT_EQ(leap->ThrustVisual(), 2);
  // Called only once landing has begun, so the height it returns covers the descent: the car may
  // not climb noticeably above its cruising height on the way down.
  const float top = Fly();
  EXPECT_FALSE(leap->IsFlying());
  EXPECT_LT(top, start.y + 10);
  EXPECT_FALSE(leap->EmergencyLanding());
  EXPECT_NEAR(Chassis(car)->Position().x, start.x + 54, 2.0f);
  EXPECT_NEAR(Chassis(car)->Position().y, start.y, 0.3f);
  EXPECT_LT(std::fabs(Chassis(car)->Rotation()), 3);
  EXPECT_EQ(leap->ThrustVisual(), 0);
  EXPECT_TRUE(vehicle->SetDrive(1));  // driving again
}

TEST_F(LeapFixture, AWallAheadOrACeilingAboveCutsTheLeapShort) {
  struct Row {
    const char* what;
    bool wall;
  };
  for (const Row r : {Row{"wall", true}, Row{"ceiling", false}}) {
    world->Clear();
    Make(-30);
    const engine::Vec2 start = Chassis(car)->Position();
    // The wall's near face is 21 units from the car's centre and the nose reaches 9, which leaves
    // a gap of 12, far less than the 54 of a full leap.
    if (r.wall) Block({start.x + 22, 10}, {2, 20});
    else Block({start.x, start.y + 7.5f}, {40, 1});
    ASSERT_TRUE(leap->TryStart());
    // Stays at -1 if landing never begins. The planned landing would come at about step 90, so an
    // index under 80 can only be an early cut, and -1 is caught by the assertion before it could
    // pass as one.
    int cut = -1;
    for (int i = 0; i < 90 && cut < 0; ++i) {
      Steps(1);
      if (leap->CurrentPhase() == Phase::Landing) cut = i;
    }
    ASSERT_GE(cut, 0) << r.what;
    EXPECT_LT(cut, 80) << r.what;  // before the planned 1.8 s
    EXPECT_TRUE(leap->EmergencyLanding()) << r.what;
    EXPECT_FALSE(leap->AirRoll()->Showing()) << r.what;
    Fly();
    EXPECT_FALSE(leap->IsFlying()) << r.what;
    EXPECT_LT(Chassis(car)->Position().x, start.x + 22 - 9) << r.what;  // short of where the wall stands
  }
}

TEST(JetLeapDescent, SlowsNearTheGroundAndIsCappedWithoutIt) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  struct Row {
    float clearance, limit;
  };
  // The limits fit 0.45 + sqrt(40 * (clearance - 0.08)), capped at 14.4 for a car 18 long. A
  // clearance of 1.08 gives about 6.77; 50 would give about 45 and is capped. At 0.08 or less the
  // car still sinks at 0.45, so it does not hang just above the ground.
  for (const Row r : {Row{inf, 14.4f}, Row{0, 0.45f}, Row{0.08f, 0.45f}, Row{1.08f, std::sqrt(40.0f) + 0.45f},
                      Row{50, 14.4f}})
    EXPECT_NEAR(Leap::DescentLimit(r.clearance, 18), r.limit, 1e-4f) << r.clearance;
  EXPECT_FLOAT_EQ(engine::mathf::SmoothStep01(0.5f), 0.5f);
  // The slope of 3x^2 - 2x^3 is 6x - 6x^2, so the eased path moves fastest at its middle, at 1.5
  // times its average speed.
  EXPECT_FLOAT_EQ(Leap::SmoothDerivative(0.5f), 1.5f);
}

TEST_F(LeapFixture, GrabbingOrAKilledEngineCancelsTheFlight) {
  Make();
  ASSERT_TRUE(leap->TryStart());
  Steps(5);
  vehicle->SetGrabbed(true);
  EXPECT_FALSE(leap->IsFlying());
  EXPECT_FALSE(leap->TryStart());
  vehicle->SetGrabbed(false);
  // The cancelled leap leaves the car in the air; it gets 3 s to fall and settle, since a start is
  // accepted only from rest.
  Steps(150);
  ASSERT_TRUE(leap->TryStart());
  // At 0.8 s the car is cruising, so this kill interrupts the forward flight, where the grab above
  // interrupted the ascent.
  Steps(40);
  vehicle->KillEngine();
  EXPECT_FALSE(leap->IsFlying());
  EXPECT_FALSE(leap->AirRoll()->Showing());
}

TEST_F(LeapFixture, ThePanelReachesTheFlightModelAndTheLeapThroughItsLinks) {
  VeduvezVehicleControlLinks links;
  const VeduvezVehicle* heli = Spawn("hover_ship_vehicle", {30, 6})->Vehicle();
  const VeduvezVehicle* jeep = Spawn("jeep", {50, 4})->Vehicle();
  EXPECT_TRUE(links.HasFlight(*heli));
  EXPECT_FALSE(links.HasLeap(*heli));
  EXPECT_FALSE(links.HasFlight(*jeep));
  EXPECT_FALSE(links.HasLeap(*jeep));
  // A vehicle without a leap answers false here, so the panel can ask about any of these vehicles
  // without checking its kind first.
  EXPECT_FALSE(links.LeapCanStart(*jeep));
  Make();
  EXPECT_TRUE(links.HasLeap(*vehicle));
  EXPECT_FALSE(links.HasFlight(*vehicle));
  EXPECT_TRUE(links.LeapCanStart(*vehicle));
  EXPECT_FALSE(links.Leaping(*vehicle));
  EXPECT_TRUE(links.TryLeap(*vehicle));
  EXPECT_TRUE(links.Leaping(*vehicle));
  EXPECT_FALSE(links.LeapCanStart(*vehicle));
  EXPECT_FALSE(links.TryLeap(*vehicle));
}

// ---------------------------------------------------------------- air roll

struct RollFixture : LeapFixture {
  Roll* roll = nullptr;
  // The base SetUp must run first because Make needs its world. The driver is seated before the
  // roll is used, since he is part of the picture and one test injures him.
  void SetUp() override {
    LeapFixture::SetUp();
    Make(0);
    world->SpawnDriver(Index("vonnel_person"), car);
    Steps(5);
    roll = leap->AirRoll();
  }
  // Counts the faces now shown of one kind. Roof and floor faces count whatever their side; with
  // both flags false the count is of side faces, where wheels set to true takes the wheels of both
  // sides and ignores wantSide.
  int Shown(bool top, bool bottom, int wantSide, bool wheels) const {
    int n = 0;
    for (int i = 0; i < roll->UsedFaces(); ++i) {
      const Roll::Face& f = roll->Faces()[static_cast<size_t>(i)];
      if (!roll->FaceShown(i) || f.Top != top || f.Bottom != bottom) continue;
      if (top || bottom) {
        ++n;
        continue;
      }
      const bool wheel = roll->Sources()[static_cast<size_t>(f.Source)].Wheel;
      if (wheel == wheels && (wheels || f.Side == wantSide)) ++n;
    }
    return n;
  }
  // The flags follow the order in which the vehicle collects its sprites, so two results compare
  // equal only if the same sprites come back in the same state.
  std::vector<bool> HiddenFlags() const {
    std::vector<engine::SpriteRenderer*> sprites;
    vehicle->CollectRollSprites(sprites);
    std::vector<bool> out;
    for (auto* r : sprites) out.push_back(r->ForcedHidden());
    return out;
  }
};

TEST_F(RollFixture, EachTurnShowsItsOwnFacesAndTheSpritesComeBackAsTheyWere) {
  const std::vector<bool> before = HiddenFlags();
  // The roll is driven by hand here, without a leap: BeginFlight arms it, and each Step sets the
  // progress from 0 to 1.
  roll->BeginFlight();
  ASSERT_TRUE(roll->Armed());
  roll->Step(0);
  ASSERT_TRUE(roll->Showing());
  {
    // The real car is not drawn while the shell is.
    std::vector<engine::SpriteRenderer*> sprites;
    vehicle->CollectRollSprites(sprites);
    int drawn = 0;
    for (const auto* r : sprites) drawn += r->IsVisible() ? 1 : 0;
    EXPECT_EQ(drawn, 0);
    EXPECT_GT(roll->Sources().size(), 6u);
  }
  // Progress for a quarter, half and three-quarter turn of the eased roll.
  struct Row {
    float progress;
    int roof, floor, near, far;
  };
  // Taken at progress 0, while the near side faces the viewer. The half turn must later show this
  // same number of faces on the far side.
  const int nearCount = Shown(false, false, -1, false);
  EXPECT_GT(nearCount, 0);
  EXPECT_EQ(Shown(false, false, 1, false), 0);
  // The progress is eased by 3x^2 - 2x^3, so 0.326352 gives 0.25, a quarter turn, and 0.673648
  // gives 0.75. At a quarter only the roof faces the viewer, at three quarters only the floor.
  for (const Row r : {Row{0.326352f, 10, 0, 0, 0}, Row{0.5f, 0, 0, 0, nearCount}, Row{0.673648f, 0, 10, 0, 0}}) {
    roll->Step(r.progress);
    EXPECT_EQ(Shown(true, false, 0, false), r.roof) << r.progress;
    EXPECT_EQ(Shown(false, true, 0, false), r.floor) << r.progress;
    EXPECT_EQ(Shown(false, false, -1, false), r.near) << r.progress;
    EXPECT_EQ(Shown(false, false, 1, false), r.far) << r.progress;
    EXPECT_EQ(Shown(false, false, 0, true), vehicle->WheelCount() * 2) << r.progress;  // wheels and far faces always
  }
  roll->Step(1);
  EXPECT_FALSE(roll->Showing());
  EXPECT_EQ(HiddenFlags(), before);
}

TEST_F(RollFixture, AnyVisibleChangeEndsTheRollAndAnOpenDoorPreventsItWithoutStoppingTheLeap) {
  struct Row {
    const char* what;
    std::function<void()> change;
  };
  uint32_t revision = 0;
  // Stands in for the damage model: the roll sees wear as a change of this number, so raising the
  // counter is enough to count as a visible change.
  vehicle->Damage.VisualRevision = [&revision] { return revision; };
  // The door comes last because it stays open and would keep the roll from arming for any later
  // row. The other changes also stay, but each BeginFlight takes the car's present look as its new
  // starting point.
  const std::vector<Row> rows = {
      {"wear", [&] { ++revision; }},
      {"tint", [&] { vehicle->CabinRendererComponent()->SetColor({1, 0.5f, 0.5f, 1}); }},
      {"driver hurt",
       [&] {
         const engine::Vec2 at = (*vehicle->Driver()->Parts())[1]->RigidBody->Position();
         vehicle->Driver()->Vitals()->Injure(1, VeduvezInjurySpec(VeduvezInjuryKind::Blunt, 5, at, {1, 0}, 1));
       }},
      {"door", [&] { vehicle->ToggleDoor(); }},
  };
  const std::vector<bool> before = HiddenFlags();
  for (const Row& r : rows) {
    roll->BeginFlight();
    roll->Step(0.2f);
    ASSERT_TRUE(roll->Showing()) << r.what;
    r.change();
    // The change is noticed on the next step, which must end the roll and give the sprites back
    // their earlier hidden flags.
    roll->Step(0.25f);
    EXPECT_FALSE(roll->Showing()) << r.what;
    EXPECT_EQ(HiddenFlags(), before) << r.what;
  }
  // The door is open now: the car leaps without the picture.
  ASSERT_TRUE(vehicle->DoorIsOpen());
  ASSERT_TRUE(leap->TryStart());
  EXPECT_FALSE(roll->Armed());
  Steps(50);
  EXPECT_EQ(leap->CurrentPhase(), Phase::Cruising);
  EXPECT_FALSE(roll->Showing());
  // A piece cut loose keeps it from rolling too.
  vehicle->Damage.IsDetached = [](int index) { return index == 2; };
  EXPECT_FALSE(roll->Eligible());
}

TEST(AirRollArt, WidthAndRoofProfileAndTheSurfacePainter) {
  using A = VeduvezVehicleRollArt;
  struct Row {
    float x, width, roof;
  };
  // Both profiles are flat beyond their ends: 0 reads as 16 and 500 as 432. Between points they
  // run straight, so the half width at 394, midway between 356 and 432, is (64 + 42) / 2 = 53. The
  // roof bends at points of its own, so its value there is not the midpoint.
  for (const Row r : {Row{0, 46, 70}, Row{16, 46, 70}, Row{40, 55, 84.5f}, Row{200, 64, 106.5714f}, Row{356, 64, 83},
                      Row{394, 53, 63.05f}, Row{432, 42, 48}, Row{500, 42, 48}}) {
    EXPECT_NEAR(A::HalfWidthAt(r.x), r.width, 1e-3f) << r.x;
    EXPECT_NEAR(A::RoofHeightAt(r.x), r.roof, 1e-3f) << r.x;
  }
  const std::vector<Pixel> roof = A::PaintSurface(false), floor = A::PaintSurface(true);
  // The surface is stored row by row, 448 pixels to a row: a runs along the car and i across it.
  // Pixel (104, 140) is therefore at 140 * 448 + 104 = 62824.
  auto at = [](const std::vector<Pixel>& px, int a, int i) { return px[static_cast<size_t>(i * 448 + a)]; };
  using PixelLandscape::Hex;
  EXPECT_EQ(at(roof, 104, 140), Hex(0x0C1117));  // tyre
  EXPECT_EQ(at(roof, 405, 110), Hex(0xFFE5A0));  // headlight
  EXPECT_EQ(at(roof, 10, 80), Hex(0xD6453D));    // tail light
  EXPECT_EQ(at(roof, 280, 80), Hex(0x466B80));   // windscreen
  EXPECT_EQ(at(roof, 220, 80), Hex(0xF2F5F4));   // plain roof
  EXPECT_EQ(at(floor, 104, 80), Hex(0x0C1117));  // grille
  EXPECT_EQ(at(floor, 344, 80), Hex(0x9FC2C3));  // axle
  EXPECT_EQ(at(floor, 200, 80), Hex(0x466B80));  // shaft
  EXPECT_EQ(at(floor, 200, 60), Hex(0x303B46));  // floor pan
  EXPECT_EQ(at(floor, 200, 140), Hex(0x8299A5)); // rim
}

}  // namespace vehicles_test
