// The planner under a battle's load: the sandbox screen on the floating
// islands with 80 people in two lines of 40 and a row of crates between them,
// every person asking for a route toward the nearest person of the other line
// whenever its last answer is 0.6 s old (and a walk check of the first step
// of each route), one planning slice per frame, the surfaces invalidated
// every 3 s as props moving would. The scene is stepped without drawing.
// Prints the answers, the mean and the worst slice; the last line is the worst.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <ctime>
#include <vector>

#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiScreen.h"
#include "maps/MapTheme.h"
#include "scene/VeduvezSceneController.h"
#include "war/navigation/VeduvezBattleNavigation.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

namespace {

using Nav = VeduvezBattleNavigation;

struct Agent {
  engine::Ref<VeduvezBody> Body;
  int Side = 0;
  Nav::RequestPtr Route;
  Nav::RequestPtr Step;
  double NextAsk = 0;
};

/// This thread's processor time, seconds: a slice whose wall time is far above it was preempted.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string Load() {
  std::ifstream in("/proc/loadavg");
  std::string a, b, c;
  in >> a >> b >> c;
  return a + " " + b + " " + c;
}

}  // namespace

int main() {
  constexpr int kPerSide = 40;
  constexpr int kWarmup = 90;
  constexpr int kFrames = 1200;  // 20 s at 60 frames per second
  constexpr double kFrame = 1.0 / 60.0;
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "varrowick-bench-planner";
  setenv("VARROWICK_DATA_DIR", data.c_str(), 1);
  setenv("VARROWICK_CACHE_DIR", (data / "cache").c_str(), 1);
  std::vector<double> slices;
  int routes = 0, found = 0, arrivals = 0, jumps = 0, checks = 0, checksFound = 0, expired = 0;
  double mean = 0, worst = 0, worstCpu = 0;
  {
    engine::EngineConfig config;
    config.randomSeed = 7;
    engine::Engine eng(config);
    engine::Settings::SetInt(MapTheme::SelectionKey, 0);  // floating islands
    engine::UiScreen::SetSizeOverride(1280, 720);
    eng.GetModule<engine::UiModule>();
    VeduvezSceneController* scene = VeduvezSceneController::CreateScreen();
    for (int i = 0; i < 2; ++i) eng.RunFrame(kFrame);
    if (engine::Camera* camera = engine::Camera::Main()) camera->SetEnabled(false);
    VeduvezObjectWorld* world = scene->Objects();
    const int person = VeduvezObjectCatalog::IndexOf("vonnel_person");
    const int crate = VeduvezObjectCatalog::IndexOf("crate");
    std::vector<Agent> agents;
    for (int side = 0; side < 2; ++side)
      for (int i = 0; i < kPerSide; ++i) {
        const float x = (side == 0 ? -60.0f : 6.0f) + 1.35f * static_cast<float>(i);
        if (VeduvezBody* b = world->Spawn(person, {x, 2.6f})) agents.push_back({b, side, {}, {}, 0});
      }
    for (int i = 0; i < 9; ++i) world->Spawn(crate, {-4.0f + 1.0f * static_cast<float>(i), 0.8f});
    for (int i = 0; i < 3; ++i) world->Spawn(crate, {-1.0f + 1.6f * static_cast<float>(i), 2.5f});
    for (int i = 0; i < kWarmup; ++i) eng.RunFrame(kFrame);

    Nav nav;
    for (int frame = 0; frame < kFrames; ++frame) {
      eng.RunFrame(kFrame);
      const double now = engine::Time::time();
      if (frame % 180 == 179) nav.InvalidateSurfaces();
      for (Agent& a : agents) {
        VeduvezBody* self = a.Body.Get();
        if (!self) continue;
        if (a.Step && a.Step->Done) {
          ++checks;
          checksFound += a.Step->Found ? 1 : 0;
          a.Step.reset();
        }
        if (a.Route && (a.Route->Done || a.Route->Expired())) {
          if (!a.Route->Done) ++expired;
          ++routes;
          if (a.Route->Found) {
            ++found;
            arrivals += a.Route->Arrived ? 1 : 0;
            for (const Nav::Step& s : a.Route->Steps) jumps += s.Jump ? 1 : 0;
            if (!a.Route->Steps.empty() && !a.Step) a.Step = nav.RequestStep(self, a.Route->Steps.front());
          }
          a.Route->Cancel();
          a.Route.reset();
          a.NextAsk = now + 0.6;
        }
        if (a.Route || now < a.NextAsk) continue;
        // The nearest person of the other line.
        const engine::Vec2 feet = Nav::FootPoint(*self);
        VeduvezBody* enemy = nullptr;
        float best = 1e9f;
        for (const Agent& o : agents)
          if (VeduvezBody* b = o.Body.Get(); b && o.Side != a.Side) {
            const float d = std::fabs(Nav::FootPoint(*b).x - feet.x);
            if (d < best) {
              best = d;
              enemy = b;
            }
          }
        if (!enemy) continue;
        Nav::AttackGoal goal;
        goal.OriginOffset = Nav::StandingOffset(*self);
        goal.Point = Nav::FootPoint(*enemy) + Nav::StandingOffset(*enemy);
        goal.SightOrigin = feet + goal.OriginOffset;
        goal.Range = 8;
        goal.PreferredRange = 8;
        goal.PreferJump = (&a - agents.data()) % 2 == 0;
        a.Route = nav.RequestRoute(self, enemy, goal, false);
      }
      const double cpu = CpuSeconds();
      nav.Tick();
      slices.push_back(nav.LastSliceSeconds() * 1000.0);
      worstCpu = std::max(worstCpu, (CpuSeconds() - cpu) * 1000.0);
    }
    for (double s : slices) mean += s;
    mean /= static_cast<double>(slices.size());
    worst = nav.WorstSliceSeconds() * 1000.0;
    engine::UiScreen::SetSizeOverride(0, 0);
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  std::vector<double> sorted = slices;
  std::sort(sorted.begin(), sorted.end());
  const double p99 = sorted.empty() ? 0 : sorted[sorted.size() * 99 / 100];
  std::printf("planner: %d routes answered (%d found, %d arrivals, %d jumps in them, %d given up), %d step checks (%d clear)\n",
              routes, found, arrivals, jumps, expired, checks, checksFound);
  std::printf("planner: mean slice %.3f ms, 99th percentile %.3f ms over %d frames (budget 1.5 ms); load average %s\n",
              mean, p99, kFrames, Load().c_str());
  std::printf("planner: worst slice in processor time %.3f ms (the rest of the worst frame is the machine's other work)\n",
              worstCpu);
  std::printf("planner: %.3f ms worst frame\n", worst);
  return 0;
}
