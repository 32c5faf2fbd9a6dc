#pragma once
// The drawing target: a real window with the accelerated renderer, or, when
// headless, an offscreen surface drawn by the software renderer with no window
// at all. The engine's renderer draws into it; tests make headless ones.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Png.h"

namespace engine {

/// One drawing target of width x height pixels.
class Window {
 public:
  /// Creates the target; nullptr with a message when the platform cannot.
  static std::unique_ptr<Window> Create(bool headless, int width, int height, const std::string& title,
                                        std::string& error);
  ~Window();

  /// The window of the running application, or the last headless target made.
  static Window* Current();

  bool Headless() const;
  int Width() const { return width_; }
  int Height() const { return height_; }
  /// Re-reads the output size (after a resize event).
  void RefreshSize();
  /// Fills the whole target with a colour (carried out when something next draws, presents or
  /// captures; a frame that replaces every pixel skips it).
  void Clear(Color32 color);
  void Present();
  /// The current picture, row 0 at the bottom.
  bool Capture(PixelImage& out) const;

  /// The platform's handles, for the engine's own drawing code (internal/SdlWindow.h).
  struct Native;
  Native& GetNative() const { return *native_; }

 private:
  Window();
  std::unique_ptr<Native> native_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
