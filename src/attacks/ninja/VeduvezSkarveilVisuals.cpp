/*
 * Draws lightning around a hand and in short bursts, using line and sprite renderers kept in
 * pools. ShowHand stores the pose and charge, and Tick turns them into the picture, so the hand's
 * effect stands still without Tick. Launch, Block, Impact and Trail go through EmitArc and
 * EmitFlash, which draw once at birth and leave ageing to Tick. Prepare has to run before anything
 * is emitted, since it sets up the root, material and sprites that new renderers need. generation_
 * rises with each emitted arc and seeds the noise, while clock_ drives flicker and spin.
 */
#include "attacks/ninja/VeduvezSkarveilVisuals.h"

#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezEffectMath.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::Vec2;
using engine::mathf::Clamp01;

namespace {

const Color Blue{0.08f, 0.38f, 1.0f, 0.7f};
const Color Azure{0.12f, 0.72f, 1.0f, 0.8f};
const Color Ice{0.82f, 0.97f, 1.0f, 1.0f};
const Color Violet{0.32f, 0.38f, 1.0f, 0.75f};

Vec2 Rotate(Vec2 v, float degrees) { return v.Rotated(degrees); }
Vec2 Flat(engine::Vec3 p) { return {p.x, p.y}; }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

// The same seed gives the same value, which lets Tick hold an arc's shape for several frames by
// repeating its seed and change it by moving to another.
float VeduvezSkarveilVisuals::Noise(float s) { return attack_fx::SineHash(12.9898f * s + 7.23f); }

VeduvezSkarveilVisuals::VeduvezSkarveilVisuals(engine::SceneObject* owner, engine::SpriteRenderer* reference)
    : owner_(owner), reference_(reference) {}

VeduvezSkarveilVisuals::~VeduvezSkarveilVisuals() = default;

std::vector<engine::Color32> VeduvezSkarveilVisuals::Paint(int kind) {
  return kind == 0 ? attack_fx::PaintGlow(64) : attack_fx::PaintRing(64, 0.77f, 23);
}

// Needs the root, material and sorting values from Prepare. The core is sorted one step above its
// glow, so the thin bright line stays on top of the wide one.
VeduvezSkarveilVisuals::Arc VeduvezSkarveilVisuals::MakeArc(const std::string& name) {
  Arc a;
  engine::SceneObject* root = root_.Get();
  a.Glow = engine::Ref<engine::LineRenderer>(attack_fx::MakeLine(root, name + " glow", lineMaterial_, layer_, baseOrder_ + 3, Nodes, 2, 2));
  a.Core = engine::Ref<engine::LineRenderer>(attack_fx::MakeLine(root, name + " core", lineMaterial_, layer_, baseOrder_ + 4, Nodes, 2, 2));
  return a;
}

std::vector<attack_fx::ArtPiece> VeduvezSkarveilVisuals::ArtPieces() {
  return {attack_fx::SquareArt("Skarveil light", 64, 64, [] { return Paint(0); }, true),
          attack_fx::SquareArt("Skarveil shock ring", 64, 64, [] { return Paint(1); }, true)};
}

// The root doubles as the mark that everything is built, so repeated calls cost one check. Layer,
// order, material and sprites are set before the renderers because make and MakeArc read them. The
// art indices follow the order of ArtPieces: 0 is the light, 1 the ring.
void VeduvezSkarveilVisuals::Prepare() {
  if (root_.Get()) return;
  engine::SceneObject* root = engine::SceneObject::Create("Skarveil effects", owner_.Get());
  root_ = engine::Ref<engine::SceneObject>(root);
  const engine::SpriteRenderer* reference = reference_.Get();
  // Without a reference renderer the effect falls back to layer 0 and order 0.
  layer_ = reference ? reference->SortingLayer() : 0;
  baseOrder_ = reference ? reference->SortingOrder() : 0;
  lineMaterial_ = attack_fx::CopyMaterial(reference, engine::Texture::White(), "Skarveil lightning");
  const std::vector<attack_fx::ArtPiece> art = ArtPieces();
  glowSprite_ = attack_fx::SharedSprite(art[0]);
  ringSprite_ = attack_fx::SharedSprite(art[1]);
  auto make = [&](const char* name, const std::shared_ptr<engine::Sprite>& s, int offset) {
    return engine::Ref<engine::SpriteRenderer>(attack_fx::MakeSpriteRenderer(root, name, s, layer_, baseOrder_ + offset));
  };
  chargeRing_ = make("Skarveil converging field", ringSprite_, 1);
  halo_ = make("Skarveil palm glow", glowSprite_, 2);
  core_ = make("Skarveil palm core", glowSprite_, 5);
  cross_ = make("Skarveil palm flare", glowSprite_, 6);
  for (Arc& a : handArcs_) a = MakeArc("Skarveil hand arc");
}

// Stores the pose for the next Tick. A point or axis that is not finite drops the whole update and
// keeps the previous pose, while a strength that is not finite just counts as 0.
void VeduvezSkarveilVisuals::ShowHand(Vec2 tip, Vec2 forearm, Vec2 upperArm, Vec2 axis, float strength, bool travelling) {
  Prepare();
  if (!Finite(tip) || !Finite(forearm) || !Finite(upperArm) || !Finite(axis)) return;
  direction_ = axis;
  hand_ = tip;
  wrist_ = forearm;
  elbow_ = upperArm;
  charge_ = Clamp01(std::isfinite(strength) ? strength : 0.0f);
  // On a fresh show the trail starts at the present tip, otherwise the first dash step would draw
  // discharges from wherever the hand was last seen.
  if (!handVisible_) {
    previousTrail_ = tip;
    trailClock_ = 0;
    trailValid_ = travelling;
    // Starting at 0.035 against the 0.045 threshold in Tick brings the first converging arcs after
    // 0.01 seconds.
    chargeEmissionClock_ = 0.035f;
  } else if (travelling != dashing_) {
    previousTrail_ = tip;
    trailClock_ = 0;
    trailValid_ = travelling;
  }
  // Both flags are written last because the branches above compare the new call with the old
  // state.
  handVisible_ = true;
  dashing_ = travelling;
}

// Arcs and flashes already emitted are left alone; Tick goes on fading them after the hand has
// gone.
void VeduvezSkarveilVisuals::HideHand() {
  trailValid_ = handVisible_ = dashing_ = false;
  trailClock_ = 0;
  for (auto* r : {&core_, &halo_, &cross_, &chargeRing_}) attack_fx::Hide(r->Get());
  for (Arc& a : handArcs_) HideArc(a);
}

// Glow and core are given the same jagged points, so the bright line runs inside its halo. Both
// taper towards the end: a width of 0.03 gives a glow from 0.105 to 0.054 and a core from 0.03 to
// 0.0105.
void VeduvezSkarveilVisuals::DrawArc(Arc& arc, Vec2 from, Vec2 to, float width, float alpha, float seed) {
  engine::LineRenderer* glow = arc.Glow.Get();
  engine::LineRenderer* core = arc.Core.Get();
  if (!glow || !core) return;
  attack_fx::JaggedPoints(arc.Points.data(), Nodes, from, to, 0.22f, 0.22f, 11.7f, seed, &Noise);
  for (engine::LineRenderer* line : {glow, core}) {
    line->SetPositionCount(Nodes);
    line->SetPositions(arc.Points.data(), Nodes);
    line->SetEnabled(true);
  }
  glow->SetStartWidth(3.5f * width);
  glow->SetEndWidth(1.8f * width);
  core->SetStartWidth(width);
  core->SetEndWidth(0.35f * width);
  // The fraction of 0.17 * seed picks the tint between Blue and Violet: seed 10 gives 1.7, hence
  // 0.7 of the way to Violet. Neighbouring seeds therefore differ visibly.
  const float m = std::min(1.0f, std::fmod(std::fabs(0.17f * seed), 1.0f));
  Color start{Blue.r + (Violet.r - Blue.r) * m, Blue.g + (Violet.g - Blue.g) * m, Blue.b + (Violet.b - Blue.b) * m,
              Blue.a + (Violet.a - Blue.a) * m};
  start.a *= alpha;
  glow->SetStartColor(start);
  glow->SetEndColor(attack_fx::WithAlpha(Azure, 0.55f * alpha * Azure.a));
  core->SetStartColor(attack_fx::WithAlpha(Ice, alpha * Ice.a));
  core->SetEndColor(attack_fx::WithAlpha(Ice, 0.7f * alpha * Ice.a));
}

void VeduvezSkarveilVisuals::HideArc(Arc& arc) {
  attack_fx::Hide(arc.Glow.Get());
  attack_fx::Hide(arc.Core.Get());
}

// Takes a slot from the pool and overwrites its whole state. The follow fields must be reset too,
// or a reused slot would stay tied to the objects of an earlier hit. The slot is returned so that
// Impact can attach it to body parts afterwards.
VeduvezSkarveilVisuals::Arc& VeduvezSkarveilVisuals::EmitArc(Vec2 from, Vec2 to, float life, float width, Vec2 velocity) {
  Arc& a = sparks_.Use(sparks_.Next(), [this](Arc& made, int) { made = MakeArc("Skarveil discharge"); });
  a.From = from;
  a.To = to;
  a.Velocity = velocity;
  a.Age = 0;
  a.Life = life;
  a.Width = width;
  a.Seed = static_cast<float>(++generation_);
  a.FollowStart = {};
  a.FollowEnd = {};
  a.Following = false;
  a.Active = true;
  DrawArc(a, from, to, width, 1, a.Seed);
  return a;
}

void VeduvezSkarveilVisuals::EmitFlash(Vec2 point, float size, float life, float angle) {
  Flash& f = flashes_.Use(flashes_.Next(), [this](Flash& made, int) {
    engine::SceneObject* root = root_.Get();
    made.Ring = engine::Ref<engine::SpriteRenderer>(attack_fx::MakeSpriteRenderer(root, "Skarveil impact ring", ringSprite_, layer_, baseOrder_ + 6));
    made.Flare = engine::Ref<engine::SpriteRenderer>(attack_fx::MakeSpriteRenderer(root, "Skarveil impact flare", glowSprite_, layer_, baseOrder_ + 7));
    made.Core = engine::Ref<engine::SpriteRenderer>(attack_fx::MakeSpriteRenderer(root, "Skarveil impact core", glowSprite_, layer_, baseOrder_ + 8));
  });
  f.Point = point;
  f.Age = 0;
  f.Life = life;
  f.Size = size;
  f.Angle = angle;
  f.Active = true;
  DrawFlash(f);
}

// r is the share of life left, and a life of zero or less counts as over instead of dividing by
// it. The ring grows from 0.18 to 1.65 times the size, quickly at first: at half life it has
// already reached about 1.47. Flare and core shrink meanwhile, fading with the square and cube of
// r.
void VeduvezSkarveilVisuals::DrawFlash(Flash& f) {
  const float r = 1 - Clamp01(f.Life > 0 ? f.Age / f.Life : 1.0f);
  const float S = f.Size * (0.18f + 1.47f * Clamp01(1 - r * r * r));
  attack_fx::Draw(f.Ring.Get(), f.Point, Vec2(0.68f * S, S), f.Angle, Color{0.25f, 0.72f, 1.0f, 0.82f * r});
  attack_fx::Draw(f.Flare.Get(), f.Point, Vec2(2.1f * r * f.Size, 0.34f * r * f.Size), f.Angle, Color{0.72f, 0.94f, 1.0f, r * r});
  attack_fx::Draw(f.Core.Get(), f.Point, (0.18f + 0.52f * r) * f.Size, f.Angle, Color{0.92f, 0.99f, 1.0f, 0.9f * r * r * r});
}

void VeduvezSkarveilVisuals::Launch(Vec2 point, Vec2 axis) {
  Prepare();
  if (!Finite(point) || !Finite(axis)) return;
  EmitFlash(point, 1.65f, 0.26f, effect_math::AngleOf(axis));
  // Ten arcs 13 degrees apart thrown backwards, against the axis: from -58.5 to +58.5 degrees.
  for (int i = 0; i < 10; ++i) {
    const Vec2 u = Rotate(-axis, 13 * (i - 4.5f));
    EmitArc(point, point + (1.05f + 1.15f * Noise(i + 1.0f)) * u, 0.2f, 0.03f, 2.5f * u);
  }
}

void VeduvezSkarveilVisuals::Block(Vec2 point, Vec2 axis) {
  Prepare();
  if (!Finite(point) || !Finite(axis)) return;
  EmitFlash(point, 1.05f, 0.2f, effect_math::AngleOf(axis));
  // Eight arcs thrown forwards along the axis, 24 degrees apart, from -84 to +84 degrees.
  for (int i = 0; i < 8; ++i) {
    const Vec2 u = Rotate(axis, 24 * (i - 3.5f));
    EmitArc(point, point + (0.55f + 0.9f * Noise(i + 6.0f)) * u, 0.18f, 0.026f, 1.4f * u);
  }
}

void VeduvezSkarveilVisuals::Impact(Vec2 point, Vec2 axis, VeduvezBody* victim) {
  Prepare();
  if (!Finite(point) || !Finite(axis)) return;
  const float angle = effect_math::AngleOf(axis);
  EmitFlash(point, 3.7f, 0.38f, angle);
  EmitFlash(point, 1.7f, 0.2f, angle + 90);
  // The step of 16.363636 is 360 / 22, so the arcs go once round the point, with noise breaking
  // the even spacing. generation_ is read inside the loop because EmitArc raises it, which moves
  // the seed on for each arc.
  for (int i = 0; i < 22; ++i) {
    const float G = static_cast<float>(generation_);
    const Vec2 u = Rotate(axis, 16.363636f * i + 18 * Noise(i + G));
    const float L = 0.9f + 1.6f * Noise(3.1f * i + G);
    EmitArc(point + 0.08f * u, point + L * u, 0.19f + 0.2f * Noise(i + 4.0f), 0.028f + 0.014f * Noise(i + 8.0f),
            u * (1.2f + 1.8f * Noise(static_cast<float>(i))));
  }
  if (!victim) return;
  const VeduvezCharacterVitals* vitals = victim->Vitals();
  const auto& parts = *victim->Parts();
  // Takes every second part, which halves the number of pool slots a hit uses on the body. Parts
  // without an enabled collider, or no longer linked to the body when vitals exist, get no arc.
  for (size_t index = 0; index < parts.size(); index += 2) {
    VeduvezPart* piece = parts[index].Get();
    if (!piece || !piece->Collider.Get() || !piece->Collider->Enabled()) continue;
    if (vitals && !vitals->IsLinkedToBody(static_cast<int>(index))) continue;
    // The end points given here serve the first drawing. From the next Tick on, the arc runs
    // between the primary part and this one, wherever they have moved.
    Arc& a = EmitArc(point, Flat(piece->OwnerPtr()->Position()), 0.36f + 0.16f * Noise(index + 12.0f), 0.023f, {});
    a.Following = true;
    const VeduvezPart* primary = victim->Primary();
    a.FollowStart = engine::Ref<engine::SceneObject>(primary ? primary->OwnerPtr() : piece->OwnerPtr());
    a.FollowEnd = engine::Ref<engine::SceneObject>(piece->OwnerPtr());
  }
}

// Lays discharges along the path the hand has covered since the last emission. A gap above 5
// counts as a jump: nothing is drawn across it and the trail restarts at the hand.
void VeduvezSkarveilVisuals::Trail(float dt) {
  trailClock_ += dt;
  if (!trailValid_) {
    trailValid_ = true;
    previousTrail_ = hand_;
  }
  const float g = Vec2::Distance(previousTrail_, hand_);
  if (g <= 5) {
    // Returning here leaves the start point and the clock alone, so short steps add up until 0.35
    // units or 0.025 seconds are reached.
    if (g < 0.35f && trailClock_ < 0.025f) return;
    if (g > 0.025f) {
      const Vec2 p = Rotate(direction_, 90);
      // One piece per started 0.65 units, at most six: a gap of 1.5 gives 3 pieces, a gap of 5
      // would need 8 and is held to 6.
      const int n = engine::mathf::Clamp(static_cast<int>(std::ceil(g / 0.65f)), 1, 6);
      for (int i = 0; i < n; ++i) {
        const Vec2 A = previousTrail_ + (hand_ - previousTrail_) * Clamp01((i + 1.0f) / n);
        const Vec2 B = previousTrail_ + (hand_ - previousTrail_) * Clamp01(static_cast<float>(i) / n);
        EmitArc(A, B, 0.24f, 0.03f, {});
        const Vec2 w = 0.7f * p * (Noise(generation_ + 2.0f) - 0.5f);
        EmitArc(A + w, B + w - 0.4f * direction_, 0.16f, 0.012f, -1.5f * direction_);
      }
    }
  }
  trailClock_ = 0;
  previousTrail_ = hand_;
}

void VeduvezSkarveilVisuals::Tick(float dt) {
  // Written as a negated comparison so that a NaN step is refused along with zero and negative
  // ones.
  if (!(dt > 0) || !root_.Get()) return;
  clock_ += dt;
  const float c = charge_, t = clock_;
  if (handVisible_) {
    const float s = (0.2f + 0.52f * c) * (1 + (0.08f + 0.045f * c) * std::sin(t * (38 + 16 * c)));
    attack_fx::Draw(core_.Get(), hand_, s, 230 * t, Color{1, 1, 1, 1});
    attack_fx::Draw(halo_.Get(), hand_, s * (3.2f + 0.75f * c), 0, Color{0.08f, 0.36f, 1.0f, 0.42f + 0.22f * c});
    attack_fx::Draw(cross_.Get(), hand_, Vec2(s * (dashing_ ? 4.8f : 3.2f + c), 0.24f * s),
                    effect_math::AngleOf(direction_) + (dashing_ ? 0.0f : 50.0f), Color{0.7f, 0.94f, 1.0f, 0.72f + 0.2f * c});
    if (dashing_) {
      attack_fx::Hide(chargeRing_.Get());
    } else {
      // The ring closes from 2.15 to 0.65 as e goes from 0 to 1. Its alpha follows a half sine of
      // the charge, so it is invisible at both no charge and full charge.
      const float e = effect_math::SS(c), R = 2.15f - 1.5f * e;
      attack_fx::Draw(chargeRing_.Get(), hand_, Vec2(R, 0.72f * R), 80 * t,
                      Color{0.18f, 0.62f, 1.0f, 0.36f * std::sin(engine::kPi * c)});
    }
    chargeEmissionClock_ += dt;
    // The clock restarts from zero, so a long frame yields one batch and no backlog. A batch has 2
    // arcs at no charge, 3 at half and 5 at full.
    if (chargeEmissionClock_ >= 0.045f && !dashing_) {
      chargeEmissionClock_ = 0;
      const int n = static_cast<int>(std::floor(3 * c)) + 2;
      for (int k = 0; k < n; ++k) {
        const float g = static_cast<float>(generation_ + 1);
        ++generation_;
        const Vec2 u = Rotate({1, 0}, 360 * Noise(g));
        EmitArc(hand_ + u * ((0.65f + 0.5f * c) * (0.7f + 0.5f * Noise(g + 2))), hand_ + u * (0.2f * s),
                0.12f + 0.1f * Noise(g + 3), 0.014f + 0.01f * c, -u * (0.2f + 0.7f * c));
      }
    }
    const Vec2 p = Rotate(direction_, 90);
    for (int k = 0; k < HandArcs; ++k) {
      // The seed changes 24 times a second, so the crackle keeps its pace at higher frame rates.
      // The 7 * k part gives the arcs of one frame different shapes.
      const float q = 17 * std::floor(24 * t) + 7.0f * k;
      Vec2 from = hand_ + 0.12f * s * Vec2(1, 0), to = hand_;
      // Arcs 0 to 9 fan out, backwards in a dash and all round otherwise. Arcs 10 and 11 run to
      // the elbow and 12 and 13 to the wrist, in pairs on both sides of the arm. The last four
      // jump off sideways at 35 and 75 percent of the way from hand to wrist.
      if (k < 10) {
        const Vec2 u = dashing_ ? Rotate(-direction_, 15 * (k - 4.5f) + 12 * Noise(q)) : Rotate({1, 0}, 36.0f * k + 34 * Noise(q));
        from = hand_ + 0.12f * s * u;
        to = hand_ + u * ((0.18f + (dashing_ ? 1.37f : 0.87f) * c) * (0.55f + 0.65f * Noise(q + 3)));
      } else if (k < 14) {
        const Vec2 o = (k % 2 == 0 ? 1.0f : -1.0f) * (k < 12 ? 0.07f : 0.16f) * p;
        from = hand_ + o;
        to = (k < 12 ? elbow_ : wrist_) + o;
      } else {
        from = hand_ + (k < 16 ? 0.35f : 0.75f) * (wrist_ - hand_);
        to = from + (0.2f + 0.32f * c) * Rotate(direction_, k % 2 == 0 ? 75.0f : -75.0f);
      }
      DrawArc(handArcs_[static_cast<size_t>(k)], from, to, 0.012f + 0.022f * c, 0.3f + 0.7f * c, q);
    }
    if (dashing_) Trail(dt);
  }
  sparks_.ForEachMade([&](Arc& a) {
    if (!a.Active) return;
    a.Age += dt;
    bool end = a.Age >= a.Life;
    Vec2 from = a.From + a.Velocity * a.Age, to = a.To + a.Velocity * a.Age;
    float seed = a.Seed;
    if (!end && a.Following) {
      const engine::SceneObject* s = a.FollowStart.Get();
      const engine::SceneObject* e = a.FollowEnd.Get();
      // An arc whose followed object is gone or inactive ends early instead of hanging in the air.
      if (!s || !e || !s->ActiveInHierarchy() || !e->ActiveInHierarchy()) {
        end = true;
      } else {
        from = Flat(s->Position());
        to = Flat(e->Position());
        seed = a.Seed + std::floor(22 * t);
      }
    }
    if (end) {
      HideArc(a);
      a.Active = false;
      a.FollowStart = {};
      a.FollowEnd = {};
      return;
    }
    // Age is below Life here, so the division is sound. Alpha falls to nothing, but the width
    // falls no lower than half.
    const float q = 1 - a.Age / a.Life;
    DrawArc(a, from, to, a.Width * (0.5f + 0.5f * q), q, seed);
  });
  flashes_.ForEachMade([&](Flash& f) {
    if (!f.Active) return;
    f.Age += dt;
    if (f.Age >= f.Life) {
      for (auto* r : {&f.Ring, &f.Flare, &f.Core}) attack_fx::Hide(r->Get());
      f.Active = false;
    } else {
      DrawFlash(f);
    }
  });
}

void VeduvezSkarveilVisuals::Clear() {
  HideHand();
  sparks_.Clear([this](Arc& a) {
    a.Active = false;
    a.FollowStart = {};
    a.FollowEnd = {};
    HideArc(a);
  });
  flashes_.Clear([](Flash& f) {
    f.Active = false;
    for (auto* r : {&f.Ring, &f.Flare, &f.Core}) attack_fx::Hide(r->Get());
  });
}

// Clear comes first, while the renderers still exist to be hidden; then the root, material and
// shared sprites are given up.
void VeduvezSkarveilVisuals::Release() {
  Clear();
  engine::Release(root_);
  engine::Release(lineMaterial_);
  attack_fx::ReleaseShared(glowSprite_);
  attack_fx::ReleaseShared(ringSprite_);
  // Every pool forgets its renderers, so a later show builds new ones instead of touching destroyed ones.
  sparks_.Release();
  flashes_.Release();
  for (Arc& a : handArcs_) a = Arc{};
  for (auto* r : {&core_, &halo_, &cross_, &chargeRing_}) *r = {};
}

int VeduvezSkarveilVisuals::ActiveSparks() const {
  return sparks_.Count([](const Arc& a) { return a.Active; });
}
int VeduvezSkarveilVisuals::ActiveFlashes() const {
  return flashes_.Count([](const Flash& f) { return f.Active; });
}
