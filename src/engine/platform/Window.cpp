#include "engine/platform/Window.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Live targets in creation order; the newest is current, whatever order they close in.
std::vector<Window*>& Live() {
  static std::vector<Window*> live;
  return live;
}
}  // namespace

Window* Window::Current() { return Live().empty() ? nullptr : Live().back(); }

std::unique_ptr<Window> Window::Create(bool headless, int width, int height, const std::string& title,
                                       std::string& error) {
  std::unique_ptr<Window> w(new Window());
  w->width_ = width;
  w->height_ = height;
  if (headless) {
    w->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!w->surface_) {
      error = std::string("cannot create the drawing surface: ") + SDL_GetError();
      return nullptr;
    }
    w->renderer_ = SDL_CreateSoftwareRenderer(w->surface_);
  } else {
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return nullptr;
    }
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!w->renderer_) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
  w->RefreshSize();
  Live().push_back(w.get());
  return w;
}

Window::~Window() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
}

void Window::RefreshSize() {
  int w = 0, h = 0;
  if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
    width_ = w;
    height_ = h;
  }
}

void Window::Present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

bool Window::Capture(PixelImage& out) const {
  out.width = width_;
  out.height = height_;
  std::vector<uint8_t> top(static_cast<size_t>(width_) * height_ * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, top.data(), width_ * 4) != 0) return false;
  out.rgba.resize(top.size());
  size_t stride = static_cast<size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y)
    std::copy_n(top.data() + stride * (height_ - 1 - y), stride, out.rgba.data() + stride * y);
  return true;
}

}  // namespace engine
