// The frame while wrecks break up: an armoured car, a heavy tank and a jeep on
// the sandbox screen are written off in one frame; each burns and prepares its
// fragments under the shared per-frame budget, then reveals them. Every frame
// from the write-off until 4 s after the last reveal is stepped and drawn by
// the software path at 1280 x 720 and timed; the worst one is the figure.
// Prints the slowest frames with their stages (the step, the draw lists, the
// rasteriser), and the stages over the wreck's frames and before the write-off.
//   VARROWICK_BENCH_SHOTS=DIR  a picture every half second into DIR (outside the timing)
//   VARROWICK_BENCH_AREAS=1    which renderers cover the most pixels (in the worst frame and on average)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/Png.h"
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
#include "support/BenchFrames.h"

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
  const bool measureAreas = std::getenv("VARROWICK_BENCH_AREAS") != nullptr;
  const char* shotsEnv = std::getenv("VARROWICK_BENCH_SHOTS");
  const std::string shots = shotsEnv ? shotsEnv : "";
  int shot = 0;
  bench_frames::Areas worstAreas, allAreas;
  double worstSeen = 0;
  std::vector<bench_frames::Sample> idle, frames;
  double worstPreparing = 0, worstRevealing = 0;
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
    // Each frame is drawn once, as the game draws it: a second drawing would
    // be the picture the next frame continues from, not this frame's.
    auto frame = [&](bool wrecking) {
      const bench_frames::Sample s = bench_frames::Time(render, [&] {
        window->Clear({0, 0, 0, 255});
        eng.RunFrame(kFrame);
        window->Present();
      });
      if (!shots.empty() && shot++ % 30 == 0) {
        engine::PixelImage img;
        char name[32];
        std::snprintf(name, sizeof name, "wreck-%03d.png", shot / 30);
        if (window->Capture(img)) engine::WritePngFile((std::filesystem::path(shots) / name).string(), img);
      }
      if (measureAreas && wrecking) {
        bench_frames::Areas now = bench_frames::CoveredPixels(1280, 720);
        for (const auto& [k, a] : now) allAreas[k] += a;
        if (s.total > worstSeen) {
          worstSeen = s.total;
          worstAreas = std::move(now);
        }
      }
      return s;
    };
    for (int i = 0; i < 2; ++i) frame(false);
    std::vector<engine::Ref<VeduvezBody>> vehicles;
    const char* ids[] = {"armored_car", "heavy_tank", "jeep"};
    for (int i = 0; i < 3; ++i)
      vehicles.emplace_back(world->Spawn(VeduvezObjectCatalog::IndexOf(ids[i]), {-20.0f + 18.0f * static_cast<float>(i), 4}));
    for (int i = 0; i < 90; ++i) idle.push_back(frame(false));
    std::vector<engine::Ref<VeduvezVehicleWreck>> wrecks;
    for (const auto& ref : vehicles) {
      VeduvezBody* v = ref.Get();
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
      const double ms = frames.emplace_back(frame(true)).total;
      labels.push_back(preparing == 0 ? "first frame of the wrecks" : separatedCount() > before ? "a reveal" : "preparing");
      (ready ? worstRevealing : worstPreparing) = std::max(ready ? worstRevealing : worstPreparing, ms);
      ++preparing;
    }
    for (const auto& w : wrecks)
      if (w) fragments += static_cast<int>(w->Fragments().size());
    for (int i = 0; i < 240; ++i) {
      const double ms = frames.emplace_back(frame(true)).total;
      labels.push_back("fragments falling");
      worstRevealing = std::max(worstRevealing, ms);
    }
    for (size_t i = 0; i + 3 < labels.size(); ++i)
      if (labels[i] == "a reveal")
        std::printf("wreck: reveal in frame %zu: %.2f ms, then %.2f, %.2f, %.2f ms\n", i, frames[i].total,
                    frames[i + 1].total, frames[i + 2].total, frames[i + 3].total);
    bench_frames::PrintSlowest("wreck", frames, 5, [&](size_t i) { return labels[i]; });
    engine::UiScreen::SetSizeOverride(0, 0);
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  const bench_frames::Summary before = bench_frames::Summarise(idle), during = bench_frames::Summarise(frames);
  if (measureAreas) {
    bench_frames::PrintAreas("wreck", "pixels by renderer in the worst frame", worstAreas, 1);
    bench_frames::PrintAreas("wreck", "pixels by renderer per frame over the wrecks", allAreas,
                             static_cast<double>(frames.size()));
  }
  bench_frames::PrintStages("wreck", "before the write-off, mean", before.mean);
  bench_frames::PrintStages("wreck", "before the write-off, worst", before.worst);
  bench_frames::PrintStages("wreck", "wrecks, mean", during.mean);
  bench_frames::PrintStages("wreck", "wrecks, worst", during.worst);
  std::printf("wreck: 3 wrecks, %d fragments, prepared and revealed in %d frames (%.2f s)\n", fragments, preparing,
              preparing * kFrame);
  std::printf("wreck: worst %.2f ms before the write-off, %.2f ms while preparing, %.2f ms from the reveals on\n",
              before.worst.total, worstPreparing, worstRevealing);
  std::printf("wreck: %.2f ms/frame over %zu frames\n", during.mean.total, frames.size());
  std::printf("wreck: %.2f ms worst frame\n", during.worst.total);
  return 0;
}
