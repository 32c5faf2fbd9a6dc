// What the spirit summon shows in each state and at each event: the seal and
// vortex of the charge, the caster's aura, the spirit's head in flight and
// biting, the steady embers, wisps and smoke, and the one-shot bursts.
#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/sorcerer/VeduvezOmbrelVisuals.h"
#include "effects/VeduvezEffectMath.h"
#include "engine/render/ParticleSystem.h"

using attack_fx::WithAlpha;
using effect_math::AngleOf;
using effect_math::SS;
using engine::Color;
using engine::Vec2;
using engine::mathf::Clamp01;

namespace {
// Passed as Emit's first argument to choose the kind of mote. EmitParticle takes no such index; it
// is given size, angle and spin directly.
constexpr int kSparks = 0, kEmbers = 1, kSmoke = 2;
constexpr Vec2 kUp{0, 1};
// A vector of length 0.00001 or less gives zero instead of a division by nearly nothing. Code that
// needs a real direction has to test for that, as the wake in Ambient does.
Vec2 Unit(Vec2 v) {
  const float l = v.Length();
  return l > 0.00001f ? v / l : Vec2();
}
/// The x side of a spray: minus for odd emissions.
float Side(int i) { return i % 2 == 0 ? 1.0f : -1.0f; }
}  // namespace

// Input shorter than 0.01 (squared length 0.0001) or not finite leaves the last good axis in
// place, so a target lying on the caster cannot blank the heading. The limit is far above the one
// in Unit, so whatever is stored here has length 1, and offsets such as axis_ * 1.35f are true
// distances.
void VeduvezOmbrelVisuals::SetAxis(Vec2 v) {
  if (v.SqrLength() > 0.0001f && v.IsFinite()) axis_ = Unit(v);
}

// Applies the same test as SetAxis but returns the vector with its length unchanged and leaves
// axis_ alone. CastBurst, EndBite and EndLunge multiply speeds and offsets by the result, so a
// direction of length 2 would double both. Launch, BeginBite and Tear take just the angle from it.
Vec2 VeduvezOmbrelVisuals::Direction(Vec2 direction) const {
  return direction.SqrLength() > 0.0001f && direction.IsFinite() ? direction : axis_;
}

// ---- states fed after each frame ----

void VeduvezOmbrelVisuals::BeginCharge() {
  Prepare();
  HideControl();
  // Entries are weak references that may be empty, hence the test. Stop comes before Play so that
  // a new charge restarts every system instead of continuing the last one.
  for (auto& s : systems_)
    if (engine::ParticleSystem* p = s.Get()) {
      p->Stop(true);
      p->Play();
    }
  // These clocks hold fractions of an emission step. Left over from an earlier cast, they would
  // release motes at once in the new one.
  wakeClock_ = smokeClock_ = charge_ = gatherClock_ = emberClock_ = flightPulseClock_ = 0;
  summoning_ = true;
  // Measured on clock_, which keeps running across casts, so the starting value is the present
  // time and not 0.
  nextEcho_ = clock_;
}

// Stores points and strength for DrawSummon and Gather to read, and emits nothing itself. The axis
// runs from the point behind the back to the aim, the line the spirit will follow.
void VeduvezOmbrelVisuals::ShowCharge(Vec2 palm, Vec2 back, Vec2 seal, Vec2 aim, float strength) {
  Prepare();
  summoning_ = true;
  palmPoint_ = palm;
  backPoint_ = back;
  sealPoint_ = seal;
  aimPoint_ = aim;
  // The finite test comes first because comparisons with NaN are false, so clamping alone could
  // not be relied on to remove it.
  charge_ = std::isfinite(strength) ? Clamp01(strength) : 0;
  SetAxis(aim - back);
}

// Leaves axis_ as the charge set it: DrawRise uses no heading, and the wake in Ambient takes its
// direction from the chest's motion.
void VeduvezOmbrelVisuals::ShowRise(Vec2 chest, Vec2 palm, Vec2 farPalm) {
  Prepare();
  chestPoint_ = chest;
  palmPoint_ = palm;
  farPalmPoint_ = farPalm;
  rising_ = true;
}

void VeduvezOmbrelVisuals::ShowApex(Vec2 chest, Vec2 palm, Vec2 farPalm, Vec2 aim, float strength) {
  Prepare();
  // Rise and apex use many of the same sprites, so one flag gives way to the other. The wake in
  // Ambient runs under either flag and continues through the change on the same clock.
  rising_ = false;
  apex_ = true;
  chestPoint_ = chest;
  palmPoint_ = palm;
  farPalmPoint_ = farPalm;
  aimPoint_ = aim;
  apexStrength_ = std::isfinite(strength) ? Clamp01(strength) : 0;
  // Measured from the palm and not from the back, because DrawApex lays its beam from the palm
  // along this axis.
  SetAxis(aim - palm);
}

void VeduvezOmbrelVisuals::ShowGrip(Vec2 chest, Vec2 palm, Vec2 farPalm) {
  Prepare();
  // Clearing both flags ends the wake emission. The flight and bite flags stay untouched, since
  // the spirit may still be out while the fighter hovers and falls.
  rising_ = apex_ = false;
  grip_ = true;
  chestPoint_ = chest;
  palmPoint_ = palm;
  farPalmPoint_ = farPalm;
}

// Despite its name, travelled is taken as a fraction of the flight: anything above 1 counts as 1,
// so a distance of 7 units would read as a finished flight. DrawFlight opens the jaws wider with
// it.
void VeduvezOmbrelVisuals::ShowLunge(Vec2 point, Vec2 direction, float travelled) {
  Prepare();
  flightPoint_ = point;
  flying_ = true;
  progress_ = std::isfinite(travelled) ? Clamp01(travelled) : 0;
  SetAxis(direction);
}

// As in ShowLunge, elapsed is a fraction from 0 to 1 and not seconds. It dims the rune and swirl
// in DrawBite: at 1 the swirl's alpha has fallen from 0.62 to 0.341.
void VeduvezOmbrelVisuals::ShowBite(Vec2 point, Vec2 direction, float elapsed) {
  Prepare();
  bitePoint_ = point;
  biting_ = true;
  biteProgress_ = std::isfinite(elapsed) ? Clamp01(elapsed) : 0;
  SetAxis(direction);
}

// ---- continuous drawing ----

void VeduvezOmbrelVisuals::DrawSummon() {
  const float c = clock_, s = SS(charge_);
  // X is the width of the ground seal and O the scale of the vortex. As s goes from 0 to 1, X
  // grows from 2.4 to 6.4 and O from 0.55 to 1.45, before a pulse of 3.5 and 4.5 percent. The sine
  // arguments are radians, while the spin angles below are degrees.
  const float X = (2.4f + 4 * s) * (1 + 0.035f * std::sin(9 * c)), O = (0.55f + 0.9f * s) * (1 + 0.045f * std::sin(13 * c));
  Draw(ringGlint_.Get(), palmPoint_, (0.18f + 0.6f * s) * (1 + 0.12f * std::sin(19 * c)), 80 * c,
       WithAlpha(Ghost, 0.55f + 0.4f * s), 25013);
  Draw(sealGlow_.Get(), sealPoint_, {X, 0.42f * X}, 0, WithAlpha(Deep, 0.14f + 0.32f * s), 24994);
  // The height is about a third of the width, so the ring seems to lie on the ground. The outer
  // ring turns against the inner one and the rune, which keeps the layers distinct.
  Draw(sealOuter_.Get(), sealPoint_, {X, 0.34f * X}, 38 * c, WithAlpha(Curse, 0.24f + 0.5f * s), 25002);
  Draw(sealInner_.Get(), sealPoint_, {0.62f * X, 0.24f * X}, -68 * c, WithAlpha(Ghost, 0.16f + 0.4f * s), 25003);
  Draw(sealRune_.Get(), sealPoint_, {0.88f * X, 0.3f * X}, -24 * c, WithAlpha(Pale, 0.12f + 0.52f * s), 25004);
  Draw(vortexHalo_.Get(), backPoint_, 4.6f * O, 0, WithAlpha(Ink, 0.34f + 0.3f * s), 24996);
  Draw(vortexCore_.Get(), backPoint_, {1.7f * O, 1.35f * O}, 210 * c, WithAlpha(Curse, 0.3f + 0.5f * s), 25004);
  Draw(vortexRing_.Get(), backPoint_, 2.5f * O, -90 * c, WithAlpha(Deep, 0.42f + 0.4f * s), 25005);
  Draw(vortexRune_.Get(), backPoint_, 2.1f * O, 42 * c, WithAlpha(Pale, 0.42f * s), 25006);
  DrawOrbits(backPoint_, 0.8f + 1.35f * s, 0.38f, 0.28f + 0.58f * charge_);
}

void VeduvezOmbrelVisuals::DrawRise() {
  const float c = clock_, w = 1 + 0.07f * std::sin(21 * c);
  Draw(airHalo_.Get(), chestPoint_, 3.5f * w, 0, WithAlpha(Ink, 0.48f), 24996);
  Draw(airGlow_.Get(), chestPoint_, 1.8f * w, 150 * c, WithAlpha(Curse, 0.34f), 25004);
  // The charge's vortexRune_ and vortexCore_ serve again here, at the chest and the far palm. A
  // change to either sprite therefore shows in several states.
  Draw(vortexRune_.Get(), chestPoint_, 2.7f * w, -95 * c, WithAlpha(Pale, 0.24f), 25002);
  Draw(ringGlint_.Get(), palmPoint_, 0.55f * (1 + 0.15f * std::sin(24 * c)), 0, WithAlpha(Ghost, 0.82f), 25013);
  Draw(gripGlint_.Get(), farPalmPoint_, 0.48f * w, 0, WithAlpha(Pale, 0.72f), 25012);
  Draw(vortexCore_.Get(), farPalmPoint_, 0.72f, -210 * c, WithAlpha(Curse, 0.4f), 25008);
  DrawOrbits(chestPoint_, 1.4f, 0.48f, 0.48f);
}

void VeduvezOmbrelVisuals::DrawApex() {
  // L is the beam's length, from 1.2 at strength 0 to 4.8 at strength 1.
  const float c = clock_, s = SS(apexStrength_), w = 1 + 0.06f * std::sin(24 * c), L = 1.2f + 3.6f * s;
  const float alpha = AngleOf(axis_);
  Draw(airHalo_.Get(), chestPoint_, (4.2f + 2.8f * s) * w, 0, WithAlpha(Ink, 0.5f + 0.12f * s), 24994);
  Draw(airGlow_.Get(), chestPoint_, (2.1f + 1.5f * s) * w, -190 * c, WithAlpha(Curse, 0.3f + 0.28f * s), 25003);
  Draw(sealOuter_.Get(), chestPoint_, 3.2f + 2.6f * s, 52 * c, WithAlpha(Curse, 0.18f + 0.38f * s), 25002);
  Draw(vortexRune_.Get(), chestPoint_, 2.8f + 2.3f * s, -76 * c, WithAlpha(Pale, 0.16f + 0.46f * s), 25004);
  // The sprite is placed by its centre, so it sits half a length ahead to keep its near end on the
  // palm: with L at 4.8 the centre is 2.4 away. The flicker of 0.035 is well below the base
  // thickness of 0.18, so the beam never gets a negative height.
  Draw(beamCore_.Get(), palmPoint_ + axis_ * (0.5f * L), {L, 0.18f + 0.22f * s + 0.035f * std::sin(30 * c)}, alpha,
       WithAlpha(Ghost, 0.25f + 0.6f * s), 25010);
  Draw(ringGlint_.Get(), palmPoint_, (0.55f + 0.75f * s) * (1 + 0.1f * std::sin(31 * c)), 120 * c,
       WithAlpha(Ghost, 0.7f + 0.3f * s), 25013);
  Draw(gripGlint_.Get(), farPalmPoint_, (0.5f + 0.68f * s) * w, -110 * c, WithAlpha(Ghost, 0.62f + 0.34f * s), 25012);
  Draw(vortexCore_.Get(), farPalmPoint_, 1 + 1.25f * s, 240 * c, WithAlpha(Curse, 0.35f + 0.42f * s), 25008);
  Draw(vortexRing_.Get(), farPalmPoint_, 1.25f + 1.6f * s, -130 * c, WithAlpha(Pale, 0.28f + 0.45f * s), 25009);
  DrawOrbits(chestPoint_, 1.8f + 1.35f * s, 0.52f, 0.42f + 0.35f * s);
}

void VeduvezOmbrelVisuals::DrawGrip() {
  const float c = clock_;
  // There is no progress value in this state; the glow stays at a fixed strength, fainter than in
  // the rise, until the flag is cleared.
  Draw(airHalo_.Get(), chestPoint_, 3.1f * (1 + 0.06f * std::sin(12 * c)), 0, WithAlpha(Ink, 0.26f), 24996);
  Draw(airGlow_.Get(), chestPoint_, 2.2f * (1 + 0.08f * std::sin(12 * c)), 40 * c, WithAlpha(Curse, 0.24f), 25004);
  Draw(ringGlint_.Get(), palmPoint_, 0.52f * (1 + 0.18f * std::sin(27 * c)), 0, WithAlpha(Ghost, 0.72f), 25013);
  Draw(gripGlint_.Get(), farPalmPoint_, 0.46f * (1 + 0.16f * std::sin(23 * c)), 0, WithAlpha(Pale, 0.62f), 25012);
}

void VeduvezOmbrelVisuals::DrawFlight() {
  const float c = clock_, S = 2.65f * (1 + 0.035f * std::sin(26 * c));
  // J is the offset of each jaw from the centre line as a fraction of head size S. It swings
  // between 0.09 and 0.27 at launch and between 0.19 and 0.37 at full progress, so the jaws gape
  // ever wider and never cross.
  const float J = 0.18f + 0.09f * std::sin(27 * c) + 0.1f * progress_;
  const Vec2 F = flightPoint_, a = axis_, p = a.Perp();
  const float alpha = AngleOf(a);
  Draw(headHalo_.Get(), F, 3.4f * S, 0, WithAlpha(Ink, 0.62f), 24995);
  Draw(headRing_.Get(), F, 1.32f * S, 120 * c, WithAlpha(Deep, 0.68f), 25002);
  Draw(vortexRune_.Get(), F, 1.62f * S, -65 * c, WithAlpha(Pale, 0.24f), 25003);
  Draw(headSwirl_.Get(), F, {1.22f * S, S}, -310 * c, WithAlpha(Curse, 0.76f), 25004);
  Draw(headCrest_.Get(), F - a * (0.18f * S), {1.5f * S, 1.22f * S}, alpha + 90, WithAlpha(Curse, 0.3f), 25004);
  Draw(headCore_.Get(), F, 0.82f * S, alpha, WithAlpha(Ghost, 0.97f), 25006);
  Draw(mouthGlow_.Get(), F + a * (0.22f * S), 0.5f * S, 0, WithAlpha(Curse, 0.88f), 25007);
  // The eyes mirror each other across the flight axis: offset and tilt both take the sign, so the
  // face stays symmetric whichever way the spirit flies.
  for (int e = 0; e < 2; ++e) {
    const float sign = e == 0 ? 1.0f : -1.0f;
    Draw(headEyes_[static_cast<size_t>(e)].Get(), F + a * (0.23f * S) + p * (sign * 0.18f * S), {0.38f * S, 0.13f * S},
         alpha + sign * 12, WithAlpha(Ghost, 0.98f), 25010);
  }
  // With S at 2.65 and J at 0.18 this jaw sits about 0.48 to one side of the axis. The lower jaw
  // mirrors both the offset and the 58 degree tilt, so the two must be changed together.
  Draw(jawUpper_.Get(), F + a * (0.18f * S) + p * (J * S), {1.2f * S, 1.06f * S}, alpha + 58, WithAlpha(Ghost, 0.97f),
       25008);
  Draw(jawLower_.Get(), F + a * (0.18f * S) - p * (J * S), {1.2f * S, 1.06f * S}, alpha - 58, WithAlpha(Ghost, 0.94f),
       25008);
  DrawOrbits(F - a * (0.25f * S), 1.05f * S, 0.62f, 0.48f);
}

// Uses the same head, eye and jaw sprites as DrawFlight, so flight and bite must not be active
// together. BeginBite sees to that by clearing flying_ before it sets biting_.
void VeduvezOmbrelVisuals::DrawBite() {
  const float c = clock_, S = 2.8f * (1 + 0.035f * std::sin(47 * c)), P = biteProgress_;
  // Cutting off the negative half of the sine holds the jaws nearly shut at 0.04 for half of each
  // cycle and opens them to at most 0.115 in the other half, which reads as chewing and not as a
  // smooth sway.
  const float K = 0.04f + 0.075f * std::max(std::sin(34 * c), 0.0f);
  // The head circles the bite point at a radius of 0.075. Rotated takes degrees, so one turn lasts
  // about 5.9 units of clock_, a slow drift beside the quick jaws.
  const Vec2 B = bitePoint_ + Vec2(1, 0).Rotated(61 * c) * 0.075f, a = axis_, p = a.Perp();
  const float alpha = AngleOf(a);
  Draw(headHalo_.Get(), B, 3.2f * S, 0, WithAlpha(Ink, 0.64f), 24995);
  Draw(headRing_.Get(), B, 1.3f * S, 85 * c, WithAlpha(Deep, 0.62f), 25002);
  Draw(vortexRune_.Get(), B, 1.55f * S, -48 * c, WithAlpha(Pale, 0.22f * (1 - 0.5f * P)), 25003);
  Draw(headSwirl_.Get(), B, {1.2f * S, S}, -180 * c, WithAlpha(Curse, 0.62f * (1 - 0.45f * P)), 25004);
  Draw(headCrest_.Get(), B - a * (0.15f * S), {1.45f * S, 1.15f * S}, alpha + 90, WithAlpha(Curse, 0.24f), 25004);
  Draw(headCore_.Get(), B, 0.84f * S, alpha, WithAlpha(Ghost, 0.98f), 25006);
  Draw(mouthGlow_.Get(), B + a * (0.2f * S), 0.48f * S, 0, WithAlpha(Curse, 0.58f), 25007);
  for (int e = 0; e < 2; ++e) {
    const float sign = e == 0 ? 1.0f : -1.0f;
    Draw(headEyes_[static_cast<size_t>(e)].Get(), B + a * (0.24f * S) + p * (sign * 0.18f * S), {0.4f * S, 0.14f * S},
         alpha + sign * 12, WithAlpha(Ghost, 0.98f), 25010);
  }
  Draw(jawUpper_.Get(), B + p * (K * S), {1.22f * S, 1.05f * S}, alpha + 52, WithAlpha(Ghost, 0.98f), 25008);
  Draw(jawLower_.Get(), B - p * (K * S), {1.22f * S, 1.05f * S}, alpha - 52, WithAlpha(Ghost, 0.95f), 25008);
}

// ---- steady emission ----

void VeduvezOmbrelVisuals::Gather(float dt) {
  gatherClock_ += dt;
  // Emission is tied to elapsed time and not to frames: one mote per 0.016. The cap limits the
  // work after a long frame, and the unspent time stays in the clock for later frames. A dt of 0.5
  // is worth 31 motes; 10 are emitted and 0.34 is carried over.
  const int n = std::min(static_cast<int>(std::floor(gatherClock_ / 0.016f)), 10);
  gatherClock_ -= 0.016f * n;
  for (int e = 0; e < n; ++e) {
    const int g = Advance(), b = g + 1;
    // Steps of 137.5 degrees, the golden angle, spread consecutive motes round the vortex without
    // forming visible spokes. The clock term slowly turns the whole pattern.
    const Vec2 d = Vec2(1, 0).Rotated(137.5f * b + 70 * clock_), q = d.Perp();
    // The starting ring tightens as the charge builds: its base radius drops from 3.1 at charge 0
    // to 1.15 at full charge.
    const float r = 0.55f * N(g, 1) + 3.1f - 1.95f * Clamp01(charge_);
    const float L = 0.34f + 0.3f * N(g, 3);
    const Color colour = b % 4 == 0 ? Ghost : (b % 2 == 1 ? Curse : Pale);
    const Vec2 at = backPoint_ + d * r;
    // The inward speed r / L covers the starting radius in exactly one lifetime, so a mote reaches
    // the vortex as it dies: from 3.1 in 0.34 that is about 9.1. The sideways 1.7 bends the path
    // into a swirl.
    Emit(kEmbers, at, q * 1.7f - d * (r / L), 0.1f + 0.22f * N(g, 5), L, colour);
    if (b % 3 == 0)
      EmitParticle(at, d * -3.8f + q * 1.8f, {0.28f, 0.045f}, 0.3f, AngleOf(q * 0.4f - d), 150,
                   b % 2 == 1 ? Curse : Pale, 25008);
    // Multiples of nine are also multiples of three, so a puff of smoke always accompanies a
    // streak.
    if (b % 9 == 0) Emit(kSmoke, at, d * -0.8f + q * 0.5f, 0.75f + 0.65f * N(g, 7), 0.75f, WithAlpha(Ink, 0.38f));
  }
}

// The three blocks are independent, and flight may overlap the caster's own states. Each has its
// own clock, so ending one effect can reset its timing without disturbing the others.
void VeduvezOmbrelVisuals::Ambient(float dt) {
  if (rising_ || apex_) {
    wakeClock_ += dt;
    const int n = std::min(static_cast<int>(std::floor(wakeClock_ / 0.024f)), 8);
    wakeClock_ -= 0.024f * n;
    for (int e = 0; e < n; ++e) {
      const int g = Advance(), b = g + 1;
      // The wake trails opposite to the chest's last movement. Straight down is the fallback when
      // the trail has fewer than two samples, the chest has not moved, or the movement is so small
      // that Unit returns zero.
      Vec2 k(0, -1);
      if (chestTrail_.Count >= 2) {
        const Vec2 motion = chestTrail_.History[0] - chestTrail_.History[1];
        if (motion.SqrLength() > 0) k = -Unit(motion);
        if (k.SqrLength() == 0) k = Vec2(0, -1);
      }
      const Vec2 m = k.Perp() * (b % 2 == 1 ? 1.0f : -1.0f);
      const Vec2 at = chestPoint_ + k.Rotated((N(g, 1) - 0.5f) * 80) * 0.75f;
      EmitParticle(at, k * (1.8f + 2 * N(g, 3)) + m * 1.2f, {0.25f + 0.22f * N(g, 5), 0.05f}, 0.34f, AngleOf(k), 0,
                   b % 3 == 0 ? Curse : Ink, 25007);
      Emit(kEmbers, at, k * 2.2f + m, 0.12f + 0.2f * N(g, 6), 0.35f + 0.25f * N(g, 7), b % 3 == 0 ? Ghost : Curse);
      if (b % 4 == 0) Emit(kSmoke, at, k * 1.1f, 1 + 0.8f * N(g, 8), 0.65f, WithAlpha(Ink, 0.45f));
      if (apex_) {
        // These sparks start ahead of the palm, farther out as the strength grows, and move back
        // along the axis, so power seems to be drawn into the hand before the throw.
        const Vec2 spark = palmPoint_ + axis_ * (1.5f + N(g, 9) * (2.2f + 1.5f * apexStrength_)) +
                           kUp.Rotated(360 * N(g, 10)) * 0.55f;
        Emit(kSparks, spark, axis_ * -(6 + 4 * N(g, 11)), 0.08f + 0.12f * N(g, 12), 0.24f + 0.24f * N(g, 13),
             b % 3 == 0 ? Ghost : Pale);
      }
    }
  }
  if (flying_) {
    const Vec2 F = flightPoint_, a = axis_;
    smokeClock_ += dt;
    const int n = std::min(static_cast<int>(std::floor(smokeClock_ / 0.024f)), 6);
    smokeClock_ -= 0.024f * n;
    for (int e = 0; e < n; ++e) {
      const int g = Advance(), b = g + 1;
      const Vec2 d = kUp.Rotated(360 * N(g, 1));
      // Smoke is born behind the head, and its velocity also has a backward part, so the face and
      // jaws stay readable.
      const Vec2 at = F - a * 1.35f + d * 0.65f;
      EmitParticle(at, d * 1.17f - a * 1.4f, {0.45f, 0.065f}, 0.42f, AngleOf(-a) + (N(g, 6) - 0.5f) * 40,
                   (N(g, 7) - 0.5f) * 60, Ink, 25007);
      Emit(kSmoke, at, d * 0.65f - a * 0.8f, 1.35f + 1.1f * N(g, 3), 0.55f + 0.35f * N(g, 5), WithAlpha(Ink, 0.58f));
      if (b % 2 == 0) Emit(kEmbers, at, d * 1.3f - a * 1.5f, 0.2f + 0.28f * N(g, 8), 0.45f, b % 4 == 0 ? Pale : Curse);
    }
    flightPulseClock_ += dt;
    if (flightPulseClock_ >= 0.12f) {
      // Here missed pulses are dropped, unlike the counted loops above: at most one ring appears
      // per frame. A clock at 0.3 gives one pulse and keeps 0.06, so the rhythm holds without a
      // stack of rings in one place.
      flightPulseClock_ = std::fmod(flightPulseClock_, 0.12f);
      EmitPulse(F - a * 1.1f, 3.8f, 0.3f, AngleOf(a), Deep);
    }
  }
  if (biting_) {
    emberClock_ += dt;
    const int n = std::min(static_cast<int>(std::floor(emberClock_ / 0.035f)), 6);
    emberClock_ -= 0.035f * n;
    for (int e = 0; e < n; ++e) {
      const int g = Advance(), b = g + 1;
      const Vec2 d = Vec2(1, 0).Rotated(360 * N(g, 1));
      // Embers start 2.2 out and close in at 3.8 for 0.42, covering about 1.6, so they vanish
      // roughly 0.6 short of the bite point.
      Emit(kEmbers, bitePoint_ + d * 2.2f, d * -3.8f, 0.12f + 0.22f * N(g, 3), 0.42f, b % 3 == 0 ? Ghost : Curse);
    }
  }
}

// ---- bursts ----

void VeduvezOmbrelVisuals::Leap(Vec2 ground) {
  Prepare();
  // Removes the charge's sprites before the burst, so the seal does not linger under a fighter who
  // has left the ground.
  HideCharge();
  EmitFlash(ground + kUp * 0.08f, 3.8f, 0.2f, 0, Ghost);
  EmitPulse(ground + kUp * 0.05f, 5.6f, 0.52f, 0, Curse);
  EmitPulse(ground + kUp * 0.08f, 2.8f, 0.3f, 18, Ghost);
  for (int i = 0; i < 24; ++i) {
    const int g = Advance();
    // Side alternates the spray, 12 pieces to the left and 12 to the right. The upward part is
    // added on both sides, so dust is thrown out and up and not into the floor.
    const Vec2 e = Unit({Side(i) * (0.45f + 0.8f * N(g, 1)), 0.2f + 0.65f * N(g, 2)});
    const Vec2 v = e * (3 + 4 * N(g, 4));
    EmitParticle(ground, v, {0.45f + 0.42f * N(g, 3), 0.065f}, 0.38f + 0.3f * N(g, 6), AngleOf(v),
                 (N(g, 8) - 0.5f) * 90, i % 4 == 0 ? Pale : Deep, 25009);
    Emit(kSmoke, ground + kUp * 0.12f, e * (1.4f + 2.2f * N(g, 5)), 0.75f + 0.85f * N(g, 7), 0.65f + 0.45f * N(g, 9),
         WithAlpha(Ink, 0.55f));
  }
  for (int i = 0; i < 30; ++i) {
    const int g = Advance();
    // A fan of 150 degrees centred on straight up, so sparks stay at least 15 degrees above the
    // ground.
    const Vec2 e = kUp.Rotated((N(g, 1) - 0.5f) * 150);
    Emit(kSparks, ground + kUp * 0.08f, e * (4 + 6 * N(g, 3)), 0.08f + 0.13f * N(g, 4), 0.25f + 0.35f * N(g, 6),
         i % 3 == 0 ? Ghost : Curse);
  }
}

// Reads axis_ only as a fallback and does not change it; the heading of the flight is set by
// Launch.
void VeduvezOmbrelVisuals::CastBurst(Vec2 point, Vec2 direction) {
  Prepare();
  const Vec2 dir = Direction(direction);
  const float alpha = AngleOf(dir);
  HideCharge();
  CaptureEcho();
  EmitFlash(point, 7.5f, 0.26f, alpha, Ghost);
  EmitPulse(point, 8.8f, 0.72f, alpha, Curse);
  EmitPulse(point, 5.2f, 0.48f, alpha + 28, Ghost);
  EmitPulse(point - dir * 0.35f, 3.2f, 0.3f, alpha - 22, Pale);
  for (int i = 0; i < 56; ++i) {
    const int g = Advance();
    // A 300 degree fan leaves a gap of 60 degrees directly behind the throw, which gives the burst
    // a direction.
    const Vec2 e = dir.Rotated((N(g, 1) - 0.5f) * 300);
    const float v = 4 + 8.5f * N(g, 5);
    EmitParticle(point + e * 0.16f, e * v, {0.5f + 0.65f * N(g, 3), 0.065f}, 0.38f + 0.42f * N(g, 6), AngleOf(e),
                 (N(g, 8) - 0.5f) * 120, i % 4 == 0 ? Ghost : (i % 3 == 0 ? Pale : Curse), 25009);
    // Sparks share the shard's direction but move a quarter faster, so they run ahead of it: a
    // shard at 8 goes with a spark at 10.
    Emit(kSparks, point, e * (1.25f * v), 0.08f + 0.16f * N(g, 9), 0.3f + 0.55f * N(g, 10),
         i % 4 == 0 ? Ghost : (i % 2 == 1 ? Curse : Pale));
    if (i % 3 == 0)
      Emit(kSmoke, point + e * 0.3f, e * (1.2f + 2.2f * N(g, 11)), 1.2f + 1.2f * N(g, 12), 0.7f + 0.45f * N(g, 13),
           WithAlpha(Ink, 0.6f));
  }
}

void VeduvezOmbrelVisuals::Launch(Vec2 point, Vec2 direction) {
  Prepare();
  const Vec2 dir = Direction(direction);
  const float alpha = AngleOf(dir);
  flightPoint_ = point;
  flying_ = true;
  // The launch emits its own ring below, so the first flight ring follows a full 0.12 later.
  flightPulseClock_ = 0;
  SetAxis(direction);
  progress_ = 0;
  // Without the reset, the new trail would be joined to the points of the previous flight.
  spiritTrail_.Reset();
  EmitPulse(point, 4.2f, 0.46f, alpha, Curse);
  for (int i = 0; i < 28; ++i) {
    const int g = Advance();
    // Must come after SetAxis: the spray goes backward from the new heading, and axis_ has unit
    // length whatever length the caller passed.
    const Vec2 e = (-axis_).Rotated((N(g, 1) - 0.5f) * 150);
    const Vec2 v = e * (3.2f + 5 * N(g, 3));
    EmitParticle(point + e * 0.2f, v, {0.55f + 0.45f * N(g, 5), 0.06f}, 0.36f + 0.3f * N(g, 7), AngleOf(v), 0,
                 i % 3 == 0 ? Ghost : (i % 2 == 1 ? Ink : Curse), 25008);
  }
}

void VeduvezOmbrelVisuals::BeginBite(Vec2 point, Vec2 direction) {
  Prepare();
  SetAxis(direction);
  const Vec2 dir = Direction(direction);
  const float alpha = AngleOf(dir);
  flying_ = false;
  // Zeroed here as well as in EndLunge, because a flight that ends in a seizure comes through this
  // method.
  flightPulseClock_ = smokeClock_ = 0;
  // The bite draws the same sprites at another place, so the flight's head is hidden before the
  // state changes over.
  HideHead();
  bitePoint_ = point;
  biting_ = true;
  biteProgress_ = 0;
  EmitFlash(point, 3.8f, 0.18f, alpha, Ghost);
  EmitPulse(point, 4.8f, 0.42f, alpha, Ghost);
  EmitPulse(point, 2.8f, 0.28f, alpha + 35, Curse);
  for (int i = 0; i < 24; ++i) {
    const int g = Advance();
    const Vec2 e = axis_.Rotated((N(g, 1) - 0.5f) * 300);
    const Vec2 v = e * (3 + 4 * N(g, 3));
    EmitParticle(point, v, {0.38f, 0.055f}, 0.3f, AngleOf(v), 0, i % 3 == 0 ? Ghost : (i % 2 == 1 ? Ink : Curse), 25009);
    Emit(kSparks, point, e * (5 + 5 * N(g, 4)), 0.1f + 0.12f * N(g, 5), 0.3f + 0.3f * N(g, 6), i % 3 == 0 ? Ghost : Curse);
  }
}

// A one-shot accent within a running bite. Apart from the axis it sets no bite state, so the head
// stays where ShowBite last put it.
void VeduvezOmbrelVisuals::Tear(Vec2 point, Vec2 direction) {
  Prepare();
  SetAxis(direction);
  const float alpha = AngleOf(Direction(direction));
  EmitFlash(point, 2.4f, 0.16f, alpha, Ghost);
  EmitPulse(point, 3.6f, 0.3f, alpha, Curse);
  EmitPulse(point, 1.9f, 0.2f, alpha + 45, Pale);
  for (int i = 0; i < 18; ++i) {
    const int g = Advance();
    const Vec2 e = axis_.Rotated((N(g, 1) - 0.5f) * 280);
    const Vec2 v = e * (3 + 4 * N(g, 4));
    EmitParticle(point, v, {0.35f, 0.05f}, 0.28f, AngleOf(v), 0, i % 3 == 0 ? Ghost : (i % 2 == 1 ? Ink : Pale), 25009);
    Emit(kSparks, point, e * (5 + 4 * N(g, 5)), 0.09f + 0.12f * N(g, 6), 0.26f + 0.3f * N(g, 7),
         i % 3 == 0 ? Ghost : Curse);
  }
}

void VeduvezOmbrelVisuals::EndBite(Vec2 point, Vec2 direction, bool fling) {
  Prepare();
  const Vec2 dir = Direction(direction);
  const float alpha = AngleOf(dir);
  // The flag is cleared before the burst, so Ambient adds no more embers and the burst marks the
  // end of the bite.
  biting_ = false;
  emberClock_ = 0;
  HideHead();
  if (fling) {
    EmitFlash(point, 6.2f, 0.24f, alpha, Ghost);
    EmitPulse(point, 7.2f, 0.64f, alpha, Curse);
    EmitPulse(point, 4.4f, 0.42f, alpha + 35, Pale);
  } else {
    EmitFlash(point, 2.2f, 0.16f, alpha, Ghost);
    EmitPulse(point, 2.8f, 0.38f, alpha, Deep);
    EmitPulse(point, 1.8f, 0.26f, alpha + 35, Pale);
  }
  const int count = fling ? 42 : 16;
  for (int i = 0; i < count; ++i) {
    const int g = Advance();
    // Pieces are spaced evenly round the circle and then jittered by up to about 20 degrees: 42
    // pieces stand 8.6 degrees apart and 16 stand 22.5 apart. Even the small burst therefore
    // leaves no large empty side.
    const Vec2 e = dir.Rotated(360.0f * i / count + 20 * N(g, 1));
    const float v = fling ? 4.2f + 6.6f * N(g, 5) : 1.8f + 2.4f * N(g, 5);
    EmitParticle(point + e * 0.14f, e * v, {0.42f + 0.42f * N(g, 3), 0.055f}, 0.36f + 0.36f * N(g, 6), AngleOf(e),
                 (N(g, 8) - 0.5f) * 90, i % 4 == 0 ? Ghost : (i % 3 == 0 ? Pale : Ink), 25009);
    Emit(kSparks, point, e * (1.2f * v), 0.09f + 0.14f * N(g, 9), 0.32f + 0.42f * N(g, 10), i % 3 == 0 ? Ghost : Curse);
    // Smoke belongs to the fling alone: every third of 42 pieces gives 14 puffs, while a bite that
    // ends without a throw just fades in sparks.
    if (fling && i % 3 == 0)
      Emit(kSmoke, point, e * (0.35f * v), 1.1f + N(g, 11), 0.7f + 0.4f * N(g, 12), WithAlpha(Ink, 0.58f));
  }
}

void VeduvezOmbrelVisuals::EndLunge(Vec2 point, Vec2 direction, bool impact) {
  Prepare();
  const Vec2 dir = Direction(direction);
  const float alpha = AngleOf(dir);
  flying_ = false;
  flightPulseClock_ = smokeClock_ = 0;
  HideHead();
  // Moves the stored flight point to where the spirit really stopped, which may differ from the
  // last point given to ShowLunge.
  flightPoint_ = point;
  if (impact) {
    EmitFlash(point, 4.6f, 0.22f, alpha, Ghost);
    EmitPulse(point, 6.2f, 0.58f, alpha, Curse);
  } else {
    EmitFlash(point, 2.0f, 0.16f, alpha, Ghost);
    EmitPulse(point, 2.8f, 0.4f, alpha, Deep);
  }
  // The counts and speeds tell a hit from a spirit that merely runs out: 34 pieces starting at
  // speed 4 against 14 starting at 1.7.
  const int count = impact ? 34 : 14;
  for (int i = 0; i < count; ++i) {
    const int g = Advance();
    const Vec2 e = dir.Rotated(360.0f * i / count + 22 * N(g, 1));
    const float v = impact ? 4 + 6 * N(g, 5) : 1.7f + 2 * N(g, 5);
    EmitParticle(point + e * 0.12f, e * v, {0.4f + 0.42f * N(g, 3), 0.055f}, 0.38f + 0.34f * N(g, 6), AngleOf(e),
                 (N(g, 8) - 0.5f) * 80, i % 4 == 0 ? Pale : (i % 3 == 0 ? Curse : Ink), 25009);
    Emit(kSparks, point, e * v, 0.08f + 0.13f * N(g, 9), 0.28f + 0.4f * N(g, 10), i % 3 == 0 ? Ghost : Curse);
  }
}

// Touches none of the state flags, so the glow of ShowGrip can continue while the fighter settles.
void VeduvezOmbrelVisuals::Land(Vec2 point) {
  Prepare();
  EmitFlash(point + kUp * 0.06f, 3.2f, 0.2f, 0, Ghost);
  EmitPulse(point + kUp * 0.04f, 5.2f, 0.52f, 0, Curse);
  EmitPulse(point + kUp * 0.06f, 2.8f, 0.3f, 25, Pale);
  for (int i = 0; i < 28; ++i) {
    const int g = Advance();
    // Flatter than the leap's spray, with a wider sideways part and a lower rise, so the dust hugs
    // the ground. Neither part can be zero, so Unit always yields a direction.
    const Vec2 e = Unit({Side(i) * (0.6f + 0.7f * N(g, 1)), 0.18f + 0.55f * N(g, 2)});
    const Vec2 v = e * (2.8f + 3.8f * N(g, 5));
    EmitParticle(point + e * 0.08f, v, {0.38f + 0.36f * N(g, 3), 0.055f}, 0.36f + 0.3f * N(g, 6), AngleOf(v),
                 (N(g, 8) - 0.5f) * 90, i % 4 == 0 ? Pale : Ink, 25009);
    if (i % 2 == 0)
      Emit(kSparks, point, e * (4 + 4 * N(g, 12)), 0.08f + 0.1f * N(g, 13), 0.28f + 0.32f * N(g, 14),
           i % 4 == 0 ? Ghost : Curse);
    Emit(kSmoke, point + kUp * 0.1f, e * (1.5f + 2.2f * N(g, 7)), 0.8f + 0.9f * N(g, 9), 0.65f + 0.45f * N(g, 11),
         WithAlpha(Ink, 0.52f));
  }
}
