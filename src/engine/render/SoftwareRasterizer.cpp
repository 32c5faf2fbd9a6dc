#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <limits>

#include "engine/render/PixelBlend.h"
#include "engine/render/internal/PixelKernels.h"

namespace engine {

struct SoftwareRasterizer::Setup {
  pixel::Edges3 edges;
  alignas(16) float step[4];  // TurnStep of each edge, for the row spans (and +inf)
  float inv;  // 1 / area
  float udx, udy, u0, vdx, vdy, v0;  // u and v = dx * x + dy * y + base
  int x0, x1, y0, y1;  // the box of pixels it may touch, before any clip
  uint32_t b, c;  // the corners after corner[0], in the order that gives a positive area
  bool draws;  // false where degenerate or not finite
  bool uniform, white;  // one vertex colour, and that one opaque white
};

namespace {
// Textures this small are checked for being one colour (the plain white one above all).
constexpr size_t kSolidCheckTexels = 64;
// A band never gets fewer rows than this.
constexpr int kMinBandRows = 4;
// Bands per drawing thread: enough that the others share out the bands of a
// thread kept waiting, few enough that each band's pass over the draws is cheap
// and that the rows of a heap of sprites (where the cost lies, so the bands are
// thinnest) are not cut much thinner than its triangles, which each band walks again.
constexpr int kBandsPerThread = 3;
// Triangles of at most this many rows (in a band) find their row spans one row at a time:
// the eight-row pass is dearer only for a single row.
constexpr int kOneByOneRows = 1;

// True for a small picture of one colour, which a draw can fill without sampling.
bool OneColour(const std::vector<Color32>& px, Color32& colour) {
  if (px.empty() || px.size() > kSolidCheckTexels) return false;
  colour = px[0];
  return std::all_of(px.begin(), px.end(), [&](Color32 p) { return p == px[0]; });
}
// The bits of the column runs (1 << shift columns each) that columns xa .. xb touch.
inline uint64_t RunBits(int xa, int xb, int shift) {
  return (~uint64_t{0} << (xa >> shift)) & (~uint64_t{0} >> (63 - (xb >> shift)));
}
// Whole words: a Color32 is four bytes the compiler would otherwise store one by one.
inline void FillSpan(Color32* to, int count, Color32 c) {
  static_assert(sizeof(Color32) == sizeof(uint32_t));
  uint32_t word;
  std::memcpy(&word, &c, sizeof word);
  for (int i = 0; i < count; ++i) std::memcpy(static_cast<void*>(to + i), &word, sizeof word);
}
}  // namespace

void SoftwareRasterizer::Reset(int width, int height, Color32 fill) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<size_t>(width_) * height_, fill);
  framed_ = false;
  ForgetFrames();
}

void SoftwareRasterizer::BeginFrame(int width, int height, Color32 fill) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // No fill here: the bands fill or restore their own rows.
  pixels_.resize(static_cast<size_t>(width_) * height_);
  fill_ = fill;
  framed_ = true;
}

void SoftwareRasterizer::ForgetFrames() {
  previousValid_ = false;
  keptValid_ = false;
  keptCount_ = 0;
  trailValid_ = false;
  trailCount_ = 0;
  damageValid_ = false;
}

SoftwareRasterizer::SoftwareRasterizer() = default;

SoftwareRasterizer::~SoftwareRasterizer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void SoftwareRasterizer::DrawTriangles(const Texture& texture, BlendMode blend, const Rect* clip,
                                       const DrawVertex* vertices, const uint32_t* indices, size_t indexCount) {
  if (framed_) {
    // Drawn before the frame's own draws: the frame starts here, and cannot be continued next time.
    std::fill(pixels_.begin(), pixels_.end(), fill_);
    framed_ = false;
    ForgetFrames();
  }
  if (texture.IsDestroyed() || texture.Pixels().empty()) return;
  Source src{&texture, texture.Pixels().data(), texture.Width(), texture.Height(),
             texture.Filter() == FilterMode::Point, false, {}, blend};
  src.solid = OneColour(texture.Pixels(), src.solidColor);
  if (scratch_.empty()) scratch_.resize(1);
  target_ = pixels_.data();
  stride_ = static_cast<size_t>(width_);
  Draw(src, clip, 0, height_, vertices, indices, indexCount, nullptr, nullptr, scratch_[0]);
}

void SoftwareRasterizer::Queue(const Texture& texture, BlendMode blend, const Rect* clip, const DrawVertex* vertices,
                               const uint32_t* indices, size_t indexCount) {
  uint32_t count = 0;
  for (size_t i = 0; i < indexCount; ++i) count = std::max(count, indices[i] + 1);
  Queue(texture, blend, clip, vertices, count, indices, indexCount);
}

void SoftwareRasterizer::Queue(const Texture& texture, BlendMode blend, const Rect* clip, const DrawVertex* vertices,
                               uint32_t count, const uint32_t* indices, size_t indexCount) {
  const Piece piece{vertices, 0, count, indices, static_cast<uint32_t>(indexCount)};
  Queue(texture, blend, clip, &piece, 1);
}

void SoftwareRasterizer::Queue(const Texture& texture, BlendMode blend, const Rect* clip, const Piece* pieces,
                               size_t pieceCount) {
  Command c{};
  c.texture = &texture;
  c.blend = blend;
  c.clipped = clip != nullptr;
  c.clip = clip ? *clip : Rect{};
  c.firstVertex = static_cast<uint32_t>(vertices_.size());
  c.firstIndex = static_cast<uint32_t>(indices_.size());
  size_t vertexTotal = 0, indexTotal = 0;
  for (size_t p = 0; p < pieceCount; ++p) {
    vertexTotal += pieces[p].count;
    indexTotal += pieces[p].indexCount;
  }
  c.vertexCount = static_cast<uint32_t>(vertexTotal);
  c.indexCount = static_cast<uint32_t>(indexTotal);
  indices_.resize(indices_.size() + indexTotal);
  uint32_t* iout = indices_.data() + c.firstIndex;
  uint32_t base = 0;
  for (size_t p = 0; p < pieceCount; ++p) {
    const Piece& piece = pieces[p];
    vertices_.insert(vertices_.end(), piece.vertices + piece.first, piece.vertices + piece.first + piece.count);
    const uint32_t shift = base - piece.first;  // unsigned wrap: index - first + base
    uint32_t k = 0;
#if defined(VARROWICK_PIXEL_SSE2)
    const __m128i add = _mm_set1_epi32(static_cast<int>(shift));
    for (; k + 4 <= piece.indexCount; k += 4)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(iout + k),
                       _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(piece.indices + k)), add));
#endif
    for (; k < piece.indexCount; ++k) iout[k] = piece.indices[k] + shift;
    iout += piece.indexCount;
    base += piece.count;
  }
  // The box of each triangle and of them all, so bands they cannot reach pass
  // them by: the same min and max as Draw takes of a triangle without one. A NaN
  // (which draws nothing) leaves the whole box alone.
  const DrawVertex* vertices = vertices_.data() + c.firstVertex;
  const uint32_t* indices = indices_.data() + c.firstIndex;
  const float inf = std::numeric_limits<float>::infinity();
  c.minY = inf;
  c.maxY = -inf;
  c.firstBox = static_cast<uint32_t>(boxes_.size());
  c.firstGroup = static_cast<uint32_t>(groups_.size());
  const size_t triangles = indexTotal / 3;
  boxes_.resize(boxes_.size() + triangles);
  Box* box = boxes_.data() + c.firstBox;
  static_assert(offsetof(DrawVertex, y) == offsetof(DrawVertex, x) + sizeof(float));
  for (size_t g = 0; g < triangles; g += kGroup) {
    Box group{inf, -inf, inf, -inf};  // as min and max take them, a NaN leaves it alone
#if defined(VARROWICK_PIXEL_SSE2)
    // x and y at once: std::min(p, q) is _mm_min_ps(q, p) and std::max(p, q) is _mm_max_ps(q, p), NaNs and zeros alike.
    auto xy = [](const DrawVertex& v) { return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&v.x))); };
    __m128 low = _mm_setr_ps(inf, inf, 0, 0), high = _mm_setr_ps(-inf, -inf, 0, 0);
    for (size_t i = g, end = std::min(triangles, g + kGroup); i < end; ++i, ++box) {
      const __m128 a = xy(vertices[indices[3 * i]]), b = xy(vertices[indices[3 * i + 1]]), d = xy(vertices[indices[3 * i + 2]]);
      const __m128 lo = _mm_min_ps(_mm_min_ps(d, b), a), hi = _mm_max_ps(_mm_max_ps(d, b), a);
      _mm_storeu_ps(&box->minX, _mm_unpacklo_ps(lo, hi));
      low = _mm_min_ps(lo, low);
      high = _mm_max_ps(hi, high);
    }
    alignas(16) float l[4], h[4];
    _mm_store_ps(l, low);
    _mm_store_ps(h, high);
    group = {l[0], h[0], l[1], h[1]};
#else
    for (size_t i = g, end = std::min(triangles, g + kGroup); i < end; ++i, ++box) {
      const DrawVertex& a = vertices[indices[3 * i]];
      const DrawVertex& b = vertices[indices[3 * i + 1]];
      const DrawVertex& d = vertices[indices[3 * i + 2]];
      *box = {std::min(a.x, std::min(b.x, d.x)), std::max(a.x, std::max(b.x, d.x)), std::min(a.y, std::min(b.y, d.y)),
              std::max(a.y, std::max(b.y, d.y))};
      group.minX = std::min(group.minX, box->minX);
      group.maxX = std::max(group.maxX, box->maxX);
      group.minY = std::min(group.minY, box->minY);
      group.maxY = std::max(group.maxY, box->maxY);
    }
#endif
    groups_.push_back(group);
    c.minY = std::min(c.minY, group.minY);
    c.maxY = std::max(c.maxY, group.maxY);
  }
  commands_.push_back(c);
}

void SoftwareRasterizer::ReadTextures() {
  for (Command& c : commands_) {
    const Texture& t = *c.texture;
    c.textureId = t.Id();
    c.version = t.Version();
    c.filter = t.Filter();
    c.wrap = t.Wrap();
    c.drawable = !t.IsDestroyed() && !t.Pixels().empty();
    c.solid = c.drawable && OneColour(t.Pixels(), c.solidColor);
  }
}

bool SoftwareRasterizer::SameDraw(const Command& a, const DrawVertex* av, const uint32_t* ai, const Command& b,
                                  const DrawVertex* bv, const uint32_t* bi) {
  if (a.textureId != b.textureId || a.version != b.version || a.filter != b.filter || a.wrap != b.wrap ||
      a.drawable != b.drawable || a.blend != b.blend || a.clipped != b.clipped ||
      (a.clipped && !(a.clip == b.clip)) || a.vertexCount != b.vertexCount || a.indexCount != b.indexCount)
    return false;
  static_assert(sizeof(DrawVertex) == 20, "vertices are compared as bytes: no padding");
  return std::memcmp(av + a.firstVertex, bv + b.firstVertex, sizeof(DrawVertex) * a.vertexCount) == 0 &&
         std::memcmp(ai + a.firstIndex, bi + b.firstIndex, sizeof(uint32_t) * a.indexCount) == 0;
}

namespace {
// This thread's processor time: what a band cost, however busy the machine.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

void SoftwareRasterizer::DrawBand(Scratch& scratch, int band, int rowBegin, int rowEnd) {
  if (rowBegin >= rowEnd) return;
  const double start = ThreadSeconds();
  const size_t bytes = static_cast<size_t>(width_) * sizeof(Color32);
  // Row by row: the target may have a pitch of its own.
  auto kept = [&](int y) { return kept_.data() + static_cast<size_t>(y) * width_; };
  size_t restored = 0;
  if (plan_.partial) {
    // The rest of the row is still the kept picture.
    const int shift = damageShift_;
    for (int y = rowBegin; y < rowEnd; ++y)
      for (uint64_t bits = damage_[static_cast<size_t>(y)]; bits != 0;) {
        const int first = std::countr_zero(bits);
        const int end = first + std::countr_one(bits >> first);
        bits = end < 64 ? bits & (~uint64_t{0} << end) : 0;
        const int x0 = first << shift, x1 = std::min(width_, end << shift);
        std::memcpy(static_cast<void*>(Row(y) + x0), kept(y) + x0, static_cast<size_t>(x1 - x0) * sizeof(Color32));
        restored += static_cast<size_t>(x1 - x0);
      }
  } else if (plan_.restore) {
    for (int y = rowBegin; y < rowEnd; ++y) std::memcpy(static_cast<void*>(Row(y)), kept(y), bytes);
    restored = static_cast<size_t>(rowEnd - rowBegin) * static_cast<size_t>(width_);
  } else if (plan_.fill) {
    for (int y = rowBegin; y < rowEnd; ++y) FillSpan(Row(y), width_, fill_);
  }
  if (plan_.record) std::fill(damage_.begin() + rowBegin, damage_.begin() + rowEnd, 0);
  scratch.damageShift = damageShift_;
  auto keep = [&] {
    for (int y = rowBegin; y < rowEnd; ++y) std::memcpy(static_cast<void*>(kept(y)), Row(y), bytes);
  };
  for (size_t i = plan_.begin; i < commands_.size(); ++i) {
    if (i == plan_.keepAt) keep();
    if (plan_.record && i == plan_.recordFrom) scratch.damage = damage_.data();
    if (i == trailBegin_) {
      DrawTrail(rowBegin, rowEnd, scratch);
      break;
    }
    DrawCommand(i, rowBegin, rowEnd, scratch);
  }
  scratch.damage = nullptr;
  if (plan_.keepAt == commands_.size()) keep();
  if (copyOut_)
    for (int y = rowBegin; y < rowEnd; ++y) std::memcpy(output_ + static_cast<size_t>(y) * outputPitch_, Row(y), bytes);
  bandSeconds_[static_cast<size_t>(band)] = ThreadSeconds() - start;
  bandRestored_[static_cast<size_t>(band)] = restored;
}

void SoftwareRasterizer::DrawCommand(size_t i, int rowBegin, int rowEnd, Scratch& scratch, int colBegin, int colEnd) {
  const Command& c = commands_[i];
  if (!c.drawable || c.indexCount == 0) return;
  if (c.maxY < static_cast<float>(rowBegin - 1) || c.minY > static_cast<float>(rowEnd + 1)) return;
  const Texture& t = *c.texture;
  Source src{&t, t.Pixels().data(), t.Width(), t.Height(), c.filter == FilterMode::Point, c.solid, c.solidColor,
             c.blend};
  Draw(src, c.clipped ? &c.clip : nullptr, rowBegin, rowEnd, vertices_.data() + c.firstVertex,
       indices_.data() + c.firstIndex, c.indexCount, boxes_.data() + c.firstBox, groups_.data() + c.firstGroup, scratch,
       colBegin, colEnd);
}

void SoftwareRasterizer::PlanTrail(size_t tail) {
  trailBegin_ = SIZE_MAX;
  trailReuse_ = false;
  trailReused_ = 0;
  const size_t n = commands_.size();
  if (tail == 0) {
    trailValid_ = false;
    trailCount_ = 0;
    return;
  }
  // Boxes of the pixels each trailing draw can touch (a triangle reaches at most
  // half a pixel past its vertices), merged until none overlap.
  std::vector<Region> boxes;
  for (size_t i = n - tail; i < n; ++i) {
    const Command& c = commands_[i];
    if (!c.drawable || c.indexCount == 0) continue;
    double x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
    for (uint32_t k = 0; k < c.vertexCount; ++k) {
      const DrawVertex& v = vertices_[c.firstVertex + k];
      if (!std::isfinite(v.x) || !std::isfinite(v.y)) continue;  // its triangles draw nothing
      x0 = std::min(x0, static_cast<double>(v.x));
      x1 = std::max(x1, static_cast<double>(v.x));
      y0 = std::min(y0, static_cast<double>(v.y));
      y1 = std::max(y1, static_cast<double>(v.y));
    }
    if (!(x0 <= x1 && y0 <= y1)) continue;
    auto cut = [](double v, int hi) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(hi))); };
    Region r{cut(std::floor(x0) - 1, width_), cut(std::floor(y0) - 1, height_), cut(std::ceil(x1) + 2, width_),
             cut(std::ceil(y1) + 2, height_), {}, {}};
    if (r.x0 < r.x1 && r.y0 < r.y1) boxes.push_back(std::move(r));
  }
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t a = 0; a < boxes.size() && !merged; ++a)
      for (size_t b = a + 1; b < boxes.size() && !merged; ++b) {
        Region& p = boxes[a];
        const Region& q = boxes[b];
        if (p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 && q.y0 < p.y1) {
          p.x0 = std::min(p.x0, q.x0);
          p.y0 = std::min(p.y0, q.y0);
          p.x1 = std::max(p.x1, q.x1);
          p.y1 = std::max(p.y1, q.y1);
          boxes.erase(boxes.begin() + static_cast<ptrdiff_t>(b));
          merged = true;
        }
      }
  }
  size_t area = 0;
  for (const Region& r : boxes) area += static_cast<size_t>(r.x1 - r.x0) * static_cast<size_t>(r.y1 - r.y0);
  // Worth it only where the draws cover a part of the picture.
  if (boxes.empty() || area * 2 > static_cast<size_t>(width_) * static_cast<size_t>(height_)) {
    trailValid_ = false;
    trailCount_ = 0;
    regions_.clear();
    return;
  }
  bool same = trailValid_ && trailCount_ == tail && boxes.size() == regions_.size();
  for (size_t k = 0; same && k < boxes.size(); ++k)
    same = boxes[k].x0 == regions_[k].x0 && boxes[k].y0 == regions_[k].y0 && boxes[k].x1 == regions_[k].x1 &&
           boxes[k].y1 == regions_[k].y1;
  if (!same) {
    for (Region& r : boxes) {
      const size_t size = static_cast<size_t>(r.x1 - r.x0) * static_cast<size_t>(r.y1 - r.y0);
      r.before.resize(size);
      r.after.resize(size);
    }
    regions_.swap(boxes);
  }
  trailBegin_ = n - tail;
  trailReuse_ = same;
  trailReused_ = same ? tail : 0;
  trailCount_ = tail;
}

void SoftwareRasterizer::DrawTrail(int rowBegin, int rowEnd, Scratch& scratch) {
  const size_t n = commands_.size();
  for (Region& r : regions_) {
    const int ya = std::max(r.y0, rowBegin), yb = std::min(r.y1, rowEnd);
    if (ya >= yb) continue;
    const size_t w = static_cast<size_t>(r.x1 - r.x0);
    auto before = [&](int y) { return r.before.data() + static_cast<size_t>(y - r.y0) * w; };
    auto after = [&](int y) { return r.after.data() + static_cast<size_t>(y - r.y0) * w; };
    // The box of pixels whose picture before the draws differs from last time's
    // (all of them when last time's is not at hand); the next frame compares with this one's.
    int cx0 = r.x1, cx1 = r.x0 - 1, cy0 = yb, cy1 = ya - 1;
    for (int y = ya; y < yb; ++y) {
      const Color32* row = Row(y) + r.x0;
      Color32* was = before(y);
      if (trailReuse_ && std::memcmp(row, was, w * sizeof(Color32)) == 0) continue;
      size_t a = 0, b = w - 1;
      if (trailReuse_) {
        while (row[a] == was[a]) ++a;
        while (row[b] == was[b]) --b;
      }
      cx0 = std::min(cx0, r.x0 + static_cast<int>(a));
      cx1 = std::max(cx1, r.x0 + static_cast<int>(b));
      cy0 = std::min(cy0, y);
      cy1 = y;
      std::memcpy(static_cast<void*>(was), row, w * sizeof(Color32));
    }
    if (scratch.damage)
      for (int y = ya; y < yb; ++y) scratch.damage[y] |= RunBits(r.x0, r.x1 - 1, scratch.damageShift);
    // Outside that box the draws make what they made last time.
    for (int y = ya; y < yb; ++y) {
      Color32* row = Row(y) + r.x0;
      const Color32* made = after(y);
      if (y < cy0 || y > cy1) {
        std::memcpy(static_cast<void*>(row), made, w * sizeof(Color32));
        continue;
      }
      const size_t left = static_cast<size_t>(cx0 - r.x0), right = static_cast<size_t>(cx1 - r.x0 + 1);
      std::memcpy(static_cast<void*>(row), made, left * sizeof(Color32));
      std::memcpy(static_cast<void*>(row + right), made + right, (w - right) * sizeof(Color32));
    }
    if (cy0 > cy1) continue;
    for (size_t i = trailBegin_; i < n; ++i) DrawCommand(i, cy0, cy1 + 1, scratch, cx0, cx1 + 1);
    for (int y = cy0; y <= cy1; ++y)
      std::memcpy(static_cast<void*>(after(y) + (cx0 - r.x0)), Row(y) + cx0,
                  static_cast<size_t>(cx1 - cx0 + 1) * sizeof(Color32));
  }
}

void SoftwareRasterizer::WorkerLoop(int index) {
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
      if (stopping_) return;
      seen = round_;
      // Woken after the flush had drawn every band: nothing left to join.
      if (closed_) continue;
      ++busy_;
    }
    DrawBands(index);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      --busy_;
    }
    finished_.notify_one();
  }
}

void SoftwareRasterizer::DrawBands(int thread) {
  Scratch& scratch = scratch_[static_cast<size_t>(thread)];
  for (int b = nextBand_.fetch_add(1, std::memory_order_relaxed); b < bands_;
       b = nextBand_.fetch_add(1, std::memory_order_relaxed))
    DrawBand(scratch, b, edges_[static_cast<size_t>(b)], edges_[static_cast<size_t>(b) + 1]);
}

void SoftwareRasterizer::PlaceBands(int bands) {
  if (rowCost_.size() != static_cast<size_t>(height_)) rowCost_.assign(static_cast<size_t>(height_), 1.0f);
  edges_.assign(static_cast<size_t>(bands) + 1, height_);
  edges_[0] = 0;
  double total = 0;
  for (float c : rowCost_) total += c;
  // Equal shares of the expected cost, then at least a few rows each.
  double acc = 0;
  int b = 1;
  for (int y = 0; y < height_ && b < bands; ++y) {
    acc += rowCost_[static_cast<size_t>(y)];
    while (b < bands && acc >= total * b / bands) edges_[static_cast<size_t>(b++)] = y + 1;
  }
  for (int i = 1; i < bands; ++i)
    edges_[static_cast<size_t>(i)] = std::clamp(edges_[static_cast<size_t>(i)], edges_[static_cast<size_t>(i) - 1] + kMinBandRows,
                                                height_ - (bands - i) * kMinBandRows);
}

void SoftwareRasterizer::Flush(void* output, int outputPitch, bool outputHeld) {
  output_ = static_cast<unsigned char*>(output);
  outputPitch_ = outputPitch > 0 ? static_cast<size_t>(outputPitch) : static_cast<size_t>(width_) * sizeof(Color32);
  ReadTextures();
  plan_ = {};
  reused_ = 0;
  const size_t n = commands_.size();
  if (framed_) {
    size_t match = 0;
    if (previousValid_ && previousWidth_ == width_ && previousHeight_ == height_ && previousFill_ == fill_) {
      const size_t m = std::min(n, previous_.size());
      while (match < m && SameDraw(commands_[match], vertices_.data(), indices_.data(), previous_[match],
                                   previousVertices_.data(), previousIndices_.data()))
        ++match;
    }
    if (keptValid_ && keptCount_ > 0 && keptCount_ <= match) {
      plan_.restore = true;
      plan_.begin = keptCount_;
    } else {
      plan_.fill = true;
    }
    // The repeated draws may well repeat again: keep the picture after them.
    if (match > plan_.begin) plan_.keepAt = match;
    if (plan_.keepAt != SIZE_MAX) kept_.resize(pixels_.size());
    reused_ = plan_.begin;
    // The draws after those that ended the last frame the same way.
    size_t tail = 0;
    if (previousValid_ && previousWidth_ == width_ && previousHeight_ == height_ && previousFill_ == fill_) {
      const size_t m = previous_.size();
      while (tail < n - match && tail < m &&
             SameDraw(commands_[n - 1 - tail], vertices_.data(), indices_.data(), previous_[m - 1 - tail],
                      previousVertices_.data(), previousIndices_.data()))
        ++tail;
    }
    PlanTrail(tail);
  } else {
    trailBegin_ = SIZE_MAX;
    trailReuse_ = false;
    trailReused_ = 0;
  }
  // A frame's bands start every row afresh (filled or restored), so they can
  // draw straight into an output whose rows lie whole pixels apart; otherwise
  // they draw into the picture and copy their rows out.
  const size_t rowBytes = static_cast<size_t>(width_) * sizeof(Color32);
  const bool direct = output_ && framed_ && outputPitch_ >= rowBytes && outputPitch_ % sizeof(Color32) == 0;
  target_ = direct ? static_cast<Color32*>(output) : pixels_.data();
  stride_ = direct ? outputPitch_ / sizeof(Color32) : static_cast<size_t>(width_);
  copyOut_ = output_ && !direct;
  if (framed_ && direct) {
    plan_.partial = plan_.restore && outputHeld && damageValid_ && output == damageOutput_ &&
                    outputPitch_ == damagePitch_ && width_ == damageWidth_ &&
                    damage_.size() == static_cast<size_t>(height_);
    plan_.record = plan_.restore || plan_.keepAt != SIZE_MAX;
    plan_.recordFrom = plan_.keepAt != SIZE_MAX ? plan_.keepAt : plan_.begin;
    if (plan_.record) {
      damage_.resize(static_cast<size_t>(height_));
      damageShift_ = 5;
      while (((width_ - 1) >> damageShift_) >= 64) ++damageShift_;
    }
  }

  size_t triangles = indices_.size() / 3;
  // Small frames are not worth waking anybody for.
  if (triangles < 256 || height_ < 64) {
    edges_.assign({0, height_});
    scratch_.resize(std::max<size_t>(scratch_.size(), 1));
    bandSeconds_.assign(1, 0.0);
    bandRestored_.assign(1, 0);
    DrawBand(scratch_[0], 0, 0, height_);
  } else {
    if (workers_.empty()) {
      unsigned hw = std::thread::hardware_concurrency();
      threads_ = static_cast<int>(std::clamp(hw == 0 ? 1u : hw, 1u, 8u));
      scratch_.resize(static_cast<size_t>(threads_));
      for (int i = 1; i < threads_; ++i) workers_.emplace_back([this, i] { WorkerLoop(i); });
    }
    bands_ = std::max(1, std::min(threads_ * kBandsPerThread, height_ / kMinBandRows));
    // A triangle across several bands is set up once.
    if (setupRoom_ < triangles) {
      setupRoom_ = triangles + triangles / 4;
      setups_ = std::make_unique_for_overwrite<Setup[]>(setupRoom_);
    }
    setupState_.assign(triangles, 0);
    sharing_ = true;
    bandSeconds_.assign(static_cast<size_t>(bands_), 0.0);
    bandRestored_.assign(static_cast<size_t>(bands_), 0);
    PlaceBands(bands_);
    nextBand_.store(0, std::memory_order_relaxed);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      closed_ = false;
      ++round_;
    }
    wake_.notify_all();
    DrawBands(0);
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // Every band is taken: wait for those still being drawn, not for threads yet to wake.
      closed_ = true;
      finished_.wait(lock, [&] { return busy_ == 0; });
    }
    // Each row's cost next time: half what its band took per row now (against the
    // frame's mean), half what it was expected to take. Processor time, not the
    // clock: on a busy machine a band waits for a core however few its rows.
    double total = 0;
    for (double s : bandSeconds_) total += s;
    if (total > 0 && height_ > 0) {
      const double mean = total / height_;
      for (int b = 0; b < bands_; ++b) {
        const int r0 = edges_[static_cast<size_t>(b)], r1 = edges_[static_cast<size_t>(b) + 1];
        if (r1 <= r0) continue;
        const float density =
            static_cast<float>(std::max(0.05, bandSeconds_[static_cast<size_t>(b)] / (r1 - r0) / mean));
        for (int y = r0; y < r1; ++y) rowCost_[static_cast<size_t>(y)] = 0.5f * rowCost_[static_cast<size_t>(y)] + 0.5f * density;
      }
    }
  }

  sharing_ = false;
  cpuSeconds_ = 0;
  for (double b : bandSeconds_) cpuSeconds_ += b;
  restored_ = 0;
  for (size_t b : bandRestored_) restored_ += b;
  if (framed_) {
    if (plan_.keepAt != SIZE_MAX) {
      keptCount_ = plan_.keepAt;
      keptValid_ = true;
    } else if (!plan_.restore) {
      keptValid_ = false;
      keptCount_ = 0;
    }  // else the kept picture still holds the first keptCount_ draws, which this frame repeated
    previous_.swap(commands_);
    previousVertices_.swap(vertices_);
    previousIndices_.swap(indices_);
    for (Command& c : previous_) c.texture = nullptr;  // only compared, never drawn again
    previousValid_ = true;
    previousWidth_ = width_;
    previousHeight_ = height_;
    previousFill_ = fill_;
    framed_ = false;
    trailValid_ = trailBegin_ != SIZE_MAX;
    damageValid_ = plan_.record;
    damageOutput_ = output;
    damagePitch_ = outputPitch_;
    damageWidth_ = width_;
  } else {
    ForgetFrames();
  }
  trailBegin_ = SIZE_MAX;
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  boxes_.clear();
  groups_.clear();
  output_ = nullptr;
  copyOut_ = false;
  target_ = pixels_.data();
  stride_ = static_cast<size_t>(width_);
}

void SoftwareRasterizer::Draw(const Source& src, const Rect* clip, int rowBegin, int rowEnd,
                              const DrawVertex* vertices, const uint32_t* indices, size_t indexCount,
                              const Box* boxes, const Box* groups, Scratch& scratch, int colBegin, int colEnd) {
  int cx0 = 0, cy0 = std::max(rowBegin, 0), cx1 = width_, cy1 = std::min(rowEnd, height_);
  if (clip) {
    auto toInt = [](float v, int lo, int hi) {
      return std::isfinite(v) ? static_cast<int>(mathf::Clamp(std::round(v), static_cast<float>(lo), static_cast<float>(hi))) : lo;
    };
    cx0 = toInt(clip->x, 0, width_);
    cx1 = toInt(clip->xMax(), cx0, width_);
    cy0 = std::max(cy0, toInt(clip->y, 0, height_));
    cy1 = std::min(cy1, toInt(clip->yMax(), 0, height_));
  }
  cx0 = std::max(cx0, colBegin);
  cx1 = std::min(cx1, colEnd);
  if (cx0 >= cx1 || cy0 >= cy1) return;
  const Clip within{cx0, cy0, cx1, cy1};
  const float top = static_cast<float>(cy0 - 1), bottom = static_cast<float>(cy1 + 1);
  const float left = static_cast<float>(cx0 - 1), right = static_cast<float>(cx1 + 1);
  // Most triangles of a busy frame lie off the picture or outside this band's
  // rows: a cheap test of their box first (what it passes by would draw nothing).
  const size_t triangles = indexCount / 3;
  if (boxes) {
    // The boxes lie in boxes_ in the flush's order of triangles.
    const size_t first = sharing_ ? static_cast<size_t>(boxes - boxes_.data()) : kNoSetup;
    auto outside = [&](const Box& box) {
      return box.maxY < top || box.minY > bottom || box.maxX < left || box.minX > right;
    };
    for (size_t g = 0; g < triangles; g += kGroup) {
      if (outside(groups[g / kGroup])) continue;
      for (size_t t = g; t < std::min(triangles, g + kGroup); ++t)
        if (!outside(boxes[t]))
          Triangle(src, within, vertices, indices + 3 * t, scratch, first == kNoSetup ? kNoSetup : first + t);
    }
    return;
  }
  for (size_t i = 0; i < 3 * triangles; i += 3) {
    const DrawVertex& a = vertices[indices[i]];
    const DrawVertex& b = vertices[indices[i + 1]];
    const DrawVertex& c = vertices[indices[i + 2]];
    if (std::max(a.y, std::max(b.y, c.y)) < top || std::min(a.y, std::min(b.y, c.y)) > bottom ||
        std::max(a.x, std::max(b.x, c.x)) < left || std::min(a.x, std::min(b.x, c.x)) > right)
      continue;
    Triangle(src, within, vertices, indices + i, scratch, kNoSetup);
  }
}

namespace {

using pixel::Add;
using pixel::Mix4;
using pixel::Mul;

inline int WrapIndex(int i, int size, WrapMode wrap) { return pixel::WrapIndex(i, size, wrap == WrapMode::Repeat); }

inline Color32 Texel(const Texture& t, int x, int y) {
  return t.Pixels()[static_cast<size_t>(WrapIndex(y, t.Height(), t.Wrap())) * t.Width() + WrapIndex(x, t.Width(), t.Wrap())];
}

Color32 Sample(const Texture& t, float u, float v) {
  float fx = u * t.Width(), fy = v * t.Height();
  if (t.Filter() == FilterMode::Point) return Texel(t, static_cast<int>(std::floor(fx)), static_cast<int>(std::floor(fy)));
  fx -= 0.5f;
  fy -= 0.5f;
  float x0 = std::floor(fx), y0 = std::floor(fy);
  float ax = fx - x0, ay = fy - y0;
  int ix = static_cast<int>(x0), iy = static_cast<int>(y0);
  Color32 c00 = Texel(t, ix, iy), c10 = Texel(t, ix + 1, iy), c01 = Texel(t, ix, iy + 1), c11 = Texel(t, ix + 1, iy + 1);
  return Mix4(c00, c10, c01, c11, ax, ay);
}

inline float Edge(const DrawVertex& a, const DrawVertex& b, float px, float py) {
  return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

using pixel::PointIndex;

}  // namespace

void SoftwareRasterizer::Prepare(Setup& s, const DrawVertex* vertices, const uint32_t* corner) {
  s.draws = false;
  const DrawVertex& a = vertices[corner[0]];
  uint32_t ib = corner[1], ic = corner[2];
  float area = Edge(a, vertices[ib], vertices[ic].x, vertices[ic].y);
  if (!(std::fabs(area) > 1e-12f)) return;  // degenerate or not finite
  if (area < 0) {
    std::swap(ib, ic);  // no back-face culling: mirrored geometry draws as well
    area = -area;
  }
  const DrawVertex& b = vertices[ib];
  const DrawVertex& c = vertices[ic];
  // The first of the least and of the greatest, as std::min and std::max of a list take them.
  const float minX = std::min(a.x, std::min(b.x, c.x)), maxX = std::max(a.x, std::max(b.x, c.x));
  const float minY = std::min(a.y, std::min(b.y, c.y)), maxY = std::max(a.y, std::max(b.y, c.y));
  if (!std::isfinite(minX + maxX + minY + maxY)) return;
  // Past Draw's box test (for any band and clip) every value here lies within about -1 .. 1e8.
  s.x0 = pixel::FloorToInt(std::max(minX - 0.5f, -1.0f));
  s.x1 = pixel::CeilToInt(std::min(maxX, 1e8f));
  s.y0 = pixel::FloorToInt(std::max(minY - 0.5f, -1.0f));
  s.y1 = pixel::CeilToInt(std::min(maxY, 1e8f));
  // Edge e_k(x, y) = ex_k * x + ey_k * y + e0_k; the weight of a vertex is the
  // edge opposite it over the area. Along a row everything is linear in x.
  pixel::TriangleEdges(a.x, a.y, b.x, b.y, c.x, c.y, s.edges);
  s.inv = 1.0f / area;
  const float atA[4] = {a.u, a.v, 0, 0}, atB[4] = {b.u, b.v, 0, 0}, atC[4] = {c.u, c.v, 0, 0};
  float dx[4], dy[4], base[4];
  pixel::Planes(s.edges, s.inv, atA, atB, atC, dx, dy, base);
  s.udx = dx[0];
  s.udy = dy[0];
  s.u0 = base[0];
  s.vdx = dx[1];
  s.vdy = dy[1];
  s.v0 = base[1];
#if defined(VARROWICK_PIXEL_SSE2)
  // TurnStep of the four lanes at once (the fourth, level, takes +inf): the same divisions.
  const __m128 ex = _mm_load_ps(s.edges.ex), level = _mm_cmpeq_ps(ex, _mm_setzero_ps());
  _mm_store_ps(s.step, _mm_or_ps(_mm_andnot_ps(level, _mm_div_ps(_mm_set1_ps(-1.0f), ex)),
                                 _mm_and_ps(level, _mm_set1_ps(std::numeric_limits<float>::infinity()))));
#else
  for (int k = 0; k < 4; ++k) s.step[k] = pixel::TurnStep(s.edges.ex[k]);
#endif
  s.b = ib;
  s.c = ic;
  const uint32_t colour = pixel::Word(a.color);
  s.uniform = colour == pixel::Word(b.color) && colour == pixel::Word(c.color);
  s.white = s.uniform && colour == 0xffffffffu;
  s.draws = true;
}

void SoftwareRasterizer::Triangle(const Source& src, const Clip& clip, const DrawVertex* vertices, const uint32_t* corner,
                                  Scratch& scratch, size_t index) {
  // The first band to reach a shared triangle makes its set-up for all; one that
  // finds it being made makes its own (the same) rather than wait.
  enum : uint8_t { kNone, kBusy, kReady };
  Setup own;
  const Setup* setup = &own;
  if (index != kNoSetup) {
    std::atomic_ref<uint8_t> state(setupState_[index]);
    uint8_t seen = state.load(std::memory_order_acquire);
    if (seen == kReady) {
      setup = &setups_[index];
    } else if (seen == kNone && state.compare_exchange_strong(seen, kBusy, std::memory_order_relaxed)) {
      Prepare(setups_[index], vertices, corner);
      state.store(kReady, std::memory_order_release);
      setup = &setups_[index];
    } else {
      Prepare(own, vertices, corner);
    }
  } else {
    Prepare(own, vertices, corner);
  }
  if (!setup->draws) return;
  // Draw has passed by the triangles whose box lies outside the clip.
  const int x0 = std::max(clip.x0, setup->x0), x1 = std::min(clip.x1 - 1, setup->x1);
  const int y0 = std::max(clip.y0, setup->y0), y1 = std::min(clip.y1 - 1, setup->y1);
  if (x0 > x1 || y0 > y1) return;
  const DrawVertex& a = vertices[corner[0]];
  const DrawVertex& b = vertices[setup->b];
  const DrawVertex& c = vertices[setup->c];
  const pixel::Edges3& edges = setup->edges;
#if defined(VARROWICK_PIXEL_AVX2)
  // Eight lanes at a time where the processor can.
  const bool avx2 = wideAllowed_ && pixel::HasAvx2();
#endif
  // In locals: a pixel store could alias the members for all the compiler knows.
  Color32* const target = target_;
  const size_t stride = stride_;
  const bool uniform = setup->uniform, white = setup->white;
  const BlendMode blend = src.blend;
  // One colour over the whole triangle (an untinted or tinted plain panel): the spans are filled.
  const bool fill = src.solid && uniform;
  Color32 solid = src.solidColor;
  if (fill) {
    if (!white) solid = {Mul(solid.r, a.color.r), Mul(solid.g, a.color.g), Mul(solid.b, a.color.b), Mul(solid.a, a.color.a)};
    if (solid.a == 0) return;  // draws nothing in either blend mode
  }

  // Every row's span of pixel centres inside all three edges in one pass, now
  // that the triangle is sure to draw (before the planes: less to keep across the call).
  {
    std::vector<int>& spans = scratch.spans;
    // Only grown: most triangles need no more room than the one before.
    if (y1 - y0 + 1 > scratch.spanRows) {
      scratch.spanRows = y1 - y0 + 1;
      spans.resize(2 * static_cast<size_t>(scratch.spanRows));
    }
    // Eight rows at a time pay off from two rows on (a small particle's single row in a band does not need them).
#if defined(VARROWICK_PIXEL_AVX2)
    if (avx2 && y1 - y0 >= kOneByOneRows) pixel::RowSpansWide(edges, setup->step, x0, x1, y0, y1, spans.data());
    else
#endif
      pixel::RowSpans(edges, setup->step, x0, x1, y0, y1, spans.data());
    if (scratch.damage) {
#if defined(VARROWICK_PIXEL_AVX2)
      if (avx2) pixel::DamageRows8(spans.data(), y1 - y0 + 1, scratch.damageShift, scratch.damage + y0);
      else
#endif
        for (int y = y0; y <= y1; ++y) {
          const int* s = &spans[2 * static_cast<size_t>(y - y0)];
          if (s[0] <= s[1]) scratch.damage[y] |= RunBits(s[0], s[1], scratch.damageShift);
        }
    }
  }
  auto span = [&scratch, y0](int y, int& xa, int& xb) {
    const int* s = &scratch.spans[2 * static_cast<size_t>(y - y0)];
    xa = s[0];
    xb = s[1];
    return xa <= xb;
  };

  if (fill) {
    const Color32 s = solid;
    for (int y = y0; y <= y1; ++y) {
      int xa, xb;
      if (!span(y, xa, xb)) continue;
      Color32* row = target + static_cast<size_t>(y) * stride;
      if (blend == BlendMode::Additive) {
        for (int x = xa; x <= xb; ++x) row[x] = Add(s, row[x]);
      } else if (s.a == 255) {
        FillSpan(row + xa, xb - xa + 1, s);
      } else {
        for (int x = xa; x <= xb; ++x) row[x] = BlendOver(s, row[x]);
      }
    }
    return;
  }

  const float inv = setup->inv;
  const float udx = setup->udx, udy = setup->udy, u0 = setup->u0, vdx = setup->vdx, vdy = setup->vdy, v0 = setup->v0;
  float cp[4][3] = {};  // colour planes r, g, b, a
  if (!uniform) {
    auto channels = [](Color32 k) {
      return std::array<float, 4>{static_cast<float>(k.r), static_cast<float>(k.g), static_cast<float>(k.b), static_cast<float>(k.a)};
    };
    const std::array<float, 4> ka = channels(a.color), kb = channels(b.color), kc = channels(c.color);
    float dx[4], dy[4], base[4];
    pixel::Planes(edges, inv, ka.data(), kb.data(), kc.data(), dx, dy, base);
    for (int i = 0; i < 4; ++i) {
      cp[i][0] = dx[i];
      cp[i][1] = dy[i];
      cp[i][2] = base[i];
    }
  }
  const Texture& tex = *src.texture;
  const int tw = src.width, th = src.height;
  const Color32* texels = src.texels;
  const bool point = src.point;
  const float ftw = static_cast<float>(tw), fth = static_cast<float>(th);

  // Tint and blend of one sample at pixel x of a row, as every loop below does it.
  // The vertex colours' blend at a pixel centre.
  auto tintAt = [&](float px, float py) {
    if (uniform) return a.color;
    auto ch = [&](const float* pl) {
      float f = pl[0] * px + pl[1] * py + pl[2] + 0.5f;
      return static_cast<uint8_t>(f <= 0 ? 0 : (f >= 255 ? 255 : static_cast<int>(f)));
    };
    return Color32{ch(cp[0]), ch(cp[1]), ch(cp[2]), ch(cp[3])};
  };
  // Tint and blend of one sample at pixel x of a row, as every loop below does it.
  auto shade = [&](Color32* row, int x, float px, float py, Color32 s) __attribute__((always_inline)) {
    if (s.a == 0) return;  // draws nothing in either blend mode: skip the tint and the blend
    if (!white) s = pixel::Tint(s, tintAt(px, py));
    row[x] = blend == BlendMode::Additive ? Add(s, row[x]) : BlendOver(s, row[x]);
  };
  // An untinted sample drawn over; and four of them, stored at once where all are
  // opaque (the and of their words tells).
  auto plainOver = [](Color32& to, Color32 t) __attribute__((always_inline)) {
    if (t.a == 255) to = t;
    else if (t.a != 0) to = pixel::OverTranslucent(t, to);
  };
  auto plainOver4 = [&](Color32* to, Color32 t0, Color32 t1, Color32 t2, Color32 t3) __attribute__((always_inline)) {
    const uint32_t w[4] = {pixel::Word(t0), pixel::Word(t1), pixel::Word(t2), pixel::Word(t3)};
    const uint32_t all = w[0] & w[1] & w[2] & w[3];
    if (all >= 0xff000000u) {
      std::memcpy(static_cast<void*>(to), w, sizeof w);
    } else if (((w[0] | w[1] | w[2] | w[3]) >> 24) != 0) {
      plainOver(to[0], t0);
      plainOver(to[1], t1);
      plainOver(to[2], t2);
      plainOver(to[3], t3);
    }
    return all;
  };

  if (point && udy == 0 && vdx == 0) {
    // Unrotated: u follows x alone and v follows y alone (udy * py and vdx * px are
    // zeros), so the texel column of each pixel column is the same on every row.
    std::vector<int>& columns = scratch.point;
    if (columns.size() < static_cast<size_t>(x1 - x0 + 4)) columns.resize(static_cast<size_t>(x1 - x0 + 4));
    const float uRow = udy * (y0 + 0.5f) + u0;
    pixel::PointColumns(x0, x1, udx, uRow, ftw, tw, columns.data());
    const int* col = columns.data();
    // A magnified picture whose columns run left to right: the first pixel of
    // each texel column, so a row can walk its texels (fewer than its pixels)
    // and pass by its clear runs without reading a texel per pixel.
    const int c0 = col[0], cLast = col[x1 - x0];
    bool byTexels = white && blend != BlendMode::Additive && cLast >= c0 && cLast - c0 <= x1 - x0;
    std::vector<int>& firstX = scratch.firstX;
    if (byTexels) {
      firstX.resize(static_cast<size_t>(cLast - c0 + 1));
      int prev = c0;
      firstX[0] = x0;
      for (int x = x0 + 1; x <= x1 && byTexels; ++x) {
        const int c = col[x - x0];
        if (c < prev) byTexels = false;  // not monotonic after all: pixel by pixel below
        for (; prev < c; ++prev) firstX[static_cast<size_t>(prev + 1 - c0)] = x;
      }
    }
    // Rows drawn untinted over: a magnified picture's next rows read the same
    // texels, so where their spans overlap the row first drawn from them, its
    // opaque runs are that row's pixels again and its clear runs draw nothing;
    // the mixed runs and the rest of the span are drawn.
    // Where each row reads a texel row of its own (a picture not magnified
    // upright), no row would take the runs up: they are not noted at all.
    using Run = Scratch::Run;
    enum { kClear = pixel::kAlphaClear, kOpaque = pixel::kAlphaOpaque, kMixed = pixel::kAlphaMixed };
    std::vector<Run>& runs = scratch.runs;
    const bool rowsRepeat = std::fabs(vdy) * fth < 1.0f;
    const Color32* runTexRow = nullptr;
    const Color32* runRow = nullptr;
    auto addRun = [&runs, rowsRepeat](int begin, int end, int kind) {
      if (!rowsRepeat) return;
      if (!runs.empty() && runs.back().kind == kind && runs.back().end == begin) runs.back().end = end;
      else runs.push_back({begin, end, kind});
    };
    for (int y = y0; y <= y1; ++y) {
      int xa, xb;
      if (!span(y, xa, xb)) continue;
      const float py = y + 0.5f;
      Color32* row = target + static_cast<size_t>(y) * stride;
      const float vRow = vdy * py + v0;
      const Color32* texRow = texels + static_cast<size_t>(PointIndex((vdx * (xa + 0.5f) + vRow) * fth, th)) * tw;
      if (white && blend != BlendMode::Additive) {
        if (texRow == runTexRow && !runs.empty()) {
          const int lo = std::min(runs.front().begin, xb + 1), hi = std::max(runs.back().end, xa);
          for (int x = xa; x < lo; ++x) plainOver(row[x], texRow[col[x - x0]]);
          for (const Run& r : runs) {
            const int begin = std::max(r.begin, xa), end = std::min(r.end, xb + 1);
            if (begin >= end || r.kind == kClear) continue;
            if (r.kind == kOpaque)
              std::memcpy(static_cast<void*>(row + begin), runRow + begin, sizeof(Color32) * static_cast<size_t>(end - begin));
            else
              for (int x = begin; x < end; ++x) plainOver(row[x], texRow[col[x - x0]]);
          }
          for (int x = hi; x <= xb; ++x) plainOver(row[x], texRow[col[x - x0]]);
          continue;
        }
        if (rowsRepeat) {
          runs.clear();
          runTexRow = texRow;
          runRow = row;
        }
        if (byTexels) {
          const int tEnd = col[xb - x0];
          int x = xa;
          for (int t = col[xa - x0]; t <= tEnd;) {
            const int kind = pixel::AlphaClassOf(texRow[t]);
            const int u = pixel::AlphaRunEnd(texRow, t + 1, tEnd, kind);
            const int xEnd = u > tEnd ? xb + 1 : firstX[static_cast<size_t>(u - c0)];
            if (kind == kOpaque) {
#if defined(VARROWICK_PIXEL_AVX2)
              if (avx2) pixel::CopyTexels8(texRow, col + (x - x0), row + x, xEnd - x);
              else
#endif
                for (int i = x; i < xEnd; ++i) row[i] = texRow[col[i - x0]];
            } else if (kind == kMixed) {
              for (int i = x; i < xEnd; ++i) plainOver(row[i], texRow[col[i - x0]]);
            }
            addRun(x, xEnd, kind);
            x = xEnd;
            t = u;
          }
          continue;
        }
        int x = xa;
        if (rowsRepeat) {
          for (; x + 3 <= xb; x += 4) {
            const int* c = col + (x - x0);
            const Color32 t0 = texRow[c[0]], t1 = texRow[c[1]], t2 = texRow[c[2]], t3 = texRow[c[3]];
            const uint32_t all = plainOver4(row + x, t0, t1, t2, t3);
            const bool clear = ((pixel::Word(t0) | pixel::Word(t1) | pixel::Word(t2) | pixel::Word(t3)) >> 24) == 0;
            addRun(x, x + 4, all >= 0xff000000u ? kOpaque : clear ? kClear : kMixed);
          }
        } else {
#if defined(VARROWICK_PIXEL_AVX2)
          if (avx2) {
            pixel::OverTexels8(texRow, col + (x - x0), row + x, xb - x + 1);
            continue;
          }
#endif
          for (; x + 3 <= xb; x += 4) {
            const int* c = col + (x - x0);
            plainOver4(row + x, texRow[c[0]], texRow[c[1]], texRow[c[2]], texRow[c[3]]);
          }
        }
        if (x <= xb) addRun(x, xb + 1, kMixed);
        for (; x <= xb; ++x) plainOver(row[x], texRow[col[x - x0]]);
      } else {
        for (int x = xa; x <= xb; ++x) shade(row, x, x + 0.5f, py, texRow[col[x - x0]]);
      }
    }
    return;
  }

  if (!point && udy == 0 && vdx == 0) {
    // Unrotated bilinear (UI text above all): the two texel columns and the
    // weight across of each pixel column, and the two rows and the weight up of
    // each row, taken once, as Sample takes them.
    const WrapMode wrap = tex.Wrap();
    scratch.bilinear.resize(static_cast<size_t>(x1 - x0 + 1));
    Scratch::Bilinear* cols = scratch.bilinear.data();
    const float uRow = udy * (y0 + 0.5f) + u0;
    for (int x = x0; x <= x1; ++x) {
      const float fx = (udx * (x + 0.5f) + uRow) * ftw - 0.5f;
      const float fl = std::floor(fx);
      const int ix = static_cast<int>(fl);
      cols[x - x0] = {WrapIndex(ix, tw, wrap), WrapIndex(ix + 1, tw, wrap), fx - fl};
    }
    for (int y = y0; y <= y1; ++y) {
      int xa, xb;
      if (!span(y, xa, xb)) continue;
      const float py = y + 0.5f;
      Color32* row = target + static_cast<size_t>(y) * stride;
      const float fy = (vdx * (xa + 0.5f) + (vdy * py + v0)) * fth - 0.5f;
      const float fl = std::floor(fy);
      const int iy = static_cast<int>(fl);
      const float ay = fy - fl;
      const Color32* bottom = texels + static_cast<size_t>(WrapIndex(iy, th, wrap)) * tw;
      const Color32* top = texels + static_cast<size_t>(WrapIndex(iy + 1, th, wrap)) * tw;
      for (int x = xa; x <= xb; ++x) {
        const Scratch::Bilinear& k = cols[x - x0];
        const Color32 c00 = bottom[k.left], c10 = bottom[k.right], c01 = top[k.left], c11 = top[k.right];
        if ((c00.a | c10.a | c01.a | c11.a) == 0) continue;  // mixes to alpha 0: draws nothing
        pixel::ShadeMix(row[x], c00, c10, c01, c11, k.ax, ay, white, blend == BlendMode::Additive,
                        [&] { return tintAt(x + 0.5f, py); });
      }
    }
    return;
  }

  // Rotated bilinear samples take the loop below while every texel coordinate in
  // the box stays far inside int range (so FloorToInt is floor); else Sample.
  auto bounded = [&] {
    const float boxX = std::max(std::fabs(x0 + 0.5f), std::fabs(x1 + 0.5f));
    const float boxY = std::max(std::fabs(y0 + 0.5f), std::fabs(y1 + 0.5f));
    auto within = [&](float dx, float dy, float base, float size) {
      return (std::fabs(dx) * boxX + std::fabs(dy) * boxY + std::fabs(base)) * size < 1.0e7f;
    };
    return within(udx, udy, u0, ftw) && within(vdx, vdy, v0, fth);
  };
  const bool fastBilinear = !point && bounded();
#if defined(VARROWICK_PIXEL_AVX2)
  // Of one tint, eight pixels at a time.
  const bool wide = (point || fastBilinear) && uniform && avx2;
#endif
  const bool repeat = tex.Wrap() == WrapMode::Repeat;
#if defined(VARROWICK_PIXEL_AVX2)
  if (wide) {
    const pixel::BilinearRow eight{texels, tw, th, udx, 0, ftw, vdx, 0, fth, a.color, white, blend == BlendMode::Additive};
    if (point) pixel::PointRows8(eight, target, stride, scratch.spans.data(), y0, y1, udy, u0, vdy, v0);
    else pixel::BilinearRows8(eight, target, stride, scratch.spans.data(), y0, y1, udy, u0, vdy, v0, repeat);
    return;
  }
#endif
  for (int y = y0; y <= y1; ++y) {
    int xa, xb;
    if (!span(y, xa, xb)) continue;
    const float py = y + 0.5f;
    Color32* row = target + static_cast<size_t>(y) * stride;
    const float uRow = udy * py + u0, vRow = vdy * py + v0;
    if (point) {
      // Four pixels' texel indices at a time, the same float operations as one by one.
      const bool plain = white && blend != BlendMode::Additive;  // the common sprite: untinted, drawn over
      for (int x = xa; x <= xb; x += 4) {
        pixel::Coords4 q;
        pixel::PointCoords(x, udx, uRow, ftw, tw, vdx, vRow, fth, th, q);
        auto texel = [&](int j) { return texels[static_cast<size_t>(q.iy[j]) * tw + q.ix[j]]; };
        const int n = std::min(4, xb - x + 1);
        if (plain && n == 4) {
          plainOver4(row + x, texel(0), texel(1), texel(2), texel(3));
          continue;
        }
        for (int j = 0; j < n; ++j) {
          if (plain) plainOver(row[x + j], texel(j));
          else shade(row, x + j, static_cast<float>(x + j) + 0.5f, py, texel(j));
        }
      }
      continue;
    }
    if (fastBilinear) {
      // Sample's arithmetic, four pixels' coordinates at a time.
      for (int x = xa; x <= xb; x += 4)
        pixel::BilinearFour(texels, tw, th, repeat, x, xb, udx, uRow, ftw, vdx, vRow, fth, row, white,
                            blend == BlendMode::Additive, [&](int at) { return tintAt(static_cast<float>(at) + 0.5f, py); });
      continue;
    }
    for (int x = xa; x <= xb; ++x) {
      const float px = x + 0.5f;
      shade(row, x, px, py, Sample(tex, udx * px + uRow, vdx * px + vRow));
    }
  }
}

}  // namespace engine
