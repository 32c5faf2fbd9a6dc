// What each stage of a firework show emits: charge stars, the launch, the
// flight trail, the bloom, the base burst, the satellites and the finale. The
// generator's draws are taken one by one, in the order the stage lists them.
#include <cmath>

#include "effects/VeduvezFireworkShow.h"
#include "engine/render/Camera.h"
#include "engine/core/SceneObject.h"

using engine::Color;
using engine::Vec2;

namespace {
constexpr float Pi = 3.14159265358979323846f;
Vec2 Dir(float theta) { return {std::cos(theta), std::sin(theta)}; }
Vec2 Square(float s) { return {s, s}; }
using K = VeduvezFireworkShow::Kind;
}  // namespace

void VeduvezFireworkShow::ChargeStar(int slot, Vec2 muzzle, float at) {
  // Draws go into named values because C++ leaves the evaluation order of function arguments open;
  // Next() calls inside Emit's argument list could change the sequence between compilers.
  const float r1 = Next(), r2 = Next();
  const Vec2 D = Dir(2 * Pi * r1);
  const float d = 0.32f + 0.28f * r2;
  // Speed grows with distance, so every star would need 0.25 s to reach the muzzle; with a life of
  // 0.18 s it fades out about 72% of the way in.
  Emit(slot, K::Star, muzzle + d * D, -4 * d * D, Square(0.1f), Gold(), 0.18f, at);
}

void VeduvezFireworkShow::Launch(int slot, Display& show) {
  // Set before the source is notified, so code run by the notification already finds the show
  // launched.
  show.Launched = true;
  VeduvezFireworkSource* source = show.Source();
  if (source) source->NotifyLaunched();
  // Asked again because NotifyLaunched runs the source's own code, which may end the link; without
  // a source the stored origin serves as the muzzle.
  source = show.Source();
  const Vec2 M = source ? source->MuzzlePoint() : show.Origin;
  // Lifts the rocket's position above the muzzle by 0.45 of its height. FlightTrail takes the same
  // offset off to find the tail, so the two must change together.
  show.Origin = M + Vec2(0, 0.45f * RocketSize().y);
  float top = show.Origin.y + 7;
  if (engine::Camera* cam = engine::Camera::Main())
    top = cam->Owner().Position().y + cam->OrthographicSize() - 5.8f;
  // The climb aims 5.8 below the top of the view but stays within 3 to 8. With the camera at y 5,
  // size 10 and the origin at y 2, top is 9.2 and the rise 7.2; without a camera it is 7.
  show.Rise = std::clamp(top - show.Origin.y, 3.0f, 8.0f);
  show.Apex = show.Origin + Vec2(0, show.Rise);
  // Emission times are counted from the show's start, not from the moment of this call, so a late
  // frame does not shift the stages against each other.
  const float at = show.Start + ChargeTime;
  Emit(slot, K::Flash, M, {}, {2.4f, 3.1f}, Gold(), 0.21f, at);
  Emit(slot, K::Ring, M, {}, {4.2f, 1.1f}, Gold(), 0.45f, at);
  // Begins 0.12 s before the flight ends and lasts 0.15 s, so it bridges the rocket's arrival.
  Emit(slot, K::Flash, show.Apex, {}, Square(2), Color(0.7f, 0.93f, 1, 1), 0.15f, at + FlightTime - 0.12f);
  for (int i = 0; i < 32; ++i) {
    const float r1 = Next(), r2 = Next(), r3 = Next();
    // Fans the stars through the lower half circle: i = 0 points left, the middle down and i = 31
    // right. Dividing by 31 rather than 32 puts a star on both ends.
    const Vec2 D = Dir(Pi + Pi * i / 31);
    Emit(slot, K::Star, M, D * (2.6f + 3.5f * r1), Square(0.13f + 0.12f * r2), Gold(), 0.55f + 0.3f * r3, at, 1.3f, 2);
  }
  for (int i = 0; i < 12; ++i)
    Emit(slot, K::Smoke, M - Vec2(0, 0.4f), {(i - 5.5f) * 0.9f, -0.45f}, Square(1.05f), Color(0.65f, 0.73f, 0.78f, 0.62f),
         1.6f, at, 1.5f, -0.15f);
  audio_->Play(show.Origin, VeduvezFireworkAudio::Cue::Launch, slot, 1);
}

// Emits one step of the trail, tau seconds into the flight, from the rocket's tail rather than its
// centre.
void VeduvezFireworkShow::FlightTrail(int slot, const Display& show, float tau) {
  const Vec2 p = FlightPosition(show, tau / FlightTime);
  const Vec2 T = p - Vec2(0, 0.45f * RocketSize().y);
  const float at = show.Start + ChargeTime + tau;
  {
    const float r1 = Next();
    Emit(slot, K::Fire, T - Vec2(0, 0.75f), {(r1 - 0.5f) * 0.8f, -2.6f}, {0.7f, 1.45f}, Color::White(), 0.38f, at, 1.3f,
         -0.3f);
  }
  for (int s = 0; s < 2; ++s) {
    const float r1 = Next(), r2 = Next(), r3 = Next(), r4 = Next();
    Emit(slot, K::Star, {T.x + (r1 - 0.5f) * 0.5f, T.y - 0.6f}, {(r2 - 0.5f) * 3.3f, -1.8f - 2 * r3},
         Square(0.12f + 0.09f * r4), Gold(), 0.65f, at, 0.9f, 1.2f);
  }
  // Smoke comes on every second 0.03 s step: tau 0.06 is step 2 and smokes, 0.09 is step 3 and
  // does not. Rounding keeps a float just under a whole step from counting as the one before. A
  // smoking step takes ten draws, the others nine.
  if (int(std::nearbyint(tau / 0.03f)) % 2 == 0) {
    const float r1 = Next();
    Emit(slot, K::Smoke, T - Vec2(0, 1.1f), {(r1 - 0.5f) * 0.8f, -0.75f}, {0.95f, 1.35f}, Color(0.42f, 0.49f, 0.59f, 0.72f),
         2.15f, at, 0.6f, -0.2f);
    Emit(slot, K::Smoke, T + Vec2(0.18f, -1.3f), {0.32f, -0.55f}, {0.65f, 1.05f}, Color(0.89f, 0.84f, 0.73f, 0.52f), 1.85f,
         at + 0.04f, 0.7f, -0.18f);
  }
}

void VeduvezFireworkShow::Bloom(int slot, const Display& show, float at) {
  const Vec2 A = show.Apex;
  const int p = show.Palette;
  Emit(slot, K::Flash, A, {}, Square(6.5f), Color(1, 0.95f, 0.79f, 1), 0.24f, at);
  Emit(slot, K::Flash, A, {}, {13, 1.2f}, Color(0.8f, 0.95f, 1, 0.75f), 0.32f, at + 0.025f);
  Emit(slot, K::Ring, A, {}, Square(16), Color(1, 0.84f, 0.51f, 0.8f), 0.85f, at);
  Emit(slot, K::Ring, A, {}, {14, 4.6f}, Color(0.59f, 0.94f, 1, 0.7f), 0.8f, at + 0.1f);
  Emit(slot, K::Ring, A, {}, {6, 12}, Color(1, 0.51f, 0.82f, 0.5f), 0.7f, at + 0.18f);
  for (int k = 0; k < 40; ++k) {
    const float r1 = Next(), r2 = Next(), r3 = Next();
    Emit(slot, K::Streak, A, Dir(2 * Pi * k / 40) * (8 + 4 * r1), {1.2f + 1.2f * r2, 0.14f}, Palette(p, k),
         0.48f + 0.25f * r3, at, 1.6f, 0.2f);
  }
  for (int k = 0; k < 96; ++k) {
    const float r1 = Next(), r2 = Next(), r3 = Next(), r4 = Next(), r5 = Next();
    // The jitter is at most 0.0175 radians either way against a spacing of about 0.065, so
    // neighbouring stars never swap places.
    const Vec2 D = Dir(2 * Pi * k / 96 + 0.035f * (r1 - 0.5f));
    Emit(slot, K::Star, A, D * (6.2f + 2.6f * r2), Square(0.22f + 0.14f * r3), k % 3 == 0 ? Palette(p, k) : Gold(),
         2.5f + 0.8f * r4, at + 0.045f * r5, 1, 1.05f, 0.055f);
  }
  // An inner shell: slower than the one above (3.8 to 5.6 against 6.2 to 8.8) and 0.13 s later, so
  // it stays inside and reads as a second layer.
  for (int k = 0; k < 48; ++k) {
    const float r1 = Next(), r2 = Next();
    Emit(slot, K::Star, A, Dir(2 * Pi * k / 48 + 0.1f) * (3.8f + 1.8f * r1), Square(0.26f), Palette(p, k),
         1.65f + 0.55f * r2, at + 0.13f, 1.05f, 0.65f, 0.065f);
  }
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 12; ++j) {
      // Four arms a quarter turn apart, each bending 0.13 radians per star. Later stars start
      // farther out, faster and later; the last of an arm is turned 1.43 radians, just short of
      // the next arm. The sideways 1.5 term makes the arms swirl counter-clockwise.
      const float theta = i * Pi / 2 + 0.13f * j;
      const Vec2 D = Dir(theta);
      Emit(slot, K::Star, A + (0.4f + 0.09f * j) * D, (2.4f + 0.17f * j) * D + 1.5f * Vec2(-std::sin(theta), std::cos(theta)),
           Square(0.25f), Palette(p, i + 1), 1.3f, at + 0.22f + 0.025f * j, 1.2f, 0.35f, 0.08f);
    }
  for (int i = 0; i < 12; ++i) {
    const float r1 = Next();
    // Each step turns about 137.5 degrees, so successive puffs land on different sides instead of
    // filling the circle in order.
    const Vec2 D = Dir(2.399963f * i);
    Emit(slot, K::Smoke, A + 0.4f * D, 1.1f * D, Square(1.3f + 0.8f * r1), Color(0.53f, 0.51f, 0.69f, 0.28f), 2.6f,
         at + 0.15f, 0.8f, -0.08f);
  }
}

void VeduvezFireworkShow::BaseBurst(int slot, Vec2 C, float at) {
  Emit(slot, K::Flash, C, {}, {3.6f, 4.2f}, Color(1, 0.88f, 0.59f, 1), 0.22f, at);
  Emit(slot, K::Ring, C, {}, {4.8f, 2.8f}, Color(1, 0.65f, 0.26f, 0.75f), 0.45f, at);
  for (int i = 0; i < 10; ++i) {
    const Vec2 D = Dir(2 * Pi * i / 10);
    const float r1 = Next(), r2 = Next(), r3 = Next();
    Emit(slot, K::Fire, C + 0.2f * D, D * (1.6f + r1) + Vec2(0, 0.5f), {0.85f + 0.45f * r2, 1.5f + 0.6f * r3},
         Color::White(), 0.55f, at + 0.025f * (i % 3), 2, -0.25f);
    // Drawn after the flame's three values; moving it up or down changes which particle gets which
    // number.
    const float r4 = Next();
    Emit(slot, K::Smoke, C + 0.25f * D, 1.2f * D + Vec2(0, 0.8f), Square(1 + 0.6f * r4), Color(0.43f, 0.49f, 0.55f, 0.65f),
         1.6f, at + 0.08f, 1.3f, -0.25f);
  }
  for (int i = 0; i < 28; ++i) {
    const float r1 = Next(), r2 = Next(), r3 = Next();
    Emit(slot, K::Star, C, Dir(2 * Pi * i / 28) * (2.2f + 3 * r1) + Vec2(0, 1), Square(0.12f + 0.1f * r2), Gold(),
         0.55f + 0.5f * r3, at, 1.2f, 3.5f, 0.075f);
  }
  // The sound starts with this call, while the particles wait for their time at. A gain of 0.55
  // brings the burst's 0.6 down to 0.33.
  audio_->Play(C, VeduvezFireworkAudio::Cue::Burst, slot, 0.55f);
}

void VeduvezFireworkShow::SatelliteBurst(int slot, Vec2 P, int palette, int index, float at) {
  const Color c = Palette(palette, index);
  Color faint = c;
  faint.a = 0.55f;
  Emit(slot, K::Flash, P, {}, Square(2.1f), c, 0.18f, at);
  Emit(slot, K::Ring, P, {}, Square(3.2f), faint, 0.38f, at);
  for (int i = 0; i < 18; ++i) {
    const float r1 = Next(), r2 = Next(), r3 = Next();
    // The index turns the ring by 0.31 radians per satellite, so neighbouring bursts do not show
    // the same star pattern. Six of the 18 stars are gold, the rest take the satellite's colour.
    Emit(slot, K::Star, P, Dir(0.31f * index + 2 * Pi * i / 18) * (1.9f + 2.1f * r1), Square(0.18f + 0.12f * r2),
         i % 3 == 0 ? Gold() : c, 1.1f + 0.6f * r3, at, 1.1f, 1, 0.08f);
  }
}

void VeduvezFireworkShow::Finale(int slot, const Display& show, float at) {
  const Vec2 F = show.Apex + Vec2(0, 0.35f);
  Emit(slot, K::Flash, F, {}, Square(4), Color(1, 0.89f, 0.64f, 1), 0.2f, at);
  Emit(slot, K::Ring, F, {}, {13, 8}, Gold(), 0.7f, at);
  for (int i = 0; i < 72; ++i) {
    const float r1 = Next(), r2 = Next(), r3 = Next(), r4 = Next(), r5 = Next();
    // Runs from 7.2 to 172.8 degrees, which leaves a small gap above the horizontal on both sides;
    // with more speed sideways than upward the stars open as a wide, flat dome.
    const float theta = Pi * (0.92f * i / 71 + 0.04f);
    Emit(slot, K::Star, F, {std::cos(theta) * (5.5f + 2.2f * r1), std::sin(theta) * (3 + 1.8f * r2)},
         Square(0.22f + 0.11f * r3), i % 5 == 0 ? Color(1, 0.94f, 0.75f, 1) : Gold(), 3.1f + 0.6f * r4, at + 0.1f * r5, 0.9f,
         1.55f, 0.065f);
  }
  for (int j = 1; j <= 88; ++j) {
    const float r1 = Next(), r2 = Next(), r3 = Next(), r4 = Next(), r5 = Next(), r6 = Next();
    // j starts at 1, so j - 1 sets the angle and the colour choice: the first glitter star lies to
    // the right and every fourth is coloured, 22 of 88. They appear 0.8 to 2.2 s after the finale
    // begins and drift down beneath the dome.
    const float theta = 2.399963f * (j - 1);
    Emit(slot, K::Star, {F.x + std::cos(theta) * (2.5f + 3 * r1), F.y + 2 * std::sin(theta)}, {(r2 - 0.5f) * 0.6f, -0.5f - r3},
         Square(0.1f + 0.1f * r4), (j - 1) % 4 == 0 ? Palette(show.Palette, j) : Gold(), 0.65f + 0.8f * r5,
         at + 0.8f + 1.4f * r6, 0.45f, 0.7f);
  }
}
