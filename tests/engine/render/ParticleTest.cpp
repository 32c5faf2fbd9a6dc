// The particle system's emission, shapes, drawn start values and motion
// modules, through its public settings and Simulate.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

struct Particles : ::testing::Test {
  Engine eng;
  SceneObject* obj = SceneObject::Create("sparks");
  ParticleSystem* ps = obj->AddComponent<ParticleSystem>();
  Particles() {
    ps->simulationSpace = SimulationSpace::World;
    ps->maxParticles = 5000;
    ps->startLifetime = 100;
    ps->SetRandomSeed(7);
  }
};

TEST_F(Particles, RateFollowsItsCurveOverTheDurationAndStopsAtTheEnd) {
  ps->duration = 2;
  ps->loop = false;
  ps->emissionEnabled = true;
  ps->rateOverTime = 100;
  ps->rateOverTimeCurve = AnimationCurve::Linear(0, 1, 1, 0);  // 100/s falling to nothing
  ps->Play();
  std::vector<int> born;
  for (int i = 0; i < 20; ++i) {
    int before = ps->ParticleCount();
    ps->Simulate(0.1f);
    born.push_back(ps->ParticleCount() - before);
  }
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_NEAR(ps->ParticleCount(), 100, 6);  // the area under the rate: 100 × 2 / 2
  EXPECT_GE(born.front(), 8);
  EXPECT_LE(born.back(), 1);
  ps->Simulate(1);
  EXPECT_NEAR(ps->ParticleCount(), 100, 6);  // over: nothing more
  // A looping system starts its curve again each cycle.
  ps->Clear();
  ps->loop = true;
  ps->Play();
  for (int i = 0; i < 30; ++i) ps->Simulate(0.1f);
  EXPECT_NEAR(ps->CurrentEmissionRate(), 50, 1);  // 3 s into 2 s cycles: halfway down again
}

TEST_F(Particles, ASpikeOfTheRateIsBornAtOnceOrNeverAndBadDurationsEnd) {
  ps->duration = 10;
  ps->loop = true;
  ps->emissionEnabled = true;
  ps->rateOverTime = 1e6f;  // one step of a spike owes 100,000
  ps->Play();
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->ParticleCount(), 5000);  // as many as fit
  ps->Clear();
  ps->rateOverTime = 10;
  for (int i = 0; i < 5; ++i) ps->Simulate(0.1f);
  EXPECT_LE(ps->ParticleCount(), 6);  // half a second at 10 a second, no debt left from the spike
  // Asking a full system for more is refused at once.
  ps->Emit(5000);
  ASSERT_EQ(ps->ParticleCount(), 5000);
  ps->Emit(std::numeric_limits<int>::max());
  EXPECT_EQ(ps->ParticleCount(), 5000);
  // A one-shot system whose duration is not a number ends after its first step.
  for (const float bad : {std::nanf(""), std::numeric_limits<float>::infinity()}) {
    ps->Stop(true);
    ps->loop = false;
    ps->duration = bad;
    ps->Play();
    ps->Simulate(0.1f);
    EXPECT_FALSE(ps->IsPlaying()) << bad;
  }
}

TEST_F(Particles, ShapesPlaceAndAimUnplacedParticles) {
  obj->SetPosition(Vec3{3, 1, 0});
  ps->shapeEnabled = true;
  ps->startSpeed = 2;
  struct Case {
    EmitterShape shape;
    float randomDirection;
  };
  for (Case c : {Case{EmitterShape::Circle, 0}, Case{EmitterShape::Box, 0}, Case{EmitterShape::Circle, 0.5f}}) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    ps->Clear();
    ps->shape = c.shape;
    ps->shapeRadius = 0.5f;
    ps->shapeBoxSize = {2, 0.4f};
    ps->randomDirectionAmount = c.randomDirection;
    ps->Emit(400);
    ASSERT_EQ(ps->ParticleCount(), 400);
    float spread = 0;
    int strayed = 0;
    for (const Particle& p : ps->Particles()) {
      Vec2 off = p.position.xy() - Vec2{3, 1};
      ASSERT_NEAR(p.velocity.Length(), 2, 1e-4f);
      if (c.shape == EmitterShape::Circle) {
        ASSERT_LE(off.Length(), 0.5f + 1e-5f);
        if (off.Length() > 1e-3f && std::fabs(Vec2::Dot(off.Normalized(), p.velocity.Normalized()) - 1) > 1e-3f) ++strayed;
      } else {
        ASSERT_LE(std::fabs(off.x), 1 + 1e-5f);
        ASSERT_LE(std::fabs(off.y), 0.2f + 1e-5f);
        ASSERT_NEAR(p.velocity.y, 2, 1e-4f);  // a box emits along the system's up axis
      }
      spread = std::max(spread, off.Length());
    }
    EXPECT_GT(spread, c.shape == EmitterShape::Box ? 0.8f : 0.4f);
    if (c.randomDirection > 0) EXPECT_GT(strayed, 300);
    else EXPECT_EQ(strayed, 0);  // a circle without random direction emits straight outward
  }
  // A given position is kept exactly, whatever the shape.
  ps->Clear();
  EmitParams e;
  e.position = Vec3{9, 9, 0};
  ps->Emit(e);
  EXPECT_EQ(ps->Particles()[0].position, (Vec3{9, 9, 0}));
}

TEST_F(Particles, StartValuesAreDrawnBetweenTwoConstantsFromTheSystemsOwnSequence) {
  ps->startLifetime = MinMax(0.5f, 1.5f);
  ps->startSpeed = MinMax(1, 3);
  ps->startSize = MinMax(0.2f, 0.4f);
  ps->startRotation = MinMax(0, 360);
  ps->startColor = MinMaxColor(Color(1, 0, 0, 1), Color(1, 1, 0, 1));
  ps->Emit(300);
  float lo = 10, hi = 0, rotLo = 1000, rotHi = -1;
  for (const Particle& p : ps->Particles()) {
    ASSERT_GE(p.lifetime, 0.5f);
    ASSERT_LE(p.lifetime, 1.5f);
    ASSERT_GE(p.velocity.Length(), 1 - 1e-4f);
    ASSERT_LE(p.velocity.Length(), 3 + 1e-4f);
    ASSERT_GE(p.startSize, 0.2f);
    ASSERT_LE(p.startSize, 0.4f);
    ASSERT_EQ(p.startColor.r, 255);
    ASSERT_EQ(p.startColor.b, 0);
    lo = std::min(lo, p.lifetime), hi = std::max(hi, p.lifetime);
    rotLo = std::min(rotLo, p.rotation), rotHi = std::max(rotHi, p.rotation);
  }
  EXPECT_LT(lo, 0.6f);
  EXPECT_GT(hi, 1.4f);
  EXPECT_LT(rotLo, 20);
  EXPECT_GT(rotHi, 340);
  // The same seed draws the same particles.
  Particle first = ps->Particles()[0];
  ps->Clear();
  ps->SetRandomSeed(7);
  ps->Emit(1);
  EXPECT_EQ(ps->Particles()[0].lifetime, first.lifetime);
  EXPECT_EQ(ps->Particles()[0].rotation, first.rotation);
}

TEST_F(Particles, VelocityOverLifetimeAndNoiseMoveWithoutChangingTheVelocity) {
  ps->velocityOverLifetimeEnabled = true;
  ps->velocityOverLifetimeX = MinMax(-1, -1);
  ps->velocityOverLifetimeY = MinMax(0.5f, 1.5f);
  EmitParams e;
  e.position = Vec3{0, 0, 0};
  e.velocity = Vec2{2, 0};
  ps->Emit(e);
  ps->Simulate(0.5f);
  const Particle& p = ps->Particles()[0];
  EXPECT_FLOAT_EQ(p.position.x, 0.5f);  // (2 - 1) × 0.5
  EXPECT_GE(p.position.y, 0.25f);
  EXPECT_LE(p.position.y, 0.75f);
  EXPECT_EQ(p.velocity, (Vec2{2, 0}));

  // Noise jostles resting particles by at most its strength, differently in different places.
  ps->Clear();
  ps->velocityOverLifetimeEnabled = false;
  ps->noiseEnabled = true;
  ps->noiseStrength = 0.8f;
  ps->noiseFrequency = 0.75f;
  ps->noiseScrollSpeed = 0.5f;
  e.velocity = Vec2{0, 0};
  for (float x : {0.3f, 5.7f, 11.2f}) {
    e.position = Vec3{x, 0.4f, 0};
    ps->Emit(e);
  }
  ps->Simulate(0.1f);
  std::vector<Vec2> moved;
  for (const Particle& q : ps->Particles()) {
    Vec2 d = q.position.xy() - Vec2{q.position.x, 0.4f};
    moved.push_back(q.position.xy());
    EXPECT_LE(std::fabs(d.y), 0.08f + 1e-5f);
    EXPECT_EQ(q.velocity, (Vec2{0, 0}));
  }
  float total = 0;
  for (int i = 0; i < 3; ++i) total += std::fabs(moved[i].y - 0.4f) + std::fabs(moved[i].x - (i == 0 ? 0.3f : i == 1 ? 5.7f : 11.2f));
  EXPECT_GT(total, 0.01f);
  EXPECT_NE(moved[0].y - 0.4f, moved[1].y - 0.4f);
}


// A particle whose colour rounds to alpha 0 would tint every texel to nothing
// in either blend mode, so it adds no quad; one 8-bit step of alpha still draws.
TEST_F(Particles, ParticlesThatRoundToNoAlphaAddNoQuad) {
  ps->colorOverLifetimeEnabled = true;
  ps->colorOverLifetime = Gradient({{Color::White(), 0}}, {{0, 0}, {1, 1}});  // fading in from nothing
  const struct {
    float startAlpha;
    float age;  // share of the lifetime
    bool drawn;
  } cases[] = {
      {1, 0, false},           // the first key: alpha 0
      {1, 0.001f, false},      // 0.255 of a step
      {1, 0.0025f, true},      // 0.64 of a step rounds up to one
      {0, 0.5f, false},        // emitted clear
      {0.5f, 0.5f, true},
  };
  for (const auto& c : cases) {
    ps->Clear();
    EmitParams e;
    e.position = Vec3{0, 0, 0};
    e.velocity = Vec2{0, 0};
    e.startLifetime = 1;
    e.startSize = 1;
    e.startColor = Color32{255, 255, 255, static_cast<uint8_t>(c.startAlpha * 255)};
    ps->Emit(e);
    if (c.age > 0) ps->Simulate(c.age);
    ASSERT_EQ(ps->ParticleCount(), 1);
    DrawList list;
    ps->BuildDrawItems(list);
    EXPECT_EQ(list.Vertices().size(), c.drawn ? 4u : 0u) << c.startAlpha << " at " << c.age;
  }
}

}  // namespace
