/*
 * Turns a vehicle's sprites into separate fragment images with optional collision outlines.
 * Capture flattens the sprites into one canvas, Cut divides its pixels into pieces, and Paint
 * makes one piece into an image, calling Outline for fragments with physics. They must run in that
 * order, since each reads what the one before left in the shared Build. All of them are coroutines
 * that yield after a limited number of pixels, so a caller can spread the work over frames but
 * must leave the Build's canvas and pieces alone while a task is under way.
 */
#include "vehicles/damage/VeduvezWreckGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/SeededRandom.h"
#include "engine/core/Geometry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "vehicles/VeduvezVehicleProfile.h"

using engine::Affine2;
using engine::Vec2;
using Yield = VeduvezWreckYield;

namespace {

constexpr int kBatch = VeduvezWreckGeometry::Batch;

// The pixels of a texture when it can be read as RGBA8, else null.
const std::vector<Pixel>* Readable(const std::shared_ptr<engine::Texture>& t) {
  if (!t || t->IsDestroyed()) return nullptr;
  const auto& p = t->Pixels();
  // The size must match exactly, because BlendBatch indexes the pixels by row and column, bounded
  // only by the texture's width and height.
  return p.size() == static_cast<size_t>(t->Width()) * t->Height() && !p.empty() ? &p : nullptr;
}

// Flood fill from `start` over pixels carrying `start`'s label, into `piece`; yields at every Batch pixels.
VeduvezWreckTask Flood(int start, VeduvezWreckGeometry::Piece* piece, std::vector<int>* labels, std::vector<int>* queue,
                       int width);

}  // namespace

// Keeps the box inclusive on all sides, so a width is Right - Left + 1. In a canvas 10 wide, index
// 25 is x = 5, y = 2.
void VeduvezWreckGeometry::Piece::Add(int index, int width) {
  Pixels.push_back(index);
  const int x = index % width, y = index / width;
  Left = std::min(Left, x);
  Right = std::max(Right, x);
  Bottom = std::min(Bottom, y);
  Top = std::max(Top, y);
}

// Marks the pixel when it is queued, not when it is taken out, so two neighbours cannot queue it
// twice.
void VeduvezWreckGeometry::Visit(int index, int label, std::vector<int>& labels, std::vector<int>& queue) {
  if (labels[static_cast<size_t>(index)] != label) return;
  queue.push_back(index);
  labels[static_cast<size_t>(index)] = -1;
}

// Joins pixels across edges but not diagonals. The x tests stop a step from wrapping into another
// row: with width 10, index 10 has x = 0 and must not reach index 9.
void VeduvezWreckGeometry::VisitNeighbours(int index, int label, std::vector<int>& labels, int width,
                                           std::vector<int>& queue) {
  const int x = index % width;
  const int count = static_cast<int>(labels.size());
  if (x > 0) Visit(index - 1, label, labels, queue);
  if (x + 1 < width) Visit(index + 1, label, labels, queue);
  if (index >= width) Visit(index - width, label, labels, queue);
  if (index + width < count) Visit(index + width, label, labels, queue);
}

namespace {

// Takes pointers to the caller's buffers, which have to outlive the task; the callers here drain
// it before they touch them again. Every pixel it reaches ends with label -1.
VeduvezWreckTask Flood(int start, VeduvezWreckGeometry::Piece* piece, std::vector<int>* labels, std::vector<int>* queue,
                       int width) {
  const int label = (*labels)[static_cast<size_t>(start)];
  queue->clear();
  queue->push_back(start);
  (*labels)[static_cast<size_t>(start)] = -1;
  // The queue grows inside the loop, so it is walked by position and the index is copied out
  // before more are appended.
  for (size_t head = 0; head < queue->size(); ++head) {
    const int index = (*queue)[head];
    piece->Add(index, width);
    VeduvezWreckGeometry::VisitNeighbours(index, label, *labels, width, *queue);
    if (piece->Pixels.size() % kBatch == 0) co_yield Yield::Slice;
  }
  queue->clear();
}

}  // namespace

// Draws one strip of a canvas row by walking the matching line through sprite space and blending
// each texel over what is already there.
void VeduvezWreckGeometry::BlendBatch(const Source& source, Canvas& canvas, int y, int left, int right) {
  // Checked again for each strip, since the texture may have been destroyed between two steps.
  const std::vector<Pixel>* texels = Readable(source.Texture);
  if (!texels || y < 0 || y >= canvas.Height) return;
  const float d = canvas.Density;
  // The position belongs to left itself, and Capture passes no left below 0, so p and x start on
  // the same pixel.
  Vec2 p = source.FromFrame.Apply(canvas.Origin + Vec2(left + 0.5f, y + 0.5f) / d);
  const Vec2 s = source.FromFrame.ApplyVector(Vec2(1 / d, 0));
  const engine::Rect& r = source.Rect;
  for (int x = std::max(0, left); x < std::min(right, canvas.Width); ++x, p = p + s) {
    // Flipping mirrors about the pivot. With p.x = 0.5, 100 pixels per unit, pivot 32 and a rect
    // starting at 64, the texel is 50 + 32 + 64 = 146, or -50 + 96 = 46 when flipped.
    const float sx = (source.FlipX ? -p.x : p.x) * source.Density + source.Pivot.x + r.x;
    const float sy = (source.FlipY ? -p.y : p.y) * source.Density + source.Pivot.y + r.y;
    // Written as a negated range so that NaN coordinates are skipped too.
    if (!(sx >= r.x && sx < r.x + r.width && sy >= r.y && sy < r.y + r.height)) continue;
    const int tx = static_cast<int>(std::floor(sx)), ty = static_cast<int>(std::floor(sy));
    if (tx < 0 || ty < 0 || tx >= source.Width || ty >= source.Height) continue;
    const Pixel t = (*texels)[static_cast<size_t>(ty) * source.Width + tx];
    const float cr = source.Tint.r * t.r / 255.0f, cg = source.Tint.g * t.g / 255.0f, cb = source.Tint.b * t.b / 255.0f;
    const float a = source.Tint.a * t.a / 255.0f;
    if (a < 0.05f) continue;
    Pixel& out = canvas.Pixels[static_cast<size_t>(y) * canvas.Width + x];
    if (a >= 0.999f) {
      out = Pixel(engine::ToByte(cr), engine::ToByte(cg), engine::ToByte(cb), engine::ToByte(a));
      continue;
    }
    // Blends with straight, not premultiplied, alpha. Over an empty pixel k is 0 and the colour is
    // kept without darkening; at a = 0.5 over an opaque one both count half. The cutoff at 0.05
    // above keeps oa from being zero.
    const float da = out.a / 255.0f;
    const float k = (1 - a) * da, oa = a + k;
    auto mix = [&](float c, uint8_t dst) { return engine::ToByte((c * a + dst / 255.0f * k) / oa); };
    out = Pixel(mix(cr, out.r), mix(cg, out.g), mix(cb, out.b), engine::ToByte(oa));
  }
}

// Reads the renderers and the hull entirely before the first yield, into Source records. Later
// steps need just the textures, so the vehicle may move or disappear meanwhile. On unusable input
// no canvas is set, and Cut then does nothing with a new Build.
VeduvezWreckTask VeduvezWreckGeometry::Capture(std::vector<engine::Ref<engine::SpriteRenderer>> renderers,
                                               engine::Ref<engine::SceneObject> hull, float density,
                                               std::shared_ptr<Build> build) {
  engine::SceneObject* chassis = hull.Get();
  if (renderers.empty() || !chassis || !build || !(density > 0) || !std::isfinite(density)) co_return;
  // The frame has the hull's position and rotation but scale 1, so the density means pixels per
  // world unit whatever the hull's scale.
  const Affine2 F = Affine2::TRS(chassis->Position().xy(), chassis->Rotation(), {1, 1});
  const Affine2 inverseF = F.Inverse();
  // By sorting order, equal orders keeping the given order.
  std::vector<engine::SpriteRenderer*> ordered;
  for (const auto& ref : renderers) {
    engine::SpriteRenderer* r = ref.Get();
    if (!r || !r->GetSprite()) continue;
    auto at = std::find_if(ordered.begin(), ordered.end(),
                           [r](const engine::SpriteRenderer* o) { return o->SortingOrder() > r->SortingOrder(); });
    ordered.insert(at, r);
  }
  std::vector<Source> sources;
  Vec2 low(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity());
  Vec2 high = -low;
  for (engine::SpriteRenderer* r : ordered) {
    const engine::Sprite& sprite = *r->GetSprite();
    const engine::Rect b = sprite.Bounds();
    const Vec2 c = b.center(), e(b.width / 2, b.height / 2);
    const Affine2 toFrame = inverseF * r->Owner().LocalToWorld();
    Source src;
    src.Low = Vec2(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity());
    src.High = -src.Low;
    for (int corner = 0; corner < 4; ++corner) {
      // Bit 0 of the corner picks the x side and bit 1 the y side. The flip comes before the
      // transform, matching the mirrored lookup in BlendBatch.
      Vec2 q(c.x + (corner & 1 ? e.x : -e.x), c.y + (corner & 2 ? e.y : -e.y));
      if (r->FlipX()) q.x = -q.x;
      if (r->FlipY()) q.y = -q.y;
      const Vec2 f = toFrame.Apply(q);
      src.Low = Vec2(std::min(src.Low.x, f.x), std::min(src.Low.y, f.y));
      src.High = Vec2(std::max(src.High.x, f.x), std::max(src.High.y, f.y));
    }
    src.Texture = sprite.GetTexture();
    src.Width = src.Texture ? src.Texture->Width() : 0;
    src.Height = src.Texture ? src.Texture->Height() : 0;
    src.FromFrame = r->Owner().WorldToLocal() * F;
    src.Rect = sprite.TextureRect();
    src.Pivot = sprite.Pivot();
    src.Density = sprite.PixelsPerUnit();
    src.Tint = r->GetColor();
    src.FlipX = r->FlipX();
    src.FlipY = r->FlipY();
    low = Vec2(std::min(low.x, src.Low.x), std::min(low.y, src.Low.y));
    high = Vec2(std::max(high.x, src.High.x), std::max(high.y, src.High.y));
    sources.push_back(std::move(src));
  }
  const float w = high.x - low.x, h = high.y - low.y;
  if (sources.empty() || !(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) co_return;
  auto canvas = std::make_unique<Canvas>();
  // Caps the longer side at 1022 pixels plus the two of the border. A vehicle 12 units long at
  // density 100 would need 1200, so the density drops to about 85.2 and the side to 1024.
  const float d = std::min(density, 1022.0f / std::max(w, h));
  canvas->Density = d;
  // One pixel of offset here and two extra in each size leave an empty rim around the vehicle.
  canvas->Origin = low - Vec2(1 / d, 1 / d);
  canvas->Width = static_cast<int>(std::ceil(w * d)) + 2;
  canvas->Height = static_cast<int>(std::ceil(h * d)) + 2;
  canvas->HullToFrame = inverseF * chassis->LocalToWorld();
  canvas->FrameToHull = chassis->WorldToLocal() * F;
  build->Canvas = std::move(canvas);
  co_yield Yield::Slice;

  Canvas& cv = *build->Canvas;
  // Clearing can touch about a million pixels, so it gets a step of its own.
  cv.Pixels.assign(static_cast<size_t>(cv.Width) * cv.Height, Pixel());
  co_yield Yield::Slice;

  // The sources are in sorting order, so later sprites cover earlier ones.
  for (const Source& src : sources) {
    if (!Readable(src.Texture)) continue;  // every engine texture is RGBA8: no conversion pass
    // The range is the sprite's bounding box in canvas pixels, upper ends exclusive; for a rotated
    // sprite BlendBatch skips the corners outside it.
    const int y0 = std::max(0, static_cast<int>(std::floor((src.Low.y - cv.Origin.y) * d)));
    const int y1 = std::min(cv.Height, static_cast<int>(std::ceil((src.High.y - cv.Origin.y) * d)));
    const int x0 = std::max(0, static_cast<int>(std::floor((src.Low.x - cv.Origin.x) * d)));
    const int x1 = std::min(cv.Width, static_cast<int>(std::ceil((src.High.x - cv.Origin.x) * d)));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; x += kBatch) {
        BlendBatch(src, cv, y, x, std::min(x + kBatch, x1));
        co_yield Yield::Slice;
      }
  }
}

// Seed points for the cells as fractions of the profile's visible rectangle, 15 to 18 per kind.
// The first matching test wins and the last list serves all remaining vehicles. More points in an
// area give smaller fragments there.
std::vector<Vec2> VeduvezWreckGeometry::Anchors(const VeduvezVehicleProfile& p) {
  if (p.IsCombatHelicopter())
    return {{0.07f, 0.83f}, {0.19f, 0.65f}, {0.32f, 0.58f}, {0.44f, 0.55f}, {0.57f, 0.73f}, {0.70f, 0.72f},
            {0.60f, 0.48f}, {0.76f, 0.48f}, {0.91f, 0.45f}, {0.56f, 0.20f}, {0.71f, 0.24f}, {0.87f, 0.23f},
            {0.28f, 0.98f}, {0.46f, 0.98f}, {0.66f, 0.98f}, {0.86f, 0.98f}, {0.60f, 0.07f}, {0.82f, 0.07f}};
  if (p.IsJetFighter())
    return {{0.16f, 0.85f}, {0.23f, 0.72f}, {0.12f, 0.49f}, {0.30f, 0.50f}, {0.44f, 0.55f}, {0.58f, 0.55f},
            {0.23f, 0.25f}, {0.40f, 0.36f}, {0.70f, 0.62f}, {0.78f, 0.40f}, {0.89f, 0.48f}, {0.97f, 0.44f},
            {0.82f, 0.23f}, {0.97f, 0.23f}, {0.30f, 0.08f}, {0.76f, 0.08f}};
  if (p.IsHoverShip())
    return {{0.10f, 0.76f}, {0.12f, 0.40f}, {0.27f, 0.62f}, {0.40f, 0.62f}, {0.37f, 0.38f},
            {0.49f, 0.78f}, {0.55f, 0.47f}, {0.69f, 0.62f}, {0.80f, 0.62f}, {0.91f, 0.49f},
            {0.68f, 0.37f}, {0.86f, 0.25f}, {0.97f, 0.25f}, {0.28f, 0.08f}, {0.78f, 0.08f}};
  if (p.IsGunship())
    return {{0.12f, 0.84f}, {0.16f, 0.59f}, {0.13f, 0.35f}, {0.29f, 0.64f}, {0.30f, 0.38f}, {0.46f, 0.61f},
            {0.47f, 0.33f}, {0.62f, 0.61f}, {0.61f, 0.33f}, {0.77f, 0.59f}, {0.79f, 0.36f}, {0.92f, 0.47f},
            {0.85f, 0.78f}, {0.97f, 0.78f}, {0.85f, 0.23f}, {0.98f, 0.23f}, {0.29f, 0.10f}, {0.83f, 0.10f}};
  if (p.IsHeavyTank())
    return {{0.12f, 0.43f}, {0.29f, 0.43f}, {0.46f, 0.44f}, {0.62f, 0.43f}, {0.73f, 0.32f},
            {0.35f, 0.65f}, {0.49f, 0.65f}, {0.62f, 0.65f}, {0.78f, 0.67f}, {0.94f, 0.67f},
            {0.13f, 0.15f}, {0.26f, 0.14f}, {0.40f, 0.16f}, {0.54f, 0.15f}, {0.68f, 0.15f}};
  return {{0.09f, 0.32f}, {0.24f, 0.40f}, {0.39f, 0.39f}, {0.55f, 0.38f}, {0.72f, 0.38f},
          {0.90f, 0.34f}, {0.35f, 0.63f}, {0.49f, 0.82f}, {0.62f, 0.70f}, {0.80f, 0.70f},
          {0.15f, 0.13f}, {0.33f, 0.13f}, {0.51f, 0.14f}, {0.69f, 0.13f}, {0.86f, 0.13f}};
}

// Assigns each visible pixel to its nearest jittered anchor, gathers connected pixels into pieces
// and splits the oversized ones. The same seed, profile and canvas give the same cut. The profile
// is read again after yields, so it must outlive the task; null stands for the armored one.
VeduvezWreckTask VeduvezWreckGeometry::Cut(std::shared_ptr<Build> build, const VeduvezVehicleProfile* profile,
                                           int seed) {
  if (!build || !build->Canvas) co_return;
  const VeduvezVehicleProfile& kind = profile ? *profile : VeduvezVehicleProfile::Armored();
  Canvas& cv = *build->Canvas;
  const float d = cv.Density;
  SeededRandom random(seed);
  const engine::Rect R = kind.VisibleRect();
  std::vector<Vec2> sites;
  for (const Vec2 a : Anchors(kind)) {
    // Separate initialisers fix the order of the two draws, which a replay with the same seed
    // depends on. The jitter is at most 0.0175 either way: an anchor at 0.09 lands between 0.0725
    // and 0.1075.
    const float r1 = static_cast<float>(random.NextDouble()), r2 = static_cast<float>(random.NextDouble());
    const Vec2 design(R.x + (a.x + (r1 - 0.5f) * 0.035f) * R.width, R.y + (a.y + (r2 - 0.5f) * 0.035f) * R.height);
    sites.push_back(cv.HullToFrame.Apply(kind.LocalPoint(design)));
  }
  const int count = cv.Width * cv.Height;
  std::vector<int> labels(static_cast<size_t>(count), -1);
  std::vector<int> queue;
  co_yield Yield::Slice;

  const float phase = 20 * static_cast<float>(random.NextDouble());
  // The waves that bend the cell borders are computed once per column and row, not per pixel. Each
  // offset stays within 0.075 * 1.4 = 0.105 units.
  std::vector<float> warpX(static_cast<size_t>(cv.Width)), warpY(static_cast<size_t>(cv.Height));
  for (int c = 0; c < cv.Width; ++c) {
    const float x = cv.Origin.x + (c + 0.5f) / d;
    warpX[static_cast<size_t>(c)] = 0.075f * (std::sin(5.3f * x - phase) + 0.4f * std::sin(11 * x));
  }
  for (int r = 0; r < cv.Height; ++r) {
    const float y = cv.Origin.y + (r + 0.5f) / d;
    warpY[static_cast<size_t>(r)] = 0.075f * (std::sin(phase + 4.7f * y) + 0.4f * std::sin(13 * y));
  }
  co_yield Yield::Slice;

  for (int i = 0; i < count; ++i) {
    if (i % kBatch == 0) co_yield Yield::Slice;
    labels[static_cast<size_t>(i)] = -1;
    Pixel& px = cv.Pixels[static_cast<size_t>(i)];
    // Pixels with alpha below 32 are erased and keep label -1, so they join no piece and separate
    // what lies on either side.
    if (px.a < 32) {
      px = Pixel(0, 0, 0, 0);
      continue;
    }
    const int x = i % cv.Width, y = i / cv.Width;
    // The offsets are crossed: x moves by the row's wave and y by the column's. Adding each to its
    // own axis would stretch the cells instead of making their borders wavy.
    const Vec2 q(cv.Origin.x + (x + 0.5f) / d + warpY[static_cast<size_t>(y)],
                 cv.Origin.y + (y + 0.5f) / d + warpX[static_cast<size_t>(x)]);
    int best = -1;
    float bestD = std::numeric_limits<float>::infinity();
    for (size_t s = 0; s < sites.size(); ++s) {
      const float dx = q.x - sites[s].x, dy = q.y - sites[s].y, dd = dx * dx + dy * dy;
      // Squared distances are enough for a comparison, and a tie stays with the earlier site.
      if (dd < bestD) {
        bestD = dd;
        best = static_cast<int>(s);
      }
    }
    labels[static_cast<size_t>(i)] = best;
  }

  std::vector<Piece> cells;
  for (int i = 0; i < count; ++i) {
    if (i % kBatch == 0) co_yield Yield::Slice;
    if (labels[static_cast<size_t>(i)] < 0) continue;
    // One anchor can yield several pieces when gaps divide its cell. Islands of five pixels or
    // fewer are dropped, but the flood has still set them to -1, so after this loop all labels are
    // -1, as Split requires.
    Piece piece;
    // Passes the inner task's yields on, so a large flood does not run in a single step.
    for (auto flood = Flood(i, &piece, &labels, &queue, cv.Width); flood.Advance();) co_yield flood.Value();
    if (piece.Pixels.size() > 5) cells.push_back(std::move(piece));
  }

  const float limit = kind.IsAircraft() ? 4.6f : 5.0f;
  for (Piece& cell : cells)
    for (auto split = Split(std::move(cell), build, limit, &labels, &queue, 0); split.Advance();)
      co_yield split.Value();
  // Puts the largest piece at index 0; the stable sort keeps equal sizes in cut order, so indices
  // repeat for a given seed.
  std::stable_sort(build->Pieces.begin(), build->Pieces.end(),
                   [](const Piece& a, const Piece& b) { return a.Pixels.size() > b.Pixels.size(); });
}

// Halves a piece across its longer side until it fits the limit. With density 80 and limit 5 the
// bound is 400 pixels, so a piece 900 wide takes about two rounds: 450, then 225. The depth bound
// ends the recursion even if a cut fails to shrink the piece.
VeduvezWreckTask VeduvezWreckGeometry::Split(Piece piece, std::shared_ptr<Build> build, float limit,
                                             std::vector<int>* labels, std::vector<int>* queue, int depth) {
  const Canvas& cv = *build->Canvas;
  const float d = cv.Density;
  const int w = piece.Right - piece.Left + 1, h = piece.Top - piece.Bottom + 1;
  if (limit * d >= static_cast<float>(std::max(w, h)) || depth >= 12) {
    build->Pieces.push_back(std::move(piece));
    co_return;
  }
  const bool vertical = w >= h;
  // The +1 puts the line between pixels: Left 10 and Right 19 give 15, so before the wave is added
  // 10 to 14 fall on one side and 15 to 19 on the other.
  const float middle = vertical ? (piece.Left + piece.Right + 1) * 0.5f : (piece.Bottom + piece.Top + 1) * 0.5f;
  const size_t n = piece.Pixels.size();
  for (size_t i = 0; i < n; ++i) {
    if (i % kBatch == 0) co_yield Yield::Slice;
    const int index = piece.Pixels[i];
    const int x = index % cv.Width, y = index / cv.Width;
    // The cut waves by 0.12 units as it runs along the other axis, about 10 pixels at density 80,
    // and the depth shifts the wave so that successive cuts differ.
    const float compared = static_cast<float>(vertical ? x : y), running = static_cast<float>(vertical ? y : x);
    (*labels)[static_cast<size_t>(index)] =
        compared >= middle + d * 0.12f * std::sin(5 * running / d + static_cast<float>(depth)) ? 1 : 0;
  }
  std::vector<Piece> children;
  for (size_t i = 0; i < n; ++i) {
    if (i % kBatch == 0) co_yield Yield::Slice;
    const int index = piece.Pixels[i];
    // Pixels already taken by a child read -1. Labels outside this piece are -1 as well, so a
    // flood cannot leak into a neighbour, and a half in several parts gives several children.
    if ((*labels)[static_cast<size_t>(index)] < 0) continue;
    Piece child;
    for (auto flood = Flood(index, &child, labels, queue, cv.Width); flood.Advance();) co_yield flood.Value();
    if (child.Pixels.size() > 5) children.push_back(std::move(child));
  }
  for (Piece& child : children)
    for (auto split = Split(std::move(child), build, limit, labels, queue, depth + 1); split.Advance();)
      co_yield split.Value();
}

// Copies a piece into its own image, then chars it. A missing canvas or an index out of range
// leaves the image untouched.
VeduvezWreckTask VeduvezWreckGeometry::Paint(std::shared_ptr<Build> build, int index, std::shared_ptr<Image> image,
                                             bool physics) {
  if (!build || !build->Canvas || !image || index < 0 || index >= static_cast<int>(build->Pieces.size())) co_return;
  const Canvas& cv = *build->Canvas;
  const Piece& piece = build->Pieces[static_cast<size_t>(index)];
  // The piece's size plus a clear pixel on each side: Left 10 and Right 19 give 12 columns. The
  // border is even, so the centre at 15 is that of piece and image alike.
  image->Width = piece.Right - piece.Left + 3;
  image->Height = piece.Top - piece.Bottom + 3;
  image->Center = cv.Origin + Vec2((piece.Left + piece.Right + 1) * 0.5f, (piece.Bottom + piece.Top + 1) * 0.5f) / cv.Density;
  image->Pixels.assign(static_cast<size_t>(image->Width) * image->Height, Pixel());
  co_yield Yield::Slice;

  for (size_t i = 0; i < piece.Pixels.size(); ++i) {
    if (i % kBatch == 0) co_yield Yield::Slice;
    const int at = piece.Pixels[i];
    const int x = at % cv.Width - piece.Left + 1, y = at / cv.Width - piece.Bottom + 1;
    image->Pixels[static_cast<size_t>(y) * image->Width + x] = cv.Pixels[static_cast<size_t>(at)];
  }

  const int total = image->Width * image->Height;
  auto clear = [&](int x, int y) { return !Solid(*image, x, y); };
  for (int i = 0; i < total; ++i) {
    if (i % kBatch == 0) co_yield Yield::Slice;
    Pixel& p = image->Pixels[static_cast<size_t>(i)];
    if (p.a == 0) continue;
    // Moves a channel by the fraction t towards k and truncates. Red 200 becomes 154 in the dark
    // pass, and 136 where the edge pass follows.
    auto toward = [](uint8_t c, int k, float t) { return static_cast<uint8_t>(static_cast<int>(c + (k - c) * t)); };
    p = Pixel(toward(p.r, 36, 0.28f), toward(p.g, 38, 0.28f), toward(p.b, 37, 0.28f), p.a);
    const int x = i % image->Width, y = i / image->Width;
    // Painting in place is fine here because the edge test reads alpha, which neither pass
    // changes.
    if (clear(x - 1, y) || clear(x + 1, y) || clear(x, y - 1) || clear(x, y + 1))
      p = Pixel(toward(p.r, 113, 0.42f), toward(p.g, 101, 0.42f), toward(p.b, 85, 0.42f), p.a);
  }
  if (physics)
    for (auto outline = Outline(image, cv.Density); outline.Advance();) co_yield outline.Value();
}

// Coordinates outside the image count as empty, so callers can ask about neighbours without
// checking the range.
bool VeduvezWreckGeometry::Solid(const Image& image, int x, int y) {
  return x >= 0 && y >= 0 && x < image.Width && y < image.Height &&
         image.Pixels[static_cast<size_t>(y) * image.Width + x].a != 0;
}

// Tells whether a pixel edge leaves corner (x, y) in a direction, 0 to 3 for +x, +y, -x, -y, with
// a solid pixel on its left and an empty one on its right. The mask lets callers pass dir + turn
// beyond 3.
bool VeduvezWreckGeometry::Boundary(const Image& image, int x, int y, int direction) {
  switch (direction & 3) {
    case 0: return Solid(image, x, y) && !Solid(image, x, y - 1);
    case 1: return Solid(image, x - 1, y) && !Solid(image, x, y);
    case 2: return Solid(image, x - 1, y - 1) && !Solid(image, x - 1, y);
    default: return Solid(image, x, y - 1) && !Solid(image, x - 1, y - 1);
  }
}

// Walks the outer border along pixel corners and reduces it to a polygon of at most 48 points;
// holes are not traced. The points are appended, so the image's outline must be empty before. An
// early return adds none.
VeduvezWreckTask VeduvezWreckGeometry::Outline(std::shared_ptr<Image> image, float density) {
  if (!image || !(density > 0)) co_return;
  const int total = image->Width * image->Height;
  int first = -1;
  for (int i = 0; i < total && first < 0; ++i) {
    if (i % kBatch == 0) co_yield Yield::Slice;
    if (image->Pixels[static_cast<size_t>(i)].a != 0) first = i;
  }
  if (first < 0) co_return;
  static constexpr int dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
  // The first solid pixel in row order has nothing solid below or to its left, so its lower corner
  // starts an edge towards +x.
  const int sx = first % image->Width, sy = first / image->Width;
  int x = sx, y = sy, dir = 0;
  long steps = 0;
  std::vector<Vec2> contour;
  for (;;) {
    if (steps % kBatch == 0) co_yield Yield::Slice;
    if (steps % 2 == 0) contour.emplace_back(static_cast<float>(x), static_cast<float>(y));
    int next = -1;
    // Tries left, straight, right, then back. Left first stays on the same pixel where two touch
    // just at a corner, in line with the flood, which does not join diagonals.
    for (int turn : {1, 0, 3, 2})
      if (Boundary(*image, x, y, dir + turn)) {
        next = (dir + turn) & 3;
        break;
      }
    if (next < 0) co_return;
    dir = next;
    x += dx[dir];
    y += dy[dir];
    // A pixel has four edges, so a longer walk cannot be a simple trip round the border.
    if (++steps > 4L * total) co_return;
    if (x == sx && y == sy) break;
  }
  const size_t n = contour.size();
  if (n < 3) co_return;
  // Rounds up so that at most 512 points remain: 1300 points give a stride of 3 and 434 samples.
  const size_t stride = std::max<size_t>(1, (n + 511) / 512);
  std::vector<Vec2> sampled;
  for (size_t i = 0; i < n; i += stride) sampled.push_back(contour[i]);
  // Repeats the first point to close the line for the simplification; the last loop leaves the
  // repeat out.
  sampled.push_back(sampled.front());
  co_yield Yield::Slice;

  float tolerance = 1;
  std::vector<Vec2> simple = engine::SimplifyPolyline(sampled, tolerance);
  // 49 points are 48 corners plus the closing one. The tolerance starts at one pixel and grows to
  // 1.5, 2.25 and so on until the shape is simple enough.
  while (simple.size() > 49) {
    co_yield Yield::Slice;
    tolerance *= 1.5f;
    simple = engine::SimplifyPolyline(sampled, tolerance);
  }
  if (simple.size() < 4) co_return;
  // Moves the points from pixels to units around the image centre: in an image 12 wide at density
  // 80, x = 1 becomes (1 - 6) / 80 = -0.0625.
  const Vec2 half(image->Width / 2.0f, image->Height / 2.0f);
  for (size_t i = 0; i + 1 < simple.size(); ++i) image->Outline.push_back((simple[i] - half) / density);
}
