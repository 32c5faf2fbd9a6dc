// The turret's split and hinge flip, the gatling rotor's shared frames and the
// chain and rune sword animators.
#include <gtest/gtest.h>

#include <cmath>

#include "WeaponsFixture.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/SpriteRenderer.h"
#include "weapons/VeduvezGatling.h"
#include "weapons/VeduvezKaltheris.h"
#include "weapons/VeduvezOstrivel.h"
#include "weapons/VeduvezTurretMount.h"
#include "support/ContentPacks.h"

namespace weapons_test {
namespace {

using engine::Vec2;

// Spawns weapons through the shared fixture and checks the components that move or animate them.
// Each test reads a value, lets a flip or a few frames change it, then compares it with the first
// reading or a computed one. The turret goes first: its hinge anchor is stored in the head's own
// space, so a flip has to mirror the anchor and still leave the joint where it was in the world.
TEST_F(WeaponsFixture, TurretSplitsIntoHeadAndPedestalAndFlipsAboutItsHinge) {
  VeduvezBody* turret = Spawn("turret", {0, 3});
  ASSERT_TRUE(turret && turret->Gun());
  auto* mount = turret->Owner().GetComponent<VeduvezTurretMount>();
  ASSERT_TRUE(mount && mount->Hinge() && mount->PedestalPiece());
  EXPECT_EQ(turret->Parts()->size(), 2u);
  EXPECT_FALSE(mount->Hinge()->EnableCollision());
  EXPECT_EQ(mount->PedestalPiece()->Renderer.Get()->SortingOrder(), -1);
  const Vec2 anchor = mount->Hinge()->Anchor();
  // The world position is taken before the flip. Mirroring the anchor alone would shift this point
  // sideways, so the later comparison also proves that the head's body moved to make up for it.
  const Vec2 hingeWorld = mount->HeadPiece()->RigidBody.Get()->GetRelativePoint(anchor);
  turret->Gun()->Flip();
  EXPECT_NEAR(mount->Hinge()->Anchor().x, -anchor.x, 1e-5f);
  const Vec2 after = mount->HeadPiece()->RigidBody.Get()->GetRelativePoint(mount->Hinge()->Anchor());
  EXPECT_NEAR((after - hingeWorld).Length(), 0, 1e-3f);
  turret->Gun()->Flip();
  EXPECT_NEAR(mount->Hinge()->Anchor().x, anchor.x, 1e-5f);
}

TEST_F(WeaponsFixture, GatlingFramesAreSharedAndReleasedByTheLastGun) {
  testsupport::InstallContentPacks({"gatling_pack"});
  // The user count is static and shared by every gun, so the test compares against this starting
  // value instead of assuming zero.
  const int before = VeduvezGatling::Users();
  VeduvezBody* a = Spawn("gatling_gun", {-5, 3});
  VeduvezBody* b = Spawn("gatling_gun", {5, 3});
  ASSERT_TRUE(a && b);
  EXPECT_EQ(VeduvezGatling::Users(), before + 2);
  auto* rotor = a->Primary()->OwnerPtr()->GetComponent<VeduvezGatling>();
  ASSERT_TRUE(rotor);
  const auto frame0 = VeduvezPart::RendererOf(*a)->GetSprite();
  EXPECT_EQ(frame0->Name(), "Gatling rotor 0");
  // At full barrel speed, three frames last 0.05 s, and 48 * 0.05 is about 2.4 rotor frames,
  // enough to leave frame 0.
  a->Gun()->BarrelSpeed = 1;
  Freeze(a);
  Frames(3);  // 48 frames per second at full speed
  EXPECT_NE(VeduvezPart::RendererOf(*a)->GetSprite(), frame0);
  world->Remove(a);
  Frames(1);
  EXPECT_EQ(VeduvezGatling::Users(), before + 1);
  EXPECT_TRUE(VeduvezPart::RendererOf(*b)->GetSprite()->GetTexture());  // still painted for the other gun
  world->Remove(b);
  Frames(1);
  EXPECT_EQ(VeduvezGatling::Users(), before);
}

TEST_F(WeaponsFixture, ChainAndRuneSwordsAnimate) {
  testsupport::InstallContentPacks({"ostrivel_pack", "kaltheris_pack"});
  VeduvezBody* chain = Spawn("ostrivel", {-5, 3});
  VeduvezBody* runes = Spawn("kaltheris", {5, 3});
  ASSERT_TRUE(chain && runes);
  auto* ostrivel = chain->Primary()->OwnerPtr()->GetComponent<VeduvezOstrivel>();
  auto* kaltheris = runes->Primary()->OwnerPtr()->GetComponent<VeduvezKaltheris>();
  ASSERT_TRUE(ostrivel && kaltheris && ostrivel->Overlay() && kaltheris->Overlay());
  EXPECT_EQ(VeduvezPart::RendererOf(*chain)->GetSprite()->Name(), "Ostrivel housing");
  Frames(6);
  // The chain runs at 18 frames per second while the sword lies loose; the runes pulse at 2.6 rad/s.
  EXPECT_NEAR(ostrivel->Phase(), 6 / 60.0f * 18, 1e-3f);
  EXPECT_NEAR(kaltheris->Phase(), 6 / 60.0f * 2.6f, 1e-3f);
  EXPECT_EQ(ostrivel->Overlay()->SortingOrder(), VeduvezPart::RendererOf(*chain)->SortingOrder() + 1);
  const float a = kaltheris->Overlay()->GetColor().a;
  // After 0.1 s the phase is 0.26, so the factor is 0.4 + 0.2 * sin(0.26), about 0.451. It swings
  // between 0.2 and 0.6 and scales the sword's own alpha, so a faded sword fades its runes too.
  EXPECT_NEAR(a, VeduvezPart::RendererOf(*runes)->GetColor().a * (0.4f + 0.2f * std::sin(kaltheris->Phase())), 1e-4f);
  Freeze(chain);
  const float held = ostrivel->Phase();
  Frames(3);
  EXPECT_FLOAT_EQ(ostrivel->Phase(), held);  // a sword fixed in place does not run its chain
}

}  // namespace
}  // namespace weapons_test
