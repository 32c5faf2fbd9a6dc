// Aircraft flight: the rotor spool, lift-off, hold and landing, the flight box,
// the cruise attitude, a dead engine, and the rotor and plume visuals.
#include <cmath>

#include "VehiclesFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "vehicles/VeduvezAircraftThrusters.h"
#include "vehicles/VeduvezVehicleHelicopter.h"

namespace vehicles_test {

using Heli = VeduvezVehicleHelicopter;
using P = VeduvezVehicleProfile;

// Drives aircraft through their lift and drive commands in a simulated world and reads the results
// back from the chassis body and the flight model. Each flight starts from a craft at rest; a
// command is set once and holds while time is stepped, so the checks depend on how long the rotor
// has been spooling. The spool is the state that lift, cruise, rotor pictures and plumes share.
// Tests that compare several craft clear the world first and then make a new one, which replaces
// the pointers to the old one.
struct FlightFixture : VehiclesFixture {
  VeduvezBody* v = nullptr;
  VeduvezVehicle* vehicle = nullptr;
  Heli* flight = nullptr;
  // Returns void because gtest's fatal assertions need it.
  void Make(const std::string& id, float x = 0) {
    v = Spawn(id, {x, 5});
    ASSERT_TRUE(v && v->Vehicle());
    vehicle = v->Vehicle();
    flight = vehicle->Helicopter();
    ASSERT_TRUE(flight);
    Steps(120);  // at rest on the wheels
  }
  // One step is 0.02 s. Rounding matters because the spool times are not whole steps: 2.4 * 0.62 =
  // 1.488 s is 74.4 steps and runs as 74, and a plain cast could also lose a step to float error.
  void Seconds(float s) { Steps(static_cast<int>(std::lround(s / 0.02f))); }
  // A null object or one without a sprite renderer counts as not drawn, so optional visuals can be
  // passed straight in.
  static bool Drawn(engine::SceneObject* obj) {
    const auto* r = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
    return r && r->IsVisible();
  }
};

TEST_F(FlightFixture, OnlyAircraftHaveAFlightModelWithTheirOwnVisuals) {
  EXPECT_FALSE(Spawn("jeep", {-20, 4})->Vehicle()->Helicopter());
  struct Row {
    const char* id;
    bool rotors, plumes, hover, heavy;
  };
  for (const Row r : {Row{"helicopter", true, false, false, false}, Row{"combat_helicopter_vehicle", true, false, false, false},
                      Row{"gunship_vehicle", false, true, false, true}, Row{"jet_fighter_vehicle", false, true, false, false},
                      Row{"hover_ship_vehicle", false, false, true, false}}) {
    world->Clear();
    Make(r.id);
    EXPECT_EQ(flight->MainRotor() != nullptr, r.rotors) << r.id;
    EXPECT_EQ(flight->TailRotor() != nullptr, r.rotors) << r.id;
    EXPECT_EQ(flight->Thrusters() != nullptr, r.plumes) << r.id;
    EXPECT_EQ(flight->HoverThrusters() != nullptr, r.hover) << r.id;
    EXPECT_EQ(flight->HeavyAircraft(), r.heavy) << r.id;
    EXPECT_EQ(flight->Owner(), v);
    if (r.rotors) {
      EXPECT_EQ(flight->MainRotor()->Root()->Name(), "Main rotor");
      // The tail rotor has no hub object, so code that handles both rotors has to allow for null
      // here.
      EXPECT_EQ(flight->TailRotor()->Hub(), nullptr);
      // At rest the rotor draws nothing at all.
      EXPECT_FALSE(flight->MainRotor()->Blades()->ActiveSelf());
      EXPECT_FALSE(Drawn(flight->MainRotor()->Disc()));
      EXPECT_FALSE(Drawn(flight->MainRotor()->Hub()));
    }
  }
}

TEST_F(FlightFixture, BelowHoverSpeedNothingLiftsAndAtFullSpoolItClimbsAtItsRate) {
  struct Row {
    const char* id;
    float spinUp, climb;
  };
  for (const Row r : {Row{"helicopter", 2.4f, 8}, Row{"gunship_vehicle", 3.6f, 5}}) {
    world->Clear();
    Make(r.id);
    const float restY = Chassis(v)->Position().y;
    ASSERT_TRUE(vehicle->SetLift(1));
    ASSERT_TRUE(vehicle->SetDrive(1));
    // 62% of the spin-up time leaves the rotor just under hover speed, with lift and drive both
    // fully commanded. Neither may act yet: cruise stays at exactly 0 and the wheels still carry
    // the craft.
    Seconds(r.spinUp * 0.62f);
    EXPECT_LT(flight->RotorSpeed(), Heli::HoverSpeed) << r.id;
    EXPECT_NEAR(flight->RotorSpeed(), 0.62f, 0.02f) << r.id;
    EXPECT_EQ(flight->Cruise(), 0) << r.id;
    EXPECT_NEAR(Chassis(v)->Position().y, restY, 0.1f) << r.id;
    EXPECT_TRUE(flight->Supported()) << r.id;
    // Drive is dropped so that the climb is measured without forward flight. A zero command is
    // accepted like any other and returns true.
    ASSERT_TRUE(vehicle->SetDrive(0));
    // The remaining 38% completes the spool and 1.2 s is left for the climb rate to settle. For
    // the helicopter that is 74 + 106 steps, or 3.6 s in all, against a 2.4 s spin-up.
    Seconds(r.spinUp * 0.38f + 1.2f);
    EXPECT_FLOAT_EQ(flight->RotorSpeed(), 1) << r.id;
    EXPECT_TRUE(flight->Airborne()) << r.id;
    EXPECT_NEAR(Chassis(v)->Velocity().y, r.climb, 0.35f) << r.id;
  }
}

TEST_F(FlightFixture, AHelicopterTakesOffHoldsItsHeightAndLandsAgain) {
  Make("helicopter", -40);
  // Lift and drive are also accepted without a driver, as the other flights show; the pilot is
  // here to prove that a whole flight and landing leave him seated.
  VeduvezBody* pilot = world->SpawnDriver(Index("vonnel_person"), v);
  ASSERT_TRUE(pilot);
  const float restY = Chassis(v)->Position().y;
  vehicle->SetLift(1);
  // Spooling up takes 2.4 s of this, so only about the last second is a full-power climb.
  Seconds(3.4f);
  ASSERT_TRUE(flight->Airborne());
  vehicle->SetLift(0);
  // The second spent settling comes before the height is recorded, otherwise the leftover climb
  // would count as drift in the hold check.
  Seconds(1);
  const float held = Chassis(v)->Position().y;
  EXPECT_GT(held, restY + 4);
  Seconds(2);
  EXPECT_NEAR(Chassis(v)->Position().y, held, 0.15f);
  EXPECT_LT(std::fabs(Chassis(v)->Velocity().y), 0.1f);
  EXPECT_LT(std::fabs(Chassis(v)->Rotation()), 1.0f);
  // Forward: nose down by the cruise tilt, moving the way it faces.
  vehicle->SetDrive(1);
  Seconds(1.2f);
  // The full cruise tilt of a helicopter is -15 degrees; the band of -16 to -10 accepts a nose
  // that is still on its way there.
  EXPECT_NEAR(Chassis(v)->Rotation(), -13, 3.0f);
  EXPECT_GT(Chassis(v)->Velocity().x, 20);
  vehicle->SetDrive(0);
  Seconds(3);
  EXPECT_NEAR(Chassis(v)->Rotation(), 0, 2.0f);
  EXPECT_LT(std::fabs(Chassis(v)->Velocity().x), 0.5f);
  // Down until the wheels carry it; pushing on does not press it into the ground.
  vehicle->SetLift(-1);
  Seconds(4);
  EXPECT_TRUE(flight->Supported());
  EXPECT_FALSE(flight->Airborne());
  EXPECT_NEAR(Chassis(v)->Position().y, restY, 0.1f);
  EXPECT_LT(Chassis(v)->Velocity().Length(), 0.2f);
  EXPECT_EQ(pilot->SeatedIn(), vehicle);
}

TEST_F(FlightFixture, LiftDownOnTheGroundAddsNoDownwardForce) {
  Make("hover_ship_vehicle");
  const float restY = Chassis(v)->Position().y;
  // The descent command spools the rotor to full just as lift does, so the craft has its whole
  // power available when the height is compared.
  vehicle->SetLift(-1);
  Seconds(4);
  EXPECT_FLOAT_EQ(flight->RotorSpeed(), 1);
  EXPECT_TRUE(flight->Supported());
  // Pressed down with the full descent command the springs would sag well below their rest.
  EXPECT_GT(Chassis(v)->Position().y, restY - 0.03f);
}

TEST_F(FlightFixture, TheFlightBoxStopsAGunshipShortOfTheRightWall) {
  Make("gunship_vehicle", 30);
  vehicle->SetLift(1);
  // The gunship needs 3.6 s to spool, which leaves 0.9 s of climb to get it clear of the ground
  // before it drives at the wall.
  Seconds(4.5f);
  vehicle->SetLift(0);
  vehicle->SetDrive(1);
  Seconds(6);
  // The margins depend on the tilt, so they are taken from the rotation the craft has at the end.
  // The box ends at x = 64 and y = 24, and the chassis centre must stop one margin short of each.
  const engine::Vec2 m = Heli::FlightBoxMargins(vehicle->Profile(), Chassis(v)->Rotation());
  EXPECT_NEAR(Chassis(v)->Position().x, 64 - m.x, 0.05f);
  EXPECT_LE(Chassis(v)->Velocity().x, 0.5f);
  EXPECT_LT(Chassis(v)->Position().y, 24 - m.y + 1e-3f);
}

TEST(FlightBox, MarginsComeFromTheRotatedArtExceptOnHelicopters) {
  const P& gunship = P::Gunship();
  const float ppu = static_cast<float>(gunship.PixelsPerUnit());
  // Half the visible art in world units: pixels divided by pixels per unit, then by two.
  const float hw = gunship.VisibleRect().width / (2 * ppu), hh = gunship.VisibleRect().height / (2 * ppu);
  struct Row {
    const P* kind;
    float degrees, mx, my;
  };
  // Helicopters keep a fixed 1.5 at any angle. Other craft use the half extents of the turned art
  // plus 0.5 sideways and 0.25 upwards, so 90 degrees swaps width and height, and -180 gives the
  // same as 0 because the extents must not go negative.
  for (const Row r : {Row{&P::Helicopter(), 40, 1.5f, 1.5f}, Row{&P::CombatHelicopter(), 0, 1.5f, 1.5f},
                      Row{&gunship, 0, hw + 0.5f, hh + 0.25f}, Row{&gunship, 90, hh + 0.5f, hw + 0.25f},
                      Row{&gunship, -180, hw + 0.5f, hh + 0.25f}}) {
    const engine::Vec2 m = Heli::FlightBoxMargins(*r.kind, r.degrees);
    EXPECT_NEAR(m.x, r.mx, 1e-4f) << r.kind->Id << " " << r.degrees;
    EXPECT_NEAR(m.y, r.my, 1e-4f) << r.kind->Id << " " << r.degrees;
  }
  struct Tilt {
    const P* kind;
    float degrees;
  };
  for (const Tilt t : {Tilt{&P::Helicopter(), -15}, Tilt{&P::JetFighter(), -12}, Tilt{&P::HoverShip(), -9},
                       Tilt{&gunship, -7}})
    EXPECT_FLOAT_EQ(Heli::AttitudeTarget(*t.kind, 1, 1, 1), t.degrees) << t.kind->Id;
  // The three factors multiply the full tilt: -15 * 1 * 0.5 * -1 = 7.5, nose up at half strength.
  EXPECT_FLOAT_EQ(Heli::AttitudeTarget(P::Helicopter(), 1, 0.5f, -1), 7.5f);
}

TEST_F(FlightFixture, ADeadEngineSpinsTheRotorDownFastAndSlowAndHidesThePlumesAtOnce) {
  Make("helicopter");
  vehicle->SetLift(1);
  Seconds(2.6f);
  ASSERT_FLOAT_EQ(flight->RotorSpeed(), 1);
  vehicle->KillEngine();
  EXPECT_FALSE(vehicle->SetLift(1));
  Seconds(0.8f);
  // A killed engine runs the rotor down in 1.6 s instead of the ordinary 4 s, so 0.8 s takes it
  // from 1 to 0.5.
  EXPECT_NEAR(flight->RotorSpeed(), 0.5f, 0.02f);
  const float s = flight->RotorSpeed();
  const float before = flight->MainRotor()->Turn();
  Steps(1);
  const float next = flight->RotorSpeed();
  // Adding 360 before the fmod keeps the difference right when the angle wraps, e.g. from 359 to 1
  // gives 2. The angle advances by the speed after the step: 0.4875 * 210 * 0.02 is about 2.05
  // degrees, where the speed before it would give 2.1 and miss the tolerance.
  EXPECT_NEAR(std::fmod(flight->MainRotor()->Turn() - before + 360, 360), 0.02f * next * 210, 0.01f);
  EXPECT_LT(next, s);
  Seconds(0.8f);
  // The total is 1.62 s, just past the 1.6 s run-down, so the speed has to stop at exactly 0 and
  // not go below it.
  EXPECT_EQ(flight->RotorSpeed(), 0);

  world->Clear();
  Make("gunship_vehicle");
  vehicle->SetLift(1);
  Seconds(2);
  // Lift alone lights this jet. Asserting it first keeps the hidden check below from passing on
  // plumes that were never lit.
  ASSERT_TRUE(Drawn(flight->Thrusters()->Jet(2)));
  vehicle->KillEngine();
  Steps(1);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Drawn(flight->Thrusters()->Jet(i))) << i;
}

TEST_F(FlightFixture, TheBladesFadeIntoTheBlurAsTheRotorSpoolsUpAndStayVisibleAtFullSpool) {
  Make("helicopter");
  vehicle->SetLift(1);
  Heli::RotorRig* rotor = flight->MainRotor();
  for (int i = 0; i < 120; ++i) {
    Steps(1);
    const float s = flight->RotorSpeed();
    // A smoothstep over spool 0.14 to 0.5. At 0.32, x and b are both 0.5, so the disc is half
    // opaque and its height scale is 0.35 + 0.325 = 0.675.
    const float x = std::clamp((s - 0.14f) / 0.36f, 0.0f, 1.0f), b = 3 * x * x - 2 * x * x * x;
    if (s <= 0.14f) {
      EXPECT_FALSE(rotor->Blades()->ActiveSelf()) << s;
      EXPECT_FALSE(Drawn(rotor->Disc())) << s;
      EXPECT_FALSE(Drawn(rotor->Hub())) << s;
      continue;
    }
    const auto* blades = rotor->Blades()->GetComponent<engine::SpriteRenderer>();
    const auto* disc = rotor->Disc()->GetComponent<engine::SpriteRenderer>();
    EXPECT_NEAR(blades->GetColor().a, 1 - Heli::BladeFade * b, 1e-4f) << s;
    // The main rotor is seen edge-on, so its turn shows as a change of width: 60 degrees gives
    // 0.5. The floor of 0.06 keeps the blades from vanishing near 90 degrees.
    EXPECT_NEAR(rotor->Blades()->LocalScale().x, std::max(std::fabs(std::cos(rotor->Turn() * engine::kDeg2Rad)), 0.06f),
                1e-4f);
    EXPECT_NEAR(disc->GetColor().a, b, 1e-4f) << s;
    EXPECT_NEAR(rotor->Disc()->LocalScale().y, 0.35f + 0.65f * b, 1e-4f);
    EXPECT_TRUE(Drawn(rotor->Hub()));
  }
  // Guards the loop itself: the spool must have passed the end of the blend, or the upper part of
  // the curve was not checked.
  EXPECT_GT(flight->RotorSpeed(), 0.5f);
  // At full spool the spinning rotor still reads as one: blades at 0.4 over a blur at its full strength.
  Seconds(2);
  ASSERT_FLOAT_EQ(flight->RotorSpeed(), 1);
  EXPECT_TRUE(Drawn(rotor->Blades()));
  EXPECT_GE(rotor->Blades()->GetComponent<engine::SpriteRenderer>()->GetColor().a, 0.35f);
  EXPECT_GE(rotor->Disc()->GetComponent<engine::SpriteRenderer>()->GetColor().a, 0.99f);
  // The face-on tail rotor turns its blades instead of squeezing them.
  EXPECT_NEAR(flight->TailRotor()->Blades()->LocalRotation(), -flight->TailRotor()->Turn(), 1e-3f);
}

TEST_F(FlightFixture, RearPlumesFollowTheDriveAndTheHoverShipShowsOnlyItsIdlePlumeInReverse) {
  struct Row {
    const char* id;
    int drive;
    float factor;  // of the spool in the rear plume's length
  };
  for (const Row r : {Row{"hover_ship_vehicle", 1, 1.0f}, Row{"hover_ship_vehicle", -1, 0.2f},
                      Row{"gunship_vehicle", 1, 1.0f}, Row{"gunship_vehicle", -1, 1.0f}}) {
    world->Clear();
    Make(r.id);
    vehicle->SetDrive(r.drive);
    Seconds(4);
    // The length formula below leaves the spool out, which holds only at exactly 1. The gunship
    // needs 3.6 of the 4 s to get there.
    ASSERT_FLOAT_EQ(flight->RotorSpeed(), 1) << r.id;
    engine::SceneObject* jet = flight->HoverThrusters() ? flight->HoverThrusters()->Jet(0) : flight->Thrusters()->Jet(0);
    const float wobble = flight->HoverThrusters() ? 0.065f : 0.08f;
    // Plume length is factor * spool + 0.15, with a flicker around it. The hover ship in reverse
    // gives 0.35, so anything from about 0.327 to 0.373 passes.
    const float length = r.factor + 0.15f;
    EXPECT_TRUE(Drawn(jet)) << r.id;
    EXPECT_GE(jet->LocalScale().x, length * (1 - wobble) - 1e-4f) << r.id << " " << r.drive;
    EXPECT_LE(jet->LocalScale().x, length * (1 + wobble) + 1e-4f) << r.id << " " << r.drive;
  }
}

TEST_F(FlightFixture, GrabbingStopsTheEngineAndReleasingTwiceIsHarmless) {
  Make("jet_fighter_vehicle");
  vehicle->SetLift(1);
  Seconds(3);
  ASSERT_TRUE(flight->RotorUp());
  vehicle->SetGrabbed(true);
  EXPECT_TRUE(flight->IsGrabbed());
  EXPECT_EQ(vehicle->Engine(), VeduvezEngineState::Off);
  EXPECT_FALSE(flight->Operational());
  EXPECT_FALSE(vehicle->SetLift(1));
  Seconds(2);
  EXPECT_NEAR(flight->RotorSpeed(), 0.5f, 0.02f);  // the ordinary 4 s spin-down
  EXPECT_EQ(flight->Cruise(), 0);
  vehicle->SetGrabbed(false);
  // The second call finds the visuals already gone. The steps that follow show that the vehicle
  // still updates without them and can then be removed from the world.
  flight->ReleaseResources();
  flight->ReleaseResources();
  EXPECT_EQ(flight->Thrusters(), nullptr);
  Steps(2);
  world->Remove(v);
  Steps(2);
}

}  // namespace vehicles_test
