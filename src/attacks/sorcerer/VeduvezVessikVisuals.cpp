/*
 * Draws the attack's spear with its trail, the swirl around the airborne body, the three flying
 * cuts and the short bursts for release, impact, takeoff, dive and landing. The spear, swirl and
 * cuts are held effects: their Show calls store where they are and Tick redraws them until they
 * are hidden. Bursts are started once in reusable pools, and Tick ages them until they expire.
 * Scene objects are built by Prepare when an effect first needs them, and Tick does nothing before
 * that. Clear hides everything but keeps the objects, while Release gives them up, after which
 * Prepare can build them again.
 */
#include "attacks/sorcerer/VeduvezVessikVisuals.h"

#include <cmath>
#include <string>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezEffectMath.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::Vec2;
using engine::mathf::Clamp01;
using effect_math::AngleOf;

namespace {

// MakeRenderer and MakeStroke add this base themselves, but DrawSprite takes the full order, so
// its callers must add it.
constexpr int kBase = 25000;
const Color Ink{0.018f, 0.028f, 0.045f, 0.92f};
const Color Steel{0.48f, 0.66f, 0.75f, 0.9f};
const Color Cyan{0.18f, 0.72f, 0.82f, 0.88f};
const Color Ice{0.94f, 0.985f, 1, 1};
const Color Dust{0.34f, 0.38f, 0.4f, 0.55f};

/// The colour with its alpha replaced.
Color Tint(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
// A vector too short to have a direction gives zero instead of a division by almost nothing.
Vec2 Unit(Vec2 v) {
  const float l = v.Length();
  return l > 0.00001f ? v / l : Vec2{};
}
// A quarter turn counterclockwise: (1, 0) becomes (0, 1).
Vec2 Normal(Vec2 d) { return {-d.y, d.x}; }
Vec2 Rotate(Vec2 v, float degrees) { return v.Rotated(degrees); }

// Clamping comes before the cast, so a grey or alpha outside 0 to 1 cannot wrap around in the
// byte.
Pixel Grey(float grey, float alpha) {
  const auto g = static_cast<uint8_t>(std::nearbyint(Clamp01(grey) * 255));
  return Pixel(g, g, g, static_cast<uint8_t>(std::nearbyint(Clamp01(alpha) * 255)));
}

/// The spear: a banded shaft, a guard and a long blade with a bright edge and a dark ridge.
Pixel SpearPixel(int j, int i) {
  // Row i runs along the spear from the butt and column j across it. The shaft is four pixels
  // wide, with two lighter rows in every six as its bands.
  if (i <= 22) return j >= 14 && j <= 17 ? Grey(i % 6 <= 1 ? 0.48f : 0.2f, 1) : Pixel(0, 0, 0, 0);
  if (i <= 28) {
    if (j == 8 || j == 23) return Grey(0.9f, 1);
    return j >= 9 && j <= 22 ? Grey(0.52f, 1) : Pixel(0, 0, 0, 0);
  }
  // h goes from 0 at row 29, the blade's root, to 1 at row 127, its tip.
  const float h = (i - 29) / 98.0f;
  // The centre line bows 1.4 pixels sideways at mid-blade and returns at the tip, which gives the
  // blade a slight curve.
  const float c = 15.5f + 1.4f * std::sin(engine::kPi * h);
  // Half the blade's width, from 5.2 pixels at the root down to 0.25 at the tip.
  const float w = 5.2f - 4.95f * Clamp01(std::pow(h, 0.72f));
  const float b = std::fabs(j + 0.5f - c);
  if (b > w) return Pixel(0, 0, 0, 0);
  // The edge is tested first, so near the tip, where the half width is below 1.15, the blade is
  // all bright and the ridge disappears.
  const float grey = b > w - 1.15f ? 1.0f : b < 0.8f ? 0.56f : 0.78f;
  // Only the outermost third of a pixel is translucent, which softens the outline without blurring
  // the blade.
  return Grey(grey, Clamp01(3 * (w - b)));
}

}  // namespace

float VeduvezVessikVisuals::Noise(float value) { return attack_fx::SineHash(127.1f * value + 43.7f); }

const engine::AnimationCurve& VeduvezVessikVisuals::Taper() {
  // Built on the first call and then shared by all strokes: thin at the start, full width just
  // past the middle and nearly a point at the end.
  static const engine::AnimationCurve taper =
      engine::AnimationCurve::Flat({{0, 0.03f}, {0.18f, 0.85f}, {0.55f, 1}, {1, 0.02f}});
  return taper;
}

// The kind numbers are shared with ArtPieces and Prepare and must agree: 0 glow, 1 ring, 2 flare,
// 3 shard, 4 spear. All but the spear are white with their shape in the alpha, so the renderer's
// colour alone tints them.
std::vector<Pixel> VeduvezVessikVisuals::Paint(int kind) {
  if (kind == 4) {
    // The size and the row stride of 32 must match the spear's Width and Height in ArtPieces.
    std::vector<Pixel> px(32 * 128);
    for (int i = 0; i < 128; ++i)
      for (int j = 0; j < 32; ++j) px[static_cast<size_t>(i * 32 + j)] = SpearPixel(j, i);
    return px;
  }
  constexpr int S = 64;
  std::vector<Pixel> px(S * S);
  for (int i = 0; i < S; ++i)
    for (int j = 0; j < S; ++j) {
      // Pixel centres are mapped to -1..1, so column 0 lies at -0.984 and column 63 at 0.984,
      // symmetrical about the middle.
      const float x = (j + 0.5f) / S * 2 - 1, y = (i + 0.5f) / S * 2 - 1;
      const float r = std::sqrt(x * x + y * y), theta = std::atan2(y, x);
      float alpha = 0;
      switch (kind) {
        // The second factor brings the glow to zero between radius 0.8 and 1, so the square
        // picture's border never shows.
        case 0: alpha = std::exp(-6.5f * r * r) * Clamp01(5 * (1 - r)); break;
        case 1: {
          // The ripple makes the ring uneven. Whole multiples of theta are needed, or a seam would
          // show where atan2 jumps from pi to -pi.
          const float rho = r + 0.014f * std::sin(11 * theta) + 0.009f * std::sin(5 * theta);
          // a forms the main ring at radius 0.75, and b a fainter one inside it at 0.55 with 18%
          // of the strength.
          const float a = 27 * (rho - 0.75f), b = 48 * (rho - 0.55f);
          alpha = Clamp01(9 * (1 - r)) * (std::exp(-a * a) + 0.18f * std::exp(-b * b));
          break;
        }
        case 2:
          // Two crossed streaks and a round core; at the centre they add up to 3, hence the cap at
          // 1.
          alpha = std::min(1.0f, std::exp(-42 * std::fabs(x) - 5 * y * y) + std::exp(-42 * std::fabs(y) - 5 * x * x) +
                                     std::exp(-45 * r * r));
          break;
        default:
          // A leaning triangle, broad at the bottom and narrowing towards y = 0.78, with hard
          // edges because alpha is only 0 or 1.
          alpha = y > -0.75f && y < 0.8f && std::fabs(x + 0.22f * y) < 0.36f * std::max(0.0f, 0.78f - y) ? 1.0f : 0.0f;
          break;
      }
      px[static_cast<size_t>(i * S + j)] = Grey(1, alpha);
    }
  return px;
}

// Creates no scene objects. It only remembers the renderer of piece 6, whose layer and material
// the effects borrow; with six parts or fewer the reference stays empty and Prepare falls back to
// layer 0.
VeduvezVessikVisuals::VeduvezVessikVisuals(VeduvezBody& owner) : owner_(&owner) {
  if (const auto& parts = owner.Parts(); parts && parts->size() > 6)
    if (const VeduvezPart* forearm = (*parts)[6].Get()) reference_ = forearm->Renderer;
}

VeduvezVessikVisuals::~VeduvezVessikVisuals() = default;

// ---- objects ----

engine::SpriteRenderer* VeduvezVessikVisuals::MakeRenderer(const std::string& name,
                                                          const std::shared_ptr<engine::Sprite>& sprite, int order) {
  engine::SpriteRenderer* r = attack_fx::MakeSpriteRenderer(root_.Get(), name, sprite, layer_, kBase + order);
  if (const engine::SpriteRenderer* reference = reference_.Get()) r->SetSharedMaterial(reference->SharedMaterial());
  return r;
}

attack_fx::Stroke VeduvezVessikVisuals::MakeStroke(const std::string& name, int order) {
  // The names follow the order of the colours in StyleCurve and DrawSegment: Ink widest, Cyan
  // between, Ice narrowest.
  static const char* const kLayers[3] = {" dark contour", " cold bloom", " white edge"};
  return attack_fx::Stroke::Make(root_.Get(), name, kLayers, lineMaterial_, layer_, kBase + order, 3, 3, 3, Taper());
}

std::vector<attack_fx::ArtPiece> VeduvezVessikVisuals::ArtPieces() {
  std::vector<attack_fx::ArtPiece> art;
  for (int kind = 0; kind < 5; ++kind) {
    const bool spear = kind == 4;
    attack_fx::ArtPiece piece;
    piece.Key = "Vessik effect texture " + std::to_string(kind);
    piece.Width = spear ? 32 : 64;
    piece.Height = spear ? 128 : 64;
    // This makes the 128 pixel spear 1.4 units long, the same 1.4 that DrawWeapon divides by to
    // scale it.
    piece.PixelsPerUnit = spear ? 128 / 1.4f : 64.0f;
    // Soft pictures are smoothed when scaled; the shard and the spear keep their crisp pixels.
    piece.Filter = kind <= 2 ? engine::FilterMode::Bilinear : engine::FilterMode::Point;
    // The spear's pivot sits on the shaft 10 pixels above its end, so it is held there.
    piece.Pivot = spear ? Vec2(0.5f, 10.0f / 128) : Vec2(0.5f, 0.5f);
    // kind is captured by value because the painter can run after this loop has ended.
    piece.Paint = [kind] { return Paint(kind); };
    piece.Trim = true;
    art.push_back(std::move(piece));
  }
  return art;
}

void VeduvezVessikVisuals::Prepare() {
  // A live root means everything below is already built, so each effect can call Prepare first at
  // little cost.
  if (root_.Get()) return;
  root_ = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("Vessik aerial effects"));
  const engine::SpriteRenderer* reference = reference_.Get();
  layer_ = reference ? reference->SortingLayer() : 0;
  lineMaterial_ = attack_fx::CopyMaterial(reference, engine::Texture::White(), "Vessik layered strokes");
  // The same five pictures for every blade-volley fighter: painted once while any of them holds them.
  const std::vector<attack_fx::ArtPiece> art = ArtPieces();
  auto make = [&](int kind) { return attack_fx::SharedSprite(art[static_cast<size_t>(kind)]); };
  glowSprite_ = make(0);
  ringSprite_ = make(1);
  flareSprite_ = make(2);
  shardSprite_ = make(3);
  bladeSprite_ = make(4);
  blade_ = engine::Ref<engine::SpriteRenderer>(MakeRenderer("Vessik inverted spear", bladeSprite_, 14));
  bladeHalo_ = engine::Ref<engine::SpriteRenderer>(MakeRenderer("Vessik blade air shimmer", glowSprite_, 8));
  aerialHalo_ = engine::Ref<engine::SpriteRenderer>(MakeRenderer("Vessik aerial pressure silhouette", glowSprite_, 1));
  aerialRing_ = engine::Ref<engine::SpriteRenderer>(MakeRenderer("Vessik aerial pressure ring", ringSprite_, 2));
  weaponTrail_ = MakeStroke("Vessik continuous weapon trail", 5);
  aerialStrokeA_ = MakeStroke("Vessik aerial orbit front", 3);
  aerialStrokeB_ = MakeStroke("Vessik aerial orbit rear", 2);
  // Cut i owns blade strokes 2i and 2i + 1. Only the last cut shows its second one.
  for (auto& s : cutBlades_) s = MakeStroke("Vessik flying blade edge", 8);
  for (auto& s : cutWakes_) s = MakeStroke("Vessik flying blade wake", 4);
}

// ---- primitives ----

void VeduvezVessikVisuals::DrawSprite(engine::SpriteRenderer* renderer, Vec2 point, Vec2 size, float angle,
                                      Color colour, int order) {
  if (!renderer) return;
  renderer->SetSortingOrder(order);
  attack_fx::Draw(renderer, point, size, angle, colour);
}

void VeduvezVessikVisuals::StyleCurve(const attack_fx::Stroke& stroke, int nodes, float width, float alpha) {
  // The wider layers show as borders around the white one: a width of 0.047 gives about 0.13 of
  // Cyan and 0.22 of Ink.
  stroke.Style(nodes, width * 4.6f, Tint(Ink, alpha * 0.8f), width * 2.8f, Tint(Cyan, alpha * 0.75f), width,
               Tint(Ice, alpha));
}

void VeduvezVessikVisuals::DrawSegment(const attack_fx::Stroke& stroke, Vec2 start, Vec2 middle, Vec2 end, float width,
                                       float alpha) {
  stroke.Style(3, width * 4.5f, Tint(Ink, alpha * 0.8f), width * 2.7f, Tint(Cyan, alpha * 0.72f), width,
               Tint(Ice, alpha));
  attack_fx::LaySegment(stroke, start, middle, end);
}

// ---- pools ----

void VeduvezVessikVisuals::Emit(const std::shared_ptr<engine::Sprite>& sprite, Vec2 point, Vec2 velocity, Vec2 size,
                                Color colour, float life, float growth, float rotation, float spin, float gravity,
                                float drag) {
  // The glow given to a new renderer is only a first picture. StartMote receives the sprite for
  // each launch, so the same slot can serve as a shard and later as dust.
  Particle& p = particles_.Use(particles_.Next(), [this](Particle& made, int) {
    made.Renderer = engine::Ref<engine::SpriteRenderer>(MakeRenderer("Vessik impact mote", glowSprite_, 14));
  });
  attack_fx::StartMote(p, sprite, {point, velocity, size, colour, life, growth, rotation, spin, gravity, drag});
  // Drawn at once, because Tick does not draw motes on a step of zero length.
  DrawParticle(p);
}

void VeduvezVessikVisuals::EmitPulse(Vec2 point, float size, float life, float angle, Color colour) {
  Pulse& p = pulses_.Use(pulses_.Next(), [this](Pulse& made, int) {
    made.Ring = engine::Ref<engine::SpriteRenderer>(MakeRenderer("Vessik primary impact ring", ringSprite_, 15));
    made.Echo = engine::Ref<engine::SpriteRenderer>(MakeRenderer("Vessik secondary impact ring", ringSprite_, 16));
    made.Flare = engine::Ref<engine::SpriteRenderer>(MakeRenderer("Vessik directional lens flare", flareSprite_, 17));
    made.Core = engine::Ref<engine::SpriteRenderer>(MakeRenderer("Vessik impact illumination", glowSprite_, 13));
  });
  // Every field is set again, since the slot may still hold an earlier pulse.
  p.Point = point;
  p.Size = size;
  p.Life = life;
  p.Angle = angle;
  p.Color = colour;
  p.Age = 0;
  p.Active = true;
  DrawPulse(p);
}

void VeduvezVessikVisuals::AddMark(Vec2 point, Vec2 axis, Vec2 velocity, float life, float width) {
  Mark& m = marks_.Use(marks_.Next(), [this](Mark& made, int) { made.Stroke = MakeStroke("Vessik impact scar", 12); });
  attack_fx::StartMark(m, point, axis, velocity, life, width);
}

void VeduvezVessikVisuals::AddSwing(Vec2 point, Vec2 direction, float facing, bool reverse, float radius) {
  Swing& s =
      swings_.Use(swings_.Next(), [this](Swing& made, int) { made.Stroke = MakeStroke("Vessik close weapon arc", 10); });
  attack_fx::StartSwing(s, point, direction, facing, reverse, radius, 0.26f);
}

void VeduvezVessikVisuals::CaptureEcho() {
  const VeduvezBody* owner = owner_.Get();
  if (!owner || !owner->Parts() || owner->Parts()->empty()) return;
  // The slot is made empty because its pieces depend on the owner's body; CaptureEcho fills them
  // in.
  Ghost& g = ghosts_.Use(ghosts_.Next(), [](Ghost&, int) {});
  attack_fx::CaptureEcho(g.Pieces, *owner, root_.Get(), "Vessik full body echo", Tint(Cyan, 0.18f), 5);
  g.Age = 0;
  // With ShowBodyMotion adding an echo every 0.075 s, about four overlap behind the body.
  g.Life = 0.28f;
  g.Active = true;
}

void VeduvezVessikVisuals::DrawPulse(Pulse& p) {
  // A pulse without a life counts as finished, which avoids dividing by zero.
  const float a = Clamp01(p.Life > 0 ? p.Age / p.Life : 1.0f);
  // f is the fading strength and e the fast, then slowing growth. At half life f is 0.25 and e
  // 0.875, so the ring is 1.29 times Size at alpha 0.2.
  const float f = (1 - a) * (1 - a), e = Clamp01(1 - (1 - a) * (1 - a) * (1 - a));
  const float s = p.Size * (0.18f + 1.27f * e);
  DrawSprite(p.Ring.Get(), p.Point, {0.8f * s, s}, p.Angle, Tint(p.Color, 0.8f * f), kBase + 15);
  // The echo ring grows more slowly, 0.855 times Size at half life, and fades in over the first 5%
  // so that it seems to follow the first ring.
  const float s2 = p.Size * (0.12f + 0.98f * Clamp01(1 - f));
  DrawSprite(p.Echo.Get(), p.Point, {s2, 0.72f * s2}, p.Angle + 28, Tint(Ice, 0.6f * f * Clamp01(20 * a)), kBase + 16);
  // The flare is a flash, gone after 28% of the pulse's life.
  const float flare = Clamp01(1 - a / 0.28f);
  DrawSprite(p.Flare.Get(), p.Point, {1.8f * p.Size, p.Size}, p.Angle, Tint(Ice, flare * flare), kBase + 17);
  const float core = p.Size * (0.55f + 0.65f * e);
  DrawSprite(p.Core.Get(), p.Point, {core, core}, 0, Tint(p.Color, 0.38f * f), kBase + 13);
}

void VeduvezVessikVisuals::DrawParticle(Particle& p) {
  const float fade = attack_fx::MoteFade(p);
  DrawSprite(p.Renderer.Get(), p.Point, attack_fx::MoteSize(p, fade), p.Rotation, Tint(p.Color, p.Color.a * fade * fade), kBase + 14);
}

void VeduvezVessikVisuals::HidePulse(Pulse& p) {
  p.Active = false;
  for (auto* r : {&p.Ring, &p.Echo, &p.Flare, &p.Core}) attack_fx::Hide(r->Get());
}

// ---- the spear and the aerial effect ----

void VeduvezVessikVisuals::ShowWeapon(Vec2 grip, Vec2 tip, float strength) {
  // A non-finite point is ignored and the last stored spear remains. Nothing is drawn here; Tick
  // reads the stored values.
  if (!Finite(grip) || !Finite(tip)) return;
  Prepare();
  weaponGrip_ = grip;
  weaponTip_ = tip;
  weaponStrength_ = Clamp01(std::isfinite(strength) ? strength : 0.0f);
  weaponVisible_ = true;
}

// Leaves weaponVisible_ alone, so after a frame with no usable direction the spear returns by
// itself. Dropping the trail's count keeps a later trail from being joined to the old position.
void VeduvezVessikVisuals::HideWeapon() {
  attack_fx::Hide(blade_.Get());
  attack_fx::Hide(bladeHalo_.Get());
  weaponTrail_.Hide();
  weaponCount_ = 0;
}

void VeduvezVessikVisuals::DrawWeapon() {
  const Vec2 d = weaponTip_ - weaponGrip_;
  // Closer than 0.01 units, grip and tip give no reliable direction.
  if (d.SqrLength() < 1e-4f) {
    HideWeapon();
    return;
  }
  const float s = weaponStrength_, length = d.Length(), k = Clamp01(0.7f + 0.3f * s);
  if (engine::SpriteRenderer* spear = blade_.Get()) {
    spear->SetEnabled(true);
    spear->SetColor(Color{Steel.r + (Ice.r - Steel.r) * k, Steel.g + (Ice.g - Steel.g) * k,
                          Steel.b + (Ice.b - Steel.b) * k, Steel.a + (Ice.a - Steel.a) * k});
    // The picture's blade points up, so 90 degrees are taken off to lay it along d.
    spear->Owner().SetPositionAndRotation(weaponGrip_, AngleOf(d) - 90);
    spear->Owner().SetLocalScale({1, length / 1.4f});
  }
  DrawSprite(bladeHalo_.Get(), (weaponGrip_ + weaponTip_) * 0.5f, {0.42f, 1.3f * length}, AngleOf(d),
             Tint(Cyan, 0.055f + 0.09f * s), kBase + 8);
  // The trail takes a point only once the tip has moved, so a still spear keeps its last shape.
  if (weaponCount_ == 0 || (weaponTip_ - weaponHistory_[0]).Length() > 0.025f) {
    // Shifts from the oldest end, so that no point is overwritten before it has been copied.
    for (int i = TrailNodes - 1; i > 0; --i) weaponHistory_[static_cast<size_t>(i)] = weaponHistory_[static_cast<size_t>(i - 1)];
    weaponHistory_[0] = weaponTip_;
    weaponCount_ = std::min(weaponCount_ + 1, TrailNodes);
  }
  // A single point makes no line, so the trail waits for the second.
  if (weaponCount_ < 2) {
    weaponTrail_.Hide();
    return;
  }
  StyleCurve(weaponTrail_, weaponCount_, 0.032f + 0.025f * s, 0.65f);
  for (int i = 0; i < weaponCount_; ++i) weaponTrail_.Node(i, weaponHistory_[static_cast<size_t>(i)]);
}

void VeduvezVessikVisuals::ShowAerial(Vec2 chest, float strength, float facing) {
  if (!Finite(chest)) return;
  Prepare();
  aerialPoint_ = chest;
  // Only a finite negative facing means left; zero and NaN count as right.
  aerialFacing_ = std::isfinite(facing) && facing < 0 ? -1.0f : 1.0f;
  aerialStrength_ = Clamp01(std::isfinite(strength) ? strength : 0.0f);
  aerialVisible_ = true;
}

void VeduvezVessikVisuals::HideAerial() {
  aerialVisible_ = false;
  attack_fx::Hide(aerialHalo_.Get());
  attack_fx::Hide(aerialRing_.Get());
  aerialStrokeA_.Hide();
  aerialStrokeB_.Hide();
}

void VeduvezVessikVisuals::DrawAerial() {
  // The phases below come from the running clock, so the swirl keeps turning and pulsing between
  // ShowAerial calls, and f reverses its turn for a fighter facing left.
  const float s = aerialStrength_, f = aerialFacing_, w = 1 + 0.035f * std::sin(21 * clock_);
  const Vec2 c = aerialPoint_;
  DrawSprite(aerialHalo_.Get(), c, {2.7f * w, 3.25f * w}, 0, Tint(Steel, 0.075f * s), kBase + 1);
  DrawSprite(aerialRing_.Get(), c, {2.35f * w, 2.8f * w}, 34 * clock_ * f, Tint(Cyan, 0.13f * s), kBase + 2);
  aerialStrokeA_.Style(OrbitNodes, 0.05f, Tint(Ink, 0.25f * s), 0.025f, Tint(Cyan, 0.34f * s), 0.009f,
                       Tint(Ice, 0.65f * s));
  aerialStrokeB_.Style(OrbitNodes, 0.04f, Tint(Ink, 0.2f * s), 0.02f, Tint(Steel, 0.3f * s), 0.007f,
                       Tint(Ice, 0.5f * s));
  for (int i = 0; i < OrbitNodes; ++i) {
    const float t = i / float(OrbitNodes - 1);
    // The front stroke covers 297 degrees of its ellipse and the rear one 261 the other way, also
    // turning against it.
    const float phi = 1.65f * engine::kPi * t + 3.8f * clock_ * f;
    const float psi = -1.45f * engine::kPi * t - 3.1f * clock_ * f;
    // The last term raises this stroke from 0.65 below to 0.65 above its ellipse while the rear
    // one descends, so the two wind around the body as opposite spirals.
    aerialStrokeA_.Node(i, c + Rotate({1.35f * std::cos(phi), 0.42f * std::sin(phi)}, 58 * f) + Vec2(0, 1.3f * (t - 0.5f)));
    aerialStrokeB_.Node(i, c + Rotate({1.1f * std::cos(psi), 0.32f * std::sin(psi)}, -64 * f) - Vec2(0, 1.05f * (t - 0.5f)));
  }
}

void VeduvezVessikVisuals::ShowBodyMotion(bool active, float dt) {
  // dt serves only as a test: a paused or invalid step leaves no echo. The spacing itself is
  // measured on clock_, which Tick advances.
  if (!(std::isfinite(dt) && dt > 0) || !active || !owner_.Get()) return;
  Prepare();
  if (clock_ >= nextEcho_) {
    CaptureEcho();
    nextEcho_ = clock_ + 0.075f;
  }
}

// ---- cuts ----

void VeduvezVessikVisuals::ShowCut(int index, Vec2 point, Vec2 direction) {
  if (cuts_.Show(index, point, direction)) Prepare();
}

void VeduvezVessikVisuals::HideCut(int index) {
  if (!cuts_.Hide(index)) return;
  const size_t i = static_cast<size_t>(index);
  cutBlades_[2 * i].Hide();
  cutBlades_[2 * i + 1].Hide();
  cutWakes_[i].Hide();
}

void VeduvezVessikVisuals::DrawCrescent(const attack_fx::Stroke& stroke, Vec2 p, Vec2 d, Vec2 n, float lean,
                                        float width) const {
  StyleCurve(stroke, CurveNodes, width, 1);
  for (int k = 0; k < CurveNodes; ++k) {
    // Runs from -1 to 1 across the blade only if CurveNodes is 21; another count needs another
    // divisor.
    const float a = k / 10.0f - 1;
    // The ends lie 0.78 to either side and the middle bulges 0.28 forward. lean pushes one end 0.2
    // ahead and the other 0.2 back, so opposite leans cross.
    stroke.Node(k, p + n * (0.78f * a) + d * (0.2f * lean * a + 0.28f * (1 - a * a)));
  }
}

void VeduvezVessikVisuals::DrawCut(int index, Vec2 p, Vec2 d) {
  const size_t i = static_cast<size_t>(index);
  const bool final = index == 2;
  const Vec2 n = Normal(d);
  // The first cut leans one way and the second the other; the last draws both leans as a crossed
  // pair of thicker blades.
  DrawCrescent(cutBlades_[2 * i], p, d, n, index == 1 ? -1.0f : 1.0f, final ? 0.065f : 0.047f);
  if (final)
    DrawCrescent(cutBlades_[2 * i + 1], p, d, n, -1, 0.052f);
  else
    cutBlades_[2 * i + 1].Hide();
  // The wake starts 1.8 units behind the cut and ends on it, with a slight bend from the offset
  // along n.
  DrawSegment(cutWakes_[i], p - d * 1.8f, p - d * 0.65f + n * 0.08f, p, final ? 0.065f : 0.04f, 0.5f);
}

// ---- one-shot recipes ----

void VeduvezVessikVisuals::ReleaseSlash(int index, Vec2 grip, Vec2 tip, Vec2 d, float facing) {
  // Rejected before Prepare, so a bad call neither builds objects nor stores a NaN in a pool.
  if (index < 0 || index >= Cuts || !Finite(grip) || !Finite(tip) || !Finite(d) || !std::isfinite(facing)) return;
  Prepare();
  const bool final = index == 2;
  // The last cut swings two opposed arcs to match its crossed blades; the second cut's single arc
  // is reversed.
  if (final) {
    AddSwing(grip - d * 0.35f, d, facing, false, 1.85f);
    AddSwing(grip - d * 0.3f, d, facing, true, 1.75f);
  } else {
    AddSwing(grip - d * 0.35f, d, facing, index == 1, 1.5f);
  }
  EmitPulse(grip, final ? 1.25f : 0.85f, 0.2f, AngleOf(d), final ? Ice : Cyan);
  CaptureEcho();
  // 10, 13 and 16 shards, so each release looks heavier than the one before.
  const int shards = 10 + 3 * index;
  for (int k = 0; k < shards; ++k) {
    const float b = NextNoise();
    // Shards fly back from the cut: a noise of 0.5 goes straight back, and 0 or 1 turns it 47.5
    // degrees to one side. The same b also sets speed, length and life, so the longest shards are
    // the fastest.
    const Vec2 v = Rotate(-d, 95 * (b - 0.5f));
    Emit(shardSprite_, tip, v * (2.5f + 5 * b), {0.38f + 0.35f * b, 0.035f}, k % 4 == 0 ? Ice : Cyan,
         0.18f + 0.18f * b, 0.35f, AngleOf(v), 0, 0, 2.4f);
  }
}

void VeduvezVessikVisuals::Impact(Vec2 point, Vec2 d, bool final) {
  if (!Finite(point) || !Finite(d)) return;
  Prepare();
  const Vec2 n = Normal(d);
  EmitPulse(point, final ? 2.65f : 1.25f, final ? 0.42f : 0.25f, AngleOf(d), final ? Ice : Cyan);
  // The scar lies mostly across the blow, tilted forward. The final hit adds a second one tilted
  // backward, which makes a cross.
  const Vec2 axis = Unit(n + d * 0.35f) * (final ? 1.15f : 0.65f);
  if (final) {
    AddMark(point, axis, {}, 0.34f, 0.055f);
    AddMark(point, Unit(n - d * 0.55f) * 1.05f, {}, 0.34f, 0.045f);
  } else {
    AddMark(point, axis, {}, 0.2f, 0.032f);
  }
  const int shards = final ? 24 : 10;
  const float spread = final ? 210.0f : 130.0f, base = final ? 8.0f : 4.0f, size = final ? 0.65f : 0.38f;
  for (int k = 0; k < shards; ++k) {
    // l is a separate value from h, so a shard's speed does not depend on its direction or length.
    const float h = NextNoise(), l = Noise(static_cast<float>(generation_) + 4);
    const Vec2 velocity = Rotate(-d, spread * (h - 0.5f)) * (base * (0.5f + l));
    Emit(shardSprite_, point, velocity, {size + 0.35f * h, 0.04f}, k % 4 == 0 ? Ice : Cyan, 0.2f + 0.3f * h, 0.25f,
         AngleOf(velocity), 0, 3.5f, 1.7f);
  }
}

void VeduvezVessikVisuals::Takeoff(Vec2 point) {
  if (!Finite(point)) return;
  Prepare();
  EmitPulse(point + Vec2(0, 0.05f), 2.1f, 0.36f, 90, Steel);
  for (int k = 0; k < 18; ++k) {
    // Alternates left and right, and the 1.4 minimum in v keeps every puff moving away from the
    // feet.
    const float s = k % 2 == 1 ? 1.0f : -1.0f;
    const float b = NextNoise(), c = Noise(static_cast<float>(generation_) + 3);
    const Vec2 v{s * (1.4f + 4.5f * b), 0.4f + 1.8f * c};
    Emit(glowSprite_, point, v, {0.45f + 0.3f * b, 0.16f}, Dust, 0.35f + 0.3f * b, 1.8f, AngleOf(v), 45 * s, 1.2f,
         1.8f);
  }
  // Tick draws a mark to both sides of its point, so angles from 0 to 180 degrees in steps of 30
  // already fill the whole star.
  for (int k = 0; k < 7; ++k)
    AddMark(point + Vec2(0, 0.03f), Rotate({1, 0}, 30.0f * k) * (0.45f + 0.55f * Noise(clock_ + k)), {}, 0.3f, 0.018f);
}

void VeduvezVessikVisuals::Land(Vec2 point) {
  if (!Finite(point)) return;
  Prepare();
  // Larger and longer than the takeoff pulse, 3.4 against 2.1, so that the landing reads as the
  // heavier contact.
  EmitPulse(point + Vec2(0, 0.04f), 3.4f, 0.48f, 90, Steel);
  for (int k = 0; k < 20; ++k) {
    const float s = k % 2 == 1 ? 1.0f : -1.0f;
    const float b = NextNoise();
    const Vec2 v{s * (1.6f + 5.2f * b), 0.35f + 1.3f * b};
    Emit(glowSprite_, point, v, {0.55f + 0.45f * b, 0.2f}, Dust, 0.38f + 0.35f * b, 2.1f, AngleOf(v), 35 * s, 1.4f,
         1.5f);
  }
  // Nine marks at 22.5 degrees cover the same half circle more densely than at takeoff.
  for (int k = 0; k < 9; ++k)
    AddMark(point + Vec2(0, 0.035f), Rotate({1, 0}, 22.5f * k) * (0.7f + 0.8f * Noise(clock_ + k)), {}, 0.38f, 0.024f);
}

void VeduvezVessikVisuals::BeginDive(Vec2 point, Vec2 d) {
  if (!Finite(point) || !Finite(d)) return;
  Prepare();
  EmitPulse(point, 1.65f, 0.28f, AngleOf(d), Ice);
  for (int k = 0; k < 18; ++k) {
    // An even fan of 18 shards from -59.5 to 59.5 degrees about the way back; only their speed is
    // random.
    const Vec2 v = Rotate(-d, 7 * (k - 8.5f));
    const float speed = 4 + 5 * NextNoise();
    Emit(shardSprite_, point + v * 0.2f, v * speed, {0.75f, 0.035f}, k % 3 == 0 ? Ice : Steel, 0.25f, 0.25f,
         AngleOf(v), 0, 0, 1.6f);
  }
  nextEcho_ = 0;  // the next frame's echo comes at once
}

// ---- per frame ----

void VeduvezVessikVisuals::Tick(float dt) {
  if (!root_.Get()) return;
  // A negative or non-finite step counts as zero, so the clock and the ages never run backwards.
  const float step = std::isfinite(dt) ? std::max(dt, 0.0f) : 0.0f;
  clock_ += step;
  if (weaponVisible_) DrawWeapon();
  if (aerialVisible_) DrawAerial();
  const float lambda = attack_fx::StepShare();
  for (int i = 0; i < Cuts; ++i)
    if (cuts_.Shown(i)) DrawCut(i, cuts_.Drawn(i, lambda), cuts_.Directions[static_cast<size_t>(i)]);
  attack_fx::AgeEach(
      swings_, step,
      [&](Swing& s) {
        const float u = s.Age / s.Life;
        // The arc's leading end sweeps from -125 to 65 degrees in the first 24% of its life.
        const float head = -125 + 190 * Clamp01(u / 0.24f);
        // The trailing end sets off at 20% and stops at 49, 16 degrees short of the head: the arc
        // opens quickly, then is eaten up from behind. At 60% it stands at -38.
        const float tail = -125 + Clamp01((u - 0.2f) / 0.8f) * (head + 109);
        StyleCurve(s.Stroke, CurveNodes, 0.012f + 0.07f * (1 - u), 1 - u);
        attack_fx::LaySwing(s, CurveNodes, tail, head);
      },
      [](Swing& s) { s.Stroke.Hide(); });
  // With no time passed, the remaining pools keep what they last drew. The held effects above are
  // still redrawn, as their positions may have changed.
  if (step <= 0) return;
  attack_fx::AgeEach(
      particles_, step,
      [&](Particle& p) {
        attack_fx::MoveMote(p, step);
        DrawParticle(p);
      },
      [](Particle& p) { attack_fx::Hide(p.Renderer.Get()); });
  attack_fx::AgeEach(pulses_, step, [](Pulse& p) { DrawPulse(p); }, [this](Pulse& p) { HidePulse(p); });
  ghosts_.ForEachMade([&](Ghost& g) {
    if (!g.Active) return;
    g.Age += step;
    const float w = 1 - g.Age / g.Life;
    // Cleared before TintEcho, which receives the flag, so an expired echo is switched off in this
    // same pass.
    if (w <= 0) g.Active = false;
    const float c = Clamp01(w);
    attack_fx::TintEcho(g.Pieces, Tint(Cyan, 0.18f * c * c), g.Active);
  });
  attack_fx::AgeEach(
      marks_, step,
      [&](Mark& m) {
        m.Point += m.Velocity * step;
        // While it fades, the scar stretches from 0.85 to 1.15 of its axis, and its width shrinks
        // along with alpha.
        const float alpha = 1 - m.Age / m.Life, k = 0.85f + 0.3f * std::min(1.0f, m.Age / m.Life);
        DrawSegment(m.Stroke, m.Point - m.Axis * k, m.Point, m.Point + m.Axis * k, alpha * m.Width, alpha);
      },
      [](Mark& m) { m.Stroke.Hide(); });
}

// ---- clearing ----

void VeduvezVessikVisuals::HideControl() {
  // The flag goes first, as HideWeapon does not clear it and the next Tick would draw the spear
  // again. Bursts already started are left to fade out.
  weaponVisible_ = false;
  HideWeapon();
  HideAerial();
  for (int i = 0; i < Cuts; ++i) HideCut(i);
}

void VeduvezVessikVisuals::Clear() {
  HideControl();
  attack_fx::ClearEach(particles_, [](Particle& p) { attack_fx::Hide(p.Renderer.Get()); });
  pulses_.ForEachMade([this](Pulse& p) { HidePulse(p); });
  attack_fx::ClearEach(ghosts_, [](Ghost& g) { attack_fx::TintEcho(g.Pieces, Tint(Cyan, 0), false); });
  attack_fx::ClearEach(marks_, [](Mark& m) { m.Stroke.Hide(); });
  attack_fx::ClearEach(swings_, [](Swing& s) { s.Stroke.Hide(); });
  particles_.Rewind();
  pulses_.Rewind();
  ghosts_.Rewind();
  marks_.Rewind();
  swings_.Rewind();
  // clock_ is not reset, so the next echo is due now instead of at a time left from the last
  // attack.
  nextEcho_ = clock_;
}

void VeduvezVessikVisuals::Release() {
  // Must come first, while the renderers and strokes it hides still exist.
  Clear();
  if (engine::SceneObject* root = root_.Get()) {
    // Takes the effects off the screen right here, whenever the release itself takes effect.
    root->SetActive(false);
    engine::Release(root);
  }
  // An empty root is what lets Prepare build everything again.
  root_ = {};
  engine::Release(lineMaterial_);
  // The material was this object's own copy, but the sprites are shared with other fighters, so
  // only this object's hold on them is given up.
  for (auto* sprite : {&glowSprite_, &ringSprite_, &flareSprite_, &shardSprite_, &bladeSprite_})
    attack_fx::ReleaseShared(*sprite);
  particles_.Release();
  pulses_.Release();
  ghosts_.Release();
  marks_.Release();
  swings_.Release();
  // These pointed to objects under the released root, so they are dropped with it.
  blade_ = bladeHalo_ = aerialHalo_ = aerialRing_ = {};
  weaponTrail_ = aerialStrokeA_ = aerialStrokeB_ = {};
  for (auto& s : cutBlades_) s = {};
  for (auto& s : cutWakes_) s = {};
  cuts_.Visible = {};
  weaponVisible_ = aerialVisible_ = false;
}
