#pragma once
// One input event as the game receives it, whichever source made it: the
// window, a replayed input script or a test. Positions are window pixels from
// the top-left, as windows report them; the input state turns them y-up.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

/// An input event; the fields a kind does not use keep their defaults.
struct InputEvent {
  enum class Kind : uint8_t {
    None,
    MouseMove, MouseDown, MouseUp, Wheel,
    KeyDown, KeyUp,
    TouchDown, TouchMove, TouchUp,
    Text,         ///< typed text (UTF-8) in `text`
    Composition,  ///< the IME composition in progress in `text`
    FocusLost, FocusGained, Minimized, Restored, Resized,
    FileDropped,  ///< a file dropped onto the window; its path in `text`
    Quit,
  };
  Kind kind = Kind::None;
  Vec2 position{};                       ///< mouse and touch events, top-left window pixels
  MouseButton button = MouseButton::Left;
  float wheel = 0;                       ///< wheel steps, positive away from the user
  Key key = Key::Unknown;                ///< keys the game does not read arrive as Unknown
  int64_t device = 0;                    ///< touch device
  int64_t finger = 0;                    ///< the device's finger id
  std::string text;

  static InputEvent MouseMove(float x, float y);
  static InputEvent MouseButtonEvent(MouseButton button, bool down, float x, float y);
  static InputEvent WheelEvent(float dy);
  static InputEvent KeyEvent(Key key, bool down);
  /// `kind` is TouchDown, TouchMove or TouchUp.
  static InputEvent Touch(Kind kind, int64_t finger, float x, float y, int64_t device = kScriptTouchDevice);
  static InputEvent TextEvent(std::string utf8, bool composition = false);
  static InputEvent Simple(Kind kind);

  /// The touch device of scripted and test fingers.
  static constexpr int64_t kScriptTouchDevice = 0x5643;
};

}  // namespace engine
