#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "scene/VeduvezCameraController.h"

namespace {

using engine::Vec2;

struct CameraTest : ::testing::Test {
  std::unique_ptr<engine::Engine> eng = std::make_unique<engine::Engine>();
  engine::Ref<engine::Camera> camera;
  engine::Ref<VeduvezCameraController> controller;
  void SetUp() override {
    auto* obj = engine::SceneObject::Create("Veduvez Camera");
    camera = obj->AddComponent<engine::Camera>();
    controller = obj->AddComponent<VeduvezCameraController>();
    controller->Initialize(camera.Get());
  }
};

TEST(CameraLimits, SizeAndPositionStayInsideTheWorld) {
  const float wide = 16.0f / 9.0f;
  // The view is never wider than the world: 36 at 16:9, 32 at 2:1, fixed on very wide screens.
  EXPECT_FLOAT_EQ(VeduvezCameraController::ClampSize(100, wide), 36);
  EXPECT_FLOAT_EQ(VeduvezCameraController::ClampSize(100, 2), 32);
  EXPECT_FLOAT_EQ(VeduvezCameraController::ClampSize(1, wide), 6);
  EXPECT_FLOAT_EQ(VeduvezCameraController::ClampSize(1, 20), 128.0f / 40);
  EXPECT_FLOAT_EQ(VeduvezCameraController::ClampSize(8, 0), 8);  // aspect floored at 0.01: no limit below 36
  struct Case {
    Vec2 requested;
    float size;
    Vec2 expected;
  };
  const Case cases[] = {
      {{0, 6}, 8, {0, 6}},                       // the initial view
      {{100, 100}, 8, {64 - wide * 8, 16}},      // x reach 64 - 1.78 x 8, y 4..16
      {{-100, -100}, 8, {-(64 - wide * 8), 4}},
      {{0, 8}, 12, {0, 8}},                      // the battle frame: y limited to 8..12
      {{5, 0}, 36, {0, 32}},                     // taller than the world: bottom stays at -4
  };
  for (const Case& c : cases) {
    Vec2 p = VeduvezCameraController::ClampPosition(c.requested, c.size, wide);
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.requested.x << "," << c.requested.y;
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.requested.x << "," << c.requested.y;
  }
  Vec2 bad = VeduvezCameraController::ClampPosition({NAN, NAN}, 8, wide);
  EXPECT_TRUE(bad.IsFinite());
}

TEST_F(CameraTest, InitialViewBattleFrameAndZoomAboutTheAnchor) {
  EXPECT_FLOAT_EQ(controller->Size(), 8);
  EXPECT_EQ(controller->Position(), Vec2(0, 6));
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 8);
  EXPECT_EQ(camera->Center(), Vec2(0, 6));

  controller->FrameBattle();
  EXPECT_FLOAT_EQ(controller->Size(), 12);
  EXPECT_EQ(controller->Position(), Vec2(0, 8));

  controller->ResetView();
  // The world point under the anchor stays under it while zooming in.
  Vec2 anchor{1000, 500};
  engine::Vec3 before = camera->ScreenToWorldPoint({anchor.x, anchor.y, 10});
  controller->Zoom(6, anchor);
  controller->Apply();
  engine::Vec3 after = camera->ScreenToWorldPoint({anchor.x, anchor.y, 10});
  EXPECT_NEAR(before.x, after.x, 1.0f / 24);
  EXPECT_NEAR(before.y, after.y, 1.0f / 24);

  // Zooming out as far as possible shows x -64..64 with the bottom at y -4.
  controller->Zoom(1000, {640, 360});
  controller->Apply();
  EXPECT_FLOAT_EQ(controller->Size(), 36);
  EXPECT_NEAR(controller->Position().x, 0, 1e-4f);
  EXPECT_NEAR(controller->Position().y, 32, 1e-4f);

  // Panning follows the finger: dragging right moves the view left.
  controller->ResetView();
  controller->Pan({72, 0});  // 72 px of 720 at half-height 8 = 1.6 units
  EXPECT_NEAR(controller->Position().x, -1.6f, 1e-4f);
}

TEST_F(CameraTest, ImpactShakeKeepsTheStrongerOneAndIgnoresBadInput) {
  controller->ImpactFeedback({0, 6}, 0.1f);
  EXPECT_FLOAT_EQ(controller->ImpactStrength(), 0.1f);
  controller->ImpactFeedback({0, 6}, 0.5f);
  EXPECT_FLOAT_EQ(controller->ImpactStrength(), 0.12f);  // capped
  controller->ImpactFeedback({1000, 6}, 0.12f);           // outside the view: nothing
  EXPECT_FLOAT_EQ(controller->ImpactStrength(), 0.12f);
  controller->ImpactFeedback({NAN, 6}, 0.12f);
  controller->ImpactFeedback({0, 6}, INFINITY);
  EXPECT_FLOAT_EQ(controller->ImpactStrength(), 0.12f);
  controller->FrameBattle();
  EXPECT_FLOAT_EQ(controller->ImpactStrength(), 0);
}

TEST_F(CameraTest, ImpactShakeAgesAndFadesWithinAQuarterSecond) {
  eng->RunFrame(1.0 / 60);
  const float restX = camera->Owner().Position().x, restY = camera->Owner().Position().y;
  controller->ImpactFeedback({0, 6}, 0.1f);
  float shown = 0;
  for (int frame = 1; frame <= 20; ++frame) {
    eng->RunFrame(1.0 / 60);
    const float t = controller->ImpactAge();
    EXPECT_NEAR(t, frame / 60.0f, 1e-4f);
    const float s = 0.1f * std::exp(-24 * t) * std::max(0.0f, 1 - t / 0.24f);
    EXPECT_NEAR(camera->Owner().Position().x - restX, std::sin(105 * t) * s, 1e-4f) << frame;
    EXPECT_NEAR(camera->Owner().Position().y - restY, std::sin(137 * t + 0.7f) * 0.55f * s, 1e-4f) << frame;
    shown = std::max(shown, std::fabs(camera->Owner().Position().x - restX));
  }
  EXPECT_GT(shown, 0.01f) << "the shake was visible";
  EXPECT_FLOAT_EQ(camera->Owner().Position().x, restX) << "and is gone after 0.24 s";
  // A new, weaker impact keeps the faded remainder of the old one only while it is stronger.
  controller->ImpactFeedback({0, 6}, 0.05f);
  EXPECT_FLOAT_EQ(controller->ImpactStrength(), 0.05f);
  EXPECT_FLOAT_EQ(controller->ImpactAge(), 0);
}

}  // namespace
