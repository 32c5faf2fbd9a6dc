// Every fighter whose special attack is built, side by side on the sandbox
// screen and all in view at once, each using it against a standing dummy of
// its own at the same moment; every frame from the start until all have
// cooled down, and a second after, is stepped and drawn by the software path
// at 1280 x 720 and timed. The same scene is timed for a second before the
// attacks start, so the attacks' own cost reads as the difference. Prints the
// frame's stages (the step, the draw lists, the rasteriser, the upload) for
// both, then the worst frame and the mean.
//   VARROWICK_BENCH_FIGHTERS="id,id"  only those fighters (one family alone)
//   VARROWICK_BENCH_SHOTS=DIR         a picture every half second into DIR (outside the timing)
//   VARROWICK_BENCH_AREAS=1           which renderers cover the most pixels (in the busiest frame and on average)
//   VARROWICK_BENCH_CHECKSUM=1        a checksum of every picture (outside the timing), to compare two builds byte for byte
//   VARROWICK_BENCH_PROFILE="A,B"     frames A to B-1 after the start run inside ProfiledFrame, so that
//                                     valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*ProfiledFrame*'
//                                     counts only those
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "attacks/VeduvezAttacks.h"
#include "support/BenchFrames.h"
#include "body/VeduvezCharacterAttack.h"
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
#include "sandbox/VeduvezSandbox.h"
#include "scene/VeduvezCameraController.h"
#include "scene/VeduvezSceneController.h"
#include "workshop/packs/VeduvezInstalledMods.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

namespace {

using bench_frames::Sample;

// A function of its own, never inlined: callgrind's --toggle-collect finds it by name.
[[gnu::noinline]] void ProfiledFrame(const std::function<void()>& run) { run(); }

struct Pair {
  std::string id;
  engine::Ref<VeduvezBody> fighter;
  engine::Ref<VeduvezBody> dummy;
};

}  // namespace

int main() {
  constexpr double kFrame = 1.0 / 60.0;
  constexpr int kIdleFrames = 60;
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "varrowick-bench-attacks";
  setenv("VARROWICK_DATA_DIR", data.c_str(), 1);
  setenv("VARROWICK_CACHE_DIR", (data / "cache").c_str(), 1);
  const char* shotsEnv = std::getenv("VARROWICK_BENCH_SHOTS");
  const std::string shots = shotsEnv ? shotsEnv : "";
  const bool measureAreas = std::getenv("VARROWICK_BENCH_AREAS") != nullptr;
  const bool checksum = std::getenv("VARROWICK_BENCH_CHECKSUM") != nullptr;
  size_t profileFrom = 0, profileTo = 0;
  if (const char* range = std::getenv("VARROWICK_BENCH_PROFILE"))
    if (std::sscanf(range, "%zu,%zu", &profileFrom, &profileTo) != 2) profileFrom = profileTo = 0;
  uint64_t pictures = 1469598103934665603ull;  // FNV-1a over every frame
  bench_frames::Areas worstAreas, allAreas;
  double worstSeen = 0;
  bool attacking = false;
  std::string err;
  auto window = engine::Window::Create(true, 1280, 720, "bench", err);
  if (!window) {
    std::fprintf(stderr, "attacks: %s\n", err.c_str());
    return 1;
  }
  for (const auto& pack : VeduvezInstalledMods::Packs()) {
    VeduvezInstalledMods::Install(pack.Id);
    VeduvezInstalledMods::Enable(pack.Id);
  }
  std::vector<Sample> idle, frames;
  std::vector<std::string> refused;
  size_t fighters = 0;
  int started = 0;
  float viewSize = 0;
  {
    engine::EngineConfig config;
    config.randomSeed = 7;
    engine::Engine eng(config);
    engine::Settings::SetInt(MapTheme::SelectionKey, 0);
    engine::UiScreen::SetSizeOverride(1280, 720);
    eng.GetModule<engine::UiModule>();
    VeduvezSceneController* scene = VeduvezSceneController::CreateScreen();
    VeduvezObjectWorld* world = scene->Objects();
    VeduvezSandbox::Install(*world);
    engine::RenderModule& render = eng.GetModule<engine::RenderModule>();
    int shot = 0;
    auto frame = [&] {
      const std::function<void()> run = [&] {
        window->Clear({0, 0, 0, 255});
        eng.RunFrame(kFrame);
        window->Present();
      };
      const bool profiled = attacking && frames.size() >= profileFrom && frames.size() < profileTo;
      Sample s = bench_frames::Time(render, [&] { profiled ? ProfiledFrame(run) : run(); });
      if (measureAreas && attacking) {
        bench_frames::Areas now = bench_frames::CoveredPixels(1280, 720);
        for (const auto& [k, a] : now) allAreas[k] += a;
        if (s.cpu > worstSeen) {
          worstSeen = s.cpu;
          worstAreas = std::move(now);
        }
      }
      if (checksum) {
        engine::PixelImage img;
        if (window->Capture(img))
          for (uint8_t byte : img.rgba) pictures = (pictures ^ byte) * 1099511628211ull;
      }
      if (!shots.empty() && shot++ % 30 == 0) {
        engine::PixelImage img;
        char name[32];
        std::snprintf(name, sizeof name, "attacks-%03d.png", shot / 30);
        if (window->Capture(img)) engine::WritePngFile((std::filesystem::path(shots) / name).string(), img);
      }
      return s;
    };
    for (int i = 0; i < 2; ++i) frame();
    const VeduvezAttackService* service = VeduvezAttackService::Of(*world);
    std::vector<std::string> ids = service ? service->Ids() : std::vector<std::string>{};
    if (const char* only = std::getenv("VARROWICK_BENCH_FIGHTERS"); only && *only) {
      const std::string list = std::string(",") + only + ",";
      std::erase_if(ids, [&](const std::string& id) { return list.find("," + id + ",") == std::string::npos; });
    }
    fighters = ids.size();
    // The world is 128 units wide between its walls, so eighteen pairs fit only
    // close: blocks of two pairs facing each other, fighter > dummy  dummy <
    // fighter, so what carries past a dummy meets the other dummy, not a fighter.
    constexpr float kReach = 4.5f;   // fighter to its dummy
    constexpr float kMiddle = 2.0f;  // between the two dummies of a block
    constexpr float kBlock = 2 * kReach + kMiddle + 2.0f;
    const size_t blocks = (ids.size() + 1) / 2;
    const float left = -0.5f * kBlock * static_cast<float>(blocks) + 1.0f;
    std::vector<Pair> pairs;
    for (size_t i = 0; i < ids.size(); ++i) {
      const float base = left + kBlock * static_cast<float>(i / 2);
      const bool right = i % 2 == 0;
      const float x = right ? base : base + 2 * kReach + kMiddle;
      const float toward = right ? kReach : -kReach;
      Pair p{ids[i], world->Spawn(VeduvezObjectCatalog::IndexOf(ids[i]), {x, 2.6f}),
             world->Spawn(VeduvezObjectCatalog::IndexOf("vonnel_person"), {x + toward, 2.6f})};
      pairs.push_back(std::move(p));
    }
    // The whole line-up in view: the player's wheel turned out as far as the line needs.
    if (VeduvezCameraController* camera = scene->CameraControls()) {
      const float width = kBlock * static_cast<float>(blocks) + 4.0f;
      const float wanted = 0.5f * width * 720.0f / 1280.0f;
      engine::InputSystem& input = eng.GetModule<engine::InputSystem>();
      input.SetScreenSize(1280, 720);
      input.HandleEvent(engine::InputEvent::MouseMove(640, 500));
      input.HandleEvent(engine::InputEvent::WheelEvent(-std::log(std::max(wanted, 8.0f) / camera->Size()) / 0.12f));
      frame();
      viewSize = camera->Size();
    }
    for (int i = 0; i < kIdleFrames; ++i) idle.push_back(frame());
    for (Pair& p : pairs) {
      VeduvezBody* fighter = p.fighter.Get();
      VeduvezBody* dummy = p.dummy.Get();
      VeduvezCharacterAttack* attack = fighter ? fighter->SpecialAttack() : nullptr;
      if (attack && dummy && attack->TryAttack(*dummy))
        ++started;
      else
        refused.push_back(p.id + " (" + (attack ? attack->AvailabilityMessage() : std::string("no attack")) + ")");
    }
    attacking = true;
    auto busy = [&] {
      for (const Pair& p : pairs)
        if (VeduvezBody* fighter = p.fighter.Get(); fighter && fighter->SpecialAttack() && fighter->SpecialAttack()->IsBusy())
          return true;
      return false;
    };
    // The attacks, then a second of their bursts fading.
    for (int i = 0; i < 60 * 8 && busy(); ++i) frames.push_back(frame());
    for (int i = 0; i < 60; ++i) frames.push_back(frame());
    engine::UiScreen::SetSizeOverride(0, 0);
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  bench_frames::PrintSlowest("attacks", frames, 5, [](size_t i) { return std::to_string(i) + " after the start"; });
  // A loaded machine stretches a frame's wall time with waits for a core; its processor time stretches far less.
  {
    std::vector<size_t> order(frames.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return frames[a].cpu > frames[b].cpu; });
    for (size_t k = 0; k < std::min<size_t>(5, order.size()); ++k) {
      const Sample& f = frames[order[k]];
      std::printf("attacks: busiest frame %zu after the start: processor time %.2f ms (wall %.2f: step %.2f, "
                  "draw-list build %.2f, rasterise %.2f; monotonic %.6f,%.6f)\n",
                  order[k], f.cpu, f.total, f.Step(), f.build, f.raster, f.from, f.to);
    }
  }
  // The first frame builds every effect on its first show.
  if (!frames.empty())
    std::printf("attacks: first frame after the start: %.2f ms (step %.2f, draw-list build %.2f, rasterise %.2f; "
                "monotonic %.6f,%.6f)\n",
                frames[0].total, frames[0].Step(), frames[0].build, frames[0].raster, frames[0].from, frames[0].to);
  const bench_frames::Summary before = bench_frames::Summarise(idle), during = bench_frames::Summarise(frames);
  if (measureAreas) {
    bench_frames::PrintAreas("attacks", "pixels by renderer in the busiest frame", worstAreas, 1);
    bench_frames::PrintAreas("attacks", "pixels by renderer per frame over the attacks", allAreas,
                             static_cast<double>(frames.size()));
  }
  std::printf("attacks: %zu fighters with attacks, %d started, %zu frames timed, view half-height %.1f\n", fighters,
              started, frames.size(), viewSize);
  for (const std::string& r : refused) std::printf("attacks: not started: %s\n", r.c_str());
  bench_frames::PrintStages("attacks", "before the start, mean", before.mean);
  bench_frames::PrintStages("attacks", "before the start, worst", before.worst);
  bench_frames::PrintStages("attacks", "attacking, mean", during.mean);
  bench_frames::PrintStages("attacks", "attacking, worst", during.worst);
  if (checksum) std::printf("attacks: checksum of every picture %016llx\n", static_cast<unsigned long long>(pictures));
  double busiest = 0;
  for (const Sample& f : frames) busiest = std::max(busiest, f.cpu);
  std::printf("attacks: %.2f ms processor time in the busiest frame (all threads; mean %.2f ms)\n", busiest,
              during.mean.cpu);
  std::printf("attacks: %.2f ms worst frame before the start (mean %.2f ms), the same scene\n", before.worst.total,
              before.mean.total);
  std::printf("attacks: %.2f ms worst frame (mean %.2f ms)\n", during.worst.total, during.mean.total);
  return 0;
}
