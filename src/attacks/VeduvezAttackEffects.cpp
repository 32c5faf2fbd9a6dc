/*
 * Makes the pictures, renderers and short-lived pieces that attack effects are drawn with.
 * SharedSprite paints a picture once per key and returns the same sprite while someone still holds
 * it; ClassArt paints its pieces ahead on a worker thread, and Upload turns the finished pixels
 * into sprites. Sprites made this way carry tighter cuts of themselves, which Draw swaps in as a
 * colour fades. Motes, wisps, swings and marks are plain records: a Start function fills one, and
 * its Age is advanced by the caller. The shared tables have no lock, so apart from the paint
 * functions everything here belongs on one thread.
 */
#include "attacks/VeduvezAttackEffects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <unordered_map>
#include <utility>

#include "body/VeduvezPart.h"
#include "common/PixelSpriteOutline.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezSpritePool.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace attack_fx {

// A repeatable noise value from 0 to 1: the fraction left after scaling a sine, so the same x
// gives the same result. An infinite or NaN x gives 0.
float SineHash(float x) {
  const double v = std::sin(static_cast<double>(x)) * 43758.547;
  if (!std::isfinite(v)) return 0;
  // Subtracting the floor keeps negative values in range, -0.25 becoming 0.75. The clamp covers
  // the rounding to float.
  return engine::mathf::Clamp01(static_cast<float>(v - std::floor(v)));
}

// Lays count points from one end to the other and pushes the inner ones sideways by noise. The
// caller's array must have room for count points. The noise is expected in 0 to 1, which maps to
// an offset between -a and a.
void JaggedPoints(engine::Vec3* points, int count, engine::Vec2 from, engine::Vec2 to, float share, float cap, float step,
                  float seed, float (*noise)(float)) {
  const engine::Vec2 d = to - from;
  const float length = d.Length();
  // Ends that nearly coincide have no usable direction, so a fixed upward normal stands in for a
  // division by almost zero.
  const engine::Vec2 n = length <= 0.0001f ? engine::Vec2(0, 1) : engine::Vec2(-d.y, d.x) / length;
  // The swing grows with the length up to the cap: length 10, share 0.1 and cap 0.5 give 0.5, and
  // a noise of 0.75 then moves the point by 0.25.
  const float a = std::min(share * length, cap);
  // At least 1, so a single point lands on `from` instead of dividing by zero.
  const float last = static_cast<float>(std::max(count - 1, 1));
  for (int i = 0; i < count; ++i) {
    // The two ends get no offset, so the line meets its endpoints exactly.
    const float o = i == 0 || i == count - 1 ? 0.0f : a * (2 * noise(step * i + seed) - 1);
    points[i] = engine::Vec3(from + d * (i / last) + n * o, 0);
  }
}

namespace {
// Fills a white square whose alpha depends only on the distance r from the centre; white lets a
// renderer's colour tint it. r is 1 at the middle of a side and about 1.41 towards a corner, so
// alpha must cope with values above 1.
template <class Alpha>
std::vector<Pixel> PaintRadial(int side, Alpha alpha) {
  const int s = std::max(side, 1);
  std::vector<Pixel> px(static_cast<size_t>(s * s));
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      // Sampling at pixel centres keeps the picture symmetric: with a side of 4 the columns lie at
      // -0.75, -0.25, 0.25 and 0.75.
      const float u = ((x + 0.5f) / s) * 2 - 1, v = ((y + 0.5f) / s) * 2 - 1, r = std::sqrt(u * u + v * v);
      px[static_cast<size_t>(y * s + x)] =
          Pixel(255, 255, 255, static_cast<uint8_t>(std::nearbyint(engine::mathf::Clamp01(alpha(r)) * 255)));
    }
  return px;
}
}  // namespace

// The second factor is 1 up to r = 0.8 and falls to 0 at r = 1, so the glow ends inside the square
// and the corners stay empty.
std::vector<Pixel> PaintGlow(int side) {
  return PaintRadial(side, [](float r) { return std::exp(-7 * r * r) * engine::mathf::Clamp01(5 * (1 - r)); });
}

// Alpha is full at r = radius and drops to about 37% at a distance of 1 / sharpness to either
// side, so a higher sharpness gives a thinner ring. Nothing cuts it off at the rim; radius and
// sharpness have to let it fade before r = 1.
std::vector<Pixel> PaintRing(int side, float radius, float sharpness) {
  return PaintRadial(side, [=](float r) { return std::exp(-std::pow(sharpness * (r - radius), 2.0f)); });
}

std::shared_ptr<engine::Sprite> SpriteFromPixels(const std::vector<Pixel>& pixels, int side, float pixelsPerUnit,
                                                 const std::string& textureName) {
  return SpriteFromPixels(pixels, side, side, pixelsPerUnit, textureName, engine::FilterMode::Bilinear);
}

std::shared_ptr<engine::Sprite> SpriteFromPixels(const std::vector<Pixel>& pixels, int width, int height,
                                                 float pixelsPerUnit, const std::string& textureName,
                                                 engine::FilterMode filter, engine::WrapMode wrap, engine::Vec2 pivot) {
  auto texture = PixelLandscape::Texture(pixels, width, height, textureName);
  // A failed texture gives a null sprite, which SharedSprite passes on to its caller.
  if (!texture) return nullptr;
  texture->SetFilter(filter);
  texture->SetWrap(wrap);
  return engine::Sprite::Create(texture, engine::Rect{0, 0, float(width), float(height)}, pivot, pixelsPerUnit,
                                textureName);
}

namespace {
// The least texel alphas the cores keep, rising.
constexpr std::array<int, 14> kCoreAlphas{2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128, 192};

// A sprite with its cores, held by every holder of the sprite through an aliasing pointer, so the cores live
// exactly as long as someone draws the picture. Each core is cut on the first draw that wants it.
struct Cores {
  std::shared_ptr<engine::Sprite> sprite;
  // Built on first need and shared by all the cuts, so the picture is read once.
  std::unique_ptr<pixel_outline::PaintBands> bands;
  // Slot k belongs to kCoreAlphas[k]; it stays null when untried or when the cut was not worth
  // keeping.
  std::array<std::shared_ptr<engine::Sprite>, kCoreAlphas.size()> cuts;
  std::array<bool, kCoreAlphas.size()> tried{};
};

// By texture id; weak, like the shared cache below.
std::unordered_map<uint32_t, std::weak_ptr<Cores>>& CoresByTexture() {
  static std::unordered_map<uint32_t, std::weak_ptr<Cores>> cores;
  return cores;
}

// Core k, cut now if it has not been tried; none where the outline would not save enough.
engine::Sprite* Core(Cores& cores, size_t k) {
  if (!cores.tried[k]) {
    // Marked before the work, so a cut that fails is not tried again on every draw.
    cores.tried[k] = true;
    const engine::Sprite& sprite = *cores.sprite;
    if (!cores.bands) cores.bands = std::make_unique<pixel_outline::PaintBands>(sprite);
    // The cut uses the same texture, rectangle, pivot and scale, so swapping it in does not move
    // or resize the picture.
    auto cut = engine::Sprite::CreatePixelPivot(sprite.GetTexture(), sprite.TextureRect(), sprite.Pivot(),
                                                sprite.PixelsPerUnit(), sprite.Name());
    if (cut && cores.bands->Fit(*cut, kCoreAlphas[k])) cores.cuts[k] = std::move(cut);
  }
  return cores.cuts[k].get();
}

// Shows the renderer's picture through the smallest core that holds every texel the tint's alpha can draw.
void ShowCore(engine::SpriteRenderer& renderer, uint8_t alpha) {
  // An alpha of 0 has to leave here, because the alpha is a divisor further down.
  const std::shared_ptr<engine::Sprite>& shown = renderer.GetSprite();
  const engine::Texture* texture = shown ? shown->GetTexture().get() : nullptr;
  if (!texture || texture->IsDestroyed() || alpha == 0) return;
  auto& all = CoresByTexture();
  const auto found = all.find(texture->Id());
  if (found == all.end()) return;
  // The lock keeps the cores alive through the swap, even while the renderer lets go of its old
  // sprite.
  const std::shared_ptr<Cores> cores = found->second.lock();
  if (!cores) {
    all.erase(found);
    return;
  }
  // Only the sprite's own cores are swapped (another sprite may show the same texture).
  bool own = shown == cores->sprite;
  for (const auto& cut : cores->cuts) own = own || (cut && shown == cut);
  if (!own) return;
  // A bilinear sample's alpha is at most its four texels' largest, and a sample of alpha m under this tint
  // draws nothing while (m·alpha + 127) / 255 is 0: every texel below `need` draws nothing.
  const int need = (128 + alpha - 1) / alpha;
  engine::Sprite* wanted = cores->sprite.get();
  // Starts at the highest listed alpha not above `need` and steps down past cuts that were
  // refused. A tint alpha of 10 gives need 13, since 13 · 10 reaches 128 and 12 · 10 does not, so
  // the core for 12 is tried first. From a tint alpha of 128 up, need is 1, the loop does not run
  // and the full sprite is shown.
  for (size_t k = std::upper_bound(kCoreAlphas.begin(), kCoreAlphas.end(), need) - kCoreAlphas.begin(); k-- > 0;)
    if (engine::Sprite* cut = Core(*cores, k)) {
      wanted = cut;
      break;
    }
  // The aliasing pointer shares ownership of the whole Cores, so a renderer showing a cut also
  // keeps the uncut sprite alive.
  if (shown.get() != wanted) renderer.SetSprite(std::shared_ptr<engine::Sprite>(cores, wanted));
}
// The table the sprite's cores are cut from, taken now rather than on its first faded draw; none for a
// sprite without cores of its own.
const pixel_outline::PaintBands* TableCores(const engine::Sprite& sprite) {
  const engine::Texture* texture = sprite.GetTexture().get();
  if (!texture) return nullptr;
  const auto found = CoresByTexture().find(texture->Id());
  if (found == CoresByTexture().end()) return nullptr;
  const std::shared_ptr<Cores> cores = found->second.lock();
  // A cut, or another sprite on the same texture, does not count: the table describes the
  // registered sprite only. The returned pointer lives as long as that sprite's Cores.
  if (!cores || cores->sprite.get() != &sprite) return nullptr;
  if (!cores->bands) cores->bands = std::make_unique<pixel_outline::PaintBands>(*cores->sprite);
  return cores->bands.get();
}

// FitToPaint through the cores' table (the same bands and least alpha), so the picture is read once for both.
void FitThroughCores(engine::Sprite& sprite) {
  if (const pixel_outline::PaintBands* bands = TableCores(sprite))
    bands->Fit(sprite);
  else
    pixel_outline::FitToPaint(sprite);
}
}  // namespace

std::shared_ptr<engine::Sprite> WithCores(std::shared_ptr<engine::Sprite> sprite) {
  if (!sprite || !sprite->GetTexture()) return sprite;
  auto& all = CoresByTexture();
  // Sweeps out entries whose sprites are gone, so the table does not grow with each sprite ever
  // made.
  for (auto i = all.begin(); i != all.end();) i = i->second.expired() ? all.erase(i) : std::next(i);
  auto cores = std::make_shared<Cores>();
  cores->sprite = std::move(sprite);
  // The parameter has been moved from by now, so the sprite is reached through cores. A second
  // sprite on the same texture replaces the first one's entry.
  all[cores->sprite->GetTexture()->Id()] = cores;
  engine::Sprite* raw = cores->sprite.get();
  // The result points at the sprite but counts holders of the Cores. The use_count test in
  // ReleaseShared therefore also sees renderers that show one of the cuts.
  return std::shared_ptr<engine::Sprite>(std::move(cores), raw);
}

// A paint started ahead: the worker's pixels for one piece, and the batch that paints them.
struct PaintBatch;
struct ClassArt::Pending {
  // Keeps the worker's data alive while a piece still waits; the last Pending to go runs the
  // batch's destructor.
  std::shared_ptr<PaintBatch> batch;
  std::shared_future<std::vector<Pixel>> pixels;
  // The sprite a show made from these pixels: the class arts' share until their next upload.
  std::shared_ptr<engine::Sprite> made;
};

namespace {
// Weak on purpose: the cache never keeps a sprite alive, so a world that is gone leaves nothing behind.
std::map<std::string, std::weak_ptr<engine::Sprite>>& Cache() {
  static std::map<std::string, std::weak_ptr<engine::Sprite>> cache;
  return cache;
}

bool Live(const std::string& key) {
  auto& cache = Cache();
  const auto found = cache.find(key);
  if (found == cache.end()) return false;
  const auto sprite = found->second.lock();
  // A sprite that is still held but has lost its texture counts as gone and is made again.
  return sprite && sprite->GetTexture();
}

// Paints started ahead by key, weak like the cache: the class arts that want them keep them.
std::map<std::string, std::weak_ptr<ClassArt::Pending>>& PendingPaints() {
  static std::map<std::string, std::weak_ptr<ClassArt::Pending>> pending;
  return pending;
}

// The pixels painted ahead under the key when there are any (waiting for them; `taken` is then their paint),
// else painted now.
std::vector<Pixel> Painted(const std::string& key, const std::function<std::vector<Pixel>()>& paint,
                           std::shared_ptr<ClassArt::Pending>& taken) {
  auto& table = PendingPaints();
  const auto found = table.find(key);
  if (found != table.end()) {
    const std::shared_ptr<ClassArt::Pending> pending = found->second.lock();
    // Removed before the wait, so each paint ahead is taken from the table once.
    table.erase(found);
    if (pending) {
      taken = pending;
      try {
        // Blocks until the worker has answered. An empty result means the batch was stopped or got
        // no thread, and falls through to painting here.
        std::vector<Pixel> pixels = pending->pixels.get();
        if (!pixels.empty()) return pixels;
      } catch (...) {
        // The worker failed or was stopped: painted here instead.
      }
    }
  }
  return paint ? paint() : std::vector<Pixel>{};
}
}  // namespace

// One worker thread painting a class's new pieces in turn; the last holder's going stops it after the piece
// it is on.
struct PaintBatch {
  // paints[i] answers promises[i]. Neither list may change after Start, because the worker reads
  // both without a lock.
  std::vector<std::function<std::vector<Pixel>()>> paints;
  std::vector<std::promise<std::vector<Pixel>>> promises;
  std::atomic<bool> stopped{false};
  std::future<void> worker;

  // Launches the worker. The paints run off the calling thread, so what they capture must be
  // usable there.
  void Start() {
    try {
      worker = std::async(std::launch::async, [this] {
        for (size_t i = 0; i < paints.size(); ++i) {
          try {
            // Even a stopped batch answers every promise, with empty pixels, so nobody waits for a
            // result that never comes.
            promises[i].set_value(stopped.load() ? std::vector<Pixel>{} : paints[i]());
          } catch (...) {
            promises[i].set_exception(std::current_exception());
          }
        }
      });
    } catch (...) {
      // No thread to be had: every show paints its own picture.
      for (auto& promise : promises) promise.set_value({});
    }
  }
  ~PaintBatch() {
    // The worker uses this object, so the destructor has to wait for it. The flag goes first, so
    // that the wait lasts for the piece in hand and not for the rest of the list.
    stopped = true;
    if (worker.valid()) worker.wait();
  }
};

std::shared_ptr<engine::Sprite> SharedSprite(const std::string& key, int side, float pixelsPerUnit,
                                             const std::function<std::vector<Pixel>()>& paint, bool trim) {
  return SharedSprite(key, side, side, pixelsPerUnit, engine::FilterMode::Bilinear, engine::WrapMode::Clamp, paint,
                      trim);
}

std::shared_ptr<engine::Sprite> SharedSprite(const std::string& key, int width, int height, float pixelsPerUnit,
                                             engine::FilterMode filter, engine::WrapMode wrap,
                                             const std::function<std::vector<Pixel>()>& paint, bool trim) {
  return SharedSprite(key, width, height, pixelsPerUnit, filter, wrap, {0.5f, 0.5f}, paint, trim);
}

// The key alone identifies a picture: on a hit the size, filter, pivot, paint and trim arguments
// are ignored, so different pictures need different keys. The caller must keep the result, since
// the cache does not.
std::shared_ptr<engine::Sprite> SharedSprite(const std::string& key, int width, int height, float pixelsPerUnit,
                                             engine::FilterMode filter, engine::WrapMode wrap, engine::Vec2 pivot,
                                             const std::function<std::vector<Pixel>()>& paint, bool trim) {
  auto& cache = Cache();
  if (auto found = cache.find(key); found != cache.end())
    if (auto sprite = found->second.lock(); sprite && sprite->GetTexture()) return sprite;
  std::shared_ptr<ClassArt::Pending> ahead;
  // Uses pixels painted ahead under this key if there are any, and otherwise paints now.
  auto sprite =
      WithCores(SpriteFromPixels(Painted(key, paint, ahead), width, height, pixelsPerUnit, key, filter, wrap, pivot));
  if (sprite && trim) FitThroughCores(*sprite);
  // Gives the waiting class arts a share, so the sprite outlives the show that made it until they
  // upload.
  if (ahead) ahead->made = sprite;
  // A failed sprite is stored as an empty entry, so the next call tries again.
  cache[key] = sprite;
  return sprite;
}

ArtPiece SquareArt(std::string key, int side, float pixelsPerUnit, std::function<std::vector<Pixel>()> paint,
                   bool trim) {
  ArtPiece piece;
  piece.Key = std::move(key);
  piece.Width = piece.Height = side;
  piece.PixelsPerUnit = pixelsPerUnit;
  piece.Paint = std::move(paint);
  piece.Trim = trim;
  return piece;
}

std::shared_ptr<engine::Sprite> SharedSprite(const ArtPiece& piece) {
  return SharedSprite(piece.Key, piece.Width, piece.Height, piece.PixelsPerUnit, piece.Filter, piece.Wrap, piece.Pivot,
                      piece.Paint, piece.Trim);
}

// Queues a paint for each piece that is neither live nor already on its way, and returns without
// waiting. pending_ and held_ run parallel to pieces_, slot for slot.
ClassArt::ClassArt(std::vector<ArtPiece> pieces) : pieces_(std::move(pieces)) {
  pending_.resize(pieces_.size());
  held_.resize(pieces_.size());
  std::shared_ptr<PaintBatch> batch;
  auto& table = PendingPaints();
  for (size_t i = 0; i < pieces_.size(); ++i) {
    const ArtPiece& piece = pieces_[i];
    if (!piece.Paint || Live(piece.Key)) continue;
    // A paint started by another class art, or by an earlier piece with the same key, is shared
    // instead of being done twice.
    if (auto found = table.find(piece.Key); found != table.end())
      if ((pending_[i] = found->second.lock())) continue;
    if (!batch) batch = std::make_shared<PaintBatch>();
    auto pending = std::make_shared<Pending>();
    pending->batch = batch;
    batch->paints.push_back(piece.Paint);
    batch->promises.emplace_back();
    // The future stays good when the promise list grows, because moving a promise keeps its shared
    // state.
    pending->pixels = batch->promises.back().get_future().share();
    table[piece.Key] = pending;
    pending_[i] = std::move(pending);
  }
  // Starts only once the lists are complete, as the worker must not see them grow.
  if (batch) batch->Start();
}

ClassArt::~ClassArt() { Release(); }

// Takes over the pieces that are ready, without waiting for the others, and is meant to be called
// again until it returns true. True means no paint is outstanding; a piece with nothing painted
// ahead may still have no sprite.
bool ClassArt::Upload() {
  bool all = true;
  for (size_t i = 0; i < pieces_.size(); ++i) {
    if (held_[i]) continue;
    if (!Live(pieces_[i].Key)) {
      if (!pending_[i]) continue;  // nothing painted ahead: its first show paints it
      // A wait of zero seconds only asks whether the pixels are there.
      if (pending_[i]->pixels.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        all = false;
        continue;
      }
    }
    held_[i] = SharedSprite(pieces_[i]);
    // Builds the core table now, so the first faded draw does not have to read the picture.
    if (held_[i]) TableCores(*held_[i]);
    // Lets go of the show's share only when no other class art holds the same paint, as that one
    // may still need it.
    if (pending_[i] && pending_[i].use_count() == 1) ReleaseShared(pending_[i]->made);
    pending_[i].reset();
  }
  return all;
}

// Drops this class's sprites and paints and leaves null slots behind, so a second call, such as
// the destructor's, does nothing. Dropping the last paint of a batch may wait for the piece its
// worker is on.
void ClassArt::Release() {
  for (auto& sprite : held_) ReleaseShared(sprite);
  for (auto& pending : pending_) {
    if (pending && pending.use_count() == 1) ReleaseShared(pending->made);
    pending.reset();
  }
}

// Frees the sprite and its texture only when the caller's pointer is the last holder; otherwise
// just that share goes. The caller's pointer is null afterwards in either case.
void ReleaseShared(std::shared_ptr<engine::Sprite>& sprite) {
  if (sprite && sprite.use_count() == 1) {
    std::shared_ptr<engine::Texture> texture = sprite->GetTexture();
    engine::Release(texture);
    engine::Release(sprite);
  }
  sprite.reset();
}

// The renderer starts switched off and appears with the first visible Draw.
engine::SpriteRenderer* MakeSpriteRenderer(engine::SceneObject* parent, const std::string& name,
                                           std::shared_ptr<engine::Sprite> sprite, int sortingLayer, int order) {
  engine::SpriteRenderer* r = sprite_pool::MakeRenderer(parent, name);
  r->SetSprite(std::move(sprite));
  r->SetSortingLayer(sortingLayer);
  r->SetSortingOrder(order);
  r->SetEnabled(false);
  return r;
}

// The line works in world coordinates, so its points do not follow the parent. It starts hidden.
engine::LineRenderer* MakeLine(engine::SceneObject* parent, const std::string& name,
                               std::shared_ptr<engine::Material> material, int sortingLayer, int order, int points,
                               int capVertices, int cornerVertices) {
  engine::SceneObject* obj = engine::SceneObject::Create(name, parent);
  auto* line = obj->AddComponent<engine::LineRenderer>();
  line->SetUseWorldSpace(true);
  line->SetPositionCount(points);
  line->SetNumCapVertices(capVertices);
  line->SetNumCornerVertices(cornerVertices);
  line->SetSharedMaterial(std::move(material));
  line->SetSortingLayer(sortingLayer);
  line->SetSortingOrder(order);
  line->SetEnabled(false);
  return line;
}

// Places, tints and shows a sprite for this frame, or hides it when its colour or position cannot
// be drawn. The renderer may afterwards hold a core in place of the sprite it was given.
void Draw(engine::SpriteRenderer* renderer, engine::Vec2 point, engine::Vec2 size, float degrees, engine::Color colour) {
  if (!renderer) return;
  // An alpha that rounds to no step at all draws nothing, yet would cost the sprite's whole fill.
  const bool on = colour.a > 0.001f && engine::ToByte(colour.a) > 0 && std::isfinite(point.x) && std::isfinite(point.y);
  renderer->SetEnabled(on);
  if (!on) return;
  renderer->SetColor(colour);
  ShowCore(*renderer, engine::ToByte(colour.a));
  engine::SceneObject& obj = renderer->Owner();
  obj.SetPosition(engine::Vec3(point, 0));
  // A broken angle becomes 0 and a broken size 0, so no NaN reaches the transform.
  obj.SetRotation(std::isfinite(degrees) ? degrees : 0.0f);
  obj.SetLocalScale({std::isfinite(size.x) ? size.x : 0.0f, std::isfinite(size.y) ? size.y : 0.0f});
}

// Shows the line whatever its alpha; the caller uses Hide to take it away. It sets no position
// count itself.
void DrawLine(engine::LineRenderer* line, const engine::Vec3* points, int count, float startWidth, float endWidth,
              engine::Color startColour, engine::Color endColour) {
  if (!line) return;
  line->SetEnabled(true);
  line->SetStartWidth(startWidth);
  line->SetEndWidth(endWidth);
  line->SetStartColor(startColour);
  line->SetEndColor(endColour);
  line->SetPositions(points, count);
}

void Hide(engine::SpriteRenderer* renderer) {
  if (renderer) renderer->SetEnabled(false);
}
void Hide(engine::LineRenderer* renderer) {
  if (renderer) renderer->SetEnabled(false);
}

// Builds three lines on top of each other with sorting orders order, order + 1 and order + 2, so
// the shadow lies lowest and the core on top. The material is shared by all three.
Stroke Stroke::Make(engine::SceneObject* parent, const std::string& name, const char* const (&suffixes)[3],
                    std::shared_ptr<engine::Material> material, int sortingLayer, int order, int points,
                    int capVertices, int cornerVertices, const engine::AnimationCurve& width) {
  Stroke s;
  engine::Ref<engine::LineRenderer>* lines[3] = {&s.Shadow, &s.Glow, &s.Core};
  for (int k = 0; k < 3; ++k) {
    engine::LineRenderer* line = MakeLine(parent, name + suffixes[k], material, sortingLayer, order + k, points,
                                          capVertices, cornerVertices);
    line->SetWidthCurve(width);
    *lines[k] = engine::Ref<engine::LineRenderer>(line);
  }
  return s;
}

// Shows the three lines and gives each its width and colour; the width multiplies the curve set in
// Make. Call it before Node when the count changes, since Node's index must lie below the count.
void Stroke::Style(int count, float shadowWidth, engine::Color shadow, float glowWidth, engine::Color glow,
                   float coreWidth, engine::Color core) const {
  const std::pair<engine::LineRenderer*, std::pair<float, engine::Color>> layers[3] = {
      {Shadow.Get(), {shadowWidth, shadow}}, {Glow.Get(), {glowWidth, glow}}, {Core.Get(), {coreWidth, core}}};
  for (const auto& [line, look] : layers) {
    if (!line) continue;
    line->SetEnabled(true);
    if (line->PositionCount() != count) line->SetPositionCount(count);
    line->SetWidthMultiplier(look.first);
    line->SetStartColor(look.second);
    line->SetEndColor(look.second);
  }
}

void Stroke::Node(int i, engine::Vec2 point) const {
  for (const auto* ref : {&Shadow, &Glow, &Core})
    if (engine::LineRenderer* line = ref->Get()) line->SetPosition(i, engine::Vec3(point, 0));
}

void Stroke::Hide() const {
  for (const auto* ref : {&Shadow, &Glow, &Core}) attack_fx::Hide(ref->Get());
}

// True as soon as one of the lines is on; lines that no longer exist are passed over.
bool Stroke::Visible() const {
  for (const auto* ref : {&Shadow, &Glow, &Core})
    if (const engine::LineRenderer* line = ref->Get(); line && line->Enabled()) return true;
  return false;
}

// Copies the start values and resets Age, so a finished mote can be used again. A mote without a
// renderer still runs.
void StartMote(Mote& mote, const std::shared_ptr<engine::Sprite>& sprite, const MoteStart& start) {
  if (engine::SpriteRenderer* r = mote.Renderer.Get()) r->SetSprite(sprite);
  mote.Point = start.Point;
  mote.Velocity = start.Velocity;
  mote.Size = start.Size;
  mote.Color = start.Color;
  mote.Life = start.Life;
  mote.Growth = start.Growth;
  mote.Rotation = start.Rotation;
  mote.Spin = start.Spin;
  mote.Gravity = start.Gravity;
  mote.Drag = start.Drag;
  mote.Age = 0;
  mote.Active = true;
}

// Gravity and drag change the velocity first, and the mote then moves with the new one. The
// exponential makes drag independent of the step length: two half steps slow it as much as one
// full step. Age is left to the caller.
void MoveMote(Mote& mote, float dt) {
  mote.Velocity = (mote.Velocity + engine::Vec2(0, -mote.Gravity * dt)) * std::exp(-mote.Drag * dt);
  mote.Point += mote.Velocity * dt;
  mote.Rotation += mote.Spin * dt;
}

// Falls evenly from 1 at birth to 0 at the end of Life and stays there; a Life of 0 or less gives
// 0.
float MoteFade(const Mote& mote) {
  return 1 - engine::mathf::Clamp01(mote.Life > 0 ? mote.Age / mote.Life : 1.0f);
}

// The size goes from 1 to Growth times the start size, fastest early on: with Growth 3 and a fade
// of 0.5 the factor is already 2.5.
engine::Vec2 MoteSize(const Mote& mote, float fade) {
  return mote.Size * (1 + (mote.Growth - 1) * engine::mathf::Clamp01(1 - fade * fade));
}

void StartWisp(Wisp& wisp, const WispStart& start) {
  wisp.Point = start.Point;
  wisp.Velocity = start.Velocity;
  wisp.Size = start.Size;
  wisp.Life = start.Life;
  wisp.Angle = start.Angle;
  wisp.Spin = start.Spin;
  wisp.Tint = start.Tint;
  wisp.Gravity = start.Gravity;
  wisp.Order = start.Order;
  wisp.Age = 0;
  wisp.Active = true;
}

// Works out the whole pose from Age, so the stored Point stays the starting point and no movement
// step is needed.
void DrawWisp(const Wisp& wisp, float shrink) {
  engine::SpriteRenderer* r = wisp.Renderer.Get();
  if (!r) return;
  r->SetSortingOrder(wisp.Order);
  const float t = wisp.Life > 0 ? wisp.Age / wisp.Life : 1.0f;
  // The velocity term is a motion slowed by exp(-4t), which covers at most a quarter of Velocity;
  // at Age 0.25 it has covered about 0.16 of it. Gravity is added undamped.
  const engine::Vec2 at = wisp.Point + wisp.Velocity * (0.25f * (1 - std::exp(-4 * wisp.Age))) +
                          engine::Vec2(0, -0.5f * wisp.Gravity * wisp.Age * wisp.Age);
  // A wisp at half its life shows a quarter of its alpha. t is not clamped here, so the caller
  // must retire the wisp when Age reaches Life.
  const float fade = (1 - t) * (1 - t);
  Draw(r, at, wisp.Size * (1 - shrink * engine::mathf::Clamp01(t)), wisp.Angle + wisp.Age * wisp.Spin,
       WithAlpha(wisp.Tint, wisp.Tint.a * fade));
}

void StartSwing(Swing& swing, engine::Vec2 point, engine::Vec2 direction, float facing, bool reverse, float radius,
                float life) {
  swing.Point = point;
  swing.Direction = direction;
  swing.Facing = facing;
  swing.Reverse = reverse;
  swing.Radius = radius;
  swing.Life = life;
  swing.Age = 0;
  swing.Active = true;
}

// Spreads the nodes evenly over an arc around the swing's point: 5 nodes from -60 to 60 lie at
// -60, -30, 0, 30 and 60 degrees from Direction. Direction should have length 1, or it scales the
// radius.
void LaySwing(const Swing& swing, int nodes, float fromDegrees, float toDegrees) {
  const engine::Vec2 d = swing.Direction, n{-d.y, d.x};
  const float last = static_cast<float>(std::max(nodes - 1, 1));
  for (int k = 0; k < nodes; ++k) {
    float theta = (fromDegrees + (toDegrees - fromDegrees) * k / last) * engine::kDeg2Rad;
    // Reverse runs the sweep the other way, and a Facing of -1 mirrors it; both together cancel
    // out.
    if (swing.Reverse) theta = -theta;
    const float phi = swing.Facing * theta;
    // The sideways part is scaled by 0.9, so the arc is slightly flattened.
    swing.Stroke.Node(k, swing.Point + (d * std::cos(phi) + n * (std::sin(phi) * 0.9f)) * swing.Radius);
  }
}

void StartMark(Mark& mark, engine::Vec2 point, engine::Vec2 axis, engine::Vec2 velocity, float life, float width) {
  mark.Point = point;
  mark.Axis = axis;
  mark.Velocity = velocity;
  mark.Life = life;
  mark.Width = width;
  mark.Age = 0;
  mark.Active = true;
}

// Writes nodes 0 to 2, so the stroke needs at least three points.
void LaySegment(const Stroke& stroke, engine::Vec2 start, engine::Vec2 middle, engine::Vec2 end) {
  stroke.Node(0, start);
  stroke.Node(1, middle);
  stroke.Node(2, end);
}

// The share of the current fixed step that has passed, for drawing between two steps: 0.01 s after
// the last step of 0.02 s gives 0.5. The lower bound prevents a division by zero.
float StepShare() {
  const float step = static_cast<float>(engine::Time::fixedDeltaTime());
  return engine::mathf::Clamp01(static_cast<float>(engine::Time::time() - engine::Time::fixedTime()) /
                                std::max(step, 0.001f));
}

// Copies the look and world pose of each visible body part into a set of echo renderers, which
// then stay where they are. If the body has no part list, the old echoes remain unchanged.
void CaptureEcho(std::vector<engine::Ref<engine::SpriteRenderer>>& pieces, const VeduvezBody& body,
                 engine::SceneObject* parent, const std::string& name, engine::Color colour, int gap,
                 bool underBody) {
  if (!body.Parts()) return;
  const auto& parts = *body.Parts();
  // The set grows to the largest part count met and is not shrunk, so its renderers are used
  // again.
  while (pieces.size() < parts.size())
    pieces.emplace_back(MakeSpriteRenderer(parent, name, nullptr, 0, 0));
  auto source = [&](size_t i) -> const engine::SpriteRenderer* {
    const VeduvezPart* part = i < parts.size() ? parts[i].Get() : nullptr;
    const engine::SpriteRenderer* r = part ? part->Renderer.Get() : nullptr;
    return r && r->IsActiveAndEnabled() ? r : nullptr;
  };
  int highest = 0, lowest = 0;
  bool any = false;
  for (size_t i = 0; i < parts.size(); ++i)
    if (const engine::SpriteRenderer* r = source(i)) {
      highest = any ? std::max(highest, r->SortingOrder()) : r->SortingOrder();
      lowest = any ? std::min(lowest, r->SortingOrder()) : r->SortingOrder();
      any = true;
    }
  // With parts at orders 10 to 14 and gap 1, underBody gives -5 and the echoes take 5 to 9, below
  // the whole body. Otherwise each echo sits one below its own part, at 9 to 13, and can cover
  // other parts.
  const int offset = underBody ? lowest - highest - gap : -gap;
  for (size_t i = 0; i < pieces.size(); ++i) {
    engine::SpriteRenderer* echo = pieces[i].Get();
    if (!echo) continue;
    const engine::SpriteRenderer* r = source(i);
    if (!r) {
      // Also reached by echoes beyond the current part count. The cleared sprite is what keeps
      // TintEcho from showing them again.
      echo->SetSprite(nullptr);
      echo->SetEnabled(false);
      continue;
    }
    echo->SetSprite(r->GetSprite());
    echo->SetSharedMaterial(r->SharedMaterial());
    echo->SetFlipX(r->FlipX());
    echo->SetFlipY(r->FlipY());
    echo->SetSortingLayer(r->SortingLayer());
    echo->SetSortingOrder(r->SortingOrder() + offset);
    echo->Owner().SetPositionAndRotation(r->Owner().Position().xy(), r->Owner().Rotation());
    // The part's world scale is written as a local scale, so it matches only under a parent that
    // is not scaled itself.
    echo->Owner().SetLocalScale(r->Owner().LossyScale());
    echo->SetColor(colour);
    echo->SetEnabled(true);
  }
}

void TintEcho(const std::vector<engine::Ref<engine::SpriteRenderer>>& pieces, engine::Color colour, bool on) {
  for (const auto& ref : pieces)
    if (engine::SpriteRenderer* echo = ref.Get()) {
      echo->SetColor(colour);
      echo->SetEnabled(on && echo->GetSprite() != nullptr && engine::ToByte(colour.a) > 0);
    }
}

// Works on a copy, so the new texture and name do not change the material the reference renderer
// shares with others. Without a reference or its material, the engine's default is copied.
std::shared_ptr<engine::Material> CopyMaterial(const engine::SpriteRenderer* reference,
                                               std::shared_ptr<engine::Texture> texture, const std::string& name) {
  const std::shared_ptr<engine::Material>& shared = reference ? reference->SharedMaterial() : nullptr;
  auto material = (shared ? shared : engine::Material::Default())->Copy(std::move(texture));
  material->SetName(name);
  return material;
}

// Sets up a looping system that emits nothing by itself: emission and shape are off and the start
// speed is 0, so the caller supplies the particles. It simulates in world space, so they stay
// behind when the parent moves.
engine::ParticleSystem* MakeParticles(engine::SceneObject* parent, const std::string& name, const ParticleRecipe& recipe,
                                      std::shared_ptr<engine::Material> material) {
  engine::SceneObject* obj = engine::SceneObject::Create(name, parent);
  auto* s = obj->AddComponent<engine::ParticleSystem>();
  s->Stop(true);
  s->playOnAwake = false;
  s->loop = true;
  s->duration = 5;
  s->startSpeed = 0;
  s->startLifetime = 1;
  s->startSize = 1;
  s->maxParticles = recipe.Limit;
  s->simulationSpace = engine::SimulationSpace::World;
  s->gravityModifier = 0;
  s->useUnscaledTime = false;
  s->shapeEnabled = false;
  s->emissionEnabled = false;
  s->colorOverLifetimeEnabled = true;
  // The colour keys are both white, so only the recipe's alpha changes over a particle's life and
  // its own tint is kept.
  s->colorOverLifetime = engine::Gradient({{engine::Color::White(), 0}, {engine::Color::White(), 1}}, recipe.Alpha);
  s->sizeOverLifetimeEnabled = true;
  s->sizeOverLifetime = engine::AnimationCurve::EaseInOut(0, recipe.SizeFrom, 1, recipe.SizeTo);
  s->limitVelocityEnabled = true;
  s->speedLimit = recipe.SpeedLimit;
  s->dampen = recipe.Dampen;
  s->SetSharedMaterial(std::move(material));
  s->renderMode = recipe.Stretched ? engine::ParticleRenderMode::Stretch : engine::ParticleRenderMode::Billboard;
  s->lengthScale = recipe.LengthScale;
  s->velocityScale = recipe.VelocityScale;
  s->SetSortingLayer(recipe.SortingLayer);
  s->SetSortingOrder(recipe.Order);
  s->Play();
  return s;
}

}  // namespace attack_fx
