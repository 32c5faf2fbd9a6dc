// Brannoc's sling: its phases against a standing dummy (the shot leaves in the
// step whose age reaches 0.65 s and burns the dummy once), the range refusal,
// a target that goes away or behind during the draw (no shot), a target above
// (both directions lean forward), the lead cap, and what ends it early:
// lost footing, a pause, a severed arm.
#include <cmath>
#include <string>
#include <vector>

#include "attacks/AttackFixture.h"
#include "attacks/pirate/VeduvezBrannocAttack.h"
#include "attacks/pirate/VeduvezBrannocVisuals.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjurySpec.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "support/ContentPacks.h"

namespace attack_test {
namespace {

using engine::Vec2;
using Phase = VeduvezBrannocAttack::Phase;

struct SlingAttackWorld : AttackWorld {
  VeduvezBody* fighter = nullptr;
  VeduvezBody* dummy = nullptr;
  VeduvezBrannocAttack* attack = nullptr;
  std::vector<VeduvezInjurySpec> burns;
  void SetUp() override {
    AttackWorld::SetUp();
    testsupport::InstallContentPacks({"pirate_crew"});
  }
  void Place(float distance, Vec2 dummyAt = {NAN, NAN}) {
    fighter = Stand(-10, "pirate_brannoc");
    dummy = std::isfinite(dummyAt.x) ? world->Spawn(Row("vonnel_person"), dummyAt) : Stand(-10 + distance);
    ASSERT_TRUE(fighter && dummy);
    Frames(60);
    attack = dynamic_cast<VeduvezBrannocAttack*>(fighter->SpecialAttack());
    ASSERT_NE(attack, nullptr);
    dummy->Vitals()->PartInjured.Subscribe([this](int, const VeduvezInjurySpec& spec, const VeduvezInjuryOutcome&) {
      if (spec.SpecialAttack) burns.push_back(spec);
    });
  }
  void Clean() {
    world->Remove(fighter);
    world->Remove(dummy);
    Frames(70);  // shots retire
    burns.clear();
  }
  static void Shift(VeduvezBody& b, Vec2 by) {
    for (const auto& ref : *b.Parts())
      if (VeduvezPart* p = ref.Get())
        if (engine::RigidBody* rb = p->RigidBody.Get()) rb->SetPosition(rb->Position() + by);
  }
};

TEST_F(SlingAttackWorld, PhasesOfAShotAtAStandingDummy) {
  Place(8);
  EXPECT_EQ(attack->CooldownRemaining(), 0);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  struct Step {
    int frames;  // physics steps since the start
    Phase phase;
    bool released;
  };
  // 32 steps make 0.64 s of drawing; the 33rd reaches 0.65 and lets go; 0.35 s of recovery follow.
  const Step timeline[] = {{1, Phase::Drawing, false}, {32, Phase::Drawing, false}, {33, Phase::Recovering, true},
                           {50, Phase::Recovering, true}, {51, Phase::Ready, false}};
  int done = 0;
  for (const Step& s : timeline) {
    Frames(s.frames - done);
    done = s.frames;
    SCOPED_TRACE(s.frames);
    EXPECT_EQ(attack->CurrentPhase(), s.phase);
    if (s.phase == Phase::Recovering) {
      EXPECT_EQ(attack->Released(), s.released);
      EXPECT_EQ(attack->Status(), "收招中");
    }
    // The person keeps its balance; both arms are the attack's while it runs.
    EXPECT_FALSE(attack->ControlsPose());
    EXPECT_FALSE(attack->SuppressesCollisionDamage());
    for (int i : {3, 4, 5, 6}) EXPECT_EQ(attack->ControlsArm(i), s.phase != Phase::Ready) << i;
    EXPECT_FALSE(attack->ControlsArm(1));
    if (s.phase == Phase::Drawing) {
      EXPECT_EQ(attack->Status(), "拉弓蓄力");
    }
  }
  EXPECT_NEAR(attack->CooldownRemaining(), 2, 0.03f);
  EXPECT_GT(attack->ReleaseDirection().x, 0.9f);
  // The fire-bird flew on by itself and burned the dummy once with the full 65.
  Frames(20);
  ASSERT_FALSE(burns.empty());
  EXPECT_EQ(burns[0].Kind, VeduvezInjuryKind::Burn);
  EXPECT_FLOAT_EQ(burns[0].Amount, 65);
  for (size_t i = 1; i < burns.size(); ++i) EXPECT_LT(burns[i].Amount, 20) << "only the fire it lit burns on";
  // The sling is hidden once the attack ended; its sparks finish by themselves.
  EXPECT_FALSE(attack->Visuals()->PouchRenderer()->Enabled());
  EXPECT_FALSE(attack->TryAttack(*dummy));  // cooling down
  Clean();
}

TEST_F(SlingAttackWorld, ATargetBeyondTheRangeIsRefusedWithItsOwnText) {
  Place(26.5f);
  const bool facing = fighter->Person()->FacingRight();
  EXPECT_FALSE(attack->TryAttack(*dummy));
  EXPECT_EQ(attack->TargetFailureMessage(), "特殊攻击 · 目标超出射程，请靠近后再发射");
  EXPECT_FALSE(attack->IsBusy());
  EXPECT_EQ(attack->CooldownRemaining(), 0);
  EXPECT_EQ(fighter->Person()->FacingRight(), facing);
  EXPECT_FLOAT_EQ(attack->BattleRange(), 25);
  // Closer, the same dummy is taken and the text is back to the fixed one.
  Shift(*dummy, {-3, 0});
  Frames(1);
  EXPECT_TRUE(attack->TryAttack(*dummy));
  EXPECT_EQ(attack->TargetFailureMessage(), "特殊攻击 · 需站稳并保持双臂完整，选择射程内的存活敌方人物");
  Clean();
}

TEST_F(SlingAttackWorld, NoShotAtATargetThatGoesAwayOrGetsBehind) {
  for (int how = 0; how < 3; ++how) {
    SCOPED_TRACE(how);
    Place(8);
    ASSERT_TRUE(attack->TryAttack(*dummy));
    Frames(15);
    if (how == 0) Shift(*dummy, {-14, 0});       // more than 0.2 behind the shooter
    else if (how == 1) Shift(*dummy, {20, 0});   // beyond 25
    else world->Remove(dummy), dummy = nullptr;  // no longer a valid target
    Frames(1);
    EXPECT_EQ(attack->CurrentPhase(), Phase::Recovering);
    EXPECT_FALSE(attack->Released());
    Frames(18);
    EXPECT_EQ(attack->CurrentPhase(), Phase::Ready);
    EXPECT_NEAR(attack->CooldownRemaining(), 2, 0.03f);
    Frames(30);
    EXPECT_TRUE(burns.empty());
    Clean();
  }
}

TEST_F(SlingAttackWorld, ATargetAboveGetsAForwardShotAndTheFighterDoesNotTurn) {
  // A ledge straight over the shooter's head with the dummy on it.
  engine::SceneObject* ledge = engine::SceneObject::Create("Ledge");
  ledge->SetPosition(Vec2(-10, 6));
  ledge->AddComponent<engine::BoxCollider>()->SetSize({3, 0.4f});
  Place(0, {-10, 8.8f});
  const bool facing = fighter->Person()->FacingRight();
  const float dx = VeduvezPart::RigidBodyOf(*dummy)->Position().x - VeduvezPart::RigidBodyOf(*fighter)->Position().x;
  ASSERT_LT(std::fabs(dx), 0.1f);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  EXPECT_EQ(fighter->Person()->FacingRight(), facing);
  const float sign = facing ? 1.0f : -1.0f;
  Frames(10);
  EXPECT_GT(attack->AimDirection(attack->Palm(6, false)).x * sign, 0.0f);
  Frames(25);
  ASSERT_TRUE(attack->Released());
  const Vec2 shot = attack->ReleaseDirection();
  EXPECT_GT(shot.x * sign, 0.0f);
  EXPECT_GT(shot.y, 0.9f);
  Clean();
  engine::Destroy(ledge);
}

TEST_F(SlingAttackWorld, TheLeadOfAFastTargetIsCutTo24) {
  Place(8);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  Frames(32);
  // Just before the release the dummy races upward at 300 units per second.
  for (const auto& ref : *dummy->Parts())
    if (VeduvezPart* p = ref.Get()) p->RigidBody->SetVelocity({0, 300});
  const Vec2 aim = VeduvezPart::RigidBodyOf(*dummy)->Position();
  Frames(1);
  ASSERT_TRUE(attack->Released());
  // The shot aims at most 2.4 above the aim point (plus the step the dummy moved): well under a steep climb.
  const Vec2 grip = attack->Palm(6, false);
  const Vec2 d = attack->ReleaseDirection();
  const float height = (aim.x - grip.x) * d.y / d.x + grip.y - aim.y;
  EXPECT_LT(height, 2.4f + 6 + 0.8f);
  EXPECT_GT(height, 0.5f);
  Clean();
}

TEST_F(SlingAttackWorld, LostFootingAPauseOrASeveredArmEndItWithNothingLeft) {
  for (int how = 0; how < 3; ++how) {
    SCOPED_TRACE(how);
    Place(8);
    ASSERT_TRUE(attack->TryAttack(*dummy));
    Frames(20);
    ASSERT_TRUE(attack->Visuals()->Drawing());
    if (how == 0) Shift(*fighter, {0, 4});
    else if (how == 1) attack->OnApplicationPause(true);
    else fighter->Vitals()->Sever(4);
    Frames(2);
    EXPECT_FALSE(attack->IsBusy());
    EXPECT_NEAR(attack->CooldownRemaining(), 2, 0.05f);
    EXPECT_FALSE(attack->Visuals()->Drawing());
    EXPECT_FALSE(attack->Visuals()->PouchRenderer()->Enabled());
    EXPECT_FALSE(attack->Visuals()->FrameLine(0)->Enabled());
    EXPECT_EQ(attack->Visuals()->ActiveParticles(), 0);
    if (how == 2) {
      EXPECT_FALSE(attack->BattleCapable());
      Frames(110);
      EXPECT_FALSE(attack->CanStart());
      EXPECT_FALSE(attack->TryAttack(*dummy));
    }
    Frames(60);
    EXPECT_TRUE(burns.empty());  // the shot is never fired later
    Clean();
  }
}

}  // namespace
}  // namespace attack_test
