// The jet exhaust puffs: emission per nozzle, the far-side look, ageing, and the
// split into two flat puffs that slide along the surface they meet.
#include <cmath>

#include "VehiclesFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "vehicles/VeduvezFootGlider.h"
#include "vehicles/VeduvezJetSmoke.h"

namespace vehicles_test {

using Smoke = VeduvezJetSmoke;

TEST(JetSmokeArt, PuffSpriteIsFourLobesWithARimAndALighterTop) {
  const std::vector<Pixel> px = Smoke::PaintPuff();
  ASSERT_EQ(px.size(), 576u);
  auto at = [&](int x, int y) { return px[static_cast<size_t>(y * 24 + x)]; };
  EXPECT_EQ(at(0, 0).a, 0);              // corner outside every lobe
  EXPECT_EQ(at(12, 12), Pixel(255, 255, 255, 255));  // upper half, inside
  EXPECT_EQ(at(12, 10), Pixel(242, 242, 242, 255));  // lower half, inside
  EXPECT_EQ(at(12, 2), Pixel(224, 224, 224, 255));   // near the lowest lobe's edge: rim
  auto sprite = Smoke::CreatePuffSprite("Rocket smoke");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->Name(), "Rocket smoke");
  EXPECT_FLOAT_EQ(sprite->BoundsSize().x, 1.0f);
}

TEST_F(VehiclesFixture, JetSmokeBeginsWithOnePuffPerNozzleFarOnesSmallerFainterAndBehind) {
  VeduvezBody* car = Spawn("white_supercar", {0, 4});
  Steps(30);
  Smoke smoke(*car->Vehicle());
  ASSERT_EQ(smoke.Nozzles().size(), 4u);
  smoke.Step(0.02f, 1);  // before Begin: nothing
  EXPECT_FALSE(smoke.Built());
  smoke.Begin();
  EXPECT_EQ(smoke.LiveCount(false), 4);
  struct Row {
    int slot;
    float size, opacity;
    int order;
  };
  for (const Row r : {Row{0, 0.36f, 0.7f, -1}, Row{1, 0.36f, 0.7f, -1}, Row{2, 0.44f, 0.9f, 3}, Row{3, 0.44f, 0.9f, 3}}) {
    const Smoke::Puff& p = smoke.PuffAt(r.slot);
    EXPECT_FLOAT_EQ(p.Size, r.size) << r.slot;
    EXPECT_FLOAT_EQ(p.Opacity, r.opacity) << r.slot;
    EXPECT_EQ(p.Renderer->SortingOrder(), r.order) << r.slot;
    EXPECT_LT(p.Velocity.y, -8) << r.slot;  // out of the nozzle, down from the car
  }
  // A zero step changes nothing; with the jets off no new puffs come and the live ones fade.
  const engine::Vec2 before = smoke.PuffAt(2).Position;
  smoke.Step(0, 1);
  EXPECT_EQ(smoke.PuffAt(2).Position, before);
  EXPECT_EQ(smoke.LiveCount(false), 4);
  smoke.Step(0.1f, 0);
  EXPECT_LE(smoke.LiveCount(false), 4);
  for (int i = 0; i < 20; ++i) smoke.Step(0.05f, 0);
  EXPECT_EQ(smoke.LiveCount(false) + smoke.LiveCount(true), 0);
  // Power 1 emits 28 rounds a second, power 2 twice as many.
  smoke.Step(0.5f, 1);  // a long frame counts as 0.1 s
  EXPECT_EQ(smoke.LiveCount(false), 2 * 4);
  smoke.Clear();
  smoke.Step(0.1f, 2);
  EXPECT_EQ(smoke.LiveCount(false), 5 * 4);
  smoke.Dispose();
  EXPECT_FALSE(smoke.Built());
}

TEST_F(VehiclesFixture, JetSmokeSplitsOnTheGroundIntoTwoSlidingPuffsCarriedByAMovingSurface) {
  // A kinematic owner above a platform moving right at 4; the puffs pass through the owner itself.
  auto* platform = engine::SceneObject::Create("Belt");
  platform->SetPosition(engine::Vec2(0, 1));
  platform->AddComponent<engine::BoxCollider>()->SetSize({30, 1});
  auto* belt = platform->AddComponent<engine::RigidBody>();
  belt->SetType(engine::BodyType::Kinematic);
  belt->SetVelocity({4, 0});
  VeduvezBody* owner = Spawn("crate", {0, 4});
  ASSERT_TRUE(owner);
  Chassis(owner)->SetType(engine::BodyType::Kinematic);
  Steps(1);
  Smoke smoke(owner, {{-0.3f, 0}, {0.3f, 0}}, 0, [] { return nullptr; });
  smoke.Begin();
  EXPECT_EQ(smoke.LiveCount(false), 2);
  EXPECT_FLOAT_EQ(smoke.PuffAt(0).Size, 0.44f);  // no far side
  int fresh = 0, left = 0, right = 0;
  for (int frame = 0; frame < 40; ++frame) {
    Steps(1);
    smoke.Step(0.02f, 1);
    for (int slot = Smoke::JetCapacity; slot < Smoke::JetCapacity + Smoke::SurfaceCapacity; ++slot) {
      const Smoke::Puff& p = smoke.PuffAt(slot);
      if (!Smoke::Alive(p) || p.Age != 0) continue;
      ++fresh;
      EXPECT_NEAR(p.SurfaceNormal.y, 1, 1e-4f);
      EXPECT_NEAR(p.Position.y, 1.5f + 0.3f * p.Size + 0.03f, 0.02f);  // on the belt's top
      const float slide = p.Velocity.x - 4;
      EXPECT_GE(std::fabs(slide), 3 - 1e-4f);
      EXPECT_LE(std::fabs(slide), 11 + 1e-4f);
      (slide < 0 ? left : right)++;
    }
  }
  EXPECT_GT(fresh, 0);
  EXPECT_EQ(left, right);
}

TEST_F(VehiclesFixture, TheFootGliderBlowsTwoNearSidePuffsWhenARiderBoards) {
  VeduvezBody* glider = Spawn("foot_glider", {0, 1});
  VeduvezBody* rider = Spawn("vonnel_person", {3, 2});
  ASSERT_TRUE(glider && rider && glider->FootGlider());
  Steps(30);
  auto livePuffs = [&] {
    engine::SceneObject* root = glider->Owner().Find("Jet exhaust");
    int n = 0;
    if (root)
      for (const auto* r : root->GetComponentsInChildren<engine::SpriteRenderer>(true)) n += r->Enabled() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(livePuffs(), 0);
  ASSERT_TRUE(glider->FootGlider()->TryBoard(rider, false));
  EXPECT_EQ(livePuffs(), 2);
  Steps(20);  // climbing off the ground: the jets blow
  EXPECT_GT(livePuffs(), 10);
  world->Remove(glider);  // the puffs go with it
  Steps(2);
}

}  // namespace vehicles_test
