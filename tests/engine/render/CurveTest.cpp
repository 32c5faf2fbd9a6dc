#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/AnimationCurve.h"
#include "engine/render/ColorMath.h"
#include "engine/render/Gradient.h"
#include "engine/render/PerlinNoise.h"
#include "engine/render/SmoothDamp.h"

using namespace engine;

TEST(AnimationCurve, FlatAndSmoothTangents) {
  // Flat keys ease: the middle of a piece is halfway, the quarter point is 5/32 of the rise.
  AnimationCurve flat = AnimationCurve::Flat({{0, 0}, {1, 1}, {2, 0}});
  EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(flat.Evaluate(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(flat.Evaluate(1), 1);
  EXPECT_FLOAT_EQ(flat.Evaluate(1.5f), 0.5f);
  // Outside the keys the end values hold; no keys read 0; NaN reads the first key.
  EXPECT_FLOAT_EQ(flat.Evaluate(-3), 0);
  EXPECT_FLOAT_EQ(flat.Evaluate(9), 0);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0);
  EXPECT_FLOAT_EQ(flat.Evaluate(NAN), 0);

  // Smooth: the inner key of a straight ramp takes the ramp's slope, so the
  // inner pieces are straight and only the flat ends bend.
  AnimationCurve smooth = AnimationCurve::Smooth({{0, 0}, {1, 1}, {2, 2}});
  EXPECT_FLOAT_EQ(smooth.Keys()[1].inTangent, 1);
  EXPECT_FLOAT_EQ(smooth.Keys()[1].outTangent, 1);
  EXPECT_FLOAT_EQ(smooth.Keys()[0].outTangent, 0);
  // Piece 0..1 with slopes 0 and 1: h01 + h11 at s = 0.5 = 0.5 - 0.125.
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.375f);
  // Each inner key takes the slope between its neighbours.
  AnimationCurve peak = AnimationCurve::Smooth({{0, 0.02f}, {0.28f, 1}, {0.7f, 0.65f}, {1, 0.02f}});
  EXPECT_NEAR(peak.Keys()[1].outTangent, (0.65f - 0.02f) / 0.7f, 1e-6f);
  EXPECT_FLOAT_EQ(peak.Evaluate(0.28f), 1);

  AnimationCurve lin = AnimationCurve::Linear(0, 2, 4, 0);
  EXPECT_FLOAT_EQ(lin.Evaluate(1), 1.5f);
  // Keys given out of order are sorted; non-finite keys dropped.
  AnimationCurve mixed({{1, 5, 0, 0}, {0, 1, 0, 0}, {NAN, 3, 0, 0}});
  EXPECT_EQ(mixed.Length(), 2);
  EXPECT_FLOAT_EQ(mixed.Evaluate(0), 1);
}

TEST(Gradient, ColourAndAlphaKeysBlendSeparately) {
  Gradient g({{{1, 0, 0, 1}, 0}, {{0, 0, 1, 1}, 1}}, {{0, 0}, {1, 0.5f}, {0, 1}});
  Color c = g.Evaluate(0.5f);
  EXPECT_FLOAT_EQ(c.r, 0.5f);
  EXPECT_FLOAT_EQ(c.b, 0.5f);
  EXPECT_FLOAT_EQ(c.a, 1);
  EXPECT_FLOAT_EQ(g.Evaluate(0.25f).a, 0.5f);
  EXPECT_FLOAT_EQ(g.Evaluate(2).a, 0);   // clamped to the last key
  EXPECT_FLOAT_EQ(g.Evaluate(-1).r, 1);  // and to the first
  EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
}

TEST(ColorHelpers, HsvNoiseAndSmoothDamp) {
  EXPECT_EQ(HsvToRgb(0, 1, 1), (Color{1, 0, 0, 1}));
  EXPECT_EQ(HsvToRgb(1.0f / 3, 1, 1), (Color{0, 1, 0, 1}));
  EXPECT_EQ(HsvToRgb(1.5f, 0, 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));  // hue wraps; no saturation is grey
  Color c = HsvToRgb(0.13f, 0.7f, 1);
  float h, s, v;
  RgbToHsv(c, h, s, v);
  EXPECT_NEAR(h, 0.13f, 1e-5f);
  EXPECT_NEAR(s, 0.7f, 1e-5f);

  // Perlin noise: 0.5 on grid points, about 0..1, continuous, same value for same input.
  EXPECT_FLOAT_EQ(PerlinNoise(3, 7), 0.5f);
  float lo = 1, hi = 0;
  for (int i = 0; i < 2000; ++i) {
    float n = PerlinNoise(i * 0.173f, i * 0.291f + 5);
    lo = std::fmin(lo, n);
    hi = std::fmax(hi, n);
    EXPECT_NEAR(n, PerlinNoise(i * 0.173f + 0.001f, i * 0.291f + 5), 0.01f);
  }
  EXPECT_LT(lo, 0.3f);
  EXPECT_GT(hi, 0.7f);
  EXPECT_GE(lo, 0);
  EXPECT_LE(hi, 1);
  EXPECT_EQ(PerlinNoise(1.3f, -2.7f), PerlinNoise(1.3f, -2.7f));
  EXPECT_FLOAT_EQ(PerlinNoise(NAN, 1), 0.5f);

  // SmoothDamp settles on the target without passing it.
  float x = 0, vel = 0;
  for (int i = 0; i < 200; ++i) {
    x = SmoothDamp(x, 10, vel, 0.3f, 1.0f / 60);
    EXPECT_LE(x, 10.0f);
  }
  EXPECT_NEAR(x, 10, 1e-3f);
  vel = 0;
  EXPECT_FLOAT_EQ(SmoothDamp(2, NAN, vel, 0.3f, 0.1f), 2);
  Vec2 p{}, pv{};
  for (int i = 0; i < 200; ++i) p = SmoothDamp(p, Vec2{3, 4}, pv, 0.2f, 1.0f / 60, 2);
  EXPECT_NEAR(p.x, 3, 1e-3f);
  EXPECT_NEAR(p.y, 4, 1e-3f);
}
