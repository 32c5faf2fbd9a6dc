#pragma once
// A headless engine with a window of a given size, its own data folder, and the
// front end's load-time state reset, as at a fresh start of the app.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "engine/platform/Window.h"
#include "engine/services/AnalyticsBridge.h"
#include "frontend/FrontEndStartup.h"
#include "frontend/MainMenuCommunityPanel.h"
#include "frontend/VeduvezPrivacyConsent.h"

namespace frontend_test {

struct FrontEndFixture : ::testing::Test {
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Engine> eng;

  void SetUp() override {
    const char* base = std::getenv("VARROWICK_DATA_DIR");
    const std::string mine = std::string(base ? base : "/tmp/varrowick-test") + "/" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    setenv("VARROWICK_DATA_DIR", mine.c_str(), 1);
    engine::Files::CreateFolder(engine::Files::DataFolder());
    engine::Files::Delete(engine::Files::DataFolder() / "settings.json");
    engine::Settings::Reload();
    engine::AnalyticsBridge::ClearCalls();
    frontend_startup::OnSubsystemRegistration();
  }
  void TearDown() override {
    MainMenuCommunityPanel::SetGroupForTesting(std::nullopt);
    eng.reset();
    window.reset();
    frontend_startup::OnSubsystemRegistration();
  }
  /// An engine and a headless window; nothing is built yet.
  void Start(int width = 1280, int height = 720) {
    std::string err;
    window = engine::Window::Create(true, width, height, "frontend", err);
    ASSERT_TRUE(window) << err;
    eng = std::make_unique<engine::Engine>();
  }
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) eng->RunFrame(dt);
  }
  /// Stores a consent for the packaged policy, as an earlier run would have.
  static void StoreConsent() {
    engine::Settings::SetString(VeduvezPrivacyConsent::ConsentKey, VeduvezPrivacyConsent::PolicyVersion());
  }
  /// Reads the settings file as written on disk.
  static std::string SettingsOnDisk() {
    std::string text;
    engine::Files::ReadText(engine::Settings::FilePath(), text);
    return text;
  }
};

}  // namespace frontend_test
