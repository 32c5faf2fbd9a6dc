// A crowd as a player makes one: people dropped from the drawer again and
// again on the same spots of the floating islands, so they pile into heaps
// where they land. Once the heaps settle, every frame is stepped and drawn by
// the software path at 1280 x 720 and timed: first with 100 people, then with
// 100 more dropped on the same heaps.
//   VARROWICK_BENCH_SHOTS=DIR   a picture of each crowd, after its timed frames, into DIR
//   VARROWICK_CROWD_SETTLE=N, VARROWICK_CROWD_FRAMES=N   fewer settling and timed frames (300 each),
//                               for a run under callgrind
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/Png.h"
#include "engine/core/Settings.h"
#include "engine/platform/Window.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiScreen.h"
#include "maps/MapTheme.h"
#include "scene/VeduvezSceneController.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

namespace {

int FramesFromEnv(const char* name, int fallback) {
  const char* value = std::getenv(name);
  const int n = value ? std::atoi(value) : 0;
  return n > 0 ? n : fallback;
}

struct Figure {
  double mean = 0, worst = 0;
};

}  // namespace

int main() {
  constexpr int kSpots = 20;         // drop points across the islands
  constexpr int kPerVisit = 5;       // people dropped on each spot per round
  constexpr int kDropEvery = 6;      // frames between two drops, as fast as a player clicks
  const int kSettle = FramesFromEnv("VARROWICK_CROWD_SETTLE", 300);  // frames for the heaps to come to rest
  const int kFrames = FramesFromEnv("VARROWICK_CROWD_FRAMES", 300);
  constexpr double kFrame = 1.0 / 60.0;
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "varrowick-bench-crowd";
  setenv("VARROWICK_DATA_DIR", data.c_str(), 1);
  setenv("VARROWICK_CACHE_DIR", (data / "cache").c_str(), 1);
  std::string err;
  auto window = engine::Window::Create(true, 1280, 720, "bench", err);
  if (!window) {
    std::fprintf(stderr, "crowd: %s\n", err.c_str());
    return 1;
  }
  const char* shotsEnv = std::getenv("VARROWICK_BENCH_SHOTS");
  const std::string shots = shotsEnv ? shotsEnv : "";
  using Clock = std::chrono::steady_clock;
  Figure figures[2];
  int counts[2] = {0, 0};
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
    auto frame = [&] {
      window->Clear({0, 0, 0, 255});
      eng.RunFrame(kFrame);
      window->Present();
    };
    int spawned = 0;
    for (int round = 0; round < 2; ++round) {
      // One drop on every spot, then the next round of drops on the same spots.
      for (int k = 0; k < kPerVisit; ++k) {
        for (int s = 0; s < kSpots; ++s)
          if (world->Spawn(person, {-57.0f + 6.0f * static_cast<float>(s), 4.0f})) ++spawned;
        for (int f = 0; f < kDropEvery; ++f) frame();
      }
      for (int i = 0; i < kSettle; ++i) frame();
      std::vector<double> times;
      for (int i = 0; i < kFrames; ++i) {
        const auto start = Clock::now();
        frame();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      }
      if (!shots.empty()) {
        engine::PixelImage img;
        const std::string name = "crowd-" + std::to_string(spawned) + ".png";
        if (window->Capture(img)) engine::WritePngFile((std::filesystem::path(shots) / name).string(), img);
      }
      double total = 0;
      for (double t : times) total += t;
      figures[round] = {total / kFrames, *std::max_element(times.begin(), times.end())};
      counts[round] = 0;
      for (const auto& ref : world->Bodies())
        if (VeduvezBody* b = ref.Get(); b && b->Person()) ++counts[round];
      std::printf("crowd: %d people in %d heaps (%d spawned), mean %.2f ms, worst %.2f ms over %d frames\n",
                  counts[round], kSpots, spawned, figures[round].mean, figures[round].worst, kFrames);
    }
    engine::UiScreen::SetSizeOverride(0, 0);
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  std::printf("crowd: %.2f ms/frame at %d people\n", figures[0].mean, counts[0]);
  std::printf("crowd: %.2f ms/frame at %d people\n", figures[1].mean, counts[1]);
  return 0;
}
