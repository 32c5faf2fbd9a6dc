// The ground sand wave of the sand visuals: a strip mesh laid over the trail
// of foot points the front actually took, its ridge and curling crest, the
// current that guides it from the palms and what it throws off.
#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/ninja/VeduvezNinjaFx.h"
#include "attacks/ninja/VeduvezSandVisuals.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using engine::mathf::Clamp01;
using ninja_fx::Noise;
using ninja_fx::Tint;

namespace {
constexpr float kPi = engine::kPi;
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, Clamp01(t)); }
}  // namespace

// Distance covered since BeginWave plus 0.9, capped at 7.2, so even a wave that has just started
// has a body to draw. With a start at x = 2 and the front at x = 5 the result is 3.9; after 10
// units of travel it stays at 7.2 and the tail follows the front.
float VeduvezSandVisuals::WaveLength() const { return std::min(std::fabs(wave_.x - waveStart_.x) + 0.9f, 7.2f); }

// Ring buffer: groundCursor_ is the next slot to write, so the newest point sits one slot before
// it. groundCount_ stops at TrailLimit, and from then on a new point overwrites the oldest.
void VeduvezSandVisuals::Record(Vec2 point) {
  groundTrail_[groundCursor_] = point;
  groundCursor_ = (groundCursor_ + 1) % TrailLimit;
  groundCount_ = std::min(groundCount_ + 1, TrailLimit);
}

// Walks the trail from the newest point to the oldest and stops at the first one that x has
// reached or passed in the direction of travel. The height is interpolated between that point and
// q, the newer neighbour visited before it, which starts as the front itself.
float VeduvezSandVisuals::GroundHeight(float x) const {
  if (groundCount_ == 0) return wave_.y;
  Vec2 q = wave_;
  for (int k = 0; k < groundCount_; ++k) {
    // The added 2 * TrailLimit keeps the left side of % positive, because a negative remainder
    // would index before the array. With the cursor at 0 and k = 0 this gives TrailLimit - 1, the
    // last slot.
    const Vec2 p = groundTrail_[(groundCursor_ - 1 - k + 2 * TrailLimit) % TrailLimit];
    if ((x - p.x) * waveFacing_ >= 0) {
      // Two points at the same x, as on a vertical step or when the newest record equals the
      // front, would divide by zero below.
      if (q.x == p.x) return p.y;
      return p.y + (q.y - p.y) * Clamp01((x - p.x) / (q.x - p.x));
    }
    q = p;
  }
  // x lies behind the oldest point still held, so the ground is taken as level from there on.
  return groundTrail_[(groundCursor_ - groundCount_ + 2 * TrailLimit) % TrailLimit].y;
}

// Height of the wave above the ground, with u = 0 at the tail and u = 1 at the front. The sine is
// zero at the tail, peaks near u = 0.64 and is still about 0.64 at the front, which leaves a tall
// face there. The max keeps rounding from handing pow a negative base, which would give NaN. The
// three ripples run towards the front and scale the result between about 0.76 and 1.06.
float VeduvezSandVisuals::WaveTop(float u) const {
  const float s = std::pow(std::max(std::sin(0.78f * kPi * u), 0.0f), 1.05f);
  return s * height_ *
         (0.91f + 0.075f * std::sin(19 * u - 12 * clock_) + 0.032f * std::sin(41 * u - 23 * clock_) +
          0.045f * std::sin(8 * u - 5 * clock_));
}

// The trail is emptied before the first Record, otherwise GroundHeight would join this wave to the
// ground of the last one. No mesh is drawn here; that is left to DrawWave.
void VeduvezSandVisuals::BeginWave(Vec2 point, float initialHeight, float sign) {
  Prepare();
  groundCursor_ = groundCount_ = 0;
  waveStart_ = wave_ = point;
  height_ = initialHeight;
  waveFacing_ = sign;
  waveActive_ = true;
  Record(point);
  Burst(point + Vec2(0, 0.2f), {sign, 0.75f}, 1.7f);
  EmitPulse(point, 4.2f, 0.46f, {sign, 0}, true);
  EmitPulse(point + Vec2(0, 0.4f), 2.4f, 0.3f, {0, 1}, false);
  // Sixteen streaks 13 degrees apart, centred on straight up: i = 0 gives -97.5 degrees and i = 15
  // gives +97.5.
  for (int i = 0; i < 16; ++i) {
    const Vec2 d = ninja_fx::Rotate({0, 1}, (i - 7.5f) * 13);
    const float length = 0.95f + 1.35f * Noise(i + float(generation_));
    EmitStreak(point + Vec2(0, 0.08f), point + d * length, 0.28f + 0.2f * Noise(i + 3.0f),
               0.045f + 0.045f * Noise(i + 7.0f), d * 1.8f);
  }
}

void VeduvezSandVisuals::ShowWave(Vec2 point, float newHeight) {
  wave_ = point;
  height_ = newHeight;
  Record(point);
}

// Disables renderers and nothing else: waveActive_ and the trail stay as they are, so EndWave has
// to clear the flag itself.
void VeduvezSandVisuals::HideWave() {
  if (!root_.Get()) return;
  if (engine::MeshRenderer* r = waveRenderer_.Get()) r->SetEnabled(false);
  for (auto* l : {&backRidge_, &crestShadow_, &crest_, &crestLight_, &feedRibbon_, &feedHighlight_}) attack_fx::Hide((*l).Get());
}

// Rebuilds the strip from tail to front, then lays the ribbons over it. The index 10 * c + r and
// the divisor 9 both rely on Rows being 10, just as the divisor 55 relies on RibbonNodes being 56;
// change them together.
void VeduvezSandVisuals::DrawWave() {
  const float L = WaveLength();
  for (int c = 0; c <= Columns; ++c) {
    const float u = c / float(Columns);
    const float x = wave_.x - (1 - u) * L * waveFacing_;
    // The edge factor fades the tail in over the first eighth of the length: u = 0.0625 gives half
    // opacity.
    const float g = GroundHeight(x), top = WaveTop(u), edge = Clamp01(8 * u);
    for (int r = 0; r < Rows; ++r) {
      const float v = r / 9.0f;
      const int index = 10 * c + r;
      // The wobble is multiplied by v, so the bottom row stays fixed to the ground while the upper
      // rows sway.
      vertices_[index] = Vec3(x, g + top * v + 0.035f * v * std::sin(27 * u - 9 * v - 14 * clock_), 0);
      waveUV_[index] = Vec2(1.5f * L * u - 2.1f * clock_, 1.65f * height_ * v - 0.6f * clock_);
      Color col = Mix(Deep, Shade, 2.1f * v);
      col = Mix(col, Sand, 0.82f * v + 0.3f * (0.5f + 0.5f * std::sin(21 * u - 14 * v - 9 * clock_)));
      col = Mix(col, Gold, 0.12f * v * (0.5f + 0.5f * std::sin(13 * u + 42 * v - 17 * clock_)));
      // The fifth power keeps the light tone near the ridge: halfway up it mixes in about 2
      // percent, at the top 78 percent.
      col = Mix(col, Light, 0.78f * std::pow(v, 5.0f));
      col.a = edge * (r == 0 ? 0.55f : 0.97f);
      colors_[index] = engine::ToColor32(col);
    }
  }
  if (waveMesh_) {
    waveMesh_->SetVertices(vertices_);
    waveMesh_->SetUVs(waveUV_);
    waveMesh_->SetColors(colors_);
    waveMesh_->RecalculateBounds();
  }
  if (auto* r = waveRenderer_.Get()) r->SetEnabled(true);
  for (int i = 0; i < RibbonNodes; ++i) {
    const float t = 0.08f + 0.85f * (i / 55.0f);
    const float x = wave_.x - (1 - t) * L * waveFacing_;
    ribbonPoints_[i] = Vec3(x, GroundHeight(x) + 0.82f * WaveTop(t), 0);
  }
  // ribbonPoints_ is one buffer shared by the ribbons, so the back ridge has to be drawn before
  // the loop below overwrites it with the curl.
  DrawRibbon(backRidge_, 0.12f * height_, Tint(Shade, 0.3f), Tint(Gold, 0.5f));
  for (int i = 0; i < RibbonNodes; ++i) {
    // The curl is a spiral from 158 to -118 degrees whose radius shrinks from 0.24 to about 0.086
    // of the height. Its centre lies 0.4 behind the front, and waveFacing_ mirrors it.
    const float t = i / 55.0f, theta = (158 - 276 * t) * engine::kDeg2Rad;
    const float rho = 0.24f * height_ * (1 - 0.64f * t);
    ribbonPoints_[i] = Vec3(wave_.x + (rho * std::cos(theta) - 0.4f) * waveFacing_,
                            wave_.y + rho * std::sin(theta) + 0.68f * height_, 0);
  }
  DrawRibbon(crestShadow_, 0.23f * height_, Tint(Deep, 0.58f), Tint(Shade, 0.5f));
  DrawRibbon(crest_, 0.135f * height_, Tint(Sand, 0.96f), Tint(Gold, 0.72f));
  DrawRibbon(crestLight_, 0.032f * height_, Tint(Hot, 0.95f), Tint(Light, 0.12f));
}

// Bends a ribbon from the palm to a point 80 percent of the wave length behind the front. The
// factor c is zero at both ends, so the arch and its sway never pull the ribbon off the palm or
// the wave; the pull towards the far palm also fades with 1 - t.
void VeduvezSandVisuals::DrawGuide() {
  const float L = WaveLength();
  const float xt = wave_.x - 0.8f * L * waveFacing_, yt = GroundHeight(xt) + 0.42f;
  for (int i = 0; i < RibbonNodes; ++i) {
    const float t = i / 55.0f, c = std::sin(kPi * t), w = std::sin(18 * t - 9 * clock_);
    const float x = palm_.x + t * (xt - palm_.x) + 0.16f * c * (1 - t) * (farPalm_.x - palm_.x);
    const float y = palm_.y + t * (yt - palm_.y) + 0.16f * c * (1 - t) * (farPalm_.y - palm_.y) + c * (1.05f + 0.2f * w);
    ribbonPoints_[i] = Vec3(x, y, 0);
  }
  DrawRibbon(feedRibbon_, 0.28f, Tint(Sand, 0.55f), Tint(Shade, 0.14f));
  DrawRibbon(feedHighlight_, 0.055f, Tint(Light, 0.48f), Tint(Gold, 0.08f));
}

void VeduvezSandVisuals::EmitWave() {
  const float L = WaveLength();
  for (int i = 0; i < 12; ++i) {
    // One draw sets place, speed, size and life together, so a grain that starts farther back also
    // starts higher, flies faster and lives longer.
    const float n = Next();
    const Color c = i % 3 == 0 ? Hot : (i % 2 == 1 ? Sand : Light);
    Emit({wave_.x - 1.65f * n * waveFacing_, wave_.y + (0.5f + 0.42f * n) * height_},
         {(1.4f + 4.2f * n) * waveFacing_, 2.4f + 3.2f * n}, 0.045f + 0.1f * n, 0.42f + 0.34f * n, false, c);
  }
  for (int i = 0; i < 3; ++i) {
    const float a = Next();
    const float x = wave_.x - a * L * waveFacing_;
    Emit({x, GroundHeight(x) + 0.18f}, {-(1 + a) * waveFacing_, 0.55f + a}, 1 + 1.2f * a, 0.65f, true,
         Tint(i == 0 ? Shade : Sand, 0.42f));
  }
  const float a = Next();
  if (a > 0.2f) {
    const float b = Next();
    const Vec2 d = ninja_fx::Unit({-(0.5f + b) * waveFacing_, 0.35f + 0.5f * b});
    const Vec2 from(wave_.x - 0.9f * b * waveFacing_, wave_.y + (0.68f + 0.22f * b) * height_);
    EmitStreak(from, from + d * (0.65f + 0.95f * b), 0.24f + 0.2f * b, 0.025f + 0.035f * b, d * 1.8f);
  }
}

// Turns the standing wave into dust along its recorded ground, then hides the mesh. The flag makes
// a second call do nothing. Without an impact it stops after a small burst.
void VeduvezSandVisuals::EndWave(Vec2 point, bool impact) {
  if (!waveActive_) return;
  const float L = WaveLength();
  for (int i = 0; i < 30; ++i) {
    const float h = (i + 0.5f) / 30;
    const float x = wave_.x - h * L * waveFacing_;
    Emit({x, GroundHeight(x) + 0.48f * (1 - h) * height_}, {(1.1f + h) * waveFacing_, 0.65f + 0.6f * h},
         1.05f + 0.32f * height_, 0.75f + 0.4f * h, true, Tint(Sand, 0.62f));
  }
  waveActive_ = false;
  HideWave();
  Burst(point, {waveFacing_, 0.55f}, impact ? 3.0f : 1.0f);
  if (!impact) return;
  // The shock has a floor of 3.8: a height of 3 would give 3.45 and is raised, a height of 4 gives
  // 4.6.
  Shock(point, std::max(1.15f * height_, 3.8f));
  for (int i = 0; i < 16; ++i) {
    const float n = Next();
    const Color c = Mix(Shade, Sand, n);
    Emit({point.x + 0.9f * height_ * (n - 0.5f), point.y + 0.55f * n}, {(1.2f + 2.8f * n) * waveFacing_, 1.4f + 3 * n},
         1.4f + 0.4f * height_ * n, 0.9f + 0.65f * n, true, Tint(c, 0.72f));
  }
}

// Takes its direction from waveFacing_, which still holds the last wave's side after EndWave has
// cleared waveActive_. A noise value of 0.5 sends a streak straight ahead; 0 and 1 send it 78
// degrees to either side.
void VeduvezSandVisuals::Shock(Vec2 point, float size) {
  EmitPulse(point, size, 0.52f, {waveFacing_, 0}, true);
  EmitPulse(point + Vec2(0, 0.15f), 0.62f * size, 0.28f, ninja_fx::Unit({waveFacing_, 0.25f}), false);
  for (int i = 0; i < 20; ++i) {
    const float a = Noise(4.17f * i + float(generation_)), b = Noise(2.7f * i + float(generation_));
    const Vec2 d = ninja_fx::Rotate({waveFacing_, 0}, 156 * a - 78);
    const float l = 0.7f + (0.95f * size - 0.7f) * b;
    EmitStreak(point + d * 0.1f, point + d * l, 0.26f + 0.28f * a, 0.03f + 0.045f * Noise(i + 8.0f), d * (1.5f + 2 * a));
  }
}
