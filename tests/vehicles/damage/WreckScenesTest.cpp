// Headless: an armoured car and a heavy tank on the sandbox backdrop, each
// blown up by a C4 charge beside it; both are then written off, burn and
// break up. Pictures of the burning hulks, the breakup and the burning
// fragments on the ground (build/debug/test-output/vehicles/wreck_*.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezCombatEffects.h"
#include "engine/core/Engine.h"
#include "engine/core/Png.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "maps/ZavozUzozuzor.h"
#include "props/VeduvezExplosive.h"
#include "props/VeduvezProps.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicles.h"
#include "vehicles/damage/VeduvezVehicleWreck.h"
#include "vehicles/damage/VeduvezVehicleWreckFire.h"
#include "weapons/VeduvezWeapons.h"
#include "world/VeduvezObjectWorld.h"

namespace {

using engine::Vec2;
constexpr int kWidth = 960, kHeight = 540;

struct WreckScene {
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Engine> engine;
  engine::Camera* camera = nullptr;
  VeduvezObjectWorld* world = nullptr;

  WreckScene() {
    std::string err;
    window = engine::Window::Create(true, kWidth, kHeight, "wrecks", err);
    EXPECT_TRUE(window) << err;
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{0.02f, 7});
    auto* camObj = engine::SceneObject::Create("Veduvez Camera");
    camObj->SetPosition(engine::Vec3{-10, 10, -10});
    camera = camObj->AddComponent<engine::Camera>();
    camera->SetMainCamera(true);
    camera->SetOrthographicSize(21);
    camera->SetBackgroundColor({32 / 255.0f, 44 / 255.0f, 60 / 255.0f, 1});
    camera->SetEnabled(false);  // software frames are slow under the sanitizers: draw only the shots
    engine::SceneObject::Create("Pixel Scenery")->AddComponent<ZavozUzozuzor>()->Initialize(camera, 0);
    world = engine::SceneObject::Create("Veduvez Objects")->AddComponent<VeduvezObjectWorld>();
    world->Initialize();
    VeduvezCombatEffects::Install(*world);
    VeduvezWeapons::Install(*world);
    VeduvezProps::Install(*world);
    VeduvezVehicles::Install(*world);
  }
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine->RunFrame(1.0 / 60.0);
  }
  void Shoot(const std::string& name) {
    camera->SetEnabled(true);
    engine->RunFrame(1.0 / 60.0);
    camera->SetEnabled(false);
    const auto out = std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "vehicles" / name;
    std::filesystem::create_directories(out.parent_path());
    engine::PixelImage img;
    EXPECT_TRUE(window->Capture(img));
    EXPECT_TRUE(engine::WritePngFile(out.string(), img));
  }
};

TEST(WreckScenes, ACarAndATankBlownUpBurnAndBreakIntoFragments) {
  WreckScene s;
  VeduvezBody* car = s.world->Spawn(VeduvezObjectCatalog::IndexOf("armored_car"), {-34, 3});
  VeduvezBody* tank = s.world->Spawn(VeduvezObjectCatalog::IndexOf("heavy_tank"), {14, 4});
  ASSERT_TRUE(car && tank && car->Vehicle() && tank->Vehicle());
  s.Seconds(1);
  // A charge under each, set off by a tap.
  for (VeduvezBody* v : {car, tank}) {
    const Vec2 at = v->Primary()->OwnerPtr()->Position().xy() + Vec2(-1.5f, -0.6f);
    VeduvezBody* c4 = s.world->Spawn(VeduvezObjectCatalog::IndexOf("c4"), at);
    ASSERT_TRUE(c4 && c4->Explosive());
    c4->Explosive()->Activate();
  }
  s.Seconds(2.5);
  // The sanitizers slow every step: a larger share of each frame for the preparations here.
  VeduvezVehicleWreckRegistry::Of(s.world)->PreparationSeconds = 0.02;
  // Both are written off where they came down: the hulks burn and the breakup begins.
  for (VeduvezBody* v : {car, tank}) {
    v->Vehicle()->Damage.TotalLoss = [] { return true; };
    const VeduvezVehicleProfile& p = v->Vehicle()->Profile();
    VeduvezVehicleWreckFire::Ignite(v->Primary()->OwnerPtr(), p.LocalPoint(p.DoorRect().center()), p.EnginePosition(),
                                    p.IsHeavyTank());
    VeduvezVehicleWreck::Begin(v, s.world);
  }
  VeduvezVehicleWreck* carWreck = car->Owner().GetComponent<VeduvezVehicleWreck>();
  VeduvezVehicleWreck* tankWreck = tank->Owner().GetComponent<VeduvezVehicleWreck>();
  ASSERT_TRUE(carWreck && tankWreck);
  s.Seconds(0.45);
  s.Shoot("wreck_burning.png");
  // The preparation runs under its budget over the next frames; the two reveal in different frames.
  int frames = 0;
  while (!(carWreck->Separated() && tankWreck->Separated()) && frames < 60 * 20) {
    s.engine->RunFrame(1.0 / 60.0);
    ++frames;
  }
  ASSERT_TRUE(carWreck->Separated() && tankWreck->Separated()) << frames << " frames";
  EXPECT_NE(carWreck->SeparatedAt(), tankWreck->SeparatedAt());
  s.Seconds(0.25);
  s.Shoot("wreck_breakup.png");
  s.Seconds(2.5);
  s.Shoot("wreck_fragments_burning.png");
  // The physical fragments lie on the ground, inside the world box.
  int resting = 0;
  for (VeduvezVehicleWreck* w : {carWreck, tankWreck})
    for (const auto& f : w->Fragments())
      if (engine::RigidBody* b = f.Body.Get()) {
        EXPECT_GT(b->Position().y, -0.5f);
        EXPECT_LT(std::abs(b->Position().x), 64.0f);
        resting += b->Velocity().Length() < 1.5f;
      }
  EXPECT_GT(resting, 10);
}

}  // namespace
