#pragma once
// A headless drawing target and an engine, with helpers to read the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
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

/// Renderers that write straight into a draw list state the vertex range their
/// triangles use (the device is handed only that): it must be exactly the range
/// of the item's indices, all inside its vertices. Returns how many of the
/// item's vertices no triangle uses.
inline size_t ExpectItemRangeIsItsTriangles(const engine::DrawList& list, size_t item, const std::string& name) {
  const engine::DrawList::Item& it = list.Items()[item];
  const size_t end = item + 1 < list.Items().size() ? list.Items()[item + 1].firstVertex : list.Vertices().size();
  const size_t made = end - it.firstVertex;
  EXPECT_GT(it.indexCount, 0u) << name;
  uint32_t lowest = UINT32_MAX, highest = 0;
  std::vector<bool> used(made);
  for (uint32_t k = 0; k < it.indexCount; ++k) {
    const uint32_t i = list.Indices()[it.firstIndex + k];
    EXPECT_LT(i, made) << name;
    if (i >= made) return made;
    used[i] = true;
    lowest = std::min(lowest, i);
    highest = std::max(highest, i);
  }
  EXPECT_EQ(it.lowest, lowest) << name;
  EXPECT_EQ(it.highest, highest) << name;
  return static_cast<size_t>(std::count(used.begin(), used.end(), false));
}

inline std::string OutputPath(const std::string& name) {
  return std::string(VARROWICK_TEST_OUTPUT_DIR) + "/engine_render/" + name;
}

}  // namespace render_test
