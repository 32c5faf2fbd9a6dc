#pragma once
// The input state of one engine. Every input event (from the window, from a
// replayed input script, or injected by a test) is queued through HandleEvent;
// BeginFrame applies the queue in order and settles the frame's pressed and
// released sets, so all three sources take exactly the same path.
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"

namespace engine {

/// Engine module holding keys, mouse and touches; read through the static Input class.
class InputSystem : public EngineModule {
 public:
  explicit InputSystem(Engine& engine);
  /// Input is settled before every other module's frame work.
  int ModuleOrder() const override { return -1000; }

  /// Queues an event for the next frame.
  void HandleEvent(const InputEvent& e);
  /// Applies the queued events and settles this frame's pressed/released sets and touch phases.
  void BeginFrame() override;
  /// Window size in pixels, used to turn top-left positions into y-up pixels.
  void SetScreenSize(int width, int height);

  int ScreenWidth() const { return width_; }
  int ScreenHeight() const { return height_; }
  const std::vector<Touch>& Touches() const { return frameTouches_; }
  Vec2 MousePosition() const { return mouse_; }
  bool MouseHeld(MouseButton b) const { return mouseHeld_[Index(b)]; }
  bool MouseDown(MouseButton b) const { return mouseDown_[Index(b)]; }
  bool MouseUp(MouseButton b) const { return mouseUp_[Index(b)]; }
  float Wheel() const { return wheel_; }
  bool KeyHeld(Key k) const { return keysHeld_[KeyIndex(k)]; }
  bool KeyDown(Key k) const { return keysDown_[KeyIndex(k)]; }
  bool KeyUp(Key k) const { return keysUp_[KeyIndex(k)]; }
  const std::string& Text() const { return text_; }
  const std::string& Composition() const { return composition_; }
  bool Focused() const { return focused_; }
  bool Paused() const { return paused_; }

 private:
  struct Finger {
    int64_t device = 0;
    int64_t deviceFinger = 0;
    int id = 0;
    Vec2 position;
    Vec2 previous;  ///< position at the end of the last frame
    bool began = false;
    bool ended = false;
    bool canceled = false;
    bool endNextFrame = false;  ///< lifted in the frame it began: show Began now, Ended next frame
  };
  static size_t Index(MouseButton b) {
    size_t i = static_cast<size_t>(b);
    return i < 3 ? i : 0;
  }
  static size_t KeyIndex(Key k) {
    size_t i = static_cast<size_t>(k);
    return i < kKeyCount ? i : 0;
  }
  void Apply(const InputEvent& e);
  void ReleaseEverything();
  Vec2 FromTopLeft(float x, float y) const { return {x, static_cast<float>(height_) - y}; }
  Finger* FindFinger(int64_t device, int64_t finger);
  int FreeFingerId() const;

  static constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);
  std::vector<InputEvent> queue_;
  int width_ = 1280;
  int height_ = 720;
  std::bitset<kKeyCount> keysHeld_, keysDown_, keysUp_;
  std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
  Vec2 mouse_;
  float wheel_ = 0;
  std::vector<Finger> fingers_;
  std::vector<Touch> frameTouches_;
  std::string text_, composition_;
  bool focused_ = true;
  bool paused_ = false;
};

}  // namespace engine
