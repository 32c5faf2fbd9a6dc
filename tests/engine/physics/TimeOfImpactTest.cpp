// The sweeps' time of impact: pairs answered at once must be ones Box2D's own finds no touch for,
// and the rest get Box2D's answer unchanged.
#include <box2d/b2_time_of_impact.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/physics/internal/PhysicsDetail.h"

namespace physics_test {
namespace {

using engine::physics_detail::BoxTimeOfImpact;
using engine::physics_detail::SweepsStayApart;

TEST(TimeOfImpact, PairsAnsweredAtOnceAreOnesBox2DFindsNoTouchForAndTheRestGetItsAnswer) {
  // Shapes as the battle has them: a person's piece, a gun's thin barrel box well off its body's
  // centre, a round head, a small box; bodies near the origin and a kilometre off, moving and
  // turning fast or not at all, placed from just inside touching to well apart.
  b2PolygonShape piece, barrel, small;
  piece.SetAsBox(0.15f, 0.3f);
  barrel.SetAsBox(0.6f, 0.02f, b2Vec2(0.5f, 0.1f), 0.2f);
  small.SetAsBox(0.03f, 0.05f, b2Vec2(-0.2f, 0), 0);
  b2CircleShape head;
  head.m_radius = 0.12f;
  head.m_p.Set(0, 0.05f);
  const b2Shape* shapes[] = {&piece, &barrel, &small, &head};

  std::mt19937 rng(52);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto sweep = [&](b2Vec2 at, bool still) {
    b2Sweep s;
    s.localCenter.Set(uniform(-0.2f, 0.2f), uniform(-0.1f, 0.1f));
    s.c0 = at;
    s.a0 = uniform(-10, 10);
    s.c = still ? at : at + b2Vec2(uniform(-2, 2), uniform(-2, 2));
    s.a = still ? s.a0 : s.a0 + uniform(-3, 3);
    s.alpha0 = 0;
    return s;
  };
  int answered = 0, nearTouches = 0;
  for (int i = 0; i < 40000; ++i) {
    b2TOIInput in;
    in.proxyA.Set(shapes[i % 4], 0);
    in.proxyB.Set(shapes[(i / 4) % 4], 0);
    const float off = i % 3 == 0 ? 1000.0f : 0.0f;
    const b2Vec2 a(off + uniform(-1, 1), off * 0.5f + uniform(-1, 1));
    const float angle = uniform(0, 6.3f), reach = uniform(0, 3.5f);
    in.sweepA = sweep(a, i % 5 == 0);
    in.sweepB = sweep(a + reach * b2Vec2(std::cos(angle), std::sin(angle)), i % 7 == 0);
    in.tMax = i % 2 ? 1.0f : uniform(0.2f, 1);
    b2TOIOutput box;
    BoxTimeOfImpact(&box, &in);
    b2TOIOutput ours;
    b2TimeOfImpact(&ours, &in);
    if (SweepsStayApart(in)) {
      ++answered;
      ASSERT_NE(box.state, b2TOIOutput::e_touching) << "case " << i << ": Box2D finds a touch at " << box.t;
      EXPECT_EQ(ours.state, b2TOIOutput::e_separated);
      EXPECT_EQ(ours.t, in.tMax);
      continue;
    }
    ASSERT_EQ(ours.state, box.state) << "case " << i;
    ASSERT_EQ(ours.t, box.t) << "case " << i;
    if (box.state == b2TOIOutput::e_touching && box.t > 0) ++nearTouches;
  }
  // Both kinds came up in numbers, so the bound was tried where it matters.
  EXPECT_GT(answered, 8000);
  EXPECT_GT(nearTouches, 2000);
}

TEST(TimeOfImpact, AHeadGrazingAnotherIsAnsweredAtOnceOnlyWellClearOfBox2DsTouch) {
  // Round shapes are their circles: the bound is tight, and a pass just beyond where Box2D's sweep
  // stops must still go to Box2D. One head flies past another at rest, its path's nearest approach
  // `miss` beyond the distance at which Box2D reports a touch (its target and tolerance).
  b2CircleShape head;
  head.m_radius = 0.12f;
  const float touch = 2 * head.m_radius - 3 * b2_linearSlop + 0.25f * b2_linearSlop;
  struct Case {
    float miss;
    bool answered;
  };
  const Case cases[] = {{-0.002f, false}, {0.0005f, false}, {0.003f, false}, {0.02f, true}, {0.5f, true}};
  for (const float off : {0.0f, 800.0f})
    for (const Case& c : cases) {
      b2TOIInput in;
      in.proxyA.Set(&head, 0);
      in.proxyB.Set(&head, 0);
      in.sweepA = {b2Vec2_zero, b2Vec2(off, 0), b2Vec2(off, 0), 0.3f, 0.3f, 0};
      const float y = touch + c.miss;
      in.sweepB = {b2Vec2_zero, b2Vec2(off - 3, y), b2Vec2(off + 3, y), 0, 2, 0};
      in.tMax = 1;
      b2TOIOutput box, ours;
      BoxTimeOfImpact(&box, &in);
      b2TimeOfImpact(&ours, &in);
      EXPECT_EQ(SweepsStayApart(in), c.answered) << "miss " << c.miss << " at " << off;
      EXPECT_EQ(ours.state, box.state) << "miss " << c.miss << " at " << off;
      EXPECT_EQ(box.state == b2TOIOutput::e_touching, c.miss < 0) << "miss " << c.miss << " at " << off;
    }
}

}  // namespace
}  // namespace physics_test
