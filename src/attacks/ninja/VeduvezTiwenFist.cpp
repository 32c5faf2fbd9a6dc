// The slam punch's fist, its dash trail and its four bursts, on the pooled
// arcs, motes and pulses of the impact visuals.
#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/ninja/VeduvezNinjaFx.h"
#include "attacks/ninja/VeduvezTiwenImpactVisuals.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

using engine::Color;
using engine::Vec2;
using engine::mathf::Clamp01;
using ninja_fx::Rotate;

namespace {
// The blend factor is clamped here, so a caller can pass raw noise without overshooting either
// colour.
Color Toward(Color a, Color b, float x) { return Color::Lerp(a, b, Clamp01(x)); }
float AngleOf(Vec2 v) { return std::atan2(v.y, v.x) * engine::kRad2Deg; }
}  // namespace

// Stores where the fist is and how strong it glows, but draws nothing itself: DrawFist reads these
// values on the next Tick while handVisible_ is set. It must be called again as the fist moves, or
// the glow stays at the last stored point.
void VeduvezTiwenImpactVisuals::ShowFist(Vec2 point, Vec2 forearm, Vec2 upperArm, Vec2 axis, float strength,
                                         bool travelling) {
  Prepare();
  direction_ = axis;
  hand_ = point;
  wrist_ = forearm;
  elbow_ = upperArm;
  charge_ = Clamp01(strength);
  // On first show, or on switching between charging and dashing, the clocks and the trail start
  // are reset. Without this the first dash streak would reach back to wherever the fist was last
  // shown.
  if (!handVisible_ || travelling != dashing_) {
    previousTrail_ = point;
    gatherClock_ = trailClock_ = emissionClock_ = 0;
    trailValid_ = travelling;
  }
  handVisible_ = true;
  dashing_ = travelling;
}

// Also hides the ground marker, which has no timer of its own. Streaks already emitted by the
// trail live in another pool and fade by themselves.
void VeduvezTiwenImpactVisuals::HideFist() {
  trailValid_ = handVisible_ = dashing_ = false;
  gatherClock_ = trailClock_ = 0;
  for (auto* r : {&core_, &halo_, &flare_, &marker_, &chargeRing_, &orbitRing_, &focusRing_}) attack_fx::Hide((*r).Get());
  handArcs_.Clear([this](Arc& a) { HideArc(a); });
}

void VeduvezTiwenImpactVisuals::DrawFist(float dt) {
  const float c = Clamp01(charge_);
  // The size grows with charge and flickers harder and faster as it rises: 0.18 give or take 5.5%
  // at charge 0, and 0.72 give or take 11% at charge 1. The halo, star and focus ring scale from
  // this value, so they pulse together.
  const float s = (0.18f + 0.54f * c) * (1 + (0.055f + 0.055f * charge_) * std::sin(clock_ * (34 + 18 * charge_)));
  attack_fx::Draw(core_.Get(), hand_, {s, s}, 260 * clock_, WhiteHot);
  const float h = s * (3.2f + 0.65f * charge_);
  attack_fx::Draw(halo_.Get(), hand_, {h, h}, -70 * clock_, Color(1, 0.045f, 0.36f, 0.36f + 0.22f * charge_));
  const float f = s * (dashing_ ? 2.8f : 2.05f);
  attack_fx::Draw(flare_.Get(), hand_, {f, f}, 145 * clock_, Color(1, 0.78f, 0.92f, 0.76f + 0.24f * charge_));
  if (dashing_) {
    attack_fx::Hide((chargeRing_).Get());
    attack_fx::Hide((orbitRing_).Get());
  } else {
    // Smoothstep closes the two rings in on the fist as charge builds: R is 2.35 at charge 0,
    // 1.585 at 0.5 and 0.82 at 1. A dash hides them, since the gathering is then over.
    const float S = 3 * c * c - 2 * c * c * c, R = 2.35f - 1.53f * S;
    attack_fx::Draw(chargeRing_.Get(), hand_, {R, 0.74f * R}, 125 * clock_,
                         Color(1, 0.12f, 0.48f, 0.18f + 0.52f * charge_));
    attack_fx::Draw(orbitRing_.Get(), hand_, {1.32f * R, 0.5f * R}, -175 * clock_,
                         Color(1, 0.48f, 0.72f, 0.12f + 0.34f * charge_));
  }
  const float fr = s * (1.8f + 0.12f * std::sin(26 * clock_));
  attack_fx::Draw(focusRing_.Get(), hand_, {fr, fr}, -210 * clock_, Color(1, 0.82f, 0.94f, 0.3f + 0.55f * charge_));

  // While charging, streaks are pulled in from around the fist in batches at least 0.045 s apart,
  // 2 at charge 0 and up to 5 at full charge. The clock restarts from zero, so a long frame gives
  // one batch and no backlog.
  if (!dashing_ && gatherClock_ >= 0.045f) {
    gatherClock_ = 0;
    const int n = int(std::floor(3 * charge_)) + 2;
    for (int k = 0; k < n; ++k) {
      const float g = float(++generation_);
      const Vec2 dir = Rotate({1, 0}, 360 * Noise(g));
      const Vec2 from = hand_ + dir * ((0.75f + 0.45f * Noise(g + 2)) * (0.75f + 0.6f * c));
      const Vec2 to = hand_ + dir * (0.18f * s);
      EmitArc(from, to, 0.13f + 0.09f * Noise(g + 3), 0.014f + 0.012f * charge_, -dir * (0.3f + 0.8f * charge_), false);
    }
  }

  for (int i = 0; i < HandArcLimit; ++i) {
    Arc* arc = handArcs_.Find(i);
    if (!arc) continue;
    // The seed changes 28 times a second, so the arcs crackle in steps and hold their shape in
    // between. At clock 0.5 slot 3 gets 13 * 14 + 21 = 203; the 7 * i term keeps neighbouring
    // slots from sharing a shape.
    const float b = 13 * std::floor(28 * clock_) + 7.0f * i;
    const float width = 0.013f + 0.023f * c, alpha = 0.35f + 0.65f * charge_;
    Vec2 from, to;
    // The first ten arcs fan out behind the fist during a dash, from -58.5 to 58.5 degrees before
    // jitter. While charging they stand 36 degrees apart all round it.
    if (i < 10) {
      Vec2 dir;
      float L;
      if (dashing_) {
        dir = Rotate(-direction_, 13 * (i - 4.5f) + 12 * Noise(b));
        L = 0.22f + 1.43f * c;
      } else {
        dir = Rotate({1, 0}, 36.0f * i + 28 * Noise(b));
        L = 0.22f + 0.83f * c;
      }
      from = hand_ + dir * (0.12f * s);
      to = hand_ + dir * (L * (0.55f + 0.65f * Noise(b + 3)));
    } else if (i < 12) {
      // Slots 10 and 11 run from hand to elbow as two lines, 0.09 to either side of the arm.
      const Vec2 p = Rotate(direction_, 90) * (i == 10 ? 0.09f : -0.09f);
      from = hand_ + p;
      to = elbow_ + p;
    } else {
      const float angle = i == 12 ? 82.0f : -82.0f;
      // The remaining slots branch off the forearm at 35% and 70% of the way from hand to wrist,
      // nearly square to the aim and on opposite sides.
      const Vec2 m = hand_ + (wrist_ - hand_) * (i == 12 ? 0.35f : 0.7f);
      from = m;
      to = m + Rotate(direction_, angle) * (0.28f + 0.4f * charge_);
    }
    DrawArc(*arc, from, to, width, alpha, b);
  }

  if (dashing_) Trail(dt);

  // One petal at a time is shed from a point that circles the fist. It drifts up and against the
  // aim, faster in a dash, so the petals are left behind.
  if (emissionClock_ >= 0.045f) {
    emissionClock_ = 0;
    const Vec2 dir = Rotate({1, 0}, 330 * clock_);
    EmitMote(MoteKind::Petal, hand_ + dir * (0.24f + 0.34f * charge_),
             Vec2(0, 0.7f) - direction_ * (dashing_ ? 2.4f : 0.8f), 0.07f + 0.06f * charge_, 0.5f,
             Toward(Pink, WhiteHot, Noise(9 * clock_)), 0.4f);
  }
}

// Lays streaks between the last trail point and the present hand position. The trail clock
// advances here and not in Tick, so it counts dash time alone.
void VeduvezTiwenImpactVisuals::Trail(float dt) {
  trailClock_ += dt;
  if (!trailValid_) {
    trailValid_ = true;
    previousTrail_ = hand_;
  }
  const float L = Vec2::Distance(previousTrail_, hand_);
  // Short moves wait until 0.3 units or 0.022 s have built up. Returning before previousTrail_ is
  // updated keeps the distance adding up, so slow movement leaves no gaps. A jump of more than 5
  // units draws nothing and just restarts the trail at the hand.
  if (L <= 5 && L < 0.3f && trailClock_ < 0.022f) return;
  if (L <= 5 && L > 0.025f) {
    // The path is cut into pieces of about 0.55 units: a move of 1.2 gives 3. The cap of 8 lets
    // pieces grow to 0.625 at the longest accepted move.
    const int n = engine::mathf::Clamp(int(std::ceil(L / 0.55f)), 1, 8);
    const Vec2 perp = Rotate(direction_, 90);
    for (int k = 0; k < n; ++k) {
      // A is the end nearer the hand. DrawArc tapers from its first point to its second, so
      // passing A first makes the streaks thin out backwards.
      const Vec2 A = Vec2::Lerp(previousTrail_, hand_, (k + 1) / float(n));
      const Vec2 B = Vec2::Lerp(previousTrail_, hand_, k / float(n));
      EmitArc(A, B, 0.3f, 0.044f, {}, false);
      const float j = Noise(float(generation_ + 2)) - 0.5f;
      const Vec2 o = perp * (0.72f * j);
      EmitArc(A + o, B + o - direction_ * 0.3f, 0.22f, 0.019f, -direction_ * 1.6f, false);
      // Even pieces get an extra thin strand, with k = 0 and 4 on one side and k = 2 and 6 on the
      // other.
      if (k % 2 == 0) {
        float w = 0.28f + 0.22f * Noise(float(generation_ + 8));
        if (k % 4 != 0) w = -w;
        const Vec2 side = perp * w;
        EmitArc(A + side, B + side - direction_ * 0.6f, 0.17f, 0.011f, -direction_ * 2.1f, false);
      }
    }
  }
  trailClock_ = 0;
  previousTrail_ = hand_;
}

// Take-off burst, thrown backwards: twelve streaks fan from -71.5 to 71.5 degrees around the
// reverse of the axis, with eight petals among them.
void VeduvezTiwenImpactVisuals::Launch(Vec2 point, Vec2 axis) {
  Prepare();
  EmitPulse(point, 2.15f, 0.3f, axis.x >= 0 ? 1.0f : -1.0f, false, PulseKind::Directional, AngleOf(axis));
  for (int i = 0; i < 12; ++i) {
    const Vec2 dir = Rotate(-axis, 13 * (i - 5.5f));
    EmitArc(point, point + dir * (0.75f + 1.15f * Noise(float(i + generation_))), 0.24f, 0.03f, dir * 2.8f, false);
  }
  for (int i = 0; i < 8; ++i) {
    const Vec2 dir = Rotate(-axis, 110 * (Noise(i + 31.0f) - 0.5f));
    EmitMote(MoteKind::Petal, point + dir * 0.2f, dir * (2 + 2.5f * Noise(i + 4.0f)), 0.08f + 0.06f * Noise(i + 7.0f),
             0.55f + 0.35f * Noise(i + 9.0f), Light, 1.2f);
  }
}

// Burst for a stopped punch. Unlike Launch it sprays along the axis, from -84 to 84 degrees around
// it.
void VeduvezTiwenImpactVisuals::Block(Vec2 point, Vec2 axis) {
  Prepare();
  EmitPulse(point, 1.3f, 0.22f, axis.x >= 0 ? 1.0f : -1.0f, false, PulseKind::Guard, AngleOf(axis));
  for (int i = 0; i < 8; ++i) {
    const Vec2 dir = Rotate(axis, 24 * (i - 3.5f));
    EmitArc(point, point + dir * (0.5f + 0.7f * Noise(i + 4.0f)), 0.2f, 0.026f, dir * 1.4f, false);
  }
}

// Warning shown before the fist lands. The streaks run inwards from alternate sides: i = 5 starts
// 1.35 to the right and ends 0.12 from the point. The marker stays lit until HideFist, which
// Impact calls.
void VeduvezTiwenImpactVisuals::PrepareImpact(Vec2 point, float facing) {
  Prepare();
  attack_fx::Draw(marker_.Get(), point, {0.55f, 0.18f}, 0, Color(1, 0.25f, 0.58f, 0.9f));
  EmitPulse(point, 1.6f, 0.24f, facing, true, PulseKind::Ground, 0);
  for (int i = 0; i < 6; ++i) {
    const float side = i % 2 == 1 ? 1.0f : -1.0f;
    EmitArc({point.x + side * (0.75f + 0.12f * i), point.y + 0.04f + 0.025f * i}, {point.x + side * 0.12f, point.y + 0.04f},
            0.18f, 0.018f, {}, false);
  }
}

// The landing burst. Power scales the pulses, cracks and upward streaks, while the side streaks
// and motes keep their size and speed.
void VeduvezTiwenImpactVisuals::Impact(Vec2 point, float facing, float power) {
  Prepare();
  HideFist();
  EmitPulse(point, 7.2f * power, 0.58f, facing, false, PulseKind::Ground, 0);
  EmitPulse(point + Vec2(0, 0.06f), 3.8f * power, 0.32f, -facing, false, PulseKind::Ground, 0);
  EmitPulse(point + Vec2(0, 0.12f), 4.6f * power, 0.28f, facing, false, PulseKind::Directional, 90);
  for (int i = 0; i < CrackLimit; ++i) {
    const float side = i % 2 == 1 ? 1.0f : -1.0f;
    const Vec2 from(point.x + side * 0.18f * Noise(i + 8.0f), point.y + 0.015f);
    // EmitArc advances generation_, so crack lengths differ within one slam and from one slam to
    // the next.
    const Vec2 to(point.x + side * (0.65f + 2.4f * Noise(3.17f * i + float(generation_))) * power,
                  point.y + 0.025f + 0.12f * Noise(i + 13.0f));
    EmitArc(from, to, 1.25f + 0.8f * Noise(i + 2.0f), 0.038f + 0.026f * Noise(i + 7.0f), {}, true);
  }
  for (int j = 0; j < 30; ++j) {
    const float g = float(generation_);
    // Noise from 0 to 1 maps to 12 to 168 degrees, so the spray stays above the ground; 0.5 gives
    // 90, straight up.
    const float a = (12 + 156 * Noise(5.3f * j + g)) * engine::kDeg2Rad;
    const Vec2 dir(std::cos(a) * facing, std::sin(a));
    const float length = (0.8f + 1.95f * Noise(0.3f * g + j)) * power;
    EmitArc(point + dir * 0.1f, point + dir * length, 0.24f + 0.28f * Noise(j + 2.0f), 0.026f + 0.028f * Noise(j + 9.0f),
            dir * 2.8f, false);
  }
  for (int sideIndex = 0; sideIndex < 2; ++sideIndex) {
    const float side = sideIndex == 0 ? -1.0f : 1.0f;
    for (int t = 0; t < 6; ++t) {
      // The two sides sample different noise, so the low streaks along the ground are not mirror
      // images.
      const float n = side < 0 ? Noise(t - 4.0f) : Noise(t + 4.0f);
      const float x0 = 0.18f + 0.28f * t;
      EmitArc({point.x + side * x0, point.y + 0.07f + 0.018f * t}, {point.x + side * (x0 + 0.65f + 0.35f * n), point.y + 0.08f},
              0.3f + 0.025f * t, 0.04f - 0.003f * t, {3.8f * side, 0.35f}, false);
    }
  }
  for (int k = 0; k < 46; ++k) {
    const Vec2 dir = Scatter(float(k + generation_));
    EmitMote(MoteKind::Petal, point + dir * 0.3f, {(2.8f + 5.8f * Noise(k + 2.0f)) * dir.x, 2.4f + 6.2f * Noise(k + 7.0f)},
             0.085f + 0.12f * Noise(k + 4.0f), 0.7f + 0.85f * Noise(k + 9.0f), Toward(Pink, WhiteHot, Noise(k + 12.0f)),
             3.8f);
  }
  for (int j = 0; j < 30; ++j) {
    const Vec2 dir = Scatter(2.7f * j + float(generation_));
    EmitMote(MoteKind::Dust, point + dir * 0.35f, {5 * dir.x, 1.5f + 3.8f * Noise(j + 3.0f)},
             0.45f + 0.75f * Noise(j + 6.0f), 0.55f + 0.5f * Noise(j + 8.0f), Dust, 2.2f);
  }
  // Shards fly outwards from alternate sides, and their gravity of 10.5 against 3.8 for petals and
  // 2.2 for dust brings them down soonest.
  for (int k = 0; k < 20; ++k) {
    const float side = k % 2 == 1 ? 1.0f : -1.0f;
    EmitMote(MoteKind::Shard, {point.x + side * 0.3f * Noise(k + 2.0f), point.y + 0.08f},
             {side * (1.8f + 5.5f * Noise(k + 22.0f)), 3.2f + 5.8f * Noise(k + 17.0f)}, 0.09f + 0.13f * Noise(k + 5.0f),
             0.65f + 0.55f * Noise(k + 11.0f),
             Toward(Color(0.2f, 0.12f, 0.13f, 0.95f), Color(0.64f, 0.42f, 0.38f, 0.9f), Noise(k + 8.0f)), 10.5f);
  }
}
