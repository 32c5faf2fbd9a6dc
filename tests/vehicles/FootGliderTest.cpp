/*
 * Flies a one-rider glider through the physics world: boarding, take-off, hovering, battle
 * steering, sliding along walls, dismounting and being found under a dropped person. Make spawns
 * the glider, stores it in the fixture and lets it settle; Flying goes on to board a rider and
 * wait out the take-off. One of the two has to run before a test uses the stored pointers, except
 * for the test of the static clamp. Tests then advance time in 0.02 s steps and compare the
 * chassis pose with the glider's own state.
 */
#include <cmath>

#include "VehiclesFixture.h"
#include "body/VeduvezCharacterVitals.h"
#include "engine/physics/Physics.h"
#include "person/VeduvezVonnelPerson.h"
#include "vehicles/VeduvezFootGlider.h"
#include "support/FakeWar.h"

namespace vehicles_test {

using Glider = VeduvezFootGlider;

// A second Make or Flying points both members at the new glider and leaves the former one in the
// world.
struct FootGliderTest : VehiclesFixture {
  VeduvezBody* body = nullptr;
  Glider* glider = nullptr;

  // The glider drops from y = 1 and gets 40 steps (0.8 s) to come to rest. The fatal checks return
  // from this helper only, so the calling test still runs on after a failed spawn.
  void Make(float x = 0) {
    body = Spawn("foot_glider", {x, 1});
    ASSERT_TRUE(body);
    glider = body->FootGlider();
    ASSERT_TRUE(glider);
    Steps(40);
  }
  VeduvezBody* Person(float x) { return Spawn("vonnel_person", {x, 2}); }
  engine::Vec2 At() const { return Chassis(body)->Position(); }
  // `at` is the centre of the block. It gets a collider but no rigid body, like the floor, so it
  // serves as a fixed obstacle.
  static engine::SceneObject* Block(engine::Vec2 at, engine::Vec2 size) {
    auto* o = engine::SceneObject::Create("Block");
    o->SetPosition(at);
    o->AddComponent<engine::BoxCollider>()->SetSize(size);
    return o;
  }
  /// Boards, then waits out the take-off.
  VeduvezBody* Flying(float x = 0) {
    Make(x);
    VeduvezBody* p = Person(x + 4);
    Steps(30);
    // EXPECT, because gtest's fatal ASSERT checks can't be used in a function that returns a
    // value.
    EXPECT_TRUE(glider->TryBoard(p, false));
    Steps(100);
    return p;
  }
};

TEST_F(FootGliderTest, AnEmptyGliderIsAPlainPieceWithANarrowDeck) {
  Make();
  const auto* box = dynamic_cast<const engine::BoxCollider*>(VeduvezPart::ColliderOf(*body));
  ASSERT_TRUE(box);
  // The collider size is local, so the owner's scale turns it into a world width of 68 / 48, about
  // 1.417. fabs keeps that positive if the scale is mirrored.
  EXPECT_NEAR(box->Size().x * std::fabs(box->Owner().LossyScale().x), 68.0f / 48, 1e-4f);
  EXPECT_TRUE(glider->Available());
  EXPECT_FALSE(glider->ControllingFlight());
  // It rests on the floor like any object.
  EXPECT_NEAR(At().y, Glider::HalfHeight(), 0.1f);
  EXPECT_NEAR(Glider::DeckOffset(), 28.0f / 48, 1e-6f);
  // The boarding zone is measured from the glider's centre: 2.9 sideways is inside and 3.0 is
  // already outside. Upwards it reaches at least 3.4 above the deck, and downwards it ends before
  // 0.9 below the underside.
  EXPECT_TRUE(glider->NearBoardingPoint(At() + engine::Vec2(2.9f, 0)));
  EXPECT_FALSE(glider->NearBoardingPoint(At() + engine::Vec2(3.0f, 0)));
  EXPECT_TRUE(glider->NearBoardingPoint(At() + engine::Vec2(0, Glider::DeckOffset() + 3.4f)));
  EXPECT_FALSE(glider->NearBoardingPoint(At() + engine::Vec2(0, -0.8f - Glider::HalfHeight() - 0.1f)));
}

TEST_F(FootGliderTest, ABoardedGliderTakesOffClimbsAndHovers) {
  Make();
  const float y0 = At().y;
  VeduvezBody* p = Person(4);
  Steps(30);
  ASSERT_TRUE(glider->TryBoard(p, false));
  EXPECT_EQ(glider->Rider(), p);
  EXPECT_EQ(p->RidingGlider(), glider);
  EXPECT_FALSE(glider->Available());
  EXPECT_FALSE(glider->CanBoard(Person(-6))) << "one rider only";
  EXPECT_TRUE(glider->TakingOff());
  const float board = std::max(y0, Glider::HalfHeight() + 0.08f);  // boarding height, clamped into the room
  // The climb counts from the clamped height, not from the resting one: a glider resting lower
  // than half its height plus 0.08 is first raised to that minimum.
  EXPECT_NEAR(glider->Destination().y, board + Glider::ClimbOnBoarding, 1e-4f);
  // The rider stands on the deck from the start.
  EXPECT_NEAR(p->Primary()->RigidBody->Position().x, At().x, 0.3f);
  Steps(100);  // 2 s
  EXPECT_FALSE(glider->TakingOff());
  EXPECT_TRUE(glider->ControllingFlight());
  Steps(150);  // 5 s in all: hovering at the destination
  EXPECT_NEAR(At().y, board + Glider::ClimbOnBoarding, 0.25f);
  EXPECT_LT(Chassis(body)->Velocity().Length(), 0.3f);
  EXPECT_LT(std::fabs(Chassis(body)->Rotation()), 5);
  // The rider stands upright above the deck, carried along.
  const engine::Vec2 chest = p->Primary()->RigidBody->Position();
  EXPECT_NEAR(chest.x, At().x, 0.4f);
  EXPECT_GT(chest.y, At().y + Glider::DeckOffset());
  EXPECT_NEAR(chest.y - At().y, glider->ChestHeight(), 0.35f);
  EXPECT_GT(glider->CollisionPairCount(), 0) << "the deck does not collide with what it carries";
}

TEST_F(FootGliderTest, TheJetsBlowWhileTakingOffAndClimbingOnly) {
  Make();
  int begun = 0;
  // Starts at a value the jets are not expected to give, so the check for 0 below also proves that
  // Step was called.
  float power = -1;
  glider->Puffs.Begin = [&] { ++begun; };
  glider->Puffs.Step = [&](float, float p) { power = p; };
  Steps(2);
  EXPECT_EQ(power, 0) << "no rider, no jets";
  VeduvezBody* p = Person(4);
  Steps(30);
  ASSERT_TRUE(glider->TryBoard(p, false));
  // Begin has fired by the time TryBoard returns, before any further step.
  EXPECT_EQ(begun, 1);
  Steps(2);
  EXPECT_FLOAT_EQ(power, 1.3f);
  Steps(250);  // hovering at the destination
  EXPECT_EQ(power, 0);
  // The callbacks hold references to this test's locals, so they are dropped before those go out
  // of scope.
  glider->Puffs = {};
}

TEST_F(FootGliderTest, BoardingNeedsStandingRoomThatOnlyObjectsTake) {
  Make();
  VeduvezBody* p = Person(6);
  Steps(30);
  // Another person in the way does not block.
  VeduvezBody* other = Person(0);
  ASSERT_TRUE(other);
  Steps(2);
  // The box spans 1.75 to 2.25 above the glider's centre, while the deck lies only about 0.58
  // above it, so it fills space the rider's body needs.
  engine::SceneObject* block = Block(At() + engine::Vec2(0, 2), {0.5f, 0.5f});
  EXPECT_FALSE(glider->TryBoard(p, false)) << "a box over the deck";
  EXPECT_FALSE(glider->Rider());
  EXPECT_FALSE(p->RidingGlider());
  // A fighter put straight onto the glider skips the room check.
  EXPECT_TRUE(glider->TryBoard(p, true));
  EXPECT_EQ(glider->Rider(), p);
  engine::Destroy(block);
}

TEST_F(FootGliderTest, ARiderThatCannotStandIsDroppedAndTheGliderFalls) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*spoil)(VeduvezBody&);
  } cases[] = {
      {"unconscious", [](VeduvezBody& p) { p.Person()->SetUnconscious(true); }},
      {"grabbed", [](VeduvezBody& p) { p.Person()->SetGrabbed(true); }},
      {"without standing legs",
       [](VeduvezBody& p) {
         p.Vitals()->Sever(7);
         p.Vitals()->Sever(10);
       }},
  };
  float x = -30;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VeduvezBody* p = Flying(x);
    const float high = At().y;
    // Leaves enough height for the fall of more than 2 that is measured below.
    ASSERT_GT(high, 3);
    c.spoil(*p);
    // One step is enough for the glider to notice the rider's state and let go.
    Steps(1);
    EXPECT_FALSE(glider->Rider());
    EXPECT_FALSE(p->RidingGlider());
    Steps(80);
    EXPECT_LT(At().y, high - 2) << "an empty glider is an ordinary falling object";
    // Earlier gliders and riders stay in the world, so the cases run at x = -30, -10 and 10 to
    // keep clear of each other.
    x += 20;
  }
}

TEST_F(FootGliderTest, BattleTargetsAreLeasedAndFollowTheGround) {
  VeduvezBody* p = Flying(-10);
  // No war AI steers the rider: battle targets are ignored.
  glider->SetGroundBattleTarget(0);
  EXPECT_FALSE(glider->BattleTarget());
  test_war::Enlist(*p)->IsAssisted = true;
  // A ramp rises from the floor ahead.
  engine::SceneObject* ramp = Block({-4, 0}, {8, 1});
  ramp->SetRotation(12);
  const float start = At().x;
  bool movedHigh = false;
  float maxVx = 0;
  for (int i = 0; i < 200; ++i) {
    // The target is renewed on every step, since it lapses soon after the calls stop.
    glider->SetGroundBattleTarget(-9);
    EXPECT_TRUE(glider->GroundMode());
    Steps(1);
    const engine::Vec2 v = Chassis(body)->Velocity();
    maxVx = std::max(maxVx, std::fabs(v.x));
    // Sideways only once low enough.
    if (At().x > start + 0.3f) movedHigh = movedHigh || At().y > Glider::HalfHeight() + 0.12f + 0.55f + 0.3f;
    EXPECT_LT(v.y, 2.4f + 0.3f);
  }
  EXPECT_FALSE(movedHigh) << "the glider sinks to the ground before it moves along it";
  EXPECT_NEAR(At().x, -9, 0.6f);
  EXPECT_TRUE(glider->NearGround());
  EXPECT_NEAR(At().y, Glider::HalfHeight() + 0.12f, 0.25f);
  // Up the ramp it keeps its height over the ground, never faster than 2.5 sideways.
  for (int i = 0; i < 300; ++i) {
    glider->SetGroundBattleTarget(-2);
    Steps(1);
    maxVx = std::max(maxVx, std::fabs(Chassis(body)->Velocity().x));
  }
  // maxVx has been collected over both loops, so the limit covers the run along the floor as well
  // as the climb.
  EXPECT_LE(maxVx, 2.5f + 0.2f);
  EXPECT_NEAR(At().x, -2, 0.6f);
  const float ground = glider->GroundLevel(At().x);
  EXPECT_GT(ground, 0.6f) << "over the ramp";
  EXPECT_NEAR(At().y, ground + Glider::HalfHeight() + 0.12f, 0.3f);
  // The lease runs out 0.5 s after the last call: the glider holds where it is.
  Steps(30);
  EXPECT_FALSE(glider->BattleTarget());
  EXPECT_FALSE(glider->GroundMode());
  const engine::Vec2 held = glider->Destination();
  EXPECT_NEAR(held.x, At().x, 0.2f);
  // An air target is clamped into the room.
  for (int i = 0; i < 5; ++i) glider->SetBattleFlightTarget({200, 50});
  EXPECT_FLOAT_EQ(glider->Destination().x, 61.8f);
  EXPECT_LT(glider->Destination().y + glider->ChestHeight(), 24);
}

TEST_F(FootGliderTest, DestinationsStayInsideTheRoom) {
  // `low` is the least centre height the clamp allows. With a known rider the top limit is 24
  // minus rider height, deck offset and 0.25: for height 2 that is 24 - 2.833 = 21.167. A negative
  // height stands for no rider and keeps only half the glider's height free. For height 30 the top
  // limit would be about -6.8, below `low`, and then `low` wins.
  const float low = Glider::HalfHeight() + 0.08f, deck = Glider::DeckOffset();
  struct Case {
    const char* name;
    engine::Vec2 point;
    float height, x, y;
  } cases[] = {
      {"far right", {100, 5}, 2, 61.8f, 5},
      {"far left, below the floor", {-100, -3}, 2, -61.8f, low},
      {"under the ceiling", {0, 30}, 2, 0, 24 - (2 + deck + 0.25f)},
      {"no rider known", {0, 30}, -1, 0, 24 - Glider::HalfHeight()},
      {"a rider too tall for the room", {0, 10}, 30, 0, low},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Vec2 r = Glider::ClampForRider(c.point, c.height);
    EXPECT_FLOAT_EQ(r.x, c.x);
    EXPECT_FLOAT_EQ(r.y, c.y);
  }
}

TEST_F(FootGliderTest, FlyingIntoAWallSlidesAlongIt) {
  VeduvezBody* p = Flying();
  (void)p;
  const engine::Vec2 at = At();
  // The wall's near face is 0.9 from the glider's centre, and the glider reaches about 0.71, so a
  // gap of roughly 0.19 is left. At 8 high it also covers the upward part of the motion.
  Block({at.x + 1.0f, at.y}, {0.2f, 8});
  // Only the part of the velocity that runs into the wall is removed; the upward 1 survives, and
  // moving away is not touched.
  const engine::Vec2 v = glider->ClipVelocity({2, 1});
  EXPECT_NEAR(v.x, 0, 0.05f);
  EXPECT_NEAR(v.y, 1, 0.05f);
  const engine::Vec2 away = glider->ClipVelocity({-2, 0});
  EXPECT_NEAR(away.x, -2, 1e-3f);
}

TEST_F(FootGliderTest, AfterADismountRiderAndGliderPassThroughUntilApart) {
  VeduvezBody* p = Flying();
  ASSERT_GT(glider->CollisionPairCount(), 0);
  // The grab hands the rider over: the person controller lets go of the glider.
  p->Person()->SetGrabbed(true);
  // Checked without a step: the grab itself ends the ride, not the glider's next update.
  EXPECT_FALSE(glider->Rider());
  Steps(1);
  EXPECT_GT(glider->CollisionPairCount(), 0) << "still overlapping";
  p->Person()->SetGrabbed(false);
  for (const auto& ref : *p->Parts())
    if (VeduvezPart* piece = ref.Get()) {
      // Every piece moves by the same 8, which keeps the pose. Body and scene object are both set
      // so that they agree when the next step runs.
      piece->RigidBody->SetPosition(piece->RigidBody->Position() + engine::Vec2(8, 0));
      piece->OwnerPtr()->SetPosition(piece->RigidBody->Position());
    }
  Steps(2);
  EXPECT_EQ(glider->CollisionPairCount(), 0);
  // Removal of the glider lets a new rider off and releases it for good.
  VeduvezBody* q = Person(-6);
  Steps(20);
  Steps(40);
  ASSERT_TRUE(glider->TryBoard(q, true));
  world->Remove(body);
  // The rider's link is already cleared when Remove returns, so no step is needed before this
  // check.
  EXPECT_FALSE(q->RidingGlider());
}

TEST_F(FootGliderTest, TheWorldFindsTheGliderUnderADroppedPerson) {
  Make();
  VeduvezBody* p = Person(10);
  Steps(30);
  EXPECT_EQ(world->GliderTarget(p, At() + engine::Vec2(0, 2)), body);
  EXPECT_EQ(world->GliderTarget(nullptr, At() + engine::Vec2(0, 2)), body);
  EXPECT_EQ(world->GliderTarget(nullptr, {30, 10}), nullptr);
  // The third argument is a second point to try: the first one, (30, 10), has just been shown to
  // find nothing by itself.
  EXPECT_EQ(world->GliderTarget(nullptr, {30, 10}, At()), body) << "a card's ghost point";
  ASSERT_TRUE(glider->TryBoard(p, false));
  EXPECT_EQ(world->GliderTarget(nullptr, At()), nullptr) << "taken";
}

}  // namespace vehicles_test
