#include "engine/platform/Application.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/internal/SdlInput.h"

namespace engine {

namespace {
Application* g_app = nullptr;
constexpr Logger kLog{"varrowick: "};

bool NoDisplay() {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  const char* v = std::getenv("SDL_VIDEODRIVER");
  if (v && (std::strcmp(v, "dummy") == 0 || std::strcmp(v, "offscreen") == 0)) return true;
  return !(d && *d) && !(w && *w);
}

// Sound is optional: headless runs use the dummy driver (no device, never blocks),
// and a machine without a sound device falls back to it too.
void StartAudio(bool headless) {
  if (headless) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return;
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (!headless && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return;
  kLog.Info(std::string("no sound: ") + SDL_GetError());
}
}  // namespace

Application* Application::Current() { return g_app; }

Application::Application(AppOptions options) : options_(std::move(options)) {
  static std::atomic<uint64_t> serials{0};
  serial_ = ++serials;
  previous_ = g_app;
  g_app = this;
}

Application::~Application() {
  engine_.reset();
  window_.reset();
  if (sdlStarted_) SDL_Quit();
  if (g_app == this) g_app = previous_;
}

bool Application::Init(std::string& error) {
  headless_ = options_.headless || NoDisplay();
  // Nobody can close a window that is not there: without a script or a frame
  // count a headless run stops after ten seconds.
  if (headless_ && options_.frames < 0 && options_.inputFile.empty()) options_.frames = 600;
  // Mouse and touch stay apart: no mouse events made from touches, nor touches from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  Uint32 flags = SDL_INIT_EVENTS | SDL_INIT_TIMER | (headless_ ? 0 : SDL_INIT_VIDEO);
  if (SDL_Init(flags) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return false;
  }
  sdlStarted_ = true;
  StartAudio(headless_);
  window_ = Window::Create(headless_, options_.width, options_.height, "Varrowick", error);
  if (!window_) return false;
  EngineConfig config;
  if (headless_) config.randomSeed = kHeadlessSeed;
  engine_ = std::make_unique<Engine>(config);
  return InitInput(error);
}

bool Application::InitInput(std::string& error) {
  engine_->GetModule<InputSystem>().SetScreenSize(window_->Width(), window_->Height());
  AddEventHandler([this](const InputEvent& e) {
    InputSystem& input = engine_->GetModule<InputSystem>();
    if (e.kind == InputEvent::Kind::Resized) {
      window_->RefreshSize();
      input.SetScreenSize(window_->Width(), window_->Height());
    }
    input.HandleEvent(e);
  });
  if (options_.inputFile.empty()) return true;
  auto script = std::make_shared<InputScript>();
  if (!InputScript::Load(options_.inputFile, *script, error)) return false;
  // Replayed lines take the path of the window's events, so they reach the game exactly as real ones.
  // A quit takes effect after the frame at its time ran (a screenshot at the same
  // time is still taken); a headless script without quit ends after its last line.
  auto quitNext = std::make_shared<bool>(false);
  bool endWithScript = headless_ && options_.frames < 0 && !script->HasQuit();
  AddFramePump([this, script, quitNext, endWithScript] {
    if (*quitNext || (endWithScript && script->Finished())) {
      Dispatch(InputEvent::Simple(InputEvent::Kind::Quit));
      return;
    }
    InputScript::Sinks sinks;
    sinks.event = [this](const InputEvent& e) { Dispatch(e); };
    sinks.screenshot = [this](const std::string& path) { RequestScreenshot(path); };
    sinks.quit = [quitNext] { *quitNext = true; };
    script->Replay(AppTime(), sinks);
  });
  return true;
}

void Application::AddEventHandler(std::function<void(const InputEvent&)> handler) {
  handlers_.push_back(std::move(handler));
}

void Application::Dispatch(const InputEvent& e) {
  for (auto& h : handlers_) h(e);
  switch (e.kind) {
    case InputEvent::Kind::Quit: quit_ = true; break;
    case InputEvent::Kind::FocusGained: engine_->SendApplicationFocus(true); break;
    case InputEvent::Kind::FocusLost: engine_->SendApplicationFocus(false); break;
    case InputEvent::Kind::Minimized: engine_->SendApplicationPause(true); break;
    case InputEvent::Kind::Restored: engine_->SendApplicationPause(false); break;
    default: break;
  }
}

void Application::AddFramePump(std::function<void()> pump) { pumps_.push_back(std::move(pump)); }

void Application::RequestScreenshot(std::string path) { shots_.push_back(std::move(path)); }

bool Application::WriteShot(const std::string& path) {
  PixelImage img;
  std::string err;
  if (!window_->Capture(img) || !WritePngFile(path, img, &err)) {
    kLog.Error("cannot write screenshot " + path + (err.empty() ? "" : ": " + err));
    return false;
  }
  return true;
}

int Application::Run() {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  auto start = last;
  int exitCode = 0;
  bool quit = false;
  quit_ = false;
  while (!quit) {
    for (auto& pump : pumps_) pump();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      InputEvent ours;
      if (sdl_input::Translate(ev, window_->Width(), window_->Height(), ours)) Dispatch(ours);
      // SDL hands over the dropped path; every handler has seen it now.
      if ((ev.type == SDL_DROPFILE || ev.type == SDL_DROPTEXT) && ev.drop.file) SDL_free(ev.drop.file);
    }
    if (quit_) break;

    double dt;
    if (headless_) {
      dt = kHeadlessFrameTime;
    } else {
      auto now = Clock::now();
      dt = std::chrono::duration<double>(now - last).count();
      last = now;
    }
    window_->Clear(ToColor32(clear_));
    engine_->RunFrame(dt);
    ++framesRun_;
    appTime_ = headless_ ? framesRun_ * kHeadlessFrameTime : std::chrono::duration<double>(Clock::now() - start).count();

    for (const std::string& s : shots_)
      if (!WriteShot(s)) exitCode = 1;
    shots_.clear();
    bool last_frame = engine_->QuitRequested() || (options_.frames >= 0 && framesRun_ >= options_.frames);
    if (last_frame && !options_.screenshot.empty() && !WriteShot(options_.screenshot)) exitCode = 1;
    window_->Present();
    if (last_frame) quit = true;
  }
  if (options_.frames < 0 && !options_.screenshot.empty() && framesRun_ > 0 && !engine_->QuitRequested()) {
    // Quit by window close or script: the last drawn frame is still in the target.
    if (!WriteShot(options_.screenshot)) exitCode = 1;
  }
  engine_->SendApplicationQuit();
  return exitCode;
}

}  // namespace engine
