#pragma once
// Private to the engine: the SDL handles behind a Window.
#include <SDL.h>

#include <atomic>
#include <cstdint>

#include "engine/platform/Window.h"

namespace engine {

/// A number no surface's picture had before in this process.
inline uint64_t NewSurfaceStamp() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

struct Window::Native {
  SDL_Window* window = nullptr;    ///< null when headless
  SDL_Surface* surface = nullptr;  ///< the headless target
  SDL_Renderer* renderer = nullptr;
  // Window::Clear is held until something draws: a frame that covers every
  // pixel without blending makes it needless.
  bool clearPending = false;
  Color32 clearColor{};
  // Renewed whenever the target's picture is changed other than by the frame
  // drawn into it (made, cleared): a frame may build on the last one's picture
  // only while this is what it was when that one was drawn.
  uint64_t stamp = NewSurfaceStamp();
};

/// The renderer drawing into a target.
inline SDL_Renderer* SdlRenderer(const Window& w) { return w.GetNative().renderer; }

/// Carries out a held clear now, before anything is drawn over it.
inline void ApplyPendingClear(const Window& w) {
  Window::Native& n = w.GetNative();
  if (!n.clearPending || !n.renderer) return;
  n.clearPending = false;
  n.stamp = NewSurfaceStamp();
  SDL_SetRenderDrawColor(n.renderer, n.clearColor.r, n.clearColor.g, n.clearColor.b, n.clearColor.a);
  SDL_RenderClear(n.renderer);
}

/// Forgets a held clear: the picture about to be made replaces every pixel.
inline void DropPendingClear(const Window& w) { w.GetNative().clearPending = false; }

}  // namespace engine
