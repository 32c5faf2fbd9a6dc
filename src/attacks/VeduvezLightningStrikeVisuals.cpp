/*
 * Draws the lightning around a striking hand, its trail, its impact and the arcs that crawl over a
 * struck person. ShowHand, Arc, Impact and Contact first build the scene objects through Prepare,
 * then store state or take slots from the bolt, wave and ember pools. Tick moves everything on by
 * game time: it ages what is already running, draws the hand and its trail from the last ShowHand
 * values, and finally feeds the contact arcs. Both sequence_ and clock_ seed the noise, so
 * successive effects differ. Clear hides everything but keeps the objects for reuse, while Release
 * destroys them and lets the next show build again.
 */
#include "attacks/VeduvezLightningStrikeVisuals.h"

#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "effects/VeduvezEffectMath.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Release.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::Vec2;
using engine::mathf::Clamp01;

namespace {

// The alpha of each colour is a base value; the drawing code multiplies it by its own fade before
// use.
const Color Blue{0.08f, 0.42f, 1.0f, 0.8f};
const Color Azure{0.30f, 0.72f, 1.0f, 0.85f};
const Color Ice{0.86f, 0.97f, 1.0f, 1.0f};
const Color Violet{0.42f, 0.48f, 1.0f, 0.8f};
constexpr float kTau = 2 * engine::kPi;

Vec2 Rotate(Vec2 v, float degrees) { return v.Rotated(degrees); }
float Angle(Vec2 v) { return effect_math::AngleOf(v); }
Vec2 Polar(float radians) { return {std::cos(radians), std::sin(radians)}; }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
Vec2 Flat(engine::Vec3 p) { return {p.x, p.y}; }

}  // namespace

float VeduvezLightningStrikeVisuals::Noise(float s) { return attack_fx::SineHash(12.9898f * s + 78.233f); }

VeduvezLightningStrikeVisuals::VeduvezLightningStrikeVisuals(engine::SceneObject* owner, engine::SpriteRenderer* reference)
    : owner_(owner), reference_(reference) {}

VeduvezLightningStrikeVisuals::~VeduvezLightningStrikeVisuals() = default;

// Every pixel is white and only its alpha varies, so the renderer's colour alone decides the tint.
// The function uses no member, only `kind`.
std::vector<engine::Color32> VeduvezLightningStrikeVisuals::Paint(int kind) {
  constexpr int S = 64;
  std::vector<engine::Color32> px(S * S);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      // Pixel centres map to the range -1 to 1 on both axes: x = 0 gives u = -0.984 and x = 63
      // gives 0.984. The radius r passes 1 only toward the corners.
      const float u = ((x + 0.5f) / S) * 2 - 1, v = ((y + 0.5f) / S) * 2 - 1, r = std::sqrt(u * u + v * v);
      float a;
      if (kind == 0) {
        a = std::pow(Clamp01(1 - r), 2.6f);
      } else if (kind == 1) {
        // A thin ring that peaks at r = 0.77 and falls to about 0.37 of the peak 0.038 to either
        // side. At r = 1 it is practically zero, so the square edge of the sprite does not show.
        a = std::exp(-std::pow(26 * (r - 0.77f), 2.0f));
      } else {
        // B is the length of an arm and reaches zero at 0.417 from the centre; C is its narrow
        // cross-section. B(v) * C(u) is therefore the upright arm and C(v) * B(u) the level one,
        // added to a soft round glow.
        auto B = [](float t) { return Clamp01(1 - 2.4f * std::fabs(t)); };
        auto C = [](float t) { return std::exp(-(16 * t) * (16 * t)); };
        a = Clamp01(std::pow(Clamp01(1 - r), 3.2f) + 0.7f * (B(v) * C(u) + C(v) * B(u)));
      }
      px[static_cast<size_t>(y * S + x)] =
          engine::Color32(255, 255, 255, static_cast<uint8_t>(std::nearbyint(Clamp01(a) * 255)));
    }
  return px;
}

// Needs root_ and lineMaterial_, so Prepare must have run. A bolt is two lines over the same
// points: a wide, dim glow and a narrow, bright core.
VeduvezLightningStrikeVisuals::Bolt VeduvezLightningStrikeVisuals::MakeBolt(int glowOrder, int coreOrder) {
  Bolt b;
  engine::SceneObject* root = root_.Get();
  b.Glow = engine::Ref<engine::LineRenderer>(attack_fx::MakeLine(root, "Lightning arc", lineMaterial_, 0, glowOrder, Nodes, 2, 2));
  b.Core = engine::Ref<engine::LineRenderer>(attack_fx::MakeLine(root, "Lightning arc", lineMaterial_, 0, coreOrder, Nodes, 2, 2));
  return b;
}

// The position in this list is the kind that Paint receives and the index that Prepare looks up,
// so all three must keep the same order.
std::vector<attack_fx::ArtPiece> VeduvezLightningStrikeVisuals::ArtPieces() {
  const char* const names[] = {"Lightning glow", "Lightning ring", "Lightning starburst"};
  std::vector<attack_fx::ArtPiece> art;
  for (int kind = 0; kind < 3; ++kind) art.push_back(attack_fx::SquareArt(names[kind], 64, 64, [kind] { return Paint(kind); }, true));
  return art;
}

// A living root_ marks the effects as built, which makes repeated calls cheap. Release drops it,
// so the next show builds everything anew.
void VeduvezLightningStrikeVisuals::Prepare() {
  if (root_.Get()) return;
  engine::SceneObject* root = engine::SceneObject::Create("Lightning strike effects");
  root_ = engine::Ref<engine::SceneObject>(root);
  sorting_ = engine::Ref<engine::SortingGroup>(root->AddComponent<engine::SortingGroup>());
  const engine::SpriteRenderer* reference = reference_.Get();
  lineMaterial_ = attack_fx::CopyMaterial(reference, engine::Texture::White(), "Lightning strike lines");
  const std::vector<attack_fx::ArtPiece> art = ArtPieces();
  auto sprite = [&](int kind) { return attack_fx::SharedSprite(art[static_cast<size_t>(kind)]); };
  glowSprite_ = sprite(0);
  ringSprite_ = sprite(1);
  starSprite_ = sprite(2);
  // All four hand sprites use the round glow. The palm flare becomes a streak only through the
  // uneven scale that DrawHand gives it.
  auto make = [&](const char* name, int order) {
    return engine::Ref<engine::SpriteRenderer>(attack_fx::MakeSpriteRenderer(root, name, glowSprite_, 0, order));
  };
  halo_ = make("Lightning blue halo", 1);
  corona_ = make("Lightning cyan corona", 2);
  core_ = make("Lightning white core", 5);
  cross_ = make("Lightning palm flare", 6);
  for (Bolt& b : ribbons_) b = MakeBolt(2, 3);
  for (Bolt& b : handBolts_) b = MakeBolt(3, 4);
}

// Stores the hand's state without drawing it; the picture changes at the next Tick. A point or
// direction that is not finite keeps its previous value, while a power that is not finite counts
// as zero charge.
void VeduvezLightningStrikeVisuals::ShowHand(Vec2 point, Vec2 wristPoint, Vec2 direction, float power, bool moving) {
  Prepare();
  if (Finite(point)) hand_ = point;
  if (Finite(wristPoint)) wrist_ = wristPoint;
  if (Finite(direction)) forward_ = direction;
  charge_ = Clamp01(std::isfinite(power) ? power : 0.0f);
  visible_ = true;
  if (moving) {
    // Only the first moving call places previousHand_ at the hand. Without this the trail would
    // throw arcs all the way from where an earlier movement ended.
    if (!travelling_) {
      previousHand_ = hand_;
      hasTrail_ = true;
      trailClock_ = 0;
    }
    travelling_ = true;
  } else {
    travelling_ = false;
    hasTrail_ = false;
  }
}

// Stops the hand's own effects at once but leaves bursts, waves and ribbons alone. With
// travelling_ off, Tick fades the ribbons out, and gathering embers end at the next Tick. The
// flags are reset before the root_ test so that the state is right even when nothing was built.
void VeduvezLightningStrikeVisuals::HideHand() {
  hasTrail_ = visible_ = travelling_ = false;
  trailClock_ = 0;
  if (!root_.Get()) return;
  for (auto* r : {&cross_, &halo_, &corona_, &core_}) attack_fx::Hide(r->Get());
  for (Bolt& b : handBolts_) HideBolt(b);
}

// Rebuilds the jagged path from the two ends and the seed. A burst passes the same seed for its
// whole life and keeps its pattern, while the hand bolts pass a changing seed in order to flicker.
// An alpha of 0.01 or less switches both lines off.
void VeduvezLightningStrikeVisuals::DrawBolt(Bolt& bolt, Vec2 from, Vec2 to, float width, float alpha, float seed) {
  engine::LineRenderer* glow = bolt.Glow.Get();
  engine::LineRenderer* core = bolt.Core.Get();
  if (!glow || !core) return;
  attack_fx::JaggedPoints(bolt.Points.data(), Nodes, from, to, 0.24f, 0.26f, 1.73f, seed, &Noise);
  const bool on = alpha > 0.01f;
  for (engine::LineRenderer* line : {glow, core}) {
    line->SetPositionCount(Nodes);
    line->SetPositions(bolt.Points.data(), Nodes);
    line->SetEnabled(on);
  }
  // Both lines taper toward the far end. A width of 0.02 gives a glow from 0.068 to 0.032 and a
  // core from 0.02 to 0.006.
  glow->SetStartWidth(3.4f * width);
  glow->SetEndWidth(1.6f * width);
  core->SetStartWidth(width);
  core->SetEndWidth(0.3f * width);
  glow->SetStartColor(attack_fx::WithAlpha(Blue, 0.5f * alpha * Blue.a));
  glow->SetEndColor(attack_fx::WithAlpha(Azure, 0.18f * alpha * Azure.a));
  core->SetStartColor(attack_fx::WithAlpha(Ice, alpha * Ice.a));
  core->SetEndColor(attack_fx::WithAlpha(Azure, 0.5f * alpha * Azure.a));
}

void VeduvezLightningStrikeVisuals::HideBolt(Bolt& bolt) {
  attack_fx::Hide(bolt.Glow.Get());
  attack_fx::Hide(bolt.Core.Get());
}

// Starts a short-lived bolt in a pool slot and draws it at full strength right away, so it shows
// before the next Tick. Prepare must have run, since a new slot gets its lines under root_.
VeduvezLightningStrikeVisuals::Bolt& VeduvezLightningStrikeVisuals::Emit(Vec2 start, Vec2 end, float width, float life,
                                                                         Vec2 velocity) {
  Bolt& b = bursts_.Use(bursts_.Next(), [this](Bolt& made, int) { made = MakeBolt(4, 5); });
  b.From = start;
  b.To = end;
  b.Velocity = velocity;
  b.Age = 0;
  b.Life = life;
  b.Width = width;
  // The count also seeds the noise in Impact, TickContact and Tick, so each emitted bolt changes
  // what they produce next.
  ++sequence_;
  b.Active = true;
  // A reused slot may still hold the links of an earlier contact bolt, so they are cleared here. A
  // caller that wants a following bolt must set them after Emit returns.
  b.Following = false;
  b.FollowStart = {};
  b.FollowEnd = {};
  b.Seed = 2.13f * sequence_;
  DrawBolt(b, start, end, width, 1, b.Seed);
  return b;
}

// Only fills the slot; nothing is drawn until Tick has used up the delay and aged the wave. Its
// three sprites sort above the bolts and embers.
void VeduvezLightningStrikeVisuals::EmitWave(Vec2 point, Vec2 axis, float size, float life, float delay) {
  Wave& w = waves_.Use(waves_.Next(), [this](Wave& made, int) {
    engine::SceneObject* root = root_.Get();
    made.Ring = engine::Ref<engine::SpriteRenderer>(attack_fx::MakeSpriteRenderer(root, "Lightning shock ring", ringSprite_, 0, 6));
    made.Flare = engine::Ref<engine::SpriteRenderer>(attack_fx::MakeSpriteRenderer(root, "Lightning shock flare", glowSprite_, 0, 7));
    made.Core = engine::Ref<engine::SpriteRenderer>(attack_fx::MakeSpriteRenderer(root, "Lightning shock core", starSprite_, 0, 8));
  });
  w.Point = point;
  w.Axis = axis;
  w.Age = 0;
  w.Life = life;
  w.Size = size;
  w.Delay = delay;
  w.Active = true;
}

// A gathering ember flies from `origin` to the hand and ignores `velocity`; any other ember is
// thrown from `origin` with it. The first drawing happens in Tick.
void VeduvezLightningStrikeVisuals::EmitEmber(Vec2 origin, Vec2 velocity, float life, float size, bool gather) {
  Ember& e = embers_.Use(embers_.Next(), [this](Ember& made, int) {
    made.Renderer = engine::Ref<engine::SpriteRenderer>(attack_fx::MakeSpriteRenderer(root_.Get(), "Lightning ember", glowSprite_, 0, 5));
  });
  e.Origin = origin;
  e.Velocity = velocity;
  e.Age = 0;
  e.Life = life;
  e.Size = size;
  e.Gather = gather;
  e.Active = true;
}

// The arc needs no further calls: Tick fades it and hides it once `life` has passed. Ends that are
// not finite draw nothing.
void VeduvezLightningStrikeVisuals::Arc(Vec2 from, Vec2 to, float width, float life) {
  Prepare();
  if (Finite(from) && Finite(to)) Emit(from, to, width, life, {});
}

void VeduvezLightningStrikeVisuals::DrawHand() {
  const float c = charge_, t = clock_;
  // f is the flicker, 5 percent either way without charge and 12 percent at full charge. s is the
  // base size, growing from 0.17 to 0.60 with the charge.
  const float f = 1 + std::sin(57 * t) * (0.05f + 0.07f * c), s = 0.17f + 0.43f * c;
  attack_fx::Draw(core_.Get(), hand_, f * s, 0, Color{0.9f, 0.98f, 1.0f, 1.0f});
  attack_fx::Draw(corona_.Get(), hand_, 1.8f * s * f, 0, attack_fx::WithAlpha(Azure, Azure.a * (0.28f + 0.5f * c)));
  attack_fx::Draw(halo_.Get(), hand_, 3.3f * s * f, 0, attack_fx::WithAlpha(Blue, Blue.a * (0.24f + 0.34f * c)));
  attack_fx::Draw(cross_.Get(), hand_, Vec2(3.2f * s * f, 0.3f * s * f), Angle(forward_),
                  Color{0.75f, 0.93f, 1.0f, 0.3f + 0.6f * c});
  // F changes 30 times per second of effect time and seeds the bolts, so their shapes hold between
  // steps whatever the frame rate: clock 0.11 gives 3 and clock 0.14 gives 4.
  const float F = std::floor(30 * t), R = 0.2f + 0.85f * c;
  for (int k = 0; k < 6; ++k) {
    // Six bolts start 60 degrees apart around the hand, and noise then shifts the angle and length
    // of each.
    const float th = k * engine::kPi / 3 + 0.8f * Noise(F + 13 * k);
    DrawBolt(handBolts_[static_cast<size_t>(k)], hand_, hand_ + Polar(th) * (R * (0.5f + 0.5f * Noise(3 * F + k))),
             0.024f + 0.018f * c, 0.55f + 0.45f * c, F + 5 * k);
  }
  // Reads a node of a bolt that was already drawn in this call. Bolt 6 branches off bolt 1 and
  // bolt 8 off bolt 7, so the order of the DrawBolt calls matters.
  auto middle = [&](int k) {
    const engine::Vec3 p = handBolts_[static_cast<size_t>(k)].Points[4];
    return Vec2(p.x, p.y);
  };
  DrawBolt(handBolts_[6], middle(1), hand_ + R * Polar(3 * t + 1), 0.02f, 0.6f, F + 41);
  DrawBolt(handBolts_[7], wrist_, hand_, 0.034f, 1, F + 57);
  DrawBolt(handBolts_[8], middle(7), wrist_ + 0.4f * R * Polar(4 * t), 0.018f, 0.6f, F + 79);
  // p is the forward direction turned a quarter counter-clockwise: (1, 0) gives (0, 1). It moves
  // the last bolt to one side of the line from wrist to hand.
  const Vec2 p{-forward_.y, forward_.x};
  DrawBolt(handBolts_[9], wrist_ + 0.07f * p - 0.04f * forward_, hand_ + 0.05f * p, 0.016f, 0.55f + 0.35f * c, F + 97);
}

void VeduvezLightningStrikeVisuals::DrawWave(Wave& w) {
  // a runs from 0 to 1 over the wave's life and b is what remains; a life of zero counts as
  // finished instead of dividing by it. Halfway through, the ring is 1.025 times Size and its
  // alpha is 0.2.
  const float a = Clamp01(w.Life > 0 ? w.Age / w.Life : 1.0f), b = 1 - a;
  attack_fx::Draw(w.Ring.Get(), w.Point, (0.3f + 1.45f * a) * w.Size, 0, Color{0.32f, 0.76f, 1.0f, 0.8f * b * b});
  attack_fx::Draw(w.Flare.Get(), w.Point, Vec2((1.55f - 1.1f * a) * w.Size, (0.4f - 0.26f * a) * w.Size), Angle(w.Axis),
                  Color{0.82f, 0.96f, 1.0f, 0.85f * b * b * b});
  // The factor 9 * Age lets the core fade in over the first 0.11 seconds, while b cubed fades it
  // out over the life.
  attack_fx::Draw(w.Core.Get(), w.Point, (0.55f + 0.35f * a) * w.Size, 160 * clock_,
                  Color{1, 1, 1, b * b * b * std::min(1.0f, 9 * w.Age)});
}

void VeduvezLightningStrikeVisuals::DrawEmber(Ember& e) {
  const float a = Clamp01(e.Life > 0 ? e.Age / e.Life : 1.0f), b = 1 - a;
  Vec2 at;
  float size, strength, blend;
  if (e.Gather) {
    // The path eases in and out and ends at the hand's present position, so the ember still
    // arrives when the hand moves. A quarter of the life covers about 16 percent of the way, half
    // of it 50 percent.
    at = e.Origin + (hand_ - e.Origin) * (a * a * (3 - 2 * a));
    size = (1 - 0.55f * a) * e.Size;
    // Brightness climbs from 0.3 to 1 at three quarters of the life, then drops to zero on
    // arrival. Both branches give 1 at a = 0.75, so there is no jump.
    strength = (a < 0.75f ? 0.3f + 0.7f * a / 0.75f : 4 * b) * (0.35f + 0.65f * charge_);
    blend = a;
  } else {
    // The distance flown under drag, worked out from the age alone and so independent of the frame
    // rate. It approaches Velocity / 2.6: an ember thrown at 5.2 never gets farther than 2 units.
    at = e.Origin + e.Velocity * ((1 - std::exp(-2.6f * e.Age)) / 2.6f);
    size = (1 - 0.6f * a) * e.Size;
    strength = b * b * std::min(1.0f, 14 * e.Age);
    blend = b;
  }
  // The blend goes from azure to near white. Gathering embers whiten as they near the hand, and
  // thrown ones start white and cool down.
  const Color c{Azure.r + (Ice.r - Azure.r) * blend, Azure.g + (Ice.g - Azure.g) * blend,
                Azure.b + (Ice.b - Azure.b) * blend, 0.9f * strength};
  attack_fx::Draw(e.Renderer.Get(), at, size, 0, c);
}

// Draws the ribbons through the stored hand positions, from the oldest chosen sample toward the
// newest. trailHead_ is the next slot to write, so the newest sample lies just before it.
void VeduvezLightningStrikeVisuals::DrawRibbons() {
  const int newest = (trailHead_ + TrailSamples - 1) % TrailSamples;
  // The step stretches the nodes over a longer trail: 17 samples give a step of 2, which reaches
  // 16 samples back.
  const int s = std::max(1, (trailCount_ - 1) / 8);
  // In C++ the remainder of a negative number is negative, so TrailSamples is added and the
  // remainder taken again to get a valid index.
  const int oldest = ((newest - 8 * s) % TrailSamples + TrailSamples) % TrailSamples;
  // The strength follows how far the trail reaches: 1.2 units give 0.5, and a nearly still hand
  // keeps 0.3. The fade and the charge then scale it.
  const float D = engine::mathf::Clamp(Vec2::Distance(trail_[static_cast<size_t>(newest)], trail_[static_cast<size_t>(oldest)]) / 2.4f, 0.3f, 1.0f) *
                  ribbonFade_ * (0.45f + 0.55f * charge_);
  const float G = std::floor(30 * clock_);
  for (int i = 0; i < Ribbons; ++i) {
    Bolt& bolt = ribbons_[static_cast<size_t>(i)];
    engine::LineRenderer* glow = bolt.Glow.Get();
    engine::LineRenderer* core = bolt.Core.Get();
    if (!glow || !core) continue;
    for (int j = 0; j < Nodes; ++j) {
      const Vec2 p = trail_[static_cast<size_t>((oldest + j * s) % TrailSamples)];
      // A small offset that differs per ribbon and node and changes 30 times per second keeps the
      // ribbons from lying on top of each other.
      const Vec2 o{0.08f * (Noise(G + 7 * i + 3.7f * j) - 0.5f), 0.08f * (Noise(G + 13 * i + 9.1f * j) - 0.5f)};
      bolt.Points[static_cast<size_t>(j)] = engine::Vec3(p + o, 0);
    }
    const float w = (i == 0 ? 1.25f : 0.8f) * (0.015f + 0.015f * charge_);
    const float g = D * (i == 0 ? 1.0f : 0.6f);
    const Color end = i == 1 ? Violet : Blue;
    for (engine::LineRenderer* line : {glow, core}) {
      line->SetPositionCount(Nodes);
      line->SetPositions(bolt.Points.data(), Nodes);
      line->SetEnabled(true);
    }
    // The widths grow toward the end, the reverse of DrawBolt, because these lines start at the
    // old tail and end near the hand.
    glow->SetStartWidth(0.7f * w);
    glow->SetEndWidth(3.6f * w);
    core->SetStartWidth(0.1f * w);
    core->SetEndWidth(w);
    glow->SetStartColor(attack_fx::WithAlpha(Azure, 0.12f * g * Azure.a));
    glow->SetEndColor(attack_fx::WithAlpha(end, 0.5f * g * end.a));
    core->SetStartColor(attack_fx::WithAlpha(Azure, 0.4f * g * Azure.a));
    core->SetEndColor(attack_fx::WithAlpha(Ice, g * Ice.a));
  }
}

void VeduvezLightningStrikeVisuals::Impact(Vec2 point, float strength) {
  Prepare();
  if (!Finite(point) || !std::isfinite(strength)) return;
  // Without a usable forward direction the impact points to the right, so the rotations below have
  // an axis to turn.
  const Vec2 A = forward_.SqrLength() > 0.001f ? forward_.Normalized() : Vec2(1, 0);
  // Four waves with growing delays make one blow pulse; only the first begins without a wait.
  EmitWave(point, A, 2.7f * strength, 0.13f, 0);
  EmitWave(point, A, 3.3f * strength, 0.30f, 0.02f);
  EmitWave(point, A, 4.2f * strength, 0.27f, 0.055f);
  EmitWave(point, A, 2.1f * strength, 0.34f, 0.12f);
  // A strength of 1 gives 25 main bolts, and every third one adds a branch, 9 more.
  const int n = static_cast<int>(std::nearbyint(15 + 10 * strength));
  for (int i = 0; i < n; ++i) {
    // Read again on each pass because Emit advances sequence_.
    const float seq = static_cast<float>(sequence_);
    const Vec2 u = Rotate(A, 360.0f * i / n + 26 * (Noise(i + seq) - 0.5f));
    // The dot product lengthens the bolts that point along the strike: the first factor is 1.3
    // straight ahead and 0.6 to the sides and behind.
    const float L = (0.6f + 0.7f * std::max(0.0f, Vec2::Dot(A, u))) * (0.55f + 0.95f * Noise(3.1f * i + seq)) * strength;
    const Vec2 E = point + L * u;
    const float width = 0.026f + 0.016f * Noise(i + 8.0f), life = 0.17f + 0.17f * Noise(i + 4.0f);
    Emit(point + 0.07f * u, E, width, life, u * (1.6f + 2.2f * Noise(static_cast<float>(i))));
    // The branch leaves the main bolt at 55 percent of its length and ends off to one side of its
    // tip.
    if (i % 3 == 0) Emit(point + 0.55f * (E - point), E + 0.42f * L * Vec2(-u.y, u.x), 0.55f * width, 1.15f * life, 0.7f * u);
  }
  // Strength 1 throws 13 embers. EmitEmber leaves sequence_ unchanged, so one reading serves them
  // all and the index sets them apart.
  const int m = static_cast<int>(std::nearbyint(7 + 6 * strength));
  const float seq = static_cast<float>(sequence_);
  for (int i = 0; i < m; ++i)
    EmitEmber(point, Rotate(A, 360 * Noise(seq + 5.3f * i)) * (3.2f + 5.2f * Noise(i + 2.0f)), 0.28f + 0.24f * Noise(1.7f * i),
              0.05f + 0.08f * Noise(i + 6.0f), false);
}

void VeduvezLightningStrikeVisuals::Contact(VeduvezPart* part, Vec2 point, Vec2 direction, float duration) {
  Prepare();
  if (!part || !Finite(point) || !Finite(direction)) return;
  contactPart_ = engine::Ref<VeduvezPart>(part);
  engine::SceneObject& piece = *part->OwnerPtr();
  // Point and direction are kept in the piece's own frame, so the arcs stay on the same spot while
  // the struck piece moves and turns.
  contactLocal_ = piece.InverseTransformPoint(point);
  contactDirection_ = piece.InverseTransformDirection(direction);
  contactLeft_ = std::isfinite(duration) ? duration : 0.0f;
  // Starting at the full interval makes the next TickContact emit its first arcs without waiting.
  contactClock_ = 0.05f;
  const VeduvezBody* body = part->Owner.Get();
  if (!body) return;
  const VeduvezCharacterVitals* vitals = body->Vitals();
  const auto& parts = *body->Parts();
  int k = 0;
  // Links the struck piece to at most five others, trying every second index. Pieces without an
  // enabled collider, or no longer linked to the body, are passed over.
  for (size_t index = 0; index < parts.size() && k < 5; index += 2) {
    VeduvezPart* other = parts[index].Get();
    if (!other || other == part || !other->Collider.Get() || !other->Collider->Enabled()) continue;
    if (vitals && !vitals->IsLinkedToBody(static_cast<int>(index))) continue;
    Bolt& b = Emit(point, Flat(other->OwnerPtr()->Position()), 0.02f, 0.14f + 0.14f * Noise(static_cast<float>(index + k)), {});
    // Set after Emit, which clears these fields. The bolt is first drawn from the contact point;
    // from the next Tick on it runs between the positions of the two pieces.
    b.Following = true;
    b.FollowStart = engine::Ref<engine::SceneObject>(part->OwnerPtr());
    b.FollowEnd = engine::Ref<engine::SceneObject>(other->OwnerPtr());
    ++k;
  }
}

void VeduvezLightningStrikeVisuals::TickContact(float dt) {
  VeduvezPart* part = contactPart_.Get();
  const engine::Collider* collider = part ? part->Collider.Get() : nullptr;
  // The contact ends when its time is up or the piece is gone, inactive or without an enabled
  // collider. The negated comparison also ends it when the time left is not a number.
  if (!part || !collider || !collider->Enabled() || !part->OwnerPtr()->ActiveInHierarchy() || !(contactLeft_ > 0)) {
    contactPart_ = {};
    contactLeft_ = 0;
    return;
  }
  contactLeft_ -= dt;
  contactClock_ += dt;
  if (contactClock_ < 0.05f) return;
  // The clock restarts from zero, so a long step yields one batch of arcs and no backlog.
  contactClock_ = 0;
  const engine::SceneObject& piece = *part->OwnerPtr();
  const Vec2 P = piece.TransformPoint(contactLocal_);
  Vec2 v = piece.TransformDirection(contactDirection_);
  v = v.Length() < 0.00001f ? Vec2{} : v.Normalized();
  const engine::Rect bounds = collider->Bounds();
  // The reach is half the diagonal of the collider's bounds, kept between 0.25 and 0.95: bounds of
  // 0.6 by 0.8 give 0.5.
  const float rho = engine::mathf::Clamp(Vec2(bounds.width * 0.5f, bounds.height * 0.5f).Length(), 0.25f, 0.95f);
  for (int k = 0; k < 3; ++k) {
    const float phi = kTau * Noise(3.0f * k + sequence_);
    // Each arc lives 0.08 seconds, longer than the 0.05 between batches, so batches overlap. The
    // end is drawn back a little against the strike direction.
    Emit(P, P + rho * Polar(phi) - 0.15f * v, 0.025f, 0.08f, {});
  }
}

// Does nothing before Prepare or for a step that is zero, negative or not a number. Running
// effects are aged before new ones are added, so those emitted further down keep their full life
// until the next Tick.
void VeduvezLightningStrikeVisuals::Tick(float dt) {
  if (!(dt > 0) || !root_.Get()) return;
  clock_ += dt;
  // The effects sort one above the owner and, during a contact, also above the struck person:
  // owner 3 and struck 7 give 8. When the owner has a group, its order is set afresh each Tick, so
  // the raise ends with the contact.
  if (engine::SortingGroup* group = sorting_.Get()) {
    const engine::SceneObject* owner = owner_.Get();
    if (const engine::SortingGroup* own = owner ? owner->GetComponent<engine::SortingGroup>() : nullptr) {
      group->SetSortingLayer(own->SortingLayer());
      group->SetSortingOrder(own->SortingOrder() + 1);
    }
    const VeduvezPart* part = contactPart_.Get();
    const VeduvezBody* body = part ? part->Owner.Get() : nullptr;
    if (const engine::SortingGroup* other = body ? body->Owner().GetComponent<engine::SortingGroup>() : nullptr)
      group->SetSortingOrder(std::max(group->SortingOrder(), other->SortingOrder() + 1));
  }
  bursts_.ForEachMade([&](Bolt& b) {
    if (!b.Active) return;
    b.Age += dt;
    bool end = b.Age >= b.Life;
    Vec2 from = b.From + b.Velocity * b.Age, to = b.To + b.Velocity * b.Age;
    // A following bolt takes both ends from its pieces in place of the drift computed above, and
    // ends early when either piece is gone or inactive.
    if (!end && b.Following) {
      const engine::SceneObject* s = b.FollowStart.Get();
      const engine::SceneObject* e = b.FollowEnd.Get();
      if (!s || !e || !s->ActiveInHierarchy() || !e->ActiveInHierarchy()) {
        end = true;
      } else {
        from = Flat(s->Position());
        to = Flat(e->Position());
      }
    }
    if (end) {
      b.Active = false;
      b.FollowStart = {};
      b.FollowEnd = {};
      HideBolt(b);
      return;
    }
    const float q = 1 - b.Age / b.Life;
    DrawBolt(b, from, to, b.Width * (0.6f + 0.4f * q), q, b.Seed);
  });
  waves_.ForEachMade([&](Wave& w) {
    if (!w.Active) return;
    // The Tick that uses up the delay still returns, so the wave starts to age one Tick later and
    // the surplus is dropped.
    if (w.Delay > 0) {
      w.Delay -= dt;
      return;
    }
    w.Age += dt;
    if (w.Age >= w.Life) {
      w.Active = false;
      for (auto* r : {&w.Ring, &w.Flare, &w.Core}) attack_fx::Hide(r->Get());
    } else {
      DrawWave(w);
    }
  });
  embers_.ForEachMade([&](Ember& e) {
    if (!e.Active) return;
    e.Age += dt;
    // Gathering embers aim at hand_, so they end early once the hand is hidden or starts to
    // travel.
    if (e.Age >= e.Life || (e.Gather && (!visible_ || travelling_))) {
      e.Active = false;
      attack_fx::Hide(e.Renderer.Get());
    } else {
      DrawEmber(e);
    }
  });
  if (visible_) {
    DrawHand();
    if (!travelling_) {
      gatherClock_ += dt;
      if (gatherClock_ >= 0.03f) {
        gatherClock_ = 0;
        const float seq = static_cast<float>(sequence_);
        // The clock is part of the seed because emitting embers does not advance sequence_;
        // without it, embers in a row could come from the same angle.
        const float phi = kTau * Noise(clock_ + 1.7f * seq), rho = 0.8f + 0.55f * Noise(seq + 3);
        EmitEmber(hand_ + rho * Polar(phi), {}, 0.19f + 0.1f * Noise(seq + 7), 0.055f + 0.05f * charge_, true);
      }
    }
  }
  if (travelling_) {
    const Vec2 last = trailCount_ > 0 ? trail_[static_cast<size_t>((trailHead_ + TrailSamples - 1) % TrailSamples)] : hand_;
    // A jump of more than 3 units restarts the trail so that no ribbon spans it. With no samples,
    // `last` is the hand itself and the distance is zero.
    if (Vec2::Distance(last, hand_) > 3) trailCount_ = 0;
    trail_[static_cast<size_t>(trailHead_)] = hand_;
    trailHead_ = (trailHead_ + 1) % TrailSamples;
    trailCount_ = std::min(trailCount_ + 1, TrailSamples);
    // The ribbons fade in over about 0.11 seconds and out over 0.14. No samples are added during
    // the fade-out, so they vanish where the hand last travelled.
    ribbonFade_ = std::min(1.0f, ribbonFade_ + 9 * dt);
  } else {
    ribbonFade_ = std::max(0.0f, ribbonFade_ - 7 * dt);
  }
  if (ribbonFade_ > 0.02f && trailCount_ >= 6) {
    DrawRibbons();
  } else {
    for (Bolt& b : ribbons_) HideBolt(b);
  }
  if (travelling_ && hasTrail_) {
    trailClock_ += dt;
    const float g = Vec2::Distance(previousHand_, hand_);
    // A jump this long only moves the starting point, leaving no arcs across the gap.
    if (g > 6) {
      previousHand_ = hand_;
    } else if (g >= 0.28f || trailClock_ >= 0.035f) {
      // One arc per started 0.35 units, between 1 and 6: a move of 1 unit gives 3, at one third,
      // two thirds and the full way. The time condition keeps arcs coming from a slow hand.
      const int n = std::min(6, std::max(1, static_cast<int>(std::ceil(g / 0.35f))));
      const Vec2 F = forward_, p{-forward_.y, forward_.x};
      for (int k = 0; k < n; ++k) {
        const Vec2 P = previousHand_ + (hand_ - previousHand_) * ((k + 1.0f) / n);
        float seq = static_cast<float>(sequence_);
        Emit(P, P - F * (0.6f + 0.9f * Noise(seq)) + p * (0.8f * (Noise(seq + 9) - 0.5f)), 0.026f,
             0.16f + 0.08f * Noise(seq + 3), -1.2f * F);
        if (k % 2 == 1) {
          // Read again because the Emit above advanced sequence_. Every second arc gets this
          // thinner, shorter companion, which drifts to one side.
          seq = static_cast<float>(sequence_);
          Emit(P, P - F * (0.3f + 0.5f * Noise(seq + 5)) - 0.5f * p, 0.014f, 0.12f, -0.8f * F - 0.6f * p);
        }
      }
      trailClock_ = 0;
      previousHand_ = hand_;
    }
  }
  TickContact(dt);
}

// Hides everything at once, without the fades, and empties the trail. clock_ and sequence_ run on,
// so the noise does not start over at the next show.
void VeduvezLightningStrikeVisuals::Clear() {
  HideHand();
  contactPart_ = {};
  trailHead_ = trailCount_ = 0;
  ribbonFade_ = contactLeft_ = 0;
  for (Bolt& b : ribbons_) HideBolt(b);
  bursts_.Clear([this](Bolt& b) {
    b.Active = false;
    b.FollowStart = {};
    b.FollowEnd = {};
    HideBolt(b);
  });
  waves_.Clear([](Wave& w) {
    w.Active = false;
    for (auto* r : {&w.Ring, &w.Flare, &w.Core}) attack_fx::Hide(r->Get());
  });
  embers_.Clear([](Ember& e) {
    e.Active = false;
    attack_fx::Hide(e.Renderer.Get());
  });
}

// Clear comes first, while the renderers it hides still exist.
void VeduvezLightningStrikeVisuals::Release() {
  Clear();
  engine::Release(root_);
  sorting_ = {};
  engine::Release(lineMaterial_);
  // The sprites came from SharedSprite, so this object gives up its share of them through
  // ReleaseShared.
  for (auto* s : {&glowSprite_, &ringSprite_, &starSprite_}) attack_fx::ReleaseShared(*s);
  // Every pool forgets its renderers, so a later show builds new ones instead of touching destroyed ones.
  for (Bolt& b : handBolts_) b = Bolt{};
  for (Bolt& b : ribbons_) b = Bolt{};
  bursts_.Release();
  waves_.Release();
  embers_.Release();
  for (auto* r : {&core_, &corona_, &halo_, &cross_}) *r = {};
}

// Counts only the pooled bursts; the hand bolts and ribbons are not included.
int VeduvezLightningStrikeVisuals::ActiveBolts() const {
  return bursts_.Count([](const Bolt& b) { return b.Active; });
}
// A wave still waiting out its delay already counts as active.
int VeduvezLightningStrikeVisuals::ActiveWaves() const {
  return waves_.Count([](const Wave& w) { return w.Active; });
}
int VeduvezLightningStrikeVisuals::ActiveEmbers() const {
  return embers_.Count([](const Ember& e) { return e.Active; });
}
