#pragma once
// Exact triangle drawing for software targets (headless runs and tests): point
// or bilinear sampling with texel (floor(u*w), floor(v*h)), vertex colours
// multiplied in, straight-alpha "over" or additive blending, a clip rectangle
// and the top-left fill rule, so shared edges are drawn once. SDL's own
// software triangle path squeezes uvs into w-1 texels (the last row and column
// of a rotated sprite vanish), so software frames are drawn here and handed to
// the SDL renderer as one picture. Queued draws run on a few threads, which
// take bands of rows in turn until none is left (a thread kept waiting for a
// core holds up one band, not its share of the frame); every pixel sees the
// draws in queue order, so the picture is the same as drawn on one thread.
//
// A frame begun with BeginFrame remembers its draws: when the next frame
// starts with the same draws (same texture and version, sampling, blend, clip,
// vertex and index bytes), the picture after them is taken from a copy kept
// last time instead of being drawn again. Drawn straight into an output that
// still holds the last frame, only the pixels that frame drew after the kept
// picture are taken from the copy. Engine-internal.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <memory>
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
  /// Resizes (contents undefined afterwards) and fills with one colour now.
  void Reset(int width, int height, Color32 fill);
  /// Starts a frame of queued draws: the next Flush makes the picture, filled
  /// with `fill` or continued from the last frame's where its draws repeat.
  /// The pixels are ready once that Flush returns.
  void BeginFrame(int width, int height, Color32 fill);
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<Color32>& Pixels() const { return pixels_; }
  Color32 At(int x, int yFromTop) const { return pixels_[static_cast<size_t>(yFromTop) * width_ + x]; }

  SoftwareRasterizer();
  ~SoftwareRasterizer();
  SoftwareRasterizer(const SoftwareRasterizer&) = delete;
  SoftwareRasterizer& operator=(const SoftwareRasterizer&) = delete;

  /// Draws indexed triangles now; a null clip means the whole picture.
  void DrawTriangles(const Texture& texture, BlendMode blend, const Rect* clip, const DrawVertex* vertices,
                     const uint32_t* indices, size_t indexCount);
  /// Queues the same draw (vertices and indices are copied); the texture must stay until Flush.
  void Queue(const Texture& texture, BlendMode blend, const Rect* clip, const DrawVertex* vertices,
             const uint32_t* indices, size_t indexCount);
  /// The same, for a caller that knows how many vertices the indices reach (one past the largest index).
  void Queue(const Texture& texture, BlendMode blend, const Rect* clip, const DrawVertex* vertices,
             uint32_t vertexCount, const uint32_t* indices, size_t indexCount);
  /// A part of one queued draw: vertices first .. first + count - 1 of `vertices`, and indices into `vertices`
  /// that reach only those.
  struct Piece {
    const DrawVertex* vertices;
    uint32_t first, count;
    const uint32_t* indices;
    uint32_t indexCount;
  };
  /// Queues one draw of several pieces, their vertices laid one after another (copied once, without a
  /// gathered copy of the caller's in between).
  void Queue(const Texture& texture, BlendMode blend, const Rect* clip, const Piece* pieces, size_t pieceCount);
  /// Draws everything queued, in order, and empties the queue. With an output
  /// (rows `outputPitch` bytes apart) the finished picture is written there; a
  /// frame begun with BeginFrame is then drawn there directly and Pixels() is
  /// left as it was. `outputHeld` tells that the output still holds what the
  /// last Flush left in it (the same place, and nothing else drew there since).
  void Flush(void* output = nullptr, int outputPitch = 0, bool outputHeld = false);

  /// Draws of the last flush whose result was taken over from the frame before.
  size_t ReusedDraws() const { return reused_; }
  /// Draws that ended the last flush as they ended the frame before, drawn only
  /// where what lay under them changed (0 when that was not tried).
  size_t TrailingDraws() const { return trailReused_; }
  /// Pixels of the last flush taken from the picture kept after its repeated draws.
  size_t RestoredPixels() const { return restored_; }
  /// Processor time the last flush's bands took, summed over their threads.
  double CpuSeconds() const { return cpuSeconds_; }
  /// Row where each band of the last flush began, and the picture's height last.
  const std::vector<int>& BandEdges() const { return edges_; }
  /// Eight pixels at a time with AVX2 where the processor has it (allowed until
  /// told otherwise); tests turn it off to run the plain loops a processor
  /// without AVX2 takes, which give the same pixels.
  void AllowWideKernels(bool allow) { wideAllowed_ = allow; }

 private:
  struct Command {
    const Texture* texture;
    BlendMode blend;
    bool clipped;
    Rect clip;
    uint32_t firstVertex, vertexCount;
    uint32_t firstIndex, indexCount;
    // Read from the texture when the flush begins.
    uint32_t textureId;
    uint64_t version;
    FilterMode filter;
    WrapMode wrap;
    bool drawable;
    bool solid;  // every texel is solidColor
    Color32 solidColor;
    float minY, maxY;  // of the vertices, from Queue
    uint32_t firstBox;  // the box of each whole triangle, in boxes_
    uint32_t firstGroup;  // the box of each kGroup triangles in turn, in groups_
  };
  // A triangle's vertex box: each band passes by the triangles it cannot reach
  // without reading their vertices or calling Triangle.
  struct Box {
    float minX, maxX, minY, maxY;
  };
  // Triangles one after another lie near each other (a sprite's strips, a
  // line's quads): a band passes by a whole group whose box it cannot reach.
  static constexpr size_t kGroup = 16;
  // What a triangle samples and how it lands, fixed for one command.
  struct Source {
    const Texture* texture;
    const Color32* texels;
    int width, height;
    bool point, solid;
    Color32 solidColor;
    BlendMode blend;
  };
  // Per band: the texel columns of the unrotated triangle being drawn.
  struct Scratch {
    struct Bilinear {
      int left, right;
      float ax;
    };
    // A run of pixels of a row whose texels are all clear, all opaque or mixed.
    struct Run {
      int begin, end;  // end exclusive
      int kind;
    };
    std::vector<int> point;
    std::vector<int> firstX;  // the first pixel column of each texel column
    std::vector<Bilinear> bilinear;
    std::vector<Run> runs;
    // The first and last pixel of each row inside the triangle being drawn (none where first > last).
    std::vector<int> spans;
    int spanRows = 0;  // rows spans has room for
    // While set, each row's bits of the columns drawn are set here (see damage_).
    uint64_t* damage = nullptr;
    int damageShift = 0;
  };
  struct Plan {
    size_t begin = 0;                  // first command drawn
    size_t keepAt = SIZE_MAX;          // the picture after this many commands is kept
    bool restore = false;              // rows start from the kept picture
    bool fill = false;                 // rows start from the fill colour
    bool partial = false;              // restored only where the last frame drew over the kept picture
    bool record = false;               // note where this frame draws from recordFrom on
    size_t recordFrom = SIZE_MAX;
  };
  void ReadTextures();
  static bool SameDraw(const Command& a, const DrawVertex* av, const uint32_t* ai, const Command& b,
                       const DrawVertex* bv, const uint32_t* bi);
  void DrawBand(Scratch& scratch, int band, int rowBegin, int rowEnd);
  void DrawBands(int thread);
  void Draw(const Source& src, const Rect* clip, int rowBegin, int rowEnd, const DrawVertex* vertices,
            const uint32_t* indices, size_t indexCount, const Box* boxes, const Box* groups, Scratch& scratch,
            int colBegin = 0,
            int colEnd = std::numeric_limits<int>::max());
  void DrawCommand(size_t i, int rowBegin, int rowEnd, Scratch& scratch, int colBegin = 0,
                   int colEnd = std::numeric_limits<int>::max());
  void PlanTrail(size_t tail);
  void DrawTrail(int rowBegin, int rowEnd, Scratch& scratch);
  void WorkerLoop(int index);
  void PlaceBands(int bands);
  // The pixels a draw may touch: columns x0 .. x1 - 1 of rows y0 .. y1 - 1.
  struct Clip {
    int x0, y0, x1, y1;
  };
  // The triangle of vertices[corner[0]], [corner[1]] and [corner[2]] (few arguments: called per triangle and band);
  // `index` is its place among the flush's triangles, or kNoSetup where its set-up is not shared.
  static constexpr size_t kNoSetup = SIZE_MAX;
  void Triangle(const Source& src, const Clip& clip, const DrawVertex* vertices, const uint32_t* corner, Scratch& scratch,
                size_t index);
  // What drawing a triangle needs that no band or clip changes (its edges, attribute planes and
  // box), worked out by the first band to reach it in a flush and read by the bands after it.
  struct Setup;
  static void Prepare(Setup& setup, const DrawVertex* vertices, const uint32_t* corner);
  std::unique_ptr<Setup[]> setups_;
  size_t setupRoom_ = 0;
  std::vector<uint8_t> setupState_;  // per triangle: none, being made, ready (atomically)
  bool sharing_ = false;              // this flush's bands share set-ups
  void ForgetFrames();
  Color32* Row(int y) const { return target_ + static_cast<size_t>(y) * stride_; }
  int width_ = 0;
  int height_ = 0;
  bool wideAllowed_ = true;
  std::vector<Color32> pixels_;
  std::vector<Command> commands_;
  std::vector<DrawVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Box> boxes_;
  std::vector<Box> groups_;

  // The frame being made and the one before it.
  bool framed_ = false;  // BeginFrame was called and nothing drew since
  unsigned char* output_ = nullptr;
  size_t outputPitch_ = 0;
  // Where the rows being drawn lie: the picture, or the output itself.
  Color32* target_ = nullptr;
  size_t stride_ = 0;      // in pixels
  bool copyOut_ = false;   // drawn into the picture, then copied to the output
  Color32 fill_{};
  Plan plan_;
  bool previousValid_ = false;
  int previousWidth_ = 0, previousHeight_ = 0;
  Color32 previousFill_{};
  std::vector<Command> previous_;
  std::vector<DrawVertex> previousVertices_;
  std::vector<uint32_t> previousIndices_;
  // The picture after the first keptCount_ draws of the previous frame.
  std::vector<Color32> kept_;
  size_t keptCount_ = 0;
  bool keptValid_ = false;
  size_t reused_ = 0;

  // The draws that end a frame as they ended the last (the UI above all): each
  // pixel under them that holds what it held before them last time gets what
  // they made of it last time, so they are drawn only over what changed. One
  // region per group of overlapping draws, with its pixels before and after them.
  struct Region {
    int x0, y0, x1, y1;  // pixels x0 .. x1 - 1 of rows y0 .. y1 - 1
    std::vector<Color32> before, after;
  };
  std::vector<Region> regions_;
  size_t trailCount_ = 0;         // trailing draws the regions hold pictures of
  bool trailValid_ = false;       // the regions' pictures are the last frame's
  size_t trailBegin_ = SIZE_MAX;  // this flush: the first trailing draw
  bool trailReuse_ = false;       // this flush: take over from the regions' pictures
  size_t trailReused_ = 0;

  // Where the last frame, drawn straight into its output, drew after the
  // picture kept: per row, a bit per run of 1 << damageShift_ columns.
  std::vector<uint64_t> damage_;
  int damageShift_ = 5;
  bool damageValid_ = false;
  const void* damageOutput_ = nullptr;
  size_t damagePitch_ = 0;
  int damageWidth_ = 0;

  // Bands: rows edges_[i] .. edges_[i + 1], several per thread; placed from
  // each row's cost (the bands' processor time) in the last frames so that
  // the bands cost the same.
  std::vector<int> edges_;
  std::vector<float> rowCost_;
  std::vector<double> bandSeconds_;  // processor time
  std::vector<size_t> bandRestored_;  // pixels taken from the kept picture
  double cpuSeconds_ = 0;
  size_t restored_ = 0;
  std::vector<Scratch> scratch_;  // one per thread

  // Band workers: started on the first large flush, stopped by the destructor.
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  uint64_t round_ = 0;
  int busy_ = 0;         // workers drawing bands of this flush
  bool closed_ = true;   // this flush takes no more workers
  int threads_ = 1;
  int bands_ = 1;
  std::atomic<int> nextBand_{0};  // the next band of this flush nobody took yet
  bool stopping_ = false;
};

}  // namespace engine
