#pragma once
// Private to the engine: the SDL handles behind a Window.
#include <SDL.h>

#include "engine/platform/Window.h"

namespace engine {

struct Window::Native {
  SDL_Window* window = nullptr;    ///< null when headless
  SDL_Surface* surface = nullptr;  ///< the headless target
  SDL_Renderer* renderer = nullptr;
  // Window::Clear is held until something draws: a frame that covers every
  // pixel without blending makes it needless.
  bool clearPending = false;
  Color32 clearColor{};
};

/// The renderer drawing into a target.
inline SDL_Renderer* SdlRenderer(const Window& w) { return w.GetNative().renderer; }

/// Carries out a held clear now, before anything is drawn over it.
inline void ApplyPendingClear(const Window& w) {
  Window::Native& n = w.GetNative();
  if (!n.clearPending || !n.renderer) return;
  n.clearPending = false;
  SDL_SetRenderDrawColor(n.renderer, n.clearColor.r, n.clearColor.g, n.clearColor.b, n.clearColor.a);
  SDL_RenderClear(n.renderer);
}

/// Forgets a held clear: the picture about to be made replaces every pixel.
inline void DropPendingClear(const Window& w) { w.GetNative().clearPending = false; }

}  // namespace engine
