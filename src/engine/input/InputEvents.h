#pragma once
// Builders of the SDL events the input state understands, with positions in
// window pixels from the top-left as SDL gives them. Input scripts and tests
// make their events here, so they are the same events the window sends.
#include <SDL.h>

#include "engine/input/Input.h"

namespace engine {

/// Makers of synthetic SDL input events (positions in top-left window pixels).
class InputEvents {
 public:
  /// The touch device id of synthetic fingers.
  static constexpr SDL_TouchID kScriptTouchDevice = 0x5643;

  static SDL_Event MouseMove(float x, float y);
  static SDL_Event MouseButton(engine::MouseButton button, bool down, float x, float y);
  /// `dy` wheel steps, positive away from the user.
  static SDL_Event Wheel(float dy);
  static SDL_Event KeyScancode(SDL_Scancode sc, bool down);
  static SDL_Event KeyEvent(engine::Key key, bool down);
  /// `type` is SDL_FINGERDOWN, SDL_FINGERMOTION or SDL_FINGERUP; x, y in pixels of a
  /// window of `width` x `height` (SDL's finger events carry 0..1 fractions).
  static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, int width, int height);
  static SDL_Event Window(Uint8 windowEvent);
};

}  // namespace engine
