// The frame while wrecks break up: an armoured car, a heavy tank and a jeep on
// the sandbox screen are written off in one frame; each burns and prepares its
// fragments under the shared per-frame budget, then reveals them. Every frame
// from the write-off until 4 s after the last reveal is stepped and drawn by
// the software path at 1280 x 720 and timed; the worst one is the figure.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiScreen.h"
#include "maps/MapTheme.h"
#include "scene/VeduvezSceneController.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicles.h"
#include "vehicles/damage/VeduvezVehicleWreck.h"
#include "vehicles/damage/VeduvezVehicleWreckFire.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"
#include "sandbox/VeduvezSandbox.h"

int main() {
  constexpr double kFrame = 1.0 / 60.0;
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "varrowick-bench-wreck";
  setenv("VARROWICK_DATA_DIR", data.c_str(), 1);
  setenv("VARROWICK_CACHE_DIR", (data / "cache").c_str(), 1);
  std::string err;
  auto window = engine::Window::Create(true, 1280, 720, "bench", err);
  if (!window) {
    std::fprintf(stderr, "wreck: %s\n", err.c_str());
    return 1;
  }
  using Clock = std::chrono::steady_clock;
  std::vector<double> frames, redraws;
  double before = 0, worstPreparing = 0, worstRevealing = 0;
  int preparing = 0, fragments = 0;
  {
    engine::EngineConfig config;
    config.randomSeed = 7;
    engine::Engine eng(config);
    engine::Settings::SetInt(MapTheme::SelectionKey, 0);
    engine::UiScreen::SetSizeOverride(1280, 720);
    eng.GetModule<engine::UiModule>();
    VeduvezSceneController* scene = VeduvezSceneController::CreateScreen();
    VeduvezObjectWorld* world = scene->Objects();
    VeduvezSandbox::Install(*world, VeduvezSandbox::Stage::Vehicles);
    engine::RenderModule& render = eng.GetModule<engine::RenderModule>();
    auto frame = [&] {
      const auto start = Clock::now();
      window->Clear({0, 0, 0, 255});
      eng.RunFrame(kFrame);
      window->Present();
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      // The same picture drawn once more: the drawing's share of the frame.
      const auto again = Clock::now();
      render.DrawFrame();
      redraws.push_back(std::chrono::duration<double, std::milli>(Clock::now() - again).count());
      return ms;
    };
    for (int i = 0; i < 2; ++i) frame();
    std::vector<VeduvezBody*> vehicles;
    const char* ids[] = {"armored_car", "heavy_tank", "jeep"};
    for (int i = 0; i < 3; ++i)
      vehicles.push_back(world->Spawn(VeduvezObjectCatalog::IndexOf(ids[i]), {-20.0f + 18.0f * static_cast<float>(i), 4}));
    for (int i = 0; i < 90; ++i) before = std::max(before, frame());
    redraws.clear();
    std::vector<engine::Ref<VeduvezVehicleWreck>> wrecks;
    for (VeduvezBody* v : vehicles) {
      if (!v || !v->Vehicle()) continue;
      v->Vehicle()->Damage.TotalLoss = [] { return true; };
      const VeduvezVehicleProfile& p = v->Vehicle()->Profile();
      VeduvezVehicleWreckFire::Ignite(v->Primary()->OwnerPtr(), p.LocalPoint(p.DoorRect().center()), p.EnginePosition(),
                                      p.IsHeavyTank());
      VeduvezVehicleWreck::Begin(v, world);
      wrecks.emplace_back(v->Owner().GetComponent<VeduvezVehicleWreck>());
    }
    auto all = [&](bool (VeduvezVehicleWreck::*flag)() const) {
      return std::all_of(wrecks.begin(), wrecks.end(), [&](const auto& w) { return w && (w.Get()->*flag)(); });
    };
    std::vector<std::string> labels;
    auto separatedCount = [&] {
      int n = 0;
      for (const auto& w : wrecks) n += w && w->Separated();
      return n;
    };
    while (!all(&VeduvezVehicleWreck::Separated) && preparing < 60 * 20) {
      const bool ready = all(&VeduvezVehicleWreck::Ready);
      const int before = separatedCount();
      const double ms = frame();
      frames.push_back(ms);
      labels.push_back(preparing == 0 ? "first frame of the wrecks" : separatedCount() > before ? "a reveal" : "preparing");
      (ready ? worstRevealing : worstPreparing) = std::max(ready ? worstRevealing : worstPreparing, ms);
      ++preparing;
    }
    for (const auto& w : wrecks)
      if (w) fragments += static_cast<int>(w->Fragments().size());
    for (int i = 0; i < 240; ++i) {
      const double ms = frame();
      frames.push_back(ms);
      labels.push_back("fragments falling");
      worstRevealing = std::max(worstRevealing, ms);
    }
    for (size_t i = 0; i < labels.size(); ++i)
      if (labels[i] == "a reveal")
        std::printf("wreck: reveal in frame %zu: %.2f ms, then %.2f, %.2f, %.2f ms\n", i, frames[i], frames[i + 1],
                    frames[i + 2], frames[i + 3]);
    std::vector<size_t> order(frames.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return frames[a] > frames[b]; });
    for (size_t k = 0; k < 5 && k < order.size(); ++k)
      std::printf("wreck: slow frame %zu: %.2f ms (%s; drawing it again %.2f ms)\n", order[k], frames[order[k]],
                  labels[order[k]].c_str(), redraws[order[k]]);
    engine::UiScreen::SetSizeOverride(0, 0);
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  double total = 0, worst = 0;
  for (double f : frames) {
    total += f;
    worst = std::max(worst, f);
  }
  std::printf("wreck: 3 wrecks, %d fragments, prepared and revealed in %d frames (%.2f s)\n", fragments, preparing,
              preparing * kFrame);
  std::printf("wreck: worst %.2f ms before the write-off, %.2f ms while preparing, %.2f ms from the reveals on\n", before,
              worstPreparing, worstRevealing);
  std::printf("wreck: %.2f ms/frame over %zu frames\n", total / static_cast<double>(frames.size()), frames.size());
  std::printf("wreck: %.2f ms worst frame\n", worst);
  return 0;
}
