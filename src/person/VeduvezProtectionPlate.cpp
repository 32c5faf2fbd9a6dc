/*
 * Models one armour plate as a grid of art pixels, with a dent value per pixel and one strength
 * value for the whole plate. Once bound to a body part, incoming contacts are traced against the
 * pixels that are still solid, weakened by the plate's condition, and then worn into it by Scar.
 * Scar repaints only the pixel copy in memory, and FlushPixels must run afterwards to show it.
 * When strength reaches zero the plate retires: it hides, unlinks from the limb and takes its mass
 * back off.
 */
#include "person/VeduvezProtectionPlate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "art/person/VeduvezVonnelPersonArt.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using engine::Vec2;

namespace {

constexpr float kDarkSteel[3] = {0.14f, 0.19f, 0.23f};
constexpr float kScratch[3] = {0.84f, 0.87f, 0.80f};

Vec2 RectCentre(const VeduvezIntRect& r) {
  return {static_cast<float>(r.x) + r.width * 0.5f, static_cast<float>(r.y) + r.height * 0.5f};
}

// Floors instead of truncating, so -0.3 becomes -1 and falls outside the grid instead of landing
// on pixel 0. NaN and both infinities become the lowest int, which Sample rejects as negative.
int FloorOrMin(float v) {
  if (!std::isfinite(v) || v < static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (v > static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(std::floor(v));
}

}  // namespace

// The region sets strength and barrier together: 430 and 1.92 for region 0, 540 and 2.12 for
// regions 1 and 2, 265 and 1.72 for the rest. A mass that is not finite or not above zero counts
// as 0.
VeduvezProtectionPlate::VeduvezProtectionPlate(int region, VeduvezIntRect rect, std::vector<Pixel> pixels, float mass,
                                               VeduvezPersonHooksPtr feedback, bool hasDecorativeCrest)
    : Region(region),
      ArtRect(rect),
      frameCapacity_(region == 0 ? 430.0f : (region == 1 || region == 2 ? 540.0f : 265.0f)),
      barrier_(region == 0 ? 1.92f : (region == 1 || region == 2 ? 2.12f : 1.72f)),
      addedMass_(std::isfinite(mass) && mass > 0 ? mass : 0.0f),
      frameLeft_(frameCapacity_),
      decorativeCrest_(hasDecorativeCrest),
      effects_(std::move(feedback)) {
  // Sides are raised to at least 1 so that the texture has a pixel even for an empty rectangle.
  // ArtRect keeps the given size, so Sample still finds nothing on such a plate.
  const size_t n = static_cast<size_t>(std::max(rect.width, 1)) * std::max(rect.height, 1);
  pixels.resize(n);
  // This unworn copy must be taken before the move below. Scar mixes its colours from it each
  // time, so repeated hits do not tint a pixel that is already tinted.
  original_ = pixels;
  painted_ = std::move(pixels);
  dents_.assign(n, 0.0f);
  const std::string name = "Protective plate " + std::to_string(region);
  texture_ = PixelLandscape::Texture(painted_, std::max(rect.width, 1), std::max(rect.height, 1), name);
  sprite_ = engine::Sprite::Create(texture_, {0, 0, static_cast<float>(texture_->Width()), static_cast<float>(texture_->Height())},
                                   {0.5f, 0.5f}, PixelsPerUnit, name);
  engine::SceneObject* obj = engine::SceneObject::Create(name);
  auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(sprite_);
  visualObject_ = engine::Ref<engine::SceneObject>(obj);
  visual_ = engine::Ref<engine::SpriteRenderer>(renderer);
}

VeduvezProtectionPlate::~VeduvezProtectionPlate() { Dispose(); }

engine::SpriteRenderer* VeduvezProtectionPlate::Visual() const { return visual_.Get(); }

uint32_t VeduvezProtectionPlate::QueryId() const {
  const engine::SceneObject* obj = visualObject_.Get();
  return obj ? obj->InstanceId() : 0;
}

bool VeduvezProtectionPlate::Intact() const {
  const engine::SpriteRenderer* v = visual_.Get();
  // Visibility is part of being intact: a disabled renderer or an inactive parent stops the plate
  // from protecting, even with strength left.
  return frameLeft_ > 0 && v && v->Enabled() && v->OwnerPtr()->ActiveInHierarchy();
}

float VeduvezProtectionPlate::Dent(int x, int y) const {
  if (x < 0 || y < 0 || x >= ArtRect.width || y >= ArtRect.height) return 0;
  return dents_[static_cast<size_t>(y) * ArtRect.width + x];
}

// Shows the plate on an item piece without wearing it. The carrier is set, which Trace needs, but
// mounted_ stays false, so no mass is added and Retire takes none off.
void VeduvezProtectionPlate::PositionLoose(VeduvezPart* itemPiece, Vec2 portraitCentre, int order) {
  engine::SceneObject* obj = visualObject_.Get();
  if (!obj || !itemPiece) return;
  carrier_ = engine::Ref<VeduvezPart>(itemPiece);
  obj->SetParent(itemPiece->OwnerPtr(), false);
  obj->SetLocalPosition((RectCentre(ArtRect) - portraitCentre) / PixelsPerUnit);
  obj->SetLocalRotation(0);
  obj->SetLocalScale({1, 1});
  if (engine::SpriteRenderer* v = visual_.Get()) v->SetSortingOrder(order);
}

// Ratio of the layout's piece to the base piece, corrected for pixel density. A piece 24 wide over
// a base of 20 gives 1.2, or 0.6 if the layout has twice the pixels per unit. A region unknown to
// either table gives 1.
Vec2 VeduvezProtectionPlate::FittedScale(const VeduvezCharacterLayout& layout) const {
  const auto& base = VeduvezVonnelPersonArt::Pieces();
  if (Region < 0 || Region >= static_cast<int>(layout.Pieces.size()) || Region >= static_cast<int>(base.size()))
    return {1, 1};
  const VeduvezIntRect a = layout.Pieces[static_cast<size_t>(Region)].Rect;
  const VeduvezIntRect b = base[static_cast<size_t>(Region)].Rect;
  const float k = PixelsPerUnit / static_cast<float>(std::max(layout.PixelsPerUnit, 1));
  return {b.width > 0 ? static_cast<float>(a.width) / b.width * k : k,
          b.height > 0 ? static_cast<float>(a.height) / b.height * k : k};
}

Vec2 VeduvezProtectionPlate::FittedOffset(const VeduvezCharacterLayout& layout) const {
  const auto& base = VeduvezVonnelPersonArt::Pieces();
  if (Region < 0 || Region >= static_cast<int>(base.size())) return {};
  // Measured against the base piece, not the layout's, and scaled afterwards, so the plate keeps
  // its relative place on a resized limb.
  const Vec2 offset = (RectCentre(ArtRect) - RectCentre(base[static_cast<size_t>(Region)].Rect)) / PixelsPerUnit;
  return Vec2::Scale(offset, FittedScale(layout));
}

void VeduvezProtectionPlate::AdjustCarrierMass(float change) {
  VeduvezPart* limb = carrier_.Get();
  engine::RigidBody* rb = limb ? limb->RigidBody.Get() : nullptr;
  if (!rb) return;
  // The lower limit keeps the body's mass above zero when a plate comes off.
  rb->SetMass(std::max(rb->Mass() + change, 0.01f));
  VeduvezBody* person = limb->Owner.Get();
  if (person && person->SeatedIn() && effects_) effects_->AddPassengerMass(*person, change, *limb);
}

void VeduvezProtectionPlate::BindTo(VeduvezPart* limb, const VeduvezCharacterLayout& layout) {
  engine::SceneObject* obj = visualObject_.Get();
  // The mounted_ test makes a second call do nothing; otherwise the plate's mass would be added
  // twice and taken off once.
  if (mounted_ || !Intact() || !limb || !obj) return;
  carrier_ = engine::Ref<VeduvezPart>(limb);
  mounted_ = true;
  limb->Protection = engine::Ref<VeduvezProtectionPlate>(this);
  obj->SetParent(limb->OwnerPtr(), false);
  obj->SetLocalScale(FittedScale(layout));
  obj->SetLocalPosition(FittedOffset(layout));
  obj->SetLocalRotation(0);
  if (engine::SpriteRenderer* v = visual_.Get())
    v->SetSortingOrder((limb->Renderer.Get() ? limb->Renderer->SortingOrder() : 0) + 1);
  // Reads carrier_, so it has to follow the assignment above. Retire applies the same amount with
  // the opposite sign.
  AdjustCarrierMass(addedMass_);
}

Vec2 VeduvezProtectionPlate::PixelAt(Vec2 world) const {
  const engine::SceneObject* obj = visualObject_.Get();
  if (!obj) return {-1, -1};
  const Vec2 local = obj->InverseTransformPoint(world);
  // The sprite's pivot is its middle, so half the size is added to count from the corner: on a
  // plate 20 pixels wide, local x = 0 is pixel 10.
  return local * PixelsPerUnit + Vec2{ArtRect.width * 0.5f, ArtRect.height * 0.5f};
}

// Gives the pixel's index, or -1 where nothing stops a hit: outside the grid, on transparent art,
// or where the dent has reached its limit.
int VeduvezProtectionPlate::Sample(Vec2 pixel) const {
  const int x = FloorOrMin(pixel.x), y = FloorOrMin(pixel.y);
  if (x < 0 || y < 0 || x >= ArtRect.width || y >= ArtRect.height) return -1;
  // Rows from 67 up belong to the crest, which is part of the picture but does not protect.
  if (decorativeCrest_ && Region == 0 && y >= 67) return -1;
  const int index = x + y * ArtRect.width;
  return original_[static_cast<size_t>(index)].a != 0 && dents_[static_cast<size_t>(index)] < DentLimit ? index : -1;
}

// Clips the ray to the plate's rectangle in pixel space, then walks it to the first solid pixel.
// `length` counts multiples of `direction`, so it is a distance only for a unit vector. On a miss,
// `point` and `normal` hold just the start and the reversed direction.
bool VeduvezProtectionPlate::Trace(Vec2 start, Vec2 direction, float length, Vec2& point, Vec2& normal) const {
  point = start;
  normal = -direction;
  const VeduvezPart* carrier = carrier_.Get();
  if (!Intact() || !carrier || !carrier->OwnerPtr()->ActiveInHierarchy()) return false;
  const engine::Collider* c = carrier->Collider.Get();
  if (!c || !c->Enabled()) return false;
  if (!start.IsFinite() || !direction.IsFinite() || !std::isfinite(length)) return false;
  const Vec2 a = PixelAt(start);
  const Vec2 step = PixelAt(start + direction) - a;
  const float size[2] = {static_cast<float>(ArtRect.width), static_cast<float>(ArtRect.height)};
  const float av[2] = {a.x, a.y}, sv[2] = {step.x, step.y};
  float t0 = 0, t1 = length;
  for (int k = 0; k < 2; ++k) {
    // A ray that hardly moves along this axis cannot be divided by its step; it either lies within
    // the plate's extent already or misses.
    if (std::fabs(sv[k]) < 1e-5f) {
      if (!(av[k] >= 0 && av[k] < size[k])) return false;
      continue;
    }
    // Entry and exit along one axis. With a size of 20, a start at -5 and a step of 10, the ray is
    // inside from 0.5 to 2.5.
    const float e0 = -av[k] / sv[k], e1 = (size[k] - av[k]) / sv[k];
    t0 = std::max(t0, std::min(e0, e1));
    t1 = std::min(t1, std::max(e0, e1));
  }
  if (t1 < t0) return false;
  const float span = t1 - t0;
  // Samples lie at most 0.65 pixels apart, so that thin remains are hard to step over. A span of 2
  // at 10 pixels per unit gives 31 intervals.
  const int n = std::max(1, static_cast<int>(std::ceil(span / (0.65f / std::max(step.Length(), 0.001f)))));
  for (int i = 0; i <= n; ++i) {
    const float t = t0 + span * static_cast<float>(i) / static_cast<float>(n);
    const Vec2 px = a + step * t;
    if (Sample(px) < 0) continue;
    point = start + direction * t;
    const int hx = FloorOrMin(px.x), hy = FloorOrMin(px.y);
    auto empty = [&](int dx, int dy) {
      return Sample({static_cast<float>(hx + dx) + 0.5f, static_cast<float>(hy + dy) + 0.5f}) < 0 ? 1.0f : 0.0f;
    };
    // Looks two pixels to each side and points toward the open one: empty on the right and solid
    // on the left gives nx = 1. Inside solid plate both are 0 and the reversed direction stays.
    const float nx = empty(2, 0) - empty(-2, 0), ny = empty(0, 2) - empty(0, -2);
    if (nx * nx + ny * ny > 0.1f) {
      const engine::SceneObject* obj = visualObject_.Get();
      normal = obj->TransformVector({nx, ny}).Normalized();
    }
    if (Vec2::Dot(normal, direction) > 0) normal = -normal;
    return true;
  }
  return false;
}

bool VeduvezProtectionPlate::Covers(Vec2 bodyPoint, Vec2 direction, Vec2& surface) const {
  Vec2 d = direction.SqrLength() > 0.001f ? direction.Normalized() : Vec2{1, 0};
  if (d.SqrLength() <= 0) d = {1, 0};
  Vec2 normal;
  // Starts 0.7 ahead of the body point and ends 0.15 behind it, because the plate's surface may
  // lie on either side of that point.
  return Trace(bodyPoint - d * 0.7f, d, 0.85f, surface, normal);
}

float VeduvezProtectionPlate::ResistRound(Vec2 point, float dose) {
  if (!Intact()) return 0;
  const int index = Sample(PixelAt(point));
  if (index < 0) return 0;
  // Dent and strength are read before Scar, so the round meets the plate as it was and not as it
  // leaves it.
  const float d = dents_[static_cast<size_t>(index)];
  const float f = frameLeft_ / frameCapacity_;
  Scar(point, dose, 5.8f);
  // A fresh plate of region 1 returns its full 2.12. At half strength and on a half-worn pixel
  // that is 2.12 * 0.5 * 0.66, about 0.70.
  return barrier_ * (1 - d / DentLimit) * (0.32f + 0.68f * std::clamp(f, 0.0f, 1.0f));
}

void VeduvezProtectionPlate::Scar(Vec2 point, float dose, float radius) {
  if (!Intact() || !std::isfinite(dose) || !(dose > 0) || !point.IsFinite() || !std::isfinite(radius)) return;
  const Vec2 p = PixelAt(point);
  // Strength drops by the dose alone, whichever pixels are reached: a dose of 100 costs 52.
  frameLeft_ = std::max(frameLeft_ - 0.52f * dose, 0.0f);
  const int w = ArtRect.width, h = ArtRect.height;
  // The circle's bounds, cut to the grid. A centre at x = 3 with radius 5.8 covers columns 0 to 9;
  // a circle wholly outside leaves an empty range.
  const int x0 = std::max(0, static_cast<int>(std::floor(std::max(p.x - radius, -1.0f)))),
            x1 = std::min(w - 1, static_cast<int>(std::ceil(std::min(p.x + radius, static_cast<float>(w))))),
            y0 = std::max(0, static_cast<int>(std::floor(std::max(p.y - radius, -1.0f)))),
            y1 = std::min(h - 1, static_cast<int>(std::ceil(std::min(p.y + radius, static_cast<float>(h)))));
  for (int i = y0; i <= y1; ++i)
    for (int j = x0; j <= x1; ++j) {
      const size_t k = static_cast<size_t>(i) * w + j;
      const Pixel& o = original_[k];
      if (o.a == 0) continue;
      const float u = (Vec2{j + 0.5f, i + 0.5f} - p).Length();
      if (u > radius) continue;
      // Wear falls off linearly from the centre. With a dose of 20, a pixel at half the radius
      // gains 0.5 * 20 * 1.16 = 11.6.
      dents_[k] = std::min(dents_[k] + (1 - u / radius) * dose * 1.16f, DentLimit);
      const float v = dents_[k] / DentLimit;
      if (v >= 1) {
        // Cleared to match Sample, which treats the same dent value as a hole.
        painted_[k] = Pixel(0, 0, 0, 0);
        continue;
      }
      float c[3] = {o.r / 255.0f, o.g / 255.0f, o.b / 255.0f};
      const float t = std::min(v, 0.85f);
      for (int q = 0; q < 3; ++q) c[q] += (kDarkSteel[q] - c[q]) * t;
      // Light scratches on every fifth diagonal, for slight wear only; past 0.35 the next repaint
      // leaves them out.
      if (v > 0.12f && v < 0.35f && (i + j) % 5 == 0)
        for (int q = 0; q < 3; ++q) c[q] += (kScratch[q] - c[q]) * 0.55f;
      auto channel = [](float x) { return static_cast<uint8_t>(std::nearbyint(std::clamp(x, 0.0f, 1.0f) * 255)); };
      painted_[k] = Pixel(channel(c[0]), channel(c[1]), channel(c[2]), o.a);
    }
  dirty_ = true;
  // Retire makes Intact false, so later calls return early and the break is shown once.
  if (frameLeft_ <= 0) {
    if (effects_) {
      const engine::SceneObject* obj = visualObject_.Get();
      effects_->PlateBreak(obj ? obj->Position().xy() : point);
    }
    Retire();
  }
}

void VeduvezProtectionPlate::FilterContact(VeduvezInjurySpec& injury, bool showEffects) {
  Vec2 surface;
  if (!Intact() || !Covers(injury.Point, injury.Direction, surface)) return;
  // The trace stops on the first solid sample; a hair further along keeps a hit on the plate's very edge solid.
  const Vec2 d = injury.Direction.SqrLength() > 0.001f ? injury.Direction.Normalized() : Vec2{1, 0};
  const int index = Sample(PixelAt(surface + d * 1e-4f));
  if (index < 0) return;
  const float dent = dents_[static_cast<size_t>(index)];
  // Condition from 0 to 1: the hit pixel's remaining thickness times a share that falls with
  // overall strength, but not below 0.3.
  const float c = std::clamp((1 - dent / DentLimit) * (0.3f + 0.7f * std::clamp(frameLeft_ / frameCapacity_, 0.0f, 1.0f)),
                             0.0f, 1.0f);
  const bool blast = injury.Kind == VeduvezInjuryKind::Blast;
  const float k = blast ? 0.36f : (injury.Kind == VeduvezInjuryKind::Blunt ? 0.57f : 0.92f);
  // On a fresh plate a blast keeps 64% of its amount, a blunt hit 43% and other kinds 8%.
  const float factor = 1 - k * c;
  const float a = injury.Amount;
  injury.Amount = a * factor;
  // An unset surface dose starts from the amount before reduction, which is why that was saved in
  // `a`.
  injury.SurfaceDose = factor * (injury.SurfaceDose > 0 ? injury.SurfaceDose : a);
  // Wear follows the unreduced amount, and a blast spreads it over a much wider circle.
  Scar(surface, blast ? a * 1.3f : a * 0.8f, blast ? 18.0f : 5.8f);
  if (showEffects && effects_) effects_->MetalImpact(surface, injury.Direction);
  // A sharp hit that is mostly stopped arrives as a blunt one. With 0.92 this needs a condition
  // above about 0.71.
  if (factor < 0.35f && (injury.Kind == VeduvezInjuryKind::Puncture || injury.Kind == VeduvezInjuryKind::Stab ||
                         injury.Kind == VeduvezInjuryKind::Cut)) {
    injury.Kind = VeduvezInjuryKind::Blunt;
    injury.Projectile = false;
  }
}

void VeduvezProtectionPlate::Retire() {
  frameLeft_ = 0;
  if (engine::SpriteRenderer* v = visual_.Get()) v->SetEnabled(false);
  if (!mounted_) return;
  if (VeduvezPart* limb = carrier_.Get()) {
    // Cleared only while the limb still points here, so a plate bound to it later keeps its link.
    if (limb->Protection.Get() == this) limb->Protection = engine::Ref<VeduvezProtectionPlate>();
    AdjustCarrierMass(-addedMass_);
  }
  mounted_ = false;
}

void VeduvezProtectionPlate::FlushPixels() {
  if (!dirty_ || disposed_ || !texture_) return;
  texture_->SetPixels(painted_);
  texture_->Apply();
  dirty_ = false;
}

void VeduvezProtectionPlate::Dispose() {
  if (disposed_) return;
  // Has to run before the releases, since it still uses the renderer and hands the mass back to
  // the limb.
  Retire();
  disposed_ = true;
  if (engine::SceneObject* obj = visualObject_.Get()) {
    obj->SetActive(false);
    engine::Release(visualObject_);
  }
  engine::Release(sprite_);
  engine::Release(texture_);
}
