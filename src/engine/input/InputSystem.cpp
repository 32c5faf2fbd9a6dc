#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

const std::vector<std::pair<SDL_Scancode, Key>>& KeyTable() {
  static const std::vector<std::pair<SDL_Scancode, Key>> table = [] {
    std::vector<std::pair<SDL_Scancode, Key>> t = {
        {SDL_SCANCODE_ESCAPE, Key::Escape},     {SDL_SCANCODE_TAB, Key::Tab},
        {SDL_SCANCODE_RETURN, Key::Enter},      {SDL_SCANCODE_KP_ENTER, Key::Enter},
        {SDL_SCANCODE_SPACE, Key::Space},       {SDL_SCANCODE_BACKSPACE, Key::Backspace},
        {SDL_SCANCODE_DELETE, Key::Delete},     {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_RIGHT, Key::Right},       {SDL_SCANCODE_UP, Key::Up},
        {SDL_SCANCODE_DOWN, Key::Down},         {SDL_SCANCODE_PAGEUP, Key::PageUp},
        {SDL_SCANCODE_PAGEDOWN, Key::PageDown}, {SDL_SCANCODE_HOME, Key::Home},
        {SDL_SCANCODE_END, Key::End},           {SDL_SCANCODE_LSHIFT, Key::LeftShift},
        {SDL_SCANCODE_RSHIFT, Key::RightShift}, {SDL_SCANCODE_LCTRL, Key::LeftCtrl},
        {SDL_SCANCODE_RCTRL, Key::RightCtrl},
    };
    for (int i = 0; i < 26; ++i)
      t.emplace_back(static_cast<SDL_Scancode>(SDL_SCANCODE_A + i), static_cast<Key>(static_cast<int>(Key::A) + i));
    // SDL orders the digit row 1..9, 0.
    for (int i = 0; i < 9; ++i)
      t.emplace_back(static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i),
                     static_cast<Key>(static_cast<int>(Key::Digit1) + i));
    t.emplace_back(SDL_SCANCODE_0, Key::Digit0);
    return t;
  }();
  return table;
}

}  // namespace

InputSystem::InputSystem(Engine&) {}

Key InputSystem::KeyFromScancode(SDL_Scancode sc) {
  for (const auto& [code, key] : KeyTable())
    if (code == sc) return key;
  return Key::Unknown;
}

SDL_Scancode InputSystem::ScancodeFromKey(Key k) {
  for (const auto& [code, key] : KeyTable())
    if (key == k) return code;
  return SDL_SCANCODE_UNKNOWN;
}

void InputSystem::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN: case SDL_KEYUP: case SDL_MOUSEMOTION: case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: case SDL_FINGERDOWN: case SDL_FINGERUP: case SDL_FINGERMOTION: case SDL_TEXTINPUT:
    case SDL_TEXTEDITING: case SDL_WINDOWEVENT:
      queue_.push_back(e);
      break;
    default:
      break;
  }
}

void InputSystem::SetScreenSize(int width, int height) {
  if (width > 0 && height > 0) {
    width_ = width;
    height_ = height;
  }
}

InputSystem::Finger* InputSystem::FindFinger(SDL_TouchID device, SDL_FingerID id) {
  for (Finger& f : fingers_)
    if (f.device == device && f.sdlId == id && !f.ended && !f.canceled && !f.endNextFrame) return &f;
  return nullptr;
}

int InputSystem::FreeFingerId() const {
  for (int id = 0;; ++id) {
    bool used = false;
    for (const Finger& f : fingers_) used = used || f.id == id;
    if (!used) return id;
  }
}

void InputSystem::ReleaseEverything() {
  for (size_t i = 0; i < kKeyCount; ++i)
    if (keysHeld_[i]) {
      keysHeld_[i] = false;
      keysUp_[i] = true;
    }
  for (size_t i = 0; i < 3; ++i)
    if (mouseHeld_[i]) {
      mouseHeld_[i] = false;
      mouseUp_[i] = true;
    }
  for (Finger& f : fingers_)
    if (!f.ended) f.canceled = true;
  composition_.clear();
}

void InputSystem::Apply(const SDL_Event& e) {
  auto button = [](Uint8 b, MouseButton& out) {
    switch (b) {
      case SDL_BUTTON_LEFT: out = MouseButton::Left; return true;
      case SDL_BUTTON_RIGHT: out = MouseButton::Right; return true;
      case SDL_BUTTON_MIDDLE: out = MouseButton::Middle; return true;
      default: return false;
    }
  };
  auto finite = [](float v) { return std::isfinite(v); };
  switch (e.type) {
    case SDL_KEYDOWN: {
      size_t k = KeyIndex(KeyFromScancode(e.key.keysym.scancode));
      // Auto-repeat is not a new press.
      if (k != 0 && !keysHeld_[k]) {
        keysHeld_[k] = true;
        keysDown_[k] = true;
      }
      break;
    }
    case SDL_KEYUP: {
      size_t k = KeyIndex(KeyFromScancode(e.key.keysym.scancode));
      if (k != 0 && keysHeld_[k]) {
        keysHeld_[k] = false;
        keysUp_[k] = true;
      }
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) mouse_ = FromTopLeft(float(e.motion.x), float(e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      MouseButton b;
      if (e.button.which == SDL_TOUCH_MOUSEID || !button(e.button.button, b)) break;
      mouse_ = FromTopLeft(float(e.button.x), float(e.button.y));
      size_t i = Index(b);
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (down && !mouseHeld_[i]) mouseDown_[i] = true;
      if (!down && mouseHeld_[i]) mouseUp_[i] = true;
      mouseHeld_[i] = down;
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      float dy = e.wheel.preciseY;
      if (!finite(dy)) break;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
      wheel_ += dy;
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& t = e.tfinger;
      if (!finite(t.x) || !finite(t.y)) break;
      Vec2 p = FromTopLeft(t.x * float(width_), t.y * float(height_));
      Finger* f = FindFinger(t.touchId, t.fingerId);
      if (e.type == SDL_FINGERDOWN && !f) {
        Finger n;
        n.device = t.touchId;
        n.sdlId = t.fingerId;
        n.id = FreeFingerId();
        n.position = n.previous = p;
        n.began = true;
        fingers_.push_back(n);
        break;
      }
      if (!f) break;
      f->position = p;
      if (e.type == SDL_FINGERUP) {
        if (f->began)
          f->endNextFrame = true;
        else
          f->ended = true;
      }
      break;
    }
    case SDL_TEXTINPUT:
      text_ += e.text.text;
      break;
    case SDL_TEXTEDITING:
      composition_ = e.edit.text;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          ReleaseEverything();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: paused_ = true; break;
        case SDL_WINDOWEVENT_RESTORED: paused_ = false; break;
        default: break;
      }
      break;
    default:
      break;
  }
}

void InputSystem::BeginFrame() {
  keysDown_.reset();
  keysUp_.reset();
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  wheel_ = 0;
  text_.clear();
  fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.ended || f.canceled; }),
                 fingers_.end());
  for (Finger& f : fingers_) {
    f.previous = f.position;
    f.began = false;
    if (f.endNextFrame) {
      f.endNextFrame = false;
      f.ended = true;
    }
  }

  std::vector<SDL_Event> events;
  events.swap(queue_);
  for (const SDL_Event& e : events) Apply(e);

  frameTouches_.clear();
  for (const Finger& f : fingers_) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    t.deltaPosition = f.began ? Vec2{} : Vec2{f.position.x - f.previous.x, f.position.y - f.previous.y};
    if (f.canceled)
      t.phase = TouchPhase::Canceled;
    else if (f.ended)
      t.phase = TouchPhase::Ended;
    else if (f.began)
      t.phase = TouchPhase::Began;
    else if (t.deltaPosition.x != 0 || t.deltaPosition.y != 0)
      t.phase = TouchPhase::Moved;
    else
      t.phase = TouchPhase::Stationary;
    frameTouches_.push_back(t);
  }
}

}  // namespace engine
