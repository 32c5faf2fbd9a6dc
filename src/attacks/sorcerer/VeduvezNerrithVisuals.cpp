/*
 * Draws the attack's charge, sphere, contrail and body aura, and the short-lived sparks, shock
 * rings and afterimages around them. The show methods only store a point, a strength and a visible
 * flag; Tick draws from these, so it must run once per frame after them. One-time events such as
 * Takeoff or Contact put elements into pools, which Tick then ages. One clock drives the spins and
 * pulsing. Prepare builds the scene objects on first use, Clear hides them for reuse, and Release
 * destroys them so that a later show builds new ones.
 */
#include "attacks/sorcerer/VeduvezNerrithVisuals.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "attacks/VeduvezAttackEffects.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezEffectMath.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::Vec2;
using engine::mathf::Clamp01;
using attack_fx::WithAlpha;
using effect_math::AngleOf;

namespace {

const Color Blue{0.035f, 0.32f, 1, 1};
const Color Cyan{0.32f, 0.86f, 1, 1};
const Color Red{0.95f, 0.025f, 0.16f, 1};
const Color Rose{1, 0.38f, 0.55f, 1};
const Color Void{0.055f, 0.008f, 0.13f, 1};
const Color Violet{0.31f, 0.035f, 0.72f, 1};
const Color Purple{0.65f, 0.16f, 1, 1};
const Color Ice{0.95f, 0.91f, 1, 1};
const Color White{1, 1, 1, 1};
constexpr float kPi = engine::kPi;

uint8_t Channel(float v) { return static_cast<uint8_t>(std::nearbyint(Clamp01(v) * 255.0f)); }
Color Lerp(Color a, Color b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Vec2 Turn(Vec2 v, float degrees) { return v.Rotated(degrees); }
Vec2 Unit(Vec2 v) { return v.SqrLength() > 0 && v.IsFinite() ? v.Normalized() : Vec2{}; }
bool Finite(Vec2 v) { return v.IsFinite(); }
float Smooth(float c) {
  c = Clamp01(c);
  return c * c * (3 - 2 * c);
}

void Place(engine::Ref<engine::SpriteRenderer>& r, Vec2 at, Vec2 size, float angle, Color colour, int order) {
  engine::SpriteRenderer* sr = r.Get();
  if (!sr) return;
  sr->SetSortingOrder(order);
  attack_fx::Draw(sr, at, size, angle, colour);
}
void Place(engine::Ref<engine::SpriteRenderer>& r, Vec2 at, float size, float angle, Color colour, int order) {
  Place(r, at, {size, size}, angle, colour, order);
}

}  // namespace

// A hash of x, not a running random stream: the same x gives the same value. Callers therefore mix
// in generation_ to differ from one emission to the next, and offsets such as g + 3 and g + 5 to
// get separate values for one spark.
float VeduvezNerrithVisuals::Noise(float x) { return attack_fx::SineHash(127.1f * x + 43.7f); }

VeduvezNerrithVisuals::VeduvezNerrithVisuals(engine::SpriteRenderer* reference) : reference_(reference) {}

VeduvezNerrithVisuals::~VeduvezNerrithVisuals() = default;

// ---- pictures ----

std::vector<engine::Color32> VeduvezNerrithVisuals::Paint(int kind) {
  const int n = kind == 4 ? 8 : 128;
  std::vector<engine::Color32> px(static_cast<size_t>(n * n));
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      // Pixel centres are mapped to -1..1, so a 128 pixel picture runs from about -0.992 to 0.992
      // and is symmetric about its middle. The corners lie beyond rho 1, where the round pictures
      // must fade to nothing.
      const float u = (c + 0.5f) / n * 2 - 1, v = (r + 0.5f) / n * 2 - 1;
      const float rho = std::sqrt(u * u + v * v), th = std::atan2(v, u);
      // Only kind 0 paints its own colours. The others stay white and shape just the alpha, so the
      // tint given at draw time sets their colour.
      Color out{1, 1, 1, 0};
      switch (kind) {
        case 0: {
          const float core = std::exp(-10 * rho * rho);
          // Four spiral arms: the angle is multiplied by a whole number, so the pattern meets
          // itself without a seam where atan2 jumps. The high power thins the arms, and negative
          // cosines are cut first because an even power would turn them into four more.
          const float bands = std::pow(std::max(0.0f, std::cos(27 * rho + 4 * th)), 16.0f);
          const float rim = std::exp(-std::pow(30 * (rho - 0.81f), 2.0f));
          out = Lerp(Violet, Ice, Clamp01(0.9f * core + 0.26f * bands + 0.3f * rim));
          out.a = Clamp01((1 - rho) * 11) * Clamp01(0.5f + 0.42f * core + 0.2f * bands);
          break;
        }
        // Two spirals wound in opposite directions, three strong arms and seven faint ones, make a
        // lattice. The factor 4 * rho empties the middle inside a quarter of the radius, leaving
        // room for the core drawn with it.
        case 1:
          out.a = Clamp01((1 - rho) * 9) * std::min(4 * rho, 1.0f) *
                  (0.82f * std::pow(std::max(0.0f, std::cos(28 * rho + 3 * th)), 12.0f) +
                   0.3f * std::pow(std::max(0.0f, std::cos(7 * th - 39 * rho)), 22.0f));
          break;
        case 2: out.a = std::exp(-6.8f * rho * rho) * Clamp01((1 - rho) * 5); break;
        case 3: {
          const float l = rho + 0.017f * std::sin(9 * th) + 0.011f * std::sin(5 * th + 1.2f);
          out.a = std::exp(-std::pow(27 * (l - 0.76f), 2.0f)) + 0.22f * std::exp(-std::pow(45 * (l - 0.57f), 2.0f));
          break;
        }
        // A hard-edged diamond, longer along v than along u. At v = 1 it is still 0.28 wide to
        // each side, so the picture's border cuts off its tips.
        default: out.a = 0.72f * std::fabs(v) + std::fabs(u) < 1 ? 1.0f : 0.0f; break;
      }
      px[static_cast<size_t>(r * n + c)] = engine::Color32(Channel(out.r), Channel(out.g), Channel(out.b), Channel(out.a));
    }
  return px;
}

engine::SpriteRenderer* VeduvezNerrithVisuals::Make(const char* name, const std::shared_ptr<engine::Sprite>& sprite) {
  engine::SpriteRenderer* r = attack_fx::MakeSpriteRenderer(root_.Get(), name, sprite, layer_, 25000);
  if (const engine::SpriteRenderer* reference = reference_.Get()) r->SetSharedMaterial(reference->SharedMaterial());
  return r;
}

// The position in this list is the kind number: Prepare picks sprites by index, so a new picture
// must keep the order. Initialize passes the same list to be painted ahead. The shard uses point
// filtering to keep its hard edge.
std::vector<attack_fx::ArtPiece> VeduvezNerrithVisuals::ArtPieces() {
  std::vector<attack_fx::ArtPiece> art;
  for (int kind = 0; kind < 4; ++kind)
    art.push_back(attack_fx::SquareArt("Nerrith ability texture " + std::to_string(kind), 128, 128,
                                       [kind] { return Paint(kind); }, true));
  attack_fx::ArtPiece shard = attack_fx::SquareArt("Nerrith ability texture 4", 8, 8, [] { return Paint(4); });
  shard.Filter = engine::FilterMode::Point;
  art.push_back(std::move(shard));
  return art;
}

void VeduvezNerrithVisuals::Prepare() {
  // The root object marks whether everything is built. The show and event methods call this first,
  // so it must stay cheap when the root exists, and Release has to empty the root for a rebuild to
  // happen.
  if (root_.Get()) return;
  root_.Reset(engine::SceneObject::Create("Nerrith ability effects"));
  const engine::SpriteRenderer* reference = reference_.Get();
  layer_ = reference ? reference->SortingLayer() : 0;
  lineMaterial_ = attack_fx::CopyMaterial(reference, engine::Texture::White(), "Nerrith ability ribbons");
  const std::vector<attack_fx::ArtPiece> art = ArtPieces();
  auto sprite = [&](int kind) { return attack_fx::SharedSprite(art[static_cast<size_t>(kind)]); };
  orbSprite_ = sprite(0);
  spiralSprite_ = sprite(1);
  glowSprite_ = sprite(2);
  ringSprite_ = sprite(3);
  shardSprite_ = sprite(4);
  auto make = [&](engine::Ref<engine::SpriteRenderer>& field, const char* name, const std::shared_ptr<engine::Sprite>& s) {
    field.Reset(Make(name, s));
  };
  make(bodyHalo_, "Airborne aura silhouette", glowSprite_);
  make(bodyRing_, "Airborne aura seal", ringSprite_);
  bodyOrbit_.Reset(attack_fx::MakeLine(root_.Get(), "Airborne aura orbit", lineMaterial_, layer_, 24990, RibbonNodes));
  make(blueHalo_, "Blue convergence aura", glowSprite_);
  make(redHalo_, "Red convergence aura", glowSprite_);
  make(blueSphere_, "Blue technique core", orbSprite_);
  make(redSphere_, "Red technique core", orbSprite_);
  make(chargeVoid_, "Charge dark photosphere", glowSprite_);
  make(chargeHalo_, "Charge violet atmosphere", glowSprite_);
  make(chargeCore_, "Charge white hot core", orbSprite_);
  make(chargeShell_, "Charge rotating lattice", spiralSprite_);
  make(chargeRing_, "Charge compression wave", ringSprite_);
  make(chargeFlare_, "Charge horizontal lens flare", glowSprite_);
  make(flightVoid_, "Flight dark photosphere", glowSprite_);
  make(flightHalo_, "Flight violet atmosphere", glowSprite_);
  make(flightSphere_, "Flight energy shell", orbSprite_);
  make(flightSwirl_, "Flight counter spiral", spiralSprite_);
  make(flightCore_, "Flight white hot center", glowSprite_);
  make(flightRim_, "Flight shock boundary", ringSprite_);
  make(flightFlare_, "Flight axial lens flare", glowSprite_);
  for (auto& r : ribbons_)
    r.Reset(attack_fx::MakeLine(root_.Get(), "Convergence energy ribbon", lineMaterial_, layer_, 25003, RibbonNodes));
  // The contrails start with no nodes because their length follows the sampled trail, while the
  // ribbons above have a fixed node count.
  for (auto& t : trails_)
    t.Reset(attack_fx::MakeLine(root_.Get(), "Layered purple contrail", lineMaterial_, layer_, 25000, 0));
}

engine::SpriteRenderer* VeduvezNerrithVisuals::Fixed(int which) const {
  switch (which) {
    case 0: return blueSphere_.Get();
    case 1: return redSphere_.Get();
    case 2: return chargeCore_.Get();
    case 3: return chargeVoid_.Get();
    case 4: return chargeFlare_.Get();
    case 5: return flightSphere_.Get();
    case 6: return flightFlare_.Get();
    case 7: return bodyHalo_.Get();
    default: return nullptr;
  }
}

// ---- pools ----

void VeduvezNerrithVisuals::EmitParticle(Vec2 point, Vec2 velocity, Vec2 size, float life, float angle, float spin,
                                         Color tint, int order, bool soft, float gravity) {
  Particle& p = particles_.Use(particles_.Next(), [&](Particle& made, int) {
    made.Renderer.Reset(Make("Nerrith energy particle", shardSprite_));
  });
  attack_fx::StartWisp(p, {point, velocity, size, tint, life, angle, spin, gravity, order});
  p.Soft = soft;
  // A pooled slot may have shown the other picture in its last use, so the sprite is chosen again
  // on each emission. Drawing at once then replaces the old look before the next Tick.
  if (engine::SpriteRenderer* r = p.Renderer.Get()) r->SetSprite(soft ? glowSprite_ : shardSprite_);
  DrawParticle(p);
}

void VeduvezNerrithVisuals::DrawParticle(Particle& p) { attack_fx::DrawWisp(p, 0.78f); }

void VeduvezNerrithVisuals::EmitPulse(Vec2 point, float size, float life, float angle, Color tint, float delay) {
  Pulse& p = pulses_.Use(pulses_.Next(), [&](Pulse& made, int) {
    made.Ring.Reset(Make("Purple primary shock ring", ringSprite_));
    made.Echo.Reset(Make("Purple secondary shock ring", ringSprite_));
    made.Glow.Reset(Make("Purple impact illumination", glowSprite_));
    made.Flare.Reset(Make("Purple impact lens flare", glowSprite_));
  });
  p.Point = point;
  p.Size = size;
  p.Life = life;
  p.Angle = angle;
  p.Tint = tint;
  // A delay is stored as a negative age, so the life counts from zero onward: with a delay of
  // 0.045 and a life of 0.3 the ring has run its course 0.345 s after this call.
  p.Age = -delay;
  p.Active = true;
  if (delay <= 0) DrawPulse(p);
  else HidePulse(p);
}

void VeduvezNerrithVisuals::DrawPulse(Pulse& p) {
  // Growth is fast at first and then slows, while the fade is quadratic. Halfway through, g is
  // 0.875, so the ring has 1.38 of its nominal size out of a final 1.55, and f has dropped to
  // 0.25. A life of zero counts as already over.
  const float t = p.Life > 0 ? Clamp01(p.Age / p.Life) : 1.0f, f = (1 - t) * (1 - t);
  const float g = Clamp01(1 - (1 - t) * (1 - t) * (1 - t));
  const float s = p.Size * (0.2f + 1.35f * g);
  Place(p.Ring, p.Point, {0.72f * s, s}, p.Angle, WithAlpha(p.Tint, 0.85f * f), 25014);
  // The echo waits for the first 8 percent of the life before it grows, so it follows the main
  // ring instead of covering it.
  const float u = Clamp01((t - 0.08f) / 0.92f), e = p.Size * (0.16f + 1.02f * (1 - (1 - u) * (1 - u)));
  Place(p.Echo, p.Point, {e, 0.76f * e}, p.Angle + 30, WithAlpha(Ice, 0.58f * f * Clamp01(18 * t)), 25015);
  Place(p.Glow, p.Point, p.Size * (0.65f + 0.7f * g), 0, WithAlpha(p.Tint, 0.36f * f), 25011);
  const float flash = Clamp01(1 - t / 0.22f);
  Place(p.Flare, p.Point, {1.65f * p.Size, 0.14f * p.Size}, p.Angle + 90, WithAlpha(Ice, 0.95f * flash * flash), 25016);
}

void VeduvezNerrithVisuals::HidePulse(Pulse& p) {
  for (auto* r : {&p.Ring, &p.Echo, &p.Glow, &p.Flare}) attack_fx::Hide(r->Get());
}

int VeduvezNerrithVisuals::ActiveParticles() const {
  return particles_.Count([](const Particle& p) { return p.Active; });
}
int VeduvezNerrithVisuals::ActivePulses() const {
  return pulses_.Count([](const Pulse& p) { return p.Active; });
}

// ---- body effects ----

void VeduvezNerrithVisuals::Afterimage(const VeduvezBody& body) {
  if (!body.Parts() || body.Parts()->empty()) return;
  Prepare();
  Ghost& g = ghosts_.Use(ghosts_.Next(), [](Ghost&, int) {});
  g.Age = 0;
  g.Life = 0.3f;
  g.Active = true;
  // Each piece copied two orders below itself, in the afterimage's purple.
  attack_fx::CaptureEcho(g.Renderers, body, root_.Get(), "Airborne motion afterimage", WithAlpha(Purple, 0.2f), 2, false);
}

void VeduvezNerrithVisuals::ShowBodyAura(Vec2 chest, float strength, float facing) {
  if (!Finite(chest)) return;
  Prepare();
  bodyPoint_ = chest;
  // Reduced to a sign because it multiplies the spin and tilt below; a facing of 0 counts as
  // right. The aura stays on at the last given point until HideBodyAura is called.
  bodyFacing_ = facing < 0 ? -1.0f : 1.0f;
  bodyStrength_ = Clamp01(std::isfinite(strength) ? strength : 0.0f);
  bodyVisible_ = true;
}

void VeduvezNerrithVisuals::HideBodyAura() {
  bodyVisible_ = false;
  attack_fx::Hide(bodyHalo_.Get());
  attack_fx::Hide(bodyRing_.Get());
  attack_fx::Hide(bodyOrbit_.Get());
}

void VeduvezNerrithVisuals::DrawBodyAura() {
  const float p = 1 + 0.035f * std::sin(18 * clock_), b = bodyStrength_, f = bodyFacing_;
  Place(bodyHalo_, bodyPoint_, {2.6f * p, 3.4f * p}, 0, WithAlpha(Violet, 0.07f + 0.11f * b), 24988);
  Place(bodyRing_, bodyPoint_, {2.1f * p, 2.75f * p}, 32 * clock_ * f, WithAlpha(Purple, 0.08f + 0.15f * b), 24989);
  for (int k = 0; k < RibbonNodes; ++k) {
    const float phi = k / 47.0f * 2 * kPi + 1.8f * clock_ * f;
    const Vec2 at = bodyPoint_ + Turn({1.05f * std::cos(phi), 0.34f * std::sin(phi)}, 68 * f) +
                    Vec2(0, 0.35f * std::sin(2 * phi + 3 * clock_));
    bodyPoints_[static_cast<size_t>(k)] = engine::Vec3(at, 0);
  }
  if (engine::LineRenderer* orbit = bodyOrbit_.Get()) {
    orbit->SetSortingOrder(24990);
    attack_fx::DrawLine(orbit, bodyPoints_.data(), RibbonNodes, 0.008f, 0.028f, WithAlpha(Cyan, 0),
                        WithAlpha(Purple, 0.2f + 0.35f * b));
  }
}

void VeduvezNerrithVisuals::Takeoff(Vec2 point, float facing) {
  if (!Finite(point)) return;
  Prepare();
  (void)facing;
  // An angle of 90 turns the ring's narrow side upright, so it spreads wider along the ground than
  // it rises. The smaller, paler ring follows 0.045 s later.
  EmitPulse(point + Vec2(0, 0.08f), 1.9f, 0.42f, 90, Cyan, 0);
  EmitPulse(point + Vec2(0, 0.08f), 1.15f, 0.3f, 90, Ice, 0.045f);
  // Sparks go left and right in turn so both sides get nine. Their sideways speed depends on
  // generation_ and can differ between jumps; the upward speed and life repeat. Every third is
  // pale and every fourth soft.
  for (int i = 0; i < 18; ++i) {
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    const Vec2 v{side * (1.5f + 4 * Noise(static_cast<float>(generation_ + i))), 0.6f + 2.4f * Noise(i + 8.0f)};
    EmitParticle(point + Vec2(0, 0.06f), v, {0.38f, 0.055f}, 0.32f + 0.2f * Noise(i + 3.0f), AngleOf(v), 0,
                 i % 3 == 0 ? Ice : Cyan, 24996, i % 4 == 0, 4);
  }
}

void VeduvezNerrithVisuals::Land(Vec2 point, float facing) {
  if (!Finite(point)) return;
  Prepare();
  (void)facing;
  EmitPulse(point + Vec2(0, 0.05f), 1.25f, 0.34f, 90, Purple, 0);
  for (int i = 0; i < 12; ++i) {
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    const Vec2 v{side * (1 + 2.5f * Noise(static_cast<float>(generation_ + i))), 0.35f + Noise(i + 4.0f)};
    EmitParticle(point, v, {0.3f, 0.08f}, 0.35f, AngleOf(v), 0, WithAlpha(Purple, 0.45f), 25003, true, 2.5f);
  }
}

// ---- charge ----

void VeduvezNerrithVisuals::BeginCharge() {
  Prepare();
  // Must come before the flag is set, because HideCharge clears charging_ as well.
  HideCharge();
  gatherClock_ = 0;
  charging_ = true;
}

void VeduvezNerrithVisuals::ShowCharge(Vec2 palm, Vec2 target, float strength) {
  if (!Finite(palm)) return;
  Prepare();
  charge_ = Clamp01(std::isfinite(strength) ? strength : 0.0f);
  chargePoint_ = palm;
  charging_ = true;
  const Vec2 d = target - palm;
  // A target on top of the palm gives no direction, so the last axis is kept. The flight uses the
  // same axis_.
  if (Finite(d) && d.SqrLength() > 0.0001f) axis_ = d.Normalized();
}

void VeduvezNerrithVisuals::HideCharge() {
  charging_ = false;
  gatherClock_ = 0;
  for (auto* r : {&blueHalo_, &redHalo_, &blueSphere_, &redSphere_, &chargeVoid_, &chargeHalo_, &chargeCore_,
                  &chargeShell_, &chargeRing_, &chargeFlare_})
    attack_fx::Hide(r->Get());
  for (auto& r : ribbons_) attack_fx::Hide(r.Get());
}

void VeduvezNerrithVisuals::DrawCharge() {
  const Vec2 P = chargePoint_, A = axis_, N{-A.y, A.x};
  // Two stages overlap: s moves the orbs together over the whole charge, while m, which brings in
  // the central sphere, starts at a charge of 0.28. At 0.64, m is 0.5 and s is already about 0.7.
  const float s = Smooth(charge_), m = Clamp01((charge_ - 0.28f) / 0.72f);
  // Two orbs circle the palm on opposite sides and close in as the charge grows.
  const float d1 = 0.82f - 0.775f * s, d2 = 0.28f - 0.245f * s;
  // The distance from the centre shrinks from 0.82 to 0.045, so the orbs nearly merge. At a steady
  // charge they circle at 39.6 degrees per second when s is 0 and at 120.6 when it is 1.
  const Vec2 o = Turn(N * d1, 18 * clock_ * (2.2f + 4.5f * s));
  const Vec2 C = P - A * d2, blue = C + o, red = C - o;
  const float v = (0.3f + 0.22f * s) * (1 + 0.045f * std::sin(28 * clock_));
  Place(blueHalo_, blue, 3.4f * v, 0, WithAlpha(Blue, 0.26f + 0.25f * s), 25000);
  Place(redHalo_, red, 3.4f * v, 0, WithAlpha(Red, 0.26f + 0.25f * s), 25000);
  // The orbs fade to 30 percent as m rises, handing over to the core at the palm, which is fully
  // transparent until m leaves 0.
  Place(blueSphere_, blue, v, 220 * clock_, WithAlpha(Cyan, 1 - 0.7f * m), 25005);
  Place(redSphere_, red, v, -240 * clock_, WithAlpha(Rose, 1 - 0.7f * m), 25005);
  const float I = (1 + 0.045f * std::sin(36 * clock_)) * (0.12f + 0.96f * m);
  Place(chargeHalo_, P, 3.3f * I, 0, WithAlpha(Purple, 0.34f * m), 25001);
  Place(chargeVoid_, P, 2.1f * I, 0, WithAlpha(Void, 0.82f * m), 25002);
  Place(chargeCore_, P, I, 280 * clock_, WithAlpha(White, m), 25006);
  Place(chargeShell_, P, 1.18f * I, -390 * clock_, WithAlpha(Purple, 0.82f * m), 25007);
  Place(chargeRing_, P, 1.42f * I, 125 * clock_, WithAlpha(Ice, 0.58f * m), 25008);
  Place(chargeFlare_, P, {3.2f * I, 0.13f * I}, AngleOf(A), WithAlpha(Ice, 0.85f * m * m), 25010);
  static const Color kRibbon[3] = {Cyan, Rose, Purple};
  for (int i = 0; i < 6; ++i) {
    engine::LineRenderer* line = ribbons_[static_cast<size_t>(i)].Get();
    if (!line) continue;
    // The ribbons tighten from a radius of 1.05 to 0.48, each 4 percent wider than the one before
    // so they don't lie on top of each other. Neighbours run in opposite directions and share a
    // colour in pairs.
    const float r = (1.05f - 0.57f * s) * (1 + 0.04f * i), e = 0.28f + 0.055f * i;
    const float tilt = 37.0f * i + 17 * std::sin(i + 1.8f * clock_);
    const float phi0 = 1.31f * i + clock_ * (i % 2 == 0 ? 7.0f : -6.2f);
    for (int k = 0; k < RibbonNodes; ++k) {
      // Each ribbon covers 1.65 pi, about 297 degrees, so an open gap shows which way it turns.
      const float phi = phi0 + 1.65f * kPi * k / 47.0f;
      ribbonPoints_[static_cast<size_t>(k)] = engine::Vec3(P + Turn({r * std::cos(phi), e * r * std::sin(phi)}, tilt), 0);
    }
    line->SetSortingOrder(25003 + i % 3);
    const Color c = kRibbon[i / 2];
    attack_fx::DrawLine(line, ribbonPoints_.data(), RibbonNodes, 0.004f, 0.018f + 0.014f * charge_, WithAlpha(c, 0),
                        WithAlpha(c, 0.28f + 0.5f * charge_));
  }
}

void VeduvezNerrithVisuals::Gather(float dt) {
  gatherClock_ += dt;
  if (gatherClock_ < 0.032f) return;
  gatherClock_ = std::fmod(gatherClock_, 0.032f);
  const Vec2 P = chargePoint_;
  for (int j = 0; j < 2; ++j) {
    const float g = static_cast<float>(++generation_);
    // Steps of 137.5 degrees, the golden angle, spread successive sparks around the palm without
    // bunching them in a few directions.
    const Vec2 u = Turn({1, 0}, 137.5f * g + 95 * clock_), side{-u.y, u.x};
    const float distance = 1.35f - 0.7f * Clamp01(charge_) + 0.25f * Noise(g);
    // The spark flies inward with a sideways share, so it curls round the palm instead of falling
    // straight in. In its life of 0.24 s it covers about 0.74 inward, and its starting distance
    // shrinks as the charge grows.
    EmitParticle(P + u * distance, -3.1f * u + 1.8f * side, {0.24f, 0.035f}, 0.24f, AngleOf(-u + 0.5f * side), 190,
                 j == 0 ? Cyan : Rose, 25009, false, 0);
  }
  // The counter has just risen by two, so during a charge this holds on every third emission.
  // These sparks start 0.65 out and fly 0.68 in their life, which takes them just to the centre.
  if (charge_ > 0.72f && generation_ % 3 == 0) {
    const Vec2 u = Turn({1, 0}, 71.0f * generation_);
    EmitParticle(P + 0.65f * u, -3.8f * u, {0.32f, 0.04f}, 0.18f, AngleOf(-u), 0, Ice, 25011, false, 0);
  }
}

// ---- flight ----

void VeduvezNerrithVisuals::Launch(Vec2 point, Vec2 direction) {
  if (!Finite(point)) return;
  Prepare();
  HideCharge();
  flying_ = true;
  flightPoint_ = point;
  axis_ = Unit(direction);
  // Without this the new contrail would be joined by a line to the points of the last throw.
  trail_.Count = 0;
  flightEmitClock_ = 0;
  const float angle = AngleOf(axis_);
  EmitPulse(point, 1.9f, 0.36f, angle, Purple, 0);
  EmitPulse(point, 0.9f, 0.2f, angle, Ice, 0.035f);
  for (int i = 0; i < 20; ++i) {
    // The fan opens backwards, from -85.5 to 85.5 degrees around the reverse of the flight, like a
    // recoil from the hand.
    const Vec2 u = Turn(-axis_, (i - 9.5f) * 9);
    const float speed = 3 + 5 * Noise(static_cast<float>(generation_ + i));
    EmitParticle(point + 0.12f * u, u * speed, {0.55f, 0.04f}, 0.25f + 0.007f * i, AngleOf(u), 0,
                 i % 4 == 0 ? Ice : Purple, 25012, false, 0);
  }
}

void VeduvezNerrithVisuals::ShowFlight(Vec2 point, Vec2 direction) {
  if (!Finite(point)) return;
  Prepare();
  flightPoint_ = point;
  // Any call turns the sphere on again, so callers must stop calling once the flight has ended.
  flying_ = true;
  if (Finite(direction) && direction.SqrLength() > 0.0001f) axis_ = direction.Normalized();
}

void VeduvezNerrithVisuals::HideFlight() {
  flying_ = false;
  for (auto* r : {&flightVoid_, &flightHalo_, &flightSphere_, &flightSwirl_, &flightCore_, &flightRim_, &flightFlare_})
    attack_fx::Hide(r->Get());
}

void VeduvezNerrithVisuals::DrawFlight() {
  const Vec2 P = flightPoint_;
  const float S = 1.16f * (1 + 0.035f * std::sin(39 * clock_));
  Place(flightHalo_, P, 3.25f * S, 0, WithAlpha(Violet, 0.45f), 25000);
  Place(flightVoid_, P, 1.75f * S, 0, WithAlpha(Void, 0.86f), 25001);
  Place(flightSphere_, P, S, 370 * clock_, White, 25004);
  Place(flightSwirl_, P, {1.05f * S, 0.82f * S}, -520 * clock_, WithAlpha(Purple, 0.85f), 25005);
  Place(flightCore_, P, 0.58f * S, 0, WithAlpha(Ice, 0.98f), 25006);
  Place(flightRim_, P, 1.35f * S, 130 * clock_, WithAlpha(Purple, 0.72f), 25007);
  Place(flightFlare_, P, {2.8f * S, 0.12f * S}, AngleOf(axis_), WithAlpha(Ice, 0.88f), 25009);
}

void VeduvezNerrithVisuals::EmitFlightFilaments(float dt) {
  flightEmitClock_ += dt;
  // At most one filament leaves per call, even after a long frame; the remainder carries over so
  // the average spacing holds at ordinary frame rates.
  if (flightEmitClock_ < 0.026f) return;
  flightEmitClock_ = std::fmod(flightEmitClock_, 0.026f);
  const int gi = generation_++;
  const float g = static_cast<float>(gi);
  const Vec2 A = axis_, N{-A.y, A.x};
  const float d = Noise(g + 1) - 0.5f, b = 2 + 3 * Noise(g + 3), f = Noise(g + 5) - 0.5f;
  const Vec2 v = 4 * f * N - b * A;
  EmitParticle(flightPoint_ - 0.35f * A + 0.8f * d * N, v, {0.45f, 0.035f}, 0.24f, AngleOf(v), 0,
               gi % 4 == 3 ? Ice : Purple, 25008, false, 0);
}

void VeduvezNerrithVisuals::DrawTrail(float dt) {
  // Runs in flight or not: after the sphere is gone no points are added, and the ones left grow
  // old here until the contrail has vanished.
  trail_.Expire(clock_, TrailLife);
  if (dt > 0 && flying_) trail_.Sample(flightPoint_, clock_, 0.035f, 0.018f);
  const int count = trail_.Count;
  static const Color kStart[4] = {Void, Purple, Cyan, Rose};
  for (int i = 0; i < 4; ++i) {
    engine::LineRenderer* line = trails_[static_cast<size_t>(i)].Get();
    if (!line) continue;
    if (count <= 1) {
      line->SetEnabled(false);
      continue;
    }
    for (int k = 0; k < count; ++k) {
      const Vec2 p = trail_.Points[static_cast<size_t>(k)];
      const float age = clock_ - trail_.Times[static_cast<size_t>(k)];
      const Vec2 n = trail_.Normal(k);
      // The first line is the wide dark body and stays on the path; the other three wave around
      // it, with swings of 0.19, 0.26 and 0.33. The factor 25 * age holds them at the path for a
      // fresh point and lets them reach full swing after 0.04 s, so they leave the sphere joined.
      const float w = i == 0 ? 0.0f : (0.12f + 0.07f * i) * std::sin(2.1f * i + 52 * age + 12 * clock_);
      trailPoints_[static_cast<size_t>(k)] = engine::Vec3(p + n * (w * Clamp01(25 * age)), 0);
    }
    const float factor = i == 0 ? 0.62f : 0.68f;
    // The whole line fades by the age of point 0, its wide end: at 0.18 s it has half its
    // strength, at 0.36 s none.
    const float alpha = factor * Clamp01(1 - (clock_ - trail_.Times[0]) / 0.36f);
    line->SetSortingOrder(25000 + i);
    line->SetPositionCount(count);
    attack_fx::DrawLine(line, trailPoints_.data(), count, i == 0 ? 0.64f : 0.055f + 0.018f * i, 0.005f,
                        WithAlpha(kStart[i], alpha), WithAlpha(Purple, 0));
  }
}

// ---- strikes ----

void VeduvezNerrithVisuals::Contact(Vec2 point, Vec2 direction) {
  if (!Finite(point) || !Finite(direction)) return;
  Prepare();
  const float angle = AngleOf(direction);
  EmitPulse(point, 1.05f, 0.26f, angle, Purple, 0);
  EmitPulse(point, 0.55f, 0.16f, angle, Ice, 0.025f);
  for (int i = 0; i < 8; ++i) {
    const Vec2 u = Turn(direction, (i - 3.5f) * 24);
    ++generation_;
    const float speed = 2.5f + 3 * Noise(static_cast<float>(generation_));
    EmitParticle(point, u * speed, {0.36f, 0.04f}, 0.22f, AngleOf(u), 0, i % 3 == 0 ? Ice : Purple, 25012, false, 0);
  }
}

void VeduvezNerrithVisuals::EndFlight(Vec2 point, Vec2 direction, bool impact) {
  if (!Finite(point)) return;
  Prepare();
  // Only the sphere's sprites go. The trail points are kept, so the contrail fades behind the end
  // effects instead of being cut off.
  HideFlight();
  flightPoint_ = point;
  axis_ = Unit(direction);
  const float angle = AngleOf(axis_);
  if (impact) {
    EmitPulse(point, 3.1f, 0.68f, angle, Purple, 0);
    EmitPulse(point, 1.65f, 0.3f, angle, Ice, 0.025f);
    EmitPulse(point, 4.1f, 0.85f, angle, Violet, 0.09f);
  } else {
    EmitPulse(point, 1.3f, 0.38f, angle, Violet, 0);
    EmitPulse(point, 0.7f, 0.22f, angle, Ice, 0.025f);
  }
  const int n = impact ? 34 : 12;
  for (int i = 0; i < n; ++i) {
    const float g = static_cast<float>(generation_++);
    // Sparks are spaced evenly round the full circle, about 10.6 degrees apart for 34 and 30
    // degrees for 12. The added noise breaks up the regular star.
    const Vec2 u = Turn(axis_, 360.0f * i / n + 15 * Noise(g + 1));
    const float speed = impact ? 4 + 7 * Noise(g + 5) : 1.5f + 2.5f * Noise(g + 5);
    EmitParticle(point + 0.1f * u, u * speed, {0.45f + 0.55f * Noise(g + 3), 0.04f}, 0.3f + 0.38f * Noise(g + 6),
                 AngleOf(u), (Noise(g + 8) - 0.5f) * 90, i % 4 == 0 ? Ice : Purple, 25013, false, 0);
  }
}

// ---- frame, clear, release ----

void VeduvezNerrithVisuals::HideControl() {
  HideCharge();
  HideFlight();
  HideBodyAura();
}

void VeduvezNerrithVisuals::Tick(float dt) {
  if (!root_.Get()) return;
  // One bad frame time would otherwise spoil clock_ for good, since every later value builds on
  // it.
  if (!std::isfinite(dt)) dt = 0;
  clock_ += std::max(dt, 0.0f);
  if (bodyVisible_) DrawBodyAura();
  if (charging_) {
    DrawCharge();
    if (dt > 0) Gather(dt);
  }
  if (flying_) {
    DrawFlight();
    if (dt > 0) EmitFlightFilaments(dt);
  }
  DrawTrail(dt);
  if (!(dt > 0)) return;  // a paused game freezes every emitted element
  attack_fx::AgeEach(
      particles_, dt, [this](Particle& p) { DrawParticle(p); },
      [](Particle& p) { attack_fx::Hide(p.Renderer.Get()); });
  attack_fx::AgeEach(pulses_, dt, [this](Pulse& p) { DrawPulse(p); }, [this](Pulse& p) { HidePulse(p); });
  ghosts_.ForEachMade([&](Ghost& g) {
    if (!g.Active) return;
    g.Age += dt;
    // The fade starts from the 0.2 used in Afterimage and falls with the square: at half the life
    // of 0.3 s it is 0.05. Below 0.002, from about 0.27 s on, the copies are switched off although
    // the slot stays active until its life ends.
    const float k = Clamp01(1 - g.Age / g.Life), a = 0.2f * k * k;
    if (g.Age >= g.Life) g.Active = false;
    for (auto& ref : g.Renderers) {
      engine::SpriteRenderer* r = ref.Get();
      if (!r) continue;
      const bool on = g.Active && a > 0.002f && r->GetSprite();
      r->SetEnabled(on);
      if (on) r->SetColor(WithAlpha(Purple, a));
    }
  });
}

// Hides everything but keeps the objects and pools, so the next attack can reuse them without
// building.
void VeduvezNerrithVisuals::Clear() {
  HideControl();
  trail_.Count = 0;
  for (auto& t : trails_) attack_fx::Hide(t.Get());
  attack_fx::ClearEach(particles_, [](Particle& p) { attack_fx::Hide(p.Renderer.Get()); });
  attack_fx::ClearEach(pulses_, [this](Pulse& p) { HidePulse(p); });
  attack_fx::ClearEach(ghosts_, [](Ghost& g) { for (auto& r : g.Renderers) attack_fx::Hide(r.Get()); });
}

void VeduvezNerrithVisuals::Release() {
  // Comes first because it hides elements through references that are emptied further down.
  Clear();
  if (engine::SceneObject* root = root_.Get()) {
    root->SetActive(false);
    engine::Release(root_);
  }
  root_ = {};
  engine::Release(lineMaterial_);
  // These sprites come from a shared store, so they are handed back through ReleaseShared rather
  // than released directly like the line material.
  for (auto* s : {&orbSprite_, &spiralSprite_, &glowSprite_, &ringSprite_, &shardSprite_}) attack_fx::ReleaseShared(*s);
  // The pools forget their renderers, so a later show builds new ones instead of touching destroyed ones.
  particles_.Release();
  pulses_.Release();
  ghosts_.Release();
  for (auto& r : ribbons_) r = {};
  for (auto& t : trails_) t = {};
  bodyOrbit_ = {};
  for (auto* r : {&bodyHalo_, &bodyRing_, &blueHalo_, &redHalo_, &blueSphere_, &redSphere_, &chargeVoid_, &chargeHalo_,
                  &chargeCore_, &chargeShell_, &chargeRing_, &chargeFlare_, &flightVoid_, &flightHalo_, &flightSphere_,
                  &flightSwirl_, &flightCore_, &flightRim_, &flightFlare_})
    *r = {};
  trail_.Count = 0;
}
