// The heavy tank's modules: its damage rule for shots, pressure and contacts,
// road wheels and track, drive condition, status line and the wreck.
#include <cmath>

#include "DamageFixture.h"
#include "vehicles/VeduvezTankHatch.h"
#include "vehicles/VeduvezTankTracks.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/WheelJoint.h"

using engine::Vec2;
using damage_test::DamageFixture;
using H = VeduvezVehicleHealth;

namespace {

// Gives each test a freshly parked heavy tank and its health model. A failed ASSERT in SetUp keeps
// the test body from running, so tests may use both pointers unchecked.
struct Tank : DamageFixture {
  VeduvezBody* tank = nullptr;
  H* h = nullptr;
  void SetUp() override {
    // The base fixture must be set up first, since Parked and Health rely on it.
    DamageFixture::SetUp();
    tank = Parked("heavy_tank");
    h = Health(tank);
    ASSERT_TRUE(h);
  }
  // The engine loses dose x 1.6 x 0.55, with the dose counted up to 240. A dose of 300 therefore
  // costs 240 x 0.88 = 211.2.
  void PressEngine(float dose) { h->ReceivePressure(H::Engine, h->EnginePoint(), {0, -1}, dose, std::nullopt, 0); }
};

TEST_F(Tank, ModulesLayersAndTheFirstStatus) {
  EXPECT_EQ(h->ModuleCount(), 15);
  EXPECT_EQ(h->LayerCount(), 11);
  // Every critical limit in the table is 0.3 of the module's full health, for example 900 x 0.3 =
  // 270 for the hull.
  struct Case {
    int module;
    float health, critical;
  } cases[] = {{0, 900, 270}, {4, 180, 54}, {6, 360, 108}, {7, 260, 78}, {8, 160, 48}, {14, 160, 48}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(h->ModuleHealth(c.module), c.health) << c.module;
    EXPECT_FLOAT_EQ(h->Module(c.module).CriticalLimit, c.critical) << c.module;
    EXPECT_FLOAT_EQ(h->ModuleImpactCap(c.module), 85) << c.module;
  }
  // The hatch and track layers wear the renderers that those parts already own, so damage shows on
  // the real lid and track backing.
  EXPECT_EQ(h->Wear(H::TankHatchLayer)->Renderer(), tank->Vehicle()->Hatch()->LidRenderer());
  EXPECT_EQ(h->Wear(H::TankNearTrackLayer)->Renderer(), tank->Vehicle()->Tracks()->NearBacking());
  EXPECT_FLOAT_EQ(h->DriveCondition(), 1);
  EXPECT_EQ(h->TankDamageStatus(), "");
  EXPECT_FALSE(h->TreadLost(1));
  EXPECT_EQ(h->TankHullModule(h->EnginePoint()), H::Engine);
}

TEST_F(Tank, AHullShotSpillsIntoTheEngineByDistance) {
  // The shot names the hull but lands on the engine point, at distance 0. The engine takes 0.3 of
  // the hull's loss: 24.752 x 0.3 = 7.4256.
  h->AbsorbShot(H::Hull, h->EnginePoint(), {1, 0}, 408, std::nullopt);
  EXPECT_NEAR(h->ModuleHealth(H::Hull), 900 - 24.752f, 1e-3f);
  EXPECT_NEAR(h->ModuleHealth(H::Engine), 360 - 7.4256f, 1e-3f);
  // A second, undamaged tank, so that its engine loss comes from the distant shot alone.
  VeduvezBody* other = Parked("heavy_tank", {30, 3});
  H* o = Health(other);
  // Two units off, the spill falls to a fifth: 7.4256 x 0.2 = 1.4851.
  Vec2 away = o->EnginePoint() + Vec2{2, 0};
  o->AbsorbShot(H::Hull, away, {1, 0}, 408, std::nullopt);
  EXPECT_NEAR(o->ModuleHealth(H::Engine), 360 - 1.4851f, 1e-3f);
}

TEST_F(Tank, EnginePressureAndAShotOnADeadEngine) {
  PressEngine(300);
  EXPECT_NEAR(h->ModuleHealth(H::Engine), 360 - 211.2f, 1e-3f);
  EXPECT_FLOAT_EQ(h->ModuleHealth(H::Hull), 900);  // pressure does not spill
  EXPECT_EQ(h->TankDamageStatus(), "发动机受损 · 动力下降");
  // The engine has 148.8 left after the first dose, so another 211.2 finishes it.
  PressEngine(300);
  EXPECT_TRUE(h->EngineDead());
  EXPECT_EQ(tank->Vehicle()->Engine(), VeduvezEngineState::Dead);
  EXPECT_FLOAT_EQ(h->DriveCondition(), 0);
  EXPECT_EQ(h->TankDamageStatus(), "发动机损毁");
  // The vehicle's Damage hook must pass on the same text as the health model.
  EXPECT_EQ(tank->Vehicle()->Damage.TankDamageStatus(), "发动机损毁");
  const float hull = h->ModuleHealth(H::Hull);
  h->AbsorbShot(H::Engine, h->EnginePoint(), {1, 0}, 408, std::nullopt);
  // A dead engine lets part of the shot through to the hull: 6.8, against 24.752 for the same
  // round aimed at the hull itself.
  EXPECT_NEAR(hull - h->ModuleHealth(H::Hull), 6.8f, 1e-3f);
}

TEST_F(Tank, DriveConditionFollowsTheEngineAndTheRoadWheels) {
  // Solved backwards from the pressure rule: a dose of about 204.5 stays under the 240 limit and
  // costs exactly 180.
  PressEngine(180 / (1.6f * 0.55f));  // engine 180
  EXPECT_NEAR(h->ModuleHealth(H::Engine), 180, 1e-3f);
  // 234 is 0.65 of the engine's 360. With 180 left the condition is 0.4 + 0.6 x 0.769 = 0.8615.
  EXPECT_NEAR(h->DriveCondition(), 0.4f + 0.6f * 180 / 234, 1e-4f);
  // Losing one road wheel breaks the track at once.
  VeduvezPart* wheel = PartOf(tank, 3);
  // Road wheel modules are numbered wheel + 7, so wheel 3 is module 10. The loop stops at the shot
  // that severs it.
  for (int i = 0; i < 3 && !h->WheelDetached(3); ++i) h->AbsorbShot(10, PositionOf(wheel), {1, 0}, 408, std::nullopt);
  ASSERT_TRUE(h->WheelDetached(3));
  EXPECT_TRUE(h->TrackBroken());
  EXPECT_TRUE(tank->Vehicle()->Tracks()->Broken());
  // The engine still has 180 health, so the zero comes from the broken track alone. The status
  // line likewise names the track before the weakened engine.
  EXPECT_FLOAT_EQ(h->DriveCondition(), 0);
  EXPECT_EQ(h->TankDamageStatus(), "履带断裂 · 无法行驶");
  EXPECT_TRUE(tank->Vehicle()->Damage.Detached(3));
  // No step has run since the shots: a shot severs the wheel's body directly, unlike the blast and
  // the contact in the next test.
  ASSERT_FALSE(h->Severed().empty());
}

TEST_F(Tank, ABlastOrAContactSeversARoadWheelAtTheNextStepNotInsideItself) {
  auto* rock = engine::SceneObject::Create("Rock");
  // A collider that belongs to no vehicle, to stand as the other side of the reported contacts.
  auto* stone = rock->AddComponent<engine::BoxCollider>();
  for (const bool contact : {false, true}) {
    SCOPED_TRACE(contact ? "contact" : "blast");
    // The blast pass has already cost the first tank its wheel 3, so the contact pass needs
    // another tank, parked clear of it.
    VeduvezBody* t = contact ? Parked("heavy_tank", {0, 14}) : tank;
    ASSERT_TRUE(t);
    H* health = Health(t);
    const int wheel = 3, module = wheel + 7;
    VeduvezPart* part = PartOf(t, wheel);
    engine::WheelJoint* axle = t->Vehicle()->WheelAxle(wheel);
    ASSERT_TRUE(axle && axle->Enabled());
    Vec2 point;
    ASSERT_TRUE(health->TryPressurePoint(module, PositionOf(part) + Vec2{0, -3}, point));
    float now = 10;
    for (int i = 0; i < 20 && !health->WheelDetached(wheel); ++i) {
      // The time moves on by 1 with each report, so no two contacts carry the same moment.
      if (contact) health->ReportContact(*part, stone, point, 200, 10, now += 1);
      else health->ReceivePressure(module, point, {0, 1}, 240, std::nullopt, 0);
    }
    ASSERT_TRUE(health->WheelDetached(wheel));
    EXPECT_TRUE(health->TrackBroken());  // counted at once
    EXPECT_TRUE(axle->Enabled());        // the bodies wait
    // Severed lists wheels whose bodies have been handled, so it stays empty while WheelDetached
    // is already true.
    EXPECT_TRUE(health->Severed().empty());
    EXPECT_FALSE(t->Vehicle()->Tracks()->Broken());
    EXPECT_TRUE(health->HasPendingWork());
    Steps(1);
    EXPECT_FALSE(axle->Enabled());
    ASSERT_EQ(health->Severed().size(), 1u);
    EXPECT_TRUE(t->Vehicle()->Tracks()->Broken());
    EXPECT_FALSE(health->HasPendingWork());
  }
}

TEST_F(Tank, TheHullWrecksTheTankOnlyAtZeroOutsideABattle) {
  int wrecks = 0;
  VeduvezVehicleWreckEvent seen;
  hooks->Wrecked.Subscribe([&](H&, const VeduvezVehicleWreckEvent& e) {
    ++wrecks;
    seen = e;
  });
  Vec2 point;
  ASSERT_TRUE(h->TryPressurePoint(H::Hull, PositionOf(PartOf(tank, 0)) + Vec2{-2, 6}, point));
  // 225 is a quarter of the hull's 900 and lies below its critical limit of 270. Outside a battle,
  // passing either mark must not end the tank.
  for (int i = 0; i < 30 && h->ModuleHealth(H::Hull) >= 225; ++i)
    h->ReceivePressure(H::Hull, point, {0, -1}, 240, std::nullopt, 0);
  ASSERT_LT(h->ModuleHealth(H::Hull), 225);
  EXPECT_GT(h->ModuleHealth(H::Hull), 0);
  EXPECT_TRUE(h->ModuleCriticalState(H::Hull));
  EXPECT_FALSE(h->TotalLoss());
  EXPECT_EQ(h->TankDamageStatus(), "装甲严重受损");
  for (int i = 0; i < 40 && !h->TotalLoss(); ++i) h->ReceivePressure(H::Hull, point, {0, -1}, 240, std::nullopt, 0);
  EXPECT_TRUE(h->TotalLoss());
  // For the tank this flag turns at once with the total loss, while the hatch it stands beside
  // breaks only at the step.
  EXPECT_TRUE(h->DoorRemoved());
  // Inside the blast the tank counts as wrecked; its bodies change at the next step.
  EXPECT_FALSE(tank->Vehicle()->Hatch()->Broken());
  EXPECT_EQ(wrecks, 0);
  Steps(1);
  EXPECT_TRUE(tank->Vehicle()->Hatch()->Broken());
  EXPECT_TRUE(tank->Vehicle()->Tracks()->Broken());
  EXPECT_EQ(h->TankDamageStatus(), "坦克已报废");
  EXPECT_EQ(wrecks, 1);
  EXPECT_EQ(seen.End, VeduvezVehicleEnd::TankWrecked);
  // A tank worn down to zero leaves no fire, unlike the armored car's cook-off, whose event asks
  // for one.
  EXPECT_FALSE(seen.IgniteFire);
}

TEST_F(Tank, InABattleTheHullCooksOffBelowItsLimit) {
  battle = true;
  Vec2 point;
  ASSERT_TRUE(h->TryPressurePoint(H::Hull, PositionOf(PartOf(tank, 0)) + Vec2{-2, 6}, point));
  // Point and dose match the test above, where the hull sank below 225 without a loss. Only the
  // battle flag makes it cook off here.
  for (int i = 0; i < 30 && !h->CookedOff(); ++i) h->ReceivePressure(H::Hull, point, {0, -1}, 240, std::nullopt, 0);
  ASSERT_TRUE(h->CookedOff());
  EXPECT_TRUE(h->Module(H::Hull).Destroyed);
  Steps(1);
  EXPECT_TRUE(h->TotalLoss());
  EXPECT_TRUE(h->TrackBroken());
}

}  // namespace
