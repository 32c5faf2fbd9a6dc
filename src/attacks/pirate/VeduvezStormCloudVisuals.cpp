/*
 * Draws a storm cloud from five stacked sprite layers plus two pools of short-lived sprites, one
 * for rain and one for ground flashes. Show, SetStriking, GroundFlash and Dismiss mostly set state
 * and timers; Tick then advances the clocks and turns them into positions, sizes and alphas. Show
 * and GroundFlash build the layers through Prepare, and until that has happened Tick does nothing.
 * dismissLeft_ doubles as a flag: -1 means no dismissal is running, and zero or more is the fade
 * time left. Cloud and rain share that fade, while ground flashes run on their own age.
 */
#include "attacks/pirate/VeduvezStormCloudVisuals.h"

#include <algorithm>
#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/pirate/VeduvezPirateFx.h"
#include "effects/VeduvezEffectMath.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using engine::Color;
using engine::Vec2;
using engine::mathf::Clamp01;
using effect_math::SS;
using pirate_fx::BackOut;
using pirate_fx::Noise;

const Color VeduvezStormCloudVisuals::Body{0.33f, 0.37f, 0.5f, 0.97f};
const Color VeduvezStormCloudVisuals::Rim{0.62f, 0.7f, 0.88f, 0.95f};
const Color VeduvezStormCloudVisuals::Glow{0.5f, 0.72f, 1, 1};
const Color VeduvezStormCloudVisuals::Interior{0.82f, 0.93f, 1, 1};
const Color VeduvezStormCloudVisuals::Pillar{0.72f, 0.87f, 1, 1};

namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

constexpr auto DrawAt = &VeduvezFloatingEffect::Draw;

}  // namespace

VeduvezStormCloudVisuals::VeduvezStormCloudVisuals(engine::SceneObject* owner, engine::SpriteRenderer* reference)
    : frame_(owner, reference, 1) {}

VeduvezStormCloudVisuals::~VeduvezStormCloudVisuals() = default;

std::vector<engine::Color32> VeduvezStormCloudVisuals::Paint(int kind) {
  if (kind != 0) return VeduvezFloatingEffect::GlowPixels();
  // Each row is a blob's centre x, centre y and radius, in a square that runs from -1 to 1 with y
  // pointing up.
  static constexpr float Blobs[8][3] = {{-0.52f, -0.02f, 0.34f}, {-0.20f, 0.16f, 0.44f}, {0.16f, 0.08f, 0.42f},
                                        {0.50f, -0.04f, 0.30f},  {-0.36f, 0.20f, 0.26f}, {0.02f, 0.30f, 0.28f},
                                        {0.36f, 0.18f, 0.24f},   {-0.02f, -0.12f, 0.46f}};
  std::vector<engine::Color32> px(Side * Side);
  for (int i = 0; i < Side; ++i)
    for (int j = 0; j < Side; ++j) {
      const float x = 2 * (j + 0.5f) / Side - 1, y = 2 * (i + 0.5f) / Side - 1;
      float cover = 0;
      for (const auto& b : Blobs) {
        const float d = std::hypot(x - b[0], y - b[1]);
        // The strongest blob wins rather than the sum, so overlaps leave no bright seams. Cover
        // stays at 1 out to about 0.62 of the radius (1 - 1/2.6) and reaches 0 at the radius.
        cover = std::max(cover, Clamp01(2.6f * (1 - d / b[2])));
      }
      const float e = SS(cover);
      // Rim colour appears only below y = -0.18 and grows downward: at y = -0.58 the factor is 1.9
      // * 0.4 = 0.76. This lights the underside of the cloud.
      const float under = Clamp01(1.9f * (-0.18f - y));
      const float m = Clamp01(under * (0.35f + 0.65f * e));
      const Color c{Lerp(Body.r, Rim.r, m), Lerp(Body.g, Rim.g, m), Lerp(Body.b, Rim.b, m), 0.97f * e};
      px[static_cast<size_t>(i * Side + j)] = engine::ToColor32(c);
    }
  return px;
}

float VeduvezStormCloudVisuals::Fade() const { return dismissLeft_ < 0 ? 1.0f : Clamp01(dismissLeft_ / DismissSeconds); }

float VeduvezStormCloudVisuals::AppearScale() const { return BackOut(appear_ / AppearSeconds); }

// The 1.5 power makes the flash drop quickly at first: with half the time left the strength is
// about 0.35, not 0.5.
float VeduvezStormCloudVisuals::FlashStrength() const {
  return flashLeft_ <= 0 ? 0.0f : std::pow(Clamp01(flashLeft_ / FlashSeconds), 1.5f);
}

float VeduvezStormCloudVisuals::InteriorGlow() const {
  // The glow ramps up during the last 0.18 s before the expected bolt. With a cadence of 0.25 the
  // ramp starts once cycle_ passes 0.07, and OnBolt puts cycle_ back to 0.
  const float strike = striking_ ? 0.7f * SS((cycle_ - (cadence_ - 0.18f)) / 0.18f) : 0.0f;
  return Clamp01(strike + 0.2f * charge_ + 0.5f * flickerLeft_ / 0.09f + 0.65f * FlashStrength());
}

std::vector<attack_fx::ArtPiece> VeduvezStormCloudVisuals::ArtPieces() {
  return {attack_fx::SquareArt("Storm cloud", Side, Side, [] { return Paint(0); }, true), VeduvezFloatingEffect::GlowArt()};
}

// Show and GroundFlash both come through here, so whichever runs first creates the layers. The
// last argument of Layer is the draw order, back to front, and matches the number the draw calls
// pass later.
void VeduvezStormCloudVisuals::Prepare() {
  if (!frame_.Build("Storm cloud effects")) return;
  cloudSprite_ = attack_fx::SharedSprite(ArtPieces()[0]);
  glowSprite_ = VeduvezFloatingEffect::SharedGlow();
  back_ = frame_.Layer("Storm cloud back mass", cloudSprite_, 0);
  belly_ = frame_.Layer("Storm charge glow", glowSprite_, 1);
  mass_ = frame_.Layer("Storm cloud mass", cloudSprite_, 2);
  interior_ = frame_.Layer("Storm inner charge", glowSprite_, 3);
  flash_ = frame_.Layer("Storm strike flash", glowSprite_, 4);
}

// Can be called repeatedly to move the cloud or change its charge: the pop-in restarts only if the
// cloud was not visible. A call during a dismissal cancels it and keeps the cloud at its current
// appear age. A power that is not finite counts as 0.
void VeduvezStormCloudVisuals::Show(Vec2 at, float power) {
  Prepare();
  if (!visible_) appear_ = 0;
  point_ = at;
  visible_ = true;
  charge_ = Clamp01(std::isfinite(power) ? power : 0.0f);
  dismissLeft_ = -1;
}

void VeduvezStormCloudVisuals::SetStriking(float interval) {
  striking_ = true;
  // The floor of 0.25 keeps the cadence longer than the 0.18 s glow ramp. Starting cycle_ at the
  // full cadence means the glow is already up for the first bolt.
  cycle_ = cadence_ = std::max(std::isfinite(interval) ? interval : 0.0f, 0.25f);
}

void VeduvezStormCloudVisuals::GroundFlash(Vec2 at) {
  Prepare();
  // The callback gives a pool slot its two renderers. All other fields are set below on every use,
  // because a slot may still hold an earlier flash.
  Ground& g = grounds_.Use(grounds_.Next(), [this](Ground& made, int) {
    made.Pillar = frame_.Layer("Storm ground pillar", glowSprite_, 1);
    made.Core = frame_.Layer("Storm ground scorch", glowSprite_, 2);
  });
  g.Point = at;
  g.Age = 0;
  g.Life = 0.38f;
  g.Active = true;
}

// Starts the fade-out, and a second call does not restart the countdown. visible_ stays true so
// that Tick keeps drawing until the fade ends.
void VeduvezStormCloudVisuals::Dismiss() {
  if (!visible_ && dismissLeft_ < 0) return;
  if (dismissLeft_ < 0) dismissLeft_ = DismissSeconds;
  visible_ = true;
  striking_ = false;
}

void VeduvezStormCloudVisuals::Tick(float dt) {
  // Written as !(dt > 0) so that a NaN step is rejected together with zero and negative ones.
  if (!(dt > 0) || !std::isfinite(dt) || !frame_.Built()) return;
  clock_ += dt;
  frame_.Follow();
  if (flashLeft_ > 0) flashLeft_ -= dt;
  TickAmbient(dt);
  if (dismissLeft_ >= 0) {
    dismissLeft_ -= dt;
    // Resetting the timer to -1 makes Fade return 1 again, so visible_ has to drop in the same
    // step and before drawing; otherwise the cloud would show for a frame at full strength.
    if (dismissLeft_ <= 0) {
      dismissLeft_ = -1;
      visible_ = false;
    }
  }
  if (visible_) {
    appear_ += dt;
    DrawCloud();
    TickRain(dt);
  } else {
    for (auto* r : {&back_, &belly_, &mass_, &interior_, &flash_}) attack_fx::Hide(r->Get());
    rainClock_ = 0;
  }
  const float fade = Fade();
  streaks_.ForEachMade([&](Streak& s) {
    if (!s.Active) return;
    s.Age += dt;
    // Streaks disappear with the cloud, whereas the ground flashes below ignore visible_ and play
    // out their full life.
    if (s.Age >= s.Life || !visible_) {
      HideStreak(s);
      return;
    }
    s.Point += s.Velocity * dt;
    DrawStreak(s, fade);
  });
  grounds_.ForEachMade([&](Ground& g) {
    if (!g.Active) return;
    g.Age += dt;
    if (g.Age >= g.Life) {
      HideGround(g);
      return;
    }
    DrawGround(g);
  });
}

void VeduvezStormCloudVisuals::TickAmbient(float dt) {
  flickerLeft_ = std::max(0.0f, flickerLeft_ - dt);
  ambientGap_ -= dt;
  if (ambientGap_ <= 0) {
    // The counter is shared with the rain, so each flicker and each streak feeds a different
    // number to Noise.
    ++sequence_;
    ambientGap_ = 0.35f + 0.5f * Noise(7.3f * sequence_);
    flickerLeft_ = 0.09f;
  }
  if (striking_) cycle_ += dt;
}

void VeduvezStormCloudVisuals::DrawCloud() {
  const float fade = Fade(), glow = InteriorGlow(), flash = FlashStrength();
  const Vec2 c = point_ + Vec2((Noise(0.8f * clock_) - 0.5f) * 0.07f, (Noise(1.1f * clock_ + 4) - 0.5f) * 0.05f);
  // Size is a 1.5 percent breathing wave times a charge term: charge 0.5 gives 0.92, and full
  // inner glow adds another 0.06.
  const float f = (1 + 0.015f * std::sin(7 * clock_)) * (Lerp(0.82f, 1.02f, Clamp01(charge_)) + 0.06f * glow);
  const float h = 1 + 0.12f * flash, a = 2.5f * std::sin(0.6f * clock_), s = AppearScale(),
              k = Noise(0.5f * clock_ + 9);
  const float fh = f * h, fhs = fh * s;
  // The pop-in scale s applies to the two painted cloud layers. The back one also starts 0.5
  // further left at s = 0 and slides into place, and it tilts against the front one.
  DrawAt(back_.Get(), c + Vec2(-0.14f - 0.5f * (1 - s) + 0.06f * (k - 0.5f), 0.1f), {1.62f * fhs, 0.92f * fhs}, -0.6f * a,
         {0.62f, 0.66f, 0.82f, 0.92f * fade}, 0);
  // The glow keeps its size during the pop-in and is faded in by s instead.
  DrawAt(belly_.Get(), c + Vec2(0, -0.3f), {1.55f * fh, 0.55f * fh}, 0,
         attack_fx::WithAlpha(Glow, s * fade * (0.14f + 0.42f * charge_ + 0.3f * glow + 0.3f * flash)), 1);
  DrawAt(mass_.Get(), c, {1.35f * fhs, 0.78f * fhs}, a, {1, 1, 1, fade}, 2);
  DrawAt(interior_.Get(), c + Vec2(0, -0.04f), {1.12f * fh, 0.58f * fh}, 0,
         attack_fx::WithAlpha(Interior, 0.72f * glow * fade), 3);
  DrawAt(flash_.Get(), c, {1.4f * fh, 0.8f * fh}, a, {0.72f, 0.86f, 1, 0.85f * flash * fade}, 4);
}

void VeduvezStormCloudVisuals::TickRain(float dt) {
  const float interval = striking_ ? 0.028f : 0.05f;
  rainClock_ += dt;
  // A long step releases several streaks: 0.12 s at an interval of 0.05 makes two and carries 0.02
  // over. At the faster 0.028 interval and a life of 0.42 s about 15 are alive at once, which fits
  // the 24 slots.
  while (rainClock_ >= interval) {
    rainClock_ -= interval;
    Streak& s = streaks_.Use(streaks_.Next(),
                             [this](Streak& made, int) { made.Renderer = frame_.Layer("Storm rain streak", glowSprite_, 1); });
    ++sequence_;
    s.Point = point_ + Vec2((Noise(1.3f * sequence_) - 0.5f) * 1.15f, -0.18f);
    s.Velocity = {0.32f, -6.8f};
    s.Age = 0;
    s.Life = 0.42f;
    s.Active = true;
  }
}

void VeduvezStormCloudVisuals::DrawStreak(Streak& s, float fade) {
  const float t = s.Age / s.Life;
  DrawAt(s.Renderer.Get(), s.Point, {0.032f, 0.3f * (1 - 0.4f * t)}, 0, {0.58f, 0.72f, 1, 0.55f * (1 - t) * fade}, 1);
}

void VeduvezStormCloudVisuals::DrawGround(Ground& g) {
  // Brightness falls with the square of the remaining life, so it is down to a quarter at half
  // time, while the pillar rises, widens and shortens.
  const float t = g.Age / g.Life, q = (1 - t) * (1 - t);
  DrawAt(g.Pillar.Get(), g.Point + Vec2(0, 0.55f + 0.3f * t), {0.3f + 0.22f * t, 1.2f * (1 - 0.35f * t)}, 0,
         attack_fx::WithAlpha(Pillar, 0.8f * q), 1);
  DrawAt(g.Core.Get(), g.Point, {0.52f * (1 - 0.45f * t), 0.16f}, 0, {0.95f, 0.99f, 1, q}, 2);
}

void VeduvezStormCloudVisuals::HideStreak(Streak& s) {
  s.Active = false;
  attack_fx::Hide(s.Renderer.Get());
}

void VeduvezStormCloudVisuals::HideGround(Ground& g) {
  g.Active = false;
  attack_fx::Hide(g.Pillar.Get());
  attack_fx::Hide(g.Core.Get());
}

int VeduvezStormCloudVisuals::ActiveStreaks() const { return streaks_.Count([](const Streak& s) { return s.Active; }); }
int VeduvezStormCloudVisuals::ActiveGrounds() const { return grounds_.Count([](const Ground& g) { return g.Active; }); }

// Ends everything at once without a fade. State is reset even when nothing has been built; the
// renderers are touched only after the frame exists.
void VeduvezStormCloudVisuals::Hide() {
  visible_ = striking_ = false;
  rainClock_ = 0;
  dismissLeft_ = -1;
  flashLeft_ = 0;
  if (!frame_.Built()) return;
  for (auto* r : {&back_, &belly_, &mass_, &interior_, &flash_}) attack_fx::Hide(r->Get());
  streaks_.Clear([this](Streak& s) { HideStreak(s); });
  grounds_.Clear([this](Ground& g) { HideGround(g); });
}

// Hide has to come first, since it works through the renderers and pools that the following lines
// let go.
void VeduvezStormCloudVisuals::Release() {
  Hide();
  frame_.Release();
  back_ = belly_ = mass_ = interior_ = flash_ = {};
  attack_fx::ReleaseShared(cloudSprite_);
  attack_fx::ReleaseShared(glowSprite_);
  streaks_.Release();
  grounds_.Release();
}
