// The module model and the damage chain: set-up, queries, shots and contacts
// spending module health, tyres, glass, severed wheels, and the contact entry.
#include <cmath>

#include "DamageFixture.h"
#include "engine/physics/WheelJoint.h"
#include "engine/render/SpriteRenderer.h"
#include "vehicles/VeduvezVehicleWeapon.h"

using engine::Vec2;
using damage_test::DamageFixture;
using T = VeduvezVehicleTuning;
using H = VeduvezVehicleHealth;

namespace {

// Checks how hits turn into lost module health and what follows from the loss, from the bare
// tuning formulas up to a real collision. Damage enters by three ways: AbsorbShot for rounds,
// AbsorbImpact for a ready impact value, and ReportContact, which first filters a physics contact
// and derives the impact from impulse and speed. Flags such as a detached wheel change at once,
// while joints and bodies change in the next step, so tests call Steps before looking at them. The
// first contact of a new vehicle is swallowed by its spawn shield, and the contact tests spend
// that shield before they measure.
TEST(VehicleTuning, FalloffAndImpactCap) {
  struct Case {
    float distance, falloff;
  } cases[] = {{0, 0.85f}, {0.3f, 0.85f}, {0.6f, 0.75f}, {1.2f, 0.5f}, {2.04f, 0.15f}, {9, 0.15f}};
  // The rows fit 1 - distance / 2.4 held between 0.15 and 0.85: 0.6 gives 0.75, 1.2 gives 0.5, and
  // 0.3 would give 0.875 but is held at 0.85.
  for (const Case& c : cases) EXPECT_NEAR(T::Falloff(c.distance), c.falloff, 1e-5f) << c.distance;
  EXPECT_EQ(T::ClampImpact(50), 34);
  EXPECT_EQ(T::ClampImpact(12), 12);
  // Impact times factor times falloff: 10 x 0.55 x 0.5 = 2.75.
  EXPECT_NEAR(T::Damage(10, 0.55f, 1.2f), 2.75f, 1e-5f);
}

using VehicleHealth = DamageFixture;

TEST_F(VehicleHealth, ModulesAndLayersOfTwoAndThreeWheeledKinds) {
  VeduvezBody* jeep = Parked("jeep", {-6, 3});
  VeduvezBody* car = Parked("armored_car", {6, 3});
  H* j = Health(jeep);
  H* c = Health(car);
  ASSERT_TRUE(j && c);
  EXPECT_EQ(j->ModuleCount(), 7);
  EXPECT_EQ(j->WheelCount(), 2);
  EXPECT_EQ(j->LayerCount(), 9);  // hull, 2 wheels, door closed/open, engine, glass, cabin, sill
  // One layer more than the jeep, for the third wheel, which moves the later layers up by one.
  EXPECT_EQ(c->LayerCount(), 10);
  EXPECT_TRUE(std::isinf(j->ModuleHealth(H::Hull)));
  EXPECT_FLOAT_EQ(j->ModuleHealth(1), 74);
  EXPECT_FLOAT_EQ(j->ModuleHealth(H::Door), 180 * 0.6f);
  EXPECT_FLOAT_EQ(j->ModuleHealth(H::Engine), 96);
  // The empty third wheel slot is destroyed from the start, yet no wheel is reported lost.
  EXPECT_TRUE(j->Module(3).Destroyed);
  EXPECT_FALSE(j->WheelDetached(3));
  EXPECT_TRUE(j->InvalidModule(3));
  EXPECT_FALSE(c->InvalidModule(3));
  // Layer and module numbers differ: both door pictures lead to module 4, engine and glass swap
  // places, and cabin and sill count as hull. Layer 9 is one past the jeep's last and gives 10,
  // which is no module, as there are 7.
  struct Case {
    int layer, module;
  } layers[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 4}, {5, 6}, {6, 5}, {7, 0}, {8, 0}, {9, 10}};
  for (const Case& l : layers) EXPECT_EQ(j->ModuleOfLayer(l.layer), l.module) << l.layer;
  EXPECT_EQ(c->ModuleOfLayer(4), 4);
  EXPECT_EQ(c->ModuleOfLayer(10), 10);
  // Outside a war the hull of a wheeled kind is endless; the battle measure counts the rest.
  EXPECT_FLOAT_EQ(j->BattleHealthRatio(), 1);
  // Two wheels, door, glass and engine: (148 + 108 + 15.6 + 96) x 0.01 = 3.676. The endless hull
  // is left out, since it would make the sum infinite.
  EXPECT_NEAR(j->BattleCondition(), (74 * 2 + 108 + 26 * 0.6f + 96) * 0.01f, 1e-4f);
  EXPECT_FALSE(j->EngineSmoking());
}

TEST_F(VehicleHealth, DoorAndGlassVisibilityFollowTheDoor) {
  VeduvezBody* car = Parked("armored_car");
  H* h = Health(car);
  VeduvezVehicle* v = car->Vehicle();
  engine::SpriteRenderer* door = h->Wear(h->DoorClosedLayer())->Renderer();
  engine::SpriteRenderer* glass = h->Wear(h->GlassLayer())->Renderer();
  EXPECT_TRUE(glass->Enabled());
  EXPECT_EQ(door->GetSprite(), h->Wear(h->DoorClosedLayer())->CurrentSprite());
  v->ToggleDoor();
  EXPECT_FALSE(glass->Enabled());
  // The closed layer's renderer draws the door in both positions and takes over the open layer's
  // sprite. The open layer's own renderer therefore stays off, or the door would be drawn twice.
  EXPECT_EQ(door->GetSprite(), h->Wear(h->DoorOpenLayer())->CurrentSprite());
  EXPECT_FALSE(h->Wear(h->DoorOpenLayer())->Renderer()->Enabled());
  // The door is one module with two layers, and the lookup follows the position it is in now.
  EXPECT_EQ(h->LayerForModule(H::Door), h->DoorOpenLayer());
  v->ToggleDoor();
  EXPECT_TRUE(glass->Enabled());
}

TEST_F(VehicleHealth, ShotsStripTheTyreThenTearTheWheelOff) {
  VeduvezBody* car = Parked("armored_car");
  H* h = Health(car);
  VeduvezPart* wheel = PartOf(car, 1);
  const Vec2 centre = PositionOf(wheel);
  h->AbsorbShot(1, centre, {1, 0}, 408, std::nullopt);  // impact 34
  // At the wheel's centre a shot takes 1.43 health per point of impact: 34 x 1.43 = 48.62. That
  // leaves 25.38, so the tyre goes but the wheel holds until the second shot.
  EXPECT_NEAR(h->ModuleHealth(1), 74 - 48.62f, 1e-3f);
  EXPECT_TRUE(h->TreadLost(1));
  EXPECT_TRUE(car->Vehicle()->Damage.Tread(1));
  EXPECT_TRUE(h->Wear(1)->Deflated());
  EXPECT_FALSE(h->WheelDetached(1));
  h->AbsorbShot(1, centre, {1, 0}, 408, std::nullopt);
  EXPECT_TRUE(h->Module(1).Destroyed);
  EXPECT_TRUE(h->WheelDetached(1));
  EXPECT_TRUE(car->Vehicle()->Damage.Detached(1));
  // The body work waits for the next step: the axle still holds until then.
  ASSERT_TRUE(h->HasPendingWork());
  EXPECT_TRUE(car->Vehicle()->WheelAxle(1)->Enabled());
  Steps(1);
  EXPECT_FALSE(car->Vehicle()->WheelAxle(1)->Enabled());
  ASSERT_EQ(h->Severed().size(), 1u);
  // A severed wheel is dragged as itself, while a wheel still on its axle resolves to the chassis
  // piece.
  EXPECT_EQ(h->DragPart(*wheel), wheel);
  EXPECT_EQ(h->DragPart(*PartOf(car, 2)), PartOf(car, 0));
  EXPECT_FALSE(h->TotalLoss());
}

TEST_F(VehicleHealth, GlassShattersUnderOneHeavyShot) {
  VeduvezBody* car = Parked("armored_car");
  H* h = Health(car);
  h->AbsorbShot(H::Glass, h->ModuleCenter(H::Glass), {1, 0}, 408, std::nullopt);
  EXPECT_TRUE(h->GlassShattered());
  EXPECT_FALSE(h->Wear(h->GlassLayer())->Renderer()->Enabled());
  // A light shot only cracks it: crack pixels in the crack colour through the hit point.
  VeduvezBody* jeep = Parked("jeep", {8, 3});
  H* j = Health(jeep);
  // 24 / 12 is an impact of 2, against 34 for the shot above.
  j->AbsorbShot(H::Glass, j->ModuleCenter(H::Glass), {1, 0}, 24, std::nullopt);
  EXPECT_FALSE(j->GlassShattered());
  int cracked = 0;
  for (const Pixel& p : j->Wear(j->GlassLayer())->Material()) cracked += p == Pixel(186, 232, 236, 205) ? 1 : 0;
  EXPECT_GT(cracked, 10);
}

TEST_F(VehicleHealth, HullContactsPassOnOnlyTheSharesAboveTheMinimum) {
  struct Case {
    float impact;
    bool engine, door, glass, wheels;
  } cases[] = {{6, false, true, false, false}, {10, true, true, true, false}, {24, true, true, true, true}};
  // Placed 12 apart, at -20, -8 and 4, so that every case gets an undamaged jeep of its own.
  float x = -20;
  for (const Case& c : cases) {
    VeduvezBody* car = Parked("jeep", {x, 3});
    x += 12;
    H* h = Health(car);
    // Copies of the states, not references, because the impact below changes the originals.
    const H::ModuleState before[] = {h->Module(1), h->Module(H::Engine), h->Module(H::Door), h->Module(H::Glass)};
    h->AbsorbImpact(H::Hull, PositionOf(PartOf(car, 0)), {1, 0}, c.impact, std::nullopt);
    // Comparing the two booleans checks both directions: a module must lose health where the row
    // says so and must keep it where it does not.
    EXPECT_EQ(h->ModuleHealth(1) < before[0].Health, c.wheels) << c.impact;
    EXPECT_EQ(h->ModuleHealth(H::Engine) < before[1].Health, c.engine) << c.impact;
    EXPECT_EQ(h->ModuleHealth(H::Door) < before[2].Health, c.door) << c.impact;
    EXPECT_EQ(h->ModuleHealth(H::Glass) < before[3].Health, c.glass) << c.impact;
    EXPECT_TRUE(std::isinf(h->ModuleHealth(H::Hull)));
    // One contact counts as one visual change, even when its shares reach several modules.
    EXPECT_EQ(h->VisualRevision(), 1u);
  }
}

TEST_F(VehicleHealth, ACriticalWheelBreaksAtOnceUnderAStrongContact) {
  VeduvezBody* car = Parked("armored_car");
  H* h = Health(car);
  const Vec2 centre = PositionOf(PartOf(car, 2));
  h->AbsorbShot(2, centre, {1, 0}, 12 * 22, std::nullopt);  // impact 22: 74 - 31.46 = 42.54
  h->AbsorbShot(2, centre, {1, 0}, 12 * 20, std::nullopt);  // 28.6 more: 13.94, critical
  ASSERT_TRUE(h->ModuleCriticalState(2));
  // 2.2 times the ordinary cap of 34, so a critical wheel lets much stronger impacts through.
  EXPECT_NEAR(h->ModuleImpactCap(2), 74.8f, 1e-4f);
  // Struck 3 units off centre, the falloff is 0.15 and plain damage would be 17 x 0.55 x 0.15 =
  // 1.4, far less than the 13.94 left. The wheel breaks because it is critical, not because its
  // health is used up.
  h->AbsorbImpact(2, centre + Vec2{3, 0}, {1, 0}, 17, std::nullopt);
  EXPECT_TRUE(h->Module(2).Destroyed);
}

// ---------------------------------------------------------------- the contact entry

struct Contacts : DamageFixture {
  engine::Collider* other = nullptr;
  VeduvezBody* car = nullptr;
  H* h = nullptr;
  void SetUp() override {
    // The base set-up comes first, as Parked relies on it.
    DamageFixture::SetUp();
    car = Parked("armored_car");
    h = Health(car);
    // A foreign body for the hand-made contacts. It stands far from the car, so the contacts come
    // from the ReportContact calls and not from touching it.
    auto* rock = engine::SceneObject::Create("Rock");
    rock->SetPosition(Vec2(30, 30));
    rock->AddComponent<engine::RigidBody>();
    other = rock->AddComponent<engine::BoxCollider>();
  }
  // Returns the health lost, or 0 when the contact is refused. The hit is at the wheel's centre,
  // where the falloff is at its highest, 0.85.
  float WheelLoss(float impulse, float speed, float now) {
    VeduvezPart* wheel = PartOf(car, 1);
    const float before = h->ModuleHealth(1);
    h->ReportContact(*wheel, other, PositionOf(wheel), impulse, speed, now);
    return before - h->ModuleHealth(1);
  }
};

TEST_F(Contacts, FirstLandingIsShieldedThenImpulseAndSpeedGiveTheImpact) {
  VeduvezPart* wheel = PartOf(car, 1);
  EXPECT_TRUE(h->SpawnShielded());
  // The shield refuses this contact whatever its strength and is then gone; the same 20 and 6 cost
  // the wheel 14 x 0.55 x 0.85 = 6.545 in the first row below.
  EXPECT_FALSE(h->ReportContact(*wheel, other, PositionOf(wheel), 20, 6, 1));
  EXPECT_FALSE(h->SpawnShielded());
  // A wheel struck at its centre: damage = impact x 0.55 x 0.85.
  struct Case {
    // At impulse 20 the speeds 6, 4 and 2 give 14, 7 and 0. An impulse of 7 is too weak, and
    // 1600.5 lies just above the accepted limit and is refused rather than capped.
    float impulse, speed, impact;
  } cases[] = {{20, 6, 14}, {20, 4, 7}, {20, 2, 0}, {7, 8, 0}, {1600.5f, 8, 0}, {10, 12, 7}};
  float now = 2;
  for (const Case& c : cases) {
    EXPECT_NEAR(WheelLoss(c.impulse, c.speed, now), c.impact * 0.55f * 0.85f, 1e-3f) << c.impulse << " " << c.speed;
    // A full second between contacts keeps the cooldown from refusing the next row.
    now += 1;
  }
}

TEST_F(Contacts, TheSameBodyOnTheSameModuleCountsOncePerCooldown) {
  VeduvezPart* chassis = PartOf(car, 0);
  VeduvezPart* wheel = PartOf(car, 1);
  h->ReportContact(*wheel, other, PositionOf(wheel), 20, 6, 0);  // the spawn shield
  EXPECT_TRUE(h->ReportContact(*wheel, other, PositionOf(wheel), 20, 6, 1));
  // Refused 0.1 s after the accepted contact. The chassis is accepted at the same moment, because
  // the cooldown is kept per module.
  EXPECT_FALSE(h->ReportContact(*wheel, other, PositionOf(wheel), 20, 6, 1.1f));
  EXPECT_TRUE(h->ReportContact(*chassis, other, PositionOf(chassis), 20, 6, 1.1f));
  // This is 0.15 s after the accepted contact but 0.05 s after the refused one, so a refused
  // contact must not restart the cooldown.
  EXPECT_TRUE(h->ReportContact(*wheel, other, PositionOf(wheel), 20, 6, 1.15f));
  // Bad numbers and the vehicle's own pieces are ignored.
  EXPECT_FALSE(h->ReportContact(*wheel, other, PositionOf(wheel), NAN, 6, 5));
  EXPECT_FALSE(h->ReportContact(*wheel, other, PositionOf(wheel), 20, -1, 5));
  EXPECT_FALSE(h->ReportContact(*wheel, PartOf(car, 2)->Collider.Get(), PositionOf(wheel), 20, 6, 5));
}

TEST_F(Contacts, AWheelBrokenInAContactCallbackLeavesItsBodyAloneUntilTheNextStep) {
  VeduvezPart* wheel = PartOf(car, 1);
  const Vec2 centre = PositionOf(wheel);
  h->ReportContact(*wheel, other, centre, 20, 6, 0);  // the spawn shield
  h->AbsorbShot(1, centre, {1, 0}, 12 * 22, std::nullopt);
  // Leaves 74 - 31.46 - 28.6 = 13.94 health, which is critical, so that the next contact can break
  // the wheel.
  h->AbsorbShot(1, centre, {1, 0}, 12 * 20, std::nullopt);
  ASSERT_TRUE(h->ModuleCriticalState(1));
  ASSERT_TRUE(h->ReportContact(*wheel, other, centre, 40, 8, 1));
  EXPECT_TRUE(h->WheelDetached(1));
  // The model already reports the wheel as detached, but the joint is untouched and nothing is
  // listed as severed. Code that needs the bodies apart has to wait for the step.
  EXPECT_TRUE(car->Vehicle()->WheelAxle(1)->Enabled());
  EXPECT_TRUE(h->Severed().empty());
  Steps(1);
  EXPECT_FALSE(car->Vehicle()->WheelAxle(1)->Enabled());
  EXPECT_EQ(h->Severed().size(), 1u);
}

TEST_F(Contacts, AContactOnTheBarrelMarksTheWeaponNotTheHull) {
  VeduvezVehicleWeapon* gun = car->Vehicle()->Weapon();
  ASSERT_TRUE(gun && gun->Collider());
  VeduvezPart* barrel = gun->Barrel()->GetComponent<VeduvezPart>();
  ASSERT_TRUE(barrel);
  VeduvezPart* wheel = PartOf(car, 1);
  h->ReportContact(*wheel, other, PositionOf(wheel), 20, 6, 0);  // the spawn shield
  const Vec2 at = gun->Collider()->Bounds().center();
  // Taken before the contact, to show that the hull's shape stays as it was.
  const int hullRevision = h->Wear(0)->GeometryRevision();
  ASSERT_TRUE(h->ReportContact(*barrel, other, at, 400, 8, 1));
  bool marked = false;
  // The callback may run for several weapon surfaces, so the flag is accumulated and one dirty
  // surface is enough.
  hooks->WeaponWear(*car, [&](VeduvezVehicleWear& w) { marked = marked || w.Dirty(); });
  EXPECT_TRUE(marked);
  EXPECT_FALSE(h->Wear(0)->Dirty());
  EXPECT_EQ(h->Wear(0)->GeometryRevision(), hullRevision);
  // A blast beside the muzzle presses the hull at the barrel when it lies nearer.
  const Vec2 beside = at + Vec2{0, 0.6f};
  Vec2 point;
  ASSERT_TRUE(h->TryPressurePoint(H::Hull, beside, point));
  // The barrel may offer a nearer point than the chassis piece but must not give a farther one;
  // 1e-4 allows for rounding.
  EXPECT_LE((point - beside).Length(), (PartOf(car, 0)->ClosestPoint(beside) - beside).Length() + 1e-4f);
}

TEST_F(Contacts, AHeavyTankAcceptsEightTimesTheImpulse) {
  VeduvezBody* tank = Parked("heavy_tank", {-20, 3});
  H* t = Health(tank);
  VeduvezPart* chassis = PartOf(tank, 0);
  t->ReportContact(*chassis, other, PositionOf(chassis), 20, 6, 0);
  // The limit is inclusive: 8 x 1600 = 12800 passes and 12801 does not. The second try comes a
  // second later, so the cooldown plays no part in it.
  EXPECT_TRUE(t->ReportContact(*chassis, other, PositionOf(chassis), 12800, 8, 1));
  EXPECT_FALSE(t->ReportContact(*chassis, other, PositionOf(chassis), 12801, 8, 2));
  VeduvezPart* wheel = PartOf(car, 1);
  h->ReportContact(*wheel, other, PositionOf(wheel), 20, 6, 0);
  EXPECT_TRUE(h->ReportContact(*wheel, other, PositionOf(wheel), 1600, 8, 1));
}

TEST_F(Contacts, ARealCollisionReachesTheModelThroughThePiece) {
  // Dropped from a height, the car's landing is shielded; a crate falling on it later counts.
  VeduvezBody* falling = Spawn("jeep", {-30, 4});
  H* j = Health(falling);
  // Lets the jeep land and use up its shield; otherwise the block's hit could be the one that is
  // swallowed.
  Steps(60);
  EXPECT_FALSE(j->SpawnShielded());
  auto* block = engine::SceneObject::Create("Block");
  block->SetPosition(PositionOf(PartOf(falling, 0)) + Vec2{0, 6});
  auto* rb = block->AddComponent<engine::RigidBody>();
  // Automatic mass is switched off before the mass of 60 is set by hand.
  rb->SetUseAutoMass(false);
  rb->SetMass(60);
  rb->SetVelocity({0, -14});
  block->AddComponent<engine::BoxCollider>()->SetSize({2, 1});
  // Read after the landing, so that a later rise can be put down to the block. The revision is
  // used because it does not depend on which module the block strikes.
  const uint32_t before = j->VisualRevision();
  Steps(40);
  EXPECT_GT(j->VisualRevision(), before);
}

}  // namespace
