// The two summoned beasts as articulated vector figures: built in a frame whose
// +x is the nose, then placed so the nose sits on the beast's point.
#include <cmath>

#include "attacks/sorcerer/VeduvezTolvarVisuals.h"
#include "engine/core/SceneObject.h"

using engine::Color;
using engine::Vec2;
using engine::mathf::Clamp01;
using engine::mathf::SmoothStep01;

namespace {
// Rebuilds a bird or a hound from flat shapes for one frame and places it in the world. A draw
// call opens the figure's canvas, poses the scene object that holds the mesh, adds shapes in local
// coordinates and closes the canvas, which uploads them. Wings and legs come from helpers that
// write to the same open canvas, so they must run between its begin and end. The shapes of a
// figure lie at one depth, so the order of the calls decides what covers what: far limbs first,
// then body, near limbs and head.
constexpr float kPi = engine::kPi;
}  // namespace

// Expects a direction of unit length, because the offset from nose to origin is taken straight
// along it. A point or direction that is not finite leaves the last transform in place.
void VeduvezTolvarVisuals::PoseBeast(Canvas& canvas, Vec2 point, Vec2 direction, float scale, float nose) {
  engine::SceneObject* obj = canvas.Object();
  if (!obj || !point.IsFinite() || !direction.IsFinite()) return;
  // A beast heading left is mirrored instead of turned upside down. For direction (-0.6, 0.8) s is
  // -1 and the angle is atan2(-0.8, 0.6), about -53 degrees; the negative x scale then carries the
  // nose to the upper left.
  const float s = direction.x < 0 ? -1.0f : 1.0f;
  obj->SetLocalPosition(point - direction * (scale * nose));
  obj->SetLocalRotation(std::atan2(s * direction.y, s * direction.x) * engine::kRad2Deg);
  obj->SetLocalScale({s * scale, scale});
}

void VeduvezTolvarVisuals::DrawBird(Vec2 point, Vec2 direction, float progress, float reveal, bool diving) {
  if (!birdMesh_) return;
  Canvas& c = *birdMesh_;
  // Opacity is full after a third of the reveal, while the size keeps growing from 0.38 to 1.35
  // until its end.
  const float o = Clamp01(3 * reveal);
  const float scale = 0.38f + 0.97f * SmoothStep01(reveal);
  Vec2 heading = direction;
  float fold = 0, flap = 0;
  if (diving) {
    const Vec2 level{direction.x < 0 ? -1.0f : 1.0f, 0};
    // The dive starts level and turns into the true heading over the first 22 percent of the
    // flight. Both vectors point to the same side, so the blend cannot cancel out to zero before
    // it is normalized.
    heading = (level + (direction - level) * SmoothStep01(progress / 0.22f)).Normalized();
    fold = SmoothStep01(2.4f * progress);
    flap = 0.16f * std::sin(3 * kPi * progress);
  } else {
    flap = 0.12f * std::sin(8 * clock_);
  }
  c.Begin();
  // 1.07 is the x of the beak tip drawn below. Change the two together, or the beak no longer sits
  // on the flight point.
  PoseBeast(c, point, heading, scale, 1.07f);
  // Folding narrows the wings from 1.15 to 0.5, with the flap added on top.
  const float spread = flap + 1.15f - 0.65f * Clamp01(fold);
  // The far wing is smaller and fainter. Its opacity stays at or below 0.68, under the 0.8 that
  // BirdWing asks for a spark, so sparks come from the near wing alone.
  BirdWing(-1, spread * 0.84f, fold, o * 0.68f);
  for (int i = 0; i < 5; ++i) {
    const float fi = static_cast<float>(i);
    c.Feather({-0.42f, 0}, {-1.65f - 0.12f * fi, 0.16f * (fi - 2) + 0.06f * std::sin(9 * clock_ + fi)}, 0.15f,
              Tint(Ink, o), Tint(Violet, o));
  }
  // A slightly larger violet shape under an ink one leaves a thin rim; body, head and limbs get
  // their outlines this way.
  c.Ellipse({-0.12f, 0}, {0.72f, 0.3f}, Tint(Violet, o), -6, false);
  c.Ellipse({-0.1f, 0.02f}, {0.68f, 0.27f}, Tint(Ink, o), -6, false);
  for (int j = 0; j < 7; ++j) {
    const Vec2 root{0.22f - 0.13f * static_cast<float>(j), 0.16f};
    c.Feather(root, {root.x - 0.32f, -0.14f}, 0.085f, Tint(Plum, o), Tint(Violet, o));
  }
  for (int k = 0; k < 2; ++k) {
    const float fk = static_cast<float>(k);
    const Vec2 foot{0.14f - 0.28f * fk + 0.18f * fold, -0.5f};
    c.Line({0.1f - 0.28f * fk, -0.18f}, foot, 0.065f, Tint(Blue, o));
    for (int t = 0; t < 3; ++t) {
      const float ft = static_cast<float>(t);
      const Vec2 end = foot + Vec2(0.2f - 0.08f * ft, -0.1f - 0.02f * ft);
      c.Line(foot, end, 0.026f, Tint(Violet, o));
      c.Line(end, end + Vec2(-0.025f, -0.075f), 0.018f, Tint(Ice, o));
    }
  }
  BirdWing(1, spread, fold, o);
  c.Ellipse({0.49f, 0.08f}, {0.31f, 0.29f}, Tint(Violet, o), -12, false);
  c.Ellipse({0.5f, 0.1f}, {0.27f, 0.25f}, Tint(Ink, o), -12, false);
  c.Triangle({0.33f, 0.28f}, {0.76f, 0.18f}, {0.47f, -0.12f}, Color(0.47f, 0.54f, 0.68f, o));
  c.Triangle({0.59f, 0.16f}, {1.07f, 0.03f}, {0.79f, -0.08f}, Tint(Blue, o));
  c.Triangle({0.79f, 0.02f}, {1.07f, 0.03f}, {0.89f, -0.19f}, Tint(Ink, o));
  c.Feather({0.48f, 0.27f}, {-0.08f, 0.65f}, 0.12f, Tint(Ink, o), Tint(Violet, o));
  c.Feather({0.3f, 0.24f}, {-0.4f, 0.48f}, 0.11f, Tint(Ink, o), Tint(Violet, o));
  c.Line({0.47f, 0.14f}, {0.7f, 0.08f}, 0.07f, Tint(Ink, o));
  c.Line({0.52f, 0.12f}, {0.68f, 0.09f}, 0.026f, Tint(Ice, o));
  c.Halo({0.61f, 0.1f}, {0.25f, 0.16f}, Tint(Blue, o));
  c.End();
}

// sigma is -1 or 1 and mirrors the wing across the body axis, S stretches it sideways and F sweeps
// the tip back. O arrives unclamped, and each use clamps its own product.
void VeduvezTolvarVisuals::BirdWing(float sigma, float S, float F, float O) {
  if (!birdMesh_) return;
  Canvas& c = *birdMesh_;
  const float o = Clamp01(O);
  const Vec2 A{-0.06f, 0.08f * sigma}, C{-0.58f, 0.9f * sigma * S}, E{-1.05f - 0.3f * F, 1.72f * sigma * S};
  c.Ribbon(A, C, E, 0.56f, Tint(Violet, o));
  c.Ribbon(A, C, E, 0.48f, Tint(Ink, o));
  for (int i = 0; i < 12; ++i) {
    const float M = static_cast<float>(i) / 11;
    // Feather roots follow the straight line from shoulder to wing tip, pushed forward by up to
    // 0.15 in the middle, so they stay near the curved ribbon without evaluating it.
    const Vec2 root = A + (E - A) * M + Vec2(0.15f * std::sin(kPi * M), 0);
    const Vec2 tip = root + Vec2(-0.65f - 0.66f * std::sin(2.4f * M) - 0.4f * F,
                                 (0.22f + 0.55f * M) * sigma * S + 0.045f * std::sin(12 * clock_ - 4 * M));
    const bool marked = i % 3 == 0;
    c.Feather(root, tip, 0.13f + 0.065f * M, Tint(marked ? Plum : Ink, o), Tint(Violet, Clamp01(0.85f * O)));
    if (marked) c.Line(root + (tip - root) * 0.68f, tip, 0.018f, Tint(Blue, o));
  }
  c.Ribbon(A, C, E, 0.035f, Tint(Blue, Clamp01(0.8f * O)));
  // The seed changes in whole steps, 25 for each unit of clock_, so the spark holds a shape
  // briefly and then jumps to another.
  if (O > 0.8f) c.Bolt(C, {E.x - 0.6f, E.y + 0.2f * sigma}, 0.018f, 0.75f, std::floor(25 * clock_) + 8 * sigma);
}

void VeduvezTolvarVisuals::DrawHound(Vec2 point, Vec2 direction, float progress) {
  if (!houndMesh_) return;
  Canvas& c = *houndMesh_;
  const float o = SmoothStep01(progress / 0.13f);
  // Zero at both ends of the leap and 1 at its middle; it stretches the trunk, lifts the tail and
  // opens the jaw.
  const float h = std::sin(kPi * progress);
  // The gait phase follows progress and not time, so a short and a long leap both show 1.15
  // strides.
  const float g = 2.3f * kPi * progress;
  const Color slate{0.12f, 0.15f, 0.25f, o};
  c.Begin();
  PoseBeast(c, point, direction, 1.15f, 1.42f);
  // Each leg gets its own phase offset so that no two move alike. The far pair is drawn before the
  // trunk, fainter and in plum.
  HoundLeg({0.42f, -0.12f}, g + 1.4f, true, false, 0.62f * o);
  HoundLeg({-0.7f, -0.1f}, g + 3, false, false, 0.62f * o);
  const Vec2 tailEnd{-2.15f, 0.28f + 0.1f * std::sin(11 * clock_)};
  c.Ribbon({-0.86f, 0.05f}, {-1.8f, 0.6f + 0.3f * h}, tailEnd, 0.38f, Tint(Violet, o));
  c.Ribbon({-0.86f, 0.05f}, {-1.8f, 0.56f + 0.3f * h}, tailEnd, 0.31f, Tint(Ink, o));
  c.Ellipse({-0.22f, 0}, {0.95f + 0.08f * h, 0.34f}, Tint(Violet, o), 5, false);
  c.Ellipse({-0.2f, 0.02f}, {0.92f + 0.08f * h, 0.3f}, Tint(Ink, o), 5, false);
  c.Ellipse({0.42f, 0.1f}, {0.37f, 0.42f}, slate, -24, false);
  for (int i = 0; i < 8; ++i) {
    const Vec2 root{0.55f - 0.19f * static_cast<float>(i), 0.23f};
    c.Feather(root, {root.x - 0.42f, 0.48f + (i % 2 == 1 ? 0.08f : 0.0f)}, 0.095f, Tint(Ink, o), Tint(Violet, o));
  }
  HoundLeg({-0.73f, -0.05f}, g + 0.8f, false, true, o);
  HoundLeg({0.43f, -0.1f}, g, true, true, o);
  c.Ellipse({0.64f, 0.29f}, {0.38f, 0.3f}, Tint(Ink, o), 28, false);
  for (int i = 0; i < 5; ++i) {
    const float fi = static_cast<float>(i);
    c.Feather({0.67f, 0.27f - 0.07f * fi}, {0.13f - 0.055f * fi, 0.08f - 0.13f * fi}, 0.12f, slate, Tint(Violet, o));
  }
  c.Ellipse({0.89f, 0.4f}, {0.31f, 0.27f}, Tint(Violet, o), 4, false);
  c.Ellipse({0.9f, 0.41f}, {0.275f, 0.23f}, Tint(Ink, o), 4, false);
  c.Triangle({0.65f, 0.55f}, {0.61f, 1.02f}, {0.9f, 0.61f}, Tint(Violet, o));
  c.Triangle({0.77f, 0.56f}, {0.93f, 0.95f}, {1.05f, 0.56f}, Tint(Ink, o));
  c.Triangle({0.69f, 0.64f}, {0.66f, 0.88f}, {0.81f, 0.65f}, slate);
  c.Quad({0.98f, 0.46f}, {1.42f, 0.31f}, {1.37f, 0.18f}, {0.99f, 0.23f}, slate);
  c.Ellipse({1.38f, 0.29f}, {0.08f, 0.065f}, Tint(Ink, o), 0, false);
  // The lower jaw drops by 0.08 at the ends of the leap and by 0.21 at its middle.
  const float j = 0.08f + 0.13f * h;
  c.Triangle({0.91f, 0.2f}, {1.33f, 0.17f - j}, {1.04f, 0.06f - j}, Tint(Violet, o));
  for (int i = 0; i < 4; ++i) {
    const float x = 1.02f + 0.08f * static_cast<float>(i), y = 0.225f - 0.018f * static_cast<float>(i);
    c.Triangle({x, y}, {x + 0.045f, y - 0.012f}, {x + 0.025f, y - 0.09f}, Tint(Ice, o));
  }
  c.Line({0.88f, 0.45f}, {1.06f, 0.4f}, 0.06f, Tint(Violet, o));
  c.Line({0.9f, 0.45f}, {1.04f, 0.42f}, 0.024f, Tint(Ice, o));
  c.Halo({0.98f, 0.43f}, {0.22f, 0.14f}, Tint(Blue, o));
  c.Triangle({0.81f, 0.62f}, {0.87f, 0.52f}, {0.92f, 0.63f}, Tint(Ice, Clamp01(0.9f * o)));
  c.End();
}

// Bends a leg at the knee from one phase angle. The knee follows the sine and the foot's height
// the cosine, so the foot moves in a loop: at phase 0 it hangs 0.1 below the knee, at half a turn
// 0.46.
void VeduvezTolvarVisuals::HoundLeg(Vec2 r, float phi, bool front, bool near, float O) {
  if (!houndMesh_) return;
  Canvas& c = *houndMesh_;
  const float o = Clamp01(O);
  const Color fill = near ? Ink : Plum;
  const float swing = 0.38f * std::sin(phi);
  // Front and rear knees swing in opposite directions for the same phase.
  const Vec2 knee = r + (front ? Vec2(0.22f + swing, -0.35f) : Vec2(-0.24f - swing, -0.35f));
  const Vec2 foot = knee + Vec2(front ? 0.34f : 0.29f, -0.28f + 0.18f * std::cos(phi));
  // Both outline strokes come before the fills; otherwise the shin's outline would cut across the
  // thigh at the knee.
  c.Line(r, knee, 0.19f, Tint(Violet, o));
  c.Line(knee, foot, 0.12f, Tint(Violet, o));
  c.Line(r, knee, 0.145f, Tint(fill, o));
  c.Line(knee, foot, 0.075f, Tint(fill, o));
  c.Ellipse(foot + Vec2(0.07f, 0), {0.18f, 0.08f}, Tint(fill, o), -8, false);
  for (int t = 0; t < 3; ++t) {
    const float ft = static_cast<float>(t);
    const Vec2 from = foot + Vec2(0.16f - 0.03f * ft, -0.04f + 0.04f * ft);
    c.Line(from, from + Vec2(0.13f, -0.03f), 0.018f, Tint(Ice, Clamp01(0.8f * O)));
  }
}
