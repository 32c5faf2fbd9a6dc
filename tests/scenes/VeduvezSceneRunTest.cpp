// The sandbox screen run by the application's own headless frame loop and driven
// by an input script, as `varrowick --headless --scene VeduvezScene --input` does:
// open the drawer, drag a person card into the world, release it, grab the
// person and throw it. The screenshots are written for looking at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Application.h"
#include "engine/platform/Options.h"
#include "engine/core/Png.h"
#include "scene/VeduvezObjectInteraction.h"
#include "scene/VeduvezObjectPanel.h"
#include "scene/VeduvezSceneController.h"
#include "support/PixelPng.h"
#include "world/VeduvezObjectWorld.h"
#include "sandbox/VeduvezSandbox.h"

namespace {

using engine::Vec2;
using G = VeduvezObjectInteraction::Gesture;
using testsupport::PixelAtFromTop;
using testsupport::ReadPngFile;

std::filesystem::path OutDir() { return std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "scenes"; }

TEST(VeduvezSceneRun, DrawerPlacementGrabAndThrow) {
  const std::filesystem::path dir = OutDir();
  std::filesystem::create_directories(dir);
  const std::string shot = (dir / "sandbox").string();
  const std::filesystem::path script = dir / "sandbox-script.txt";
  {
    std::ofstream out(script);
    // A 640 x 360 window: one canvas unit is one pixel.
    out << "# open the drawer with the objects button\n"
           "0.3 mouse_move 60 144\n0.35 mouse_down left\n0.4 mouse_up left\n"
           "0.9 screenshot " << shot << "-drawer.png\n"
           "# drag the first person card to the right, into the world\n"
           "1.0 mouse_move 74 170\n1.1 mouse_down left\n1.2 mouse_move 100 171\n1.3 mouse_move 200 180\n"
           "1.4 mouse_move 350 190\n1.6 mouse_move 380 190\n"
           "1.8 screenshot " << shot << "-ghost.png\n"
           "1.9 mouse_up left\n"
           "# grab the standing person by the chest and throw it up and to the left\n"
           "3.2 mouse_move 380 235\n3.3 mouse_down left\n3.4 mouse_move 370 220\n3.6 mouse_move 325 175\n"
           "3.8 mouse_move 275 125\n"
           "3.9 screenshot " << shot << "-grab.png\n"
           "3.95 mouse_move 225 90\n4.0 mouse_up left\n"
           "4.15 screenshot " << shot << "-thrown.png\n"
           "4.3 quit\n";
  }
  engine::AppOptions options;
  options.headless = true;
  options.inputFile = script.string();
  options.width = 640;
  options.height = 360;
  engine::Ref<VeduvezSceneController> controller;
  struct Seen {
    bool ghostWhileDragging = false, spawnedPerson = false, grabbed = false, dragged = false;
    int countAfterDrop = -1;
    Vec2 releaseVelocity{};
    float maxSpeedAfterRelease = 0;
    Vec2 directionAfterRelease{};
    bool releasedInWorld = true;
  } seen;
  {
    engine::Application app(options);
    std::string err;
    ASSERT_TRUE(app.Init(err)) << err;
    app.GetEngine().RegisterScreen("VeduvezScene",
                                   [&controller] { controller = VeduvezSandbox::CreateScreen(); });
    int frame = 0;
    app.AddFramePump([&] {
      double t = ++frame / 60.0;
      VeduvezSceneController* c = controller.Get();
      if (!c || !c->ObjectInput()) return;
      VeduvezObjectInteraction* input = c->ObjectInput();
      VeduvezObjectWorld* world = c->Objects();
      if (t > 1.7 && t < 1.85 && input->State() == G::Placement && input->Ghost()) seen.ghostWhileDragging = true;
      if (t > 3.0 && t < 3.1) {
        seen.countAfterDrop = world->Count();
        seen.spawnedPerson = world->Count() == 1 && world->Bodies()[0].Get() && world->Bodies()[0].Get()->Person();
      }
      VeduvezBody* body = world->Count() > 0 ? world->Bodies()[0].Get() : nullptr;
      if (t > 3.7 && t < 3.95 && body) {
        seen.grabbed |= input->State() == G::Grab;
        seen.dragged |= body->IsBeingDragged();
      }
      if (t > 4.05 && t < 4.2 && body && VeduvezPart::RigidBodyOf(*body)) {
        Vec2 v = VeduvezPart::RigidBodyOf(*body)->Velocity();
        if (v.Length() > seen.maxSpeedAfterRelease) {
          seen.maxSpeedAfterRelease = v.Length();
          seen.directionAfterRelease = v;
        }
        seen.releasedInWorld &= input->State() != G::Grab && !body->IsBeingDragged();
      }
    });
    ASSERT_TRUE(app.GetEngine().LoadScreenNow("VeduvezScene"));
    EXPECT_EQ(app.Run(), 0);
  }
  EXPECT_TRUE(seen.ghostWhileDragging);
  EXPECT_EQ(seen.countAfterDrop, 1);
  EXPECT_TRUE(seen.spawnedPerson);
  EXPECT_TRUE(seen.grabbed);
  EXPECT_TRUE(seen.dragged);
  EXPECT_TRUE(seen.releasedInWorld);
  // Let go, the person flies on with the velocity the spring gave it: up and to the left.
  EXPECT_GT(seen.maxSpeedAfterRelease, 3.0f);
  EXPECT_LT(seen.directionAfterRelease.x, 0);
  EXPECT_GT(seen.directionAfterRelease.y, 0);

  for (const char* name : {"-drawer.png", "-ghost.png", "-grab.png", "-thrown.png"})
    EXPECT_TRUE(std::filesystem::exists(shot + name)) << name;
  engine::PixelImage drawer = ReadPngFile(shot + "-drawer.png");
  ASSERT_EQ(drawer.width, 640);
  // The drawer frame's navy body between the tab strip and the grid well (art row 110, column 100).
  EXPECT_EQ(PixelAtFromTop(drawer, 8 + 100, 8 + 110), (engine::Color32{0x2D, 0x48, 0x56, 255}));
  // The cancel zone at the bottom-right while the card is dragged (its colour is almost opaque).
  engine::PixelImage ghost = ReadPngFile(shot + "-ghost.png");
  engine::Color32 cancel = PixelAtFromTop(ghost, 640 - 40, 360 - 14);
  EXPECT_NEAR(cancel.r, 112, 4);
  EXPECT_NEAR(cancel.g, 48, 4);
  EXPECT_NEAR(cancel.b, 53, 4);
}

}  // namespace
