// The three-blade wave of Kerrow: its phases against standing dummies on
// either side, one cut per person per wave with the damage falling from cut to
// cut, the wave's end on the ground, on an anchored crate and at its range, a
// free crate damaged and pushed on the way, the mirror image of the stance for
// a left-facing fighter, and a cancel at any phase leaving nothing behind.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "attacks/pirate/PirateFixture.h"
#include "attacks/pirate/VeduvezKerrowAttack.h"
#include "attacks/pirate/VeduvezSlashVisuals.h"
#include "body/VeduvezCharacterVitals.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "props/VeduvezCrate.h"
#include "support/ContentPacks.h"
#include "support/FakeWar.h"

namespace attack_test {
namespace {

using engine::Vec2;
using Phase = VeduvezKerrowAttack::Phase;

struct KerrowWorld : FighterWorld<VeduvezKerrowAttack> {
  KerrowWorld() { fighterId = "pirate_kerrow"; }
};

TEST_F(KerrowWorld, PhasesAgainstADummyOnEitherSide) {
  struct Case {
    const char* name;
    float fighterX, dummyX;
  };
  for (const Case& c : {Case{"ahead", -10, -2}, Case{"behind, so the fighter turns", -10, -18},
                        Case{"far off", -20, 8}}) {
    SCOPED_TRACE(c.name);
    PlaceFighter(c.fighterX);
    VeduvezBody* dummy = Dummy(c.dummyX);
    Frames(60);
    Start(*dummy);
    const float facing = c.dummyX > c.fighterX ? 1.0f : -1.0f;
    EXPECT_EQ(attack->Facing(), facing);
    EXPECT_EQ(fighter->Person()->FacingSign(), facing);
    // The phases in their order, with the time each began.
    std::map<Phase, std::string> statuses;
    const auto seen = RunPhases(statuses);
    const std::vector<Phase> order{Phase::Stance, Phase::Rising, Phase::Slash, Phase::Flight, Phase::Recovering,
                                   Phase::Ready};
    ASSERT_EQ(seen.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(seen[i].first, order[i]) << i;
    EXPECT_NEAR(seen[1].second, 0.56f, 0.021f);                  // the 0.55 s stance
    EXPECT_GE(seen[2].second - seen[1].second, 0.72f);           // the rise lasts its 0.73 s at least
    EXPECT_NEAR(seen[3].second - seen[2].second, 0.18f, 0.021f);  // the slash
    EXPECT_NEAR(seen[5].second - seen[4].second, 0.58f, 0.021f);  // the recovery
    EXPECT_EQ(statuses[Phase::Stance], "拔刀聚势");
    EXPECT_EQ(statuses[Phase::Rising], "跃空接近");
    EXPECT_EQ(statuses[Phase::Slash], "空中三刀斩");
    EXPECT_EQ(statuses[Phase::Flight], "波刃推进");
    EXPECT_EQ(statuses[Phase::Recovering], "落地收招");
    // The wave crossed the dummy once and faded on the ground.
    ASSERT_EQ(blows[dummy].size(), 1u);
    EXPECT_FLOAT_EQ(blows[dummy][0], 90);
    EXPECT_FALSE(attack->WaveActive());
    EXPECT_TRUE(attack->LastWaveImpact());
    EXPECT_NEAR(attack->LastWaveEnd().y, 0, 0.3f);
    EXPECT_NEAR(attack->CooldownRemaining(), 2, 0.01f);
    EXPECT_FALSE(fighter->Person()->IsDead());
    Reset();
  }
}

TEST_F(KerrowWorld, EachPersonIsCutOnceAndTheWaveWeakensFromCutToCut) {
  PlaceFighter(-10);
  VeduvezBody* first = Dummy(-2);
  VeduvezBody* second = Dummy(-1);
  Frames(60);
  Start(*first);
  ASSERT_TRUE(StepUntil(Phase::Ready, 6));
  // The wave's box overlaps each of them over many sub-steps, yet each is cut once: the first
  // with the launch damage, the second with what the wounded first left of it.
  ASSERT_EQ(blows[first].size(), 1u);
  ASSERT_EQ(blows[second].size(), 1u);
  EXPECT_FLOAT_EQ(blows[first][0], 90);
  EXPECT_FLOAT_EQ(blows[second][0], 90 * 0.65f);
  EXPECT_TRUE(attack->HasStruck(first->InstanceId()));
  EXPECT_TRUE(attack->HasStruck(second->InstanceId()));
  // Both were knocked along the wave and staggered.
  EXPECT_GT(first->Person()->StaggerRemaining() + second->Person()->StaggerRemaining(), 0);
}

TEST_F(KerrowWorld, AFriendInABattleIsPassedUntouchedAndNotTestedAgain) {
  test_war::Referee* referee = test_war::Install(*world);
  referee->Answer.Fighting = [](const VeduvezBattleFaction& f) { return f.HasSide(); };
  referee->Answer.Friendly = [](const VeduvezBattleFaction& f, const VeduvezBody* b) {
    const VeduvezCombatant* c = b ? b->Combat() : nullptr;
    return f.HasSide() && c && c->Faction().Team == f.Team;
  };
  PlaceFighter(-10);
  VeduvezBody* enemy = Dummy(-2);
  VeduvezBody* friendly = Dummy(-1);
  Frames(60);
  test_war::Enlist(*fighter)->Side = {77, 1, 0};
  test_war::Enlist(*friendly)->Side = {77, 1, 0};
  test_war::Enlist(*enemy)->Side = {77, 1, 1};
  Start(*enemy);
  ASSERT_TRUE(StepUntil(Phase::Ready, 6));
  ASSERT_EQ(blows[enemy].size(), 1u);
  EXPECT_TRUE(blows[friendly].empty());
  EXPECT_TRUE(attack->HasStruck(friendly->InstanceId()));  // met once, passed, never tested again
  test_war::Peace(*world);
}

TEST_F(KerrowWorld, TheWaveEndsOnWhatCannotMoveAndAtItsRange) {
  struct Case {
    const char* name;
    enum { Ground, AnchoredCrate, FreeCrate, NoGround } what;
  };
  for (const Case& c : {Case{"the ground", Case::Ground}, Case{"an anchored crate", Case::AnchoredCrate},
                        Case{"a free crate", Case::FreeCrate}, Case{"nothing: its range", Case::NoGround}}) {
    SCOPED_TRACE(c.name);
    PlaceFighter(-10);
    VeduvezBody* dummy = Dummy(-2);
    VeduvezBody* crate = nullptr;
    if (c.what == Case::AnchoredCrate || c.what == Case::FreeCrate) {
      // Beside the dummy, in the wave's path.
      crate = world->Spawn(Row("crate"), {-0.6f, 0.9f});
      ASSERT_TRUE(crate && crate->Crate());
      placed.push_back(crate);
      if (c.what == Case::AnchoredCrate) VeduvezPart::RigidBodyOf(*crate)->SetType(engine::BodyType::Kinematic);
    }
    Frames(60);
    const Vec2 crateAt = crate ? VeduvezPart::RigidBodyOf(*crate)->Position() : Vec2{};
    Start(*dummy);
    ASSERT_TRUE(StepUntil(Phase::Flight));
    if (c.what == Case::NoGround) ground->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    while (attack->WaveActive() && clock < 6) Step();
    EXPECT_FALSE(attack->WaveActive());
    switch (c.what) {
      case Case::Ground:
        EXPECT_TRUE(attack->LastWaveImpact());
        EXPECT_NEAR(attack->LastWaveEnd().y, 0, 0.3f);
        break;
      case Case::AnchoredCrate:
        // Ended with an impact on the crate, which took the wave's damage.
        EXPECT_TRUE(attack->LastWaveImpact());
        EXPECT_LT(attack->WaveTravel(), attack->WaveRange() - 1);
        EXPECT_LT(Vec2::Distance(attack->LastWaveEnd(), crateAt), 1.6f);
        break;
      case Case::FreeCrate:
        // Damaged and pushed along, and the wave went on to the ground.
        EXPECT_LT(crate->Crate()->Remaining(), 320 - 50);
        EXPECT_GT(VeduvezPart::RigidBodyOf(*crate)->Position().x, crateAt.x + 0.05f);
        EXPECT_TRUE(attack->LastWaveImpact());
        EXPECT_NEAR(attack->LastWaveEnd().y, 0, 0.3f);
        break;
      case Case::NoGround:
        EXPECT_FALSE(attack->LastWaveImpact());
        EXPECT_GE(attack->WaveRange(), attack->maxRange);
        EXPECT_NEAR(attack->WaveTravel(), attack->WaveRange(), 0.01f);
        break;
    }
    ground->GetComponent<engine::BoxCollider>()->SetEnabled(true);
    Reset();
  }
}

TEST_F(KerrowWorld, ALeftFacingStanceIsTheMirrorImage) {
  const auto [right, left] = ExpectMirroredAfter(0.4f, Phase::Stance);
  // The blades lean forward for each.
  const Vec2 tilts = right->BladeTilts(), grip{0, 0};
  EXPECT_NEAR(right->BladeTip(grip, tilts.x, 1).x, -left->BladeTip(grip, tilts.x, 1).x, 1e-4f);
  EXPECT_GT(right->BladeTip(grip, 30, 1).x, 0);
}

TEST_F(KerrowWorld, ACancelAtAnyPhaseLeavesNoForceOrEffectBehind) {
  for (Phase at : {Phase::Stance, Phase::Rising, Phase::Slash, Phase::Flight}) {
    SCOPED_TRACE(static_cast<int>(at));
    PlaceFighter(-10);
    VeduvezBody* dummy = Dummy(-2);
    Frames(60);
    std::vector<bool> modes;
    for (int i = 0; i < 13; ++i) modes.push_back(Piece(*fighter, i)->RigidBody->Continuous());
    Start(*dummy);
    ASSERT_TRUE(StepUntil(at));
    if (at == Phase::Flight) {
      ASSERT_TRUE(attack->WaveActive());
    }
    attack->OnApplicationFocus(false);
    EXPECT_FALSE(attack->IsBusy());
    EXPECT_FALSE(attack->ControlsPose());
    EXPECT_FALSE(attack->ControlsArm(6));
    EXPECT_FALSE(attack->WaveActive());
    EXPECT_NEAR(attack->CooldownRemaining(), 2, 0.01f);
    for (int i = 0; i < 13; ++i) EXPECT_EQ(Piece(*fighter, i)->RigidBody->Continuous(), modes[static_cast<size_t>(i)]);
    const VeduvezSlashVisuals* fx = attack->Visuals();
    EXPECT_FALSE(fx->StanceVisible());
    EXPECT_FALSE(fx->WaveVisible());
    EXPECT_EQ(fx->ActiveSparks() + fx->ActiveFlashes() + fx->ActiveStreaks() + fx->ActiveEchoes(), 0);
    // Nothing strikes afterwards, and the fighter stands again under its own controller.
    const size_t before = blows[dummy].size();
    for (int i = 0; i < 120; ++i) Frames(1);
    EXPECT_EQ(blows[dummy].size(), before);
    EXPECT_FALSE(attack->IsBusy());
    EXPECT_FALSE(attack->WaveActive());
    Reset();
  }
}

TEST_F(KerrowWorld, LiftedOffTheGroundInTheStanceItRecoversWithoutAWave) {
  PlaceFighter(-10);
  VeduvezBody* dummy = Dummy(-2);
  Frames(60);
  Start(*dummy);
  Step();
  // Carried up off its ground while taking the stance.
  for (int i = 0; i < 13; ++i) {
    engine::RigidBody* rb = Piece(*fighter, i)->RigidBody.Get();
    rb->SetPosition(rb->Position() + Vec2(0, 3));
  }
  ASSERT_TRUE(StepUntil(Phase::Recovering, 0.5f));
  EXPECT_LT(clock, 0.3f);
  EXPECT_FALSE(attack->WaveActive());
  ASSERT_TRUE(StepUntil(Phase::Ready));
  EXPECT_TRUE(blows[dummy].empty());
  EXPECT_NEAR(attack->CooldownRemaining(), 2, 0.01f);
}

TEST_F(KerrowWorld, RefusalsChangeNothing) {
  PlaceFighter(-10);
  VeduvezBody* dummy = Dummy(-2);
  Frames(60);
  // Itself, a friend-free world's dead person, a cooling-down fighter, an airborne one.
  EXPECT_FALSE(attack->TryAttack(*fighter));
  EXPECT_EQ(attack->CurrentPhase(), Phase::Ready);
  Start(*dummy);
  ASSERT_TRUE(StepUntil(Phase::Ready, 6));
  EXPECT_FALSE(attack->CanStart());  // cooling down
  EXPECT_FALSE(attack->TryAttack(*dummy));
  for (int i = 0; i < 110; ++i) Frames(1);
  EXPECT_TRUE(attack->CanStart());
  VeduvezPart::RigidBodyOf(*fighter)->SetVelocity({0, 0});
  for (int i = 0; i < 13; ++i) Piece(*fighter, i)->RigidBody->AddForce({0, 9}, engine::ForceMode::Impulse);
  Frames(8);
  EXPECT_FALSE(attack->CanStart());  // no ground under the feet
  EXPECT_FALSE(attack->TryAttack(*dummy));
  EXPECT_EQ(attack->CurrentPhase(), Phase::Ready);
  EXPECT_EQ(attack->TargetFailureMessage(), "特殊攻击 · 需站稳并保持头部、躯干与双臂完整，选择其他存活敌方人物");
  EXPECT_TRUE(std::isinf(attack->BattleRange()));
}

}  // namespace
}  // namespace attack_test
