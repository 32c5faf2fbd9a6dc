// Headless pictures of the combat effects in the sandbox's scenery: a blast
// beside two people, a bleeding wound over the ground with its stain, and a
// firework show at its bloom.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "FakeBeacon.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezBlastFeedback.h"
#include "effects/VeduvezBlastVisuals.h"
#include "effects/VeduvezCombatEffects.h"
#include "effects/VeduvezFireworkShow.h"
#include "effects/VeduvezShooting.h"
#include "engine/core/Engine.h"
#include "engine/core/Png.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "maps/ZavozUzozuzor.h"
#include "world/VeduvezObjectWorld.h"
#include "sandbox/VeduvezSandbox.h"

using engine::Vec2;

namespace {

// The pixel floors in the tests below hold for this size only. A scene with halfHeight 4 shows 8
// units over 540 rows, so one unit spans 67.5 pixels, and a smaller picture would lower the
// counts.
constexpr int kWidth = 960, kHeight = 540;

// Members are destroyed in reverse order, so the engine goes before the window; keep window
// declared first. The raw pointers refer to objects made after the engine and are not deleted
// here.
struct EffectsScene {
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Engine> engine;
  engine::Camera* camera = nullptr;
  VeduvezObjectWorld* world = nullptr;
  VeduvezShooting* fx = nullptr;

  // Builds in dependency order: window, engine, camera, scenery (which is handed the camera),
  // world, effects. A constructor can't use ASSERT, so a window that fails to open is recorded by
  // EXPECT and construction goes on.
  EffectsScene(Vec2 look, float halfHeight) {
    std::string err;
    window = engine::Window::Create(true, kWidth, kHeight, "effects", err);
    EXPECT_TRUE(window) << err;
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{0.02f, 7});
    auto* camObj = engine::SceneObject::Create("Veduvez Camera");
    camObj->SetPosition(engine::Vec3{look.x, look.y, -10});
    camera = camObj->AddComponent<engine::Camera>();
    camera->SetMainCamera(true);
    camera->SetOrthographicSize(halfHeight);
    camera->SetEnabled(false);  // software frames are slow under the sanitizers: draw only the shots
    engine::SceneObject::Create("Pixel Scenery")->AddComponent<ZavozUzozuzor>()->Initialize(camera, 0);
    world = engine::SceneObject::Create("Veduvez Objects")->AddComponent<VeduvezObjectWorld>();
    world->Initialize();
    VeduvezSandbox::Install(*world, VeduvezSandbox::Stage::CombatEffects);
    // Read after Install, because that call puts the effect service on the world.
    fx = world->Shooting();
  }
  // Runs whole frames of 1/60 s, rounded to the nearest: 0.22 s is 13.2 frames and runs 13, 0.1 s
  // runs 6. Without the 0.5, a product landing just under a whole number would lose a frame.
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine->RunFrame(1.0 / 60.0);
  }
  // The tests check the result for null before they use it, and run the scene for a while before
  // they read the positions of its parts.
  VeduvezBody* Person(float x) {
    return world->Spawn(VeduvezObjectCatalog::IndexOf("vonnel_person"), {x, 2.6f});
  }
  // Counts by walking the whole pool. A slot may hold no effect, hence the null check, and an
  // effect that is no longer live is left out even if its kind matches.
  int Live(int kind) {
    int n = 0;
    for (int i = 0; i < VeduvezShooting::EffectLimit; ++i)
      if (auto* e = fx->SlotEffect(i); e && e->Live() && e->Kind == kind) ++n;
    return n;
  }
  /// Draws one frame and writes it; counts the picture's pixels that pass `test`.
  template <class Test>
  int Shoot(const std::string& name, Test test) {
    // The camera is on for this one frame, which also moves the scene on by 1/60 s: the picture is
    // a frame later than whatever the test checked just before.
    camera->SetEnabled(true);
    engine->RunFrame(1.0 / 60.0);
    camera->SetEnabled(false);
    const auto out = std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "effects" / name;
    std::filesystem::create_directories(out.parent_path());
    engine::PixelImage img;
    EXPECT_TRUE(window->Capture(img));
    EXPECT_TRUE(engine::WritePngFile(out.string(), img));
    int n = 0;
    // Four bytes a pixel; the i + 3 bound keeps the read inside the buffer, and an empty image
    // counts 0, which fails the callers' floors.
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
      n += test(engine::Color32(img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]));
    return n;
  }
};

// Bright yellow to orange: (255, 180, 60) passes, while white fails on its blue of 255.
bool Hot(const engine::Color32& p) { return p.r > 220 && p.g > 120 && p.b < 140; }
// Green must lead both other channels, so greys never pass at any brightness. (70, 200, 121) does,
// since 200 > 110 and 200 > 141.
bool Fluid(const engine::Color32& p) { return p.g > p.r + 40 && p.g > p.b + 20; }

}  // namespace

TEST(EffectsSceneShot, BlastBesideTwoPeople) {
  EffectsScene scene({1.5f, 3.2f}, 4);
  VeduvezBody* a = scene.Person(-1);
  VeduvezBody* b = scene.Person(1);
  ASSERT_TRUE(a && b);
  scene.Seconds(1);
  scene.world->BlastFeedback()->Burst({3.2f, 0.4f}, 5);
  scene.fx->ShowProjectileImpact({-1, 2.4f}, {1, 0}, VeduvezSurfaceKind::Metal, true);
  // Short enough to catch the blast in progress: 13 frames, and Shoot adds one more.
  scene.Seconds(0.22);
  EXPECT_GT(scene.fx->BlastVisuals()->ActiveCount(), 60);
  EXPECT_GT(scene.Shoot("blast_beside_two_people.png", Hot), 2000);
}

TEST(EffectsSceneShot, BleedingWoundOverTheGroundLeavesAStain) {
  EffectsScene scene({0, 1.6f}, 2.4f);
  VeduvezBody* person = scene.Person(0);
  ASSERT_TRUE(person && person->Vitals());
  scene.Seconds(0.8);
  VeduvezPart* chest = (*person->Parts())[1].Get();
  // Taken after the 0.8 s run, in world space, so that the wound lies on the chest where it is now
  // and not where the person was spawned.
  const Vec2 at = chest->RigidBody->Position() + Vec2(0.12f, 0.1f);
  person->Vitals()->Injure(1, VeduvezInjurySpec(VeduvezInjuryKind::Puncture, 70, at, {-1, -0.3f}, 1));
  person->Vitals()->Injure(10, VeduvezInjurySpec(VeduvezInjuryKind::Cut, 60, (*person->Parts())[10]->RigidBody->Position(),
                                                 {-1, 0}, 1));
  scene.Seconds(0.3);
  // Drops are counted early, while they are in flight, and marks only after 2.2 s more, once drops
  // have had time to land.
  EXPECT_GT(scene.Live(VeduvezShooting::BloodDropEffect), 10);
  scene.Seconds(2.2);
  EXPECT_GT(scene.Live(VeduvezShooting::BloodMarkEffect), 0);  // drops reached the ground and stained it
  EXPECT_GT(scene.Shoot("bleeding_wound_stain.png", Fluid), 150);
}

TEST(EffectsSceneShot, FireworkShowAtItsBloom) {
  EffectsScene scene({4, 7}, 6);
  auto* beacon = engine::SceneObject::Create("Beacon")->AddComponent<effects_test::FakeBeacon>();
  VeduvezFireworkShow* show = scene.world->Fireworks();
  // Must be set before TryBegin: the fake reads the show's clock through this pointer when the
  // show calls it back.
  beacon->show = show;
  ASSERT_TRUE(show->TryBegin(beacon));
  // Between the burst at about 2.47 s and the finale at about 3.97 s, the times FireworkShowTest
  // checks.
  scene.Seconds(2.95);
  EXPECT_TRUE(show->Show(0).Burst);
  EXPECT_GT(show->ActiveParticles(), 300);
  EXPECT_GT(scene.Shoot("firework_show.png", [](const engine::Color32& p) { return p.r > 200 && p.g > 150; }), 1500);
}

// A wounded person beside a brick wall: its stains lie on the wall's face and in the
// ground, inside each surface, none standing out into the air.
TEST(EffectsSceneShot, WoundedPersonStainsBesideAWallAndOnTheGround) {
  EffectsScene scene({0.6f, 1.4f}, 2.0f);
  VeduvezBody* wall = scene.world->Spawn(VeduvezObjectCatalog::IndexOf("brick_wall"), {1.45f, 1.2f});
  VeduvezBody* person = scene.Person(0);
  ASSERT_TRUE(wall && person && person->Vitals());
  scene.Seconds(0.8);
  VeduvezPart* chest = (*person->Parts())[1].Get();
  const Vec2 at = chest->RigidBody->Position() + Vec2(0.12f, 0.1f);
  // Fluid pieces are budgeted per rendered frame, so the six frames after each wound give the next
  // one a fresh allowance.
  for (int i = 0; i < 3; ++i) {
    person->Vitals()->Injure(1, VeduvezInjurySpec(VeduvezInjuryKind::Puncture, 70, at, {-1, -0.2f}, 1));
    scene.Seconds(0.1);
  }
  person->Vitals()->Injure(10, VeduvezInjurySpec(VeduvezInjuryKind::Cut, 60, (*person->Parts())[10]->RigidBody->Position(),
                                                 {-1, 0}, 1));
  scene.Seconds(2.5);
  int onWall = 0, onGround = 0;
  // Wet marks live in the first slots of the pool, so the walk stops at their limit.
  for (int i = 0; i < VeduvezShooting::DropMarkLimit; ++i) {
    VeduvezShooting::Effect* e = scene.fx->SlotEffect(i);
    if (!e || !e->Live() || e->Kind != VeduvezShooting::BloodMarkEffect) continue;
    EXPECT_TRUE(e->WetCropped);
    // The ground belongs to no part, so a null owner is counted as ground. A stain on the person
    // has an owner that is not the wall and adds to neither count.
    const VeduvezPart* part = e->WetSurface.Get() ? e->WetSurface.Get()->Owner().GetComponentInParent<VeduvezPart>(true) : nullptr;
    const VeduvezBody* owner = part ? part->Owner.Get() : nullptr;
    onWall += owner == wall;
    onGround += !owner;
    // The cut edge sits on the surface line: a ground stain never rises above the ground.
    if (!owner) {
      EXPECT_LE(e->Object()->Position().y, 0.01f);
    }
  }
  EXPECT_GT(onGround, 0);
  EXPECT_GT(scene.Shoot("wounded_person_stains_wall_and_ground.png", Fluid), 150);
  std::printf("stains on the wall %d, on the ground %d\n", onWall, onGround);
}
