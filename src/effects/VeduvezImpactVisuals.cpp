/*
 * Shows the short burst where a shot meets a surface: a glow and a hot core, dark and pale puffs,
 * and flying embers. Burst fills one pooled contact with particles, building the sprites on first
 * use, and Tick then ages, moves and hides them until the contact has nothing left to show. Glow
 * and core follow the hit object, while puffs and embers move freely in world space. Variation
 * comes from a call counter, so the same calls in the same order give the same look.
 */
#include "effects/VeduvezImpactVisuals.h"

#include <cmath>

#include "effects/VeduvezEffectMath.h"
#include <string>

#include "body/VeduvezDamageArt.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/PerlinNoise.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::Color32;
using engine::Vec2;
using namespace effect_math;
using engine::mathf::Clamp01;

VeduvezImpactVisuals::VeduvezImpactVisuals(engine::SceneObject* owner) : parent_(owner) {}
VeduvezImpactVisuals::~VeduvezImpactVisuals() = default;

// Numbers depend only on how many were drawn before, so adding or reordering calls in Burst
// changes the look of all later bursts.
float VeduvezImpactVisuals::Next() {
  ++sequence_;
  return VeduvezDamageArt::Noise(sequence_ * 7919u);
}

// Paints a 64 by 64 picture in code. Kind 0 is a round glow, kind 1 a jagged core and any higher
// kind a smoke puff, where v selects the variant.
std::shared_ptr<engine::Sprite> VeduvezImpactVisuals::MakeSprite(const std::string& label, int kind, int v) {
  const int S = 64;
  std::vector<Color32> px(S * S);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      // Pixel centres mapped to -1..1, so the picture is symmetric: column 0 lies at -0.984 and
      // column 63 at 0.984.
      const float vx = 2 * (x + 0.5f) / S - 1, vy = 2 * (y + 0.5f) / S - 1;
      const float r = std::sqrt(vx * vx + vy * vy), a = std::atan2(vy, vx);
      Color c;
      if (kind <= 1) {
        // The core's outline radius varies with the angle between 0.49 and 0.91, which gives it
        // points and keeps it inside the square.
        const float q = kind == 0 ? 1 : 0.7f + 0.14f * std::cos(5 * a) + 0.07f * std::sin(9 * a);
        const float s = r / q, k = Clamp01(1 - SS(Clamp01((s - 0.08f) / 0.47f)));
        const float alpha = kind == 0 ? 0.7f * Clamp01(1 - s) * Clamp01(1 - s) : std::pow(Clamp01(1 - s), 0.7f);
        c = Color(1, 0.24f + 0.73f * k, 0.025f + 0.755f * k, alpha);
      } else {
        float d = r / 0.68f;
        // The smallest distance to a middle disc and five lobes, 72 degrees apart, joins them into
        // one lumpy cloud. Lobe radii are 0.38, 0.42 or 0.46, so none reaches past 0.84 of the
        // half width. The variant turns the lobes and shifts the noise.
        for (int k = 0; k < 5; ++k) {
          const float b = 0.71f * v + 0.4f * engine::kPi * k;
          const Vec2 centre = 0.38f * Vec2(std::cos(b), std::sin(b));
          d = std::min(d, Vec2::Distance({vx, vy}, centre) / (0.38f + 0.04f * ((v + k) % 3)));
        }
        const float p = engine::PerlinNoise(9.0f * v + 3.6f * vx + 11, 3.6f * vy + 17);
        const float e = Clamp01((d + 0.16f * (p - 0.5f) - 0.3f) / 0.7f);
        const float grey = 0.78f + 0.22f * p;
        c = Color(grey, grey, grey, (0.73f + 0.27f * p) * (1 - SS(e)));
      }
      px[y * S + x] = engine::ToColor32(c);
    }
  auto texture = engine::Texture::Create(S, S, std::move(px), label, engine::FilterMode::Bilinear);
  return engine::Sprite::Create(texture, engine::Rect{0, 0, float(S), float(S)}, {0.5f, 0.5f}, 64, label);
}

void VeduvezImpactVisuals::PrepareArt() {
  // The glow stands for the whole set, so later bursts pay nothing here.
  if (glow_) return;
  glow_ = MakeSprite("Impact amber glow", 0, 0);
  core_ = MakeSprite("Impact hot core", 1, 0);
  ember_ = VeduvezShooting::CreateTracerSprite("Impact ember", true);
  for (int v = 0; v < 3; ++v) smoke_[v] = MakeSprite("Impact smoke " + std::to_string(v), 2, v);
}

void VeduvezImpactVisuals::Draw(Particle& p, Vec2 size, Color colour) {
  engine::SpriteRenderer* r = p.Renderer.Get();
  if (!r) return;
  engine::SceneObject* obj = r->OwnerPtr();
  placement_.SetPosition(*obj, engine::Vec3(p.Position, 0));
  obj->SetRotation(p.Rotation);
  const auto& sprite = r->GetSprite();
  const Vec2 bounds = sprite ? sprite->BoundsSize() : Vec2(1, 1);
  obj->SetLocalScale({size.x / bounds.x, size.y / bounds.y});
  r->SetColor(colour);
}

void VeduvezImpactVisuals::Burst(const VeduvezShooting::Hit& hit, Vec2 direction, float damage) {
  PrepareArt();
  // A direction too short to normalize falls back to the right, which also gives the next step a
  // usable normal.
  const Vec2 d = direction.SqrLength() > 0.00001f ? direction.Normalized() : Vec2(1, 0);
  Vec2 n = hit.Normal;
  if (!n.IsFinite() || n.SqrLength() < 0.00001f) n = -d;
  n = n.Normalized();
  // The normal must face back along the shot, or the burst would fly into the surface. A shot
  // along (1, 0) with normal (1, 0) gets (-1, 0).
  if (Vec2::Dot(d, n) > 0) n = -n;
  const int slot = contacts_.Next();
  // Renderers are made once for each contact and then reused, so the code below must rewrite the
  // state that a former burst left behind.
  Contact& c = contacts_.Use(slot, [&](Contact& made, int) {
    for (int j = 0; j < ParticlesPerBurst; ++j)
      made.Particles[j].Renderer.Reset(sprite_pool::MakeRenderer(
          parent_.Get(), "Surface impact " + std::to_string(slot) + " particle " + std::to_string(j)));
  });
  engine::Collider* collider = hit.Collider.Get();
  c.Age = 0;
  c.Active = true;
  c.Point = hit.Point;
  c.Normal = n;
  c.Surface.Reset(collider ? collider->OwnerPtr() : nullptr);
  if (collider) {
    // Point and normal are also kept in the collider's own space, so Tick can carry the glow along
    // when the object moves or turns.
    c.LocalPoint = collider->Owner().InverseTransformPoint(hit.Point);
    c.LocalNormal = collider->Owner().InverseTransformDirection(n);
  }
  // Damage from 15 to 65 maps to a scale of 0.75 to 1.25, clamped outside that range; 40 gives
  // exactly 1.
  const float k = Clamp01((damage - 15) / 50), s = 0.75f + 0.5f * k;
  Vec2 vs;
  if (engine::RigidBody* body = collider ? collider->AttachedRigidBody() : nullptr) {
    // Puffs take on 18% of the surface's speed at the hit point, capped at 2: a surface moving at
    // 20 would give 3.6 and is cut to 2.
    vs = 0.18f * body->GetPointVelocity(hit.Point);
    if (vs.Length() > 2) vs = vs.Normalized() * 2;
  }
  const Vec2 side(-n.y, n.x);
  // The index fixes the role: 0 glow, 1 core, 2 to 4 soot, 5 to 7 vapour, and embers from 8 on.
  for (int j = 0; j < ParticlesPerBurst; ++j) {
    Particle& p = c.Particles[j];
    const float g = Next();
    p.Position = hit.Point + 0.045f * s * n;
    p.Delay = 0;
    p.Rotation = AngleOf(n);
    p.Spin = 0;
    p.Velocity = {};
    engine::SpriteRenderer* r = p.Renderer.Get();
    if (!r) continue;
    r->SetEnabled(true);
    r->SetFlipX(false);
    r->SetFlipY(false);
    r->OwnerPtr()->SetActive(true);
    if (j == 0 || j == 1) {
      p.Type = j == 0 ? Kind::Glow : Kind::Core;
      r->SetSprite(j == 0 ? glow_ : core_);
      r->SetSortingOrder(j == 0 ? 25006 : 25007);
      p.Tint = Color::White();
      p.Size = j == 0 ? Vec2(0.68f * s, 0.58f * s) : Vec2(0.36f * s, 0.24f * s);
      p.Life = j == 0 ? 0.19f : 0.105f;
    } else if (j <= 7) {
      const bool soot = j <= 4;
      const int m = soot ? j - 2 : j - 5;
      p.Type = soot ? Kind::Soot : Kind::Vapour;
      // The pool's cursor shifts the choice, so the same index can get another smoke variant in
      // another burst.
      r->SetSprite(smoke_[(j + contacts_.Cursor()) % 3]);
      r->SetSortingOrder(soot ? 25003 : 25004);
      p.Size = s * Vec2(0.23f + 0.12f * g, 0.24f + 0.13f * Next());
      p.Tint = soot ? Color(0.075f, 0.068f, 0.065f, 0.72f) : Color(0.94f, 0.965f, 1, 0.56f);
      // Soot starts after 0.018, 0.053 and 0.088 s, and each vapour puff 0.035 s after its soot
      // partner.
      p.Delay = 0.018f + 0.035f * m + (soot ? 0 : 0.035f);
      p.Life = (soot ? 0.85f : 0.65f) + 0.25f * Next();
      p.Position += (m - 1) * 0.07f * s * side;
      const float o = (soot ? 0.65f : 1.1f) + 0.7f * g;
      const float w = 0.55f * (m - 1) + 0.3f * (Next() - 0.5f);
      p.Velocity = vs + s * o * n + w * side;
      p.Rotation = 360 * Next();
      p.Spin = 70 * (Next() - 0.5f);
      // Puffs wait out their delay unseen; Tick enables them.
      r->SetEnabled(false);
    } else {
      p.Type = Kind::Ember;
      r->SetSprite(ember_);
      r->SetSortingOrder(25008);
      p.Tint = Color(1, 0.83f, 0.42f, 1);
      p.Size = {s * (0.1f + 0.08f * g), 0.023f * s};
      p.Life = 0.16f + 0.16f * Next();
      // The sideways speed fans the embers out around index 9: 8 goes to -2, 9 straight out and 10
      // to 2, each scaled by s.
      const float u = 1.7f + 2 * g, w = float(j - 9) * 2;
      p.Velocity = s * (u * n + w * side);
    }
    // Places the particle at once, because a reused renderer would otherwise stand at its former
    // spot until the next tick.
    Draw(p, p.Size, p.Tint);
  }
}

void VeduvezImpactVisuals::Tick(float dt) {
  if (!std::isfinite(dt) || dt <= 0) return;
  // The tick moves and hides particles only: nothing above them moves until it ends.
  const VeduvezPlacement::Held held(placement_);
  contacts_.ForEachMade([&](Contact& c) {
    if (!c.Active) return;
    const float previous = c.Age;
    c.Age += dt;
    bool alive = false;
    // Where the hit surface holds the contact this tick, read once for its glow and core.
    bool framed = false;
    Vec2 point, normal;
    float facing = 0;
    for (Particle& p : c.Particles) {
      engine::SpriteRenderer* r = p.Renderer.Get();
      if (!r) continue;
      const float local = c.Age - p.Delay;
      if (local < 0) {
        // A puff still waiting keeps the contact alive, so it cannot be retired before the puff
        // appears.
        alive = true;
        continue;
      }
      // Only a change is passed on: a particle stays shown or hidden for most of its contact's ticks.
      if (local >= p.Life) {
        if (r->Enabled()) r->SetEnabled(false);
        continue;
      }
      if (!r->Enabled()) r->SetEnabled(true);
      alive = true;
      // A particle that wakes during this tick moves only for the time since it woke: with a tick
      // of 0.1 s from age 0 and a delay of 0.053, the step is 0.047.
      const float step = std::min(dt, c.Age - std::max(previous, p.Delay));
      const float t = local / p.Life, tc = Clamp01(t);
      float factor = 1;
      Color colour = p.Tint;
      Vec2 size = p.Size;
      switch (p.Type) {
        case Kind::Glow:
        case Kind::Core: {
          if (!framed) {
            point = c.Point;
            normal = c.Normal;
            engine::SceneObject* surface = c.Surface.Get();
            // If the hit object is gone or inactive, the glow stays at the world point and normal
            // saved by Burst.
            if (surface && surface->ActiveInHierarchy()) {
              point = surface->TransformPoint(c.LocalPoint);
              normal = surface->TransformDirection(c.LocalNormal).Normalized();
            }
            facing = AngleOf(normal);
            framed = true;
          }
          p.Position = point + normal * (0.055f + 0.025f * t);
          p.Rotation = facing;
          // The glow grows from 0.75 to 1.3 of its size while the core shrinks to 0.35.
          factor = p.Type == Kind::Glow ? 0.75f + 0.55f * tc : 1 - 0.65f * tc;
          colour = Color(1, 1 - 0.64f * tc, 1 - 0.92f * tc, (1 - t) * (1 - t));
          break;
        }
        case Kind::Ember:
          p.Velocity *= emberDrag_(-3 * step);
          p.Velocity += Vec2(0, -2.8f) * step;
          p.Position += p.Velocity * step;
          // Turned after the velocity update, so the ember points along the path it now follows.
          p.Rotation = AngleOf(p.Velocity);
          colour = Color(p.Tint.r + (1 - p.Tint.r) * tc, p.Tint.g + (0.24f - p.Tint.g) * tc,
                         p.Tint.b + (0.025f - p.Tint.b) * tc, p.Tint.a * (1 - tc));
          factor = 1 - 0.7f * tc;
          break;
        default: {
          p.Velocity *= smokeDrag_(-2.6f * step);
          p.Rotation += p.Spin * step;
          p.Velocity += Vec2(0, 0.7f) * step;
          p.Position += p.Velocity * step;
          // Quick swelling that slows down: double size at a quarter of the life, triple at the
          // end.
          factor = 1 + 2 * std::sqrt(t);
          const float clearance = 0.28f * std::max(size.x * factor, size.y * factor);
          const float q = Vec2::Dot(p.Position - c.Point, c.Normal);
          // Keeps a growing puff from sinking into the surface. At size 0.3 and factor 2 its
          // centre must stay 0.168 out, so one at 0.1 is pushed by 0.068. The plane is the one
          // saved at the hit and does not follow a moving object.
          if (q < clearance) p.Position += c.Normal * (clearance - q);
          colour.a = p.Tint.a * SS(Clamp01(local / 0.065f)) * (1 - SS(tc));
          if (p.Type == Kind::Soot) {
            // Soot ignores its tint's colour and lightens from 0.07 to 0.18 grey, with 5% more
            // blue.
            const float grey = 0.07f + 0.11f * tc;
            colour.r = colour.g = grey;
            colour.b = 1.05f * grey;
          }
          break;
        }
      }
      Draw(p, size * factor, colour);
    }
    // Once nothing is left, the contact is skipped by later ticks and its hold on the surface is
    // dropped.
    c.Active = alive;
    if (!alive) c.Surface.Reset();
  });
}

// Counts renderers that are switched on, so a puff still in its delay is left out although its
// contact is active.
int VeduvezImpactVisuals::ActiveCount() const {
  int n = 0;
  contacts_.ForEachMade([&](const Contact& c) {
    if (c.Active)
      for (const Particle& p : c.Particles)
        if (engine::SpriteRenderer* r = p.Renderer.Get(); r && r->Enabled()) ++n;
  });
  return n;
}

void VeduvezImpactVisuals::ReleaseResources() {
  // Renderers are destroyed before the sprites they show are released.
  contacts_.Release([](Contact& c) {
    for (Particle& p : c.Particles) sprite_pool::DestroyRenderer(p.Renderer);
  });
  VeduvezShooting::ReleaseSprite(glow_);
  VeduvezShooting::ReleaseSprite(core_);
  VeduvezShooting::ReleaseSprite(ember_);
  for (auto& s : smoke_) VeduvezShooting::ReleaseSprite(s);
  // Restarts the variation, so bursts after a release repeat the numbers of the first ones.
  sequence_ = 0;
}
