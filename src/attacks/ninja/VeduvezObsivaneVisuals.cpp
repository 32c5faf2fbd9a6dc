/*
 * Draws the gaze attack's effects from a small set of painted sprites and two kinds of line. The
 * show calls (ShowFocus, Impact, Ignite and the bursts built on them) store state or start records
 * in three fixed pools, and Tick then ages, moves and redraws whatever is active. Every show call
 * runs Prepare first, so the scene pieces come into being on first use and again after Release.
 * Nearly all variation comes from hashing one shared counter, generation_, so the same calls in
 * the same order give the same picture.
 */
#include "attacks/ninja/VeduvezObsivaneVisuals.h"

#include <cmath>
#include <string>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/ninja/VeduvezNinjaFx.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "person/VeduvezVonnelPerson.h"

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using engine::mathf::Clamp01;
using engine::mathf::SmoothStep01;
using ninja_fx::Noise;

namespace {
constexpr float kPi = engine::kPi;
// Pieces in front use fixed sorting orders above this, from 25027 for the sight line to 25043 for
// embers. The aura and seal are instead placed just behind the reference renderer's own order.
constexpr int kFront = 25000;
struct Polar {
  float u, v, r, theta;
};
// Samples at pixel centres and maps the square to -1..1, so r is 1 at the middle of an edge and
// about 1.41 in a corner. With n = 64, x = 0 gives u = -0.984.
Polar At(int x, int y, int n) {
  const float u = ((x + 0.5f) / n) * 2 - 1, v = ((y + 0.5f) / n) * 2 - 1;
  return {u, v, std::sqrt(u * u + v * v), std::atan2(v, u)};
}
}  // namespace

// ---- art, painted once for every gaze fighter ----

std::vector<engine::Color32> VeduvezObsivaneVisuals::Art::GlowPixels() {
  return ninja_fx::PaintPixels(64, 64, [](int x, int y) {
    const Polar p = At(x, y, 64);
    // The second factor stays 1 until r = 0.75 and then falls to 0 at r = 1, so the bell curve
    // ends before the picture's border. At r = 0.5 the alpha is exp(-2), about 0.14.
    return Color(1, 1, 1, std::exp(-8 * p.r * p.r) * Clamp01(4 * (1 - p.r)));
  });
}

std::vector<engine::Color32> VeduvezObsivaneVisuals::Art::RingPixels() {
  return ninja_fx::PaintPixels(64, 64, [](int x, int y) {
    const Polar p = At(x, y, 64);
    // Two sines of different period push the radius up to 0.03 off 0.75, which makes the ring
    // uneven. A pixel 0.03 away from R still has exp(-1.04), about 0.35, of the full strength.
    const float R = 0.75f + 0.018f * std::sin(12 * p.theta) + 0.012f * std::sin(5 * p.theta + 1.3f);
    const float k = 34 * (p.r - R);
    return Color(1, 1, 1, std::exp(-k * k) * (0.72f + 0.28f * std::fabs(std::sin(6 * p.theta))));
  });
}

std::vector<engine::Color32> VeduvezObsivaneVisuals::Art::ShardPixels() {
  return ninja_fx::PaintPixels(8, 8, [](int x, int y) {
    const Polar p = At(x, y, 8);
    // A diamond with its upper and lower tips cut: at 8 pixels the top row has v = 0.875, leaving
    // |u| below 0.37, so just the two middle pixels are opaque.
    return Color(1, 1, 1, std::fabs(p.u) + 0.72f * std::fabs(p.v) < 1 ? 1.0f : 0.0f);
  });
}

// Strength of one comma-shaped mark: a disc of radius 0.145 centred 0.5 out at the given angle,
// and a tail that follows the circle of radius 0.5 counter-clockwise from it.
float VeduvezObsivaneVisuals::Art::Tomoe(float u, float v, float angle) {
  const Vec2 centre(0.5f * std::cos(angle), 0.5f * std::sin(angle));
  const float head = Clamp01(28 * (0.145f - Vec2::Distance({u, v}, centre)));
  float rho = std::atan2(v, u) - angle;
  // Wraps the angle into 0..2 pi so the tail runs on across the seam of atan2. For the mark at
  // 4.19, a pixel at -1.6 gives -5.79, which becomes 0.49 and lies in the tail.
  rho -= 2 * kPi * std::floor(rho / (2 * kPi));
  float tail = 0;
  if (rho >= 0.12f && rho <= 1.22f) {
    // Along the tail t goes from 0 to 1 while the half-width narrows from 0.095 to 0.018; the
    // strength drops to 0.55 at the end.
    const float t = Clamp01((rho - 0.12f) / 1.1f), w = 0.095f - 0.077f * t;
    const float r = std::sqrt(u * u + v * v);
    tail = (1 - 0.45f * t) * Clamp01(32 * (w - std::fabs(r - 0.5f)));
  }
  return std::max(head, tail);
}

std::vector<engine::Color32> VeduvezObsivaneVisuals::Art::SealPixels() {
  return ninja_fx::PaintPixels(128, 128, [](int x, int y) {
    const Polar p = At(x, y, 128);
    const float o = std::exp(-std::pow(38 * (p.r - 0.82f), 2.0f)), i = std::exp(-std::pow(45 * (p.r - 0.29f), 2.0f));
    const float pupil = Clamp01(24 * (0.16f - p.r));
    // Overlapping marks take the strongest value instead of adding up, so crossings don't stand
    // out. The three commas are a third of a turn apart.
    float m = std::max({o, 0.85f * i, pupil});
    for (int k = 0; k < 3; ++k) m = std::max(m, Tomoe(p.u, p.v, k * 2 * kPi / 3));
    m = Clamp01(m);
    // b is the opacity under the marks: about half inside radius 0.82, and full on the outer ring.
    // Where m is 0 the disc is crimson, and as m nears 1 the colour goes almost black and opaque.
    const float b = std::max(0.48f * Clamp01(14 * (0.82f - p.r)), o);
    return Color(0.68f - 0.672f * m, 0.008f - 0.005f * m, 0.065f - 0.047f * m, b + (1 - b) * m);
  });
}

std::vector<engine::Color32> VeduvezObsivaneVisuals::Art::FlamePixels(int f) {
  return ninja_fx::PaintPixels(48, 64, [f](int x, int y) {
    const float h = (y + 0.5f) / 64, u = ((x + 0.5f) / 48) * 2 - 1;
    // The centre line sways more the higher it gets, since the second sine is scaled by h, so the
    // root of the flame stays nearly still. The frame number only shifts the phases.
    const float c = 0.065f * std::sin(19 * h - 0.57f * f) + 0.24f * h * std::sin(8.5f * h + 0.91f * f);
    // The half-width shrinks towards the tip; the floor of 0.01 keeps the division by w below from
    // blowing up. d is then 0 on the centre line and 1 at the flame's side.
    const float w = std::max(0.01f, std::pow(1 - h, 0.72f) * (0.73f + 0.1f * std::sin(13 * h + f)) + 0.025f);
    const float d = std::fabs(u - c) / w;
    const float edge = Clamp01(5 * (1 - d + 0.055f * std::sin(24 * h + 17 * u + 1.7f * f)));
    // Fades the lowest fourteenth and the top eighteenth of the picture, so the flame has no hard
    // cut at either border.
    const float envelope = Clamp01(14 * h) * Clamp01(18 * (1 - h));
    const float alpha = envelope * edge;
    if (alpha <= 0) return Color(0, 0, 0, 0);
    // The core is darker than the sides: red is about 0.10 at d = 0 and 0.22 at d = 1, before the
    // rim is mixed in.
    const float s = SmoothStep01(d), shade = Clamp01(0.8f * (0.42f + 0.54f * s));
    const Color base(0.012f + 0.268f * shade, 0.006f + 0.002f * shade, 0.025f + 0.045f * shade, alpha);
    // A thin red band centred on d = 0.72 that is gone 0.25 to either side and weakens with
    // height.
    const float rim = Clamp01(0.7f * (1 - h) * Clamp01(1 - 4 * std::fabs(d - 0.72f)));
    return Color(base.r + (0.58f - base.r) * rim, base.g + (0.018f - base.g) * rim, base.b + (0.1f - base.b) * rim,
                 alpha);
  });
}

// The order is a contract with Art's constructor, which picks the pictures by index: 0 to 3 are
// the single ones and 4 + f is flame frame f. A new picture put in between shifts every index
// after it.
std::vector<attack_fx::ArtPiece> VeduvezObsivaneVisuals::ArtPieces() {
  std::vector<attack_fx::ArtPiece> art;
  art.push_back(attack_fx::SquareArt("Obsivane crimson glow", 64, 64, [] { return Art::GlowPixels(); }, true));
  art.push_back(attack_fx::SquareArt("Obsivane fractured ring", 64, 64, [] { return Art::RingPixels(); }, true));
  art.push_back(attack_fx::SquareArt("Obsivane black ember", 8, 8, [] { return Art::ShardPixels(); }));
  art.back().Filter = engine::FilterMode::Point;
  art.push_back(attack_fx::SquareArt("Obsivane Truvenne seal", 128, 128, [] { return Art::SealPixels(); }, true));
  // A frame stands 0.75 by 1 unit, so its height is the renderer's height scale.
  for (int f = 0; f < FlameFrames; ++f) {
    attack_fx::ArtPiece flame = attack_fx::SquareArt("Obsivane black flame " + std::to_string(f), 64, 64,
                                                     [f] { return Art::FlamePixels(f); });
    // SquareArt was given 64, but FlamePixels paints 48 columns; the width has to agree with the
    // 48 x 64 pixels it returns.
    flame.Width = 48;
    flame.Filter = engine::FilterMode::Point;
    art.push_back(std::move(flame));
  }
  return art;
}

VeduvezObsivaneVisuals::Art::Art() {
  const std::vector<attack_fx::ArtPiece> art = ArtPieces();
  glow = attack_fx::SharedSprite(art[0]);
  ring = attack_fx::SharedSprite(art[1]);
  shard = attack_fx::SharedSprite(art[2]);
  seal = attack_fx::SharedSprite(art[3]);
  for (int f = 0; f < FlameFrames; ++f) flames[f] = attack_fx::SharedSprite(art[static_cast<size_t>(4 + f)]);
}

// Gives back each share the constructor took, so the two must cover the same sprites.
VeduvezObsivaneVisuals::Art::~Art() {
  for (auto* s : {&glow, &ring, &shard, &seal}) attack_fx::ReleaseShared(*s);
  for (auto& f : flames) attack_fx::ReleaseShared(f);
}

// ---- building ----

VeduvezObsivaneVisuals::VeduvezObsivaneVisuals(engine::SpriteRenderer* reference)
    : reference_(reference) {}

VeduvezObsivaneVisuals::~VeduvezObsivaneVisuals() = default;

// Advancing the counter is what makes the next value differ. Flame and ember seeds read the same
// counter, so an added, dropped or reordered draw changes everything shown after it.
float VeduvezObsivaneVisuals::Next() { return Noise(float(++generation_)); }
Vec2 VeduvezObsivaneVisuals::ScatterNext() { return ninja_fx::Scatter(float(++generation_)); }

engine::SpriteRenderer* VeduvezObsivaneVisuals::MakeFront(const char* name,
                                                          const std::shared_ptr<engine::Sprite>& sprite, int k) {
  return MakeSprite(name, sprite, kFront + k);
}

// Uses material_, so it may run only once Prepare has made that. Without a reference renderer the
// line goes to sorting layer 0.
engine::LineRenderer* VeduvezObsivaneVisuals::MakeLine(const char* name, int nodes, int order) {
  const engine::SpriteRenderer* ref = reference_.Get();
  return attack_fx::MakeLine(root_.Get(), name, material_, ref ? ref->SortingLayer() : 0, order, nodes, 2, 2);
}

engine::SpriteRenderer* VeduvezObsivaneVisuals::MakeSprite(const std::string& name,
                                                           const std::shared_ptr<engine::Sprite>& sprite, int order) {
  const engine::SpriteRenderer* ref = reference_.Get();
  engine::SpriteRenderer* r = attack_fx::MakeSpriteRenderer(root_.Get(), name, sprite, ref ? ref->SortingLayer() : 0, order);
  // Sprites share the reference renderer's own material, unlike the lines, which use the copy in
  // material_.
  if (ref) r->SetSharedMaterial(ref->SharedMaterial());
  return r;
}

void VeduvezObsivaneVisuals::Prepare() {
  // The root stands for the whole set of pieces: while it lives, this returns at once, which is
  // why the show calls can run it every time.
  if (root_.Get()) return;
  root_.Reset(engine::SceneObject::Create("Obsivane effects"));
  const engine::SpriteRenderer* ref = reference_.Get();
  material_ = attack_fx::CopyMaterial(ref, engine::Texture::White(), "Obsivane effect material");
  if (!art_) art_ = std::make_unique<Art>();
  // The halo at -18 lies under the seal at -16, and both lie behind the reference renderer.
  const int back = ref ? ref->SortingOrder() : 0;
  truvenneHalo_.Reset(MakeSprite("Obsivane rear crimson aura", art_->glow, back - 18));
  truvenne_.Reset(MakeSprite("Obsivane rotating Truvenne seal", art_->seal, back - 16));
  eyeHalo_.Reset(MakeFront("Obsivane eye halo", art_->glow, 30));
  eyeCore_.Reset(MakeFront("Obsivane eye core", art_->glow, 33));
  targetOuter_.Reset(MakeFront("Obsivane outer focus seal", art_->ring, 28));
  targetInner_.Reset(MakeFront("Obsivane inner focus seal", art_->ring, 29));
  targetCore_.Reset(MakeFront("Obsivane focus point", art_->glow, 31));
  sight_.Reset(MakeLine("Obsivane focusing thread", SightNodes, kFront + 27));
}

void VeduvezObsivaneVisuals::Release() {
  // Hides everything while the renderers can still be reached through the pools. The art goes
  // last, after the root whose renderers show its sprites.
  Clear();
  engine::Release(root_);
  engine::Release(material_);
  // Pooled records held renderers under the root: a later show builds new ones.
  flames_.Release();
  embers_.Release();
  pulses_.Release();
  art_.reset();
}

// ---- focus ----

void VeduvezObsivaneVisuals::BeginFocus() {
  Prepare();
  // Leaves the focus pieces built but hidden; they appear once ShowFocus has been called and a
  // Tick has followed.
  focusEmissionClock_ = 0;
  focusing_ = false;
  HideFocus();
}

// Stores the points and the charge without drawing. Tick draws from the latest values, so a caller
// must repeat this as the eye or target moves. Strength outside 0..1 is clamped.
void VeduvezObsivaneVisuals::ShowFocus(Vec2 eyePoint, Vec2 backPoint, Vec2 targetPoint, float strength) {
  Prepare();
  eye_ = eyePoint;
  back_ = backPoint;
  aim_ = targetPoint;
  charge_ = Clamp01(strength);
  focusing_ = true;
}

void VeduvezObsivaneVisuals::HideFocus() {
  focusing_ = false;
  focusEmissionClock_ = 0;
  // With no root there are no pieces to hide, so this also works before the first Prepare and
  // after Release.
  if (!root_.Get()) return;
  for (auto* r : {&eyeCore_, &eyeHalo_, &targetOuter_, &targetInner_, &targetCore_, &truvenne_, &truvenneHalo_})
    attack_fx::Hide((*r).Get());
  attack_fx::Hide((sight_).Get());
}

void VeduvezObsivaneVisuals::DrawFocus() {
  const float c = clock_, q = charge_;
  // a makes the eye flicker by a tenth. b is the seal's size, growing from 3.15 to 4.5 with the
  // charge and pulsing by 4.5 percent.
  const float a = 1 + 0.1f * std::sin(32 * c), b = (3.15f + 1.35f * q) * (1 + 0.045f * std::sin(9 * c));
  attack_fx::Draw(truvenneHalo_.Get(), back_, {1.55f * b, 1.55f * b}, 24 * c,
                       Color(0.62f, 0.005f, 0.09f, 0.12f + 0.25f * q));
  attack_fx::Draw(truvenne_.Get(), back_, {b, b}, -118 * c, Color(1, 1, 1, 0.32f + 0.62f * q));
  const float e = a * (0.24f + 0.32f * q);
  attack_fx::Draw(eyeHalo_.Get(), eye_, {3.2f * e, 3.2f * e}, 0, Color(0.52f, 0.005f, 0.08f, 0.22f + 0.34f * q));
  attack_fx::Draw(eyeCore_.Get(), eye_, {1.65f * e, 0.55f * e}, 0, Color(1, 0.045f, 0.16f, 0.72f + 0.28f * q));
  // The focus seals close in as the charge grows: s is 2.25 at q = 0 and 1.05 at q = 1. They turn
  // in opposite directions.
  const float s = 2.25f - 1.2f * SmoothStep01(q);
  attack_fx::Draw(targetOuter_.Get(), aim_, {1.3f * s, s}, 74 * c, Color(0.15f, 0.005f, 0.12f, 0.32f + 0.4f * q));
  attack_fx::Draw(targetInner_.Get(), aim_, {0.68f * s, 0.68f * s}, -128 * c,
                       Color(0.8f, 0.015f, 0.13f, 0.18f + 0.58f * q));
  const float core = a * (0.09f + 0.13f * q);
  attack_fx::Draw(targetCore_.Get(), aim_, {core, core}, 0, Color(0.9f, 0.01f, 0.12f, 0.72f * q));
  const Vec2 d = aim_ - eye_;
  // The unit normal of the sight line. When the eye and the target are within 0.01 of each other
  // it is simply up, which avoids dividing by almost nothing.
  const Vec2 n = d.SqrLength() > 0.0001f ? Vec2(-d.y, d.x) / d.Length() : Vec2(0, 1);
  for (int k = 0; k < SightNodes; ++k) {
    // 19 is SightNodes - 1, so t runs from exactly 0 to 1. The factor sin(pi t) below pins both
    // ends, and the tremble between them stays within 0.025 units.
    const float t = k / 19.0f;
    sightPoints_[k] = Vec3(eye_ + d * t + n * (q * std::sin(kPi * t) * 0.025f * std::sin(27 * t - 17 * c)), 0);
  }
  // The line stays faint until the charge is nearly done: 0.035 at q = 0.5, then a jump to 0.08 at
  // 0.7 and a climb to 0.30 at 1.
  const float A = q < 0.7f ? 0.07f * q : 0.08f + 0.22f * Clamp01((q - 0.7f) / 0.3f);
  const float w = 0.014f + 0.024f * q;
  attack_fx::DrawLine(sight_.Get(), sightPoints_.data(), SightNodes, w, w, Color(0.75f, 0.01f, 0.12f, A),
                     Color(0.16f, 0.005f, 0.12f, 0.55f * A));
}

// ---- bursts, embers and pulses ----

void VeduvezObsivaneVisuals::Leap(Vec2 point, float facing) {
  // A strength of 2.8 gives ceil(89.6) = 90 embers in Impact; the extra soft one then goes up and
  // forward by the sign of facing.
  Impact(point, {0, 1}, 2.8f);
  EmitEmber(point + Vec2(0, 0.2f), {0.8f * facing, 4.8f}, 0.12f, 0.8f, true, Blood);
}

void VeduvezObsivaneVisuals::Land(Vec2 point, float facing) {
  Impact(point, {0, 1}, 2.4f);
  EmitEmber(point + Vec2(0, 0.12f), {1.5f * facing, 2.2f}, 0.1f, 0.7f, true, Violet);
}

void VeduvezObsivaneVisuals::CastBurst(Vec2 point, Vec2 direction) {
  Impact(point, direction, 3.4f);
  // Impact has already ignored a point that isn't finite, but it returns nothing, so the test is
  // made again before more embers are sent there.
  if (!point.IsFinite()) return;
  const Vec2 across(-direction.y, direction.x);
  for (int k = 0; k < 12; ++k) {
    // Declared one after another so the four draws happen in a fixed order; written as arguments
    // of one call, their order would be up to the compiler. The start points spread up to 0.4
    // units to either side.
    const float a = Next() - 0.5f, speed = 2.5f + 3.5f * Next(), c = Next(), L = 0.45f + 0.55f * Next();
    EmitEmber(point + across * (0.8f * a), direction * speed, 0.07f + 0.09f * c, L, k % 3 == 0, Blood);
  }
}

void VeduvezObsivaneVisuals::Impact(Vec2 point, Vec2 direction, float strength) {
  if (!point.IsFinite() || !direction.IsFinite()) return;
  Prepare();
  Pulse& p = pulses_.Use(pulses_.Next(), [&](Pulse& r, int) {
    r.Ring.Reset(MakeFront("Obsivane ignition shock ring", art_->ring, 40));
    r.Flare.Reset(MakeFront("Obsivane ignition dark flare", art_->glow, 41));
  });
  p.Point = point;
  p.Size = strength;
  p.Age = 0;
  p.Life = 0.48f;
  p.Angle = ninja_fx::Angle(direction);
  p.Active = true;
  // Draws at once, so a reused pulse shows its new place and size before the next Tick.
  DrawPulse(p);
  // The count follows the strength: the cast's 3.4 gives 109, which with its 12 directed embers
  // makes 121 of the 192 records in the ring.
  const int n = int(std::ceil(32 * strength));
  for (int i = 0; i < n; ++i) {
    const Vec2 v = ScatterNext();
    const float c = Next(), L = 0.45f + 0.75f * Next();
    // The speed is mostly radial, 1.8 to 5.5, plus a push along the direction and a steady lift.
    // Every fourth ember is a soft glow and every third has the brighter tint.
    EmitEmber(point + v * 0.14f, direction * 1.1f + v * (1.8f + 3.7f * c) + Vec2(0, 1.4f), 0.06f + 0.13f * c, L,
              i % 4 == 0, i % 3 == 0 ? Blood : EmberRed);
  }
}

void VeduvezObsivaneVisuals::EmitEmber(Vec2 point, Vec2 velocity, float size, float life, bool soft, Color tint) {
  Prepare();
  Ember& e = embers_.Use(embers_.Next(), [&](Ember& r, int) {
    r.Renderer.Reset(MakeFront("Obsivane drifting ember", art_->shard, 43));
  });
  e.Point = point;
  e.Velocity = velocity;
  e.Life = life;
  e.Size = size;
  e.Tint = tint;
  e.Soft = soft;
  e.Age = 0;
  e.Rotation = 360 * Next();
  e.Spin = 210 * (Next() - 0.5f);
  // Shifts the phase of the sideways sway, so embers born together don't drift in step.
  e.Seed = 0.37f * generation_;
  e.Active = true;
  // A record may have served the other kind before, so the sprite has to be set on each use.
  if (auto* r = e.Renderer.Get()) r->SetSprite(soft ? art_->glow : art_->shard);
  DrawEmber(e, 0);
}

void VeduvezObsivaneVisuals::DrawEmber(Ember& e, float dt) {
  e.Age += dt;
  // An ember past its life is hidden and its record freed before any motion is worked out.
  if (e.Age >= e.Life) {
    e.Active = false;
    attack_fx::Hide((e.Renderer).Get());
    return;
  }
  const float t = Clamp01(e.Age / e.Life);
  e.Velocity += Vec2(0.8f * std::sin(9 * e.Age + e.Seed) * dt, 0.45f * dt);
  // Exponential drag: splitting the same time into more steps gives the same slowing, so the frame
  // rate doesn't change it.
  e.Velocity *= std::exp(-1.25f * dt);
  e.Point += e.Velocity * dt;
  e.Rotation += e.Spin * dt;
  // The colour moves from the tint to Violet as alpha falls with the square of the time left; a
  // hard ember halfway through has 0.25 * 0.95, about 0.24.
  const Color c(e.Tint.r + (Violet.r - e.Tint.r) * t, e.Tint.g + (Violet.g - e.Tint.g) * t,
                e.Tint.b + (Violet.b - e.Tint.b) * t, (1 - t) * (1 - t) * (e.Soft ? 0.5f : 0.95f));
  // Soft glows swell from 3 to 9.6 times their size, while hard shards shrink to 55 percent.
  const Vec2 size = e.Soft ? Vec2(1, 1) * (3 * e.Size * (1 + 2.2f * t)) : Vec2(0.65f, 1.6f) * (e.Size * (1 - 0.45f * t));
  attack_fx::Draw(e.Renderer.Get(), e.Point, size, e.Rotation, c);
}

void VeduvezObsivaneVisuals::DrawPulse(Pulse& p) {
  const float t = Clamp01(p.Age / p.Life), k = 1 - t;
  // The ring opens fast and then slows: the factor is 0.25 at the start, about 2.61 halfway and
  // 3.4 at the end. The flare meanwhile shrinks to nothing. Age is advanced in Tick, not here.
  const float s = p.Size * (0.25f + 3.15f * (1 - k * k));
  attack_fx::Draw(p.Ring.Get(), p.Point, {s, 0.82f * s}, p.Angle + 70 * t, Color(0.62f, 0.008f, 0.14f, 0.9f * k));
  const float g = 2.2f * k * p.Size;
  attack_fx::Draw(p.Flare.Get(), p.Point, {1.4f * g, g}, p.Angle, Color(0.12f, 0.003f, 0.1f, k * k));
}

// ---- flames ----

void VeduvezObsivaneVisuals::Ignite(VeduvezPart* part, Vec2 point, Vec2 direction, float seconds) {
  if (!part || !point.IsFinite()) return;
  Prepare();
  // The first empty or ended slot, else the burning flame with the greatest age (the first of equals).
  int chosen = -1;
  for (int i = 0; i < FlameLimit && chosen < 0; ++i)
    if (!flames_.Find(i) || !flames_.Find(i)->Active) chosen = i;
  if (chosen < 0) {
    chosen = 0;
    for (int i = 1; i < FlameLimit; ++i)
      if (flames_[i].Age > flames_[chosen].Age) chosen = i;
  }
  // Puts out the flame that is being replaced before its record is given a new piece and point.
  if (Flame* old = flames_.Find(chosen)) HideFlame(*old);
  // The orders stack the flame: glow ribbon at 33, tongues at 34 to 38, bright filament at 40.
  Flame& f = flames_.Use(chosen, [&](Flame& r, int) {
    r.RibbonGlow.Reset(MakeLine("Obsivane spiraling fire aura", RibbonNodes, kFront + 33));
    for (int i = 0; i < Tongues; ++i)
      r.Renderers[i].Reset(MakeFront("Obsivane towering black flame", art_->flames[i], 34 + i));
    r.RibbonCore.Reset(MakeLine("Obsivane spiraling crimson filament", RibbonNodes, kFront + 40));
  });
  f.Part.Reset(part);
  // Kept in the piece's own space, so the flame follows the piece as it moves and turns.
  f.Local = part->OwnerPtr()->InverseTransformPoint(point);
  f.EmitClock = 0;
  f.Age = 0;
  f.Life = std::max(seconds, 0.1f);
  f.Seed = 1.713f * float(++generation_);
  f.Active = true;
  // Runs the burning test straight away, so a character piece with vitals must already have burn
  // time left; otherwise the flame is hidden here and just the Impact below is seen.
  DrawFlame(f, 0);
  Impact(point, direction, 1.8f);
}

void VeduvezObsivaneVisuals::HideFlame(Flame& f) {
  f.Active = false;
  for (auto& r : f.Renderers) attack_fx::Hide((r).Get());
  attack_fx::Hide((f.RibbonGlow).Get());
  attack_fx::Hide((f.RibbonCore).Get());
}

// Decides whether the flame may stay: the piece, its body and an enabled collider must exist, the
// person must be alive, and the piece must not have vanished or stopped burning. Without vitals,
// the flame's own life is what limits it.
bool VeduvezObsivaneVisuals::StillBurning(const Flame& f) const {
  const VeduvezPart* part = f.Part.Get();
  if (!part) return false;
  const VeduvezBody* body = part->Owner.Get();
  if (!body || !part->OwnerPtr()->ActiveInHierarchy()) return false;
  const engine::Collider* collider = part->Collider.Get();
  if (!collider || !collider->Enabled()) return false;
  const VeduvezVonnelPerson* person = body->Person();
  if (!person || person->IsDead() || part->CharacterPartIndex < 0) return false;
  if (const VeduvezCharacterVitals* vitals = body->Vitals()) {
    const int i = part->CharacterPartIndex;
    if (i >= vitals->PartCount() || vitals->IsVanished(i) || vitals->State(i).BurnRemaining <= 0) return false;
  }
  return f.Age < f.Life;
}

void VeduvezObsivaneVisuals::DrawFlame(Flame& f, float dt) {
  f.Age += dt;
  f.EmitClock += dt;
  if (!StillBurning(f)) {
    HideFlame(f);
    return;
  }
  const Vec2 P = f.Part.Get()->OwnerPtr()->TransformPoint(f.Local);
  const float grow = SmoothStep01(Clamp01(f.Age / 0.16f));
  const float start = f.Life - 0.55f;
  // Fades over the last 0.55 seconds. With a life of 2 the fade starts at 1.45 and is half done at
  // 1.725.
  const float fade = start == f.Life ? 0.0f : Clamp01((f.Age - start) / 0.55f);
  const float alpha = grow * (1 - SmoothStep01(fade)), sigma = 0.18f + 0.82f * grow;
  for (int i = 0; i < Tongues; ++i) {
    const int d = std::abs(i - 2);
    const bool middle = i == 2;
    // phi is both the phase of the sway and the frame counter. Each tongue starts 2.1 further on,
    // and the middle one runs at 12 frames a second against 15 for the others.
    const float phi = 2.1f * i + (middle ? 12.0f : 15.0f) * clock_ + f.Seed;
    engine::SpriteRenderer* r = f.Renderers[i].Get();
    if (!r) continue;
    r->SetSprite(art_->flames[std::abs(int(std::floor(phi))) % FlameFrames]);
    const float wave = 1 + 0.12f * std::sin(1.31f * phi);
    // The middle tongue is tallest at 3.8; its neighbours start from 2.91 and the outer two from
    // 2.67, all varied by up to 12 percent.
    const float H = middle ? 3.8f * wave : (3.15f - 0.24f * d) * wave;
    const float W = middle ? 1.9f : 1.55f - 0.1f * d;
    const float sway = middle ? 0.08f : 0.16f;
    attack_fx::Draw(r, {P.x + 0.32f * (i - 2) + sway * std::sin(0.73f * phi), P.y + 0.43f * sigma * H},
                         {sigma * W, sigma * H}, 9 * std::sin(phi), Color(1, 1, 1, middle ? alpha : 0.9f * alpha));
  }
  DrawFireRibbon(f, P, alpha);
  // The dt test keeps the first draw from Ignite from sending embers. At 60 frames a second the
  // clock passes 0.04 on every third step, giving about 60 embers a second for one flame.
  if (dt > 0 && f.EmitClock >= 0.04f) {
    f.EmitClock = 0;
    for (int k = 0; k < 3; ++k) {
      const Vec2 v = ScatterNext();
      const float rise = 0.35f + 2.2f * Next(), vy = 1.35f + 2.1f * Next(), size = 0.055f + 0.12f * Next(),
                  life = 0.55f + 0.65f * Next();
      EmitEmber({P.x + 0.65f * v.x, P.y + rise}, {1.15f * v.x, vy}, size, life, k == 0,
                (generation_ + k) % 3 == 0 ? Blood : Violet);
    }
  }
}

void VeduvezObsivaneVisuals::DrawFireRibbon(Flame& f, Vec2 P, float alpha) {
  if (alpha <= 0.01f) {
    attack_fx::Hide((f.RibbonGlow).Get());
    attack_fx::Hide((f.RibbonCore).Get());
    return;
  }
  const float c = clock_;
  for (int k = 0; k < RibbonNodes; ++k) {
    // 35 is RibbonNodes - 1. Over its length the ribbon makes 1.8 turns, climbs 3.15 units and
    // narrows from a radius near 1.05 to 0.18.
    const float b = k / 35.0f, w = std::sin(13 * b - 4 * c), beta = 3.6f * kPi * b + 5.8f * c + f.Seed;
    ribbonPoints_[k] = Vec3(P.x + (1.05f - 0.87f * b) * (0.85f + 0.12f * w) * std::cos(beta),
                            P.y + 3.15f * b + 0.09f * std::sin(beta), 0);
  }
  // Both lines run through the same points: a wide faint glow and a thin bright core. The alpha at
  // the far end is 0, so the spiral fades out at the top.
  attack_fx::DrawLine(f.RibbonGlow.Get(), ribbonPoints_.data(), RibbonNodes, 0.17f * alpha, 0.055f * alpha,
                     Color(0.3f, 0.004f, 0.12f, 0.34f * alpha), Color(0.1f, 0.003f, 0.12f, 0));
  attack_fx::DrawLine(f.RibbonCore.Get(), ribbonPoints_.data(), RibbonNodes, 0.045f * alpha, 0.012f * alpha,
                     Color(0.82f, 0.015f, 0.17f, 0.82f * alpha), Color(0.3f, 0.005f, 0.16f, 0));
}

// ---- the frame step, clearing ----

void VeduvezObsivaneVisuals::Tick(float dt) {
  // A step of zero leaves everything as it stands, so a paused game freezes the effects instead of
  // hiding them.
  if (dt <= 0 || !root_.Get()) return;
  clock_ += dt;
  if (focusing_) {
    DrawFocus();
    focusEmissionClock_ += dt;
    if (focusEmissionClock_ >= 0.065f) {
      focusEmissionClock_ = 0;
      const Vec2 to = aim_ - eye_;
      // When the eye and the target coincide there is no direction, and the ember just drifts
      // upwards.
      const Vec2 u = to.Length() < 0.00001f ? Vec2() : to.Normalized();
      const float q = charge_;
      EmitEmber(eye_ + ScatterNext() * 0.08f, u * 0.3f + Vec2(0, 0.35f), 0.025f + 0.025f * q, 0.25f + 0.2f * q, false,
                Blood);
    }
  }
  // Flames go before embers, so an ember sent by a flame or by the focus above is moved within the
  // same Tick.
  flames_.ForEachMade([&](Flame& f) {
    if (f.Active) DrawFlame(f, dt);
  });
  embers_.ForEachMade([&](Ember& e) {
    if (e.Active) DrawEmber(e, dt);
  });
  pulses_.ForEachMade([&](Pulse& p) {
    if (!p.Active) return;
    p.Age += dt;
    if (p.Age >= p.Life) {
      p.Active = false;
      attack_fx::Hide((p.Ring).Get());
      attack_fx::Hide((p.Flare).Get());
    } else {
      DrawPulse(p);
    }
  });
}

// Stops and hides everything but keeps the scene pieces for the next show; Release is what gives
// them up.
void VeduvezObsivaneVisuals::Clear() {
  HideFocus();
  flames_.Clear([this](Flame& f) { HideFlame(f); });
  embers_.Clear([](Ember& e) {
    e.Active = false;
    attack_fx::Hide((e.Renderer).Get());
  });
  pulses_.Clear([](Pulse& p) {
    p.Active = false;
    attack_fx::Hide((p.Ring).Get());
    attack_fx::Hide((p.Flare).Get());
  });
}

int VeduvezObsivaneVisuals::ActiveEmbers() const {
  return embers_.Count([](const Ember& e) { return e.Active; });
}

int VeduvezObsivaneVisuals::ActiveFlames() const {
  return flames_.Count([](const Flame& f) { return f.Active; });
}
