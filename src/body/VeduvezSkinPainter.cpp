#include "body/VeduvezSkinPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "body/VeduvezBodyServices.h"
#include "body/VeduvezCharacterTuning.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjuryMath.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using engine::Vec2;
namespace mf = engine::mathf;

namespace {
// A setting that is not finite or not above 0 falls back to the given number.
float PositiveSetting(float value, float fallback) { return (std::isfinite(value) && value > 0) ? value : fallback; }

uint8_t BlendChannel(uint8_t lo, uint8_t hi, float t) {
  float v = lo + (static_cast<float>(hi) - lo) * t;
  return static_cast<uint8_t>(std::clamp(static_cast<int>(v), 0, 255));
}

// BlendChannel for t from 0 to 1, where it needs no clamp: the product rounds to no more than hi - lo
// and the sum to a value between lo and hi, so the answer is BlendChannel's.
uint8_t BlendBetween(uint8_t lo, uint8_t hi, float t) {
  return static_cast<uint8_t>(static_cast<int>(lo + (static_cast<float>(hi) - lo) * t));
}

float EdgeCoverage(Vec2 o, Vec2 u, float reach, float aspect) {
  if (reach <= 0) return 0;
  float a = Vec2::Dot(o, u) / reach;
  float c = (o.y * u.x - o.x * u.y) / (reach * aspect);
  return std::max(0.0f, 1 - a * a - c * c);
}

float ChaseCoverage(Vec2 o, Vec2 tail, float halfWidth) {
  if (halfWidth <= 0) return 0;
  float l2 = tail.SqrLength();
  float t = l2 > 1e-6f ? mf::Clamp01(Vec2::Dot(o, tail) / l2) : 0.0f;
  float g = (o - tail * t).Length() / halfWidth;
  return std::max(0.0f, 1 - g * g);
}

float SlashGoal(float x, bool frame) {
  if (x <= 1) return mf::Clamp01(x);
  return frame ? std::min(x, 2.0f) : 2.0f;
}

// The columns of row y, within [x0, x1], whose pixel centres can lie closer than `radius` to the
// segment from E to E + T (world units; a pixel is wpp across): the capsule's cut along the row is
// one interval, the hull of the cuts of its two end discs and its band. Worked out a little wide
// (the radius grown by a hundredth and a pixel each side), so rounding never loses a pixel the
// caller's exact test would take. first > last when the row misses it.
std::pair<int, int> CapsuleRow(int y, Vec2 E, Vec2 T, Vec2 wpp, float radius, int x0, int x1) {
  const float F = 1.01f * radius, F2 = F * F;
  const float oy = (y + 0.5f - E.y) * wpp.y;
  float lo = INFINITY, hi = -INFINITY;
  auto disc = [&](float cx, float dy) {
    if (dy * dy >= F2) return;
    const float h = std::sqrt(F2 - dy * dy);
    lo = std::min(lo, cx - h);
    hi = std::max(hi, cx + h);
  };
  disc(0, oy);
  disc(T.x, oy - T.y);
  // The band: 0 <= o.T <= |T|^2 and |o x T| <= F |T|, each linear in the row's o.x.
  const float L2 = T.SqrLength();
  if (L2 > 0) {
    float bandLo = -INFINITY, bandHi = INFINITY;
    auto within = [&](float a, float b, float c0, float c1) {  // c0 <= a * x + b <= c1
      if (a == 0) {
        if (b < c0 || b > c1) bandLo = INFINITY;
        return;
      }
      const float u = (c0 - b) / a, v = (c1 - b) / a;
      bandLo = std::max(bandLo, std::min(u, v));
      bandHi = std::min(bandHi, std::max(u, v));
    };
    const float reach = F * std::sqrt(L2);
    within(T.x, oy * T.y, 0, L2);
    within(T.y, -oy * T.x, -reach, reach);
    if (bandLo <= bandHi) {
      lo = std::min(lo, bandLo);
      hi = std::max(hi, bandHi);
    }
  }
  if (!(lo <= hi)) return {x0, x0 - 1};
  // x + 0.5 - E.x = o.x / wpp.x; kept in floats until clamped to the rectangle.
  const float first = std::floor(lo / wpp.x + E.x - 0.5f) - 1, last = std::ceil(hi / wpp.x + E.x - 0.5f) + 1;
  const int a = first <= x0 ? x0 : (first > x1 ? x1 + 1 : mf::TruncToInt(first));
  const int b = last >= x1 ? x1 : (last < x0 ? x0 - 1 : mf::TruncToInt(last));
  return {a, b};
}

// The columns of the footprint's rows that may lie inside its ellipse q = a^2 + b^2 < 1 (a along the
// axis u, b across it, centred on c). Each row's q is a quadratic in the column; its roots are worked
// out for q two hundredths above 1, a margin far wider than the rounding of either q, so no pixel the
// exact test takes is lost. A footprint too thin for that margin, or not finite, keeps its whole rows.
class EllipseRows {
 public:
  EllipseRows(Vec2 c, Vec2 u, float along, float across) : cx_(c.x - 0.5f), cy_(c.y - 0.5f) {
    const float ia = 1 / (along * along), ic = 1 / (across * across);
    a_ = u.x * u.x * ia + u.y * u.y * ic;
    b_ = 2 * u.x * u.y * (ia - ic);
    c_ = u.y * u.y * ia + u.x * u.x * ic;
    half_ = 0.5f / a_;
    whole_ = !(std::min(along, across) >= 0.5f) || !(a_ > 1e-6f) || !std::isfinite(half_) || !std::isfinite(b_) ||
             !std::isfinite(c_) || !std::isfinite(cx_) || !std::isfinite(cy_);
  }

  // first > last when the row misses the ellipse; columns from 0 on.
  std::pair<int, int> Row(int y, int x0, int x1) const {
    if (whole_) return {x0, x1};
    const float oy = y - cy_, b = b_ * oy, c = c_ * oy * oy - 1.02f;
    const float disc = b * b - 4 * a_ * c;
    if (!(disc >= 0)) return {x0, x0 - 1};
    const float root = std::sqrt(disc);
    // x + 0.5 - c.x = o.x, with o.x between the roots; past x0 (not below 0) a column truncates down.
    const float first = (-b - root) * half_ + cx_, last = (-b + root) * half_ + cx_;
    const int from = first < x0 ? x0 : (first >= x1 ? x1 + 1 : static_cast<int>(first) + 1);
    const int to = last >= x1 ? x1 : (last < x0 ? x0 - 1 : static_cast<int>(last));
    return {from, to};
  }

 private:
  float cx_, cy_, a_ = 0, b_ = 0, c_ = 0, half_ = 0;
  bool whole_ = true;
};

// The noise a stroke's mark takes at a pixel, -1 to 1.
float Jitter(int cell, uint32_t seed) { return 2 * VeduvezDamageArt::Noise(static_cast<uint32_t>(cell) ^ seed) - 1; }

uint32_t NewSeed() { return static_cast<uint32_t>(engine::Random::Range(1, 2147483647)); }
}  // namespace

void VeduvezSkinPainter::Initialize(VeduvezPart* part, VeduvezBodyServices* world, int character, int index,
                                    float pixelsPerUnit) {
  world_ = world;
  character_ = character;
  index_ = index;
  ppu_ = PositiveSetting(pixelsPerUnit, 48);
}

void VeduvezSkinPainter::AttachVitals(VeduvezCharacterVitals* vitals) { vitals_ = vitals; }

engine::SceneObject* VeduvezSkinPainter::PieceObject() const { return OwnerPtr(); }

engine::SpriteRenderer* VeduvezSkinPainter::Drawer() const {
  return OwnerPtr() ? OwnerPtr()->GetComponent<engine::SpriteRenderer>() : nullptr;
}

const VeduvezCharacterTuning* VeduvezSkinPainter::TuningRecord() const {
  VeduvezCharacterVitals* v = vitals_.Get();
  return v ? &v->Tuning() : VeduvezCharacterTuning::Defaults().get();
}

bool VeduvezSkinPainter::PieceGone() const {
  VeduvezCharacterVitals* v = vitals_.Get();
  if (!v || !OwnerPtr()) return true;
  if (index_ < 0 || index_ >= v->PartCount()) return true;
  return v->IsVanished(index_);
}

// ---------------------------------------------------------------------------
// Queuing

void VeduvezSkinPainter::Enqueue(SkinStroke stroke) {
  stroke.Seed = NewSeed();
  pending_.push_back(stroke);
  // Only a queued stroke gives a painter work (painting it is what makes a picture to upload).
  if (VeduvezCharacterVitals* v = vitals_.Get()) v->SkinStrokeQueued();
}

void VeduvezSkinPainter::Paint(VeduvezInjuryKind kind, Vec2 worldPoint, float amount, Vec2 worldDirection) {
  if (!VeduvezInjuryMath::Finite(worldPoint) || !VeduvezInjuryMath::Finite(worldDirection) ||
      !VeduvezInjuryMath::Finite(amount) || !(amount > 0) || !OwnerPtr())
    return;
  // One inverse of the piece's pose for the point and the direction (a heap's crushing queues
  // several strokes a frame per person).
  const engine::Affine2 toLocal = Owner().WorldToLocal();
  Vec2 local = toLocal.Apply(worldPoint);
  Vec2 dir = toLocal.ApplyVector(worldDirection);
  if (!VeduvezInjuryMath::Finite(local) || !VeduvezInjuryMath::Finite(dir)) return;
  SkinStroke s;
  s.LocalPoint = local;
  s.LocalAxis = dir.SqrLength() > 1e-4f ? dir.Normalized() : Vec2{1, 0};
  s.Kind = kind;
  s.Dose = amount;
  Enqueue(s);
}

void VeduvezSkinPainter::PaintStump(Vec2 worldPoint) {
  if (!VeduvezInjuryMath::Finite(worldPoint) || !OwnerPtr()) return;
  Vec2 local = Owner().InverseTransformPoint(worldPoint);
  if (!VeduvezInjuryMath::Finite(local)) return;
  SkinStroke s;
  s.LocalPoint = local;
  s.Kind = VeduvezInjuryKind::Cut;
  s.Stump = true;
  Enqueue(s);
}

void VeduvezSkinPainter::RecordPassage(Vec2 entry, Vec2 exit, float surfaceDose) {
  if (!VeduvezInjuryMath::Finite(entry) || !VeduvezInjuryMath::Finite(exit) ||
      !VeduvezInjuryMath::Finite(surfaceDose) || !(surfaceDose > 0) || !OwnerPtr())
    return;
  Vec2 a = Owner().InverseTransformPoint(entry), b = Owner().InverseTransformPoint(exit);
  Vec2 scale = Owner().LossyScale();
  Vec2 wpp{std::fabs(scale.x) / ppu_, std::fabs(scale.y) / ppu_};
  if (!VeduvezInjuryMath::Finite(a) || !VeduvezInjuryMath::Finite(b) || !VeduvezInjuryMath::Finite(wpp) ||
      !(wpp.x > 0) || !(wpp.y > 0))
    return;
  SkinStroke s;
  s.LocalPoint = a;
  s.LocalEnd = b;
  s.WorldPerPixel = wpp;
  s.Dose = surfaceDose;
  s.Passage = true;
  Enqueue(s);
}

void VeduvezSkinPainter::RecordEdgePatch(Vec2 worldPoint, Vec2 worldDirection, float earlierDose, float dose,
                                         float earlierReach, float reach, float aspect, Vec2 earlierWorldPoint) {
  using M = VeduvezInjuryMath;
  if (!M::Finite(worldPoint) || !M::Finite(worldDirection) || !M::Finite(earlierDose) || !M::Finite(dose) ||
      !M::Finite(earlierReach) || !M::Finite(reach) || !M::Finite(aspect) || !M::Finite(earlierWorldPoint) ||
      !OwnerPtr())
    return;
  if (!(reach > 0) || !(earlierDose >= 0) || !(earlierDose < dose)) return;
  Vec2 local = Owner().InverseTransformPoint(worldPoint);
  Vec2 from = Owner().InverseTransformPoint(earlierWorldPoint);
  Vec2 scale = Owner().LossyScale();
  Vec2 dir = Owner().InverseTransformVector(worldDirection);
  Vec2 scaledDir{std::fabs(scale.x) * dir.x, std::fabs(scale.y) * dir.y};
  Vec2 wpp{std::fabs(scale.x) / ppu_, std::fabs(scale.y) / ppu_};
  if (!M::Finite(local) || !M::Finite(from) || !M::Finite(scaledDir) || !M::Finite(wpp) || !(wpp.x > 0) ||
      !(wpp.y > 0))
    return;
  SkinStroke s;
  s.LocalFrom = from;
  s.LocalPoint = local;
  s.LocalAxis = scaledDir.SqrLength() > 1e-4f ? scaledDir.Normalized() : Vec2{1, 0};
  s.WorldPerPixel = wpp;
  s.Dose = dose;
  s.EarlierDose = earlierDose;
  s.EarlierReach = std::max(earlierReach, 0.0f);
  s.Reach = reach;
  s.EdgeAspect = mf::Clamp(aspect, 0.2f, 1.0f);
  s.EdgePatch = true;
  Enqueue(s);
}

void VeduvezSkinPainter::QueueSurfaceRepair(float share) {
  if (!std::isfinite(share) || !(share > 0)) return;
  if (pixels_.empty() && pending_.empty()) return;
  SkinStroke s;
  s.RepairShare = std::min(share, 1.0f);
  Enqueue(s);
}

// ---------------------------------------------------------------------------
// Painting

std::shared_ptr<const VeduvezDamageArt::Piece> VeduvezSkinPainter::ArtFromCatalog() const {
  if (VeduvezBodyServices* world = world_.Get())
    if (auto art = world->PieceDamageArt(character_, index_)) return art;
  // Without the catalog's cached art the piece's plain art is made from its layout.
  VeduvezCharacterVitals* v = vitals_.Get();
  const VeduvezCharacterLayout* layout = v ? v->Layout() : nullptr;
  if (!layout || index_ < 0 || index_ >= static_cast<int>(layout->Pieces.size())) return nullptr;
  return std::make_shared<const VeduvezDamageArt::Piece>(
      VeduvezDamageArt::Paint(*layout, false, index_, false, false, false));
}

const VeduvezDamageArt::Piece* VeduvezSkinPainter::Art() {
  if (!art_) art_ = ArtFromCatalog();
  return art_.get();
}

void VeduvezSkinPainter::ReadProfile() {
  const VeduvezCharacterTuning& t = *TuningRecord();
  Profile& p = profile_;
  p.bruiseScatter = PositiveSetting(t.SkinBruiseScatter, 0.6f);
  p.breachScatter = PositiveSetting(t.SkinBreachScatter, 0.24f);
  p.rimScatter = PositiveSetting(t.SkinRimScatter, 0.18f);
  p.coreShare = mf::Clamp01(PositiveSetting(t.SkinCoreShare, 0.28f));
  p.ringShare = mf::Clamp01(PositiveSetting(t.SkinRingShare, 0.36f));
  p.coreSharpen = std::max(PositiveSetting(t.SkinCoreSharpen, 2.6f), 1.0f);
  p.structureShare = mf::Clamp01(PositiveSetting(t.SkinStructureShare, 0.3f));
  p.wornTint = mf::Clamp01(PositiveSetting(t.SkinWornTint, 0.68f));
  p.strengthCeiling = PositiveSetting(t.SkinStrengthCeiling, 1.6f);
  p.edgeTierScatter = !std::isfinite(t.SkinEdgeTierScatter) ? 0.9f : std::max(t.SkinEdgeTierScatter, 0.0f);
  p.bluntCeiling = PositiveSetting(t.SkinBluntStrengthCeiling, 1.25f);
  p.strengthReference = PositiveSetting(t.SkinStrengthReference, 30);
  p.edgeStrengthReference = PositiveSetting(t.SkinEdgeStrengthReference, 8.5f);
  p.edgeFinishBudget = PositiveSetting(t.EdgeFinishBudget, 18);
  p.edgeFinishGain = PositiveSetting(t.EdgeFinishGain, 0.64f);
  p.edgeInnerGain = PositiveSetting(t.EdgeInnerGain, 0.29f);
  p.repairSpan = PositiveSetting(t.SkinRepairSpan, 3.2f);
  p.shotEnergyReference = PositiveSetting(t.ShotEnergyReference, 43);
  p.shotSurfaceRadius = PositiveSetting(t.ShotSurfaceRadius, 0.24f);
  p.shotChannelRadius = PositiveSetting(t.ShotChannelRadius, 0.095f);
  p.deadBrightness = std::isfinite(t.DeadBrightness) ? mf::Clamp01(t.DeadBrightness) : 0.76f;
}

bool VeduvezSkinPainter::EnsurePixels() {
  const VeduvezDamageArt::Piece* art = Art();
  if (!art) return false;
  size_t n = static_cast<size_t>(art->Width) * static_cast<size_t>(art->Height);
  if (art->Base.size() < n || art->Hurt.size() < n || art->Inner.size() < n || art->Structure.size() < n) return false;
  if (pixels_.size() != n) {
    pixels_.assign(art->Base.begin(), art->Base.begin() + n);
    depth_.assign(n, 0.0f);
    MarkChanged(0);
    MarkChanged(static_cast<int>(n) - 1);
  }
  return true;
}

bool VeduvezSkinPainter::OnPiece(int cell) const { return art_->Base[cell].a != 0; }

bool VeduvezSkinPainter::HasFrame(int cell) const { return art_->Structure[cell] && art_->Inner[cell].a != 0; }

float VeduvezSkinPainter::StrengthFor(float dose) const {
  if (!std::isfinite(dose) || dose <= 0) return 0;
  return std::min(profile_.strengthCeiling, dose / profile_.strengthReference);
}

Vec2 VeduvezSkinPainter::AnchorToSurface(Vec2 p) const {
  if (!art_ || art_->Width <= 0 || art_->Height <= 0) return p;
  const int w = art_->Width, h = art_->Height;
  int x = std::clamp(mf::TruncToInt(std::floor(p.x)), 0, w - 1);
  int y = std::clamp(mf::TruncToInt(std::floor(p.y)), 0, h - 1);
  if (OnPiece(y * w + x)) return {x + 0.5f, y + 0.5f};
  bool found = false;
  float best = 0;
  Vec2 result = p;
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      if (!OnPiece(row * w + col)) continue;
      Vec2 c{col + 0.5f, row + 0.5f};
      float d = (c - p).SqrLength();
      if (!found || d < best) {
        found = true;
        best = d;
        result = c;
      }
    }
  return result;
}

bool VeduvezSkinPainter::ProcessStroke() {
  if (pending_.empty()) return false;
  if (PieceGone()) {
    pending_.clear();
    return false;
  }
  SkinStroke s = pending_.front();
  pending_.pop_front();
  ReadProfile();
  if (s.RepairShare > 0) {
    RepairPixels(s.RepairShare);
    return true;
  }
  if (!EnsurePixels()) return true;
  if (s.EdgePatch)
    PaintEdgePatch(s);
  else if (s.Passage)
    PaintPassage(s);
  else
    PaintKind(s);
  return true;
}

void VeduvezSkinPainter::PaintKind(const SkinStroke& s) {
  Vec2 half{art_->Width / 2.0f, art_->Height / 2.0f};
  Vec2 centre = AnchorToSurface(s.LocalPoint * ppu_ + half);
  const Profile& p = profile_;
  if (s.Stump) {
    PaintFootprint(s, centre, 4.2f, 4.2f, p.strengthCeiling, true, true);
    return;
  }
  float d = s.Dose;
  float m = mf::Clamp(0.27f * d + 3.2f, 3.2f, 14.5f);
  float along = m, across = m, r = 1, ceiling = p.bluntCeiling;
  bool direct = false;
  switch (s.Kind) {
    case VeduvezInjuryKind::Puncture:
    case VeduvezInjuryKind::Stab:
      along = mf::Clamp(0.075f * d + 2.1f, 2.1f, 7.2f);
      across = 0.82f * along;
      r = 1.35f;
      direct = true;
      ceiling = p.strengthCeiling;
      break;
    case VeduvezInjuryKind::Cut:
      along = mf::Clamp(0.23f * d + 2.8f, 2.8f, 13.5f);
      across = mf::Clamp(0.035f * d + 1.3f, 1.3f, 3.8f);
      r = 1.8f;
      direct = true;
      ceiling = p.strengthCeiling;
      break;
    case VeduvezInjuryKind::Blast:
      along = across = mf::Clamp(0.17f * d + 3.2f, 3.2f, 15.5f);
      r = 1.35f;
      ceiling = p.strengthCeiling;
      break;
    case VeduvezInjuryKind::Burn: r = 1.15f; break;
    case VeduvezInjuryKind::Frost: r = 0.6f; break;
    default: break;  // Blunt
  }
  float strength = std::min(ceiling, r * StrengthFor(d));
  PaintFootprint(s, centre, along, across, strength, direct, direct);
}

// By art and piece index. Each layout holds its art, so while it lives no other art can take that
// address; an entry whose layout is gone matches nothing.
std::vector<std::weak_ptr<const VeduvezSkinPainter::Layout>>& VeduvezSkinPainter::Layouts() {
  static std::vector<std::weak_ptr<const Layout>> layouts;
  return layouts;
}

const VeduvezSkinPainter::Layout& VeduvezSkinPainter::PieceLayout() {
  const VeduvezDamageArt::Piece* art = art_.get();
  auto fits = [&](const Layout& l) {
    return l.Art.get() == art && l.Width == art->Width && l.Height == art->Height && l.Index == index_;
  };
  if (layout_ && fits(*layout_)) return *layout_;
  auto& layouts = Layouts();
  for (const auto& kept : layouts)
    if (std::shared_ptr<const Layout> l = kept.lock(); l && fits(*l)) {
      layout_ = std::move(l);
      return *layout_;
    }
  const int w = art->Width, h = art->Height;
  auto made = std::make_shared<Layout>();
  Layout& l = *made;
  l.Art = art_;
  l.Width = w;
  l.Height = h;
  l.Index = index_;
  l.RowStart.assign(static_cast<size_t>(h) + 1, 0);
  for (int y = 0; y < h; ++y) {
    l.RowStart[y] = static_cast<int>(l.Runs.size());
    for (int x = 0; x < w; ++x) {
      if (!OnPiece(y * w + x)) continue;
      const int first = x;
      while (x + 1 < w && OnPiece(y * w + x + 1)) ++x;
      l.Runs.emplace_back(first, x);
    }
  }
  l.RowStart[h] = static_cast<int>(l.Runs.size());
  // The same keys the painters hash per pixel, taken at each block's first pixel.
  l.Blocks3 = (w + 2) / 3;
  l.Blocks2 = (w + 1) / 2;
  l.Noise3.resize(static_cast<size_t>(l.Blocks3) * ((h + 2) / 3));
  l.Noise2.resize(static_cast<size_t>(l.Blocks2) * ((h + 1) / 2));
  for (int by = 0; by < (h + 2) / 3; ++by)
    for (int bx = 0; bx < l.Blocks3; ++bx)
      l.Noise3[by * l.Blocks3 + bx] = VeduvezDamageArt::Noise(static_cast<uint32_t>(w * by + bx + 2053 * index_));
  for (int by = 0; by < (h + 1) / 2; ++by)
    for (int bx = 0; bx < l.Blocks2; ++bx)
      l.Noise2[by * l.Blocks2 + bx] = VeduvezDamageArt::Noise(static_cast<uint32_t>(by * w + bx + 2039 * index_));
  std::erase_if(layouts, [](const auto& kept) { return kept.expired(); });
  layouts.push_back(made);
  layout_ = std::move(made);
  return *layout_;
}

template <class Fn>
void VeduvezSkinPainter::ForEachOnPiece(int x0, int x1, int y0, int y1, Fn&& fn) {
  const Layout& l = PieceLayout();
  for (int y = y0; y <= y1; ++y)
    for (int r = l.RowStart[y]; r < l.RowStart[y + 1]; ++r) {
      const int from = std::max(x0, l.Runs[r].first), to = std::min(x1, l.Runs[r].second);
      for (int x = from; x <= to; ++x) fn(x, y);
    }
}

template <class Fn>
void VeduvezSkinPainter::ForEachOnRow(int y, int x0, int x1, Fn&& fn) {
  const Layout& l = *layout_;
  for (int r = l.RowStart[y]; r < l.RowStart[y + 1]; ++r) {
    const int from = std::max(x0, l.Runs[r].first), to = std::min(x1, l.Runs[r].second);
    for (int x = from; x <= to; ++x) fn(x);
  }
}

void VeduvezSkinPainter::PaintFootprint(const SkinStroke& s, Vec2 c, float along, float across, float strength,
                                        bool direct, bool ragged) {
  const int w = art_->Width, h = art_->Height;
  const Profile& p = profile_;
  float half = std::max(along, across);
  int x0 = std::max(0, mf::TruncToInt(std::floor(c.x - half)));
  int x1 = std::min(w - 1, mf::TruncToInt(std::ceil(c.x + half)));
  int y0 = std::max(0, mf::TruncToInt(std::floor(c.y - half)));
  int y1 = std::min(h - 1, mf::TruncToInt(std::ceil(c.y + half)));
  Vec2 u = s.LocalAxis;
  float scatterScale = s.Kind == VeduvezInjuryKind::Blast ? 1.4f : (s.Kind == VeduvezInjuryKind::Blunt ? 1.5f : 1.0f);
  float tier = ragged ? p.edgeTierScatter : 0.0f;
  // A stroke this weak cannot deepen an opened frame (its breach share stays at or below 0 whatever
  // the noise), so a pixel already opened to its frame, or cleared, stays as it is: a heap's crushing
  // bruises the same spots step after step.
  const bool settles = strength - 1 + p.breachScatter * scatterScale <= 0;
  // Without a core the mark's strength is the stroke's own, and a stroke no stronger than 1 keeps a bruise a
  // bruise: it leaves the pixel as it is wherever the noise takes the bruise's share to 0 or below, whatever
  // the rim gives (about half of a weak crushing stroke's bruised pixels).
  const bool bruiseOnly = !direct && (tier > 0 ? strength + tier : strength) <= 1;
  const float bruiseSpread = std::max(tier, p.bruiseScatter * scatterScale);
  // The rectangle holds the ellipse's square: each row is walked only across the ellipse.
  const EllipseRows rows(c, u, along, across);
  PieceLayout();
  for (int y = y0; y <= y1; ++y) {
    const auto [from, to] = rows.Row(y, x0, x1);
    if (from > to) continue;
    ForEachOnRow(y, from, to, [&](int x) {
      int cell = y * w + x;
      Vec2 o{x + 0.5f - c.x, y + 0.5f - c.y};
      float a = Vec2::Dot(o, u) / along;
      float b = (o.y * u.x - o.x * u.y) / across;
      float q = a * a + b * b;
      if (q >= 1) return;
      const float depth = depth_[cell];
      if (settles && depth >= 1 && (depth >= 2 || HasFrame(cell))) return;
      const bool bruise = bruiseOnly && depth < 1;
      float j = 0;
      if (bruise) {
        j = Jitter(cell, s.Seed);
        if (!(mf::Clamp01(strength + j * bruiseSpread) > 0)) return;
      }
      float rim = 1 + p.rimScatter * (2 * VeduvezDamageArt::Noise(static_cast<uint32_t>(cell) ^ s.Seed ^ 0x2545f491u) - 1);
      float e = std::sqrt(q) / rim;
      if (e >= 1) return;
      float gate = mf::Clamp01(1 - e);
      bool core = false;
      float px = strength, falloff;
      if (direct) {
        core = e <= p.coreShare;
        px = core ? strength : p.ringShare * strength;
        falloff = mf::Clamp01(1 - e - p.coreShare);
      } else {
        falloff = mf::Clamp01(1 - e);
      }
      if (!bruise) j = Jitter(cell, s.Seed);
      Mark(cell, px, falloff, gate, core, scatterScale, tier, s.Seed, j);
    });
  }
}

// Inlined into the footprint, passage and edge loops: it runs once per painted pixel.
__attribute__((always_inline)) inline void VeduvezSkinPainter::Mark(int cell, float strength, float falloff,
                                                                    float gate, bool core, float scatterScale,
                                                                    float tierScatter, uint32_t seed, float j) {
  if (falloff <= 0 || gate <= 0) return;
  const Profile& p = profile_;
  float a = depth_[cell];
  float before = a;
  float tested = tierScatter > 0 ? strength + tierScatter * j : strength;
  if (a < 1 && tested * gate <= 1) {
    float v = mf::Clamp01(strength + j * std::max(tierScatter, p.bruiseScatter * scatterScale)) * falloff;
    if (!(v > 0)) return;
    const float deeper = a + (1 - a) * v;
    if (deeper == a) return;
    depth_[cell] = deeper;
    if (deeper < 1)
      ComposeBruise(cell, deeper);
    else
      ComposeCell(cell);
    return;
  }
  if (HasFrame(cell)) {
    float k = mf::Clamp01(
        strength - 1 +
        p.breachScatter * (2 * VeduvezDamageArt::Noise(static_cast<uint32_t>(cell) ^ seed ^ 0x9e3779b9u) - 1) *
            scatterScale);
    if (core) k = 1 - std::pow(1 - k, p.coreSharpen);
    float b = std::max(a, 1.0f);
    depth_[cell] = std::max(b, std::min(3.0f, b + k * falloff * (b >= 2 ? p.structureShare : 1.0f)));
  } else if (a < 2) {
    depth_[cell] = 2;
  }
  if (depth_[cell] != before) ComposeCell(cell);
}

void VeduvezSkinPainter::PaintPassage(const SkinStroke& s) {
  const int w = art_->Width, h = art_->Height;
  const Profile& p = profile_;
  Vec2 half{w / 2.0f, h / 2.0f};
  Vec2 E = s.LocalPoint * ppu_ + half, X = s.LocalEnd * ppu_ + half;
  Vec2 wpp = s.WorldPerPixel;
  float sc = mf::Clamp(std::sqrt(std::max(s.Dose, 0.0f) / p.shotEnergyReference), 0.42f, 1.65f);
  float R = sc * p.shotSurfaceRadius;
  float W = std::min(0.8f * R, sc * p.shotChannelRadius);
  float S = StrengthFor(s.Dose);
  Vec2 T = Vec2::Scale(X - E, wpp);
  float L2 = T.SqrLength(), L = std::sqrt(L2);
  float rx = R / wpp.x, ry = R / wpp.y;
  int x0 = std::max(0, mf::TruncToInt(std::floor(std::min(E.x, X.x) - rx)));
  int x1 = std::min(w - 1, mf::TruncToInt(std::ceil(std::max(E.x, X.x) + rx)));
  int y0 = std::max(0, mf::TruncToInt(std::floor(std::min(E.y, X.y) - ry)));
  int y1 = std::min(h - 1, mf::TruncToInt(std::ceil(std::max(E.y, X.y) + ry)));
  // A pixel is marked only where its falloff is above 0, nearer than rho - cw; that grows with the
  // noise (0 to 1; W is at most 0.8 R), to R - W. Pixels farther than that are dropped before the
  // square root and the noise, with a margin so that rounding never drops one that is marked, and
  // each row is walked only across the capsule of that radius around the passage.
  const float farthest = 1.01f * (R - W), farthest2 = farthest * farthest;
  const Layout& l = PieceLayout();
  for (int y = y0; y <= y1; ++y) {
    const auto [from, to] = CapsuleRow(y, E, T, wpp, farthest, x0, x1);
    if (from > to) continue;
    ForEachOnRow(y, from, to, [&](int x) {
      int cell = y * w + x;
      Vec2 o = Vec2::Scale(Vec2{x + 0.5f, y + 0.5f} - E, wpp);
      float t = L2 > 1e-6f ? mf::Clamp01(Vec2::Dot(o, T) / L2) : 0.0f;
      const Vec2 off = o - T * t;
      const float d2 = off.SqrLength();
      if (d2 >= farthest2) return;
      float d = std::sqrt(d2);
      float n = l.Noise3[(y / 3) * l.Blocks3 + x / 3];
      float rho = R * (0.83f + 0.17f * n);
      float cw = W * (0.86f + 0.14f * n);
      // The falloff's share: at or below 0 the pixel is left as it is (and then d >= rho too).
      const float share = (rho - d - cw) / rho;
      if (!(share > 0)) return;
      float hh = mf::SmoothStep(0, 1, L * std::min(t, 1 - t) / R);
      float f = 0.54f + 0.46f * (1 - hh);
      bool core = d <= cw;
      float strength = core ? S : S * p.ringShare;
      Mark(cell, strength, f * mf::Clamp01(share), f * mf::Clamp01(1 - d / rho), core, 1, 0, s.Seed,
           Jitter(cell, s.Seed));
    });
  }
}

void VeduvezSkinPainter::PaintEdgePatch(const SkinStroke& s) {
  const int w = art_->Width, h = art_->Height;
  const Profile& p = profile_;
  auto strengthOf = [&](float x) {
    float wear = std::min(x, p.edgeFinishBudget) * p.edgeFinishGain +
                 std::max(x - p.edgeFinishBudget, 0.0f) * p.edgeInnerGain;
    return wear <= 0 ? 0.0f : std::min(p.strengthCeiling, wear / p.edgeStrengthReference);
  };
  float c = strengthOf(s.Dose), c0 = strengthOf(s.EarlierDose);
  Vec2 half{w / 2.0f, h / 2.0f};
  Vec2 P = AnchorToSurface(s.LocalPoint * ppu_ + half);
  Vec2 F = AnchorToSurface(s.LocalFrom * ppu_ + half);
  Vec2 wpp = s.WorldPerPixel;
  Vec2 T = Vec2::Scale(F - P, wpp);
  float v = mf::Clamp(s.Reach * s.EdgeAspect, 0.012f, 0.4f);
  float rx = s.Reach / wpp.x, ry = s.Reach / wpp.y;
  int x0 = std::max(0, mf::TruncToInt(std::floor(std::min(P.x, F.x) - rx)));
  int x1 = std::min(w - 1, mf::TruncToInt(std::ceil(std::max(P.x, F.x) + rx)));
  int y0 = std::max(0, mf::TruncToInt(std::floor(std::min(P.y, F.y) - ry)));
  int y1 = std::min(h - 1, mf::TruncToInt(std::ceil(std::max(P.y, F.y) + ry)));
  const Layout& l = PieceLayout();
  ForEachOnPiece(x0, x1, y0, y1, [&](int x, int y) {
      int cell = y * w + x;
      Vec2 o = Vec2::Scale(Vec2{x + 0.5f, y + 0.5f} - P, wpp);
      float n = 0.84f + 0.16f * l.Noise2[(y / 2) * l.Blocks2 + x / 2];
      float z = VeduvezDamageArt::Noise(static_cast<uint32_t>(cell) ^ s.Seed ^ 0x27d4eb2fu);
      float coverage = EdgeCoverage(o, s.LocalAxis, n * s.Reach, s.EdgeAspect);
      if (T.SqrLength() > v * v) coverage = std::max(coverage, ChaseCoverage(o, T, v * n));
      bool frame = HasFrame(cell);
      float goal = SlashGoal((c + p.edgeTierScatter * (2 * z - 1)) * coverage, frame);
      float earlier = SlashGoal(c0 * EdgeCoverage(o, s.LocalAxis, n * s.EarlierReach, s.EdgeAspect), frame);
      if (goal > earlier && goal > depth_[cell]) {
        depth_[cell] = goal;
        ComposeCell(cell);
      }
    });
}

void VeduvezSkinPainter::RepairPixels(float share) {
  if (pixels_.empty() || !art_) return;
  float step = std::min(share, 1.0f) * profile_.repairSpan;
  for (size_t i = 0; i < depth_.size(); ++i) {
    if (depth_[i] <= 0) continue;
    depth_[i] = std::max(0.0f, depth_[i] - step);
    ComposeCell(static_cast<int>(i));
  }
}

// Inlined into the marks: most marked pixels are bruises still below the first layer.
__attribute__((always_inline)) inline void VeduvezSkinPainter::ComposeBruise(int cell, float a) {
  const VeduvezDamageArt::Piece& art = *art_;
  const Pixel lo = art.Base[cell], hi = art.Hurt[cell];
  const float t = std::max(a, 0.0f);  // below 1 (callers test the depth against 1 first, so never NaN)
  const Pixel out(BlendBetween(lo.r, hi.r, t), BlendBetween(lo.g, hi.g, t), BlendBetween(lo.b, hi.b, t),
                  art.Surface == VeduvezDamageArt::Material::Jelly ? BlendBetween(lo.a, hi.a, t) : lo.a);
  if (!(pixels_[cell] == out)) {
    pixels_[cell] = out;
    dirty_ = true;
    MarkChanged(cell);
  }
}

void VeduvezSkinPainter::ComposeCell(int cell) {
  const VeduvezDamageArt::Piece& art = *art_;
  float a = depth_[cell];
  if (a < 1) {
    ComposeBruise(cell, a);
    return;
  }
  bool frame = HasFrame(cell);
  Pixel out;
  if (a >= 3 || (a >= 2 && !frame)) {
    out = Pixel(0, 0, 0, 0);
  } else {
    Pixel lo, hi;
    float t;
    Pixel wound = VeduvezDamageArt::WoundColor(art.Surface);
    if (a < 1) {
      lo = art.Base[cell];
      hi = art.Hurt[cell];
      t = std::max(a, 0.0f);
    } else if (a < 2) {
      lo = art.Hurt[cell];
      hi = frame ? art.Inner[cell] : wound;
      t = a - 1;
    } else {
      lo = art.Inner[cell];
      hi = wound;
      t = mf::Clamp01((a - 2) * profile_.wornTint);
    }
    out = Pixel(BlendChannel(lo.r, hi.r, t), BlendChannel(lo.g, hi.g, t), BlendChannel(lo.b, hi.b, t),
                art.Surface == VeduvezDamageArt::Material::Jelly ? BlendChannel(lo.a, hi.a, t) : art.Base[cell].a);
  }
  if (!(pixels_[cell] == out)) {
    pixels_[cell] = out;
    dirty_ = true;
    MarkChanged(cell);
  }
}

// ---------------------------------------------------------------------------
// Upload, tint and release

void VeduvezSkinPainter::Flush() {
  if (pixels_.empty() || !dirty_ || !art_) return;
  if (!texture_) CreateSkin();
  if (!texture_) return;
  if (changedFirst_ <= changedLast_)
    texture_->SetPixels(pixels_, static_cast<size_t>(changedFirst_),
                        static_cast<size_t>(changedLast_) - static_cast<size_t>(changedFirst_) + 1);
  texture_->Apply();
  dirty_ = false;
  changedFirst_ = INT_MAX;
  changedLast_ = -1;
  ++uploads_;
}

void VeduvezSkinPainter::CreateSkin() {
  std::string name = "Character skin " + std::to_string(index_);
  texture_ = PixelLandscape::Texture(pixels_, art_->Width, art_->Height, name);
  if (!texture_) return;
  sprite_ = engine::Sprite::Create(texture_, engine::Rect{0, 0, static_cast<float>(art_->Width),
                                                          static_cast<float>(art_->Height)},
                                   {0.5f, 0.5f}, ppu_, name);
  if (engine::SpriteRenderer* drawer = Drawer()) {
    catalogSprite_ = drawer->GetSprite();
    drawer->SetSprite(sprite_);
  }
  EnsureTint();
}

void VeduvezSkinPainter::EnsureTint() {
  engine::SpriteRenderer* drawer = Drawer();
  if (!drawer) return;
  engine::Color c = highlighted_ ? engine::Color{0.82f, 1, 0.89f, 1} : engine::Color{1, 1, 1, 1};
  if (dead_) {
    ReadProfile();
    float k = profile_.deadBrightness;
    k = std::max(k, deadFloor_);
    c.r *= k;
    c.g *= k;
    c.b *= k;
  }
  c.a = 1;
  drawer->SetColor(c);
}

void VeduvezSkinPainter::SetHighlight(bool value) {
  if (highlighted_ == value) return;
  highlighted_ = value;
  EnsureTint();
}

void VeduvezSkinPainter::SetDead(bool value) {
  if (dead_ == value) return;
  dead_ = value;
  EnsureTint();
}

void VeduvezSkinPainter::Release() {
  pending_.clear();
  if (engine::SpriteRenderer* drawer = Drawer())
    if (sprite_ && drawer->GetSprite() == sprite_) drawer->SetSprite(catalogSprite_);
  catalogSprite_.reset();
  engine::Release(sprite_);
  engine::Release(texture_);
  pixels_.clear();
  depth_.clear();
  layout_.reset();
  dirty_ = false;
  changedFirst_ = INT_MAX;
  changedLast_ = -1;
}

void VeduvezSkinPainter::OnDestroy() { Release(); }
