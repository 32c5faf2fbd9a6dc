#pragma once
// A headless run of the sandbox screen driven by an input script, for the panel
// scenes: the script is written under the test output folder, the screen is
// built with the given slot installer (before the drawer, so the drawer makes
// the vehicle panel itself), and a pump sees every frame with the run's clock.
// The camera draws only while `drawn` says so: software frames are slow under
// the sanitizers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Options.h"
#include "engine/render/Camera.h"
#include "scene/VeduvezObjectPanel.h"
#include "scene/VeduvezSceneController.h"
#include "vehicles/VeduvezVehicleControls.h"
#include "world/VeduvezObjectWorld.h"

namespace vehicles_test {

/// The folder of the vehicle pictures and scripts (made on first use).
inline std::filesystem::path SandboxOutput() {
  const std::filesystem::path dir = std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "vehicles";
  std::filesystem::create_directories(dir);
  return dir;
}

/// A script point: window pixels from the top-left, as "X Y".
inline std::string ScriptPoint(engine::Vec2 p) {
  return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
}

/// What the pump gets each frame once the world and the vehicle panel exist.
struct SandboxFrame {
  double Time = 0;
  VeduvezObjectWorld& World;
  VeduvezVehicleControls& Panel;
  /// True in the one frame in which the run's clock passes `mark` (seconds, as the script counts them).
  std::function<bool(double mark)> Passes;
};

/// Runs the sandbox screen on `script` (saved as `scriptName`) until the script quits, in a window
/// of `width` x `height` pixels.
inline void RunSandbox(const std::string& scriptName, const std::string& script,
                       std::function<void(VeduvezObjectWorld&)> install, std::function<bool(double t)> drawn,
                       const std::function<void(const SandboxFrame&)>& pump, int width = 1280, int height = 720) {
  const std::filesystem::path file = SandboxOutput() / scriptName;
  std::ofstream(file) << script;
  engine::AppOptions options;
  options.headless = true;
  options.inputFile = file.string();
  options.width = width;
  options.height = height;
  engine::Ref<VeduvezSceneController> controller;
  engine::Application app(options);
  std::string err;
  ASSERT_TRUE(app.Init(err)) << err;
  app.GetEngine().RegisterScreen("VeduvezScene", [&controller, install] {
    controller = VeduvezSceneController::CreateScreen(install);
  });
  double last = -1;
  engine::Ref<engine::Camera> camera;
  app.AddFramePump([&] {
    const double t = app.AppTime();
    VeduvezSceneController* c = controller.Get();
    VeduvezObjectWorld* world = c ? c->Objects() : nullptr;
    auto* panel = c && c->ObjectPanel() ? dynamic_cast<VeduvezVehicleControls*>(c->ObjectPanel()->Drive()) : nullptr;
    if (!world || !panel) return;
    if (!camera.Get()) camera = engine::Camera::Main();
    if (engine::Camera* view = camera.Get()) view->SetEnabled(drawn(t));
    pump({t, *world, *panel, [&](double mark) { return last < mark && t >= mark; }});
    last = t;
  });
  ASSERT_TRUE(app.GetEngine().LoadScreenNow("VeduvezScene"));
  EXPECT_EQ(app.Run(), 0);
}

/// Near one of the screenshot times (from 0.1 s before to 0.05 s after).
inline bool NearShot(double t, std::initializer_list<double> shots) {
  for (double s : shots)
    if (t >= s - 0.1 && t <= s + 0.05) return true;
  return false;
}

}  // namespace vehicles_test
