// The breakup of a destroyed vehicle: registration, the shared budget and its
// round robin, pausing, the reveal and its launch, fires on two fragments,
// fading, and the body leaving the world.
#include <gtest/gtest.h>

#include <algorithm>

#include "body/VeduvezPart.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "vehicles/VehiclesFixture.h"
#include "vehicles/VeduvezVehicleCombat.h"
#include "vehicles/VeduvezVehicleHelicopter.h"
#include "vehicles/VeduvezVehicleWeapon.h"
#include "vehicles/damage/VeduvezVehicleWreck.h"
#include "vehicles/damage/VeduvezVehicleWreckFire.h"

using engine::Vec2;
using Wreck = VeduvezVehicleWreck;

namespace {

struct WreckBreakupTest : vehicles_test::VehiclesFixture {
  VeduvezVehicleWreckRegistry* registry = nullptr;
  void SetUp() override {
    VehiclesFixture::SetUp();
    registry = VeduvezVehicleWreckRegistry::Of(world);
  }
  // A vehicle on the floor that its damage model calls a total loss.
  VeduvezBody* Lost(const std::string& id, float x, bool* lost = nullptr) {
    VeduvezBody* v = Spawn(id, {x, 3});
    EXPECT_NE(v, nullptr);
    if (!v) return nullptr;
    v->Vehicle()->Damage.TotalLoss = [lost] { return lost ? *lost : true; };
    return v;
  }
  static Wreck* WreckOf(VeduvezBody* b) { return b ? b->Owner().GetComponent<Wreck>() : nullptr; }
  bool Registered(VeduvezBody* b) const {
    const auto& all = world->Bodies();
    return std::any_of(all.begin(), all.end(), [b](const engine::Ref<VeduvezBody>& r) { return r.Get() == b; });
  }
  // Frames until the wreck has revealed (or `limit` frames).
  int UntilSeparated(Wreck* w, int limit) {
    int n = 0;
    while (w && !w->Separated() && n < limit) {
      Steps(1);
      ++n;
    }
    return n;
  }
};

TEST_F(WreckBreakupTest, ASecondBeginDoesNothing) {
  VeduvezBody* car = Lost("armored_car", 0);
  Wreck::Begin(car, world);
  Wreck::Begin(car, world);
  Wreck::Begin(nullptr, world);
  Wreck::Begin(car, nullptr);
  EXPECT_EQ(car->Owner().GetComponents<Wreck>().size(), 1u);
  EXPECT_EQ(registry->Active.size(), 1u);
}

TEST_F(WreckBreakupTest, TheFirstStepOnlyWaitsAndTwoWrecksAlternateStepByStep) {
  registry->PreparationSeconds = 0;  // the clock is read before each step: one step per frame
  VeduvezBody* a = Lost("armored_car", -20);
  VeduvezBody* b = Lost("jeep", 20);
  Wreck::Begin(a, world);
  Wreck::Begin(b, world);
  Steps(1);
  Wreck* wa = WreckOf(a);
  Wreck* wb = WreckOf(b);
  EXPECT_EQ(wa->PreparationSteps() + wb->PreparationSteps(), 1);
  EXPECT_EQ(wa->Staging(), nullptr);
  Steps(41);
  // Each asked for the next frame once, then they took turns, one step each frame.
  EXPECT_EQ(wa->PreparationSteps() + wb->PreparationSteps(), 42);
  EXPECT_LE(std::abs(wa->PreparationSteps() - wb->PreparationSteps()), 1);
  EXPECT_FALSE(wa->Ready());
  EXPECT_FLOAT_EQ(wa->Age(), 42 * 0.02f);
}

TEST_F(WreckBreakupTest, APreparationSpendsItsOwnShareOfEachFrameAndNoMore) {
  // The real share of 1.5 ms, measured on a clock that moves 1/65536 s (about 15 microseconds, a
  // step's cost) at each reading: the first step of a frame runs unread, then 98 more fit.
  EXPECT_DOUBLE_EQ(registry->PreparationSeconds, 0.0015);
  double clock = 0;
  registry->Clock = [&clock] { return clock += 1.0 / 65536; };
  VeduvezBody* car = Lost("armored_car", 0);
  Steps(30);
  Wreck::Begin(car, world);
  Wreck* w = WreckOf(car);
  int frames = 0, most = 0;
  while (!w->Ready() && frames < 3000) {
    const int before = w->PreparationSteps();
    Steps(1);
    ++frames;
    most = std::max(most, w->PreparationSteps() - before);
  }
  ASSERT_TRUE(w->Ready()) << w->PreparationSteps() << " steps";
  EXPECT_EQ(most, 99);
  EXPECT_GT(w->PreparationSteps(), 20 * most);  // the cut is spread over many frames
}

TEST_F(WreckBreakupTest, APausedWreckNeitherAgesNorPrepares) {
  VeduvezBody* car = Lost("armored_car", 0);
  Wreck::Begin(car, world);
  Wreck* w = WreckOf(car);
  engine::Time::SetTimeScale(0);
  Steps(50);
  EXPECT_EQ(w->Age(), 0);
  EXPECT_EQ(w->PreparationSteps(), 0);
  engine::Time::SetTimeScale(1);
  Steps(2);
  EXPECT_GT(w->PreparationSteps(), 0);
}

TEST_F(WreckBreakupTest, AWreckBreaksIntoBurningFragmentsAndLeavesTheWorldAt22Seconds) {
  registry->PreparationSeconds = 10;  // the whole preparation as fast as the upload gate lets it
  // A fixed cut, whatever instance ids earlier tests used up: this one leaves a piece too small for a body.
  registry->CutSeed = 1;
  VeduvezBody* car = Lost("armored_car", 0);
  Steps(30);
  Wreck::Begin(car, world);
  Wreck* w = WreckOf(car);
  const int frames = UntilSeparated(w, 600);
  ASSERT_TRUE(w->Separated());
  EXPECT_GE(w->SeparatedAt(), Wreck::BreakDelay);
  // One fragment texture per frame: the preparation took at least one frame per fragment.
  const auto& fragments = w->Fragments();
  EXPECT_GE(frames, static_cast<int>(fragments.size()));
  ASSERT_GE(fragments.size(), 10u);
  EXPECT_LE(fragments.size(), 48u);
  int bodies = 0, fires = 0;
  for (size_t i = 0; i < fragments.size(); ++i) {
    const auto& f = fragments[i];
    if (f.Body) {
      ++bodies;
      EXPECT_LT(i, 24u);
      EXPECT_TRUE(f.Body->Simulated());
      EXPECT_TRUE(f.Shape->Enabled());
      EXPECT_LE(f.Shape->Points().size(), 48u);
      EXPECT_NEAR(f.Lifetime, Wreck::Lifetime - w->SeparatedAt(), 1e-4f);
    } else {
      EXPECT_FLOAT_EQ(f.Lifetime, 1.6f + 0.35f * static_cast<float>(i % 3));
    }
    if (f.Fire) {
      ++fires;
      EXPECT_TRUE(f.Body) << "fires sit on physical fragments";
    }
    const float turn = 35.0f + 7.0f * static_cast<float>(i);
    EXPECT_NEAR(std::fabs(f.Spin - (i % 2 == 0 ? turn : -turn)), 0, 30.0f);  // plus the chassis's own spin
  }
  EXPECT_GT(bodies, 5);
  EXPECT_EQ(fires, 2);
  EXPECT_EQ(fragments[0].Spin - fragments[1].Spin, 35.0f + 42.0f);
  // Fragments of one wreck never collide with each other; they joined the body's pieces.
  const Wreck::Fragment* first = nullptr;
  for (const auto& f : fragments)
    if (f.Shape) {
      if (!first) first = &f;
      else EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*first->Shape.Get(), *f.Shape.Get()));
    }
  EXPECT_TRUE(std::any_of(car->Parts()->begin(), car->Parts()->end(),
                          [&](const engine::Ref<VeduvezPart>& p) { return p.Get() == fragments[0].Part.Get(); }));
  // The intact vehicle is switched off.
  EXPECT_FALSE(car->Vehicle()->Enabled());
  EXPECT_FALSE(VeduvezPart::RendererOf(*car)->Enabled());
  EXPECT_FALSE(VeduvezPart::RigidBodyOf(*car)->Simulated());
  // Switched off, every fragment body stops; switched on again, the shown ones move on.
  w->SetEnabled(false);
  for (const auto& f : fragments) EXPECT_TRUE(!f.Body || !f.Body->Simulated());
  w->SetEnabled(true);
  EXPECT_TRUE(fragments[0].Body->Simulated());
  // Unbodied fragments are gone within 2.3 s; the rest are still opaque at age 19 and clear at 22.
  engine::Ref<engine::SceneObject> flying;
  for (const auto& f : fragments)
    if (!f.Body) flying = f.Object;
  Steps(120);
  ASSERT_TRUE(flying);
  EXPECT_FALSE(flying->ActiveSelf());
  while (w->Age() < 18.9f) Steps(1);
  EXPECT_FLOAT_EQ(fragments[0].Renderer->GetColor().a, 1.0f);
  while (w->Age() < 20.5f) Steps(1);
  EXPECT_LT(fragments[0].Renderer->GetColor().a, 0.55f);
  EXPECT_GT(fragments[0].Renderer->GetColor().a, 0.45f);
  Steps(80);
  EXPECT_FALSE(Registered(car));
}

TEST_F(WreckBreakupTest, AFragmentCutFromArtSunkInTheGroundStartsOnTheFloor) {
  // A tank that lost its road wheels lies on its hull shapes with the running gear, which has no
  // shapes, sunk into the ground; here a car is pressed into the ground the same way.
  registry->PreparationSeconds = 10;
  VeduvezBody* car = Lost("armored_car", 0);
  Steps(30);
  for (const auto& ref : *car->Parts())
    if (engine::RigidBody* rb = ref.Get() ? ref->RigidBody.Get() : nullptr) {
      rb->SetType(engine::BodyType::Kinematic);
      rb->SetVelocity({});
      rb->SetPosition(rb->Position() - Vec2(0, 3.6f));
    }
  Steps(1);
  ASSERT_LT(VeduvezPart::ColliderOf(*car)->Bounds().y, -0.5f);
  Wreck::Begin(car, world);
  Wreck* w = WreckOf(car);
  UntilSeparated(w, 600);
  ASSERT_TRUE(w->Separated());
  auto lowest = [](const Wreck::Fragment& f) {
    float y = 1e9f;
    for (const Vec2& p : f.Shape->Points()) y = std::min(y, f.Object->TransformPoint(p).y);
    return y;
  };
  int bodies = 0;
  for (const auto& f : w->Fragments())
    if (f.Body && f.Shape) {
      ++bodies;
      EXPECT_GE(lowest(f), -0.01f) << f.Object->Position().x;
    }
  EXPECT_GT(bodies, 5);
  Steps(60);
  for (const auto& f : w->Fragments())
    if (f.Body && f.Shape) {
      EXPECT_GT(f.Body->Position().y, 0.0f);
      EXPECT_GE(lowest(f), -0.1f) << f.Object->Position().x;
    }
}

TEST_F(WreckBreakupTest, OnlyTheFacesOfAttachedWheelsJoinTheCapture) {
  VeduvezBody* jeep = Spawn("jeep", {0, 3});
  ASSERT_TRUE(jeep);
  VeduvezVehicle* vehicle = jeep->Vehicle();
  auto face = [&](int i) {
    for (engine::SceneObject* o : jeep->Owner().Children())
      if (o->Name() == "Far wheel face " + std::to_string(i - 1)) return o->GetComponent<engine::SpriteRenderer>();
    return static_cast<engine::SpriteRenderer*>(nullptr);
  };
  ASSERT_TRUE(face(1) && face(2));
  vehicle->Damage.IsDetached = [](int index) { return index == 2; };
  std::vector<engine::SpriteRenderer*> capture;
  vehicle->CollectWreckWheelFaces(capture);
  EXPECT_NE(std::find(capture.begin(), capture.end(), face(1)), capture.end());
  EXPECT_EQ(std::find(capture.begin(), capture.end(), face(2)), capture.end());
}

TEST_F(WreckBreakupTest, TheRevealSwitchesOffEverythingThatStepsTheVehicle) {
  registry->PreparationSeconds = 10;
  VeduvezBody* heli = Spawn("combat_helicopter_vehicle", {0, 4});
  ASSERT_TRUE(heli);
  VeduvezVehicle* vehicle = heli->Vehicle();
  Steps(20);
  ASSERT_TRUE(vehicle->SetLift(1));
  Steps(150);  // airborne at full spool, the rotors blurred
  VeduvezVehicleHelicopter* flight = vehicle->Helicopter();
  ASSERT_TRUE(flight && flight->MainRotor() && flight->TailRotor());
  ASSERT_GT(flight->RotorSpeed(), 0.9f);
  vehicle->Damage.TotalLoss = [] { return true; };
  Wreck::Begin(heli, world);
  Wreck* w = WreckOf(heli);
  UntilSeparated(w, 600);
  ASSERT_TRUE(w->Separated());
  EXPECT_FALSE(vehicle->Enabled());
  EXPECT_FALSE(flight->Enabled());
  ASSERT_TRUE(vehicle->Combat() && vehicle->Weapon());
  EXPECT_FALSE(vehicle->Combat()->Enabled());
  EXPECT_FALSE(vehicle->Weapon()->Enabled());
  if (VeduvezVehicleWeapon* second = vehicle->SecondaryWeapon()) {
    EXPECT_FALSE(second->Enabled());
  }
  // The rotors stay dark over the fragments while the spool would still be winding down.
  Steps(60);
  for (auto* rotor : {flight->MainRotor(), flight->TailRotor()})
    for (engine::SceneObject* o : {rotor->Blades(), rotor->Disc(), rotor->Hub()}) {
      const engine::SpriteRenderer* r = o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
      EXPECT_TRUE(!r || !r->Enabled() || !o->ActiveInHierarchy()) << rotor->Label() << " " << o->Name();
    }
}

TEST_F(WreckBreakupTest, AVehicleNoLongerLostAtTheRevealLeavesTheWorldUnbroken) {
  registry->PreparationSeconds = 10;
  bool lost = true;
  VeduvezBody* car = Lost("jeep", 0, &lost);
  Wreck::Begin(car, world);
  Wreck* w = WreckOf(car);
  while (!w->Ready()) Steps(1);
  lost = false;
  Steps(30);
  EXPECT_FALSE(Registered(car));
}

TEST_F(WreckBreakupTest, ANinthWreckRetiresTheOldest) {
  registry->PreparationSeconds = 0;
  std::vector<VeduvezBody*> cars;
  for (int i = 0; i < 9; ++i) {
    cars.push_back(Lost("jeep", -56.0f + 14.0f * static_cast<float>(i)));
    Wreck::Begin(cars.back(), world);
  }
  EXPECT_EQ(registry->Active.size(), 9u);
  Steps(2);
  EXPECT_EQ(registry->Active.size(), 8u);
  EXPECT_FALSE(Registered(cars[0]));
  EXPECT_TRUE(Registered(cars[1]));
}

}  // namespace
