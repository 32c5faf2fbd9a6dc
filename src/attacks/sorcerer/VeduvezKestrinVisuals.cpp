// The homing punch's effect kit: the scene objects and their drawing order,
// the four painted pictures, the particle systems, the rings of shock fronts,
// fractures and echoes, the wake, and the per-frame update.
#include "attacks/sorcerer/VeduvezKestrinVisuals.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "attacks/VeduvezAttackEffects.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezEffectMath.h"
#include "engine/core/SceneObject.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/Gradient.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PerlinNoise.h"
#include "engine/render/Release.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "person/VeduvezVonnelPerson.h"

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using engine::mathf::Clamp01;

namespace {

// The sprites and lines parented to the root add a small offset to this base, so the fist glow at
// kFront + 2 ends up at 25002.
constexpr int kFront = 25000;  // root renderers draw above every person

Vec2 Unit(float degrees) { return Vec2(1, 0).Rotated(degrees); }

// The line is widest at three quarters of its length and closes to a point at both ends. DrawTrail
// feeds the oldest node first, so the thick part of the wake sits near the body.
const engine::AnimationCurve& Taper() {
  static const engine::AnimationCurve curve = engine::AnimationCurve::Flat({{0, 0}, {0.18f, 0.65f}, {0.75f, 1}, {1, 0}});
  return curve;
}

const char* KindName(VeduvezKestrinVisuals::Kind kind) {
  switch (kind) {
    case VeduvezKestrinVisuals::Kind::Glow: return "Kestrin energy texture glow";
    case VeduvezKestrinVisuals::Kind::Ring: return "Kestrin energy texture ring";
    case VeduvezKestrinVisuals::Kind::Streak: return "Kestrin energy texture streak";
    default: return "Kestrin energy texture smoke";
  }
}

}  // namespace

// The list order has to match the Kind values: Prepare stores entry k in art_[k], and MakeSprite
// and MakeParticles look pictures up by kind.
std::vector<attack_fx::ArtPiece> VeduvezKestrinVisuals::ArtPieces() {
  std::vector<attack_fx::ArtPiece> art;
  for (int k = 0; k < 4; ++k) {
    const Kind kind = static_cast<Kind>(k);
    art.push_back(attack_fx::SquareArt(KindName(kind), TextureSize, TextureSize, [kind] { return Pixels(kind); }, true));
  }
  return art;
}

// A NaN would pass straight through std::clamp, so a scale that is not finite becomes 1 first; a
// scale of 3 becomes 2. When the body has fewer than seven parts, reference_ stays empty and the
// builders fall back to sorting layer 0.
VeduvezKestrinVisuals::VeduvezKestrinVisuals(VeduvezBody& owner, float scale)
    : owner_(&owner), scale_(std::isfinite(scale) ? std::clamp(scale, 0.8f, 2.0f) : 1.0f) {
  if (const auto& parts = owner.Parts(); parts && parts->size() > 6)
    if (const VeduvezPart* forearm = (*parts)[6].Get()) reference_ = forearm->Renderer;
}

// Gives back the shared pictures; the scene objects and copied materials are torn down by Release.
VeduvezKestrinVisuals::~VeduvezKestrinVisuals() {
  for (auto& sprite : art_) attack_fx::ReleaseShared(sprite);
}

// ---- painted pictures ----

std::vector<Pixel> VeduvezKestrinVisuals::Pixels(Kind kind) {
  constexpr int S = TextureSize;
  std::vector<Pixel> px(static_cast<size_t>(S * S));
  for (int r = 0; r < S; ++r)
    for (int c = 0; c < S; ++c) {
      // Sampling at pixel centres keeps the picture symmetric: column 0 gives u = -0.992 and
      // column 127 gives u = 0.992.
      const float u = (c + 0.5f) / S * 2 - 1, v = (r + 0.5f) / S * 2 - 1;
      const float rho = std::sqrt(u * u + v * v), theta = std::atan2(v, u);
      float a = 0;
      switch (kind) {
        case Kind::Glow:
          // The second factor is 1 up to rho 0.8 and falls to 0 at rho 1, so the glow ends before
          // the edge of the square and its corners stay clear.
          a = std::exp(-5.5f * rho * rho) * Clamp01(5 * (1 - rho));
          break;
        case Kind::Ring: {
          // The ring lies at radius 0.77 with seven shallow waves, and alpha drops to 1/e about
          // 0.028 away from its centre line. The angle multipliers 7 and 5 must stay whole
          // numbers, or a seam shows where theta jumps from pi to -pi.
          const float q = 36 * (rho - 0.77f - 0.014f * std::sin(7 * theta));
          a = std::exp(-q * q) * (0.7f + 0.3f * std::sin(12 * rho + 5 * theta));
          break;
        }
        case Kind::Streak:
          // Alpha reaches 0 at |v| = 1/7, so the streak fills about 18 of the 128 rows, and the
          // square root keeps it bright until close to its tips.
          a = Clamp01(1 - 7 * std::fabs(v)) * std::sqrt(Clamp01(1 - std::fabs(u)));
          break;
        case Kind::Smoke: {
          // The coarse noise n1 pushes the rim in or out, while the finer n2 mottles the inside.
          // With n1 at 0.5 the puff is full up to rho 0.67 and gone at rho 1.
          const float n1 = engine::PerlinNoise(3.3f * u + 6, 3.3f * v + 11);
          const float n2 = engine::PerlinNoise(8 * u + 17, 8 * v + 4);
          a = (0.7f * n2 + 0.3f) * Clamp01(3 * (1 - rho + 0.5f * (n1 - 0.5f)));
          break;
        }
      }
      // The colour is plain white so that the tint given to the renderer or particle decides what
      // is seen.
      px[static_cast<size_t>(r * S + c)] = Pixel(255, 255, 255, engine::ToByte(Clamp01(a)));
    }
  return px;
}

// ---- building ----

int VeduvezKestrinVisuals::BackOrder() const {
  const VeduvezBody* owner = owner_.Get();
  const engine::SortingGroup* group = owner ? owner->Owner().GetComponent<engine::SortingGroup>() : nullptr;
  return group ? group->SortingOrder() - 1 : 5;
}

// Needs art_ to be filled already. Sharing the reference part's material and layer makes the
// sprite draw in the same way as the body.
engine::SpriteRenderer* VeduvezKestrinVisuals::MakeSprite(engine::SceneObject* parent, const char* name, Kind kind,
                                                          int order) {
  const engine::SpriteRenderer* ref = reference_.Get();
  engine::SpriteRenderer* r =
      attack_fx::MakeSpriteRenderer(parent, name, art_[static_cast<size_t>(kind)], ref ? ref->SortingLayer() : 0, order);
  if (ref) r->SetSharedMaterial(ref->SharedMaterial());
  return r;
}

engine::LineRenderer* VeduvezKestrinVisuals::MakeStroke(engine::SceneObject* parent, const char* name, int order) {
  const engine::SpriteRenderer* ref = reference_.Get();
  engine::LineRenderer* line =
      attack_fx::MakeLine(parent, name, lineMaterial_, ref ? ref->SortingLayer() : 0, order, 0, 2, 2);
  line->SetWidthCurve(Taper());
  return line;
}

// The index picks the slot in particleMaterials_ that holds this system's own material copy, so
// two systems must not share one. The picture is dereferenced here, which requires art_ to be
// loaded first.
engine::ParticleSystem* VeduvezKestrinVisuals::MakeParticles(const char* label, int index, Kind kind, int limit,
                                                             bool back, int order) {
  const engine::SpriteRenderer* ref = reference_.Get();
  auto& material = particleMaterials_[static_cast<size_t>(index)];
  material = attack_fx::CopyMaterial(ref, art_[static_cast<size_t>(kind)]->GetTexture(), std::string(label) + " material");
  const bool smoke = kind == Kind::Smoke;
  attack_fx::ParticleRecipe recipe;
  recipe.Limit = limit;
  // Pairs are alpha and then time. Systems in front start at full alpha, while the one behind the
  // fighter fades in over the first 12% of its life.
  recipe.Alpha = {{back ? 0.0f : 1.0f, 0}, {1, 0.12f}, {0.65f, 0.5f}, {0, 1}};
  // Smoke swells from 0.45 to 1.7 times its start size; sparks and embers shrink from 1 to 0.1.
  recipe.SizeFrom = smoke ? 0.45f : 1.0f;
  recipe.SizeTo = smoke ? 1.7f : 0.1f;
  recipe.SpeedLimit = smoke ? 4.0f : 12.0f;
  recipe.Dampen = 0.15f;
  recipe.SortingLayer = ref ? ref->SortingLayer() : 0;
  recipe.Order = order;
  return attack_fx::MakeParticles(back ? behind_.Get() : root_.Get(), label, recipe, material);
}

// A live root means the kit is built, which makes repeated calls cheap. The order below matters:
// the back group, line material and pictures must exist before the sprites, strokes and particle
// systems that use them.
void VeduvezKestrinVisuals::Prepare() {
  if (root_.Get()) return;
  engine::SceneObject* root = engine::SceneObject::Create("Kestrin cursed energy");
  root_.Reset(root);
  const engine::SpriteRenderer* ref = reference_.Get();
  engine::SceneObject* behind = engine::SceneObject::Create("Kestrin smoke and echoes", root);
  behind_.Reset(behind);
  auto* group = behind->AddComponent<engine::SortingGroup>();
  // Orders under this group are compared with one another, so the small numbers used for smoke,
  // wake and halos rank them inside the layer behind the fighter.
  group->SetSortingLayer(ref ? ref->SortingLayer() : 0);
  group->SetSortingOrder(BackOrder());
  behindGroup_.Reset(group);
  lineMaterial_ = attack_fx::CopyMaterial(ref, engine::Texture::White(), "Kestrin energy strokes");
  const std::vector<attack_fx::ArtPiece> art = ArtPieces();
  for (size_t k = 0; k < art.size(); ++k)
    if (!art_[k]) art_[k] = attack_fx::SharedSprite(art[k]);
  fistHalo_.Reset(MakeSprite(root, "Fist atmosphere", Kind::Glow, kFront + 2));
  fistCore_.Reset(MakeSprite(root, "Fist white core", Kind::Glow, kFront + 12));
  fistRing_.Reset(MakeSprite(root, "Fist revolving corona", Kind::Ring, kFront + 10));
  const int layer = ref ? ref->SortingLayer() : 0;
  static const char* const kWake[3] = {"", "", ""};
  wake_ = attack_fx::Stroke::Make(behind, "Cursed flight wake", kWake, lineMaterial_, layer, 10, 0, 2, 2, Taper());
  // The first arc passes behind the fighter at order 5 within the back group; the other two pass
  // in front at 25006 and 25007.
  for (int i = 0; i < 3; ++i)
    orbit_[static_cast<size_t>(i)].Reset(MakeStroke(i == 0 ? behind : root, "Cursed orbit", (i == 0 ? 0 : kFront) + 5 + i));
  // Every slot gets its four sprites now, which is why PulseAt can later take a slot with an empty
  // builder.
  for (int i = 0; i < PulseCount; ++i)
    pulses_.Use(i, [&](Pulse& p, int) {
      p.Ring.Reset(MakeSprite(root, "Shock front", Kind::Ring, kFront + 14));
      p.Echo.Reset(MakeSprite(root, "Shock echo", Kind::Ring, kFront + 13));
      p.Halo.Reset(MakeSprite(behind, "Shock atmosphere", Kind::Glow, 1));
      p.Core.Reset(MakeSprite(root, "Contact flash", Kind::Glow, kFront + 16));
    });
  // Each fracture owns its three lines from here on; BoltAt just moves and recolours them.
  for (int i = 0; i < BoltCount; ++i)
    bolts_.Use(i, [&](Bolt& b, int) {
      static const char* const kFracture[3] = {"Black fracture", "Crimson fracture", "White fracture"};
      b.Lines = attack_fx::Stroke::Make(root, "", kFracture, lineMaterial_, layer, kFront + 18, 0, 2, 2, Taper());
    });
  for (int i = 0; i < EchoCount; ++i) echoes_.Use(i, [](Echo& e, int) { e.Parts.clear(); });  // pieces on first snapshot
  sparks_.Reset(MakeParticles("Impact sparks", 0, Kind::Streak, SparkLimit, false, kFront + 22));
  embers_.Reset(MakeParticles("Cursed embers", 1, Kind::Glow, EmberLimit, false, kFront + 23));
  smoke_.Reset(MakeParticles("Cursed smoke", 2, Kind::Smoke, SmokeLimit, true, 4));
}

// ---- small operations ----

Color VeduvezKestrinVisuals::Tint(Color c, float factor) { return {c.r, c.g, c.b, c.a * Clamp01(factor)}; }

// Unsigned overflow wraps by definition, and dividing by 65535 lets both 0 and 1 occur. Each call
// moves the shared state on, so adding, removing or reordering calls changes the shapes that
// follow.
float VeduvezKestrinVisuals::Next() {
  random_ = random_ * 1664525u + 1013904223u;
  return static_cast<float>(random_ & 0xFFFFu) / 65535.0f;
}

void VeduvezKestrinVisuals::Style(engine::LineRenderer* line, int count, float width, Color colour) {
  if (!line) return;
  line->SetEnabled(true);
  line->SetPositionCount(count);
  line->SetWidthMultiplier(width);
  line->SetStartColor(colour);
  line->SetEndColor(colour);
}

void VeduvezKestrinVisuals::Place(engine::SpriteRenderer* sprite, Vec2 point, Vec2 size, Color colour, float angle) {
  attack_fx::Draw(sprite, point, size, angle, colour);
}

void VeduvezKestrinVisuals::HidePulse(Pulse& p) {
  for (auto* r : {p.Ring.Get(), p.Echo.Get(), p.Halo.Get(), p.Core.Get()}) attack_fx::Hide(r);
}

void VeduvezKestrinVisuals::HideHands() {
  attack_fx::Hide(fistHalo_.Get());
  attack_fx::Hide(fistCore_.Get());
  attack_fx::Hide(fistRing_.Get());
}

// Falls back to the last known chest position when the owner or its primary part is gone.
Vec2 VeduvezKestrinVisuals::PrimaryDrawn() const {
  const VeduvezBody* owner = owner_.Get();
  const VeduvezPart* primary = owner ? owner->Primary() : nullptr;
  return primary ? primary->OwnerPtr()->Position().xy() : chest_;
}

// Counts as facing right when no person can be found.
float VeduvezKestrinVisuals::FacingSign() const {
  const VeduvezBody* owner = owner_.Get();
  const VeduvezVonnelPerson* person = owner ? owner->Person() : nullptr;
  return person ? person->FacingSign() : 1.0f;
}

int VeduvezKestrinVisuals::ActivePulses() const { return pulses_.Count([](const Pulse& p) { return p.Active; }); }
int VeduvezKestrinVisuals::ActiveBolts() const { return bolts_.Count([](const Bolt& b) { return b.Active; }); }
int VeduvezKestrinVisuals::ActiveEchoes() const { return echoes_.Count([](const Echo& e) { return e.Active; }); }

// ---- primitives ----

void VeduvezKestrinVisuals::Emit(engine::ParticleSystem* system, Vec2 point, Vec2 velocity, float size, float life,
                                 Color colour) {
  if (!system) return;
  engine::EmitParams p;
  p.position = Vec3(point, 0);
  p.velocity = velocity;
  // The kit's scale is applied to the size here but not to the velocity, which callers scale
  // themselves where they want it.
  p.startSize = scale_ * size;
  p.startLifetime = life;
  p.startColor = engine::ToColor32(colour);
  // Turns the particle along its path; the rotation runs opposite to AngleOf, so a velocity
  // straight up gives -90.
  p.rotation = -effect_math::AngleOf(velocity);
  system->Emit(p);
}

// Takes the next slot in the ring even if its old pulse is still playing. A delayed pulse is used
// for fronts that follow one another.
void VeduvezKestrinVisuals::PulseAt(Vec2 point, float size, float life, Vec2 stretch, float angle, float delay,
                                    bool flash) {
  Prepare();
  Pulse& p = pulses_.Use(pulses_.Next(), [](Pulse&, int) {});
  p.Point = point;
  p.Stretch = stretch;
  p.Age = 0;
  p.Delay = delay;
  p.Life = life;
  p.Active = true;
  p.Size = scale_ * size;
  p.Angle = angle;
  p.Flash = flash;
  // The reused sprites may still show the previous pulse, and TickPulse does not touch them until
  // the delay has passed.
  HidePulse(p);
}

void VeduvezKestrinVisuals::TickPulse(Pulse& p, float dt) {
  if (!p.Active) return;
  p.Age += dt;
  const float t = p.Age - p.Delay;
  if (t < 0) return;
  // Written as !(Life > 0) so that zero, negative and NaN lives end the pulse before the division.
  if (!(p.Life > 0) || t / p.Life >= 1) {
    p.Active = false;
    HidePulse(p);
    return;
  }
  // b runs from 1 to 0 over the life and the cube makes the front shoot out and then slow.
  // Halfway, b is 0.5, grow is 0.875 and R is about 0.90 of the size, while the ring's alpha
  // factor is down to 0.21.
  const float b = 1 - t / p.Life;
  const float grow = 1 - b * b * b;
  const float R = (0.22f + 0.78f * Clamp01(grow)) * p.Size;
  Place(p.Ring.Get(), p.Point, p.Stretch * R, Tint(Rose, std::min(1.0f, 0.85f * b * b)), p.Angle);
  Place(p.Echo.Get(), p.Point, p.Stretch * (0.78f * R), Tint(Red, std::min(1.0f, 0.5f * b * b)), p.Angle + 8);
  Place(p.Halo.Get(), p.Point, p.Stretch * (1.2f * R), Tint(Red, std::min(1.0f, 0.23f * b * b)), p.Angle);
  // The flash fades within 0.095 s whatever the pulse's life, and a pulse without one draws its
  // core at zero alpha.
  const float f = p.Flash ? Clamp01(1 - t / 0.095f) : 0.0f;
  Place(p.Core.Get(), p.Point, Vec2(2.6f, 0.65f) * ((1 + grow) * scale_), Tint(White, f), p.Angle);
}

// Nodes are set once and stay still; later frames just restyle the lines. The style call comes
// first because it sets the node count that the Node calls rely on.
void VeduvezKestrinVisuals::BoltAt(Vec2 start, Vec2 end, float life, float width) {
  Prepare();
  Bolt& b = bolts_.Use(bolts_.Next(), [](Bolt&, int) {});
  b.Age = 0;
  b.Life = life;
  b.Width = scale_ * width;
  b.Active = true;
  b.Lines.Style(BoltNodes, b.Width * 3.8f, Ink, b.Width * 2.2f, Red, b.Width * 0.45f, White);
  const Vec2 d = end - start;
  const float L = d.Length();
  // A fracture of no length gets a zero normal, which avoids dividing by zero and leaves the nodes
  // at the start point.
  const Vec2 n = L <= 1e-5f ? Vec2{} : Vec2(-d.y, d.x) / L;
  for (int k = 0; k < BoltNodes; ++k) {
    const float t = k / float(BoltNodes - 1);
    // The sine holds both ends in place and lets the middle stray by up to an eighth of the
    // length: a fracture 2 units long bends by at most 0.25 to either side.
    b.Lines.Node(k, start + d * t + n * (std::sin(engine::kPi * t) * L * (Next() - 0.5f) * 0.25f));
  }
}

void VeduvezKestrinVisuals::Burst(Vec2 point, Vec2 direction, int count, float speed) {
  Prepare();
  for (int i = 0; i < count; ++i) {
    // Sparks spread up to 135 degrees to either side of the direction. Its length also multiplies
    // the speed, so a unit vector is expected.
    const Vec2 d = direction.Rotated((Next() - 0.5f) * 270);
    // Random values go into separate locals because C++ leaves the evaluation order of arguments
    // open, and a different order would change the drawn shapes.
    const float s = scale_ * (0.25f + 0.75f * Next()) * speed;
    const float size = 0.3f + 0.7f * Next();
    const float life = 0.18f + 0.42f * Next();
    const Color c = i % 5 == 0 ? White : (i % 3 == 0 ? Rose : Red);
    Emit(sparks_.Get(), point, d * s, size, life, c);
  }
}

void VeduvezKestrinVisuals::GroundBurst(Vec2 point, float power) {
  Prepare();
  const Vec2 from = point + Vec2(0, 0.12f);
  for (int i = 0; i < 20; ++i) {
    // Puffs alternate right and left. At scale and power 1 they leave at 2 to 7 units per second
    // sideways and 0.5 to 2.1 upward, so the dust stays low.
    const float vx = (2 + 5 * Next()) * scale_ * power * (i % 2 == 0 ? 1.0f : -1.0f);
    const float vy = (0.5f + 1.6f * Next()) * scale_ * power;
    const float size = 1 + 1.2f * Next();
    const float life = 0.6f + 0.6f * Next();
    Emit(smoke_.Get(), from, {vx, vy}, size, life, i % 4 == 0 ? Tint(Red, 0.2f) : Dust);
  }
}

void VeduvezKestrinVisuals::Snapshot() {
  Prepare();
  Echo& e = echoes_.Use(echoes_.Next(), [](Echo&, int) {});
  e.Age = 0;
  e.Active = true;
  // A piece that is not drawn leaves a gap; the echo lies beneath everything else behind the fighter.
  if (const VeduvezBody* owner = owner_.Get())
    attack_fx::CaptureEcho(e.Parts, *owner, behind_.Get(), "Motion echo", Tint(Red, 0.18f), 0);
}

void VeduvezKestrinVisuals::FeedTrail(Vec2 point) {
  // Set before the early return, so a point skipped for coming too soon still counts as fed for
  // this frame's embers.
  trailFed_ = true;
  // Samples lie at least 0.016 s apart, which keeps the number of nodes independent of a high
  // frame rate.
  if (historyCount_ > 0 && clock_ - historyTimes_[static_cast<size_t>(historyCount_ - 1)] < 0.016f) return;
  if (historyCount_ == TrailNodes) {
    // Drops the oldest sample by shifting left, so index 0 stays the oldest and historyCount_ - 1
    // the newest. DrawTrail depends on that order.
    std::move(history_.begin() + 1, history_.end(), history_.begin());
    std::move(historyTimes_.begin() + 1, historyTimes_.end(), historyTimes_.begin());
    --historyCount_;
  }
  history_[static_cast<size_t>(historyCount_)] = point;
  historyTimes_[static_cast<size_t>(historyCount_)] = clock_;
  ++historyCount_;
}

void VeduvezKestrinVisuals::DrawTrail() {
  int drop = 0;
  while (drop < historyCount_ && clock_ - historyTimes_[static_cast<size_t>(drop)] > 0.32f) ++drop;
  if (drop > 0) {
    // Moving toward the front is valid for overlapping ranges; both arrays must shift together to
    // keep points and times paired.
    std::move(history_.begin() + drop, history_.begin() + historyCount_, history_.begin());
    std::move(historyTimes_.begin() + drop, historyTimes_.begin() + historyCount_, historyTimes_.begin());
    historyCount_ -= drop;
  }
  if (historyCount_ < 2) {
    wake_.Hide();
    return;
  }
  const float newest = historyTimes_[static_cast<size_t>(historyCount_ - 1)];
  // While points keep coming the wake holds a factor of 0.55. Once they stop it fades as a whole:
  // 0.08 s after the last point the factor is about 0.41.
  const float fade = Clamp01(0.55f * Clamp01(1 - (clock_ - newest) / 0.32f));
  wake_.Style(historyCount_, 1.6f * scale_, Tint(Ink, fade), 0.85f * scale_, Tint(Red, fade), 0.14f * scale_,
              Tint(Rose, fade));
  for (int i = 0; i < historyCount_; ++i) wake_.Node(i, history_[static_cast<size_t>(i)]);
}

// ---- the frame ----

void VeduvezKestrinVisuals::Tick(float dt) {
  // The first test also rejects NaN. Without a root nothing advances, not even the clock.
  if (!(dt > 0) || !std::isfinite(dt) || !root_.Get()) return;
  clock_ += dt;
  // The fighter's own order may change during the attack, so it is read again every frame.
  if (engine::SortingGroup* group = behindGroup_.Get()) group->SetSortingOrder(BackOrder());
  if (charging_ || airborne_) {
    const float rate = charging_ ? 75.0f : (striking_ ? 125.0f : 85.0f);
    // Fractions carry over to keep the rate steady: 75 per second at 0.02 s gives 1.5, so one
    // ember now and 0.5 kept.
    emission_ += rate * dt;
    const int k = static_cast<int>(std::min(std::floor(emission_), 18.0f));
    emission_ -= static_cast<float>(k);
    for (int j = 0; j < k; ++j) {
      const Vec2 d = Unit(360 * Next());
      if (charging_) {
        const float D = scale_ * (1.4f + 1.8f * Next());
        const float life = 0.18f + 0.2f * Next();
        const float size = 0.1f + 0.18f * Next();
        // Drawn into the fist: each ember reaches it as it dies.
        Emit(embers_.Get(), fist_ + d * D, d * (-D / life), size, life, Rose);
      } else {
        // Spreads the embers along the path since the last frame, so fast flight leaves no clumps:
        // with four, they start at 1/4, 1/2, 3/4 and all of the way to the chest.
        const Vec2 origin =
            trailFed_ ? lastTrail_ + (chest_ - lastTrail_) * Clamp01(float(j + 1) / float(k)) : chest_;
        const float K = 2 + 5 * Next();
        const float size = 0.15f + 0.3f * Next();
        const float life = 0.22f + 0.4f * Next();
        // Subtracting the flight axis blows the embers backward, away from the direction of
        // travel.
        Emit(embers_.Get(), origin + d * (0.45f * scale_), d - axis_ * K, size, life, j % 4 == 0 ? White : Red);
      }
    }
    // Limits the debt after a long frame. At 85 per second, 0.5 s asks for 42 embers: 18 appear,
    // and the remaining 24.5 is cut to 1 instead of spilling into later frames.
    emission_ = std::min(emission_, 1.0f);
  }
  if (airborne_) {
    smokeEmission_ += 24 * dt;
    const int k = static_cast<int>(std::min(std::floor(smokeEmission_), 5.0f));
    smokeEmission_ -= static_cast<float>(k);
    for (int j = 0; j < k; ++j) {
      const Vec2 at = lastTrail_ + (chest_ - lastTrail_) * Clamp01(float(j + 1) / float(k));
      const float size = 0.9f + 0.8f * Next();
      const float life = 0.45f + 0.25f * Next();
      Emit(smoke_.Get(), at, axis_ * -2.0f, size, life, Tint(Ink, 0.45f));
    }
    smokeEmission_ = std::min(smokeEmission_, 1.0f);
    // An echo lives 0.24 s and a new one comes every 0.095 s at the earliest, so the three slots
    // are enough without cutting off a visible one.
    if (clock_ >= nextEcho_) {
      Snapshot();
      nextEcho_ = clock_ + 0.095f;
    }
  }
  if ((charging_ || airborne_) && clock_ >= nextBolt_) {
    const Vec2 d = Unit(360 * Next());
    const float length = scale_ * (0.7f + Next());
    BoltAt(fist_, fist_ + d * length, 0.09f, 0.035f);
    nextBolt_ = clock_ + 0.07f;
  }
  // Must follow the emission above, which still needs the previous frame's chest position.
  // Clearing trailFed_ means FeedTrail has to be called again before the next frame.
  lastTrail_ = chest_;
  trailFed_ = false;
  DrawTrail();
  // Pulses, fractures and echoes age whatever the mode, so those already shown finish after the
  // attack's controlled part ends.
  pulses_.ForEachMade([&](Pulse& p) { TickPulse(p, dt); });
  bolts_.ForEachMade([&](Bolt& b) {
    if (!b.Active) return;
    b.Age += dt;
    const float t = b.Life > 0 ? Clamp01(1 - b.Age / b.Life) : 0.0f;
    if (t <= 0) {
      b.Active = false;
      b.Lines.Hide();
      return;
    }
    b.Lines.Style(BoltNodes, b.Width * 3.8f, Tint(Ink, t), b.Width * 2.2f, Tint(Red, t), b.Width * 0.45f,
                  Tint(White, std::min(1.0f, t * t)));
  });
  echoes_.ForEachMade([&](Echo& e) {
    if (!e.Active) return;
    e.Age += dt;
    // Starts from the same tint that Snapshot captured with, so the echo fades without a jump in
    // brightness.
    const float t = Clamp01(1 - e.Age / 0.24f);
    e.Active = t > 0;
    attack_fx::TintEcho(e.Parts, Tint(Red, Clamp01(0.18f * t)), e.Active);
  });
}

// ---- clean-up ----

void VeduvezKestrinVisuals::HideControl() {
  // The modes and history are reset even when nothing is built, so a later flight does not join
  // its wake to the old one.
  charging_ = airborne_ = striking_ = false;
  historyCount_ = 0;
  if (!root_.Get()) return;
  HideHands();
  for (auto& line : orbit_) attack_fx::Hide(line.Get());
  wake_.Hide();
}

// The clock, the bolt and echo times and the generator state are kept: the times are compared with
// a clock that runs on, and the next show continues the random sequence.
void VeduvezKestrinVisuals::Clear() {
  HideControl();
  if (root_.Get()) {
    pulses_.Clear([this](Pulse& p) {
      p.Active = false;
      HidePulse(p);
    });
    bolts_.Clear([](Bolt& b) {
      b.Active = false;
      b.Lines.Hide();
    });
    echoes_.Clear([](Echo& e) {
      e.Active = false;
      attack_fx::TintEcho(e.Parts, Color::Clear(), false);
    });
    for (auto* s : {sparks_.Get(), embers_.Get(), smoke_.Get()})
      if (s) s->Stop(true);
  }
  emission_ = smokeEmission_ = 0;
  trailFed_ = false;
}

// Clear runs first, while the references still reach live objects. Destroying the root then takes
// its children along, so the references to them are just dropped.
void VeduvezKestrinVisuals::Release() {
  Clear();
  engine::Release(root_);
  behind_.Reset();
  behindGroup_.Reset();
  sparks_.Reset();
  embers_.Reset();
  smoke_.Reset();
  fistHalo_.Reset();
  fistCore_.Reset();
  fistRing_.Reset();
  wake_ = {};
  for (auto& line : orbit_) line.Reset();
  // The records held objects under the root: the next show makes new ones.
  pulses_.Release();
  bolts_.Release();
  echoes_.Release();
  // Materials are not part of the scene tree, so they need releasing on their own, after the
  // renderers that used them.
  engine::Release(lineMaterial_);
  for (auto& m : particleMaterials_) engine::Release(m);
  for (auto& sprite : art_) attack_fx::ReleaseShared(sprite);
}
