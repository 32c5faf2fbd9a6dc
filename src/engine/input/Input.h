#pragma once
// Pointer and keyboard state of the current frame, read by gameplay and the UI.
// Fed by SDL events (real or replayed from an input script) through one path;
// the frame's "pressed" and "released" sets are settled at the start of each frame.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Phase of a touch within the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger; positions in window pixels with y up from the bottom edge.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;
  Vec2 deltaPosition;
};

/// Mouse buttons; Left is the primary button (button 0).
enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

/// Keys the game reads (SDL names in input scripts).
enum class Key {
  Unknown, Escape, Tab, Enter, Space, Backspace, Delete, Left, Right, Up, Down, PageUp, PageDown, Home, End,
  LeftShift, RightShift, LeftCtrl, RightCtrl,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Count
};

/// Static read access to the current engine's input state.
class Input {
 public:
  // Touches.
  static int TouchCount();
  static Touch GetTouch(int index);
  // Mouse; the position is in window pixels with y up from the bottom edge.
  static Vec2 MousePosition();
  static bool MousePresent();
  static bool GetMouseButton(MouseButton b);
  static bool GetMouseButtonDown(MouseButton b);  ///< pressed this frame
  static bool GetMouseButtonUp(MouseButton b);    ///< released this frame
  static float MouseScrollDelta();                ///< wheel steps this frame, positive away from the user
  // Keys.
  static bool GetKey(Key k);
  static bool GetKeyDown(Key k);
  static bool GetKeyUp(Key k);
  /// Text typed this frame (UTF-8), and the IME composition in progress.
  static const std::string& InputString();
  static const std::string& CompositionString();
  /// Window (screen) size in pixels.
  static int ScreenWidth();
  static int ScreenHeight();
  /// The window has keyboard focus (false after a focus-lost event, until it returns).
  static bool ApplicationFocused();
  /// The window is minimized (the app's pause on the desktop).
  static bool ApplicationPaused();
};

}  // namespace engine
