// Headless pictures of a fragmentation grenade going off among people and crates.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezCombatEffects.h"
#include "engine/core/Engine.h"
#include "engine/core/Png.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "maps/ZavozUzozuzor.h"
#include "props/VeduvezCrate.h"
#include "props/VeduvezExplosive.h"
#include "props/VeduvezProps.h"
#include "weapons/VeduvezWeapons.h"
#include "world/VeduvezObjectWorld.h"
#include "sandbox/VeduvezSandbox.h"

using engine::Vec2;

namespace {

// Stages a grenade blast among three people and two crates, saving a picture before, at and after
// it, and checks the damage in numbers. The pictures are only captured and written, not compared
// with a reference. The order matters: the world settles, durability is summed, and only then is
// the grenade activated.
TEST(PropsScene, GrenadeAmongPeopleAndCrates) {
  std::string err;
  auto window = engine::Window::Create(true, 960, 540, "props", err);
  ASSERT_TRUE(window) << err;
  engine::Engine engine(engine::EngineConfig{0.02f, 7});
  auto* camObj = engine::SceneObject::Create("Veduvez Camera");
  camObj->SetPosition(engine::Vec3{0, 3.5f, -10});
  auto* camera = camObj->AddComponent<engine::Camera>();
  camera->SetMainCamera(true);
  camera->SetOrthographicSize(5);
  camera->SetEnabled(false);  // software frames are slow under the sanitizers: draw only the shots
  engine::SceneObject::Create("Pixel Scenery")->AddComponent<ZavozUzozuzor>()->Initialize(camera, 1);
  auto* world = engine::SceneObject::Create("Veduvez Objects")->AddComponent<VeduvezObjectWorld>();
  world->Initialize();
  VeduvezSandbox::Install(*world, VeduvezSandbox::Stage::Props);
  auto spawn = [&](const char* id, Vec2 at) { return world->Spawn(VeduvezObjectCatalog::IndexOf(id), at); };
  VeduvezBody* people[] = {spawn("vonnel_person", {-3, 2.6f}), spawn("vonnel_person", {2.5f, 2.6f}),
                           spawn("vonnel_person", {6, 2.6f})};
  // Each crate stands between the grenade at x 0 and a person: -1.2 before the one at -3, and 1
  // before the one at 2.5.
  VeduvezBody* crates[] = {spawn("crate", {-1.2f, 0.75f}), spawn("crate", {1, 0.75f})};
  VeduvezBody* grenade = spawn("fragmentation_grenade", {0, 0.4f});
  ASSERT_TRUE(grenade && crates[0] && crates[1] && people[0]);
  // Taking a picture also advances the world by one frame of 1/60 s, since the camera must be
  // enabled while a frame runs.
  auto shoot = [&](const std::string& name) {
    camera->SetEnabled(true);
    engine.RunFrame(1.0 / 60.0);
    camera->SetEnabled(false);
    const auto out = std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "props" / name;
    std::filesystem::create_directories(out.parent_path());
    engine::PixelImage img;
    EXPECT_TRUE(window->Capture(img));
    EXPECT_TRUE(engine::WritePngFile(out.string(), img));
  };
  auto seconds = [&](double s) {
    // Adding 0.5 rounds to the nearest whole frame: 3.05 s gives 183.5, cut to 183 frames.
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine.RunFrame(1.0 / 60.0);
  };
  // Whatever the spawn drop costs the people falls before the baseline sum, so it cannot pass for
  // blast damage.
  seconds(1);
  float before = 0;
  for (VeduvezBody* p : people)
    for (int i = 0; i < 13; ++i) before += p->Vitals()->State(i).Durability;
  shoot("grenade_before.png");
  EXPECT_NE(grenade->Explosive()->Activate().find("已启动"), std::string::npos);
  // Just past the grenade's three-second fuse, so the picture catches the blast while it is fresh.
  seconds(3.05);
  shoot("grenade_blast.png");
  seconds(1.5);
  shoot("grenade_after.png");
  float after = 0;
  for (VeduvezBody* p : people)
    for (int i = 0; i < 13; ++i) after += p->Vitals()->State(i).Durability;
  EXPECT_LT(after, before - 20);  // the blast and its fragments wounded the people
  // An untouched crate has 320 remaining, so any loss counts as a hit, as does breaking outright.
  EXPECT_TRUE(crates[0]->Crate()->Broken() || crates[0]->Crate()->Remaining() < 320);
  EXPECT_TRUE(crates[1]->Crate()->Broken() || crates[1]->Crate()->Remaining() < 320);
}

}  // namespace
