// The blade a battle swing sweeps, as the weapons read it for the hands.
#include <cmath>

#include "WeaponsFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezGripPoint.h"

namespace {

using weapons_test::WeaponsFixture;
using engine::Vec2;

// Checks the heel, tip and radius that the world's ReadBlade hook reports for an item, given its
// grip point. Each test spawns an item, freezes it, poses it by hand and reads the blade with no
// physics step between, so the expected points follow from the pose alone.
struct BattleBladeRead : WeaponsFixture {
  VeduvezBattleMelee::Blade Read(VeduvezBody* item) {
    EXPECT_TRUE(world->PersonHooks().ReadBlade);
    EXPECT_NE(item->GripPoint(), nullptr);
    return world->PersonHooks().ReadBlade(*item->GripPoint());
  }
  // Writes the same pose to the scene object and the rigid body, so a reader of either one sees
  // the new place without a step to bring them together.
  static void Pose(VeduvezBody* item, Vec2 at, float angle) {
    engine::RigidBody* rb = item->Primary()->RigidBody.Get();
    rb->Owner().SetPositionAndRotation(at, angle);
    rb->SetPositionAndRotation(at, angle);
  }
};

TEST_F(BattleBladeRead, KnifeAndEnergyBladeRunFromHeelToTipOfTheirArt) {
  struct Row {
    const char* id;
    float length, radius;  // (tip - heel) / 48 pixels per unit, half the blade rectangle's height
  };
  // For the knife, 75 / 48 gives a blade 1.5625 units long.
  for (const Row& r : {Row{"knife", 75 / 48.0f, 8.5f / 48}, Row{"zephrion", 109 / 48.0f, 5.5f / 48}}) {
    VeduvezBody* item = Spawn(r.id, {0, 6});
    Freeze(item);
    // At 90 degrees art that runs along +x points up, so the whole length must show in y and none
    // in x.
    Pose(item, {2, 6}, 90);
    const VeduvezBattleMelee::Blade up = Read(item);
    EXPECT_NEAR(up.Tip.x - up.Heel.x, 0, 1e-4f) << r.id;
    EXPECT_NEAR(up.Tip.y - up.Heel.y, r.length, 1e-4f) << r.id;
    EXPECT_NEAR(up.Radius, r.radius, 1e-5f) << r.id;
    // Mirrored, the blade points the other way from the same body.
    Pose(item, {2, 6}, 0);
    item->Primary()->Renderer.Get()->SetFlipX(true);
    const VeduvezBattleMelee::Blade left = Read(item);
    EXPECT_NEAR(left.Tip.x - left.Heel.x, -r.length, 1e-4f) << r.id;
    EXPECT_NEAR(left.Tip.y - left.Heel.y, 0, 1e-4f) << r.id;
  }
}

TEST_F(BattleBladeRead, AnyOtherItemCutsFromItsGripToTheFarEndOfItsSprite) {
  VeduvezBody* item = Spawn("pistol", {0, 6});
  ASSERT_NE(item, nullptr);
  Freeze(item);
  Pose(item, {1, 5}, 0);
  const VeduvezBattleMelee::Blade b = Read(item);
  const engine::Rect bounds = item->Primary()->Renderer.Get()->GetSprite()->Bounds();
  const Vec2 scale = item->Primary()->OwnerPtr()->LossyScale();
  const Vec2 grip = item->GripPoint()->LocalPoint();
  EXPECT_NEAR(b.Heel.x, 1 + grip.x * scale.x, 1e-4f);
  EXPECT_NEAR(b.Heel.y, 5 + grip.y * scale.y, 1e-4f);
  // The sprite's right edge in local units, scaled and then moved by the body's x of 1; the angle
  // is 0, so no turn enters.
  EXPECT_NEAR(b.Tip.x, 1 + (bounds.x + bounds.width) * scale.x, 1e-4f);
  // The cut runs level from the grip, whatever the sprite's own middle height.
  EXPECT_NEAR(b.Tip.y, b.Heel.y, 1e-4f);
  EXPECT_FLOAT_EQ(b.Radius, 0.08f);
  // Turned a quarter, the far end stands above the grip.
  Pose(item, {1, 5}, 90);
  const VeduvezBattleMelee::Blade up = Read(item);
  EXPECT_NEAR(up.Tip.x, up.Heel.x, 1e-4f);
  EXPECT_GT(up.Tip.y, up.Heel.y);
}

}  // namespace
