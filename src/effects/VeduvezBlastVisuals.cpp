/*
 * Runs explosion particles: Burst and NuclearBurst turn a centre and radius into many Emit calls,
 * Emit fills a pooled slot, and Tick ages the active slots and has Draw place them. Draw computes
 * position, size and colour directly from the age and the values stored by Emit, so nothing
 * accumulates from frame to frame except the age. All kinds share one pool, where Priority settles
 * who gives way when it is full. The sprites are shared too, so both bursts call EnsureArt before
 * they emit.
 */
#include "effects/VeduvezBlastVisuals.h"

#include <cmath>
#include <string>

#include "body/VeduvezDamageArt.h"
#include "effects/VeduvezBlastArt.h"
#include "effects/VeduvezEffectMath.h"
#include "effects/VeduvezShooting.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using engine::Color;
using engine::Vec2;
using namespace effect_math;
using engine::mathf::Clamp01;

namespace {
// Rounds to 1/48 unit, one pixel of the blast art: 0.51 becomes 24/48, which is 0.5.
float Snap(float v) { return std::nearbyint(48 * v) / 48; }
}  // namespace

VeduvezBlastVisuals::VeduvezBlastVisuals(engine::SceneObject* owner) : parent_(owner) {}
VeduvezBlastVisuals::~VeduvezBlastVisuals() = default;

// A higher value survives longer in a full pool: the nuclear cloud outranks fire, ring and flash,
// then come embers, and smoke and dust go first.
int VeduvezBlastVisuals::Priority(Kind kind) {
  switch (kind) {
    case Kind::Smoke:
    case Kind::Dust: return 0;
    case Kind::Ember: return 1;
    case Kind::CloudSmoke:
    case Kind::CloudFire: return 3;
    default: return 2;
  }
}

int VeduvezBlastVisuals::SortingOrder(Kind kind) {
  switch (kind) {
    case Kind::Smoke:
    case Kind::CloudSmoke: return 24980;
    case Kind::Dust: return 24990;
    case Kind::Ember: return 25020;
    case Kind::Fire:
    case Kind::CloudFire: return 25010;
    case Kind::Ring: return 25030;
    default: return 25040;
  }
}

float VeduvezBlastVisuals::Noise(uint32_t base, int index, int channel) {
  // The channel keeps the loops of one burst apart, so particle 3 of the smoke and particle 3 of
  // the embers use different seeds.
  return VeduvezDamageArt::Noise(base + 317u * uint32_t(index) + 977u * uint32_t(channel));
}

Vec2 VeduvezBlastVisuals::Heading(int index, float noise) {
  // 2.399963 rad is the golden angle, which spreads any number of successive indices evenly around
  // the circle; the noise only loosens the pattern.
  const float a = 2.399963f * float(index) + 0.45f * noise;
  return {std::cos(a), std::sin(a)};
}

void VeduvezBlastVisuals::EnsureArt() {
  // pixel_ stands for the whole set, so the art has to be made and released all together.
  if (pixel_) return;
  pixel_ = VeduvezBlastArt::Pixel();
  ring_ = VeduvezBlastArt::Ring();
  flash_ = VeduvezBlastArt::Flash();
  for (int v = 0; v < 4; ++v) {
    smoke_[v] = VeduvezBlastArt::Smoke(v);
    nuclearSmoke_[v] = VeduvezBlastArt::NuclearSmoke(v);
    // Twelve frames per variant in a row; Draw finds them with the same v * 12 + f.
    for (int f = 0; f < 12; ++f) fire_[v * 12 + f] = VeduvezBlastArt::Fire(v, f);
  }
}

VeduvezBlastVisuals::Particle& VeduvezBlastVisuals::Slot(int index) {
  return particles_.Use(index, [&](Particle& p, int i) {
    engine::SpriteRenderer* renderer = sprite_pool::MakeRenderer(parent_.Get(), "Blast particle " + std::to_string(i));
    renderer->OwnerPtr()->SetActive(false);
    p.Renderer.Reset(renderer);
  });
}

void VeduvezBlastVisuals::Prepare() {
  EnsureArt();
  // A Burst near the ground emits 79 particles, so 96 slots cover one; a NuclearBurst asks for up
  // to 164.
  for (int i = 0; i < 96; ++i) Slot(i);
}

void VeduvezBlastVisuals::Emit(Kind kind, Vec2 origin, Vec2 velocity, Vec2 size, Color tint, float life, float delay,
                               int variant, float spin) {
  bool full = false;
  const int chosen = particles_.Pick(
      Limit, [&](int i) { return !particles_[i].Active; },
      [&](int i, int v) {
        // Of two candidates the one of lower priority is given up, and at equal priority the older
        // one.
        const int pp = Priority(particles_[i].Type), vp = Priority(particles_[v].Type);
        return pp < vp || (pp == vp && particles_[i].Age > particles_[v].Age);
      },
      full);
  // A newcomer may replace its equal but never something more important; it is dropped instead.
  if (full && Priority(kind) < Priority(particles_[chosen].Type)) return;
  Particle& p = Slot(chosen);
  particles_.Take(chosen);
  p.Origin = origin;
  p.Type = kind;
  p.Velocity = velocity;
  p.Size = size;
  p.Tint = tint;
  p.Spin = spin;
  // A delay is a negative starting age: the particle holds its slot unseen until zero, and its
  // life counts from there.
  p.Age = -delay;
  p.Life = life;
  // The double remainder brings negative variants into 0 to 3 as well: -1 becomes 3.
  p.Variant = ((variant % 4) + 4) % 4;
  const bool cloud = kind == Kind::Smoke || kind == Kind::Fire || kind == Kind::CloudSmoke || kind == Kind::CloudFire;
  // The four variants tilt by -21, -7, 7 and 21 degrees, which hides that they share few sprites.
  p.Rotation = cloud ? (float(p.Variant) - 1.5f) * 14 : 0;
  p.Active = true;
  engine::SpriteRenderer* r = p.Renderer.Get();
  if (!r) return;
  r->OwnerPtr()->SetActive(true);
  r->SetSortingOrder(SortingOrder(kind));
  Draw(p);
}

void VeduvezBlastVisuals::Burst(Vec2 center, float radius) {
  if (!center.IsFinite() || !std::isfinite(radius) || radius <= 0) return;
  EnsureArt();
  // Radius 13.5 is scale 1; below 6.75 and above 27 the particles stop shrinking or growing, while
  // the ring further down follows the true radius.
  const float s = std::clamp(radius / 13.5f, 0.5f, 2.0f);
  ++sequence_;
  // A new base for each burst gives it other noise seeds than the one before.
  const uint32_t base = 7919u * sequence_;
  for (int k = 0; k < 18; ++k) {
    const float n = Noise(base, k, 1);
    const Vec2 h = Heading(k, n);
    // The k % 3 delay releases the smoke in three waves, at 0.09, 0.22 and 0.35 s.
    Emit(Kind::Smoke, center + 0.5f * s * h, s * (h * (2.8f * n + 1.6f) + Vec2(0, 1.1f)),
         s * Vec2(1.5f * n + 2.2f, 1.9f * n + 2.6f), Color(1, 1, 1, 0.58f), 1.3f * n + 1.8f, 0.09f + 0.13f * (k % 3), k,
         18 * (n - 0.5f));
  }
  if (center.y < 0.32f * radius) {
    // Dust thins with height: for radius 10 the limit is 3.2, so a burst at 1.6 gets half of 0.52,
    // that is 0.26.
    const float A = 0.52f * (1 - Clamp01(center.y / (0.32f * radius)));
    for (int k = 0; k < 14; ++k) {
      const float n = Noise(base, k, 2), m = k % 2 ? 1.0f : -1.0f;
      Emit(Kind::Dust, {center.x + m * n, 0.18f}, s * Vec2(m * (9 * n + 5), 0.65f * n + 0.35f),
           s * Vec2(n + 1.8f, 0.5f * n + 0.65f), Color(1.3f, 1.16f, 0.92f, A), 1.1f * n + 1.1f,
           0.05f + 0.016f * center.y + 0.045f * (k % 3), k, 0);
    }
  }
  for (int k = 0; k < 32; ++k) {
    const float n = Noise(base, k, 3);
    Emit(Kind::Ember, center, s * (17 * n + 7) * Heading(k, n), s * Vec2(0.2f * n + 0.12f, 0.035f * n + 0.035f),
         Color::White(), 0.95f * n + 0.38f, 0.06f * n, k, 0);
  }
  for (int k = 0; k < 12; ++k) {
    const float n = Noise(base, k, 4);
    const Vec2 h = Heading(k, n);
    const float size = s * (2.3f * n + 2.5f);
    Emit(Kind::Fire, center + 0.15f * h, s * (h * (5 * n + 3) + Vec2(0, 0.9f)), {size, size}, Color::White(),
         0.3f * n + 0.55f, 0.035f * (k % 3), k, 22 * (n - 0.5f));
  }
  Emit(Kind::Fire, center, {0, 0.6f}, Vec2(5.4f, 5.4f) * s, Color::White(), 0.72f, 0, int(sequence_ % 4), 0);
  Emit(Kind::Ring, center, {}, Vec2(2, 2) * radius, Color(1, 0.94f, 0.82f, 0.4f), 0.52f, 0, 0, 0);
  Emit(Kind::Flash, center, {}, s * Vec2(7.8f, 6.2f), Color::White(), 0.115f, 0, 0, 0);
}

void VeduvezBlastVisuals::NuclearBurst(Vec2 center, float radius) {
  if (!center.IsFinite() || !std::isfinite(radius) || radius <= 0) return;
  EnsureArt();
  const float s = std::clamp(radius / 120, 0.5f, 1.5f);
  ++sequence_;
  const uint32_t base = 7919u * sequence_;
  for (int i = 0; i <= 7; ++i)
    for (int j = -1; j <= 1; ++j) {
      const int k = 3 * i + j + 1;
      const float n = Noise(base, k, 5), h = n - 0.5f;
      // The stem's resting offset from the centre, in eight rows of three puffs. Starting at 0.18
      // of it and moving by 0.82 brings a smoke puff exactly there, apart from its slow rise,
      // since Draw takes a cloud's Velocity as the whole distance.
      const Vec2 LM(s * ((3.8f + 0.32f * i) * j + 2 * h), s * (4 + 4.5f * i + 1.5f * n));
      const Vec2 size = s * Vec2(3 * n + 9, 4 * n + 9);
      Emit(Kind::CloudSmoke, center + 0.18f * LM, 0.82f * LM, size, Color(1, 0.95f, 0.89f, 0.94f), n + 8.5f, 0.09f * i,
           k, 5 * h);
      if (i <= 5)
        Emit(Kind::CloudFire, center + 0.12f * LM, 0.72f * LM, 0.78f * size, Color::White(), 0.7f * n + 2.3f, 0.1f * i,
             k, 8 * h);
    }
  for (int j = 0; j <= 2; ++j)
    for (int k = -5; k <= 5; ++k) {
      // Numbers the cap's puffs 0 to 32 without repeats, so each has its own noise seed.
      const int index = 11 * j + k + 5;
      const float n = Noise(base, index, 6), h = n - 0.5f;
      // The cap is an arch, ten units higher in the middle than a full ellipse's rim. Dividing by
      // 36 keeps the root real for k up to 6 either way; a wider loop would give NaN.
      const Vec2 XY(s * (6.7f * k + 3 * h), s * (10 * std::sqrt(1 - k * k / 36.0f) + 36 + 5 * j + 2 * n));
      const Vec2 size = s * Vec2(5 * n + 15, 5 * n + 13);
      Emit(Kind::CloudSmoke, center + 0.1f * XY, 0.9f * XY, size, Color(1, 0.96f, 0.91f, 0.96f), n + 9.5f,
           0.55f + 0.14f * j + 0.055f * std::abs(k), index, 6 * h);
      if (j == 0 && std::abs(k) <= 3)
        Emit(Kind::CloudFire, center + 0.1f * XY, 0.75f * XY, 0.85f * size, Color::White(), 0.5f * n + 2.5f,
             0.45f + 0.07f * std::abs(k), index, 7 * h);
    }
  for (int i = 0; i < 20; ++i) {
    const float n = Noise(base, i, 7), a = 2 * engine::kPi * i / 20;
    // Squeezing y to 0.42 turns the circle into a flat ellipse, so the base surge spreads mostly
    // sideways.
    const Vec2 D(std::cos(a), 0.42f * std::sin(a));
    const float fs = s * (7 * n + 13);
    Emit(Kind::CloudFire, center + 2 * s * D, s * (D * (9 * n + 12) + Vec2(0, 3)), {fs, fs}, Color::White(),
         0.5f * n + 1.7f, 0.045f * (i % 4), i, 12 * (n - 0.5f));
    Emit(Kind::CloudSmoke, center + 3 * s * D, s * (D * (12 * n + 19) + Vec2(0, 5)), s * Vec2(5 * n + 12, 4 * n + 8),
         Color(1, 0.92f, 0.83f, 0.76f), 2 * n + 5, 0.25f + 0.08f * (i % 4), i, 8 * (n - 0.5f));
  }
  // Two rings follow each other, the later one wider and slower; the sizes are diameters, so they
  // end at 0.675 and 0.9 of the radius.
  Emit(Kind::Ring, center, {}, Vec2(1.35f, 1.35f) * radius, Color(1, 0.66f, 0.32f, 0.7f), 0.8f, 0.09f, 0, 0);
  Emit(Kind::Ring, center, {}, Vec2(1.8f, 1.8f) * radius, Color(0.94f, 0.78f, 0.57f, 0.48f), 1.15f, 0.23f, 0, 0);
  for (int i = 0; i < 24; ++i) {
    const float n = Noise(base, i, 8), m = i % 2 ? 1.0f : -1.0f;
    Emit(Kind::Ember, center + s * Vec2(m * (5 * n + 2), 4 * n + 3), s * Vec2(m * (12 * n + 5), 20 * n + 16),
         s * Vec2(0.2f * n + 0.2f, 0.05f * n + 0.06f), Color::White(), 1.1f * n + 1.4f, 0.12f + 0.1f * (i % 6), i, 0);
  }
  if (center.y < 8 * s)
    for (int i = 0; i < 16; ++i) {
      const float n = Noise(base, i, 9), m = i % 2 ? 1.0f : -1.0f;
      Emit(Kind::Dust, {center.x + m * (2 * n + 2), 0.5f}, s * Vec2(m * (20 * n + 20), 2 * n + 1),
           s * Vec2(6 * n + 10, 2 * n + 3), Color(1, 0.82f, 0.64f, 0.72f), 0.8f * n + 2, 0.08f + 0.06f * (i % 4), i, 0);
    }
}

void VeduvezBlastVisuals::Draw(Particle& p) {
  engine::SpriteRenderer* r = p.Renderer.Get();
  if (!r) return;
  if (p.Age < 0) {
    r->SetEnabled(false);
    return;
  }
  r->SetEnabled(true);
  const float age = p.Age, t = Clamp01(age / p.Life);
  Vec2 pos = p.Origin;
  float rotation = p.Rotation + p.Spin * age;
  Color colour = p.Tint;
  float g = 1;
  Vec2 drawn;
  std::shared_ptr<engine::Sprite> sprite;
  bool sized = false;
  switch (p.Type) {
    case Kind::Smoke:
    case Kind::Dust: {
      const bool smoke = p.Type == Kind::Smoke;
      const float K = smoke ? 1.5f : 1.7f, B = smoke ? 0.36f : 0.08f;
      g = 0.65f + 0.95f * std::sqrt(t);
      // Speed decays by exp(-K age), which limits the travel to Velocity / K: at K 1.5 a speed of
      // 3 carries smoke 2 units at most, before the added lift.
      pos = p.Origin + p.Velocity * ((1 - std::exp(-K * age)) / K) + Vec2(0, B * age * age);
      // Ground is y 0: the centre stays at 0.43 of the drawn height above it, so a growing puff is
      // pushed up instead of sinking in.
      pos.y = std::max(pos.y, 0.43f * p.Size.y * g);
      colour.a = p.Tint.a * SS(t / 0.12f) * (1 - SS((t - 0.25f) / 0.75f));
      sprite = smoke_[p.Variant];
      break;
    }
    case Kind::Ember: {
      pos = p.Origin + p.Velocity * ((1 - std::exp(-1.15f * age)) / 1.15f) - Vec2(0, 3.8f * age * age);
      // The derivative of the position above, used to point the streak along its path; drag 1.15
      // and fall 3.8, here doubled to 7.6, must change in both lines.
      const Vec2 v = p.Velocity * std::exp(-1.15f * age) - Vec2(0, 7.6f * age);
      rotation = std::atan2(v.y, v.x) * engine::kRad2Deg;
      drawn = {p.Size.x * (2.4f - 1.95f * t), p.Size.y * (1 - 0.55f * t)};
      sized = true;
      // Embers ignore their tint and cool from pale yellow to dark red. One that reaches the
      // ground turns invisible but keeps its slot until its life ends.
      colour = Color(1 - 0.12f * t, 0.94f - 0.72f * t, 0.65f - 0.59f * t, pos.y < 0.02f ? 0 : 1 - SS((t - 0.4f) / 0.6f));
      sprite = pixel_;
      break;
    }
    case Kind::Fire:
    case Kind::CloudFire: {
      const bool cloud = p.Type == Kind::CloudFire;
      if (cloud) {
        // There is no division by the decay rate here, unlike the plain fire below, so Velocity is
        // the full distance travelled and not a speed.
        pos = p.Origin + p.Velocity * (1 - std::exp(-1.7f * age));
        g = 0.3f + 0.9f * (1 - std::exp(-3 * age));
        colour.a = p.Tint.a * (1 - SS((t - 0.45f) / 0.55f));
      } else {
        pos = p.Origin + p.Velocity * ((1 - std::exp(-4.5f * age)) / 4.5f);
        g = (1 - 0.14f * t) * (0.27f + 0.95f * (1 - std::exp(-8 * t)));
        colour.a = p.Tint.a * (1 - SS((t - 0.55f) / 0.45f));
      }
      // Progress 0.5 shows frame 6; min is needed because progress 1 would give 12, the next
      // variant's first frame or past the array's end.
      sprite = fire_[p.Variant * 12 + std::min(int(std::floor(12 * t)), 11)];
      break;
    }
    case Kind::Ring:
      // Opens fast and then slows: from 3 % of the size to about 82 % at half its life and 100 %
      // at the end.
      g = 0.03f + 0.97f * (1 - std::pow(1 - t, 2.4f));
      colour.a = p.Tint.a * (1 - t) * (1 - t);
      sprite = ring_;
      break;
    case Kind::CloudSmoke: {
      pos = p.Origin + p.Velocity * (1 - std::exp(-0.8f * age)) + Vec2(0, 0.2f * age * age);
      g = 0.4f + 0.8f * (1 - std::exp(-1.4f * age));
      // The tint drifts to a cool grey over 5.5 s of age, whatever the particle's life.
      const float u = Clamp01(age / 5.5f);
      colour = Color(p.Tint.r + (0.70f - p.Tint.r) * u, p.Tint.g + (0.74f - p.Tint.g) * u,
                     p.Tint.b + (0.78f - p.Tint.b) * u, p.Tint.a * (1 - SS((t - 0.65f) / 0.35f)) * SS(age / 0.35f));
      sprite = nuclearSmoke_[p.Variant];
      break;
    }
    default:
      g = 0.65f + 0.65f * std::sin(engine::kPi * t / 2);
      colour.a = p.Tint.a * (1 - t) * (1 - t);
      sprite = flash_;
      break;
  }
  if (!sized) drawn = p.Size * g;
  r->SetSprite(sprite);
  r->SetColor(colour);
  engine::SceneObject* obj = r->OwnerPtr();
  obj->SetPosition(engine::Vec3(Snap(pos.x), Snap(pos.y), 0));
  obj->SetRotation(rotation);
  const Vec2 bounds = sprite ? sprite->BoundsSize() : Vec2(1, 1);
  // Dividing by the sprite's own size makes drawn a size in world units, whatever the canvas: a
  // ring 27 wide on a 4-unit sprite is scaled by 6.75.
  obj->SetLocalScale({drawn.x / bounds.x, drawn.y / bounds.y});
}

void VeduvezBlastVisuals::Tick(float dt) {
  // A zero step leaves every particle as it is, so a stopped clock freezes the blast.
  if (!std::isfinite(dt) || dt <= 0) return;
  particles_.ForEachMade([&](Particle& p) {
    if (!p.Active) return;
    p.Age += dt;
    if (p.Age >= p.Life) {
      // Clearing Active is what offers the slot to Emit again; the renderer stays with it for
      // reuse.
      p.Active = false;
      if (engine::SpriteRenderer* r = p.Renderer.Get()) r->OwnerPtr()->SetActive(false);
      return;
    }
    Draw(p);
  });
}

int VeduvezBlastVisuals::ActiveCount() const {
  return particles_.Count([](const Particle& p) { return p.Active; });
}

void VeduvezBlastVisuals::ReleaseResources() {
  // The renderers go before the sprites they show.
  particles_.Release([](Particle& p) { sprite_pool::DestroyRenderer(p.Renderer); });
  for (auto& s : fire_) VeduvezShooting::ReleaseSprite(s);
  for (auto& s : smoke_) VeduvezShooting::ReleaseSprite(s);
  for (auto& s : nuclearSmoke_) VeduvezShooting::ReleaseSprite(s);
  VeduvezShooting::ReleaseSprite(ring_);
  VeduvezShooting::ReleaseSprite(flash_);
  VeduvezShooting::ReleaseSprite(pixel_);
  // The noise seeds start over, so the next burst uses the same ones as the first.
  sequence_ = 0;
}
