/*
 * Draws the sling with its gathering fire, the fire-bird in flight and the bursts of release and
 * impact, from five sprites painted in code. One instance serves either the sling or a projectile,
 * chosen in the constructor, and it creates only the renderers of that kind besides the shared
 * glow, ring and ember ones. ShowSling and ShowFlight place the current pose and store the points
 * from which Tick sheds embers, so the caller has to give the pose before each Tick. Bursts and
 * embers then live on in Tick alone. Clear hides everything for reuse, while Release ends the
 * instance for good.
 */
#include "attacks/pirate/VeduvezBrannocVisuals.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/pirate/VeduvezPirateFx.h"
#include "effects/VeduvezEffectMath.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Release.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using engine::mathf::Clamp01;
using effect_math::SS;

const Color VeduvezBrannocVisuals::Gold{1, 0.72f, 0.14f, 1};
const Color VeduvezBrannocVisuals::Orange{1, 0.27f, 0.025f, 1};
const Color VeduvezBrannocVisuals::Hot{1, 0.97f, 0.72f, 1};

namespace {

using V = VeduvezBrannocVisuals;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Blends the colour channels only; alpha stays that of the first colour.
Color LerpRgb(Color a, Color b, float t) { return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), a.a}; }
float Angle(Vec2 v) { return effect_math::AngleOf(v); }
Vec2 Rotate(Vec2 v, float degrees) { return v.Rotated(degrees); }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
Color Tint(Color c, float alpha) { return attack_fx::WithAlpha(c, alpha); }
float Random(float a, float b) { return engine::Random::Range(a, b); }
Vec3 At(Vec2 p) { return Vec3(p, 0); }

// Gives 1 up to 8/9 of the way to the rim and falls to 0 at the rim, which leaves a soft edge. At
// 0.95 of the radius the result is 0.45.
float Ellipse(Vec2 p, Vec2 c, Vec2 r) { return Clamp01(9 * (1 - std::hypot((p.x - c.x) / r.x, (p.y - c.y) / r.y))); }

void Draw(engine::SpriteRenderer* r, Vec2 point, Vec2 size, float angle, Color colour) {
  if (!r) return;
  // Written as a negated test so that a NaN size also switches the renderer off.
  if (!(size.x > 0.001f && size.y > 0.001f)) {
    r->SetEnabled(false);
    return;
  }
  attack_fx::Draw(r, point, size, angle, colour);
}

void SetLine(engine::LineRenderer* line, const Vec3* points, int count, float width, Color start, Color end) {
  if (!line) return;
  line->SetWidthMultiplier(1);
  attack_fx::DrawLine(line, points, count, width, width, start, end);
  // A line is switched off when it is too thin or when both ends are transparent; one visible end
  // is enough to keep it.
  line->SetEnabled(width > 0.001f && (start.a > 0.001f || end.a > 0.001f));
}

template <class R>
void Off(const engine::Ref<R>& r) {
  attack_fx::Hide(r.Get());
}

}  // namespace

// The perpendicular of the axis that points upward for both facings: (1, 0) and (-1, 0) both give
// (0, 1). Without the sign the sling would hang upside down when aimed left.
Vec2 VeduvezBrannocVisuals::Up(Vec2 axis) {
  const float s = axis.x < 0 ? -1.0f : 1.0f;
  return s * Vec2(-axis.y, axis.x);
}

// Fire calls this too, so the projectile starts from the same point where the cord rests.
Vec2 VeduvezBrannocVisuals::SlingMuzzle(Vec2 grip, Vec2 axis) { return grip + 0.38f * Up(axis); }

std::vector<engine::Color32> VeduvezBrannocVisuals::Paint(int kind) {
  std::vector<engine::Color32> px(Side * Side);
  for (int i = 0; i < Side; ++i)
    for (int j = 0; j < Side; ++j) {
      // Samples at pixel centres, mapped to -1..1 on both axes. The corners lie beyond d = 1, so
      // the round shapes must fade out before that.
      const float x = 2 * (j + 0.5f) / Side - 1, y = 2 * (i + 0.5f) / Side - 1, d = std::sqrt(x * x + y * y);
      Color c{1, 1, 1, 0};
      switch (kind) {
        // The bell curve alone would still be slightly visible at the edge, so the second factor
        // takes it from full at d = 0.8 to nothing at d = 1.
        case 0: c.a = std::exp(-5.5f * d * d) * Clamp01(5 * (1 - d)); break;
        case 1: {
          // The ring is brightest at d = 0.76 and drops to 1/e of that 0.04 to either side.
          const float k = 25 * (d - 0.76f);
          c.a = std::exp(-k * k);
          break;
        }
        case 2:
          // The half width follows a half sine, 0.75 in the middle and 0 at both ends, giving a
          // leaf shape. The cosine streaks vary its alpha between 0.7 and 1.
          c.a = Clamp01(15 * (0.75f * std::sin(engine::kPi * Clamp01((x + 1) / 2)) - std::fabs(y))) *
                (0.85f + 0.15f * std::cos(12 * std::fabs(y) + 38 * x));
          break;
        case 3: {
          const Vec2 p{x, y};
          const float body = Ellipse(p, {-0.13f, -0.06f}, {0.6f, 0.29f});
          const float head = Ellipse(p, {0.4f, 0.11f}, {0.24f, 0.32f});
          float beak = 0, tail = 0;
          // The beak is a triangle along +x: its half height is 0.16 at x = 0.5 and 0 at x = 0.95.
          // The bird is painted facing +x, so a rotation by the flight angle points it forward.
          if (x > 0.5f) beak = Clamp01(30 * (std::max(0.16f * (1 - (x - 0.5f) / 0.45f), 0.0f) - std::fabs(y - 0.08f)));
          if (x < -0.25f) {
            // g runs from 0 at x = -0.25 to 1 at the left edge. Along it the three tail strands
            // spread from 0.07 to 0.37 apart, with a small wave added, while their half width
            // shrinks from 0.14 to 0.
            const float g = Clamp01((-0.25f - x) / 0.75f);
            for (int k = -1; k <= 1; ++k) {
              const float yk = (0.07f + 0.3f * g) * k + 0.06f * std::sin(8 * g + k);
              tail = std::max(tail, Clamp01(25 * ((1 - g) * 0.14f - std::fabs(y - yk))));
            }
          }
          const float eye = (x - 0.48f) * (x - 0.48f) + (y - 0.19f) * (y - 0.19f);
          c = eye < 0.0028f ? Color{0.35f, 0.045f, 0.015f, 1} : LerpRgb(V::Orange, V::Hot, Clamp01(0.7f * (body + head)));
          // Taking the largest alpha merges overlapping parts into one silhouette without pushing
          // the alpha above 1.
          c.a = std::max({body, head, beak, tail});
          break;
        }
        // The product x * y is 0 along both axes and grows quickly between them, which leaves a
        // four-pointed star.
        default: c.a = std::exp(-85 * std::fabs(x * y)) * std::pow(Clamp01(1 - d), 1.6f); break;
      }
      px[static_cast<size_t>(i * Side + j)] = engine::ToColor32(c);
    }
  return px;
}

engine::Ref<engine::SpriteRenderer> VeduvezBrannocVisuals::MakeRenderer(const char* name,
                                                                        const std::shared_ptr<engine::Sprite>& sprite,
                                                                        int order) {
  engine::SpriteRenderer* r = attack_fx::MakeSpriteRenderer(root_.Get(), name, sprite, sortingLayer_, order);
  return engine::Ref<engine::SpriteRenderer>(r);
}

engine::Ref<engine::LineRenderer> VeduvezBrannocVisuals::MakeLine(const char* name, int nodes, int order) {
  engine::LineRenderer* l = attack_fx::MakeLine(root_.Get(), name, lineMaterial_, sortingLayer_, order, nodes, 3, 3);
  return engine::Ref<engine::LineRenderer>(l);
}

// A piece's place in the list equals its kind, and the constructor picks sprites by that number.
// The painter captures kind by value because it may run after the loop has ended.
std::vector<attack_fx::ArtPiece> VeduvezBrannocVisuals::ArtPieces() {
  std::vector<attack_fx::ArtPiece> art;
  for (int kind = 0; kind < 5; ++kind)
    art.push_back(attack_fx::SquareArt("Brannoc effect art " + std::to_string(kind), Side, Side, [kind] { return Paint(kind); }, true));
  return art;
}

VeduvezBrannocVisuals::VeduvezBrannocVisuals(engine::SceneObject* parent, engine::SpriteRenderer* reference,
                                             bool isProjectile)
    : projectile_(isProjectile), particles_(isProjectile ? ProjectileParticles : SlingParticles) {
  const std::vector<attack_fx::ArtPiece> pieces = ArtPieces();
  auto art = [&](int kind) { return attack_fx::SharedSprite(pieces[static_cast<size_t>(kind)]); };
  glowArt_ = art(0);
  ringArt_ = art(1);
  featherArt_ = art(2);
  birdArt_ = art(3);
  starArt_ = art(4);
  // Without a reference renderer the effects fall back to sorting layer 0.
  sortingLayer_ = reference ? reference->SortingLayer() : 0;
  engine::SceneObject* root = engine::SceneObject::Create(isProjectile ? "Firebird flight effects" : "Brannoc sling effects");
  if (parent) root->SetParent(parent, false);
  root_ = engine::Ref<engine::SceneObject>(root);
  engine::SortingGroup* group = root->AddComponent<engine::SortingGroup>();
  group->SetSortingLayer(sortingLayer_);
  group->SetSortingOrder(isProjectile ? 25020 : 30);
  sorting_ = engine::Ref<engine::SortingGroup>(group);
  lineMaterial_ = attack_fx::CopyMaterial(reference, engine::Texture::White(), "Firebird ribbon material");

  halo_ = MakeRenderer("Warm halo", glowArt_, 0);
  core_ = MakeRenderer("Golden core", glowArt_, 8);
  glint_ = MakeRenderer("Ignition glint", starArt_, 10);
  ring_ = MakeRenderer("Expanding heat ring", ringArt_, 11);
  echo_ = MakeRenderer("Trailing heat ring", ringArt_, 10);
  flash_ = MakeRenderer("Impact flash", glowArt_, 12);
  if (isProjectile) {
    bird_ = MakeRenderer("Firebird head and body", birdArt_, 6);
    birdCore_ = MakeRenderer("Firebird white heart", birdArt_, 7);
    for (int i = 0; i < FeatherCount; ++i)
      feathers_[static_cast<size_t>(i)] = MakeRenderer(("Flame feather " + std::to_string(i)).c_str(), featherArt_, 4);
    for (int i = 0; i < 3; ++i)
      trails_[static_cast<size_t>(i)] = MakeLine(("Firebird tail " + std::to_string(i)).c_str(), RibbonNodes, i + 1);
  } else {
    for (int i = 0; i < 3; ++i)
      frame_[static_cast<size_t>(i)] = MakeLine(("Sling frame " + std::to_string(i)).c_str(), 5, i + 2);
    bandShadow_ = MakeLine("Sling cord shadow", 3, 5);
    band_ = MakeLine("Sling cord", 3, 6);
    orbit_ = MakeLine("Gathering fire orbit", RibbonNodes, 7);
    // The orbit's nodes stop one step short of a full turn, so the line has to be looped to close
    // the circle.
    if (engine::LineRenderer* orbit = orbit_.Get()) orbit->SetLoop(true);
    pouch_ = MakeRenderer("Sling leather pouch", featherArt_, 7);
    for (int i = 0; i < 4; ++i)
      bindings_[static_cast<size_t>(i)] = MakeRenderer(("Sling grip wrap " + std::to_string(i)).c_str(), featherArt_, 5);
  }
  for (int i = 0; i < particles_.Capacity(); ++i)
    particles_.Use(i, [&](Particle& p, int slot) {
      p.Renderer = MakeRenderer(("Firebird ember " + std::to_string(slot)).c_str(), featherArt_, 13);
    });
}

VeduvezBrannocVisuals::~VeduvezBrannocVisuals() = default;

// The pouch comes first, then the four grip wraps. The constructor fills these only for a sling.
std::vector<engine::SpriteRenderer*> VeduvezBrannocVisuals::SlingSprites() const {
  return {pouch_.Get(), bindings_[0].Get(), bindings_[1].Get(), bindings_[2].Get(), bindings_[3].Get()};
}

// The arguments are the grip point, the drawing hand, the aim axis, the charge, the visibility and
// the release age, which is negative until the cord is let go. A non-finite point or axis leaves
// the previous drawing in place.
void VeduvezBrannocVisuals::ShowSling(Vec2 g, Vec2 h, Vec2 a, float power, float v, float r) {
  if (released_ || projectile_ || !Finite(g) || !Finite(h) || !Finite(a)) return;
  const Vec2 n = Up(a);
  // The sling grows from three quarters to full size as it fades in, and shrinks again as it fades
  // out.
  const float c = 0.75f + 0.25f * v;
  const Vec2 m = SlingMuzzle(g, a);
  const float phi = Angle(a);
  // F0 and F4 are the two fork tips, F1 is where the prongs meet and F2 is the foot of the handle.
  // The line visits F1 twice, so a single stroke can draw the whole Y.
  const Vec2 F0 = g + c * (0.42f * n + 0.19f * a), F1 = g + 0.11f * n, F2 = g - 0.23f * c * n,
             F4 = g + c * (0.34f * n - 0.19f * a);
  framePoints_ = {At(F0), At(F1), At(F2), At(F1), At(F4)};
  static const Color Passes[3] = {{0.08f, 0.11f, 0.07f, 1}, {0.31f, 0.42f, 0.17f, 1}, {0.75f, 0.72f, 0.35f, 1}};
  for (int k = 0; k < 3; ++k) {
    const Color col = Tint(Passes[k], v);
    // Three passes of 0.12, 0.082 and 0.044 width lie on top of each other, from dark to light,
    // which gives the wood an outline and a highlight.
    SetLine(frame_[static_cast<size_t>(k)].Get(), framePoints_.data(), 5, c * (0.12f - 0.038f * k), col, col);
  }
  for (int j = 0; j < 4; ++j)
    Draw(bindings_[static_cast<size_t>(j)].Get(), g + c * (-0.15f + 0.063f * j) * n, {0.16f * c, 0.065f * c}, phi - 12,
         Tint(Gold, v));
  charge_ = Clamp01(std::isfinite(power) ? power : 0.0f);
  // Tick reads this flag to decide whether to draw embers in toward the pouch. A charge of 0
  // counts as not drawing.
  drawing_ = charge_ > 0 && r < 0;
  // Before release the pouch lies between the muzzle and the hand, and the argument of SS already
  // reaches 1 at a charge of 0.2. Afterwards it swings along the axis about the muzzle and dies
  // away: the swing is about 0.1 units near 0.018 s and below 0.002 at 0.2 s.
  const Vec2 P = r < 0 ? m + SS(5 * charge_) * (h - m) : m + a * (0.16f * std::sin(85 * r) * std::exp(-23 * r));
  bandPoints_ = {At(F0), At(P), At(F4)};
  SetLine(bandShadow_.Get(), bandPoints_.data(), 3, 0.065f, {0.16f, 0.04f, 0.02f, v}, {0.16f, 0.04f, 0.02f, v});
  SetLine(band_.Get(), bandPoints_.data(), 3, 0.027f, {1, 0.53f, 0.24f, v}, Tint(Gold, v));
  Draw(pouch_.Get(), P, {0.19f, 0.13f}, phi, {0.25f, 0.11f, 0.045f, v});
  emissionPoint_ = P;
  // With no charge to show, the fire effects must be hidden here, or they would stay where the
  // last draw left them.
  if (!drawing_) {
    Off(orbit_);
    Off(glint_);
    Off(core_);
    Off(halo_);
    return;
  }
  // Z grows from 0.12 to 0.36 with the charge and pulses by up to a tenth, so the fire flickers
  // more as the shot nears.
  const float Z = (1 + 0.1f * charge_ * std::sin(35 * clock_)) * (0.12f + 0.24f * std::min(charge_, 1.0f));
  Draw(halo_.Get(), P, {4.2f * Z, 4.2f * Z}, 0, Tint(Orange, (0.2f + 0.3f * charge_) * v));
  Draw(core_.Get(), P, {1.8f * Z, 1.8f * Z}, 0, Tint(Gold, v));
  Draw(glint_.Get(), P, {2.3f * Z, 0.65f * Z}, 85 * clock_, Tint(Hot, charge_ * v));
  // The orbit tightens from a radius of 0.58 to 0.27 at full charge, and is squeezed to 0.65 of
  // that along the aim axis.
  const float rho = 0.58f - 0.31f * std::min(charge_, 1.0f);
  for (int k = 0; k < RibbonNodes; ++k) {
    const float th = 2 * engine::kPi * k / RibbonNodes + 5 * clock_;
    ribbonPoints_[static_cast<size_t>(k)] = At(P + a * (0.65f * rho * std::cos(th)) + n * (rho * std::sin(th)));
  }
  SetLine(orbit_.Get(), ribbonPoints_.data(), RibbonNodes, 0.018f + 0.014f * charge_, Tint(Gold, 0.7f * charge_ * v),
          Tint(Orange, 0.15f * charge_ * v));
}

// The flag is cleared ahead of the early return, and a projectile stops there because its flight
// uses the same glint, core and halo renderers.
void VeduvezBrannocVisuals::HideSling() {
  drawing_ = false;
  if (released_ || projectile_) return;
  for (const auto& f : frame_) Off(f);
  for (const auto& b : bindings_) Off(b);
  for (auto* r : {&pouch_, &glint_, &core_, &halo_}) Off(*r);
  for (auto* l : {&orbit_, &bandShadow_, &band_}) Off(*l);
}

void VeduvezBrannocVisuals::ReleaseSling(Vec2 point, Vec2 axis) {
  if (released_) return;
  BeginBurst(point, axis, 0.7f);
  drawing_ = false;
  EmitBurst(point, axis, 9, 3, 0.3f);
}

// Places the bird at p along axis a, with t the time since launch. The stored point, axis and age
// let Tick shed embers from the wings between calls.
void VeduvezBrannocVisuals::ShowFlight(Vec2 p, Vec2 a, float t) {
  if (released_ || !projectile_ || !Finite(p) || !Finite(a) || !std::isfinite(t)) return;
  flightPoint_ = p;
  flightAxis_ = a;
  flightAge_ = t;
  inFlight_ = true;
  // The cap holds f at 1, so the bird never outgrows its full size.
  const float f = 0.35f + 0.65f * std::min(SS(t / 0.12f), 1.0f);
  const float phi = Angle(a);
  const Vec2 l{-a.y, a.x};
  const bool mirrored = a.x < 0;
  // Flying left turns the sprite by about 180 degrees, which would put the bird on its back; the
  // vertical flip sets it upright again.
  for (auto* r : {&bird_, &birdCore_})
    if (engine::SpriteRenderer* s = r->Get()) s->SetFlipY(mirrored);
  Draw(halo_.Get(), p - 0.13f * a, {2.2f * f, 1.8f * f}, phi, Tint(Orange, 0.32f));
  Draw(bird_.Get(), p, {1.2f * f, 0.76f * f}, phi, {1, 1, 1, 1});
  Draw(birdCore_.Get(), p + 0.025f * a, {0.86f * f, 0.39f * f}, phi, Tint(Hot, 0.9f));
  Draw(core_.Get(), p + 0.14f * a, {0.52f * f, 0.52f * f}, phi, Tint(Hot, 0.95f));
  Draw(glint_.Get(), p + 0.31f * a, {0.4f * f, 0.12f * f}, phi, Tint(Hot, 0.9f));
  for (int i = 0; i < FeatherCount; ++i) {
    // Feathers 0 to 6 form one wing and the rest the other, with b counting from the front. The
    // tips run from 0.25 units ahead of the bird at b = 0 to 0.65 behind it at b = 6.
    const float side = i < 7 ? 1.0f : -1.0f, b = static_cast<float>(i % 7);
    const Vec2 R = p - f * (0.15f + 0.035f * b) * a + 0.06f * f * side * l;
    // The phase lag of 0.38 per feather lets the wing beat travel from front to back instead of
    // moving all feathers together.
    const Vec2 T = p + f * (0.25f - 0.15f * b) * a +
                   f * side * (0.56f + 0.085f * b + 0.1f * std::sin(24 * clock_ - 0.38f * b)) * l;
    const Vec2 d = T - R;
    Draw(feathers_[static_cast<size_t>(i)].Get(), (R + T) * 0.5f, {1.18f * d.Length(), f * (0.23f - 0.012f * b)},
         Angle(d), LerpRgb(Hot, Orange, b / 7));
  }
  static const float Widths[3] = {0.45f, 0.24f, 0.085f};
  static const Color Starts[3] = {{0.9f, 0.07f, 0.015f, 0.65f}, Orange, Gold};
  // The tail lengthens from 0.18 to 2.65 units during the first 0.15 s, so it does not stretch far
  // behind the launch point at once.
  const float L = 0.18f + 2.47f * Clamp01(t / 0.15f);
  for (int j = 0; j < 3; ++j) {
    for (int k = 0; k < RibbonNodes; ++k) {
      const float u = k / 19.0f, d = L * u + 0.1f;
      // The wave gets wider toward the tail end, from 0.045 to 0.185 at u = 1. Each ribbon has its
      // own phase and a sideways offset of -0.075, 0 or 0.075, which keeps the three apart.
      const float w = (0.045f + 0.14f * u) * std::sin(8 * u - 21 * clock_ + 1.6f * j) + 0.075f * (j - 1);
      ribbonPoints_[static_cast<size_t>(k)] = At(p - d * a + f * w * l);
    }
    engine::LineRenderer* line = trails_[static_cast<size_t>(j)].Get();
    const Color s = Starts[j];
    if (!line) continue;
    line->SetEnabled(true);
    line->SetWidthMultiplier(1);
    // Drawn directly because SetLine gives both ends the same width, while the tail has to taper
    // to 0.01 and fade to clear.
    attack_fx::DrawLine(line, ribbonPoints_.data(), RibbonNodes, f * Widths[j], 0.01f, s, Tint(s, 0));
  }
}

// Stops the flight embers first. A sling returns before the hiding, as it uses the same glint,
// core and halo for its charge.
void VeduvezBrannocVisuals::HideFlight() {
  inFlight_ = false;
  if (!projectile_) return;
  for (auto* r : {&glint_, &core_, &halo_, &birdCore_, &bird_}) Off(*r);
  for (const auto& f : feathers_) Off(f);
  for (const auto& t : trails_) Off(t);
}

void VeduvezBrannocVisuals::Impact(Vec2 point, Vec2 axis) {
  if (released_) return;
  HideFlight();
  BeginBurst(point, axis, 2.15f);
  EmitBurst(point, axis, 29, 6, 0.58f);
  for (int i = 0; i < 9; ++i) {
    // Steps of 137.5 degrees, the golden angle, spread the puffs around the point without lining
    // up: 0, 137.5, 275, then 52.5 after a full turn.
    const Vec2 u = Rotate({1, 0}, 137.5f * i);
    const float grow = Random(0.8f, 1.4f);
    Emit(point + 0.12f * u, u * Random(0.45f, 1.5f) + Vec2(0, 0.5f), Vec2(0.4f, 0.35f) * grow,
         {0.21f, 0.17f, 0.15f, 0.5f}, Random(0.65f, 0.95f), Random(-25, 25), true);
  }
}

// Ends a flight without a hit: only ten slow sparks, with no flash or rings because BeginBurst is
// not called.
void VeduvezBrannocVisuals::Dissolve(Vec2 point, Vec2 axis) {
  if (released_) return;
  HideFlight();
  EmitBurst(point, axis, 10, 1.5f, 0.35f);
}

void VeduvezBrannocVisuals::BeginBurst(Vec2 point, Vec2 axis, float size) {
  burstPoint_ = point;
  burstAxis_ = axis;
  burstSize_ = size;
  // An age of 0 or more marks a running burst, and -1 none. A new burst takes over the fields of
  // one still playing.
  burstAge_ = 0;
}

void VeduvezBrannocVisuals::EmitBurst(Vec2 point, Vec2 axis, int count, float speed, float life) {
  static const Color Colours[3] = {Hot, Gold, Orange};
  for (int i = 0; i < count; ++i) {
    const Vec2 u = Rotate({1, 0}, 137.5f * i + Random(-15, 15));
    // Adding a third or so of the axis before scaling to unit length tilts the spray forward.
    // Speeds then vary from 35 to 100 percent of the given one.
    const Vec2 velocity = pirate_fx::Unit(u + 0.35f * axis) * Random(0.35f * speed, speed);
    // One spark in four is large. As colours repeat every three, the large ones differ too: sparks
    // 0, 4 and 8 are Hot, Gold and Orange.
    const Vec2 size = (i % 4 == 0 ? Vec2(0.45f, 0.13f) : Vec2(0.18f, 0.05f)) * Random(0.7f, 1.3f);
    const float l = Random(0.7f, 1.2f) * life;
    Emit(point + 0.06f * u, velocity, size, Colours[i % 3], l, Random(-220, 220), false);
  }
}

// Takes the next pool slot and overwrites its whole state. The ember is first drawn by the
// following Tick.
void VeduvezBrannocVisuals::Emit(Vec2 point, Vec2 velocity, Vec2 size, Color colour, float life, float spin, bool smoke) {
  Particle& p = particles_[particles_.Next()];
  p.Point = point;
  p.Velocity = velocity;
  p.Size = size;
  p.Tint = colour;
  p.Age = 0;
  p.Life = life;
  p.Rotation = Angle(velocity);
  p.Spin = spin;
  p.Active = true;
  p.Smoke = smoke;
  if (engine::SpriteRenderer* r = p.Renderer.Get()) {
    // A slot may have last held the other kind, so sprite and order are set each time. Smoke sorts
    // at 9, beneath the sparks at 13.
    r->SetSprite(smoke ? glowArt_ : featherArt_);
    r->SetSortingOrder(smoke ? 9 : 13);
  }
}

void VeduvezBrannocVisuals::DrawParticle(Particle& p) {
  const float t = std::max(0.0f, p.Life > 0 ? p.Age / p.Life : 1.0f);
  // Smoke swells from 0.7 to 2.4 times its size, while a spark shrinks to 0.12.
  const float scale = p.Smoke ? 0.7f + 1.7f * t : 1 - 0.88f * t;
  Color c = p.Smoke ? p.Tint : LerpRgb(p.Tint, Orange, t);
  const float fadeIn = p.Smoke ? Clamp01(9 * t) : 1.0f;
  // Alpha falls evenly over the life, and smoke also fades in during its first ninth so that it
  // does not pop up. A puff with alpha 0.5 shows 0.25 at half its life.
  c.a = (1 - t) * p.Tint.a * fadeIn;
  Draw(p.Renderer.Get(), p.Point, p.Size * scale, p.Rotation, c);
}

void VeduvezBrannocVisuals::HideBurst() {
  Off(flash_);
  Off(echo_);
  Off(ring_);
}

void VeduvezBrannocVisuals::Tick(float dt) {
  // A zero or non-finite step changes nothing, so effects stand still while time is stopped.
  if (released_ || !root_.Get() || !std::isfinite(dt) || !(dt > 0)) return;
  clock_ += dt;
  if (inFlight_) {
    // Credit gathers time, and one ember costs 0.025 s of it, with at most one ember per tick. At
    // 0.016 s per tick the second tick reaches 0.032, emits, and carries 0.007 over. The cap
    // limits what a long frame can add.
    emissionCredit_ += std::min(dt, 0.06f);
    if (emissionCredit_ >= 0.025f) {
      emissionCredit_ -= 0.025f;
      const Vec2 l{-flightAxis_.y, flightAxis_.x};
      const Vec2 at = flightPoint_ - 0.3f * flightAxis_ + l * (Random(-0.6f, 0.6f) * Clamp01(flightAge_ / 0.12f));
      const Vec2 velocity = -flightAxis_ * Random(1, 4) + l * Random(-0.8f, 0.8f);
      Emit(at, velocity, {0.22f, 0.055f}, Random(0, 1) > 0.5f ? Gold : Orange, 0.28f, 60, false);
    }
  } else if (drawing_) {
    emissionCredit_ += std::min(dt, 0.06f);
    // Embers come faster as the charge grows, from one per 0.085 s to one per 0.03 s.
    const float interval = 0.085f - 0.055f * std::min(charge_, 1.0f);
    if (emissionCredit_ >= interval) {
      emissionCredit_ -= interval;
      const Vec2 o = Rotate({1, 0}, 460 * clock_) * Random(0.3f, 0.58f);
      // The ember starts off to the side and flies at the pouch. Its speed of 4 times the offset
      // over 0.22 s covers at most 88 percent of the way before drag and gravity, so it goes out
      // near the centre.
      Emit(emissionPoint_ + o, -4 * o, {0.14f, 0.045f}, Gold, 0.22f, 0, false);
    }
  } else {
    // Dropping the credit keeps a later draw or flight from starting with leftover time.
    emissionCredit_ = 0;
  }
  if (burstAge_ >= 0) {
    burstAge_ += dt;
    // The ring opens quickly and then slows, over 0.46 s. For an impact of size 2.15 it grows from
    // about 0.39 to 3.01 units.
    const float t = Clamp01(burstAge_ / 0.46f), u = 1 - t, e = 1 - u * u;
    const float ringSize = burstSize_ * (0.18f + 1.22f * e);
    Draw(ring_.Get(), burstPoint_, {ringSize, ringSize}, Angle(burstAxis_), Tint(Gold, 0.9f * u));
    // The echo follows the ring by 0.055 s and is over at 0.435 s, the flash at 0.2 s. The ring
    // therefore ends last, and its t alone decides when the burst is finished.
    const float t2 = Clamp01((burstAge_ - 0.055f) / 0.38f), echoSize = burstSize_ * (0.12f + 0.88f * t2);
    Draw(echo_.Get(), burstPoint_, {echoSize, echoSize}, 0, Tint(Orange, 0.65f * (1 - t2) * Clamp01(burstAge_ / 0.055f)));
    const float t3 = Clamp01(burstAge_ / 0.2f), flashSize = burstSize_ * (0.8f + 0.85f * t3);
    Draw(flash_.Get(), burstPoint_, {flashSize, flashSize}, 0, Tint(LerpRgb(Hot, Orange, t3), 0.95f * (1 - t3)));
    if (t >= 1) {
      HideBurst();
      burstAge_ = -1;
    }
  }
  for (int i = 0; i < particles_.Capacity(); ++i) {
    Particle& p = particles_[i];
    if (!p.Active) continue;
    p.Age += dt;
    const float t = p.Life > 0 ? p.Age / p.Life : 1.0f;
    // Expired embers are hidden before any movement, so DrawParticle sees only a t below 1 here.
    if (t >= 1) {
      p.Active = false;
      Off(p.Renderer);
      continue;
    }
    p.Velocity += Vec2(0, p.Smoke ? 1.1f : -1.6f) * dt;
    // The exponential makes the drag independent of the frame rate: two half steps slow an ember
    // by the same factor as one whole step.
    p.Velocity *= std::exp(-(p.Smoke ? 1.3f : 0.7f) * dt);
    p.Point += p.Velocity * dt;
    p.Rotation += p.Spin * dt;
    DrawParticle(p);
  }
}

int VeduvezBrannocVisuals::ActiveParticles() const {
  int n = 0;
  for (int i = 0; i < particles_.Capacity(); ++i) n += particles_[i].Active ? 1 : 0;
  return n;
}

// Stops the effects but keeps the renderers, so the instance can be shown again. HideSling and
// HideFlight are both called because each one hides only its own kind.
void VeduvezBrannocVisuals::Clear() {
  if (released_ || !root_.Get()) return;
  HideSling();
  HideFlight();
  HideBurst();
  drawing_ = inFlight_ = false;
  burstAge_ = -1;
  emissionCredit_ = 0;
  for (int i = 0; i < particles_.Capacity(); ++i) {
    Particle& p = particles_[i];
    p.Active = false;
    Off(p.Renderer);
  }
}

void VeduvezBrannocVisuals::Release() {
  if (released_) return;
  // Clear has to run before released_ is set, since it returns at once afterwards.
  Clear();
  released_ = true;
  engine::Release(root_);
  sorting_ = {};
  engine::Release(lineMaterial_);
  particles_.Release();
  // Gives back the five shared sprites that the constructor obtained through SharedSprite. The
  // early return above keeps a second call from giving them back twice.
  for (auto* s : {&glowArt_, &ringArt_, &featherArt_, &birdArt_, &starArt_}) attack_fx::ReleaseShared(*s);
}
