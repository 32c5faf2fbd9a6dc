// Impacts, shots and their pieces: counts, colours, directions and spin.
#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "FakeGun.h"
#include "body/VeduvezDamageArt.h"
#include "person/VeduvezPersonHooks.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using engine::Color;
using engine::Vec2;
using effects_test::EffectsFixture;
using effects_test::FakeGun;

// Each test fires an effect through fx and then reads the pool back. Live scans the slots from 0
// up, so its lists are in slot order and index 0 is the lowest live slot of that kind. The
// pointers lead to the pool's own effects, so a list made before Frames shows later values through
// them.
struct ImpactTest : EffectsFixture {
  std::vector<VeduvezShooting::Effect*> Live(int kind) {
    std::vector<VeduvezShooting::Effect*> out;
    for (int i = 0; i < VeduvezShooting::EffectLimit; ++i)
      if (auto* e = fx->SlotEffect(i); e && e->Live() && e->Kind == kind) out.push_back(e);
    return out;
  }
};

TEST_F(ImpactTest, RicochetOnMetalAndExitThroughFlesh) {
  fx->ShowProjectileImpact({0, 5}, {3, 0}, VeduvezSurfaceKind::Metal, true);
  auto sparks = Live(2);
  ASSERT_EQ(sparks.size(), 10u);
  for (auto* e : sparks) {
    EXPECT_EQ(e->Renderer->GetSprite(), fx->PixelSprite());
    EXPECT_EQ(e->Spin, 0);
    EXPECT_LE(e->Velocity.Length(), 15.0001f);
    EXPECT_GE(e->Velocity.Length(), 6);
    // Half of 2.4 rad is 1.2 to either side of straight back, where cos 1.2 is about 0.36. At the
    // lowest speed, 6, x is then near -2.2, so the 0.5 bound leaves slack.
    EXPECT_LT(e->Velocity.x, 0.5f);  // thrown back out of the entry side (spread 2.4 rad)
  }
  Frames(1);
  fx->ShowProjectileImpact({0, 5}, {0, -2}, VeduvezSurfaceKind::Flesh, false, true, Color(0.2f, 0.2f, 0.2f, 1));
  auto beads = Live(2);
  // Metal sparks and flesh beads are both kind 2, and sparks from the first impact may still be
  // alive after one frame. The sprite tells them apart.
  beads.erase(std::remove_if(beads.begin(), beads.end(),
                             [&](auto* e) { return e->Renderer->GetSprite() != fx->FluidBead(); }),
              beads.end());
  ASSERT_EQ(beads.size(), 7u);
  const Color fresh = engine::ToColor(VeduvezDamageArt::Color(VeduvezDamageArt::BloodFresh));
  int freshCount = 0;
  for (auto* e : beads) {
    EXPECT_LT(e->Velocity.y, 0);  // forward along the shot
    EXPECT_LE(e->InitialSize.x, 0.8f * 0.08f + 1e-6f);
    if (e->InitialTint == fresh) ++freshCount;  // the tint has no effect on flesh
  }
  EXPECT_EQ(freshCount, 4);
}

TEST_F(ImpactTest, TintDarkensStoneButNotMetal) {
  const Color dark(0.3f, 0.3f, 0.3f, 1);
  fx->ShowProjectileImpact({0, 5}, {1, 0}, VeduvezSurfaceKind::Stone, false, false, dark);
  auto chips = Live(3);
  ASSERT_EQ(chips.size(), 14u);
  // The tint multiplies each channel: 184, 117, 88 times 0.3 gives about 55, 35, 26. Comparing as
  // Color32 hides tiny float differences.
  EXPECT_EQ(engine::ToColor32(chips[0]->InitialTint), engine::ToColor32(Color(184 / 255.f * 0.3f, 117 / 255.f * 0.3f, 88 / 255.f * 0.3f, 1)));
  EXPECT_NE(chips[0]->Spin, 0);
  Frames(1);
  fx->ShowProjectileImpact({0, 5}, {1, 0}, VeduvezSurfaceKind::Metal, false, false, dark);
  auto sparks = Live(2);
  ASSERT_EQ(sparks.size(), 14u);
  EXPECT_EQ(engine::ToColor32(sparks[0]->InitialTint), engine::Color32(255, 217, 130, 255));
}

TEST_F(ImpactTest, VehicleBurstSmokeAndFlame) {
  fx->ShowVehicleImpact({0, 5}, {1, 0}, 0, true);
  auto chips = Live(3);
  ASSERT_EQ(chips.size(), 28u);
  int hot = 0;
  // The comparison adds 0 or 1. Indices 0, 3, up to 27 make 10; a count starting at index 1 or 2
  // would give 9.
  for (auto* e : chips) hot += e->InitialTint == Color(1, 0.77f, 0.3f, 1);
  EXPECT_EQ(hot, 10);  // every third of 28
  fx->ShowVehicleSmoke({0, 5}, true);
  ASSERT_EQ(Live(4).size(), 1u);
  auto flames = Live(5);
  ASSERT_EQ(flames.size(), 1u);
  // Copied as a plain float now, because the same object is read again after the frames have
  // changed it.
  const float scale = flames[0]->Object()->LocalScale().y;
  Frames(10);
  EXPECT_EQ(flames[0]->Velocity, Vec2(-0.1f, 2.4f));
  EXPECT_LT(flames[0]->Object()->LocalScale().y, scale);  // it shrinks as it rises
  EXPECT_GT(flames[0]->Object()->Position().y, 5.3f);
}

TEST_F(ImpactTest, MuzzleVisualsByRoundKind) {
  auto* gun = engine::SceneObject::Create("Gun")->AddComponent<FakeGun>();
  struct Case {
    VeduvezRoundKind kind;
    bool shotgun;
    int kindShown;  // the pool kind the muzzle shows
    int count;
  };
  const Case cases[] = {{VeduvezRoundKind::Bullet, true, 1, 1},   {VeduvezRoundKind::Laser, false, 2, 4},
                        {VeduvezRoundKind::Plasma, false, 18, 4}, {VeduvezRoundKind::Rocket, false, 13, 7},
                        {VeduvezRoundKind::Flame, false, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    // The cases share one pool and one gun. Without this release, effects of the previous case
    // could still be live and be counted again.
    fx->ReleaseResources();
    gun->kind = c.kind;
    gun->shotgun = c.shotgun;
    gun->casingScale = c.shotgun ? 1.65f : 1;
    fx->ShowMuzzleFlash(*gun);
    int shown = 0, casings = 0;
    // Only slots 256 to 383 are searched, so a muzzle effect placed elsewhere would leave the
    // counts short.
    for (int i = 256; i < 384; ++i)
      if (auto* e = fx->SlotEffect(i); e && e->Live()) {
        // The sprite is tested before the kind, so a casing is never counted as shown, whatever
        // its kind.
        if (e->Renderer->GetSprite() == fx->CasingSprite()) {
          ++casings;
          EXPECT_NEAR(e->InitialSize.x, 0.075f * gun->casingScale, 1e-6f);
          EXPECT_EQ(e->InitialTint == Color(1, 0.48f, 0.38f, 1), c.shotgun);
        } else if (e->Kind == c.kindShown) {
          ++shown;
        }
      }
    EXPECT_EQ(shown, c.count);
    EXPECT_EQ(casings, gun->IsSprayer() ? 0 : 1);
  }
}

TEST_F(ImpactTest, PersonLayerHooksDrawThroughTheService) {
  VeduvezPersonHooks& hooks = world->PersonHooks();
  // ASSERT ends the test if a hook is unset, so the calls below never go through an empty one.
  ASSERT_TRUE(hooks.ShowPlateBreak && hooks.ShowMetalImpact && hooks.ShowArmorMissileLaunch);
  hooks.ShowPlateBreak({0, 5});
  EXPECT_EQ(Live(3).size(), 9u);
  hooks.ShowMetalImpact({0, 5}, {1, 0});
  EXPECT_EQ(Live(2).size(), 14u);
  hooks.ShowArmorMissileLaunch({0, 5}, 180);
  auto flames = Live(14);
  ASSERT_EQ(flames.size(), 1u);
  EXPECT_LT(flames[0]->Object()->Position().x, -0.3f);  // the flame lies along the given (backward) direction
  EXPECT_EQ(Live(13).size(), 6u);
}
