/*
 * Draws a glowing energy orb with its orbiting ribbons, gathering filaments, flight trail and
 * burst effects, using four textures computed in code. ShowOrb, Launch and Impact build the scene
 * objects on first use through Prepare; ShowOrb then only stores state, while the bursts start
 * pooled particles and pulses. Tick does the ongoing work: it advances one shared clock, redraws
 * the orb and trail from the stored state and ages the pools. HideOrb removes just the orb and
 * lets the rest fade under later Ticks, Clear hides everything for reuse, and Release gives the
 * objects up so that Prepare can rebuild them.
 */
#include "attacks/ninja/VeduvezPellucorVisuals.h"

#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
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

namespace {

const Color Azure{0.08f, 0.42f, 1.0f, 1.0f};
const Color Cyan{0.26f, 0.81f, 1.0f, 1.0f};
const Color Ice{0.83f, 0.98f, 1.0f, 1.0f};
constexpr float kPi = engine::kPi;

using effect_math::AngleOf;
Vec2 Turn(Vec2 v, float degrees) { return v.Rotated(degrees); }
// Clamps before the cast because a value above 1 would not fit in a byte. Rounding to nearest
// turns 0.5 into 128, where truncation would give 127.
uint8_t Channel(float v) { return static_cast<uint8_t>(std::nearbyint(Clamp01(v) * 255.0f)); }
Color Lerp(Color a, Color b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// The same n gives the same result, so variety comes from the seeds: callers feed in generation_
// or small offsets from it.
float VeduvezPellucorVisuals::Noise(float n) { return attack_fx::SineHash(n * 127.1f + 43.7f); }

// Builds nothing yet. The renderers, sprites and material wait for Prepare, so an instance that is
// never shown adds no scene objects.
VeduvezPellucorVisuals::VeduvezPellucorVisuals(engine::SceneObject* owner, engine::SpriteRenderer* hand)
    : parent_(owner), reference_(hand) {}

VeduvezPellucorVisuals::~VeduvezPellucorVisuals() = default;

// Computes one 128 by 128 texture, row by row. Kind 0 is the orb body with its colours baked in; 1
// is the spiral, 2 the soft glow and 3 the ring, all white with a shape in alpha so that each
// renderer can tint them.
std::vector<engine::Color32> VeduvezPellucorVisuals::Paint(int kind) {
  constexpr int S = 128;
  std::vector<engine::Color32> px(S * S);
  for (int j = 0; j < S; ++j)
    for (int i = 0; i < S; ++i) {
      // Samples pixel centres, which keeps the picture symmetric: column 0 gives u = -0.992 and
      // column 127 gives +0.992.
      const float u = ((i + 0.5f) / S) * 2 - 1, v = ((j + 0.5f) / S) * 2 - 1;
      const float r = std::sqrt(u * u + v * v), th = std::atan2(v, u);
      // Fades the rim to zero at r = 1 over the last twelfth of the radius, so no pattern reaches
      // the square's corners.
      const float edge = Clamp01((1 - r) * 12);
      // Three arms, wound the opposite way to the five of D. The max drops the negative half of
      // the cosine; without it the even power would turn that half positive and double the arms.
      const float A = std::pow(std::max(0.0f, std::cos(3 * th + 22 * r)), 12.0f);
      const float D = std::pow(std::max(0.0f, std::cos(5 * th - 31 * r)), 18.0f);
      const float F = std::exp(-9 * r * r);
      // A thin band centred on r = 0.83, already down to about 37 percent at 0.032 to either side.
      const float H = std::exp(-std::pow(31 * (r - 0.83f), 2.0f));
      Color c{1, 1, 1, 0};
      switch (kind) {
        case 0:
          c = Lerp(Azure, Ice, Clamp01(0.9f * F + 0.38f * A + 0.5f * H));
          c.a = edge * Clamp01(0.48f + 0.5f * F + 0.24f * A + 0.12f * D);
          break;
        // The 4 * r factor clears the middle, where the arms would crowd together; they reach full
        // strength from r = 0.25 outwards.
        case 1: c.a = edge * std::min(4 * r, 1.0f) * (0.8f * A + 0.25f * D); break;
        case 2: c.a = edge * std::exp(-6 * r * r); break;
        default: c.a = edge * H * (0.82f + 0.18f * std::sin(7 * th + 18 * r)); break;
      }
      px[static_cast<size_t>(j * S + i)] = engine::Color32(Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
    }
  return px;
}

// The position in the list equals the kind passed to Paint, and Prepare picks its sprites by that
// index. The lambda captures kind by value, so it still paints the right one after the loop has
// moved on.
std::vector<attack_fx::ArtPiece> VeduvezPellucorVisuals::ArtPieces() {
  std::vector<attack_fx::ArtPiece> art;
  for (int kind = 0; kind < 4; ++kind)
    art.push_back(attack_fx::SquareArt("Pellucor texture " + std::to_string(kind), 128, 128, [kind] { return Paint(kind); }, true));
  return art;
}

// Does nothing while the root is alive, so every entry point may call it first. Without a hand
// renderer it falls back to layer 0 and order 3.
void VeduvezPellucorVisuals::Prepare() {
  if (root_.Get()) return;
  engine::SceneObject* owner = parent_.Get();
  engine::SpriteRenderer* reference = reference_.Get();
  engine::SceneObject* root = engine::SceneObject::Create("Pellucor effects", owner);
  root_ = engine::Ref<engine::SceneObject>(root);
  layer_ = reference ? reference->SortingLayer() : 0;
  order_ = (reference ? reference->SortingOrder() : 0) + 3;
  lineMaterial_ = attack_fx::CopyMaterial(reference, engine::Texture::White(), "Pellucor ribbons");
  const std::vector<attack_fx::ArtPiece> art = ArtPieces();
  auto sprite = [&](int kind) { return attack_fx::SharedSprite(art[static_cast<size_t>(kind)]); };
  sphereSprite_ = sprite(0);
  spiralSprite_ = sprite(1);
  glowSprite_ = sprite(2);
  ringSprite_ = sprite(3);
  auto make = [&](const char* name, const std::shared_ptr<engine::Sprite>& s) {
    return engine::Ref<engine::SpriteRenderer>(attack_fx::MakeSpriteRenderer(root, name, s, layer_, order_));
  };
  sphere_ = make("Pellucor sphere", sphereSprite_);
  swirl_ = make("Pellucor counter spiral", spiralSprite_);
  core_ = make("Pellucor luminous core", glowSprite_);
  halo_ = make("Pellucor atmosphere", glowSprite_);
  rim_ = make("Pellucor boundary", ringSprite_);
  glint_ = make("Pellucor highlight", glowSprite_);
  for (auto& r : ribbons_)
    r = engine::Ref<engine::LineRenderer>(attack_fx::MakeLine(root, "Pellucor orbit", lineMaterial_, layer_, order_, RibbonNodes));
  for (auto& t : trails_)
    t = engine::Ref<engine::LineRenderer>(attack_fx::MakeLine(root, "Pellucor stream", lineMaterial_, layer_, order_, 2));
}

// Bad input keeps the last good state: a non-finite point leaves hand_ alone, a non-finite or
// nearly zero direction leaves axis_ alone, and a non-finite strength counts as 0. Nothing is
// drawn until the next Tick.
void VeduvezPellucorVisuals::ShowOrb(Vec2 point, Vec2 direction, float strength, bool travelling, int sortingOrder) {
  Prepare();
  charge_ = Clamp01(std::isfinite(strength) ? strength : 0.0f);
  if (std::isfinite(point.x) && std::isfinite(point.y)) hand_ = point;
  // Has to follow Prepare, which writes its own order_ when it builds the root and would overwrite
  // this one.
  order_ = sortingOrder;
  if (direction.SqrLength() > 0.0001f && std::isfinite(direction.x) && std::isfinite(direction.y))
    axis_ = direction.Normalized();
  // An orb that reappears, or changes between held and flying, starts a new trail; otherwise a
  // line would join the old position to the new one.
  if (!visible_ || travelling != flying_) {
    trail_.Count = 0;
    gatherClock_ = 0;
  }
  visible_ = true;
  flying_ = travelling;
}

// The pulse is scaled by the charge: none at 0, and 2.5 percent either way at full charge,
// repeating about every 0.22 seconds of clock_.
float VeduvezPellucorVisuals::OrbSize() const {
  const float c = charge_;
  return (1 + 0.025f * c * std::sin(28 * clock_)) * (0.14f + 0.74f * effect_math::SS(c));
}

// Orders run from the halo at o - 3 up to the glint at o + 4 and are set again on each draw,
// because ShowOrb may change order_ at any time.
void VeduvezPellucorVisuals::DrawOrb() {
  const float c = charge_, s = OrbSize();
  const int o = order_;
  auto draw = [&](engine::Ref<engine::SpriteRenderer>& r, int order, Vec2 at, Vec2 size, float angle, Color colour) {
    if (engine::SpriteRenderer* sr = r.Get()) {
      sr->SetSortingOrder(order);
      attack_fx::Draw(sr, at, size, angle, colour);
    }
  };
  draw(halo_, o - 3, hand_, {2.7f * s, 2.7f * s}, 0, attack_fx::WithAlpha(Azure, 0.27f + 0.15f * c));
  // Drawn with a white tint because this sprite carries its own colours; the other layers get
  // theirs here.
  draw(sphere_, o, hand_, {s, s}, 280 * clock_, Color{1, 1, 1, 1});
  draw(swirl_, o + 1, hand_, {0.93f * s, 0.81f * s}, -430 * clock_, attack_fx::WithAlpha(Cyan, 0.7f));
  draw(core_, o + 2, hand_, {0.62f * s, 0.62f * s}, 0, attack_fx::WithAlpha(Ice, 0.9f));
  draw(rim_, o + 3, hand_, {1.03f * s, 1.03f * s}, 95 * clock_, attack_fx::WithAlpha(Cyan, 0.52f));
  draw(glint_, o + 4, hand_ + Vec2(-0.12f * s, 0.14f * s), {0.29f * s, 0.095f * s}, -30, attack_fx::WithAlpha(Ice, 0.8f));
  for (int k = 0; k < 5; ++k) {
    engine::LineRenderer* line = ribbons_[static_cast<size_t>(k)].Get();
    if (!line) continue;
    const float w = std::sin(1.7f * clock_ + k);
    const float turn = AngleOf(axis_) + 47.0f * k + 12 * w;
    const float omega = k % 2 == 0 ? 6.4f : -5.1f;
    const float R = s * (0.038f * k + 0.5f);
    for (int n = 0; n < RibbonNodes; ++n) {
      // Places the node on a flattened ellipse that is then rotated by turn. At n = 39 the arc has
      // covered 1.45 pi, or 261 degrees, leaving a gap in the orbit.
      const float phi = 1.9f * k + omega * clock_ + (n / 39.0f) * 1.45f * kPi;
      const Vec2 p = hand_ + Turn({R * std::cos(phi), (0.34f + 0.09f * k) * R * std::sin(phi)}, turn);
      ribbonPoints_[static_cast<size_t>(n)] = engine::Vec3(p, 0);
    }
    line->SetPositionCount(RibbonNodes);
    line->SetPositions(ribbonPoints_.data(), RibbonNodes);
    line->SetStartWidth(s * 0.006f);
    line->SetEndWidth(s * (0.026f + 0.002f * k));
    line->SetStartColor(attack_fx::WithAlpha(Cyan, 0));
    line->SetEndColor(attack_fx::WithAlpha(k % 2 == 0 ? Ice : Cyan, 0.65f));
    // Even ribbons pass in front of the sphere and odd ones behind it, turning in opposite
    // directions, which makes the flat sprites look round.
    line->SetSortingOrder(k % 2 == 0 ? o + 3 : o - 1);
    line->SetEnabled(true);
  }
}

// Emits at most one filament per call. The fmod drops whole missed intervals, so a long step
// causes no burst: 0.1 seconds from a zero clock emits one filament and carries 0.01 over.
void VeduvezPellucorVisuals::Gather(float dt) {
  gatherClock_ += dt;
  if (gatherClock_ < 0.045f) return;
  gatherClock_ = std::fmod(gatherClock_, 0.045f);
  const int g = ++generation_;
  const float c = charge_;
  const Vec2 a = Turn({1, 0}, 137.5f * g + 90 * clock_);
  const Vec2 side{-a.y, a.x};
  // Filaments start closer in as the charge grows: the base distance is 0.85 at charge 0 and 0.55
  // at charge 1, plus the noise. Their velocity points inwards with a sideways part, so they slant
  // around the hand.
  const Vec2 start = hand_ + a * (0.85f - 0.3f * Clamp01(c) + 0.2f * Noise(static_cast<float>(g)));
  EmitParticle(order_ + 2, start, -2.2f * a + 1.2f * side, {0.15f, 0.045f}, 0.19f, AngleOf(-a + 0.5f * side), 160,
               attack_fx::WithAlpha(Cyan, 0.3f + 0.4f * c));
}

// Needs Prepare to have run, since a new renderer hangs under root_ and uses glowSprite_. The
// particle is drawn at once rather than waiting for the next Tick.
void VeduvezPellucorVisuals::EmitParticle(int order, Vec2 point, Vec2 velocity, Vec2 size, float life, float angle,
                                          float spin, Color tint) {
  Particle& p = particles_.Use(particles_.Next(), [&](Particle& made, int) {
    made.Renderer = engine::Ref<engine::SpriteRenderer>(
        attack_fx::MakeSpriteRenderer(root_.Get(), "Pellucor filament", glowSprite_, layer_, order));
  });
  attack_fx::StartWisp(p, {point, velocity, size, tint, life, angle, spin, 0, order});
  DrawParticle(p);
}

void VeduvezPellucorVisuals::DrawParticle(Particle& p) { attack_fx::DrawWisp(p, 0.75f); }

// Sets every animation field again, because a pool slot may still hold the values of an earlier
// pulse. Like EmitParticle, it relies on Prepare.
void VeduvezPellucorVisuals::EmitPulse(Vec2 point, float size, float life, float angle, bool impact) {
  Pulse& p = pulses_.Use(pulses_.Next(), [&](Pulse& made, int) {
    engine::SceneObject* root = root_.Get();
    auto make = [&](const char* name, const std::shared_ptr<engine::Sprite>& s) {
      return engine::Ref<engine::SpriteRenderer>(attack_fx::MakeSpriteRenderer(root, name, s, layer_, order_));
    };
    made.Ring = make("Pellucor pressure ring", ringSprite_);
    made.Echo = make("Pellucor pressure echo", ringSprite_);
    made.Glow = make("Pellucor impact light", glowSprite_);
    made.Spiral = make("Pellucor dissipating vortex", spiralSprite_);
    made.Flare = make("Pellucor impact streak", glowSprite_);
  });
  p.Point = point;
  p.Size = size;
  p.Life = life;
  p.Angle = angle;
  p.Impact = impact;
  p.Age = 0;
  p.Active = true;
  DrawPulse(p);
}

// Derives the whole look from the age fraction a, so no state builds up between draws. Halfway
// through, q is 0.25 and b is 0.875, which puts the ring at about 1.34 times Size. A Life of zero
// counts as finished and draws fully transparent instead of dividing by zero.
void VeduvezPellucorVisuals::DrawPulse(Pulse& p) {
  const float a = p.Life > 0 ? Clamp01(p.Age / p.Life) : 1.0f, q = (1 - a) * (1 - a);
  const float b = Clamp01(1 - (1 - a) * (1 - a) * (1 - a));
  const float S = p.Size * (0.25f + 1.25f * b);
  // The echo starts growing only after 9 percent of the life, so it follows behind the ring; its
  // alpha also rises from zero over the first sixteenth.
  const float e = Clamp01((a - 0.09f) / 0.91f), E = p.Size * (0.18f + 0.97f * (1 - (1 - e) * (1 - e)));
  // The streak is gone after 26 percent of the life, about 0.17 seconds for an impact pulse
  // lasting 0.65.
  const float flare = Clamp01(1 - a / 0.26f);
  auto draw = [&](engine::Ref<engine::SpriteRenderer>& r, int order, Vec2 size, float angle, Color c) {
    if (engine::SpriteRenderer* sr = r.Get()) {
      sr->SetSortingOrder(order);
      attack_fx::Draw(sr, p.Point, size, angle, c);
    }
  };
  draw(p.Ring, order_ + 4, {0.72f * S, S}, p.Angle, attack_fx::WithAlpha(Cyan, 0.85f * q));
  draw(p.Echo, order_ + 5, {E, 0.76f * E}, p.Angle + 32, attack_fx::WithAlpha(Ice, 0.55f * q * Clamp01(16 * a)));
  const float g = p.Size * (0.7f + 0.6f * b);
  draw(p.Glow, order_ + 1, {g, g}, 0, attack_fx::WithAlpha(Cyan, 0.3f * q));
  draw(p.Flare, order_ + 7, {1.4f * p.Size, 0.2f * p.Size}, p.Angle + 90,
       attack_fx::WithAlpha(Ice, flare * flare * (p.Impact ? 0.95f : 0.6f)));
  const float sp = p.Size * (0.3f + 0.7f * b);
  draw(p.Spiral, order_ + 2, {sp, sp}, p.Angle - 180 * a, attack_fx::WithAlpha(Cyan, q * (p.Impact ? 0.6f : 0.3f)));
}

void VeduvezPellucorVisuals::HidePulse(Pulse& p) {
  for (auto* r : {&p.Ring, &p.Echo, &p.Glow, &p.Spiral, &p.Flare}) attack_fx::Hide(r->Get());
}

// Sends eight wisps backwards in a fan from -45.5 to +45.5 degrees around the reverse of the
// direction. A nearly zero direction falls back to axis_, the last one ShowOrb accepted.
void VeduvezPellucorVisuals::Launch(Vec2 point, Vec2 direction) {
  Prepare();
  const Vec2 d = direction.SqrLength() > 0.0001f ? direction.Normalized() : axis_;
  EmitPulse(point, 1.4f, 0.3f, AngleOf(d), false);
  for (int k = 0; k < 8; ++k) {
    const Vec2 v = Turn(-d, (k - 3.5f) * 13);
    const float speed = 2 + 3 * Noise(static_cast<float>(k + generation_));
    EmitParticle(order_, point + 0.16f * v, v * speed, {0.5f, 0.055f}, 0.24f + 0.012f * k, AngleOf(v), 0, Cyan);
  }
}

void VeduvezPellucorVisuals::Impact(Vec2 point, Vec2 direction, float strength) {
  Prepare();
  const Vec2 d = direction.SqrLength() > 0.0001f ? direction.Normalized() : axis_;
  const float m = engine::mathf::Clamp(std::isfinite(strength) ? strength : 0.3f, 0.3f, 1.8f);
  EmitPulse(point, 2.4f * m, 0.65f, AngleOf(d), true);
  const int n = strength >= 1 ? 18 : 9;
  for (int k = 0; k < n; ++k) {
    // Advancing the shared counter for each filament gives every one its own seed, so repeated
    // impacts do not look alike.
    const float g = static_cast<float>(++generation_);
    const Vec2 v = Turn(d, k * 360.0f / n + 17 * Noise(g));
    const Vec2 velocity = m * (d + (2 + 6 * Noise(g + 7)) * v);
    EmitParticle(order_ + 6, point + 0.12f * v, velocity, {0.25f + 0.55f * Noise(g + 3), 0.045f},
                 0.28f + 0.3f * Noise(g + 5), AngleOf(velocity), (Noise(g + 8) - 0.5f) * 70, k % 3 == 0 ? Ice : Cyan);
  }
}

// Runs even when the orb is hidden, so that a trail left behind can expire. New samples are taken
// only in flight and while time advances.
void VeduvezPellucorVisuals::DrawTrail(float dt) {
  trail_.Expire(clock_, TrailLife);
  if (visible_ && flying_ && dt > 0) trail_.Sample(hand_, clock_, 0.045f, 0.025f);
  const int count = trail_.Count;
  for (int k = 0; k < 3; ++k) {
    engine::LineRenderer* line = trails_[static_cast<size_t>(k)].Get();
    if (!line) continue;
    if (count <= 1) {
      line->SetEnabled(false);
      continue;
    }
    for (int i = 0; i < count; ++i) {
      Vec2 p = trail_.Points[static_cast<size_t>(i)];
      if (k > 0) {
        const Vec2 normal = trail_.Normal(i);
        const float age = clock_ - trail_.Times[static_cast<size_t>(i)];
        // Strands 1 and 2 are half a turn out of phase, so they swing to opposite sides and cross
        // like a braid. The last factor holds the offset at zero for a fresh sample and releases
        // it over 0.04 seconds, keeping the strands attached to the orb.
        p += normal * (0.19f * std::sin(k * kPi + 45 * age + 10 * clock_) * Clamp01(25 * age));
      }
      trailPoints_[static_cast<size_t>(i)] = engine::Vec3(p, 0);
    }
    line->SetPositionCount(count);
    line->SetPositions(trailPoints_.data(), count);
    line->SetStartWidth(k == 0 ? 0.32f : 0.045f);
    line->SetEndWidth(0.005f);
    // Fades the whole line by the age of sample 0. Once sampling stops that age grows, and at 0.12
    // seconds the alpha is at half.
    const float fade = Clamp01(1 - (clock_ - trail_.Times[0]) / 0.24f) * (k == 0 ? 0.34f : 0.7f);
    line->SetStartColor(attack_fx::WithAlpha(k == 0 ? Azure : Cyan, fade));
    line->SetEndColor(attack_fx::WithAlpha(Cyan, 0));
    line->SetSortingOrder(order_ - 2 + k);
    line->SetEnabled(true);
  }
}

// The clock moves first, so the orb and the trail samples share the time of this step. With dt at
// zero the orb is still redrawn and follows a new ShowOrb position, but nothing is emitted and the
// pools do not age.
void VeduvezPellucorVisuals::Tick(float dt) {
  if (!root_.Get()) return;
  clock_ += std::max(dt, 0.0f);
  if (visible_) {
    DrawOrb();
    if (dt > 0 && !flying_) Gather(dt);
  }
  DrawTrail(dt);
  if (!(dt > 0)) return;
  attack_fx::AgeEach(
      particles_, dt, [this](Particle& p) { DrawParticle(p); },
      [](Particle& p) { attack_fx::Hide(p.Renderer.Get()); });
  attack_fx::AgeEach(pulses_, dt, [this](Pulse& p) { DrawPulse(p); }, [this](Pulse& p) { HidePulse(p); });
}

// Leaves the trail, particles and pulses to finish under later Ticks. The flags are reset before
// the root check, so the state is right even if nothing was ever built.
void VeduvezPellucorVisuals::HideOrb() {
  visible_ = false;
  flying_ = false;
  gatherClock_ = 0;
  if (!root_.Get()) return;
  for (auto* r : {&sphere_, &swirl_, &core_, &halo_, &rim_, &glint_}) attack_fx::Hide(r->Get());
  for (auto& r : ribbons_) attack_fx::Hide(r.Get());
}

// Hides everything at once but keeps the renderers and pool slots for the next show. clock_ and
// generation_ carry on from where they were.
void VeduvezPellucorVisuals::Clear() {
  HideOrb();
  trail_.Count = 0;
  for (auto& t : trails_) attack_fx::Hide(t.Get());
  attack_fx::ClearEach(particles_, [](Particle& p) { attack_fx::Hide(p.Renderer.Get()); });
  attack_fx::ClearEach(pulses_, [this](Pulse& p) { HidePulse(p); });
}

int VeduvezPellucorVisuals::ActiveParticles() const {
  return particles_.Count([](const Particle& p) { return p.Active; });
}

int VeduvezPellucorVisuals::ActivePulses() const {
  return pulses_.Count([](const Pulse& p) { return p.Active; });
}

// Clear comes first, while the references still lead to live renderers. Each sprite is handed back
// once, matching the single SharedSprite call in Prepare, although several renderers share the
// glow and ring sprites.
void VeduvezPellucorVisuals::Release() {
  Clear();
  if (engine::SceneObject* root = root_.Get()) {
    root->SetActive(false);
    engine::Release(root_);
  }
  engine::Release(lineMaterial_);
  for (auto* s : {&sphereSprite_, &spiralSprite_, &glowSprite_, &ringSprite_}) attack_fx::ReleaseShared(*s);
  // The pools forget their renderers too, so a later show builds new ones instead of touching destroyed ones.
  particles_.Release();
  pulses_.Release();
  for (auto& r : ribbons_) r = {};
  for (auto& t : trails_) t = {};
  for (auto* r : {&sphere_, &swirl_, &core_, &halo_, &rim_, &glint_}) *r = {};
}
