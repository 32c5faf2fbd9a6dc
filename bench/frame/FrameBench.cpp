// The whole frame as a player meets it: the sandbox screen on the floating
// islands with 80 standing people, each frame stepped (input, controllers,
// physics, tasks) and drawn by the software path into a 1280 x 720 target.
// Prints the stages of each part of the run (the step, the draw lists and
// their sort, the rasteriser, the clear, copy and present of the target), the
// mean while panning and zooming, then the worst and the mean frame over 600
// frames of the still view.
//   VARROWICK_BENCH_SHOTS=DIR   a picture after each part of the run, into DIR
//   VARROWICK_BENCH_CHECKSUM=1  a checksum of every timed frame's picture (which
//                               slows the run), to compare two builds byte for byte
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/Png.h"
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

namespace {
using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// The frames of one part of the run and where their time went.
struct Part {
  std::vector<double> frames;
  double step = 0, build = 0, sort = 0, raster = 0, rasterCpu = 0, present = 0, culled = 0, reused = 0, trailing = 0, calls = 0;
  // The slowest frame's own stages: step, build, rasterise, clear, copy and present.
  double worst[4] = {};
  void Add(double frame, double render, double target, const engine::RenderStats& st) {
    if (frames.empty() || frame > Worst()) {
      worst[0] = frame - render - target;
      worst[1] = st.buildMs;
      worst[2] = st.rasterMs;
      worst[3] = st.uploadMs + target;
    }
    frames.push_back(frame);
    step += frame - render - target;
    build += st.buildMs - st.sortMs;
    sort += st.sortMs;
    raster += st.rasterMs;
    rasterCpu += st.rasterCpuMs;
    present += st.uploadMs + target;
    culled += st.culled;
    reused += st.reusedDraws;
    trailing += st.trailingDraws;
    calls += st.drawCalls;
  }
  double Mean() const {
    double sum = 0;
    for (double f : frames) sum += f;
    return frames.empty() ? 0 : sum / static_cast<double>(frames.size());
  }
  double Worst() const { return frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end()); }
  void Print(const char* name) const {
    const double n = frames.empty() ? 1 : static_cast<double>(frames.size());
    std::printf("frame: %s: step %.2f, draw-list build %.2f, sort %.2f, rasterise %.2f (processor time over the "
                "bands %.2f), clear, copy and present %.2f ms/frame; %.0f draw calls, %.0f taken over from the frame "
                "before, the last %.0f drawn only where what lay under them changed, %.0f renderers culled\n",
                name, step / n, build / n, sort / n, raster / n, rasterCpu / n, present / n, calls / n, reused / n,
                trailing / n, culled / n);
    std::printf("frame: %s: the worst frame, %.2f ms: step %.2f, draw lists %.2f, rasterise %.2f, clear, copy and "
                "present %.2f\n",
                name, Worst(), worst[0], worst[1], worst[2], worst[3]);
  }
};
}  // namespace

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
  const char* shotsEnv = std::getenv("VARROWICK_BENCH_SHOTS");
  const std::string shots = shotsEnv ? shotsEnv : "";
  const bool checksum = std::getenv("VARROWICK_BENCH_CHECKSUM") != nullptr;
  uint64_t pictures = 1469598103934665603ull;  // FNV-1a over every timed frame
  std::string err;
  auto window = engine::Window::Create(true, 1280, 720, "bench", err);
  if (!window) {
    std::fprintf(stderr, "frame: %s\n", err.c_str());
    return 1;
  }
  Part still, panning, zooming;
  int standing = 0, spawned = 0;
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
    engine::RenderModule& render = eng.GetModule<engine::RenderModule>();
    // One frame as the application runs it: clear, step and draw, present.
    auto frame = [&](Part* into) {
      const auto start = Clock::now();
      window->Clear({0, 0, 0, 255});
      const auto cleared = Clock::now();
      eng.RunFrame(kFrame);
      const auto ran = Clock::now();
      window->Present();
      const auto end = Clock::now();
      if (!into) return;
      const engine::RenderStats& st = render.LastStats();
      into->Add(Ms(start, end), st.buildMs + st.rasterMs + st.uploadMs, Ms(start, cleared) + Ms(ran, end), st);
      engine::PixelImage img;
      if (checksum && window->Capture(img))
        for (uint8_t byte : img.rgba) pictures = (pictures ^ byte) * 1099511628211ull;
    };
    auto shot = [&](const char* name) {
      engine::PixelImage img;
      if (!shots.empty() && window->Capture(img))
        engine::WritePngFile((std::filesystem::path(shots) / name).string(), img);
    };
    for (int i = 0; i < kWarmup; ++i) frame(nullptr);
    for (int i = 0; i < kFrames; ++i) frame(&still);
    shot("frame-still.png");
    // The same crowd while the player drags the view to and fro with the middle
    // button, then while also turning the wheel, as a player looks around.
    engine::InputSystem& input = eng.GetModule<engine::InputSystem>();
    input.SetScreenSize(1280, 720);
    auto moving = [&](bool zoom, Part& into) {
      float x = 400, y = 420;
      input.HandleEvent(engine::InputEvent::MouseMove(x, y));
      input.HandleEvent(engine::InputEvent::MouseButtonEvent(engine::MouseButton::Middle, true, x, y));
      for (int i = 0; i < kMovingFrames; ++i) {
        x += (i / 60) % 2 == 0 ? 7.0f : -7.0f;
        input.HandleEvent(engine::InputEvent::MouseMove(x, y));
        if (zoom && i % 4 == 0) input.HandleEvent(engine::InputEvent::WheelEvent((i / 40) % 2 == 0 ? -0.5f : 0.5f));
        frame(&into);
        if (i == kMovingFrames / 2 + 30) shot(zoom ? "frame-zooming.png" : "frame-panning.png");
      }
      input.HandleEvent(engine::InputEvent::MouseButtonEvent(engine::MouseButton::Middle, false, x, y));
      frame(nullptr);
    };
    moving(false, panning);
    moving(true, zooming);
    for (const auto& ref : world->Bodies())
      if (VeduvezBody* b = ref.Get(); b && b->Person() && b->Person()->State() == VeduvezPersonPosture::Standing)
        ++standing;
    std::printf("frame: %d people spawned, %d standing after %d frames\n", spawned, standing, kWarmup + kFrames);
    engine::UiScreen::SetSizeOverride(0, 0);
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  still.Print("still");
  panning.Print("panning");
  zooming.Print("panning and zooming");
  std::printf("frame: panning %.2f ms/frame (worst %.2f), panning and zooming %.2f ms/frame (worst %.2f) over %d "
              "frames each\n",
              panning.Mean(), panning.Worst(), zooming.Mean(), zooming.Worst(), kMovingFrames);
  if (checksum) std::printf("frame: checksum of every timed picture %016llx\n", static_cast<unsigned long long>(pictures));
  std::printf("frame: worst %.2f ms over %d frames standing still\n", still.Worst(), kFrames);
  std::printf("frame: %.2f ms/frame\n", still.Mean());
  return 0;
}
