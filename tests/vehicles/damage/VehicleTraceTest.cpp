// Traces through a vehicle's modules, the colliders rebuilt from the wear,
// severed pieces coming back into collision, and the release.
#include <cmath>

#include "DamageFixture.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelJoint.h"
#include "engine/render/SpriteRenderer.h"
#include "weapons/VeduvezProjectileProfile.h"

using engine::Vec2;
using damage_test::DamageFixture;
using H = VeduvezVehicleHealth;

namespace {

using Traces = DamageFixture;

// Trace reports one module per call and skips the keys in visited. Repeating the same ray while
// adding each hit therefore walks through the car layer by layer.
TEST_F(Traces, AShotTracedThroughTheModulesFindsTheNextOneBehindEachVisited) {
  VeduvezBody* car = Parked("armored_car");
  H* h = Health(car);
  // Straight down through the middle of the door: door, then what lies under it.
  const Vec2 door = h->ModuleCenter(H::Door);
  const Vec2 origin = door + Vec2{0, 8};
  VeduvezHit hit;
  H::KeySet visited;
  std::vector<int> modules;
  for (int i = 0; i < 4 && h->Trace(origin, {0, -1}, 20, hit, &visited, nullptr); ++i) {
    ASSERT_EQ(hit.VehicleHealth.Get(), h);
    modules.push_back(hit.VehicleModule);
    // Without this the next pass would stop at the same module again.
    visited.insert(h->ContactKey(hit.VehicleModule));
    EXPECT_LT(hit.Point.y, origin.y);
  }
  ASSERT_GE(modules.size(), 2u);
  // Every module is met once, and the door lies on the way.
  for (size_t i = 0; i < modules.size(); ++i)
    for (size_t k = i + 1; k < modules.size(); ++k) EXPECT_NE(modules[i], modules[k]);
  EXPECT_NE(std::find(modules.begin(), modules.end(), H::Door), modules.end());
  // The weapon service finds the same first module through its vehicle slot.
  VeduvezHit first;
  // An empty visited set makes this the plain first hit, the one a weapon's trace has to agree
  // with.
  ASSERT_TRUE(h->Trace(origin, {0, -1}, 20, first, nullptr, nullptr));
  const VeduvezHit served = Service()->TraceFrom(origin, {0, -1}, 20, nullptr, {});
  EXPECT_EQ(served.VehicleHealth.Get(), h);
  EXPECT_EQ(served.VehicleModule, first.VehicleModule);
}

TEST_F(Traces, AServiceShotStrikesTheModuleItsTraceFound) {
  VeduvezBody* jeep = Parked("jeep");
  H* h = Health(jeep);
  const Vec2 origin = h->ModuleCenter(H::Door) + Vec2{0, 8};
  const VeduvezHit hit = Service()->TraceFrom(origin, {0, -1}, 20, nullptr, {});
  // The ray must have met this jeep, or the module number and layer used below would mean nothing.
  ASSERT_EQ(hit.VehicleHealth.Get(), h);
  const int module = hit.VehicleModule;
  const float before = h->ModuleHealth(module);
  VeduvezProjectileProfile round;
  round.RoundDamage = 240;  // impact 20
  // Read just before the strike, so that the check after it proves a single strike raises the
  // revision by exactly one.
  const uint32_t revision = h->VisualRevision();
  Service()->Strike(nullptr, {0, -1}, hit, &round, nullptr, {});
  EXPECT_EQ(h->VisualRevision(), revision + 1);
  // The hull of a wheeled kind never loses health outside a war; any other module does.
  if (module == H::Hull) EXPECT_TRUE(std::isinf(h->ModuleHealth(module)));
  else EXPECT_LT(h->ModuleHealth(module), before);
  // The layer comes from the hit itself, so the mark must land on the picture the ray struck.
  EXPECT_TRUE(h->Wear(*hit.VehicleLayer)->Dirty());
}

TEST_F(Traces, TheGlassStopsARayUntilItShattersThenTheDriverIsHit) {
  VeduvezBody* car = Spawn("armored_car", {0, 4});
  Steps(40);
  VeduvezBody* driver = world->SpawnDriver(Index("vonnel_person"), car);
  ASSERT_TRUE(driver);
  H* h = Health(car);
  // From inside the window toward the driver's seat.
  const Vec2 glass = h->ModuleCenter(H::Glass);
  VeduvezHit hit;
  ASSERT_TRUE(h->Trace(glass, {-1, 0}, 5, hit, nullptr, nullptr));
  EXPECT_EQ(hit.VehicleModule, H::Glass);
  EXPECT_EQ(hit.VehicleHealth.Get(), h);
  // One round of 408 shatters the glass at once; no step is needed before the same ray is traced
  // again.
  h->AbsorbShot(H::Glass, glass, {-1, 0}, 408, std::nullopt);
  ASSERT_TRUE(h->GlassShattered());
  // Once it has shattered the ray reaches the seated driver: a person hit, carrying no vehicle.
  VeduvezHit through;
  ASSERT_TRUE(h->Trace(glass, {-1, 0}, 5, through, nullptr, nullptr));
  EXPECT_FALSE(through.VehicleHealth.Get());
  // The hit carries only a collider, so the part is found from it and its owner compared with the
  // driver.
  const VeduvezPart* piece = VeduvezWeaponService::PieceOf(through.Collider.Get());
  const bool driverHit = piece && piece->Owner.Get() == driver;
  EXPECT_TRUE(driverHit);
}

TEST_F(Traces, AnOpenDoorIsHitAsTheOpenImageAndATornOffDoorNotAtAll) {
  VeduvezBody* car = Parked("armored_car");
  H* h = Health(car);
  car->Vehicle()->ToggleDoor();
  // Across the open leaf from the side.
  const engine::Rect leaf = car->Vehicle()->Profile().OpenLeafRect();
  // The leaf's centre goes from the profile's coordinates to the chassis' local space and then to
  // the world, so it follows the car wherever it came to rest.
  const Vec2 leafCentre = PartOf(car, 0)->OwnerPtr()->TransformPoint(car->Vehicle()->Profile().LocalPoint(leaf.center()));
  VeduvezHit hit;
  // The hull and engine are skipped because they could stop the sideways ray before it reaches the
  // open leaf.
  H::KeySet skipHull{h->ContactKey(H::Hull), h->ContactKey(H::Engine)};
  ASSERT_TRUE(h->Trace(leafCentre + Vec2{-8, 0}, {1, 0}, 16, hit, &skipHull, nullptr));
  // The open door has its own wear layer but remains the same module, so damage to either picture
  // counts against one door.
  EXPECT_EQ(hit.VehicleLayer, h->DoorOpenLayer());
  EXPECT_EQ(hit.VehicleModule, H::Door);
  // The door has 180 health and a dose of 100 already does 195, so 200 is certain to tear it off.
  h->ReceivePressure(H::Door, leafCentre, {1, 0}, 200, std::nullopt, 0);
  Steps(1);
  ASSERT_TRUE(h->DoorRemoved());
  // Nine rays, from 1 below the centre to 1 above it in steps of 0.25. They may strike something
  // else, but never the door that is gone.
  for (float dy = -1; dy <= 1; dy += 0.25f) {
    VeduvezHit again;
    if (h->Trace(leafCentre + Vec2{-8, dy}, {1, 0}, 16, again, &skipHull, nullptr)) {
      EXPECT_NE(again.VehicleModule, H::Door);
    }
  }
}

TEST_F(Traces, MergeCellsJoinsRunsRowByRow) {
  VeduvezBody* car = Parked("armored_car");
  H* h = Health(car);
  const float ppu = static_cast<float>(car->Vehicle()->Profile().PixelsPerUnit());
  // Cells (0,0), (1,0) and (0,1) of a 3 x 2 grid with 10-pixel cells.
  std::vector<bool> cells{true, true, false, true, false, false};
  const auto rects = h->MergeCells(cells, 3, 2, 10, {0, 0});
  // The run in row 0 is two cells wide and the one in row 1 only one, so they cannot join into one
  // rectangle.
  ASSERT_EQ(rects.size(), 2u);
  // Two cells of 10 pixels make 20, divided by the pixels per unit to give local units.
  EXPECT_EQ(rects[0], (engine::Rect{0, 0, 20 / ppu, 10 / ppu}));
  EXPECT_EQ(rects[1], (engine::Rect{0, 10 / ppu, 10 / ppu, 10 / ppu}));
  // A full block becomes one rectangle.
  std::vector<bool> block(6, true);
  // Runs of equal width in neighbouring rows do join, so 3 x 2 full cells give one box. The start
  // offset has no effect on the count.
  EXPECT_EQ(h->MergeCells(block, 3, 2, 10, {5, 5}).size(), 1u);
}

TEST_F(Traces, AChassisWithNothingLeftHasNoColliderAndIsHidden) {
  VeduvezBody* car = Parked("jeep");
  H* h = Health(car);
  // The hull and all these layers are emptied together, because any pixels left in one of them
  // could still give the chassis a shape.
  for (int layer : {0, h->DoorClosedLayer(), h->DoorOpenLayer(), h->CabinLayer(), h->SillLayer()})
    if (std::vector<Pixel>* px = H::EditablePixels(*h->Wear(layer))) std::fill(px->begin(), px->end(), Pixel());
  // The pixels were cleared directly, without a hit that could ask for new colliders, so the
  // rebuild is called by hand.
  h->RebuildStructure();
  VeduvezPart* chassis = PartOf(car, 0);
  ASSERT_TRUE(chassis->Shapes);
  // A slot may be empty or hold a switched-off box; both count as no collider.
  for (const auto& s : *chassis->Shapes) EXPECT_FALSE(s.Get() && s.Get()->Enabled());
  EXPECT_FALSE(chassis->RigidBody->Simulated());
  EXPECT_FALSE(chassis->Renderer->Enabled());
}

TEST_F(Traces, RebuiltBoxesIgnoreTheVehiclesPiecesButNotTheSeatedDriver) {
  VeduvezBody* car = Spawn("armored_car", {0, 4});
  Steps(40);
  VeduvezBody* driver = world->SpawnDriver(Index("vonnel_person"), car);
  ASSERT_TRUE(driver);
  H* h = Health(car);
  VeduvezPart* chassis = PartOf(car, 0);
  const size_t before = car->Vehicle()->Profile().Shapes().size();
  h->RebuildStructure();
  ASSERT_GT(chassis->Shapes->size(), before);  // the wear grid needs more boxes than the spawn shapes
  // The first box beyond the spawn shapes, so one made by the rebuild. The index is valid only
  // because of the ASSERT_GT above.
  engine::Collider* added = (*chassis->Shapes)[before].Get();
  engine::Collider* wheel = PartOf(car, 1)->Collider.Get();
  engine::Collider* person = PartOf(driver, 0)->Collider.Get();
  ASSERT_TRUE(added && wheel && person);
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*added, *wheel));
  // The driver sits inside the car but is a body of its own, so new boxes must keep colliding with
  // it.
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*added, *person));
  // So does the torn-off door.
  h->ReceivePressure(H::Door, h->ModuleCenter(H::Door), {1, 0}, 100, std::nullopt, 0);
  Steps(1);
  ASSERT_TRUE(h->DoorDebrisPart());
  engine::Collider* door = h->DoorDebrisPart()->Collider.Get();
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*door, *PartOf(car, 0)->Collider.Get()));
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*door, *wheel));
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*door, *person));
  // The rebuild keeps the centre of mass where the profile puts it.
  EXPECT_NEAR(chassis->RigidBody->CenterOfMass().x, car->Vehicle()->Profile().CenterOfMass().x, 1e-4f);
}

TEST_F(Traces, AShotOffWheelIgnoresItsVehicleUntilItIsClear) {
  VeduvezBody* car = Parked("armored_car");
  H* h = Health(car);
  VeduvezPart* wheel = PartOf(car, 1);
  engine::Collider* box = PartOf(car, 0)->Collider.Get();
  // Two rounds of 408 take the wheel off, and Severed then tracks it until it is clear of the car.
  for (int k = 0; k < 2; ++k) h->AbsorbShot(1, PositionOf(wheel), {1, 0}, 408, std::nullopt);
  Steps(1);
  ASSERT_EQ(h->Severed().size(), 1u);
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*wheel->Collider.Get(), *box));
  // The wheel has barely moved, so this Tick must leave the ignore in place; ending it now would
  // make overlapping shapes push each other apart.
  h->Tick(0.02f);
  EXPECT_FALSE(h->Severed()[0].Cleared);
  // The body and its scene object are moved together, so the next Tick sees the wheel 7 units away
  // whichever of them it reads.
  wheel->RigidBody->SetPosition(PositionOf(wheel) + Vec2{-7, 0});
  wheel->OwnerPtr()->SetPosition(wheel->RigidBody->Position());
  h->Tick(0.02f);
  EXPECT_TRUE(h->Severed()[0].Cleared);
  // Once cleared, the wheel is an ordinary obstacle and its own car can run into it.
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*wheel->Collider.Get(), *box));
}

TEST_F(Traces, ReleasingTwiceIsHarmless) {
  VeduvezBody* car = Parked("armored_car");
  H* h = Health(car);
  h->AbsorbShot(H::Door, h->ModuleCenter(H::Door), {1, 0}, 408, std::nullopt);
  // The flush uploads the dent first, so the release has a changed picture to give back and not
  // only untouched layers.
  h->FlushVisuals();
  h->ReleaseResources();
  EXPECT_TRUE(h->Released());
  EXPECT_EQ(h->LayerCount(), 0);
  h->ReleaseResources();
  VeduvezHit hit;
  // With no layers left, a ray through the car finds nothing. The shot after it must likewise cope
  // with having nothing to mark.
  EXPECT_FALSE(h->Trace({0, 10}, {0, -1}, 20, hit, nullptr, nullptr));
  h->AbsorbShot(H::Door, {0, 3}, {1, 0}, 408, std::nullopt);
  // Removal comes after two releases by hand and must still succeed.
  EXPECT_EQ(world->Remove(car), true);
}

}  // namespace
