// Headless weapon scenes with the game's people, spawned through the object
// world on the sandbox backdrop: a person firing a rifle at another person, a
// shotgun fired at a crate and a sword slashing through a standing person.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezCombatEffects.h"
#include "engine/core/Engine.h"
#include "engine/core/Png.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "maps/ZavozUzozuzor.h"
#include "person/VeduvezHolding.h"
#include "props/VeduvezCrate.h"
#include "weapons/VeduvezGun.h"
#include "weapons/VeduvezMeleeWeapon.h"
#include "weapons/VeduvezWeapons.h"
#include "world/VeduvezObjectWorld.h"
#include "sandbox/VeduvezSandbox.h"

namespace {

using engine::Vec2;
// Runs whole fights in a headless window and checks their results through recorded injuries, shot
// counts and crate damage, saving a picture of each. WeaponScene builds the window, engine,
// camera, backdrop and object world in that order, and the tests then spawn bodies and advance
// time with Seconds. Person listens for injuries as soon as a person is spawned, so a test can
// look back over everything that hit them. Shoot draws a single frame, and that frame also moves
// the simulation on.
constexpr int kWidth = 1024, kHeight = 576;

struct WeaponScene {
  // Members are destroyed in reverse order, so the engine goes before the window declared above
  // it.
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Engine> engine;
  engine::Camera* camera = nullptr;
  VeduvezObjectWorld* world = nullptr;
  std::map<VeduvezBody*, std::vector<VeduvezInjurySpec>> wounds;

  // A constructor cannot use the ASSERT macros, because they return from the function; a window
  // that fails to open is therefore only reported by EXPECT.
  explicit WeaponScene(VeduvezSandbox::Stage stage = VeduvezSandbox::Stage::Weapons) {
    std::string err;
    window = engine::Window::Create(true, kWidth, kHeight, "weapons", err);
    EXPECT_TRUE(window) << err;
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{0.02f, 7});
    auto* camObj = engine::SceneObject::Create("Veduvez Camera");
    camObj->SetPosition(engine::Vec3{0, 2.2f, -10});
    camera = camObj->AddComponent<engine::Camera>();
    camera->SetMainCamera(true);
    camera->SetOrthographicSize(3);
    camera->SetBackgroundColor({32 / 255.0f, 44 / 255.0f, 60 / 255.0f, 1});
    camera->SetEnabled(false);  // software frames are slow under the sanitizers: draw only the shots
    engine::SceneObject::Create("Pixel Scenery")->AddComponent<ZavozUzozuzor>()->Initialize(camera, 0);
    world = engine::SceneObject::Create("Veduvez Objects")->AddComponent<VeduvezObjectWorld>();
    world->Initialize();
    VeduvezSandbox::Install(*world, stage);
  }
  VeduvezBody* Spawn(const char* id, Vec2 at) { return world->Spawn(VeduvezObjectCatalog::IndexOf(id), at); }
  VeduvezBody* Person(Vec2 at) {
    VeduvezBody* b = Spawn("vonnel_person", at);
    // A map keeps its values at fixed addresses when more are added, so the pointer captured below
    // stays good after other people are spawned. A vector of records would not promise that.
    auto* out = &wounds[b];
    b->Vitals()->PartInjured.Subscribe(
        [out](int, const VeduvezInjurySpec& spec, const VeduvezInjuryOutcome&) { out->push_back(spec); });
    return b;
  }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest frame instead of cutting off: 0.06 s is 3.6 frames and runs
    // as 4.
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine->RunFrame(1.0 / 60.0);
  }
  std::filesystem::path Shoot(const std::string& name) {
    camera->SetEnabled(true);
    // The camera is on for this one frame only, so the picture shows the scene 1/60 s later than
    // the state the caller left.
    engine->RunFrame(1.0 / 60.0);
    camera->SetEnabled(false);
    const auto out = std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "weapons" / name;
    std::filesystem::create_directories(out.parent_path());
    engine::PixelImage img;
    EXPECT_TRUE(window->Capture(img));
    EXPECT_TRUE(engine::WritePngFile(out.string(), img));
    return out;
  }
};

TEST(WeaponScenes, RifleFiredAtAPerson) {
  WeaponScene s;
  VeduvezBody* shooter = s.Person({-2.5f, 1.6f});
  VeduvezBody* target = s.Person({2.5f, 1.6f});
  s.Seconds(1);
  VeduvezBody* rifle = s.world->SpawnHeldFromCatalog(VeduvezObjectCatalog::IndexOf("automatic_rifle"), shooter->Holding());
  ASSERT_TRUE(rifle && rifle->Gun());
  s.Seconds(0.5);
  VeduvezGun* gun = rifle->Gun();
  ASSERT_TRUE(gun->IsHeld());
  EXPECT_EQ(gun->Shooter(), shooter);
  gun->SetTrigger(true, engine::Time::time());
  s.Seconds(0.6);
  s.Shoot("rifle_at_person.png");
  gun->SetTrigger(false, engine::Time::time());
  EXPECT_GT(gun->ShotsFired, 3);
  auto shots = [&](VeduvezBody* b) {
    int n = 0;
    // Only projectile injuries count, so hurt from a fall or a knock cannot pass for a hit, or
    // spoil the check that the shooter was spared.
    for (const VeduvezInjurySpec& w : s.wounds[b]) n += w.Projectile ? 1 : 0;
    return n;
  };
  EXPECT_GT(shots(target), 0);
  EXPECT_EQ(shots(shooter), 0);  // a shooter never hits itself
}

TEST(WeaponScenes, ShotgunFiredAtACrate) {
  WeaponScene s(VeduvezSandbox::Stage::Props);  // the crate is a prop: it takes the pellets as damage
  VeduvezBody* crate = s.Spawn("crate", {3, 0.6f});
  VeduvezBody* shotgun = s.Spawn("shotgun", {-1.5f, 1.2f});
  ASSERT_TRUE(crate && crate->Crate() && shotgun && shotgun->Gun());
  const float whole = crate->Crate()->Remaining();
  VeduvezPart::RigidBodyOf(*shotgun)->SetType(engine::BodyType::Kinematic);
  // The crate lies 4.5 to the right and 0.6 lower. Over that distance 8 degrees drops the line of
  // fire by about 0.63, which brings it close to the crate's centre.
  VeduvezPart::RigidBodyOf(*shotgun)->SetRotation(-8);
  s.Seconds(0.5);
  // Read after half a second of settling, so any shift as the crate comes to rest is not taken for
  // a push from the pellets.
  const Vec2 before = VeduvezPart::RigidBodyOf(*crate)->Position();
  shotgun->Gun()->SetTrigger(true, engine::Time::time());
  // Four frames here and one in Shoot hold the trigger for about 0.08 s, short enough that exactly
  // one shot is expected.
  s.Seconds(0.06);
  s.Shoot("shotgun_at_crate.png");
  shotgun->Gun()->SetTrigger(false, engine::Time::time());
  s.Seconds(0.5);
  EXPECT_EQ(shotgun->Gun()->ShotsFired, 1);
  EXPECT_GT(VeduvezPart::RigidBodyOf(*crate)->Position().x - before.x, 0.0005f);  // eight pellets push it away
  EXPECT_LT(crate->Crate()->Remaining(), whole);  // and splinter it
}

TEST(WeaponScenes, SwordSlashThroughAPerson) {
  WeaponScene s;
  VeduvezBody* target = s.Person({1.5f, 1.6f});
  s.Seconds(1);
  VeduvezBody* sword = s.Spawn("sword", {0, 4});
  ASSERT_TRUE(sword && sword->Melee());
  // Without gravity the sword stays at its starting pose during the wait below, and the slash
  // follows the set velocity alone until it meets something.
  VeduvezPart::RigidBodyOf(*sword)->SetGravityScale(0);
  // A downward slash: the blade turns quickly through the target's chest.
  const Vec2 chest = (*target->Parts())[1].Get()->OwnerPtr()->Position().xy();
  VeduvezPart::RigidBodyOf(*sword)->SetPositionAndRotation(chest + Vec2(-1.2f, 0.9f), 35);
  s.Seconds(0.1);
  // Over the 0.1 s that follows, this speed carries the sword 0.3 to the right and 0.7 down, from
  // up and left of the chest towards it, while the negative spin swings the blade clockwise.
  VeduvezPart::RigidBodyOf(*sword)->SetVelocity({3, -7});
  VeduvezPart::RigidBodyOf(*sword)->SetAngularVelocity(-500);
  s.Seconds(0.1);
  s.Shoot("sword_slash.png");
  s.Seconds(0.3);
  bool cut = false;
  // One edged injury anywhere on the target is enough; blunt hits from the same swing are recorded
  // too but do not count.
  for (const VeduvezInjurySpec& w : s.wounds[target]) cut |= w.Edged;
  EXPECT_TRUE(cut);
}

}  // namespace
