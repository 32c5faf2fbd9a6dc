// The sweeps' time of impact: pairs answered at once must be ones Box2D's own finds no touch for,
// and the rest get Box2D's answer unchanged (ours runs its search, to the bit).
#include <box2d/b2_time_of_impact.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "engine/physics/internal/KeptTurn.h"
#include "engine/physics/internal/PhysicsDetail.h"
#include "engine/physics/internal/SweptBoxes.h"

// Box2D's own counts of its searches.
extern B2_API int32 b2_toiCalls, b2_toiIters, b2_toiMaxIters, b2_toiRootIters, b2_toiMaxRootIters;

namespace physics_test {
namespace {

using engine::physics_detail::BoxesStayApart;
using engine::physics_detail::BoxTimeOfImpact;
using engine::physics_detail::SweepsStayApart;
using engine::physics_detail::TimeOfImpact;

/// Shapes as the battle has them: a person's piece, a gun's thin barrel box well off its body's
/// centre, a small box off centre, a round head.
struct BattleShapes {
  b2PolygonShape piece, barrel, small;
  b2CircleShape head;
  const b2Shape* all[4] = {&piece, &barrel, &small, &head};

  BattleShapes() {
    piece.SetAsBox(0.15f, 0.3f);
    barrel.SetAsBox(0.6f, 0.02f, b2Vec2(0.5f, 0.1f), 0.2f);
    small.SetAsBox(0.03f, 0.05f, b2Vec2(-0.2f, 0), 0);
    head.m_radius = 0.12f;
    head.m_p.Set(0, 0.05f);
  }
};

/// Seeded random sweeps: each from `at`, its centre moving up to `travel` either way along each
/// axis (where it `moves`) and its angle turning up to `turn` either way (where it `turns`).
struct RandomSweeps {
  std::mt19937 rng;

  explicit RandomSweeps(unsigned seed) : rng(seed) {}
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  b2Sweep From(b2Vec2 at, bool moves, bool turns, float travel, float turn) {
    b2Sweep s;
    s.localCenter.Set(Uniform(-0.2f, 0.2f), Uniform(-0.1f, 0.1f));
    s.c0 = at;
    s.a0 = Uniform(-10, 10);
    s.c = moves ? at + b2Vec2(Uniform(-travel, travel), Uniform(-travel, travel)) : at;
    s.a = turns ? s.a0 + Uniform(-turn, turn) : s.a0;
    s.alpha0 = 0;
    return s;
  }
};

// The sweeps' memo of rotations answers every angle as sincosf makes it, to the bit, whatever it
// keeps: a fresh memo asked +0 and -0, each angle of a table (subnormals, near pi, huge, infinite,
// NaNs of other payloads and signs) after each other, and a stream of a few thousand angles asked
// three times over in turn, so that most share a slot with others and are asked again both where
// they still hold it and where another has taken it.
TEST(TimeOfImpact, TheSweepsRotationsMemoAnswersAsSincosf) {
  using engine::physics_detail::TurnMemo;
  auto same = [](const b2Rot& q, float angle) {
    float s, c;
    sincosf(angle, &s, &c);
    return std::bit_cast<uint32_t>(q.s) == std::bit_cast<uint32_t>(s) &&
           std::bit_cast<uint32_t>(q.c) == std::bit_cast<uint32_t>(c);
  };
  {
    TurnMemo fresh;
    EXPECT_TRUE(same(fresh.Of(0.0f), 0.0f));
    EXPECT_TRUE(same(fresh.Of(-0.0f), -0.0f));
  }
  const float pi = 3.14159265f, inf = std::numeric_limits<float>::infinity();
  const float denormal = std::numeric_limits<float>::denorm_min();
  const float table[] = {0.0f, -0.0f, denormal, -denormal, pi, std::nextafter(pi, 4.0f), -pi, 1e5f, 3e38f, inf, -inf,
                         std::numeric_limits<float>::quiet_NaN(), std::bit_cast<float>(0x7fc01234u),
                         std::bit_cast<float>(0xffc00000u)};
  for (const float kept : table) {
    for (const float asked : table) {
      TurnMemo memo;
      memo.Of(kept);
      EXPECT_TRUE(same(memo.Of(asked), asked)) << std::bit_cast<uint32_t>(kept) << " then " << std::bit_cast<uint32_t>(asked);
    }
  }
  std::mt19937 random(7);
  std::uniform_real_distribution<float> turn(-7.0f, 7.0f);
  std::vector<float> stream(3000);
  for (float& a : stream) a = turn(random);
  TurnMemo memo;
  int wrong = 0;
  for (int pass = 0; pass < 3; ++pass) {
    for (const float a : stream) wrong += same(memo.Of(a), a) ? 0 : 1;
  }
  EXPECT_EQ(wrong, 0);
}

TEST(TimeOfImpact, PairsAnsweredAtOnceAreOnesBox2DFindsNoTouchForAndTheRestGetItsAnswer) {
  // Bodies near the origin and a kilometre off, moving and turning fast or not at all, placed
  // from just inside touching to well apart.
  const BattleShapes battle;
  const b2Shape* const* shapes = battle.all;
  RandomSweeps random(52);
  auto uniform = [&](float lo, float hi) { return random.Uniform(lo, hi); };
  auto sweep = [&](b2Vec2 at, bool still) { return random.From(at, !still, !still, 2, 3); };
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

TEST(TimeOfImpact, OurSearchIsBox2DsOwnToTheBit) {
  // Every kind of shape a proxy is made of (boxes, a triangle, an eight-cornered polygon, a circle,
  // an edge), swept near the origin and far off, still, moving, turning slowly or many times round
  // from large angles, from overlapping to well apart, over whole and shortened intervals; a few
  // sweeps are no number or no end. Each answer's state, time bits and Box2D's counts of passes
  // and root steps must be its own.
  const BattleShapes battle;
  b2PolygonShape triangle, octagon;
  const b2Vec2 corners[3] = {{-0.2f, -0.1f}, {0.3f, -0.05f}, {0.0f, 0.25f}};
  triangle.Set(corners, 3);
  b2Vec2 round[8];
  for (int k = 0; k < 8; ++k) round[k].Set(0.3f * std::cos(0.785f * k), 0.2f * std::sin(0.785f * k));
  octagon.Set(round, 8);
  b2EdgeShape edge;
  edge.SetTwoSided({-0.5f, 0.02f}, {0.6f, -0.03f});
  const b2Shape* shapes[] = {&battle.piece, &battle.barrel, &battle.small, &battle.head, &triangle, &octagon, &edge};
  constexpr int kinds = 7;
  RandomSweeps random(58);
  auto uniform = [&](float lo, float hi) { return random.Uniform(lo, hi); };
  int states[5] = {};
  int rootSteps = 0;
  for (int i = 0; i < 60000; ++i) {
    b2TOIInput in;
    in.proxyA.Set(shapes[i % kinds], 0);
    in.proxyB.Set(shapes[(i / kinds) % kinds], 0);
    const float off = i % 3 == 0 ? 1000.0f : 0.0f;
    const b2Vec2 a(off + uniform(-1, 1), off * 0.5f + uniform(-1, 1));
    const float angle = uniform(0, 6.3f), reach = uniform(0, 2.5f);
    const int kind = i % 6;  // 0 still, 1 moving, 2 turning slowly, 3 moving and turning, 4 spinning, 5 far round
    const float travel = kind == 1 || kind == 3 ? 3.0f : 0.4f, turn = kind == 4 ? 20.0f : kind == 2 ? 0.2f : 3.0f;
    in.sweepA = random.From(a, kind != 0 && kind != 2, kind >= 2, travel, turn);
    in.sweepB = random.From(a + reach * b2Vec2(std::cos(angle), std::sin(angle)), i % 5 != 0, i % 4 != 0, travel, turn);
    if (kind == 5) {
      in.sweepA.a0 += 900.0f;
      in.sweepA.a += 900.0f;
      in.sweepB.a0 -= 3000.0f;
      in.sweepB.a -= 3000.0f;
    }
    if (i % 11 == 0) in.sweepB.Advance(uniform(0, 0.9f));
    in.tMax = i % 2 ? 1.0f : uniform(0.1f, 1);
    if (i % 997 == 0) in.sweepB.c.x = std::numeric_limits<float>::quiet_NaN();
    if (i % 991 == 0) in.sweepA.a = std::numeric_limits<float>::infinity();
    const int32 calls = b2_toiCalls, iters = b2_toiIters, roots = b2_toiRootIters;
    b2_toiMaxIters = 0;
    b2_toiMaxRootIters = 0;
    b2TOIOutput box2d;
    BoxTimeOfImpact(&box2d, &in);
    const int32 box2dCalls = b2_toiCalls - calls, box2dIters = b2_toiIters - iters, box2dRoots = b2_toiRootIters - roots;
    const int32 maxIters = b2_toiMaxIters, maxRoots = b2_toiMaxRootIters;
    b2_toiMaxIters = 0;
    b2_toiMaxRootIters = 0;
    b2TOIOutput ours;
    TimeOfImpact(&ours, in.proxyA, in.proxyB, in.sweepA, in.sweepB, in.tMax);
    const auto where = ::testing::Message() << "case " << i;
    ASSERT_EQ(ours.state, box2d.state) << where;
    ASSERT_EQ(std::bit_cast<uint32_t>(ours.t), std::bit_cast<uint32_t>(box2d.t)) << where << ": " << ours.t << " vs " << box2d.t;
    ASSERT_EQ(b2_toiCalls - calls, 2 * box2dCalls) << where;
    ASSERT_EQ(b2_toiIters - iters, 2 * box2dIters) << where;
    ASSERT_EQ(b2_toiRootIters - roots, 2 * box2dRoots) << where;
    ASSERT_EQ(b2_toiMaxIters, maxIters) << where;
    ASSERT_EQ(b2_toiMaxRootIters, maxRoots) << where;
    ++states[box2d.state];
    rootSteps += box2dRoots;
  }
  // Every way the search ends came up, and the root finder worked.
  EXPECT_GT(states[b2TOIOutput::e_touching], 3000);
  EXPECT_GT(states[b2TOIOutput::e_separated], 10000);
  EXPECT_GT(states[b2TOIOutput::e_overlapped], 1000);
  EXPECT_GT(states[b2TOIOutput::e_failed], 0);
  EXPECT_GT(rootSteps, 50000);
}

TEST(TimeOfImpact, ShapesGrazingAreAnsweredAtOnceOnlyWellClearOfBox2DsTouch) {
  // Where the bound is tight, a pass just beyond where Box2D's sweep stops must still go to Box2D.
  // Two heads (round: their circles), and two boxes well off their bodies' centres meeting corner
  // to corner (their corners on the circles round them). One shape flies at or past the other, at
  // rest, its nearest approach `miss` beyond the distance at which Box2D reports a touch.
  b2CircleShape head;
  head.m_radius = 0.12f;
  b2PolygonShape box;
  box.SetAsBox(0.15f, 0.3f, b2Vec2(0.5f, 0), 0);
  struct Pair {
    const char* what;
    const b2Shape* shape;
    b2Vec2 across;  // from one shape's centre to the other's as they meet, at zero miss
    b2Vec2 path;    // the moving one's travel
  };
  const float headTouch = 2 * head.m_radius - 3 * b2_linearSlop + 0.25f * b2_linearSlop;
  const float boxTouch = 0.25f * b2_linearSlop + std::max(b2_linearSlop, 2 * b2_polygonRadius - 3 * b2_linearSlop);
  const b2Vec2 corner(0.15f, 0.3f), diagonal = (1 / corner.Length()) * corner;
  const Pair pairs[] = {{"heads passing", &head, b2Vec2(0, headTouch), b2Vec2(6, 0)},
                        {"boxes corner on", &box, 2 * corner + boxTouch * diagonal, -3 * diagonal}};
  struct Case {
    float miss;
    bool answered;
  };
  const Case cases[] = {{-0.002f, false}, {0.0005f, false}, {0.003f, false}, {0.02f, true}, {0.5f, true}};
  for (const Pair& p : pairs)
    for (const float off : {0.0f, 800.0f})
      for (const Case& c : cases) {
        b2TOIInput in;
        in.proxyA.Set(p.shape, 0);
        in.proxyB.Set(p.shape, 0);
        in.sweepA = {b2Vec2_zero, b2Vec2(off, 0), b2Vec2(off, 0), 0, 0, 0};
        // Where the mover's shape is nearest: beside the other across its miss (a path across
        // `across`), or at the end of a path along it.
        const b2Vec2 across = p.across + (c.miss / p.across.Length()) * p.across;
        const b2Vec2 nearest = b2Vec2(off, 0) + across;
        const bool passing = b2Dot(p.path, p.across) == 0;
        in.sweepB.localCenter = b2Vec2_zero;
        in.sweepB.c0 = passing ? nearest - 0.5f * p.path : nearest - p.path;
        in.sweepB.c = passing ? nearest + 0.5f * p.path : nearest;
        in.sweepB.a0 = 0;
        in.sweepB.a = 0;
        in.sweepB.alpha0 = 0;
        in.tMax = 1;
        b2TOIOutput box2d, ours;
        BoxTimeOfImpact(&box2d, &in);
        b2TimeOfImpact(&ours, &in);
        const auto where = ::testing::Message() << p.what << ", miss " << c.miss << " at " << off;
        EXPECT_EQ(SweepsStayApart(in), c.answered) << where;
        EXPECT_EQ(ours.state, box2d.state) << where;
        EXPECT_EQ(box2d.state == b2TOIOutput::e_touching, c.miss < 0) << where;
      }
}

TEST(TimeOfImpact, CoresThatCloseInOrTurnButStopShortAreAnsweredAtOnceOnlyIfClearAllThrough) {
  // A box turns as it closes in on another and stops short, and a gun's long barrel turns about its
  // body's centre by a box: where they begin and where they end a face parts them, and what the
  // turn bends the barrel's path by decides whether the gap holds in between. The first two are
  // beyond the bounds that take each turn at its full reach.
  b2PolygonShape box, barrel;
  box.SetAsBox(0.05f, 0.05f);
  barrel.SetAsBox(0.6f, 0.02f, b2Vec2(0.5f, 0), 0);
  auto still = [](b2Vec2 at) { return b2Sweep{b2Vec2_zero, at, at, 0, 0, 0}; };
  auto moving = [](b2Vec2 from, b2Vec2 to, float a0, float a) { return b2Sweep{b2Vec2_zero, from, to, a0, a, 0}; };
  struct Case {
    const char* what;
    const b2Shape* moverShape;
    b2Sweep mover;
    b2Sweep other;
    bool answered;
    b2TOIOutput::State box2d;
  };
  const Case cases[] = {
      {"box turns a quarter round as it stops short", &box, moving({0, 0}, {0.1f, 0}, 0, 1.2f), still({0.25f, 0}),
       true, b2TOIOutput::e_separated},
      {"barrel tips away from a box above it", &barrel, moving({0, 0}, {0, 0}, 0, -0.3f), still({1.0f, 0.15f}), true,
       b2TOIOutput::e_separated},
      {"barrel turns through a box clear of both ends", &barrel, moving({0, 0}, {0, 0}, -0.6f, 0.6f),
       still({1.14f, 0}), false, b2TOIOutput::e_touching},
  };
  for (const Case& c : cases)
    for (const float off : {0.0f, 700.0f}) {
      b2TOIInput in;
      in.proxyA.Set(c.moverShape, 0);
      in.proxyB.Set(&box, 0);
      in.sweepA = c.mover;
      in.sweepB = c.other;
      in.sweepA.c0.x += off;
      in.sweepA.c.x += off;
      in.sweepB.c0.x += off;
      in.sweepB.c.x += off;
      in.tMax = 1;
      b2TOIOutput box2d, ours;
      BoxTimeOfImpact(&box2d, &in);
      b2TimeOfImpact(&ours, &in);
      const auto where = ::testing::Message() << c.what << " at " << off;
      EXPECT_EQ(box2d.state, c.box2d) << where;
      EXPECT_EQ(SweepsStayApart(in), c.answered) << where;
      EXPECT_EQ(ours.state, c.answered ? b2TOIOutput::e_separated : box2d.state) << where;
    }
}

TEST(TimeOfImpact, PairsAnsweredByTheirBoxesAreOnesBox2DFindsNoTouchFor) {
  // Each fixture's box is made as Box2D's SynchronizeFixtures makes it, from where the sweep began
  // and where it ends; then the sweep may be advanced (an earlier event's time, once or twice), as
  // the sweeps are when the boxes are read. Shapes are the battle's, turning fast or not at all,
  // near the origin and far off, from overlapping boxes to well apart.
  const BattleShapes battle;
  const b2Shape* const* shapes = battle.all;
  RandomSweeps random(57);
  auto uniform = [&](float lo, float hi) { return random.Uniform(lo, hi); };
  auto sweep = [&](b2Vec2 at, int kind) { return random.From(at, kind != 0, kind != 1, 1.5f, 2.5f); };
  auto boxOf = [](const b2Shape& shape, const b2Sweep& s) {
    b2Transform start, end;
    s.GetTransform(&start, 0);
    s.GetTransform(&end, 1);
    b2AABB first, last, box;
    shape.ComputeAABB(&first, start, 0);
    shape.ComputeAABB(&last, end, 0);
    box.Combine(first, last);
    return box;
  };
  int answered = 0, turnedAnswered = 0, touches = 0;
  for (int i = 0; i < 60000; ++i) {
    const b2Shape& shapeA = *shapes[i % 4];
    const b2Shape& shapeB = *shapes[(i / 4) % 4];
    b2TOIInput in;
    in.proxyA.Set(&shapeA, 0);
    in.proxyB.Set(&shapeB, 0);
    const float off = i % 3 == 0 ? 900.0f : 0.0f;
    const b2Vec2 a(off + uniform(-1, 1), off * 0.5f + uniform(-1, 1));
    const float angle = uniform(0, 6.3f), reach = uniform(0, 2.5f);
    in.sweepA = sweep(a, i % 5);
    in.sweepB = sweep(a + reach * b2Vec2(std::cos(angle), std::sin(angle)), i % 7);
    in.tMax = 1;
    const b2AABB boxA = boxOf(shapeA, in.sweepA), boxB = boxOf(shapeB, in.sweepB);
    // Advanced: both to a later start, or one as its partner's start, or one twice.
    const int advance = i % 4;
    if (advance > 0) {
      const float alpha = uniform(0, 0.95f);
      in.sweepA.Advance(alpha);
      if (advance > 1) in.sweepB.Advance(alpha);
      if (advance > 2) {
        const float later = uniform(alpha, 0.97f);
        in.sweepA.Advance(later);
        in.sweepB.Advance(later);
      }
    }
    const bool turns = in.sweepA.a != in.sweepA.a0 || in.sweepB.a != in.sweepB.a0;
    b2TOIOutput box2d;
    BoxTimeOfImpact(&box2d, &in);
    if (box2d.state == b2TOIOutput::e_touching) ++touches;
    if (!BoxesStayApart(boxA, in.proxyA, in.sweepA, boxB, in.proxyB, in.sweepB)) continue;
    ++answered;
    if (turns) ++turnedAnswered;
    ASSERT_NE(box2d.state, b2TOIOutput::e_touching) << "case " << i << ": Box2D finds a touch at " << box2d.t;
  }
  // Both kinds came up in numbers, turning ones among those answered.
  EXPECT_GT(answered, 15000);
  EXPECT_GT(turnedAnswered, 8000);
  EXPECT_GT(touches, 3000);
}

TEST(TimeOfImpact, ShapesReadWhereTheyStandAnswerAsTheirProxies) {
  // The sweeps' walk reads a circle's or polygon's core and radius from its shape, without a
  // proxy: the boxes' answer and each stray must be the proxy's to the bit, for boxes, a six-sided
  // polygon, a triangle and a circle, turning or not, whole or advanced.
  BattleShapes battle;
  b2PolygonShape hexagon, triangle;
  const b2Vec2 six[6] = {{0.3f, 0}, {0.15f, 0.26f}, {-0.15f, 0.26f}, {-0.3f, 0}, {-0.15f, -0.26f}, {0.15f, -0.26f}};
  hexagon.Set(six, 6);
  const b2Vec2 three[3] = {{0, 0}, {0.4f, 0.05f}, {0.1f, 0.3f}};
  triangle.Set(three, 3);
  const b2Shape* shapes[] = {&battle.piece, &battle.barrel, &battle.small, &battle.head, &hexagon, &triangle};
  RandomSweeps random(11);
  int turned = 0;
  for (int i = 0; i < 4000; ++i) {
    const b2Shape* shapeA = shapes[i % 6];
    const b2Shape* shapeB = shapes[(i / 6) % 6];
    b2DistanceProxy proxyA, proxyB;
    proxyA.Set(shapeA, 0);
    proxyB.Set(shapeB, 0);
    b2Sweep sweepA = random.From({0, 0}, true, i % 3 != 0, 1.0f, 2.0f);
    const b2Sweep sweepB = random.From({random.Uniform(-1, 1), random.Uniform(-1, 1)}, i % 2 == 0, i % 5 != 0, 1.0f, 2.0f);
    if (i % 4 == 1) sweepA.Advance(random.Uniform(0, 0.9f));
    turned += sweepA.a != sweepA.a0;
    using engine::physics_detail::StrayOf;
    const auto where = ::testing::Message() << "case " << i;
    EXPECT_EQ(std::bit_cast<uint32_t>(StrayOf(shapeA, sweepA)), std::bit_cast<uint32_t>(StrayOf(proxyA, sweepA))) << where;
    EXPECT_EQ(shapeA->m_radius, proxyA.m_radius) << where;
    // Boxes close enough that the strays decide some of the answers.
    b2AABB boxA, boxB;
    const float lo = random.Uniform(-0.05f, 0.05f);
    boxA.lowerBound.Set(-1, -1);
    boxA.upperBound.Set(lo, 1);
    boxB.lowerBound.Set(lo + random.Uniform(0, 0.08f), -1);
    boxB.upperBound.Set(2, 1);
    EXPECT_EQ(BoxesStayApart(
                  boxA, shapeA->m_radius, [&] { return StrayOf(shapeA, sweepA); }, boxB, shapeB->m_radius,
                  [&] { return StrayOf(shapeB, sweepB); }),
              BoxesStayApart(boxA, proxyA, sweepA, boxB, proxyB, sweepB))
        << where;
  }
  EXPECT_GT(turned, 2000);
}

TEST(TimeOfImpact, ABarrelTurningOutOfItsBoxesIsAnsweredByThemOnlyClearOfWhereItBends) {
  // A long barrel turns about its body's centre from one side of a small box to the other: the box
  // lies past both ends' boxes, where the barrel's tip bends out between them. The sweep is read
  // whole, or advanced past most of its turn (its boxes still those of the whole).
  b2PolygonShape barrel, box;
  barrel.SetAsBox(0.5f, 0.02f, b2Vec2(0.5f, 0), 0);
  box.SetAsBox(0.02f, 0.02f);
  const float cosine = std::cos(0.4f);  // the tip's reach along the middle, where the turn begins and ends
  struct Case {
    float at;  // the box's near side, as far as the tip goes at the middle (1) or at the ends
    bool box2dTouches;
    bool answered;
  };
  const Case cases[] = {{0.99f, true, false},  {0.95f, true, false}, {cosine + 0.03f, true, false},
                        {1.01f, false, false}, {1.03f, false, true}, {1.2f, false, true}};
  for (const Case& c : cases)
    for (const float advanced : {0.0f, 0.3f})
      for (const float off : {0.0f, 600.0f}) {
        b2TOIInput in;
        in.proxyA.Set(&barrel, 0);
        in.proxyB.Set(&box, 0);
        in.sweepA = b2Sweep{b2Vec2_zero, b2Vec2(off, 0), b2Vec2(off, 0), -0.4f, 0.4f, 0};
        const b2Vec2 at(off + c.at + 0.02f, 0);
        in.sweepB = b2Sweep{b2Vec2_zero, at, at, 0, 0, 0};
        in.tMax = 1;
        b2AABB first, last, boxA, boxB;
        b2Transform start, end;
        in.sweepA.GetTransform(&start, 0);
        in.sweepA.GetTransform(&end, 1);
        barrel.ComputeAABB(&first, start, 0);
        barrel.ComputeAABB(&last, end, 0);
        boxA.Combine(first, last);
        box.ComputeAABB(&boxB, b2Transform(at, b2Rot(0)), 0);
        if (advanced > 0) in.sweepA.Advance(advanced);
        b2TOIOutput box2d;
        BoxTimeOfImpact(&box2d, &in);
        const auto where = ::testing::Message() << "box at " << c.at << ", advanced to " << advanced << " at " << off;
        EXPECT_EQ(box2d.state == b2TOIOutput::e_touching, c.box2dTouches) << where;
        EXPECT_EQ(BoxesStayApart(boxA, in.proxyA, in.sweepA, boxB, in.proxyB, in.sweepB), c.answered) << where;
      }
}

}  // namespace
}  // namespace physics_test
