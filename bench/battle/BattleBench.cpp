// A battle's cost: the sandbox screen on the floating islands with 40 people
// a side, every one holding a gun or a melee weapon, the round begun by the
// war referee and fought by the combatants for 30 simulated seconds. The scene
// is stepped without drawing (the camera is off), on this one thread. Prints
// the fighters left, the planner's worst slice and the time per simulated
// second, and what the physics handled in the frame of the worst step; the last line is the
// simulated seconds per wall second.
// VARROWICK_BENCH_CHECKSUM=1 adds a checksum of where every body and its main piece
// ended and who is still alive, to tell two builds' battles apart step for step.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "body/VeduvezCombatant.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiScreen.h"
#include "maps/MapTheme.h"
#include "sandbox/VeduvezSandbox.h"
#include "scene/VeduvezSceneController.h"
#include "body/VeduvezWarReferee.h"
#include "war/VeduvezWarCombatant.h"
#include "war/navigation/VeduvezBattleNavigation.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// FNV-1a over the bit patterns, so any difference in any body's place shows.
struct Checksum {
  uint64_t value = 1469598103934665603ull;
  void Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
  }
  void Add(float f) { Add(&f, sizeof f); }
  void Add(int i) { Add(&i, sizeof i); }
};

std::string Load() {
  std::ifstream in("/proc/loadavg");
  std::string a, b, c;
  in >> a >> b >> c;
  return a + " " + b + " " + c;
}

}  // namespace

int main() {
  constexpr int kPerSide = 40;
  constexpr double kFrame = 1.0 / 60.0;
  // VARROWICK_BATTLE_SECONDS shortens the run for profiling. VARROWICK_BATTLE_COUNTED lifts the
  // planner's real-time slice (its query and step counts still bound it): the run then does the
  // same work whatever the machine's load, so two builds can be compared step for step.
  const double kSimulated = getenv("VARROWICK_BATTLE_SECONDS") ? atof(getenv("VARROWICK_BATTLE_SECONDS")) : 30.0;
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "varrowick-bench-battle";
  setenv("VARROWICK_DATA_DIR", data.c_str(), 1);
  setenv("VARROWICK_CACHE_DIR", (data / "cache").c_str(), 1);
  double wall = 0, cpu = 0, worstSlice = 0, worstFrame = 0;
  int left[2] = {0, 0}, frames = 0;
  std::vector<double> frameMs;
  {
    engine::EngineConfig config;
    // VARROWICK_BATTLE_SEED: another seed gives another battle, to look for rare storms.
    config.randomSeed = getenv("VARROWICK_BATTLE_SEED") ? static_cast<uint32_t>(atol(getenv("VARROWICK_BATTLE_SEED"))) : 7u;
    engine::Engine eng(config);
    engine::Settings::SetInt(MapTheme::SelectionKey, 0);  // floating islands
    engine::UiScreen::SetSizeOverride(1280, 720);
    eng.GetModule<engine::UiModule>();
    VeduvezSceneController* scene = VeduvezSandbox::CreateScreen();
    for (int i = 0; i < 2; ++i) eng.RunFrame(kFrame);
    if (engine::Camera* camera = engine::Camera::Main()) camera->SetEnabled(false);
    VeduvezObjectWorld* world = scene->Objects();
    const int person = VeduvezObjectCatalog::IndexOf("vonnel_person");
    const char* weapons[] = {"automatic_rifle", "knife", "pistol", "machine_gun", "shotgun", "knife"};
    for (int side = 0; side < 2; ++side)
      for (int i = 0; i < kPerSide; ++i) {
        const float x = (side == 0 ? -61.0f : 7.0f) + 1.35f * static_cast<float>(i);
        if (VeduvezBody* b = world->Spawn(person, {x, 2.6f}))
          world->SpawnHeldFromCatalog(VeduvezObjectCatalog::IndexOf(weapons[i % 6]), b->Holding());
      }
    for (int i = 0; i < 60; ++i) eng.RunFrame(kFrame);
    VeduvezWarReferee* war = world->War();
    // The referee's planner, as its combatants ask it.
    VeduvezBattleNavigation* planner = nullptr;
    for (const auto& ref : world->Bodies())
      if (const VeduvezBody* b = ref.Get(); b && !planner)
        if (const auto* c = dynamic_cast<const VeduvezWarCombatant*>(b->Combat())) planner = c->Planner();
    if (!war) {
      std::printf("battle: no war referee\n");
      return 1;
    }
    if (planner && getenv("VARROWICK_BATTLE_COUNTED")) planner->SetPlanningSeconds(1e9);
    war->Begin(0, nullptr, false);
    // VARROWICK_BATTLE_FRAME_LOG names a file that gets each frame's start and end on the
    // monotonic clock (ns) and the planner's slice (ms), so a profile taken with that clock can be
    // split into ordinary frames and storms; then the physics step's serial, the frame's processor
    // time (ms) and the step's figures (bodies awake, bullets, contacts, touching, sweep events,
    // pairs offered past the layer matrix and left out).
    std::FILE* frameLog = getenv("VARROWICK_BATTLE_FRAME_LOG") ? std::fopen(getenv("VARROWICK_BATTLE_FRAME_LOG"), "w") : nullptr;
    const double start = engine::Time::time();
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = CpuSeconds();
    if (planner) planner->ResetWorstSlice();
    engine::PhysicsWorld& physics = eng.GetModule<engine::PhysicsWorld>();
    engine::PhysicsWorld::StepFigures worstStep;
    double worstStepFrame = -1;
    uint32_t lastSerial = physics.LastStepFigures().serial;
    while (engine::Time::time() - start < kSimulated && war->Active()) {
      const auto f0 = std::chrono::steady_clock::now();
      const double fc0 = CpuSeconds();
      eng.RunFrame(kFrame);
      const double frameCpu = (CpuSeconds() - fc0) * 1000.0;
      ++frames;
      frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - f0).count());
      worstFrame = std::max(worstFrame, frameMs.back());
      const engine::PhysicsWorld::StepFigures& step = physics.LastStepFigures();
      const bool stepped = step.serial != lastSerial;
      lastSerial = step.serial;
      if (stepped && frameCpu > worstStepFrame) {  // by processor time: the machine is shared
        worstStepFrame = frameCpu;
        worstStep = step;
      }
      if (frameLog)
        std::fprintf(frameLog, "%lld %lld %.3f %u %.3f %d %d %d %d %d %d %d\n", static_cast<long long>(f0.time_since_epoch().count()),
                     static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()),
                     planner ? planner->LastSliceSeconds() * 1000.0 : 0.0, step.serial, frameCpu, step.awake, step.bullets,
                     step.contacts, step.touching, step.sweepEvents, step.pairsOffered, step.pairsLeftOut);
    }
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (frameLog) std::fclose(frameLog);
    cpu = CpuSeconds() - c0;
    const double simulated = engine::Time::time() - start;
    if (planner) worstSlice = planner->WorstSliceSeconds() * 1000.0;
    for (const auto& ref : world->Bodies())
      if (const VeduvezBody* b = ref.Get(); b && b->Combat() && b->Combat()->CountsForVictory())
        ++left[std::clamp(b->Combat()->Team(), 0, 1)];
    if (getenv("VARROWICK_BENCH_CHECKSUM")) {
      Checksum sum;
      int bodies = 0;
      for (const auto& ref : world->Bodies()) {
        const VeduvezBody* b = ref.Get();
        if (!b) continue;
        ++bodies;
        const engine::Vec3 p = b->Owner().Position();
        sum.Add(p.x);
        sum.Add(p.y);
        if (const engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*b)) {
          sum.Add(rb->Position().x);
          sum.Add(rb->Position().y);
          sum.Add(rb->Rotation());
        }
        sum.Add(b->Combat() && b->Combat()->CountsForVictory() ? 1 : 0);
      }
      std::printf("battle: %d bodies, checksum %016llx\n", bodies, static_cast<unsigned long long>(sum.value));
    }
    std::printf("battle: %d frames, %.1f simulated s (round %s), left blue %d red %d, status \"%s\"\n", frames, simulated,
                war->Active() ? "running" : "decided", left[0], left[1], war->Status().c_str());
    std::printf("battle: wall %.2f s, processor %.2f s, worst frame %.1f ms, load %s\n", wall, cpu, worstFrame,
                Load().c_str());
    // The ordinary frame, apart from the rare storms that dominate the mean.
    std::sort(frameMs.begin(), frameMs.end());
    const auto at = [&](size_t per100) { return frameMs.empty() ? 0.0 : frameMs[(frameMs.size() - 1) * per100 / 100]; };
    std::printf("battle: frame median %.2f ms, 90th percentile %.2f ms, 99th %.1f ms\n", at(50), at(90), at(99));
    std::printf("battle planner worst slice: %.2f ms\n", worstSlice);
    std::printf("battle: worst step's frame %.1f ms of processor time (step %u): %d bodies awake, %d bullets, %d contacts (%d touching), "
                "%d sweep events, %d new pairs offered past the layers (%d left out)\n",
                worstStepFrame, worstStep.serial, worstStep.awake, worstStep.bullets, worstStep.contacts, worstStep.touching,
                worstStep.sweepEvents, worstStep.pairsOffered, worstStep.pairsLeftOut);
    engine::UiScreen::SetSizeOverride(0, 0);
    std::printf("battle: %.2f sim-s/s\n", simulated / wall);
  }
  return 0;
}
