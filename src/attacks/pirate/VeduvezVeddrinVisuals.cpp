/*
 * Builds and animates one kick's effects out of sprites, lines and particles that are created once
 * and then reused. The event methods (Launch, Apex, Dash, Impact, Spin) and ShowKick call Prepare
 * themselves, which builds the whole set under one root object. ShowKick stores the pose and the
 * stage, and Tick draws from that stored state, so moving effects need both calls. Pulses and
 * afterimages sit in fixed arrays with a moving cursor, and Tick ages them even after Hide. Clear
 * empties the running state but keeps the objects, while Release gives up the objects, materials
 * and pictures.
 */
#include "attacks/pirate/VeduvezVeddrinVisuals.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "attacks/VeduvezAttackEffects.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Gradient.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PerlinNoise.h"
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
float Smooth(float x) { return engine::mathf::SmoothStep01(x); }
float AngleOf(Vec2 v) { return std::atan2(v.y, v.x) * engine::kRad2Deg; }
Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }
// Gives the zero vector for input shorter than 0.00001 instead of dividing by almost nothing.
// Callers that need a real direction test the length first and fall back to (1, 0).
Vec2 Unit(Vec2 v) {
  const float l = v.Length();
  return l > 0.00001f ? v / l : Vec2();
}
// The public entry points reject NaN and infinity with this, because one bad point stored in the
// trail history would spoil the wake until it had shifted out.
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
float R(float a, float b) { return engine::Random::Range(a, b); }
Vec2 Disc() { return engine::Random::InsideUnitCircle(); }
/// The colour with its alpha replaced by a clamped one.
Color Tint(Color c, float alpha) { return {c.r, c.g, c.b, Clamp01(alpha)}; }
constexpr Vec2 kUp{0, 1};
}  // namespace

// The curve is built on the first call and then shared by every instance, so the returned
// reference stays valid for the rest of the program.
const engine::AnimationCurve& VeduvezVeddrinVisuals::TrailWidth() {
  static const engine::AnimationCurve curve = engine::AnimationCurve::Flat({{0, 0}, {0.18f, 0.55f}, {0.72f, 1}, {1, 0.16f}});
  return curve;
}

// ---- art ----

std::vector<Pixel> VeduvezVeddrinVisuals::ArtPixels(int kind) {
  // Pixels are white and carry the shape in their alpha alone, so one picture can serve several
  // colours through the renderer's tint. The coordinates are taken at pixel centres and run from
  // about -0.996 to 0.996 on both axes; r is therefore above 1 in the corners.
  constexpr int S = ArtSize;
  std::vector<Pixel> px(static_cast<size_t>(S) * S);
  for (int i = 0; i < S; ++i)
    for (int j = 0; j < S; ++j) {
      const float y = (i + 0.5f) / S * 2 - 1, x = (j + 0.5f) / S * 2 - 1;
      const float r = std::sqrt(x * x + y * y), theta = std::atan2(y, x), t = Clamp01(1 - std::fabs(x));
      float v = 0;
      switch (kind) {
        case 0:
          // The second factor stays at 1 up to r = 0.8 and falls to 0 at r = 1, so the glow ends
          // inside the square and shows no straight edges.
          v = std::exp(-5.5f * r * r) * Clamp01(5 * (1 - r));
          break;
        case 1: {
          // The two sines move the ring's radius between about 0.734 and 0.786. The factor 32
          // makes the band thin: a pixel 1/32 away from that radius already drops to exp(-1),
          // about 0.37.
          const float d = (r - (0.76f + 0.018f * std::sin(7 * theta) + 0.008f * std::sin(13 * theta))) * 32;
          v = (0.28f * std::sin(12 * r + 5 * theta) + 0.72f) * std::exp(-d * d);
          break;
        }
        case 2:
          v = Clamp01(1 - 8 * std::fabs(y)) * std::pow(t, 0.45f);
          break;
        case 3: {
          const float n1 = engine::PerlinNoise(3.2f * x + 7, 3.2f * y + 13);
          const float n2 = engine::PerlinNoise(8 * x + 17, 8 * y + 4);
          // The low-frequency noise n1 shifts the edge of the puff by up to 0.275 either way,
          // which makes the outline ragged, while the finer n2 mottles the inside between 0.35 and
          // 1.
          v = (0.65f * n2 + 0.35f) * Clamp01(3 * ((1 - r) + 0.55f * (n1 - 0.5f)));
          break;
        }
        case 4: {
          // c runs from 0 to 1 along the rows. The half width shrinks to nothing at c = 1, which
          // forms the tip, and the centre line sways more the nearer it gets to that tip.
          const float c = Clamp01((y + 1) / 2);
          const float centre = 0.12f * c * std::sin(8 * c);
          const float half = std::pow(1 - c, 0.58f) * (0.12f * std::sin(19 * c) + 0.78f);
          v = Clamp01((c + 0.08f) * 8) * Clamp01((half - std::fabs(x - centre)) * 8);
          break;
        }
        case 5:
          // Three thin bars are added together: a long one along x, a weaker one along y and a
          // faint short diagonal. Their sum passes 1 in the middle, which is why the value is
          // clamped before it becomes a byte.
          v = 0.65f * Clamp01(1 - std::fabs(y)) * std::exp(-42 * std::fabs(x)) + std::exp(-34 * std::fabs(y)) * t +
              0.25f * std::exp(-30 * std::fabs(x - y)) * std::exp(-5 * r);
          break;
        case 6: {
          const float s = Smooth(std::cos(theta));
          const float d = (r - 0.68f) * 11;
          v = Clamp01(6 * (1 - r)) * std::exp(-d * d) * (0.15f * s - 0.5f * (1 - s));
          break;
        }
        default:
          break;
      }
      px[static_cast<size_t>(i) * S + j] = Pixel(255, 255, 255, engine::ToByte(Clamp01(v)));
    }
  return px;
}

// ---- building ----

VeduvezVeddrinVisuals::VeduvezVeddrinVisuals(VeduvezBody& owner) : owner_(&owner) {
  // Piece 6 lends its renderer as the model for material and sorting layer. With a shorter piece
  // list, or an empty slot there, reference_ stays empty and the helpers below fall back to layer
  // 0 and leave the material alone.
  if (const auto& parts = owner.Parts(); parts && parts->size() > 6)
    if (const VeduvezPart* forearm = (*parts)[6].Get()) reference_ = forearm->Renderer;
}

VeduvezVeddrinVisuals::~VeduvezVeddrinVisuals() = default;

int VeduvezVeddrinVisuals::SortingLayer() const {
  const engine::SpriteRenderer* ref = reference_.Get();
  return ref ? ref->SortingLayer() : 0;
}

// The new renderer hangs under root_, so Prepare has to create the root before it calls this. The
// reference renderer's material is shared here, not copied, so there is nothing extra for Release
// to free.
engine::SpriteRenderer* VeduvezVeddrinVisuals::MakeRenderer(const char* name,
                                                            const std::shared_ptr<engine::Sprite>& sprite, int order) {
  engine::SpriteRenderer* r = attack_fx::MakeSpriteRenderer(root_.Get(), name, sprite, SortingLayer(), order);
  if (const engine::SpriteRenderer* ref = reference_.Get()) r->SetSharedMaterial(ref->SharedMaterial());
  return r;
}

// Uses lineMaterial_ as it stands, so Prepare must have made that material first. The width curve
// set here is scaled later by the width multiplier that each draw method sets.
engine::LineRenderer* VeduvezVeddrinVisuals::MakeLine(const std::string& name, int order, int nodes) {
  engine::LineRenderer* line = attack_fx::MakeLine(root_.Get(), name, lineMaterial_, SortingLayer(), order, nodes, 4, 4);
  line->SetWidthCurve(TrailWidth());
  return line;
}

// `index` picks the slot that keeps the material for Release, while `art` picks the picture; the
// two numberings are independent. The embers, for example, use slot 1 with picture 4.
engine::ParticleSystem* VeduvezVeddrinVisuals::MakeParticles(const char* name, int index, int art, int limit,
                                                             bool stretched, int order) {
  auto& material = particleMaterials_[static_cast<size_t>(index)];
  material = attack_fx::CopyMaterial(reference_.Get(), art_[static_cast<size_t>(art)]->GetTexture(),
                                     std::string(name) + " material");
  attack_fx::ParticleRecipe recipe;
  recipe.Limit = limit;
  // Each pair is alpha, then fraction of life, the reverse of the order in TrailWidth. A particle
  // is born at 0.2, is full at 8 percent of its life, and is down to 0 at its end.
  recipe.Alpha = {{0.2f, 0}, {1, 0.08f}, {0.72f, 0.52f}, {0, 1}};
  recipe.SizeFrom = stretched ? 1.0f : 0.7f;
  recipe.SizeTo = stretched ? 0.08f : 1.45f;
  recipe.SpeedLimit = 18;
  recipe.Dampen = 0.1f;
  recipe.Stretched = stretched;
  if (stretched) {
    recipe.LengthScale = 4.2f;
    recipe.VelocityScale = 0.065f;
  }
  recipe.SortingLayer = SortingLayer();
  recipe.Order = order;
  return attack_fx::MakeParticles(root_.Get(), name, recipe, material);
}

// A piece's position in this list becomes its index in art_, and Prepare asks for pictures by that
// number, so the order must stay that of the kinds in ArtPixels. The painter captures k by value
// because the loop variable is gone by the time the list is returned.
std::vector<attack_fx::ArtPiece> VeduvezVeddrinVisuals::ArtPieces() {
  std::vector<attack_fx::ArtPiece> art;
  for (int k = 0; k < 7; ++k)
    art.push_back(attack_fx::SquareArt("Veddrin inferno layer " + std::to_string(k), ArtSize, ArtSize,
                                       [k] { return ArtPixels(k); }, true));
  return art;
}

// Does nothing while the root exists, so callers may run it every frame. The order inside matters:
// the root first, then the line material and the pictures, because the Make helpers read all
// three.
void VeduvezVeddrinVisuals::Prepare() {
  if (root_.Get()) return;
  root_.Reset(engine::SceneObject::Create("Veddrin aerial inferno"));
  const engine::SpriteRenderer* ref = reference_.Get();
  lineMaterial_ = attack_fx::CopyMaterial(ref, engine::Texture::White(), "Veddrin white hot ribbons");
  const std::vector<attack_fx::ArtPiece> art = ArtPieces();
  for (size_t k = 0; k < art.size(); ++k) art_[k] = attack_fx::SharedSprite(art[k]);
  // Inside this lambda `art` is a picture number and hides the vector of the same name; the sprite
  // itself comes from the member art_.
  auto renderer = [&](const char* name, int art, int order) {
    return engine::Ref<engine::SpriteRenderer>(MakeRenderer(name, art_[static_cast<size_t>(art)], order));
  };
  // The sorting orders form one ladder: afterimages from 24970, smoke 24984, body 24986 to 24988,
  // currents 24990 to 24992, wakes 24994 to 24997, foot 25000 to 25008, pulses 25010 to 25015,
  // embers 25020 and sparks 25022. A new layer has to be fitted into this range by hand.
  bodyGlow_ = renderer("Veddrin rising heat atmosphere", 0, 24986);
  bodyRing_ = renderer("Veddrin aerial convection ring", 1, 24988);
  supportGlow_ = renderer("Veddrin trailing foot heat", 0, 24996);
  footGlow_ = renderer("Veddrin foot inferno glow", 0, 25000);
  flameOuter_ = renderer("Veddrin outer flame mantle", 4, 25002);
  flameInner_ = renderer("Veddrin golden flame mantle", 4, 25004);
  footRingA_ = renderer("Veddrin foot corona outer", 1, 25005);
  footRingB_ = renderer("Veddrin foot corona inner", 1, 25006);
  footCore_ = renderer("Veddrin white hot foot core", 0, 25008);
  for (int i = 0; i < 4; ++i)
    trails_[static_cast<size_t>(i)].Reset(MakeLine("Veddrin layered flame wake " + std::to_string(i), 24994 + i, TrailNodes));
  for (int i = 0; i < 3; ++i)
    orbits_[static_cast<size_t>(i)].Reset(MakeLine("Veddrin helical fire current " + std::to_string(i), 24990 + i, OrbitNodes));
  for (Pulse& p : pulses_) {
    p.Glow = renderer("Veddrin blast atmosphere", 0, 25010);
    p.Outer = renderer("Veddrin expanding pressure front", 1, 25011);
    p.Crescent = renderer("Veddrin incandescent blast crescent", 6, 25012);
    p.Inner = renderer("Veddrin secondary pressure front", 1, 25013);
    p.Flare = renderer("Veddrin impact star flare", 5, 25014);
    p.Core = renderer("Veddrin impact white core", 0, 25015);
    p.Active = false;
  }
  const VeduvezBody* owner = owner_.Get();
  // The number of renderers per afterimage is fixed here from the pieces the owner has at build
  // time. CaptureGhost copes with a list that has since become shorter, but pieces added later get
  // no afterimage until the effects are built again.
  const size_t pieces = owner && owner->Parts() ? owner->Parts()->size() : 0;
  for (Ghost& g : ghosts_) {
    g.Parts.clear();
    // The renderers start without a sprite. CaptureGhost fills in picture, layer and order from
    // the live piece each time, so the order given here is just a starting value.
    for (size_t k = 0; k < pieces; ++k)
      g.Parts.emplace_back(MakeRenderer("Veddrin airborne afterimage", nullptr, 24970 + static_cast<int>(k)));
    g.Active = false;
  }
  sparks_.Reset(MakeParticles("Veddrin white hot streaks", 0, 2, 384, true, 25022));
  embers_.Reset(MakeParticles("Veddrin floating fire petals", 1, 4, 320, false, 25020));
  smoke_.Reset(MakeParticles("Veddrin curling heat smoke", 2, 3, 128, false, 24984));
}

// Switches the six sprites off but leaves Active as it was. Callers clear the flag themselves,
// otherwise the next Tick would draw the pulse again.
void VeduvezVeddrinVisuals::HidePulse(Pulse& p) {
  for (auto* r : {&p.Outer, &p.Inner, &p.Glow, &p.Flare, &p.Core, &p.Crescent}) attack_fx::Hide(r->Get());
}

// Stops the parts that follow the pose. Pulses, afterimages and particles already released are
// left to run out, and the trail history is kept as well; Clear is the method that empties them.
void VeduvezVeddrinVisuals::Hide() {
  showing_ = false;
  if (!root_.Get()) return;
  for (auto* r : {&footGlow_, &footCore_, &flameOuter_, &flameInner_, &footRingA_, &footRingB_, &bodyGlow_, &bodyRing_,
                  &supportGlow_})
    attack_fx::Hide(r->Get());
  for (auto& l : trails_) attack_fx::Hide(l.Get());
  for (auto& l : orbits_) attack_fx::Hide(l.Get());
}

// Stops and restarts the same system instead of replacing it, since Prepare will not build another
// one while the root stands.
void VeduvezVeddrinVisuals::ClearParticles(engine::ParticleSystem* system) {
  if (!system) return;
  system->Stop(true);
  system->Play();
}

// The clocks and the history are reset before the root is tested, so this also works when nothing
// has been built. The cursors and clock_ run on: they choose the next slot and the phase of the
// wobble, and neither needs a fixed start.
void VeduvezVeddrinVisuals::Clear() {
  Hide();
  smokeClock_ = ghostClock_ = emberClock_ = sparkClock_ = 0;
  historyCount_ = 0;
  if (!root_.Get()) return;
  for (Pulse& p : pulses_) {
    p.Active = false;
    HidePulse(p);
  }
  for (Ghost& g : ghosts_) {
    g.Active = false;
    for (auto& r : g.Parts) attack_fx::Hide(r.Get());
  }
  ClearParticles(sparks_.Get());
  ClearParticles(embers_.Get());
  ClearParticles(smoke_.Get());
}

// Materials and pictures are released separately from the root because they are assets, not
// children of it. The pictures came from SharedSprite and so go back through ReleaseShared.
void VeduvezVeddrinVisuals::Release() {
  engine::Release(root_);
  engine::Release(lineMaterial_);
  for (auto& m : particleMaterials_) engine::Release(m);
  for (auto& s : art_) attack_fx::ReleaseShared(s);
  // Everything below lay under the root.
  for (Pulse& p : pulses_) p = Pulse{};
  for (Ghost& g : ghosts_) g = Ghost{};
  for (auto& l : trails_) l.Reset();
  for (auto& l : orbits_) l.Reset();
  for (auto* r : {&footGlow_, &footCore_, &flameOuter_, &flameInner_, &footRingA_, &footRingB_, &bodyGlow_, &bodyRing_,
                  &supportGlow_})
    r->Reset();
  sparks_.Reset();
  embers_.Reset();
  smoke_.Reset();
  showing_ = false;
}

// ---- events ----

void VeduvezVeddrinVisuals::Emit(engine::ParticleSystem* system, Vec2 point, Vec2 velocity, float size, float life,
                                 Color colour) {
  // A missing system drops the particle silently, so the event methods need no checks of their
  // own.
  if (!system) return;
  engine::EmitParams e;
  e.position = Vec3(point, 0);
  e.velocity = velocity;
  e.startSize = size;
  e.startLifetime = life;
  e.startColor = engine::ToColor32(colour);
  // This rotation is a random full turn in radians, unlike the angles passed to Draw, which are
  // degrees.
  e.rotation = R(-kPi, kPi);
  system->Emit(e);
}

void VeduvezVeddrinVisuals::Burst(Vec2 point, Vec2 axis, int count, float speed, float life, float minSize,
                                  float maxSize) {
  axis = axis.SqrLength() <= 0.001f ? Vec2(1, 0) : Unit(axis);
  const int biased = 2 * count / 3;
  for (int i = 0; i < count; ++i) {
    Vec2 d = Vec2(1, 0).Rotated(i * 137.507f + R(-14, 14));
    // The first two thirds are pulled 48 percent of the way to the axis; a count of 30 gives 20
    // such sparks. Because the pull is under one half, a spark pointing exactly backwards still
    // keeps a length of 0.04 to normalise, not a zero vector.
    if (i < biased) d = Unit(d + (axis - d) * 0.48f);
    // The test for 5 comes first, so multiples of 15 are white. A burst of 30 has 6 white, 8 gold
    // and 16 orange sparks.
    const Color c = i % 5 == 0 ? WhiteHot : (i % 3 == 0 ? Gold : Orange);
    Emit(sparks_.Get(), point + d * R(0.03f, 0.22f), d * R(0.35f * speed, speed), R(minSize, maxSize),
         R(0.65f, 1.2f) * life, c);
  }
}

// Takes the next slot in turn, even if the pulse in it is still running, so an eleventh pulse
// replaces the oldest of ten. It is drawn at once, so the first frame does not depend on a later
// Tick.
void VeduvezVeddrinVisuals::EmitPulse(bool ground, Vec2 point, float size, float life, float angle, Color tint) {
  Pulse& p = pulses_[static_cast<size_t>(pulseCursor_)];
  pulseCursor_ = (pulseCursor_ + 1) % PulseCount;
  p.Point = point;
  p.Size = size;
  p.Life = life;
  p.Angle = angle;
  p.Tint = tint;
  p.Ground = ground;
  p.Age = 0;
  p.Active = true;
  DrawPulse(p);
}

// Everything is computed from q, the share of life used up, so a pulse can be redrawn at any age.
// The size rushes out early while the alpha falls as a square: at q = 0.5 the outer front has
// reached about 0.89 of p.Size and fade is 0.25. A life of zero counts as finished.
void VeduvezVeddrinVisuals::DrawPulse(Pulse& p) {
  const float q = p.Life > 0 ? Clamp01(p.Age / p.Life) : 1;
  const float fade = (1 - q) * (1 - q), grow = 1 - (1 - q) * (1 - q) * (1 - q);
  // Pulses on the ground keep their full width but 0.28 of their height, so the rings look as if
  // they lie flat.
  const float Rr = p.Size * (0.1f + 0.9f * grow), squash = p.Ground ? 0.28f : 1.0f;
  // The inner front waits until q = 0.08 and then opens from 0.08 to 0.76 of the size, so it
  // trails the outer one and stays inside it.
  const float late = 1 - Clamp01((q - 0.08f) / 0.92f);
  const float S2 = p.Size * (0.08f + 0.68f * (1 - late * late));
  // The flare and the core belong to the opening flash and are gone at q = 0.3125.
  const float flash = Clamp01(1 - 3.2f * q);
  attack_fx::Draw(p.Glow.Get(), p.Point, {0.82f * Rr, 0.82f * Rr}, 0, Tint(p.Tint, 0.2f * fade));
  attack_fx::Draw(p.Outer.Get(), p.Point, {Rr, squash * Rr}, p.Angle, Tint(p.Tint, 0.9f * fade));
  attack_fx::Draw(p.Inner.Get(), p.Point, {S2, squash * S2}, p.Angle - 24, Tint(WhiteHot, 0.65f * fade * Clamp01(18 * q)));
  attack_fx::Draw(p.Crescent.Get(), p.Point, {0.88f * Rr, squash * 0.88f * Rr}, p.Angle + 80 * q,
                  Tint(Orange, 0.72f * fade));
  attack_fx::Draw(p.Flare.Get(), p.Point, {p.Size * (1.1f + q), 0.18f * p.Size}, p.Angle, Tint(WhiteHot, 0.9f * flash));
  const float core = p.Size * (0.18f - 0.13f * q);
  attack_fx::Draw(p.Core.Get(), p.Point, {core, core}, 0, Tint(WhiteHot, flash));
}

// Copies the look and the pose of each visible piece into the next of four slots. With a capture
// every 0.055 seconds a slot is reused after 0.22 seconds, before its life of 0.34 is over; at
// 0.09 seconds the ghosts can fade out fully.
void VeduvezVeddrinVisuals::CaptureGhost() {
  const VeduvezBody* owner = owner_.Get();
  if (!owner || !owner->Parts()) return;
  Ghost& g = ghosts_[static_cast<size_t>(ghostCursor_)];
  ghostCursor_ = (ghostCursor_ + 1) % GhostCount;
  g.Active = true;
  g.Age = 0;
  g.Life = 0.34f;
  const auto& parts = *owner->Parts();
  for (size_t k = 0; k < g.Parts.size(); ++k) {
    engine::SpriteRenderer* ghost = g.Parts[k].Get();
    if (!ghost) continue;
    const VeduvezPart* part = k < parts.size() ? parts[k].Get() : nullptr;
    const engine::SpriteRenderer* source = part ? part->Renderer.Get() : nullptr;
    if (!source || !source->Enabled()) {
      // A hidden or missing piece must be switched off here, because the slot may still show what
      // an earlier capture left. Tick recolours enabled renderers only, so it stays hidden.
      ghost->SetEnabled(false);
      continue;
    }
    const engine::SceneObject& from = source->Owner();
    ghost->SetSprite(source->GetSprite());
    ghost->SetSortingLayer(source->SortingLayer());
    // Three steps below its source, so the copy of a piece is sorted behind the piece itself.
    ghost->SetSortingOrder(source->SortingOrder() - 3);
    engine::SceneObject& obj = ghost->Owner();
    obj.SetPositionAndRotation(from.Position().xy(), from.Rotation());
    // The source's world scale is written as a local scale, which relies on the effect root having
    // no scale of its own.
    obj.SetLocalScale(from.LossyScale());
    ghost->SetColor(Tint(Gold, 0.22f));
    ghost->SetEnabled(true);
  }
}

// The pulse lies on the ground with angle 0 and the sparks go upwards. The embers alternate sides,
// six to the left and six to the right, and move mostly sideways.
void VeduvezVeddrinVisuals::Launch(Vec2 point, Vec2 axis) {
  if (!Finite(point) || !Finite(axis)) return;
  Prepare();
  EmitPulse(true, point, 5.2f, 0.5f, 0, Gold);
  Burst(point, kUp, 30, 8.5f, 0.48f, 0.22f, 0.55f);
  for (int i = 0; i < 12; ++i) {
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    Emit(embers_.Get(), point, {side * R(1.5f, 5.5f), R(0.4f, 2.2f)}, R(0.45f, 0.9f), R(0.65f, 1.05f), Gold);
  }
  for (int i = 0; i < 6; ++i)
    Emit(smoke_.Get(), point + Disc() * 0.3f, {R(-1.5f, 1.5f), R(0.4f, 1.2f)}, R(1.1f, 1.9f), R(0.75f, 1.15f), Smoke);
}

// The sparks are thrown against the axis, behind the movement. The afterimage taken here comes on
// top of the timed ones in Tick and does not reset their clock.
void VeduvezVeddrinVisuals::Apex(Vec2 point, Vec2 axis) {
  if (!Finite(point) || !Finite(axis)) return;
  Prepare();
  EmitPulse(false, point, 4.2f, 0.42f, AngleOf(axis), Orange);
  Burst(point, axis * -1.0f, 18, 4.5f, 0.38f, 0.18f, 0.42f);
  CaptureGhost();
}

void VeduvezVeddrinVisuals::Dash(Vec2 point, Vec2 axis) {
  if (!Finite(point) || !Finite(axis)) return;
  Prepare();
  EmitPulse(false, point, 4.8f, 0.4f, AngleOf(axis), Gold);
  Burst(point, axis * -1.0f, 24, 7, 0.42f, 0.2f, 0.48f);
}

// A hit on a person uses the same recipe as any other hit, with a larger and longer pulse and more
// particles. The axis is normalised before use so that pulse and burst agree on a direction even
// when the given one is almost zero.
void VeduvezVeddrinVisuals::Impact(Vec2 point, Vec2 axis, bool person) {
  if (!Finite(point) || !Finite(axis)) return;
  Prepare();
  axis = axis.SqrLength() <= 0.001f ? Vec2(1, 0) : Unit(axis);
  EmitPulse(false, point, person ? 8.6f : 6.2f, person ? 0.62f : 0.48f, AngleOf(axis), WhiteHot);
  Burst(point, axis, person ? 58 : 34, person ? 13.0f : 9.0f, 0.62f, 0.24f, 0.72f);
  const int petals = person ? 28 : 16;
  for (int i = 0; i < petals; ++i) {
    // Every fourth petal is white, the odd ones are orange and the rest gold, so 28 petals split
    // into 7, 14 and 7.
    const Color c = i % 4 == 0 ? WhiteHot : (i % 2 == 1 ? Orange : Gold);
    Emit(embers_.Get(), point, Unit(Disc()) * R(1.5f, 7) + kUp * 2, R(0.5f, 1.25f), R(0.65f, 1.25f), c);
  }
  const int puffs = person ? 10 : 6;
  for (int i = 0; i < puffs; ++i)
    Emit(smoke_.Get(), point + Disc() * 0.45f, Disc() * 1.5f + kUp * 1.2f, R(1.4f, 2.5f), R(0.9f, 1.5f), Smoke);
}

void VeduvezVeddrinVisuals::Spin(Vec2 point, float facing) {
  if (!Finite(point) || !std::isfinite(facing)) return;
  Prepare();
  // Just the sign of `facing` counts, and zero is taken as right.
  const float f = facing >= 0 ? 1.0f : -1.0f;
  EmitPulse(false, point, 10.2f, 0.78f, f > 0 ? 0.0f : 180.0f, Orange);
  Burst(point, {f, 0}, 72, 14, 0.78f, 0.28f, 0.85f);
  for (int i = 0; i < 36; ++i) {
    // One petal every 10 degrees, starting 0.4 from the centre, gives an even ring; the random
    // speeds then break it up.
    const Vec2 d = Vec2(1, 0).Rotated(360.0f * i / 36);
    Emit(embers_.Get(), point + d * 0.4f, d * R(4, 9), R(0.65f, 1.4f), R(0.85f, 1.4f), i % 3 == 0 ? Gold : Orange);
  }
}

// ---- the shown state and the frame ----

void VeduvezVeddrinVisuals::ShowKick(Stage stage, Vec2 lead, Vec2 support, Vec2 chest, Vec2 axis, float charge) {
  if (!Finite(lead) || !Finite(support) || !Finite(chest) || !Finite(axis) || !std::isfinite(charge)) {
    Hide();
    return;
  }
  Prepare();
  lead_ = lead;
  support_ = support;
  chest_ = chest;
  showing_ = true;
  direction_ = axis.SqrLength() <= 0.001f ? Vec2(1, 0) : Unit(axis);
  strength_ = Clamp01(charge);
  stage_ = stage;
  RecordTrail(lead);
}

// Keeps the foot's path with the oldest point first. A point within 0.025 of the newest replaces
// it, so a resting foot does not fill the 32 nodes with copies of one place. When the array is
// full, all points move down by one and the oldest is lost.
void VeduvezVeddrinVisuals::RecordTrail(Vec2 point) {
  if (historyCount_ > 0 && (history_[static_cast<size_t>(historyCount_ - 1)] - point).Length() <= 0.025f) {
    history_[static_cast<size_t>(historyCount_ - 1)] = point;
    return;
  }
  if (historyCount_ < TrailNodes) {
    history_[static_cast<size_t>(historyCount_++)] = point;
    return;
  }
  std::move(history_.begin() + 1, history_.end(), history_.begin());
  history_[TrailNodes - 1] = point;
}

// Ages pulses and afterimages first and tests showing_ after that, so those already released
// finish fading once the kick is hidden. A zero, negative or non-finite step changes nothing.
void VeduvezVeddrinVisuals::Tick(float dt) {
  if (!root_.Get() || !std::isfinite(dt) || dt <= 0) return;
  clock_ += dt;
  for (Pulse& p : pulses_) {
    if (!p.Active) continue;
    p.Age += dt;
    if (p.Age >= p.Life) {
      p.Active = false;
      HidePulse(p);
    } else {
      DrawPulse(p);
    }
  }
  for (Ghost& g : ghosts_) {
    if (!g.Active) continue;
    g.Age += dt;
    // Fades in a straight line from the 0.22 given at capture: at an age of 0.17 of 0.34 seconds
    // the alpha is 0.11.
    const float alpha = std::max(0.0f, 0.22f * (1 - g.Age / g.Life));
    if (alpha <= 0) {
      g.Active = false;
      for (auto& r : g.Parts) attack_fx::Hide(r.Get());
      continue;
    }
    for (auto& r : g.Parts)
      if (engine::SpriteRenderer* s = r.Get(); s && s->Enabled()) s->SetColor(Tint(Gold, alpha));
  }
  if (!showing_) return;
  DrawFoot();
  DrawTrail();
  DrawOrbits();
  EmitContinuous(dt);
  // Rise and Aerial leave an afterimage every 0.09 seconds, Dash and Spin every 0.055, and Charge
  // uses 0 to mean none.
  const float interval =
      stage_ == Stage::Rise || stage_ == Stage::Aerial ? 0.09f : (stage_ == Stage::Charge ? 0.0f : 0.055f);
  if (interval > 0) {
    ghostClock_ += dt;
    if (ghostClock_ >= interval) {
      // Takes one afterimage however long the frame was, since several copies of one pose would
      // look like one. A step of 0.2 at an interval of 0.055 gives one capture and leaves 0.035 on
      // the clock.
      ghostClock_ = std::fmod(ghostClock_, interval);
      CaptureGhost();
    }
  }
}

// Draws the foot, the supporting foot and the body glow from the stored pose. The charge strength
// matters in the Charge stage; in the others s is 1. The sines run at different rates (17, 24 and
// 31), so the layers do not pulse in step.
void VeduvezVeddrinVisuals::DrawFoot() {
  const bool charge = stage_ == Stage::Charge;
  const float s = charge ? strength_ : 1.0f;
  const float f = 1 + 0.06f * std::sin(24 * clock_);
  const float theta = AngleOf(direction_);
  // While charging, the flame scale grows from 0.72 to 1.07. Rise and Aerial hold 1.07, Dash uses
  // 1.15 and Spin 1.35.
  const float b = stage_ == Stage::Spin ? 1.35f : (stage_ == Stage::Dash ? 1.15f : 0.72f + 0.35f * s);
  attack_fx::Draw(footGlow_.Get(), lead_, 4.4f * b * f, 0, Tint(Orange, charge ? 0.08f + 0.16f * s : 0.3f));
  // Taking 90 degrees off turns the picture's upright axis onto the kick direction: for (1, 0)
  // theta is 0 and the flame is rotated by -90. The inner flame uses 95, so the two never coincide
  // exactly at rest.
  attack_fx::Draw(flameOuter_.Get(), lead_ - direction_ * 0.45f, {2.3f * b, 4.4f * b},
                  theta - 90 + 9 * std::sin(17 * clock_), Tint(Red, 0.8f));
  attack_fx::Draw(flameInner_.Get(), lead_ + Perp(direction_) * (0.07f * std::sin(31 * clock_)), {1.25f * b, 3.1f * b},
                  theta - 95, Tint(Gold, 0.9f));
  attack_fx::Draw(footCore_.Get(), lead_, (0.9f + 0.45f * s) * f, 0, Tint(WhiteHot, 0.72f + 0.25f * s));
  attack_fx::Draw(footRingA_.Get(), lead_, (2.5f + 1.1f * s) * f, 110 * clock_, Tint(Gold, 0.28f + 0.48f * s));
  attack_fx::Draw(footRingB_.Get(), lead_, 1.55f + 0.65f * s, -170 * clock_, Tint(WhiteHot, 0.35f + 0.45f * s));
  const bool rise = stage_ == Stage::Rise;
  attack_fx::Draw(supportGlow_.Get(), support_, rise ? 2.2f : 1.25f, 0, Tint(Orange, rise ? 0.26f : 0.1f));
  attack_fx::Draw(bodyGlow_.Get(), chest_, {4.6f * f, 5.8f * f}, 0, Tint(Orange, charge ? 0.0f : 0.105f));
  attack_fx::Draw(bodyRing_.Get(), chest_, {3.5f * f, 4.8f * f}, -48 * clock_, Tint(Gold, charge ? 0.0f : 0.17f));
}

void VeduvezVeddrinVisuals::DrawTrail() {
  const int n = historyCount_;
  // Two points are the least a line needs, and n - 1 is a divisor below. Hiding the lines here
  // also removes an old wake after the history was emptied.
  if (n < 2) {
    for (auto& l : trails_) attack_fx::Hide(l.Get());
    return;
  }
  const Color colours[4] = {WhiteHot, Gold, Orange, Red};
  const float width = (stage_ == Stage::Spin ? 1.35f : 1.0f) * (stage_ != Stage::Charge ? 1.0f : 0.35f + 0.45f * strength_);
  const Vec2 side = Perp(direction_);
  for (int i = 0; i < 4; ++i) {
    engine::LineRenderer* line = trails_[static_cast<size_t>(i)].Get();
    if (!line) continue;
    for (int j = 0; j < n; ++j) {
      const float d = static_cast<float>(j) / (n - 1);
      // d is 0 at the oldest point and 1 at the foot. The sideways wave shrinks to 0.35 of its
      // size towards the foot, so the wake stays attached there and flutters at its tail. Outer
      // layers swing wider, from 0.04 for the first to 0.235 for the last.
      const float wave = std::sin(1.7f * i + (2.2f + 0.25f * i) * kPi * d - 10 * clock_) * (0.04f + 0.065f * i) * (1 - 0.65f * d);
      linePoints_[static_cast<size_t>(j)] = Vec3(history_[static_cast<size_t>(j)] + side * wave, 0);
    }
    line->SetEnabled(true);
    line->SetWidthMultiplier(width * (0.52f - 0.09f * i));
    // The line starts at the oldest point, so it begins transparent and gains its colour towards
    // the foot.
    line->SetStartColor(Tint(colours[i], 0));
    line->SetEndColor(Tint(colours[i], 0.9f - 0.12f * i));
    line->SetPositions(linePoints_.data(), n);
  }
}

// Draws three spirals, around the chest in a spin and around the kicking foot in the other two
// stages. The remaining stages hide them.
void VeduvezVeddrinVisuals::DrawOrbits() {
  const bool on = stage_ == Stage::Aerial || stage_ == Stage::Dash || stage_ == Stage::Spin;
  if (!on) {
    for (auto& l : orbits_) attack_fx::Hide(l.Get());
    return;
  }
  const bool spin = stage_ == Stage::Spin;
  const Vec2 c = spin ? chest_ : lead_;
  const float rho = spin ? 3.4f : (stage_ == Stage::Aerial ? 1.75f : 1.15f);
  for (int i = 0; i < 3; ++i) {
    engine::LineRenderer* line = orbits_[static_cast<size_t>(i)].Get();
    if (!line) continue;
    // The middle strand turns against the other two and a little slower.
    const float k = i % 2 == 0 ? 8.0f : -6.5f;
    const float turn = 24.0f * i + 0.35f * AngleOf(direction_);
    for (int j = 0; j < OrbitNodes; ++j) {
      // 48 is OrbitNodes - 1, so h reaches exactly 1 at the last node; the two must change
      // together.
      const float h = j / 48.0f;
      // Each strand covers 324 degrees, just short of a full circle, and starts 2.1 radians, about
      // a third of a turn, after the one before. With the growing radius this gives an open
      // spiral, from 1.7 to 3.57 in a spin.
      const float phi = 1.8f * kPi * h + 2.1f * i + k * clock_;
      const float radius = rho * (0.5f + 0.55f * h);
      orbitPoints_[static_cast<size_t>(j)] =
          Vec3(c + Vec2(radius * std::cos(phi), 0.62f * radius * std::sin(phi)).Rotated(turn), 0);
    }
    line->SetEnabled(true);
    line->SetWidthMultiplier((spin ? 0.25f : 0.12f) - 0.025f * i);
    line->SetStartColor(Tint(i == 0 ? Gold : Orange, 0.08f));
    line->SetEndColor(Tint(i == 0 ? WhiteHot : Gold, 0.65f - 0.12f * i));
    line->SetPositions(orbitPoints_.data(), OrbitNodes);
  }
}

// Turns elapsed time into particles so that the rate does not depend on the frame rate. Embers fly
// in every stage; sparks and smoke need Dash or Spin, and their clocks stand still otherwise.
void VeduvezVeddrinVisuals::EmitContinuous(float dt) {
  const bool spin = stage_ == Stage::Spin;
  const float interval = stage_ == Stage::Charge ? 0.045f : 0.018f;
  emberClock_ += dt;
  // At most four per frame, with the unpaid time left on the clock for later frames. A step of 0.1
  // at an interval of 0.018 emits four and carries 0.028 over.
  for (int n = 0; n < 4 && emberClock_ >= interval; ++n) {
    emberClock_ -= interval;
    const Vec2 v = kUp * R(0.4f, 2.1f) - direction_ * R(0.6f, 2.6f) + Disc() * 1.2f;
    Emit(embers_.Get(), lead_ + Disc() * (spin ? 0.65f : 0.3f), v, R(0.32f, 0.82f), R(0.45f, 0.9f),
         R(0, 1) < 0.3f ? Gold : Orange);
  }
  if (stage_ != Stage::Dash && !spin) return;
  sparkClock_ += dt;
  for (int n = 0; n < 4 && sparkClock_ >= 0.022f; ++n) {
    sparkClock_ -= 0.022f;
    // The random part is at most 0.6 long against a direction of length 1, so the sum cannot
    // vanish and the sparks fly backwards.
    Emit(sparks_.Get(), lead_, Unit(Disc() * 0.6f - direction_) * R(2, 6), R(0.18f, 0.42f), R(0.2f, 0.42f), Gold);
  }
  smokeClock_ += dt;
  if (smokeClock_ >= 0.075f) {
    smokeClock_ = std::fmod(smokeClock_, 0.075f);
    Emit(smoke_.Get(), lead_ - direction_ * 0.5f, kUp * 0.8f - direction_ * 0.7f, R(1, 1.7f), R(0.65f, 1),
         Tint(Smoke, 0.2f));
  }
}
