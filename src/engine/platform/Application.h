#pragma once
// The application shell: SDL start-up, the window or headless target, the
// event pump and the frame loop around the Engine. Engine-internal; the game's
// main() only fills in screens and calls Run.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Options.h"
#include "engine/platform/Window.h"

namespace engine {

class Application {
 public:
  explicit Application(AppOptions options);
  ~Application();
  static Application* Current();
  /// A number no other application of this process had, even one at the same address.
  uint64_t Serial() const { return serial_; }

  /// Starts SDL, the drawing target and the engine; false with a message.
  bool Init(std::string& error);
  /// Runs frames until quit or the frame limit; returns the exit code.
  int Run();

  Engine& GetEngine() { return *engine_; }
  Window& GetWindow() { return *window_; }
  const AppOptions& Options() const { return options_; }
  bool Headless() const { return headless_; }
  /// Seconds since the loop started: frames times 1/60 headless, the wall clock otherwise.
  double AppTime() const { return appTime_; }
  int FramesRun() const { return framesRun_; }

  /// Called with every input event (from the window or the replayed script), in
  /// registration order, before the frame runs.
  void AddEventHandler(std::function<void(const InputEvent&)> handler);
  /// Called once per frame before events are polled (scripted input pushes its events here).
  void AddFramePump(std::function<void()> pump);
  /// Writes a PNG of the frame being drawn, after it is complete.
  void RequestScreenshot(std::string path);
  /// Background used when nothing else clears the frame.
  void SetClearColor(Color c) { clear_ = c; }

  /// Fixed frame time and random seed of headless runs.
  static constexpr double kHeadlessFrameTime = 1.0 / 60.0;
  static constexpr uint32_t kHeadlessSeed = 20261226u;

 private:
  bool WriteShot(const std::string& path);
  /// The input state fed by the event pump, and the --input script replay.
  bool InitInput(std::string& error);
  /// Hands an event to every handler; a quit ends the loop after this frame's events.
  void Dispatch(const InputEvent& e);
  AppOptions options_;
  bool headless_ = false;
  bool sdlStarted_ = false;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Engine> engine_;
  std::vector<std::function<void(const InputEvent&)>> handlers_;
  bool quit_ = false;
  std::vector<std::function<void()>> pumps_;
  std::vector<std::string> shots_;
  Color clear_{0.08f, 0.09f, 0.11f, 1};
  double appTime_ = 0;
  int framesRun_ = 0;
  Application* previous_ = nullptr;
  uint64_t serial_;
};

}  // namespace engine
