#pragma once
// Private to the engine's platform code: SDL's events and key codes in terms of
// our own input events. Game code and tests never include this.
#include <SDL.h>

#include <string_view>

#include "engine/input/InputEvent.h"

namespace engine::sdl_input {

/// The key a scancode stands for (Unknown for keys the game does not read).
Key KeyFromScancode(SDL_Scancode sc);
/// The scancode of a key (SDL_SCANCODE_UNKNOWN for Key::Unknown).
SDL_Scancode ScancodeFromKey(Key key);
/// The scancode of a key name as scripts write it (SDL names, case-insensitive,
/// plus Enter, Shift, Ctrl and Esc); SDL_SCANCODE_UNKNOWN when unknown.
SDL_Scancode ScancodeFromName(std::string_view name);
/// Our event for an SDL event; false for events the game does not take (and for
/// mouse events SDL makes from touches). Finger positions are scaled to a window of width x height.
bool Translate(const SDL_Event& e, int width, int height, InputEvent& out);

}  // namespace engine::sdl_input
