// A headless sandbox run driven by an input script: a driver seated in a jeep,
// the jeep tapped to select it, driven right on the panel's pedal, let go,
// flipped, driven back and the panel closed. The screenshots are for looking at.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Application.h"
#include "engine/platform/Options.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "scene/VeduvezObjectPanel.h"
#include "scene/VeduvezSceneController.h"
#include "support/PixelPng.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleControls.h"
#include "vehicles/VeduvezVehicles.h"
#include "world/VeduvezObjectWorld.h"
#include "SandboxRun.h"
#include "sandbox/VeduvezSandbox.h"

namespace {

using engine::Vec2;
using A = VeduvezVehicleControls::Action;

// Script points (window pixels from the top-left of the 640 x 360 window, one pixel a HUD unit). The panel
// sits 8 units in from the bottom-right corner: the pedals' centres, Flip above them, Close beside them.
constexpr int kWidth = 640, kHeight = 360;
constexpr Vec2 kGasLeft{476, 324}, kGasRight{540, 324}, kFlip{536, 264}, kClose{600, 328};
// The jeep's rear body, 4.5 units behind the middle of a jeep resting at x = -6 (away from its door).
constexpr Vec2 kJeepBody{84, 211.5f};

TEST(VehiclePanelScene, ASeatedDriverIsDrivenWithThePanel) {
  const std::string shot = (vehicles_test::SandboxOutput() / "panel").string();
  auto at = vehicles_test::ScriptPoint;
  std::ostringstream script;
  script << "# a jeep with its driver, selected, driven right, let go, flipped, driven back and closed\n"
         << "2.0 screenshot " << shot << "-1-seated.png\n"
         << "2.2 mouse_move " << at(kJeepBody) << "\n2.25 mouse_down left\n2.35 mouse_up left\n"
         << "2.6 screenshot " << shot << "-2-selected.png\n"
         << "2.7 mouse_move " << at(kGasRight) << "\n2.75 mouse_down left\n"
         << "3.5 screenshot " << shot << "-3-driving.png\n"
         << "3.6 mouse_up left\n"
         << "4.4 screenshot " << shot << "-4-let-go.png\n"
         << "4.5 mouse_move " << at(kFlip) << "\n4.55 mouse_down left\n4.65 mouse_up left\n"
         << "4.8 mouse_move " << at(kGasLeft) << "\n4.85 mouse_down left\n"
         << "5.6 screenshot " << shot << "-5-driving-back.png\n"
         << "5.7 mouse_up left\n"
         << "5.9 mouse_move " << at(kClose) << "\n5.95 mouse_down left\n6.05 mouse_up left\n"
         << "6.4 screenshot " << shot << "-6-closed.png\n"
         << "6.5 quit\n";
  engine::Ref<VeduvezBody> jeep, driver;
  bool seated = false;
  bool buttonsWhereScripted = false, selected = false, drivingRight = false, stoppedOnRelease = false;
  bool flipped = false, drivingLeft = false, closed = false;
  float xStart = 0, xDriven = 0, xBack = 0;
  // The vehicles join the world before the drawer is built, so the drawer makes the panel itself.
  vehicles_test::RunSandbox(
      "panel-script.txt", script.str(), [](VeduvezObjectWorld& w) { VeduvezSandbox::Install(w, VeduvezSandbox::Stage::Vehicles); },
      [](double t) { return vehicles_test::NearShot(t, {2.0, 2.6, 3.5, 4.4, 5.6, 6.4}); },
      [&](const vehicles_test::SandboxFrame& f) {
        VeduvezObjectWorld* world = &f.World;
        VeduvezVehicleControls* panel = &f.Panel;
        auto passes = f.Passes;
        VeduvezVehicle* v = jeep.Get() ? jeep.Get()->Vehicle() : nullptr;
        const float x = v ? VeduvezPart::RigidBodyOf(*jeep.Get())->Position().x : 0;
        auto scripted = [](const VeduvezVehicleControls* p, A a, Vec2 topLeft) {
          return p->ButtonRect(a)->ContainsScreenPoint({topLeft.x, kHeight - topLeft.y});
        };
        if (passes(0.15)) jeep = world->Spawn(VeduvezObjectCatalog::IndexOf("jeep"), {-6, 6});
        if (passes(1.5) && jeep.Get()) driver = world->SpawnDriver(VeduvezObjectCatalog::IndexOf("vonnel_person"), jeep.Get());
        if (passes(2.5) && v) {  // the tap has selected the jeep
          seated = driver.Get() && v->Driver() == driver.Get();
          selected = panel->Selected() == v && panel->Visible();
          buttonsWhereScripted = scripted(panel, A::GasLeft, kGasLeft) && scripted(panel, A::GasRight, kGasRight) &&
                                 scripted(panel, A::Flip, kFlip) && scripted(panel, A::Close, kClose);
          xStart = x;
        }
        if (passes(3.45) && v) {  // the right pedal is held
          drivingRight = v->DriveDirection() == 1 && v->Engine() == VeduvezEngineState::Running;
          xDriven = x;
        }
        if (passes(4.3) && v) stoppedOnRelease = v->DriveDirection() == 0;
        if (passes(4.75) && v) flipped = !v->FacingRight();
        if (passes(5.55) && v) {  // the left pedal, facing left, drives the jeep forward to the left
          drivingLeft = v->DriveDirection() == 1;
          xBack = x;
        }
        if (passes(6.3) && v) closed = !panel->Visible() && v->Engine() == VeduvezEngineState::Off && v->DriveDirection() == 0;
      },
      kWidth, kHeight);
  EXPECT_TRUE(seated);
  EXPECT_TRUE(buttonsWhereScripted);
  EXPECT_TRUE(selected);
  EXPECT_TRUE(drivingRight);
  EXPECT_GT(xDriven, xStart + 1);
  EXPECT_TRUE(stoppedOnRelease);
  EXPECT_TRUE(flipped);
  EXPECT_TRUE(drivingLeft);
  EXPECT_LT(xBack, xDriven - 0.5f);
  EXPECT_TRUE(closed);
  const engine::PixelImage picture = testsupport::ReadPngFile(shot + "-3-driving.png");
  EXPECT_EQ(picture.width, kWidth);
}

}  // namespace
