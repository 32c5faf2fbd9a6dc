// The summoner effects' frame drawing: the shadow pool, the seal while casting,
// the burst pulses and the beasts' ink trails.
#include <algorithm>
#include <cmath>

#include "attacks/sorcerer/VeduvezTolvarVisuals.h"

using engine::Color;
using engine::Vec2;
using engine::mathf::Clamp01;
using engine::mathf::MoveTowards;
using engine::mathf::SmoothStep01;

namespace {
// Adds one frame of casting effects, impact pulses and beast trails to the shared canvases back_
// and front_. The functions here only append shapes, so both canvases must have been begun before
// and must be ended afterwards. Shapes that move by themselves read clock_, while the fading of
// pulses and trails comes from their own records. The casting and trail functions also advance
// state by dt, so calling them twice in a frame would speed up their dust, sampling and fading.
constexpr float kGolden = 2.39996f;
}  // namespace

void VeduvezTolvarVisuals::DrawPool(Canvas& canvas, Vec2 c, float R, float A) {
  const float a = Clamp01(0.7f * A);
  canvas.Halo(c, {1.35f * R, 0.5f}, Tint(Violet, a));
  canvas.Ellipse(c, {R, 0.23f}, Tint(Ink, Clamp01(A)), 0, false);
  for (int i = 0; i < 4; ++i) {
    const float rx = (1 - 0.18f * static_cast<float>(i)) * R;
    const float from = (i % 2 == 0 ? 60 * clock_ : -40 * clock_) + 84 * static_cast<float>(i);
    canvas.Arc(c, {rx, 0.15f * rx}, 0, from, from + 225, 0.025f, Tint(i % 2 == 0 ? Violet : Plum, a), 0.045f);
  }
}

void VeduvezTolvarVisuals::DrawCast(float dt) {
  if (!back_ || !front_) return;
  // The glow climbs to 0.4 in stage 0, holds 0.45 through stage 1 and climbs on to 1 in stage 2,
  // so it does not drop between stages.
  const float b = castStage_ == 0 ? 0.4f * castProgress_ : castStage_ == 1 ? 0.45f : 0.45f + 0.55f * castProgress_;
  if (castStage_ >= 1) {
    // The strands from the ground fade from 1 to 0.35 during stage 1 and stay as a faint 0.14
    // afterwards.
    const float m = castStage_ == 1 ? 1 - 0.65f * castProgress_ : 0.14f;
    for (int i = -1; i <= 1; ++i) {
      const Vec2 start = ground_ + Vec2(0.75f * static_cast<float>(i), 0);
      // The middle strand ends at piece 12 and both outer ones at piece 9.
      const Vec2 end = PiecePoint(i == 0 ? 12 : 9);
      const Vec2 control = (start + end) * 0.5f + Vec2(0.55f * std::sin(7 * clock_ + static_cast<float>(i) + 1), 0);
      back_->Ribbon(start, control, end, 0.18f, Tint(Ink, Clamp01(m)));
      back_->Ribbon(start, control, end, 0.026f, Tint(Violet, Clamp01(0.65f * m)));
    }
  }
  front_->Halo(seal_, Vec2(1, 1) * (0.35f + 0.3f * b), Tint(Violet, Clamp01(b)));
  if (castStage_ == 2) {
    const float k = SmoothStep01(castProgress_);
    // The dark shape opens 1.15 behind the roost, on the side away from the facing.
    const Vec2 q = roost_ - Vec2(1.15f * facing_, 0);
    back_->Ellipse(q, {1.1f * k, 2.1f * k}, Tint(Ink, 0.8f), 0, false);
    for (int j = 0; j < 9; ++j) {
      // Steps of about 137.5 degrees keep the nine strands from lining up while the whole wheel
      // turns slowly.
      const float phi = kGolden * static_cast<float>(j) + 0.25f * clock_;
      const Vec2 tip = q + Vec2(1.6f * k * std::cos(phi), 2.5f * k * std::sin(phi));
      const Vec2 control = q + (tip - q) * 0.55f + Axis(phi + 1.2f) * 0.55f;
      back_->Ribbon(q, control, tip, 0.24f, Tint(Plum, 0.6f));
      back_->Ribbon(q, control, tip, 0.025f, Tint(Violet, Clamp01(0.5f * k)));
    }
    const float r = 0.2f + 0.08f * castProgress_;
    for (float from : {15.0f, 195.0f})
      front_->Arc(seal_, {r, 0.65f * r}, 35 * clock_, from, from + 140, 0.018f, Tint(Blue, 0.7f), 0);
    front_->Line(seal_ + Vec2(-0.09f, 0.04f), seal_ + Vec2(0, -0.07f), 0.022f, Ice);
    front_->Line(seal_ + Vec2(0.09f, 0.04f), seal_ + Vec2(0, -0.07f), 0.022f, Ice);
  }
  dustClock_ += dt;
  if (dustClock_ >= 0.045f) {
    // The remainder is kept, so the average rate does not depend on the frame length as long as
    // frames are shorter than 0.045. A longer frame still emits once: 0.1 leaves 0.01 on the
    // clock.
    dustClock_ = std::fmod(dustClock_, 0.045f);
    // One random value sets the place, drift, size and colour together. With r = 0.9 the speck
    // starts 1.2 to the right, drifts back at -0.24 and is violet.
    const float r = Draw();
    Emit(ground_ + Vec2(3 * (r - 0.5f), 0.06f), {0.6f * (0.5f - r), 2.5f * r + 1.5f}, 0.07f + 0.08f * r,
         0.4f + 0.4f * r, r > 0.8f ? Violet : Ink, false);
  }
}

void VeduvezTolvarVisuals::DrawPulse(const Pulse& p) {
  if (!back_ || !front_) return;
  // A pulse without a lifetime counts as finished instead of dividing by zero.
  const float base = p.Life > 0 ? 1 - p.Age / p.Life : 0;
  // Grows fast and then slows: at half its life base is 0.5, so the size has already reached 1.11
  // of p.Size while b has fallen to 0.25.
  const float s = p.Size * (0.12f + 1.13f * Clamp01(1 - base * base * base));
  const float b = base * base;
  const float m = std::min(b, 1.0f);
  const float theta = Angle(p.Direction);
  const Vec2 n{-p.Direction.y, p.Direction.x};
  switch (p.Kind) {
    case 0: {
      front_->Halo(p.Point, {1.8f * s, 1.8f * s}, Tint(Blue, m));
      // The flash and, further down, the bolts run on fixed times of 0.11 and 0.34 rather than on
      // a share of the pulse's life.
      const float f = Clamp01(1 - p.Age / 0.11f);
      const float flash = std::min(f * f, 1.0f);
      front_->Ellipse(p.Point, Vec2(1, 1) * (0.18f + 0.45f * f * f), Tint(Ice, flash), 0, true);
      front_->Feather(p.Point - p.Direction * 2, p.Point + p.Direction * 2, 0.07f, Tint(Ice, flash), Tint(Blue, flash));
      front_->Arc(p.Point, {s, 0.78f * s}, theta, 0, 355, 0.055f * b, Tint(Violet, m), 0.025f);
      front_->Arc(p.Point, {0.78f * s, 0.62f * s}, theta + 30, 0, 345, 0.026f * b, Tint(Ice, std::min(0.8f * b, 1.0f)),
                  0);
      if (p.Age < 0.34f) {
        const float g = Clamp01(1 - p.Age / 0.34f);
        // Only the jags use this stepping seed. Direction and length come from p.Seed, so a bolt
        // flickers in place instead of jumping around the contact.
        const float F = p.Seed + std::floor(28 * clock_);
        for (int i = 0; i < 9; ++i) {
          const float fi = static_cast<float>(i);
          const Vec2 u = Axis(kGolden * fi + p.Seed);
          const float L = s * (0.65f + 0.55f * Noise(p.Seed + fi));
          const Vec2 t = p.Point + u * L;
          front_->Bolt(p.Point, t, 0.029f * g, g, F + 5 * fi);
          // A fork leaves at 55 percent of the straight line and ends beside the tip, turned by 65
          // degrees.
          front_->Bolt(p.Point + (t - p.Point) * 0.55f, t + Rotate(u, 65) * 0.45f, 0.014f * g, 0.65f * g, F + 11 * fi);
        }
      }
      break;
    }
    case 1:
      front_->Halo(p.Point, {s, s}, Tint(Violet, m));
      // Three parallel strokes, 0.22 apart across the direction, bowed upwards whatever the
      // direction is.
      for (int k = -1; k <= 1; ++k) {
        const Vec2 o = n * (0.22f * static_cast<float>(k));
        const Vec2 start = p.Point - p.Direction * s + o;
        const Vec2 control = p.Point + o + Vec2(0, 0.55f * s);
        const Vec2 end = p.Point + p.Direction * (0.75f * s) + o;
        front_->Ribbon(start, control, end, 0.1f * b, Tint(Ink, m));
        front_->Ribbon(start, control, end, 0.026f * b, Tint(Ice, std::min(0.85f * b, 1.0f)));
      }
      break;
    case 2:
    case 3:
    case 5:
      DrawPool(*back_, p.Point, s, p.Kind == 3 ? b * 0.4f : b);
      // Kind 3 is the dim pool alone; kinds 2 and 5 also get rising wisps.
      if (p.Kind == 3) break;
      for (int k = 0; k < 7; ++k) {
        const float d = Noise(p.Seed + static_cast<float>(k));
        const float l = s * (d - 0.5f);
        const Vec2 h = p.Point + Vec2(l, 0);
        // The wisps sink as base falls, while their feet spread with the growing pulse.
        const float H = base * s * (d + 0.3f);
        back_->Ribbon(h, h + Vec2(0.5f * l - 0.3f, 0.5f * H), h + Vec2(l, H), 0.18f * b, Tint(Ink, m));
      }
      break;
    case 4:
      front_->Arc(p.Point, {0.36f * s, s}, theta, -85, 85, 0.035f * b, Tint(Blue, Clamp01(0.75f * b)), 0);
      break;
    default:
      break;
  }
}

void VeduvezTolvarVisuals::TickTrail(Trail& T, bool isHound, float dt) {
  if (T.Visible) {
    T.SampleClock += dt;
    // An empty trail takes its first sample at once, so there is something to draw from the first
    // visible tick.
    if (T.SampleClock >= 0.018f || T.Count == 0) {
      T.SampleClock = std::fmod(T.SampleClock, 0.018f);
      // Shifted from the oldest end down, because going the other way would copy the newest point
      // over all the others. When the array is full, the oldest point drops out.
      for (int j = std::min(T.Count, TrailLength - 1); j > 0; --j) T.Points[static_cast<size_t>(j)] = T.Points[static_cast<size_t>(j - 1)];
      T.Points[0] = T.Point;
      T.Count = std::min(T.Count + 1, TrailLength);
    }
  } else {
    // A hidden trail takes no more samples and fades from 1 to 0 in 0.2. Nothing here raises Fade
    // again, so whoever starts a flight has to.
    T.Fade = MoveTowards(T.Fade, 0, 5 * dt);
  }
  if (T.Fade <= 0) {
    // Emptied so that the next flight does not draw a line back to where the last one ended.
    T.Count = 0;
    return;
  }
  if (!front_) return;
  const Vec2 n{-T.Direction.y, T.Direction.x};
  const float spread = isHound ? 0.2f : 0.6f;
  const float width = isHound ? 0.19f : 0.11f, core = isHound ? 0.025f : 0.02f;
  const Color coreColour = isHound ? Violet : Blue;
  for (int q = 0; q < 3 && T.Count > 0; ++q) {
    const float fq = static_cast<float>(q);
    // The strands start 0.6 behind the beast's point, which is its nose, so they emerge from the
    // body.
    Vec2 previous = T.Point - T.Direction * 0.6f;
    for (int j = 0; j < T.Count; ++j) {
      // Measured against the full capacity and not the current count, so a young trail is still
      // thick and dark at its end.
      const float d = static_cast<float>(j) / TrailLength;
      const Vec2 p = T.Points[static_cast<size_t>(j)] + n * ((fq - 1) * spread + 0.15f * d * std::sin(12 * clock_ - 9 * d + fq)) -
                     T.Direction * 0.6f;
      const float fall = (1 - d) * (1 - d);
      front_->Line(previous, p, width * (1 - d), Tint(Ink, Clamp01(0.72f * T.Fade * fall)));
      front_->Line(previous, p, core * (1 - d), Tint(coreColour, Clamp01(0.7f * T.Fade * fall)));
      previous = p;
    }
  }
  // Only the visible bird trails sparks: two bolts that start 1.2 to either side and close in to
  // 0.3 further back.
  if (!isHound && T.Visible) {
    for (float c : {-1.0f, 1.0f})
      front_->Bolt(T.Point - T.Direction * 1.2f + n * (1.2f * c), T.Point - T.Direction * 2.6f + n * (0.3f * c), 0.018f,
                   0.8f, std::floor(30 * clock_) + 9 * c);
  }
}
