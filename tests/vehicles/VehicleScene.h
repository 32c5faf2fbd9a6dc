#pragma once
// A headless sandbox for vehicle pictures: a software window, the sandbox
// backdrop, the world with the vehicles installed, 1/60 s frames, and a shot
// of the camera written under the test output folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "effects/VeduvezCombatEffects.h"
#include "engine/core/Engine.h"
#include "engine/core/Png.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "maps/ZavozUzozuzor.h"
#include "props/VeduvezProps.h"
#include "support/ContentPacks.h"
#include "vehicles/VeduvezVehicles.h"
#include "weapons/VeduvezWeapons.h"
#include "world/VeduvezObjectWorld.h"
#include "sandbox/VeduvezSandbox.h"

namespace vehicles_test {

using engine::Vec2;
inline constexpr int kWidth = 640, kHeight = 360;

struct VehicleScene {
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Engine> engine;
  engine::Camera* camera = nullptr;
  VeduvezObjectWorld* world = nullptr;

  /// The sandbox up to the vehicles (combat effects, weapons and props too: shots, flashes, blasts).
  explicit VehicleScene(int width = kWidth, int height = kHeight) {
    EXPECT_GE(width, 64) << "a window too narrow to show anything";
    std::string err;
    window = engine::Window::Create(true, width, height, "vehicles", err);
    EXPECT_TRUE(window) << err;
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{0.02f, 7});
    auto* camObj = engine::SceneObject::Create("Veduvez Camera");
    camObj->SetPosition(engine::Vec3{0, 4, -10});
    camera = camObj->AddComponent<engine::Camera>();
    camera->SetMainCamera(true);
    camera->SetOrthographicSize(5);
    camera->SetBackgroundColor({32 / 255.0f, 44 / 255.0f, 60 / 255.0f, 1});
    camera->SetEnabled(false);  // software frames are slow under the sanitizers: draw only the shots
    engine::SceneObject::Create("Pixel Scenery")->AddComponent<ZavozUzozuzor>()->Initialize(camera, 0);
    world = engine::SceneObject::Create("Veduvez Objects")->AddComponent<VeduvezObjectWorld>();
    world->Initialize();
    VeduvezSandbox::Install(*world, VeduvezSandbox::Stage::Vehicles);
    // The four aircraft come from content packs.
    testsupport::InstallContentPacks({"combat_helicopter", "gunship", "hover_ship", "jet_fighter"});
  }
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine->RunFrame(1.0 / 60.0);
  }
  void Shoot(const std::string& name, Vec2 centre, float halfHeight) {
    camera->OwnerPtr()->SetPosition(engine::Vec3{centre.x, centre.y, -10});
    camera->SetOrthographicSize(halfHeight);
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


}  // namespace vehicles_test
