#pragma once
// A sandbox screen in a bare engine (no window), driven by input-script lines
// replayed straight into the input state, one 1/60 s frame at a time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiScreen.h"
#include "scene/VeduvezObjectInteraction.h"
#include "scene/VeduvezObjectPanel.h"
#include "scene/VeduvezSceneController.h"
#include "world/VeduvezObjectWorld.h"

struct SandboxFixture : ::testing::Test {
  std::unique_ptr<engine::Engine> eng;
  engine::InputSystem* input = nullptr;
  engine::Ref<VeduvezSceneController> scene;
  double now = 0;

  void SetUp() override {
    engine::EngineConfig config;
    config.randomSeed = 7;
    eng = std::make_unique<engine::Engine>(config);
    engine::UiScreen::SetSizeOverride(1280, 720);
    input = &eng->GetModule<engine::InputSystem>();
    input->SetScreenSize(1280, 720);
    eng->GetModule<engine::UiModule>();
    scene = VeduvezSceneController::CreateScreen();
    Frames(2);
  }
  void TearDown() override {
    eng.reset();
    engine::UiScreen::SetSizeOverride(0, 0);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      eng->RunFrame(1.0 / 60);
      now += 1.0 / 60;
    }
  }
  /// Replays script lines (times relative to now) frame by frame until all are due, then one more frame.
  void Play(const std::string& text) {
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(engine::InputScript::Parse(text, script, error)) << error;
    double start = now;
    while (!script.Finished()) {
      script.ReplayInto(*input, now - start + 1e-6);
      Frames(1);
    }
    Frames(1);
  }
  VeduvezObjectPanel* Drawer() const { return scene->ObjectPanel(); }
  VeduvezObjectInteraction* Gestures() const { return scene->ObjectInput(); }
  VeduvezObjectWorld* World() const { return scene->Objects(); }
};
