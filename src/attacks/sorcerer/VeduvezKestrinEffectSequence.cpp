// What each moment of the homing punch shows: the charge with its rising
// spirals, the leap, the rise and flight with arcs around the body and a wake,
// the strike with converging fractures, the impact, the fall and the landing.
// Each call builds the kit first, then places its pieces with the kit's
// primitives; the continuous embers, smoke, echoes and flickers come from Tick.
#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/sorcerer/VeduvezKestrinVisuals.h"
#include "effects/VeduvezEffectMath.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {
// A vector too short to normalise gives a unit vector to the right, so callers can rotate and
// scale the result without a check.
Vec2 UnitOf(Vec2 v) {
  const float l = v.Length();
  return l > 1e-6f ? v / l : Vec2(1, 0);
}
}  // namespace

void VeduvezKestrinVisuals::BeginCharge() {
  Prepare();
  striking_ = false;
  emission_ = smokeEmission_ = 0;
  // Dropping the old history keeps a new wake from being joined to the place where the last attack
  // ended.
  historyCount_ = 0;
  charging_ = true;
  airborne_ = false;
  nextBolt_ = nextEcho_ = clock_;  // a flicker at once
  for (auto* s : {sparks_.Get(), embers_.Get(), smoke_.Get()})
    if (s) s->Play();
}

// Reads fist_, so callers store the new point first. Halo, core and ring share one strength, which
// keeps their proportions from the charge (0.45 to 1.1) to the strike (1.25). The ring turns 240
// degrees per second, one turn in 1.5 seconds.
void VeduvezKestrinVisuals::FistEnergy(float strength) {
  Place(fistHalo_.Get(), fist_, Vec2(1, 1) * (scale_ * 2.5f * strength), Tint(Red, 0.34f), 0);
  Place(fistCore_.Get(), fist_, Vec2(1, 1) * (scale_ * 0.65f * strength), White, 0);
  Place(fistRing_.Get(), fist_, {scale_ * strength * 1.3f, scale_ * strength * 0.85f}, Tint(Rose, 0.7f), clock_ * 240);
}

void VeduvezKestrinVisuals::ShowCharge(Vec2 point, Vec2 support, float progress) {
  Prepare();
  fist_ = point;
  chest_ = PrimaryDrawn();
  axis_ = {FacingSign(), 0};
  FistEnergy(0.45f + 0.65f * progress);
  // Spirals rising from the ground into the fist, tightening as the charge grows.
  const Color colours[3] = {Ink, Red, Rose};
  const Vec2 from = support + Vec2(0, 0.2f);
  for (int i = 0; i < 3; ++i) {
    engine::LineRenderer* line = orbit_[static_cast<size_t>(i)].Get();
    Style(line, ArcNodes, (0.055f + 0.018f * i) * scale_, colours[i]);
    for (int k = 0; k < ArcNodes; ++k) {
      const float t = k / float(ArcNodes - 1);
      // The radius shrinks along the line and with the charge. Before scaling it runs from 2.3 at
      // the ground to about 1.27 at the fist when progress is 0, and from 1.15 to about 0.63 when
      // it is 1.
      const float rho = (1 - 0.45f * t) * (2.3f - 1.15f * progress) * scale_;
      // Each line winds 0.85 of a turn. The three start 2 radians apart and spin at 3, 4 and 5
      // radians per second, so they keep shifting against each other.
      const float phi = 1.7f * engine::kPi * t + clock_ * (i + 3) + 2 * i;
      const Vec2 p = from + (fist_ - from) * t + Vec2(rho * std::cos(phi), 0.28f * rho * std::sin(phi));
      scratch_[static_cast<size_t>(k)] = Vec3(p, 0);
    }
    // All three lines build their points in the same scratch buffer, so each must be handed over
    // before the next pass overwrites it.
    if (line) line->SetPositions(scratch_.data(), ArcNodes);
  }
}

// Reuses the three lines of the charge spirals, so spirals and arcs can't be shown together. The
// rotation is in radians, unlike the degrees that Rotated takes.
void VeduvezKestrinVisuals::ArcsAround(Vec2 center, float radius, float rotation, float opacity) {
  const Color colours[3] = {Ink, Red, White};
  const float widths[3] = {0.24f, 0.12f, 0.028f};
  for (int i = 0; i < 3; ++i) {
    engine::LineRenderer* line = orbit_[static_cast<size_t>(i)].Get();
    Style(line, ArcNodes, widths[i] * scale_, Tint(colours[i], opacity));
    for (int k = 0; k < ArcNodes; ++k) {
      // Each arc spans 4.1 radians, about 235 degrees. The small offset per line lets the thin
      // white and red arcs lead the wide dark one instead of covering it exactly.
      const float phi = 4.1f * k / float(ArcNodes - 1) + rotation + 0.11f * i;
      scratch_[static_cast<size_t>(k)] = Vec3(center + Vec2(std::cos(phi), 0.72f * std::sin(phi)) * (scale_ * radius), 0);
    }
    if (line) line->SetPositions(scratch_.data(), ArcNodes);
  }
}

void VeduvezKestrinVisuals::Leap(Vec2 point, float facing) {
  Prepare();
  charging_ = false;
  airborne_ = true;
  GroundBurst(point, 1);
  PulseAt(point, 6, 0.48f, {1, 0.22f}, 0, 0, false);
  Burst(point, UnitOf({0.2f * facing, 1}), 36, 7);
}

void VeduvezKestrinVisuals::ShowRise(Vec2 center, Vec2 point, float progress) {
  Prepare();
  chest_ = center;
  fist_ = point;
  axis_ = {0, 1};
  FistEnergy(0.65f + 0.35f * progress);
  FeedTrail(center);
  ArcsAround(center, 1.8f, 5 * clock_, 0.6f);
}

void VeduvezKestrinVisuals::ShowFlight(Vec2 center, Vec2 point, Vec2 direction) {
  Prepare();
  charging_ = false;
  airborne_ = true;
  striking_ = false;
  chest_ = center;
  fist_ = point;
  axis_ = direction;
  FistEnergy(0.85f);
  FeedTrail(center);
  ArcsAround(center, 1.5f, 6 * clock_, 0.45f);
}

void VeduvezKestrinVisuals::BeginStrike(Vec2 point, Vec2 direction) {
  Prepare();
  fist_ = point;
  axis_ = direction;
  striking_ = true;
  PulseAt(point, 2.6f, 0.2f, {1, 1}, effect_math::AngleOf(direction), 0, false);
  // Four bolts, 90 degrees apart, run inward and meet at the fist.
  for (float a : {25.0f, 115.0f, 205.0f, 295.0f}) BoltAt(point + Vec2(1, 0).Rotated(a) * (2.5f * scale_), point, 0.18f, 0.055f);
}

void VeduvezKestrinVisuals::ShowStrike(Vec2 point, Vec2 direction, float progress) {
  Prepare();
  fist_ = point;
  chest_ = PrimaryDrawn();
  axis_ = direction;
  FistEnergy(1.25f);
  FeedTrail(chest_);
  // The arcs centre slightly behind the fist and start from the punch's own angle, so they look
  // the same in every direction. Over the strike they turn by 3 radians. atan2 is used because
  // ArcsAround wants radians.
  ArcsAround(point - direction * 0.55f, 2.4f, 3 * progress + std::atan2(direction.y, direction.x), 0.85f);
}

void VeduvezKestrinVisuals::Impact(Vec2 point, Vec2 direction, bool connected) {
  Prepare();
  axis_ = direction.SqrLength() <= 0.001f ? Vec2(1, 0) : UnitOf(direction);
  // A miss or an obstacle shows the same picture at 0.62 of the size: the first ring asks for
  // about 5.5 instead of 8.8.
  const float b = connected ? 1.0f : 0.62f;
  const float A = effect_math::AngleOf(axis_);
  PulseAt(point, 8.8f * b, 0.62f, {1, 1}, A, 0, true);
  PulseAt(point, 11.2f * b, 0.75f, {0.65f, 1}, A, 0.065f, false);
  PulseAt(point, 6.5f * b, 0.52f, {1, 0.38f}, A, 0.12f, false);
  Burst(point, axis_, connected ? 90 : 42, 17 * b);
  for (int n = 0; n < 32; ++n) {
    const Vec2 d = Vec2(1, 0).Rotated(360 * Next());
    // Each Next() goes into its own local because C++ does not fix the order in which call
    // arguments are evaluated; drawn inside the Emit call, the values could swap roles between
    // builds.
    const float speed = b * scale_ * (3 + 7 * Next());
    const float size = 0.12f + 0.25f * Next();
    const float life = 0.5f + 0.7f * Next();
    Emit(embers_.Get(), point, d * speed, size, life, n % 3 == 0 ? White : Red);
  }
  for (int n = 0; n < 18; ++n) {
    // For values from 0 to 1 the smoke fans out up to 150 degrees to either side of the punch,
    // leaving a 60 degree gap straight behind it.
    const Vec2 d = axis_.Rotated((Next() - 0.5f) * 300);
    const Vec2 at = point + d * (0.6f * scale_);
    const Vec2 velocity = d * (scale_ * (2 + 4 * Next()));
    const float size = b * (1.4f + 1.3f * Next());
    const float life = 0.65f + 0.65f * Next();
    Emit(smoke_.Get(), at, velocity, size, life, n % 3 == 0 ? Tint(Red, 0.28f) : Tint(Ink, 0.65f));
  }
  for (int i = 0; i < 9; ++i) {
    // Nine bolts at 40 degree steps fill the circle. The jitter of at most 9 degrees each way
    // keeps neighbours at least 22 degrees apart.
    const Vec2 d = axis_.Rotated(40.0f * i + (Next() - 0.5f) * 18);
    const float length = scale_ * b * (3.2f + 2.8f * Next());
    const Vec2 end = point + d * length;
    const float life = 0.18f + 0.16f * Next();
    BoltAt(point, end, life, 0.075f * b);
    // A thinner side branch leaves the bolt at 55 percent of its length and ends beyond its tip,
    // off to one side.
    BoltAt(point + (end - point) * 0.55f, end + d.Rotated(65) * scale_, 0.18f, 0.035f * b);
  }
  Snapshot();
}

// A landed punch calls this at the follow-through and again when the real fall starts, so it must
// stay harmless to repeat. It only clears flags and hides pieces.
void VeduvezKestrinVisuals::BeginFall() {
  striking_ = charging_ = airborne_ = false;
  HideHands();
  for (auto& line : orbit_) attack_fx::Hide(line.Get());
}

void VeduvezKestrinVisuals::ShowFall(Vec2 center) { chest_ = center; }

void VeduvezKestrinVisuals::Land(Vec2 point, float facing) {
  Prepare();
  // Weaker than the burst at the leap, which uses strength 1.
  GroundBurst(point, 0.75f);
  PulseAt(point, 6.5f, 0.55f, {1, 0.18f}, 0, 0, false);
  Burst(point, UnitOf({0.3f * facing, 1}), 22, 5);
}
