// The whole frame as a player meets it: the sandbox screen on the floating
// islands with 80 standing people, each frame stepped (input, controllers,
// physics, tasks) and drawn by the software path into a 1280 x 720 target.
// Prints where the time goes, then the mean and worst frame over 600 frames.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiScreen.h"
#include "maps/MapTheme.h"
#include "person/VeduvezVonnelPerson.h"
#include "scene/VeduvezSceneController.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

int main() {
  constexpr int kPeople = 80;
  constexpr int kWarmup = 120;  // people land and settle before timing starts
  constexpr int kFrames = 600;
  constexpr double kFrame = 1.0 / 60.0;
  // The benchmark's own data folder, so the chosen theme touches no player's settings.
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "varrowick-bench-frame";
  setenv("VARROWICK_DATA_DIR", data.c_str(), 1);
  setenv("VARROWICK_CACHE_DIR", (data / "cache").c_str(), 1);
  std::string err;
  auto window = engine::Window::Create(true, 1280, 720, "bench", err);
  if (!window) {
    std::fprintf(stderr, "frame: %s\n", err.c_str());
    return 1;
  }
  using Clock = std::chrono::steady_clock;
  std::vector<double> frames;
  int standing = 0, spawned = 0;
  double stepShare = 0;
  {
    engine::EngineConfig config;
    config.randomSeed = 7;
    engine::Engine eng(config);
    engine::Settings::SetInt(MapTheme::SelectionKey, 0);  // floating islands
    engine::UiScreen::SetSizeOverride(1280, 720);
    eng.GetModule<engine::UiModule>();
    VeduvezSceneController* scene = VeduvezSceneController::CreateScreen();
    for (int i = 0; i < 2; ++i) eng.RunFrame(kFrame);
    VeduvezObjectWorld* world = scene->Objects();
    const int person = VeduvezObjectCatalog::IndexOf("vonnel_person");
    for (int i = 0; i < kPeople; ++i)
      if (world->Spawn(person, {-60.0f + 1.5f * static_cast<float>(i), 2.6f})) ++spawned;
    auto frame = [&] {
      window->Clear({0, 0, 0, 255});
      eng.RunFrame(kFrame);
      window->Present();
    };
    for (int i = 0; i < kWarmup; ++i) frame();
    engine::RenderModule& render = eng.GetModule<engine::RenderModule>();
    double drawTotal = 0;
    for (int i = 0; i < kFrames; ++i) {
      auto start = Clock::now();
      window->Clear({0, 0, 0, 255});
      eng.RunFrame(kFrame);  // the frame's own drawing happens inside, timed apart below
      window->Present();
      frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      // The drawing alone, once more on the same state, for the split.
      auto drawStart = Clock::now();
      render.DrawFrame();
      drawTotal += std::chrono::duration<double, std::milli>(Clock::now() - drawStart).count();
    }
    double total = 0;
    for (double f : frames) total += f;
    stepShare = total > drawTotal ? (total - drawTotal) / total : 0;
    for (const auto& ref : world->Bodies())
      if (VeduvezBody* b = ref.Get(); b && b->Person() && b->Person()->State() == VeduvezPersonPosture::Standing)
        ++standing;
    std::printf("frame: %d people spawned, %d standing after %d frames, %d draw calls in the last frame\n", spawned,
                standing, kWarmup + kFrames, render.LastStats().drawCalls);
    std::printf("frame: drawing %.2f ms/frame, everything else (input, controllers, physics, UI) %.2f ms/frame\n",
                drawTotal / kFrames, total / kFrames - drawTotal / kFrames);
    engine::UiScreen::SetSizeOverride(0, 0);
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  double total = 0, worst = 0;
  for (double f : frames) {
    total += f;
    worst = std::max(worst, f);
  }
  std::printf("frame: worst %.2f ms over %d frames; %.0f%% of the mean outside drawing\n", worst, kFrames,
              stepShare * 100);
  std::printf("frame: %.2f ms/frame\n", total / kFrames);
  return 0;
}
