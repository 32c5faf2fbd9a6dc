/*
 * Makes, measures, presents and reads back the SDL target behind a Window. Create builds either a
 * surface or a window, then a renderer on it, and registers the finished target in a list that
 * Current reads and the destructor prunes. Clear only records a colour; Present and Capture carry
 * it out before they touch the picture.
 */
#include "engine/platform/Window.h"

#include "engine/platform/internal/SdlWindow.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Live targets in creation order; the newest is current, whatever order they close in.
std::vector<Window*>& Live() {
  // Built on first use, so the list exists for whichever caller comes first.
  static std::vector<Window*> live;
  return live;
}
}  // namespace

Window* Window::Current() { return Live().empty() ? nullptr : Live().back(); }

Window::Window() : native_(std::make_unique<Native>()) {}

bool Window::Headless() const { return !native_->window; }

// Only the latest colour is kept: a second Clear before anything draws replaces the first.
void Window::Clear(Color32 c) {
  if (!native_->renderer) return;
  native_->clearPending = true;
  native_->clearColor = c;
}

std::unique_ptr<Window> Window::Create(bool headless, int width, int height, const std::string& title,
                                       std::string& error) {
  // The constructor is private, so make_unique cannot reach it. On each early return below, the
  // destructor frees the handles made so far.
  std::unique_ptr<Window> w(new Window());
  w->width_ = width;
  w->height_ = height;
  if (headless) {
    w->native_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!w->native_->surface) {
      error = std::string("cannot create the drawing surface: ") + SDL_GetError();
      return nullptr;
    }
    w->native_->renderer = SDL_CreateSoftwareRenderer(w->native_->surface);
  } else {
    w->native_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->native_->window) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return nullptr;
    }
    w->native_->renderer = SDL_CreateRenderer(w->native_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Falls back to software drawing when no accelerated renderer with vsync can be had.
    if (!w->native_->renderer) w->native_->renderer = SDL_CreateRenderer(w->native_->window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!w->native_->renderer) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  // SDL's own default overwrites the target; with this, fills and lines with alpha below 255 mix
  // with what is there.
  SDL_SetRenderDrawBlendMode(w->native_->renderer, SDL_BLENDMODE_BLEND);
  // On a high-DPI display the output can have more pixels than asked for: 1280x720 may become
  // 2560x1440.
  w->RefreshSize();
  // Registered last, so a target that failed half way is never current.
  Live().push_back(w.get());
  return w;
}

Window::~Window() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  // The renderer goes first, as it draws into the window or surface freed after it.
  if (native_->renderer) SDL_DestroyRenderer(native_->renderer);
  if (native_->window) SDL_DestroyWindow(native_->window);
  if (native_->surface) SDL_FreeSurface(native_->surface);
}

void Window::RefreshSize() {
  int w = 0, h = 0;
  // A failed query or an empty output keeps the last good size.
  if (native_->renderer && SDL_GetRendererOutputSize(native_->renderer, &w, &h) == 0 && w > 0 && h > 0) {
    width_ = w;
    height_ = h;
  }
}

void Window::Present() {
  ApplyPendingClear(*this);
  if (native_->renderer) SDL_RenderPresent(native_->renderer);
}

bool Window::Capture(PixelImage& out) const {
  ApplyPendingClear(*this);
  out.width = width_;
  out.height = height_;
  std::vector<uint8_t> top(static_cast<size_t>(width_) * height_ * 4);
  if (SDL_RenderReadPixels(native_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, top.data(), width_ * 4) != 0) return false;
  out.rgba.resize(top.size());
  size_t stride = static_cast<size_t>(width_) * 4;
  // SDL hands over the top row first, so rows are copied in reverse: with a height of 3, output
  // row 0 comes from row 2.
  for (int y = 0; y < height_; ++y)
    std::copy_n(top.data() + stride * (height_ - 1 - y), stride, out.rgba.data() + stride * y);
  return true;
}

}  // namespace engine
