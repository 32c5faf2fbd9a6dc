/*
 * Draws the spirit attack from pictures painted in code, with sprites, ribbons, trails, particle
 * systems and after-images of the caster. Prepare builds the objects on first need, Clear hides
 * them but keeps them, and Release destroys them so that a later Prepare starts afresh. State
 * flags such as rising_ and flying_ choose what Tick draws in a frame, and clock_ moves it. Short
 * effects live in pools: EmitParticle, EmitFlash and EmitPulse fill a slot, and Tick ages it until
 * it is hidden. Tick does nothing until Prepare has run.
 */
#include "attacks/sorcerer/VeduvezOmbrelVisuals.h"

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
#include "engine/render/ParticleSystem.h"
#include "engine/render/PerlinNoise.h"
#include "engine/render/Release.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using attack_fx::WithAlpha;
using effect_math::AngleOf;
using engine::Color;
using engine::Vec2;
using engine::Vec3;
using engine::mathf::Clamp01;

namespace {

constexpr float kPi = engine::kPi;
const char* const kSpriteNames[VeduvezOmbrelVisuals::KindCount] = {
    "Yssolde ability texture 0", "Yssolde ability texture 1", "Yssolde ability texture 2",
    "Yssolde ability texture 3", "Yssolde ability texture 4", "Yssolde ability texture 5",
    "Yssolde ability texture 6", "Yssolde ability texture 7", "Yssolde ability texture 8"};

float Sq(float x) { return x * x; }
// Cuts the negative half to 0, so an even power of a cosine gives one lobe per turn instead of
// two; without it the three arms of the orb would be six.
float PowPos(float x, float p) { return std::pow(std::max(x, 0.0f), p); }

}  // namespace

float VeduvezOmbrelVisuals::Noise(float k) { return attack_fx::SineHash(127.1f * k + 43.7f); }

// ---- art ----

std::vector<Pixel> VeduvezOmbrelVisuals::Paint(Kind kind, int& side) {
  // ArtPieces states the same sizes for the finished texture, so the two must change together.
  side = kind == Kind::Shard ? 8 : 128;
  const int n = side;
  std::vector<Pixel> out(static_cast<size_t>(n) * n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float u = (x + 0.5f) / n * 2 - 1, v = (y + 0.5f) / n * 2 - 1;
      const float r = std::sqrt(u * u + v * v), th = std::atan2(v, u);
      Color c = Color::White();
      float a = 0;
      switch (kind) {
        case Kind::Orb: {
          // E fades the last tenth of the radius to nothing, G lights the middle, S winds three
          // arms and R marks a rim at 0.8. Alpha and colour use them apart, so the rim shows only
          // as a lighter tint.
          const float E = Clamp01(10 * (1 - r)), G = std::exp(-7 * r * r), S = PowPos(std::cos(18 * r + 3 * th), 12),
                      R = std::exp(-Sq(26 * (r - 0.8f)));
          a = E * Clamp01(0.5f + 0.4f * G + 0.2f * S);
          c = Color::Lerp(Ink, Ghost, Clamp01(0.9f * G + 0.25f * S + 0.3f * R));
          break;
        }
        case Kind::Spiral:
          // Three arms turn one way and five thinner, fainter ones the other, as th and r have
          // opposite signs in the second cosine. The middle is empty and fills up by r = 0.25.
          a = std::min(4 * r, 1.0f) * Clamp01(9 * (1 - r)) *
              (0.85f * PowPos(std::cos(25 * r + 3 * th), 11) + 0.28f * PowPos(std::cos(5 * th - 34 * r), 18));
          break;
        case Kind::Glow:
          a = std::exp(-6.5f * r * r) * Clamp01(5 * (1 - r));
          break;
        case Kind::Ring:
          // The wobble uses whole multiples of th, so the ring meets itself without a step where
          // atan2 jumps from pi to -pi. At 0.04 off the line the alpha is down to 1/e.
          a = std::exp(-Sq(25 * (r + 0.02f * std::sin(7 * th) + 0.014f * std::sin(4 * th + 0.9f) - 0.76f)));
          break;
        case Kind::Shard:
          // A hard diamond, longer in v than the picture: in the top row 0.72 * 0.875 = 0.63, so
          // only the two middle pixels, at u = 0.125 either side, stay under 1.
          a = 0.72f * std::fabs(v) + std::fabs(u) < 1 ? 1.0f : 0.0f;
          break;
        case Kind::Jaw:
          // A ring at about 0.62, opened on the -u side: full up to 1.4 rad either side of the +u
          // axis and gone from 2.2 rad, which leaves the curve of one jaw.
          a = Clamp01(9 * (1 - r)) *
              std::exp(-Sq(21 * (r + 0.028f * std::sin(7 * th) + 0.016f * std::sin(3 * th - 0.8f) - 0.62f))) *
              effect_math::SS((2.2f - std::fabs(th)) / 0.8f);
          break;
        case Kind::Ray:
          a = std::min(3.2f * r, 1.0f) * Clamp01(8 * (1 - r)) * PowPos(std::cos(2 * r + 9 * th), 22);
          break;
        case Kind::Rune:
          a = Clamp01(std::exp(-Sq(45 * (r - 0.8f))) + 0.6f * std::exp(-Sq(65 * (r - 0.55f))) +
                      PowPos(std::cos(16 * th), 42) * std::exp(-Sq(18 * (r - 0.68f))) +
                      PowPos(std::cos(4 * r + 8 * th), 60) * std::exp(-Sq(55 * (r - 0.89f))));
          break;
        case Kind::Smoke: {
          const float m1 = engine::PerlinNoise(3.1f * u + 7.3f, 3.1f * v + 13.7f);
          const float m2 = engine::PerlinNoise(8.4f * u + 19.1f, 8.4f * v + 3.8f);
          // The coarse noise moves the edge of the puff by up to about 0.275 in or out, and the
          // fine one thins the inside to about 0.3 at the least.
          a = (0.3f + 0.7f * m2) * Clamp01(2.4f * (1 - r + 0.55f * (m1 - 0.5f)));
          break;
        }
      }
      // Set last because the colours above bring their own alpha.
      c.a = a;
      out[static_cast<size_t>(y) * n + x] = engine::ToColor32(c);
    }
  return out;
}

// ---- building ----

VeduvezOmbrelVisuals::VeduvezOmbrelVisuals(VeduvezBody& owner) : owner_(&owner) {
  // Piece 6 lends its sorting layer and material to the effects. If it is missing, reference_
  // stays empty and the builders fall back to layer 0.
  if (const auto& parts = owner.Parts(); parts && parts->size() > 6)
    if (const VeduvezPart* forearm = (*parts)[6].Get()) reference_ = forearm->Renderer;
}

VeduvezOmbrelVisuals::~VeduvezOmbrelVisuals() { Release(); }

engine::SpriteRenderer* VeduvezOmbrelVisuals::MakeRenderer(const char* name, Kind sprite) {
  const engine::SpriteRenderer* ref = reference_.Get();
  engine::SpriteRenderer* r = attack_fx::MakeSpriteRenderer(root_.Get(), name, sprites_[static_cast<int>(sprite)],
                                                            ref ? ref->SortingLayer() : 0, 25000);
  if (ref) r->SetSharedMaterial(ref->SharedMaterial());
  return r;
}

engine::ParticleSystem* VeduvezOmbrelVisuals::MakeParticles(const char* label, int index, Kind texture, int limit,
                                                            bool stretched, int order) {
  const engine::SpriteRenderer* ref = reference_.Get();
  const auto& sprite = sprites_[static_cast<size_t>(texture)];
  // Bound by reference to the member array so that Release can free this copy; index is also the
  // place in systems_.
  auto& material = particleMaterials_[static_cast<size_t>(index)];
  material = attack_fx::CopyMaterial(ref, sprite ? sprite->GetTexture() : nullptr, std::string(label) + " material");
  attack_fx::ParticleRecipe recipe;
  recipe.Limit = limit;
  recipe.Alpha = {{0.25f, 0}, {1, 0.1f}, {0.72f, 0.55f}, {0, 1}};
  recipe.SizeFrom = stretched ? 1 : 0.65f;
  recipe.SizeTo = stretched ? 0.08f : 1.65f;
  recipe.SpeedLimit = 16;
  recipe.Dampen = 0.12f;
  recipe.Stretched = stretched;
  if (stretched) {
    recipe.LengthScale = 3.6f;
    recipe.VelocityScale = 0.075f;
  }
  recipe.SortingLayer = ref ? ref->SortingLayer() : 0;
  recipe.Order = order;
  return attack_fx::MakeParticles(root_.Get(), label, recipe, material);
}

std::vector<attack_fx::ArtPiece> VeduvezOmbrelVisuals::ArtPieces() {
  std::vector<attack_fx::ArtPiece> art;
  for (int k = 0; k < KindCount; ++k) {
    const Kind kind = static_cast<Kind>(k);
    const int side = kind == Kind::Shard ? 8 : 128;
    // kind is captured by value because the painter can run after the loop has moved on.
    attack_fx::ArtPiece piece = attack_fx::SquareArt(kSpriteNames[k], side, static_cast<float>(side), [kind] {
      int n = 0;
      return Paint(kind, n);
    }, true);
    if (kind == Kind::Shard) piece.Filter = engine::FilterMode::Point;
    art.push_back(std::move(piece));
  }
  return art;
}

// May be called before each use, as it returns while the root is alive. Root, line material and
// pictures come first because the renderers and lines below are made from them.
void VeduvezOmbrelVisuals::Prepare() {
  if (root_.Get()) return;
  // A free root: the effects sort above every person, not inside the caster's own group.
  engine::SceneObject* root = engine::SceneObject::Create("Yssolde ability effects");
  root_.Reset(root);
  const engine::SpriteRenderer* ref = reference_.Get();
  const int layer = ref ? ref->SortingLayer() : 0;
  lineMaterial_ = attack_fx::CopyMaterial(ref, engine::Texture::White(), "Yssolde ability ribbons");
  // The nine pictures are the same for every spirit caster: painted once while any of them holds them.
  const std::vector<attack_fx::ArtPiece> art = ArtPieces();
  for (size_t k = 0; k < art.size(); ++k) sprites_[k] = attack_fx::SharedSprite(art[k]);
  ringGlint_.Reset(MakeRenderer("Cursed ring glint", Kind::Glow));
  sealGlow_.Reset(MakeRenderer("Curse seal atmosphere", Kind::Glow));
  sealOuter_.Reset(MakeRenderer("Curse seal outer ring", Kind::Ring));
  sealInner_.Reset(MakeRenderer("Curse seal inner ring", Kind::Ring));
  sealRune_.Reset(MakeRenderer("Curse seal script", Kind::Rune));
  vortexHalo_.Reset(MakeRenderer("Yssolde vortex atmosphere", Kind::Glow));
  vortexRing_.Reset(MakeRenderer("Yssolde vortex boundary", Kind::Ring));
  vortexCore_.Reset(MakeRenderer("Yssolde vortex core", Kind::Spiral));
  vortexRune_.Reset(MakeRenderer("Yssolde vortex script", Kind::Rune));
  beamCore_.Reset(MakeRenderer("Cursed convergence beam", Kind::Glow));
  airHalo_.Reset(MakeRenderer("Yssolde flight aura", Kind::Glow));
  airGlow_.Reset(MakeRenderer("Cursed flight shimmer", Kind::Glow));
  gripGlint_.Reset(MakeRenderer("Command grip glint", Kind::Glow));
  headHalo_.Reset(MakeRenderer("Yssolde manifestation aura", Kind::Glow));
  headRing_.Reset(MakeRenderer("Yssolde manifestation rim", Kind::Ring));
  headSwirl_.Reset(MakeRenderer("Yssolde cursed veil", Kind::Spiral));
  headCore_.Reset(MakeRenderer("Yssolde mask face", Kind::Orb));
  jawUpper_.Reset(MakeRenderer("Yssolde upper jaw", Kind::Jaw));
  jawLower_.Reset(MakeRenderer("Yssolde lower jaw", Kind::Jaw));
  mouthGlow_.Reset(MakeRenderer("Yssolde maw light", Kind::Glow));
  headCrest_.Reset(MakeRenderer("Yssolde crown flare", Kind::Ray));
  for (auto& eye : headEyes_) eye.Reset(MakeRenderer("Yssolde eye flare", Kind::Ray));
  for (auto& r : ribbons_)
    r.Reset(attack_fx::MakeLine(root, "Yssolde vortex orbit", lineMaterial_, layer, 25002, RibbonNodes));
  for (auto& s : streaks_) s.Reset(attack_fx::MakeLine(root, "Yssolde caster streak", lineMaterial_, layer, 25001, 0));
  for (auto& t : trails_) t.Reset(attack_fx::MakeLine(root, "Yssolde smoke trail", lineMaterial_, layer, 25002, 0));
  // The after-images sort as one block just below the caster (see Tick), the pieces inside keeping their order.
  engine::SceneObject* echoRoot = engine::SceneObject::Create("Cursed motion echoes", root);
  echoGroup_.Reset(echoRoot->AddComponent<engine::SortingGroup>());
  const VeduvezBody* owner = owner_.Get();
  const size_t pieces = owner && owner->Parts() ? owner->Parts()->size() : 0;
  // All echo slots are built now because CaptureEcho takes a slot without a builder. Each gets one
  // renderer per body piece.
  for (int i = 0; i < EchoLimit; ++i)
    echoes_.Use(i, [&](Echo& e, int) {
      e.Parts.clear();
      for (size_t p = 0; p < pieces; ++p)
        e.Parts.emplace_back(attack_fx::MakeSpriteRenderer(echoRoot, "Cursed motion echo", nullptr, layer, 0));
    });
  // The position in systems_ is the number that Emit takes: 0 for sparks, 1 for embers and 2 for
  // smoke, whose lower order puts it behind the other two.
  systems_[0].Reset(MakeParticles("Cursed velocity sparks", 0, Kind::Shard, 512, true, 25024));
  systems_[1].Reset(MakeParticles("Cursed gathering embers", 1, Kind::Glow, 384, false, 25023));
  systems_[2].Reset(MakeParticles("Yssolde volumetric ink smoke", 2, Kind::Smoke, 192, false, 24990));
}

void VeduvezOmbrelVisuals::Release() {
  // Clear must run while the objects still live, since it stops and hides them through the
  // references dropped below.
  Clear();
  engine::Release(root_);
  engine::Release(lineMaterial_);
  for (auto& m : particleMaterials_) engine::Release(m);
  // Only this holder's share is given up, as other casters may still use the same pictures.
  for (auto& s : sprites_) attack_fx::ReleaseShared(s);
  // Everything below lived under the root: forget it so that the next show builds fresh objects.
  for (RendererRef* r : {&ringGlint_, &sealGlow_, &sealOuter_, &sealInner_, &sealRune_, &vortexHalo_, &vortexRing_,
                         &vortexCore_, &vortexRune_, &beamCore_, &airHalo_, &airGlow_, &gripGlint_, &headHalo_,
                         &headRing_, &headSwirl_, &headCore_, &jawUpper_, &jawLower_, &mouthGlow_, &headCrest_,
                         &headEyes_[0], &headEyes_[1]})
    r->Reset();
  for (auto& l : ribbons_) l.Reset();
  for (auto& l : streaks_) l.Reset();
  for (auto& l : trails_) l.Reset();
  for (auto& s : systems_) s.Reset();
  echoGroup_.Reset();
  particles_.Release();
  pulses_.Release();
  flashes_.Release();
  echoes_.Release();
}

// ---- drawing primitives ----

engine::ParticleSystem* VeduvezOmbrelVisuals::System(int system) const {
  return system >= 0 && system < 3 ? systems_[static_cast<size_t>(system)].Get() : nullptr;
}

void VeduvezOmbrelVisuals::Draw(engine::SpriteRenderer* renderer, Vec2 point, Vec2 size, float angle, Color colour,
                                int order) {
  if (!renderer) return;
  renderer->SetSortingOrder(order);
  attack_fx::Draw(renderer, point, size, angle, colour);
}

void VeduvezOmbrelVisuals::Emit(int system, Vec2 point, Vec2 velocity, float size, float life, Color colour) {
  engine::ParticleSystem* s = System(system);
  // Unlike the pooled effects, this doesn't call Prepare: before the systems exist the particle is
  // dropped.
  if (!s) return;
  ++generation_;
  engine::EmitParams p;
  p.position = Vec3(point, 0);
  p.velocity = velocity;
  p.startSize = size;
  p.startLifetime = life;
  p.startColor = engine::ToColor32(colour);
  // The counter feeds the hash, so neighbouring particles start at different angles without a
  // random generator.
  p.rotation = 360 * Noise(static_cast<float>(generation_));
  s->Emit(p);
}

void VeduvezOmbrelVisuals::DrawParticle(Particle& p) { attack_fx::DrawWisp(p, 0.75f); }

void VeduvezOmbrelVisuals::DrawFlash(Flash& f) {
  // A life of 0 counts as finished, which avoids a division by zero. At half life the size factor
  // is 1.25 - 0.35 = 0.9 and the alpha 0.95 * 0.25 = 0.24.
  const float t = f.Life > 0 ? f.Age / f.Life : 1;
  Draw(f.Renderer.Get(), f.Point, f.Size * (1.25f - 0.7f * Clamp01(t)), f.Angle, WithAlpha(f.Tint, 0.95f * Sq(1 - t)),
       25012);
}

void VeduvezOmbrelVisuals::DrawPulse(Pulse& p) {
  const float t = p.Life > 0 ? p.Age / p.Life : 1;
  const float grow = Clamp01(1 - (1 - t) * (1 - t) * (1 - t)), fade = Sq(1 - t);
  const float h = p.Size * (0.25f + 1.25f * grow);
  Draw(p.Ring.Get(), p.Point, {0.72f * h, h}, p.Angle, WithAlpha(p.Tint, 0.85f * fade), 25010);
  const float e = 1 - Sq(1 - Clamp01((t - 0.08f) / 0.92f));
  const float w = p.Size * (0.18f + 0.97f * e);
  Draw(p.Echo.Get(), p.Point, {w, 0.76f * w}, p.Angle + 30, WithAlpha(Pale, fade * Clamp01(16 * t) * 0.55f), 25011);
  Draw(p.Glow.Get(), p.Point, p.Size * (0.7f + 0.6f * grow), 0, WithAlpha(p.Tint, 0.34f * fade), 25008);
  // Runs out at a quarter of the life and is squared below, so flare and star are a short flash
  // inside the longer pulse.
  const float f = Clamp01(1 - 4 * t);
  Draw(p.Flare.Get(), p.Point, {1.45f * p.Size, 0.18f * p.Size}, p.Angle + 90, WithAlpha(Ghost, 0.9f * f * f), 25012);
  Draw(p.Ray.Get(), p.Point, {1.35f * h, 1.05f * h}, p.Angle, WithAlpha(p.Tint, 0.8f * f * f), 25009);
  Draw(p.Column.Get(), p.Point, {0.3f * p.Size, 2.4f * p.Size * (0.6f + 0.55f * grow)}, p.Angle + 90,
       WithAlpha(Pale, 0.38f * fade), 25001);
}

void VeduvezOmbrelVisuals::HidePulse(Pulse& p) {
  // Must name all renderers of a Pulse; one left out would stay on screen after the pulse ends.
  for (RendererRef* r : {&p.Ring, &p.Echo, &p.Glow, &p.Flare, &p.Ray, &p.Column}) attack_fx::Hide(r->Get());
}

void VeduvezOmbrelVisuals::EmitParticle(Vec2 point, Vec2 velocity, Vec2 size, float life, float angle, float spin,
                                        Color tint, int order) {
  Prepare();
  Particle& p = particles_.Use(particles_.Next(),
                               [&](Particle& r, int) { r.Renderer.Reset(MakeRenderer("Ink wisp", Kind::Shard)); });
  attack_fx::StartWisp(p, {point, velocity, size, tint, life, angle, spin, 0, order});
  DrawParticle(p);
}

void VeduvezOmbrelVisuals::EmitFlash(Vec2 point, float size, float life, float angle, Color tint) {
  Prepare();
  Flash& f = flashes_.Use(flashes_.Next(),
                          [&](Flash& r, int) { r.Renderer.Reset(MakeRenderer("Yssolde burst flash", Kind::Glow)); });
  // The slot may have served an earlier flash, so all its fields are set before the first draw,
  // which happens at once and not at the next Tick.
  f.Point = point;
  f.Size = size;
  f.Life = life;
  f.Angle = angle;
  f.Tint = tint;
  f.Age = 0;
  f.Active = true;
  DrawFlash(f);
}

void VeduvezOmbrelVisuals::EmitPulse(Vec2 point, float size, float life, float angle, Color tint) {
  Prepare();
  Pulse& p = pulses_.Use(pulses_.Next(), [&](Pulse& r, int) {
    r.Ring.Reset(MakeRenderer("Yssolde pressure ring", Kind::Ring));
    r.Echo.Reset(MakeRenderer("Yssolde pressure echo", Kind::Ring));
    r.Glow.Reset(MakeRenderer("Yssolde impact light", Kind::Glow));
    r.Flare.Reset(MakeRenderer("Yssolde impact flare", Kind::Glow));
    r.Ray.Reset(MakeRenderer("Yssolde impact star", Kind::Ray));
    r.Column.Reset(MakeRenderer("Yssolde impact pillar", Kind::Glow));
  });
  p.Point = point;
  p.Size = size;
  p.Life = life;
  p.Angle = angle;
  p.Tint = tint;
  p.Age = 0;
  p.Active = true;
  DrawPulse(p);
}

void VeduvezOmbrelVisuals::CaptureEcho() {
  const VeduvezBody* owner = owner_.Get();
  const engine::SortingGroup* group = echoGroup_.Get();
  if (!owner || !group) return;
  Echo& e = echoes_[echoes_.Next()];
  e.Age = 0;
  e.Active = true;
  // The start alpha 0.24 below is the value Tick uses at age 0, so the first fade step doesn't
  // jump.
  e.Tint = apex_ ? Pale : Curse;
  // Inside their own group the pieces keep their order among themselves; the group sorts below the caster.
  attack_fx::CaptureEcho(e.Parts, *owner, &group->Owner(), "Cursed motion echo", WithAlpha(e.Tint, 0.24f), 0);
}

// Draws four tilted elliptical arcs round center, turned by the angle of axis_. All four share
// ribbonPoints_, which is rewritten before each line is drawn.
void VeduvezOmbrelVisuals::DrawOrbits(Vec2 center, float radius, float flatten, float alpha) {
  const float base = AngleOf(axis_);
  for (int i = 0; i < 4; ++i) {
    engine::LineRenderer* line = ribbons_[static_cast<size_t>(i)].Get();
    if (!line) continue;
    const float turn = base + 70 + 31.0f * i + 18 * std::sin(1.7f * clock_ + i);
    const float rho = (1 + 0.075f * i) * radius, k = i % 2 == 0 ? 4.8f : -4.1f;
    for (int j = 0; j < RibbonNodes; ++j) {
      // By j = 47 the arc covers 1.35 pi, or 243 degrees, for ribbon 0 and 286 for ribbon 3, so
      // the loops stay open.
      const float phi = 1.73f * i + k * clock_ + (1.35f + 0.08f * i) * kPi * j / 47.0f;
      const Vec2 p(rho * std::cos(phi), (flatten + 0.055f * i) * rho * std::sin(phi));
      ribbonPoints_[static_cast<size_t>(j)] = Vec3(center + p.Rotated(turn), 0);
    }
    const Color end = i == 1 ? Curse : (i == 2 ? Pale : Ghost);
    line->SetSortingOrder(25002 + i % 3);
    attack_fx::DrawLine(line, ribbonPoints_.data(), RibbonNodes, 0.008f, 0.045f + 0.018f * charge_, WithAlpha(Deep, 0),
                        WithAlpha(end, alpha));
  }
}

// Keeps a trail of timed points, newest at index 0, and draws it as one wide line with two thinner
// ones waving across it. When feeding stops, the old points still run out from the end, so the
// trail shortens and fades by itself as long as this is called.
void VeduvezOmbrelVisuals::DrawTrail(TrailBuffer& trail, const std::array<engine::Ref<engine::LineRenderer>, 3>& lines,
                                     bool feeding, Vec2 point, Color thick, Color thin, float thickWidth,
                                     int baseOrder) {
  while (trail.Count > 0 && clock_ - trail.Times[static_cast<size_t>(trail.Count - 1)] >= TrailLife) --trail.Count;
  if (feeding && point.IsFinite()) {
    // A jump of more than 7 units starts a new trail instead of drawing a streak across the gap.
    if (trail.Count > 0 && (point - trail.History[0]).Length() > 7) trail.Reset();
    // Time alone also adds a point, so a trail that stands still isn't left to run out.
    const bool push = trail.Count == 0 || (point - trail.History[0]).Length() > 0.035f ||
                      clock_ - trail.Times[0] > 0.018f;
    if (push) {
      const int keep = std::min(trail.Count, TrailNodes - 1);
      // Moves from the far end so that no point is overwritten before it is copied; with a full
      // buffer the oldest drops out.
      for (int k = keep; k > 0; --k) {
        trail.History[static_cast<size_t>(k)] = trail.History[static_cast<size_t>(k - 1)];
        trail.Times[static_cast<size_t>(k)] = trail.Times[static_cast<size_t>(k - 1)];
      }
      trail.History[0] = point;
      trail.Times[0] = clock_;
      trail.Count = keep + 1;
    }
  }
  // The age of the newest point fades the whole trail; while points keep coming, f stays near 1.
  const float f = trail.Count > 0 ? Clamp01(1 - (clock_ - trail.Times[0]) / TrailLife) : 0;
  static constexpr float kAmplitude[3] = {0, 0.42f, -0.18f};
  for (int i = 0; i < 3; ++i) {
    engine::LineRenderer* line = lines[static_cast<size_t>(i)].Get();
    if (!line) continue;
    // One point has no direction; from two on, the last point has a neighbour to read at k - 1.
    if (trail.Count < 2) {
      attack_fx::Hide(line);
      continue;
    }
    for (int k = 0; k < trail.Count; ++k) {
      const Vec2 p = trail.History[static_cast<size_t>(k)];
      // The segment toward the newer end (the oldest point borrows its newer neighbour's).
      const Vec2 d = k + 1 < trail.Count ? p - trail.History[static_cast<size_t>(k + 1)]
                                         : trail.History[static_cast<size_t>(k - 1)] - p;
      const float l = d.Length();
      const Vec2 n = l > 0.00001f ? Vec2(-d.y, d.x) / l : Vec2(0, 1);
      const float age = clock_ - trail.Times[static_cast<size_t>(k)];
      // The wave grows from 0 to full over the first 0.05 s of a point's age, which keeps the
      // three lines joined at the head.
      const float offset = kAmplitude[i] * std::sin(44 * age + 10 * clock_ + i * kPi) * Clamp01(20 * age);
      trailPoints_[static_cast<size_t>(k)] = Vec3(p + n * offset, 0);
    }
    const float start = i == 0 ? thickWidth : (i == 1 ? 0.34f * thickWidth : 0.045f);
    const Color startColour = i == 0 ? WithAlpha(thick, 0.48f * f) : (i == 1 ? WithAlpha(thin, 0.78f * f)
                                                                              : WithAlpha(Ghost, 0.9f * f));
    line->SetSortingOrder(baseOrder + i);
    attack_fx::DrawLine(line, trailPoints_.data(), trail.Count, start, 0.008f, startColour, WithAlpha(Deep, 0));
  }
}

// ---- the frame ----

void VeduvezOmbrelVisuals::Tick(float dt) {
  if (!root_.Get()) return;
  // With the next line, this keeps clock_ from turning NaN or running backwards, and the trail
  // times depend on it.
  if (!std::isfinite(dt)) dt = 0;
  clock_ += std::max(dt, 0.0f);
  if (summoning_) {
    DrawSummon();
    if (dt > 0) Gather(dt);
  }
  if (rising_) DrawRise();
  if (apex_) DrawApex();
  if (grip_) DrawGrip();
  if (flying_) DrawFlight();
  if (biting_) DrawBite();
  // Called whether or not the trail is fed, since this call is what lets it run out.
  DrawTrail(chestTrail_, streaks_, rising_ || apex_, chestPoint_, Ink, Curse, 0.8f, 25001);
  DrawTrail(spiritTrail_, trails_, flying_, flightPoint_, Ink, Curse, 1.15f, 25002);
  if (!(dt > 0)) return;
  if ((rising_ || apex_) && clock_ >= nextEcho_) {
    CaptureEcho();
    // An echo lasts 0.34 s, so at this pace at most five fade together.
    nextEcho_ = clock_ + 0.075f;
  }
  Ambient(dt);
  // Read again on each timed frame, so the echoes stay one step below the caster when the caster's
  // own order changes.
  if (engine::SortingGroup* group = echoGroup_.Get()) {
    const VeduvezBody* owner = owner_.Get();
    if (const engine::SortingGroup* own = owner ? owner->Owner().GetComponent<engine::SortingGroup>() : nullptr) {
      group->SetSortingLayer(own->SortingLayer());
      group->SetSortingOrder(own->SortingOrder() - 1);
    }
  }
  echoes_.ForEachMade([&](Echo& e) {
    if (!e.Active) return;
    e.Age += dt;
    const float a = Clamp01(1 - e.Age / 0.34f);
    attack_fx::TintEcho(e.Parts, WithAlpha(e.Tint, 0.24f * a * a), a > 0);
    if (a <= 0) e.Active = false;
  });
  attack_fx::AgeEach(particles_, dt, [this](Particle& p) { DrawParticle(p); },
                     [](Particle& p) { attack_fx::Hide(p.Renderer.Get()); });
  attack_fx::AgeEach(flashes_, dt, [this](Flash& f) { DrawFlash(f); }, [](Flash& f) { attack_fx::Hide(f.Renderer.Get()); });
  attack_fx::AgeEach(pulses_, dt, [this](Pulse& p) { DrawPulse(p); }, [this](Pulse& p) { HidePulse(p); });
}

// ---- hiding ----

void VeduvezOmbrelVisuals::HideCharge() {
  // The flags go down before the root test, so the state is reset even when nothing is built; left
  // up, they would make the next Tick draw again.
  apex_ = summoning_ = rising_ = false;
  gatherClock_ = wakeClock_ = 0;
  if (!root_.Get()) return;
  for (RendererRef* r : {&sealRune_, &sealInner_, &sealOuter_, &sealGlow_, &ringGlint_, &beamCore_, &vortexRune_,
                         &vortexRing_, &vortexHalo_, &vortexCore_, &airGlow_, &airHalo_})
    attack_fx::Hide(r->Get());
  for (auto& l : ribbons_) attack_fx::Hide(l.Get());
}

void VeduvezOmbrelVisuals::HideHead() {
  if (!root_.Get()) return;
  // vortexRune_ and the ribbons are hidden by HideCharge as well. The flags aren't touched here,
  // so a caller that ends the bite or the flight must lower them itself, as HideControl does.
  for (RendererRef* r : {&headCore_, &headHalo_, &headSwirl_, &headCrest_, &headRing_, &jawUpper_, &jawLower_,
                         &mouthGlow_, &vortexRune_, &headEyes_[0], &headEyes_[1]})
    attack_fx::Hide(r->Get());
  for (auto& l : ribbons_) attack_fx::Hide(l.Get());
}

void VeduvezOmbrelVisuals::HideControl() {
  // Stops what is drawn from the flags, but lets trails, echoes, pooled effects and particles run
  // out on later ticks.
  HideCharge();
  flying_ = false;
  flightPulseClock_ = smokeClock_ = 0;
  biting_ = false;
  emberClock_ = 0;
  HideHead();
  grip_ = false;
  attack_fx::Hide(gripGlint_.Get());
}

void VeduvezOmbrelVisuals::ClearParticles() {
  for (auto& s : systems_)
    if (engine::ParticleSystem* p = s.Get()) p->Stop(true);
}

void VeduvezOmbrelVisuals::Clear() {
  HideControl();
  chestTrail_.Reset();
  spiritTrail_.Reset();
  ClearParticles();
  for (auto& l : streaks_) attack_fx::Hide(l.Get());
  for (auto& l : trails_) attack_fx::Hide(l.Get());
  // Both steps are needed: the flag alone would leave the last picture on screen, as Tick skips
  // inactive echoes.
  echoes_.ForEachMade([](Echo& e) {
    e.Active = false;
    attack_fx::TintEcho(e.Parts, Color::Clear(), false);
  });
  particles_.ForEachMade([](Particle& p) {
    p.Active = false;
    attack_fx::Hide(p.Renderer.Get());
  });
  flashes_.ForEachMade([](Flash& f) {
    f.Active = false;
    attack_fx::Hide(f.Renderer.Get());
  });
  pulses_.ForEachMade([this](Pulse& p) {
    p.Active = false;
    HidePulse(p);
  });
}

// ---- read by tests ----

int VeduvezOmbrelVisuals::ActiveParticles() const { return particles_.Count([](const Particle& p) { return p.Active; }); }
int VeduvezOmbrelVisuals::ActiveFlashes() const { return flashes_.Count([](const Flash& f) { return f.Active; }); }
int VeduvezOmbrelVisuals::ActivePulses() const { return pulses_.Count([](const Pulse& p) { return p.Active; }); }
int VeduvezOmbrelVisuals::ActiveEchoes() const { return echoes_.Count([](const Echo& e) { return e.Active; }); }

int VeduvezOmbrelVisuals::SystemParticles(int system) const {
  const engine::ParticleSystem* s = System(system);
  return s ? s->ParticleCount() : 0;
}

engine::LineRenderer* VeduvezOmbrelVisuals::TrailLine(int i) const {
  return i >= 0 && i < 3 ? trails_[static_cast<size_t>(i)].Get() : nullptr;
}
engine::LineRenderer* VeduvezOmbrelVisuals::Ribbon(int i) const {
  return i >= 0 && i < 4 ? ribbons_[static_cast<size_t>(i)].Get() : nullptr;
}

bool VeduvezOmbrelVisuals::AnythingShown() const {
  const engine::SceneObject* root = root_.Get();
  if (!root) return false;
  for (const engine::Renderer* r : root->GetComponentsInChildren<engine::Renderer>(true)) {
    // A particle system is judged by its live particles, because its renderer can be enabled with
    // none to show. Any other renderer counts when enabled, even at alpha 0.
    if (const auto* s = dynamic_cast<const engine::ParticleSystem*>(r)) {
      if (s->ParticleCount() > 0) return true;
    } else if (r->Enabled()) {
      return true;
    }
  }
  return false;
}
