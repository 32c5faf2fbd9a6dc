// The reinforced palm of Plimmet: its phases against dummies on either side,
// one blow per person per attack with the splash on a neighbour (not through a
// wall, not beyond its radius), a crate struck by a palm, a mirrored charge for
// a left-facing fighter, a cancel at any phase leaving nothing behind, and the
// refusals of a fighter missing a piece.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "attacks/pirate/PirateFixture.h"
#include "attacks/pirate/VeduvezPlimmetAttack.h"
#include "attacks/pirate/VeduvezPlimmetVisuals.h"
#include "body/VeduvezCharacterVitals.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "props/VeduvezCrate.h"
#include "support/ContentPacks.h"

namespace attack_test {
namespace {

using engine::Vec2;
using Phase = VeduvezPlimmetAttack::Phase;

// The constructor sets fighterId, which PlaceFighter reads when it spawns, so it must be set
// before any test body runs. Walls go into extras rather than placed because Reset destroys plain
// scene objects and removes bodies from the world in two separate loops.
struct PalmWorld : FighterWorld<VeduvezPlimmetAttack> {
  PalmWorld() { fighterId = "pirate_plimmet"; }
  void Wall(float x, float height) {
    engine::SceneObject* wall = engine::SceneObject::Create("Wall");
    // Half the height goes to the centre, so a wall 6 high stands from y = 0 to y = 6.
    wall->SetPosition(Vec2(x, height / 2));
    wall->AddComponent<engine::BoxCollider>()->SetSize({0.1f, height});
    extras.push_back(wall);
  }
};

TEST_F(PalmWorld, PhasesAgainstADummyOnEitherSide) {
  struct Case {
    const char* name;
    float fighterX, dummyX;
  };
  // Each case places a new fighter, so no cooldown or struck list carries over from the case
  // before.
  for (const Case& c : {Case{"ahead", -10, -2}, Case{"behind, so the fighter turns", -10, -18},
                        Case{"far off", -20, 4}}) {
    SCOPED_TRACE(c.name);
    PlaceFighter(c.fighterX);
    VeduvezBody* dummy = Dummy(c.dummyX);
    Frames(60);
    Start(*dummy);
    EXPECT_EQ(attack->Facing(), c.dummyX > c.fighterX ? 1.0f : -1.0f);
    std::map<Phase, std::string> statuses;
    const auto seen = RunPhases(statuses);
    // Ready closes the list because RunPhases records a new phase before it tests IsBusy again:
    // six busy phases and the return to Ready make seven entries.
    const std::vector<Phase> order{Phase::Charging, Phase::Rising, Phase::Flying, Phase::Striking,
                                   Phase::Impact,   Phase::Recovering, Phase::Ready};
    ASSERT_EQ(seen.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(seen[i].first, order[i]) << i;
    // Times are whole 0.02 s steps, so a phase may be seen one step late; 0.021 allows that step
    // plus rounding. Flying and striking get no fixed length here, as the cases differ in
    // distance.
    EXPECT_NEAR(seen[1].second, 0.5f, 0.021f);                  // the charge
    EXPECT_NEAR(seen[2].second - seen[1].second, 0.3f, 0.021f);  // the rise
    EXPECT_NEAR(seen[5].second - seen[4].second, 0.16f, 0.021f); // the impact
    EXPECT_NEAR(seen[6].second - seen[5].second, 0.5f, 0.021f);  // the recovery
    const std::vector<std::string> texts{"腕力强化", "腾空蓄力", "飞行追击", "重掌攻击", "冲击中", "收招中"};
    // The cast ties the texts to the enum's values: Charging must be 1 and Recovering 6.
    // Reordering Phase breaks this even if the attack runs the same.
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(statuses[static_cast<Phase>(p)], texts[static_cast<size_t>(p - 1)]);
    ASSERT_EQ(blows[dummy].size(), 1u);
    EXPECT_FLOAT_EQ(blows[dummy][0], 105);
    EXPECT_TRUE(attack->HasStruck(dummy->InstanceId()));
    // The full 2 s are still left at the end, so the cooldown counts from the end of the attack,
    // not from its start.
    EXPECT_NEAR(attack->CooldownRemaining(), 2, 0.01f);
    Reset();
  }
}

TEST_F(PalmWorld, TheSplashStrikesEachEnemyNearTheImpactOnceUnlessShielded) {
  struct Case {
    const char* name;
    float offset;  // the neighbour's place behind the dummy
    bool wall;
    bool splashed;
  };
  // The two cases at 1.3 differ only in the wall, so a missing splash there comes from the
  // shielding and not from the distance.
  for (const Case& c : {Case{"close behind", 0.8f, false, true}, Case{"beyond the radius", 3.5f, false, false},
                        Case{"as far with nothing between", 1.3f, false, true},
                        Case{"as far behind a wall", 1.3f, true, false}}) {
    SCOPED_TRACE(c.name);
    PlaceFighter(-10);
    VeduvezBody* dummy = Dummy(-2);
    VeduvezBody* neighbour = Dummy(-2 + c.offset);
    // The wall spans x from -1.43 to -1.33, between the dummy at -2 and the neighbour at -0.7.
    if (c.wall) Wall(-2 + 0.62f, 6);
    Frames(60);
    Start(*dummy);
    ASSERT_TRUE(StepUntil(Phase::Ready, 6));
    ASSERT_EQ(blows[dummy].size(), 1u);
    EXPECT_FLOAT_EQ(blows[dummy][0], 105);
    if (c.splashed) {
      ASSERT_EQ(blows[neighbour].size(), 1u);
      EXPECT_FLOAT_EQ(blows[neighbour][0], 25);
    } else {
      EXPECT_TRUE(blows[neighbour].empty());
    }
    Reset();
  }
}

TEST_F(PalmWorld, APalmOnACrateDamagesItAndEndsTheDash) {
  PlaceFighter(-10);
  VeduvezBody* dummy = Dummy(-2);
  // Held in the air before the dummy, where the palms lead the strike.
  VeduvezBody* crate = world->Spawn(Row("crate"), {-3.4f, 3.6f});
  ASSERT_TRUE(crate && crate->Crate());
  placed.push_back(crate);
  // A kinematic body ignores gravity and contacts, so the crate still hangs at its height after
  // the 60 settling frames.
  VeduvezPart::RigidBodyOf(*crate)->SetType(engine::BodyType::Kinematic);
  Frames(60);
  Start(*dummy);
  ASSERT_TRUE(StepUntil(Phase::Ready, 6));
  // The palm takes 155 from the crate, leaving 165, where a person struck directly takes 105.
  EXPECT_NEAR(crate->Crate()->Remaining(), 320 - 155, 1);
  EXPECT_TRUE(blows[dummy].empty());
  EXPECT_LT(VeduvezPart::RigidBodyOf(*fighter)->Position().x, -3.4f);
}

TEST_F(PalmWorld, ALeftFacingChargeIsTheMirrorImage) {
  // 0.4 s is 20 frames, short of the 0.5 s charge, so both fighters are still charging when
  // compared.
  const auto [right, left] = ExpectMirroredAfter(0.4f, Phase::Charging);
  const Vec2 rc = right->Driver().PosePosition(1), lc = left->Driver().PosePosition(1);
  // Each hoof is measured from its own fighter's pose, which cancels the places at -10 and 10; an
  // offset of 0.6 on the right must be -0.6 on the left.
  EXPECT_NEAR(right->HoofPoint(6).x - rc.x, -(left->HoofPoint(6).x - lc.x), 0.08f);
}

TEST_F(PalmWorld, ACancelAtAnyPhaseLeavesNoForceOrEffectBehind) {
  for (Phase at : {Phase::Charging, Phase::Rising, Phase::Flying, Phase::Impact}) {
    SCOPED_TRACE(static_cast<int>(at));
    PlaceFighter(-10);
    VeduvezBody* dummy = Dummy(-2);
    Frames(60);
    std::vector<bool> modes;
    // The collision modes are noted before the start, so that the check after the cancel compares
    // with the untouched fighter.
    for (int i = 0; i < 13; ++i) modes.push_back(Piece(*fighter, i)->RigidBody->Continuous());
    Start(*dummy);
    ASSERT_TRUE(StepUntil(at));
    attack->OnApplicationPause(true);
    EXPECT_FALSE(attack->IsBusy());
    EXPECT_FALSE(attack->ControlsPose());
    EXPECT_FALSE(attack->ControlsArm(4));
    EXPECT_NEAR(attack->CooldownRemaining(), 2, 0.01f);
    for (int i = 0; i < 13; ++i) EXPECT_EQ(Piece(*fighter, i)->RigidBody->Continuous(), modes[static_cast<size_t>(i)]);
    const VeduvezPlimmetVisuals* fx = attack->Visuals();
    EXPECT_FALSE(fx->Showing());
    EXPECT_FALSE(fx->ImpactActive());
    EXPECT_EQ(fx->ActiveMotes(), 0);
    EXPECT_EQ(fx->ActiveGhosts(), 0);
    // Nothing strikes afterwards: the blow, if any, was the one before the cancel.
    const size_t before = blows[dummy].size();
    // 100 frames are 2 s, enough for a blow still pending from the cancelled attack to show up.
    for (int i = 0; i < 100; ++i) Frames(1);
    EXPECT_EQ(blows[dummy].size(), before);
    EXPECT_LE(before, 1u);
    EXPECT_FALSE(attack->IsBusy());
    Reset();
  }
}

TEST_F(PalmWorld, TheFlightTurnsAtMost200DegreesASecondAfterAMovingTarget) {
  PlaceFighter(-10);
  VeduvezBody* dummy = Dummy(2);
  Frames(60);
  Start(*dummy);
  ASSERT_TRUE(StepUntil(Phase::Flying));
  // The target is carried high above the fighter at once.
  for (const auto& ref : *dummy->Parts())
    if (engine::RigidBody* rb = ref->RigidBody.Get()) rb->SetPosition(rb->Position() + Vec2(-9, 14));
  float before = std::atan2(attack->Direction().y, attack->Direction().x) * engine::kRad2Deg;
  float turned = 0;
  for (int i = 0; i < 10 && attack->CurrentPhase() == Phase::Flying; ++i) {
    Step();
    const float now = std::atan2(attack->Direction().y, attack->Direction().x) * engine::kRad2Deg;
    // atan2 jumps between 180 and -180, so a plain subtraction would turn a 2 degree step from 179
    // to -179 into 358.
    const float step = std::fabs(VeduvezPoseDriver::Delta(before, now));
    EXPECT_LE(step, 200 * 0.02f + 1e-3f) << i;
    turned += step;
    before = now;
  }
  // Ten steps of at most 4 degrees allow 40, so more than 20 needs a flight that really follows
  // the target.
  EXPECT_GT(turned, 20);  // it did turn after the target, as fast as it may
}

TEST_F(PalmWorld, AFighterInTheAirMayStartAndKeepsFallingWhileItCharges) {
  PlaceFighter(-10);
  VeduvezBody* dummy = Dummy(-2);
  Frames(60);
  for (int i = 0; i < 13; ++i) {
    engine::RigidBody* rb = Piece(*fighter, i)->RigidBody.Get();
    // Every piece is lifted by the same offset, which keeps the pose and the joints between pieces
    // undisturbed.
    rb->SetPosition(rb->Position() + Vec2(0, 4));
  }
  Frames(1);
  ASSERT_FALSE(fighter->Person()->IsDead());
  Start(*dummy);
  const float vy = VeduvezPart::RigidBodyOf(*fighter)->Velocity().y;
  Frames(5);
  ASSERT_EQ(attack->CurrentPhase(), Phase::Charging);
  EXPECT_LT(VeduvezPart::RigidBodyOf(*fighter)->Velocity().y, vy - 0.5f);  // its weight is not carried
}

TEST_F(PalmWorld, AFighterMissingAPieceCanNeitherStartNorKeepGoing) {
  PlaceFighter(-10);
  VeduvezBody* dummy = Dummy(-2);
  Frames(60);
  EXPECT_TRUE(attack->BattleCapable());
  EXPECT_TRUE(std::isinf(attack->BattleRange()));
  // A fighter cannot target itself, and the refusal costs nothing: the start on the dummy right
  // after must succeed.
  EXPECT_FALSE(attack->TryAttack(*fighter));
  Start(*dummy);
  ASSERT_TRUE(StepUntil(Phase::Flying));
  // A foot's collider goes: the attack stops at the next step, and cannot start again.
  engine::Collider* foot = Piece(*fighter, 12)->Collider.Get();
  foot->SetEnabled(false);
  Frames(1);
  EXPECT_FALSE(attack->IsBusy());
  EXPECT_FALSE(attack->BattleCapable());
  // 110 frames are 2.2 s, longer than the 2 s cooldown, so the refusals below can only come from
  // the disabled foot.
  for (int i = 0; i < 110; ++i) Frames(1);
  EXPECT_FALSE(attack->CanStart());
  EXPECT_FALSE(attack->TryAttack(*dummy));
  // Enabling the collider is enough to allow a start again, so completeness is judged anew at each
  // call and not remembered.
  foot->SetEnabled(true);
  EXPECT_TRUE(attack->CanStart());
  EXPECT_EQ(attack->TargetFailureMessage(), "特殊攻击 · 需保持头部、躯干和四肢完整，选择存活敌方人物");
}

}  // namespace
}  // namespace attack_test
