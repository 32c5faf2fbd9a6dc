/*
 * Paints, places and animates a staff that swings into view, glows at its upper knob and shrinks
 * away again. Show and Hide mostly set the pose, the charge and the dismissal timer; Tick then
 * advances the clocks and redraws the four layers from that state. Show also builds the frame and
 * its layers through Prepare, and Tick does nothing until the frame is built. A dismissLeft_ of
 * zero or more means a shrink is under way, and -1 means none.
 */
#include "attacks/pirate/VeduvezPyrrhelVisuals.h"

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
using pirate_fx::BackOut;
using pirate_fx::Noise;

const Color VeduvezPyrrhelVisuals::Rod{0.17f, 0.3f, 0.6f, 1};
const Color VeduvezPyrrhelVisuals::Edge{0.55f, 0.72f, 1, 1};
const Color VeduvezPyrrhelVisuals::Knob{0.3f, 0.55f, 1, 1};
const Color VeduvezPyrrhelVisuals::Band{0.96f, 0.78f, 0.32f, 1};
const Color VeduvezPyrrhelVisuals::Azure{0.5f, 0.72f, 1, 1};
const Color VeduvezPyrrhelVisuals::Ice{0.86f, 0.97f, 1, 1};

namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

/// A glassy knob over what lies beneath, with a highlight up and to the left of its centre.
Color BlendKnob(Color under, float u, float v, float cy, float r) {
  const float d = std::hypot(u - 0.5f, v - cy);
  if (d >= r) return under;
  const float k = Clamp01(1 - d / r), cover = Clamp01(2.4f * k);
  // The knob only wins where it is more opaque than what lies beneath. At d = 0.8 r, k is 0.2 and
  // cover 0.48, so the solid middle of the rod still shows through the knob's rim.
  if (cover <= under.a) return under;
  const Color& K = VeduvezPyrrhelVisuals::Knob;
  Color c{Lerp(0.55f * K.r, K.r, k), Lerp(0.55f * K.g, K.g, k), Lerp(0.55f * K.b, K.b, k), cover};
  const float du = 26 * (u - 0.472f), dv = 26 * (v - (cy + 0.3f * r));
  const float lift = std::min(0.9f * std::exp(-du * du - dv * dv), 1.0f);
  c.r = Lerp(c.r, 0.9f, lift);
  c.g = Lerp(c.g, 0.97f, lift);
  c.b = Lerp(c.b, 1.0f, lift);
  return c;
}

constexpr auto DrawAt = &VeduvezFloatingEffect::Draw;

}  // namespace

VeduvezPyrrhelVisuals::VeduvezPyrrhelVisuals(engine::SceneObject* owner, engine::SpriteRenderer* reference)
    : frame_(owner, reference, 2) {}

VeduvezPyrrhelVisuals::~VeduvezPyrrhelVisuals() = default;

std::vector<engine::Color32> VeduvezPyrrhelVisuals::Paint(int kind) {
  if (kind == 1) return VeduvezFloatingEffect::GlowPixels();
  std::vector<engine::Color32> px(Side * Side);
  for (int i = 0; i < Side; ++i)
    for (int j = 0; j < Side; ++j) {
      Color c{1, 1, 1, 0};
      if (kind == 0) {
        const float u = (j + 0.5f) / Side, v = (i + 0.5f) / Side, a = std::fabs(u - 0.5f);
        if (v > 0.13f && v < 0.87f && a < 0.034f) {
          const bool band = std::fabs(v - 0.165f) < 0.012f || std::fabs(v - 0.835f) < 0.012f;
          c = band ? Band : a < 0.015f ? Edge : Rod;
          // Solid up to about 0.013 from the middle line, then a soft fall to zero at 0.034.
          c.a = Clamp01(48 * (0.034f - a));
        } else {
          c = {0, 0, 0, 0};
        }
        // The knobs must follow the rod, since BlendKnob compares its cover with the alpha already
        // there.
        c = BlendKnob(c, u, v, 0.905f, 0.085f);
        c = BlendKnob(c, u, v, 0.095f, 0.065f);
      } else {
        const float x = 2 * (j + 0.5f) / Side - 1, y = 2 * (i + 0.5f) / Side - 1;
        const float d = std::sqrt(x * x + y * y);
        // Two crossed rays, each thin one way and reaching about 0.42 of the half side the other
        // way.
        const float rays = Clamp01(1 - 2.4f * std::fabs(y)) * std::exp(-(16 * x) * (16 * x)) +
                           std::exp(-(16 * y) * (16 * y)) * Clamp01(1 - 2.4f * std::fabs(x));
        c.a = Clamp01(std::pow(Clamp01(1 - d), 3.2f) + 0.7f * rays);
      }
      px[static_cast<size_t>(i * Side + j)] = engine::ToColor32(c);
    }
  return px;
}

// With 0.06 s of the shrink left the scale is 0.5. A shrink replaces the growing curve even if the
// staff had not finished appearing.
float VeduvezPyrrhelVisuals::AppearScale() const {
  return dismissLeft_ >= 0 ? Clamp01(dismissLeft_ / DismissSeconds) : BackOut(appear_ / AppearSeconds);
}

// 0.56 is 0.7 * Length, the distance DrawStaff uses for the lights, so the two must change
// together. The 0.02 floor keeps the tip slightly ahead of the grip.
Vec2 VeduvezPyrrhelVisuals::Tip() const { return grip_ + direction_ * (0.56f * std::max(AppearScale(), 0.02f)); }

std::vector<attack_fx::ArtPiece> VeduvezPyrrhelVisuals::ArtPieces() {
  return {attack_fx::SquareArt("Weather staff", Side, Side, [] { return Paint(0); }), VeduvezFloatingEffect::GlowArt(),
          attack_fx::SquareArt("Weather staff sparkle", Side, Side, [] { return Paint(2); }, true)};
}

void VeduvezPyrrhelVisuals::Prepare() {
  if (!frame_.Build("Weather staff effects")) return;
  const std::vector<attack_fx::ArtPiece> art = ArtPieces();
  staffSprite_ = attack_fx::SharedSprite(art[0]);
  glowSprite_ = VeduvezFloatingEffect::SharedGlow();
  starSprite_ = attack_fx::SharedSprite(art[2]);
  rod_ = frame_.Layer("Weather staff rod", staffSprite_, 3);
  halo_ = frame_.Layer("Weather staff halo", glowSprite_, 2);
  glow_ = frame_.Layer("Weather staff charge", glowSprite_, 4);
  star_ = frame_.Layer("Weather staff sparkle", starSprite_, 5);
}

Vec2 VeduvezPyrrhelVisuals::Show(Vec2 at, Vec2 axis, float power) {
  Prepare();
  // Only a hidden staff swings in afresh; repeated calls while it is held leave appear_ running.
  if (!visible_) appear_ = 0;
  grip_ = at;
  if (std::isfinite(axis.x) && std::isfinite(axis.y) && axis.SqrLength() > 0.0001f) direction_ = axis.Normalized();
  visible_ = true;
  charge_ = Clamp01(std::isfinite(power) ? power : 0.0f);
  dismissLeft_ = -1;
  return Tip();
}

void VeduvezPyrrhelVisuals::Hide() {
  // Tick does nothing without a built frame, so a shrink started here could not finish.
  if (!visible_ || !frame_.Built()) {
    visible_ = false;
    return;
  }
  // A second Hide during the shrink must not restart the timer.
  if (dismissLeft_ < 0) dismissLeft_ = DismissSeconds;
}

void VeduvezPyrrhelVisuals::Tick(float dt) {
  if (!(dt > 0) || !std::isfinite(dt) || !frame_.Built()) return;
  clock_ += dt;
  frame_.Follow();
  if (dismissLeft_ >= 0) {
    dismissLeft_ -= dt;
    if (dismissLeft_ <= 0) {
      dismissLeft_ = -1;
      visible_ = false;
    }
  }
  if (visible_) appear_ += dt;
  const float scale = AppearScale();
  // Once the shrink ends, dismissLeft_ is -1 again and AppearScale goes back to the growing curve,
  // so the visible_ test is what keeps the staff hidden.
  if (scale > 0.02f && visible_) {
    DrawStaff(scale);
  } else {
    for (auto* r : {&rod_, &halo_, &glow_, &star_}) attack_fx::Hide(r->Get());
  }
}

void VeduvezPyrrhelVisuals::DrawStaff(float scale) {
  const float angle = effect_math::AngleOf(direction_);
  const float swing = 35 * (1 - Clamp01(appear_ / AppearSeconds));
  // The rod is painted upright, hence the -90. The swing turns only the rod, from 35 degrees down
  // to none; the lights stay on the axis.
  DrawAt(rod_.Get(), grip_ + direction_ * (0.2f * Length * scale), {scale, scale}, angle - 90 + swing, {1, 1, 1, 1}, 3);
  const Vec2 tip = grip_ + direction_ * (0.7f * Length * scale);
  const float p = 1 + std::sin(47 * clock_) * (0.06f + 0.09f * charge_);
  const float e = Lerp(0.14f, 0.42f, Clamp01(charge_));
  // Floor holds each noise value for a thirtieth of a second, so the light flickers in steps.
  const float f = 0.75f + 0.25f * Noise(std::floor(30 * clock_) + 3);
  const float pe = p * e;
  DrawAt(halo_.Get(), tip, {2.9f * pe, 2.9f * pe}, 0, attack_fx::WithAlpha(Azure, f * (0.22f + 0.5f * charge_)), 2);
  DrawAt(glow_.Get(), tip, {1.5f * pe, 1.5f * pe}, 0, attack_fx::WithAlpha(Ice, f * (0.3f + 0.6f * charge_)), 4);
  DrawAt(star_.Get(), tip, {2.4f * pe, 0.5f * pe}, angle, {0.8f, 0.94f, 1, f * (0.2f + 0.75f * charge_)}, 5);
}

void VeduvezPyrrhelVisuals::Clear() {
  visible_ = false;
  appear_ = 0;
  dismissLeft_ = -1;
  if (!frame_.Built()) return;
  for (auto* r : {&rod_, &halo_, &glow_, &star_}) attack_fx::Hide(r->Get());
}

void VeduvezPyrrhelVisuals::Release() {
  // Clear runs first, while the layers it hides still exist.
  Clear();
  frame_.Release();
  rod_ = halo_ = glow_ = star_ = {};
  attack_fx::ReleaseShared(staffSprite_);
  attack_fx::ReleaseShared(glowSprite_);
  attack_fx::ReleaseShared(starSprite_);
}
