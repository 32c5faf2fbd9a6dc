// The weapons' effect calls reach the combat effects: a fired gun shows its
// muzzle visual and casing and plays its report; a flamethrower's jet shows
// flame puffs.
#include <gtest/gtest.h>

#include "WeaponsFixture.h"
#include "effects/VeduvezCombatEffects.h"
#include "effects/VeduvezShooting.h"
#include "effects/VeduvezShotAudio.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace weapons_test {
namespace {

struct WeaponEffectsBridge : WeaponsFixture {
  VeduvezShooting* fx = nullptr;
  void SetUp() override {
    WeaponsFixture::SetUp();
    fx = world->Shooting();
  }
  VeduvezGun* Gun(const char* id) {
    VeduvezBody* b = Spawn(id, {0, 6});
    if (!b || !b->Gun()) return nullptr;
    Freeze(b);
    return b->Gun();
  }
  int Live(int kind) {
    int n = 0;
    for (int i = 0; i < VeduvezShooting::EffectLimit; ++i)
      if (auto* e = fx->SlotEffect(i); e && e->Live() && e->Kind == kind) ++n;
    return n;
  }
};

TEST_F(WeaponEffectsBridge, AShotgunShotFlashesEjectsAndSounds) {
  VeduvezGun* gun = Gun("shotgun");
  ASSERT_TRUE(gun && fx);
  gun->SetTrigger(true, 0);
  EXPECT_EQ(Live(VeduvezShooting::MuzzleFlashEffect), 1);
  int casings = 0;
  for (int i = 256; i < 384; ++i)
    if (auto* e = fx->SlotEffect(i); e && e->Live() && e->Renderer->GetSprite() == fx->CasingSprite()) {
      ++casings;
      EXPECT_EQ(e->InitialTint, engine::Color(1, 0.48f, 0.38f, 1));  // a red shotgun hull
    }
  EXPECT_EQ(casings, 1);
  ASSERT_NE(fx->ExistingShotAudio(), nullptr);
  EXPECT_NE(fx->ExistingShotAudio()->CachedClip(2), nullptr);  // "Shotgun report"
  gun->SetTrigger(false, 0);
  Frames(30);
  EXPECT_EQ(Live(VeduvezShooting::MuzzleFlashEffect), 0);  // a flash lives at most 0.08 s
}

TEST_F(WeaponEffectsBridge, AFlamethrowerJetShowsFlamePuffsAndNoFlash) {
  VeduvezGun* gun = Gun("flamethrower");
  ASSERT_TRUE(gun && fx);
  gun->SetTrigger(true, 0);
  Steps(3);
  EXPECT_GT(Live(VeduvezShooting::FlameSprayEffect), 1);
  EXPECT_EQ(Live(VeduvezShooting::MuzzleFlashEffect), 0);
}

TEST_F(WeaponEffectsBridge, JetsAtAWallStartOffItsFaceAndNeverEnterIt) {
  // The jet's hit reaches the visuals whole: puffs and drops are lifted off the struck face.
  for (const char* id : {"flamethrower", "fire_extinguisher", "water_gun"}) {
    SCOPED_TRACE(id);
    world->Clear();
    fx->ReleaseResources();
    engine::SceneObject* wall = engine::SceneObject::Create("Wall");
    wall->SetPosition(engine::Vec2(4.5f, 6));
    wall->AddComponent<engine::BoxCollider>()->SetSize({1, 12});
    VeduvezGun* gun = Gun(id);
    ASSERT_TRUE(gun);
    gun->SetTrigger(true, 0);
    int seen = 0;
    for (int frame = 0; frame < 20; ++frame) {
      for (int i = 256; i < 384; ++i)
        if (auto* e = fx->SlotEffect(i); e && e->Live() && e->Kind >= VeduvezShooting::FoamEffect &&
                                         e->Kind <= VeduvezShooting::WaterSprayEffect) {
          ++seen;
          EXPECT_LT(e->Object()->Position().x, 4.0f) << "frame " << frame;
        }
      Steps(1);
    }
    gun->SetTrigger(false, 0);
    EXPECT_GT(seen, 10);
    engine::Destroy(wall);
    Steps(1);
  }
}

}  // namespace
}  // namespace weapons_test
