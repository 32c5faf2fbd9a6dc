#pragma once
// The drawing target: a real SDL window with the accelerated renderer, or, when
// headless, an SDL surface drawn by the software renderer with no window at all.
// Engine-internal: game code never includes this header.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/Png.h"

namespace engine {

class Window {
 public:
  /// Creates the target; nullptr with a message when SDL cannot.
  static std::unique_ptr<Window> Create(bool headless, int width, int height, const std::string& title,
                                        std::string& error);
  ~Window();

  /// The window of the running application, or the last headless target made.
  static Window* Current();

  bool Headless() const { return !window_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  SDL_Renderer* Renderer() const { return renderer_; }
  SDL_Window* SdlWindow() const { return window_; }
  /// Re-reads the output size (after a resize event).
  void RefreshSize();
  void Present();
  /// The current picture, row 0 at the bottom.
  bool Capture(PixelImage& out) const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
