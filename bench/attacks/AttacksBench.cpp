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
//   VARROWICK_BENCH_AREAS=1           which renderers cover the most pixels (in the worst frame and on average)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "attacks/VeduvezAttacks.h"
#include "body/VeduvezCharacterAttack.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/Png.h"
#include "engine/core/Settings.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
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

/// Processor time of the whole process so far: on a shared machine it moves less with the load than the wall clock.
double ProcessorMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return 1e3 * static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_nsec);
}

struct Pair {
  std::string id;
  engine::Ref<VeduvezBody> fighter;
  engine::Ref<VeduvezBody> dummy;
};

/// One timed frame and its render stages, in milliseconds.
struct Sample {
  double total = 0, build = 0, raster = 0, upload = 0;
  double cpu = 0;  ///< processor time of every thread of the process
  double Step() const { return total - build - raster - upload; }
};

struct Summary {
  Sample mean, worst;
};

Summary Summarise(const std::vector<Sample>& samples) {
  Summary s;
  for (const Sample& f : samples) {
    s.mean.total += f.total;
    s.mean.build += f.build;
    s.mean.raster += f.raster;
    s.mean.upload += f.upload;
    s.mean.cpu += f.cpu;
    if (f.total > s.worst.total) s.worst = f;
  }
  if (!samples.empty()) {
    const double n = static_cast<double>(samples.size());
    s.mean = {s.mean.total / n, s.mean.build / n, s.mean.raster / n, s.mean.upload / n, s.mean.cpu / n};
  }
  return s;
}

void PrintStages(const char* what, const Sample& f) {
  std::printf("attacks: %s: %.2f ms = step (input, controllers, physics, attacks, tasks, UI) %.2f, draw-list build "
              "%.2f, rasterise %.2f, upload %.2f; processor time %.2f\n",
              what, f.total, f.Step(), f.build, f.raster, f.upload, f.cpu);
}

/// Device pixels each visible renderer covers this frame (its triangles' areas
/// within the 1280 x 720 view), keyed by the renderer's object and its parent.
using Areas = std::map<std::string, double>;

Areas CoveredPixels() {
  Areas areas;
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return areas;
  engine::DrawList list;
  list.SetTransform(camera->WorldToDevice());
  list.SetView(1280, 720);
  for (engine::Renderer* r : engine::Renderer::All()) {
    if (!r->IsVisible()) continue;
    list.Clear();
    r->BuildDrawItems(list);
    const auto& v = list.Vertices();
    const auto& idx = list.Indices();
    double area = 0;
    for (const auto& item : list.Items())
      for (uint32_t k = 0; k + 2 < item.indexCount; k += 3) {
        const engine::DrawVertex& a = v[item.firstVertex + idx[item.firstIndex + k]];
        const engine::DrawVertex& b = v[item.firstVertex + idx[item.firstIndex + k + 1]];
        const engine::DrawVertex& c = v[item.firstVertex + idx[item.firstIndex + k + 2]];
        const double full = 0.5 * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
        const double x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
        const double y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
        const double box = (x1 - x0) * (y1 - y0);
        const double inside = std::max(0.0, std::min(x1, 1280.0) - std::max(x0, 0.0)) *
                              std::max(0.0, std::min(y1, 720.0) - std::max(y0, 0.0));
        area += box > 0 ? full * inside / box : 0;
      }
    if (area <= 0) continue;
    const engine::SceneObject& o = r->Owner();
    std::string key = o.Parent() ? o.Parent()->Name() + "/" + o.Name() : o.Name();
    areas[key + " [" + r->TypeName() + " " + std::to_string(r->SortingLayer()) + "/" +
          std::to_string(r->SortingOrder()) + "]"] += area;
  }
  return areas;
}

void PrintAreas(const char* what, const Areas& areas, double frames) {
  std::vector<std::pair<double, std::string>> top;
  double total = 0;
  for (const auto& [k, a] : areas) {
    top.push_back({a / frames, k});
    total += a / frames;
  }
  std::sort(top.rbegin(), top.rend());
  std::printf("attacks: %s: %.0f device pixels covered\n", what, total);
  for (size_t i = 0; i < top.size() && i < 25; ++i)
    std::printf("attacks:   %9.0f  %s\n", top[i].first, top[i].second.c_str());
}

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
  Areas worstAreas, allAreas;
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
  using Clock = std::chrono::steady_clock;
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
      const double cpu0 = ProcessorMs();
      const auto start = Clock::now();
      window->Clear({0, 0, 0, 255});
      eng.RunFrame(kFrame);
      window->Present();
      Sample s;
      s.total = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      const engine::RenderStats& st = render.LastStats();
      s.build = st.buildMs;
      s.raster = st.rasterMs;
      s.upload = st.uploadMs;
      s.cpu = ProcessorMs() - cpu0;
      if (measureAreas && attacking) {
        Areas now = CoveredPixels();
        for (const auto& [k, a] : now) allAreas[k] += a;
        if (s.total > worstSeen) {
          worstSeen = s.total;
          worstAreas = std::move(now);
        }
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
  std::vector<size_t> order(frames.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return frames[a].total > frames[b].total; });
  for (size_t k = 0; k < 5 && k < order.size(); ++k)
    std::printf("attacks: slow frame %zu after the start: %.2f ms (step %.2f, draw-list build %.2f, rasterise %.2f)\n",
                order[k], frames[order[k]].total, frames[order[k]].Step(), frames[order[k]].build,
                frames[order[k]].raster);
  // The first frame builds every effect on its first show.
  if (!frames.empty())
    std::printf("attacks: first frame after the start: %.2f ms (step %.2f, draw-list build %.2f, rasterise %.2f)\n",
                frames[0].total, frames[0].Step(), frames[0].build, frames[0].raster);
  const Summary before = Summarise(idle), during = Summarise(frames);
  if (measureAreas) {
    PrintAreas("pixels by renderer in the worst frame", worstAreas, 1);
    PrintAreas("pixels by renderer per frame over the attacks", allAreas, static_cast<double>(frames.size()));
  }
  std::printf("attacks: %zu fighters with attacks, %d started, %zu frames timed, view half-height %.1f\n", fighters,
              started, frames.size(), viewSize);
  for (const std::string& r : refused) std::printf("attacks: not started: %s\n", r.c_str());
  PrintStages("before the start, mean", before.mean);
  PrintStages("before the start, worst", before.worst);
  PrintStages("attacking, mean", during.mean);
  PrintStages("attacking, worst", during.worst);
  double busiest = 0;
  for (const Sample& f : frames) busiest = std::max(busiest, f.cpu);
  std::printf("attacks: %.2f ms processor time in the busiest frame (all threads; mean %.2f ms)\n", busiest,
              during.mean.cpu);
  std::printf("attacks: %.2f ms worst frame before the start (mean %.2f ms), the same scene\n", before.worst.total,
              before.mean.total);
  std::printf("attacks: %.2f ms worst frame (mean %.2f ms)\n", during.worst.total, during.mean.total);
  return 0;
}
