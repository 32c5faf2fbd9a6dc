#pragma once
// Exact triangle drawing for software targets (headless runs and tests): point
// or bilinear sampling with texel (floor(u*w), floor(v*h)), vertex colours
// multiplied in, straight-alpha "over" or additive blending, a clip rectangle
// and the top-left fill rule, so shared edges are drawn once. SDL's own
// software triangle path squeezes uvs into w-1 texels (the last row and column
// of a rotated sprite vanish), so software frames are drawn here and handed to
// the SDL renderer as one picture. Queued draws run on a few threads, each
// owning a band of rows; every pixel sees the draws in queue order, so the
// picture is the same as drawn on one thread. Engine-internal.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

/// A picture in device order (row 0 at the top) that triangles are drawn into.
class SoftwareRasterizer {
 public:
  /// Resizes (contents undefined afterwards) and fills with one colour.
  void Reset(int width, int height, Color32 fill);
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<Color32>& Pixels() const { return pixels_; }
  Color32 At(int x, int yFromTop) const { return pixels_[static_cast<size_t>(yFromTop) * width_ + x]; }

  SoftwareRasterizer() = default;
  ~SoftwareRasterizer();
  SoftwareRasterizer(const SoftwareRasterizer&) = delete;
  SoftwareRasterizer& operator=(const SoftwareRasterizer&) = delete;

  /// Draws indexed triangles now; a null clip means the whole picture.
  void DrawTriangles(const Texture& texture, BlendMode blend, const Rect* clip, const DrawVertex* vertices,
                     const uint32_t* indices, size_t indexCount);
  /// Queues the same draw; the texture and vertices must stay until Flush.
  void Queue(const Texture& texture, BlendMode blend, const Rect* clip, const DrawVertex* vertices,
             const uint32_t* indices, size_t indexCount);
  /// Draws everything queued, in order, and empties the queue.
  void Flush();

 private:
  struct Command {
    const Texture* texture;
    BlendMode blend;
    bool clipped;
    Rect clip;
    const DrawVertex* vertices;
    size_t firstIndex, indexCount;
  };
  void DrawBand(int rowBegin, int rowEnd);
  void Draw(const Texture& texture, BlendMode blend, const Rect* clip, int rowBegin, int rowEnd,
            const DrawVertex* vertices, const uint32_t* indices, size_t indexCount);
  void WorkerLoop(int index);
  void Triangle(const Texture& tex, BlendMode blend, int cx0, int cy0, int cx1, int cy1, const DrawVertex& a,
                const DrawVertex& b, const DrawVertex& c);
  int width_ = 0;
  int height_ = 0;
  std::vector<Color32> pixels_;
  std::vector<Command> commands_;
  std::vector<uint32_t> indices_;
  // Band workers: started on the first large flush, stopped by the destructor.
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  uint64_t round_ = 0;
  int busy_ = 0;
  int bands_ = 1;
  bool stopping_ = false;
};

}  // namespace engine
