// The war AI's navigation jump: what is refused, the launch, the steered
// flight and the landing at rest, on a default person in the sandbox world.
#include <gtest/gtest.h>

#include <cmath>

#include "body/VeduvezPart.h"
#include "common/VeduvezJumpBallistics.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "person/SandboxWorld.h"
#include "person/VeduvezVonnelPerson.h"
#include "support/FakeWar.h"

namespace person_test {
namespace {

using engine::Vec2;

/// A combatant that counts the landings it was told of and may advance with a weapon.
class JumpingCombatant : public test_war::Combatant {
 public:
  // Goes up only through the landing callback, so a flight that ends any other way leaves it
  // unchanged.
  int Landings = 0;
  bool Advancing = false;
  void ProtectNavigationLanding() override { ++Landings; }
  bool AdvancingWithWeapon() const override { return Advancing; }
};

// Ground() records a failure but does not stop the test when the support probe fails, and it then
// returns whatever point the probe left. Call it only once the person is on the floor, as the
// tests do after Frames(30) or a landing.
struct NavigationJump : SandboxWorld {
  VeduvezVonnelPerson& P() const { return *person->Person(); }
  engine::RigidBody& Chest() const { return *VeduvezPart::RigidBodyOf(*person); }
  Vec2 Ground() const {
    VeduvezVonnelPerson::Support s;
    EXPECT_TRUE(P().TryFindSupport(s));
    return s.Point;
  }
};

TEST_F(NavigationJump, RefusedOutsideItsLimits) {
  Frames(30);
  ASSERT_EQ(P().State(), VeduvezPersonPosture::Standing);
  const Vec2 g = Ground();
  const float h = P().Layout()->Size().y;
  // Limits scale with the person's height h, so the rows overshoot them by 0.01. The ceiling row
  // solves for the apex instead: ground, apex and clearance add up to 23.93, which is 0.07 under
  // 24.
  struct Case {
    const char* what;
    Vec2 to;
    float apex;
  } cases[] = {
      {"no apex", g + Vec2(2, 0), 0},
      {"an apex above five heights", g + Vec2(2, 0), 5 * h + 0.01f},
      {"farther than three heights", g + Vec2(3 * h + 0.01f, 0), 1},
      {"deeper than five heights", g + Vec2(1, -5 * h - 0.01f), 1},
      {"up to the ceiling", g + Vec2(1, 0), 24 - g.y - VeduvezJumpBallistics::Clearance(P().Layout()->Size()).y - 0.07f},
      {"a bad point", {NAN, 0}, 1},
      {"a bad apex", g + Vec2(2, 0), INFINITY},
      {"a landing above the arc", g + Vec2(1, 2), 1.5f},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(P().TryNavigationJump(c.to, c.apex)) << c.what;
    // All rows share one person, and a jump in flight refuses the next one. A row that started a
    // jump would make the later refusals meaningless.
    EXPECT_FALSE(P().NavigationJumpActive()) << c.what;
  }
  P().SetGrabbed(true);
  EXPECT_FALSE(P().TryNavigationJump(g + Vec2(2, 0), 1));
  P().SetGrabbed(false);
}

TEST_F(NavigationJump, LaunchesFliesAndLandsAtRestNearItsMark) {
  auto* combat = person->Owner().AddComponent<JumpingCombatant>();
  person->SetCombat(engine::Ref<VeduvezCombatant>(combat));
  Frames(30);
  const Vec2 g = Ground();
  const Vec2 mark = g + Vec2(3, 0);
  Vec2 velocity;
  float duration = 0;
  // Negated and scaled by the chest's own gravity scale, because the ballistics take gravity as a
  // positive pull and the chest is the body whose launch velocity is compared below.
  const float gravity = -engine::Physics::Gravity().y * Chest().GravityScale();
  ASSERT_TRUE(VeduvezJumpBallistics::LaunchVelocity(g, mark, 1.5f, gravity, velocity, duration));
  ASSERT_TRUE(P().TryNavigationJump(mark, 1.5f));
  EXPECT_TRUE(P().NavigationJumpActive());
  EXPECT_FALSE(P().IsWalking());
  EXPECT_EQ(P().State(), VeduvezPersonPosture::Airborne);
  EXPECT_NEAR(Chest().Velocity().x, velocity.x, 1e-3f);
  EXPECT_NEAR(Chest().Velocity().y, velocity.y, 1e-3f);
  EXPECT_FALSE(P().TryNavigationJump(mark, 1.5f));  // one at a time
  float top = Chest().Position().y;
  int frames = 0;
  // The cap of 200 frames, 4 seconds at 0.02 each, turns a flight that never ends into a failed
  // expectation rather than a hang.
  for (; frames < 200 && P().NavigationJumpActive(); ++frames) {
    Frames(1);
    top = std::max(top, Chest().Position().y);
  }
  EXPECT_FALSE(P().NavigationJumpActive());
  EXPECT_EQ(combat->Landings, 1);  // landed, not timed out
  // Allows 0.8 seconds beyond the ballistic duration; a 1 second arc may take about 90 frames.
  EXPECT_LE(frames * 0.02f, duration + 0.8f);
  EXPECT_GT(top, Chest().Position().y + 0.8f);  // it did rise
  EXPECT_NEAR(Ground().x, mark.x, 0.6f);
  EXPECT_LT(std::fabs(Chest().Velocity().x), 1.0f);  // at rest relative to the floor
  // The flight can end before the posture has recovered, so standing is checked only 60 frames
  // later.
  Frames(60);
  EXPECT_EQ(P().State(), VeduvezPersonPosture::Standing);
}

TEST_F(NavigationJump, DeathOrAGrabEndsTheFlight) {
  Frames(30);
  ASSERT_TRUE(P().TryNavigationJump(Ground() + Vec2(-3, 0), 2));
  // A few frames pass so that the grab comes in mid-flight, which the next assertion confirms.
  Frames(3);
  ASSERT_TRUE(P().NavigationJumpActive());
  P().SetGrabbed(true);
  EXPECT_FALSE(P().NavigationJumpActive());
}

TEST_F(NavigationJump, AFighterAdvancingWithAWeaponStepsFaster) {
  auto* combat = person->Owner().AddComponent<JumpingCombatant>();
  person->SetCombat(engine::Ref<VeduvezCombatant>(combat));
  Frames(30);
  ASSERT_TRUE(P().SetWalking(true));
  Frames(20);  // the blend is full
  // Advances one frame and returns the phase gained. The phase wraps at a full turn, so going from
  // 6.2 to 0.1 gives -6.1, and adding 2 pi restores the true step of about 0.18.
  auto phaseStep = [&] {
    const float before = P().WalkPhase();
    Frames(1);
    float d = P().WalkPhase() - before;
    if (d < 0) d += 2 * engine::kPi;
    return d;
  };
  const float plain = phaseStep();
  // Flipped between two single-frame samples of the same walk, so the weapon advance is what
  // separates them.
  combat->Advancing = true;
  const float advancing = phaseStep();
  ASSERT_GT(plain, 0);
  EXPECT_NEAR(advancing / plain, 1.8f, 0.05f);
}

}  // namespace
}  // namespace person_test
