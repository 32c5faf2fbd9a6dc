#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "person/PersonFixture.h"

using engine::Vec2;
using P = VeduvezPersonPosture;
using namespace person_fixture;

namespace {

struct PersonWorld : ::testing::Test {
  engine::Engine eng{engine::EngineConfig{0.02f, 7}};
  engine::SceneObject* ground = MakeGround();

  void Step(int steps) {
    for (int i = 0; i < steps; ++i) eng.RunFrame(0.02);
  }
  static float MaxTilt(const TestPerson& t) {
    float worst = 0;
    for (int i : {0, 1, 2}) worst = std::max(worst, std::fabs(VeduvezPersonSprings::WrapAngle(t.bodies[i]->Rotation())));
    return worst;
  }
};

TEST_F(PersonWorld, StandsOnFlatGround) {
  TestPerson t = MakePerson({0, 0});
  Step(10);
  EXPECT_EQ(t.person->State(), P::Standing);
  Step(250);
  EXPECT_EQ(t.person->State(), P::Standing);
  EXPECT_LT(MaxTilt(t), 5.0f);
  EXPECT_NEAR(t.bodies[1]->Position().x, 0, 0.1f);
  for (auto* h : t.hinges) {
    if (h) { EXPECT_FALSE(h->UseMotor()); }
  }
}

TEST_F(PersonWorld, StandsUpFromLying) {
  TestPerson t = MakePerson({0, 0.1f});
  // Lay the whole figure on its back: turn every piece 90 degrees about the chest.
  const Vec2 c = t.bodies[1]->Position();
  for (auto* b : t.bodies) {
    const Vec2 p = b->Position() - c;
    b->Owner().SetPositionAndRotation(c + p.Rotated(90) + Vec2{0, -c.y + 0.8f}, 90);
  }
  int upright = -1;
  for (int s = 0; s < 400 && upright < 0; ++s) {
    Step(1);
    if (t.person->State() == P::Standing) upright = s;
  }
  ASSERT_GE(upright, 0) << "never stood up";
  EXPECT_LT(upright * 0.02f, 4.0f);
  Step(100);
  EXPECT_LT(MaxTilt(t), 6.0f);
}

}  // namespace

namespace {

TEST_F(PersonWorld, PushStaggersAndRecovers) {
  TestPerson t = MakePerson({0, 0});
  Step(50);
  ASSERT_EQ(t.person->State(), P::Standing);
  t.person->ApplyStagger(0.6f);
  EXPECT_EQ(t.person->State(), P::Staggered);
  for (auto* b : t.bodies) b->SetVelocity({4, 1});
  Step(10);
  EXPECT_EQ(t.person->State(), P::Staggered);
  EXPECT_GT(t.person->StaggerRemaining(), 0);
  Step(25);
  EXPECT_EQ(t.person->StaggerRemaining(), 0);
  EXPECT_NE(t.person->State(), P::Staggered);
  int standing = -1;
  for (int s = 0; s < 300 && standing < 0; ++s) {
    Step(1);
    if (t.person->State() == P::Standing) standing = s;
  }
  EXPECT_GE(standing, 0);
}

TEST_F(PersonWorld, DeadAndUnconsciousGoLimp) {
  TestPerson dead = MakePerson({-3, 0}, "Dead");
  TestPerson fainted = MakePerson({3, 0}, "Fainted");
  Step(30);
  dead.person->Die();
  fainted.person->SetUnconscious(true);
  EXPECT_EQ(dead.person->State(), P::Dead);
  EXPECT_EQ(fainted.person->State(), P::Unconscious);
  Step(250);
  EXPECT_EQ(dead.person->State(), P::Dead);
  EXPECT_EQ(fainted.person->State(), P::Unconscious);
  // Nothing holds them up: the chest ends near the ground.
  EXPECT_LT(dead.bodies[1]->Position().y, 1.2f);
  EXPECT_LT(fainted.bodies[1]->Position().y, 1.2f);
  fainted.person->SetUnconscious(false);
  EXPECT_EQ(fainted.person->State(), P::Airborne);
  dead.person->SetUnconscious(true);
  EXPECT_FALSE(dead.person->IsUnconscious());
  dead.person->SetGrabbed(true);
  EXPECT_EQ(dead.person->State(), P::Dead);
}

}  // namespace
