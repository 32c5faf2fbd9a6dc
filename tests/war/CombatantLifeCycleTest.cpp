// The combatant's record and life cycle: what joining makes of a fighter, the
// round's end, defeat and leaving, the state texts, and who may drive.
#include "CombatantFixture.h"
#include "body/VeduvezCharacterAttack.h"
#include "engine/core/Time.h"
#include "person/VeduvezVonnelPerson.h"
#include "war/VeduvezBattleTargets.h"
#include "weapons/VeduvezGun.h"

namespace combatant_test {
namespace {

TEST_F(CombatantFixture, JoiningSortsFightersByWhatTheyHold) {
  struct Case {
    const char* what;
    const char* item;  // held at the join; none for empty hands
    bool broken;  // the gun is broken: holding leaves it out of the battle weapons
    State state;
    const char* reason;
    // Both columns hold the same value in each row: joining without a usable weapon changes the
    // reason text, but neither routs the fighter nor takes it out of the victory count.
    bool routed, counts;
  } cases[] = {
      {"empty hands", nullptr, false, State::Waiting, "没有攻击能力，原地参战", false, true},
      {"a rifle", "automatic_rifle", false, State::Waiting, "正在选择敌人", false, true},
      {"a knife", "knife", false, State::Waiting, "正在选择敌人", false, true},
      {"only a broken rifle", "automatic_rifle", true, State::Waiting, "没有攻击能力，原地参战", false, true},
  };
  // The enemy enlists before the cases run, so its faction can stand for the opposing side in each
  // targeting check.
  engine::Ref<VeduvezBody> enemy = Person(12);
  Frames(20);
  Begin();
  Ai(enemy).Join(1);
  float x = -20;
  for (const Case& c : cases) {
    // The step is added before use, so the four people stand at -15, -10, -5 and 0, clear of the
    // enemy at 12. Earlier ones stay in the world and in the round.
    engine::Ref<VeduvezBody> p = Person(x += 5);
    Frames(20);
    if (c.item) {
      engine::Ref<VeduvezBody> item = Give(p, c.item);
      ASSERT_TRUE(item) << c.what;
      if (c.broken) item->Gun()->Broken = true;
    }
    VeduvezWarCombatant& ai = Ai(p);
    // No frame runs between the join and the checks, so they see what Join itself set, before a
    // later think can change it.
    ai.Join(0);
    EXPECT_EQ(ai.State(), c.state) << c.what;
    EXPECT_EQ(ai.StateReason(), c.reason) << c.what;
    EXPECT_EQ(ai.Routed(), c.routed) << c.what;
    EXPECT_TRUE(ai.Enlisted()) << c.what;
    EXPECT_EQ(ai.CountsForVictory(), c.counts) << c.what;
    // Only a fighter that counts is anybody's target.
    EXPECT_EQ(VeduvezBattleTargets::Enemy(p.Get(), Ai(enemy).Faction()), c.counts) << c.what;
    EXPECT_FALSE(VeduvezBattleTargets::Enemy(p.Get(), ai.Faction())) << c.what;
    EXPECT_EQ(ai.Faction().Round, round) << c.what;
  }
  // Only the referee's active flag drops here. Neither EndRound nor Leave is called, yet the enemy
  // must stop being enlisted and counted at once.
  End();
  EXPECT_FALSE(Ai(enemy).Enlisted());
  EXPECT_FALSE(Ai(enemy).CountsForVictory());
}

TEST_F(CombatantFixture, RoundEndDefeatAndLeave) {
  engine::Ref<VeduvezBody> a = Person(-3);
  engine::Ref<VeduvezBody> b = Person(3);
  Frames(20);
  Begin();
  Ai(a).Join(0);
  Ai(b).Join(1);
  Frames(3);
  // A person who dies is defeated by the next step and counts as progress.
  b->Person()->Die();
  // Read after Die() and before the step, so the rise checked below has to come from the combatant
  // noticing the death in that one frame.
  const int before = progress;
  Frames(1);
  EXPECT_TRUE(Ai(b).Defeated());
  EXPECT_EQ(Ai(b).State(), State::Defeated);
  EXPECT_EQ(Ai(b).StateReason(), "人物已死亡");
  EXPECT_GT(progress, before);

  Ai(a).EndRound();
  Ai(b).EndRound();
  EXPECT_EQ(Ai(a).State(), State::Finished);
  EXPECT_EQ(Ai(a).StateReason(), "本局已结束");
  EXPECT_EQ(Ai(b).State(), State::Defeated) << "a defeated fighter is not finished";
  EXPECT_EQ(Ai(a).Team(), 0) << "the side is kept until the next join or leave";

  // The round is still active at this point, so it is leaving, not the round's end, that clears
  // the side and the enlistment.
  Ai(a).Leave();
  EXPECT_EQ(Ai(a).Team(), -1);
  EXPECT_FALSE(Ai(a).Enlisted());
}

TEST_F(CombatantFixture, TheStateClockRunsOnWhileTheReasonRepeats) {
  engine::Ref<VeduvezBody> p = Person(0);
  Frames(20);
  Begin();
  Ai(p).Join(0);  // empty hands: a stationary participant, told the same each think
  // 30 frames of 0.02 s make 0.6 s. If each repeat of the same state and reason restarted the
  // clock, it would show only the time since the last think.
  Frames(30);
  EXPECT_EQ(Ai(p).StateReason(), "没有攻击能力，原地参战");
  EXPECT_NEAR(Ai(p).StateSeconds(), 0.6f, 0.03f);
}

TEST_F(CombatantFixture, FightersJoiningTogetherThinkAtTenDifferentTimes) {
  engine::Ref<VeduvezBody> people[3] = {Person(-4), Person(0), Person(4)};
  Frames(5);
  // 20 and 30 share their last digit and so their think time; 21 falls one slot of 0.01 s later.
  // All three join without a frame between, so nothing but the draw order can separate them.
  people[0]->DrawOrder = 20;
  people[1]->DrawOrder = 30;
  people[2]->DrawOrder = 21;
  Begin();
  for (const auto& p : people) Ai(p).Join(0);
  const float t0 = Probe::NextThink(Ai(people[0]));
  EXPECT_FLOAT_EQ(Probe::NextThink(Ai(people[1])), t0);
  EXPECT_NEAR(Probe::NextThink(Ai(people[2])) - t0, 0.01f, 1e-5f);
}

TEST_F(CombatantFixture, ABlindedFighterWaitsAndDoesNotCountTheTime) {
  engine::Ref<VeduvezBody> p = Person(0);
  engine::Ref<VeduvezBody> e = Person(8);
  Frames(20);
  Give(p, "automatic_rifle");
  Begin();
  Ai(p).Join(0);
  Ai(e).Join(1);
  Frames(5);
  const float now = static_cast<float>(engine::Time::time());
  p->SetBlindedUntil(now + 0.5f);
  // 0.06 s in, the blinding still has 0.44 s to run.
  Frames(3);
  EXPECT_EQ(Ai(p).State(), State::Recovering);
  EXPECT_EQ(Ai(p).StateReason(), "受到闪光干扰");
  // These bring the total to 0.66 s, which leaves 0.16 s after the blinding ends for the fighter
  // to think again.
  Frames(30);
  EXPECT_NE(Ai(p).StateReason(), "受到闪光干扰");
  // The think after the blinding measured its time step from the blinding's end, not from before it.
  EXPECT_GT(Probe::LastThinkAt(Ai(p)), now + 0.5f);
}

TEST_F(CombatantFixture, ASpecialAttackThePlayerStartedTakesTheFighterOver) {
  engine::Ref<VeduvezBody> p = Person(0);
  Frames(20);
  const engine::Ref<test_war::Attack> attack = test_war::GiveAttack(*p);
  Begin();
  Ai(p).Join(0);
  Frames(2);
  EXPECT_FALSE(Ai(p).ManuallyControlled());
  attack->Busy = true;
  // The control answer follows the attack's busy flag at once, while the state and its text change
  // only when the fighter is next stepped, hence the frames before those checks.
  EXPECT_TRUE(Ai(p).ManuallyControlled());
  EXPECT_FALSE(Ai(p).Assisted());
  Frames(2);
  EXPECT_EQ(Ai(p).State(), State::Manual);
  EXPECT_EQ(Ai(p).StateReason(), "玩家正在控制");
}

TEST_F(CombatantFixture, AnIssuedWeaponDraggedWhileLooseTakesTheFighterOver) {
  engine::Ref<VeduvezBody> p = Person(0);
  Frames(20);
  const engine::Ref<VeduvezBody> rifle = Give(p, "automatic_rifle");
  ASSERT_TRUE(rifle);
  Begin();
  Ai(p).Join(0);
  Frames(10);
  EXPECT_FALSE(Ai(p).ManuallyControlled());
  rifle->SetIsBeingDragged(true);
  EXPECT_TRUE(Ai(p).ManuallyControlled()) << "dragged in the hands";
  rifle->SetIsBeingDragged(false);
  // From here the rifle is in nobody's hands, so the last drag can only take the fighter over if
  // the combatant still knows the weapon as its own.
  p->Holding()->Release(rifle->GripPoint());
  EXPECT_FALSE(Ai(p).ManuallyControlled()) << "loose and left alone";
  rifle->SetIsBeingDragged(true);
  EXPECT_TRUE(Ai(p).ManuallyControlled()) << "loose and dragged";
  EXPECT_FALSE(Ai(p).Assisted());
}

TEST_F(CombatantFixture, ARemovedTargetIsDroppedInTheSameStep) {
  engine::Ref<VeduvezBody> p = Person(0);
  engine::Ref<VeduvezBody> e = Person(6);
  Frames(20);
  Give(p, "automatic_rifle");
  Begin();
  Ai(p).Join(0);
  Ai(e).Join(1);
  Frames(12);
  // Without a chosen target first, the final check would pass without testing anything.
  ASSERT_EQ(Ai(p).Target(), e);
  world->Remove(e.Get());
  Frames(1);
  // This asks whether the stored reference itself was cleared; a null from Target() could merely
  // mean that the body is gone.
  EXPECT_FALSE(Probe::TargetSet(Ai(p)));
}

}  // namespace
}  // namespace combatant_test
