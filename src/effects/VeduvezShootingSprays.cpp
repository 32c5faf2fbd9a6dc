// Sprayer jets (flame and foam puffs, water drops) and the plasma and rocket
// effects, with the motion tracing that keeps puffs and smoke out of solids.
#include <cmath>

#include "effects/VeduvezEffectMath.h"
#include "effects/VeduvezPuffSprite.h"
#include "effects/VeduvezShooting.h"
#include "effects/VeduvezShotAudio.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::Color32;
using engine::Vec2;
using namespace effect_math;
using engine::mathf::Clamp01;

namespace {

float Rand(float a, float b) { return engine::Random::Range(a, b); }

// Builds a bilinear-filtered sprite that covers the whole texture. The pixel vector is taken by
// value and moved on, so callers hand over their buffer with std::move.
std::shared_ptr<engine::Sprite> SmoothSprite(std::vector<Color32> px, int w, int h, const std::string& label,
                                             float ppu) {
  auto texture = engine::Texture::Create(w, h, std::move(px), label, engine::FilterMode::Bilinear);
  return engine::Sprite::Create(texture, engine::Rect{0, 0, float(w), float(h)}, {0.5f, 0.5f}, ppu, label);
}

/// Where the i-th of n effects of a jet sits, lifted off the struck surface by the clearance.
Vec2 JetPoint(Vec2 start, const VeduvezShooting::Hit& hit, float e, float clearance) {
  Vec2 b = start + (hit.Point - start) * e;
  if (hit.Collider.Get()) {
    const Vec2 m = hit.Normal;
    // Only points nearer to the surface than the clearance are pushed out, by just the missing
    // distance: 0.1 away with a clearance of 0.25 moves 0.15 along the normal. Points farther back
    // stay on the straight line from start to hit.
    b += m * std::max(clearance - Vec2::Dot(b - hit.Point, m), 0.0f);
  }
  return b;
}

}  // namespace

// ---------------------------------------------------------------- art

void VeduvezShooting::EnsureSprayArt() {
  if (!sprayPuff_) sprayPuff_ = VeduvezPuffSprite::Create("Spray cloud");
}

void VeduvezShooting::EnsureWaterArt() {
  if (waterDrop_) return;
  EnsurePool();
  const int w = 24, h = 12;
  std::vector<Color32> px(w * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float hx = (x + 0.5f - 12) / 12, wy = (y + 0.5f - 6) / 6, e = std::sqrt(hx * hx + wy * wy);
      if (e >= 1) continue;
      // A highlight centred at (0.2, 0.25) in the drop's -1 to 1 coordinates. It mixes at most 0.9
      // toward white and reaches zero at a distance of 0.5.
      const float k =
          Clamp01(0.9f * (1 - std::min(1.0f, 2 * std::sqrt((hx - 0.2f) * (hx - 0.2f) + (wy - 0.25f) * (wy - 0.25f)))));
      Color c(0.7f - 0.58f * e, 0.94f - 0.38f * e, 1 - 0.06f * e, 0.9f * (1 - SS((e - 0.65f) / 0.35f)));
      c.r += (1 - c.r) * k;
      c.g += (1 - c.g) * k;
      c.b += (1 - c.b) * k;
      px[y * w + x] = engine::ToColor32(c);
    }
  waterDrop_ = MakeSprite(px, w, h, "Water droplet", {0.5f, 0.5f});
}

// Paints one of three pictures: shape 1 is a thin ring, shape 2 a 64 by 16 streak, and other
// values a round glow. The ring and the glow work from the distance r to the centre, while the
// streak replaces r with its own measure.
std::shared_ptr<engine::Sprite> VeduvezShooting::CreatePlasmaSprite(const std::string& label, int shape) {
  const int w = 64, h = shape == 2 ? 16 : 64;
  std::vector<Color32> px(w * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float vx = 2 * (x + 0.5f) / w - 1, vy = 2 * (y + 0.5f) / h - 1;
      float r = std::sqrt(vx * vx + vy * vy);
      Color c;
      if (shape == 1) {
        // The bright band lies at 0.83 of the half-width, not at the picture's edge.
        // ShowPlasmaBurst divides by the same 0.83, so the two numbers must change together.
        const float e = std::fabs(r - 0.83f), a = std::min(e / 0.15f, 1.0f), b = Clamp01((e - 0.015f) / 0.04f);
        const float cc = Clamp01(1 - SS(b));
        c = Color(0.12f + 0.56f * cc, 0.48f + 0.52f * cc, 1, std::max(0.85f * (1 - SS(b)), 0.25f * (1 - SS(a))));
      } else {
        if (shape == 2) {
          // Along most of the streak r is just the height |vy|; only the last 6 percent at each
          // end adds a horizontal part and rounds it off. At vx = 0.97, vy = 0, d is 0.03 and r
          // becomes 0.5.
          const float d = std::max(std::fabs(vx) - 0.94f, 0.0f);
          r = std::sqrt(vy * vy + (d / 0.06f) * (d / 0.06f));
        }
        const float g = Clamp01(1 - SS(std::min(r, 1.0f))), core = Clamp01(1 - SS((r - 0.12f) / 0.3f));
        const Color glow(0.1f + 0.12f * g, 0.32f + 0.58f * g, 1, 1);
        c = Color::Lerp(glow, Color(0.94f, 1, 1, 1), core);
        c.a = std::max(1 - SS((r - 0.12f) / 0.3f), 0.65f * (1 - SS(std::min(r, 1.0f))));
      }
      px[y * w + x] = engine::ToColor32(c);
    }
  return SmoothSprite(std::move(px), w, h, label, 64);
}

void VeduvezShooting::EnsurePlasmaArt() {
  EnsurePool();
  if (!plasmaOrb_) plasmaOrb_ = CreatePlasmaSprite("Plasma glow", 0);
  if (!plasmaRing_) plasmaRing_ = CreatePlasmaSprite("Plasma pressure ring", 1);
  if (!plasmaTrail_) plasmaTrail_ = CreatePlasmaSprite("Plasma wake", 2);
}

void VeduvezShooting::EnsureRocketArt() {
  EnsurePool();
  EnsureSprayArt();
  // This check comes after the two calls above because rocket smoke is drawn with the spray puff
  // sprite, which has to exist whether or not the flame has been made.
  if (rocketFlame_) return;
  const int w = 48, h = 20;
  std::vector<Color32> px(w * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float a = std::fabs(2 * (y + 0.5f) / h - 1), u = (x + 0.5f) / w;
      // The flame is thin at the left edge and broad at the right, with a sine ripple in its
      // outline. EmitRocketFlame relies on this by placing the right end at the nozzle.
      const float width = std::max(std::pow(u, 0.65f) * (0.78f + 0.12f * std::sin(24 * u)), 0.01f);
      const float d = a / width;
      if (d >= 1) continue;
      const float heat = u * (1 - d * d), c1 = Clamp01(heat), c2 = Clamp01((heat - 0.4f) / 0.5f);
      Color c = Color::Lerp(Color(1, 0.25f + 0.55f * c1, 0.025f + 0.215f * c1, 1), Color(1, 1, 0.88f, 1), c2);
      c.a = SS(Clamp01(4 * u)) * (1 - SS(Clamp01((d - 0.55f) / 0.45f)));
      px[y * w + x] = engine::ToColor32(c);
    }
  rocketFlame_ = SmoothSprite(std::move(px), w, h, "Rocket motor flame", 40);
}

// ---------------------------------------------------------------- sprays

void VeduvezShooting::ShowSpray(VeduvezEffectGun& gun, Vec2 start, const Hit& hit) {
  if (!start.IsFinite() || !hit.Point.IsFinite() || Vec2::Distance(start, hit.Point) < 0.01f) return;
  EnsurePool();
  if (gun.RoundKind() == VeduvezRoundKind::Water) ShowWaterSpray(gun, start, hit);
  else ShowSprayPuffs(gun, start, hit);
}

void VeduvezShooting::ShowSprayPuffs(VeduvezEffectGun& gun, Vec2 start, const Hit& hit) {
  EnsurePool();
  EnsureSprayArt();
  const float L = Vec2::Distance(start, hit.Point);
  // Written as a negated comparison so that a NaN length is turned away too; the next line divides
  // by L.
  if (!(L >= 0.01f)) return;
  const Vec2 b = (hit.Point - start) / L;
  const bool flame = gun.RoundKind() == VeduvezRoundKind::Flame;
  // Puffs grow in number with the jet's length, from two up to seven: a length of 1 gives 2, 3
  // gives 4, and 10 would give 12 but is held at 7.
  int n = std::min(int(std::ceil(1.2f * L)), 7);
  if (n < 3) n = 2;
  for (int i = 0; i < n; ++i) {
    // Each puff is placed at random inside its own slot, so puffs look irregular without leaving
    // large gaps. With n = 4, puff 1 falls between 0.3 and 0.45 of the way.
    const float q = (i + Rand(0.2f, 0.8f)) / n, e = Clamp01(q);
    // Puffs get larger toward the far end, but none exceeds 0.4 of the jet's length, so a very
    // short jet is not swallowed by its own puffs.
    const float size = std::min(flame ? 0.16f + 0.36f * e : 0.14f + 0.32f * e, 0.4f * L);
    Color c = flame ? FlameSprayTint(q, 0) : Color::White();
    c.a = flame ? 0.98f - 0.26f * e : 0.9f - 0.3f * e;
    Effect* fx = Emit(sprayPuff_, JetPoint(start, hit, e, 0.5f * size), {size, size}, c,
                      flame ? Rand(0.38f, 0.56f) : Rand(0.48f, 0.68f), flame ? FlameSprayEffect : FoamEffect);
    if (!fx) continue;
    fx->Gun.Reset(&gun);
    fx->PuffSize = size;
    fx->PuffOpacity = c.a;
    // Kept for StepSprayPuff, which passes it to FlameSprayTint with the age, so a flame puff goes
    // on cooling from the colour it started with.
    fx->PuffProgress = q;
    fx->Velocity = b * (flame ? 8 - 5.2f * e : 6.5f - 4.3f * e);
    fx->Spin = flame ? Rand(-55.0f, 55.0f) : Rand(-30.0f, 30.0f);
    SetRotation(*fx, Rand(0.0f, 360.0f));
  }
}

void VeduvezShooting::ShowWaterSpray(VeduvezEffectGun& gun, Vec2 start, const Hit& hit) {
  EnsureWaterArt();
  const float L = Vec2::Distance(start, hit.Point);
  if (!(L >= 0.01f)) return;
  const Vec2 b = (hit.Point - start) / L;
  int n = std::min(int(std::ceil(1.8f * L)), 16);
  if (n < 3) n = 2;
  for (int i = 0; i < n; ++i) {
    const float q = (i + Rand(0.2f, 0.8f)) / n, e = Clamp01(q);
    const float size = std::min(0.065f + 0.045f * e, 0.15f * L);
    // The clearance of 2.5 sizes equals the padding StepWaterDrop uses for a drop that has not
    // landed, so a new drop starts as far from the struck surface as its first trace expects.
    Effect* fx = Emit(waterDrop_, JetPoint(start, hit, e, 2.5f * size), {size, size}, Color::White(),
                      Rand(0.24f, 0.34f), WaterSprayEffect);
    if (!fx) continue;
    fx->Gun.Reset(&gun);
    fx->PuffSize = size;
    fx->PuffOpacity = Rand(0.75f, 0.95f);
    fx->Velocity = b * (16 - 6 * e);
    // Drawn at once so the drop already has its stretch, direction and opacity before its first
    // step.
    DrawWaterDrop(*fx);
  }
}

// Casts a ray along the motion, lengthened by the padding, and returns the nearest surface that
// the motion runs into. Spray puffs, water drops and rocket smoke all step through it. On false
// the contact is left cleared.
bool VeduvezShooting::TraceSprayMotion(const Effect& effect, Vec2 position, Vec2 motion, float padding,
                                       engine::RaycastHit& contact) {
  contact = engine::RaycastHit{};
  if (motion.SqrLength() <= 0.000001f || !position.IsFinite() || !motion.IsFinite()) return false;
  const float length = motion.Length();
  const Vec2 dir = motion / length;
  int count = 0;
  while (true) {
    count = engine::Physics::Raycast(position, dir, length + padding, filter_, hits_);
    // A completely filled buffer may mean that hits were left out, so it is doubled and the cast
    // repeated, up to 65536 entries. The buffer is a member and keeps its larger size for later
    // calls.
    if (count < int(hits_.size()) || hits_.size() >= (1u << 16)) break;
    hits_.resize(hits_.size() * 2);
  }
  VeduvezEffectGun* gun = effect.Gun.Get();
  bool found = false;
  for (int i = 0; i < count; ++i) {
    const engine::RaycastHit& h = hits_[i];
    // A hit at the very start of the ray is passed over, and so, below, is a surface facing along
    // the motion. An effect that is already touching or leaving a solid can therefore move away
    // from it.
    if (!h.collider || h.fraction <= 0) continue;
    if (found && !(h.distance < contact.distance)) continue;
    if (Vec2::Dot(motion, h.normal) >= 0) continue;
    // The gun decides which colliders its spray ignores. Effects without a gun, such as the smoke
    // of a rocket's trail, are stopped by every collider that gets this far.
    if (gun && gun->SprayPassesThrough(*h.collider)) continue;
    contact = h;
    found = true;
  }
  return found;
}

// Cools a flame from pale yellow through orange to dark red. Progress along the jet and age as a
// share of life both count: progress 0.5 at age 0.2 gives a = 0.42, just short of the orange at
// 0.45. Both branches give (1, 0.48, 0.06) there, so the colour does not jump.
Color VeduvezShooting::FlameSprayTint(float progress, float age) {
  const float a = Clamp01(0.5f * progress + 0.85f * age);
  if (a < 0.45f) {
    const float k = a / 0.45f;
    return {1, 0.96f - 0.48f * k, 0.58f - 0.52f * k, 1};
  }
  const float k = Clamp01((a - 0.45f) / 0.55f);
  return {1 - 0.35f * k, 0.48f - 0.36f * k, 0.06f - 0.025f * k, 1};
}

void VeduvezShooting::StepSprayPuff(Effect& e, float dt) {
  if (!(dt > 0)) return;
  engine::SceneObject* obj = e.Object();
  const bool flame = e.Kind == FlameSprayEffect;
  const float t = e.Age / e.Life, s = e.PuffSize * (1 + 3 * t);
  // A non-zero SurfaceNormal is the mark of a puff that has touched a surface. This step sets it
  // but never clears it, so a puff that lies down stays flattened.
  const bool lying = e.SurfaceNormal.SqrLength() > 0;
  Vec2 pos = obj->Position().xy();
  const Vec2 motion = e.Velocity * dt;
  if (motion.SqrLength() > 0.000001f) {
    // Half the puff's extent toward the surface: 0.5 of s while it is round, 0.3 once it is drawn
    // 0.6 of s thick.
    const float padding = s * (lying ? 0.3f : 0.5f);
    engine::RaycastHit hit;
    if (TraceSprayMotion(e, pos, motion, padding, hit)) {
      const Vec2 m = hit.normal;
      // Removes only the speed into the surface and keeps the sliding part: with normal (0, 1),
      // velocity (3, -2) becomes (3, 0). The min with zero leaves a velocity that already points
      // outward alone.
      e.Velocity -= m * std::min(Vec2::Dot(m, e.Velocity), 0.0f);
      // A random push along the surface, given at the first contact only, spreads puffs that hit
      // the same spot.
      if (!lying) e.Velocity += Vec2(m.y, -m.x) * Rand(-1.8f, 1.8f);
      pos = hit.point + m * (padding + 0.02f);
      e.SurfaceNormal = m;
    } else {
      pos += motion;
    }
  }
  const bool nowLying = e.SurfaceNormal.SqrLength() > 0;
  const Vec2 a = nowLying ? 0.8f * e.SurfaceNormal : Vec2(0, flame ? 1.8f : 0.65f);
  // The exponential makes the drag depend on elapsed time rather than on the number of frames; the
  // acceleration is added after it.
  e.Velocity = e.Velocity * std::exp(-(flame ? 2.1f : 2.5f) * dt) + a * dt;
  obj->SetPosition(engine::Vec3(pos, 0));
  if (nowLying) {
    const Vec2 m = e.SurfaceNormal;
    // Turns the puff's local up axis to the normal, so its wide side lies along the surface: a
    // floor normal (0, 1) gives 0 degrees, a wall normal (1, 0) gives -90.
    obj->SetRotation(std::atan2(-m.x, m.y) * engine::kRad2Deg);
    ApplySize(e, {1.4f * s, 0.6f * s});
  } else {
    obj->SetRotation(obj->Rotation() + e.Spin * dt);
    ApplySize(e, {s, s});
  }
  Color c = flame ? FlameSprayTint(e.PuffProgress, t) : Color::White();
  c.a = (1 - t) * (1 - t) * e.PuffOpacity;
  e.Renderer->SetColor(c);
}

void VeduvezShooting::StepWaterDrop(Effect& e, float dt) {
  if (!(dt > 0)) return;
  engine::SceneObject* obj = e.Object();
  const bool landed = e.SurfaceNormal.SqrLength() > 0;
  e.Velocity += Vec2(0, -(landed ? 8.0f : 4.0f)) * dt;
  const Vec2 motion = e.Velocity * dt;
  // In flight the drop may be drawn five sizes long, so 2.5 sizes is its greatest half-length and
  // the tip, not the centre, meets the surface.
  const float padding = (landed ? 0.5f : 2.5f) * e.PuffSize;
  Vec2 pos = obj->Position().xy();
  engine::RaycastHit hit;
  if (TraceSprayMotion(e, pos, motion, padding, hit)) {
    // The first contact makes a splash and the second ends the drop. The return keeps the retired
    // effect from being moved and drawn below.
    if (landed) {
      RetireEffect(e);
      return;
    }
    const Vec2 m = hit.normal;
    e.SurfaceNormal = m;
    pos = hit.point + m * (e.PuffSize + 0.02f);
    // The incoming velocity is replaced, not mirrored: the droplet leaves at 1.2 to 2.5 outward
    // with up to 3 either way along the surface.
    e.Velocity = m * Rand(1.2f, 2.5f) + Vec2(m.y, -m.x) * Rand(-3.0f, 3.0f);
    e.PuffSize *= 0.8f;
  } else {
    pos += motion;
  }
  e.Velocity *= std::exp(-(landed ? 2.0f : 0.8f) * dt);
  obj->SetPosition(engine::Vec3(pos, 0));
  DrawWaterDrop(e);
}

void VeduvezShooting::DrawWaterDrop(Effect& e) {
  const float t = Clamp01(e.Age / e.Life);
  const bool bounced = e.SurfaceNormal.SqrLength() > 0;
  const float stretch = bounced ? 1.4f : 2.5f + 2.5f * std::min(e.Velocity.Length() / 16, 1.0f);
  const float size = e.PuffSize * (1 - 0.35f * t);
  ApplySize(e, {size * stretch, size});
  if (e.Velocity.SqrLength() > 0) SetRotation(e, AngleOf(e.Velocity));
  // Full opacity for the first 30 percent of life, then a squared fade: at t = 0.65, f is 0.5 and
  // a quarter of the opacity remains.
  const float f = t < 0.3f ? 1 : 1 - Clamp01((t - 0.3f) / 0.7f);
  e.Renderer->SetColor(Color(1, 1, 1, f * f * e.PuffOpacity));
}

// ---------------------------------------------------------------- plasma

void VeduvezShooting::ShowSpecialTrail(Vec2 from, Vec2 to, VeduvezRoundKind kind) {
  if (kind == VeduvezRoundKind::Rocket) ShowRocketTrail(from, to);
  else if (kind == VeduvezRoundKind::Plasma) ShowPlasmaTrail(from, to);
  else ShowBeam(from, to, Color(0.9f, 0.75f, 0.35f, 0.6f), 0.045f, 0.14f);
}

VeduvezShooting::Effect* VeduvezShooting::EmitPlasma(const std::shared_ptr<engine::Sprite>& sprite, Vec2 point,
                                                     Vec2 size, float opacity, float life, int kind) {
  Effect* e = Emit(sprite, point, size, Color(1, 1, 1, opacity), life, kind);
  if (!e) return nullptr;
  e->Renderer->SetSortingOrder(kind == PlasmaTrailEffect ? 24999 : 25010);
  // A step of zero time moves nothing but applies the size and colour for the starting age, so a
  // ring first appears at 12 percent of its size instead of at full size.
  StepPlasmaEffect(*e, 0);
  return e;
}

void VeduvezShooting::EmitPlasmaSpark(Vec2 point, Vec2 velocity, float length, float width, float life) {
  Effect* e = EmitPlasma(plasmaOrb_, point, {length, width}, 1, life, PlasmaSparkEffect);
  if (!e) return;
  e->Velocity = velocity;
  SetRotation(*e, AngleOf(velocity));
}

void VeduvezShooting::ShowPlasmaMuzzle(VeduvezEffectGun& gun) {
  EnsurePlasmaArt();
  const Vec2 M = gun.Muzzle(), d = gun.Direction();
  if (Effect* glow = EmitPlasma(plasmaOrb_, M, {0.75f, 0.55f}, 0.95f, 0.14f, PlasmaGlowEffect)) {
    // Only the glow is tied to the gun, and StepPlasmaEffect keeps it on the muzzle while the gun
    // lives. The ring and sparks drift freely from where they were emitted.
    glow->Gun.Reset(&gun);
    SetRotation(*glow, AngleOf(d));
  }
  if (Effect* ring = EmitPlasma(plasmaRing_, M, {0.32f, 0.85f}, 0.7f, 0.23f, PlasmaRingEffect)) {
    ring->Velocity = 1.5f * d;
    SetRotation(*ring, AngleOf(d));
  }
  // Four sparks fan out at -36, -12, 12 and 36 degrees from the aim.
  for (int i = 0; i < 4; ++i)
    EmitPlasmaSpark(M, d.Rotated((i - 1.5f) * 24) * Rand(2.0f, 4.0f), 0.2f, 0.055f, 0.18f);
}

void VeduvezShooting::ShowPlasmaTrail(Vec2 from, Vec2 to) {
  if (!from.IsFinite() || !to.IsFinite()) return;
  const float L = Vec2::Distance(from, to);
  if (L < 0.002f) return;
  EnsurePlasmaArt();
  if (Effect* e = EmitPlasma(plasmaTrail_, (from + to) * 0.5f, {L, 0.28f}, 0.85f, 0.18f, PlasmaTrailEffect))
    SetRotation(*e, AngleOf(to - from));
}

void VeduvezShooting::ShowPlasmaBurst(Vec2 p, float r) {
  if (!p.IsFinite() || !std::isfinite(r)) return;
  EnsurePlasmaArt();
  EmitPlasma(plasmaOrb_, p, {1.25f * r, 1.25f * r}, 0.9f, 0.24f, PlasmaGlowEffect);
  EmitPlasma(plasmaOrb_, p, {0.5f * r, 0.5f * r}, 1, 0.12f, PlasmaGlowEffect);
  // At full growth the bright band has radius r: the half-size is r / 0.83 and the band sits at
  // 0.83 of it.
  EmitPlasma(plasmaRing_, p, Vec2(2, 2) * (r / 0.83f), 0.85f, 0.42f, PlasmaRingEffect);
  EmitPlasma(plasmaRing_, p, Vec2(1.3f, 1.3f) * (r / 0.83f), 0.55f, 0.3f, PlasmaRingEffect);
  for (int i = 0; i < 16; ++i) {
    // One spark per 22.5 degree slot, shifted by up to 4.5 degrees either way.
    const float a = (i + Rand(-0.2f, 0.2f)) * 2 * engine::kPi / 16;
    const Vec2 c(std::cos(a), std::sin(a));
    // The step's drag limits a spark's travel to a third of its starting speed. At the most, k = 4
    // and life 0.45, it covers about 0.99 r, so the sparks end near the ring's final radius.
    const float k = Rand(2.0f, 4.0f), length = Rand(0.2f, 0.4f), width = Rand(0.045f, 0.075f), life = Rand(0.25f, 0.45f);
    EmitPlasmaSpark(p + 0.08f * c, k * r * c, length, width, life);
  }
}

void VeduvezShooting::StepPlasmaEffect(Effect& e, float dt) {
  engine::SceneObject* obj = e.Object();
  const float t = Clamp01(e.Age / e.Life), u = 1 - t;
  const Vec2 size = e.InitialSize;
  Vec2 drawn = size;
  switch (e.Kind) {
    case PlasmaTrailEffect: drawn = {size.x, size.y * (1 - 0.75f * t)}; break;
    case PlasmaRingEffect:
      // The ring opens quickly and then slows: halfway through its life it already has 0.89 of its
      // final size.
      drawn = size * (0.12f + 0.88f * (1 - u * u * u));
      obj->SetPosition(engine::Vec3(obj->Position().xy() + e.Velocity * dt, 0));
      break;
    case PlasmaGlowEffect:
      drawn = size * (0.65f + 0.85f * std::sin(t * engine::kPi / 2));
      if (VeduvezEffectGun* gun = e.Gun.Live()) {
        obj->SetPosition(engine::Vec3(gun->Muzzle(), 0));
        obj->SetRotation(AngleOf(gun->Direction()));
      }
      break;
    default: {
      const float l = std::exp(-3 * dt);
      // The exact distance covered under a drag of 3 per second, so the path does not depend on
      // how time is cut into steps. Position must be updated before the velocity is reduced.
      obj->SetPosition(engine::Vec3(obj->Position().xy() + e.Velocity * (1 - l) / 3, 0));
      e.Velocity *= l;
      drawn = size * (1 - 0.65f * t);
      break;
    }
  }
  ApplySize(e, drawn);
  e.Renderer->SetColor(Color(1 - 0.7f * t, 1 - 0.45f * t, 1, e.InitialTint.a * u * u));
}

// ---------------------------------------------------------------- rockets

VeduvezShooting::Effect* VeduvezShooting::EmitRocketFlame(Vec2 N, Vec2 d, float length, float width, float life) {
  // N is the hot, wide end of the flame. The centre is set back half a length so that the tail
  // points against d.
  Effect* e = Emit(rocketFlame_, N - d * length / 2, {length, width}, Color::White(), life, RocketFlameEffect);
  if (!e) return nullptr;
  e->PuffSize = length;
  // For a rocket flame PuffProgress holds the width, not a place along a jet; StepRocketEffect
  // reads it back as such.
  e->PuffProgress = width;
  e->Renderer->SetSortingOrder(25000);
  SetRotation(*e, AngleOf(d));
  return e;
}

VeduvezShooting::Effect* VeduvezShooting::EmitRocketSmoke(Vec2 point, Vec2 velocity, float size, float life,
                                                          VeduvezEffectGun* gun) {
  Effect* e = Emit(sprayPuff_, point, {size, size}, Color(0.91f, 0.89f, 0.84f, 0.65f), life, RocketSmokeEffect);
  if (!e) return nullptr;
  e->Gun.Reset(gun);
  e->PuffOpacity = 0.65f;
  e->PuffSize = size;
  e->Velocity = velocity;
  e->Spin = Rand(-35.0f, 35.0f);
  e->Renderer->SetSortingOrder(24995);
  SetRotation(*e, Rand(0.0f, 360.0f));
  return e;
}

void VeduvezShooting::ShowRocketLaunch(VeduvezEffectGun& gun) {
  EnsureRocketArt();
  const Vec2 M = gun.Muzzle(), d = gun.Direction();
  // The reversed direction makes this flame reach forward out of the muzzle.
  EmitRocketFlame(M, -d, 0.65f, 0.36f, 0.12f);
  // Seven puffs with sideways speeds from -1.8 to 1.8 in steps of 0.6, all carried forward as
  // well.
  for (int i = -3; i <= 3; ++i)
    EmitRocketSmoke(M + 0.08f * d, (i / 3.0f) * 1.8f * Vec2(-d.y, d.x) + d * Rand(1.2f, 2.8f), Rand(0.18f, 0.28f),
                    Rand(0.55f, 0.8f), &gun);
}

void VeduvezShooting::ShowRocketTrail(Vec2 from, Vec2 to) {
  if (!from.IsFinite() || !to.IsFinite()) return;
  const float L = Vec2::Distance(from, to);
  if (L < 0.001f) return;
  EnsureRocketArt();
  const Vec2 d = (to - from) / L;
  // About one puff for each 0.28 of path, at most 12: a length of 1 gives 4. Longer stretches are
  // covered by the same 12 puffs spaced wider.
  int n = std::min(int(std::ceil(L / 0.28f)), 12);
  if (n < 2) n = 1;
  for (int i = 0; i < n; ++i) {
    const float j = Rand(-0.2f, 0.2f), size = Rand(0.21f, 0.28f), life = Rand(0.5f, 0.72f);
    const float f = Clamp01((i + 0.5f) / n);
    EmitRocketSmoke(from + (to - from) * f - 0.62f * d, -0.65f * d + j * Vec2(-d.y, d.x), size, life, nullptr);
  }
  EmitRocketFlame(to - 0.6f * d, d, Rand(0.48f, 0.65f), 0.19f, 0.045f);
}

// The direction is used as given, without normalising: its length scales both the flame's offset
// and the smoke's speed, so callers should pass a unit vector.
void VeduvezShooting::ShowArmorMissileLaunch(Vec2 p, Vec2 d) {
  if (!p.IsFinite() || !d.IsFinite()) return;
  EnsurePool();
  EnsureRocketArt();
  EmitRocketFlame(p, -d, 0.85f, 0.5f, 0.14f);
  for (int i = 0; i < 6; ++i) {
    const float speed = Rand(0.8f, 2.0f);
    EmitRocketSmoke(p, d * speed + engine::Random::InsideUnitCircle(), Rand(0.2f, 0.35f), 0.7f, nullptr);
  }
  ShotAudio().SpecialReport(p, VeduvezRoundKind::Rocket);
}

void VeduvezShooting::StepRocketEffect(Effect& e, float dt) {
  engine::SceneObject* obj = e.Object();
  const float t = Clamp01(e.Age / e.Life), u = 1 - t;
  if (e.Kind == RocketFlameEffect) {
    e.Renderer->SetColor(Color(1, 1 - 0.35f * t, 1 - 0.6f * t, u * u));
    ApplySize(e, {e.PuffSize * (1 + 0.2f * t), e.PuffProgress * (1 - 0.35f * t)});
    return;
  }
  const float s = e.PuffSize * (1 + 2.6f * t);
  const Vec2 motion = e.Velocity * dt;
  // Less than half the drawn size, so smoke may overlap a surface slightly before it is held back.
  const float padding = 0.35f * s;
  Vec2 pos = obj->Position().xy();
  engine::RaycastHit hit;
  if (TraceSprayMotion(e, pos, motion, padding, hit)) {
    pos = hit.point + hit.normal * (padding + 0.01f);
    e.Velocity -= hit.normal * std::min(Vec2::Dot(hit.normal, e.Velocity), 0.0f);
  } else {
    pos += motion;
  }
  // Drag and lift balance at a rise of about 0.33 per second (0.8 / 2.4), which the smoke
  // approaches whatever its starting velocity.
  e.Velocity = e.Velocity * std::exp(-2.4f * dt) + Vec2(0, 0.8f) * dt;
  obj->SetPosition(engine::Vec3(pos, 0));
  ApplySize(e, {s, s});
  obj->SetRotation(obj->Rotation() + e.Spin * dt);
  e.Renderer->SetColor(Color(0.91f - 0.33f * t, 0.89f - 0.29f * t, 0.84f - 0.21f * t, u * u * e.PuffOpacity));
}
