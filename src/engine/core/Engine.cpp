/*
 * Runs the main loop and the engine's lifetime. RunFrame advances the clocks, catches physics up
 * in fixed steps, then walks module hooks, component callbacks and tasks in a set order. Screen
 * requests just store an index, which is acted on before or after that walk, so objects are not
 * unloaded while callbacks run over them. A thread-local pointer names the engine being run, and
 * the Time functions at the end use that engine's clock state.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {

namespace {
thread_local Engine* g_current = nullptr;
constexpr Logger kLog{"engine: "};
}  // namespace

Engine* Engine::Current() { return g_current; }

Engine::Engine(EngineConfig config) {
  // Engines on one thread nest: the pointer saved here is put back by the destructor, so an inner
  // engine can end without losing the outer one.
  previous_ = g_current;
  g_current = this;
  if (config.fixedDeltaTime > 0 && std::isfinite(config.fixedDeltaTime)) time_.fixedDeltaTime = config.fixedDeltaTime;
  uint32_t seed = config.randomSeed;
  if (seed == 0) seed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  Random::InitState(seed);
}

Engine::~Engine() {
  // Objects and tasks end while the modules still exist and this engine is current, so their
  // teardown can still reach both. Modules then go from the back, highest order first.
  Engine* saved = g_current;
  g_current = this;
  EachModule([](EngineModule& m) { m.BeforeShutdown(); });
  scene_.DestroyAll();
  tasks_.StopAll();
  while (!modules_.empty()) modules_.pop_back();
  g_current = saved == this ? previous_ : saved;
}

void Engine::AddModule(std::type_index type, std::unique_ptr<EngineModule> m) {
  int order = m->ModuleOrder();
  // upper_bound places a new module after those of equal order, so ties run in creation order.
  auto it = std::upper_bound(modules_.begin(), modules_.end(), order,
                             [](int o, const ModuleSlot& s) { return o < s.module->ModuleOrder(); });
  modules_.insert(it, ModuleSlot{type, std::move(m)});
}

void Engine::FixedStep() {
  // Step code that reads deltaTime gets the fixed step length; the frame's own value is put back
  // at the end for Update.
  float frameDelta = time_.deltaTime;
  time_.inFixedStep = true;
  time_.deltaTime = time_.fixedDeltaTime;
  scene_.ForEachActive(Phase::Step, [](Component& c) { c.FixedUpdate(); });
  float dt = time_.fixedDeltaTime;
  EachModule([dt](EngineModule& m) { m.PhysicsStep(dt); });
  ++time_.stepCount;
  EachModule([](EngineModule& m) { m.AfterPhysicsStep(); });
  tasks_.Resume(TaskWait::PhysicsStep, time_.time, time_.unscaledTime);
  time_.inFixedStep = false;
  time_.deltaTime = frameDelta;
}

void Engine::RunFrame(double realDelta) {
  Engine* saved = g_current;
  g_current = this;
  if (pendingScreen_ >= 0) {
    int index = pendingScreen_;
    pendingScreen_ = -1;
    DoScreenLoad(index);
  }
  inFrame_ = true;
  frameStartClock_ = Time::realtimeSinceStartup();
  if (!std::isfinite(realDelta) || realDelta < 0) realDelta = 0;

  time_.unscaledDeltaTime = static_cast<float>(realDelta);
  time_.unscaledTime += realDelta;
  // The cap applies before the time scale and to game time alone: after a long stall unscaledTime
  // takes the whole delay, while the physics loop below gets a bounded amount to catch up.
  double scaled = std::min(realDelta, static_cast<double>(time_.maximumDeltaTime)) * time_.timeScale;
  time_.deltaTime = static_cast<float>(scaled);
  time_.time += scaled;
  ++time_.frameCount;

  EachModule([](EngineModule& m) { m.BeginFrame(); });

  // Fixed steps catch game time up; the small slack keeps 0.02 s frames from
  // losing a step to rounding.
  const double step = time_.fixedDeltaTime;
  // With a 0.02 s step and 0.05 s of new game time, steps end at 0.02 and 0.04; the remaining 0.01
  // s stays in time_.time and counts in the next frame. A zero step would never end the loop,
  // hence the check.
  if (time_.timeScale > 0 && step > 0)
    while (time_.fixedTime + step <= time_.time + 1e-7) {
      time_.fixedTime += step;
      FixedStep();
    }

  EachModule([](EngineModule& m) { m.BeforeUpdate(); });
  scene_.ForEachActive(Phase::Frame, [](Component& c) { c.Update(); });
  tasks_.Resume(TaskWait::NextFrame, time_.time, time_.unscaledTime);
  scene_.ForEachActive(Phase::Late, [](Component& c) { c.LateUpdate(); });
  EachModule([](EngineModule& m) { m.Render(); });
  tasks_.Resume(TaskWait::EndOfFrame, time_.time, time_.unscaledTime);
  EachModule([](EngineModule& m) { m.EndFrame(); });
  scene_.FlushDestroyed();
  inFrame_ = false;

  if (pendingScreen_ >= 0) {
    int index = pendingScreen_;
    pendingScreen_ = -1;
    DoScreenLoad(index);
  }
  g_current = saved;
}

int Engine::RegisterScreen(std::string name, std::function<void()> build) {
  for (size_t i = 0; i < screens_.size(); ++i)
    if (screens_[i].name == name) {
      // A known name keeps its index and gets a new builder, so stored indices stay valid.
      screens_[i].build = std::move(build);
      return static_cast<int>(i);
    }
  screens_.push_back({std::move(name), std::move(build)});
  return static_cast<int>(screens_.size()) - 1;
}

int Engine::ScreenIndex(const std::string& name) const {
  for (size_t i = 0; i < screens_.size(); ++i)
    if (screens_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool Engine::LoadScreen(const std::string& name) {
  int index = ScreenIndex(name);
  if (index < 0) {
    kLog.Warning("no screen named " + name);
    return false;
  }
  pendingScreen_ = index;
  return true;
}

bool Engine::LoadScreen(int index) {
  if (index < 0 || index >= static_cast<int>(screens_.size())) {
    kLog.Warning("no screen with index " + std::to_string(index));
    return false;
  }
  pendingScreen_ = index;
  return true;
}

bool Engine::LoadScreenNow(const std::string& name) {
  int index = ScreenIndex(name);
  if (index < 0 || inFrame_) return false;
  DoScreenLoad(index);
  return true;
}

void Engine::DoScreenLoad(int index) {
  Engine* saved = g_current;
  // LoadScreenNow arrives here without RunFrame, so the current engine is set again for the
  // builder's code.
  g_current = this;
  EachModule([](EngineModule& m) { m.BeforeScreenUnload(); });
  scene_.UnloadForScreenChange();
  activeScreen_ = screens_[index].name;
  if (screens_[index].build) screens_[index].build();
  g_current = saved;
}

void Engine::SendApplicationPause(bool paused) {
  scene_.ForEachActive([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
  scene_.ForEachActive([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::SendApplicationQuit() {
  scene_.ForEachActive([](Component& c) { c.OnApplicationQuit(); });
}

// ---- Time ----

namespace {
TimeState& T() {
  // Without an engine on this thread, reads and setters share this state, so the Time functions
  // work before an engine exists.
  static TimeState fallback;
  Engine* e = Engine::Current();
  return e ? e->GetTime() : fallback;
}
const auto kProcessStart = std::chrono::steady_clock::now();
}  // namespace

double Time::time() { return T().time; }
double Time::unscaledTime() { return T().unscaledTime; }
double Time::fixedTime() { return T().fixedTime; }
float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float s) {
  if (std::isfinite(s) && s > 0) T().fixedDeltaTime = s;
}
float Time::timeScale() { return T().timeScale; }
// Zero is accepted here, unlike for the fixed step: it freezes game time and physics steps while
// frames and unscaled time go on.
void Time::SetTimeScale(float s) {
  if (std::isfinite(s) && s >= 0) T().timeScale = s;
}
int64_t Time::frameCount() { return T().frameCount; }
int64_t Time::stepCount() { return T().stepCount; }
double Time::realtimeSinceStartup() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart).count();
}

}  // namespace engine
