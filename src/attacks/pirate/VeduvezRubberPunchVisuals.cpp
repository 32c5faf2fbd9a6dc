/*
 * Draws a stretching arm with a fist at its end, the air that gathers before a punch and the
 * bursts around it. ShowCharge and ShowArm store a pose and set flags, and Tick draws from them:
 * the charge, then the arm, then the echoes, so an echo emitted while drawing appears in the same
 * tick. Emit puts short-lived sprites into a pool, and AgeEchoes moves and fades them
 * independently, so they can outlast the arm or charge that made them. The lines share points_ as
 * a scratch buffer, and the swing and flight trails share previousFist_ and ghostAge_.
 */
#include "attacks/pirate/VeduvezRubberPunchVisuals.h"

#include <cmath>
#include <string>

#include "attacks/VeduvezAttackEffects.h"
#include "effects/VeduvezShooting.h"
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
using engine::mathf::Clamp;
using engine::mathf::Clamp01;

namespace {
constexpr float kPi = engine::kPi;
float Smooth(float x) { return engine::mathf::SmoothStep01(x); }
float AngleOf(Vec2 v) { return std::atan2(v.y, v.x) * engine::kRad2Deg; }
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
}  // namespace

// ---- art ----

std::vector<Pixel> VeduvezRubberPunchVisuals::FistPixels() {
  constexpr int W = FistWidth, H = FistHeight;
  // The silhouette is a union of simple shapes in pixel coordinates. It reads no pixels, so the
  // outline test below may ask about points outside the picture.
  auto inside = [](int x, int y) {
    if (x < 3 || x > 44 || y < 4 || y > 35) return false;
    const bool cuff = x <= 21 && y >= 12 && y <= 26;
    const float hx = (x - 25.0f), hy = (y - 11.0f);
    const bool heel = hx * hx / 100 + hy * hy / 36 <= 1;
    const bool body = x >= 17 && x <= 38 && y >= 8 && y <= 33;
    // The last three columns are cut at rows 13-14, 20-21 and 27-28, which leaves gaps between the
    // fingertips.
    const bool fingers = (x >= 32 && x <= 40 && y >= 12 && y <= 32) ||
                         (x >= 41 && x <= 43 && y >= 12 && y <= 32 && y % 7 != 0 && y % 7 != 6);
    return cuff || heel || body || fingers;
  };
  std::vector<Pixel> px(static_cast<size_t>(W) * H, Pixel(0, 0, 0, 0));
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      if (!inside(x, y)) continue;
      Color c;
      // A pixel with an outside neighbour two steps away becomes ink, which gives an outline two
      // pixels thick. On the cuff's left end, x = 3 and x = 4 are ink, while x = 5 looks back to x
      // = 3 and is filled.
      if (!inside(x - 2, y) || !inside(x + 2, y) || !inside(x, y - 2) || !inside(x, y + 2)) {
        c = Ink;
      } else {
        c = y <= 11 ? SkinShade : (y <= 28 ? Skin : SkinLight);
        const bool crease = (x >= 35 && x <= 38 && y >= 13 && y <= 29) ||
                            (x >= 27 && x <= 35 && (y == 17 || y == 24)) || (x >= 20 && x <= 32 && y >= 9 && y <= 11);
        if (crease) c = SkinShade;
        if (x >= 29 && x <= 33 && y >= 28 && y <= 31) c = Color::White();
      }
      px[static_cast<size_t>(y) * W + x] = engine::ToColor32(c);
    }
  return px;
}

std::vector<Pixel> VeduvezRubberPunchVisuals::EffectPixels(Art kind) {
  constexpr int S = EffectSize;
  // The pixels are white and the shape lives in alpha alone, so one picture can serve each tint
  // passed to Emit.
  std::vector<Pixel> px(static_cast<size_t>(S) * S);
  for (int row = 0; row < S; ++row)
    for (int column = 0; column < S; ++column) {
      const float u = (column + 0.5f) / S * 2 - 1, v = (row + 0.5f) / S * 2 - 1;
      const float r = std::sqrt(u * u + v * v), theta = std::atan2(v, u);
      float a = 0;
      switch (kind) {
        case Art::Ring: {
          // A thin band at radius 0.78 with seven slight ripples. Alpha falls to about 0.37 at
          // 0.03 to either side.
          const float d = 34 * (r + 0.012f * std::sin(7 * theta) - 0.78f);
          a = std::exp(-d * d);
          break;
        }
        case Art::Glow:
          // The second factor fades from radius 0.8 and reaches zero at 1, so the glow has no
          // visible square edge.
          a = std::exp(-6 * r * r) * Clamp01(5 * (1 - r));
          break;
        case Art::Streak: {
          const float s = 1 - std::fabs(u);
          // The half height is 0.16 * s, so the streak is thickest in the middle and tapers to a
          // point at both ends.
          a = Clamp01(5 * s) * Clamp01(45 * (0.16f * s - std::fabs(v)));
          break;
        }
        case Art::Star:
          // The absolute cosine peaks ten times per turn, giving ten spikes that reach radius 0.89
          // from a core of 0.25. The high power keeps the spikes narrow.
          a = Clamp01(35 * (0.64f * std::pow(std::fabs(std::cos(5 * theta)), 10.0f) + 0.25f - r));
          break;
        default:
          break;
      }
      px[static_cast<size_t>(row) * S + column] = Pixel(255, 255, 255, engine::ToByte(a));
    }
  return px;
}

// ---- building ----

VeduvezRubberPunchVisuals::VeduvezRubberPunchVisuals(engine::SceneObject* owner, engine::SpriteRenderer* reference)
    : owner_(owner), reference_(reference) {}

VeduvezRubberPunchVisuals::~VeduvezRubberPunchVisuals() = default;

int VeduvezRubberPunchVisuals::SortingLayer() const {
  const engine::SpriteRenderer* ref = reference_.Get();
  return ref ? ref->SortingLayer() : 0;
}

std::vector<attack_fx::ArtPiece> VeduvezRubberPunchVisuals::ArtPieces() {
  std::vector<attack_fx::ArtPiece> art;
  // Starts at 1 because slot 0 is the fist, which has its own painter. Piece k - 1 therefore
  // belongs in sprites_[k], as Prepare stores it, and the lambda takes k by value because the loop
  // variable changes.
  for (int k = 1; k < 5; ++k)
    art.push_back(attack_fx::SquareArt("Rubber punch effect " + std::to_string(k - 1), EffectSize, EffectSize,
                                       [k] { return EffectPixels(static_cast<Art>(k)); }, true));
  return art;
}

void VeduvezRubberPunchVisuals::Prepare() {
  if (root_.Get()) return;
  const engine::SpriteRenderer* ref = reference_.Get();
  const std::shared_ptr<engine::Material> shared = ref ? ref->SharedMaterial() : engine::Material::Default();
  const int layer = SortingLayer();
  // The pictures have a guard of their own, so rebuilding the scene objects does not paint them
  // again while they are still held.
  if (!sprites_[0]) {
    sprites_[0] = attack_fx::SpriteFromPixels(FistPixels(), FistWidth, FistHeight, FistWidth, "Rubber punch fist",
                                              engine::FilterMode::Point);
    const std::vector<attack_fx::ArtPiece> art = ArtPieces();
    for (size_t k = 0; k < art.size(); ++k) sprites_[k + 1] = attack_fx::SharedSprite(art[k]);
  }
  lineMaterial_ = attack_fx::CopyMaterial(ref, engine::Texture::White(), "Rubber punch ribbons");

  // The atmosphere root has no parent, while the arm hangs under the owner. Release must therefore
  // destroy both.
  engine::SceneObject* root = engine::SceneObject::Create("Rubber punch atmosphere");
  root_.Reset(root);
  engine::SceneObject* arm = engine::SceneObject::Create("Rubber punch arm", owner_.Get());
  arm->SetLocalPosition(Vec3(0, 0, 0));
  arm->SetLocalRotation(0);
  arm->SetLocalScale({1, 1});
  // The group takes the reference's layer and order, so the small orders 0 to 5 used below only
  // rank the arm's own parts.
  auto* group = arm->AddComponent<engine::SortingGroup>();
  group->SetSortingLayer(layer);
  group->SetSortingOrder(ref ? ref->SortingOrder() : 0);
  armRoot_.Reset(arm);

  auto sprite = [&](engine::SceneObject* parent, const char* name, Art art, int order) {
    engine::SpriteRenderer* r =
        attack_fx::MakeSpriteRenderer(parent, name, sprites_[static_cast<size_t>(art)], layer, order);
    r->SetSharedMaterial(shared);
    return engine::Ref<engine::SpriteRenderer>(r);
  };
  auto line = [&](engine::SceneObject* parent, const std::string& name, int order) {
    return engine::Ref<engine::LineRenderer>(attack_fx::MakeLine(parent, name, lineMaterial_, layer, order, Nodes, 4, 3));
  };
  for (int k = 0; k < 4; ++k) arm_[static_cast<size_t>(k)] = line(arm, "Rubber arm layer " + std::to_string(k), k);
  fistRenderer_ = sprite(arm, "Rubber fist", Art::Fist, 5);
  for (int c = 0; c < 2; ++c) coils_[static_cast<size_t>(c)] = line(root, "Punch spiral wind " + std::to_string(c), 25004 + c);
  for (int i = 0; i < 3; ++i)
    chargeArcs_[static_cast<size_t>(i)] = line(root, "Punch gathering air " + std::to_string(i), 25007 + i);
  chargeGlow_ = sprite(root, "Punch charge glow", Art::Glow, 25003);
  pressureRing_ = sprite(root, "Punch pressure front", Art::Ring, 25006);
}

// ---- what the attack calls ----

void VeduvezRubberPunchVisuals::ShowCharge(Vec2 point, Vec2 direction, float strength) {
  // Prepare does nothing while the root exists, so it can be called each time the charge is shown.
  Prepare();
  chargePoint_ = point;
  chargeAxis_ = direction;
  charging_ = true;
  charge_ = Clamp01(strength);
}

// Leaves a streak behind a moving fist, at most one per 0.025 s. The first call after HideArm only
// records the position, since there is no earlier point to measure from.
void VeduvezRubberPunchVisuals::ShowSwing(Vec2 point, float dt) {
  Prepare();
  HideCharge();
  if (!(dt > 0)) return;
  if (!previousFistValid_) {
    previousFist_ = point;
    previousFistValid_ = true;
    return;
  }
  ghostAge_ += dt;
  if (ghostAge_ < 0.025f) return;
  const Vec2 moved = point - previousFist_;
  const float d = moved.Length();
  if (d > 0.08f) {
    const Vec2 u = moved / d;
    // The streak lies halfway along the path and is as long as the move allows: a move of 0.5
    // gives 0.9, and the limits are 0.4 and 1.8.
    Emit(Art::Streak, Lerp(point, previousFist_, 0.5f), u * -1.5f, {Clamp(1.8f * d, 0.4f, 1.8f), 0.16f},
         {0.25f, 0.025f}, attack_fx::WithAlpha(Wind, 0.7f), 0.12f, AngleOf(u), 0);
  }
  previousFist_ = point;
  ghostAge_ = 0;
}

void VeduvezRubberPunchVisuals::Launch(Vec2 point, Vec2 d) {
  Prepare();
  HideCharge();
  // Starting the trail here makes the first flight ghost measure from the launch point and not
  // from a leftover swing position.
  previousFist_ = point;
  previousFistValid_ = true;
  ghostAge_ = 0;
  const float a = AngleOf(d);
  Emit(Art::Ring, point, d * -0.5f, {0.25f, 0.8f}, {0.65f, 2}, Wind, 0.24f, a, 0);
  Emit(Art::Star, point, {}, {0.85f, 0.85f}, {0.2f, 0.2f}, SkinLight, 0.12f, 12, 0);
  // Nine streaks fan out backwards, 13 degrees apart and up to 52 degrees to each side. Adding 4
  // keeps c from going negative; it cycles 0, 1, 2, so speeds run 3, 4, 5 and every third streak
  // is gold.
  for (int k = -4; k <= 4; ++k) {
    const Vec2 v = (d * -1.0f).Rotated(13.0f * k);
    const int c = (k + 4) % 3;
    Emit(Art::Streak, point + v * 0.25f, v * (3.0f + c), {1.4f, 0.22f}, {0.4f, 0.08f}, c == 0 ? Gold : Wind, 0.22f,
         AngleOf(v), 0);
  }
}

// Stores the pose for the next Tick. The direction is used as given, so it should have length 1:
// offsets such as the wrist and the coil ends are multiples of it.
void VeduvezRubberPunchVisuals::ShowArm(Vec2 source, Vec2 point, Vec2 direction, bool movingOut, float returnProgress) {
  Prepare();
  HideCharge();
  elbow_ = source;
  fist_ = point;
  axis_ = direction;
  extending_ = movingOut;
  retract_ = returnProgress;
  showingArm_ = true;
}

void VeduvezRubberPunchVisuals::Impact(Vec2 point, Vec2 d) {
  Prepare();
  HideCharge();
  const float a = AngleOf(d);
  Emit(Art::Glow, point, {}, {3.2f, 3.2f}, {1.4f, 1.4f}, {1, 0.77f, 0.4f, 0.65f}, 0.2f, 0, 0);
  Emit(Art::Star, point, {}, {1.65f, 1.65f}, {2.7f, 2.7f}, Gold, 0.14f, a + 18, 0);
  Emit(Art::Star, point, {}, {0.95f, 0.95f}, {1.8f, 1.8f}, Color::White(), 0.09f, a, 0);
  // The three rings start 0, 0.045 and 0.07 s after the hit, so they spread as separate waves.
  Emit(Art::Ring, point, d * 0.7f, {0.25f, 0.8f}, {1.4f, 4.2f}, Wind, 0.36f, a, 0);
  Emit(Art::Ring, point, d * -0.4f, {0.55f, 0.55f}, {3.8f, 3.8f}, {1, 0.91f, 0.68f, 0.9f}, 0.32f, a, 0.045f);
  Emit(Art::Ring, point, d * 1.8f, {0.2f, 0.6f}, {0.9f, 3}, Color::White(), 0.25f, a, 0.07f);
  for (int i = 0; i < 20; ++i) {
    // Steps of 137.508 degrees, the golden angle, spread the streaks around the full circle
    // without lining up: the first four point at 0, 137.5, 275 and 52.5 degrees from d.
    const Vec2 v = d.Rotated(137.508f * i);
    Emit(Art::Streak, point + v * 0.2f, v * (3 + 1.4f * (i % 5)), {1.1f + 0.3f * (i % 3), 0.18f}, {0.3f, 0.05f},
         i % 4 == 0 ? Gold : Wind, 0.2f + 0.055f * (i % 4), AngleOf(v), 0);
  }
}

// Called by the swing, launch, arm and impact calls too, so the gathering effect stops as soon as
// the punch moves on.
void VeduvezRubberPunchVisuals::HideCharge() {
  charging_ = false;
  attack_fx::Hide(chargeGlow_.Get());
  for (auto& line : chargeArcs_) attack_fx::Hide(line.Get());
}

// Forgetting the previous fist position stops the next punch from drawing a trail from where this
// one ended. Echoes already in the pool go on fading.
void VeduvezRubberPunchVisuals::HideArm() {
  HideCharge();
  previousFistValid_ = showingArm_ = extending_ = false;
  for (auto& line : arm_) attack_fx::Hide(line.Get());
  for (auto& line : coils_) attack_fx::Hide(line.Get());
  attack_fx::Hide(fistRenderer_.Get());
  attack_fx::Hide(pressureRing_.Get());
}

// Unlike HideArm, this also ends the echoes at once. The objects and pictures stay for the next
// use.
void VeduvezRubberPunchVisuals::Clear() {
  HideArm();
  emissionAge_ = ghostAge_ = 0;
  echoes_.Clear([](Echo& e) {
    e.Active = false;
    attack_fx::Hide(e.Renderer.Get());
  });
}

void VeduvezRubberPunchVisuals::Release() {
  Clear();
  // The scene objects go before the material and sprites they draw with.
  engine::Release(root_);
  engine::Release(armRoot_);
  engine::Release(lineMaterial_);
  // The fist was made for this object alone, while the other pictures came from SharedSprite, so
  // they are released by different calls.
  VeduvezShooting::ReleaseSprite(sprites_[0]);
  for (size_t k = 1; k < sprites_.size(); ++k) attack_fx::ReleaseShared(sprites_[k]);
  // The echo renderers lay under the atmosphere root.
  echoes_.Release();
  fistRenderer_.Reset();
  chargeGlow_.Reset();
  pressureRing_.Reset();
  for (auto& l : arm_) l.Reset();
  for (auto& l : coils_) l.Reset();
  for (auto& l : chargeArcs_) l.Reset();
}

// ---- drawing ----

void VeduvezRubberPunchVisuals::Emit(Art sprite, Vec2 point, Vec2 velocity, Vec2 startSize, Vec2 endSize, Color tint,
                                     float life, float angle, float delay) {
  if (!root_.Get()) return;
  const int slot = echoes_.Next();
  // The lambda sets up a slot's renderer; the fields are rewritten below on each use, so nothing
  // of the slot's last echo carries over.
  Echo& e = echoes_.Use(slot, [&](Echo& r, int s) {
    r.Renderer.Reset(attack_fx::MakeSpriteRenderer(root_.Get(), "Punch echo " + std::to_string(s), nullptr,
                                                   SortingLayer(), 25005));
    if (const engine::SpriteRenderer* ref = reference_.Get()) r.Renderer->SetSharedMaterial(ref->SharedMaterial());
  });
  if (engine::SpriteRenderer* r = e.Renderer.Get()) {
    r->SetSprite(sprites_[static_cast<size_t>(sprite)]);
    // Stays off until AgeEchoes draws it, or the new picture would show at the slot's old place,
    // and a delayed echo would show too early.
    r->SetEnabled(false);
    // A fist turned to face left would be upside down, so it is mirrored. DrawArm does the same
    // for the live fist.
    r->SetFlipY(sprite == Art::Fist && std::cos(angle * engine::kDeg2Rad) < 0);
  }
  e.Sprite = sprite;
  e.Point = point;
  e.Velocity = velocity;
  e.StartSize = startSize;
  e.EndSize = endSize;
  e.Tint = tint;
  e.Life = life;
  e.Angle = angle;
  e.Delay = delay;
  e.Age = 0;
  e.Active = true;
}

int VeduvezRubberPunchVisuals::ActiveEchoes() const {
  return echoes_.Count([](const Echo& e) { return e.Active; });
}

// Draws whatever points_ holds, so the caller must fill all Nodes entries first and call this
// before filling them for another line.
void VeduvezRubberPunchVisuals::SetLine(engine::LineRenderer* line, float startWidth, float endWidth, Color tint) {
  attack_fx::DrawLine(line, points_.data(), Nodes, startWidth, endWidth, tint, tint);
}

void VeduvezRubberPunchVisuals::Tick(float dt) {
  if (!root_.Get()) return;
  clock_ += dt;
  if (charging_) DrawCharge(dt);
  if (showingArm_) DrawArm(dt);
  AgeEchoes(dt);
}

void VeduvezRubberPunchVisuals::DrawCharge(float dt) {
  const float S = (1 + 0.06f * charge_ * std::sin(37 * clock_)) * (0.55f + 0.8f * charge_);
  attack_fx::Draw(chargeGlow_.Get(), chargePoint_, S, 0, {1, 0.8f, 0.48f, 0.12f + 0.22f * charge_});
  for (int i = 0; i < 3; ++i) {
    const float w = i % 2 == 0 ? 8.0f : -9.0f;
    // The arcs close in as the charge grows: their radii go from 0.85, 1.01 and 1.17 down to 0.43,
    // 0.59 and 0.75. The middle one turns the other way.
    const float rho = 0.16f * i + 0.85f - 0.42f * charge_;
    for (int j = 0; j < Nodes; ++j) {
      const float theta = 3.8f * j / 31 + 2.1f * i + w * clock_;
      points_[static_cast<size_t>(j)] = Vec3(chargePoint_ + Vec2(std::cos(theta), std::sin(theta)) * rho, 0);
    }
    SetLine(chargeArcs_[static_cast<size_t>(i)].Get(), 0.018f + 0.025f * charge_, 0.005f,
            attack_fx::WithAlpha(Wind, 0.2f + 0.65f * charge_));
  }
  emissionAge_ += dt;
  if (emissionAge_ >= 0.035f) {
    emissionAge_ = 0;
    // Each streak starts outside and flies inwards. At full charge it starts 1.15 away and, slowed
    // by AgeEchoes, covers about 0.41 in its 0.19 s.
    const Vec2 v = chargeAxis_.Rotated(137.508f * sequence_++);
    Emit(Art::Streak, chargePoint_ + v * (0.8f + 0.35f * charge_), v * -3.0f, {0.55f, 0.13f}, {0.15f, 0.035f}, Wind,
         0.19f, AngleOf(v), 0);
  }
}

void VeduvezRubberPunchVisuals::DrawArm(float dt) {
  const Vec2 n{-axis_.y, axis_.x};
  // The fist shrinks from 0.82 to 0.32 as the arm comes back, and the wrist offset shrinks with it
  // so the arm stays attached.
  const float s = 0.82f - 0.5f * Smooth(retract_);
  const float L = (fist_ - elbow_).Length();
  const Vec2 wrist = fist_ - axis_ * (0.32f * s);
  // On the way out the arm only trembles by 0.025. On the way back the wobble swells and dies with
  // the return: at L = 2 it peaks at 0.24 halfway, and it is capped at 0.32 for long arms.
  const float A = retract_ > 0 ? std::min(0.12f * L, 0.32f) * std::sin(kPi * retract_) : 0.025f;
  // The arm thins as it stretches: 0.23 at no length, 0.195 at 6 and 0.16 from 12 on.
  const float h = 0.23f - 0.07f * std::min(L / 12, 1.0f);
  struct Ribbon {
    float width;
    Color tint;
    float offset;
  };
  // Painted from widest to narrowest: the ink shows 0.0275 past each side of the shade as an
  // outline, and the lighter bands are shifted sideways to look lit from one side.
  const Ribbon ribbons[4] = {{h + 0.055f, Ink, 0}, {h, SkinShade, 0}, {0.65f * h, Skin, 0.025f}, {0.035f, SkinLight, 0.065f}};
  for (int k = 0; k < 4; ++k) {
    for (int j = 0; j < Nodes; ++j) {
      // The divisor 31 has to match Nodes - 1, or the line stops short of the wrist or overshoots
      // it.
      const float u = j / 31.0f;
      // The first sine is zero at both ends, which pins the wave at elbow and wrist while the
      // second one runs towards the fist.
      const float side = ribbons[k].offset + A * std::sin(kPi * u) * std::sin(3 * kPi * u - 24 * clock_);
      points_[static_cast<size_t>(j)] = Vec3(elbow_ + (wrist - elbow_) * u + n * side, 0);
    }
    SetLine(arm_[static_cast<size_t>(k)].Get(), ribbons[k].width, 0.85f * ribbons[k].width, ribbons[k].tint);
  }
  if (engine::SpriteRenderer* fist = fistRenderer_.Get()) {
    fist->SetFlipY(axis_.x < 0);
    attack_fx::Draw(fist, fist_, s, AngleOf(axis_), Color::White());
  }
  const bool coils = extending_ && L >= 1.2f;
  for (int c = 0; c < 2; ++c) {
    engine::LineRenderer* coil = coils_[static_cast<size_t>(c)].Get();
    if (!coils) {
      attack_fx::Hide(coil);
      continue;
    }
    const Vec2 end = fist_ - axis_ * 0.3f;
    for (int j = 0; j < Nodes; ++j) {
      const float u = j / 31.0f;
      // The two coils are half a turn apart, so they cross like strands, with three turns along
      // the arm.
      const float side = std::sin(kPi * u) * (0.23f + 0.12f * u) * std::sin(c * kPi + 6 * kPi * u - 32 * clock_);
      points_[static_cast<size_t>(j)] = Vec3(elbow_ + (end - elbow_) * u + n * side, 0);
    }
    SetLine(coil, 0.025f, 0.012f, attack_fx::WithAlpha(Wind, 0.6f));
  }
  if (extending_)
    attack_fx::Draw(pressureRing_.Get(), fist_ + axis_ * 0.12f, {0.32f, 1.05f + 0.1f * std::sin(35 * clock_)},
                    AngleOf(axis_), attack_fx::WithAlpha(Wind, 0.8f));
  else
    attack_fx::Hide(pressureRing_.Get());
  ghostAge_ += dt;
  if (ghostAge_ >= 0.025f && dt > 0 && extending_) {
    ghostAge_ = 0;
    // A slow fist leaves no ghosts, so they do not pile up on top of it.
    if (previousFistValid_ && (fist_ - previousFist_).Length() > 0.12f) {
      const float a = AngleOf(axis_);
      Emit(Art::Fist, previousFist_ + (fist_ - previousFist_) * 0.25f, axis_ * -0.8f, {0.76f, 0.76f}, {0.57f, 0.57f},
           {1, 0.83f, 0.62f, 0.3f}, 0.13f, a, 0);
      // The side streaks alternate between the two sides of the arm.
      const float sigma = sequence_++ % 2 == 0 ? 0.55f : -0.55f;
      Emit(Art::Streak, fist_ - axis_ * 0.8f + n * sigma, axis_ * -4.0f, {1.7f, 0.13f}, {0.5f, 0.04f}, Wind, 0.16f, a,
           0);
    }
    previousFist_ = fist_;
    previousFistValid_ = true;
  }
}

void VeduvezRubberPunchVisuals::AgeEchoes(float dt) {
  echoes_.ForEachMade([dt](Echo& e) {
    if (!e.Active) return;
    e.Age += dt;
    // Negative while the delay lasts; the echo is then kept hidden but stays active.
    const float t = e.Age - e.Delay;
    engine::SpriteRenderer* r = e.Renderer.Get();
    if (t < 0) {
      attack_fx::Hide(r);
      return;
    }
    // A life of zero or less counts as finished and avoids the division.
    const float p = e.Life > 0 ? t / e.Life : 1;
    if (p >= 1) {
      e.Active = false;
      attack_fx::Hide(r);
      return;
    }
    // Growth is quick at first and then eases off. Halfway through its life an echo has made 75
    // percent of its size change and kept 25 percent of its alpha, so a ring going from 0.55 to
    // 3.8 measures about 2.99.
    const float grow = 1 - (1 - p) * (1 - p);
    const Vec2 size = e.StartSize + (e.EndSize - e.StartSize) * grow;
    // Dividing by 1 + 2t acts as drag: the path flattens out and stays below half the velocity.
    attack_fx::Draw(r, e.Point + e.Velocity * (t / (1 + 2 * t)), size, e.Angle,
                    attack_fx::WithAlpha(e.Tint, e.Tint.a * (1 - p) * (1 - p)));
  });
}
