// The sand, gaze-ignition and slam-punch fighters' attacks against standing
// dummies on the game's own wiring: their phases in time, each person struck
// once per strike, the texts after each attack, and what a stun, a death or
// a grab mid-attack leaves behind (nothing: no pose, no drive, no effect).
#include <map>
#include <string>
#include <vector>

#include "attacks/AttackFixture.h"
#include "attacks/ninja/VeduvezObsivaneVisuals.h"
#include "attacks/ninja/VeduvezRuvaneAttack.h"
#include "attacks/ninja/VeduvezSandVisuals.h"
#include "attacks/ninja/VeduvezSolvikAttack.h"
#include "attacks/ninja/VeduvezTiwenAttack.h"
#include "attacks/ninja/VeduvezTiwenImpactVisuals.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezInjuryOutcome.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/ContentPacks.h"

namespace attack_test {
namespace {

using engine::Vec2;

/// The fighter-against-dummy world of every attack test.
struct NinjaWorld : DummyWorld {};

// Runs one whole attack at 10 units and judges it from a per-step log of phases: first their
// order, then their lengths, then the phase at chosen moments, and last the injuries and the
// cooldown texts.
TEST_F(NinjaWorld, SandAttackCoilsRisesGathersThrowsMistAndWaveAndRecovers) {
  Place("ninja_solvik", -5, 5);
  auto* attack = AttackOf<VeduvezSolvikAttack>(*fighter);
  ASSERT_TRUE(attack);
  EXPECT_EQ(attack->ControlStatus(), "就绪");
  EXPECT_EQ(attack->AvailabilityMessage(), "特殊攻击 · 点击按钮，再选择存活人物目标");
  ASSERT_TRUE(attack->TryAttack(*dummy));
  EXPECT_EQ(attack->AttackRange(), 18);  // max(18, 10 + 2)
  EXPECT_EQ(attack->ControlStatus(), "释放中");
  EXPECT_EQ(attack->AvailabilityMessage(), "特殊攻击 · 沉身蓄势");
  using P = VeduvezSolvikAttack::Phase;
  // The log holds one phase number per 0.02 s step. Order reduces it to the sequence of phases,
  // and Steps counts the entries of one phase, so 12 entries mean 0.24 s.
  const std::vector<int> log = RunOut(*attack, 8);
  ASSERT_FALSE(attack->IsBusy());
  EXPECT_EQ(Order(log), (std::vector<int>{int(P::Coil), int(P::Rising), int(P::Charging), int(P::Mist), int(P::Wave),
                                          int(P::Release), int(P::Recovering), int(P::Ready)}));
  // Phases end on the step whose age reaches their time (one step either way for the summed steps).
  EXPECT_NEAR(Steps(log, int(P::Coil)), 12, 1);      // 0.24 s
  // Only a lower bound, because the rise may last longer than its minimum time: 0.56 s is 28
  // steps, less one for rounding. The mist below is bounded the same way, 0.72 s being 36 steps.
  EXPECT_GE(Steps(log, int(P::Rising)), 27);         // at least 0.56 s
  EXPECT_NEAR(Steps(log, int(P::Charging)), 48, 1);  // 0.95 s, in position all along
  EXPECT_GE(Steps(log, int(P::Mist)), 35);           // the mist ends and 0.72 s pass
  EXPECT_NEAR(Steps(log, int(P::Release)), 13, 1);   // 0.26 s
  struct At {
    float t;
    P phase;
  };
  // The rise has no fixed length, so the later probe times are built on the measured one. With 28
  // rising steps, charge = 0.24 + 0.56 = 0.80 s and mist = 0.80 + 0.96 = 1.76 s, so the probes
  // below fall at 1.30 s and 2.06 s.
  const float rise = 0.24f, charge = rise + 0.02f * Steps(log, int(P::Rising)), mist = charge + 0.96f;
  for (At a : {At{0.1f, P::Coil}, At{0.3f, P::Rising}, At{charge + 0.5f, P::Charging}, At{mist + 0.3f, P::Mist}})
    EXPECT_EQ(PhaseAt(log, a.t), int(a.phase)) << a.t;
  // The mist and the wave each struck the dummy once: 15 and 70, blunt.
  const auto& hits = injuries[dummy];
  // This must be an ASSERT, since the next lines index both entries and a shorter list would be
  // read past its end.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].amount, 15);
  EXPECT_EQ(hits[1].amount, 70);
  for (const Injury& i : hits) EXPECT_EQ(i.kind, VeduvezInjuryKind::Blunt);
  EXPECT_EQ(attack->ControlStatus(), "冷却 2 秒");
  EXPECT_EQ(attack->AvailabilityMessage(), "特殊攻击 · 冷却 2 秒");
  // 101 steps are 2.02 s, just past the 2 s cooldown.
  Frames(101);
  EXPECT_EQ(attack->ControlStatus(), "就绪");
}

// Steps the attack by hand instead of through RunOut, because the burn and the flames have to be
// looked at on each step as well as the phase.
TEST_F(NinjaWorld, GazeIgnitionLeapsHoversCastsAndSetsTheChestBurning) {
  Place("ninja_ruvane", -5, 4);
  auto* attack = AttackOf<VeduvezRuvaneAttack>(*fighter);
  ASSERT_TRUE(attack);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  EXPECT_EQ(attack->AvailabilityMessage(), "特殊攻击 · 蓄势结印");
  using P = VeduvezRuvaneAttack::Phase;
  std::vector<int> log;
  bool burningSeen = false, flameSeen = false;
  // At most 400 steps, or 8 s, so an attack that never ends fails the check after the loop instead
  // of hanging the test.
  for (int i = 0; i < 400 && attack->IsBusy(); ++i) {
    Frames(1);
    // Logged after the step, so the step that ends the attack still adds its phase; that is why
    // the expected order closes with Ready.
    log.push_back(int(attack->CurrentPhase()));
    // Both flags latch with |=: the burn and the flames need to show on one step only and may be
    // gone again when the attack ends.
    burningSeen |= dummy->Vitals()->State(1).BurnRemaining > 0;
    flameSeen |= attack->Visuals().ActiveFlames() > 0;
  }
  ASSERT_FALSE(attack->IsBusy());
  EXPECT_EQ(Order(log), (std::vector<int>{int(P::Coil), int(P::Rising), int(P::Charging), int(P::Release),
                                          int(P::Recovering), int(P::Ready)}));
  EXPECT_NEAR(Steps(log, int(P::Coil)), 12, 1);
  EXPECT_NEAR(Steps(log, int(P::Charging)), 39, 1);  // 0.78 s
  EXPECT_NEAR(Steps(log, int(P::Release)), 10, 1);   // 0.2 s
  EXPECT_EQ(PhaseAt(log, 0.2f), int(P::Coil));
  EXPECT_EQ(PhaseAt(log, 0.5f), int(P::Rising));
  // One ignition on the chest; the burning that follows injures through the vitals' own ticks.
  std::vector<Injury> casts;
  // The amount alone separates the cast from the burn ticks, which arrive in the same list. If the
  // damage of either changes, this filter must change too, as a tick of exactly 70 would count as
  // a second cast.
  for (const Injury& i : injuries[dummy])
    if (i.amount == 70) casts.push_back(i);
  ASSERT_EQ(casts.size(), 1u);
  EXPECT_EQ(casts[0].piece, 1);
  EXPECT_EQ(casts[0].kind, VeduvezInjuryKind::Burn);
  EXPECT_TRUE(burningSeen);
  EXPECT_TRUE(flameSeen);
  EXPECT_EQ(attack->ControlStatus(), "冷却 2 秒");
}

// At 8 units the attack is not a close one, so the full path with a rise is expected;
// ACloseTargetSkipsTheRise covers the short path.
TEST_F(NinjaWorld, SlamPunchChargesRisesDashesAndStrikesItsTargetOnce) {
  Place("ninja_tiwen", -5, 3);
  auto* attack = AttackOf<VeduvezTiwenAttack>(*fighter);
  ASSERT_TRUE(attack);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  EXPECT_FALSE(attack->CloseAttack());
  EXPECT_EQ(attack->AvailabilityMessage(), "特殊攻击 · 怪力凝聚");
  using P = VeduvezTiwenAttack::Phase;
  const std::vector<int> log = RunOut(*attack, 6);
  ASSERT_FALSE(attack->IsBusy());
  EXPECT_NEAR(Steps(log, int(P::Charging)), 19, 1);    // 0.38 s
  // 0.35 s is 17.5 steps, so the phase ends on the 18th.
  EXPECT_NEAR(Steps(log, int(P::Rising)), 18, 1);      // 0.35 s
  EXPECT_NEAR(Steps(log, int(P::Recovering)), 24, 1);  // 0.48 s
  EXPECT_EQ(PhaseAt(log, 0.3f), int(P::Charging));
  EXPECT_EQ(PhaseAt(log, 0.5f), int(P::Rising));
  const std::vector<int> order = Order(log);
  // Only a minimum length is asked for, which guards the index below and leaves the phases after
  // the dash open.
  ASSERT_GE(order.size(), 4u);
  EXPECT_EQ(order[2], int(P::Dashing));
  // The fist met the dummy in flight: one main hit, no second one from a slam.
  const auto& main = injuries[dummy];
  ASSERT_EQ(main.size(), 1u);
  EXPECT_EQ(main[0].amount, 120);
  EXPECT_EQ(main[0].kind, VeduvezInjuryKind::Blunt);
  EXPECT_EQ(attack->ControlStatus(), "冷却 2 秒");
  // Status keeps the text of the recovery after the attack is over, while ControlStatus has
  // already moved on to the cooldown.
  EXPECT_EQ(attack->Status(), "收招中");
}

// Calls the slam directly at a chosen point, without a dash, so the distances are known: the
// nearest person stands 0.4 from it, the far one 1.4 to its right, and the walled one 2.3 to its
// left behind the wall.
TEST_F(NinjaWorld, TheSlamHitsTheNearestPersonMainlyAndEveryOtherOnceUnlessAWallShieldsIt) {
  Place("ninja_tiwen", -10, 0);
  VeduvezBody* near = dummy;
  VeduvezBody* far = Stand(1.8f);
  VeduvezBody* walled = Stand(-1.9f);
  // The two extra bodies need their own listeners. Without one on the walled body, its list would
  // be empty whatever the slam did to it.
  for (VeduvezBody* b : {far, walled}) Listen(*b);
  engine::SceneObject* wall = engine::SceneObject::Create("Wall");
  wall->SetPosition(Vec2(-1.1f, 1.5f));
  wall->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 3});
  Frames(30);
  auto* attack = AttackOf<VeduvezTiwenAttack>(*fighter);
  attack->ResolveImpactAt({0.4f, 0.055f});
  // No step runs between the slam and these checks, so the injuries and the throw must both be
  // done before ResolveImpactAt returns.
  ASSERT_EQ(injuries[near].size(), 1u);
  EXPECT_EQ(injuries[near][0].amount, 120);
  ASSERT_EQ(injuries[far].size(), 1u);  // several of its pieces lie in the circle: struck once
  EXPECT_EQ(injuries[far][0].amount, 35);
  EXPECT_TRUE(injuries[walled].empty());
  EXPECT_GT(far->Primary()->RigidBody->Velocity().x, 2);  // thrown away from the slam
  // The limit of one strike per person holds within a slam and must not carry over to the next.
  attack->ResolveImpactAt({0.4f, 0.055f});                // a second slam is a second strike
  EXPECT_EQ(injuries[near].size(), 2u);
}

TEST_F(NinjaWorld, ACloseTargetSkipsTheRise) {
  Place("ninja_tiwen", -1, 1);
  auto* attack = AttackOf<VeduvezTiwenAttack>(*fighter);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  EXPECT_TRUE(attack->CloseAttack());
  const std::vector<int> log = RunOut(*attack, 6);
  EXPECT_EQ(Steps(log, int(VeduvezTiwenAttack::Phase::Rising)), 0);
  // Dashing comes at index 1 here, where the distant attack has its rise; there it comes at index
  // 2.
  EXPECT_EQ(Order(log)[1], int(VeduvezTiwenAttack::Phase::Dashing));
  EXPECT_EQ(injuries[dummy].size(), 1u);
}

enum class Stop { Stun, Death, Grab };

// Starts an attack, stops it after the given seconds and checks that nothing is left running.
// Attack must be named at the call, because it cannot be deduced from a lambda passed as root. A
// failed ASSERT returns from this helper only, skipping the removal at the end, and the caller
// goes on with its next check.
template <class Attack>
void CheckNothingLeft(NinjaWorld& w, const char* id, Stop stop, float after, engine::SceneObject* (*root)(Attack&)) {
  w.Place(id, -5, 5);
  auto* attack = w.AttackOf<Attack>(*w.fighter);
  ASSERT_TRUE(attack && attack->TryAttack(*w.dummy)) << id;
  // 0.6 s gives 30 steps and 0.5 s gives 25. For the sand attack that is past the 0.24 s coil and
  // within the rise.
  w.Frames(int(after / 0.02f));
  ASSERT_TRUE(attack->IsBusy()) << id;
  VeduvezVonnelPerson* person = w.fighter->Person();
  if (stop == Stop::Stun) person->ApplyElectricalStagger(0.5f);
  if (stop == Stop::Death) person->Die();
  if (stop == Stop::Grab) person->SetGrabbed(true);
  w.Frames(1);
  EXPECT_FALSE(attack->IsBusy()) << id;
  EXPECT_FALSE(attack->ControlsPose()) << id;
  for (int i = 0; i < 13; ++i) EXPECT_FALSE(attack->ControlsArm(i)) << id;
  // A broken-off attack still costs the full 2 s cooldown; the margin covers the step already run.
  EXPECT_GT(attack->CooldownRemaining(), 1.9f) << id;
  EXPECT_TRUE(NinjaWorld::AllHidden(root(*attack))) << id;
  // Braked (not while held by the player's hand) and driven no more: the pieces fall freely.
  if (stop != Stop::Grab) {
    for (const auto& part : *w.fighter->Parts())
      if (part && part->RigidBody) {
        EXPECT_LE(part->RigidBody->Velocity().Length(), 5.5f) << id;
      }
  }
  // The cooldown has to keep counting down even while the fighter is stunned, dead or held.
  const float cooldown = attack->CooldownRemaining();
  w.Frames(5);
  EXPECT_FALSE(attack->IsBusy()) << id;
  EXPECT_LT(attack->CooldownRemaining(), cooldown) << id;
  // All nine runs share one world and use the same two places, so both bodies must go before the
  // next run.
  w.world->Remove(w.fighter);
  w.world->Remove(w.dummy);
  w.Frames(1);
}

TEST_F(NinjaWorld, AStunADeathOrAGrabMidAttackLeavesNothingBehind) {
  struct Case {
    Stop stop;
    const char* what;
  };
  for (Case c : {Case{Stop::Stun, "stun"}, Case{Stop::Death, "death"}, Case{Stop::Grab, "grab"}}) {
    SCOPED_TRACE(c.what);
    CheckNothingLeft<VeduvezSolvikAttack>(*this, "ninja_solvik", c.stop, 0.6f,
                                          [](VeduvezSolvikAttack& a) { return a.Visuals().Root(); });
    CheckNothingLeft<VeduvezRuvaneAttack>(*this, "ninja_ruvane", c.stop, 0.6f,
                                          [](VeduvezRuvaneAttack& a) { return a.Visuals().Root(); });
    CheckNothingLeft<VeduvezTiwenAttack>(*this, "ninja_tiwen", c.stop, 0.5f,
                                         [](VeduvezTiwenAttack& a) { return a.Visuals().Root(); });
  }
}

// Two fighters do the same attack at the same moment, each 8 units from its dummy, one facing
// right and one left, and their target poses are compared piece by piece.
TEST_F(NinjaWorld, ALeftFacingFighterCoilsInTheMirrorImage) {
  VeduvezBody* right = Stand(-20, "ninja_solvik");
  VeduvezBody* rightDummy = Stand(-12);
  VeduvezBody* left = Stand(20, "ninja_solvik");
  VeduvezBody* leftDummy = Stand(12);
  Frames(40);
  auto* a = AttackOf<VeduvezSolvikAttack>(*right);
  auto* b = AttackOf<VeduvezSolvikAttack>(*left);
  ASSERT_TRUE(a->TryAttack(*rightDummy));
  ASSERT_TRUE(b->TryAttack(*leftDummy));
  EXPECT_FALSE(left->Person()->FacingRight());
  // 10 steps are 0.2 s, still inside the 0.24 s coil.
  Frames(10);
  ASSERT_EQ(a->CurrentPhase(), VeduvezSolvikAttack::Phase::Coil);
  for (int i = 0; i < 13; ++i) {
    EXPECT_NEAR(b->Driver().PoseAngle(i), -a->Driver().PoseAngle(i), 3) << i;
    // Positions are taken relative to piece 1, which cancels the 40 units between the fighters. A
    // piece 0.3 to the right of it in one pose must then lie 0.3 to the left in the other, at the
    // same height.
    const Vec2 pa = a->Driver().PosePosition(i) - a->Driver().PosePosition(1);
    const Vec2 pb = b->Driver().PosePosition(i) - b->Driver().PosePosition(1);
    EXPECT_NEAR(pb.x, -pa.x, 0.08f) << i;
    EXPECT_NEAR(pb.y, pa.y, 0.08f) << i;
  }
}

}  // namespace
}  // namespace attack_test
