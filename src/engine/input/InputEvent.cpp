/*
 * Builds InputEvent values, setting the kind and the fields it uses and leaving the rest at their
 * defaults. Coordinates and wheel amounts are cleaned of NaN and infinity on the way in, so later
 * arithmetic does not meet them.
 */
#include "engine/input/InputEvent.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }
// Windows report the mouse in whole pixels; scripted pointers land on one too.
float Pixel(float v) { return std::isfinite(v) ? std::round(std::clamp(v, -1e9f, 1e9f)) : 0.0f; }
}  // namespace

InputEvent InputEvent::MouseMove(float x, float y) {
  InputEvent e;
  e.kind = Kind::MouseMove;
  // Mouse positions become whole pixels: (10.6, 3.2) is stored as (11, 3).
  e.position = {Pixel(x), Pixel(y)};
  return e;
}

InputEvent InputEvent::MouseButtonEvent(MouseButton button, bool down, float x, float y) {
  // Starting from a move gives clicks the same rounding; the kind is then overwritten.
  InputEvent e = MouseMove(x, y);
  e.kind = down ? Kind::MouseDown : Kind::MouseUp;
  e.button = button;
  return e;
}

InputEvent InputEvent::WheelEvent(float dy) {
  InputEvent e;
  e.kind = Kind::Wheel;
  e.wheel = Finite(dy);
  return e;
}

InputEvent InputEvent::KeyEvent(Key key, bool down) {
  InputEvent e;
  e.kind = down ? Kind::KeyDown : Kind::KeyUp;
  e.key = key;
  return e;
}

InputEvent InputEvent::Touch(Kind kind, int64_t finger, float x, float y, int64_t device) {
  InputEvent e;
  e.kind = kind;
  e.finger = finger;
  e.device = device;
  // Fingers keep their fractions, unlike the mouse.
  e.position = {Finite(x), Finite(y)};
  return e;
}

InputEvent InputEvent::TextEvent(std::string utf8, bool composition) {
  InputEvent e;
  e.kind = composition ? Kind::Composition : Kind::Text;
  e.text = std::move(utf8);
  return e;
}

InputEvent InputEvent::Simple(Kind kind) {
  InputEvent e;
  e.kind = kind;
  return e;
}

}  // namespace engine
