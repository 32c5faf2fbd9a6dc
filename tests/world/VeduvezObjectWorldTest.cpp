#include <cmath>
#include <set>

#include "WorldFixture.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Collision.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "art/weapons/VeduvezCrateArt.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezRecoveryInjector.h"
#include "person/VeduvezVonnelPerson.h"

namespace world_test {
namespace {

using engine::Vec2;

TEST(EntityRecord, FreshBodyAndPartLists) {
  engine::Engine engine;
  auto* body = engine::SceneObject::Create("b")->AddComponent<VeduvezBody>();
  EXPECT_EQ(body->DraggedPartIndex(), -1);
  EXPECT_EQ(body->BlindedUntil(), 0);
  EXPECT_FALSE(body->IsBlinded());
  EXPECT_FALSE(body->Primary());
  EXPECT_FALSE(body->Vitals());
  EXPECT_FALSE(body->Gun());
  EXPECT_FALSE(body->BattleOrigin.HasSide());
  // Not blinded when the game time equals the mark exactly.
  body->SetBlindedUntil(static_cast<float>(engine::Time::time()));
  EXPECT_FALSE(body->IsBlinded());
  body->SetBlindedUntil(static_cast<float>(engine::Time::time()) + 1);
  EXPECT_TRUE(body->IsBlinded());

  auto* a = engine::SceneObject::Create("a", &body->Owner())->AddComponent<VeduvezPart>();
  auto* c = engine::SceneObject::Create("c", &body->Owner())->AddComponent<VeduvezPart>();
  EXPECT_EQ(a->CharacterPartIndex, -1);
  EXPECT_EQ(a->VehiclePartIndex, -1);
  EXPECT_EQ(a->BattleCollisionLayer(), -1);
  body->Configure(std::make_shared<const VeduvezBody::PartList>(VeduvezBody::PartList{engine::Ref<VeduvezPart>(a)}), 0);
  EXPECT_EQ(body->Primary(), a);
  const auto snapshot = body->Parts();
  body->AddPart(engine::Ref<VeduvezPart>(c));
  EXPECT_EQ(snapshot->size(), 1u);  // the holder keeps the old list
  EXPECT_EQ(body->Parts()->size(), 2u);

  // Bounds with no enabled collider: a zero box at the root, not at a piece.
  body->Owner().SetPosition(engine::Vec2(3, 4));
  a->OwnerPtr()->SetLocalPosition({10, 10, 0});
  auto* box = a->OwnerPtr()->AddComponent<engine::BoxCollider>();
  a->Collider = engine::Ref<engine::Collider>(box);
  box->SetEnabled(false);
  const VeduvezBounds zero = VeduvezPart::BoundsOf(*body);
  EXPECT_EQ(zero.Center, engine::Vec3(3, 4, 0));
  EXPECT_EQ(zero.Extents, engine::Vec3());
  box->SetEnabled(true);
  EXPECT_EQ(VeduvezPart::BoundsOf(*body).Center.x, 13);
}

using ObjectWorld = WorldFixture;

TEST_F(ObjectWorld, InitializeTwiceMakesOneSetOfWalls) {
  world->Initialize();
  int walls = 0;
  for (engine::SceneObject* child : world->Owner().Children())
    if (child->Name().find("boundary") != std::string::npos) ++walls;
  EXPECT_EQ(walls, 3);
  EXPECT_EQ(world->ObjectMaterial()->Name(), "Veduvez objects");
  EXPECT_FLOAT_EQ(world->SoleMaterial()->Friction(), 1.1f);
}

TEST_F(ObjectWorld, SpawnedPersonIsAJointedRagdoll) {
  VeduvezBody* person = world->Spawn(0, {2, 10});
  ASSERT_TRUE(person);
  EXPECT_EQ(person->Owner().Name(), "Vonnel人");
  ASSERT_EQ(person->Parts()->size(), 13u);
  EXPECT_EQ(person->Primary(), PartOf(person, 1));
  ASSERT_TRUE(person->Person());  // the active-ragdoll controller
  EXPECT_EQ(person->Person()->OwnerPtr(), &person->Owner());
  ASSERT_TRUE(person->Vitals());
  EXPECT_EQ(person->Vitals()->PartCount(), 13);
  const auto& layout = *VeduvezCharacterLayout::VonnelPerson();
  for (int i = 0; i < 13; ++i) {
    VeduvezPart* p = PartOf(person, i);
    EXPECT_EQ(p->CharacterPartIndex, i);
    EXPECT_EQ(p->OwnerPtr()->Name(), layout.Pieces[i].Name);
    EXPECT_EQ(p->Renderer->SortingOrder(), 4 * layout.Pieces[i].Order);
    EXPECT_FLOAT_EQ(p->RigidBody->Mass(), layout.Pieces[i].Mass);
    EXPECT_EQ(p->Collider->SharedMaterial(), i == 9 || i == 12 ? world->SoleMaterial() : world->CharacterMaterial());
    auto* hinge = p->OwnerPtr()->GetComponent<engine::HingeJoint>();
    if (i == 1) {
      EXPECT_FALSE(hinge);
      continue;
    }
    ASSERT_TRUE(hinge) << i;
    EXPECT_TRUE(hinge->UseLimits());
    EXPECT_FLOAT_EQ(hinge->LowerAngle(), -layout.Pieces[i].Max);
    EXPECT_FLOAT_EQ(hinge->UpperAngle(), -layout.Pieces[i].Min);
    EXPECT_FALSE(hinge->UseMotor());
    EXPECT_FLOAT_EQ(hinge->MaxMotorTorque(), layout.Pieces[i].Torque);
    EXPECT_EQ(hinge->ConnectedBody(), PartOf(person, layout.Pieces[i].Parent)->RigidBody.Get());
  }
  // The forearms bend the other way in the hinge's convention: lower -135, upper 8.
  auto* forearm = PartOf(person, 6)->OwnerPtr()->GetComponent<engine::HingeJoint>();
  EXPECT_FLOAT_EQ(forearm->LowerAngle(), -135);
  EXPECT_FLOAT_EQ(forearm->UpperAngle(), 8);
  // A round head of half the head sprite's width.
  auto* head = dynamic_cast<engine::CircleCollider*>(PartOf(person, 0)->Collider.Get());
  ASSERT_TRUE(head);
  EXPECT_FLOAT_EQ(head->Radius(), 23.0f / 48);
  // No two pieces of one person collide; pieces of two people do.
  VeduvezBody* other = world->Spawn(0, {-5, 10});
  for (int a = 0; a < 13; ++a) {
    for (int b = 0; b < 13; ++b) {
      if (a == b) continue;
      EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*PartOf(person, a)->Collider, *PartOf(person, b)->Collider));
    }
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*PartOf(person, a)->Collider, *PartOf(other, a)->Collider));
  }
  // The pieces stand at the layout's centres around the spawn point.
  EXPECT_NEAR(PartOf(person, 1)->OwnerPtr()->Position().y, 10 + 47.0f / 48, 1e-5f);
}

TEST_F(ObjectWorld, ADeadJellyPersonKeepsItsGlowOnEveryPiece) {
  const struct {
    const char* row;
    float brightness;
  } cases[] = {{"jelly_person", 0.94f}, {"vonnel_person", 0.76f}};
  float x = -20;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    VeduvezBody* person = world->Spawn(Index(c.row), {x += 10, 2.6f});
    ASSERT_NE(person, nullptr);
    person->Vitals()->Vanish(0);
    ASSERT_TRUE(person->Vitals()->IsDead());
    // Pieces that were never painted darken by the row's rule as well.
    for (int i = 1; i < person->Vitals()->PartCount(); ++i)
      EXPECT_NEAR(PartOf(person, i)->Renderer->GetColor().r, c.brightness, 1e-5f) << i;
  }
}

TEST_F(ObjectWorld, DrawOrderUndoRemoveAndClear) {
  VeduvezBody* a = world->Spawn(Index("crate"), {0, 1});
  VeduvezBody* b = world->Spawn(Index("crate"), {5, 1});
  VeduvezBody* c = world->Spawn(Index("knife"), {10, 1});
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->DrawOrder, 0);
  EXPECT_EQ(a->Owner().GetComponent<engine::SortingGroup>()->SortingOrder(), 10);
  EXPECT_EQ(c->DrawOrder, 2);
  // Removing without renumbering leaves a gap; the next body is still last + 1.
  EXPECT_TRUE(world->RemoveBattleRemains(b));
  EXPECT_EQ(c->DrawOrder, 2);
  VeduvezBody* d = world->Spawn(Index("crate"), {15, 1});
  EXPECT_EQ(d->DrawOrder, 3);
  // Removing with renumbering closes it: order = list index, group order = index + 10.
  EXPECT_TRUE(world->Remove(a));
  EXPECT_FALSE(world->Remove(a));
  EXPECT_EQ(c->DrawOrder, 0);
  EXPECT_EQ(d->DrawOrder, 1);
  EXPECT_EQ(d->Owner().GetComponent<engine::SortingGroup>()->SortingOrder(), 11);
  EXPECT_TRUE(world->Undo());
  EXPECT_EQ(world->Count(), 1);
  EXPECT_EQ(world->Bodies()[0].Get(), c);
  Frames(1);  // removed objects go at the end of the frame
  EXPECT_FALSE(engine::Ref<VeduvezBody>(c) == nullptr);
  // A newest body destroyed elsewhere still leaves the next one in front of the rest.
  VeduvezBody* e = world->Spawn(Index("crate"), {20, 1});
  ASSERT_TRUE(e);
  engine::Destroy(&e->Owner());
  Frames(1);
  VeduvezBody* f = world->Spawn(Index("crate"), {25, 1});
  ASSERT_TRUE(f);
  EXPECT_GT(f->DrawOrder, c->DrawOrder);
  world->Clear();
  EXPECT_EQ(world->Count(), 0);
  EXPECT_FALSE(world->Undo());
}

TEST_F(ObjectWorld, CatalogDriverGoesWithItsVehicle) {
  VeduvezBody* vehicle = world->Spawn(Index("armored_car"), {0, 10});
  VeduvezBody* driver = world->Spawn(0, {0, 10});
  VeduvezBody* bystander = world->Spawn(0, {-20, 3});
  world->RecordCatalogDriver(driver, vehicle);
  // Undo of the newest (the bystander) removes only it; then the driver takes the vehicle along.
  EXPECT_TRUE(world->Undo());
  EXPECT_EQ(world->Count(), 2);
  (void)bystander;
  EXPECT_TRUE(world->Undo());
  EXPECT_EQ(world->Count(), 0);

  VeduvezBody* v2 = world->Spawn(Index("armored_car"), {0, 10});
  VeduvezBody* d2 = world->Spawn(0, {0, 10});
  world->RecordCatalogDriver(d2, v2);
  // Removing the vehicle keeps the driver in the world and forgets the pair.
  EXPECT_TRUE(world->Remove(v2));
  EXPECT_EQ(world->Count(), 1);
  EXPECT_TRUE(world->Undo());
  EXPECT_EQ(world->Count(), 0);
}

TEST_F(ObjectWorld, PlacementAndExitTests) {
  const int person = 0;
  // Below the floor: lifted so that the Size box stands on y = 0.
  EXPECT_EQ(VeduvezObjectWorld::PlacementPoint(person, {0, -3}), Vec2(0, 2.5f));
  EXPECT_EQ(VeduvezObjectWorld::PlacementPoint(person, {100, 30}), Vec2(64 - 32.0f / 48, 21.5f));
  const Vec2 nan(NAN, 0);
  EXPECT_TRUE(std::isnan(VeduvezObjectWorld::PlacementPoint(person, nan).x));
  EXPECT_EQ(VeduvezObjectWorld::PlacementPoint(-1, {100, 100}), Vec2(100, 100));
  EXPECT_FALSE(world->CanPlace(-1, {0, 0}));
  EXPECT_FALSE(world->CanPlace(100000, {0, 0}));
  EXPECT_FALSE(world->CanPlace(0, nan));
  EXPECT_FALSE(world->Spawn(0, nan));
  VeduvezBody* outside = world->Spawn(Index("crate"), {-500, -500});
  ASSERT_TRUE(outside);
  EXPECT_EQ(outside->Owner().Position().xy(), Vec2(-63.25f, 0.75f));
  EXPECT_TRUE(VeduvezObjectWorld::InsideWorld({0, 1}, {2, 2}));
  EXPECT_FALSE(VeduvezObjectWorld::InsideWorld({0, 0.9f}, {2, 2}));

  // A crate at x 0 with its 1.5 box: exit boxes that only touch it are refused.
  VeduvezBody* crate = world->Spawn(Index("crate"), {0, 0.75f});
  Frames(1);
  const VeduvezBounds bounds = VeduvezPart::BoundsOf(*crate);
  const float touching = bounds.Max().x + 0.75f;
  EXPECT_FALSE(world->CanExitAt(Index("crate"), {touching, 0.75f}));
  EXPECT_TRUE(world->CanExitAt(Index("crate"), {touching + 0.01f, 0.75f}));
  EXPECT_FALSE(world->CanExitAt(Index("crate"), {0, -1}));  // not inside the world
}

TEST_F(ObjectWorld, PickingPrefersTheFrontObject) {
  VeduvezBody* back = world->Spawn(Index("crate"), {0, 0.75f});
  VeduvezBody* front = world->Spawn(Index("crate"), {0, 0.75f});
  auto pick = world->Pick({0, 0.75f}, 0.08f);
  ASSERT_TRUE(pick);
  EXPECT_EQ(pick->Body.Get(), front);
  EXPECT_EQ(pick->Point, Vec2(0, 0.75f));  // inside the box: the point itself
  EXPECT_FALSE(world->Pick({20, 20}, 0.08f));
  // Within the padding of the edge.
  auto edge = world->Pick({0.75f + 0.05f, 0.75f}, 0.08f);
  ASSERT_TRUE(edge);
  EXPECT_NEAR(edge->Point.x, 0.75f, 1e-5f);
  world->Remove(front);
  EXPECT_EQ(world->Pick({0, 0.75f}, 0.08f)->Body.Get(), back);
  // Inside one person the piece with the higher sorting order wins a tie.
  VeduvezBody* person = world->Spawn(0, {20, 2.5f});
  const Vec2 chestCentre = PartOf(person, 1)->OwnerPtr()->Position().xy();
  const Vec2 nearArm = PartOf(person, 5)->OwnerPtr()->Position().xy();
  auto onArm = world->Pick({nearArm.x, nearArm.y}, 0.08f);
  ASSERT_TRUE(onArm);
  EXPECT_EQ(onArm->Part.Get(), PartOf(person, 5));  // in front of the chest it overlaps
  auto onChest = world->Pick(chestCentre, 0.08f);
  EXPECT_EQ(onChest->Part.Get(), PartOf(person, 1));
  EXPECT_FALSE(world->Pick({NAN, 0}, 1));
}

TEST_F(ObjectWorld, SinglePieceFillsItsSize) {
  VeduvezBody* knife = world->Spawn(Index("knife"), {0, 3});
  ASSERT_TRUE(knife);
  const auto& row = VeduvezObjectCatalog::Definitions()[Index("knife")];
  const VeduvezBounds b = VeduvezPart::BoundsOf(*knife);
  EXPECT_NEAR(b.Extents.x * 2, row.Size.x, 1e-4f);
  EXPECT_NEAR(b.Extents.y * 2, row.Size.y, 1e-4f);
  EXPECT_FLOAT_EQ(VeduvezPart::RigidBodyOf(*knife)->Mass(), 0.6f);
  EXPECT_EQ(VeduvezPart::RendererOf(*knife)->GetSprite()->Name(), "Object knife");
  // Grip point of a card: the grip pixel mapped through the sprite and scaled to Size.
  const Vec2 grip = world->PlacementGripPoint(Index("knife"), {0, 0});
  EXPECT_NEAR(grip.x, -0.8125f, 1e-4f);  // the handle is on the left, on the blade's centre line
  EXPECT_NEAR(grip.y, 0.5f / 48, 1e-4f);
  EXPECT_EQ(world->PlacementGripPoint(Index("crate"), {1, 2}), Vec2(1, 2));
  // The healing injector's piece carries its behaviour.
  VeduvezBody* syringe = world->Spawn(Index("revival_syringe"), {5, 3});
  EXPECT_TRUE(syringe->Primary()->OwnerPtr()->GetComponent<VeduvezRecoveryInjector>());
}

TEST_F(ObjectWorld, PieceQueries) {
  VeduvezBody* person = world->Spawn(0, {0, 10});
  VeduvezPart* head = PartOf(person, 0);
  const Vec2 c = head->OwnerPtr()->Position().xy();
  EXPECT_EQ(head->ClosestPoint(c + Vec2(0.1f, 0)), c + Vec2(0.1f, 0));  // inside the circle
  const Vec2 far = head->ClosestPoint(c + Vec2(5, 0));
  EXPECT_NEAR(far.x, c.x + 23.0f / 48, 1e-4f);
  Vec2 point, normal;
  // From inside: distance 0, normal against the direction.
  EXPECT_TRUE(head->TraceCurrentPose(c, {1, 0}, 5, point, normal));
  EXPECT_EQ(point, c);
  EXPECT_EQ(normal, Vec2(-1, 0));
  EXPECT_TRUE(head->TraceCurrentPose(c - Vec2(3, 0), {2, 0}, 5, point, normal));
  EXPECT_NEAR(point.x, c.x - 23.0f / 48, 1e-4f);
  EXPECT_NEAR(normal.x, -1, 1e-4f);
  EXPECT_FALSE(head->TraceCurrentPose(c - Vec2(3, 0), {1, 0}, 1, point, normal));
  EXPECT_FALSE(head->TraceCurrentPose(c, {NAN, 0}, 1, point, normal));
  VeduvezPart* chest = PartOf(person, 1);
  const Vec2 cc = chest->OwnerPtr()->Position().xy();
  EXPECT_TRUE(chest->TraceCurrentPose(cc + Vec2(0, -5), {0, 1}, 10, point, normal));
  EXPECT_NEAR(point.y, cc.y - 27.0f / 48, 1e-4f);
  EXPECT_NEAR(normal.y, -1, 1e-4f);
  EXPECT_TRUE(chest->TraceCurrentPose(cc, {0, 1}, 10, point, normal));
  EXPECT_EQ(point, cc);

  // Battle layers: back to the old layer only when still on the imposed one.
  chest->OwnerPtr()->SetLayer(3);
  chest->SetBattleCollisionLayer(28, true);
  EXPECT_EQ(chest->OwnerPtr()->Layer(), 28);
  EXPECT_TRUE(chest->BattleMeleePassThrough());
  EXPECT_TRUE(chest->Collider->IsTrigger());
  chest->SetBattleCollisionLayer(-1, false);
  EXPECT_EQ(chest->OwnerPtr()->Layer(), 3);
  EXPECT_FALSE(chest->Collider->IsTrigger());
  chest->SetBattleCollisionLayer(29, false);
  chest->OwnerPtr()->SetLayer(5);
  chest->SetBattleCollisionLayer(-1, false);
  EXPECT_EQ(chest->OwnerPtr()->Layer(), 5);
  // A shape that was a sensor before stays one after pass-through ends.
  head->Collider->SetTrigger(true);
  head->SetBattleCollisionLayer(28, true);
  head->SetBattleCollisionLayer(-1, false);
  EXPECT_TRUE(head->Collider->IsTrigger());
}

}  // namespace
}  // namespace world_test

namespace world_test {
namespace {

TEST(PieceContacts, MeasureTheFastestApproach) {
  engine::Collision none;
  const auto empty = VeduvezPart::MeasureContact(none, {4, 5});
  EXPECT_EQ(empty.Point, engine::Vec2(4, 5));
  EXPECT_EQ(empty.Speed, 0);
  EXPECT_EQ(empty.Impulse, 0);
  engine::Collision c;
  c.normal = {0, 1};
  c.pointCount = 3;
  c.points[0] = {{1, 0}, 2, 0, {0, -3}};
  c.points[1] = {{2, 0}, -1, 0, {0, -3}};  // same speed: the first point stays
  c.points[2] = {{3, 0}, 0.5f, 0, {0, 2}};  // moving apart
  const auto s = VeduvezPart::MeasureContact(c, {9, 9});
  EXPECT_EQ(s.Point, engine::Vec2(1, 0));
  EXPECT_FLOAT_EQ(s.Speed, 3);
  EXPECT_FLOAT_EQ(s.Impulse, 2.5f);
}

TEST_F(ObjectWorld, ReleaseResourcesReleasesTheCrateDebris) {
  auto plank = VeduvezCrateArt::PlankSprite(2, true);
  ASSERT_TRUE(plank);
  auto texture = plank->GetTexture();
  world->ReleaseResources();
  EXPECT_TRUE(plank->IsDestroyed());
  EXPECT_TRUE(texture->IsDestroyed());
  world->ReleaseResources();  // safe twice
  EXPECT_NE(VeduvezCrateArt::PlankSprite(2, true), plank);
  VeduvezCrateArt::Release();
}

}  // namespace
}  // namespace world_test
