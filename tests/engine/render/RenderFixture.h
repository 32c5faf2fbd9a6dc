#pragma once
// A headless drawing target and an engine, with helpers to read the picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "support/PixelPng.h"

namespace render_test {

class RenderFixture : public ::testing::Test {
 protected:
  void MakeTarget(int w, int h) {
    // One target at a time: the engine goes first, then the old window.
    eng.reset();
    window.reset();
    std::string err;
    window = engine::Window::Create(true, w, h, "t", err);
    ASSERT_TRUE(window) << err;
    eng = std::make_unique<engine::Engine>();
  }
  void SetUp() override { MakeTarget(64, 64); }
  void TearDown() override {
    eng.reset();
    window.reset();
  }
  /// A camera at the origin whose view is `halfHeight` units tall on each side.
  engine::Camera* MakeCamera(float halfHeight, engine::Color background = {0, 0, 0, 1}) {
    auto* obj = engine::SceneObject::Create("Main Camera");
    obj->SetPosition(engine::Vec3{0, 0, -10});
    auto* cam = obj->AddComponent<engine::Camera>();
    cam->SetOrthographicSize(halfHeight);
    cam->SetBackgroundColor(background);
    return cam;
  }
  /// Draws one frame through the engine's loop and reads the picture back.
  engine::PixelImage Frame() {
    eng->RunFrame(1.0 / 60.0);
    engine::PixelImage img;
    EXPECT_TRUE(window->Capture(img));
    return img;
  }
  /// Pixel at (x, y), y from the bottom.
  static engine::Color32 At(const engine::PixelImage& img, int x, int y) { return testsupport::PixelAt(img, x, y); }
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Engine> eng;
};

inline std::string OutputPath(const std::string& name) {
  return std::string(VARROWICK_TEST_OUTPUT_DIR) + "/engine_render/" + name;
}

}  // namespace render_test
