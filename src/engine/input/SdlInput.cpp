/*
 * Maps SDL's events, scancodes and key names onto the engine's own. Translate turns one SDL event
 * into one input event and returns false for those to be passed over, using the key table and the
 * button mapping on the way. The same table serves lookups in both directions, and names go
 * through a short list of aliases before SDL is asked. Nothing is kept between calls but the
 * constant tables.
 */
#include "engine/input/internal/SdlInput.h"

#include <string>
#include <utility>
#include <vector>

namespace engine::sdl_input {

namespace {

const std::vector<std::pair<SDL_Scancode, Key>>& KeyTable() {
  // Built once, on first use. Order matters: where two scancodes share a key, ScancodeFromKey
  // returns the first, so Key::Enter gives SDL_SCANCODE_RETURN and not the keypad's.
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
    // Relies on both enums listing the letters without gaps: i = 2 pairs SDL_SCANCODE_C with the
    // key two after Key::A.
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

// Other buttons, such as the side buttons, return false and leave `out` unset, so check the result
// before reading it.
bool Button(Uint8 b, MouseButton& out) {
  switch (b) {
    case SDL_BUTTON_LEFT: out = MouseButton::Left; return true;
    case SDL_BUTTON_RIGHT: out = MouseButton::Right; return true;
    case SDL_BUTTON_MIDDLE: out = MouseButton::Middle; return true;
    default: return false;
  }
}

}  // namespace

Key KeyFromScancode(SDL_Scancode sc) {
  for (const auto& [code, key] : KeyTable())
    if (code == sc) return key;
  return Key::Unknown;
}

SDL_Scancode ScancodeFromKey(Key k) {
  for (const auto& [code, key] : KeyTable())
    if (key == k) return code;
  return SDL_SCANCODE_UNKNOWN;
}

SDL_Scancode ScancodeFromName(std::string_view name) {
  // Names SDL does not use itself: it calls these keys "Return", "Left Shift", "Left Ctrl" and
  // "Escape". A plain "Shift" or "Ctrl" means the left one.
  static const std::pair<const char*, SDL_Scancode> kAliases[] = {
      {"Enter", SDL_SCANCODE_RETURN},        {"Shift", SDL_SCANCODE_LSHIFT},
      {"LeftShift", SDL_SCANCODE_LSHIFT},    {"RightShift", SDL_SCANCODE_RSHIFT},
      {"Ctrl", SDL_SCANCODE_LCTRL},          {"LeftCtrl", SDL_SCANCODE_LCTRL},
      {"RightCtrl", SDL_SCANCODE_RCTRL},     {"Esc", SDL_SCANCODE_ESCAPE},
  };
  if (name.empty()) return SDL_SCANCODE_UNKNOWN;
  // A string_view need not end in a null character, which both SDL calls below need, hence the
  // copy.
  std::string n(name);
  for (const auto& [alias, sc] : kAliases)
    if (SDL_strcasecmp(n.c_str(), alias) == 0) return sc;
  return SDL_GetScancodeFromName(n.c_str());
}

// `out` means something only when this returns true; a key outside the table is written to it
// before being turned down.
bool Translate(const SDL_Event& e, int width, int height, InputEvent& out) {
  using Kind = InputEvent::Kind;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out = InputEvent::KeyEvent(KeyFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
      return out.key != Key::Unknown;
    case SDL_MOUSEMOTION:
      // SDL also makes mouse events from touches. Letting them through would count one tap twice,
      // as a finger and as a click.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      out = InputEvent::MouseMove(float(e.motion.x), float(e.motion.y));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      MouseButton b;
      if (e.button.which == SDL_TOUCH_MOUSEID || !Button(e.button.button, b)) return false;
      out = InputEvent::MouseButtonEvent(b, e.type == SDL_MOUSEBUTTONDOWN, float(e.button.x), float(e.button.y));
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
      float dy = e.wheel.preciseY;
      // With flipped ("natural") scrolling SDL reports the opposite sign; turning it back keeps
      // positive as away from the user, so a flipped -1.5 becomes 1.5.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
      out = InputEvent::WheelEvent(dy);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // A finger at 0.25, 0.5 in a 1280 x 720 window lands at 320, 360. The touch device goes
      // along with the finger id, since InputSystem tells fingers apart by both.
      Kind k = e.type == SDL_FINGERDOWN ? Kind::TouchDown : e.type == SDL_FINGERUP ? Kind::TouchUp : Kind::TouchMove;
      // SDL's fingers carry 0..1 fractions of the window.
      out = InputEvent::Touch(k, e.tfinger.fingerId, e.tfinger.x * float(width), e.tfinger.y * float(height),
                              e.tfinger.touchId);
      return true;
    }
    case SDL_TEXTINPUT:
      out = InputEvent::TextEvent(e.text.text);
      return true;
    case SDL_TEXTEDITING:
      // SDL sends this while text is still being composed in an input method; the flag sets it
      // apart from the finished text above.
      out = InputEvent::TextEvent(e.edit.text, true);
      return true;
    case SDL_DROPFILE:
      if (!e.drop.file) return false;
      out = InputEvent::Simple(Kind::FileDropped);
      out.text = e.drop.file;
      return true;
    case SDL_QUIT:
      out = InputEvent::Simple(Kind::Quit);
      return true;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: out = InputEvent::Simple(Kind::FocusLost); return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED: out = InputEvent::Simple(Kind::FocusGained); return true;
        case SDL_WINDOWEVENT_MINIMIZED: out = InputEvent::Simple(Kind::Minimized); return true;
        case SDL_WINDOWEVENT_RESTORED: out = InputEvent::Simple(Kind::Restored); return true;
        // SDL sends SIZE_CHANGED whether the user or the program resized the window, unlike
        // RESIZED. The new size is not put in the event here.
        case SDL_WINDOWEVENT_SIZE_CHANGED: out = InputEvent::Simple(Kind::Resized); return true;
        default: return false;
      }
    default:
      return false;
  }
}

}  // namespace engine::sdl_input
