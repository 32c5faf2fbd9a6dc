/*
 * Draws the volley's effects with pooled strokes and soft sprites: palm focus, hand sweeps, flying
 * blades with wakes, impact marks, dust and fading body echoes. Calls such as ReleaseSlash and
 * Impact start short-lived entries, which Tick then ages, moves and redraws; ShowCharge and
 * ShowBodyMotion draw at once and are meant to be called repeatedly. Prepare builds the root
 * object and the fixed strokes on first need, PrepareAtmosphere adds the sprites, and Tick does
 * nothing until the root exists. The clock that Tick advances also turns the charge streaks,
 * spaces the echoes and varies the noise. Clear hides everything but keeps it for reuse, while
 * Release gives the objects up.
 */
#include "attacks/sorcerer/VeduvezGarruthVisuals.h"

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
using engine::mathf::Clamp;
using engine::mathf::Clamp01;

namespace {

// Added to each effect's own order, so hand trails (1) and wakes (2) sort below blades (6),
// impacts (8) and particles (9).
constexpr int kBase = 25000;
const Color Crimson{0.86f, 0.045f, 0.14f, 0.74f};
const Color Ivory{1, 0.94f, 0.91f, 0.98f};
const Color Ink{0.075f, 0.012f, 0.035f, 0.78f};
const Color EchoTint{0.65f, 0.025f, 0.09f, 0.22f};

// Scales the colour's own alpha instead of replacing it: Ivory at 0.5 comes out as 0.49.
Color Tint(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
// A vector too short to have a direction gives zero, not a division by almost nothing.
Vec2 Unit(Vec2 v) {
  const float l = v.Length();
  return l > 0.00001f ? v / l : Vec2{};
}
// A quarter turn counter-clockwise: (1, 0) becomes (0, 1).
Vec2 Normal(Vec2 d) { return {-d.y, d.x}; }
float SafeDt(float dt) { return std::isfinite(dt) && dt > 0 ? dt : 0.0f; }

}  // namespace

// The same input gives the same number, so callers add clock_ where two bursts should differ.
float VeduvezGarruthVisuals::Noise(float value) { return attack_fx::SineHash(value * 12.9898f + 7.23f); }

// Nearly pointed at both ends and widest at 0.28 of the length, so a stroke looks like a cut and
// not a bar.
const engine::AnimationCurve& VeduvezGarruthVisuals::Taper() {
  static const engine::AnimationCurve taper =
      engine::AnimationCurve::Smooth({{0, 0.02f}, {0.28f, 1}, {0.7f, 0.65f}, {1, 0.02f}});
  return taper;
}

// Paints white pixels whose shape lies in the alpha alone, so one picture can take any tint. Kind
// 0 is a round glow, 1 a ring, 2 a four-pointed flare.
std::vector<Pixel> VeduvezGarruthVisuals::PaintSoft(int kind) {
  constexpr int S = 64;
  std::vector<Pixel> px(S * S);
  for (int i = 0; i < S; ++i)
    for (int j = 0; j < S; ++j) {
      // Samples pixel centres, mapped to -1..1: column 0 lies at -0.984 and column 63 at 0.984, so
      // the picture is symmetric.
      const float x = ((j + 0.5f) / S) * 2 - 1, y = ((i + 0.5f) / S) * 2 - 1, r = std::sqrt(x * x + y * y);
      float e = 0;
      if (kind == 0) {
        e = std::exp(-6 * r * r) * Clamp(4 * (1 - r), 0.0f, 1.0f);
      } else if (kind == 1) {
        const float q = 29 * (r - 0.73f);
        // The ring peaks at radius 0.73 and is thin: at 0.78, q is 1.45 and the strength is down
        // to about 0.12. The sine varies it between 0.36 and 1. The whole factor 9 on the angle
        // avoids a seam where atan2 wraps.
        e = std::exp(-q * q) * (0.68f + 0.32f * std::sin(13 * r + 9 * std::atan2(y, x)));
      } else {
        // The two rays and the core add up to 3 at the centre, hence the limit of 1.
        e = std::min(1.0f, std::exp(-45 * std::fabs(x) - 5 * y * y) + std::exp(-45 * std::fabs(y) - 5 * x * x) +
                               std::exp(-45 * r * r));
      }
      // Fades the last twelfth of the radius to zero, so no square edge shows; the corners, beyond
      // radius 1, stay empty.
      const float a = Clamp(12 * (1 - r), 0.0f, 1.0f) * e;
      px[static_cast<size_t>(i * S + j)] = Pixel(255, 255, 255, static_cast<uint8_t>(std::nearbyint(Clamp01(a) * 255)));
    }
  return px;
}

// Takes the renderer of part 6 as the model for layer and material. With fewer parts the reference
// stays empty, and Prepare falls back to layer 0.
VeduvezGarruthVisuals::VeduvezGarruthVisuals(VeduvezBody& owner) : owner_(&owner) {
  if (const auto& parts = owner.Parts(); parts && parts->size() > 6)
    if (const VeduvezPart* forearm = (*parts)[6].Get()) reference_ = forearm->Renderer;
}

VeduvezGarruthVisuals::~VeduvezGarruthVisuals() = default;

// ---- building blocks ----

attack_fx::Stroke VeduvezGarruthVisuals::MakeStroke(const std::string& name, int order) {
  static const char* const kLayers[3] = {" silhouette", " glow", " core"};
  return attack_fx::Stroke::Make(root_.Get(), name, kLayers, material_, layer_, kBase + order, 3, 2, 2, Taper());
}

engine::SpriteRenderer* VeduvezGarruthVisuals::MakeSprite(const std::string& name,
                                                         const std::shared_ptr<engine::Sprite>& sprite, int order) {
  engine::SpriteRenderer* r = attack_fx::MakeSpriteRenderer(root_.Get(), name, sprite, layer_, kBase + order);
  if (const engine::SpriteRenderer* reference = reference_.Get()) r->SetSharedMaterial(reference->SharedMaterial());
  return r;
}

void VeduvezGarruthVisuals::Prepare() {
  // The root doubles as the "already built" mark, which lets every entry point call this freely.
  if (root_.Get()) return;
  root_ = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("Garruth cut effects"));
  const engine::SpriteRenderer* reference = reference_.Get();
  layer_ = reference ? reference->SortingLayer() : 0;
  material_ = attack_fx::CopyMaterial(reference, engine::Texture::White(), "Garruth stroke material");
  for (auto& s : blades_) s = MakeStroke("Garruth blade", 6);
  for (auto& s : wakes_) s = MakeStroke("Garruth wake", 2);
  for (auto& s : charge_) s = MakeStroke("Garruth focus", 4);
  for (auto& s : handTrails_) s = MakeStroke("Garruth hand trail", 1);
}

// The position in this list is the kind number, and PrepareAtmosphere picks its sprites by it, so
// the order must stay.
std::vector<attack_fx::ArtPiece> VeduvezGarruthVisuals::ArtPieces() {
  std::vector<attack_fx::ArtPiece> art;
  for (int kind = 0; kind < 3; ++kind)
    art.push_back(attack_fx::SquareArt("Garruth aura texture " + std::to_string(kind), 64, 64,
                                       [kind] { return PaintSoft(kind); }, true));
  return art;
}

void VeduvezGarruthVisuals::PrepareAtmosphere() {
  // The root has to exist first, because the palm auras made below hang under it.
  Prepare();
  if (glowSprite_) return;
  // The same three pictures for every volley fighter: painted once while any of them holds them.
  const std::vector<attack_fx::ArtPiece> art = ArtPieces();
  auto paint = [&](int kind) { return attack_fx::SharedSprite(art[static_cast<size_t>(kind)]); };
  glowSprite_ = paint(0);
  ringSprite_ = paint(1);
  flareSprite_ = paint(2);
  for (auto& aura : focus_) aura = engine::Ref<engine::SpriteRenderer>(MakeSprite("Garruth palm aura", glowSprite_, 3));
}

// Lays three widths over each other, dark, crimson and ivory. A width of 0.022 gives 0.11 for the
// silhouette, about 0.068 for the glow and 0.022 for the core.
void VeduvezGarruthVisuals::StyleCurve(const attack_fx::Stroke& stroke, int nodes, float width, float alpha) const {
  stroke.Style(nodes, width * 5, Tint(Ink, alpha), width * 3.1f, Tint(Crimson, alpha), width, Tint(Ivory, alpha));
}

void VeduvezGarruthVisuals::Draw(const attack_fx::Stroke& stroke, Vec2 start, Vec2 middle, Vec2 end, float width,
                                 float alpha) const {
  stroke.Style(3, width * 5, Tint(Ink, alpha), width * 3.5f, Tint(Crimson, alpha), width, Tint(Ivory, alpha));
  attack_fx::LaySegment(stroke, start, middle, end);
}

// ---- particles ----

void VeduvezGarruthVisuals::Emit(const std::shared_ptr<engine::Sprite>& sprite, Vec2 point, Vec2 velocity, Vec2 size,
                                 Color colour, float life, float growth, float rotation, float spin, float gravity) {
  // Callers run PrepareAtmosphere first, since a newly made particle builds its renderer from
  // glowSprite_ under the root. The sprite really wanted is handed to StartMote afterwards.
  Particle& p = particles_.Use(particles_.Next(), [this](Particle& made, int) {
    made.Renderer = engine::Ref<engine::SpriteRenderer>(MakeSprite("Garruth atmosphere", glowSprite_, 9));
  });
  attack_fx::StartMote(p, sprite, {point, velocity, size, colour, life, growth, rotation, spin, gravity});
  // Drawn straight away, so the particle does not wait for the next Tick to appear.
  RenderParticle(p);
}

void VeduvezGarruthVisuals::RenderParticle(Particle& p) {
  // Alpha uses the square of the fade, so at 0.5 only a quarter of the colour's alpha is left.
  const float k = attack_fx::MoteFade(p);
  attack_fx::Draw(p.Renderer.Get(), p.Point, attack_fx::MoteSize(p, k), p.Rotation, Tint(p.Color, k * k));
}

// ---- charge, ground, echoes ----

void VeduvezGarruthVisuals::ShowCharge(Vec2 nearPalm, Vec2 farPalm, float facing, float amount) {
  // A single NaN would spoil the node positions, so the whole call is dropped.
  if (!Finite(nearPalm) || !Finite(farPalm) || !std::isfinite(facing) || !std::isfinite(amount)) return;
  Prepare();
  const float w = std::sin(clock_ * 18);
  const Vec2 palms[2] = {nearPalm, farPalm};
  for (int i = 0; i < 2; ++i) {
    // The streaks turn 155 degrees per second, 110 degrees apart so that the hands do not look
    // alike; facing mirrors the direction of turn.
    const Vec2 v = Vec2(0, 1).Rotated((clock_ * 155 + 110.0f * i) * facing);
    // Half the streak's length: 0.12 at the start of the charge and 0.35 at amount 1.
    const float c = 0.12f + 0.23f * amount;
    Draw(charge_[static_cast<size_t>(i)], palms[i] - v * c, palms[i] + Vec2(0.08f * facing, 0), palms[i] + v * c,
         0.015f + 0.025f * amount, (0.8f + 0.2f * w) * amount);
  }
  PrepareAtmosphere();
  for (int i = 0; i < 2; ++i)
    attack_fx::Draw(focus_[static_cast<size_t>(i)].Get(), palms[i], 0.5f + 0.55f * amount, 0,
                    Color{0.9f, 0.04f, 0.12f, 0.4f * amount});
}

void VeduvezGarruthVisuals::HideCharge() {
  for (const auto& s : charge_) s.Hide();
  for (const auto& a : focus_) attack_fx::Hide(a.Get());
}

void VeduvezGarruthVisuals::GroundBurst(Vec2 point, bool landing) {
  if (!Finite(point)) return;
  PrepareAtmosphere();
  const Vec2 p = point + Vec2(0, 0.04f);
  // A landing differs from a takeoff only in this ring, which grows faster.
  Emit(ringSprite_, p, {}, {1.8f, 0.3f}, Color{0.8f, 0.26f, 0.3f, 0.65f}, 0.38f, landing ? 2.8f : 2.2f);
  Emit(glowSprite_, p, {}, {2.2f, 0.42f}, Crimson, 0.16f, 1.5f);
  for (int i = 0; i < 10; ++i) {
    const float n = Noise(i * 3.7f + clock_);
    // Alternates the side, so the ten puffs split into five to the left and five to the right,
    // each moving away from the middle.
    const float s = (i % 2 == 1) ? 1.0f : -1.0f;
    Emit(glowSprite_, p + Vec2(0.12f * s, 0), {(3 * n + 1.5f) * s, 0.6f * n + 0.35f}, {0.5f, 0.23f},
         Color{0.36f, 0.27f, 0.29f, 0.48f}, 0.4f + 0.25f * n, 2.1f, 0, 35 * s, 0.4f);
  }
}

// Does not build the root itself; both callers have run PrepareAtmosphere before.
void VeduvezGarruthVisuals::CaptureEcho() {
  const VeduvezBody* owner = owner_.Get();
  if (!owner) return;
  Echo& e = echoes_.Use(echoes_.Next(), [](Echo&, int) {});
  attack_fx::CaptureEcho(e.Pieces, *owner, root_.Get(), "Garruth pose echo", EchoTint, 4);
  e.Age = 0;
  e.Active = true;
}

void VeduvezGarruthVisuals::ShowBodyMotion(bool active, float dt) {
  if (!active) {
    for (size_t i = 0; i < 2; ++i) {
      handTrails_[i].Hide();
      // Dropping the history makes the next trail start at the hand, not with a line from where
      // the last one stopped.
      handCounts_[i] = 0;
    }
    return;
  }
  const VeduvezBody* owner = owner_.Get();
  if (!(std::isfinite(dt) && dt > 0) || !owner) return;
  PrepareAtmosphere();
  // Echoes are spaced by the effect clock, so at most one is taken here per 0.13 s however often
  // this is called.
  if (clock_ >= nextEcho_) {
    CaptureEcho();
    nextEcho_ = clock_ + 0.13f;
  }
  const int forearms[2] = {6, 4};
  for (size_t t = 0; t < 2; ++t) {
    const int piece = forearms[t];
    const VeduvezPart* part =
        owner->Parts() && piece < static_cast<int>(owner->Parts()->size()) ? (*owner->Parts())[static_cast<size_t>(piece)].Get() : nullptr;
    if (!part) continue;
    const Vec2 at = part->OwnerPtr()->Position().xy();
    auto& history = handHistory_[t];
    int& count = handCounts_[t];
    if (count > 0 && (at - history[0]).Length() > 3) count = 0;  // a teleport, not a swing
    // Shifts from the oldest end; going the other way would copy the newest point over all the
    // others.
    for (int k = TrailPoints - 1; k > 0; --k) history[static_cast<size_t>(k)] = history[static_cast<size_t>(k - 1)];
    history[0] = at;
    count = std::min(count + 1, TrailPoints);
    // One point makes no line, so the trail appears from the second sample on.
    if (count < 2) continue;
    StyleCurve(handTrails_[t], count, 0.022f, 0.36f);
    for (int k = 0; k < count; ++k) handTrails_[t].Node(k, history[static_cast<size_t>(k)]);
  }
}

// ---- releases, cuts, impacts ----

void VeduvezGarruthVisuals::AddSwing(Vec2 point, Vec2 direction, float facing, bool reverse, float radius) {
  // The stroke is made only when the pool first needs this slot, and reused later.
  Swing& s = swings_.Use(swings_.Next(), [this](Swing& made, int) { made.Stroke = MakeStroke("Garruth hand sweep", 5); });
  attack_fx::StartSwing(s, point, direction, facing, reverse, radius, 0.23f);
}

void VeduvezGarruthVisuals::ReleaseSlash(int index, Vec2 palm, Vec2 direction, float facing) {
  if (index < 0 || index >= Cuts || !Finite(palm) || !Finite(direction) || !std::isfinite(facing)) return;
  PrepareAtmosphere();
  // The third cut is the finisher: it gets two sweeps in opposite directions and a larger flare,
  // where the others get one sweep, reversed for the second cut.
  const bool final = index == 2;
  const Vec2 p = palm - direction * 0.8f;
  if (final) {
    AddSwing(p, direction, facing, false, 1.7f);
    AddSwing(p, direction, facing, true, 1.65f);
  } else {
    AddSwing(p, direction, facing, index == 1, 1.4f);
  }
  const float angle = effect_math::AngleOf(direction);
  const float flare = final ? 1.25f : 0.8f;
  Emit(flareSprite_, palm, {}, {flare, flare}, Ivory, 0.09f, 1.4f, angle + 25);
  Emit(ringSprite_, palm, direction * 0.7f, {0.7f, 1.05f}, Tint(Crimson, 0.65f), 0.21f, 1.7f);
  CaptureEcho();
}

void VeduvezGarruthVisuals::ShowCut(int index, Vec2 point, Vec2 direction) {
  // Only records the cut; the blade itself is drawn by the next Tick.
  if (cuts_.Show(index, point, direction)) Prepare();
}

void VeduvezGarruthVisuals::HideCut(int index) {
  if (!cuts_.Hide(index)) return;
  const size_t i = static_cast<size_t>(index);
  // Each cut owns two neighbouring blade strokes, so cut 2 uses 4 and 5. Both are hidden, though
  // only the finisher shows the second.
  blades_[2 * i].Hide();
  blades_[2 * i + 1].Hide();
  wakes_[i].Hide();
}

void VeduvezGarruthVisuals::DrawBlade(const attack_fx::Stroke& stroke, Vec2 point, Vec2 d, Vec2 n, float lean,
                                      float width) const {
  StyleCurve(stroke, 17, width, 1);
  for (int k = 0; k <= 16; ++k) {
    // Runs from -1 to 1 across the blade in 17 nodes, with a = 0 at k = 8.
    const float a = k * 0.125f - 1;
    // The second term bows the middle forward by 0.13; the first tilts the blade. With lean 1 the
    // ends lie at -0.19 and +0.19 along the flight, and lean -1 swaps them.
    const float b = a * lean * 0.19f + (1 - a * a) * 0.13f;
    stroke.Node(k, point + n * (0.68f * a) + d * b);
  }
}

void VeduvezGarruthVisuals::RenderCut(int index, Vec2 point, Vec2 d) {
  const size_t i = static_cast<size_t>(index);
  const bool final = index == 2;
  const Vec2 n = Normal(d);
  DrawBlade(blades_[2 * i], point, d, n, index == 1 ? -1.0f : 1.0f, final ? 0.055f : 0.042f);
  // The second blade leans the other way, so the finisher flies as a cross.
  if (final)
    DrawBlade(blades_[2 * i + 1], point, d, n, -1, 0.048f);
  else
    blades_[2 * i + 1].Hide();
  Draw(wakes_[i], point - d * 1.35f, point - d * 0.5f + n * 0.08f, point, final ? 0.06f : 0.035f, 0.42f);
}

void VeduvezGarruthVisuals::AddMark(Vec2 point, Vec2 axis, Vec2 velocity, float life, float width) {
  Mark& m = marks_.Use(marks_.Next(), [this](Mark& made, int) { made.Stroke = MakeStroke("Garruth impact", 8); });
  attack_fx::StartMark(m, point, axis, velocity, life, width);
  // Drawn once here at full strength, as Tick may come later. The axis is half the mark, so the
  // line is twice as long.
  Draw(m.Stroke, point - axis, point, point + axis, width, 1);
}

void VeduvezGarruthVisuals::ContactBurst(Vec2 point, Vec2 d, bool final) {
  PrepareAtmosphere();
  const float angle = effect_math::AngleOf(d);
  const float glow = final ? 1.8f : 1.1f;
  Emit(glowSprite_, point, {}, {glow, glow}, Color{0.95f, 0.06f, 0.15f, 0.6f}, 0.19f, 1.65f);
  Emit(flareSprite_, point, {}, final ? Vec2(2.5f, 1.5f) : Vec2(1.4f, 0.85f), Ivory, final ? 0.1f : 0.075f, 1.15f,
       angle + 30);
  // The ring drifts slowly back against the cut while it widens.
  Emit(ringSprite_, point, d * -0.3f, {0.45f, 0.45f}, Color{1, 0.55f, 0.57f, 0.7f}, 0.25f, final ? 4.2f : 2.8f, angle);
}

void VeduvezGarruthVisuals::Impact(Vec2 point, Vec2 d, bool final) {
  if (!Finite(point) || !Finite(d)) return;
  Prepare();
  const Vec2 n = Normal(d);
  // Unit makes the slanted axis length 1 first, so the factor after it is the true half length.
  // The finisher adds the mirrored slant below, which forms an X.
  AddMark(point, Unit(n + d * 0.45f) * (final ? 0.86f : 0.5f), {}, final ? 0.32f : 0.2f, final ? 0.055f : 0.032f);
  if (final) AddMark(point, Unit(n - d * 0.45f) * 0.86f, {}, 0.32f, 0.048f);
  ContactBurst(point, d, final);
  const int sparks = final ? 12 : 7;
  for (int i = 0; i < sparks; ++i) {
    const float g = Noise(i * 7.31f + clock_);
    // Left without the clock, so each spark keeps its sideways speed from hit to hit, while g
    // changes with the time of the hit.
    const float h = (Noise(i + 2.7f) - 0.5f) * 11;
    // Sparks fly back out of the surface, against the cut's direction, and spread to both sides.
    const Vec2 v = n * h - d * (5 * g + 1.5f);
    // The axis follows the velocity, so each spark is a streak along its own path. A larger g
    // makes it faster, longer, wider and longer lived.
    AddMark(point, Unit(v) * (0.06f + 0.13f * g), v, 0.15f + 0.3f * g, 0.012f + 0.012f * g);
  }
}

// ---- per frame ----

void VeduvezGarruthVisuals::TickAtmosphere(float dt) {
  attack_fx::AgeEach(
      swings_, dt,
      [&](Swing& s) {
        const float u = s.Age / s.Life;
        // The head finishes its sweep at 28% of the life, while the tail sets off at 22%, so the
        // arc first stretches out and then closes up behind the head.
        const float head = Clamp01(u / 0.28f), tail = Clamp01((u - 0.22f) / 0.78f);
        // The head goes from -115 to 55 degrees. At 14% of the life it is at -30 with the tail
        // still at -115; at the end the tail is at 43, 12 short of the head.
        const float end = head * 170 - 115;
        const float start = tail * (end - 12 + 115) - 115;
        StyleCurve(s.Stroke, 19, 0.012f + 0.06f * (1 - u), 1 - u);
        attack_fx::LaySwing(s, 19, start, end);
      },
      [](Swing& s) { s.Stroke.Hide(); });
  attack_fx::AgeEach(
      particles_, dt,
      [&](Particle& p) {
        attack_fx::MoveMote(p, dt);
        RenderParticle(p);
      },
      [](Particle& p) { attack_fx::Hide(p.Renderer.Get()); });
  echoes_.ForEachMade([&](Echo& e) {
    if (!e.Active) return;
    e.Age += dt;
    // An echo is gone after 0.25 s, and the squared tint makes it drop quickly: after 0.125 s a
    // quarter remains.
    const float m = Clamp01(1 - 4 * e.Age);
    attack_fx::TintEcho(e.Pieces, Tint(EchoTint, m * m), m > 0);
    if (m <= 0) e.Active = false;
  });
}

void VeduvezGarruthVisuals::Tick(float dt) {
  if (!root_.Get()) return;
  // A bad or negative step counts as zero, so the effects are still redrawn but do not age.
  dt = SafeDt(dt);
  clock_ += dt;
  const float f = attack_fx::StepShare();
  for (int i = 0; i < Cuts; ++i)
    if (cuts_.Shown(i)) RenderCut(i, cuts_.Drawn(i, f), cuts_.Directions[static_cast<size_t>(i)]);
  TickAtmosphere(dt);
  attack_fx::AgeEach(
      marks_, dt,
      [&](Mark& m) {
        m.Point += m.Velocity * dt;
        // Falls from 1 to 0 over the life. Width and alpha shrink with it while the axis grows
        // from 0.85 to 1.15 of its length, so the mark thins as it spreads.
        const float k = 1 - m.Age / m.Life;
        const Vec2 axis = m.Axis * (0.85f + 0.3f * Clamp01(1 - k));
        Draw(m.Stroke, m.Point - axis, m.Point, m.Point + axis, m.Width * k, k);
      },
      [](Mark& m) { m.Stroke.Hide(); });
}

// ---- clearing ----

void VeduvezGarruthVisuals::ClearAtmosphere() {
  attack_fx::ClearEach(particles_, [](Particle& p) { attack_fx::Hide(p.Renderer.Get()); });
  attack_fx::ClearEach(swings_, [](Swing& s) { s.Stroke.Hide(); });
  attack_fx::ClearEach(echoes_, [](Echo& e) { attack_fx::TintEcho(e.Pieces, EchoTint, false); });
  for (size_t i = 0; i < 2; ++i) {
    handTrails_[i].Hide();
    handCounts_[i] = 0;
  }
  particles_.Rewind();
  echoes_.Rewind();
  swings_.Rewind();
  // Makes an echo due at once when body motion is next shown, without waiting out the old
  // interval.
  nextEcho_ = clock_;
}

void VeduvezGarruthVisuals::Clear() {
  HideCharge();
  for (int i = 0; i < Cuts; ++i) HideCut(i);
  attack_fx::ClearEach(marks_, [](Mark& m) { m.Stroke.Hide(); });
  marks_.Rewind();
  ClearAtmosphere();
}

void VeduvezGarruthVisuals::Release() {
  // Hides everything while the objects still exist; after the lines below there is nothing left to
  // hide.
  Clear();
  // Other fighters may hold the same pictures, so they are handed back through ReleaseShared and
  // not destroyed directly.
  for (auto* sprite : {&glowSprite_, &ringSprite_, &flareSprite_}) attack_fx::ReleaseShared(*sprite);
  engine::SceneObject* root = root_.Get();
  engine::Release(root);
  // An empty root is what lets Prepare build everything anew if the effects are used again.
  root_ = {};
  engine::Release(material_);
  particles_.Release();
  echoes_.Release();
  swings_.Release();
  marks_.Release();
  // These handles refer to objects under the released root, so they are emptied along with it.
  for (auto& a : focus_) a = {};
  for (auto& s : blades_) s = {};
  for (auto& s : wakes_) s = {};
  for (auto& s : charge_) s = {};
  for (auto& s : handTrails_) s = {};
  // Without this, Tick would go on drawing a cut still marked as visible once a new root is built.
  cuts_.Visible = {};
}
