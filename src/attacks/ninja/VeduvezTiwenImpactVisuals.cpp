/*
 * Draws the slam punch's effects as sprites and jagged lines under one root object, which is built
 * on first use. Emitters fill pooled arcs, motes and pulses with a starting state; Tick then ages
 * the active ones, redraws them and hides them once their life is over, leaving the records for
 * reuse. The fist has no lifetime: its stored state is redrawn by Tick for as long as it is marked
 * visible. A shared running counter seeds the noise, so repeated bursts look different. Clear
 * hides everything but keeps the renderers, while Release also gives up the root, pools and art,
 * and the next emitter builds them again.
 */
#include "attacks/ninja/VeduvezTiwenImpactVisuals.h"

#include <cmath>
#include <string>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/ninja/VeduvezNinjaFx.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using engine::mathf::Clamp01;

namespace {
constexpr float kPi = engine::kPi;
// These values index both the names in ArtPieces and the sprite array, so the order must agree in
// all three places.
enum SpriteKind { kGlow = 0, kRing = 1, kPetal = 2, kDust = 3, kStar = 4, kShard = 5 };
Color Scaled(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
}  // namespace

float VeduvezTiwenImpactVisuals::Noise(float seed) { return ninja_fx::Noise(seed); }
Vec2 VeduvezTiwenImpactVisuals::Scatter(float seed) { return ninja_fx::Scatter(seed); }

// ---- art, painted once for every slam-punch fighter ----

std::vector<engine::Color32> VeduvezTiwenImpactVisuals::Art::Pixels(int kind) {
  // Pixel centres are mapped to -1..1 on both axes, so column 0 lies at -0.984. The shapes are
  // painted white with their form in alpha alone, which lets a renderer tint them to any colour.
  return ninja_fx::PaintPixels(64, 64, [kind](int j, int i) {
    const float u = ((j + 0.5f) / 64) * 2 - 1, v = ((i + 0.5f) / 64) * 2 - 1;
    const float r = std::sqrt(u * u + v * v), theta = std::atan2(v, u);
    float a = 0;
    switch (kind) {
      case kGlow:
        // The clamped factor brings alpha to zero at radius 1; without it the glow could show the
        // square edge of the texture.
        a = std::exp(-6.5f * r * r) * Clamp01(5 * (1 - r));
        break;
      case kRing: {
        // A strong band at radius 0.76 and a faint one at 0.53, with twelve soft ripples around
        // the strong one.
        const float A = std::exp(-std::pow(25 * (r - 0.76f), 2.0f)), B = std::exp(-std::pow(48 * (r - 0.53f), 2.0f));
        a = Clamp01(Clamp01(8 * (1 - r)) * (0.2f * B + A * (0.82f + 0.12f * std::sin(12 * theta))));
        break;
      }
      case kPetal: {
        // An off-centre ellipse with a wedge cut from its upper end. The wedge opens from v = 0.42
        // and is about 0.16 wide to each side at v = 0.8.
        const float q = std::sqrt(std::pow(0.82f * v + 0.08f, 2.0f) + std::pow(1.25f * u, 2.0f));
        const bool notch = v > 0.42f && std::fabs(u) < 0.42f * (v - 0.42f);
        a = q < 0.82f && !notch ? Clamp01(9 * (0.82f - q)) : 0.0f;
        break;
      }
      case kDust: {
        // A six-lobed wave and per-pixel noise both shift the radius at which alpha runs out,
        // which gives the dust its ragged edge.
        const float h = ninja_fx::Noise(17.7f * i + 4.13f * j), w = std::sin(8 * r + 6 * theta);
        a = (0.3f + 0.55f * h) * Clamp01(3 * (1 - (r + 0.08f * w + 0.16f * (h - 0.5f))));
        break;
      }
      case kStar:
        // The high power of cos(2 * theta) is 1 on the axes and close to 0 between them, so four
        // rays reach radius 1 while the gaps stop near 0.13. The first term adds a bright centre.
        a = Clamp01(std::exp(-42 * r * r) +
                    std::exp(-1.8f * r) * Clamp01(7 * (0.87f * std::pow(std::fabs(std::cos(2 * theta)), 18.0f) + 0.13f - r)));
        break;
      default: {
        // A leaning wedge: its half-width shrinks from 0.576 at the bottom to 0 at v = 0.72.
        const float w = 0.4f * std::max(0.0f, 0.72f - v), d = std::fabs(u + 0.17f * v);
        a = v > -0.72f && v < 0.76f && d < w ? Clamp01(18 * (w - d)) : 0.0f;
      }
    }
    return Color(1, 1, 1, a);
  });
}

std::vector<attack_fx::ArtPiece> VeduvezTiwenImpactVisuals::ArtPieces() {
  const char* names[6] = {"Tiwen glow", "Tiwen shock ring", "Tiwen petal", "Tiwen dust", "Tiwen star", "Tiwen shard"};
  std::vector<attack_fx::ArtPiece> art;
  for (int kind = 0; kind < 6; ++kind) {
    // The soft shapes keep the filter SquareArt gives them. Petals, dust and shards switch to
    // point filtering, which keeps their pixels hard-edged.
    const bool smooth = kind == kGlow || kind == kRing || kind == kStar;
    art.push_back(attack_fx::SquareArt(names[kind], 64, 64, [kind] { return Art::Pixels(kind); }, true));
    if (!smooth) art.back().Filter = engine::FilterMode::Point;
  }
  return art;
}

VeduvezTiwenImpactVisuals::Art::Art() {
  const std::vector<attack_fx::ArtPiece> art = ArtPieces();
  for (size_t kind = 0; kind < sprites.size(); ++kind) sprites[kind] = attack_fx::SharedSprite(art[kind]);
}

// Gives back each shared sprite taken in the constructor, so the two loops must cover the same
// set.
VeduvezTiwenImpactVisuals::Art::~Art() {
  for (auto& s : sprites) attack_fx::ReleaseShared(s);
}

// ---- building ----

VeduvezTiwenImpactVisuals::VeduvezTiwenImpactVisuals(engine::SceneObject* owner, engine::SpriteRenderer* reference)
    : owner_(owner), reference_(reference) {}

VeduvezTiwenImpactVisuals::~VeduvezTiwenImpactVisuals() = default;

engine::SpriteRenderer* VeduvezTiwenImpactVisuals::MakeSpriteRenderer(const char* name,
                                                                      const std::shared_ptr<engine::Sprite>& sprite,
                                                                      int order) {
  // Orders are relative to the reference renderer: with the reference at 20, the fist core at 10
  // is drawn at 30. If the reference is gone, layer and base order fall back to 0 and no material
  // is taken from it.
  const engine::SpriteRenderer* ref = reference_.Get();
  engine::SpriteRenderer* r = attack_fx::MakeSpriteRenderer(root_.Get(), name, sprite, ref ? ref->SortingLayer() : 0,
                                                            (ref ? ref->SortingOrder() : 0) + order);
  if (ref) r->SetSharedMaterial(ref->SharedMaterial());
  return r;
}

void VeduvezTiwenImpactVisuals::MakeArc(Arc& arc, const char* name, int order) {
  const engine::SpriteRenderer* ref = reference_.Get();
  const int base = ref ? ref->SortingOrder() : 0;
  // An arc is two lines over the same points, a wide glow with a thin core one order above it. The
  // orders passed in must leave room for that extra step.
  arc.Glow.Reset(attack_fx::MakeLine(root_.Get(), std::string(name) + " glow", lineMaterial_, ref ? ref->SortingLayer() : 0, base + order, ArcNodes, 2, 2));
  arc.Core.Reset(attack_fx::MakeLine(root_.Get(), std::string(name) + " core", lineMaterial_, ref ? ref->SortingLayer() : 0, base + order + 1, ArcNodes, 2, 2));
}

// Called at the start of every emitter, so it returns at once while the root exists. After Release
// it builds the whole set again.
void VeduvezTiwenImpactVisuals::Prepare() {
  if (root_.Get()) return;
  engine::SceneObject* root = engine::SceneObject::Create("Tiwen impact effects", owner_.Get());
  root->SetLocalPosition(engine::Vec3(0, 0, 0));
  root->SetLocalRotation(0);
  root->SetLocalScale({1, 1});
  root_.Reset(root);
  const engine::SpriteRenderer* ref = reference_.Get();
  // One copied material serves all the lines, so it belongs to this object and is given up in
  // Release.
  lineMaterial_ = attack_fx::CopyMaterial(ref, engine::Texture::White(), "Tiwen energy lines");
  if (!art_) art_ = std::make_unique<Art>();
  core_.Reset(MakeSpriteRenderer("Tiwen fist core", Sprite(kGlow), 10));
  halo_.Reset(MakeSpriteRenderer("Tiwen fist aura", Sprite(kGlow), 3));
  flare_.Reset(MakeSpriteRenderer("Tiwen fist star", Sprite(kStar), 11));
  marker_.Reset(MakeSpriteRenderer("Tiwen ground marker", Sprite(kRing), 1));
  chargeRing_.Reset(MakeSpriteRenderer("Tiwen converging ring", Sprite(kRing), 4));
  orbitRing_.Reset(MakeSpriteRenderer("Tiwen counter orbit", Sprite(kRing), 5));
  focusRing_.Reset(MakeSpriteRenderer("Tiwen focus ring", Sprite(kRing), 7));
  // The fist arcs are made up front because DrawFist looks them up by index and skips a slot it
  // cannot find.
  for (int i = 0; i < HandArcLimit; ++i) handArcs_.Use(i, [this](Arc& a, int) { MakeArc(a, "Tiwen fist arc", 6); });
}

void VeduvezTiwenImpactVisuals::Release() {
  // Clearing comes first because it hides renderers, which must still exist at that point. The art
  // goes last, after the renderers that show its sprites.
  Clear();
  engine::Release(root_);
  engine::Release(lineMaterial_);
  // Pooled records held renderers under the root: a later show builds new ones.
  for (auto* pool : {&handArcs_, &arcs_, &cracks_}) pool->Release();
  for (auto* pool : {&petals_, &dust_, &shards_}) pool->Release();
  pulses_.Release();
  art_.reset();
}

const VeduvezSpritePool<VeduvezTiwenImpactVisuals::Mote>& VeduvezTiwenImpactVisuals::Pool(MoteKind kind) const {
  return kind == MoteKind::Petal ? petals_ : (kind == MoteKind::Shard ? shards_ : dust_);
}
VeduvezSpritePool<VeduvezTiwenImpactVisuals::Mote>& VeduvezTiwenImpactVisuals::Pool(MoteKind kind) {
  return kind == MoteKind::Petal ? petals_ : (kind == MoteKind::Shard ? shards_ : dust_);
}

// ---- pooled primitives ----

VeduvezTiwenImpactVisuals::Arc& VeduvezTiwenImpactVisuals::EmitArc(Vec2 from, Vec2 to, float life, float width,
                                                                   Vec2 velocity, bool crack) {
  // The root and line material must exist before the pool runs its factory, because MakeArc uses
  // both.
  Prepare();
  auto& pool = crack ? cracks_ : arcs_;
  // The factory sets up only the renderers. The fields below are all written again on each use,
  // since the record may still hold a finished arc.
  Arc& a = pool.Use(pool.Next(), [&](Arc& r, int) {
    if (crack)
      MakeArc(r, "Tiwen ground crack", 2);
    else
      MakeArc(r, "Tiwen energy streak", 8);
  });
  a.From = from;
  a.To = to;
  a.Velocity = velocity;
  a.Age = 0;
  a.Life = life;
  a.Width = width;
  a.Crack = crack;
  a.Active = true;
  a.Seed = float(++generation_);
  // Drawn at once, so the arc shows at full strength even before the next Tick.
  DrawArc(a, from, to, width, 1, a.Seed);
  return a;
}

void VeduvezTiwenImpactVisuals::EmitMote(MoteKind kind, Vec2 point, Vec2 velocity, float size, float life, Color color,
                                         float gravity) {
  Prepare();
  auto& pool = Pool(kind);
  Mote& m = pool.Use(pool.Next(), [&](Mote& r, int) {
    if (kind == MoteKind::Petal)
      r.Renderer.Reset(MakeSpriteRenderer("Tiwen flying petal", Sprite(kPetal), 14));
    else if (kind == MoteKind::Shard)
      r.Renderer.Reset(MakeSpriteRenderer("Tiwen ground shard", Sprite(kShard), 6));
    else
      r.Renderer.Reset(MakeSpriteRenderer("Tiwen impact dust", Sprite(kDust), 2));
  });
  // Nothing is drawn here, unlike arcs and pulses: a mote first appears when Tick places it.
  m.Point = point;
  m.Velocity = velocity;
  m.Life = life;
  m.Size = size;
  m.Color = color;
  m.Age = 0;
  m.Rotation = 360 * Noise(float(generation_ + 1));
  const float spin = kind == MoteKind::Petal ? 460.0f : (kind == MoteKind::Shard ? 720.0f : 90.0f);
  // Noise is centred on zero so motes turn either way, petals by up to 230 degrees a second. The
  // two seeds used are then skipped, so the next mote gets fresh ones.
  m.Spin = (Noise(float(generation_ + 2)) - 0.5f) * spin;
  generation_ += 2;
  m.Gravity = gravity;
  m.Drag = kind == MoteKind::Petal ? 1.05f : (kind == MoteKind::Shard ? 0.35f : 1.8f);
  m.Kind = kind;
  m.Active = true;
}

void VeduvezTiwenImpactVisuals::EmitPulse(Vec2 point, float size, float life, float facing, bool telegraph,
                                          PulseKind kind, float angle) {
  Prepare();
  // All four renderers are made whatever the kind, because a record may serve as a telegraph once
  // and as a full shockwave later.
  Pulse& p = pulses_.Use(pulses_.Next(), [&](Pulse& r, int) {
    r.Ring.Reset(MakeSpriteRenderer("Tiwen primary shockwave", Sprite(kRing), 4));
    r.Echo.Reset(MakeSpriteRenderer("Tiwen echo shockwave", Sprite(kRing), 5));
    r.Core.Reset(MakeSpriteRenderer("Tiwen impact core", Sprite(kGlow), 12));
    r.Flare.Reset(MakeSpriteRenderer("Tiwen impact star", Sprite(kStar), 13));
  });
  p.Point = point;
  p.Life = life;
  p.Size = size;
  p.Facing = facing;
  p.Angle = angle;
  p.Kind = kind;
  p.Age = 0;
  p.Telegraph = telegraph;
  p.Active = true;
  DrawPulse(p);
}

// Bends a straight line into a jagged one by pushing its inner points sideways. The same seed
// gives the same shape, and callers use this to hold an arc still or make it flicker.
void VeduvezTiwenImpactVisuals::DrawArc(Arc& arc, Vec2 from, Vec2 to, float width, float alpha, float seed) {
  const Vec2 d = to - from;
  const float L = d.Length();
  // A line of almost no length has no usable normal, so straight up stands in and the division by
  // zero is avoided.
  const Vec2 n = L > 0.0001f ? Vec2(-d.y, d.x) / L : Vec2(0, 1);
  // The sideways push grows with length up to a cap: a streak 0.5 long bends by at most 0.115, and
  // one of 0.87 or more by 0.2.
  const float A = std::min(arc.Crack ? 0.22f : 0.2f, 0.23f * L);
  for (int k = 0; k < ArcNodes; ++k) {
    // The divisor has to stay one less than ArcNodes, or the last point would miss the end of the
    // line.
    const float t = k / 8.0f;
    float o = 0;
    // Both ends stay unbent so that the arc meets the points it was asked to join. Cracks are also
    // damped towards their ends by the sine.
    if (k > 0 && k < ArcNodes - 1) {
      o = A * (2 * Noise(11.7f * k + seed) - 1);
      if (arc.Crack) o *= std::sin(kPi * t);
    }
    arc.Points[k] = Vec3(from + d * t + n * o, 0);
  }
  if (arc.Crack) {
    const Color mid = Color::Lerp(Rose, Light, 0.32f);
    attack_fx::DrawLine(arc.Glow.Get(), arc.Points.data(), ArcNodes, width * 3.4f, width * 1.8f,
                       Scaled(CrackDark, alpha), Scaled(CrackDark, 0.75f * alpha));
    attack_fx::DrawLine(arc.Core.Get(), arc.Points.data(), ArcNodes, width, 0.22f * width, Scaled(mid, 0.9f * alpha),
                       Scaled(Rose, 0.45f * alpha));
  } else {
    attack_fx::DrawLine(arc.Glow.Get(), arc.Points.data(), ArcNodes, width * 4.1f, width * 1.1f, Scaled(Pink, alpha),
                       Scaled(Rose, 0.42f * alpha));
    attack_fx::DrawLine(arc.Core.Get(), arc.Points.data(), ArcNodes, width, 0.22f * width, Scaled(WhiteHot, alpha),
                       Scaled(Pink, 0.58f * alpha));
  }
}

void VeduvezTiwenImpactVisuals::HideArc(Arc& arc) {
  attack_fx::Hide((arc.Glow).Get());
  attack_fx::Hide((arc.Core).Get());
}

void VeduvezTiwenImpactVisuals::TickArcs(VeduvezSpritePool<Arc>& pool, float dt) {
  pool.ForEachMade([&](Arc& a) {
    if (!a.Active) return;
    a.Age += dt;
    if (a.Age >= a.Life) {
      a.Active = false;
      HideArc(a);
      return;
    }
    const float q = 1 - Clamp01(a.Age / a.Life);
    // Drift is worked out from the emission point and total age, so From and To are never altered
    // and no error builds up.
    const Vec2 drift = a.Velocity * a.Age;
    // A crack keeps its seed and width and just fades, so it looks fixed in the ground. A streak
    // thins, fades faster and takes a new shape 24 times a second: at half its life it has 59% of
    // its width and 25% of its alpha, against 38% alpha for a crack.
    if (a.Crack)
      DrawArc(a, a.From + drift, a.To + drift, a.Width, std::pow(q, 1.4f), a.Seed);
    else
      DrawArc(a, a.From + drift, a.To + drift, a.Width * (0.45f + 0.55f * q * q), q * q,
              a.Seed + std::floor(24 * clock_));
  });
}

void VeduvezTiwenImpactVisuals::TickMotes(VeduvezSpritePool<Mote>& pool, float dt) {
  pool.ForEachMade([&](Mote& m) {
    if (!m.Active) return;
    m.Age += dt;
    // A life of zero or less counts as already over, which avoids the division and hides the mote
    // at once.
    const float t = std::max(0.0f, m.Life > 0 ? m.Age / m.Life : 1);
    if (t >= 1) {
      m.Active = false;
      attack_fx::Hide((m.Renderer).Get());
      return;
    }
    m.Velocity += Vec2(0, -m.Gravity * dt);
    // Exponential drag slows a mote by the same share over a given time whatever the frame length.
    // Dust, at 1.8, keeps about 41% of its speed after half a second, gravity aside.
    m.Velocity *= std::exp(-m.Drag * dt);
    // Petals sway sideways; their rotation shifts the phase, so they do not all swing together.
    if (m.Kind == MoteKind::Petal) m.Velocity.x += std::sin(13 * m.Age + m.Rotation) * dt * 2.6f;
    m.Point += m.Velocity * dt;
    m.Rotation += m.Spin * dt;
    const bool dust = m.Kind == MoteKind::Dust;
    // Dust swells to 2.8 times its size as it thins out, while petals and shards shrink to 70%. At
    // half life dust is down to 25% alpha and the others to 50%.
    const float s = dust ? m.Size * (1 + 1.8f * t) : m.Size * (1 - 0.3f * t);
    const float fade = dust ? (1 - t) * (1 - t) : 1 - (3 * t * t - 2 * t * t * t);
    const float w = m.Kind == MoteKind::Petal ? 0.72f : (m.Kind == MoteKind::Shard ? 0.8f : 1.5f);
    attack_fx::Draw(m.Renderer.Get(), m.Point, {w * s, s}, m.Rotation, Scaled(m.Color, fade));
  });
}

void VeduvezTiwenImpactVisuals::DrawPulse(Pulse& p) {
  // The eased value e rises fast and then settles: halfway through the life it is already 0.875.
  const float t = Clamp01(p.Age / p.Life), q = 1 - t, e = Clamp01(1 - q * q * q);
  // A telegraph closes in instead of spreading, from 1.25 to 0.78 of its size. Flare and core are
  // hidden because the reused record may have shown them before.
  if (p.Telegraph) {
    attack_fx::Hide((p.Flare).Get());
    attack_fx::Hide((p.Core).Get());
    const float s = p.Size * (1.25f - 0.47f * e);
    attack_fx::Draw(p.Ring.Get(), p.Point, {1.5f * s, 0.44f * s}, 0, Color(1, 0.14f, 0.48f, 0.9f * q));
    attack_fx::Draw(p.Echo.Get(), p.Point, {0.92f * s, 0.28f * s}, 0,
                         Color(1, 0.7f, 0.86f, 0.6f * std::sin(kPi * t)));
    return;
  }
  const bool ground = p.Kind == PulseKind::Ground;
  // Ground pulses lie flat, wide and low, and ignore the angle. Other kinds stand upright and turn
  // with it.
  const float a = ground ? 0 : p.Angle;
  const float s = p.Size * (0.12f + 1.16f * e);
  const Color ring = p.Kind == PulseKind::Guard ? Light : Pink;
  attack_fx::Draw(p.Ring.Get(), p.Point, ground ? Vec2(1.5f * s, 0.43f * s) : Vec2(0.58f * s, s), a,
                       Scaled(ring, 0.9f * q * q));
  // The echo waits for the first tenth of the life and stays invisible until then, so it follows
  // the main ring. It ends larger, at 1.52 times the size against 1.28.
  const float d = Clamp01((t - 0.1f) / 0.9f);
  const float es = p.Size * (0.18f + 1.34f * (1 - std::pow(1 - d, 3.0f)));
  attack_fx::Draw(p.Echo.Get(), p.Point, ground ? Vec2(1.5f * es, 0.36f * es) : Vec2(0.48f * es, es), a,
                       Color(1, 0.55f, 0.78f, d > 0 ? 0.5f * (1 - d) : 0.0f));
  // Star and core work the other way round from the rings: they start large and collapse, leaving
  // the ring to carry the end of the pulse.
  const float g = p.Size * (0.12f + 0.72f * q * q * q);
  attack_fx::Draw(p.Flare.Get(), p.Point + Vec2(0, 0.06f), ground ? Vec2(1.55f * g, 0.62f * g) : Vec2(0.8f * g, 1.35f * g),
                       22 * t + a, Color(1, 0.82f, 0.94f, q * q * q));
  const float c = p.Size * (0.08f + 0.3f * q * q * q);
  attack_fx::Draw(p.Core.Get(), p.Point + Vec2(0, 0.08f), {1.4f * c, c}, 0, Color(1, 0.97f, 0.99f, q * q * q * q));
}

// ---- the frame step, clearing ----

void VeduvezTiwenImpactVisuals::Tick(float dt) {
  // Without a root nothing has been emitted yet, or all was released, so there is nothing to
  // advance. A zero or negative step is ignored and cannot turn ages back.
  if (dt <= 0 || !root_.Get()) return;
  clock_ += dt;
  emissionClock_ += dt;
  gatherClock_ += dt;
  // The clocks are advanced first because DrawFist compares them with its intervals. It runs
  // before the pools, so streaks and petals it emits are aged and drawn in this same step.
  if (handVisible_) DrawFist(dt);
  TickArcs(arcs_, dt);
  TickArcs(cracks_, dt);
  TickMotes(petals_, dt);
  TickMotes(dust_, dt);
  TickMotes(shards_, dt);
  pulses_.ForEachMade([&](Pulse& p) {
    if (!p.Active) return;
    p.Age += dt;
    if (p.Age >= p.Life) {
      p.Active = false;
      for (auto* r : {&p.Ring, &p.Echo, &p.Flare, &p.Core}) attack_fx::Hide((*r).Get());
    } else {
      DrawPulse(p);
    }
  });
}

// Stops everything at once without destroying it. Active must be dropped along with hiding, or the
// next Tick would draw the effect again.
void VeduvezTiwenImpactVisuals::Clear() {
  HideFist();
  for (auto* pool : {&arcs_, &cracks_})
    pool->Clear([this](Arc& a) {
      a.Active = false;
      HideArc(a);
    });
  for (auto* pool : {&petals_, &dust_, &shards_})
    pool->Clear([](Mote& m) {
      m.Active = false;
      attack_fx::Hide((m.Renderer).Get());
    });
  pulses_.Clear([](Pulse& p) {
    p.Active = false;
    for (auto* r : {&p.Ring, &p.Echo, &p.Flare, &p.Core}) attack_fx::Hide((*r).Get());
  });
}

// Pools also hold finished records waiting for reuse, so the counts go by the Active flag and not
// by pool size.
int VeduvezTiwenImpactVisuals::ActiveArcs(bool cracks) const {
  return (cracks ? cracks_ : arcs_).Count([](const Arc& a) { return a.Active; });
}
int VeduvezTiwenImpactVisuals::ActiveMotes(MoteKind kind) const {
  return Pool(kind).Count([](const Mote& m) { return m.Active; });
}
int VeduvezTiwenImpactVisuals::ActivePulses() const {
  return pulses_.Count([](const Pulse& p) { return p.Active; });
}
