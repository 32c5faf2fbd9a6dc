// The whole frame as a player meets it: the sandbox screen on the floating
// islands with 80 standing people, each frame stepped (input, controllers,
// physics, tasks) and drawn by the software path into a 1280 x 720 target.
// Prints the stages of the frame (the step, the draw lists, the rasteriser and
// the upload), the mean while panning and zooming, then the worst and the mean
// frame over 600 frames of the still view.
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
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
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
  constexpr int kMovingFrames = 240;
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
  std::vector<double> frames, panning, zooming;
  int standing = 0, spawned = 0;
  double build = 0, raster = 0, upload = 0, culled = 0, reused = 0, calls = 0;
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
    for (int i = 0; i < kFrames; ++i) {
      auto start = Clock::now();
      window->Clear({0, 0, 0, 255});
      eng.RunFrame(kFrame);
      window->Present();
      frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      const engine::RenderStats& st = render.LastStats();
      build += st.buildMs;
      raster += st.rasterMs;
      upload += st.uploadMs;
      culled += st.culled;
      reused += st.reusedDraws;
      calls += st.drawCalls;
    }
    // The same crowd while the player drags the view to and fro with the middle
    // button, then while also turning the wheel, as a player looks around.
    engine::InputSystem& input = eng.GetModule<engine::InputSystem>();
    input.SetScreenSize(1280, 720);
    auto moving = [&](bool zoom) {
      std::vector<double> times;
      float x = 400, y = 420;
      input.HandleEvent(engine::InputEvent::MouseMove(x, y));
      input.HandleEvent(engine::InputEvent::MouseButtonEvent(engine::MouseButton::Middle, true, x, y));
      for (int i = 0; i < kMovingFrames; ++i) {
        x += (i / 60) % 2 == 0 ? 7.0f : -7.0f;
        input.HandleEvent(engine::InputEvent::MouseMove(x, y));
        if (zoom && i % 4 == 0) input.HandleEvent(engine::InputEvent::WheelEvent((i / 40) % 2 == 0 ? -0.5f : 0.5f));
        auto start = Clock::now();
        window->Clear({0, 0, 0, 255});
        eng.RunFrame(kFrame);
        window->Present();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      }
      input.HandleEvent(engine::InputEvent::MouseButtonEvent(engine::MouseButton::Middle, false, x, y));
      frame();
      return times;
    };
    panning = moving(false);
    zooming = moving(true);
    for (const auto& ref : world->Bodies())
      if (VeduvezBody* b = ref.Get(); b && b->Person() && b->Person()->State() == VeduvezPersonPosture::Standing)
        ++standing;
    std::printf("frame: %d people spawned, %d standing after %d frames; per frame %.0f draw calls, %.0f of them "
                "taken over from the frame before, %.0f renderers culled off-screen\n",
                spawned, standing, kWarmup + kFrames, calls / kFrames, reused / kFrames, culled / kFrames);
    engine::UiScreen::SetSizeOverride(0, 0);
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  double total = 0, worst = 0;
  for (double f : frames) {
    total += f;
    worst = std::max(worst, f);
  }
  const double mean = total / kFrames, render = (build + raster + upload) / kFrames;
  std::printf("frame: step (input, controllers, physics, tasks, UI) %.2f, draw-list build %.2f, rasterise %.2f, "
              "upload %.2f ms/frame\n",
              mean - render, build / kFrames, raster / kFrames, upload / kFrames);
  auto meanAndWorst = [](const std::vector<double>& t) {
    double sum = 0, most = 0;
    for (double f : t) {
      sum += f;
      most = std::max(most, f);
    }
    return std::make_pair(t.empty() ? 0 : sum / static_cast<double>(t.size()), most);
  };
  auto [panMean, panWorst] = meanAndWorst(panning);
  auto [zoomMean, zoomWorst] = meanAndWorst(zooming);
  std::printf("frame: panning %.2f ms/frame (worst %.2f), panning and zooming %.2f ms/frame (worst %.2f) over %d "
              "frames each\n",
              panMean, panWorst, zoomMean, zoomWorst, kMovingFrames);
  std::printf("frame: worst %.2f ms over %d frames standing still\n", worst, kFrames);
  std::printf("frame: %.2f ms/frame\n", mean);
  return 0;
}
