#pragma once
// Private to the engine: the SDL handles behind a Window.
#include <SDL.h>

#include "engine/platform/Window.h"

namespace engine {

struct Window::Native {
  SDL_Window* window = nullptr;    ///< null when headless
  SDL_Surface* surface = nullptr;  ///< the headless target
  SDL_Renderer* renderer = nullptr;
};

/// The renderer drawing into a target.
inline SDL_Renderer* SdlRenderer(const Window& w) { return w.GetNative().renderer; }

}  // namespace engine
