/*
 * Builds SDL events by hand for mouse, wheel, keyboard, touch and window input. Blank supplies a
 * zeroed event of the wanted type and the builders fill in their own part of it, so fields they do
 * not set read as zero. KeyEvent translates the engine's key to a scancode and leaves the rest to
 * KeyScancode.
 */
#include "engine/input/InputEvents.h"

#include <cmath>
#include <cstring>

#include "engine/input/InputSystem.h"

namespace engine {

namespace {
SDL_Event Blank(Uint32 type) {
  SDL_Event e;
  // SDL_Event is a union, so the type is written after the zeroing, which would otherwise wipe it.
  std::memset(&e, 0, sizeof e);
  e.type = type;
  return e;
}
Sint32 ToPixel(float v) {
  if (!std::isfinite(v)) return 0;
  // The limits lie within Sint32, whose maximum is 2147483647, so the cast below cannot overflow.
  if (v > 1e9f) return 1000000000;
  if (v < -1e9f) return -1000000000;
  return static_cast<Sint32>(std::lround(v));
}
}  // namespace

SDL_Event InputEvents::MouseMove(float x, float y) {
  SDL_Event e = Blank(SDL_MOUSEMOTION);
  e.motion.x = ToPixel(x);
  e.motion.y = ToPixel(y);
  return e;
}

SDL_Event InputEvents::MouseButton(engine::MouseButton button, bool down, float x, float y) {
  SDL_Event e = Blank(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
  e.button.button = button == engine::MouseButton::Right    ? SDL_BUTTON_RIGHT
                    : button == engine::MouseButton::Middle ? SDL_BUTTON_MIDDLE
                                                            : SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = ToPixel(x);
  e.button.y = ToPixel(y);
  return e;
}

SDL_Event InputEvents::Wheel(float dy) {
  SDL_Event e = Blank(SDL_MOUSEWHEEL);
  // The whole-step field is rounded and the precise one is not: 0.4 gives y 0 and preciseY 0.4.
  e.wheel.y = ToPixel(dy);
  e.wheel.preciseY = std::isfinite(dy) ? dy : 0.0f;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  return e;
}

// Scancodes run 1 to 9 and then 0, while key codes follow the characters, so 0 has its own branch.
// Letters map by offset: SDL_SCANCODE_C is 2 past A and gives SDLK_a + 2, which is c.
SDL_Event InputEvents::KeyScancode(SDL_Scancode sc, bool down) {
  SDL_Event e = Blank(down ? SDL_KEYDOWN : SDL_KEYUP);
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = sc;
  // The US layout's key code; without a video subsystem SDL has no keymap to ask.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    e.key.keysym.sym = SDLK_a + (sc - SDL_SCANCODE_A);
  else if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    e.key.keysym.sym = SDLK_1 + (sc - SDL_SCANCODE_1);
  else if (sc == SDL_SCANCODE_0)
    e.key.keysym.sym = SDLK_0;
  else if (sc == SDL_SCANCODE_RETURN)
    e.key.keysym.sym = SDLK_RETURN;
  else if (sc == SDL_SCANCODE_ESCAPE)
    e.key.keysym.sym = SDLK_ESCAPE;
  else if (sc == SDL_SCANCODE_TAB)
    e.key.keysym.sym = SDLK_TAB;
  else if (sc == SDL_SCANCODE_SPACE)
    e.key.keysym.sym = SDLK_SPACE;
  else if (sc == SDL_SCANCODE_BACKSPACE)
    e.key.keysym.sym = SDLK_BACKSPACE;
  else
    e.key.keysym.sym = SDL_SCANCODE_TO_KEYCODE(sc);
  return e;
}

SDL_Event InputEvents::KeyEvent(engine::Key key, bool down) {
  return KeyScancode(InputSystem::ScancodeFromKey(key), down);
}

SDL_Event InputEvents::Finger(Uint32 type, SDL_FingerID finger, float x, float y, int width, int height) {
  SDL_Event e = Blank(type);
  e.tfinger.touchId = kScriptTouchDevice;
  e.tfinger.fingerId = finger;
  // SDL touch positions are fractions of the window: x 480 in a width of 1920 becomes 0.25. A zero
  // size gives 0 and avoids the division.
  e.tfinger.x = width > 0 ? x / float(width) : 0.0f;
  e.tfinger.y = height > 0 ? y / float(height) : 0.0f;
  e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
  return e;
}

SDL_Event InputEvents::Window(Uint8 windowEvent) {
  SDL_Event e = Blank(SDL_WINDOWEVENT);
  e.window.event = windowEvent;
  return e;
}

}  // namespace engine
