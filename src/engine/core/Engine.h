#pragma once
// The engine: one scene, the clocks, the screens, the task scheduler, and the
// modules (physics, rendering, input, audio) that hook into the main loop.
//
// One frame:
//   modules BeginFrame (input)
//   0..n physics steps: FixedUpdate callbacks in update order, modules
//     PhysicsStep, modules AfterPhysicsStep (contact delivery), physics-step tasks
//   modules BeforeUpdate (interpolated poses into transforms)
//   Update callbacks, then frame and timed tasks, then LateUpdate callbacks
//   modules Render, end-of-frame tasks, modules EndFrame
//   deferred destruction, then a pending screen load
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

namespace engine {

class Engine;

/// A platform facility that takes part in the main loop. Modules are created on
/// first use through Engine::GetModule<T>() and live as long as the engine.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  /// Lower runs first in every hook.
  virtual int ModuleOrder() const { return 0; }
  virtual void BeginFrame() {}
  virtual void PhysicsStep(float dt) {}
  virtual void AfterPhysicsStep() {}
  virtual void BeforeUpdate() {}
  virtual void Render() {}
  virtual void EndFrame() {}
  /// Before a screen change unloads the scene's objects.
  virtual void BeforeScreenUnload() {}
  /// Before the engine destroys all objects at shutdown.
  virtual void BeforeShutdown() {}
};

/// A screen is a registered builder that fills the scene with its objects.
struct ScreenInfo {
  std::string name;
  std::function<void()> build;
};

struct EngineConfig {
  float fixedDeltaTime = 0.02f;
  uint32_t randomSeed = 0;  ///< 0 picks one from the clock
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine of this thread (the last one constructed and not yet destroyed).
  static Engine* Current();

  Scene& GetScene() { return scene_; }
  TimeState& GetTime() { return time_; }
  TaskScheduler& Tasks() { return tasks_; }

  template <class M>
  M& GetModule() {
    for (auto& m : modules_)
      if (m.type == std::type_index(typeid(M))) return *static_cast<M*>(m.module.get());
    auto owned = std::make_unique<M>(*this);
    M& ref = *owned;
    AddModule(std::type_index(typeid(M)), std::move(owned));
    return ref;
  }
  template <class M>
  M* FindModule() {
    for (auto& m : modules_)
      if (m.type == std::type_index(typeid(M))) return static_cast<M*>(m.module.get());
    return nullptr;
  }

  /// Runs one frame that took `realDelta` seconds of real time.
  void RunFrame(double realDelta);

  // Screens: registered in order, so the first is index 0.
  int RegisterScreen(std::string name, std::function<void()> build);
  /// Asks for a screen change between frames; unknown names or indices are ignored (logged).
  bool LoadScreen(const std::string& name);
  bool LoadScreen(int index);
  /// Loads a screen at once (only outside a frame: start-up and tests).
  bool LoadScreenNow(const std::string& name);
  const std::string& ActiveScreen() const { return activeScreen_; }
  int ScreenIndex(const std::string& name) const;
  const std::vector<ScreenInfo>& Screens() const { return screens_; }

  // Application events, delivered to every active component.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  bool InFrame() const { return inFrame_; }
  /// Real clock (seconds) at the start of the current frame.
  double FrameStartRealClock() const { return frameStartClock_; }

 private:
  struct ModuleSlot {
    std::type_index type;
    std::unique_ptr<EngineModule> module;
  };
  void AddModule(std::type_index type, std::unique_ptr<EngineModule> m);
  // Over a snapshot: a hook may create a module without upsetting the walk.
  template <class Fn>
  void EachModule(Fn&& fn) {
    std::vector<EngineModule*> snapshot;
    snapshot.reserve(modules_.size());
    for (auto& m : modules_) snapshot.push_back(m.module.get());
    for (EngineModule* m : snapshot) fn(*m);
  }
  void DoScreenLoad(int index);
  void FixedStep();

  Engine* previous_ = nullptr;
  Scene scene_;
  TimeState time_;
  TaskScheduler tasks_;
  std::vector<ModuleSlot> modules_;
  std::vector<ScreenInfo> screens_;
  std::string activeScreen_;
  int pendingScreen_ = -1;
  bool quitRequested_ = false;
  bool inFrame_ = false;
  double frameStartClock_ = 0;
};

}  // namespace engine
