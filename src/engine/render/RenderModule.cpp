#include "engine/render/RenderModule.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <unordered_map>

#include "engine/platform/internal/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;
double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}
}  // namespace

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(DrawVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

struct RenderModule::DeviceTexture {
  SDL_Texture* handle = nullptr;
  uint64_t version = 0;
  int width = 0, height = 0;
};

struct RenderModule::Device {
  SDL_Renderer* renderer = nullptr;
  std::unordered_map<uint32_t, DeviceTexture> textures;
  SDL_Texture* frameTexture = nullptr;
};

RenderModule::RenderModule(Engine&) : device_(std::make_unique<Device>()) {}

RenderModule::~RenderModule() {
  // Device textures die with their renderer; free them only while it still exists.
  Window* w = Window::Current();
  DropDeviceTextures(w && SdlRenderer(*w) == device_->renderer);
}

RenderModule* RenderModule::Current() {
  Engine* e = Engine::Current();
  return e ? &e->GetModule<RenderModule>() : nullptr;
}

void RenderModule::AddOverlay(OverlayDrawer* overlay) {
  if (overlay && std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end())
    overlays_.push_back(overlay);
}

void RenderModule::RemoveOverlay(OverlayDrawer* overlay) {
  overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), overlay), overlays_.end());
}

void RenderModule::Render() { DrawFrame(); }

void RenderModule::DropDeviceTextures(bool destroy) {
  if (destroy) {
    for (auto& [id, t] : device_->textures)
      if (t.handle) SDL_DestroyTexture(t.handle);
    if (device_->frameTexture) SDL_DestroyTexture(device_->frameTexture);
  }
  device_->textures.clear();
  device_->frameTexture = nullptr;
  frameWidth_ = frameHeight_ = 0;
}

RenderModule::DeviceTexture* RenderModule::Resolve(const Texture* texture) {
  if (!texture || texture->IsDestroyed()) return nullptr;
  DeviceTexture& d = device_->textures[texture->Id()];
  if (d.handle && (d.width != texture->Width() || d.height != texture->Height())) {
    SDL_DestroyTexture(d.handle);
    d = {};
  }
  if (!d.handle) {
    d.handle = SDL_CreateTexture(device_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->Width(),
                                 texture->Height());
    if (!d.handle) return nullptr;
    d.width = texture->Width();
    d.height = texture->Height();
  }
  if (d.version != texture->Version()) {
    // Rows go up as they are stored (row 0 first); uv v follows the same rows,
    // so no flip is needed anywhere.
    SDL_UpdateTexture(d.handle, nullptr, texture->Pixels().data(), texture->Width() * 4);
    SDL_SetTextureScaleMode(d.handle,
                            texture->Filter() == FilterMode::Bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    d.version = texture->Version();
    ++stats_.uploads;
  }
  return &d;
}

void RenderModule::Submit(const DrawList& list) {
  const auto& items = list.Items();
  const auto& verts = list.Vertices();
  const auto& idx = list.Indices();
  const auto& order = list.Order();
  size_t i = 0;
  while (i < order.size()) {
    const DrawList::Item& first = items[order[i]];
    size_t j = i;
    // Each item's used vertices and its indices, in the batch's order.
    batchPieces_.clear();
    uint32_t used = 0;
    for (; j < order.size(); ++j) {
      const DrawList::Item& it = items[order[j]];
      if (it.texture != first.texture || it.blend != first.blend || it.clipped != first.clipped ||
          (it.clipped && !(it.clip == first.clip)))
        break;
      if (it.indexCount == 0) continue;
      const uint32_t count = it.highest - it.lowest + 1;
      batchPieces_.push_back(
          {verts.data() + it.firstVertex, it.lowest, count, idx.data() + it.firstIndex, it.indexCount});
      used += count;
    }
    stats_.items += static_cast<int>(j - i);
    i = j;
    if (batchPieces_.empty()) continue;
    if (software_) {
      // Each item's vertices and indices go straight into the queued draw.
      raster_.Queue(*first.texture, first.blend, first.clipped ? &first.clip : nullptr, batchPieces_.data(),
                    batchPieces_.size());
      ++stats_.drawCalls;
      stats_.vertices += static_cast<int>(used);
      continue;
    }
    // Items that share a texture can lie far apart in the list (the white
    // texture of every line); handing over the whole span between them would
    // copy everything in it, once per batch. Such a batch gathers only its own.
    uint32_t lo = UINT32_MAX, hi = 0;
    size_t indexTotal = 0;
    for (const SoftwareRasterizer::Piece& piece : batchPieces_) {
      const auto at = static_cast<uint32_t>(piece.vertices - verts.data()) + piece.first;
      lo = std::min(lo, at);
      hi = std::max(hi, at + piece.count - 1);
      indexTotal += piece.indexCount;
    }
    const bool gather = hi - lo + 1 > used;
    batchIndices_.resize(indexTotal);
    batchVertices_.clear();
    int* out = batchIndices_.data();
    for (const SoftwareRasterizer::Piece& piece : batchPieces_) {
      const auto at = static_cast<int>(piece.vertices - verts.data());
      const int base = gather ? static_cast<int>(batchVertices_.size()) - static_cast<int>(piece.first)
                              : at - static_cast<int>(lo);
      for (uint32_t k = 0; k < piece.indexCount; ++k) *out++ = base + static_cast<int>(piece.indices[k]);
      if (gather)
        batchVertices_.insert(batchVertices_.end(), piece.vertices + piece.first,
                              piece.vertices + piece.first + piece.count);
    }
    const DrawVertex* vertices = gather ? batchVertices_.data() : verts.data() + lo;
    const int vertexCount = static_cast<int>(used);
    DeviceTexture* resolved = Resolve(first.texture);
    if (!resolved) continue;
    SDL_Texture* tex = resolved->handle;
    SDL_SetTextureBlendMode(tex, first.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    if (first.clipped) {
      SDL_Rect r{static_cast<int>(std::floor(first.clip.x)), static_cast<int>(std::floor(first.clip.y)),
                 static_cast<int>(std::ceil(first.clip.width)), static_cast<int>(std::ceil(first.clip.height))};
      SDL_RenderSetClipRect(device_->renderer, &r);
    }
    SDL_RenderGeometry(device_->renderer, tex, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount,
                       batchIndices_.data(), static_cast<int>(batchIndices_.size()));
    if (first.clipped) SDL_RenderSetClipRect(device_->renderer, nullptr);
    ++stats_.drawCalls;
    stats_.vertices += vertexCount;
  }
}

void RenderModule::BuildWorld() {
  // Built in last frame's drawn order the list comes out sorted, or sorted but
  // for the renderers not drawn then, and the sort has next to nothing to do.
  inOrder_.assign(ranked_, nullptr);
  unranked_.clear();
  for (Renderer* r : Renderer::All()) {
    if (!r->IsVisible()) continue;
    if (r->drawnFrame_ == frame_ && frame_ != 0 && r->drawnRank_ < inOrder_.size() && !inOrder_[r->drawnRank_])
      inOrder_[r->drawnRank_] = r;
    else
      unranked_.push_back(r);
  }
  itemRenderers_.clear();
  auto build = [this](Renderer* r) {
    r->BuildDrawItems(world_);
    itemRenderers_.resize(world_.Items().size(), r);
  };
  for (Renderer* r : inOrder_)
    if (r) build(r);
  for (Renderer* r : unranked_) build(r);
  stats_.culled = world_.Culled();
  const auto sortStart = Clock::now();
  world_.Sort();
  stats_.sortMs = Milliseconds(sortStart, Clock::now());
  ++frame_;
  ranked_ = 0;
  for (uint32_t item : world_.Order()) {
    Renderer* r = itemRenderers_[item];
    if (r->drawnFrame_ == frame_) continue;
    r->drawnFrame_ = frame_;
    r->drawnRank_ = ranked_++;
  }
}

void RenderModule::DrawFrame() {
  const auto start = Clock::now();
  stats_ = {};
  // Whatever this frame does to the target other than the direct flush below, the next cannot build on it.
  const uint64_t heldStamp = heldStamp_;
  heldStamp_ = 0;
  Window* window = Window::Current();
  SDL_Renderer* device = window ? SdlRenderer(*window) : nullptr;
  if (device != device_->renderer) {
    // A new target: the old one's textures went with it (or stay its own).
    DropDeviceTextures(false);
    device_->renderer = device;
  }
  auto& dead = render_internal::DestroyedTextureIds();
  for (uint32_t id : dead) {
    auto it = device_->textures.find(id);
    if (it == device_->textures.end()) continue;
    if (it->second.handle && device_->renderer) SDL_DestroyTexture(it->second.handle);
    device_->textures.erase(it);
  }
  dead.clear();
  if (!device_->renderer) return;
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(device_->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  int width = window->Width(), height = window->Height();

  Camera* cam = Camera::Main();
  if (!cam && overlays_.empty()) return;  // the application's clear stands
  if (software_) {
    // Without a camera the picture starts transparent and is laid over the clear.
    raster_.BeginFrame(width, height, cam ? ToColor32(cam->BackgroundColor()) : Color32{0, 0, 0, 0});
  } else {
    ApplyPendingClear(*window);
  }
  if (!software_ && cam) {
    Color bg = cam->BackgroundColor();
    SDL_SetRenderDrawColor(device_->renderer, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), ToByte(bg.a));
    SDL_RenderClear(device_->renderer);
  }
  if (cam) {
    world_.Clear();
    world_.SetClip(nullptr);
    world_.SetTransform(cam->WorldToDevice());
    world_.SetView(width, height);
    BuildWorld();
    if (!software_) world_.ClampUvs();
    Submit(world_);
  }

  if (!overlays_.empty()) {
    std::vector<OverlayDrawer*> sorted = overlays_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](OverlayDrawer* a, OverlayDrawer* b) { return a->OverlayOrder() < b->OverlayOrder(); });
    overlay_.Clear();
    overlay_.SetClip(nullptr);
    float h = static_cast<float>(window->Height());
    overlay_.SetTransform({1, 0, 0, -1, 0, h});
    for (OverlayDrawer* o : sorted) {
      o->DrawOverlay(overlay_);
      overlay_.SetClip(nullptr);
    }
    if (!software_) overlay_.ClampUvs();
    Submit(overlay_);
  }

  auto built = Clock::now();
  stats_.buildMs = Milliseconds(start, built);
  if (software_) {
    // A headless target is our own surface: with a camera the picture replaces
    // every pixel of it, so the bands draw straight into it and nothing is
    // copied after them.
    SDL_Surface* surface = window->GetNative().surface;
    if (cam && surface && surface->w == width && surface->h == height &&
        surface->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_MUSTLOCK(surface)) {
      DropPendingClear(*window);
      SDL_RenderFlush(device_->renderer);  // nothing SDL still holds may land on the picture later
      Window::Native& native = window->GetNative();
      raster_.Flush(surface->pixels, surface->pitch, heldStamp != 0 && heldStamp == native.stamp);
      heldStamp_ = native.stamp;
      stats_.reusedDraws = static_cast<int>(raster_.ReusedDraws());
      stats_.trailingDraws = static_cast<int>(raster_.TrailingDraws());
      stats_.rasterMs = Milliseconds(built, Clock::now());
      stats_.rasterCpuMs = raster_.CpuSeconds() * 1000;
      return;
    }
    if (!device_->frameTexture || frameWidth_ != width || frameHeight_ != height) {
      if (device_->frameTexture) SDL_DestroyTexture(device_->frameTexture);
      device_->frameTexture = SDL_CreateTexture(device_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
      frameWidth_ = width;
      frameHeight_ = height;
    }
    // The bands draw straight into the locked frame texture
    // (SDL_UpdateTexture would convert the whole picture again on this thread).
    void* target = nullptr;
    int pitch = 0;
    const bool locked = device_->frameTexture && SDL_LockTexture(device_->frameTexture, nullptr, &target, &pitch) == 0;
    raster_.Flush(locked ? target : nullptr, pitch);
    if (locked) SDL_UnlockTexture(device_->frameTexture);
    stats_.reusedDraws = static_cast<int>(raster_.ReusedDraws());
    stats_.trailingDraws = static_cast<int>(raster_.TrailingDraws());
    stats_.rasterCpuMs = raster_.CpuSeconds() * 1000;
    auto drawn = Clock::now();
    stats_.rasterMs = Milliseconds(built, drawn);
    if (!device_->frameTexture) {
      ApplyPendingClear(*window);
      return;
    }
    // Copied over without blending, the picture replaces the clear; without a
    // camera it is laid over it.
    if (cam) DropPendingClear(*window);
    else ApplyPendingClear(*window);
    if (!locked) SDL_UpdateTexture(device_->frameTexture, nullptr, raster_.Pixels().data(), width * 4);
    SDL_SetTextureBlendMode(device_->frameTexture, cam ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(device_->renderer, device_->frameTexture, nullptr, nullptr);
    stats_.uploadMs = Milliseconds(drawn, Clock::now());
  }
}

}  // namespace engine
